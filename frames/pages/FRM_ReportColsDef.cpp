/*
 * Builds two property pages for a report's columns: one chooses manual or data-driven columns, a
 * fixed report width and the report's alignment, the other sets the headings and text formats of
 * automatically made columns. Each constructor only lays out controls and connects signals;
 * SetupEdits later copies the object behind FPropQuarlo into them. User input then runs the other
 * way, through a handler that writes to that object and calls PropertyChange with a code for the
 * extent of the change. Handlers leave at once while FInSetup is set or the object has another
 * class, so loading a page does not write back to its source.
 */
#include "frames/pages/FRM_ReportColsDef.h"

#include "frames/pages/ReportFrameSupport.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
// Resource ids of the first page: captions go through ResStr here, while the alignment names are
// handed to the speed buttons as hint ids.
constexpr quint16 QX_ColumnCreation = 2067, QX_Manual = 2068, QX_Automatic = 2066, QX_ReportWidth = 5595,
                  QX_UseFixedWidth = 5316, QX_VerticalAlignment = 5377, QX_HorizontalAlignment = 5483,
                  QX_Left = 1017, QX_Centre = 1018, QX_Right = 1019, QX_Top = 1020, QX_Bottom = 1021;
constexpr quint16 QX_Headings = 3590, QX_FieldName = 3470, QX_RemoveTableName = 2072, QX_LongName = 6956,
                  QX_Formats = 2070, QX_Text = 1008, QX_Number = 2071, QX_Date = 2053, QX_TimeStamp = 8163;
// Change codes for PropertyChange. Alignment edits post 202; column type, heading and format edits
// post 203; width edits post one or the other, depending on whether the report has footers.
constexpr quint16 PCC_Layout = 202, PCC_Pictures = 203;
constexpr int W = 400, Margin = 8;
}  // namespace

// --- column definition -------------------------------------------------------------------------

TGFRM_ReportColsDef::TGFRM_ReportColsDef(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The group boxes are stacked by hand: the last starts at 210 and is 50 high, so it ends at 260
  // inside the 262 panel. A taller or added group needs the later offsets and this height moved
  // along.
  FramePanel = MakeFramePanel(W, 262);
  const int gw = W - 2 * Margin;
  grp_ColDef = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("grp_ColDef"), Margin, 4, gw, 70);
  grp_ColDef->setTitle(ResStr(QX_ColumnCreation));
  RB_Man = FrameControl<TQuarloRadioButton>(grp_ColDef, QStringLiteral("RB_Man"), 10, 22, gw - 20, 20);
  RB_Man->setText(ResStr(QX_Manual));
  RB_Data = FrameControl<TQuarloRadioButton>(grp_ColDef, QStringLiteral("RB_Data"), 10, 44, gw - 20, 20);
  RB_Data->setText(ResStr(QX_Automatic));
  grp_ReportWidth = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("grp_ReportWidth"), Margin, 78, gw, 76);
  grp_ReportWidth->setTitle(ResStr(QX_ReportWidth));
  cbx_UseReportWidthFixed = FrameControl<TQuarloCheckBox>(grp_ReportWidth, QStringLiteral("cbx_UseReportWidthFixed"),
                                                          10, 22, gw - 20, 20);
  cbx_UseReportWidthFixed->setText(ResStr(QX_UseFixedWidth));
  tbx_ReportWidthFixed = FrameControl<TQuarloSpinEdit>(grp_ReportWidth, QStringLiteral("tbx_ReportWidthFixed"), 30,
                                                       46, 90, 22);
  // The limits 1 and 500 are in the unit shown to the user, millimetres; the object keeps the
  // width in tenths.
  SetupMillimetreSpin(tbx_ReportWidthFixed, 1, 500);
  lbl_mm = FrameLabel(grp_ReportWidth, QStringLiteral("lbl_mm"), QStringLiteral("mm"), 126, 50);
  grp_ReportVerticalAlignment = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("grp_ReportVerticalAlignment"),
                                                              Margin, 158, gw, 50);
  grp_ReportVerticalAlignment->setTitle(ResStr(QX_VerticalAlignment));
  grp_ReportHorizontalAlignment = FrameControl<TQuarloGroupBox>(
      FramePanel, QStringLiteral("grp_ReportHorizontalAlignment"), Margin, 210, gw, 50);
  grp_ReportHorizontalAlignment->setTitle(ResStr(QX_HorizontalAlignment));
  // One table row per alignment button. Button is a reference to the frame's member pointer, so
  // the loop's assignment fills the member itself. Value is both the place in the row and the
  // number later cast to the alignment enum, so it must agree with that enum.
  struct TButton {
    TQuarloSpeedButton*& Button;
    QWidget* Parent;
    const char* Name;
    int Group, Value;
    quint16 Hint;
    qint32 Image;
  };
  const TButton buttons[] = {
      {btn_AlignTop, grp_ReportVerticalAlignment, "btn_AlignTop", 2, 0, QX_Top, 657},
      {btn_AlignCenterVertical, grp_ReportVerticalAlignment, "btn_AlignCenterVertical", 2, 1, QX_Centre, 658},
      {btn_AlignBottom, grp_ReportVerticalAlignment, "btn_AlignBottom", 2, 2, QX_Bottom, 659},
      {btn_AlignLeft, grp_ReportHorizontalAlignment, "btn_AlignLeft", 3, 0, QX_Left, 660},
      {btn_AlignCenterHorizontal, grp_ReportHorizontalAlignment, "btn_AlignCenterHorizontal", 3, 1, QX_Centre, 661},
      {btn_AlignRight, grp_ReportHorizontalAlignment, "btn_AlignRight", 3, 2, QX_Right, 662},
  };
  // Value sets the position, 10 + 30 * Value, giving x = 10, 40 and 70 in each group box. Group 2
  // holds the vertical buttons and 3 the horizontal ones, which keeps the two choices independent.
  for (const TButton& b : buttons) {
    b.Button = new TQuarloSpeedButton(b.Parent);
    b.Button->setObjectName(QLatin1String(b.Name));
    // Copied into locals because the lambda outlives the table, which is gone when the constructor
    // returns; capturing b by reference would dangle.
    const int value = b.Value;
    const bool vertical = b.Group == 2;
    b.Button->QuarloSetup(10 + 30 * b.Value, 20, b.Group, b.Value, b.Hint, b.Image, [this, value, vertical] {
      if (vertical) VerAlignClick(value);
      else HorAlignClick(value);
    });
  }
  AdjustToFramePanel();
  QuarloConnect(RB_Man, &QRadioButton::clicked, this, [this] { RB_ColDefClick(); });
  QuarloConnect(RB_Data, &QRadioButton::clicked, this, [this] { RB_ColDefClick(); });
  QuarloConnect(cbx_UseReportWidthFixed, &QCheckBox::clicked, this, [this] { cbx_UseReportWidthFixedClick(); });
  QuarloConnect(tbx_ReportWidthFixed, &TQuarloSpinEdit::UserChanged, this, [this] { tbx_ReportWidthFixedChange(); });
}

// Casts anew on each call, so a change of FPropQuarlo takes effect without a cached pointer to
// renew. Callers test the result for null.
TGClass_ReportColsDef* TGFRM_ReportColsDef::ColsDef() const { return QuarloDynCast<TGClass_ReportColsDef>(FPropQuarlo); }

void TGFRM_ReportColsDef::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportColsDef* d = ColsDef();
  if (!d) return;
  // Holds the setup state until the end of the method, covering UpdateColsDefControls as well, so
  // signals raised by filling the controls are ignored by the handlers.
  const TFrameSetup setup(FInSetup);
  (d->ColumDefinitionType() == rcdft_DataSource ? RB_Data : RB_Man)->setChecked(true);
  cbx_UseReportWidthFixed->setChecked(d->UseReportWidthFixed());
  // Tenths to millimetres: a stored 1855 is shown as 185.5. Dividing by 10.0 rather than 10 keeps
  // the fraction.
  tbx_ReportWidthFixed->SetValue(d->ReportWidthFixed() / 10.0);
  UpdateColsDefControls();
}

// Runs after loading and after the width check box is clicked. The width edit follows the check
// box, not the object, so it can be enabled or disabled even when there is no object.
void TGFRM_ReportColsDef::UpdateColsDefControls() {
  tbx_ReportWidthFixed->setEnabled(cbx_UseReportWidthFixed->isChecked());
  TGClass_ReportColsDef* d = ColsDef();
  if (!d) return;
  TQuarloSpeedButton* hor[] = {btn_AlignLeft, btn_AlignCenterHorizontal, btn_AlignRight};
  TQuarloSpeedButton* ver[] = {btn_AlignTop, btn_AlignCenterVertical, btn_AlignBottom};
  // The stored value indexes the array, in the order of the button values 0 to 2. A value of 3 or
  // more checks nothing and leaves the buttons as they were.
  if (int(d->ReportHorizontalAlign()) < 3) hor[d->ReportHorizontalAlign()]->setChecked(true);
  if (int(d->ReportVerticalAlign()) < 3) ver[d->ReportVerticalAlign()]->setChecked(true);
}

// Looks up the owner chain for the enclosing report. Without a definition object or a report above
// it the answer is false, and width changes then post 202.
bool TGFRM_ReportColsDef::ReportHasFooters() const {
  TGClass_ReportColsDef* d = ColsDef();
  auto* report = d ? QuarloDynCast<TGClass_Report>(d->GetParentClass(TGClass_Report::StaticClass())) : nullptr;
  return report && report->HasFooters();
}

// Serves both radio buttons, so it reads the state of RB_Man instead of relying on which one was
// clicked.
void TGFRM_ReportColsDef::RB_ColDefClick() {
  TGClass_ReportColsDef* d = ColsDef();
  if (InSetup() || !d) return;
  d->SetColumDefinitionType(RB_Man->isChecked() ? rcdft_Manually : rcdft_DataSource);
  // The tree's child nodes are refreshed once the new type is stored and before the change is
  // posted, so both steps work from the new type.
  d->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportColsDef::cbx_UseReportWidthFixedClick() {
  TGClass_ReportColsDef* d = ColsDef();
  if (InSetup() || !d) return;
  d->SetUseReportWidthFixed(cbx_UseReportWidthFixed->isChecked());
  UpdateColsDefControls();
  // The width counts as a wider change when the report has footers: 203 is posted instead of 202.
  // tbx_ReportWidthFixedChange follows the same rule, and the two should stay alike.
  PropertyChange(ReportHasFooters() ? PCC_Pictures : PCC_Layout);
}

void TGFRM_ReportColsDef::tbx_ReportWidthFixedChange() {
  TGClass_ReportColsDef* d = ColsDef();
  if (InSetup() || !d) return;
  // The inverse of the division in SetupEdits: 185.5 in the edit is stored as 1855.
  d->SetReportWidthFixed(StoredTenths<qint32>(tbx_ReportWidthFixed));
  PropertyChange(ReportHasFooters() ? PCC_Pictures : PCC_Layout);
}

void TGFRM_ReportColsDef::HorAlignClick(int Value) {
  TGClass_ReportColsDef* d = ColsDef();
  // Clicking the button that is already active ends here, so no change is posted for an unchanged
  // alignment. VerAlignClick does the same.
  if (InSetup() || !d || int(d->ReportHorizontalAlign()) == Value) return;
  d->SetReportHorizontalAlign(TReportHorizontalAlign(Value));
  PropertyChange(PCC_Layout);
}

void TGFRM_ReportColsDef::VerAlignClick(int Value) {
  TGClass_ReportColsDef* d = ColsDef();
  if (InSetup() || !d || int(d->ReportVerticalAlign()) == Value) return;
  d->SetReportVerticalAlign(TReportVerticalAlign(Value));
  PropertyChange(PCC_Layout);
}

// --- automatic column definition ---------------------------------------------------------------

TGFRM_ReportColsAutoDef::TGFRM_ReportColsAutoDef(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 248);
  const int gw = W - 2 * Margin;
  GBCaptions = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBCaptions"), Margin, 4, gw, 92);
  GBCaptions->setTitle(ResStr(QX_Headings));
  RBShort = FrameControl<TQuarloRadioButton>(GBCaptions, QStringLiteral("RBShort"), 10, 22, gw - 20, 20);
  RBShort->setText(ResStr(QX_FieldName));
  CBRemobeTableNames = FrameControl<TQuarloCheckBox>(GBCaptions, QStringLiteral("CBRemobeTableNames"), 30, 44,
                                                     gw - 40, 20);
  CBRemobeTableNames->setText(ResStr(QX_RemoveTableName));
  RBLong = FrameControl<TQuarloRadioButton>(GBCaptions, QStringLiteral("RBLong"), 10, 66, gw - 20, 20);
  RBLong->setText(ResStr(QX_LongName));
  GBFormats = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBFormats"), Margin, 100, gw, 140);
  GBFormats->setTitle(ResStr(QX_Formats));
  LBText = FrameLabel(GBFormats, QStringLiteral("LBText"), ResStrColon(QX_Text), 10, 26);
  LBZahl = FrameLabel(GBFormats, QStringLiteral("LBZahl"), ResStrColon(QX_Number), 10, 54);
  LBDate = FrameLabel(GBFormats, QStringLiteral("LBDate"), ResStrColon(QX_Date), 10, 82);
  LBTimeS = FrameLabel(GBFormats, QStringLiteral("LBTimeS"), ResStrColon(QX_TimeStamp), 10, 110);
  // The edits share one left edge, at least 110 and otherwise 8 pixels past the widest label, so
  // long translations do not run under them. At x = 110 the group width of 384 leaves edits 264
  // wide, ending 10 pixels before the border.
  int x = 110;
  for (TQuarloLabel* l : {LBText, LBZahl, LBDate, LBTimeS}) x = qMax(x, l->x() + l->width() + 8);
  EDText = FrameControl<TQuarloEdit>(GBFormats, QStringLiteral("EDText"), x, 22, gw - x - 10, 22);
  EDZahl = FrameControl<TQuarloEdit>(GBFormats, QStringLiteral("EDZahl"), x, 50, gw - x - 10, 22);
  EDDate = FrameControl<TQuarloEdit>(GBFormats, QStringLiteral("EDDate"), x, 78, gw - x - 10, 22);
  EDDateTime = FrameControl<TQuarloEdit>(GBFormats, QStringLiteral("EDDateTime"), x, 106, gw - x - 10, 22);
  AdjustToFramePanel();
  QuarloConnect(RBShort, &QRadioButton::clicked, this, [this] { OnChooseHeaderType(); });
  QuarloConnect(RBLong, &QRadioButton::clicked, this, [this] { OnChooseHeaderType(); });
  QuarloConnect(CBRemobeTableNames, &QCheckBox::clicked, this, [this] { CBRemobeTableNamesClick(); });
  // The number names the property that FormatChange writes through SetPVString; it has to belong
  // to the same format that SetupEdits loads into this edit. textChanged fires on each keystroke,
  // so the format is stored while it is being typed.
  QuarloConnect(EDText, &QLineEdit::textChanged, this, [this] { FormatChange(2, EDText); });
  QuarloConnect(EDZahl, &QLineEdit::textChanged, this, [this] { FormatChange(3, EDZahl); });
  QuarloConnect(EDDate, &QLineEdit::textChanged, this, [this] { FormatChange(4, EDDate); });
  QuarloConnect(EDDateTime, &QLineEdit::textChanged, this, [this] { FormatChange(6, EDDateTime); });
}

TGClass_ReportColsAutoDef* TGFRM_ReportColsAutoDef::AutoDef() const {
  return QuarloDynCast<TGClass_ReportColsAutoDef>(FPropQuarlo);
}

void TGFRM_ReportColsAutoDef::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportColsAutoDef* a = AutoDef();
  if (!a) return;
  // Needed here above all for the four format edits: QLineEdit emits textChanged for setText too,
  // so without this each load would write the formats back and post changes.
  const TFrameSetup setup(FInSetup);
  (a->AutoDefHeaderType() == rpcadh_Long ? RBLong : RBShort)->setChecked(true);
  CBRemobeTableNames->setChecked(a->RemoveTableNames());
  EDText->setText(a->StringFormat());
  EDZahl->setText(a->NumericFormat());
  EDDate->setText(a->DateFormat());
  EDDateTime->setText(a->DateTimeFormat());
  UpdateAutoDefControls();
}

// Removing table names applies to short headings only. With long headings the box is disabled but
// keeps its check mark and stored value, so switching back restores the earlier choice.
void TGFRM_ReportColsAutoDef::UpdateAutoDefControls() { CBRemobeTableNames->setEnabled(RBShort->isChecked()); }

void TGFRM_ReportColsAutoDef::OnChooseHeaderType() {
  TGClass_ReportColsAutoDef* a = AutoDef();
  if (InSetup() || !a) return;
  a->SetAutoDefHeaderType(RBShort->isChecked() ? rpcadh_Short : rpcadh_Long);
  UpdateAutoDefControls();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportColsAutoDef::CBRemobeTableNamesClick() {
  TGClass_ReportColsAutoDef* a = AutoDef();
  if (InSetup() || !a) return;
  a->SetRemoveTableNames(CBRemobeTableNames->isChecked());
  PropertyChange(PCC_Pictures);
}

// Shared by the four format edits. The text is passed on as typed, with no check of its syntax,
// and an emptied edit stores an empty string.
void TGFRM_ReportColsAutoDef::FormatChange(int PropID, TQuarloEdit* Edit) {
  TGClass_ReportColsAutoDef* a = AutoDef();
  if (InSetup() || !a) return;
  a->SetPVString(PropID, Edit->text());
  PropertyChange(PCC_Pictures);
}
