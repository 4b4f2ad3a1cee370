/*
 * Edits a report column in four property frames: its content, its size and format, its rules for
 * empty or repeated cells, and its legend text. In each frame SetupEdits loads the controls inside
 * a TFrameSetup scope, and handlers store a user change in the object and post a PropertyChange
 * code; they return early during setup or when the object is missing. Controls that depend on
 * others are updated after the store. The dialog at the end lets the user choose another column of
 * the same collection, and the content options frame stores its index.
 */
#include "frames/pages/FRM_ReportCol.h"

#include <QHeaderView>
#include <QTreeWidgetItem>
#include <memory>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "frames/elements/FRM_SampleFrames.h"
#include "frames/pages/ReportFrameSupport.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_ColumnType = 6000, QX_Text = 1008, QX_Image = 1200, QX_TextMacro = 1941, QX_Build = 3138,
                  QX_Standard = 1128, QX_Document = 2891, QX_Link = 2911, QX_DocumentName = 3823,
                  QX_BarCode = 5895, QX_Macro = 5935, QX_Options = 1367, QX_UseBS = 2653, QX_ReplaceBS = 3020,
                  QX_IgnoreUnknown = 4061, QX_Automatic = 1038;
constexpr quint16 QX_Name = 2051, QX_AlsoExcel = 3594, QX_Visibility = 8699, QX_Visible = 5938, QX_Width = 1050,
                  QX_Height = 1051, QX_ColumnWidth = 1578, QX_RowHeight = 6002, QX_AtLeast = 6003,
                  QX_TextAlignment = 1818, QX_Left = 1017, QX_Centre = 1018, QX_Right = 1019, QX_Top = 1020,
                  QX_Bottom = 1021, QX_CellContent = 3443, QX_Excel = 3611, QX_Numeric = 3444,
                  QX_Alphanumeric = 3445, QX_Date = 3446, QX_TimeStamp = 8163, QX_VerticalAlignment = 5377,
                  QX_BoreholeName = 1360;
constexpr quint16 QX_Column = 7612, QX_RemoveEmpty = 5318, QX_OrContent = 5596, QX_Cells = 10485,
                  QX_RemoveDuplicates = 2875, QX_RemoveLines = 1557, QX_LinesOfOtherColumn = 10486,
                  QX_RemoveBetweenLines = 10487, QX_Calculations = 4523, QX_InFooters = 4165;
constexpr quint16 QX_ShowAlways = 3706, QX_LegendLabel = 3597, QX_OK = 1651, QX_Cancel = 1652;
constexpr quint16 PCC_Draw = 201, PCC_Layout = 202, PCC_Pictures = 203, PCC_Name = 293;
constexpr int W = 440, Margin = 8;

// The memo shows line feeds, the macro of the editor carries CR LF.
QString MemoText(const QString& EditText) { return QString(EditText).replace(QLatin1String("\r\n"), QLatin1String("\n")); }
// Existing CR LF pairs are reduced to LF first; otherwise the second replacement would turn them
// into CR CR LF. A text with one CR LF and one bare LF ends up with two CR LF pairs.
QString EditTextOfMemo(const QString& Memo) {
  return QString(Memo).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\n', QLatin1String("\r\n"));
}

TQuarloCheckBox* OptionRow(QWidget* Parent, const QString& BoxName, const QString& LabelName, quint16 Caption,
                           int Y, TQuarloLabel*& Label) {
  // The box carries no text of its own, because the caption sits in a separate label that can
  // wrap. ToggleOnLabelClick ties the two together so that the caption reacts to a click as well.
  auto* box = FrameControl<TQuarloCheckBox>(Parent, BoxName, 10, Y, 20, 20);
  Label = FrameLabel(Parent, LabelName, ResStr(Caption), 32, Y + 2);
  Label->setWordWrap(true);
  Label->setGeometry(32, Y + 2, W - 2 * Margin - 44, 18);
  ToggleOnLabelClick(Label, box);
  return box;
}
}  // namespace

// --- column ------------------------------------------------------------------------------------

TGFRM_ReportCol::TGFRM_ReportCol(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 360);
  const int gw = W - 2 * Margin;
  GBType = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBType"), Margin, 4, gw, 50);
  GBType->setTitle(ResStr(QX_ColumnType));
  RBText = FrameControl<TQuarloRadioButton>(GBType, QStringLiteral("RBText"), 10, 22, 150, 20);
  RBText->setText(ResStr(QX_Text));
  RBPicture = FrameControl<TQuarloRadioButton>(GBType, QStringLiteral("RBPicture"), 170, 22, 150, 20);
  RBPicture->setText(ResStr(QX_Image));

  GBMacro = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBMacro"), Margin, 58, gw, 160);
  GBMacro->setTitle(ResStr(QX_TextMacro));
  TextMemo = FrameControl<TQuarloMemo>(GBMacro, QStringLiteral("TextMemo"), 10, 22, gw - 20, 92);
  BTCreate = FrameControl<TQuarloButton>(GBMacro, QStringLiteral("BTCreate"), 10, 122, 100, 26);
  BTCreate->setText(ResStr(QX_Build) + QStringLiteral("..."));
  LBNorm = FrameLabel(GBMacro, QStringLiteral("LBNorm"), ResStrColon(QX_Standard), 124, 128);
  // The list takes the width that the translated label leaves over, up to 10 pixels from the right
  // edge of the group.
  const int normX = LBNorm->x() + LBNorm->width() + 6;
  CBL_TRC = FrameControl<TQuarloCBDropDownList>(GBMacro, QStringLiteral("CBL_TRC"), normX, 124, gw - normX - 10, 24);

  // This group takes the same rectangle as GBMacro. UpdateColumnTypeControls shows one of the two,
  // depending on the column type.
  GBPicture = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBPicture"), Margin, 58, gw, 160);
  GBPicture->setTitle(ResStr(QX_Image));
  RBDoc = FrameControl<TQuarloRadioButton>(GBPicture, QStringLiteral("RBDoc"), 10, 22, gw - 20, 20);
  RBDoc->setText(ResStr(QX_Document));
  LBLink = FrameLabel(GBPicture, QStringLiteral("LBLink"), ResStr(QX_Link), 28, 50);
  LBDocName = FrameLabel(GBPicture, QStringLiteral("LBDocName"), ResStrColon(QX_DocumentName), 28, 78);
  RBBar = FrameControl<TQuarloRadioButton>(GBPicture, QStringLiteral("RBBar"), 10, 104, gw - 20, 20);
  RBBar->setText(ResStr(QX_BarCode));
  LBMacro = FrameLabel(GBPicture, QStringLiteral("LBMacro"), ResStrColon(QX_Macro), 28, 132);
  // The three edits share one left edge behind the widest label, but not left of 120. A widest
  // label of 110 at x 28 gives 146, and the edits become 424 - 146 - 10 = 268 wide.
  int ex = 120;
  for (TQuarloLabel* l : {LBLink, LBDocName, LBMacro}) ex = qMax(ex, l->x() + l->width() + 8);
  EDLink = FrameControl<TQuarloButtonEdit>(GBPicture, QStringLiteral("EDLink"), ex, 46, gw - ex - 10, 22);
  EDDocName = FrameControl<TQuarloButtonEdit>(GBPicture, QStringLiteral("EDDocName"), ex, 74, gw - ex - 10, 22);
  EDBarMacro = FrameControl<TQuarloButtonEdit>(GBPicture, QStringLiteral("EDBarMacro"), ex, 128, gw - ex - 10, 22);
  for (TQuarloButtonEdit* e : {EDLink, EDDocName, EDBarMacro}) e->SetButtonGlyph(btglyph_3Dots);

  GBOptions = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBOptions"), Margin, 222, gw, 96);
  GBOptions->setTitle(ResStr(QX_Options));
  CBUseBS = OptionRow(GBOptions, QStringLiteral("CBUseBS"), QStringLiteral("LBUseBS"), QX_UseBS, 22, LBUseBS);
  CBReplaceBS = OptionRow(GBOptions, QStringLiteral("CBReplaceBS"), QStringLiteral("LBReplaceBS"), QX_ReplaceBS, 46,
                          LBReplaceBS);
  CBIgnoreUnkown = OptionRow(GBOptions, QStringLiteral("CBIgnoreUnkown"), QStringLiteral("LBIgnoreUnkown"),
                             QX_IgnoreUnknown, 70, LBIgnoreUnkown);
  // A new frame starts in the text layout; the picture group appears when a picture column is
  // loaded or chosen.
  GBPicture->hide();
  AdjustToFramePanel();

  // textChanged also fires when code sets the text, so these handlers depend on the InSetup check
  // to tell loading from typing. The clicked and activated signals connected further down come
  // from user actions only.
  QuarloConnect(TextMemo, &QPlainTextEdit::textChanged, this, [this] { MacroChange(TextMemo); });
  QuarloConnect(EDLink, &QLineEdit::textChanged, this, [this] { MacroChange(EDLink); });
  QuarloConnect(EDBarMacro, &QLineEdit::textChanged, this, [this] { MacroChange(EDBarMacro); });
  QuarloConnect(EDDocName, &QLineEdit::textChanged, this, [this] { EDDocNameChange(); });
  QuarloConnect(BTCreate, &QPushButton::clicked, this, [this] { BTCreateClick(); });
  EDLink->OnButtonClick = [this](QWidget*) { MacroButtonClick(EDLink, QX_Link); };
  EDDocName->OnButtonClick = [this](QWidget*) { MacroButtonClick(EDDocName, QX_DocumentName); };
  EDBarMacro->OnButtonClick = [this](QWidget*) { MacroButtonClick(EDBarMacro, QX_Macro); };
  // Entering one of the three edits opens its macro editor as its button does.
  new TEnterOpensEditor(EDLink, [this] { MacroButtonClick(EDLink, QX_Link); });
  new TEnterOpensEditor(EDDocName, [this] { MacroButtonClick(EDDocName, QX_DocumentName); });
  new TEnterOpensEditor(EDBarMacro, [this] { MacroButtonClick(EDBarMacro, QX_Macro); });
  QuarloConnect(CBL_TRC, &QComboBox::activated, this, [this] { CBL_TRCChange(); });
  QuarloConnect(CBUseBS, &QCheckBox::clicked, this, [this] { CBUseBSClick(); });
  QuarloConnect(CBReplaceBS, &QCheckBox::clicked, this, [this] { CBReplaceBSClick(); });
  QuarloConnect(CBIgnoreUnkown, &QCheckBox::clicked, this, [this] { CBIgnoreUnkownClick(); });
  QuarloConnect(RBText, &QRadioButton::clicked, this, [this] { OnTypeClick(); });
  QuarloConnect(RBPicture, &QRadioButton::clicked, this, [this] { OnTypeClick(); });
  QuarloConnect(RBDoc, &QRadioButton::clicked, this, [this] { OnPictureTypeClick(); });
  QuarloConnect(RBBar, &QRadioButton::clicked, this, [this] { OnPictureTypeClick(); });
}

TGClass_ReportCol* TGFRM_ReportCol::Column() const { return QuarloDynCast<TGClass_ReportCol>(FPropQuarlo); }
// Null when there is no column, and the column's own answer otherwise; handlers test the result
// before use, so an empty frame does nothing.
TGClass_TextParams* TGFRM_ReportCol::TextParams() const { return Column() ? Column()->TextParams() : nullptr; }
TGClass_ReportColParams* TGFRM_ReportCol::ColParams() const { return Column() ? Column()->ColParams() : nullptr; }

// Fits the frame to the stored column type: picks the visible group, moves the options below it,
// sets the new height and enables the edits of the current picture type. It reads the object and
// not the radio buttons, so a new type has to be stored before the call.
void TGFRM_ReportCol::UpdateColumnTypeControls() {
  TGClass_ReportColParams* p = ColParams();
  const bool picture = p && p->ReportColumnType() == rpcolt_Picture;
  GBPicture->setVisible(picture);
  GBMacro->setVisible(!picture);
  QWidget* shown = picture ? static_cast<QWidget*>(GBPicture) : GBMacro;
  GBOptions->move(GBOptions->x(), shown->y() + shown->height() + 4);
  // With the sizes from the constructor this is 4 + 50 + 160 + 96 + 15 = 325. The options then
  // start at 58 + 160 + 4 = 222 and end at 318, which leaves 7 pixels below them.
  const int h = GBType->y() + GBType->height() + shown->height() + GBOptions->height() + 15;
  FramePanel->resize(FramePanel->width(), h);
  resize(width(), h);
  AdjustFrameHandlerHeight();
  // Without parameters the document type is assumed, so the link and document name edits stay
  // enabled and the bar code edit does not.
  const TGraphPictureType type = p ? p->PictureType() : gpt_adc;
  EDLink->setEnabled(type == gpt_adc);
  EDDocName->setEnabled(type == gpt_adc);
  EDBarMacro->setEnabled(type == gpt_BarCode);
}

void TGFRM_ReportCol::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportColParams* p = ColParams();
  TGClass_TextParams* t = TextParams();
  if (!p || !t) return;
  const TFrameSetup setup(FInSetup);
  (p->ReportColumnType() == rpcolt_Picture ? RBPicture : RBText)->setChecked(true);
  // The macro, the link and the bar code macro are three views of one stored text. All three are
  // filled here, whichever the column type shows; the document name is a separate value.
  const QString text = t->UIEditText();
  TextMemo->setPlainText(MemoText(text));
  EDLink->setText(text);
  EDBarMacro->setText(text);
  EDDocName->setText(p->DocumentName());
  ShowStandard(CBL_TRC, t->Translation());
  // A stored translation that selects no entry is shown as the first one. This changes the display
  // only; the object keeps its value until the user picks an entry.
  if (CBL_TRC->currentIndex() < 0 && CBL_TRC->count() > 0) CBL_TRC->setCurrentIndex(0);
  (p->PictureType() == gpt_adc ? RBDoc : RBBar)->setChecked(true);
  // The box is the inverse of the stored flag: ticked means that backslashes are not ignored.
  // CBUseBSClick turns the value round again when it stores.
  CBUseBS->setChecked(!t->IgnoreDBBackSlash());
  CBReplaceBS->setChecked(t->ReplaceDBBackSlash());
  CBIgnoreUnkown->setChecked(t->IgnoreUnknownFields());
  UpdateColumnTypeControls();
}

// Fills the frame with sample content for the help display, without touching an object. The list
// gets a single entry, as there is no translation to look up.
void TGFRM_ReportCol::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  TextMemo->setPlainText(QStringLiteral("$LONGNAME$"));
  CBL_TRC->clear();
  CBL_TRC->addItem(ResStr(QX_Automatic));
  RBText->setChecked(true);
  CBUseBS->setChecked(true);
}

// Stores the text of whichever of the three macro controls was edited and copies it to the other
// two. Source must be TextMemo or a line edit, since everything else than the memo is cast to
// QLineEdit.
void TGFRM_ReportCol::MacroChange(QWidget* Source) {
  TGClass_ReportCol* c = Column();
  TGClass_TextParams* t = TextParams();
  if (InSetup() || !c || !t) return;
  const QString text = Source == TextMemo ? EditTextOfMemo(TextMemo->toPlainText())
                                          : static_cast<QLineEdit*>(Source)->text();
  t->SetUIEditText(text);
  c->TreeViewUI_RefreshNodeName();
  PropertyChange(PCC_Pictures);
  // Setting the other controls fires their textChanged, which would enter this method again; the
  // setup scope makes those calls return at once. The source is left out because writing its text
  // back would disturb the cursor while the user types.
  const TFrameSetup setup(FInSetup);
  if (Source != TextMemo) TextMemo->setPlainText(MemoText(text));
  if (Source != EDLink) EDLink->setText(text);
  if (Source != EDBarMacro) EDBarMacro->setText(text);
}

void TGFRM_ReportCol::BTCreateClick() {
  TGClass_TextParams* t = TextParams();
  if (InSetup() || !t) return;
  QString macro = EditTextOfMemo(TextMemo->toPlainText());
  // The memo is set outside a setup scope on purpose: its textChanged runs MacroChange, which
  // stores the macro and updates the two edits. Nothing is stored here, and a cancelled editor
  // changes nothing.
  if (EditMakroFormula(t, 0, ResStr(QX_TextMacro), tedmt_makro, macro, GetCenterPos()))
    TextMemo->setPlainText(MemoText(macro));
}

// Shared by the link, document name and bar code edits, both for the button and for entering the
// edit. The result is stored through the textChanged handler of the edit, so the document name
// goes to EDDocNameChange and the others to MacroChange. An unchanged text fires no signal and
// stores nothing.
void TGFRM_ReportCol::MacroButtonClick(TQuarloButtonEdit* Edit, quint16 Caption) {
  TGClass_TextParams* t = TextParams();
  if (InSetup() || !t) return;
  QString macro = Edit->text();
  if (EditMakroFormula(t, 0, ResStr(Caption), tedmt_makro, macro, GetCenterPos())) Edit->setText(macro);
}

void TGFRM_ReportCol::EDDocNameChange() {
  TGClass_ReportColParams* p = ColParams();
  if (InSetup() || !p) return;
  // Trailing blanks are dropped from the stored name but stay in the edit, so a name with a blank
  // in the middle can be typed: "Plan " is stored as "Plan", and the next key gives "Plan 2".
  p->SetDocumentName(TrimRightChar(EDDocName->text(), u' '));
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportCol::CBL_TRCChange() {
  TGClass_TextParams* t = TextParams();
  if (InSetup() || !t) return;
  // The item data is limited to the range of quint8 before the cast; 300 becomes 255, where a bare
  // cast would wrap it to 44. An item without data counts as 0.
  t->SetTranslation(quint8(qBound(0, CBL_TRC->currentData().toInt(), 255)));
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportCol::CBUseBSClick() {
  TGClass_TextParams* t = TextParams();
  if (InSetup() || !t) return;
  t->SetIgnoreDBBackSlash(!CBUseBS->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportCol::CBReplaceBSClick() {
  TGClass_TextParams* t = TextParams();
  if (InSetup() || !t) return;
  t->SetReplaceDBBackSlash(CBReplaceBS->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportCol::CBIgnoreUnkownClick() {
  TGClass_TextParams* t = TextParams();
  if (InSetup() || !t) return;
  t->SetIgnoreUnknownFields(CBIgnoreUnkown->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportCol::OnTypeClick() {
  TGClass_ReportColParams* p = ColParams();
  if (InSetup() || !p) return;
  p->SetReportColumnType(RBText->isChecked() ? rpcolt_Text : rpcolt_Picture);
  // The order matters: the layout is derived from the type just stored, and the child nodes are
  // refreshed before the change is announced. Column cannot be null here, because p was reached
  // through it.
  UpdateColumnTypeControls();
  Column()->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportCol::OnPictureTypeClick() {
  TGClass_ReportColParams* p = ColParams();
  if (InSetup() || !p) return;
  // Two picture types are offered, so anything but the document button means a bar code. The call
  // below then switches the enabled edits to match.
  p->SetPictureType(RBDoc->isChecked() ? gpt_adc : gpt_BarCode);
  UpdateColumnTypeControls();
  Column()->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Pictures);
}

// --- column parameters -------------------------------------------------------------------------

TGFRM_ReportColParams::TGFRM_ReportColParams(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The groups are laid out for a text column, which uses the full height of 380. For a picture
  // column SetPropertyClassObject hides and moves some of them later.
  FramePanel = MakeFramePanel(W, 380);
  const int gw = W - 2 * Margin;
  GBName = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBName"), Margin, 4, gw, 52);
  GBName->setTitle(ResStr(QX_Name) + QStringLiteral(" (") + ResStr(QX_AlsoExcel) + QStringLiteral("):"));
  EDName = FrameControl<TQuarloEdit>(GBName, QStringLiteral("EDName"), 10, 22, gw - 20, 22);
  GBVis = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBVis"), Margin, 60, gw, 46);
  GBVis->setTitle(ResStr(QX_Visibility));
  CBVisible = FrameControl<TQuarloCheckBox>(GBVis, QStringLiteral("CBVisible"), 10, 20, gw - 20, 20);
  CBVisible->setText(ResStr(QX_Visible));
  GBSize = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBSize"), Margin, 110, gw, 104);
  GBSize->setTitle(ResStr(QX_Width) + QStringLiteral(" / ") + ResStr(QX_Height));
  LBWidth = FrameLabel(GBSize, QStringLiteral("LBWidth"), ResStrColon(QX_ColumnWidth), 10, 26);
  LBHeight = FrameLabel(GBSize, QStringLiteral("LBHeight"), ResStrColon(QX_RowHeight), 10, 52);
  // Width and height controls share one left edge behind the longer label. If that label ends at
  // 150, the edge is 158; labels ending before 122 leave it at 130.
  const int sx = qMax(130, qMax(LBWidth->x() + LBWidth->width(), LBHeight->x() + LBHeight->width()) + 8);
  EDWidth = FrameControl<TQuarloSpinEdit>(GBSize, QStringLiteral("EDWidth"), sx, 22, 90, 22);
  LBWidthUnit = FrameLabel(GBSize, QStringLiteral("LBWidthUnit"), QStringLiteral("mm"), sx + 96, 26);
  RBAutoHeight = FrameControl<TQuarloRadioButton>(GBSize, QStringLiteral("RBAutoHeight"), sx, 50, gw - sx - 10, 20);
  RBAutoHeight->setText(ResStr(QX_Automatic));
  RBMinHeight = FrameControl<TQuarloRadioButton>(GBSize, QStringLiteral("RBMinHeight"), sx, 76, 110, 20);
  RBMinHeight->setText(ResStr(QX_AtLeast));
  EDMinHeight = FrameControl<TQuarloSpinEdit>(GBSize, QStringLiteral("EDMinHeight"), sx + 114, 74, 80, 22);
  LBMinHeightUnit = FrameLabel(GBSize, QStringLiteral("LBMinHeightUnit"), QStringLiteral("mm"), sx + 200, 78);
  SetupMillimetreSpin(EDWidth, 1, 500);
  SetupMillimetreSpin(EDMinHeight, 1, 500);

  GBAlign = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBAlign"), Margin, 218, gw, 80);
  GBAlign->setTitle(ResStr(QX_TextAlignment));
  // Qt makes radio buttons with the same parent exclude each other. Each direction therefore has
  // its own panel; in a common parent, choosing a vertical alignment would clear the horizontal
  // one.
  PNH = FrameControl<TQuarloPanel>(GBAlign, QStringLiteral("PNH"), 4, 20, gw - 8, 26);
  PNV = FrameControl<TQuarloPanel>(GBAlign, QStringLiteral("PNV"), 4, 48, gw - 8, 26);
  // A third of the usable width: (424 - 16) / 3 = 136, which puts the buttons at 6, 142 and 278.
  const int cw = (gw - 16) / 3;
  RB1 = FrameControl<TQuarloRadioButton>(PNH, QStringLiteral("RB1"), 6, 3, cw, 20);
  RB2 = FrameControl<TQuarloRadioButton>(PNH, QStringLiteral("RB2"), 6 + cw, 3, cw, 20);
  RB3 = FrameControl<TQuarloRadioButton>(PNH, QStringLiteral("RB3"), 6 + 2 * cw, 3, cw, 20);
  RB4 = FrameControl<TQuarloRadioButton>(PNV, QStringLiteral("RB4"), 6, 3, cw, 20);
  RB5 = FrameControl<TQuarloRadioButton>(PNV, QStringLiteral("RB5"), 6 + cw, 3, cw, 20);
  RB6 = FrameControl<TQuarloRadioButton>(PNV, QStringLiteral("RB6"), 6 + 2 * cw, 3, cw, 20);
  RB1->setText(ResStr(QX_Left));
  RB2->setText(ResStr(QX_Centre));
  RB3->setText(ResStr(QX_Right));
  RB4->setText(ResStr(QX_Top));
  RB5->setText(ResStr(QX_Centre));
  RB6->setText(ResStr(QX_Bottom));

  GBFormat = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBFormat"), Margin, 302, gw, 72);
  GBFormat->setTitle(ResStr(QX_CellContent) + QStringLiteral(" (") + ResStr(QX_Excel) + QStringLiteral("):"));
  RBNum = FrameControl<TQuarloRadioButton>(GBFormat, QStringLiteral("RBNum"), 10, 22, 170, 20);
  RBNum->setText(ResStr(QX_Numeric));
  RBAlpha = FrameControl<TQuarloRadioButton>(GBFormat, QStringLiteral("RBAlpha"), 190, 22, 180, 20);
  RBAlpha->setText(ResStr(QX_Alphanumeric));
  RBDate = FrameControl<TQuarloRadioButton>(GBFormat, QStringLiteral("RBDate"), 10, 46, 170, 20);
  RBDate->setText(ResStr(QX_Date));
  RBTimeStamp = FrameControl<TQuarloRadioButton>(GBFormat, QStringLiteral("RBTimeStamp"), 190, 46, 180, 20);
  RBTimeStamp->setText(ResStr(QX_TimeStamp));
  AdjustToFramePanel();

  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  QuarloConnect(CBVisible, &QCheckBox::clicked, this, [this] { CBVisibleClick(); });
  QuarloConnect(EDWidth, &TQuarloSpinEdit::UserChanged, this, [this] { EDWidthChange(); });
  QuarloConnect(EDMinHeight, &TQuarloSpinEdit::UserChanged, this, [this] { EDMinHeightChange(); });
  for (TQuarloRadioButton* b : {RBAutoHeight, RBMinHeight})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { OnHeightClick(); });
  for (TQuarloRadioButton* b : {RB1, RB2, RB3}) QuarloConnect(b, &QRadioButton::clicked, this, [this] { RBHorAlignClick(); });
  for (TQuarloRadioButton* b : {RB4, RB5, RB6}) QuarloConnect(b, &QRadioButton::clicked, this, [this] { RBVerAlignClick(); });
  for (TQuarloRadioButton* b : {RBNum, RBAlpha, RBDate, RBTimeStamp})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { RBFormatClick(); });
}

TGClass_ReportColParams* TGFRM_ReportColParams::Params() const {
  return QuarloDynCast<TGClass_ReportColParams>(FPropQuarlo);
}

// False also when there are no parameters, so an empty frame keeps the layout of a text column.
bool TGFRM_ReportColParams::IsPictureColumn() const {
  return Params() && Params()->ReportColumnType() == rpcolt_Picture;
}

// Removes what a picture column has no use for: the cell format and the horizontal alignment. The
// base class call comes first because IsPictureColumn asks the property object that this call
// assigns.
void TGFRM_ReportColParams::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  if (IsPictureColumn()) {
    GBFormat->hide();
    PNH->hide();
    // The vertical buttons take the place of the hidden row, from y 48 to y 20, and the group
    // loses that row's height: 80 - 26 = 54.
    PNV->move(PNV->x(), PNH->y());
    GBAlign->resize(GBAlign->width(), GBAlign->height() - PNH->height());
    GBAlign->setTitle(ResStr(QX_VerticalAlignment));
  }
  AdjustFrameHandlerHeight();
}

void TGFRM_ReportColParams::AdjustFrameHandlerHeight() {
  // A picture column ends below the alignment group: 110 + 104 + 54 + 10 = 278. A text column ends
  // below the format group: 302 + 72 + 6 = 380. The hidden format group keeps its old position, so
  // it cannot be used for the first case.
  const int h = IsPictureColumn() ? GBSize->y() + GBSize->height() + GBAlign->height() + 10
                                  : GBFormat->y() + GBFormat->height() + 6;
  FramePanel->resize(FramePanel->width(), h);
  resize(width(), h);
  // Called last, when the frame already has the height that the base class is to pass on.
  TQ3PropertyFrame::AdjustFrameHandlerHeight();
}

void TGFRM_ReportColParams::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportColParams* p = Params();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  EDName->setText(p->ColumnName());
  CBVisible->setChecked(p->Visible());
  // Sizes are stored in tenths of a millimetre and shown in millimetres, so a stored 400 appears
  // as 40. StoredTenths makes the way back in the change handlers.
  EDWidth->SetValue(p->ColumnWidth() / 10.0);
  EDMinHeight->SetValue(p->MinRowHeight() / 10.0);
  (p->AutoRowHeight() ? RBAutoHeight : RBMinHeight)->setChecked(true);
  // The stored alignment is the index into these arrays: 0 is left or top, 1 centre, 2 right or
  // bottom. RBHorAlignClick and RBVerAlignClick write the same numbers, so the order must stay in
  // step with them.
  const TQuarloRadioButton* hor[] = {RB1, RB2, RB3};
  const TQuarloRadioButton* ver[] = {RB4, RB5, RB6};
  // A stored value of 3 or more would read past the array, so it selects no button.
  if (p->HorAlign() < 3) const_cast<TQuarloRadioButton*>(hor[p->HorAlign()])->setChecked(true);
  if (p->VerAlign() < 3) const_cast<TQuarloRadioButton*>(ver[p->VerAlign()])->setChecked(true);
  // Codes without a case of their own are shown as numeric. Loading does not rewrite them; a click
  // on the numeric button stores 2.
  switch (p->CellTextFormat()) {
    case 0: RBAlpha->setChecked(true); break;
    case 4: RBDate->setChecked(true); break;
    case 8: RBTimeStamp->setChecked(true); break;
    default: RBNum->setChecked(true); break;
  }
  // Comes after the loading, although it depends on the object and not on the radio buttons.
  UpdateMinHeightState();
}

void TGFRM_ReportColParams::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDWidth->SetValue(40);
  EDMinHeight->SetValue(10);
  for (TQuarloRadioButton* b : {RBAutoHeight, RB1, RB4, RBAlpha}) b->setChecked(true);
  EDName->setText(ResStr(QX_BoreholeName));
}

void TGFRM_ReportColParams::UpdateMinHeightState() {
  TGClass_ReportColParams* p = Params();
  // The minimum height can be edited only while the stored row height is not automatic. Handlers
  // must store the flag before they call this method.
  EDMinHeight->setEnabled(p && !p->AutoRowHeight());
}

// Looks for the report among the parents of the parameters. Parameters without a report count as
// having no footers.
bool TGFRM_ReportColParams::ReportHasFooters() const {
  TGClass_ReportColParams* p = Params();
  auto* report = p ? QuarloDynCast<TGClass_Report>(p->GetParentClass(TGClass_Report::StaticClass())) : nullptr;
  return report && report->HasFooters();
}

void TGFRM_ReportColParams::EDNameChange() {
  TGClass_ReportColParams* p = Params();
  if (InSetup() || !p) return;
  p->SetColumnName(TrimRightChar(EDName->text(), u' '));
  // The tree node belongs to the column above the parameters, so the refresh goes to that parent,
  // if there is one, and not to the edited object.
  if (TG_Quarlo* column = p->GetParentClass(TGClass_ReportCol::StaticClass())) column->TreeViewUI_RefreshNodeName();
  PropertyChange(PCC_Name);
}

void TGFRM_ReportColParams::CBVisibleClick() {
  TGClass_ReportColParams* p = Params();
  if (InSetup() || !p) return;
  p->SetVisible(CBVisible->isChecked());
  UpdateMinHeightState();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportColParams::EDWidthChange() {
  TGClass_ReportColParams* p = Params();
  if (InSetup() || !p) return;
  p->SetColumnWidth(StoredTenths<quint16>(EDWidth));
  // With footers in the report a new width is announced with the wider code for pictures; without
  // them a layout change is enough. The minimum height below posts the layout code in both cases.
  PropertyChange(ReportHasFooters() ? PCC_Pictures : PCC_Layout);
}

void TGFRM_ReportColParams::EDMinHeightChange() {
  TGClass_ReportColParams* p = Params();
  if (InSetup() || !p) return;
  p->SetMinRowHeight(StoredTenths<quint16>(EDMinHeight));
  PropertyChange(PCC_Layout);
}

void TGFRM_ReportColParams::OnHeightClick() {
  TGClass_ReportColParams* p = Params();
  if (InSetup() || !p) return;
  // One flag stands for both buttons: if automatic is not checked, the minimum height applies. The
  // flag is stored before UpdateMinHeightState reads it.
  p->SetAutoRowHeight(RBAutoHeight->isChecked());
  UpdateMinHeightState();
  PropertyChange(PCC_Layout);
}

void TGFRM_ReportColParams::RBHorAlignClick() {
  TGClass_ReportColParams* p = Params();
  if (InSetup() || !p) return;
  // The right button is the remaining case and gives 2. The numbers are the array positions that
  // SetupEdits uses to select the button again.
  p->SetHorAlign(RB1->isChecked() ? 0 : RB2->isChecked() ? 1 : 2);
  PropertyChange(PCC_Draw);
}

void TGFRM_ReportColParams::RBVerAlignClick() {
  TGClass_ReportColParams* p = Params();
  if (InSetup() || !p) return;
  p->SetVerAlign(RB4->isChecked() ? 0 : RB5->isChecked() ? 1 : 2);
  PropertyChange(PCC_Draw);
}

void TGFRM_ReportColParams::RBFormatClick() {
  TGClass_ReportColParams* p = Params();
  if (InSetup() || !p) return;
  // Date is the remaining case and gives 4. The codes 0, 4 and 8 have cases of their own in
  // SetupEdits, and 2 comes back through its default branch.
  p->SetCellTextFormat(RBNum->isChecked() ? 2 : RBAlpha->isChecked() ? 0 : RBTimeStamp->isChecked() ? 8 : 4);
  PropertyChange(PCC_Draw);
}

// --- content options ---------------------------------------------------------------------------

TGFRM_ReportColContentOptions::TGFRM_ReportColContentOptions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 300);
  const int gw = W - 2 * Margin;
  GBVis = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBVis"), Margin, 4, gw, 76);
  GBVis->setTitle(ResStr(QX_Column));
  cbx_RemoveEmpty = FrameControl<TQuarloCheckBox>(GBVis, QStringLiteral("cbx_RemoveEmpty"), 10, 22, gw - 20, 20);
  cbx_RemoveEmpty->setText(ResStr(QX_RemoveEmpty));
  lbl_RemoveContent = FrameLabel(GBVis, QStringLiteral("lbl_RemoveContent"), ResStr(QX_OrContent), 30, 50);
  const int rx = lbl_RemoveContent->x() + lbl_RemoveContent->width() + 8;
  tbx_RemoveEmptyString = FrameControl<TQuarloEdit>(GBVis, QStringLiteral("tbx_RemoveEmptyString"), rx, 46,
                                                    gw - rx - 10, 22);
  grp_Cells = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("grp_Cells"), Margin, 84, gw, 150);
  grp_Cells->setTitle(ResStr(QX_Cells));
  CBRemove = FrameControl<TQuarloCheckBox>(grp_Cells, QStringLiteral("CBRemove"), 10, 22, 20, 20);
  LBRemove = FrameLabel(grp_Cells, QStringLiteral("LBRemove"), ResStr(QX_RemoveDuplicates), 32, 24);
  LBRemove->setWordWrap(true);
  LBRemove->setGeometry(32, 24, gw - 44, 18);
  ToggleOnLabelClick(LBRemove, CBRemove);
  CBRemLine = FrameControl<TQuarloCheckBox>(grp_Cells, QStringLiteral("CBRemLine"), 30, 46, gw - 40, 20);
  CBRemLine->setText(ResStr(QX_RemoveLines));
  cbx_UseLineFromOtherColumn = FrameControl<TQuarloCheckBox>(grp_Cells, QStringLiteral("cbx_UseLineFromOtherColumn"),
                                                             10, 72, gw - 20, 20);
  cbx_UseLineFromOtherColumn->setText(ResStr(QX_LinesOfOtherColumn));
  tbx_LineFromOtherColumn = FrameControl<TQuarloEdit>(grp_Cells, QStringLiteral("tbx_LineFromOtherColumn"), 30, 96,
                                                      80, 22);
  cbx_RemBetweenLines = FrameControl<TQuarloCheckBox>(grp_Cells, QStringLiteral("cbx_RemBetweenLines"), 30, 122,
                                                      gw - 40, 20);
  cbx_RemBetweenLines->setText(ResStr(QX_RemoveBetweenLines));
  GBCalc = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBCalc"), Margin, 238, gw, 48);
  GBCalc->setTitle(ResStr(QX_Calculations));
  CBUseInFooter = FrameControl<TQuarloCheckBox>(GBCalc, QStringLiteral("CBUseInFooter"), 10, 20, gw - 20, 20);
  CBUseInFooter->setText(ResStr(QX_InFooters));
  // The last group ends at 238 + 48 = 286; the panel is cut to 292 before the frame is adjusted to
  // it.
  FramePanel->resize(W, 292);
  AdjustToFramePanel();

  // The column number is judged by the report's collection, so the edit asks this frame for the
  // image and hint that mark an unsuitable number.
  tbx_LineFromOtherColumn->Notify()->SetOnRefreshValidationImage(
      [this](QWidget*, const QString& AText, int& AImageIndex, QString& AHint) {
        OnValidationLineFromOtherColumn(AText, AImageIndex, AHint);
      });
  // Clicking or tabbing into the column number chooses the column in the dialog; the focus
  // coming back from the closed dialog (or another window) opens none.
  new TEnterOpensEditor(tbx_LineFromOtherColumn, [this] { tbx_LineFromOtherColumnEnter(); });
  // The small functions passed to Store capture nothing, since it takes a plain function pointer.
  // They get the parameters and the frame as arguments instead.
  QuarloConnect(cbx_RemoveEmpty, &QCheckBox::clicked, this, [this] {
    Store([](TGClass_ReportColParams* P, TGFRM_ReportColContentOptions* F) {
      P->SetRemoveEmptyColumn(F->cbx_RemoveEmpty->isChecked());
    });
  });
  QuarloConnect(tbx_RemoveEmptyString, &QLineEdit::textChanged, this, [this] {
    Store([](TGClass_ReportColParams* P, TGFRM_ReportColContentOptions* F) {
      P->SetRemoveEmptyColumnString(F->tbx_RemoveEmptyString->text());
    });
  });
  QuarloConnect(CBRemove, &QCheckBox::clicked, this, [this] {
    Store([](TGClass_ReportColParams* P, TGFRM_ReportColContentOptions* F) {
      P->SetRemoveDuplicateEntrys(F->CBRemove->isChecked());
    });
  });
  QuarloConnect(CBRemLine, &QCheckBox::clicked, this, [this] {
    Store([](TGClass_ReportColParams* P, TGFRM_ReportColContentOptions* F) {
      P->SetRemoveDuplicateHorLines(F->CBRemLine->isChecked());
    });
  });
  QuarloConnect(CBUseInFooter, &QCheckBox::clicked, this, [this] {
    Store([](TGClass_ReportColParams* P, TGFRM_ReportColContentOptions* F) {
      P->SetUseInFooter(F->CBUseInFooter->isChecked());
    });
  });
  QuarloConnect(cbx_UseLineFromOtherColumn, &QCheckBox::clicked, this, [this] {
    Store([](TGClass_ReportColParams* P, TGFRM_ReportColContentOptions* F) {
      P->SetUseLineFromOtherColumn(F->cbx_UseLineFromOtherColumn->isChecked());
      // The verdict on the column number depends on the flag just stored. The edit's text has not
      // changed, so the change notification is sent by hand to have the number judged again.
      F->tbx_LineFromOtherColumn->Notify()->DoChange(F->tbx_LineFromOtherColumn->text());
    });
  });
  QuarloConnect(cbx_RemBetweenLines, &QCheckBox::clicked, this, [this] {
    Store([](TGClass_ReportColParams* P, TGFRM_ReportColContentOptions* F) {
      P->SetRemoveBetweenLines(F->cbx_RemBetweenLines->isChecked());
    });
  });
}

// The common path of the check boxes and the text for empty columns: skip setup or missing
// parameters, let Apply write one value, update the dependent controls, then post the change. A
// new option needs only its own Apply function.
void TGFRM_ReportColContentOptions::Store(void (*Apply)(TGClass_ReportColParams*, TGFRM_ReportColContentOptions*)) {
  if (InSetup() || !ReportColParams) return;
  Apply(ReportColParams, this);
  UpdateContentControls();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportColContentOptions::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // The frame works on the column parameters found from the property through GetParentClass, not
  // on the property itself. Without a property the pointer is cleared, so nothing from an earlier
  // object stays in use.
  ReportColParams = AProperty ? QuarloDynCast<TGClass_ReportColParams>(
                                    AProperty->GetParentClass(TGClass_ReportColParams::StaticClass()))
                              : nullptr;
}

// Finds the collection that holds the column, which is needed to check and number the other
// columns. Null without parameters or without such a parent; both callers test for it.
TGClass_ReportCols* TGFRM_ReportColContentOptions::OwningCols() const {
  return ReportColParams ? QuarloDynCast<TGClass_ReportCols>(
                               ReportColParams->GetParentClass(TGClass_ReportCols::StaticClass()))
                         : nullptr;
}

TGClass_ReportCol* TGFRM_ReportColContentOptions::OwningCol() const {
  return ReportColParams ? QuarloDynCast<TGClass_ReportCol>(
                               ReportColParams->GetParentClass(TGClass_ReportCol::StaticClass()))
                         : nullptr;
}

void TGFRM_ReportColContentOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportColParams* p = ReportColParams;
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  cbx_RemoveEmpty->setChecked(p->RemoveEmptyColumn());
  tbx_RemoveEmptyString->setText(p->RemoveEmptyColumnString());
  CBRemove->setChecked(p->RemoveDuplicateEntrys());
  CBRemLine->setChecked(p->RemoveDuplicateHorLines());
  CBUseInFooter->setChecked(p->UseInFooter());
  cbx_UseLineFromOtherColumn->setChecked(p->UseLineFromOtherColumn());
  // The stored index counts from 0 and the user sees numbers from 1, so index 2 is shown as 3. The
  // validation and the column choice use the same shift.
  tbx_LineFromOtherColumn->setText(QString::number(int(p->LineFromOtherColumn()) + 1));
  cbx_RemBetweenLines->setChecked(p->RemoveBetweenLines());
  // Has to follow the loading, because it reads the check boxes and not the object.
  UpdateContentControls();
}

void TGFRM_ReportColContentOptions::UpdateContentControls() {
  tbx_RemoveEmptyString->setEnabled(cbx_RemoveEmpty->isChecked());
  CBRemLine->setEnabled(CBRemove->isChecked());
  // Removing duplicates and using the lines of another column exclude each other: ticking one
  // locks the other until it is cleared. The sub-options of each follow their own box.
  CBRemove->setEnabled(!cbx_UseLineFromOtherColumn->isChecked());
  LBRemove->setEnabled(!cbx_UseLineFromOtherColumn->isChecked());
  cbx_UseLineFromOtherColumn->setEnabled(!CBRemove->isChecked());
  tbx_LineFromOtherColumn->setEnabled(cbx_UseLineFromOtherColumn->isChecked());
  cbx_RemBetweenLines->setEnabled(cbx_UseLineFromOtherColumn->isChecked());
}

// Works out the image and hint for the typed column number. Both start empty, and they stay so
// while the option is off or the column has no collection.
void TGFRM_ReportColContentOptions::OnValidationLineFromOtherColumn(const QString& AText, int& AImageIndex,
                                                                    QString& AHint) {
  AImageIndex = -1;
  AHint.clear();
  TGClass_ReportCols* cols = OwningCols();
  TGClass_ReportCol* col = OwningCol();
  if (!cols || !col || !ReportColParams || !ReportColParams->UseLineFromOtherColumn()) return;
  bool ok = false;
  // Parsed in 64 bits and checked before narrowing: "3" gives index 2, while "0" and "abc" give
  // -1. A number such as 4294967297 also gives -1; a direct cast of the value less one would wrap
  // to 0 and name the first column.
  const qint64 number = AText.trimmed().toLongLong(&ok);
  // A text that is no number names no column of the collection.
  const qint32 index = ok && number >= 1 && number <= qint64(INT32_MAX) ? qint32(number - 1) : -1;
  // The -1 is passed on as well, so the collection decides on the image and hint for a number that
  // names no column.
  cols->CanUseLineFromOtherColumn(col, index, AImageIndex, AHint);
}

// Lets the user pick the column in the dialog instead of typing its number. The index is stored
// and the number shown is one higher, so choosing the first column stores 0 and shows 1.
void TGFRM_ReportColContentOptions::tbx_LineFromOtherColumnEnter() {
  TGClass_ReportCols* cols = OwningCols();
  TGClass_ReportCol* col = OwningCol();
  if (InSetup() || !cols || !col) return;
  TGClass_ReportCol* chosen = nullptr;
  if (ExecuteSelectReportColDialog(QX_LinesOfOtherColumn, cols, col, chosen) && chosen) {
    ReportColParams->SetLineFromOtherColumn(quint16(cols->IndexOf(chosen)));
    {
      // The object already holds the index, so the text is only brought into line with it and is
      // not to be treated as user input.
      const TFrameSetup setup(FInSetup);
      tbx_LineFromOtherColumn->setText(QString::number(cols->IndexOf(chosen) + 1));
    }
    PropertyChange(PCC_Pictures);
  }
  // Runs after OK and after a cancel alike, so the focus does not stay in the edit whose entry
  // opened the dialog.
  SetFocusToTreeView();
}

// --- legend text -------------------------------------------------------------------------------

TGFRM_ReportColLegendText::TGFRM_ReportColLegendText(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 84);
  cbx_ShowAlways = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_ShowAlways"), Margin, 6, W - 16, 20);
  cbx_ShowAlways->setText(ResStr(QX_ShowAlways));
  lbl_LegendText = FrameLabel(FramePanel, QStringLiteral("lbl_LegendText"), ResStr(QX_LegendLabel), Margin, 32);
  tbx_LegendText = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("tbx_LegendText"), Margin, 50, W - 2 * Margin,
                                             22);
  AdjustToFramePanel();
  QuarloConnect(cbx_ShowAlways, &QCheckBox::clicked, this, [this] { cbx_ShowAlwaysClick(); });
  QuarloConnect(tbx_LegendText, &QLineEdit::textChanged, this, [this] { tbx_LegendTextChange(); });
}

TGClass_ReportColLegendText* TGFRM_ReportColLegendText::Legend() const {
  return QuarloDynCast<TGClass_ReportColLegendText>(FPropQuarlo);
}

void TGFRM_ReportColLegendText::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportColLegendText* l = Legend();
  if (!l) return;
  // Both controls are loaded under this guard; setting the text fires textChanged, and
  // tbx_LegendTextChange would otherwise store and announce the loaded value.
  const TFrameSetup setup(FInSetup);
  cbx_ShowAlways->setChecked(l->ShowAlways());
  tbx_LegendText->setText(l->LegendText());
}

void TGFRM_ReportColLegendText::cbx_ShowAlwaysClick() {
  TGClass_ReportColLegendText* l = Legend();
  if (InSetup() || !l) return;
  l->SetShowAlways(cbx_ShowAlways->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportColLegendText::tbx_LegendTextChange() {
  TGClass_ReportColLegendText* l = Legend();
  if (InSetup() || !l) return;
  // Stored with each change of the text and exactly as typed; unlike the column name, trailing
  // blanks are kept.
  l->SetLegendText(tbx_LegendText->text());
  PropertyChange(PCC_Pictures);
}

// --- column choice -----------------------------------------------------------------------------

TDlg_SelectReportCol::TDlg_SelectReportCol(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  resize(390, 300);
  ListView = FrameControl<TQuarloListView>(this, QStringLiteral("ListView"), 8, 8, 374, 248);
  ListView->setColumnCount(1);
  ListView->setColumnWidth(0, 370);
  ListView->setHeaderHidden(true);
  ListView->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ButtonOk = FrameControl<TQuarloButton>(this, QStringLiteral("ButtonOk"), 206, 264, 84, 28);
  ButtonOk->setText(ResStr(QX_OK));
  ButtonOk->setDefault(true);
  // Stays off until ListViewClick finds a selected column that may be used.
  ButtonOk->setEnabled(false);
  ButtonCancel = FrameControl<TQuarloButton>(this, QStringLiteral("ButtonCancel"), 298, 264, 84, 28);
  ButtonCancel->setText(ResStr(QX_Cancel));
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  QuarloConnect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ListView, &QTreeWidget::itemSelectionChanged, this, [this] { ListViewClick(); });
  QuarloConnect(ListView, &QTreeWidget::itemDoubleClicked, this, [this] { ListViewDblClick(); });
}

void TDlg_SelectReportCol::showEvent(QShowEvent* Event) {
  TQuarloDlgForm::showEvent(Event);
  // ExecuteSelectReportColDialog has normally filled the list already. Filling it again on show
  // would drop the selection, so this happens only while the list is empty.
  if (ListView->Count() == 0) FormShow();
}

// Builds the list from the collection, which must be assigned beforehand; without one the list
// stays empty. The caption is a property value or the class name, as FDisplayNameType says.
void TDlg_SelectReportCol::FormShow() {
  ListView->clear();
  if (!FCollection) return;
  // The rows keep the order of the collection, because ListViewClick passes the row number on as
  // the column index. Sorting or filtering the list would break that link.
  for (TGClass_ReportCol* c : FCollection->Columns()) {
    const QString caption = FDisplayNameType == dnt_PropID ? c->GetPVString(FDisplayNamePropIdent) : c->GetUserClassName();
    auto* item = new QTreeWidgetItem(ListView);
    item->setText(0, caption);
    // The item holds a plain pointer and does not own the column, so the collection must not
    // change while the dialog is open.
    item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(c));
    if (PropertyImages) item->setIcon(0, PropertyImages->Icon(c->GetImageIndex()));
  }
  // Clearing the list removed the selection, so the state of the OK button is worked out anew.
  ListViewClick();
}

void TDlg_SelectReportCol::ListViewClick() {
  QTreeWidgetItem* item = ListView->GetFirstSelected();
  const int index = item ? ListView->indexOfTopLevelItem(item) : -1;
  // The button follows the same collection check that judges a typed number in the content options
  // frame. With no selection or no collection it is off.
  ButtonOk->setEnabled(item && FCollection && FCollection->CanUseLineFromOtherColumn(FCurrentCol, index));
}

void TDlg_SelectReportCol::ListViewDblClick() {
  // A double click counts as OK, but not on a column that the check has ruled out.
  if (ButtonOk->isEnabled()) ButtonOKClick();
}

void TDlg_SelectReportCol::ButtonOKClick() {
  QTreeWidgetItem* item = ListView->GetFirstSelected();
  // Guards the stored choice: FSelectedItem is set only from a selected row that passed the check.
  if (!item || !ButtonOk->isEnabled()) return;
  FSelectedItem = static_cast<TGClass_ReportCol*>(item->data(0, Qt::UserRole).value<void*>());
  // Closes with mrOk, the result that ExecuteSelectReportColDialog compares with.
  done(mrOk);
}

// Runs the column choice and returns true only after OK with a column. Chosen is written in either
// case, so the caller has to go by the return value. The column belongs to the collection and
// remains valid when the dialog is destroyed here.
bool ExecuteSelectReportColDialog(quint16 Caption, TGClass_ReportCols* Collection, TGClass_ReportCol* Current,
                                  TGClass_ReportCol*& Chosen) {
  auto dlg = std::make_unique<TDlg_SelectReportCol>(nullptr);
  dlg->setWindowTitle(ResStr(Caption));
  dlg->FCollection = Collection;
  dlg->FCurrentCol = Current;
  // Called after both fields are set, since filling the list reads the collection and judging a
  // selection needs the current column as well.
  dlg->FormShow();
  dlg->MoveToParentCenter();
  const int result = RunQuarloModal(*dlg);
  Chosen = dlg->FSelectedItem;
  return result == mrOk && Chosen;
}
