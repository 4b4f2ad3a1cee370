/*
 * Cuts delimited texts into string lists, edits and searches lists of Name=Value, bracketed or
 * TAB-separated lines, and joins lists back into texts. Cutting into a TStringList runs through
 * SplitText, which empties its target first, so routines that must keep the target's lines cut
 * into a local list. Reading or changing a value inside a delimited text builds a temporary list
 * on each call, and no state is kept between calls. Loops that change a caller's list stand
 * between BeginUpdate and EndUpdate.
 */
#include "base/Quarlo.StringLists.h"

#include <limits>

#include "base/Quarlo.Text.h"

namespace {
// Trimming comes before the empty test, so with both flags a piece of blanks is dropped, while
// with trimItems alone it is added as an empty item.
void AddPiece(TStringList& target, const QString& piece, bool ignoreEmpty, bool trimItems) {
  const QString item = trimItems ? Trim(piece) : piece;
  if (item.isEmpty() && ignoreEmpty) return;
  target.Add(item);
}

// The items of text cut at delimiter, without a trailing empty item.
QStringList CutWithoutTrailing(const QString& text, QChar delimiter) {
  QStringList items = text.split(delimiter);
  // Only one trailing empty item goes: "a;b;" gives a and b, but "a;;" still gives a and an empty
  // item.
  if (!items.isEmpty() && items.back().isEmpty()) items.removeLast();
  return items;
}

// Trims the outside of each item only: " a=1 ; b = 2" gives "a=1" and "b = 2", the blanks around
// the second equals sign staying.
void CutForValues(const QString& text, QChar delimiter, TStringList& list) {
  SplitTextByChar(text, delimiter, list, true, true);
}

bool IsOneOf(const QString& value, const char* a, const char* b) {
  return SameText(value, QString::fromLatin1(a)) || SameText(value, QString::fromLatin1(b));
}
}  // namespace

int SplitText(const QString& text, QStringView delimiters, int high, TStringList& target,
              bool ignoreEmpty, bool trimItems) {
  target.BeginUpdate();
  target.Clear();
  if (!text.isEmpty()) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (!CharInList(text.at(i), delimiters, high)) continue;
      AddPiece(target, text.mid(start, i - start), ignoreEmpty, trimItems);
      start = i + 1;
    }
    if (start < text.size()) AddPiece(target, text.mid(start), ignoreEmpty, trimItems);
    // A delimiter at the very end leaves start equal to the size, so the line above adds nothing
    // and the last empty item is added here: "a;" gives a and an empty item.
    if (CharInList(text.back(), delimiters, high)) AddPiece(target, QString(), ignoreEmpty, trimItems);
  }
  target.EndUpdate();
  // This is what the list holds, which can be less than the number of pieces when the list ignores
  // duplicates.
  return target.Count();
}

int SplitTextByChar(const QString& text, QChar delimiter, TStringList& target, bool ignoreEmpty,
                    bool trimItems) {
  return SplitText(text, QStringView(&delimiter, 1), 0, target, ignoreEmpty, trimItems);
}

bool SplitLines(const QString& text, TStringList* target) {
  TStringList temporary;
  TStringList& list = target ? *target : temporary;
  // A CR LF pair leaves an empty piece between its two characters; ignoring empty items drops it
  // together with the blank lines.
  return SplitText(text, u"\r\n", 1, list, true, true) > 0;
}

void SplitCumulative(const QString& text, QChar delimiter, TStringList& target) {
  TStringList items;
  SplitTextByChar(text, delimiter, items, false, false);
  target.BeginUpdate();
  target.Clear();
  QString path;
  for (int i = 0; i < items.Count(); ++i) {
    // The first item is taken without a delimiter, even when it is empty: "/a/b" gives an empty
    // item, "/a" and "/a/b".
    path = i == 0 ? items[i] : path + delimiter + items[i];
    target.Add(path);
  }
  target.EndUpdate();
}

void StringsSetSplit(TStringList& target, const QString& text, QChar delimiter, bool ignoreEmpty,
                     bool trimItems) {
  if (text.isEmpty()) return;
  TStringList items;
  SplitTextByChar(text, delimiter, items, ignoreEmpty, trimItems);
  target.AddStrings(items);
}

QString GetDelimitedItem(const QString& text, QChar delimiter, quint16 index) {
  if (text.isEmpty()) return {};
  const QStringList items = CutWithoutTrailing(text, delimiter);
  // An index past the end and an item that is empty give the same result.
  return index < items.size() ? items[index] : QString();
}

// Missing items before the index are filled with empty ones: setting x at index 2 of "a" gives
// "a;;x". A single trailing delimiter is lost, so "a;b;" with x at index 0 becomes "x;b".
QString SetDelimitedItem(const QString& text, const QString& value, QChar delimiter, quint16 index) {
  QStringList items = text.isEmpty() ? QStringList() : CutWithoutTrailing(text, delimiter);
  while (items.size() <= index) items.append(QString());
  items[index] = value;
  return items.join(delimiter);
}

void StringsSetValue(TStringList& list, const QString& name, const QString& value) {
  const int i = list.IndexOfName(name);
  if (i < 0) {
    list.Add(name + u'=' + value);
    return;
  }
  list.SetValues(name, value);
}

// Does no look-up, so the same name can stand in the list more than once.
void StringsAddNameValue(TStringList& list, const QString& name, const QString& value) {
  list.Add(name + u'=' + value);
}

void StringsDeleteName(TStringList& list, const QString& name) {
  list.BeginUpdate();
  // The name is looked up again after each deletion because the lines behind it move up; this
  // removes every line with the name.
  for (int i = list.IndexOfName(name); i >= 0; i = list.IndexOfName(name)) list.Delete(i);
  list.EndUpdate();
}

void StringsKeepValues(TStringList& list) {
  TStringList values;
  // The values are gathered before the list changes, since a sorted list has to be emptied and
  // filled again and cannot take lines by position.
  for (int i = 0; i < list.Count(); ++i) values.Add(list.ValueFromIndex(i));
  list.BeginUpdate();
  if (list.Sorted()) {
    list.Clear();
    list.AddStrings(values);
  } else {
    for (int i = 0; i < list.Count(); ++i) list.SetStrings(i, values[i]);
  }
  list.EndUpdate();
}

bool StringsValueIsTrue(const TStringList& list, const QString& name, bool defaultValue) {
  const QString v = list.Values(name);
  if (v.isEmpty()) return defaultValue;
  return IsOneOf(v, "true", "1");
}

// Differs from StringsValueIsTrue on other texts: "yes" is not false here, but is not true there.
bool StringsValueNotFalse(const TStringList& list, const QString& name, bool defaultValue) {
  const QString v = list.Values(name);
  if (v.isEmpty()) return defaultValue;
  return !IsOneOf(v, "false", "0");
}

bool StringsValueIsFalse(const TStringList& list, const QString& name) {
  return IsOneOf(list.Values(name), "false", "0");
}

QString GetDelimitedValue(const QString& text, const QString& name, QChar delimiter) {
  TStringList list;
  CutForValues(text, delimiter, list);
  return list.Values(name);
}

QString GetDelimitedValueOrEmpty(const QString& text, const QString& name, QChar delimiter) {
  if (text.isEmpty()) return {};
  return GetDelimitedValue(text, name, delimiter);
}

// The whole text is rebuilt, so blank items and outer blanks vanish: " a=1 ;; b=2" with b set to 3
// becomes "a=1;b=3".
QString SetDelimitedValue(const QString& text, const QString& name, const QString& value,
                          QChar delimiter) {
  TStringList list;
  CutForValues(text, delimiter, list);
  StringsSetValue(list, name, value);
  return JoinNonEmpty(list, QString(delimiter));
}

QString JoinNonEmpty(const TStringList& list, const QString& separator) {
  QString r;
  bool first = true;
  for (int i = 0; i < list.Count(); ++i) {
    if (list[i].isEmpty()) continue;
    // Skipped items make the index useless for this test, hence the separate flag.
    if (!first) r += separator;
    r += list[i];
    first = false;
  }
  return r;
}

int IndexOfStr(const TStringList& list, const QString& text) {
  for (int i = 0; i < list.Count(); ++i)
    if (list[i] == text) return i;
  return -1;
}

int IndexOfTextBeforeBracket(const TStringList& list, const QString& name, bool caseSensitive) {
  if (name.isEmpty()) return -1;
  for (int i = 0; i < list.Count(); ++i) {
    // The text before the last bracket, without trailing blanks: "Sand [12]" is found as Sand, and
    // so is a plain "Sand".
    const QString before = TextBeforeChar(list[i], u'[', false);
    if (caseSensitive ? before == name : SameText(before, name)) return i;
  }
  return -1;
}

int IndexOfBracketedText(const TStringList& list, const QString& value) {
  if (value.isEmpty()) return -1;
  for (int i = 0; i < list.Count(); ++i)
    if (ExtractLastBracketed(list[i], u'[', u']') == value) return i;
  return -1;
}

// Lines without a whole number in brackets count as -1, so a search for -1 stops at the first of
// them.
int IndexOfBracketedInt(const TStringList& list, int value) {
  for (int i = 0; i < list.Count(); ++i)
    if (ExtractLastBracketedInt(list[i], u'[', u']') == value) return i;
  return -1;
}

QString SplitIdTabText(const QString& line, int& id) {
  const qsizetype tab = line.indexOf(u'\t');
  if (tab <= 0) {
    id = -1;
    return tab < 0 ? line : line.mid(1);
  }
  const QString before = line.left(tab);
  bool ok = false;
  id = before.toInt(&ok);
  if (!ok) {
    // The value of the leading digits; 0 when there are none or they overflow.
    qint64 v = 0;
    // "12a" before the TAB gives 12. Checking the limit after every digit keeps the 64-bit sum
    // itself from overflowing.
    for (QChar c : before) {
      if (c < u'0' || c > u'9') break;
      v = v * 10 + (c.unicode() - u'0');
      if (v > std::numeric_limits<int>::max()) {
        v = 0;
        break;
      }
    }
    id = int(v);
  }
  return line.mid(tab + 1);
}

int IndexOfTabText(const TStringList& list, const QString& value) {
  if (value.isEmpty()) return -1;
  int id = 0;
  for (int i = 0; i < list.Count(); ++i)
    if (SplitIdTabText(list[i], id) == value) return i;
  return -1;
}

void StringsReverse(TStringList& list) {
  // A sorted list keeps its own order and is left as it is.
  if (list.Sorted() || list.Count() < 2) return;
  list.BeginUpdate();
  for (int i = 0, j = list.Count() - 1; i < j; ++i, --j) list.Exchange(i, j);
  list.EndUpdate();
}

std::unique_ptr<TStringList> CreateSortedStringList() {
  auto list = std::make_unique<TStringList>();
  // The comparison and duplicate rules are set before sorting is switched on, so they hold from
  // the first line added.
  list->SetCaseSensitive(true);
  list->SetDuplicates(dupIgnore);
  list->SetSorted(true);
  return list;
}

TVariant StringsToByteArrayVariant(const TStringList& list) {
  return TVariant::FromByteArray(list.SaveToBytes(TTextFileEncoding::SystemCodePage));
}
