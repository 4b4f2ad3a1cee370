// The document's questions about its frames, the refresh of frames from a navigation node,
// and the layout's special function: the geothermal search around a point, whose run-time
// object the first single-object frame shows and whose found boreholes the site plan places.
#include "graphics/documents/TG_Graphic.h"

#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/documents/TG_FrameDataNode.h"
#include "graphics/documents/TG_GraphicEditTools.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/sections/TG_SitePlan.h"
#include "graphics/sections/TG_SitePlanParams.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"
#include "tables/TG_Table.h"

namespace {
const QString kSpecialFunction = QStringLiteral("SpecialFunction");
const QString kGeothermicFunction = QStringLiteral("RAZUZUDIZODUDA");

// The first top-level single-object frame; nullptr without one.
TGClass_SObjectFrame* FirstSObjectFrame(TGClass_GraphicObjects* AObjects) {
  for (TGClass_ObjectFrame* frame : TopLevelObjectFrames(AObjects))
    if (auto* single = dynamic_cast<TGClass_SObjectFrame*>(frame)) return single;
  return nullptr;
}

// The project and object ids of the search result as a table of its own (the search writes
// them first, as its statement selects them; a table of the run-time object does not
// answer its field names itself).
TQuarloPtr<TGClass_Table> SitePlanObjectList(TGClass_QuarloObject& AObject, TGClass_Table& AFound) {
  TQuarloPtr<TGClass_Table> list = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* fields = list->TableStructureInstance()->FieldDefs();
  fields->AddField(QStringLiteral("PRJ_ID"), QStringLiteral("C"), 40, 0);
  fields->AddField(QStringLiteral("LOCID"), QStringLiteral("C"), 40, 0);
  const TGClass_TableStructure* structure = AObject.TableStructureOf(&AFound);
  int prj = structure ? structure->FieldDefs()->FindFieldIndex(QStringLiteral("PRJ_ID")) : -1;
  int loc = structure ? structure->FieldDefs()->FindFieldIndex(QStringLiteral("LOCID")) : -1;
  if (prj < 0 || loc < 0) prj = 0, loc = 1;
  for (int i = 0; i < AFound.RecordCount(); ++i) {
    const TGClass_Record* found = AFound.GetRecord(i);
    TGClass_Record* r = list->AppendRecord();
    r->SetValue(0, found->GetValue(prj));
    r->SetValue(1, found->GetValue(loc));
  }
  return list;
}
}  // namespace

QString TGClass_Graphic::CALC_FrameChartAreaClassification(const TGClass_Record& ARecord) {
  for (TGClass_ObjectFrame* frame : TopLevelObjectFrames(GetGraphicObjects())) {
    if (graphicedit::KindOf(frame) != QLOT_SObjectFrame) continue;
    for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(frame->GroupObjects()))
      if (graphicedit::KindOf(e) == QLOT_DrawQXChart)
        if (auto* chart = QuarloDynCast<TGClass_DrawQXChart>(e)) return chart->CALC_AreaClassification(ARecord);
    return {};  // the first single-object frame answers, with its chart or without
  }
  return {};
}

void TGClass_Graphic::VIRA_CalculateGeothermicFrame() {
  // The search's own recalculation reaches the frame's connection again: it runs once.
  if (FInGeothermicFrame || !AdHocSpecialFunctionVIRAGeothermic()) return;
  TGClass_SObjectFrame* frame = FirstSObjectFrame(GetGraphicObjects());
  if (!frame) return;
  auto* graphics = QuarloDynCast<TGClass_QuarloObjectGraphics>(frame->CALC_GetQuarloObjectGraphics());
  auto* database = QuarloDynCast<TGClass_Database>(frame->GetDATA_Database());
  if (!graphics || !database) return;
  struct TOnce {
    TGClass_Graphic* G;
    bool WasBad;
    ~TOnce() {
      G->FInGeothermicFrame = false;
      G->IsBadGraph = WasBad;
    }
  } const once{this, IsBadGraph};
  FInGeothermicFrame = true;

  TGClass_QuarloObjectsCache* cache = frame->ObjectsCache();
  cache->ClearCache();
  TQuarloPtr<TGClass_VIRAGeothermic> vira = TGClass_VIRAGeothermic::CreateRoot();
  TGClass_QuarloObject* shown = nullptr;
  try {
    // The parameters are the stored layout's; only the search point is written by the
    // quick view, as numbers. Table and field names must be the object type's; files are the
    // layout's own (a relative name in the program's data folder).
    TStringList lines;
    if (const TGClass_StringList* parameters = GetGraphicExtConfig()->GraphicExtParameters())
      lines.SetText(parameters->Text());
    TVIRAParameterRules rules;
    rules.FromRequest = false;
    rules.DataFolders = {ProgramDataFolder()};
    rules.HasTableField = VIRATableFieldLookUp(database->ObjectTypeDefinitions());
    vira->InitParameters(lines, rules);
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Graphic_Create(this);
    object->RUNTIME_Initialisation(database->ObjectTypeDefinitions(), vira->ObjectTypeDescriptor());
    graphics->VIRA_CalculateGeothermic_PrepareForGraphic(*object, *database, *vira);
    shown = object.get();
    cache->AddRuntimeFrameQuarloObject(object.release());
    frame->SetConnectionType(QLSCon_Data);
    struct TBack {
      TGClass_SObjectFrame* F;
      ~TBack() { F->SetConnectionType(QLSCon_Database); }
    } const back{frame};
    frame->DATA_ConnectToDrawElements();
  } catch (...) {
    // The cache frees the object it took over; the members let go of it.
    cache->ClearCache();
    frame->DATA_ConnectToDrawElements();
    throw;
  }

  // A first calculation would start the frame's data connection again and empty its cache:
  // the search's result is calculated as it stands.
  const bool first = HasGraphicState(gsta_InFirstCalculation);
  if (first) ExcludeGraphicState(gsta_InFirstCalculation);
  struct TFirst {
    TGClass_Graphic* G;
    bool First;
    ~TFirst() {
      if (First) G->IncludeGraphicState(gsta_InFirstCalculation);
    }
  } const restore{this, first};
  CalcAllDraw();

  TGClass_Table* found = shown->TABLES_FindTable(QStringLiteral("%SEARCHRESULT"));
  TGClass_SitePlan* plan = GetMasterSitePlan();
  if (!vira->CreateSitePlan() || !found || !plan) return;
  TGClass_SitePlanParams* params = plan->Params();
  params->SetXCoordFieldName(vira->SearchXField());
  params->SetYCoordFieldName(vira->SearchYField());
  plan->ObjectsFromTable(database->DatabaseName(), SitePlanObjectList(*shown, *found).get());
  const double d = vira->MaxDistance();
  params->SetMinRP(vira->SearchX() - d);
  params->SetMaxRP(vira->SearchX() + d);
  params->SetMinHP(vira->SearchY() - d);
  params->SetMaxHP(vira->SearchY() + d);
  plan->FrameChanged();
  plan->CheckSitePlanObjects(sitecfl_AddObjects);
}

void TGClass_Graphic::UpdateJoinedObjectFromQOM(TG_Quarlo* QOMObject) {
  auto* node = dynamic_cast<IQuarloFrameDataNode*>(QOMObject);
  if (!node) return;
  const TFrameDataNodeKind kind = node->FrameNodeKind();
  TGClass_ProjectParams* project = node->FrameNodeProjectParams();
  if ((kind != fdn_Object && kind != fdn_MesPoint) || !project) return;
  const QString prjID = project->GetPrjID();
  const qint32 locID = node->FrameNodeLocationID();
  for (TGClass_ObjectFrame* frame : TopLevelObjectFrames(GetGraphicObjects()))
    if (auto* single = dynamic_cast<TGClass_SObjectFrame*>(frame))
      if (single->DATA_HasConnectedObject(prjID, locID)) single->DATA_ConnectDataClassCalc(QOMObject, nullptr, 0);
}

bool TGClass_Graphic::AdHocSpecialFunctionVIRAGeothermic() const {
  const TGClass_GraphicExtConfig* config = GetGraphicExtConfig();
  const TGClass_StringList* parameters = config ? config->GraphicExtParameters() : nullptr;
  return parameters && SameText(parameters->GetValue(kSpecialFunction).trimmed(), kGeothermicFunction);
}

void TGClass_Graphic::ADCDataChanged(TG_Quarlo* DataBase) {
  TGClass_GraphicObjects* objects = GetGraphicObjects();
  if (!objects) return;
  bool changed = false;
  for (qint32 i = 0; i < objects->ElementCount(); ++i)
    if (auto* group = dynamic_cast<TGClass_GraphicGroup*>(objects->Element(i)); group && group->ADCDataChanged(DataBase))
      changed = true;
  if (!changed) return;
  CalcAllDraw();
  PostGraphicMessage(gmc_SelectionRefresh, 1);
}

bool TGClass_Graphic::HasJoinedLoc(const QString& APrjID, qint16 ALocID) const {
  const TGClass_GraphicObjects* objects = GetGraphicObjects();
  if (!objects) return false;
  for (qint32 i = 0; i < objects->ElementCount(); ++i)
    if (auto* frame = dynamic_cast<TGClass_SObjectFrame*>(objects->Element(i)))
      if (frame->DATA_HasConnectedObject(APrjID, ALocID)) return true;
  return false;
}

void TGClass_Graphic::CalcAllWorldCoord() {
  TGClass_GraphicObjects* objects = GetGraphicObjects();
  if (!objects) return;
  for (qint32 i = 0; i < objects->ElementCount(); ++i)
    if (TGClass_GraphicElementar* element = objects->Element(i)) element->CalcWorldCoord();
}
