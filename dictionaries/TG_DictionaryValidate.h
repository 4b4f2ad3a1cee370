#pragma once
// Validation of dictionary field contents: a single code must exist, a code string must
// follow the delimiter, bracket and quoting rules of its dictionary and consist of known
// codes; layer descriptions in SEP3 or KA4 notation go to the SEP3 code tree. The same rules
// mark the wrong parts of a text while the user types (ValidateCodeSpell).
//
// Results travel in TTG_ValidInfo: IsValid, ErrorNumber (a message number), ErrorStart
// (zero-based position in the text), ErrorLength, ErrorChar and ErrorMessage.

#include <QString>

#include "objectmodel/TG_ValidInfo.h"

class TGClass_Dictionary;
class TDictionaryParseHelper;
class TQuarloEditSpellChecker;

// Whether FieldData is valid for the field's dictionary ValidInfo.InFieldDictionary under the
// input type; sets IsValid and, on failure, ErrorMessage.
bool ValidateDictionary(TVAL_InpFldType InpFldType, const QString& FieldData, TTG_ValidInfo& ValidInfo);
// Message 2803 naming InFieldDictionary: the restriction leaves no code.
QString ValidateMessage_EmptyClass(const TTG_ValidInfo& ValidInfo);
// FieldData as several codes of Dictionary (at most 254 characters); ErrorMsg is the text of
// the error (empty when valid).
bool ValidateMultiCode(const QString& FieldData, TGClass_Dictionary* Dictionary, QString& ErrorMsg);
// Checks the current cut of a parser: a code of its final dictionary (or a plain number);
// sets the parser's SyntaxOptionColon and SyntaxOptionParenthesis from the code.
bool ValidateCode(TDictionaryParseHelper& Cutter, TTG_ValidInfo& ValidInfo);
// The code-string rules of Dictionary for Text.
bool CheckCodeStringSyntax(const QString& Text, TGClass_Dictionary* Dictionary, TTG_ValidInfo& ValidInfo);
// Length check, then the SEP3 code tree.
bool CheckSEP3Syntax(const QString& Text, TGClass_Dictionary* Dictionary, TTG_ValidInfo& ValidInfo);
// Adds a spell element for every wrong code (and every code outside the restriction's input
// category) of the checker's content.
void ValidateCodeSpell(TQuarloEditSpellChecker& EditSpellChecker, TTG_ValidInfo& ValidInfo);

// Spares the word being typed: a wrong code that ends at the cursor, with the cursor at the
// end of the content, is not marked. Process-wide, off at start (reset by the tests).
extern bool SpellSpareTypedWord;
