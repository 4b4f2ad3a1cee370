#pragma once
// The shape-file export (1243): a GIS layer built from a navigation node, either the node's
// objects as points (a query layer of the node's object query) or the lines of the
// cross-section graphics of a document node, previewed in the method's own map and written
// as a shape file through the GIS format converter. The layer lives in the method's map until
// the method is freed or the layer is built again.

#include <QStringList>
#include <functional>

#include "exchange/publication/TG_PublicationMethods.h"
#include "gis/map/TG_EGIS_Map.h"

class TGClass_DocumentItem;
class TGClass_EGIS_LayerElementar;
class TGClass_EGIS_LayerQuery;
class TGISViewer;

// "The chosen folder contains no cross-section graphics."
inline constexpr quint16 QX_SHPNoCrossSections = 8559;
// "Shape file is written."
inline constexpr quint16 QX_SHPWritten = 8176;
// The converter codes of the export: the file chosen by the user, and the automation run
// with the file named "FileName" in the automation parameters.
inline constexpr qint32 SHPExportFormatCode = 1152;
inline constexpr qint32 SHPExportAutomationFormatCode = 1156;

enum TProduceMode : quint8 { prod_Undefined, prod_Points, prod_Lines };

// The query layer the map builds from the node: the node fills the layer's object query (an
// object, a database), or the layer takes a copy of the node's object query (a query node);
// the layer then runs it on the map's database. nullptr when the node gives no query; a
// layer that fails to build is removed from the map and its errors raised as EQuarloError.
TGClass_EGIS_LayerQuery* PrepareQueryLayerFromNode(TGClass_EGIS_Map& AMap, IQuarloPublicationNode& ANode);

class TGClass_PublicationMethodExportSHP : public TGClass_PublicationMethod, public IPublicationShapeMethod {
  QUARLO_CLASS(TGClass_PublicationMethodExportSHP, TGClass_PublicationMethod)
 public:
  ::TProduceMode ProduceMode = prod_Undefined;
  QStringList ADCIDs;
  TGClass_EGIS_LayerElementar* ResultLayer = nullptr;  // owned by QuarloMap
  bool ExportOK = false;
  TQuarloPtr<TGClass_EGIS_Map> QuarloMap;

  // Replaceable steps (the defaults are the program's): the points layer made from the node
  // (PrepareQueryLayerFromNode) and one document read from the node's database.
  std::function<TGClass_EGIS_LayerElementar*(TGClass_EGIS_Map& AMap, IQuarloPublicationNode& ANode)> QueryLayerBuilder;
  std::function<TQuarloPtr<TGClass_DocumentItem>(qint32 AADCID)> DocumentReader;
  // The file the last run wrote; empty when none was.
  QString WrittenFile;

  // IPublicationShapeMethod: the node kind's mode; lines take the node's documents.
  void SetProduceMode(IPublicationShapeMethod::TProduceMode AMode) override;
  void SetProduceModeValue(::TProduceMode AMode);
  // A new map bound to the viewer, and the layer of the mode in it (8559 for lines without
  // a cross-section graphic).
  void CreateLayer(TGISViewer* AGISViewer);
  void Execute() override;
  qint32 MethodVUID() override { return 64; }
  bool CloseMethodAfterExecute() override { return true; }
  QString GetUserClassName() override;
  void InitHelp() override { SetHelpClassID(7849); }
  void FreeRuntime() override;

 protected:
  TGClass_PublicationMethodExportSHP() = default;

 private:
  // The result layer's kit layer in the map's viewer (once).
  void ShowInViewer();
};
