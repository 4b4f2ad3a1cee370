/*
 * Keeps a dictionary of codes with texts per language, and finds codes by code or by text. Loading
 * fills the description, codes and tree; the AfterInitClass steps then derive the delimiters and
 * the lookup lists from the loaded properties. A code reports renaming, adding, copying and
 * release to its collection, which either corrects its hash index or drops it and falls back on
 * binary search over the sorted codes. The long-text list stores positions and is not corrected
 * that way: after codes or texts change, REFRESH_CodesRuntimes must sort first and then rebuild
 * it.
 */
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryBulkLoad.h"

#include "legacy/Quarlo.LegacyDictionaries.h"
#include "dictionaries/TG_DictionaryLegacy.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "base/SignRecords.h"
#include "base/StringList.h"
#include "dictionaries/Quarlo.TranslationTypeLink.h"
#include "dictionaries/TG_DictionaryParams.h"
#include "dictionaries/TG_DictionaryTree.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.ItemRelease.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {
// Numbers of text resources, turned into user-visible text by ResStr or handed on as a hint.
constexpr quint16 QX_Dictionary = 7787;
constexpr quint16 QX_ListOfCodes = 4071;
constexpr quint16 QX_Languages = 1795;
constexpr quint16 QX_Fill = 1561;
constexpr quint16 QX_NotDefined = 3469;
constexpr quint16 QX_DoubleClickToEdit = 3256;
constexpr quint16 QX_EnterCode = 1770;
constexpr quint16 QX_CodeWithBlanks = 1801;
constexpr quint16 QX_CodeAssigned = 1771;
constexpr quint16 QX_TextRequired = 1769;
constexpr quint16 QX_TextAssigned = 1772;

void SetCodeCollectionInfo(TCollectionOptions& o, TG_QuarloClass itemClass, quint16 minItems) {
  o.CollectionFrameOption = TCollectionFrameOptions::fromInt(9);
  o.CollectionClass = itemClass;
  o.HintRes = QX_DoubleClickToEdit;
  o.MinItemCount = minItems;
}

// The order of two codes: ordinal, or without regard to the case of A to Z.
int CompareCodes(const QString& a, const QString& b, bool ignoreCase) {
  return ignoreCase ? CompareText(a, b) : QString::compare(a, b, Qt::CaseSensitive);
}
}  // namespace

TGClass_Dictionary* OwnerDictionary(const TG_Quarlo* AObject) {
  return AObject ? ParentAs<TGClass_Dictionary>(AObject)
                 : nullptr;
}

// An empty list or an empty category means no restriction, so the answer is true. Otherwise
// entries are trimmed and compared without regard to case: "A, B" has "b". A list holding nothing
// but commas is not empty and has no entries, so it matches no category.
bool CategoryListHas(const QString& ACategories, const QString& ACategory) {
  if (ACategory.isEmpty() || ACategories.isEmpty()) return true;
  for (const QString& part : ACategories.split(u',')) {
    const QString entry = Trim(part);
    if (!entry.isEmpty() && AnsiSameText(entry, ACategory)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Localized texts of code and parameter definitions

QString LocalizedText(const TG_Quarlo& def, int storedProp, const TGClass_LocalizeStrings* texts) {
  // The stored text is read only where no localized text stands in for it.
  if (texts && texts->Count() > 0) {
    // A list may hold texts and still have none for the user's language. An empty answer therefore
    // falls through to the stored text instead of being returned.
    QString ui = texts->GetUIString(UserLanguage);
    if (!ui.isEmpty()) return ui;
  }
  return def.GetPVString(storedProp);
}

// Writes the value twice: to the stored property and to the entry of the user's language. The
// automatic setting names no language an entry could be filed under, so German takes its place.
// Without a list the stored property alone carries the text.
void SetLocalizedText(TG_Quarlo& def, int storedProp, TGClass_LocalizeStrings* texts, const QString& value) {
  def.SetPVString(storedProp, value);
  if (!texts) return;
  const TResourceLanguage language = UserLanguage == gstr_automatic ? gstr_german : UserLanguage;
  SetLanguageText(*texts, language, value);
}

void SetLanguageText(TGClass_LocalizeStrings& texts, TResourceLanguage language, const QString& value) {
  // An empty text removes the language's entry instead of storing an empty one. Once the last
  // entry is gone, Count() is 0 and LocalizedText goes straight to the stored text.
  if (value.isEmpty()) {
    if (TGClass_LocalizeString* entry = texts.FindLanguage(language)) texts.FreeI(entry);
  } else {
    texts.SetString(language, value);
  }
}

// Cuts from the last opening bracket on, whether or not it is ever closed: "Bore [mm] [old]"
// becomes "Bore [mm]". A text that begins with its sole bracket becomes empty, which callers such
// as FirstLong treat as no text. Without a bracket the text comes back unchanged, trailing blanks
// included.
QString TextWithoutComment(const QString& text) {
  const qsizetype p = text.lastIndexOf(u'[');
  return p < 0 ? text : TrimRight(text.left(p));
}

// ---------------------------------------------------------------------------------------
// Description

void TGClass_DictionaryDescription::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  PrepareDelimiters();
}

// The split delimiters are derived state. Writing property 5 by another way would leave them at
// their old values until PrepareDelimiters runs again.
void TGClass_DictionaryDescription::SetDelimiters(const QString& V) {
  SetPVString(5, V);
  PrepareDelimiters();
}

// Bit must lie in 0 to 31, as a shift beyond the width of the mask is undefined.
void TGClass_DictionaryDescription::SetOptionBit(int Bit, bool Value) {
  const quint32 mask = 1u << Bit;
  SetOptions(Value ? (Options() | mask) : (Options() & ~mask));
}

// Replaces the bits under SystemOptionBits and keeps the others. If that mask were 0xF0, options
// 0x35 and an argument of 0xC2 would give 0x05 | 0xC0 = 0xC5: the argument's low bits are ignored.
void TGClass_DictionaryDescription::SetSystemOptions(quint32 ASystemOptions) {
  SetOptions((Options() & ~SystemOptionBits) | (ASystemOptions & SystemOptionBits));
}

void TGClass_DictionaryDescription::PrepareDelimiters() {
  const QString d = Delimiters();
  Dic_CutChar.clear();
  for (QChar c : d) Dic_CutChar.append(c);
  // Both are reset first, so a shorter delimiter text leaves nothing of the earlier one; QChar(0)
  // means there is no such delimiter. With "-." and two levels, main becomes '-' and def '.'. With
  // one level def becomes '-' and main stays 0, while Dic_CutChar holds both characters in either
  // case.
  Dic_CutMain = QChar(0);
  Dic_CutDef = QChar(0);
  if (TwoLevelDelimiters()) {
    if (d.size() > 0) Dic_CutMain = d[0];
    if (d.size() > 1) Dic_CutDef = d[1];
  } else if (d.size() > 0) {
    Dic_CutDef = d[0];
  }
}

// Decided by the descriptor alone and without regard to case. "%IMD" is a prefix, so whatever
// follows it is accepted; the two others must match in full.
bool TGClass_DictionaryDescription::IsInMem() const {
  const QString d = Descriptor();
  return SameText(d.left(4), u"%IMD") || SameText(d, u"$GEGTYPE") || SameText(d, u"$GEGBEHA");
}

void TGClass_DictionaryDescription::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("Descriptor") << QStringLiteral("DisplayName") << QStringLiteral("Options")
        << QStringLiteral("DefaultStandard") << QStringLiteral("Delimiters");
}

// ---------------------------------------------------------------------------------------
// Sign, graphic, grammar, types

void TGClass_DictionaryCodeSign::DrawSign(TDrawSign& ASign) const {
  ASign.Reset();
  // A second sign of 0 means there is none. MainSignC must agree with the number of entries filled
  // here, and the value beside each sign depends on whether it stands alone (1) or in a pair (3).
  if (Sign2() != 0) {
    ASign.MainSign[0] = {Sign1(), 3};
    ASign.MainSign[1] = {Sign2(), 3};
    ASign.MainSignC = 2;
  } else {
    ASign.MainSign[0] = {Sign1(), 1};
    ASign.MainSignC = 1;
  }
  ASign.BackColor = BackColor();
  ASign.SignColor = SignColor();
  ASign.Transparent = Transparent();
}

QString TGClass_DictionaryCodeSign::GetUserClassName() { return ResStr(QX_Fill); }

void TGClass_DictionaryCodeGrammar::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("UseGrammar") << QStringLiteral("GrammarType");
}

// Any number other than 0 and 1 gives the attributes, so there is no out-of-range answer. The
// result can be null, as HasTypeInfo also allows for.
TGClass_IDList* TGClass_DictionaryCodeTypes::ListByNumber(int AListNr) const {
  return AListNr == 0 ? Types() : AListNr == 1 ? Transitions() : Attributes();
}

bool TGClass_DictionaryCodeTypes::HasTypeInfo() const {
  qsizetype n = 0;
  for (TGClass_IDList* l : {Types(), Transitions(), Attributes()}) n += l ? l->Count() : 0;
  return n > 0;
}

QString TGClass_DictionaryCodeTypes::GetUserClassName() { return ResStr(QX_NotDefined); }

void TGClass_DictionaryCodeTypes::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("Types") << QStringLiteral("Transitions") << QStringLiteral("Attributes");
}

// ---------------------------------------------------------------------------------------
// Code definitions

void TGClass_DictionaryCodeDef::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_LocalizeStrings* texts = Long_LocalizeStrings();
  // A definition that carries just the stored text gets it entered under the language of its own
  // standard, so that later lookups through the list find it. Lists that already have texts are
  // left alone, because those take precedence over the stored text.
  if (texts && texts->Count() == 0 && !LongStream().isEmpty())
    texts->SetString(GetTranslationTypeResourceLanguage(CodeStandard()), LongStream());
}

QString TGClass_DictionaryCodeDef::Long() const { return LocalizedText(*this, 2, Long_LocalizeStrings()); }
void TGClass_DictionaryCodeDef::SetLong(const QString& V) { SetLocalizedText(*this, 2, Long_LocalizeStrings(), V); }
QString TGClass_DictionaryCodeDef::LongWithoutComment() const { return TextWithoutComment(Long()); }

// The way back from AfterInitClass: the text of the definition's own language goes to the stored
// property. SetLong may have left the text of another user language there. An empty text is not
// copied, so the stored one survives a missing translation.
void TGClass_DictionaryCodeDef::SetLongStream() {
  TGClass_LocalizeStrings* texts = Long_LocalizeStrings();
  if (!texts) return;
  const QString s = texts->GetString(GetTranslationTypeResourceLanguage(CodeStandard()));
  if (!s.isEmpty()) SetPVString(2, s);
}

QString TGClass_DictionaryCodeDef::GetUserClassName() {
  if (CodeStandard() == 0) return ResStr(QX_NotDefined);
  return GetTranslationTypeName(CodeStandard());
}

void TGClass_DictionaryCodeDef::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("CodeStandard") << QStringLiteral("Long") << QStringLiteral("Norm")
        << QStringLiteral("Long_LocalizeStrings") << QStringLiteral("Grammar");
}

TGClass_DictionaryCodeDef* TGClass_DictionaryCodeDefs::Def(int Index) const {
  return ItemAs<TGClass_DictionaryCodeDef>(this, Index);
}

// Goes through the definitions in list order, and the first with the standard wins. The walk in
// CodeListsStep follows the same rule; change both together, or the long-text list and DefaultLong
// will disagree.
TGClass_DictionaryCodeDef* TGClass_DictionaryCodeDefs::FindCodeDef(qint32 ATranslateLanguage) const {
  for (int i = 0; i < Count(); ++i)
    if (TGClass_DictionaryCodeDef* d = Def(i); d && d->CodeStandard() == ATranslateLanguage) return d;
  return nullptr;
}

TGClass_DictionaryCodeDef* TGClass_DictionaryCodeDefs::DefaultCodeDef() { return FindCodeDef(GetLanguageID()); }

void TGClass_DictionaryCodeDefs::CheckDefaultItem() {
  const qint32 language = GetLanguageID();
  // A negative language number means there is no default to provide. Otherwise the definition is
  // added if it is absent, so repeated calls add nothing more.
  if (language >= 0 && !FindCodeDef(language)) LanguageCodeDefNeeded(language);
}

TGClass_DictionaryCodeDef* TGClass_DictionaryCodeDefs::LanguageCodeDefNeeded(qint32 ATranslateLanguage) {
  if (TGClass_DictionaryCodeDef* d = FindCodeDef(ATranslateLanguage)) return d;
  auto* d = AddItemOf<TGClass_DictionaryCodeDef>(this);
  // The standard is narrowed to 16 bits. The number passed must lie in 0 to 65535, or FindCodeDef
  // will not find the new definition under it and the next call adds another.
  d->SetCodeStandard(quint16(ATranslateLanguage));
  return d;
}

void TGClass_DictionaryCodeDefs::RemoveCodeDef(qint32 ATRC) {
  if (TGClass_DictionaryCodeDef* d = FindCodeDef(ATRC)) FreeI(d);
}

// Does nothing without a source definition. Whether AToTRC already has a definition is for the
// caller to know: with two of the same standard, FindCodeDef answers with whichever stands first.
void TGClass_DictionaryCodeDefs::CopyCodeDef(qint32 AFromTRC, qint32 AToTRC) {
  TGClass_DictionaryCodeDef* source = FindCodeDef(AFromTRC);
  if (!source) return;
  auto* copy = QuarloCast<TGClass_DictionaryCodeDef>(AddClassCopyToCollection(source));
  copy->SetCodeStandard(quint16(AToTRC));
}

QString TGClass_DictionaryCodeDefs::GetUserClassName() { return ResStr(QX_Languages); }

void TGClass_DictionaryCodeDefs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SetCodeCollectionInfo(CollectionOptions, TGClass_DictionaryCodeDef::StaticClass(), 1);
}

// ---------------------------------------------------------------------------------------
// Codes

void TGClass_DictionaryCode::SetBaseOption(int Bit, bool Value) {
  const quint32 mask = 1u << Bit;
  SetCodeBaseOptions(Value ? (CodeBaseOptions() | mask) : (CodeBaseOptions() & ~mask));
}

QString TGClass_DictionaryCode::DefaultLong() const {
  TGClass_DictionaryCodeDef* d = CodeDefs() ? CodeDefs()->DefaultCodeDef() : nullptr;
  return d ? d->Long() : QString();
}
void TGClass_DictionaryCode::SetDefaultLong(const QString& V) {
  // Without a default definition the text is dropped silently. New codes have one because
  // AfterAddCollectionItem calls CheckDefaultItem. The long-text list of the collection is not
  // told of the change.
  if (TGClass_DictionaryCodeDef* d = CodeDefs() ? CodeDefs()->DefaultCodeDef() : nullptr) d->SetLong(V);
}
QString TGClass_DictionaryCode::DefaultNormText() const {
  TGClass_DictionaryCodeDef* d = CodeDefs() ? CodeDefs()->DefaultCodeDef() : nullptr;
  return d ? d->Norm() : QString();
}
void TGClass_DictionaryCode::SetDefaultNormText(const QString& V) {
  if (TGClass_DictionaryCodeDef* d = CodeDefs() ? CodeDefs()->DefaultCodeDef() : nullptr) d->SetNorm(V);
}

// Turns option bits into a number from 1 to 6, the lowest set bit winning: bits 2 and 3 together
// give 3. No bit among 0 to 5 gives 0.
qint32 TGClass_DictionaryCode::CodeGroupOptionType() const {
  for (int bit = 0; bit <= 5; ++bit)
    if (HasCodeGroupOption(bit)) return bit + 1;
  return 0;
}

// The counterpart of CodeGroupOptionType: 3 becomes 1 << 2 = 4, and a number outside 1 to 6
// becomes 0. The whole option value is replaced, so bits set before do not remain.
void TGClass_DictionaryCode::SetCodeGroupOptionType(qint32 V) {
  SetCodeGroupOptions(V >= 1 && V <= 6 ? (1u << (V - 1)) : 0u);
}

bool TGClass_DictionaryCode::CodeHasInputCategory(const QString& AInputCategory) const {
  return CategoryListHas(CodeCategories(), AInputCategory);
}

bool TGClass_DictionaryCode::HasTypeID(quint32 ID) const {
  TGClass_IDList* l = CodeTypes() ? CodeTypes()->Types() : nullptr;
  return l && l->HasID(ID);
}
bool TGClass_DictionaryCode::HasAttributeID(quint32 ID) const {
  TGClass_IDList* l = CodeTypes() ? CodeTypes()->Attributes() : nullptr;
  return l && l->HasID(ID);
}
// True when at least one type of this code is among the attributes of the other. Types 7 and 9
// here and attribute 9 there are enough. Note the direction: swapping the two codes asks a
// different question.
bool TGClass_DictionaryCode::AllowedAttributeOf(const TGClass_DictionaryCode* ADictionaryCode) const {
  TGClass_IDList* types = CodeTypes() ? CodeTypes()->Types() : nullptr;
  if (!types || !ADictionaryCode) return false;
  for (qsizetype i = 0; i < types->Count(); ++i)
    if (ADictionaryCode->HasAttributeID(types->GetID(i))) return true;
  return false;
}

// Packs flags and number type into one value whose bit positions differ from those of the base
// options. A colon with dctnu_Menge1 gives bit 5 and bit 2, 32 + 4 = 36. A number type not listed
// in the switch leaves no bit. SetObjectCodeOpt must mirror any change made here.
quint32 TGClass_DictionaryCode::GetObjectCodeOpt() const {
  quint32 v = 0;
  auto put = [&v](int bit, bool on) { if (on) v |= 1u << bit; };
  put(1, TranslateOptionRemoveSeparator());
  put(5, SyntaxOptionColon());
  put(6, SyntaxOptionParenthesis());
  put(7, GraphicOptionRemoveSign());
  switch (TranslateNumberType()) {
    case dctnu_Anteil1: put(3, true); break;
    case dctnu_Anteil2: put(4, true); break;
    case dctnu_Menge1: put(2, true); break;
    case dctnu_Menge2: put(8, true); break;
    case dctnu_Qualitaet: put(9, true); break;
    case dctnu_Menge3: put(10, true); break;
    default: break;
  }
  return v;
}

// Unpacks what GetObjectCodeOpt packs. From 36, bit 5 sets base option 0 and bit 2 selects
// dctnu_Menge1; base options whose bit is missing are cleared.
void TGClass_DictionaryCode::SetObjectCodeOpt(quint32 Value) {
  auto bit = [Value](int b) { return ((Value >> b) & 1u) != 0; };
  SetBaseOption(2, bit(1));
  SetBaseOption(0, bit(5));
  SetBaseOption(1, bit(6));
  SetBaseOption(3, bit(7));
  // One number type can be stored, so the sequence decides when several bits are set: 12 has bits
  // 2 and 3 and gives dctnu_Anteil1, because 3 stands before 2. With none of them set the type
  // becomes dctnu_Empty.
  const std::pair<int, TDictCodeTranslateNumberType> order[] = {{3, dctnu_Anteil1}, {4, dctnu_Anteil2},
                                                                {2, dctnu_Menge1},  {8, dctnu_Menge2},
                                                                {9, dctnu_Qualitaet}, {10, dctnu_Menge3}};
  TDictCodeTranslateNumberType type = dctnu_Empty;
  for (const auto& [b, t] : order)
    if (bit(b)) {
      type = t;
      break;
    }
  SetTranslateNumberType(type);
}

QString TGClass_DictionaryCode::TranslationLong(qint32 ATranslateLanguage, bool RemoveComment) const {
  TGClass_DictionaryCodeDefs* defs = CodeDefs();
  if (!defs) return {};
  // Language 0 stands for the default standard. Any other number is matched exactly, without
  // falling back on the default.
  TGClass_DictionaryCodeDef* d = ATranslateLanguage == 0 ? defs->DefaultCodeDef() : defs->FindCodeDef(ATranslateLanguage);
  if (!d) return {};
  return RemoveComment ? d->LongWithoutComment() : d->Long();
}

// Takes the first non-empty text in the order of AStandards, not in that of the definitions. With
// RemoveComment a text made up of a bracketed comment alone counts as empty, and the search goes
// on.
QString TGClass_DictionaryCode::FirstLong(const QList<qint32>& AStandards, bool RemoveComment) const {
  TGClass_DictionaryCodeDefs* defs = CodeDefs();
  if (!defs) return {};
  for (qint32 standard : AStandards)
    if (TGClass_DictionaryCodeDef* d = defs->FindCodeDef(standard)) {
      const QString s = RemoveComment ? d->LongWithoutComment() : d->Long();
      if (!s.isEmpty()) return s;
    }
  return {};
}

QString TGClass_DictionaryCode::TranslationLong(qint32 ATranslateLanguage, bool UseInputLanguage,
                                                bool UseUILanguage) const {
  // With neither flag the answer is strict: the text of that one language or nothing. With a flag
  // ATranslateLanguage plays no part; the languages to search follow from the user's settings, and
  // the default text closes the gap.
  if (!UseInputLanguage && !UseUILanguage) return TranslationLong(ATranslateLanguage, true);
  TResourceLanguage language = UserLanguage;
  // The data input language goes before the language of the user interface unless it is set to
  // automatic.
  if (UseInputLanguage && UserDataInputLanguage != gstr_automatic) language = UserDataInputLanguage;
  const QString s = FirstLong(TranslationTypeSearchIDs(language), true);
  return s.isEmpty() ? TextWithoutComment(DefaultLong()) : s;
}

QString TGClass_DictionaryCode::TranslationInputLong() const {
  const QString s = TranslationLong(0, true, false);
  return s.isEmpty() ? TextWithoutComment(DefaultLong()) : s;
}

QString TGClass_DictionaryCode::TranslationNorm(qint32 ATranslateLanguage) const {
  TGClass_DictionaryCodeDefs* defs = CodeDefs();
  if (!defs) return {};
  TGClass_DictionaryCodeDef* d = ATranslateLanguage == 0 ? defs->DefaultCodeDef() : defs->FindCodeDef(ATranslateLanguage);
  if (!d) return {};
  const QString norm = d->Norm();
  // A norm text stored as a blank between two apostrophes stands for one real blank. That keeps it
  // apart from the empty answer, which means no norm text or no definition.
  return norm == QLatin1String("' '") ? QStringLiteral(" ") : norm;
}

QString TGClass_DictionaryCode::FindLong(bool UseDefaultLong, const QList<qint32>& LongSearchIDs) const {
  if (UseDefaultLong) return DefaultLong();
  const QString s = FirstLong(LongSearchIDs, false);
  return s.isEmpty() ? DefaultLong() : s;
}

void TGClass_DictionaryCode::AddLongToList(bool UseDefaultLong, const QList<qint32>& LongSearchIDs, TStringList& List) {
  QString text = FindLong(UseDefaultLong, LongSearchIDs);
  // A text already in the list gets its code appended, so the entries can be told apart: the
  // second "Dummy" with code D becomes "Dummy [D]", while the first stays plain.
  // TextWithoutComment takes such an ending off again.
  if (List.IndexOf(text) >= 0) text += QStringLiteral(" [") + Code() + u']';
  List.AddObject(text, this);
}

// SortUp orders the codes by this value. InSortedOrder compares the codes directly on the strength
// of it, and the binary searches need that order, so a different sort value here would break both.
TVariant TGClass_DictionaryCode::GetSortValue() { return TVariant(Code()); }

TGClass_DictionaryCodes* TGClass_DictionaryCode::OwnerCodes() const {
  // The class asked of the owner itself: an owner that is being destroyed answers its base.
  return ParentQuarlo && ParentQuarlo->ClassType() == TGClass_DictionaryCodes::StaticClass()
             ? static_cast<TGClass_DictionaryCodes*>(ParentQuarlo)
             : nullptr;
}

void TGClass_DictionaryCode::SetCode(const QString& Value) {
  TGClass_DictionaryCodes* codes = OwnerCodes();
  // With no current index there is nothing to correct, and the code is just written. CODE_Add
  // comes this way, as adding the item has put the index out of date.
  if (!codes || !codes->CodeIndexCurrent()) {
    SetPVString(1, Value);
    return;
  }
  // The old code must be read before it is overwritten, because the index is keyed by it. The item
  // keeps its place in the list; a rename that changes the order needs a new sort before a binary
  // search can be relied on.
  const QString old = Code();
  SetPVString(1, Value);
  codes->CodeRenamed(this, old, Code());
}

namespace {
// The class of an input property: a code or definition there shows no child node.
constexpr int kInputPropertyClassID = 864;
}  // namespace

void TGClass_DictionaryCodeDef::TreeViewUI_CreateChildNodes() {
  if (HasAsParent(kInputPropertyClassID)) return;
  TreeViewUI_AddChildClass(Sign());
}

void TGClass_DictionaryCode::TreeViewUI_CreateChildNodes() {
  if (HasAsParent(kInputPropertyClassID)) return;
  TGClass_DictionaryCodeDefs* defs = CodeDefs();
  if (!defs) return;
  // Building the tree can change the data: a missing default definition is created here so that
  // its sign can be shown.
  defs->CheckDefaultItem();
  if (TGClass_DictionaryCodeDef* def = defs->DefaultCodeDef()) TreeViewUI_AddChildClass(def->Sign());
}

void TGClass_Dictionary::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(Codes());
  if (TGClass_DictionaryTree* tree = DictionaryTree()) TreeViewUI_AddChildClass(tree->RootNode());
}

void TGClass_DictionaryCode::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  // The default definition has to exist before texts are given, since SetDefaultLong and
  // SetDefaultNormText do nothing without it.
  if (TGClass_DictionaryCodeDefs* defs = CodeDefs()) defs->CheckDefaultItem();
  // Its code is given after this (CODE_Add indexes it then).
  if (TGClass_DictionaryCodes* codes = OwnerCodes()) codes->CodeIndexOutOfDate();
}

void TGClass_DictionaryCode::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  // The index is not given the old and new code here as it is in SetCode, so it cannot be
  // corrected and is dropped as a whole.
  if (TGClass_DictionaryCodes* codes = OwnerCodes()) codes->CodeIndexOutOfDate();
}

void TGClass_DictionaryCode::FreeRuntime() {
  // Its code is already gone with its items: the index is made again.
  if (TGClass_DictionaryCodes* codes = OwnerCodes()) codes->CodeIndexOutOfDate();
  TG_Quarlo::FreeRuntime();
}

void TGClass_DictionaryCode::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("Code") << QStringLiteral("CodeBaseOptions") << QStringLiteral("CodeDefs")
        << QStringLiteral("TranslateNumberType") << QStringLiteral("CodeTypes");
}

// ---------------------------------------------------------------------------------------
// Long-text index

void TDictionaryCodesLongReferences::Add(const QString& ADefaultLong, qint32 ACodeItemIndex) {
  // Assign leaves the items unsorted until they are needed, but upper_bound requires order.
  // Sorting comes first.
  Sorted();
  auto it = std::upper_bound(FItems.begin(), FItems.end(), ADefaultLong,
                             [](const QString& text, const TDictionaryCodesLongItem& item) {
                               return QString::compare(text, item.DefaultLong, Qt::CaseSensitive) < 0;
                             });
  // The keys of FFirst are views of characters owned by the strings in FItems. Moving items inside
  // the vector moves the string handles and not their characters, so existing keys stay valid. The
  // new key is taken from the stored item and not from the argument, whose characters may not
  // last.
  it = FItems.insert(it, TDictionaryCodesLongItem{ADefaultLong, ACodeItemIndex});
  // Equal texts before it stay first.
  if (!FFirst.contains(QStringView(ADefaultLong))) FFirst.insert(QStringView(it->DefaultLong), ACodeItemIndex);
}

void TDictionaryCodesLongReferences::Assign(std::vector<TDictionaryCodesLongItem> AItems) {
  // Cleared before the items are replaced, as its keys point into the texts of the old ones.
  FFirst.clear();
  FItems = std::move(AItems);
  // Fewer than two items are in order as they are; longer lists wait until Sorted() is called.
  FSorted = FItems.size() < 2;
  // Texts X, Y, X at codes 0, 1, 2 are entered from the back: X gives 2, Y gives 1, then X is
  // overwritten with 0. An exact lookup therefore needs no sorting.
  FFirst.reserve(qsizetype(FItems.size()));
  // The stable order keeps equal texts in this order: walking backwards leaves each text with
  // the first of its items.
  for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
    FFirst.insert(QStringView(it->DefaultLong), it->CodeItemIndex);
}

// The first call after Assign reorders the items in place although the method is const, so for
// threads it counts as a write. Later calls just return the list.
const std::vector<TDictionaryCodesLongItem>& TDictionaryCodesLongReferences::Sorted() const {
  if (!FSorted) {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const TDictionaryCodesLongItem& a, const TDictionaryCodesLongItem& b) {
                       return QString::compare(a.DefaultLong, b.DefaultLong, Qt::CaseSensitive) < 0;
                     });
    FSorted = true;
  }
  return FItems;
}

// AIndex is a position in the sorted texts, not a code index. When the text is absent it is the
// place where the text would go: among "Ab" and "Ad", "Ac" gives false and 1, and "Ae" gives false
// and 2, which is one past the end.
bool TDictionaryCodesLongReferences::Search(const QString& ADefaultLong, int& AIndex) const {
  const std::vector<TDictionaryCodesLongItem>& items = Sorted();
  auto it = std::lower_bound(items.begin(), items.end(), ADefaultLong,
                             [](const TDictionaryCodesLongItem& item, const QString& text) {
                               return QString::compare(item.DefaultLong, text, Qt::CaseSensitive) < 0;
                             });
  AIndex = int(it - items.begin());
  return it != items.end() && it->DefaultLong == ADefaultLong;
}

// ---------------------------------------------------------------------------------------
// Code collection

void TGClass_DictionaryCodes::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FLongReferences = std::make_unique<TDictionaryCodesLongReferences>();
  FExtIntCodes = std::make_unique<TStringList>();
  // With sorting on and duplicates ignored, a code added twice stands in the list once.
  FExtIntCodes->SetSorted(true);
  FExtIntCodes->SetCaseSensitive(true);
  FExtIntCodes->SetDuplicates(dupIgnore);
}

void TGClass_DictionaryCodes::Free() noexcept {
  // The last code first: the memory pool hands out what was given back last first, so the
  // next load of a dictionary takes the codes' blocks in the order they stand in memory
  // (released from the first code on, every second load would walk memory downwards).
  const TQuarloItemReleaseScope releases;
  CodeIndexOutOfDate();
  // The size is read anew in each round because FreeI takes the item out of the list. The loop
  // ends through that removal.
  for (qsizetype n = Items().size(); n > 0; n = Items().size()) {
    // The codes ahead are fetched while this one is released (as FreeAll does).
    if (n >= 2) __builtin_prefetch(Items()[n - 2]);
    if (n >= 5) {
      const char* ahead = reinterpret_cast<const char*>(Items()[n - 5]);
      for (int line = 0; line < 256; line += 64) __builtin_prefetch(ahead + line);
    }
    FreeI(Items()[n - 1]);
  }
  TG_Quarlo::Free();
}

void TGClass_DictionaryCodes::FreeRuntime() {
  // The walk, index and snapshot hold bare pointers to codes and are emptied before the base
  // releases the rest. From here on FLongReferences is null, which the preparation and search by
  // default text test for.
  FAppendWalk.reset();
  FCodeIndex.clear();
  CodeIndexOutOfDate();
  FItemSnapshot.clear();
  FLongReferences.reset();
  FExtIntCodes.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_DictionaryCodes::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  PrepareRuntimes();
}

QString TGClass_DictionaryCodes::GetUserClassName() { return ResStr(QX_ListOfCodes); }

void TGClass_DictionaryCodes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  SetCodeCollectionInfo(CollectionOptions, TGClass_DictionaryCode::StaticClass(), 1);
}

TGClass_DictionaryCode* TGClass_DictionaryCodes::CodeAt(int Index) const {
  return ItemAs<TGClass_DictionaryCode>(this, Index);
}

namespace {
// The codes stand in the order SortUp(false) gives and carry the sort numbers it would set:
// each code's sort value is after the one before it, or equal with a larger sort number, and
// the sort numbers count 1, 2, 3 ... in order. Sorting would then change nothing.
bool InSortedOrderOfSortValues(const TG_Quarlo& codes) {
  TVariant previous;
  qint32 position = 0;
  for (TG_Object* item : codes.Items()) {
    TG_Quarlo* q = item->AsQuarlo();
    if (!q) continue;
    // Items that are not a TG_Quarlo take no number. Sort numbers 1, 2, 4 fail at the third item,
    // where 3 is expected, even if the values themselves are in order.
    if (q->SortID != ++position) return false;
    TVariant key = q->GetSortValue();
    if (position > 1 && CompareSortVariants(previous, key, false) > 0) return false;
    previous = std::move(key);
  }
  return true;
}

// The same for a list of codes alone, whose sort value is their code: the codes compared as
// the sort compares texts, without a variant each.
bool InSortedOrder(const TG_Quarlo& codes) {
  QString previous;
  qint32 position = 0;
  for (TG_Object* item : codes.Items()) {
    TG_Quarlo* q = item->AsQuarlo();
    if (!q) continue;
    // Another class may give a different sort value, so the whole list is then judged by sort
    // values from the start. The exact class test also makes the cast below valid.
    if (q->ClassType() != TGClass_DictionaryCode::StaticClass()) return InSortedOrderOfSortValues(codes);
    if (q->SortID != ++position) return false;
    QString code = static_cast<const TGClass_DictionaryCode*>(q)->Code();
    if (position > 1 && QStringView(previous).compare(QStringView(code)) > 0) return false;
    previous = std::move(code);
  }
  return true;
}
}  // namespace

void TGClass_DictionaryCodes::PrepareRuntimes() {
  // A loaded dictionary is stored sorted: the check costs one comparison per code where the
  // sort costs a few per code and a sort value each. The lists with the languages check
  // the order in their own walk over the codes and sort first when it is not kept.
  PrepareCodeLists(true);
}

void TGClass_DictionaryCodes::PrepareLongReferences() { PrepareCodeLists(false); }

namespace {
// How many codes ahead the preparation asks for the memory of a code.
constexpr int kPrepareAhead = 4;
}  // namespace

void TGClass_DictionaryCodes::PrepareCodeLists(bool WithLanguages) {
  // Before InitRuntime and after FreeRuntime there is no long-text list to fill. Sorting and the
  // languages are still seen to when asked for.
  if (!FLongReferences) {
    if (WithLanguages) {
      if (!InSortedOrder(*this)) SortUp(false);
      PrepareLanguageList();
    }
    return;
  }
  // With the languages (PrepareRuntimes) the walk also checks that the codes stand sorted
  // as InSortedOrder sees it; a code out of order sorts the list, and the walk begins
  // again. When items other than codes of exactly this class stand in the list,
  // InSortedOrder itself checks after the walk.
  bool checkOrder = WithLanguages;
  // At most two rounds: the second runs with the order check off, so nothing can mark it unsorted
  // and EndCodeLists succeeds.
  for (;;) {
    TCodeListsWalk walk;
    walk.WithLanguages = WithLanguages;
    walk.CheckOrder = checkOrder;
    BeginCodeLists(walk, Count());
    for (int k = 0; k < Count() && !walk.Unsorted; ++k) {
      // A loaded code's objects follow it in memory: the walk asks for a later code's
      // first kilobyte while it reads this one (a hint only; nothing depends on it).
      if (k + kPrepareAhead < Count()) {
        const char* ahead = reinterpret_cast<const char*>(Items()[k + kPrepareAhead]);
        for (int line = 0; line < 1024; line += 64) __builtin_prefetch(ahead + line);
      }
      CodeListsStep(walk, k);
    }
    if (EndCodeLists(walk)) return;
    // Nothing reads the half-made lists while the codes sort; the walk then begins again.
    checkOrder = false;
    // BeginCodeLists has already set the index count, so the half-filled index would pass for
    // complete if anything searched during the sort.
    CodeIndexOutOfDate();
    SortUp(false);
  }
}

void TGClass_DictionaryCodes::BeginCodeLists(TCodeListsWalk& AWalk, qsizetype ACount) {
  // A walk without the languages leaves the existing language list as it is.
  if (AWalk.WithLanguages) FLanguages.clear();
  AWalk.Count = ACount;
  FCodeIndex.clear();
  FCodeIndex.reserve(ACount);
  // The index is true for this count once the walk has ended; an equal code sets it out of
  // date (IndexCode), and the rest of the walk leaves it.
  FCodeIndexCount = ACount;
  // Positions that turn out to hold no code stay null, which makes SEARCH_CodeByDefaultLong use
  // the list itself.
  FItemSnapshot.assign(size_t(ACount), nullptr);
  AWalk.Longs.reserve(size_t(ACount));
  // The default standard of every code is the dictionary's (DefaultLong asks it per code).
  AWalk.Language = GetLanguageID();
}

// Handles one position. The positions must come in rising order from 0 and once each, since the
// order check compares with the code of the step before. After an unsorted code further steps do
// nothing.
void TGClass_DictionaryCodes::CodeListsStep(TCodeListsWalk& AWalk, int AIndex) {
  if (AWalk.Unsorted) return;
  QString code;
  bool haveCode = false;
  if (AWalk.CheckOrder && !AWalk.CheckAfter)
    if (TG_Quarlo* q = Items()[AIndex]->AsQuarlo()) {
      if (q->ClassType() != TGClass_DictionaryCode::StaticClass()) {
        AWalk.CheckAfter = true;
      } else {
        code = static_cast<const TGClass_DictionaryCode*>(q)->Code();
        haveCode = true;
        // The same two tests as in InSortedOrder. With A1, B2, A9 numbered 1, 2, 3 the third step
        // finds B2 greater than A9 and stops before entering A9 anywhere. An equal code passes as
        // long as its sort number follows on.
        AWalk.Unsorted = q->SortID != ++AWalk.Position ||
                         (AWalk.Position > 1 && QStringView(AWalk.Previous).compare(QStringView(code)) > 0);
        AWalk.Previous = code;
        if (AWalk.Unsorted) return;
      }
    }
  TGClass_DictionaryCode* c = CodeAt(AIndex);
  if (!c) return;
  FItemSnapshot[size_t(AIndex)] = c;
  // One walk over the code's definitions: the first of the default standard (as
  // FindCodeDef finds it) and, with the languages, every standard in the order met.
  TGClass_DictionaryCodeDef* def = nullptr;
  if (TGClass_DictionaryCodeDefs* defs = c->CodeDefs())
    for (int i = 0; i < defs->DefCount(); ++i) {
      TGClass_DictionaryCodeDef* d = defs->Def(i);
      if (!d) continue;
      const qint32 standard = d->CodeStandard();
      if (!def && standard == AWalk.Language) def = d;
      if (AWalk.WithLanguages) {
        if (!FLanguages.contains(standard)) FLanguages.append(standard);
      } else if (def) {
        // Without the languages the default definition is all that is wanted, so the rest of the
        // definitions can be passed over.
        break;
      }
    }
  // A code without a default definition is still entered, with an empty text. The search by
  // default text refuses empty texts, so such entries are not found by it.
  AWalk.Longs.push_back({def ? def->Long() : QString(), AIndex});
  // The code already read for the order check is used again. Once two equal codes have been met
  // the index is given up, and filling it further would be wasted.
  if (FCodeIndexCount != -1) IndexCode(c, haveCode ? code : c->Code());
}

bool TGClass_DictionaryCodes::EndCodeLists(TCodeListsWalk& AWalk) {
  // The walk stopped comparing at an item of another class, so the order of the whole list is
  // settled here, before the long texts with their positions are taken over.
  if (!AWalk.Unsorted && AWalk.CheckAfter) AWalk.Unsorted = !InSortedOrder(*this);
  if (AWalk.Unsorted) return false;
  FLongReferences->Assign(std::move(AWalk.Longs));
  if (!CodeIndexCurrent()) FCodeIndex.clear();  // equal codes: no index
  return true;
}

// Starts a walk that runs along while codes are appended, so that they need no second pass. The
// order of calls is this one with the expected number, CodeAppended after each code, then
// EndAppendedCodes. It applies to an empty list alone, because the walk must see position 0 first.
void TGClass_DictionaryCodes::BeginAppendedCodes(qsizetype ACount) {
  FAppendWalk.reset();
  if (!FLongReferences || Count() != 0) return;  // EndAppendedCodes prepares the lists whole
  FAppendWalk = std::make_unique<TCodeListsWalk>();
  FAppendWalk->WithLanguages = true;
  FAppendWalk->CheckOrder = true;
  BeginCodeLists(*FAppendWalk, ACount);
}

void TGClass_DictionaryCodes::CodeAppended() {
  // A code has to be complete when this is called, as the step reads its code, sort number and
  // definitions. Codes beyond the announced number are left out because the snapshot was sized for
  // it: with 3 announced and 4 appended, the fourth is skipped and EndAppendedCodes rebuilds
  // everything.
  if (FAppendWalk && Count() <= FAppendWalk->Count) CodeListsStep(*FAppendWalk, Count() - 1);
}

void TGClass_DictionaryCodes::EndAppendedCodes() {
  // Taken out of the member first, so no walk is left behind on either way out.
  const std::unique_ptr<TCodeListsWalk> walk = std::move(FAppendWalk);
  if (walk && walk->Count == Count() && EndCodeLists(*walk)) return;
  // Out of order, or not the codes announced: the lists are made whole (sorting first).
  PrepareRuntimes();
}

// Empty codes are not entered; SEARCH_SearchCode does not ask the index for them either. Entering
// the same code object twice under its key changes nothing.
void TGClass_DictionaryCodes::IndexCode(TGClass_DictionaryCode* ACode, const QString& AKey) {
  if (AKey.isEmpty()) return;
  // For a new key the hash creates a null pointer, and that is how a free slot is told from a
  // taken one. Two codes with the same key give up the whole index rather than let one of them
  // hide the other.
  TGClass_DictionaryCode*& slot = FCodeIndex[AKey];
  if (!slot)
    slot = ACode;
  else if (slot != ACode)
    CodeIndexOutOfDate();  // two equal codes
}

void TGClass_DictionaryCodes::CodeRenamed(TGClass_DictionaryCode* ACode, const QString& AOldKey,
                                          const QString& ANewKey) {
  if (!CodeIndexCurrent() || AOldKey == ANewKey) return;
  if (!AOldKey.isEmpty()) {
    const auto it = FCodeIndex.constFind(AOldKey);
    if (it == FCodeIndex.cend() || it.value() != ACode) {
      CodeIndexOutOfDate();  // not the code the index holds
      return;
    }
    // Renaming A to B removes A and enters B. If another code already holds B, IndexCode finds the
    // slot taken and puts the index out of date.
    FCodeIndex.erase(it);
  }
  IndexCode(ACode, ANewKey);
}

// Collects the codes that end in a digit from 0 to 9: "AB12" goes in, "AB1C" does not. Empty codes
// are ruled out first, because they have no last character to look at.
void TGClass_DictionaryCodes::PrepareExtIntCodes() {
  if (!FExtIntCodes) return;
  FExtIntCodes->Clear();
  for (int k = 0; k < Count(); ++k) {
    TGClass_DictionaryCode* c = CodeAt(k);
    const QString code = c ? c->Code() : QString();
    if (!code.isEmpty() && code.back() >= u'0' && code.back() <= u'9') FExtIntCodes->Add(code);
  }
}

void TGClass_DictionaryCodes::PrepareLanguageList() {
  FLanguages.clear();
  for (int k = 0; k < Count(); ++k) {
    TGClass_DictionaryCode* c = CodeAt(k);
    TGClass_DictionaryCodeDefs* defs = c ? c->CodeDefs() : nullptr;
    if (!defs) continue;
    for (int i = 0; i < defs->DefCount(); ++i)
      if (TGClass_DictionaryCodeDef* d = defs->Def(i); d && !FLanguages.contains(d->CodeStandard()))
        FLanguages.append(d->CodeStandard());
  }
}

TGClass_DictionaryCode* TGClass_DictionaryCodes::SEARCH_SearchCode(const QString& ACode, bool IgnoreCase) const {
  // A current index is final: a code it lacks is answered with null, without searching further.
  if (!IgnoreCase && CodeIndexCurrent() && !ACode.isEmpty()) return FCodeIndex.value(ACode, nullptr);
  // Binary search, which needs the codes to stand in the order of the comparison used. Among equal
  // codes it returns the one it happens to meet first, which need not be the first in the list. An
  // item that is no code ends the search with null.
  int lo = 0, hi = Count() - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    TGClass_DictionaryCode* c = CodeAt(mid);
    if (!c) return nullptr;
    const int order = CompareCodes(c->Code(), ACode, IgnoreCase);
    if (order == 0) return c;
    if (order < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return nullptr;
}

// Returns -1 for an empty text, and also when no lists exist. The answer reflects the texts as
// they were when the list was last prepared.
int TGClass_DictionaryCodes::SEARCH_CodeIndexByDefaultLong(const QString& ADefaultLong) const {
  if (ADefaultLong.isEmpty() || !FLongReferences) return -1;
  return FLongReferences->FirstCodeItemIndex(ADefaultLong);
}

TGClass_DictionaryCode* TGClass_DictionaryCodes::SEARCH_CodeByDefaultLong(const QString& ADefaultLong) const {
  const int index = SEARCH_CodeIndexByDefaultLong(ADefaultLong);
  if (index < 0) return nullptr;
  // The code that stood at the index when the index was built, while it still stands there
  // (so it is alive); otherwise whatever code stands there now.
  if (index < Count() && size_t(index) < FItemSnapshot.size() && FItemSnapshot[size_t(index)] &&
      Items()[index] == static_cast<TG_Object*>(FItemSnapshot[size_t(index)]))
    return FItemSnapshot[size_t(index)];
  return CodeAt(index);
}

// No prepared list covers texts in the input language, so the codes are asked in turn up to the
// first match. The cost grows with the number of codes and their definitions.
TGClass_DictionaryCode* TGClass_DictionaryCodes::SEARCH_CodeByInputLong(const QString& AInputLong) const {
  if (AInputLong.isEmpty()) return nullptr;
  for (int k = 0; k < Count(); ++k)
    if (TGClass_DictionaryCode* c = CodeAt(k); c && c->TranslationInputLong() == AInputLong) return c;
  return nullptr;
}

TGClass_DictionaryCode* TGClass_DictionaryCodes::SEARCH_SearchCodeByDefaultNormText(const QString& ANormText) const {
  if (ANormText.isEmpty()) return nullptr;
  for (int k = 0; k < Count(); ++k)
    if (TGClass_DictionaryCode* c = CodeAt(k); c && c->DefaultNormText() == ANormText) return c;
  return nullptr;
}

TGClass_DictionaryCode* TGClass_DictionaryCodes::CODE_Add(const QString& ACode, const QString& ALong,
                                                          const QString& ANorm) {
  // Must be read before the item is added, because AfterAddCollectionItem puts the index out of
  // date.
  const bool indexed = CodeIndexCurrent();
  auto* c = AddItemOf<TGClass_DictionaryCode>(this);
  c->SetCode(ACode);
  c->SetDefaultLong(ALong);
  c->SetDefaultNormText(ANorm);
  if (indexed) {
    // The index was complete before and lacks just this code, so it is made current for the new
    // count. The count comes first: IndexCode may put the index out of date over an equal code,
    // and setting the count afterwards would undo that. Sorting and the long-text list are left to
    // the caller.
    FCodeIndexCount = Count();
    IndexCode(c, c->Code());
  }
  return c;
}

void TGClass_DictionaryCodes::CODE_DeleteCode(const QString& ACode) {
  for (int k = 0; k < Count(); ++k)
    if (TGClass_DictionaryCode* c = CodeAt(k); c && c->Code() == ACode) {
      FreeI(c);
      // Positions behind the deleted code move down by one: after deleting position 3, the code
      // from 4 stands at 3, and stored positions would point one too far. The lists are therefore
      // made anew. The loop ends here, so later codes that are equal stay.
      PrepareExtIntCodes();
      PrepareLongReferences();
      PrepareLanguageList();
      return;
    }
}

int TGClass_DictionaryCodes::GetNearestIndex(const QString& AKey, bool SearchLong) const {
  // 0 is also the answer for an empty list, so the caller has to check Count() before using it as
  // a position.
  if (AKey.isEmpty() || Count() == 0) return 0;
  int index = 0;
  if (SearchLong) {
    int at = 0;
    FLongReferences->Search(AKey, at);
    // After every long text: the last code (no code follows).
    index = at < FLongReferences->Count() ? FLongReferences->Item(at).CodeItemIndex : Count() - 1;
  } else {
    int lo = 0, hi = Count() - 1;
    // -1 marks that no exact match was met. The search then ends with lo at the first code greater
    // than the key: for A, C, E and key D that is 2, the position of E.
    index = -1;
    while (lo <= hi) {
      const int mid = lo + (hi - lo) / 2;
      const int order = CompareCodes(CodeAt(mid)->Code(), AKey, false);
      if (order == 0) {
        index = mid;
        break;
      }
      if (order < 0)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    if (index < 0) index = lo;
  }
  // A key after the last code leaves lo at Count(): F among A, C, E gives 3 and is brought back to
  // 2. The limit also holds for positions taken from the long-text list.
  return std::clamp(index, 0, Count() - 1);
}

void TGClass_DictionaryCodes::RemoveCodeCategories() {
  for (int k = 0; k < Count(); ++k)
    if (TGClass_DictionaryCode* c = CodeAt(k)) c->SetCodeCategories(QString());
}

bool TGClass_DictionaryCodes::HasSyntaxOptionMeasurementPoint() const {
  for (int k = 0; k < Count(); ++k)
    if (TGClass_DictionaryCode* c = CodeAt(k); c && c->SyntaxOptionMeasurementPoint()) return true;
  return false;
}

// ---------------------------------------------------------------------------------------
// Dictionary

void TGClass_Dictionary::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // The option stands in the description, which the code collection does not consult, so the
  // dictionary starts this preparation itself.
  if (Description() && Description()->UseExtIntCodes() && Codes()) Codes()->PrepareExtIntCodes();
  PARAMS_PrepareAllowedNumbers();
}

// DefaultCodeDef and the long-text list both depend on this number. After the default standard
// changes, the list still holds the texts of the former one until it is prepared again.
qint32 TGClass_Dictionary::GetLanguageID() {
  return Description() ? Description()->DefaultStandard() : TG_Quarlo::GetLanguageID();
}

QString TGClass_Dictionary::GetUserClassName() {
  return ResStr(QX_Dictionary) + u' ' + (Description() ? Description()->DisplayName() : QString());
}

TSTMIdf TGClass_Dictionary::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 2049;
  return SharedStmIdf(u"Quarlo20-DICSTM");
}

void TGClass_Dictionary::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));
  if (version.VHi > 1) {
    // The codes in bulk where the dictionary's own load knows the stream whole.
    if (!LoadDictionaryInBulk(*this, S)) TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  // The earlier form: one legacy dictionary object, read with 8-bit texts and converted.
  S.SetPosition(0);
  std::unique_ptr<TSObject> legacy;
  {
    // The 8-bit text mode is confined to this block, so the conversion below and later reads run
    // with the previous mode, even if reading throws.
    TStreamStringModeScope ansi(0);
    legacy = GetSObject(S);
  }
  const auto* dictionary = dynamic_cast<const TWBO_DIC*>(legacy.get());
  // Covers both no object at all and an object of another class, since the cast gives null for
  // either.
  if (!dictionary) RaiseStreamReadError();
  AssignLegacyDictionary(*dictionary, *this);
}

void TGClass_Dictionary::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("Description") << QStringLiteral("DisplayName") << QStringLiteral("Codes")
        << QStringLiteral("Params") << QStringLiteral("TypeParams") << QStringLiteral("DictionaryTree");
}

void TGClass_Dictionary::REFRESH_CodesRuntimes() {
  TGClass_DictionaryCodes* codes = Codes();
  if (!codes) return;
  // Sorting has to come first, because the long-text list stores positions of codes. The language
  // list is not renewed here.
  codes->SortUp(false);
  codes->PrepareLongReferences();
  if (Description() && Description()->UseExtIntCodes()) codes->PrepareExtIntCodes();
}

void TGClass_Dictionary::PrepareEmptyDictionary(const QString& ADescriptor, const QString& ADisplayName,
                                                const QString& ADelimiters, quint32 AOptions,
                                                quint16 AClassLanguage) {
  TGClass_DictionaryDescription* d = Description();
  d->SetDescriptor(ADescriptor);
  d->SetDisplayName(ADisplayName);
  // Set before a code is added: the new code gets its default definition for this standard, and
  // the text "Dummy" goes into that definition.
  d->SetDefaultStandard(AClassLanguage);
  d->SetOptions(AOptions);
  // Comes after the options, as the delimiters are split at once according to
  // TwoLevelDelimiters().
  d->SetDelimiters(ADelimiters);
  Codes()->CODE_Add(QStringLiteral("D"), QStringLiteral("Dummy"), QString());
  // CODE_Add leaves the long-text and language lists untouched, so both are made here.
  Codes()->PrepareLongReferences();
  Codes()->PrepareLanguageList();
  if (TGClass_DictionaryTreeNode* root = DictionaryTree()->RootNode()) {
    root->SetNodeType(dicttn_class);
    root->SetNodeName(ADisplayName);
  }
}

// Brings the stored texts of codes and parameters back to the language of their own standard. Just
// the default definitions are handled; those of other standards keep what they have.
void TGClass_Dictionary::LocalizeToStream() {
  TGClass_DictionaryCodes* codes = Codes();
  for (int k = 0; codes && k < codes->CodeCount(); ++k)
    if (TGClass_DictionaryCodeDef* d = codes->CodeAt(k)->CodeDefs()->DefaultCodeDef()) d->SetLongStream();
  TGClass_DictionaryParams* params = Params();
  for (int k = 0; params && k < params->ParamCount(); ++k)
    if (TGClass_DictionaryParamDef* d = params->Param(k)->ParamDefs()->DefaultParamDef()) d->SetContentStream();
}

bool TGClass_Dictionary::HasSymbol(qint32 ATRC) const {
  TGClass_DictionaryCodes* codes = Codes();
  for (int k = 0; codes && k < codes->CodeCount(); ++k) {
    TGClass_DictionaryCodeDef* d = codes->CodeAt(k)->CodeDefs()->FindCodeDef(ATRC);
    if (!d) return false;
    if (d->Graphic() && d->Graphic()->SymbolNumber() != 0) return true;
  }
  return false;
}

namespace {
// Returns false so that a check can refuse and return in one statement. A successful check leaves
// ValidInfo untouched, so its initial state is up to the caller.
bool Refuse(TTG_ValidInfo& ValidInfo, quint16 msg) {
  ValidInfo.IsValid = false;
  ValidInfo.ErrorMessage = ResStr(msg);
  return false;
}
}  // namespace

bool TGClass_Dictionary::VALID_IsValidCode(TGClass_DictionaryCode* ADictionaryCode, TTG_ValidInfo& ValidInfo) const {
  const QString code = ADictionaryCode->Code();
  if (code.isEmpty()) return Refuse(ValidInfo, QX_EnterCode);
  if (!TGClass_DictionaryDescription::CheckSpaces(code)) return Refuse(ValidInfo, QX_CodeWithBlanks);
  TGClass_DictionaryCodes* codes = Codes();
  for (int k = 0; codes && k < codes->CodeCount(); ++k) {
    TGClass_DictionaryCode* other = codes->CodeAt(k);
    // The code itself is left out by comparing objects, so the check works for a code already in
    // the list as well as for one not yet added. Case counts: "a1" and "A1" may stand side by
    // side.
    if (other != ADictionaryCode && other->Code() == code) return Refuse(ValidInfo, QX_CodeAssigned);
  }
  return true;
}

bool TGClass_Dictionary::VALID_IsValidDefaultLong(TGClass_DictionaryCode* ADictionaryCode,
                                                  TTG_ValidInfo& ValidInfo) const {
  const QString text = ADictionaryCode->DefaultLong();
  if (text.isEmpty()) return Refuse(ValidInfo, QX_TextRequired);
  TGClass_DictionaryCodes* codes = Codes();
  for (int k = 0; codes && k < codes->CodeCount(); ++k) {
    TGClass_DictionaryCode* other = codes->CodeAt(k);
    // The search by default text finds the first of several equal texts, so a second code with the
    // same text could not be reached that way. Bracketed comments count as part of the text: "Bore
    // [a]" and "Bore [b]" are different.
    if (other != ADictionaryCode && other->DefaultLong() == text) return Refuse(ValidInfo, QX_TextAssigned);
  }
  return true;
}
