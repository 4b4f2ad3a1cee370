// The document's site plans: the master plan (child 9) and the further plans (child 14),
// made when first needed, and handed to the document's site-plan operations through
// IQuarloSitePlan; what a plan asks of its document (IQuarloSitePlanGraphic).
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/sections/TG_SitePlan.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {
// One site plan as the document's operations see it.
class TSitePlanDocumentLink : public IQuarloSitePlan {
 public:
  explicit TSitePlanDocumentLink(TGClass_SitePlan* APlan) : FPlan(APlan) {}
  QList<qint32> GetLayerNumbers() override { return FPlan->GetLayerNumbers(); }
  bool WorkStarted() override { return FPlan->WorkStarted; }
  void BreakOffObjects() override {
    FPlan->Objects()->FreeAll();
    FPlan->WorkStarted = false;
  }
  qint32 SitePlanObjectCount() override { return qint32(FPlan->Objects()->Count()); }
  QString SitePlanName() override { return FPlan->SitePlanName(); }
  double MapScale() override { return FPlan->Params()->MapScale(); }
  qint32 XPosition() override { return FPlan->Params()->XPosition(); }
  qint32 YPosition() override { return FPlan->Params()->YPosition(); }
  bool KonfigurePage() override { return FPlan->Params()->KonfigurePage(); }
  bool KonfigureProjection() override { return FPlan->Params()->KonfigureProjection(); }
  qint32 PlanLCMM() override { return FPlan->PlanLCMM; }
  qint32 PlanHCMM() override { return FPlan->PlanHCMM; }
  double FinalMinR() override { return FPlan->Params()->FinalMinR; }
  double FinalMaxH() override { return FPlan->Params()->FinalMaxH; }

 private:
  TGClass_SitePlan* FPlan;
};
}  // namespace

TGClass_SitePlan* TGClass_Graphic::GetMasterSitePlan() const { return QuarloDynCast<TGClass_SitePlan>(GetChildObject(9)); }

TGClass_SitePlan* TGClass_Graphic::MasterSitePlanNeed() {
  if (TGClass_SitePlan* plan = GetMasterSitePlan()) return plan;
  SetObject(9, TGClass_SitePlan::CreateRoot().release());
  SITEPLAN_ConnectPlans();
  return GetMasterSitePlan();
}

TGClass_Siteplans* TGClass_Graphic::GetSubSiteplans() const { return QuarloDynCast<TGClass_Siteplans>(GetChildObject(14)); }

TGClass_Siteplans* TGClass_Graphic::SubSiteplansNeed() {
  if (TGClass_Siteplans* plans = GetSubSiteplans()) return plans;
  SetObject(14, TGClass_Siteplans::CreateRoot().release());
  SITEPLAN_ConnectPlans();
  return GetSubSiteplans();
}

void TGClass_Graphic::SITEPLAN_ConnectPlans() {
  TGClass_SitePlan* master = GetMasterSitePlan();
  TGClass_Siteplans* subs = GetSubSiteplans();
  if (!master && !subs) return;
  // The links of the plans handed before go; a list without its child stays as it is.
  QList<IQuarloSitePlan*> old;
  for (const auto& l : FSitePlanLinks) old << l.get();
  std::vector<std::unique_ptr<IQuarloSitePlan>> links;
  if (master) {
    links.push_back(std::make_unique<TSitePlanDocumentLink>(master));
    MasterPlan = links.back().get();
  } else if (old.contains(MasterPlan)) {
    MasterPlan = nullptr;
  }
  if (subs) {
    SubPlanList.clear();
    for (TGClass_SitePlan* p : ItemsOf<TGClass_SitePlan>(subs)) {
      links.push_back(std::make_unique<TSitePlanDocumentLink>(p));
      SubPlanList << links.back().get();
    }
  } else {
    SubPlanList.removeIf([&](IQuarloSitePlan* p) { return old.contains(p); });
  }
  FSitePlanLinks = std::move(links);
}

bool TGClass_Graphic::SITEPLAN_HasSubSitePlanObjects() {
  SITEPLAN_ConnectPlans();
  for (IQuarloSitePlan* p : SubPlanList)
    if (p && p->SitePlanObjectCount() > 0) return true;
  return false;
}

void TGClass_Graphic::SITEPLAN_FitPageToSitePlan(TG_Quarlo*) {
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
