/*
 * Carries out the maps manager's commands on one navigation node, which the host has to set first
 * because the database is reached only through it. Listing reads the map documents into a table
 * once, and previews and navigation both work from its rows. Creating a map saves it as a
 * document, enters it in the folder structure, refreshes the tree and looks up the new node.
 * Opening and optimizing end in selecting a node and queueing a startup method.
 */
#include "gis/map/TG_EGIS_MapActions.h"

#include <QPainter>

#include "base/Clock.h"
#include "config/QuarloStartupQueue.h"
#include "gis/map/EGIS_MapCacheDatabase.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_DocumentStructure.h"
#include "project/TG_ObjectRegistry.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"

namespace {
// NewMap both searches and creates the folder by this name, so a changed value puts later maps in
// a different folder from the existing ones.
const QString kMapsFolder = QStringLiteral("Maps");

void StartMethod(TMethodIdent AIdent) { QueueStartupMethod(2, AIdent); }
}  // namespace

// Visits only children the tree has already made, so nullptr does not prove that the database
// lacks the map. Do not search for -1: a document node without an item reports that value and
// would match.
IEGISMapActionNode* FindMapDocumentNode(IEGISMapActionNode* ANode, qint32 AADCID) {
  if (!ANode) return nullptr;
  if (ANode->MapNode_IsDocument() && ANode->MapNode_DocumentADCID() == AADCID) return ANode;
  for (IEGISMapActionNode* child : ANode->MapNode_Children())
    if (IEGISMapActionNode* found = FindMapDocumentNode(child, AADCID)) return found;
  return nullptr;
}

// The queued request carries just a method ident, so the node has to be selected before it is
// queued.
void OpenMapNode(IEGISMapActionNode& ANode) {
  ANode.MapNode_Select();
  StartMethod(ANode.MapNode_MethodFormOpen(CWT_EGIS) ? CWT_RebuildEGIS : CWT_EGIS);
}

void OptimizeMapNode(IEGISMapActionNode& ANode) {
  ANode.MapNode_Select();
  StartMethod(CWT_EGISMapOptimize);
}

// --- action base and collection ---------------------------------------------------------

TGClass_Database* TGClass_EGIS_MapAction::NodeDatabase() const {
  // Null both without a node and for a node without a database; callers have to test the result.
  return FQOMClass ? FQOMClass->MapNode_Database() : nullptr;
}

void TGClass_EGIS_MapActions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The base fills the options first, so that the values set below are the ones that remain.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_EGIS_MapAction::StaticClass();
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

void TGClass_EGIS_MapActions::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Only plain actions are taken from a stream; the subclasses' items are left out.
  for (TGClass_EGIS_MapAction* a : ItemsOf<TGClass_EGIS_MapAction>(this).ToList())
    if (a->ClassType() != TGClass_EGIS_MapAction::StaticClass()) FreeCollectionItem(a);
}

// --- list of maps -----------------------------------------------------------------------

TGClass_EGIS_MapAction_ListMaps::TGClass_EGIS_MapAction_ListMaps() = default;
TGClass_EGIS_MapAction_ListMaps::~TGClass_EGIS_MapAction_ListMaps() = default;

void TGClass_EGIS_MapAction_ListMaps::InitRuntime() {
  TGClass_EGIS_MapAction::InitRuntime();
  FImageList.clear();
}

void TGClass_EGIS_MapAction_ListMaps::FreeRuntime() {
  FImageList.clear();
  FThumbIcons.clear();
  FInfoTable.reset();
  TGClass_EGIS_MapAction::FreeRuntime();
}

TGClass_Table* TGClass_EGIS_MapAction_ListMaps::InfoTable() {
  if (FInfoTable) return FInfoTable.get();
  // Made before the database is checked, so callers get a table even without one. That empty table
  // is kept as well: set the node before the first access.
  FInfoTable = TGClass_Table::CreateRoot();
  TGClass_Database* db = NodeDatabase();
  if (!db || !db->QXODatabase()) return FInfoTable.get();
  TQXOBASDatabase& link = *db->QXODatabase();
  const QString D = link.QXO_GetSchemaPrefixTabName(QStringLiteral("ADC_ADCDATA"));
  const QString K = link.QXO_GetSchemaPrefixTabName(QStringLiteral("ADC_ADCLINK"));
  // The join gives one row per link: a map with two links is listed twice, one without a link not
  // at all. The three-argument arg() replaces all markers in one pass, so a percent sign in a
  // table name is not expanded again.
  const QString sql = QStringLiteral("SELECT %1.ADC_ID, %1.ADC_NAME, %2.PRJ_ID, %2.INVID FROM %1 INNER JOIN %2 ON "
                                     "%1.ADC_ID = %2.ADC_ID WHERE %1.ADC_TYPE = %3 ORDER BY %1.ADC_NAME")
                          .arg(D, K, QStringLiteral("'QGM'"));
  TableDB_ReadUnstructuredTableData(link, sql, *FInfoTable, 0);
  return FInfoTable.get();
}

void TGClass_EGIS_MapAction_ListMaps::FillPreviewThumbs() {
  // Both lists are emptied and later filled together, so index i in each belongs to row i of the
  // table.
  FImageList.clear();
  FThumbIcons.clear();
  TGClass_Table* table = InfoTable();
  TGClass_Database* db = NodeDatabase();
  if (!db) return;
  const int idPos = table->FindFieldIndex(QStringLiteral("ADC_ID"));
  for (int row = 0; row < table->RecordCount(); ++row) {
    const qint32 id = table->GetRecord(row)->GetValue(idPos).toInt();
    TQuarloPtr<TGClass_DocumentItem> item = db->DOCUMENTS_ReadDocumentItem(id);
    // The stored data has to be in the item before the map can be loaded from it.
    db->DOCUMENTS_ReadDocumentData(*item, true);
    TQuarloPtr<TGClass_EGIS_Map> map = TGClass_EGIS_Map::CreateRoot();
    map->LoadFromMapDocument(*item);
    // The preview in the top left corner of a clear tile: the tile's rest is transparent, the
    // picture keeps every pixel it has (black ones too, which a mask of the colour black would
    // take out of the map's lines, points and texts).
    QImage thumb(ThumbSize, ThumbSize, QImage::Format_ARGB32);
    thumb.fill(Qt::transparent);
    const QImage preview = map->MapSettings()->GetMapThumb()->GetPreviewImage();
    {
      // The inner block ends the painter before the image is put in the list, as QImage copies
      // share their pixels.
      QPainter p(&thumb);
      p.drawImage(0, 0, preview);
    }
    FImageList.append(thumb);
    FThumbIcons.append(preview.isNull() ? EGISNoThumbIcon : -1);
  }
}

void TGClass_EGIS_MapAction_ListMaps::NavigateToADC(qint32 adc_id) {
  TGClass_Table* table = InfoTable();
  const int idPos = table->FindFieldIndex(QStringLiteral("ADC_ID"));
  const int prjPos = table->FindFieldIndex(QStringLiteral("PRJ_ID"));
  const int invPos = table->FindFieldIndex(QStringLiteral("INVID"));
  TGClass_Record* rec = nullptr;
  // Stops at the first row with the identifier, so for a map with several links the first listed
  // link decides where the tree is searched.
  for (int row = 0; row < table->RecordCount() && !rec; ++row)
    if (table->GetRecord(row)->GetValue(idPos).toInt() == adc_id) rec = table->GetRecord(row);
  if (!rec || !FQOMClass) return;
  const QString prjID = rec->GetValue(prjPos), invID = rec->GetValue(invPos);
  IEGISMapActionNode* node = nullptr;
  // The link tells where to start. DBDEF, which NewMap writes, starts at the action's own node;
  // INVID Database or Project starts at the project node; any other INVID is an object, whose
  // LONGNAME has to be read first to find its node.
  if (prjID.compare(QLatin1String("DBDEF"), Qt::CaseInsensitive) == 0) {
    node = FQOMClass;
  } else if (invID.compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0 ||
             invID.compare(QLatin1String("Project"), Qt::CaseInsensitive) == 0) {
    node = FQOMClass->MapNode_ProjectNode(prjID);
  } else if (TGClass_Database* db = NodeDatabase()) {
    TObjectLOCRegistry reg;
    db->OBJECT_ReadLOCREG(prjID, 0, reg, invID);
    node = FQOMClass->MapNode_ObjectNode(invID, reg.LONGNAME);
  }
  if (!node) return;
  IEGISMapActionNode* doc = FindMapDocumentNode(node, adc_id);
  if (!doc) return;
  // ActionName is compared with resource texts, so the host has to set it from the same resources.
  // With another name nothing is opened, yet the finished event still fires.
  if (ActionName.compare(ResStr(QX_AvailableMaps), Qt::CaseInsensitive) == 0)
    OpenMapNode(*doc);
  else if (ActionName.compare(ResStr(QX_AnalyzeOptimize), Qt::CaseInsensitive) == 0)
    OptimizeMapNode(*doc);
  FireActionFinished();
}

// --- new map ----------------------------------------------------------------------------

bool TGClass_EGIS_MapAction_NewMap::CheckNameExisting(const QString& AName) {
  // Without a database the answer is false, the same as for a free name. NewMap does not call this
  // check, so a caller that wants unique names has to ask first.
  TGClass_Database* db = NodeDatabase();
  if (!db || !db->QXODatabase()) return false;
  const QString sql = QStringLiteral("SELECT ADC_ID FROM ") +
                      db->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("ADC_ADCDATA")) +
                      QStringLiteral(" WHERE ADC_TYPE = ? AND ADC_NAME = ?");
  return !TGClass_Database::SelectBound(*db->QXODatabase(), sql, {QStringLiteral("QGM"), AName}).Rows.isEmpty();
}

// Without a database it returns early: no finished event, and LastNewADCID keeps its former value.
void TGClass_EGIS_MapAction_NewMap::NewMap(const QString& AName, bool UseOSM, qint32 AEPSGCode) {
  TGClass_Database* db = NodeDatabase();
  if (!db) return;
  TQuarloPtr<TGClass_DocumentItem> item = TGClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(QStringLiteral("QGM"));
  item->SetADC_FILE(QString());
  item->SetADC_NAME(AName);
  item->SetADC_DATETIME(Now());
  item->SetADC_DESC(QStringLiteral("DOC_MAP"));
  item->SetADCLink_DatabaseName(db->DatabaseName());
  item->SetADCLink_PRJID(QStringLiteral("DBDEF"));
  item->SetADCLink_INVID(QStringLiteral("DATABASE"));
  {
    TQuarloPtr<TGClass_EGIS_Map> map = TGClass_EGIS_Map::CreateRoot();
    map->MapsManager_PrepareDefaultsNonVisual(UseOSM, AEPSGCode);
    auto data = std::make_unique<TQuarloStream>();
    map->SaveQuarloClassToStream(*data);
    // The size has to be taken before the move, which leaves data empty.
    item->SetADC_SIZE(qint32(data->Size()));
    item->ADC_DATA = std::move(data);
  }
  TQuarloPtr<TGClass_DocumentsOfObject> docs = TGClass_DocumentsOfObject::CreateRoot();
  docs->PRJID = QStringLiteral("DBDEF");
  docs->INVID = QStringLiteral("DATABASE");
  docs->LinkType = AdcTet_Database;
  db->DOCUMENTS_ReadDocumentsOfObject(*docs);
  db->DOCUMENTS_AddDocument(*item, true);
  // Read after the document has been added, and used below for the structure entry and the node
  // search.
  FLastNewADCID = item->ADC_ID();
  TGClass_DocumentStructure* tree = docs->GetDocumentStructure();
  TGClass_DocumentStructureNode* folder = tree->FindFolder(kMapsFolder);
  if (!folder) folder = tree->AddPath(kMapsFolder, AdcTet_Unknown, nullptr, AdcNode_User, nullptr);
  // Last resort when the folder can be neither found nor added: the map goes to the root of the
  // structure.
  if (!folder) folder = tree->GetRootNode();
  tree->AddDocument(folder, item->ADC_ID());
  db->DOCUMENTS_HandleStructure(tecmd_update, *docs);
  if (FQOMClass) {
    // The refresh comes before the search, so that the tree can hold a node for the new document.
    // If none is found the map is stored all the same, just not opened.
    FQOMClass->MapNode_RefreshDocuments();
    if (IEGISMapActionNode* node = FindMapDocumentNode(FQOMClass, item->ADC_ID())) OpenMapNode(*node);
  }
  FireActionFinished();
}

// --- cache ------------------------------------------------------------------------------

TGClass_EGIS_MapAction_HandleCache::TGClass_EGIS_MapAction_HandleCache() = default;
// Defined here because the header only forward-declares TMapCacheDatabase, and unique_ptr needs
// the complete type to delete it.
TGClass_EGIS_MapAction_HandleCache::~TGClass_EGIS_MapAction_HandleCache() = default;

QString& TGClass_EGIS_MapAction_HandleCache::CacheFolder() {
  // One value shared by all instances. SetQOMClass reads it when it builds the file name, so a
  // later change does not affect a cache database already made.
  static QString folder;
  return folder;
}

void TGClass_EGIS_MapAction_HandleCache::SetQOMClass(IEGISMapActionNode* Value) {
  // The base call comes first, since NodeDatabase reads the node it stores.
  TGClass_EGIS_MapAction::SetQOMClass(Value);
  // Dropped before the checks, so a node without a database does not keep the cache of the former
  // one. Pointers obtained from CacheDatabase earlier are invalid from here on.
  FCacheDatabase.reset();
  TGClass_Database* db = NodeDatabase();
  if (!db || !db->QXODatabase()) return;
  FCacheDatabase =
      std::make_unique<TMapCacheDatabase>(MapCacheFileName(db->QXODatabase()->DatabaseConnectionString(), CacheFolder()));
}
