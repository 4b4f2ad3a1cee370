/*
 * Supplies the collection options of the three list classes and the stream header of the root
 * class. The list overrides first run the base class and then pass through one shared helper,
 * which overwrites frame buttons, item class, hint and minimum count. The base call has to stay
 * first, since these four values would otherwise be open to being replaced by it.
 */
#include "exchange/conversion/TG_QuarloDeveloperDocumentation.h"

#include "objectmodel/Quarlo.CollectionOptions.h"

namespace {

// All buttons, the item class, no hint, no minimum.
void DescriptionCollectionInfo(TCollectionOptions& CollectionOptions, TG_QuarloClass AItemClass) {
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.CollectionClass = AItemClass;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

}  // namespace

void TGClass_QuarloPropertyDescriptions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DescriptionCollectionInfo(CollectionOptions, TGClass_QuarloPropertyDescription::StaticClass());
}

void TGClass_QuarloSubClassDescriptions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DescriptionCollectionInfo(CollectionOptions, TGClass_QuarloClassDescriptionRef::StaticClass());
}

void TGClass_QuarloClassDescriptions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DescriptionCollectionInfo(CollectionOptions, TGClass_QuarloClassDescription::StaticClass());
}

TSTMIdf TGClass_QuarloDeveloperDocumentation::GetStmIdf(qint16& OldStreamClassID) {
  // Set on every call, so the caller gets 0 whatever the variable held before.
  OldStreamClassID = 0;
  TSTMIdf idf;
  idf.STM_ID = QStringLiteral("Quarlo-QuarloDeveloperDocumentation");
  idf.STM_SVHi = 1;
  idf.STM_LVHi = 1;
  idf.STM_SVLo = 0;
  idf.STM_LVLo = 0;
  return idf;
}
