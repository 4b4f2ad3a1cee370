// The extended object nodes of a database node (the selection folder with run-time groups
// of ids handed in from outside), the URL entry point, the collecting node of new objects
// and the removal of deleted objects from the open query nodes.
#include <QApplication>
#include <QFileInfo>
#include <functional>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/SysErrors.h"
#include "base/SysFormat.h"
#include "config/TG_PluginConfiguration.h"
#include "exchange/import/TG_Invid.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDescription.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_PrjDefItems.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloActiveMethods.h"

TQuarloExtNode ExtNodeOfObjectType(qint32 AObjectType) {
  switch (AObjectType) {
    case 0: return gen_Object;
    case 1: return gen_Mes;
    case 3: return gen_ADC;
    default: return gen_None;
  }
}

TPendingExecuteMethod& PendingExecuteMethod() {
  static TPendingExecuteMethod pending;
  return pending;
}

bool ExecuteMethodRequestAllowed(TQOM_Elementar* ANode, const TPendingExecuteMethod& ARequest) {
  if (!ANode || ARequest.MethodID <= 0 || ARequest.MethodID > 255) return false;
  const TMethodIdent ident = TMethodIdent(quint8(ARequest.MethodID));
  ANode->GetMethodList();
  if (!ANode->HasMethodInList(ident) || !ANode->MethodAllowedNow(ident)) return false;
  if (ARequest.MethodID != 14) return true;
  QString plugin;
  for (const QString& line : ARequest.Params.split(u'\n'))
    if (line.startsWith(QStringLiteral("Plugin="))) {
      plugin = line.mid(7).trimmed();
      break;
    }
  if (plugin.isEmpty()) return false;
  for (const TMethodDefinition& d : MethodDefinitions()) {
    TGClass_PluginConfiguration* c = d.PluginConfiguration;
    if (!c || !c->Active()) continue;
    if (c->PluginGUID().compare(plugin, Qt::CaseInsensitive) == 0 ||
        QFileInfo(c->DLLFile()).completeBaseName().compare(plugin, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

namespace {
// The display name of an object or measuring point of that id; empty when none is read.
QString ReadExtendedObjectName(TGClass_Database& ADB, TGClass_Invid& AId, bool AMesPoint) {
  TMesPointRegType kind = mprt_LocReg;
  TStringList ids, names;
  if (AMesPoint) {
    TGClass_MeasurementDescription* d = ADB.MeasurementDescription();
    kind = d && d->GetInvTypes() ? d->GetInvTypes()->GetRegType(AId.GetInvTyp()) : mprt_Unknown;
    ids.Add(AId.Invid());
  }
  auto data = TGClass_DBData_Object::CreateRoot();
  data->OBJECT_ReadMesPointNames(ADB, AId.GetPrjId(), AId.GetLocid(), TGClass_DBData_Object::TMesPointRegType(kind), 0,
                                 ids, names, TGClass_DBData_Object::mponlt_simple);
  return names.Count() > 0 ? names[0] : QString();
}

template <class T>
T* FindNodeByCaption(TQOM_Elementar* ARoot, const QString& ACaption) {
  for (TQOM_Elementar* c : ARoot->ChildNodes()) {
    if (auto* n = QuarloDynCast<T>(c); n && n->GetUserClassName() == ACaption) return n;
    if (T* deeper = FindNodeByCaption<T>(c, ACaption)) return deeper;
  }
  return nullptr;
}

void SelectOrNotify(TQOM_Elementar* ANode) {
  if (ANode->TreeViewUI_NodeIsSelected())
    ActiveMethods().MethodsTreeViewChange(ANode);
  else
    ANode->TreeViewUI_SelectNode();
}

// Adds the object of the id to the query's result when it is not there yet.
void AddIdToResult(TGClass_Database& ADB, TGClass_GQQuery& AQuery, const QString& AId, bool AMesPoint) {
  auto id = TGClass_Invid::CreateRoot();
  id->SetInvid(AId);
  TGClass_DatabaseProject* project = ADB.PROJECT_Needed(id->GetPrjId());
  const QString name = ReadExtendedObjectName(ADB, *id, AMesPoint);
  TGClass_GQResult* result = AQuery.QueryResult();
  if (AMesPoint) {
    if (result->Objects()->FindMesPointObject(AId)) return;
    if (project) result->CheckAddProject(project->ProjectParams());
    result->Objects()->AddMesPointObject(AId, name);
    return;
  }
  if (result->Objects()->FindLocationObject(id->GetPrjId(), id->GetLocid())) return;
  if (project) result->CheckAddProject(project->ProjectParams());
  result->Objects()->AddLocationObject(project ? project->DatabaseProject_ProjectID() : id->GetPrjId(),
                                       id->GetLocid(), name);
}
}  // namespace

void TQOMDB_Database::PrepareExtendedObjectNodes() {
  if (FirstChildOf<TQOMDB_ObjectsSelection>()) return;
  auto* selection = NewChild<TQOMDB_ObjectsSelection>();
  ShowChild(selection);
  auto* single = static_cast<TQOMDB_ObjectsSelectionSingle*>(
      selection->AddClassToCollection(TQOMDB_ObjectsSelectionSingle::StaticClass()));
  selection->TreeViewUI_AddChildNode(single, nullptr);
  AddRuntimeLocGroup(single, ResStr(2330), 126);
  AddRuntimeMesGroup(single, ResStr(2379), 158);
  AddRuntimeAdcGroup(single, ResStr(2857));
  auto* group = static_cast<TQOMDB_ObjectsSelectionGroup*>(
      selection->AddClassToCollection(TQOMDB_ObjectsSelectionGroup::StaticClass()));
  selection->TreeViewUI_AddChildNode(group, nullptr);
}

TGClass_PrjDefItem* TQOMDB_Database::AddDBExtObjGroup(TGClass_Database* InDB, TGQ_QueryResultType GroupResultType,
                                                      const QString& AGroupName) {
  if (!InDB || !InDB->DatabaseQueries()) return nullptr;
  const QString name = AGroupName.isEmpty() ? ResStr(2350) : AGroupName;
  auto query = TGClass_GQQuery::CreateRoot();
  query->SetQueryName(name);
  query->SetQueryResultType(GroupResultType);
  query->SetQueryExecuteType(gqqet_group);
  query->SetQueryType(gqgqt_ExtObj);
  auto* item = AddItemOf<TGClass_PrjDefItem>(InDB->DatabaseQueries());
  item->SetObj_Ident(-1);
  item->SetObj_Desc(GroupResultType == gqqrt_mes ? QStringLiteral("MESEXGRP") : QStringLiteral("LOCEXGRP"));
  item->SetObj_Name(name);
  item->InitializeQuery(query.get());
  return item;
}

TQOMDB_ObjectQuery* TQOMDB_Database::AddRuntimeLocGroup(TQOM_Elementar* AParent, const QString& AName,
                                                        qint32 ImageIdx) {
  TGClass_PrjDefItem* item = AParent ? AddDBExtObjGroup(FDatabase, gqqrt_loc, AName) : nullptr;
  return item ? AParent->AddLocQueryKnoten(item, ImageIdx) : nullptr;
}

TQOMDB_MesQuery* TQOMDB_Database::AddRuntimeMesGroup(TQOM_Elementar* AParent, const QString& AName, qint32 ImageIdx) {
  TGClass_PrjDefItem* item = AParent ? AddDBExtObjGroup(FDatabase, gqqrt_mes, AName) : nullptr;
  return item ? AParent->AddMesQueryKnoten(item, ImageIdx) : nullptr;
}

TQOMDB_ObjectsSelectionDoc* TQOMDB_Database::AddRuntimeAdcGroup(TQOM_Elementar* AParent, const QString& AName) {
  if (!AParent) return nullptr;
  auto* g = static_cast<TQOMDB_ObjectsSelectionDoc*>(AParent->AddClassToCollection(TQOMDB_ObjectsSelectionDoc::StaticClass()));
  g->QOMName = AName.isEmpty() ? ResStr(2857) : AName;
  AParent->TreeViewUI_AddChildNode(g, nullptr);
  return g;
}

void TQOMDB_Database::AddExtendedObjectNodes(const QString& AINVIDs, TQuarloExtNode AExtNodeType,
                                             const QString& AGroupName, TExtendedObjectNodesOptions AOptions) {
  auto* selection = FirstChildOf<TQOMDB_ObjectsSelection>();
  if (AINVIDs.isEmpty() || !selection || !FDatabase) return;
  QStringList ids;
  for (const QString& line : AINVIDs.split(u'\n', Qt::SkipEmptyParts)) {
    const QString id = line.section(u'=', 0, 0).trimmed();
    if (!id.isEmpty()) ids << id;
  }
  if (ids.isEmpty()) return;
  const bool select = !(AOptions & teon_noTreeSelection);
  const bool mes = AExtNodeType == gen_Mes;
  if (ids.size() > 1 || (AOptions & teon_NoSingleObjects)) {
    auto* groups = selection->FirstChildOf<TQOMDB_ObjectsSelectionGroup>();
    if (!groups) return;
    if (AExtNodeType != gen_Object && AExtNodeType != gen_Mes) return;  // documents: not shown here yet
    TQOM_Elementar* group = nullptr;
    if (AOptions & teon_UseExistingGroup)
      group = mes ? static_cast<TQOM_Elementar*>(FindNodeByCaption<TQOMDB_MesQuery>(selection, AGroupName))
                  : FindNodeByCaption<TQOMDB_ObjectQuery>(selection, AGroupName);
    if (!group)
      group = mes ? static_cast<TQOM_Elementar*>(AddRuntimeMesGroup(groups, AGroupName, 239))
                  : AddRuntimeLocGroup(groups, AGroupName, 239);
    TGClass_GQQuery* q = group ? group->ExecutedObjectQueryNeeded() : nullptr;
    if (!q) return;
    for (const QString& id : ids) AddIdToResult(*FDatabase, *q, id, mes);
    group->Refresh(true, false);
    if (select) group->TreeViewUI_SelectNode();
    return;
  }
  auto* single = selection->FirstChildOf<TQOMDB_ObjectsSelectionSingle>();
  if (!single || (AExtNodeType != gen_Object && AExtNodeType != gen_Mes)) return;
  TQOM_Elementar* target = mes ? static_cast<TQOM_Elementar*>(single->FirstChildOf<TQOMDB_MesQuery>())
                               : single->FirstChildOf<TQOMDB_ObjectQuery>();
  TGClass_GQQuery* q = target ? target->ExecutedObjectQueryNeeded() : nullptr;
  if (!q) return;
  AddIdToResult(*FDatabase, *q, ids.first(), mes);
  target->TreeViewUI_SelectNode();
  QApplication::processEvents();
  target->Refresh(true, false);
  if (!select) return;
  TQOM_Elementar* node = nullptr;
  if (mes) {
    node = static_cast<TQOMDB_MesQuery*>(target)->GetMesPointNode(ids.first());
  } else {
    auto id = TGClass_Invid::CreateRoot();
    id->SetInvid(ids.first());
    node = static_cast<TQOMDB_ObjectQuery*>(target)->GetLocationNode(id->GetPrjId(), qint16(id->GetLocid()));
  }
  if (node) SelectOrNotify(node);
}

void TQOMDB_Database::CallQuarloMethodFromURLParams(const QString& URLParams) {
  QString text = URLParams;
  text.replace(QStringLiteral("%20"), QStringLiteral(" "));
  QMap<QString, QString> values;
  for (const QString& part : text.split(u'&', Qt::SkipEmptyParts)) {
    const QString p = part.trimmed();
    if (p.isEmpty()) continue;
    values.insert(p.section(u'=', 0, 0).trimmed(), p.section(u'=', 1).trimmed());
  }
  PrepareExtendedObjectNodes();
  const QString group = ResStr(4867);
  const QString objectIds = values.value(QStringLiteral("ObjectID"));
  if (objectIds.contains(u':'))
    if (auto* old = FindNodeByCaption<TQOMDB_ObjectQuery>(this, group))
      if (auto* parent = old->ParentKnoten()) parent->TreeViewUI_RemoveChildNode(old);
  QString lines = objectIds;
  lines.replace(u':', u'\n');
  bool ok = false;
  qint32 type = values.value(QStringLiteral("ObjectType")).toInt(&ok);
  if (!ok) type = 0;
  AddExtendedObjectNodes(lines, ExtNodeOfObjectType(type), group, 0);
  const QString methodText = values.value(QStringLiteral("MethodID"));
  if (methodText.isEmpty()) return;
  qint32 method = 0;
  if (!TryStrToIntText(methodText, method))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(methodText));
  try {
    QString params = values.value(QStringLiteral("MethodParams"));
    if (method == 14) {
      const QStringList parts = params.split(u':');
      if (!parts.isEmpty()) {
        params = QStringLiteral("[Params]\nPlugin=") + parts.first() + QStringLiteral("\n[PluginParams]\n");
        for (int i = 1; i < parts.size(); ++i) params += QStringLiteral("Param%1=").arg(i) + parts[i] + u'\n';
      }
    }
    PendingExecuteMethod() = {method, params};
    PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), HCM_ExecuteMethod, method);
  } catch (...) {
    // Composing and posting the request never fails the selection already shown.
  }
}

TQOMDB_ObjectQuery* TQOMDB_Database::PrepareUniqueAddLocation() {
  if (!FDatabase) return nullptr;
  FDatabase->STRUCTURE_PrepareDatabase();
  TQOMDB_Objects* folder = CheckPrepareQOMDB_Objects();
  if (!folder) return nullptr;
  const QString caption = ResStr(1597) + u' ' + FormatDateTime(FormatSettings().ShortDateFormat, Date());
  for (TQOMDB_ObjectQuery* q : folder->ChildrenOf<TQOMDB_ObjectQuery>())
    if (q->GetUserClassName() == caption) {
      q->ObjectQueryNeeded();
      return q;
    }
  auto query = TGClass_GQQuery::CreateRoot();
  query->SetQueryName(caption);
  query->InitCreateLocNowQuery(FDatabase->SQL_GetTableName(QStringLiteral("LOC_LOCREG")));
  TGClass_PrjDefItem* item = FDatabase->QUERY_AddQuery(query.get(), DatabaseQueryPool, FDatabase->DatabaseQueries());
  return item ? folder->AddLocQueryKnoten(item, -1) : nullptr;
}

void TQOMDB_Database::ObjectWasDeleted(const QString& ProjectID, qint32 ObjectID) {
  std::function<void(TQOM_Elementar*)> walk = [&](TQOM_Elementar* ANode) {
    int i = 0;
    while (i < ANode->ItemCount()) {
      auto* c = QuarloDynCast<TQOM_Elementar>(ANode->Items()[i]->AsQuarlo());
      if (!c) {
        ++i;
        continue;
      }
      const bool pointOrObject = QuarloDynCast<TQOMDB_Object>(c) || QuarloDynCast<TQOMDB_MesPoint>(c);
      TGClass_GQResultObject* o = pointOrObject ? c->GetQueryResultObject() : nullptr;
      if (o && c->PRJ_ID() == ProjectID && (ObjectID == -1 || o->LocationID() == ObjectID)) {
        if (TGClass_GQQuery* q = c->GetObjectQuery()) {
          q->QueryResult()->Objects()->FreeCollectionItem(o);
          ANode->TreeViewUI_RemoveChildNode(c);
          continue;  // the same index now holds the next sibling
        }
      }
      if ((QuarloDynCast<TQOMDB_ObjectQuery>(c) || QuarloDynCast<TQOMDB_MesQuery>(c)) && c->ChildNodes().isEmpty())
        if (TGClass_GQQuery* q = c->GetObjectQuery()) q->DeleteResultObj(ProjectID, ObjectID);
      walk(c);
      ++i;
    }
  };
  walk(this);
}
