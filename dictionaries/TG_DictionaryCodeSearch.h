#pragma once
// The code a cut and its uncertainty sign name among a dictionary's codes, as a search
// without a restriction finds it (SEARCH_CODEExt, the sign parts of the layers).
#include <QChar>
#include <QString>

class TGClass_DictionaryCode;
class TGClass_DictionaryCodes;

// With an uncertainty sign ("?" or "!") first the code with the sign appended, then the code
// itself; nullptr for an empty code or no codes. ASignTaken (when given) tells whether the
// code with the sign was found.
TGClass_DictionaryCode* SearchCodeWithSign(const TGClass_DictionaryCodes* ACodes, const QString& ACode, QChar AFZ,
                                           bool* ASignTaken = nullptr);
