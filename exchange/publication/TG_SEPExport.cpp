/*
 * Writes the objects of the node's executed query that pass the type filter as SEP lines, each to
 * a numbered file of its own or together into one catalogue with an index of numbers. Execute
 * needs a query that has already run; without one it returns before a progress callback fires.
 * Loading, filtering and line writing go through the replaceable functions where these are set.
 */
#include "exchange/publication/TG_SEPExport.h"

#include "base/Quarlo.IOUtils.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_SEPFilters.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"

namespace {
constexpr quint16 QSM_ExportSEP = 2374;

// Pads to five digits, so 7 gives "00007.HY"; a number above 99999 just grows longer.
QString Number(int ANumber) { return QStringLiteral("%1").arg(ANumber, 5, 10, QLatin1Char('0')) + QStringLiteral(".HY"); }
}  // namespace

QString TGClass_PublicationMethodExportSEP::GetUserClassName() { return ResStr(QSM_ExportSEP); }

void TGClass_PublicationMethodExportSEP::Execute() {
  TGClass_GQQuery* query = QOMClass ? QOMClass->ExecutedObjectQuery() : nullptr;
  if (!query || !query->IsExecuted()) return;
  if (OnExportProgressBegin) OnExportProgressBegin(query->ObjectCount());
  // Reports the end from a destructor, so the call also comes after a cancel or an exception while
  // loading or writing.
  struct TEnd {
    TGClass_PublicationMethodExportSEP* M;
    ~TEnd() {
      if (M->OnExportProgressEnd) M->OnExportProgressEnd(M);
    }
  } end{this};
  const bool catalogue = ExportType() == texpst_Catalog;
  TStringList lines, index;
  // Cancel is read before each object; in catalogue mode what was gathered until then is still
  // written below.
  for (int i = 0; i < query->ObjectCount() && !Cancel; ++i) {
    TGClass_GQResultObject* result = query->ObjectAt(i);
    if (OnExportProgress) OnExportProgress(i + 1, query->ObjectCount(), result->VisName());
    TQuarloPtr<TGClass_QuarloObject> object;
    if (ObjectLoader) {
      object = ObjectLoader(*result);
    } else if (Database) {
      object = TGClass_QuarloObject::Database_Create(Database);
      TLTO_TabSet skip;
      skip.set(10);
      skip.set(11);
      TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
      access->OBJECT_LoadData(*Database, *object, result->PRJID(), result->LocationID(), TLTO_TabSet(), skip);
    }
    if (!object) continue;
    const QString descriptor = object->ObjectDescriptor();
    if (descriptor.compare(QLatin1String("ABDBSEP3"), Qt::CaseInsensitive) == 0) continue;
    const bool filter = HasFilter ? HasFilter(descriptor)
                                  : SEPFiltersInstance() && SEPFiltersInstance()->GetFltr(descriptor) != nullptr;
    if (!filter) continue;
    TStringList own;
    if (LinesWriter) LinesWriter(*object, own);
    else object->EXPORT_WriteSEPToStrings(own);
    if (catalogue) {
      lines.AddStrings(own);
      index.Add(Number(i + 1));
    } else {
      // The number is appended directly, so a folder in OutputDestination has to end with its
      // separator.
      own.SaveToFile(OutputDestination + Number(i + 1));
    }
  }
  if (catalogue) {
    lines.SaveToFile(OutputDestination);
    index.SaveToFile(ChangeFileExtension(OutputDestination, QStringLiteral(".NHY")));
  }
}
