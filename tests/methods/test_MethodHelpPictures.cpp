// The help pictures of the query and layer-query method forms: every help row that names one
// of them finds its form without an object manager, and its picture shows the form, not a
// blank; every Help button of the method forms the help knows asks for its form's topic.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QSet>
#include <memory>

#include "../ui/AppMessageReceiver.h"
#include "MethodsTestSupport.h"
#include "help/QuarloHelpControls.h"
#include "help/QuarloHelper.h"
#include "methods/QuarloObjectManager.h"
#include "support/TestPictureFolder.h"
#include "ui/Q3BForm.h"

namespace {

// The colours of the picture: a blank has one, a form with captions, edits and texts many.
int Colours(const QImage& AImage) {
  QSet<QRgb> colours;
  for (int y = 0; y < AImage.height(); y += 2)
    for (int x = 0; x < AImage.width(); x += 2) colours.insert(AImage.pixel(x, y));
  return int(colours.size());
}

class MethodHelpPictures : public MethodsTest {};

TEST_P(MethodHelpPictures, EveryRowOfTheQueryMethodFormsIsPictured) {
  ClearHelpControlRegistrations();
  RegisterQueryMethodHelpForms();
  const QStringList forms = {"TMethClassAndCalc",      "TQLQNewDlg",           "TQLQDeleteDlg",
                             "TMeth_QLQ_Path",         "TMeth_QLQ_Manager",    "TMethBuildObjectGroup",
                             "TMethDeleteObjectQuery", "TMethDeleteObjectGroup", "TMethDuplicateObjectQuery"};
  TG_QuarloHelpRoot root;
  QSet<QString> pictured;
  int rows = 0;
  for (const TQuarloHelpTopicRow& row : QuarloHelpTopicRows()) {
    const QString name = QString::fromLatin1(row.HelpCtrlClass);
    if (!forms.contains(name)) continue;
    SCOPED_TRACE(row.HelpClassID);
    ++rows;
    ASSERT_TRUE(FindHelpControlClass(name).IsForm()) << name.toStdString();
    const QImage image = root.FindHelpClassByID(row.HelpClassID)->GetControlClassImage();
    EXPECT_GT(image.width(), 100) << name.toStdString();
    EXPECT_GT(image.height(), 60) << name.toStdString();
    EXPECT_GE(Colours(image), 8) << name.toStdString() << ": no form drawn";
    pictured.insert(name);
    ASSERT_TRUE(QDir().mkpath(TestPictureFolder()));
    EXPECT_TRUE(image.save(TestPictureFolder() + QStringLiteral("/help_row_%1.png").arg(row.HelpClassID)));
  }
  EXPECT_EQ(rows, 11) << "the help rows of these forms";
  EXPECT_EQ(pictured.size(), forms.size());
}

// A form with a help topic per mode, made as the help makes it for each of its rows, answers
// that row's topic: the mode number reached the form.
TEST_P(MethodHelpPictures, EachHelpModeOfAFormWithSeveralTopicsShowsItsRowsTopic) {
  ClearHelpControlRegistrations();
  RegisterMethodHelpForms();
  const QStringList forms = {"TMethDatabaseCreateConnection", "TMeth_Import_MeasurementData", "TMethImportSon2Loc",
                             "TMeth_ImportObjectGroup"};
  int rows = 0;
  for (const TQuarloHelpTopicRow& row : QuarloHelpTopicRows()) {
    const QString name = QString::fromLatin1(row.HelpCtrlClass);
    if (!forms.contains(name)) continue;
    SCOPED_TRACE(QStringLiteral("help row %1, %2 mode %3")
                     .arg(row.HelpClassID)
                     .arg(name)
                     .arg(row.HelpCtrlClassMode)
                     .toStdString());
    ++rows;
    const THelpControlClass control = FindHelpControlClass(name);
    ASSERT_TRUE(control.IsForm());
    std::unique_ptr<TQuarloSubForm> form(control.Form(row.HelpCtrlClassMode));
    form->SetHelpCtrlClassMode(true);  // as the help does before its picture
    EXPECT_EQ(form->GetHelpID(), row.HelpClassID);
  }
  EXPECT_EQ(rows, 16) << "the help rows of these forms";
}

// Every Help button of every method form and tool the help knows, clicked as a user clicks
// it, asks the main form for that form's own topic (its GetHelpID; 56 for a form without
// one). A Help button is one captioned "&Help" or "Help", or named for help.
TEST_P(MethodHelpPictures, EveryHelpButtonAsksForItsFormsTopic) {
  ClearHelpControlRegistrations();
  RegisterMethodHelpForms();
  TAppMessageReceiver mainForm;
  mainForm.winId();
  QuarloUIBridge().SetApplicationMainForm(mainForm.windowHandle());
  const auto isHelp = [](const QAbstractButton* AButton) {
    return AButton->text() == ResStr(2684) || AButton->text() == ResStr(3005) ||
           AButton->objectName().contains(QStringLiteral("Help"));
  };
  QSet<QString> made;
  QStringList clicked;
  for (const TQuarloHelpTopicRow& row : QuarloHelpTopicRows()) {
    const QString name = QString::fromLatin1(row.HelpCtrlClass);
    const THelpControlClass control = FindHelpControlClass(name);
    if (!control.IsForm() || made.contains(name)) continue;
    made.insert(name);
    SCOPED_TRACE(name.toStdString());
    std::unique_ptr<TQuarloSubForm> form(control.Form(row.HelpCtrlClassMode));
    form->SetHelpCtrlClassMode(true);
    form->show();
    QCoreApplication::processEvents();
    const int id = form->GetHelpID();
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
      if (!isHelp(button) || !button->isVisibleTo(form.get()) || !button->isEnabled()) continue;
      SCOPED_TRACE(button->objectName().toStdString());
      mainForm.Received.clear();
      ClickAsUser(button);
      QCoreApplication::sendPostedEvents();
      EXPECT_EQ(mainForm.Received, (QList<QPair<quint32, qint32>>{{AM_HelpTopic, id < 0 ? 56 : id}}));
      clicked << name;
    }
  }
  QuarloUIBridge().SetApplicationMainForm(nullptr);
  // The table the sweep must reach: each of these forms shows a Help button in its picture.
  for (const char* form : {"TMethCheckImportValues", "TMethDatabaseCreateConnection", "TMethDatabaseDeleteConnection",
                           "TMethDatabaseProperties", "TMethLocationCreate", "TMethProjectDelete", "TMethClassAndCalc",
                           "TMeth_Import_MeasurementData"})
    EXPECT_TRUE(clicked.contains(QLatin1String(form))) << form;
}

INSTANTIATE_TEST_SUITE_P(Servers, MethodHelpPictures, QUARLO_NAVIGATION_SERVERS);

}  // namespace
