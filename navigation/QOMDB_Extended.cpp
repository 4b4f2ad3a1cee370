// The extended object nodes of a database node (the selection folder with run-time groups
// of ids handed in from outside), the URL entry point, the collecting node of new objects
// and the removal of deleted objects from the open query nodes.
#include <QApplication>
#include <QFileInfo>
#include <functional>

#include "base/Clock.h"
#include "base/Codes.h"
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
#include "project/TG_DocumentItem.h"
#include "project/TG_Databases.h"
#include "base/EXT_INIT.h"
#include "database/QXO_BASE.h"
#include "database/TG_DatabaseSettings.h"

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

TQOM_Elementar* TQOMDB_Database::FillDocumentGroup(TQOMDB_ObjectsSelectionDoc* AGroup, const QStringList& AIDs) {
  if (!AGroup || !FDatabase) return nullptr;
  QList<qint32> ids;
  for (const QString& text : AIDs) {
    qint32 id = 0;
    if (TryStrToIntText(text.trimmed(), id)) ids << id;
  }
  auto items = TGClass_DocumentItems::CreateRoot();
  FDatabase->DOCUMENTS_ReadDocumentItems(ids, *items);
  TQOM_Elementar* first = nullptr;
  for (int i = 0; i < items->ItemCount(); ++i) {
    TGClass_DocumentItem* read = items->Item(i);
    TQOMDB_ObjectsSelectionDocElement* e = AGroup->HasADCID(read->ADC_ID());
    if (!e) {
      e = static_cast<TQOMDB_ObjectsSelectionDocElement*>(
          AGroup->AddClassToCollection(TQOMDB_ObjectsSelectionDocElement::StaticClass()));
      auto item = TGClass_DocumentItem::CreateRoot();
      item->AssignClass(read);
      e->SetADCObject(std::move(item));
      AGroup->TreeViewUI_AddChildNode(e, nullptr);
    }
    if (i == 0) first = e;
  }
  return first;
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
    if (AExtNodeType == gen_ADC) {
      if (!FDatabase->DOCUMENTS_CanUse()) return;
      TQOMDB_ObjectsSelectionDoc* docs = AddRuntimeAdcGroup(groups, AGroupName);
      FillDocumentGroup(docs, ids);
      docs->TreeViewUI_ExpandNode(true);
      if (select) docs->TreeViewUI_SelectNode();
      return;
    }
    if (AExtNodeType != gen_Object && AExtNodeType != gen_Mes) return;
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
  if (!single) return;
  if (AExtNodeType == gen_ADC) {
    TQOMDB_ObjectsSelectionDoc* docs = single->FirstChildOf<TQOMDB_ObjectsSelectionDoc>();
    if (!docs || !FDatabase->DOCUMENTS_CanUse()) return;
    TQOM_Elementar* first = FillDocumentGroup(docs, ids);
    if (select && first) SelectOrNotify(first);
    return;
  }
  if (AExtNodeType != gen_Object && AExtNodeType != gen_Mes) return;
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
    node = static_cast<TQOMDB_ObjectQuery*>(target)->GetLocationNode(id->GetPrjId(), id->GetLocid());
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
  AddExtendedObjectNodes(lines, IntToExtNode(type), group, 0);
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

// ---------------------------------------------------------------------------------------
// The automation entry points of the databases node

namespace {
// Raises the message with COMErrorCode set first.
[[noreturn]] void RaiseCOM(qint32 ACode, quint16 AMessage, const TVarRecs& AArgs) {
  COMErrorCode = ACode;
  throw EQuarloError::CreateResFmt(AMessage, AArgs);
}

[[noreturn]] void RaiseNotFound(const QString& AName) { throw EQuarloError::CreateResFmt(3030, {AName}); }

template <class T>
T* DirectChildByCaption(TQOM_Elementar* AParent, const QString& ACaption) {
  for (T* c : AParent->ChildrenOf<T>())
    if (c->GetUserClassName() == ACaption) return c;
  return nullptr;
}
}  // namespace

TQOMDB_Database* TQOMDB_Databases::COM_OpenDatabase(const QString& DatabaseName, const QString& UserName,
                                                    const QString& Password) {
  TQOMDB_Database* node = FindDatabaseByName(DatabaseName);
  if (!node) RaiseCOM(6, 2465, {DatabaseName});
  TGClass_DatabaseSettings* settings = node->Database()->QXODatabase()->DatabaseSettings();
  settings->SetUserName(UserName.isEmpty() ? QStringLiteral(" ") : UserName);
  settings->SetPassword(Password.isEmpty() ? QStringLiteral(" ") : Password);
  node->IgnoreWhere = true;
  try {
    node->TreeViewUI_ExpandNode(false);
  } catch (...) {
    node->IgnoreWhere = false;
    throw;
  }
  node->IgnoreWhere = false;
  return node;
}

TQOM_Elementar* TQOMDB_Databases::COM_SelectObject(const QString& AParams) {
  TExtMemIniFile ini{QString()};
  ini.SetStringsFromString(AParams);
  const QString section = QStringLiteral("Params");
  const QString dbName = ini.ReadString(section, QStringLiteral("Database"), QString());
  const bool expand = ini.ReadString(section, QStringLiteral("Expand"), QStringLiteral("true"))
                          .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
  const QString typeText = ini.ReadString(section, QStringLiteral("ObjectType"), QString()).trimmed();
  qint32 type = gen_None;
  if (!typeText.isEmpty() && !TryStrToIntText(typeText, type)) RaiseNotFound(typeText);
  // One numbering with the URL text; documents cannot be selected this way.
  if (type != gen_Object && type != gen_Mes && type != gen_None) RaiseNotFound(QString::number(type));
  const TQuarloExtNode kind = IntToExtNode(type);
  const QString objectId = ini.ReadString(section, QStringLiteral("ObjectID"), QString());
  const QString parent = ini.ReadString(section, QStringLiteral("ParentNode"), QString()).trimmed();
  const QString queryCaption = ini.ReadString(section, QStringLiteral("Query"), QString());

  auto selectExpanded = [expand](TQOM_Elementar* ANode) {
    SelectOrNotify(ANode);
    if (expand) ANode->TreeViewUI_ExpandNode(false);
    return ANode;
  };
  if (kind == gen_None && !expand) {
    TQOMDB_Database* node = FindDatabaseByName(dbName);
    if (node) SelectOrNotify(node);
    return node;
  }
  TQOMDB_Database* dbNode = COM_OpenDatabase(dbName, ini.ReadString(section, QStringLiteral("Username"), QString()),
                                             ini.ReadString(section, QStringLiteral("Password"), QString()));
  const QString prjId = InvidProjectID(objectId);
  qint32 locId = -1;
  const QString locText = InvidNumberText(objectId);
  if (!TryStrToIntText(locText, locId) || locText.size() != 4) locId = -1;
  const QString invCode = RecordIdCodePart(objectId);
  const bool underProject = parent.compare(QStringLiteral("Project"), Qt::CaseInsensitive) == 0;
  const bool underProjectQueries = parent.compare(QStringLiteral("ProjectQueries"), Qt::CaseInsensitive) == 0;
  const bool underDatabase = parent.compare(QStringLiteral("Database"), Qt::CaseInsensitive) == 0;
  const bool underDatabaseQueries = parent.compare(QStringLiteral("DatabaseQueries"), Qt::CaseInsensitive) == 0;
  TQOMDB_Project* project = nullptr;
  if (underProject || underProjectQueries) {
    try {
      project = dbNode->ProjektNeeded(prjId);
    } catch (...) {
      COMErrorCode = 6;
      throw;
    }
  }
  if (kind == gen_None) {
    if (underDatabase) return selectExpanded(dbNode);
    if (underProject) return selectExpanded(project);
    RaiseNotFound(parent);
  }
  try {
    const bool mes = kind == gen_Mes;
    TQOM_Elementar* owner = project ? static_cast<TQOM_Elementar*>(project) : dbNode;
    auto folderOf = [mes](TQOM_Elementar* AOwner) -> TQOM_Elementar* {
      TQOM_Elementar* f = mes ? static_cast<TQOM_Elementar*>(AOwner->FirstChildOf<TQOMDB_MesPoints>())
                              : AOwner->FirstChildOf<TQOMDB_Objects>();
      if (!f) RaiseNotFound(ResStr(mes ? 2379 : 2330));
      return f;
    };
    auto defaultQuery = [&](TQOM_Elementar* AFolder) -> TQOM_Elementar* {
      TQOM_Elementar* q = mes ? static_cast<TQOM_Elementar*>(static_cast<TQOMDB_MesPoints*>(AFolder)->GetDescMesQuery(invCode))
                              : static_cast<TQOMDB_Objects*>(AFolder)->GetDescLocQuery(QString());
      if (!q) RaiseNotFound(mes ? invCode : ResStr(2316));
      return q;
    };
    auto queryByCaption = [&](TQOM_Elementar* AParent) -> TQOM_Elementar* {
      TQOM_Elementar* q = mes ? static_cast<TQOM_Elementar*>(DirectChildByCaption<TQOMDB_MesQuery>(AParent, queryCaption))
                              : DirectChildByCaption<TQOMDB_ObjectQuery>(AParent, queryCaption);
      if (!q) RaiseNotFound(queryCaption);
      return q;
    };
    auto locate = [&](TQOM_Elementar* AQuery) -> TQOM_Elementar* {
      if (locId == -1) return selectExpanded(AQuery);
      AQuery->TreeViewUI_ExpandNode(false);
      TQOM_Elementar* node = nullptr;
      if (mes) {
        node = static_cast<TQOMDB_MesQuery*>(AQuery)->GetMesPointNode(objectId);
        if (!node) throw EQuarloError::CreateResFmt(7676, {objectId});
      } else {
        node = static_cast<TQOMDB_ObjectQuery*>(AQuery)->GetLocationNode(prjId, locId);
        if (!node) throw EQuarloError::CreateResFmt(2467, {locId});
      }
      return selectExpanded(node);
    };
    if (underProject) {
      if (!queryCaption.isEmpty()) return locate(queryByCaption(project));
      TQOM_Elementar* folder = folderOf(project);
      if (locId == -1) return selectExpanded(folder);
      folder->TreeViewUI_ExpandNode(false);
      return locate(defaultQuery(folder));
    }
    if (underProjectQueries) {
      TQOM_Elementar* folder = folderOf(project);
      folder->TreeViewUI_ExpandNode(false);
      return locate(queryCaption.isEmpty() ? defaultQuery(folder) : queryByCaption(folder));
    }
    if (underDatabase) {
      if (!queryCaption.isEmpty()) return locate(queryByCaption(owner));
      TQOM_Elementar* folder = folderOf(owner);
      if (expand) folder->TreeViewUI_ExpandNode(false);
      SelectOrNotify(folder);
      return folder;
    }
    if (underDatabaseQueries) {
      TQOM_Elementar* folder = folderOf(owner);
      if (queryCaption.isEmpty()) return selectExpanded(folder);
      folder->TreeViewUI_ExpandNode(false);
      return locate(queryByCaption(folder));
    }
    RaiseNotFound(parent);
  } catch (...) {
    COMErrorCode = 7;
    throw;
  }
}

TGClass_Database* TQOMDB_Databases::OpenDataBaseCOMEditMesData(const QString& DatabaseName, const QString& UserName,
                                                               const QString& Password) {
  TQOMDB_Database* node = FindDatabaseByName(DatabaseName);
  if (!node) throw EQuarloError::CreateResFmt(2354, {DatabaseName});
  bool opened = false;
  try {
    opened = node->Database()->INIT_OpenPhysicalLink(UserName, Password, true);
  } catch (...) {
    throw EQuarloError::CreateResFmt(2729, {DatabaseName});
  }
  // A link that did not open is no database to work on.
  if (!opened) throw EQuarloError::CreateResFmt(2729, {DatabaseName});
  return node->Database();
}

TGClass_DatabaseProject* TQOMDB_Databases::OpenPrjStringParams(const QString& CDBName, const QString& CPrjID) {
  TQOMDB_Database* node = FindDatabaseByName(CDBName);
  if (!node) throw EQuarloError::CreateResFmt(2465, {CDBName});
  node->TreeViewUI_ExpandNode(false);
  node->ProjektNeeded(CPrjID);
  TGClass_QuarloApplication* app = QuarloApplicationInstance();
  TGClass_DatabaseProject* project =
      app && app->GetDatabases() ? app->GetDatabases()->FindProject(node->Database()->DatabaseName(), CPrjID) : nullptr;
  if (!project) throw EQuarloError::CreateResFmt(2466, {CPrjID});
  return project;
}
