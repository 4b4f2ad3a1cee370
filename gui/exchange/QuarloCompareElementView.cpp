/*
 * Feeds the compare view with the states of each node and turns a tool's number into actions on
 * the compare elements. Marking runs in two passes: the actions of the shown elements are reset,
 * then GetSyncClasses collects by state mask the elements that get a new one.
 */
#include "gui/exchange/QuarloCompareElementView.h"

#include "objectmodel/Quarlo.TypedAccess.h"
#include "ui/Quarlo.TreeViews.h"

TQuarloClassCompareView::TNodeStates TQuarloCompareElementView::NodeStates(TG_Quarlo* AObject) const {
  // An element answers from its own two states, destination as Own and source as Other, without
  // asking the base class.
  if (auto* e = QuarloDynCast<TGClass_QuarloCompareElement>(AObject)) {
    TNodeStates states;
    states.Own = e->DestinationCompareState();
    states.Other = e->SourceCompareState();
    states.Element = true;
    return states;
  }
  TNodeStates states = TQuarloClassCompareView::NodeStates(AObject);
  if (QuarloDynCast<TGClass_QuarloCompareObject>(AObject)) {
    states.Background = true;
    states.BackgroundColor = CompareObjectBackground();
  }
  return states;
}

void TQuarloCompareElementView::MarkCompareElements(int AToolTag) {
  // Other tags leave before the reset, so existing marks survive them.
  if (AToolTag < 4 || AToolTag > 8) return;
  for (QTreeWidgetItem* node : AllViewItems(TreeList()))
    if (auto* e = QuarloDynCast<TGClass_QuarloCompareElement>(ViewItemQuarlo(node)))
      e->SetElementAction(CmpElAction_Nothing);
  // The mask limits what is collected: with tag 6 an element in ccmpst_MissingClass is not
  // gathered and stays at nothing.
  TClassCompareStates states = 0;
  if (AToolTag == 4 || AToolTag == 5)
    states = CompareStateBit(ccmpst_SameClassPropsDifferent) | CompareStateBit(ccmpst_MissingClass);
  else if (AToolTag == 6 || AToolTag == 7)
    states = CompareStateBit(ccmpst_NewClass);
  else
    states = CompareStateBit(ccmpst_SameClassPropsDifferent) | CompareStateBit(ccmpst_NewClass) |
             CompareStateBit(ccmpst_MissingClass);
  QList<TG_Quarlo*> collected;
  // Tags 4 and 6 pass Colit_Selected, yet the reset above also cleared unselected elements.
  GetSyncClasses(&collected, (AToolTag == 4 || AToolTag == 6) ? TCollectItemTypes(Colit_Selected) : TCollectItemTypes(0),
                 states);
  for (TG_Quarlo* q : collected) {
    auto* e = QuarloDynCast<TGClass_QuarloCompareElement>(q);
    if (!e) continue;
    if (AToolTag == 4 || AToolTag == 5) {
      e->SetElementAction(CmpElAction_Source2Dest);
    } else if (AToolTag == 6 || AToolTag == 7) {
      e->SetElementAction(CmpElAction_DeleteDest);
    } else {
      // Tag 8 decides per element: ccmpst_MissingClass gives Source2Dest, ccmpst_NewClass gives
      // DeleteDest.
      const TClassCompareState d = e->DestinationCompareState();
      e->SetElementAction((d == ccmpst_SameClassPropsDifferent || d == ccmpst_MissingClass) ? CmpElAction_Source2Dest
                                                                                            : CmpElAction_DeleteDest);
    }
  }
}
