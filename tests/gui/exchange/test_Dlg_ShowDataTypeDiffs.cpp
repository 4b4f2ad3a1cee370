// The data-type differences dialog: the legend and the enabling by kind, the options OK
// writes (long-name differences only, a refused addition with its question, the skip box
// that never clears), unit differences that block OK, cancelling, the saved list with the
// user's list separator and quoting, the check through the installed dialog, and its picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "base/FormatSettings.h"
#include "base/Quarlo.CodePages.h"
#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_DataTypeDiffsCheck.h"
#include "gui/exchange/Dlg_ShowDataTypeDiffs.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloImages.h"
#include "base/FakeDialogs.h"

namespace {

using TKinds = std::initializer_list<TMeasurementDataTypeDiffType>;

// Tests the differences dialog on lists built by hand. Fill appends one entry per kind, Open binds
// the list to a new dialog and shows it, and the tests then click its widgets and compare
// AddObjectOptions, the messages asked or the file written. One test goes through
// ExecuteShowDataTypeDiffsDialog instead and answers from inside its modal loop. The fixture owns
// the list and outlives the dialogs, which hold a plain pointer to it; the language and the format
// settings are global to the process.
class DataTypeDiffsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConversionClasses();
    LoadAllStringResources();
    // Some expected captions are English literals, such as "Proceed", and not read from the
    // resources.
    UserLanguage = gstr_english;
    CreateGlobalImages();
    Diffs = TGClass_MeasurementDataTypeDiffs::CreateRoot();
  }
  // The format settings are global, and the test of the saved list switches them to German.
  void TearDown() override { SetFormatSettings(TFormatSettings::FromSystemLocale()); }
  // Appends to the list without clearing it. The parameter number grows only for entries that are
  // not a missing data type, because ++n sits in the other branch: a missing data type followed by
  // two missing parameters gives "(All)", "P1" and "P2". The description carries the number of the
  // kind, so a row can be told by its text.
  void Fill(TKinds AKinds) {
    int n = 0;
    for (TMeasurementDataTypeDiffType k : AKinds) {
      auto* d = AddItemOf<TGClass_MeasurementDataTypeDiff>(Diffs.get());
      d->SetDataTypeDiffType(k);
      d->SetDataTypeName(QStringLiteral("Water analysis (WA)"));
      d->SetSourceParameterName(k == measdtdt_DataTypeMissing ? QStringLiteral("(All)")
                                                              : QStringLiteral("P%1").arg(++n));
      d->SetDiffDescription(QStringLiteral("difference %1").arg(int(k)));
    }
  }
  std::unique_ptr<TDlg_ShowDataTypeDiffs> Open() {
    auto dialog = std::make_unique<TDlg_ShowDataTypeDiffs>();
    dialog->DataTypeDiffs = Diffs.get();
    // ShowDiffs reads the list, so the pointer has to be set first. AddObjectOptions stays
    // untouched here; a test that needs a starting value sets it afterwards.
    dialog->ShowDiffs();
    return dialog;
  }
  TQuarloPtr<TGClass_MeasurementDataTypeDiffs> Diffs;
  TFakeDialogs Dialogs;
};

TEST_F(DataTypeDiffsDialog, LegendCountsAndEnablingByKind) {
  Fill({measdtdt_DataTypeMissing, measdtdt_ParameterMissing, measdtdt_ParameterMissing,
        measdtdt_ParameterLongNameDiff, measdtdt_ParameterUnitDiff});
  auto d = Open();
  EXPECT_EQ(d->LV->topLevelItemCount(), 5);
  // The first column shows the kind by its icon alone and has no text.
  EXPECT_TRUE(d->LV->topLevelItem(0)->text(0).isEmpty());
  EXPECT_FALSE(d->LV->topLevelItem(0)->icon(0).isNull());
  // Rows keep the order of the list. Row 0 is the missing data type, which takes no number, so the
  // first parameter stands in row 1.
  EXPECT_EQ(d->LV->topLevelItem(1)->text(2), QStringLiteral("P1"));
  // The legend appends the number of entries of a kind to its text. Missing parameters are the one
  // kind filled in twice, hence the 2 here and the 1 in the other two labels.
  EXPECT_EQ(d->LL1->text(), ResStr(4683) + QStringLiteral(" (2)"));
  EXPECT_EQ(d->LL4->text(), ResStr(5171) + QStringLiteral(" (1)"));
  EXPECT_EQ(d->LL2->text(), ResStr(4685) + QStringLiteral(" (1)"));
  // The unit difference blocks OK further down but leaves both add boxes enabled and checked.
  EXPECT_TRUE(d->CBAddDataTypes->isEnabled() && d->CBAddDataTypes->isChecked());
  EXPECT_TRUE(d->CBAddParameters->isEnabled() && d->CBAddParameters->isChecked());
  EXPECT_TRUE(d->LT2->isEnabled());
  EXPECT_FALSE(d->ButtonOK->isEnabled());  // a unit difference blocks the copy
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Datatype comparison"));
  EXPECT_EQ(d->ButtonOK->text(), QStringLiteral("Proceed"));
}

TEST_F(DataTypeDiffsDialog, OptionsWrittenByOK) {
  // One pass of the dialog: Before goes in, the two flags set the boxes, Answers feeds the
  // question, and After, Accepted and Questions are what must come out.
  struct TCase {
    const char* Name;
    TKinds Kinds;
    bool UncheckDataTypes, CheckSkip;
    std::deque<int> Answers;
    TAddObjectOptions Before, After;
    bool Accepted;
    int Questions;
  };
  const TAddObjectOptions handle = MeasurementOption_HandleMeasurements, types = MeasurementOption_AddMissingDataTypes,
                          params = MeasurementOption_AddMissingMesParameters,
                          skip = MeasurementOption_SkipEmptyDataTypes;
  // Example of a row: "refused, yes" starts with handle, types and params, the data type box is
  // unchecked and the question is answered with mrYes. The dialog closes as accepted after one
  // question, and the types option is gone, leaving handle and params.
  const TCase cases[] = {
      // Only long names: both add boxes off, OK sets both options.
      {"long names", {measdtdt_ParameterLongNameDiff}, false, false, {}, handle, handle | types | params, true, 0},
      // A refused addition asks; No keeps the dialog open and the options as they were.
      {"refused, no", {measdtdt_DataTypeMissing}, true, false, {mrNo}, handle | types | params, handle | params, false, 1},
      {"refused, yes", {measdtdt_DataTypeMissing}, true, false, {mrYes}, handle | types | params, handle | params, true, 1},
      // An unchecked skip box never clears the option; a checked one sets it.
      {"skip kept", {measdtdt_ParameterMissing}, false, false, {}, handle | skip, handle | types | params | skip, true, 0},
      {"skip set", {measdtdt_ParameterMissing}, false, true, {}, handle, handle | types | params | skip, true, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share the fixture's list and Fill only appends, so entries of the case before
    // would mix in. The dialog of that case is already destroyed, since it lives for one pass of
    // the loop.
    Diffs->FreeAll();
    Fill(c.Kinds);
    Dialogs.Messages.clear();
    Dialogs.MessageAnswers = c.Answers;
    auto d = Open();
    if (c.Kinds.size() == 1 && *c.Kinds.begin() == measdtdt_ParameterLongNameDiff) {
      EXPECT_FALSE(d->CBAddDataTypes->isEnabled() || d->CBAddDataTypes->isChecked());
      EXPECT_FALSE(d->CBAddParameters->isEnabled() || d->CBAddParameters->isChecked());
      EXPECT_TRUE(d->ButtonOK->isEnabled());
    }
    // OK starts from this value and changes single options in it, so it has to be set before the
    // click.
    d->AddObjectOptions = c.Before;
    // Opening leaves the box checked when a data type is missing, so the refusal has to be made
    // after Open.
    if (c.UncheckDataTypes) d->CBAddDataTypes->setChecked(false);
    d->CBSkipEmptyDataTypes->setChecked(c.CheckSkip);
    d->ButtonOK->click();
    EXPECT_EQ(d->AddObjectOptions, c.After);
    EXPECT_EQ(d->result() == QDialog::Accepted, c.Accepted);
    // An assertion that ends the test, because the first message is read below and must exist.
    ASSERT_EQ(Dialogs.Messages.size(), c.Questions);
    if (c.Questions) {
      EXPECT_EQ(Dialogs.Messages[0].DlgType, mtWarning);
      EXPECT_EQ(Dialogs.Messages[0].Caption, ResStr(4681));
      EXPECT_TRUE(Dialogs.Messages[0].Text.contains(ResStr(5172)));
      // With No as the default, confirming the question unread keeps the dialog open.
      EXPECT_EQ(Dialogs.Messages[0].DefaultResult(), mrNo);
    }
  }
}

TEST_F(DataTypeDiffsDialog, ShowingWritesOptionsOnlyOnOK) {
  Fill({measdtdt_ParameterMissing});
  for (bool ok : {false, true}) {
    // Set anew in each pass, because the call writes its outcome into this variable.
    TAddObjectOptions options = MeasurementOption_HandleMeasurements | MeasurementOption_SkipEmptyDataTypes;
    QString heading;
    // The call below blocks in its own modal loop. The timer is queued beforehand, fires once that
    // loop runs, finds the dialog as the active modal widget and ends the loop by a click. The
    // captured locals are still alive then, as the call has not returned.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<TDlg_ShowDataTypeDiffs*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      // Read while the dialog is open; the test has no access to it after the call.
      heading = d->LBHelp->text();
      if (ok)
        d->ButtonOK->click();
      else
        d->ButtonCancel->click();
    });
    EXPECT_EQ(ExecuteShowDataTypeDiffsDialog(*Diffs, QStringLiteral("TargetDB"), options), ok);
    EXPECT_EQ(heading, ResStr(4682) + QStringLiteral(" - Target database: TargetDB"));
    // OK sets both add options although just a parameter was missing. Cancel leaves the two
    // starting options as they were.
    EXPECT_EQ(options, ok ? MeasurementOption_HandleMeasurements | MeasurementOption_SkipEmptyDataTypes |
                                MeasurementOption_AddMissingDataTypes | MeasurementOption_AddMissingMesParameters
                          : MeasurementOption_HandleMeasurements | MeasurementOption_SkipEmptyDataTypes);
  }
}

TEST_F(DataTypeDiffsDialog, SavedListUsesTheListSeparatorAndQuotesWhereNeeded) {
  Fill({measdtdt_ParameterMissing, measdtdt_ParameterUnitDiff});
  // Holds both characters that call for quoting: the semicolon, which is the German list
  // separator, and the double quote. The field is put in quotes and its inner quotes are doubled,
  // so mg/l; "µS/cm" is written as "mg/l; ""µS/cm""".
  ItemAs<TGClass_MeasurementDataTypeDiff>(Diffs.get(), 1)->SetDiffDescription(QStringLiteral("mg/l; \"µS/cm\""));
  SetFormatSettings(TFormatSettings::German());
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/diffs.csv");
  Dialogs.FileAnswers = {file};
  auto d = Open();
  d->ButtonSave->click();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // A line holds the description, the parameter and the data type, without a heading line, and
  // ends with CR LF. The expected text goes through the same system code page as the file.
  EXPECT_EQ(bytes, UnicodeToAnsiCodePage(QStringLiteral("difference 1;P1;Water analysis (WA)\r\n"
                                                        "\"mg/l; \"\"µS/cm\"\"\";P2;Water analysis (WA)\r\n"),
                                         SystemCodePage()));
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.contains('\xB5'));  // µ in the 8-bit code page, not UTF-8
  // A cancelled file dialog writes nothing.
  Dialogs.FileAnswers = {QString()};
  // The file of the first save has to go, or the check below would find it whatever the second
  // click did.
  QFile::remove(file);
  d->ButtonSave->click();
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(DataTypeDiffsDialog, Picture) {
  // Without a unit difference, so that the picture shows the dialog with OK enabled.
  Fill({measdtdt_DataTypeMissing, measdtdt_ParameterMissing, measdtdt_ParameterLongNameDiff});
  auto d = Open();
  // Open does not set the heading with the target database; that comes with
  // ExecuteShowDataTypeDiffsDialog, so the picture gets it by hand.
  d->LBHelp->setText(ResStr(4682) + QStringLiteral(" - Target database: Archive"));
  d->show();
  d->resize(760, 560);
  EXPECT_FALSE(SaveTestPicture(*d, QStringLiteral("Dlg_ShowDataTypeDiffs")).isEmpty());
}

}  // namespace
