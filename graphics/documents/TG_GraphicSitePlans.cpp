// The document's site plans: the master plan (child 9) and the further plans (child 14),
// made when first needed, and handed to the document's site-plan operations through
// IQuarloSitePlan; what a plan asks of its document (IQuarloSitePlanGraphic).
#include "base/EXT_EXC.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SitePlan.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "project/TG_ObjectRegistry.h"
#include "project/TG_ProjectParams.h"

namespace {
// One site plan as the document's operations see it.
class TSitePlanDocumentLink : public IQuarloSitePlan {
 public:
  // Keeps a plain pointer and does not own the plan. SITEPLAN_ConnectPlans must run again when the
  // plan objects of the document are replaced.
  explicit TSitePlanDocumentLink(TGClass_SitePlan* APlan) : FPlan(APlan) {}
  QList<qint32> GetLayerNumbers() override { return FPlan->GetLayerNumbers(); }
  bool WorkStarted() override { return FPlan->WorkStarted; }
  // The flag is cleared after the objects are freed, so WorkStarted stays true while the freeing
  // is under way.
  void BreakOffObjects() override {
    FPlan->Objects()->FreeAll();
    FPlan->WorkStarted = false;
  }
  qint32 SitePlanObjectCount() override { return qint32(FPlan->Objects()->Count()); }
  QString SitePlanName() override { return FPlan->SitePlanName(); }
  // Values are read from the plan at each call, not stored in the link, so changed parameters show
  // up without connecting again.
  double MapScale() override { return FPlan->Params()->MapScale(); }
  qint32 XPosition() override { return FPlan->Params()->XPosition(); }
  qint32 YPosition() override { return FPlan->Params()->YPosition(); }
  bool KonfigurePage() override { return FPlan->Params()->KonfigurePage(); }
  bool KonfigureProjection() override { return FPlan->Params()->KonfigureProjection(); }
  qint32 PlanLCMM() override { return FPlan->PlanLCMM; }
  qint32 PlanHCMM() override { return FPlan->PlanHCMM; }
  double FinalMinR() override { return FPlan->Params()->FinalMinR; }
  double FinalMaxH() override { return FPlan->Params()->FinalMaxH; }
  double FinalMinH() override { return FPlan->Params()->FinalMinH; }
  double FitStepWide() override { return FPlan->Params()->FitStepWide; }

 private:
  TGClass_SitePlan* FPlan;
};
}  // namespace

// Null when child 9 is absent or is not a site plan.
TGClass_SitePlan* TGClass_Graphic::GetMasterSitePlan() const { return QuarloDynCast<TGClass_SitePlan>(GetChildObject(9)); }

TGClass_SitePlan* TGClass_Graphic::MasterSitePlanNeed() {
  if (TGClass_SitePlan* plan = GetMasterSitePlan()) return plan;
  // The new plan is released into the child slot, and the links are rebuilt so that MasterPlan
  // refers to it. The return value is read back from the slot.
  SetObject(9, TGClass_SitePlan::CreateRoot().release());
  SITEPLAN_ConnectPlans();
  return GetMasterSitePlan();
}

TGClass_Siteplans* TGClass_Graphic::GetSubSiteplans() const { return QuarloDynCast<TGClass_Siteplans>(GetChildObject(14)); }

// Works as MasterSitePlanNeed does, for child 14. The new list is connected at once, which also
// empties SubPlanList until plans are added and connected.
TGClass_Siteplans* TGClass_Graphic::SubSiteplansNeed() {
  if (TGClass_Siteplans* plans = GetSubSiteplans()) return plans;
  SetObject(14, TGClass_Siteplans::CreateRoot().release());
  SITEPLAN_ConnectPlans();
  return GetSubSiteplans();
}

// Rebuilds the links from the current children and can be called as often as needed.
// IQuarloSitePlan pointers obtained earlier from these links are invalid afterwards and must be
// fetched again from MasterPlan or SubPlanList.
void TGClass_Graphic::SITEPLAN_ConnectPlans() {
  TGClass_SitePlan* master = GetMasterSitePlan();
  TGClass_Siteplans* subs = GetSubSiteplans();
  // The links of the plans handed before go; a list without its child stays as it is.
  QList<IQuarloSitePlan*> old;
  // Remembers which pointers came from this method, to tell them from plans that were put into
  // MasterPlan or SubPlanList by other means.
  for (const auto& l : FSitePlanLinks) old << l.get();
  std::vector<std::unique_ptr<IQuarloSitePlan>> links;
  if (master) {
    links.push_back(std::make_unique<TSitePlanDocumentLink>(master));
    // The pointer stays valid while the vector grows, because growing moves the unique_ptr and not
    // the link it owns.
    MasterPlan = links.back().get();
  } else if (old.contains(MasterPlan)) {
    // Reached without a master child: a pointer to one of the old links is cleared, since that
    // link is about to go, and a plan from elsewhere is kept.
    MasterPlan = nullptr;
  }
  if (subs) {
    // With child 14 present the list is filled anew from it, so entries from elsewhere are dropped
    // too.
    SubPlanList.clear();
    for (TGClass_SitePlan* p : ItemsOf<TGClass_SitePlan>(subs)) {
      links.push_back(std::make_unique<TSitePlanDocumentLink>(p));
      SubPlanList << links.back().get();
    }
  } else {
    SubPlanList.removeIf([&](IQuarloSitePlan* p) { return old.contains(p); });
  }
  // Comes last on purpose. The old links live until here, so no new link can share an address with
  // one in old, and by now MasterPlan and SubPlanList no longer refer to them.
  FSitePlanLinks = std::move(links);
}

bool TGClass_Graphic::SITEPLAN_HasSubSitePlanObjects() {
  // Connects first, so plans added or removed since the last call are taken into account. The
  // master plan is not part of this test.
  SITEPLAN_ConnectPlans();
  for (IQuarloSitePlan* p : SubPlanList)
    if (p && p->SitePlanObjectCount() > 0) return true;
  return false;
}

void TGClass_Graphic::SITEPLAN_FitPageToSitePlan(TG_Quarlo* APlan) {
  // The master section asks the same of its document.
  if (QuarloDynCast<TGClass_Section>(APlan)) {
    SECTION_FitPageSize();
    return;
  }
  // APlan only serves to tell a section from a site plan; the fitting itself works on the
  // document's connected plans.
  SITEPLAN_ConnectPlans();
  SITEPLAN_FitPageSize();
}

void TGClass_Graphic::SITEPLAN_SitePlanScaleChanged(TG_Quarlo* APlan) {
  auto* plan = QuarloDynCast<TGClass_SitePlan>(APlan);
  if (!plan) return;
  // The scale items of the quick view follow the plan.
  ProcessClass(TGClass_QVC_SiteplanScale::StaticClass(), [plan](TG_Quarlo* q) {
    plan->QView_PrepareConfigClass(q);
    static_cast<TGClass_QVC_SiteplanScale*>(q)->StartStep = plan->Params()->FitStepWide;
  });
}

// --- what the site plans ask of the document

namespace {
constexpr quint16 QX_NoDatabase = 2354;  // the database of the project is not known
constexpr quint16 QX_NoRegistryRow = 2025;  // The object with the ID: %s could not be found.

// Throws when there is no application or no database list, so callers can use the result without a
// null test.
TGClass_Databases* SitePlanDatabases() {
  TGClass_QuarloApplication* app = QuarloApplicationInstance();
  TGClass_Databases* list = app ? app->GetDatabases() : nullptr;
  if (!list) throw EQuarloError::CreateRes(QX_NoDatabase, EC_ValidationError);
  return list;
}
}  // namespace

// Separates "no coordinates" from "cannot tell": a null project or a location without a registry
// row gives false, while an unknown database or another read failure raises an error.
bool TGClass_Graphic::SITEPLAN_LocationHasCoordinates(TGClass_ProjectParams* AProject, qint16 ALocationID) {
  if (!AProject) return false;
  TGClass_Database* db = SitePlanDatabases()->DataBaseNeed(AProject->PrjDatabaseName());
  if (!db) throw EQuarloError::CreateRes(QX_NoDatabase, EC_ValidationError);
  TObjectLOCRegistry row;
  try {
    db->OBJECT_ReadLOCREG(AProject->PrjID(), ALocationID, row, QString());
  } catch (const EQuarloError& e) {
    // No registry row has no coordinates; every other failure passes.
    if (e.QXError() != QX_NoRegistryRow) throw;
    return false;
  }
  return row.HasCoordinates();
}

std::unique_ptr<ISitePlanLocation> TGClass_Graphic::SITEPLAN_LoadLocation(TGClass_ProjectParams* AProject,
                                                                          qint16 ALocationID) {
  if (!AProject) return nullptr;
  // The name is kept because the call below may give the project a different database.
  const QString before = AProject->PrjDatabaseName();
  TGClass_Database* db = SitePlanDatabases()->DatabaseNeeded(AProject, pno_CheckChooseDatabaseName);
  // Stands before the null test, so a changed database name marks the document as changed even
  // when no database is returned and the error follows.
  if (AProject->DatabaseNameChanged || AProject->PrjDatabaseName() != before) SetGraphicChanged();
  if (!db) throw EQuarloError::CreateRes(QX_NoDatabase, EC_ValidationError);
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(db);
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  // Fills the object with the data of table 1 for this project and location, using the document's
  // unit system.
  access->OBJECT_LoadData(*db, *object, AProject->PrjID(), ALocationID, TabSetOf({1}), TLTO_TabSet(),
                          TObjectLoadOptionSet(1u << oblopt_bit_WithoutGeneralDataDefaults), GetUnitSystemName());
  // Ownership of the loaded object passes to the location, and the caller owns the location. The
  // access object ends with this method.
  return std::make_unique<TSitePlanQuarloLocation>(std::move(object));
}

// If the database or its object types are not available, the tree is left as it is and no error is
// raised here; SitePlanDatabases still throws without a database list.
void TGClass_Graphic::SITEPLAN_BuildObjectTypeParameters(const QString& ADatabaseName, TGClass_QuarloTree* ATree) {
  if (!ATree) return;
  TGClass_Database* db = SitePlanDatabases()->DataBaseNeed(ADatabaseName);
  if (TGClass_ObjectTypeDefinitions* defs = db ? db->ObjectTypeDefinitions() : nullptr)
    defs->BuildObjectTypeParameters(ATree, nullptr, QString(), QString(), -1, -1, LtoBit(lbtvo_addallheadtables));
}

// Asks for the field names of table 1 across no particular object type. Without a database or
// definitions AList stays unchanged.
void TGClass_Graphic::SITEPLAN_GetGenDataFieldNames(const QString& ADatabaseName, QStringList& AList) {
  TGClass_Database* db = SitePlanDatabases()->DataBaseNeed(ADatabaseName);
  if (TGClass_ObjectTypeDefinitions* defs = db ? db->ObjectTypeDefinitions() : nullptr)
    defs->GetFieldNamesExt(QString(), TabSetOf({1}), AList, TLTO_BuildFieldListOptions(), -1);
}

// Returns the first legend linked to AName in element order, or null. An empty name finds nothing.
TGClass_GraphicElementar* TGClass_Graphic::SITEPLAN_FindLegendElement(const QString& AName) {
  if (AName.isEmpty()) return nullptr;
  auto isLegend = [&](TGClass_GraphicElementar* e) {
    return e->GetBasic() && e->GetBasic()->GetIdent() == QLOT_DrawGraphicLegend && e->Link_IsLinkedTo(AName);
  };
  for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(GetGraphicObjects())) {
    if (isLegend(e)) return e;
    // Members are searched when their group is reached, so a legend in an early group is found
    // before a later top-level one. Groups within groups are not opened.
    if (auto* g = QuarloDynCast<TGClass_GraphicGroup>(e))
      for (TGClass_GraphicElementar* m : g->Members())
        if (isLegend(m)) return m;
  }
  return nullptr;
}
