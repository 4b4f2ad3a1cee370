/*
 * Answers questions about translation types through one replaceable link. The free functions ask
 * TranslationTypesLink(), which gives the link that was set or else an adapter over the
 * configuration's table. The adapter keeps no copy and fetches the table on each call, so a table
 * that is created or changed later is seen.
 */
#include "dictionaries/Quarlo.TranslationTypeLink.h"

#include "base/ProcessState.h"
#include "config/TG_TranslationTypes.h"

namespace {
// The program-wide table of the core configuration as a link.
class TTableLink : public ITranslationTypes {
 public:
  bool FindTranslationType(qint32 AID, TTranslationTypeInfo& AInfo) const override {
    TGClass_TranslationTypes* table = TranslationTypesInstance();
    TGClass_TranslationType* t = table ? table->GetTranslationType(AID) : nullptr;
    // AInfo is left untouched when the table or the identifier is absent.
    if (!t) return false;
    AInfo = Info(*t);
    return true;
  }
  QList<TTranslationTypeInfo> AllTranslationTypes() const override {
    QList<TTranslationTypeInfo> all;
    if (TGClass_TranslationTypes* table = TranslationTypesInstance())
      for (TGClass_TranslationType* t : table->Types()) all.append(Info(*t));
    return all;
  }

 private:
  static TTranslationTypeInfo Info(const TGClass_TranslationType& t) {
    return {t.TranslationID(), t.TranslationName(), t.Language()};
  }
};
TTableLink gTableLink;
ITranslationTypes* gLink = nullptr;
const bool kReset = RegisterProcessStateReset("TranslationTypesLink", [] { gLink = nullptr; });
}  // namespace

ITranslationTypes* TranslationTypesLink() { return gLink ? gLink : &gTableLink; }
// The pointer is only borrowed: ALink must live until another link or nullptr is set.
void SetTranslationTypesLink(ITranslationTypes* ALink) { gLink = ALink; }

TResourceLanguage GetTranslationTypeResourceLanguage(qint32 ATranslationTypeID) {
  TTranslationTypeInfo info;
  if (TranslationTypesLink()->FindTranslationType(ATranslationTypeID, info)) return info.Language;
  return gstr_german;
}

QList<qint32> TranslationTypeSearchIDs(TResourceLanguage ALanguage) {
  QList<qint32> ids;
  // A link that does not override AllTranslationTypes yields no identifiers here, even if it can
  // find single ones.
  for (const TTranslationTypeInfo& info : TranslationTypesLink()->AllTranslationTypes())
    if (info.Language == ALanguage) ids.append(info.ID);
  return ids;
}

QString GetTranslationTypeName(qint32 ATranslationTypeID) {
  TTranslationTypeInfo info;
  return TranslationTypesLink()->FindTranslationType(ATranslationTypeID, info) ? info.Name : QString();
}
