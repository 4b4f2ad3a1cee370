/*
 * Sends help requests and change notices to the main form as posted messages and runs the life
 * cycle of method forms, from registration through node loading to closing. A node enters through
 * TreeViewChange, which loads it at once but puts off the refresh while the form is hidden;
 * BringMeToFront then makes up for it. Closing passes CanClose, and a flag shared by closeEvent
 * and done keeps the question from being asked twice.
 */
#include "ui/Q3BForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QScreen>
#include <QWindow>

#include "base/Quarlo.Dialogs.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloActiveMethods.h"

namespace {
constexpr int kDefaultHelpID = 56;
}

// Prefers the top-level widget that owns the main window, so that the message arrives in the
// widget's own event handling. When no widget has that window, the window itself is the receiver.
QObject* QuarloMainFormReceiver() {
  QWindow* window = QuarloUIBridge().ApplicationMainForm();
  if (!window) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) return w;
  return window;
}

// ---------------------------------------------------------------------------------------
// TQuarloSubForm

TQuarloSubForm::TQuarloSubForm(QWidget* AOwner) : QDialog(AOwner) {}

void TQuarloSubForm::CallHelp() {
  const int id = GetHelpID();
  PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), AM_HelpTopic, id == -1 ? kDefaultHelpID : id);
}

void TQuarloSubForm::LanguageChanged() {
  InitLanguageCaptions();
  UpdateSubFormState();
}

// For an embedded form x() and y() are relative to the parent, so the centre is mapped through the
// parent and not through the form. For a window they are screen coordinates already.
QPoint TQuarloSubForm::GetCenterPos() const {
  const QPoint center(x() + width() / 2, y() + height() / 2);
  if (parentWidget() && !isWindow()) return parentWidget()->mapToGlobal(center);
  return center;
}

void TQuarloSubForm::MoveToPosition(QPoint P, int APosType) {
  if (APosType == ewpt_None) return;
  QPoint pos;
  if (PlaceOnMonitor(P, APosType == ewpt_Center ? 2 : 1, width(), height(), pos)) move(pos);
}

void TQuarloSubForm::MoveToParentCenter() { MoveToPosition(QuarloUIBridge().UICurrentActiveCenter(), ewpt_Center); }

void TQuarloSubForm::ShowNearFullScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect s = screen->geometry();
  setGeometry(30, 30, s.width() - 60, s.height() - 60);
}

// A direct child wins over a panel of the same name deeper down, which can occur because embedded
// frames bring panels with names of their own.
TQuarloPanel* TQuarloSubForm::FindPanel(const QString& PanelName) const {
  if (auto* direct = findChild<TQuarloPanel*>(PanelName, Qt::FindDirectChildrenOnly)) return direct;
  return findChild<TQuarloPanel*>(PanelName);
}

void TQuarloSubForm::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() != Qt::Key_F1 || (Event->modifiers() & Qt::ControlModifier)) {
    QDialog::keyPressEvent(Event);
    return;
  }
  if (Event->modifiers() & Qt::AltModifier) {
    PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), AM_ToggleHelp, 0);
  } else {
    CallHelp();
  }
  Event->accept();
}

// ---------------------------------------------------------------------------------------
// TQuarloMethodForm

TQuarloMethodForm::TQuarloMethodForm(QWidget* AOwner) : TQuarloSubForm(AOwner) { ActiveMethods().FormCreated(this); }

TQuarloMethodForm::~TQuarloMethodForm() { ActiveMethods().FormDestroyed(this); }

void TQuarloMethodForm::Initialize() {
  if (FInitialized) return;
  // Set before the hooks run, so a hook that calls Initialize again returns at once.
  FInitialized = true;
  InitMethodForm();
  InitLanguageCaptions();
  ClearMethodControls();
  UpdateSubFormState();
}

void TQuarloMethodForm::Finalize() {
  if (FFinalized) return;
  FFinalized = true;
  DoneMethodForm();
}

void TQuarloMethodForm::ClearMethod() {
  ClearMethodControls();
  UpdateSubFormState();
}

void TQuarloMethodForm::QOMEvent_RemoveObject() {
  ClearMethodControls();
  UpdateSubFormState();
}

bool TQuarloMethodForm::TreeViewChange(void* Node) {
  // A modal, object-bound or function form keeps the node it has.
  if ((MShowType == CWS_NoModalObj || MShowType == CWS_Modal || MShowType == CWS_Function) && FQOMClass) return false;
  // Stored before loading, so LoadQOMClass can already read the node through QOMClass(). It stays
  // stored when the load is refused; only the controls are cleared.
  FQOMClass = Node;
  IsNodeChanging = true;
  HandleQOMObjectOnBringToFront = false;
  bool accepted = false;
  try {
    accepted = LoadQOMClass(Node);
    if (accepted) {
      if (isVisible()) {
        RefreshQOMClass();
      } else {
        HandleQOMObjectOnBringToFront = true;
      }
    } else {
      ClearMethod();
    }
  } catch (...) {
    // Reset here as well, or a failed load would leave the form marked as changing its node.
    IsNodeChanging = false;
    ClearMethod();
    throw;
  }
  IsNodeChanging = false;
  return accepted;
}

void TQuarloMethodForm::BringMeToFront() {
  if (isVisible()) return;
  ShowEffectForm(qtrn_None);
  PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), AM_FormToFront, MIdent);
  if (HandleQOMObjectOnBringToFront) {
    HandleQOMObjectOnBringToFront = false;
    RefreshQOMClass();
  }
}

void TQuarloMethodForm::ShowEffectForm(TQuarloTransition UsedTransition) {
  if (TQuarloFormContainer* container = QuarloFormContainer()) {
    container->ShowForm(this, UsedTransition, MPositionType == MPS_All);
    return;
  }
  show();
}

// The order matters: pending input goes to the data, the data is saved, and only then are the
// controls cleared. Clearing first would lose what the user typed last.
void TQuarloMethodForm::BeforeClose() {
  QOMEvent_PostDataEdit();
  QOMEvent_SaveObjectData();
  QOMEvent_RemoveObject();
  FQOMClass = nullptr;
}

void TQuarloMethodForm::ObjDataChanged() {
  PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), AM_ObjectDataChanged, MIdent);
}

bool TQuarloMethodForm::CanClose() { return MShowType != CWS_Modal || CanDestroyMethod(); }

void TQuarloMethodForm::closeEvent(QCloseEvent* Event) {
  if (!CanClose()) {
    Event->ignore();
    return;
  }
  // The dialog's own close handling ends in done(): it must not ask a second time.
  FCloseAsked = true;
  TQuarloSubForm::closeEvent(Event);
  FCloseAsked = false;
}

void TQuarloMethodForm::done(int Result) {
  // accept and reject arrive here without a closeEvent, so CanClose has to be asked now; after
  // closeEvent the flag skips it.
  if (!FCloseAsked && !CanClose()) return;
  TQuarloSubForm::done(Result);
}

void TQuarloMethodForm::showEvent(QShowEvent* Event) {
  SubFormsShow();
  TQuarloSubForm::showEvent(Event);
}

void TQuarloMethodForm::hideEvent(QHideEvent* Event) {
  SubFormsHide();
  TQuarloSubForm::hideEvent(Event);
}

void TQuarloMethodForm::wheelEvent(QWheelEvent* Event) {
  bool handled = false;
  const QPoint at = Event->globalPosition().toPoint();
  // A purely horizontal turn has a y of 0, calls neither hook and goes on to the base class.
  if (Event->angleDelta().y() < 0) HandleMouseWheelDown(Event->modifiers(), at, handled);
  else if (Event->angleDelta().y() > 0) HandleMouseWheelUp(Event->modifiers(), at, handled);
  if (handled) Event->accept();
  else TQuarloSubForm::wheelEvent(Event);
}

// ---------------------------------------------------------------------------------------
// TQuarloToolDlg

void TQuarloToolDlg::HideMe() {
  if (!isVisible()) return;
  FParentFormVisible = false;
  hide();
}

void TQuarloToolDlg::ShowMe() {
  // Tests the flag, not the visibility. The flag starts true and HideMe clears it only for a
  // visible dialog, so a dialog the user had closed before the parent was hidden does not come
  // back with it.
  if (FParentFormVisible) return;
  show();
  FParentFormVisible = true;
}
