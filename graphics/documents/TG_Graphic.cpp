#include "graphics/documents/TG_Graphic.h"
#include "graphics/sections/TG_SitePlan.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "graphics/documents/TG_LegacyGraphic.h"
#include "graphics/documents/TG_MultiSelected.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/pages/TG_PaperSizes.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_Sections.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Databases.h"
#include "project/TG_DocumentStructure.h"

namespace {

quint16 gSessionCounter = 0;

struct ProcessStateRows {
  ProcessStateRows() {
    RegisterProcessStateReset("GraphicSessionCounter", [] { gSessionCounter = 0; });
  }
} const processStateRows;

constexpr qint16 GraphicOldStreamClassID = 3000;

TStmIdfEntry& GraphicIdf() { return *FindStmIdfEntry(u"Quarlo20-CADGRF"); }
TStmIdfEntry& LayoutIdf() { return *FindStmIdfEntry(u"Quarlo20-CADSHB"); }

// Puts the load versions of the graphic records back to their save versions when it ends,
// also when the reading failed (a refused file must not change how later files are read).
struct TLoadVersionsReset {
  ~TLoadVersionsReset() { ResetGraphicLoadVersions(); }
};

TIntRect UnionRect(const TIntRect& A, const TIntRect& B) {
  if (A.Right <= A.Left || A.Bottom <= A.Top) return B;
  if (B.Right <= B.Left || B.Bottom <= B.Top) return A;
  return TIntRect{qMin(A.Left, B.Left), qMin(A.Top, B.Top), qMax(A.Right, B.Right), qMax(A.Bottom, B.Bottom)};
}

}  // namespace

quint16& GraphicSessionCounter() { return gSessionCounter; }

QEvent::Type GraphicMessageType() {
  static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
  return type;
}

// --- lifecycle ---------------------------------------------------------------------------

TGClass_Graphic::~TGClass_Graphic() = default;

void TGClass_Graphic::InitProperties() {
  TG_Quarlo::InitProperties();
  // Stored order 1 to 16, every child declared: 8 and 9 the master cross-section and site
  // plan, 13 and 14 the further sections and site plans.
  const TQuarloPropertyDecls& rows = QuarloDeclaredProperties();
  QuarloInitDeclared(*this, TQuarloPropertyDecls{rows.Rows, 7});  // 1 to 7
  InitQuarloClass(TGClass_Section::StaticClass(), 8);
  InitQuarloClass(TGClass_SitePlan::StaticClass(), 9);
  QuarloInitDeclared(*this, TQuarloPropertyDecls{rows.Rows + 7, 3});  // 10 to 12
  InitQuarloClass(TGClass_Sections::StaticClass(), 13);
  InitQuarloClass(TGClass_Siteplans::StaticClass(), 14);
  QuarloInitDeclared(*this, TQuarloPropertyDecls{rows.Rows + 10, 2});  // 15 and 16
}

void TGClass_Graphic::InitRuntime() {
  TG_Quarlo::InitRuntime();
  Q4_MultiSelected = TGClass_MultiSelectedObjects::CreateRuntime(this);
  FADCObjectsCache = TGClass_DocumentsOfObjects::CreateRuntime(this);
  SectionTool = std::make_unique<TQO_SectionTool>();
  LinkMapItems = TGClass_LinkMapItems::CreateRuntime(this);
  BackSteps.reset();
  ThumbBitmap.reset();
  ExceptionStack.clear();
  TheSize = 0;
  FRenderContext = RC_Display;
  ResetGraphic();
  CreateSessionID();
}

void TGClass_Graphic::FreeRuntime() {
  Q4_MultiSelected.reset();
  FADCObjectsCache.reset();
  BackSteps.reset();
  SectionTool.reset();
  ThumbBitmap.reset();
  LinkMapItems.reset();
  Q4_SelectedElement = nullptr;
  Q4_SingleSelectedGroup = nullptr;
  CalcContext = nullptr;
  ReleaseSessionID();
  TG_Quarlo::FreeRuntime();
}

TG_Quarlo* TGClass_Graphic::GetADCObjectsCache() { return FADCObjectsCache.get(); }

void TGClass_Graphic::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_GraphicPage* page = GetGraphicPage();
  page->PageInformation.CurrentPage = 1;
  page->PageInformation.PageCount = 1;
  SetIsQuickLayout(false);
  SITEPLAN_ConnectPlans();
  SECTION_ConnectSections();
}

void TGClass_Graphic::ResetGraphic() {
  CurrentElementName.clear();
  IsBadGraph = IsBadQVCGraph = IsChangedGraph = false;
  IsNewGraph = true;
  SetIsLayout(false);
  SessionID = 0;
  QVLayoutList = nullptr;
  GraphicStates = 0;
  Q4_ActPrnPage = 1;
  FClassFileName.clear();
  Q4_SingleSelectedGroup = nullptr;
  Q4_PolyStarted = Q4_LastPolyPointOK = Q4_MouseLButtonOK = false;
  Q4_FirstMouseMove = true;
  Q4_SelectedElement = nullptr;
  Q4_CountSelected = 0;
  PrintFrameResolution = 1000;
}


// --- small properties --------------------------------------------------------------------

void TGClass_Graphic::SetGraphicOption(int ABit, bool AValue) {
  quint32 options = GraphicOptions();
  if (AValue)
    options |= 1u << ABit;
  else
    options &= ~(1u << ABit);
  SetGraphicOptions(options);
  SetReferenzGraphicOptions(options);
}

bool TGClass_Graphic::IsLayout() const { return GetGraphicOption(gob_IsLayout) || HasAsParent(201); }

bool TGClass_Graphic::IsTiledQuickLayout() const {
  return IsQuickLayout() && GetGraphicPage()->PageInformation.Tiled_SingleFrameCount > 1;
}

QString TGClass_Graphic::GetUserClassName() {
  if (!Description().isEmpty()) return Description();
  return ResStr(IsLayout() ? 3032 : 1169);
}

QString TGClass_Graphic::GetShortFileName() const {
  if (IsNewGraph) return ResStr(1042);
  return QFileInfo(FClassFileName).fileName();
}

QString TGClass_Graphic::GetPrintFileName() const {
  QString name = Description();
  if (name.isEmpty()) name = QFileInfo(GetShortFileName()).completeBaseName();
  for (QChar& c : name)
    if (c < u' ' || QStringView(u"\\/:*?\"<>|").contains(c)) c = u'_';
  return name;
}

void TGClass_Graphic::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  (void)ClipboardClass;
  ClipboardInfo = TTG_ClipboardInfo{};  // the document as a whole is never pasted
}

void TGClass_Graphic::TreeViewUI_CreateChildNodes() {
  if (!CanEdit()) return;
  TreeViewUI_AddChildClass(GetGraphicPage()->GetPageParams());
  TreeViewUI_AddChildNode(GetGraphicLayers(), nullptr);
  TreeViewUI_AddChildClass(GetQVConfig()->GetGraphicQVClasses());
  if (TGClass_Sections* sections = GetSubSections()) TreeViewUI_AddChildClass(sections);
  if (TGClass_Siteplans* plans = GetSubSiteplans()) TreeViewUI_AddChildClass(plans);
  TreeViewUI_AddChildClass(GetGraphicExtConfig());
  TreeViewUI_AddChildClass(GetGraphicObjects());
  TreeViewUI_AddChildClass(GetGraphicUnitSystems());
}

TG_QuarloClass TGClass_Graphic::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (!CanEdit()) return TGFrame_GraphicReadOnly::StaticClass();
  if (ReferenzType && ReferenzType->IsClassType(202)) return TGFrame_GraphicLayout::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

qint32 TGClass_Graphic::GetHelpClassID(TG_Quarlo* ReferenzType) {
  return ReferenzType && ReferenzType->IsClassType(202) ? 3728 : 33;
}

qint32 TGClass_Graphic::GetActiveGraphPage() const { return GetGraphicPage()->PageInformation.CurrentPage; }
void TGClass_Graphic::SetActiveGraphPage(qint32 AValue) {
  ClearScreenBuffers();
  TPageInformation& info = GetGraphicPage()->PageInformation;
  if (AValue < 1 || AValue > info.PageCount) AValue = 1;
  info.LinkMapItemsPageNumber = AValue;
  info.CurrentPage = AValue;
  LinkMapItems->PageNumber = AValue;
  // The links of the page now shown, in page units (where a click in the window finds them).
  PORTAL_GetLinkMapFullPage();
}

TIntRect TGClass_Graphic::GetFullPageRect() { return TIntRect{0, 0, GetPageSizeX(), GetPageSizeY()}; }

TG_Quarlo* TGClass_Graphic::GraphicCurrentObject() const { return Q4_SelectedElement; }

bool TGClass_Graphic::GetPortalEnabled() { return GetGraphicExtConfig()->EnablePortalFunctions(); }

void TGClass_Graphic::AddExceptionMessages(const TStringList& AList) {
  for (int i = 0; i < AList.Count(); ++i) ExceptionStack.append(AList[i]);
}

TG_Quarlo* TGClass_Graphic::GetLayoutList() {
  if (TG_Quarlo* list = GetParentClass(202)) return list;
  return QVLayoutList;
}

// --- notifications -----------------------------------------------------------------------

void TGClass_Graphic::SendGraphicMessage(quint32 ACode, qint32 ADetail) {
  if (!MsgWinHandle) return;
  TQuarloGraphicMessage message(ACode, ADetail);
  QCoreApplication::sendEvent(MsgWinHandle.data(), &message);
}

void TGClass_Graphic::PostGraphicMessage(quint32 ACode, qint32 ADetail) {
  if (!MsgWinHandle) return;
  QCoreApplication::postEvent(MsgWinHandle.data(), new TQuarloGraphicMessage(ACode, ADetail));
}

// --- stream ------------------------------------------------------------------------------

TSTMIdf TGClass_Graphic::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = GraphicOldStreamClassID;
  return IsLayout() ? LayoutIdf().Idf : GraphicIdf().Idf;
}

void TGClass_Graphic::LoadQuarloClassFromStream(TQuarloStream& S) {
  const TLoadVersionsReset versionsReset;
  TSTMVersion version;
  bool asLayout = false;
  const qint64 start = S.Position();
  // Step 1: the header, as a graphic, else as a layout.
  try {
    version = S.CheckStream(GraphicIdf().Idf);
  } catch (const EQuarloError& e) {
    if (e.QXError() != QX_StreamWrongObjectType) throw;
    version = S.CheckStream(LayoutIdf().Idf);
    asLayout = true;
  }
  for (TStmIdfEntry* entry : {&GraphicIdf(), &LayoutIdf()}) {
    entry->Idf.STM_LVHi = version.VHi;
    entry->Idf.STM_LVLo = version.VLo;
  }
  // Steps 2 and 3 on a new document, which this one takes over only when it was read whole.
  TQuarloPtr<TGClass_Graphic> loaded;
  const bool legacy = version.VHi == 0 && version.VLo <= 15;
  try {
    loaded = TGClass_Graphic::CreateRoot();
    if (legacy) {
      // The old object model, converted (TG_LegacyGraphic.h).
      S.SetPosition(start);
      LoadLegacyGraphicStream(*loaded, S);
    } else {
      std::optional<TStreamStringModeScope> eightBit;
      if (version.VHi == 0 && version.VLo == 16) eightBit.emplace(0);
      TSReader reader(S);
      reader.SkipStreamHeader(asLayout ? LayoutIdf().Idf : GraphicIdf().Idf);
      loaded->LoadFromReader(reader);
    }
    loaded->SetIsLayout(asLayout);
    // The read-only print option cannot be dropped by changing one of the two words.
    const quint32 options = loaded->GraphicOptions() | (loaded->ReferenzGraphicOptions() & (1u << gob_IsLodeportPrint));
    loaded->SetGraphicOptions(options);
    loaded->SetReferenzGraphicOptions(options);
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 1, QX_StreamBadBlock, {}, EC_IOError);
  }
  // Take over: the old content goes, the run-time state that pointed into it is reset.
  Q4_SelectedElement = nullptr;
  Q4_SingleSelectedGroup = nullptr;
  Q4_CountSelected = 0;
  if (Q4_MultiSelected) Q4_MultiSelected->ClearSelection();
  FreeAll();
  loaded->MoveStructureTo(this);
  CreateSessionID();
  TheSize = S.Size();
  ExceptionStack.clear();
  if (legacy) {
    ExceptionStack.append(loaded->ExceptionStack);
    if (GraphicHasChartElement(GetGraphicObjects())) ExceptionStack.append(ResStr(QX_GraphicChartsConverted));
  }
  IsNewGraph = false;
  // The sections and plans taken over are handed to the document's operations (the links of
  // the old ones go).
  SECTION_ConnectSections();
  SITEPLAN_ConnectPlans();
}

void TGClass_Graphic::SaveToFile(const QString& AFileName) {
  const QString oldDescription = Description();
  if (oldDescription.isEmpty()) {
    const QString name = QFileInfo(AFileName).fileName();
    const qsizetype dot = name.indexOf(u'.');
    SetDescription(dot < 0 ? name : name.left(dot));
  }
  TQuarloStream s;
  try {
    SaveQuarloClassToStream(s);
    // A new file beside the target, put in place only when it was written whole.
    s.SaveToFile(AFileName);
  } catch (...) {
    SetDescription(oldDescription);  // nothing of a failed save stays
    throw;
  }
  TheSize = s.Size();
  IsBadGraph = IsBadQVCGraph = IsNewGraph = false;
  FClassFileName = AFileName;
}

void TGClass_Graphic::LoadFromFileExt(const QString& AFileName, QObject* AMsgWinHandle) {
  struct TProgress {
    TProgress() {
      if (!GAction) return;
      GAction->Start(QX_GraphicOpen, 2);
      GAction->SetActionTxtInc(ResStr(QX_GraphicOpen));
    }
    ~TProgress() {
      if (GAction) GAction->Stop();
    }
  } const progress;
  try {
    if (!QFileInfo(AFileName).isFile())
      throw EQuarloError::CreateResFmt(QX_StreamFileDoesNotExist, {AFileName}, EC_IOError);
    TQuarloStream s;
    s.LoadFromFile(AFileName);
    LoadQuarloClassFromStream(s);
    FClassFileName = AFileName;
    MsgWinHandle = AMsgWinHandle;
    CALC_Initialization();
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_GraphicUnableToOpen, {AFileName}, EC_IOError);
  }
}

TQuarloPtr<TGClass_Graphic> TGClass_Graphic::GetCopyOfGraphic(bool AsLayout, bool LayoutListLost) {
  TQuarloStream s;
  {
    const quint32 options = GraphicOptions();
    const quint32 reference = ReferenzGraphicOptions();
    struct TRestore {
      TGClass_Graphic* G;
      quint32 O, R;
      ~TRestore() {
        G->SetGraphicOptions(O);
        G->SetReferenzGraphicOptions(R);
      }
    } const restore{this, options, reference};
    SetGraphicOptions(options & ~(1u << gob_IsLayout));
    // An owner of class 201 makes the document a layout too: the copy is written as a
    // graphic all the same.
    TSWriter writer(s);
    writer.WriteStreamHeader(GraphicOldStreamClassID, GraphicIdf().Idf);
    TGStore(writer);
  }
  TQuarloPtr<TGClass_Graphic> copy = TGClass_Graphic::CreateRoot();
  s.SetPosition(0);
  copy->LoadQuarloClassFromStream(s);
  copy->SetIsLayout(AsLayout);
  if (LayoutListLost)
    if (TG_Quarlo* list = GetParentClass(202)) copy->BeforeLayoutListLost(list);
  copy->Q4_ResetAllSelection();
  return copy;
}

// --- calculation -------------------------------------------------------------------------

void TGClass_Graphic::CalcAllDraw(TDeviceContext* CalcDC, bool AfterLoad) {
  if (AfterLoad) IncludeGraphicState(gsta_InFirstCalculation);
  struct TState {
    TGClass_Graphic* G;
    bool AfterLoad;
    ~TState() {
      if (AfterLoad) G->ExcludeGraphicState(gsta_InFirstCalculation);
    }
  } const state{this, AfterLoad};
  TGClass_GraphicObjects* objects = GetGraphicObjects();
  for (qint32 i = 0; i < objects->ElementCount(); ++i)
    if (TGClass_GraphicElementar* e = objects->Element(i)) {
      try {
        e->CalcDraw(CalcDC);
      } catch (const EQuarloError& ex) {
        if (!AfterLoad) throw;
        // The system's errors of the first calculation (damaged or missing data) are listed
        // for the caller to show; one faulty element does not stop the others. Anything
        // else passes on.
        e->INFO_AddGraphicException(ex);
      }
    }
}

void TGClass_Graphic::CALC_Initialization() {
  struct TAlways {
    TGClass_Graphic* G;
    ~TAlways() {
      G->Q4_ResetAllSelection();
      G->Q4_ShowActLayer();
      // The next database renaming asks the user again.
      if (TGClass_QuarloApplication* app = QuarloApplicationInstance())
        if (TGClass_Databases* databases = app->GetDatabases()) databases->ResetChooseRenameDatabases();
    }
  } const always{this};
  LAYOUTSNIPPETS_AddLayouts();
  QView_RefreshClasses();
  CalcAllDraw(CalcContext, true);
  // The sign and symbol libraries the elements use, for their fills and symbols; a library
  // that cannot be read leaves its fills without pattern, as before.
  try {
    LoadUsedSgnTabs(QString());
  } catch (const std::exception&) {
  }
}

// --- quick view --------------------------------------------------------------------------

void TGClass_Graphic::QView_CreateClasses() {
  TGClass_GraphicQVClasses* classes = GetQVConfig()->GetGraphicQVClasses();
  TGClass_QVConfigs* live = classes->QVConfigs();
  if (!live) return;
  live->FreeAll();
  for (quint16 id : classes->QVClassIDs()) {
    TG_Quarlo* selector = live->AddClassToCollection(qint32(id));
    if (!selector) continue;  // not registered, or the class is not built
    if (!QView_GetQVClassHandler(selector)) live->FreeCollectionItem(selector);
  }
}

void TGClass_Graphic::QView_PrepareClasses() {
  Layers()->CreateVisTab();
  TGClass_QVConfigs* live = GetQVConfig()->GetGraphicQVClasses()->QVConfigs();
  if (!live) return;
  for (int i = 0; i < live->Count(); ++i)
    if (TG_Quarlo* config = live->CollectionItemClass(i)) QView_PrepareClass(config);
}

namespace {
const QString kSearchX = QStringLiteral("SearchX");
const QString kSearchY = QStringLiteral("SearchY");

// The search point of the special function as stored in the extension parameters (comma
// or point as decimal sign; not a number when the text is none).
double StoredSearchCoordinate(const TGClass_StringList* AParameters, const QString& AKey) {
  double v = 0;
  if (!AParameters) return std::numeric_limits<double>::quiet_NaN();
  return TryTextToFloat(AParameters->GetValue(AKey).trimmed().replace(u',', u'.'), v)
             ? v
             : std::numeric_limits<double>::quiet_NaN();
}
}  // namespace

void TGClass_Graphic::QView_PrepareClass(TG_Quarlo* AConfig) {
  if (!AConfig) return;
  if (auto* coordinates = QuarloDynCast<TGClass_QVC_Coordinates>(AConfig);
      coordinates && AdHocSpecialFunctionVIRAGeothermic()) {
    // The quick view shows the search point as the parameters hold it: the search converts
    // it into the database's system itself, and a converted point written back would be
    // converted again at the next search.
    const TGClass_StringList* parameters = GetGraphicExtConfig()->GraphicExtParameters();
    coordinates->SetX(StoredSearchCoordinate(parameters, kSearchX));
    coordinates->SetY(StoredSearchCoordinate(parameters, kSearchY));
  }
  for (TGClass_GraphicElementar* e : TAllElements(GetGraphicObjects()).ToList())
    if (e->QView_IAmQVClassHandler(AConfig) && e->QView_PrepareConfigClass(AConfig)) return;
  // No element filled it: the master site plan does, when it handles it.
  if (TGClass_SitePlan* plan = GetMasterSitePlan())
    if (plan->QView_IAmQVClassHandler(AConfig) && plan->QView_PrepareConfigClass(AConfig))
      if (auto* scale = QuarloDynCast<TGClass_QVC_SiteplanScale>(AConfig)) scale->StartStep = plan->Params()->FitStepWide;
}

void TGClass_Graphic::QView_RefreshClasses() {
  QView_CreateClasses();
  QView_PrepareClasses();
}

TG_Quarlo* TGClass_Graphic::QView_GetQVClassHandler(TG_Quarlo* ASelector) {
  if (!ASelector) return nullptr;
  // The co-ordinates selector belongs to the document's special search function.
  if (QuarloDynCast<TGClass_QVC_Coordinates>(ASelector) && AdHocSpecialFunctionVIRAGeothermic()) return this;
  if (QuarloDynCast<TGClass_QVC_Layers>(ASelector)) return Layers()->HasQVCLayers() ? Layers() : nullptr;
  TAllElements all(GetGraphicObjects());
  for (TGClass_GraphicElementar* e : all.ToList())
    if (TG_Quarlo* handler = e->QView_IAmQVClassHandler(ASelector)) return handler;
  TGClass_SitePlan* plan = GetMasterSitePlan();
  return plan ? plan->QView_IAmQVClassHandler(ASelector) : nullptr;
}

void TGClass_Graphic::QView_DoPropChange(TG_Quarlo* AConfig, qint32 TheAction) {
  if (!AConfig && TheAction != 263) return;
  // Whatever changed, the pages are counted again at the end.
  struct TRecount {
    TGClass_Graphic* G;
    ~TRecount() { G->SetGRLPagesC(); }
  } const recount{this};
  if (TheAction == 263) {
    // The page frame's change: the new page is laid out; the config is not looked at.
    SetNewPage();
    IsBadGraph = false;
    return;
  }
  TAllElements all(GetGraphicObjects());
  if (auto* selection = QuarloDynCast<TGClass_QVC_SelectionSelElement>(AConfig)) {
    for (TGClass_GraphicElementar* frame : TFrameElements(GetGraphicObjects()).ToList())
      if (TGClass_GraphicObjects* members = TGClass_GraphicObjects::MembersOf(frame))
        for (qint32 i = 0; i < members->ElementCount(); ++i)
          if (TGClass_GraphicElementar* child = members->Element(i))
            if (child->QView_SelectorParamChange(selection->SelectorName(), selection->Param())) {
              // New pictures and their calculation (the member's extent and pages follow), then
              // the elements linked to it.
              child->ClearElementPictures();
              child->CreateElementPicturesCalcDrawDC();
            }
  } else if (auto* coordinates = QuarloDynCast<TGClass_QVC_Coordinates>(AConfig)) {
    TGClass_StringList* params = GetGraphicExtConfig()->GraphicExtParameters();
    TStringList lines;
    lines.SetText(params->Text());
    lines.SetValues(kSearchX, FloatToStrGeneralDot(coordinates->X()));
    lines.SetValues(kSearchY, FloatToStrGeneralDot(coordinates->Y()));
    params->SetText(lines.Text());
    // The first single-object frame shows the search's result: it searches again.
    for (TGClass_ObjectFrame* frame : TopLevelObjectFrames(GetGraphicObjects()))
      if (auto* single = dynamic_cast<TGClass_SObjectFrame*>(frame)) {
        single->DATA_Refresh(true);
        break;
      }
  } else if (QuarloDynCast<TGClass_QVC_SiteplanScale>(AConfig)) {
    // The master site plan applies its scale; whether the document needs a new
    // calculation stays as it was.
    const bool wasBad = IsBadGraph;
    if (TGClass_SitePlan* plan = GetMasterSitePlan()) plan->QView_DoPropChange(AConfig, TheAction);
    IsBadGraph = wasBad;
  } else {
    for (TGClass_GraphicElementar* e : all.ToList())
      if (e->QView_IAmQVClassHandler(AConfig)) e->QView_DoPropChange(AConfig, TheAction);
  }
}

void TGClass_Graphic::QView_AllParamsToGraphic() {
  TGClass_QVConfigs* live = GetQVConfig()->GetGraphicQVClasses()->QVConfigs();
  if (!live) return;
  for (int i = 0; i < live->Count(); ++i)
    if (TG_Quarlo* config = live->CollectionItemClass(i)) QView_DoPropChange(config, 0);
}

// --- selection ---------------------------------------------------------------------------

bool TGClass_Graphic::ElementIsSelected(TGClass_GraphicElementar* AElement) const {
  return AElement && AElement->IsSelected(GetGraphicLayers()->ActLayer(), GetGraphicLayers()->UseAllLayers());
}

void TGClass_Graphic::Q4_ResetAllSelection() {
  TAllElements all(GetGraphicObjects());
  for (TGClass_GraphicElementar* e : all.ToList()) e->SetSelectionFlag(false);
  Q4_SelectedElement = nullptr;
  Q4_SingleSelectedGroup = nullptr;
  Q4_CountSelected = 0;
  if (Q4_MultiSelected) Q4_MultiSelected->ClearSelection();
}

// --- layers ------------------------------------------------------------------------------

QString TGClass_Graphic::LAYER_GetName(qint32 ALayer) { return Layers()->NameByNumber(ALayer); }
qint32 TGClass_Graphic::LAYER_NumberByName(const QString& AName) { return Layers()->NumberByName(AName); }

bool TGClass_Graphic::LAYER_IsVisible(qint32 ALayer) {
  return ALayer >= 0 && ALayer < 256 && Layers()->LayerVisTab[size_t(ALayer)];
}
bool TGClass_Graphic::LAYER_IsSectionObjectLayer(qint32 ALayer) { return Layers()->IsSectionObjectLayer(ALayer); }
bool TGClass_Graphic::LAYER_IsSitePlanLayer(qint32 ALayer) { return Layers()->IsSitePlanLayer(ALayer); }
bool TGClass_Graphic::LAYER_IsEmbeddedLayoutLayer(qint32 ALayer) { return Layers()->IsEmbeddedLayoutLayer(ALayer); }
bool TGClass_Graphic::LAYER_IsUserLayer(qint32 ALayer) {
  return !LAYER_IsSectionObjectLayer(ALayer) && !LAYER_IsSitePlanLayer(ALayer) && !LAYER_IsEmbeddedLayoutLayer(ALayer);
}
bool TGClass_Graphic::LAYER_IsEditable(qint32 ALayer) {
  return (ALayer == ActLayer() || (LAYER_AllEnabled() && LAYER_IsVisible(ALayer))) && LAYER_IsUserLayer(ALayer);
}

void TGClass_Graphic::LAYER_Delete(qint32 ALayer) {
  Layers()->DeleteLayer(ALayer);
  Layers()->CreateVisTab();
}

void TGClass_Graphic::LAYER_SetLayerName(qint32 ALayer, const QString& AName) {
  if (TGClass_Layer* layer = Layers()->ByNumber(ALayer)) layer->SetName(AName);
}

qint32 TGClass_Graphic::LAYER_Define(qint32 ALayer, const QString& AName, qint32 AOption) {
  if (ALayer != 0)
    if (TGClass_Layer* layer = Layers()->ByNumber(ALayer)) {
      // The sections define their objects' layers again in every layout: a name that stays
      // is not written again.
      if (layer->Name() != AName) layer->SetName(AName);
      return ALayer;
    }
  // Layer numbers are bytes: with all of 1 to 255 taken there is none to give, and a layer
  // numbered 0 would stand for the layer of the user's own drawing.
  if (Layers()->GetFirstFree() == 0) return -1;
  TGClass_Layer* layer = Layers()->AddNewLayer(AName);
  if (AOption != -1) {
    layer->SetItemOption(3, AOption, true);
    Layers()->CreateVisTab();
  }
  return layer->Number();
}

bool TGClass_Graphic::LAYER_IsVisibleOnOutput(qint32 ALayer, TQL_DestType ADestination) {
  return LAYER_IsVisibleOnOutputKind(ALayer, ADestination == QLDT_Printer ? 1 : 3);
}

bool TGClass_Graphic::LAYER_IsVisibleOnOutputKind(qint32 ALayer, qint32 AKind) {
  TGClass_Layers* layers = Layers();
  const bool inRange = ALayer >= 0 && ALayer < 256;
  bool visible = true;
  if (inRange) {
    if (AKind == 1)
      visible = layers->LayerPrinterTab[size_t(ALayer)];
    else if (AKind == 3 || (AKind == 0 && IsQuickLayout()))
      visible = layers->LayerScreenTab[size_t(ALayer)];
  }
  if (!visible || !(AKind == 1 || IsQuickLayout())) return visible;
  TGClass_Layer* layer = layers->ByNumber(ALayer);
  if (!layer) return visible;
  const TPageInformation& info = GetGraphicPage()->PageInformation;
  const bool first = info.CurrentPage <= 1;
  const bool last = info.CurrentPage >= info.PageCount;
  switch (layer->GetPageVisibility()) {
    case gglpvi_ExceptFirstPage: return !first;
    case gglpvi_ExceptLastPage: return !last;
    case gglpvi_ExceptFirstLastPage: return !first && !last;
    case gglpvi_FirstPageOnly: return first;
    case gglpvi_LastPageOnly: return last;
    case gglpvi_AllPages: break;
  }
  return true;
}

TGClass_GraphicPage* TGClass_Graphic::GetPreparedGraphicPage() {
  TGClass_GraphicPage* page = GetGraphicPage();
  page->PageInformation.IsTiledQuickLayout = IsTiledQuickLayout();
  // The portal's page links build their requests from the current request.
  page->PageInformation.LinkMapItemsPageNumber = LinkMapItems->PageNumber;
  page->PageInformation.PortalServiceQuery = LinkMapItems->ServiceQuery;
  return page;
}

qint32 TGClass_Graphic::GetPageSizeX() { return GetGraphicPage()->GetPageParams()->GetPageSizeX(); }
qint32 TGClass_Graphic::GetPageSizeY() { return GetGraphicPage()->GetPageParams()->GetPageSizeY(); }

void TGClass_Graphic::AddToUpdateRect(const TIntRect& ARect) { Q4_UpdRectNew = UnionRect(Q4_UpdRectNew, ARect); }
void TGClass_Graphic::AddToOldUpdateRect(const TIntRect& ARect) { Q4_UpdRectOld = UnionRect(Q4_UpdRectOld, ARect); }

void TGClass_Graphic::SetObjectSortIDs() { GetGraphicObjects()->SetSortIDsByOrder(); }

// --- queries -----------------------------------------------------------------------------

bool TGClass_Graphic::INFO_NeedLegendReCalc() {
  TGClass_GraphicObjects* objects = GetGraphicObjects();
  for (qint32 i = 0; i < objects->ElementCount(); ++i)
    if (TGClass_GraphicElementar* e = objects->Element(i); e && e->INFO_NeedLegendReCalc()) return true;
  return false;
}

bool TGClass_Graphic::INFO_NeedPrintReCalc() {
  TGClass_GraphicObjects* objects = GetGraphicObjects();
  for (qint32 i = 0; i < objects->ElementCount(); ++i)
    if (TGClass_GraphicElementar* e = objects->Element(i); e && e->INFO_NeedPrintReCalc()) return true;
  return false;
}

void TGClass_Graphic::CheckLegendCalcDraw() {
  TGClass_GraphicObjects* objects = GetGraphicObjects();
  for (qint32 i = 0; i < objects->ElementCount(); ++i)
    if (TGClass_GraphicElementar* e = objects->Element(i)) e->CheckLegendCalcDraw();
}

TIntRect TGClass_Graphic::INFO_GetExtent() {
  TIntRect r{-1, -1, -1, -1};
  TGClass_GraphicObjects* objects = GetGraphicObjects();
  for (qint32 i = 0; i < objects->ElementCount(); ++i) {
    TGClass_GraphicElementar* e = objects->Element(i);
    if (!ElementIsSelected(e)) continue;
    r.Left = r.Left == -1 ? e->ExtR.Left : qMin(r.Left, e->ExtR.Left);
    r.Top = r.Top == -1 ? e->ExtR.Top : qMin(r.Top, e->ExtR.Top);
    r.Right = r.Right == -1 ? e->ExtR.Right : qMax(r.Right, e->ExtR.Right);
    r.Bottom = r.Bottom == -1 ? e->ExtR.Bottom : qMax(r.Bottom, e->ExtR.Bottom);
  }
  return r;
}
