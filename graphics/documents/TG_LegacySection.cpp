// The cross-section and site plan of old graphic documents converted into the document's
// master cross-section and master site plan: boreholes, projects, parameters, section line
// and scenes with their column, text, line, symbol and frame parameters.
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/columns/well/TG_WellParams.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_LegacyGraphic.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionObjects.h"
#include "graphics/sections/TG_SectionParams.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "graphics/sections/TG_SitePlan.h"
#include "graphics/sections/TG_SitePlanObjects.h"
#include "graphics/sections/TG_SitePlanParams.h"
#include "graphics/sections/TG_SitePlanScenes.h"
#include "legacy/Quarlo.LegacyGraphicRecords.h"
#include "legacy/Quarlo.LegacyGraphics.h"
#include "legacy/Quarlo.LegacyLibraries.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQLegacyQuery.h"

namespace {

// Removes from the front until the count is 0, so no index has to follow the shrinking list. A
// null list is accepted and nothing happens.
void Empty(TG_Quarlo* AList) {
  while (AList && AList->Count() > 0) AList->AtFree(0);
}

// The column kinds of old scenes as element kinds; 0 for a scene that is skipped.
quint16 SceneKind(quint8 AOld) {
  // Old kinds 29 to 34 lie 15 above their element kinds (29 gives 14, 34 gives 19), but 36 and 40
  // lie only 1 above (35 and 39), so one offset would not do. Numbers in the gaps, such as 35,
  // give 0. A kind added here also needs a case in AssignLegacySectionScenes, or its scene is
  // created without its old parameters.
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

// The old project records of a section or site plan appended to the project list.
void AssignLegacyProjects(const TSObject* AOld, TG_Quarlo& AList) {
  const auto* projects = dynamic_cast<const TColl*>(AOld);
  // A missing object or one that is not a collection makes the pointer null, and the loop does not
  // start.
  for (int i = 0; projects && i < projects->Count(); ++i)
    if (const auto* old = dynamic_cast<const TPJO_BasicPrjParam*>(projects->At(i))) {
      // Both record classes are brought into one TPJO_PrjID, so that a single conversion serves
      // them. Only the fuller class carries the additional strings, and they are added only if the
      // old record has such a list.
      TPJO_PrjID id;
      if (const auto* full = dynamic_cast<const TPJO_PrjID*>(old)) {
        id.FillFromV2PrjParams(*full);
        if (full->ExtPrjInfo) id.ExtPrjInfo->AddStrings(*full->ExtPrjInfo);
      } else {
        id.FillFromV2PrjParams(*old);
      }
      AssignLegacyProjectParams(id, *AddItemOf<TGClass_ProjectParams>(&AList));
    }
}

// The map frame of a site plan, by property numbers: its class belongs to the map layer.
// Children: 1 borders (1 left, 2 right, 3 top, 4 bottom, 5 line), 2 grid (1 horizontal,
// 2 vertical, 3 step, 4 line), 3 grid text (3 decimals, 4 font, 7 top, 9 bottom, 11 left,
// 13 right).
// The i-th of the Booleans (a byte each, the first lowest) stored in one number.
bool StoredBool(qint32 AValue, int AIndex) { return ((quint32(AValue) >> (8 * AIndex)) & 0xFF) != 0; }

// Properties and children are addressed by number, so the compiler cannot notice a wrong one;
// check changes against the list above. A child the frame lacks is skipped, and a line or font is
// filled only when the child is of that class.
void AssignLegacySitePlanFrame(const TQLP_LPRahmDef& AOld, TG_Quarlo& AFrame) {
  // The old bytes run top, bottom, left, right, the new properties left, right, top, bottom, hence
  // the crossed indexes below. With RahmDraw = 0x00010001, bytes 0 and 2 are set, so properties 3
  // (top) and 1 (left) become true and the other two false.
  const bool borders[4] = {StoredBool(AOld.RahmDraw, 0), StoredBool(AOld.RahmDraw, 1), StoredBool(AOld.RahmDraw, 2),
                           StoredBool(AOld.RahmDraw, 3)};
  if (TG_Quarlo* b = AFrame.GetChildObject(1)) {
    b->SetPVBoolean(1, borders[2]);
    b->SetPVBoolean(2, borders[3]);
    b->SetPVBoolean(3, borders[0]);
    b->SetPVBoolean(4, borders[1]);
    if (auto* line = QuarloDynCast<TGClass_Line>(b->GetChildObject(5))) AssignLegacyLine(AOld.RahmLineP, *line);
  }
  if (TG_Quarlo* g = AFrame.GetChildObject(2)) {
    g->SetPVBoolean(1, StoredBool(AOld.GittDraw, 0));
    g->SetPVBoolean(2, StoredBool(AOld.GittDraw, 1));
    g->SetPVReal(3, AOld.GittStep);
    if (auto* line = QuarloDynCast<TGClass_Line>(g->GetChildObject(4))) AssignLegacyLine(AOld.GittLineP, *line);
  }
  if (TG_Quarlo* t = AFrame.GetChildObject(3)) {
    // The old record has one switch for two opposite sides: byte 0 governs left and right, byte 1
    // top and bottom. TextDraw = 0x0100 therefore sets properties 7 and 9 and clears 11 and 13.
    const bool first = StoredBool(AOld.TextDraw, 0), second = StoredBool(AOld.TextDraw, 1);
    t->SetPVBoolean(11, first);
    t->SetPVBoolean(13, first);
    t->SetPVBoolean(7, second);
    t->SetPVBoolean(9, second);
    t->SetPVByte(3, AOld.TextKomma);
    if (auto* font = QuarloDynCast<TGClass_Font>(t->GetChildObject(4))) AssignLegacyFont(AOld.TextFontP, AOld.TextFontC, *font);
  }
}

}  // namespace

// Symbol type, colour and size each have a fixed value and a data field. Both are carried over
// whichever is in use, and a non-zero type number in the old record selects reading from the data.
void AssignLegacySitePlanSymbol(const TQLP_LPSymDef& AOld, TGClass_SitePlanSymbol& ASymbol) {
  TGClass_SitePlanSymbolType* type = ASymbol.SymbolType();
  type->SetSymbTab(AOld.SymbolP.SymbTab);
  type->SetIndex(quint16(AOld.SymbolP.SymbNr));
  type->SetReadFromData(AOld.SymType != 0);
  type->SetDataSource(AOld.SymFld);
  TGClass_SitePlanColorType* color = ASymbol.ColorType();
  color->SetColor(qint32(AOld.SymbolP.SymbDraw.FillSign.SignColor));
  color->SetReadFromData(AOld.ColType != 0);
  color->SetDataSource(AOld.ColFld);
  // Here 0 is the value that switches the property on, the reverse of the type numbers; the same
  // holds for PenType below.
  color->SetTransparent(AOld.SymbolP.BackMode == 0);
  TGClass_SitePlanSizeType* size = ASymbol.SizeType();
  // The old record has a single width, so it serves both directions: SWide = 50 gives 50 by 50.
  size->SetSizeX(quint16(AOld.SWide));
  size->SetSizeY(quint16(AOld.SWide));
  size->SetReadFromData(AOld.WidType != 0);
  size->SetDataSource(AOld.WidFld);
  ASymbol.SymbolParams()->SetLineColorFromSymbol(AOld.PenType == 0);
}

void AssignLegacySitePlanScenes(const TQLO_PScenen* AOld, TGClass_SitePlanScenes& AScenes) {
  // Without an old scene object the target keeps the scenes it has; an old object whose list is
  // empty or absent does clear them.
  if (!AOld) return;
  Empty(&AScenes);
  for (int i = 0; AOld->SceneList && i < AOld->SceneList->Count(); ++i) {
    const auto* old = dynamic_cast<const TQLO_PScene*>(AOld->SceneList->At(i));
    if (!old) continue;
    // Only 34 is translated; other kinds go to AddScene under their stored number, unlike section
    // scenes, which are all mapped by SceneKind. The switch below works on the translated kind, so
    // that these scenes reach the text case.
    const quint16 kind = old->ScType == 34 ? quint16(QLOT_DrawText) : quint16(old->ScType);
    TGClass_SitePlanScene* scene = AScenes.AddScene(old->ScName, TQL_OType(kind));
    if (!scene) continue;
    scene->SetUserWide(old->UsrWide);
    scene->SetOffsetX(old->OffX);
    scene->SetOffsetY(old->OffY);
    TG_Quarlo* object = scene->GetSceneObject();
    if (!object) continue;
    switch (kind) {
      case QLOT_DrawRectangle:
        // The frame class is looked up at run time and can be null. In that case, or when the
        // object is of another class, the scene stays in the list but its frame keeps the values
        // it was created with.
        if (SitePlanFrameClass() && object->InheritsFrom(SitePlanFrameClass())) AssignLegacySitePlanFrame(old->LPRahmP, *object);
        break;
      case QLOT_DrawText:
        if (auto* o = QuarloDynCast<TGClass_TextOut>(object)) AssignLegacyText(old->VTextP, *o);
        break;
      case QLOT_DrawLine:
        if (auto* o = QuarloDynCast<TGClass_Line>(object)) AssignLegacyLine(old->AnstrichP, *o);
        break;
      case QLOT_DrawSymbol:
        if (auto* o = QuarloDynCast<TGClass_SitePlanSymbol>(object)) AssignLegacySitePlanSymbol(old->LPSymP, *o);
        break;
      default: break;
    }
  }
}

void AssignLegacySitePlan(const TQLO_Plan& AOld, TGClass_SitePlan& APlan) {
  TGClass_SitePlanObjects* objects = APlan.SitePlanObjects();
  Empty(objects);
  for (int i = 0; AOld.BrgList && i < AOld.BrgList->Count(); ++i) {
    const auto* old = dynamic_cast<const TQLO_LPBrg*>(AOld.BrgList->At(i));
    if (!old) continue;
    auto* o = AddItemOf<TGClass_SitePlanObject>(objects);
    o->SetProjectID(old->PrjID);
    o->SetLocationID(old->LocID);
    o->SetShortName(old->ShortName);
    o->SetLongName(old->LongName);
    o->SetXCoord(old->XCoord);
    o->SetYCoord(old->YCoord);
    // The corrected coordinates are taken over as stored; nothing is recalculated from XCoord and
    // YCoord here.
    o->SetXCalcCoord(old->XCoordKorr);
    o->SetYCalcCoord(old->YCoordKorr);
  }
  // Sorting waits until the list is complete, because an object appended later would stand at the
  // end whatever its sort value.
  objects->SortDown(false);
  AssignLegacyProjects(AOld.PrjList.get(), *APlan.ProjectList());
  TGClass_SitePlanParams* p = APlan.SitePlanParams();
  p->SetMapScale(AOld.MapScale);
  p->SetMeridian(AOld.Meridian);
  p->SetRoundMapLimits(AOld.RoundEcken);
  p->SetRoundStep(AOld.StepWide);
  p->SetSouthernHemisphere(AOld.Sueden);
  p->SetCTPIgnoreLimits(AOld.DPBZIgnLimit);
  p->SetCTPIgnoreOverlapping(AOld.DPBZOver);
  p->SetCTPMaxTickLen(quint16(AOld.DPBZAnWide));
  p->SetCTPTickToSymbolCenter(AOld.DPBZCenter);
  p->SetXPosition(AOld.PosX);
  p->SetYPosition(AOld.PosY);
  p->SetKonfigurePage(AOld.KonfPage);
  p->SetKonfigureProjection(AOld.KonfPrj);
  AssignLegacySitePlanScenes(AOld.Scenen.get(), *APlan.SitePlanScenes());
}

// Projects and parameters do not count: a plan with projects but neither objects nor scenes gives
// false.
bool LegacySitePlanHoldsAnything(const TQLO_Plan& AOld) {
  const bool objects = AOld.BrgList && AOld.BrgList->Count() > 0;
  const bool scenes = AOld.Scenen && AOld.Scenen->SceneList && AOld.Scenen->SceneList->Count() > 0;
  return objects || scenes;
}

void AssignLegacyScaleParams(const TQLPG_ScaleP& AOld, TGClass_ScaleParams& AScale) {
  // Narrowing to unsigned 16 bits before widening keeps a scale above 32767 positive when it sits
  // in a signed 16-bit value: -25536 becomes 40000, where a direct cast to 32 bits would give a
  // number above four billion.
  AScale.SetScale(quint32(quint16(AOld.BSVerScale)));
  AScale.SetAutoScale(AOld.BSAutoScale);
  AScale.SetFitToPage(AOld.BSPageScale);
  AScale.SetRangeFrom(AOld.BSDrawVon);
  AScale.SetRangeTo(AOld.BSDrawBis);
  AScale.SetAutoRange(AOld.BSDrawAuto);
  // No old field is read for the scale field and the breaks. They are set explicitly so that a
  // target already in use does not keep its own.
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
    // Dropped before AddScene, so that a kind without a counterpart leaves no empty scene behind:
    // old kinds 29, 35, 30 give two scenes, of kinds 14 and 15.
    if (!kind) continue;
    TGClass_SectionScene* scene = AScenes.AddScene(old->ScName, TQL_OType(kind), ssot_user);
    if (!scene) continue;
    scene->SetUserWide(old->UsrWide);
    scene->SetOffsetX(old->OffX);
    scene->SetOffsetY(old->OffY);
    TG_Quarlo* object = scene->SceneObject();
    const TQLO_SceneColumns& c = old->Columns;
    // The kind decides which old record applies and which class the scene object should have. Text
    // and symbol log parameters are members of the old scene itself, the others lie in its
    // Columns. If the object is null or of another class, the cast fails and the scene keeps its
    // default parameters.
    switch (kind) {
      case 14:
        if (auto* o = QuarloDynCast<TGClass_Log>(object)) AssignLegacyLog(c.DinColP, *o);
        break;
      case 15:
        if (auto* o = QuarloDynCast<TGClass_Well>(object)) AssignLegacyWell(c.AusbauP, *o);
        break;
      case 16:
        if (auto* o = QuarloDynCast<TGClass_DepthScale>(object)) AssignLegacyDepthScale(c.MSkalaP, *o);
        break;
      case 17:
        if (auto* o = QuarloDynCast<TGClass_GWater>(object)) AssignLegacyGroundwater(c.GrundwP, *o);
        break;
      case 18:
        if (auto* o = QuarloDynCast<TGClass_Samples>(object)) AssignLegacySamples(c.ProbenP, *o);
        break;
      case 19:
        if (auto* o = QuarloDynCast<TGClass_TextOut>(object)) AssignLegacyText(old->VTextP, *o);
        break;
      case 35:
        if (auto* o = QuarloDynCast<TGClass_DataSeq>(object)) AssignLegacyDataSequence(c.SondiP, *o);
        break;
      case 39:
        if (auto* o = QuarloDynCast<TGClass_SymbolLog>(object)) AssignLegacySymbolLog(old->SonderP, *o);
        break;
      default: break;
    }
  }
}

void AssignLegacySection(const TQLO_Schnitt& AOld, TGClass_Section& ASection) {
  TGClass_SectionObjects* objects = ASection.SectionObjects();
  Empty(objects);
  // Remembers which old record each new object came from, since the scene ids can be set only at
  // the end and skipped elements would make list positions differ. The pointers are borrowed:
  // until the last loop, no object may be removed from the list.
  QList<std::pair<TGClass_SectionObject*, const TQLO_PSBrg*>> made;
  for (int i = 0; AOld.BrgList && i < AOld.BrgList->Count(); ++i) {
    const auto* old = dynamic_cast<const TQLO_PSBrg*>(AOld.BrgList->At(i));
    if (!old) continue;
    auto* o = AddItemOf<TGClass_SectionObject>(objects);
    made.append({o, old});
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
    // Position kinds 1 and 2 have counterparts; any other number, 0 included, becomes spt_none.
    o->SetPositionType(old->PosArt == 1 ? spt_direct : old->PosArt == 2 ? spt_projection : spt_none);
  }
  AssignLegacyProjects(AOld.PrjList.get(), *ASection.ProjectList());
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
  // The scene ids last: a scene added to the section is added to every object's ids.
  for (const auto& [o, old] : made) {
    // Ids that the object received while the scenes were added are removed first, so that only the
    // old record decides. Deleting the first id until none is left avoids stepping through a list
    // that shrinks.
    TGClass_IDList* ids = o->SceneIDs();
    if (!ids) continue;
    while (ids->Count() > 0) ids->DeleteID(ids->GetID(0));
    // Ids count from 1, the flags from index 0: with only ScUse[0] and ScUse[2] set, the object
    // gets ids 1 and 3. The bound of 50 is tied to the length of ScUse and must not exceed it.
    for (int k = 1; k <= 50; ++k)
      if (old->ScUse[k - 1]) ids->AddID(quint32(k));
  }
}

// Points of the section line are enough on their own, so a line drawn without objects or scenes is
// kept. Projects and parameters alone give false.
bool LegacySectionHoldsAnything(const TQLO_Schnitt& AOld) {
  const bool objects = AOld.BrgList && AOld.BrgList->Count() > 0;
  const bool points = AOld.SchnittL && AOld.SchnittL->Count() > 0;
  const bool scenes = AOld.Scenen && AOld.Scenen->SceneList && AOld.Scenen->SceneList->Count() > 0;
  return objects || points || scenes;
}

namespace {
// The single old scene list of a scene stream, read with 8-bit texts and by the stream's own
// version (the scene loading flag), converted and given to the target through its stored form:
// the target takes the converted list over only whole.
template <class TOld, class TScenes>
void LoadLegacyScenesStream(TScenes& AScenes, TQuarloStream& S,
                            void (*AAssign)(const TOld*, TScenes&)) {
  // Declared outside the block because the object is needed after the two reading modes have
  // ended.
  std::unique_ptr<TSObject> object;
  {
    // Both modes apply to this one read and end with the block, also when it raises, so the saving
    // and loading of the new format below are not affected by them.
    const TLegacySceneLoadingScope scenes;
    const TStreamStringModeScope mode(0);
    object = GetSObject(S);
  }
  const auto* old = dynamic_cast<const TOld*>(object.get());
  // Covers a stream that yields no object as well as one that holds an object of another class.
  // AScenes has not been touched at this point.
  if (!old) RaiseStreamReadError();
  TQuarloPtr<TScenes> converted = TScenes::CreateRoot();
  // The old pointer is never null here, so the converter's early return for a missing scene object
  // does not come into play.
  AAssign(old, *converted);
  // The old tree is released before the result is stored, so a converter used here must not leave
  // pointers into it in the new scenes.
  object.reset();
  TQuarloStream stored;
  converted->SaveQuarloClassToStream(stored);
  // Without the rewind, loading would start at the end of what was just written.
  stored.SetPosition(0);
  AScenes.LoadQuarloClassFromStream(stored);
}
}  // namespace

void LoadLegacySectionScenesStream(TGClass_SectionScenes& AScenes, TQuarloStream& S) {
  // Only the old class is named, the target class follows from AScenes. The named class is also
  // the one the stream must contain, so a site plan's scene list is rejected here.
  LoadLegacyScenesStream<TQLO_SScenen>(AScenes, S, &AssignLegacySectionScenes);
}

void LoadLegacySitePlanScenesStream(TGClass_SitePlanScenes& AScenes, TQuarloStream& S) {
  LoadLegacyScenesStream<TQLO_PScenen>(AScenes, S, &AssignLegacySitePlanScenes);
}
