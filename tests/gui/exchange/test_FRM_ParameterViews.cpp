// The display units of a field and its database unit: the units still choosable per row, a
// unit system moved between display units or back to the database unit, adding until no
// convertible unit is left (8657), a unit change that keeps or drops the display units, a
// text field, the disabled state without system editing; the keyboard and the pictures.
#include <gtest/gtest.h>

#include <QHeaderView>

#include <QCoreApplication>
#include <QDir>
#include <QSpinBox>
#include <QToolButton>

#include "KeyboardWalk.h"
#include "MesEditTestTypes.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "dictionaries/UnitTestSystem.h"
#include "gui/exchange/ExchangeFrames.h"
#include "gui/exchange/FRM_ParameterViews.h"
#include "gui/grid/QuarloCxGrid.h"
#include "objects/TG_UnitSystems.h"
#include "objecttypes/TG_DataSequenceTypes.h"
#include "support/TestPictures.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

// simplified() trims the ends and turns each run of white space, line breaks included, into one
// space, so a message compares equal however its lines are broken. The std::string lets a failed
// comparison print readable text.
std::string Flat(const QString& AText) { return AText.simplified().toStdString(); }

// Takes what stands before the first tab of each entry: "km", a tab and a description would give
// "km". An entry without a tab comes through whole, which is how "Database unit" survives.
QStringList Symbols(const QStringList& AEntries) {
  QStringList out;
  for (const QString& e : AEntries) out << e.section(u'\t', 0, 0);
  return out;
}

// Each test starts from the field DEPTH in m with one display unit, cm, at index 0. The tests
// count on this: the expected row numbers, view counts and symbols all start from that single
// view.
class ParameterViewsFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGlobalUnitSystem(MakeTestUnitSystem());
    CreateDictionaryRegistrationRoot();
    Owner = TGClass_DataSequenceType::CreateRoot();
    Fields = TGClass_FieldDefs::CreateRoot();
    // The parent decides whether the unit may be edited: with this data-sequence type the unit box
    // is enabled, and ATextFieldAndNoSystemEditing clears the pointer to see it disabled.
    Fields->ParentQuarlo = Owner.get();
    Depth = Fields->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 20, 2, QStringLiteral("Depth"));
    Depth->SetField_Unit(QStringLiteral("m"));
    // The views object is created only if the field does not have one yet; the next line
    // dereferences it.
    if (!Depth->ParameterViews()) Depth->InitQuarloClass(TGClass_ParameterViews::StaticClass(), 20);
    Depth->ParameterViews()->AddView(QStringLiteral("cm"))->SetViewDecimals(1);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can read row 0 of the
    // unit systems without checking again that the holder exists.
    ASSERT_NE(GlobalUnitSystemsHolder(), nullptr);
    ASSERT_GE(GlobalUnitSystemsHolder()->UnitSystems()->UnitSystemCount(), 2);
  }
  void TearDown() override {
    // The chooser is static and outlives the test. One test installs a lambda that captures a
    // local counter by reference, so leaving it in place would give the next test a dangling
    // reference.
    TGFRM_FieldDef_FieldUnit::SetUnitChooser(nullptr);
    Fields->ParentQuarlo = nullptr;
    FreeDictionaryRegistrationRoot();
    SetGlobalUnitSystem(nullptr);
    // Delivers what is still queued before the fixture's members are destroyed.
    QCoreApplication::sendPostedEvents();
  }
  // Finds the frame through the registered classes instead of constructing it, so each test that
  // uses it also checks that a views object leads to this frame class. The object is set before
  // SetupEdits, and the tests read the tables only after both calls.
  std::unique_ptr<TGFRM_ParameterViews> ViewsFrame() {
    TQuarloFrameClasses classes;
    RegisterExchangeFrames(classes);
    TQ3PropertyFrameClass cls = classes.FindClass(Depth->ParameterViews(), nullptr);
    EXPECT_NE(cls, nullptr);
    std::unique_ptr<TGFRM_ParameterViews> frame(dynamic_cast<TGFRM_ParameterViews*>(cls->Create(nullptr)));
    frame->SetPropertyClassObject(Depth->ParameterViews(), nullptr);
    frame->SetupEdits();
    return frame;
  }
  // Builds the outer frame directly. It contains its own ParameterViewsFrame, through which the
  // tests reach the display units of the same field.
  std::unique_ptr<TGFRM_FieldDef_FieldUnit> UnitFrame(TGClass_FieldDef* AField) {
    auto frame = std::make_unique<TGFRM_FieldDef_FieldUnit>(nullptr);
    frame->SetPropertyClassObject(AField, nullptr);
    frame->SetupEdits();
    return frame;
  }
  QString SystemGUID(int ARow) const { return ViewsRowGUID.value(ARow); }
  TMesEditTestEnvironment Env;
  // Declared before Fields and therefore destroyed after it, as Fields points to it as its parent.
  TQuarloPtr<TGClass_DataSequenceType> Owner;
  TQuarloPtr<TGClass_FieldDefs> Fields;
  TGClass_FieldDef* Depth = nullptr;
  QStringList ViewsRowGUID;
};

TEST_F(ParameterViewsFrames, AUnitIsChoosableOnlyOnItsOwnRow) {
  auto frame = ViewsFrame();
  ASSERT_EQ(frame->FViewTable->RecordCount(), 1);
  EXPECT_EQ(frame->FViewTable->GetRecord(0)->GetValue(0), QStringLiteral("cm"));
  EXPECT_FALSE(frame->FIsMeasurementParameter);
  // The empty symbol stands for a row that has no unit yet. Of the lengths, cm is taken by row 0
  // and m is the database unit, so both are missing while km is offered; kg measures something
  // else.
  const QStringList elsewhere = Symbols(frame->ChoosableUnits(QString()));
  EXPECT_FALSE(elsewhere.contains(QStringLiteral("cm")));
  EXPECT_FALSE(elsewhere.contains(QStringLiteral("m")));
  EXPECT_TRUE(elsewhere.contains(QStringLiteral("km")));
  EXPECT_FALSE(elsewhere.contains(QStringLiteral("kg")));
  // A row's own unit stays in its list, or the row could not show the value it already has.
  EXPECT_TRUE(Symbols(frame->ChoosableUnits(QStringLiteral("cm"))).contains(QStringLiteral("cm")));
  frame->FocusViewRow(0);
  TGClass_Dictionary* dic = DictionaryRegistrationRoot()->GetDictionaryByDescriptor(QStringLiteral("%IMDUNS"));
  ASSERT_NE(dic, nullptr);
  // The choices for a unit system are the database unit followed by the display units in use, here
  // just cm, and not all convertible units.
  EXPECT_EQ(Symbols(frame->AssignableUnits()), (QStringList{"Database unit", "cm"}));
}

TEST_F(ParameterViewsFrames, UnitSystemsMoveBetweenDisplayUnits) {
  // Gives the systems a second place to go: view 0 is cm and view 1 is mm.
  Depth->ParameterViews()->AddView(QStringLiteral("mm"));
  auto frame = ViewsFrame();
  ASSERT_GE(frame->FSystemTable->RecordCount(), 1);
  // Column 2 holds the GUID under which a view lists the system, column 1 the unit shown for it. A
  // system that no view lists shows as "Database unit".
  const QString guid = frame->FSystemTable->GetRecord(0)->GetValue(2);
  ASSERT_FALSE(guid.isEmpty());
  EXPECT_EQ(frame->FSystemTable->GetRecord(0)->GetValue(1), QStringLiteral("Database unit"));
  frame->AssignUnitSystem(0, QStringLiteral("cm"));
  EXPECT_TRUE(Depth->ParameterViews()->View(0)->UnitSystems()->HasString(guid, false));
  EXPECT_EQ(frame->FSystemTable->GetRecord(0)->GetValue(1), QStringLiteral("cm"));
  frame->AssignUnitSystem(0, QStringLiteral("mm"));
  // A move has to take the GUID out of the old view as well as add it to the new one, since a
  // system belongs to one display unit at a time.
  EXPECT_FALSE(Depth->ParameterViews()->View(0)->UnitSystems()->HasString(guid, false));
  EXPECT_TRUE(Depth->ParameterViews()->View(1)->UnitSystems()->HasString(guid, false));
  Depth->ParameterViews()->View(0)->UnitSystems()->AddString(guid);  // held twice by a damaged field
  // Both views hold the GUID now. Going back to the database unit must clear it from each of them,
  // not just from the first one found.
  frame->AssignUnitSystem(0, QStringLiteral("Database unit"));
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(Depth->ParameterViews()->View(i)->UnitSystems()->HasString(guid, false)) << i;
  EXPECT_EQ(frame->FSystemTable->GetRecord(0)->GetValue(1), QStringLiteral("Database unit"));
}

TEST_F(ParameterViewsFrames, AddingUntilEveryUnitIsUsed) {
  auto frame = ViewsFrame();
  // Beside cm, four calls add the remaining units and reach 5 views; the fifth call finds nothing
  // left and reports it, which ends the loop. The bound of 10 stops the test from hanging if no
  // message comes.
  for (int i = 0; i < 10 && Env.Messages.Texts.isEmpty(); ++i) frame->AddDisplayUnit();
  EXPECT_EQ(Depth->ParameterViews()->Count(), 5);  // km, cm, mm, in, ft besides m
  ASSERT_EQ(Env.Messages.Texts.size(), 1);
  EXPECT_EQ(Flat(Env.Messages.Texts.first()), Flat(ResStr(8657).replace(QStringLiteral("%s"), QString::fromUtf8("Länge"))));
  EXPECT_EQ(Env.Messages.Captions.first(), QStringLiteral("Error"));
  EXPECT_EQ(frame->FViewTable->RecordCount(), 5);
  frame->DeleteDisplayUnit(0);
  EXPECT_EQ(Depth->ParameterViews()->Count(), 4);
  // A refused default value (6064) and decimals beyond 15.
  frame->FViewTable->GetRecord(0)->SetValue(2, QStringLiteral("abc"));
  // The arguments are row and column: column 1 holds the decimals, column 2 the default value. The
  // new value is put into the grid's record first, as an edit would do, and the call then checks
  // it; false means refused.
  EXPECT_FALSE(frame->ViewCellChanged(0, 2));
  EXPECT_EQ(Flat(Env.Messages.Texts.last()), Flat(ResStr(6064)));
  // 16 is the first value above the limit. The view must not take it over, whereas the 3 set
  // afterwards is accepted and stored.
  frame->FViewTable->GetRecord(0)->SetValueInt(1, 16);
  EXPECT_FALSE(frame->ViewCellChanged(0, 1));
  EXPECT_NE(Depth->ParameterViews()->View(0)->ViewDecimals(), 16);
  frame->FViewTable->GetRecord(0)->SetValueInt(1, 3);
  EXPECT_TRUE(frame->ViewCellChanged(0, 1));
  EXPECT_EQ(Depth->ParameterViews()->View(0)->ViewDecimals(), 3);
  frame->DeleteParameterRecords();
  EXPECT_EQ(Depth->ParameterViews()->Count(), 0);
  EXPECT_EQ(frame->FViewTable->RecordCount(), 0);
  frame->SetUnitsGridRight(300);
  // The panel ends 2 pixels short of the grid's right edge plus the button panel: with buttons 100
  // wide it would be 398.
  EXPECT_EQ(frame->ViewPanel->width(), 300 + frame->ButtonPanel->width() - 2);
}

TEST_F(ParameterViewsFrames, TheDatabaseUnitKeepsOrDropsTheDisplayUnits) {
  struct TCase {
    const char* Unit;
    int Views;
    int Image;
  };
  // mm converts to cm, so the view stays. kg is a known unit of another quantity, so the view
  // goes, but the image remains 364. xyz is unknown: the view goes and the image changes to 420.
  for (const TCase& c : {TCase{"mm", 1, 364}, TCase{"kg", 0, 364}, TCase{"xyz", 0, 420}}) {
    Depth->SetField_Unit(QStringLiteral("m"));
    // The kg round removes the views, so the xyz round needs a new one to show that it is dropped
    // too.
    if (Depth->ParameterViews()->Count() == 0) Depth->ParameterViews()->AddView(QStringLiteral("cm"));
    auto frame = UnitFrame(Depth);
    EXPECT_TRUE(frame->tbx_Unit->isEnabled());
    frame->tbx_Unit->setText(QString::fromLatin1(c.Unit));
    // setText does not emit textEdited in Qt, which sends it only for typing, so the signal is
    // emitted by hand to run the frame's handler.
    emit frame->tbx_Unit->textEdited(frame->tbx_Unit->text());
    EXPECT_EQ(Depth->Field_Unit(), QString::fromLatin1(c.Unit));
    EXPECT_EQ(Depth->ParameterViews()->Count(), c.Views) << c.Unit;
    EXPECT_EQ(frame->img_Unit->property("ImageIndex").toInt(), c.Image) << c.Unit;
  }
  // Before the change: the unit that cannot convert to the display units is warned about.
  Depth->SetField_Unit(QStringLiteral("kg"));
  // The xyz round left no views, so cm is the only one here. It is added after the unit was set to
  // kg, which leaves a mismatch for the frame to find when it opens.
  Depth->ParameterViews()->AddView(QStringLiteral("cm"));
  auto frame = UnitFrame(Depth);
  EXPECT_EQ(frame->img_Unit->property("ImageIndex").toInt(), 420);
  EXPECT_EQ(frame->img_Unit->toolTip(),
            ResStr(8379).replace(QStringLiteral("%s"), QStringLiteral("Database unit, cm")));
  // The unit button.
  TGFRM_FieldDef_FieldUnit::SetUnitChooser([] { return QStringLiteral("km"); });
  // The chooser takes the place of the selection dialog; the symbol it returns goes into the
  // field.
  frame->btn_Unit->click();
  EXPECT_EQ(Depth->Field_Unit(), QStringLiteral("km"));
  frame->se_Decimals->setValue(3);
  EXPECT_EQ(Depth->Field_FmtDecimals(), 3);
}

TEST_F(ParameterViewsFrames, ATextFieldAndNoSystemEditing) {
  TGClass_FieldDef* note = Fields->AddTextFieldDef(QStringLiteral("NOTE"), 40, QStringLiteral("Note"));
  int asked = 0;
  TGFRM_FieldDef_FieldUnit::SetUnitChooser([&] {
    ++asked;
    return QStringLiteral("m");
  });
  auto frame = UnitFrame(note);
  EXPECT_TRUE(frame->ParameterViewsFrame->isHidden());
  frame->btn_Unit->click();
  // The counter shows that the button does not even ask on a text field. An empty unit alone could
  // also mean that the answer was thrown away.
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(note->Field_Unit().isEmpty());
  // Outside object-type definitions and data-sequence types the unit cannot be edited.
  Fields->ParentQuarlo = nullptr;
  auto loose = UnitFrame(Depth);
  EXPECT_FALSE(loose->tbx_Unit->isEnabled());
  Fields->ParentQuarlo = Owner.get();
  InitQuarloConfig(QDir::tempPath());
  // The switch sits in the global configuration, which must exist before it can be changed and is
  // removed at the end so that later tests do not run with editing locked.
  QuarloConfig()->ConfigSystem()->SystemEdit = false;
  auto locked = UnitFrame(Depth);
  EXPECT_FALSE(locked->tbx_Unit->isEnabled());
  EXPECT_FALSE(locked->ParameterViewsFrame->btn_Add->isEnabled());
  EXPECT_FALSE(locked->ParameterViewsFrame->ViewGrid->isEnabled());
  EXPECT_FALSE(locked->ParameterViewsFrame->SystemGrid->isEnabled());
  // Called directly, past the disabled button: the count stays at 1 only because the method itself
  // refuses.
  locked->ParameterViewsFrame->AddDisplayUnit();
  EXPECT_EQ(Depth->ParameterViews()->Count(), 1);
  DoneQuarloConfig();
}

// The display units' and the unit systems' columns show their whole captions, the longer
// German ones too.
TEST_F(ParameterViewsFrames, EveryColumnShowsItsWholeCaption) {
  // The language is global, so the former one is put back after the loop. A new frame is built for
  // each language because the captions are set while it is built.
  const auto saved = UserLanguage;
  for (const auto language : {gstr_english, gstr_german}) {
    UserLanguage = language;
    auto frame = UnitFrame(Depth);
    frame->resize(560, 400);
    frame->show();
    for (TQuarloCxGrid* grid : {frame->ParameterViewsFrame->ViewGrid, frame->ParameterViewsFrame->SystemGrid}) {
      ASSERT_NE(grid, nullptr);
      TQuarloCxTableView* view = grid->QuarloRootLevelView();
      const QHeaderView* header = view->MainView()->horizontalHeader();
      int columns = 0;
      for (int c = 0; c < view->ColumnCount(); ++c) {
        // The size hint is the width the header needs to draw the caption in full.
        EXPECT_GE(view->ColumnWidth(c), header->sectionSizeHint(c))
            << view->ColumnCaption(c).toStdString() << " in language " << int(language);
        columns += view->ColumnWidth(c);
      }
      // Lets the pending layout finish, as the viewport's width is compared next. Wide enough
      // columns must not be bought with a horizontal scroll bar.
      QCoreApplication::processEvents();
      EXPECT_LE(columns, view->MainView()->viewport()->width()) << "the columns fit their grid: " << int(language);
    }
  }
  UserLanguage = saved;
}

TEST_F(ParameterViewsFrames, KeyboardAndPictures) {
  auto frame = UnitFrame(Depth);
  frame->resize(560, 400);
  frame->show();
  ExpectEveryControlReachable(*frame);
  ExpectTabOrder(*frame, {frame->tbx_Unit, frame->btn_Unit, frame->se_MaxDigits, frame->se_Decimals,
                          frame->ParameterViewsFrame->btn_Add, frame->ParameterViewsFrame->btn_Delete});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("GFRM_FieldDef_FieldUnit")).isEmpty());
  auto help = UnitFrame(Depth);
  // Help mode fills the frame with sample data: the table shows ft although the field's own view
  // is cm.
  help->SetHelpCtrlClassMode(true);
  EXPECT_EQ(help->tbx_Unit->text(), QStringLiteral("m"));
  EXPECT_EQ(help->ParameterViewsFrame->FViewTable->GetRecord(0)->GetValue(0), QStringLiteral("ft"));
  EXPECT_EQ(Depth->ParameterViews()->View(0)->UnitSymbol(), QStringLiteral("cm"));  // the field is untouched
  help->resize(560, 400);
  help->show();
  EXPECT_FALSE(SaveTestPicture(*help->ParameterViewsFrame, QStringLiteral("GFRM_ParameterViews")).isEmpty());
}

}  // namespace
