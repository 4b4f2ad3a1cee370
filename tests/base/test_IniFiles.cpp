/*
 * Fixes the rules for reading and writing INI files: matching of names, encodings, placement of
 * new lines, refused names and section lists. Most tests write exact bytes with the fixture, run
 * one of the INI classes on them and compare either the values or the resulting bytes. TIniFile
 * changes the file with each write, while the TMemIniFile family works in memory until UpdateFile.
 * TIniContent is the parsed text itself and is used directly where bytes must survive a round
 * trip.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "support/TestSupport.h"

namespace {
class IniFiles : public ::testing::Test {
 protected:
  // Each call replaces the same test.ini. The file is closed when f goes out of scope, so the
  // content is complete before a reader opens it. EXPECT is used because ASSERT cannot stand in a
  // function that returns a value.
  QString Write(const QByteArray& bytes) {
    const QString name = Dir.filePath("test.ini");
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return name;
  }
  QByteArray Read(const QString& name) {
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  QTemporaryDir Dir;
};
}  // namespace

TEST_F(IniFiles, ProfileRules) {
  const QString name = Write(
      "; comment\r\n"
      "[Server]\r\n"
      "  Port = 9099  \r\n"
      "Url=http://h/?a=b=c\r\n"
      "port=1\r\n"
      "Flag\r\n"
      "; key=not a key\r\n"
      "[ server ]\r\n"
      "Other=2\r\n");
  TExtIniFile ini(name);
  EXPECT_EQ(ini.ReadString("SERVER", "PORT", "x"), "9099");  // first of equal names, trimmed
  EXPECT_EQ(ini.ReadInteger("server", "port", 0), 9099);
  // The name ends at the first "="; later ones belong to the value.
  EXPECT_EQ(ini.ReadString("Server", "url", ""), "http://h/?a=b=c");
  EXPECT_EQ(ini.ReadString("Server", "Missing", "def"), "def");
  EXPECT_EQ(ini.ReadString("Nowhere", "Port", "def"), "def");
  // A line without "=" counts as an existing name, whereas a comment line does not, even if it
  // contains one.
  EXPECT_TRUE(ini.ValueExists("Server", "flag"));
  EXPECT_FALSE(ini.ValueExists("Server", "; key"));
  EXPECT_EQ(ini.ReadString("Server", "Other", "none"), "none");  // a second section of that name is not read
  QStringList list;
  ini.ReadSection("Server", list);
  // Listing shows both spellings of the repeated name, though reading a value finds only the
  // first.
  EXPECT_EQ(list, (QStringList{"Port", "Url", "port", "Flag"}));
  ini.ReadSections(list);
  // "[ server ]" equals "[Server]" after trimming and without regard to case, so it is not listed
  // a second time.
  EXPECT_EQ(list, QStringList{"Server"});
}

TEST_F(IniFiles, ReadIntegerForms) {
  const QString name = Write("[N]\na=$1F\nb=0x10\nc=-7\nd=12abc\ne=\n");
  TIniFile ini(name);
  // "$" and "0x" both introduce hexadecimal: $1F is 31 and 0x10 is 16.
  EXPECT_EQ(ini.ReadInteger("N", "a", 0), 31);
  EXPECT_EQ(ini.ReadInteger("N", "b", 0), 16);
  EXPECT_EQ(ini.ReadInteger("N", "c", 0), -7);
  // A number followed by letters is not read in part: "12abc" gives the default 5, not 12. An
  // empty value gives the default as well.
  EXPECT_EQ(ini.ReadInteger("N", "d", 5), 5);
  EXPECT_EQ(ini.ReadInteger("N", "e", 6), 6);
}

TEST_F(IniFiles, EncodingsAreDetectedAndKeptOnWrite) {
  const QString text = QString::fromUtf8("[S]\r\nName=M\u00fcller \u20ac\r\n");
  QByteArray utf16le("\xFF\xFE");
  // Low byte first, then high byte; the big-endian loop below swaps them. The euro sign U+20AC
  // becomes AC 20 here and 20 AC there.
  for (QChar c : text) utf16le += char(c.unicode() & 0xFF), utf16le += char(c.unicode() >> 8);
  QByteArray utf16be("\xFE\xFF");
  for (QChar c : text) utf16be += char(c.unicode() >> 8), utf16be += char(c.unicode() & 0xFF);
  // The last case has no byte order mark, and its byte FC is not valid UTF-8, which is what leads
  // to Windows-1252. The first case is valid UTF-8 and is taken as such without a mark.
  const struct {
    const char* what;
    QByteArray bytes;
    TIniContent::TEncoding encoding;
  } cases[] = {
      {"utf8", text.toUtf8(), TIniContent::TEncoding::Utf8},
      {"utf8 bom", "\xEF\xBB\xBF" + text.toUtf8(), TIniContent::TEncoding::Utf8Bom},
      {"utf16le", utf16le, TIniContent::TEncoding::Utf16LE},
      {"utf16be", utf16be, TIniContent::TEncoding::Utf16BE},
      {"cp1252", QByteArray("[S]\r\nName=M\xFCller \x80\r\n"), TIniContent::TEncoding::Windows1252},
  };
  for (const auto& c : cases) {
    const QString name = Write(c.bytes);
    TExtMemIniFile ini(name);
    EXPECT_EQ(ini.ReadString("s", "name", ""), QString::fromUtf8("M\u00fcller \u20ac")) << c.what;
    // Written back unchanged, in the encoding it came in.
    ini.UpdateFile();
    EXPECT_EQ(Read(name), c.bytes) << c.what;
    // The second class must keep the encoding too. Its write reaches the file without UpdateFile,
    // so the file can be read right after it.
    TIniFile byValue(name);
    byValue.WriteString("S", "Extra", "1");
    EXPECT_EQ(TIniContent::FromBytes(Read(name)).Encoding(), c.encoding) << c.what;
    EXPECT_EQ(byValue.ReadString("S", "Name", ""), QString::fromUtf8("M\u00fcller \u20ac")) << c.what;
  }
}

TEST_F(IniFiles, ACodePageFileTakesAnUnmappableTextAsUtf8) {
  // The byte E4 alone is not UTF-8, so the file is read as Windows-1252, where it stands for "ä".
  const QString name = Write("[S]\r\nA=\xE4\r\n");
  TIniFile ini(name);
  ini.WriteString("S", "B", QString::fromUtf8("\u0416"));
  // The new letter has no place in Windows-1252, so the whole file changes to UTF-8 with a mark.
  // The old value has to be converted as well: copying its byte E4 would make it unreadable.
  EXPECT_TRUE(Read(name).startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(ini.ReadString("S", "A", ""), QString::fromUtf8("\u00e4"));
  EXPECT_EQ(ini.ReadString("S", "B", ""), QString::fromUtf8("\u0416"));
}

TEST_F(IniFiles, WritesKeepCommentsAndPlaceNewValuesInTheirSection) {
  const QString name = Write("; top\r\n[A]\r\nx=1 ; not a comment\r\n\r\n[B]\r\ny=2\r\n");
  TIniFile ini(name);
  // The existing line is found in any case and keeps its own spelling "x". Its whole value is
  // replaced, including "; not a comment", because a semicolon inside a value has no special
  // meaning.
  ini.WriteString("a", "X", "10");
  // New values go behind the last value of the section, ahead of the blank line that separates it
  // from the next.
  ini.WriteString("A", "z", "3");
  // A missing section is added at the end, after a blank line.
  ini.WriteString("C", "w", "4");
  ini.DeleteKey("B", "Y");
  EXPECT_EQ(Read(name), "; top\r\n[A]\r\nx=10\r\nz=3\r\n\r\n[B]\r\n\r\n[C]\r\nw=4\r\n");
  ini.EraseSection("b");
  EXPECT_FALSE(ini.SectionExists("B"));
}

TEST_F(IniFiles, AValueWithLineBreaksCannotAddLines) {
  const QString name = Dir.filePath("new.ini");
  TExtIniFile ini(name);
  // The text counts as one entry, split at its first "=". Each line break in the value becomes one
  // blank; written as it is, "[Other]" would open a section of its own.
  ini.WriteSectionValues("S", QString("a=1\r\n[Other]\r\nb=2"));
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, QStringList{"S"});
  EXPECT_EQ(ini.ReadString("S", "a", ""), "1 [Other] b=2");
}

TEST_F(IniFiles, ANameThatWouldReadBackAsSomethingElseIsRefusedAndNothingIsWritten) {
  const QByteArray before = "[S]\r\nkept=1\r\n";
  const QString name = Write(before);
  // Each name would be read back differently: "a=b" as name "a", "; note" as a comment, "  [Evil"
  // as a section once its leading blanks are trimmed, and a line break would start a new line.
  const struct {
    const char* section;
    const char* ident;
  } refused[] = {
      {"S", "[Evil]"}, {"S", "  [Evil"}, {"S", "a=b"}, {"S", "=x"}, {"S", "a\nb"}, {"S", "a\r\nb"},
      {"S", "; note"}, {"A]B", "k"}, {"A\nB", "k"}, {"A\rB", "k"},
  };
  for (const auto& c : refused) {
    TIniFile ini(name);
    EXPECT_EQ(ErrorOf([&] { ini.WriteString(c.section, c.ident, "v"); }), QX_IniNameRefused) << c.section << "/" << c.ident;
    EXPECT_EQ(Read(name), before) << c.section << "/" << c.ident;
    // "a=b=v" is a valid line with the name "a" and the value "b=v", so such names cannot be
    // refused on this path.
    if (!QString(c.ident).contains('=')) {  // a section-values line is split at its first "="
      TExtIniFile ext(name);
      // The good line comes first on purpose: all names must be checked before anything changes,
      // or the section would be left half replaced.
      EXPECT_EQ(ErrorOf([&] { ext.WriteSectionValues(c.section, QStringList{"good=1", QString(c.ident) + "=v"}); }),
                QX_IniNameRefused);
      EXPECT_EQ(Read(name), before) << "section values " << c.section << "/" << c.ident;
    }
    TMemIniFile mem(name);
    EXPECT_EQ(ErrorOf([&] { mem.WriteString(c.section, c.ident, "v"); }), QX_IniNameRefused);
    QStringList lines;
    mem.GetStrings(lines);
    // The content in memory must be untouched too, otherwise a later UpdateFile would store the
    // refused name.
    EXPECT_EQ(lines, (QStringList{"[S]", "kept=1"}));
  }
  // Names that only look odd are written and read back as they are.
  TIniFile ini(name);
  // A bracket or semicolon matters only at the start of a line, so these names are allowed.
  for (const char* ok : {"a[b]", "x;y", "key with blanks", "ä€"}) {
    ini.WriteString("S", QString::fromUtf8(ok), "v");
    EXPECT_EQ(ini.ReadString("S", QString::fromUtf8(ok), "missing"), "v") << ok;
  }
}

TEST_F(IniFiles, RewritingUnchangedContentKeepsEveryValue) {
  // Windows-1252 only because of bytes after the "]" of a section line; dropping them on
  // writing would make the rest read as UTF-8 ("\xC3\xA9" as one character instead of two).
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"text after ]", QByteArray("[s] \xE9\r\nk=\xC3\xA9\r\n")},
      {"BOM bytes in a section name", QByteArray("[s\xEF\xBB\xBF] \xE9\r\nk=\xC3\xA9\r\n")},
      {"comment after ]", QByteArray("[s] ; \xFC\r\nk=v\r\n")},
      {"unclosed section", QByteArray("[s \xE9\r\nk=\xC3\xA9\r\n")},
  };
  for (const auto& c : cases) {
    const TIniContent first = TIniContent::FromBytes(c.bytes);
    // Read, write and read again: equal bytes alone would not show that the second reading picks
    // the same encoding and finds the same values.
    const QByteArray written = first.ToBytes();
    const TIniContent again = TIniContent::FromBytes(written);
    EXPECT_EQ(written, c.bytes) << c.what;
    EXPECT_EQ(again.Sections(), first.Sections()) << c.what;
    for (const QString& section : first.Sections())
      EXPECT_EQ(again.SectionValues(section), first.SectionValues(section)) << c.what;
  }
  // In Windows-1252 the bytes C3 A9 are two characters. The lone E9 in the section line keeps the
  // file from passing as UTF-8, where they would be one.
  EXPECT_EQ(TIniContent::FromBytes(cases[0].bytes).ReadString("s", "k", ""), QString::fromUtf8("\u00c3\u00a9"));
}

TEST_F(IniFiles, ExtReadBool) {
  const QString name = Write("[B]\na=TRUE\nb=False\nc=1\nd=0\ne=yes\nf=2\ng=\n");
  TExtIniFile ini(name);
  // TRUE and FALSE in any case, 1 and 0 are understood; for anything else, such as "yes", "2" or
  // an empty value, the default decides. Such values are therefore tested with a default that
  // shows through.
  const struct {
    const char* ident;
    bool def;
    bool expected;
  } cases[] = {
      {"a", false, true}, {"b", true, false}, {"c", false, true},       {"d", true, false},
      {"e", true, true},  {"e", false, false}, {"f", false, false},     {"g", true, true},
      {"missing", true, true}, {"missing", false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ini.ReadBool("B", c.ident, c.def), c.expected) << c.ident << c.def;
  // The plain reader keeps the integer rule.
  TIniFile plain(name);
  // For TIniFile any nonzero number is true, so the same "2" that gave the default above is true
  // here.
  EXPECT_TRUE(plain.ReadBool("B", "f", false));
  EXPECT_FALSE(plain.ReadBool("B", "d", true));
}

TEST_F(IniFiles, ExtSectionValues) {
  const QString name = Write("[S]\nold=gone\n[T]\n");
  TExtIniFile ini(name);
  // The section is replaced as a whole: "old" disappears, and a line without "=" is stored as a
  // name with an empty value.
  ini.WriteSectionValues("S", QStringList{"a=1", "b", "c=d=e"});
  QStringList lines;
  ini.ReadSectionValues("S", lines);
  EXPECT_EQ(lines, (QStringList{"a=1", "b=", "c=d=e"}));
  // The reduced form leaves out the names and keeps what follows the first "=".
  ini.ReadSectionValuesReduced("S", &lines);
  EXPECT_EQ(lines, (QStringList{"1", "", "d=e"}));
  // A null list is accepted and simply receives nothing.
  ini.ReadSectionValuesReduced("S", nullptr);
  EXPECT_EQ(ini.ReadSectionFirstLine("s"), "a=1");
  // A section without lines and a missing section give the same empty result.
  EXPECT_EQ(ini.ReadSectionFirstLine("T"), "");
  EXPECT_EQ(ini.ReadSectionFirstLine("None"), "");
}

TEST_F(IniFiles, MemIniTextAndSections) {
  TExtMemIniFile ini(Dir.filePath("mem.ini"));
  // The mixed line ends are intended: the text is given back with "\r\n" throughout.
  ini.SetStringsFromString("[Pool]\nDriver=SQLite\r\nparam_a=1\nPARAM_b=2\nother=3\n[List]\nP0=a\nP1=b\nP3=d\n");
  EXPECT_EQ(ini.Text(),
            "[Pool]\r\nDriver=SQLite\r\nparam_a=1\r\nPARAM_b=2\r\nother=3\r\n[List]\r\nP0=a\r\nP1=b\r\nP3=d\r\n");
  EXPECT_EQ(ini.GetSectionString("List"), "[List]\r\nP0=a\r\nP1=b\r\nP3=d\r\n");
  QStringList list{"stale"};
  // The prefix matches in any case, so PARAM_b is included. The old entry "stale" must be gone, as
  // the list is emptied first.
  ini.CheckSectionParams("Pool", "param_", list);
  EXPECT_EQ(list, (QStringList{"1", "2"}));
  // The count covers the numbers P0 to P3; the missing P2 is skipped and does not end the search.
  // With a count of 2 only P0 and P1 are looked at.
  ini.ReadListOfStrings("List", "P", list, 4);
  EXPECT_EQ(list, (QStringList{"a", "b", "d"}));
  ini.ReadListOfStrings("List", "P", list, 2);
  EXPECT_EQ(list, (QStringList{"a", "b"}));
  // Nothing reaches the file before UpdateFile.
  EXPECT_FALSE(QFile::exists(Dir.filePath("mem.ini")));
  ini.UpdateFile();
  TIniFile back(Dir.filePath("mem.ini"));
  EXPECT_EQ(back.ReadString("pool", "driver", ""), "SQLite");
}

TEST_F(IniFiles, UnreadableFileRaises) {
  // A folder in place of the file.
  try {
    // The in-memory class reads in its constructor, so the error appears there.
    TMemIniFile ini(Dir.path());
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1686);
  }
  // Creating a TIniFile on the folder raises nothing; the error comes with the first write.
  TIniFile ini(Dir.path());
  EXPECT_THROW(ini.WriteString("S", "a", "1"), EQuarloError);
}
