// Operations that reach the tree and list views. Until the view handlers exist, an object is
// never shown and these do nothing or refuse.
#include "base/EXT_EXC.h"
#include "objectmodel/TG_OBJ.h"

void TG_Quarlo::TreeViewUI_RefreshImage() {
  if (FTreeViewHandler) RaiseInternalError("ViewHandlerNotBuilt");
}
void TG_Quarlo::TreeViewUI_RefreshChildNodes(bool) {
  if (FTreeViewHandler) RaiseInternalError("ViewHandlerNotBuilt");
}
void TG_Quarlo::TreeViewUI_RefreshNodeName() {
  if (FTreeViewHandler) RaiseInternalError("ViewHandlerNotBuilt");
}
void TG_Quarlo::TreeViewUI_CreateChildNodes() {
  if (FTreeViewHandler) RaiseInternalError("ViewHandlerNotBuilt");
}
void TG_Quarlo::AfterInitEditor() {
  if (FTreeViewHandler) RaiseInternalError("ViewHandlerNotBuilt");
}
