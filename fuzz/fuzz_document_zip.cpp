// Outside bytes as a document's stored content: unzipped as a zipped document (under a small
// unpacking cap) and read as a stored folder tree (the current form or the older one, which
// is converted). Either succeeds or raises EQuarloError; an unzipped document holds at most
// the cap, and a tree that was read, once written in the current form, reads and writes
// again to the same bytes.
#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Zip.h"
#include "objectmodel/TG_StringResources.h"
#include "project/ProjectClasses.h"
#include "project/TG_DocumentStructure.h"

namespace {
constexpr qint64 kCap = 1 << 20;
bool Registered() {
  RegisterProjectClasses();
  SetZipExtractLimit(kCap);
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = Registered();
  (void)registered;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  {
    TQuarloPtr<TGClass_DocumentItem> item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(QStringLiteral("PDF"));
    item->ADC_DATA = std::make_unique<TQuarloStream>(bytes);
    item->SetDataCompressed(true);
    try {
      item->UnZip(true);
      if (!item->ADC_DATA || item->ADC_DATA->Size() > kCap) {
        std::fprintf(stderr, "a document unzipped past the cap\n");
        std::abort();
      }
    } catch (const EQuarloError&) {
    }
  }
  {
    TQuarloPtr<TGClass_DocumentStructure> tree = TGClass_DocumentStructure::CreateRoot();
    TQuarloStream stream(bytes);
    bool loaded = false;
    try {
      tree->LoadQuarloClassFromStream(stream);
      loaded = true;
    } catch (const EQuarloError&) {
    }
    if (loaded) {
      // A tree read from the older form (or with a root name of another language) is written
      // in the current form; from the first write on, reading and writing keep every byte.
      const auto roundTrip = [](TGClass_DocumentStructure& ATree) {
        TQuarloStream out;
        ATree.SaveQuarloClassToStream(out);
        TQuarloPtr<TGClass_DocumentStructure> again = TGClass_DocumentStructure::CreateRoot();
        out.SetPosition(0);
        again->LoadQuarloClassFromStream(out);
        return std::pair{out.Bytes(), std::move(again)};
      };
      auto [first, once] = roundTrip(*tree);
      auto [second, twice] = roundTrip(*once);
      auto [third, thrice] = roundTrip(*twice);
      (void)first;
      (void)thrice;
      if (second != third) {
        std::fprintf(stderr, "a tree read back differs\n");
        std::abort();
      }
    }
  }
  return 0;
}
