#pragma once
// The tree of query-view layouts: the root (`TGClass_QVLayouts`) with its configuration,
// the layout lists loaded for it, its root folders and the objects selected in the object
// manager; the folders (a layout list or collection, a directory, a report, a group, all
// layouts of a list) and the layouts, whose layout files load in the background through
// `TQVLoader` (graphics/printing/TG_QVLoader.h).
//
// Everything here runs in the user-interface thread. The configuration lives in the user's
// settings below "ChildWindows\GRFMAIN"; the core ini file adds its own lists and folders,
// which are never written there.
//
// Layout identifiers: a layout file path, or "LAYOUT:"/"REPORT:", a name and, after the
// first "|", the layout-list file. A file named by an identifier, a favourite or a portal
// link is opened only when it lies below a configured layout folder, or is a configured
// layout list (canonical paths; a ".." part is refused), else 1044 with 1123.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_LayoutListCollections.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "graphics/printing/TG_QVInterfaces.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_GQResult.h"


class TGClass_FavouredLayouts;
class TGClass_QVLayout;
class TGClass_QVLayoutFolder;
class TGClass_QVLayouts;
class TQVLoader;
class IQVPrintPreview;

// Message numbers.
inline constexpr quint16 QX_QVUnableToOpenFile = 1686;     // "Unable to open file %s."
inline constexpr quint16 QX_QVLayoutNotInList = 3304;      // "The layout/the report %s is not part ..."
inline constexpr quint16 QX_QVFileNotOpened = 1044;        // "The file %s could not be opened."
inline constexpr quint16 QX_QVCheckLayoutFolders = 1123;   // "Test, whether the folder ... configured folders ..."
inline constexpr quint16 QX_QVAllLayouts = 3514;           // "All layouts"
inline constexpr quint16 QX_QVPleaseWait = 1997;           // "Please wait"

// The settings key of the query view (below the settings root of the current user).
inline const QString QVRegistryKey = QStringLiteral("ChildWindows\\GRFMAIN");

enum TQVLayoutFolderType : quint8 {
  qvlft_LayoutList = 0,
  qvlft_folder = 1,
  qvlft_report = 2,
  qvlft_group = 3,
  qvlft_allLayouts = 4,
};
enum QVLConfigRegOption : quint8 { CRG_FullSave = 0, CRG_SingleLL = 1 };
enum QVLConfigAutoFullScreenType : quint8 {
  qvft_never = 0,
  qvft_ever = 1,
  qvft_startlayout = 2,
  qvft_startportallayout = 3,
};

// Keys into the frame-class registry (no data).
#define QV_FRAME_KEY(Cls)            \
  class Cls : public TG_Quarlo {     \
    QUARLO_CLASS(Cls, TG_Quarlo)     \
   protected:                        \
    Cls() = default;                 \
  };
QV_FRAME_KEY(TGFrame_QVLayoutsFavoured)
QV_FRAME_KEY(TGFrame_QVLayoutsEGISPrint)
QV_FRAME_KEY(TGFrame_QVErrorLayout)
QV_FRAME_KEY(TGFrame_EGIS_PrintLayout)
#undef QV_FRAME_KEY

// ---------------------------------------------------------------------------------------
// The configuration (442).
class TGClass_QVLayoutsConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QVLayoutsConfig, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, LayoutLists, TGClass_StringList),
                        (Child, 2, LayoutFolders, TGClass_StringList))
 public:
  // A LayoutFolders made new (not read) holds the system layout folder.
  void InitProperties() override;
  // The ini-configured lists and folders from the core configuration.
  void InitRuntime() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

  void REGSave(QVLConfigRegOption AOption);
  void REGRestore(QVLConfigRegOption AOption);
  void MerkeLastLayout(TGClass_QVLayout* ALayout);
  bool IsListFromIniFile(const QString& AList) const;
  bool IsFolderFromIniFile(const QString& AFolder) const;

  QString LastLayoutList;
  QString LastLayoutParent;
  QString LastLayout;
  TGClass_QVLayout* LastLayoutObject = nullptr;
  qint32 LastObjectStartIndex = 0;
  QVLConfigAutoFullScreenType AutoFullScreenType = qvft_never;
  // The lists and folders of the core ini file ([LayoutLists], [LayoutFolders]), root macro
  // expanded; taken from the core configuration when the object is made.
  QStringList IniLayoutLists;
  QStringList IniLayoutFolders;

 protected:
  TGClass_QVLayoutsConfig() = default;
};

// The content of one folder (435): layouts and sub folders.
class TGClass_QVLayoutFolderObjects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QVLayoutFolderObjects, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TG_Quarlo))
 public:
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TGClass_QVLayout* FindChildLayout(const QString& ALayoutName);
  // Appends the direct layouts (not owned).
  void AddLayoutsToList(QList<TGClass_QVLayout*>& AList, bool& ReportHasMFrame, bool& ReportHasSFrame);

 protected:
  TGClass_QVLayoutFolderObjects() = default;
};

// The root folders (439).
class TGClass_QVLayoutFolders : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QVLayoutFolders, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QVLayoutFolder))
 public:
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_QVLayoutFolders() = default;
};

// One folder of the tree (433).
class TGClass_QVLayoutFolder : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QVLayoutFolder, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FolderName),
                    (Child, 2, FolderObjects, TGClass_QVLayoutFolderObjects))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  // A new folder sets the option to true under the key of an empty source name (its own
  // source name is not set yet): the key every folder without a source name reads.
  void InitRuntime() override;

  TGClass_QVLayouts* Root() const;
  // The settings option of the folder (absent or invalid: true).
  bool ImmediateCalculate() const;
  void SetImmediateCalculate(bool AValue);
  static QString OptionSection(const QString& ASourceName);

  void PrepareLayouts();
  TGClass_QVLayout* FindLayoutFile(const QString& AFileName);
  TGClass_QVLayoutFolder* FindFolder(const QString& AFolderName);
  TGClass_QVLayout* FindLayoutListLayout(const QString& AName, TGClass_QVLayoutFolder*& ParentReport);
  TGClass_QVLayout* FindLayoutListLayout(const QString& AName);
  void ResortFolderObjects();
  bool HasLayouts();
  void RemoveEmptyFolders();
  QString GetThumbPreviewText();
  void AddEGISFormatLayouts(bool CurrentMapView);
  void CheckLayoutSnippets(const QString& AbsoluteName);
  void CreateRealTimeThumbs() {}

  // New items of the folder.
  TGClass_QVLayoutFolder* AddSubFolder(TQVLayoutFolderType AType, const QString& AFolderName,
                                       const QString& ASourceName = QString());
  TGClass_QVLayout* AddLayout();
  // Every layout at any depth, in walk order.
  void CollectLayouts(QList<TGClass_QVLayout*>& AList);

  TQVLayoutFolderType LayoutFolderType = qvlft_folder;
  QString SourceName;
  TGClass_LayoutList* PLayoutList = nullptr;
  qint32 SpecialImageIndex = -1;

 protected:
  TGClass_QVLayoutFolder() = default;
  // The scan of a directory folder.
  void ScanDirectory();
  friend class TGClass_QVLayouts;
};

// The page-rendered event of a layout's graphic (the print preview takes the page).
using TQVPrintEvent_OnPageRendered = std::function<void(
    std::unique_ptr<QPicture> AMetafile, TQuarloPtr<TG_Quarlo> AQuarloGraphic, qint32 APageSizeX,
    qint32 APageSizeY, const QString& AGeneratorName, qint32 APageOfLayout, qint32 AMaxPageOfLayout,
    const QString& AObjectName, qint32 AObjectIndex)>;

// One layout of the tree (432).
class TGClass_QVLayout : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QVLayout, TG_Quarlo)
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return IsPortalLayout() ? 287 : 145; }
  QString GetFrameMainCaption() override;
  QString GetFrameMainHint() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  void BeforeLeaveNode() override;

  TGClass_QVLayouts* Root() const;
  TGClass_QVLayoutFolder* Folder() const;
  TGClass_GQResult* QOMObjects() const;  // "IERR:ParentLayouts" without root
  bool ImmediateCalculate() const;
  TGClass_LayoutList* ParentQLL() const { return FParentQLL; }
  TGClass_LayoutReferenceList* ParentQLC() const { return FParentQLC; }
  bool IsListLayout() const { return FParentQLL != nullptr; }

  void PrepareQVGraphic();
  void PrepareGraphicForQV();
  // 0: nothing to load; 1: pending or deferred; 2: a loader started.
  qint32 ExecuteGraphicLoader(IQVListItem* ListItem);
  bool GraphicNeeded();
  void LoadGraphicDone(TQVLoader* Sender);
  void QVListItemTimerHit();
  void RemoveFromListItem();
  const QImage* ThumbNeeded();
  void CreateRealTimeThumb();
  // The multi-object frames of the layout's document redraw their data sequences that show
  // all series (after the selected object of the list changed); nothing without a document.
  void RedrawAllMFrameDataSequences() {
    if (GGraphic) GGraphic->QView_RedrawAllMFrameDataSequences();
  }
  bool HasMFrame() const { return GGraphic && GGraphic->HasMFrames(); }
  bool IsPortalLayout() const { return GGraphic && GGraphic->PortalEnabled(); }
  bool IsEGISPrintLayout() const;
  QString AssignQVQOMObjects(bool AllowAssignStartObjectOnly);
  QString GetCOMParameter();
  QString LayoutFileName() const { return IsListLayout() ? QString() : FileName; }
  void SetParentLayoutList(TGClass_LayoutList* AList) { FParentQLL = AList; }
  void SetParentLayoutList(TGClass_LayoutReferenceList* AList) { FParentQLC = AList; }
  TGClass_QVLayout* FindPortalLayout(const QString& LayoutName);
  void SaveQVWork(TGClass_Graphic* SourceGraphic, bool RefreshGraphic);
  TGClass_QVLayout* SaveQVWorkAs(TGClass_Graphic* SourceGraphic, const QString& NewName);
  TGClass_QVLayoutFolder* GetSaveAsFolder();
  QString GetSaveAsNewFileName(const QString& NewName) const;
  bool HasSaveAsNewName(const QString& NewName);

  QString FileName;
  qint32 LayoutListID = -1;
  TGClass_Graphic* PLLGraphic = nullptr;
  TQuarloPtr<TGClass_Graphic> GGraphic;
  bool GGraphicCalculated = false;
  bool InGraphicLoader = false;
  IQVListItem* QVListItem = nullptr;
  std::unique_ptr<QTimer> QVListItemTimer;
  qint32 SingleFrameCount = 0;
  qint32 ObjectStartIndex = 0;
  QString LoadException;
  TG_Quarlo* ADCObject = nullptr;
  bool EGISPrintCalculated = false;
  bool ManualDataCalculated = false;
  TQuarloPtr<TGClass_IDList> PageStartsAtPerObject;
  std::function<void()> PrintEvent_OnNewPage;
  TQVPrintEvent_OnPageRendered PrintEvent_OnPageRendered;
  // How the selected objects are given to the graphic: its own AssignQOMObjects unless a
  // test replaces it (the arguments and result of AssignQOMObjects).
  std::function<QString(TGClass_Graphic& AGraphic, TG_Quarlo* ANode, TGClass_GQResult* AObjects, qint32 AStartIndex,
                        bool AllowAssignStartObjectOnly)>
      ObjectsToGraphic;
  // The print preview window while the layout prints into it (graphics/printing/TG_QVPrint.h).
  IQVPrintPreview* FDlgPrintPreview = nullptr;

 protected:
  TGClass_QVLayout() = default;
  TGClass_LayoutList* FParentQLL = nullptr;
  TGClass_LayoutReferenceList* FParentQLC = nullptr;
  // The loader that works for this layout (while InGraphicLoader), not owned.
  TQVLoader* FLoader = nullptr;
  TQVLoader* StartLoader(const QString& AFileName);
};

// ---------------------------------------------------------------------------------------
// The root (434).
class TGClass_QVLayouts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QVLayouts, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Config, TGClass_QVLayoutsConfig),
                    (Child, 2, LayoutLists, TGClass_LayoutLists),
                    (Child, 3, LayoutFolders, TGClass_QVLayoutFolders),
                    (Child, 4, QOMObjects, TGClass_GQResult))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return ShowFavouredLayouts ? 291 : 95; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  // --- building (the tree from its configuration)
  void PrepareFromConfig(QStringList& EStack);
  void RefreshFromConfig(QStringList& EStack);
  TGClass_QVLayoutFolder* AddLayoutList(const QString& AFileName, bool ARaiseException);
  TGClass_QVLayoutFolder* AddLayoutListFromFile(const QString& AFileName, bool ARaiseException);
  TGClass_QVLayoutFolder* AddLayoutCollectionFromFile(const QString& AFileName);
  TGClass_QVLayoutFolder* AddLayoutListFolder(TGClass_LayoutList* ALayoutList, TGClass_QVLayoutsConfig* ASearchFromConfig);
  TGClass_QVLayoutFolder* AddFolder(const QString& AFolderName);
  TGClass_QVLayout* AddSingleLayoutFile(const QString& ALayoutFile);
  TGClass_QVLayoutFolder* AddRunTimeFolder(TQVLayoutFolderType AFolderType, const QString& AName);
  void DeleteRunTimeFolder(TQVLayoutFolderType AFolderType, const QString& AName);
  void RefreshRunTimeFolder(TQVLayoutFolderType AFolderType, const QString& AName);
  void ResortRootFolders();
  void PrepareAllLayouts();

  // --- finding
  TGClass_QVLayoutFolder* FindARootFolder(TQVLayoutFolderType AFolderType, const QString& ASourceName);
  TGClass_QVLayout* FindLayoutFile(const QString& AFileName);
  TGClass_QVLayoutFolder* FindFolder(const QString& AFolderName);
  TGClass_QVLayout* FindLayoutListLayout(TGClass_QVLayout* ASourceLayout, const QString& ALayoutName);
  TGClass_QVLayout* COMLayoutNeeded(const QString& ACOMParam, bool ARefreshTree, TGClass_QVLayoutFolder*& AParentReport);
  TGClass_QVLayout* PortalLayoutNeeded(TGClass_QVLayout* ASourceLayout, const QString& ADestLayout);
  // 1044 with 1123 for AFileName (a portal link's layout that is found nowhere).
  [[noreturn]] static void RaiseFileNotAllowed(const QString& AFileName);

  // --- views and selection
  void FavouredLayoutsNeeded(TGClass_FavouredLayouts* AFavouredLayouts, QStringList& EStack);
  void HandleFavouredLayouts(TGClass_FavouredLayouts* AFavouredLayouts, QStringList& EStack, bool& DoAutoFullScreen);
  void RemoveJumpLayouts();
  void QVLayoutsHandleDataFromQOMObject(TG_Quarlo* AObject, bool AAppendData);
  // What the query view does when the object manager's selection reaches it: the layouts
  // take the object's objects, and the node's favourite layouts (none: the folder view)
  // choose the view and the start layout. True when the view should go to full screen.
  bool QOMSelectionReached(TG_Quarlo* AObject, bool AAppendData, QStringList& EStack);
  void CheckSelectDefaultNode();
  void CheckRefreshLayoutFile(const QString& AFileName, TGClass_Graphic* ChangedGraphic);
  void CheckRefreshLayoutListLayout(TGClass_QVLayout* ASourceQVLayout);
  void CheckLayoutSnippets(const QString& AbsoluteName);

  TQuarloPtr<TGClass_LayoutReferenceLists> FRuntimeQLCs;
  IQVObjectManagerNode* QOMNode = nullptr;
  qint32 LayoutCount = 0;
  bool ShowFavouredLayouts = false;
  bool OnlyFavouredLayoutsAllowed = false;
  bool ShowEGISPrintLayouts = false;
  QString LastFavouredLayouts;
  // One entry per resolved favourite: its identifier and the layout or report folder.
  QList<QPair<QString, TG_Quarlo*>> ActiveFavouredLayouts;
  // One entry per jump layout: its name and the layout.
  QList<QPair<QString, TGClass_QVLayout*>> ActiveJumpLayouts;
  // The tree's selection while no tree view is connected (what CheckSelectDefaultNode and
  // HandleFavouredLayouts select); a connected view selects the node as well.
  TG_Quarlo* SelectedNode = nullptr;

 protected:
  TGClass_QVLayouts() = default;
  void SelectNode(TG_Quarlo* ANode);
  void ClearTree();
};

// --- process-wide state (base/ProcessState.h) -------------------------------------------
// The root of the query view: set by the window that shows it, freed at program end.
TGClass_QVLayouts*& QVLayoutsRoot();
// Frees the root and clears the reference (program end).
void FreeQVLayoutsRoot();
