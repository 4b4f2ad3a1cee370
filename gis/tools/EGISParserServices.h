#pragma once
// What the macro parser and the object-type definitions ask of the map model: points
// converted between EPSG codes and checked against a code's area of use ("TransformCoord",
// "ValidateEPSGBounding", "ValidateEPSGPolygon"), and GIS files opened as layers that answer
// the value of a field at a point ("GetPointValue"). RegisterGISClasses installs them.
#include <QMutex>
#include <memory>

#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_Interfaces.h"

class TGISLayer;

class TEGISParserGIS : public IQuarloParserGIS {
 public:
  bool ParserConvertCoordinates(int ASourceEPSG, int ADestEPSG, double& AX, double& AY) override;
  bool ParserValidateEPSGPoint(int AEPSG, double AX, double AY, bool APolygon, bool& AInside) override;
};

// A GIS file read whole as a vector layer (else a pixel layer: the field then names the
// 0-based band).
class TEGISFileLayer : public IQuarloGISFileLayer {
 public:
  explicit TEGISFileLayer(std::unique_ptr<TGISLayer> ALayer);
  ~TEGISFileLayer() override;
  bool GISPointValue(const QString& AFieldName, double AX, double AY, qint32 AEPSG, QString& AValue) override;
  // The file as a layer named "Dummy"; nullptr when it is missing or no GIS file.
  static std::unique_ptr<IQuarloGISFileLayer> Open(const QString& AFileName);

 private:
  std::unique_ptr<TGISLayer> FLayer;
  QMutex FLock;  // parsers of several threads may share the definitions' layer
};

// The parser's GIS services, the file-layer opener and the EPSG code source of the
// object-type definitions, set process-wide.
void InstallGISParserServices();
