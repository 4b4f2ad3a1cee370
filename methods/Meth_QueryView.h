#pragma once
// The query view: "Graphic printing and editing" (method 44) of a node without a graphic
// document. The form makes the query-view layouts root (QVLayoutsRoot) from its configuration
// while it is open and frees it when it closes. Beside the tree of available layouts it shows
// the thumbnails of the chosen folder (loaded in the background) or the chosen layout,
// calculated for the objects selected in the object manager, in the editor view. Its toolbar
// prints the layout for all selected objects into the print preview, prints every layout of
// its folder, exports the layout's reports into workbooks and saves the user's edits back to
// the layout's file or layout list. "Edit" switches the shown layout from the quick layout,
// whose portal links are followed, to editing its elements.
//
// The object manager hands every new selection to the root and tells the open form
// (ObjectsChanged), which calculates the shown layout anew.

#include <QPointer>

#include "objectmodel/Quarlo.Declare.h"
#include "ui/Q3BForm.h"

class QAction;
class QSplitter;
class QStackedWidget;
class QToolBar;
class TGClass_Graphic;
class TGClass_QVLayout;
class TGClass_QVLayoutFolder;
class TGClass_QVLayouts;
class TGraphicEditorView;
class TQOM_Elementar;
class TQVLayoutThumbList;
class TQuarloTreeView;

class TMethQueryView : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethQueryView(QWidget* AOwner = nullptr);
  ~TMethQueryView() override;

  void InitLanguageCaptions() override;
  void DoneMethodForm() override;
  // Makes the root from its configuration (errors of single lists and folders are shown as
  // a protocol) and hands it the node's objects.
  bool LoadQOMClass(void* Node) override;

  // The object manager's selection reached the root: the shown layout is calculated anew
  // (a layout that left the tree is no longer shown).
  void ObjectsChanged();

  TGClass_QVLayouts* Layouts() const { return FRoot; }
  TGClass_QVLayout* ShownLayout() const { return FLayout; }
  // The shown layout's graphic as the view shows and the user edits it; none while no
  // layout is shown.
  TGClass_Graphic* WorkGraphic() const;
  TQuarloTreeView* LayoutTree() const { return FTree; }
  TQVLayoutThumbList* ThumbList() const { return FThumbs; }
  TGraphicEditorView* View() const;

  QAction* ActionPrint = nullptr;
  QAction* ActionPrintFolder = nullptr;
  QAction* ActionExcel = nullptr;
  QAction* ActionSave = nullptr;
  // Checked: the shown layout is edited in the view (its elements selected, moved, deleted);
  // unchecked: it is shown as a quick layout, its portal links followed.
  QAction* ActionEdit = nullptr;

  // The toolbar's commands.
  void PrintLayout();
  void PrintFolder();
  void ExportExcel();
  void SaveLayout();

 private:
  void FreeRoot();
  void NodeChosen(TG_Quarlo* ANode);
  void ShowFolder(TGClass_QVLayoutFolder* AFolder);
  void ShowLayout(TGClass_QVLayout* ALayout);
  void ClearView();
  // The layout whose folder the folder print runs over: the shown layout, else the first
  // layout of the chosen folder.
  TGClass_QVLayout* FolderLayout() const;
  bool InTree(TGClass_QVLayout* ALayout) const;
  void UpdateActions();
  void ApplyEditMode();
  void ShowProtocol(const QStringList& AErrors);

  TGClass_QVLayouts* FRoot = nullptr;
  TGClass_QVLayout* FLayout = nullptr;
  TGClass_QVLayoutFolder* FFolder = nullptr;
  QToolBar* FBar = nullptr;
  QSplitter* FSplitter = nullptr;
  TQuarloTreeView* FTree = nullptr;
  QStackedWidget* FPages = nullptr;
  TQVLayoutThumbList* FThumbs = nullptr;
  QPointer<QWidget> FView;
};
