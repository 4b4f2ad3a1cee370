/*
 * Runs the file routines against real files in a temporary folder: searching, copying by date,
 * moving, deleting, and the list of temporary files removed at exit. The FileRoutines fixture
 * gives each test its own folder and installs Table, so that error texts can be compared with the
 * path filled in. Its Write helper sets modification times relative to one base time, on which the
 * copy tests rely. Tests that change process-wide state, such as the umask or the temporary list,
 * put it back themselves.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"
#include "support/Unprivileged.h"

#include <sys/stat.h>

namespace {

// Each text has one %s for the path, so a comparison of the whole message also proves which file
// was named.
QString Table(int ident) {
  switch (ident) {
    case 1044: return "The file %s could not be opened.";
    case 1709: return "The file %s could not be created.";
    case 2759: return "The directory '%s' could not be created.";
    default: return {};
  }
}

class FileRoutines : public ::testing::Test {
 protected:
  // The assertion comes first because the paths of all tests hang on a usable folder.
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    SetResStrLookup(Table);
  }
  QString Path(const QString& name) const { return Dir.filePath(name); }
  // Creates missing parent folders and dates the file ageSeconds before Base, so a larger age
  // means an older file.
  QString Write(const QString& name, const QByteArray& content, int ageSeconds = 0) {
    const QString path = Path(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    // Buffered bytes must reach the file before its time is set; written later, at the close, they
    // would stamp it with the current time.
    f.flush();
    f.setFileTime(Base.addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    return path;
  }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir Dir;
  // Taken once per test, so two files of equal age get exactly the same time, as the copy modes
  // for equal dates require.
  QDateTime Base = QDateTime::currentDateTime().addDays(-1);
};

// Cuts the root off each path by length, so root must end with the slash.
QStringList Names(const TStringList& list, const QString& root) {
  QStringList names;
  for (int i = 0; i < list.Count(); ++i) names.append(list[i].mid(root.size()));
  return names;
}

}  // namespace

TEST_F(FileRoutines, UniqueFileNameTakesTheSmallestFreeNumber) {
  const QString base = Path("a");
  EXPECT_EQ(UniqueFileName(base, ".txt"), base + ".txt");
  Write("a.txt", "1");
  Write("a (1).txt", "2");
  Write("a (3).txt", "3");
  // The gap is filled: 1 and 3 are taken, so 2 comes before 4.
  EXPECT_EQ(UniqueFileName(base, ".txt"), base + " (2).txt");
}

TEST_F(FileRoutines, FindFilesListsEachFileOnceSorted) {
  Write("b.txt", "");
  Write("A.TXT", "");
  Write("c.csv", "");
  Write(".hidden.txt", "");
  Write("sub/d.txt", "");
  const QString root = Dir.path() + "/";
  TStringList list;
  // The same folder twice (once with a trailing delimiter) and overlapping masks.
  FindFiles(Dir.path() + ";" + root + " ; ;", "*.txt; *.TXT", list, false);
  // Blank entries in the folder list are skipped, hidden files are included, and a file matched by
  // both masks or both spellings of the folder appears once.
  EXPECT_EQ(Names(list, root), QStringList({".hidden.txt", "A.TXT", "b.txt"}));
  FindFiles(root, "*.txt;*.csv", list, true);
  EXPECT_EQ(Names(list, root), QStringList({".hidden.txt", "A.TXT", "b.txt", "c.csv", "sub/d.txt"}));
  // A missing folder gives nothing; empty folders leave the list as it was.
  FindFiles(Path("missing"), "*", list, true);
  // The five names of the previous call are gone, so a search of a named folder clears the list
  // even when it finds nothing.
  EXPECT_EQ(list.Count(), 0);
  list.Add("kept");
  FindFiles("", "*", list, true);
  EXPECT_EQ(list.ToStringList(), QStringList({"kept"}));
}

TEST_F(FileRoutines, ListSubDirectoriesSkipsHiddenUnlessAsked) {
  QDir(Dir.path()).mkpath("x/y");
  QDir(Dir.path()).mkpath(".h/z");
  const QString root = Dir.path() + "/";
  TStringList flat, all, hidden;
  ListSubDirectories(Dir.path(), flat, false, false);
  ListSubDirectories(Dir.path(), all, true, false);
  ListSubDirectories(Dir.path(), hidden, true, true);
  // Sorted here because the order in which folders are listed is not part of the check.
  flat.Sort();
  all.Sort();
  hidden.Sort();
  EXPECT_EQ(Names(flat, root), QStringList({"x"}));
  // The folder z is missing as well, though its own name is not hidden: a hidden folder is not
  // entered.
  EXPECT_EQ(Names(all, root), QStringList({"x", "x/y"}));
  EXPECT_EQ(Names(hidden, root), QStringList({".h", ".h/z", "x", "x/y"}));
}

TEST_F(FileRoutines, CopyFileIfNewerByMode) {
  struct Case {
    int SourceAge, TargetAge;  // seconds; -1: the target is missing
    // Mode 0 copies unless the target is newer, 1 only if the source is newer, and 2 whatever the
    // dates; 3 skips equal dates. A missing target is copied to in modes 1 and 9.
    int Mode;
    bool Copied;
  } cases[] = {
      {100, 100, 0, true},  {100, 100, 1, false}, {100, 100, 2, true}, {100, 100, 3, false},
      {10, 100, 0, true},   {10, 100, 1, true},   {100, 10, 0, false}, {100, 10, 1, false},
      {100, 10, 2, true},   {100, -1, 1, true},   {100, -1, 9, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString source = Write(QString("s%1.txt").arg(n), "new", c.SourceAge);
    // For a missing target its folder is missing too, so the copy has to create deep/t9 and
    // deep/t10 itself.
    const QString target = Path(QString("deep/t%1/copy.txt").arg(n));
    if (c.TargetAge >= 0) Write(QString("deep/t%1/copy.txt").arg(n), "old", c.TargetAge);
    EXPECT_EQ(CopyFileIfNewer(source, target, c.Mode), c.Copied) << "case " << n;
    EXPECT_EQ(Read(target), c.Copied ? QByteArray("new") : QByteArray("old")) << "case " << n;
    ++n;
  }
  // A missing source is no error but a plain false, even in mode 2, and no empty target is left.
  EXPECT_FALSE(CopyFileIfNewer(Path("none.txt"), Path("t.txt"), 2));
  EXPECT_FALSE(QFile::exists(Path("t.txt")));
}

TEST_F(FileRoutines, CopyFileForcedOverwritesReadOnlyAndKeepsTheDate) {
  // Run as an ordinary user: root writes read-only files anyway and would hide the fault.
  ASSERT_TRUE(unprivileged::GiveToNobody(Dir.path()));
  // An hour older than the target, so a copy that took the current time instead of the source's
  // would be noticed.
  const QString source = Write("s.txt", "content", 3600);
  const QString target = Write("t.txt", "old");
  ASSERT_TRUE(unprivileged::GiveToNobody(source));
  ASSERT_TRUE(unprivileged::GiveToNobody(target));
  QFile::setPermissions(target, QFileDevice::ReadOwner);
  // The lambda reports a failure as text and success as an empty string.
  EXPECT_AS_ORDINARY_USER([&]() -> QString {
    try {
      CopyFileForced(source, target);
    } catch (const EQuarloError& e) {
      return "copy failed: " + e.Message();
    }
    if (Read(target) != "content") return "content not copied";
    if (!QFileInfo(target).isWritable()) return "target not writable";
    // Whole seconds are compared, so the check does not depend on how finely the file system
    // stores times.
    if (QFileInfo(target).lastModified().toSecsSinceEpoch() != QFileInfo(source).lastModified().toSecsSinceEpoch())
      return "date not kept";
    return {};
  });
}

TEST_F(FileRoutines, CopyFileForcedKeepsTheSourcePermissions) {
  // With a usual umask such as 022 a copy created as 0666 would end up as 0644 and hide a mode
  // that is too wide. The umask belongs to the whole process, so UmaskBack restores it on each way
  // out, a failed ASSERT included.
  const mode_t old = umask(0);
  const struct UmaskBack {
    mode_t mode;
    ~UmaskBack() { umask(mode); }
  } back{old};
  struct Case {
    // The copy has the source's mode plus write permission for the owner: 0400 becomes 0600, and
    // 0444 becomes 0644.
    mode_t source, copy;
  } cases[] = {{0600, 0600}, {0640, 0640}, {0644, 0644}, {0400, 0600}, {0755, 0755}, {0444, 0644}};
  for (const Case& c : cases) {
    const QString source = Write("p.txt", "secret");
    ASSERT_EQ(chmod(QFile::encodeName(source).constData(), c.source), 0);
    const QString target = Path("copy.txt");
    // Removed first, so that this copy creates the target and the second one below replaces an
    // existing file.
    QFile::remove(target);
    CopyFileForced(source, target);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(target).constData(), &st), 0);
    // The mask cuts off the file type bits that stat returns along with the permissions.
    EXPECT_EQ(st.st_mode & 07777, c.copy) << std::oct << c.source;
    // Over an existing wider target as well.
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0666), 0);
    CopyFileForced(source, target);
    ASSERT_EQ(stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.copy) << std::oct << c.source << " over 0666";
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The next round must create the source anew: opening an existing 0400 file for writing fails
    // for an ordinary user.
    QFile::remove(source);
  }
  // No temporary file is left beside the target.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"copy.txt"});
}

TEST_F(FileRoutines, CopyAndMoveFailuresNameTheFile) {
  const QString missing = Path("missing.txt");
  const QString source = Write("s.txt", "x");
  const QString badTarget = Path("no/such/folder/t.txt");
  // Both routines have the same signature and must report a missing source in the same way.
  for (auto op : {&CopyFileForced, &MoveFileChecked}) {
    try {
      op(missing, Path("t.txt"));
      ADD_FAILURE() << "no error";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 1044);
      EXPECT_EQ(e.Message(), "The file " + missing + " could not be opened.");
    }
  }
  try {
    CopyFileForced(source, badTarget);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    // The cause comes first, and the line naming the target is added after it.
    ASSERT_EQ(e.Errors().size(), 2);
    EXPECT_EQ(e.Errors()[1], "The file " + badTarget + " could not be created.");
  }
  EXPECT_THROW(MoveFileChecked(source, badTarget), EQuarloError);
  EXPECT_EQ(Read(source), "x");  // a failed move keeps the source
  MoveFileChecked(source, Path("moved.txt"));
  EXPECT_FALSE(QFile::exists(source));
  EXPECT_EQ(Read(Path("moved.txt")), "x");
}

TEST_F(FileRoutines, CopyDirectoryFilesMirrorsTheTree) {
  Write("src/a.txt", "a");
  Write("src/sub/b.txt", "b");
  Write("src/sub/c.log", "c");
  QDir(Dir.path()).mkpath("src/empty");
  // Two hours older than the source, so mode 0 copies over it, and read-only, so the copy must
  // also get past the permission.
  const QString readOnly = Write("dst/a.txt", "old", 7200);
  QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
  CopyDirectoryFiles(Path("src"), Path("dst"), "*.txt", true, 0, true, true);
  EXPECT_EQ(Read(Path("dst/a.txt")), "a");
  EXPECT_EQ(Read(Path("dst/sub/b.txt")), "b");
  EXPECT_FALSE(QFile::exists(Path("dst/sub/c.log")));
  // Folders are mirrored even when they hold no file to copy.
  EXPECT_TRUE(QFileInfo(Path("dst/empty")).isDir());
  // The copied sources are gone, the others stay.
  EXPECT_FALSE(QFile::exists(Path("src/a.txt")));
  EXPECT_FALSE(QFile::exists(Path("src/sub/b.txt")));
  // It does not match the mask, so it was not copied and must not be deleted either.
  EXPECT_TRUE(QFile::exists(Path("src/sub/c.log")));
  CopyDirectoryFiles("", Path("dst"), "*", true, 2, false, false);  // nothing
}

// A line the disk does not take is an error, not a silent loss: the write is buffered, so
// the refusal shows only at the flush.
TEST_F(FileRoutines, AnAppendedLineTheDiskRefusesIsAnError) {
  const QString log = Path("log.txt");
  // The first line takes 6 bytes and is written before the limit applies; the 200 characters below
  // cannot fit into 64.
  AppendLineToFile(log, "eins");
  const TFileSizeLimit limit(64);
  ASSERT_TRUE(limit.Active());
  EXPECT_THROW(AppendLineToFile(log, QString(200, QLatin1Char('x'))), EQuarloError);
}

TEST_F(FileRoutines, SmallFileRoutines) {
  const QString log = Path("log.txt");
  AppendLineToFile(log, "eins");
  AppendLineToFile(log, "zwei ä");
  // Each line ends with CR LF, and the text is stored as UTF-8 without a byte order mark.
  EXPECT_EQ(Read(log), QString("eins\r\nzwei ä\r\n").toUtf8());
  EXPECT_EQ(GetFileSizeBytes(log), Read(log).size());
  // -1 stands for no such file and also for a folder, which keeps both apart from an empty file
  // with size 0.
  EXPECT_EQ(GetFileSizeBytes(Path("none")), -1);
  EXPECT_EQ(GetFileSizeBytes(Dir.path()), -1);

  // The log already has content, so creating it empty must also truncate.
  CreateEmptyFile(log);
  EXPECT_EQ(GetFileSizeBytes(log), 0);
  EXPECT_NO_THROW(CheckFileCreatable(Path("probe.tmp")));
  // The check may create the file to try it, but must not leave it behind.
  EXPECT_FALSE(QFile::exists(Path("probe.tmp")));
  try {
    CheckFileCreatable(Path("none/probe.tmp"));
    ADD_FAILURE();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1709);
  }

  EXPECT_TRUE(DeleteFileSafe(log));
  // Deleting a missing file returns false instead of raising an error.
  EXPECT_FALSE(DeleteFileSafe(log));
  const QString doc = Write("doc.txt", "d");
  EXPECT_EQ(RenameFileExtension(doc, ".bak"), Path("doc.bak"));
  EXPECT_TRUE(QFile::exists(Path("doc.bak")));
  EXPECT_EQ(RenameFileExtension(Path("gone.txt"), ".bak"), Path("gone.bak"));  // failure ignored

  // The length must be given: the first byte is zero, and without it the array would end there and
  // be empty.
  const QByteArray bytes("\x00\x01\xFF", 3);
  ByteArrayVariantToFile(Path("b.bin"), bytes);
  EXPECT_EQ(FileToByteArrayVariant(Path("b.bin")), bytes);
  EXPECT_THROW(FileToByteArrayVariant(Path("none.bin")), EQuarloError);

  const TDateTime when = QDateTimeToDateTime(QDateTime(QDate(2020, 5, 17), QTime(8, 30, 0)));
  SetFileDateTime(Path("b.bin"), when);
  // TDateTime counts in days, so 1 / 86400 allows a difference of one second.
  EXPECT_NEAR(GetFileDateTime(Path("b.bin")), when, 1.0 / 86400);
}

TEST_F(FileRoutines, ForceFileDirectoryAndDeleteTree) {
  // The last part is taken as a file name; only the folders before it are created.
  ForceFileDirectory(Path("x/y/z/file.txt"));
  EXPECT_TRUE(DirectoryExistsFollow(Path("x/y/z")));
  Write("x/y/z/file.txt", "f");
  try {
    // A bare file name has no folder to create, which is an error rather than a silent success.
    ForceFileDirectory("file.txt");
    ADD_FAILURE();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), "The directory 'file.txt' could not be created.");
  }
  Write("blocker", "");
  // The name blocker belongs to a file, so no folder can be made beneath it.
  EXPECT_THROW(ForceFileDirectory(Path("blocker/inner/f.txt")), EQuarloError);
  DeleteDirectoryTree(Path("x"));
  EXPECT_FALSE(QFileInfo::exists(Path("x")));
  EXPECT_NO_THROW(DeleteDirectoryTree(Path("x")));
}

TEST_F(FileRoutines, TemporaryFiles) {
  EXPECT_TRUE(GetTempDir().endsWith('/'));
  const QString temp = CreateTempFile();
  EXPECT_TRUE(QFile::exists(temp));
  EXPECT_TRUE(QFileInfo(temp).fileName().startsWith("QRL"));

  // The folder is escaped because characters such as a dot in its path would otherwise act as
  // pattern signs.
  const QRegularExpression form("^" + QRegularExpression::escape(Dir.path()) + "/QUARLO_[0-9A-F]{32}\\.txt$");
  EXPECT_TRUE(form.match(NewTempFileName(Dir.path(), "txt")).hasMatch());
  // A trailing slash on the folder or a dot before the extension must not be doubled.
  EXPECT_TRUE(form.match(NewTempFileName(Dir.path() + "/", ".txt")).hasMatch());
  EXPECT_TRUE(QRegularExpression("_[0-9A-F]{32}$").match(NewTempFileName(Dir.path(), "")).hasMatch());
  EXPECT_NE(NewTempFileName(Dir.path(), "txt"), NewTempFileName(Dir.path(), "txt"));

  // There is no list until InitTempFileList runs, so a call to Add before it would go through a
  // null pointer.
  EXPECT_EQ(ExitTempFiles(), nullptr);
  InitTempFileList();
  ExitTempFiles()->Add(temp);
  // A listed name without a file must not stop the removal of the entries after it.
  ExitTempFiles()->Add(Path("never-created.tmp"));
  // A listed folder goes with its content; a listed link to a folder goes as a link only.
  QDir(Dir.path()).mkpath("copies/inner");
  QFile copy(Path("copies/inner/copy.pdf"));
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.close();
  QDir(Dir.path()).mkpath("kept");
  QFile keptFile(Path("kept/file.txt"));
  ASSERT_TRUE(keptFile.open(QIODevice::WriteOnly));
  keptFile.close();
  ASSERT_TRUE(QFile::link(Path("kept"), Path("link-to-kept")));
  ExitTempFiles()->Add(Path("copies") + "/");
  ExitTempFiles()->Add(Path("link-to-kept"));
  DeleteTempFiles();
  EXPECT_FALSE(QFile::exists(temp));
  EXPECT_FALSE(QFileInfo::exists(Path("copies")));
  // isSymLink looks at the link itself, whereas exists would follow it to the folder that is kept.
  EXPECT_FALSE(QFileInfo(Path("link-to-kept")).isSymLink());
  // Had the link been followed, this file would have gone with it.
  EXPECT_TRUE(QFile::exists(Path("kept/file.txt")));
  EXPECT_EQ(ExitTempFiles(), nullptr);
  // With the list already gone, a second call does nothing.
  DeleteTempFiles();
}
