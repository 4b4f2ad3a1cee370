#pragma once
// An enhanced metafile held byte for byte, with the size its header gives, and its player: the
// records are turned into SVG by libemf2svg's converter (a process of its own, under the C
// locale) and drawn through QtSvg. Pictures of layouts and metafile documents draw through it.

#include <QByteArray>
#include <QString>
#include <memory>

class QPainter;
class QRectF;
class QSvgRenderer;
class TDeviceContext;
struct TIntRect;

// The bytes of an enhanced metafile with the size its header gives (0.01 mm). Parse raises
// EQuarloError 2816 for bytes that are no metafile (too short, another record type or
// signature, a frame without extent).
class TQuarloMetafile {
 public:
  static std::unique_ptr<TQuarloMetafile> Parse(const QByteArray& Bytes, const QString& ErrorName);
  // Draws the metafile stretched over Target. The records are converted once, on the first
  // call; false (and nothing drawn) where they cannot be read: a record running past the end
  // or too small, no end record, or a conversion the player refuses.
  bool Play(QPainter& Painter, const QRectF& Target);
  QByteArray Bytes;
  qint32 Width = 0, Height = 0;

 private:
  bool FConverted = false;
  std::shared_ptr<QSvgRenderer> FRenderer;
};

// True where the header's size of the file is no more than the bytes, its description and
// pixel format lie inside the header record (their offsets too, even with a length of 0) and
// the records follow each other up to the end record, each at least its type and size long, a
// multiple of four and inside the bytes. The player trusts these fields: Play converts only
// records that pass.
bool MetafileRecordsReadable(const QByteArray& Bytes);

// The mark drawn where a picture cannot be shown: a grey frame with its two diagonals.
void DrawMissingPictureMark(TDeviceContext& DC, const TIntRect& DeviceRect);
