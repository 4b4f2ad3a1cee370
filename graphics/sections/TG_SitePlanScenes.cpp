/*
 * Builds and keeps the scenes of a site plan, each holding one object whose class decides what is
 * drawn. PrepareScene makes that object for a requested kind, and SceneType works the kind out
 * again from the object, so no separate kind is stored that could disagree. A scene that joins a
 * collection clears its layer number and reports to the producer found through its parents. The
 * collection loads through an installed legacy loader or the shared scene loader. The frame class
 * is process-wide state, taken from the setter or else from the class registry.
 */
#include "graphics/sections/TG_SitePlanScenes.h"

#include <utility>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/sections/TG_LegacySceneStreams.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_SitePlanScenesTooOld = 20490;  // %s: site-plan scene streams of this version are not read
// Null means that no class was set, and SitePlanFrameClass then looks one up by name.
TG_QuarloClass GFrameClass = nullptr;
// A class set by one test must not outlive the class registry it was registered in.
const bool GFrameClassReset =
    RegisterProcessStateReset("graphics/sections/TG_SitePlanScenes", [] { GFrameClass = nullptr; });
constexpr int kSitePlanFrameClassID = 308;  // the map frame of the GIS layer
}  // namespace

void SetSitePlanFrameClass(TG_QuarloClass AClass) { GFrameClass = AClass; }

TG_QuarloClass SitePlanFrameClass() {
  if (GFrameClass) return GFrameClass;
  // The result of the lookup is not kept, so a frame class attached to the registry later is found
  // by the next call. PrepareScene copes with a null result.
  return FindAttachedQuarloClass(QStringLiteral("TGClass_SitePlanFrame"));
}

// --- symbol description

QString TGClass_SitePlanSymbolType::GetUserClassName() { return ResStr(1375); }
QString TGClass_SitePlanColorType::GetUserClassName() { return ResStr(1460); }
QString TGClass_SitePlanSizeType::GetUserClassName() { return ResStr(1461); }
QString TGClass_SitePlanSymbolParams::GetUserClassName() { return ResStr(1462); }
QString TGClass_SitePlanSymbol::GetUserClassName() { return ResStr(1061); }

// The four children show the same help page as the symbol. The line sits one level deeper, inside
// SymbolParams, and needs its own step.
void TGClass_SitePlanSymbol::InitHelp() {
  SetHelpClassID(7456);
  for (TG_Quarlo* c : {static_cast<TG_Quarlo*>(SymbolType()), static_cast<TG_Quarlo*>(ColorType()),
                       static_cast<TG_Quarlo*>(SizeType()), static_cast<TG_Quarlo*>(SymbolParams())})
    if (c) c->SetHelpClassID(7456);
  if (SymbolParams() && SymbolParams()->Line()) SymbolParams()->Line()->SetHelpClassID(7456);
}

// --- one scene

void TGClass_SitePlanScene::InitProperties() {
  TG_Quarlo::InitProperties();
  // The scene object: the stored class, whichever it is.
  if (LoaderHasClass(1)) InitVariantQuarloClass(1);
  // Properties 2 to 7 come after the scene object, which makes the object the first item.
  // SetSceneObject restores the same order when the object is set later.
  InitDeclaredProperties();
}

void TGClass_SitePlanScene::InitRuntime() {
  TG_Quarlo::InitRuntime();
  SymbolLegendDescriptions.clear();
  SymbolLegendOrders.clear();
}

void TGClass_SitePlanScene::FreeRuntime() {
  SymbolLegendDescriptions.clear();
  SymbolLegendOrders.clear();
  TG_Quarlo::FreeRuntime();
}

// A scene without an object gives nullptr too, since dynamic_cast of a null pointer is null.
IQuarloSitePlanFrame* TGClass_SitePlanScene::Frame() const { return dynamic_cast<IQuarloSitePlanFrame*>(GetSceneObject()); }

TQL_OType TGClass_SitePlanScene::SceneType() const {
  const TG_Quarlo* obj = GetSceneObject();
  if (!obj) return QLOT_Null;
  // An object of class 308 counts as a frame even if it does not offer the interface. Frame() can
  // therefore be nullptr for a scene of kind QLOT_DrawRectangle, and callers have to test it.
  if (Frame() || obj->IsClassType(kSitePlanFrameClassID)) return QLOT_DrawRectangle;
  if (obj->InheritsFrom(TGClass_SitePlanSymbol::StaticClass())) return QLOT_DrawSymbol;
  if (obj->InheritsFrom(TGClass_Line::StaticClass())) return QLOT_DrawLine;
  if (obj->InheritsFrom(TGClass_TextOut::StaticClass())) return QLOT_DrawText;
  return QLOT_Null;
}

qint32 TGClass_SitePlanScene::GetImageIndex() {
  switch (SceneType()) {
    case QLOT_DrawRectangle:
      return 94;
    case QLOT_DrawSymbol:
      return 19;
    case QLOT_DrawLine:
      return 12;
    case QLOT_DrawText:
      return 50;
    default:
      return 1;
  }
}

// The scene takes over Value; PrepareScene releases its own pointer into this call. IndexOf gives
// 0 for an object that is already first, and a null Value counts as -1, so neither is moved.
void TGClass_SitePlanScene::SetSceneObject(TG_Quarlo* Value) {
  SetObject(1, Value);
  // First among the items, where a load declares it (InitProperties): a scene stores what
  // it loads back.
  if (const int at = Value ? IndexOf(Value) : -1; at > 0) MoveItem(at, 0);
}

void TGClass_SitePlanScene::PrepareScene(TQL_OType AType) {
  TQuarloPtr<TG_Quarlo> obj;
  switch (AType) {
    case QLOT_DrawRectangle:
      if (TG_QuarloClass cls = SitePlanFrameClass()) obj = cls->CreateRoot();
      break;
    case QLOT_DrawText: {
      auto text = TGClass_TextOut::CreateRoot();
      if (text->TextParams()) text->TextParams()->SetText(QStringLiteral("$LONGNAME$"));
      obj = std::move(text);
      break;
    }
    case QLOT_DrawLine:
      obj = TGClass_Line::CreateRoot();
      break;
    case QLOT_DrawSymbol:
      obj = TGClass_SitePlanSymbol::CreateRoot();
      break;
    default:
      break;
  }
  // Only an object that was made replaces the current one. An unlisted kind, or a frame without a
  // frame class, leaves the scene as it was.
  if (obj) SetSceneObject(obj.release());
}

void TGClass_SitePlanScene::CheckSceneLayer() {
  IQuarloSceneProducer* producer = nullptr;
  if (ParentSupports(producer) && producer) producer->SceneCreated(this);
}

void TGClass_SitePlanScene::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  // The number is cleared before the producer is asked, because a copied or moved scene may still
  // carry the layer of the collection it came from.
  SetGraphicLayerID(0);
  CheckSceneLayer();
}

void TGClass_SitePlanScene::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
  const TG_Quarlo* obj = GetSceneObject();
  // The classes must be identical; a derived class does not match. The info was reset above, so
  // the caller gets an empty one here.
  if (!obj || !ClipboardClass || obj->ClassType() != ClipboardClass) return;
  ClipboardInfo.ClipboardInfo = TClipInsertOptions::FromBits(2);
  ClipboardInfo.ClassChangeMsg = 203;
  ClipboardInfo.ItemClassName = ResStr(4496);
}

void TGClass_SitePlanScene::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  TG_Quarlo* obj = GetSceneObject();
  if (InsertOption != tclpo_PasteClass || !obj || !ClipClass || ClipClass->ClassType() != obj->ClassType()) return;
  // The contents are copied into the existing object, so the scene keeps its object and thereby
  // its kind.
  obj->AssignClass(ClipClass);
}

void TGClass_SitePlanScene::TreeViewUI_CreateChildNodes() {
  TG_Quarlo* obj = GetSceneObject();
  // A help ID of 0 leaves the child's own ID alone: the symbol's children already got theirs in
  // TGClass_SitePlanSymbol::InitHelp. Null children are skipped.
  auto add = [this](TG_Quarlo* c, qint32 AHelp) {
    if (!c) return;
    if (AHelp) c->SetHelpClassID(AHelp);
    TreeViewUI_AddChildClass(c);
  };
  switch (SceneType()) {
    case QLOT_DrawText:
      if (auto* t = QuarloDynCast<TGClass_TextOut>(obj)) add(t->TextParams(), 7458), add(t->Font(), 7458);
      break;
    case QLOT_DrawSymbol:
      if (auto* s = QuarloDynCast<TGClass_SitePlanSymbol>(obj))
        add(s->SymbolType(), 0), add(s->ColorType(), 0), add(s->SizeType(), 0), add(s->SymbolParams(), 0);
      break;
    case QLOT_DrawRectangle:
      // Borders, grid and grid text: the frame's first three children.
      for (int n = 1; n <= 3; ++n) add(obj->GetChildObject(n), 7460);
      break;
    case QLOT_DrawLine:
      add(obj, 7462);
      break;
    default:
      break;
  }
}

void TGClass_SitePlanScene::SetLegendLine(QStringList& AList, qint32 AIndex, const QString& AText) {
  // The equals sign belongs to the search text. For index 1 it is "1=", which does not match the
  // line "12=Sand"; with the number alone that line would be overwritten.
  const QString name = QString::number(AIndex) + u'=';
  for (QString& line : AList)
    if (line.startsWith(name)) {
      line = name + AText;
      return;
    }
  AList << name + AText;
}

QString TGClass_SitePlanScene::LegendLine(const QStringList& AList, qint32 AIndex) {
  const QString name = QString::number(AIndex) + u'=';
  for (const QString& line : AList)
    if (line.startsWith(name)) return line.mid(name.size());
  // An index without a line and a line with an empty text both give an empty string. With the line
  // "7=Well", index 7 gives "Well".
  return {};
}

// --- the collection

// A collection without scenes, new or read so, gets the four default scenes: a site plan
// always has a frame, symbols, tag lines and labels to draw.
void TGClass_SitePlanScenes::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (Count() > 0) return;
  // Without a frame class this scene is still added, but it holds no object and its kind is
  // QLOT_Null.
  AddScene(ResStr(1476), QLOT_DrawRectangle);
  AddScene(ResStr(1455), QLOT_DrawSymbol);
  AddScene(ResStr(1468), QLOT_DrawLine);
  AddScene(ResStr(1360), QLOT_DrawText);
}

QString TGClass_SitePlanScenes::GetUserClassName() { return ResStr(3654); }

TSTMIdf TGClass_SitePlanScenes::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 3109;
  return SharedStmIdf(u"Quarlo20-PSCENE");
}

void TGClass_SitePlanScenes::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  // The legacy form is tested first and only if a loader for it is installed. Otherwise the stream
  // goes to the shared loader below, which calls the base class for the contents.
  if (TLegacySitePlanScenesLoader loader = LegacySitePlanScenesLoader(); loader && IsLegacySceneStream(S, GetStmIdf(oldID))) {
    loader(*this, S);
    return;
  }
  LoadSceneCollectionStream(S, GetStmIdf(oldID), QX_SitePlanScenesTooOld,
                            [&] { TG_Quarlo::LoadQuarloClassFromStream(S); });
}

void TGClass_SitePlanScenes::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

void TGClass_SitePlanScenes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(96);
  CollectionOptions.CollectionFrameButton = TCollectionFrameButtons::fromInt(61);
  CollectionOptions.CollectionClass = TGClass_SitePlanScene::StaticClass();
  CollectionOptions.PropsMsg = 238;
  CollectionOptions.HintRes = 3256;
  // The user may delete every scene, but the next AfterInitClass on an empty collection brings the
  // defaults back.
  CollectionOptions.MinItemCount = 0;
}

void TGClass_SitePlanScenes::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  TG_Quarlo::BeforeDeleteCollectionItem(Item, ItemRemoved);
  // The site plan is told as well and gets the same flag, so it sees and can change what the base
  // class decided.
  if (TG_Quarlo* plan = GetParentClass(299)) plan->BeforeDeleteCollectionItem(Item, ItemRemoved);
}

QString TGClass_SitePlanScenes::ListViewUI_SelectNewClass(TG_Quarlo* NewClasses) {
  if (NewClasses) {
    QList<std::pair<quint16, TQL_OType>> offers{{1476, QLOT_DrawRectangle}, {1455, QLOT_DrawSymbol}, {1360, QLOT_DrawText}};
    // The line kind is offered only while the collection has no line scene, whereas the other
    // kinds can be added repeatedly.
    if (!HasAnstrichScene()) offers.append({1468, QLOT_DrawLine});
    for (const auto& [msg, kind] : offers) {
      auto scene = TGClass_SitePlanScene::CreateRoot();
      scene->SetSceneName(ResStr(msg));
      scene->PrepareScene(kind);
      // A frame scene has no object when no frame class is known, hence the test; the scene is
      // offered all the same.
      if (scene->GetSceneObject()) scene->GetSceneObject()->SortID = 1;
      NewClasses->ReInsertObject(scene.release());
    }
  }
  return ResStr(1084);
}

TGClass_SitePlanScene* TGClass_SitePlanScenes::Scene(qsizetype AIndex) const {
  return ItemAs<TGClass_SitePlanScene>(this, int(AIndex));
}

TGClass_SitePlanScene* TGClass_SitePlanScenes::AddScene(const QString& AName, TQL_OType AType) {
  TGClass_SitePlanScene* scene = AddItemOf<TGClass_SitePlanScene>(this);
  scene->SetSceneName(AName);
  scene->PrepareScene(AType);
  return scene;
}

bool TGClass_SitePlanScenes::HasAnstrichScene() const {
  for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(this))
    if (s->SceneType() == QLOT_DrawLine) return true;
  return false;
}

// The smallest step count of the frames that use one, or 0 if none does. Frames with 0, 8 and 5
// steps give 5.
qint32 TGClass_SitePlanScenes::MinGridStepCount() const {
  qint32 result = 0;
  bool found = false;
  for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(this))
    if (s->SceneType() == QLOT_DrawRectangle) {
      qint32 n = 0;
      if (IQuarloSitePlanFrame* f = s->Frame()) {
        n = f->SitePlanGridStepCount();
      } else if (TG_Quarlo* grid = s->GetSceneObject()->GetChildObject(2)) {
        // The GIS layer's frame: its grid (child 2) with UseStepCount (5) and StepCount (6).
        n = grid->GetPVBoolean(5) ? grid->GetPVInt16(6) : 0;
      }
      // A 0 means that the grid uses no step count. Letting it through would make it the minimum
      // and hide the real counts of other frames.
      if (n <= 0) continue;
      if (!found || n < result) result = n;
      found = true;
    }
  return result;
}

// One number for each scene in collection order, with 0 for a scene that has no layer yet, for
// example "3,0,5".
QString TGClass_SitePlanScenes::GetLayersIDs() const {
  QStringList ids;
  for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(this)) ids << QString::number(s->GraphicLayerID());
  return ids.join(u',');
}

void TGClass_SitePlanScenes::ResetLayerIDs() {
  for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(this)) s->SetGraphicLayerID(0);
}
