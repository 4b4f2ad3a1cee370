// The bar-code drawing of the picture elements, apart from the report model's symbology enum.
#include "graphics/primitives/Quarlo.BarCode.h"

#include "base/Ext_math.h"
#include "platform/DeviceContext.h"

void DrawPictureBarCode(TDeviceContext& DC, const TIntRect& Rect, const QString& Text, quint8 Symbology,
                        bool ShowText, qint32 RotationAngle, TColorRef Color) {
  PaintThroughBitmap(DC, Rect, Text, Symbology, ShowText, RotationAngle, Color);
}
