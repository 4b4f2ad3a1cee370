/*
 * Passes reads and writes of per-language texts on to LocalizedText and SetLocalizedText, and
 * fills an empty per-language child from the stored property.
 */
#include "graphics/reportmodel/Quarlo.LocalizedTexts.h"

#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/TG_ValueLists.h"

QString GetLocalizedProperty(const TG_Quarlo& AObject, int PropertyIdent, const TGClass_LocalizeStrings* Texts) {
  return LocalizedText(AObject, PropertyIdent, Texts);
}

void SetLocalizedProperty(TG_Quarlo& AObject, int PropertyIdent, TGClass_LocalizeStrings* Texts, const QString& Value) {
  SetLocalizedText(AObject, PropertyIdent, Texts, Value);
}

void UpgradeLocalizedProperty(const TG_Quarlo& AObject, int PropertyIdent, TGClass_LocalizeStrings* Texts) {
  const QString stored = AObject.GetPVString(PropertyIdent);
  // Requiring an empty child keeps existing entries from being overwritten; with the automatic
  // language the text is filed as German.
  if (!stored.isEmpty() && Texts && Texts->Count() == 0)
    SetLanguageText(*Texts, UserLanguage == gstr_automatic ? gstr_german : UserLanguage, stored);
}
