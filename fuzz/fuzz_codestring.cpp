// Arbitrary text as a dictionary code string. The first byte chooses the dictionary's options
// (plain text, concatenated codes, a number-suffix range, a main delimiter, unique codes) and
// the parser's special commands; the rest is the content. The parser walk, the validation,
// the spell marks, the translations, the recoding and the groundwater reading must end, stay
// inside the text, and report error places inside it.
#include <cstdint>
#include <cstdlib>
#include <map>

#include "base/Quarlo.Text.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "dictionaries/TG_DictionaryValidate.h"
#include "tables/TG_FieldDefs.h"

namespace {
// Owns the dictionaries for the whole run, keyed by upper-cased descriptor. The lookup upper-cases
// its argument too, so the case of a name found in a text doesn't matter.
std::map<QString, TQuarloPtr<TGClass_Dictionary>>& Dictionaries() {
  static std::map<QString, TQuarloPtr<TGClass_Dictionary>> items;
  return items;
}

// Builds a dictionary with a fixed set of codes and stores it under its descriptor. The returned
// pointer is borrowed: it is good only as long as the map keeps that entry.
TGClass_Dictionary* AddDictionary(const QString& Descriptor, const QString& Delimiters) {
  auto d = TGClass_Dictionary::CreateRoot();
  d->Description()->SetDescriptor(Descriptor);
  d->Description()->SetDefaultStandard(1);
  d->Description()->SetDelimiters(Delimiters);
  TGClass_DictionaryCodes* codes = d->Codes();
  // The codes overlap on purpose of the walk: G/g and S/s differ only in case, "g" begins "gw",
  // and "G?" and "x3" carry a character that isn't a letter.
  for (const char* code : {"G", "s", "u", "d", "gw", "x3", "br", "g", "jo", "G?", "S"}) {
    TGClass_DictionaryCode* c = codes->CODE_Add(QString::fromLatin1(code), QStringLiteral("long ") + code, code);
    c->SetCodeDB(QStringLiteral("db") + code);
  }
  codes->PrepareRuntimes();
  // The search results are used unchecked, so each code named here must stay in the list above.
  codes->SEARCH_SearchCode(QStringLiteral("u"), false)->SetBaseOption(0, true);
  codes->SEARCH_SearchCode(QStringLiteral("d"), false)->SetBaseOption(1, true);
  codes->SEARCH_SearchCode(QStringLiteral("s"), false)->SetBaseOption(2, true);
  codes->SEARCH_SearchCode(QStringLiteral("G"), false)->SetBaseOption(3, true);
  codes->SEARCH_SearchCode(QStringLiteral("gw"), false)->SetSymbolLogGroup(2);
  d->Params()->AddParam(QStringLiteral("$TRMINUS"), QStringLiteral(" to "), QStringLiteral("~"));
  d->Params()->AddParam(QStringLiteral("$TRCODE2"), QStringLiteral("some"), QString());
  d->TREE_Reset();
  // Taken before the move, after which d no longer holds the dictionary.
  TGClass_Dictionary* raw = d.get();
  Dictionaries()[UpperCase(Descriptor)] = std::move(d);
  return raw;
}

// Runs its setup once: class registration and string resources come before the first dictionary.
// BWPETRO and BWGENES are reached only through the lookup by name.
TGClass_Dictionary* Field() {
  static TGClass_Dictionary* field = [] {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    AddDictionary(QStringLiteral("BWPETRO"), QStringLiteral(",()-;"));
    AddDictionary(QStringLiteral("BWGENES"), QStringLiteral(",="));
    return AddDictionary(QStringLiteral("BWFUZZ"), QStringLiteral(";,()-=/+"));
  }();
  return field;
}

void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  TGClass_Dictionary* field = Field();
  // Set only after the size check, so each early return leaves no lookup behind. An unknown name
  // gives null.
  SetLoadedDictionaryLookup([](const QString& desc) -> TGClass_Dictionary* {
    auto it = Dictionaries().find(UpperCase(desc));
    return it == Dictionaries().end() ? nullptr : it->second.get();
  });
  // For example 0x71 (bits 0, 4, 5, 6) turns plain text off, sets the number range 1 to 5, sep to
  // true and sepIndex to 3.
  const uint8_t flags = data[0];
  // Lengths and error places count UTF-16 units of the decoded text, not input bytes.
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const int len = int(text.size());
  TGClass_DictionaryDescription* desc = field->Description();
  desc->SetAllowKlartext(!(flags & 1));
  desc->SetAllowConcatCode(flags & 2);
  desc->SetUniqueCodeInput(flags & 4);
  desc->SetOptionBit(8, flags & 8);  // main delimiter ";"
  desc->PrepareDelimiters();
  // The dictionary is shared by all inputs, so the range is also written back to 0 when the bit is
  // clear.
  field->FDic_MinZahl = (flags & 16) ? 1 : 0;
  field->FDic_MaxZahl = (flags & 16) ? 5 : 0;
  const bool sep = flags & 32;
  const int sepIndex = (flags >> 6) * 3;
  const QString name = desc->Descriptor();

  {
    TDictionaryParseHelper p(text, name, sep, sepIndex);
    int cuts = 0;
    // Three units allow at most four cuts, so a parser that stops advancing aborts instead of
    // hanging. The loop end relies on the order of the cut codes.
    do {
      p.NextCut();
      Check(++cuts <= len + 1);
      Check(p.ActCutPos >= 0 && p.ActCutPos <= len);
      if (p.CutCode == dpc_Code) {
        double depth = 0;
        qint32 drawType = 0, drawColor = 0;
        QString klar, zus, whole;
        TRANSLATE_GroundWater(1, p, depth, drawType, drawColor, klar, zus, whole);
      }
    } while (p.CutCode > dpc_OpenQuote);
  }
  {
    // A fresh parser, because the first has been walked to its end. The bound is looser here:
    // three units allow eight cuts.
    TDictionaryParseHelper p(text, name, sep, sepIndex);
    int cuts = 0;
    do {
      p.NextCut();
      Check(++cuts <= 2 * len + 2);
      p.SkipExcluseCodes();
    } while (p.CutCode > dpc_OpenQuote);
  }

  TTG_ValidInfo info;
  info.InFieldDictionary = name;
  info.InFieldMaxLen = 254;
  info.InFieldLayerSEP1 = sep;
  info.InFieldLayerSEP1Dict = sepIndex;
  // A refusal must carry a number or a message. With five units, start 3 and length 2 pass, while
  // length 3 aborts.
  if (!CheckCodeStringSyntax(text, field, info)) {
    Check(info.ErrorStart >= 0 && info.ErrorLength >= 0);
    Check(info.ErrorStart + info.ErrorLength <= len);
    Check(info.ErrorNumber != 0 || !info.ErrorMessage.isEmpty());
  }
  // Results are ignored; these calls only have to return, and no exception is caught here.
  ValidateDictionary(TVQC_Multi, text, info);
  ValidateDictionary(TVQK_Single, text, info);

  TQuarloEditSpellChecker checker;
  checker.SetContent(text);
  checker.SetCursorPos(len);
  ValidateCodeSpell(checker, info);
  // An empty mark right at the end of the text is still accepted.
  for (const auto& e : checker.SpellElements())
    Check(e->ErrorPosition >= 0 && e->ErrorPosition + e->ErrorString.size() <= len);

  for (TSVO_TransOpts options : {TSVO_TransOpts(0), TransOptAppendBlanks | TransOptOnlyKlarTexte})
    for (TWB_WhatText type : {TWB_WhatText::DIN, TWB_WhatText::Klartext, TWB_WhatText(5)})
      (void)TRANSLATE_Content(text, name, 0, type, options, sep, sepIndex);
  (void)EDIT_RecodeCodes(text, name, sep, sepIndex);
  SetLoadedDictionaryLookup(nullptr);
  return 0;
}
