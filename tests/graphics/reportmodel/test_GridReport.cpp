// The grid report's cleaning (empty, repeated and distinct lines, merged runs, borrowed row
// lines, hidden columns) and the lab report's row names.
#include <random>

#include "ReportTestSupport.h"
#include "graphics/reportmodel/TG_GReport.h"
#include "graphics/reportmodel/TG_ReportLabor.h"

namespace {

// Fixture that keeps the grid and the report columns of ReportTest in step: Fill adds to both at
// once, so index c means the same column in grid and in cols. Column and Types read the grid back
// after a cleaning step.
class GridReport : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    grid = TGClass_GReport::CreateRoot();
  }
  // One grid column and report column per list; lines from the texts.
  void Fill(const QList<QStringList>& Columns) {
    for (const QStringList& texts : Columns) {
      AddCol();
      // Nothing pads the lists to one length, so unequal lists give columns with unequal cell
      // counts, as the third list in HiddenColumns does.
      TGClass_GReportCells* cells = grid->Columns()->AddColumn()->Cells();
      for (const QString& t : texts) cells->AddCell()->SetCellText(t);
    }
  }
  QStringList Column(int c) const {
    QStringList out;
    for (int i = 0; i < grid->LineCount(); ++i) out << grid->GetCellText(c, i);
    return out;
  }
  // One digit per line, the numeric cell type from top to bottom: "100" is a first line of type 1
  // above two of type 0.
  QString Types(int c) const {
    QString out;
    for (int i = 0; i < grid->LineCount(); ++i) out += QString::number(grid->GetCell(c, i)->CellType());
    return out;
  }
  TQuarloPtr<TGClass_GReport> grid;
};

TEST_F(GridReport, AGridWithoutColumns) {
  EXPECT_EQ(grid->LineCount(), 0);
  EXPECT_TRUE(grid->IsSimpleGrid());
  grid->CheckRemoveLines(cols.get(), true, true, 0, true);
  grid->CheckRemoveColumns(cols.get());
  EXPECT_EQ(grid->GetCell(0, 0), nullptr);
  EXPECT_EQ(grid->GetCellText(3, 3), QString());
}

TEST_F(GridReport, KeysJoinTheVisibleTextsWithoutSeparator) {
  Fill({{"a", "ab", "z"}, {"bc", "c", "z"}, {"1", "2", "3"}});
  cols->Column(2)->ColParams()->SetVisible(false);
  EXPECT_EQ(grid->LineKey(cols.get(), 0), grid->LineKey(cols.get(), 1));
  grid->CheckRemoveLines(cols.get(), true, false, 0, false);
  EXPECT_EQ(Column(0), (QStringList{"a", "z"}));
  EXPECT_EQ(Column(2), (QStringList{"1", "3"})) << "an invisible column does not count";
}

TEST_F(GridReport, ConsecutiveAndDistinctRemoval) {
  Fill({{"A", "B", "A"}});
  // The first flag compares neighbours only. The second A has B before it, so it stays until the
  // last flag asks for distinct lines.
  grid->CheckRemoveLines(cols.get(), true, false, 0, false);
  EXPECT_EQ(Column(0), (QStringList{"A", "B", "A"}));
  grid->CheckRemoveLines(cols.get(), true, false, 0, true);
  EXPECT_EQ(Column(0), (QStringList{"A", "B"}));
}

// The distinct removal keeps what comparing every pair of lines keeps.
TEST_F(GridReport, DistinctRemovalKeepsWhatThePairwiseComparisonKeeps) {
  // The fixed seed gives the same 300 lines on each run. With 5 times 4 possible pairs at most 20
  // lines can survive, so at least 280 must go.
  std::mt19937 random(132);
  QStringList a, b;
  for (int i = 0; i < 300; ++i) {
    a << QString::number(random() % 5);
    b << QString::number(random() % 4);
  }
  Fill({a, b});
  // the pairwise form: every later line equal to line i goes
  QList<QPair<QString, QString>> expected;
  for (int i = 0; i < a.size(); ++i) expected.append({a[i], b[i]});
  // After removeAt the next entry has moved to index j, so j advances only when nothing was
  // removed. Otherwise the second of two adjacent repeats would be skipped.
  for (qsizetype i = 0; i < expected.size(); ++i)
    for (qsizetype j = i + 1; j < expected.size();)
      if (expected[j].first + expected[j].second == expected[i].first + expected[i].second)
        expected.removeAt(j);
      else
        ++j;
  grid->CheckRemoveLines(cols.get(), false, false, 0, true);
  // Fatal on purpose: with more grid lines than expected entries the loop below would index past
  // the end of the list.
  ASSERT_EQ(grid->LineCount(), expected.size());
  for (int i = 0; i < grid->LineCount(); ++i) {
    EXPECT_EQ(grid->GetCellText(0, i), expected[i].first);
    EXPECT_EQ(grid->GetCellText(1, i), expected[i].second);
  }
}

TEST_F(GridReport, EmptyLines) {
  Fill({{"", " ", "", "x", ""}, {"", "", "y", "", " "}});
  grid->GetCell(0, 2)->SetCellType(rpct_NewPage);
  grid->GetCell(0, 4)->SetCellType(rpct_SimpleBottomWide);
  grid->CheckRemoveLines(cols.get(), false, false, 0, false);
  EXPECT_EQ(Column(1), (QStringList{"y", "", " "})) << "blank lines go even without the option";
  EXPECT_EQ(grid->GetCell(0, 0)->CellType(), rpct_NewPage);
  // measured from column 1: the line with x alone is empty there
  grid->CheckRemoveLines(cols.get(), false, true, 1, false);
  EXPECT_EQ(Column(0), (QStringList{"", ""}));
  // a grid that is not simple is left alone
  grid->ColumnCells(1)->AddCell();
  grid->DeleteEmptyLines(cols.get(), 0);
  EXPECT_FALSE(grid->IsSimpleGrid());
}

TEST_F(GridReport, RepeatedEntriesLookMerged) {
  Fill({{"x", "x", "x", "y"}, {"1", "2", "3", "4"}});
  cols->Column(0)->ColParams()->SetRemoveDuplicateEntrys(true);
  cols->Column(0)->ColParams()->SetRemoveDuplicateHorLines(true);
  grid->CheckRemoveLines(cols.get(), false, false, 0, false);
  // Only the first text of a run stays. In the types, the cells of the run before its last get 1
  // and the last keeps 0, so x, x, x, y gives 1, 1, 0, 0.
  EXPECT_EQ(Column(0), (QStringList{"x", "", "", "y"}));
  EXPECT_EQ(Types(0), QStringLiteral("1100"));
}

TEST_F(GridReport, BorrowedRowLines) {
  Fill({{"a", "a", "b"}, {"p", "p", "q"}, {"m", "m", "m"}});
  cols->Column(0)->ColParams()->SetRemoveDuplicateEntrys(true);
  cols->Column(0)->ColParams()->SetRemoveDuplicateHorLines(true);
  TGClass_ReportColParams* p = cols->Column(2)->ColParams();
  // Column 2 takes its blocks from column 0, where a, a, b forms one block of two lines and one of
  // a single line. Its own text m is the same throughout, yet the second block starts with m
  // again, because a repeat is cleared only inside a block. Column 1 has none of these options and
  // keeps both p.
  p->SetUseLineFromOtherColumn(true);
  p->SetLineFromOtherColumn(0);
  p->SetRemoveBetweenLines(true);
  grid->CheckRemoveLines(cols.get(), false, false, 0, false);
  EXPECT_EQ(Types(2), QStringLiteral("100"));
  EXPECT_EQ(Column(2), (QStringList{"m", "", "m"})) << "within a block the repeated text goes";
  EXPECT_EQ(Column(1), (QStringList{"p", "p", "q"}));
}

TEST_F(GridReport, HiddenColumns) {
  // Column 0 holds nothing but blanks and the placeholder "-", with surrounding spaces ignored, so
  // it counts as empty. One x is enough to keep column 1. Column 2 has text and no removal option
  // but is marked as well, since it is invisible.
  Fill({{" - ", "", "-"}, {"-", "x", ""}, {"a"}});
  for (int c = 0; c < 2; ++c) {
    cols->Column(c)->ColParams()->SetRemoveEmptyColumn(true);
    cols->Column(c)->ColParams()->SetRemoveEmptyColumnString(QStringLiteral("-"));
  }
  cols->Column(2)->ColParams()->SetVisible(false);
  grid->CheckRemoveColumns(cols.get());
  EXPECT_TRUE(cols->Column(0)->ColParams()->IsEmptyColumn);
  EXPECT_FALSE(cols->Column(1)->ColParams()->IsEmptyColumn);
  EXPECT_TRUE(cols->Column(2)->ColParams()->IsEmptyColumn);
}

TEST_F(GridReport, AddReportAndNewPage) {
  Fill({{"a"}, {"b"}, {"c"}});
  // A page break is a whole line: the first column carries the break and the other columns get
  // null cells, which keeps all columns equally long.
  grid->AddNewPage();
  ASSERT_EQ(grid->LineCount(), 2);
  EXPECT_EQ(grid->GetCell(0, 1)->CellType(), rpct_NewPage);
  EXPECT_EQ(grid->GetCell(1, 1)->CellType(), rpct_Null);
  EXPECT_EQ(grid->GetCell(2, 1)->CellType(), rpct_Null);
  auto other = TGClass_GReport::CreateRoot();
  other->Columns()->AddColumn()->Cells()->AddCell()->SetCellText(QStringLiteral("z"));
  // One column against three: the report is refused as a whole. Once two more columns are added
  // the counts agree and its line lands at index 2, with the cell's width coming along.
  grid->AddReport(other.get());
  EXPECT_EQ(grid->LineCount(), 2) << "another column count adds nothing";
  other->Columns()->AddColumn()->Cells()->AddDesignCell(123, QStringLiteral("y"));
  other->Columns()->AddColumn()->Cells()->AddCell();
  grid->AddReport(other.get());
  EXPECT_EQ(grid->GetCellText(1, 2), QStringLiteral("y"));
  ASSERT_TRUE(grid->GetCell(1, 2)->CellDesign());
  EXPECT_EQ(grid->GetCell(1, 2)->CellDesign()->CellWide(), 123);
}

// --- lab-report rows -----------------------------------------------------------------------

TEST_F(GridReport, LabReportRowNames) {
  auto lines = TGClass_ReportLaborLines::CreateRoot();
  for (int i = 0; i < 3; ++i) lines->AddLine();
  lines->SetSortIDsByOrder();
  TGClass_ReportLaborLine* line = lines->Lines()[2];
  EXPECT_EQ(line->LineType(), rplb_MesParam);
  line->SetLineName(QStringLiteral("Header"));
  // A name of its own takes precedence over the line type; the number in front is the position
  // counted from 1. Clearing the name brings back the text derived from the type.
  EXPECT_EQ(line->GetUserClassName(), QStringLiteral("3: Header"));
  line->SetLineName(QString());
  line->SetLineType(rplb_NewPage);
  EXPECT_EQ(line->GetUserClassName(), QStringLiteral("3: ") + ResStr(3685));
  line->SetLineType(rplb_MesProg);
  line->LineMesProg()->SetDatType(QStringLiteral("ABC"));
  EXPECT_EQ(line->GetUserClassName(), QStringLiteral("3: ABC:All parameters"));
  line->LineMesProg()->SetMesProgName(QStringLiteral("P1"));
  EXPECT_EQ(line->LineMesProg()->GetUserClassName(), QStringLiteral("ABC:P1"));
  // Without a data type the general caption appears, even though the program name P1 is still set.
  line->LineMesProg()->SetDatType(QString());
  EXPECT_EQ(line->LineMesProg()->GetUserClassName(), QStringLiteral("Measurement program"));
  TGClass_ReportLaborLineText* text = line->LineText();
  text->TextParams()->SetText(QString(40, u'x'));
  EXPECT_EQ(text->GetUserClassName(), QString(30, u'x') + QStringLiteral("..."));
  // Tab, backslash and carriage return each turn into one blank. The text has 7 characters and so
  // stays below the cut at 30 tested above.
  text->TextParams()->SetText(QStringLiteral("a\tb\\c\rd"));
  EXPECT_EQ(text->GetUserClassName(), QStringLiteral("a b c d"));
  EXPECT_EQ(text->BackGround()->OutLine()->Style(), 0);
  // the help pages of a line and its parts
  const TGClass_GraphicSign* sign = text->BackGround()->Sign();
  const struct {
    const TG_Quarlo* Part;
    qint32 Help;
  } helps[] = {{line, 5328},           {line->LineParam(), 5332},   {line->LineMesProg(), 7085},
               {line->DynamicCaptions(), 7111}, {text, 5334},       {text->Font(), 5336},
               {sign, 5338},           {sign->SignDefs(), 5340},    {sign->Colors(), 5342},
               {text->BackGround()->OutLine(), 5344}};
  for (const auto& h : helps) EXPECT_EQ(h.Part->HelpClassID(), h.Help);
  line->LineParam()->SetParameterName(QStringLiteral("HYD:NO3"));
  // The data type is the part of the parameter name before the colon.
  EXPECT_EQ(line->LineParam()->GetDatType(), QStringLiteral("HYD"));
  EXPECT_EQ(line->LineParam()->GetUIMesParamName(), QStringLiteral("HYD:NO3"));
  auto header = TGClass_GReportHeader::CreateRoot();
  EXPECT_TRUE(header->DrawHeader());
  EXPECT_TRUE(header->RepeatHeader());
  EXPECT_FALSE(header->HeaderWithoutData());
}

}  // namespace
