/*
 * Builds a GIS layer from a navigation node and writes it as a shape file. A caller sets the mode
 * first, then calls CreateLayer, which makes a new map, puts the layer in it and shows it in the
 * viewer, and last Execute, which exports ResultLayer. ResultLayer is a bare pointer into
 * QuarloMap, so it is cleared before the map is released. Execute without a layer only resets its
 * results.
 */
#include "exchange/publication/TG_SHPExport.h"

#include <vector>

#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "gis/layers/TG_EGIS_LayerCrossSection.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/tools/EGISFormatConverter.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"
#include "queries/TG_GQQuery.h"

namespace {
constexpr quint16 QSM_ExportShapeFiles = 5754;

// Takes the layer out of its map (and the viewer) again.
void RemoveFromMap(TGClass_EGIS_Map& AMap, TGClass_EGIS_LayerElementar* ALayer) {
  // The viewer comes first, while the layer's name can still be read. The pointer comparison
  // spares a different layer that happens to have the same name in the viewer.
  if (TGISViewer* viewer = AMap.GISView(); viewer && ALayer->TatukLayer() &&
                                           viewer->Get(ALayer->TatukLayer()->Name) == ALayer->TatukLayer())
    viewer->Delete(ALayer->TatukLayer()->Name);
  const qsizetype index = AMap.EGIS_Layers()->Items().indexOf(ALayer);
  if (index >= 0) AMap.EGIS_Layers()->AtFree(index);
}
}  // namespace

// The layer joins the map before it has a query, and is taken out again on the two failures
// handled here: no query from the node, and load errors.
TGClass_EGIS_LayerQuery* PrepareQueryLayerFromNode(TGClass_EGIS_Map& AMap, IQuarloPublicationNode& ANode) {
  auto* layer = static_cast<TGClass_EGIS_LayerQuery*>(
      AMap.EGIS_Layers()->AddClassToCollection(TGClass_EGIS_LayerQuery::StaticClass()));
  const QString name = ANode.UserClassName();
  layer->LayerBasic()->SetDisplayName(name.isEmpty() ? ResStr(QSM_ExportShapeFiles) : name);
  layer->LayerBasic()->SetLayerType(lt_QuarloQuery);
  // A node that fills a query of its own objects (an object, a database) gives that; a query
  // node gives a copy of its object query, as the map takes it from a dropped node.
  if (!ANode.PrepareObjectQuery(*layer->GQQuery())) {
    TGClass_GQQuery* query = ANode.ExecutedObjectQuery();
    if (!query) {
      RemoveFromMap(AMap, layer);
      return nullptr;
    }
    layer->GQQuery()->AssignClass(query);
    layer->SetTemplateObjID(query->TemplateObjID);
  }
  layer->BuildLayer(UseCompleteLoading);
  if (layer->HasLoadErrors()) {
    // The messages are copied before the layer is removed, since it must not be used afterwards.
    // An empty stack falls back to the single load message.
    QStringList lines = layer->ErrorStack();
    if (lines.isEmpty()) lines << layer->MsgLoadError();
    RemoveFromMap(AMap, layer);
    throw EQuarloError::CreateList(lines);
  }
  if (TGISViewer* viewer = AMap.GISView(); viewer && layer->TatukLayer() && !viewer->Get(layer->TatukLayer()->Name))
    viewer->Add(layer->TatukLayer());
  return layer;
}

QString TGClass_PublicationMethodExportSHP::GetUserClassName() { return ResStr(QSM_ExportShapeFiles); }

void TGClass_PublicationMethodExportSHP::FreeRuntime() {
  ResultLayer = nullptr;
  QuarloMap.reset();
  TGClass_PublicationMethod::FreeRuntime();
}

// An interface mode other than pm_Lines becomes prod_Points, so prod_Undefined cannot be set from
// here.
void TGClass_PublicationMethodExportSHP::SetProduceMode(IPublicationShapeMethod::TProduceMode AMode) {
  SetProduceModeValue(AMode == IPublicationShapeMethod::pm_Lines ? prod_Lines : prod_Points);
}

// Only a document node in lines mode replaces ADCIDs; otherwise the list stays as it was. QOMClass
// has to be set before the call for the documents to be taken.
void TGClass_PublicationMethodExportSHP::SetProduceModeValue(::TProduceMode AMode) {
  ProduceMode = AMode;
  if (AMode != prod_Lines || !QOMClass) return;
  const TPublicationNodeKind kind = QOMClass->NodeKind();
  if (kind == pnk_DocumentElement || kind == pnk_Documents) ADCIDs = QOMClass->DocumentIDs();
}

void TGClass_PublicationMethodExportSHP::CreateLayer(TGISViewer* AGISViewer) {
  ResultLayer = nullptr;
  QuarloMap.reset();
  QuarloMap = TGClass_EGIS_Map::CreateRoot();
  QuarloMap->SetGISView(AGISViewer);
  // Without a mode or a node the new map stays empty and ResultLayer null, so Execute writes
  // nothing.
  if (ProduceMode == prod_Undefined || !QOMClass) return;
  QuarloMap->SetCurrentDB(QOMClass->Database());
  if (ProduceMode == prod_Points) {
    ResultLayer = QueryLayerBuilder ? QueryLayerBuilder(*QuarloMap, *QOMClass)
                                    : PrepareQueryLayerFromNode(*QuarloMap, *QOMClass);
    ShowInViewer();
    return;
  }
  // Lines: the cross-section graphics among the documents.
  std::vector<TQuarloPtr<TGClass_DocumentItem>> kept;
  // Ids are text: " 12 " reads as 12, while one that is no number is passed over without an error.
  // Documents that cannot be read, or whose type is not QGF, drop out too.
  for (const QString& id : std::as_const(ADCIDs)) {
    bool ok = false;
    const qint32 number = id.trimmed().toInt(&ok);
    if (!ok) continue;
    TQuarloPtr<TGClass_DocumentItem> doc;
    if (DocumentReader) doc = DocumentReader(number);
    else if (TGClass_Database* db = QOMClass->Database()) doc = db->DOCUMENTS_ReadDocumentItem(number);
    if (doc && doc->ADC_TYPE().compare(QLatin1String("QGF"), Qt::CaseInsensitive) == 0) kept.push_back(std::move(doc));
  }
  if (kept.empty()) throw EQuarloError::CreateRes(QX_SHPNoCrossSections);
  QList<const TGClass_DocumentItem*> docs;
  // docs holds bare pointers into kept, which therefore has to live until the layer is prepared.
  for (const auto& d : kept) docs << d.get();
  ResultLayer = QuarloMap->PrepareCrossSectionFromMultiDoc(docs);
  ShowInViewer();
}

// PrepareQueryLayerFromNode may already have added a points layer; the lookup by name prevents a
// second Add.
void TGClass_PublicationMethodExportSHP::ShowInViewer() {
  TGISViewer* viewer = QuarloMap ? QuarloMap->GISView() : nullptr;
  if (viewer && ResultLayer && ResultLayer->TatukLayer() && !viewer->Get(ResultLayer->TatukLayer()->Name))
    viewer->Add(ResultLayer->TatukLayer());
}

void TGClass_PublicationMethodExportSHP::Execute() {
  // Both results are reset before the first return, so a run that exports nothing does not show
  // the outcome of an earlier one.
  ExportOK = false;
  WrittenFile.clear();
  if (!ResultLayer) return;
  TGISLayerVector* layer = ResultLayer->AsVectorLayer();
  if (!layer) return;
  // Plain column names: "LOC.NAME" becomes "NAME", width and decimals kept.
  StripFieldNamePrefixes(*layer);
  qint32 code = SHPExportFormatCode;
  QString path;
  if (InAutomationMode()) {
    TStringList params;
    params.SetText(GetAutomationParams());
    path = params.Values(QStringLiteral("FileName"));
    code = SHPExportAutomationFormatCode;
    // An automation run never asks: without a file name nothing is written.
    if (path.isEmpty()) return;
  }
  ExportOK = ExportLayerToFile(*layer, code, path, 0);
  if (ExportOK) WrittenFile = path;
}
