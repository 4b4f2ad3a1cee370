// Pasted elements from outside (another program's clipboard content under the class-stream
// format): bytes through the reader of the graphic document's paste, which refuses anything
// but a whole element list with a clear error: no crash, no hang, no allocation of what a
// count claims. Where a GUI application runs (the fuzzer's own, made at its start; the
// corpus replay has none), the bytes are also pasted into a document: a refused paste leaves
// it unchanged, a done one saves, and the saved document loads again with as many elements.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QGuiApplication>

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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterGraphicDocumentClasses();
    return true;
  }();
  (void)registered;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  {
    TQuarloStream s(bytes);
    try {
      TGClass_Graphic::ReadPastedElements(s);
    } catch (const EQuarloError&) {
    }
  }
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 0;
  TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
  TQuarloStream s(bytes);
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
