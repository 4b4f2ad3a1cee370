// Picture bytes from outside: the PCX decoder and the picture record of old graphic
// documents give a picture or a clear error, never a crash, a hang or an allocation of what
// a size field claims. The first byte chooses the reader: 0 the picture record (document
// version below 15), 1 the same from version 15, anything else the PCX decoder through the
// picture class.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>

#include "base/EXT_EXC.h"
#include "graphics/primitives/Quarlo.PcxDecoder.h"
#include "graphics/primitives/TG_Picture.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

void Unexpected(const EQuarloError& e, std::initializer_list<quint16> allowed) {
  for (quint16 n : allowed)
    if (e.QXError() == n) return;
  std::fprintf(stderr, "unexpected error %d\n", int(e.QXError()));
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  if (data[0] <= 1) {
    TStmIdfEntry* graphic = FindStmIdfEntry(u"Quarlo20-CADGRF");
    graphic->Idf.STM_LVLo = data[0] == 0 ? 14 : 15;
    TQuarloStream stream(bytes);
    TSReader reader(stream);
    TSJPGImage image;
    try {
      image.LoadFromReader(reader);
      if (!image.V4Stream() || image.V4Stream()->Size() > qint64(size)) std::abort();
    } catch (const EQuarloError& e) {
      Unexpected(e, {QX_StreamBadBlock});
      if (image.V4Stream()) std::abort();  // nothing kept from a refused record
    }
    ResetGraphicLoadVersions();
    return 0;
  }
  try {
    const TPcxPicture pcx = DecodePcx(bytes);
    if (pcx.Image.isNull() || qint64(pcx.Image.width()) * pcx.Image.height() > PcxMaxPixels)
      std::abort();
  } catch (const EQuarloError& e) {
    Unexpected(e, {QX_PcxDamaged});
  }
  TSJPGImage image;
  try {
    image.LoadFromBytes(bytes, qifmt_pcx);
    if (image.IsEmpty()) std::abort();
    (void)image.RotateImage(90, nullptr, false);
  } catch (const EQuarloError& e) {
    Unexpected(e, {QX_ImageFileNotOpened});
    if (!image.IsEmpty()) std::abort();
  }
  return 0;
}
