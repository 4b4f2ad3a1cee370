// The transfer database on each throwaway server: an object, a project and the objects of a
// query copied from the live database into a copy of the system library's template, packed
// under the node's name (forbidden characters as "_") and read back with python's zipfile
// and sqlite3; the copy options reach the documents and measurements; a file of the transfer
// database's name in the target folder stays; a cancel during the query copy, a failing copy
// and a damaged or missing template leave no transfer database and no archive.
#include <QDir>
#include <QFile>

#include "PublicationTestSupport.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "exchange/publication/TG_SendData.h"
#include "objectdata/DBDataObjectCopyFixture.h"
#include "project/TG_DocumentItem.h"
#include "queries/TG_GQResult.h"

namespace {

class TNamedObjectNode : public TTestNode {
 public:
  QString Name;
  QString UserClassName() const override { return Name; }
};

// The archive's entries, then the projects, objects and layer rows of the transfer database
// it holds, one line each.
const char* const kReadBack =
    "import zipfile,sqlite3,sys,os,tempfile\n"
    "z=zipfile.ZipFile(sys.argv[1]); names=z.namelist(); print(','.join(names))\n"
    "d=tempfile.mkdtemp(dir=sys.argv[2]); z.extractall(d)\n"
    "c=sqlite3.connect(os.path.join(d,names[0]))\n"
    "t={n.upper():n for (n,) in c.execute(\"select name from sqlite_master where type='table'\")}\n"
    "def table(s): return next(v for k,v in t.items() if k.endswith(s))\n"
    "for r in c.execute('select PRJ_ID,PRJ_NAME from '+table('LOCPRMGR')+' order by PRJ_ID'): print('project',*r)\n"
    "for r in c.execute('select PRJ_ID,LOCID,LONGNAME from '+table('LOC_LOCREG')+' order by PRJ_ID,LOCID'): "
    "print('object',*r)\n"
    "for r in c.execute('select PRJ_ID,LOCID,count(*) from '+table('LOC_BOSCH')+' group by PRJ_ID,LOCID "
    "order by PRJ_ID,LOCID'): print('layers',*r)\n";

class LiveSendData : public LiveObjectCopyTest {
 protected:
  void SetUp() override {
    LiveObjectCopyTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterPublicationClasses();
    // The layers' depth as the system requires it of a layer table in every database the
    // type is registered in (the transfer database checks it).
    TGClass_FieldDef* depth =
        FDB->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("BOSCH"))->FieldDefs()->FindFieldDef(
            QStringLiteral("DEPTH"));
    depth->SetField_Len(20);
    depth->SetField_Dec(4);
    for (const char* id : {"AB0001", "CD0002"}) {
      TGClass_ProjectParams* p = FDB->ProjectList()->FindProjectParams(QLatin1String(id));
      p->SetPrjName(id[0] == 'A' ? QStringLiteral("Alpha") : QStringLiteral("Charlie"));
      p->SetPrjAuthor(QStringLiteral("Kim"));
    }
    FDB->PRJMAN_Prepare();
    FDB->PRJMAN_HandleProjectParams(tecmd_insert, *FDB->ProjectList()->FindProjectParams(QStringLiteral("AB0001")));
    Stored(QStringLiteral("CD0002"), 3, QStringLiteral("{33333333-2222-3333-4444-555555555555}"));
    InitQuarloConfig(IncludeTrailingPathDelimiter(Dir.path()));
    Syslib = IncludeTrailingPathDelimiter(Dir.path()) + QStringLiteral("SYSLIB/");
    QDir().mkpath(Syslib);
    QuarloConfig()->ConfigSystem()->SyslibFolder = Syslib;
    MakeTemplate(Syslib + QStringLiteral("dbtemplate04.sys"));
    Out = Dir.filePath(QStringLiteral("out"));
    QDir().mkpath(Out);
    Methods = TGClass_PublicationMethods::CreateRoot();
    Method = AddItemOf<TGClass_PublicationMethodSendData>(Methods.get());
    Method->Database = FDB;
    Method->QOMClass = &Node;
    Method->FolderName = Out;
    Method->OnExportProgressBegin = [this](int AMax) { Log << QStringLiteral("begin %1").arg(AMax); };
    Method->OnExportProgress = [this](int ADone, int ACount, const QString& AText) {
      Log << QStringLiteral("%1/%2 %3").arg(ADone).arg(ACount).arg(AText);
      if (CancelAt == ADone && ACount > 3) Method->Cancel = true;
    };
    Method->OnExportProgressEnd = [this](TGClass_PublicationMethod*) { Log << QStringLiteral("end"); };
    Node.DB = FDB;
    Node.Project = QStringLiteral("AB0001");
  }
  void TearDown() override {
    Methods.reset();
    LiveObjectCopyTest::TearDown();
  }
  // The empty template as the system's own open makes a new SQLite database: its system tables.
  static void MakeTemplate(const QString& AFile) {
    QFile(AFile).open(QIODevice::WriteOnly);
    TQuarloPtr<TGClass_Database> db = TGClass_Database::CreateRoot();
    db->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("TEMPLATE"));
    db->QXODatabase()->DatabaseSettings()->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=SQLite;Database=") + AFile);
    ASSERT_TRUE(db->QuarloOpen(true, QString(), false));
    db->QuarloClose();
  }
  void Prepare(quint16 AClassID, qint32 ALocation, const QString& AName) {
    Node.ClassID = AClassID;
    Node.ObjectNode = AClassID != QOM_ObjectQueryNodeID;
    Node.Location = ALocation;
    Node.Name = AName;
    Method->InitMethod();
  }
  // Every file and folder of the target folder, hidden ones too.
  QStringList Files() { return QDir(Out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name); }
  QStringList ReadBack(const QString& AArchive) {
    return RunPython(QLatin1String(kReadBack), {Out + u'/' + AArchive, Dir.path()}).trimmed().split(u'\n');
  }

  QTemporaryDir Dir;
  QString Syslib, Out;
  TQuarloPtr<TGClass_PublicationMethods> Methods;
  TGClass_PublicationMethodSendData* Method = nullptr;
  TNamedObjectNode Node;
  QStringList Log;
  int CancelAt = 0;
};


TEST_P(LiveSendData, AnObjectNodeTransfersItsObjectIntoANewProject) {
  Prepare(QOM_ObjectNodeID, 6, QStringLiteral("B6: Well/North"));
  EXPECT_EQ(Method->DataSendMode, tsdm_Location);
  Method->Execute();
  const QString archive = QStringLiteral("B6_ Well_North.ZIP");
  EXPECT_EQ(Files(), QStringList{archive}) << "the transfer database is gone";
  const QStringList back = ReadBack(archive);
  ASSERT_EQ(back.size(), 4) << back.join(u'\n').toStdString();
  EXPECT_EQ(back[0], QStringLiteral("B6_ Well_North.MDB"));
  const QString project = back[1].section(u' ', 1, 1);
  EXPECT_NE(project, QStringLiteral("AB0001")) << "a new project of the transfer database";
  EXPECT_EQ(back[1], QStringLiteral("project ") + project + QStringLiteral(" B6: Well/North"));
  EXPECT_EQ(back[2], QStringLiteral("object ") + project + QStringLiteral(" 1 B6"));
  EXPECT_EQ(back[3], QStringLiteral("layers ") + project + QStringLiteral(" 1 2"));
  // Documents and measurements of the object go with it (options 69).
  EXPECT_EQ(Doubles.Calls(QStringLiteral("documents")),
            QStringList{QStringLiteral("documents LIVE AB0001/6 -> QUARLO_SENDDATA %1/1 options 69").arg(project)});
  EXPECT_EQ(Doubles.Calls(QStringLiteral("measurements")).size(), 1);
  EXPECT_EQ(Log, (QStringList{"begin 3", "1/3 Combination of the data", "2/3 Compress", "end"}));
}

TEST_P(LiveSendData, AProjectNodeTransfersTheProjectWithItsParameters) {
  Prepare(QOM_ProjectNodeID, 0, QStringLiteral("Alpha"));
  EXPECT_EQ(Method->DataSendMode, tsdm_Project);
  // A file of the transfer database's name in the target folder is left as it is.
  {
    QFile own(Out + QStringLiteral("/Alpha.MDB"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("mine");
  }
  Method->Execute();
  EXPECT_EQ(Files(), (QStringList{"Alpha.MDB", "Alpha.ZIP"}));
  {
    QFile own(Out + QStringLiteral("/Alpha.MDB"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("mine"));
  }
  EXPECT_EQ(ReadBack(QStringLiteral("Alpha.ZIP")),
            (QStringList{"Alpha.MDB", "project AB0001 Alpha", "object AB0001 1 B5", "object AB0001 2 B6",
                         "layers AB0001 1 2", "layers AB0001 2 2"}))
      << "the project under its id, its objects numbered anew";
  // No documents in the source database: measurements with their data types only (448).
  EXPECT_TRUE(Doubles.Calls(QStringLiteral("documents")).isEmpty());
  EXPECT_EQ(Doubles.Calls(QStringLiteral("measurements")).size(), 2);

  // A document of one of the project's objects: the documents go as well (452).
  FDB->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  TQuarloPtr<TGClass_DocumentItem> item = TGClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(QStringLiteral("PDF"));
  item->SetADC_NAME(QStringLiteral("log.pdf"));
  item->SetADCLink_PRJID(QStringLiteral("AB0001"));
  item->SetADCLink_INVID(QStringLiteral("AB00010005BOH000"));
  item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("document"));
  item->SetADC_SIZE(8);
  FDB->DOCUMENTS_AddDocument(*item, true);
  Doubles.Log.clear();
  Method->Execute();
  EXPECT_EQ(Doubles.Calls(QStringLiteral("documents")),
            (QStringList{"documents LIVE AB0001/5 -> QUARLO_SENDDATA AB0001/1 options 452",
                         "documents LIVE AB0001/6 -> QUARLO_SENDDATA AB0001/2 options 452",
                         "documents LIVE AB0001/-1 -> QUARLO_SENDDATA AB0001/-1 options 0"}));
  EXPECT_EQ(Files(), (QStringList{"Alpha.MDB", "Alpha.ZIP"})) << "the archive replaced";
}

TEST_P(LiveSendData, AQueryNodeTransfersItsObjectsOrNothingWhenCancelled) {
  TQuarloPtr<TGClass_GQQuery> query = TGClass_GQQuery::CreateRoot();
  query->QueryResult()->Objects()->AddLocationObject(QStringLiteral("AB0001"), 6, QStringLiteral("B6"));
  query->QueryResult()->Objects()->AddLocationObject(QStringLiteral("CD0002"), 3, QStringLiteral("B3"));
  query->QueryResult()->Objects()->AddLocationObject(QStringLiteral("AB0001"), 5, QStringLiteral("B5"));
  query->Executed = true;
  Node.Query = query.get();
  Prepare(QOM_ObjectQueryNodeID, 0, QStringLiteral("Deep <holes>"));
  EXPECT_EQ(Method->DataSendMode, tsdm_Query);

  CancelAt = 2;
  Method->Execute();
  EXPECT_TRUE(Files().isEmpty()) << Files().join(u',').toStdString();
  EXPECT_EQ(Log, (QStringList{"begin 3", "1/3 Combination of the data", "begin 4", "1/4 B6", "2/4 B3", "end", "end"}));

  Log.clear();
  CancelAt = 0;
  Method->Cancel = false;
  Method->Execute();
  EXPECT_GE(Node.Expanded, 1) << "the node runs its query";
  const QString archive = QStringLiteral("Deep _holes_.ZIP");
  EXPECT_EQ(Files(), QStringList{archive});
  const QStringList back = ReadBack(archive);
  ASSERT_EQ(back.size(), 8) << back.join(u'\n').toStdString();
  const QString project = back[1].section(u' ', 1, 1);
  EXPECT_EQ(back.mid(1), (QStringList{"project " + project + " Deep <holes>", "object " + project + " 1 B6",
                                      "object " + project + " 2 B3", "object " + project + " 3 B5",
                                      "layers " + project + " 1 2", "layers " + project + " 2 2",
                                      "layers " + project + " 3 2"}));
  EXPECT_EQ(Log, (QStringList{"begin 3", "1/3 Combination of the data", "begin 4", "1/4 B6", "2/4 B3", "3/4 B5",
                              "end", "2/3 Compress", "end"}));
}

TEST_P(LiveSendData, AFailingCopyOrAMissingTemplateLeavesNothing) {
  Prepare(QOM_ObjectNodeID, 5, QStringLiteral("B5"));
  Doubles.FailIn = QStringLiteral("measurements");
  const QString lines = ErrorLinesOf([&] { Method->Execute(); });
  EXPECT_TRUE(lines.contains(QStringLiteral("Data compliation for transmission failed. No data has been sent!")))
      << lines.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("measurements refused"))) << lines.toStdString();
  EXPECT_TRUE(Files().isEmpty()) << Files().join(u',').toStdString();
  EXPECT_EQ(Log.last(), QStringLiteral("end"));

  // A damaged template fails the opening of the transfer database; a missing one the copy.
  Doubles.FailIn.clear();
  const QString file = Syslib + QStringLiteral("dbtemplate04.sys");
  struct TCase {
    const char* Name;
    QByteArray Content;  // empty: no template
    QString Expected;
  } cases[] = {{"damaged", QByteArray(4096, 'x'), QStringLiteral("Data compliation for transmission failed.")},
               {"missing", QByteArray(), file}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QFile::remove(file);
    if (!c.Content.isEmpty()) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.Content);
    }
    const QString error = ErrorLinesOf([&] { Method->Execute(); });
    EXPECT_TRUE(error.contains(c.Expected)) << error.toStdString();
    EXPECT_TRUE(Files().isEmpty()) << Files().join(u',').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveSendData,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         LiveServerName);

}  // namespace
