/*
 * Sets the options of both collection types: the layout lists report a default clipboard record,
 * the reference lists name their item class, frame option 1, no hint and no minimum item count.
 */
#include "graphics/documents/TG_LayoutListCollections.h"

#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"

void TGClass_LayoutLists::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

void TGClass_LayoutReferenceLists::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.CollectionClass = TGClass_LayoutReferenceList::StaticClass();
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}
