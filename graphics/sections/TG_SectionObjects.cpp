/*
 * Keeps the objects of a cross-section and answers questions about them by walking the item list
 * in its stored order; lookups by key or point return the first match. PositionType separates
 * objects with a place on the section from those merely listed, and the layer, neighbour, count
 * and start/end queries skip the latter. Some checks also need ObjectFrame, a run-time pointer
 * that starts as null and must be set before CanUsedForConstruction can succeed. Scene data sits
 * in two places per object, an id list and the stored shifts, and removing a scene clears both.
 */
#include "graphics/sections/TG_SectionObjects.h"

#include <cmath>

#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"

// Scene positions

TGClass_SectionObjectScenePosition* TGClass_SectionObjectScenePositions::FindPosition(quint32 SceneID) const {
  for (TGClass_SectionObjectScenePosition* p : ItemsOf<TGClass_SectionObjectScenePosition>(this))
    if (p->SceneID() == SceneID) return p;
  return nullptr;
}

// Looks first and adds only on a miss, which keeps the list at one item per scene. A new item gets
// its SceneID at once so that the next lookup finds it; its shift is left for the caller to set.
TGClass_SectionObjectScenePosition* TGClass_SectionObjectScenePositions::PositionNeed(quint32 SceneID) {
  if (TGClass_SectionObjectScenePosition* p = FindPosition(SceneID)) return p;
  TGClass_SectionObjectScenePosition* p = AddItemOf<TGClass_SectionObjectScenePosition>(this);
  p->SetSceneID(SceneID);
  return p;
}

QPoint TGClass_SectionObjectScenePositions::GetPosition(quint32 SceneID) const {
  const TGClass_SectionObjectScenePosition* p = FindPosition(SceneID);
  return p ? QPoint(p->X(), p->Y()) : QPoint(0, 0);
}

void TGClass_SectionObjectScenePositions::DeletePosition(quint32 SceneID) {
  if (TGClass_SectionObjectScenePosition* p = FindPosition(SceneID)) p->FreeMySelf();
}

// One object

void TGClass_SectionObject::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ObjectFrame = nullptr;
}

// The frame is not owned, so the pointer is dropped without freeing anything.
void TGClass_SectionObject::FreeRuntime() {
  ObjectFrame = nullptr;
  TG_Quarlo::FreeRuntime();
}

// StartDistance is a run-time field that starts at 0, so sorting tells objects apart only after it
// has been calculated.
TVariant TGClass_SectionObject::GetSortValue() { return TVariant(StartDistance); }

// The tests run left to right, so the frame is touched only once it is known to exist.
// HasObjectsWithTableClassData relies on this and uses ObjectFrame without another null check.
bool TGClass_SectionObject::CanUsedForConstruction() {
  return IsPositioned() && ObjectFrame && ObjectFrame->GetDATA_FirstObject();
}

// Straight-line distance between the calculated points, not along the line of section. A null
// partner gives 0, the same answer as two coincident points.
double TGClass_SectionObject::CalcDistanceBetween(const TGClass_SectionObject* AOther) const {
  if (!AOther) return 0;
  return std::hypot(XCalcCoord() - AOther->XCalcCoord(), YCalcCoord() - AOther->YCalcCoord());
}

double TGClass_SectionObject::ProjectionDistance() const {
  if (PositionType() != spt_projection) return 0;
  // A calculated point (103, 204) with its foot point at (100, 200) gives hypot(3, 4) = 5.
  return std::hypot(XCalcCoord() - XIntersectCoord(), YCalcCoord() - YIntersectCoord());
}

// The collection

void TGClass_SectionObjects::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Taken once here; later changes of PositionType do not update it, so it can be compared with a
  // fresh SchnittBrgC().
  LoadedUsedObjectCount = SchnittBrgC();
}

QString TGClass_SectionObjects::GetUserClassName() { return ResStr(1408); }

void TGClass_SectionObjects::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

TGClass_SectionObject* TGClass_SectionObjects::Object(qsizetype AIndex) const {
  return ItemAs<TGClass_SectionObject>(this, int(AIndex));
}

TGClass_SectionObject* TGClass_SectionObjects::AddObject() { return AddItemOf<TGClass_SectionObject>(this); }

TGClass_SectionObject* TGClass_SectionObjects::ReturnBrg(const QString& APrjID, qint16 ALocID) const {
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(this))
    if (o->ProjectID() == APrjID && o->LocationID() == ALocID) return o;
  return nullptr;
}

TGClass_SectionObject* TGClass_SectionObjects::FirstInRect(QPoint MPoint, qint32 W) const {
  // The 64-bit values keep MapPap plus or minus W from overflowing near the 32-bit limits. With
  // MapPapX = 100 and W = 5, x from 95 to 104 hits and 105 misses; W = 0 leaves an empty range and
  // finds nothing.
  const qint64 x = MPoint.x(), y = MPoint.y();
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(this))
    if (qint64(o->MapPapX) - W <= x && x < qint64(o->MapPapX) + W && qint64(o->MapPapY) - W <= y &&
        y < qint64(o->MapPapY) + W)
      return o;
  return nullptr;
}

TGClass_SectionObject* TGClass_SectionObjects::FirstOnPnt(double RX, double RY) const {
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(this))
    if (std::fabs(o->XCalcCoord() - RX) < 0.009 && std::fabs(o->YCalcCoord() - RY) < 0.009) return o;
  return nullptr;
}

qint32 TGClass_SectionObjects::SchnittBrgC() const {
  qint32 n = 0;
  for (const TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(this))
    if (o->IsPositioned()) ++n;
  return n;
}

// Takes in each object, positioned or not. For an empty list the outputs keep the inverted limits
// 1E27 and -1E27, so test the result before using them.
bool TGClass_SectionObjects::CalcMinMax(double& MinR, double& MinH, double& MaxR, double& MaxH) const {
  MinR = MinH = 1E27;
  MaxR = MaxH = -1E27;
  if (Count() == 0) return false;
  for (const TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(this)) {
    MinR = std::min(MinR, o->XCalcCoord());
    MaxR = std::max(MaxR, o->XCalcCoord());
    MinH = std::min(MinH, o->YCalcCoord());
    MaxH = std::max(MaxH, o->YCalcCoord());
  }
  // A zero extent is widened so that the range has a size to scale by: objects all at X = 200 give
  // 150 to 250. Each axis is handled on its own.
  if (MinR == MaxR) {
    MinR -= 50;
    MaxR += 50;
  }
  if (MinH == MaxH) {
    MinH -= 50;
    MaxH += 50;
  }
  return true;
}

void TGClass_SectionObjects::ResetSceneIDs() {
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(this)) {
    // Removing the first id until none is left avoids stepping an index through a shrinking list.
    if (TGClass_IDList* ids = o->SceneIDs())
      while (ids->Count() > 0) ids->DeleteID(ids->GetID(0));
    if (o->ScenePositions()) o->ScenePositions()->FreeAll();
  }
}

// Records membership only. No shift item is created, and without one GetPosition answers (0, 0).
void TGClass_SectionObjects::AddSceneID(quint32 SceneID) {
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(this))
    if (o->SceneIDs()) o->SceneIDs()->AddNotExistingID(SceneID);
}

void TGClass_SectionObjects::DeleteSceneID(quint32 SceneID) {
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(this)) {
    // DeleteID is repeated until it reports that nothing was removed, so an id stored twice goes
    // completely.
    if (o->SceneIDs())
      while (o->SceneIDs()->DeleteID(SceneID)) {
      }
    if (o->ScenePositions()) o->ScenePositions()->DeletePosition(SceneID);
  }
}

bool TGClass_SectionObjects::HasObjectsWithTableClassData() {
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(this)) {
    if (!o->CanUsedForConstruction()) continue;
    TGClass_QuarloObject* data = SectionQuarloObjectOf(o->ObjectFrame->GetDATA_FirstObject());
    if (data && data->TABLES_HasStructuresWithTableClassData()) return true;
  }
  return false;
}

// A projected object without a loaded frame does not count here, whereas ProjectionDistance looks
// at PositionType alone.
bool TGClass_SectionObjects::HasProjectedObjects() {
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(this))
    if (o->CanUsedForConstruction() && o->PositionType() == spt_projection) return true;
  return false;
}

// An object off the section can still carry a GraphicLayerID, so its position is tested too;
// IsLayerOfSection gives its answer from this.
TGClass_SectionObject* TGClass_SectionObjects::FindSectionObjectByLayer(qint32 LayerID) const {
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(this))
    if (o->IsPositioned() && o->GraphicLayerID() == LayerID) return o;
  return nullptr;
}

TGClass_SectionObject* TGClass_SectionObjects::FindPreviousObjectInSection(qsizetype CurrentIndex) const {
  // The clamp lets an index past the end start at the last object. Index 2 starts at 1; index 0 or
  // below finds nothing.
  for (qsizetype i = std::min(CurrentIndex, Count()) - 1; i >= 0; --i)
    if (TGClass_SectionObject* o = Object(i); o && o->IsPositioned()) return o;
  return nullptr;
}

TGClass_SectionObject* TGClass_SectionObjects::FindNextObjectInSection(qsizetype CurrentIndex) const {
  // An index of -1 or less starts at object 0, so -1 yields the first positioned object.
  for (qsizetype i = std::max<qsizetype>(CurrentIndex + 1, 0); i < Count(); ++i)
    if (TGClass_SectionObject* o = Object(i); o && o->IsPositioned()) return o;
  return nullptr;
}

// Start and end are the first and last positioned objects in list order, not the smallest and
// largest PapX, so the list must already be in section order. A single object gives equal values;
// none gives 0 for both.
void TGClass_SectionObjects::GetObjectsStartEnd(qint32& PapXStart, qint32& PapXEnd) const {
  PapXStart = PapXEnd = 0;
  bool first = true;
  for (const TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(this)) {
    if (!o->IsPositioned()) continue;
    if (first) PapXStart = o->PapX;
    first = false;
    PapXEnd = o->PapX;
  }
}
