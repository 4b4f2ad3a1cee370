/*
 * Checks the key tree that holds settings in memory and the store that keeps such a tree in a text
 * file. The tree tests write through one spelling of a path and read through another, then send a
 * tree through its text form and feed damaged text to the parser. The store tests work on real
 * files in a temporary directory, with a changed umask, a file size limit, a symbolic link and
 * forked processes. A failed save has to leave the earlier file as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/Registry.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

TEST(RegistryTree, NamesMatchWithoutCaseAndKeepFirstSpelling) {
  TRegistryTree t;
  t.WriteValue("Software\\Quarlo-System\\Folders", TRegValue::FromText("Recent", "a"));
  // Differs from the first write in letter case and by a trailing backslash, yet reaches the same
  // key and the same value. The text becomes "b" while the name stays "Recent".
  t.WriteValue("SOFTWARE\\quarlo-system\\FOLDERS\\", TRegValue::FromText("RECENT", "b"));
  EXPECT_EQ(t.SubKeyNames("software"), QStringList{"Quarlo-System"});
  const QList<TRegValue> values = t.Values("software\\QUARLO-SYSTEM\\folders");
  ASSERT_EQ(values.size(), 1);
  EXPECT_EQ(values[0].Name, "Recent");
  EXPECT_EQ(values[0].Text, "b");
  // A leading backslash and a doubled one add no empty key names to the path.
  EXPECT_TRUE(t.KeyExists("\\software\\\\quarlo-system"));
}

TEST(RegistryTree, ValueOrderIsKeptWhenAValueIsReplaced) {
  TRegistryTree t;
  for (const char* n : {"Zeta", "alpha", "Mid"}) t.WriteValue("K", TRegValue::FromText(n, "x"));
  // Replaces the middle value under another spelling and with another type. It keeps its place and
  // its name "alpha"; removing and appending it would give Zeta, Mid, ALPHA.
  t.WriteValue("K", TRegValue::FromInteger("ALPHA", 7));
  QStringList names;
  for (const TRegValue& v : t.Values("k")) names << v.Name;
  EXPECT_EQ(names, (QStringList{"Zeta", "alpha", "Mid"}));
  const std::optional<TRegValue> alpha = t.ReadValue("k", "alpha");
  ASSERT_TRUE(alpha);
  EXPECT_EQ(alpha->Type, TRegDataType::rdInteger);
}

TEST(RegistryTree, DeleteValueRemovesOnlyThatValueInAnyCase) {
  TRegistryTree t;
  for (const char* n : {"One", "Two", "Three"}) t.WriteValue("K\\Sub", TRegValue::FromText(n, n));
  // The parent holds a value of the same name, so a deletion that reached beyond the given key
  // would show.
  t.WriteValue("K", TRegValue::FromText("Two", "parent"));
  EXPECT_TRUE(t.DeleteValue("k\\SUB", "two"));
  QStringList names;
  for (const TRegValue& v : t.Values("K\\Sub")) names << v.Name;
  EXPECT_EQ(names, (QStringList{"One", "Three"}));
  EXPECT_FALSE(t.ReadValue("K\\Sub", "Two"));
  EXPECT_TRUE(t.ReadValue("K", "Two"));  // the same name in another key stays
  EXPECT_FALSE(t.DeleteValue("K\\Sub", "Two"));      // gone already
  EXPECT_FALSE(t.DeleteValue("K\\Missing", "One"));  // no such key
  EXPECT_FALSE(t.KeyExists("K\\Missing"));          // and none is made
  EXPECT_TRUE(t.KeyExists("K\\Sub"));               // the key stays when its values go
}

TEST(RegistryTree, DeleteKeyRemovesEverythingBelow) {
  TRegistryTree t;
  t.WriteValue("A\\B\\C", TRegValue::FromText("v", "1"));
  t.WriteValue("A\\D", TRegValue::FromText("v", "2"));
  EXPECT_TRUE(t.DeleteKey("a\\b"));
  EXPECT_FALSE(t.KeyExists("A\\B\\C"));
  EXPECT_TRUE(t.KeyExists("A\\D"));
  // The key went with the first call, so deleting it again reports false instead of raising.
  EXPECT_FALSE(t.DeleteKey("A\\B"));
}

TEST(RegistryTree, TextRoundTripKeepsTypesOrderAndAwkwardCharacters) {
  TRegistryTree t;
  t.CreateKey("Empty\\Key");
  // The text form separates fields by tabs and records by line ends, so these characters survive
  // only if they are escaped. The backslash needs it too, since it starts an escape.
  t.WriteValue("S", TRegValue::FromText("tab\there", "line1\r\nline2\\x\t\x01 \u00e4\u20ac"));
  t.WriteValue("S", TRegValue::FromText("", "unnamed"));
  // Written as a subtraction because 2147483648 does not fit an int, so a plain minus sign in
  // front of it would not give an int constant.
  t.WriteValue("S", TRegValue::FromInteger("min", -2147483647 - 1));
  // The length is given because the first byte is zero; measured as a C string, the array would be
  // empty.
  t.WriteValue("S", TRegValue::FromBinary("bin", QByteArray("\0\xff\n", 3)));
  t.WriteValue("S", TRegValue::FromBinary("nothing", QByteArray()));
  t.WriteValue("S\\Sub", TRegValue::FromText("a=b", "c=d=e"));
  const TRegistryTree back = TRegistryTree::FromText(t.ToText(), "x");
  EXPECT_EQ(back, t);
  EXPECT_TRUE(back.KeyExists("empty\\key"));
}

TEST(RegistryTree, DamagedTextIsRefusedWithItsLine) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"", 1},
      {"something else\n", 1},
      {"QuarloRegistry\t2\n", 1},
      {"QuarloRegistry\t1\nS\tname\tvalue\n", 2},      // a value before any key
      {"QuarloRegistry\t1\nK\tA\nI\tn\t12x\n", 3},     // not a number
      {"QuarloRegistry\t1\nK\tA\nI\tn\t99999999999\n", 3},  // beyond 32 bits
      {"QuarloRegistry\t1\nK\tA\nB\tn\t0g\n", 3},      // not hex
      {"QuarloRegistry\t1\nK\tA\nB\tn\tabc\n", 3},     // odd hex
      {"QuarloRegistry\t1\nK\tA\nS\tn\tbad\\q\n", 3},  // unknown escape
      {"QuarloRegistry\t1\nK\tA\nS\tn\tend\\\n", 3},   // escape cut off
      {"QuarloRegistry\t1\nK\tA\n\nX\tn\tv\n", 4},     // unknown kind
      {"QuarloRegistry\t1\nK\tA\nS\tn\n", 3},          // missing field
  };
  for (const auto& c : cases) {
    try {
      // The second argument only labels the source, and the exception has to hand it back as the
      // file name.
      TRegistryTree::FromText(c.text, "reg.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ERegistryError& e) {
      EXPECT_EQ(e.Kind(), ERegistryError::TKind::Damaged) << c.text;
      EXPECT_EQ(e.Line(), c.line) << c.text;
      EXPECT_EQ(e.FileName(), "reg.txt");
    }
  }
}

TEST(FileRegistryStore, MissingFileIsEmptyAndSaveWritesPrivateFileAtomically) {
  QTemporaryDir dir;
  const QString name = dir.filePath("cfg/Quarlo-System/registry.txt");
  TFileRegistryStore store(name);
  // A missing file is no error on loading. The directories in the path do not exist yet either, so
  // the first save has to make them.
  EXPECT_EQ(store.Load(), TRegistryTree());

  const mode_t old = umask(0);  // a permissive umask must not make the file readable by others
  const struct UmaskBack {
    mode_t mode;
    ~UmaskBack() { umask(mode); }
  } back{old};  // put back also when an assertion ends the test early
  TRegistryTree t;
  t.WriteValue("SOFTWARE\\Quarlo-System\\Database\\Pool", TRegValue::FromText("ADOConnection", "secret"));
  store.Save(t);
  struct stat first {};
  ASSERT_EQ(stat(QFile::encodeName(name).constData(), &first), 0);
  // With the umask at 0 nothing else takes permission bits away, so 0600 must come from the store
  // itself.
  EXPECT_EQ(first.st_mode & 0777, 0600u);

  t.WriteValue("SOFTWARE\\Quarlo-System\\Database\\Pool", TRegValue::FromInteger("Port", 5432));
  store.Save(t);
  struct stat second {};
  ASSERT_EQ(stat(QFile::encodeName(name).constData(), &second), 0);
  EXPECT_EQ(second.st_mode & 0777, 0600u);
  // Renamed into place, not rewritten: a new file, and nothing left beside it.
  EXPECT_NE(first.st_ino, second.st_ino);
  // Hidden files are listed too, so a leftover temporary file with a leading dot would be noticed.
  EXPECT_EQ(QDir(dir.filePath("cfg/Quarlo-System")).entryList(QDir::Files | QDir::Hidden), QStringList{"registry.txt"});
  EXPECT_EQ(store.Load(), t);
}

TEST(FileRegistryStore, ASaveTheDiskRefusesKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString name = dir.filePath("registry.txt");
  TFileRegistryStore store(name);
  TRegistryTree small;
  small.WriteValue("SOFTWARE\\Quarlo-System", TRegValue::FromText("Kept", "yes"));
  store.Save(small);
  QFile before(name);
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  const QByteArray old = before.readAll();
  before.close();

  TRegistryTree big = small;
  big.WriteValue("SOFTWARE\\Quarlo-System", TRegValue::FromText("Large", QString(8000, QLatin1Char('x'))));
  {
    // The disk takes 4 KiB and no more; the text fits the write buffer, so the write itself
    // succeeds and only the flush to the disk fails.
    const TFileSizeLimit limit(4096);
    // Without a working limit the save would simply succeed, and the next check would blame the
    // store for it.
    ASSERT_TRUE(limit.Active());
    EXPECT_THROW(store.Save(big), ERegistryError);
  }
  QFile after(name);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  // Compares raw bytes, so a file that was cut short or partly overwritten fails here even if it
  // could still be parsed.
  EXPECT_EQ(after.readAll(), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"registry.txt"});
  EXPECT_EQ(store.Load(), small);
}

TEST(FileRegistryStore, UserFileFollowsXdgConfigHome) {
  // An unset variable gives a null array and one set to nothing gives an empty array, which is why
  // isNull decides below between unsetting and restoring.
  const QByteArray old = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", "/tmp/xdg-test");
  EXPECT_EQ(TFileRegistryStore::UserFileName(), "/tmp/xdg-test/Quarlo-System/registry.txt");
  if (old.isNull()) {
    qunsetenv("XDG_CONFIG_HOME");
  } else {
    qputenv("XDG_CONFIG_HOME", old);
  }
}

TEST(FileRegistryStore, ASettingsFileThatIsALinkIsNotWrittenThrough) {
  QTemporaryDir dir;
  const QString target = dir.filePath("other.txt");
  {
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("someone else's file\n");
  }
  // Sets the mode explicitly so that the check for 0644 at the end does not depend on the umask of
  // the test run.
  ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0644), 0);
  const QString name = dir.filePath("registry.txt");
  ASSERT_TRUE(QFile::link(target, name));
  TFileRegistryStore store(name);
  TRegistryTree t;
  t.WriteValue("K", TRegValue::FromText("v", "x"));
  try {
    store.Save(t);
    ADD_FAILURE() << "written through the link";
  } catch (const ERegistryError& e) {
    EXPECT_EQ(e.Kind(), ERegistryError::TKind::Io);
  }
  // Update has to refuse the link just as Save does.
  EXPECT_THROW(store.Update([](TRegistryTree& tree) { tree.CreateKey("K"); }), ERegistryError);
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "someone else's file\n");
  struct stat st {};
  ASSERT_EQ(stat(QFile::encodeName(target).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  // Renaming a new file over the link would leave the target intact but replace the link, so the
  // link itself is checked too.
  EXPECT_TRUE(QFileInfo(name).isSymLink());
}

TEST(FileRegistryStore, TwoProcessesWritingAtOnceLoseNothing) {
  QTemporaryDir dir;
  const QString name = dir.filePath("Quarlo-System/registry.txt");
  constexpr int kEach = 150;
  // Both writers wait at a pipe until both exist, then write at the same time.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      // A read reports the end of the pipe only when no process holds the write end open. A child
      // that kept its own copy would wait for itself forever.
      close(go[1]);
      char c;
      const bool started = read(go[0], &c, 1) == 0;  // the parent closes its end: go
      int failures = started ? 0 : 1;
      TFileRegistryStore store(name);
      for (int i = 0; i < kEach; ++i) {
        // An exception must not leave the child's loop, or it would unwind into the test runner's
        // code inside the forked process. It is counted and reported through the exit code.
        try {
          store.Update([&](TRegistryTree& tree) {
            // Names are unique to writer and step, for example w1_7, so an update overwritten by
            // the other process shows up as a missing value.
            tree.WriteValue("K", TRegValue::FromInteger(QStringLiteral("w%1_%2").arg(w).arg(i), i));
          });
        } catch (...) {
          ++failures;
        }
      }
      // Ends the child without running destructors. A normal return would let its copy of the
      // QTemporaryDir delete the directory the other processes still use.
      _exit(failures == 0 ? 0 : 1);
    }
  }
  close(go[0]);
  // Closing the parent's write end is the starting signal, so it has to come before waitpid;
  // otherwise both sides would wait for each other.
  close(go[1]);
  for (pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const QList<TRegValue> values = TFileRegistryStore(name).Load().Values("K");
  // With 150 values from each writer, 300 must be in the file.
  EXPECT_EQ(values.size(), 2 * kEach);
}
