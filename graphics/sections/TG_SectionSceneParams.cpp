/*
 * Supplies the run-time behaviour of the settings for a section's symbols, ground level, distance
 * ruler and horizontal scale. Help topics are handed down from each settings object to its parts,
 * the tree view is given the editable parts as nodes, and the sign and symbol libraries named in
 * the settings are loaded through their registries. The parts are tested for null at each level,
 * so an incomplete object is passed over quietly.
 */
#include "graphics/sections/TG_SectionSceneParams.h"

#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

// Symbol

void TGClass_SectionSymbol::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Written on each initialisation, so a different value already held by the symbol definitions
  // does not survive it.
  if (GraphicSymbol() && GraphicSymbol()->SymbolDefs()) GraphicSymbol()->SymbolDefs()->SetScaleRotatedSymbol(false);
}

void TGClass_SectionSymbol::InitHelp() {
  SetHelpClassID(7406);
  // The nested parts get the same topic as the symbol itself, so help opened on one of them leads
  // to the same page.
  if (TGClass_GraphicSymbol* s = GraphicSymbol()) {
    s->SetHelpClassID(7406);
    if (s->SymbolDefs()) s->SymbolDefs()->SetHelpClassID(7406);
    if (s->SignOutLine()) s->SignOutLine()->SetHelpClassID(7406);
  }
}

QString TGClass_SectionSymbol::GetUserClassName() { return ResStr(1061); }

// Without a registry, or without symbol definitions to name the table, nothing is loaded and no
// error is reported.
void TGClass_SectionSymbol::LoadSgnSymTabs() {
  if (TSGN_SymReg* reg = SymbolRegistry(); reg && GraphicSymbol() && GraphicSymbol()->SymbolDefs())
    reg->LoadSymbolLib(GraphicSymbol()->SymbolDefs()->SymbTab(), true);
}

// Ground level

void TGClass_SectionGroundLevel::InitHelp() {
  SetHelpClassID(7406);
  if (LineStyle()) LineStyle()->SetHelpClassID(7406);
  if (PolyCurve()) PolyCurve()->SetHelpClassID(7406);
}

QString TGClass_SectionGroundLevel::GetUserClassName() { return ResStr(4692); }

// Distance ruler

TGClass_SectionObjectText* TGClass_SectionObjectTexts::Text(qsizetype AIndex) const {
  return ItemAs<TGClass_SectionObjectText>(this, int(AIndex));
}

// Adds without looking for an existing text, so two calls with the same position give two items.
TGClass_SectionObjectText* TGClass_SectionObjectTexts::AddText(qint32 APosition, const QString& AText) {
  TGClass_SectionObjectText* t = AddItemOf<TGClass_SectionObjectText>(this);
  t->SetObjectPosition(APosition);
  t->SetObjectText(AText);
  return t;
}

// The colon is appended in code, so the string resource must not bring its own.
QString DefaultSectionRulerCaption() { return ResStr(8838) + u':'; }

QString TGClass_SectionObjectInfoOptions::GetUserClassName() { return ResStr(3463); }

// The enclosing graphic element takes precedence as handler; the base class answers only when
// these options sit outside one.
TG_Quarlo* TGClass_SectionObjectInfoOptions::GetFrameInfoHandler() {
  if (TG_Quarlo* element = GetParentGraphicElementar()) return element;
  return TG_Quarlo::GetFrameInfoHandler();
}

void TGClass_SectionObjectInfo::InitHelp() {
  // The options have a topic of their own, 10726, while the font and the frame style with its
  // nested sign and outline share 10724. This override sets no topic on the ruler object itself.
  if (SectionObjectInfoOptions()) SectionObjectInfoOptions()->SetHelpClassID(10726);
  if (ObjectsFont()) ObjectsFont()->SetHelpClassID(10724);
  if (TGClass_SignOutLine* f = FrameStyle()) {
    f->SetHelpClassID(10724);
    if (f->Sign()) {
      f->Sign()->SetHelpClassID(10724);
      if (f->Sign()->SignDefs()) f->Sign()->SignDefs()->SetHelpClassID(10724);
    }
    if (f->OutLine()) f->OutLine()->SetHelpClassID(10724);
  }
}

QString TGClass_SectionObjectInfo::GetUserClassName() { return ResStr(8837); }

// The order of the calls is the order in which the nodes are added: options, font, frame.
void TGClass_SectionObjectInfo::TreeViewUI_CreateChildNodes() {
  if (SectionObjectInfoOptions()) TreeViewUI_AddChildClass(SectionObjectInfoOptions());
  if (ObjectsFont()) TreeViewUI_AddChildClass(ObjectsFont());
  if (FrameStyle()) TreeViewUI_AddChildClass(FrameStyle());
}

void TGClass_SectionObjectInfo::LoadSgnSymTabs() {
  TSGN_SgnReg* reg = SignRegistry();
  // The chain is tested from the outside in, because each call is made on the result of the one
  // before. The load below depends on all of them.
  if (!reg || !FrameStyle() || !FrameStyle()->Sign() || !FrameStyle()->Sign()->SignDefs()) return;
  reg->LoadSignLib(FrameStyle()->Sign()->SignDefs()->SignTab(), true);
}

// Horizontal scale

QString TGClass_SectionHorScaleGraphic::GetUserClassName() { return ResStr(1117); }

void TGClass_SectionHorScaleGraphic::TreeViewUI_CreateChildNodes() {
  if (Line()) TreeViewUI_AddChildClass(Line());
  if (Font()) TreeViewUI_AddChildClass(Font());
}

void TGClass_SectionHorScale::InitHelp() {
  // The topic goes to the graphic part, its line and its font; the position part receives none
  // here.
  if (TGClass_SectionHorScaleGraphic* g = SectionHorScaleGraphic()) {
    g->SetHelpClassID(10730);
    if (g->Line()) g->Line()->SetHelpClassID(10730);
    if (g->Font()) g->Font()->SetHelpClassID(10730);
  }
}

QString TGClass_SectionHorScale::GetUserClassName() { return ResStr(3239); }

double TGClass_SectionHorScale::DrawScale() const {
  // A stored value of 1000 gives 0.1, and the 10000.0 keeps the division in floating point. 0
  // stands for a missing position part, so test the result before dividing by it.
  return SectionHorScalePosition() ? SectionHorScalePosition()->SectionHorScale() / 10000.0 : 0;
}
