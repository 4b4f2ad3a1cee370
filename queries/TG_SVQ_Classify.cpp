// The classification steps of a layer query run: the layer classifications a run reports and
// the tokens of their conditions and expressions.
#include <algorithm>

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_SVQ_LayerQuery.h"

void TGClass_SVQ_LayerQuery::SVQMain_InitLayerQueryExecute(const TQuarloObjectLayerQueryInfo& Info) {
  FQuarloObjectInfo = Info;
}

void TGClass_SVQ_LayerQuery::PrepareClassLayers(qint32 AnID) {
  ClassLayers.clear();
  const TGClass_SVQ_Operation* classification = FindClassification(AnID);
  if (!classification) return;
  QList<qint32> taken;
  if (classification->OperationID0()) {
    for (const TGClass_SVQ_Layer* layer : ItemsOf<TGClass_SVQ_Layer>(Definitions()->Layers()))
      taken.append(qint32(layer->LayerID()));
  } else {
    const TGClass_IDList* ids = classification->IDs();
    for (qsizetype i = 0; i < ids->Count(); ++i) taken.append(qint32(ids->GetID(i)));
  }
  const auto addAll = [this](const TGClass_IDList* AList) {
    for (qsizetype i = 0; i < AList->Count(); ++i) ClassLayers.Add(qint32(AList->GetID(i)));
  };
  for (qint32 id : taken) {
    ClassLayers.Add(id);
    if (const TGClass_SVQ_Layer* layer = FindLayer(id)) {
      addAll(layer->LayerSearch()->LayerSubMust());
      addAll(layer->LayerSearch()->LayerSubOEDef());
    }
  }
  std::sort(ClassLayers.begin(), ClassLayers.end());
}

void TGClass_SVQ_LayerQuery::AddLayerParamsToList(const QString& Inhalt, QStringList& ParamList, bool IDsOnly) {
  QString work = Inhalt;
  qsizetype start = work.indexOf(u'$');
  while (start >= 0) {
    // A clause token ends at its ":", a variable or field token at its closing "$"; the
    // nearer one ends the token, so a variable before a clause stays a token of its own.
    const qsizetype colon = work.indexOf(u':', start + 1);
    const qsizetype dollar = work.indexOf(u'$', start + 1);
    qsizetype end = -1;
    if (colon >= 0 && dollar >= 0)
      end = std::min(colon, dollar);
    else
      end = colon >= 0 ? colon : dollar;
    if (end < 0) break;
    const QString token = work.mid(start, end - start + 1);
    if ((!IDsOnly || IsClauselID(token)) && !ParamList.contains(token, Qt::CaseInsensitive)) ParamList.append(token);
    work.replace(start, end - start + 1, QStringLiteral("#"));
    start = work.indexOf(u'$', start + 1);
  }
}
