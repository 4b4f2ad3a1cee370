#pragma once
// The owning collections of layout lists (the query-view layouts keep one as child 2) and
// of layout reference lists (made by the query-view layouts at run time).
#include "graphics/documents/TG_LayoutLists.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_LayoutLists : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LayoutLists, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_LayoutList))
 public:
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_LayoutLists() = default;
};

class TGClass_LayoutReferenceLists : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LayoutReferenceLists, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_LayoutReferenceList))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_LayoutReferenceLists() = default;
};
