// The data routes of the report-table element that a generation pass chooses besides the
// frame collection: one query result for all frame objects, the query route of each object,
// the merged table statistic over the frame objects, and the grain-size route of the first
// frame object.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include "../../objects/ObjectFixture.h"
#include "ReportTestFrame.h"
#include "base/NumberText.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/elements/TG_ElementPortalLinks.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/pages/TG_QLLinks.h"
#include "graphics/reportmodel/TG_ReportCells.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "graphics/reports/GraphicReportClasses.h"
#include "graphics/reports/TG_DrawReport.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectClasses.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objecttypes/TG_Selectors.h"
#include "queries/QueryClasses.h"
#include "queries/TG_GQSingleQuery.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

using reporttest::TGClass_ReportTestFrame;

// A report element whose frame query answers one row per read, naming what was asked, and
// whose grain analyses are made by the test.
class TGClass_QueryRouteReport : public TGClass_DrawReport {
  QUARLO_CLASS(TGClass_QueryRouteReport, TGClass_DrawReport)
 public:
  // The default makes the element behave as part of a frame over several objects. Tests that set
  // it to false get the route of the first frame object alone.
  bool MultiFrame = true;
  // False makes every query name except "IDS" unknown, so a pass finds no frame query to read.
  bool HasQuery = true;
  QStringList AskedQueries;
  // Grows with each read, over several passes, until a test clears it. The Last... members beside
  // it are overwritten instead and tell only about the latest read.
  QStringList Reads;
  TSVO_InterpretationTypes LastOptions = 0;
  QStringList LastOptionalFields;
  bool LastDistinct = false;
  QStringList GrainINVIDs;
  // Called once for each sample asked for, so each gets its own analysis. While it is empty,
  // GrainAnalysis answers null, as for a sample without an analysis.
  std::function<TQuarloPtr<TGClass_GrainMain>()> MakeGrain;
  // The object-identifier query "IDS" and what its result holds for each frame object INVID:
  // a row of PRJ_ID, LOCID and INVID per listed identifier; a field asked for comes first.
  TQuarloPtr<TGClass_GQSingleQuery> IdQuery;
  QMap<QString, QStringList> Identifiers;
  QStringList IdFieldsAsked;
  bool IdDistinct = false;
  // FrameQueryResult hands out a plain pointer into this table, so it has to outlive that call.
  // The next identifier query replaces it, which ends the earlier pointer's validity.
  TQuarloPtr<TGClass_Table> IdResult;
  void Pass() { CreateElementPictures(); }

 protected:
  TGClass_QueryRouteReport() = default;
  bool InMultiObjectFrame() const override { return MultiFrame; }
  TG_Quarlo* DATA_GetSourceQuery(const QString& AName) override {
    AskedQueries << AName;
    // The identifier query is looked up before HasQuery counts. While a test has not set IdQuery,
    // the answer for "IDS" is null.
    if (AName == QStringLiteral("IDS")) return IdQuery.get();
    // The element returns itself as the query, as only a non-null object is needed here:
    // ReadFrameQueryResult below ignores which query it is given.
    return HasQuery ? this : nullptr;
  }
  TG_Quarlo* FrameQueryResult(TG_Quarlo* AQuery, qint32, const QString& AINVID, const TStringList* AOptional,
                              bool ADistinct) override {
    // Only the identifier query has a result on this path. The rows of the report's own query come
    // from ReadFrameQueryResult.
    if (AQuery != IdQuery.get()) return nullptr;
    IdDistinct = ADistinct;
    QStringList columns{QStringLiteral("LOC:PRJ_ID"), QStringLiteral("LOC:LOCID"), QStringLiteral("LOC:INVID")};
    // Counting down while prepending keeps the asked order: for fields A and B, B is put first and
    // then A before it. Without a field list the loop starts at -1 and does nothing.
    for (int i = AOptional ? AOptional->Count() - 1 : -1; i >= 0; --i) {
      IdFieldsAsked << (*AOptional)[i];
      // Fields are asked for with a dot but the result's columns are named with a colon. After the
      // change "LOC.INVID" equals the standard column "LOC:INVID", so the column moves to the
      // front instead of appearing twice.
      const QString asked = QString((*AOptional)[i]).replace(u'.', u':');
      columns.removeAll(asked);
      columns.prepend(asked);
    }
    IdResult = TGClass_Table::CreateRoot();
    for (const QString& c : columns) IdResult->TableStructure()->FieldDefs()->AddTextFieldDef(c, 20);
    // An INVID with no entry in Identifiers gives an empty list, so the result then has its
    // columns but no rows.
    for (const QString& id : Identifiers.value(AINVID)) {
      TGClass_Record* row = IdResult->AppendRecord();
      // For the identifier "P000120003" an INVID column gets the whole text, a LOCID column gets
      // characters 6 to 9, "0003", as the number 3, and any other column gets the first six
      // characters, "P00012".
      for (int c = 0; c < columns.size(); ++c)
        row->SetValue(c, columns[c].endsWith(QLatin1String("INVID")) ? id
                         : columns[c].endsWith(QLatin1String("LOCID")) ? QString::number(id.mid(6, 4).toInt())
                                                                         : id.left(6));
    }
    return IdResult.get();
  }
  // The locations of the frame, by their number.
  TG_Quarlo* DATA_TryLoadLocation(const QString& APrjID, qint32 ALocID) override {
    auto* frame = QuarloDynCast<reporttest::TGClass_ReportTestFrame>(ParentQuarlo);
    // Puts together again what FrameQueryResult took apart: number 3 is padded to "0003" and
    // joined to "P00012", giving "P000120003". With a parent that is no test frame the loop ends
    // at once and the answer is null.
    for (qsizetype i = 0; frame && i < frame->INVIDs.size(); ++i)
      if (frame->INVIDs[i] == APrjID + QStringLiteral("%1").arg(ALocID, 4, 10, QLatin1Char('0')))
        return frame->Objects[size_t(i)].get();
    return nullptr;
  }
  bool ReadFrameQueryResult(TG_Quarlo*, qint32 AObjectType, const QString& AINVID, const TStringList* AOptional,
                            bool ADistinct, TSVO_InterpretationTypes AOptions, TGClass_Table& AResult) override {
    // The key shows object type and INVID, as in "0/P000120001", or "0/" for a read without an
    // object. It also fills the NAME field, so a printed line tells which read it came from.
    const QString read = QString::number(AObjectType) + u'/' + AINVID;
    Reads << read;
    LastOptions = AOptions;
    LastDistinct = ADistinct;
    LastOptionalFields.clear();
    for (int i = 0; AOptional && i < AOptional->Count(); ++i) LastOptionalFields << (*AOptional)[i];
    // The passed table may bring rows and fields from an earlier read. Both are dropped before the
    // fields are defined anew, so a table used for several objects does not collect them.
    AResult.ClearRecords();
    AResult.GetTableStructure()->FieldDefs()->FreeAll();
    AResult.GetTableStructure()->FieldDefs()->AddField(QStringLiteral("NAME"), QStringLiteral("C"), 40, 0);
    // The two decimals matter to the statistic tests: a mean takes the decimals of its source
    // field, so the 10/3 of these rows becomes 3.33.
    AResult.GetTableStructure()->FieldDefs()->AddField(QStringLiteral("PH"), QStringLiteral("N"), 10, 2);
    // The same three rows come back whatever was asked. The figures the statistic tests expect
    // follow from them: count 3, sum 10, smallest 2, largest and median 4.
    for (const char* ph : {"2", "4", "4"}) objectfixture::AddRow(&AResult, {{0, read}, {1, QLatin1String(ph)}});
    return true;
  }
  TQuarloPtr<TGClass_GrainMain> GrainAnalysis(const QString& AINVID, qint32) override {
    // Noted before MakeGrain is looked at, so a sample without an analysis is listed as well.
    GrainINVIDs << AINVID;
    return MakeGrain ? MakeGrain() : nullptr;
  }
};

// A report element whose pass lays out the prepared grid report; its object documents are
// those named in Documents ("INVID/name"), and each look-up is counted.
class TGClass_DocumentCellReport : public TGClass_DrawReport {
  QUARLO_CLASS(TGClass_DocumentCellReport, TGClass_DrawReport)
 public:
  // Must be filled before a pass, because GenerationPass below lays out this grid and takes
  // nothing from a query or table.
  TQuarloPtr<TGClass_GReport> Grid;
  QStringList Documents;
  QStringList LookUps;
  bool WithDatabase = true;

 protected:
  TGClass_DocumentCellReport() = default;
  // The element itself serves as the database. It only has to be non-null here, since
  // ObjectHasDocument answers the look-ups from Documents.
  TG_Quarlo* GetDATA_Database() override { return WithDatabase ? this : nullptr; }
  void GenerationPass() override { LayoutGReport(Grid.get()); }
  bool ObjectHasDocument(const QString& APrjID, const QString& AINVID, const QString& AName) override {
    // The project is logged but plays no part in the answer, which depends on the INVID and the
    // document name alone.
    LookUps << APrjID + u'/' + AINVID + u'/' + AName;
    return Documents.contains(AINVID + u'/' + AName);
  }
};

// The graphic document around the frame: its file, and the layout "Target" beside it with
// two frame queries and one quick-view configuration.
class TGClass_PortalReportGraphic : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TGClass_PortalReportGraphic, TG_Quarlo)
 public:
  QString GraphicFileName() const override { return FileName; }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  void PORTAL_GetLayoutQueryTree(const QString& ALayoutName, TG_Quarlo* ATree) override {
    auto* tree = QuarloDynCast<TGClass_QuarloTree>(ATree);
    // Any layout name but "Target" leaves the tree empty, so query nodes in a test's tree prove
    // that the destination layout's name was passed on.
    if (!tree || ALayoutName != QStringLiteral("Target")) return;
    for (const QString& name : {QStringLiteral("Wells"), QStringLiteral("Samples")})
      tree->AddNameDescriptorNode(nullptr, name, name, 90, nullptr);
  }
  void PORTAL_GetLayoutSelectorList(const QString& ALayoutName, QList<std::pair<QString, qint32>>& AList) override {
    // The number comes back in front of the tab in the pick list, where this entry reads
    // "189\tDepth range".
    if (ALayoutName == QStringLiteral("Target")) AList.append({QStringLiteral("Depth range"), 189});
  }
  // Its folder is the one whose layouts and layout lists the portal trees offer, so a test sets it
  // before building them.
  QString FileName;

 protected:
  TGClass_PortalReportGraphic() = default;
};

// Gives each test a new frame with one report element on the data source "-> Wells". A test adds
// frame objects, sets the report's kind and columns, runs a pass and then reads the recorded
// queries and the table's lines.
class ReportQueryRoutes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Several tests compare captions and list entries with resource texts, so the texts are loaded
    // and the language is fixed before anything is built.
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterObjectClasses();
    RegisterObjectDataClasses();
    RegisterMeasurementClasses();
    RegisterGraphicReportClasses();
    // The query classes are not among those registered in this set-up. The one test that creates a
    // real query registers them itself before doing so.
    RegisterQuarloClassTable({{TGClass_ReportTestFrame::StaticClass(), QuarloNoForms, TGClass_ReportTestFrame::ClassID},
                              {TGClass_QueryRouteReport::StaticClass(), QuarloNoForms, 60961},
                              {TGClass_DocumentCellReport::StaticClass(), QuarloNoForms, 60963},
                              {TGClass_PortalReportGraphic::StaticClass(), QuarloNoForms, 60956}});
    frame = TGClass_ReportTestFrame::CreateRoot();
    element = TGClass_QueryRouteReport::CreateRoot();
    element->ParentQuarlo = frame.get();
    // The arrow selects the query route. Tests of the table route replace this with the name of an
    // object table, such as "WAS".
    source()->SetDataSource(QStringLiteral("-> Wells"));
  }
  TGClass_ReportDataSource* source() const { return element->Report()->ReportDataSource(); }
  void Columns(std::initializer_list<const char*> ATexts) {
    // The columns are replaced, not extended, so the cells of a line match exactly the texts
    // passed in.
    element->Report()->ReportCols()->FreeAll();
    for (const char* t : ATexts) element->Report()->ReportCols()->AddColumn()->SetText(QLatin1String(t));
  }
  // Gives one string for each table line, its cells joined by "|". No table and a table without
  // lines both give an empty list, so tests that must tell them apart ask GraphicDrawReport or
  // HasPict.
  QStringList Lines() const {
    QStringList out;
    const TGClass_GraphicDrawReport* table = element->GraphicDrawReport();
    for (int l = 0; table && l < table->LineCount(); ++l) {
      QStringList cells;
      for (int c = 0; c < table->Line(l)->CellCount(); ++c) cells << table->Line(l)->Cell(c)->CellText();
      out << cells.join(u'|');
    }
    return out;
  }
  // Members are destroyed in reverse order of declaration. With the frame declared first, the
  // element goes before it, and its ParentQuarlo points to a living frame until then.
  TQuarloPtr<TGClass_ReportTestFrame> frame;
  TQuarloPtr<TGClass_QueryRouteReport> element;
};

TEST_F(ReportQueryRoutes, ABasicQueryReportOverSeveralObjectsReadsOneResult) {
  // The objects get the INVIDs "P000120001" to "P000120003", which the reads further down show.
  for (quint32 n = 1; n <= 3; ++n) frame->AddObject(n, QString());
  Columns({"$NAME$"});
  element->Pass();
  EXPECT_EQ(element->Reads, QStringList{QStringLiteral("0/")}) << "one result, for no object INVID";
  EXPECT_TRUE(element->AskedQueries.contains(QStringLiteral("-> Wells"))) << "the frame query by its data-source name";
  // The number of lines alone would not tell one read of three rows from one row for each object.
  // The key "0/" in each line shows that all three come from the single read without an INVID.
  EXPECT_EQ(Lines(), (QStringList{"0/", "0/", "0/"}));
  // Without an object INVID the definition's query fields are asked for, distinct.
  EXPECT_EQ(element->LastOptionalFields, QStringList{QStringLiteral("NAME")});
  EXPECT_TRUE(element->LastDistinct);
  // The options are a set of bits, so each is tested by its own mask. The data source is still at
  // its defaults here.
  EXPECT_TRUE(element->LastOptions & InterpretationBit(tsvo_DoInterpret));
  EXPECT_TRUE(element->LastOptions & InterpretationBit(tsvo_AddEmptyMesDS));
  EXPECT_FALSE(element->LastOptions & InterpretationBit(tsvo_BuildSMPDATTIM));

  // With the sequence's object identifiers every object reads its own result, with its INVID
  // and without extra fields.
  source()->SetUseSequenceObjectIDs(true);
  // With these two settings neither of the option bits seen above is left. As the sample date and
  // time are not asked for either, the whole set is 0.
  source()->SetInterpretSymbolValues(false);
  source()->SetRemoveEmptyMeasurementLines(true);
  // Reads keeps growing from pass to pass, so it is emptied before the pass whose reads are to be
  // compared.
  element->Reads.clear();
  element->Pass();
  EXPECT_EQ(element->Reads, (QStringList{"0/P000120001", "0/P000120002", "0/P000120003"}));
  EXPECT_TRUE(element->LastOptionalFields.isEmpty());
  EXPECT_FALSE(element->LastDistinct);
  EXPECT_EQ(element->LastOptions, 0u);
  // Three objects with three rows each give nine lines. The lines of the pass before are not kept.
  EXPECT_EQ(Lines().size(), 9);

  // Outside a multi-object frame the first object reads its own result.
  source()->SetUseSequenceObjectIDs(false);
  // The sequence identifiers are switched off again before this, so the INVID in the following
  // read can only come from the element being outside a multi-object frame.
  element->MultiFrame = false;
  element->Reads.clear();
  element->Pass();
  EXPECT_EQ(element->Reads, QStringList{QStringLiteral("0/P000120001")});
}

TEST_F(ReportQueryRoutes, AFrameOfOneObjectReadsThatObjectsResult) {
  frame->AddObject(4, QString());
  Columns({"$NAME$"});
  element->Pass();
  // MultiFrame is still true here. It is the single object in the frame that makes the read carry
  // an INVID instead of the empty one used for several objects.
  EXPECT_EQ(element->Reads, QStringList{QStringLiteral("0/P000120004")});
  // Columns from the data source ask for the sample date and time to be built.
  element->Report()->ReportColsDef()->SetColumDefinitionType(rcdft_DataSource);
  element->Pass();
  EXPECT_TRUE(element->LastOptions & InterpretationBit(tsvo_BuildSMPDATTIM));
  // The second pass builds its table anew: three lines, not six.
  EXPECT_EQ(Lines().size(), 3);
}

TEST_F(ReportQueryRoutes, WithoutTheQueryOrForAnotherCalculatedKindThereIsNoTable) {
  for (quint32 n = 1; n <= 2; ++n) frame->AddObject(n, QString());
  Columns({"$NAME$"});
  // The frame query cannot be found now, so the pass ends before any read and leaves no picture.
  element->HasQuery = false;
  element->Pass();
  EXPECT_TRUE(element->Reads.isEmpty());
  EXPECT_FALSE(element->HasPict());
  // The query is made available again so that the second half can only fail because of the kind of
  // report.
  element->HasQuery = true;
  element->Report()->SetReportType(grfrp_calculated);
  element->Report()->SetCalcReportType(grfcrp_GrainF);
  element->Pass();
  EXPECT_FALSE(element->HasPict()) << "a grain-size kind has no query route";
}

TEST_F(ReportQueryRoutes, AStatisticOverTheQueryResultGivesOneRowOfResults) {
  frame->AddObject(1, QString());
  element->Report()->SetReportType(grfrp_calculated);
  element->Report()->SetCalcReportType(grfcrp_Statistic);
  TGClass_ReportStat* stat = element->Report()->ReportStat();
  stat->SetParameterSourceType(pms_Manuell);
  // Names the numeric field that ReadFrameQueryResult fills, so the statistic runs over its values
  // 2, 4 and 4.
  stat->ManuellParams()->AddParam()->SetParameterName(QStringLiteral("PH"));
  Columns({"$%MESPARAMCOUNT$", "$%MESPARAMSUM$"});
  element->Pass();
  EXPECT_EQ(element->Reads, QStringList{QStringLiteral("0/P000120001")});
  // The cell shows the sum with the locale's decimal separator.
  EXPECT_EQ(Lines(), QStringList{QStringLiteral("3|") + DotToDecimalSeparator(QStringLiteral("10.0000"))});
}

// Outside a multi-object frame there is nothing to merge: a statistic whose stored option to
// merge the frame's objects is still set (copied out of such a frame; its frame shows the
// option off) gives the object's row with its master data, as without the option.
TEST_F(ReportQueryRoutes, OutsideAMultiObjectFrameTheMergeOptionKeepsTheObjectsMasterData) {
  frame->AddObject(1, QString());
  element->MultiFrame = false;
  // A precondition of the whole test: if the element still counted as part of a multi-object
  // frame, the merge option would have an effect.
  ASSERT_FALSE(element->INFO_IsPartOfMFrame());
  element->Report()->SetReportType(grfrp_calculated);
  element->Report()->SetCalcReportType(grfcrp_Statistic);
  TGClass_ReportStat* stat = element->Report()->ReportStat();
  stat->SetParameterSourceType(pms_Manuell);
  stat->ManuellParams()->AddParam()->SetParameterName(QStringLiteral("PH"));
  Columns({"$NAME$", "$%MESPARAMCOUNT$"});
  // Both stored values run on the same element and must give the same line. Its first cell is the
  // NAME of the query row, which shows that the object's own data reached the statistic's row.
  for (const bool stored : {false, true}) {
    stat->SetMergeAllMFrameObjects(stored);
    element->Pass();
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("0/P000120001|3")}) << "stored option " << stored;
  }
}

// The automatic parameters of a statistic are the fields of the measurement program its
// element finds in the system's measurement description; without a program the element's own
// description (none here) gives none.
TEST_F(ReportQueryRoutes, TheAutomaticStatisticParametersAreTheFieldsOfTheMeasurementProgram) {
  // The description is shared by the whole program, not owned by this test's element. It stays in
  // place until FreeSystemMeasurementDescription is called further down.
  TGClass_MeasurementDescription* system = CreateSystemMeasurementDescription();
  // The program holds bare field names. The parameters made from it carry the data type in front,
  // so "CA" under "WAS" becomes "WAS:CA", and they keep the program's order.
  system->DataTypes()->AddDataType(QStringLiteral("WAS"))->MesPrograms()->AddProgram(QStringLiteral("Ions"))->AddList(
      {QStringLiteral("CA"), QStringLiteral("MG"), QStringLiteral("CL")});
  source()->SetDataSource(QStringLiteral("->SMPREP"));  // over the samples' measured data
  element->Report()->SetReportType(grfrp_calculated);
  element->Report()->SetCalcReportType(grfcrp_Statistic);
  TGClass_ReportStat* stat = element->Report()->ReportStat();
  ASSERT_FALSE(source()->IsReportBaseAndQueryStatistic());
  stat->SetParameterSourceType(pms_Auto);
  stat->SetDatType(QStringLiteral("WAS"));
  // Sets the program's name and lets CheckAutoParams bring the automatic parameters up to date,
  // then returns their names. The order matters, as the list is read only after that check.
  const auto parameters = [&](const QString& AProgram) {
    stat->SetParameterSource(AProgram);
    stat->CheckAutoParams();
    QStringList names;
    for (const TGClass_ReportStatParam* p : stat->AutoParams()->Params()->Params()) names << p->ParameterName();
    return names;
  };
  EXPECT_EQ(parameters(QStringLiteral("Ions")), QStringList({"WAS:CA", "WAS:MG", "WAS:CL"}));
  // Asked after "Ions" on the same statistic, so an empty list also shows that the three earlier
  // parameters were dropped and not left standing.
  EXPECT_TRUE(parameters(QStringLiteral("Other")).isEmpty());
  EXPECT_TRUE(parameters(QString()).isEmpty());
  // From here on the pointer held in system is invalid. The same program name that gave three
  // parameters before must now give none.
  FreeSystemMeasurementDescription();
  EXPECT_TRUE(parameters(QStringLiteral("Ions")).isEmpty()) << "no description";
}

TEST_F(ReportQueryRoutes, TheMergedTableStatisticTakesTheRowsOfEveryFrameObject) {
  // The second argument is the PH value in the object's own "WAS" table. The values 2, 4 and 4 are
  // those of the query rows, so both routes can be expected to give the same count and sum.
  frame->AddObject(1, QStringLiteral("2"));
  frame->AddObject(2, QStringLiteral("4"));
  frame->AddObject(3, QStringLiteral("4"));
  // A name without an arrow stands for a table of the objects, so the rows come from the three
  // objects themselves and not from a query.
  source()->SetDataSource(QStringLiteral("WAS"));
  element->Report()->SetReportType(grfrp_calculated);
  element->Report()->SetCalcReportType(grfcrp_Statistic);
  TGClass_ReportStat* stat = element->Report()->ReportStat();
  stat->SetParameterSourceType(pms_Manuell);
  stat->SetMergeAllMFrameObjects(true);
  stat->ManuellParams()->AddParam()->SetParameterName(QStringLiteral("PH"));
  Columns({"$%MESPARAMCOUNT$", "$%MESPARAMSUM$"});
  // Both conditions are checked before the pass, because the result below says something about
  // merging only when the report really is a merged table statistic.
  ASSERT_TRUE(element->Report()->IsReportGesamtStatistic());
  ASSERT_TRUE(source()->IsReportBaseAndQueryStatistic());
  element->Pass();
  EXPECT_EQ(Lines(), QStringList{QStringLiteral("3|") + DotToDecimalSeparator(QStringLiteral("10.0000"))}) << "one row over the three objects";
  // Without a statistic parameter there is nothing to merge.
  stat->ManuellParams()->FreeAll();
  // The picture of the pass before must disappear too; a pass with nothing to merge does not leave
  // the old table standing.
  element->Pass();
  EXPECT_FALSE(element->HasPict());
}

// The report's two master-data routes (the query's result and the merged object tables) and
// the measurement engine's master-data statistic over the same rows give the same figures.
TEST_F(ReportQueryRoutes, BothMasterDataRoutesGiveTheEnginesFigures) {
  const char* const columns[] = {"$%MESPARAMCOUNT$", "$%MESPARAMSUM$", "$%MESPARAMMID$",
                                 "$%MESPARAMMIN$",   "$%MESPARAMMAX$", "$%MESPARAMMEDIAN$"};
  // The engine over the rows a query read returns (PH 2, 4, 4).
  struct TRows : IMesdataQueryResult {
    bool FrameResult(const TGClass_PreSelection*, const QString&, TSVO_InterpretationTypes,
                     TGClass_Table& ADest) override {
      ADest.GetTableStructure()->FieldDefs()->AddField(QStringLiteral("PH"), QStringLiteral("N"), 10, 2);
      for (const char* ph : {"2", "4", "4"}) objectfixture::AddRow(&ADest, {{0, QLatin1String(ph)}});
      return true;
    }
  } rows;
  auto engineStat = TGClass_ReportStat::CreateRoot();
  // The engine reads the statistic's effective parameter list, so PH goes in there directly. The
  // report's statistic takes it from its manual list instead, chosen by the source type.
  engineStat->Params()->AddParam()->SetParameterName(QStringLiteral("PH"));
  auto engine = TGClass_MesdataInvidList::CreateRoot();
  auto engineResult = TGClass_Table::CreateRoot();
  // No objects, selection or description are passed, so the figures can come from the rows of the
  // query result alone.
  engine->CalcStammdatenStatistic(nullptr, nullptr, &rows, {}, nullptr, QString(), *engineStat, *engineResult);
  ASSERT_EQ(engineResult->RecordCount(), 1);
  QList<double> expected;
  for (const char* c : columns) {
    // The result's fields are named like the column macros without the enclosing "$":
    // "$%MESPARAMSUM$" loses its first and last character and becomes "%MESPARAMSUM". A missing
    // field gives a negative index and stops the test before it is used.
    const int index =
        engineResult->GetTableStructure()->FieldDefs()->FindFieldIndex(QString::fromLatin1(c).mid(1).chopped(1));
    ASSERT_GE(index, 0) << c;
    expected << engineResult->GetRecord(0)->GetValueReal(index);
  }
  EXPECT_EQ(expected[0], 3);
  EXPECT_EQ(expected[1], 10);

  // Runs the report on one of the two routes and returns the six cells of its line. Any number of
  // lines other than one gives an empty list, which the size checks further down turn into a
  // failure.
  const auto reportCells = [&](bool AMerged) {
    element->Report()->SetReportType(grfrp_calculated);
    element->Report()->SetCalcReportType(grfcrp_Statistic);
    TGClass_ReportStat* stat = element->Report()->ReportStat();
    stat->SetParameterSourceType(pms_Manuell);
    stat->SetMergeAllMFrameObjects(AMerged);
    // The function runs twice on the same element. Without emptying the list, the second run would
    // have PH as a parameter twice.
    stat->ManuellParams()->FreeAll();
    stat->ManuellParams()->AddParam()->SetParameterName(QStringLiteral("PH"));
    element->Report()->ReportCols()->FreeAll();
    for (const char* t : columns) element->Report()->ReportCols()->AddColumn()->SetText(QLatin1String(t));
    element->Pass();
    const QStringList lines = Lines();
    return lines.size() == 1 ? lines.first().split(u'|') : QStringList();
  };
  frame->AddObject(1, QStringLiteral("2"));
  // The query route has to run first, while the frame holds one object and the source is still "->
  // Wells". The merged route needs the other two objects and the table source set after it.
  const QStringList fromQuery = reportCells(false);
  frame->AddObject(2, QStringLiteral("4"));
  frame->AddObject(3, QStringLiteral("4"));
  source()->SetDataSource(QStringLiteral("WAS"));
  const QStringList fromTables = reportCells(true);
  // The sizes are checked before the cells are compared by index, as an empty list would otherwise
  // be read out of range.
  ASSERT_EQ(fromQuery.size(), int(std::size(columns)));
  ASSERT_EQ(fromTables.size(), fromQuery.size());
  // The mean takes the decimals of the source field: the object tables' PH has none, the
  // query's two; the cell shows the rounded mean in its column's format.
  for (int i = 0; i < fromQuery.size(); ++i) {
    // Index 2 is the mean, the one figure in which the two routes differ; its expected values
    // follow the loop.
    if (i != 2) {
      EXPECT_EQ(fromTables[i], fromQuery[i]) << columns[i];
    }
  }
  // The mean of 2, 4 and 4 is 3.333... Without decimals in the source field it is rounded to 3,
  // with two decimals to 3.33, and each is then shown with four decimals.
  EXPECT_EQ(fromTables[2], DotToDecimalSeparator(QStringLiteral("3.0000")));
  EXPECT_EQ(fromQuery[2], DotToDecimalSeparator(QStringLiteral("3.3300")));
  for (int i = 0; i < fromQuery.size(); ++i)
    EXPECT_NEAR(DecimalSeparatorToDot(fromQuery[i]).toDouble(), expected[i], 1e-4) << columns[i];
}

TEST_F(ReportQueryRoutes, AGrainSizeReportAddsTheSieveTableOfEachSample) {
  TGClass_QuarloObject* object = frame->AddObject(1, QString());
  TGClass_Table* samples = object->TABLES_TableNeeded(QStringLiteral("SMP"));
  ASSERT_NE(samples, nullptr);
  // The first field of the sample table identifies the sample. These two texts are what
  // GrainAnalysis is asked for later.
  objectfixture::AddRow(samples, {{0, QStringLiteral("S1")}});
  objectfixture::AddRow(samples, {{0, QStringLiteral("S2")}});
  element->MultiFrame = false;
  source()->SetDataSource(QStringLiteral("->SMPREP"));
  element->Report()->SetReportType(grfrp_calculated);
  element->Report()->SetCalcReportType(grfcrp_GrainF);
  // Without the grain-size data type in the measurement description nothing is generated.
  element->Pass();
  // GrainAnalysis is not even called: the pass ends before it looks at the samples, and no table
  // is created either.
  EXPECT_TRUE(element->GrainINVIDs.isEmpty());
  EXPECT_FALSE(element->GraphicDrawReport());
  // Adds the data type whose absence stopped the first pass. Nothing else about the report's
  // settings changes.
  frame->MesData->MesDescription()->DESCRIPTION_AddSystemDataTypes();
  element->MakeGrain = [] {
    TQuarloPtr<TGClass_GrainMain> grain = TGClass_GrainMain::CreateRoot();
    grain->SetAnalysisType(an_Filter);
    // Three diameters give three sieve lines for each sample. A new analysis is built on each
    // call, so the samples share none.
    for (double d : {2.0, 0.5, 0.063}) {
      TGClass_GrainFilter* f = AddItemOf<TGClass_GrainFilter>(grain->FilterAnalysis()->FilterSet()->Filters());
      f->SetDiameter(d);
    }
    return grain;
  };
  element->Pass();
  EXPECT_EQ(element->GrainINVIDs, (QStringList{"S1", "S2"}));
  // Each sample: the caption, three sieves and a page break.
  ASSERT_TRUE(element->GraphicDrawReport());
  // Two samples with one caption, three sieves and one page break each: 2 * (1 + 3 + 1) = 10.
  EXPECT_EQ(element->GraphicDrawReport()->LineCount(), 10);
  // A sample without an analysis adds nothing; the table stays, without lines.
  element->MakeGrain = nullptr;
  element->GrainINVIDs.clear();
  element->Pass();
  EXPECT_EQ(element->GrainINVIDs.size(), 2);
  ASSERT_TRUE(element->GraphicDrawReport());
  // Unlike the pass without the data type, the table exists here. It has no lines, and so the
  // element still has no picture.
  EXPECT_EQ(element->GraphicDrawReport()->LineCount(), 0);
  EXPECT_FALSE(element->HasPict());
}

TEST_F(ReportQueryRoutes, ADocumentCellKeepsItsNameOnlyWhenTheObjectHasThatDocument) {
  auto e = TGClass_DocumentCellReport::CreateRoot();
  e->ParentQuarlo = frame.get();
  TGClass_ReportCols* cols = e->Report()->ReportCols();
  // Existing columns are removed so that the report's column numbers match those of the grid: 0 is
  // the text column, 1 the picture column.
  cols->FreeAll();
  cols->AddColumn();
  TGClass_ReportCol* pictures = cols->AddColumn();
  // Only a picture column of this picture type makes its cells' document names subject to a
  // look-up. The first column keeps its default type and is skipped.
  pictures->ColParams()->SetReportColumnType(rpcolt_Picture);
  pictures->ColParams()->SetPictureType(gpt_adc);
  e->Grid = TGClass_GReport::CreateRoot();
  TGClass_GReportCells* names = e->Grid->Columns()->AddColumn()->Cells();
  TGClass_GReportCells* docs = e->Grid->Columns()->AddColumn()->Cells();
  // One document that exists, one that does not, and one row with an object but no document name.
  const char* rows[][2] = {{"P000120001", "log.pdf"}, {"P000120002", "missing.pdf"}, {"P000120003", ""}};
  // The grid is stored by columns, so each row adds one cell to both. Equal cell counts keep the
  // INVID and the document on the same line.
  for (const auto& row : rows) {
    names->AddCell()->SetCellText(QLatin1String(row[0]));
    TGClass_GReportCell* cell = docs->AddCell();
    cell->SetCellText(QLatin1String(row[0]));
    cell->SetCellDocumentName(QLatin1String(row[1]));
  }
  // Only the first row's document exists. The INVID is part of the entry, so a document of the
  // same name at another object would not match.
  e->Documents = {QStringLiteral("P000120001/log.pdf")};
  e->CreateElementPictures();
  ASSERT_TRUE(e->GraphicDrawReport());
  const auto documentName = [&](int ALine) { return e->GraphicDrawReport()->Line(ALine)->Cell(1)->CellDocumentName(); };
  EXPECT_EQ(documentName(0), QStringLiteral("log.pdf"));
  EXPECT_EQ(documentName(1), QString()) << "the object has no such document: the cell draws nothing";
  // Exactly two look-ups for three rows. The project in front is the first six characters of the
  // INVID.
  EXPECT_EQ(e->LookUps, (QStringList{"P00012/P000120001/log.pdf", "P00012/P000120002/missing.pdf"}))
      << "cells without a document name and text columns are not looked up";
  // Without a database nothing is checked.
  e->WithDatabase = false;
  e->LookUps.clear();
  e->CreateElementPictures();
  EXPECT_TRUE(e->LookUps.isEmpty());
  // The same grid is laid out again and the name is back, so the first pass emptied it only in the
  // table it produced and left the prepared grid unchanged.
  EXPECT_EQ(e->GraphicDrawReport()->Line(1)->Cell(1)->CellDocumentName(), QStringLiteral("missing.pdf"));
}

TEST_F(ReportQueryRoutes, TheDataSourceListsFollowTheKindOfReport) {
  frame->AddObject(1, QString());
  // An entry holds a value, a tab and the shown text, and only the text is kept. In an entry
  // without a tab indexOf gives -1, so the cut starts at 0 and the whole entry stays.
  const auto items = [&](qint32 APropID) {
    TStringList list;
    element->TabList_AddListItems(source(), APropID, list);
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) out << list[i].mid(list[i].indexOf(u'\t') + 1);
    return out;
  };
  // Returns the index of the first entry containing the text, or -1. The tests below rely on the
  // -1 for entries that must be missing.
  const auto position = [](const QStringList& AItems, const QString& APart) {
    for (int i = 0; i < AItems.size(); ++i)
      if (AItems[i].contains(APart)) return i;
    return -1;
  };
  // A basic report: automatic first, the object's tables, then the query route.
  QStringList basic = items(1);
  ASSERT_FALSE(basic.isEmpty());
  EXPECT_TRUE(basic.first().contains(ResStr(1038))) << basic.join(u'|').toStdString();
  const int summary = position(basic, QStringLiteral("[%DSSUMTAB]"));
  const int query = position(basic, QStringLiteral("[->UTQREP]"));
  EXPECT_GE(summary, 0);
  // This also fails when the query entry is missing, since -1 is never greater than the summary's
  // position.
  EXPECT_GT(query, summary) << "the query route after the tables";
  // A calculated report: "not chosen" first, no data-sequence summary; its tables only for a
  // statistic.
  element->Report()->SetReportType(grfrp_calculated);
  element->Report()->SetCalcReportType(grfcrp_ListCompare);
  QStringList calculated = items(1);
  ASSERT_FALSE(calculated.isEmpty());
  EXPECT_TRUE(calculated.first().contains(ResStr(3343)));
  EXPECT_EQ(position(calculated, QStringLiteral("[%DSSUMTAB]")), -1);
  EXPECT_GE(position(calculated, QStringLiteral("[->UTQREP]")), 0);
  element->Report()->SetCalcReportType(grfcrp_Statistic);
  // Only the number of entries is compared: the kind of calculation is the single setting changed
  // between the two lists.
  EXPECT_GT(items(1).size(), calculated.size()) << "a statistic adds the object's tables";
}

TEST_F(ReportQueryRoutes, AStatisticsColumnTextOffersTheResultsBeforeTheRowNumber) {
  frame->AddObject(1, QString());
  source()->SetDataSource(QStringLiteral("->SMPREP"));
  element->Report()->SetReportType(grfrp_calculated);
  element->Report()->SetCalcReportType(grfcrp_Statistic);
  TGClass_ReportCol* col = element->Report()->ReportCols()->AddColumn();
  auto tree = TGClass_QuarloTree::CreateRoot();
  QString hint;
  ASSERT_TRUE(element->BuildParameterTree(col->TextParams(), 1, tree.get(), hint));
  TGClass_QuarloTreeNodes* roots = tree->Items();
  QStringList captions;
  for (int i = 0; i < roots->Count(); ++i) captions << roots->Node(i)->Text();
  // Guards the access to the last but one caption below, which needs at least two root nodes.
  ASSERT_GE(captions.size(), 2) << captions.join(u'|').toStdString();
  EXPECT_TRUE(captions[captions.size() - 2].startsWith(ResStr(3722))) << captions.join(u'|').toStdString();
  EXPECT_TRUE(captions.last().startsWith(ResStr(3308)));
  // A basic report on a table offers its fields, no statistic results.
  element->Report()->SetReportType(grfrp_basic);
  source()->SetDataSource(QStringLiteral("WAS"));
  // A new tree is used for the second build, so nodes of the statistic report cannot be mistaken
  // for those of the basic one.
  tree = TGClass_QuarloTree::CreateRoot();
  element->BuildParameterTree(col->TextParams(), 1, tree.get(), hint);
  roots = tree->Items();
  captions.clear();
  for (int i = 0; i < roots->Count(); ++i) captions << roots->Node(i)->Text();
  EXPECT_TRUE(std::none_of(captions.begin(), captions.end(), [](const QString& c) { return c.startsWith(ResStr(3722)); }))
      << captions.join(u'|').toStdString();
  EXPECT_TRUE(captions.first().endsWith(QLatin1String("[WAS]"))) << captions.join(u'|').toStdString();
  EXPECT_TRUE(captions.last().startsWith(ResStr(3308)));
}

// The descriptors of a tree's root nodes ("[...]" of their texts), each followed by its
// children's count in parentheses.
QStringList RootDescriptors(TGClass_QuarloTree& ATree) {
  QStringList out;
  TGClass_QuarloTreeNodes* roots = ATree.Items();
  for (int i = 0; i < roots->Count(); ++i) {
    const QString text = roots->Node(i)->Text();
    // A caption ends in three spaces and the descriptor in brackets. The last such place is
    // searched for, so an earlier bracket in the caption does no harm.
    const qsizetype open = text.lastIndexOf(QLatin1String("   ["));
    // The offset 4 skips the three spaces and the opening bracket, and chopped removes the closing
    // one: "Name   [WAS]" with two children becomes "WAS(2)". A text without this ending is used
    // whole.
    const QString desc = open >= 0 && text.endsWith(u']') ? text.mid(open + 4).chopped(1) : text;
    out << desc + QStringLiteral("(%1)").arg(roots->Node(i)->Items()->Count());
  }
  return out;
}

TEST_F(ReportQueryRoutes, TheTreesOfTheEditedObjectsOfferTheDataSourcesFields) {
  // An object type with a layer table (type 19) beside a table of type 18, a sequence table
  // and a table of ground-description selections.
  auto loaded = TGClass_LoadedQuarloObject::CreateRoot();
  // Each table is given as name, type number and fields. The trees leave out INVID and RECID, so
  // "WAS" with four fields is expected as "WAS(2)" and "HEAD" with three as "HEAD(1)".
  loaded->LoadedObject = objectfixture::MakeObject(
                             QStringLiteral("B"),
                             {{"WAS", 3, {"INVID", "RECID", "PH:N", "EC:N"}},
                              {"LAY", 19, {"INVID", "RECID", "DEPTH:N"}},
                              {"HEAD", 18, {"INVID", "RECID", "KIND"}},
                              {"SEQ", 11, {"INVID", "RECID", "SND:N"}},
                              {"LAYERS", 2, {"INVID", "RECID", "CODE", "COLOR"}}},
                             QStringLiteral("P00012"), 1)
                             .release();
  // release() has ended the smart pointer's ownership, so from here the object is left to this
  // wrapper, with the flag set.
  loaded->HoldQuarloObjectInstance = true;
  frame->Objects.push_back(std::move(loaded));
  // Objects and INVIDs belong together by index, so each object added by hand needs its INVID at
  // the same position.
  frame->INVIDs << QStringLiteral("P0001200001");
  TGClass_ReportCol* col = element->Report()->ReportCols()->AddColumn();
  TGClass_GReportCellDesign* design = col->CellDesigns()->AddDesign();
  TGClass_QLConditionLink* link = col->ConditionLinks()->AddLink();
  // One selector serves two of the cases below, each of which sets its selection object just
  // before the tree is built.
  TGClass_Selector* selector =
      source()->PreSelection()->Selectors()->AddSelector(QStringLiteral("S"), QStringLiteral("$CODE$ = 'A'"));
  const auto tree = [&](TG_Quarlo* AEdited) {
    auto t = TGClass_QuarloTree::CreateRoot();
    QString hint;
    EXPECT_TRUE(element->BuildParameterTree(AEdited, 1, t.get(), hint));
    return RootDescriptors(*t);
  };
  struct Case {
    const char* Name;
    const char* DataSource;
    // A function and not a pointer, because some cases first change the shared link or selector.
    // Stored pointers would all show the state left by the last change.
    std::function<TG_Quarlo*()> Edited;
    QStringList Expected;  // empty: checked by Contains
    QStringList Contains;
  };
  const Case cases[] = {
      {"a design without condition: the table's fields only", "WAS", [&] { return design; }, {"WAS(2)"}, {}},
      {"a record-condition link: the same", "WAS",
       [&] {
         link->SetConditionLinkType(tcl_recordcondition);
         return link;
       },
       {"WAS(2)"}, {}},
      {"a result-condition link: its own cell-text macros", "WAS",
       [&] {
         link->SetConditionLinkType(tcl_resultcondition);
         return link;
       },
       {"CALCPARS(2)"}, {}},
      {"the table selection: no general data", "WAS", [&] { return element->Report()->ReportDataSource()->TableSelection(); },
       {"WAS(2)"}, {}},
      {"a layer table adds the first table of type 18", "LAY", [&] { return design; }, {"LAY(1)", "HEAD(1)"}, {}},
      {"a sequence without sequence types: the fields of the sequence table", ">DS:S3", [&] { return design; },
       {"SEQ(1)"}, {}},
      {"a selector on a ground-description table: the fields, then the selection's table", "WAS",
       [&] {
         selector->SetSelectionObject(QStringLiteral("LAYERS"));
         return selector;
       },
       {"WAS(2)", "LAYERS(2)"}, {}},
      {"a selector of a data type: the fields only", "WAS",
       [&] {
         selector->SetSelectionObject(QStringLiteral("ABC"));
         return selector;
       },
       {"WAS(2)"}, {}},
      {"a column text: the fields, the general data, then the row number", "WAS",
       [&] { return col->TextParams(); }, {}, {"WAS", "CALCPARS(1)"}},
  };
  for (const Case& c : cases) {
    // The data source is set before Edited runs and the tree is built, so no case depends on the
    // source of the one before it.
    source()->SetDataSource(QLatin1String(c.DataSource));
    const QStringList got = tree(c.Edited());
    if (!c.Expected.isEmpty()) {
      EXPECT_EQ(got, c.Expected) << c.Name;
    } else {
      // For the column text only the ends of the list are fixed. More roots than the two named
      // must exist, which leaves room for the general data between the fields and the row number.
      ASSERT_GT(got.size(), c.Contains.size()) << c.Name << ": " << got.join(u'|').toStdString();
      // The first root is compared up to its bracket only, so "WAS" matches "WAS(2)" but not a
      // longer name. The last root must match together with its count.
      EXPECT_TRUE(got.first().startsWith(c.Contains.first().section(u'(', 0, 0) + u'(')) << c.Name << ": " << got.join(u'|').toStdString();
      EXPECT_EQ(got.last(), c.Contains.last()) << c.Name << ": " << got.join(u'|').toStdString();
    }
  }
}

TEST_F(ReportQueryRoutes, ALabReportsLineTextsOfferTheInvestigationTypeAloneOthersTheComparisonLists) {
  frame->AddObject(1, QString());
  // Shared by the whole program, so the test has to free it again. That happens right after the
  // two trees are read, as their captions are kept as separate strings.
  CreateSystemMeasurementDescription();
  element->Report()->SetReportType(grfrp_calculated);
  element->Report()->SetCalcReportType(grfcrp_Labor);
  source()->SetDataSource(QStringLiteral("->SMPREP"));
  // The line has to be of the text kind for the line text below to be edited as a lab report's
  // text.
  TGClass_ReportLaborLine* line = element->Report()->ReportLabor()->LaborLines()->AddLine();
  line->SetLineType(rplb_Text);
  const auto captions = [&](TG_Quarlo* AEdited) {
    auto t = TGClass_QuarloTree::CreateRoot();
    QString hint;
    element->BuildParameterTree(AEdited, 1, t.get(), hint);
    QStringList out;
    for (int i = 0; i < t->Items()->Count(); ++i) out << t->Items()->Node(i)->Text();
    return out;
  };
  const QStringList column = captions(element->Report()->ReportCols()->AddColumn()->TextParams());
  const QStringList text = captions(line->LineText()->TextParams());
  FreeSystemMeasurementDescription();
  // contains on a string list compares whole entries, so the caption must be exactly the resource
  // text and not merely include it.
  EXPECT_TRUE(column.contains(ResStr(4070))) << column.join(u'|').toStdString();
  EXPECT_FALSE(text.contains(ResStr(4070))) << text.join(u'|').toStdString();
}

TEST_F(ReportQueryRoutes, ATableReportReadsEachObjectsTableThroughACopy) {
  frame->AddObject(1, QStringLiteral("2"));
  frame->AddObject(2, QStringLiteral("4"));
  source()->SetDataSource(QStringLiteral("WAS"));
  Columns({"$PH$"});
  ASSERT_TRUE(element->Report()->IsSVDataReport());
  element->Pass();
  // One line for each object in frame order, each with the value of its own table. PH has no
  // decimals there, so "2" is shown and not "2.00".
  EXPECT_EQ(Lines(), (QStringList{"2", "4"}));
  EXPECT_TRUE(element->Reads.isEmpty()) << "no query is read for a table report";
  // The object's own table is left as it was.
  TGClass_QuarloObject* first = frame->Objects[0]->LoadedObject;
  // Still the single record it was created with: gathering the rows of both objects added nothing
  // to the first object's table.
  EXPECT_EQ(first->TABLES_FindTable(QStringLiteral("WAS"))->RecordCount(), 1);
  // A data source naming no table of the objects gives no table.
  source()->SetDataSource(QStringLiteral("NONE"));
  element->Pass();
  EXPECT_FALSE(element->HasPict());
}

// A table report with an object-identifier query reads the rows of the objects that query
// names for each frame object: the identifiers are the field the query's template names,
// asked for distinct, whatever column the query's tables give first.
TEST_F(ReportQueryRoutes, TheObjectIdentifierQueryNamesTheObjectsWhoseRowsAreRead) {
  // Needed before the query is created below, since the fixture's set-up does not register the
  // query classes.
  RegisterQueryClasses();
  frame->AddObject(1, QStringLiteral("2"));
  frame->AddObject(2, QStringLiteral("4"));
  frame->AddObject(3, QStringLiteral("6"));
  source()->SetDataSource(QStringLiteral("WAS"));
  // DATA_GetSourceQuery answers this name with IdQuery, which is still null here, so the query
  // must be set before the pass.
  source()->SetObjectIDQuery(QStringLiteral("IDS"));
  Columns({"$PH$"});
  element->IdQuery = TGClass_GQSingleQuery::CreateRoot();
  element->IdQuery->SetQueryName(QStringLiteral("IDS"));
  // The field is named with a dot. The result offers it as the column "LOC:INVID", put in front of
  // the standard order, which would otherwise begin with the project.
  element->IdQuery->TemplateDef()->TemplateDestFields()->SetDestINVIDField(QStringLiteral("LOC.INVID"));
  // The first frame object names the third and the second; the others name none.
  element->Identifiers.insert(QStringLiteral("P000120001"), {QStringLiteral("P000120003"), QStringLiteral("P000120002")});
  ASSERT_TRUE(source()->CanUseObjectIDQuery());
  element->Pass();
  // value(0) gives an empty string when no field was asked for, so that case fails the comparison
  // and does not read out of range.
  EXPECT_EQ(element->IdFieldsAsked.value(0), QStringLiteral("LOC.INVID"));
  EXPECT_TRUE(element->IdDistinct);
  // Object 1's query names objects 3 and 2 (read in that order); objects 2 and 3 name none and
  // give their own rows.
  EXPECT_EQ(Lines(), (QStringList{"6", "4", "4", "6"}));
}

TEST_F(ReportQueryRoutes, TheTreesOfAPortalLinkOfferTheLayoutsQueriesAndObjectParameters) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + u'/';
  // Empty files are enough, as only their names count here. Two layouts are expected although
  // their extensions differ in case, and one layout list.
  for (const char* name : {"Target.QLO", "other.qlo", "Lists.QLL"}) {
    QFile f(folder + QLatin1String(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  TQuarloPtr<TGClass_PortalReportGraphic> graphic = TGClass_PortalReportGraphic::CreateRoot();
  // This file is never created on disk, so it does not add to the two layouts counted in the
  // folder.
  graphic->FileName = folder + QStringLiteral("Main.QLO");
  // The element reaches the graphic through the frame's parent, which is where the folder and the
  // layout's queries come from.
  frame->ParentQuarlo = graphic.get();
  auto loaded = TGClass_LoadedQuarloObject::CreateRoot();
  loaded->LoadedObject =
      objectfixture::MakeObject(QStringLiteral("B"), {{"WAS", 3, {"INVID", "RECID", "PH:N", "EC:N"}}},
                                QStringLiteral("P00012"), 1)
          .release();
  loaded->HoldQuarloObjectInstance = true;
  frame->Objects.push_back(std::move(loaded));
  frame->INVIDs << QStringLiteral("P0001200001");
  source()->SetDataSource(QStringLiteral("WAS"));
  TGClass_ReportCol* col = element->Report()->ReportCols()->AddColumn();
  TGClass_GReportCellDesign* design = col->CellDesigns()->AddDesign();
  // Adds a new condition link to the column on each call, so every action object in the cases
  // belongs to a link of its own. The type is set first because NeedActionObject creates the
  // object that fits it.
  const auto linkOf = [&](TGLinkType AType) {
    TGClass_QLLink* link = col->ConditionLinks()->AddLink()->QLLink();
    link->SetLinkType(AType);
    return link;
  };
  TGClass_QLLink* pageLink = linkOf(glinkt_GetPortalPage);
  auto* page = dynamic_cast<TGClass_QLGetPortalPage*>(pageLink->NeedActionObject());
  ASSERT_NE(page, nullptr);
  page->SetLayoutName(QStringLiteral("Target"));
  page->GetObjectIDs()->SetFromList({QStringLiteral("$INVID$")});
  TGClass_QLQuery* pageQuery = page->GetQueries()->AddQuery(QStringLiteral("Wells"));
  TGClass_QLQLSetting* setting = page->GetQLSettings()->AddSetting(0);
  auto* report = dynamic_cast<TGClass_QLGetPortalReport*>(linkOf(glinkt_GetPortalReport)->NeedActionObject());
  ASSERT_NE(report, nullptr);
  // No file of this name exists in the folder, so the list's reports cannot be offered. The case
  // for the report property expects the fields alone and no exception.
  report->SetLayoutListName(QStringLiteral("NoSuchList"));
  TGClass_QLQuery* reportQuery = report->GetQueries()->AddQuery(QStringLiteral("Wells"));
  const auto tree = [&](TG_Quarlo* AEdited, qint32 APropID) {
    auto t = TGClass_QuarloTree::CreateRoot();
    QString hint;
    EXPECT_NO_THROW(EXPECT_TRUE(element->BuildParameterTree(AEdited, APropID, t.get(), hint)));
    // The object type's variables, however many the type has.
    QStringList roots = RootDescriptors(*t);
    // The number of variables depends on the object type, so any count but zero is replaced by a
    // fixed word. Zero stays visible and makes the comparison fail.
    for (QString& r : roots)
      if (r.startsWith(QLatin1String("CALCPARS(")) && r != QLatin1String("CALCPARS(0)"))
        r = QStringLiteral("CALCPARS(vars)");
    return roots;
  };
  // The report parameters of a link are those of a cell design without condition.
  const QStringList fields = tree(design, 1);
  // The cases below are composed from this list, so a wrong list stops the test here instead of
  // failing in each of them.
  ASSERT_EQ(fields, QStringList{QStringLiteral("WAS(2)")});
  // The root for the files shows the folder itself without a bracketed descriptor, so
  // RootDescriptors keeps its whole text and adds the number of files.
  const QString layouts = folder + QStringLiteral("(2)");
  const QString lists = folder + QStringLiteral("(1)");
  const QString objectType = QStringLiteral("CALCPARS(vars)");
  struct Case {
    const char* Name;
    // A plain pointer is enough here: each case has its own edited object, and none is changed
    // between the cases.
    TG_Quarlo* Edited;
    qint32 PropID;
    QStringList Expected;
  };
  const Case cases[] = {
      {"a portal page: the fields, then the layouts beside the graphic", page, 2, fields + QStringList{layouts}},
      {"portal data: the same", linkOf(glinkt_GetPortalData)->NeedActionObject(), 1, fields + QStringList{layouts}},
      {"a portal report's layout list: the fields, then the layout lists", report, 1, fields + QStringList{lists}},
      {"a portal report's report of a list that does not exist: the fields only", report, 2, fields},
      {"an object identifier: the fields, then the object type's parameters",
       page->GetObjectIDs()->CollectionItemClass(0), 1, fields + QStringList{objectType}},
      {"a query of a page link: the queries of the destination layout", pageQuery, 1,
       {QStringLiteral("Wells(0)"), QStringLiteral("Samples(0)")}},
      {"a query of a report link: no destination layout, nothing", reportQuery, 1, {}},
      {"a query parameter: the object type's parameters, then the fields", pageQuery->GetQueryParams()->AddParam({}),
       1, QStringList{objectType} + fields},
      {"a quick-setting parameter: the same", setting->GetQVCParams()->AddParam({}), 1, QStringList{objectType} + fields},
      {"a web address: the fields", linkOf(glinkt_GoToURL)->NeedActionObject(), 1, fields},
      {"a document: the fields", linkOf(glinkt_ShowDocument)->NeedActionObject(), 1, fields},
      {"the link itself: the fields", pageLink, 1, fields},
  };
  for (const Case& c : cases) {
    // Some of the objects come straight from NeedActionObject or from a collection, so a missing
    // one is reported by its case's name before it is used.
    ASSERT_NE(c.Edited, nullptr) << c.Name;
    EXPECT_EQ(tree(c.Edited, c.PropID), c.Expected) << c.Name;
  }
  // The pick list of a quick setting: the quick-view configurations of the destination layout.
  TStringList list;
  element->TabList_AddListItems(setting, 1, list);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], QStringLiteral("189\tDepth range"));
  // The graphic is local to this test, while the frame belongs to the fixture and is destroyed
  // later. The link is cut so that the frame does not keep a pointer to a destroyed parent.
  frame->ParentQuarlo = nullptr;
}

}  // namespace
