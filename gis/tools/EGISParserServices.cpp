/*
 * Backs the parser's GIS functions: converting a point, testing it against a code's area of use,
 * and reading a layer's value at a point. The work goes through a format converter, with results
 * handed back by reference and false meaning there is none. InstallGISParserServices registers
 * these entry points, so it has to run before a caller relies on the hooks.
 */
#include "gis/tools/EGISParserServices.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "gis/tools/EGISFormatConverter.h"

bool TEGISParserGIS::ParserConvertCoordinates(int ASourceEPSG, int ADestEPSG, double& AX, double& AY) {
  TEGISFormatConverter converter;
  // Work on copies, so a failed or non-finite conversion leaves the caller's point unchanged.
  double x = AX, y = AY;
  if (!converter.CoordConvert2D(ASourceEPSG, ADestEPSG, AX, AY, x, y)) return false;
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  AX = x;
  AY = y;
  return true;
}

bool TEGISParserGIS::ParserValidateEPSGPoint(int AEPSG, double AX, double AY, bool APolygon, bool& AInside) {
  if (!std::isfinite(AX) || !std::isfinite(AY)) return false;
  // The areas of use are kept per converter: one for the process, one caller at a time.
  static QMutex lock;
  static TEGISFormatConverter converter;
  const QMutexLocker guard(&lock);
  try {
    // Outside the area is still a successful test: true is returned with AInside false, as for
    // code 0.
    AInside = APolygon ? converter.EPSGBoundings_ValidatePointInPolygon(AX, AY, AEPSG)
                       : converter.EPSGBoundings_ValidatePoint(AX, AY, AEPSG);
  } catch (const EQuarloError&) {
    return false;
  }
  return true;
}

TEGISFileLayer::TEGISFileLayer(std::unique_ptr<TGISLayer> ALayer) : FLayer(std::move(ALayer)) {}
TEGISFileLayer::~TEGISFileLayer() = default;

bool TEGISFileLayer::GISPointValue(const QString& AFieldName, double AX, double AY, qint32 AEPSG, QString& AValue) {
  AValue.clear();
  if (!FLayer || !std::isfinite(AX) || !std::isfinite(AY)) return false;
  const QMutexLocker guard(&FLock);
  TEGISFormatConverter converter;
  QVariant value;
  try {
    // A pixel layer takes a 0-based band: an empty name reads band 0, "2" the third band.
    const QVariant arg = FLayer->IsVector() ? QVariant(AFieldName) : QVariant(AFieldName.isEmpty() ? 0 : AFieldName.toInt());
    if (!converter.GetFieldValueFromLayer(AX, AY, *FLayer, arg, value, AEPSG)) return false;
  } catch (const EQuarloError&) {
    return false;
  }
  if (!value.isValid() || value.isNull()) return false;
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      AValue = FloatToStrGeneralDot(value.toDouble());
      break;
    default:
      AValue = value.toString();
  }
  // An empty text counts as no value.
  return !AValue.isEmpty();
}

std::unique_ptr<IQuarloGISFileLayer> TEGISFileLayer::Open(const QString& AFileName) {
  if (AFileName.isEmpty() || !QFileInfo(AFileName).isFile()) return nullptr;
  std::unique_ptr<TGISLayer> layer = OpenGISFileLayer(AFileName, QStringLiteral("Dummy"));
  if (!layer) return nullptr;
  return std::make_unique<TEGISFileLayer>(std::move(layer));
}

void InstallGISParserServices() {
  // Static because only its address is registered, so it must outlive this call.
  static TEGISParserGIS parserGIS;
  SetDefaultParserGIS(&parserGIS);
  SetGISFileLayerOpener(&TEGISFileLayer::Open);
  SetEPSGCodeSource(&CollectEPSGCodes);
}
