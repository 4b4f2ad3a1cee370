#include "graphics/primitives/Quarlo.BarCode.h"

#include <zint.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <cmath>
#include <memory>

#include "objectmodel/TG_StringResources.h"

const std::array<TBarCodeSymbology, BarCodeSymbologyCount> BarCodeSymbologies = {{
    {"CodeEAN13", "EAN-13"},
    {"CodeEAN8", "EAN-8"},
    {"CodeUPCA", "UPC-A"},
    {"CodeUPCE", "UPC-E"},
    {"Code128", "Code 128"},
    {"CodeITFType", "ITF-Code"},
    {"CodeInterleaved2Of5", "Interleaved 2 of 5"},
    {"Code39", "Code 39"},
    {"Code39Extended", "Code 39 Extended"},
    {"Code93", "Code 93"},
    {"Code93Extended", "Code 93 Extended"},
    {"CodeMSI", "MSI"},
    {"Code11", "Code 11"},
    {"CodeQRCode", "QR-Code"},
}};

namespace {

// The encoder's symbology of each entry of BarCodeSymbologies.
constexpr std::array<int, BarCodeSymbologyCount> kZintSymbology = {
    BARCODE_EANX,     BARCODE_EANX,     BARCODE_UPCA,        BARCODE_UPCE,   BARCODE_CODE128,
    BARCODE_ITF14,    BARCODE_C25INTER, BARCODE_CODE39,      BARCODE_EXCODE39, BARCODE_CODE93,
    BARCODE_CODE93,   BARCODE_MSI_PLESSEY, BARCODE_CODE11,   BARCODE_QRCODE};

int ValidSymbology(int s) { return s >= 0 && s < BarCodeSymbologyCount ? s : 0; }

struct TZintDeleter {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using TZintSymbol = std::unique_ptr<zint_symbol, TZintDeleter>;

// A symbol set up for the text; ErrorMessage gets the message of a refused text (0 when
// encoded). With Vector the vector picture is made too.
TZintSymbol Encode(const QString& text, int symbology, bool showText, TColorRef color,
                   bool vector, quint16& ErrorMessage) {
  ErrorMessage = 0;
  TZintSymbol symbol(ZBarcode_Create());
  if (!symbol) {
    ErrorMessage = QX_BarCodeInvalidFormat;
    return symbol;
  }
  const int index = ValidSymbology(symbology);
  symbol->symbology = kZintSymbology[size_t(index)];
  symbol->input_mode = UNICODE_MODE;
  symbol->show_hrt = showText ? 1 : 0;
  // The quiet zones each symbology asks for belong to the picture (a scanner needs them).
  symbol->output_options |= BARCODE_QUIET_ZONES;
  qsnprintf(symbol->fgcolour, sizeof symbol->fgcolour, "%02X%02X%02X", GetRValue(color),
            GetGValue(color), GetBValue(color));
  const QByteArray utf8 = text.toUtf8();
  // EAN-8 takes at most 8 digits; the shared EAN encoder would make an EAN-13 of more.
  if (index == 1 && utf8.size() > 8) {
    ErrorMessage = QX_BarCodeInvalidFormat;
    return symbol;
  }
  const auto* data = reinterpret_cast<const unsigned char*>(utf8.constData());
  const int rc = vector ? ZBarcode_Encode_and_Buffer_Vector(symbol.get(), data, int(utf8.size()), 0)
                        : ZBarcode_Encode(symbol.get(), data, int(utf8.size()));
  if (rc >= ZINT_ERROR)
    ErrorMessage = rc == ZINT_ERROR_INVALID_DATA ? QX_BarCodeInvalidChars : QX_BarCodeInvalidFormat;
  return symbol;
}

bool ModuleSet(const zint_symbol& s, int row, int column) {
  return (s.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

void DrawMessage(QPainter& p, const QRect& r, const TBarCodeControl& control, quint16 message) {
  QFont font(control.FontName);
  font.setPixelSize(std::max(1, control.FontPoints * 96 / 72));
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, ResStr(message));
}

// One module is this many units of the encoder's vector picture (at its scale 1).
constexpr double kUnitsPerModule = 2.0;

// Whole pixels per module that fit the vector picture with its quiet zones into r: the
// largest number for which the width fits (and, for a matrix code, the height); 0 when not
// even one pixel per module fits.
int PixelsPerModule(const QRect& r, const zint_symbol& s) {
  const zint_vector& v = *s.vector;
  const double modulesWide = std::ceil(v.width / kUnitsPerModule - 1e-6);
  if (modulesWide <= 0) return 0;
  int k = int(std::floor(r.width() / modulesWide));
  if (s.rows > 1) {  // a matrix code: square modules, the height must fit as well
    const double modulesHigh = std::ceil(v.height / kUnitsPerModule - 1e-6);
    if (modulesHigh > 0) k = std::min(k, int(std::floor(r.height() / modulesHigh)));
  }
  return std::max(k, 0);
}

// The vector picture in r with K whole pixels per module across, centred on whole pixels,
// so that every module of one width is equally wide. A linear code keeps the picture's
// proportions unless r is too low, then its bars get shorter; a matrix code keeps square
// modules.
void DrawVector(QPainter& p, const QRect& r, const zint_symbol& s, int K, TColorRef color) {
  const zint_vector& v = *s.vector;
  const double sx = K / kUnitsPerModule;
  const double sy = s.rows > 1 ? sx : std::min(sx, r.height() / double(v.height));
  const int ox = r.left() + (r.width() - int(std::lround(v.width * sx))) / 2;
  const double oy = s.rows > 1 ? r.top() + (r.height() - int(std::lround(v.height * sy))) / 2
                               : r.top() + (r.height() - v.height * sy) / 2;
  const QColor ink = ColorRefToQColor(color);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const zint_vector_rect* rect = v.rectangles; rect; rect = rect->next) {
    // Left and right edges on whole pixels (module edges are whole units of the picture).
    const int left = ox + int(std::lround(rect->x * sx));
    const int right = ox + int(std::lround((rect->x + rect->width) * sx));
    const int top = int(std::lround(oy + rect->y * sy));
    const int bottom = int(std::lround(oy + (rect->y + rect->height) * sy));
    if (right <= left || bottom <= top) continue;
    p.fillRect(QRect(left, top, right - left, bottom - top),
               rect->colour == 7 || rect->colour == -1 ? ink : QColor(Qt::white));
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  for (const zint_vector_circle* c = v.circles; c; c = c->next) {
    p.setBrush(c->colour ? QColor(Qt::white) : ink);
    const double d = c->diameter * sx;
    p.drawEllipse(QPointF(ox + c->x * sx, oy + c->y * sy), d / 2, d / 2);
  }
  p.setPen(ink);
  for (const zint_vector_string* str = v.strings; str; str = str->next) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(std::max(1, int(str->fsize * sy)));
    p.setFont(font);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(str->text), str->length);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    double x = ox + str->x * sx;
    if (str->halign == 0) x -= width / 2;
    else if (str->halign == 2) x -= width;
    p.drawText(QPointF(x, oy + str->y * sy), text);
  }
  p.restore();
}

}  // namespace

QString BarCodeSymbologyClassName(int Symbology) {
  return QStringLiteral("TdxBar") +
         QString::fromLatin1(BarCodeSymbologies[size_t(ValidSymbology(Symbology))].ClassNamePart) +
         QStringLiteral("Symbology");
}

QString BarCodeText(const QString& Text) {
  QString result;
  result.reserve(Text.size());
  for (QChar c : Text)
    if (c.unicode() >= 32) result.append(c);
  return result;
}

TBarCodeControl MakeBarCodeControl(const QString& Text, quint8 Symbology, bool ShowText,
                                   qint32 RotationAngle, TColorRef ModuleColor, qint32 Width,
                                   qint32 Height) {
  TBarCodeControl control;
  control.Text = BarCodeText(Text);
  control.Symbology = quint8(ValidSymbology(Symbology));
  control.ShowText = ShowText;
  control.RotationAngle = RotationAngle;
  control.ModuleColor = ModuleColor;
  control.Width = std::max(Width, 0);
  control.Height = std::max(Height, 0);
  return control;
}

quint16 PaintBarCodeToBitmap(const TBarCodeControl& Control, QImage& Bitmap) {
  Bitmap = QImage(std::max(Control.Width, 1), std::max(Control.Height, 1),
                  QImage::Format_ARGB32_Premultiplied);
  Bitmap.fill(Qt::white);
  if (Control.Width <= 0 || Control.Height <= 0 || Control.Text.isEmpty()) return 0;
  QPainter p(&Bitmap);
  const int L = 0, T = 0, R = Control.Width, B = Control.Height;
  // The centre, from the sums rounded down to even.
  const int cx = ((L + R) & ~1) / 2, cy = ((T + B) & ~1) / 2;
  QRect area(L, T, R - L, B - T);
  switch (Control.RotationAngle) {
    case 90:
      p.setWorldTransform(QTransform(0, 1, -1, 0, cx + cy, cy - cx));
      break;
    case -90:
      p.setWorldTransform(QTransform(0, -1, 1, 0, cx - cy, cx + cy));
      break;
    case 180:
      p.setWorldTransform(QTransform(-1, 0, 0, -1, 2 * cx, 2 * cy));
      break;
    default:
      break;
  }
  if (Control.RotationAngle == 90 || Control.RotationAngle == -90) {
    // Width and height exchanged about the centre, one pixel more on every side.
    const int w = B - T, h = R - L;
    area = QRect(cx - w / 2 - 1, cy - h / 2 - 1, w + 2, h + 2);
  }
  quint16 message = 0;
  const TZintSymbol symbol = Encode(Control.Text, Control.Symbology, Control.ShowText,
                                    Control.ModuleColor, true, message);
  if (message == 0 && (!symbol || !symbol->vector)) message = QX_BarCodeInvalidFormat;
  const int pixelsPerModule = message == 0 ? PixelsPerModule(area, *symbol) : 0;
  if (message == 0 && pixelsPerModule < 1) message = QX_BarCodeTooNarrow;
  if (message != 0) {
    DrawMessage(p, area, Control, message);
    return message;
  }
  DrawVector(p, area, *symbol, pixelsPerModule, Control.ModuleColor);
  return 0;
}

quint16 RenderBarCode(const QString& Text, quint8 Symbology, bool ShowText, qint32 RotationAngle,
                      TColorRef ModuleColor, QImage& Bitmap, qint32 Width, qint32 Height) {
  return PaintBarCodeToBitmap(
      MakeBarCodeControl(Text, Symbology, ShowText, RotationAngle, ModuleColor, Width, Height),
      Bitmap);
}

quint16 PaintThroughBitmap(TDeviceContext& DC, const TIntRect& Rect, const QString& Text,
                           quint8 Symbology, bool ShowText, qint32 RotationAngle,
                           TColorRef ModuleColor) {
  QImage bitmap;
  const quint16 message = RenderBarCode(Text, Symbology, ShowText, RotationAngle, ModuleColor,
                                        bitmap, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
  if (auto* rec = dynamic_cast<TRecordingDC*>(&DC)) {
    rec->Calls.append(QStringLiteral("BitBlt %1 %2 %3 %4 cc0020")
                          .arg(Rect.Left).arg(Rect.Top).arg(Rect.Right).arg(Rect.Bottom));
  } else if (auto* painterDC = dynamic_cast<TPainterDC*>(&DC)) {
    QPainter& p = painterDC->Painter();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(Rect.Left, Rect.Top), bitmap);
    p.restore();
  }
  return message;
}

QStringList BarCodeModuleRows(const QString& Text, quint8 Symbology, quint16* ErrorMessage) {
  quint16 message = 0;
  const TZintSymbol symbol = Encode(BarCodeText(Text), Symbology, true, 0, false, message);
  if (ErrorMessage) *ErrorMessage = message;
  QStringList rows;
  if (message != 0 || !symbol) return rows;
  for (int row = 0; row < symbol->rows; ++row) {
    QStringList bytes;
    for (int start = 0; start < symbol->width; start += 8) {
      int byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int column = start + bit;
        if (column < symbol->width && ModuleSet(*symbol, row, column)) byte |= 0x80 >> bit;
      }
      bytes << QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    rows << bytes.join(QLatin1Char(' '));
  }
  return rows;
}
