#pragma once
// The graphic window: the method form that opens the graphic of a document node (a graphic
// or layout document of the database) for viewing and editing. The document's data are read
// through the database's document layer into a graphic of the window's own; the element tree
// with the property frames of the selected node stands at the left, the editor view of the
// page at the right, the status texts of the editing below. The window owns the
// cross-section tools of the document: the section frame's start and close show and hide
// them. Edits stay in the window's graphic; the stored document is not written.

#include <initializer_list>
#include <memory>

#include "objectmodel/TG_OBJ.h"
#include "ui/Q3BForm.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QMenuBar;
class QSplitter;
class QToolBar;
class TCrossSectionToolHost;
class TGClass_Database;
class TGClass_DocumentItem;
class TGClass_Graphic;
class TGClass_GraphicElementar;
class TGraphicEditorView;
class TQuarloClassEditPanel;
class TG_Quarlo;
class TUserPaletteWindow;

class TMethGraphicWindow : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethGraphicWindow(QWidget* AOwner = nullptr);
  ~TMethGraphicWindow() override;

  void InitMethodForm() override;
  void DoneMethodForm() override;
  void InitLanguageCaptions() override;
  // The user switched the language: the window's texts, the element tree's labels and the
  // page (its elements laid out anew in the new language) follow.
  void LanguageChanged() override;
  // Takes a document node whose document is a graphic document: reads the document's data
  // and loads the graphic from it (errors reach the caller); any other node: false.
  bool LoadQOMClass(void* Node) override;
  bool ADCUsedInMethod(const QString& DatabaseName, qint32 DocumentID) override;

  TGClass_Graphic* Graphic() const { return FGraphic.get(); }
  TGraphicEditorView* View() const { return FView; }
  // The tool bar and the menu bar above the page: every tool of the editor (select, zoom in,
  // edit polyline points, the pen, the section tool and one tool for each kind of element the
  // page creates by a drag), the whole page shown again.
  QToolBar* ToolBar() const { return FToolBar; }
  QMenuBar* MenuBar() const { return FMenuBar; }
  // The action choosing a tool (an element kind, QLOT_Null selects); nullptr for none.
  QAction* ToolAction(quint16 ATool) const;
  // The tools the window offers, in the tool bar's order.
  static QList<quint16> Tools();
  // The shown graphic as picture files (its "Export" menu): the picture export options
  // first, then the file (PNG, JPEG, BMP, EMF or PDF; one file a page for the pictures).
  // True when written; a DXF export is refused with a message.
  bool ExportShownGraphic();
  // The system print frame of the selected rectangle onto the clipboard; true when made.
  bool CopySystemPrintFrame();
  // The exchange and option dialogs (Meth_GraphicWindowDialogs.cpp), each shown modally on
  // the window's graphic: the polyline export and import and the layer-boundary import onto
  // the document's cross-section (the Export menu; an import lays the page out, shows the new
  // elements' nodes and is one undo step), the projection parameters of the page (edited on a
  // copy applied on OK), the snap distance, the join-layers tool options and the preferences
  // (the Options menu). True when the dialog changed something.
  QMenu* OptionsMenu() const { return FOptionsMenu; }
  bool ExportPolylines();
  bool ImportPolylines();
  bool ImportLayerBoundary();
  bool EditProjection();
  bool EditSnap();
  bool EditSectionToolOptions();
  bool EditPreferences();
  // The tree and its frames left of the page, or right of it when the preferences say so.
  void ApplyPropertyAlign();
  TQuarloClassEditPanel* EditPanel() const { return FEditPanel; }
  TCrossSectionToolHost* CrossSectionHost() const { return FSectionHost.get(); }
  QLabel* StatusLabel() const { return FStatus; }
  // The database and identifier of the document shown (empty and 0 before a load).
  QString DocumentDatabaseName() const { return FDatabaseName; }
  qint32 DocumentID() const { return FDocumentID; }
  // The element frames' codes applied to the selected element: 250 moves it to the
  // rectangle left in the page's ObjPosPoint, 251 fixes and 252 unfixes the selection, 253
  // (the fix already changed on the element) repaints, 255 repaints the view, which draws
  // the position dialog's preview rectangle from the page record (or no longer), 274 moves the
  // selection to the layer the layer frame left in ChgLayer, 214 and 215 fit the picture of
  // the frame's draw options to the page or to the portal's page resolution. True for one of
  // these codes.
  bool ApplyElementCode(qint64 Code);
  // The codes of the frames that change the document as a whole, applied to the frame's
  // object: 256/257 bring to front / send to back (a section's or site plan's layers, else
  // the frame's element), 258/259 the layer chosen in the layer frame to the front / back,
  // 267 the view to that layer's elements, 260/261/262 group, ungroup, merge the selection's
  // groups, 264/265 lock / unlock the selection's group members, 263 the new
  // page size (refused by an element: the old size back), 229/242/266 break up the section,
  // the site plan, the legend. The view and the element tree follow. True for one of these.
  bool ApplyDocumentCode(qint64 Code);
  // The properties of the selected element in the property dialog (a double click on the
  // page, Enter in the view); OK stores an undo step. False without a selected element.
  bool OpenElementProperties();
  // The user palette window (the View menu's "User palette"), made on first use; its choice
  // goes to the selection.
  TUserPaletteWindow* PaletteWindow();
  // A node of the navigation tree dropped onto an object frame of the page: the frame shows
  // its objects (a database or project node binds the frame as its link options allow).
  // False when the frame does not take it.
  bool DropNodeOnFrame(TG_Quarlo* ANode, TGClass_GraphicElementar* AFrame);

 protected:
  bool event(QEvent* AEvent) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  // The object of the frame that posted the last code: the window's frames', or while the
  // property dialog shows, the element it edits.
  TG_Quarlo* FrameSender() const;
  // Around an operation that frees or rebuilds elements: the tree and the frames let go of
  // them first and show them again after.
  void ReleaseTree();
  void ShowTreeAgain();
  // The element list's nodes built anew after a change of the drawing order.
  void RefreshElementNodes();
  // The element selected in the view becomes the tree's node (when the tree shows it), so
  // its property frames show.
  void FollowSelection();
  // Several selected elements show as the multiple selection's node (first below the
  // document) with its grouping and anchor nodes, the grouping functions chosen; the node
  // goes when one or none is selected.
  void ShowMultipleSelection();
  void ForgetMultipleSelectionNode();
  // The frame pane wide enough for the widest frame shown, the tree pane for its open labels
  // as far as the page keeps its least width (the tree scrolls its labels beyond that).
  void FitPanes();
  void GraphicMessage(quint32 ACode, qint32 AValue);
  // A portal link clicked on the page (Alt and Ctrl held, or any click in a quick layout):
  // an outside address opens in the browser, a portal request runs on the shown document.
  void FollowPortalLink();
  // The tool bar's and the menu's actions (their texts come with the language).
  void BuildTools();
  void ToolCaptions();
  // A new element drawn on the page: its node in the tree, chosen, with its frames.
  void ShowNewElement();
  // The shown frames hear what the page changed beside their edits (each frame acts on the
  // numbers it knows and lets the others pass).
  void RefreshFrames(std::initializer_list<int> AParams);
  // Bring to front / send to back from the drawing-order frame of the frame's object.
  void ArrangeFrameObject(bool AToFront);
  // The exchange and option dialogs' menu entries and their texts; after an import the page
  // laid out, the nodes shown and the undo step named AStep stored.
  void BuildDialogMenus();
  void DialogCaptions();
  void AfterImport(bool AImported, quint16 AStep);
  QMenu* FOptionsMenu = nullptr;
  QAction *FActExportPolylines = nullptr, *FActImportPolylines = nullptr, *FActImportBoundary = nullptr,
          *FActProjection = nullptr, *FActSnap = nullptr, *FActSectionToolOptions = nullptr,
          *FActPreferences = nullptr;
  // A frame's change coded 203: the element of the frame's object makes its element pictures
  // anew (a report generates its table again) before the page is laid out.
  void ElementPicturesChanged(TG_Quarlo* ASender);
  // The palette and drop additions of the menus and the view.
  void BuildEditingAdditions();
  void ConnectEditingAdditions();
  void EditingAdditionCaptions();
  TUserPaletteWindow* FPalette = nullptr;
  QAction* FPaletteAction = nullptr;
  TQuarloPtr<TGClass_Graphic> FGraphic;
  std::unique_ptr<TCrossSectionToolHost> FSectionHost;
  QSplitter* FSplitter = nullptr;
  TQuarloClassEditPanel* FEditPanel = nullptr;
  TGraphicEditorView* FView = nullptr;
  QLabel* FStatus = nullptr;
  QToolBar* FToolBar = nullptr;
  QMenuBar* FMenuBar = nullptr;
  QMenu* FToolMenu = nullptr;
  QMenu* FViewMenu = nullptr;
  QMenu* FExportMenu = nullptr;
  QAction* FExportGraphic = nullptr;
  QAction* FSystemPrintFrame = nullptr;
  QActionGroup* FToolGroup = nullptr;
  QAction* FWholePage = nullptr;
  TG_Quarlo* FFollowed = nullptr;
  QList<TGClass_GraphicElementar*> FShownSelection;
  TGClass_GraphicElementar* FDialogElement = nullptr;
  bool FPendingBreakUp = false;
  QString FDatabaseName;
  QString FDocumentName;
  qint32 FDocumentID = 0;
};
