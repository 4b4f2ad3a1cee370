// The layer preview: a small graphic (20 by 20.2 mm) with one single-object frame holding one
// borehole log at 1:100, bound to a run-time copy of the location being edited, redrawn for
// the layer record under edit.

#include <QFileInfo>

#include "base/Quarlo.Progress.h"
#include "config/TG_QuarloConfig.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicEditHooks.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/TG_Mask.h"
#include "graphics/pages/TG_GraphicUnitSystems.h"

namespace {
// Page sizes count in tenths of a millimetre, so 200 by 202 gives 20 by 20.2 mm.
// LayerPreview_Change works out the layer height from the page height, so a new value here also
// changes how much of the log a layer fills.
constexpr qint32 PreviewPageX = 200;
constexpr qint32 PreviewPageY = 202;

// Walks the members in collection order and returns the first that implements
// IQuarloLayerPreviewLog. AName counts only when AByName is true, and then ignores case. A null
// frame gives null, so callers can pass on a failed lookup or cast unchecked.
TGClass_GraphicElementar* FirstLog(TGClass_GraphicGroup* AFrame, const QString& AName, bool AByName) {
  if (!AFrame) return nullptr;
  TGClass_GraphicObjects* members = AFrame->GetGroupObjects();
  for (qint32 i = 0; i < members->ElementCount(); ++i) {
    TGClass_GraphicElementar* e = members->Element(i);
    if (!e || !dynamic_cast<IQuarloLayerPreviewLog*>(e)) continue;
    if (!AByName || e->GetBasic()->ElementName().compare(AName, Qt::CaseInsensitive) == 0) return e;
  }
  return nullptr;
}
}  // namespace

// Builds the page from nothing and must run before LayerPreview_Init and LayerPreview_Change,
// which look up the single-object frame and the log created here. Existing elements of the
// document are freed, so it suits only a document kept for the preview.
void TGClass_Graphic::LayerPreview_Prepare() {
  // Clearing the selection before the elements are freed keeps it from naming elements that are
  // gone.
  Q4_ResetAllSelection();
  GetGraphicObjects()->FreeAll();
  TGClass_PageParams* params = GetGraphicPage()->GetPageParams();
  params->SetPageSizeX(PreviewPageX);
  params->SetPageSizeY(PreviewPageY);
  const quint8 layer = ActLayer();
  auto* back = static_cast<TGClass_DrawRectangle*>(
      OBJECTS_AddRectangle(GetGraphicObjects(), 0, -5, PreviewPageX, PreviewPageY + 4, layer, nullptr));
  back->GetBasic()->SetAnchorType(at_Center);
  back->SignOutLine()->SetSolidSingleColor(0xFFFFFE);
  back->SignOutLine()->OutLine()->SetStyle(0);
  auto* frame = AddItemOf<TGClass_SObjectFrame>(GetGraphicObjects());
  frame->GetBasic()->SetIdentKind(QLOT_SObjectFrame);
  frame->AfterInsert(200, 200, 0, layer);
  frame->GetBasic()->SetAnchorType(at_Center);
  // When no log class can be created, the frame stays empty. LayerPreview_Init then skips the log,
  // and LayerPreview_Change only recalculates.
  if (TG_QuarloClass logClass = CreatableElementClass(QLOT_DrawLog)) {
    auto* log = dynamic_cast<TGClass_GraphicElementar*>(frame->GetGroupObjects()->AddClassToCollection(logClass));
    if (log) {
      log->GetBasic()->SetIdentKind(QLOT_DrawLog);
      log->AfterInsert(200, 200, 0, layer);
      log->GetBasic()->SetXPos(15);
      log->GetBasic()->SetYPos(0);
      log->GetBasic()->SetAnchorType(at_Center);
      frame->SetUpNewElementar(log);
    }
  }
  CalcAllDraw(CalcContext, false);
}

// Sets the frame to its fixed scale, hands the log its descriptors and an optional template log,
// then binds the frame to the location. A missing frame ends the call without a recalculation.
void TGClass_Graphic::LayerPreview_Init(TG_Quarlo* AQuarloObject, const QString& AObjectTypeDescriptor,
                                        const QString& ADrawTableDescriptor, qint32 ATranslationID,
                                        const QString& ATemplateFile) {
  // The template is optional: missing or unreadable, the log goes without.
  QString file = ATemplateFile;
  // A file passed by the caller wins over the default one. The name is appended directly, so
  // SyslibFolder has to end with a path separator.
  if (file.isEmpty() && QuarloConfig()) file = QuarloConfig()->ConfigSystem()->SyslibFolder + QStringLiteral("LAYERPREVIEW.QLO");
  TQuarloPtr<TGClass_Graphic> templ;
  if (!file.isEmpty() && QFileInfo::exists(file)) {
    templ = TGClass_Graphic::CreateRoot();
    try {
      templ->LoadFromFileExt(file);
    } catch (const std::exception&) {
      // Dropping the half-loaded document leaves templateLog null, the same state as having no
      // template file.
      templ.reset();
    }
  }
  TGClass_GraphicElementar* templateLog = nullptr;
  // The template may hold several logs, so the one whose element name equals the draw table
  // descriptor is taken. No match leaves null.
  if (templ)
    templateLog = FirstLog(dynamic_cast<TGClass_GraphicGroup*>(templ->Q4_GetFirstGroupByType({QLOT_SObjectFrame})),
                           ADrawTableDescriptor, true);
  auto* frame = dynamic_cast<TGClass_GraphicGroup*>(Q4_GetFirstGroupByType({QLOT_SObjectFrame}));
  if (!frame) return;
  if (TGClass_ScaleParams* scale = frame->INFO_GetScaleParams()) {
    // The scale has to stay at 1:100 whatever the layer's thickness, because LayerPreview_Change
    // computes the layer height for exactly that scale.
    scale->SetAutoScale(false);
    scale->SetScale(100);
  }
  // No name is needed here, as LayerPreview_Prepare puts at most one log into the frame.
  if (auto* log = dynamic_cast<IQuarloLayerPreviewLog*>(FirstLog(frame, QString(), false)))
    log->LayerPreview_Init(AObjectTypeDescriptor, ADrawTableDescriptor, ATranslationID, templateLog);
  if (auto* bind = dynamic_cast<IQuarloLayerPreviewFrame*>(frame)) {
    try {
      bind->LayerPreview_Bind(AQuarloObject);
    } catch (const std::exception&) {
      // No copy of the location: the preview stays empty.
    }
  }
  // templateLog points into this document, so it may be released only after the log's
  // LayerPreview_Init has returned.
  templ.reset();
  CalcAllDraw(CalcContext, false);
}

void TGClass_Graphic::LayerPreview_Change(TG_Quarlo* AQuarloObject, const QString& ADataTableDescriptor,
                                          const QString& ADrawTableDescriptor, TG_Quarlo* AUGLLayers,
                                          qint32 ARecordIndex, qint32 ATranslationID) {
  // The preview draws in the units the user works in, not in the document's own.
  GetGraphicUnitSystems()->SetDefaultUnitSystem(CurrentUnitSystemName());
  auto* frame = dynamic_cast<TGClass_GraphicGroup*>(Q4_GetFirstGroupByType({QLOT_SObjectFrame}));
  if (!frame) return;
  QString token;
  ActionWindowToken(true, token);
  // Gives the token back on each way out of the function, exceptions included. It holds a
  // reference, so token must be declared before it and outlive it.
  struct TRelease {
    QString& Token;
    ~TRelease() { ActionWindowToken(false, Token); }
  } const release{token};
  TG_Quarlo* first = frame->GetDATA_FirstObject();
  // The first data object can take the layer in two ways: through the preview interface or as a
  // loaded object. The interface is preferred when it is there.
  auto* location = dynamic_cast<IQuarloLayerPreviewLocation*>(first);
  // The frame's loaded location copies the layer itself.
  auto* loaded = dynamic_cast<TGClass_LoadedQuarloObject*>(first);
  TGClass_QuarloObject* loadedLocation = loaded ? loaded->LoadedObject : nullptr;
  auto* log = dynamic_cast<IQuarloLayerPreviewLog*>(FirstLog(frame, QString(), false));
  // Without a location or a log there is nothing to change, but the page is still recalculated
  // because the unit system was set above.
  if ((!location && !loadedLocation) || !log) {
    CalcAllDraw(CalcContext, false);
    return;
  }
  // The cast keeps the low eight bits, so translation IDs have to lie within 0 to 255.
  log->SetTextTRC(quint8(ATranslationID));
  // The height in metres that fills the page at 1:100, less two page units: (202 - 2) / 100 = 2.0,
  // since 200 units are 20 mm on paper and 2 m in the ground.
  const double layerHeight = double(GetPageSizeY() - 2) / 100;
  if (location)
    location->LAYERS_LayerPreview_Change(AQuarloObject, ADataTableDescriptor, ADrawTableDescriptor, AUGLLayers,
                                         ARecordIndex, layerHeight);
  else
    loadedLocation->LAYERS_LayerPreview_Change(dynamic_cast<TGClass_QuarloObject*>(AQuarloObject), ADataTableDescriptor,
                                               ADrawTableDescriptor, AUGLLayers, ARecordIndex, layerHeight);
  // The pictures are rebuilt after the location has taken the changed layer and before the page is
  // recalculated, so the drawing shows the new data.
  frame->CALC_CreateAllPictures();
  CalcAllDraw(CalcContext, false);
}

// Returns an empty string when there is no log. The call is not a pure query: it leaves the log
// set to the given translation.
QString TGClass_Graphic::LayerPreview_GetMacro(qint32 ATranslationID) {
  auto* frame = dynamic_cast<TGClass_GraphicGroup*>(Q4_GetFirstGroupByType({QLOT_SObjectFrame}));
  auto* log = dynamic_cast<IQuarloLayerPreviewLog*>(FirstLog(frame, QString(), false));
  if (!log) return QString();
  log->SetTextTRC(quint8(ATranslationID));
  return log->LayerPreview_TextMacro();
}
