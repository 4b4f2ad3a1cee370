#pragma once
// The graphic document: one class behind both kinds of graphic file, a free graphic ("QGF")
// and a layout ("QLO", a page template whose object frames are filled with database objects
// when it is shown). It owns the page, the drawing layers, the element tree and the
// configuration children, keeps the run-time state of the editor (selection, update
// regions, status text, exception list) and answers what elements ask of their document
// through IQuarloGraphic.
//
// The file is a class stream behind a header naming the kind ("Quarlo20-CADGRF" or
// "Quarlo20-CADSHB") and the version 0.18. Versions 17 and 18 read as they are, 16 with
// 8-bit texts in the system code page; 15 and lower are refused until the import of the old
// object model exists. Saving writes a new file beside the target and puts it in place only
// when every byte reached the disk; loading reads into a new document and takes it over
// only when the whole stream was read.
//
// Child 8 is the master cross-section and child 13 the further sections; children 9 and 14
// the master site plan and the further site plans; each made when it is first needed (a
// document without them is stored as before). Child 16 (the object-type definitions kept
// with the document) is a class not built yet: a stored one is kept as read and written
// back unchanged; its accessor answers nullptr.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_MultiSelected.h"
#include "graphics/documents/TG_GraphicSections.h"
#include "graphics/documents/TG_SectionTool.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/primitives/World.h"
#include "graphics/elements/TG_ElementPortalLinks.h"
#include "graphics/elements/TG_GraphicAttributes.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SitePlanGraphic.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_GraphicUnitSystems.h"
#include "graphics/pages/TG_Layers.h"
#include "graphics/primitives/Quarlo.RenderContext.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objecttypes/TG_ObjectTypeDefinitionsCache.h"

class TGClass_Record;
class TGClass_Font;
class TGClass_BasicSign;
class TGClass_GraphicSign;
class TGClass_Section;
class TGClass_DrawPolyLine;
class TGClass_Sections;
class TGClass_SitePlan;
class TGClass_Siteplans;
class QPicture;
class QImage;
class IQuarloStoredThumb;
class QPainter;
class TQuarloSynPDFDocument;
class TQO_PortalData;
class TQO_LinkJumpItem;
class TGClass_Table;
class TStringList;
class TCustomIniFile;
class QRegion;
struct TQL_ELM_UngResult;

// Bits of GraphicOptions.
enum TGraphicOptionBit : int { gob_IsLayout = 0, gob_IsLodeportPrint = 1, gob_IsQuickLayout = 2 };

// Transient states of a document.
enum TGraphicState : quint8 { gsta_InBackStepStore = 0, gsta_InRemoveFromUI = 1, gsta_InFirstCalculation = 2 };

// The notification a document sends or posts to its window: the code in WParam, a detail in
// LParam. The event type is registered once per process.
QEvent::Type GraphicMessageType();
class TQuarloGraphicMessage : public QEvent {
 public:
  TQuarloGraphicMessage(quint32 AWParam, qint32 ALParam)
      : QEvent(GraphicMessageType()), WParam(AWParam), LParam(ALParam) {}
  quint32 WParam;
  qint32 LParam;
};

// Codes of the notifications.
enum TGraphicMessageCode : quint32 {
  gmc_StatusText = 1,
  gmc_ElementInserted = 2,
  gmc_Selection = 3,
  gmc_PageCount = 4,
  gmc_ShowActLayer = 5,
  gmc_SelectionRefresh = 16,
  gmc_DblClick = 25,
  gmc_ElementsMoved = 26,
  gmc_PageSize = 34,
  gmc_PortalLink = 30,
};

// Message numbers of the editing operations (the names of their undo steps and the texts
// of the Undo menu item).
inline constexpr quint16 QX_StepDraw = 1518;            // "draw"
inline constexpr quint16 QX_StepDelete = 1519;          // "Delete element(s)"
inline constexpr quint16 QX_StepChange = 1520;          // "change"
inline constexpr quint16 QX_StepCut = 1522;             // "Cut element(s)"
inline constexpr quint16 QX_StepDuplicate = 1523;       // "Duplicate element(s)"
inline constexpr quint16 QX_StepMove = 1524;            // "Move element(s)"
inline constexpr quint16 QX_StepScale = 1525;           // "Scale element(s)"
inline constexpr quint16 QX_StepInsert = 1527;          // "Insert element(s)"
inline constexpr quint16 QX_StepProperties = 1528;      // "Change properties"
inline constexpr quint16 QX_StepGroup = 1529;           // "Group elements"
inline constexpr quint16 QX_StepUngroup = 1530;         // "Ungroup"
inline constexpr quint16 QX_StepLock = 1531;            // "Lock elements"
inline constexpr quint16 QX_StepUnlock = 1532;          // "Unlock element"
inline constexpr quint16 QX_StepFix = 1533;             // "Fix"
inline constexpr quint16 QX_StepUnfix = 1534;           // "Make movable"
inline constexpr quint16 QX_StepToFront = 1535;         // "Bring to front"
inline constexpr quint16 QX_StepToBack = 1536;          // "Send to back"
inline constexpr quint16 QX_StepGroundSurface = 1538;   // "Ground surface"
inline constexpr quint16 QX_StepUndoCaption = 1547;     // "Undo"
inline constexpr quint16 QX_StepMergeGroups = 1574;     // "Merge groups"
inline constexpr quint16 QX_StepNewLayer = 1610;        // "Move to another layer"
inline constexpr quint16 QX_StepUndoInfo = 3252;        // "Safe information for undo function"
inline constexpr quint16 QX_StepConvertFrame = 4003;    // "Convert object frame"
inline constexpr quint16 QX_StepBreakLegend = 2693;     // "Break up legend"
inline constexpr quint16 QX_UndoMenuCaption = 20050;    // "&Undo\tCtrl+Z"
inline constexpr quint16 QX_UndoStepNotStored = 20051;  // "The undo step could not be stored: %s"
inline constexpr quint16 QX_AlignNoData = 1488;
inline constexpr quint16 QX_AlignCaption = 1489;
inline constexpr quint16 QX_AlignTooFar = 1490;  // %s

// A document over this size (bytes at the last save or load) shows the progress window
// while an undo step is written.
inline constexpr qint64 BackStepGaugeSize = 1024000;

// A mouse record of the editor view: the position in pixels of the view and the keys held.
struct TGraphicMouse {
  QPoint Pos;
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
};

// What the editor view draws over the document in its overlay pass, in page units: the
// rubber band, the outlines of a drag at its current offset, the alignment guides and the
// polyline's rubber segment. It is state, drawn anew on every paint; nothing is inverted.
struct TGraphicEditOverlay {
  bool RubberBand = false;
  TIntRect RubberRect;
  QList<TIntRect> Outlines;
  bool Segment = false;
  QLine SegmentLine;
  // The polyline point being dragged with the point tool and its offset: the polyline draws
  // the dragged point with its neighbours (nullptr: none).
  TGClass_DrawPolyLine* KnotPoly = nullptr;
  qint32 KnotByX = 0, KnotByY = 0;
  // Guides: the left, top, right and bottom edges shared with the selection.
  bool EdgeFlags[4] = {false, false, false, false};
  qint32 Edges[4] = {0, 0, 0, 0};
  void Clear() { *this = TGraphicEditOverlay(); }
};

// The class made by a creation tool; the kinds of the columns, charts and reports register
// theirs from their libraries. The document's own kinds are registered from the start.
void RegisterCreatableElement(quint16 AKind, TG_QuarloClass AClass);
TG_QuarloClass CreatableElementClass(quint16 AKind);
// Snapping to the snap points of the elements (the editor's switch; on by default).
bool& GraphicEditorSnap();
// Showing the cursor position while a tool other than the select tool moves (on by default).
bool& GraphicEditorShowCursor();

// The property frames of a document (stand-ins until the frames exist).
class TGFrame_GraphicReadOnly : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_GraphicReadOnly, TG_Quarlo)
 protected:
  TGFrame_GraphicReadOnly() = default;
};
class TGFrame_GraphicLayout : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_GraphicLayout, TG_Quarlo)
 protected:
  TGFrame_GraphicLayout() = default;
};

// Message numbers of the document.
inline constexpr quint16 QX_GraphicOpen = 1078;           // "Open graphic"
inline constexpr quint16 QX_GraphicUnableToOpen = 1632;  // %s
inline constexpr quint16 QX_GraphicChartsConverted = 3438;
inline constexpr quint16 QX_GraphicImportNotSupported = 7882;  // %s
// "The request names the layout %s with a folder: ..." (a web request's layout by a path)
inline constexpr quint16 QX_PortalLayoutNameRefused = 30270;

// Who names the layout of a portal request: a local caller gives the full file name of its
// own layout; the web service passes the name of the request, which is looked for only by
// plain name inside PortalLayoutFolders().
enum class TPortalLayoutSource : quint8 { LocalFile, ServiceRequest };

class TGClass_Graphic : public TG_Quarlo,
                        public IQuarloGraphic,
                        public IQuarloRenderContext,
                        public IQuarloStream,
                        public IQuarloSitePlanGraphic,
                        public IQuarloSectionGraphic,
                        public IQuarloGraphicImages,
                        public IQuarloObjectTypeDefinitionsCache {
  QUARLO_CLASS(TGClass_Graphic, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Word16, 1, LListID),
                        (Word32, 2, GraphicOptions),
                        (String, 3, Description),
                        (Child, 4, GraphicLayers, TGClass_GraphicLayers),
                        (Child, 5, GraphicPage, TGClass_GraphicPage),
                        (Child, 6, GraphicObjects, TGClass_GraphicObjects),
                        (Word32, 7, ReferenzGraphicOptions),
                        (Child, 10, QVConfig, TGClass_GraphicQVConfig),
                        (Child, 11, GraphicExtConfig, TGClass_GraphicExtConfig),
                        (Child, 12, GraphicAttributes, TGClass_GraphicAttributes),
                        (Child, 15, GraphicUnitSystems, TGClass_GraphicUnitSystems),
                        (Child, 16, ObjectTypeDefinitionsCache, TGClass_ObjectTypeDefinitionsCache))
 public:
  ~TGClass_Graphic() override;

  // --- overridden operations of the persistent class
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override { SetHelpClassID(33); }
  QString GetClassFileName() override { return FClassFileName; }
  void SetClassFileName(const QString& Value) override { FClassFileName = Value; }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return IsLayout() ? 145 : 59; }
  void SaveQuarloClassToStream(TQuarloStream& S) override;
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  QString GetDocumentType() override { return IsLayout() ? QStringLiteral("QLO") : QStringLiteral("QGF"); }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override;
  TG_Quarlo* TreeViewUI_DefaultClass() override { return GetGraphicLayers(); }
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  qint32 GetHelpClassID(TG_Quarlo* ReferenzType) override;

  // --- IQuarloStream: the layout record when IsLayout, else the graphic record; 3000.
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  // --- IQuarloRenderContext
  TQuarloRenderContext RenderContext() override { return FRenderContext; }
  void SetRenderContext(TQuarloRenderContext AValue) { FRenderContext = AValue; }

  // --- children
  TGClass_GraphicLayers* GetGraphicLayers() const { return GraphicLayers(); }
  TGClass_GraphicPage* GetGraphicPage() const { return GraphicPage(); }
  TGClass_GraphicObjects* GetGraphicObjects() const { return GraphicObjects(); }
  TGClass_GraphicQVConfig* GetQVConfig() const { return QVConfig(); }
  TGClass_GraphicExtConfig* GetGraphicExtConfig() const { return GraphicExtConfig(); }
  TGClass_GraphicAttributes* GetGraphicAttributes() const { return GraphicAttributes(); }
  TGClass_GraphicUnitSystems* GetGraphicUnitSystems() const { return GraphicUnitSystems(); }
  // The master cross-section (child 8); nullptr while the document has none.
  TGClass_Section* GetMasterCross() const;
  // The master cross-section, made when there is none.
  TGClass_Section* MasterCrossNeed();
  // The further cross-sections (child 13, TGClass_Sections); nullptr while the document has
  // none, made by SubSectionsNeed.
  TGClass_Sections* GetSubSections() const;
  TGClass_Sections* SubSectionsNeed();
  // The master site plan (child 9) and the further site plans (child 14); nullptr while
  // the document has none.
  TGClass_SitePlan* GetMasterSitePlan() const;
  TGClass_SitePlan* MasterSitePlanNeed();
  TGClass_Siteplans* GetSubSiteplans() const;
  TGClass_Siteplans* SubSiteplansNeed();
  // Whether the graphic's geothermal special function is active (its extension parameters).
  bool HasGeothermicSpecialFunction() const { return AdHocSpecialFunctionVIRAGeothermic(); }
  // The object-type definitions kept with the document (child 16), shared by the objects
  // that its frames load.
  TGClass_ObjectTypeDefinitionsCache* GetObjectTypeDefinitionsCache() const { return ObjectTypeDefinitionsCache(); }

  // --- IQuarloObjectTypeDefinitionsCache: the objects of the frames find their definitions
  // here. Clearing keeps the definitions that an object loaded in a top-level frame still
  // uses (RemoveUselessObjectTypeDefinitions); the other two go to child 16.
  void ClearObjectTypeDefinitionsCache() override { RemoveUselessObjectTypeDefinitions(); }
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(TGClass_ObjectTypeDefinitions* ASourceDefinition,
                                                                   quint8 ACacheOptions, QString& AResultGUID) override;
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(const QString& AGUID) override;
  void RemoveUselessObjectTypeDefinitions();

  // --- options and small properties
  void SetGraphicOption(int ABit, bool AValue);
  bool GetGraphicOption(int ABit) const { return (GraphicOptions() >> ABit) & 1; }
  // Bit 0, or an owner of class 201 (a layout collection).
  bool IsLayout() const;
  void SetIsLayout(bool AValue) { SetGraphicOption(gob_IsLayout, AValue); }
  bool IsQuickLayout() const { return GetGraphicOption(gob_IsQuickLayout); }
  void SetIsQuickLayout(bool AValue) { SetGraphicOption(gob_IsQuickLayout, AValue); }
  bool IsLodeportPrint() const { return GetGraphicOption(gob_IsLodeportPrint); }
  bool IsTiledQuickLayout() const;
  // An owner of class 110 (the document is a picture inside another graphic).
  bool IsInsertedPicture() const { return HasAsParent(110); }
  bool CanEdit() const { return !IsLodeportPrint() && !IsQuickLayout(); }
  bool CanPrint() const { return true; }
  bool CanPrintFromPortalDisplay() const { return CanPrint(); }
  quint8 ActLayer() const { return GetGraphicLayers()->ActLayer(); }
  // "untitled" while the document was never saved or loaded, else the file name part.
  QString GetShortFileName() const;
  // Description, else the short file name without extension; characters not allowed in
  // file names become "_".
  QString GetPrintFileName() const;
  void SetMsgWinHandle(QObject* AMsgWinHandle) { MsgWinHandle = AMsgWinHandle; }
  // The next session number of the process (1 to 65535, then 1 again; numbers of documents
  // still open are skipped) into SessionID. The document's own sign library of the old
  // number is unloaded.
  void CreateSessionID();
  void ReleaseSessionID();
  bool HasGraphicState(TGraphicState AState) const { return AState <= 7 && (GraphicStates >> AState) & 1; }
  bool NotHasGraphicState(TGraphicState AState) const { return !HasGraphicState(AState); }
  void IncludeGraphicState(TGraphicState AState) { GraphicStates |= quint8(1u << AState); }
  void ExcludeGraphicState(TGraphicState AState) { GraphicStates &= quint8(~(1u << AState)); }
  // Current page and page count of the page information.
  qint32 GetActiveGraphPage() const;
  void SetActiveGraphPage(qint32 AValue);
  TIntRect GetFullPageRect();

  // --- notifications: nothing without a message window
  void SendGraphicMessage(quint32 ACode, qint32 ADetail);
  void PostGraphicMessage(quint32 ACode, qint32 ADetail);

  // --- files
  // Writes the document through a new file beside AFileName that replaces it only when it
  // was written whole (the old file stays on any failure). An empty Description becomes the
  // file name without folder, cut before its first ".".
  void SaveToFile(const QString& AFileName);
  // Reads the file (error 3692 when it does not exist; any error with the detail 1632),
  // then runs the first calculation. The progress window shows "Open graphic".
  void LoadFromFileExt(const QString& AFileName, QObject* AMsgWinHandle);
  void LoadFromFileExt(const QString& AFileName) override { LoadFromFileExt(AFileName, nullptr); }
  // A new, independent document; AsLayout makes it a layout.
  TQuarloPtr<TGClass_Graphic> GetCopyOfGraphic(bool AsLayout, bool LayoutListLost);
  // Makes pictures that refer to the layout list self-contained: every picture element of the
  // tree that shows a picture of the list takes that picture's data, kind and format (a name
  // the list lacks is skipped; nothing without a list).
  void BeforeLayoutListLost(TG_Quarlo* ALayoutList);

  // --- calculation and quick view
  void CALC_Initialization() override;
  // Every top-level element calculates (after a load: AfterLoad).
  void CalcAllDraw(TDeviceContext* CalcDC, bool AfterLoad);
  // Live selectors: one per stored class that something handles.
  void QView_CreateClasses();
  void QView_PrepareClasses();
  // The first element handling the config that fills it; when none does, the master site
  // plan, when it handles it.
  void QView_PrepareClass(TG_Quarlo* AConfig);
  void QView_RefreshClasses();
  // The layer list for the layer selector (with quick-setting layers), else the first
  // element that handles it, else the master site plan's answer.
  TG_Quarlo* QView_GetQVClassHandler(TG_Quarlo* ASelector) override;
  // 263 (the page frame's change) lays the new page out and leaves the document current;
  // the site-plan scale goes to the master site plan; any other config to every element
  // handling it. The pages are counted again after every change.
  void QView_DoPropChange(TG_Quarlo* AConfig, qint32 TheAction);
  void QView_AllParamsToGraphic();
  // The same as QView_PrepareClasses.
  void QView_PrepareInternalClasses() { QView_PrepareClasses(); }
  // Empties AReferences (a TGClass_QVC_ElementReferences), then every element of a visible
  // layer, over the whole tree, adds its references for the selector.
  void QView_GetQVClassHandlerReferences(TG_Quarlo* AConfig, TG_Quarlo* AElementTypes, TG_Quarlo* AReferences);
  // The quick-view selectors the frames' members offer: AList cleared, then the names
  // sorted without regard to case (of names differing in case only the first stays), each
  // with its selector object; the config's SelectorInstance becomes the one of its
  // SelectorName (nullptr when none).
  void QView_GetQVSelectorNames(TGClass_QVC_SelectionSelElement* AConfig, TStringList& AList);
  // The "$%SELECTORCONTENT:name[@option]$" fields of a text: a selector with a parameter
  // gives its parameter text (through its dictionary unless the option starts with "C":
  // "R" the standard text, else the plain text), one without its expression. An unknown
  // name ends the replacing, the rest of the text stays as it is.
  QString QView_ReplaceSelectorContent(const QString& AText, bool AUseRTF, bool& AHasSelectorContent) override;
  TG_Quarlo* QView_GetSelectorByName(const QString& AName) override;
  // Every variable text of the tree that showed selector content expands its text anew.
  void CALC_SelectorContentTextElements();
  // Before a quick-view list shows the layout: selection reset, selectors rebuilt, a new
  // thumbnail, the quick-layout switch on.
  void QView_PrepareGraphic();
  // The selected object of every top-level multi-object frame.
  void QView_SetSelectedObjectIDsToMFrames(const QString& AINVID);
  // Every top-level multi-object frame redraws its data sequences that show all series.
  void QView_RedrawAllMFrameDataSequences();
  // The first live selector of that class; nullptr when none.
  TG_Quarlo* QView_FindLiveConfig(TG_QuarloClass AClass) const;

  // --- selection
  void Q4_ResetAllSelection();
  void Q4_ShowActLayer() { PostGraphicMessage(gmc_ShowActLayer, 0); }
  // Whether an element counts as selected: Selected, and on the active layer unless all
  // layers are enabled.
  bool ElementIsSelected(TGClass_GraphicElementar* AElement) const;

  // --- layers, state and queries
  qint32 LAYER_GetNumber(const QString& AName) { return LAYER_NumberByName(AName); }
  bool LAYER_IsDrawingLayer(qint32 ALayer) { return LAYER_IsUserLayer(ALayer); }
  void EXCEPTION_ClearStack() { ExceptionStack.clear(); }
  bool INFO_NeedLegendReCalc();
  bool INFO_NeedPrintReCalc();
  void CheckLegendCalcDraw();
  // The union of the extents of the selected top-level elements; (-1, -1, -1, -1) for none.
  TIntRect INFO_GetExtent();
  void OBJECTS_RenumberSortIDs() { SetObjectSortIDs(); }
  TGClass_GraphicObjects* OBJECTS_GetElementList() const { return GetGraphicObjects(); }
  // The redraw notification (code 16, value 1) posted to the window.
  void UI_PostRedraw() { PostGraphicMessage(gmc_SelectionRefresh, 1); }
  // Every top-level element drops its attribute data, the attributes take the new layer
  // description descriptor, the document is marked changed.
  void ATTRIBUTES_ChangeLTPDescriptor(const QString& ANewDescriptor);
  // Every top-level group or frame refreshes its data (with the flag), then the pages are
  // recounted.
  void FullReCalculation(bool AClearFrameQueryParams);
  // A picture (or variable picture) element, or a report element, at the top level or a
  // member of a top-level group (not deeper).
  bool INFO_HasPictureElement();
  bool INFO_HasReportElement();
  // The document's calculated values appended to a calculation record (GetPageMacroValues).
  void INFO_AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars* AList);
  void GetPageMacroValues(TLTO_CalculatedLocTypeVars* CalcVars) override { INFO_AddCalculatedLocTypeVars(CalcVars); }
  // The loaded object of the first single-object frame; nullptr when it has none.
  TG_Quarlo* GetFirstFrameObject() override;
  // --- links of elements: the site plans by name (master first), the section of a layer
  void LINK_GetSitePlanNames(TStringList& AList) override;
  TG_Quarlo* LINK_FindSitePlan(const QString& AName) override;
  TG_Quarlo* LINK_GetSectionOfLayer(qint32 ALayer) override;
  // --- IQuarloGraphicImages: a picture element of the image bytes, appended to the list
  // (the top-level list for nullptr); nullptr for bytes that are no image.
  TG_Quarlo* OBJECTS_AddImage(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 AXWide, qint32 AYWide,
                              qint32 ALayer, const QByteArray& AImage) override;
  // ==== fill-pattern signs drawn in the document (TG_GraphicSigns.cpp) ====
  // The layers "fill pattern rectangle" and "fill pattern symbols" both exist.
  bool IsSignGraphic();
  // The sign of the cell and its parts, with its lines in the sign-table text form appended
  // to AsciiDef; nullptr without the two layers or a cell rectangle.
  TQuarloPtr<TGClass_BasicSign> CreateSignFromGraphic(QStringList& AsciiDef);
  // Rebuilds the document's own sign library and gives its sign to the preview shapes.
  void SIG_Change();
  bool AssignGraphicSignToObjects(const QList<TG_Quarlo*>& Objects, TGClass_GraphicSign* ASign);
  void LoadUsedSgnTabs(const QString& ChangeQUARDEF);
  void ChangeQUARDEFSign();
  // "$MS" and the session number as five digits.
  QString SessionSignLibName() const;
  // The polylines of an ungenerate line file appended to ElementList (TG_GraphicUngenerate.h).
  void OBJECTS_LoadUngenerateLin(TG_Quarlo* ElementList, const QString& FName, quint8 PolyLayer,
                                 TQL_ELM_UngResult& UngResult) override;

  // --- IQuarloGraphic
  QString GraphicFileName() const override { return FClassFileName; }
  bool GraphicForWebRequest() const override { return PortalServiceDocument; }
  TG_Quarlo* GraphicCurrentObject() const override;
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout* ALayout) override { LAYOUTSNIPPETS_RemoveLayout(ALayout); }
  void RemoveAllEmbeddedLayouts() override { LAYOUTSNIPPETS_RemoveLayouts(); }
  bool GetIsLayout() override { return IsLayout(); }
  bool GetPortalEnabled() override;
  bool IsInFirstCalculation() override { return HasGraphicState(gsta_InFirstCalculation); }
  void SetGraphicChanged() override { IsBadGraph = true; }
  void PostSelectionRefresh() override { PostGraphicMessage(gmc_SelectionRefresh, 1); }
  void PostFramesRefresh(int AParam) override { PostGraphicMessage(gmc_ElementsMoved, AParam); }
  // A site plan was laid out anew: its frame shows the plan's new size.
  void SITEPLAN_PostRefresh() override { PostFramesRefresh(9); }
  QString GetUnitSystemName() override { return GetGraphicUnitSystems()->DefaultUnitSystem(); }
  void AddExceptionMessages(const TStringList& AList) override;
  TG_Quarlo* GetLayoutList() override;
  bool IsInBackStepStore() override { return HasGraphicState(gsta_InBackStepStore); }
  QString LAYER_GetName(qint32 ALayer) override;
  qint32 LAYER_NumberByName(const QString& AName) override;
  qint32 LAYER_GetActLayer() override { return ActLayer(); }
  bool LAYER_IsVisible(qint32 ALayer) override;
  bool LAYER_IsSectionObjectLayer(qint32 ALayer) override;
  bool LAYER_IsSitePlanLayer(qint32 ALayer) override;
  bool LAYER_IsEmbeddedLayoutLayer(qint32 ALayer) override;
  bool LAYER_IsUserLayer(qint32 ALayer) override;
  bool LAYER_IsEditable(qint32 ALayer) override;
  bool LAYER_AllEnabled() override { return GetGraphicLayers()->UseAllLayers(); }
  void LAYER_Delete(qint32 ALayer) override;
  void LAYER_SetLayerName(qint32 ALayer, const QString& AName) override;
  qint32 LAYER_Define(qint32 ALayer, const QString& AName, qint32 AOption) override;
  bool LAYER_IsVisibleOnOutput(qint32 ALayer, TQL_DestType ADestination) override;
  // Kind 1 the printer, 3 the screen, 0 the current display.
  bool LAYER_IsVisibleOnOutputKind(qint32 ALayer, qint32 AKind);
  TGClass_GraphicPage* GetPreparedGraphicPage() override;
  qint32 GetPageSizeX() override;
  qint32 GetPageSizeY() override;
  void ClearUpdateRect() override { Q4_UpdRectNew = TIntRect{}; }
  void AddToUpdateRect(const TIntRect& ARect) override;
  void AddToOldUpdateRect(const TIntRect& ARect) override;
  TG_Quarlo* GetGraphicObjectsIntf() override { return GetGraphicObjects(); }
  void SetObjectSortIDs() override;
  void OBJECTS_DeleteByLayer(qint32 ALayer) override;
  bool OBJECTS_ArangeElementsForward(qint32 ALayer) override;
  bool OBJECTS_ArangeElementsForward(TGClass_GraphicObjects* AObjects, qint32 ALayer, TIntRect& AInvRect);
  bool OBJECTS_ArangeElementsBackward(TGClass_GraphicObjects* AObjects, qint32 ALayer, TIntRect& AInvRect);
  // The selected elements to the back or the front of their list: of the top-level list and
  // of the member list of every top-level group that is not selected itself (a selected group
  // moves as a whole). AInvRect becomes the extent of the selection; the document is marked
  // changed and one undo step stored ("Send to back", "Bring to front"), even when nothing
  // moved.
  void OBJECTS_ArangeBackward(TIntRect& AInvRect);
  void OBJECTS_ArangeForward(TIntRect& AInvRect);
  // Every element of a layer (-1: the layer chosen in the layer list) to the back or the
  // front, in the top-level list and in each top-level group's member list; AInvRect the
  // extent of what moved. Changed mark and undo step only when something moved.
  void OBJECTS_ArangeLayerBackward(TIntRect& AInvRect, qint32 ALayerNumber);
  void OBJECTS_ArangeLayerForward(TIntRect& AInvRect, qint32 ALayerNumber);
  TG_Quarlo* OBJECTS_AddRectangle(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 AXWide, qint32 AYWide,
                                  qint32 ALayer, TGClass_SignOutLine* ASignOutLine) override;
  TG_Quarlo* OBJECTS_AddLine(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 AXWide, qint32 AYWide,
                             qint32 ALayer, TGClass_OutLine* ALine) override;
  TG_Quarlo* OBJECTS_AddText(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 ALayer, const QString& AText,
                             quint16 AAlign, TGClass_Font* AFont) override;
  TG_Quarlo* OBJECTS_AddTextClipped(TG_Quarlo* AElementList, qint32 ALayer, const QString& AText, TGClass_Font* AFont,
                                    qint32 AX, qint32 AY, qint32 AWidth) override;
  TG_Quarlo* OBJECTS_AddSymbol(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 AXWide, qint32 AYWide,
                               qint32 ALayer, TGClass_GraphicSymbol* AGraphicSymbol) override;
  // The document-wide cache of the documents of the objects shown in its frames.
  TG_Quarlo* GetADCObjectsCache() override;
  TG_Quarlo* GetGraphicAttributesIntf() override { return GetGraphicAttributes(); }

  // ==== output: recorded pages, PDF, image files, clipboard (TG_GraphicOutput.cpp) ====
  // Bits of GetMetaFile: all elements (else the selected ones), the whole page (else the
  // extent of the drawing), no calculation first.
  enum : int { mfo_All = 1, mfo_WholePage = 2, mfo_NoCalc = 4 };
  // The page (or the extent) recorded as a picture owned by the caller; its bounding
  // rectangle is the picture's size. An empty picture when the extent is empty.
  std::unique_ptr<QPicture> GetMetaFile(int MetaFileOptions);
  std::unique_ptr<QPicture> RebuildMetaFile(qint32 APageOfLayout);
  // 1 + the larger page side / 32000: device coordinates stay below 32000.
  static qint32 MetaFileDivisor(qint32 APageSizeX, qint32 APageSizeY);
  // Every top-level element calculates on the reference context; the new update region is
  // emptied first and the pages recounted.
  void CalcAllDraw();
  // The geothermal search of a layout: its extension parameter "SpecialFunction" names it
  // (any case).
  bool AdHocSpecialFunctionVIRAGeothermic() const;
  // The documents of DataBase changed: every top-level group (frames too) brings its
  // document pictures up to date; when one changed, the document recalculates and its view
  // is refreshed.
  void ADCDataChanged(TG_Quarlo* DataBase);
  // A top-level single-object frame has that object connected.
  bool HasJoinedLoc(const QString& APrjID, qint16 ALocID) const;
  // Every top-level element recalculates its world coordinates (after a projection change).
  void CalcAllWorldCoord();
  // The geothermal search of the special function: the first single-object frame (bound to a
  // database) shows a run-time object of the search point filled by the search, and with
  // "CreateSitePlan" the master site plan places the found boreholes in a window of the
  // largest calculation distance around the point. Errors pass to the caller with the
  // frame's cache left empty; the document's changed state stays as it was.
  void VIRA_CalculateGeothermicFrame();
  // The area class of the record by the chart element of the first single-object frame;
  // empty without such a frame or chart.
  QString CALC_FrameChartAreaClassification(const TGClass_Record& ARecord);
  // Every top-level single-object frame showing the object of a navigation node (a node of
  // an object or measuring point) connects the node again and recalculates.
  void UpdateJoinedObjectFromQOM(TG_Quarlo* QOMObject);
  // The pages from print page AStartPageNumber; the print page after the last one.
  qint32 AttachToPDFDocument(TQuarloSynPDFDocument& APdf, qint32 AStartPageNumber, bool AutoClose);
  // An existing file is replaced only when the user answers Yes (message 6006).
  void WriteToPDF(const QString& AFileName);
  QByteArray WriteToPDFStream();
  // One file per page: page 1 to AFileName, page i to "<name> (i).<ext>".
  void WriteToBMP(const QString& AFileName);
  void WriteToJPG(const QString& AFileName);
  void WriteToPNG(const QString& AFileName);
  static QString PageFileName(const QString& AFileName, qint32 APage);
  QByteArray GetJPGStream(qint32 PageNumber, qint32 MaxResolution, TQL_DestType Destination, qint32& W, qint32& H,
                          qint32 Quality = -1);
  QByteArray GetPNGStream(qint32 PageNumber, qint32 MaxResolution, TQL_DestType Destination, qint32& W, qint32& H,
                          bool DrawNoData = false);
  // The bytes of one page (or of all pages for PDF) for the automation interface.
  QByteArray GetImageData(const QString& OutFileName, qint32 ImageType, qint32 MaxResolution, qint32 Compression,
                          qint32 PageNumber, qint32 PageCount);
  QImage CreateBitmap(const TIntRect& VisRect, qint32 W, qint32 H, qint32 PixFormat, qint32 PageNumber,
                      bool DrawNoData, TQL_DestType Destination);
  QImage CreateBitmap(qint32 MaxResolution);
  qint32 GetMaxExtend();
  void GetMaxExtendSize(qint32 MaxExtend, qint32& W, qint32& H, qint32& dpm);
  TIntRect GetFittedGraphicRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom);
  TWO_System InitStretchDraw(const TIntRect& DestRect, bool Fit);
  void StretchDraw(TDeviceContext& DrawDC, const TQL_DrawOptions& DrawOpt, const TIntRect& DestRect, bool Fit);
  void PrepareDrawQuarloClass(TGDrawOptions* ExtendedPrepareOptions) override;
  bool DrawQuarloClass(QPainter* DrawDC, qint32 PixelsPerInch, QRect& DestinationRectangle, const QRect& ClipRectangle,
                       TGDrawOptions* ExtendedDrawOptions) override;
  // The class stream of the (selected) elements and a PNG picture of them; failures are
  // swallowed.
  void IntCopyToClipboard(bool QuarloObj, bool MetaObj, bool CopyAll);
  // The last image size and error code of the automation interface.
  qint32 LastImageWidth = 0;
  qint32 LastImageHeight = 0;
  qint32 LastAutomationError = 0;
  // True for a document the web service loaded for a request: names its elements take from
  // data are then looked up only inside the configured folders.
  bool PortalServiceDocument = false;
  // ==== end of output ====

  // ==== editing (TG_GraphicEditing.cpp) ====
  // --- undo steps: each a class stream of the whole document
  void InitialisizeBackSteps();
  // The step list with the current state as its first, unnamed step.
  void PrepareBackFunction();
  void ResetBackStream();
  // A snapshot named ATPref + the text of AText; false when none was stored. A failure to
  // write it is reported (LastBackStepError, the exception list), never raised.
  bool StoreToBackStream(const QString& ATPref, quint16 AText, bool DisableGauge = false);
  void FreezeBackStream();
  qint32 GetActBackStep() const;
  qint32 GetBackStepCount() const;
  qint64 GetBackStepMemory() const;
  bool AllowBack() const;
  bool AllowRecall() const;
  bool BackStepInProps() const;
  // "&Undo: <name>\tCtrl+Z"; the plain caption while no step names the last edit.
  QString GetBackStepMenuName();
  // Undo and Redo: the state of the step before or after the current one, read back from
  // its stream; false when there is none.
  bool UndoBackStep();
  bool RedoBackStep();

  // --- selection and element queries
  TGClass_GraphicElementar* Q4_GetFirstGroupByType(const TQL_OTypeSet& AElementTypes) const;
  TGClass_GraphicElementar* FIND_SFrameElementByIdent(quint16 AIdent, const QString& ALayerName) const;
  qint32 Q4_CountElementsByType(quint16 WhatType) const;
  qint32 SingleFrameCount() const { return Q4_CountElementsByType(QLOT_SObjectFrame); }
  bool HasSFrames() const { return SingleFrameCount() > 0; }
  bool HasMFrames() const { return Q4_CountElementsByType(QLOT_MObjectFrame) > 0; }
  void GetSimpleLayerElements(quint8 ALayer, const TQL_OTypeSet& AElTypes, QList<TGClass_GraphicElementar*>& AObjects) const;
  quint16 Q4_GetEqualSelectedObjects() const;
  bool CanSelectEqual() const { return CanEdit() && Q4_GetEqualSelectedObjects() != QLOT_Null; }
  void Q4_SelectEqualObjects(TDeviceContext* DC, const TWO_System& World, quint16 WhatID);
  TGClass_GraphicElementar* DragOver(const TWO_System& World, const QPoint& MPos, const TQL_OTypeSet& WantedTypes,
                                     bool& Accept) const;
  bool Q4_RightInfoOK(const TWO_System& World, const QPoint& AMousePos, TQL_RightInfo& ARightInfo,
                      TGClass_GraphicElementar*& ARightElement);
  void Q4_ClearUpdRectNew() { Q4_UpdRectNew = TIntRect{}; }
  void Q4_AddToUpdRectNew(const TIntRect& ARect) { AddToUpdateRect(ARect); }
  void Q4_AddToUpdRectOld(const TIntRect& ARect) { AddToOldUpdateRect(ARect); }
  // Selection reports: recount the selection and tell the window (code 16, value 1).
  void Q4_SelectionChangedSelectUnknown();
  void Q4_SelectionChangedUnselectAll();
  void UI_UnselectAll();
  bool SetSelectionToThis(TGClass_GraphicElementar* AnElement);
  qint32 Q4_CountSelectedGroupsByType(quint16 WhatType) const;
  // Every top-level element sets its selection (drawing on DrawDC when given); the flag
  // alone without drawing.
  void SetFullSelection(TDeviceContext* DrawDC, const TWO_System& World, bool SetIt);
  void SetAllSelectionFlag(bool SetIt);
  // The only selected element of the whole tree (a selected group stands for its members);
  // nullptr for none or several. The same over the groups.
  TGClass_GraphicElementar* Q4_GetSingleSelectedObject() const;
  TGClass_GraphicElementar* Q4_GetSingleSelectedGroup() const;
  // Recounts the selection into the multiple selection list; the count.
  qint32 Q4_CountSelectedObjects() { return RecountSelection(); }
  // Selected top-level elements that may be deleted in their group, and selected members of
  // unselected top-level groups that may.
  qint32 CountSelectedOnlyDelAV() const;
  bool Q4_SelectedElementHasType(quint16 WhatType) const;
  // The first or last top-level element that is not selected; nullptr when none.
  TGClass_GraphicElementar* GetFirstUnselectedObject() const;
  TGClass_GraphicElementar* GetLastUnselectedObject() const;
  // The screen rectangles of the old and new update regions united into AInvRgn.
  void CalcInvRgn(const TWO_System& ScreenWorld, QRegion& AInvRgn) const;
  // Every element of the tree drops its screen buffer.
  void ClearScreenBuffers();
  // Every top-level element adds its elements of that name to the collection.
  void FindElementsByName(const QString& AName, TG_Quarlo* ACollection);
  // --- status texts (the text, then notification 1; then the selection notification 3)
  void RefreshStatusBarText() { Q4_StatusTexts(); }
  void Q4_NoObjectMessage();
  void Q4_MoreThenOneObjectMessage();
  // The position of the one selected element reported (notification 3 with 1), no new text.
  void Q4_OneObjectKoordMessage() { SendGraphicMessage(gmc_Selection, 1); }
  void Q4_SelectionChangedToOne();
  void Q4_CoordChangedUnknown();
  // The print frame of a zoomed cross-section an outside caller asks for ([Method]
  // Name=ZoomCrossSection with X1, Y1, X2, Y2 and Resolution): the rectangle "system print
  // frame" on the layer of that name, placed over the section's paper range and between the
  // lines "system print frame Top" and "... Bottom", selected; nullptr for another method.
  TGClass_GraphicElementar* COM_OpenGraphicFile(const TCustomIniFile& AParams);

  // --- editing commands
  void Clone(const TWO_System& World, TIntRect& InvRect);
  bool DeleteGraphicElements(qint32 LayerID, bool FromCut);
  // Drops an element that is being deleted from the single, group and multiple selection.
  void ForgetSelected(const TGClass_GraphicElementar* AElement);
  void DeleteActKnoten(TIntRect& InvRect);
  // The document's own elements (class stream under the clipboard format of class streams),
  // else a PNG picture through the picture element factory.
  bool UI_PasteFromClipboard();
  // The elements of a class stream of a TGClass_GraphicObjects (outside bytes: read with
  // the checked reader; EQuarloError when damaged, nothing changed then).
  bool PasteElementsFromStream(TQuarloStream& S);
  static TQuarloPtr<TGClass_GraphicObjects> ReadPastedElements(TQuarloStream& S);
  bool PastePictureFromPng(const QByteArray& APng);
  bool AssignPropsFromPalette();
  bool DoArangeNN();

  // --- fixing, locking, layers, groups, frames, pages, typed coordinates
  void FixSelectedObjects(bool DoBackStreaming);
  void UnFixSelectedObjects(bool DoBackStreaming);
  void EnableDisableGroupElements(bool EnableIt);
  void SetNewLayerForSelectedObjects(quint8 AChgLayer);
  bool CanCreateGroup() const;
  void CreateGroup(TIntRect& AInvRect);
  bool CanDestroyGroup() const;
  void DestroyGroup(TIntRect& AInvRect);
  bool CanJoinGroups() const;
  void JoinGroups(TIntRect& AInvRect);
  void ChangeFrame(TGClass_GraphicElementar* SourceFrame, TIntRect& AInvRect);
  bool CanSetNewPage() const;
  void SetNewPage();
  void SetNewPage(qint32 NewPageSizeX, qint32 NewPageSizeY);
  void SetGRLPagesC();
  // The caller corrects the typed values first, then applies them.
  void CorrectPosChanging(TGClass_GraphicElementar* TheObj, TQL_ObjPKoord& APos);
  bool ChangeObjKoord(TGClass_GraphicElementar* TheObj, const TQL_ObjPKoord& NewPosition);
  void GetExtRForSelectedTypes(const TQL_OTypeSet* ElTypes, TIntRect& AInvRect) const;
  void GetExtRForLayerElements(quint8 ALayer, TIntRect& AInvRect) const;
  // Every layer's ObjCount := the number of elements of the whole tree on it.
  void CountLayerElements();

  // --- the section tool
  void ResetSectionTool() { SectionTool->Reset(); }
  bool SectionToolStarted() const { return SectionTool->ToolStarted; }
  void SetSectionToolStarted(bool AValue) { SectionTool->ToolStarted = AValue; }
  void FindSectionToolLayer(const QPoint& WorldMousePos, bool ShiftPress);
  // Marks the picked ranges in the overlay pass: squares of the section colour at the four
  // corners of each range (drawn as state, not by inverting pixels).
  void ShowSelectedSectionToolLayers(QPainter& APainter, const TWO_System& World) const;
  bool UI_AddSectionToolPoly(TGClass_SignOutLine* ASignOutLine);

  // --- interactive editing (TG_GraphicInteractive.cpp): the editor view forwards its mouse
  // records with the current tool; positions are turned into page units with UIScreenWorld.
  void UI_LButtonDown(quint16 QLObjType, const TGraphicMouse& AMouse);
  void UI_LButtonMouseMove(quint16 QLObjType, const TGraphicMouse& AMouse);
  void UI_LButtonUp(quint16 QLObjType, const TGraphicMouse& AMouse, TIntRect& InvRect);
  bool UI_LButtonDblClk(const QPoint& AMousePos, quint16 QLObjType, TIntRect& InvRect);
  bool UI_KeyboardMoveSelectedObjects(qint32 X, qint32 Y, TIntRect& InvRect);
  bool UI_CheckShowPositionAligns();
  bool UI_HasDrawPositionAligns() const;
  // Around an automatic scroll, while a press is tracked after its first move: the drag's
  // overlay made anew for the mouse position, or taken away; both keep the mouse position.
  void UI_DrawScrollFakse(quint16 QLObjType, const QPoint& AMousePos, bool ShiftPress);
  void UI_EraseScrollFakse(quint16 QLObjType, const QPoint& AMousePos);
  // The status panel's position and size texts (tab-separated X and Y parts).
  QString GetStatusPanelPosText() const;
  QString GetStatusPanelSizeText() const;
  // After a language change: groups whose members need their data again refresh them, every
  // other top-level element lays itself out again; then the pages are recounted.
  void UI_LanguageChanged();
  // Draws the overlay state (rubber band, outlines, guides, section tool marks) with the
  // selection marks of the elements.
  void UI_DrawEditOverlay(QPainter& APainter, const TWO_System& World);
  void DrawTheSelection(TDeviceContext* DC, const TWO_System& World);
  bool Q4_FindASnap(TGClass_GraphicElementar* NotThisElement, QPoint& SnapPos);
  void IntMoveSelectedObjects(qint32 ByX, qint32 ByY);
  void Q4_RemoveInsertedElement();
  QString GetStatusText() const { return CurrentElementName; }
  TGraphicEditOverlay EditOverlay;
  QPoint Q4_OriMousePosLeftClick;
  QPoint Q4_OldMousePos;
  qint32 Q4_ActByX = 0;
  qint32 Q4_ActByY = 0;

  // --- cross-sections and site plans (TG_GraphicSections.cpp); the sections' library hands
  // them over (not owned)
  IQuarloSection* MasterSection = nullptr;
  QList<IQuarloSection*> SubSectionList;
  IQuarloSitePlan* MasterPlan = nullptr;
  QList<IQuarloSitePlan*> SubPlanList;
  // Hands the sections of children 8 and 13 to MasterSection and SubSectionList (a list the
  // document has no child for stays as it is); a section keeps its link while it lives.
  void SECTION_ConnectSections();
  std::vector<std::unique_ptr<IQuarloSection>> FSectionLinks;
  // --- IQuarloSectionGraphic (TG_GraphicCrossSections.cpp)
  // A single-object frame appended to the document's elements on ALayer.
  TGClass_GraphicElementar* SECTION_AddObjectFrame(qint32 ALayer) override;
  // The top-level single-object frames on ALayer, in element order.
  QList<TGClass_GraphicElementar*> SECTION_ObjectFramesOnLayer(qint32 ALayer) override;
  QHash<qint32, QList<TGClass_GraphicElementar*>> SECTION_ObjectFramesByLayer() override;
  // nullptr: the section makes every element kind of its scenes itself.
  TQuarloPtr<TGClass_GraphicElementar> SECTION_CreateElement(TQL_OType AKind) override;
  // The location loaded from the project's database (opened by its name, a name chosen anew
  // marks the document changed) into a single-object frame's cache, linked or held as data;
  // a frame that holds its object only opens the database, failures ignored. Errors of the
  // database and of the load pass and the frame's cache stays without the object.
  void SECTION_LoadObject(TGClass_GraphicElementar* AFrame, TGClass_ProjectParams* AProject, qint16 ALocationID,
                          bool ARefresh, bool ALinkToObjects) override;
  // Hands the site plans of children 9 and 14 to MasterPlan and SubPlanList (a list the
  // document has no child for stays as it is).
  void SITEPLAN_ConnectPlans();
  std::vector<std::unique_ptr<IQuarloSitePlan>> FSitePlanLinks;
  // --- IQuarloSitePlanGraphic
  // The location's registry row in the project's database (opened by its name) has
  // coordinates; the database's errors pass.
  bool SITEPLAN_LocationHasCoordinates(TGClass_ProjectParams* AProject, qint16 ALocationID) override;
  // The location object loaded from the project's database with its general data (table
  // kind 1) in the document's unit system; a database name chosen anew marks the document
  // changed. Errors of the database and of the load pass, nothing is kept.
  std::unique_ptr<ISitePlanLocation> SITEPLAN_LoadLocation(TGClass_ProjectParams* AProject, qint16 ALocationID) override;
  // The first legend element (top level or a group's member) linked to the name.
  TGClass_GraphicElementar* SITEPLAN_FindLegendElement(const QString& AName) override;
  void SITEPLAN_FitPageToSitePlan(TG_Quarlo* APlan) override;
  void SITEPLAN_SitePlanScaleChanged(TG_Quarlo* APlan) override;
  // The database opened by its name; its errors pass.
  void SITEPLAN_BuildObjectTypeParameters(const QString& ADatabaseName, TGClass_QuarloTree* ATree) override;
  void SITEPLAN_GetGenDataFieldNames(const QString& ADatabaseName, QStringList& AList) override;
  void SECTION_FindSceneNameOfLayer(quint8 ElementLayer, qint32 SectionSceneID, QString& AName);
  void GetSectionSceneName(qint32 ALayer, qint32 ANumber, QString& AName) override {
    if (ALayer >= 0 && ALayer < 256) SECTION_FindSceneNameOfLayer(quint8(ALayer), ANumber, AName);
  }
  void SECTION_SetVisibility(IQuarloSection* ASection, bool AVisible);
  void SECTION_Arange(IQuarloSection* ASection, bool ADirection);
  void SECTION_BreakOff(IQuarloSection* ASection);
  bool SECTION_MustShowFinishDialog();
  bool SECTION_Finish(const TSectionFinishDialog& ADialog);
  bool SECTION_Running();
  qint32 SECTION_LoadLayers(const QString& LayerData, const QList<TSectionLayerInfo>* SectionLayerInfos);
  bool SECTION_HasSubSectionObjects() override;
  bool SECTION_FitPageSize();
  IQuarloSection* SECTION_GetSectionOfLayer(qint32 LayerID);
  // The link the document's section operations know the section by; nullptr for a section
  // that is not the document's.
  IQuarloSection* SECTION_LinkOf(TGClass_Section* ASection);
  void SITEPLAN_Arange(IQuarloSitePlan* APlan, bool ADirection);
  void SITEPLAN_BreakOff(IQuarloSitePlan* APlan);
  bool SITEPLAN_HasSubSitePlanObjects() override;
  bool SITEPLAN_FitPageSize();
  void SITEPLAN_GetNames(QStringList& AList);
  IQuarloSitePlan* SITEPLAN_GetByName(const QString& AName);
  // The document's site plan scale selector takes the plan's scale, final start and fit
  // step; then code 26 with 10 is posted. Nothing without such a selector.
  void SITEPLAN_SetQVScale(IQuarloSitePlan* ASitePlan);
  // A legend element is written out as plain elements (undo step "Break up legend"); a
  // legend in a section scene is broken off by its section (then false).
  bool LEGEND_BreakOff(TG_Quarlo* ALegend);

  // --- the layer preview (TG_GraphicLayerPreview.cpp): one frame with one borehole log
  // showing the layer being edited
  void LayerPreview_Prepare();
  // ATemplateFile: the layout whose first frame holds the logs by draw table; empty: the
  // "LAYERPREVIEW.QLO" of the system library folder.
  void LayerPreview_Init(TG_Quarlo* AQuarloObject, const QString& AObjectTypeDescriptor,
                         const QString& ADrawTableDescriptor, qint32 ATranslationID,
                         const QString& ATemplateFile = QString());
  void LayerPreview_Change(TG_Quarlo* AQuarloObject, const QString& ADataTableDescriptor,
                           const QString& ADrawTableDescriptor, TG_Quarlo* AUGLLayers, qint32 ARecordIndex,
                           qint32 ATranslationID);
  QString LayerPreview_GetMacro(qint32 ATranslationID);
  // ==== end of editing ====

  // ==== data of the frames, links and services (TG_GraphicData.cpp) ====
  // --- assigning objects to the frames
  void SetQueryResultToLayout(TG_Quarlo* GQResult);
  // Disconnects every frame; IsBadGraph stays as it was.
  void DATA_ClearObjects() override;
  void SetObjectToFirstFrame(TG_Quarlo* QOMClass);
  // Tiles a quick layout over the result: each single-object frame takes the next object
  // that passes the overview filter. The description, or "+" and the name of each object.
  QString AssignQOMObjects(TG_Quarlo* QOMNode, TG_Quarlo* QOMObjects, qint32 StartIndex,
                           bool AllowAssignStartObjectOnly);
  // Whether the object passes the overview filter (true without one). A condition that
  // cannot be evaluated (also for no object) lets the object pass; its error goes to the
  // exception list.
  bool OverviewObjectValid(TG_Quarlo* AQuarloObject);
  // The object of the overview filter: the location of that project with its general data
  // (table kind 1) from the database; nullptr without a database. Errors pass on.
  static TQuarloPtr<TG_Quarlo> LoadOverviewObject(TG_Quarlo* ADatabase, const QString& APrjID, qint32 ALocID);
  // Replaces LoadOverviewObject when set (tests).
  std::function<TQuarloPtr<TG_Quarlo>(TG_Quarlo* ADatabase, const QString& APrjID, qint32 ALocID)> OverviewObjectLoader;
  // --- links and small queries
  bool PortalEnabled() { return GetPortalEnabled(); }
  bool IsInLayoutList() { return GetLayoutList() != nullptr; }
  QString BoreholeVersionName() const;
  QString WellVersionName() const;
  QString GetGraphSourceFileName();
  QString GetGraphSourceFolder();
  bool HasLayoutInLayoutList(const QString& AName);

  // --- portal requests (TG_GraphicPortal.cpp)
  // Fills the frames with the request's data and applies its selector settings; true when a
  // multi-object frame received object ids or has frame queries. Errors that elements
  // reported while loading come back as one EQuarloError.
  bool PORTAL_DataToLayout(TQO_PortalData& PortalData);
  // Appends the object ids of the first multi-object frame.
  void PORTAL_GetMFrameObjectIDs(QStringList& ObjectIDs);
  // The request text (ini form) into the document's state: with ALoadLayout the layout named
  // by "LAYOUT", then the link map settings and the request's data. A local caller (a report,
  // the graphic interface) gives the full file name of its own layout; the web service says
  // so with ASource, and then "LAYOUT" is only a plain name inside the portal's layout folders
  // and the document's picture names stay inside the picture folders (PortalServiceDocument).
  // "TempFileName" is ignored: the image address names the file of PortalImageFileName.
  void PORTAL_PrepareLayout(const QString& ARequestParams, bool ALoadLayout, bool AClientRequest,
                            TPortalLayoutSource ASource = TPortalLayoutSource::LocalFile);
  // The page image (PNG bytes), or the page count (an integer) for RESULTTYPE=PageCount.
  // "OutFileName" is ignored.
  QVariant PORTAL_ProduceImage(const QString& RequestParams);
  // The text of the first element named by "ElementName"; false when none.
  bool PORTAL_ProduceText(const QString& RequestParams, QString& AResultText);
  // The report rows of a separate layout filled by the request, as separated text; error
  // 4614 (automation code 5) when there are none. With SaveAsFile the text goes into a CSV
  // file the user chooses instead (nothing written when the dialog is cancelled) and the
  // answer is empty.
  QByteArray PORTAL_ProduceData(const QString& RequestParams, bool SaveAsFile = false,
                                TPortalLayoutSource ASource = TPortalLayoutSource::LocalFile);
  bool PORTAL_ObjectIsSelectedQOMObject(const QString& RequestParams);
  // --- the portal page
  void PORTAL_SetLinkMapParams();
  void PORTAL_GetLinkMap(qint32 W, qint32 H);
  void PORTAL_GetLinkMapFullPage() { PORTAL_GetLinkMap(GetPageSizeX(), GetPageSizeY()); }
  TGClass_LinkMapItem* PORTAL_FindLinkItem(const TWO_System& World, const QPoint& AMousePos);
  QString PORTAL_RenderDivs(qint32 W, qint32 H);
  void PORTAL_GetPageSizeForPortalResolution(qint32& PortalW, qint32& PortalH);
  QString PORTAL_GetPortalPageBody(qint32 W, qint32 H, TGClass_LinkMapItems* StaticPages);
  QString PORTAL_GetPortalPage(TGClass_LinkMapItems* StaticPages) { return (void)StaticPages, QString(); }
  // The world system of a portal image of W x H pixels: the page fitted and centred.
  TWO_System PortalWorld(qint32 W, qint32 H);
  // --- portal links followed on the desktop and their check
  // The database of the first top-level group that has one; nullptr when none.
  TG_Quarlo* PORTAL_ClientGetDBFromLayout();
  // The link's request in the form of the service's requests. A layout or list name with a
  // folder, drive, separator or ".." gives an empty target. The database section names the
  // database only: logins never travel in request text.
  void PORTAL_ClientPrepareRequest(TGClass_LinkMapItem* LinkMapItem, TQO_LinkJumpItem& JumpItem);
  void PORTAL_ClientExecuteRequest(const QStringList& RequestParams);
  void PORTAL_GetFrameQueryNames(QStringList& QueryNames);
  // A node "Queries" (the folder as its descriptor) with one child per frame query name of
  // the layout beside the document's file, sorted; nothing without a file name. The layout
  // is read from ALayoutName + ".QLO" in the source folder (found without regard to case);
  // nothing without that file. A name that leaves the folder raises 30021, a damaged file
  // the error of loading it. The link frames list a link's queries through this.
  void PORTAL_GetLayoutQueryTree(const QString& ALayoutName, TG_Quarlo* ATree) override;
  // The offered selector classes of that layout: "user name [class id]" with the image index
  // (1 when the class has none); unknown class ids left out. The link frames offer a quick
  // setting's interfaces through this.
  void PORTAL_GetLayoutSelectorList(const QString& ALayoutName, QList<std::pair<QString, qint32>>& AList) override;
  // Appends the findings of the portal links: a URL line, then a line "- " and the finding.
  void PORTAL_CheckGraphic(TStringList& Protocol);

  // --- quick-view thumbnails (TG_GraphicThumbs.cpp)
  // A new thumbnail drawn from the page: the page fitted into 225 x 190 pixels with a margin
  // of 5 on every side.
  void QView_CreateThumb();
  // The thumbnail: the one made before, else the stored PNG decoded, else a drawn one.
  const QImage& QView_ThumbNeeded();
  void QView_CallThumbNeeded() { QView_ThumbNeeded(); }
  bool QView_HasStoredThumbNeeded();
  // Draws a new thumbnail (always) and stores it as PNG.
  void QView_MakeStoredThumb();
  void QView_ClearThumb();
  void QView_ClearThumbFull();
  // Where the stored thumbnail is kept; nullptr: the picture of the quick-view
  // configuration (TQVConfigStoredThumb), as the document saves it.
  IQuarloStoredThumb* StoredThumb = nullptr;
  qint32 ThumbDraws = 0;  // how often a thumbnail was drawn
  void ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) override;
  bool DisableMFrameObjektListWork();
  std::unique_ptr<TWO_System> CreateVertMirrorOriginalWorld();
  // --- map, report and data-series services
  bool EGIS_RefreshMap(TG_Quarlo* Map, const QString& MapADCID, bool UseMapInstance);
  bool EGIS_AssignMap(TG_Quarlo* MapOwner, TG_Quarlo* MapADC, quint8 MapLinkType);
  void EGIS_PrepareFormatLayout(qint32 Width, qint32 Height, bool Landscape, const QString& AName,
                                bool UseCurrentMapView);
  TGClass_GraphicElementar* REPORT_CalculateResults(TG_Quarlo* QOMClass, const QString& ADataSourceDesc,
                                                    const QStringList& AMacroCollection, TStringList& AResultList);
  TGClass_GraphicElementar* REPORT_CalculateResults(TG_Quarlo* QOMClass, const QString& ADataSourceDesc,
                                                    const QStringList& AMacroCollection, TGClass_Table* AResultTable);
  bool DataSeq_CalculateSeries(const QString& ADatabaseName, TG_Quarlo* AQuarloObject);
  TGClass_GraphicElementar* LEGEND_FindLegendOfElement(TGClass_GraphicElementar* AElement);
  // ==== end of data ====

  // ==== layout snippets (TG_GraphicSnippets.cpp) ====
  // Snippets are enabled and one is active.
  bool LAYOUTSNIPPETS_InUse() const;
  // Every active snippet loaded (after each load, from CALC_Initialization).
  void LAYOUTSNIPPETS_AddLayouts();
  void LAYOUTSNIPPETS_LoadLayout(TGClass_EmbeddedLayout* L);
  void LAYOUTSNIPPETS_RemoveLayout(TGClass_EmbeddedLayout* L);
  void LAYOUTSNIPPETS_RemoveLayouts();
  void LAYOUTSNIPPETS_RefreshLayouts();
  void LAYOUTSNIPPETS_LayerOptionChanged(TGClass_Layer* ALayer);
  // Reloads the active snippets that depend on the file; whether any was reloaded.
  bool LAYOUTSNIPPETS_CheckChanges(const QString& AbsoluteName, bool ReCalculation);
  TGClass_EmbeddedLayouts* SnippetList() const;
  // Adds "Error message from: \"<file>\":" and the text to the messages of ParentEmbeddedLayout.
  void LAYOUTSNIPPETS_ReportText(const QString& AText);
  // Snippets inside snippets are loaded this deep at most.
  static constexpr int MaxSnippetNesting = 8;
  // ==== end of layout snippets ====

  // --- run-time members
  QString FClassFileName;
  TQuarloRenderContext FRenderContext = RC_Display;
  quint8 GraphicStates = 0;
  TIntRect Q4_UpdRectOld;
  TIntRect Q4_UpdRectNew;
  qint32 Q4_ActPrnPage = 1;
  TGClass_GraphicElementar* Q4_SelectedElement = nullptr;
  TQuarloPtr<TGClass_MultiSelectedObjects> Q4_MultiSelected;
  TQuarloPtr<TG_Quarlo> FADCObjectsCache;  // a TGClass_DocumentsOfObjects
  TG_Quarlo* Q4_SingleSelectedGroup = nullptr;
  qint32 Q4_CountSelected = 0;
  bool Q4_PolyStarted = false;
  bool Q4_LastPolyPointOK = false;
  bool Q4_MouseLButtonOK = false;
  bool Q4_FirstMouseMove = true;
  quint8 Q4_ActCorner = 0;
  QString CurrentElementName;
  qint64 TheSize = 0;
  bool IsBadGraph = false;
  bool FInGeothermicFrame = false;
  bool IsNewGraph = true;
  bool IsChangedGraph = false;
  bool IsBadQVCGraph = false;
  quint16 SessionID = 0;
  TG_Quarlo* QVLayoutList = nullptr;
  qint32 PrintFrameResolution = 1000;
  QStringList ExceptionStack;
  QPointer<QObject> MsgWinHandle;
  TGClass_EmbeddedLayout* ParentEmbeddedLayout = nullptr;
  // The device context the first calculation measures with; nullptr: the elements' own.
  TDeviceContext* CalcContext = nullptr;
  // The undo steps: none until PrepareBackFunction (then edits store steps).
  std::unique_ptr<TQLO_BackSteps> BackSteps;
  // The layer ranges picked with the section tool.
  std::unique_ptr<TQO_SectionTool> SectionTool;
  // The thumbnail, made on demand.
  std::unique_ptr<QImage> ThumbBitmap;
  // The world system of the editor's screen view (page units onto pixels).
  TWO_System UIScreenWorld = TWO_System::CreatePage(2100, 2970);
  // The portal link map of the current page.
  TQuarloPtr<TGClass_LinkMapItems> LinkMapItems;
  // The text of the last undo step that could not be written; empty after a good one.
  QString LastBackStepError;

 protected:
  TGClass_Graphic() = default;

 private:
  void ResetGraphic();
  bool RestoreBackStep(qint32 AStep);
  // Selected, on the active layer unless all layers are enabled.
  bool Sel(const TGClass_GraphicElementar* E) const;
  qint32 RecountSelection();
  void ArrangeLayers(const QList<qint32>& ALayers, bool ADirection);
  void SetLayerFlags(const QList<qint32>& ALayers, bool Section);
  bool FitPage(qint32 AWidth, qint32 AHeight, bool& AChanged);
  QPoint PagePoint(const QPoint& APixels) const;
  qint32 TwoPixels() const;
  qint32 CatchDistance() const;
  void CheckSelectedByXByY(qint32 ActCorner, bool Shift, qint32& ByX, qint32& ByY);
  // The drag's overlay for the page position P: outlines, rubber band, rubber segment or
  // the dragged polyline point, with the offsets kept in Q4_ActByX and Q4_ActByY.
  void DragFeedback(quint16 QLObjType, const QPoint& P, bool Shift);
  bool SelectHandle(const QPoint& P, qint32 T);
  void SelectByClick(const QPoint& P, bool Shift, bool Ctrl, qint32 T);
  void CreateByTool(quint16 Kind, QPoint P);
  bool AddPolyPoint(QPoint P, bool Shift);
  void RubberBandSelect(const TIntRect& R);
  public:
  void Q4_OneObjectMessage();
  private:
  // The status text of the selected element (object name, tab, layer name), without the
  // selection report.
  void Q4_RefreshSelectedObjName();
  void Q4_StatusTexts();
  TGClass_Layers* Layers() const { return GetGraphicLayers()->GetLayers(); }
};

// The stored thumbnail picture of a document.
class IQuarloStoredThumb {
 public:
  virtual ~IQuarloStoredThumb() = default;
  // True when the stored picture is an image file (the stored thumbnail's kind).
  virtual bool ThumbIsImageFile() = 0;
  // The stored picture decoded; a null image when none results. Damaged bytes raise the
  // picture's EQuarloError.
  virtual QImage ThumbImage() = 0;
  // The PNG bytes as the stored picture, which becomes an image file of kind PNG.
  virtual void SetThumbPNG(const QByteArray& APNG) = 0;
  virtual void ClearThumbPicture() = 0;
};

// The stored thumbnail as the picture (child 2) of a quick-view configuration: the picture
// is made when a thumbnail is stored; reading and clearing leave a configuration without
// one as it is.
class TQVConfigStoredThumb final : public IQuarloStoredThumb {
 public:
  explicit TQVConfigStoredThumb(TGClass_GraphicQVConfig* AConfig) : Config(AConfig) {}
  bool ThumbIsImageFile() override;
  QImage ThumbImage() override;
  void SetThumbPNG(const QByteArray& APNG) override;
  void ClearThumbPicture() override;

 private:
  TGClass_GraphicQVConfig* Config;
};

// The folders in which the web service's requests find their layouts by name (the service
// sets them).
QStringList& PortalLayoutFolders();
// The existing file of the layout or list AName of a web request: a plain name (decoded from
// the URL form first) found inside one of the portal's layout folders; empty for a name with
// a folder, drive, separator or "..", and when no folder holds it.
QString PortalLayoutFile(const QString& AName);
// True when AName (decoded from the URL form first) is a plain layout name: not empty, no
// folder, drive, separator, NUL or "..".
bool IsPlainPortalLayoutName(const QString& AName);

// The process-wide session counter of CreateSessionID (tests set it).
quint16& GraphicSessionCounter();
