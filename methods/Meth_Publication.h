#pragma once
// "Publish and export" (method 92): the form that lists the publication methods of a node
// (the built-in exports the node supports and the user publications whose conditions hold),
// each with its icon and hint. The chosen method's property frame, where the frame registry
// has one, fills the middle of the form (its user interface: the method prepares it before the
// frame is made and releases it after the frame is gone). The run button carries the method's
// caption and is enabled as the method says; a run asks the form first (the method must still
// allow it and be valid, then the frame's own check runs), shows its progress with a button
// that cancels, and closes the form afterwards when the method asks for that.

#include <memory>

#include "objectmodel/Quarlo.Declare.h"
#include "ui/Q3BForm.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSplitter;
class QVBoxLayout;
class TGClass_PublicationMethod;
class TGClass_PublicationMethods;
class TQ3PropertyFrame;
class TQOM_Elementar;
class TQuarloFrameHandler;

class TMethPublication : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethPublication(QWidget* AOwner = nullptr);
  ~TMethPublication() override;

  void InitLanguageCaptions() override;
  void DoneMethodForm() override;
  // A node of the tree: its methods are listed (none chosen yet). Any other pointer is refused.
  bool LoadQOMClass(void* Node) override;
  // No other node and no closing while a method runs.
  bool CanChangeNode(bool) override { return !FRunning; }
  bool CanDestroyMethod() override { return !FRunning; }

  // Shows method AIndex of the list (-1: none): the user interface of the method shown before
  // goes first.
  void SelectMethod(int AIndex);
  // The run of the chosen method (the run button).
  void ButtonExecuteClick();
  // During a run: asks the method to stop. Otherwise the form closes.
  void ButtonCloseClick();
  // The run button: the chosen method's caption, enabled when no run is going on and the
  // method allows one.
  void UpdateExecuteButton();

  TGClass_PublicationMethods* Methods() const { return FMethods.get(); }
  TGClass_PublicationMethod* CurrentMethod() const;
  int CurrentIndex() const { return FCurrent; }
  TQ3PropertyFrame* MethodFrame() const { return FFrame; }
  bool Running() const { return FRunning; }

  QLabel* LBIcon;
  QLabel* LBCaption;
  QLabel* LBHint;
  QSplitter* Splitter;
  QListWidget* LV_Methods;
  QWidget* Panel_Frame;
  QLabel* LB_NoFrame;
  QLabel* LB_Progress;
  QProgressBar* ProgressBar;
  QPushButton* ButtonExecute;
  QPushButton* ButtonClose;

 protected:
  bool event(QEvent* AEvent) override;

 private:
  // The form's own check before a run: the method still allows it and is valid.
  bool HostAllowsRun(TGClass_PublicationMethod* AMethod);
  void ReleaseMethodUI();
  // When the tree released the node: the methods, their frame and the list go (true).
  bool DropMethodsOfReleasedNode();
  void SetRunning(bool ARunning);
  void ProgressBegin(int AMaxCount);
  void Progress(int ADoneCount, int ACount, const QString& AText);
  void ProgressEnd();
  void FillList();

  TQuarloPtr<TGClass_PublicationMethods> FMethods;
  TQOM_Elementar* FNode = nullptr;
  std::unique_ptr<TQuarloFrameHandler> FHandler;
  QVBoxLayout* FFrameLayout = nullptr;
  TQ3PropertyFrame* FFrame = nullptr;
  int FCurrent = -1;
  bool FUserUI = false;  // the current method's user interface was prepared
  bool FRunning = false;
};

// Registers the form for method 92 and lets the method list take its icons from the method
// pictures.
void RegisterPublicationMethodForm();
