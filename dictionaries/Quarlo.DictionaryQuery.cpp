/*
 * Fills the three search lists of a code query from a dictionary and filters one of them by the
 * typed text. SEARCH_FillQueryHelper chooses the candidate codes by the helper's restriction and
 * adds each to the lists with the code as the entry's object; GetVisibleList then reads the list
 * that the process-wide search mode selects. The lists must therefore be filled before they are
 * searched, and filled again after the restriction or the list language changes.
 */
#include "dictionaries/Quarlo.DictionaryQuery.h"

#include <QSet>

#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/Quarlo.TranslationTypeLink.h"
#include "dictionaries/TG_Dictionary.h"

int DicSearchListMode = 0;
bool DicSearchFullText = true;

namespace {
const bool kReset = RegisterProcessStateReset("DictionarySearchSettings", [] {
  DicSearchListMode = 0;
  DicSearchFullText = true;
});
}  // namespace

TDictionaryQueryHelper::TDictionaryQueryHelper()
    : Restriction(std::make_unique<TDictionaryQueryRestriction>()), ListLanguage(UserDataInputLanguage) {
  LongCodes.SetSorted(true);
  LongCodes.SetDuplicates(dupAccept);
}

// Empties the results only; the restriction, the list language and the edit state stay for the
// next filling.
void TDictionaryQueryHelper::Clear() {
  LongCodes.Clear();
  ShortCodes.Clear();
  DINCodes.Clear();
  DuplDinCodes = false;
}

void TDictionaryQueryHelper::GetVisibleList(const QString& SearchText, TStringList& DestList) const {
  // Cleared before the mode is looked at, so a mode other than 0, 1 or 2 gives an empty list.
  // DestList must not be one of the helper's own lists.
  DestList.Clear();
  const TStringList* source = DicSearchListMode == 0   ? &LongCodes
                              : DicSearchListMode == 1 ? &ShortCodes
                              : DicSearchListMode == 2 ? &DINCodes
                                                       : nullptr;
  if (!source) return;
  const QString upperSearch = AnsiUpperCase(SearchText);
  for (int i = 0; i < source->Count(); ++i) {
    // An empty search text matches each entry in both modes.
    const QString& entry = (*source)[i];
    const bool match = DicSearchFullText ? AnsiUpperCase(entry).contains(upperSearch)
                                         : AnsiSameText(entry.left(SearchText.size()), SearchText);
    if (match) DestList.AddObject(entry, source->Objects(i));
  }
}

// ---------------------------------------------------------------------------------------

void TGClass_Dictionary::SEARCH_FillQueryHelper(TDictionaryQueryHelper& QueryHelper) {
  const TResourceLanguage language =
      QueryHelper.ListLanguage == gstr_automatic ? UserLanguage : QueryHelper.ListLanguage;
  const qint32 defaultStandard = Description() ? Description()->DefaultStandard() : 0;
  // Default long texts serve unless a list language is asked for that differs from the default
  // standard's. With a German default standard and an English list, this is false and the English
  // standards are searched.
  const bool useDefaultLong = !(QueryHelper.DefineListLanguage &&
                                language != GetTranslationTypeResourceLanguage(defaultStandard));
  const QList<qint32> standards = useDefaultLong ? QList<qint32>() : TranslationTypeSearchIDs(language);
  QueryHelper.Clear();

  TDictionaryCodeList candidates;
  const TDictionaryQueryRestriction& restriction = *QueryHelper.Restriction;
  // Class nodes take precedence: when they are given, CodeStartsWith is not applied. The input
  // category below filters both kinds of candidates.
  if (!restriction.ClassNodes.isEmpty()) {
    TREE_GetCodesForClassData(restriction.ClassNodes, candidates);
  } else if (TGClass_DictionaryCodes* codes = Codes()) {
    for (int k = 0; k < codes->CodeCount(); ++k) {
      TGClass_DictionaryCode* c = codes->CodeAt(k);
      if (restriction.CodeStartsWith.isEmpty() || c->Code().startsWith(restriction.CodeStartsWith))
        candidates.append(c);
    }
  }
  // The norm texts listed so far, compared exactly: a dictionary of many thousand codes asks
  // once per code, which a walk of the list would make quadratic.
  QSet<QString> norms;
  for (TGClass_DictionaryCode* c : candidates) {
    if (!restriction.InputCategory.isEmpty() && !c->CodeHasInputCategory(restriction.InputCategory)) continue;
    QueryHelper.ShortCodes.AddObject(c->Code(), c);
    c->AddLongToList(useDefaultLong, standards, QueryHelper.LongCodes);
    const QString norm = c->DefaultNormText();
    if (norm.isEmpty()) continue;
    // The first code with a norm text represents it. If two codes share one text, DINCodes gets
    // one entry and DuplDinCodes becomes true, while both codes stay in ShortCodes.
    if (norms.contains(norm)) {
      QueryHelper.DuplDinCodes = true;
    } else {
      norms.insert(norm);
      QueryHelper.DINCodes.AddObject(norm, c);
    }
  }
}

// Fills a helper of its own, so a running query is not disturbed. A dictionary without norm texts
// counts as unique and sets DinCodesEmpty.
bool TGClass_Dictionary::SEARCH_UniqueDinCodes(bool& DinCodesEmpty) {
  TDictionaryQueryHelper helper;
  SEARCH_FillQueryHelper(helper);
  DinCodesEmpty = helper.DINCodes.Count() == 0;
  return !helper.DuplDinCodes;
}
