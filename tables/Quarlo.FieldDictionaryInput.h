#pragma once
// Dictionary input of a text field: the names of the input types (kept in option bits 6, 7,
// 17 and 18 of the field, see TGClass_FieldDef::DictionaryInputType), the field's dictionary
// through the registration, the conversion of content between the database and the input
// control, and the validation of entered or stored content.
//
// Field operations never load a dictionary: they work on what the registration has loaded
// and hand content back unchanged when the dictionary is not there. Code strings are checked
// by the dictionaries' rules (ValidateDictionary).

#include <QString>
#include <QStringList>

#include "tables/TG_FieldDefs.h"

class TGClass_Dictionary;
class TStringList;
struct TTG_ValidInfo;

inline constexpr quint16 QX_EntryNotInDictionary = 1641;  // %s (dictionary)
inline constexpr quint16 QX_EntryNotInList = 1636;
inline constexpr quint16 QX_EntryNotInListF1 = 2788;

// The description of an input type: first message, ", ", last message ("-" for none).
QString DictionaryInputTypeDescription(TVAL_InpFldType AType);
// Appends the descriptions of the types 1 to 8, in order.
void BuildDictionaryInputTypeList(QStringList& List);
// Sets the first type 1 to 8 whose description equals ADescription ignoring case; an
// unknown description changes nothing.
void SetDictionaryInputTypeFromDescription(TGClass_FieldDef& AField, const QString& ADescription);

bool DICT_GetDictDesc(const TGClass_FieldDef& AField, QString& DictionaryDesc);
// The loaded dictionary of the field (nullptr when it has none or it is not loaded).
TGClass_Dictionary* DICT_GetDictionary(const TGClass_FieldDef& AField);
bool DICT_HasLoadedDictionary(const TGClass_FieldDef& AField, QString& DictionaryDesc);
// Whether the input control marks wrong parts while the user types.
bool SupportSpellChecker(TGClass_FieldDef& AField);

// Database to control, and control to database (see the table of the input types).
QString DictionaryContentToControl(TGClass_FieldDef& AField, const QString& AContent);
QString DictionaryContentFromControl(TGClass_FieldDef& AField, const QString& AContent);
// Validates AContent (stored content when ACheckRecordContent, else a user entry); sets
// AValidInfo.IsValid and appends to its ErrorMessage. AEditContent receives the content to
// show when a long or standard text was accepted in place of a code.
void DictionaryContentValidate(TGClass_FieldDef& AField, const QString& AContent, bool ACheckRecordContent,
                               TTG_ValidInfo& AValidInfo, QString& AEditContent);

// The default long texts of the loaded dictionary of that descriptor in the data-input
// language: an empty first entry, then one line a code with the code as its object (not
// owned). False, ALongs untouched, when the dictionary is not loaded.
bool DICT_GetDefaultLongs(const QString& ADescriptor, TStringList& ALongs);
