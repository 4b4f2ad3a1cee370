/*
 * Keeps lines and their object pointers together in one vector, so a line that moves takes its
 * object along. Edits change FItems, free an owned object where one is dropped, and end in
 * Changed, which runs OnChange or, inside an update bracket, notes the change for later. While
 * FSorted is set, FItems must stay in CompareStrings order because Find searches it by halving, so
 * edits that place a line at a chosen index are refused. Loading from delimited or whole text goes
 * through Clear and Add, so sorting and the duplicates rule apply there too.
 */
#include "base/StringList.h"

#include <algorithm>
#include <numeric>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.Text.h"

TStringList::TStringList(const QStringList& lines) { Assign(lines); }

// Frees the objects directly instead of calling Clear, so OnChange does not run during
// destruction.
TStringList::~TStringList() {
  if (FOwnsObjects)
    for (const TItem& item : FItems) FreeObject(item.object);
}

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) RaiseInternalError("SLIST-INDEX");
}

// Inside an update bracket the change is only remembered; EndUpdate reports it later, however many
// there were.
void TStringList::Changed() {
  if (FUpdateCount > 0) {
    FChangedWhileUpdating = true;
    return;
  }
  if (OnChange) OnChange();
}

void TStringList::EndUpdate() {
  // A call without a matching BeginUpdate is ignored, so the counter cannot go below zero.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0 && FChangedWhileUpdating) {
    // The flag is reset before the handler runs; otherwise a handler with its own BeginUpdate and
    // EndUpdate would set off another notification without a new change.
    FChangedWhileUpdating = false;
    Changed();
  }
}

// Does nothing for a null pointer or a list that does not own its objects, so callers need not
// test for either.
void TStringList::FreeObject(void* object) const {
  if (object && FOwnsObjects && FDeleter) FDeleter(object);
}

const QString& TStringList::Strings(int index) const {
  CheckIndex(index);
  return FItems[index].s;
}

void TStringList::SetStrings(int index, const QString& s) {
  CheckIndex(index);
  // A new text could belong elsewhere in the order, and Find would then miss lines.
  if (FSorted) RaiseInternalError("SLIST-SORTED");
  FItems[index].s = s;
  Changed();
}

void* TStringList::Objects(int index) const {
  CheckIndex(index);
  return FItems[index].object;
}

void TStringList::SetObjects(int index, void* object) {
  CheckIndex(index);
  void* old = FItems[index].object;
  FItems[index].object = object;
  // Setting the same pointer again must not free it, since the list still holds it.
  if (old != object) FreeObject(old);
  Changed();
}

int TStringList::Add(const QString& s) { return AddObject(s, nullptr); }

// An unsorted list appends and does not look at FDuplicates at all. A sorted list takes its
// position from Find. With dupIgnore the result is the index of the line already there, which
// keeps its own object.
int TStringList::AddObject(const QString& s, void* object) {
  if (!FSorted) {
    InsertItem(Count(), s, object);
    return Count() - 1;
  }
  int index = 0;
  if (Find(s, index)) {
    if (FDuplicates == dupIgnore) {
      // The list was handed the object; an owning list frees what it does not keep.
      FreeObject(object);
      return index;
    }
    if (FDuplicates == dupError) RaiseInternalError("SLIST-DUPLICATE");
    // Equal lines keep the order in which they were added.
    while (index < Count() && CompareStrings(FItems[index].s, s) == 0) ++index;
  }
  InsertItem(index, s, object);
  return index;
}

// The whole text name=value is what gets sorted and compared, so a second pair with the same name
// and another value is a separate line. SetValues is the call that replaces.
int TStringList::AddPair(const QString& name, const QString& value) {
  return Add(name + u'=' + value);
}

void TStringList::AddStrings(const TStringList& source) {
  if (&source == this) {
    // Adding to FItems while looping over it would invalidate the iterators, so the lines are
    // copied first. The added copies carry no objects.
    const QStringList lines = ToStringList();
    AddStrings(lines);
    return;
  }
  BeginUpdate();
  // An owning list stores null here, otherwise its deleter would later free pointers that belong
  // to the source.
  for (const TItem& item : source.FItems) AddObject(item.s, FOwnsObjects ? nullptr : item.object);
  EndUpdate();
}

void TStringList::AddStrings(const QStringList& source) {
  BeginUpdate();
  for (const QString& s : source) Add(s);
  EndUpdate();
}

void TStringList::Insert(int index, const QString& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const QString& s, void* object) {
  if (FSorted) RaiseInternalError("SLIST-SORTED");
  // An index equal to Count() is allowed and appends.
  if (index < 0 || index > Count()) RaiseInternalError("SLIST-INDEX");
  InsertItem(index, s, object);
}

// Makes no checks: the caller has already tested the index or worked it out for the sorted order.
void TStringList::InsertItem(int index, const QString& s, void* object) {
  FItems.insert(FItems.begin() + index, TItem{s, object});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  void* object = FItems[index].object;
  // The line leaves the list before its object is freed, so a deleter that looks at the list no
  // longer finds the dying pointer.
  FItems.erase(FItems.begin() + index);
  FreeObject(object);
  Changed();
}

void TStringList::Clear() {
  if (FItems.empty()) return;
  std::vector<TItem> old;
  // The swap empties the list before the first deleter runs. Clearing an empty list reports no
  // change.
  old.swap(FItems);
  for (const TItem& item : old) FreeObject(item.object);
  Changed();
}

void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  if (FSorted) RaiseInternalError("SLIST-SORTED");
  std::swap(FItems[index1], FItems[index2]);
  Changed();
}

// The new index counts in the list after the line was taken out: with A B C D, Move(0, 2) first
// leaves B C D and then gives B C A D.
void TStringList::Move(int curIndex, int newIndex) {
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  if (curIndex == newIndex) return;
  if (FSorted) RaiseInternalError("SLIST-SORTED");
  TItem item = FItems[curIndex];
  FItems.erase(FItems.begin() + curIndex);
  FItems.insert(FItems.begin() + newIndex, item);
  Changed();
}

// Ownership, deleter and OnChange of this list stay as they are. Objects of an owning source are
// therefore only borrowed here and must not be used after the source frees them.
void TStringList::Assign(const TStringList& source) {
  if (&source == this) return;
  if (FOwnsObjects &&
      std::any_of(source.FItems.begin(), source.FItems.end(), [](const TItem& i) { return i.object; }))
    RaiseInternalError("SLIST-ASSIGN-OWNED");
  BeginUpdate();
  Clear();
  // The flag is copied without sorting, since the items come over in the source's order together
  // with its comparison setting.
  FSorted = source.FSorted;
  FDuplicates = source.FDuplicates;
  FCaseSensitive = source.FCaseSensitive;
  FDelimiter = source.FDelimiter;
  FQuoteChar = source.FQuoteChar;
  FStrictDelimiter = source.FStrictDelimiter;
  FItems = source.FItems;
  // FItems is replaced without a call to Changed, and Clear is silent on an empty list, so the
  // change is noted by hand.
  FChangedWhileUpdating = true;
  EndUpdate();
}

// Keeps the settings of this list, so a sorted one puts the lines in order and applies its
// duplicates rule.
void TStringList::Assign(const QStringList& lines) {
  BeginUpdate();
  Clear();
  AddStrings(lines);
  EndUpdate();
}

QStringList TStringList::ToStringList() const {
  QStringList r;
  r.reserve(Count());
  for (const TItem& item : FItems) r.append(item.s);
  return r;
}

// The case-sensitive comparison only breaks ties: "a" and "A" count as equal by default, and with
// FCaseSensitive "A" comes first because its character code is lower.
int TStringList::CompareStrings(const QString& a, const QString& b) const {
  const int c = AnsiCompareText(a, b);
  if (c != 0 || !FCaseSensitive) return c;
  return QString::compare(a, b, Qt::CaseSensitive);
}

// Narrows [lo, hi) to the first line that is not less than s. In a, c, c, e a search for c ends at
// index 1 with true, and one for d at index 3 with false. An empty list gives 0 and false. On an
// unsorted list the result means nothing.
bool TStringList::Find(const QString& s, int& index) const {
  int lo = 0, hi = Count();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (CompareStrings(FItems[mid].s, s) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  index = lo;
  return lo < Count() && CompareStrings(FItems[lo].s, s) == 0;
}

int TStringList::IndexOf(const QString& s) const {
  if (FSorted) {
    int index = 0;
    return Find(s, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(FItems[i].s, s) == 0) return i;
  return -1;
}

// A null argument finds the first line without an object.
int TStringList::IndexOfObject(const void* object) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[i].object == object) return i;
  return -1;
}

QString TStringList::Names(int index) const {
  // Only the first "=" separates: for "a=b=c" the name is "a" and ValueFromIndex gives "b=c".
  const QString& s = Strings(index);
  const qsizetype p = s.indexOf(u'=');
  return p < 0 ? QString() : s.left(p);
}

// Walks the list even when it is sorted, because the order is that of whole lines and not of
// names. Lines without "=" are passed over; of several equal names the first wins.
int TStringList::IndexOfName(const QString& name) const {
  for (int i = 0; i < Count(); ++i) {
    const QString& s = FItems[i].s;
    const qsizetype p = s.indexOf(u'=');
    if (p >= 0 && CompareStrings(s.left(p), name) == 0) return i;
  }
  return -1;
}

// A missing name and a name with an empty value both give an empty text; IndexOfName tells them
// apart.
QString TStringList::Values(const QString& name) const {
  const int i = IndexOfName(name);
  return i < 0 ? QString() : ValueFromIndex(i);
}

QString TStringList::ValueFromIndex(int index) const {
  const QString& s = Strings(index);
  const qsizetype p = s.indexOf(u'=');
  return p < 0 ? QString() : s.mid(p + 1);
}

void TStringList::SetValues(const QString& name, const QString& value) {
  const int i = IndexOfName(name);
  if (value.isEmpty()) {
    if (i >= 0) Delete(i);
    return;
  }
  const QString line = name + u'=' + value;
  if (i < 0) {
    Add(line);
    return;
  }
  if (!FSorted) {
    SetStrings(i, line);
    return;
  }
  // A sorted list keeps its order: the line moves to its new place with its object.
  void* object = FItems[i].object;
  // Erased directly, because Delete would free the object that the new line still needs.
  FItems.erase(FItems.begin() + i);
  int index = 0;
  // The search runs after the erase, so the index fits the shortened list. The result of Find is
  // not used: the line goes in even when an equal one exists, whatever FDuplicates says.
  Find(line, index);
  FItems.insert(FItems.begin() + index, TItem{line, object});
  Changed();
}

void TStringList::SetValueFromIndex(int index, const QString& value) {
  const QString& s = Strings(index);
  const qsizetype p = s.indexOf(u'=');
  // A line without "=" becomes the name as a whole, so "abc" with the value "1" turns into
  // "abc=1". The name is a copy, since s refers into FItems and does not survive the erase below.
  const QString name = p < 0 ? s : s.left(p);
  if (value.isEmpty()) {
    Delete(index);
    return;
  }
  if (!FSorted) {
    SetStrings(index, name + u'=' + value);
    return;
  }
  void* object = FItems[index].object;
  FItems.erase(FItems.begin() + index);
  const QString line = name + u'=' + value;
  int at = 0;
  Find(line, at);
  FItems.insert(FItems.begin() + at, TItem{line, object});
  Changed();
}

// Sorting does not remove duplicates already in the list, and switching it off leaves the lines
// where they are.
void TStringList::SetSorted(bool sorted) {
  if (sorted == FSorted) return;
  FSorted = sorted;
  if (sorted) SortItems();
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive == FCaseSensitive) return;
  FCaseSensitive = caseSensitive;
  // The order must match the comparison now in force, or the binary search in Find would go wrong.
  if (FSorted) SortItems();
}

// The test comes before the flag is set, so an owning list has a deleter. Objects already in the
// list change ownership along with it.
void TStringList::SetOwnsObjects(bool owns, TObjectDeleter deleter) {
  if (deleter) FDeleter = deleter;
  if (owns && !FDeleter) RaiseInternalError("SLIST-NO-DELETER");
  FOwnsObjects = owns;
}

void TStringList::SortItems() {
  if (FItems.size() < 2) return;
  std::stable_sort(FItems.begin(), FItems.end(),
                   [this](const TItem& a, const TItem& b) { return CompareStrings(a.s, b.s) < 0; });
  Changed();
}

// Orders the lines once without setting FSorted, so a later Add appends again.
void TStringList::Sort() {
  if (!FSorted) SortItems();
}

// A sorted list is left alone without an error, since another order would break Find.
void TStringList::CustomSort(const TStringListSortCompare& compare) {
  if (FSorted || FItems.size() < 2 || !compare) return;
  // The compare function sees the list as it was before the sort; the permutation is
  // applied at the end.
  std::vector<int> order(FItems.size());
  // Indexes are sorted, not items: for c, a, b in alphabetical order they become 1, 2, 0, and the
  // lines are then collected in that order.
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return compare(*this, a, b) < 0; });
  std::vector<TItem> sorted;
  sorted.reserve(FItems.size());
  for (int i : order) sorted.push_back(FItems[i]);
  FItems.swap(sorted);
  Changed();
}

namespace {
// Doubles the quote inside the item: say "x" becomes "say ""x""".
QString QuotedItem(const QString& s, QChar quote) {
  QString r(quote);
  for (QChar c : s) {
    r += c;
    if (c == quote) r += c;
  }
  return r + quote;
}

QString GetDelimited(const TStringList& list, QChar delimiter, QChar quote, bool strict) {
  // A single empty line is written as a pair of quotes, because an empty text would be read back
  // as no lines. Without a quote character the two cases look the same.
  if (list.Count() == 1 && list[0].isEmpty()) return quote.isNull() ? QString() : QString(2, quote);
  QString r;
  for (int i = 0; i < list.Count(); ++i) {
    const QString& s = list[i];
    const bool needsQuotes = !quote.isNull() && std::any_of(s.begin(), s.end(), [&](QChar c) {
      // Without strict, characters up to the space also force quotes, since SetDelimited treats
      // them as separators.
      return c == quote || c == delimiter || c.isNull() || (!strict && c.unicode() <= 0x20);
    });
    if (i > 0) r += delimiter;
    r += needsQuotes ? QuotedItem(s, quote) : s;
  }
  return r;
}

// Without strict, blanks separate items just as the delimiter does, so "a b,c" gives three lines.
// An opening quote without a closing one takes the rest of the text.
void SetDelimited(TStringList& list, const QString& text, QChar delimiter, QChar quote, bool strict) {
  const qsizetype n = text.size();
  const auto isBlank = [&](qsizetype i) { return !strict && i < n && text.at(i).unicode() <= 0x20; };
  list.BeginUpdate();
  list.Clear();
  qsizetype p = 0;
  while (isBlank(p)) ++p;
  while (p < n) {
    QString item;
    if (!quote.isNull() && text.at(p) == quote) {
      // A quoted item: a doubled quote stands for one; it ends at the closing quote.
      ++p;
      while (p < n) {
        if (text.at(p) == quote) {
          if (p + 1 < n && text.at(p + 1) == quote) {
            item += quote;
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += text.at(p++);
      }
    } else {
      const qsizetype start = p;
      while (p < n && text.at(p) != delimiter && (strict || text.at(p).unicode() > 0x20)) ++p;
      item = text.mid(start, p - start);
    }
    list.Add(item);
    while (isBlank(p)) ++p;
    if (p < n && text.at(p) == delimiter) {
      // A delimiter at the very end stands before one more, empty item: "a," gives "a" and an
      // empty line.
      if (p + 1 == n) list.Add(QString());
      ++p;
      while (isBlank(p)) ++p;
    }
  }
  list.EndUpdate();
}
}  // namespace

QString TStringList::DelimitedText() const {
  return GetDelimited(*this, FDelimiter, FQuoteChar, FStrictDelimiter);
}

void TStringList::SetDelimitedText(const QString& text) {
  SetDelimited(*this, text, FDelimiter, FQuoteChar, FStrictDelimiter);
}

QString TStringList::CommaText() const { return GetDelimited(*this, u',', u'"', false); }

void TStringList::SetCommaText(const QString& text) { SetDelimited(*this, text, u',', u'"', false); }

// The last line gets its line end too, so one empty line gives CR LF and an empty list gives an
// empty text.
QString TStringList::Text() const {
  QString r;
  for (const TItem& item : FItems) {
    r += item.s;
    r += QStringLiteral("\r\n");
  }
  return r;
}

void TStringList::SetText(const QString& text) {
  BeginUpdate();
  Clear();
  AddStrings(SplitTextLines(text));
  EndUpdate();
}

QByteArray TStringList::SaveToBytes(TTextFileEncoding encoding) const {
  // The byte-order mark is written even when the list is empty.
  if (encoding == TTextFileEncoding::UTF8) return QByteArray("\xEF\xBB\xBF") + Text().toUtf8();
  return UnicodeToAnsiCodePage(Text(), SystemCodePage());
}

void TStringList::LoadFromBytes(const QByteArray& bytes, TTextFileEncoding encoding) {
  SetText(DecodeTextBytes(bytes, encoding == TTextFileEncoding::UTF8 ? CP_UTF8 : SystemCodePage()));
}

void TStringList::LoadFromFile(const QString& fileName, TTextFileEncoding encoding) {
  // The file is read before SetText clears the list, so a failed read leaves the old lines in
  // place.
  LoadFromBytes(ReadTextFileBytes(fileName), encoding);
}

void TStringList::SaveToFile(const QString& fileName, TTextFileEncoding encoding) const {
  WriteTextFileBytes(fileName, SaveToBytes(encoding));
}
