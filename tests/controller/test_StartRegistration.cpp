// The controller's start registers the legacy stream classes it reads (the collection, the
// object-type definitions and the dictionaries) and the frames of the class library.
#include <gtest/gtest.h>

#include "controller/QuarloServiceController_U.h"
#include "gui/exchange/FRM_ParameterViews.h"
#include "gui/grid/FRM_LocalizeStrings.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_FieldDefs.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/TG_StringResources.h"
#include "legacy/Quarlo.LegacyObjectTypes.h"
#include "objecttypes/TG_MaskRegistration.h"

TEST(ControllerLegacyRegistration, ObjectTypeDefinitionClassesAreRegisteredAtStart) {
  InitControllerGlobals();
  EXPECT_EQ(FindSObjectClass(SObjectID_TColl), TColl::StaticClass());
  EXPECT_EQ(FindSObjectClass(2081), TLTO_LTP::StaticClass());
  EXPECT_EQ(FindSObjectClass(2076), TLTO_LocType::StaticClass());
  EXPECT_EQ(FindSObjectClass(2084), TLTO_LocTypeVar::StaticClass());
  EXPECT_EQ(FindSObjectClass(2080), TLTO_LocStrs::StaticClass());
  EXPECT_EQ(FindSObjectClass(2071), TLTO_StrEntrys::StaticClass());
  EXPECT_EQ(FindSObjectClass(2070), TLTO_TblFldEntry::StaticClass());
  FreeStringResources();
}

TEST(ControllerStartRegistration, TheFieldUnitsFrameIsRegisteredAtStart) {
  InitControllerGlobals();
  EXPECT_EQ(QuarloFrameClasses().FindClassType(TGFrame_FieldDefUnits::StaticClass()),
            FrameClassOf<TGFRM_FieldDef_FieldUnit>());
  // A language entry opens the texts of its list, as the list itself does.
  EXPECT_EQ(QuarloFrameClasses().FindClassType(TGClass_LocalizeString::StaticClass()),
            FrameClassOf<TGFRM_LocalizeStrings>());
  EXPECT_EQ(QuarloFrameClasses().FindClassType(TGClass_LocalizeStrings::StaticClass()),
            FrameClassOf<TGFRM_LocalizeStrings>());
  FreeStringResources();
}

TEST(ControllerStartRegistration, TheMaskChoiceDialogIsInstalledAtStart) {
  SetSelectInputMaskHook({});
  InitControllerGlobals();
  EXPECT_TRUE(bool(SelectInputMaskHook()));
  EXPECT_TRUE(bool(CreateSystemInputMaskRegistration()->OnSelectInputMask));
  FreeSystemInputMaskRegistration();
  SetSelectInputMaskHook({});
  FreeStringResources();
}
