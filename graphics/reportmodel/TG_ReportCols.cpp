/*
 * Builds, repairs and evaluates the columns of a report: their titles, fonts, cell designs, links
 * and borrowed lines. After loading, the collection makes sure it has a column and numbers the
 * columns; during a computation each column is handed a finished cell and gives it a conditional
 * design and a portal link. Footer work is bracketed by PrepareFootersCalculation and
 * ReleaseFootersCalculation, which create and drop the per-column statistics. Titles come from
 * localized properties unless a run-time translation is set. Most child objects may be missing, so
 * the methods test them before use.
 */
#include "graphics/reportmodel/TG_ReportCols.h"

#include "base/Quarlo.Text.h"
#include "base/Quarlo.TextMacros.h"
#include "graphics/elements/TG_ElementPortalLinks.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/reportmodel/Quarlo.LocalizedTexts.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Selection.h"
#include "tables/TG_TableStructure.h"

namespace {

// Class number by which GetParentClass finds the enclosing report, both for the basic-report test
// and for the column definition's tree nodes.
constexpr int kReportID = 249;
// Image index handed out together with a hint when a borrowed-line choice is refused.
constexpr qint32 kHintImage = 420;

}  // namespace

// --- bar-code options ----------------------------------------------------------------------

TBarCodeRotation TGClass_PictureBarCodeOptions::CXRotationAngle() const {
  // The stored angle is in tenths of a degree and is rounded down to a quarter turn: 1350 gives
  // raPlus90, 2699 gives ra180. The tests must run from the largest bound down, or 2700 would
  // already match 900. Anything below 900, negative values included, counts as unrotated.
  const qint16 angle = RotationAngle();
  if (angle >= 2700) return raMinus90;
  if (angle >= 1800) return ra180;
  if (angle >= 900) return raPlus90;
  return ra0;
}

// Writes the exact lower bound of each range, so CXRotationAngle reads the same rotation back;
// minus 90 degrees is stored as 2700. An unlisted value is stored as 0.
void TGClass_PictureBarCodeOptions::SetCXRotationAngle(TBarCodeRotation Value) {
  switch (Value) {
    case raPlus90: SetRotationAngle(900); break;
    case raMinus90: SetRotationAngle(2700); break;
    case ra180: SetRotationAngle(1800); break;
    default: SetRotationAngle(0); break;
  }
}

// --- heading texts ---------------------------------------------------------------------------

void TGClass_ReportColHeaderText::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8725);
}

void TGClass_ReportColHeaderText::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  (void)ClipboardClass;
  NoClipboardFormat(ClipboardInfo);
}

// Offers one title node, the RTF or the plain one, depending on which title the parent column
// parameters use. Without a parent that supplies those parameters no node is added.
void TGClass_ReportColHeaderText::TreeViewUI_CreateChildNodes() {
  IQuarloReportColParams* params = nullptr;
  if (!ParentSupports(params)) return;
  TGClass_LocalizeStrings* texts = params->GetUseRTFColumnTitle() ? TitleRTF_LocalizeStrings() : Title_LocalizeStrings();
  if (texts) TreeViewUI_AddChildClass(texts);
}

void TGClass_ReportColContentOptions::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(10887);
}

// --- column parameters -------------------------------------------------------------------------

void TGClass_ReportColParams::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // The node's frame finds these parameters as its owner.
  ReportColContentOptions = TGClass_ReportColContentOptions::CreateRoot();
  // The options are created as a root and kept outside the stored children, so the parent link has
  // to be set by hand.
  ReportColContentOptions->ParentQuarlo = this;
  ColumnWidthDynamic = 0;
  TitleTranslated = false;
  TranslatedTitle.clear();
  IsEmptyColumn = false;
}

void TGClass_ReportColParams::FreeRuntime() {
  // The options point back to these parameters, so they are released before the base class tears
  // down its run-time state.
  ReportColContentOptions.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_ReportColParams::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Property 6 is the plain title and 12 the RTF title. The getters and setters below pair the
  // same numbers with the same string lists, so the pairs must stay in step.
  if (TGClass_ReportColHeaderText* header = ReportColHeaderText()) {
    UpgradeLocalizedProperty(*this, 6, header->Title_LocalizeStrings());
    UpgradeLocalizedProperty(*this, 12, header->TitleRTF_LocalizeStrings());
  }
}

// Carries over the run-time state. A source of another class contributes just what the base class
// copies.
void TGClass_ReportColParams::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  auto* source = QuarloDynCast<TGClass_ReportColParams>(Source);
  if (!source) return;
  TitleTranslated = source->TitleTranslated;
  TranslatedTitle = source->TranslatedTitle;
  IsEmptyColumn = source->IsEmptyColumn;
  ColumnWidthDynamic = source->ColumnWidthDynamic;
  // Each parameters object holds its own options, so the content is copied and the pointer is not
  // shared.
  if (ReportColContentOptions && source->ReportColContentOptions)
    ReportColContentOptions->AssignClass(source->ReportColContentOptions.get());
}

void TGClass_ReportColParams::SetRTFText(const QString& Value) {
  SetColumnTitleRTF(Value);
  // FinalTitle prefers a translation over the stored title, so a kept translation would hide the
  // new RTF text.
  ResetTitleTranslation();
}

// Text columns show their content options. Other columns show a node just when the picture is a
// bar code and has its options.
void TGClass_ReportColParams::TreeViewUI_CreateChildNodes() {
  if (ReportColumnType() == rpcolt_Text) {
    if (ReportColContentOptions) TreeViewUI_AddChildClass(ReportColContentOptions.get());
  } else if (PictureType() == gpt_BarCode && PictureBarCodeOptions()) {
    TreeViewUI_AddChildClass(PictureBarCodeOptions());
  }
}

QString TGClass_ReportColParams::ColumnTitle() const {
  const TGClass_ReportColHeaderText* header = ReportColHeaderText();
  // Without a header object the call gets a null string list and works from property 6 alone.
  return GetLocalizedProperty(*this, 6, header ? header->Title_LocalizeStrings() : nullptr);
}

void TGClass_ReportColParams::SetColumnTitle(const QString& Value) {
  TGClass_ReportColHeaderText* header = ReportColHeaderText();
  SetLocalizedProperty(*this, 6, header ? header->Title_LocalizeStrings() : nullptr, Value);
}

QString TGClass_ReportColParams::ColumnTitleRTF() const {
  const TGClass_ReportColHeaderText* header = ReportColHeaderText();
  return GetLocalizedProperty(*this, 12, header ? header->TitleRTF_LocalizeStrings() : nullptr);
}

void TGClass_ReportColParams::SetColumnTitleRTF(const QString& Value) {
  TGClass_ReportColHeaderText* header = ReportColHeaderText();
  SetLocalizedProperty(*this, 12, header ? header->TitleRTF_LocalizeStrings() : nullptr, Value);
}

// A translation wins even when it is empty, because the flag decides and not the text. Otherwise
// the RTF switch chooses between the two stored titles.
QString TGClass_ReportColParams::FinalTitle() const {
  if (TitleTranslated) return TranslatedTitle;
  return UseRTFColumnTitle() ? ColumnTitleRTF() : ColumnTitle();
}

void TGClass_ReportColParams::ResetTitleTranslation() {
  TitleTranslated = false;
  TranslatedTitle.clear();
}

// --- legend label -------------------------------------------------------------------------------

void TGClass_ReportColLegendText::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Property 2 holds the legend text; the getter and setter below use the same number and string
  // list.
  UpgradeLocalizedProperty(*this, 2, LegendText_LocalizeStrings());
}

void TGClass_ReportColLegendText::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(10442);
}

QString TGClass_ReportColLegendText::LegendText() const {
  return GetLocalizedProperty(*this, 2, LegendText_LocalizeStrings());
}

void TGClass_ReportColLegendText::SetLegendText(const QString& Value) {
  SetLocalizedProperty(*this, 2, LegendText_LocalizeStrings(), Value);
}

// --- column -----------------------------------------------------------------------------------------

void TGClass_ReportCol::InitRuntime() {
  TG_Quarlo::InitRuntime();
  AutoColField.reset();
}

void TGClass_ReportCol::FreeRuntime() {
  AutoColField.reset();
  ColumnValuesCells.clear();
  SumStatisticResults.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_ReportCol::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (TGClass_Font* font = Font()) {
    // Passes the column's font over the cell text (property 1) and over properties 5 and 6 of the
    // column parameters, 6 being the plain title. This runs after the base initialisation, and
    // either child may be absent.
    if (TextParams()) font->CheckCyrillicProperty(TextParams(), 1);
    if (ColParams()) {
      font->CheckCyrillicProperty(ColParams(), 5);
      font->CheckCyrillicProperty(ColParams(), 6);
    }
  }
}

void TGClass_ReportCol::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(763);
  if (Font()) Font()->SetHelpClassID(767);
  if (TGClass_ReportColParams* params = ColParams()) {
    params->SetHelpClassID(765);
    if (params->PictureBarCodeOptions()) params->PictureBarCodeOptions()->SetHelpClassID(10889);
  }
  if (CellDesigns()) CellDesigns()->SetHelpClassID(769);
}

// Gives a label such as "3: Price": the sort number, then the column name, or failing that the
// cell text shortened by Ellipsis with 40 as its limit. With neither, the number and colon stand
// alone.
QString TGClass_ReportCol::GetUserClassName() {
  QString name = QString::number(SortID) + QStringLiteral(": ");
  const QString columnName = ColParams() ? ColParams()->ColumnName() : QString();
  if (!columnName.isEmpty())
    name += columnName;
  else if (!Text().isEmpty())
    name += Ellipsis(Text(), 40);
  return name;
}

void TGClass_ReportCol::TreeViewUI_CreateChildNodes() {
  // A column without parameters is treated as a text column, so its text, font and design nodes
  // still appear.
  const bool textColumn = !ColParams() || ColParams()->ReportColumnType() == rpcolt_Text;
  if (textColumn && TextParams() && TextParams()->Text_LocalizeStrings())
    TreeViewUI_AddChildClass(TextParams()->Text_LocalizeStrings());
  // The header node is left out while compare information is attached to the column.
  if (ColParams() && ColParams()->ReportColHeaderText() && !Compare_HasCompareInfo(this))
    TreeViewUI_AddChildClass(ColParams()->ReportColHeaderText());
  if (ColParams()) TreeViewUI_AddChildClass(ColParams());
  if (textColumn) {
    if (Font()) TreeViewUI_AddChildClass(Font());
    if (CellDesigns()) TreeViewUI_AddChildClass(CellDesigns());
    if (IsInBasicReport() && ReportColLegendText()) TreeViewUI_AddChildClass(ReportColLegendText());
  }
  if (PortalEnabled() && ConditionLinks()) TreeViewUI_AddChildClass(ConditionLinks());
}

QString TGClass_ReportCol::Text() const { return TextParams() ? TextParams()->Text() : QString(); }

void TGClass_ReportCol::SetText(const QString& Value) {
  if (TextParams()) TextParams()->SetText(Value);
}

// Asks the surrounding graphic; a column with no such parent has no portal links.
bool TGClass_ReportCol::PortalEnabled() const {
  IQuarloGraphic* graphic = nullptr;
  return ParentSupports(graphic) && graphic->GetPortalEnabled();
}

bool TGClass_ReportCol::IsInBasicReport() const {
  // Outside a report the answer is no. Inside one, a missing property 1 counts the same as 0.
  const TG_Quarlo* report = GetParentClass(kReportID);
  if (!report) return false;
  // property 1 of the report definition: 0 for a basic report
  return !report->FindProperty(1) || report->GetPVByte(1) == 0;
}

// Completes one computed cell in two independent steps: first the conditional design, then the
// portal link. The cell's text must be filled in beforehand, because result conditions and link
// conditions are both tested against it.
void TGClass_ReportCol::CalculateCellDesignAndURL(TGClass_GReportCell* Cell, TGClass_QuarloObject* QuarloObject,
                                                  const QString& ObjectID, TGClass_Record* Record,
                                                  TGClass_TableStructure* TableStructure, bool KeepNumericNULL,
                                                  const QString& UnitSystem) {
  if (!Cell) return;
  const TGClass_FieldDefs* fieldDefs = TableStructure ? TableStructure->FieldDefs() : nullptr;
  if (TGClass_GReportCellDesigns* designs = CellDesigns()) {
    for (TGClass_GReportCellDesign* design : designs->Designs()) {
      // An empty condition never matches, so such a design does not serve as a catch-all for the
      // cells that the others leave over.
      if (design->Condition().isEmpty()) continue;
      bool matches = false;
      try {
        switch (design->CellConditionType()) {
          case tcd_recordcondition: {
            // The selection test requires this output, but the result is not used here.
            bool incomplete = false;
            matches = RecordMatchesSelectionEx(design->Condition(), Record, fieldDefs, KeepNumericNULL, incomplete,
                                               u'%', u'_');
            break;
          }
          case tcd_resultcondition: {
            // The cell text is normalised to the design's field type before the test, and the same
            // type is used for the comparison. With text format 2, for instance, both steps work
            // on a double.
            const QString value = NormalizeValueText(Cell->CellText(), design->CellFieldType());
            matches = ValueMatchesSelection(value, design->Condition(), design->CellFieldType(), KeepNumericNULL,
                                            u'%', u'_');
            break;
          }
          // Confidence designs are not tested here; CalculateCellConfidence applies them.
          default: break;
        }
      } catch (const std::exception&) {
        matches = false;  // a design that cannot be tested is passed over
      }
      if (matches) {
        // The cell's own design is requested on a match alone, so this step creates none for a
        // cell where no condition holds. Stopping at the first match keeps the priority order;
        // going on would let a later design overwrite it.
        Cell->CellDesignNeeded()->AssignFromConditionCellDesign(design);
        break;
      }
    }
  }
  // Cleared ahead of the early returns below, so a cell that is computed again does not keep the
  // link flag and colour of its previous run.
  Cell->HasTrueLink = false;
  Cell->TrueLinkColor = 0;
  if (!PortalEnabled() || !ConditionLinks()) return;
  TGClass_QLConditionLink* link = ConditionLinks()->FindTrueCondition(Cell->CellText(), Record, TableStructure, 0);
  if (!link || !link->QLLink()) return;
  // Gathers what the link texts may draw on: the enclosing graphic element, the object and its
  // identifier, the record with its structure, and the unit system.
  TElementLinkTextSource source;
  source.Element = ParentAs<TGClass_GraphicElementar>(this);
  source.Object = QuarloObject;
  source.INVID = ObjectID;
  source.Record = Record;
  source.Structure = TableStructure;
  source.UnitSystem = UnitSystem;
  // The parameters object is created before it is known whether the link can be filled. On failure
  // it is removed again, so the cell is not left with empty link parameters.
  if (link->QLLink()->GetLinkParams(Cell->QLLinkParamsNeeded(), ObjectID, &source)) {
    Cell->HasTrueLink = true;
    Cell->TrueLinkColor = link->FontColor();
  } else {
    Cell->RemoveQLLinkParams();
  }
}

// Applies the first confidence design without looking at its condition text; deciding that the
// cell deserves it is up to the caller. Font and background set earlier by
// CalculateCellDesignAndURL are replaced, while the width stays.
void TGClass_ReportCol::CalculateCellConfidence(TGClass_GReportCell* Cell) {
  if (!Cell || !CellDesigns()) return;
  for (TGClass_GReportCellDesign* design : CellDesigns()->Designs())
    if (design->CellConditionType() == tcd_ConfidenceCondition) {
      Cell->CellDesignNeeded()->AssignFromConditionCellDesign(design);
      return;
    }
}

// --- columns --------------------------------------------------------------------------------------

void TGClass_ReportCols::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Runs after the base initialisation, when the stored columns can be counted.
  CheckAfterInit();
}

void TGClass_ReportCols::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3225;
  // Matches CheckAfterInit, which adds a column to an empty collection.
  CollectionOptions.MinItemCount = 1;
}

QList<TGClass_ReportCol*> TGClass_ReportCols::Columns() const { return ItemsOf<TGClass_ReportCol>(this).ToList(); }

TGClass_ReportCol* TGClass_ReportCols::Column(int Index) const { return ItemAs<TGClass_ReportCol>(this, Index); }

TGClass_ReportCol* TGClass_ReportCols::AddColumn() { return AddItemOf<TGClass_ReportCol>(this); }

// Brings a loaded or new collection into a usable state: at least one column, sort numbers that
// follow the order, and no borrowed-line index past the end. Circular borrowing is not dealt with
// here but in HasNoCircularLineReference.
void TGClass_ReportCols::CheckAfterInit() {
  if (Count() == 0) {
    TGClass_ReportCol* column = AddColumn();
    column->SetText(QStringLiteral("$DEPTH$"));
    if (TGClass_ReportColParams* params = column->ColParams()) {
      params->SetColumnWidth(200);
      params->SetColumnTitle(ResStr(3596) + QStringLiteral(" 1"));
    }
  }
  // Done after the default column is added, so that it gets a number too; the column labels show
  // these numbers.
  SetSortIDsByOrder();
  // A stored borrowed-line index that names no column of this collection would break every
  // later walk over the borrowed lines: such a column borrows no lines.
  const int count = Count();
  for (TGClass_ReportCol* column : Columns()) {
    TGClass_ReportColParams* params = column->ColParams();
    // Indexes count from zero: with 3 columns, index 2 is kept and index 3 switches borrowing off.
    // The stored index itself stays as it was.
    if (params && params->UseLineFromOtherColumn() && params->LineFromOtherColumn() >= count)
      params->SetUseLineFromOtherColumn(false);
  }
}

namespace {

// Adds up the widths of the leading columns; 0 or a count that is too large means all columns, a
// negative count gives 0. Empty columns add nothing but still use up a place in the count. With
// widths 100, 50 (empty) and 70, a count of 2 gives 100 and a count of 0 gives 170.
template <class Width>
qint32 SumWidths(const QList<TGClass_ReportCol*>& Columns, qint32 ColumnCount, Width AWidth) {
  if (ColumnCount < 0) return 0;
  const qsizetype n = ColumnCount == 0 || ColumnCount > Columns.size() ? Columns.size() : ColumnCount;
  qint32 sum = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const TGClass_ReportColParams* params = Columns[i]->ColParams();
    if (params && !params->IsEmptyColumn) sum += AWidth(*params);
  }
  return sum;
}

}  // namespace

// Sums the stored column widths, each widened to 32 bits before adding.
qint32 TGClass_ReportCols::GetSumColWidth(qint32 ColumnCount) const {
  return SumWidths(Columns(), ColumnCount, [](const TGClass_ReportColParams& p) { return qint32(p.ColumnWidth()); });
}

// Sums the run-time widths, which InitRuntime sets to 0, so the result is meaningful once a layout
// has filled them in.
qint32 TGClass_ReportCols::GetSumColWidthDynamic(qint32 ColumnCount) const {
  return SumWidths(Columns(), ColumnCount, [](const TGClass_ReportColParams& p) { return p.ColumnWidthDynamic; });
}

// Appends one entry per column in column order, including empty texts and duplicates, so positions
// correspond to columns if the list starts empty.
void TGClass_ReportCols::GetColTextMacros(QStringList& List) const {
  for (TGClass_ReportCol* column : Columns()) List << column->Text();
}

void TGClass_ReportCols::GetUsedDatTypes(QStringList& List) const {
  for (TGClass_ReportCol* column : Columns()) {
    QStringList codes;
    ListDollarMacroTableCodes(column->Text(), codes);
    // Codes already in the caller's list are not added again, so one list can be passed through
    // several collections.
    for (const QString& code : codes)
      if (!List.contains(code)) List << code;
  }
}

// Collects the names from the three places where a column can refer to data: its text, its cell
// designs and, when the portal is enabled, its link conditions.
void TGClass_ReportCols::AddQueryFieldNames(QStringList& List) const {
  for (TGClass_ReportCol* column : Columns()) {
    ListDollarMacroTables(column->Text(), List);
    if (column->CellDesigns()) column->CellDesigns()->AddQueryFieldNames(List);
    if (column->PortalEnabled() && column->ConditionLinks()) column->ConditionLinks()->AddQueryFieldNames(List);
  }
}

// True just when every column asks for duplicates to be removed. An empty collection or a column
// without parameters gives false.
bool TGClass_ReportCols::RemoveDuplicateEntrysOnAllCols() const {
  const QList<TGClass_ReportCol*> columns = Columns();
  if (columns.isEmpty()) return false;
  for (TGClass_ReportCol* column : columns)
    if (!column->ColParams() || !column->ColParams()->RemoveDuplicateEntrys()) return false;
  return true;
}

void TGClass_ReportCols::DisableDuplicateEntrysOnAllCols() {
  for (TGClass_ReportCol* column : Columns())
    if (column->ColParams()) column->ColParams()->SetRemoveDuplicateEntrys(false);
}

// Starts a footer computation with empty value lists and a fresh statistics object per column, so
// nothing carries over from an earlier run. Until this has run, or after
// ReleaseFootersCalculation, SumStatisticResults may be null.
void TGClass_ReportCols::PrepareFootersCalculation() {
  for (TGClass_ReportCol* column : Columns()) {
    column->ColumnValues.clear();
    column->ColumnValuesCells.clear();
    column->SumStatisticResults = std::make_unique<TSummaryStatisticResults>();
    column->SumStatisticResults->StatisticOptions = tsumsto_alphastatistic | tsumsto_confidence_gost;
  }
}

void TGClass_ReportCols::ReleaseFootersCalculation() {
  for (TGClass_ReportCol* column : Columns()) {
    column->ColumnValues.clear();
    column->ColumnValuesCells.clear();
    column->SumStatisticResults.reset();
  }
}

void TGClass_ReportCols::LoadSgnSymTabs(const QString& ChangeQUARDEF) {
  for (TGClass_ReportCol* column : Columns())
    if (column->CellDesigns()) column->CellDesigns()->LoadSgnSymTabs(ChangeQUARDEF);
}

void TGClass_ReportCols::ResetTitleTranslation() {
  for (TGClass_ReportCol* column : Columns())
    if (column->ColParams()) column->ColParams()->ResetTitleTranslation();
}

// Tries out a borrowed-line index for a column and explains a refusal through an image and a hint.
// On success the image index is -1 and the hint is empty.
bool TGClass_ReportCols::CanUseLineFromOtherColumn(TGClass_ReportCol* ReportCol, qint32 NewValue, qint32& ImageIndex,
                                                   QString& HintMessage) {
  ImageIndex = -1;
  HintMessage.clear();
  TGClass_ReportColParams* params = ReportCol ? ReportCol->ColParams() : nullptr;
  if (!params) return false;
  const quint16 oldValue = params->LineFromOtherColumn();
  // The candidate is written into the column for a moment, because the circle check reads the
  // stored index. The old value must be restored on every path, which is why there is no return
  // before that line.
  params->SetLineFromOtherColumn(quint16(NewValue));
  bool result = true;
  quint16 hint = 0;
  // The order decides which hint is shown: the column itself first, then an index outside the
  // collection, then a circle. The range test uses the uncut NewValue, since -1 would be stored as
  // 65535.
  if (IndexOf(ReportCol) == params->LineFromOtherColumn())
    hint = 10488;
  else if (NewValue < 0 || NewValue > Count() - 1)
    hint = 1339;
  else if (!HasNoCircularLineReference(ReportCol))
    hint = 10489;
  if (hint) {
    result = false;
    ImageIndex = kHintImage;
    HintMessage = ResStr(hint);
  }
  params->SetLineFromOtherColumn(oldValue);
  return result;
}

bool TGClass_ReportCols::CanUseLineFromOtherColumn(TGClass_ReportCol* ReportCol, qint32 NewValue) {
  qint32 image = 0;
  QString hint;
  return CanUseLineFromOtherColumn(ReportCol, NewValue, image, hint);
}

// One circular or broken chain turns line borrowing off for the whole report. Otherwise at least
// one column has to borrow.
bool TGClass_ReportCols::DoReportLineFromOtherColumn() const {
  bool anyBorrows = false;
  for (TGClass_ReportCol* column : Columns()) {
    if (column->ColParams() && column->ColParams()->UseLineFromOtherColumn()) anyBorrows = true;
    if (!HasNoCircularLineReference(column)) return false;
  }
  return anyBorrows;
}

// Follows the chain of borrowed lines from one column until it reaches a column that borrows
// nothing. If column 0 borrows from 1, 1 from 2 and 2 from 1, the walk sees 0, 1, 2 and then 1
// again, and answers false.
bool TGClass_ReportCols::HasNoCircularLineReference(const TGClass_ReportCol* ReportCol) const {
  const TGClass_ReportColParams* params = ReportCol ? ReportCol->ColParams() : nullptr;
  if (!params || !params->UseLineFromOtherColumn()) return true;
  // The start column counts as visited, so a column that refers to itself fails on the first pass.
  // Since each further pass adds a new index, the walk must end.
  QList<int> visited{IndexOf(ReportCol)};
  int next = params->LineFromOtherColumn();
  while (true) {
    if (visited.contains(next)) return false;
    const TGClass_ReportCol* column = Column(next);
    if (!column) return false;  // a chain that leaves the collection cannot be followed
    visited << next;
    const TGClass_ReportColParams* p = column->ColParams();
    if (!p || !p->UseLineFromOtherColumn()) return true;
    next = p->LineFromOtherColumn();
  }
}

// --- column definition -------------------------------------------------------------------------

void TGClass_ReportColsAutoDef::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(10440);
}

void TGClass_ReportColsDef::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8885);
}

void TGClass_ReportColsDef::TreeViewUI_CreateChildNodes() {
  TG_Quarlo* report = GetParentClass(kReportID);
  if (!report) return;
  // A column set defined by a data source shows its automatic definition. Otherwise the columns
  // themselves are shown; they belong to the report as its child 2, not to this object, hence the
  // way through the parent.
  if (ColumDefinitionType() == rcdft_DataSource) {
    if (ReportColsAutoDef()) TreeViewUI_AddChildClass(ReportColsAutoDef());
  } else if (auto* columns = ChildAs<TGClass_ReportCols>(report, 2)) {
    TreeViewUI_AddChildClass(columns);
  }
}
