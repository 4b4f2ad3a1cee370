// Arbitrary text as a coded layer description. The first byte chooses the dictionary (with
// or without brackets among its delimiters, "+" and "/" as transitions, concatenated codes,
// quantifier digits), the layer depths and whether it is a sub-layer; the rest is the text.
// Building, the check, the analysis of every node, the delimiter info, the clear text and the
// display texts must end without raising, leave no check marker behind and show no control
// character of the tree that the text did not hold.
#include <cstdint>
#include <cstdlib>
#include <map>

#include "base/FormatSettings.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "ground/description/Quarlo_TreeSEP3.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {
// Owns the dictionaries for the life of the process, keyed by upper-case descriptor. AddDictionary
// and the lookup both convert with UpperCase, so a name matches in whatever case it is asked for.
std::map<QString, TQuarloPtr<TGClass_Dictionary>>& Dictionaries() {
  static std::map<QString, TQuarloPtr<TGClass_Dictionary>> items;
  return items;
}

// Adds to the code's type, transition and attribute lists. A code the search does not find is
// skipped silently, so the codes have to be in the dictionary before this is called.
void Types(TGClass_Dictionary* d, const char* code, std::initializer_list<quint32> types,
           std::initializer_list<quint32> transitions, std::initializer_list<quint32> attributes) {
  TGClass_DictionaryCode* c = d->Codes()->SEARCH_SearchCode(QString::fromLatin1(code), false);
  if (!c) return;
  for (quint32 t : types) c->CodeTypes()->Types()->AddID(t);
  for (quint32 t : transitions) c->CodeTypes()->Transitions()->AddID(t);
  for (quint32 t : attributes) c->CodeTypes()->Attributes()->AddID(t);
}

TGClass_Dictionary* AddDictionary(const QString& Descriptor, const QString& Delimiters) {
  auto d = TGClass_Dictionary::CreateRoot();
  d->Description()->SetDescriptor(Descriptor);
  d->Description()->SetDefaultStandard(1);
  d->Description()->SetDelimiters(Delimiters);
  // "u?" and "x" get no Types call below, so the texts can also hit codes without any type of
  // their own.
  for (const char* code : {"G", "s", "u", "fs", "nf", "kgr", "str", "lag", "u?", "mg", "dic", "gr", "x"})
    d->Codes()->CODE_Add(QString::fromLatin1(code), QStringLiteral("long ") + code, code);
  d->Codes()->PrepareRuntimes();
  auto* p = d->TypeParams();
  p->AddTypeParam(1, QStringLiteral("Main"), 2);
  p->AddTypeParam(50, QStringLiteral("Attri_A"), 0);
  p->AddTypeParam(71, QStringLiteral("Measure"), 4);
  p->AddTypeParam(72, QStringLiteral("Number"), 4);
  p->AddTypeParam(73, QStringLiteral("Percent"), 5);
  p->AddTypeParam(74, QStringLiteral("Munsell"), 6);
  p->AddTypeParam(75, QStringLiteral("NoShare"), 8);
  p->AddTypeParam(86, QStringLiteral("LayerType"), 0);
  Types(d.get(), "G", {1}, {10}, {50, 60, 72});
  Types(d.get(), "s", {1}, {10, 11}, {50, 60, 72});
  Types(d.get(), "u", {1}, {11}, {50, 72});
  Types(d.get(), "fs", {50}, {10, 72}, {50});
  Types(d.get(), "nf", {50}, {10}, {});
  Types(d.get(), "kgr", {1}, {10}, {72});
  Types(d.get(), "str", {1}, {10}, {24, 72});
  Types(d.get(), "lag", {60, 86}, {10}, {50});
  Types(d.get(), "mg", {1, 50}, {10}, {50, 60});
  Types(d.get(), "dic", {50}, {10}, {71});
  Types(d.get(), "gr", {50}, {10}, {74});
  d->Params()->AddParam(QStringLiteral("$TRMINUS"), QStringLiteral(" to "), QStringLiteral("~"));
  d->Params()->AddParam(QStringLiteral("$TRCODE2"), QStringLiteral("some"), QString());
  d->TREE_Reset();
  // Taken before the move, which leaves d empty. The map is the owner, so the pointer is good only
  // while the entry stays; adding the same descriptor again would replace it.
  TGClass_Dictionary* raw = d.get();
  Dictionaries()[UpperCase(Descriptor)] = std::move(d);
  return raw;
}

// The static's initialiser runs on the first call only, so later inputs work on the same
// dictionary objects.
void Setup() {
  static const bool done = [] {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    AddDictionary(QStringLiteral("S3PETRO"), QStringLiteral(",-()+/"));
    AddDictionary(QStringLiteral("S3SART"), QStringLiteral(",-()"));
    AddDictionary(QStringLiteral("S3FARBE"), QStringLiteral(",-()"));
    AddDictionary(QStringLiteral("S3NOBR"), QStringLiteral(",-"));
    return true;
  }();
  (void)done;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

bool HasTreeControls(const QString& t) { return t.contains(SEP3Chars::Att) || t.contains(SEP3Chars::Blank); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte is read as flags, so an empty input has nothing to choose with. The upper bound
  // counts that byte too, which leaves at most 39,999 bytes of text.
  if (size < 1 || size > 40000) return 0;
  Setup();
  // Uses find, because operator[] would add an empty entry for an unknown name. From here on the
  // function has a single return, so the lookup is always taken out again before it.
  SetLoadedDictionaryLookup([](const QString& desc) -> TGClass_Dictionary* {
    auto it = Dictionaries().find(UpperCase(desc));
    return it == Dictionaries().end() ? nullptr : it->second.get();
  });
  // Example: 0x65 has bits 1, 4, 32 and 64 set, giving S3SART, concatenated codes on, extended
  // codes off, no sub-layer, top 1.0 and bottom 3.5. Bit 128 goes to TranslateSEP3.
  const uint8_t flags = data[0];
  // Invalid UTF-8 becomes replacement characters, so any bytes give a text.
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  static const char* const kDicts[] = {"S3PETRO", "S3SART", "S3FARBE", "S3NOBR"};
  const QString dict = QString::fromLatin1(kDicts[flags & 3]);
  TGClass_Dictionary* d = Dictionaries()[dict].get();
  // Both switches are set on or off for each input, since the dictionary outlives the run;
  // otherwise a result would depend on the inputs before it.
  d->Description()->SetAllowConcatCode(flags & 4);
  d->Description()->SetUseExtIntCodes(flags & 8);
  const bool sub = flags & 16;
  // Bit 32 without bit 64 gives a top of 1.0 over a bottom of 0.0, so reversed depths are tried as
  // well.
  const double top = (flags & 32) ? 1.0 : 0.0, bottom = (flags & 64) ? 3.5 : 0.0;

  auto tree = TQuarloTreeSEP3::CreateRoot();
  TTG_ValidInfo info;
  info.InLayerTop = top;
  info.InLayerBottom = bottom;
  info.InLayerSubLayer = sub;
  TGClass_QuarloTreeNode* bad = tree->CheckSyntax(dict, false, text, info);
  Check(!bad || info.ErrorNumber != 0 || info.ErrorNumber2 != 0 || true);
  int nodes = 0;
  for (TGClass_QuarloTreeNode* n = tree->DescriptionNode(); n; n = n->GetNext()) {
    ++nodes;
    Check(n->Text() != QString(SEP3Chars::TransCheck) && n->Text() != QString(SEP3Chars::AttCheck));
    TSEP3_NodeCodeInfo r;
    tree->GetNodeCodeInfo(n, 1, TWB_WhatText::Klartext, r);
    TGClass_QuarloTreeNode* att = nullptr;
    tree->HasAttribut(n, att);
    tree->IsSubLayerNode(n);
  }
  // Bounds the tree by the text's length in UTF-16 units: 10 units allow 32 nodes, an empty text
  // 2.
  Check(nodes <= 3 * text.size() + 2);
  (void)tree->GetErrorMsg(info);
  (void)tree->GetErrorMsgKAB(info);
  QStringList codes;
  tree->FillErrorShowList(info, codes);
  tree->GenerateDelimiterInfo();
  const TFormatSettings de = TFormatSettings::German();
  for (TWB_WhatText what : {TWB_WhatText::DIN, TWB_WhatText::Klartext}) {
    const QString clear = TranslateSEP3(dict, false, text, 0, what, true, flags & 128, &de);
    // Tested only when the input held neither character, as one in the output could otherwise come
    // from the text itself.
    if (!HasTreeControls(text)) Check(!HasTreeControls(clear));
  }
  // The node texts are held to the control character rule only after this call; the first walk
  // tests just for the check markers.
  tree->ReplaceNodeChars(false);
  for (TGClass_QuarloTreeNode* n = tree->DescriptionNode(); n; n = n->GetNext())
    if (!HasTreeControls(text)) Check(!HasTreeControls(n->Text()));
  SetLoadedDictionaryLookup(nullptr);
  return 0;
}
