#include "graphics/sections/TG_Section.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/columns/pictures/TG_DrawVarText.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "graphics/reports/TG_DrawReport.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/elements/TG_DrawGraphicLegend.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_CoordinateSystems.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/sections/Quarlo.SectionDocumentLinks.h"
#include "graphics/sections/TG_DrawSectionElements.h"
#include "graphics/sections/TG_SitePlanGraphic.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "project/TG_ObjectRegistry.h"
#include "queries/TG_GQResult.h"

TGClass_QuarloObject* SectionQuarloObjectOf(TG_Quarlo* AFrameObject) {
  if (auto* loaded = QuarloDynCast<TGClass_LoadedQuarloObject>(AFrameObject)) return loaded->LoadedObject;
  return QuarloDynCast<TGClass_QuarloObject>(AFrameObject);
}

namespace {
bool SameFloat(double a, double b) { return CompareFloatNaN(a, b) == 0; }
// a <= b within the tolerance.
bool AtMost(double a, double b) { return CompareFloatNaN(a, b) <= 0; }
}  // namespace

void TGClass_Section::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FMaxExtend = 0;
  FMinElementX = FMaxElementX = FMinElementY = FMaxElementY = 0;
  FSectionInnerHeight = 0;
  MaxElevation = MinElevation = LowElevation = 0;
  SchnittLCMM = SchnittHCMM = 0;
  MapScreenScale = 1.0;
  MapScaleFactor = 1;
  MapScrollX = MapScrollY = 0;
  WorkStarted = false;
  CoordinatesChanged = false;
}

void TGClass_Section::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (SectionScenes()) SectionScenes()->CheckDefaultScenes();
}

QString TGClass_Section::GetUserClassName() { return SectionName().isEmpty() ? ResStr(2382) : SectionName(); }

void TGClass_Section::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

void TGClass_Section::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  TG_Quarlo::BeforeDeleteCollectionItem(Item, ItemRemoved);
  if (auto* scene = QuarloDynCast<TGClass_SectionScene>(Item)) RemoveSceneID(scene);
}

void TGClass_Section::ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) {
  ChangeSectionDocumentLinks<TGClass_SectionObject>(ChangeInfo, ProjectList(), SectionObjects());
}

void TGClass_Section::TreeViewUI_CreateChildNodes() {
  if (!WorkStarted) return;
  for (TG_Quarlo* c : {static_cast<TG_Quarlo*>(SectionObjects()), static_cast<TG_Quarlo*>(SectionPoints()),
                       static_cast<TG_Quarlo*>(SectionParams()), static_cast<TG_Quarlo*>(SectionScenes())})
    if (c) TreeViewUI_AddChildClass(c);
}

IQuarloGraphic* TGClass_Section::Graphic() const {
  IQuarloGraphic* g = nullptr;
  return ParentSupports(g) ? g : nullptr;
}

IQuarloSectionGraphic* TGClass_Section::SectionGraphic() const {
  IQuarloSectionGraphic* g = nullptr;
  return ParentSupports(g) ? g : nullptr;
}

// --- scenes

void TGClass_Section::SceneCreated(TG_Quarlo* AScene) {
  auto* scene = QuarloDynCast<TGClass_SectionScene>(AScene);
  if (!scene || !SectionScenes()) return;
  // A scene that has an id of its own keeps it.
  if (scene->ID() != 0) {
    bool shared = false;
    for (const TGClass_SectionScene* s : ItemsOf<TGClass_SectionScene>(SectionScenes()))
      shared = shared || (s != scene && s->ID() == scene->ID());
    if (!shared) {
      if (SectionObjects()) SectionObjects()->AddSceneID(scene->ID());
      return;
    }
    scene->SetID(0);
  }
  // The new scene is already in the collection with id 0.
  const qint32 id = SectionScenes()->GetFreeSceneID();
  if (id < 0) throw EQuarloError::CreateRes(QX_SectionScenesFull, EC_ValidationError);
  scene->SetID(quint8(id));
  if (SectionObjects()) SectionObjects()->AddSceneID(quint32(id));
}

TGClass_SectionScene* TGClass_Section::AddSectionScene(const QString& AName, TQL_OType AType,
                                                       TSectionSceneObjectsType ASceneObjectsType) {
  if (!SectionScenes() || SectionScenes()->GetFreeSceneID() < 0)
    throw EQuarloError::CreateRes(QX_SectionScenesFull, EC_ValidationError);
  return SectionScenes()->AddScene(AName, AType, ASceneObjectsType);
}

void TGClass_Section::SetFullSceneUsing() {
  if (!SectionObjects() || !SectionScenes()) return;
  SectionObjects()->ResetSceneIDs();
  for (const TGClass_SectionScene* s : ItemsOf<TGClass_SectionScene>(SectionScenes()))
    SectionObjects()->AddSceneID(s->ID());
}

bool TGClass_Section::FindSectionSceneName(qint32 ElementLayer, qint32 SectionSceneID, QString& SceneName) const {
  SceneName.clear();
  if (!SectionObjects() || !SectionObjects()->FindSectionObjectByLayer(ElementLayer)) return false;
  const TGClass_SectionScene* scene = SectionScenes() ? SectionScenes()->FindSceneByID(SectionSceneID) : nullptr;
  if (!scene) return false;
  SceneName = scene->SceneName();
  return true;
}

void TGClass_Section::RemoveSceneID(TGClass_SectionScene* AScene) {
  if (AScene && SectionObjects()) SectionObjects()->DeleteSceneID(AScene->ID());
}

void TGClass_Section::CheckObjectSceneIDs() {
  if (!SectionObjects() || !SectionScenes()) return;
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) {
    TGClass_IDList* ids = o->SceneIDs();
    if (!ids) continue;
    for (qsizetype i = ids->Count() - 1; i >= 0; --i) {
      const quint32 id = ids->GetID(i);
      if (SectionScenes()->FindSceneByID(qint32(id))) continue;
      ids->DeleteID(id);
      if (o->ScenePositions()) o->ScenePositions()->DeletePosition(id);
    }
  }
}

void TGClass_Section::DeleteScene(TGClass_SectionScene* AScene) {
  if (!AScene) return;
  RemoveSceneID(AScene);
  AScene->FreeMySelf();
  SectionObjectsChanged(socfl_ScenesChanged);
}

void TGClass_Section::BreakOffLegendScene(TGClass_SectionScene* AScene) {
  if (!AScene || AScene->SceneObjectType() != QLOT_DrawGraphicLegend) return;
  TGClass_GraphicElementar* e = FindSceneElement(AScene);
  IQuarloGraphic* g = Graphic();
  TG_Quarlo* list = g ? g->GetGraphicObjectsIntf() : nullptr;
  if (!e || !list) return;
  e->DRAW_GetElementList(list, TWO_System::CreatePage(g->GetPageSizeX(), g->GetPageSizeY()),
                         quint8(g->LAYER_GetActLayer()));
  DeleteScene(AScene);
}

// --- line and objects

void TGClass_Section::ClearSchnittLine() {
  if (SectionPoints()) SectionPoints()->FreeAll();
  if (SectionObjects())
    for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) o->SetPositionType(spt_none);
}

void TGClass_Section::LoadSectionLine(TG_Quarlo* NewPolys) {
  ClearSchnittLine();
  if (!NewPolys || NewPolys->ItemCount() == 0) return;
  auto* line = ItemAs<TGClass_PolyPoints>(NewPolys, 0);
  if (!line) return;
  for (const TGClass_PolyPoint* p : ItemsOf<TGClass_PolyPoint>(line)) {
    QString prj;
    qint16 loc = -1;
    if (TGClass_SectionObject* o = SectionObjects()->FirstOnPnt(p->RX(), p->RY())) {
      o->SetPositionType(spt_direct);
      prj = o->ProjectID();
      loc = o->LocationID();
    }
    SectionPoints()->AddPoint(p->RX(), p->RY(), 0, 0, prj, loc);
  }
}

void TGClass_Section::CalcObjectCoordinates(TGClass_SectionObject* AObject) {
  if (!AObject) return;
  double x = AObject->XCoord(), y = AObject->YCoord();
  if (SectionParams() && !SectionParams()->ConvertObjectCoordinates(x, y, qint32(AObject->EPSG()))) {
    // A point that cannot be converted keeps its stored coordinates.
    x = AObject->XCoord();
    y = AObject->YCoord();
  }
  AObject->SetXCalcCoord(x);
  AObject->SetYCalcCoord(y);
}

bool TGClass_Section::SetObjectCoordinates(TGClass_SectionObject* AObject, double X, double Y, qint32 EPSG,
                                           double ZBegin, double ZEnd) {
  if (!AObject) return false;
  const bool changed = !SameFloat(X, AObject->XCoord()) || !SameFloat(Y, AObject->YCoord());
  AObject->SetXCoord(X);
  AObject->SetYCoord(Y);
  AObject->SetZCoordB(ZBegin);
  AObject->SetZCoordE(ZEnd);
  AObject->SetEPSG(quint32(EPSG));
  CalcObjectCoordinates(AObject);
  return changed;
}

TGClass_SectionObject* TGClass_Section::AddSectionObject(TGClass_ProjectParams* AProjectParams, qint32 LocationID,
                                                         const TObjectLOCRegistry& ARegistry,
                                                         const QString& ALongName) {
  if (!AProjectParams) return nullptr;
  if (LocationID < -32768 || LocationID > 32767)
    throw EQuarloError::CreateResFmt(QX_SectionLocationOutOfRange, {QString::number(LocationID)}, EC_ValidationError);
  if (!ARegistry.HasCoordinates()) return nullptr;
  ProjectList()->CheckAddProjectParams(AProjectParams);
  TGClass_SectionObject* o = SectionObjects()->AddObject();
  o->SetProjectID(AProjectParams->PrjID());
  o->SetLocationID(qint16(LocationID));
  SetObjectCoordinates(o, ARegistry.XCOORD, ARegistry.YCOORD, ARegistry.EPSG, ARegistry.ZCOORDB, ARegistry.ZCOORDE);
  o->SetShortName(ARegistry.SHORTNAME);
  o->SetLongName(ALongName.isEmpty() ? ARegistry.LONGNAME : ALongName);
  if (SectionScenes())
    for (const TGClass_SectionScene* s : ItemsOf<TGClass_SectionScene>(SectionScenes())) o->SceneIDs()->AddID(s->ID());
  return o;
}

TGClass_SectionObject* TGClass_Section::AddQueryResult(TGClass_GQResult* AnQuery, TGClass_GQResultObject* AnLoc) {
  if (!AnQuery || !AnLoc) return nullptr;
  const qint32 loc = AnLoc->LocationID();
  if (loc >= -32768 && loc <= 32767 && SectionObjects()->ReturnBrg(AnLoc->PRJID(), qint16(loc))) return nullptr;
  TGClass_ProjectParams* prj = AnQuery->Projects() ? AnQuery->Projects()->FindProjectParams(AnLoc->PRJID()) : nullptr;
  if (!prj) return nullptr;
  TGClass_QuarloApplication* app = QuarloApplicationInstance();
  if (!app || !app->GetDatabases()) return nullptr;
  TGClass_Database* db = app->GetDatabases()->DataBaseNeed(prj->PrjDatabaseName());
  TObjectLOCRegistry row;
  db->OBJECT_ReadLOCREG(prj->PrjID(), loc, row, QString());
  return AddSectionObject(prj, loc, row, AnLoc->VisName());
}

void TGClass_Section::GetSectionPointCoords(const TGClass_SectionPoint* APoint, double& X, double& Y) const {
  X = APoint->XCoord();
  Y = APoint->YCoord();
  if (APoint->LocationID() == -1) return;
  if (const TGClass_SectionObject* o = SectionObjects()->ReturnBrg(APoint->ProjectID(), APoint->LocationID())) {
    X = o->XCalcCoord();
    Y = o->YCalcCoord();
  }
}

void TGClass_Section::CalcSectionPointsDistance() {
  TGClass_SectionPoints* pts = SectionPoints();
  if (!pts || pts->Count() < 2) return;
  for (qsizetype i = 1; i < pts->Count(); ++i) {
    double x1, y1, x2, y2;
    GetSectionPointCoords(pts->Point(i - 1), x1, y1);
    GetSectionPointCoords(pts->Point(i), x2, y2);
    pts->Point(i)->StartDistance = std::hypot(x2 - x1, y2 - y1);
  }
}

bool TGClass_Section::CheckVerticalIntersection(TGClass_SectionObject* ASectionObject) {
  TGClass_SectionPoints* pts = SectionPoints();
  if (!ASectionObject || !pts || pts->Count() < 2) return false;
  const double px = ASectionObject->XCalcCoord(), py = ASectionObject->YCalcCoord();
  double best = 1E27, bx = 0, by = 0;
  qint32 bestSegment = -1;
  for (qsizetype i = 0; i + 1 < pts->Count(); ++i) {
    const double x1 = pts->Point(i)->XCoord(), y1 = pts->Point(i)->YCoord();
    const double x2 = pts->Point(i + 1)->XCoord(), y2 = pts->Point(i + 1)->YCoord();
    double fx, fy;
    if (SameFloat(x1, x2) && SameFloat(y1, y2)) continue;  // a segment of no length has no foot
    if (SameFloat(x1, x2)) {
      fx = x1, fy = py;
    } else if (SameFloat(y1, y2)) {
      fx = px, fy = y1;
    } else {
      const double m = (y2 - y1) / (x2 - x1);
      // The line through the segment and the perpendicular through the object.
      fx = (m * x1 - y1 + px / m + py) / (m + 1 / m);
      fy = m * (fx - x1) + y1;
    }
    const bool inside = AtMost(std::min(x1, x2), fx) && AtMost(fx, std::max(x1, x2)) && AtMost(std::min(y1, y2), fy) &&
                        AtMost(fy, std::max(y1, y2));
    if (!inside) continue;
    const double d = std::hypot(px - fx, py - fy);
    if (d < best) {
      best = d;
      bestSegment = qint32(i);
      bx = fx, by = fy;
    }
  }
  if (bestSegment < 0) return false;
  ASectionObject->SetXIntersectCoord(bx);
  ASectionObject->SetYIntersectCoord(by);
  ASectionObject->SetLineSection(qint16(bestSegment));
  ASectionObject->SetPositionType(spt_projection);
  return true;
}

bool TGClass_Section::CheckProjectedObjects() {
  bool any = false;
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects()))
    if (o->PositionType() == spt_projection && !CheckVerticalIntersection(o)) {
      o->SetPositionType(spt_none);
      any = true;
    }
  return any;
}

double TGClass_Section::GetSectionDistance(const TGClass_SectionObject* AObject) const {
  const TGClass_SectionPoints* pts = SectionPoints();
  if (!AObject || !pts) return 0;
  double sum = 0;
  if (AObject->PositionType() == spt_direct) {
    for (qsizetype i = 0; i < pts->Count(); ++i) {
      const TGClass_SectionPoint* p = pts->Point(i);
      if (i > 0) sum += p->StartDistance;
      if (p->ProjectID() == AObject->ProjectID() && p->LocationID() == AObject->LocationID()) return sum;
    }
    return sum;  // not on the line: the whole length
  }
  const qsizetype seg = AObject->LineSection();
  if (seg < 0 || seg >= pts->Count()) return 0;
  for (qsizetype i = 1; i <= seg; ++i) sum += pts->Point(i)->StartDistance;
  double x, y;
  GetSectionPointCoords(pts->Point(seg), x, y);
  return sum + std::hypot(AObject->XIntersectCoord() - x, AObject->YIntersectCoord() - y);
}

void TGClass_Section::SortSectionObjects() {
  CalcSectionPointsDistance();
  TGClass_SectionObjects* objs = SectionObjects();
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(objs))
    o->StartDistance = o->IsPositioned() ? SectionParams()->CoordFactor() * GetSectionDistance(o) : -1;
  objs->SortUp(false);
  bool first = true;
  for (qsizetype i = 0; i < objs->Count(); ++i) {
    TGClass_SectionObject* o = objs->Object(i);
    if (!o->IsPositioned()) {
      o->ObjectHorPosition = sohp_none;
    } else if (first) {
      o->ObjectHorPosition = sohp_left;
      first = false;
    } else {
      o->ObjectHorPosition = i == objs->Count() - 1 ? sohp_right : sohp_middle;
    }
  }
}

double TGClass_Section::GetObjectElevation(TG_Quarlo* ALoadedObject) const {
  TGClass_QuarloObject* obj = SectionQuarloObjectOf(ALoadedObject);
  if (!obj) return 9999;
  double e = obj->GENDATA_GetElevation();
  if (std::isnan(e)) return 9999;
  const QString field = SectionParams()->CalculateAbsoluteVar();
  if (field.isEmpty()) return e;
  const QString value = obj->GENDATA_GetFieldContent(field).trimmed();
  if (value.isEmpty()) return e;
  // A number field gives its value; a text field with a dictionary the norm text of the
  // value's code (nothing for an unknown code); one without a dictionary its value.
  const TGClass_FieldDef* def = nullptr;
  for (TGClass_TableStructure* s : obj->ObjectTypeDataStructures(1))
    if ((def = s->FieldDefs()->FindFieldDef(field))) break;
  if (!def) return e;
  const QChar type = def->Field_TypeC();
  if (type != u'C' && type != u'N') return e;
  QString number = value;
  if (type == u'C' && def->IsDicField()) {
    TGClass_Dictionary* dictionary = LoadedDictionaryByDescriptor(def->Field_Dic());
    TGClass_DictionaryCode* code = dictionary ? dictionary->Codes()->SEARCH_SearchCode(value, false) : nullptr;
    TGClass_DictionaryCodeDef* codeDef = code ? code->CodeDefs()->DefaultCodeDef() : nullptr;
    if (!codeDef) return e;
    number = codeDef->Norm().trimmed();
  }
  bool ok = false;
  const double add = QLocale::c().toDouble(number.replace(u',', u'.'), &ok);
  return ok ? e + add : e;
}

void TGClass_Section::CalcObjectElevations() {
  double sum = 0;
  int n = 0;
  QList<TGClass_SectionObject*> usable;
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) {
    if (!o->CanUsedForConstruction()) continue;
    usable << o;
    o->Elevation = GetObjectElevation(o->ObjectFrame->GetDATA_FirstObject());
    if (!SameFloat(o->Elevation, 9999)) sum += o->Elevation, ++n;
  }
  const double mean = n > 0 ? sum / n : 0;
  for (TGClass_SectionObject* o : usable)
    if (SameFloat(o->Elevation, 9999)) o->Elevation = mean;
}

void TGClass_Section::GetLayerNumbers(TGClass_IDList* ALayerNumbers) const {
  if (!ALayerNumbers) return;
  for (const TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects()))
    if (o->IsPositioned() && o->GraphicLayerID() != 0) ALayerNumbers->AddID(quint32(o->GraphicLayerID()));
}

void TGClass_Section::UpdateSectionPoint(TGClass_SectionObject* AObject, TGClass_SectionPoint* APoint) {
  if (!AObject || !APoint || AObject->PositionType() != spt_direct) return;
  APoint->SetXCoord(AObject->XCalcCoord());
  APoint->SetYCoord(AObject->YCalcCoord());
}

void TGClass_Section::TransformCoordinates() {
  bool changed = false;
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) {
    const double ox = o->XCalcCoord(), oy = o->YCalcCoord();
    TGClass_SectionPoint* point = SectionPoints()->FindSectionPoint(ox, oy);
    CalcObjectCoordinates(o);
    if (!SameFloat(ox, o->XCalcCoord()) || !SameFloat(oy, o->YCalcCoord())) {
      changed = true;
      UpdateSectionPoint(o, point);
    }
  }
  if (!changed) return;
  if (SectionObjects()->HasProjectedObjects() && CheckProjectedObjects()) SectionObjectsChanged(socfl_DeleteObject);
  SectionDimensionChanged(socfl_RefreshObjectData);
}

void TGClass_Section::UpdateObjectFromData(TGClass_SectionObject* AObject) {
  TGClass_QuarloObject* obj =
      AObject && AObject->ObjectFrame ? SectionQuarloObjectOf(AObject->ObjectFrame->GetDATA_FirstObject()) : nullptr;
  if (!obj) return;
  // An empty or unreadable field keeps the value the object had.
  auto value = [](double AField, double AOld) { return std::isnan(AField) ? AOld : AField; };
  const double ox = AObject->XCalcCoord(), oy = AObject->YCalcCoord();
  TGClass_SectionPoint* point = SectionPoints()->FindSectionPoint(ox, oy);
  const QString epsg = obj->GENDATA_GetFieldContent(QStringLiteral("EPSG")).trimmed();
  SetObjectCoordinates(AObject, value(obj->GENDATA_GetX(), AObject->XCoord()), value(obj->GENDATA_GetY(), AObject->YCoord()),
                       epsg.isEmpty() ? qint32(AObject->EPSG()) : obj->GENDATA_GetEPSG(),
                       value(obj->GENDATA_GetElevation(), AObject->ZCoordB()),
                       value(obj->GENDATA_GetEndDepth(), AObject->ZCoordE()));
  if (!SameFloat(ox, AObject->XCalcCoord()) || !SameFloat(oy, AObject->YCalcCoord())) {
    CoordinatesChanged = true;
    UpdateSectionPoint(AObject, point);
  }
}

void TGClass_Section::RefreshSectionObjects() {
  QStringList failures;
  TGClass_QuarloApplication* app = QuarloApplicationInstance();
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) {
    if (o->IsPositioned()) continue;
    TGClass_ProjectParams* prj = ProjectList()->FindProjectParams(o->ProjectID());
    if (!prj) continue;
    try {
      if (!app || !app->GetDatabases()) throw EQuarloError::CreateRes(2354, EC_ValidationError);
      TGClass_Database* db = app->GetDatabases()->DatabaseNeeded(prj, 0);
      if (!db) throw EQuarloError::CreateRes(2354, EC_ValidationError);
      TObjectLOCRegistry row;
      db->OBJECT_ReadLOCREG(prj->PrjID(), o->LocationID(), row, QString());
      SetObjectCoordinates(o, row.XCOORD, row.YCOORD, row.EPSG, row.ZCOORDB, row.ZCOORDE);
    } catch (const std::exception& e) {
      // The object keeps coordinates that are no longer current: the user is told.
      failures << QStringLiteral("%1: %2").arg(o->LongName(), ExceptionMessage(e));
    }
  }
  CoordinatesChanged = false;
  SectionObjectsChanged(socfl_RefreshObjectData);
  if (CoordinatesChanged && SectionObjects()->HasProjectedObjects()) {
    if (CheckProjectedObjects()) SectionObjectsChanged(socfl_DeleteObject);
    SectionDimensionChanged(socfl_RefreshObjectData);
  }
  if (!failures.isEmpty())
    throw EQuarloError::CreateResFmt(QX_SectionRefreshFailed, {failures.join(u'\n')}, EC_ValidationError);
}

// --- layers

void TGClass_Section::CheckObjectLayer(TGClass_SectionObject* AObject) {
  IQuarloGraphic* g = Graphic();
  if (!g || !AObject) return;
  const qint32 layer = g->LAYER_Define(AObject->GraphicLayerID(), GetUserClassName() + QStringLiteral(": ") +
                                                                      AObject->LongName(), 3);
  if (layer >= 0) AObject->SetGraphicLayerID(qint16(layer));
}

void TGClass_Section::CheckRemoveGraphicObjects(TGClass_SectionObject* AObject) {
  if (!AObject) return;
  if (AObject->GraphicLayerID() != 0) {
    if (IQuarloGraphic* g = Graphic()) {
      g->OBJECTS_DeleteByLayer(AObject->GraphicLayerID());
      g->LAYER_Delete(AObject->GraphicLayerID());
    }
    if (FFramesByLayer) FFramesByLayer->remove(AObject->GraphicLayerID());
    AObject->SetGraphicLayerID(0);
  }
  AObject->ObjectFrame = nullptr;
}

void TGClass_Section::CheckSectionLayerNames() {
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects()))
    if (o->IsPositioned()) CheckObjectLayer(o);
}

// --- life cycle

void TGClass_Section::SectionStart() {
  if (WorkStarted) return;
  WorkStarted = true;
  TreeViewUI_RefreshChildNodes(false);
  CheckObjectSceneIDs();
  SectionObjectsChanged(socfl_SectionStart);
}

bool TGClass_Section::RequiresObjectLink() {
  return (SectionScenes() && SectionScenes()->RequiresObjectLink()) || SectionObjects()->HasObjectsWithTableClassData();
}

bool TGClass_Section::MustShowFinishSectionDialog() {
  return WorkStarted && SectionObjects()->SchnittBrgC() > 0 && !SectionParams()->LinkToObjects() &&
         RequiresObjectLink();
}

bool TGClass_Section::FinishSection(bool UserCallOptions, const TSectionFinishCallback& ASectionFinishDialog) {
  const bool need = RequiresObjectLink();
  const bool old = SectionParams()->LinkToObjects();
  bool link = need ? true : old;
  if (ASectionFinishDialog && !ASectionFinishDialog(this, !need, link)) {
    // A refusal changes nothing: the link keeps the value it had before.
    return false;
  }
  SectionObjects()->LoadedUsedObjectCount = SectionObjects()->SchnittBrgC();
  SectionParams()->SetLinkToObjects(link);
  if (link == old) return true;
  if (IQuarloSectionGraphic* sg = SectionGraphic()) {
    const QHash<qint32, QList<TGClass_GraphicElementar*>> framesByLayer = sg->SECTION_ObjectFramesByLayer();
    for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) {
      if (!o->IsPositioned()) continue;
      const QList<TGClass_GraphicElementar*> frames = framesByLayer.value(o->GraphicLayerID());
      o->ObjectFrame = frames.isEmpty() ? nullptr : frames.first();
    }
  }
  if (IQuarloGraphic* g = Graphic()) g->SetGraphicChanged();
  if (UserCallOptions && link) SectionObjectsChanged(socfl_RefreshObjectData);
  return true;
}

void TGClass_Section::SectionStop(const TSectionFinishCallback& ASectionFinishDialog) {
  if (!WorkStarted) return;
  if (MustShowFinishSectionDialog() && !FinishSection(false, ASectionFinishDialog)) return;
  WorkStarted = false;
  TreeViewUI_RefreshChildNodes(false);
}

bool TGClass_Section::CanBreakoff() const { return !WorkStarted && SectionObjects()->SchnittBrgC() > 0; }

void TGClass_Section::BeforeDelete() {
  ClearSchnittLine();
  SectionObjectsChanged(socfl_RecalcAllObjects);
}

void TGClass_Section::AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) {
  TG_Quarlo::AfterUserDuplicateCollectionItem(ASourceClass);
  if (Graphic()) {
    SectionParams()->SetXPosition(SectionParams()->XPosition() + 100);
    SectionParams()->SetYPosition(SectionParams()->YPosition() + 100);
    for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) o->SetGraphicLayerID(0);
    for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects()))
      if (o->IsPositioned()) {
        CheckObjectLayer(o);
        BuildObjectFrame(o, socfl_RecalcAllObjects);
      }
    SectionDimensionChanged(socfl_RecalcAllObjects);
  }
  SectionStart();
}

void TGClass_Section::SectionObjectsChanged(TSectionObjectsChangeFlag ChangeFlag) {
  CheckSectionObjects(ChangeFlag);
  SectionDimensionChanged(ChangeFlag);
  // Placed objects the graphic found no layer for are not drawn: said once, after the layout
  // of the others.
  if (!Graphic() || ChangeFlag == socfl_BreakOff) return;
  qint32 layerless = 0;
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects()))
    layerless += o->IsPositioned() && o->GraphicLayerID() <= 0;
  if (layerless > 0)
    throw EQuarloError::CreateResFmt(QX_SectionNoFreeLayer, {QString::number(layerless)}, EC_ValidationError);
}

void TGClass_Section::CheckSectionObjects(TSectionObjectsChangeFlag ChangeFlag) {
  if (!Graphic()) return;
  if (SectionScenes()) SectionScenes()->ResetFrameInfoHandler();
  SortSectionObjects();
  {
    // Building the frames moves no object: the count of the positioned ones holds for all.
    FPositionedCount = SectionObjects()->SchnittBrgC();
    // The frames of all layers found in one walk over the elements, not in one per object.
    if (IQuarloSectionGraphic* sg = SectionGraphic()) FFramesByLayer = sg->SECTION_ObjectFramesByLayer();
    struct TCountBack {
      std::optional<qint32>& Count;
      std::optional<QHash<qint32, QList<TGClass_GraphicElementar*>>>& Frames;
      ~TCountBack() {
        Count.reset();
        Frames.reset();
      }
    } countBack{FPositionedCount, FFramesByLayer};
    for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) {
      if (o->IsPositioned()) {
        if (ChangeFlag == socfl_ScenesLoaded) CheckRemoveGraphicObjects(o);
        CheckObjectLayer(o);
        BuildObjectFrame(o, ChangeFlag);
      } else {
        CheckRemoveGraphicObjects(o);
      }
    }
  }
  Graphic()->SetObjectSortIDs();
  CalcLegendItems();
}

void TGClass_Section::SectionDimensionChanged(TSectionObjectsChangeFlag ChangeFlag) {
  CalculateSection();
  if (IQuarloGraphic* g = Graphic()) {
    if (ChangeFlag != socfl_SectionStart) g->SetGraphicChanged();
    // The section's frame shows its new size.
    g->PostFramesRefresh(8);
  }
}

bool TGClass_Section::IsMasterCross() const { return GetParentClass(343) == nullptr; }

bool TGClass_Section::AllowPreparePage() {
  if (!IsMasterCross()) return false;
  // The page would cut off the sub-sections that hold objects.
  IQuarloSectionGraphic* sg = SectionGraphic();
  return !(Graphic() && sg && sg->SECTION_HasSubSectionObjects());
}

// --- layout

namespace {
qint32 RoundEven(double x) { return qint32(std::nearbyint(x)); }

// Whether two parameter objects hold the same items, kind for kind, all the way down;
// ASkip (an object below A) and its counterpart in B are not looked into.
bool SameMakeUp(const TG_Quarlo* A, const TG_Quarlo* B, const TG_Quarlo* ASkip) {
  const TQuarloItemList& a = A->Items();
  const TQuarloItemList& b = B->Items();
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const TG_Property* pa = a[i]->AsProperty();
    const TG_Property* pb = b[i]->AsProperty();
    if (pa || pb) {
      if (!pa || !pb || pa->PropertyClass() != pb->PropertyClass()) return false;
      continue;
    }
    const TG_Quarlo* qa = a[i]->AsQuarlo();
    const TG_Quarlo* qb = b[i]->AsQuarlo();
    if (!qa || !qb || qa->ClassType() != qb->ClassType()) return false;
    if (qa != ASkip && !SameMakeUp(qa, qb, ASkip)) return false;
  }
  return true;
}

// The parameter object of a scene into a column element. A chart or a data sequence keeps the
// series it loaded through a change that is no change of its data (TheAction other than 203
// and 204): it takes the values of the properties, then a chart its design whole and a data
// sequence the master axis. When the make-up of its parts changed, it takes the whole object
// and true is returned: the element must load its series anew.
bool AssignSceneObject(TGClass_GraphicElementar* AElement, TG_Quarlo* ASceneObject, qint32 TheAction = 203) {
  if (!AElement || !ASceneObject) return false;
  if (auto* line = QuarloDynCast<TGClass_DrawPolyLine>(AElement)) {
    if (auto* ground = QuarloDynCast<TGClass_SectionGroundLevel>(ASceneObject)) {
      if (line->SignOutLine() && line->SignOutLine()->OutLine() && ground->LineStyle())
        line->SignOutLine()->OutLine()->AssignClass(ground->LineStyle());
      if (line->PolyCurve() && ground->PolyCurve()) line->PolyCurve()->AssignClass(ground->PolyCurve());
    }
    return false;
  }
  if (auto* symbol = QuarloDynCast<TGClass_DrawSymbol>(AElement)) {
    if (auto* s = QuarloDynCast<TGClass_SectionSymbol>(ASceneObject); s && s->GraphicSymbol() && symbol->Symbol())
      symbol->Symbol()->AssignClass(s->GraphicSymbol());
    return false;
  }
  TG_Quarlo* params = AElement->GetChildObject(2);
  if (!params || params->ClassType() != ASceneObject->ClassType()) return false;
  auto* chart = QuarloDynCast<TGClass_DrawQXChart>(AElement);
  auto* sequence = QuarloDynCast<TGClass_DrawDataSequence>(AElement);
  if ((!chart && !sequence) || TheAction == 203 || TheAction == 204) {
    params->AssignClass(ASceneObject);
    return false;
  }
  TG_Quarlo* design = nullptr;
  TG_Quarlo* sceneDesign = nullptr;
  if (chart) {
    design = chart->QXChartParams()->ChartDesign();
    if (auto* p = QuarloDynCast<TGClass_QXChartParams>(ASceneObject)) sceneDesign = p->ChartDesign();
  }
  if (!SameMakeUp(params, ASceneObject, design)) {
    params->AssignClass(ASceneObject);
    return true;
  }
  params->AssignProperties(ASceneObject);
  if (design && sceneDesign) design->AssignClass(sceneDesign);
  if (sequence) sequence->ParamAxisChange();
  return false;
}

// Whether the scene applies to the object.
bool SceneApplies(const TGClass_SectionScene* AScene, const TGClass_SectionObject* AObject, qint32 APositioned) {
  switch (AScene->SceneObjectsType()) {
    case ssot_user:
      return AObject->SceneIDs() && AObject->SceneIDs()->HasID(AScene->ID());
    case ssot_left:
      return AObject->ObjectHorPosition == sohp_left;
    case ssot_right:
      return AObject->ObjectHorPosition == sohp_right || APositioned <= 1;
  }
  return false;
}
}  // namespace

TQuarloPtr<TGClass_GraphicElementar> CreateSectionColumnElement(TQL_OType AKind) {
  switch (AKind) {
    case QLOT_DrawLog: return TGClass_DrawLog::CreateRoot();
    case QLOT_DrawWell: return TGClass_DrawWell::CreateRoot();
    case QLOT_DrawDepthScale: return TGClass_DrawDepthScale::CreateRoot();
    case QLOT_DrawPolyLine: return TGClass_DrawPolyLine::CreateRoot();
    case QLOT_DrawSymbol: return TGClass_DrawSymbol::CreateRoot();
    case QLOT_DrawGraphicLegend: return TGClass_DrawGraphicLegend::CreateRoot();
    case QLOT_DrawSectionObjectInfo: return TGClass_DrawSectionObjectInfo::CreateRoot();
    case QLOT_DrawSectionHorScale: return TGClass_DrawSectionHorScale::CreateRoot();
    case QLOT_DrawGWater: return TGClass_DrawGWater::CreateRoot();
    case QLOT_DrawSamples: return TGClass_DrawSamples::CreateRoot();
    case QLOT_DrawVarText: return TGClass_DrawVarText::CreateRoot();
    case QLOT_DrawDataSequence: return TGClass_DrawDataSequence::CreateRoot();
    case QLOT_DrawSymbolLog: return TGClass_DrawSymbolLog::CreateRoot();
    case QLOT_DrawQXChart: return TGClass_DrawQXChart::CreateRoot();
    case QLOT_DrawReport: return TGClass_DrawReport::CreateRoot();
    default: return nullptr;
  }
}

TGClass_GraphicObjects* TGClass_Section::FrameObjects(TGClass_GraphicElementar* AFrame) const {
  return AFrame ? TGClass_GraphicObjects::MembersOf(AFrame) : nullptr;
}

double TGClass_Section::VerticalScale() const {
  const TGClass_SectionParams* p = SectionParams();
  const double s = p->UseGroundLevelScale() ? double(p->GroundLevelScale()) : double(p->ScaleParams()->Scale());
  return s > 0 ? s : 100;
}

QString TGClass_Section::GetCoordinateUnitName() const {
  const TGClass_SectionParams* p = SectionParams();
  if (p->GetCoordinateHandlingMode() != chm_UseEPSG || p->EPSG() == 0) return {};
  return GetCoordinateUnitNameByEPSG(p->EPSG());
}

void TGClass_Section::GetObjectsSpan(qint32& AStart, qint32& AEnd) const {
  SectionObjects()->GetObjectsStartEnd(AStart, AEnd);
  if (AStart == AEnd) AEnd = AStart + 10;
}

void TGClass_Section::CalculateSection() {
  CalcSectionPointsDistance();
  CalcObjectElevations();
  CalcElevationRange();
  if (SectionParams()->CutAbsolute()) {
    MinElevation = SectionParams()->CutAbsoluteValue();
    if (CompareFloatNaN(MinElevation, MaxElevation) >= 0) MinElevation = MaxElevation - 0.1;
  }
  SchnittLCMM = SchnittHCMM = FSectionInnerHeight = 0;
  FMinElementX = FMinElementY = 2147483647;
  FMaxElementX = FMaxElementY = 0;
  qint32 positioned = 0;
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) {
    if (o->IsPositioned()) {
      ++positioned;
      o->StartDistance = SectionParams()->CoordFactor() * GetSectionDistance(o);
      PlaceObjectScenes(o);
    } else {
      o->StartDistance = -1;
    }
  }
  CalcGroundLevel();
  CalcObjectInfo();
  CalcHorScale();
  PlaceLegend();
  // The section-wide elements (ruler, scale, legend) were placed across all objects after
  // the columns: the section's extent holds them too, so a page fitted to it cuts none off.
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects()))
    if (TGClass_GraphicObjects* els = o->IsPositioned() ? FrameObjects(o->ObjectFrame) : nullptr)
      for (qint32 i = 0; i < els->ElementCount(); ++i) {
        TGClass_GraphicElementar* e = els->Element(i);
        const quint16 kind = e ? e->GetBasic()->GetIdent() : 0;
        if (!e || !e->KeepInSectionBreakOff() ||
            (kind != QLOT_DrawSectionHorScale && kind != QLOT_DrawGraphicLegend && kind != QLOT_DrawSectionObjectInfo))
          continue;
        SchnittLCMM = std::max(SchnittLCMM, e->GetBasic()->XRight());
        SchnittHCMM = std::max(SchnittHCMM, e->GetBasic()->YBottom());
      }
  // The page follows the calculated master section; the document's page fitting serves its
  // master section as it serves its master site plan.
  if (positioned > 0 && AllowPreparePage()) {
    IQuarloSitePlanGraphic* pages = nullptr;
    if (ParentSupports(pages) && pages) pages->SITEPLAN_FitPageToSitePlan(this);
  }
}

void TGClass_Section::CalcElevationRange() {
  MaxElevation = -1E27;
  MinElevation = 1E27;
  LowElevation = 1E27;
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) {
    if (!o->CanUsedForConstruction()) continue;
    IQuarloGraphicGroup* group = TGClass_GraphicObjects::AsGroup(o->ObjectFrame);
    if (group && group->INFO_GetScaleParams()) group->INFO_GetScaleParams()->SetScale(SectionParams()->ScaleParams()->Scale());
    o->MaxYWide = 0;
    bool any = false;
    if (TGClass_GraphicObjects* els = FrameObjects(o->ObjectFrame))
      for (qint32 i = 0; i < els->ElementCount(); ++i) {
        TGClass_GraphicElementar* e = els->Element(i);
        qint32 t = 0, b = 0;
        if (!e || !e->GetMinElWide(t, b) || (t == 0 && b == 0)) continue;
        // The elements report their range in metres.
        const double top = t, bottom = b;
        any = true;
        o->MaxYWide = std::max(o->MaxYWide, bottom - top);
        o->BegT = std::min(o->BegT, top);
        MaxElevation = std::max(MaxElevation, o->Elevation - top);
        LowElevation = std::min(LowElevation, o->Elevation - top);
        MinElevation = std::min(MinElevation, o->Elevation - bottom);
      }
    if (!any) {
      o->BegT = 0;
      o->MaxYWide = 1;
      MaxElevation = std::max(MaxElevation, o->Elevation);
      LowElevation = std::min(LowElevation, o->Elevation);
      MinElevation = std::min(MinElevation, o->Elevation - 1);
    }
    if (o->BegT < 0) o->BegT = 0;
  }
}

void TGClass_Section::PlaceObjectScenes(TGClass_SectionObject* AObject) {
  IQuarloGraphic* g = Graphic();
  if (!g || !AObject || !AObject->CanUsedForConstruction()) return;
  TGClass_GraphicElementar* frame = AObject->ObjectFrame;
  IQuarloGraphicGroup* group = TGClass_GraphicObjects::AsGroup(frame);
  if (group && group->INFO_GetScaleParams()) group->INFO_GetScaleParams()->SetScale(SectionParams()->ScaleParams()->Scale());
  const TGClass_SectionParams* p = SectionParams();
  const double hs = p->HorizontalScale() > 0 ? p->HorizontalScale() : 1000;
  AObject->PapX = RoundEven(AObject->StartDistance / (hs / 10000)) + p->XPosition();
  AObject->PapY = RoundEven((MaxElevation - AObject->Elevation + AObject->BegT) / (VerticalScale() / 10000)) +
                  p->YPosition();
  const double vs = p->ScaleParams()->Scale() > 0 ? p->ScaleParams()->Scale() : 100;
  AObject->PapYWide = RoundEven(AObject->MaxYWide / (vs / 10000)) + 50;
  frame->SetElementPosition(0, 0, g->GetPageSizeX(), 2 * g->GetPageSizeY());
  TGClass_GraphicObjects* els = FrameObjects(frame);
  if (!els) return;

  struct TPlaced {
    TGClass_SectionScene* Scene;
    TGClass_GraphicElementar* Element;
    QPoint Shift;
  };
  QList<TPlaced> placed;
  for (TGClass_SectionScene* scene : ItemsOf<TGClass_SectionScene>(SectionScenes())) {
    if (!AObject->SceneIDs()->HasID(scene->ID()) && scene->SceneObjectsType() == ssot_user) continue;
    TGClass_GraphicElementar* e = els->FindByName(scene->SceneObjectType(), scene->SceneElementNameIdent());
    if (!e || QuarloDynCast<TGClass_DrawSectionObjectInfo>(e) || QuarloDynCast<TGClass_DrawPolyLine>(e)) continue;
    const qint32 W = scene->UserWide() >= 0 ? scene->UserWide() : scene->DefaultUserWide;
    const qint32 H = 2 * AObject->PapYWide;
    const QPoint P = AObject->ScenePositions()->GetPosition(scene->ID());
    const TQL_OType kind = scene->SceneObjectType();
    const qint32 X = AObject->PapX + scene->OffsetX() + P.x();
    const bool shiftY = kind == QLOT_DrawVarText || kind == QLOT_DrawSymbol || kind == QLOT_DrawQXChart ||
                        kind == QLOT_DrawReport || kind == QLOT_DrawSectionObjectInfo;
    const qint32 Y = AObject->PapY + scene->OffsetY() + (shiftY ? P.y() : 0);
    if (auto* log = QuarloDynCast<TGClass_DrawLog>(e)) {
      const qint32 d = log->IsTable() ? 0 : log->GetBasic()->BasePX() + log->TRCBSWide / 2;
      log->SetElementPosition(X - d, Y, W, H);
    } else if (auto* well = QuarloDynCast<TGClass_DrawWell>(e)) {
      well->SetElementPosition(X - well->GetBasic()->BasePX(), Y, W, H);
    } else if (auto* ds = QuarloDynCast<TGClass_DrawDepthScale>(e)) {
      auto* sceneScale = QuarloDynCast<TGClass_DepthScale>(scene->SceneObject());
      if (sceneScale && sceneScale->Axis() && sceneScale->Axis()->CrossSectionHeight() && ds->DepthScale() &&
          ds->DepthScale()->Axis()) {
        sceneScale->Axis()->CheckCrossSectionHeight(MinElevation, MaxElevation);
        ds->DepthScale()->Axis()->SetRangeFrom(sceneScale->Axis()->RangeFrom());
        ds->DepthScale()->Axis()->SetRangeTo(sceneScale->Axis()->RangeTo());
      }
      ds->SetElementPosition(X, Y, W, H);
    } else if (kind == QLOT_DrawVarText) {
      // A text takes its own extent; a rich text the scene's width.
      auto* text = QuarloDynCast<TGClass_DrawText>(e);
      const bool rich = text && text->TextParams() && text->TextParams()->AsRTF();
      e->SetElementPosition(X, Y, rich ? W : 0, 0);
    } else if (kind == QLOT_DrawQXChart || kind == QLOT_DrawSymbol) {
      e->SetElementPosition(X, Y, scene->UserWide(), scene->UserHeight());
    } else {
      e->SetElementPosition(X, Y, W, H);
    }
    placed << TPlaced{scene, e, P};
  }
  if (els->ElementCount() > 0) {
    frame->CalcDrawCanvas();
    if (group) group->EDIT_FrameExplose(false);
  }
  for (const TPlaced& pl : placed) {
    TGClass_GraphicElementar* e = pl.Element;
    TGClass_GraphicBasic* b = e->GetBasic();
    const quint16 kind = b->GetIdent();
    if (kind == QLOT_DrawLog || kind == QLOT_DrawWell || kind == QLOT_DrawSamples || kind == QLOT_DrawDataSequence) {
      b->SetYPos(AObject->PapY + pl.Scene->OffsetY() - b->BasePY());
      e->CalcDrawCanvas();
    } else if (kind == QLOT_DrawVarText) {
      // A text hangs from the column top only when its font is top-aligned and upright; a
      // rotated top-aligned one ends there, any other stands below the column.
      auto* text = QuarloDynCast<TGClass_DrawText>(e);
      if (const TGClass_Font* font = text ? text->Font() : nullptr) {
        const qint32 top = AObject->PapY + pl.Scene->OffsetY() + pl.Shift.y();
        const qint32 half = b->XWide() / 2, whole = b->XWide();
        const qint32 shift = font->TextAlignCenter() ? half : font->TextAlignRight() ? whole : 0;
        if (font->TextAlignTop()) {
          if (font->FontAngle() != 0) {
            b->SetYPos(top - b->YWide());
            if (font->IstSenkrecht()) b->SetXPos(b->XPos() - shift);
          }
        } else {
          b->SetYPos(top + AObject->PapYWide);
          if (font->IstSenkrecht()) b->SetXPos(b->XPos() + shift);
        }
      }
      e->SetExtention();
    }
    if (e->KeepInSectionBreakOff()) {
      SchnittLCMM = std::max(SchnittLCMM, b->XRight());
      const bool wide = kind == QLOT_DrawSectionHorScale || kind == QLOT_DrawGraphicLegend ||
                        kind == QLOT_DrawSectionObjectInfo;
      qint32 bottom = kind == QLOT_DrawVarText || kind == QLOT_DrawQXChart ? b->YBottom() : b->YPos() + AObject->PapYWide;
      // A report ends where its table of the first page ends.
      if (auto* report = kind == QLOT_DrawReport ? QuarloDynCast<TGClass_DrawReport>(e) : nullptr)
        bottom = report->GetPagePictEnd(1);
      SchnittHCMM = std::max(SchnittHCMM, bottom);
      if (!wide) FSectionInnerHeight = std::max(FSectionInnerHeight, bottom);
    }
    FMinElementX = std::min(FMinElementX, b->XPos());
    FMaxElementX = std::max(FMaxElementX, b->XRight());
    if (kind == QLOT_DrawLog || kind == QLOT_DrawWell || kind == QLOT_DrawSamples || kind == QLOT_DrawVarText ||
        kind == QLOT_DrawDataSequence || kind == QLOT_DrawSymbol || kind == QLOT_DrawQXChart ||
        kind == QLOT_DrawReport) {
      FMinElementY = std::min(FMinElementY, b->YPos());
      FMaxElementY = std::max(FMaxElementY, b->YBottom());
    }
  }
  PlaceLegend();
}

QList<TGClass_GraphicElementar*> TGClass_Section::ObjectFramesOnLayer(IQuarloSectionGraphic* AGraphic, qint32 ALayer) {
  if (FFramesByLayer) return FFramesByLayer->value(ALayer);
  return AGraphic->SECTION_ObjectFramesOnLayer(ALayer);
}

void TGClass_Section::BuildObjectFrame(TGClass_SectionObject* AObject, TSectionObjectsChangeFlag ChangeFlag) {
  IQuarloGraphic* g = Graphic();
  IQuarloSectionGraphic* sg = SectionGraphic();
  if (!g || !sg || !AObject) return;
  bool changed = false;
  const qint32 layer = AObject->GraphicLayerID();
  // Without a layer of its own the object has no frame: the elements of layer 0 are the user's.
  if (layer <= 0) {
    AObject->ObjectFrame = nullptr;
    return;
  }
  // 1. The one frame of the object's layer; more than one or none: the layer is emptied
  // and a new frame made.
  const QList<TGClass_GraphicElementar*> frames = ObjectFramesOnLayer(sg, layer);
  if (frames.size() == 1) {
    AObject->ObjectFrame = frames.first();
  } else {
    g->OBJECTS_DeleteByLayer(layer);
    TGClass_GraphicElementar* frame = sg->SECTION_AddObjectFrame(layer);
    if (FFramesByLayer) {
      if (frame)
        FFramesByLayer->insert(layer, {frame});
      else
        FFramesByLayer->remove(layer);
    }
    AObject->ObjectFrame = frame;
    if (!frame) return;
    frame->GetBasic()->SetLayer(quint8(layer));
    frame->GetBasic()->SetStyle(quint16(frame->GetBasic()->Style() | 32));
    frame->SetElementPosition(0, 0, g->GetPageSizeX(), 2 * g->GetPageSizeY());
    changed = true;
  }
  TGClass_GraphicElementar* frame = AObject->ObjectFrame;
  // 2. The object's data.
  if (ChangeFlag != socfl_BreakOff) {
    if (TGClass_ProjectParams* prj = ProjectList()->FindProjectParams(AObject->ProjectID())) {
      const bool refresh = ChangeFlag == socfl_RefreshObjectData;
      if (refresh || !frame->GetDATA_FirstObject()) {
        try {
          sg->SECTION_LoadObject(frame, prj, AObject->LocationID(), refresh, SectionParams()->LinkToObjects());
          if (refresh) UpdateObjectFromData(AObject);
        } catch (const std::exception& e) {
          EQuarloError err = EQuarloError::CreateRes(4300, EC_DataStructureError);
          err.AddError(ExceptionMessage(e));
          throw err;
        }
        changed = true;
      }
    }
  }
  if (!changed && (ChangeFlag == socfl_RecalcAllObjects || ChangeFlag == socfl_ScenesChanged ||
                   ChangeFlag == socfl_ScenesLoaded))
    changed = true;
  // 4. The elements of the scenes.
  IQuarloGraphicGroup* group = TGClass_GraphicObjects::AsGroup(frame);
  if (group && group->INFO_GetScaleParams()) {
    group->INFO_GetScaleParams()->AssignClass(SectionParams()->ScaleParams());
    group->INFO_GetScaleParams()->SetAutoScale(false);
  }
  TGClass_GraphicObjects* els = FrameObjects(frame);
  if (!els) return;
  const qint32 positioned = FPositionedCount ? *FPositionedCount : SectionObjects()->SchnittBrgC();
  QList<TGClass_GraphicElementar*> list;
  QList<TQuarloPtr<TGClass_GraphicElementar>> made;
  for (TGClass_SectionScene* scene : ItemsOf<TGClass_SectionScene>(SectionScenes())) {
    if (!scene->SceneVisible() || !SceneApplies(scene, AObject, positioned)) continue;
    const TQL_OType kind = scene->SceneObjectType();
    TGClass_GraphicElementar* e = els->FindByName(kind, scene->SceneElementNameIdent());
    if (e) {
      els->Delete(e);
      if (ChangeFlag == socfl_BreakOff) e->GetBasic()->SetElementName(scene->SceneName());
    } else if (ChangeFlag != socfl_BreakOff) {
      TQuarloPtr<TGClass_GraphicElementar> n = sg->SECTION_CreateElement(kind);
      if (!n) n = CreateSectionColumnElement(kind);
      if (!n) continue;
      changed = true;
      AssignSceneObject(n.get(), scene->SceneObject());
      if (auto* log = QuarloDynCast<TGClass_DrawLog>(n.get())) log->GetBasic()->SetBasePX(log->IsTable() ? 50 : log->TRCBSWide / 2);
      n->GetBasic()->SetElementName(scene->SceneElementNameIdent());
      n->SetElementPosition(0, 0, 100, 100);
      e = n.release();
    } else {
      continue;
    }
    if (!QuarloDynCast<TGClass_GraphicElementar>(scene->FrameInfoHandler)) scene->FrameInfoHandler = e;
    list << e;
  }
  // Whatever is left in the frame belongs to no scene.
  while (els->Count() > 0) {
    TG_Object* left = els->AtDelete(els->Count() - 1);
    if (left) left->Free();
  }
  for (TGClass_GraphicElementar* e : list) {
    if (ChangeFlag == socfl_BreakOff && !e->KeepInSectionBreakOff()) {
      // A scene must not keep the freed element as its frame-info handler.
      for (TGClass_SectionScene* scene : ItemsOf<TGClass_SectionScene>(SectionScenes()))
        if (scene->FrameInfoHandler == e) scene->FrameInfoHandler = nullptr;
      e->Free();
      continue;
    }
    els->Insert(e);
    e->ParentQuarlo = els;
    e->GetBasic()->SetLayer(quint8(layer));
    e->GetBasic()->SetStyle(quint16(e->GetBasic()->Style() | 32));
  }
  if (ChangeFlag == socfl_BreakOff) {
    // What the section laid out across its objects turns into plain drawing on the active
    // layer; a depth scale keeps its own heights from now on.
    IQuarloGraphic* g = Graphic();
    TG_Quarlo* target = g ? g->GetGraphicObjectsIntf() : nullptr;
    QList<TGClass_GraphicElementar*> kept;
    for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(els)) kept << e;
    for (TGClass_GraphicElementar* e : kept) {
      if (auto* ds = QuarloDynCast<TGClass_DrawDepthScale>(e)) {
        if (ds->DepthScale() && ds->DepthScale()->Axis()) ds->DepthScale()->Axis()->SetCrossSectionHeight(false);
        continue;
      }
      if (!QuarloDynCast<TGClass_DrawSectionObjectInfo>(e) && !QuarloDynCast<TGClass_DrawGraphicLegend>(e) &&
          !QuarloDynCast<TGClass_DrawSectionHorScale>(e) && !QuarloDynCast<TGClass_DrawPolyLine>(e))
        continue;
      if (target)
        e->DRAW_GetElementList(target, TWO_System::CreatePage(g->GetPageSizeX(), g->GetPageSizeY()),
                               quint8(g->LAYER_GetActLayer()));
      for (TGClass_SectionScene* scene : ItemsOf<TGClass_SectionScene>(SectionScenes()))
        if (scene->FrameInfoHandler == e) scene->FrameInfoHandler = nullptr;
      els->FreeI(e);
    }
  }
  // 7. The vertical cut of the frame.
  TGClass_ScaleParams* sp = group ? group->INFO_GetScaleParams() : nullptr;
  const TGClass_SectionParams* p = SectionParams();
  if (sp) {
    if (p->CutAbsolute() || (p->CutGOK() && p->CutGOKValue() > 0)) {
      if (TG_Quarlo* loaded = frame->GetDATA_FirstObject()) {
        double to = p->CutGOK() && p->CutGOKValue() > 0 ? p->CutGOKValue() : 0;
        if (p->CutAbsolute()) {
          const double d = GetObjectElevation(loaded) - p->CutAbsoluteValue();
          to = to == 0 ? d : std::min(to, d);
        }
        if (to <= sp->RangeFrom()) to = sp->RangeFrom() + 0.01;
        sp->SetRangeTo(to);
        sp->SetAutoRange(false);
      }
    } else {
      sp->SetRangeTo(0);
      sp->SetAutoRange(true);
    }
  }
  // 8. The frame's scale from its object; a frame that changed gives its members their
  // parameters anew.
  frame->CALC_CheckScaleField();
  if (changed) {
    for (qint32 i = 0; i < els->ElementCount(); ++i)
      if (TGClass_GraphicElementar* e = els->Element(i)) e->SetParams();
    frame->LEGEND_FinalCalculation();
  }
  if (ChangeFlag == socfl_BreakOff) frame->GetBasic()->SetElementName(g->LAYER_GetName(layer));
}

TGClass_GraphicElementar* TGClass_Section::FindSceneElement(TGClass_SectionScene* AScene) {
  if (!AScene) return nullptr;
  for (qsizetype i = SectionObjects()->Count() - 1; i >= 0; --i) {
    TGClass_SectionObject* o = SectionObjects()->Object(i);
    if (!o->CanUsedForConstruction()) continue;
    if (TGClass_GraphicObjects* els = FrameObjects(o->ObjectFrame))
      if (TGClass_GraphicElementar* e = els->FindByName(AScene->SceneObjectType(), AScene->SceneElementNameIdent()))
        return e;
  }
  return nullptr;
}

void TGClass_Section::CalcGroundLevel() {
  for (TGClass_SectionScene* scene : ItemsOf<TGClass_SectionScene>(SectionScenes())) {
    if (!scene->SceneVisible() || scene->SceneObjectType() != QLOT_DrawPolyLine) continue;
    auto* line = QuarloDynCast<TGClass_DrawPolyLine>(FindSceneElement(scene));
    if (!line || !line->PolyPoints()) continue;
    line->PolyPoints()->FreeAll();
    for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects()))
      if (o->CanUsedForConstruction()) line->PolyPoints()->AddSimplePoint(o->PapX, o->PapY, false);
    line->CalcDrawCanvas();
  }
}

void TGClass_Section::CalcObjectInfo() {
  qint32 start = 0, end = 0;
  GetObjectsSpan(start, end);
  IQuarloGraphic* g = Graphic();
  for (TGClass_SectionScene* scene : ItemsOf<TGClass_SectionScene>(SectionScenes())) {
    if (!scene->SceneVisible() || scene->SceneObjectType() != QLOT_DrawSectionObjectInfo) continue;
    auto* ruler = QuarloDynCast<TGClass_DrawSectionObjectInfo>(FindSceneElement(scene));
    if (!ruler || !ruler->Options() || !ruler->Texts()) continue;
    ruler->Texts()->FreeAll();
    TGClass_GraphicBasic* b = ruler->GetBasic();
    b->SetXPos(start + ruler->Options()->TextLineStartOffsetX());
    b->SetXRight(end + ruler->Options()->TextLineEndOffsetX());
    b->SetYPos(scene->SectionSceneYPosition() == ssyp_bottom
                   ? FSectionInnerHeight + scene->OffsetY()
                   : FMinElementY + scene->OffsetY() - scene->UserHeight());
    b->SetYWide(scene->UserHeight());
    QList<TGClass_SectionObject*> usable;
    for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects()))
      if (o->CanUsedForConstruction()) usable << o;
    for (qsizetype i = 0; i < usable.size(); ++i) {
      TGClass_SectionObject* o = usable[i];
      TGClass_SectionObject* next = i + 1 < usable.size() ? usable[i + 1] : nullptr;
      TLTO_CalculatedLocTypeVars vars;
      // The system's general number form with its decimal separator, never the process
      // locale's (whose grouping the macro's number formats cannot read back).
      auto text = [](double v) { return FloatToStrLocal(v); };
      vars.Insert(new TLTO_CalculatedLocTypeVar(74, next ? text(next->StartDistance - o->StartDistance) : QString()));
      vars.Insert(new TLTO_CalculatedLocTypeVar(78, next ? text(o->CalcDistanceBetween(next)) : QString()));
      vars.Insert(new TLTO_CalculatedLocTypeVar(
          80, o->PositionType() == spt_projection ? text(o->ProjectionDistance()) : QString()));
      QString expanded;
      if (TGClass_QuarloObject* loaded = SectionQuarloObjectOf(o->ObjectFrame->GetDATA_FirstObject()))
        expanded = loaded->TRANSLATE_GeneralData(ruler->Options()->TextMacro(), ruler->Options()->TranslateTRC(),
                                                 g ? g->GetUnitSystemName() : QString(), &vars, 0);
      ruler->Texts()->AddText(o->PapX, expanded);
    }
    ruler->CalcDrawCanvas();
  }
}

void TGClass_Section::CalcHorScale() {
  qint32 start = 0, end = 0;
  GetObjectsSpan(start, end);
  const QString unit = GetCoordinateUnitName();
  for (TGClass_SectionScene* scene : ItemsOf<TGClass_SectionScene>(SectionScenes())) {
    if (!scene->SceneVisible() || scene->SceneObjectType() != QLOT_DrawSectionHorScale) continue;
    auto* bar = QuarloDynCast<TGClass_DrawSectionHorScale>(FindSceneElement(scene));
    if (!bar || !bar->SectionHorScale()) continue;
    TGClass_SectionHorScale* mine = bar->SectionHorScale();
    auto* sceneScale = QuarloDynCast<TGClass_SectionHorScale>(scene->SceneObject());
    mine->SectionHorScalePosition()->SetSectionHorScale(SectionParams()->HorizontalScale());
    for (TGClass_SectionHorScale* s : {sceneScale, mine}) {
      if (!s) continue;
      TGClass_SectionHorScaleGraphic* gr = s->SectionHorScaleGraphic();
      if (!unit.isEmpty()) {
        gr->SetUnitType(shscalelu_auto);
        gr->SetUnitSymbol(unit);
      } else {
        gr->SetUnitType(shscalelu_manual);
      }
    }
    if (sceneScale && !unit.isEmpty()) sceneScale->SectionHorScaleGraphic()->SectionEPSG = SectionParams()->EPSG();
    TGClass_GraphicBasic* b = bar->GetBasic();
    b->SetXPos(start + mine->SectionHorScalePosition()->StartOffsetX());
    b->SetXRight(end + mine->SectionHorScalePosition()->EndOffsetX());
    const qint32 H = mine->SectionHorScaleGraphic()->RectangleHeight() + mine->SectionHorScaleGraphic()->TickLength() + 45;
    b->SetYPos(scene->SectionSceneYPosition() == ssyp_bottom ? FSectionInnerHeight + scene->OffsetY()
                                                              : FMinElementY + scene->OffsetY() - H);
    b->SetYWide(H);
    bar->CalcDrawCanvas();
  }
}

void TGClass_Section::PlaceLegend() {
  // The span of the objects is found only for a section that shows a legend.
  qint32 start = 0, end = 0;
  bool spanFound = false;
  for (TGClass_SectionScene* scene : ItemsOf<TGClass_SectionScene>(SectionScenes())) {
    if (!scene->SceneVisible() || scene->SceneObjectType() != QLOT_DrawGraphicLegend) continue;
    if (!spanFound) {
      GetObjectsSpan(start, end);
      spanFound = true;
    }
    auto* legend = QuarloDynCast<TGClass_DrawGraphicLegend>(FindSceneElement(scene));
    auto* params = QuarloDynCast<TGClass_GraphicLegend>(scene->SceneObject());
    if (!legend || !params) continue;
    TGClass_GraphicBasic* b = legend->GetBasic();
    b->SetXPos(start + params->LegendStartOffsetX());
    b->SetXRight(end + params->LegendEndOffsetX());
    b->SetYPos(scene->SectionSceneYPosition() == ssyp_bottom ? FSectionInnerHeight + scene->OffsetY()
                                                              : FMinElementY + scene->OffsetY() - scene->UserHeight());
    legend->CalcDrawCanvas();
  }
}

void TGClass_Section::CalcLegendItems() {
  TGClass_LegendItems* items = LegendItems();
  if (!items) return;
  items->FreeAll();
  struct TPass {
    QList<TQL_OType> Kinds;
    TLegendItemType Type;
  };
  const TPass passes[] = {
      {{QLOT_DrawLog}, legit_LayerMainSign},         {{QLOT_DrawLog}, legit_LayerSubSign},
      {{QLOT_DrawLog}, legit_LayerComponent},        {{QLOT_DrawLog, QLOT_DrawSymbolLog}, legit_Consistency},
      {{QLOT_DrawLog}, legit_MeasurementPoint},      {{QLOT_DrawSamples}, legit_Samples},
      {{QLOT_DrawGWater}, legit_Groundwater},
  };
  for (const TPass& pass : passes) {
    auto scratch = TGClass_LegendItems::CreateRoot();
    for (TGClass_SectionScene* scene : ItemsOf<TGClass_SectionScene>(SectionScenes())) {
      if (!scene->SceneVisible() || !pass.Kinds.contains(scene->SceneObjectType())) continue;
      for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) {
        if (!o->CanUsedForConstruction()) continue;
        if (TGClass_GraphicObjects* els = FrameObjects(o->ObjectFrame))
          if (TGClass_GraphicElementar* e = els->FindByName(scene->SceneObjectType(), scene->SceneElementNameIdent()))
            e->LEGEND_CollectItems(LegendItemTypeBit(pass.Type), scratch.get());
      }
    }
    scratch->Compact();
    items->AddCollectionClassItems(scratch.get());
  }
}

void TGClass_Section::ScenePropertyChanged(TGClass_SectionScene* AScene, TG_Quarlo* Sender, TDeviceContext* CalcDC,
                                           qint32 TheAction) {
  if (!AScene || !Graphic()) return;
  const TQL_OType kind = AScene->SceneObjectType();
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(SectionObjects())) {
    if (!o->CanUsedForConstruction()) continue;
    TGClass_GraphicObjects* els = FrameObjects(o->ObjectFrame);
    TGClass_GraphicElementar* e = els ? els->FindByName(kind, AScene->SceneElementNameIdent()) : nullptr;
    if (!e) continue;
    const bool reload = AssignSceneObject(e, AScene->SceneObject(), TheAction);
    if (auto* log = QuarloDynCast<TGClass_DrawLog>(e)) {
      // A new column width of the log's layers, or a new draw type.
      if (TheAction == 210 && log->Graphic() && log->Layers()) log->SetNewBSWide(log->Layers()->LogWidth());
      if (TheAction == 211) log->SwitchDrawType();
    }
    if (auto* well = QuarloDynCast<TGClass_DrawWell>(e); well && TheAction == 212) well->SetNewHorScale();
    // The section-wide elements are laid out across all objects, once.
    if (QuarloDynCast<TGClass_DrawSectionObjectInfo>(e)) return CalcObjectInfo();
    if (QuarloDynCast<TGClass_DrawSectionHorScale>(e)) return CalcHorScale();
    if (QuarloDynCast<TGClass_DrawGraphicLegend>(e)) return PlaceLegend();
    if (reload || TheAction == 203 || TheAction == 204 || TheAction == 212)
      e->PropertyChangeCalcDrawPict(CalcDC);
    else if (TheAction == 201 || TheAction == 209)
      e->PropertyChangeRedraw(Sender);
    else if (TheAction == 202 || TheAction == 211 || TheAction == 213)
      e->PropertyChangeCalcDraw(CalcDC, Sender);
    PlaceObjectScenes(o);
  }
  if (kind == QLOT_DrawLog || kind == QLOT_DrawGWater || kind == QLOT_DrawSamples || kind == QLOT_DrawSymbolLog) {
    CalcLegendItems();
    PlaceLegend();
  }
}

void TGClass_Section::SectionPropChange(TG_Quarlo* Sender, qint32 TheAction, TDeviceContext* CalcDC) {
  static const qint32 codes[] = {201, 202, 203, 204, 209, 210, 211, 212, 213, 233, 234};
  if (std::find(std::begin(codes), std::end(codes), TheAction) == std::end(codes)) return;
  auto* scene = QuarloDynCast<TGClass_SectionScene>(Sender);
  if (!scene && Sender) scene = ParentAs<TGClass_SectionScene>(Sender);
  if (scene) ScenePropertyChanged(scene, Sender, CalcDC, TheAction);
}
