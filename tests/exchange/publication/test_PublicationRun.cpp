// A user publication run on the project database of each throwaway server: SQL-execute
// elements (only in a run copy, bound values, the node's identifiers, children, selected
// rows), the service's statement, the save steps (workbook, CSV, SQLite and Access files read
// back by openpyxl, python's csv module, sqlite3 and mdbtools), the run protocol and the close request.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "PublicationTestSupport.h"
#include "base/FakeDialogs.h"
#include "base/Quarlo.Dialogs.h"
#include "exchange/publication/TG_PublicationElements.h"
#include "exchange/publication/TG_SQLExecute.h"
#include "gis/kit/GISKitAccessWriter.h"
#include "tables/TG_Table.h"

namespace {

// Builds one user-config method on the live database and lets each test fill its element list, run
// it and check the table rows, the files written and the requests queued. SetUp wires the method
// to FDB and to Node, which supplies the identifiers for the statements. Sql and Save append steps
// in call order, and that order matters: a save step writes the rows gathered by the selections
// before it. Statements run only at Execute or Run, so changes a test makes to the table
// beforehand are seen by all its selections.
class PublicationRun : public LiveQueryTest {
 protected:
  void SetUp() override {
    LiveQueryTest::SetUp();
    // A skip or fatal failure in the base SetUp only leaves that function, so it has to be asked
    // for here before FDB is used.
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterPublicationClasses();
    Methods = TGClass_PublicationMethods::CreateRoot();
    Method = AddItemOf<TGClass_PublicationMethodUserConfig>(Methods.get());
    Method->Database = FDB;
    Node.DB = FDB;
    Method->QOMClass = &Node;
    // The clock is static and shared by all save elements. Fixing it at 2024-01-31 09:05:07 makes
    // the dated file names in FileNamesAndValidity predictable.
    TGClass_PublicationElementSaveData::Clock() = [] { return QDateTimeToDateTime(QDateTime(QDate(2024, 1, 31), QTime(9, 5, 7))); };
  }
  void TearDown() override {
    // Resets the static clock, which would otherwise keep its fixed time for tests outside this
    // fixture.
    TGClass_PublicationElementSaveData::Clock() = nullptr;
    // Frees the methods before the base TearDown, because Method still refers to FDB. Method
    // dangles from here on.
    Methods.reset();
    LiveQueryTest::TearDown();
  }
  TGClass_PublicationElements* Elements() { return Method->PublicationConfig()->Elements(); }
  TGClass_PublicationElementSQLExecute* Sql(TGClass_PublicationElements* AList, const QString& ASQL, bool ASelect,
                                            TQXO_ProviderType AProvider = ProviderType_Unknown) {
    auto* e = AddItemOf<TGClass_PublicationElementSQLExecute>(AList);
    e->SetSelectData(ASelect);
    e->SQLExecute()->SQLCommands()->AddCommand(AProvider, ASQL);
    // The statements name the table without its owner. Registering the name goes with that:
    // WebStatementOfTheProvider expects the owner put in front of a name registered this way.
    e->SQLExecute()->TableNames()->AddTable(QStringLiteral("QUARLO_LOC_BOHR"));
    return e;
  }
  TGClass_PublicationElementSaveData* Save(TExportFileFormat AFormat, const QString& AFile) {
    auto* e = AddItemOf<TGClass_PublicationElementSaveData>(Elements());
    e->SetExportFormat(AFormat);
    e->SetExportHeaderType(meh_Shortname);
    // Set directly, as if the user had already chosen the file, so these tests need no
    // BeforeCreateUserUI for the name. An empty name is used for the step that appends to an
    // earlier workbook.
    e->UserFileName = AFile;
    return e;
  }
  // The ORDER BY fixes the row positions, which the workbook test relies on when it reads rows by
  // index.
  QString Select(const char* AWhere = "") {
    return QStringLiteral("SELECT PRJ_ID, LOCID, DEPTH, NOTE FROM QUARLO_LOC_BOHR ") + QLatin1String(AWhere) +
           QStringLiteral(" ORDER BY PRJ_ID, LOCID");
  }

  TQuarloPtr<TGClass_PublicationMethods> Methods;
  // Points to an item of Methods and is valid only as long as that list lives.
  TGClass_PublicationMethodUserConfig* Method = nullptr;
  TTestNode Node;
  // GoogleTest builds a new fixture for each test, so every test starts with an empty folder,
  // which is removed with the fixture.
  QTemporaryDir Dir;
};

// The element hangs in a publication of its own and not in the method's run copy. Execute still
// returns true, so only the unchanged count of three rows shows that the DELETE was not sent.
TEST_P(PublicationRun, StoredElementNeverRuns) {
  auto publication = TGClass_Publication::CreateRoot();
  TGClass_PublicationElementSQLExecute* e =
      Sql(publication->Elements(), QStringLiteral("DELETE FROM QUARLO_LOC_BOHR"), false);
  EXPECT_FALSE(e->InExecuteMode());
  EXPECT_TRUE(e->Execute(FDB, &Node));
  EXPECT_EQ(Rows("LOC_BOHR"), 3);
}

TEST_P(PublicationRun, ChildrenIdentifiersAndBoundValues) {
  // Without children nothing runs and the element goes on.
  TGClass_PublicationElementSQLExecute* del =
      Sql(Elements(), QStringLiteral("DELETE FROM QUARLO_LOC_BOHR WHERE PRJ_ID = '$PRJID$' AND LOCID = $locid$"), false);
  del->SetProceedChilds(true);
  EXPECT_TRUE(del->Execute(FDB, &Node));
  EXPECT_EQ(Rows("LOC_BOHR"), 3);
  // Each child in turn; "$locid$" in lower case is replaced.
  TTestNode child2 = Node;
  child2.Location = 2;
  // child2 was copied from Node before this line, so it has no children itself. Its location 2
  // matches one of the three rows, which leaves two.
  Node.Children = {&child2};
  EXPECT_TRUE(del->Execute(FDB, &Node));
  EXPECT_EQ(Rows("LOC_BOHR"), 2);
  // A project identifier that is not of its form never reaches the statement.
  TTestNode evil = Node;
  evil.Project = QStringLiteral("x' OR '1'='1");
  // evil was copied after Node got its children. With children still on, the statement would run
  // for child2 and its valid project, and the bad identifier would not be tested.
  del->SetProceedChilds(false);
  // Pasted in, the value would give PRJ_ID = 'x' OR '1'='1' AND LOCID = n, which matches rows of
  // any project at that location. The exception has to come before the statement is sent, hence
  // the row count after it.
  EXPECT_THROW(del->Execute(FDB, &evil), EQuarloError);
  EXPECT_EQ(Rows("LOC_BOHR"), 2);
  // An entered value is bound: a quote in it selects nothing and deletes nothing.
  TGClass_PublicationElementSQLExecute* byNote =
      Sql(Elements(), QStringLiteral("DELETE FROM QUARLO_LOC_BOHR WHERE NOTE = %STRINGPARAMNOTE"), false);
  TGClass_SQLParam* p = byNote->SQLExecute()->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_String, QStringLiteral("NOTE"));
  p->SetDefaultValue(QStringLiteral("x' OR '1'='1"));
  // Starts the input stage once the parameter and its default exist; the first run below works
  // with that default. InputValue is then changed by hand as a user would do it, and
  // AfterDestroyUserUI closes the stage.
  Method->BeforeCreateUserUI();
  EXPECT_TRUE(byNote->Execute(FDB, &Node));
  EXPECT_EQ(Rows("LOC_BOHR"), 2);
  // The positive case: the note it's belongs to exactly one row, so two rows become one. It also
  // shows that a quote inside a bound value is compared literally and does not end the string.
  p->InputValue = QStringLiteral("it's");
  EXPECT_TRUE(byNote->Execute(FDB, &Node));
  EXPECT_EQ(Rows("LOC_BOHR"), 1);
  Method->AfterDestroyUserUI();
}

// By default the database error leaves Execute as an exception and so stops a run. With the ignore
// flag the same statement fails quietly and Execute returns true, which lets the following steps
// go on.
TEST_P(PublicationRun, AFailingStatementPassesUnlessIgnored) {
  TGClass_PublicationElementSQLExecute* e = Sql(Elements(), QStringLiteral("DELETE FROM QUARLO_NO_SUCH_TABLE"), false);
  EXPECT_THROW(e->Execute(FDB, &Node), std::exception);
  e->SQLExecute()->SetIgnoreSQLError(true);
  EXPECT_TRUE(e->Execute(FDB, &Node));
}

TEST_P(PublicationRun, WebStatementOfTheProvider) {
  auto element = TGClass_PublicationElementSQLExecute::CreateRoot();
  element->SetName(QStringLiteral("Levels"));
  // None of the servers under test is Access, so a command for that provider alone leaves no
  // statement to use. The error names the element.
  element->SQLExecute()->SQLCommands()->AddCommand(ProviderType_MSAccess, QStringLiteral("SELECT 1"));
  const QString message = ErrorLinesOf([&] { element->PrepareForWebExecute(FDB); });
  EXPECT_TRUE(message.contains(ResStrFmt(10335, {QStringLiteral("Levels")}))) << message.toStdString();
  // A command of unknown provider serves as the fallback for every server without one of its own.
  element->SQLExecute()->SQLCommands()->AddCommand(ProviderType_Unknown,
                                                   QStringLiteral("SELECT * FROM QUARLO_LOC_BOHR WHERE LOCID = %NUMERICPARAMID"));
  element->SQLExecute()->TableNames()->AddTable(QStringLiteral("QUARLO_LOC_BOHR"));
  // Only the table name is changed, by the owner prefix. The parameter placeholder stays in the
  // text, because its value is not known at this point.
  EXPECT_EQ(element->PrepareForWebExecute(FDB),
            QStringLiteral("SELECT * FROM ") + Link().DBOwner() + QStringLiteral("QUARLO_LOC_BOHR WHERE LOCID = %NUMERICPARAMID"));
  // As a data publication of the service, a replace parameter needs its possible entries.
  TTG_ValidInfo info;
  EXPECT_TRUE(element->ClassIsValid(element.get(), info));
  TGClass_SQLParam* r = element->SQLExecute()->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_Replace, QStringLiteral("COLS"));
  EXPECT_FALSE(element->ClassIsValid(element.get(), info));
  r->EnumerationValues()->AddValue(QStringLiteral("DEPTH"), QStringLiteral("Depth"));
  EXPECT_TRUE(element->ClassIsValid(element.get(), info));
}

// The first selection brings two rows and fixes four columns; the second brings one row with a
// fifth column, EXTRA. The result is one table of four fields and three records, with EXTRA
// dropped.
TEST_P(PublicationRun, SecondSelectionAppendsInTheFirstColumns) {
  Sql(Elements(), Select("WHERE PRJ_ID = 'P00001'"), true);
  Sql(Elements(), QStringLiteral("SELECT PRJ_ID, LOCID, DEPTH, NOTE, 7 AS EXTRA FROM QUARLO_LOC_BOHR WHERE PRJ_ID = 'P00002'"),
      true);
  TGClass_Table* seen = nullptr;
  int fields = 0, records = 0;
  // A third step is needed so that the protocol reports an ADone of 3, by which time both
  // selections are in the table.
  auto* probe = AddItemOf<TGClass_PublicationElementCloseDatabase>(Elements());
  (void)probe;
  // The counts are copied inside the callback because the table is freed when the run ends.
  // Afterwards seen may only be compared with null, not followed.
  Method->OnExportProgress = [&](int ADone, int, const QString&) {
    if (ADone == 3 && Method->SelectedData()) {
      seen = Method->SelectedData();
      fields = seen->TableStructure()->FieldDefs()->Count();
      records = seen->RecordCount();
    }
  };
  Method->Execute();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(fields, 4);
  EXPECT_EQ(records, 3);
  EXPECT_EQ(Method->SelectedData(), nullptr) << "freed after the run";
  const QList<TPendingMethodRequest> pending = TakePendingMethodRequests();
  // The close step does not close anything itself; it queues one request, which is taken here.
  // Tests that leave requests behind would disturb this count, so others empty the queue at their
  // end.
  ASSERT_EQ(pending.size(), 1);
  EXPECT_EQ(pending[0].MethodID, 81);
  EXPECT_EQ(pending[0].Parameter, 0);
  EXPECT_TRUE(Method->CloseMethodAfterExecute());
}

TEST_P(PublicationRun, SaveStepsWriteWhatWasSelectedBeforeThem) {
  const QString first = Dir.filePath(QStringLiteral("first.xlsx"));
  const QString unused = Dir.filePath(QStringLiteral("none.xlsx"));
  Save(meff_Excel, unused);  // nothing selected before it
  Sql(Elements(), Select(), true);
  TGClass_PublicationElementSaveData* s1 = Save(meff_Excel, first);
  s1->ExportWorksheetNameLocalizeStrings()->SetUIString(QStringLiteral("Bores"));
  // Runs now, before Method->Execute, so both selections see four rows although the first was
  // added earlier. The doubled quotes are SQL escapes: the stored note is =cmd|' /C calc'!A0, a
  // text that a spreadsheet could take for a formula.
  Exec(QStringLiteral("INSERT INTO ") + Table("LOC_BOHR") +
       QStringLiteral(" (PRJ_ID, LOCID, DEPTH, NOTE) VALUES ('P00002', 2, 1, '=cmd|'' /C calc''!A0')"));
  Sql(Elements(), Select("WHERE LOCID = 2"), true);
  // No file name, since an appending step writes into the workbook of the save step before it.
  // ShowExportFileName is false for the same reason.
  TGClass_PublicationElementSaveData* s2 = Save(meff_Excel, QString());
  s2->SetExcelAppend(true);
  s2->SetExportWorksheetIndex(1);
  s2->ExportWorksheetNameLocalizeStrings()->SetUIString(QStringLiteral("Second"));
  EXPECT_FALSE(s2->ShowExportFileName());
  Method->Execute();
  EXPECT_FALSE(QFileInfo::exists(unused));
  ASSERT_TRUE(QFileInfo::exists(first));
  // openpyxl reports the data type f for a formula cell and gives its text with the leading equals
  // sign, so the value alone cannot tell a formula from a string. The types are therefore
  // collected from the second sheet as well.
  const QString script = QStringLiteral(
      "import json, sys, openpyxl\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "print(json.dumps({ws.title: [[c.value for c in r] for r in ws.iter_rows()] for ws in wb.worksheets} | "
      "{'types': [c.data_type for r in wb.worksheets[1].iter_rows() for c in r]}))\n");
  const QJsonObject book = QJsonDocument::fromJson(RunPython(script, {first}).toUtf8()).object();
  const QJsonArray bores = book.value(QStringLiteral("Bores")).toArray();
  ASSERT_EQ(bores.size(), 5);  // the header row by the short names, then the four rows
  EXPECT_EQ(bores[0].toArray()[0].toString(), QStringLiteral("PRJ_ID"));
  EXPECT_EQ(bores[1].toArray()[3].toString(), QStringLiteral("sand"));
  EXPECT_DOUBLE_EQ(bores[1].toArray()[2].toDouble(), 12.5);
  const QJsonArray second = book.value(QStringLiteral("Second")).toArray();
  // The header plus location 2 of both projects. The first save used up its rows; had they stayed,
  // the second selection would have been appended to them and the sheet would have seven lines.
  ASSERT_EQ(second.size(), 3);
  EXPECT_EQ(second[2].toArray()[3].toString(), QStringLiteral("=cmd|' /C calc'!A0"));
  EXPECT_FALSE(book.value(QStringLiteral("types")).toArray().contains(QStringLiteral("f"))) << "no formula";
}

TEST_P(PublicationRun, CsvTargetsReadBack) {
  // The folder sub does not exist yet, so the save step has to create it.
  const QString csv = Dir.filePath(QStringLiteral("sub/rows.csv"));
  const QString again = Dir.filePath(QStringLiteral("again.csv"));
  Sql(Elements(), Select(), true);
  Save(meff_CSV, csv);
  Save(meff_CSV, again);  // the rows went to the step before
  Method->Execute();
  EXPECT_FALSE(QFileInfo::exists(again));
  // The list separator follows the user's settings (";" where "," is the decimal separator).
  const QString rows = RunPython(QStringLiteral("import csv, sys\ntext = open(sys.argv[1], newline='', encoding='utf-8-sig').read()\n"
                                                "d = ';' if ';' in text.splitlines()[0] else ','\n"
                                                "for r in csv.reader(text.splitlines(), delimiter=d): print('|'.join(r))\n"),
                                 {csv});
  EXPECT_TRUE(rows.contains(QStringLiteral("P00002|1|7|it's"))) << rows.toStdString();
  EXPECT_TRUE(rows.startsWith(QStringLiteral("PRJ_ID|LOCID|DEPTH|NOTE"))) << rows.toStdString();
}

// The Access target: the selected rows as the one table of the file, read back by mdbtools;
// an existing table is replaced only when the user says Yes (No skips the step, the run goes
// on); a file holding other tables is refused before anything is written.
TEST_P(PublicationRun, AccessTargetsReadBackAndAskBeforeOverwriting) {
  const QString mdb = Dir.filePath(QStringLiteral("sub/rows.mdb"));
  Sql(Elements(), Select(), true);
  // The part after the bar is the name of the table to write in the Access file.
  Save(meff_Access, mdb + QStringLiteral("|BORES"));
  Method->Execute();
  EXPECT_EQ(MdbTables(mdb), QStringLiteral("BORES"));
  const QString rows = MdbExport(mdb, QStringLiteral("BORES"));
  EXPECT_TRUE(rows.startsWith(QStringLiteral("PRJ_ID,LOCID,DEPTH,NOTE\n"))) << rows.toStdString();
  EXPECT_TRUE(rows.contains(QStringLiteral("\"P00002\",1,7,\"it's\"\n"))) << rows.toStdString();
  EXPECT_EQ(rows.count(u'\n'), 4) << rows.toStdString();

  // The table is there: No keeps the file as it is, Yes writes the rows again.
  GISWriteAccessFile(mdb, {{QStringLiteral("bores"), {{QStringLiteral("OLD"), TGISAccessColumnKind::Long}}, {{1}}}});
  const QByteArray kept = FileBytes(mdb);
  TFakeDialogs dialogs;
  dialogs.MessageAnswers = {mrNo};
  Method->Execute();
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].Text, ResStrFmt(7650, {QStringLiteral("BORES")}));
  EXPECT_EQ(dialogs.Messages[0].Caption, ResStr(1732));
  // No is the default answer, so confirming the question without reading it keeps the existing
  // table.
  EXPECT_EQ(dialogs.Messages[0].DefaultResult(), mrNo);
  EXPECT_EQ(FileBytes(mdb), kept);
  dialogs.MessageAnswers = {mrYes};
  Method->Execute();
  // Equal to the export of the first run, so the column OLD is gone and no rows were added to old
  // ones. Each Execute selects its rows afresh.
  EXPECT_EQ(MdbExport(mdb, QStringLiteral("BORES")), rows);

  // Other tables in the file: refused, the file stays.
  GISWriteAccessFile(mdb, {{QStringLiteral("OTHER"), {{QStringLiteral("A"), TGISAccessColumnKind::Long}}, {{1}}}});
  const QByteArray other = FileBytes(mdb);
  // Caught by hand because both the error number and the full message are checked, which
  // EXPECT_THROW alone does not allow.
  try {
    Method->Execute();
    ADD_FAILURE() << "a file with other tables was replaced";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 32107);
    EXPECT_EQ(e.Message(), ResStrFmt(32107, {mdb, QStringLiteral("BORES")}));
  }
  EXPECT_EQ(FileBytes(mdb), other);
  TakePendingMethodRequests();
}

TEST_P(PublicationRun, ProtocolNumbersInactiveStepsAndHonoursTheVeto) {
  // An inactive step is not run but keeps its number in the protocol, so the close step is still 2
  // of 2.
  Sql(Elements(), Select(), true)->SetActive(false);
  AddItemOf<TGClass_PublicationElementCloseDatabase>(Elements());
  QList<int> numbers;
  int begin = 0, ends = 0;
  Method->OnExportProgressBegin = [&](int AMax) { begin = AMax; };
  // Packs both arguments into one number: step 1 of 2 gives 1 * 10 + 2 = 12, step 2 of 2 gives 22.
  Method->OnExportProgress = [&](int ADone, int ACount, const QString&) { numbers << ADone * 10 + ACount; };
  Method->OnExportProgressEnd = [&](TGClass_PublicationMethod*) { ++ends; };
  int after = 0;
  Method->OnAfterExecute = [&](TGClass_PublicationMethod*) { ++after; };
  Method->OnBeforeExecute = [&](TGClass_PublicationMethod*, bool& ACan) { ACan = false; };
  Method->Run();
  // After a veto neither the end of the protocol nor OnAfterExecute is reported.
  EXPECT_EQ(ends + after, 0);
  Method->OnBeforeExecute = [&](TGClass_PublicationMethod*, bool& ACan) { ACan = true; };
  Method->Run();
  // The maximum is one more than the two elements.
  EXPECT_EQ(begin, 3);
  EXPECT_EQ(numbers, (QList<int>{12, 22}));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(after, 1);
  TakePendingMethodRequests();
  // An error of an element still ends the protocol.
  Sql(Elements(), QStringLiteral("SELECT * FROM QUARLO_NO_SUCH_TABLE"), false);
  EXPECT_THROW(Method->Run(), std::exception);
  // The end callback comes even when a step throws, so a progress display can be closed.
  // OnAfterExecute stays at 1 because it reports only runs that finished.
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(after, 1);
  TakePendingMethodRequests();
}

TEST_P(PublicationRun, FileNamesAndValidity) {
  TGClass_PublicationElementSaveData* s = Save(meff_Excel, QString());
  s->ExportFileNameLocalizeStrings()->SetUIString(Dir.filePath(QStringLiteral("report.xlsx")));
  s->SetExportFileNameEnhancement(mefne_Date);
  s->BeforeCreateUserUI();
  EXPECT_EQ(s->UserFileName, Dir.filePath(QStringLiteral("report_20240131.xlsx")));
  s->SetExportFileNameEnhancement(mefne_DateTime);
  // The extension follows the format: the name entered ends in .xlsx, yet the result ends in .csv.
  // The date and time are added before the extension.
  s->SetExportFormat(meff_CSV);
  s->BeforeCreateUserUI();
  EXPECT_EQ(s->UserFileName, Dir.filePath(QStringLiteral("report_20240131090507.csv")));
  s->AfterDestroyUserUI();
  EXPECT_TRUE(s->UserFileName.isEmpty());
  TTG_ValidInfo info;
  EXPECT_FALSE(s->ClassIsValid(s, info));
  EXPECT_EQ(info.ErrorMessage, ResStr(6049));
  // In the stored publication a fixed name needs its folder, whichever folder the user chose.
  auto stored = TGClass_PublicationElementSaveData::CreateRoot();
  const QString expected = ResStr(10099) + QStringLiteral(": ") + ResStr(6114) + u'!';
  stored->ExportFileNameLocalizeStrings()->SetUIString(QStringLiteral("report.xlsx"));
  TTG_ValidInfo refused;
  EXPECT_FALSE(stored->ClassIsValid(stored.get(), refused));
  EXPECT_EQ(refused.ErrorMessage, expected);
  // A folder part is enough, whether absolute, with dots in it, or relative with backslashes; the
  // bare report.xlsx above has none.
  for (const char* name : {"/data/report.xlsx", "/data/../exports/report.xlsx", "..\\exports\\report.xlsx"}) {
    stored->ExportFileNameLocalizeStrings()->SetUIString(QString::fromLatin1(name));
    TTG_ValidInfo v;
    EXPECT_TRUE(stored->ClassIsValid(stored.get(), v)) << name << ": " << v.ErrorMessage.toStdString();
  }
}

// SQLite keeps a date as the text it was written as, date-only or with its time of day: a
// date parameter compared with a column finds its day in both forms, in the text form of the
// values and in the bound one, with each comparison.
TEST_P(PublicationRun, DateParametersFindTheirDayStoredDateOnlyOrWithItsTime) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the other servers keep dates in a date type";
  const QString table = Table("LOC_FORMS");
  Link().ExecuteSQL(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (PRJ_ID VARCHAR(6), LOCID INTEGER, DDATE DATE)"));
  auto defs = TGClass_SQLParamsDef::CreateRoot();
  // Day, month, year: 3 January 1964, the day of location 2.
  defs->SQLParams()->AddParam(SQLParamType_Date, QStringLiteral("DAY"))->SetDefaultValue(QStringLiteral("03.01.1964"));
  PrepareSQLParamsInput(defs.get(), FDB, nullptr);
  const char* const days[] = {"1964-01-02", "1964-01-03", "1964-01-04"};  // locations 1, 2, 3
  const char* const times[] = {"", " 00:00:00.000", " 10:30:00.000"};
  // Runs a statement and returns the second column, LOCID, as a comma-separated list such as 2,3,
  // ready to compare with the expected text.
  const auto locations = [&](const TQueryStatement& AStatement) {
    auto result = TGClass_Table::CreateRoot();
    TGClass_GQQueryHelper::ReadQueryStatement(FDB, AStatement, result.get(), false);
    QStringList locs;
    for (int i = 0; i < result->RecordCount(); ++i) locs << result->GetRecord(i)->GetValue(1);
    return locs.join(u',').toStdString();
  };
  // Expected locations by calendar day. Compared as plain text, 1964-01-03 10:30:00.000 is greater
  // than 1964-01-03, so = and <= would miss location 2 and > would wrongly include it.
  const struct {
    const char* Operator;
    const char* Locations;
  } comparisons[] = {{"=", "2"}, {"<>", "1,3"}, {"<", "1"}, {"<=", "1,2"}, {">", "3"}, {">=", "2,3"}};
  // Rotates the three time forms over the days. Location 2 gets 10:30 at shift 0, no time at shift
  // 1 and midnight at shift 2, so after three rounds each day was stored in each form.
  for (int shift = 0; shift < 3; ++shift) {
    Link().ExecuteSQL(QStringLiteral("DELETE FROM ") + table);
    for (int loc = 1; loc <= 3; ++loc) {
      Link().ExecuteSQL(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES ('P00001', ") +
                        QString::number(loc) + QStringLiteral(", '") + QLatin1String(days[loc - 1]) +
                        QLatin1String(times[(loc + shift) % 3]) + QStringLiteral("')"));
    }
    for (const auto& c : comparisons) {
      SCOPED_TRACE(std::string(c.Operator) + " shift " + std::to_string(shift));
      const QString sql = QStringLiteral("SELECT PRJ_ID, LOCID FROM ") + table + QStringLiteral(" WHERE DDATE ") +
                          QLatin1String(c.Operator) + QStringLiteral(" %DATEPARAMDAY ORDER BY LOCID");
      TQueryStatement text;
      text.Text = AssignSQLParamsDef(sql, defs.get(), FDB);
      EXPECT_EQ(locations(text), c.Locations) << text.Text.toStdString();
      // BindSQLParamsDef changes the SQL in place and fills the values, so it gets its own copy
      // and sql stays as it was written.
      TBoundSQL st{sql, {}};
      BindSQLParamsDef(st, defs.get(), FDB);
      TQueryStatement bound;
      bound.Text = st.SQL;
      bound.Values = st.Values;
      EXPECT_EQ(locations(bound), c.Locations) << bound.Text.toStdString();
    }
  }
  ReleaseSQLParamsInput(defs.get());
}

// Runs every test of the fixture once for each of the three servers; the date test skips itself on
// all but SQLite.
INSTANTIATE_TEST_SUITE_P(Servers, PublicationRun,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         LiveQueryServerName);

}  // namespace
