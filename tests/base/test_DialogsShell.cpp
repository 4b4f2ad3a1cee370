#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakeDialogs.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Shell.h"
#include "support/TestSupport.h"

TEST(RunProgram, MissingProgramRaisesWithTheCommandLineFirst) {
  const QString command = "/no/such/program --flag";
  try {
    RunProgram(command, SW_SHOWNORMAL, true);
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    const QStringList lines = e.Message().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], command);
    EXPECT_FALSE(lines[1].isEmpty());
  }
  EXPECT_THROW(RunProgram("/no/such/program", SW_SHOWNORMAL, false), EQuarloError);
  EXPECT_THROW(RunProgram("", SW_SHOWNORMAL, true), EQuarloError);
}

TEST(RunProgram, ArgumentsReachTheProgramWithoutAShell) {
  QTemporaryDir dir;
  // Quoted words stay one argument; ";" and "$(...)" are plain characters of a file name.
  const QString name = dir.filePath("a b;$(echo x).txt");
  RunProgram("touch \"" + name + "\"", SW_HIDE, true);
  EXPECT_TRUE(QFile::exists(name));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(ShellOpen, HandsFilesAndAddressesToTheDesktop) {
  TFakeDialogs fake;
  QTemporaryDir dir;
  ShellOpen(dir.filePath("report 1.pdf"));
  ShellOpen("https://example.org/a?b=1");
  ShellOpen("");
  ASSERT_EQ(fake.Opened.size(), 2);
  EXPECT_EQ(fake.Opened[0], QUrl::fromLocalFile(dir.filePath("report 1.pdf")));
  EXPECT_EQ(fake.Opened[1], QUrl("https://example.org/a?b=1"));
}

TEST(FileTypes, DescriptionWithOrWithoutDot) {
  EXPECT_EQ(GetFileTypeDescription(""), QString());
  EXPECT_EQ(GetFileTypeDescription("zzqqxx"), QString());
  const QString txt = GetFileTypeDescription("txt");
  EXPECT_FALSE(txt.isEmpty());
  EXPECT_EQ(GetFileTypeDescription(".txt"), txt);
  EXPECT_FALSE(HasAssociatedProgram(""));
  EXPECT_FALSE(HasAssociatedProgram("zzqqxx"));
}

TEST(SystemFacts, ComputerNameAndMemory) {
  const QString name = GetComputerNameText();
  EXPECT_EQ(name, name.trimmed());
  EXPECT_FALSE(GetComputerNameEx(false).contains('.'));
  EXPECT_GE(MemoryDeltaSinceStart(), 0);
}
