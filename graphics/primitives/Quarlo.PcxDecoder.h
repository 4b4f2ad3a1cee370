#pragma once
// Reading of PCX pictures (the image plug-ins of Qt have no reader for them).
//
// Supported layouts (bits per pixel x planes): 1 x 1 (two colours), 1 x 4, 2 x 1 and 4 x 1
// (16-colour header palette), 8 x 1 (256-colour palette after the data, grey without one),
// 8 x 3 (true colour) and 8 x 4 (true colour with alpha); run-length encoded or plain.
//
// Every size in the header is checked before anything is allocated: the picture may hold at
// most PcxMaxPixels pixels, a scan line must be long enough for the width, and the decoded
// size must be reachable from the bytes that are there. Any damage raises EQuarloError
// QX_PcxDamaged with a short reason.

#include <QByteArray>
#include <QImage>
#include <QtGlobal>

// "The PCX picture cannot be read: %s"
inline constexpr quint16 QX_PcxDamaged = 30141;

inline constexpr qint64 PcxHeaderSize = 128;
inline constexpr qint64 PcxMaxPixels = qint64(1) << 26;  // 64 Mi pixels

struct TPcxPicture {
  QImage Image;      // Format_ARGB32 (not premultiplied)
  int BitCount = 0;  // bits per pixel of the file: 1, 4, 8, 24 or 32
  bool Grey = false; // an 8-bit picture whose colours are all grey
};

// True when the bytes begin like a PCX header (manufacturer byte, known version, encoding
// and a supported layout).
bool LooksLikePcx(const QByteArray& Bytes);

// The picture; QX_PcxDamaged for anything that is no supported, intact PCX picture.
TPcxPicture DecodePcx(const QByteArray& Bytes);
