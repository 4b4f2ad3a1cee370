// The build and action records of the online update: where a file goes, how it is installed
// with a backup, when a build counts as installed, how build numbers compare, and the local
// build list.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include "base/EXT_EXC.h"
#include "base/SysErrors.h"
#include "config/Quarlo.ConfigClasses.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_SystemConfig.h"
#include "objectmodel/TG_StringResources.h"

namespace {

const QDateTime kOld(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC);
const QDateTime kNew(QDate(2024, 2, 1), QTime(12, 0), Qt::UTC);

// An installation in a temporary folder: <root>/Prog/ is the program-data folder, the
// running program <root>/Prog/BIN/prog.
class UpdateRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConfigClasses();
    ASSERT_TRUE(dir.isValid());
    root = dir.path() + QStringLiteral("/Prog/");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("BIN")));
    exe = root + QStringLiteral("BIN/prog");
    SetQuarloCommandLine({exe});
    InitQuarloConfig(QString());
    SetUpdateExecutablePath(exe);
  }
  void TearDown() override {
    SetUpdateExecutablePath(QString());
    DoneQuarloConfig();
  }
  TGClass_QuarloConfigSystem& System() { return *QuarloConfig()->GetConfigSystem(); }
  static void Write(const QString& file, const QByteArray& bytes, const QDateTime& time) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    ASSERT_TRUE(f.flush());
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
  }
  static QByteArray Read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  TQuarloPtr<TGClass_BuildUpdate> Build(const QString& nr, TDateTime time, const QStringList& files = {}) {
    auto b = TGClass_BuildUpdate::CreateRoot();
    b->SetVersion(QStringLiteral("10.0.1"));
    b->SetBuildNr(nr);
    b->SetBuildTime(time);
    b->UpdateActions()->FillUpdateActionsFiles(files);
    return b;
  }
  QTemporaryDir dir;
  QString root, exe;
};

TEST_F(UpdateRecords, EachFileGoesToTheFolderItsFirstFolderNames) {
  const struct {
    const char* FileName;
    QString Expected;
  } cases[] = {
      {"CONFIG\\x.ini", System().GetConfigFolder() + QStringLiteral("x.ini")},
      {"config/x.ini", System().GetConfigFolder() + QStringLiteral("x.ini")},
      {"DOCS\\sub\\a.txt", root + QStringLiteral("sub/a.txt")},
      {"bin\\tool.dll", root + QStringLiteral("BIN/tool.dll")},
      {"tool.dll", root + QStringLiteral("tool.dll")},
      {"SYSLIB\\A.SYS", System().SyslibFolder + QStringLiteral("A.SYS")},
      {"SOURCE\\s.txt", System().GetSourceFolder() + QStringLiteral("s.txt")},
      {"LODEPORT\\l.dat", System().GetLodeportFolder() + QStringLiteral("l.dat")},
      // The main program wherever it lies; the upper-case name is an ordinary file here.
      {"BIN\\quarlo.exe", exe},
      {"lodeport.exe", exe},
      {"QUARLO.EXE", root + QStringLiteral("QUARLO.EXE")},
      // Names that would leave their folder have no target.
      {"..\\evil.dll", QString()},
      {"CONFIG\\..\\..\\evil.dll", QString()},
      {"/etc/evil", QString()},
      {"\\evil", QString()},
      {"C:\\evil", QString()},
      {"CONFIG\\\\x", QString()},
      {"", QString()},
  };
  auto build = Build(QStringLiteral("Q2671223"), 1);
  for (const auto& c : cases) {
    TGClass_UpdateAction* a = build->UpdateActions()->AddAction(QString::fromUtf8(c.FileName));
    EXPECT_EQ(a->GetDestFile(), c.Expected) << c.FileName;
  }
}

TEST_F(UpdateRecords, AHostileFileNameIsRefusedBeforeAnythingIsWritten) {
  Write(System().GetUpdateFolder() + QStringLiteral("evil.dll"), "x", kNew);
  auto build = Build(QStringLiteral("Q2671223"), 1, {QStringLiteral("CONFIG\\..\\..\\evil.dll")});
  TGClass_UpdateAction* a = build->UpdateActions()->Actions().first();
  EXPECT_THROW(a->DoAction(root + QStringLiteral("BACKUP")), EQuarloError);
  EXPECT_FALSE(a->Done());
  EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/evil.dll")));
  a->SetFileName(QStringLiteral("x.dll"));
  a->SetUpdatemode(7);  // no copy mode
  Write(System().GetUpdateFolder() + QStringLiteral("x.dll"), "x", kNew);
  EXPECT_THROW(a->DoAction(root + QStringLiteral("BACKUP")), EQuarloError);
  EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("x.dll")));
}

// Copy modes by the dates of the update copy and the installed file.
TEST_F(UpdateRecords, TheCopyModeDecidesBetweenCopyingAndCountingTheTargetAsCurrent) {
  const struct {
    quint8 Mode;
    QDateTime Source, Dest;
    bool Copied, Done;
  } cases[] = {
      {0, kOld, kOld, true, true},    // equal dates: copied
      {0, kOld, kNew, false, true},   // target newer: done without a copy
      {0, kNew, kOld, true, true},
      {1, kOld, kOld, false, true},   // equal dates: nothing copied, done
      {1, kNew, kOld, true, true},
      {1, kOld, kNew, false, true},
      {2, kOld, kNew, true, true},    // always copied
      {3, kNew, kOld, false, true},   // never copied, always done
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Mode);
    const QString source = System().GetUpdateFolder() + QStringLiteral("CONFIG/x.ini");
    const QString dest = System().GetConfigFolder() + QStringLiteral("x.ini");
    Write(source, "new", c.Source);
    Write(dest, "old", c.Dest);
    auto build = Build(QStringLiteral("Q2671223"), 1, {QStringLiteral("CONFIG\\x.ini")});
    TGClass_UpdateAction* a = build->UpdateActions()->Actions().first();
    a->SetUpdatemode(c.Mode);
    const QString backup = root + QStringLiteral("BACKUP_1");
    a->DoAction(backup);
    EXPECT_EQ(Read(dest), c.Copied ? QByteArray("new") : QByteArray("old"));
    EXPECT_EQ(a->Done(), c.Done);
    EXPECT_TRUE(a->ErrorMsg().isEmpty());
    // The replaced file is kept in the backup folder under its file name.
    EXPECT_EQ(Read(backup + QStringLiteral("/CONFIG/x.ini")), QByteArray("old"));
    if (c.Copied) {
      // The copy carries the update copy's date, by which the build counts as installed.
      EXPECT_EQ(QFileInfo(dest).lastModified(), QFileInfo(source).lastModified());
      bool save = false;
      EXPECT_TRUE(build->IsDone(false, save));
    }
    QDir(backup).removeRecursively();
  }
}

TEST_F(UpdateRecords, AMissingUpdateCopyIsReportedAndAMissingTargetIsCopiedInEveryMode) {
  auto build = Build(QStringLiteral("Q2671223"), 1, {QStringLiteral("tool.dll")});
  TGClass_UpdateAction* a = build->UpdateActions()->Actions().first();
  a->DoAction(root + QStringLiteral("BACKUP"));
  EXPECT_FALSE(a->Done());
  EXPECT_EQ(a->ErrorMsg(), ResStrFmt(3692, {System().GetUpdateFolder() + QStringLiteral("tool.dll")}));
  Write(System().GetUpdateFolder() + QStringLiteral("tool.dll"), "dll", kOld);
  a->SetUpdatemode(3);
  a->DoAction(root + QStringLiteral("BACKUP"));
  EXPECT_TRUE(a->Done());
  EXPECT_EQ(Read(root + QStringLiteral("tool.dll")), QByteArray("dll"));
  EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("BACKUP")));  // nothing to keep
  // Done and present: nothing happens.
  Write(System().GetUpdateFolder() + QStringLiteral("tool.dll"), "dll2", kNew);
  a->DoAction(root + QStringLiteral("BACKUP"));
  EXPECT_EQ(Read(root + QStringLiteral("tool.dll")), QByteArray("dll"));
}

// The own build is Q2671223 of 2024-03-12 13:30:58.
TEST_F(UpdateRecords, TheMainProgramIsInstalledWhenTheBuildIsNotNewerThanTheOwnBuild) {
  EXPECT_EQ(QuarloOwnBuildNr(), QStringLiteral("Q2671223"));
  EXPECT_DOUBLE_EQ(QuarloOwnBuildTime(), 45363.5631819676);
  const TDateTime at1335 = 45363 + (13 * 60 + 35) / 1440.0;
  const TDateTime at1345 = 45363 + (13 * 60 + 45) / 1440.0;
  const struct {
    const char* Nr;
    TDateTime Time;
    bool Installed;
  } cases[] = {
      {"Q2671223", at1335, true},  // the same hundredth of a day
      {"Q2671223", at1345, false},
      {"q2671223", at1335, true},
      {"Q2661223", at1345, true},
      {"Q2681223", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nr);
    for (const char* name : {"BIN\\quarlo.exe", "QUARLO.EXE"}) {
      for (bool before : {false, true}) {
        auto build = Build(QString::fromLatin1(c.Nr), c.Time, {QString::fromLatin1(name)});
        TGClass_UpdateAction* a = build->UpdateActions()->Actions().first();
        a->SetDone(before);
        a->SetErrorMsg(QStringLiteral("failed once"));
        bool save = false;
        EXPECT_EQ(build->IsDone(false, save), c.Installed);
        EXPECT_EQ(a->Done(), c.Installed);
        EXPECT_EQ(save, before != c.Installed);
        EXPECT_EQ(a->ErrorMsg().isEmpty(), c.Installed);
      }
    }
  }
}

TEST_F(UpdateRecords, AnOtherFileIsInstalledWhenItsTargetCarriesTheUpdateCopysDate) {
  const QString source = System().GetUpdateFolder() + QStringLiteral("CONFIG/x.ini");
  const QString dest = System().GetConfigFolder() + QStringLiteral("x.ini");
  auto build = Build(QStringLiteral("Q2671223"), 1, {QStringLiteral("CONFIG\\x.ini"), QStringLiteral("gone.dll")});
  TGClass_UpdateAction* x = build->UpdateActions()->Actions()[0];
  TGClass_UpdateAction* gone = build->UpdateActions()->Actions()[1];
  gone->SetDone(true);  // its update copy is gone: it keeps its state
  Write(source, "a", kOld);
  Write(dest, "a", kNew);
  bool save = true;
  EXPECT_FALSE(build->IsDone(true, save));
  EXPECT_FALSE(save);
  EXPECT_TRUE(gone->Done());
  Write(dest, "a", kOld);
  EXPECT_TRUE(build->IsDone(false, save));
  EXPECT_TRUE(save);
  EXPECT_TRUE(x->Done());
  // A changed target takes the flag back.
  Write(dest, "a", kNew);
  EXPECT_FALSE(build->IsDone(true, save));
  EXPECT_TRUE(save);
  EXPECT_FALSE(x->Done());
  EXPECT_TRUE(QFileInfo::exists(source));
  // Everything done: the update folder goes when asked.
  Write(dest, "a", kOld);
  EXPECT_TRUE(build->IsDone(true, save));
  EXPECT_FALSE(QFileInfo::exists(System().GetUpdateFolder()));
  EXPECT_TRUE(gone->Done());
  EXPECT_TRUE(x->Done());  // the copy is gone now: the state stays
  EXPECT_TRUE(build->IsDone(false, save));
  EXPECT_FALSE(save);
}

TEST_F(UpdateRecords, BuildNumbersCompareByTheirDigitGroups) {
  const struct {
    const char* Mine;
    const char* Other;
    qint32 Expected;
  } cases[] = {
      {"Q2671223", "q2671223", 0},
      {"Q2681223", "Q2671223", 1},
      {"Q2671224", "Q2671223", 1},
      {"Q2670123", "Q2671223", -1},
      {"X2671223", "Q2671223", -1},
      // An older build is never offered as newer, whatever its later digits.
      {"Q2661224", "Q2671223", -1},
      {"Q2671223", "Q2661224", 1},
      {"Q2671323", "Q2671223", 1},
      // Only the digit groups count: what follows position 8 is not read.
      {"Q267122345", "Q2671223", -1},
      {"Q267122345", "Q2671224", -1},
  };
  for (const auto& c : cases) {
    auto build = Build(QString::fromLatin1(c.Mine), 1);
    EXPECT_EQ(build->CompareBuildNr(QString::fromLatin1(c.Other)), c.Expected) << c.Mine << " " << c.Other;
  }
}

TEST_F(UpdateRecords, DamagedBuildNumbersRaiseInsteadOfComparing) {
  // A damaged number on either side is an error, not an older build: the version check must
  // not report a damaged build list as "up to date".
  const struct {
    const char* Mine;
    const char* Other;
  } cases[] = {
      {"Q26x1223", "Q2671223"}, {"Q2679", "Q2671223"}, {"", "Q2671223"},
      {"Q2671223", "junk"},     {"Q2671223", ""},   {"Q2671223", "Q26712"},
  };
  for (const auto& c : cases) {
    auto build = Build(QString::fromLatin1(c.Mine), 1);
    EXPECT_THROW((void)build->CompareBuildNr(QString::fromLatin1(c.Other)), EConvertError) << c.Mine << " " << c.Other;
  }
  auto build = Build(QStringLiteral(""), 1);
  EXPECT_EQ(build->CompareBuildNr(QString()), 0);  // equal texts need no digits
}

TEST_F(UpdateRecords, FileDatesAreTheFilesModificationTimesOrZero) {
  Write(dir.path() + QStringLiteral("/r/CONFIG/x.ini"), "a", kOld);
  auto build = Build(QStringLiteral("Q2671223"), 1, {QStringLiteral("CONFIG\\x.ini"), QStringLiteral("none.dll")});
  build->UpdateActions()->Actions()[1]->SetFileDate(5);
  build->SetClassFileDates(dir.path() + QStringLiteral("/r"));
  EXPECT_DOUBLE_EQ(build->UpdateActions()->Actions()[0]->FileDate(),
                   QDateTimeToDateTime(QFileInfo(dir.path() + QStringLiteral("/r/CONFIG/x.ini")).lastModified()));
  EXPECT_EQ(build->UpdateActions()->Actions()[1]->FileDate(), 0);
  build->SetClassFileDates(dir.path() + QStringLiteral("/r/"));
  EXPECT_GT(build->UpdateActions()->Actions()[0]->FileDate(), 0);
}

TEST_F(UpdateRecords, TheFileListAndTheActionsMatchLineForLine) {
  auto build = Build(QStringLiteral("Q2671223"), 1);
  const QStringList files{QStringLiteral("BIN\\quarlo.exe"), QStringLiteral("CONFIG\\x.ini"), QStringLiteral("a")};
  build->UpdateActions()->FillUpdateActionsFiles(files);
  TGClass_UpdateAction* a = build->UpdateActions()->Actions()[1];
  EXPECT_EQ(a->Updatemode(), 2);
  EXPECT_FALSE(a->Done());
  QStringList list{QStringLiteral("old")};
  build->UpdateActions()->GetFileList(list);
  EXPECT_EQ(list, files);
}

// The local build list has the update list's form ("QUARLO-UPDATES"), whoever writes it.
TEST_F(UpdateRecords, TheLocalBuildListIsKeptThroughTheUpdateListRoot) {
  auto local = TGClass_BuildUpdates::CreateRoot();
  EXPECT_FALSE(local->GetLocalBuildUpdates());
  EXPECT_EQ(local->GetLastBuildUpdateFromLocal(), nullptr);
  EXPECT_FALSE(QFileInfo::exists(LocalBuildListFile()));
  EXPECT_EQ(LocalBuildListFile(), root + QStringLiteral("builds.qol"));

  auto first = Build(QStringLiteral("Q2671223"), 2, {QStringLiteral("BIN\\quarlo.exe")});
  first->AddToLocalCollection();
  auto second = Build(QStringLiteral("Q2681223"), 3, {QStringLiteral("BIN\\quarlo.exe"), QStringLiteral("a.dll")});
  second->AddToLocalCollection();
  second->AddToLocalCollection();  // equal to the last: kept once
  EXPECT_TRUE(Read(LocalBuildListFile()).contains("QUARLO-UPDATES"));

  auto updates = TGClass_Updates::CreateRoot();
  TGClass_BuildUpdate* last = updates->GetLastUpdateFromFileByUpdateFile(LocalBuildListFile(), kMainUpdateFile, 10, 0);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->BuildNr(), QStringLiteral("Q2681223"));

  ASSERT_TRUE(local->GetLocalBuildUpdates());
  EXPECT_EQ(local->Builds().size(), 2);
  ASSERT_NE(local->GetLastBuildUpdateFromLocal(), nullptr);
  EXPECT_TRUE(local->GetLastBuildUpdateFromLocal()->IsEqual(second.get()));
  EXPECT_EQ(local->Builds().size(), 2);  // read anew, not appended

  // A damaged list raises the reader's error and leaves the object as it was.
  QFile::remove(LocalBuildListFile());
  Write(LocalBuildListFile(), "damaged", kOld);
  EXPECT_THROW(local->GetLocalBuildUpdates(), EQuarloError);
  EXPECT_EQ(local->Builds().size(), 2);
}

}  // namespace
