// What the graphic document does for its cross-sections and site plans: their layers shown,
// hidden and arranged, breaking them off, finishing them, fitting the page to them, horizon
// lines, look-ups, and breaking up a legend.

#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/pages/TG_PaperSizes.h"
#include "graphics/pages/TG_WorldPoints3D.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {
// The largest standard sheet takes this many page units on a side.
constexpr qint32 NoStandardSheet = 7;
}  // namespace

void TGClass_Graphic::SECTION_FindSceneNameOfLayer(quint8 ElementLayer, qint32 SectionSceneID, QString& AName) {
  // Run before MasterSection and SubSectionList are read, as in the other section look-ups below.
  SECTION_ConnectSections();
  // AName is left untouched for a layer that is not a section layer, and also if no section knows
  // the scene, so the caller's earlier value stands as the default.
  if (!LAYER_IsSectionObjectLayer(ElementLayer)) return;
  QList<IQuarloSection*> sections;
  if (MasterSection) sections.append(MasterSection);
  sections += SubSectionList;
  // The master section is asked first, then the sub sections in order, and the first one to know
  // the scene decides.
  for (IQuarloSection* s : sections) {
    QString name;
    if (s && s->FindSectionSceneName(ElementLayer, SectionSceneID, name)) {
      AName = name;
      return;
    }
  }
}

void TGClass_Graphic::SECTION_SetVisibility(IQuarloSection* ASection, bool AVisible) {
  if (!ASection) return;
  // Only layers whose state really differs are switched. If none does, the visibility table is not
  // rebuilt and no message goes out.
  bool changed = false;
  for (qint32 number : ASection->GetLayerNumbers())
    if (TGClass_Layer* layer = Layers()->ByNumber(number); layer && layer->GetVisible() != AVisible) {
      layer->SetVisible(AVisible);
      changed = true;
    }
  if (!changed) return;
  // Built once, after the last layer is switched, so that the table shows the final state of them
  // all.
  Layers()->CreateVisTab();
  IsBadGraph = true;
  PostGraphicMessage(gmc_SelectionRefresh, 1);
}

void TGClass_Graphic::ArrangeLayers(const QList<qint32>& ALayers, bool ADirection) {
  // The calls need this rectangle, but it is not read here, because IsBadGraph marks the drawing
  // as a whole.
  TIntRect inv;
  for (qint32 number : ALayers) {
    if (ADirection)
      OBJECTS_ArangeElementsForward(GetGraphicObjects(), number, inv);
    else
      OBJECTS_ArangeElementsBackward(GetGraphicObjects(), number, inv);
  }
  IsBadGraph = true;
}

void TGClass_Graphic::SECTION_Arange(IQuarloSection* ASection, bool ADirection) {
  if (ASection) ArrangeLayers(ASection->GetLayerNumbers(), ADirection);
}
void TGClass_Graphic::SITEPLAN_Arange(IQuarloSitePlan* APlan, bool ADirection) {
  if (APlan) ArrangeLayers(APlan->GetLayerNumbers(), ADirection);
}

// This only clears: Section chooses which of the two flags is set to false, the section one or the
// site plan one. A number without a layer is skipped.
void TGClass_Graphic::SetLayerFlags(const QList<qint32>& ALayers, bool Section) {
  for (qint32 number : ALayers)
    if (TGClass_Layer* layer = Layers()->ByNumber(number)) {
      if (Section)
        layer->SetSectionObjectLayer(false);
      else
        layer->SetSitePlanLayer(false);
    }
}

void TGClass_Graphic::SECTION_BreakOff(IQuarloSection* ASection) {
  if (!ASection) return;
  // The section checks its objects in break-off mode and drops them; the elements it made
  // stay as plain drawing.
  const QList<qint32> layers = ASection->GetLayerNumbers();
  // The layer numbers were fetched before this call, because the section drops its objects here
  // and they are still needed for clearing the flags.
  ASection->BreakOffObjects();
  SetLayerFlags(layers, true);
  GetGraphicObjects()->TreeViewUI_RefreshChildNodes(false);
}

void TGClass_Graphic::SITEPLAN_BreakOff(IQuarloSitePlan* APlan) {
  if (!APlan) return;
  // For a site plan the numbers are read and used while the plan still has its objects; its
  // break-off comes last.
  SetLayerFlags(APlan->GetLayerNumbers(), false);
  GetGraphicObjects()->TreeViewUI_RefreshChildNodes(false);
  APlan->BreakOffObjects();
}

bool TGClass_Graphic::SECTION_MustShowFinishDialog() {
  SECTION_ConnectSections();
  if (MasterSection && MasterSection->MustShowFinishSectionDialog()) return true;
  for (IQuarloSection* s : SubSectionList)
    if (s && s->MustShowFinishSectionDialog()) return true;
  return false;
}

bool TGClass_Graphic::SECTION_Finish(const TSectionFinishDialog& ADialog) {
  SECTION_ConnectSections();
  QList<IQuarloSection*> sections;
  if (MasterSection) sections.append(MasterSection);
  sections += SubSectionList;
  // A section with nothing left to finish is passed over, so a document without open sections
  // answers true. The first failure ends the loop, and sections finished before it stay finished.
  for (IQuarloSection* s : sections)
    if (s && s->MustShowFinishSectionDialog() && !s->FinishSection(ADialog)) return false;
  return true;
}

bool TGClass_Graphic::SECTION_Running() {
  SECTION_ConnectSections();
  if (MasterSection && MasterSection->WorkStarted()) return true;
  for (IQuarloSection* s : SubSectionList)
    if (s && s->WorkStarted()) return true;
  return false;
}

bool TGClass_Graphic::SECTION_HasSubSectionObjects() {
  SECTION_ConnectSections();
  // The master section is not asked; only objects in sub sections count.
  for (IQuarloSection* s : SubSectionList)
    if (s && s->SchnittBrgC() > 0) return true;
  return false;
}

IQuarloSection* TGClass_Graphic::SECTION_GetSectionOfLayer(qint32 LayerID) {
  SECTION_ConnectSections();
  if (MasterSection && MasterSection->IsLayerOfSection(LayerID)) return MasterSection;
  for (IQuarloSection* s : SubSectionList)
    if (s && s->IsLayerOfSection(LayerID)) return s;
  return nullptr;
}

void TGClass_Graphic::SITEPLAN_GetNames(QStringList& AList) {
  SITEPLAN_ConnectPlans();
  QList<IQuarloSitePlan*> plans;
  if (MasterPlan) plans.append(MasterPlan);
  plans += SubPlanList;
  // Names are appended without clearing AList, and a name carried by two plans appears twice.
  for (IQuarloSitePlan* p : plans)
    if (p && !p->SitePlanName().isEmpty()) AList.append(p->SitePlanName());
}

IQuarloSitePlan* TGClass_Graphic::SITEPLAN_GetByName(const QString& AName) {
  SITEPLAN_ConnectPlans();
  QList<IQuarloSitePlan*> plans;
  if (MasterPlan) plans.append(MasterPlan);
  plans += SubPlanList;
  // Case does not matter. If plans share a name, the master plan comes before the sub plans.
  for (IQuarloSitePlan* p : plans)
    if (p && p->SitePlanName().compare(AName, Qt::CaseInsensitive) == 0) return p;
  return nullptr;
}

// Both the result and AChanged are true only if a new page was really taken. A size that already
// matched, a drawing too large for the sheets and a refused page all answer false.
bool TGClass_Graphic::FitPage(qint32 AWidth, qint32 AHeight, bool& AChanged) {
  AChanged = false;
  // A drawing without a size gives no page: the page of 0 by 0 could not be exported.
  if (AWidth <= 0 || AHeight <= 0) return false;
  qint32 index = 0;
  bool landscape = false;
  FindDINPaperFormat(AWidth, AHeight, index, landscape);
  // The constant is compared with the sheet index: 0 to 6 name a sheet, 7 and above mean that none
  // fits. The page parameters have not been touched up to this point.
  if (index >= NoStandardSheet) return false;
  TGClass_PageParams* params = GetGraphicPage()->GetPageParams();
  const qint32 oldX = params->GetPageSizeX(), oldY = params->GetPageSizeY();
  params->OldPageSizeX = oldX;
  params->OldPageSizeY = oldY;
  params->SetPageSizeX(AWidth);
  params->SetPageSizeY(AHeight);
  params->SetDefaultPageSizes(index, landscape);
  // Set a second time, so that the exact measures of the drawing stand whatever
  // SetDefaultPageSizes wrote for the sheet.
  params->SetPageSizeX(AWidth);
  params->SetPageSizeY(AHeight);
  if (params->GetPageSizeX() == oldX && params->GetPageSizeY() == oldY) return false;
  // CanSetNewPage is asked with the new size already in the parameters, which is why a refusal has
  // to put the old size back below.
  if (CanSetNewPage()) {
    SetNewPage();
    AChanged = true;
    PostGraphicMessage(gmc_PageSize, 0);
    return true;
  }
  params->SetPageSizeX(oldX);
  params->SetPageSizeY(oldY);
  return false;
}

bool TGClass_Graphic::SECTION_FitPageSize() {
  SECTION_ConnectSections();
  // A section that does not configure the page leaves the projection alone as well.
  if (!MasterSection || !MasterSection->KonfigurePage()) return false;
  bool changed = false;
  const bool result = FitPage(MasterSection->SchnittLCMM(), MasterSection->SchnittHCMM(), changed);
  // The projection follows the section whatever became of the page (also when the page
  // matched already, or no sheet holds the drawing).
  if (MasterSection->KonfigureProjection())
    MasterSection->PrepareProjectionParams(GetGraphicPage()->GetProjectionParams(), MasterSection->MaxElevation());
  return result;
}

void TGClass_Graphic::SITEPLAN_SetQVScale(IQuarloSitePlan* ASitePlan) {
  // A null plan also ends in a null list, so the one test below covers both cases.
  TGClass_QVConfigs* live = ASitePlan ? GetQVConfig()->GetGraphicQVClasses()->QVConfigs() : nullptr;
  if (!live) return;
  for (qint32 i = 0; i < live->ItemCount(); ++i)
    if (auto* scale = QuarloDynCast<TGClass_QVC_SiteplanScale>(live->CollectionItemClass(i))) {
      // Only the first site plan scale in the live list is set, and the message goes out only if
      // there is one.
      scale->SetParams(ASitePlan->MapScale(), ASitePlan->FinalMinR(), ASitePlan->FinalMinH(), ASitePlan->FitStepWide());
      PostGraphicMessage(gmc_ElementsMoved, 10);
      return;
    }
}

bool TGClass_Graphic::SITEPLAN_FitPageSize() {
  if (!MasterPlan || !MasterPlan->KonfigurePage()) return false;
  bool changed = false;
  // The page must reach from its origin to the far edge of the plan, so the position is added to
  // the size: a plan 1000 wide that starts at 200 needs 1200.
  const bool result = FitPage(MasterPlan->XPosition() + MasterPlan->PlanLCMM(),
                              MasterPlan->YPosition() + MasterPlan->PlanHCMM(), changed);
  if (!MasterPlan->KonfigureProjection()) return result;
  TGClass_ProjectionParams* p = GetGraphicPage()->GetProjectionParams();
  // The plan's position on paper is tied to the world point with the smallest R and the greatest
  // H, its upper left corner, as world heights grow upwards. World values are multiplied by 100
  // and the scale divided by 100: 25.5 becomes 2550, and 1000 becomes 10.
  p->SetPaperPosX(MasterPlan->XPosition());
  p->SetPaperPosY(MasterPlan->YPosition());
  p->SetWorldPosX(MasterPlan->FinalMinR() * 100);
  p->SetWorldPosY(MasterPlan->FinalMaxH() * 100);
  p->SetScaleX(MasterPlan->MapScale() / 100);
  p->SetScaleY(MasterPlan->MapScale() / 100);
  p->SetXDirectionRight(true);
  p->SetYDirectionDown(false);
  p->SetUseProjection(true);
  return result;
}

qint32 TGClass_Graphic::SECTION_LoadLayers(const QString& LayerData, const QList<TSectionLayerInfo>* SectionLayerInfos) {
  SECTION_ConnectSections();
  if (!MasterSection || !MasterSection->HasSectionPoints()) return 0;
  // The sections of the ini text in their order, each with its lines.
  QList<QPair<QString, QStringList>> sections;
  // Trimming also removes a carriage return at the line end. Empty lines are dropped, and so is
  // anything before the first "[name]" line, as it belongs to no section.
  for (const QString& raw : LayerData.split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      sections.append({line.mid(1, line.size() - 2), {}});
    } else if (!line.isEmpty() && !sections.isEmpty()) {
      sections.last().second.append(line);
    }
  }
  qint32 created = 0;
  TGClass_GraphicObjects* tree = GetGraphicObjects();
  for (qsizetype i = 0; i < sections.size(); ++i) {
    const auto& [name, lines] = sections[i];
    // The prefix must be in capitals, and a section with fewer than two lines is passed over.
    if (!name.startsWith(QStringLiteral("LAYER_")) || lines.size() <= 1) continue;
    auto points = TGClass_WorldPoints3D::CreateRoot();
    points->AddFromASCII(lines);
    TGClass_DrawPolyLine* poly = nullptr;
    try {
      // The line is in the tree before its points are known, so each way of failing has to take it
      // out again. The pointer is then set to null, which the test after the block relies on.
      poly = AddItemOf<TGClass_DrawPolyLine>(tree);
      poly->GetBasic()->SetIdentKind(QLOT_DrawPolyLine);
      poly->GetBasic()->SetLayer(ActLayer());
      poly->AddStyle(gs_Fixed);
      if (MasterSection->LoadTin(*points, GetGraphicPage()->GetProjectionParams(), poly->PolyPoints())) {
        poly->SetExtention();
      } else {
        tree->FreeCollectionItem(poly);
        poly = nullptr;
      }
    } catch (const std::exception&) {
      // One horizon that cannot be projected does not stop the others.
      if (poly) tree->FreeCollectionItem(poly);
      poly = nullptr;
    }
    if (!poly) continue;
    ++created;
    // The index counts all sections of the text, also those passed over. With "[HEAD]" before
    // "[LAYER_1]", the layer takes entry 1 and not 0, so the infos must follow the text section by
    // section. Layers beyond the end of the list keep no name from it.
    if (SectionLayerInfos && i < SectionLayerInfos->size()) {
      const TSectionLayerInfo& info = (*SectionLayerInfos)[i];
      poly->GetBasic()->SetElementName(info.SectionLayername);
      if (auto* sign = dynamic_cast<TGClass_SignOutLine*>(info.SignOutLine); sign && poly->SignOutLine())
        poly->SignOutLine()->AssignClass(sign);
    }
  }
  // Done once, after the last line has been added or taken out, so the sort ids follow the final
  // order.
  tree->SetSortIDsByOrder();
  return created;
}

// True is returned only if the legend was broken up here. A legend that belongs to a section is
// left to that section and answers false, and no step is stored here for it.
bool TGClass_Graphic::LEGEND_BreakOff(TG_Quarlo* ALegend) {
  SECTION_ConnectSections();
  if (!ALegend) return false;
  QList<IQuarloSection*> sections;
  if (MasterSection) sections.append(MasterSection);
  sections += SubSectionList;
  for (IQuarloSection* s : sections)
    if (s && s->OwnsLegendScene(ALegend)) {
      s->BreakOffLegendScene(ALegend);
      return false;
    }
  auto* legend = dynamic_cast<TGClass_GraphicElementar*>(ALegend);
  if (!legend || !legend->ParentQuarlo) return false;
  // The area to refresh is worked out while the legend still exists, and the owner is kept for the
  // same reason: both are needed after the legend is taken apart.
  Q4_UpdRectNew = legend->CalculateScreenRefreshRectangle();
  TG_Quarlo* owner = legend->ParentQuarlo;
  // The legend puts its parts into its own owner, on its own layer, so they take its place in the
  // drawing.
  legend->DRAW_GetElementList(owner, UIScreenWorld, legend->GetBasic()->Layer());
  UI_UnselectAll();
  legend->TreeViewUI_RemoveClass();
  // The selection pointer must be cleared before the legend is freed, or it would point to a
  // deleted element.
  if (legend == Q4_SelectedElement) Q4_SelectedElement = nullptr;
  owner->FreeCollectionItem(legend);
  IsBadGraph = true;
  // The step is stored last, when the parts are in place and the legend is gone.
  StoreToBackStream(QString(), QX_StepBreakLegend);
  return true;
}
