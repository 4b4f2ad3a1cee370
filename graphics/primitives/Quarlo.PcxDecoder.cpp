/*
 * Decodes PCX bytes into a 32-bit image. ReadHeader takes the fields out of the fixed header,
 * HeaderLooksRight admits the known layouts, DecodeRows unpacks the scan lines into one buffer,
 * and DecodePcx turns that buffer into colours pixel by pixel. The size checks must stay ahead of
 * the unpacking, because the pixel loop indexes the buffer without further tests.
 */
#include "graphics/primitives/Quarlo.PcxDecoder.h"

#include <QString>
#include <algorithm>
#include <vector>

#include "base/EXT_EXC.h"

namespace {

struct TPcxHeader {
  quint8 Manufacturer = 0;
  quint8 Version = 0;
  quint8 Encoding = 0;
  quint8 BitsPerPixel = 0;
  quint16 XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  // Points into the bytes given to ReadHeader, so the header must not outlive them.
  const uchar* EgaPalette = nullptr;  // 16 x RGB
  quint8 Planes = 0;
  quint16 BytesPerLine = 0;
};

// Low byte first: the bytes 80 02 give 0x0280 = 640.
quint16 Word(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }

[[noreturn]] void Damaged(const char* reason) {
  throw EQuarloError::CreateResFmt(QX_PcxDamaged, {QString::fromLatin1(reason)});
}

TPcxHeader ReadHeader(const QByteArray& bytes) {
  if (bytes.size() < PcxHeaderSize) Damaged("header cut short");
  const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
  TPcxHeader h;
  h.Manufacturer = p[0];
  h.Version = p[1];
  h.Encoding = p[2];
  h.BitsPerPixel = p[3];
  h.XMin = Word(p + 4);
  h.YMin = Word(p + 6);
  h.XMax = Word(p + 8);
  h.YMax = Word(p + 10);
  h.EgaPalette = p + 16;
  h.Planes = p[65];
  h.BytesPerLine = Word(p + 66);
  return h;
}

// The pixel loop of DecodePcx tells the layouts apart with few tests because no other pairs get
// through; a pair added here needs a branch there.
bool SupportedLayout(int bits, int planes) {
  switch (bits) {
    case 1: return planes == 1 || planes == 4;
    case 2:
    case 4: return planes == 1;
    case 8: return planes == 1 || planes == 3 || planes == 4;
    default: return false;
  }
}

bool HeaderLooksRight(const TPcxHeader& h) {
  const bool version = h.Version == 0 || h.Version == 2 || h.Version == 3 || h.Version == 4 ||
                       h.Version == 5;
  return h.Manufacturer == 0x0A && version && (h.Encoding == 0 || h.Encoding == 1) &&
         SupportedLayout(h.BitsPerPixel, h.Planes);
}

// The scan-line bytes of every plane of every row, decoded from data[begin, end).
std::vector<uchar> DecodeRows(const uchar* data, qint64 size, bool rle, qint64 total) {
  // A run of the encoding gives at most 63 bytes for two input bytes; the plain form one
  // byte for one. Checked before the buffer is made, so a header cannot claim a size that
  // the data cannot give.
  const qint64 reachable = rle ? (size / 2) * 63 + (size % 2) : size;
  // For example, 501 run-length bytes reach at most 250 * 63 + 1 = 15751 bytes.
  if (total > reachable) Damaged("the data is shorter than the header's size");
  std::vector<uchar> out(size_t(total), 0);
  if (!rle) {
    std::copy(data, data + total, out.begin());
    return out;
  }
  qint64 at = 0, in = 0;
  while (at < total) {
    if (in >= size) Damaged("the data ends early");
    uchar b = data[in++];
    qint64 count = 1;
    // Two set high bits mark a run: C5 07 gives five bytes 07. A picture byte of C0 or more
    // therefore has to be stored as a run itself, and a run of length 0 writes nothing.
    if ((b & 0xC0) == 0xC0) {
      count = b & 0x3F;
      if (in >= size) Damaged("the data ends early");
      b = data[in++];
    }
    // A run may pass a line's end (some writers do so); only the end of the picture stops it.
    const qint64 n = std::min(count, total - at);
    std::fill(out.begin() + at, out.begin() + at + n, b);
    at += n;
  }
  return out;
}

QRgb PaletteColor(const uchar* pal, int index) {
  return qRgb(pal[3 * index], pal[3 * index + 1], pal[3 * index + 2]);
}

}  // namespace

bool LooksLikePcx(const QByteArray& Bytes) {
  // The size is tested first because ReadHeader raises an error on short input, while this
  // function just answers false.
  return Bytes.size() >= PcxHeaderSize && HeaderLooksRight(ReadHeader(Bytes));
}

TPcxPicture DecodePcx(const QByteArray& Bytes) {
  const TPcxHeader h = ReadHeader(Bytes);
  if (!HeaderLooksRight(h)) Damaged("not a supported PCX header");
  if (h.XMax < h.XMin || h.YMax < h.YMin) Damaged("the picture has no size");
  // Both corners belong to the picture: 0 to 639 is 640 pixels. The 64-bit type keeps the later
  // products from overflowing.
  const qint64 width = qint64(h.XMax) - h.XMin + 1;
  const qint64 height = qint64(h.YMax) - h.YMin + 1;
  if (width * height > PcxMaxPixels) Damaged("the picture is too large");
  const qint64 lineBits = width * h.BitsPerPixel;
  // A line may be longer than needed, never shorter: 10 pixels of 1 bit need 2 bytes.
  if (qint64(h.BytesPerLine) * 8 < lineBits) Damaged("the scan line is shorter than the width");
  const qint64 lineBytes = qint64(h.BytesPerLine) * h.Planes;
  const qint64 total = lineBytes * height;

  const auto* p = reinterpret_cast<const uchar*>(Bytes.constData());
  qint64 dataEnd = Bytes.size();
  // The 256-colour palette stands in the last 769 bytes, after a marker byte 12.
  const uchar* vgaPalette = nullptr;
  // Without the marker these bytes count as picture data, and the pixel values become grey levels.
  if (h.BitsPerPixel == 8 && h.Planes == 1 && Bytes.size() >= PcxHeaderSize + 769 &&
      p[Bytes.size() - 769] == 0x0C) {
    vgaPalette = p + Bytes.size() - 768;
    dataEnd = Bytes.size() - 769;
  }
  const std::vector<uchar> rows =
      DecodeRows(p + PcxHeaderSize, dataEnd - PcxHeaderSize, h.Encoding == 1, total);

  TPcxPicture result;
  QImage image(int(width), int(height), QImage::Format_ARGB32);
  if (image.isNull()) Damaged("the picture is too large");
  // Two-colour pictures whose header palette is unset are black and white.
  const bool egaUnset = std::all_of(h.EgaPalette, h.EgaPalette + 6, [](uchar c) { return c == 0; });
  bool grey = true;
  for (qint64 y = 0; y < height; ++y) {
    // A row holds its planes one after another, each BytesPerLine long.
    const uchar* line = rows.data() + y * lineBytes;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
    for (qint64 x = 0; x < width; ++x) {
      QRgb c = 0;
      if (h.BitsPerPixel == 8 && h.Planes >= 3) {
        const uchar a = h.Planes == 4 ? line[3 * h.BytesPerLine + x] : 0xFF;
        c = qRgba(line[x], line[h.BytesPerLine + x], line[2 * h.BytesPerLine + x], a);
      } else if (h.BitsPerPixel == 8) {
        const uchar v = line[x];
        c = vgaPalette ? PaletteColor(vgaPalette, v) : qRgb(v, v, v);
      } else if (h.Planes == 4) {  // 1 bit in each of four planes
        // Plane 0 gives the lowest bit of the index. Pixel 10 lies in byte 1 of each plane, at
        // shift 7 - 2 = 5.
        int index = 0;
        for (int plane = 0; plane < 4; ++plane)
          index |= ((line[plane * h.BytesPerLine + x / 8] >> (7 - x % 8)) & 1) << plane;
        c = PaletteColor(h.EgaPalette, index);
      } else {  // 1, 2 or 4 bits in one plane
        const int bits = h.BitsPerPixel;
        const qint64 bit = x * bits;
        // The leftmost pixel lies in the high bits. With 2 bits, pixel 5 starts at bit 10: byte 1,
        // shift 8 - 2 - 2 = 4, mask 3.
        const int index = (line[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
        // The six bytes tested for egaUnset are the two palette entries that a 1-bit index can
        // reach.
        if (bits == 1 && egaUnset)
          c = index ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        else
          c = PaletteColor(h.EgaPalette, index);
      }
      if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) grey = false;
      out[x] = c;
    }
  }
  result.Image = image;
  if (h.BitsPerPixel == 8 && h.Planes == 4)
    result.BitCount = 32;
  else if (h.BitsPerPixel == 8 && h.Planes == 3)
    result.BitCount = 24;
  else if (h.BitsPerPixel == 8)
    result.BitCount = 8;
  else if (h.BitsPerPixel == 1 && h.Planes == 1)
    result.BitCount = 1;
  else
    result.BitCount = 4;
  // Judged by the pixels present, so coloured palette entries that no pixel uses do not matter.
  result.Grey = grey && result.BitCount == 8;
  return result;
}
