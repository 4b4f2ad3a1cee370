#pragma once
// What the cross-section export reads in the program: the map's layer of section lines (a
// vector layer of the map, each shape naming its section document in the field "ADC_ID")
// and the documents of the map's database. The export makes both from its source layer
// unless other sources were set.
#include <QString>
#include <map>

#include "graphics/printing/TG_EGIS_ExportCrossSection3d.h"
#include "objectmodel/TG_OBJ.h"

class TGClass_Database;
class TGClass_DocumentItem;
class TGClass_EGIS_LayerElementar;
class TGISLayerVector;

// A vector layer of a map as the export's line layer: its shapes in layer order, their
// selection and field "ADC_ID" (0 when absent or no number), the layer's EPSG code, its file
// (caption) and display name. Without a vector behind the layer it has no shapes.
class TMapSectionLineLayer : public IQuarloSectionLineLayer {
 public:
  explicit TMapSectionLineLayer(TGClass_EGIS_LayerElementar* ALayer) : FLayer(ALayer) {}
  qint32 ShapeCount() const override;
  bool ShapeIsSelected(qint32 AIndex) const override;
  qint32 ShapeDocumentID(qint32 AIndex) const override;
  qint32 EPSG() const override;
  QString Caption() const override;
  QString DisplayName() const override;

 private:
  TGISLayerVector* Vector() const;
  TGClass_EGIS_LayerElementar* FLayer;
};

// The documents of a database by document number: the file of the document made ready, and
// the document prepared as a graphic (without its first calculation) until it is released.
// Without a database there is no document.
class TDatabaseSectionDocuments : public IQuarloSectionDocuments {
 public:
  explicit TDatabaseSectionDocuments(TGClass_Database* ADatabase) : FDatabase(ADatabase) {}
  ~TDatabaseSectionDocuments() override;
  bool PrepareSectionFile(qint32 ADocumentID, QString& AFileName) override;
  TGClass_Graphic* PrepareSectionGraphic(qint32 ADocumentID) override;
  void UnPrepareSectionGraphic(qint32 ADocumentID) override;

 private:
  TGClass_DocumentItem* Item(qint32 ADocumentID);
  TGClass_Database* FDatabase;
  std::map<qint32, TQuarloPtr<TGClass_DocumentItem>> FItems;
};
