// The bytes of a picture from outside (an embedded picture of a layout, a document from the
// database): through the picture data source's preparation. The first byte chooses the kind
// (metafile, nested graphic document, picture file with its format), the rest are the bytes.
// Preparation builds the display object or is refused with a clear error, after which the
// source is empty: no crash, no hang, no allocation of what a count claims, and graphics
// nested in pictures stop at the nesting cap. A second mode loads the bytes as the class
// stream of a variable picture element and stores it again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>

#include "base/EXT_EXC.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterGraphicDocumentClasses(), true);
  (void)registered;
  if (size < 1) return 0;
  const quint8 mode = data[0];
  const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
  if (mode == 0xFF) {
    TQuarloPtr<TGClass_DrawVarPicture> element = TGClass_DrawVarPicture::CreateRoot();
    TQuarloStream stream(bytes);
    try {
      element->LoadQuarloClassFromStream(stream);
      TQuarloStream saved;
      element->SaveQuarloClassToStream(saved);
    } catch (const EQuarloError&) {
    }
    return 0;
  }
  TQuarloPtr<TGClass_PictureDataSource> source = TGClass_PictureDataSource::CreateRoot();
  static const TGraphPictureType kTypes[3] = {gpt_metafile, gpt_quarlo, gpt_mcm};
  source->SetPictureType(kTypes[mode % 3]);
  source->SetPictureSubType(TQuarloImageFormat((mode / 3) % 9));
  source->SetPictureBytes(bytes);
  try {
    source->PreparePictureClass();
    Check(source->HasPRDATA() || source->PictureType() == gpt_mcm, "prepared without display object");
    qint32 w = 0, h = 0;
    if (source->GetImageSize(w, h)) Check(w > 0 && h > 0, "image without size");
  } catch (const EQuarloError&) {
    Check(source->PictureType() == gpt_empty && !source->HasPRDATA(), "failed preparation left a picture");
  }
  return 0;
}
