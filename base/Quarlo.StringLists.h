#pragma once
// Texts cut into items, Name=Value lists and delimited texts, and small searches on
// string lists. The routines work on the lists given to them and never take ownership,
// except CreateSortedStringList.

#include <QString>
#include <QStringView>
#include <memory>

#include "base/StringList.h"
#include "platform/Variant.h"

// --- cutting texts ------------------------------------------------------------------
// Clears target and fills it with the items of text cut at any of the delimiters 0 to
// High; without ignoreEmpty, n delimiters give n+1 items. Returns the count.
int SplitText(const QString& text, QStringView delimiters, int high, TStringList& target,
              bool ignoreEmpty, bool trimItems);
int SplitTextByChar(const QString& text, QChar delimiter, TStringList& target, bool ignoreEmpty,
                    bool trimItems);
// The non-blank lines, trimmed; true when there is at least one.
bool SplitLines(const QString& text, TStringList* target = nullptr);
// a/b/c gives a, a/b, a/b/c.
void SplitCumulative(const QString& text, QChar delimiter, TStringList& target);
// Appends the items of text after the lines already there; an empty text adds nothing.
void StringsSetSplit(TStringList& target, const QString& text, QChar delimiter, bool ignoreEmpty,
                     bool trimItems);
QString GetDelimitedItem(const QString& text, QChar delimiter, quint16 index);
QString SetDelimitedItem(const QString& text, const QString& value, QChar delimiter, quint16 index);

// --- Name=Value lists (names matched as the list's IndexOfName does) ----------------
// Appends name=value for a new name (also with an empty value); sets the value of an
// existing name, or removes its line when the value is empty.
void StringsSetValue(TStringList& list, const QString& name, const QString& value);
void StringsAddNameValue(TStringList& list, const QString& name, const QString& value);
void StringsDeleteName(TStringList& list, const QString& name);
void StringsKeepValues(TStringList& list);
bool StringsValueIsTrue(const TStringList& list, const QString& name, bool defaultValue);
bool StringsValueNotFalse(const TStringList& list, const QString& name, bool defaultValue);
bool StringsValueIsFalse(const TStringList& list, const QString& name);
QString GetDelimitedValue(const QString& text, const QString& name, QChar delimiter);
QString GetDelimitedValueOrEmpty(const QString& text, const QString& name, QChar delimiter);
QString SetDelimitedValue(const QString& text, const QString& name, const QString& value,
                          QChar delimiter);
QString JoinNonEmpty(const TStringList& list, const QString& separator);

// --- searches and conversions -------------------------------------------------------
int IndexOfStr(const TStringList& list, const QString& text);
int IndexOfTextBeforeBracket(const TStringList& list, const QString& name, bool caseSensitive);
int IndexOfBracketedText(const TStringList& list, const QString& value);
int IndexOfBracketedInt(const TStringList& list, int value);
// "12<TAB>Sand" gives Sand and 12; "Sand" gives Sand and -1.
QString SplitIdTabText(const QString& line, int& id);
int IndexOfTabText(const TStringList& list, const QString& value);
void StringsReverse(TStringList& list);
// Sorted, case-sensitive, duplicates ignored; the caller owns it.
std::unique_ptr<TStringList> CreateSortedStringList();
// A byte-array variant (lower bound 0) with the bytes the list writes to a stream: its
// lines, each followed by CR LF, in the system code page.
TVariant StringsToByteArrayVariant(const TStringList& list);
