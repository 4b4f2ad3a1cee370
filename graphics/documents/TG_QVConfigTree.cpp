/*
 * Derives the check state of the tree's nodes from the layout graphic above it, and edits that
 * graphic's list of quick-view classes when a node is toggled. Both directions match nodes to list
 * entries by class name. Toggling changes the list alone; the states follow when SetCheckState
 * runs again.
 */
#include "graphics/documents/TG_QVConfigTree.h"

#include "graphics/documents/TG_Graphic.h"
#include "objectmodel/TG_StringResources.h"

QString TGClass_QVC_XYChart::GetUserClassName() { return ResStr(7548); }
QString TGClass_QVC_DataSeq::GetUserClassName() { return ResStr(1066); }
QString TGClass_QVConfigTree::GetUserClassName() { return ResStr(3512); }

TGClass_Graphic* TGClass_QVConfigTree::Graphic() const { return ParentAs<TGClass_Graphic>(this); }

namespace {

void SetStates(TGClass_Graphic& G, TGClass_GraphicQVClasses& Classes, TG_Quarlo& Node) {
  // A node at -1 is skipped, but the recursion below still reaches its children.
  if (Node.StateIndex != -1) {
    const bool handled = G.QView_GetQVClassHandler(&Node) != nullptr;
    const bool listed = Classes.FindQVClass(Node.ClassName()) != nullptr;
    Node.StateIndex = listed ? (handled ? 1 : 3) : (handled ? 2 : 4);
    Node.TreeViewUI_SetStateIndex(Node.StateIndex);
  }
  for (TG_Object* item : Node.Items())
    if (TG_Quarlo* q = item->AsQuarlo()) SetStates(G, Classes, *q);
}

}  // namespace

void TGClass_QVConfigTree::SetCheckState() {
  TGClass_Graphic* g = Graphic();
  if (!g) return;
  SetStates(*g, *g->GetQVConfig()->GetGraphicQVClasses(), *this);
}

void TGClass_QVConfigTree::TreeViewUI_ToggleNodeState(TG_Quarlo* NodeClass, qint32 Idx) {
  TGClass_Graphic* g = Graphic();
  if (!g || !NodeClass) return;
  TGClass_GraphicQVClasses* classes = g->GetQVConfig()->GetGraphicQVClasses();
  TGClass_GraphicQVClass* listed = classes->FindQVClass(NodeClass->ClassName());
  if (Idx == 1) {
    // Keeps a repeated tick from adding a second entry for the class.
    if (listed) return;
    const quint16 id = QuarloClassRegistry().GetQuarloClassGUID(NodeClass->ClassName());
    AddItemOf<TGClass_GraphicQVClass>(classes)->SetQVClassID(id);
    return;
  }
  // Index 3 falls through without effect, as does unticking an unlisted class.
  if ((Idx == 2 || Idx == 4) && listed) classes->FreeCollectionItem(listed);
}
