#include "dictionaries/Quarlo.TranslationTypeLink.h"

#include "base/ProcessState.h"

namespace {
ITranslationTypes* gLink = nullptr;
const bool kReset = RegisterProcessStateReset("TranslationTypesLink", [] { gLink = nullptr; });
}  // namespace

ITranslationTypes* TranslationTypesLink() { return gLink; }
void SetTranslationTypesLink(ITranslationTypes* ALink) { gLink = ALink; }

TResourceLanguage GetTranslationTypeResourceLanguage(qint32 ATranslationTypeID) {
  TTranslationTypeInfo info;
  if (gLink && gLink->FindTranslationType(ATranslationTypeID, info)) return info.Language;
  return gstr_german;
}

QList<qint32> TranslationTypeSearchIDs(TResourceLanguage ALanguage) {
  QList<qint32> ids;
  if (!gLink) return ids;
  for (const TTranslationTypeInfo& info : gLink->AllTranslationTypes())
    if (info.Language == ALanguage) ids.append(info.ID);
  return ids;
}

QString GetTranslationTypeName(qint32 ATranslationTypeID) {
  TTranslationTypeInfo info;
  return gLink && gLink->FindTranslationType(ATranslationTypeID, info) ? info.Name : QString();
}
