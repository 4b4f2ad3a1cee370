/*
 * Tests whether a text can be encoded by generating its module rows, and paints codes by passing
 * on a rotation angle looked up from the report's rotation code.
 */
#include "graphics/reports/TG_ReportBarCode.h"

#include "graphics/primitives/Quarlo.BarCode.h"

bool ReportBarCodeEncodable(const QString& AText, quint8 ASymbology) {
  quint16 message = 0;
  const QStringList rows = BarCodeModuleRows(AText, ASymbology, &message);
  return message == 0 && !rows.isEmpty();
}

void PaintReportBarCode(TDeviceContext& ADC, const TIntRect& ARect, const QString& AText, quint8 ASymbology,
                        bool AShowText, quint8 ARotation, TColorRef AColor) {
  static constexpr qint32 kDegrees[] = {0, 90, -90, 180};
  // A rotation code above 3 would index past the table, so it is painted unrotated.
  PaintThroughBitmap(ADC, ARect, AText, ASymbology, AShowText, ARotation < 4 ? kDegrees[ARotation] : 0, AColor);
}
