// What the project database asks of the query library: its runner of object queries, the
// database-wide stored queries of the open, the standard and stored queries of a project
// when it opens, and the queries a project gets for an object type newly installed.
#include "queries/TG_GQDatabaseQueries.h"

#include <QStringList>

#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.Streams.h"
#include "database/QXO_BASE.h"
#include "database/TG_DatabaseSettings.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_PrjDefItems.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "queries/TG_GQSystemQueries.h"

namespace {
constexpr quint16 QX_AllObjects = 2316;

// The first system query that replaces the default query of that name and result type.
TGClass_GQQuery* ReplacingSystemQuery(TGQ_QueryResultType AType, const QString& AName) {
  TGClass_GQSystemQueries* system = GlobalSystemQueries();
  if (!system) return nullptr;
  for (TGClass_GQSystemQuery* s : ItemsOf<TGClass_GQSystemQuery>(system)) {
    if (!s->Usable()) continue;
    TGClass_GQQuery* q = s->GQQuery();
    if (!q->ReplaceDefaultQuarloQuery() || q->QueryResultType() != AType) continue;
    QString name = q->DefaultQuarloQueryName();
    bool number = false;
    const int id = name.toInt(&number);
    if (number && id != 0) name = ResStr(quint16(id));
    if (SameText(name, AName)) return q;
  }
  return nullptr;
}

void AppendStandardItem(TGClass_PrjDefItems* AItems, const char* ADesc, TGClass_GQQuery* AQuery,
                        const QString& AEnhDesc) {
  auto* item = AddItemOf<TGClass_PrjDefItem>(AItems);
  item->SetObj_Ident(-1);
  item->SetObj_Desc(QString::fromLatin1(ADesc));
  item->SetObj_Name(AQuery->QueryName());
  item->InitializeQuery(AQuery);
  item->Obj_EnhDesc = AEnhDesc;
}
}  // namespace

void AddObjectTypeQuery(TGClass_Database& ADatabase, const QString& AObjectTypeDesc, TGClass_PrjDefItems* AItems) {
  if (AItems->QUERREL_HasObjectTypeQuery(AObjectTypeDesc)) return;
  QString name;
  if (AObjectTypeDesc.isEmpty()) {
    name = ResStr(QX_AllObjects);
  } else {
    const TGClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions();
    const TGClass_ObjectType* type = defs ? defs->FindObjectType(AObjectTypeDesc, false) : nullptr;
    if (!type || !type->GetAllowCreateObject()) return;
    name = type->GetDisplayNameCLDefault();
  }
  TQuarloPtr<TGClass_GQQuery> q = TGClass_GQQuery::CreateRoot();
  q->SetQueryName(name);
  TGClass_GQQuery* replacing = ReplacingSystemQuery(gqqrt_loc, name);
  if (replacing) q->AssignClass(replacing);
  else q->InitLocTypeQuery(AObjectTypeDesc, QStringLiteral("QUARLO"));
  if (!AObjectTypeDesc.isEmpty()) {
    q->SetQueryType(gqgqt_LocTypes);
    q->ObjectDescriptor = AObjectTypeDesc;
  } else {
    q->SetQueryType(replacing ? gqgqt_AllObjectsReplace : gqgqt_AllObjects);
  }
  AppendStandardItem(AItems, "LOCQUERY", q.get(), AObjectTypeDesc.left(8));
}

void AddInvTypeQuery(TGClass_Database& ADatabase, const QString& AInvTypeDesc, TGClass_PrjDefItems* AItems) {
  if (AItems->QUERREL_HasInvTypeQuery(AInvTypeDesc)) return;
  TGClass_MeasurementDescription* md = ADatabase.MeasurementDescription();
  TGClass_MeasurementInvType* inv = md && md->GetInvTypes() ? md->GetInvTypes()->FindInvType(AInvTypeDesc) : nullptr;
  if (!inv || inv->DisplayNameCLDefault() == QLatin1String("????????")) return;
  TQuarloPtr<TGClass_GQQuery> q = TGClass_GQQuery::CreateRoot();
  q->SetQueryName(inv->DisplayNameCLDefault());
  q->SetQueryType(gqgqt_InvTypes);
  q->ObjectDescriptor = AInvTypeDesc;
  if (TGClass_GQQuery* replacing = ReplacingSystemQuery(gqqrt_mes, q->QueryName())) {
    q->AssignClass(replacing);
  } else {
    q->InitInvTypeQuery(AInvTypeDesc, inv->GetRegTyp(), QStringLiteral("QUARLO"));
    q->SetQueryType(gqgqt_InvTypes);
    q->ObjectDescriptor = AInvTypeDesc;
  }
  AppendStandardItem(AItems, "MESQUERY", q.get(), AInvTypeDesc);
}

void BuildStandardQueries(TGClass_Database& ADatabase, TGClass_PrjDefItems* AItems) {
  AddObjectTypeQuery(ADatabase, QString(), AItems);
  const TGClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions();
  if (!defs) return;
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(defs->GetObjectTypes()))
    AddObjectTypeQuery(ADatabase, t->Descriptor(), AItems);
  TStringList invTypes;
  defs->GetAllInvTypes(invTypes);
  TGClass_MeasurementDescription* md = ADatabase.MeasurementDescription();
  QStringList sorted;
  for (int i = 0; i < invTypes.Count(); ++i) {
    TGClass_MeasurementInvType* inv = md && md->GetInvTypes() ? md->GetInvTypes()->FindInvType(invTypes[i]) : nullptr;
    if (inv && !sorted.contains(inv->DisplayNameCLDefault() + u'\t' + invTypes[i]))
      sorted << inv->DisplayNameCLDefault() + u'\t' + invTypes[i];
  }
  sorted.sort();
  for (const QString& s : sorted) AddInvTypeQuery(ADatabase, s.section(u'\t', 1), AItems);
}

void InstallDatabaseQueryHooks() {
  SetQueryExecuteRunner([](TGClass_Database& ADatabase, TG_Quarlo* AQuery, TGClass_ProjectParams* AProject,
                           quint8 AOptions, const QString& AUnitSystem, quint8 AConvert) {
    auto* query = QuarloDynCast<TGClass_GQQuery>(AQuery);
    if (!query) return;
    TGClass_GQQOMQuery runner;
    runner.ExecuteQOMQuery(&ADatabase, query, AProject, AOptions, AUnitSystem, AConvert);
  });
  SetDatabaseOpenHooks(
      {[](TGClass_Database& ADatabase, TGClass_DatabaseProject& AProject) {
         TGClass_PrjDefItems* items = AProject.ProjectQueries();
         if (!items) return;
         BuildStandardQueries(ADatabase, items);
         ADatabase.QUERY_LoadInfo(AProject.GetDatabaseProject_ProjectID(), QString(), items);
       },
       [](TGClass_Database& ADatabase, TGClass_DatabaseProject& AProject, const QString& AObjectTypeDesc,
          const QStringList& AInvTypes) {
         TGClass_PrjDefItems* items = AProject.ProjectQueries();
         if (!items) return;
         AddObjectTypeQuery(ADatabase, AObjectTypeDesc, items);
         QStringList sorted = AInvTypes;
         sorted.removeDuplicates();
         sorted.sort();
         for (const QString& inv : sorted) AddInvTypeQuery(ADatabase, inv, items);
       }});
}

void ResetDatabaseQueryHooks() {
  SetQueryExecuteRunner({});
  SetDatabaseOpenHooks({});
}
