// Every frame and dialog of the grid library shows its captions whole in English and in
// German (each label, check box and radio button caption measured with its font metrics
// against its room, as support/FrameCaptionFit.h does for every library).
#include <gtest/gtest.h>

#include "gui/grid/DLG_BaseEdit_Sep3Quarlo.h"
#include "gui/grid/DLG_SearchCodeDialog.h"
#include "gui/grid/DLG_SmallValueDialogs.h"
#include "gui/grid/Dlg_SelectUserEditUnit.h"
#include "gui/grid/FRM_FieldDefUnits.h"
#include "gui/grid/FRM_LocalizeStrings.h"
#include "gui/grid/GridFrames.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/FrameCaptionFit.h"
#include "tables/TG_FieldDefs.h"
#include "ui/QuarloImages.h"

namespace {
using namespace caption_fit;

TEST(GridFrameCaptions, EveryFrameAndDialogShowsItsCaptionsWholeInEnglishAndGerman) {
  LoadAllStringResources();
  CreateGlobalImages();
  std::vector<TCaptionSubject> subjects{FrameOf<TGFRM_LocalizeStrings>(),  FrameOf<TGFRM_FieldDefUnits>(),
                                        WindowOf<TDLG_Sep3Quarlo>(),       WindowOf<TDlgSearchCode>(),
                                        WindowOf<TDlgSelDesc>(),           WindowOf<TQuarloValuePopupDialog>(),
                                        WindowOf<TFRM_Dlg_StringDict>(),   WindowOf<TFRM_Dlg_Date>(),
                                        WindowOf<TDlgInpStr>(),            WindowOf<TDlgSelectUserEditUnit>(),
                                        WindowOf<TDlgEditLocalizeStrings>()};
  AddFramesRegisteredBy(subjects, &RegisterGridFrames);
  EXPECT_EQ(subjects.size(), 11u) << "a frame of the registration not listed here";
  const QStringList cut = CutCaptionsInEnglishAndGerman(subjects);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// The library's registration binds the texts in several languages and each of their language
// entries to the texts frame, so that every window showing an object tree (the graphic
// window's element tree as well as the controller's) opens it for either node; it leaves a
// field's units key to the field-unit frame.
TEST(GridFrameCaptions, TheTextsFrameIsBoundToTheListAndItsLanguageEntries) {
  TQuarloFrameClasses registry;
  RegisterGridFrames(registry);
  EXPECT_EQ(registry.FindClassType(TGClass_LocalizeStrings::StaticClass()), FrameClassOf<TGFRM_LocalizeStrings>());
  EXPECT_EQ(registry.FindClassType(TGClass_LocalizeString::StaticClass()), FrameClassOf<TGFRM_LocalizeStrings>());
  // A field's units key is the field-unit frame's of gui/exchange, not this library's.
  EXPECT_EQ(registry.FindClassType(TGFrame_FieldDefUnits::StaticClass()), nullptr);
}

}  // namespace
