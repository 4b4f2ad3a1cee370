#pragma once
// The lists of one code query: long texts, codes and norm texts of a dictionary, each entry
// pointing to its code, with the restriction of the query and the state of the edited field.

#include <QString>
#include <memory>

#include "base/StringList.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"

enum TSIDOption : quint8 { sido_GetLong = 1, sido_EditMultiLong = 2, sido_DisableTreeSearch = 4 };
using TSIDOptions = quint8;

// Search settings of the code search dialog: 0 long texts, 1 codes, 2 norm texts; whether
// the typed text may stand anywhere in an entry. Process-wide, reset by the tests.
extern int DicSearchListMode;
extern bool DicSearchFullText;

class TDictionaryQueryHelper {
 public:
  TDictionaryQueryHelper();
  TDictionaryQueryHelper(const TDictionaryQueryHelper&) = delete;
  TDictionaryQueryHelper& operator=(const TDictionaryQueryHelper&) = delete;

  QString FieldData;
  QString EditText;
  int EditSelStart = 0;
  int EditSelLength = 0;
  TVAL_InpFldType InpFldType = TVQC_Multi;
  bool IsSEPCompatible = false;
  int SEPDefWB = 0;
  TSIDOptions SIDOptions = 0;
  const std::unique_ptr<TDictionaryQueryRestriction> Restriction;
  // Entries with their codes as objects (borrowed).
  TStringList LongCodes;   // sorted, duplicates accepted
  TStringList ShortCodes;
  TStringList DINCodes;
  bool DuplDinCodes = false;
  TResourceLanguage ListLanguage;
  bool DefineListLanguage = true;
  QString SingleResult;
  bool QK_MultiChanged = false;

  void Clear();
  // The entries of the searched list that match SearchText (DicSearchListMode, DicSearchFullText).
  void GetVisibleList(const QString& SearchText, TStringList& DestList) const;
};
