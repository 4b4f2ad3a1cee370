// The comparison-list frames: the list with its entries in a grid (add through the entry
// dialog, delete, move up and down, the table written back, nothing changeable without system
// editing) and one entry (field name in upper case, the value in the user's format with
// message 6927, the checks 6931, 6930, 6932); the keyboard and the pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include "KeyboardWalk.h"
#include "MesEditTestTypes.h"
#include "base/FormatSettings.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/UnitTestSystem.h"
#include "gui/exchange/ExchangeFrames.h"
#include "gui/exchange/FRM_CompList.h"
#include "gui/grid/Dlg_SelectUserEditUnit.h"
#include "gui/grid/QuarloCxGrid.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "support/TestPictures.h"
#include "tables/TG_CompList.h"
#include "tables/TG_Table.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloModalRun.h"
#include "ui/Quarlo.EditControls.h"

namespace {

// Trims the text and turns each run of white space, line breaks included, into one blank, so that
// messages compare equal however they are wrapped: " a\n  b " becomes "a b". A std::string is
// returned because gtest prints it readably.
std::string Flat(const QString& AText) { return AText.simplified().toStdString(); }

// Finds the frame class registered for the object, creates the frame without a parent and returns
// it bound and filled. The caller owns it through the returned pointer. TFrame has to be the frame
// type registered for the kind of object passed in. With no class registered the test is marked as
// failed and the result is empty, which is why callers check it with ASSERT_TRUE.
template <class TFrame>
std::unique_ptr<TFrame> FrameFor(TG_Quarlo* AObject) {
  TQuarloFrameClasses classes;
  RegisterExchangeFrames(classes);
  TQ3PropertyFrameClass cls = classes.FindClass(AObject, nullptr);
  // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded here
  // and the early return follows by hand.
  EXPECT_NE(cls, nullptr);
  if (!cls) return {};
  std::unique_ptr<TFrame> frame(dynamic_cast<TFrame*>(cls->Create(nullptr)));
  frame->SetPropertyClassObject(AObject, nullptr);
  frame->SetupEdits();
  return frame;
}

// Gives each test a data type with one group and one list of two entries, PH at index 0 and TEMP
// at index 1. The tests rely on this order and on the values 6.5 and 25. Type keeps the whole tree
// alive; List only points into it.
class CompListFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    Type = NewMesEditDataType();
    auto* group = AddItemOf<TGClass_CompListGroup>(Type->CompareLists());
    group->SetGroupName(QStringLiteral("Rules"));
    List = AddItemOf<TGClass_CompList>(group->CompLists());
    List->SetListName(QStringLiteral("Drinking water"));
    List->SetShort(QStringLiteral("DW"));
    List->SetStand(QStringLiteral("2023-06-24"));
    List->CompListFields()->AddField(QStringLiteral("PH"), 6.5, QStringLiteral("-"))->SetDecimals(1);
    List->CompListFields()->AddField(QStringLiteral("TEMP"), 25, QString::fromUtf8("°C"))->SetDecimals(0);
  }
  void TearDown() override {
    // The dialog and chooser hooks are static and outlive a test. The lambdas set there capture
    // local variables by reference, so they must be gone before another test can call them.
    TGFRM_CompList::SetEntryDialog(nullptr);
    TGfrm_CompListField::SetFieldChooser(nullptr);
    QCoreApplication::sendPostedEvents();
  }
  // Lists the field names in entry order, so one comparison covers count, order and content.
  QStringList Names() const {
    QStringList names;
    for (int i = 0; i < List->CompListFields()->Count(); ++i) names << List->CompListFields()->Field(i)->FieldName();
    return names;
  }
  // Declared first, so it is built before the data type and destroyed after it.
  TMesEditTestEnvironment Env;
  TQuarloPtr<TGClass_MeasurementDataType> Type;
  TGClass_CompList* List = nullptr;
};

TEST_F(CompListFrames, TheListAndItsEntries) {
  auto frame = FrameFor<TGFRM_CompList>(List);
  ASSERT_TRUE(frame);
  // Only the list was handed over; the frame finds the data type above it by itself.
  EXPECT_EQ(frame->FMeasurementDataType, Type.get());
  EXPECT_EQ(frame->tbx_ListName->text(), QStringLiteral("Drinking water"));
  EXPECT_EQ(frame->lbl_ListName->text(), QStringLiteral("List name:"));
  ASSERT_EQ(frame->FTable->RecordCount(), 2);
  // Column 1 holds the field name, column 0 the long name and column 2 the value. The fixture
  // never sets a long name on the entry.
  EXPECT_EQ(frame->FTable->GetRecord(0)->GetValue(1), QStringLiteral("PH"));
  EXPECT_EQ(frame->FTable->GetRecord(0)->GetValue(0), QStringLiteral("pH value"));
  frame->tbx_Short->setText(QStringLiteral("TW"));
  EXPECT_EQ(List->Short(), QStringLiteral("TW"));
  // Down is disabled on the last entry, Up on the first.
  frame->FocusRow(1);
  EXPECT_FALSE(frame->btn_Down->isEnabled());
  EXPECT_TRUE(frame->btn_Up->isEnabled());
  // Moves TEMP from row 1 to row 0. The focus goes with the entry, so the states of Up and Down
  // swap.
  frame->btn_Up->click();
  EXPECT_EQ(Names(), (QStringList{"TEMP", "PH"}));
  EXPECT_EQ(frame->FocusedRow(), 0);
  EXPECT_FALSE(frame->btn_Up->isEnabled());
  EXPECT_TRUE(frame->btn_Down->isEnabled());
  EXPECT_EQ(frame->FTable->GetRecord(0)->GetValue(1), QStringLiteral("TEMP"));
  // Add through the entry dialog; Cancel adds nothing.
  TGFRM_CompList::SetEntryDialog([](TGClass_CompListField&) { return false; });
  // The dialog refuses, so the count must still be 2 afterwards.
  frame->btn_Add->click();
  EXPECT_EQ(List->CompListFields()->Count(), 2);
  TGFRM_CompList::SetEntryDialog([&](TGClass_CompListField& AEntry) {
    // A new entry already belongs to the list while its dialog is open, unlike the copy used for
    // editing further down.
    EXPECT_EQ(AEntry.ParentQuarlo, List->CompListFields());
    AEntry.SetFieldName(QStringLiteral("T_NOTE"));
    AEntry.SetValue(3);
    return true;
  });
  frame->btn_Add->click();
  EXPECT_EQ(Names(), (QStringList{"TEMP", "PH", "T_NOTE"}));
  EXPECT_EQ(frame->FTable->RecordCount(), 3);
  // The new entry takes the focus; row 2 is the last one, so Down is disabled.
  EXPECT_EQ(frame->FocusedRow(), 2);
  EXPECT_FALSE(frame->btn_Down->isEnabled());
  // Editing a copy, assigned back on OK.
  TGFRM_CompList::SetEntryDialog([](TGClass_CompListField& AEntry) {
    // The copy has no parent, so changes made in the dialog stay out of the list until it is
    // accepted.
    EXPECT_EQ(AEntry.ParentQuarlo, nullptr);
    AEntry.SetValue(7.5);
    return true;
  });
  frame->EditEntry(1);
  // The order is now TEMP, PH, T_NOTE, so index 1 is PH, whose value goes from 6.5 to 7.5 in both
  // the entry and its row.
  EXPECT_EQ(List->CompListFields()->Field(1)->Value(), 7.5);
  EXPECT_EQ(frame->FTable->GetRecord(1)->GetValueReal(2), 7.5);
  // Delete.
  frame->FocusRow(0);
  frame->btn_Delete->click();
  EXPECT_EQ(Names(), (QStringList{"PH", "T_NOTE"}));
  // A cell edit is written back.
  frame->FTable->GetRecord(0)->SetValueReal(2, 8);
  // With TEMP deleted, row 0 is PH. The 8 was put into the table record, and this call carries it
  // over to the entry.
  frame->WriteTableBack();
  EXPECT_EQ(List->CompListFields()->Field(0)->Value(), 8);
  EXPECT_TRUE(frame->FrameIsValid(true));
}

// The grid's own keys: Insert runs the Add action (the entry dialog; a refused dialog adds
// nothing, not even a bare row), and Ctrl+Delete takes the entry of the row along, so that
// rows and entries stay one to one when the table is written back.
TEST_F(CompListFrames, TheGridsInsertAndDeleteKeysKeepRowsAndEntriesTogether) {
  auto frame = FrameFor<TGFRM_CompList>(List);
  ASSERT_TRUE(frame);
  frame->show();
  // Sends a key press and release straight to the grid's main view, since the grid's own key
  // handling is under test and not the frame's buttons. Posted events are delivered before it
  // returns, so work the grid puts off that way is done when the checks run.
  auto key = [&](int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
    QWidget* grid = frame->QuarloCxGrid->QuarloRootLevelView()->MainView();
    QKeyEvent press(QEvent::KeyPress, AKey, AModifiers);
    QApplication::sendEvent(grid, &press);
    QKeyEvent release(QEvent::KeyRelease, AKey, AModifiers);
    QApplication::sendEvent(grid, &release);
    QCoreApplication::sendPostedEvents();
  };
  frame->FocusRow(1);
  int asked = 0;
  TGFRM_CompList::SetEntryDialog([&](TGClass_CompListField&) {
    ++asked;
    return false;
  });
  key(Qt::Key_Insert);
  // The unchanged list alone would also fit a key that was ignored; the counter shows that the
  // dialog was opened exactly once.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Names(), (QStringList{"PH", "TEMP"}));
  EXPECT_EQ(frame->FTable->RecordCount(), 2);
  TGFRM_CompList::SetEntryDialog([&](TGClass_CompListField& AEntry) {
    AEntry.SetFieldName(QStringLiteral("T_NOTE"));
    AEntry.SetValue(3);
    return true;
  });
  key(Qt::Key_Insert);
  EXPECT_EQ(Names(), (QStringList{"PH", "TEMP", "T_NOTE"}));
  ASSERT_EQ(frame->FTable->RecordCount(), 3);
  EXPECT_EQ(frame->FTable->GetRecord(2)->GetValue(1), QStringLiteral("T_NOTE"));
  // Ctrl+Delete on the first row, confirmed.
  Env.Messages.Answer = mrYes;
  frame->FocusRow(0);
  key(Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(frame->FTable->RecordCount(), 2);
  EXPECT_EQ(Names(), (QStringList{"TEMP", "T_NOTE"}));
  EXPECT_TRUE(frame->FrameIsValid(true));
  // Compared again after FrameIsValid, so that a change made to the entries during validation
  // would show.
  EXPECT_EQ(Names(), (QStringList{"TEMP", "T_NOTE"}));
  // 25 is the value of TEMP; a row paired with the wrong entry would bring in another value, such
  // as the 3 of T_NOTE.
  EXPECT_EQ(List->CompListFields()->Field(0)->Value(), 25);
}

TEST_F(CompListFrames, WithoutSystemEditingTheListIsOnlyShown) {
  InitQuarloConfig(QDir::tempPath());
  // Set before the frame is built, so that the frame already finds system editing switched off
  // when it is filled.
  QuarloConfig()->ConfigSystem()->SystemEdit = false;
  auto frame = FrameFor<TGFRM_CompList>(List);
  for (QWidget* w : std::initializer_list<QWidget*>{frame->btn_Import, frame->btn_Export, frame->tbx_ListName,
                                                    frame->btn_Add, frame->btn_Delete, frame->btn_Up, frame->btn_Down})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // These two edits are read-only, while the list name above is disabled altogether.
  EXPECT_TRUE(frame->tbx_Short->isReadOnly());
  EXPECT_TRUE(frame->tbx_Stand->isReadOnly());
  EXPECT_FALSE(frame->QuarloCxGrid->isEnabled());
  frame->FocusRow(0);
  // Called directly because a click on a disabled button does nothing; the method has to refuse by
  // itself, and both entries stay.
  frame->DeleteEntry();
  EXPECT_EQ(List->CompListFields()->Count(), 2);
  // The configuration is global, so it is taken down again for the tests that follow.
  DoneQuarloConfig();
}

TEST_F(CompListFrames, TheEntryFrame) {
  TGClass_CompListField* ph = List->CompListFields()->Field(0);
  auto frame = FrameFor<TGfrm_CompListField>(ph);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->tbx_Long->text(), QStringLiteral("pH value"));
  EXPECT_EQ(frame->tbx_Value->text(), QStringLiteral("6.5"));
  EXPECT_EQ(frame->se_Decimals->value(), 1);
  // Clearing the value: 6927, the value stays.
  frame->tbx_Value->clear();
  // Qt emits textEdited only for input by the user, not for clear() or setText(), so the tests
  // emit it by hand to stand for typing.
  emit frame->tbx_Value->textEdited(QString());
  // Exactly one message: clearing the edit by code must not raise one of its own.
  ASSERT_EQ(Env.Messages.Texts.size(), 1);
  EXPECT_EQ(Flat(Env.Messages.Texts.first()), Flat(ResStr(6927)));
  EXPECT_EQ(Env.Messages.Captions.first(), QStringLiteral("List manager [Error]"));
  EXPECT_EQ(ph->Value(), 6.5);
  // Typed in the user's number format (shown with a point).
  frame->tbx_Value->setText(QStringLiteral("7") + FormatSettings().DecimalSeparator + QStringLiteral("25"));
  emit frame->tbx_Value->textEdited(frame->tbx_Value->text());
  EXPECT_EQ(ph->Value(), 7.25);
  // A second entry of one field is refused with 6930; an unknown one with 6932.
  frame->tbx_FieldName->setText(QStringLiteral(" temp "));
  emit frame->tbx_FieldName->textEdited(frame->tbx_FieldName->text());
  // The blanks are cut off and the name is put in upper case, so " temp " becomes TEMP and
  // collides with the second entry.
  EXPECT_EQ(ph->FieldName(), QStringLiteral("TEMP"));
  EXPECT_FALSE(frame->FrameIsValid(true));
  EXPECT_EQ(Flat(Env.Messages.Texts.last()), Flat(ResStr(6930)));
  // The name is set on the entry and not in the edit, so the check has to look at the entry
  // itself.
  ph->SetFieldName(QStringLiteral("NOWHERE"));
  EXPECT_FALSE(frame->FrameIsValid(true));
  EXPECT_EQ(Flat(Env.Messages.Texts.last()), Flat(ResStr(6932)));
  ph->SetFieldName(QString());
  EXPECT_FALSE(frame->FrameIsValid(true));
  EXPECT_EQ(Flat(Env.Messages.Texts.last()), Flat(ResStr(6931)));
  // The field button takes decimals, name and unit of the chosen field.
  TGfrm_CompListField::SetFieldChooser([](TGClass_MeasurementDataType&) { return QStringLiteral("PH"); });
  frame->btn_FieldName->click();
  EXPECT_EQ(ph->FieldName(), QStringLiteral("PH"));
  EXPECT_EQ(ph->FieldUnitSymbol(), QStringLiteral("-"));
  EXPECT_TRUE(frame->FrameIsValid(true));
  // A copy without an owner is not checked against the list.
  auto copy = TGClass_CompListField::CreateRoot();
  // TEMP is also in the list, and a list entry renamed to it was refused with 6930 above; without
  // an owner there is nothing to compare with.
  copy->SetFieldName(QStringLiteral("TEMP"));
  auto loose = FrameFor<TGfrm_CompListField>(copy.get());
  EXPECT_TRUE(loose->FrameIsValid(true));
}

// The unit button offers the units the entry's unit converts into (not every unit) and
// stores the chosen unit with the decimals set in the dialog; the edits show both. Cancel
// changes nothing.
TEST_F(CompListFrames, TheUnitButtonChoosesAConvertibleUnitWithItsDecimals) {
  RegisterDictionaryClasses();
  UserDataInputLanguage = gstr_german;
  // The unit system is global; it supplies the conversions for this test and is emptied again at
  // the end.
  SetGlobalUnitSystem(MakeTestUnitSystem());
  TGClass_CompListField* temp = List->CompListFields()->Field(1);
  auto frame = FrameFor<TGfrm_CompListField>(temp);
  ASSERT_TRUE(frame);
  frame->show();
  struct TCase {
    const char* What;
    const char* Pick;      // the symbol of the row selected
    const char* Decimals;  // typed into the decimals edit
    bool Ok;
    const char* Unit;  // the entry's unit afterwards
    int StoredDecimals;
  };
  // The cases run in order on the same entry and the same frame. The cancelled case therefore
  // expects °F with 1 decimal, which the first case stored, and not the original °C with 0
  // decimals.
  const TCase cases[] = {
      {"Fahrenheit with one decimal", "°F", "1", true, "°F", 1},
      {"cancelled", "K", "3", false, "°F", 1},
      {"Kelvin with two decimals", "K", "2", true, "K", 2},
  };
  for (const TCase& c : cases) {
    QStringList listed;
    // The runner is called in place of the blocking dialog loop: it operates the dialog's controls
    // directly and returns the dialog result to the code behind the unit button.
    SetQuarloModalRunner([&](QDialog& ADialog) {
      auto* d = dynamic_cast<TDlgSelectUserEditUnit*>(&ADialog);
      if (!d) {
        ADD_FAILURE() << c.What << ": the unit button opened " << ADialog.metaObject()->className();
        // The casts to int keep all return types of the lambda the same, as its deduced return
        // type requires.
        return int(QDialog::Rejected);
      }
      QTreeWidgetItem* pick = nullptr;
      for (int i = 0; i < d->UnitsTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = d->UnitsTree->topLevelItem(i);
        // Column 1 shows the unit's symbol; all rows are collected so that the full offer can be
        // checked after the dialog has closed.
        listed << row->text(1);
        if (row->text(1) == QString::fromUtf8(c.Pick)) pick = row;
      }
      if (!pick) return int(QDialog::Rejected);
      d->UnitsTree->setCurrentItem(pick);
      // Selecting a unit must be enough to enable OK.
      EXPECT_TRUE(d->ButtonOK->isEnabled()) << c.What;
      d->ED_Dec->setText(QString::fromUtf8(c.Decimals));
      (c.Ok ? d->ButtonOK : d->ButtonCancel)->click();
      return d->result();
    });
    frame->btn_Unit->click();
    // Sorting makes the check independent of the row order in the tree: K comes before the degree
    // sign, and °C before °F. The same three units are expected in each case, whichever of them
    // the entry has at that moment.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("K"), QString::fromUtf8("°C"), QString::fromUtf8("°F")})) << c.What;
    EXPECT_EQ(temp->FieldUnitSymbol(), QString::fromUtf8(c.Unit)) << c.What;
    EXPECT_EQ(temp->Decimals(), c.StoredDecimals) << c.What;
    EXPECT_EQ(frame->tbx_Unit->text(), QString::fromUtf8(c.Unit)) << c.What;
    EXPECT_EQ(frame->se_Decimals->value(), c.StoredDecimals) << c.What;
  }
  SetGlobalUnitSystem({});
}

TEST_F(CompListFrames, ExportAndImportThroughTheDataType) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  auto frame = FrameFor<TGFRM_CompList>(List);
  // The same answer serves both file dialogs, so the import reads the file the export wrote.
  Env.Messages.FileAnswer = folder.filePath(QStringLiteral("list.txt"));
  frame->btn_Export->click();
  ASSERT_TRUE(QFile::exists(Env.Messages.FileAnswer));
  EXPECT_EQ(Env.Messages.Filters.value(0), ResStr(7379) + QStringLiteral(" (*.txt)|*.txt"));
  // The list changes; an import that is not confirmed keeps it.
  frame->FocusRow(0);
  // Taking PH out makes the list differ from the file; otherwise a refused and a completed import
  // would look alike.
  frame->btn_Delete->click();
  ASSERT_EQ(Names(), QStringList{QStringLiteral("TEMP")});
  Env.Messages.Answer = mrNo;
  frame->btn_Import->click();
  // The question must be the first message recorded in this test. value(0) gives an empty text if
  // there is none, so the check fails without an index error.
  EXPECT_EQ(Flat(Env.Messages.Texts.value(0)), Flat(ResStr(7381)));
  EXPECT_EQ(Env.Messages.Captions.value(0), QStringLiteral("List manager [?]"));
  EXPECT_EQ(Names(), QStringList{QStringLiteral("TEMP")});
  Env.Messages.Answer = mrYes;
  frame->btn_Import->click();
  // The import replaces the entries: appending them would give TEMP, PH, TEMP.
  EXPECT_EQ(Names(), (QStringList{"PH", "TEMP"}));
  EXPECT_EQ(frame->FTable->RecordCount(), 2);
  EXPECT_EQ(frame->tbx_ListName->text(), QStringLiteral("Drinking water"));
}

TEST_F(CompListFrames, KeyboardAndPictures) {
  auto frame = FrameFor<TGFRM_CompList>(List);
  frame->show();
  // On the first row Down is enabled and Up is not, so the tab order below contains btn_Down but
  // not btn_Up.
  frame->FocusRow(0);
  ExpectEveryControlReachable(*frame);
  ExpectTabOrder(*frame, {frame->tbx_ListName, frame->btn_Import, frame->tbx_Stand, frame->btn_Export,
                          frame->tbx_Short, frame->btn_Add, frame->btn_Delete, frame->btn_Down});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("GFRM_CompList")).isEmpty());
  auto entry = FrameFor<TGfrm_CompListField>(List->CompListFields()->Field(1));
  entry->SetHelpCtrlClassMode(true);
  // The entry behind this frame has 25 and °C; the help mode shows sample values in their place.
  EXPECT_EQ(entry->tbx_Value->text(), QStringLiteral("1.5000"));
  EXPECT_EQ(entry->tbx_Unit->text(), QStringLiteral("mg/l"));
  entry->show();
  ExpectEveryControlReachable(*entry);
  ExpectTabOrder(*entry, {entry->tbx_Long, entry->tbx_FieldName, entry->btn_FieldName, entry->tbx_Value,
                          entry->se_Decimals, entry->tbx_Unit, entry->btn_Unit});
  EXPECT_FALSE(SaveTestPicture(*entry, QStringLiteral("Gfrm_CompListField")).isEmpty());
}

}  // namespace
