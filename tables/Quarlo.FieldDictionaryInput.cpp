/*
 * Connects a field definition with its dictionary: it names the input types, converts content
 * between code and long text, and validates it. Lookups go through LoadedDictionary, which returns
 * nullptr when the registration, the descriptor or the dictionary is missing; the conversions then
 * return their input unchanged. The input type of the field selects the branch in the conversions
 * and in the validation, so a new type has to be considered in each of them and in the name table.
 */
#include "tables/Quarlo.FieldDictionaryInput.h"

#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_DictionaryValidate.h"

namespace {

// The loaded dictionary of a descriptor.
TGClass_Dictionary* LoadedDictionary(const QString& ADescriptor) {
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  return registration && !ADescriptor.isEmpty() ? registration->GetDictionaryByDescriptor(ADescriptor) : nullptr;
}

// Accepts a null dictionary and one without codes, so callers can pass on the result of a lookup
// unchecked.
TGClass_DictionaryCode* FindCode(TGClass_Dictionary* ADictionary, const QString& ACode) {
  return ADictionary && ADictionary->Codes() ? ADictionary->Codes()->SEARCH_SearchCode(ACode, false) : nullptr;
}

}  // namespace

QString DictionaryInputTypeDescription(TVAL_InpFldType AType) {
  struct TNames {
    quint16 First, Last;
  };
  // The row number is the numeric value of the input type, so the rows must keep the order of the
  // enumeration. Row 0 is a filler, since the function returns "-" before reading it.
  static const TNames kNames[] = {{0, 0},       {5237, 5238}, {5239, 5240}, {5237, 5241}, {5237, 5241},
                                  {5239, 5242}, {5244, 7837}, {5244, 5245}, {5246, 5245}};
  // The upper limit also keeps an out-of-range value from indexing past the table.
  if (AType == TV_NoDict || int(AType) > int(TVKK_EditK)) return QStringLiteral("-");
  // Types 3 and 4 have the same message pair. Message 1833, inserted for TVQK_SingleNorm, keeps
  // their descriptions apart; without it the search by description would stop at type 3 and never
  // reach type 4.
  const TNames& n = kNames[AType];
  if (AType == TVQK_SingleNorm)
    return ResStr(n.First) + u'/' + ResStr(1833) + QStringLiteral(", ") + ResStr(n.Last);
  return ResStr(n.First) + QStringLiteral(", ") + ResStr(n.Last);
}

void BuildDictionaryInputTypeList(QStringList& List) {
  for (int t = TVQC_Single; t <= TVKK_EditK; ++t) List << DictionaryInputTypeDescription(TVAL_InpFldType(t));
}

void SetDictionaryInputTypeFromDescription(TGClass_FieldDef& AField, const QString& ADescription) {
  // The match is on the displayed text, so ADescription must come from the same message texts that
  // DictionaryInputTypeDescription uses now.
  for (int t = TVQC_Single; t <= TVKK_EditK; ++t)
    if (AnsiSameText(DictionaryInputTypeDescription(TVAL_InpFldType(t)), ADescription)) {
      AField.SetDictionaryInputType(TVAL_InpFldType(t));
      return;
    }
}

// DictionaryDesc is written only when the field names a dictionary; otherwise it keeps the
// caller's value.
bool DICT_GetDictDesc(const TGClass_FieldDef& AField, QString& DictionaryDesc) {
  if (AField.Field_Dic().isEmpty()) return false;
  DictionaryDesc = AField.Field_Dic();
  return true;
}

TGClass_Dictionary* DICT_GetDictionary(const TGClass_FieldDef& AField) { return LoadedDictionary(AField.Field_Dic()); }

// The descriptor is filled in before the lookup, so after a false result DictionaryDesc may still
// name a dictionary that is not loaded.
bool DICT_HasLoadedDictionary(const TGClass_FieldDef& AField, QString& DictionaryDesc) {
  return DICT_GetDictDesc(AField, DictionaryDesc) && LoadedDictionary(DictionaryDesc) != nullptr;
}

// Double fields are refused first, whatever their input type. Four input types qualify by
// themselves; for the rest the validation type decides, and a field without validate options gets
// false.
bool SupportSpellChecker(TGClass_FieldDef& AField) {
  if (AField.FieldType() == quardft_Double) return false;
  switch (AField.DictionaryInputType()) {
    case TVQC_Single:
    case TVQC_Multi:
    case TVKK_NoEditC:
    case TVKK_NoEditK: return true;
    default: break;
  }
  if (!AField.ValidateOptions) return false;
  const TVAL_VType type = AField.ValidateOptions->ValidateType();
  return type == VRangeV || type == VRealV;
}

QString DictionaryContentToControl(TGClass_FieldDef& AField, const QString& AContent) {
  TGClass_Dictionary* dictionary = DICT_GetDictionary(AField);
  if (!dictionary) return AContent;
  switch (AField.DictionaryInputType()) {
    case TVQK_Single:
    case TVQK_SingleNorm: {
      // A code that the dictionary does not know is shown as it is, so stored content does not
      // vanish from the control.
      TGClass_DictionaryCode* code = FindCode(dictionary, AContent);
      return code ? code->TranslationInputLong() : AContent;
    }
    case TVQK_Multi: return dictionary->TRANSLATE_MultiCodeInputContent(AContent);
    case TVKK_NoEditC:
      return AField.ValidateOptions ? AField.ValidateOptions->GetDictionaryLongString(AContent) : AContent;
    default: return AContent;
  }
}

// The reverse of DictionaryContentToControl for the single types and TVKK_NoEditC. TVQK_Multi has
// no case here: its control is read only, so its content comes back unchanged.
QString DictionaryContentFromControl(TGClass_FieldDef& AField, const QString& AContent) {
  TGClass_Dictionary* dictionary = DICT_GetDictionary(AField);
  if (!dictionary) return AContent;
  switch (AField.DictionaryInputType()) {
    case TVQK_Single:
    case TVQK_SingleNorm: {
      TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_CodeByInputLong(AContent);
      // Text without a matching code is passed on unchanged instead of being emptied.
      return code ? code->Code() : AContent;
    }
    case TVKK_NoEditC:
      return AField.ValidateOptions ? AField.ValidateOptions->GetDictionaryCodeString(AContent) : AContent;
    default: return AContent;
  }
}

bool DICT_GetDefaultLongs(const QString& ADescriptor, TStringList& ALongs) {
  TGClass_Dictionary* dictionary = LoadedDictionary(ADescriptor);
  if (!dictionary) return false;
  // Cleared only once the dictionary is found, which keeps the caller's list intact on failure.
  ALongs.Clear();
  ALongs.Add(QString());
  TGClass_DictionaryCodes* codes = dictionary->Codes();
  for (int k = 0; k < codes->CodeCount(); ++k)
    if (TGClass_DictionaryCode* code = codes->CodeAt(k)) ALongs.AddObject(code->TranslationInputLong(), code);
  return true;
}

void DictionaryContentValidate(TGClass_FieldDef& AField, const QString& AContent, bool ACheckRecordContent,
                               TTG_ValidInfo& AValidInfo, QString& AEditContent) {
  TGClass_FieldValidate* options = AField.ValidateOptions.get();
  // Returns without touching AValidInfo, so IsValid keeps the value the caller put there. The same
  // holds for input types that none of the branches below handles, such as TVKK_EditK.
  if (!options || options->ValidateDictionaryMissing()) return;
  const TVAL_InpFldType input = AField.DictionaryInputType();
  if (input >= TVQC_Single && input <= TVQK_Multi) {
    if (input == TVQK_Multi && !ACheckRecordContent) return;  // the control is read only
    TVAL_InpFldType checked = input;
    // Stored content holds codes, while the control shows long texts for these types. Record
    // content is therefore checked by the rules of the matching code type: TVQK_Single and
    // TVQK_SingleNorm as TVQC_Single, TVQK_Multi as TVQC_Multi.
    if (ACheckRecordContent && (input == TVQK_Single || input == TVQK_SingleNorm)) checked = TVQC_Single;
    if (ACheckRecordContent && input == TVQK_Multi) checked = TVQC_Multi;
    const QString keptMessage = AValidInfo.ErrorMessage;
    // A dictionary that the caller has already named takes precedence over the field's own, also
    // in the second lookup below.
    if (AValidInfo.InFieldDictionary.isEmpty()) AValidInfo.InFieldDictionary = AField.Field_Dic();
    // The dictionaries' check sets the message of its own finding; it follows the one held.
    AValidInfo.IsValid = ValidateDictionary(checked, AContent, AValidInfo);
    AValidInfo.ErrorMessage = keptMessage + AValidInfo.ErrorMessage;
    if (AValidInfo.IsValid || (input != TVQK_Single && input != TVQK_SingleNorm)) return;
    // A long text (or, for type 4, a standard text) stands for its code.
    const QString newMessage = AValidInfo.ErrorMessage.mid(keptMessage.size());
    if (TGClass_Dictionary* dictionary = LoadedDictionary(AValidInfo.InFieldDictionary)) {
      TGClass_DictionaryCodes* codes = dictionary->Codes();
      TGClass_DictionaryCode* code = input == TVQK_SingleNorm ? codes->SEARCH_SearchCodeByDefaultNormText(AContent)
                                                               : codes->SEARCH_SearchCode(AContent, false);
      if (code) {
        // The only place that writes AEditContent. The finding of the failed code check is dropped
        // here, and messages from before this call stay.
        AEditContent = code->TranslationInputLong();
        AValidInfo.ErrorMessage = keptMessage;
        AValidInfo.IsValid = true;
        return;
      }
    }
    AValidInfo.ErrorMessage = keptMessage + newMessage;
    return;
  }
  if (input == TVKK_NoEditC && ACheckRecordContent) {
    // The code must exist under the field's query restriction (leading text, class nodes);
    // the input category only marks a code, it rejects none.
    TGClass_Dictionary* dictionary = DICT_GetDictionary(AField);
    QChar noSign = u' ';
    // A dictionary that is not loaded makes the content invalid here, unlike in the conversions,
    // which let it pass.
    AValidInfo.IsValid =
        dictionary && dictionary->SEARCH_CODEExistExt(AContent, noSign, AValidInfo.InFieldDictionaryRestriction.get());
    if (!AValidInfo.IsValid) {
      // A code that exists but falls outside the restriction gets its long text put before the
      // message; an unknown code gets the message alone.
      TGClass_DictionaryCode* code = FindCode(dictionary, AContent);
      if (code && !code->DefaultLong().isEmpty()) AValidInfo.ErrorMessage += code->DefaultLong() + QStringLiteral("\r\n\r\n");
      AValidInfo.ErrorMessage += ResStrFmt(QX_EntryNotInDictionary, {AField.Field_Dic()});
    }
    return;
  }
  // Reached for user entries of TVKK_NoEditC and for both kinds of content of TVKK_NoEditK. The
  // content must equal one list item, so an empty text passes only if the list holds an empty
  // item.
  if (input == TVKK_NoEditC || input == TVKK_NoEditK) {
    const TStringList& items = options->DictionaryLongItems();
    bool found = false;
    for (int i = 0; i < items.Count() && !found; ++i) found = items[i] == AContent;
    AValidInfo.IsValid = found;
    if (!found) {
      AValidInfo.ErrorMessage += ResStr(QX_EntryNotInList);
      if (AValidInfo.ShowF1Text) AValidInfo.ErrorMessage += u' ' + ResStr(QX_EntryNotInListF1);
    }
  }
}
