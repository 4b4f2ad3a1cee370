#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <unistd.h>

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

TEST(RunProgram, TheProgramInheritsNoOpenDescriptor) {
  QTemporaryDir dir;
  const QString open = dir.filePath("open.txt");
  // Opened without close-on-exec, as a library of this process might leave a file.
  const int fd = ::open(QFile::encodeName(open).constData(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 3);
  for (const bool wait : {true, false}) {
    SCOPED_TRACE(wait ? "waiting" : "detached");
    const QString report = dir.filePath(wait ? "waited.txt" : "detached.txt");
    // The child reports whether the descriptor number is open in it; the report gets its
    // name only when complete.
    const QString script =
        QStringLiteral("if [ -e /proc/self/fd/%1 ]; then echo inherited; else echo closed; fi > '%2.part'; mv '%2.part' '%2'")
            .arg(fd)
            .arg(report);
    RunProgram("/bin/sh -c \"" + script + "\"", SW_HIDE, wait);
    // A detached program reports when it gets to it; the bound only keeps a lost program
    // from holding the test for ever.
    QDeadlineTimer bound(60000);
    while (!QFile::exists(report) && !bound.hasExpired()) QThread::msleep(5);
    QFile f(report);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().trimmed(), "closed");
  }
  ::close(fd);
}

TEST(ShellOpen, HandsOnlyExistingDocumentsAndWebOrMailAddressesToTheDesktop) {
  TFakeDialogs fake;
  QTemporaryDir dir;
  const QString report = dir.filePath("report 1.pdf");
  {
    QFile f(report);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // A relative file name with ":" in it, existing in the current folder.
  const QString oddName = "a:b.txt";
  const QString oldCurrent = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  {
    QFile f(oddName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  struct Case {
    QString text;
    QUrl opened;  // empty: nothing is opened
  } cases[] = {
      {report, QUrl::fromLocalFile(report)},
      {dir.path(), QUrl::fromLocalFile(dir.path())},
      {oddName, QUrl::fromLocalFile(dir.filePath(oddName))},
      {"https://example.org/a?b=1", QUrl("https://example.org/a?b=1")},
      {"HTTP://example.org/", QUrl("HTTP://example.org/")},
      {"mailto:someone@example.org", QUrl("mailto:someone@example.org")},
      {dir.filePath("missing.pdf"), QUrl()},
      {"", QUrl()},
      {"javascript:alert(1)", QUrl()},
      {"smb://server/share/x.exe", QUrl()},
      {"file:///etc/passwd", QUrl()},
      {"custom-handler:run?x", QUrl()},
      {"b:c.txt", QUrl()},  // not there: not taken for an address of scheme "b"
      {"http:///no-host", QUrl()},
  };
  for (const Case& c : cases) {
    fake.Opened.clear();
    ShellOpen(c.text);
    if (c.opened.isEmpty()) {
      EXPECT_TRUE(fake.Opened.isEmpty()) << c.text.toStdString();
    } else {
      ASSERT_EQ(fake.Opened.size(), 1) << c.text.toStdString();
      EXPECT_EQ(fake.Opened[0], c.opened) << c.text.toStdString();
    }
  }
  QDir::setCurrent(oldCurrent);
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

TEST(SystemFacts, ShortComputerNameAndAvailableMemory) {
  const std::pair<QString, QString> names[] = {
      {"host", "host"}, {"host.example.org", "host"}, {" host.lan \n", "host"}, {"", ""}, {".lan", ""},
  };
  for (const auto& [host, shortName] : names) EXPECT_EQ(ShortComputerName(host), shortName) << host.toStdString();
  EXPECT_EQ(GetComputerNameEx(false), ShortComputerName(GetComputerNameText()));

  const std::pair<QByteArray, qint64> tables[] = {
      {"MemTotal:       16000000 kB\nMemFree:  100 kB\nMemAvailable:    2048 kB\n", 2048 * 1024},
      {"MemAvailable: 0 kB\n", 0},
      {"MemTotal: 5 kB\n", 0},                     // no such line
      {"MemAvailable: -5 kB\n", 0},                // negative
      {"MemAvailable: 12x kB\n", 0},               // no number
      {"MemAvailable: 99999999999999999 kB\n", 0},  // beyond any machine
      {"MemAvailable: 7\n", 0},                    // no unit
  };
  for (const auto& [table, bytes] : tables) EXPECT_EQ(AvailableMemoryFromMeminfo(table), bytes) << table.toStdString();
}
