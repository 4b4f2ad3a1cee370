// Graphic and layout files from outside (databases, portals, mail): bytes through the load of
// the graphic document. A file loads, or it is refused with a clear error and the document
// stays as it was: no crash, no hang, no allocation of what a count claims. After either, the
// stream text mode and the load versions of the graphic records are back at their defaults.
// What loads saves (a stored value that could not be written, such as a paper size that is
// not a number, refuses the load instead), and the saved bytes load again into a document
// that saves the same bytes (collections sorted on load, such as the projection units, keep
// the stored order of items with equal keys). A loaded document takes the selection reset of
// its first calculation. fuzz/graphic.dict holds the record heads (-dict=fuzz/graphic.dict).
#include <cstddef>
#include <cstdint>

#include "GraphicLoadCheck.h"
#include "graphics/documents/GraphicDocumentClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterGraphicDocumentClasses(), true);
  (void)registered;
  fuzz_graphic_load::CheckGraphicLoad(data, size, true, "loaded");
  return 0;
}
