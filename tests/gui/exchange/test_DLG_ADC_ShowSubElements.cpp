// The dialog of enclosed objects: the boxes set and fixed by the level it opens at, its help
// topic, and the picture of its help form (level 4).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "gui/exchange/DLG_ADC_ShowSubElements.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloHelp.h"

namespace {

TEST(ADCSubParamsDialog, TheLevelSetsTheBoxes) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  struct TCase {
    int Level;
    const char* Expected;  // projects, objects, measuring points: x/o checked, upper case enabled
  };
  for (const TCase& c : {TCase{3, "x X X"}, TCase{4, "o x X"}, TCase{2, "o o x"}, TCase{5, "o o x"}}) {
    TDlg_ADCSubParams dialog(c.Level);
    QStringList state;
    for (TQuarloCheckBox* b : {dialog.CBProjects, dialog.CBObjects, dialog.CBMesPoints}) {
      const QString s = b->isChecked() ? QStringLiteral("x") : QStringLiteral("o");
      state << (b->isEnabled() ? s.toUpper() : s);
    }
    EXPECT_EQ(state.join(u' '), QLatin1String(c.Expected)) << c.Level;
  }
  int asked = 0;
  SetHelpTopicHandler([&](int AHelpID) { asked = AHelpID; });
  TDlg_ADCSubParams dialog(4);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Show enclosed objects"));
  dialog.ButtonHelp->click();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  SetHelpTopicHandler(nullptr);
  EXPECT_EQ(asked, 2022);
  EXPECT_FALSE(SaveTestPicture(dialog, QStringLiteral("Dlg_ADCSubParams")).isEmpty());
}

}  // namespace
