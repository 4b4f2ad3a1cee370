// The measurement editor's calculation and input-option dialogs, shown modally by a small
// owner as the editor does: the formula tree, the three ways to calculate with their checks
// (8822, 8826, 8827, the destination already computed: 10429), the single formula kept per
// data type; the input options stored in the option records and the settings, the colour
// rules, Cancel, the controller page; the keyboard and the pictures.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include "KeyboardWalk.h"
#include "MesEditTestTypes.h"
#include "base/EXT_INIT.h"
#include "exchange/import/TG_MesEditOptions.h"
#include "gui/exchange/Dlg_MesEdit_CalcFormulas.h"
#include "gui/exchange/Dlg_MesEdit_InputOptions.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "support/DialogButtons.h"

namespace {

// A message as the user reads it (the box wraps its text).
std::string Flat(const QString& AText) { return AText.simplified().toStdString(); }
// The name is matched together with its brackets at the end of the entry, so PH finds "... [PH]"
// but not an entry that merely contains PH. When no entry fits the result is -1, which
// setCurrentIndex takes as no selection, so a wrong name shows up in the checks that follow.
int EntryOf(QComboBox* ABox, const QString& AFieldName) {
  for (int i = 0; i < ABox->count(); ++i)
    if (ABox->itemText(i).endsWith(u'[' + AFieldName + u']')) return i;
  return -1;
}

// One data type carries three formulas that differ in what the dialog does with them: an active
// one with a condition, an inactive one, and an active one for duplicates. Calc and System receive
// what the dialog hands back on OK. Both stay alive between two Run calls, so a test that opens
// the dialog twice empties Calc in between.
class MesEditCalcFormulas : public ::testing::Test {
 protected:
  void SetUp() override {
    Type = NewMesEditDataType();
    // The arguments are name, destination field, formula text and active flag. The prefix is
    // written in small letters here and in capitals in the condition below; the tree has to drop
    // both forms along with the dollar signs.
    Ph = AddTestFormula(*Type, QStringLiteral("pH check"), QStringLiteral("PH"), QStringLiteral("gwc:$TEMP$ * 2"), true);
    Ph->SetOverwrite(true);
    Ph->SetCondition(QStringLiteral("$GWC:TEMP$ > 0"));
    Note = AddTestFormula(*Type, QStringLiteral("note"), QStringLiteral("T_NOTE"), QStringLiteral("'x'"), false);
    // This formula is active but runs on duplicates only. The tree leaves it out, yet it still
    // counts among the active formulas in System and still blocks TEMP as a destination.
    AddTestFormula(*Type, QStringLiteral("dup"), QStringLiteral("TEMP"), QStringLiteral("1"), true)->SetExecuteOnDuplicate(true);
    Calc = TGClass_CalcFormulas::CreateRoot();
    System = TGClass_CalcFormulas::CreateRoot();
  }
  // The editor's part: set the fields, show modally (the runner drives the shown dialog).
  int Run(const std::function<void(TDlg_MesEdit_CalcFormulas&)>& ADrive) {
    // A fresh dialog for each call, so whatever a second opening shows comes from the settings or
    // the fixture's objects and not from the earlier dialog. The same type serves as DataType and
    // SysDataType.
    TDlg_MesEdit_CalcFormulas d;
    d.DataType = Type.get();
    d.SysDataType = Type.get();
    d.CalcFormulas = Calc.get();
    d.SystemFormulas = System.get();
    d.PrepareDestFieldList();
    // The runner takes the place of the modal event loop: it shows the dialog, lets ADrive press
    // the buttons and returns the result they left. It refers to this call's ADrive, so it is
    // valid only while this call lasts, and the next Run installs its own. An ASSERT that fails
    // inside ADrive leaves only that function; the dialog is still hidden and the test goes on.
    SetQuarloModalRunner([&](QDialog& ADialog) {
      ADialog.show();
      ADrive(static_cast<TDlg_MesEdit_CalcFormulas&>(ADialog));
      ADialog.hide();
      return ADialog.result();
    });
    return RunQuarloModal(d);
  }
  // Members are built in the order of declaration and destroyed in reverse, so the environment
  // exists before the type and the formula lists and outlives them.
  TMesEditTestEnvironment Env;
  TQuarloPtr<TGClass_MeasurementDataType> Type;
  // Ph and Note point to formulas in the list of Type. They must not be used after a test has
  // called FreeAll on that list.
  TGClass_CalcFormula* Ph = nullptr;
  TGClass_CalcFormula* Note = nullptr;
  TQuarloPtr<TGClass_CalcFormulas> Calc, System;
};

// Checks the tree's contents first with two visible formulas, then with none, and in between the
// switch to the single-formula mode, which takes away the check boxes.
TEST_F(MesEditCalcFormulas, TheTreeListsTheFormulasButThoseOfDuplicates) {
  Run([](TDlg_MesEdit_CalcFormulas& d) {
    QTreeWidgetItem* root = d.SysFormualsList->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("Groundwater"));
    // The picture of a row is kept as an index under Qt::UserRole + 2, which lets the test tell
    // the rows apart without comparing pixels.
    EXPECT_EQ(root->data(0, Qt::UserRole + 2).toInt(), MesEditCalcImageRoot);
    // Three formulas were added and two are listed, because the one for duplicates is left out.
    ASSERT_EQ(root->childCount(), 2);
    QTreeWidgetItem* ph = root->child(0);
    // Column 0 shows the caption of the destination field and not its name PH. Columns 1 to 3 hold
    // name, formula and condition, so "gwc:$TEMP$ * 2" reads "TEMP * 2" and "$GWC:TEMP$ > 0" reads
    // "TEMP > 0".
    EXPECT_EQ(ph->text(0), QStringLiteral("pH value"));
    EXPECT_EQ(ph->text(1), QStringLiteral("pH check"));
    EXPECT_EQ(ph->text(2), QStringLiteral("TEMP * 2"));
    EXPECT_EQ(ph->text(3), QStringLiteral("TEMP > 0"));
    EXPECT_EQ(ph->data(0, Qt::UserRole + 2).toInt(), MesEditCalcImageOverwrite);
    EXPECT_EQ(root->child(1)->data(0, Qt::UserRole + 2).toInt(), MesEditCalcImageFormula);
    EXPECT_EQ(ph->data(0, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Only active formulas, and back.
    d.CBOnlyActive->click();
    // Of the two listed formulas only "pH check" is active, so one row remains; the second click
    // brings "note" back.
    EXPECT_EQ(d.SysFormualsList->topLevelItem(0)->childCount(), 1);
    d.CBOnlyActive->click();
    EXPECT_EQ(d.SysFormualsList->topLevelItem(0)->childCount(), 2);
    // The single-formula mode has no check boxes; its group is enabled, the others not.
    EXPECT_FALSE(d.GBSingle->isEnabled());
    d.RBSingle->click();
    // The test asks isValid because an absent check state converted with toInt gives 0, the same
    // number as Qt::Unchecked.
    EXPECT_FALSE(d.SysFormualsList->topLevelItem(0)->child(0)->data(0, Qt::CheckStateRole).isValid());
    EXPECT_TRUE(d.GBSingle->isEnabled());
    EXPECT_FALSE(d.CBOnlyActive->isEnabled());
    EXPECT_FALSE(d.RBSubTypes->isVisible());
    ClickCancel(d);
  });
  // Every formula only for duplicates: the root alone, without check boxes.
  Type->CalcFormulas()->FreeAll();
  AddTestFormula(*Type, QStringLiteral("dup"), QStringLiteral("TEMP"), QStringLiteral("1"), true)->SetExecuteOnDuplicate(true);
  Run([](TDlg_MesEdit_CalcFormulas& d) {
    ASSERT_EQ(d.SysFormualsList->topLevelItemCount(), 1);
    EXPECT_EQ(d.SysFormualsList->topLevelItem(0)->childCount(), 0);
    EXPECT_FALSE(d.SysFormualsList->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    ClickCancel(d);
  });
}

// Follows two presses of OK in one dialog: the first is refused, the second accepted. The lists
// are compared after both, since the refused press has already filled System.
TEST_F(MesEditCalcFormulas, SelectedFormulas) {
  // Nothing ticked: 8822, the dialog stays, the active formulas went to SystemFormulas.
  const int result = Run([&](TDlg_MesEdit_CalcFormulas& d) {
    d.ButtonOK->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(Env.Messages.Texts.size(), 1);
    EXPECT_EQ(Flat(Env.Messages.Texts.first()), Flat(ResStr(8822)));
    EXPECT_EQ(Env.Messages.Captions.first(), QStringLiteral("Calculation"));
    // The two are "pH check" and the formula for duplicates; "note" is inactive and does not
    // count.
    EXPECT_EQ(System->ItemCount(), 2);
    // Ticking the inactive formula: it is calculated (made active), the active ones are the
    // system's; the next OK emptied SystemFormulas first.
    d.SysFormualsList->topLevelItem(0)->child(1)->setCheckState(0, Qt::Checked);
    d.ButtonOK->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  ASSERT_EQ(Calc->ItemCount(), 1);
  EXPECT_EQ(Calc->CalcFormula(0)->Name(), QStringLiteral("note"));
  // The formula in Calc is active while Note stays inactive, so the dialog hands over a formula of
  // its own and does not switch the one in the data type.
  EXPECT_TRUE(Calc->CalcFormula(0)->Active());
  EXPECT_FALSE(Note->Active());  // the data type's formula is untouched
  // Still two and not four: the second OK did not add to what the refused one had left.
  EXPECT_EQ(System->ItemCount(), 2);
  // The default given here is the opposite of the expected value, so a setting that was not
  // written would fail the check.
  EXPECT_FALSE(RegReadBool(MesEditRegistryKey, QStringLiteral("GWC"), QStringLiteral("CalcSingleFormula"), true));
}

// Walks through the refusals of the single-formula mode in turn, then applies a formula from the
// tree, edits it and accepts. A second opening shows what was stored.
TEST_F(MesEditCalcFormulas, ASingleFormula) {
  const int result = Run([&](TDlg_MesEdit_CalcFormulas& d) {
    d.RBSingle->click();
    EXPECT_EQ(d.CBDestination->currentIndex(), -1);
    d.ButtonOK->click();
    // value(0) gives an empty text when there was no message, so a missing message fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(Flat(Env.Messages.Texts.value(0)), Flat(ResStr(8826)));
    // [PH] is computed by an active formula of the data type: warning, hint, OK disabled.
    d.CBDestination->setCurrentIndex(EntryOf(d.CBDestination, QStringLiteral("PH")));
    EXPECT_FALSE(d.ButtonOK->isEnabled());
    EXPECT_EQ(d.IMDestination->toolTip(), ResStr(10429));
    EXPECT_EQ(d.IMDestination->property("ImageIndex").toInt(), MesEditCalcImageWarning);
    // TEMP is written by the active formula kept for duplicates: also refused.
    d.CBDestination->setCurrentIndex(EntryOf(d.CBDestination, QStringLiteral("TEMP")));
    EXPECT_FALSE(d.ButtonOK->isEnabled());
    // The formula that writes T_NOTE is inactive, so the field is free: OK comes back and the hint
    // is emptied.
    d.CBDestination->setCurrentIndex(EntryOf(d.CBDestination, QStringLiteral("T_NOTE")));
    EXPECT_TRUE(d.ButtonOK->isEnabled());
    EXPECT_TRUE(d.IMDestination->toolTip().isEmpty());
    // Blanks alone count as no formula. The destination is valid by now, so the check of the
    // formula text is the one that answers.
    d.EDFormula->setText(QStringLiteral("   "));
    d.ButtonOK->click();
    EXPECT_EQ(Flat(Env.Messages.Texts.value(1)), Flat(ResStr(8827)));
    // "Apply selected available formula" takes the tree's formula.
    d.SysFormualsList->setCurrentItem(d.SysFormualsList->topLevelItem(0));
    EXPECT_FALSE(d.BTApply->isEnabled());
    d.SysFormualsList->setCurrentItem(d.SysFormualsList->topLevelItem(0)->child(1));
    ASSERT_TRUE(d.BTApply->isEnabled());
    d.BTApply->click();
    EXPECT_EQ(d.ChosenDestination(), QStringLiteral("T_NOTE"));
    EXPECT_EQ(d.EDFormula->text(), QStringLiteral("'x'"));
    d.CBDestination->setCurrentIndex(EntryOf(d.CBDestination, QStringLiteral("T_NOTE")));
    // The blanks at both ends are there to be trimmed: the formula must come out as "$PH$ + 1" and
    // the condition as "$PH$ > 0", both in Calc and at the next opening.
    d.EDFormula->setText(QStringLiteral("  $PH$ + 1 "));
    d.EDCondition->setText(QStringLiteral(" $PH$ > 0  "));
    EXPECT_FALSE(d.CBOnlyComplete->isChecked());  // taken from the applied formula
    d.CBOverwrite->setChecked(true);
    d.CBOnlyComplete->setChecked(true);
    // This box sets ProvideText. It is switched off while the two boxes above are switched on, so
    // mixed-up boxes would show in the checks below.
    d.CBText->setChecked(false);
    d.ButtonOK->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  ASSERT_EQ(Calc->ItemCount(), 1);
  TGClass_CalcFormula* f = Calc->CalcFormula(0);
  EXPECT_EQ(f->Formula(), QStringLiteral("$PH$ + 1"));
  EXPECT_EQ(f->Condition(), QStringLiteral("$PH$ > 0"));
  EXPECT_EQ(f->Destination(), QStringLiteral("T_NOTE"));
  EXPECT_TRUE(f->Active());
  EXPECT_TRUE(f->Overwrite());
  EXPECT_TRUE(f->OnlyComplete());
  EXPECT_FALSE(f->ProvideText());
  EXPECT_EQ(System->ItemCount(), 2);  // the active formulas of the data type
  EXPECT_TRUE(RegReadBool(MesEditRegistryKey, QStringLiteral("GWC"), QStringLiteral("CalcSingleFormula"), false));
  // The next opening shows them again.
  Calc->FreeAll();
  // The fields are read without choosing the mode or a destination again, so their contents can
  // only come from the settings. Calc was emptied before, and the count of 0 after Cancel shows
  // that Cancel adds nothing.
  Run([](TDlg_MesEdit_CalcFormulas& d) {
    EXPECT_EQ(d.EDFormula->text(), QStringLiteral("$PH$ + 1"));
    EXPECT_EQ(d.EDCondition->text(), QStringLiteral("$PH$ > 0"));
    EXPECT_EQ(d.ChosenDestination(), QStringLiteral("T_NOTE"));
    EXPECT_TRUE(d.CBOverwrite->isChecked());
    EXPECT_TRUE(d.CBOnlyComplete->isChecked());
    ClickCancel(d);
  });
  EXPECT_EQ(Calc->ItemCount(), 0);
}

// The formula editor is a replaceable function that gets a formula, a caption and the text to
// change. When it returns true, the text it left in AText goes into the field.
TEST_F(MesEditCalcFormulas, TheFormulaEditorReplacesTheText) {
  TDlg_MesEdit_CalcFormulas::SetFormulaEditor([&](TGClass_CalcFormula& AFormula, const QString& ACaption, QString& AText) {
    // The formula handed to the editor must have the data type as its parent.
    EXPECT_EQ(AFormula.ParentQuarlo, Type.get());
    EXPECT_EQ(ACaption, QStringLiteral("Formula"));
    AText += QStringLiteral(" + 1");
    return true;
  });
  Run([](TDlg_MesEdit_CalcFormulas& d) {
    d.RBSingle->click();
    d.EDFormula->setText(QStringLiteral("$PH$"));
    d.BTFormula->click();
    EXPECT_EQ(d.EDFormula->text(), QStringLiteral("$PH$ + 1"));
    ClickCancel(d);
  });
  // The function is set for the class and not for one dialog, and it refers to this fixture. It
  // has to be removed before the fixture goes, or a later test could call it with objects that no
  // longer exist.
  TDlg_MesEdit_CalcFormulas::SetFormulaEditor(nullptr);
}

TEST_F(MesEditCalcFormulas, KeyboardAndPicture) {
  const int result = Run([](TDlg_MesEdit_CalcFormulas& d) {
    d.RBSingle->click();
    // A formula row must be current here, since otherwise BTApply is disabled, cannot take the
    // focus and would be missing from the order below.
    d.SysFormualsList->setCurrentItem(d.SysFormualsList->topLevelItem(0)->child(0));
    ExpectEveryControlReachable(d);
    ExpectTabOrder(d, {d.RBSelected, d.SysFormualsList, d.CBDestination, d.EDFormula, d.BTFormula,
                       d.EDCondition, d.CBOverwrite, d.CBOnlyComplete, d.CBText, d.BTApply, d.RBAllVisible,
                       d.ButtonHelp, d.ButtonOK, d.ButtonCancel});
    d.RBSelected->click();
    ExpectTabOrder(d, {d.SysFormualsList, d.CBOnlyActive, d.RBAllVisible, d.ButtonOK});
    // At least one formula has to be ticked before Enter; with none ticked OK would report 8822
    // and keep the dialog open.
    d.SysFormualsList->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("Dlg_MesEdit_CalcFormulas")).isEmpty());
    EXPECT_EQ(PressKey(d, Qt::Key_Return), QDialog::Accepted);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(Calc->ItemCount(), 1);
  // Emptied so that the count of 0 after Escape says something about the second run and not about
  // the first.
  Calc->FreeAll();
  EXPECT_EQ(Run([](TDlg_MesEdit_CalcFormulas& d) { PressKey(d, Qt::Key_Escape); }), QDialog::Rejected);
  EXPECT_EQ(Calc->ItemCount(), 0);
}

// The dialog works on three objects: the editor-wide options, the record of this data type and the
// data type itself. The tests compare them with the settings afterwards, because OK, Cancel and
// the reset button reach different ones.
class MesEditInputOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    Type = NewMesEditDataType();
    Options = TGClass_MesEdit_Options::CreateRoot();
    Record = TGClass_MesEdit_DatTypOptions::CreateRoot();
    Record->ReadFromRegistry(Type.get());
  }
  int Run(const std::function<void(TDlg_MesEdit_InputOptions&)>& ADrive, bool* AReset = nullptr) {
    TDlg_MesEdit_InputOptions d;
    d.MesEdit_Options = Options.get();
    d.DataTypeOptions = Record.get();
    d.DataType = Type.get();
    SetQuarloModalRunner([&](QDialog& ADialog) {
      ADialog.show();
      ADrive(static_cast<TDlg_MesEdit_InputOptions&>(ADialog));
      ADialog.hide();
      return ADialog.result();
    });
    const int result = RunQuarloModal(d);
    // The flag is a field of the dialog, which ends with this function, so it is copied out before
    // the return.
    if (AReset) *AReset = d.RulerReset;
    return result;
  }
  QString Stored(const char* AName) const {
    return RegReadString(MesEditRegistryKey, QStringLiteral("GWC"), QString::fromLatin1(AName), QStringLiteral("<none>"));
  }
  TMesEditTestEnvironment Env;
  TQuarloPtr<TGClass_MeasurementDataType> Type;
  TQuarloPtr<TGClass_MesEdit_Options> Options;
  TQuarloPtr<TGClass_MesEdit_DatTypOptions> Record;
};

TEST_F(MesEditInputOptions, ColourRulesAndTheTimeStepAreStored) {
  // One rule has a colour without a field checked here, the other a colour name in capitals that
  // still has to reach the green field.
  Record->GetColorList()->SetText(QStringLiteral("yellow;PH > 9\r\nGREEN;PH < 5\r\n"));
  Record->TimeSpanMinute = 15;
  const int result = Run([](TDlg_MesEdit_InputOptions& d) {
    EXPECT_EQ(d.Pages->currentWidget(), d.PageInput);
    EXPECT_EQ(d.SEMinutes->value(), 15);
    EXPECT_EQ(d.EDGreen->text(), QStringLiteral("PH < 5"));
    EXPECT_TRUE(d.EDBlue->text().isEmpty());
    d.EDGreen->clear();
    // The blanks are trimmed and the field name is put in capitals, so " ph > 7 " is stored as
    // "blue;PH > 7".
    d.EDBlue->setText(QStringLiteral(" ph > 7 "));
    d.CBFastInput->setChecked(true);
    d.SEHours->setValue(2);
    d.ButtonOK->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // Two rules went in and one comes out: green was cleared, yellow is not taken over, and blue is
  // new.
  ASSERT_EQ(Record->GetColorList()->Count(), 1);
  EXPECT_EQ(Record->GetColorList()->GetString(0), QStringLiteral("blue;PH > 7"));
  EXPECT_EQ(Stored("Color0"), QStringLiteral("blue;PH > 7"));
  EXPECT_EQ(Stored("Color1"), QString());
  EXPECT_EQ(Stored("Color2"), QString());
  EXPECT_TRUE(Record->FastInput());
  EXPECT_EQ(Record->TimeSpanHour, 2);
  EXPECT_EQ(RegReadInteger(MesEditRegistryKey, QStringLiteral("GWC"), QStringLiteral("FastInput_Hour"), -1), 2);
  EXPECT_EQ(RegReadInteger(MesEditRegistryKey, QStringLiteral("GWC"), QStringLiteral("FastInput_Minute"), -1), 15);
  // Read back as the editor does: the yellow rule is gone.
  auto back = TGClass_MesEdit_DatTypOptions::CreateRoot();
  back->ReadFromRegistry(Type.get());
  EXPECT_EQ(back->TimeSpanHour, 2);
  qint32 color = 0, style = 0;
  // 8 meets PH > 7 and gets the blue rule's colour. 4 would have met the cleared green rule PH <
  // 5, so finding nothing for it shows that this rule is gone too.
  EXPECT_TRUE(back->GetColorByExpr(QStringLiteral("PH"), 8, color, style));
  EXPECT_EQ(color, 16711680);
  EXPECT_FALSE(back->GetColorByExpr(QStringLiteral("PH"), 4, color, style));
}

// The choice in the list of defaults goes into the record at once and Cancel does not take it
// back, while the check box is carried over by OK only. The settings stay as they were in both
// cases.
TEST_F(MesEditInputOptions, CancelKeepsTheStoreButTheChosenDefaultsStay) {
  RegWriteInteger(MesEditRegistryKey, QStringLiteral("GWC"), QStringLiteral("Defaults"), 0);
  Record->ReadFromRegistry(Type.get());
  const int result = Run([](TDlg_MesEdit_InputOptions& d) {
    EXPECT_EQ(d.LBDefaults->currentRow(), 0);
    d.LBDefaults->setCurrentRow(2);  // "copy last record"
    d.CBBelowLimit->setChecked(true);
    d.ButtonCancel->click();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(Record->RecordDefault(), 2);
  EXPECT_FALSE(Record->BelowLimitColor());
  EXPECT_EQ(RegReadInteger(MesEditRegistryKey, QStringLiteral("GWC"), QStringLiteral("Defaults"), -1), 0);
  EXPECT_EQ(Stored("BelowLimitColor"), QStringLiteral("<none>"));
}

TEST_F(MesEditInputOptions, StandardDefaultsAreWrittenAsTheDefaultRecord) {
  // Index 8 is PH, as the stored line "PH=7.5=-" shows.
  Record->DataDefaults()->SetValue(8, QStringLiteral("7.5"));
  Run([](TDlg_MesEdit_InputOptions& d) {
    d.LBDefaults->setCurrentRow(1);
    d.ButtonOK->click();
  });
  const QString text = Stored("DefaultValues");
  // Only the beginning and the end of the stored text are compared: the two section lines and the
  // last field. What stands between them is left open.
  EXPECT_TRUE(text.startsWith(QStringLiteral("[MESDEFAULTS]\r\n[GWC]\r\n"))) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral("\r\nPH=7.5=-"))) << text.toStdString();
  auto back = TGClass_MesEdit_DatTypOptions::CreateRoot();
  back->ReadFromRegistry(Type.get());
  EXPECT_EQ(back->RecordDefault(), 1);
  EXPECT_EQ(back->DataDefaults()->GetValue(8), QStringLiteral("7.5"));
}

// Three openings share the same objects, so the order matters: OK with changed values, the reset
// button, and a data type without controller support. The date is set to 100 before each one,
// which makes a reset to -1 visible.
TEST_F(MesEditInputOptions, TheControllerPage) {
  ASSERT_TRUE(Type->INFO_SupportsTimeLineRuler());
  Type->LastUserRulerMinDate = 100;
  Options->SetRulerRangeEditType(tlre_buttonedit);
  Run([](TDlg_MesEdit_InputOptions& d) {
    EXPECT_TRUE(d.Pages->isTabVisible(d.Pages->indexOf(d.PageController)));
    EXPECT_TRUE(d.RBButtonEdit->isChecked());
    EXPECT_TRUE(d.CBUseRuler->isChecked());
    d.Pages->setCurrentWidget(d.PageController);
    EXPECT_EQ(d.GetHelpID(), 10815);
    d.RBEdit->setChecked(true);
    d.CBUseRuler->setChecked(false);
    d.CBKeepDataType->setChecked(true);
    d.ButtonOK->click();
  });
  EXPECT_EQ(Options->GetRulerRangeEditType(), tlre_edit);
  EXPECT_TRUE(Options->SaveRulerRangeBetweenDataType());
  EXPECT_FALSE(Record->CurrentUserUseRuler());
  EXPECT_EQ(Type->LastUserRulerMinDate, -1);  // not kept between measuring points
  EXPECT_EQ(Stored("UseTimeRangeController"), QStringLiteral("0"));
  EXPECT_EQ(Stored("SaveControllerRange"), QStringLiteral("0"));
  // The editor-wide record is not written by the dialog.
  EXPECT_EQ(RegReadInteger(MesEditRegistryKey, QString(), QStringLiteral("ControllerEditType"), -1), -1);

  // The reset button closes with OK and stores nothing else.
  Type->LastUserRulerMinDate = 100;
  bool reset = false;
  EXPECT_EQ(Run([](TDlg_MesEdit_InputOptions& d) {
              // Changed only to see it lost: the reset button returns Accepted like OK, yet the
              // record keeps its old FastInput.
              d.CBFastInput->setChecked(true);
              d.BTReset->click();
            }, &reset),
            QDialog::Accepted);
  EXPECT_TRUE(reset);
  EXPECT_EQ(Type->LastUserRulerMinDate, -1);
  EXPECT_FALSE(Record->FastInput());

  // Without controller support the page is hidden and its values untouched.
  RegEraseSection(MesEditRegistryKey, QStringLiteral("GWC"));
  Type->SetOptionBit(MesDataTypeOpt::WithoutDateTime, true);
  Type->LastUserRulerMinDate = 100;
  Run([](TDlg_MesEdit_InputOptions& d) {
    EXPECT_FALSE(d.Pages->isTabVisible(d.Pages->indexOf(d.PageController)));
    // Mode 3 normally brings up the controller page. As that page is hidden here, the input page
    // must stay current.
    d.SetHelpPictureMode(3);
    EXPECT_EQ(d.Pages->currentWidget(), d.PageInput);
    d.ButtonOK->click();
  });
  EXPECT_EQ(Stored("UseTimeRangeController"), QStringLiteral("<none>"));
  EXPECT_EQ(Stored("SaveControllerRange"), QStringLiteral("<none>"));
  // The same OK set the date to -1 in the first opening; without the page it keeps its 100.
  EXPECT_EQ(Type->LastUserRulerMinDate, 100);
}

TEST_F(MesEditInputOptions, KeyboardAndPictures) {
  Record->GetColorList()->SetText(QStringLiteral("green;PH >= 7@B\r\nred;PH < 5\r\n"));
  Run([](TDlg_MesEdit_InputOptions& d) {
    d.LBDataType->setText(QStringLiteral("Groundwater [GWC]"));
    ExpectEveryControlReachable(d);
    // The mode is changed twice below because Tab only reaches the controls of the page in front,
    // so each page is walked and pictured on its own.
    ExpectTabOrder(d, {d.CBFastInput, d.SEYears, d.SEMonths, d.SEDays, d.SEHours, d.SEMinutes, d.LBDefaults,
                       d.ButtonHelp, d.ButtonOK, d.ButtonCancel});
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("Dlg_MesEdit_InputOptions")).isEmpty());
    d.SetHelpPictureMode(2);
    ExpectEveryControlReachable(d);
    ExpectTabOrder(d, {d.EDGreen, d.EDBlue, d.EDRed, d.CBBelowLimit, d.ButtonOK});
    EXPECT_EQ(d.GetHelpID(), 3850);
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("Dlg_MesEdit_InputOptions_Display")).isEmpty());
    d.SetHelpPictureMode(3);
    ExpectEveryControlReachable(d);
    // Of the choices for the edit type only the checked button is named, as Tab stops at the
    // checked one of a radio group.
    ExpectTabOrder(d, {d.RBButtonEdit, d.CBUseRuler, d.CBKeepMesPoint, d.CBKeepDataType, d.BTReset, d.ButtonOK});
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("Dlg_MesEdit_InputOptions_Controller")).isEmpty());
    EXPECT_EQ(PressKey(d, Qt::Key_Escape), QDialog::Rejected);
  });
  EXPECT_EQ(Run([](TDlg_MesEdit_InputOptions& d) {
              // This box belongs to the display page while the input page is in front. Setting it
              // works all the same, and Enter stores the values of the pages that are not showing
              // too.
              d.CBBelowLimit->setChecked(true);
              PressKey(d, Qt::Key_Return);
            }),
            QDialog::Accepted);
  EXPECT_TRUE(Record->BelowLimitColor());
}

}  // namespace
