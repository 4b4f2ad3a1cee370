#include "gui/grid/GridFrames.h"

#include "gui/grid/FRM_LocalizeStrings.h"
#include "objectmodel/TG_ValueLists.h"

void RegisterGridFrames(TQuarloFrameClasses& Registry) {
  // A language entry shows the texts of all the list's languages with its own row chosen.
  Registry.Register<TGFRM_LocalizeStrings>(TGClass_LocalizeStrings::StaticClass());
  Registry.Register<TGFRM_LocalizeStrings>(TGClass_LocalizeString::StaticClass());
}
