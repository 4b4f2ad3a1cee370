#include "queries/TG_GQQueries.h"

#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_SubQuery = 2398;
constexpr quint16 QX_Templates = 3489;
constexpr quint16 QX_ObjectFrameQuery = 5883;
constexpr quint16 QX_Selectors = 3322;
constexpr quint16 QX_DoubleClickHint = 3256;
constexpr quint16 QueryClassID = 416;
constexpr quint8 QueryTypeProp = 2;
constexpr quint8 QueryTypeSysExecute = 6;
const QString DataSourcePrefix = QStringLiteral("-> ");
}  // namespace

TGClass_GQSingleQuery* TGClass_GQSingleQueries::Query(int Index) const {
  return ItemAs<TGClass_GQSingleQuery>(this, Index);
}
TGClass_GQSingleQuery* TGClass_GQSingleQueries::AddQuery() { return AddItemOf<TGClass_GQSingleQuery>(this); }

bool TGClass_GQSingleQueries::HasParams() const {
  for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(this))
    if (q->Where()->HasParams()) return true;
  return false;
}
void TGClass_GQSingleQueries::ClearParams() {
  for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(this)) q->Where()->ClearParams();
}
void TGClass_GQSingleQueries::ClearLoadedResults() {
  for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(this)) q->ClearLoadedResults();
}
TGClass_GQSingleQuery* TGClass_GQSingleQueries::FindQuery(const QString& AName) const {
  for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(this))
    if (AnsiSameText(q->QueryName(), AName)) return q;
  return nullptr;
}
void TGClass_GQSingleQueries::GetFrameQueryDataSources(TStrings& List) const {
  for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(this))
    TabList_AddListItem(List, ResStr(QX_ObjectFrameQuery) + QStringLiteral(" [") + DataSourcePrefix + q->QueryName() + u']',
                        90);
}
TGClass_GQSingleQuery* TGClass_GQSingleQueries::FindByGraphicDataSourceName(const QString& AName) const {
  if (!AName.startsWith(DataSourcePrefix)) return nullptr;
  return FindQuery(AName.mid(DataSourcePrefix.size()));
}
void TGClass_GQSingleQueries::RemoveEmbeddedLayoutQueries(qint32 EmbeddedLayoutLayer) {
  int i = 0;
  while (i < Count()) {
    TGClass_GQSingleQuery* q = Query(i);
    if (q && q->EmbeddedLayoutLayer == EmbeddedLayoutLayer) {
      FreeObject(q);
      continue;
    }
    ++i;
  }
}

QString TGClass_GQSingleQueries::GetUserClassName() {
  if (TG_Quarlo* query = QueryOwnerWithClassID(this, QueryClassID))
    if (query->GetPVByte(QueryTypeProp) != QueryTypeSysExecute) return ResStr(QX_Templates);
  return ResStr(QX_SubQuery);
}
void TGClass_GQSingleQueries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.CollectionClass = TGClass_GQSingleQuery::StaticClass();
  CollectionOptions.PropsMsg = GQQueryChangeMsg;
  CollectionOptions.HintRes = QX_DoubleClickHint;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
}
void TGClass_GQSingleQueries::ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) {
  if (!ListViewClasses) return;
  for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(this))
    if (!q->IsInEmbeddedLayout()) ListViewClasses->ReInsertObject(q);
}

QString TGClass_PreSelections::GetUserClassName() { return ResStr(QX_Selectors); }
