#pragma once
// A stand-in for the table of translation types and a small dictionary for the tests.
#include <QList>

#include "dictionaries/Quarlo.TranslationTypeLink.h"
#include "dictionaries/TG_DictionaryParams.h"
#include "dictionaries/TG_DictionaryTree.h"

// Standards: 1 German, 2 English, 3 German (a second notation), 4 French.
class TFakeTranslationTypes : public ITranslationTypes {
 public:
  TFakeTranslationTypes() { SetTranslationTypesLink(this); }
  ~TFakeTranslationTypes() override { SetTranslationTypesLink(nullptr); }
  QList<TTranslationTypeInfo> Types{{1, QStringLiteral("DIN"), gstr_german},
                                    {2, QStringLiteral("BS"), gstr_english},
                                    {3, QStringLiteral("SEP"), gstr_german},
                                    {4, QStringLiteral("NF"), gstr_france}};
  bool FindTranslationType(qint32 id, TTranslationTypeInfo& info) const override {
    for (const TTranslationTypeInfo& t : Types)
      if (t.ID == id) {
        info = t;
        return true;
      }
    return false;
  }
  QList<TTranslationTypeInfo> AllTranslationTypes() const override { return Types; }
};

// A dictionary with default standard 1 and the codes given as (code, long, norm), in the order
// given, then sorted.
inline TQuarloPtr<TGClass_Dictionary> MakeTestDictionary(
    std::initializer_list<std::tuple<const char*, const char*, const char*>> codes) {
  auto d = TGClass_Dictionary::CreateRoot();
  d->Description()->SetDescriptor(QStringLiteral("TEST"));
  d->Description()->SetDisplayName(QStringLiteral("Test dictionary"));
  d->Description()->SetDefaultStandard(1);
  d->Description()->SetDelimiters(QStringLiteral(",;"));
  for (const auto& [code, text, norm] : codes)
    d->Codes()->CODE_Add(QString::fromUtf8(code), QString::fromUtf8(text), QString::fromUtf8(norm));
  d->Codes()->PrepareRuntimes();
  d->TREE_Reset();  // the root class node named after the dictionary
  return d;
}

inline QStringList CodeOrder(const TGClass_DictionaryCodes& codes) {
  QStringList order;
  for (int k = 0; k < codes.CodeCount(); ++k) order << codes.CodeAt(k)->Code();
  return order;
}
