#pragma once
// Dictionaries built in memory for the code-string tests, handed to the parser through the
// loaded-dictionary lookup (no files, no registration).
#include <map>

#include "base/Quarlo.Text.h"
#include "dictionaries/DictionaryTestSupport.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "objectmodel/TG_StringResources.h"
#include "dictionaries/TG_DictionaryParse.h"

class TInMemoryDictionaries {
 public:
  TInMemoryDictionaries() {
    SetLoadedDictionaryLookup([this](const QString& desc) -> TGClass_Dictionary* {
      auto it = FItems.find(UpperCase(desc));
      return it == FItems.end() ? nullptr : it->second.get();
    });
  }
  ~TInMemoryDictionaries() { SetLoadedDictionaryLookup(nullptr); }

  // A dictionary with default standard 1, the delimiters and the codes (code, long, norm).
  TGClass_Dictionary* Add(const QString& Descriptor, const QString& Delimiters,
                          std::initializer_list<std::tuple<const char*, const char*, const char*>> Codes,
                          quint32 Options = 0) {
    auto d = MakeTestDictionary(Codes);
    d->Description()->SetDescriptor(Descriptor);
    d->Description()->SetOptions(Options);
    d->Description()->SetDelimiters(Delimiters);
    TGClass_Dictionary* raw = d.get();
    FItems[UpperCase(Descriptor)] = std::move(d);
    return raw;
  }
  void Remove(const QString& Descriptor) { FItems.erase(UpperCase(Descriptor)); }

 private:
  std::map<QString, TQuarloPtr<TGClass_Dictionary>> FItems;
};

inline TGClass_DictionaryCode* CodeOf(TGClass_Dictionary* D, const char* Code) {
  return D->Codes()->SEARCH_SearchCode(QString::fromUtf8(Code), false);
}
