// Arbitrary bytes as a dictionary's class stream, through the dictionary's own load (its codes
// placed in bulk where it knows their classes) and through the generic load of the object
// model: both refuse the bytes with the same EQuarloError, leaving the dictionary as it was,
// or both give dictionaries that are identical item by item, write the same bytes and answer
// the same code and long-text look-ups.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryBulkLoad.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {
// The loaded dictionary as bytes, or the refusal's message.
QByteArray LoadAndWrite(TGClass_Dictionary& d, const QByteArray& bytes, bool bulk) {
  const QByteArray before = d.SaveQuarloClassToBytes();
  try {
    TQuarloStream s(bytes);
    if (bulk)
      d.LoadQuarloClassFromStream(s);
    else
      LoadDictionaryGeneric(d, s);
  } catch (const EQuarloError& e) {
    // A refused load leaves the dictionary as it was.
    if (d.SaveQuarloClassToBytes() != before) std::abort();
    return "refused: " + e.Message().toUtf8();
  }
  return d.SaveQuarloClassToBytes();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterDictionaryClasses(), true);
  (void)registered;
  if (size > 65536) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  auto bulk = TGClass_Dictionary::CreateRoot();
  auto generic = TGClass_Dictionary::CreateRoot();
  const QByteArray a = LoadAndWrite(*bulk, bytes, true);
  const QByteArray b = LoadAndWrite(*generic, bytes, false);
  if (a != b) std::abort();
  if (!bulk->Compare_ClassIdenticalOneWay(generic.get()) || !generic->Compare_ClassIdenticalOneWay(bulk.get()))
    std::abort();
  TGClass_DictionaryCodes* x = bulk->Codes();
  TGClass_DictionaryCodes* y = generic->Codes();
  if (!x || !y || x->CodeCount() != y->CodeCount() || x->Languages() != y->Languages()) std::abort();
  for (int k = 0; k < x->CodeCount(); ++k) {
    const QString code = x->CodeAt(k)->Code();
    const QString text = x->CodeAt(k)->DefaultLong();
    const TGClass_DictionaryCode* cx = x->SEARCH_SearchCode(code, false);
    const TGClass_DictionaryCode* cy = y->SEARCH_SearchCode(code, false);
    if ((cx ? x->Items().indexOf(const_cast<TGClass_DictionaryCode*>(cx)) : -1) !=
        (cy ? y->Items().indexOf(const_cast<TGClass_DictionaryCode*>(cy)) : -1))
      std::abort();
    if (x->SEARCH_CodeIndexByDefaultLong(text) != y->SEARCH_CodeIndexByDefaultLong(text)) std::abort();
  }
  return 0;
}
