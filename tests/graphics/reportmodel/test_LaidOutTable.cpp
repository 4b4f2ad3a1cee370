// The laid-out report table: lines made from a grid, their sizes and the header's on a
// calculation device, footers with their statistics and groups, row numbers and the
// delimited content.
#include "ReportTestSupport.h"
#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/StringList.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/World.h"
#include "graphics/reportmodel/TG_GraphicDrawReport.h"
#include "platform/DeviceContext.h"

namespace {

// Every character advances 10 device units; a line is 25 high.
class FixedMeasurer : public TTextMeasurer {
 public:
  // Sizes depend on the character count alone and not on installed fonts, so wrapping and heights
  // come out the same on each machine.
  QSize TextExtent(const TDeviceContext&, const QString& Text) const override { return QSize(10 * int(Text.size()), 20); }
  qint32 LineHeight(const TDeviceContext&) const override { return 25; }
};

// Fixture with an empty table and the text object calc that the size calculations measure with.
// Lines are appended by hand or generated from a grid; column settings reach the table through
// RefreshColumnDefaults or GenerateFromGReport.
class LaidOutTable : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    table = TGClass_GraphicDrawReport::CreateRoot();
    calc = TGClass_DrawText::CreateRoot();
    calc->PrepareSimpleText(nullptr, 0, nullptr);
    // The font only borrows the measurer, which belongs to the fixture; it has to exist as long as
    // calc is used for measuring.
    calc->Font()->TextMeasurer = &measurer;
  }
  // A line of texts, one cell each, appended to the table.
  TGClass_GReportLine* Line(const QStringList& Texts) {
    TGClass_GReportLine* line = table->Lines()->AddLine();
    for (const QString& t : Texts) line->Cells()->AddCell()->SetCellText(t);
    return line;
  }
  QStringList Texts(int l) const {
    QStringList out;
    for (int i = 0; i < table->Line(l)->CellCount(); ++i) out << table->Line(l)->Cell(i)->CellText();
    return out;
  }
  // Join is the number of leading columns that the name cell covers. With 0 the text line of
  // JoinedFooterCells becomes one cell over the full table width.
  TGClass_ReportFooterLine* Footer(TGClass_ReportFooter* f, TRepFooterLineType AType, const QString& AName, int Join) {
    TGClass_ReportFooterLine* line = f->FooterLines()->AddLine();
    line->SetFooterLineType(AType);
    line->SetFooterLineName(AName);
    line->SetCellJoin(quint8(Join));
    return line;
  }
  TQuarloPtr<TGClass_GraphicDrawReport> table;
  TQuarloPtr<TGClass_DrawText> calc;
  FixedMeasurer measurer;
  TRecordingDC dc;
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
};

TEST_F(LaidOutTable, GeneratedFromAGrid) {
  AddCol(100);
  AddCol(200);
  auto grid = TGClass_GReport::CreateRoot();
  for (int c = 0; c < 2; ++c) grid->Columns()->AddColumn();
  grid->ColumnCells(0)->AddCell()->SetCellText(QStringLiteral("a"));
  grid->ColumnCells(1)->AddCell()->SetCellType(rpct_Null);
  grid->AddNewPage();
  grid->ColumnCells(0)->AddCell()->SetCellType(rpct_SimpleBottomWide);
  grid->ColumnCells(1)->AddDesignCell(77, QStringLiteral("b"));
  table->GenerateFromGReport(grid.get(), cols.get(), nullptr);
  ASSERT_EQ(table->LineCount(), 3);
  EXPECT_EQ(Texts(0), QStringList{"a"}) << "a null cell leaves no cell";
  EXPECT_EQ(table->Line(1)->CellCount(), 1);
  // 100 + 200 from the two column widths; the neighbouring cell keeps the 77 of its own design.
  EXPECT_EQ(table->GetCell(0, 2)->CellDesign()->CellWide(), 300) << "a wide cell spans the table";
  EXPECT_EQ(table->GetCell(1, 2)->CellDesign()->CellWide(), 77);
  EXPECT_EQ(table->GetColumnDefault(1)->ColParams()->ColumnWidthDynamic, 200);
  EXPECT_EQ(table->GetColumnDefault(2), nullptr);
  const TIntRect margin{};
  TGClass_GReportLine* pageBreak = table->CalculateSizeOfLine(1, calc.get(), page, dc, margin);
  EXPECT_TRUE(pageBreak->IsNewPageLine);
  // A page break takes no room on the page and does not count as data, although it is a line of
  // the table with one cell.
  EXPECT_EQ(pageBreak->GraphicLineHeight, 0);
  EXPECT_FALSE(pageBreak->IsDataLine());
  // Column 5 does not exist, so neither a cell design nor a column default can supply a width and
  // the fallback applies.
  EXPECT_EQ(table->GetCellWide(5, nullptr), 400) << "no design and no default";
  EXPECT_EQ(table->GetCellFormat(5), 0);
}

TEST_F(LaidOutTable, LineSizesOnTheCalculationDevice) {
  AddCol(500);
  AddCol(300)->ColParams()->IsEmptyColumn = true;
  AddCol(200);
  cols->Column(2)->ColParams()->SetAutoRowHeight(false);
  cols->Column(2)->ColParams()->SetMinRowHeight(900);
  // The sizes are worked out from the table's own column defaults, so this has to follow the
  // changes to cols and precede the first calculation.
  table->RefreshColumnDefaults(cols.get());
  const QString text = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda");
  Line({text, QStringLiteral("hidden"), QString()});
  Line({QStringLiteral("x"), QString(), QStringLiteral("y")});
  // The four margins are told apart by their different values: 10 + 30 narrow the 500 wide column
  // to 460 for the text, and 20 + 40 add 60 to the height.
  const TIntRect margin{10, 20, 30, 40};
  qint32 w = 0, h = 0;
  // A second text object supplies the expected height, so the result does not lean on the state
  // the table leaves in calc.
  auto probe = TGClass_DrawText::CreateRoot();
  probe->PrepareSimpleText(nullptr, 0, nullptr);
  probe->Font()->TextMeasurer = &measurer;
  probe->CalcTextExtentionWordBreak(dc, page, text, 460, w, h);
  ASSERT_GT(h, measurer.LineHeight(dc)) << "the text wraps in 460";
  TGClass_GReportLine* first = table->CalculateSizeOfLine(0, calc.get(), page, dc, margin);
  EXPECT_EQ(first->GraphicLineHeight, h + 60);
  // 500 + 200; the 300 of the column marked as empty is left out.
  EXPECT_EQ(first->GraphicLineWidth, 700) << "the hidden column adds nothing";
  TGClass_GReportLine* second = table->CalculateSizeOfLine(1, calc.get(), page, dc, margin);
  EXPECT_EQ(second->GraphicLineHeight, 900) << "a text is at least the minimum row height";
  // Each calculation starts afresh from the current texts. With "y" gone from column 2 nothing
  // asks for the 900 any more, and the line falls back to the height of its other text.
  table->Line(1)->Cell(2)->SetCellText(QString());
  EXPECT_LT(table->CalculateSizeOfLine(1, calc.get(), page, dc, margin)->GraphicLineHeight, 900)
      << "an empty text adds no minimum height";
  // In an empty line the cell text is the height itself: "125" gives 125 with no margins added. A
  // text that is no number gives 0 and raises no error.
  Line({QStringLiteral("125")})->Cell(0)->SetCellType(rpct_EmptyLine);
  EXPECT_EQ(table->CalculateSizeOfLine(2, calc.get(), page, dc, margin)->GraphicLineHeight, 125);
  table->Line(2)->Cell(0)->SetCellText(QStringLiteral("tall"));
  EXPECT_EQ(table->CalculateSizeOfLine(2, calc.get(), page, dc, margin)->GraphicLineHeight, 0);
}

TEST_F(LaidOutTable, AHeaderWithoutTitlesIsOneLineHigh) {
  AddCol(300);
  AddCol(300);
  table->RefreshColumnDefaults(cols.get());
  auto header = TGClass_GReportHeader::CreateRoot();
  header->SetRepeatHeader(false);
  table->RefreshHeader(header.get());
  // Top and bottom margin are 7 + 11 = 18, the amount added to the text height below.
  const TIntRect margin{5, 7, 5, 11};
  table->CalculateHeaderHeight(calc.get(), page, dc, margin);
  qint32 w = 300, h = 0;
  auto probe = TGClass_DrawText::CreateRoot();
  probe->PrepareSimpleText(nullptr, 0, nullptr);
  probe->Font()->TextMeasurer = &measurer;
  // A header without titles is measured as if it held a single letter, without wrapping.
  probe->CalcTextExtentionNoWordBreak(dc, page, QStringLiteral("T"), w, h);
  EXPECT_EQ(table->HeaderHeight1, h + 18);
  // Rules out a text height of 0, with which the comparison above would prove nothing.
  EXPECT_GT(table->HeaderHeight1, 18);
  EXPECT_EQ(table->HeaderHeight2, 0);
  // The calculation borrows calc, so it must not leave it switched to RTF for the next
  // measurement.
  EXPECT_FALSE(calc->TextParams()->AsRTF());
  header->SetDrawHeader(false);
  table->RefreshHeader(header.get());
  table->CalculateHeaderHeight(calc.get(), page, dc, margin);
  // The earlier height is reset and does not linger once the header is switched off.
  EXPECT_EQ(table->HeaderHeight1, 0);
}

TEST_F(LaidOutTable, RowNumbersAndDelimitedContent) {
  Line({QStringLiteral("$%ROWNUMBER$")});
  Line({QStringLiteral("$%rownumber$")});
  Line({QStringLiteral("$%ROWNUMBER$")})->IsFooterLine = true;
  Line({QStringLiteral("No. $%ROWNUMBER$")});
  // The macro is found in either case and also inside a longer text. The footer line is neither
  // replaced nor counted, so the line after it gets 3 and not 4.
  table->ParseRowCountMacro();
  EXPECT_EQ(Texts(0), QStringList{"1"});
  EXPECT_EQ(Texts(1), QStringList{"2"});
  EXPECT_EQ(Texts(2), QStringList{"$%ROWNUMBER$"});
  EXPECT_EQ(Texts(3), QStringList{"No. 3"});
  table->Lines()->FreeAll();
  Line({QString(), QStringLiteral("x"), QString(), QStringLiteral("y")});
  Line({QStringLiteral("a\r b "), QStringLiteral("c")});
  TStringList list, lines;
  table->GetContentSeparated(list, u';', true);
  // The empty cell at the start of the line leaves no separator, while the empty one between x and
  // y does. In the second line the carriage return disappears and the blanks stay.
  EXPECT_EQ(list.Text(), QStringLiteral("x;;y\r\na b ;c\r\n"));
  table->GetContentSeparated(lines, u';', false);
  // Without the single-line flag the carriage return inside a cell splits its line: two table
  // lines give three entries, and the blank right after the break is dropped.
  EXPECT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines[1], QStringLiteral("a"));
  EXPECT_EQ(lines[2], QStringLiteral("b ;c"));
}

TEST_F(LaidOutTable, JoinedFooterCells) {
  for (int w : {100, 200, 300, 400}) AddCol(w)->ColParams()->SetUseInFooter(true);
  Line({"1", "2", "3", "4"});
  Line({"3", "4", "5", "x"});
  table->RefreshColumnDefaults(cols.get());
  auto footer = TGClass_ReportFooter::CreateRoot();
  // Joining two columns makes the name cell 100 + 200 = 300 wide, so cell 1 of this line belongs
  // to column 2 and cell 2 to column 3. Cell index and column index differ in such a line.
  TGClass_ReportFooterLine* mean = Footer(footer.get(), trfoolt_mean, QStringLiteral("Mean"), 2);
  mean->SetDecimals(1);
  Footer(footer.get(), trfoolt_text, QStringLiteral("Note"), 0);
  table->AddFooter(footer.get(), cols.get(), true);
  ASSERT_EQ(table->LineCount(), 4);
  const TGClass_GReportLine* line = table->Line(2);
  EXPECT_TRUE(line->IsFooterLine);
  ASSERT_EQ(line->CellCount(), 3);
  EXPECT_EQ(line->Cell(0)->CellText(), QStringLiteral("Mean"));
  EXPECT_EQ(line->Cell(0)->CellDesign()->CellWide(), 300);
  EXPECT_EQ(line->Cell(1)->CellDesign()->CellWide(), 300);
  EXPECT_EQ(line->Cell(2)->CellDesign()->CellWide(), 400);
  EXPECT_EQ(line->Cell(1)->CellText(), FloatToStrFixed(4, 1));
  // The last column holds 4 and x. The mean is 4 / 1; counting x as zero would give 2.
  EXPECT_EQ(line->Cell(2)->CellText(), FloatToStrFixed(4, 1)) << "a text that is no number is left out";
  EXPECT_EQ(table->Line(3)->CellCount(), 1);
  EXPECT_EQ(table->Line(3)->Cell(0)->CellDesign()->CellWide(), 1000);
  // a top footer: before the lines, in its own order; a bottom one counts data lines only
  auto top = TGClass_ReportFooter::CreateRoot();
  Footer(top.get(), trfoolt_count, QStringLiteral("n"), 1);
  Footer(top.get(), trfoolt_sum, QStringLiteral("sum"), 1)->SetDecimals(0);
  table->AddFooter(top.get(), cols.get(), false);
  EXPECT_EQ(Texts(0).first(), QStringLiteral("n"));
  // 2 + 4, 3 + 5 and 4 alone. The mean and note lines added before are in the table by now but do
  // not enter the sums.
  EXPECT_EQ(Texts(1), (QStringList{"sum", "6", "8", "4"}));
  EXPECT_EQ(Texts(2), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(LaidOutTable, FootersPerGroup) {
  AddCol(100);
  AddCol(100)->ColParams()->SetUseInFooter(true);
  Line({"A", "1"});
  // An empty group cell continues the group above it, so 1, 2 and 3 add up to 6 under A.
  Line({"", "2"});
  Line({"A", "3"});
  Line({"B", "10"});
  table->RefreshColumnDefaults(cols.get());
  auto footer = TGClass_ReportFooter::CreateRoot();
  footer->SetGroupRecords(true);
  footer->SetGroupColumn(0);
  Footer(footer.get(), trfoolt_sum, QStringLiteral("sum"), 1)->SetDecimals(0);
  table->AddFooter(footer.get(), cols.get(), true);
  ASSERT_EQ(table->LineCount(), 6);
  // The first footer goes in at index 3 and pushes the B line to 4, which puts the second footer
  // at 5.
  EXPECT_EQ(Texts(3), (QStringList{"sum", "6"}));
  EXPECT_EQ(Texts(5), (QStringList{"sum", "10"}));
}

TEST_F(LaidOutTable, AlphaLevelsAreComparedExactly) {
  AddCol(100);
  AddCol(100)->ColParams()->SetUseInFooter(true);
  const QList<double> values{12.1, 13.4, 11.8, 12.9, 14.2, 13.1, 12.5};
  // The values have one decimal, so writing them with one decimal loses nothing and the footer
  // calculates with the same numbers as the array below.
  for (double v : values) Line({"", FloatToStrFixed(v, 1)});
  table->RefreshColumnDefaults(cols.get());
  TQX_ValueArray array(values.begin(), values.end());
  TSummaryStatisticResults expected;
  expected.StatisticOptions = tsumsto_alphastatistic | tsumsto_confidence_gost;
  CalculateSummaryStatistic(array, expected);
  // A level of 0 would make the two footer lines look alike, and the test could no longer tell a
  // found level from one that was not found.
  ASSERT_NE(expected.Res_PAlpha[1], 0);
  auto footer = TGClass_ReportFooter::CreateRoot();
  Footer(footer.get(), trfoolt_PAlpha, QStringLiteral("P"), 1)->SetProbability_Alpha(0.9);
  Footer(footer.get(), trfoolt_PAlpha, QStringLiteral("P"), 1)->SetProbability_Alpha(0.9001);
  table->AddFooter(footer.get(), cols.get(), true);
  EXPECT_EQ(table->GetCellText(1, 7), FloatToStrFixed(expected.Res_PAlpha[1], 2));
  EXPECT_EQ(table->GetCellText(1, 8), FloatToStrFixed(0, 2));
}

}  // namespace
