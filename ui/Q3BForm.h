#pragma once
// The form bases every window of the system derives from: TQuarloSubForm (keyboard preview
// with F1 help, placement, language hooks), TQuarloDlgForm (modal dialogs), TQuarloMethodForm
// (commands with a window of their own that act on a node of the navigation tree) and
// TQuarloToolDlg (tool dialogs that hide and show with their parent form).
//
// Help requests and commands to the main form go out as the application message (posted to
// the application's main form, see QuarloMainFormReceiver).

#include <QDialog>
#include <QPoint>

#include "config/QuarloMethods.h"
#include "ui/QuarloConnect.h"
#include "ui/QuarloFormContainer.h"

class TQuarloPanel;

// Where the application message goes: the widget whose window is the bridge's application
// main form; nullptr without one.
QObject* QuarloMainFormReceiver();

enum TQuarloPosType : quint8 { ewpt_None = 0, ewpt_TopLeft = 1, ewpt_Center = 2 };

class TQuarloSubForm : public QDialog {
  Q_OBJECT
 public:
  explicit TQuarloSubForm(QWidget* AOwner = nullptr);

  virtual void InitLanguageCaptions() {}
  virtual void UpdateSubFormState() {}
  virtual void SetHelpCtrlClassMode(bool) {}
  virtual int GetHelpID() { return -1; }
  // Posts the application message with code 83 and the help identifier (56 without one).
  virtual void CallHelp();
  virtual void BeforeLanguageChanged() {}
  virtual void AfterLanguageChanged() {}
  virtual void LanguageChanged();
  virtual void UnitSystemChanged() {}

  QPoint GetCenterPos() const;
  QPoint GetLeftTopPos() const { return pos(); }
  // Type 0 leaves the form; 2 centres it on P; any other puts its top-left corner on P. A
  // position on no monitor becomes (0, 0).
  void MoveToPosition(QPoint P, int APosType);
  void MoveToParentCenter();
  void ShowNearFullScreen();
  TQuarloPanel* FindPanel(const QString& PanelName) const;
  void AddModalTransition() {}

 protected:
  // F1 without Ctrl: CallHelp; Alt+F1: the application message with code 42. Both consume
  // the key.
  void keyPressEvent(QKeyEvent* Event) override;
};

class TQuarloDlgForm : public TQuarloSubForm {
  Q_OBJECT
 public:
  explicit TQuarloDlgForm(QWidget* AOwner = nullptr) : TQuarloSubForm(AOwner) {}
};

enum TMethodPosSaveType : quint8 { MPS_None, MPS_All };

// A command with its own window that works on one node of the navigation tree. The node is
// a persistent object here (the navigation tree's nodes are such objects). Every method form
// joins the active-method manager (ui/QuarloActiveMethods.h) when it is made and leaves it
// when it goes, so the manager knows the open forms in the order they were made.
class TQuarloMethodForm : public TQuarloSubForm {
  Q_OBJECT
 public:
  explicit TQuarloMethodForm(QWidget* AOwner = nullptr);
  ~TQuarloMethodForm() override;
  // Runs the initialisation hooks in order: InitMethodForm, InitLanguageCaptions,
  // ClearMethodControls, UpdateSubFormState. Call once after construction (a C++
  // constructor cannot reach the overrides).
  void Initialize();
  // Runs DoneMethodForm once; the destructor of a form that was initialised calls it too
  // late for overrides, so owners call Finalize before deleting.
  void Finalize();

  virtual void ClearMethodControls() {}
  virtual void InitMethodForm() {}
  virtual void DoneMethodForm() {}
  virtual bool LoadQOMClass(void*) { return false; }
  virtual void RefreshQOMClass() { ClearMethodControls(); }
  virtual void InitAfterShow() {}
  virtual bool ExecuteWithoutShow() { return false; }
  virtual void ExecuteModalOK(bool& TreeFocus) { TreeFocus = true; }
  virtual bool CanChangeNode(bool) { return true; }
  virtual void QOMEvent_PostDataEdit() {}
  virtual void QOMEvent_SaveObjectData() {}
  virtual void ClearMethod();
  virtual bool CanDestroyMethod() { return true; }
  virtual bool IsInEditMode() { return false; }
  // The end of an edit action (ButtonUpEvent: it ended with the mouse button going up).
  virtual void Action_EditEnd(bool /*ButtonUpEvent*/) {}
  // The data of the form's object changed elsewhere; SenderType says who changed it.
  virtual void HandleObjDataChange(int /*SenderType*/) {}
  // The same with the changed object (not owned); the default forgets the object.
  virtual void HandleObjDataChange(int SenderType, void* /*AObject*/) { HandleObjDataChange(SenderType); }
  // The navigation tree's events for every open form: a node was expanded, documents are
  // asked for or about to go, a database opened or is to close, a project was deleted; and
  // the questions of the graphic, group and add-to-project forms.
  virtual void QOMClassExpanded(void* /*Node*/) {}
  virtual bool ADCUsedInMethod(const QString& /*DatabaseName*/, qint32 /*DocumentID*/) { return false; }
  virtual bool ADCCanDatabaseClose(const QString& /*DatabaseName*/) { return true; }
  virtual void ADCProjectDelete(const QString& /*DatabaseName*/, const QString& /*ProjectID*/) {}
  virtual void ADCLoadDocument(const QString& /*DatabaseName*/, qint32 /*DocumentID*/) {}
  virtual void DatabaseOpenEvent(const QString& /*DatabaseName*/) {}
  virtual bool CrossSection_CanShowMethod() { return true; }
  virtual bool CanAddToGroup(void* /*Node*/) { return false; }
  virtual bool CanAddToProject(void* /*Node*/) { return false; }
  // Start parameters handed over by whoever starts the method (not owned): a TG_Object*, each
  // form reads only the kind it knows (the object manager's automated start hands a string
  // property with an ini text).
  virtual void AssignStartParams(void* /*Params*/) {}
  virtual bool CanShowNoModalMethod() { return true; }
  virtual bool IsExclusiveMethod() { return false; }
  virtual void QOMEvent_RemoveObject();
  // The state of the form's control with that tag, for the main form's tool bar (0: none).
  virtual int GetControlStatus(int /*ATag*/) { return 0; }
  virtual void SetFocusToEditElement() {}
  // The mouse wheel over the form (turned towards or away from the user); a form that uses
  // the turn sets Handled.
  virtual void HandleMouseWheelDown(Qt::KeyboardModifiers /*Shift*/, QPoint /*MousePos*/, bool& Handled) {
    Handled = false;
  }
  virtual void HandleMouseWheelUp(Qt::KeyboardModifiers /*Shift*/, QPoint /*MousePos*/, bool& Handled) {
    Handled = false;
  }
  // Called when the form is shown and hidden, before the show or hide itself.
  virtual void SubFormsShow() {}
  virtual void SubFormsHide() {}

  void* QOMClass() const { return FQOMClass; }
  void SetQOMClassSetting(void* Node) { FQOMClass = Node; }
  bool HandleThisQOMClass(void* Node) const { return Node && Node == FQOMClass; }
  // The navigation tree's selection changed; see the rules in the source.
  // A method form that watches every node the user selects (a shown map flashing the object
  // of a node) overrides this and calls it.
  virtual bool TreeViewChange(void* Node);
  void BringMeToFront();
  // Shows the form in the program's form container (filling it for MPS_All, centred
  // otherwise) with the transition; as a window of its own when there is no container.
  void ShowEffectForm(TQuarloTransition UsedTransition);
  void BeforeClose();
  void ObjDataChanged();

  bool HandleQOMObjectOnBringToFront = false;
  // The databases and the system node of the navigation tree (not owned; nullptr when the
  // tree shows none), set by the method registry when it makes the form.
  void* QOMDB_Databases = nullptr;
  void* QOMSY_System = nullptr;
  int GlobalMethodIndex = -1;
  TMethodIdent MIdent = CWT_Unknown;
  TMethodShowType MShowType = CWS_Unknown;
  TMethodPosSaveType MPositionType = MPS_None;
  bool IsNodeChanging = false;

 protected:
  // A form shown as CWS_Modal closes (by close, accept or reject) only when CanDestroyMethod
  // allows it; other forms close as asked.
  void closeEvent(QCloseEvent* Event) override;
  void done(int Result) override;
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;

 private:
  bool CanClose();
  void* FQOMClass = nullptr;
  bool FCloseAsked = false;  // closeEvent asked CanDestroyMethod already
  bool FInitialized = false;
  bool FFinalized = false;
};

class TQuarloToolDlg : public TQuarloSubForm {
  Q_OBJECT
 public:
  explicit TQuarloToolDlg(QWidget* AOwner = nullptr) : TQuarloSubForm(AOwner) {}
  void HideMe();
  void ShowMe();
  bool ParentFormVisible() const { return FParentFormVisible; }

 private:
  bool FParentFormVisible = true;
};
