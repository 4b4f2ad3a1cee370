// Old graphic documents (graphic and layout streams of version 15 and lower) from outside:
// bytes through the document load, which reads the old object model and converts it. A
// document loads, or it is refused with a clear error and stays as it was: no crash, no hang,
// no allocation of what a count claims, embedded graphics converted only to their nesting
// limit. Afterwards the stream text mode and the load versions of the graphic records are
// back at their defaults. A converted document saves, and the saved bytes load again into a
// document that saves the same bytes. Seeds: fuzz/corpus/legacy_graphic (the old documents of
// tests/fixtures/legacy and cuts of them).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>

#include "base/EXT_EXC.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "legacy/Quarlo.LegacyStreams.h"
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
  static const bool registered = [] {
    RegisterGraphicDocumentClasses();
    if (!FindSObjectClass(3000)) RegisterLegacyStreamGroups();
    return true;
  }();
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
  graphic->Q4_ResetAllSelection();
  QByteArray first;
  try {
    first = Save(*graphic);
  } catch (const EQuarloError& e) {
    std::fprintf(stderr, "a converted document refused its save: %d\n", int(e.QXError()));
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
