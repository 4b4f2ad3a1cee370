// The reader of outside tables, on files its independent writers made in this run
// (tests/fixtures/exchange/import/make_sources.py: openpyxl, xlwt, the csv module in UTF-8
// with a byte order mark and in code page 1252, sqlite3 as the stand-in of an Access file,
// ogr2ogr): the kind by extension, the table lists, the cells read back equal to the
// fixture's, a formula-like cell kept as text, hostile table names refused, damaged files
// refused clearly, the background open handed back only to its own file, the header switch,
// the field contents and the table-by-column transform.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThreadPool>

#include "base/EXT_EXC.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/QuarloImportHelper.h"
#include "objectmodel/TG_StringResources.h"
#include "support/JetFileWriter.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_GUIDCopy.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {
const QList<QStringList> Rows{
    {"B 1", "31.12.2020", "12.5", QString::fromUtf8("trüb")},
    {"B 2", "01.01.2021", "<0,5", "=cmd|' /C calc'!A0"},
    {"B 1", "02.01.2021", "n.d.", QString::fromUtf8("Größe; mit Trenner")},
};
const QStringList Header{"WELL", "DATE", "CL", "REMARK"};

QString SourceFolder() {
  static QTemporaryDir dir;
  static const bool made = [] {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {FixturePath(QStringLiteral("exchange/import/make_sources.py")), dir.path()});
    const bool ok = p.waitForFinished(120000) && p.exitCode() == 0;
    if (!ok) ADD_FAILURE() << p.readAllStandardError().toStdString();
    return ok;
  }();
  return made ? dir.path() + u'/' : QString();
}

class ImportHelper : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterImportClasses();
    LoadAllStringResources();
    if (SourceFolder().isEmpty()) GTEST_SKIP() << "the fixture writers did not run";
  }
  // An open left running (a helper freed or re-targeted) ends before the next test loads the
  // messages again, which the open reads on its thread.
  void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }
  // Waits for the background open of a workbook.
  static void WaitOpen(TQuarloImportHelper& AHelper) {
    QElapsedTimer t;
    t.start();
    while (AHelper.IsOpening() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(AHelper.IsOpening());
  }
  static QStringList Names(const TStringList& AList) {
    QStringList out;
    for (int i = 0; i < AList.Count(); ++i) out << AList[i];
    return out;
  }
  static QStringList FieldNames(const TGClass_Table& ATable) {
    QStringList out;
    for (int i = 0; i < ATable.TableStructure()->FieldDefs()->Count(); ++i)
      out << ATable.TableStructure()->FieldDefs()->GetFieldName(i);
    return out;
  }
  static void ExpectRows(const TGClass_Table* ATable, const QString& AWhat) {
    ASSERT_TRUE(ATable) << AWhat.toStdString();
    EXPECT_EQ(FieldNames(*ATable).mid(0, 4), Header) << AWhat.toStdString();
    ASSERT_EQ(ATable->RecordCount(), Rows.size()) << AWhat.toStdString();
    for (int r = 0; r < Rows.size(); ++r)
      for (int c = 0; c < 4; ++c) EXPECT_EQ(ATable->GetRecord(r)->GetValue(c), Rows[r][c]) << AWhat.toStdString() << r << c;
  }
};
}  // namespace

TEST(ImportFileKinds, ByExtensionWithoutLetterCase) {
  for (const auto& [name, kind] : {std::pair{"a.XLSX", gift_xls2007}, std::pair{"a.xlsx", gift_xls2007},
                                   std::pair{"a.xls", gift_xls}, std::pair{"a.MDB", gift_mdb}, std::pair{"a.accdb", gift_mdb},
                                   std::pair{"a.Shp", gift_shp}, std::pair{"a.dat", gift_txt}, std::pair{"a", gift_txt}})
    EXPECT_EQ(ImportFileTypeOf(QString::fromLatin1(name)), kind) << name;
  for (const auto& [name, plain] : {std::pair{"Values", true}, std::pair{"_t9", true}, std::pair{"9t", false},
                                    std::pair{"a b", false}, std::pair{"x\"; DROP TABLE y; --", false}, std::pair{"", false}})
    EXPECT_EQ(IsPlainImportTableName(QString::fromLatin1(name)), plain) << name;
  EXPECT_FALSE(IsPlainImportTableName(QString(65, u'a')));
}

TEST_F(ImportHelper, WorkbooksOfBothFormatsOpenInTheBackground) {
  for (const char* file : {"sources.xlsx", "sources.xls"}) {
    TQuarloImportHelper h;
    int started = 0, finished = 0;
    h.OnStartOpen = [&] { ++started; };
    h.OnFinishOpen = [&] { ++finished; };
    h.SetSelectedFile(SourceFolder() + QString::fromLatin1(file));
    EXPECT_EQ(h.TableListLabel(), ResStrColon(1137));
    WaitOpen(h);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(h.OpenError(), QString()) << file;
    EXPECT_TRUE(Names(h.TableNames()).contains(QStringLiteral("Values"))) << file;
    h.SetSelectedTable(QStringLiteral("Values"));
    ExpectRows(h.ImportData(), QString::fromLatin1(file));
    EXPECT_EQ(h.OriginalStructure()->Count(), 4);
    // Without the header line the names become a row.
    h.SetFirstLineHeader(false);
    ASSERT_TRUE(h.ImportData());
    EXPECT_EQ(h.ImportData()->RecordCount(), 4) << file;
    EXPECT_EQ(h.ImportData()->GetRecord(0)->GetValue(0), QStringLiteral("WELL"));
  }
}

TEST_F(ImportHelper, TextInEveryEncodingGivesTheSameValues) {
  // UTF-8 without a mark is UTF-8 too, not code page 1252 ("trÃ¼b").
  for (const char* file : {"utf8bom.csv", "utf8.csv", "cp1252.csv"}) {
    TQuarloImportHelper h;
    h.SetSelectedFile(SourceFolder() + QString::fromLatin1(file));
    EXPECT_EQ(h.TableListLabel(), ResStrColon(1791));
    EXPECT_EQ(Names(h.TableNames()), (QStringList{",", ";", "/", "\\", ResStr(6213), ResStr(8977)}));
    h.SetSelectedTable(QStringLiteral(";"));
    ExpectRows(h.ImportData(), QString::fromLatin1(file));
  }
}

TEST_F(ImportHelper, PlainAndSingleByteTextKeepTheirCharacters) {
  for (const auto& [file, remark] : {std::pair{"ascii.csv", QStringLiteral("clear")}, std::pair{"onebyte.csv", QString::fromUtf8("trüb")}}) {
    TQuarloImportHelper h;
    h.SetSelectedFile(SourceFolder() + QString::fromLatin1(file));
    h.SetSelectedTable(QStringLiteral(";"));
    ASSERT_TRUE(h.ImportData()) << file;
    ASSERT_EQ(h.ImportData()->RecordCount(), 1) << file;
    EXPECT_EQ(h.ImportData()->GetRecord(0)->GetValue(1), remark) << file;
  }
}

TEST_F(ImportHelper, AWorkbookThatCrashesItsReaderGivesTheErrorAndNoTables) {
  // The format library's XLS driver crashes on this file (tests/fixtures/gis/xls/): its reader
  // process ends, this program goes on and the file offers nothing.
  TQuarloImportHelper h;
  h.SetSelectedFile(FixturePath(QStringLiteral("gis/xls/driver_segv.xls")));
  WaitOpen(h);
  EXPECT_TRUE(h.OpenError().startsWith(ResStrFmt(19941, {FixturePath(QStringLiteral("gis/xls/driver_segv.xls")), QString()})))
      << h.OpenError().toStdString();
  EXPECT_EQ(h.TableNames().Count(), 0);
  EXPECT_EQ(ErrorOf([&] { h.SetSelectedTable(QStringLiteral("Messwerte")); }), 19941);
  EXPECT_FALSE(h.ImportData());
  // The next workbook reads as ever.
  h.SetSelectedFile(SourceFolder() + QStringLiteral("sources.xls"));
  WaitOpen(h);
  h.SetSelectedTable(QStringLiteral("Values"));
  ExpectRows(h.ImportData(), QStringLiteral("xls after a crash"));
}

// The same tables from a real Access file (written by the tests' own writer, read through
// the ODBC driver over mdbtools) and from its SQLite stand-in.
TEST_F(ImportHelper, AccessStandInTablesAndHostileNames) {
  QTemporaryDir dir;
  const QString real = dir.filePath(QStringLiteral("sources.mdb"));
  {
    using namespace jetfile;
    TTable values{QStringLiteral("Values"), {}, {}};
    for (const QString& name : Header) values.Columns.append({name, TColumnKind::Text, 60});
    for (const QStringList& row : Rows) values.Rows.append({row[0], row[1], row[2], row[3]});
    const TTable other{QStringLiteral("Other"), {{QStringLiteral("X"), TColumnKind::Text, 10}}, {}};
    QFile f(real);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteJet4File({values, other}));
  }
  for (const QString& file : {SourceFolder() + QStringLiteral("standin.accdb"), real}) {
    SCOPED_TRACE(file.toStdString());
    TQuarloImportHelper h;
    h.SetSelectedFile(file);
    EXPECT_EQ(Names(h.TableNames()), (QStringList{"Other", "Values"}));
    h.SetSelectedTable(QStringLiteral("Values"));
    ExpectRows(h.ImportData(), QStringLiteral("accdb"));
    // The header switch leaves an Access table as read.
    TGClass_Table* before = h.ImportData();
    h.SetFirstLineHeader(false);
    EXPECT_EQ(h.ImportData(), before);
    for (const char* name : {"Values\"; DROP TABLE Other; --", "Missing", "sqlite_master"}) {
      try {
        h.SetSelectedTable(QString::fromLatin1(name));
        ADD_FAILURE() << name;
      } catch (const EQuarloError& e) {
        EXPECT_EQ(e.QXError(), QX_ImportTableNameRefused) << name;
      }
      EXPECT_FALSE(h.ImportData());
    }
    h.SetSelectedTable(QStringLiteral("Other"));
    EXPECT_EQ(FieldNames(*h.ImportData()), QStringList{"X"});
  }
  // A file that is no database: a clear error, nothing listed.
  const QString bad = SourceFolder() + QStringLiteral("bad.mdb");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Standard Jet DB\0garbage", 23);
  f.close();
  TQuarloImportHelper broken;
  try {
    broken.SetSelectedFile(bad);
    ADD_FAILURE() << "a damaged Access file opened";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.QXError() == QX_ImportAccessUnreadable || e.QXError() == QX_ImportNoAccessDriver) << e.QXError();
  }
  EXPECT_EQ(broken.TableNames().Count(), 0);
}

// The tables of a chosen Access file and of its SQLite stand-in are read by the names they
// have (a blank, a hyphen, an umlaut), and a value longer than 255 characters comes in whole.
TEST_F(ImportHelper, TablesAreReadByTheirOwnNamesAndLongValuesWhole) {
  QTemporaryDir dir;
  const QString name = QStringLiteral("Böden-Liste 2");
  const QString text = QString(300, u'x') + QStringLiteral("ende");
  const QString real = dir.filePath(QStringLiteral("named.mdb"));
  {
    using namespace jetfile;
    // (The tests' writer has no memo column: the long value comes from the stand-in.)
    const TTable named{name,
                       {{QStringLiteral("NAME"), TColumnKind::Text, 10}, {QStringLiteral("NOTE"), TColumnKind::Text, 60}},
                       {{QStringLiteral("a"), QStringLiteral("short")}}};
    QFile f(real);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteJet4File({named}));
  }
  const QString standIn = dir.filePath(QStringLiteral("named.accdb"));
  {
    const QString connection = QStringLiteral("import_named");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
      db.setDatabaseName(standIn);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE \"%1\" (NAME TEXT, NOTE TEXT)").arg(name)));
      ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO \"%1\" VALUES ('a', ?)").arg(name)));
      q.addBindValue(text);
      ASSERT_TRUE(q.exec());
      db.close();
    }
    QSqlDatabase::removeDatabase(connection);
  }
  for (const QString& file : {standIn, real}) {
    SCOPED_TRACE(file.toStdString());
    TQuarloImportHelper h;
    h.SetSelectedFile(file);
    EXPECT_EQ(Names(h.TableNames()), QStringList{name});
    EXPECT_NO_THROW(h.SetSelectedTable(name));
    TGClass_Table* table = h.ImportData();
    ASSERT_TRUE(table);
    EXPECT_EQ(FieldNames(*table), (QStringList{"NAME", "NOTE"}));
    ASSERT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(table->GetRecord(0)->GetValue(1), file == real ? QStringLiteral("short") : text);
  }
}

// A table name with a character outside the Basic Multilingual Plane is listed by the Access
// driver with a "?" for each half of it, and the driver reads, for a name it lists, the first
// table of that name: where the file lists several tables under one name, choosing it is a
// clear error naming it and the count (20889), never another table's rows; a name listed once
// (however the driver shows it) reads its own table.
TEST_F(ImportHelper, AnAccessTableNameTheDriverListsForSeveralTablesIsRefusedByName) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("planes.mdb"));
  {
    using namespace jetfile;
    const auto table = [](const char* AName, const char* AValue) {
      return TTable{QString::fromUtf8(AName), {{QStringLiteral("NAME"), TColumnKind::Text, 10}}, {{QString::fromLatin1(AValue)}}};
    };
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteJet4File({table("Probe\xf0\x9f\x98\x80", "smile"), table("Probe\xf0\x9f\x8e\x89", "party"),
                           table("probe??", "ask"), table("Solo\xf0\x9f\x98\x80", "solo"), table("Other", "other")}));
  }
  TQuarloImportHelper h;
  h.SetSelectedFile(file);
  QStringList listed = Names(h.TableNames());
  listed.sort(Qt::CaseSensitive);
  EXPECT_EQ(listed, (QStringList{"Other", "Probe??", "Probe??", "Solo??", "probe??"}));
  const struct {
    const char* Name;
    const char* Value;  // the table's own first value; nullptr: refused
  } cases[] = {{"Probe??", nullptr}, {"probe??", nullptr}, {"Solo??", "solo"}, {"Other", "other"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString name = QString::fromLatin1(c.Name);
    if (!c.Value) {
      try {
        h.SetSelectedTable(name);
        ADD_FAILURE() << "read " << h.ImportData()->GetRecord(0)->GetValue(0).toStdString();
      } catch (const EQuarloError& e) {
        EXPECT_EQ(e.QXError(), 20889);
        EXPECT_TRUE(e.Message().contains(QStringLiteral(" 3 "))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(name, Qt::CaseInsensitive)) << e.Message().toStdString();
      }
      EXPECT_FALSE(h.ImportData());
      continue;
    }
    ASSERT_NO_THROW(h.SetSelectedTable(name));
    ASSERT_TRUE(h.ImportData());
    ASSERT_EQ(h.ImportData()->RecordCount(), 1);
    EXPECT_EQ(h.ImportData()->GetRecord(0)->GetValue(0), QLatin1String(c.Value));
  }
}

// A Yes/No column of an Access table comes in as each row's own value.
TEST_F(ImportHelper, AnAccessYesNoColumnGivesEachRowsValue) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("checks.mdb"));
  {
    using namespace jetfile;
    const TTable checks{QStringLiteral("Checks"),
                        {{QStringLiteral("NAME"), TColumnKind::Text, 10}, {QStringLiteral("DRY"), TColumnKind::YesNo}},
                        {{QStringLiteral("a"), true}, {QStringLiteral("b"), false}, {QStringLiteral("c"), true}}};
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteJet4File({checks}));
  }
  TQuarloImportHelper h;
  h.SetSelectedFile(file);
  h.SetSelectedTable(QStringLiteral("Checks"));
  TGClass_Table* table = h.ImportData();
  ASSERT_TRUE(table);
  EXPECT_EQ(FieldNames(*table), (QStringList{"NAME", "DRY"}));
  QStringList names, dry;
  for (int i = 0; i < table->RecordCount(); ++i) {
    names << table->GetRecord(i)->GetValue(0);
    dry << table->GetRecord(i)->GetValue(1);
  }
  EXPECT_EQ(names, (QStringList{"a", "b", "c"}));
  EXPECT_EQ(dry, (QStringList{"true", "false", "true"}));
}

TEST_F(ImportHelper, ShapeFilesGiveCoordinatesAndAttributes) {
  TQuarloImportHelper h;
  h.SetSelectedFile(SourceFolder() + QStringLiteral("wells.shp"));
  EXPECT_EQ(Names(h.TableNames()), QStringList{"wells.shp"});
  h.SetSelectedTable(QString());
  ASSERT_TRUE(h.ImportData());
  EXPECT_EQ(FieldNames(*h.ImportData()), (QStringList{"XCOORD", "YCOORD", "WELL", "REMARK"}));
  ASSERT_EQ(h.ImportData()->RecordCount(), 3);
  EXPECT_EQ(h.ImportData()->GetRecord(1)->GetValue(3), QStringLiteral("=cmd|' /C calc'!A0"));
  EXPECT_DOUBLE_EQ(h.ImportData()->GetRecord(2)->GetValue(0).toDouble(), 3500002);
}

TEST_F(ImportHelper, FieldContentsAndSourceFieldNamesAfterTheTransform) {
  TQuarloImportHelper h;
  h.SetSelectedFile(SourceFolder() + QStringLiteral("utf8bom.csv"));
  h.SetSelectedTable(QStringLiteral(";"));
  EXPECT_EQ(h.GetFieldContents(QStringLiteral("WELL")), QStringLiteral("WELL  ") + ResStrColon(4716) + QStringLiteral(" B 1; B 2; B 1"));
  EXPECT_EQ(h.GetFieldContents(QStringLiteral("nothing")), QString());
  h.ImportData()->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("EMPTY"), 10);
  EXPECT_EQ(h.GetFieldContents(QStringLiteral("EMPTY")), QStringLiteral("EMPTY  ") + ResStrColon(4716) + u' ');
  for (int r = 0; r < 3; ++r) h.ImportData()->GetRecord(r)->SetValue(3, QString(60, u'x'));
  const QString cut = h.GetFieldContents(QStringLiteral("REMARK"));
  EXPECT_EQ(cut.size(), 123);
  EXPECT_TRUE(cut.endsWith(QStringLiteral("...")));
  // The table by column: the well groups, CL names the parameter, REMARK holds the value.
  auto ldm = TGClass_GMesImportDataSourceLDM::CreateRoot();
  ldm->GroupFields()->AddString(QStringLiteral("WELL"));
  ldm->SetParameterField(QStringLiteral("DATE"));
  ldm->SetValueField(QStringLiteral("CL"));
  h.TransformDataSourceLDM(*ldm);
  QStringList names;
  h.GetSourceFieldNames(names);
  EXPECT_EQ(names, (QStringList{"WELL", "01.01.2021", "02.01.2021", "31.12.2020", "REMARK", "EMPTY"}));
  h.RestoreOriginalData();
  h.GetSourceFieldNames(names);
  EXPECT_EQ(names, (QStringList{"WELL", "DATE", "CL", "REMARK", "EMPTY"}));
}

TEST_F(ImportHelper, ABackgroundOpenIsHandedOnlyToItsOwnFile) {
  // Another file chosen while the workbook opens: the late hand-back changes nothing.
  TQuarloImportHelper h;
  int finished = 0;
  h.OnFinishOpen = [&] { ++finished; };
  h.SetSelectedFile(SourceFolder() + QStringLiteral("sources.xlsx"));
  h.SetSelectedFile(SourceFolder() + QStringLiteral("utf8bom.csv"));
  for (int i = 0; i < 100; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(h.TableNames().Count(), 6);
  // A helper freed while its workbook opens: the hand-back finds nothing.
  {
    TQuarloImportHelper gone;
    gone.OnFinishOpen = [&] { ++finished; };
    gone.SetSelectedFile(SourceFolder() + QStringLiteral("sources.xlsx"));
  }
  for (int i = 0; i < 100; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(finished, 0);
}

TEST_F(ImportHelper, CutWorkbooksAndTextGiveAClearErrorOrWholeTables) {
  QFile whole(SourceFolder() + QStringLiteral("sources.xlsx"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray bytes = whole.readAll();
  for (int i = 1; i <= 10; ++i) {
    const QString cut = SourceFolder() + QStringLiteral("cut%1.xlsx").arg(i);
    QFile f(cut);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.left(bytes.size() * i / 11));
    f.close();
    TQuarloImportHelper h;
    h.SetSelectedFile(cut);
    WaitOpen(h);
    EXPECT_FALSE(h.OpenError().isEmpty()) << i;
    EXPECT_EQ(h.TableNames().Count(), 0) << i;
    EXPECT_THROW(h.SetSelectedTable(QStringLiteral("Values")), EQuarloError) << i;
    EXPECT_FALSE(h.ImportData());
  }
  // A text file cut inside its last line: the rows before it whole, the cut row as it stands.
  QFile csv(SourceFolder() + QStringLiteral("utf8bom.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray text = csv.readAll();
  QFile cutText(SourceFolder() + QStringLiteral("cut.csv"));
  ASSERT_TRUE(cutText.open(QIODevice::WriteOnly));
  cutText.write(text.left(text.lastIndexOf("n.d.")));
  cutText.close();
  TQuarloImportHelper h;
  h.SetSelectedFile(cutText.fileName());
  h.SetSelectedTable(QStringLiteral(";"));
  ASSERT_EQ(h.ImportData()->RecordCount(), 3);
  EXPECT_EQ(h.ImportData()->GetRecord(1)->GetValue(3), Rows[1][3]);
  EXPECT_EQ(h.ImportData()->GetRecord(2)->GetValue(1), Rows[2][1]);
  EXPECT_EQ(h.ImportData()->GetRecord(2)->GetValue(2), QString());
}
