#pragma once
// The bar codes of report picture cells, kept apart from the report model's headers (whose
// symbology enumeration shares its name with the bar-code painter's table entry).

#include <QString>

#include "base/Ext_math.h"
#include "platform/DeviceContext.h"

// Whether the symbology (numbered as the report's bar-code options number them) can encode
// the text.
bool ReportBarCodeEncodable(const QString& AText, quint8 ASymbology);
// Paints the code into the device rectangle; ARotation 0 none, 1 +90, 2 -90, 3 180 degrees.
void PaintReportBarCode(TDeviceContext& ADC, const TIntRect& ARect, const QString& AText, quint8 ASymbology,
                        bool AShowText, quint8 ARotation, TColorRef AColor);
