#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <memory>

#include "FakeViewHandlers.h"
#include "base/ProcessState.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "support/TestSupport.h"

namespace {

QPoint ScreenCentre() {
  const QSize s = QGuiApplication::primaryScreen()->geometry().size();
  return QPoint(s.width() / 2, s.height() / 2);
}

}  // namespace

TEST(UIBridge, NothingIsSetAtStartAndEveryQuestionTakesItsDefault) {
  TQuarloUIBridge& b = QuarloUIBridge();
  const bool anySet = b.UIOnGetCurrentActiveForm() || b.UIOnGetCurrentActiveCenter() ||
                      b.UIOnInstallObjectType() || b.UIOnGetSaveFileName() || b.UIOnGetOpenFileName() ||
                      b.UIOnCompareClasses() || b.UIOnChooseGraphicLinkDatabase() ||
                      b.UIOnInputQueryParams() || b.UIOnQuerySequence() || b.UIOnDatabaseOpen() ||
                      b.UIOnProjectOpen() || b.UIOnShowProtokoll() || b.UIOnShowException() ||
                      b.UIOnAskDatatypeModelChange() || b.UIOnShowObjectTypeVersion() ||
                      b.UIOnDisplayDocument() || b.UIOnSelectKelvorTemplate() ||
                      b.UIOnDuplicateUGL_Borhole() || b.UIOnSelectLinkObject() || b.UIOnDatabaseLogin() ||
                      b.UIOnShowDBDataSequenceError() || b.UIOnShowErrorMessage();
  EXPECT_FALSE(anySet);
  EXPECT_EQ(b.UICurrentActiveForm(), nullptr);
  EXPECT_EQ(b.ApplicationMainForm(), nullptr);
  EXPECT_EQ(b.UICurrentActiveCenter(), ScreenCentre());
  ShowViewWarning("not shown", "anywhere");  // no handler: the no-dialog service shows nothing
}

TEST(UIBridge, CentreComesFromCallbackThenMainFormThenScreen) {
  TQuarloUIBridge& b = QuarloUIBridge();
  auto main = std::make_unique<QWindow>();
  main->setGeometry(100, 50, 801, 401);
  b.SetApplicationMainForm(main.get());
  EXPECT_EQ(b.UICurrentActiveCenter(), QPoint(500, 250));

  b.SetUIOnGetCurrentActiveCenter([] { return QPoint(7, 9); });
  EXPECT_EQ(b.UICurrentActiveCenter(), QPoint(7, 9));
  b.SetUIOnGetCurrentActiveCenter(nullptr);

  // A main form that is gone is not read.
  main.reset();
  EXPECT_EQ(b.ApplicationMainForm(), nullptr);
  EXPECT_EQ(b.UICurrentActiveCenter(), ScreenCentre());
}

TEST(UIBridge, ResetForgetsCallbacksAndMainForm) {
  QWindow main;
  int logins = 0;
  QuarloUIBridge().SetApplicationMainForm(&main);
  QuarloUIBridge().SetUIOnDatabaseLogin([&](const QString&, QString& user, QString&, bool) {
    ++logins;
    user = "u";
    return true;
  });
  QString user, password;
  ASSERT_TRUE(QuarloUIBridge().UIOnDatabaseLogin());
  EXPECT_TRUE(QuarloUIBridge().UIOnDatabaseLogin()("db", user, password, true));
  EXPECT_EQ(user, "u");
  SetViewWarningHandler([](const QString&, const QString&) {});

  ResetProcessState();
  EXPECT_FALSE(QuarloUIBridge().UIOnDatabaseLogin());
  EXPECT_EQ(QuarloUIBridge().ApplicationMainForm(), nullptr);
  EXPECT_EQ(logins, 1);
}

TEST(ViewHandlerBase, OptionalOperationsAnswerNeutrally) {
  FakeTreeHandler tree;
  int node = 0;
  EXPECT_EQ(tree.TGE_CustomTreeViewHandler::GetStateIndex(&node), -1);
  EXPECT_EQ(tree.TGE_CustomTreeViewHandler::ScreenPosition(&node), QPoint(0, 0));
  tree.TGE_CustomTreeViewHandler::SetDetailText(&node, "x");
  tree.TGE_CustomTreeViewHandler::SetStateIndex(&node, 3);
  tree.TGE_CustomTreeViewHandler::AsTopItem(&node);
  EXPECT_TRUE(tree.Log.isEmpty());
}

TEST(ViewHandlerBase, DescLinesSplitIntoCaptionAndDescriptor) {
  struct Case {
    const char* line;
    const char* name;
    const char* descriptor;
  };
  const Case cases[] = {
      {"Sand [S]", "Sand", "S"},
      {"Sand   ", "Sand", ""},                // no brackets: the whole line, blanks cut
      {"Sand\tS", "Sand", ""},                // no bracket: up to the last TAB
      {"A [x] [y]", "A [x]", "y"},            // the last pair is the descriptor
      {"A [x [y] z]", "A", "x [y] z"},        // nested pairs stay inside the descriptor
      {"A [open", "A", ""},                   // no closing bracket
      {"A ] b", "A ] b", ""},                 // a closing bracket without an opening one
      {"[only]", "", "only"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    QString name = "stale", descriptor = "stale";
    TGE_CustomListViewHandler::SplitDescLine(QString::fromUtf8(c.line), name, descriptor);
    EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.line;
    EXPECT_EQ(descriptor, QString::fromUtf8(c.descriptor)) << c.line;
  }
}

TEST(ViewHandlerBase, AddDescItemsAddsEveryLineWithItsObjectInOneBatch) {
  FakeListHandler list;
  TStringList lines;
  int first = 1, second = 2;
  lines.AddObject("Clay [C]", &first);
  lines.AddObject("Gravel", &second);
  list.AddDescItems(lines);
  EXPECT_EQ(list.Log, (QStringList{"Begin", "Add:Clay@-1", "Add:Gravel@-1", "End"}));
  ASSERT_EQ(list.ItemsCount(), 2);
  EXPECT_EQ(list.Items[0]->Sub1, "C");
  EXPECT_EQ(list.Items[0]->Data, reinterpret_cast<TG_Object*>(&first));
  EXPECT_EQ(list.Items[1]->Sub1, "");
}
