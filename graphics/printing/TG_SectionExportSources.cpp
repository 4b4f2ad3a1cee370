/*
 * Answers the cross-section export's questions about section lines from the vector layer afresh on
 * each call, and reads section documents from the database on demand. Document numbers key a map
 * of items, so a document once read is not read again while the source object lives. Preparing a
 * graphic fills its item with data; releasing it clears that data but keeps the item, which can
 * then be prepared again.
 */
#include "graphics/printing/TG_SectionExportSources.h"

#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "graphics/documents/TG_Graphic.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"

TGISLayerVector* TMapSectionLineLayer::Vector() const { return FLayer ? FLayer->AsVectorLayer() : nullptr; }

qint32 TMapSectionLineLayer::ShapeCount() const {
  const TGISLayerVector* v = Vector();
  return v ? qint32(v->Shapes.size()) : 0;
}

bool TMapSectionLineLayer::ShapeIsSelected(qint32 AIndex) const {
  const TGISLayerVector* v = Vector();
  return v && AIndex >= 0 && AIndex < v->Shapes.size() && v->Shapes[AIndex].IsSelected;
}

qint32 TMapSectionLineLayer::ShapeDocumentID(qint32 AIndex) const {
  const TGISLayerVector* v = Vector();
  if (!v || AIndex < 0 || AIndex >= v->Shapes.size()) return 0;
  const qint32 field = v->FieldIndex(QStringLiteral("ADC_ID"));
  const QVector<QVariant>& values = v->Shapes[AIndex].Values;
  // A shape may carry fewer values than the layer has fields, so the index is checked against this
  // shape's own list.
  if (field < 0 || field >= values.size()) return 0;
  bool ok = false;
  const double number = values[field].toDouble(&ok);
  // The range is tested before the cast, because converting a double outside qint32 is undefined;
  // NaN fails the test too. 12.7 gives 12, while -1 and 3e9 give 0, which Item refuses as a
  // document number.
  return ok && number >= 0 && number <= 2147483647.0 ? qint32(number) : 0;
}

qint32 TMapSectionLineLayer::EPSG() const {
  const TGISLayerVector* v = Vector();
  return v ? v->EPSG : 0;
}

QString TMapSectionLineLayer::Caption() const {
  const TGISLayerVector* v = Vector();
  return v ? (v->Path.isEmpty() ? v->Caption : v->Path) : QString();
}

QString TMapSectionLineLayer::DisplayName() const { return FLayer ? FLayer->DisplayName() : QString(); }

TDatabaseSectionDocuments::~TDatabaseSectionDocuments() {
  for (auto& [id, item] : FItems) item->ClearData();
}

TGClass_DocumentItem* TDatabaseSectionDocuments::Item(qint32 ADocumentID) {
  if (auto known = FItems.find(ADocumentID); known != FItems.end()) return known->second.get();
  if (!FDatabase || ADocumentID <= 0) return nullptr;
  TQuarloPtr<TGClass_DocumentItem> item = FDatabase->DOCUMENTS_ReadDocumentItem(ADocumentID);
  // A failed read is not remembered, so the next call for this number asks the database again.
  if (!item) return nullptr;
  return FItems.emplace(ADocumentID, std::move(item)).first->second.get();
}

bool TDatabaseSectionDocuments::PrepareSectionFile(qint32 ADocumentID, QString& AFileName) {
  TGClass_DocumentItem* item = Item(ADocumentID);
  if (!item) return false;
  // FDatabase needs no test here: items enter the map only through a database, so a found item
  // implies one.
  AFileName = FDatabase->DOCUMENTS_ADCPrepareOLE(*item, true);
  return true;
}

TGClass_Graphic* TDatabaseSectionDocuments::PrepareSectionGraphic(qint32 ADocumentID) {
  TGClass_DocumentItem* item = Item(ADocumentID);
  if (!item) return nullptr;
  FDatabase->DOCUMENTS_ADCPrepare(*item, AdcPo_RaiseException | AdcPo_WithOutGraphicFirstCalc);
  return QuarloDynCast<TGClass_Graphic>(item->PreparedDrawObject());
}

void TDatabaseSectionDocuments::UnPrepareSectionGraphic(qint32 ADocumentID) {
  // Looks only in the map, so releasing a document that was never read does nothing.
  if (auto known = FItems.find(ADocumentID); known != FItems.end()) known->second->ClearData();
}
