// The program's error display (version messages of a database open go to the version
// handler, every other error to an error box) and the main form's receiver of a database's
// object-type update command.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/FakeDialogs.h"
#include "controller/QuarloErrorDisplay.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"

namespace {
EDBObjectTypeVersionError VersionError() {
  auto sets = TGClass_ObjectTypeVersionOptionSets::CreateRoot();
  sets->AddSet(QStringLiteral("2.0.0"));
  return EDBObjectTypeVersionError(
      EQuarloError::CreateStr(QStringLiteral("BOHR needs 2.0"), EC_DBObjectTypeVersion),
      std::shared_ptr<TGClass_ObjectTypeVersionOptionSets>(sets.release(), TG_ObjectDeleter()));
}

class ErrorDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    QuarloUIBridge().Reset();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
  void TearDown() override {
    QuarloUIBridge().Reset();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
  TFakeDialogs FDialogs;
};

TEST_F(ErrorDisplay, VersionMessagesGoToTheVersionHandlerAndOtherErrorsToAnErrorBox) {
  InstallQuarloErrorDisplay();
  ASSERT_TRUE(QuarloUIBridge().UIOnShowException());
  // Without a version handler the version error is shown as text too.
  QuarloUIBridge().UIOnShowException()(VersionError());
  ASSERT_EQ(FDialogs.Messages.size(), 1);
  EXPECT_TRUE(FDialogs.Messages[0].Text.contains(QStringLiteral("BOHR needs 2.0")))
      << FDialogs.Messages[0].Text.toStdString();
  EXPECT_EQ(FDialogs.Messages[0].DlgType, mtError);
  int shown = 0;
  QuarloUIBridge().SetUIOnShowObjectTypeVersion([&](TG_Quarlo* ASets) {
    ++shown;
    EXPECT_EQ(ASets->ItemCount(), 1);
  });
  QuarloUIBridge().UIOnShowException()(VersionError());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(FDialogs.Messages.size(), 1);  // no box besides the version dialog
  // A plain error of the same category carries no version messages: a box.
  ShowQuarloError(EQuarloError::CreateStr(QStringLiteral("no connection"), EC_DBObjectTypeVersion));
  ASSERT_EQ(FDialogs.Messages.size(), 2);
  EXPECT_TRUE(FDialogs.Messages[1].Text.contains(QStringLiteral("no connection")));
  EXPECT_EQ(shown, 1);
}

TEST_F(ErrorDisplay, TheMainFormHandsTheDatabaseOfCommand85ToTheObjectTypeUpdateOnce) {
  QWidget mainForm;
  auto* receiver = new TDatabaseCommandReceiver(&mainForm);
  ASSERT_EQ(QuarloUIBridge().ApplicationMainForm(), mainForm.windowHandle());
  auto value = [] { return RegReadString("System", QString(), "ObjectTypeUpdatesDB", QString()); };
  auto post = [](quint32 AWParam) {
    QCoreApplication::postEvent(QuarloUIBridge().ApplicationMainForm(), new TDatabaseApplicationCommand(AWParam, 0));
    QCoreApplication::processEvents();
  };
  RegWriteString("System", QString(), "ObjectTypeUpdatesDB", "LIVE");
  // Without the update the name stays for a later one.
  post(AM_ObjectTypeUpdatesDB);
  EXPECT_EQ(value(), QStringLiteral("LIVE"));
  QStringList updated;
  receiver->SetObjectTypeUpdate([&](const QString& AName) { updated << AName; });
  post(84);  // another command
  EXPECT_TRUE(updated.isEmpty());
  post(AM_ObjectTypeUpdatesDB);
  EXPECT_EQ(updated, QStringList{QStringLiteral("LIVE")});
  EXPECT_EQ(value(), QString());
  post(AM_ObjectTypeUpdatesDB);  // the value was taken: no second update
  EXPECT_EQ(updated.size(), 1);
  // A failing update reaches the error display.
  receiver->SetObjectTypeUpdate([](const QString&) { throw EQuarloError::CreateStr(QStringLiteral("update failed")); });
  RegWriteString("System", QString(), "ObjectTypeUpdatesDB", "LIVE");
  post(AM_ObjectTypeUpdatesDB);
  ASSERT_EQ(FDialogs.Messages.size(), 1);
  EXPECT_TRUE(FDialogs.Messages[0].Text.contains(QStringLiteral("update failed")));
}
}  // namespace
