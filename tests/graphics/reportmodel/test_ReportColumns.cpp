// Report columns and cell designs: the default column, widths, line borrowing with its
// hints, headings stored before per-language headings, bar-code rotation, the design search
// of a cell, and the cells' frame lines and document links.
#include "ReportTestSupport.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Text.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/reportmodel/TG_ReportCells.h"
#include "objects/TG_QuarloObject.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

using ReportColumns = ReportTest;

TEST_F(ReportColumns, ANewCollectionHoldsOneDepthColumn) {
  // The collection made here replaces the fixture's empty one, because the default column comes
  // with creation and the other tests count from zero columns.
  cols = TGClass_ReportCols::CreateRoot();
  ASSERT_EQ(cols->ColumnCount(), 1);
  TGClass_ReportCol* c = cols->Column(0);
  EXPECT_EQ(c->Text(), QStringLiteral("$DEPTH$"));
  EXPECT_EQ(c->ColParams()->ColumnWidth(), 200);
  EXPECT_EQ(c->ColParams()->ColumnTitle(), QStringLiteral("Column 1"));
  EXPECT_EQ(c->SortID, 1);
  EXPECT_EQ(c->GetUserClassName(), QStringLiteral("1: $DEPTH$"));
  // Running the check again on a filled collection must change nothing. Otherwise a repeated call
  // would slip an unwanted column into a report.
  cols->CheckAfterInit();
  EXPECT_EQ(cols->ColumnCount(), 1) << "a collection with columns gets no further one";
}

TEST_F(ReportColumns, SumsOfWidths) {
  AddCol(100);
  AddCol(200);
  AddCol(300);
  // Count takes that many columns from the left. Zero, or more than there are, means the whole
  // collection, while a negative count gives 0. With widths 100, 200 and 300, a count of 2 gives
  // 300 and a count of 9 gives 600.
  const struct {
    qint32 Count, Expected;
  } cases[] = {{0, 600}, {3, 600}, {9, 600}, {2, 300}, {1, 100}, {-1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(cols->GetSumColWidth(c.Count), c.Expected) << c.Count;
    // No run-time widths have been prepared here, so the dynamic sum has to equal the sum of the
    // set widths.
    EXPECT_EQ(cols->GetSumColWidthDynamic(c.Count), c.Expected) << c.Count;
  }
  // An empty column adds nothing to the sum but still takes up a place in the count. All three now
  // give 100 + 300 = 400, and the first two give 100 + 0 = 100.
  cols->Column(1)->ColParams()->IsEmptyColumn = true;
  EXPECT_EQ(cols->GetSumColWidth(0), 400);
  EXPECT_EQ(cols->GetSumColWidth(2), 100);
}

// The candidate index is passed as an argument and judged against the links the other columns
// already have. Column b borrows from column 2 from the start, so a may take 1, since the chain 0
// to 1 to 2 ends, or 2 directly. Its own index 0 gets one hint, and an index outside 0 to 2 gets
// another.
TEST_F(ReportColumns, BorrowedLinesAreCheckedBeforeTheyAreStored) {
  TGClass_ReportCol* a = AddCol();
  TGClass_ReportCol* b = AddCol();
  AddCol();
  b->ColParams()->SetUseLineFromOtherColumn(true);
  b->ColParams()->SetLineFromOtherColumn(2);
  // Both outputs are written on success as well, as -1 and an empty hint. The loop reuses them
  // after failures, so a leftover hint from an earlier case would show up here.
  qint32 image = 0;
  QString hint;
  const struct {
    TGClass_ReportCol* Col;
    qint32 Value;
    bool Ok;
    quint16 Hint;
  } cases[] = {{a, 0, false, 10488}, {a, 5, false, 1339}, {a, -1, false, 1339}, {a, 1, true, 0}, {a, 2, true, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(cols->CanUseLineFromOtherColumn(c.Col, c.Value, image, hint), c.Ok) << c.Value;
    EXPECT_EQ(hint, c.Hint ? ResStr(c.Hint) : QString()) << c.Value;
    EXPECT_EQ(image, c.Ok ? -1 : 420);
    // The check may not leave the candidate behind in the column, whether it accepts or refuses
    // it. Storing the value is a separate step for the caller.
    EXPECT_EQ(c.Col->ColParams()->LineFromOtherColumn(), 0) << "the old value is kept";
  }
  // Two columns that borrow from each other.
  a->ColParams()->SetUseLineFromOtherColumn(true);
  // Column b now points back to column 0, so giving column 0 the value 1 would close the ring 0 to
  // 1 to 0. The check has to follow b's link to see this, as the index 1 is valid by itself.
  b->ColParams()->SetLineFromOtherColumn(0);
  EXPECT_FALSE(cols->CanUseLineFromOtherColumn(a, 1, image, hint));
  EXPECT_EQ(hint, QStringLiteral("Circular reference"));
  EXPECT_EQ(a->ColParams()->LineFromOtherColumn(), 0);
  // The setter stores the ring without complaint, so the collection has to detect it again.
  // DoReportLineFromOtherColumn answers False for the ring and True once b points to column 2 and
  // the chain ends there.
  a->ColParams()->SetLineFromOtherColumn(1);
  EXPECT_FALSE(cols->DoReportLineFromOtherColumn());
  b->ColParams()->SetLineFromOtherColumn(2);
  EXPECT_TRUE(cols->DoReportLineFromOtherColumn());
}

TEST_F(ReportColumns, AStoredBorrowedLineOutsideTheCollectionIsReadAsUnused) {
  AddCol();
  TGClass_ReportCol* b = AddCol();
  // Index 7 lies outside a collection of two columns. Loading switches borrowing off and leaves
  // the number as it was, so code that reads the number must look at the switch first.
  b->ColParams()->SetUseLineFromOtherColumn(true);
  b->ColParams()->SetLineFromOtherColumn(7);
  const QByteArray bytes = cols->SaveQuarloClassToBytes();
  auto read = TGClass_ReportCols::CreateRoot();
  ASSERT_TRUE(read->LoadQuarloClassFromBytes(bytes));
  ASSERT_EQ(read->ColumnCount(), 2);
  EXPECT_FALSE(read->Column(1)->ColParams()->UseLineFromOtherColumn());
  EXPECT_EQ(read->Column(1)->ColParams()->LineFromOtherColumn(), 7) << "the stored value itself stays";
  EXPECT_FALSE(read->DoReportLineFromOtherColumn());
  // With borrowing off, the circle test must stop at once and not follow index 7, which has no
  // column behind it.
  EXPECT_TRUE(read->HasNoCircularLineReference(read->Column(1)));
}

TEST_F(ReportColumns, AHeadingStoredBeforePerLanguageHeadingsGainsAnEntry) {
  TGClass_ReportCol* c = AddCol();
  // Writing properties 6 and 12 by number fills the plain and the RTF heading but leaves the
  // per-language lists empty, which is the state of older data. The assertion below confirms that
  // starting point; without it the count of 1 after loading would prove nothing.
  c->ColParams()->SetPVString(6, QStringLiteral("Depth"));
  c->ColParams()->SetPVString(12, QStringLiteral("{\\rtf1 Depth}"));
  ASSERT_EQ(c->ColParams()->ReportColHeaderText()->Title_LocalizeStrings()->Count(), 0);
  c->ReportColLegendText()->SetPVString(2, QStringLiteral("Legend"));
  const QByteArray bytes = cols->SaveQuarloClassToBytes();
  auto read = TGClass_ReportCols::CreateRoot();
  ASSERT_TRUE(read->LoadQuarloClassFromBytes(bytes));
  TGClass_ReportColParams* p = read->Column(0)->ColParams();
  EXPECT_EQ(p->ColumnTitle(), QStringLiteral("Depth"));
  EXPECT_EQ(p->ReportColHeaderText()->Title_LocalizeStrings()->Count(), 1);
  // The old heading carries no language of its own, and loading files it under English. The RTF
  // heading and the legend text gain their one entry in the same way.
  EXPECT_EQ(p->ReportColHeaderText()->Title_LocalizeStrings()->GetString(gstr_english), QStringLiteral("Depth"));
  EXPECT_EQ(p->ReportColHeaderText()->TitleRTF_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(read->Column(0)->ReportColLegendText()->LegendText_LocalizeStrings()->Count(), 1);
  // FinalTitle has an order of precedence: a translated title wins over the RTF title, and the RTF
  // title, when switched on, wins over the plain one. The translation is a run-time value, so
  // ResetTitleTranslation has to drop its flag to bring the stored titles back.
  p->SetUseRTFColumnTitle(true);
  EXPECT_EQ(p->FinalTitle(), QStringLiteral("{\\rtf1 Depth}"));
  p->TitleTranslated = true;
  p->TranslatedTitle = QStringLiteral("T");
  EXPECT_EQ(p->FinalTitle(), QStringLiteral("T"));
  read->ResetTitleTranslation();
  EXPECT_FALSE(p->TitleTranslated);
}

TEST_F(ReportColumns, DuplicateEntriesOnAllColumns) {
  // An empty collection answers False, although "all columns have it" would be true of nothing. A
  // caller that acts on True can therefore rely on at least one column.
  EXPECT_FALSE(cols->RemoveDuplicateEntrysOnAllCols()) << "no column";
  AddCol()->ColParams()->SetRemoveDuplicateEntrys(true);
  AddCol()->ColParams()->SetRemoveDuplicateEntrys(true);
  EXPECT_TRUE(cols->RemoveDuplicateEntrysOnAllCols());
  cols->Column(1)->ColParams()->SetRemoveDuplicateEntrys(false);
  EXPECT_FALSE(cols->RemoveDuplicateEntrysOnAllCols());
  // Column 1 is off at this point, so the call below has to clear column 0 even when the option is
  // not set on the whole collection.
  cols->Column(0)->ColParams()->SetRemoveDuplicateEntrys(true);
  cols->DisableDuplicateEntrysOnAllCols();
  EXPECT_FALSE(cols->Column(0)->ColParams()->RemoveDuplicateEntrys());
}

TEST_F(ReportColumns, BarCodeRotation) {
  auto o = TGClass_PictureBarCodeOptions::CreateRoot();
  // Angles are in tenths of a degree and are cut down to the quarter turn below, not rounded: 899
  // stays at 0, 2000 falls to 1800, and 3599 stays at 2700, which is minus 90. A negative angle is
  // not wrapped round, so -900 gives no rotation.
  const struct {
    qint16 Angle;
    TBarCodeRotation Rotation;
  } cases[] = {{2000, ra180}, {899, ra0}, {-900, ra0}, {900, raPlus90}, {2700, raMinus90}, {3599, raMinus90}};
  for (const auto& c : cases) {
    o->SetRotationAngle(c.Angle);
    EXPECT_EQ(o->CXRotationAngle(), c.Rotation) << c.Angle;
  }
  // Minus 90 has to be stored as 2700. Stored as -900 it would read back as ra0, as the table
  // above shows.
  o->SetCXRotationAngle(raMinus90);
  EXPECT_EQ(o->RotationAngle(), 2700);
  o->SetCXRotationAngle(ra0);
  EXPECT_EQ(o->RotationAngle(), 0);
}

TEST_F(ReportColumns, QueryFieldNamesAndDataTypes) {
  TGClass_ReportCol* c = AddCol();
  c->SetText(QStringLiteral("$HYD:NO3$ $depth$"));
  TGClass_GReportCellDesign* d = c->CellDesigns()->AddDesign();
  // A new design starts as a record condition, so SOIL must come from the query. The second design
  // is switched to a result condition, which works on the computed cell, and its field OTHER must
  // stay out of the list.
  d->SetCondition(QStringLiteral("$SOIL$ = 'S'"));
  TGClass_GReportCellDesign* r = c->CellDesigns()->AddDesign();
  r->SetCellConditionType(tcd_resultcondition);
  r->SetCondition(QStringLiteral("$OTHER$ = 'S'"));
  QStringList names, types;
  cols->AddQueryFieldNames(names);
  // Names follow the order column text, then designs. The colon between data type and parameter
  // becomes a dot, and lower case is raised, so $depth$ arrives as DEPTH. DEPTH and SOIL have no
  // type prefix and therefore add nothing to the data types.
  EXPECT_EQ(names, (QStringList{QStringLiteral("HYD.NO3"), QStringLiteral("DEPTH"), QStringLiteral("SOIL")}));
  cols->GetUsedDatTypes(types);
  EXPECT_EQ(types, QStringList{QStringLiteral("HYD")});
}

// --- cell designs and cells ---------------------------------------------------------------

class CellDesigns : public ReportTest {
 protected:
  // The table has the single field SOIL at index 0, which is why tests change the soil with
  // SetValue(0, ...). The base SetUp runs first, since AddCol is called at the end.
  void SetUp() override {
    ReportTest::SetUp();
    table = TGClass_Table::CreateRoot();
    table->InitQuarloClass(TGClass_TableStructure::StaticClass(), 1);
    table->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("SOIL"), 20);
    record = table->AppendRecord();
    record->SetValue(0, QStringLiteral("Sand"));
    column = AddCol();
    cell = TGClass_GReportCell::CreateRoot();
  }
  // Designs are searched in the order in which they are added here. The colour serves as the
  // design's mark in the results, and format 2 makes the comparison numeric unless a test asks for
  // another type.
  TGClass_GReportCellDesign* Design(Tcdtype AType, const QString& ACondition, TColorRef AColor, quint8 AFormat = 2) {
    TGClass_GReportCellDesign* d = column->CellDesigns()->AddDesign();
    d->SetCellConditionType(AType);
    d->SetCondition(ACondition);
    d->SetCellTextFormat(AFormat);
    d->Font()->SetFontColor(AColor);
    return d;
  }
  void Calculate() {
    column->CalculateCellDesignAndURL(cell.get(), nullptr, QString(), record, table->TableStructure(), false, QString());
  }
  // A fresh cell for each call keeps a design found earlier from passing as the result of this
  // search. The answer is the matching design's font colour as text, or "-" when no design was
  // set.
  QString Cell(const QString& text) {
    cell = TGClass_GReportCell::CreateRoot();
    cell->SetCellText(text);
    Calculate();
    return cell->CellDesign() ? QString::number(cell->CellDesign()->Font()->FontColor()) : QStringLiteral("-");
  }
  TQuarloPtr<TGClass_Table> table;
  TGClass_Record* record = nullptr;
  TGClass_ReportCol* column = nullptr;
  TQuarloPtr<TGClass_GReportCell> cell;
};

TEST_F(CellDesigns, ANewDesign) {
  auto d = TGClass_GReportCellDesign::CreateRoot();
  EXPECT_EQ(d->CellConditionType(), tcd_recordcondition);
  EXPECT_EQ(d->CellFieldType(), quardft_Double);
  EXPECT_EQ(d->Condition(), QString());
  EXPECT_EQ(d->BackGround()->OutLine()->Style(), 0);
  const struct {
    quint8 Format;
    TQuarloFieldType Type;
  } cases[] = {{0, quardft_Text}, {2, quardft_Double}, {4, quardft_Date}, {6, quardft_Text}, {8, quardft_TimeStamp}};
  for (const auto& c : cases) {
    d->SetCellTextFormat(c.Format);
    EXPECT_EQ(d->CellFieldType(), c.Type) << int(c.Format);
  }
  // Without a name the caption falls back on the condition, cut to 15 characters plus three dots
  // when it is too long: these 20 characters end after "10000". A design name, once set, takes its
  // place.
  d->SetCondition(QStringLiteral("$DEPTH$ > 1000000000"));
  EXPECT_EQ(d->GetUserClassName(), QString::number(d->SortID) + QStringLiteral(".) $DEPTH$ > 10000..."));
  d->SetCellDesignName(QStringLiteral("Deep"));
  EXPECT_EQ(d->GetUserClassName(), QString::number(d->SortID) + QStringLiteral(".) Deep"));
  // the help pages of the design's parts
  const TGClass_GraphicSign* sign = d->BackGround()->Sign();
  const struct {
    const TG_Quarlo* Part;
    qint32 Help;
  } helps[] = {{d.get(), 771}, {d->Font(), 854}, {sign, 842}, {sign->SignDefs(), 844},
               {sign->Colors(), 846}, {d->BackGround()->OutLine(), 848}};
  for (const auto& h : helps) EXPECT_EQ(h.Part->HelpClassID(), h.Help);
}

// With "12" the empty and the Clay designs fail, 12 > 10 holds, and colour 3 wins although Sand
// would match too. With "9" the number test fails and Sand gives 4; compared as text, "9" would be
// greater than "10" and wrongly give 3.
TEST_F(CellDesigns, OnlyTheFirstMatchingDesignStylesTheCell) {
  Design(tcd_recordcondition, QString(), 1);  // empty: passed over
  Design(tcd_recordcondition, QStringLiteral("$SOIL$ = 'Clay'"), 2);
  Design(tcd_resultcondition, QStringLiteral("$%CELLTEXT$ > 10"), 3);
  Design(tcd_recordcondition, QStringLiteral("$SOIL$ = 'Sand'"), 4);
  // This condition is true for any cell, yet the normal search must pass over it, as the Silt case
  // ending in "-" shows. It takes effect in the separate CalculateCellConfidence call, which gives
  // colour 5.
  Design(tcd_ConfidenceCondition, QStringLiteral("1 = 1"), 5);
  EXPECT_EQ(Cell(QStringLiteral("12")), QStringLiteral("3"));
  EXPECT_EQ(Cell(QStringLiteral("9")), QStringLiteral("4"));
  record->SetValue(0, QStringLiteral("Silt"));
  EXPECT_EQ(Cell(QStringLiteral("9")), QStringLiteral("-")) << "no match keeps the cell without design";
  EXPECT_FALSE(cell->HasTrueLink);
  column->CalculateCellConfidence(cell.get());
  ASSERT_TRUE(cell->CellDesign());
  EXPECT_EQ(cell->CellDesign()->Font()->FontColor(), 5);
}

TEST_F(CellDesigns, ADateConditionComparesTheStoredDateText) {
  TFormatSettings german = TFormatSettings::German();
  // The format settings are shared by the whole program, so they are copied here and put back at
  // the end; later tests would otherwise read dates the German way.
  const TFormatSettings old = FormatSettings();
  SetFormatSettings(german);
  // Format 4 marks the cell as a date, so its text is turned into year, month, day before
  // comparing: 12.03.2024 becomes 20240312, which is after 20240301, and 12.02.2024 becomes
  // 20240212, which is not. The raw cell text starts with "1" and would never match.
  Design(tcd_resultcondition, QStringLiteral("$%CELLTEXT$ > '20240301'"), 7, 4);
  EXPECT_EQ(Cell(QStringLiteral("12.03.2024")), QStringLiteral("7"));
  EXPECT_EQ(Cell(QStringLiteral("12.02.2024")), QStringLiteral("-"));
  SetFormatSettings(old);
}

TEST_F(CellDesigns, CellsKeepTheirDesignsAndLinksOnlyWhileComputed) {
  TGClass_GReportCell* c = cell.get();
  EXPECT_FALSE(c->CellDesign());
  EXPECT_FALSE(c->QLLinkParams());
  // CellDesignNeeded and QLLinkParamsNeeded create their object on first use, whereas the plain
  // getters return null until then. Both objects are filled before saving to show that the stream
  // leaves them out and keeps the text.
  c->CellDesignNeeded()->SetCellWide(300);
  c->QLLinkParamsNeeded();
  c->SetCellText(QStringLiteral("x"));
  const QByteArray bytes = c->SaveQuarloClassToBytes();
  auto read = TGClass_GReportCell::CreateRoot();
  ASSERT_TRUE(read->LoadQuarloClassFromBytes(bytes));
  EXPECT_EQ(read->CellText(), QStringLiteral("x"));
  EXPECT_FALSE(read->CellDesign());
  EXPECT_FALSE(read->QLLinkParams());
  c->RemoveQLLinkParams();
  EXPECT_FALSE(c->QLLinkParams());

  // The link is read from the cell text: the first six characters name the project, so
  // "PRJ0001-17" gives "PRJ000" and the shorter "ABCD" is taken whole. The word "database" is a
  // special case with a fixed project name.
  QString project, inv;
  c->SetCellText(QStringLiteral("ABCD"));
  c->GetDocumentLink(project, inv);
  EXPECT_EQ(project, QStringLiteral("ABCD"));
  EXPECT_EQ(inv, QStringLiteral("ABCD"));
  c->SetCellText(QStringLiteral("database"));
  c->GetDocumentLink(project, inv);
  EXPECT_EQ(project, QStringLiteral("DBDEF"));
  c->SetCellText(QStringLiteral("PRJ0001-17"));
  c->GetDocumentLink(project, inv);
  EXPECT_EQ(project, QStringLiteral("PRJ000"));

  c->RepeatDynCaption = true;
  // The stored flag alone does not decide. A fixed lab text line suppresses the repeated caption,
  // while a row marked for caption removal lets the flag through.
  c->LaborCellFlag = grcf_ReportLaborTextLineFixed;
  EXPECT_FALSE(c->IsRepeatDynCaption());
  c->LaborCellFlag = grcf_ReportLaborDynCaptionRemove;
  EXPECT_TRUE(c->IsRepeatDynCaption());
}

// The graphic document a report belongs to, with its portal output on or off.
class TGClass_PortalReportGraphic : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TGClass_PortalReportGraphic, TG_Quarlo)
 public:
  // The interface demands these overrides, but the test depends on GetPortalEnabled alone, so the
  // others give empty answers.
  QString GraphicFileName() const override { return QString(); }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  bool GetPortalEnabled() override { return Portal; }
  bool Portal = true;

 protected:
  TGClass_PortalReportGraphic() = default;
};

TEST_F(CellDesigns, ACellLinkIsExpandedAgainstTheObjectAndTheRecord) {
  RegisterQuarloClassTable({{TGClass_PortalReportGraphic::StaticClass(), QuarloNoForms, 61310}});
  TQuarloPtr<TGClass_PortalReportGraphic> graphic = TGClass_PortalReportGraphic::CreateRoot();
  // The collection reaches the graphic through this parent pointer. The graphic is local to the
  // test while cols belongs to the fixture, so the pointer is cleared at the end, before the
  // graphic goes away.
  cols->ParentQuarlo = graphic.get();
  TGClass_QLConditionLink* link = column->ConditionLinks()->AddLink();
  link->SetFontColor(9);
  // The link type has to be set first, because it decides the class of the action object; with
  // another type the cast below would give null.
  link->QLLink()->SetLinkType(glinkt_GoToURL);
  dynamic_cast<TGClass_QLGoToURL*>(link->QLLink()->NeedActionObject())
      ->SetURLMacro(QStringLiteral("https://example.org/?soil=$SOIL$&by=$%WHO$"));
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::CreateRoot();
  // The hook answers WHO and returns False for other names, which leaves them to the remaining
  // sources. So $%WHO$ becomes B7 from the object, and $SOIL$ becomes Sand from the record.
  object->VariableStepHook = [](TGClass_QuarloObject::TTranslateVariableRequest& R, QString& Out) {
    if (!SameText(R.Name, u"WHO")) return false;
    Out = QStringLiteral("B7");
    return true;
  };
  cell->SetCellText(QStringLiteral("x"));
  column->CalculateCellDesignAndURL(cell.get(), object.get(), QStringLiteral("P000120007LOC001"), record,
                                    table->TableStructure(), false, QString());
  ASSERT_TRUE(cell->HasTrueLink);
  EXPECT_EQ(cell->TrueLinkColor, 9);
  ASSERT_TRUE(cell->QLLinkParams());
  EXPECT_EQ(cell->QLLinkParams()->URLParams().toStdString(), "https://example.org/?soil=Sand&by=B7");

  // Without portal output the cell has no link.
  graphic->Portal = false;
  // A new cell is needed here, since the old one still carries the link computed with the portal
  // on.
  cell = TGClass_GReportCell::CreateRoot();
  Calculate();
  EXPECT_FALSE(cell->HasTrueLink);
  cols->ParentQuarlo = nullptr;
}

TEST(ReportCellLines, TheLastColumnDrawsNoRightLine) {
  EXPECT_TRUE(CellDrawsRightLine(rpct_Simple, 0, 3));
  // Index 2 is the last of three columns, where the right line is dropped. The bottom-only type
  // has none even in the first column.
  EXPECT_FALSE(CellDrawsRightLine(rpct_Simple, 2, 3));
  EXPECT_FALSE(CellDrawsRightLine(rpct_SimpleBottom, 0, 3));
  EXPECT_TRUE(CellDrawsRightLine(rpct_Picture, 1, 3));
  EXPECT_TRUE(CellTypeHasBottomLine(rpct_SimpleBottomWide));
  EXPECT_FALSE(CellTypeHasBottomLine(rpct_SimpleLeft));
  // Removing the bottom line maps one cell type to another: a full frame keeps its left side, and
  // a bottom-only cell becomes a plain line, which CellTypeWithBottomLine turns back. A picture
  // cell has no such partner and stays as it is.
  EXPECT_EQ(CellTypeWithoutBottomLine(rpct_Simple), rpct_SimpleLeft);
  EXPECT_EQ(CellTypeWithoutBottomLine(rpct_SimpleBottom), rpct_Line);
  EXPECT_EQ(CellTypeWithoutBottomLine(rpct_Picture), rpct_Picture);
  EXPECT_EQ(CellTypeWithBottomLine(rpct_Line), rpct_SimpleBottom);
}

}  // namespace
