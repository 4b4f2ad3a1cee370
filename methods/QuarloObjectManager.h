#pragma once
// The object manager window: the navigation tree from the root, the selected node's method
// icons and its method menu, and the form container in which the method forms open. Method
// forms are made by their identifier through the factories registered here. While the
// window lives it is told of changes of the system library (core reload, object types
// installed) and refreshes the system folders.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <QPoint>

#include "config/QuarloMethods.h"
#include "graphics/documents/TG_ProjectLocations.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/TG_OBJ.h"

class QLabel;
class QMenu;
class QToolBar;
class TQuarloTreeView;
class TQuarloFormContainer;
class TQuarloMethodForm;
class TQOM_Elementar;

using TMethodFormFactory = std::function<TQuarloMethodForm*(QWidget* AOwner)>;
// Registers the factory of a method's form and adds the method's definition to the registry
// when it has none yet.
void RegisterMethodForm(TMethodIdent AIdent, qint32 AMethodImage, TMethodFormFactory AFactory);
// The methods a node may offer whose work is not part of this system: starting one shows
// that it is not (message 31270 with the method's caption).
bool MethodNotInSystem(TMethodIdent AIdent);
// nullptr when no form is registered for the method.
const TMethodFormFactory* FindMethodFormFactory(TMethodIdent AIdent);
// The forms of this library: project creation and editing (15), project deletion (16),
// object deletion (38, 39), creation (36), duplication (40), project copy (7, 17),
// adding objects to a project (18; 19 on a node hands it to the open form), the maps module
// (10, rebuilt by 134), the graphic window (44; a graphic document's start method 100 opens
// it, 45 brings the open one) and the others listed in the source.
void RegisterMethodsForms();
// The help pictures of the method forms of the query and layer-query family: the data checks
// and calculations, the four layer-query forms, the object-group and the query forms; each
// made and initialised as the object manager makes it, in its demonstration mode. Needs no
// object manager (RegisterMethodsForms runs it too).
void RegisterQueryMethodHelpForms();
// The help pictures of every method form of this library (the query family's too), each in
// its demonstration mode; the program registers them at start.
void RegisterMethodHelpForms();

class TQuarloObjectManager : public QWidget {
  Q_OBJECT
 public:
  // The tree starts at ARoot (the window owns it); without one at a new root TQOM_Quarlo.
  explicit TQuarloObjectManager(QWidget* Parent = nullptr, TQuarloPtr<TQOM_Elementar> ARoot = {});
  ~TQuarloObjectManager() override;

  TQuarloTreeView* TreeView() const { return FTree; }
  TQuarloFormContainer* FormContainer() const { return FContainer; }
  QToolBar* MethodBar() const { return FMethodBar; }
  // The right side while no method form is open there: the selected node's caption, hint,
  // details and methods, or a hint to select a node.
  QLabel* NodeInfo() const { return FNodeInfo; }
  TQOM_Elementar* Root() const { return FRoot.get(); }
  TQOM_Elementar* SelectedNode() const;

  // The host commands: 2 starts the method on the selected node, 48 closes its form, 58
  // runs the pending outside request when the node may run it (COMErrorCode 0 first: the code
  // an automation problem sets is the request's own). True when handled.
  bool HandleHostCommand(quint32 ACode, qint32 AParam);
  // Starts the form of the method on the selected node: the open form of the method comes
  // to the front; a node the form does not accept opens nothing. The open form or nullptr.
  // The start method of a graphic document (100) opens the graphic window (44) on it; the
  // switch (45) brings the open graphic window. A method without a form runs on the node
  // (refresh, open and close of databases and projects, a new object of a typed query, the
  // collapse of a query node, the CGM
  // export of a symbol table, a program plug-in: AGlobalMethodIndex names its definition, -1
  // the node's first); any other says in a message that it is not part of this system, or
  // not available (2469). Never nothing.
  // AStartParams: the start parameters of an automated start (an ini text the form reads in
  // AssignStartParams before it takes the node); empty for a user's start.
  TQuarloMethodForm* StartMethod(TMethodIdent AIdent, qint32 AGlobalMethodIndex = -1,
                                 const QString& AStartParams = QString());
  void CloseMethod(TMethodIdent AIdent);
  // The queued requests, in order, each only when the selected node offers it now. The window
  // takes the queue itself: a request queued while it lives (a map action, a publication's
  // close of the database) runs once the event that queued it is done, never inside a
  // running method (a progress run, a dialog opened after the request was queued).
  void RunStartupMethods();
  // The method menu of the selected node (every method, in list order).
  void FillMethodMenu(QMenu* AMenu);
  // Rebuilds the method icons of the selected node.
  void UpdateMethodBar();
  // The navigation tree beside the forms: a form may hide it while it needs the room (the
  // maps module, where its map asks for that) and shows it again when it is done.
  void SetNavigationTreeVisible(bool AValue);
  bool NavigationTreeVisible() const;
  // Hands the selected node to the query view's layouts while the query view has them
  // (QVLayoutsRoot): they take its objects and its favourite layouts; errors are shown.
  void SelectionToQueryView();

 signals:
  // The query view's layouts ask for the full-screen view after a selection.
  void QueryViewFullScreenAsked();

 protected:
  bool event(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  bool MethodOfferedNow(TQOM_Elementar* ANode, TMethodIdent AIdent);
  // The methods that work on the node without a form; false for any other.
  bool RunNodeFunction(TMethodIdent AIdent, TQOM_Elementar* ANode, qint32 AGlobalMethodIndex);
  // The message that the node's method is not part of this system, with its caption.
  void ShowMethodNotInSystem(TQOM_Elementar* ANode, TMethodIdent AIdent);
  // Asks for a folder and writes the symbol table's symbols there as CGM files.
  void ExportSymbolsToCGM(TQOM_Elementar* ANode);
  // The form of the method made on the node (the open one when there is one); nullptr when
  // no form is registered for the method or the form does not take the node.
  // The form of AFactory, or the one registered for the method.
  // Non-empty AStartParams reach the new form's AssignStartParams as a string property before
  // it takes the node (a form already open is brought to the front and keeps its own). A form
  // that works without being shown (ExecuteWithoutShow) runs its InitAfterShow unseen and,
  // closed with OK, its ExecuteModalOK; it goes then (nullptr), also when that run raises.
  TQuarloMethodForm* OpenMethodForm(TMethodIdent AIdent, TQOM_Elementar* ANode,
                                    const TMethodFormFactory* AFactory = nullptr,
                                    const QString& AStartParams = QString());
  void FillMethodBar();
  void UpdateNodeInfo();
  // Posts the run of the queue once; the run waits while a method still runs.
  void PostStartupRun();
  void StartupRunArrived();
  bool FStartupRunPosted = false;
  int FStartupLoopLevel = 0;
  TQuarloTreeView* FTree;
  QToolBar* FMethodBar;
  TQuarloFormContainer* FContainer;
  QLabel* FNodeInfo;
  QPointer<TQuarloFormContainer> FFormerContainer;
  TQuarloPtr<TQOM_Elementar> FRoot;
  std::optional<QPoint> FDragStart;
  // The locations of a project as this window's tree lists them (SetProjectLocationsSource
  // while the window lives).
  std::unique_ptr<IQuarloProjectLocations> FProjectLocations;
};
