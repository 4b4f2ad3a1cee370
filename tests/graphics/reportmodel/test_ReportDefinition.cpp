// The report definition: what a new one holds, what older stored ones load as, the kind
// tests over the data-source text, the tree the definition shows, the run-time column
// widths, and the settings of the calculated kinds.
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "base/Clock.h"
#include "base/Quarlo.Dialogs.h"
#include "base/SysFormat.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reportmodel/TG_ReportFooter.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

// Every test starts with a newly created report. Older stored reports are imitated by freeing a
// property or child and then passing the report through Reloaded, because the adjustments for old
// data happen while loading.
class ReportDefinition : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    report = TGClass_Report::CreateRoot();
  }
  // The report as it loads from what it writes.
  TQuarloPtr<TGClass_Report> Reloaded(TGClass_Report& AReport) {
    // The copy is a separate object, so a test can compare what loading changed with the original,
    // which keeps its own settings.
    TQuarloPtr<TGClass_Report> copy = TGClass_Report::CreateRoot();
    copy->LoadQuarloClassFromBytes(AReport.SaveQuarloClassToBytes());
    return copy;
  }
  void SetSource(const QString& Text) { report->ReportDataSource()->SetDataSource(Text); }
  // Leaving out the second argument also resets the calculated kind to unknown. A test that needs
  // a basic report with a leftover calculated kind must pass both or change the report type alone.
  void SetKind(TGrfReportType AType, TGrfCalcReportType AKind = grfcrp_unknown) {
    report->SetReportType(AType);
    report->SetCalcReportType(AKind);
  }
  TQuarloPtr<TGClass_Report> report;
};

TEST_F(ReportDefinition, ANewReportIsABasicReportWithEveryChild) {
  EXPECT_EQ(report->ReportType(), grfrp_basic);
  EXPECT_EQ(report->CalcReportType(), grfcrp_unknown);
  EXPECT_TRUE(report->ReportHeader()->DrawHeader());
  EXPECT_EQ(report->ReportCols()->ColumnCount(), 1);
  // The children have the numbers 2 to 19. Numbers 5 and 9 are left out because they need not be
  // child objects; 5, for one, is written as a plain byte in the tree test below.
  for (int ident = 2; ident <= 19; ++ident)
    if (ident != 5 && ident != 9) { EXPECT_NE(report->GetChildObject(ident), nullptr) << ident; }
  // The pointers are compared, so both the order and the identity of the children count. A basic
  // report shows the column definition here, whereas calculated kinds show the columns themselves.
  EXPECT_EQ(report->TreeChildren(),
            (QList<TG_Quarlo*>{report->ReportDataSource(), report->ReportColsDef(), report->ReportHeader(),
                               report->ReportTopFooter(), report->ReportBottomFooter(), report->ReportLayout()}));
  EXPECT_EQ(report->GetUserClassName(), QStringLiteral("Report type"));
  EXPECT_EQ(report->ReportGrainConfigF()->GetUserClassName(), QStringLiteral("Sieve analysis"));
  EXPECT_EQ(report->ReportGrainConfigFPre()->GetUserClassName(), QStringLiteral("Presieve"));
  EXPECT_EQ(report->ReportBottomFooter()->GetUserClassName(), QStringLiteral("Footers"));
  EXPECT_EQ(report->ReportTopFooter()->GetUserClassName(), QStringLiteral("Headers"));

  auto params = TGClass_ReportParams::CreateRoot();
  ASSERT_NE(params->Report(), nullptr);
  EXPECT_EQ(params->Report()->SortID, 1);
  EXPECT_EQ(params->GetUserClassName(), QStringLiteral("Properties"));

  const TGClass_ReportLayout* layout = report->ReportLayout();
  EXPECT_EQ((QList<int>{layout->TopMargin(), layout->BottomMargin(), layout->LeftMargin(), layout->RightMargin()}),
            (QList<int>{20, 20, 20, 20}));
}

TEST_F(ReportDefinition, TheTreeFollowsTheKind) {
  // A calculated report whose kind is still unknown has nothing to show, not even its data source.
  SetKind(grfrp_calculated);
  EXPECT_TRUE(report->TreeChildren().isEmpty());
  struct Case {
    TGrfCalcReportType Kind;
    QList<TG_Quarlo*> Children;
  };
  // A short alias keeps the table readable. The lists hold pointers into this one report, so it
  // must stay alive and keep its children while the loop runs.
  TGClass_Report& r = *report;
  const QList<Case> cases{
      {grfcrp_ListCompare, {r.ReportDataSource(), r.ListComparison(), r.ReportCols(), r.ReportHeader(), r.ReportLayout()}},
      {grfcrp_Statistic,
       {r.ReportDataSource(), r.ReportStat(), r.ReportCols(), r.ReportHeader(), r.ReportTopFooter(),
        r.ReportBottomFooter(), r.ReportLayout()}},
      {grfcrp_Plausi, {r.ReportDataSource(), r.PlausiCalculator(), r.ReportCols(), r.ReportHeader(), r.ReportLayout()}},
      {grfcrp_YearStatistic, {r.ReportDataSource(), r.ReportYearStat(), r.ReportLayout()}},
      {grfcrp_Labor, {r.ReportDataSource(), r.ReportLabor(), r.ReportCols(), r.ReportHeader(), r.ReportLayout()}},
      {grfcrp_GrainF, {r.ReportGrainConfigF(), r.ReportLayout()}},
      {grfcrp_GrainA, {r.ReportGrainConfigA(), r.ReportLayout()}},
      {grfcrp_GrainMain, {r.ReportGrainConfigMain(), r.ReportLayout()}},
      {grfcrp_GrainFPre, {r.ReportGrainConfigFPre(), r.ReportLayout()}},
  };
  for (const Case& c : cases) {
    // The report type stays calculated for the whole loop, so the kind alone decides the list. The
    // grain-size kinds show no data source, columns or header, just their configuration and the
    // layout.
    report->SetCalcReportType(c.Kind);
    EXPECT_EQ(report->TreeChildren(), c.Children) << int(c.Kind);
  }
  // The raw byte gets past the typed setter, as a stored file could. A kind that has no list, and
  // likewise the unlisted report type written below, must give an empty tree and no guess at a
  // near match.
  report->SetPVByte(5, 10);
  EXPECT_TRUE(report->TreeChildren().isEmpty());
  report->SetPVByte(1, 2);
  EXPECT_TRUE(report->TreeChildren().isEmpty());

  // the layout shows two children in a particle size parameter report, four elsewhere
  SetKind(grfrp_calculated, grfcrp_GrainMain);
  // The layout takes its children from the kind of the report it belongs to, so the same object
  // answers differently after SetKind. A layout created without a report cannot ask and shows
  // nothing.
  TGClass_ReportLayout* layout = report->ReportLayout();
  EXPECT_EQ(layout->TreeChildren(), (QList<TG_Quarlo*>{layout->BackGround(), layout->Boundaries()}));
  SetKind(grfrp_basic);
  EXPECT_EQ(layout->TreeChildren(), (QList<TG_Quarlo*>{layout->BackGround(), layout->Boundaries(),
                                                       layout->HorLines(), layout->VerLines()}));
  EXPECT_TRUE(TGClass_ReportLayout::CreateRoot()->TreeChildren().isEmpty());
}

TEST_F(ReportDefinition, TheColumnHeaderOfOlderAndGrainSizeReports) {
  // stored with columns and without a header: drawn without one
  report->FreeObject(10);
  // A new header draws by default, so loading has to switch it off when none was stored. Otherwise
  // old reports would suddenly show a column header they never had.
  EXPECT_FALSE(Reloaded(*report)->ReportHeader()->DrawHeader());
  // stored with a header: as stored
  auto other = TGClass_Report::CreateRoot();
  EXPECT_TRUE(Reloaded(*other)->ReportHeader()->DrawHeader());
  // a grain-size report never, even when stored with True
  for (TGrfCalcReportType kind : {grfcrp_GrainF, grfcrp_GrainA, grfcrp_GrainMain, grfcrp_GrainFPre}) {
    other->SetCalcReportType(kind);
    // The flag is set to True before each save, so the False that comes back can only be the work
    // of loading. The lab report afterwards shows that the rule hangs on the kind, as its True
    // survives.
    other->ReportHeader()->SetDrawHeader(true);
    EXPECT_FALSE(Reloaded(*other)->ReportHeader()->DrawHeader()) << int(kind);
  }
  other->SetCalcReportType(grfcrp_Labor);
  other->ReportHeader()->SetDrawHeader(true);
  EXPECT_TRUE(Reloaded(*other)->ReportHeader()->DrawHeader());
}

TEST_F(ReportDefinition, FixedReportWidthScalesTheColumns) {
  TGClass_ReportCols* cols = report->ReportCols();
  // The default column is removed first; its width of 200 would otherwise enter the sum and shift
  // every figure below.
  cols->FreeAll();
  for (int width : {400, 200}) cols->AddColumn()->ColParams()->SetColumnWidth(quint16(width));
  // While the fixed width is off, preparing copies the set width unchanged, here 400.
  report->PrepareColWide();
  EXPECT_EQ(cols->Column(0)->ColParams()->ColumnWidthDynamic, 400);
  report->ReportColsDef()->SetUseReportWidthFixed(true);
  report->ReportColsDef()->SetReportWidthFixed(1000);
  report->PrepareColWide();
  // The fixed width is shared in proportion to the set widths and rounded: 400 x 1000 / 600 =
  // 666.7 gives 667, and 200 x 1000 / 600 = 333.3 gives 333.
  EXPECT_EQ(cols->Column(0)->ColParams()->ColumnWidthDynamic, 667);
  EXPECT_EQ(cols->Column(1)->ColParams()->ColumnWidthDynamic, 333);

  // an empty column stays out of the sum but is scaled too
  TGClass_ReportCol* empty = cols->AddColumn();
  empty->ColParams()->SetColumnWidth(100);
  empty->ColParams()->IsEmptyColumn = true;
  report->PrepareColWide();
  // The divisor stays at 600 because the empty column is not counted, but its own width is scaled
  // by the same factor: 100 x 1000 / 600 = 166.7 gives 167. The other columns keep their shares,
  // so the three widths together exceed 1000.
  EXPECT_EQ(empty->ColParams()->ColumnWidthDynamic, 167);
  EXPECT_EQ(cols->Column(1)->ColParams()->ColumnWidthDynamic, 333);

  // halves to even: 1 x 250 / 500 = 0.5 -> 0, 3 x 250 / 500 = 1.5 -> 2
  for (const auto& [fixed, expected] : {std::pair{1, 0}, std::pair{3, 2}}) {
    // The columns are rebuilt for each round, which also gets rid of the empty one from above.
    // Fixed width is still switched on from before, so only its value needs setting.
    cols->FreeAll();
    for (int width : {250, 250}) cols->AddColumn()->ColParams()->SetColumnWidth(quint16(width));
    report->ReportColsDef()->SetReportWidthFixed(fixed);
    report->PrepareColWide();
    EXPECT_EQ(cols->Column(0)->ColParams()->ColumnWidthDynamic, expected) << fixed;
  }
  // nothing to share: every width 0
  for (TGClass_ReportCol* col : cols->Columns()) col->ColParams()->IsEmptyColumn = true;
  // With every column empty the sum is 0, and the preparation must yield 0 instead of dividing by
  // it.
  report->PrepareColWide();
  EXPECT_EQ(cols->Column(0)->ColParams()->ColumnWidthDynamic, 0);
}

TEST_F(ReportDefinition, DataRoutesAndKindTests) {
  TGClass_ReportDataSource* source = report->ReportDataSource();
  SetSource(QStringLiteral("->SMPREP:GDT"));
  // DataSource ends at the colon and FullDataSource keeps the suffix. The kind tests have to work
  // on the short form, or "->SMPREP:GDT" would not count as measured data.
  EXPECT_EQ(source->DataSource(), QStringLiteral("->SMPREP"));
  EXPECT_EQ(source->FullDataSource(), QStringLiteral("->SMPREP:GDT"));
  EXPECT_TRUE(source->HasMessReportDesc());
  EXPECT_TRUE(report->IsBasicMessReport());
  EXPECT_TRUE(report->CanUseLayerSelections());
  EXPECT_FALSE(report->IsSVDataReport());

  struct Case {
    const char* Text;
    bool Mess, Query, QOM;
  };
  // The fixed names must match whole and in upper case: "->smprep" and "->SMPREPX" are neither
  // measured data nor a query. A blank after the arrow marks a named query, while "->UTQREP" is
  // the one name without it that counts as a query. Whatever is neither of the two falls to
  // IsSVDataReport.
  for (const Case& c : {Case{"->smprep", false, false, false}, Case{"->FILREP", true, false, false},
                        Case{"->UTQREP", false, true, true}, Case{"->utqrep", false, false, false},
                        Case{"->UTQREPX", false, false, false}, Case{"-> Boreholes deeper than 10 m", false, true, false},
                        Case{"->SMPREPX", false, false, false}}) {
    SetSource(QString::fromUtf8(c.Text));
    EXPECT_EQ(source->HasMessReportDesc(), c.Mess) << c.Text;
    EXPECT_EQ(source->HasQueryReportDesc(), c.Query) << c.Text;
    EXPECT_EQ(report->IsReportQOMQuery(), c.QOM) << c.Text;
    EXPECT_EQ(report->IsSVDataReport(), !c.Mess && !c.Query) << c.Text;
  }

  SetSource(QStringLiteral("%dssumtab"));
  EXPECT_TRUE(report->IsDataSequenceSummaryReport());
  EXPECT_TRUE(report->HandleDataSequences());
  // The same source text gives another answer once the report is a statistic: it is no longer a
  // summary report but counts as a measured-data report.
  SetKind(grfrp_calculated, grfcrp_Statistic);
  EXPECT_FALSE(report->IsDataSequenceSummaryReport());
  EXPECT_TRUE(report->IsMessReport());

  SetSource(QStringLiteral(">DS:Water levels"));
  EXPECT_TRUE(report->IsDataSequenceReport());
  EXPECT_EQ(report->GetReportDataSourceSequenceName(), QStringLiteral("Water levels"));
  // With no object given, the name comes from the data source, being the text after ">DS:". The
  // prefix is case-sensitive, so ">ds:" gives an empty name and no sequence report.
  EXPECT_EQ(report->GetDataSequenceName(nullptr), QStringLiteral("Water levels"));
  SetSource(QStringLiteral(">ds:Water levels"));
  EXPECT_EQ(report->GetDataSequenceName(nullptr), QString());
  EXPECT_FALSE(report->IsDataSequenceReport());
  EXPECT_EQ(report->GetReportDataSourceSequenceName(), QString());
  SetSource(QStringLiteral(">DYM:Pump test"));
  EXPECT_TRUE(report->IsDynamicMeasurementReport());

  // the statistic tests of the report and its data source
  EXPECT_TRUE(report->IsReportStatistic());
  EXPECT_FALSE(report->IsReportGesamtStatistic());
  // A statistic becomes an overall one when the objects are merged. The report and its data source
  // both have to see this switch, as each has its own test for it.
  report->ReportStat()->SetMergeAllMFrameObjects(true);
  EXPECT_TRUE(report->IsReportGesamtStatistic());
  EXPECT_TRUE(report->UseMergedMFrameStatistic());
  EXPECT_TRUE(source->IsReportBaseAndQueryStatistic());
  // Changing the report type leaves the calculated kind stored. The report checks both and says
  // no, while the data source looks at the kind alone, so the two may disagree.
  report->SetReportType(grfrp_basic);
  EXPECT_FALSE(report->IsReportStatistic());
  EXPECT_TRUE(source->IsReportStatistic());  // by the stored kind alone
  EXPECT_TRUE(source->CanUseObjectIDQuery());
  SetSource(QStringLiteral("->UTQREP"));
  // A query by object ID was allowed for the ">DYM:" source above, and the source text alone takes
  // it away here.
  EXPECT_FALSE(source->CanUseObjectIDQuery());

  SetKind(grfrp_calculated, grfcrp_Labor);
  EXPECT_FALSE(report->IsLaborReportMultiAnalyses());
  // Two settings are needed: the switch and a count above the default. The switch alone changes
  // nothing; with a count of 3 the report shows several analyses.
  report->ReportLabor()->SetShowMultiAnalyses(true);
  EXPECT_FALSE(report->IsLaborReportMultiAnalyses());
  report->ReportLabor()->SetMultiAnalysesCount(3);
  EXPECT_TRUE(report->IsLaborReportMultiAnalyses());
  SetKind(grfrp_calculated, grfcrp_GrainFPre);
  EXPECT_TRUE(report->IsReportGrain());
  // The grain kind is still stored here, but it has no meaning in a basic report, so the test must
  // look at the report type as well.
  SetKind(grfrp_basic, grfcrp_GrainFPre);
  EXPECT_FALSE(report->IsReportGrain());

  EXPECT_FALSE(report->HasFooters());
  // One line in the top footer is enough, while the bottom footer is still empty.
  report->ReportTopFooter()->FooterLines()->AddLine();
  EXPECT_TRUE(report->HasFooters());
}

TEST_F(ReportDefinition, AnnualStatisticsShowNoDataSourceChildren) {
  TGClass_ReportDataSource* source = report->ReportDataSource();
  // With no source chosen, the selectors appear directly in the tree in place of the preselection
  // that holds them. With "->INVREP" the second entry is the preselection itself.
  EXPECT_EQ(source->TreeChildren(), (QList<TG_Quarlo*>{source->ReportLineOptions.get(),
                                                       source->PreSelection()->Selectors(), source->TableSelection()}));
  SetSource(QStringLiteral("->INVREP"));
  EXPECT_EQ(source->TreeChildren().at(1), source->PreSelection());
  // Annual statistics hide the children whatever the source is; "->INVREP" is still set from the
  // lines above.
  SetKind(grfrp_calculated, grfcrp_YearStatistic);
  EXPECT_TRUE(source->TreeChildren().isEmpty());
  EXPECT_EQ(source->ReportLineOptions->GetUserClassName(), QStringLiteral("Line options"));
}

TEST_F(ReportDefinition, ColumnsThatAllRemovedDuplicatesBecomeALineOption) {
  TGClass_ReportCols* cols = report->ReportCols();
  cols->FreeAll();
  for (int i = 0; i < 3; ++i) cols->AddColumn()->ColParams()->SetRemoveDuplicateEntrys(true);
  // stored before the line option existed
  report->ReportDataSource()->FreeObject(10);
  // The missing line options mark the data as old. Because all three columns remove duplicates,
  // loading turns that into the line option and clears the columns, so the same wish is not stored
  // in two places.
  TQuarloPtr<TGClass_Report> old = Reloaded(*report);
  EXPECT_TRUE(old->ReportDataSource()->RemoveDuplicateLines());
  for (TGClass_ReportCol* col : old->ReportCols()->Columns()) EXPECT_FALSE(col->ColParams()->RemoveDuplicateEntrys());

  // a newer report keeps what it stored
  auto newer = TGClass_Report::CreateRoot();
  newer->ReportCols()->FreeAll();
  for (int i = 0; i < 3; ++i) newer->ReportCols()->AddColumn()->ColParams()->SetRemoveDuplicateEntrys(true);
  // This report was saved with its line options, so the columns' settings are taken as meant and
  // left alone, although all of them are on here too.
  TQuarloPtr<TGClass_Report> kept = Reloaded(*newer);
  EXPECT_FALSE(kept->ReportDataSource()->RemoveDuplicateLines());
  for (TGClass_ReportCol* col : kept->ReportCols()->Columns()) EXPECT_TRUE(col->ColParams()->RemoveDuplicateEntrys());

  // one column without the option: no change
  report->ReportCols()->Column(1)->ColParams()->SetRemoveDuplicateEntrys(false);
  // The old form alone does not trigger the change. With column 1 off, whole lines were never
  // being removed, and a line option would alter what the report shows.
  EXPECT_FALSE(Reloaded(*report)->ReportDataSource()->RemoveDuplicateLines());
}

TEST_F(ReportDefinition, NamesAndDataTypesAQueryMustDeliver) {
  report->ReportCols()->Column(0)->SetText(QStringLiteral("$HYD:NO3$"));
  report->ReportDataSource()->TableSelection()->SetExpressionMacro(QStringLiteral("$CHE:PB$ > 1"));
  QStringList types;
  report->GetUsedDatTypes(types);
  // The selection is asked before the columns, hence CHE before HYD.
  EXPECT_EQ(types, (QStringList{QStringLiteral("CHE"), QStringLiteral("HYD")}));

  SetKind(grfrp_calculated, grfcrp_ListCompare);
  // The list has to be emptied first, because GetUsedDatTypes adds to what is already there.
  types.clear();
  report->GetUsedDatTypes(types);
  // A list comparison takes the type of its base in place of those in the columns, so HYD from the
  // column text is gone. The base type has not been set yet and is added as an empty string, which
  // callers have to expect.
  EXPECT_EQ(types, (QStringList{QStringLiteral("CHE"), QString()}));  // the empty base type too
  QStringList fields;
  report->AddQueryFieldNames(fields);
  QStringList selectionOnly;
  report->ReportDataSource()->TableSelection()->AddQueryFieldNames(selectionOnly);
  EXPECT_EQ(fields, selectionOnly);

  // The marker values reveal which outputs a call writes. A list comparison overwrites all three;
  // a basic report returns False and leaves them as they were.
  QString type = QStringLiteral("unchanged"), program = QStringLiteral("unchanged");
  bool select = true;
  report->ListComparison()->Base()->SetDataType(QStringLiteral("HYD"));
  EXPECT_TRUE(report->SetMesProgram(QStringLiteral("CHE"), QStringLiteral("Metals")));
  EXPECT_TRUE(report->GetMesProgram(type, program, select));
  // The program name is taken over, but the type stays HYD as set at the base: the CHE passed to
  // SetMesProgram does not replace it.
  EXPECT_EQ(type, QStringLiteral("HYD"));
  EXPECT_EQ(program, QStringLiteral("Metals"));
  EXPECT_FALSE(select);

  SetKind(grfrp_basic);
  type = program = QStringLiteral("unchanged");
  select = true;
  EXPECT_FALSE(report->GetMesProgram(type, program, select));
  EXPECT_EQ(type, QStringLiteral("unchanged"));
  EXPECT_EQ(program, QStringLiteral("unchanged"));
  EXPECT_TRUE(select);
  EXPECT_FALSE(report->SetMesProgram(QStringLiteral("CHE"), QStringLiteral("Metals")));
}

TEST_F(ReportDefinition, ListComparisonSettings) {
  TGClass_ListComparisonBase* base = report->ListComparison()->Base();
  EXPECT_EQ(base->ParameterSourceType(), pms_Auto);
  EXPECT_EQ(report->ListComparison()->Params(), report->ListComparison()->AutoParams()->Params());
  base->SetDataType(QStringLiteral("HYD"));
  // A stored comparison without this property dates from when parameters were listed by hand.
  // Loading therefore picks the manual source, although a new comparison starts with automatic;
  // the default would hide the user's own list.
  base->FreeI(base->FindProperty(4));  // stored before the parameter source existed
  TQuarloPtr<TGClass_Report> old = Reloaded(*report);
  EXPECT_EQ(old->ListComparison()->Base()->ParameterSourceType(), pms_Manuell);
  EXPECT_EQ(old->ListComparison()->Params(), old->ListComparison()->ManualParams());
  // the tree shows only the parameters in use; the list options belong to the comparison's frame
  EXPECT_EQ(old->ListComparison()->TreeChildren(), QList<TG_Quarlo*>{old->ListComparison()->ManualParams()});
  old->ListComparison()->Base()->SetParameterSourceType(pms_Auto);
  // Once the source is stored, loading keeps it. The change to manual must not hit a comparison
  // that was deliberately set to automatic.
  EXPECT_EQ(Reloaded(*old)->ListComparison()->Base()->ParameterSourceType(), pms_Auto);
  EXPECT_EQ(report->ListComparison()->TreeChildren(), QList<TG_Quarlo*>{report->ListComparison()->AutoParams()});

  TGClass_ListComparisonParam* param = report->ListComparison()->ManualParams()->AddParam();
  EXPECT_EQ(param->GetUserClassName(), QStringLiteral("Parameter"));
  EXPECT_EQ(param->Sensitivity(), 100);
  param->SetParameterName(QStringLiteral("HYD:NO3"));
  EXPECT_EQ(param->GetUserClassName(), QStringLiteral("HYD:NO3"));

  TGClass_ListComparisonAutoParams* autoParams = report->ListComparison()->AutoParams();
  TGClass_ListComparisonParam* generated = autoParams->Params()->AddParam();
  // Setting a view option on the automatic parameters also passes it on to those already
  // generated; the parameter was added before the setters ran.
  autoParams->SetViewOptListParam(lcmpExceeding_only);
  autoParams->SetViewOptNILParam(lcmpNoDisplayNILParam);
  EXPECT_EQ(generated->ViewOptListParam(), lcmpExceeding_only);
  EXPECT_EQ(generated->ViewOptNILParam(), lcmpNoDisplayNILParam);

  // the calculated fields sort by caption in each language
  auto captions = [] {
    QStringList list;
    // ResStr looks up the text in the language set at the moment of the call, so the language has
    // to be switched before captions() runs, not before the lambda is defined.
    for (int i : ListComparisonCalcFieldsByCaption()) list.append(ResStr(ListComparisonCalcFields[i].LongnameRes));
    return list;
  };
  const QStringList english = captions();
  UserLanguage = gstr_german;
  const QStringList german = captions();
  // The language is shared by the whole program and is put back before the checks, so a failing
  // check cannot leave German set for later tests.
  UserLanguage = gstr_english;
  for (const QStringList& list : {english, german}) {
    EXPECT_EQ(list.size(), 11);
    // Comparing neighbours is enough to prove the order of the whole list. Equal captions may
    // stand side by side, and case is ignored as in the sorting.
    for (int i = 1; i < list.size(); ++i) EXPECT_LE(QString::compare(list[i - 1], list[i], Qt::CaseInsensitive), 0);
  }
  EXPECT_EQ(english.first(), QStringLiteral("Factor"));
  EXPECT_NE(english, german);
}

TEST_F(ReportDefinition, SettingsOfTheOtherKinds) {
  // statistic: a new one takes automatic parameters, an older one keeps its manual list
  EXPECT_EQ(report->ReportStat()->ParameterSourceType(), pms_Auto);
  EXPECT_EQ(report->ReportStat()->BlankDataOption()->BlankStatistikData(), repStat_NoBlankData);
  EXPECT_EQ(report->ReportStat()->BlankDataOption()->ShowZeroCounter(), repStat_ShowEmpty);
  // As with the list comparison, a missing source property means an older statistic, which must
  // keep its manual list when loaded.
  report->ReportStat()->FreeI(report->ReportStat()->FindProperty(5));
  TQuarloPtr<TGClass_Report> old = Reloaded(*report);
  EXPECT_EQ(old->ReportStat()->ParameterSourceType(), pms_Manuell);
  EXPECT_EQ(old->ReportStat()->Params(), old->ReportStat()->ManuellParams());
  EXPECT_DOUBLE_EQ(report->ReportStat()->ManuellParams()->AddParam()->DetectionLimitFactor(), 0.5);

  // the statistic's parameters name the data types and query fields
  report = TGClass_Report::CreateRoot();
  SetKind(grfrp_calculated, grfcrp_Statistic);
  report->ReportStat()->SetParameterSourceType(pms_Manuell);
  TGClass_ReportStatParams* manual = report->ReportStat()->ManuellParams();
  manual->FreeAll();
  // The repeated HYD:NO3 checks that types and fields are listed once, in order of first use.
  // NOTYPE has no prefix, so it appears among the fields but adds no data type.
  for (const char* name : {"HYD:NO3", "HYD:NO3", "CHE:PB", "NOTYPE"})
    manual->AddParam()->SetParameterName(QString::fromUtf8(name));
  // The default column contains $DEPTH$, which would join the field names and blur what comes from
  // the statistic's parameters.
  report->ReportCols()->FreeAll();
  QStringList statTypes, statFields;
  report->GetUsedDatTypes(statTypes);
  EXPECT_EQ(statTypes, (QStringList{QStringLiteral("HYD"), QStringLiteral("CHE")}));
  report->AddQueryFieldNames(statFields);
  EXPECT_EQ(statFields, (QStringList{QStringLiteral("HYD.NO3"), QStringLiteral("CHE.PB"), QStringLiteral("NOTYPE")}));
  QString type, program;
  bool select = false;
  EXPECT_TRUE(report->SetMesProgram(QStringLiteral("HYD"), QStringLiteral("Anions")));
  // The result is False because the parameters are manual, yet the program name and the select
  // flag are filled in all the same. A caller must not take False to mean that the outputs are
  // untouched.
  EXPECT_FALSE(report->GetMesProgram(type, program, select));  // a manual source
  EXPECT_EQ(program, QStringLiteral("Anions"));
  EXPECT_TRUE(select);
  // a statistic over a query always takes its manual list
  report->ReportStat()->SetParameterSourceType(pms_Auto);
  EXPECT_FALSE(report->ReportStat()->UseManualParams());
  SetSource(QStringLiteral("-> Wells"));
  // The source setting is still automatic. The query overrides it without changing the stored
  // value, so code should ask UseManualParams and not read the setting directly.
  EXPECT_TRUE(report->ReportStat()->UseManualParams());

  // the lab report's program is that of its first program row
  SetKind(grfrp_calculated, grfcrp_Labor);
  type = program = QStringLiteral("unchanged");
  // The lab report has no program row yet, so reading and setting both fail and the outputs keep
  // their markers.
  EXPECT_FALSE(report->GetMesProgram(type, program, select));
  EXPECT_EQ(type, QStringLiteral("unchanged"));
  EXPECT_FALSE(report->SetMesProgram(QStringLiteral("HYD"), QStringLiteral("Anions")));
  TGClass_ReportLaborLines* rows = report->ReportLabor()->LaborLines();
  TGClass_ReportLaborLine* paramRow = rows->AddLine();
  // The parameter row is placed first on purpose: the search for the program row has to pass over
  // it, not simply take the first row.
  paramRow->LineParam()->SetParameterName(QStringLiteral("CHE:PB"));
  TGClass_ReportLaborLine* progRow = rows->AddLine();
  progRow->SetLineType(rplb_MesProg);
  EXPECT_TRUE(report->SetMesProgram(QStringLiteral("HYD"), QStringLiteral("Anions")));
  EXPECT_TRUE(report->GetMesProgram(type, program, select));
  // Here the type given to SetMesProgram is stored along with the name, unlike in the list
  // comparison, where the base keeps its own.
  EXPECT_EQ(type, QStringLiteral("HYD"));
  EXPECT_EQ(progRow->LineMesProg()->MesProgName(), QStringLiteral("Anions"));
  QStringList laborTypes;
  // Types are collected in row order, from the parameter's prefix in the first row and from the
  // program in the second.
  report->ReportLabor()->GetUsedDatTypes(laborTypes);
  EXPECT_EQ(laborTypes, (QStringList{QStringLiteral("CHE"), QStringLiteral("HYD")}));

  // annual statistics: the range of the current year, a first month outside 1 to 12 as 1
  SetNowClock([] {
    TDateTime d = 0;
    TryEncodeDate(2023, 6, 15, d);
    return d;
  });
  auto year = TGClass_ReportYearStat::CreateRoot();
  // The clock is needed while the object is being created. The range still shows 2023 afterwards,
  // so it is stored at creation and not worked out on reading.
  SetNowClock({});
  TDateTime start = 0, end = 0;
  TryEncodeDate(2023, 1, 1, start);
  TryEncodeDate(2024, 1, 1, end);
  EXPECT_EQ(year->UserRangeStart(), start);
  EXPECT_EQ(year->UserRangeEnd(), end);
  for (int month : {0, 13}) {
    // Loading is where a month outside 1 to 12 becomes 1, so the value is sent through a save and
    // load before it is checked.
    year->SetStartMonth(quint8(month));
    auto loaded = TGClass_ReportYearStat::CreateRoot();
    loaded->LoadQuarloClassFromBytes(year->SaveQuarloClassToBytes());
    EXPECT_EQ(loaded->StartMonth(), 1) << month;
  }
  EXPECT_EQ(year->Config()->Half1Caption(), QStringLiteral("1. ") + ResStr(3498));
  // Without a user range the preselection exists but has no selector, so callers get an empty
  // object and not null.
  EXPECT_EQ(year->CreatePreSelection()->Selectors()->Count(), 0);
  year->SetUserRange(true);
  TQuarloPtr<TGClass_PreSelection> range = year->CreatePreSelection();
  ASSERT_EQ(range->Selectors()->Count(), 1);
  // The dates are written as year, month, day without separators, so comparing them as text
  // follows the calendar. Both ends are included, and the first day of the next year thus belongs
  // to the range.
  EXPECT_EQ(range->Selectors()->Selector(0)->ExpressionMacro(),
            QStringLiteral("($SMPDATE$>='20230101') AND ($SMPDATE$<='20240101')"));
  year->SetStartMonth(1);
  year->SetYearCaptionJan(true);
  // The January caption needs its switch and a year that starts in another month. With start month
  // 1 the check says no; with 4 it says yes.
  EXPECT_FALSE(year->CheckYearCaptionJan());
  year->SetStartMonth(4);
  EXPECT_TRUE(year->CheckYearCaptionJan());
  year->SetFormula(QStringLiteral("($HYD:NO3$ + $HYD:NO2$) / $CHE:PB$"));
  QStringList yearTypes;
  year->GetUsedDatTypes(yearTypes);
  // HYD occurs twice in the formula but is listed once, in order of first use.
  EXPECT_EQ(yearTypes, (QStringList{QStringLiteral("HYD"), QStringLiteral("CHE")}));

  // default captions keep the language in which they were made
  UserLanguage = gstr_german;
  auto germanConfig = TGClass_ReportGrainConfigF::CreateRoot();
  const QString germanRow = germanConfig->Row2();
  UserLanguage = gstr_english;
  auto loaded = TGClass_ReportGrainConfigF::CreateRoot();
  loaded->LoadQuarloClassFromBytes(germanConfig->SaveQuarloClassToBytes());
  // The caption is stored as text, not as a reference to a translated string, so it stays German
  // after loading under English. A newly created configuration takes the language of the moment.
  EXPECT_EQ(loaded->Row2(), germanRow);
  EXPECT_NE(TGClass_ReportGrainConfigF::CreateRoot()->Row2(), germanRow);
  EXPECT_EQ(report->ReportGrainConfigA()->Row2(), ResStr(5476) + u' ' + ResStr(5310));

  // footer line and plausibility defaults
  TGClass_ReportFooterLine* line = report->ReportBottomFooter()->FooterLines()->AddLine();
  EXPECT_EQ(line->FooterLineType(), trfoolt_count);
  EXPECT_EQ(line->Decimals(), 2);
  EXPECT_DOUBLE_EQ(line->Probability_Alpha(), 0.95);
  EXPECT_EQ(line->CellJoin(), 1);
  EXPECT_FALSE(line->UseConfidenceInterval());
  line->SetFooterLineName(QStringLiteral("Mean"));
  EXPECT_EQ(line->GetUserClassName(), QString::number(line->SortID) + QStringLiteral(": Mean"));
  // The new line is a count, and a count already makes the footer statistical. Turning it into a
  // text line leaves no statistic line behind.
  EXPECT_TRUE(report->ReportBottomFooter()->HasStatisticLines());
  line->SetFooterLineType(trfoolt_text);
  EXPECT_FALSE(report->ReportBottomFooter()->FooterLines()->HasStatisticLines());
  EXPECT_EQ(report->PlausiCalculator()->PlausiPresentation(), pp_ShowImplausible);
}

// A footer caption read from an old stream in a Russian font is decoded as Cyrillic, as the
// column texts are.
TEST_F(ReportDefinition, AFooterCaptionInARussianFontOfAnOldStreamIsCyrillic) {
  auto line = TGClass_ReportFooterLine::CreateRoot();
  // The character set has to be in place before AfterInitClass runs, because it tells how the raw
  // bytes of the caption are to be read.
  line->Font()->SetFontCharSet(204);
  static_cast<TG_PropertyString*>(line->FindProperty(1))->SetAnsiValue(QByteArray("\xcf\xf0\xe8", 3));
  {
    // The old-stream mode lasts until the end of this block, so the decoding must happen inside
    // it. The caption is read after the block, which shows that the decoded text was kept.
    TStreamStringModeSwitch oldStream(0);
    line->AfterInitClass();
  }
  EXPECT_EQ(line->FooterLineName(), QString::fromUtf8("\xd0\x9f\xd1\x80\xd0\xb8"));
}

// Records the messages shown, answering as no user would.
class TRecordingDialogs : public TNoDialogs {
 public:
  // The request is copied before the base class answers, so the list can be examined after the
  // call is over.
  int MessageDlg(const TMessageDlgRequest& request) override {
    Shown.append(request);
    return TNoDialogs::MessageDlg(request);
  }
  QList<TMessageDlgRequest> Shown;
};

TEST_F(ReportDefinition, ADataSourceMustBeChosenFirst) {
  TRecordingDialogs dialogs;
  // The program now holds a pointer to a local object. Both results are therefore kept in
  // variables and the pointer is cleared before the checks, since a failed ASSERT leaves the test
  // at once.
  SetQuarloDialogs(&dialogs);
  const bool without = report->HasSelectedDataSource();
  SetSource(QStringLiteral("->SMPREP"));
  const bool with = report->HasSelectedDataSource();
  SetQuarloDialogs(nullptr);
  EXPECT_FALSE(without);
  EXPECT_TRUE(with);
  // Exactly one message means that the call without a source showed it and the call with a source
  // stayed silent.
  ASSERT_EQ(dialogs.Shown.size(), 1);
  EXPECT_EQ(dialogs.Shown[0].Caption, ResStr(3730));
  EXPECT_EQ(dialogs.Shown[0].DlgType, mtInformation);
  EXPECT_FALSE(dialogs.Shown[0].Text.isEmpty());
}

}  // namespace

// A statistic over a report base with a query names the key of its own frame; over measured
// data, another kind or no source it keeps its class. The key is found by its name.
TEST_F(ReportDefinition, AStatisticOverAQueryNamesItsFrameKey) {
  // Each of the last three rows breaks one condition of the first: the source is measured data,
  // the source is empty, or the kind is not a statistic. Any one of these keeps the class of the
  // statistic itself.
  for (const auto& [kind, source, key] :
       {std::tuple{grfcrp_Statistic, "-> PROBEN", TGFrame_ReportStatLocData::StaticClass()},
        {grfcrp_Statistic, "->SMPREP", TGClass_ReportStat::StaticClass()},
        {grfcrp_Statistic, "", TGClass_ReportStat::StaticClass()},
        {grfcrp_unknown, "-> PROBEN", TGClass_ReportStat::StaticClass()}}) {
    SetKind(grfrp_calculated, kind);
    SetSource(QLatin1String(source));
    EXPECT_EQ(report->ReportStat()->GetFrameClass(nullptr), key) << source;
  }
  // A statistic created alone has no report to ask for kind or source, so the lookup must cope
  // with a missing owner and fall back on its own class.
  EXPECT_EQ(TGClass_ReportStat::CreateRoot()->GetFrameClass(nullptr), TGClass_ReportStat::StaticClass()) << "no report";
  EXPECT_EQ(FindAttachedQuarloClass(QStringLiteral("TGFrame_ReportStatLocData")), TGFrame_ReportStatLocData::StaticClass());
}
