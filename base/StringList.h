#pragma once
// The string list of the system: an ordered list of lines, each with an optional object
// pointer, sorted or not, with a rule for duplicates, case-insensitive Name=Value lookup
// and CR LF text.
//
// Comparisons: without CaseSensitive (the default) lines compare upper-cased in the
// user's locale ("straße" equals "STRASSE"); with CaseSensitive they sort by that order
// and then by character code, so that only identical lines are equal.
// Objects are borrowed pointers unless OwnsObjects is set with a deleter; an owning list
// frees an object when its line is deleted, its object replaced, or the list cleared or
// destroyed.
// Misuse (an index out of range, a change of position in a sorted list, a duplicate with
// dupError) raises an "IERR:" error; nothing is changed then.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

enum TDuplicates { dupIgnore, dupAccept, dupError };

// How text files are read and written: the system code page without byte-order mark (on
// reading, a byte-order mark still wins) or UTF-8 with byte-order mark.
enum class TTextFileEncoding { SystemCodePage, UTF8 };

class TStringList;
using TStrings = TStringList;
// Compares the lines at two indexes: negative, 0 or positive.
using TStringListSortCompare = std::function<int(const TStringList& list, int index1, int index2)>;
using TObjectDeleter = void (*)(void* object);

template <class T>
void DeleteObjectAs(void* object) {
  delete static_cast<T*>(object);
}

class TStringList {
 public:
  TStringList() = default;
  explicit TStringList(const QStringList& lines);
  ~TStringList();
  TStringList(const TStringList&) = delete;
  TStringList& operator=(const TStringList&) = delete;

  int Count() const { return int(FItems.size()); }
  bool IsEmpty() const { return FItems.empty(); }

  const QString& Strings(int index) const;
  const QString& operator[](int index) const { return Strings(index); }
  void SetStrings(int index, const QString& s);
  void* Objects(int index) const;
  void SetObjects(int index, void* object);

  int Add(const QString& s);
  int AddObject(const QString& s, void* object);
  int AddPair(const QString& name, const QString& value);
  // Lines and objects; an owning list takes the lines only.
  void AddStrings(const TStringList& source);
  void AddStrings(const QStringList& source);
  void Insert(int index, const QString& s);
  void InsertObject(int index, const QString& s, void* object);
  void Delete(int index);
  void Clear();
  void Exchange(int index1, int index2);
  void Move(int curIndex, int newIndex);
  // Copies lines, objects and settings of source. An owning list cannot take objects of
  // another list ("IERR:").
  void Assign(const TStringList& source);
  void Assign(const QStringList& lines);
  QStringList ToStringList() const;

  int IndexOf(const QString& s) const;
  int IndexOfObject(const void* object) const;
  // Binary search of a sorted list: true when found; index is the first equal line or the
  // place where s would be inserted.
  bool Find(const QString& s, int& index) const;

  // Name=Value lines: the name is the text before the first "=".
  QString Names(int index) const;  // empty for a line without "="
  QString Values(const QString& name) const;
  // A non-empty value sets (or appends) the line name=value; an empty one deletes it.
  void SetValues(const QString& name, const QString& value);
  QString ValueFromIndex(int index) const;
  void SetValueFromIndex(int index, const QString& value);
  int IndexOfName(const QString& name) const;

  bool Sorted() const { return FSorted; }
  void SetSorted(bool sorted);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates d) { FDuplicates = d; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool caseSensitive);
  bool OwnsObjects() const { return FOwnsObjects; }
  // Owning needs a deleter (for example DeleteObjectAs<T>); the last one given is kept.
  void SetOwnsObjects(bool owns, TObjectDeleter deleter = nullptr);

  // Sorts an unsorted list; stable, so equal lines keep their order.
  void Sort();
  void CustomSort(const TStringListSortCompare& compare);
  int CompareStrings(const QString& a, const QString& b) const;

  QChar Delimiter() const { return FDelimiter; }
  void SetDelimiter(QChar c) { FDelimiter = c; }
  QChar QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(QChar c) { FQuoteChar = c; }
  bool StrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool strict) { FStrictDelimiter = strict; }
  QString DelimitedText() const;
  void SetDelimitedText(const QString& text);
  // DelimitedText with "," and the double quote, not strict, whatever the settings.
  QString CommaText() const;
  void SetCommaText(const QString& text);
  // Every line followed by CR LF; setting cuts at CR LF, LF or CR.
  QString Text() const;
  void SetText(const QString& text);

  // Reading: a byte-order mark wins, else the given encoding. A missing or unreadable file
  // raises 1686; a file that cannot be written raises 1709 and leaves the old file as it was.
  void LoadFromFile(const QString& fileName, TTextFileEncoding encoding = TTextFileEncoding::SystemCodePage);
  void SaveToFile(const QString& fileName, TTextFileEncoding encoding = TTextFileEncoding::SystemCodePage) const;
  // The bytes SaveToFile writes.
  QByteArray SaveToBytes(TTextFileEncoding encoding = TTextFileEncoding::SystemCodePage) const;
  void LoadFromBytes(const QByteArray& bytes, TTextFileEncoding encoding = TTextFileEncoding::SystemCodePage);

  // OnChange runs after a change, once at the outer EndUpdate for changes made between.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  std::function<void()> OnChange;

 private:
  struct TItem {
    QString s;
    void* object = nullptr;
  };
  void CheckIndex(int index) const;
  void Changed();
  void InsertItem(int index, const QString& s, void* object);
  void FreeObject(void* object) const;
  void SortItems();

  std::vector<TItem> FItems;
  bool FSorted = false;
  TDuplicates FDuplicates = dupIgnore;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
  TObjectDeleter FDeleter = nullptr;
  QChar FDelimiter = u',';
  QChar FQuoteChar = u'"';
  bool FStrictDelimiter = false;
  int FUpdateCount = 0;
  bool FChangedWhileUpdating = false;
};
