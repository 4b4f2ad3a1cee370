/*
 * Implements scenes that each wrap one parameter object of varying class in child slot 2, and the
 * collection that creates, loads and searches them. A scene's icon, help topic, frame, tree nodes
 * and symbol tables follow from the class of that object. SceneKindRows maps class to element kind
 * and image, while PrepareScene goes the other way and builds an object for a kind, so the two
 * have to agree. AddScene appends first and then names and prepares the scene; callers adjust
 * offsets afterwards, since PrepareScene sets its own. Streams of the old object model go to a
 * loader registered beforehand through SetLegacySceneLoaders, or are refused.
 */
#include "graphics/sections/TG_SectionScenes.h"

#include "base/EXT_EXC.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/columns/well/TG_WellParams.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/sections/TG_LegacySceneStreams.h"
#include "graphics/sections/TG_SectionSceneParams.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

// Messages of this unit.
namespace {
constexpr quint16 QX_ScenesStreamTooOld = 20091;  // %s: scene streams of this version are not read
// Null until SetLegacySceneLoaders runs. While it is null, TGClass_SectionScenes sends an old
// stream on to LoadSceneCollectionStream, which throws.
TLegacySectionScenesLoader GLegacySectionLoader = nullptr;
TLegacySitePlanScenesLoader GLegacySitePlanLoader = nullptr;
}  // namespace

// Replaces both loaders in one call, so a caller that wants to change just one must pass the other
// again; null switches that import off.
void SetLegacySceneLoaders(TLegacySectionScenesLoader ASection, TLegacySitePlanScenesLoader ASitePlan) {
  GLegacySectionLoader = ASection;
  GLegacySitePlanLoader = ASitePlan;
}
TLegacySectionScenesLoader LegacySectionScenesLoader() { return GLegacySectionLoader; }
TLegacySitePlanScenesLoader LegacySitePlanScenesLoader() { return GLegacySitePlanLoader; }

bool IsLegacySceneStream(TQuarloStream& S, const TSTMIdf& AIdf) {
  const qint64 start = S.Position();
  const TSTMVersion version = S.CheckStream(AIdf);
  // Back to where the caller stood, since the loader chosen next reads the header itself.
  S.SetPosition(start);
  return version.VHi == 0 && version.VLo <= 15;
}

// The tree node of the chosen objects

QString TGClass_SectionSceneObjects::GetUserClassName() { return ResStr(3513); }

// Ignores the class asked for and overwrites the caller's record with an empty one, so nothing
// from an earlier query is left in it.
void TGClass_SectionSceneObjects::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

// One scene

namespace {
// Class holds a function, not its result, so the class objects are fetched at lookup time and not
// while the table is built. For the four kinds of TG_SectionSceneParams.h, Image repeats the
// number their GetImageIndex returns; change both together.
struct TSceneKindRow {
  TG_QuarloClass (*Class)();
  TQL_OType Kind;
  qint32 Image;
};
// Returns a pointer to a static array, which stays valid after the call; the length has to travel
// separately because the pointer no longer carries it.
const TSceneKindRow* SceneKindRows(qsizetype& ACount) {
  static const TSceneKindRow rows[] = {
      {&TGClass_Log::StaticClass, QLOT_DrawLog, 23},
      {&TGClass_TextOut::StaticClass, QLOT_DrawVarText, 50},
      {&TGClass_DepthScale::StaticClass, QLOT_DrawDepthScale, 51},
      {&TGClass_DataSeq::StaticClass, QLOT_DrawDataSequence, 57},
      {&TGClass_SymbolLog::StaticClass, QLOT_DrawSymbolLog, 40},
      {&TGClass_Samples::StaticClass, QLOT_DrawSamples, 77},
      {&TGClass_GWater::StaticClass, QLOT_DrawGWater, 78},
      {&TGClass_Well::StaticClass, QLOT_DrawWell, 83},
      {&TGClass_ReportParams::StaticClass, QLOT_DrawReport, 71},
      {&TGClass_QXChartParams::StaticClass, QLOT_DrawQXChart, 114},
      {&TGClass_SectionSymbol::StaticClass, QLOT_DrawSymbol, 19},
      {&TGClass_SectionGroundLevel::StaticClass, QLOT_DrawPolyLine, 421},
      {&TGClass_SectionObjectInfo::StaticClass, QLOT_DrawSectionObjectInfo, 407},
      {&TGClass_SectionHorScale::StaticClass, QLOT_DrawSectionHorScale, 6},
      {&TGClass_GraphicLegend::StaticClass, QLOT_DrawGraphicLegend, 186},
  };
  ACount = qsizetype(std::size(rows));
  return rows;
}

// The first matching row wins, and descendants match too. If one listed class ever derives from
// another, the derived one must stand first or it is taken for its base. Null and unlisted objects
// give null, which callers turn into their own fallback.
const TSceneKindRow* FindSceneKindRow(const TG_Quarlo* AObject) {
  if (!AObject) return nullptr;
  qsizetype n = 0;
  const TSceneKindRow* rows = SceneKindRows(n);
  for (qsizetype i = 0; i < n; ++i)
    if (AObject->InheritsFrom(rows[i].Class())) return &rows[i];
  return nullptr;
}
}  // namespace

// The declared property list leaves out number 2, because the class of that child is not fixed. It
// is created here only when the loader has one; a new scene therefore starts without a scene
// object until PrepareScene or SetSceneObject supplies it.
void TGClass_SectionScene::InitProperties() {
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
  // The scene object: the stored class, whichever it is.
  if (LoaderHasClass(2)) InitVariantQuarloClass(2);
}

// Sets up the state that is not among the declared properties. The node for the chosen objects is
// created for each scene, but the tree shows it only for ssot_user.
void TGClass_SectionScene::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FrameInfoHandler = nullptr;
  DefaultUserWide = 400;
  SectionSceneObjects = TGClass_SectionSceneObjects::CreateRuntime(this);
}

// Undoes InitRuntime in reverse, with the base class last. The node is owned and destroyed; the
// handler is merely forgotten, as it belongs to someone else.
void TGClass_SectionScene::FreeRuntime() {
  SectionSceneObjects.reset();
  FrameInfoHandler = nullptr;
  TG_Quarlo::FreeRuntime();
}

// By now a loaded scene has its object, so the tables can be loaded. A new scene has an empty slot
// 2 and the call does nothing.
void TGClass_SectionScene::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  LoadSgnSymTabs();
}

// The topic depends on the scene object, so PrepareScene calls this again once the object is in
// place. Empty scenes fall under the general topic.
void TGClass_SectionScene::InitHelp() {
  switch (SceneObjectType()) {
    case QLOT_DrawSectionHorScale:
      SetHelpClassID(10728);
      break;
    case QLOT_DrawSectionObjectInfo:
      SetHelpClassID(10724);
      break;
    default:
      SetHelpClassID(7406);
  }
}

qint32 TGClass_SectionScene::GetImageIndex() {
  const TSceneKindRow* row = FindSceneKindRow(SceneObject());
  return row ? row->Image : 1;
}

// Gives 0 for an empty scene or an object of an unlisted class, so callers should be ready for a
// value that names no element kind.
TQL_OType TGClass_SectionScene::SceneObjectType() const {
  const TSceneKindRow* row = FindSceneKindRow(SceneObject());
  return row ? row->Kind : TQL_OType(0);
}

void TGClass_SectionScene::SetSceneObject(TG_Quarlo* AObject) { SetObject(2, AObject); }

// Builds the new object in an owning pointer and installs it at the end. The objects type is set
// first so that cases can override it: the ground level, ruler, scale bar and legend end as
// ssot_right even if ssot_user was passed. A kind without a case returns early, with the objects
// type already changed but the present scene object left in place.
void TGClass_SectionScene::PrepareScene(TQL_OType AType, TSectionSceneObjectsType ASceneObjectsType) {
  SetSceneObjectsType(ASceneObjectsType);
  TQuarloPtr<TG_Quarlo> obj;
  switch (AType) {
    case QLOT_DrawLog: {
      auto log = TGClass_Log::CreateRoot();
      // A log in a section starts without depth and data texts and without the plasticity drawing.
      // Each part is tested first, so a missing one only skips its setting.
      if (TGClass_LogText* t = log->LogText(); t && t->LogTextOptions()) {
        t->LogTextOptions()->SetDrawDepth(false);
        t->LogTextOptions()->SetDrawData(false);
      }
      if (TGClass_LogGraphic* g = log->LogGraphic(); g && g->LogSpecialElements() &&
                                                    g->LogSpecialElements()->LogPlasticity())
        g->LogSpecialElements()->LogPlasticity()->SetDrawPlasticity(false);
      obj = std::move(log);
      break;
    }
    case QLOT_DrawWell:
      obj = TGClass_Well::CreateRoot();
      break;
    case QLOT_DrawDepthScale: {
      auto ds = TGClass_DepthScale::CreateRoot();
      if (ds->Graphic()) ds->Graphic()->SetDrawType(dsdt_rectangles);
      if (TGClass_DepthScaleAxis* a = ds->Axis()) {
        a->SetCrossSectionHeight(true);
        a->SetUserRange(true);
        a->SetDirection(dsc_absolute);
      }
      // Only ssot_right turns the ticks to the right; ssot_left and ssot_user both give left.
      if (ds->Text()) ds->Text()->SetTickOrientation(ASceneObjectsType == ssot_right ? dsto_right : dsto_left);
      // A starting value for both sides. CheckDefaultScenes replaces it with -400 for the left
      // scale and 200 for the right one.
      SetOffsetX(-300);
      obj = std::move(ds);
      break;
    }
    case QLOT_DrawGWater:
      obj = TGClass_GWater::CreateRoot();
      break;
    case QLOT_DrawSamples:
      obj = TGClass_Samples::CreateRoot();
      break;
    case QLOT_DrawVarText: {
      auto text = TGClass_TextOut::CreateRoot();
      if (text->TextParams()) text->TextParams()->SetText(QStringLiteral("$LONGNAME$"));
      if (text->Font()) text->Font()->SetTextAlign(6);
      SetOffsetY(-50);
      obj = std::move(text);
      break;
    }
    case QLOT_DrawPolyLine:
      obj = TGClass_SectionGroundLevel::CreateRoot();
      SetSceneObjectsType(ssot_right);
      break;
    case QLOT_DrawSymbol: {
      auto sym = TGClass_SectionSymbol::CreateRoot();
      if (sym->GraphicSymbol() && sym->GraphicSymbol()->SymbolDefs()) sym->GraphicSymbol()->SymbolDefs()->SetIndex(69);
      SetUserWide(20);
      SetUserHeight(20);
      // Half the height of 20 set above, so the two numbers should be changed together.
      SetOffsetY(-10);
      obj = std::move(sym);
      break;
    }
    case QLOT_DrawSymbolLog:
      obj = TGClass_SymbolLog::CreateRoot();
      break;
    case QLOT_DrawQXChart:
      obj = TGClass_QXChartParams::CreateRoot();
      // Replaces the scene's property defaults of -1 for the width and 400 for the height.
      SetUserWide(600);
      SetUserHeight(500);
      break;
    case QLOT_DrawReport:
      obj = TGClass_ReportParams::CreateRoot();
      break;
    case QLOT_DrawSectionHorScale:
      obj = TGClass_SectionHorScale::CreateRoot();
      SetSceneObjectsType(ssot_right);
      SetUserHeight(20);
      break;
    case QLOT_DrawGraphicLegend:
      obj = TGClass_GraphicLegend::CreateRoot();
      SetSceneObjectsType(ssot_right);
      SetUserHeight(300);
      break;
    case QLOT_DrawSectionObjectInfo:
      obj = TGClass_SectionObjectInfo::CreateRoot();
      SetSceneObjectsType(ssot_right);
      SetUserHeight(50);
      break;
    case QLOT_DrawDataSequence:
      obj = TGClass_DataSeq::CreateRoot();
      break;
    default:
      return;
  }
  // Ownership passes to the scene here, and an earlier scene object is freed.
  SetSceneObject(obj.release());
  InitHelp();
}

// For a data sequence the series decide alone: without any, or without a measurement series among
// them, the answer is false. Reports and charts need the link whatever they contain, and an empty
// scene does not.
bool TGClass_SectionScene::RequiresObjectLink() const {
  const TG_Quarlo* obj = SceneObject();
  if (const auto* sequence = QuarloDynCast<TGClass_DataSeq>(obj))
    return sequence->Serien() && sequence->Serien()->HasMeasurementSerie();
  return obj && (obj->InheritsFrom(TGClass_ReportParams::StaticClass()) ||
                 obj->InheritsFrom(TGClass_QXChartParams::StaticClass()));
}

// Passes the call to whichever object the scene holds. Kinds without a branch, such as the ground
// level, scale bar or depth scale, are passed over silently, so a new kind that uses these tables
// needs a branch of its own.
void TGClass_SectionScene::LoadSgnSymTabs() {
  TG_Quarlo* obj = SceneObject();
  if (auto* log = QuarloDynCast<TGClass_Log>(obj)) log->LoadSgnSymTabs();
  else if (auto* d = QuarloDynCast<TGClass_DataSeq>(obj)) d->LoadSgnSymTabs(QString());
  else if (auto* s = QuarloDynCast<TGClass_Samples>(obj)) s->LoadSgnSymTabs();
  else if (auto* w = QuarloDynCast<TGClass_Well>(obj)) w->LoadSgnSymTabs();
  else if (auto* r = QuarloDynCast<TGClass_ReportParams>(obj)) r->LoadSgnSymTabs(QString());
  else if (auto* c = QuarloDynCast<TGClass_QXChartParams>(obj)) c->LoadSgnSymTabs(QString());
  else if (auto* y = QuarloDynCast<TGClass_SectionSymbol>(obj)) y->LoadSgnSymTabs();
  else if (auto* i = QuarloDynCast<TGClass_SectionObjectInfo>(obj)) i->LoadSgnSymTabs();
}

// Tests the same three classes as GetFrameClass; the number here and the frame key there must stay
// in step.
int TGClass_SectionScene::FrameKind() const {
  const TG_Quarlo* obj = SceneObject();
  if (!obj) return 0;
  if (obj->InheritsFrom(TGClass_SectionObjectInfo::StaticClass())) return 1;
  if (obj->InheritsFrom(TGClass_SectionHorScale::StaticClass())) return 2;
  if (obj->InheritsFrom(TGClass_GraphicLegend::StaticClass())) return 3;
  return 0;
}

// Places the parts of the scene object directly under the scene, so the object itself gets no node
// unless its class is unknown here. An empty scene returns at once and thus shows no node for its
// chosen objects either.
void TGClass_SectionScene::TreeViewUI_CreateChildNodes() {
  TG_Quarlo* obj = SceneObject();
  if (!obj) return;
  // Drops null parts, which lets the branches below list them without a check of their own.
  auto add = [this](TG_Quarlo* c) {
    if (c) TreeViewUI_AddChildClass(c);
  };
  if (auto* log = QuarloDynCast<TGClass_Log>(obj)) {
    add(log->LogDataSource()), add(log->LogGraphic()), add(log->LogText());
  } else if (auto* t = QuarloDynCast<TGClass_TextOut>(obj)) {
    // The text parts get help topics for their use in a section before their nodes are added.
    if (t->TextParams()) t->TextParams()->SetHelpClassID(2267);
    if (t->Font()) t->Font()->SetHelpClassID(2268);
    add(t->TextParams()), add(t->Font()), add(t->TextFrame());
  } else if (auto* d = QuarloDynCast<TGClass_DepthScale>(obj)) {
    add(d->Axis()), add(d->Text()), add(d->Graphic());
  } else if (auto* y = QuarloDynCast<TGClass_SectionSymbol>(obj)) {
    // The commas make both calls one statement, so the test guards the second call as well. Split
    // into two statements, they would need braces.
    if (y->GraphicSymbol()) add(y->GraphicSymbol()->SymbolDefs()), add(y->GraphicSymbol()->SignOutLine());
  } else if (auto* g = QuarloDynCast<TGClass_SectionGroundLevel>(obj)) {
    add(g->LineStyle()), add(g->PolyCurve());
  } else if (auto* i = QuarloDynCast<TGClass_SectionObjectInfo>(obj)) {
    add(i->SectionObjectInfoOptions()), add(i->ObjectsFont()), add(i->FrameStyle());
  } else if (auto* h = QuarloDynCast<TGClass_SectionHorScale>(obj)) {
    add(h->SectionHorScaleGraphic());
  } else if (auto* l = QuarloDynCast<TGClass_GraphicLegend>(obj)) {
    add(l->LegendOptions()), add(l->LegendItemStructure()), add(l->SignOutline());
  } else if (auto* r = QuarloDynCast<TGClass_ReportParams>(obj)) {
    add(r->Report());
  } else if (auto* q = QuarloDynCast<TGClass_DataSeq>(obj)) {
    add(q->DrawSeries()), add(q->ParameterAchse()), add(q->TiefenAchse()), add(q->Layout());
  } else if (auto* m = QuarloDynCast<TGClass_SymbolLog>(obj)) {
    add(m->SymbolLogDataSource()), add(m->LineType());
  } else if (auto* p = QuarloDynCast<TGClass_Samples>(obj)) {
    add(p->SampleSourceOptions()), add(p->SampleDrawType()), add(p->SampleText());
  } else if (auto* w = QuarloDynCast<TGClass_GWater>(obj)) {
    add(w->GWaterDataSource()), add(w->TextOptions()), add(w->GraphicOptions());
  } else if (auto* e = QuarloDynCast<TGClass_Well>(obj)) {
    add(e->WellHorScale()), add(e->WellSourceOptions()), add(e->WellGraphicOptions()), add(e->WellText());
    add(e->Piezometers());
  } else if (auto* c = QuarloDynCast<TGClass_QXChartParams>(obj)) {
    for (TG_Quarlo* part : c->TreeParts()) add(part);
  } else {
    // Any other object: its own node.
    add(obj);
  }
  // Only a scene shown by chosen objects gets this node. The scene keeps ownership, so the tree
  // receives a plain pointer.
  if (SceneObjectsType() == ssot_user) add(SectionSceneObjects.get());
}

// The record is cleared first, so each early return means that nothing can be pasted. The class
// must be exactly that of the scene object; a descendant is not accepted.
void TGClass_SectionScene::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
  const TG_Quarlo* obj = SceneObject();
  if (!obj || !ClipboardClass || obj->ClassType() != ClipboardClass) return;
  ClipboardInfo.ClipboardInfo = TClipInsertOptions::FromBits(2);
  ClipboardInfo.ClassChangeMsg = 203;
  ClipboardInfo.ItemClassName = ResStr(4314);
}

TG_QuarloClass TGClass_SectionScene::GetFrameClass(TG_Quarlo* ReferenzType) {
  const TG_Quarlo* object = SceneObject();
  if (QuarloDynCast<const TGClass_SectionObjectInfo>(object)) return TGFrame_SectionSceneObjectInfo::StaticClass();
  if (QuarloDynCast<const TGClass_SectionHorScale>(object)) return TGFrame_SectionSceneHorScale::StaticClass();
  if (QuarloDynCast<const TGClass_GraphicLegend>(object)) return TGFrame_SectionSceneLegend::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

// Repeats the exact class test of GetClipboardInfo, since the clipboard object arrives separately.
// The contents go into the existing scene object, so the scene keeps that object as well as its
// own id, name and offsets.
void TGClass_SectionScene::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  TG_Quarlo* obj = SceneObject();
  if (InsertOption != tclpo_PasteClass || !obj || !ClipClass || ClipClass->ClassType() != obj->ClassType()) return;
  obj->AssignClass(ClipClass);
}

// Lets the surrounding section number the scene. Without a producer among the parents no id is
// assigned here, and FindSceneByID cannot tell such scenes apart.
void TGClass_SectionScene::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  IQuarloSceneProducer* producer = nullptr;
  if (ParentSupports(producer) && producer) producer->SceneCreated(this);
}

// Answers only when the stored pointer really is a graphic element, so callers may rely on that
// class; otherwise they get null.
TG_Quarlo* TGClass_SectionScene::GetFrameInfoHandler() {
  return QuarloDynCast<TGClass_GraphicElementar>(FrameInfoHandler) ? FrameInfoHandler : nullptr;
}

// The collection

const QList<TSectionSceneOffer>& SectionSceneOffers() {
  // The order is that of the user's list and differs from SceneKindRows. Each kind offered has a
  // case in PrepareScene and a row in that table, and a new entry needs both, or its scene would
  // come without object or icon.
  static const QList<TSectionSceneOffer> offers{
      {1064, QLOT_DrawLog},          {1155, QLOT_DrawVarText},        {1214, QLOT_DrawDepthScale},
      {1066, QLOT_DrawDataSequence}, {1507, QLOT_DrawSymbolLog},      {1069, QLOT_DrawSamples},
      {1231, QLOT_DrawGWater},       {1065, QLOT_DrawWell},           {3033, QLOT_DrawReport},
      {1513, QLOT_DrawQXChart},      {1335, QLOT_DrawGraphicLegend},  {1061, QLOT_DrawSymbol},
      {4692, QLOT_DrawPolyLine},     {8837, QLOT_DrawSectionObjectInfo}, {3239, QLOT_DrawSectionHorScale},
  };
  return offers;
}

QString TGClass_SectionScenes::GetUserClassName() { return ResStr(3652); }

TSTMIdf TGClass_SectionScenes::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 3101;
  return SharedStmIdf(u"Quarlo20-SSCENE");
}

void LoadSceneCollectionStream(TQuarloStream& S, const TSTMIdf& AIdf, quint16 ATooOld,
                               const std::function<void()>& ALoad) {
  const TSTMVersion version = S.CheckStream(AIdf);
  // Goes to the very start and not to the position on entry, so the collection has to begin at
  // position 0 of its stream.
  S.SetPosition(0);
  // The old object model's scenes need its importer (see TG_LegacySceneStreams.h).
  if (version.VHi == 0 && version.VLo <= 15)
    throw EQuarloError::CreateResFmt(ATooOld, {QStringLiteral("%1.%2").arg(version.VHi).arg(version.VLo)}, EC_IOError);
  // For example, 0.12 has been refused above with the text "0.12", 0.16 is read here, and 0.18 or
  // 1.0 takes the plain call below. The scope object has to live until ALoad is done, which is why
  // the call stands inside this block.
  if (version.VHi == 0 && version.VLo == 16) {
    TStreamStringModeScope compatibility(0);
    ALoad();
    return;
  }
  ALoad();
}

// An old stream goes to the importer if one is registered, with the position put back by
// IsLegacySceneStream. If none is, the same stream runs into the version error of
// LoadSceneCollectionStream. The old class id is fetched only because GetStmIdf asks for a place
// to put it.
void TGClass_SectionScenes::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  if (GLegacySectionLoader && IsLegacySceneStream(S, GetStmIdf(oldID))) {
    GLegacySectionLoader(*this, S);
    return;
  }
  // The base class is named explicitly; an unqualified call would come back to this override and
  // never end.
  LoadSceneCollectionStream(S, GetStmIdf(oldID), QX_ScenesStreamTooOld, [&] { TG_Quarlo::LoadQuarloClassFromStream(S); });
}

void TGClass_SectionScenes::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

void TGClass_SectionScenes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(96);
  CollectionOptions.CollectionFrameButton = TCollectionFrameButtons::fromInt(61);
  CollectionOptions.CollectionClass = TGClass_SectionScene::StaticClass();
  CollectionOptions.PropsMsg = 225;
  CollectionOptions.HintRes = 3256;
  // The user may empty the list; default scenes return only when CheckDefaultScenes is called.
  CollectionOptions.MinItemCount = 0;
}

// The enclosing section, if there is one, is told after the base class and gets the same flag, so
// it sees what the base decided and can still change it.
void TGClass_SectionScenes::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  TG_Quarlo::BeforeDeleteCollectionItem(Item, ItemRemoved);
  if (TG_Quarlo* section = GetParentClass(223)) section->BeforeDeleteCollectionItem(Item, ItemRemoved);
}

// Fills the selection list with finished sample scenes. They are asked for with ssot_user, yet the
// section-wide kinds leave PrepareScene as ssot_right. The title is returned even without a list
// to fill.
QString TGClass_SectionScenes::ListViewUI_SelectNewClass(TG_Quarlo* NewClasses) {
  if (NewClasses)
    for (const TSectionSceneOffer& offer : SectionSceneOffers()) {
      auto scene = TGClass_SectionScene::CreateRoot();
      scene->SetSceneName(ResStr(offer.Message));
      scene->PrepareScene(offer.Kind, ssot_user);
      if (scene->SceneObject()) scene->SceneObject()->SortID = 1;
      // The list takes over the scene, so it must not be used through this pointer afterwards.
      NewClasses->ReInsertObject(scene.release());
    }
  return ResStr(1084);
}

TGClass_SectionScene* TGClass_SectionScenes::Scene(qsizetype AIndex) const {
  return ItemAs<TGClass_SectionScene>(this, int(AIndex));
}

// The scene belongs to the collection from the first step; the returned pointer is for further
// settings only. Offsets set by the caller afterwards win over those of PrepareScene.
TGClass_SectionScene* TGClass_SectionScenes::AddScene(const QString& AName, TQL_OType AType,
                                                      TSectionSceneObjectsType ASceneObjectsType) {
  TGClass_SectionScene* scene = AddItemOf<TGClass_SectionScene>(this);
  scene->SetSceneName(AName);
  scene->PrepareScene(AType, ASceneObjectsType);
  if (scene->SceneObject()) scene->SceneObject()->SortID = 1;
  return scene;
}

// Works only on an empty collection, so scenes the user has set up are never touched and repeated
// calls add nothing.
void TGClass_SectionScenes::CheckDefaultScenes() {
  if (Count() > 0) return;
  AddScene(ResStr(1064), QLOT_DrawLog, ssot_user);
  AddScene(ResStr(1360), QLOT_DrawVarText, ssot_user)->SetOffsetY(-50);
  AddScene(ResStr(1214) + u' ' + ResStr(1017), QLOT_DrawDepthScale, ssot_left)->SetOffsetX(-400);
  AddScene(ResStr(1214) + u' ' + ResStr(1019), QLOT_DrawDepthScale, ssot_right)->SetOffsetX(200);
}

// Unlike CheckDefaultScenes this discards the existing scenes, so pointers to them must not be
// kept across the call. Both offsets are then set to 0, which also takes back the -50 that
// PrepareScene gives a text scene.
void TGClass_SectionScenes::CheckDefaultScenesView3D() {
  FreeAll();
  TGClass_SectionScene* log = AddScene(ResStr(1064), QLOT_DrawLog, ssot_user);
  TGClass_SectionScene* name = AddScene(ResStr(1360), QLOT_DrawVarText, ssot_user);
  log->SetOffsetX(0), log->SetOffsetY(0);
  name->SetOffsetX(0), name->SetOffsetY(0);
}

// Returns the first match in collection order, so with duplicate ids the later scenes stay hidden.
TGClass_SectionScene* TGClass_SectionScenes::FindSceneByID(qint32 AnID) const {
  for (TGClass_SectionScene* s : ItemsOf<TGClass_SectionScene>(this))
    if (s->ID() == AnID) return s;
  return nullptr;
}

// With ids 1, 2 and 4 in use the result is 3. The id property is a byte and cannot hold -1, so a
// caller has to test the result before storing it.
qint32 TGClass_SectionScenes::GetFreeSceneID() const {
  for (qint32 id = 1; id <= MaxSectionSceneID; ++id)
    if (!FindSceneByID(id)) return id;
  return -1;
}

bool TGClass_SectionScenes::RequiresObjectLink() const {
  for (const TGClass_SectionScene* s : ItemsOf<TGClass_SectionScene>(this))
    if (s->RequiresObjectLink()) return true;
  return false;
}

// The scenes hold plain pointers that they do not own. Clearing them here makes
// GetFrameInfoHandler return null, and it has to happen before the element they point to is
// destroyed.
void TGClass_SectionScenes::ResetFrameInfoHandler() {
  for (TGClass_SectionScene* s : ItemsOf<TGClass_SectionScene>(this)) s->FrameInfoHandler = nullptr;
}
