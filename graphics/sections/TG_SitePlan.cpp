/*
 * Keeps the drawing elements of a site plan in step with its objects, scenes and frame settings.
 * CheckSitePlanObjects is the main path: it settles the final frame, builds or removes each
 * object's text, line and symbol elements, and hands over to CheckSitePlanPositions, which places
 * them. The graphic owns the elements and an object merely borrows them, so an element has to
 * leave the object's list before it is freed. Elements are found again by name and scene layer,
 * which is why SitePlanStartStop defines the layers before it loads and builds. The rest serves
 * the preview, the quick view and the further plans.
 */
#include "graphics/sections/TG_SitePlan.h"

#include <utility>
#include "base/Codes.h"
#include "tables/TG_Record.h"

#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "base/SysFormat.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/sections/Quarlo.SectionDocumentLinks.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_Table.h"

namespace {
constexpr quint16 QX_SitePlanLocationOutOfRange = 20491;  // %s: the location number is outside 16 bits
constexpr int kSitePlanScaleItemClass = 1076;              // the document's site-plan scale selector

// A borrowing list (the graphic owns the elements it holds).
TQuarloPtr<TG_Quarlo> NewBorrowingList() { return TGClass_GraphicObjects::CreateRoot(); }
// DeleteChildObject unlinks without freeing, so callers go on using the element pointers they
// copied beforehand.
void DetachAll(TG_Quarlo* AList) {
  while (AList && AList->ItemCount() > 0) AList->DeleteChildObject(AList->Items().last());
}
bool ListHolds(const TG_Quarlo* AList, const TG_Object* AItem) { return AList && AList->IndexOf(AItem) >= 0; }

// The label elements that the placement of one cycle drops are freed together at the
// cycle's end, the newest first: they lie at the end of the document's long element list,
// which is searched from its end, so each is found at once (freed in object order, each
// search passed over all the dropped elements made after it).
class TDroppedElements {
 public:
  // Instances can nest: each one remembers the instance that was current before it.
  TDroppedElements() : FOuter(Current()) { Current() = this; }
  ~TDroppedElements() {
    // The outer instance is restored before the freeing starts, so a Drop that happens meanwhile
    // does not append to the list being walked.
    Current() = FOuter;
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) (*it)->AsQuarlo()->FreeMySelf();
  }
  TDroppedElements(const TDroppedElements&) = delete;
  TDroppedElements& operator=(const TDroppedElements&) = delete;
  // Frees AItem now without a cycle, else at its end.
  static void Drop(TG_Object* AItem) {
    if (TDroppedElements* d = Current())
      d->FItems.append(AItem);
    else
      AItem->AsQuarlo()->FreeMySelf();
  }

 private:
  static TDroppedElements*& Current() {
    // Kept per thread, so a cycle on one thread does not collect the elements dropped on another.
    thread_local TDroppedElements* current = nullptr;
    return current;
  }
  TDroppedElements* FOuter;
  QList<TG_Object*> FItems;
};
}  // namespace

TGClass_SitePlan::~TGClass_SitePlan() = default;

void TGClass_SitePlan::InitRuntime() {
  TG_Quarlo::InitRuntime();
  SaveSitePlanObjects = SaveProjectList = nullptr;
  PrevShowGitt = false, PrevShowNames = true;
  PlanLR = PlanHR = 0;
  PlanLCMM = PlanHCMM = 0;
  MaxScOffX = MaxScOffY = 0;
  MapScreenScale = 1.0;
  // Has to stay at 1 or more, because DrawMapFrame and MapZoom divide by it.
  MapScaleFactor = 1;
  MapScrollX = MapScrollY = 0;
  // While this is false, CheckSitePlanLayers defines no layers and the tree shows no child nodes;
  // SitePlanStartStop switches it.
  WorkStarted = false;
  ToolScreenRect = TIntRect();
}

// The objects and projects of a layout-overview plan are not stored; they are put back
// after the store, also when it fails (AfterTGStore runs from the store's cleanup).
void TGClass_SitePlan::BeforeTGStore() {
  TG_Quarlo::BeforeTGStore();
  // The second condition covers a repeated call before AfterTGStore has run, which would otherwise
  // overwrite the saved pointer although the child has already been taken out.
  if (!IsLayoutOverviewPlan() || SaveSitePlanObjects) return;
  // Both places are read before either child is removed, since taking out the first would shift
  // the second: from places 3 and 4, the latter would then be found at 3.
  SaveSitePlanObjectsIndex = Items().indexOf(GetChildObject(1));
  SaveProjectListIndex = Items().indexOf(GetChildObject(2));
  SaveSitePlanObjects = DeleteChildObject(1);
  SaveProjectList = DeleteChildObject(2);
}

void TGClass_SitePlan::AfterTGStore() {
  if (SaveSitePlanObjects || SaveProjectList) {
    // Put back at their places, the lower place first, so that the plan's items keep their order.
    std::pair<qsizetype, TG_Object*> saved[2] = {{SaveSitePlanObjectsIndex, SaveSitePlanObjects},
                                                 {SaveProjectListIndex, SaveProjectList}};
    if (saved[1].first < saved[0].first) std::swap(saved[0], saved[1]);
    for (const auto& [index, object] : saved) {
      if (!object) continue;
      ReInsertObject(object);
      // The reinserted object is expected at the end and is moved back from there. With A, B left
      // and saved places 1 and 2, the first object gives A, S1, B and the second A, S1, S2, B. In
      // the opposite order S2 would stay at the end and the result would be A, S1, B, S2.
      const qsizetype last = Items().size() - 1;
      if (index >= 0 && index < last) MoveItem(int(last), int(index));
    }
    SaveSitePlanObjects = SaveProjectList = nullptr;
    SaveSitePlanObjectsIndex = SaveProjectListIndex = -1;
  }
  TG_Quarlo::AfterTGStore();
}

QString TGClass_SitePlan::GetUserClassName() { return SitePlanName().isEmpty() ? ResStr(2397) : SitePlanName(); }

void TGClass_SitePlan::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

void TGClass_SitePlan::AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) {
  TG_Quarlo::AfterUserDuplicateCollectionItem(ASourceClass);
  // The shift keeps the copy from lying exactly on its source.
  Params()->SetXPosition(Params()->XPosition() + 100);
  Params()->SetYPosition(Params()->YPosition() + 100);
  // This call toggles, so it starts the copy only while the copy's WorkStarted is still false.
  SitePlanStartStop();
}

void TGClass_SitePlan::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  TG_Quarlo::BeforeDeleteCollectionItem(Item, ItemRemoved);
  if (auto* scene = QuarloDynCast<TGClass_SitePlanScene>(Item)) RemoveScene(scene);
}

void TGClass_SitePlan::TreeViewUI_CreateChildNodes() {
  if (!WorkStarted) return;
  for (TG_Quarlo* c : {static_cast<TG_Quarlo*>(Objects()), static_cast<TG_Quarlo*>(Params()),
                       static_cast<TG_Quarlo*>(Scenes())})
    if (c) TreeViewUI_AddChildClass(c);
}

void TGClass_SitePlan::ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) {
  ChangeSectionDocumentLinks<TGClass_SitePlanObject>(ChangeInfo, ProjectList(), Objects());
}

bool TGClass_SitePlan::BuildParameterTree(TG_Quarlo*, qint32, TGClass_QuarloTree* Tree, QString&) {
  // Only the first project's database is consulted. The answer is true even when there is no
  // project, no tree or no site-plan interface, and then nothing is added.
  const QList<TGClass_ProjectParams*> projects = ProjectList()->Projects();
  if (!projects.isEmpty() && Tree)
    if (IQuarloSitePlanGraphic* sg = SitePlanGraphic()) sg->SITEPLAN_BuildObjectTypeParameters(projects.first()->PrjDatabaseName(), Tree);
  return true;
}

IQuarloGraphic* TGClass_SitePlan::GetGraphicInterface() const {
  IQuarloGraphic* g = nullptr;
  return ParentSupports(g) ? g : nullptr;
}

IQuarloSitePlanGraphic* TGClass_SitePlan::SitePlanGraphic() const {
  IQuarloSitePlanGraphic* g = nullptr;
  return ParentSupports(g) ? g : nullptr;
}

void TGClass_SitePlan::SceneCreated(TG_Quarlo* AScene) {
  // Gives a new scene its layer at once if the plan is running; otherwise the layer is defined
  // when the plan starts.
  if (auto* scene = QuarloDynCast<TGClass_SitePlanScene>(AScene)) CheckSitePlanLayers(scene);
}

// --- lifecycle and object sources

void TGClass_SitePlan::SitePlanStartStop() {
  WorkStarted = !WorkStarted;
  TreeViewUI_RefreshChildNodes(false);
  if (!WorkStarted) return;
  CheckSitePlanLayers(nullptr);
  LoadSitePlanObjects();
  CheckSitePlanObjects(sitecfl_SitePlanStart);
}

bool TGClass_SitePlan::CanBreakoff() const { return !WorkStarted && Objects()->Count() > 0; }

TGClass_SitePlanObject* TGClass_SitePlan::AddSitePlanObject(TGClass_ProjectParams* ProjectParams, qint32 ALocID) {
  // Checked before the narrowing to 16 bits, where 40000 would silently become -25536.
  if (ALocID < -32768 || ALocID > 32767)
    throw EQuarloError::CreateResFmt(QX_SitePlanLocationOutOfRange, {QString::number(ALocID)});
  IQuarloSitePlanGraphic* sg = SitePlanGraphic();
  if (!GetGraphicInterface() || !sg || !ProjectParams) return nullptr;
  const qint16 loc = qint16(ALocID);
  // The refusals, from the missing interface to the missing coordinates, come before the project
  // and the object are added, so a nullptr result leaves both lists unchanged.
  if (!sg->SITEPLAN_LocationHasCoordinates(ProjectParams, loc)) return nullptr;
  ProjectList()->CheckAddProjectParams(ProjectParams);
  TGClass_SitePlanObject* o = AddItemOf<TGClass_SitePlanObject>(Objects());
  try {
    o->SetProjectID(ProjectParams->PrjID());
    o->SetLocationID(loc);
    o->QuarloObject = sg->SITEPLAN_LoadLocation(ProjectParams, loc);
    o->RefreshDataFromLocation(Params()->Meridian(), Params()->XCoordFieldName(), Params()->YCoordFieldName());
  } catch (...) {
    // A half-filled object is removed again before the error is passed on; the project added above
    // stays in its list.
    o->FreeMySelf();
    throw;
  }
  return o;
}

void TGClass_SitePlan::ObjectsFromTable(const QString& ADatabaseName, TGClass_Table* Table) {
  // The old content goes first, so a missing table, or one without PRJ_ID or LOCID, leaves the
  // plan empty.
  ClearSitePlanObjects();
  const int prj = Table ? Table->FindFieldIndex(QStringLiteral("PRJ_ID")) : -1;
  const int loc = Table ? Table->FindFieldIndex(QStringLiteral("LOCID")) : -1;
  if (prj >= 0 && loc >= 0)
    for (int i = 0; i < Table->RecordCount(); ++i) {
      TGClass_Record* rec = Table->GetRecord(i);
      const QString prjID = rec->GetValue(prj);
      bool ok = false;
      // Read as 64 bits so that a number such as 3000000000 converts and reaches the range error
      // below; a 32-bit conversion would fail and the row would be skipped like one with no
      // number.
      const qint64 locID = rec->GetValue(loc).trimmed().toLongLong(&ok);
      if (!ok) continue;
      if (locID < -32768 || locID > 32767)
        throw EQuarloError::CreateResFmt(QX_SitePlanLocationOutOfRange, {QString::number(locID)});
      // A project and location pair that occurs in several rows is added once. The narrowing in
      // this call relies on the range check just above.
      if (Objects()->ReturnBrg(prjID, qint32(locID))) continue;
      auto params = TGClass_ProjectParams::CreateRoot();
      params->SetPrjID(prjID);
      params->SetPrjDatabaseName(ADatabaseName);
      AddSitePlanObject(params.get(), qint32(locID));
    }
  Objects()->HandleObjectsChange();
}

void TGClass_SitePlan::ObjectsFromLayoutOverview(TGClass_GQResult* QOMObjects) {
  // The scale and start chosen in the quick view are dropped even if the plan turns out not to be
  // used in the overview.
  Params()->QVScaleSetting = Params()->QVStartSetting = false;
  if (!UseInLayoutOverview()) return;
  ClearSitePlanObjects();
  if (QOMObjects && QOMObjects->Objects())
    for (TGClass_GQResultObject* r : ItemsOf<TGClass_GQResultObject>(QOMObjects->Objects())) {
      // Cancelling keeps the objects added so far, and the frame is still fitted to them below.
      if (ActionCancelRequested) break;
      TProgressScope::Step(r->VisName());
      bool ok = false;
      const qint32 loc = InvidNumberText(r->ObjectIdent()).toInt(&ok);
      if (!ok || Objects()->ReturnBrg(r->PRJID(), loc)) continue;
      if (TGClass_ProjectParams* prj = QOMObjects->Projects() ? QOMObjects->Projects()->FindProjectParams(r->PRJID()) : nullptr)
        AddSitePlanObject(prj, loc);
    }
  Objects()->HandleObjectsChange();
  // The frame has to be set before the check that follows, which tests each object against it.
  SetFrameToObjectMax();
  CheckSitePlanObjects(sitecfl_AddObjects);
}

void TGClass_SitePlan::GetGenDataFieldNames(QStringList& AList) {
  const QList<TGClass_ProjectParams*> projects = ProjectList()->Projects();
  if (projects.isEmpty()) return;
  if (IQuarloSitePlanGraphic* sg = SitePlanGraphic()) sg->SITEPLAN_GetGenDataFieldNames(projects.first()->PrjDatabaseName(), AList);
}

void TGClass_SitePlan::TransGauss() {
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(Objects())) o->CalcCoordinates(Params()->Meridian());
}

void TGClass_SitePlan::ClearSitePlanObjects() {
  if (IQuarloGraphic* g = GetGraphicInterface())
    for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(Scenes())) {
      // Frame rectangles are left alone here because BuildFrameElements empties and redraws their
      // layers itself. Layer 0 means a scene without a layer and is not cleared.
      const TQL_OType k = s->SceneType();
      if ((k == QLOT_DrawText || k == QLOT_DrawLine || k == QLOT_DrawSymbol) && s->GraphicLayerID() != 0)
        g->OBJECTS_DeleteByLayer(s->GraphicLayerID());
    }
  Objects()->FreeAll();
  ProjectList()->FreeAll();
}

void TGClass_SitePlan::LoadSitePlanObjects() {
  IQuarloSitePlanGraphic* sg = SitePlanGraphic();
  if (!GetGraphicInterface() || !sg) return;
  QStringList errors;
  {
    TProgressScope progress(2110, qint32(Objects()->Count() + 1));
    for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(Objects())) {
      if (ActionCancelRequested) break;
      TProgressScope::Step(o->LongName());
      // Locations loaded earlier are kept, so a repeated start fetches just the missing ones.
      if (o->QuarloObject) continue;
      try {
        TGClass_ProjectParams* prj = ProjectList()->FindProjectParams(o->ProjectID());
        if (!prj) continue;
        o->QuarloObject = sg->SITEPLAN_LoadLocation(prj, o->LocationID());
        o->RefreshDataFromLocation(Params()->Meridian(), Params()->XCoordFieldName(), Params()->YCoordFieldName());
      } catch (const std::exception& e) {
        // One failing location does not stop the others. The messages are gathered and thrown as
        // one error at the end, after HandleObjectsChange has run for the objects that did load.
        ErrorLinesToStrings(e, errors);
      }
    }
  }
  Objects()->HandleObjectsChange();
  if (!errors.isEmpty()) throw EQuarloError::CreateList(errors);
}

void TGClass_SitePlan::BeforeDelete() {
  for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(Scenes())) RemoveScene(s);
}

// --- frame and scale

void TGClass_SitePlan::SetFrameToObjectMax() {
  TGClass_SitePlanParams* p = Params();
  TGClass_SitePlanObjects* o = Objects();
  // A plan without objects gets a frame from 0 to 1000 both ways, so that the later divisions have
  // an extent to work with.
  if (o->Count() == 0) {
    p->SetMinRP(0), p->SetMinHP(0), p->SetMaxRP(1000), p->SetMaxHP(1000);
  } else {
    o->CalcObjectsMinMax();
    p->SetMinRP(o->ObjectsMinR), p->SetMinHP(o->ObjectsMinH), p->SetMaxRP(o->ObjectsMaxR), p->SetMaxHP(o->ObjectsMaxH);
  }
  FrameChanged();
}

// The order matters: the automatic scale is derived from the final values, and the final frame is
// then computed again because in grid mode the cell width depends on that scale.
void TGClass_SitePlan::FrameChanged() {
  CalculateAutoScale();
  CalculateFinalFrame();
}

void TGClass_SitePlan::CalculateAutoScale() {
  // CalculateMinScale is given the final limits, so they have to be brought up to date first.
  CalculateFinalValues();
  TGClass_SitePlanParams* p = Params();
  if (p->DefineMapSize()) p->SetMapScale(p->CalculateMinScale(p->FinalMinR, p->FinalMaxR, p->FinalMinH, p->FinalMaxH));
}

void TGClass_SitePlan::CalculateFinalFrame() {
  CalculateFinalValues();
  TGClass_SitePlanParams* p = Params();
  if (!p->DefineMapSize()) return;
  double r1 = 0, r2 = 0, h1 = 0, h2 = 0;
  // The widened range goes into separate variables, so the frame stays as it was when no fit to
  // the map size is possible.
  if (FitWorldRangeToAspect(p->FinalMinR, p->FinalMaxR, p->FinalMinH, p->FinalMaxH, p->MapSizeX(), p->MapSizeY(), r1, r2,
                            h1, h2))
    p->FinalMinR = r1, p->FinalMaxR = r2, p->FinalMinH = h1, p->FinalMaxH = h2;
}

bool TGClass_SitePlan::AllowRoundCorners() const {
  return !(Params()->GridMode() && Scenes()->MinGridStepCount() > 0);
}

// Sets the final limits in one of two ways. In grid mode it looks for a whole number of square
// cells that covers the data at the map scale; otherwise, or when no such grid is found, it takes
// the entered limits, rounded if wanted. Several methods call it in a row, so it starts from the
// entered limits each time unless a quick-view setting holds the final ones.
void TGClass_SitePlan::CalculateFinalValues() {
  TGClass_SitePlanParams* p = Params();
  if (p->GridMode()) {
    // A start position set in the quick view is already in the final limits and must survive each
    // recalculation.
    if (p->QVStartSetting) return;
    const qint32 n = Scenes()->MinGridStepCount();
    // The cell size on paper comes from the shorter side. A map of 400 by 300 with n = 6 gives s =
    // 50 and nY = 6, while nX becomes 6 * 400 / 300 = 8, so the cells stay square.
    const double s = n > 0 ? double(std::min(p->MapSizeX(), p->MapSizeY())) / n : 0;
    if (n > 0 && s > 0) {
      qint32 nX = n, nY = n;
      if (p->MapSizeX() < p->MapSizeY()) nY = qint32(Round(double(n) * p->MapSizeY() / p->MapSizeX()));
      else if (p->MapSizeY() < p->MapSizeX()) nX = qint32(Round(double(n) * p->MapSizeX() / p->MapSizeY()));
      double w = 0;
      auto attempt = [&] {
        if (!p->QVScaleSetting)
          p->SetMapScale(p->CalculateMinScale(p->FinalMinR, p->FinalMaxR, p->FinalMinH, p->FinalMaxH));
        // Cell width in world units: s = 50 at a MapScale of 20000 gives 50 * 20000 / 10000 = 100.
        w = s * p->MapScale() / 10000;
        if (!(w > 0) || !std::isfinite(w)) return false;
        // The minimum is moved onto a grid line and the maximum follows from the cell count: 1234
        // with w = 100 and eight cells gives 1200 to 2000. Truncation goes towards zero, so a
        // negative minimum can end up above MinRP; the comparison below then reports the attempt
        // as failed.
        p->FinalMinR = std::trunc(p->FinalMinR / w) * w;
        p->FinalMaxR = p->FinalMinR + nX * w;
        p->FinalMinH = std::trunc(p->FinalMinH / w) * w;
        p->FinalMaxH = p->FinalMinH + nY * w;
        return p->FinalMinR <= p->MinRP() && p->FinalMaxR >= p->MaxRP() && p->FinalMinH <= p->MinHP() &&
               p->FinalMaxH >= p->MaxHP();
      };
      // With a scale set in the quick view there is a single attempt. Its limits stand even if
      // they do not cover the data, and no fitted values are stored.
      if (p->QVScaleSetting) {
        attempt();
        return;
      }
      p->FinalMinR = p->MinRP(), p->FinalMaxR = p->MaxRP(), p->FinalMinH = p->MinHP(), p->FinalMaxH = p->MaxHP();
      double g = 1.1;
      bool fitted = false;
      // Bounded: with a CoordFactor of 0.5 or less no attempt can succeed.
      for (int i = 0; i < SitePlanMaxGridFitAttempts && !fitted; ++i) {
        fitted = attempt();
        if (fitted) break;
        // Each failed attempt widens the entered limits anew and not the previous result. For 0 to
        // 800 with eight cells, dR is 100, so the next tries start from -110 to 910 and then -120
        // to 920.
        const double dR = (p->MaxRP() - p->MinRP()) / nX, dH = (p->MaxHP() - p->MinHP()) / nY;
        p->FinalMinR = p->MinRP() - dR * g, p->FinalMaxR = p->MaxRP() + dR * g;
        p->FinalMinH = p->MinHP() - dH * g, p->FinalMaxH = p->MaxHP() + dH * g;
        g += 0.1;
      }
      if (fitted) {
        if (Objects()->Count() > 0) {
          // Snapping the minimum downwards gathers the spare cells at the upper end; this moves
          // half of them to the lower one. With AMax = 1000, w = 100 and a limit of 650, three
          // cells are spare (900, 800 and 700 still exceed 650), k / 2 is 1 and the range moves
          // down by 100. The bound on k ends the search when w is tiny compared with the range.
          auto center = [w](double& AMin, double& AMax, double ALimit) {
            qint64 k = 0;
            if (AMax - w > ALimit) {
              k = 1;
              while (AMax - w * double(k + 1) > ALimit && k < (qint64(1) << 40)) ++k;
            }
            if (k / 2 > 0) AMin -= w * double(k / 2), AMax -= w * double(k / 2);
          };
          center(p->FinalMinH, p->FinalMaxH, p->MaxHP());
          center(p->FinalMinR, p->FinalMaxR, p->MaxRP());
        }
        // The successful fit is kept apart from the final limits together with its cell width.
        p->FitFinalMinR = p->FinalMinR, p->FitFinalMaxR = p->FinalMaxR;
        p->FitFinalMinH = p->FinalMinH, p->FitFinalMaxH = p->FinalMaxH;
        p->FitStepWide = w;
        p->FinalValuesFited = true;
        QView_ParametersChanged();
        return;
      }
    }
  }
  // Reached without grid mode and also when none of the grid attempts covered the data.
  p->FinalValuesFited = false;
  const double r = p->RoundStep();
  // A RoundStep of zero or less counts as no rounding, which also keeps it out of the divisions
  // below.
  if (!p->RoundMapLimits() || !(r > 0)) {
    p->FinalMinR = p->MinRP(), p->FinalMaxR = p->MaxRP(), p->FinalMinH = p->MinHP(), p->FinalMaxH = p->MaxHP();
    return;
  }
  // The minimum rounds down (also below zero, so that the frame never misses data), the
  // maximum up from one unit below it.
  p->FinalMinR = std::floor(p->MinRP() / r) * r;
  p->FinalMaxR = std::trunc((p->MaxRP() - 1) / r) * r + r;
  p->FinalMinH = std::floor(p->MinHP() / r) * r;
  p->FinalMaxH = std::trunc((p->MaxHP() - 1) / r) * r + r;
}

void TGClass_SitePlan::CalcPlanSize() {
  TGClass_SitePlanParams* p = Params();
  PlanLR = PlanHR = 0;
  PlanLCMM = PlanHCMM = 0;
  if (p->MapScale() == 0) return;
  // World size first, then paper size: a range of 500 with a CoordFactor of 1 and a MapScale of
  // 25000 gives 500 / 2.5 = 200.
  PlanLR = (p->FinalMaxR - p->FinalMinR) * p->CoordFactor();
  PlanHR = (p->FinalMaxH - p->FinalMinH) * p->CoordFactor();
  const double l = PlanLR / (p->MapScale() / 10000), h = PlanHR / (p->MapScale() / 10000);
  // A size beyond the page's integers is no plan.
  if (!std::isfinite(l) || !std::isfinite(h) || std::fabs(l) > 2e9 || std::fabs(h) > 2e9) {
    PlanLR = PlanHR = 0;
    return;
  }
  PlanLCMM = qint32(Round(l));
  PlanHCMM = qint32(Round(h));
}

// --- the rebuild cycle

void TGClass_SitePlan::CheckSitePlanObjects(TSitePlanChangeFlag ChangeFlag) {
  IQuarloGraphic* g = GetGraphicInterface();
  if (!g) return;
  CalculateFinalFrame();
  TGClass_SitePlanParams* p = Params();
  TRecordingDC measuring;
  // The elements of the scene layers by name, once for the whole cycle.
  QHash<QString, QList<TG_Object*>> byName;
  // One pass over the long element list files the elements on scene layers under their lower-case
  // names, so that GatherObjectElements can look them up and need not search the list once per
  // object.
  if (auto* elements = QuarloDynCast<TGClass_GraphicObjects>(g->GetGraphicObjectsIntf())) {
    QSet<qint32> layers;
    for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(Scenes())) layers.insert(s->GraphicLayerID());
    for (qint32 i = 0; i < elements->ElementCount(); ++i)
      if (TGClass_GraphicElementar* e = elements->Element(i); e && layers.contains(e->GetBasic()->Layer()))
        byName[e->GetBasic()->ElementName().toLower()].append(e);
  }
  FElementsByName = &byName;
  // The index is a local variable, so the member pointing to it has to be cleared on every way
  // out, an exception included; otherwise a later GatherObjectElements would follow a dangling
  // pointer.
  struct TReset {
    QHash<QString, QList<TG_Object*>>*& P;
    ~TReset() { P = nullptr; }
  } reset{FElementsByName};
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(Objects())) {
    // For these two flags the test against the frame is skipped. Just the objects that lost their
    // label in an earlier placement are built again, because there may be room for it now.
    if (ChangeFlag == sitecfl_ScaleChanged || ChangeFlag == sitecfl_DeleteObjects) {
      if (o->IsInFinalPlan && o->HasRemovedGraphicElements) BuildObjectElements(o, ChangeFlag, &measuring);
      continue;
    }
    if (o->CheckObjectInFinalPlan(p->FinalMinR, p->FinalMinH, p->FinalMaxR, p->FinalMaxH, p->MapScale() / 10000,
                                  p->CoordFactor(), p->XPosition(), p->YPosition(), p->SouthernHemisphere()))
      BuildObjectElements(o, ChangeFlag, &measuring);
    else
      CheckRemoveSceneGraphicObjects(o);
  }
  g->SetObjectSortIDs();
  CheckSitePlanPositions(ChangeFlag);
  BuildLegendItems();
}

void TGClass_SitePlan::CheckSitePlanPositions(TSitePlanChangeFlag ChangeFlag) {
  TGClass_SitePlanParams* p = Params();
  // The paper size comes first: the frame geometry and the label limits in PlaceObjectElements
  // both use PlanLCMM and PlanHCMM.
  CalcPlanSize();
  PreparePlanPage();
  BuildFrameElements();
  // A moved frame offset concerns the frame scenes alone, so the objects and labels keep their
  // places.
  if (ChangeFlag != sitecfl_OffsetFrame) {
    Objects()->CalcFinalPosition(p->FinalMinR, p->FinalMinH, p->FinalMaxR, p->FinalMaxH, p->MapScale() / 10000,
                                 p->CoordFactor(), p->XPosition(), p->YPosition(), p->SouthernHemisphere());
    // Collects the labels that PlaceObjectElements rejects and frees them at the end of this
    // block, before the graphic is told to refresh.
    TDroppedElements dropped;
    for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(Objects()))
      if (o->IsInFinalPlan) PlaceObjectElements(o);
  }
  if (IQuarloGraphic* g = GetGraphicInterface()) {
    // Starting a plan does not by itself mark the graphic as changed.
    if (ChangeFlag != sitecfl_SitePlanStart) g->SetGraphicChanged();
    if (IQuarloSitePlanGraphic* sg = SitePlanGraphic()) sg->SITEPLAN_PostRefresh();
  }
}

// Applies changed scene properties to the objects already in the plan. Neither the frame nor the
// positions are worked out again, and as no name index exists here, the elements are searched by
// CollectObjects.
void TGClass_SitePlan::CheckSitePlanObjectsProperties() {
  BuildFrameElements();
  TRecordingDC measuring;
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(Objects()))
    if (o->IsInFinalPlan) BuildObjectElements(o, sitecfl_SceneProperties, &measuring);
  BuildLegendItems();
  if (IQuarloGraphic* g = GetGraphicInterface()) {
    g->SetGraphicChanged();
    if (IQuarloSitePlanGraphic* sg = SitePlanGraphic()) sg->SITEPLAN_PostRefresh();
  }
}

void TGClass_SitePlan::CheckRemoveSceneGraphicObjects(TGClass_SitePlanObject* AObject) {
  IQuarloGraphic* g = GetGraphicInterface();
  auto* elements = g ? QuarloDynCast<TGClass_GraphicObjects>(g->GetGraphicObjectsIntf()) : nullptr;
  if (!AObject->GraphicObjects || !elements) return;
  auto found = NewBorrowingList();
  GatherObjectElements(elements, AObject->GetObjectElementName(), found.get());
  // The pointers are copied and the temporary list is emptied before anything is freed, so that
  // the list does not hold freed elements when it goes out of scope.
  QList<TG_Object*> items = found->Items();
  DetachAll(found.get());
  for (TG_Object* e : items) {
    if (ListHolds(AObject->GraphicObjects.get(), e)) AObject->GraphicObjects->DeleteChildObject(e);
    e->AsQuarlo()->FreeMySelf();
  }
}

// Matches the object's existing elements to the visible scenes. An element of the right kind,
// layer and name is reused, a missing one is created, and what no scene claims is freed at the
// end. The object's own list ends up with the elements now in use, which PlaceObjectElements then
// positions.
void TGClass_SitePlan::BuildObjectElements(TGClass_SitePlanObject* AObject, TSitePlanChangeFlag ChangeFlag,
                                           TDeviceContext* CalcDC) {
  (void)ChangeFlag;
  IQuarloGraphic* g = GetGraphicInterface();
  auto* elements = g ? QuarloDynCast<TGClass_GraphicObjects>(g->GetGraphicObjectsIntf()) : nullptr;
  if (!AObject->QuarloObject || !elements) return;
  const QString name = AObject->GetObjectElementName();
  // The sizes start from zero so that the measurements of the previous build do not carry over
  // into the label search.
  AObject->SymbolDimension = TIntRect();
  AObject->CurrentTextW = AObject->CurrentTextH = 0;
  if (!AObject->GraphicObjects) AObject->GraphicObjects = NewBorrowingList();
  auto gathered = NewBorrowingList();
  GatherObjectElements(elements, name, gathered.get());
  bool lineMade = false;
  for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(Scenes())) {
    const TQL_OType kind = s->SceneType();
    if (!s->Visible() || (kind != QLOT_DrawText && kind != QLOT_DrawLine && kind != QLOT_DrawSymbol)) continue;
    // An object gets one line, from the first visible line scene. An element left from a further
    // line scene stays in the gathered list and is freed below.
    if (kind == QLOT_DrawLine && lineMade) continue;
    TGClass_GraphicElementar* e = nullptr;
    for (TG_Object* item : gathered->Items())
      if (auto* c = QuarloDynCast<TGClass_GraphicElementar>(item->AsQuarlo());
          c && c->GetBasic()->GetIdent() == kind && c->GetBasic()->Layer() == s->GraphicLayerID() &&
          c->GetBasic()->ElementName().compare(name, Qt::CaseInsensitive) == 0) {
        e = c;
        break;
      }
    if (!e) {
      if (kind == QLOT_DrawText) e = AddItemOf<TGClass_DrawText>(elements);
      else if (kind == QLOT_DrawLine) e = AddItemOf<TGClass_DrawLine>(elements);
      else e = AddItemOf<TGClass_DrawSymbol>(elements);
    }
    if (auto* t = QuarloDynCast<TGClass_DrawText>(e)) AObject->CheckTextScene(t, s, CalcDC, g->GetUnitSystemName());
    else if (auto* l = QuarloDynCast<TGClass_DrawLine>(e)) AObject->CheckLineScene(l, s), lineMade = true;
    else if (auto* y = QuarloDynCast<TGClass_DrawSymbol>(e)) AObject->CheckSymbolScene(y, s, CalcDC);
    // Name and layer are what the next cycle finds the element by, so both are written on reused
    // elements as well as on new ones.
    e->GetBasic()->SetElementName(name);
    e->GetBasic()->SetLayer(quint8(s->GraphicLayerID()));
    e->AddStyle(32);
    if (!ListHolds(AObject->GraphicObjects.get(), e)) AObject->GraphicObjects->AddToCollector(e);
    // Taking the element off the gathered list saves it from the cleanup below and keeps a later
    // scene from claiming it too.
    if (ListHolds(gathered.get(), e)) gathered->DeleteChildObject(e);
  }
  // Left over: their scene was hidden, deleted or changed its kind.
  QList<TG_Object*> left = gathered->Items();
  DetachAll(gathered.get());
  for (TG_Object* e : left) {
    // The borrowed pointer goes before the element does; otherwise the object's list would keep a
    // freed element.
    if (ListHolds(AObject->GraphicObjects.get(), e)) AObject->GraphicObjects->DeleteChildObject(e);
    e->AsQuarlo()->FreeMySelf();
  }
}

void TGClass_SitePlan::GatherObjectElements(TGClass_GraphicObjects* AElements, const QString& AName, TG_Quarlo* AInto) {
  // Outside CheckSitePlanObjects there is no index, and the element list is searched by name and
  // scene layers.
  if (!FElementsByName) {
    AElements->CollectObjects(AInto, AName, Scenes()->GetLayersIDs());
    return;
  }
  auto it = FElementsByName->find(AName.toLower());
  if (it == FElementsByName->end()) return;
  for (TG_Object* e : *it) AInto->AddToCollector(e);
  // Each name belongs to one object: its elements are not asked for again in this cycle.
  FElementsByName->erase(it);
}

// Puts the symbols at the object's paper position, then asks CalcPlace for a spot for the label
// block. If one is found, the texts and the tick line are moved there; if not, they are dropped
// and the symbol stays.
void TGClass_SitePlan::PlaceObjectElements(TGClass_SitePlanObject* AObject) {
  IQuarloGraphic* g = GetGraphicInterface();
  if (!g || !g->GetGraphicObjectsIntf() || !AObject->GraphicObjects) return;
  TGClass_SitePlanParams* p = Params();
  for (TG_Object* item : AObject->GraphicObjects->Items())
    if (auto* y = QuarloDynCast<TGClass_DrawSymbol>(item->AsQuarlo())) {
      y->GetBasic()->SetXPos(AObject->FinalPapX + y->SitePlanSceneOffsetX);
      y->GetBasic()->SetYPos(AObject->FinalPapY + y->SitePlanSceneOffsetY);
      y->SetExtention();
      y->CalcWorldCoord();
      y->GetBasic()->SetRXPos(AObject->XCalcCoord() * 100);
      y->GetBasic()->SetRYPos(AObject->YCalcCoord() * 100);
    }
  TSitePlanPlaceParams pp;
  pp.RH = AObject->CurrentTextH, pp.RB = AObject->CurrentTextW;
  // The search area is the plan's rectangle on paper, so CalcPlanSize must have run for the
  // current frame and scale.
  pp.MiniX = p->XPosition(), pp.MiniY = p->YPosition();
  pp.MaxiX = p->XPosition() + PlanLCMM, pp.MaxiY = p->YPosition() + PlanHCMM;
  pp.IgnoreLimit = p->CTPIgnoreLimits();
  pp.BegDiff = 6, pp.MaxDiff = qint32(Round(p->CTPMaxTickLen() * 10.0)), pp.SFactor = 10, pp.ToFactor = 15, pp.LBDiff = 5;
  const TSitePlanPlaceResult r = Objects()->CalcPlace(AObject, pp);
  // Result 2 counts as a place found; with CTPIgnoreOverlapping the returned place is used
  // whatever the result.
  if (r.Result == 2 || p->CTPIgnoreOverlapping()) {
    Objects()->MarkTextPlaced(AObject);
    const quint16 align = SitePlanLabelDirection(r.DRichtung).TextAlign;
    const qint32 w = AObject->TextRect.Right - AObject->TextRect.Left;
    for (TG_Object* item : AObject->GraphicObjects->Items()) {
      if (auto* t = QuarloDynCast<TGClass_DrawText>(item->AsQuarlo())) {
        qint32 x = AObject->TextRect.Left + t->SitePlanSceneOffsetX;
        // Each text is aligned within the label block. In a block 80 wide, a text 50 wide moves
        // right by 15 for alignment 6 or 14 and by 30 for 2 or 10; with other values it stays at
        // the left edge.
        if (p->CTPTextAlignToTick()) {
          if (align == 6 || align == 14) x += (w - t->GetBasic()->XWide()) / 2;
          else if (align == 2 || align == 10) x += w - t->GetBasic()->XWide();
        }
        t->GetBasic()->SetXPos(x);
        t->GetBasic()->SetYPos(AObject->TextRect.Top + t->SitePlanSceneOffsetY);
        t->SetExtention();
        t->CalcWorldCoord();
        if (p->CTPTextAlignToTick() && t->Font()) t->Font()->SetTextAlign(align);
      } else if (auto* l = QuarloDynCast<TGClass_DrawLine>(item->AsQuarlo())) {
        // The tick ends at the symbol's centre or at the point CalcPlace gave. SetElementPosition
        // takes a start and an extent, so a tick from 100 to 130 is passed as 100 and 30.
        const qint32 ex = p->CTPTickToSymbolCenter() ? AObject->FinalPapX : r.DXToPos;
        const qint32 ey = p->CTPTickToSymbolCenter() ? AObject->FinalPapY : r.DYToPos;
        l->SetElementPosition(r.DXPos, r.DYPos, ex - r.DXPos, ey - r.DYPos);
      }
    }
    return;
  }
  // Remembered so that a later cycle after a scale change or a deletion builds the label again and
  // retries it.
  AObject->HasRemovedGraphicElements = true;
  // Gathered first, because removing an element changes the list being walked.
  QList<TG_Object*> drop;
  for (TG_Object* item : AObject->GraphicObjects->Items())
    if (QuarloDynCast<TGClass_DrawText>(item->AsQuarlo()) || QuarloDynCast<TGClass_DrawLine>(item->AsQuarlo())) drop << item;
  for (TG_Object* e : drop) {
    AObject->GraphicObjects->DeleteChildObject(e);
    TDroppedElements::Drop(e);
  }
}

void TGClass_SitePlan::BuildFrameElements() {
  IQuarloGraphic* g = GetGraphicInterface();
  if (!g || !g->GetGraphicObjectsIntf()) return;
  TGClass_SitePlanParams* p = Params();
  for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(Scenes())) {
    // A frame scene without its layer yet draws nothing (and never empties layer 0, which
    // holds other elements, the plan's own among them).
    if (s->SceneType() != QLOT_DrawRectangle || s->GraphicLayerID() == 0) continue;
    // The layer is emptied before the visibility test, which is how the frame of a hidden scene
    // disappears. Visible frames are drawn anew each time.
    g->OBJECTS_DeleteByLayer(s->GraphicLayerID());
    if (!s->Visible() || !s->Frame()) continue;
    TSitePlanFrameGeometry a;
    a.MinR = p->FinalMinR, a.MaxR = p->FinalMaxR, a.MinH = p->FinalMinH, a.MaxH = p->FinalMaxH;
    a.MapScale = p->MapScale(), a.CoordFactor = p->CoordFactor(), a.SouthernHemisphere = p->SouthernHemisphere();
    a.MapXPos = p->XPosition(), a.MapYPos = p->YPosition(), a.MapWidth = PlanLCMM, a.MapHeight = PlanHCMM;
    a.FrameOffsetX = s->OffsetX(), a.FrameOffsetY = s->OffsetY();
    s->Frame()->SitePlanFrameElements(g, g->GetGraphicObjectsIntf(), s->GraphicLayerID(), a);
  }
  // A separate loop, so that the object layers are arranged once the frames of every scene are in
  // place.
  for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(Scenes())) {
    const TQL_OType k = s->SceneType();
    if (s->Visible() && s->GraphicLayerID() != 0 && (k == QLOT_DrawText || k == QLOT_DrawLine || k == QLOT_DrawSymbol))
      g->OBJECTS_ArangeElementsForward(s->GraphicLayerID());
  }
}

void TGClass_SitePlan::BuildLegendItems() {
  // Cleared before the checks, so a plan without a legend element or without a visible symbol
  // scene is left with no legend items.
  LegendItems()->FreeAll();
  IQuarloGraphic* g = GetGraphicInterface();
  IQuarloSitePlanGraphic* sg = SitePlanGraphic();
  auto* elements = g ? QuarloDynCast<TGClass_GraphicObjects>(g->GetGraphicObjectsIntf()) : nullptr;
  if (!elements || !sg) return;
  TGClass_GraphicElementar* legend = sg->SITEPLAN_FindLegendElement(SitePlanName());
  if (!legend) return;
  TGClass_SitePlanScene* scene = nullptr;
  for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(Scenes()))
    if (s->Visible() && s->SceneType() == QLOT_DrawSymbol) {
      // The first visible symbol scene alone feeds the legend; symbols on the layers of others are
      // not listed.
      scene = s;
      break;
    }
  if (!scene) return;
  auto* params = QuarloDynCast<TGClass_SitePlanSymbol>(scene->GetSceneObject());
  for (qint32 i = 0; i < elements->ElementCount(); ++i) {
    auto* y = QuarloDynCast<TGClass_DrawSymbol>(elements->Element(i));
    if (!y || y->GetBasic()->Layer() != scene->GraphicLayerID() || !y->Symbol() || !y->Symbol()->SymbolDefs()) continue;
    // Many objects share a symbol, so a definition already listed is passed over.
    if (LegendItems()->HasSymbol(y->Symbol()->SymbolDefs())) continue;
    const qint32 index = y->Symbol()->SymbolDefs()->Index();
    TGClass_LegendItem* item = AddItemOf<TGClass_LegendItem>(LegendItems());
    // Without a size in the scene's symbol settings, the legend symbol is drawn 20 by 20.
    const qint32 w = params && params->SizeType() ? params->SizeType()->SizeX() : 20;
    const qint32 h = params && params->SizeType() ? params->SizeType()->SizeY() : 20;
    item->AddLegendSymbol(y->Symbol(), w, h);
    item->SetText(TGClass_SitePlanScene::LegendLine(scene->SymbolLegendDescriptions, index));
    bool ok = false;
    const qint32 order = TGClass_SitePlanScene::LegendLine(scene->SymbolLegendOrders, index).toInt(&ok);
    // An order text that is not a number leaves the item's sort id as it was, and the sort after
    // the loop uses that.
    if (ok) item->SortID = order;
  }
  LegendItems()->SortUp(false);
  legend->CalcDrawCanvas();
}

void TGClass_SitePlan::SetSitePlanPosition(qint32 NewPositionX, qint32 NewPositionY) {
  // The shift has to be taken before the parameters are overwritten: moving from 500 to 650 gives
  // dx = 150. The objects are shifted by it, without a new search for label places.
  const qint32 dx = NewPositionX - Params()->XPosition(), dy = NewPositionY - Params()->YPosition();
  Params()->SetXPosition(NewPositionX);
  Params()->SetYPosition(NewPositionY);
  PreparePlanPage();
  BuildFrameElements();
  Objects()->ChangeSitePlanPosition(dx, dy);
  if (IQuarloGraphic* g = GetGraphicInterface()) {
    g->SetGraphicChanged();
    if (IQuarloSitePlanGraphic* sg = SitePlanGraphic()) sg->SITEPLAN_PostRefresh();
  }
}

bool TGClass_SitePlan::AllowPreparePage() const {
  if (!IsMasterSitePlan()) return false;
  IQuarloSitePlanGraphic* sg = SitePlanGraphic();
  // Also true without a site-plan interface, which is why PreparePlanPage tests for it again.
  return !(GetGraphicInterface() && sg && sg->SITEPLAN_HasSubSitePlanObjects());
}

void TGClass_SitePlan::PreparePlanPage() {
  if (!AllowPreparePage()) return;
  if (IQuarloSitePlanGraphic* sg = SitePlanGraphic()) sg->SITEPLAN_FitPageToSitePlan(this);
}

void TGClass_SitePlan::CheckSitePlanLayers(TGClass_SitePlanScene* AScene) {
  IQuarloGraphic* g = GetGraphicInterface();
  if (!WorkStarted || !g) return;
  auto check = [&](TGClass_SitePlanScene* s) {
    const qint32 n = g->LAYER_Define(s->GraphicLayerID(), GetUserClassName() + QStringLiteral(": ") + s->SceneName(), 4);
    // An element stores its layer in eight bits, so a number outside 0 to 255 is not taken over
    // and the scene keeps the one it had.
    if (n >= 0 && n <= 255) s->SetGraphicLayerID(qint16(n));
  };
  if (AScene) check(AScene);
  else
    for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(Scenes())) check(s);
}

void TGClass_SitePlan::RemoveScene(TGClass_SitePlanScene* Scene) {
  if (!Scene) return;
  // Hiding the scene first makes the rebuild treat its elements as left over, which takes them out
  // of the objects' lists and frees them. The layer number must still be set at that point, since
  // the elements are gathered by it.
  Scene->SetVisible(false);
  CheckSitePlanObjects(sitecfl_SceneAddDelete);
  if (Scene->GraphicLayerID() != 0) {
    if (IQuarloGraphic* g = GetGraphicInterface()) {
      g->OBJECTS_DeleteByLayer(Scene->GraphicLayerID());
      g->LAYER_Delete(Scene->GraphicLayerID());
    }
    // Zero marks the scene as having no layer; GetLayerNumbers and the clearing by layer pass over
    // it.
    Scene->SetGraphicLayerID(0);
  }
}

QList<qint32> TGClass_SitePlan::GetLayerNumbers() const {
  QList<qint32> r;
  for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(Scenes()))
    if (s->GraphicLayerID() != 0) r << s->GraphicLayerID();
  return r;
}

// --- preview

namespace {
// Round of a preview position; a value that cannot be converted gives 0.
qint32 PreviewRound(double v) {
  if (!std::isfinite(v) || std::fabs(v) > 2e9) return 0;
  return qint32(std::nearbyint(v));
}
}  // namespace

void TGClass_SitePlan::ClearMap(QPainter& APainter, qint32 AWidth, qint32 AHeight) {
  APainter.fillRect(QRect(0, 0, AWidth, AHeight), Qt::white);
}

void TGClass_SitePlan::DrawMapFrame(qint32 VX, qint32 VY, QPainter& APainter, qint32 AWidth, qint32 AHeight) {
  TGClass_SitePlanParams* p = Params();
  TGClass_SitePlanObjects* o = Objects();
  const double W = AWidth - 40, H = AHeight - 40;
  // The view covers both the extent of the objects and the final frame, whichever reaches further
  // on each side.
  double a = std::min(o->ObjectsMinR, p->FinalMinR), b = std::max(o->ObjectsMaxR, p->FinalMaxR);
  double c = std::min(o->ObjectsMinH, p->FinalMinH), d = std::max(o->ObjectsMaxH, p->FinalMaxH);
  // The margin is a twentieth of the width, applied on all four sides: a width of 2000 adds 100 to
  // each.
  const double e = std::nearbyint((b - a) / 20);
  a -= e, b += e, c -= e, d += e;
  // World units per pixel; the larger ratio wins so that both directions fit. A span of 2200 on
  // 400 usable pixels gives 5.5, and a zoom factor of 2 halves it to 2.75.
  MapScreenScale = std::max((b - a) / W, (d - c) / H) / MapScaleFactor;
  // A view exactly 40 pixels wide leaves no usable width and makes the scale infinite; nothing is
  // drawn then and the preview positions stay as they were.
  if (!(MapScreenScale > 0) || !std::isfinite(MapScreenScale)) return;
  const bool south = p->SouthernHemisphere();
  auto mx = [&](double x) { return VX + PreviewRound((x - a) / MapScreenScale); };
  // Screen y grows downwards, so a position is measured from the upper limit d; in the southern
  // hemisphere it is measured from the lower limit c.
  auto my = [&](double y) { return VY + (south ? PreviewRound((y - c) / MapScreenScale) : PreviewRound((d - y) / MapScreenScale)); };
  APainter.setBrush(Qt::NoBrush);
  APainter.setPen(QPen(Qt::black, 0));
  APainter.drawRect(QRect(QPoint(mx(o->ObjectsMinR), my(south ? o->ObjectsMinH : o->ObjectsMaxH)),
                          QPoint(mx(o->ObjectsMaxR), my(south ? o->ObjectsMaxH : o->ObjectsMinH))));
  APainter.setPen(QPen(QColor(255, 0, 0), 0));
  const qint32 left = mx(p->FinalMinR), top = my(south ? p->FinalMinH : p->FinalMaxH);
  const qint32 w = PreviewRound((p->FinalMaxR - p->FinalMinR) / MapScreenScale);
  const qint32 h = PreviewRound((p->FinalMaxH - p->FinalMinH) / MapScreenScale);
  APainter.drawRect(left, top, w, h);
  const double step = p->RoundStep();
  // The limit on the number of lines keeps a small RoundStep on a wide frame from drawing an
  // unreadable mass of lines and blocking the display.
  if (PrevShowGitt && step > 0 && (p->FinalMaxR - p->FinalMinR) / step < 10000 && (p->FinalMaxH - p->FinalMinH) / step < 10000) {
    for (qint64 i = 0; i <= qint64((p->FinalMaxR - p->FinalMinR) / step); ++i)
      if (const qint32 x = left + PreviewRound(double(i) * step / MapScreenScale); x < left + w)
        APainter.drawLine(x, top, x, top + h);
    for (qint64 i = 0; i <= qint64((p->FinalMaxH - p->FinalMinH) / step); ++i)
      if (const qint32 y = top + PreviewRound(double(i) * step / MapScreenScale); y < top + h)
        APainter.drawLine(left, y, left + w, y);
  }
  APainter.setPen(QPen(Qt::black, 0));
  APainter.setBrush(Qt::SolidPattern);
  // Stores the positions that DrawMapObjects reads, so the frame has to be drawn before the
  // objects whenever the scale or the frame has changed.
  CalcPreviewPositions(a, c, b, d, MapScreenScale);
}

void TGClass_SitePlan::CalcPreviewPositions(double A, double C, double B, double D, double AScreenScale) {
  (void)B;
  const bool south = Params()->SouthernHemisphere();
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(Objects())) {
    // The same formulas as in DrawMapFrame but without VX and VY, which DrawMapObjects adds;
    // scrolling therefore does not alter the stored values.
    o->MapPapX = PreviewRound((o->XCalcCoord() - A) / AScreenScale);
    o->MapPapY = PreviewRound((south ? o->YCalcCoord() - C : D - o->YCalcCoord()) / AScreenScale);
  }
}

void TGClass_SitePlan::DrawMapObjects(qint32 VX, qint32 VY, QPainter& APainter, qint32 AWidth, qint32 AHeight) {
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(Objects())) {
    const qint32 x = VX + o->MapPapX, y = VY + o->MapPapY;
    // Objects whose centre lies on or beyond the edge of the view are skipped together with their
    // names.
    if (!(0 < x && x < AWidth && 0 < y && y < AHeight)) continue;
    APainter.setPen(QPen(o->ListViewUI_ItemIsSelected() ? QColor(255, 0, 0) : QColor(0, 0, 0), 0));
    APainter.setBrush(Qt::NoBrush);
    APainter.drawEllipse(QRect(QPoint(x - 3, y - 3), QPoint(x + 3, y + 3)));
    if (PrevShowNames && !o->LongName().isEmpty())
      APainter.drawText(QRect(x - 7, y - 16, 4000, 4000), Qt::AlignLeft | Qt::AlignTop, o->LongName());
  }
  APainter.setPen(QPen(Qt::black, 0));
}

// Doubles or halves the zoom between 1 and 128 and scrolls so that the clicked point stays where
// it is on the screen. Zooming from 2 to 4 at x = 300 with HorPos = 50 moves the point to 600, and
// HorPos becomes 600 + 50 - 300 = 350. At either limit the factor does not change and the scroll
// positions stay, apart from the clamping.
void TGClass_SitePlan::MapZoom(TSitePlanMapToolType ActPntType, const QPoint& MPoint, qint32& HorPos, qint32 HorMax,
                               qint32& VerPos, qint32 VerMax) {
  const qint32 f = MapScaleFactor;
  MapScaleFactor = ActPntType == spmt_ZoomIn ? std::min(f * 2, 128) : std::max(f / 2, 1);
  const qint32 nx = qint32(Round(double(MPoint.x()) / f * MapScaleFactor));
  const qint32 ny = qint32(Round(double(MPoint.y()) / f * MapScaleFactor));
  HorPos = std::clamp(nx + HorPos - MPoint.x(), 0, std::max(HorMax, 0));
  VerPos = std::clamp(ny - MPoint.y() + VerPos, 0, std::max(VerMax, 0));
}

// --- quick view

TG_Quarlo* TGClass_SitePlan::QView_IAmQVClassHandler(TG_Quarlo* Config) {
  // Only the master plan that is used in the overview answers for the scale selector.
  return Config && Config->IsClassType(kSitePlanScaleItemClass) && UseInLayoutOverview() && IsMasterSitePlan() ? this
                                                                                                               : nullptr;
}

bool TGClass_SitePlan::QView_PrepareConfigClass(TG_Quarlo* Config) {
  if (!Config || !Config->IsClassType(kSitePlanScaleItemClass)) return false;
  Config->SetPVReal(1, Params()->MapScale());
  Config->SetPVReal(2, Params()->FinalMinR);
  Config->SetPVReal(3, Params()->FinalMinH);
  return true;
}

void TGClass_SitePlan::QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) {
  if (!Config || !Config->IsClassType(kSitePlanScaleItemClass)) return;
  TGClass_SitePlanParams* p = Params();
  // Action 245 gives up the quick-view scale and start and fits the frame again, 246 takes over a
  // new start, and the remaining actions set the scale, ending here if SetQVCMapScale refuses the
  // value.
  if (TheAction == 245) {
    p->QVScaleSetting = p->QVStartSetting = false;
    FrameChanged();
  } else if (TheAction == 246) {
    p->SetQVCMapStart(Config->GetPVReal(2), Config->GetPVReal(3));
  } else {
    if (!p->SetQVCMapScale(Config->GetPVReal(1))) return;
    QView_ParametersChanged();
  }
  CheckSitePlanObjects(sitecfl_CoordFrame);
  // The second pass goes to the objects whose labels were dropped and tries them again with the
  // new scale.
  CheckSitePlanObjects(sitecfl_ScaleChanged);
}

void TGClass_SitePlan::QView_ParametersChanged() {
  if (!UseInLayoutOverview() || !IsMasterSitePlan() || !GetGraphicInterface()) return;
  if (IQuarloSitePlanGraphic* sg = SitePlanGraphic()) sg->SITEPLAN_SitePlanScaleChanged(this);
}

// --- the further site plans

QString TGClass_Siteplans::GetUserClassName() { return ResStr(4571); }

void TGClass_Siteplans::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

void TGClass_Siteplans::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(192);
  CollectionOptions.CollectionFrameButton = TCollectionFrameButtons::fromInt(13);
  CollectionOptions.CollectionClass = TGClass_SitePlan::StaticClass();
  CollectionOptions.PropsMsg = 293;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

bool TGClass_Siteplans::EnableDeleteCollectionItem(TG_Quarlo* Item) { return Item && Item->ParentQuarlo == this; }

bool TGClass_Siteplans::CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) {
  (void)MessageText;
  auto* plan = QuarloDynCast<TGClass_SitePlan>(Item);
  // A plan without objects goes without a question, and so does an item that is not a site plan.
  if (!plan || plan->Objects()->Count() == 0) return true;
  const QString text = ResStr(4572) + u'\n' + ResStr(4573) + QStringLiteral("\n\n") + ResStr(4574);
  return AskMessage(text, ResStr(1732), MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) == mrYes;
}

void TGClass_Siteplans::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  TG_Quarlo::BeforeDeleteCollectionItem(Item, ItemRemoved);
  // Removes the plan's scenes along with their layers and elements, which belong to the graphic
  // and would otherwise stay in the drawing.
  if (auto* plan = QuarloDynCast<TGClass_SitePlan>(Item)) plan->BeforeDelete();
}

QList<TGClass_SitePlan*> TGClass_Siteplans::ShownPlans() {
  QList<TGClass_SitePlan*> r;
  TG_Quarlo* graphic = GetParentClass(135);
  if (!graphic) return r;
  // The master plan is the first site plan directly among the graphic's children. It gets sort id
  // 1 and the collection's plans follow with index + 2, so the plan at index 0 gets 2. Without an
  // owning graphic the result is empty.
  for (TG_Object* item : graphic->Items())
    if (auto* master = QuarloDynCast<TGClass_SitePlan>(item->AsQuarlo())) {
      master->SortID = 1;
      r << master;
      break;
    }
  for (qsizetype i = 0; i < ItemCount(); ++i)
    if (TGClass_SitePlan* plan = Plan(i)) {
      plan->SortID = qint32(i + 2);
      r << plan;
    }
  return r;
}

void TGClass_Siteplans::TreeViewUI_CreateChildNodes() {
  for (TGClass_SitePlan* p : ShownPlans()) TreeViewUI_AddChildClass(p);
}

void TGClass_Siteplans::ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) {
  if (!ListViewClasses) return;
  for (TGClass_SitePlan* p : ShownPlans()) ListViewClasses->AddToCollector(p);
}
