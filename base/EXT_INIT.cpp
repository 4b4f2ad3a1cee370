/*
 * Stores settings in two ways: as values in a registry tree, and as ini text. The Reg functions
 * build a key path from root, sub key and section, then read through LoadStore or change the tree
 * through EditStore, which both turn store errors into EQuarloError. TIniContent parses ini bytes
 * into sections and raw lines and writes them back in the encoding found. The ini file classes sit
 * on top: reads go through Content and changes through Modify, and TIniFile loads the file for
 * each of them, whereas TMemIniFile keeps its content in FContent until UpdateFile saves it.
 */
#include "base/EXT_INIT.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.FileWriter.h"
#include "platform/Registry.h"

namespace {

// Ends with a backslash because RegReadSections appends the sub key directly. KeyPath adds a
// backslash of its own, so its paths hold an empty part after the root.
const QString kFixedRoot = QStringLiteral("SOFTWARE\\Quarlo-System\\");
constexpr quint16 QX_UnableToOpenFile = 1686;

// Both have to go back together, since a test may have changed the root path as well as the store.
const bool registered = RegisterProcessStateReset("UserRegistry", [] {
  RegistryRootPath = kFixedRoot;
  SetUserRegistry(nullptr);
});

// ---- registry routines ------------------------------------------------------------------

[[noreturn]] void RaiseStoreError(const ERegistryError& e) {
  if (e.Kind() == ERegistryError::TKind::Damaged) {
    throw EQuarloError::CreateResFmt(QX_SettingsFileDamaged, {e.FileName(), e.Line()});
  }
  throw EQuarloError::CreateResFmt(QX_UnableToOpenFile, {e.FileName()});
}

// The tree is asked for anew at each call and not kept here, so a function that needs several
// values from one state loads once and reads them all from that tree.
TRegistryTree LoadStore() {
  try {
    return UserRegistry().Load();
  } catch (const ERegistryError& e) {
    RaiseStoreError(e);
  }
}

// All edits made inside one change function go to the store in a single Update call. Functions
// that erase a section and fill it again rely on that and do both in one lambda.
void EditStore(const std::function<void(TRegistryTree&)>& change) {
  try {
    UserRegistry().Update(change);
  } catch (const ERegistryError& e) {
    RaiseStoreError(e);
  }
}

QString KeyPath(const QString& root, const QString& subKey, const QString& section) {
  return root + QLatin1Char('\\') + subKey + QLatin1Char('\\') + section;
}

QString SectionPath(const QString& subKey, const QString& section) {
  return KeyPath(RegistryRootPath, subKey, section);
}

QString ValueText(const TRegValue& v) {
  switch (v.Type) {
    case TRegDataType::rdString: return v.Text;
    case TRegDataType::rdInteger: return QString::number(v.Integer);
    case TRegDataType::rdBinary: break;
  }
  // Binary data has no text form and gives an empty text.
  return QString();
}

QString ReadStringAt(const QString& path, const QString& ident, const QString& def) {
  const std::optional<TRegValue> v = LoadStore().ReadValue(path, ident);
  // A binary value counts as missing here, so the caller gets the default and not the empty text
  // of ValueText. An integer is returned as decimal text.
  if (!v || v->Type == TRegDataType::rdBinary) return def;
  return ValueText(*v);
}

// A section made of backslashes alone, such as "\", has no parts either and is handled like the
// empty one.
void EraseSectionIn(TRegistryTree& tree, const QString& subKey, const QString& section) {
  const QString path = SectionPath(subKey, section);
  // An empty section is the sub key itself: erase its values, never the keys below it.
  if (section.split(QLatin1Char('\\'), Qt::SkipEmptyParts).isEmpty()) {
    tree.ClearValues(path);
    return;
  }
  tree.DeleteKey(path);
}

// ---- ini content ------------------------------------------------------------------------

QString OneLine(QString s) {
  // The pair goes first, or a CR LF would turn into two blanks.
  s.replace(QLatin1String("\r\n"), QLatin1String(" "));
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

bool SameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList SplitLines(const QString& text) {
  QString t = text;
  // Brings the three kinds of line end to LF before the split, again with the pair first so that
  // it does not count as two.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = t.split(QLatin1Char('\n'));
  // The split leaves an empty piece after a closing line end. Just that one is dropped: "a", LF,
  // LF gives "a" and an empty line, and an empty text gives no lines at all.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

// Most of the Reg functions build their paths from this variable; those named FixedRoot use the
// constant and ignore changes to it.
QString RegistryRootPath = kFixedRoot;

QString RegReadString(const QString& SubKey, const QString& Section, const QString& Ident,
                      const QString& Default) {
  return ReadStringAt(SectionPath(SubKey, Section), Ident, Default);
}

void RegWriteString(const QString& SubKey, const QString& Section, const QString& Ident,
                    const QString& Value) {
  EditStore([&](TRegistryTree& t) { t.WriteValue(SectionPath(SubKey, Section), TRegValue::FromText(Ident, Value)); });
}

QString RegReadStringFixedRoot(const QString& SubKey, const QString& Section, const QString& Ident,
                               const QString& Default) {
  return ReadStringAt(KeyPath(kFixedRoot, SubKey, Section), Ident, Default);
}

void RegWriteStringFixedRoot(const QString& SubKey, const QString& Section, const QString& Ident,
                             const QString& Value) {
  EditStore([&](TRegistryTree& t) {
    t.WriteValue(KeyPath(kFixedRoot, SubKey, Section), TRegValue::FromText(Ident, Value));
  });
}

// A number stored as text is accepted too: " 42 " gives 42, while "4x" and binary data give
// Default.
qint32 RegReadInteger(const QString& SubKey, const QString& Section, const QString& Ident,
                      qint32 Default) {
  const std::optional<TRegValue> v = LoadStore().ReadValue(SectionPath(SubKey, Section), Ident);
  if (!v) return Default;
  if (v->Type == TRegDataType::rdInteger) return v->Integer;
  if (v->Type == TRegDataType::rdString) {
    bool ok = false;
    const qint32 n = v->Text.trimmed().toInt(&ok);
    return ok ? n : Default;
  }
  return Default;
}

void RegWriteInteger(const QString& SubKey, const QString& Section, const QString& Ident,
                     qint32 Value) {
  EditStore([&](TRegistryTree& t) { t.WriteValue(SectionPath(SubKey, Section), TRegValue::FromInteger(Ident, Value)); });
}

bool RegReadBool(const QString& SubKey, const QString& Section, const QString& Ident, bool Default) {
  // Asks with -1 so that a missing value falls into the default branch. Any number other than 0
  // and 1 also gives Default, unlike TCustomIniFile::ReadBool, where 2 is true.
  switch (RegReadInteger(SubKey, Section, Ident, -1)) {
    case 0: return false;
    case 1: return true;
    default: return Default;
  }
}

void RegWriteBool(const QString& SubKey, const QString& Section, const QString& Ident, bool Value) {
  RegWriteInteger(SubKey, Section, Ident, Value ? 1 : 0);
}

void RegWriteBinaryStream(const QString& SubKey, const QString& Section, const QString& Ident,
                          const QByteArray& Stream) {
  EditStore([&](TRegistryTree& t) { t.WriteValue(SectionPath(SubKey, Section), TRegValue::FromBinary(Ident, Stream)); });
}

qint64 RegReadBinaryStream(const QString& SubKey, const QString& Section, const QString& Ident,
                           QByteArray& Stream) {
  const std::optional<TRegValue> v = LoadStore().ReadValue(SectionPath(SubKey, Section), Ident);
  // Stream keeps its old content here. A stored empty value returns 0 as well but empties Stream,
  // so the size alone does not tell the two apart.
  if (!v || v->Type != TRegDataType::rdBinary) return 0;
  Stream = v->Binary;
  return Stream.size();
}

void RegReadSectionValues(const QString& SubKey, const QString& Section, QStringList& List) {
  List.clear();
  for (const TRegValue& v : LoadStore().Values(SectionPath(SubKey, Section))) {
    // A binary value still shows up, as its name with nothing after the "=".
    List.append(v.Name + QLatin1Char('=') + ValueText(v));
  }
}

void RegWriteSectionValues(const QString& SubKey, const QString& Section, const QStringList& List) {
  EditStore([&](TRegistryTree& t) {
    EraseSectionIn(t, SubKey, Section);
    const QString path = SectionPath(SubKey, Section);
    // Makes sure the section exists afterwards even when List is empty.
    t.CreateKey(path);
    for (const QString& line : List) {
      // Only the first "=" divides: "A=b=c" is stored as "A" with the value "b=c". A line without
      // one becomes a name with an empty text.
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      if (eq < 0) {
        t.WriteValue(path, TRegValue::FromText(line, QString()));
      } else {
        t.WriteValue(path, TRegValue::FromText(line.left(eq), line.mid(eq + 1)));
      }
    }
  });
}

void RegReadSections(const QString& SubKey, QStringList& List) {
  // Nothing is put between root and sub key, so RegistryRootPath has to end with a backslash for
  // this call.
  List = LoadStore().SubKeyNames(RegistryRootPath + SubKey);
}

void RegReadSection(const QString& SubKey, const QString& Section, QStringList& List) {
  List.clear();
  for (const TRegValue& v : LoadStore().Values(SectionPath(SubKey, Section))) List.append(v.Name);
}

// Reads Prefix0, Prefix1 and so on up to Count - 1 and stops at the first gap: with 0, 1 and 3
// stored, the list gets two entries. An empty or binary value ends the list as well.
void RegReadNumberedList(const QString& SubKey, const QString& Section, const QString& Prefix,
                         QStringList& List, quint8 Count) {
  List.clear();
  // Loaded once for the whole loop, so that all entries come from the same state of the store.
  const TRegistryTree tree = LoadStore();
  const QString path = SectionPath(SubKey, Section);
  for (int i = 0; i < Count; ++i) {
    const std::optional<TRegValue> v = tree.ReadValue(path, Prefix + QString::number(i));
    if (!v) break;
    const QString s = v->Type == TRegDataType::rdBinary ? QString() : ValueText(*v);
    if (s.isEmpty()) break;
    List.append(s);
  }
}

void RegWriteNumberedList(const QString& SubKey, const QString& Section, const QString& Prefix,
                          const QStringList& List) {
  EditStore([&](TRegistryTree& t) {
    // Clears the section first; otherwise a shorter list would leave the higher numbers of the old
    // one behind, and the reader would run on into them.
    EraseSectionIn(t, SubKey, Section);
    const QString path = SectionPath(SubKey, Section);
    t.CreateKey(path);
    for (qsizetype i = 0; i < List.size(); ++i) {
      t.WriteValue(path, TRegValue::FromText(Prefix + QString::number(i), List[i]));
    }
  });
}

void RegEraseSection(const QString& SubKey, const QString& Section) {
  EditStore([&](TRegistryTree& t) { EraseSectionIn(t, SubKey, Section); });
}

// Unlike RegEraseSection this leaves the section in place, holding a single value named "Empty".
void RegClearSection(const QString& SubKey, const QString& Section) {
  EditStore([&](TRegistryTree& t) {
    EraseSectionIn(t, SubKey, Section);
    t.WriteValue(SectionPath(SubKey, Section), TRegValue::FromText(QStringLiteral("Empty"), QString()));
  });
}

bool RegSectionExists(const QString& SubKey, const QString& Section) {
  return LoadStore().KeyExists(SectionPath(SubKey, Section));
}

QString GetActiveDSUserName() {
  // Read below the fixed root, so a changed RegistryRootPath makes no difference.
  return RegReadStringFixedRoot(QString(), QStringLiteral("System\\"), QStringLiteral("ActiveDSUserName"),
                                QStringLiteral("ActiveDS not available"));
}

// ---- TIniContent --------------------------------------------------------------------------

TIniContent TIniContent::FromBytes(const QByteArray& bytes) {
  // The byte-order mark is taken off here; a second one after it is a character of the
  // text (the decoders would take it for a mark again and drop it, so that every rewrite
  // lost one).
  const auto flags = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
  // Stays in force when there is no mark and the bytes decode as UTF-8, which includes plain
  // ASCII.
  TEncoding enc = TEncoding::Utf8;
  QString text;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    enc = TEncoding::Utf8Bom;
    QStringDecoder dec(QStringDecoder::Utf8, flags);
    text = dec.decode(bytes.mid(3));
  } else if (bytes.startsWith("\xFF\xFE")) {
    enc = TEncoding::Utf16LE;
    QStringDecoder dec(QStringDecoder::Utf16LE, flags);
    text = dec.decode(bytes.mid(2));
  } else if (bytes.startsWith("\xFE\xFF")) {
    enc = TEncoding::Utf16BE;
    QStringDecoder dec(QStringDecoder::Utf16BE, flags);
    text = dec.decode(bytes.mid(2));
  } else {
    QStringDecoder utf8(QStringDecoder::Utf8, flags);
    text = utf8.decode(bytes);
    // Bytes that are not valid UTF-8 are taken as Windows-1252. A lone E4 between ASCII letters is
    // such a case and becomes "ä". The whole text is decoded again, since the first attempt has
    // already replaced the bad bytes.
    if (utf8.hasError()) {
      enc = TEncoding::Windows1252;
      QStringDecoder cp("windows-1252", flags);
      text = cp.decode(bytes);
    }
  }
  TIniContent c = FromLines(SplitLines(text));
  // FromLines returns content with its own default encoding, so the one found is set afterwards
  // for ToBytes to use.
  c.FEncoding = enc;
  return c;
}

// Sorts lines into sections and keeps the raw text of each, so comments, blank lines and odd
// spacing survive a rewrite. Lines before the first section go to FPreamble, where the lookups by
// section do not see them. Sections of the same name stay separate.
TIniContent TIniContent::FromLines(const QStringList& lines) {
  TIniContent c;
  for (const QString& raw : lines) {
    const QString t = raw.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
      const qsizetype close = t.indexOf(QLatin1Char(']'));
      // Without a closing bracket the rest of the line is the name: "[Main" and "[Main] text" both
      // give "Main".
      const QString name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
      c.FSections.append(TSection{name, raw, {}});
      continue;
    }
    TLine line;
    line.Raw = raw;
    if (!t.isEmpty() && !t.startsWith(QLatin1Char(';'))) {
      line.IsEntry = true;
      const qsizetype eq = t.indexOf(QLatin1Char('='));
      // Remembered so that SectionValues can list an entry "A" as "A" and not as "A=".
      line.HasEquals = eq >= 0;
      line.Name = (eq < 0 ? t : t.left(eq)).trimmed();
      line.Value = eq < 0 ? QString() : t.mid(eq + 1).trimmed();
    }
    (c.FSections.isEmpty() ? c.FPreamble : c.FSections.last().Lines).append(line);
  }
  return c;
}

QStringList TIniContent::Lines() const {
  QStringList out;
  for (const TLine& l : FPreamble) out.append(l.Raw);
  for (const TSection& s : FSections) {
    // A section line read from the file is written back as it stood, text after "]"
    // included, so that rewriting unchanged content changes no byte of it.
    out.append(s.Raw.isEmpty() ? QLatin1Char('[') + s.Name + QLatin1Char(']') : s.Raw);
    for (const TLine& l : s.Lines) out.append(l.Raw);
  }
  return out;
}

QByteArray TIniContent::ToBytes() const {
  QString text;
  // Each line is closed with CR LF, whichever line ends the bytes read had.
  for (const QString& l : Lines()) text += l + QLatin1String("\r\n");
  switch (FEncoding) {
    case TEncoding::Utf8: return text.toUtf8();
    case TEncoding::Utf8Bom: return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TEncoding::Utf16LE: {
      // The encoder does not write a byte-order mark with its default flags, so the mark is put in
      // front by hand here and in the next case.
      QStringEncoder enc(QStringEncoder::Utf16LE);
      return QByteArray("\xFF\xFE") + QByteArray(enc.encode(text));
    }
    case TEncoding::Utf16BE: {
      QStringEncoder enc(QStringEncoder::Utf16BE);
      return QByteArray("\xFE\xFF") + QByteArray(enc.encode(text));
    }
    case TEncoding::Windows1252: {
      QStringEncoder enc("windows-1252");
      const QByteArray bytes = enc.encode(text);
      // The text may have gained characters that Windows-1252 lacks, such as Cyrillic ones. It is
      // then written as UTF-8 with a mark, by which FromBytes recognises it next time.
      if (!enc.hasError()) return bytes;
      return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    }
  }
  return text.toUtf8();
}

// Ignores case and outer blanks, and returns the first match, so the entries of a second section
// of the same name are not reached through it. The pointer holds only until FSections changes.
const TIniContent::TSection* TIniContent::FindSection(const QString& name) const {
  const QString n = name.trimmed();
  for (const TSection& s : FSections) {
    if (SameName(s.Name, n)) return &s;
  }
  return nullptr;
}

TIniContent::TSection* TIniContent::FindSection(const QString& name) {
  // The cast is sound because this overload runs on a non-const object; it merely saves a second
  // copy of the search.
  return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

bool TIniContent::SectionExists(const QString& section) const { return FindSection(section) != nullptr; }

bool TIniContent::ValueExists(const QString& section, const QString& ident) const {
  const TSection* s = FindSection(section);
  if (!s) return false;
  const QString id = ident.trimmed();
  for (const TLine& l : s->Lines) {
    // An entry counts even if its value is empty or it has no "=" at all.
    if (l.IsEntry && SameName(l.Name, id)) return true;
  }
  return false;
}

QString TIniContent::ReadString(const QString& section, const QString& ident, const QString& def) const {
  const TSection* s = FindSection(section);
  if (!s) return def;
  const QString id = ident.trimmed();
  for (const TLine& l : s->Lines) {
    // An entry with an empty value returns the empty text and not def, which is kept for a missing
    // section or entry.
    if (l.IsEntry && SameName(l.Name, id)) return l.Value;
  }
  return def;
}

void TIniContent::CheckWritableNames(const QString& section, const QString& ident) const {
  // A name that the reader would take apart differently is refused before anything changes:
  // a key starting with "[" reads back as a section, one starting with ";" as a comment,
  // one holding "=" is split there, and a line break starts a new line; a section name
  // holding "]" is cut there.
  const auto breaks = [](const QString& s) { return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')); };
  const QString id = ident.trimmed();
  const QString sec = section.trimmed();
  // Line breaks are looked for in the untrimmed text, so a name with one at its end is refused
  // although trimming would remove it. The other tests use the trimmed text because that is what
  // gets written.
  if (breaks(ident) || id.startsWith(QLatin1Char('[')) || id.startsWith(QLatin1Char(';')) ||
      id.contains(QLatin1Char('='))) {
    throw EQuarloError::CreateResFmt(QX_IniNameRefused, {ident, FFileName});
  }
  if (breaks(section) || sec.contains(QLatin1Char(']'))) {
    throw EQuarloError::CreateResFmt(QX_IniNameRefused, {section, FFileName});
  }
}

// Replaces the first entry of that name or adds a new one, creating the section if needed. The
// names are checked before the first change, so a refused call leaves the content as it was.
void TIniContent::WriteString(const QString& section, const QString& ident, const QString& value) {
  CheckWritableNames(section, ident);
  const QString sec = section.trimmed();
  const QString id = ident.trimmed();
  // The value has to fit on one line, and outer blanks go because the reader trims them anyway;
  // what is read back now is the same as after a reload.
  const QString val = OneLine(value).trimmed();
  TSection* s = FindSection(sec);
  if (!s) {
    // Puts one blank line before a new section, unless the section before it is empty or already
    // ends with a blank line.
    if (!FSections.isEmpty() && !FSections.last().Lines.isEmpty() &&
        !FSections.last().Lines.last().Raw.trimmed().isEmpty()) {
      FSections.last().Lines.append(TLine{});
    }
    FSections.append(TSection{sec, QString(), {}});
    // Taken after the append, which may move the elements of the list.
    s = &FSections.last();
  }
  TLine line;
  line.IsEntry = true;
  line.HasEquals = true;
  line.Name = id;
  line.Value = val;
  line.Raw = id + QLatin1Char('=') + val;
  for (TLine& l : s->Lines) {
    if (l.IsEntry && SameName(l.Name, id)) {
      // The name keeps the spelling it has in the file, but the spacing of the line is lost: "Key
      // = 1" written as "KEY" with 5 becomes "Key=5".
      line.Name = l.Name;
      line.Raw = l.Name + QLatin1Char('=') + val;
      l = line;
      return;
    }
  }
  // New entries go after the section's last entry, before the blank lines that part it
  // from the next section.
  qsizetype at = s->Lines.size();
  while (at > 0 && !s->Lines[at - 1].IsEntry && s->Lines[at - 1].Raw.trimmed().isEmpty()) --at;
  // The walk back skips blank lines only, so a comment that closes the section stays in front of
  // the new entry.
  s->Lines.insert(at, line);
}

void TIniContent::DeleteKey(const QString& section, const QString& ident) {
  TSection* s = FindSection(section);
  if (!s) return;
  const QString id = ident.trimmed();
  for (qsizetype i = 0; i < s->Lines.size(); ++i) {
    if (s->Lines[i].IsEntry && SameName(s->Lines[i].Name, id)) {
      // Removes the first match and stops. If the name occurs twice in the section, the second
      // entry is the one found from then on.
      s->Lines.removeAt(i);
      return;
    }
  }
}

// Takes out each section of that name, not just the first as FindSection would find it, so that no
// duplicate comes to light afterwards.
void TIniContent::EraseSection(const QString& section) {
  const QString n = section.trimmed();
  for (qsizetype i = 0; i < FSections.size(); ++i) {
    if (SameName(FSections[i].Name, n)) {
      FSections.removeAt(i);
      // The next section has moved into this place and would be skipped without the step back. The
      // index is signed, so -1 is harmless at the start.
      --i;
    }
  }
}

QStringList TIniContent::Sections() const {
  QStringList out;
  for (const TSection& s : FSections) {
    bool dup = false;
    // A repeated section is listed once, in the spelling of its first occurrence.
    for (const QString& o : out) dup = dup || SameName(o, s.Name);
    if (!dup) out.append(s.Name);
  }
  return out;
}

QStringList TIniContent::SectionNames(const QString& section) const {
  QStringList out;
  if (const TSection* s = FindSection(section)) {
    for (const TLine& l : s->Lines) {
      if (l.IsEntry) out.append(l.Name);
    }
  }
  return out;
}

QStringList TIniContent::SectionValues(const QString& section) const {
  QStringList out;
  if (const TSection* s = FindSection(section)) {
    for (const TLine& l : s->Lines) {
      // Built from the trimmed parts and not from the raw line, so "A = 1" is listed as "A=1".
      // Comments and blank lines are left out.
      if (l.IsEntry) out.append(l.HasEquals ? l.Name + QLatin1Char('=') + l.Value : l.Name);
    }
  }
  return out;
}

// Encoding and file name stay, so content filled again is written in the same form as before.
void TIniContent::Clear() {
  FPreamble.clear();
  FSections.clear();
}

// ---- ini files ----------------------------------------------------------------------------

TIniContent TCustomIniFile::LoadFile() const {
  QFile f(FFileName);
  // A file that does not exist is no error and reads as empty content. The name is set all the
  // same, since CheckWritableNames quotes it in its message.
  if (!f.exists()) {
    TIniContent empty;
    empty.SetFileName(FFileName);
    return empty;
  }
  if (!f.open(QIODevice::ReadOnly)) throw EQuarloError::CreateResFmt(QX_UnableToOpenFile, {FFileName});
  TIniContent content = TIniContent::FromBytes(f.readAll());
  content.SetFileName(FFileName);
  return content;
}

void TCustomIniFile::SaveFile(const TIniContent& content) const {
  WriteWholeFile(FFileName, content.ToBytes(), {.ErrorIdent = QX_UnableToOpenFile});
}

QString TCustomIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const {
  return Content().ReadString(Section, Ident, Default);
}

void TCustomIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
  Modify([&](TIniContent& c) { c.WriteString(Section, Ident, Value); });
}

qint32 TCustomIniFile::ReadInteger(const QString& Section, const QString& Ident, qint32 Default) const {
  const QString s = ReadString(Section, Ident, QString()).trimmed();
  bool ok = false;
  qint32 n = 0;
  if (s.startsWith(QLatin1Char('$'))) {
    // Read as unsigned and then converted, so that all eight hex digits can be used: "$1F" gives
    // 31 and "$FFFFFFFF" gives -1.
    n = qint32(s.mid(1).toUInt(&ok, 16));
  } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    n = qint32(s.mid(2).toUInt(&ok, 16));
  } else {
    n = s.toInt(&ok);
  }
  // An entry that is missing, empty or not a number gives Default; so does one outside the 32-bit
  // range.
  return ok ? n : Default;
}

void TCustomIniFile::WriteInteger(const QString& Section, const QString& Ident, qint32 Value) {
  WriteString(Section, Ident, QString::number(Value));
}

bool TCustomIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) const {
  // Any number other than 0 is true. Text such as "true" is not a number and gives Default;
  // TExtIniFile::ReadBool is the one that understands words.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value) {
  WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TCustomIniFile::ReadSection(const QString& Section, QStringList& Strings) const {
  Strings = Content().SectionNames(Section);
}

void TCustomIniFile::ReadSections(QStringList& Strings) const { Strings = Content().Sections(); }

void TCustomIniFile::ReadSectionValues(const QString& Section, QStringList& Strings) const {
  Strings = Content().SectionValues(Section);
}

void TCustomIniFile::EraseSection(const QString& Section) {
  Modify([&](TIniContent& c) { c.EraseSection(Section); });
}

void TCustomIniFile::DeleteKey(const QString& Section, const QString& Ident) {
  Modify([&](TIniContent& c) { c.DeleteKey(Section, Ident); });
}

bool TCustomIniFile::SectionExists(const QString& Section) const { return Content().SectionExists(Section); }

bool TCustomIniFile::ValueExists(const QString& Section, const QString& Ident) const {
  return Content().ValueExists(Section, Ident);
}

const TIniContent& TIniFile::Content() const {
  // Each read loads the file again and so sees what others have written to it. The reference
  // returned is to this one cache, which the next call overwrites.
  FCache = LoadFile();
  return FCache;
}

// Starts from the file as it is now and not from FCache, so changes others saved earlier are kept.
// If change throws, as it does for a refused name, SaveFile is not reached and the file stays as
// it was.
void TIniFile::Modify(const std::function<void(TIniContent&)>& change) {
  TIniContent c = LoadFile();
  change(c);
  SaveFile(c);
}

// Reads the file once, in the body, because LoadFile needs the file name that the base constructor
// stores.
TMemIniFile::TMemIniFile(QString fileName) : TCustomIniFile(std::move(fileName)) { FContent = LoadFile(); }

// Writes FContent without looking at the file again, so whatever was saved there in the meantime
// is replaced.
void TMemIniFile::UpdateFile() { SaveFile(FContent); }

void TMemIniFile::SetStrings(const QStringList& List) {
  const TIniContent::TEncoding enc = FContent.Encoding();
  FContent = TIniContent::FromLines(List);
  FContent.SetEncoding(enc);  // written back as the file was read
  // FromLines gives content without a file name, and a refused name would then be reported with an
  // empty one.
  FContent.SetFileName(FileName());
}

// Accepts "true" and "false" in any case as well as "1" and "0". Anything else gives Default, also
// a number such as 2, which the inherited version takes as true.
bool TExtIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) const {
  const QString s = ReadString(Section, Ident, Default ? QStringLiteral("true") : QStringLiteral("false"));
  if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1")) return true;
  if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s == QLatin1String("0")) return false;
  return Default;
}

// Replaces a whole section in one Modify, so a refused name among the lines stops the call as a
// whole. The section is created anew behind the others, and with no lines it is gone afterwards.
// If a name occurs twice in Strings, the later value wins.
void TExtIniFile::WriteSectionValues(const QString& Section, const QStringList& Strings) {
  Modify([&](TIniContent& c) {
    c.EraseSection(Section);
    for (const QString& line : Strings) {
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      if (eq < 0) {
        c.WriteString(Section, line, QString());
      } else {
        c.WriteString(Section, line.left(eq), line.mid(eq + 1));
      }
    }
  });
}

void TExtIniFile::WriteSectionValues(const QString& Section, const QString& S) {
  // S is one entry and is not split into lines: a line break inside its value becomes a blank.
  WriteSectionValues(Section, QStringList{S});
}

void TExtIniFile::ReadSectionValuesReduced(const QString& ASection, QStringList* AStringList) const {
  // A null list is allowed and makes the call do nothing.
  if (!AStringList) return;
  ReadSectionValues(ASection, *AStringList);
  for (QString& line : *AStringList) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // A line without "=" becomes an empty text and is not removed, so positions still match those
    // of ReadSectionValues.
    line = eq < 0 ? QString() : line.mid(eq + 1);
  }
}

QString TExtIniFile::ReadSectionFirstLine(const QString& Section) const {
  const QStringList lines = Content().SectionValues(Section);
  // This is the first entry as "name=value"; comments and blank lines before it do not count.
  return lines.isEmpty() ? QString() : lines.first();
}

void TExtMemIniFile::SetStringsFromString(const QString& AString) { SetStrings(SplitLines(AString)); }

QString TExtMemIniFile::GetText() const {
  QString text;
  for (const QString& l : FContent.Lines()) text += l + QLatin1String("\r\n");
  return text;
}

QString TExtMemIniFile::GetSectionString(const QString& Section) const {
  // The heading shows the name as the caller spelled it and is there even if the section does not
  // exist. Only entries follow, without comments.
  QString text = QLatin1Char('[') + Section + QLatin1String("]\r\n");
  for (const QString& l : FContent.SectionValues(Section)) text += l + QLatin1String("\r\n");
  return text;
}

void TExtMemIniFile::CheckSectionParams(const QString& Section, const QString& ParamName,
                                        QStringList& AList) const {
  AList.clear();
  const QString prefix = ParamName.toUpper();
  for (const QString& line : FContent.SectionValues(Section)) {
    // ParamName is matched against the start of the line, so "Par" also finds "Param1=x", and an
    // empty name finds each entry of the section.
    if (!line.toUpper().startsWith(prefix)) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    AList.append(eq < 0 ? QString() : line.mid(eq + 1));
  }
}

// Tries all numbers from 0 to Entries - 1 and leaves out the missing and empty ones: with 0 and 2
// present, the list gets both. RegReadNumberedList would stop at the gap. Positions in Strings
// therefore need not match the numbers in the names.
void TExtMemIniFile::ReadListOfStrings(const QString& Section, const QString& IdentPrefix,
                                       QStringList& Strings, int Entries) const {
  Strings.clear();
  for (int i = 0; i < Entries; ++i) {
    const QString s = FContent.ReadString(Section, IdentPrefix + QString::number(i), QString());
    if (!s.isEmpty()) Strings.append(s);
  }
}
