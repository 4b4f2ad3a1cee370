// Graphic and layout files from outside (databases, portals, mail): bytes through the load of
// the graphic document. A file loads, or it is refused with a clear error and the document
// stays as it was: no crash, no hang, no allocation of what a count claims. After either, the
// stream text mode and the load versions of the graphic records are back at their defaults.
// What loads saves (a stored value that could not be written, such as a paper size that is
// not a number, refuses the load instead), and the saved bytes load again into a document
// that saves the same bytes (collections sorted on load, such as the projection units, keep
// the stored order of items with equal keys). A loaded document takes the selection reset of
// its first calculation. fuzz/graphic.dict holds the record heads (-dict=fuzz/graphic.dict).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>

#include "base/EXT_EXC.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void CheckDefaults() {
  Check(StreamStringMode() == 3, "string mode not restored");
  for (const char16_t* id : {u"Quarlo20-CADGRF", u"Quarlo20-CADSHB"}) {
    const TSTMIdf& idf = FindStmIdfEntry(id)->Idf;
    Check(idf.STM_LVHi == idf.STM_SVHi && idf.STM_LVLo == idf.STM_SVLo, "load versions not reset");
  }
}

QByteArray Save(TGClass_Graphic& g) {
  TQuarloStream s;
  g.SaveQuarloClassToStream(s);
  return s.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterGraphicDocumentClasses(), true);
  (void)registered;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  TQuarloPtr<TGClass_Graphic> graphic = TGClass_Graphic::CreateRoot();
  graphic->SetDescription(QStringLiteral("before"));
  const QByteArray before = Save(*graphic);
  TQuarloStream stream(bytes);
  bool loaded = true;
  try {
    graphic->LoadQuarloClassFromStream(stream);
  } catch (const EQuarloError&) {
    loaded = false;
  }
  CheckDefaults();
  if (!loaded) {
    Check(graphic->IsNewGraph, "a refused file marked the document loaded");
    Check(Save(*graphic) == before, "a refused file changed the document");
    return 0;
  }
  Check(!graphic->IsNewGraph && graphic->TheSize == qint64(size), "load state");
  graphic->Q4_ResetAllSelection();
  QByteArray first;
  try {
    first = Save(*graphic);
  } catch (const EQuarloError& e) {
    std::fprintf(stderr, "a loaded document refused its save: %d\n", int(e.QXError()));
    std::abort();
  }
  TQuarloPtr<TGClass_Graphic> again = TGClass_Graphic::CreateRoot();
  TQuarloStream s(first);
  try {
    again->LoadQuarloClassFromStream(s);
  } catch (const EQuarloError& e) {
    std::fprintf(stderr, "saved bytes refused: %d\n", int(e.QXError()));
    std::abort();
  }
  CheckDefaults();
  Check(Save(*again) == first, "saved bytes load into a different document");
  return 0;
}
