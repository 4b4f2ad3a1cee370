#pragma once
// Per-user registry settings and ini files.
//
// The registry routines work on the current user's settings store (platform/Registry.h)
// under RegistryRootPath + SubKey, with Section as a key below it and Ident as a value name
// in that key. Each call loads the store, does its one operation and, for a change, saves
// the store again: nothing is cached. Booleans are stored as the integers 1 and 0.
//
// The ini classes read and write files with the rules of the Windows profile API: section
// and value names without regard to case, a line split at its first "=", blanks around
// names and values trimmed, the first of several equal names wins. The encoding is taken
// from the byte-order mark (UTF-8, UTF-16 LE or BE); a file without one is UTF-8 when it is
// valid UTF-8, otherwise Windows-1252. Comments and blank lines are kept when the file is
// written back, in the encoding it was read in, lines ending with CR LF, through a
// temporary file renamed into place.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Message numbers of this unit beyond the quoted tables.
inline constexpr quint16 QX_SettingsFileDamaged = 30001;  // "The settings file %s is damaged (line %d)."
inline constexpr quint16 QX_IniNameRefused = 30002;  // "The name %s cannot be written to the ini file %s: ..."

// "SOFTWARE\Quarlo-System\"
extern QString RegistryRootPath;

QString RegReadString(const QString& SubKey, const QString& Section, const QString& Ident,
                      const QString& Default);
void RegWriteString(const QString& SubKey, const QString& Section, const QString& Ident,
                    const QString& Value);
QString RegReadStringFixedRoot(const QString& SubKey, const QString& Section, const QString& Ident,
                               const QString& Default);
void RegWriteStringFixedRoot(const QString& SubKey, const QString& Section, const QString& Ident,
                             const QString& Value);
qint32 RegReadInteger(const QString& SubKey, const QString& Section, const QString& Ident,
                      qint32 Default);
void RegWriteInteger(const QString& SubKey, const QString& Section, const QString& Ident,
                     qint32 Value);
// 0 is false, 1 is true, anything else (a missing value too) is Default.
bool RegReadBool(const QString& SubKey, const QString& Section, const QString& Ident, bool Default);
void RegWriteBool(const QString& SubKey, const QString& Section, const QString& Ident, bool Value);
void RegWriteBinaryStream(const QString& SubKey, const QString& Section, const QString& Ident,
                          const QByteArray& Stream);
// Replaces Stream by the binary value; the number of bytes read, 0 when there is none.
qint64 RegReadBinaryStream(const QString& SubKey, const QString& Section, const QString& Ident,
                           QByteArray& Stream);
// The section's values as Name=Value lines (integers as decimal text, binary values empty).
void RegReadSectionValues(const QString& SubKey, const QString& Section, QStringList& List);
// Erases the section, then writes each line: split at its first "=", or a line without "="
// as a value name with the empty text. One save: a failure leaves the section as it was.
void RegWriteSectionValues(const QString& SubKey, const QString& Section, const QStringList& List);
void RegReadSections(const QString& SubKey, QStringList& List);
void RegReadSection(const QString& SubKey, const QString& Section, QStringList& List);
// Prefix + "0" .. Prefix + (Count - 1), stopping at the first empty or missing one.
void RegReadNumberedList(const QString& SubKey, const QString& Section, const QString& Prefix,
                         QStringList& List, quint8 Count);
void RegWriteNumberedList(const QString& SubKey, const QString& Section, const QString& Prefix,
                          const QStringList& List);
void RegEraseSection(const QString& SubKey, const QString& Section);
// Erases the section and writes the empty text under "Empty", so that it exists but is empty.
void RegClearSection(const QString& SubKey, const QString& Section);
bool RegSectionExists(const QString& SubKey, const QString& Section);
QString GetActiveDSUserName();

// The whole content of an ini file, in file order.
class TIniContent {
 public:
  enum class TEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };

  static TIniContent FromBytes(const QByteArray& bytes);
  static TIniContent FromLines(const QStringList& lines);
  // Every line followed by CR LF, in the encoding read (Windows-1252 becomes UTF-8 with
  // byte-order mark when a text does not fit it).
  QByteArray ToBytes() const;
  QStringList Lines() const;
  TEncoding Encoding() const { return FEncoding; }
  void SetEncoding(TEncoding encoding) { FEncoding = encoding; }

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& ident) const;
  // Default when the section or the name is missing.
  QString ReadString(const QString& section, const QString& ident, const QString& def) const;
  // Line breaks in values become blanks: a value cannot start a new line. A name that would
  // read back as something else raises 30002 and changes nothing: a key name starting with
  // "[" or ";", or holding "=" or a line break; a section name holding "]" or a line break.
  void WriteString(const QString& section, const QString& ident, const QString& value);
  // The file named in errors.
  void SetFileName(const QString& fileName) { FFileName = fileName; }
  void DeleteKey(const QString& section, const QString& ident);
  void EraseSection(const QString& section);
  QStringList Sections() const;
  QStringList SectionNames(const QString& section) const;   // value names
  QStringList SectionValues(const QString& section) const;  // Name=Value lines
  void Clear();

 private:
  struct TLine {
    QString Raw;        // comments, blank lines: written as they stand
    bool IsEntry = false;
    bool HasEquals = false;
    QString Name, Value;
  };
  struct TSection {
    QString Name;
    QString Raw;  // the section line as read; empty for a section made by writing
    QList<TLine> Lines;
  };
  void CheckWritableNames(const QString& section, const QString& ident) const;
  const TSection* FindSection(const QString& name) const;
  TSection* FindSection(const QString& name);
  QList<TLine> FPreamble;  // lines before the first section
  QList<TSection> FSections;
  TEncoding FEncoding = TEncoding::Utf8;
  QString FFileName;
};

// The platform's ini-file base: the typed reads and writes over one content.
class TCustomIniFile {
 public:
  explicit TCustomIniFile(QString fileName) : FFileName(std::move(fileName)) {}
  virtual ~TCustomIniFile() = default;
  const QString& FileName() const { return FFileName; }

  QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
  void WriteString(const QString& Section, const QString& Ident, const QString& Value);
  // Decimal, or hexadecimal with "$" or "0x"; Default for any other text.
  qint32 ReadInteger(const QString& Section, const QString& Ident, qint32 Default) const;
  void WriteInteger(const QString& Section, const QString& Ident, qint32 Value);
  // The integer read with Default as 1 or 0; any value but 0 is true.
  virtual bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;
  void WriteBool(const QString& Section, const QString& Ident, bool Value);  // "1" or "0"
  void ReadSection(const QString& Section, QStringList& Strings) const;
  void ReadSections(QStringList& Strings) const;
  void ReadSectionValues(const QString& Section, QStringList& Strings) const;
  void EraseSection(const QString& Section);
  void DeleteKey(const QString& Section, const QString& Ident);
  bool SectionExists(const QString& Section) const;
  bool ValueExists(const QString& Section, const QString& Ident) const;
  virtual void UpdateFile() = 0;

 protected:
  virtual const TIniContent& Content() const = 0;
  virtual void Modify(const std::function<void(TIniContent&)>& change) = 0;
  // Loads the file (an empty content when it does not exist); EQuarloError 1686 when it
  // cannot be read.
  TIniContent LoadFile() const;
  // Writes through a temporary file renamed into place; EQuarloError 1686 on failure.
  void SaveFile(const TIniContent& content) const;

 private:
  QString FFileName;
};

// Value by value: every read loads the file, every write loads, changes and saves it.
class TIniFile : public TCustomIniFile {
 public:
  using TCustomIniFile::TCustomIniFile;
  void UpdateFile() override {}

 protected:
  const TIniContent& Content() const override;
  void Modify(const std::function<void(TIniContent&)>& change) override;

 private:
  mutable TIniContent FCache;
};

// The whole file read into memory at creation and written back by UpdateFile.
class TMemIniFile : public TCustomIniFile {
 public:
  explicit TMemIniFile(QString fileName);
  void UpdateFile() override;
  void Clear() { FContent.Clear(); }
  void GetStrings(QStringList& List) const { List = FContent.Lines(); }
  void SetStrings(const QStringList& List);

 protected:
  const TIniContent& Content() const override { return FContent; }
  void Modify(const std::function<void(TIniContent&)>& change) override { change(FContent); }
  TIniContent FContent;
};

class TExtIniFile : public TIniFile {
 public:
  using TIniFile::TIniFile;
  // "true"/"1" and "false"/"0" in any case; any other text (or none) gives Default.
  bool ReadBool(const QString& Section, const QString& Ident, bool Default) const override;
  // Erases the section, then writes each line split at its first "=" (a line without "="
  // as a name with the empty value).
  void WriteSectionValues(const QString& Section, const QStringList& Strings);
  // The same for the one line S, also when it holds line breaks.
  void WriteSectionValues(const QString& Section, const QString& S);
  // The section's values (the text after the first "=" of each Name=Value line); nothing
  // without a list.
  void ReadSectionValuesReduced(const QString& ASection, QStringList* AStringList) const;
  QString ReadSectionFirstLine(const QString& Section) const;
};

class TExtMemIniFile : public TMemIniFile {
 public:
  using TMemIniFile::TMemIniFile;
  void SetStringsFromString(const QString& AString);
  QString GetText() const;  // every line followed by CR LF
  QString Text() const { return GetText(); }
  QString GetSectionString(const QString& Section) const;
  // The section's Name=Value lines whose names begin with ParamName (any case), each
  // replaced by its value.
  void CheckSectionParams(const QString& Section, const QString& ParamName, QStringList& AList) const;
  // IdentPrefix + 0 .. IdentPrefix + (Entries - 1); empty or missing ones are skipped.
  void ReadListOfStrings(const QString& Section, const QString& IdentPrefix, QStringList& Strings,
                         int Entries) const;
};
