#include <gtest/gtest.h>

#include <QCoreApplication>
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

class FileDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    SetResStrLookup([](int ident) -> QString {
      return ident == 2786 ? QString("The file extension does not match (.%s).") : QString();
    });
  }
  TFakeDialogs Fake;
};

}  // namespace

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
  EXPECT_EQ(ReadRememberedFolder("ExportPDF"), "/data/out/");
  EXPECT_EQ(name, QString());

  Fake.FileAnswers = {"/data/out/REPORT.TXT"};
  EXPECT_TRUE(SaveFileDialog({"Text|*.txt"}, name, "ExportPDF", false));
  EXPECT_EQ(name, "/data/out/REPORT.TXT");
  EXPECT_EQ(Fake.SaveRequests.last().InitialDir, "/data/out/");  // started from the remembered folder
}

TEST_F(FileDialogs, AnyExtensionWhereAllowed) {
  QString name;
  Fake.FileAnswers = {"/x/a.bin", "/x/b.bin", "/x/c.bin"};
  EXPECT_TRUE(SaveFileDialogFilter("*.*", name, "", false));
  EXPECT_TRUE(SaveFileDialogFilter("Text|*.txt", name, "", true));
  EXPECT_TRUE(SaveFileDialog({"All files|*.*"}, name, "", false));
  EXPECT_EQ(name, "/x/c.bin");
  EXPECT_TRUE(Fake.Messages.isEmpty());
  EXPECT_EQ(ReadRememberedFolder(""), QString());  // no key: nothing remembered
}

TEST_F(FileDialogs, OpenAndFolderDialogsRememberTheirFolder) {
  WriteRememberedFolder("Images", "/pics");
  QString name;
  Fake.FileAnswers = {"/pics/new/a.png"};
  EXPECT_TRUE(OpenFileDialog("PNG|*.png\r\nJPEG|*.jpg", name, "Images"));
  EXPECT_EQ(Fake.OpenRequests[0].Filters, QStringList({"PNG|*.png", "JPEG|*.jpg"}));
  EXPECT_EQ(Fake.OpenRequests[0].InitialDir, "/pics/");
  EXPECT_EQ(name, "/pics/new/a.png");
  EXPECT_EQ(ReadRememberedFolder("Images"), "/pics/new/");
  Fake.FileAnswers = {QString()};
  EXPECT_FALSE(OpenFileDialog("PNG|*.png", name, "Images"));
  EXPECT_EQ(Fake.OpenRequests[1].InitialDir, "/pics/new/");  // the folder of the given name
  EXPECT_EQ(name, "/pics/new/a.png");

  QString folder;
  Fake.FileAnswers = {"/exports"};
  EXPECT_TRUE(SelectFolderDialog("Pick", folder, "ExportSEP", 1));
  EXPECT_EQ(folder, "/exports/");
  EXPECT_TRUE(Fake.FolderRequests[0].NewFolderButton);
  folder.clear();
  Fake.FileAnswers = {QString()};
  EXPECT_FALSE(SelectFolderDialogDefault("Pick", folder, "ExportSEP"));
  EXPECT_EQ(Fake.FolderRequests[1].Folder, "/exports/");
  EXPECT_FALSE(Fake.FolderRequests[1].NewFolderButton);
  EXPECT_EQ(folder, QString());
}

namespace {

// A node of a version block: length, value length, type, key, value, children.
QByteArray Node(const QString& key, const QByteArray& value, quint16 type, quint16 valueLength,
                const QList<QByteArray>& children = {}) {
  QByteArray b(6, '\0');
  for (QChar c : key) b.append(reinterpret_cast<const char*>(&c), 2);
  b.append(2, '\0');
  while (b.size() % 4) b.append('\0');
  b.append(value);
  for (const QByteArray& child : children) {
    while (b.size() % 4) b.append('\0');
    b.append(child);
  }
  qToLittleEndian<quint16>(quint16(b.size()), b.data());
  qToLittleEndian<quint16>(valueLength, b.data() + 2);
  qToLittleEndian<quint16>(type, b.data() + 4);
  return b;
}

QByteArray Text(const QString& s) {
  QByteArray b;
  for (QChar c : s + QChar(0)) b.append(reinterpret_cast<const char*>(&c), 2);
  return b;
}

QByteArray VersionBlock(int fixedSize = 52) {
  QByteArray fixed(fixedSize, '\0');
  if (fixedSize >= 12) qToLittleEndian<quint32>(0x00030002, fixed.data() + 8);
  const QByteArray version = Node("FileVersion", Text("3, 2, 0, 7"), 1, 11);
  const QByteArray table = Node("040704E4", {}, 1, 0, {version});
  const QByteArray strings = Node("StringFileInfo", {}, 1, 0, {table});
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
  EXPECT_EQ(info.GetTranslation(2), QString());
  EXPECT_EQ(info.GetTranslation(-1), QString());
  EXPECT_EQ(info.GetString("040704E4", "FileVersion"), "3, 2, 0, 7");
  EXPECT_EQ(info.Strings("040704e4", "fileversion"), "3, 2, 0, 7");
  EXPECT_EQ(info.GetString("040704E4", "ProductName"), QString());
  EXPECT_EQ(info.GetString("040904B0", "FileVersion"), QString());

  const TVerInfo wrongSize = TVerInfo::FromBlock(VersionBlock(48));
  EXPECT_EQ(wrongSize.GetError(), "Fixed file information record wrong size");
  EXPECT_EQ(wrongSize.GetTranslation(0), "040704E4");
}

TEST(VersionResource, DamagedOrMissingGivesNoInformation) {
  const QByteArray good = VersionBlock();
  // Every cut of the block and a few bent length fields: no crash, at most an error text.
  for (qsizetype n = 1; n < good.size(); n += 3) {
    const TVerInfo info = TVerInfo::FromBlock(good.left(n));
    EXPECT_EQ(info.GetString("040704E4", "FileVersion"), QString()) << n;
  }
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
  const TVerInfo elf(QCoreApplication::applicationFilePath());
  EXPECT_FALSE(elf.HasVerInfo());
}

TEST(Environment, ServiceSwitchNeedsTheMakersEnvironment) {
  EXPECT_FALSE(IsMakerInternalEnvironment());
  EXPECT_FALSE(ServiceSwitchEnabled({"prog", "-Service"}));
  SetMakerInternalEnvironment(QString(), {"no-such-host", GetComputerNameEx(false).toUpper()});
  EXPECT_TRUE(ServiceSwitchEnabled({"prog", "-service"}));
  EXPECT_FALSE(ServiceSwitchEnabled({"prog", "-ti"}));
}
