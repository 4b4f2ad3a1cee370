#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

namespace {
class RegistryRoutines : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = std::make_unique<TMemRegistryStore>();
    Store = store.get();
    SetUserRegistry(std::move(store));
  }
  QList<TRegValue> Values(const QString& path) const { return Store->Load().Values(path); }
  TMemRegistryStore* Store = nullptr;
};
}  // namespace

TEST_F(RegistryRoutines, StringsAndIntegersLiveUnderTheRootAndSubKey) {
  RegWriteString("Folders", "Recent", "Import", "/data/in");
  RegWriteInteger("ChildWindows\\Editor", "Grid", "Width", 640);
  const std::optional<TRegValue> import = Store->Load().ReadValue("SOFTWARE\\Quarlo-System\\Folders\\Recent", "Import");
  ASSERT_TRUE(import);
  EXPECT_EQ(import->Text, "/data/in");
  EXPECT_EQ(RegReadString("FOLDERS", "recent", "IMPORT", "d"), "/data/in");
  EXPECT_EQ(RegReadString("Folders", "Recent", "Export", "d"), "d");
  EXPECT_EQ(RegReadInteger("ChildWindows\\Editor", "Grid", "Width", 0), 640);
  EXPECT_EQ(RegReadInteger("ChildWindows\\Editor", "Grid", "Height", -5), -5);
  // A number written as text reads as a number, a word as the default.
  RegWriteString("", "S", "N", " 42 ");
  RegWriteString("", "S", "W", "many");
  EXPECT_EQ(RegReadInteger("", "S", "N", 0), 42);
  EXPECT_EQ(RegReadInteger("", "S", "W", 3), 3);
  EXPECT_EQ(RegReadString("ChildWindows\\Editor", "Grid", "Width", ""), "640");
}

TEST_F(RegistryRoutines, FixedRootIgnoresAChangedRootPath) {
  RegistryRootPath = "SOFTWARE\\Other\\";
  RegWriteStringFixedRoot("", "System\\", "ActiveDSUserName", "jdoe");
  EXPECT_EQ(GetActiveDSUserName(), "jdoe");
  EXPECT_EQ(RegReadString("", "System\\", "ActiveDSUserName", "none"), "none");
}

TEST_F(RegistryRoutines, ActiveDSUserNameDefault) { EXPECT_EQ(GetActiveDSUserName(), "ActiveDS not available"); }

TEST_F(RegistryRoutines, BooleansAreOneAndZero) {
  RegWriteBool("", "B", "On", true);
  RegWriteBool("", "B", "Off", false);
  const std::optional<TRegValue> on = Store->Load().ReadValue("SOFTWARE\\Quarlo-System\\B", "On");
  const std::optional<TRegValue> off = Store->Load().ReadValue("SOFTWARE\\Quarlo-System\\B", "Off");
  ASSERT_TRUE(on && off);
  EXPECT_EQ(on->Integer, 1);
  EXPECT_EQ(off->Type, TRegDataType::rdInteger);
  RegWriteInteger("", "B", "Two", 2);
  RegWriteInteger("", "B", "MinusOne", -1);
  const struct {
    const char* ident;
    bool def;
    bool expected;
  } cases[] = {
      {"On", false, true},     {"Off", true, false},     {"Two", true, true},      {"Two", false, false},
      {"Missing", true, true}, {"Missing", false, false}, {"MinusOne", true, true}, {"MinusOne", false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(RegReadBool("", "B", c.ident, c.def), c.expected) << c.ident << c.def;
}

TEST_F(RegistryRoutines, SectionValuesSplitAtTheFirstEqualsAfterErasing) {
  RegWriteString("UserSettings\\", "Proxy", "Old", "gone");
  RegWriteString("UserSettings\\", "Proxy\\Sub", "Deep", "gone too");
  RegWriteSectionValues("UserSettings\\", "Proxy", {"a=1", "b", "c=d=e"});
  const QList<TRegValue> v = Values("SOFTWARE\\Quarlo-System\\UserSettings\\Proxy");
  ASSERT_EQ(v.size(), 3);
  EXPECT_EQ(v[0].Name, "a");
  EXPECT_EQ(v[0].Text, "1");
  EXPECT_EQ(v[1].Name, "b");
  EXPECT_EQ(v[1].Text, "");
  EXPECT_EQ(v[2].Name, "c");
  EXPECT_EQ(v[2].Text, "d=e");
  EXPECT_FALSE(RegSectionExists("UserSettings\\", "Proxy\\Sub"));
  QStringList lines;
  RegReadSectionValues("UserSettings\\", "proxy", lines);
  EXPECT_EQ(lines, (QStringList{"a=1", "b=", "c=d=e"}));
  RegReadSection("UserSettings\\", "Proxy", lines);
  EXPECT_EQ(lines, (QStringList{"a", "b", "c"}));
}

TEST_F(RegistryRoutines, NumberedListsStopAtTheFirstGap) {
  RegWriteNumberedList("", "Mru", "P", {"x", "y", "z", "w"});
  QStringList list{"stale"};
  RegReadNumberedList("", "Mru", "P", list, 10);
  EXPECT_EQ(list, (QStringList{"x", "y", "z", "w"}));
  RegReadNumberedList("", "Mru", "P", list, 2);
  EXPECT_EQ(list, (QStringList{"x", "y"}));

  RegWriteSectionValues("", "Mru", {"P0=a", "P1=b", "P3=d"});
  RegReadNumberedList("", "Mru", "P", list, 10);
  EXPECT_EQ(list, (QStringList{"a", "b"}));
  RegWriteSectionValues("", "Mru", {"P0=a", "P1=", "P2=c"});
  RegReadNumberedList("", "Mru", "P", list, 10);
  EXPECT_EQ(list, QStringList{"a"});
  // Writing a shorter list leaves nothing of the longer one.
  RegWriteNumberedList("", "Mru", "P", {"only"});
  RegReadSection("", "Mru", list);
  EXPECT_EQ(list, QStringList{"P0"});
}

TEST_F(RegistryRoutines, BinaryValuesRoundTrip) {
  QByteArray bytes;
  for (int i = 0; i < 300; ++i) bytes.append(char(i * 7));
  RegWriteBinaryStream("ChildWindows\\Main", "Layout", "Stream", bytes);
  QByteArray back("old");
  EXPECT_EQ(RegReadBinaryStream("ChildWindows\\Main", "Layout", "Stream", back), 300);
  EXPECT_EQ(back, bytes);
  QByteArray none("kept");
  EXPECT_EQ(RegReadBinaryStream("ChildWindows\\Main", "Layout", "Missing", none), 0);
  RegWriteBinaryStream("", "E", "Empty", QByteArray());
  EXPECT_EQ(RegReadBinaryStream("", "E", "Empty", none), 0);
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(RegistryRoutines, SectionsEraseClearAndExist) {
  RegWriteString("Database", "Pool1", "ADOConnection", "a");
  RegWriteString("Database", "pool2", "FireDACConnection", "b");
  QStringList sections;
  RegReadSections("Database", sections);
  EXPECT_EQ(sections, (QStringList{"Pool1", "pool2"}));
  EXPECT_TRUE(RegSectionExists("database", "POOL1"));
  RegEraseSection("Database", "POOL1");
  EXPECT_FALSE(RegSectionExists("Database", "Pool1"));
  RegClearSection("Database", "Pool2");
  QStringList lines;
  RegReadSectionValues("Database", "Pool2", lines);
  EXPECT_EQ(lines, QStringList{"Empty="});
  RegClearSection("Database", "Pool3");
  EXPECT_TRUE(RegSectionExists("Database", "Pool3"));
  // An empty section name erases the sub key's own values, never the sections below it.
  RegWriteString("Database", "", "Top", "v");
  RegEraseSection("Database", "");
  RegReadSections("Database", sections);
  EXPECT_EQ(sections, (QStringList{"Pool2", "Pool3"}));  // cleared: made anew
  EXPECT_EQ(RegReadString("Database", "", "Top", "gone"), "gone");
}

TEST(RegistryRoutinesFile, DamagedOrUnreadableStoreRaisesAndLosesNothing) {
  QTemporaryDir dir;
  const QString name = dir.filePath("registry.txt");
  // The key path is stored escaped ("\\" for each "\"), so the only damage is the value line
  // with a missing field, line 3; and a value whose bytes are not UTF-8, line 4.
  const struct {
    QByteArray text;
    int line;
  } cases[] = {
      {"QuarloRegistry\t1\nK\tSOFTWARE\\\\Quarlo-System\\\\A\nS\tx\n", 3},
      {"QuarloRegistry\t1\nK\tSOFTWARE\\\\Quarlo-System\\\\A\nS\tok\tv\nS\ty\tM\xFCller\n", 4},
      {"QuarloRegistry\t1\nK\tSOFTWARE\\\\Quarlo-System\\\\A\nS\tok\tv\nS\ty\ta\\xff\n", 4},
      {"QuarloRegistry\t1\nK\tSOFTWARE\\\\Quarlo-System\\\\A\nS\tok\tv\nS\t\xC3\tv\n", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.text);
    f.close();
    try {
      TFileRegistryStore(name).Load();
      ADD_FAILURE() << "accepted";
    } catch (const ERegistryError& e) {
      EXPECT_EQ(e.Kind(), ERegistryError::TKind::Damaged);
      EXPECT_EQ(e.Line(), c.line);
    }
    SetUserRegistry(std::make_unique<TFileRegistryStore>(name));
    EXPECT_EQ(ErrorOf([] { RegReadString("", "A", "x", "d"); }), QX_SettingsFileDamaged);
    EXPECT_EQ(ErrorOf([] { RegWriteString("", "A", "x", "v"); }), QX_SettingsFileDamaged);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), c.text);  // untouched
    f.close();
  }

  SetUserRegistry(std::make_unique<TFileRegistryStore>(dir.path()));  // a folder, not a file
  EXPECT_EQ(ErrorOf([] { RegWriteString("", "A", "x", "v"); }), 1686);
}

TEST(RegistryRoutinesFile, ChangesOfAnotherStoreOnTheSameFileAreSeen) {
  QTemporaryDir dir;
  const QString name = dir.filePath("q/registry.txt");
  SetUserRegistry(std::make_unique<TFileRegistryStore>(name));
  RegWriteString("", "S", "V", "one");
  TFileRegistryStore other(name);
  TRegistryTree t = other.Load();
  t.WriteValue("SOFTWARE\\Quarlo-System\\S", TRegValue::FromText("v", "two"));
  other.Save(t);
  EXPECT_EQ(RegReadString("", "S", "V", ""), "two");
}
