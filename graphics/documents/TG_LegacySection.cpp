// The cross-section of old graphic documents (the legacy section object) converted into the
// document's master cross-section: its boreholes, projects, parameters, section line and
// scenes. The legacy borehole records hold no scene-use flags, so the section objects get no
// scene ids (the section's first calculation gives them their scenes).
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_LegacyGraphic.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionObjects.h"
#include "graphics/sections/TG_SectionParams.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "legacy/Quarlo.LegacyGraphicRecords.h"
#include "legacy/Quarlo.LegacyGraphics.h"
#include "legacy/Quarlo.LegacyLibraries.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQLegacyQuery.h"

namespace {

void Empty(TG_Quarlo* AList) {
  while (AList && AList->Count() > 0) AList->AtFree(0);
}

// The column kinds of old scenes as element kinds; 0 for a scene that is skipped.
quint16 SceneKind(quint8 AOld) {
  switch (AOld) {
    case 29: return 14;
    case 30: return 15;
    case 31: return 16;
    case 32: return 17;
    case 33: return 18;
    case 34: return 19;
    case 36: return 35;
    case 40: return 39;
    default: return 0;
  }
}

}  // namespace

void AssignLegacyScaleParams(const TQLPG_ScaleP& AOld, TGClass_ScaleParams& AScale) {
  AScale.SetScale(quint32(quint16(AOld.BSVerScale)));
  AScale.SetAutoScale(AOld.BSAutoScale);
  AScale.SetFitToPage(AOld.BSPageScale);
  AScale.SetRangeFrom(AOld.BSDrawVon);
  AScale.SetRangeTo(AOld.BSDrawBis);
  AScale.SetAutoRange(AOld.BSDrawAuto);
  AScale.SetScaleField(QString());
  AScale.SetUserBreak(false);
  AScale.SetUserBreakBy(0);
  AScale.SetAutoBreak(false);
}

void AssignLegacySectionScenes(const TQLO_SScenen* AOld, TGClass_SectionScenes& AScenes) {
  if (!AOld) return;
  Empty(&AScenes);
  for (int i = 0; AOld->SceneList && i < AOld->SceneList->Count(); ++i) {
    const auto* old = dynamic_cast<const TQLO_SScene*>(AOld->SceneList->At(i));
    if (!old) continue;
    const quint16 kind = SceneKind(old->ScType);
    if (!kind) continue;
    TGClass_SectionScene* scene = AScenes.AddScene(old->ScName, TQL_OType(kind), ssot_user);
    if (!scene) continue;
    scene->SetUserWide(old->UsrWide);
    scene->SetOffsetX(old->OffX);
    scene->SetOffsetY(old->OffY);
    // The column parameters of the other kinds keep their defaults.
    if (kind == 19)
      if (auto* text = QuarloDynCast<TGClass_TextOut>(scene->SceneObject())) AssignLegacyText(old->VTextP, *text);
  }
}

void AssignLegacySection(const TQLO_Schnitt& AOld, TGClass_Section& ASection) {
  TGClass_SectionObjects* objects = ASection.SectionObjects();
  Empty(objects);
  for (int i = 0; AOld.BrgList && i < AOld.BrgList->Count(); ++i) {
    const auto* old = dynamic_cast<const TQLO_PSBrg*>(AOld.BrgList->At(i));
    if (!old) continue;
    auto* o = AddItemOf<TGClass_SectionObject>(objects);
    o->SetProjectID(old->PrjID);
    o->SetLocationID(old->LocID);
    o->SetShortName(old->ShortName);
    o->SetLongName(old->LongName);
    o->SetXCoord(old->XCoord);
    o->SetYCoord(old->YCoord);
    o->SetZCoordB(old->ZBeg);
    o->SetZCoordE(old->ZEnd);
    o->SetXCalcCoord(old->XCoordKorr);
    o->SetYCalcCoord(old->YCoordKorr);
    o->SetXIntersectCoord(old->VIXCoord);
    o->SetYIntersectCoord(old->VIYCoord);
    o->SetLineSection(old->Abschnitt);
    o->SetPositionType(old->PosArt == 1 ? spt_direct : old->PosArt == 2 ? spt_projection : spt_none);
  }
  if (const auto* projects = dynamic_cast<const TColl*>(AOld.PrjList.get()))
    for (int i = 0; i < projects->Count(); ++i)
      if (const auto* old = dynamic_cast<const TPJO_BasicPrjParam*>(projects->At(i))) {
        TPJO_PrjID id;
        if (const auto* full = dynamic_cast<const TPJO_PrjID*>(old)) {
          id.FillFromV2PrjParams(*full);
          if (full->ExtPrjInfo) id.ExtPrjInfo->AddStrings(*full->ExtPrjInfo);
        } else {
          id.FillFromV2PrjParams(*old);
        }
        AssignLegacyProjectParams(id, *AddItemOf<TGClass_ProjectParams>(ASection.ProjectList()));
      }
  TGClass_SectionParams* p = ASection.SectionParams();
  AssignLegacyScaleParams(AOld.ScaleP, *p->ScaleParams());
  p->SetHorizontalScale(AOld.HorScale);
  p->SetMeridian(AOld.Meridian);
  p->SetXPosition(AOld.PosX);
  p->SetYPosition(AOld.PosY);
  p->SetCutAbsolute(AOld.CutNN);
  p->SetCutAbsoluteValue(AOld.CutNNValue);
  p->SetCalculateAbsoluteVar(AOld.CalcNNVar);
  p->SetSouthernHemisphere(AOld.Sueden);
  p->SetKonfigurePage(AOld.KonfPage);
  p->SetKonfigureProjection(AOld.KonfPrj);
  p->SetKonfigureLayers(AOld.KonfLay);
  for (int i = 0; AOld.SchnittL && i < AOld.SchnittL->Count(); ++i)
    if (const auto* old = dynamic_cast<const TQLO_SLinePoint*>(AOld.SchnittL->At(i)))
      ASection.SectionPoints()->AddPoint(old->RX, old->RY, 0, 0, old->PrjID, old->LocID);
  AssignLegacySectionScenes(AOld.Scenen.get(), *ASection.SectionScenes());
}

bool LegacySectionHoldsAnything(const TQLO_Schnitt& AOld) {
  const bool objects = AOld.BrgList && AOld.BrgList->Count() > 0;
  const bool points = AOld.SchnittL && AOld.SchnittL->Count() > 0;
  const bool scenes = AOld.Scenen && AOld.Scenen->SceneList && AOld.Scenen->SceneList->Count() > 0;
  return objects || points || scenes;
}
