// Pasted elements from outside (another program's clipboard content under the class-stream
// format): bytes through the paste of the graphic document. They are pasted, or refused with
// a clear error and the document stays as it was: no crash, no hang, no allocation of what a
// count claims. What was pasted saves, and the saved document loads again.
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterGraphicDocumentClasses();
    return true;
  }();
  (void)registered;
  TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
  TQuarloStream s(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  bool pasted = false;
  try {
    pasted = g->PasteElementsFromStream(s);
  } catch (const EQuarloError&) {
    Check(g->GetGraphicObjects()->ElementCount() == 0, "a refused paste changed the document");
    return 0;
  }
  Check(pasted, "a paste neither refused nor done");
  TQuarloStream saved;
  g->SaveQuarloClassToStream(saved);
  TQuarloPtr<TGClass_Graphic> again = TGClass_Graphic::CreateRoot();
  saved.SetPosition(0);
  try {
    again->LoadQuarloClassFromStream(saved);
  } catch (const EQuarloError&) {
    Check(false, "a pasted document does not load again");
  }
  Check(again->GetGraphicObjects()->ElementCount() == g->GetGraphicObjects()->ElementCount(), "elements lost");
  return 0;
}
