#pragma once
// Bar codes of picture and report elements: 14 symbologies, encoded by libzint and painted
// into a bitmap, rotated by 0, 90, -90 or 180 degrees. The code is painted with a whole
// number of pixels per module, the largest with which it fits with its quiet zones, centred
// (a linear code keeps its proportions where the height allows, a matrix code square
// modules); when not even one pixel per module fits, the "too narrow" message is painted.
// A text that cannot be encoded paints an explanation instead of the code.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

#include "base/Ext_math.h"
#include "platform/DeviceContext.h"

inline constexpr quint16 QX_BarCodeInvalidChars = 30142;  // "Invalid characters in the text"
inline constexpr quint16 QX_BarCodeInvalidFormat = 30143; // "Invalid text format"
inline constexpr quint16 QX_BarCodeTooNarrow = 30144;     // "The control is too narrow ..."

struct TBarCodeSymbology {
  const char* ClassNamePart;  // "CodeEAN13"
  const char* DisplayName;    // "EAN-13"
};
inline constexpr int BarCodeSymbologyCount = 14;
extern const std::array<TBarCodeSymbology, BarCodeSymbologyCount> BarCodeSymbologies;

// "TdxBar" + class name part + "Symbology"; EAN-13's for an index out of range.
QString BarCodeSymbologyClassName(int Symbology);
// The text with every character below 32 removed.
QString BarCodeText(const QString& Text);

// The settings of one bar code, as a bar-code control holds them.
struct TBarCodeControl {
  QString Text;              // control characters already removed
  quint8 Symbology = 0;      // index into BarCodeSymbologies (out of range: EAN-13)
  bool ShowText = true;
  qint32 RotationAngle = 0;  // 0, 90, -90 or 180; any other draws unrotated
  TColorRef ModuleColor = 0;
  qint32 Width = 0;
  qint32 Height = 0;
  QString FontName = QStringLiteral("Tahoma");
  qint32 FontPoints = 8;
};

// The control of RenderBarCode: the settings with the text's control characters removed.
TBarCodeControl MakeBarCodeControl(const QString& Text, quint8 Symbology, bool ShowText,
                                   qint32 RotationAngle, TColorRef ModuleColor, qint32 Width,
                                   qint32 Height);
// Paints the control into Bitmap (made Width x Height, white). The number of the message
// painted instead of the code, 0 when the code was painted (or the text is empty).
quint16 PaintBarCodeToBitmap(const TBarCodeControl& Control, QImage& Bitmap);
quint16 RenderBarCode(const QString& Text, quint8 Symbology, bool ShowText, qint32 RotationAngle,
                      TColorRef ModuleColor, QImage& Bitmap, qint32 Width, qint32 Height);
// Renders into a bitmap of Rect's size and copies it to Rect.
quint16 PaintThroughBitmap(TDeviceContext& DC, const TIntRect& Rect, const QString& Text,
                           quint8 Symbology, bool ShowText, qint32 RotationAngle,
                           TColorRef ModuleColor);

// The modules of the encoded text, one line per row, each as hexadecimal bytes of eight
// modules (first module in the high bit, the last byte filled with 0) separated by blanks;
// empty when the text cannot be encoded (then ErrorMessage holds the message number).
QStringList BarCodeModuleRows(const QString& Text, quint8 Symbology, quint16* ErrorMessage = nullptr);
