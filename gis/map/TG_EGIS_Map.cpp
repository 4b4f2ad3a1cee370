/*
 * Binds a map's layers and settings to the document they are stored in, and reads and writes them
 * as a versioned stream. LoadFromMapDocument rewinds the document's data, has
 * LoadQuarloClassFromStream check the header and read the tree, and attaches the document last.
 * That attached document then decides the caption, database, project and read-only state. The
 * pointers to document, databases, nodes and viewer are borrowed, so their owners must keep them
 * alive while they are set.
 */
#include "gis/map/TG_EGIS_Map.h"

#include "base/EXT_EXC.h"
#include "gis/tools/TG_EGIS_MapSearchQuery.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "project/TG_DocumentItem.h"

namespace {
const QString kMapStreamID = QStringLiteral("Quarlo20-QuarloEmbeddedGISMap");
}

void TGClass_EGIS_Map::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FInternalVersion = -1;
  FMapMode = emm_Interactive;
  FGISView = nullptr;
  FUserSettings = nullptr;
  FCurrentMapADC = nullptr;
  FCurrentDB = nullptr;
  FCurrentQOMDB = nullptr;
  FCurrentQOMNode = nullptr;
  // Made only once: a repeated InitRuntime resets the pointers above but keeps the search object
  // and its link to this map.
  if (!FMapSearchQuery) {
    FMapSearchQuery = TGClass_EGIS_MapSearchQuery::CreateRoot();
    FMapSearchQuery->ParentMap = this;
  }
}

// Only the database node and the mode are taken over here. The attached document is not, and
// IsReadOnly is true for a map without one.
void TGClass_EGIS_Map::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (const auto* source = QuarloDynCast<TGClass_EGIS_Map>(Source)) {
    FCurrentQOMDB = source->FCurrentQOMDB;
    FMapMode = source->FMapMode;
  }
}

IEGISMapActionNode* TGClass_EGIS_Map::MapDocEntry() const {
  return FCurrentMapADC && FCurrentQOMDB ? FindMapDocumentNode(FCurrentQOMDB, FCurrentMapADC->ADC_ID()) : nullptr;
}

IEGISMapActionNode* TGClass_EGIS_Map::MapDocFolder() const {
  IEGISMapActionNode* entry = MapDocEntry();
  return entry ? entry->MapNode_DocumentFolder() : nullptr;
}

TGClass_DocumentsOfObject* TGClass_EGIS_Map::MapRootFolder() const {
  IEGISMapActionNode* entry = MapDocEntry();
  return entry ? entry->MapNode_DocumentsOfObject() : nullptr;
}

QString TGClass_EGIS_Map::GetUserClassName() {
  return FCurrentMapADC ? FCurrentMapADC->ADC_NAME() : ResStr(4869);
}

void TGClass_EGIS_Map::ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) {
  if (TGClass_EGIS_Layers* layers = EGIS_Layers())
    for (qint32 i = 0; i < layers->ItemCount(); ++i)
      if (auto* layer = QuarloDynCast<TG_Quarlo>(layers->Items()[i])) layer->ChangeInternalDocumentLinks(ChangeInfo);
}

TGClass_Database* TGClass_EGIS_Map::Database() const {
  // CurrentDB counts only without a document. Once one is attached, a failed lookup gives nullptr
  // and does not fall back to it.
  if (!FCurrentMapADC) return FCurrentDB;
  TGClass_QuarloApplication* app = QuarloApplicationInstance();
  if (!app || !app->GetDatabases()) return nullptr;
  return app->GetDatabases()->FindDataBase(FCurrentMapADC->ADCLink_DatabaseName());
}

bool TGClass_EGIS_Map::IsReadOnly() const { return !FCurrentMapADC || FCurrentMapADC->IsReadOnly(); }

QString TGClass_EGIS_Map::GetParentProjectID() const {
  return FCurrentMapADC ? FCurrentMapADC->GetQuarloProjectID() : QString();
}

void TGClass_EGIS_Map::LoadFromMapDocument(TGClass_DocumentItem& ADocument) {
  if (!ADocument.ADC_DATA)
    throw EQuarloError::CreateResFmt(31082, {ADocument.ADC_NAME()});  // "The map document %s has no data."
  // Detached before reading, so a load that raises cannot leave the former document bound to
  // partly replaced content. The check for missing data comes earlier, so that failure keeps the
  // former document attached.
  FCurrentMapADC = nullptr;
  ADocument.ADC_DATA->SetPosition(0);
  LoadQuarloClassFromStream(*ADocument.ADC_DATA);
  FCurrentMapADC = &ADocument;
}

void TGClass_EGIS_Map::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("EGIS_Layers") << QStringLiteral("MapSettings");
}

TSTMIdf TGClass_EGIS_Map::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  TSTMIdf idf = SharedStmIdf(kMapStreamID);
  // Used when no shared entry exists for the identifier; InternalVersion then reports 6 for a map
  // that has not been read.
  if (idf.STM_ID.isEmpty()) idf = {kMapStreamID, 6, 0, 6, 0};
  return idf;
}

void TGClass_EGIS_Map::SaveQuarloClassToStream(TQuarloStream& S) {
  // NeedSave returns true while this flag is set, whatever the comparison says, so saving has to
  // clear it.
  if (TGClass_EGIS_MapSettings* settings = MapSettings())
    if (TGClass_EGIS_MapThumb* thumb = settings->GetMapThumb()) thumb->ResetModified();
  TG_Quarlo::SaveQuarloClassToStream(S);
}

void TGClass_EGIS_Map::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));  // raises before anything changes
  // The base class reads from the start again, not from where the header check stopped. The map
  // must therefore begin at position 0 of the stream.
  S.SetPosition(0);
  // Set before the tree is read, so it keeps the stream's major version even when the load below
  // raises.
  FInternalVersion = version.VHi;
  if (version.VHi >= 3) {
    TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  // Must stay in scope until the base load returns. A 2.x stream gets here, while 3.0 has already
  // returned above.
  TStreamStringModeScope ansiTexts(0);  // 3 again when the load ends, also when it raises
  TG_Quarlo::LoadQuarloClassFromStream(S);
}

qint32 TGClass_EGIS_Map::InternalVersion() {
  if (FInternalVersion != -1) return FInternalVersion;
  qint16 oldID = 0;
  return GetStmIdf(oldID).STM_SVHi;
}

TGClass_EGIS_LayerElementar* TGClass_EGIS_Map::GetLayer(qint32 AIndex) const {
  TGClass_EGIS_Layers* layers = EGIS_Layers();
  // A bad index raises here, unlike in LayerAt; a valid index whose item is not a layer still
  // returns nullptr.
  if (!layers || AIndex < 0 || AIndex >= layers->LayerCount())
    throw EQuarloError::CreateStr(QStringLiteral("List index out of bounds (%1)").arg(AIndex));
  return layers->LayerAt(AIndex);
}

bool TGClass_EGIS_Map::NeedSave(TGClass_EGIS_Map* ACompareMap) {
  if (TGClass_EGIS_MapSettings* settings = MapSettings())
    if (TGClass_EGIS_MapThumb* thumb = settings->GetMapThumb(); thumb && thumb->Modified()) return true;
  if (!ACompareMap) return true;
  // Both directions have to match, so a difference that only one side notices still counts as a
  // change.
  return !(Compare_ClassIdenticalWith(ACompareMap) && ACompareMap->Compare_ClassIdenticalWith(this));
}

void TGClass_EGIS_Map::LayerHostUniqueNames() {
  if (TGClass_EGIS_Layers* layers = EGIS_Layers()) layers->NeedUniqueCollectionItemNames();
}

TGClass_EGIS_Map* EGISOwningMap(const TG_Quarlo* AObject) {
  // Starts at the parent, so a map passed in is never its own result; the nearest map up the chain
  // wins.
  for (TG_Quarlo* p = AObject ? AObject->ParentQuarlo : nullptr; p; p = p->ParentQuarlo)
    if (auto* map = QuarloDynCast<TGClass_EGIS_Map>(p)) return map;
  return nullptr;
}
