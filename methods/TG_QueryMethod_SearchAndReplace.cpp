#include "methods/TG_QueryMethod_SearchAndReplace.h"

#include "methods/QueryMethodObjectLoop.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "queries/TG_GQResult.h"

namespace {
constexpr quint16 MsgCaption = 1692;  // "Search and replace"
}

QString SearchAndReplaceProtocolLine(int ACount, const QString& AName) {
  return QStringLiteral("(%1)  ").arg(ACount, 4, 10, QChar(u'0')) + AName;
}

int TGClass_QueryMethod_SearchAndReplace::Execute(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery,
                                                  const QString& ATab, const QString& AFieldName,
                                                  const QString& AToSearch, const QString& AToReplace,
                                                  const TLTO_TabSet& ATabSet, QStringList& AProtokoll,
                                                  int& AReadOnlyC, bool AWithWildCard) {
  AReadOnlyC = 0;
  int total = 0;
  RunQueryMethodObjectLoop(ADatabase, AGQQuery, MsgCaption, ATabSet, false, [&](TQueryMethodStep& AStep) {
    bool readOnly = AStep.Object.ObjectReadOnly();
    if (!readOnly) {
      const int count =
          AStep.Object.TABLES_SearchAndReplace(ATab, AFieldName, AToSearch, AToReplace, readOnly, AWithWildCard);
      if (count > 0 && AStep.Object.TABLES_CalculateUpdated()) {
        AStep.Access.OBJECT_SaveData(ADatabase, AStep.Object, SaveLOCBit(slo_History));
        total += count;
        AProtokoll << SearchAndReplaceProtocolLine(count, AStep.Result.VisName());
      }
    }
    if (readOnly) ++AReadOnlyC;
  });
  return total;
}
