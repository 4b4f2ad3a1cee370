// The measurement-data export: the columns in front of the data by the objects' level and the
// user's options, one worksheet per measuring point, the settings, the workbook and CSV targets
// read back by openpyxl and python's csv module, and the Access target read back by mdbtools. The database is a double (the records,
// the system structures and the registry rows of each measuring point).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../../base/FakeDialogs.h"
#include "PublicationTestSupport.h"
#include "base/EXT_INIT.h"
#include "platform/Registry.h"
#include "exchange/publication/TG_MesExport.h"
#include "gis/kit/GISKitAccessWriter.h"
#include "dictionaries/TG_ParameterViews.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_Selectors.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// Runs the measurement export without a database. This node hands the method its query and
// selectors, and the callbacks in Method->Source answer every look-up from small tables in memory.
// A test names the measuring points and their record counts with Points, sets the options, calls
// Execute and has an outside program read the file, so it checks what a user of the file would
// see. RowTables and LoadedWith record what the export asked for, which also proves that something
// was not loaded.
class TQueryNode : public TTestNode {
 public:
  TGClass_GQQuery* Query = nullptr;
  const TGClass_Selectors* Selectors = nullptr;
  TGClass_GQQuery* ExecutedObjectQuery() override { return Query; }
  const TGClass_Selectors* GetSelectors() const override { return Selectors; }
};

// Builds an empty table from short field texts: "PH:N" gives a numeric field of 12 digits with 2
// decimals, while "NOTE" gives a text field of 40 characters with the long name "NOTE long".
// Without a colon, value(1) is empty and the field becomes text.
TQuarloPtr<TGClass_Table> TableOf(const QStringList& AFields) {
  TQuarloPtr<TGClass_Table> t = TGClass_Table::CreateRoot();
  for (const QString& f : AFields) {
    const QStringList p = f.split(u':');
    if (p.value(1) == QLatin1String("N"))
      t->TableStructure()->FieldDefs()->AddField(p[0], QStringLiteral("N"), 12, 2);
    else
      t->TableStructure()->FieldDefs()->AddTextFieldDef(p[0], 40, p[0] + QStringLiteral(" long"));
  }
  return t;
}

// Holds one export method with its doubles. Method belongs to Methods, and it keeps a plain
// pointer to Node, which in turn points to Query, so these must outlive any Execute. Filters,
// Records and the logs are read or written by the callbacks while an export runs.
class MesExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // The export stores its settings in the user registry. A new store in memory for each test
    // keeps them out of the real one and stops one test's choices from reaching the next.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    RegisterPublicationClasses();
    if (ResStr(7206).isEmpty()) LoadAllStringResources();
    UserLanguage = gstr_english;
    Type = TGClass_MeasurementDataType::CreateRoot();
    Type->SetDescriptor(QStringLiteral("WATER"));
    Methods = TGClass_PublicationMethods::CreateRoot();
    Method = AddItemOf<TGClass_PublicationMethodExportMES>(Methods.get());
    Method->SetDataTypeDescriptor(QStringLiteral("WATER"));
    Query = TGClass_GQQuery::CreateRoot();
    Node.Kind = pnk_MesQuery;
    Node.Query = Query.get();
    Method->QOMClass = &Node;
    // Knows WATER alone; any other descriptor gives null, which is how the test of the unknown
    // type gets its case.
    Method->Source.DataType = [this](const QString& D) -> const TGClass_MeasurementDataType* {
      return D == QLatin1String("WATER") ? Type.get() : nullptr;
    };
    // A point is at location level unless the test has put its identifier into Filters.
    Method->Source.RegType = [this](const QString& AINVID) {
      return Filters.contains(AINVID) ? mprt_FilReg : mprt_LocReg;
    };
    // Any name other than LOCREG gets the filter-level fields.
    Method->Source.Structure = [](const QString& S) {
      return S == QLatin1String("LOCREG")
                 ? TableOf({"PRJ_ID", "LOCID:N", "INVID", "SHORTNAME", "LONGNAME", "XCOORD:N", "YCOORD:N", "ZCOORDB:N",
                            "ZCOORDE:N"})
                 : TableOf({"INVID", "INVNAME", "INVZBEG:N", "INVZEND:N"});
    };
    Method->Source.Records = [this](const TGClass_MeasurementDataType&, const QString& AINVID,
                                    const TGClass_Selectors* ASelectors) {
      // Adds one entry per load, an empty one when there are no selectors, so the length of the
      // list is also the number of loads.
      LoadedWith << (ASelectors && ASelectors->Count() > 0 ? ASelectors->Selector(0)->ExpressionMacro() : QString());
      TQuarloPtr<TGClass_Table> t =
          TableOf({"INVID", "SMPID:N", "SMPNAME", "SMPDATE", "SMPTIME", "INVTYPE", "PARSMPID:N", "PH:N", "NOTE"});
      // A selector keeps the first record only.
      const int count = ASelectors ? qMin(1, Records.value(AINVID)) : Records.value(AINVID);
      // Stands in for real filtering: the expression is not evaluated, a selector just cuts the
      // records to at most one. A point with 0 records keeps 0.
      for (int i = 0; i < count; ++i) {
        // The values go in by field position, so they depend on the order of the names in TableOf
        // above. SMPDATE, SMPTIME, INVTYPE and PARSMPID stay empty.
        TGClass_Record* r = t->AppendRecord();
        r->SetValue(0, AINVID);
        r->SetValue(1, QString::number(i + 1));
        r->SetValue(2, QStringLiteral("S%1").arg(i + 1));
        r->SetValue(7, QStringLiteral("7.5"));
        r->SetValue(8, QStringLiteral("ok"));
      }
      return t;
    };
    // The location row follows the field order of the LOCREG structure: for P000010001000001 it
    // starts with P00001, 0001 and the whole identifier. The filter row holds only the name and
    // the two depths, without the identifier.
    Method->Source.Row = [this](const QString& ATable, const QString&, const QString& AINVID) -> QStringList {
      RowTables << ATable;
      if (ATable == QLatin1String("LOC_LOCREG"))
        return {AINVID.left(6), AINVID.mid(6, 4), AINVID, "short", "Long " + AINVID.mid(6, 4), "1", "2", "3", "4"};
      return {"F1", "10", "12"};
    };
  }
  // Node and Query are declared after Methods and would be destroyed before it. Releasing the
  // methods here lets them go while everything they point to still exists.
  void TearDown() override { Methods.reset(); }
  // Adds to the query result; the display name takes characters 7 to 10 of the identifier, so
  // P000010001000001 becomes "MP 0001".
  void Points(const QList<std::pair<QString, int>>& APoints) {
    for (const auto& [invid, count] : APoints) {
      Query->QueryResult()->Objects()->AddLocationObject(invid, QStringLiteral("MP ") + invid.mid(6, 4));
      Records[invid] = count;
    }
    // The objects were put in by hand, so the query is marked as already run.
    Query->Executed = true;
  }
  // Runs a whole export and returns every row, not just the header: one line per row, cells joined
  // by "|", header first. It also sets the output format, file name and header type, and each call
  // writes m.csv again.
  QString CsvHeader() {
    Method->SetOutputFormat(meff_CSV);
    Method->ExportOptions_CSV()->SetOutFileName(Dir.filePath(QStringLiteral("m.csv")));
    Method->ExportOptions_CSV()->SetHeaderType(meh_Shortname);
    Method->Execute();
    // The script takes whichever of semicolon and comma occurs more often as the separator, so the
    // result does not hang on the one the export uses.
    return RunPython(QStringLiteral("import csv,sys,locale\n"
                                    "t=open(sys.argv[1],newline='',encoding='latin-1').read()\n"
                                    "d=';' if t.count(';')>t.count(',') else ','\n"
                                    "rows=list(csv.reader(t.splitlines(),delimiter=d))\n"
                                    "print('|'.join(rows[0]))\n"
                                    "for r in rows[1:]: print('|'.join(r))\n"),
                     {Dir.filePath(QStringLiteral("m.csv"))})
        .trimmed();
  }

  QTemporaryDir Dir;
  TQuarloPtr<TGClass_MeasurementDataType> Type;
  TQuarloPtr<TGClass_PublicationMethods> Methods;
  TGClass_PublicationMethodExportMES* Method = nullptr;
  TQuarloPtr<TGClass_GQQuery> Query;
  TQueryNode Node;
  QHash<QString, int> Records;
  // The logs grow over all exports of a test; a test that checks a single run clears them first.
  QStringList Filters, RowTables, LoadedWith;
  TFakeDialogs Dialogs;
};

// 16 characters: six for the project, four for the location and six more. The three points differ
// only in the location part.
const QString A = QStringLiteral("P000010001000001");
const QString B = QStringLiteral("P000010002000001");
const QString C = QStringLiteral("P000010003000001");

TEST_F(MesExport, ColumnsByLevelAndOptions) {
  Points({{A, 1}, {B, 2}});
  // Both at location level: no level columns; the identifier columns are left out.
  EXPECT_EQ(CsvHeader().section(u'\n', 0, 0), QStringLiteral("SHORTNAME|LONGNAME|XCOORD|YCOORD|ZCOORDB|ZCOORDE|SMPNAME|SMPDATE|SMPTIME|PH|NOTE"));
  // One record of A and two of B; the header is not counted.
  EXPECT_EQ(Method->ExportCount, 3);
  // With no filter-level object, the filter registry is not even asked.
  EXPECT_FALSE(RowTables.contains(QStringLiteral("LOC_FILREG")));

  // One filter-level object: the level columns for all, empty for the location-level one.
  Filters = {B};
  const QString rows = CsvHeader();
  EXPECT_EQ(rows.section(u'\n', 0, 0),
            QStringLiteral("SHORTNAME|LONGNAME|XCOORD|YCOORD|ZCOORDB|ZCOORDE|INVNAME|INVZBEG|INVZEND|SMPNAME|SMPDATE|SMPTIME|PH|NOTE"));
  // A stays at location level, so its three level cells are empty and the sample columns still
  // line up with those of B.
  EXPECT_TRUE(rows.section(u'\n', 1, 1).startsWith(QStringLiteral("short|Long 0001|1|2|3|4|||")));
  EXPECT_TRUE(rows.section(u'\n', 2, 2).startsWith(QStringLiteral("short|Long 0002|1|2|3|4|F1|10|12|S1")));

  // Both flags off: LONGNAME (and INVNAME) stay; the display name goes first.
  Method->SetExportObjectFields(0);
  EXPECT_EQ(CsvHeader().section(u'\n', 0, 0), QStringLiteral("LONGNAME|INVNAME|SMPNAME|SMPDATE|SMPTIME|PH|NOTE"));
  Method->SetExportVisName(1);
  Method->SetExportIdFields(1);
  // Takes SMPDATE and SMPTIME out of the header expected below.
  Type->SetOptionBit(MesDataTypeOpt::WithoutDateTime, true);
  const QString withName = CsvHeader();
  // The registry's identifier is written as LOCREG_INVID because the records bring an INVID of
  // their own into the same table. INVTYPE and PARSMPID stay out even with the identifier columns
  // on.
  EXPECT_EQ(withName.section(u'\n', 0, 0),
            QStringLiteral("VISNAME|PRJ_ID|LOCID|LOCREG_INVID|LONGNAME|INVNAME|INVID|SMPID|SMPNAME|PH|NOTE"));
  EXPECT_TRUE(withName.section(u'\n', 1, 1).startsWith(QStringLiteral("MP 0001|P00001|0001|P000010001000001|")));
}

TEST_F(MesExport, OneSheetPerPointSkipsPointsWithoutRecords) {
  // The point without records stands between the two others, so a sheet made for it would show up
  // in the middle of the list.
  Points({{A, 2}, {B, 0}, {QStringLiteral("P000010004000001"), 1}});
  Method->SetOutputFormat(meff_Excel);
  Method->ExportOptions_Excel()->SetOutFileName(Dir.filePath(QStringLiteral("m.xlsx")));
  Method->ExportOptions_Excel()->SetMesPointWorkSheets(true);
  // Keeps the export from opening the finished workbook in Excel during a test run.
  Method->ExportOptions_Excel()->SetStartExcel(false);
  Method->ExportOptions_Excel()->SetHeaderType(meh_Shortname);
  ASSERT_TRUE(Method->GetExecuteEnabled());
  Method->Execute();
  const QString out = RunPython(QStringLiteral("import openpyxl,sys\n"
                                               "wb=openpyxl.load_workbook(sys.argv[1])\n"
                                               "for ws in wb.worksheets:\n"
                                               "  print(ws.title, ws.max_row, ws.cell(1,1).value, ws.cell(2,2).value)\n"),
                                {Dir.filePath(QStringLiteral("m.xlsx"))})
                        .trimmed();
  // The sheets carry the display names. max_row includes the header, so 2 records give 3 rows and
  // 1 record gives 2.
  EXPECT_EQ(out, QStringLiteral("MP 0001 3 SHORTNAME Long 0001\nMP 0004 2 SHORTNAME Long 0004"));
  EXPECT_EQ(Method->ExportCount, 3);
}

TEST_F(MesExport, FormulaLikeValuesAreTextInTheWorkbook) {
  const QString F = QStringLiteral("P000012000000001");
  Points({{F, 1}});
  Records[F] = 1;
  // The capture copies the fixture's callback before the assignment replaces it, so the new one
  // can call the old and change a single value in its table.
  Method->Source.Records = [orig = Method->Source.Records](const TGClass_MeasurementDataType& T, const QString& I,
                                                          const TGClass_Selectors* S) {
    TQuarloPtr<TGClass_Table> t = orig(T, I, S);
    // Position 8 is NOTE, a text field.
    t->GetRecord(0)->SetValue(8, QStringLiteral("=HYPERLINK(\"http://x\")"));
    return t;
  };
  Method->SetOutputFormat(meff_Excel);
  Method->ExportOptions_Excel()->SetOutFileName(Dir.filePath(QStringLiteral("f.xlsx")));
  Method->ExportOptions_Excel()->SetStartExcel(false);
  Method->ExportOptions_Excel()->SetHeaderType(meh_Shortname);
  Method->Execute();
  const QString out = RunPython(QStringLiteral("import openpyxl,sys\n"
                                               "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                               "c=[c for c in ws[2] if c.value and str(c.value).startswith('=')][0]\n"
                                               "print(c.data_type, c.value)\n"),
                                {Dir.filePath(QStringLiteral("f.xlsx"))})
                        .trimmed();
  // openpyxl reports "s" for a text cell and "f" for a formula. The value must come back unchanged
  // and as text, so that a spreadsheet shows it and does not evaluate it.
  EXPECT_EQ(out, QStringLiteral("s =HYPERLINK(\"http://x\")"));
}

TEST_F(MesExport, SettingsEnablingAndUnknownTypes) {
  // No stored header type: none, whatever the record's default.
  auto fresh = TGClass_PublicationMethods::CreateRoot();
  // The method reads its stored settings when it is added, and the registry of this test is still
  // empty.
  auto* m = AddItemOf<TGClass_PublicationMethodExportMES>(fresh.get());
  EXPECT_EQ(m->ExportOptions_Excel()->HeaderType(), meh_None);
  EXPECT_FALSE(m->GetExecuteEnabled());

  // Excel and CSV need only a file name, Access a table name as well, and the user-defined format
  // is not enabled even with both.
  const struct {
    TExportFileFormat Format;
    const char* File;
    const char* Table;
    bool Enabled;
  } cases[] = {{meff_Excel, "a.xlsx", "", true}, {meff_Excel, "", "", false},     {meff_Access, "a.mdb", "", false},
               {meff_Access, "a.mdb", "T", true}, {meff_CSV, "a.csv", "", true},  {meff_UserDefined, "a", "T", false}};
  // All three option sets get the same file name, so the outcome depends on the chosen format
  // alone.
  for (const auto& c : cases) {
    Method->SetOutputFormat(c.Format);
    Method->ExportOptions_Excel()->SetOutFileName(QLatin1String(c.File));
    Method->ExportOptions_Access()->SetOutFileName(QLatin1String(c.File));
    Method->ExportOptions_Access()->SetTablename(QLatin1String(c.Table));
    Method->ExportOptions_CSV()->SetOutFileName(QLatin1String(c.File));
    EXPECT_EQ(Method->GetExecuteEnabled(), c.Enabled) << int(c.Format) << c.File;
  }
  // A user-defined target writes nothing but keeps the choices.
  Points({{A, 1}});
  Method->SetExportIdFields(1);
  Method->ExportOptions_Excel()->SetHeaderType(meh_Longname);
  // The format is still meff_UserDefined, left by the last case of the loop above; reordering the
  // cases would change what is tested here.
  Method->Execute();
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList());
  // The default of -1 tells a value that was never stored from a stored 0.
  EXPECT_EQ(RegReadInteger(QStringLiteral("ChildWindows"), QStringLiteral("MesExport"), QStringLiteral("ExportIDFields"), -1), 1);
  // A second method, created after the export, takes over the stored choices, among them the
  // header type that was meh_None without them.
  auto again = TGClass_PublicationMethods::CreateRoot();
  auto* m2 = AddItemOf<TGClass_PublicationMethodExportMES>(again.get());
  EXPECT_EQ(m2->ExportOptions_Excel()->HeaderType(), meh_Longname);
  EXPECT_EQ(m2->ExportIdFields(), 1);
  EXPECT_EQ(m2->DataTypeDescriptor(), QStringLiteral("WATER"));

  // An unknown data type: nothing written, nothing stored.
  Method->SetDataTypeDescriptor(QStringLiteral("NONE"));
  // Differs from the stored 1, and the descriptor differs from WATER, so storing at this point
  // would change the registry.
  Method->SetExportIdFields(0);
  Method->Execute();
  EXPECT_FALSE(Method->Exported);
  EXPECT_EQ(RegReadString(QStringLiteral("ChildWindows"), QStringLiteral("MesExport"), QStringLiteral("DATATYPE"), {}),
            QStringLiteral("WATER"));
}

// The Access target: every point's records in one table of the file, read back by mdbtools,
// the later point's records under the first one's columns; an existing table is asked about
// before anything is loaded (No ends the export and writes nothing); a file holding other
// tables is refused and stays.
TEST_F(MesExport, AnAccessExportWritesOneTableOfEveryPoint) {
  Points({{A, 2}, {B, 1}});
  Method->SetOutputFormat(meff_Access);
  // The folder "out" does not exist before the export.
  const QString mdb = Dir.filePath(QStringLiteral("out/m.mdb"));
  Method->ExportOptions_Access()->SetOutFileName(mdb);
  Method->ExportOptions_Access()->SetTablename(QStringLiteral("MES"));
  ASSERT_TRUE(Method->GetExecuteEnabled());
  Method->Execute();
  EXPECT_TRUE(Method->Exported);
  EXPECT_EQ(Method->ExportCount, 3);
  EXPECT_EQ(MdbTables(mdb), QStringLiteral("MES"));
  const QString rows = MdbExport(mdb, QStringLiteral("MES"));
  // mdbtools puts quotes around text and none around numbers, so the quotes also show that XCOORD
  // and PH became numeric columns. The empty date and time cells come out as nothing between
  // commas.
  EXPECT_EQ(rows, QStringLiteral("SHORTNAME,LONGNAME,XCOORD,YCOORD,ZCOORDB,ZCOORDE,SMPNAME,SMPDATE,SMPTIME,PH,NOTE\n"
                                 "\"short\",\"Long 0001\",1,2,3,4,\"S1\",,,7.5,\"ok\"\n"
                                 "\"short\",\"Long 0001\",1,2,3,4,\"S2\",,,7.5,\"ok\"\n"
                                 "\"short\",\"Long 0002\",1,2,3,4,\"S1\",,,7.5,\"ok\"\n"));

  // The table is there: No ends the export before a point is loaded.
  const QByteArray kept = FileBytes(mdb);
  // Cleared so that an empty list after the run proves that the question came before any loading.
  LoadedWith.clear();
  Dialogs.MessageAnswers = {mrNo};
  Method->Execute();
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Text, ResStrFmt(7650, {QStringLiteral("MES")}));
  EXPECT_EQ(Dialogs.Messages[0].Caption, ResStr(1732));
  // No is the default answer, so a box that is merely confirmed does not replace the table.
  EXPECT_EQ(Dialogs.Messages[0].DefaultResult(), mrNo);
  EXPECT_FALSE(Method->Exported);
  EXPECT_EQ(LoadedWith, QStringList());
  EXPECT_EQ(FileBytes(mdb), kept);
  // Yes replaces it.
  Records[A] = 1;
  // One record each for A and B plus the header make 3 lines; appending to the old table would
  // give 6.
  Dialogs.MessageAnswers = {mrYes};
  Method->Execute();
  EXPECT_TRUE(Method->Exported);
  EXPECT_EQ(MdbExport(mdb, QStringLiteral("MES")).count(u'\n'), 3);

  // A file of other tables is refused before anything is loaded.
  GISWriteAccessFile(mdb, {{QStringLiteral("OTHER"), {{QStringLiteral("A"), TGISAccessColumnKind::Long}}, {{1}}}});
  const QByteArray other = FileBytes(mdb);
  LoadedWith.clear();
  try {
    Method->Execute();
    ADD_FAILURE() << "a file with other tables was replaced";
  } catch (const EQuarloError& e) {
    // An error and not a question: replacing the file would lose tables that do not belong to the
    // export.
    EXPECT_EQ(e.QXError(), 32107);
  }
  EXPECT_EQ(LoadedWith, QStringList());
  // Comparing the bytes shows that the file was not even opened for rewriting its content.
  EXPECT_EQ(FileBytes(mdb), other);
}

TEST_F(MesExport, NodeKindsAndTheSelectionsSelectors) {
  Points({{A, 2}, {B, 3}});
  TQuarloPtr<TGClass_PreSelection> selection = TGClass_PreSelection::CreateRoot();
  // The expression is only carried along as text and turns up in LoadedWith.
  selection->Selectors()->AddSelector(QStringLiteral("high"), QStringLiteral("PH > 7"));
  // Set before the first export, although the node is still a query: the kind decides whether
  // selectors count, not their presence.
  Node.Selectors = selection->Selectors();
  const auto rowCount = [this] { return CsvHeader().count(u'\n'); };  // lines below the header

  // A measurement query: every record of its objects, no selectors.
  EXPECT_EQ(rowCount(), 5);
  EXPECT_EQ(LoadedWith, QStringList({QString(), QString()}));
  // A selection: the same objects, each loaded with the selection's selectors.
  LoadedWith.clear();
  Node.Kind = pnk_MesSelection;
  // The double keeps one record per point under a selector, so 1 + 1 rows remain.
  EXPECT_EQ(rowCount(), 2);
  EXPECT_EQ(Method->ExportCount, 2);
  EXPECT_EQ(LoadedWith, QStringList({QStringLiteral("PH > 7"), QStringLiteral("PH > 7")}));
  // A selection without a query, and a node of another kind: nothing loaded, an empty file.
  LoadedWith.clear();
  const QString file = Dir.filePath(QStringLiteral("m.csv"));
  Node.Query = nullptr;
  for (const TPublicationNodeKind kind : {pnk_MesSelection, pnk_Other}) {
    Node.Kind = kind;
    Node.ObjectNode = kind != pnk_Other;
    // The file of the run before would otherwise satisfy the check that the export creates one.
    QFile::remove(file);
    Method->Execute();
    EXPECT_TRUE(QFile::exists(file)) << int(kind);
    // Without objects there are no columns to name, so not even a header is written.
    EXPECT_EQ(QFileInfo(file).size(), 0) << int(kind);
    EXPECT_EQ(Method->ExportCount, 0);
  }
  EXPECT_EQ(LoadedWith, QStringList());
  // A measuring point: its own records, no selectors.
  Node.ObjectNode = true;
  // The kind is still pnk_Other and the query null from the loop above; the inventory identifier
  // alone leads to the 3 records of B.
  Node.Inventory = B;
  EXPECT_EQ(rowCount(), 3);
  EXPECT_EQ(LoadedWith, QStringList({QString()}));
}

TEST_F(MesExport, DepthColumnsTakeTheDepthRegistryUnits) {
  // The depth registry: a register table whose depth fields are kept in centimetres.
  auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_TableStructure* registry = defs->AddCoreTableStructure(QStringLiteral("MP"));
  registry->Description()->SetTab_Type(1);
  for (const char* name : {"ZCOORDB", "ZCOORDE", "INVZBEG", "INVZEND"}) {
    TGClass_FieldDef* f = registry->FieldDefs()->AddDoubleFieldDef(QLatin1String(name));
    f->SetField_Unit(QStringLiteral("cm"));
    // A second unit to choose from; the header must still show cm, the unit the values are kept
    // in.
    f->ParameterViews()->AddView(QStringLiteral("m"));
  }
  // The export passes its own depth fields through this callback, which takes the units over from
  // the register table built above.
  Method->Source.DepthUnits = [&defs](TGClass_FieldDef& F) { defs->ApplyDepthRegisterFieldUnits(&F); };
  Points({{A, 1}});
  // Makes the point filter-level, since INVZBEG and INVZEND appear only then.
  Filters = {A};
  Method->SetExportIdFields(1);
  Method->ExportOptions_CSV()->SetHeaderType(meh_ShortWithUnit);
  Method->SetOutputFormat(meff_CSV);
  Method->ExportOptions_CSV()->SetOutFileName(Dir.filePath(QStringLiteral("d.csv")));
  Method->Execute();
  const QString header = RunPython(QStringLiteral("import csv,sys\n"
                                                  "t=open(sys.argv[1],newline='',encoding='latin-1').read()\n"
                                                  "d=';' if t.count(';')>t.count(',') else ','\n"
                                                  "print('|'.join(next(csv.reader(t.splitlines(),delimiter=d))))\n"),
                                   {Dir.filePath(QStringLiteral("d.csv"))})
                             .trimmed();
  // Only the four depth fields carry a unit; a field without one, such as XCOORD, gets its bare
  // short name and no empty brackets.
  EXPECT_EQ(header, QStringLiteral("PRJ_ID|LOCID|LOCREG_INVID|SHORTNAME|LONGNAME|XCOORD|YCOORD|ZCOORDB [cm]|"
                                   "ZCOORDE [cm]|INVNAME|INVZBEG [cm]|INVZEND [cm]|"
                                   "INVID|SMPID|SMPNAME|SMPDATE|SMPTIME|PH|NOTE"));
}

}  // namespace
