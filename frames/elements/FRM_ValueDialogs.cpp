/*
 * Small modal dialogs that each edit one value: a text, a real, a number, a depth range, a table
 * entry or a link name. An Execute function creates its dialog on the heap without a parent, fills
 * it, positions it and runs it modally; the caller's variables are written only after mrOk, so any
 * other result leaves them untouched. The popup base sends the buttons and the Enter and Escape
 * keys to the same two handlers, and a dialog with its own BtOKClick can refuse by returning
 * without done, which keeps it open. The table list stands apart from that base and has its own
 * buttons.
 */
#include "frames/elements/FRM_ValueDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <memory>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"

namespace {
// Text numbers for ResStr, ResStrColon and ShowMessageRes; a changed value changes the text shown.
constexpr quint16 QX_InputRequired = 5908;
constexpr quint16 QX_InputControl = 1635;
constexpr quint16 QX_InvalidNumber = 7038;
constexpr quint16 QX_From = 1149;
constexpr quint16 QX_To = 1150;
constexpr quint16 QX_UserDefined = 1219;
constexpr quint16 QX_ToAboveFrom = 1222;
constexpr quint16 QX_FromAboveTo = 1223;
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
constexpr int Margin = 8;

// A float spin edit of the popup dialogs: 3 decimals, increment 1, -10000 to 100000.
void DesignFloatSpin(TQuarloSpinEdit* E) {
  E->SetSpinValueType(vtFloat);
  E->SetFloatDecimals(3);
  E->SetIncrement(1);
  E->SetMinValue(-10000);
  E->SetMaxValue(100000);
  // Ten characters are just enough for both ends of the range with three decimals: -10000.000 and
  // 100000.000.
  E->setMaxLength(10);
}
}  // namespace

// --- the popup base ---------------------------------------------------------------------------

TQuarloPopupValueDlg::TQuarloPopupValueDlg(QWidget* AOwner, int ClientWidth, int ClientHeight)
    : TQuarloDlgForm(AOwner) {
  // Without a window frame there is no title bar to close the popup by, so the OK and Cancel panel
  // and the keys have to do it.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  BorderPanel = new TQuarloPanel(this);
  BorderPanel->setObjectName(QStringLiteral("BorderPanel"));
  BorderPanel->SetPanelStyle(qps_HighlightBorder);
  BV1 = new TQuarloBevel(BorderPanel);
  BV1->setObjectName(QStringLiteral("BV1"));
  QuarloOkCancelPanel1 = new TQuarloOkCancelPanel(BorderPanel);
  QuarloOkCancelPanel1->setObjectName(QStringLiteral("QuarloOkCancelPanel1"));
  QuarloOkCancelPanel1->OnOkClicked = [this] { BtOKClick(); };
  QuarloOkCancelPanel1->OnCancelClicked = [this] { BtCancelClick(); };
  // The size comes last because resizeEvent uses the panel, the bevel and the button bar without a
  // null check.
  resize(ClientWidth, ClientHeight);
}

void TQuarloPopupValueDlg::BtOKClick() { done(mrOk); }

void TQuarloPopupValueDlg::BtCancelClick() { done(mrCancel); }

void TQuarloPopupValueDlg::PlaceAt(QPoint Pos) { MoveToPosition(Pos, ewpt_TopLeft); }

// Both keys end here and are not passed on, so Qt's own dialog handling of Escape and Enter does
// not bypass BtCancelClick and the check in BtOKClick.
void TQuarloPopupValueDlg::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    BtCancelClick();
    return;
  }
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    BtOKClick();
    return;
  }
  TQuarloDlgForm::keyPressEvent(Event);
}

void TQuarloPopupValueDlg::resizeEvent(QResizeEvent* Event) {
  TQuarloDlgForm::resizeEvent(Event);
  BorderPanel->setGeometry(0, 0, width(), height());
  constexpr int BarHeight = 32;
  // The bar keeps two pixels free for the border. In a popup 104 high it starts at 104 - 32 - 2 =
  // 70 and ends at 102, with the bevel at 67 just above it.
  QuarloOkCancelPanel1->setGeometry(2, height() - BarHeight - 2, width() - 4, BarHeight);
  BV1->setGeometry(4, QuarloOkCancelPanel1->y() - 3, width() - 8, 2);
}

// --- one line of text -------------------------------------------------------------------------

TFRM_Dlg_String::TFRM_Dlg_String(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 233, 104) {
  LB1 = FrameLabel(BorderPanel, QStringLiteral("LB1"), QString(), Margin, Margin);
  EDString = FrameControl<TQuarloEdit>(BorderPanel, QStringLiteral("EDString"), Margin, 28, 233 - 2 * Margin, 22);
}

void TFRM_Dlg_String::BtOKClick() {
  // Trimming serves the test only, so a required text of nothing but blanks counts as missing. The
  // popup then stays open with the input as typed.
  if (IsRequired && Trim(EDString->text()).isEmpty()) {
    ShowMessageRes(QX_InputRequired, QX_InputControl, mtInformation);
    return;
  }
  done(mrOk);
}

bool ExecuteStringDialog(QString& Value, const QString& LabelText, bool IsRequired, QPoint Pos, int MaxLength) {
  auto dlg = std::make_unique<TFRM_Dlg_String>(nullptr);
  dlg->LB1->setText(LabelText);
  dlg->LB1->adjustSize();
  dlg->EDString->setText(Value);
  dlg->IsRequired = IsRequired;
  // A limit of 0 or less leaves the edit's own maximum length in force.
  if (MaxLength > 0) dlg->EDString->setMaxLength(MaxLength);
  dlg->PlaceAt(Pos);
  if (RunQuarloModal(*dlg) != mrOk) return false;
  const QString text = dlg->EDString->text();
  // Unchanged text gives false just as Cancel does, so the caller cannot tell the two apart.
  if (text == Value) return false;
  // Trailing blanks are cut on the way out, while leading ones are kept.
  Value = TrimRight(text);
  return true;
}

// --- a real in a range ------------------------------------------------------------------------

TGRF_EditReal::TGRF_EditReal(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 199, 101) {
  LB1 = FrameLabel(BorderPanel, QStringLiteral("LB1"), QString(), Margin, Margin);
  LB2 = FrameLabel(BorderPanel, QStringLiteral("LB2"), QString(), Margin, 34);
  EDReal = FrameControl<TQuarloSpinEdit>(BorderPanel, QStringLiteral("EDReal"), 80, 30, 110, 22);
  DesignFloatSpin(EDReal);
}

bool ExecuteRealDialog(double& Value, const QString& LabelText, const QString& UnitText, double MinValue,
                       double MaxValue, quint8 Decimals, double Increment, QPoint Pos) {
  auto dlg = std::make_unique<TGRF_EditReal>(nullptr);
  // The caller's decimals, limits and step replace those of DesignFloatSpin before the value is
  // put in, so the value meets the right range.
  dlg->EDReal->SetFloatDecimals(Decimals);
  dlg->EDReal->SetMinValue(MinValue);
  dlg->EDReal->SetMaxValue(MaxValue);
  dlg->EDReal->SetIncrement(Increment);
  dlg->EDReal->SetValue(Value);
  dlg->LB1->setText(LabelText);
  dlg->LB1->adjustSize();
  dlg->LB2->setText(UnitText);
  dlg->LB2->adjustSize();
  // A long unit pushes the edit to the right. With the label at 8, a unit 40 wide gives 54 and the
  // edit stays at 80, while one 70 wide moves it to 84.
  dlg->EDReal->move(qMax(80, dlg->LB2->x() + dlg->LB2->width() + 6), dlg->EDReal->y());
  dlg->PlaceAt(Pos);
  if (RunQuarloModal(*dlg) != mrOk) return false;
  Value = dlg->EDReal->CheckedValue();
  return true;
}

// --- a number as free text --------------------------------------------------------------------

TFRM_Dlg_Number::TFRM_Dlg_Number(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 147, 96) {
  LB1 = FrameLabel(BorderPanel, QStringLiteral("LB1"), QString(), Margin, Margin);
  EDNumber = FrameControl<TQuarloEdit>(BorderPanel, QStringLiteral("EDNumber"), Margin, 28, 147 - 2 * Margin, 22);
}

void TFRM_Dlg_Number::BtOKClick() {
  double v = 0;
  // The text is parsed into a local first, so Number changes only when the whole input is valid. A
  // failed parse shows the message and leaves the popup open for correction.
  if (!TryStrToFloat(EDNumber->text(), v, FormatSettings())) {
    ShowMessageRes(QX_InvalidNumber, QX_InputControl, mtError);
    return;
  }
  Number = v;
  done(mrOk);
}

bool ExecuteNumberDialog(double& Value, const QString& LabelText, QPoint Pos) {
  auto dlg = std::make_unique<TFRM_Dlg_Number>(nullptr);
  dlg->LB1->setText(LabelText);
  dlg->LB1->adjustSize();
  // The label must already have its adjusted size here. A label 200 wide widens the popup to 216,
  // while one 100 wide leaves it at 147. The edit is then fitted by hand, because resizeEvent of
  // the base arranges only the border panel, bevel and button bar.
  dlg->resize(qMax(dlg->width(), dlg->LB1->width() + 2 * Margin), dlg->height());
  dlg->EDNumber->resize(dlg->width() - 2 * Margin, dlg->EDNumber->height());
  // Written with the same format settings that BtOKClick parses with, so an untouched number is
  // read back with the same decimal separator.
  dlg->EDNumber->setText(FloatToStr(Value, FormatSettings()));
  dlg->PlaceAt(Pos);
  if (RunQuarloModal(*dlg) != mrOk) return false;
  // OK returns true even if the number is the same as before, unlike the text dialog.
  Value = dlg->Number;
  return true;
}

bool ExecuteNumberDialogAtControl(double& Value, const QString& LabelText, QWidget* AControl) {
  // The popup opens one pixel inside the control's top left corner, in screen coordinates; without
  // a control the position is 0, 0.
  return ExecuteNumberDialog(Value, LabelText, AControl ? AControl->mapToGlobal(QPoint(1, 1)) : QPoint());
}

// --- a depth range ----------------------------------------------------------------------------

TGRF_MeterRange::TGRF_MeterRange(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 170, 132) {
  CBUserRange = FrameControl<TQuarloCheckBox>(BorderPanel, QStringLiteral("CBUserRange"), Margin, Margin, 154, 20);
  CBUserRange->setText(ResStr(QX_UserDefined));
  LBVon = FrameLabel(BorderPanel, QStringLiteral("LBVon"), ResStrColon(QX_From), Margin, 40);
  REVon = FrameControl<TQuarloSpinEdit>(BorderPanel, QStringLiteral("REVon"), 60, 36, 100, 22);
  LBBis = FrameLabel(BorderPanel, QStringLiteral("LBBis"), ResStrColon(QX_To), Margin, 68);
  REBis = FrameControl<TQuarloSpinEdit>(BorderPanel, QStringLiteral("REBis"), 60, 64, 100, 22);
  DesignFloatSpin(REVon);
  DesignFloatSpin(REBis);
}

void TGRF_MeterRange::showEvent(QShowEvent* Event) {
  TQuarloPopupValueDlg::showEvent(Event);
  // FormActivate clears the flag, so a show after the fields were loaded does not overwrite what
  // is in the edits.
  if (FInSetup) FormActivate();
}

// Copies the fields into the controls, so Von, Bis, UserRange and DefField must be set before the
// call. A DefField other than 0 puts the focus on the lower edit, REBis.
void TGRF_MeterRange::FormActivate() {
  REVon->SetValue(Von);
  REBis->SetValue(Bis);
  CBUserRange->setChecked(UserRange);
  (DefField != 0 ? REBis : REVon)->setFocus();
  FInSetup = false;
}

void TGRF_MeterRange::BtOKClick() {
  const double from = REVon->Value(), to = REBis->Value();
  const bool user = CBUserRange->isChecked();
  if (user) {
    // Downwards the end must be greater than the start, otherwise smaller: 5 to 12 passes for
    // dsc_down, 12 to 5 for the other direction. Equal values fail both ways. Without the
    // user-defined check mark the order is not tested.
    if (MDirection == dsc_down ? !(to > from) : !(from > to)) {
      ShowMessageRes(MDirection == dsc_down ? QX_ToAboveFrom : QX_FromAboveTo, QX_InputControl, mtWarning);
      return;
    }
  }
  // The fields are set only once the check has passed, so a refused OK leaves them as they were.
  // Both depths are stored even when the range is not user defined.
  Von = from;
  Bis = to;
  UserRange = user;
  done(mrOk);
}

bool ExecuteMeterRangeDialog(TDepthScaleDirection Direction, bool& UserRange, double& FromValue, double& ToValue,
                             quint8 DefField, QPoint Pos) {
  auto dlg = std::make_unique<TGRF_MeterRange>(nullptr);
  dlg->MDirection = Direction;
  dlg->UserRange = UserRange;
  dlg->Von = FromValue;
  dlg->Bis = ToValue;
  dlg->DefField = DefField;
  dlg->FormActivate();  // also when the runner shows nothing
  dlg->PlaceAt(Pos);
  if (RunQuarloModal(*dlg) != mrOk) return false;
  FromValue = dlg->Von;
  ToValue = dlg->Bis;
  UserRange = dlg->UserRange;
  return true;
}

// --- an entry of a table list -----------------------------------------------------------------

TGFRM_DLG_SelectTable::TGFRM_DLG_SelectTable(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  constexpr int W = 383;
  resize(W, 340);
  LBTables = FrameLabel(this, QStringLiteral("LBTables"), QString(), Margin, Margin);
  LBInfo = FrameLabel(this, QStringLiteral("LBInfo"), QString(), Margin, 28);
  LBInfo->setWordWrap(true);
  LBInfo->setFixedWidth(W - 2 * Margin);
  TableView = FrameControl<TQuarloListView>(this, QStringLiteral("TableView"), Margin, 60, W - 2 * Margin, 236);
  TableView->setColumnCount(1);
  TableView->setColumnWidth(0, 350);
  TableView->setHeaderHidden(true);
  TableView->setRootIsDecorated(false);
  TableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ButtonOK = FrameControl<TQuarloButton>(this, QStringLiteral("ButtonOK"), W - 2 * 88 - Margin, 304, 84, 26);
  // The last two buttons share the row with equal gaps: OK spans 199 to 283 and Cancel 291 to 375,
  // which leaves 8 to the right edge of 383.
  ButtonOK->setText(ResStr(QX_OK));
  // Enter reaches OK through Qt's default button here, since the key handling of the popup base
  // does not apply to this dialog.
  ButtonOK->setDefault(true);
  ButtonCancel = FrameControl<TQuarloButton>(this, QStringLiteral("ButtonCancel"), W - 88 - Margin + 4, 304, 84, 26);
  ButtonCancel->setText(ResStr(QX_Cancel));
  if (PropertyImages) TableView->setIconSize(QSize(PropertyImages->Width(), PropertyImages->Height()));
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
  QuarloConnect(TableView, &QTreeWidget::itemDoubleClicked, this, [this] { ButtonOKClick(); });
}

void TGFRM_DLG_SelectTable::showEvent(QShowEvent* Event) {
  TQuarloDlgForm::showEvent(Event);
  BuildTV();
}

void TGFRM_DLG_SelectTable::BuildTV() {
  // The list is built once. ExecuteSelectTableDialog calls this before the dialog runs, so the
  // call from showEvent then returns here instead of adding every row twice.
  if (!FInSetup) return;
  FInSetup = false;
  TG_Quarlo* handler = FPropQuarlo ? FPropQuarlo->GetFrameInfoHandler() : nullptr;
  // Without an object or a handler the list stays empty, and since the flag is already cleared a
  // later call does not try again.
  if (!handler) return;
  LBInfo->setText(handler->TabList_GetInfoHint(FPropID));
  TStringList lines;
  QString full;
  // The handler fills the lines and returns the index of the row to preselect; an index outside
  // the list selects nothing.
  const qint32 current = handler->TabList_BuildList(FPropQuarlo, FPropID, FDefaultImg, FOptions, &lines,
                                                        FTableDesc, full);
  for (int i = 0; i < lines.Count(); ++i) {
    const QString& line = lines[i];
    // A line is an image number, a tab and the text: "12", tab, "Sand" gives image 12 and the text
    // Sand. A line without a tab is all text with image -1.
    const qsizetype tab = line.indexOf(u'\t');
    bool ok = false;
    const int image = tab >= 0 ? line.left(tab).toInt(&ok) : -1;
    // Constructing the item with the view as parent appends it and hands over ownership, so row
    // numbers match line numbers and the index from the handler stays valid.
    auto* item = new QTreeWidgetItem(TableView);
    item->setText(0, tab >= 0 ? line.mid(tab + 1) : line);
    // A failed conversion yields 0, which would look like a real image number, so ok decides and
    // -1 stands for no image.
    item->setData(0, Qt::UserRole, ok ? image : -1);
    if (ok && PropertyImages) item->setIcon(0, PropertyImages->Icon(image));
  }
  if (current >= 0 && current < TableView->Count()) {
    TableView->setCurrentItem(TableView->Item(current));
    TableView->Item(current)->setSelected(true);
    TableView->scrollToItem(TableView->Item(current));
  }
}

void TGFRM_DLG_SelectTable::ButtonOKClick() {
  QTreeWidgetItem* item = TableView->GetFirstSelected();
  // With no row selected, OK does nothing and the dialog stays open.
  if (!item) return;
  // Rebuilds the description in the form of the list lines, from the image number stored in the
  // item and its text.
  FTableDesc = QString::number(item->data(0, Qt::UserRole).toInt()) + u'\t' + item->text(0);
  done(mrOk);
}

bool ExecuteSelectTableDialog(TG_Quarlo* AObject, qint32 PropID, qint32 DefaultImg, TSelectTableOptions Options,
                              const QString& CaptionText, const QString& LabelText, QString& TableDesc, QPoint Pos) {
  auto dlg = std::make_unique<TGFRM_DLG_SelectTable>(nullptr);
  dlg->setWindowTitle(CaptionText);
  dlg->LBTables->setText(LabelText + u':');
  dlg->LBTables->adjustSize();
  dlg->FPropQuarlo = AObject;
  dlg->FPropID = PropID;
  dlg->FDefaultImg = DefaultImg;
  dlg->FOptions = Options;
  dlg->FTableDesc = TableDesc;
  dlg->BuildTV();  // also when the runner shows nothing
  dlg->MoveToPosition(Pos, ewpt_Center);
  if (RunQuarloModal(*dlg) != mrOk) return false;
  TableDesc = dlg->FTableDesc;
  return true;
}

// --- a graphic element to link to -------------------------------------------------------------

TFRM_DLG_GraphicObjectLink::TFRM_DLG_GraphicObjectLink(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 240, 100) {
  LBHint = FrameLabel(BorderPanel, QStringLiteral("LBHint"), QString(), Margin, Margin);
  CBLinkTo = FrameControl<TQuarloCBDropDown>(BorderPanel, QStringLiteral("CBLinkTo"), Margin, 30, 240 - 2 * Margin, 24);
}

bool ExecuteGraphicObjectLinkDialog(QString& LinkName, const QString& HintText, const TQL_OTypeSet& ElementTypes,
                                    TG_Quarlo* AObject, QPoint Pos, int DialogWidth) {
  auto dlg = std::make_unique<TFRM_DLG_GraphicObjectLink>(nullptr);
  dlg->resize(DialogWidth, dlg->height());
  dlg->CBLinkTo->resize(DialogWidth - 2 * Margin, dlg->CBLinkTo->height());
  dlg->LBHint->setText(HintText);
  dlg->LBHint->adjustSize();
  // An object that is not a graphic element, or none at all, leaves the list empty; a name can
  // still be typed.
  if (auto* element = QuarloDynCast<TGClass_GraphicElementar>(AObject)) {
    TStringList items;
    element->Link_GetLinkToList(items, ElementTypes);
    dlg->CBLinkTo->addItems(items.ToStringList());
  }
  // Set after the items, because a Qt combo box selects its first entry when an empty list is
  // filled, and that would replace the current link name.
  dlg->CBLinkTo->setEditText(LinkName);
  dlg->PlaceAt(Pos);
  if (RunQuarloModal(*dlg) != mrOk) return false;
  const QString text = TrimRight(dlg->CBLinkTo->currentText());
  // The text is trimmed before the comparison, so "Log1" with a blank added behind it counts as
  // unchanged and gives false. Clearing an existing name does count as a change and returns an
  // empty name.
  if (text == LinkName) return false;
  LinkName = text;
  return true;
}
