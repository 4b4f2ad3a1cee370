// What the project database asks of the query library: its runner of object queries, the
// database-wide stored queries of the open, the standard and stored queries of a project
// when it opens, and the queries a project gets for an object type newly installed.
#include "queries/TG_GQDatabaseQueries.h"

#include <QStringList>

#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.Streams.h"
#include "database/QXO_BASE.h"
#include "database/TG_DatabaseSettings.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "base/EXT_INIT.h"
#include "queries/TG_GQConfig.h"
#include "queries/TG_GQResult.h"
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

// The text of a name that may be a message number (a number other than 0).
QString NameOrMessage(const QString& AName) {
  // toInt leaves the flag false for text that is not wholly a number, so "12a" stays as it is,
  // "2316" becomes the text of message 2316, and "0" stays "0".
  bool number = false;
  const int id = AName.toInt(&number);
  return number && id != 0 ? ResStr(quint16(id)) : AName;
}

// A Boolean of the user's settings of the database (default true).
bool DatabaseUserSwitch(const TGClass_Database& ADatabase, const char* AName) {
  try {
    return RegReadBool(QStringLiteral("Database"), ADatabase.DatabaseName(), QLatin1String(AName), true);
  } catch (const std::exception&) {
    // A setting that cannot be read counts as switched on, so a failing read does not hide the
    // type queries.
    return true;
  }
}

TGClass_DatabaseSettings* SettingsOf(const TGClass_Database& ADatabase) {
  return ADatabase.QXODatabase() ? ADatabase.QXODatabase()->DatabaseSettings() : nullptr;
}

// The inventory type of the database's measurement description, else of the system's.
TGClass_MeasurementInvType* FindInvType(TGClass_Database& ADatabase, const QString& ADescriptor) {
  // The order matters: a descriptor known to both descriptions is answered by the database's own,
  // and the system's only fills gaps.
  for (TGClass_MeasurementDescription* md : {ADatabase.MeasurementDescription(), SystemMeasurementDescriptionObject()})
    if (md && md->GetInvTypes())
      if (TGClass_MeasurementInvType* inv = md->GetInvTypes()->FindInvType(ADescriptor)) return inv;
  return nullptr;
}

// The item takes its name from the query, so callers must give the query its final name and
// content before they call this.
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

bool QUERY_AddQOMDatabaseQueries(const TGClass_Database& ADatabase) {
  const TGClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions();
  return defs && defs->GetObjectTypes() && defs->GetObjectTypes()->ItemCount() > 0;
}

bool QUERY_IsNodeQuery(TGClass_Database& ADatabase, TGClass_GQQuery* AQuery, TGQ_QueryParentNodeType ANodeType) {
  // The null test comes first because the later terms dereference the query. The conditions are
  // checked on the database only for a system-execute query of the right node kind.
  return AQuery && AQuery->QueryType() == gqgqt_SysExecute &&
         AQuery->QueryConfig()->ConfigSysExecute()->ParentNodeType() == ANodeType &&
         ADatabase.INFO_CheckConfigConditions(*AQuery->QueryConfig()->QueryConditions());
}

bool QUERY_HasNodeQueries(TGClass_Database& ADatabase, TGQ_QueryParentNodeType ANodeType) {
  if (TGClass_GQSystemQueries* system = GlobalSystemQueries())
    for (TGClass_GQSystemQuery* s : ItemsOf<TGClass_GQSystemQuery>(system))
      if (s->Usable() && QUERY_IsNodeQuery(ADatabase, s->GQQuery(), ANodeType)) return true;
  return false;
}

bool QUERY_CanAddQueryToQOM(TGClass_Database& ADatabase, TGClass_GQQuery* AQuery, TGQ_QueryParentNodeType ANodeType,
                            TGQ_QueryResultTypes AResultTypes, const QString& ACondition) {
  // The result type is used as a bit number: a set of 1 accepts type 0 only, a set of 3 accepts
  // types 0 and 1. An empty set accepts nothing.
  if (!AQuery || !(AResultTypes & (1u << AQuery->QueryResultType()))) return false;
  if (!QUERY_IsNodeQuery(ADatabase, AQuery, ANodeType)) return false;
  // Only location and measuring point nodes look at ACondition; for other node kinds it is
  // ignored, which is why QUERY_FindReplaceDefaultQuery can pass an empty string.
  if (ANodeType != gqqn_Location && ANodeType != gqqn_Mespoint) return true;
  return AQuery->QueryConfig()->ConfigSysExecute()->NodeConditions()->ConditionOR(QStringLiteral("LOCTYPE"), ACondition);
}

TGClass_GQSystemQuery* QUERY_FindReplaceDefaultQuery(TGClass_Database& ADatabase, TGQ_QueryResultTypes AResultTypes,
                                                     const QString& AName) {
  TGClass_GQSystemQueries* system = GlobalSystemQueries();
  if (!system) return nullptr;
  for (TGClass_GQSystemQuery* s : ItemsOf<TGClass_GQSystemQuery>(system)) {
    TGClass_GQQuery* q = s->Usable() ? s->GQQuery() : nullptr;
    if (!q || !q->ReplaceDefaultQuarloQuery()) continue;
    // The default name is resolved to text before the comparison, so AName must be the displayed
    // text and not a message number.
    if (!SameText(NameOrMessage(q->DefaultQuarloQueryName()), AName)) continue;
    if (!QUERY_CanAddQueryToQOM(ADatabase, q, gqqn_ProjectQueries, AResultTypes, QString())) continue;
    // This writes to the shared system query, so the new name remains after the call. A later call
    // finds text instead of a number and leaves it alone.
    q->SetQueryName(NameOrMessage(q->QueryName()));
    return s;
  }
  return nullptr;
}

bool QUERY_CheckAddGroupLocationObject(TGClass_Database& ADatabase, TGClass_GQQuery* AQuery, const QString& AProjectID,
                                       qint32 AObjectID, const QString& AName) {
  if (!AQuery) return false;
  TGClass_GQResultObjects* objects = AQuery->QueryResult()->Objects();
  // The check comes before anything is changed, so a repeated call adds neither the project nor a
  // second object.
  if (objects->FindLocationObject(AProjectID, AObjectID)) return false;
  // When the project cannot be had, only its entry is left out; the location is still added and
  // the result is true.
  if (TGClass_DatabaseProject* project = ADatabase.PROJECT_Needed(AProjectID))
    AQuery->QueryResult()->CheckAddProject(project->GetProjectParams());
  objects->AddLocationObject(AProjectID, AObjectID, AName);
  return true;
}

QString QUERY_GetQOMName(TGClass_Database& ADatabase, const TGClass_PrjDefItem* AItem) {
  if (!AItem) return {};
  // A definition that holds no query of this class, like a query type not handled below, shows its
  // stored name.
  auto* q = QuarloDynCast<TGClass_GQQuery>(AItem->Obj_Data());
  if (!q) return AItem->Obj_Name();
  switch (q->QueryType()) {
    case gqgqt_AllObjects:
    case gqgqt_AllObjectsReplace:
      return ResStr(QX_AllObjects);
    case gqgqt_LocTypes:
      // The name is looked up again at display time, so it does not depend on the one stored when
      // the item was made. An unknown type falls through to the stored name.
      if (const TGClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions())
        if (const TGClass_ObjectType* type = defs->FindObjectType(q->ObjectDescriptor, false))
          return type->GetDisplayNameCLDefault();
      break;
    // Only the database's own description is asked here. A type that AddInvTypeQuery found in the
    // system's description keeps the name stored in the item.
    case gqgqt_InvTypes: {
      TGClass_MeasurementDescription* md = ADatabase.MeasurementDescription();
      if (TGClass_MeasurementInvType* inv =
              md && md->GetInvTypes() ? md->GetInvTypes()->FindInvType(q->ObjectDescriptor) : nullptr)
        return inv->DisplayNameCLDefault();
      break;
    }
    default:
      break;
  }
  return AItem->Obj_Name();
}

void AddObjectTypeQuery(TGClass_Database& ADatabase, const QString& AObjectTypeDesc, TGClass_PrjDefItems* AItems) {
  // This check makes repeated calls harmless: the open and the later installation of a type can
  // both ask for the same query, and the list holds it once.
  if (AItems->QUERREL_HasObjectTypeQuery(AObjectTypeDesc)) return;
  QString name;
  // An empty descriptor stands for all objects. That query skips the hide settings and the type
  // lookup, so it is there even when the type queries are hidden.
  if (AObjectTypeDesc.isEmpty()) {
    name = ResStr(QX_AllObjects);
  } else {
    const TGClass_DatabaseSettings* settings = SettingsOf(ADatabase);
    if ((settings && settings->HideLocationTypes()) || !DatabaseUserSwitch(ADatabase, "QShowLocationTypes")) return;
    const TGClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions();
    const TGClass_ObjectType* type = defs ? defs->FindObjectType(AObjectTypeDesc, false) : nullptr;
    // Types unknown to the definitions, or that do not allow objects to be created, get no query.
    if (!type || !type->GetAllowCreateObject()) return;
    name = type->GetDisplayNameCLDefault();
  }
  TQuarloPtr<TGClass_GQQuery> q = TGClass_GQQuery::CreateRoot();
  q->SetQueryName(name);
  // Replacement goes by displayed name, which is why the name is worked out first. The mask has
  // the location bit alone, so a system query with measuring point results cannot take this place.
  TGClass_GQSystemQuery* replacing = QUERY_FindReplaceDefaultQuery(ADatabase, 1u << gqqrt_loc, name);
  if (replacing) q->AssignClass(replacing->GQQuery());
  else q->InitLocTypeQuery(AObjectTypeDesc, QStringLiteral("QUARLO"));
  // Type and descriptor are set after the content has been filled in, so they hold whether it came
  // from a system query or from InitLocTypeQuery. QUERY_GetQOMName relies on both.
  if (!AObjectTypeDesc.isEmpty()) {
    q->SetQueryType(gqgqt_LocTypes);
    q->ObjectDescriptor = AObjectTypeDesc;
    const TGClass_DatabaseSettings* settings = SettingsOf(ADatabase);
    if (settings && settings->HideEmptyLocationTypes()) q->QueryConfig()->ConfigSysExecute()->SetOnlyIfResultsExists(true);
  } else {
    q->SetQueryType(replacing ? gqgqt_AllObjectsReplace : gqgqt_AllObjects);
  }
  // The item keeps at most eight characters of the descriptor, so ABCDEFGHIJ is stored as
  // ABCDEFGH; the query's ObjectDescriptor holds the full text.
  AppendStandardItem(AItems, "LOCQUERY", q.get(), AObjectTypeDesc.left(8));
}

void AddInvTypeQuery(TGClass_Database& ADatabase, const QString& AInvTypeDesc, TGClass_PrjDefItems* AItems) {
  if (AItems->QUERREL_HasInvTypeQuery(AInvTypeDesc)) return;
  const TGClass_DatabaseSettings* settings = SettingsOf(ADatabase);
  if ((settings && settings->HideMesPointTypes()) || !DatabaseUserSwitch(ADatabase, "QShowMesPointTypes")) return;
  TGClass_MeasurementInvType* inv = FindInvType(ADatabase, AInvTypeDesc);
  // A type found in neither description, or one whose display name is eight question marks, gets
  // no query.
  if (!inv || inv->DisplayNameCLDefault() == QLatin1String("????????")) return;
  TQuarloPtr<TGClass_GQQuery> q = TGClass_GQQuery::CreateRoot();
  q->SetQueryName(inv->DisplayNameCLDefault());
  q->SetQueryType(gqgqt_InvTypes);
  q->ObjectDescriptor = AInvTypeDesc;
  if (TGClass_GQSystemQuery* replacing = QUERY_FindReplaceDefaultQuery(ADatabase, 1u << gqqrt_mes, q->QueryName())) {
    q->AssignClass(replacing->GQQuery());
  } else {
    q->InitInvTypeQuery(AInvTypeDesc, inv->GetRegTyp(), QStringLiteral("QUARLO"));
    // Set again after InitInvTypeQuery, so the standard query ends with this type and descriptor
    // whatever that call puts there.
    q->SetQueryType(gqgqt_InvTypes);
    q->ObjectDescriptor = AInvTypeDesc;
  }
  if (settings && settings->HideEmptyMesPointTypes()) q->QueryConfig()->ConfigSysExecute()->SetOnlyIfResultsExists(true);
  AppendStandardItem(AItems, "MESQUERY", q.get(), AInvTypeDesc);
}

void BuildStandardQueries(TGClass_Database& ADatabase, TGClass_PrjDefItems* AItems) {
  // The all objects query goes in first and does not need the definitions; without them it is the
  // only standard query.
  AddObjectTypeQuery(ADatabase, QString(), AItems);
  const TGClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions();
  if (!defs) return;
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(defs->GetObjectTypes()))
    AddObjectTypeQuery(ADatabase, t->Descriptor(), AItems);
  TStringList invTypes;
  defs->GetAllInvTypes(invTypes);
  // Sorted by display name as the system's lists sort, without regard to case.
  TStringList sorted;
  sorted.SetSorted(true);
  sorted.SetDuplicates(dupIgnore);
  for (int i = 0; i < invTypes.Count(); ++i)
    if (TGClass_MeasurementInvType* inv = FindInvType(ADatabase, invTypes[i]))
      sorted.Add(inv->DisplayNameCLDefault() + u'\t' + invTypes[i]);
  // The text after the first tab is the descriptor again: an entry "Water level", tab, "WL" gives
  // "WL".
  for (int i = 0; i < sorted.Count(); ++i) AddInvTypeQuery(ADatabase, sorted[i].section(u'\t', 1), AItems);
}

void InstallDatabaseQueryHooks() {
  SetQueryExecuteRunner([](TGClass_Database& ADatabase, TG_Quarlo* AQuery, TGClass_ProjectParams* AProject,
                           quint8 AOptions, const QString& AUnitSystem, quint8 AConvert) {
    // An object that is not a query of this class is ignored without an error.
    auto* query = QuarloDynCast<TGClass_GQQuery>(AQuery);
    if (!query) return;
    TGClass_GQQOMQuery runner;
    runner.ExecuteQOMQuery(&ADatabase, query, AProject, AOptions, AUnitSystem, AConvert);
  });
  SetDatabaseOpenHooks(
      {[](TGClass_Database& ADatabase, TGClass_DatabaseProject& AProject) {
         TGClass_PrjDefItems* items = AProject.ProjectQueries();
         if (!items) return;
         // The standard queries go in before QUERY_LoadInfo gets the same list for the stored
         // ones. Swapping the calls would change what the duplicate checks of the Add functions
         // find.
         BuildStandardQueries(ADatabase, items);
         ADatabase.QUERY_LoadInfo(AProject.GetDatabaseProject_ProjectID(), QString(), items);
       },
       [](TGClass_Database& ADatabase, TGClass_DatabaseProject& AProject, const QString& AObjectTypeDesc,
          const QStringList& AInvTypes) {
         TGClass_PrjDefItems* items = AProject.ProjectQueries();
         if (!items) return;
         AddObjectTypeQuery(ADatabase, AObjectTypeDesc, items);
         // Works on a copy because the argument is const. Here the order is that of the
         // descriptors and case-sensitive, unlike the order by display name used when a project
         // opens.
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
