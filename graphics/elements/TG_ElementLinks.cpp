// Links between elements (a legend shows the legend of a log, a frame or a site plan and is
// recalculated when it changes), the collection of legend items, the quick-view text hooks
// and the take-over of the user palette's current choice.
#include <QSet>

#include "base/ProcessState.h"
#include "base/StringList.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/elements/TG_PaletteChoice.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// One value for the whole process, shared by all elements. The reset registered below puts it back
// to 0, so it must stay the only copy of the choice.
quint8 g_paletteChoice = 0;
const bool g_paletteReset =
    RegisterProcessStateReset("graphics/elements/TG_ElementLinks", [] { g_paletteChoice = 0; });

// Gives 0 for a null element and for one without a basic, so callers can compare kinds without
// testing the pointer first.
quint16 KindOf(const TGClass_GraphicElementar* E) {
  const TGClass_GraphicBasic* b = E ? E->GetBasic() : nullptr;
  return b ? b->GetIdent() : 0;
}

QString ElementNameOf(const TGClass_GraphicElementar* E) {
  const TGClass_GraphicBasic* b = E ? E->GetBasic() : nullptr;
  return b ? b->ElementName() : QString();
}

// The nearest owner that is an element.
TGClass_GraphicElementar* EnclosingElement(const TGClass_GraphicElementar* E) {
  return ParentAs<TGClass_GraphicElementar>(E);
}

// The list is a separate one, but the elements in it still belong to the group. An element that
// offers no group interface, or whose group has no objects, gives an empty list.
QList<TGClass_GraphicElementar*> GroupMembers(const TGClass_GraphicElementar* E) {
  IQuarloGraphicGroup* group = nullptr;
  if (!E->GetGraphicGroupInterface(group) || !group->GetGroupObjects()) return {};
  return ItemsOf<TGClass_GraphicElementar>(group->GetGroupObjects()).ToList();
}

// Two empty names count as equal, so a caller has to rule out an empty link name before comparing.
bool SameName(const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) == 0; }

}  // namespace

quint8 PaletteChoiceKind() { return g_paletteChoice; }
void SetPaletteChoiceKind(quint8 AKind) { g_paletteChoice = AKind; }

// The name under which links find this element. Both frame kinds answer with one shared name,
// whatever they are called. In a section's object layer a purely numeric name is a key: "12" is
// looked up as scene 12 and replaced by the name found, while "A12" fails the conversion and stays
// as it is.
QString TGClass_GraphicElementar::GetLink_CompareName() {
  const quint16 kind = KindOf(this);
  if (kind == QLOT_SObjectFrame || kind == QLOT_MObjectFrame) return ObjectFrameLegendName;
  QString name = ElementNameOf(this);
  bool isNumber = false;
  const qint32 number = name.toInt(&isNumber);
  IQuarloGraphic* graphic = nullptr;
  if (isNumber && GetGraphicInterface(graphic) && ElementInSectionObjectLayer())
    graphic->GetSectionSceneName(GetBasic()->Layer(), number, name);
  return name;
}

// The names are gathered in a list of their own, so that sorting leaves the entries already in
// Items in their order; the new ones follow behind them. Members without an element name are left
// out, since an empty link name leads nowhere.
void TGClass_GraphicElementar::Link_GetLinkToList(TStringList& Items, const TQL_OTypeSet& ElementTypes) {
  TStringList names;
  if (TGClass_GraphicElementar* owner = EnclosingElement(this); owner && ElementTypes.Contains(KindOf(owner)))
    names.Add(ResStr(1032));
  for (TGClass_GraphicElementar* member : GroupMembers(this))
    if (ElementTypes.Contains(KindOf(member)) && !ElementNameOf(member).isEmpty())
      names.Add(member->GetLink_CompareName());
  IQuarloGraphic* graphic = nullptr;
  if (ElementTypes.Contains(QLOT_SitePlan) && GetGraphicInterface(graphic)) graphic->LINK_GetSitePlanNames(names);
  names.Sort();
  Items.AddStrings(names);
}

// The search runs from near to far: the owner, the other group members, then the site plans of the
// graphic. The first match wins, so an owner hides a member of the same name. A legend in a
// section's object layer never gets that far: it belongs to the section of its layer and its link
// name is not read.
TG_Quarlo* TGClass_GraphicElementar::Link_GetLinkTo() {
  IQuarloGraphic* graphic = nullptr;
  if (KindOf(this) == QLOT_DrawGraphicLegend && ElementInSectionObjectLayer())
    return GetGraphicInterface(graphic) ? graphic->LINK_GetSectionOfLayer(GetBasic()->Layer()) : nullptr;
  const QString linkName = GetLink_LinkToName();
  if (linkName.isEmpty()) return nullptr;
  if (TGClass_GraphicElementar* owner = EnclosingElement(this); owner && SameName(owner->GetLink_CompareName(), linkName))
    return owner;
  for (TGClass_GraphicElementar* member : GroupMembers(this))
    if (member != this && SameName(member->GetLink_CompareName(), linkName)) return member;
  if (GetGraphicInterface(graphic)) return graphic->LINK_FindSitePlan(linkName);
  return nullptr;
}

// Null has two meanings here: nothing is linked, or the target found is not an element.
TGClass_GraphicElementar* TGClass_GraphicElementar::Link_GetLinkToElementar() {
  return QuarloDynCast<TGClass_GraphicElementar>(Link_GetLinkTo());
}

// Works in two modes. Without a list it stops at the first member linked to this element by name
// and changes nothing. With a list it collects the dependents without duplicates, adds legends in
// a second pass and may recalculate logs and the owner, so such a call is more than a query.
bool TGClass_GraphicElementar::Link_HasDependingElements(QList<TGClass_GraphicElementar*>* ElementList) {
  IQuarloGraphicGroup* group = nullptr;
  if (!GetGraphicGroupInterface(group)) return false;
  const QList<TGClass_GraphicElementar*> members = GroupMembers(this);
  const QString ownName = GetLink_CompareName();
  bool result = false;
  for (TGClass_GraphicElementar* member : members) {
    if (member == this || !member->Link_IsLinkedTo(ownName)) continue;
    if (!ElementList) return true;
    if (!ElementList->contains(member)) ElementList->append(member);
    result = true;
  }
  if (!ElementList) return false;
  // The second pass runs only for groups with a log-like member. Example: samples S, a log L and a
  // legend G linked to L. Asked of S, the first pass finds nothing, as G does not name S; the
  // second sees that G points at a log and adds it, so the result is true.
  bool hasLogKind = false;
  for (TGClass_GraphicElementar* member : members) {
    const quint16 k = KindOf(member);
    if (k == QLOT_DrawLog || k == QLOT_DrawGWater || k == QLOT_DrawSamples || k == QLOT_DrawSymbolLog)
      hasLogKind = true;
  }
  if (!hasLogKind) return result;
  bool legendsAdded = false;
  for (TGClass_GraphicElementar* member : members) {
    if (KindOf(member) != QLOT_DrawGraphicLegend) continue;
    TGClass_GraphicElementar* target = member->Link_GetLinkToElementar();
    const quint16 k = KindOf(target);
    if (!target || (k != QLOT_DrawLog && k != QLOT_SObjectFrame && k != QLOT_MObjectFrame)) continue;
    if (!ElementList->contains(member)) ElementList->append(member);
    legendsAdded = true;
  }
  if (!legendsAdded) return result;
  // The logs finish their legend calculation before the owner does, and both are done before the
  // caller redraws the legends collected above.
  for (TGClass_GraphicElementar* member : members)
    if (KindOf(member) == QLOT_DrawLog) member->LEGEND_FinalCalculation();
  if (TGClass_GraphicElementar* owner = EnclosingElement(this)) owner->LEGEND_FinalCalculation();
  return true;
}

void TGClass_GraphicElementar::Link_RefreshDependingElements() {
  QList<TGClass_GraphicElementar*> depending;  // not owning
  if (!Link_HasDependingElements(&depending)) return;
  for (TGClass_GraphicElementar* e : depending) {
    const quint16 k = KindOf(e);
    if (k == QLOT_DrawDataSequence)
      e->PropertyChangeCalcDrawPictDC();
    else if (k == QLOT_DrawGraphicLegend)
      e->CalcDrawCanvas();
    else
      continue;
    // The rectangle is read after the recalculation, so it covers the element as it now stands.
    // Kinds other than data sequences and legends were skipped and are not refreshed.
    AddRectToUpdNew(e->ScreenRefreshRectangle);
  }
}

// ItemTypes is a bit mask in which bit n selects item type n: 5 (binary 101) takes types 0 and 2.
// An element without a legend collection of its own adds its items through LEGEND_AddItems
// instead.
void TGClass_GraphicElementar::LEGEND_CollectItems(quint8 ItemTypes, TG_Quarlo* DestinationItems) {
  if (!DestinationItems) return;
  TG_Quarlo* own = LEGEND_GetItems();
  if (!own) {
    LEGEND_AddItems(ItemTypes, DestinationItems);
    return;
  }
  for (TGClass_LegendItem* item : ItemsOf<TGClass_LegendItem>(own)) {
    const quint8 type = quint8(item->ItemType());
    // The mask has only eight bits, and the test comes first because shifting by a large type
    // value would be undefined.
    if (type < 8 && (ItemTypes >> type) & 1) DestinationItems->AddClassCopyToCollection(item);
  }
}

QString TGClass_GraphicElementar::QView_ParseQVSelectors(const QString& TranslatedText, bool UseRTFText) {
  // Cleared before the interface is asked for, so that an early return does not leave the answer
  // of a previous text behind.
  HasSelectorContent = false;
  IQuarloGraphic* graphic = nullptr;
  if (!GetGraphicInterface(graphic)) return TranslatedText;
  bool had = false;
  const QString text = graphic->QView_ReplaceSelectorContent(TranslatedText, UseRTFText, had);
  HasSelectorContent = had;
  return text;
}

TG_Quarlo* TGClass_GraphicElementar::QView_FindSelectorInstance(const QString& SelectorName) {
  IQuarloGraphic* graphic = nullptr;
  return GetGraphicInterface(graphic) ? graphic->QView_GetSelectorByName(SelectorName) : nullptr;
}

// An element that lacks one of these primitives passes null for it. The result tells whether the
// choice was assigned; the refresh at the end happens either way.
bool TGClass_GraphicElementar::AssignPropsFromPalette() {
  auto* signOutLine = QuarloDynCast<TGClass_SignOutLine>(GetSignOutLine());
  auto* outLine = QuarloDynCast<TGClass_Line>(GetOutLine());
  auto* font = QuarloDynCast<TGClass_Font>(GetFont());
  auto* symbol = QuarloDynCast<TGClass_GraphicSymbol>(GetSymbol());
  bool fontTaken = false;
  const bool assigned = AssignPaletteChoice(PaletteChoiceKind(), KindOf(this), signOutLine, outLine, font, symbol,
                                            fontTaken);
  if (fontTaken) {
    // A new font can change the size of the element, so the old area is marked before the
    // recalculation and the new one after it. Marking only the second could leave remains of the
    // old drawing.
    AddRectToUpdNew(ScreenRefreshRectangle);
    CalcDrawCanvas();
  }
  AddRectToUpdNew(ScreenRefreshRectangle);
  return assigned;
}
