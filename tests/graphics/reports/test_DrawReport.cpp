// The report-table element: its model, the grid report built from a table (columns defined by
// hand and columns from the data source), the laid-out table with its footers, the loop
// selection, and the problem report of an element without a table.
#include <gtest/gtest.h>

#include <functional>

#include "graphics/reportmodel/TG_ReportLabor.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Sign.h"
#include "../../objects/ObjectFixture.h"
#include "graphics/elements/ElementTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/reportmodel/TG_ReportCells.h"
#include "graphics/reportmodel/TG_ReportFooter.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "graphics/reports/GraphicReportClasses.h"
#include "graphics/reports/TG_ReportPages.h"
#include "graphics/reports/TG_DrawReport.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "platform/DeviceContext.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/ObjectClasses.h"
#include "objecttypes/TG_Selectors.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// The object frame of the element: its objects, its measurement-data engine, its scale
// parameters and, when set, a database.
class TGClass_DrawReportTestFrame : public TGClass_GraphicElementar, public IQuarloGraphicGroup, public IQuarloObjectFrame {
  // The fixed member data lets each test break one condition at a time: emptying Scale, MesData or
  // Objects, or setting Database, changes what the element finds the next time it asks its frame.
  QUARLO_CLASS(TGClass_DrawReportTestFrame, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  TG_Quarlo* GetDATA_Database() override { return Database; }
  qint32 GetDATA_ObjectCount() override { return qint32(Objects.size()); }
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override {
    // An index outside the list, negative ones included, yields null. With one object, index 0
    // returns it and both -1 and 1 return null.
    return AIndex >= 0 && AIndex < GetDATA_ObjectCount() ? Objects[size_t(AIndex)].get() : nullptr;
  }
  TGClass_ScaleParams* INFO_GetScaleParams() override { return Scale.get(); }
  TG_Quarlo* GetDATA_MesData() override { return MesData.get(); }
  // Takes over the object: release gives up the caller's pointer, so from then on the wrapper's
  // raw LoadedObject is what refers to it, and the hold flag is set to match. The result is
  // borrowed and is read from Objects.back() because the local pointer has just been moved from.
  TGClass_QuarloObject* AddObject(TQuarloPtr<TGClass_QuarloObject> AObject) {
    auto loaded = TGClass_LoadedQuarloObject::CreateRoot();
    loaded->LoadedObject = AObject.release();
    loaded->HoldQuarloObjectInstance = true;
    Objects.push_back(std::move(loaded));
    return Objects.back()->LoadedObject;
  }
  // Borrowed and null by default. A test that sets it has to keep the object alive itself for as
  // long as the element is queried; the element's own problem numbers are checked with it set.
  TG_Quarlo* Database = nullptr;
  std::vector<TQuarloPtr<TGClass_LoadedQuarloObject>> Objects;
  // Present from the start so that a plain fixture can build a report; tests move it out or reset
  // MesData to reach the branches where nothing is built.
  TQuarloPtr<TGClass_ScaleParams> Scale = TGClass_ScaleParams::CreateRoot();
  TQuarloPtr<TGClass_MesdataInvidList> MesData = TGClass_MesdataInvidList::CreateRoot();

 protected:
  TGClass_DrawReportTestFrame() = default;
};

// A report element whose passes each lay out one line: the loop selector's expression, as
// the pass sees it in the pre-selection; the pass named in RaiseIn raises.
class TGClass_LoopReport : public TGClass_DrawReport {
  QUARLO_CLASS(TGClass_LoopReport, TGClass_DrawReport)
 public:
  // One entry per pass that has started, in order. A pass that raises is recorded too, because the
  // append comes before the throw.
  QStringList Seen;
  // Zero-based index of the failing pass. The default of -1 matches no pass, since Seen holds at
  // least one entry when the comparison is made.
  int RaiseIn = -1;

 protected:
  TGClass_LoopReport() = default;
  // Stands in for the real generation: it reads the first selector as the loop has set it for this
  // pass and lays out a grid of one cell holding that text. The joined table therefore shows which
  // pass produced which line.
  void GenerationPass() override {
    const QString expression = Report()->ReportDataSource()->PreSelection()->Selectors()->Selector(0)->ExpressionText();
    Seen << expression;
    // The size is taken after the append, so with RaiseIn = 1 the second pass sees 2 - 1 = 1 and
    // throws before it has laid out anything.
    if (Seen.size() - 1 == RaiseIn) throw EQuarloError::CreateStr(QStringLiteral("pass failed"));
    auto grid = TGClass_GReport::CreateRoot();
    grid->Columns()->AddColumn()->Cells()->AddCell()->SetCellText(expression);
    LayoutGReport(grid.get());
  }
};

// Runs before each fixture test and again from the plain tests and TableOfHeights, so within one
// test process it is called many times and the registrations must bear repetition. The test
// classes need numbers that differ from one another.
void RegisterReportTestClasses() {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  RegisterObjectClasses();
  RegisterObjectDataClasses();
  RegisterGraphicReportClasses();
  RegisterQuarloClassTable({{TGClass_DrawReportTestFrame::StaticClass(), QuarloNoForms, 60670},
                            {TGClass_LoopReport::StaticClass(), QuarloNoForms, 60671},
                            {elementtest::TGClass_GeoGraphic::StaticClass(), QuarloNoForms, 60672}});
}

// Gives each test a fresh element inside a frame with one object. Members are destroyed in reverse
// order, so the element goes before the frame its ParentQuarlo points to; object is a borrowed
// pointer into the frame's list.
class DrawReport : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the first CreateRoot so that the classes and string resources are registered
    // when the objects are made.
    RegisterReportTestClasses();
    frame = TGClass_DrawReportTestFrame::CreateRoot();
    element = TGClass_DrawReport::CreateRoot();
    element->ParentQuarlo = frame.get();
    // The SMP table has INVID as field 0 and SMPNAME as field 1; the rows added in the tests below
    // address their values by these two positions.
    object =
        frame->AddObject(objectfixture::MakeObject(QStringLiteral("B"), {{"SMP", 9, {"INVID", "SMPNAME"}, "PRB"}}));
  }
  TGClass_Report* Report() const { return element->Report(); }
  // Flattens a laid-out table to one string per line with the cells joined by a bar, so a row of
  // two cells reads "first|#1". A null table gives an empty list instead of a crash, which lets a
  // comparison fail with a readable message.
  QStringList LineTexts(const TGClass_GraphicDrawReport* ATable) const {
    QStringList out;
    for (int l = 0; ATable && l < ATable->LineCount(); ++l) {
      QStringList cells;
      for (int c = 0; c < ATable->Line(l)->CellCount(); ++c) cells << ATable->Line(l)->Cell(c)->CellText();
      out << cells.join(QLatin1Char('|'));
    }
    return out;
  }
  TQuarloPtr<TGClass_DrawReportTestFrame> frame;
  TQuarloPtr<TGClass_DrawReport> element;
  TGClass_QuarloObject* object = nullptr;
};

// --- the model -----------------------------------------------------------------------------------

TEST_F(DrawReport, TheElementKindNameAndTreeDefault) {
  // Only the low byte of the identifier carries the kind, hence the mask before the comparison.
  EXPECT_EQ(element->Basic()->GetIdent() & 0xFF, QLOT_DrawReport);
  EXPECT_EQ(element->GetUserClassName(), ResStr(3033));
  element->Basic()->SetElementName(QStringLiteral("Water table"));
  EXPECT_EQ(element->GetUserClassName(), QStringLiteral("Water table"));
  // The name given to the element changes the user-visible class name only; the object name stays
  // the resource text.
  EXPECT_EQ(element->GetObjName(), ResStr(3033));
  EXPECT_EQ(element->GetImageIndex(), 71);
  ASSERT_NE(Report(), nullptr);
  EXPECT_EQ(element->ReportParams()->Report(), Report());

  // The class tree opens at the columns, their definition, or the calculated kind's block.
  struct {
    TGrfReportType Type;
    TGrfCalcReportType Calc;
    TReportColumDefinitionType Columns;
    // Compared by address. The pointers are collected before the loop starts switching types, so
    // the test also relies on the report keeping the same child objects when its type changes.
    TG_Quarlo* Expected;
  } cases[] = {
      {grfrp_basic, grfcrp_unknown, rcdft_Manually, Report()->ReportCols()},
      {grfrp_basic, grfcrp_Statistic, rcdft_DataSource, Report()->ReportColsDef()},
      {grfrp_calculated, grfcrp_unknown, rcdft_Manually, Report()},
      {grfrp_calculated, grfcrp_YearStatistic, rcdft_Manually, Report()->ReportYearStat()},
      {grfrp_calculated, grfcrp_GrainF, rcdft_Manually, Report()->ReportGrainConfigF()},
      {grfrp_calculated, grfcrp_GrainA, rcdft_Manually, Report()->ReportGrainConfigA()},
      {grfrp_calculated, grfcrp_GrainMain, rcdft_Manually, Report()->ReportGrainConfigMain()},
      {grfrp_calculated, grfcrp_GrainFPre, rcdft_Manually, Report()->ReportGrainConfigFPre()},
      {grfrp_calculated, grfcrp_Statistic, rcdft_DataSource, nullptr},
  };
  // The settings are carried from case to case, so each case sets all three. For a basic report
  // the calculated kind has no say: the second case has grfcrp_Statistic set and still opens at
  // the column definition. A calculated statistic with data source columns has no default node at
  // all.
  for (const auto& c : cases) {
    Report()->SetReportType(c.Type);
    Report()->SetCalcReportType(c.Calc);
    Report()->ReportColsDef()->SetColumDefinitionType(c.Columns);
    EXPECT_EQ(element->TreeViewUI_DefaultClass(), c.Expected) << int(c.Type) << " " << int(c.Calc);
  }
}

// Each node of the report's definition tree finds its help topic.
TEST_F(DrawReport, TheNodesOfTheDefinitionTreeGetTheirHelpIdentifiers) {
  // Called on the element alone, before any identifier is read; the cases then check that the
  // numbers have reached the nested nodes as well.
  element->InitHelp();
  TGClass_Report* r = Report();
  const struct {
    const char* Node;
    TG_Quarlo* Object;
    // The number belongs to the place in the tree and not to the class alone: the sign definitions
    // of the header design have 4014, those of the layout background 4442. The two footers share
    // 7191.
    qint32 Help;
  } cases[] = {
      {"element", element.get(), 741},
      {"list comparison", r->ListComparison(), 872},
      {"its manual parameters", r->ListComparison()->ManualParams(), 901},
      {"its automatic parameters", r->ListComparison()->AutoParams(), 2692},
      {"statistic", r->ReportStat(), 875},
      {"its manual parameters", r->ReportStat()->ManuellParams(), 893},
      {"year statistic", r->ReportYearStat(), 3739},
      {"its configuration", r->ReportYearStat()->Config(), 3742},
      {"the configuration's font", r->ReportYearStat()->Config()->Font(), 3743},
      {"bottom footer lines", r->ReportBottomFooter()->FooterLines(), 7191},
      {"top footer lines", r->ReportTopFooter()->FooterLines(), 7191},
      {"header", r->ReportHeader(), 4010},
      {"header font", r->ReportHeader()->Font(), 4011},
      {"header design's sign", r->ReportHeader()->Design()->Sign(), 4013},
      {"its sign definitions", r->ReportHeader()->Design()->Sign()->SignDefs(), 4014},
      {"its colours", r->ReportHeader()->Design()->Sign()->Colors(), 4016},
      {"the design's outline", r->ReportHeader()->Design()->OutLine(), 4018},
      {"header lines", r->ReportHeader()->Lines(), 4020},
      {"layout background", r->ReportLayout()->BackGround(), 4440},
      {"its sign definitions", r->ReportLayout()->BackGround()->SignDefs(), 4442},
      {"its colours", r->ReportLayout()->BackGround()->Colors(), 4444},
      {"lab report", r->ReportLabor(), 5326},
      {"its lines", r->ReportLabor()->LaborLines(), 5327},
      {"grain F font", r->ReportGrainConfigF()->Font(), 6796},
      {"grain F background", r->ReportGrainConfigF()->BackGround(), 6798},
      {"grain F header font", r->ReportGrainConfigF()->FontHeader(), 6797},
      {"grain A font", r->ReportGrainConfigA()->Font(), 6806},
      {"grain A background", r->ReportGrainConfigA()->BackGround(), 6810},
      {"grain A header font", r->ReportGrainConfigA()->FontHeader(), 6808},
  };
  for (const auto& c : cases) {
    // Stops the test at a missing node, since the next line dereferences it.
    ASSERT_NE(c.Object, nullptr) << c.Node;
    EXPECT_EQ(c.Object->HelpClassID(), c.Help) << c.Node;
  }
}

TEST_F(DrawReport, TheStoredFormKeepsTheDefinitionAndTheKind) {
  Report()->ReportDataSource()->SetDataSource(QStringLiteral("SMP"));
  Report()->ReportCols()->AddColumn()->SetText(QStringLiteral("$SMPNAME$"));
  auto back = TGClass_DrawReport::CreateRoot();
  // Clears the kind of the new element first, so the kind checked after loading cannot be left
  // over from its construction.
  back->Basic()->SetIdentKind(0);
  back->LoadQuarloClassFromBytes(element->SaveQuarloClassToBytes());
  EXPECT_EQ(back->Basic()->GetIdent() & 0xFF, QLOT_DrawReport);
  EXPECT_EQ(back->Report()->DataSourceText(), QStringLiteral("SMP"));
  // Compared with the source element and not with a fixed number, because a report may hold
  // columns before the test adds its own; the added one is therefore looked up as the last.
  ASSERT_EQ(back->Report()->ReportCols()->ColumnCount(), element->Report()->ReportCols()->ColumnCount());
  EXPECT_EQ(back->Report()->ReportCols()->Columns().last()->Text(), QStringLiteral("$SMPNAME$"));
  EXPECT_FALSE(back->HasPict());
  // Loading restores the definition without a laid-out table, and an element in that state still
  // counts as one page.
  EXPECT_EQ(back->CALC_GetPageCount(), 1);
}

TEST_F(DrawReport, DataSourceKindsAndFrameQueryNames) {
  struct {
    const char* Source;
    // Kind follows the source itself, InvType the kind of identifiers behind it. They differ for a
    // plain table: SMP has kind 9 and identifier type 1. The names after the arrow are matched
    // without regard to case, as "->filrep" shows, and a suffix such as ":SAMPLES" changes
    // nothing.
    qint32 Kind, InvType;
  } cases[] = {
      {"->SMPREP", 9, 9}, {"->SMPREP:SAMPLES", 9, 9}, {"->filrep", 8, 8}, {"->LOCREP", 1, 1},
      {"->INVREP", 1, 1}, {"->UTQREP", 0, 1},         {"-> Wells", 0, 1}, {"SMP", 9, 1},
      {"NOSUCH", 0, 1},
  };
  for (const auto& c : cases) {
    Report()->ReportDataSource()->SetDataSource(QString::fromLatin1(c.Source));
    EXPECT_EQ(element->GetDataSourceType(), c.Kind) << c.Source;
    EXPECT_EQ(element->GetDataSourceInvType(), c.InvType) << c.Source;
  }
  Report()->SetReportType(grfrp_calculated);
  Report()->SetCalcReportType(grfcrp_GrainF);
  // The data source is still the last one of the loop, NOSUCH, which gave 0 above; the 9 therefore
  // comes from the report kind.
  EXPECT_EQ(element->GetDataSourceType(), 9) << "a grain-size report";
  // Drops the wrappers behind the fixture's object pointer, so nothing after this line may use
  // that pointer. Without a first object even the grain-size report falls back to 0.
  frame->Objects.clear();
  EXPECT_EQ(element->GetDataSourceType(), 0) << "no first frame object";

  // Renaming a frame query: only a data source naming it changes; each names itself.
  struct {
    const char* Source;
    const char* Old;
    const char* After;
    // Whether the source counts as a frame query and puts its name in the list. Built-in sources
    // such as ->UTQREP and plain tables do not, even when the old name equals theirs.
    bool Listed;
  } renames[] = {
      {"-> Wells", "Wells", "-> Springs", true},
      {"-> Wells", "Other", "-> Wells", true},
      {"-> Wells", "", "-> Wells", true},
      {"->UTQREP", "UTQREP", "->UTQREP", false},
      {"SMP", "SMP", "SMP", false},
  };
  for (const auto& c : renames) {
    Report()->ReportDataSource()->SetDataSource(QString::fromLatin1(c.Source));
    TStringList list;
    // Does two jobs in one call: it renames on a match and appends the resulting name. "-> Wells"
    // with old name Wells becomes "-> Springs" and the list gets "-> Springs"; with an empty old
    // name nothing is renamed but "-> Wells" is still listed, so an empty name serves as a plain
    // query.
    element->DATA_HandleFrameQueryNames(QString::fromLatin1(c.Old), QStringLiteral("Springs"), list);
    EXPECT_EQ(Report()->ReportDataSource()->DataSource(), QString::fromLatin1(c.After)) << c.Source << c.Old;
    EXPECT_EQ(list.Count(), c.Listed ? 1 : 0) << c.Source << c.Old;
    // The size is checked again because the expectation above does not stop the test, and reading
    // entry 0 of an empty list would.
    if (c.Listed && list.Count() == 1) { EXPECT_EQ(list[0], QString::fromLatin1(c.After)); }
  }
  // Outside a multi-object frame the frame always prepares its object list.
  Report()->SetReportType(grfrp_basic);
  Report()->ReportDataSource()->SetDataSource(QStringLiteral("->UTQREP"));
  EXPECT_FALSE(element->DisableMFrameObjektListWork());
}

TEST_F(DrawReport, ColumnsFromMacrosAndTheLanguageRefresh) {
  element->DATA_DefineCols({QStringLiteral("$A$"), QStringLiteral("$B$"), QStringLiteral("$C$")});
  QStringList texts;
  for (TGClass_ReportCol* c : Report()->ReportCols()->Columns()) texts << c->Text();
  // The whole column list is compared, so defining columns must replace what was there and not
  // append to it.
  EXPECT_EQ(texts, (QStringList{"$A$", "$B$", "$C$"}));
  EXPECT_FALSE(element->LanguageChangedNeedsDATARefresh());
  // Column indexes are zero-based: this is the $B$ column, and the one changed at the end is $C$.
  TGClass_ReportCol* second = Report()->ReportCols()->Column(1);
  TGClass_ReportColHeaderText* header = second->ColParams()->ReportColHeaderText();
  header->Title_LocalizeStrings()->SetString(gstr_english, QStringLiteral("Depth"));
  header->Title_LocalizeStrings()->SetString(gstr_german, QStringLiteral("Tiefe"));
  EXPECT_FALSE(element->LanguageChangedNeedsDATARefresh()) << "header texts count only with the rich-text title";
  second->ColParams()->SetUseRTFColumnTitle(true);
  EXPECT_TRUE(element->LanguageChangedNeedsDATARefresh());
  // Switched off again so that the header texts no longer count; the last expectation can then be
  // met only by the differing cell texts of the third column.
  second->ColParams()->SetUseRTFColumnTitle(false);
  Report()->ReportCols()->Column(2)->TextParams()->Text_LocalizeStrings()->SetString(gstr_german, QStringLiteral("x"));
  Report()->ReportCols()->Column(2)->TextParams()->Text_LocalizeStrings()->SetString(gstr_english, QStringLiteral("y"));
  EXPECT_TRUE(element->LanguageChangedNeedsDATARefresh());
}

// --- the grid report from a table ----------------------------------------------------------------

TEST_F(DrawReport, ColumnsFromTheDataSourceLeaveOutBlobs) {
  auto table = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* f = table->GetTableStructure()->FieldDefs();
  // The blob comes first on purpose: it shifts the numbering, so report column 1 (the date)
  // belongs to table field 2. An implementation that mixed up the two indexes would be caught
  // here.
  f->AddField(QStringLiteral("TAB:PIC"), QStringLiteral("B"), 0, 0, QStringLiteral("Picture"));
  f->AddField(QStringLiteral("TAB:NAME"), QStringLiteral("C"), 20, 0, QStringLiteral("Sample name"));
  f->AddField(QStringLiteral("TAB:DATE"), QStringLiteral("D"), 8, 0, QStringLiteral("Sampling date"));
  f->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 2, QStringLiteral("Depth"));
  // Value 1 is the name, as the blob holds position 0. A record is needed because an empty table
  // yields no grid report.
  table->AppendRecord()->SetValue(1, QStringLiteral("P1"));
  TGClass_ReportColsDef* def = Report()->ReportColsDef();
  def->SetColumDefinitionType(rcdft_DataSource);
  // The three formats are distinct markers, one per field type. Each is appended to the field name
  // inside the macro, so a text field NAME of TAB gives $TAB:NAME~S$.
  def->ReportColsAutoDef()->SetStringFormat(QStringLiteral("~S"));
  def->ReportColsAutoDef()->SetDateFormat(QStringLiteral("~D"));
  def->ReportColsAutoDef()->SetNumericFormat(QStringLiteral("~N"));
  struct {
    const char* Name;
    bool RemoveTableNames;
    TReportColsAutoDefHeaderType Header;
    QStringList Titles;
  } cases[] = {
      {"short names", true, rpcadh_Short, {"NAME", "DATE", "DEPTH"}},
      {"full names", false, rpcadh_Short, {"TAB.NAME", "TAB.DATE", "DEPTH"}},
      {"long captions", true, rpcadh_Long, {"Sample name", "Sampling date", "Depth"}},
  };
  for (const auto& c : cases) {
    def->ReportColsAutoDef()->SetRemoveTableNames(c.RemoveTableNames);
    def->ReportColsAutoDef()->SetAutoDefHeaderType(c.Header);
    // Building the grid also rewrites the report's own columns from the table. Running three cases
    // on the same report shows that each build replaces the columns of the one before; otherwise
    // the count would grow from 3 to 6 and 9.
    TQuarloPtr<TGClass_GReport> grid = element->BuildGReportFromTable(object, table.get(), 0, {});
    ASSERT_NE(grid, nullptr) << c.Name;
    const QList<TGClass_ReportCol*> cols = Report()->ReportCols()->Columns();
    ASSERT_EQ(cols.size(), 3) << c.Name << ": no blob column, the earlier columns replaced";
    EXPECT_EQ(grid->ColumnCount(), 3) << c.Name;
    QStringList titles, texts;
    for (TGClass_ReportCol* col : cols) {
      titles << col->ColParams()->ColumnTitle();
      texts << col->Text();
      EXPECT_EQ(col->ColParams()->ColumnWidth(), 100) << c.Name;
      EXPECT_TRUE(col->TextParams()->IgnoreDBBackSlash()) << c.Name;
      ASSERT_NE(col->AutoColField, nullptr) << c.Name;
    }
    EXPECT_EQ(titles, c.Titles) << c.Name;
    // The macros keep the full field name with its colon in all three cases. Shortening and
    // captions affect what the reader sees, not how the value is looked up.
    EXPECT_EQ(texts, (QStringList{"$TAB:NAME~S$", "$TAB:DATE~D$", "$DEPTH~N$"})) << c.Name;
    // The cell format follows the field type: 0 for text, 4 for the date and 2 for the number.
    EXPECT_EQ(cols[0]->ColParams()->CellTextFormat(), 0) << c.Name;
    EXPECT_EQ(cols[1]->ColParams()->CellTextFormat(), 4) << c.Name;
    EXPECT_EQ(cols[2]->ColParams()->CellTextFormat(), 2) << c.Name;
    // The column carries its own copy of the field definition, so renaming it for the report
    // leaves the table's structure alone.
    const auto* copy = QuarloDynCast<TGClass_FieldDef>(cols[1]->AutoColField.get());
    ASSERT_NE(copy, nullptr);
    // The copy's name depends on RemoveTableNames and not on the caption kind: with long captions
    // the title is "Sampling date" while the copy is called DATE. When the table name stays, its
    // colon becomes a dot.
    EXPECT_EQ(copy->Field_Name(), c.Titles[1] == QLatin1String("TAB.DATE") || !c.RemoveTableNames
                                      ? QStringLiteral("TAB.DATE")
                                      : QStringLiteral("DATE"))
        << c.Name;
    EXPECT_EQ(f->Field(2)->Field_Name(), QStringLiteral("TAB:DATE")) << "the table's own field is unchanged";
  }
}

TEST_F(DrawReport, NoGridReportWithoutTableEngineOrScale) {
  Report()->ReportCols()->AddColumn()->SetText(QStringLiteral("$SMPNAME$"));
  TGClass_Table* samples = object->TABLES_CreateObjectTable(QStringLiteral("SMP"));
  EXPECT_EQ(element->BuildGReportFromTable(object, nullptr, 0, {}), nullptr) << "no table";
  // The table exists but is empty at this point; the row added next is what turns the same call
  // into a success, which proves that the later nulls come from the missing frame parts.
  EXPECT_EQ(element->BuildGReportFromTable(object, samples, 0, {}), nullptr) << "no records, no class data";
  objectfixture::AddRow(samples, {{0, QStringLiteral("P00012000700P001")}, {1, QStringLiteral("first")}});
  EXPECT_NE(element->BuildGReportFromTable(object, samples, 0, {}), nullptr);
  // Taken out only for one call and put back afterwards, so that the last check fails for the
  // missing engine alone.
  TQuarloPtr<TGClass_ScaleParams> scale = std::move(frame->Scale);
  EXPECT_EQ(element->BuildGReportFromTable(object, samples, 0, {}), nullptr) << "no scale parameters";
  frame->Scale = std::move(scale);
  frame->MesData.reset();
  EXPECT_EQ(element->BuildGReportFromTable(object, samples, 0, {}), nullptr) << "no measurement-data engine";
}

// --- generation ----------------------------------------------------------------------------------

TEST_F(DrawReport, ATableReportWithFooters) {
  // Starts from an empty column list so that the laid-out lines contain exactly the two cells
  // defined here.
  Report()->ReportCols()->FreeAll();
  Report()->ReportCols()->AddColumn()->SetText(QStringLiteral("$SMPNAME$"));
  // The first sign is literal text in front of the row number macro, so the cells read #1, #2 and
  // so on.
  Report()->ReportCols()->AddColumn()->SetText(QStringLiteral("#$%ROWNUMBER$"));
  Report()->ReportDataSource()->SetDataSource(QStringLiteral("SMP"));
  TGClass_Table* samples = object->TABLES_CreateObjectTable(QStringLiteral("SMP"));
  objectfixture::AddRow(samples, {{0, QStringLiteral("P00012000700P001")}, {1, QStringLiteral("first")}});
  objectfixture::AddRow(samples, {{0, QStringLiteral("P00012000700P002")}, {1, QStringLiteral("second")}});
  // Adds one text line to a footer; the line's name is what appears in the table, as the expected
  // first and last lines show.
  const auto footer = [](TGClass_ReportFooter* AFooter, const QString& AName) {
    TGClass_ReportFooterLine* line = AFooter->FooterLines()->AddLine();
    line->SetFooterLineType(trfoolt_text);
    line->SetFooterLineName(AName);
  };
  footer(Report()->ReportTopFooter(), QStringLiteral("TOP"));
  footer(Report()->ReportBottomFooter(), QStringLiteral("BOTTOM"));
  element->CreateElementPictures();
  ASSERT_TRUE(element->HasPict());
  EXPECT_EQ(LineTexts(element->GraphicDrawReport()), (QStringList{"TOP", "first|#1", "second|#2", "BOTTOM"}));
  EXPECT_EQ(element->GraphicDrawReport()->ParentQuarlo, element.get());

  // A calculated report other than a statistic gets no footers (its route yields no table
  // here); a table report over an empty table leaves the element without a table.
  samples->ClearRecords();
  element->CreateElementPictures();
  EXPECT_FALSE(element->HasPict());
  EXPECT_EQ(element->GraphicDrawReport(), nullptr);
  TQL_ProblemInfo problem;
  element->GetProblemInfo(problem);
  EXPECT_NE(problem.ProblemMsg, 2719) << "without a database the frame's problem stands";
  // Problem 2719 is reported only once the frame names a database; until then the frame's own
  // problem takes precedence.
  auto database = TGClass_ScaleParams::CreateRoot();  // any object stands for the database here
  frame->Database = database.get();
  element->GetProblemInfo(problem);
  EXPECT_EQ(problem.ProblemMsg, 2719);
  // Without the measurement-data engine nothing is generated.
  frame->MesData.reset();
  // Fills the table again first, so that the missing engine is the one reason left for the absent
  // table.
  objectfixture::AddRow(samples, {{0, QStringLiteral("P00012000700P001")}, {1, QStringLiteral("first")}});
  element->CreateElementPictures();
  EXPECT_FALSE(element->HasPict());
}

// The element answers the document's report service: the data source and the columns it is
// given, and the laid-out lines as rows of fields (a carriage return in a cell opens the
// next row) and as table records.
TEST_F(DrawReport, TheReportServiceGivesTheLinesAsRowsAndAsATable) {
  // The calls go through the interface, as a document would make them, while the results are also
  // checked on the element itself.
  IQuarloReportResults* service = element.get();
  // Asking before anything has been generated is allowed and gives no rows.
  EXPECT_TRUE(service->Report_GetContentRows().isEmpty()) << "no table yet";
  service->Report_SetDataSource(QStringLiteral("SMP"));
  service->Report_DefineCols({QStringLiteral("$SMPNAME$"), QStringLiteral("#$%ROWNUMBER$")});
  EXPECT_EQ(Report()->ReportDataSource()->DataSource(), QStringLiteral("SMP"));
  // The captions: a column's own name, else its macro without the "$" signs.
  Report()->ReportCols()->Column(0)->ColParams()->SetColumnName(QStringLiteral("Sample"));
  // The second column has no name, so its caption comes from the macro "#$%ROWNUMBER$": the inner
  // sign leaves a space and the closing one leaves nothing, which gives "# %ROWNUMBER".
  EXPECT_EQ(service->Report_GetColumnCaptions(), (QStringList{QStringLiteral("Sample"), QStringLiteral("# %ROWNUMBER")}));
  TGClass_Table* samples = object->TABLES_CreateObjectTable(QStringLiteral("SMP"));
  objectfixture::AddRow(samples, {{0, QStringLiteral("P00012000700P001")}, {1, QStringLiteral("Smith, J.")}});
  // The carriage return makes one cell of two text lines, the case in which the two output forms
  // below differ.
  objectfixture::AddRow(samples, {{0, QStringLiteral("P00012000700P002")}, {1, QStringLiteral("upper\rlower")}});
  element->CreateElementPictures();
  ASSERT_TRUE(element->HasPict());
  // Two records become three rows. The cell "upper\rlower" ends its row after "upper"; "lower"
  // starts the next one and the row number follows it there. The comma in the first name does not
  // split a field.
  EXPECT_EQ(service->Report_GetContentRows(),
            (QList<QStringList>{{QStringLiteral("Smith, J."), QStringLiteral("#1")},
                                {QStringLiteral("upper")},
                                {QStringLiteral("lower"), QStringLiteral("#2")}}));
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  // The target has a single text field, so just the first report column has a place to go and the
  // row number is left out.
  table->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("NAME"), 40);
  service->Report_GetContentTable(table.get());
  ASSERT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(table->GetRecord(0)->GetValue(0), QStringLiteral("Smith, J."));
  // In table form a laid-out line stays one record, and the carriage return is kept inside the
  // value.
  EXPECT_EQ(table->GetRecord(1)->GetValue(0), QStringLiteral("upper\rlower"));
}

TEST_F(DrawReport, TheLaidOutTableOfAStatisticKeepsFootersOthersDoNot) {
  struct {
    TGrfReportType Type;
    TGrfCalcReportType Calc;
    QStringList Lines;
  } cases[] = {
      {grfrp_basic, grfcrp_unknown, {"TOP", "x", "BOTTOM"}},
      {grfrp_calculated, grfcrp_Statistic, {"TOP", "x", "BOTTOM"}},
      {grfrp_calculated, grfcrp_ListCompare, {"x"}},
      {grfrp_calculated, grfcrp_Labor, {"x"}},
  };
  Report()->ReportCols()->FreeAll();
  Report()->ReportCols()->AddColumn();
  // Both footers stay defined for all cases, so their absence in the last two is decided by the
  // report kind and not by an empty definition.
  for (TGClass_ReportFooter* f : {Report()->ReportTopFooter(), Report()->ReportBottomFooter()}) {
    TGClass_ReportFooterLine* line = f->FooterLines()->AddLine();
    line->SetFooterLineType(trfoolt_text);
    line->SetFooterLineName(f == Report()->ReportTopFooter() ? QStringLiteral("TOP") : QStringLiteral("BOTTOM"));
  }
  for (const auto& c : cases) {
    Report()->SetReportType(c.Type);
    Report()->SetCalcReportType(c.Calc);
    auto grid = TGClass_GReport::CreateRoot();
    grid->Columns()->AddColumn()->Cells()->AddCell()->SetCellText(QStringLiteral("x"));
    // Lays out a hand-made grid and so bypasses generation and the data source. Each call replaces
    // the former table, which is why "x" appears once in every case.
    element->LayoutGReport(grid.get());
    EXPECT_EQ(LineTexts(element->GraphicDrawReport()), c.Lines) << int(c.Calc);
  }
}

TEST(DrawReportLoop, ALoopSelectionJoinsThePassesInOrderAndRestoresThePreSelection) {
  RegisterReportTestClasses();
  auto frame = TGClass_DrawReportTestFrame::CreateRoot();
  auto element = TGClass_LoopReport::CreateRoot();
  // Set up by hand instead of through the fixture, because the element here has to be the subclass
  // that overrides the generation pass.
  element->ParentQuarlo = frame.get();
  TGClass_PreSelection* pre = element->Report()->ReportDataSource()->PreSelection();
  // Three listed values make three passes, each with the first selector narrowed to one value.
  const QString loop = QStringLiteral("$PETRO$ HASLOOP ('S','G','T')");
  pre->Selectors()->AddSelector(QStringLiteral("Soil"), loop);
  // A second selector without a loop, there to show that the passes leave the others in place: the
  // count is still 2 at the end.
  pre->Selectors()->AddSelector({}, QStringLiteral("$N$ > 1"));
  element->Report()->SetReportType(grfrp_calculated);  // no footers
  element->Report()->SetCalcReportType(grfcrp_ListCompare);
  element->CreateElementPictures();
  ASSERT_EQ(element->Seen.size(), 3);
  ASSERT_NE(element->GraphicDrawReport(), nullptr);
  const TGClass_GraphicDrawReport* table = element->GraphicDrawReport();
  ASSERT_EQ(table->LineCount(), 3);
  // Column 0 of line i holds the expression that pass i saw, so the comparison proves that the
  // lines were joined in the order of the passes.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(table->GetCellText(0, i), element->Seen[i]);
  EXPECT_TRUE(element->Seen[0].contains(QLatin1String("S")) && element->Seen[1].contains(QLatin1String("G")) &&
              element->Seen[2].contains(QLatin1String("T")))
      << element->Seen.join(QLatin1Char(';')).toStdString();
  EXPECT_NE(element->Seen[0], element->Seen[1]);
  // The loop rewrites this selector while it runs. Both the macro and the default parameter must
  // be back afterwards, or the next generation would run with the value of the last pass.
  EXPECT_EQ(pre->Selectors()->Selector(0)->ExpressionMacro(), loop);
  EXPECT_EQ(pre->Selectors()->Selector(0)->SelectorDefaultParam(), QString());
  EXPECT_EQ(pre->Selectors()->Count(), 2);

  // A pass that raises: the error passes through and the pre-selection is restored.
  element->Seen.clear();
  element->RaiseIn = 1;
  EXPECT_THROW(element->CreateElementPictures(), EQuarloError);
  // The failing pass is counted, but the third one must not start after the error.
  EXPECT_EQ(element->Seen.size(), 2);
  EXPECT_EQ(pre->Selectors()->Selector(0)->ExpressionMacro(), loop);
  EXPECT_EQ(pre->Selectors()->Selector(0)->SelectorDefaultParam(), QString());
  // Neither the line of the first pass nor the complete table of the earlier run may remain after
  // a failed generation.
  EXPECT_EQ(element->GraphicDrawReport(), nullptr);
}

}  // namespace

// --- pages ---------------------------------------------------------------------------------------

namespace {

// A laid-out table of lines of the given heights (a negative height: a page-break line), with
// header heights of 200 on every page.
TQuarloPtr<TGClass_GraphicDrawReport> TableOfHeights(const QList<int>& AHeights) {
  // The page tests that use this helper have no fixture, so the classes are registered here before
  // the first object is made.
  RegisterReportTestClasses();
  auto table = TGClass_GraphicDrawReport::CreateRoot();
  table->HeaderHeight1 = table->HeaderHeight2 = 200;
  for (int h : AHeights) {
    TGClass_GReportLine* line = table->Lines()->AddLine();
    // The line already belongs to the table when it is counted, so the texts run from 1 while line
    // indexes run from 0.
    line->Cells()->AddCell()->SetCellText(QString::number(table->LineCount()));
    // The sign of the height picks the line type. A break line gets height 0 and takes no room of
    // its own; a height of 0 in the list would be an ordinary line without a break.
    line->IsNewPageLine = h < 0;
    line->GraphicLineHeight = h < 0 ? 0 : h;
    line->GraphicLineWidth = 300;
  }
  return table;
}

QString Ranges(const TFlexPages& APages) {
  QStringList out;
  for (const TPagePictRange& r : APages.PagePictures) out << QStringLiteral("%1-%2").arg(r.BeginPic).arg(r.EndPic);
  return QString::number(APages.PageCount) + QLatin1Char(':') + out.join(QLatin1Char(' '));
}

}  // namespace

TEST(ReportPages, LinesFillPagesOfTheElementsHeight) {
  struct {
    const char* Name;
    QList<int> Heights;
    // The height of a page, header included. With 1000, two lines fill it exactly: 200 + 400 + 400
    // = 1000. With 999 the second line no longer fits, so each line gets a page of its own.
    qint32 YWide;
    const char* Pages;
    // The room left on the last page. In the first case this is 1000 - 200 - 400 = 400; after the
    // page break it is 1000 - 200 - 300 = 500, because the break line adds no height.
    qint32 Free;
  } cases[] = {
      {"two lines fit exactly", {400, 400, 400}, 1000, "2:0-1 2-2", 400},
      {"one short of fitting", {400, 400, 400}, 999, "3:0-0 1-1 2-2", 399},
      {"a page break", {100, -1, 300}, 1000, "2:0-0 1-2", 500},
      {"a page break as the last line", {100, -1}, 1000, "1:0-1", 700},
      {"a line higher than the element stays alone", {1500, 100}, 1000, "2:0-0 1-1", 700},
  };
  for (const auto& c : cases) {
    auto table = TableOfHeights(c.Heights);
    TFlexPages pages;
    qint32 width = 0, free = 0;
    EXPECT_EQ(DistributeReportLines(*table, c.YWide, pages, width, free, nullptr), 0) << c.Name;
    EXPECT_EQ(Ranges(pages), QString::fromLatin1(c.Pages)) << c.Name;
    EXPECT_EQ(width, 300) << c.Name;
    EXPECT_EQ(free, c.Free) << c.Name;
  }
  auto tall = TableOfHeights({1500});
  TFlexPages pages;
  qint32 width = 0, free = 0;
  DistributeReportLines(*tall, 1000, pages, width, free, nullptr);
  // The limit is the full height of 1000 and not the 800 that remain below the header. The
  // function changes the line in the table passed to it.
  EXPECT_EQ(tall->Line(0)->GraphicLineHeight, 1000) << "cut to the element's height";
}

TEST(ReportPages, ARepeatedCaptionOpensEveryLaterPageOnce) {
  auto table = TableOfHeights({100, 300, 300, 300, 300, 300});
  table->Line(0)->IsRepeatDynCaption = true;
  table->Line(0)->IsDynCaption = true;
  // The same table is distributed twice. The caption copies of the first run are in its line list
  // by then, so the second run must not add to them: it has to end with 8 lines again.
  for (int run = 0; run < 2; ++run) {
    TFlexPages pages;
    qint32 width = 0, free = 0;
    ASSERT_EQ(DistributeReportLines(*table, 1000, pages, width, free, nullptr), 0);
    QStringList texts;
    QList<bool> inserted;
    for (int l = 0; l < table->LineCount(); ++l) {
      texts << table->Line(l)->Cell(0)->CellText();
      inserted << table->Line(l)->InsertedDynCaption;
    }
    // 200 + 100 + 300 + 300 on page 1; then the caption's copy opens pages 2 and 3.
    EXPECT_EQ(texts, (QStringList{"1", "2", "3", "1", "4", "5", "1", "6"})) << "run " << run;
    EXPECT_EQ(inserted, (QList<bool>{false, false, false, true, false, false, true, false})) << "run " << run;
    EXPECT_EQ(Ranges(pages), QStringLiteral("3:0-2 3-5 6-7")) << "run " << run;
  }
}

TEST(ReportPages, MoreThanAThousandPagesIsACalculationError) {
  // Header and line together need 200 + 900 = 1100, more than a page, so each of the 1200 lines
  // takes a page of its own.
  QList<int> heights(1200, 900);
  auto table = TableOfHeights(heights);
  TFlexPages pages;
  qint32 width = 0, free = 0;
  EXPECT_EQ(DistributeReportLines(*table, 1000, pages, width, free, nullptr), 4);
  // Counting stops one page past the limit, which is enough to recognise the error without working
  // through the remaining lines.
  EXPECT_EQ(pages.PageCount, kMaxReportPages + 1);
  // One line of 700 fits below the header and a second does not, so this makes exactly as many
  // pages as the limit allows. The limit itself is still valid, and reusing pages shows that the
  // old count is overwritten.
  auto fits = TableOfHeights(QList<int>(kMaxReportPages, 700));
  EXPECT_EQ(DistributeReportLines(*fits, 1000, pages, width, free, nullptr), 0);
  EXPECT_EQ(pages.PageCount, kMaxReportPages);
}

TEST(ReportPages, AlignmentOffsetsOfTheTable) {
  RegisterReportTestClasses();
  auto report = TGClass_Report::CreateRoot();
  auto table = TGClass_GraphicDrawReport::CreateRoot();
  for (int w : {100, 200, 100}) {
    TGClass_GReportColumnDefault* d = table->ColumnDefaults()->AddDefault();
    d->ColParams()->ColumnWidthDynamic = w;
    // The two columns of width 100 are the empty ones. Their sum of 200 is the room for horizontal
    // alignment: 200 for right, half of it for centred.
    d->ColParams()->IsEmptyColumn = w == 100;
  }
  struct {
    const char* Name;
    TGrfReportType Type;
    bool Fixed;
    TReportHorizontalAlign Hor;
    TReportVerticalAlign Ver;
    qint32 Pages, Horizontal, Vertical;
  } cases[] = {
      {"top left", grfrp_basic, false, rha_Left, rva_Top, 1, 0, 0},
      {"bottom right", grfrp_basic, false, rha_Right, rva_Bottom, 1, 200, 300},
      {"centred", grfrp_basic, false, rha_Center, rva_Center, 1, 100, 150},
      {"two pages", grfrp_basic, false, rha_Right, rva_Bottom, 2, 200, 0},
      {"a fixed width", grfrp_basic, true, rha_Right, rva_Bottom, 1, 0, 300},
      {"a calculated report", grfrp_calculated, false, rha_Right, rva_Bottom, 1, 0, 0},
  };
  for (const auto& c : cases) {
    report->SetReportType(c.Type);
    report->ReportColsDef()->SetUseReportWidthFixed(c.Fixed);
    report->ReportColsDef()->SetReportHorizontalAlign(c.Hor);
    report->ReportColsDef()->SetReportVerticalAlign(c.Ver);
    // Starts at -1 so that an expected 0 has to be written by the function and cannot be a
    // leftover.
    qint32 h = -1, v = -1;
    // The 300 is the free height. It is used in full for bottom and halved for centred, but only
    // with a single page: with two pages the vertical offset is 0. A fixed width removes the
    // horizontal offset, and a calculated report gets neither.
    ReportAlignOffsets(*report, *table, c.Pages, 300, h, v);
    EXPECT_EQ(h, c.Horizontal) << c.Name;
    EXPECT_EQ(v, c.Vertical) << c.Name;
  }
}

TEST_F(DrawReport, TheLayoutSpreadsTheTableAndReportsTooManyPages) {
  Report()->ReportCols()->FreeAll();
  Report()->ReportCols()->AddColumn()->ColParams()->SetColumnWidth(300);
  Report()->ReportCols()->AddColumn()->ColParams()->SetColumnWidth(200);
  element->Basic()->SetYWide(1000);
  // The grid is filled column by column: cell l of each column becomes part of line l.
  // LayoutGReport builds the table first, and CalcDraw then spreads it over the pages, so the two
  // calls have to stay in this order.
  const auto layout = [&](int ALines) {
    auto grid = TGClass_GReport::CreateRoot();
    for (int c = 0; c < 2; ++c) {
      TGClass_GReportCells* cells = grid->Columns()->AddColumn()->Cells();
      for (int l = 0; l < ALines; ++l) cells->AddCell()->SetCellText(QString::number(l));
    }
    element->LayoutGReport(grid.get());
    element->CalcDraw();
  };
  layout(3);
  EXPECT_TRUE(element->CalcOK);
  EXPECT_TRUE(element->CanDrawReport());
  EXPECT_EQ(element->CALC_GetPageCount(), 1);
  // The element takes its width from the table: 300 + 200 = 500.
  EXPECT_EQ(element->Basic()->XWide(), 500) << "the width of the widest line";
  // The range starts at -1 so that the expected 0 to 0 shows it has been filled in.
  qint32 wide = 0, beg = -1, end = -1;
  EXPECT_TRUE(element->GetMinElWide(0, wide, beg, end));
  EXPECT_EQ(wide, 500);
  EXPECT_EQ(beg, 0);
  EXPECT_EQ(end, 0);
  // Lines of at least the minimum row height on an element of height 1: one page each.
  element->Basic()->SetYWide(1);
  layout(kMaxReportPages + 20);
  EXPECT_FALSE(element->CalcOK);
  // The same error number that DistributeReportLines returns for too many pages, passed on by the
  // element.
  EXPECT_EQ(element->CalcError, 4);
  // The element's own problem is checked with a database in the frame, so one is set before
  // asking.
  auto database = TGClass_ScaleParams::CreateRoot();
  frame->Database = database.get();
  TQL_ProblemInfo problem;
  element->GetProblemInfo(problem);
  EXPECT_EQ(problem.ProblemMsg, 1191);
  EXPECT_EQ(problem.SolutionMsg, 1576);
  EXPECT_FALSE(element->CanDrawReport());
  EXPECT_FALSE(element->GetMinElWide(0, wide, beg, end));
}

TEST_F(DrawReport, EachPageDrawsItsHeaderAndLinesOnly) {
  auto graphic = elementtest::TGClass_GeoGraphic::CreateRoot();
  graphic->UsePage();
  // Hangs the frame below the graphic so that the element can reach the page whose current number
  // the test changes.
  frame->ParentQuarlo = graphic.get();
  Report()->ReportCols()->FreeAll();
  TGClass_ReportCol* col = Report()->ReportCols()->AddColumn();
  col->ColParams()->SetColumnWidth(600);
  col->ColParams()->SetColumnTitle(QStringLiteral("Sample"));
  element->Basic()->SetYWide(600);
  auto grid = TGClass_GReport::CreateRoot();
  TGClass_GReportCells* cells = grid->Columns()->AddColumn()->Cells();
  // The two digits keep the names distinct as substrings: without padding, a search for S1 would
  // also hit S10 to S19.
  const auto name = [](int l) { return QStringLiteral("S%1").arg(l, 2, 10, QLatin1Char('0')); };
  for (int l = 0; l < 40; ++l) cells->AddCell()->SetCellText(name(l));
  element->LayoutGReport(grid.get());
  element->CalcDraw();
  ASSERT_TRUE(element->CalcOK);
  // Pages 1 and 2 are drawn below; a third makes sure that page 2 is not the last and is cut off
  // at both ends.
  ASSERT_GT(element->CALC_GetPageCount(), 2);
  TFlexPages* pages = element->CALC_GetFlexPages();
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  TQL_DrawOptions options;
  for (int page : {1, 2}) {
    graphic->Page->PageInformation.CurrentPage = page;
    // A new recorder for each page, so that texts drawn on page 1 cannot satisfy the checks for
    // page 2.
    TRecordingDC dc;
    element->DrawToDevice(&dc, nullptr, world, options);
    const QString calls = dc.CallsNamed({QStringLiteral("TextOut")}).join(QLatin1Char('\n'));
    EXPECT_TRUE(calls.contains(QLatin1String("Sample"))) << "the header repeats on page " << page;
    // All 40 names are checked on each page: those inside the page's line range must be drawn and
    // the others must not. Pages count from 1 and line indexes from 0, so l can be compared
    // directly with the range.
    for (int l = 0; l < 40; ++l)
      EXPECT_EQ(calls.contains(name(l)), l >= pages->BeginPic(page) && l <= pages->EndPic(page))
          << name(l).toStdString() << " on page " << page;
    EXPECT_GT(element->GetPagePictEnd(page), element->Basic()->YPos());
    EXPECT_LE(element->GetPagePictEnd(page) - element->Basic()->YPos(), 600);
  }
  // A page beyond the table draws nothing, unless a one-page table continues on every page.
  graphic->Page->PageInformation.CurrentPage = element->CALC_GetPageCount() + 1;
  qint32 mapped = 0;
  EXPECT_FALSE(element->CheckDrawReport(mapped));
  // On such a page the table ends where it begins, so it takes no height there.
  EXPECT_EQ(element->GetPagePictEnd(mapped), element->Basic()->YPos());
  // High enough for all 40 lines on one page. The new height takes effect with the CalcDraw that
  // follows.
  element->Basic()->SetYWide(100000);
  element->CalcDraw();
  ASSERT_EQ(element->CALC_GetPageCount(), 1);
  // The graphic is still on the later page set above. A one-page table does not show there by
  // itself; only the layout switch maps that page back to page 1.
  EXPECT_FALSE(element->CheckDrawReport(mapped));
  Report()->ReportLayout()->SetSinglePageContinue(true);
  EXPECT_TRUE(element->CheckDrawReport(mapped));
  EXPECT_EQ(mapped, 1);
  TRecordingDC dc;
  element->DrawToDevice(&dc, nullptr, world, options);
  EXPECT_TRUE(dc.CallsNamed({QStringLiteral("TextOut")}).join(QLatin1Char('\n')).contains(name(39)));
  // A table that no longer lays out draws no lines.
  element->CalcOK = false;
  // Removes the texts of the previous drawing, which would otherwise keep the list from being
  // empty.
  dc.Clear();
  element->DrawToDevice(&dc, nullptr, world, options);
  EXPECT_TRUE(dc.CallsNamed({QStringLiteral("TextOut")}).isEmpty());
}

// An edited setting of the definition reaches the laid-out table: a header setting (or no
// sender) refreshes the table's header and column defaults and keeps its lines; a setting
// under a cell design, a year statistic, a grain-size configuration, a lab text or a footer
// line generates the table again (here without a data engine: no table).
TEST_F(DrawReport, EditedSettingsReachTheLaidOutTable) {
  Report()->ReportCols()->FreeAll();
  TGClass_ReportCol* col = Report()->ReportCols()->AddColumn();
  col->ColParams()->SetColumnWidth(600);
  col->ColParams()->SetColumnTitle(QStringLiteral("Sample"));
  TGClass_GReportCellDesign* design = col->CellDesigns()->AddDesign();
  TGClass_ReportFooterLine* footer = Report()->ReportBottomFooter()->FooterLines()->AddLine();
  // Leaves room for everything on one page, so the changes below are not mixed up with a new page
  // division.
  element->Basic()->SetYWide(100000);
  struct TCase {
    const char* Name;
    bool CalcDraw;
    // A function and not a pointer, so that the sender is fetched when its case runs.
    std::function<TG_Quarlo*()> Sender;
    bool Regenerates;
  };
  const std::vector<TCase> cases = {
      {"header, redraw", false, [&]() -> TG_Quarlo* { return Report()->ReportHeader(); }, false},
      {"header font, relayout", true, [&]() -> TG_Quarlo* { return Report()->ReportHeader()->Font(); }, false},
      {"no sender, redraw", false, []() -> TG_Quarlo* { return nullptr; }, false},
      {"cell design font, redraw", false, [&]() -> TG_Quarlo* { return design->Font(); }, true},
      {"cell design, relayout", true, [&]() -> TG_Quarlo* { return design; }, true},
      {"year statistic, relayout", true, [&]() -> TG_Quarlo* { return Report()->ReportYearStat(); }, true},
      {"grain configuration A", true, [&]() -> TG_Quarlo* { return Report()->ReportGrainConfigA(); }, true},
      {"grain configuration F", false, [&]() -> TG_Quarlo* { return Report()->ReportGrainConfigF(); }, true},
      {"grain configuration", true, [&]() -> TG_Quarlo* { return Report()->ReportGrainConfigMain(); }, true},
      {"footer line", false, [&]() -> TG_Quarlo* { return footer; }, true},
  };
  // Makes the two outcomes distinguishable: a regeneration finds no engine and leaves no table,
  // while a mere refresh keeps the one laid out by hand.
  frame->MesData.reset();
  for (const TCase& c : cases) {
    // Turned on again for each case, because the case before switched it off; the table is then
    // laid out with a header whose height is above 0.
    Report()->ReportHeader()->SetDrawHeader(true);
    auto grid = TGClass_GReport::CreateRoot();
    TGClass_GReportCells* cells = grid->Columns()->AddColumn()->Cells();
    for (int l = 0; l < 3; ++l) cells->AddCell()->SetCellText(QString::number(l));
    element->LayoutGReport(grid.get());
    element->CalcDraw();
    ASSERT_TRUE(element->GraphicDrawReport()) << c.Name;
    ASSERT_GT(element->GraphicDrawReport()->HeaderHeight1, 0) << c.Name;
    const int lines = element->GraphicDrawReport()->LineCount();
    // Changes the definition after the layout. The laid-out table has its own header settings,
    // which follow only when the element is told of the change below.
    Report()->ReportHeader()->SetDrawHeader(false);
    TRecordingDC dc;
    // The two notifications differ in whether a recalculation belongs to them; the choice between
    // refreshing and regenerating depends on the sender alone.
    if (c.CalcDraw)
      element->PropertyChangeCalcDraw(&dc, c.Sender());
    else
      element->PropertyChangeRedraw(c.Sender());
    if (c.Regenerates) {
      EXPECT_FALSE(element->HasPict()) << c.Name;
      continue;
    }
    const TGClass_GraphicDrawReport* table = element->GraphicDrawReport();
    ASSERT_TRUE(table) << c.Name;
    // An unchanged line count shows that the hand-made lines survived, so only the settings were
    // copied over.
    EXPECT_EQ(table->LineCount(), lines) << c.Name;
    EXPECT_FALSE(table->Header()->DrawHeader()) << c.Name;
    // The redraw notification does not have to recompute heights, so the layout is calculated here
    // before the header height is checked.
    element->CalcDraw();
    EXPECT_EQ(table->HeaderHeight1, 0) << c.Name << ": no band of the old height";
  }
}
