// The help pictures of the query and layer-query method forms: every help row that names one
// of them finds its form without an object manager, and its picture shows the form, not a
// blank.
#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <memory>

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

INSTANTIATE_TEST_SUITE_P(Servers, MethodHelpPictures, QUARLO_NAVIGATION_SERVERS);

}  // namespace
