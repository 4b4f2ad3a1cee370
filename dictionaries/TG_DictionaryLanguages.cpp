// The code standards of a dictionary as a whole: removed, copied, made the default.
#include "dictionaries/Quarlo.TranslationTypeLink.h"
#include "dictionaries/TG_DictionaryParams.h"

void TGClass_Dictionary::RemoveLanguage(qint32 ATRC) {
  TGClass_DictionaryCodes* codes = Codes();
  for (int k = 0; codes && k < codes->CodeCount(); ++k) codes->CodeAt(k)->CodeDefs()->RemoveCodeDef(ATRC);
  TGClass_DictionaryParams* params = Params();
  for (int k = 0; params && k < params->ParamCount(); ++k) params->Param(k)->ParamDefs()->RemoveParamDef(ATRC);
  // The language list loses the first occurrence only.
  if (codes) codes->RemoveLanguageFromList(ATRC);
}

void TGClass_Dictionary::ChangeDefaultLanguage(quint16 ANewTRC) {
  if (Description()) Description()->SetDefaultStandard(ANewTRC);
}

void TGClass_Dictionary::CopyLanguage(qint32 AFromTRC, qint32 AToTRC) {
  TGClass_DictionaryCodes* codes = Codes();
  for (int k = 0; codes && k < codes->CodeCount(); ++k) codes->CodeAt(k)->CodeDefs()->CopyCodeDef(AFromTRC, AToTRC);
  TGClass_DictionaryParams* params = Params();
  for (int k = 0; params && k < params->ParamCount(); ++k)
    params->Param(k)->ParamDefs()->CopyParamDef(AFromTRC, AToTRC);
  if (codes) codes->PrepareLanguageList();
}

void TGClass_Dictionary::CopyResLanguage(qint32 AFromTRC, qint32 AToTRC) {
  const TResourceLanguage language = GetTranslationTypeResourceLanguage(AFromTRC);
  TGClass_DictionaryCodes* codes = Codes();
  for (int k = 0; codes && k < codes->CodeCount(); ++k) {
    TGClass_DictionaryCodeDefs* defs = codes->CodeAt(k)->CodeDefs();
    TGClass_DictionaryCodeDef* from = defs->FindCodeDef(AFromTRC);
    TGClass_DictionaryCodeDef* to = defs->FindCodeDef(AToTRC);
    if (from && to && to->Long_LocalizeStrings())
      SetLanguageText(*to->Long_LocalizeStrings(), language, from->LongStream());
  }
  TGClass_DictionaryParams* params = Params();
  for (int k = 0; params && k < params->ParamCount(); ++k) {
    TGClass_DictionaryParamDefs* defs = params->Param(k)->ParamDefs();
    TGClass_DictionaryParamDef* from = defs->FindParamDef(AFromTRC);
    TGClass_DictionaryParamDef* to = defs->FindParamDef(AToTRC);
    if (from && to && to->Content_LocalizeStrings())
      SetLanguageText(*to->Content_LocalizeStrings(), language, from->ContentStream());
  }
}

bool TGClass_Dictionary::HasDifferentResourceLanguage(qint32 ATRC) const {
  QList<TGClass_DictionaryCodeDef*> defs;
  GetDifferentResourceLanguageList(ATRC, defs);
  return !defs.isEmpty();
}

void TGClass_Dictionary::GetDifferentResourceLanguageList(qint32 ATRC, QList<TGClass_DictionaryCodeDef*>& AList) const {
  TGClass_DictionaryCodes* codes = Codes();
  if (!codes || codes->CodeCount() == 0) return;
  const TResourceLanguage language = GetTranslationTypeResourceLanguage(ATRC);
  TGClass_DictionaryCodeDefs* defs = codes->CodeAt(0)->CodeDefs();
  for (int i = 0; i < defs->DefCount(); ++i)
    if (GetTranslationTypeResourceLanguage(defs->Def(i)->CodeStandard()) != language) AList.append(defs->Def(i));
}
