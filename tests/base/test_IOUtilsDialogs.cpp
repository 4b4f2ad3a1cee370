/*
 * Checks the file and folder dialogs against recorded fakes, and the version resource reader
 * against byte blocks built in memory. Dialog tests queue answers in Fake, call the dialog
 * functions and compare the recorded requests, messages and remembered folders; an empty answer
 * plays the part of Cancel. The version tests build in layers: Node nests records, VersionBlock
 * fills a block with known values, and ProgramWithVersion wraps that block in a small program
 * image. Fields are then bent or the bytes cut short, and TVerInfo has to cope with the damage.
 * The last test depends on process-wide settings, so the order of its checks matters.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>

#include "FakeDialogs.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Shell.h"
#include "base/StringList.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

namespace {

// SetUp runs before each test, so every dialog test gets its own in-memory registry store and a
// folder remembered in one test cannot reach the next.
class FileDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    // The save dialog's complaint is the one text needed here. Its %s takes the expected extension
    // without the dot, so "txt" gives "(.txt)"; other numbers yield an empty string.
    SetResStrLookup([](int ident) -> QString {
      return ident == 2786 ? QString("The file extension does not match (.%s).") : QString();
    });
  }
  TFakeDialogs Fake;
};

}  // namespace

// The extension comes from the first mask after the bar, so "*.xlsx;*.xls" gives xlsx. Its case is
// kept, it is cut to six characters (abcdefgh becomes abcdef), and a wildcard or a line without a
// bar gives an empty string.
TEST(FilterLines, DefaultExtension) {
  struct Case {
    QString Line, Ext;
  } cases[] = {
      {"Text files|*.txt", "txt"},  {"PDF (*.pdf)|*.PDF", "PDF"}, {"Excel|*.xlsx;*.xls", "xlsx"},
      {"Long|*.abcdefgh", "abcdef"}, {"All files|*.*", ""},       {"*.*", ""},
      {"no bar", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultExtensionOfFilter(c.Line), c.Ext) << c.Line.toStdString();
}

TEST_F(FileDialogs, SaveAsksAgainUntilTheExtensionFits) {
  // The first answer has an extension that fits neither filter, which forces a second round; the
  // empty second answer cancels and so ends the loop.
  Fake.FileAnswers = {"/data/out/report.doc", QString()};
  QString name;
  EXPECT_FALSE(SaveFileDialog({"Text|*.txt", "CSV|*.csv"}, name, "ExportPDF", false));
  ASSERT_EQ(Fake.SaveRequests.size(), 2);
  EXPECT_EQ(Fake.SaveRequests[0].DefaultExt, "txt");
  EXPECT_EQ(Fake.SaveRequests[0].Filters, QStringList({"Text|*.txt", "CSV|*.csv"}));
  ASSERT_EQ(Fake.Messages.size(), 1);
  EXPECT_EQ(Fake.Messages[0].Text, "The file extension does not match (.txt).");
  EXPECT_EQ(Fake.Messages[0].DlgType, mtError);
  // The dialog opens again on the rejected name; its folder is remembered already.
  EXPECT_EQ(Fake.SaveRequests[1].FileName, "/data/out/report.doc");
  // The folder is stored although the name was refused and the dialog then cancelled: remembering
  // does not wait for a successful result.
  EXPECT_EQ(ReadRememberedFolder("ExportPDF"), "/data/out/");
  // After a cancel the caller's variable keeps its old value, here empty; the rejected name must
  // not leak into it.
  EXPECT_EQ(name, QString());

  // The upper-case .TXT must pass for the filter *.txt, since extensions are compared without
  // regard to case. There is one answer in the queue because no second round is expected.
  Fake.FileAnswers = {"/data/out/REPORT.TXT"};
  EXPECT_TRUE(SaveFileDialog({"Text|*.txt"}, name, "ExportPDF", false));
  EXPECT_EQ(name, "/data/out/REPORT.TXT");
  EXPECT_EQ(Fake.SaveRequests.last().InitialDir, "/data/out/");  // started from the remembered folder
}

TEST_F(FileDialogs, AnyExtensionWhereAllowed) {
  QString name;
  // One answer for each call. The .bin name passes for three different reasons: a bare *.* filter,
  // the last argument set to true, and an "All files" entry in the filter list.
  Fake.FileAnswers = {"/x/a.bin", "/x/b.bin", "/x/c.bin"};
  EXPECT_TRUE(SaveFileDialogFilter("*.*", name, "", false));
  EXPECT_TRUE(SaveFileDialogFilter("Text|*.txt", name, "", true));
  EXPECT_TRUE(SaveFileDialog({"All files|*.*"}, name, "", false));
  EXPECT_EQ(name, "/x/c.bin");
  EXPECT_TRUE(Fake.Messages.isEmpty());
  EXPECT_EQ(ReadRememberedFolder(""), QString());  // no key: nothing remembered
}

TEST_F(FileDialogs, OpenAndFolderDialogsRememberTheirFolder) {
  // Stored without a closing slash on purpose: the dialog below must still start in "/pics/".
  WriteRememberedFolder("Images", "/pics");
  QString name;
  Fake.FileAnswers = {"/pics/new/a.png"};
  // A filter text may hold several lines; they are split at the line break and reach the dialog as
  // two separate filters.
  EXPECT_TRUE(OpenFileDialog("PNG|*.png\r\nJPEG|*.jpg", name, "Images"));
  ASSERT_EQ(Fake.OpenRequests.size(), 1);
  EXPECT_EQ(Fake.OpenRequests[0].Filters, QStringList({"PNG|*.png", "JPEG|*.jpg"}));
  EXPECT_EQ(Fake.OpenRequests[0].InitialDir, "/pics/");
  EXPECT_EQ(name, "/pics/new/a.png");
  EXPECT_EQ(ReadRememberedFolder("Images"), "/pics/new/");
  // name still holds "/pics/new/a.png" from the call before, and the cancel must leave it that
  // way.
  Fake.FileAnswers = {QString()};
  EXPECT_FALSE(OpenFileDialog("PNG|*.png", name, "Images"));
  ASSERT_EQ(Fake.OpenRequests.size(), 2);
  EXPECT_EQ(Fake.OpenRequests[1].InitialDir, "/pics/new/");  // the folder of the given name
  EXPECT_EQ(name, "/pics/new/a.png");

  QString folder;
  Fake.FileAnswers = {"/exports"};
  // A nonzero last argument shows the button for new folders; the SelectFolderDialogDefault call
  // further down leaves it hidden. The chosen folder comes back with a closing slash.
  EXPECT_TRUE(SelectFolderDialog("Pick", folder, "ExportSEP", 1));
  EXPECT_EQ(folder, "/exports/");
  ASSERT_EQ(Fake.FolderRequests.size(), 1);
  EXPECT_TRUE(Fake.FolderRequests[0].NewFolderButton);
  // With the variable emptied, the start folder "/exports/" can only come from what was remembered
  // under the key.
  folder.clear();
  Fake.FileAnswers = {QString()};
  EXPECT_FALSE(SelectFolderDialogDefault("Pick", folder, "ExportSEP"));
  ASSERT_EQ(Fake.FolderRequests.size(), 2);
  EXPECT_EQ(Fake.FolderRequests[1].Folder, "/exports/");
  EXPECT_FALSE(Fake.FolderRequests[1].NewFolderButton);
  EXPECT_EQ(folder, QString());
}

namespace {

// A node of a version block: length, value length, type, key, value, children.
QByteArray Node(const QString& key, const QByteArray& value, quint16 type, quint16 valueLength,
                const QList<QByteArray>& children = {}) {
  // Six bytes are held free for the three 16-bit header fields, which are filled last because the
  // total length is not known before the children are in. FileVersion as an example: 6 + 22 for
  // the key + 2 for its end = 30, padded to 32, plus 22 bytes of text gives a length of 54.
  QByteArray b(6, '\0');
  for (QChar c : key) b.append(reinterpret_cast<const char*>(&c), 2);
  b.append(2, '\0');
  while (b.size() % 4) b.append('\0');
  b.append(value);
  // Padding goes in front of a child, not behind it. It therefore counts towards the parent's
  // length but not towards the child's own, and nothing follows the last child.
  for (const QByteArray& child : children) {
    while (b.size() % 4) b.append('\0');
    b.append(child);
  }
  qToLittleEndian<quint16>(quint16(b.size()), b.data());
  // The unit depends on the type, so the caller passes it: text (type 1) counts characters
  // including the closing zero, binary data (type 0) counts bytes. It cannot be derived from
  // value.size() alone.
  qToLittleEndian<quint16>(valueLength, b.data() + 2);
  qToLittleEndian<quint16>(type, b.data() + 4);
  return b;
}

// The closing zero is part of the value: the ten characters of "3, 2, 0, 7" become eleven, which
// is the value length given for FileVersion.
QByteArray Text(const QString& s) {
  QByteArray b;
  for (QChar c : s + QChar(0)) b.append(reinterpret_cast<const char*>(&c), 2);
  return b;
}

// 52 bytes is the proper size of the fixed record; another size produces a block whose tree is
// intact but whose fixed record is wrong. With the default the whole block is 280 bytes long.
QByteArray VersionBlock(int fixedSize = 52) {
  QByteArray fixed(fixedSize, '\0');
  // Offset 8 holds the upper half of the file version, here 3.2. The condition keeps the four-byte
  // write inside a shortened record; the other fields stay zero.
  if (fixedSize >= 12) qToLittleEndian<quint32>(0x00030002, fixed.data() + 8);
  const QByteArray version = Node("FileVersion", Text("3, 2, 0, 7"), 1, 11);
  const QByteArray table = Node("040704E4", {}, 1, 0, {version});
  const QByteArray strings = Node("StringFileInfo", {}, 1, 0, {table});
  // Two pairs of language and code page, which read back as "040704E4" and "040904B0". Only the
  // first has a string table, so the second tests a translation without strings.
  QByteArray trans(8, '\0');
  qToLittleEndian<quint16>(0x0407, trans.data());
  qToLittleEndian<quint16>(0x04E4, trans.data() + 2);
  qToLittleEndian<quint16>(0x0409, trans.data() + 4);
  qToLittleEndian<quint16>(0x04B0, trans.data() + 6);
  const QByteArray var = Node("VarFileInfo", {}, 1, 0, {Node("Translation", trans, 0, 8)});
  return Node("VS_VERSION_INFO", fixed, 0, quint16(fixedSize), {strings, var});
}

}  // namespace

TEST(VersionResource, TranslationsAndStrings) {
  const TVerInfo info = TVerInfo::FromBlock(VersionBlock());
  ASSERT_TRUE(info.HasVerInfo());
  EXPECT_EQ(info.GetError(), QString());
  EXPECT_EQ(info.FixedFileInfo().dwFileVersionMS, 0x00030002u);
  ASSERT_EQ(info.TranslationCount(), 2);
  EXPECT_EQ(info.GetTranslation(0), "040704E4");
  EXPECT_EQ(info.Translations(1), "040904B0");
  // An index past the end or below zero gives an empty string and no error.
  EXPECT_EQ(info.GetTranslation(2), QString());
  EXPECT_EQ(info.GetTranslation(-1), QString());
  EXPECT_EQ(info.GetString("040704E4", "FileVersion"), "3, 2, 0, 7");
  // Table and string names are found in any case.
  EXPECT_EQ(info.Strings("040704e4", "fileversion"), "3, 2, 0, 7");
  EXPECT_EQ(info.GetString("040704E4", "ProductName"), QString());
  EXPECT_EQ(info.GetString("040904B0", "FileVersion"), QString());

  // A fixed record of the wrong size sets the error text, yet the rest of the tree is still read,
  // so the translation remains available.
  const TVerInfo wrongSize = TVerInfo::FromBlock(VersionBlock(48));
  EXPECT_EQ(wrongSize.GetError(), "Fixed file information record wrong size");
  EXPECT_EQ(wrongSize.GetTranslation(0), "040704E4");
}

TEST(VersionResource, DamagedOrMissingGivesNoInformation) {
  const QByteArray good = VersionBlock();
  // Every cut of the block and a few bent length fields: no crash, at most an error text.
  for (qsizetype n = 1; n < good.size(); n += 3) {
    // The root's length field still says 280, so a shorter block is refused as a whole. Cuts from
    // 206 bytes on even contain the complete FileVersion string, and it must still not be
    // returned.
    const TVerInfo info = TVerInfo::FromBlock(good.left(n));
    EXPECT_EQ(info.GetString("040704E4", "FileVersion"), QString()) << n;
  }
  // Bytes 0 and 1 are the root's total length and byte 2 begins its value length; 100 and 101 fall
  // on the second character of the key StringFileInfo. The results are ignored because the loop
  // only asks that reading ends normally.
  for (int at : {0, 1, 2, 100, 101}) {
    QByteArray bent = good;
    bent[at] = char(0xFF);
    const TVerInfo info = TVerInfo::FromBlock(bent);
    (void)info.GetString("040704E4", "FileVersion");
    (void)info.GetTranslation(0);
  }
  EXPECT_EQ(TVerInfo::FromBlock(good.left(10)).GetError(), "Can't load version information");

  QTemporaryDir dir;
  const TVerInfo none(dir.filePath("missing.exe"));
  EXPECT_FALSE(none.HasVerInfo());
  EXPECT_EQ(none.TranslationCount(), 0);
  // The running test program serves as an existing file that is expected to carry no version
  // resource.
  const TVerInfo elf(QCoreApplication::applicationFilePath());
  EXPECT_FALSE(elf.HasVerInfo());
}

namespace {
// Neither helper checks the offset: the caller must leave two or four bytes of room. data()
// detaches a shared array, so writing to a copy leaves the array it was copied from unchanged.
void Put16(QByteArray& b, qsizetype at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }
void Put32(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }

// A minimal program file: DOS header, PE header, a PE32 optional header whose resource entry
// points into one section, and in that section a resource tree of three levels (type 16,
// name 1, language 0x407) leading to the version block. The section's data lies at file
// offset 0x200 and is loaded at 0x1000.
struct TProgramLayout {
  static constexpr qsizetype PeAt = 0x80;
  // The signature takes 4 bytes and the file header 20, which puts the optional header at 152 and
  // the section header at 376. That one ends at 416, well before the section data at 512.
  static constexpr qsizetype OptionalAt = PeAt + 24;
  static constexpr quint16 OptionalSize = 224;
  static constexpr qsizetype SectionAt = OptionalAt + OptionalSize;
  static constexpr qsizetype RawAt = 0x200;
  static constexpr quint32 Rva = 0x1000;
  // Offsets inside the section: three directories, the data entry, the block.
  static constexpr qsizetype Dir1 = 0, Dir2 = 24, Dir3 = 48, Data = 72, Block = 96;
};

// For the 280-byte block the file is 512 + 96 + 280 = 888 bytes long. The array starts zeroed, so
// just the fields the reader needs are set.
QByteArray ProgramWithVersion(const QByteArray& block) {
  using L = TProgramLayout;
  QByteArray b(L::RawAt + L::Block + block.size(), '\0');
  b[0] = 'M';
  b[1] = 'Z';
  Put32(b, 0x3C, L::PeAt);
  // The length is given explicitly because the signature contains zero bytes, at which a plain
  // string would end.
  b.replace(L::PeAt, 4, QByteArray("PE\0\0", 4));
  Put16(b, L::PeAt + 4, 0x14C);
  Put16(b, L::PeAt + 6, 1);  // one section
  Put16(b, L::PeAt + 20, L::OptionalSize);
  Put16(b, L::OptionalAt, 0x10B);
  // In a PE32 header the data directories begin at 96 with eight bytes each; the resource table is
  // the third, hence 112 for its address and 116 for its size.
  Put32(b, L::OptionalAt + 112, L::Rva);  // resource table
  Put32(b, L::OptionalAt + 116, quint32(L::Block + block.size()));
  b.replace(L::SectionAt, 5, ".rsrc");
  const quint32 sectionSize = quint32(L::Block + block.size());
  // Size in memory and size in the file are equal, so every address in the section has file data
  // behind it: 0x1000 + 96 maps to 0x200 + 96 = 608.
  Put32(b, L::SectionAt + 8, sectionSize);
  Put32(b, L::SectionAt + 12, L::Rva);
  Put32(b, L::SectionAt + 16, sectionSize);
  Put32(b, L::SectionAt + 20, L::RawAt);
  const auto directory = [&](qsizetype at, quint32 id, quint32 target) {
    // The directory header is 16 bytes and its single entry 8, which is why the directories stand
    // 24 bytes apart.
    Put16(b, L::RawAt + at + 14, 1);  // one entry with an identifier
    Put32(b, L::RawAt + at + 16, id);
    Put32(b, L::RawAt + at + 20, target);
  };
  // The top bit marks a target as another directory; the third level leaves it clear and so points
  // at the data entry. These targets count from the start of the resource data.
  directory(L::Dir1, 16, 0x80000000u | L::Dir2);
  directory(L::Dir2, 1, 0x80000000u | L::Dir3);
  directory(L::Dir3, 0x407, L::Data);
  // Unlike the directory targets, the data entry holds a load address, so the section's address is
  // added.
  Put32(b, L::RawAt + L::Data, L::Rva + L::Block);
  Put32(b, L::RawAt + L::Data + 4, quint32(block.size()));
  b.replace(L::RawAt + L::Block, block.size(), block);
  return b;
}
}  // namespace

TEST(VersionResource, ReadFromAProgramFile) {
  const QByteArray program = ProgramWithVersion(VersionBlock());
  QTemporaryDir dir;
  const QString name = dir.filePath("program.exe");
  {
    // The inner block closes the file, so its bytes are written out before TVerInfo opens it by
    // name.
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(program);
  }
  for (const TVerInfo& info : {TVerInfo(name), TVerInfo::FromProgramBytes(program)}) {
    ASSERT_TRUE(info.HasVerInfo());
    EXPECT_EQ(info.FixedFileInfo().dwFileVersionMS, 0x00030002u);
    EXPECT_EQ(info.GetTranslation(0), "040704E4");
    EXPECT_EQ(info.GetString("040704E4", "FileVersion"), "3, 2, 0, 7");
  }
}

TEST(VersionResource, OffsetsTakenFromAProgramFileAreChecked) {
  using L = TProgramLayout;
  const QByteArray good = ProgramWithVersion(VersionBlock());
  // One field to overwrite in an otherwise good file. word selects a 16-bit write, so that a
  // neighbouring field is not changed along with it and the case tests just what its name says.
  struct Bend {
    const char* what;
    qsizetype at;
    quint32 value;
    bool word;
  } bends[] = {
      {"PE header beyond the file", 0x3C, 0x7FFFFFF0u, false},
      {"PE header at the very end", 0x3C, quint32(good.size() - 2), false},
      {"no PE signature", L::PeAt, 0x00004550u ^ 0x1, false},
      {"optional header larger than the file", L::PeAt + 20, 0xFFFF, true},
      {"unknown optional header", L::OptionalAt, 0x999, true},
      {"no resource table", L::OptionalAt + 112, 0, false},
      {"resource table in no section", L::OptionalAt + 112, 0x9000, false},
      {"65535 sections", L::PeAt + 6, 0xFFFF, true},
      {"no sections", L::PeAt + 6, 0, true},
      {"section data beyond the file", L::SectionAt + 20, 0x7FFFFF00u, false},
      {"huge entry count", L::RawAt + L::Dir1 + 14, 0xFFFF, true},
      {"no version type", L::RawAt + L::Dir1 + 16, 3, false},
      {"second level is no directory", L::RawAt + L::Dir1 + 20, L::Dir2, false},
      {"directory beyond the file", L::RawAt + L::Dir2 + 20, 0x80000000u | 0x7FFFFF00u, false},
      {"directory pointing at itself", L::RawAt + L::Dir2 + 20, 0x80000000u | L::Dir2, false},
      {"data entry is a directory", L::RawAt + L::Dir3 + 20, 0x80000000u | L::Data, false},
      {"block outside every section", L::RawAt + L::Data, 0x50000, false},
      {"block larger than allowed", L::RawAt + L::Data + 4, 0x7FFFFFFFu, false},
      {"block longer than the file", L::RawAt + L::Data + 4, quint32(good.size()), false},
  };
  for (const Bend& bend : bends) {
    // Each case starts from a fresh copy; damage must not add up, or a later case could pass
    // because of an earlier one.
    QByteArray bent = good;
    if (bend.word) {
      Put16(bent, bend.at, quint16(bend.value));
    } else {
      Put32(bent, bend.at, bend.value);
    }
    const TVerInfo info = TVerInfo::FromProgramBytes(bent);
    // Each bend alone must be enough. The directory that points at itself also shows that the walk
    // ends, and a block length of 888 starting at 608 runs past the end of the file.
    EXPECT_FALSE(info.HasVerInfo()) << bend.what;
    EXPECT_EQ(info.GetString("040704E4", "FileVersion"), QString()) << bend.what;
  }
  // Every cut of the file: no crash; the version only once the whole block is there.
  for (qsizetype n = 0; n < good.size(); n += 7) {
    // The longest cut is 882 of 888 bytes, so even a block that lacks its last six bytes is
    // refused.
    EXPECT_FALSE(TVerInfo::FromProgramBytes(good.left(n)).HasVerInfo()) << n;
  }
  EXPECT_TRUE(TVerInfo::FromProgramBytes(good).HasVerInfo());
}

TEST(Environment, ServiceSwitchNeedsTheMakersEnvironment) {
  // These two checks have to come before SetMakerInternalEnvironment, as they describe the state
  // in which no environment is set.
  EXPECT_FALSE(IsMakerInternalEnvironment());
  EXPECT_FALSE(ServiceSwitchEnabled({"prog", "-Service"}));
  // The list holds this computer's own name in upper case behind a name that does not match, so
  // the whole list must be searched and case ignored.
  SetMakerInternalEnvironment(QString(), {"no-such-host", GetComputerNameEx(false).toUpper()});
  EXPECT_TRUE(ServiceSwitchEnabled({"prog", "-service"}));
  EXPECT_FALSE(ServiceSwitchEnabled({"prog", "-ti"}));
}
