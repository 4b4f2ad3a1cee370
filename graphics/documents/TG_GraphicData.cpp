// The document's side of its object frames: handing query results and objects to the
// frames, tiling a quick layout over a result with the overview filter, following link
// changes, the small queries of where a layout comes from, and the map, report and
// data-series services.

#include <QRegularExpression>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "base/Quarlo.IOUtils.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/documents/TG_FrameDataNode.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/reports/TG_DrawReport.h"
#include "graphics/sections/TG_SitePlan.h"
#include "graphics/documents/TG_GraphicEditTools.h"
#include "graphics/elements/TG_GraphicServices.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_Sections.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectdata/TG_DBData_Object.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "tables/Quarlo_FormelTree.h"

using namespace graphicedit;

namespace {

// Keeps IsBadGraph as it was for the length of a scope.
struct TKeepBadGraph {
  // Remembers the flag on construction and puts it back when the scope ends, also when an
  // exception leaves that scope. Declared ahead of a try block, as in DATA_ClearObjects, it
  // outlives the page recount in both branches, so whatever the calls in between set in IsBadGraph
  // is taken back.
  explicit TKeepBadGraph(TGClass_Graphic& G) : Graphic(G), Was(G.IsBadGraph) {}
  ~TKeepBadGraph() { Graphic.IsBadGraph = Was; }
  TGClass_Graphic& Graphic;
  bool Was;
};

// Goes by the kind stored in the basic parameters, not by the C++ class. The first match in list
// order wins; nullptr means that no frame of the kind exists, and the callers test for that.
TGClass_ObjectFrame* FirstFrameOfKind(TGClass_GraphicObjects* AObjects, quint16 AKind) {
  for (TGClass_ObjectFrame* f : TopLevelObjectFrames(AObjects))
    if (KindOf(f) == AKind) return f;
  return nullptr;
}

// Two conditions apply: the first frame with the single-object kind must also be of the class
// TGClass_SObjectFrame. If the cast fails the answer is nullptr; a later frame is not tried.
TGClass_SObjectFrame* FirstSingleFrame(TGClass_GraphicObjects* AObjects) {
  return QuarloDynCast<TGClass_SObjectFrame>(FirstFrameOfKind(AObjects, QLOT_SObjectFrame));
}

// The master site plan and every further plan take AObjects as their overview objects
// (nothing: none are left).
void SitePlansFromLayoutOverview(TGClass_Graphic& G, TGClass_GQResult* AObjects) {
  // A null AObjects is passed on as it is, which is how DATA_ClearObjects empties the overview
  // objects. A document may lack the master plan, the collection of further plans, or both.
  if (TGClass_SitePlan* plan = G.GetMasterSitePlan()) plan->ObjectsFromLayoutOverview(AObjects);
  if (TGClass_Siteplans* plans = G.GetSubSiteplans())
    for (TGClass_SitePlan* plan : ItemsOf<TGClass_SitePlan>(plans)) plan->ObjectsFromLayoutOverview(AObjects);
}

// GAction is null while no progress display exists; the text is then dropped, so callers need no
// test of their own.
void ProgressText(const QString& AText) {
  if (GAction) GAction->SetActionTxtInc(AText);
}

}  // namespace

// --- assigning objects -------------------------------------------------------------------

void TGClass_Graphic::SetQueryResultToLayout(TG_Quarlo* GQResult) {
  // The same result goes to the first frame of each kind, so a layout holding both kinds gets it
  // twice. Further frames keep the data they have; AssignQOMObjects is the way to spread a result
  // over several single frames.
  if (TGClass_ObjectFrame* f = FirstFrameOfKind(GetGraphicObjects(), QLOT_SObjectFrame))
    f->DATA_ConnectDataClassCalc(GQResult, nullptr, 0);
  if (TGClass_ObjectFrame* f = FirstFrameOfKind(GetGraphicObjects(), QLOT_MObjectFrame))
    f->DATA_ConnectDataClassCalc(GQResult, nullptr, 0);
}

void TGClass_Graphic::DATA_ClearObjects() {
  // Letting go of the objects must leave IsBadGraph as it was, so the guard comes first and is
  // released last, after the page recount.
  TKeepBadGraph keep(*this);
  try {
    for (TGClass_ObjectFrame* f : TopLevelObjectFrames(GetGraphicObjects())) f->DATA_ConnectDataClassCalc(nullptr, nullptr, 0);
    // The shared objects are freed only after the loop has disconnected the frames, so that no
    // frame is still connected to an object when the cache gives it up.
    if (FADCObjectsCache) FADCObjectsCache->FreeAll();
    SitePlansFromLayoutOverview(*this, nullptr);
  } catch (...) {
    // The recount is needed on the error path too: some frames may already be empty, and the page
    // count and current page have to match what is left. The error is then passed on.
    SetGRLPagesC();
    throw;
  }
  SetGRLPagesC();
}

// --- the object-type definitions shared by the frames' objects ------------------------------

TGClass_ObjectTypeDefinitions* TGClass_Graphic::AddDifferentObjectTypeDefinitions(
    TGClass_ObjectTypeDefinitions* ASourceDefinition, quint8 ACacheOptions, QString& AResultGUID) {
  // No cache while a document is being read (child 16 comes after the elements).
  TGClass_ObjectTypeDefinitionsCache* cache = GetObjectTypeDefinitionsCache();
  // Without a cache the answer is nullptr and AResultGUID stays untouched, so a caller must be
  // ready for a missing definition while the document is loading.
  return cache ? cache->AddDifferentObjectTypeDefinitions(ASourceDefinition, ACacheOptions, AResultGUID) : nullptr;
}

TGClass_ObjectTypeDefinitions* TGClass_Graphic::FindObjectTypeDefinitions(const QString& AGUID) {
  TGClass_ObjectTypeDefinitionsCache* cache = GetObjectTypeDefinitionsCache();
  return cache ? cache->FindObjectTypeDefinitions(AGUID) : nullptr;
}

void TGClass_Graphic::RemoveUselessObjectTypeDefinitions() {
  TGClass_ObjectTypeDefinitionsCache* cache = GetObjectTypeDefinitionsCache();
  if (!cache) return;
  // Sorted with duplicates ignored: frames that share a definition report the same GUID, and it is
  // kept once.
  TStringList used;
  used.SetSorted(true);
  used.SetDuplicates(dupIgnore);
  // Collects the GUIDs from the object caches of the top-level frames, leaving out frames that
  // have no cache. The cache is then handed this list as the definitions still in use, so the
  // collection has to be complete before the call below the loop.
  for (TGClass_ObjectFrame* f : TopLevelObjectFrames(GetGraphicObjects()))
    if (TGClass_QuarloObjectsCache* objects = f->ObjectsCache()) objects->GetQuarloObjects()->GetObjectTypeDefinitionsGUIDs(used);
  cache->RemoveUselessObjectTypeDefinitions(used);
}

void TGClass_Graphic::SetObjectToFirstFrame(TG_Quarlo* QOMClass) {
  TKeepBadGraph keep(*this);
  // Runs on success and on failure alike, so that status texts and page count describe the frames
  // as they stand, even if connecting stopped halfway.
  auto finish = [&] {
    Q4_StatusTexts();
    SetGRLPagesC();
  };
  try {
    // All frames are emptied before one is filled; otherwise a second or third frame would go on
    // showing the object assigned before. Unlike DATA_ClearObjects this leaves the object cache
    // and the site plans alone.
    for (TGClass_ObjectFrame* f : TopLevelObjectFrames(GetGraphicObjects())) f->DATA_ConnectDataClassCalc(nullptr, nullptr, 0);
    if (TGClass_ObjectFrame* f = FirstFrameOfKind(GetGraphicObjects(), QLOT_SObjectFrame))
      f->DATA_ConnectDataClassCalc(QOMClass, nullptr, 0);
    if (TGClass_ObjectFrame* f = FirstFrameOfKind(GetGraphicObjects(), QLOT_MObjectFrame))
      f->DATA_ConnectDataClassCalc(QOMClass, nullptr, 0);
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

bool TGClass_Graphic::OverviewObjectValid(TG_Quarlo* AQuarloObject) {
  TGClass_GraphicExtConfig* config = GetGraphicExtConfig();
  const QString condition = config->LayoutOverviewConfig()->ObjectCondition();
  // No filter applies when the overview configuration is off or the condition is only blanks; each
  // object then passes without being looked at, even a null one.
  if (!config->LayoutOverviewConfiguration() || condition.trimmed().isEmpty()) return true;
  auto* object = QuarloDynCast<TGClass_QuarloObject>(AQuarloObject);
  try {
    // A null object or one of another class is raised as an error here and caught below, so with
    // an active condition it passes the filter and leaves an entry in ExceptionStack.
    if (!object) throw EQuarloError::CreateStr(ResStr(1059));
    // The placeholders in the condition are replaced by the object's own data first, in the user's
    // language and the document's unit system; what is evaluated afterwards is plain formula text.
    const QString expanded =
        object->TRANSLATE_GeneralData(condition, qint32(UserLanguage), GetUnitSystemName(), TSVO_TransOpts(40));
    return CalculateFormelCondition(expanded);
  } catch (const std::exception& e) {
    // A condition that cannot be evaluated lets the object pass; its error is listed.
    ExceptionStack.append(QString::fromUtf8(e.what()));
    return true;
  }
}

TQuarloPtr<TG_Quarlo> TGClass_Graphic::LoadOverviewObject(TG_Quarlo* ADatabase, const QString& APrjID, qint32 ALocID) {
  auto* db = QuarloDynCast<TGClass_Database>(ADatabase);
  // Without a database the result is nullptr. OverviewObjectValid turns that into a listed error
  // and lets the object pass, so a project whose database is not found does not drop out of the
  // overview.
  if (!db) return nullptr;
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(db);
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  access->OBJECT_LoadData(*db, *object, APrjID, ALocID, TabSetOf({1}), TLTO_TabSet());
  // Ownership moves to the returned pointer, which only changes its type to the base class; the
  // access object is released at the end of this method.
  return TQuarloPtr<TG_Quarlo>(object.release());
}

QString TGClass_Graphic::AssignQOMObjects(TG_Quarlo* QOMNode, TG_Quarlo* QOMObjects, qint32 StartIndex,
                                          bool AllowAssignStartObjectOnly) {
  auto* result = QuarloDynCast<TGClass_GQResult>(QOMObjects);
  TGClass_GraphicPage* page = GetGraphicPage();
  TPageInformation& info = page->PageInformation;
  // These figures describe the tiling to whoever shows or prints the layout. A null or foreign
  // QOMObjects counts as zero objects.
  const qint32 frames = SingleFrameCount();
  const qint32 count = result ? result->Objects()->Count() : 0;
  info.Tiled_SingleFrameCount = frames;
  info.Tiled_QOMObjectCount = count;
  info.Tiled_ObjectStartIndex = StartIndex;
  if (frames > 0) {
    // Whole-number division, pages counted from 1. With 10 objects and 4 frames there are 9 / 4 +
    // 1 = 3 pages, and StartIndex 4 lies on page 4 / 4 + 1 = 2. Without single frames both fields
    // keep their earlier values.
    info.Tiled_MaxPageCount = (count - 1) / frames + 1;
    info.Tiled_CurrentPage = StartIndex / frames + 1;
  }
  info.QVPrint_CheckedQOMObjects = 0;
  info.QVPrint_ValidQOMObjects = 0;
  // -1 stands for "no object has passed yet"; findNext replaces it once, with the index of the
  // first one that does.
  info.QVPrint_FirstValidQOMObject = -1;
  auto* node = dynamic_cast<IQuarloFrameDataNode*>(QOMNode);
  TG_Quarlo* query = node ? node->FrameNodeParentSingleQuery() : nullptr;
  if (GAction) GAction->Start(quint16(1494), HasMFrames() ? count : frames);
  // Ends the progress display started just above and recounts the pages. It is called on both ways
  // out, because a display left running would outlast a failed assignment.
  auto finish = [&] {
    if (GAction) GAction->Stop();
    SetGRLPagesC();
  };
  QString answer;
  try {
    SetActiveGraphPage(1);
    // A frame for many objects takes the whole result at once, so there is no tiling, no filter
    // and no StartIndex in this branch. Single frames in the same layout are skipped, and the
    // answer is the document's description instead of object names.
    if (HasMFrames()) {
      for (TGClass_ObjectFrame* f : TopLevelObjectFrames(GetGraphicObjects())) {
        if (KindOf(f) != QLOT_MObjectFrame) continue;
        // A frame that can connect itself through the query node runs its own query and does not
        // use the result handed in.
        if (f->DATA_CheckConnectQOMDB(QOMNode)) {
          f->DATA_CheckExecuteMasterFrameQuery();
          f->DATA_ConnectAndCalcDrawElements();
        } else
          f->DATA_ConnectDataClassCalc(result, query, 0);
      }
      {
        // The guard covers the site plans only; what connecting the frames did to IsBadGraph
        // stays.
        TKeepBadGraph keep(*this);
        SitePlansFromLayoutOverview(*this, result);
      }
      answer = Description();
    } else {
      // Shared by all frames of the loop through findNext: each call goes on where the previous
      // one stopped, so an object is tried once and rejected ones leave no empty frame between the
      // others.
      qint32 running = StartIndex;
      TGClass_GQResultObject* found = nullptr;
      // The next object that passes the filter; nullptr when none is left.
      auto findNext = [&]() -> bool {
        found = nullptr;
        while (info.QVPrint_ValidQOMObjects < frames && result && running < count) {
          ++info.QVPrint_CheckedQOMObjects;
          TGClass_GQResultObject* o = result->Objects()->Object(running);
          ProgressText(o->VisName());
          ++running;
          // An object whose project is not among those of the result is counted as checked but
          // never as valid, and its database is not asked for.
          TGClass_ProjectParams* params = result->Projects()->FindProjectParams(o->PRJID());
          bool valid = params != nullptr;
          if (valid && GetGraphicExtConfig()->LayoutOverviewConfiguration() &&
              !GetGraphicExtConfig()->LayoutOverviewConfig()->ObjectCondition().trimmed().isEmpty()) {
            // The object with its general data from its project's database; errors of the
            // database pass on.
            TGClass_Databases* list = QuarloApplicationInstance() ? QuarloApplicationInstance()->GetDatabases() : nullptr;
            // An error raised here is not caught by the filter. It leaves findNext, reaches the
            // outer handler and ends the whole assignment.
            TGClass_Database* db = list ? list->DatabaseNeeded(params, pno_CheckChooseDatabaseName) : nullptr;
            // OverviewObjectLoader, when set, replaces the built-in loading; both ways receive the
            // same database, project and location.
            const TQuarloPtr<TG_Quarlo> loaded = OverviewObjectLoader ? OverviewObjectLoader(db, o->PRJID(), o->LocationID())
                                                                      : LoadOverviewObject(db, o->PRJID(), o->LocationID());
            valid = OverviewObjectValid(loaded.get());
          }
          if (valid) {
            // One is taken off because running has already been moved on: if the object at index 5
            // passes, running is 6 and 5 is stored.
            if (info.QVPrint_FirstValidQOMObject == -1) info.QVPrint_FirstValidQOMObject = running - 1;
            ++info.QVPrint_ValidQOMObjects;
            found = o;
          }
          // With AllowAssignStartObjectOnly the search ends after one object, passed or not.
          // Otherwise it goes on to the next object until one passes.
          if (AllowAssignStartObjectOnly || found) break;
        }
        return found != nullptr;
      };
      for (TGClass_ObjectFrame* f : TopLevelObjectFrames(GetGraphicObjects())) {
        if (KindOf(f) != QLOT_SObjectFrame) continue;
        // Flexible pages go back to one before the new object is connected, so the count reached
        // with the earlier object is not the starting point.
        if (TFlexPages* pages = f->CALC_GetFlexPages()) pages->PageCount = 1;
        // Such a frame takes no object from the result, so running does not move and the next
        // frame gets the object this one would have had.
        if (f->DATA_CheckConnectQOMDB(QOMNode)) {
          f->DATA_CheckExecuteMasterFrameQuery();
          f->DATA_ConnectAndCalcDrawElements();
        } else if (AllowAssignStartObjectOnly && info.QVPrint_CheckedQOMObjects > 0) {
          if (!found)
            f->DATA_Clear(true);
          else
            f->DATA_ConnectDataClassCalc(found, query, 0);
        } else if (findNext()) {
          // A plus sign precedes each name, the first included: two frames filled with B1 and B2
          // give "+B1+B2". In start-object mode the name appears once, since later frames do not
          // come through here.
          answer += u'+' + found->VisName();
          f->DATA_ConnectDataClassCalc(found, query, 0);
        } else {
          // No objects left: the frame is emptied, so the last page of a tiling does not repeat
          // objects of the page before.
          f->DATA_Clear(true);
        }
      }
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return answer;
}

// --- links and small queries -------------------------------------------------------------

QString TGClass_Graphic::BoreholeVersionName() const {
  // The log is looked up in the first single-object frame only; without such a frame, or without a
  // log in it, the name is empty.
  if (!FirstSingleFrame(GetGraphicObjects())) return {};
  auto* log = dynamic_cast<TGClass_DrawLog*>(FIND_SFrameElementByIdent(QLOT_DrawLog, QString()));
  return log ? log->GetBoreholeVersionName() : QString();
}

QString TGClass_Graphic::WellVersionName() const {
  if (!FirstSingleFrame(GetGraphicObjects())) return {};
  // Works as BoreholeVersionName does, for the well element.
  auto* well = dynamic_cast<TGClass_DrawWell*>(FIND_SFrameElementByIdent(QLOT_DrawWell, QString()));
  return well ? well->GetWellVersionName() : QString();
}

QString TGClass_Graphic::GetGraphSourceFileName() {
  // A layout that belongs to a layout list has its source in the list's file, so that name comes
  // before the document's own.
  if (TG_Quarlo* list = GetLayoutList()) return list->GetClassFileName();
  return FClassFileName;
}

QString TGClass_Graphic::GetGraphSourceFolder() { return ExtractFilePath(GetGraphSourceFileName()); }

bool TGClass_Graphic::HasLayoutInLayoutList(const QString& AName) {
  TG_Quarlo* list = AName.isEmpty() ? nullptr : GetLayoutList();
  if (!list) return false;
  // The list's layouts are found by class, not by a fixed child number: the children 1 to 255 are
  // tried, and the first one of this class decides. If the name is not in it the answer is false
  // and later children are not searched. Names must match exactly, including case.
  TG_QuarloClass collectionClass = QuarloClassRegistry().GetQuarloClass(201);
  for (int i = 1; i < 256 && collectionClass; ++i) {
    TG_Quarlo* collection = list->GetChildObject(i);
    if (!collection || !collection->InheritsFrom(collectionClass)) continue;
    for (TG_Quarlo* layout : ItemsOf<TG_Quarlo>(collection))
      if (layout->GetPVString(3) == AName) return true;
    return false;
  }
  return false;
}

void TGClass_Graphic::ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) {
  // Frames, sections and site plans are told separately, because the sections and plans hang on
  // the document beside the frame list. The master objects and the collections may each be
  // missing.
  for (TGClass_ObjectFrame* f : TopLevelObjectFrames(GetGraphicObjects())) f->ChangeInternalDocumentLinks(ChangeInfo);
  if (TG_Quarlo* c = GetMasterCross()) c->ChangeInternalDocumentLinks(ChangeInfo);
  if (TG_Quarlo* s = GetSubSections())
    for (TG_Quarlo* item : ItemsOf<TG_Quarlo>(s)) item->ChangeInternalDocumentLinks(ChangeInfo);
  if (TG_Quarlo* p = GetMasterSitePlan()) p->ChangeInternalDocumentLinks(ChangeInfo);
  if (TG_Quarlo* s = GetSubSiteplans())
    for (TG_Quarlo* item : ItemsOf<TG_Quarlo>(s)) item->ChangeInternalDocumentLinks(ChangeInfo);
}

bool TGClass_Graphic::DisableMFrameObjektListWork() {
  // One objecting element is enough, and the search stops there. An empty document answers false.
  for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(GetGraphicObjects()))
    if (e->DisableMFrameObjektListWork()) return true;
  return false;
}

std::unique_ptr<TWO_System> TGClass_Graphic::CreateVertMirrorOriginalWorld() {
  // The first corner is given as (0, y) and the second as (x, 0), while the other rectangle runs
  // from 0, so the vertical axis is turned over between the two systems and the horizontal one is
  // not.
  const qint32 x = GetPageSizeX(), y = GetPageSizeY();
  return std::make_unique<TWO_System>(0, y, x, 0, 0, y, x, 0, false, UnFit);
}

// --- map, report and data series ---------------------------------------------------------

namespace {

// A new element of class T among AFrame's members: of the class registered for its kind when
// that is a T, else of T itself.
template <class T>
T* AddServiceElement(TGClass_GraphicGroup* AFrame, quint16 AKind) {
  // The registry is preferred so that a derived class registered for the kind gets used; a class
  // that is not a T would make the cast below fail, and T itself takes its place.
  TG_QuarloClass registered = CreatableElementClass(AKind);
  TG_QuarloClass cls = registered && registered->InheritsFrom(T::StaticClass()) ? registered : T::StaticClass();
  return QuarloCast<T>(AFrame->GroupObjects()->AddClassToCollection(cls));
}

}  // namespace

bool TGClass_Graphic::EGIS_RefreshMap(TG_Quarlo* Map, const QString& MapADCID, bool UseMapInstance) {
  bool any = false;
  // The search does not stop at the first success: each map picture that is a direct member of a
  // top-level frame is asked, and any only records whether one of them reacted.
  for (TGClass_ObjectFrame* f : TopLevelObjectFrames(GetGraphicObjects()))
    for (TGClass_GraphicElementar* m : f->Members())
      if (KindOf(m) == QLOT_DrawVarPicture && m->EGIS_RefreshMap(Map, MapADCID, UseMapInstance)) any = true;
  return any;
}

bool TGClass_Graphic::EGIS_AssignMap(TG_Quarlo* MapOwner, TG_Quarlo* MapADC, quint8 MapLinkType) {
  // The flag carries over from frame to frame (a later map frame whose picture did not take
  // the map is connected too), but a frame without any map picture is never connected.
  bool taken = false;
  for (TGClass_ObjectFrame* f : TopLevelObjectFrames(GetGraphicObjects())) {
    bool hasMapPicture = false;
    for (TGClass_GraphicElementar* m : f->Members()) {
      if (KindOf(m) != QLOT_DrawVarPicture) continue;
      hasMapPicture = true;
      if (m->EGIS_AssignMap(MapADC, MapLinkType)) taken = true;
    }
    if (taken && hasMapPicture) {
      f->DATA_AllowAllLinkTypes();
      f->DATA_ConnectDataClassCalc(MapOwner, nullptr, 0);
    }
  }
  return taken;
}

void TGClass_Graphic::EGIS_PrepareFormatLayout(qint32 Width, qint32 Height, bool Landscape, const QString& AName,
                                               bool UseCurrentMapView) {
  (void)Landscape;
  // The page size has to be set before the layout is calculated at the end. The values are used as
  // given; Landscape does not swap them.
  GetGraphicPage()->GetPageParams()->SetPageSizeX(Width);
  GetGraphicPage()->GetPageParams()->SetPageSizeY(Height);
  SetDescription(AName);
  auto* frame = AddItemOf<TGClass_SObjectFrame>(GetGraphicObjects());
  frame->GetBasic()->SetLayer(ActLayer());
  frame->SetElementPosition(0, 0, Width, Height);
  auto* picture = AddServiceElement<TGClass_DrawVarPicture>(frame, QLOT_DrawVarPicture);
  picture->GetBasic()->SetLayer(ActLayer());
  // A margin of 200 page units stays free on each side, hence the 400 taken off: a page of 2970 by
  // 2100 gets a picture of 2570 by 1700. A width or height of 400 or less leaves no room for the
  // picture.
  picture->SetElementPosition(200, 200, Width - 400, Height - 400);
  IQuarloMapPicture* map = picture;
  map->MapPicture_SetMapSource(QStringLiteral("Map"), UseCurrentMapView);
  // The map source is set before the single frame is added, and the layout is calculated last,
  // when frame, picture and source are complete.
  map->EGIS_AddSingleFrame();
  CalcAllDraw();
}

namespace {

TGClass_GraphicElementar* PrepareReport(TGClass_Graphic& G, TG_Quarlo* QOMClass, const QString& ADataSourceDesc,
                                        const QStringList& AMacros, IQuarloReportResults*& AReport) {
  AReport = nullptr;
  // The report gets a new frame of its own, which stays in the document after the call; each
  // calculation adds another.
  auto* frame = AddItemOf<TGClass_MObjectFrame>(G.GetGraphicObjects());
  auto* element = AddServiceElement<TGClass_DrawReport>(frame, QLOT_DrawReport);
  AReport = element;
  AReport->Report_SetDataSource(ADataSourceDesc);
  AReport->Report_DefineCols(AMacros);
  // The object goes to the first frame of each kind, so the new frame receives it only if no other
  // frame for many objects stands before it. Source and columns are defined first because
  // connecting the data also calculates.
  G.SetObjectToFirstFrame(QOMClass);
  return element;
}

// One field of the comma-separated list form: a number written with a decimal comma gets a
// decimal point; any other field holding "," or ";" (or a double quote) is put in double
// quotes with its quotes doubled, so that it stays one field.
QString ReportField(QString AField) {
  // Matches the whole field: "12,5" becomes 12.5 and ",5" becomes .5, whereas "1,2,3" or "a,b"
  // does not match and is put in quotes instead.
  static const QRegularExpression decimalComma(QStringLiteral("^\\s*[-+]?\\d*,\\d+\\s*$"));
  if (decimalComma.match(AField).hasMatch()) return AField.replace(u',', u'.');
  if (!AField.contains(u',') && !AField.contains(u';') && !AField.contains(u'"')) return AField;
  // The inner quotes are doubled before the outer ones are added; the other way round the
  // enclosing quotes would be doubled as well.
  AField.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + AField + u'"';
}

}  // namespace

TGClass_GraphicElementar* TGClass_Graphic::REPORT_CalculateResults(TG_Quarlo* QOMClass, const QString& ADataSourceDesc,
                                                                   const QStringList& AMacroCollection,
                                                                   TStringList& AResultList) {
  IQuarloReportResults* report = nullptr;
  TGClass_GraphicElementar* element = PrepareReport(*this, QOMClass, ADataSourceDesc, AMacroCollection, report);
  if (!report) return element;
  // Each content row becomes one line of AResultList, which is added to and not cleared first.
  for (const QStringList& row : report->Report_GetContentRows()) {
    QStringList out;
    for (const QString& f : row) out << ReportField(f);
    AResultList.Add(out.join(u','));
  }
  return element;
}

TGClass_GraphicElementar* TGClass_Graphic::REPORT_CalculateResults(TG_Quarlo* QOMClass, const QString& ADataSourceDesc,
                                                                   const QStringList& AMacroCollection,
                                                                   TGClass_Table* AResultTable) {
  IQuarloReportResults* report = nullptr;
  TGClass_GraphicElementar* element = PrepareReport(*this, QOMClass, ADataSourceDesc, AMacroCollection, report);
  // The table is filled by the report itself, so its cells do not pass through ReportField and
  // keep their decimal commas.
  if (report) report->Report_GetContentTable(AResultTable);
  return element;
}

bool TGClass_Graphic::DataSeq_CalculateSeries(const QString& ADatabaseName, TG_Quarlo* AQuarloObject) {
  TGClass_SObjectFrame* frame = FirstSingleFrame(GetGraphicObjects());
  if (!frame) return false;
  auto* object = QuarloDynCast<TGClass_QuarloObject>(AQuarloObject);
  ProgressText(ResStr(1600));
  if (GAction) GAction->IncProgressPosition();
  bool any = false;
  try {
    frame->DATA_ConnectDSCalcObject(ADatabaseName, object);
    if (GAction) {
      // The charts are counted beforehand only to size the progress display, one step more than
      // there are charts.
      qint32 charts = 0;
      for (TGClass_GraphicElementar* m : frame->Members())
        if (dynamic_cast<IQuarloChartSeries*>(m)) ++charts;
      GAction->SetPosition(0);
      GAction->SetMax(charts + 1);
    }
    for (TGClass_GraphicElementar* m : frame->Members()) {
      auto* chart = dynamic_cast<IQuarloChartSeries*>(m);
      if (!chart) continue;
      ProgressText(m->GetUserClassName());
      if (GAction) GAction->IncProgressPosition();
      // A chart that yields nothing does not stop the others; the answer is true as soon as one of
      // them produced a series.
      if (chart->CalculateDataSequence(object)) any = true;
    }
  } catch (...) {
    // The cached objects of this calculation are dropped on failure as well as on success, so they
    // are not found there by later work on the frame.
    frame->ObjectsCache()->ClearCache();
    throw;
  }
  frame->ObjectsCache()->ClearCache();
  return any;
}

TGClass_GraphicElementar* TGClass_Graphic::LEGEND_FindLegendOfElement(TGClass_GraphicElementar* AElement) {
  if (!AElement) return nullptr;
  // A legend refers to its element by name, so elements sharing a name cannot be told apart here.
  // The first linked legend in list order is returned, whether it stands at top level or directly
  // in a group.
  const QString name = AElement->GetBasic()->ElementName();
  auto check = [&](TGClass_GraphicElementar* e) { return KindOf(e) == QLOT_DrawGraphicLegend && e->Link_IsLinkedTo(name); };
  for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(GetGraphicObjects())) {
    if (check(e)) return e;
    if (auto* g = QuarloDynCast<TGClass_GraphicGroup>(e))
      for (TGClass_GraphicElementar* m : g->Members())
        if (check(m)) return m;
  }
  return nullptr;
}
