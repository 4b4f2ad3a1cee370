/*
 * Builds the kit layer of a document layer and keeps the layer's number, coordinate code and
 * errors in step with it. A build clears the last result, fetches the document's local file where
 * the kind needs one, and hands the source to a fresh loader. The loader's result comes back
 * through LayerLoaded, the same method that ends a refused, failed or cancelled build. FLoader is
 * the shared state: it is set while a result is awaited and emptied when the result is taken or
 * dropped.
 */
#include "gis/layers/TG_EGIS_LayerADC.h"

#include "base/EXT_EXC.h"
#include "gis/layers/EGIS_LayerLoaderADC.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/EGISFormatConverter.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_DocumentStructure.h"

namespace {

QString ExceptionText(const std::exception& e) {
  if (const auto* q = dynamic_cast<const EQuarloError*>(&e)) return q->Message();
  return QString::fromLocal8Bit(e.what());
}

}  // namespace

// Surrounding blanks are ignored but the name must match whole: " tif " is taken, "TIFF" is not.
bool IsEGISMapDocumentType(const QString& AType) {
  static const QStringList types{"DXF", "SHP", "JPG", "ECW", "TIF", "GRD", "IMG",
                                 "CSV", "MIF", "KML", "PNG", "GML", "GEOJSON"};
  return types.contains(AType.trimmed(), Qt::CaseInsensitive);
}

bool IsEGISDocumentLoadType(TEGISLayerType T) {
  switch (T) {
    case lt_SHP: case lt_DXF: case lt_JPG: case lt_DNG: case lt_ECW: case lt_TIFF: case lt_GRD: case lt_IMG:
    case lt_CSV: case lt_WMS: case lt_TMS: case lt_MDB: case lt_PNG: case lt_GML: case lt_WMTS: case lt_GEOJSON:
      return true;
    default:
      return false;
  }
}

QString TGClass_EGIS_SpecialParams::Value(const QString& AName) const {
  return TEGISLoaderADC::ParamValue(ParamString(), AName);
}

void TGClass_EGIS_LayerADC::InitRuntime() {
  TGClass_EGIS_LayerElementarVector::InitRuntime();
  FFileName.clear();
  FDisplayOptions.clear();
  FLoader.reset();
}

void TGClass_EGIS_LayerADC::FreeRuntime() {
  // A worker still running keeps its loader alive; its result is dropped.
  if (FLoader) FLoader->Cancel();
  FLoader.reset();
  TGClass_EGIS_LayerElementarVector::FreeRuntime();
}

void TGClass_EGIS_LayerADC::AfterInitClass() {
  TGClass_EGIS_LayerElementarVector::AfterInitClass();
  // Maps of a format below 4 carry the number in the 16-bit OldADCID, so it is copied into ADC_ID,
  // the one the rest of the class reads.
  if (TGClass_EGIS_Map* map = EGISOwningMap(this); map && map->InternalVersion() < 4) SetADC_ID(OldADCID());
}

void TGClass_EGIS_LayerADC::ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) {
  auto* info = QuarloDynCast<TGClass_DocumentLinksChangeInfo>(ChangeInfo);
  if (!info || !info->GetADCIDMap()) return;
  const QString mapped = info->GetADCIDMap()->GetValue(QString::number(ADC_ID()));
  bool ok = false;
  const quint32 id = mapped.toUInt(&ok);
  // A number without an entry in the map, or with an entry that is no unsigned number, stays as it
  // is.
  if (!mapped.isEmpty() && ok) SetADC_ID(id);
}

void TGClass_EGIS_LayerADC::ReportWithError(const QString& AReason) {
  ErrorStack().append(MsgLoadError());
  if (!AReason.isEmpty()) ErrorStack().append(AReason);
  // Passing this instead of nullptr makes LayerLoaded skip its loader branch, so only the errors
  // put on the stack here are reported.
  LayerLoaded(this);
}

bool TGClass_EGIS_LayerADC::PrepareDocumentFile() {
  FFileName.clear();
  ErrorStack().clear();
  TGClass_EGIS_Map* map = EGISOwningMap(this);
  // Without an owning map the build goes on with an empty file name.
  if (!map) return true;
  // 65535 is the largest number the 16-bit OldADCID can hold; document 70000, for example, would
  // not fit.
  if (map->InternalVersion() < 4 && ADC_ID() > 65535)
    throw EQuarloError::CreateResFmt(QX_MapFormatTooOldForDocument, {map->InternalVersion(), 6});
  TGClass_Database* database = map->Database();
  if (!database) throw EQuarloError::CreateStr(QStringLiteral("internal Error: the map has no database"));
  TQuarloPtr<TGClass_DocumentItem> doc;
  try {
    // A read that throws is treated like a document that is not there: both end in the not-found
    // report.
    doc = database->DOCUMENTS_ReadDocumentItem(qint32(ADC_ID()));
  } catch (...) {
    doc.reset();
  }
  if (!doc) {
    ReportWithError(ResStrFmt(QX_DocumentNotFound, {qint32(ADC_ID())}));
    return false;
  }
  try {
    FFileName = database->DOCUMENTS_ADCPrepareOLE(*doc, true);
    database->DOCUMENTS_GetEGISDocInfo(*doc, FDisplayOptions);
  } catch (const std::exception& e) {
    // The file may already have been prepared when reading the display options fails; the name is
    // cleared so that no half-prepared document is kept.
    FFileName.clear();
    ReportWithError(ExceptionText(e));
    return false;
  }
  return true;
}

void TGClass_EGIS_LayerADC::DoBuildLayer(TEGIS_LoadMode ALoadMode) {
  // A load still running is superseded by this build: its result is dropped.
  if (FLoader) FLoader->Cancel();
  FLoader.reset();
  ErrorStack().clear();
  // The kit layer of the last build leaves the viewer.
  if (const std::shared_ptr<TGISLayer>& old = TatukLayer()) {
    // The comparison by pointer spares a different layer that stands in the viewer under the same
    // name.
    if (TGISViewer* viewer = GISView(); viewer && viewer->Get(old->Name) == old) viewer->Delete(old->Name);
    SetKitLayer(nullptr);
  }
  const TEGISLayerType type = LayerBasic()->GetLayerType();
  // A WMS has a document only when ADC_ID is not 0; otherwise its source parameters alone describe
  // it.
  const bool needsDocument = IsEGISFileLayerType(type) || (type == lt_WMS && ADC_ID() != 0);
  if (!IsEGISDocumentLoadType(type)) {
    // Kinds this system does not read still end their build with a report.
    ReportWithError(ResStrFmt(QX_LayerKindNotShown, {EGISLayerTypeShortText(type).isEmpty()
                                                         ? QString::number(int(type))
                                                         : EGISLayerTypeShortText(type)}));
    return;
  }
  if (needsDocument && !PrepareDocumentFile()) return;
  auto loader = std::make_shared<TEGISLoaderADC>(GISView());
  loader->FileName = FFileName;
  loader->DisplayName = DisplayName();
  loader->LayerName = GUID();
  loader->SpecialParamString = SpecialParams()->ParamString();
  loader->LayerType = type;
  loader->LoadMode = ALoadMode;
  // The callback holds a bare pointer to this layer, so every path that lets go of a running
  // loader has to cancel it first.
  loader->OnLoaded = [this](TEGISLoaderADC* ALoader) {
    (void)ALoader;
    LayerLoaded(nullptr);
  };
  // Must be set before Execute: with complete loading OnLoaded arrives inside that call, and
  // LayerLoaded takes the result from FLoader.
  FLoader = loader;
  loader->Execute();
}

void TGClass_EGIS_LayerADC::CancelLoading() {
  // Once the result has been taken FLoader is empty, so a late cancel adds no second report.
  if (!FLoader) return;
  FLoader->Cancel();
  FLoader.reset();
  ReportWithError(ResStrFmt(QX_LayerLoadCancelled, {DisplayName()}));
}

void TGClass_EGIS_LayerADC::LayerLoaded(TGClass_EGIS_LayerElementar* Sender) {
  // Sender nullptr: the report of this layer's loader.
  if (!Sender && FLoader) {
    // Moving the loader out ends IsLoading before the base class is told, and the local pointer
    // keeps the loader alive while its result is read.
    std::shared_ptr<TEGISLoaderADC> loader = std::move(FLoader);
    SetKitLayer(loader->TatukLayer());
    if (!loader->ErrorDescription().isEmpty()) {
      const QStringList lines = loader->ErrorDescription().split(u'\n');
      if (lines.value(0) != MsgLoadError()) ErrorStack().append(MsgLoadError());
      ErrorStack().append(lines);
    }
  }
  TGClass_EGIS_LayerElementarVector::LayerLoaded(this);
}

void TGClass_EGIS_LayerADC::AssignLayerParams() {
  // The document's display options are only a default: a layer read from a stream or one with a
  // stored configuration keeps its own look.
  if (!LoadedFromStream() && LayerBasic()->StoredLayerConfigString().isEmpty() && !FDisplayOptions.isEmpty())
    LayerBasic()->SetLayerConfigString(FDisplayOptions);
  TGClass_EGIS_LayerElementarVector::AssignLayerParams();
  const std::shared_ptr<TGISLayer>& kit = TatukLayer();
  const qint32 code = qint32(EPSGCode());
  // Given again (a reload of the look), the code changes nothing; a layer a viewer has brought
  // into its system goes back into the one it was read in before it takes another.
  if (kit && LayerBasic()->GetLayerType() == lt_MDB && code != 0 && kit->StoredEPSG() != code) {
    // Example: a layer read in 31467 and shown in 25832 is given 31468. Its coordinates go back to
    // 31467, are then relabelled 31468 without being recalculated, and are finally brought into
    // the viewer's system. If the way back fails, the codes stay unchanged.
    if (kit->SourceEPSG != 0 && !GISBringIntoSystem(*kit, kit->SourceEPSG)) return;
    kit->EPSG = code;
    kit->SourceEPSG = 0;
    if (TGISViewer* viewer = GISView(); viewer && viewer->Items().contains(kit)) GISBringIntoSystem(*kit, viewer->EPSG());
  }
}

void TGClass_EGIS_LayerADC::GetLayerParamsFromGIS() {
  TGClass_EGIS_LayerElementarVector::GetLayerParamsFromGIS();
  // The property is unsigned, so a negative code is stored as 0; -1 would otherwise become
  // 4294967295.
  if (TatukLayer()) SetEPSGCode(quint32(std::max(0, TatukLayer()->StoredEPSG())));
}

void TGClass_EGIS_LayerADC::ShapeSelectionChanged(TGISShape& AShape) {
  const TGISLayerVector* kit = AsVectorLayer();
  const qint32 field = kit ? kit->FieldIndex(GetObjIDFieldname()) : -1;
  // Without the identifier column, as when the name falls back to GIS_UID and the layer has no
  // such field, the shape's own Uid serves as the identifier.
  const QString id = field >= 0 ? AShape.Values.value(field).toString() : QString::number(AShape.Uid);
  // A selected shape with an empty identifier is not recorded, while a deselection is still passed
  // on.
  if (AShape.IsSelected && id.isEmpty()) return;
  SetObjectIDSelected(id, AShape.IsSelected);
}

QString TGClass_EGIS_LayerADC::GetObjIDFieldname() const {
  // INVID wins over ADC_ID when the kit layer has both fields.
  if (const TGISLayerVector* kit = AsVectorLayer()) {
    if (kit->FieldIndex(QStringLiteral("INVID")) >= 0) return QStringLiteral("INVID");
    if (kit->FieldIndex(QStringLiteral("ADC_ID")) >= 0) return QStringLiteral("ADC_ID");
  }
  return QStringLiteral("GIS_UID");
}

void TGClass_EGIS_LayerADC::WEBMAP_LayerToJSON(const QString& ATempFileName) {
  TGClass_EGIS_Map* map = EGISOwningMap(this);
  const TGISLayerVector* kit = AsVectorLayer();
  // Without a map or a vector kit layer no file is written.
  if (!map || !kit) return;
  QString path = ATempFileName;
  ExportLayerToFile(TGISLayerVector(*kit), GISExportJSON, path,
                    map->MapSettings() ? qint32(map->MapSettings()->EPSGCode()) : 0);
}
