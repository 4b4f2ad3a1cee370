#pragma once
// The layer-code tree behind the dictionaries' check and translation of coded layer fields
// and behind the layer-code check dialog. The dialog's library sees only the object types, so
// the context that brings the tree of the ground description to it lives here, where every
// library is in reach.
#include <memory>

#include "gui/grid/DLG_BaseEdit_Sep3Quarlo.h"

class TQuarloTreeSEP3;

// ILayerCodeSyntaxTree on one layer-code tree. Node ids are the pre-order positions of the
// nodes in the tree last built.
std::unique_ptr<ILayerCodeSyntaxTree> CreateLayerCodeSyntaxTree();

// The context of the dialog: loaded dictionaries and the layer-code tree.
class TLayerCodeCheckContext : public ILayerCodeCheckContext {
 public:
  TGClass_Dictionary* DictionaryByDescriptor(const QString& ADescriptor) override;
  std::unique_ptr<ILayerCodeSyntaxTree> CreateSyntaxTree() override { return CreateLayerCodeSyntaxTree(); }
};

// Sets the code tree of the dictionaries (SetSEP3CodeTree) and the dialog's context
// (SetLayerCodeCheckContext); called at program start. The process-state reset clears both.
void InstallLayerCodeTrees();
