#pragma once
// The small rules of the dictionary code search: how a found code goes into an input field,
// how a code is added to a plain edit (through the search dialog of DLG_SearchCodeDialog.h),
// and the address of a code's additional information.
#include <QChar>
#include <QString>
#include <QUrl>

class QLineEdit;
class TGClass_Dictionary;

// The state of an input field that stores several codes in its text.
struct TCodeEditState {
  QString EditText;
  int EditSelStart = 0;
  int EditSelLength = 0;
};

// Puts Result into a multi-code field. A selection covering the whole text (an empty text
// included) is replaced. Otherwise Result is inserted at the caret, with Delimiter in front
// when Delimiter is set (not null), the text before the caret is not empty and does not end
// with it; at position 0 no delimiter is put. The caret goes behind the insertion and
// nothing is selected afterwards. A caret outside the text is taken as its end.
void InsertDictionaryResult(TCodeEditState& AState, const QString& AResult, QChar ADelimiter);

// Without a dictionary an information box says so. Otherwise the search dialog runs
// (SearchDictionaryCodeSimple, no options) with the edit's text as codes; an applied result
// is appended, after "," when the text was not empty. True when something was appended.
bool AddDictionaryCodeToEdit(TGClass_Dictionary* ADictionary, QLineEdit& AEdit);

// ABaseURL + "DictionaryItemInfo?Dictionary=<descriptor>&Code=<code>", the descriptor and
// the code percent-encoded. Empty unless the base address is an http or https address with
// a host.
QUrl DictionaryItemInfoUrl(const QString& ABaseURL, const QString& ADescriptor, const QString& ACode);
