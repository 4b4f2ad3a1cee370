#pragma once
// The drawing sign of one code of a loaded dictionary.

#include <QString>

struct TDrawSign;
class TGClass_DictionaryCodeDef;
class TGClass_DictionaryRegistration;

// CreatedSign is reset and TopDepthOnly cleared first. nullptr when ACode is empty, the
// dictionary is not loaded in the registration or the code (exact spelling) is unknown.
// Otherwise TopDepthOnly is the code's top-depth-only option and the result is the code's
// definition for TranslateLanguage (0: the dictionary's default standard), whose sign record
// CreatedSign then holds; nullptr when the code has no definition for that language.
TGClass_DictionaryCodeDef* SIGN_CalculateSingleSign(const TGClass_DictionaryRegistration* ARegistration,
                                                    const QString& ACode, const QString& DictionaryDesc,
                                                    qint32 TranslateLanguage, TDrawSign& CreatedSign,
                                                    bool& TopDepthOnly);
// The same on the process-wide loaded dictionaries (LoadedDictionaryByDescriptor).
TGClass_DictionaryCodeDef* SIGN_CalculateSingleSign(const QString& ACode, const QString& DictionaryDesc,
                                                    qint32 TranslateLanguage, TDrawSign& CreatedSign,
                                                    bool& TopDepthOnly);
