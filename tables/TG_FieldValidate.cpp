/*
 * Keeps the runtime side of a field's input rules: the edit mask cut from the picture, and a
 * sorted list that translates between dictionary texts and codes. The list exists from InitRuntime
 * to FreeRuntime, and the methods using it dereference it unchecked, so they must run between
 * those two calls.
 */
#include "tables/TG_FieldValidate.h"

#include "base/Quarlo.StringLists.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_InputForms = 4130;

// The code of a dictionary entry; false for any other object.
bool DictionaryCodeOf(void* AObject, QString& ACode) {
  const TGClass_DictionaryCode* code = QuarloDynCast<TGClass_DictionaryCode>(static_cast<TG_Quarlo*>(AObject));
  if (!code) return false;
  ACode = code->Code();
  return true;
}
}  // namespace

void TGClass_FieldValidate::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FDictionaryLongItems = CreateSortedStringList();
}

void TGClass_FieldValidate::FreeRuntime() {
  FDictionaryLongItems.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_FieldValidate::ResetSettings() {
  ResetProperties();
  // The list is a plain member rather than a declared property, so it is emptied separately.
  FDictionaryLongItems->Clear();
}

QString TGClass_FieldValidate::ValidateMask() const {
  const QString picture = ValidatePicture();
  // "00/00;1;_" gives "00/00"; a picture without a semicolon is returned whole.
  const qsizetype p = picture.indexOf(QLatin1Char(';'));
  return p < 0 ? picture : picture.left(p);
}

void TGClass_FieldValidate::SetDictionaryLongItems(const TStringList& Items) {
  FDictionaryLongItems->Clear();
  for (int i = 0; i < Items.Count(); ++i) FDictionaryLongItems->AddObject(Items[i], Items.Objects(i));
}

QString TGClass_FieldValidate::GetDictionaryCodeString(const QString& LongString) const {
  int index = -1;
  QString code;
  // Find depends on the list being sorted. Text that is not listed, or whose object is no
  // dictionary code, comes back unchanged.
  if (FDictionaryLongItems->Find(LongString, index) && DictionaryCodeOf(FDictionaryLongItems->Objects(index), code))
    return code;
  return LongString;
}

QString TGClass_FieldValidate::GetDictionaryLongString(const QString& CodeString) const {
  QString code;
  // The list is ordered by long text, not by code, so this is a linear scan; the first match
  // ignoring case wins.
  for (int i = 0; i < FDictionaryLongItems->Count(); ++i)
    if (DictionaryCodeOf(FDictionaryLongItems->Objects(i), code) && SameText(code, CodeString))
      return (*FDictionaryLongItems)[i];
  return CodeString;
}

QString TGClass_InputMasksRef::GetUserClassName() { return ResStr(QX_InputForms); }
