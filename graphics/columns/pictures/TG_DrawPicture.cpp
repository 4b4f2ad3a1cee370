/*
 * Shows an image, a document, a barcode, a layout list picture or a class drawing in an element's
 * rectangle; a second class takes its content from macros and query rows and can embed a map.
 * CreateElementPictures of that class expands the macros and fills the document list in
 * GraphicADCs. PreparePictureElement then picks the entry for the current page and loads it, from
 * CalcDraw and again from DrawToDevice. Problems met on the way are kept as text in ActProblem,
 * which affects whether a picture or a coloured frame is drawn and what GetProblemInfo reports.
 * The map layout in child 4 is optional, so its users test for null.
 */
#include "graphics/columns/pictures/TG_DrawPicture.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "graphics/elements/TG_ElementPortalLinks.h"
#include "graphics/pages/TG_CoordinateSystems.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/primitives/Quarlo.FindImageFile.h"
#include "graphics/primitives/Quarlo.RenderContext.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.RegisteredChild.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "platform/DeviceContext.h"
#include "project/TG_Database.h"
#include "tables/TG_Table.h"

namespace {
// The colours have blue in the high byte and red in the low byte. DrawToDevice picks one of the
// three when nothing could be drawn.
constexpr TColorRef kEmptyFrame = 0xFF0000;     // blue
constexpr TColorRef kNoPictureFrame = 0xFF00FF;  // magenta
constexpr TColorRef kProblemFrame = 0x0000FF;    // red
constexpr quint16 kMapRotationClassID = 1368;
constexpr quint16 kMapClassID = 684;
constexpr quint16 kMapLayoutClassID = 884;
constexpr quint16 kMapLayoutExtentClassID = 782;
constexpr quint16 kMapObjectLinkClassID = 1239;
constexpr quint16 kNoPageDocument = 1029;
constexpr quint16 kNoFile = 2951;
constexpr quint16 kFileNotOpened = 2816;
constexpr quint16 kNoLayoutListPicture = 2953;
constexpr quint16 kNoNamedDocument = 2956;
constexpr quint16 kNoQueryResults = 1662;
constexpr qint32 kImageTextParams = 34;
constexpr qint32 kImageQuery = 90;

// QRect built from two points includes its bottom right point, while TIntRect ends one past it.
// Left 10 and Right 110 become the points 10 and 109, so the width stays 100.
QRect ToQRect(const TIntRect& R) { return QRect(QPoint(R.Left, R.Top), QPoint(R.Right - 1, R.Bottom - 1)); }
}  // namespace

// One list shared by all picture elements. It is returned by reference, so a caller can change the
// folders, and ImageFolders reads it afresh on each search.
QStringList& PictureImageFolders() {
  static QStringList folders;
  return folders;
}

// Turns the angle round and changes to tenths of a degree: 90 gives (360 - 90) * 10 = 2700, and 0
// gives 3600 rather than 0.
quint16 NorthArrowSymbolAngle(quint16 AAngle) { return quint16((360 - qint32(AAngle)) * 10); }

// --- picture element

TGClass_DrawPicture* TGClass_DrawPicture::AddPngPicture(TG_Quarlo* AList, qint32 AXPos, qint32 AYPos, qint32 AXWide,
                                                       qint32 AYWide, qint32 ALayer, const QByteArray& APng) {
  TGClass_DrawPicture* picture = AddItemOf<TGClass_DrawPicture>(AList);
  // The layer is clamped before the cast, because quint8 would wrap: 256 would become 0 instead of
  // 255.
  picture->SetBasicProperties(AXPos, AYPos, AXWide, AYWide, quint8(std::clamp<qint32>(ALayer, 0, 255)));
  TGClass_PictureDataSource* source = picture->Source();
  source->SetPictureBytes(APng);
  source->SetPictureType(gpt_mcm);
  source->SetPictureSubType(gifmt_png);
  return picture;
}

// Creates the working state that is not part of the stored properties. GraphicADCs must exist
// before any prepare or draw call, since most methods dereference it without a test.
void TGClass_DrawPicture::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  GraphicADCs = std::make_unique<TADCGraphicADCs>();
  QLLinkParams.reset();
  // A plain pointer to a manager that registers itself; it is not owned here, so FreeRuntime
  // leaves it alone.
  FOVLManager = nullptr;
}

void TGClass_DrawPicture::FreeRuntime() {
  GraphicADCs.reset();
  QLLinkParams.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawPicture::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  GetBasic()->SetIdentKind(QLOT_DrawPicture);
}

void TGClass_DrawPicture::InitHelp() {
  SetHelpClassID(1039);
  GetBasic()->SetHelpClassID(1041);
  Picture()->SetHelpClassID(1043);
  Source()->SetHelpClassID(1045);
  Picture()->PictureDrawOptions()->SetHelpClassID(1047);
}

QString TGClass_DrawPicture::GetUserClassName() {
  const QString name = GetBasic()->ElementName();
  return name.isEmpty() ? ResStr(1200) : name;
}

QString TGClass_DrawPicture::GetObjName() { return ResStr(1200); }

void TGClass_DrawPicture::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_DrawPicture::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildNode(GetBasic(), nullptr);
  TreeViewUI_AddChildNode(Picture(), nullptr);
  Picture()->TreeViewUI_AddChildNode(Source(), nullptr);
  // A barcode has its own options, so the tree offers those in place of the general drawing
  // options.
  if (Source()->VarPictureSource() == gvps_BarCode)
    Picture()->TreeViewUI_AddChildNode(Picture()->PictureBarCodeOptions(), nullptr);
  else
    Picture()->TreeViewUI_AddChildNode(Picture()->PictureDrawOptions(), nullptr);
  if (PortalEnabled()) Picture()->TreeViewUI_AddChildNode(Picture()->QLPortalLink(), nullptr);
}

bool TGClass_DrawPicture::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                                             QString&) {
  // A missing loaded object is passed on as null, so the link parameters are requested even when
  // no object is loaded.
  TGClass_LoadedQuarloObject* loaded = DATA_LoadedObject(0);
  PORTAL_BuildLinkParameters(*this, loaded ? loaded->LoadedObject : nullptr, QString(), PropQuarlo, PropID, Tree);
  return true;
}

void TGClass_DrawPicture::GetProblemInfo(TQL_ProblemInfo& ProblemInfo) {
  TGClass_GraphicElementar::GetProblemInfo(ProblemInfo);
  // GraphicADCs is tested here because it exists only between InitRuntime and FreeRuntime.
  if (GraphicADCs && !GraphicADCs->ActProblem.isEmpty()) {
    ProblemInfo.ProblemMsg = 1;
    ProblemInfo.ProblemText = GraphicADCs->ActProblem;
    ProblemInfo.SolutionMsg = 3164;
    ProblemInfo.SolutionText = ResStr(3164);
  }
}

bool TGClass_DrawPicture::BeforeUserDelete() {
  // The overlay manager of the map model is above this library; it learns of the deletion
  // through its own interface when it registered itself.
  if (auto* manager = dynamic_cast<IQuarloPictureOverlayManager*>(FOVLManager))
    manager->OVLManager_DeleteDrawPicture(this);
  return false;
}

QStringList TGClass_DrawPicture::ImageFolders() const {
  // The shared folders come first and the folder of this graphic last, so the list handed to the
  // search keeps that order.
  QStringList folders = PictureImageFolders();
  const QString own = GetGraphSourceFolder();
  if (!own.isEmpty()) folders << own;
  return folders;
}

void TGClass_DrawPicture::PrepareLayoutListPicture(const QString& AName) {
  auto* picture = QuarloDynCast<TGClass_Picture>(GetLayoutListPictureByName(AName));
  // The old problem text is cleared only once the named picture is found; otherwise it is replaced
  // by a message with the missing name.
  if (picture) {
    GraphicADCs->ActProblem.clear();
    picture->PreparePicture();
  } else {
    GraphicADCs->ActProblem = ResStrFmt(kNoLayoutListPicture, {AName});
  }
}

// Selects and loads the content for the current page. A filled document list takes precedence over
// the element's own source, and the picture type decides how an entry's name is used. Standard
// exceptions end up in ActProblem, so a failed load does not stop the drawing of the page.
void TGClass_DrawPicture::PreparePictureElement() {
  TADCGraphicADCs& adcs = *GraphicADCs;
  TGClass_PictureDataSource* source = Source();
  try {
    const qint32 count = adcs.ADCList->ItemCount();
    if (count > 0) {
      // Pages count from 1 and entries from 0: with three entries page 2 shows entry 1, and page 4
      // gives idx 3, which is out of range and reports that the page has no document.
      qint32 idx = GetGraphActPage() - 1;
      // A single document can be repeated on later pages; without this setting it appears on page
      // 1 alone.
      if (count == 1 && source->ShowSingleDocOnEveryPage()) idx = 0;
      if (idx < 0 || idx > count - 1) {
        source->ClearADCObject();
        adcs.ActProblem = ResStr(kNoPageDocument);
        adcs.ActProblemMsgID = kNoPageDocument;
        // Forgetting the name forces a fresh load when a page with an entry is shown again;
        // otherwise the comparison with LastLoadedFile would skip it.
        adcs.LastLoadedFile.clear();
        return;
      }
      TGClass_DocumentItem* entry = adcs.ADCList->Item(idx);
      const QString name = entry->ADC_NAME();
      switch (source->PictureType()) {
        case gpt_Layoutlist:
          adcs.ActProblem.clear();
          source->SetDataSourceName(name);
          PrepareLayoutListPicture(name);
          break;
        case gpt_adc:
          // CheckADCPrepare works on CurrentADCObject, so the entry must be set first. The cache
          // is consulted before preparing, and CheckADCPrepare hands the document back to the
          // cache afterwards.
          source->CurrentADCObject = entry;
          DOCUMENTS_FindCachedADCDATA(*entry);
          CheckADCPrepare();
          break;
        case gpt_BarCode:
          adcs.ActProblem.clear();
          source->SetDataSourceName(name);
          break;
        default:
          // This method runs for the calculation and for each device draw, so an ordinary image
          // file is loaded again only when the page's entry has a different name.
          if (name != adcs.LastLoadedFile) {
            adcs.ActProblem.clear();
            adcs.LastLoadedFile = name;
            CheckLoadGraphDisplayFile(name);
          }
          break;
      }
      return;
    }
    // Without a document list the source itself supplies the content. Documents, class drawings
    // and barcodes need no picture loading here; DrawToDevice handles them by type.
    switch (source->PictureType()) {
      case gpt_Layoutlist: PrepareLayoutListPicture(source->DataSourceName()); break;
      case gpt_adc:
      case gpt_classdata:
      case gpt_BarCode: break;
      default: Picture()->PreparePicture(); break;
    }
  } catch (const std::exception& E) {
    adcs.ActProblem = QString::fromUtf8(E.what());
  }
}

void TGClass_DrawPicture::CheckLoadGraphDisplayFile(const QString& APictureName) {
  if (APictureName.isEmpty()) return;
  // The user's own layout names a picture by any path; in a document the web service loaded
  // for a request the name is data, looked for only by plain name inside the picture folders.
  IQuarloGraphic* graphic = nullptr;
  GetGraphicInterface(graphic);
  const QString found = FindImageFile(APictureName, ImageFolders(),
                                      graphic && graphic->GraphicForWebRequest() ? TImageNameSource::WebRequest
                                                                                : TImageNameSource::Local);
  if (found.isEmpty()) {
    // The message carries the name as requested because no path was found; the later message for a
    // file that cannot be opened carries the path that was.
    GraphicADCs->ActProblem = ResStrFmt(kNoFile, {APictureName});
    return;
  }
  try {
    Source()->NewPictureFromFile(found);
    Picture()->PreparePicture();
  } catch (const std::exception&) {
    GraphicADCs->ActProblem = ResStrFmt(kFileNotOpened, {found});
  }
}

// Prepares the current document through the database. Without a document or a database it returns
// early and leaves an existing problem text in place.
void TGClass_DrawPicture::CheckADCPrepare() {
  TGClass_DocumentItem* doc = Source()->CurrentADCObject;
  if (!doc) return;
  doc->ADC_PRINTICON = Source()->PrintIcon();
  TGClass_Database* database = DATA_Database();
  if (!database) return;
  GraphicADCs->ActProblem.clear();
  // This hook must run before the prepare call: for a map, the variable picture creates the map
  // information there, using the print settings of its layout.
  DOCUMENTS_BeforeADCPrepare();
  database->DOCUMENTS_ADCPrepare(*doc, TADC_PrepareOptions(10));
  // The text and message id come from the prepared document, so an empty ADC_Info leaves the
  // element without a problem.
  if (TADCInfo* info = doc->PreparedInfo()) {
    GraphicADCs->ActProblem = info->ADC_Info;
    GraphicADCs->ActProblemMsgID = info->ADC_MsgID;
  }
  DOCUMENTS_CacheADCDATA(*doc);
}

void TGClass_DrawPicture::CalcDraw() {
  // The id is reset because several paths below set only the problem text, and an id from an
  // earlier run would then choose the wrong solution in GetProblemInfo.
  GraphicADCs->ActProblemMsgID = 0;
  PreparePictureElement();
  // Effects are prepared after the picture is loaded, as they apply to its current content.
  Picture()->PrepareEffects();
  TGClass_GraphicElementar::CalcDraw();
}

void TGClass_DrawPicture::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                       const TQL_DrawOptions& DrawOpt) {
  // Returning here leaves LastDrawOK and LastErrorFrameColor at the values of the previous device
  // draw, which EGIS_DrawFeatures then sees.
  if (ParentClass) return;
  LastDrawOK = false;
  // -1 means that this draw has produced no error frame; otherwise the field holds the frame's
  // colour.
  LastErrorFrameColor = -1;
  PreparePictureElement();
  TGClass_PictureDataSource* source = Source();
  const TGraphPictureType type = source->PictureType();
  const bool problem = !GraphicADCs->ActProblem.isEmpty();
  // Documents, class drawings and barcodes are attempted even with a problem text, since the text
  // need not mean that nothing can be shown. For other types a problem leads straight to the
  // frame.
  if (!problem || type == gpt_adc || type == gpt_classdata || type == gpt_BarCode) {
    try {
      switch (type) {
        case gpt_classdata: {
          TGClass_LoadedQuarloObject* loaded = DATA_LoadedObject(0);
          auto* painterDC = dynamic_cast<TPainterDC*>(DrawDC);
          // Class drawings need a QPainter, so on any other kind of device context LastDrawOK
          // stays false and the frame is drawn.
          if (loaded && loaded->LoadedObject && painterDC) {
            const TGClass_Line* line = Picture()->PictureDrawOptions()->QuarloObjectLineStyle();
            // The object draws its lines with the pen selected here, and the previous pen is put
            // back so that later drawing on the same context is unaffected.
            const TGdiPen old = DrawDC->SelectPen(line->CreatePen(World));
            LastDrawOK = loaded->LoadedObject->TABLES_DrawQuarloClass(source->MacroDataSource(), &painterDC->Painter(),
                                                                       ToQRect(World.ConWRect(ExtR)));
            DrawDC->SelectPen(old);
          }
          break;
        }
        case gpt_BarCode:
          if (!source->DataSourceName().isEmpty() && DrawDC) {
            const TGClass_PictureBarCodeOptions* bc = Picture()->PictureBarCodeOptions();
            DrawPictureBarCode(*DrawDC, World.ConWRect(ExtR), source->DataSourceName(), bc->BarCodeSymbology(),
                               bc->ShowText(), bc->CXRotationAngle(), TColorRef(bc->Color()));
            LastDrawOK = true;
          }
          break;
        default:
          LastDrawOK = Picture()->WorldDrawDC(World, DrawDC, DrawOpt, ExtR);
          break;
      }
    } catch (const std::exception& E) {
      GraphicADCs->ActProblem = QString::fromUtf8(E.what());
      LastDrawOK = false;
    }
  }
  // Blue marks an element with no picture type and no problem, magenta a class drawing or barcode
  // that was not drawn, red the rest. An empty type with a problem text is therefore red.
  if (!LastDrawOK && ShowNoDataFrame(DrawOpt)) {
    TColorRef color = kProblemFrame;
    if (type == gpt_empty && GraphicADCs->ActProblem.isEmpty())
      color = kEmptyFrame;
    else if (type == gpt_classdata || type == gpt_BarCode)
      color = kNoPictureFrame;
    LastErrorFrameColor = qint32(color);
    DrawErrorFaks(DrawDC, World, color);
  }
}

void TGClass_DrawPicture::CreateElementPictures() {
  qint32 fontColor = 0;
  // For the plain picture this step computes just the portal link. The variable picture calls it
  // after its sources are set up. The font colour is a required output that a picture does not
  // use.
  PORTAL_CalculateLink(*this, Source()->MacroDataSource(), Picture()->QLPortalLink()->MFrameObjIndex(),
                       Picture()->QLPortalLink()->QLConditionLinks(), QString(), QLLinkParams, fontColor);
}

void TGClass_DrawPicture::PORTAL_GetLinkMap(const TWO_System& World, TG_Quarlo* LinkMapItems) {
  qint32 fontColor = 0;
  PORTAL_BasicLinkMap(*this, Picture()->QLPortalLink()->QLConditionLinks(), QString(), World,
                      QuarloDynCast<TGClass_LinkMapItems>(LinkMapItems), QLLinkParams, fontColor);
}

void TGClass_DrawPicture::DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName,
                                                     TStringList& List) {
  // A data source that starts with this arrow and a blank refers to a frame query. Renaming "Q1"
  // to "Q2" turns "-> Q1" into "-> Q2", and other queries keep their name.
  const QString arrow = QStringLiteral("-> ");
  if (!Source()->MacroDataSource().startsWith(arrow)) return;
  // An empty OldName renames nothing, so the method can also be used just to collect the query
  // reference in List.
  if (!OldName.isEmpty() && Source()->MacroDataSource() == arrow + OldName)
    Source()->SetMacroDataSource(arrow + NewName);
  List.Add(Source()->MacroDataSource());
}

void TGClass_DrawPicture::ScaleToPage() {
  TGClass_GraphicBasic* basic = GetBasic();
  basic->SetXPos(0);
  basic->SetYPos(0);
  basic->SetXWide(GetGraphPageFX());
  basic->SetYWide(GetGraphPageFY());
  // ExtR is derived from Basic, so it is recalculated after the four values are set and before the
  // world coordinates.
  SetExtention();
  CalcWorldCoord();
}

void TGClass_DrawPicture::ScaleToPortalResolution(qint32 PortalW, qint32 PortalH) {
  // Both values are divisors below.
  if (PortalW == 0 || PortalH == 0) return;
  qint32 w = 0, h = 0;
  if (!Source()->GetImageSize(w, h)) return;
  // Keeps the image's share of the portal window on the page: 200 pixels of a 1000 pixel portal on
  // a page 21000 wide give 21000 / 1000 * 200 = 4200.
  const double xw = double(GetGraphPageFX()) / PortalW * w;
  const double yw = double(GetGraphPageFY()) / PortalH * h;
  GetBasic()->SetXWide(RoundToInt32(xw));
  GetBasic()->SetYWide(RoundToInt32(yw));
  SetExtention();
  CalcWorldCoord();
}

void TGClass_DrawPicture::PictureEffectsShadowChanged() {
  Picture()->RemovePictureEffectShadow();
  Picture()->PreparePictureEffectShadow();
}

void TGClass_DrawPicture::PictureEffectsTransparencyChanged() {
  Picture()->RemovePictureEffectTransparency();
  Picture()->PreparePictureEffectTransparency();
}

void TGClass_DrawPicture::PictureEffectsVignetteChanged() {
  Picture()->RemovePictureEffectVignette();
  Picture()->PreparePictureEffectVignette();
  // Transparency is rebuilt after the vignette, so it takes up the changed result.
  PictureEffectsTransparencyChanged();
}

void TGClass_DrawPicture::PictureEffectsColoringChanged() {
  // Colouring comes before vignette and transparency in the chain, so both are rebuilt after it.
  // Changing this order would leave the later effects based on the old colours.
  Picture()->RemovePictureEffectColoring();
  Picture()->PreparePictureEffectColoring();
  PictureEffectsVignetteChanged();
  PictureEffectsTransparencyChanged();
}

void TGClass_DrawPicture::PictureEffectsChanged() {
  Picture()->PictureEffectsChanged();
  PictureEffectsShadowChanged();
  PictureEffectsColoringChanged();
  PictureEffectsVignetteChanged();
}

// --- variable picture element

void TGClass_DrawVarPicture::InitProperties() {
  TGClass_DrawPicture::InitProperties();
  // Child 4, the map layout, belongs to a class registered elsewhere, so it is created through the
  // registry by its class id.
  InitRegisteredQuarloClass(*this, kMapLayoutClassID, 4, 0);
}

void TGClass_DrawVarPicture::AfterInitClass() {
  TGClass_DrawPicture::AfterInitClass();
  GetBasic()->SetIdentKind(QLOT_DrawVarPicture);
}

void TGClass_DrawVarPicture::InitHelp() {
  SetHelpClassID(1295);
  GetBasic()->SetHelpClassID(1297);
  Picture()->SetHelpClassID(1298);
  Source()->SetHelpClassID(1293);
  Picture()->PictureDrawOptions()->SetHelpClassID(1301);
  Picture()->PictureBarCodeOptions()->SetHelpClassID(10881);
}

QString TGClass_DrawVarPicture::GetUserClassName() {
  const QString name = GetBasic()->ElementName();
  return name.isEmpty() ? ResStr(1511) : name;
}

QString TGClass_DrawVarPicture::GetObjName() { return ResStr(1511); }

void TGClass_DrawVarPicture::BeforeTGStore() {
  TGClass_DrawPicture::BeforeTGStore();
  // A nested store must not detach again: the bytes are already gone, and a second pass would
  // overwrite the saved ones.
  if (FStoring) return;
  // The stored element carries no picture bytes; AfterTGStore (also run when the store
  // fails) puts them back, with the display object untouched.
  FStoring = true;
  // The type is saved before the bytes are detached, and AfterTGStore puts it back before them.
  OriginalPictureType = Source()->PictureType();
  OriginalPictureData.reset(Source()->DetachPictureData());
}

void TGClass_DrawVarPicture::AfterTGStore() {
  if (FStoring) {
    FStoring = false;
    Source()->SetPictureType(OriginalPictureType);
    // release() gives the bytes back to the source, so this element no longer owns them and will
    // not delete them.
    Source()->RestorePictureData(OriginalPictureData.release());
  }
  TGClass_DrawPicture::AfterTGStore();
}

void TGClass_DrawVarPicture::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildNode(GetBasic(), nullptr);
  TreeViewUI_AddChildNode(Picture(), nullptr);
  Picture()->TreeViewUI_AddChildNode(Source(), nullptr);
  // A map with a layout shows that layout in the tree in place of the barcode or drawing options.
  if (MapInfo() && GetEGISMapLayout())
    Picture()->TreeViewUI_AddChildNode(GetEGISMapLayout(), nullptr);
  else if (Source()->VarPictureSource() == gvps_BarCode)
    Picture()->TreeViewUI_AddChildNode(Picture()->PictureBarCodeOptions(), nullptr);
  else
    Picture()->TreeViewUI_AddChildNode(Picture()->PictureDrawOptions(), nullptr);
  if (PortalEnabled()) Picture()->TreeViewUI_AddChildNode(Picture()->QLPortalLink(), nullptr);
}

QString TGClass_DrawVarPicture::TabList_GetInfoHint(qint32) { return ResStr(2715); }

void TGClass_DrawVarPicture::TabList_AddListItems(TG_Quarlo* PropQuarlo, qint32, TStrings& List) {
  // For the picture source the list offers fixed entries, the available queries and the drawings
  // the loaded object provides; for a link setting it offers layout names instead.
  if (QuarloDynCast<TGClass_PictureDataSource>(PropQuarlo)) {
    TabList_AddListItem(List, u'(' + ResStr(1038) + u')', kImageTextParams);
    TabList_AddListItem(List, ResStr(5884) + QStringLiteral(" [->UTQREP]"), kImageQuery);
    TStringList queries;
    DATA_AddQueryDataSources(queries);
    List.AddStrings(queries);
    if (TGClass_LoadedQuarloObject* loaded = DATA_LoadedObject(0); loaded && loaded->LoadedObject)
      loaded->LoadedObject->TABLES_AddQuarloDrawClasses(List);
  } else if (QuarloDynCast<TGClass_QLQLSetting>(PropQuarlo)) {
    PORTAL_AddLayoutQVCNames(*this, PropQuarlo, List);
  }
}

bool TGClass_DrawVarPicture::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                                                QString& InfoHint) {
  InfoHint = ResStr(2715);
  if (!PropQuarlo || !Tree) return true;
  TGClass_LoadedQuarloObject* loaded = DATA_LoadedObject(0);
  TGClass_QuarloObject* object = loaded ? loaded->LoadedObject : nullptr;
  const QString dataSource = Source()->MacroDataSource();
  if (QuarloDynCast<TGClass_PictureDataSource>(PropQuarlo) || PropQuarlo->IsClassType(kMapLayoutExtentClassID)) {
    // With a data source, or without a loaded object, the parameters come from the query. The
    // object type's own fields are offered only when there is an object and no query.
    if (!dataSource.isEmpty() || !object) {
      AddDataSourceQueryParams(dataSource, Tree);
    } else if (TGClass_ObjectTypeDefinitions* defs = object->QuarloObjectDefinitions()) {
      defs->BuildObjectTypeParameters(Tree, nullptr, object->ObjectDescriptor(), QString(), -1, -1,
                                      LtoBit(lbtvo_addallheadtables));
    }
    return true;
  }
  // A part of an object link of an embedded map: the map object link offers the fields of
  // its map layer's table (the map model above this library). A part of the picture's own
  // portal link has no such owner and takes the link parameters.
  if (MapInfo() && (QuarloDynCast<TGClass_QLObjectID>(PropQuarlo) || QuarloDynCast<TGClass_QLConditionLink>(PropQuarlo)))
    if (TG_Quarlo* mapLink = PropQuarlo->GetParentClass(kMapObjectLinkClassID)) {
      QString linkHint;
      mapLink->BuildParameterTree(PropQuarlo, PropID, Tree, linkHint);
      return true;
    }
  PORTAL_BuildLinkParameters(*this, object, dataSource, PropQuarlo, PropID, Tree);
  return true;
}

void TGClass_DrawVarPicture::GetProblemInfo(TQL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  // Without a database the problem text is not reported, as content that depends on it could not
  // have been read.
  if (GetDATA_Database() && !GraphicADCs->ActProblem.isEmpty()) {
    ProblemInfo.ProblemMsg = 1;
    ProblemInfo.ProblemText = GraphicADCs->ActProblem;
    // Message 2861 has a solution text of its own; all other problems share 3164.
    ProblemInfo.SolutionMsg = GraphicADCs->ActProblemMsgID == 2861 ? 3254 : 3164;
    ProblemInfo.SolutionText = ResStr(ProblemInfo.SolutionMsg);
  }
}

void TGClass_DrawVarPicture::GetRightInfo(TGClass_GraphicPage* ThePage, const QPoint& MousePnt,
                                          TQL_RightInfo& RightInfo) {
  TGClass_DrawPicture::GetRightInfo(ThePage, MousePnt, RightInfo);
  const TGClass_DocumentItem* doc = Source()->CurrentADCObject;
  // The flag is set only for a document source whose current document has an icon.
  if (Source()->VarPictureSource() == gvps_adc && doc && !doc->IsNULL() && !doc->ADC_ICON.isEmpty())
    RightInfo.RightIParam = 1;
}

void TGClass_DrawVarPicture::ClearElementPictures() {
  Source()->ClearPicture();
  // Clearing both the picture and the document state lets CreateElementPictures start afresh,
  // without entries or problems from the previous data.
  GraphicADCs->Clear();
}

// Each document entry takes a page, so three query rows that add one entry each need three pages.
// PreparePictureElement uses the same list to find the entry for a page.
qint32 TGClass_DrawVarPicture::CALC_GetPageCount() { return GraphicADCs->ADCList->ItemCount(); }

bool TGClass_DrawVarPicture::DOCUMENTS_ADCDataChanged(TG_Quarlo* DataBase) {
  // Only a document picture that uses the changed database is rebuilt; the result tells the caller
  // whether that happened.
  if (Source()->PictureType() != gpt_adc || DataBase != GetDATA_Database()) return false;
  CreateElementPictures();
  return true;
}

// Expands the source macro, with a record for a query row and without one for the general data of
// the object. Without a loaded object the macro text is returned unexpanded.
QString TGClass_DrawVarPicture::ExpandMacro(TGClass_Record* ARecord, TGClass_TableStructure* AStructure) {
  const QString macro = Source()->PictureSourceMacro();
  TGClass_LoadedQuarloObject* loaded = DATA_LoadedObject(0);
  TGClass_QuarloObject* object = loaded ? loaded->LoadedObject : nullptr;
  if (!object) return macro;
  // A language set at the source overrides the language of the object; 0 means that none is set.
  const qint32 language = Source()->MacroTRC() != 0 ? Source()->MacroTRC() : object->GetLanguageID();
  if (!ARecord) return object->TRANSLATE_GeneralData(macro, language, INFO_UnitSystem(), TSVO_TransOpts());
  return object->TRANSLATE_RecordData(macro, language, INFO_UnitSystem(), ARecord, AStructure, TSVO_TransOpts());
}

void TGClass_DrawVarPicture::AddEntry(const QString& AText) { GraphicADCs->ADCList->AddDocumentName(AText); }

// Builds the content in one of three ways: a class drawing just sets its type, a macro without a
// data source gives one text, and a query gives one text for each row. Loading for the page
// follows in PreparePictureElement, except for a single file, which is loaded at once.
void TGClass_DrawVarPicture::CreateElementPictures() {
  ClearElementPictures();
  TGClass_PictureDataSource* source = Source();
  TADCGraphicADCs& adcs = *GraphicADCs;
  if (source->VarPictureSource() == gvps_classdata) {
    if (!source->MacroDataSource().isEmpty()) source->SetPictureType(gpt_classdata);
    return;
  }
  if (source->PictureSourceMacro().isEmpty()) return;
  if (source->MacroDataSource().isEmpty()) {
    const QString text = ExpandMacro(nullptr, nullptr);
    switch (source->VarPictureSource()) {
      case gvps_file: CheckLoadGraphDisplayFile(text); break;
      case gvps_layoutlist:
        source->SetDataSourceName(text);
        source->SetPictureType(gpt_Layoutlist);
        break;
      case gvps_adc:
        source->SetPictureType(gpt_adc);
        // False ends the setup here and leaves whatever problem state the call has produced.
        if (!DOCUMENTS_PrepareADCObjects(source->PictureADCLink(), adcs)) return;
        // The message is set in advance and stays if no document is found. If one is found,
        // CheckADCPrepare clears it when it prepares the document.
        adcs.ActProblem = ResStrFmt(kNoNamedDocument, {text});
        source->ClearADCObject();
        DOCUMENTS_PrepareADCList(text, adcs);
        break;
      case gvps_BarCode:
        source->SetDataSourceName(text);
        source->SetPictureType(gpt_BarCode);
        break;
      default: break;
    }
    TGClass_DrawPicture::CreateElementPictures();
    return;
  }
  TGClass_Database* database = DATA_Database();
  if (!database) return;
  if (source->VarPictureSource() == gvps_adc && !DOCUMENTS_PrepareADCObjects(source->PictureADCLink(), adcs)) return;
  TG_Quarlo* query = DATA_GetSourceQuery(source->MacroDataSource());
  if (!query) return;
  qint32 objectType = 0;
  QString invid;
  DATA_GetObjectTypeAndINVID(0, objectType, invid);
  auto* table = QuarloDynCast<TGClass_Table>(DATA_FrameQueryResultNeeded(query, objectType, invid, nullptr, false));
  // Set in advance, so that a missing table and an empty one both leave this message behind. With
  // rows it is cleared or replaced once a page's entry is prepared.
  adcs.ActProblem = ResStr(kNoQueryResults);
  adcs.ActProblemMsgID = kNoQueryResults;
  if (!table || table->RecordCount() == 0) return;
  for (qint32 i = 0; i < table->RecordCount(); ++i) {
    // Each row expands the same macro with its own field values, so the order of the rows sets the
    // order of the pages.
    const QString text = ExpandMacro(table->GetRecord(i), table->TableStructure());
    switch (source->VarPictureSource()) {
      case gvps_file: AddEntry(text); break;
      case gvps_layoutlist:
        source->SetPictureType(gpt_Layoutlist);
        AddEntry(text);
        break;
      case gvps_adc:
        source->SetPictureType(gpt_adc);
        source->ClearADCObject();
        DOCUMENTS_PrepareADCList(text, adcs);
        break;
      case gvps_BarCode:
        source->SetPictureType(gpt_BarCode);
        AddEntry(text);
        break;
      default: break;
    }
  }
  // Ids waiting in ForeignADCIDs are read together in one database call after the loop. Texts that
  // are not whole numbers are skipped, and no call is made if none remain.
  if (adcs.ForeignADCIDs.Count() > 0) {
    QList<qint32> ids;
    for (qint32 i = 0; i < adcs.ForeignADCIDs.Count(); ++i) {
      bool ok = false;
      const qint32 id = adcs.ForeignADCIDs[i].toInt(&ok);
      if (ok) ids << id;
    }
    if (!ids.isEmpty()) database->DOCUMENTS_ReadDocumentItems(ids, *adcs.ADCList);
  }
  TGClass_DrawPicture::CreateElementPictures();
}

void TGClass_DrawVarPicture::PORTAL_GetLinkMap(const TWO_System& World, TG_Quarlo* LinkMapItems) {
  if (PortalEnabled()) TGClass_DrawPicture::PORTAL_GetLinkMap(World, LinkMapItems);
}

// --- embedded map

TADC_EGISMapInfo* TGClass_DrawVarPicture::MapInfo() const {
  TGClass_DocumentItem* doc = Source()->CurrentADCObject;
  return doc && doc->IsEGISMap() ? doc->ADC_EGISMapInfo.get() : nullptr;
}

IQuarloPictureMapLayout* TGClass_DrawVarPicture::MapLayout() const {
  return dynamic_cast<IQuarloPictureMapLayout*>(GetChildObject(4));
}

IQuarloPictureMapLayout* TGClass_DrawVarPicture::MapLayoutNeeded() {
  if (IQuarloPictureMapLayout* layout = MapLayout()) return layout;
  // A child 4 kept as read (its class was not registered when the element was loaded).
  if (GetObject(4) && QuarloClassRegistry().GetQuarloClass(kMapLayoutClassID)) FreeObject(4);
  InitRegisteredQuarloClass(*this, kMapLayoutClassID, 4, 0);
  // This can still be null when the layout class is not registered, so callers test the result.
  return MapLayout();
}

void TGClass_DrawVarPicture::MapPicture_SetMapSource(const QString& AMacro, bool AUseUserCenter) {
  TGClass_PictureDataSource* source = Source();
  source->SetPictureType(gpt_adc);
  source->SetVarPictureSource(gvps_adc);
  source->SetPictureSourceMacro(AMacro);
  if (IQuarloPictureMapLayout* layout = MapLayoutNeeded()) layout->Extent_SetUseUserCenter(AUseUserCenter);
}

void TGClass_DrawVarPicture::EGIS_AddSingleFrame() {
  if (IQuarloPictureMapLayout* layout = MapLayoutNeeded()) layout->MapLayout_AddSingleFrame();
}

void TGClass_DrawVarPicture::DOCUMENTS_BeforeADCPrepare() {
  TGClass_DocumentItem* doc = Source()->CurrentADCObject;
  // Existing map information is kept, so preparing the same document again does not discard its
  // state.
  if (!doc || !doc->IsEGISMap() || doc->ADC_EGISMapInfo) return;
  IQuarloPictureMapLayout* layout = MapLayout();
  doc->EGIS_CreateMapInfo(layout ? layout->MapLayout_PrintSettings() : nullptr);
}

void TGClass_DrawVarPicture::EGIS_RefreshMapInfo() {
  if (TADC_EGISMapInfo* info = MapInfo()) info->RecalcMapLayoutRect(ToQRect(ExtR));
}

bool TGClass_DrawVarPicture::EGIS_ContainsMap(const QString& MapADCID) const {
  const TGClass_DocumentItem* doc = Source()->CurrentADCObject;
  return doc && QString::number(doc->ADC_ID()) == MapADCID;
}

bool TGClass_DrawVarPicture::INFO_NeedPrintReCalc() { return MapInfo() != nullptr; }

void TGClass_DrawVarPicture::CalcDraw() {
  TGClass_DrawPicture::CalcDraw();
  // The map rectangle follows ExtR and must be current before the centre is placed, so this comes
  // after the base calculation, which also prepares the document.
  EGIS_RefreshMapInfo();
  EGIS_CheckUserCenterCoordinates();
}

// Centres the map on coordinates taken from macros of the loaded object. The centre moves only if
// x, y and the EPSG code are all readable and can be converted; otherwise it stays as it was.
void TGClass_DrawVarPicture::EGIS_CheckUserCenterCoordinates() {
  IQuarloPictureMapLayout* layout = MapLayout();
  TGClass_LoadedQuarloObject* loaded = DATA_LoadedObject(0);
  TGClass_QuarloObject* object = loaded ? loaded->LoadedObject : nullptr;
  if (!layout || !layout->Extent_UseUserCenter() || !object) return;
  QString xMacro, yMacro, epsgMacro;
  layout->Extent_CenterMacros(xMacro, yMacro, epsgMacro);
  const qint32 language = object->GetLanguageID();
  const auto expand = [&](const QString& AMacro) {
    return object->TRANSLATE_GeneralData(AMacro, language, INFO_UnitSystem(), TSVO_TransOpts()).trimmed();
  };
  const QString xText = expand(xMacro), yText = expand(yMacro), epsgText = expand(epsgMacro);
  bool xValid = false, yValid = false;
  // Empty text leaves the flag false, so a missing coordinate is not mistaken for a valid 0.
  const double x = xText.isEmpty() ? 0 : TextToFloatValid(xText, xValid);
  const double y = yText.isEmpty() ? 0 : TextToFloatValid(yText, yValid);
  qint32 epsg = 0;
  const bool epsgValid = !epsgText.isEmpty() && TryStrToIntText(epsgText, epsg);
  TADC_EGISMapInfo* info = MapInfo();
  if (!xValid || !yValid || !epsgValid || !info) return;
  double mapX = x, mapY = y;
  // The coordinates are in the system named by the macro and are converted to the map's own, in
  // which the layout expects its centre.
  if (!ConvertCoordinates2D(epsg, info->PRINT_MapEPSG(), x, y, mapX, mapY)) return;
  layout->Extent_SetCenter(mapX, mapY);
}

TIntRect TGClass_DrawVarPicture::CalculateScreenRefreshRectangle() {
  TIntRect r = TGClass_DrawPicture::CalculateScreenRefreshRectangle();
  EGIS_RefreshMapInfo();
  if (TADC_EGISMapInfo* info = MapInfo()) {
    if (info->DrawLegend()) {
      // The legend position is relative to the map rectangle and may lie outside it. With the
      // map's left edge at 1000 and an offset of -300 the legend starts at 700, and the refresh
      // area is widened to that.
      const QRect m = info->MapLayoutRect;
      const qint32 left = info->LegendXPos() + m.left();
      if (left < m.left())
        r.Left = std::min(r.Left, left);
      else if (left + info->LegendXWide() > m.right() + 1)
        r.Right = std::max(r.Right, left + info->LegendXWide());
      const qint32 top = info->LegendYPos() + m.top();
      if (top < m.top()) r.Top = std::min(r.Top, top);
    }
  }
  // The margin of 100 on each side is added for all variable pictures, with or without a map.
  r = TIntRect{r.Left - 100, r.Top - 100, r.Right + 100, r.Bottom + 100};
  ScreenRefreshRectangle = r;
  return r;
}

void TGClass_DrawVarPicture::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                          const TQL_DrawOptions& DrawOpt) {
  if (TADC_EGISMapInfo* info = MapInfo()) {
    // The rectangle must match ExtR before the base class draws the map and before the features
    // are placed on it.
    info->RecalcMapLayoutRect(ToQRect(ExtR));
    // The screen buffer serves the display; an export (printing, files) renders the map anew.
    IQuarloRenderContext* context = nullptr;
    info->UseScreenBuffer = !ParentSupports(context) || context->RenderContext() == RC_Display;
  }
  TGClass_DrawPicture::DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
  EGIS_DrawFeatures(DrawDC, ParentClass, World, DrawOpt);
}

void TGClass_DrawVarPicture::EGIS_DrawFeatures(TDeviceContext* DrawDC, TG_Quarlo* ParentClass,
                                               const TWO_System& World, const TQL_DrawOptions& DrawOpt) {
  TADC_EGISMapInfo* info = MapInfo();
  IQuarloPictureMapLayout* layout = MapLayout();
  // Features are drawn only over a map that was drawn; on an error frame they would have nothing
  // to refer to.
  if (!LastDrawOK || !info || !layout) return;
  TQuarloPtr<TGClass_QuarloCollection> list = TGClass_QuarloCollection::CreateRoot();
  // The temporary list is hung under the element's parent so that its items can find their
  // surroundings while they are built and drawn. It is detached again after rendering, before the
  // list is destroyed.
  list->ParentQuarlo = GetParentClass(135);
  // Drawn first to last: the frames, the north arrow over them, then scale bar and legend.
  layout->MapLayout_AddFrameElements(list.get(), GetBasic()->Layer(), info->DisplayExtent(), info->MapScale(),
                                     info->MapLayoutRect);
  if (info->DrawNorthArrow()) {
    // The arrow: symbol 129 at the layout's offsets from the element, turned against the map.
    LastNorthArrowSymbolAngle = NorthArrowSymbolAngle(layout->NorthArrow_Angle());
    IQuarloGraphic* graphic = nullptr;
    if (ParentSupports(graphic)) {
      TQuarloPtr<TGClass_GraphicSymbol> symbol = TGClass_GraphicSymbol::CreateRoot();
      symbol->SymbolDefs()->SetIndex(129);
      symbol->SymbolDefs()->SetSymbolAngle(quint16(LastNorthArrowSymbolAngle));
      TG_Quarlo* added = graphic->OBJECTS_AddSymbol(
          list.get(), GetBasic()->XPos() + layout->NorthArrow_X1(), GetBasic()->YPos() + layout->NorthArrow_Y1(),
          layout->NorthArrow_Width(), layout->NorthArrow_Height(), GetBasic()->Layer(), symbol.get());
      // The arrow was created after the normal calculation pass, so its drawing values are
      // calculated here before the list is rendered.
      if (auto* element = QuarloDynCast<TGClass_GraphicElementar>(added)) element->CalcDrawCanvas();
    }
  }
  layout->MapLayout_AddFeatureElements(list.get(), GetBasic()->Layer(), info->DisplayExtent(), info->MapScale(),
                                       info->MapLayoutRect, info->PRINT_MapUnits());
  DRAW_RenderElementList(list.get(), DrawDC, ParentClass, World, DrawOpt);
  list->ParentQuarlo = nullptr;
  // Overlays come last and go straight to the device, so they lie above the frames, arrow, scale
  // bar and legend.
  layout->MapLayout_HandleOverlays(info->MapLayoutRect, DrawDC, ParentClass, World, DrawOpt);
}

void TGClass_DrawVarPicture::CornerMove(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX,
                                        qint32 ByY, qint32 World2) {
  // The new size is applied first; the user centre is then adjusted to the display extent that
  // results.
  CornerMoveRectangle(CalcDC, ActCorner, CtrlPressed, ByX, ByY, World2);
  IQuarloPictureMapLayout* layout = MapLayout();
  if (TADC_EGISMapInfo* info = MapInfo(); info && layout && layout->Extent_UseUserCenter())
    layout->Extent_AdjustUserCenter(info->DisplayExtent());
}

double TGClass_DrawVarPicture::EGIS_ScaleMap(double NewScale) {
  TADC_EGISMapInfo* info = MapInfo();
  // Without map information, or for a scale that gives no size, nothing changes.
  if (!info || !(NewScale > 0)) return 1.0;
  qint32 w = 0, h = 0;
  info->CalculateScaleSize(NewScale, w, h);
  GetBasic()->SetXWide(w);
  GetBasic()->SetYWide(h);
  SetExtention();
  CalcWorldCoord();
  info->MapLayoutRect.setWidth(w);
  // Returns the scale the map really has after the resize, which can differ from NewScale because
  // the size is in whole units.
  const double scale = info->MapScale();
  EDIT_Explose(true);
  return scale;
}

bool TGClass_DrawVarPicture::EGIS_RefreshMap(TG_Quarlo* Map, const QString& MapADCID, bool UseMapInstance) {
  if (!EGIS_ContainsMap(MapADCID)) return false;
  TGClass_DocumentItem* doc = Source()->CurrentADCObject;
  // Drops the previously prepared data first, so the document does not hold an old map beside the
  // new one.
  doc->UnPrepareData();
  // The map prepares itself for this document: its print information.
  TADCDrawOptions forDocument;
  forDocument.MapInfo = doc->ADC_EGISMapInfo.get();
  forDocument.Document = doc;
  if (UseMapInstance) {
    // Here the document refers to the caller's map, which must outlive that use. The other branch
    // prepares a copy and moves it into the document, so the caller's map is left unchanged.
    doc->SetForeignPreparedObject(Map, kMapClassID);
    Map->PrepareDrawQuarloClass(&forDocument);
  } else {
    try {
      TQuarloPtr<TG_Quarlo> copy = CreateQuarloClassByGUID(kMapClassID);
      if (!copy) throw EQuarloError::CreateRes(QX_StreamBadBlock);
      copy->AssignClass(Map);
      copy->PrepareDrawQuarloClass(&forDocument);
      doc->SetPreparedObject(std::move(copy), kMapClassID);
    } catch (...) {
      // If copying or preparing fails, the document is left unprepared and the error goes on to
      // the caller.
      doc->UnPrepareData();
      throw;
    }
  }
  IQuarloPictureMapLayout* layout = MapLayout();
  if (layout && layout->Extent_UseUserCenter() && doc->ADC_EGISMapInfo)
    layout->Extent_AdjustUserCenter(doc->ADC_EGISMapInfo->PrintExtent);
  return true;
}

bool TGClass_DrawVarPicture::EGIS_AssignMap(TG_Quarlo* MapADC, qint32 MapLinkType) {
  TGClass_PictureDataSource* source = Source();
  auto* doc = QuarloDynCast<TGClass_DocumentItem>(MapADC);
  if (!doc || source->PictureType() != gpt_adc || source->VarPictureSource() != gvps_adc ||
      source->PictureSourceMacro().compare(QLatin1String("Map"), Qt::CaseInsensitive) != 0)
    return false;
  switch (MapLinkType) {
    case 4: source->SetPictureADCLink(gpadcl_project); break;
    case 5: source->SetPictureADCLink(gpadcl_location); break;
    case 6: source->SetPictureADCLink(gpadcl_invid); break;
    default: source->SetPictureADCLink(gpadcl_database); break;
  }
  // The macro now names one document by its id: id 1234 gives "%ADC_ID=1234".
  source->SetPictureSourceMacro(QStringLiteral("%ADC_ID=") + QString::number(doc->ADC_ID()));
  return true;
}

TG_Quarlo* TGClass_DrawVarPicture::QView_IAmQVClassHandler(TG_Quarlo* Config) {
  return Config && Config->IsClassType(kMapRotationClassID) ? this : nullptr;
}

bool TGClass_DrawVarPicture::QView_PrepareConfigClass(TG_Quarlo* Config) {
  IQuarloPictureMapLayout* layout = MapLayout();
  if (!Config || !Config->IsClassType(kMapRotationClassID) || !layout) return false;
  // Property 1 of the configuration carries the arrow angle; QView_DoPropChange reads it back from
  // the same place, so the two must stay in step.
  Config->SetPVWord16(1, layout->NorthArrow_Angle());
  return true;
}

void TGClass_DrawVarPicture::QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) {
  IQuarloPictureMapLayout* layout = MapLayout();
  if (!Config || !Config->IsClassType(kMapRotationClassID) || !layout) {
    // Other configuration classes, and a picture without a map layout, are left to the base class.
    TGClass_DrawPicture::QView_DoPropChange(Config, TheAction);
    return;
  }
  layout->SetNorthArrow_Angle(Config->GetPVWord16(1));
  // The stored angle takes effect on the page only after the element has been rebuilt and
  // recalculated.
  CreateElementPicturesCalcDrawDC();
}
