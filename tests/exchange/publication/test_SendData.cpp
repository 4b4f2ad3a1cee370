// The data transfer: a database node's SQLite file copied consistently and packed under the
// node's name (forbidden characters as "_"), AES-256 with the password (7z tests and unpacks it
// with the password, refuses it without); the layout archive only with a layout; the
// configuration only under a password, with its entries listed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PublicationTestSupport.h"
#include "base/EXT_EXC.h"
#include "exchange/publication/TG_Publications.h"
#include "exchange/publication/TG_SendData.h"
#include "graphics/documents/TG_Graphic.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/NullProgress.h"

namespace {

// The name is a plain field, so a test can still change it after SetUp has hooked the node into
// the method.
class TNamedNode : public TTestNode {
 public:
  QString Name;
  QString UserClassName() const override { return Name; }
};

// The shared progress window as the model sees it: what was started and whether the
// configuration archive was there when the window stopped.
class TWatchedProgress : public TNullProgress {
 public:
  // The constructor puts this object into GAction and the destructor sets GAction to null, not
  // back to an earlier value. Two watchers must therefore not overlap, and a test keeps the
  // watcher in a block of its own around Execute.
  explicit TWatchedProgress(QString AWatched) : Watched(std::move(AWatched)) { GAction = this; }
  ~TWatchedProgress() override { GAction = nullptr; }
  void Start(const QString& ACaption, qint32, TQXActionOptions) override { Log << "start " + ACaption; }
  void Start(quint16 ACaption, qint32, TQXActionOptions) override { Log << "start " + ResStr(ACaption); }
  // The file is looked up at the moment of the call, so the log proves an order: a stop before the
  // packing would leave "stop, no archive".
  void Stop() override { Log << (QFileInfo::exists(Watched) ? "stop, archive written" : "stop, no archive"); }
  QString Watched;
  QStringList Log;
};

// A tool that does not start, runs longer than 60 seconds or crashes gives -1, and AOut stays
// untouched unless the process finished.
int RunTool(const QString& AProgram, const QStringList& AArgs, QByteArray* AOut = nullptr) {
  QProcess p;
  p.start(AProgram, AArgs);
  if (!p.waitForFinished(60000)) return -1;
  if (AOut) *AOut = p.readAllStandardOutput();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// One line "name type" for each entry. The listing comes from the archive's directory, which can
// be read without the password, so it works for encrypted archives too. The trim drops the last
// newline, so a single entry compares as "project.db 99".
QString ZipNames(const QString& AZip) {
  return RunPython(QStringLiteral("import zipfile,sys\n"
                                  "for i in zipfile.ZipFile(sys.argv[1]).infolist(): print(i.filename, i.compress_type)\n"),
                   {AZip})
      .trimmed();
}

class SendData : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPublicationClasses();
    // Text 10441 serves as the probe: the string tables are loaded only while it is still empty,
    // not again for each test.
    if (ResStr(10441).isEmpty()) LoadAllStringResources();
    // Some tests compare with literal English texts, such as "Combination of the data", so the
    // language is fixed here.
    UserLanguage = gstr_english;
    Out = Dir.filePath(QStringLiteral("out"));
    QDir().mkpath(Out);
    Source = Dir.filePath(QStringLiteral("project.db"));
    // Two committed rows give each test a known content; group_concat(NAME) over them reads BH
    // 1,BH 2.
    RunPython(QStringLiteral("import sqlite3,sys\n"
                             "c=sqlite3.connect(sys.argv[1]); c.execute('create table LOC(ID int, NAME text)')\n"
                             "c.executemany('insert into LOC values(?,?)', [(1,'BH 1'),(2,'BH 2')]); c.commit()\n"),
              {Source});
    Methods = TGClass_PublicationMethods::CreateRoot();
    Method = AddItemOf<TGClass_PublicationMethodSendData>(Methods.get());
    Node.ClassID = QOM_DatabaseNodeID;
    // Slash, colon and both quotes become one "_" each and the blanks stay, so the archive is
    // expected as "Site_2026_ _A_.ZIP".
    Node.Name = QStringLiteral("Site/2026: \"A\"");
    Method->QOMClass = &Node;
    // The node and its class are set before InitMethod, because the tests expect the mode that
    // follows from them afterwards.
    Method->InitMethod();
    Method->FolderName = Out;
    Method->DatabaseFile = [this] { return Source; };
  }
  QStringList Files() { return QDir(Out).entryList(QDir::Files, QDir::Name); }
  QTemporaryDir Dir;
  QString Out, Source;
  TQuarloPtr<TGClass_PublicationMethods> Methods;
  // A plain pointer to the item added to Methods; it must not be used once Methods is gone.
  TGClass_PublicationMethodSendData* Method = nullptr;
  TNamedNode Node;
};

TEST_F(SendData, TheDatabaseFileUnderThePassword) {
  EXPECT_EQ(Method->DataSendMode, tsdm_Database);
  Method->Password = QStringLiteral("geheim 2026");
  Method->IncludeLayout = true;  // no layout held: no layout archive
  Method->Execute();
  const QString archive = QStringLiteral("Site_2026_ _A_.ZIP");
  // The whole folder is compared, so a layout archive or a leftover working copy would fail here
  // as well.
  EXPECT_EQ(Files(), QStringList{archive});
  EXPECT_EQ(ZipNames(Out + u'/' + archive), QStringLiteral("project.db 99"));  // 99: AES
  EXPECT_EQ(Method->ArchiveContents, QStringList{archive + QStringLiteral(": project.db")});
  const QString sevenZip = QStandardPaths::findExecutable(QStringLiteral("7z"));
  // The skip leaves the test at this point; the checks above have run by then and do not need 7z.
  if (sevenZip.isEmpty()) GTEST_SKIP() << "7z is not installed";
  // Option and password form one argument, so the blank in the password reaches 7z intact without
  // quoting.
  EXPECT_EQ(RunTool(sevenZip, {QStringLiteral("t"), QStringLiteral("-pgeheim 2026"), Out + u'/' + archive}), 0);
  EXPECT_NE(RunTool(sevenZip, {QStringLiteral("t"), QStringLiteral("-pwrong"), Out + u'/' + archive}), 0);
  const QString unpacked = Dir.filePath(QStringLiteral("unpacked"));
  ASSERT_EQ(RunTool(sevenZip, {QStringLiteral("x"), QStringLiteral("-pgeheim 2026"), QStringLiteral("-o") + unpacked,
                           Out + u'/' + archive}),
            0);
  EXPECT_EQ(RunPython(QStringLiteral("import sqlite3,sys\n"
                                     "print(sqlite3.connect(sys.argv[1]).execute('select group_concat(NAME) from LOC').fetchone()[0])\n"),
                      {unpacked + QStringLiteral("/project.db")})
                .trimmed(),
            QStringLiteral("BH 1,BH 2"));
}

TEST_F(SendData, TheMethodListSetsWhatIsSentByTheNodesClass) {
  // What is sent follows the class of the node the method list is built for; a node of any
  // other class sends the whole database, whatever object it stands for.
  struct TCase {
    quint16 ClassID;
    qint32 Location;
    TSendDataMode Mode;
  };
  const TCase cases[] = {
      {QOM_DatabaseNodeID, 0, tsdm_Database}, {QOM_ProjectNodeID, 0, tsdm_Project},
      {QOM_ObjectNodeID, 7, tsdm_Location},   {QOM_ObjectQueryNodeID, 0, tsdm_Query},
      {1110, 0, tsdm_Database},  // the objects node of a project
      {1120, 7, tsdm_Database},  // a node below an object
  };
  TQuarloPtr<TGClass_Publications> none = TGClass_Publications::CreateRoot();
  for (const TCase& c : cases) {
    TTestNode node;
    node.ClassID = c.ClassID;
    node.Location = c.Location;
    // With this one capability the list must hold exactly one method, which makes Method(0) below
    // the data transfer.
    node.Capabilities = {pubcap_SendData};
    TQuarloPtr<TGClass_PublicationMethods> list = TGClass_PublicationMethods::CreateRoot();
    list->SetupMethods(nullptr, &node, none.get());
    ASSERT_EQ(list->MethodCount(), 1) << c.ClassID;
    auto* send = QuarloDynCast<TGClass_PublicationMethodSendData>(list->Method(0));
    ASSERT_NE(send, nullptr) << c.ClassID;
    EXPECT_EQ(int(send->DataSendMode), int(c.Mode)) << c.ClassID;
    EXPECT_FALSE(send->CanUseLayout) << c.ClassID;
  }
}

TEST_F(SendData, AnOpenDatabaseIsCopiedWithWhatItsLogHolds) {
  // A writer keeps its last rows in the write-ahead log: a copy of the file alone lacks them.
  {
    // The connection has its own name, and the block ends the life of the query and the database
    // object before removeDatabase; Qt warns of a connection still in use otherwise.
    QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("walwriter"));
    writer.setDatabaseName(Source);
    ASSERT_TRUE(writer.open());
    QSqlQuery q(writer);
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
    // Without automatic checkpoints the third row stays in the "-wal" file and is not moved into
    // the database file.
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO LOC VALUES (3, 'BH 3')")));
    // Guards the premise: with an empty log a plain file copy would pass too, and the test would
    // show nothing.
    ASSERT_TRUE(QFileInfo(Source + QStringLiteral("-wal")).size() > 0);
    // Runs while the writer is still open. Closing the last connection would move the log into the
    // database file and remove the case under test.
    Method->Execute();
    q.finish();
    writer.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("walwriter"));
  const QString archive = Out + QStringLiteral("/Site_2026_ _A_.ZIP");
  EXPECT_EQ(RunPython(QStringLiteral("import sqlite3,sys,zipfile\n"
                                     "zipfile.ZipFile(sys.argv[1]).extract('project.db', sys.argv[2])\n"
                                     "c=sqlite3.connect(sys.argv[2]+'/project.db')\n"
                                     "print(c.execute('select group_concat(NAME) from LOC').fetchone()[0])\n"),
                      {archive, Dir.filePath(QStringLiteral("unpacked"))})
                .trimmed(),
            QStringLiteral("BH 1,BH 2,BH 3"));
}

TEST_F(SendData, LayoutAndConfigurationArchives) {
  // Without a password the configuration (with the logins) is refused before anything is made.
  Method->IncludeConfig = true;
  try {
    Method->Execute();
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 20551);
  }
  EXPECT_TRUE(Files().isEmpty());

  const QString data = Dir.filePath(QStringLiteral("programdata"));
  QDir().mkpath(data + QStringLiteral("/CONFIG/sub"));
  for (const char* f : {"/CONFIG/Quarlo.ini", "/CONFIG/sub/users.set"}) {
    QFile file(data + QLatin1String(f));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  // The callback returns the paths and sets ABase, the folder the entry names are relative to:
  // <data>/CONFIG/sub/users.set is packed as CONFIG/sub/users.set. The missing folder adds no
  // entry and raises no error.
  Method->ConfigurationFiles = [data](QString& ABase) {
    ABase = data;
    return QStringList{data + QStringLiteral("/CONFIG"), data + QStringLiteral("/missing")};
  };
  TQuarloPtr<TGClass_Graphic> layout = TGClass_Graphic::CreateRoot();
  layout->SetDescription(QStringLiteral("Log 1"));
  // release() gives up the layout and GraphicData takes it over, so there is one owner at a time.
  Method->GGrafik.GraphicData.reset(layout.release());
  Method->IncludeLayout = true;
  Method->Password = QStringLiteral("pw");
  const QString config = ResStr(2712) + QStringLiteral(".ZIP");
  {
    TWatchedProgress progress(Out + u'/' + config);
    Method->Execute();
    // One start and one stop cover all three archives, and the stop comes only after the
    // configuration archive is on disk.
    EXPECT_EQ(progress.Log, (QStringList{"start Combination of the data", "stop, archive written"}));
  }
  EXPECT_EQ(Files(), (QStringList{"Log 1.ZIP", config, "Site_2026_ _A_.ZIP"}));
  EXPECT_EQ(ZipNames(Out + u'/' + config), QStringLiteral("CONFIG/Quarlo.ini 99\nCONFIG/sub/users.set 99"));
  EXPECT_TRUE(Method->ArchiveContents.contains(config + QStringLiteral(": CONFIG/sub/users.set")));
  // The blank after the name ends the file name, so the compression type that follows is left open
  // here.
  EXPECT_TRUE(ZipNames(Out + QStringLiteral("/Log 1.ZIP")).startsWith(QStringLiteral("Log 1.QLO ")));
}

TEST_F(SendData, WithoutAChosenFolderNothingIsWritten) {
  // No folder chosen: neither the root folder nor the working folder gets the archives.
  const QString working = QDir::currentPath();
  const QString archive = QStringLiteral("Site_2026_ _A_.ZIP");
  // A folder name of blanks only must be refused just like an empty one.
  for (const QString& folder : {QString(), QStringLiteral("  ")}) {
    Method->FolderName = folder;
    try {
      Method->Execute();
      ADD_FAILURE() << "no error for the folder '" << folder.toStdString() << "'";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 20716);
      EXPECT_EQ(ResStr(20716), QStringLiteral("No target folder is chosen for the data transfer."));
    }
    // With an empty folder name, joining folder and archive with a slash would give a path in the
    // root folder, hence this check.
    EXPECT_FALSE(QFileInfo::exists(u'/' + archive));
    EXPECT_FALSE(QFileInfo::exists(working + u'/' + archive));
    EXPECT_FALSE(QFileInfo::exists(folder + u'/' + archive));
  }
  // Both runs were refused before anything was packed, so no entry may have been recorded.
  EXPECT_TRUE(Method->ArchiveContents.isEmpty());
}

TEST_F(SendData, ANodeWithoutNameGivesTheFilesName) {
  // With no node name the archive takes the base name of the source file: project.db gives
  // project.ZIP.
  Node.Name.clear();
  Method->Execute();
  EXPECT_EQ(Files(), QStringList{QStringLiteral("project.ZIP")});
  EXPECT_EQ(ZipNames(Out + QStringLiteral("/project.ZIP")), QStringLiteral("project.db 8"));  // no password: Deflate
}

}  // namespace
