#pragma once
// The code search's context over the dictionary registration: the dictionary's name in the
// data-input language, the base address of its information link (only while the local
// part of its registration item has UseLinkInfo set) and the translation of the field's
// codes by the code-string translation. The program's start-up installs it.

#include "gui/grid/DLG_SearchCodeDialog.h"

class TRegistrationSearchContext : public IDictionarySearchContext {
 public:
  // The codes in the long texts of the dictionary's default standard (plain texts, blanks
  // after the separators). A dictionary that is not the registration's loaded one of its
  // descriptor translates code by code into the input long texts.
  QString TranslateCodes(TGClass_Dictionary& ADictionary, const QString& ACodes,
                         const TDictionaryQueryHelper& AHelper) override;
  // The registration's name in the data-input language; the description's display name
  // when the dictionary is not registered.
  QString DictionaryName(TGClass_Dictionary& ADictionary) override;
  // The local part's base address, only with UseLinkInfo.
  bool LinkInfoBaseURL(TGClass_Dictionary& ADictionary, QString& ABaseURL) override;
};

// Sets the registration's context for the code search (process lifetime).
void InstallDictionarySearchContext();
