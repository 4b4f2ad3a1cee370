// The enumeration selection dialog and the two input property frames: an entry already
// selected is refused by button, double-click and drop, a drop from a list onto itself is
// refused, the all/default buttons show only with an input property value, Cancel answers
// False; the member dialog of an input property offers nothing outside a list and drops a
// member that is gone; the hidden date button; the numeric definition's decimals, variants,
// validity messages, hidden panels, unit list and unit choice. Every write posts a change;
// filling leaves the configuration's stream byte-identical.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <functional>
#include <vector>

#include "FramesTestSupport.h"
#include "frames/queries/DataTypeFrameCodes.h"
#include "frames/queries/FRM_InputProperty.h"
#include "frames/queries/FRM_InputPropertyNumeric.h"
#include "frames/queries/Frm_Dlg_PropertyValueEnumeration.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/TG_InputProperties.h"
#include "ground/description/TG_KelvorConfig.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"

using namespace framestest;

namespace {

// Works the enumeration dialog and the two input property frames against a small configuration
// held in memory. Setting a control writes at once to the attached object, so the tests set
// controls and then read the object, the controls and the codes from Posted, which empties its
// record with each call. Modal dialogs are answered by a runner that a test installs before it
// opens them. Comparing the saved bytes of the configuration before and after shows that filling a
// frame changes nothing.
QStringList Captions(const TQuarloListView& AList) {
  QStringList out;
  for (int i = 0; i < AList.Count(); ++i) out << AList.Item(i)->text(0);
  return out;
}

// Reads the collection behind a list, where Captions reads the rows on display; a test that
// compares both sees whether the two stay in step.
QStringList Names(TG_Quarlo* ACollection) {
  QStringList out;
  for (TG_Quarlo* item : ItemsOf<TG_Quarlo>(ACollection)) out << item->GetUserClassName();
  return out;
}

class InputPropertyFrames : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    RegisterGroundDescriptionClasses();
    // The configuration as the module reads it from its file.
    auto made = TGClass_Kelvor_Config::CreateRoot();
    TGClass_Kelvor_UnitConfig* units = made->GetKelvor_UnitConfig();
    // The units are added unsorted, Metre first, so the sorted order expected of the unit box
    // cannot simply be the order of storage.
    for (auto [guid, name, symbol] : {std::tuple{"{U-M}", "Metre", "m"}, std::tuple{"{U-KN}", "Kilonewton", "kN"},
                                      std::tuple{"{U-DEG}", "Degree", "deg"}}) {
      auto* u = AddItemOf<TGClass_Kelvor_Unit>(units->GetKelvorUnits());
      u->SetGUID(QLatin1String(guid));
      u->SetLongName(QLatin1String(name));
      u->SetShortName(QLatin1String(symbol));
    }
    for (auto [guid, name] : {std::pair{"{S-SI}", "SI"}, std::pair{"{S-US}", "US customary"}}) {
      auto* s = AddItemOf<TGClass_Kelvor_UnitSystem>(units->GetKelvorUnitSystems());
      s->SetGUID(QLatin1String(guid));
      s->SetName(QLatin1String(name));
    }
    // The order counts: the member dialog offers the properties as they stand here, Load before
    // Angle.
    for (auto [guid, macro] : {std::pair{"{P-1}", "Depth"}, std::pair{"{P-2}", "Load"}, std::pair{"{P-3}", "Angle"}}) {
      auto* p = AddItemOf<TGClass_InputProperty>(made->GetInputProperties());
      p->SetPropertyGUID(QLatin1String(guid));
      p->SetMacroName(QLatin1String(macro));
    }
    Config = TGClass_Kelvor_Config::CreateRoot();
    // The tests work on what was read back from the bytes, not on the object built above, which is
    // released at the end of SetUp. Values that do not survive saving would be missing here.
    ASSERT_TRUE(Config->LoadQuarloClassFromBytes(made->SaveQuarloClassToBytes()));
    // Looked up in Config and not in the object built above, whose properties do not outlive this
    // method.
    Depth = Config->GetInputProperties()->FindParameter(QStringLiteral("{P-1}"));
    ASSERT_NE(Depth, nullptr);
  }
  void TearDown() override {
    // Released before the base class tears down its part. Depth points into the configuration and
    // must not be used after this.
    Config.reset();
    FramesTest::TearDown();
  }

  TQuarloPtr<TGClass_Kelvor_Config> Config;
  // Not owned: it belongs to Config and is valid as long as Config is.
  TGClass_InputProperty* Depth = nullptr;
};

// --- the enumeration dialog ---------------------------------------------------------------

class EnumerationDialog : public InputPropertyFrames {
 protected:
  void SetUp() override {
    InputPropertyFrames::SetUp();
    Possible = TGClass_QuarloCollection::CreateRoot();
    Current = TGClass_QuarloCollection::CreateRoot();
    // Fills the possible items with the two unit systems, SI in row 0 and US customary in row 1.
    Config->GetKelvor_UnitConfig()->GetKelvorUnitSystems()->GetKelvorUnitSystems(Possible.get());
    Dialog.PossibleItems = Possible.get();
    Dialog.CurrentItems = Current.get();
    // Both collections must be set before the lists are built from them.
    Dialog.BuildLists();
  }
  void SelectPossible(int ARow) {
    // Clears the earlier selection first, so that exactly one row is selected whatever the test
    // did before.
    Dialog.LVPossible->clearSelection();
    Dialog.LVPossible->Item(ARow)->setSelected(true);
  }
  TQuarloPtr<TGClass_QuarloCollection> Possible, Current;
  // Declared after the two collections, so it is destroyed before them and its plain pointers to
  // them stay valid throughout its life.
  TFRM_Dlg_PropertyValueEnumeration Dialog;
};

TEST_F(EnumerationDialog, ASelectedEntryIsRefusedByEveryWay) {
  EXPECT_EQ(Captions(*Dialog.LVPossible), (QStringList{QStringLiteral("SI"), QStringLiteral("US customary")}));
  // With no row selected in either list there is nothing to add or to delete.
  EXPECT_FALSE(Dialog.SB_Add->isEnabled());
  EXPECT_FALSE(Dialog.SB_Delete->isEnabled());
  SelectPossible(0);
  EXPECT_TRUE(Dialog.SB_Add->isEnabled());
  Dialog.SB_Add->click();
  EXPECT_EQ(Names(Current.get()), QStringList{QStringLiteral("SI")});
  // A copy: the two collections share no object.
  EXPECT_NE(Current->CollectionItemClass(0), Possible->CollectionItemClass(0));
  // SI is still offered in the possible list, but as it is already chosen the button goes off
  // again.
  EXPECT_FALSE(Dialog.SB_Add->isEnabled());
  struct TWay {
    const char* Name;
    std::function<void()> Run;
  };
  // The handlers are called directly. Clicking a disabled button does nothing in Qt, so a click
  // would not reach the refusal inside AddItem.
  const TWay ways[] = {
      {"button", [&] { Dialog.AddItem(); }},
      {"double-click", [&] { Dialog.LVPossibleDblClick(); }},
      {"drop", [&] {
         // The target list comes first and the source second. The drop is made even though the
         // drag was refused, so DropOn has to refuse the duplicate by itself.
         EXPECT_FALSE(Dialog.AcceptsDrag(Dialog.LVCurrent, Dialog.LVPossible));
         Dialog.DropOn(Dialog.LVCurrent, Dialog.LVPossible);
       }},
  };
  for (const TWay& w : ways) {
    SCOPED_TRACE(w.Name);
    SelectPossible(0);
    w.Run();
    // Both the collection and the rows are checked, since a duplicate could appear in one without
    // the other.
    EXPECT_EQ(Names(Current.get()), QStringList{QStringLiteral("SI")});
    EXPECT_EQ(Captions(*Dialog.LVCurrent), QStringList{QStringLiteral("SI")});
  }
  // The other entry goes by a drop; a drop from a list onto itself never counts.
  SelectPossible(1);
  EXPECT_FALSE(Dialog.AcceptsDrag(Dialog.LVPossible, Dialog.LVPossible));
  Dialog.DropOn(Dialog.LVPossible, Dialog.LVPossible);
  EXPECT_EQ(Current->Count(), 1);
  EXPECT_TRUE(Dialog.AcceptsDrag(Dialog.LVCurrent, Dialog.LVPossible));
  Dialog.DropOn(Dialog.LVCurrent, Dialog.LVPossible);
  EXPECT_EQ(Names(Current.get()), (QStringList{QStringLiteral("SI"), QStringLiteral("US customary")}));
  // Back by a drop onto the possible list, and by double-click.
  Dialog.LVCurrent->Item(0)->setSelected(true);
  EXPECT_TRUE(Dialog.SB_Delete->isEnabled());
  EXPECT_FALSE(Dialog.AcceptsDrag(Dialog.LVCurrent, Dialog.LVCurrent));
  // Dropping onto the possible list takes the entry out of the current ones; it adds no second row
  // to the possible list, whose collection still counts 2 at the end.
  Dialog.DropOn(Dialog.LVPossible, Dialog.LVCurrent);
  EXPECT_EQ(Names(Current.get()), QStringList{QStringLiteral("US customary")});
  // After SI has gone, row 0 is US customary, the one entry left.
  Dialog.LVCurrent->Item(0)->setSelected(true);
  Dialog.LVCurrentDblClick();
  EXPECT_EQ(Current->Count(), 0);
  EXPECT_EQ(Dialog.LVCurrent->Count(), 0);
  EXPECT_EQ(Possible->Count(), 2);
}

TEST_F(EnumerationDialog, WithoutValueNoAllButtonsAndCancelAnswersFalse) {
  // Both start as true, so the two checks for false below also prove that the runner was reached
  // and wrote them.
  bool shownAll = true, shownDefault = true;
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto& d = static_cast<TFRM_Dlg_PropertyValueEnumeration&>(ADialog);
    d.show();
    shownAll = d.SB_AddAll->isVisible();
    shownDefault = d.SB_Default->isVisible();
    d.LVPossible->Item(1)->setSelected(true);
    d.AddItem();
    // The left edge and the width come from the point (40, 50) and the 300 passed to the call
    // below.
    EXPECT_EQ(d.x(), 40);
    EXPECT_EQ(d.width(), 300);
    SaveTestPicture(d, QStringLiteral("property-value-enumeration-dialog"));
    return int(QDialog::Rejected);
  });
  // The null first argument stands for no input property value, which is what hides the all and
  // default buttons.
  EXPECT_FALSE(ExecutePropertyValueEnumerationDialog(nullptr, Current.get(), Possible.get(), QPoint(40, 50), 300));
  EXPECT_FALSE(shownAll);
  EXPECT_FALSE(shownDefault);
  // The changes stay in the collection; the caller discards them.
  EXPECT_EQ(Names(Current.get()), QStringList{QStringLiteral("US customary")});
}

// --- the input property frame --------------------------------------------------------------

TEST_F(InputPropertyFrames, FillingWritesNothingAndEveryEditPostsAChange) {
  Depth->SetEditParameterGroup(true);
  Depth->SetParameterGroupParams(QStringLiteral("{P-2},{P-3}"));
  // Taken after the two settings above, so a difference later on can come from the frame alone.
  const QByteArray before = Config->SaveQuarloClassToBytes();
  auto frame = FrameFor<TGFRM_InputProperty>(Depth);
  ASSERT_TRUE(frame);
  EXPECT_EQ(DataTypeFrameClassByName(QStringLiteral("TGFRM_InputProperty")), FrameClassOf<TGFRM_InputProperty>());
  EXPECT_EQ(Config->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Posted().isEmpty());
  EXPECT_EQ(frame->LBGUID->text(), QStringLiteral("GUID: {P-1}"));
  // The stored text holds identifiers, while the edit shows the macro names found for them:
  // {P-2},{P-3} reads Load,Angle.
  EXPECT_EQ(frame->EDParams->text(), QStringLiteral("Load,Angle"));
  EXPECT_TRUE(frame->RBNum->isChecked());
  EXPECT_TRUE(frame->EDName->isEnabled());
  // The macro name loses its blanks at both ends; the hint further down loses the trailing ones
  // and keeps the leading one.
  frame->EDMacroName->setText(QStringLiteral("  Depth2 "));
  EXPECT_EQ(Depth->MacroName(), QStringLiteral("Depth2"));
  frame->EDHint->setPlainText(QStringLiteral(" a hint  "));
  EXPECT_EQ(Depth->Hint(), QStringLiteral(" a hint"));
  frame->RBAlpha->click();
  EXPECT_EQ(Depth->PropertyType(), iptp_text);
  // One click clears the flag and with it disables the name edit, which follows the flag.
  frame->CBParamGroup->click();
  EXPECT_FALSE(Depth->EditParameterGroup());
  EXPECT_FALSE(frame->EDName->isEnabled());
  // Four edits, four posts: macro name, hint, type and group flag. An edit that posted twice would
  // fail here as well.
  EXPECT_EQ(Posted().size(), 4);
  SaveTestPicture(*frame, QStringLiteral("input-property-frame"));
}

TEST_F(InputPropertyFrames, TheMemberDialogOffersTheListAndDropsAGoneMember) {
  // {GONE} belongs to no property of the configuration.
  Depth->SetParameterGroupParams(QStringLiteral("{P-2},{GONE}"));
  auto frame = FrameFor<TGFRM_InputProperty>(Depth);
  QStringList possible, current;
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto& d = static_cast<TFRM_Dlg_PropertyValueEnumeration&>(ADialog);
    // This runner does not show the dialog, so it builds the lists itself before reading them.
    d.BuildLists();
    possible = Captions(*d.LVPossible);
    current = Captions(*d.LVCurrent);
    return int(QDialog::Accepted);
  });
  frame->EDParamsButtonClick();
  // The property under edit, Depth, is not offered as a member of itself.
  EXPECT_EQ(possible, (QStringList{QStringLiteral("Load"), QStringLiteral("Angle")}));
  EXPECT_EQ(current, QStringList{QStringLiteral("Load")});
  // The dialog was accepted without a change, and that already removes the identifier that no
  // longer resolves.
  EXPECT_EQ(Depth->ParameterGroupParams(), QStringLiteral("{P-2}"));
  EXPECT_EQ(frame->EDParams->text(), QStringLiteral("Load"));
  // Changing the stored text and refreshing the edit count as one change.
  EXPECT_EQ(Posted(), QList<qint64>{PCC_SystemDataEdit});

  // A property in no list offers no members.
  auto loose = TGClass_InputProperty::CreateRoot();
  loose->SetParameterGroupParams(QStringLiteral("{P-2}"));
  auto looseFrame = FrameFor<TGFRM_InputProperty>(loose.get());
  // The runner installed above is still in place and writes to these two lists. The placeholder
  // shows that it ran: had no dialog opened, "unset" would still be there.
  possible = current = QStringList{QStringLiteral("unset")};
  looseFrame->EDParamsButtonClick();
  EXPECT_TRUE(possible.isEmpty());
  EXPECT_TRUE(current.isEmpty());
}

// The member edit opens the member dialog once for the user's click, Tab or Backtab, after the
// focus event; the focus coming back from the closed dialog, from a window activated again or
// moved by the program opens none.
TEST_F(InputPropertyFrames, TheMembersOpenOnTheUsersFocusOnly) {
  Depth->SetParameterGroupParams(QStringLiteral("{P-2}"));
  // The member edit is enabled only with this flag set, and a disabled edit would take no focus.
  Depth->SetEditParameterGroup(true);
  auto frame = FrameFor<TGFRM_InputProperty>(Depth);
  ASSERT_TRUE(frame->EDParams->isEnabled());
  ExpectDialogOnUsersFocusOnly(frame->EDParams);
  // Opening the dialog by focus, however often the helper does so, must leave the members and the
  // posts untouched.
  EXPECT_EQ(Depth->ParameterGroupParams(), QStringLiteral("{P-2}"));
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(InputPropertyFrames, TypeTwoChecksTheHiddenDateButton) {
  Depth->SetPropertyType(iptp_date);
  auto frame = FrameFor<TGFRM_InputProperty>(Depth);
  EXPECT_TRUE(frame->RBDate->isChecked());
  // isHidden tells whether the button itself was hidden. isVisible would not do, as it is false
  // for every control of a frame that is not shown.
  EXPECT_TRUE(frame->RBDate->isHidden());
  // A stored date must not fall back to one of the types that can be chosen on screen.
  for (TQuarloRadioButton* r : {frame->RBNum, frame->RBAlpha, frame->RBFileName}) EXPECT_FALSE(r->isChecked());
}

// --- the numeric definition ---------------------------------------------------------------

TEST_F(InputPropertyFrames, DecimalsReachAllSixRealSpins) {
  TGClass_InputPropertyNumeric* n = Depth->GetNumericDefinitions();
  const QByteArray before = Config->SaveQuarloClassToBytes();
  auto frame = FrameFor<TGFRM_InputPropertyNumeric>(n);
  ASSERT_TRUE(frame);
  EXPECT_EQ(Config->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Posted().isEmpty());
  // One edit of the decimals changes six spins. The two posts expected at the end, for this edit
  // and the maximum, show that adjusting the spins posts nothing more.
  frame->EdDec->setValue(3);
  EXPECT_EQ(n->Decimals(), 3);
  for (QDoubleSpinBox* e : {frame->EDMin, frame->EDMax, frame->EdMinW, frame->EdMaxW, frame->EdDef, frame->EDSpin})
    EXPECT_EQ(e->decimals(), 3) << e->objectName().toStdString();
  frame->EDMax->setValue(12.5);
  EXPECT_DOUBLE_EQ(n->MaxValue(), 12.5);
  EXPECT_EQ(Posted(), (QList<qint64>{PCC_SystemDataEdit, PCC_SystemDataEdit}));
  SaveTestPicture(*frame, QStringLiteral("input-property-numeric-frame"));
}

// Each of the six real spins takes a value of its own: after every write each of the six
// properties holds what its own spin was given (or its old value), and a frame made afresh
// shows each value in its own spin.
TEST_F(InputPropertyFrames, EachRealSpinWritesItsOwnProperty) {
  TGClass_InputPropertyNumeric* n = Depth->GetNumericDefinitions();
  // A QDoubleSpinBox rounds to its decimals, so with fewer than two a value such as 1.25 could not
  // come back unchanged.
  n->SetDecimals(2);
  auto frame = FrameFor<TGFRM_InputPropertyNumeric>(n);
  ASSERT_TRUE(frame);
  struct Row {
    QDoubleSpinBox* Spin;
    std::function<double()> Stored;
    double Value;
  };
  // The six values differ from one another, so two spins wired to each other's property cannot
  // pass unnoticed.
  const Row rows[] = {
      {frame->EDMin, [n] { return n->MinValue(); }, 1.25},
      {frame->EDMax, [n] { return n->MaxValue(); }, 98.5},
      {frame->EdMinW, [n] { return n->MinValueWarning(); }, 3.75},
      {frame->EdMaxW, [n] { return n->MaxValueWarning(); }, 91.25},
      {frame->EdDef, [n] { return n->DefaultValue(); }, 12.5},
      {frame->EDSpin, [n] { return n->SpinIncrement(); }, 0.25},
  };
  // Starts from the values now stored; each round replaces one entry, and the others must hold.
  std::vector<double> expected;
  for (const Row& r : rows) expected.push_back(r.Stored());
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].Spin->objectName().toStdString());
    // Empties the record, so that the check at the end of the round sees this one write. A spin
    // signals when its value changes, so each row needs a value that differs from the one shown.
    Posted();  // drained
    rows[i].Spin->setValue(rows[i].Value);
    expected[i] = rows[i].Value;
    // All six properties are compared after each write, so a value that lands in a second property
    // is found in the round that caused it.
    for (size_t k = 0; k < std::size(rows); ++k)
      EXPECT_DOUBLE_EQ(rows[k].Stored(), expected[k]) << "property of " << rows[k].Spin->objectName().toStdString();
    EXPECT_EQ(Posted(), QList<qint64>{PCC_SystemDataEdit});
  }
  // The new frame reads the stored values, which tests the way from property to control; the loop
  // above tested the way back.
  auto again = FrameFor<TGFRM_InputPropertyNumeric>(n);
  const QDoubleSpinBox* shown[] = {again->EDMin, again->EDMax, again->EdMinW, again->EdMaxW, again->EdDef, again->EDSpin};
  for (size_t k = 0; k < std::size(rows); ++k)
    EXPECT_DOUBLE_EQ(shown[k]->value(), rows[k].Value) << shown[k]->objectName().toStdString();
}

// Each check box, switched in turn, writes its own property and none of the others'; a frame
// made afresh shows each state in its own box.
TEST_F(InputPropertyFrames, EachCheckBoxWritesItsOwnProperty) {
  TGClass_InputPropertyNumeric* n = Depth->GetNumericDefinitions();
  auto frame = FrameFor<TGFRM_InputPropertyNumeric>(n);
  ASSERT_TRUE(frame);
  using Box = TQuarloCheckBox* TGFRM_InputPropertyNumeric::*;
  struct Row {
    // A pointer to the member, not to a box: the same table then serves both the first frame and
    // the one made afresh.
    Box Control;
    std::function<bool()> Stored;
  };
  const Row rows[] = {
      {&TGFRM_InputPropertyNumeric::CBMinE, [n] { return n->MinValueExclude(); }},
      {&TGFRM_InputPropertyNumeric::CBMaxE, [n] { return n->MaxValueExclude(); }},
      {&TGFRM_InputPropertyNumeric::CBWMinE, [n] { return n->MinValueWarningExclude(); }},
      {&TGFRM_InputPropertyNumeric::CBWMaxE, [n] { return n->MaxValueWarningExclude(); }},
      {&TGFRM_InputPropertyNumeric::CBList, [n] { return n->AllowInputTypeList(); }},
      {&TGFRM_InputPropertyNumeric::CBIncrement, [n] { return n->AllowInputTypeIncrement(); }},
      {&TGFRM_InputPropertyNumeric::CBStatistic, [n] { return n->AllowInputTypeStatistic(); }},
      {&TGFRM_InputPropertyNumeric::CBNoValue, [n] { return n->AllowInputTypeNoValue(); }},
      {&TGFRM_InputPropertyNumeric::CBAuto, [n] { return n->AllowInputTypeAuto(); }},
      {&TGFRM_InputPropertyNumeric::CBConstant, [n] { return n->AllowInputTypeConstant(); }},
      {&TGFRM_InputPropertyNumeric::CBNoVarCount, [n] { return n->DoNotCountVariations(); }},
      {&TGFRM_InputPropertyNumeric::CBEditProfile, [n] { return n->EditProfile(); }},
      {&TGFRM_InputPropertyNumeric::CBWithoutDefault, [n] { return n->WithoutDefaultValue(); }},
  };
  // The starting states are read from the object, so the test does not depend on which boxes are
  // on by default.
  std::vector<bool> expected;
  for (const Row& r : rows) expected.push_back(r.Stored());
  for (size_t i = 0; i < std::size(rows); ++i) {
    TQuarloCheckBox* box = frame.get()->*rows[i].Control;
    SCOPED_TRACE(box->objectName().toStdString());
    EXPECT_EQ(box->isChecked(), expected[i]) << "shows the stored state";
    Posted();  // drained
    box->click();
    // The boxes are not switched back. After the last round each one stands opposite to its
    // starting state, and the new frame has to show exactly that.
    expected[i] = !expected[i];
    for (size_t k = 0; k < std::size(rows); ++k)
      EXPECT_EQ(rows[k].Stored(), expected[k]) << "property of " << (frame.get()->*rows[k].Control)->objectName().toStdString();
    EXPECT_EQ(Posted(), QList<qint64>{PCC_SystemDataEdit});
  }
  auto again = FrameFor<TGFRM_InputPropertyNumeric>(n);
  for (size_t k = 0; k < std::size(rows); ++k) {
    TQuarloCheckBox* box = again.get()->*rows[k].Control;
    // An element of a vector of bool is a proxy object; the cast gives the comparison a plain
    // bool.
    EXPECT_EQ(box->isChecked(), bool(expected[k])) << box->objectName().toStdString();
  }
}

TEST_F(InputPropertyFrames, InvalidVariantsAreReportedWhenTheFrameIsChecked) {
  TGClass_InputPropertyNumeric* n = Depth->GetNumericDefinitions();
  // A second allowed variant is needed, so that clearing the constant one below leaves one variant
  // and the complaint concerns the default, not an empty choice.
  n->SetAllowInputTypeList(true);
  n->SetStatisticTypes(QStringLiteral("MEAN"));
  auto frame = FrameFor<TGFRM_InputPropertyNumeric>(n);
  EXPECT_TRUE(frame->CheckFrameValid(true));
  // The constant variant is the default: clearing it disables its radio button only.
  frame->CBConstant->click();
  EXPECT_FALSE(n->AllowInputTypeConstant());
  EXPECT_FALSE(frame->RBDConstant->isEnabled());
  // The default still names the constant variant, now no longer allowed. The frame does not pick
  // another default by itself but reports 4219 when it is checked.
  EXPECT_EQ(n->DefaultInputType(), ipnt_constant);
  Dialogs.Texts.clear();
  EXPECT_FALSE(frame->CheckFrameValid(true));
  EXPECT_EQ(Dialogs.Texts, QStringList{ResStr(4219)});
  // No variant at all: 4218; a maximum not above the minimum: 7326.
  frame->CBList->click();
  Dialogs.Texts.clear();
  EXPECT_FALSE(frame->CheckFrameValid(true));
  // Without a variant the default is not allowed either, yet 4218 is the one message: the check
  // stops at the first thing it finds.
  EXPECT_EQ(Dialogs.Texts, QStringList{ResStr(4218)});
  // Equal limits are refused too, 5 and 5 here. There is still no variant, but 7326 comes alone,
  // so the limits are tested before the variants.
  frame->EDMin->setValue(5);
  frame->EDMax->setValue(5);
  Dialogs.Texts.clear();
  EXPECT_FALSE(frame->CheckFrameValid(true));
  EXPECT_EQ(Dialogs.Texts, QStringList{ResStr(7326)});
}

TEST_F(InputPropertyFrames, WithoutDefaultDisablesTheDefaultAndKeepsIt) {
  TGClass_InputPropertyNumeric* n = Depth->GetNumericDefinitions();
  n->SetDefaultValue(2.5);
  auto frame = FrameFor<TGFRM_InputPropertyNumeric>(n);
  EXPECT_TRUE(frame->EdDef->isEnabled());
  frame->CBWithoutDefault->click();
  EXPECT_TRUE(n->WithoutDefaultValue());
  EXPECT_FALSE(frame->EdDef->isEnabled());
  // The stored default survives, so it is still there if the box is cleared again.
  EXPECT_DOUBLE_EQ(n->DefaultValue(), 2.5);
}

TEST_F(InputPropertyFrames, InsideANumericListNeitherVariantNorProfileShows) {
  // GetNumericsDefinitions gives the collection of further definitions, GetNumericDefinitions the
  // property's single one; the names differ by one letter. The frame shows its variant panel for
  // the single one, checked below for contrast.
  auto* alt = AddItemOf<TGClass_InputPropertyNumeric>(Depth->GetNumericsDefinitions());
  auto frame = FrameFor<TGFRM_InputPropertyNumeric>(alt);
  EXPECT_TRUE(frame->PNVariant->isHidden());
  EXPECT_TRUE(frame->PNProfile->isHidden());
  EXPECT_TRUE(frame->CBWithoutDefault->isHidden());
  auto primary = FrameFor<TGFRM_InputPropertyNumeric>(Depth->GetNumericDefinitions());
  EXPECT_FALSE(primary->PNVariant->isHidden());
}

TEST_F(InputPropertyFrames, OutsideAConfigurationTheUnitIsFreeText) {
  // Made on its own and added to no list, so the frame finds no configuration and has no units to
  // offer; the text edit takes the place of the unit box.
  auto loose = TGClass_InputProperty::CreateRoot();
  TGClass_InputPropertyNumeric* n = loose->GetNumericDefinitions();
  n->SetPropertyUnit(QStringLiteral("kPa"));
  auto frame = FrameFor<TGFRM_InputPropertyNumeric>(n);
  EXPECT_EQ(frame->Kelvor_Config, nullptr);
  EXPECT_FALSE(frame->EDUnit->isHidden());
  EXPECT_EQ(frame->EDUnit->text(), QStringLiteral("kPa"));
  EXPECT_TRUE(frame->CboUnitGUID->isHidden());
  EXPECT_TRUE(frame->EdUnitsSystems->isHidden());
  // The unit text is stored without the blanks around it.
  frame->EDUnit->setText(QStringLiteral(" MPa "));
  EXPECT_EQ(n->PropertyUnit(), QStringLiteral("MPa"));
}

TEST_F(InputPropertyFrames, TheUnitListHoldsEachUnitOnceAndTheEmptyEntryStoresNothing) {
  TGClass_InputPropertyNumeric* n = Depth->GetNumericDefinitions();
  n->SetPropertyUnitGUID(QStringLiteral("{U-KN}"));
  auto frame = FrameFor<TGFRM_InputPropertyNumeric>(n);
  // FrameFor has already filled the frame. A second call must rebuild the lists and not append to
  // them, or the units and the empty entry would appear twice.
  frame->SetupEdits();
  QStringList units;
  for (int i = 0; i < frame->CboUnitGUID->count(); ++i) units << frame->CboUnitGUID->itemText(i);
  EXPECT_EQ(units, (QStringList{QString(), QStringLiteral("Degree [deg]"), QStringLiteral("Kilonewton [kN]"),
                                QStringLiteral("Metre [m]")}));
  EXPECT_EQ(frame->CboUnitGUID->currentText(), QStringLiteral("Kilonewton [kN]"));
  QStringList params;
  for (int i = 0; i < frame->CbxProfileParam->count(); ++i) params << frame->CbxProfileParam->itemText(i);
  EXPECT_EQ(params.count(QString()), 1);
  // One empty entry and the three properties of the configuration.
  EXPECT_EQ(params.size(), 4);
  // The empty first entry clears the stored identifier, and this counts as one change.
  frame->CboUnitGUID->setCurrentIndex(0);
  EXPECT_TRUE(n->PropertyUnitGUID().isEmpty());
  EXPECT_EQ(Posted(), QList<qint64>{PCC_SystemDataEdit});
  // The unit systems through the enumeration dialog: the chosen identifiers in order.
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto& d = static_cast<TFRM_Dlg_PropertyValueEnumeration&>(ADialog);
    d.BuildLists();
    // The second row is added before the first, so the stored text must read US before SI: the
    // order of choosing counts, not the order of the possible list.
    d.LVPossible->Item(1)->setSelected(true);
    d.AddItem();
    d.LVPossible->Item(0)->setSelected(true);
    d.AddItem();
    return int(QDialog::Accepted);
  });
  frame->EdUnitsSystemsButtonClick();
  EXPECT_EQ(n->PropertyUnitSystemGUIDs(), QStringLiteral("{S-US},{S-SI}"));
  // The edit shows the names, in the same order as the stored identifiers.
  EXPECT_EQ(frame->EdUnitsSystems->text(), QStringLiteral("US customary,SI"));
}

// Both sorted lists order their entries as read, letter case ignored: a unit or a parameter
// named in lower case stands among the others, not behind them.
TEST_F(InputPropertyFrames, TheSortedListsIgnoreLetterCase) {
  auto* kpa = AddItemOf<TGClass_Kelvor_Unit>(Config->GetKelvor_UnitConfig()->GetKelvorUnits());
  kpa->SetGUID(QStringLiteral("{U-KPA}"));
  kpa->SetLongName(QStringLiteral("kilopascal"));
  kpa->SetShortName(QStringLiteral("kPa"));
  // A property without an identifier; its name is enough for it to appear in the parameter box.
  AddItemOf<TGClass_InputProperty>(Config->GetInputProperties())->SetMacroName(QStringLiteral("cohesion"));
  auto frame = FrameFor<TGFRM_InputPropertyNumeric>(Depth->GetNumericDefinitions());
  ASSERT_TRUE(frame);
  const auto texts = [](const QComboBox& ABox) {
    QStringList out;
    for (int i = 0; i < ABox.count(); ++i) out << ABox.itemText(i);
    return out;
  };
  // Ignoring case, kilopascal follows Kilonewton, as p comes after n. By character code the small
  // k (107) comes after M (77), and the entry would stand behind Metre.
  EXPECT_EQ(texts(*frame->CboUnitGUID), (QStringList{QString(), QStringLiteral("Degree [deg]"),
                                                     QStringLiteral("Kilonewton [kN]"),
                                                     QStringLiteral("kilopascal [kPa]"), QStringLiteral("Metre [m]")}));
  // The lower-case cohesion stands between Angle and Depth, by the same rule.
  EXPECT_EQ(texts(*frame->CbxProfileParam),
            (QStringList{QString(), QStringLiteral("Angle"), QStringLiteral("cohesion"), QStringLiteral("Depth"),
                         QStringLiteral("Load")}));
}

}  // namespace

namespace {

// The help pictures: the demonstration values reach the controls and nothing the object.
TEST_F(InputPropertyFrames, HelpDemonstrationWritesNothing) {
  const QByteArray before = Config->SaveQuarloClassToBytes();
  auto frame = FrameFor<TGFRM_InputProperty>(Depth);
  // Replaces what the controls show with sample values. The macro name edit reads Par1 from here
  // on, while the property is still called Depth.
  frame->SetHelpCtrlClassMode(true);
  EXPECT_EQ(frame->EDMacroName->text(), QStringLiteral("Par1"));
  EXPECT_EQ(frame->LBGUID->text(), QStringLiteral("GUID"));
  auto numeric = FrameFor<TGFRM_InputPropertyNumeric>(Depth->GetNumericDefinitions());
  numeric->SetHelpCtrlClassMode(true);
  // Setting this spin normally writes the maximum and posts a change, as the decimals test shows;
  // in this mode the value has to stop at the control.
  EXPECT_DOUBLE_EQ(numeric->EDMax->value(), 2400);
  EXPECT_EQ(numeric->MeEnum->toPlainText(), QStringLiteral("1800\n2100\n2400"));
  // Compared after both frames have shown their samples, so one check covers the property and its
  // numeric definition.
  EXPECT_EQ(Config->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Posted().isEmpty());
  SaveTestPicture(*numeric, QStringLiteral("input-property-numeric-frame-help"));
}

}  // namespace
