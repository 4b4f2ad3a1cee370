/*
 * Pins down how path texts are cut, joined, folded and looked up, and which names are refused. The
 * PathTexts tests and the macro test compare strings from tables, while the StoredNames tests work
 * on a real temporary tree with mixed-case names and symbolic links. Both delimiters, "/" and "\",
 * are expected to work whatever the platform. The root macro tests share a process-wide data
 * folder, so each step there relies on the folder set last.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "support/TestSupport.h"

TEST(PathTexts, ShortenPath) {
  struct Case {
    QString Name;
    // The limit decides whether to shorten, not how long the result may be: at limit 10 the result
    // still has 21 characters. A path stays whole only if it is shorter than the limit, so 25
    // characters are shortened at 25 but not at 26.
    int Limit;
    QString Result;
  } cases[] = {
      {"C:\\one\\two\\three\\file.txt", 10, "C:\\...\\three\\file.txt"},
      {"C:\\one\\two\\three\\file.txt", 25, "C:\\...\\three\\file.txt"},  // as long as the limit
      {"C:\\one\\two\\three\\file.txt", 26, "C:\\one\\two\\three\\file.txt"},
      {"C:\\one\\file.txt", 5, "C:\\one\\file.txt"},  // two folder parts stay
      {"/srv/a/b/c/file.txt", 5, "/.../c/file.txt"},
      {"one/two/three/", 5, "one/.../three"},
      {"file.txt", 2, "file.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortenPath(c.Name, c.Limit), c.Result) << c.Name.toStdString();
}

TEST(PathTexts, NamesExtensionsAndFolders) {
  // Only the last extension goes, and a dot in a folder name does not count: "/a/b.c/noext" has no
  // extension at all.
  EXPECT_EQ(FileNameWithoutExt("/a/b.c/file.tar.gz"), "file.tar");
  EXPECT_EQ(FileNameWithoutExt("C:\\x.y\\noext"), "noext");
  EXPECT_EQ(PathWithoutExt("/a/b.c/file.tar.gz"), "/a/b.c/file.tar");
  EXPECT_EQ(PathWithoutExt("/a/b.c/noext"), "/a/b.c/noext");
  // The text after the last dot counts, so a doubled dot leaves nothing extra in the result.
  EXPECT_EQ(FileExtWithoutDot("x..txt"), "txt");
  EXPECT_EQ(FileExtWithoutDot("/a.b/noext"), "");
  EXPECT_EQ(ChangeFileExtension("C:\\x.y\\f", ".txt"), "C:\\x.y\\f.txt");
  EXPECT_EQ(ChangeFileExtension("/d/f.old", ".new"), "/d/f.new");
  EXPECT_EQ(LastFolderName("C:\\a\\b\\"), "b");
  EXPECT_EQ(LastFolderName("/x/y"), "y");
  EXPECT_EQ(LastFolderName("abc"), "abc");
  // The result has exactly one slash between the parts and one at the end, whether or not the
  // parts bring their own.
  EXPECT_EQ(CombineFolder("/a", "b"), "/a/b/");
  EXPECT_EQ(CombineFolder("/a/", "b/"), "/a/b/");
  // Dots and commas are replaced too, so an extension has to be appended after this call, not
  // before it.
  EXPECT_EQ(MakeValidFileName("r.1,a/b\\c:d;e?f<g>h|i\"j'k*l"), "r_1_a_b_c_d_e_f_g_h_i_j_k_l");
  EXPECT_EQ(MakeValidFileName("Bohrung 7 (neu)"), "Bohrung 7 (neu)");
  // Control characters (a zero one ends the name where the system reads it) stand in no name.
  EXPECT_EQ(MakeValidFileName(QString::fromLatin1("a\0b\tc\x1f\x7f", 7)), "a_b_c__");
}

TEST(PathTexts, RelativeAndAbsoluteNames) {
  // The base is a file, not a folder: relative names start from /data/proj/, and main.cfg itself
  // plays no part.
  const QString base = "/data/proj/main.cfg";
  struct Case {
    QString Stored, Absolute;
  } cases[] = {
      {"x.sgn", "/data/proj/x.sgn"},
      {"../lib/x.sgn", "/data/lib/x.sgn"},
      {"sub\\x.sgn", "/data/proj/sub/x.sgn"},
      {"./a/../b/x.sgn", "/data/proj/b/x.sgn"},
      {"/abs/x.sgn", "/abs/x.sgn"},
  };
  for (const Case& c : cases) EXPECT_EQ(AbsoluteFileName(base, c.Stored), c.Absolute) << c.Stored.toStdString();
  EXPECT_EQ(RelativeFileName(base, "/data/lib/x.sgn"), "../lib/x.sgn");
  EXPECT_EQ(RelativeFileName(base, "/data/proj/x.sgn"), "x.sgn");
  EXPECT_EQ(RelativeFileName(base, "/data/proj/sub/x.sgn"), "sub/x.sgn");
  // Storing a relative name and resolving it against the same base must give back the original.
  EXPECT_EQ(AbsoluteFileName(base, RelativeFileName(base, "/data/lib/x.sgn")), "/data/lib/x.sgn");
}

TEST(RootMacro, ExpandsAndFoldsInAnyCase) {
  // Set without a closing slash and returned with one, as the next line expects.
  SetProgramDataFolder("/opt/quarlo/data");
  EXPECT_EQ(ProgramDataFolder(), "/opt/quarlo/data/");
  struct Case {
    // The delimiter that follows the macro is kept as stored, and a slash is put in when there is
    // none. Several macros in one text are all expanded.
    QString Stored, Expanded;
  } cases[] = {
      {"$%QUARLOROOT$\\Layouts\\a.qlo", "/opt/quarlo/data\\Layouts\\a.qlo"},
      {"$%quarloroot$/Layouts/a.qlo", "/opt/quarlo/data/Layouts/a.qlo"},
      {"$%QUARLOROOT$Layouts", "/opt/quarlo/data/Layouts"},
      {"$%QuarloRoot$/a;$%QUARLOROOT$/b", "/opt/quarlo/data/a;/opt/quarlo/data/b"},
      {"/elsewhere/a.qlo", "/elsewhere/a.qlo"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceRootMacro(c.Stored), c.Expanded) << c.Stored.toStdString();
  // Folding back gives the macro with the delimiter that followed the folder.
  EXPECT_EQ(InsertRootMacro("/opt/quarlo/data\\Layouts\\a.qlo"), "$%QUARLOROOT$\\Layouts\\a.qlo");
  // Every path in a list is folded, in any case, and the macro itself is written in upper case.
  EXPECT_EQ(InsertRootMacro("/OPT/Quarlo/data/a;/opt/quarlo/data/b"), "$%QUARLOROOT$/a;$%QUARLOROOT$/b");
  // The folder must end at a delimiter: "/opt/quarlo/data" is also the beginning of
  // "/opt/quarlo/database", which is a different folder.
  EXPECT_EQ(InsertRootMacro("/opt/quarlo/database/x"), "/opt/quarlo/database/x");
  EXPECT_EQ(InsertRootMacro(ReplaceRootMacro("$%QUARLOROOT$/Layouts/a.qlo")), "$%QUARLOROOT$/Layouts/a.qlo");
  // Without a configured folder the program's folder stands in; "/" is never folded.
  SetProgramDataFolder("");
  EXPECT_EQ(ProgramDataFolder(), QCoreApplication::applicationDirPath() + "/");
  // Every absolute path begins with "/", so folding it would turn all of them into macro names.
  SetProgramDataFolder("/");
  EXPECT_EQ(InsertRootMacro("/a/b"), "/a/b");
}

namespace {
// Builds a new tree for each test: lib with mixed-case names, and a second temporary folder
// outside it that the link lib/escape leads to. Both folders are removed with the fixture.
class StoredNames : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(Dir.path()).mkpath("lib/Signs");
    Touch("lib/Signs/Standard.SGN");
    Touch("lib/README");
    QDir(Outside.path()).mkpath("secret");
    Touch2(Outside.filePath("secret/key.txt"));
    // QFile::link takes the target first and the name of the link second.
    QFile::link(Outside.filePath("secret"), Dir.filePath("lib/escape"));
  }
  void Touch(const QString& name) { Touch2(Dir.filePath(name)); }
  static void Touch2(const QString& path) {
    QFile f(path);
    // ASSERT needs a function returning void and leaves only that function; a failure here is
    // recorded, but SetUp goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QTemporaryDir Dir, Outside;
};
}  // namespace

TEST_F(StoredNames, FoundWithoutRegardToCase) {
  const QString lib = Dir.filePath("lib");
  // The result carries the spelling found on disk, not the one asked for, and the backslash counts
  // as a delimiter.
  EXPECT_EQ(FindFileNameCaseInsensitive(lib, "signs\\standard.sgn"), lib + "/Signs/Standard.SGN");
  EXPECT_EQ(FindFileNameCaseInsensitive(lib + "/", "SIGNS/Standard.SGN"), lib + "/Signs/Standard.SGN");
  EXPECT_EQ(FindFileNameCaseInsensitive(lib, "readme"), lib + "/README");
  // A missing file, a missing folder and an empty name all give an empty string; only a name that
  // climbs out raises an error.
  EXPECT_EQ(FindFileNameCaseInsensitive(lib, "signs/other.sgn"), QString());
  EXPECT_EQ(FindFileNameCaseInsensitive(Dir.filePath("none"), "x"), QString());
  EXPECT_EQ(FindFileNameCaseInsensitive(lib, ""), QString());
  // It never climbs out of its folder, also for a name that exists out there.
  for (const QString& name : {QString("../lib/README"), QString("Signs/../../lib/README"), QString("..\\lib")}) {
    // All three names end up in lib again, yet they are refused because the way there leaves the
    // folder.
    EXPECT_EQ(ErrorOf([&] { FindFileNameCaseInsensitive(lib, name); }), QX_PathOutsideFolder) << name.toStdString();
  }
}

TEST_F(StoredNames, PathsMustStayInsideTheirFolder) {
  const QString lib = Dir.filePath("lib");
  EXPECT_EQ(ResolvePathInside(lib, "SIGNS\\standard.sgn"), lib + "/Signs/Standard.SGN");
  // A ".." is allowed as long as the path stays inside; the result no longer contains it.
  EXPECT_EQ(ResolvePathInside(lib + "/", "Signs/../README"), lib + "/README");
  EXPECT_EQ(ResolvePathInside(lib, "new/file.txt"), lib + "/new/file.txt");  // not there yet
  EXPECT_EQ(ResolvePathInside(lib, "signs/new.sgn"), lib + "/Signs/new.sgn");  // the existing part found
  QFile::link(Dir.filePath("lib/Signs"), Dir.filePath("lib/inner"));         // a link that stays inside
  // The link is followed to check where it leads, but the returned path keeps the link's own name.
  EXPECT_EQ(ResolvePathInside(lib, "inner/new.sgn"), lib + "/inner/new.sgn");
  // The target does not exist, so a test for existence alone would take the link for a new file
  // name.
  QFile::link(Outside.filePath("missing.txt"), Dir.filePath("lib/dangling"));
  const QString refused[] = {
      "../outside.txt", "..\\..\\etc\\passwd", "Signs/../../x", "/etc/passwd", "\\server\\share",
      "C:\\Windows\\win.ini", "", "escape/key.txt",  // a link that leads out
      "escape/new.txt", "ESCAPE/new/deeper.txt",        // ... also to a file not there yet
      "escape", "dangling", "Dangling/x.txt",          // a link to nothing would create its target
  };
  for (const QString& name : refused) {
    try {
      ResolvePathInside(lib, name);
      // Reached when a refused name was accepted. The failure is noted without ending the loop, so
      // one run reports every such name.
      ADD_FAILURE() << name.toStdString();
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), QX_PathOutsideFolder) << name.toStdString();
    }
  }
}

TEST(Validators, ImageAndMessageByValue) {
  QTemporaryDir dir;
  const QString file = dir.filePath("f.txt");
  // Opening for writing creates the file, which is all the validators need; its content does not
  // matter.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The first three texts have a %s that receives the checked value; the one for an empty value
  // has none.
  SetResStrLookup([](int ident) -> QString {
    switch (ident) {
      case 8212: return "folder %s";
      case 3692: return "file %s";
      case 10105: return "exists %s";
      case 10382: return "empty";
      default: return {};
    }
  });
  using TValidator = void (*)(const QString&, int&, QString&);
  struct Case {
    // Three results are expected: -1 for an empty value, 364 for a good one and 420 for a bad one.
    // ValidateNotEmpty differs, as an empty value is its error.
    TValidator Validate;
    QString Value;
    int Image;
    QString Message;
  } cases[] = {
      {ValidateFolderExists, "", -1, "unchanged"},
      {ValidateFolderExists, dir.path(), 364, "unchanged"},
      {ValidateFolderExists, file, 420, "folder " + file},
      {ValidateFileExists, "", -1, "unchanged"},
      {ValidateFileExists, file, 364, "unchanged"},
      {ValidateFileExists, dir.path(), 420, "file " + dir.path()},
      {ValidateFileNotExists, "", -1, "unchanged"},
      {ValidateFileNotExists, dir.filePath("new.txt"), 364, "unchanged"},
      {ValidateFileNotExists, file, 420, "exists " + file},
      {ValidateNotEmpty, "", 420, "empty"},
      {ValidateNotEmpty, "x", 364, "unchanged"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Zero is none of the expected images, so a validator that forgets to set one is caught. The
    // preset message shows in the same way that the text is written only on failure.
    int image = 0;
    QString message = "unchanged";
    c.Validate(c.Value, image, message);
    EXPECT_EQ(image, c.Image) << "case " << n;
    EXPECT_EQ(message, c.Message) << "case " << n;
    ++n;
  }
}
