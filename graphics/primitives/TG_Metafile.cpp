/*
 * Turns the bytes of an enhanced metafile into a picture that can be painted. Parse looks at the
 * header alone and takes the size from its frame; the walk over the records waits until the first
 * Play, which passes them through an external converter in a temporary folder and keeps the
 * resulting renderer. A failed conversion is remembered just as a successful one is, so later
 * calls answer at once. Where Play returns false nothing was painted, and DrawMissingPictureMark
 * can fill the place.
 */
#include "graphics/primitives/TG_Metafile.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>

#include "base/EXT_EXC.h"
#include "base/Ext_math.h"
#include "platform/DeviceContext.h"
#include "graphics/primitives/TG_Picture.h"

namespace {
constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmfSignature = 0x464D4520;  // " EMF"
constexpr quint32 kEmrEof = 14;
constexpr int kMetafileConvertMs = 20000;                 // longest wait for the converter
constexpr qint64 kMetafileMaxSvgBytes = 256 * 1024 * 1024;  // largest SVG taken from it

qint32 ReadLE32(const QByteArray& B, int Offset) {
  return qFromLittleEndian<qint32>(reinterpret_cast<const uchar*>(B.constData()) + Offset);
}
}  // namespace

std::unique_ptr<TQuarloMetafile> TQuarloMetafile::Parse(const QByteArray& Bytes, const QString& ErrorName) {
  const auto bad = [&] { return EQuarloError::CreateResFmt(QX_ImageFileNotOpened, {ErrorName}); };
  // Header record: type, size, bounds (4), frame (4, 0.01 mm), signature at 40.
  if (Bytes.size() < 88) throw bad();
  // ReadLE32 does no bounds check of its own; the size test above is what keeps these reads, up to
  // offset 43, inside the bytes.
  if (quint32(ReadLE32(Bytes, 0)) != kEmrHeader || quint32(ReadLE32(Bytes, 40)) != kEmfSignature) throw bad();
  const qint64 recordSize = quint32(ReadLE32(Bytes, 4));
  if (recordSize < 88 || recordSize > Bytes.size()) throw bad();
  // Right minus left in 64 bits, since two 32-bit edges can lie further apart than 32 bits hold:
  // -2000000000 to 2000000000 gives 4000000000, which the range test then refuses.
  const qint64 w = qint64(ReadLE32(Bytes, 32)) - ReadLE32(Bytes, 24);
  const qint64 h = qint64(ReadLE32(Bytes, 36)) - ReadLE32(Bytes, 28);
  if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) throw bad();
  auto m = std::make_unique<TQuarloMetafile>();
  m->Bytes = Bytes;
  m->Width = qint32(w);
  m->Height = qint32(h);
  return m;
}

bool MetafileRecordsReadable(const QByteArray& Bytes) {
  qint64 offset = 0;
  const qint64 total = Bytes.size();
  if (total < 108) return false;
  const qint64 headerSize = quint32(ReadLE32(Bytes, 4));
  if (headerSize < 88 || headerSize > total) return false;
  if (qint64(quint32(ReadLE32(Bytes, 48))) > total) return false;
  // The order of the tests keeps the subtraction from going negative. With a header of 108 bytes,
  // offset 100 and length 8 pass, offset 100 and length 10 do not.
  const auto inHeader = [&](qint64 AOffset, qint64 ALength) {
    if (AOffset == 0 && ALength == 0) return true;
    return AOffset >= 88 && AOffset <= headerSize && ALength <= headerSize - AOffset;
  };
  // The description's length counts 16-bit characters, so it is doubled to bytes, in 64 bits to
  // rule out overflow.
  if (!inHeader(quint32(ReadLE32(Bytes, 64)), 2 * qint64(quint32(ReadLE32(Bytes, 60))))) return false;
  if (headerSize >= 100 && !inHeader(quint32(ReadLE32(Bytes, 92)), quint32(ReadLE32(Bytes, 88)))) return false;
  while (offset + 8 <= total) {
    const quint32 type = quint32(ReadLE32(Bytes, int(offset)));
    const qint64 size = quint32(ReadLE32(Bytes, int(offset + 4)));
    // A size of 0 would keep the walk on the same record forever; the last test is written as a
    // subtraction from what is left, so that the next offset cannot pass the end.
    if (size < 8 || size % 4 != 0 || size > total - offset) return false;
    if (type == kEmrEof) return true;
    offset += size;
  }
  return false;
}

namespace {
// The SVG of the metafile's records through libemf2svg's converter; null where they cannot be
// played. The converter runs in a process of its own, under the C locale (it writes numbers
// in the locale's form): records that break or stall it cost only this picture.
std::shared_ptr<QSvgRenderer> MetafileRenderer(const QByteArray& Bytes) {
  if (!MetafileRecordsReadable(Bytes)) return nullptr;
  // Looked up once per process: a converter installed later is not noticed until the next start.
  static const QString converter = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
  if (converter.isEmpty()) return nullptr;
  QTemporaryDir dir;
  if (!dir.isValid()) return nullptr;
  const QString input = dir.filePath(QStringLiteral("picture.emf"));
  const QString output = dir.filePath(QStringLiteral("picture.svg"));
  {
    // The block closes the file, so its contents are written out before the converter opens it.
    QFile f(input);
    if (!f.open(QIODevice::WriteOnly) || f.write(Bytes) != Bytes.size()) return nullptr;
  }
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start(converter, {QStringLiteral("-p"), QStringLiteral("-i"), input, QStringLiteral("-o"), output});
  // Also false when the converter could not be started. After kill, the second wait lets the
  // process end before the temporary folder is removed.
  if (!process.waitForFinished(kMetafileConvertMs)) {
    process.kill();
    process.waitForFinished();
    return nullptr;
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return nullptr;
  QFile svg(output);
  if (!svg.open(QIODevice::ReadOnly) || svg.size() <= 0 || svg.size() > kMetafileMaxSvgBytes) return nullptr;
  auto renderer = std::make_shared<QSvgRenderer>(svg.readAll());
  if (!renderer->isValid()) return nullptr;
  return renderer;
}
}  // namespace

bool TQuarloMetafile::Play(QPainter& Painter, const QRectF& Target) {
  if (!FConverted) {
    // Set before converting, so records that fail are not converted again on every repaint.
    FConverted = true;
    FRenderer = MetafileRenderer(Bytes);
  }
  if (!FRenderer) return false;
  Painter.save();
  FRenderer->render(&Painter, Target);
  Painter.restore();
  return true;
}

void DrawMissingPictureMark(TDeviceContext& DC, const TIntRect& R) {
  const TGdiPen pen = DC.Pen();
  const TGdiBrush brush = DC.Brush();
  DC.SelectPen(CreatePenIndirect(PS_SOLID, 1, 0x808080));
  DC.SelectBrush(CreateHollowBrushValue());
  DC.Rectangle(R.Left, R.Top, R.Right, R.Bottom);
  DC.MoveTo(R.Left, R.Top);
  DC.LineTo(R.Right, R.Bottom);
  DC.MoveTo(R.Left, R.Bottom);
  DC.LineTo(R.Right, R.Top);
  DC.SelectBrush(brush);
  DC.SelectPen(pen);
}
