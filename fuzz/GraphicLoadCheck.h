#pragma once
// What the fuzz targets of the graphic document share: bytes through the document load. A
// document loads, or it is refused with a clear error and stays as it was. Afterwards the
// stream text mode and the load versions of the graphic records are back at their defaults.
// A loaded document saves, and the saved bytes load again into a document that saves the
// same bytes. Any broken rule aborts with its reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>

#include "base/EXT_EXC.h"
#include "graphics/documents/TG_Graphic.h"
#include "objectmodel/Quarlo.Streams.h"

namespace fuzz_graphic_load {

inline void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

inline void CheckDefaults() {
  Check(StreamStringMode() == 3, "string mode not restored");
  for (const char16_t* id : {u"Quarlo20-CADGRF", u"Quarlo20-CADSHB"}) {
    const TSTMIdf& idf = FindStmIdfEntry(id)->Idf;
    Check(idf.STM_LVHi == idf.STM_SVHi && idf.STM_LVLo == idf.STM_SVLo, "load versions not reset");
  }
}

inline QByteArray Save(TGClass_Graphic& g) {
  TQuarloStream s;
  g.SaveQuarloClassToStream(s);
  return s.Bytes();
}

// ACheckSize: a loaded document must count every byte it was given (a converted old document
// does not: it is saved and loaded again in the current form). AWhatLoaded names the loaded
// document in the message of a refused save ("loaded", "converted").
inline void CheckGraphicLoad(const uint8_t* data, size_t size, bool ACheckSize, const char* AWhatLoaded) {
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
    return;
  }
  if (ACheckSize) Check(!graphic->IsNewGraph && graphic->TheSize == qint64(size), "load state");
  graphic->Q4_ResetAllSelection();
  QByteArray first;
  try {
    first = Save(*graphic);
  } catch (const EQuarloError& e) {
    std::fprintf(stderr, "a %s document refused its save: %d\n", AWhatLoaded, int(e.QXError()));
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
}

}  // namespace fuzz_graphic_load
