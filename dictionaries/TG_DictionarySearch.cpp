// The code searches of a dictionary: single codes under an uncertainty sign and a
// restriction, codes by text, the splitting of concatenated codes, the adjectival form of a
// long text, the long-text lists and the look-ups of map-sheet dictionaries.
#include <algorithm>

#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryCodeSearch.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {
constexpr quint16 kMsgTooLong = 8894;
constexpr quint16 kMsgLongNotFound = 1866;

// Only these two characters count as an uncertainty sign; with another FZ value the searches below
// look up the plain code alone.
bool IsSign(QChar c) { return c == u'?' || c == u'!'; }

// Binary search of a code list sorted ordinally by code.
TGClass_DictionaryCode* SearchSorted(const TDictionaryCodeList& Sorted, const QString& Code) {
  // The list must be in the same ordinal order as this comparison and hold no null, because Code()
  // is called on each entry reached.
  const auto it = std::lower_bound(Sorted.cbegin(), Sorted.cend(), Code,
                                   [](const TGClass_DictionaryCode* c, const QString& k) { return c->Code() < k; });
  // lower_bound gives the first code not below the text, so equality is still tested: in "A", "C"
  // a search for "B" lands on "C" and answers null.
  return it != Sorted.cend() && (*it)->Code() == Code ? *it : nullptr;
}

// The codes of the class nodes, sorted by code; empty when they hold none.
TDictionaryCodeList SortedClassCodes(const TGClass_Dictionary& D, const QString& ClassNodes) {
  TDictionaryCodeList list;
  D.TREE_GetCodesForClassData(ClassNodes, list);
  // Nulls must go before the sort, whose comparison dereferences both sides.
  list.removeAll(nullptr);
  std::sort(list.begin(), list.end(),
            [](const TGClass_DictionaryCode* a, const TGClass_DictionaryCode* b) { return a->Code() < b->Code(); });
  return list;
}

// The lookup of one text (step 4 of the code search).
struct TCodeLookup {
  const TGClass_Dictionary& D;
  TDictionaryQueryRestriction* R;
  // Kept apart from the list itself, because a prepared list may be empty and must not be built
  // again.
  bool ClassPrepared = false;
  TDictionaryCodeList ClassCodes;

  // Without class nodes the whole dictionary is searched, otherwise only the codes of the class.
  // The class list is built on the first search that needs it and reused by later calls on the
  // same object.
  TGClass_DictionaryCode* Find(const QString& Text) {
    if (Text.isEmpty()) return nullptr;
    if (!R || R->ClassNodes.isEmpty()) {
      TGClass_DictionaryCodes* codes = D.Codes();
      return codes ? codes->SEARCH_SearchCode(Text, false) : nullptr;
    }
    if (!ClassPrepared) {
      ClassCodes = SortedClassCodes(D, R->ClassNodes);
      ClassPrepared = true;
    }
    // EmptyClass lets the caller tell a class without codes from a text that is merely not in the
    // class.
    if (ClassCodes.isEmpty()) {
      R->EmptyClass = true;
      return nullptr;
    }
    return SearchSorted(ClassCodes, Text);
  }
};

// Reads up to Length ASCII digits starting at From. Ok turns false for an empty part, another
// character or a number too large for int; the result is then 0. A part cut short by the end of
// the code is still accepted.
int CodeNumber(const QString& Code, int From, int Length, bool& Ok) {
  const QString part = Code.mid(From, Length);
  Ok = !part.isEmpty();
  // isDigit also accepts digits of other scripts, hence the extra limit to 127.
  for (const QChar c : part)
    if (!c.isDigit() || c.unicode() > 127) Ok = false;
  return Ok ? part.toInt(&Ok) : 0;
}
}  // namespace

// FZ is both input and output: if the code stored together with its sign is found, FZ becomes a
// blank, as the sign now belongs to the code. For Code "AB" and FZ '?', "AB?" is tried first and
// "AB" second. A null result leaves FZ unchanged.
TGClass_DictionaryCode* TGClass_Dictionary::SEARCH_CODEExt(const QString& Code, QChar& FZ,
                                                           TDictionaryQueryRestriction* Restriction) const {
  if (Restriction) {
    Restriction->EmptyClass = false;
    // The prefix is tested on the code without its sign, before either search.
    if (!Restriction->CodeStartsWith.isEmpty() && !Code.startsWith(Restriction->CodeStartsWith)) return nullptr;
  }
  if (!Restriction || Restriction->ClassNodes.isEmpty()) {
    bool signTaken = false;
    TGClass_DictionaryCode* c = SearchCodeWithSign(Codes(), Code, FZ, &signTaken);
    if (signTaken) FZ = u' ';
    return c;
  }
  // One lookup object serves both tries, so the class codes are collected and sorted once.
  TCodeLookup lookup{*this, Restriction, false, {}};
  if (IsSign(FZ)) {
    if (TGClass_DictionaryCode* c = lookup.Find(Code + FZ)) {
      FZ = u' ';
      return c;
    }
  }
  return lookup.Find(Code);
}

// ASignTaken is optional and reports whether the hit includes the sign. AFZ is passed by value, so
// blanking the sign is left to the caller.
TGClass_DictionaryCode* SearchCodeWithSign(const TGClass_DictionaryCodes* ACodes, const QString& ACode, QChar AFZ,
                                           bool* ASignTaken) {
  if (ASignTaken) *ASignTaken = false;
  if (!ACodes) return nullptr;
  // An empty ACode still gets this try, so a code consisting of the sign alone can be found.
  if (IsSign(AFZ))
    if (TGClass_DictionaryCode* c = ACodes->SEARCH_SearchCode(ACode + AFZ, false)) {
      if (ASignTaken) *ASignTaken = true;
      return c;
    }
  return ACode.isEmpty() ? nullptr : ACodes->SEARCH_SearchCode(ACode, false);
}

bool TGClass_Dictionary::SEARCH_CODEExistExt(const QString& Code, QChar& FZ,
                                             TDictionaryQueryRestriction* Restriction) const {
  return SEARCH_CODEExt(Code, FZ, Restriction) != nullptr;
}

bool TGClass_Dictionary::SEARCH_CODEExists(const QString& Code) const {
  return Codes() && !Code.isEmpty() && Codes()->SEARCH_SearchCode(Code, false);
}

QString TGClass_Dictionary::SEARCH_DefaultLong(const QString& Code, bool IgnoreCase) const {
  TGClass_DictionaryCode* c = Codes() ? Codes()->SEARCH_SearchCode(Code, IgnoreCase) : nullptr;
  return c ? c->DefaultLong() : QString();
}

// False means either an unknown code or a code with an empty long text; ResultLong is overwritten
// in both cases.
bool TGClass_Dictionary::SEARCH_DefaultLong(const QString& Code, QString& ResultLong, bool IgnoreCase) const {
  ResultLong = SEARCH_DefaultLong(Code, IgnoreCase);
  return !ResultLong.isEmpty();
}

bool TGClass_Dictionary::SEARCH_InputLong(const QString& Code, QString& ResultLong) const {
  TGClass_DictionaryCode* c = Codes() ? Codes()->SEARCH_SearchCode(Code, false) : nullptr;
  ResultLong = c ? c->TranslationInputLong() : QString();
  return !ResultLong.isEmpty();
}

QString TGClass_Dictionary::SEARCH_CODEGetDefaultNormText(const QString& Code) const {
  TGClass_DictionaryCode* c = Codes() ? Codes()->SEARCH_SearchCode(Code, false) : nullptr;
  return c ? c->DefaultNormText() : QString();
}

bool TGClass_Dictionary::SEARCH_CODEIsMeasurementPointCode(const QString& Code) const {
  TGClass_DictionaryCode* c = Codes() ? Codes()->SEARCH_SearchCode(Code, false) : nullptr;
  return c && c->SyntaxOptionMeasurementPoint();
}

bool TGClass_Dictionary::SEARCH_CODEIsWellDesignPoint(const QString& Code) const {
  TGClass_DictionaryCode* c = Codes() ? Codes()->SEARCH_SearchCode(Code, false) : nullptr;
  return c && c->SyntaxOptionWellDesignPoint();
}

// FZ goes through SEARCH_CODEExt and may come back blank. The result is null for an empty or
// unknown code and for a code without definitions.
TGClass_DictionaryCodeDef* TGClass_Dictionary::SEARCH_CodeDef(const QString& Code, qint32 ATranslateLanguage,
                                                              QChar& FZ) const {
  if (Code.isEmpty()) return nullptr;
  TGClass_DictionaryCode* c = SEARCH_CODEExt(Code, FZ, nullptr);
  if (!c || !c->CodeDefs()) return nullptr;
  // Language 0 stands for the default standard of the dictionary; without a description it stays
  // 0.
  const qint32 language =
      ATranslateLanguage != 0 ? ATranslateLanguage : (Description() ? qint32(Description()->DefaultStandard()) : 0);
  return c->CodeDefs()->FindCodeDef(language);
}

TGClass_DictionaryCodeDef* TGClass_Dictionary::SEARCH_CodeDef(const QString& Code, qint32 ATranslateLanguage) const {
  QChar fz = u' ';
  return SEARCH_CodeDef(Code, ATranslateLanguage, fz);
}

// The plain code is tried before the one with the sign, the reverse of SEARCH_CODEExt. An unknown
// code, or one with an empty CodeDB, comes back unchanged, so the result can be used without a
// further test.
QString TGClass_Dictionary::SEARCH_GetRecodeDB(const QString& Code, QChar FZ) const {
  if (Code.isEmpty() || !Codes()) return Code;
  TGClass_DictionaryCode* c = Codes()->SEARCH_SearchCode(Code, false);
  if (!c && IsSign(FZ)) c = Codes()->SEARCH_SearchCode(Code + FZ, false);
  return c && !c->CodeDB().isEmpty() ? c->CodeDB() : Code;
}

// A dictionary that does not use this list accepts every code.
bool TGClass_Dictionary::SEARCH_CodeInExtIntCodes(const QString& Code) const {
  if (!Description() || !Description()->UseExtIntCodes()) return true;
  int index = 0;
  // The entry at the found index is compared again, so only the exact spelling counts, however
  // Find compares.
  return Codes() && Codes()->ExtIntCodes().Find(Code, index) && Codes()->ExtIntCodes().Strings(index) == Code;
}

// The exact search is left to the code collection; ignoring case scans all codes and takes the
// first match in collection order.
QString TGClass_Dictionary::SEARCH_CodeStringByDefaultLong(const QString& DefaultLong, bool IgnoreCase) const {
  TGClass_DictionaryCodes* codes = Codes();
  if (!codes || DefaultLong.isEmpty()) return {};
  if (!IgnoreCase) {
    TGClass_DictionaryCode* c = codes->SEARCH_CodeByDefaultLong(DefaultLong);
    return c ? c->Code() : QString();
  }
  for (int k = 0; k < codes->CodeCount(); ++k)
    if (TGClass_DictionaryCode* c = codes->CodeAt(k); c && SameText(c->DefaultLong(), DefaultLong)) return c->Code();
  return {};
}

bool TGClass_Dictionary::SEARCH_CodeStringByDefaultLong(const QString& DefaultLong, QString& ResultCode) const {
  ResultCode = SEARCH_CodeStringByDefaultLong(DefaultLong, false);
  return !ResultCode.isEmpty();
}

// AEmptyClass is true only if class data was given and yields no code; a text that is unknown or
// outside the class gives false with AEmptyClass false.
bool TGClass_Dictionary::SEARCH_CodeStringByInputLong(const QString& AInputLong, const QString& AClassData,
                                                      QString& AResultCode, bool& AEmptyClass) const {
  AResultCode.clear();
  AEmptyClass = false;
  if (AInputLong.isEmpty() || !Codes()) return false;
  TDictionaryCodeList classCodes;
  // The class is resolved before the text is searched, so an empty class is reported even when the
  // text is unknown.
  if (!AClassData.isEmpty()) {
    TREE_GetCodesForClassData(AClassData, classCodes);
    classCodes.removeAll(nullptr);
    if (classCodes.isEmpty()) {
      AEmptyClass = true;
      return false;
    }
  }
  // Default longs take precedence; the input long is tried only when no default long matches.
  TGClass_DictionaryCode* c = Codes()->SEARCH_CodeByDefaultLong(AInputLong);
  if (!c) c = Codes()->SEARCH_CodeByInputLong(AInputLong);
  if (!c) return false;
  // Only the code found in the whole dictionary is tested against the class.
  if (!AClassData.isEmpty() && !classCodes.contains(c)) return false;
  AResultCode = c->Code();
  return true;
}

QString TGClass_Dictionary::SEARCH_CodeStringByInputLong(const QString& AInputLong) const {
  QString code;
  bool emptyClass = false;
  return SEARCH_CodeStringByInputLong(AInputLong, QString(), code, emptyClass) ? code : QString();
}

// Splits from the right: each round takes the longest tail of the rest that is a code and puts it
// at the front, so the list ends in reading order. With the codes "ab" and "c", "abc=" gives "ab",
// "c", "=". Entries already in CodeList stay behind the new ones.
void TGClass_Dictionary::SEARCH_ConcatCodes(const QString& AConcatCode, TDictionaryQueryRestriction* Restriction,
                                            TStringList& CodeList) const {
  static const QString kEquals = QStringLiteral("=");
  QString rest = AConcatCode;
  while (!rest.isEmpty()) {
    // Every single character is accepted, so each round takes at least one character.
    for (qsizetype i = 0; i < rest.size(); ++i) {
      QString candidate = rest.mid(i);
      if (candidate.endsWith(u'=')) {
        // The "=" becomes an entry of its own. The same trailing sign is met again for each
        // shorter tail, so it is added only if the front entry is not already "=".
        if (CodeList.Count() == 0 || CodeList.Strings(0) != kEquals) CodeList.InsertObject(0, kEquals, nullptr);
        while (candidate.endsWith(u'=')) candidate.chop(1);
        // Reached when the rest consists of "=" alone; nothing is left to look up.
        if (candidate.isEmpty()) {
          rest.truncate(i);
          break;
        }
      }
      // Set anew for each call, as SEARCH_CODEExt takes it by reference; a blank means no sign is
      // appended to the candidate.
      QChar noSign = u' ';
      if (TGClass_DictionaryCode* c = SEARCH_CODEExt(candidate, noSign, Restriction)) {
        CodeList.InsertObject(0, candidate, c);
        // Cutting at i rather than by the candidate's length also removes the "=" signs chopped
        // off above.
        rest.truncate(i);
        break;
      }
      // No code starts here, so the character is kept with a null object, which marks it as
      // unknown to the caller.
      if (candidate.size() == 1) {
        CodeList.InsertObject(0, candidate, nullptr);
        rest.truncate(i);
        break;
      }
    }
  }
}

// For the three listed ids every lowercase a and o is changed before the ending is added: "ton"
// becomes "tönlich". Any other id gives "ton=".
QString TGClass_Dictionary::SEARCH_ReplaceLich(const QString& S, qint32 ATranslateLanguage) {
  if (ATranslateLanguage == 1 || ATranslateLanguage == 25 || ATranslateLanguage == 34) {
    QString r = S;
    r.replace(u'a', QChar(0xE4));
    r.replace(u'o', QChar(0xF6));
    return r + QStringLiteral("lich");
  }
  return S + u'=';
}

// Empty items between commas are dropped, and an item that is not a code is kept as typed.
QString TGClass_Dictionary::TRANSLATE_MultiCodeInputContent(const QString& AContent) const {
  QStringList items;
  for (const QString& part : AContent.split(u',')) {
    const QString item = part.trimmed();
    if (item.isEmpty()) continue;
    TGClass_DictionaryCode* c = Codes() ? Codes()->SEARCH_SearchCode(item, false) : nullptr;
    items << (c ? c->TranslationInputLong() : item);
  }
  return items.join(QStringLiteral(", "));
}

// InFieldDictionaryRestriction must be set, as it is written to before any test. An error marks
// the whole text, from 0 over its full length; ErrorNumber is not reset on success.
bool TGClass_Dictionary::SYNTAX_CheckLong(const QString& LongText, bool LongEdit, TTG_ValidInfo& ValidInfo) const {
  ValidInfo.ErrorLength = 0;
  ValidInfo.ErrorStart = 0;
  ValidInfo.InFieldDictionaryRestriction->EmptyClass = false;
  if (LongEdit || LongText.isEmpty()) return true;
  if (LongText.size() > ValidInfo.InFieldMaxLen) {
    ValidInfo.ErrorNumber = kMsgTooLong;
  } else {
    QString code;
    if (SEARCH_CodeStringByInputLong(LongText, QString(), code, ValidInfo.InFieldDictionaryRestriction->EmptyClass))
      return true;
    ValidInfo.ErrorNumber = kMsgLongNotFound;
  }
  ValidInfo.ErrorLength = qint32(LongText.size());
  return false;
}

// Accepts an optional sign, digits and at most one point or comma. "-1,5" and "5." pass; "1.2.3",
// "+" and an empty text fail.
bool TGClass_Dictionary::SYNTAX_CheckSimpleNumber(const QString& S) const {
  QString text = S;
  // Under this setting trailing percent signs are ignored, so "12%" is checked as "12".
  if (Description() && Description()->IsSEP3())
    while (text.endsWith(u'%')) text.chop(1);
  qsizetype i = 0;
  if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) ++i;
  int digits = 0;
  bool separator = false;
  for (; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c >= u'0' && c <= u'9') {
      ++digits;
    } else if ((c == u'.' || c == u',') && !separator) {
      separator = true;
    } else {
      return false;
    }
  }
  return digits > 0;
}

// BuildOptions is a bit set: 1 puts an empty entry first, 2 asks for tree order, 4 chooses the
// texts by language. List is cleared even if the dictionary has no codes.
void TGClass_Dictionary::GetDefaultLongs(TStringList& List, quint32 BuildOptions,
                                         TDictionaryQueryRestriction* Restriction,
                                         TResourceLanguage ListLanguage) const {
  List.Clear();
  TGClass_DictionaryCodes* codes = Codes();
  if (!codes) return;
  const TResourceLanguage language = ListLanguage != 0 ? ListLanguage : UserLanguage;
  bool useDefaultLong = true;
  QList<qint32> searchIDs;
  if (BuildOptions & 4u) {
    const TGClass_TranslationTypes* standards = TranslationTypesInstance();
    const qint32 standard = Description() ? qint32(Description()->DefaultStandard()) : 0;
    const TResourceLanguage resource =
        standards ? standards->GetTranslationTypeResourceLanguage(standard) : TResourceLanguage(0);
    // The default long serves only if the default standard has the requested language; otherwise
    // AddLongToList gets the search ids of that language.
    useDefaultLong = resource == language;
    if (!useDefaultLong && standards) standards->PrepareSearchIDs(language, searchIDs);
  }
  const bool emptyFirst = BuildOptions & 1u;
  TGClass_DictionaryTreeNode* root = DictionaryTree() ? DictionaryTree()->RootNode() : nullptr;
  // Tree order needs at least one node below the root; without one the sorted list is built
  // instead.
  const bool treeOrder = (BuildOptions & 2u) && root && root->ChildNodes() && root->ChildNodes()->NodeCount() > 0;
  TStringList temp;
  temp.SetCaseSensitive(false);
  if (emptyFirst) temp.Add(QString());
  if (treeOrder) {
    // Depth-first from the root in child order; the restriction does not apply here.
    QList<const TGClass_DictionaryTreeNode*> stack{root};
    while (!stack.isEmpty()) {
      const TGClass_DictionaryTreeNode* node = stack.takeLast();
      if (node != root && node->NodeType() == dicttn_code)
        if (TGClass_DictionaryCode* c = codes->SEARCH_SearchCode(node->NodeName(), false))
          c->AddLongToList(useDefaultLong, searchIDs, temp);
      // Children are pushed last to first, because takeLast must return the first child next.
      if (TGClass_DictionaryTreeNodes* children = node->ChildNodes())
        for (int k = children->NodeCount() - 1; k >= 0; --k)
          if (const TGClass_DictionaryTreeNode* child = children->Node(k)) stack.append(child);
    }
    List.BeginUpdate();
    List.AddStrings(temp);
    List.EndUpdate();
    return;
  }
  temp.SetSorted(true);
  // Different codes may share a long text, and each keeps its entry.
  temp.SetDuplicates(dupAccept);
  TDictionaryCodeList selected;
  if (Restriction && !Restriction->ClassNodes.isEmpty()) {
    TREE_GetCodesForClassData(Restriction->ClassNodes, selected);
  } else {
    for (int k = 0; k < codes->CodeCount(); ++k) selected.append(codes->CodeAt(k));
  }
  for (TGClass_DictionaryCode* c : selected) {
    if (!c) continue;
    if (Restriction && !Restriction->CodeStartsWith.isEmpty() && !c->Code().startsWith(Restriction->CodeStartsWith))
      continue;
    if (Restriction && !Restriction->InputCategory.isEmpty() && !c->CodeHasInputCategory(Restriction->InputCategory))
      continue;
    c->AddLongToList(useDefaultLong, searchIDs, temp);
  }
  List.AddStrings(temp);
}

// Characters 0 to 3 of a code give the easting and 5 to 8 the northing, both in thousands;
// character 4 is not checked. A code with 2534 and 5650 covers RW from 2534000 to below 2536000
// and HW from 5650000 to below 5652000.
QString TGClass_Dictionary::LANU_GetDGK5(double RW, double HW) const {
  TGClass_DictionaryCodes* codes = Codes();
  if (!codes) return {};
  for (int k = 0; k < codes->CodeCount(); ++k) {
    const TGClass_DictionaryCode* c = codes->CodeAt(k);
    if (!c) continue;
    bool okE = false, okN = false;
    const int e = CodeNumber(c->Code(), 0, 4, okE);
    const int n = CodeNumber(c->Code(), 5, 4, okN);
    // A code that is not a sheet number ends the search.
    if (!okE || !okN) return {};
    const double e0 = double(e) * 1000.0, n0 = double(n) * 1000.0;
    // The upper bounds are exclusive, so a point on the edge between two neighbouring sheets
    // belongs to just one.
    if (e0 <= RW && RW < e0 + 2000.0 && n0 <= HW && HW < n0 + 2000.0) return c->Code();
  }
  return {};
}

// Takes over only the source codes that equal their CodeDB, ignoring case. The present codes are
// destroyed, so pointers to them must not be kept; if nothing qualifies, the dictionary ends up
// without codes.
void TGClass_Dictionary::LANU_ReplaceDGK5R(const TGClass_Dictionary& ASourceDictionary) {
  TGClass_DictionaryCodes* codes = Codes();
  TGClass_DictionaryCodes* source = ASourceDictionary.Codes();
  if (!codes || !source) return;
  // The texts are collected before FreeAll, so they are still there if the source is this same
  // dictionary.
  QStringList taken;
  for (int k = 0; k < source->CodeCount(); ++k)
    if (const TGClass_DictionaryCode* c = source->CodeAt(k); c && SameText(c->Code(), c->CodeDB()))
      taken << c->Code();
  codes->FreeAll();
  for (const QString& code : taken) {
    AddItemOf<TGClass_DictionaryCode>(codes)->SetCode(code);
  }
}
