/*
 * Edits one object's properties in a modal dialog, working on the object itself. The launching
 * function copies the object into a backup, adapts buttons and size to the options and, if the
 * dialog is not accepted, copies the backup back once the dialog is gone. OK has to pass a
 * validity check and a possible warning, while leaving without OK can ask first when object and
 * backup differ. The panels are placed by arithmetic in the resize handler instead of by Qt
 * layouts.
 */
#include "ui/Dlg_Properties.h"

#include <QCoreApplication>
#include <QFrame>
#include <QResizeEvent>
#include <algorithm>

#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloModalRun.h"

namespace {

constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
constexpr quint16 QX_Properties = 2494;
constexpr quint16 QX_Help = 2684;
constexpr quint16 QX_Close = 2730;
constexpr quint16 QX_Save = 1374;
constexpr quint16 QX_DiscardChanges = 8318;
constexpr quint16 QX_Confirmation = 1732;

constexpr int kDesignWidth = 553;
constexpr int kDesignHeight = 436;
constexpr int kTopHeight = 27;
constexpr int kBottomHeight = 40;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 24;
// The buttons' design positions, anchored to the right edge of the designed width.
constexpr int kHelpLeft = 260, kOKLeft = 358, kCancelLeft = 456;

bool Has(TPropertyEditOptions options, TPropertyEditOption o) { return options & EditOptionBit(o); }

}  // namespace

TDlg_TGProp::TDlg_TGProp(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("Dlg_TGProp"));
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(11);
  setFont(f);
  setMinimumSize(300, 300);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);

  TopPanel = new TQuarloPanel(this);
  TopPanel->setObjectName(QStringLiteral("TopPanel"));
  LBProps = new TQuarloLabel(TopPanel);
  LBProps->setObjectName(QStringLiteral("LBProps"));
  LBProps->setText(ResStrColon(QX_Properties));
  LBProps->setGeometry(8, 6, 400, 16);
  auto* topBevel = new QFrame(TopPanel);
  topBevel->setObjectName(QStringLiteral("TopBevel"));
  topBevel->setFrameShape(QFrame::HLine);

  BottomPanel = new TQuarloPanel(this);
  BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
  auto* bottomBevel = new QFrame(BottomPanel);
  bottomBevel->setObjectName(QStringLiteral("BottomBevel"));
  bottomBevel->setFrameShape(QFrame::HLine);
  ButtonHelp = new TQuarloButton(BottomPanel);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  ButtonHelp->setText(ResStr(QX_Help));
  ButtonOK = new TQuarloButton(BottomPanel);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(BottomPanel);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setText(ResStr(QX_Cancel));
  for (TQuarloButton* b : {ButtonHelp, ButtonOK, ButtonCancel}) b->resize(kButtonWidth, kButtonHeight);
  // The design position is kept as a property so that each resize starts from it and shifts do not
  // add up. It also lets EditInPropertyDialog move Help to the place of OK.
  ButtonHelp->setProperty("designLeft", kHelpLeft);
  ButtonOK->setProperty("designLeft", kOKLeft);
  ButtonCancel->setProperty("designLeft", kCancelLeft);
  ButtonHelp->move(kHelpLeft, 8);
  ButtonOK->move(kOKLeft, 8);
  ButtonCancel->move(kCancelLeft, 8);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &TDlg_TGProp::ButtonOKClick);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &TDlg_TGProp::reject);
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, &TDlg_TGProp::ButtonHelpClick);

  ClassEditPanel = new TQuarloClassEditPanel(this);
  ClassEditPanel->setObjectName(QStringLiteral("ClassEditPanel"));
  resize(kDesignWidth, kDesignHeight);
}

TDlg_TGProp::~TDlg_TGProp() {
  // The tree and frames let go of the object before they go.
  ClassEditPanel->ClearClassConnection();
}

void TDlg_TGProp::LayoutButtons() {
  // Anchored top-right: the distance to the right edge stays as designed.
  const int shift = width() - kDesignWidth;
  for (TQuarloButton* b : {ButtonHelp, ButtonOK, ButtonCancel})
    b->move(b->property("designLeft").isValid() ? b->property("designLeft").toInt() + shift : b->x(), 8);
}

void TDlg_TGProp::resizeEvent(QResizeEvent* Event) {
  TQuarloDlgForm::resizeEvent(Event);
  const int w = width(), h = height();
  // isVisibleTo tells whether the panel would show together with the dialog. isVisible would be
  // false here as long as the dialog itself is not yet shown.
  const int top = TopPanel->isVisibleTo(this) ? kTopHeight : 0;
  TopPanel->setGeometry(0, 0, w, kTopHeight);
  // The header runs along the whole panel, so that a long name stands whole.
  LBProps->setGeometry(8, 6, std::max(0, w - 16), 16);
  if (auto* bevel = TopPanel->findChild<QFrame*>(QStringLiteral("TopBevel"))) bevel->setGeometry(0, kTopHeight - 2, w, 2);
  BottomPanel->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
  if (auto* bevel = BottomPanel->findChild<QFrame*>(QStringLiteral("BottomBevel"))) bevel->setGeometry(0, 0, w, 2);
  // Below the top panel (+ 5), above the bottom panel.
  const int panelTop = top ? top + 5 : 0;
  // At the design height of 436 the edit panel starts at 27 + 5 = 32 and is 436 - 40 - 32 = 364
  // high; without the top panel it starts at 0 and is 396 high. A tiny window gives 0, not a
  // negative height.
  ClassEditPanel->setGeometry(0, panelTop, w, qMax(0, h - kBottomHeight - panelTop));
  LayoutButtons();
}

// Connects the object to the edit panel once, whether the launcher or the show event comes first.
// Without an object it returns before setting the flag, so a later call can still do the work.
void TDlg_TGProp::Prepare() {
  if (FPrepared || !WorkParams) return;
  FPrepared = true;
  ClassEditPanel->InitClassConnection(WorkParams);
  ClassEditPanel->CheckExpandNode(DoSelectItem);
  ClassEditPanel->PropertyTV->setFocus();
}

void TDlg_TGProp::showEvent(QShowEvent* Event) {
  TQuarloDlgForm::showEvent(Event);
  Prepare();
}

void TDlg_TGProp::ButtonOKClick() {
  TQuarloFrameHandler* handler = ClassEditPanel->FrameHandler();
  // Invalid input stops here with its message, and the dialog stays open.
  if (!handler->CheckValid()) {
    handler->ShowValidMsg(true);
    return;
  }
  QString caption, message;
  // The object answers true when it has nothing to warn of; with a warning, Yes goes back to
  // editing and any other answer ends the dialog with OK.
  if (WorkParams && !WorkParams->CheckClassWarning(caption, message) &&
      AskMessage(message, caption, MsgDlgButtons({mbYes, mbNo}), mbYes, mtWarning) == mrYes)
    return;
  ClassEditPanel->GetStateIndexes();
  accept();
}

int TDlg_TGProp::GetHelpID() { return ClassEditPanel->FrameHandler()->GetHelpID(); }

void TDlg_TGProp::ButtonHelpClick() { CallHelp(); }

// In a QDialog, Escape and the close button of the window end up here as well as Cancel. The
// question comes only if it was requested and the object differs from the backup; any answer but
// Yes keeps the dialog open.
void TDlg_TGProp::reject() {
  if (ConfirmAbort && WorkParams && SavedParams && !WorkParams->Compare_ClassIdenticalWith(SavedParams) &&
      AskMessageRes(QX_DiscardChanges, QX_Confirmation, MsgDlgButtons({mbYes, mbNo}), mbYes, mtConfirmation) != mrYes)
    return;
  TQuarloDlgForm::reject();
}

bool EditInPropertyDialog(TG_Quarlo* AObject, const QString& ACaption, TG_Quarlo* ASelectItem, QPoint APos,
                          int APosType, TPropertyEditOptions AOptions, int AWidth, int AHeight, int APropertyWidth,
                          QObject* AMsgHandler, QEvent::Type AMsgIdent) {
  if (!AObject) return false;
  // Declared outside the inner block because the dialog keeps a plain pointer to it, and because
  // it is still needed for the restore after the dialog is gone.
  TQuarloPtr<TG_Quarlo> saved = AObject->ClassType()->CreateRoot();
  bool ok = false;
  {
    TDlg_TGProp dialog;
    dialog.ClassEditPanel->InitLink(AMsgHandler, AMsgIdent, false);
    if (Has(AOptions, trpop_EffectDesign)) dialog.AddModalTransition();
    dialog.ClassEditPanel->PrepareEditOptions(AOptions);

    // A display of disabled properties has nothing to confirm, so only Close remains, unless quick
    // settings are requested too.
    if (Has(AOptions, tprop_ShowDisabled) && !Has(AOptions, trpop_QuickSettings)) {
      dialog.ButtonOK->hide();
      dialog.ButtonCancel->setText(ResStr(QX_Close));
    }
    if (Has(AOptions, tprop_ShowSaveButton)) dialog.ButtonOK->setText(ResStr(QX_Save));
    // In this mode the backup is not copied back at the end, so edits stay however the dialog is
    // left. That is why the button says Close and not Cancel.
    if (Has(AOptions, trpop_EditWithoutBackup)) {
      dialog.ButtonOK->hide();
      dialog.ButtonCancel->setText(ResStr(QX_Close));
    }
    if (Has(AOptions, trpop_RemoveTopPanel)) dialog.TopPanel->hide();
    if (Has(AOptions, trpop_NoCancelButton)) dialog.ButtonCancel->hide();
    // Without OK, Help takes its place.
    if (dialog.ButtonOK->isHidden()) dialog.ButtonHelp->setProperty("designLeft", kOKLeft);

    // A width of -1 keeps the design size, and the height and property width passed in are then
    // ignored as well.
    if (AWidth != -1) {
      dialog.resize(AWidth, AHeight);
      dialog.ClassEditPanel->SetPropertyPanelWidth(APropertyWidth);
    }
    // Qt holds back resize events for a window that is not shown yet. This one is sent by hand,
    // after the options have hidden panels and moved Help, so that the layout is right before the
    // dialog appears.
    QResizeEvent relayout(dialog.size(), dialog.size());
    QCoreApplication::sendEvent(&dialog, &relayout);  // lays the panels out for the options
    dialog.MoveToPosition(APos, APosType);

    dialog.WorkParams = AObject;
    // The copy is taken before Prepare connects the object for editing, so it holds the untouched
    // state.
    saved->AssignClass(AObject);
    dialog.SavedParams = saved.get();
    dialog.ConfirmAbort = Has(AOptions, trpop_ConfirmAbort);
    const QString caption = ACaption.isEmpty() ? AObject->GetUserClassName() : ACaption;
    dialog.setWindowTitle(caption);
    // The header names what the properties are of; "Properties" alone when nothing is named.
    dialog.LBProps->setText(caption.isEmpty() ? ResStr(QX_Properties) : ResStrColonBlank(QX_Properties) + caption);
    dialog.DoSelectItem = ASelectItem;
    dialog.ButtonHelp->setVisible(AObject->GetHelpClassID(nullptr) != -1);
    // Fills the tree before the dialog appears; the show event then finds the work done.
    dialog.Prepare();
    ok = RunQuarloModal(dialog) == QDialog::Accepted;
  }
  // The dialog, its tree and its frames are gone before the object's children are replaced.
  if (!ok && !Has(AOptions, trpop_EditWithoutBackup)) AObject->AssignClass(saved.get());
  return ok;
}
