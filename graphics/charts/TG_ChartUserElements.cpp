/*
 * Implements the texts, symbols and polylines a user adds to a chart, together with their
 * collections. A text reads and writes its content through its localized strings, and a legend
 * text is emptied before it is stored. The polylines also serve as areas for point lookups:
 * PrepareRegions1000 must run before FindArea, and DeleteRegions1000 ends the lookups. Both sides
 * share NullPoly, the polyline that stands for points outside the other areas.
 */
#include "graphics/charts/TG_ChartUserElements.h"

#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/reportmodel/Quarlo.LocalizedTexts.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 kRedrawMsg = 201;
constexpr quint16 kDoubleClickHint = 3256;
// Has to match the number under which the user text declares its text property, since loading,
// reading and writing address the property by it.
constexpr int kTextProperty = 4;

// Shared by the three collections, which call it after the inherited method so that these values
// win.
void UserCollectionInfo(TCollectionOptions& o) {
  o.CollectionFrameOption = tcfb_allbuttons;
  o.PropsMsg = kRedrawMsg;
  o.HintRes = kDoubleClickHint;
  o.MinItemCount = 0;
}

}  // namespace

// --- user text -------------------------------------------------------------------------------

void TGClass_UserText::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(1682);
  if (Font()) Font()->SetHelpClassID(4143);
}

void TGClass_UserText::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (Font()) {
    Font()->CheckCyrillicProperty(this, 1);
    Font()->CheckCyrillicProperty(this, kTextProperty);
  }
  // Follows the font check, so it works on the text as that check left it.
  UpgradeLocalizedProperty(*this, kTextProperty, Text_LocalizeStrings());
}

// The marker may stand anywhere in the name and in either case: "a %leg:b" counts, "LEG:b" without
// the percent sign doesn't.
bool TGClass_UserText::IsLegendText() const { return Name().contains(QStringLiteral("%LEG:"), Qt::CaseInsensitive); }

void TGClass_UserText::BeforeTGStore() {
  TG_Quarlo::BeforeTGStore();
  IQuarloGraphic* graphic = nullptr;
  // The text is kept without a graphic above it, during a back-step store, and when it isn't a
  // legend text. The order matters: graphic is set only once ParentSupports succeeds.
  if (!ParentSupports(graphic) || graphic->IsInBackStepStore() || !IsLegendText()) return;
  SetText(QString());
  // SetText goes through the localized strings, whose whole content is then cleared too. This
  // changes the live object, not just the stored copy.
  if (Text_LocalizeStrings()) Text_LocalizeStrings()->ClearContent();
}

QString TGClass_UserText::GetUserClassName() { return Name().isEmpty() ? ResStr(1118) : Name(); }

QString TGClass_UserText::GetText() const { return GetLocalizedProperty(*this, kTextProperty, Text_LocalizeStrings()); }

void TGClass_UserText::SetText(const QString& Value) {
  SetLocalizedProperty(*this, kTextProperty, Text_LocalizeStrings(), Value);
}

// --- user symbol -----------------------------------------------------------------------------

void TGClass_UserSymbol::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(5782);
  if (Symbol() && Symbol()->SymbolDefs()) Symbol()->SymbolDefs()->SetHelpClassID(5784);
  if (Symbol() && Symbol()->SignOutLine()) Symbol()->SignOutLine()->SetHelpClassID(5786);
}

QString TGClass_UserSymbol::GetUserClassName() { return Name().isEmpty() ? ResStr(1061) : Name(); }

void TGClass_UserSymbol::TreeViewUI_CreateChildNodes() {
  if (!Symbol()) return;
  // Both parts hang directly below this node; the symbol between them gets no node of its own.
  if (Symbol()->SymbolDefs()) TreeViewUI_AddChildNode(Symbol()->SymbolDefs(), this);
  if (Symbol()->SignOutLine()) TreeViewUI_AddChildNode(Symbol()->SignOutLine(), this);
}

// --- collections -----------------------------------------------------------------------------

QString TGClass_UserPolyLines::GetUserClassName() { return ResStr(3457); }
void TGClass_UserPolyLines::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  UserCollectionInfo(o);
}
QList<TGClass_UserPolyLine*> TGClass_UserPolyLines::PolyLines() const { return ItemsOf<TGClass_UserPolyLine>(this).ToList(); }

void TGClass_UserPolyLines::PrepareRegions1000() {
  NullPoly = nullptr;
  for (TGClass_UserPolyLine* p : PolyLines()) {
    TGClass_PolyPoints* pts = p->PolyPoints();
    if (pts) pts->CreatePolyRegion1000();
    // The first polyline without points wins: with 5, 0 and 0 points, the second becomes NullPoly.
    // Later edits count only after another call.
    if (!NullPoly && (!pts || pts->PointCount() == 0)) NullPoly = p;
  }
}

void TGClass_UserPolyLines::DeleteRegions1000() {
  for (TGClass_UserPolyLine* p : PolyLines())
    if (p->PolyPoints()) p->PolyPoints()->FreePolyRegion1000();
  NullPoly = nullptr;
}

TGClass_UserPolyLine* TGClass_UserPolyLines::FindArea(double X, double Y) const {
  // Where areas overlap, the earlier one in the collection is returned.
  for (TGClass_UserPolyLine* p : PolyLines())
    if (p->PolyPoints() && p->PolyPoints()->PolyRegion1000Contains(X, Y)) return p;
  // Null when no polyline lacked points at preparation, so callers must check the result.
  return NullPoly;
}

QString TGClass_UserTexts::GetUserClassName() { return ResStr(3463); }
void TGClass_UserTexts::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  UserCollectionInfo(o);
}
QList<TGClass_UserText*> TGClass_UserTexts::Texts() const { return ItemsOf<TGClass_UserText>(this).ToList(); }

QString TGClass_UserSymbols::GetUserClassName() { return ResStr(2557); }
void TGClass_UserSymbols::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  UserCollectionInfo(o);
}
QList<TGClass_UserSymbol*> TGClass_UserSymbols::Symbols() const { return ItemsOf<TGClass_UserSymbol>(this).ToList(); }
