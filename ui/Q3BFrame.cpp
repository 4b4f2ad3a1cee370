/*
 * Ties the properties of an object to edit controls and reports changes to the surrounding frame
 * handler. SetupEdits loads the controls through their bindings; an edit by the user goes back
 * through UserEdited, which stores the value and calls PropertyChange, and that posts a message to
 * the handler. FInSetup keeps loading from being taken for editing. A registry finds the frame
 * class for an object's class. The frame base also passes edit mode, validation, highlighting and
 * widths down to its sub-frames, which handle their own controls.
 */
#include "ui/Q3BFrame.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.ClassNavigation.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/FRM_DLG_Frame.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloFrameEditControl.h"
#include "ui/QuarloGuardedCalls.h"

namespace {

constexpr quint16 kMsgNameInUse = 1036;   // "The name '%s' is already in use."
constexpr quint16 kMsgInputControl = 1635;
constexpr quint16 kMsgWarning = 6291;
constexpr quint16 kMsgError = 2787;

// The link between bindings and highlighting: a binding writes its property identifier under this
// name and HighlightProperties reads it back.
const char* const kTagProperty = "Tag";
const QString kFramePanelName = QStringLiteral("FramePanel");

// A widget without the property gives 0, which HighlightProperties takes as untagged.
int ControlTag(const QObject* o) { return o->property(kTagProperty).toInt(); }

// The controls SetFrameEditMode switches: edits, lists to pick from, memos, buttons, boxes.
bool IsEditControl(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         w->property("QuarloEditControl").toBool();
}

// Differs from IsEditControl in two points: buttons do not count, since they take no text, and
// list views do.
bool IsTextInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const TQuarloListView*>(w) ||
         w->property("QuarloEditControl").toBool();
}

bool IsWheelInput(const QWidget* w) {
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const TQuarloListView*>(w);
}

// The widgets a frame owns: its descendants, without the inside of its sub-frames.
void OwnedWidgets(const QWidget* parent, QList<QWidget*>& out) {
  for (QObject* child : parent->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w) continue;
    // A sub-frame is listed itself but not entered, so callers can hand the work to its own
    // method.
    out.append(w);
    if (!qobject_cast<TQ3PropertyFrame*>(w)) OwnedWidgets(w, out);
  }
}

// Tells whether a control is handling an input event of the user right now, so that a
// change signal Qt also emits for values set by the program (valueChanged, textChanged)
// can be told apart.
class TUserInputWatch : public QObject {
 public:
  explicit TUserInputWatch(QWidget* control) : QObject(control) {
    control->installEventFilter(this);
    // The inner widgets need the filter too: the line edit inside a spin box receives the keys
    // itself. Children added after this point are not watched.
    for (QWidget* child : control->findChildren<QWidget*>()) child->installEventFilter(this);
  }
  // True from an input event of the user until the event loop has finished handling it.
  bool Active() const { return FActive; }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (IsUserInput(e)) {
      FActive = true;
      // One pending shot is enough for a burst of events. The flag stays up until control is back
      // in the event loop, so a change signal emitted while the event is handled still finds it
      // set.
      if (!FClearPending) {
        FClearPending = true;
        QuarloSingleShot(0, this, [this] {
          FActive = false;
          FClearPending = false;
        });
      }
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  static bool IsUserInput(const QEvent* e) {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::InputMethod:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::Drop:
      case QEvent::Shortcut:
        return true;
      case QEvent::Timer:  // a spin box steps on a timer while its arrow is held down
        return QApplication::mouseButtons() != Qt::NoButton;
      default:
        return false;
    }
  }
  bool FActive = false;
  bool FClearPending = false;
};

// --- built-in bindings -----------------------------------------------------------------

class TLineEditBinding : public TPropertyBinding {
 public:
  TLineEditBinding(TQ3PropertyFrame* f, QLineEdit* c, int p, quint16 code) : TPropertyBinding(f, c, p, code) {
    // textEdited is not emitted for setText, so this binding needs no input watch. The lambda
    // holds a plain pointer to the binding, which is why the frame's destructor cuts the
    // connections before it frees the bindings.
    QuarloConnect(c, &QLineEdit::textEdited, f, [this] { UserEdited(); });
  }
  void Load(TG_Quarlo* o) override { Edit()->setText(o->GetPVVariant(FPropertyIdent).AsString()); }
  void Store(TG_Quarlo* o) override { SetPropertyVariant(o, FPropertyIdent, TVariant(Edit()->text())); }
  // Can be null once the control is gone. Load and Store use it unchecked, so SetupEdits and
  // UserEdited test the control first.
  QLineEdit* Edit() const { return static_cast<QLineEdit*>(FControl.data()); }
};

class TMemoBinding : public TPropertyBinding {
 public:
  TMemoBinding(TQ3PropertyFrame* f, QPlainTextEdit* c, int p, quint16 code) : TPropertyBinding(f, c, p, code) {
    // textChanged also fires for text the program sets: only changes made while the user's
    // input is handled count.
    auto* watch = new TUserInputWatch(c);
    QuarloConnect(c, &QPlainTextEdit::textChanged, f, [this, watch] {
      if (watch->Active()) UserEdited();
    });
  }
  void Load(TG_Quarlo* o) override { Memo()->setPlainText(o->GetPVVariant(FPropertyIdent).AsString()); }
  void Store(TG_Quarlo* o) override { SetPropertyVariant(o, FPropertyIdent, TVariant(Memo()->toPlainText())); }
  QPlainTextEdit* Memo() const { return static_cast<QPlainTextEdit*>(FControl.data()); }
};

class TCheckBinding : public TPropertyBinding {
 public:
  TCheckBinding(TQ3PropertyFrame* f, QAbstractButton* c, int p, quint16 code) : TPropertyBinding(f, c, p, code) {
    // A plain push button is not checkable by default and would ignore setChecked in Load.
    c->setCheckable(true);
    // clicked is not emitted for setChecked, so loading a value does not come back as an edit.
    QuarloConnect(c, &QAbstractButton::clicked, f, [this] { UserEdited(); });
  }
  void Load(TG_Quarlo* o) override { Button()->setChecked(o->GetPVBoolean(FPropertyIdent)); }
  void Store(TG_Quarlo* o) override { o->SetPVBoolean(FPropertyIdent, Button()->isChecked()); }
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(FControl.data()); }
};

class TSpinBinding : public TPropertyBinding {
 public:
  TSpinBinding(TQ3PropertyFrame* f, QSpinBox* c, int p, quint16 code) : TPropertyBinding(f, c, p, code) {
    auto* watch = new TUserInputWatch(c);
    QuarloConnect(c, &QSpinBox::valueChanged, f, [this, watch] {
      if (watch->Active()) UserEdited();
    });
  }
  // setValue clamps to the range of the box: a property of 150 in a box that ends at 99 shows 99.
  // The object keeps 150 until the user edits, because loading stores nothing.
  void Load(TG_Quarlo* o) override { Spin()->setValue(o->GetPVVariant(FPropertyIdent).AsInt32()); }
  void Store(TG_Quarlo* o) override { SetPropertyVariant(o, FPropertyIdent, TVariant(qint32(Spin()->value()))); }
  QSpinBox* Spin() const { return static_cast<QSpinBox*>(FControl.data()); }
};

class TRealSpinBinding : public TPropertyBinding {
 public:
  TRealSpinBinding(TQ3PropertyFrame* f, QDoubleSpinBox* c, int p, quint16 code) : TPropertyBinding(f, c, p, code) {
    auto* watch = new TUserInputWatch(c);
    QuarloConnect(c, &QDoubleSpinBox::valueChanged, f, [this, watch] {
      if (watch->Active()) UserEdited();
    });
  }
  // The box rounds to its number of decimals. With two decimals, 1.2345 shows as 1.23, and the
  // object keeps the full value as long as the user leaves the box alone.
  void Load(TG_Quarlo* o) override { Spin()->setValue(o->GetPVReal(FPropertyIdent)); }
  void Store(TG_Quarlo* o) override { SetPropertyVariant(o, FPropertyIdent, TVariant(Spin()->value())); }
  QDoubleSpinBox* Spin() const { return static_cast<QDoubleSpinBox*>(FControl.data()); }
};

class TComboBinding : public TPropertyBinding {
 public:
  TComboBinding(TQ3PropertyFrame* f, QComboBox* c, int p, quint16 code) : TPropertyBinding(f, c, p, code) {
    // activated is emitted for a choice by the user and not for setCurrentIndex. It also comes
    // when the same entry is picked again, so an unchanged value is then stored and reported too.
    QuarloConnect(c, &QComboBox::activated, f, [this] { UserEdited(); });
  }
  void Load(TG_Quarlo* o) override { Combo()->setCurrentIndex(o->GetPVVariant(FPropertyIdent).AsInt32()); }
  void Store(TG_Quarlo* o) override {
    // A combo box with nothing selected has index -1, which is stored as 0.
    SetPropertyVariant(o, FPropertyIdent, TVariant(qint32(qMax(0, Combo()->currentIndex()))));
  }
  QComboBox* Combo() const { return static_cast<QComboBox*>(FControl.data()); }
};

class TComboTextBinding : public TPropertyBinding {
 public:
  TComboTextBinding(TQ3PropertyFrame* f, QComboBox* c, int p, quint16 code) : TPropertyBinding(f, c, p, code) {
    QuarloConnect(c, &QComboBox::activated, f, [this] { UserEdited(); });
    // Only an editable combo box has a line edit; in the others the choice from the list is the
    // one source of edits.
    if (QLineEdit* edit = c->lineEdit()) QuarloConnect(edit, &QLineEdit::textEdited, f, [this] { UserEdited(); });
  }
  // In a combo box that is not editable, a text without a matching entry leaves the selection as
  // it was.
  void Load(TG_Quarlo* o) override { Combo()->setCurrentText(o->GetPVVariant(FPropertyIdent).AsString()); }
  void Store(TG_Quarlo* o) override { SetPropertyVariant(o, FPropertyIdent, TVariant(Combo()->currentText())); }
  QComboBox* Combo() const { return static_cast<QComboBox*>(FControl.data()); }
};

class TValueBinding : public TPropertyBinding {
 public:
  // Connects no signal, unlike the other bindings: an edit is stored and reported only when
  // UserEdited is called on this binding.
  TValueBinding(TQ3PropertyFrame* f, QWidget* c, int p, quint16 code, std::function<TVariant()> read,
                std::function<void(const TVariant&)> write)
      : TPropertyBinding(f, c, p, code), FRead(std::move(read)), FWrite(std::move(write)) {}
  void Load(TG_Quarlo* o) override {
    if (FWrite) FWrite(o->GetPVVariant(FPropertyIdent));
  }
  void Store(TG_Quarlo* o) override {
    // Without a read function nothing is stored, yet UserEdited still reports the change.
    if (FRead) SetPropertyVariant(o, FPropertyIdent, FRead());
  }

 private:
  std::function<TVariant()> FRead;
  std::function<void(const TVariant&)> FWrite;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Bindings

TPropertyBinding::TPropertyBinding(TQ3PropertyFrame* Frame, QWidget* Control, int PropertyIdent, quint16 ChangeCode)
    : FFrame(Frame), FControl(Control), FPropertyIdent(PropertyIdent), FChangeCode(ChangeCode) {
  if (Control) Control->setProperty(kTagProperty, PropertyIdent);
}

// The way back from a control to the object. The value is stored before the change is reported, so
// whoever handles the message reads the new value. Signals raised while the frame loads its
// controls end at the InSetup test.
void TPropertyBinding::UserEdited() {
  TG_Quarlo* object = FFrame->GetPropertyClassObject();
  if (FFrame->InSetup() || !object || !FControl) return;
  Store(object);
  FFrame->PropertyChange(FChangeCode);
}

void SetPropertyVariant(TG_Quarlo* Object, int PropertyIdent, const TVariant& Value) {
  if (!Object) return;
  // An identifier the object does not have is passed over silently.
  if (TG_Property* p = Object->FindProperty(PropertyIdent)) p->SetVariantValue(Value);
}

// ---------------------------------------------------------------------------------------
// Registry

void TQuarloFrameClasses::RegisterClass(TG_QuarloClass TheType, TQ3PropertyFrameClass TheFrame) {
  // Duplicates are not rejected; the lookup takes the first match, so the earlier registration
  // wins.
  FItems.push_back({TheType, TheFrame});
}

// Compares for the same class and does not climb to base classes, so a derived class needs an
// entry of its own unless GetFrameClass names another class for it.
TQ3PropertyFrameClass TQuarloFrameClasses::FindClassType(TG_QuarloClass AType) const {
  for (const TQuarloFrameClass& item : FItems)
    if (item.TheType == AType) return item.TheFrame;
  return nullptr;
}

TQ3PropertyFrameClass TQuarloFrameClasses::FindClass(TG_Quarlo* ForType, TG_Quarlo* ReferenzType) const {
  if (!ForType) return nullptr;
  // The object itself names the class to look up, and the reference object can influence that
  // choice.
  return FindClassType(ForType->GetFrameClass(ReferenzType));
}

TQuarloFrameClasses& QuarloFrameClasses() {
  // Built on the first call, so classes can be registered during static initialisation of other
  // sources, whatever order those run in.
  static TQuarloFrameClasses instance;
  return instance;
}

// ---------------------------------------------------------------------------------------
// Frame base

TQ3PropertyFrame::TQ3PropertyFrame(QWidget* AOwner) : QFrame(AOwner) {}

TQ3PropertyFrame::~TQ3PropertyFrame() {
  // The bindings go first, and no signal of a control that dies after them reaches them.
  for (const auto& binding : FBindings)
    if (QWidget* control = binding->Control()) control->disconnect(this);
  FBindings.clear();
  // The controls die after the frame's own parts (QWidget deletes its children last): a
  // control that loses the focus then (the frame was a window, the focus in one of its
  // edits) must reach no handler of this frame or of a frame inside it, whose objects are
  // already gone. Every connection from a control inside to those frames goes now.
  QList<QObject*> receivers{this};
  const QList<QObject*> inside = findChildren<QObject*>();
  for (QObject* o : inside)
    if (qobject_cast<TQ3PropertyFrame*>(o)) receivers.append(o);
  // The frame and every frame inside it are receivers, and each inner object is cut from all of
  // them. With one sub-frame, an inner edit is therefore cut from two. The test on o and r spares
  // a frame's connections to itself.
  for (QObject* o : inside)
    for (QObject* r : receivers)
      if (o != r) QObject::disconnect(o, nullptr, r, nullptr);
}

TQ3PropertyFrame* TQ3PropertyFrame::CreateSubFrame(TQ3PropertyFrameClass FrameClass, QWidget* AParent,
                                                   const QString& AName, int ALeft, int ATop) {
  TQ3PropertyFrame* frame = FrameClass->Create(AParent);
  frame->setObjectName(AName);
  frame->move(ALeft, ATop);
  int width = AParent ? AParent->width() : frame->width();
  // If the parent is a frame, its panel sets the width: a parent 400 wide with a panel of 380
  // gives a sub-frame of 380.
  if (auto* parentFrame = qobject_cast<TQ3PropertyFrame*>(AParent))
    if (TQuarloPanel* panel = parentFrame->FindFramePanel()) width = panel->width();
  frame->resize(width, frame->height());
  // Has to follow the resize, because it stretches the sub-frame's panel to the width just set and
  // then takes over the panel's height.
  frame->AdjustToFramePanel();
  return frame;
}

// The frame keeps the binding. The returned pointer stays good when FBindings grows, since the
// vector moves the owning pointers and not the bindings.
TPropertyBinding* TQ3PropertyFrame::AddBinding(std::unique_ptr<TPropertyBinding> Binding) {
  FBindings.push_back(std::move(Binding));
  return FBindings.back().get();
}

TPropertyBinding* TQ3PropertyFrame::Bind(QLineEdit* Control, int PropertyIdent, quint16 ChangeCode) {
  return AddBinding(std::make_unique<TLineEditBinding>(this, Control, PropertyIdent, ChangeCode));
}
TPropertyBinding* TQ3PropertyFrame::Bind(QPlainTextEdit* Control, int PropertyIdent, quint16 ChangeCode) {
  return AddBinding(std::make_unique<TMemoBinding>(this, Control, PropertyIdent, ChangeCode));
}
// Takes check boxes, radio buttons and other buttons alike, and makes them checkable.
TPropertyBinding* TQ3PropertyFrame::Bind(QAbstractButton* Control, int PropertyIdent, quint16 ChangeCode) {
  return AddBinding(std::make_unique<TCheckBinding>(this, Control, PropertyIdent, ChangeCode));
}
TPropertyBinding* TQ3PropertyFrame::Bind(QSpinBox* Control, int PropertyIdent, quint16 ChangeCode) {
  return AddBinding(std::make_unique<TSpinBinding>(this, Control, PropertyIdent, ChangeCode));
}
TPropertyBinding* TQ3PropertyFrame::Bind(QDoubleSpinBox* Control, int PropertyIdent, quint16 ChangeCode) {
  return AddBinding(std::make_unique<TRealSpinBinding>(this, Control, PropertyIdent, ChangeCode));
}
TPropertyBinding* TQ3PropertyFrame::Bind(QComboBox* Control, int PropertyIdent, quint16 ChangeCode) {
  return AddBinding(std::make_unique<TComboBinding>(this, Control, PropertyIdent, ChangeCode));
}
// Takes the same control type as the combo box overload of Bind, hence a name of its own: here the
// property holds the text, there the index.
TPropertyBinding* TQ3PropertyFrame::BindText(QComboBox* Control, int PropertyIdent, quint16 ChangeCode) {
  return AddBinding(std::make_unique<TComboTextBinding>(this, Control, PropertyIdent, ChangeCode));
}
TPropertyBinding* TQ3PropertyFrame::BindValue(QWidget* Control, int PropertyIdent, quint16 ChangeCode,
                                              std::function<TVariant()> Read,
                                              std::function<void(const TVariant&)> Write) {
  return AddBinding(
      std::make_unique<TValueBinding>(this, Control, PropertyIdent, ChangeCode, std::move(Read), std::move(Write)));
}

// Only records the object and the handler; the controls show the object after SetupEdits. A
// handler of another type becomes null, and then PropertyChange and PostTVChangeMsg do nothing.
void TQ3PropertyFrame::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  FPropQuarlo = AProperty;
  FParentFrameHandler = qobject_cast<TQuarloFrameHandler*>(AParentFrameHandler);
}

TQuarloFrameHandler* TQ3PropertyFrame::ParentFrameHandler() const { return FParentFrameHandler.data(); }

void TQ3PropertyFrame::SetupEdits() {
  // While this is set, UserEdited ignores the signals that Load sets off; otherwise filling the
  // frame would write values back and report changes. Without an object the controls keep what
  // they show.
  FInSetup = true;
  if (FPropQuarlo) {
    for (const auto& binding : FBindings)
      if (binding->Control()) binding->Load(FPropQuarlo);
  }
  FInSetup = false;
}

void TQ3PropertyFrame::RefreshPropertyFrameData(int Param) {
  if (Param == 0) SetupEdits();
}

bool TQ3PropertyFrame::ValidateContent(TTG_ValidInfo&) { return true; }
void TQ3PropertyFrame::ShowInValidateContent(TTG_ValidInfo&) {}

bool TQ3PropertyFrame::FrameIsValid(bool ShowErrorMessage) {
  return AutoClassValid ? CheckClassValid(ShowErrorMessage) : true;
}

// A read-only frame passes unchecked, as the user could not correct it. The first failure ends the
// check, so the frames after it do not add messages of their own.
bool TQ3PropertyFrame::CheckFrameValid(bool ShowErrorMessage) {
  if (ShowDisabled()) return true;
  if (!FrameIsValid(ShowErrorMessage)) return false;
  for (TQ3PropertyFrame* sub : OwnedFrames())
    if (!sub->FrameIsValid(ShowErrorMessage)) return false;
  return true;
}

bool TQ3PropertyFrame::CheckClassValid(bool ShowErrorMessage) {
  if (!FPropQuarlo) return true;
  TTG_ValidInfo info;
  info.WithShowMessage = ShowErrorMessage;
  if (FPropQuarlo->ClassIsValid(FPropQuarlo, info)) return true;
  if (ShowErrorMessage) {
    // A warning changes the caption and the icon only; the result is false for it as well.
    ShowMessageTextAt(info.ErrorMessage, ResStr(info.IsWarning ? kMsgWarning : kMsgError),
                      info.IsWarning ? mtWarning : mtError, GetCenterPos());
  }
  return false;
}

bool TQ3PropertyFrame::CheckDuplicateName(QLineEdit* EDName, int PropertyIdent, bool AllowEmptyName) {
  if (!FPropQuarlo || !EDName) return true;
  const QString oldValue = FPropQuarlo->GetPVString(PropertyIdent);
  const QString newName = Trim(EDName->text());
  // The new name is written first because the duplicate test looks at the object, not at the edit.
  // The name goes in trimmed, so " Main " becomes "Main"; on a clash the old value returns to both
  // object and edit.
  FPropQuarlo->SetPVString(PropertyIdent, newName);
  // Leaves before the duplicate test, so several items may have an empty name where that is
  // allowed.
  if (newName.isEmpty() && AllowEmptyName) return true;
  QString duplicate;
  if (!FPropQuarlo->CollectionItemNameDuplicate(PropertyIdent, duplicate, false)) return true;
  ShowMessageTextAt(ResStrFmt(kMsgNameInUse, {newName}), ResStr(kMsgInputControl), mtError, GetCenterPos());
  TFrameSetup setup(FInSetup);
  FPropQuarlo->SetPVString(PropertyIdent, oldValue);
  EDName->setText(oldValue);
  return false;
}

// Finds sub-frames at any depth of panels but not the frames inside them. Methods that pass a call
// on therefore go down one frame level at a time.
QList<TQ3PropertyFrame*> TQ3PropertyFrame::OwnedFrames() const {
  QList<QWidget*> widgets;
  OwnedWidgets(this, widgets);
  QList<TQ3PropertyFrame*> frames;
  for (QWidget* w : widgets)
    if (auto* f = qobject_cast<TQ3PropertyFrame*>(w)) frames.append(f);
  return frames;
}

void TQ3PropertyFrame::SetFrameEditMode(bool EditMode) {
  // The order of the tests matters: sub-frames and controls with an edit mode of their own decide
  // for themselves what read-only means, and only then are plain edit controls switched. Whatever
  // is left, such as a panel or a label, stays enabled and is searched for controls inside.
  std::function<void(QWidget*)> walk = [&](QWidget* parent) {
    for (QObject* child : parent->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (!w) continue;
      if (auto* frame = qobject_cast<TQ3PropertyFrame*>(w)) {
        frame->SetFrameEditMode(EditMode);
      } else if (auto* treeList = qobject_cast<TQuarloCxTreeList*>(w)) {
        treeList->SetFrameEditMode(EditMode);
      } else if (auto* control = dynamic_cast<IQuarloFrameEditControl*>(w)) {
        control->SetFrameEditMode(EditMode);
      } else if (IsEditControl(w)) {
        w->setEnabled(EditMode);
      } else {
        walk(w);
      }
    }
  };
  walk(this);
}

void TQ3PropertyFrame::SetTableListEntry(const QString& E, TQuarloButtonEdit* EDTable, TQuarloImage* Legend) {
  // An entry is an image number, a tab and a text. "7", tab, "Sand" gives image 7 and the text
  // "Sand". "Sand" alone has no tab and gives image -1, and so does a part before the tab that is
  // no number. Later tabs stay in the text.
  const qsizetype tab = E.indexOf(u'\t');
  const QString text = tab < 0 ? E : E.mid(tab + 1);
  int image = -1;
  if (tab >= 0) {
    bool ok = false;
    const int n = E.left(tab).trimmed().toInt(&ok);
    if (ok) image = n;
  }
  if (EDTable) {
    EDTable->setText(text);
    EDTable->setToolTip(text);
  }
  if (Legend) Legend->SetImageFromImageList(PropertyImages, image);
}

void TQ3PropertyFrame::SetupTableListEntry(const QString& DataSource, int DefaultImageIndex,
                                           TQuarloButtonEdit* EDTable, TQuarloImage* Legend, int PropID,
                                           TSelectTableOptions SelectTableOptions) {
  QString entry;
  if (FPropQuarlo) {
    if (TG_Quarlo* info = FPropQuarlo->GetFrameInfoHandler())
      info->TabList_BuildList(FPropQuarlo, PropID, DefaultImageIndex, SelectTableOptions, nullptr, DataSource, entry);
  }
  // Without an object or an info handler the entry is still empty, which clears the edit and sets
  // image -1.
  SetTableListEntry(entry, EDTable, Legend);
}

void TQ3PropertyFrame::CancelFrameEditMode() {
  std::function<void(QWidget*)> walk = [&](QWidget* parent) {
    for (QObject* child : parent->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (!w) continue;
      // Plain edit controls have no mode to cancel, so in contrast to SetFrameEditMode they get no
      // case of their own.
      if (auto* frame = qobject_cast<TQ3PropertyFrame*>(w)) frame->CancelFrameEditMode();
      else if (auto* control = dynamic_cast<IQuarloFrameEditControl*>(w)) control->CancelFrameEditMode();
      else walk(w);
    }
  };
  walk(this);
}

void TQ3PropertyFrame::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  for (TQ3PropertyFrame* sub : OwnedFrames()) sub->SetHelpCtrlClassMode(HelpCtrlClassMode);
}

int TQ3PropertyFrame::HorAlignInputPropertyValue(int) { return 0; }

void TQ3PropertyFrame::AdjustFrameHandlerHeight() {
  // Applies only when the frame sits directly on a caption panel; a sub-frame on another parent
  // leaves the scroll box alone.
  auto* panel = qobject_cast<TQuarloCaptionPanel*>(parentWidget());
  if (panel && FParentFrameHandler) FParentFrameHandler->AdjustScrollBoxHeight(panel, BottomEnd());
}

void TQ3PropertyFrame::HighlightProperties(const QStringList& Properties) {
  if (Properties.isEmpty()) return;
  QList<QWidget*> widgets;
  OwnedWidgets(this, widgets);
  for (QWidget* w : widgets) {
    const int tag = ControlTag(w);
    // Tags are compared as text, so the list has to hold plain decimal numbers: "12" matches tag
    // 12, "012" does not. The test comes before the frame test, so a sub-frame is entered only
    // when its own tag is listed.
    if (tag == 0 || !Properties.contains(QString::number(tag))) continue;
    if (auto* frame = qobject_cast<TQ3PropertyFrame*>(w)) {
      frame->HighlightProperties(Properties);
      continue;
    }
    QPalette p = w->palette();
    // Three roles, because labels, edits and buttons each draw their text with a different one.
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    p.setColor(QPalette::Text, QColor(255, 0, 0));
    p.setColor(QPalette::ButtonText, QColor(255, 0, 0));
    w->setPalette(p);
  }
}

bool TQ3PropertyFrame::EditFieldActive() const {
  QWidget* focus = QApplication::focusWidget();
  // The focus may sit in an inner part of a control, so the search climbs from there towards this
  // frame. An input found outside the frame gives false through isAncestorOf.
  for (QWidget* w = focus; w && w != this; w = w->parentWidget())
    if (IsTextInput(w)) return isAncestorOf(w);
  return false;
}

bool TQ3PropertyFrame::MouseWheelFieldActive() const {
  QWidget* focus = QApplication::focusWidget();
  // Climbing matters most for an editable combo box: the focus is in its line edit, which is no
  // wheel input, and the next step up finds the combo box.
  for (QWidget* w = focus; w && w != this; w = w->parentWidget())
    if (IsWheelInput(w)) return isAncestorOf(w);
  return false;
}

// A frame without a handler counts as editable.
bool TQ3PropertyFrame::ShowDisabled() const { return FParentFrameHandler && FParentFrameHandler->ShowDisabled; }

bool TQ3PropertyFrame::ShowCompareFrame() const { return FPropQuarlo && Compare_HasCompareInfo(FPropQuarlo); }

TQuarloPanel* TQ3PropertyFrame::MakeFramePanel(int DesignWidth, int DesignHeight) {
  auto* panel = new TQuarloPanel(this);
  panel->setObjectName(kFramePanelName);
  panel->setGeometry(0, 0, DesignWidth, DesignHeight);
  // Kept apart from the panel's width, which AdjustToFramePanel and SetNewWidth change later.
  FDesignWidth = DesignWidth;
  resize(DesignWidth, DesignHeight);
  return panel;
}

TQuarloPanel* TQ3PropertyFrame::FindFramePanel() const {
  // Direct children only, since a sub-frame has a panel of the same name and a deep search could
  // return that one.
  return findChild<TQuarloPanel*>(kFramePanelName, Qt::FindDirectChildrenOnly);
}

TQuarloPanel* TQ3PropertyFrame::FindPanel(const QString& PanelName) const {
  if (auto* direct = findChild<TQuarloPanel*>(PanelName, Qt::FindDirectChildrenOnly)) return direct;
  return findChild<TQuarloPanel*>(PanelName);
}

int TQ3PropertyFrame::DesignWidth() const {
  if (FDesignWidth > 0) return FDesignWidth;
  TQuarloPanel* panel = FindFramePanel();
  return panel ? panel->width() : 0;
}

void TQ3PropertyFrame::AdjustToFramePanel() {
  TQuarloPanel* panel = FindFramePanel();
  if (!panel) return;
  // Width goes from the frame to the panel, height from the panel to the frame. A frame of 500 by
  // 300 with a panel of 380 by 120 ends with both at 500 by 120.
  panel->setGeometry(0, 0, width(), panel->height());
  resize(width(), panel->height());
}

void TQ3PropertyFrame::ClientAlignFramePanel() {
  // Leaves 6 pixels at the sides and the bottom and 26 at the top. A parent of 200 by 100 gives a
  // frame at (6, 26) of 188 by 68. The panel follows afterwards because it copies the frame's new
  // size.
  if (QWidget* parent = parentWidget()) setGeometry(parent->rect().adjusted(6, 26, -6, -6));
  if (TQuarloPanel* panel = FindFramePanel()) panel->setGeometry(rect());
}

void TQ3PropertyFrame::SetNewWidth(int NewWidth) {
  // Growing starts with the frame and shrinking with the sub-frames, so the outside is not
  // narrower than the inside on the way. From 300 to 500 the frame is widened here; from 500 to
  // 300 this line does nothing and the resize after the loop does the work.
  if (width() < NewWidth) resize(NewWidth, height());
  for (TQ3PropertyFrame* sub : OwnedFrames()) sub->SetNewWidth(NewWidth);
  resize(NewWidth, height());
  if (TQuarloPanel* panel = FindFramePanel()) panel->resize(NewWidth, panel->height());
}

QPoint TQ3PropertyFrame::GetCenterPos() const { return mapToGlobal(QPoint(width() / 2, height() / 2)); }

void TQ3PropertyFrame::PropertyChange(quint16 ChangeType) {
  TQuarloFrameHandler* handler = FParentFrameHandler.data();
  if (!PostPropertyChange || !handler) return;
  // Set before posting, because the message is handled later and carries only the kind of change,
  // not the object.
  handler->FrameSenderClass = FPropQuarlo;
  PostQuarloMessage(handler->MsgHandler, handler->MsgIdent, PCM_ObjectChanged, ChangeType);
  if (handler->ClassEditPreview) handler->ClassEditPreview->update();
}

void TQ3PropertyFrame::PostTVChangeMsg() {
  // Does not look at PostPropertyChange, so a node change is reported even where property changes
  // are kept quiet.
  TQuarloFrameHandler* handler = FParentFrameHandler.data();
  if (!handler) return;
  handler->FrameSenderClass = FPropQuarlo;
  PostQuarloMessage(handler->MsgHandler, handler->MsgIdent, PCM_NodeChanged, 0);
}

void TQ3PropertyFrame::SetFocusToTreeView() {
  TQuarloFrameHandler* handler = FParentFrameHandler.data();
  if (handler && handler->PropertyTreeView() && handler->PropertyTreeView()->isVisible())
    handler->PropertyTreeView()->setFocus();
}

void TQ3PropertyFrame::SelectTVNode(TG_Quarlo* QuarloClass, bool WithDblClick) {
  if (!FParentFrameHandler || !QuarloClass) return;
  // The target waits in the handler while the frame posts a message to itself; event() picks it up
  // once the calling code has returned. Selecting at once could free the frame while one of its
  // own methods is still running.
  FParentFrameHandler->GoToThisNode = QuarloClass;
  PostQuarloMessage(this, AppMessage(), AM_SelectNode, WithDblClick ? 1 : 0);
}

void TQ3PropertyFrame::RefreshClassName() {
  if (!FPropQuarlo) return;
  FPropQuarlo->TreeViewUI_RefreshNodeName();
  if (FParentFrameHandler) FParentFrameHandler->RefreshCaptions();
}

void TQ3PropertyFrame::RefreshClassNames() {
  // Stricter than RefreshClassName: without a handler the node names are not refreshed either.
  if (!FParentFrameHandler || !FPropQuarlo) return;
  FPropQuarlo->TreeViewUI_RefreshNodeNames();
  FParentFrameHandler->RefreshCaptions();
}

void TQ3PropertyFrame::RefreshClassImage() {
  if (FPropQuarlo) FPropQuarlo->TreeViewUI_RefreshImage();
}

void TQ3PropertyFrame::RefreshClassNameImage() {
  RefreshClassName();
  RefreshClassImage();
}

bool TQ3PropertyFrame::ExecuteAsDialog(quint16 ChangeMessage) {
  const bool confirmed =
      FPropQuarlo && ExecuteFrameDialog(FPropQuarlo, mapToGlobal(QPoint(3, 5)), width() - 8, fdoShowHint, QString());
  if (confirmed) {
    // The tree, the controls and then the listeners are brought up to date in turn, so the frame
    // already shows the new values when the change is reported. On cancel nothing of this runs,
    // but the focus still goes to the tree.
    FPropQuarlo->TreeViewUI_RefreshChildNodes(true);
    SetupEdits();
    PropertyChange(ChangeMessage);
  }
  SetFocusToTreeView();
  return confirmed;
}

void TQ3PropertyFrame::ExecAsDialogButtonClick() {
  if (ExecAsDialogMsg == 0) return;
  // A guarded pointer, as the handler may be destroyed while the dialog runs its own event loop.
  // The button is switched off for that time and on again after success, cancel or an exception.
  QPointer<TQuarloFrameHandler> handler = FParentFrameHandler;
  if (handler) handler->SetExecuteAsDialogButton(false);
  try {
    ExecuteAsDialog(ExecAsDialogMsg);
  } catch (...) {
    if (handler) handler->SetExecuteAsDialogButton(true);
    throw;
  }
  if (handler) handler->SetExecuteAsDialogButton(true);
}

bool TQ3PropertyFrame::event(QEvent* Event) {
  if (Event->type() == AppMessage()) {
    auto* msg = static_cast<TQuarloWindowMessage*>(Event);
    if (msg->WParam() == AM_SelectNode && FParentFrameHandler) {
      QPointer<TQuarloFrameHandler> handler = FParentFrameHandler;
      handler->DoTVSelectNode();  // may free this frame (deleteLater): only the handler is used
      if (handler && msg->LParam() == 1) handler->DoTVDblClick();
    }
    // Each application message ends here, also one with another code or without a handler.
    return true;
  }
  return QFrame::event(Event);
}

// Qt hands a Tab request from a child up to its parents. Returning true marks it as done with the
// focus unmoved, so Tab within the frame does not follow Qt's own tab order.
bool TQ3PropertyFrame::focusNextPrevChild(bool) { return true; }
