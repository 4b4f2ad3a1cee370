// Old graphic documents (graphic and layout streams of version 15 and lower) from outside:
// bytes through the document load, which reads the old object model and converts it. A
// document loads, or it is refused with a clear error and stays as it was: no crash, no hang,
// no allocation of what a count claims, embedded graphics converted only to their nesting
// limit. Afterwards the stream text mode and the load versions of the graphic records are
// back at their defaults. A converted document saves, and the saved bytes load again into a
// document that saves the same bytes. Seeds: fuzz/corpus/legacy_graphic (the old documents of
// tests/fixtures/legacy and cuts of them, lines and polylines with attribute values, a picture
// of a missing image-list file). Old pictures of a missing file take the program's picture for
// missing files: here a metafile of a drawn rectangle, as the program sets its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QPainter>
#include <QPicture>

#include "GraphicLoadCheck.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_EMFWriter.h"
#include "graphics/documents/TG_LegacyGraphic.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "legacy/Quarlo.LegacyStreams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterGraphicDocumentClasses();
    if (!FindSObjectClass(3000)) RegisterLegacyStreamGroups();
    QPicture missing;
    {
      QPainter painter(&missing);
      painter.drawRect(0, 0, 31, 31);
    }
    LegacyMissingFilePicture() = PictureToEMF(missing, QSize(847, 847));
    return !LegacyMissingFilePicture().isEmpty();
  }();
  if (!registered) std::abort();
  fuzz_graphic_load::CheckGraphicLoad(data, size, false, "converted");
  return 0;
}
