// The help buttons of the measurement editor's dialogs ask the help system for their topics;
// the input options answer by the page shown.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTabWidget>
#include <utility>

#include "MesEditTestTypes.h"
#include "gui/exchange/Dlg_MesEdit_CalcFormulas.h"
#include "gui/exchange/Dlg_MesEdit_InputOptions.h"
#include "gui/exchange/Dlg_MesEdit_Records.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloHelp.h"

namespace {

int AskedTopic(TQuarloButton* AHelp) {
  int asked = -1;
  SetHelpTopicHandler([&](int AHelpID) { asked = AHelpID; });
  AHelp->click();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  SetHelpTopicHandler(nullptr);
  return asked;
}

TEST(MesEditHelp, EachDialogAsksForItsTopic) {
  TMesEditTestEnvironment env;
  TDlg_MesEdit_CalcFormulas calc;
  EXPECT_EQ(AskedTopic(calc.ButtonHelp), 3860);
  TDlgAddRecords records;
  EXPECT_EQ(AskedTopic(records.ButtonHelp), 4246);
  TFrmCompact compact;
  EXPECT_EQ(AskedTopic(compact.ButtonHelp), 3827);
  TDlg_MesEdit_MesPointLink link;
  EXPECT_EQ(AskedTopic(link.ButtonHelp), 3824);
  TDlg_MesEdit_InputOptions options;
  EXPECT_EQ(AskedTopic(options.ButtonHelp), 3851);
  options.Pages->setCurrentWidget(options.PageDisplay);
  EXPECT_EQ(AskedTopic(options.ButtonHelp), 3850);
  options.Pages->setCurrentWidget(options.PageController);
  EXPECT_EQ(AskedTopic(options.ButtonHelp), 10815);
}

// The help pictures the input options in its modes 1 to 3 (its property "HelpCtrlClassMode"),
// one page each, and each page answers its own topic.
TEST(MesEditHelp, TheInputOptionsShowThePageOfTheHelpMode) {
  TMesEditTestEnvironment env;
  for (const auto& [mode, topic] : {std::pair{1, 3851}, std::pair{2, 3850}, std::pair{3, 10815}}) {
    SCOPED_TRACE(mode);
    TDlg_MesEdit_InputOptions options;
    options.setProperty("HelpCtrlClassMode", mode);
    options.SetHelpCtrlClassMode(true);
    EXPECT_EQ(AskedTopic(options.ButtonHelp), topic);
  }
}

}  // namespace
