/*
 * Implements three property pages for a report: its type, its layout and its data source. Each
 * page casts the edited object to its own class, fills its controls in SetupEdits under a setup
 * guard, and has handlers that store a user change and then announce it through PropertyChange. On
 * the data source page the controls depend on each other: the chosen table decides the table type
 * and field names, which in turn decide what can be selected. There FillFieldCB has to run before
 * SetStatus, because SetStatus reads the table type that FillFieldCB records.
 */
#include "frames/pages/FRM_ReportType.h"

#include "base/Quarlo.Text.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/ReportFrameSupport.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/reportmodel/TG_Report.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_OriginalData = 3221, QX_OriginalDataHint = 3223, QX_Calculation = 3222,
                  QX_CalculationHint = 3226;
constexpr quint16 QX_SinglePageContinue = 3528, QX_CellPadding = 1580, QX_Top = 1020, QX_Bottom = 1021,
                  QX_Left = 1017, QX_Right = 1019;
constexpr quint16 QX_IdQuery = 2149, QX_PointSelection = 3288, QX_InField = 3231, QX_Contents = 3289,
                  QX_Include = 2723, QX_Exclude = 2724, QX_Options = 2253, QX_Distinct = 5817,
                  QX_Sequence = 4599, QX_SortField = 10511, QX_Ascending = 10513, QX_Descending = 10514,
                  QX_MultiFrame = 2998, QX_ObjectNumber = 3316, QX_NewPage = 4619, QX_SymbolValues = 2111,
                  QX_InterpretSymbols = 2112, QX_DataSource = 3141, QX_Tables = 1137, QX_Queries = 2991,
                  QX_Samples = 1069;
// Change codes for PropertyChange: page continuation reports PCC_Draw, the cell margins
// PCC_Layout, and the other settings in this file PCC_Pictures.
constexpr quint16 PCC_Draw = 201, PCC_Layout = 202, PCC_Pictures = 203;
constexpr int kReportImage = 71;  // PR_Report
// The table types for which a loaded object builds the field list of the point selection.
constexpr qint32 kFieldListTableTypes[] = {1, 8, 9, 31};
// Inside a multi-object frame the list offers the kinds 0 to 5. This works as a plain row count
// because a row number is the enum value, so kinds to be left out there must come after the ones
// offered.
constexpr int kCalcRowsInMFrame = 6;
constexpr int W = 400, Margin = 8;

// Finds the location behind a data object: a loaded-object wrapper yields the object it holds, a
// location is returned as it is, and anything else gives null.
TGClass_QuarloObject* LoadedLocation(TG_Quarlo* DataObject) {
  if (auto* loaded = QuarloDynCast<TGClass_LoadedQuarloObject>(DataObject)) return loaded->LoadedObject;
  return QuarloDynCast<TGClass_QuarloObject>(DataObject);
}
}  // namespace

// --- report type -------------------------------------------------------------------------------

TGFRM_ReportType::TGFRM_ReportType(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 190);
  RBDBLocation = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBDBLocation"), Margin, 6, W - 16, 20);
  RBDBLocation->setText(ResStr(QX_OriginalData));
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStr(QX_OriginalDataHint), 26, 28);
  LB1->setWordWrap(true);
  // Word wrap alone does not fix a size, so the hint gets a box of 400 - 26 - 8 = 366 by 44
  // pixels, which ends above the next radio button at 80.
  LB1->setGeometry(26, 28, W - 26 - Margin, 44);
  RBDBMesswerte = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBDBMesswerte"), Margin, 80, W - 16, 20);
  RBDBMesswerte->setText(ResStr(QX_Calculation));
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStr(QX_CalculationHint), 26, 102);
  LB2->setWordWrap(true);
  LB2->setGeometry(26, 102, W - 26 - Margin, 44);
  CBCalcReport = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("CBCalcReport"), 26, 154,
                                                     W - 26 - Margin, 24);
  AdjustToFramePanel();
  // clicked and activated come from user actions, not from setChecked or setCurrentIndex. Both
  // radio buttons share one handler, which reads the checked state to tell them apart.
  QuarloConnect(RBDBLocation, &QRadioButton::clicked, this, [this] { RBDBLocationClick(); });
  QuarloConnect(RBDBMesswerte, &QRadioButton::clicked, this, [this] { RBDBLocationClick(); });
  QuarloConnect(CBCalcReport, &QComboBox::activated, this, [this] { CBCalcReportChange(); });
}

TGClass_Report* TGFRM_ReportType::Report() const { return QuarloDynCast<TGClass_Report>(FPropQuarlo); }

// Rebuilds the list so that row i stands for enum value i; SetupEdits and CBCalcReportChange
// convert between the two by a plain cast, so rows must not be sorted or skipped. InMFrame has to
// be up to date before the call. Outside a multi-object frame the list runs up to and including
// grfcrp_GrainFPre, hence the + 1.
void TGFRM_ReportType::FillCalcReportList() {
  const TFrameSetup setup(FInSetup);
  CBCalcReport->clear();
  const int rows = InMFrame ? kCalcRowsInMFrame : int(grfcrp_GrainFPre) + 1;
  for (int i = 0; i < rows; ++i) CBCalcReport->addItem(ResStr(CalcReportTypeMessage(TGrfCalcReportType(i))));
}

void TGFRM_ReportType::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_Report* r = Report();
  if (!r) return;
  const TFrameSetup setup(FInSetup);
  auto* element = QuarloDynCast<TGClass_GraphicElementar>(r->GetParentGraphicElementar());
  // Set before the list is filled, since it decides the number of rows. A report without a graphic
  // element counts as outside a multi-object frame.
  InMFrame = element && element->INFO_IsPartOfMFrame();
  FillCalcReportList();
  (r->IsCalculated() ? RBDBMesswerte : RBDBLocation)->setChecked(true);
  // The test against count needs the list already filled. In a multi-object frame with 6 rows, a
  // stored kind 5 selects row 5, while a stored kind 6 fails 6 < 6 and falls back to row 0.
  const int index = int(r->CalcReportType());
  // A stored kind the list does not offer (a grain-size report inside a multi-object frame,
  // a damaged value) shows "not chosen"; nothing is written back.
  CBCalcReport->setCurrentIndex(index < CBCalcReport->count() ? index : 0);
  CBCalcReport->setEnabled(r->IsCalculated());
}

void TGFRM_ReportType::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  // Help mode has no report to ask, so the list length follows the current InMFrame, which is
  // false until SetupEdits sets it.
  FillCalcReportList();
  RBDBLocation->setChecked(true);
  CBCalcReport->setEnabled(false);
}

void TGFRM_ReportType::RBDBLocationClick() {
  TGClass_Report* r = Report();
  if (InSetup() || !r) return;
  if (RBDBLocation->isChecked())
    r->SetReportType(grfrp_basic);
  else if (RBDBMesswerte->isChecked())
    r->SetReportType(grfrp_calculated);
  // Asks the report again after the type is stored, so the list is enabled exactly when the report
  // says it is calculated.
  CBCalcReport->setEnabled(r->IsCalculated());
  // The child nodes are refreshed after the new type is stored, so the tree is updated from the
  // changed report.
  r->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportType::CBCalcReportChange() {
  TGClass_Report* r = Report();
  if (InSetup() || !r) return;
  const int index = CBCalcReport->currentIndex();
  // A combo box without a selection has index -1, which is stored as grfcrp_unknown instead of
  // being cast to an enum value.
  r->SetCalcReportType(index >= 0 && index < CBCalcReport->count() ? TGrfCalcReportType(index) : grfcrp_unknown);
  r->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Pictures);
}

// --- report layout -----------------------------------------------------------------------------

TGFRM_ReportLayout::TGFRM_ReportLayout(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 196);
  CBSPageCont = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBSPageCont"), Margin, 8, 20, 20);
  // The caption is a label of its own so that it can wrap over two lines beside the 20 pixel check
  // box; ToggleOnLabelClick below ties clicks on it to the box.
  LBSPageCont = FrameLabel(FramePanel, QStringLiteral("LBSPageCont"), ResStr(QX_SinglePageContinue), 30, 10);
  LBSPageCont->setWordWrap(true);
  LBSPageCont->setGeometry(30, 8, W - 30 - Margin, 34);
  BV1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), Margin, 48, W - 2 * Margin, 2);
  LBMargin = FrameLabel(FramePanel, QStringLiteral("LBMargin"), ResStr(QX_CellPadding) + QStringLiteral(" (mm):"),
                        Margin, 58);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_Top), 24, 86);
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_Bottom), 24, 114);
  // LB4 belongs to the left margin and LB3 to the right one, so the label numbers do not follow
  // the order of the rows.
  LB4 = FrameLabel(FramePanel, QStringLiteral("LB4"), ResStrColon(QX_Left), 24, 142);
  LB3 = FrameLabel(FramePanel, QStringLiteral("LB3"), ResStrColon(QX_Right), 24, 170);
  int x = 100;
  // Puts the four edits in one column to the right of the widest caption, but not left of 100. A
  // caption at 24 that is 90 wide moves the column to 24 + 90 + 10 = 124.
  for (TQuarloLabel* l : {LB1, LB2, LB3, LB4}) x = qMax(x, l->x() + l->width() + 10);
  EDTop = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDTop"), x, 82, 90, 22);
  EDBottom = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDBottom"), x, 110, 90, 22);
  EDLeft = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDLeft"), x, 138, 90, 22);
  EDRight = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDRight"), x, 166, 90, 22);
  // The upper limit of 50 mm is 500 in stored tenths, well within the quint16 that EDMarginChange
  // writes.
  for (TQuarloSpinEdit* e : {EDTop, EDBottom, EDLeft, EDRight}) SetupMillimetreSpin(e, 0, 50);
  AdjustToFramePanel();
  QuarloConnect(CBSPageCont, &QCheckBox::clicked, this, [this] { CBSPageContClick(); });
  ToggleOnLabelClick(LBSPageCont, CBSPageCont);
  // The number passed here is the property ID under which the margin is stored, so it must match
  // the edit beside it.
  QuarloConnect(EDTop, &TQuarloSpinEdit::UserChanged, this, [this] { EDMarginChange(1, EDTop); });
  QuarloConnect(EDBottom, &TQuarloSpinEdit::UserChanged, this, [this] { EDMarginChange(2, EDBottom); });
  QuarloConnect(EDLeft, &TQuarloSpinEdit::UserChanged, this, [this] { EDMarginChange(3, EDLeft); });
  QuarloConnect(EDRight, &TQuarloSpinEdit::UserChanged, this, [this] { EDMarginChange(4, EDRight); });
}

TGClass_ReportLayout* TGFRM_ReportLayout::Layout() const { return QuarloDynCast<TGClass_ReportLayout>(FPropQuarlo); }

void TGFRM_ReportLayout::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportLayout* l = Layout();
  if (!l) return;
  const TFrameSetup setup(FInSetup);
  CBSPageCont->setChecked(l->SinglePageContinue());
  // Margins are stored in tenths of a millimetre and edited in millimetres. Dividing by 10.0 keeps
  // the fraction: 25 shows as 2.5, where integer division would give 2.
  EDTop->SetValue(l->TopMargin() / 10.0);
  EDBottom->SetValue(l->BottomMargin() / 10.0);
  EDLeft->SetValue(l->LeftMargin() / 10.0);
  EDRight->SetValue(l->RightMargin() / 10.0);
}

void TGFRM_ReportLayout::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  for (TQuarloSpinEdit* e : {EDTop, EDBottom, EDLeft, EDRight}) e->SetValue(2);
}

void TGFRM_ReportLayout::CBSPageContClick() {
  TGClass_ReportLayout* l = Layout();
  if (InSetup() || !l) return;
  l->SetSinglePageContinue(CBSPageCont->isChecked());
  PropertyChange(PCC_Draw);
}

void TGFRM_ReportLayout::EDMarginChange(int PropID, TQuarloSpinEdit* Edit) {
  TGClass_ReportLayout* l = Layout();
  if (InSetup() || !l) return;
  // The reverse of the division in SetupEdits: an entry of 2.5 mm is stored as 25.
  l->SetPVWord16(PropID, StoredTenths<quint16>(Edit));
  PropertyChange(PCC_Layout);
}

// --- report data source ------------------------------------------------------------------------

TGFRM_ReportDataSource::TGFRM_ReportDataSource(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 420);
  // Leaves 400 - 150 - 8 - 22 = 220 pixels for the field edits; the 22 at the right keep room for
  // the validation picture.
  const int editX = 150, editW = W - editX - Margin - 22;
  Leg1 = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("Leg1"), Margin, 10, 16, 16);
  EDTable = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDTable"), Margin + 22, 8,
                                            W - 2 * Margin - 22, 22);
  EDTable->SetButtonGlyph(btglyph_3Dots);

  // Holds the settings for a plain table source. PNQueryOptions below has the same position and
  // size, and SetStatus shows one of the two.
  PNInvSel = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNInvSel"), 0, 36, W, 170);
  LBOp = FrameLabel(PNInvSel, QStringLiteral("LBOp"), ResStrColon(QX_IdQuery), Margin, 4);
  EDIdQuery = FrameControl<TQuarloButtonEdit>(PNInvSel, QStringLiteral("EDIdQuery"), Margin, 22, W - 2 * Margin, 22);
  EDIdQuery->SetButtonGlyph(btglyph_3Dots);
  LBSed = FrameLabel(PNInvSel, QStringLiteral("LBSed"), ResStrColon(QX_PointSelection), Margin, 54);
  LBField = FrameLabel(PNInvSel, QStringLiteral("LBField"), ResStrColon(QX_InField), 24, 80);
  CBFields = FrameControl<TQuarloCBDropDown>(PNInvSel, QStringLiteral("CBFields"), editX, 76, editW, 24);
  LBArt = FrameLabel(PNInvSel, QStringLiteral("LBArt"), ResStrColon(QX_Contents), 24, 110);
  EDArten = FrameControl<TQuarloEdit>(PNInvSel, QStringLiteral("EDArten"), editX, 106, editW, 22);
  EDArten->setMaxLength(255);
  // Radio buttons with the same parent exclude each other, so this pair lives on PNInvSel and the
  // sort direction pair in its own group box; moving both pairs to one parent would make them a
  // single group of four.
  RBInc = FrameControl<TQuarloRadioButton>(PNInvSel, QStringLiteral("RBInc"), editX, 136, 110, 20);
  RBInc->setText(ResStr(QX_Include));
  RBEx = FrameControl<TQuarloRadioButton>(PNInvSel, QStringLiteral("RBEx"), editX + 115, 136, 110, 20);
  RBEx->setText(ResStr(QX_Exclude));
  FieldsNotify = std::make_unique<TQuarloEditNotify>(CBFields);

  PNQueryOptions = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNQueryOptions"), 0, 36, W, 170);
  GBQueryOptions = FrameControl<TQuarloGroupBox>(PNQueryOptions, QStringLiteral("GBQueryOptions"), Margin, 4,
                                                 W - 2 * Margin, 80);
  GBQueryOptions->setTitle(ResStr(QX_Options));
  CBDistinct = FrameControl<TQuarloCheckBox>(GBQueryOptions, QStringLiteral("CBDistinct"), 10, 24, 20, 20);
  LBDistinct = FrameLabel(GBQueryOptions, QStringLiteral("LBDistinct"), ResStr(QX_Distinct), 32, 26);
  CBSequence = FrameControl<TQuarloCheckBox>(GBQueryOptions, QStringLiteral("CBSequence"), 10, 50, 20, 20);
  LBSequence = FrameLabel(GBQueryOptions, QStringLiteral("LBSequence"), ResStr(QX_Sequence), 32, 52);
  // Hidden from the start so that the two overlapping panels do not cover each other before
  // SetStatus has run.
  PNQueryOptions->hide();

  BV1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), Margin, 212, W - 2 * Margin, 2);
  grp_AdditionalSortField = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("grp_AdditionalSortField"),
                                                          Margin, 220, W - 2 * Margin, 76);
  grp_AdditionalSortField->setTitle(ResStr(QX_SortField));
  tbx_AdditionalSortField = FrameControl<TQuarloEdit>(grp_AdditionalSortField, QStringLiteral("tbx_AdditionalSortField"),
                                                      10, 22, W - 2 * Margin - 44, 22);
  tbx_AdditionalSortField->setMaxLength(255);
  rbt_Ascending = FrameControl<TQuarloRadioButton>(grp_AdditionalSortField, QStringLiteral("rbt_Ascending"), 10, 50,
                                                   150, 20);
  rbt_Ascending->setText(ResStr(QX_Ascending));
  rbt_Descending = FrameControl<TQuarloRadioButton>(grp_AdditionalSortField, QStringLiteral("rbt_Descending"), 170,
                                                    50, 150, 20);
  rbt_Descending->setText(ResStr(QX_Descending));

  GBMultiFrame = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBMultiFrame"), Margin, 302,
                                               W - 2 * Margin, 72);
  GBMultiFrame->setTitle(ResStr(QX_MultiFrame));
  LBIndex = FrameLabel(GBMultiFrame, QStringLiteral("LBIndex"), ResStrColon(QX_ObjectNumber), 10, 26);
  // The edit starts at 200, or further right when the translated caption needs more room.
  EDIndex = FrameControl<TQuarloSpinEdit>(GBMultiFrame, QStringLiteral("EDIndex"),
                                          qMax(200, LBIndex->x() + LBIndex->width() + 8), 22, 80, 22);
  EDIndex->SetMinValue(0);
  // Stays below 65535, the largest value of the quint16 that EDIndexChange stores.
  EDIndex->SetMaxValue(65000);
  EDIndex->SetIncrement(1);
  CBPageNewObject = FrameControl<TQuarloCheckBox>(GBMultiFrame, QStringLiteral("CBPageNewObject"), 10, 48,
                                                  W - 2 * Margin - 20, 20);
  CBPageNewObject->setText(ResStr(QX_NewPage));
  GBSymbol = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBSymbol"), Margin, 380, W - 2 * Margin, 46);
  GBSymbol->setTitle(ResStr(QX_SymbolValues));
  CBSymbols = FrameControl<TQuarloCheckBox>(GBSymbol, QStringLiteral("CBSymbols"), 10, 20, W - 2 * Margin - 20, 20);
  CBSymbols->setText(ResStr(QX_InterpretSymbols));
  FramePanel->resize(W, 432);
  AdjustToFramePanel();

  // A typed point-selection field reaches the query builder: only an offered name passes. The
  // additional sort field is only looked up by name in the summary table, so any text is kept.
  const auto fieldCheck = [this](QWidget*, const QString& AText, int& AImageIndex, QString& AHint) {
    // This check only drives the picture and hint: an offered name gives index -1 and an empty
    // hint, another name the refusal picture and message. Keeping a refused name out of the data
    // source is the job of CBFieldsChange.
    const bool ok = IsOfferedField(AText.trimmed());
    AImageIndex = ok ? -1 : kFieldRefusedImage;
    AHint = ok ? QString() : ResStr(kFieldRefusedMessage);
  };
  FieldsNotify->SetOnRefreshValidationImage(fieldCheck);

  EDTable->OnButtonClick = [this](QWidget*) { EDTableButtonClick(); };
  EDIdQuery->OnButtonClick = [this](QWidget*) { EDIdQueryButtonClick(); };
  // textChanged and currentTextChanged also fire when code sets the text. The handlers therefore
  // test InSetup, and the two dialog buttons rely on the signal to have their result stored.
  QuarloConnect(EDTable, &QLineEdit::textChanged, this, [this] { EDTableChange(); });
  QuarloConnect(EDIdQuery, &QLineEdit::textChanged, this, [this] { EDIdQueryChange(); });
  QuarloConnect(CBFields, &QComboBox::currentTextChanged, this, [this] { CBFieldsChange(); });
  QuarloConnect(EDArten, &QLineEdit::textChanged, this, [this] { EDArtenChange(); });
  QuarloConnect(RBInc, &QRadioButton::clicked, this, [this] { RBIncClick(); });
  QuarloConnect(RBEx, &QRadioButton::clicked, this, [this] { RBIncClick(); });
  QuarloConnect(CBDistinct, &QCheckBox::clicked, this, [this] { CBDistinctClick(); });
  ToggleOnLabelClick(LBDistinct, CBDistinct);
  QuarloConnect(CBSequence, &QCheckBox::clicked, this, [this] { CBSequenceClick(); });
  ToggleOnLabelClick(LBSequence, CBSequence);
  QuarloConnect(EDIndex, &TQuarloSpinEdit::UserChanged, this, [this] { EDIndexChange(); });
  QuarloConnect(CBPageNewObject, &QCheckBox::clicked, this, [this] { CBPageNewObjectClick(); });
  QuarloConnect(CBSymbols, &QCheckBox::clicked, this, [this] { CBSymbolsClick(); });
  QuarloConnect(tbx_AdditionalSortField, &QLineEdit::textChanged, this, [this] { tbx_AdditionalSortFieldChange(); });
  QuarloConnect(rbt_Ascending, &QRadioButton::clicked, this, [this] { rbt_AscendingClick(); });
  QuarloConnect(rbt_Descending, &QRadioButton::clicked, this, [this] { rbt_AscendingClick(); });
}

// Defined here because the header only forward-declares TQuarloEditNotify, and the unique_ptr
// needs the complete type to delete it.
TGFRM_ReportDataSource::~TGFRM_ReportDataSource() = default;

TGClass_ReportDataSource* TGFRM_ReportDataSource::DataSource() const {
  return QuarloDynCast<TGClass_ReportDataSource>(FPropQuarlo);
}

void TGFRM_ReportDataSource::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportDataSource* d = DataSource();
  if (!d) return;
  const TFrameSetup setup(FInSetup);
  SetupTableListEntry(d->FullDataSource(), kReportImage, EDTable, Leg1, 1, {});
  EDIdQuery->setText(d->ObjectIDQuery());
  // Also sets ActTabType and DefSignField, which SetStatus and the field check use further on.
  FillFieldCB();
  EDArten->setText(d->INVArten());
  (d->INVArtenExcl() ? RBEx : RBInc)->setChecked(true);
  CBDistinct->setChecked(d->UseDistinctInQuery());
  CBSequence->setChecked(d->UseSequenceObjectIDs());
  EDIndex->SetValue(d->MFrameObjIndex());
  CBPageNewObject->setChecked(d->PageBreakOnNewObject());
  CBSymbols->setChecked(d->InterpretSymbolValues());
  tbx_AdditionalSortField->setText(d->AdditionalSortField());
  rbt_Ascending->setChecked(d->AdditionalSortFieldSortUp());
  rbt_Descending->setChecked(!d->AdditionalSortFieldSortUp());
  // Comes last, when the table type is known, to enable the controls and choose the visible panel.
  SetStatus();
}

void TGFRM_ReportDataSource::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDTable->setText(QStringLiteral("-} ") + ResStr(QX_Samples) + QStringLiteral(" [->SMPREP]"));
  RBInc->setChecked(true);
}

// Rebuilds the offered fields from the object loaded in the owning graphic element. With no such
// object the list stays empty, and DefSignField and ActTabType keep their earlier values. The
// setup guard stops the signals from clearing and refilling the combo box from being stored as a
// new choice.
void TGFRM_ReportDataSource::FillFieldCB() {
  TGClass_ReportDataSource* d = DataSource();
  if (!d) return;
  const TFrameSetup setup(FInSetup);
  CBFields->clear();
  auto* element = QuarloDynCast<TGClass_GraphicElementar>(d->GetParentGraphicElementar());
  TGClass_QuarloObject* location = element ? LoadedLocation(element->DATA_GetObject()) : nullptr;
  // A location is only looked up through an element, so element is not null in this block.
  if (location) {
    ActTabType = element->GetDataSourceType();
    QStringList names;
    // One call delivers both results: names receives the fields to offer, and the return value is
    // the default field for this table type.
    DefSignField = location->TABLES_GetINVTabFieldNames(ActTabType, names, LtoBit(lbtvo_FieldNames), 5);
    CBFields->addItems(names);
  }
  // An empty stored field means the default, so the default's name is shown in its place.
  CBFields->setCurrentText(!d->INVArtenField().isEmpty() ? d->INVArtenField() : DefSignField);
  // Run directly so that the picture fits the new list even if setting the text caused no change
  // signal.
  FieldsNotify->DoChange(CBFields->currentText());
  tbx_AdditionalSortField->Notify()->DoChange(tbx_AdditionalSortField->text());
}

bool TGFRM_ReportDataSource::IsOfferedField(const QString& Name) const {
  // Empty counts as offered because it stands for the default field.
  if (Name.isEmpty()) return true;
  // The default field passes even if the list does not contain it.
  if (Name.compare(DefSignField, Qt::CaseInsensitive) == 0 && !DefSignField.isEmpty()) return true;
  // MatchFixedString compares whole strings without regard to case, so with a field "Type" on
  // offer "TYPE" passes and "Typ" does not.
  return CBFields->findText(Name, Qt::MatchFixedString) >= 0;
}

void TGFRM_ReportDataSource::SetStatus() {
  TGClass_ReportDataSource* d = DataSource();
  if (!d) return;
  const bool idQuery = d->CanUseObjectIDQuery();
  LBOp->setEnabled(idQuery);
  EDIdQuery->setEnabled(idQuery);
  // The point selection needs an empty object-ID query and one of the four listed table types.
  // Type 8 with no query enables it; type 8 with a query, or type 2 in either case, greys it.
  const bool selection = d->ObjectIDQuery().isEmpty() && std::find(std::begin(kFieldListTableTypes),
                                                                   std::end(kFieldListTableTypes),
                                                                   ActTabType) != std::end(kFieldListTableTypes);
  for (QWidget* w : {static_cast<QWidget*>(LBSed), static_cast<QWidget*>(LBArt), static_cast<QWidget*>(EDArten),
                     static_cast<QWidget*>(LBField), static_cast<QWidget*>(CBFields), static_cast<QWidget*>(RBInc),
                     static_cast<QWidget*>(RBEx)})
    w->setEnabled(selection);
  // A source with a query report description swaps the ID query and point selection for the query
  // options.
  const bool query = d->HasQueryReportDesc();
  PNInvSel->setVisible(!query);
  PNQueryOptions->setVisible(query);
}

void TGFRM_ReportDataSource::EDTableChange() {
  TGClass_ReportDataSource* d = DataSource();
  if (InSetup() || !d) return;
  // Stored first, because the steps below read the table type and the description from the changed
  // source: FillFieldCB records the type, then SetStatus uses it.
  d->SetDataSource(ExtractLastBracketed(EDTable->text(), u'[', u']'));
  FillFieldCB();
  SetStatus();
  d->TreeViewUI_RefreshChildNodes(true);
  // The statistics nodes are checked here too, as they may depend on the table that was just
  // replaced.
  d->CheckRefreshStatisticNodes();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportDataSource::EDTableButtonClick() {
  TGClass_ReportDataSource* d = DataSource();
  if (InSetup() || !d) return;
  // Works on a copy that the dialog may change; on cancel it is dropped and the data source stays
  // as it was.
  QString table = d->FullDataSource();
  if (!ExecuteSelectTableDialog(d, 1, kReportImage, {}, ResStr(QX_DataSource), ResStr(QX_Tables), table,
                                GetCenterPos()))
    return;
  // Nothing is stored here. The new text in EDTable triggers EDTableChange, which does the storing
  // and the follow-up updates.
  SetTableListEntry(table, EDTable, Leg1);
}

void TGFRM_ReportDataSource::EDIdQueryButtonClick() {
  TGClass_ReportDataSource* d = DataSource();
  if (InSetup() || !d) return;
  QString query = d->ObjectIDQuery();
  if (!ExecuteSelectTableDialog(d, 12, kReportImage, {}, ResStr(QX_IdQuery), ResStr(QX_Queries), query,
                                GetCenterPos()))
    return;
  // The brackets are taken off here because EDIdQueryChange stores the text of the edit as it
  // stands, apart from trimming, whereas EDTableChange extracts the bracketed part itself. No
  // picture goes with this edit, hence the nullptr.
  SetTableListEntry(ExtractLastBracketed(query, u'[', u']'), EDIdQuery, nullptr);
}

void TGFRM_ReportDataSource::EDIdQueryChange() {
  TGClass_ReportDataSource* d = DataSource();
  if (InSetup() || !d) return;
  d->SetObjectIDQuery(EDIdQuery->text().trimmed());
  // Needed on every edit: the first character typed disables the point selection, and clearing the
  // text enables it again if the table type allows it.
  SetStatus();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportDataSource::CBFieldsChange() {
  TGClass_ReportDataSource* d = DataSource();
  if (!d) return;
  const QString text = CBFields->currentText().trimmed();
  // Placed before the InSetup test so that the picture is also updated while the page is being
  // filled.
  FieldsNotify->DoChange(text);
  // A name that is not offered stays visible with its refusal picture, while the data source keeps
  // the last accepted field.
  if (InSetup() || !IsOfferedField(text)) return;
  // The default field is stored as an empty string, so after a change of table the selection
  // follows the default of the new table type and is not tied to the old name.
  d->SetINVArtenField(text.compare(DefSignField, Qt::CaseInsensitive) == 0 ? QString() : text);
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportDataSource::EDArtenChange() {
  TGClass_ReportDataSource* d = DataSource();
  if (InSetup() || !d) return;
  // Stored exactly as typed, without the trimming applied to field names and queries.
  d->SetINVArten(EDArten->text());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportDataSource::RBIncClick() {
  TGClass_ReportDataSource* d = DataSource();
  if (InSetup() || !d) return;
  // Serves both buttons; since they exclude each other, the state of RBEx alone tells include from
  // exclude.
  d->SetINVArtenExcl(RBEx->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportDataSource::CBDistinctClick() {
  TGClass_ReportDataSource* d = DataSource();
  if (InSetup() || !d) return;
  d->SetUseDistinctInQuery(CBDistinct->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportDataSource::CBSequenceClick() {
  TGClass_ReportDataSource* d = DataSource();
  if (InSetup() || !d) return;
  d->SetUseSequenceObjectIDs(CBSequence->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportDataSource::EDIndexChange() {
  TGClass_ReportDataSource* d = DataSource();
  if (InSetup() || !d) return;
  // The spin edit delivers a floating value; a scale of 1 stores it as a whole number, so 12 stays
  // 12, unlike the margins, which are kept in tenths.
  d->SetMFrameObjIndex(RoundScaled<quint16>(EDIndex->CheckedValue(), 1));
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportDataSource::CBPageNewObjectClick() {
  TGClass_ReportDataSource* d = DataSource();
  if (InSetup() || !d) return;
  d->SetPageBreakOnNewObject(CBPageNewObject->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportDataSource::CBSymbolsClick() {
  TGClass_ReportDataSource* d = DataSource();
  if (InSetup() || !d) return;
  d->SetInterpretSymbolValues(CBSymbols->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportDataSource::tbx_AdditionalSortFieldChange() {
  TGClass_ReportDataSource* d = DataSource();
  if (InSetup() || !d) return;
  // Not checked against the offered fields, so a name missing from the point-selection list is
  // stored as well.
  d->SetAdditionalSortField(tbx_AdditionalSortField->text().trimmed());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportDataSource::rbt_AscendingClick() {
  TGClass_ReportDataSource* d = DataSource();
  if (InSetup() || !d) return;
  // Called for either direction button: choosing descending leaves rbt_Ascending unchecked and
  // stores false.
  d->SetAdditionalSortFieldSortUp(rbt_Ascending->isChecked());
  PropertyChange(PCC_Pictures);
}
