// The unit choice dialog against the test unit system, with a field stand-in.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMap>

#include "gui/grid/Dlg_SelectUserEditUnit.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"
#include "dictionaries/UnitTestSystem.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_CompList.h"

namespace {

// A field whose unit is chosen: its views map unit symbols to decimals.
class TFakeUnitField : public IUnitChoiceField {
 public:
  QString Name = QStringLiteral("Depth");
  QString Unit = QStringLiteral("m");
  int Decimals = 2;
  QMap<QString, int> Views;
  bool ClearsOwn = true;
  // Neither a unit symbol nor the empty text that clears the edit unit, so a test can tell "never
  // called" from "cleared".
  QString ChosenSymbol = QStringLiteral("untouched");
  // Also a marker for "never called", as clearing stores 0.
  int ChosenDecimals = -1;

  QString FieldLongName() const override { return Name; }
  QString FieldUnitSymbol() const override { return Unit; }
  int StartDecimals() const override { return Decimals; }
  // Leaves ADecimals as it is when no view has the unit; the caller must go by the return value.
  bool ParameterViewDecimals(const QString& AUnitSymbol, int& ADecimals) const override {
    if (!Views.contains(AUnitSymbol)) return false;
    ADecimals = Views.value(AUnitSymbol);
    return true;
  }
  bool OwnUnitClearsEditUnit() const override { return ClearsOwn; }
  // Only records the choice. Unit and Decimals keep their values, so the field still offers the
  // same starting point afterwards.
  void SetEditUnit(const QString& ASymbol, int ADecimals) override {
    ChosenSymbol = ASymbol;
    ChosenDecimals = ADecimals;
  }
};

class UnitChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    CreateGlobalImages();
    UserLanguage = gstr_english;
    UserDataInputLanguage = gstr_german;
    SetGlobalUnitSystem(MakeTestUnitSystem());
    // Makes cm the unit of a view with 1 decimal, while m stays the field's own unit and the other
    // lengths are further units.
    field.Views.insert(QStringLiteral("cm"), 1);
  }
  // Both are globals that outlive the test. The runners capture local variables by reference, so
  // one left installed would refer to variables that no longer exist.
  void TearDown() override {
    SetQuarloModalRunner(nullptr);
    SetGlobalUnitSystem({});
  }
  // Finds a row by its symbol in column 1; column 2 holds the decimals and column 3 the kind. Null
  // when the unit is not listed, so callers that use the result directly rely on the unit being
  // there.
  static QTreeWidgetItem* Row(TDlgSelectUserEditUnit& d, const QString& symbol) {
    for (int i = 0; i < d.UnitsTree->topLevelItemCount(); ++i)
      if (d.UnitsTree->topLevelItem(i)->text(1) == symbol) return d.UnitsTree->topLevelItem(i);
    return nullptr;
  }
  TFakeUnitField field;
};

TEST_F(UnitChoice, ListsConvertibleUnitsWithKindsAndDecimals) {
  TDlgSelectUserEditUnit d;
  d.FillForField(field, GlobalUnitSystem(), false);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Measurement unit  -  Data field: Depth"));
  EXPECT_TRUE(d.LBHint->text().startsWith(QStringLiteral("Current unit: ")));
  EXPECT_TRUE(d.LBHint->text().contains(QStringLiteral(" [m]\nThe following units are available:")));
  EXPECT_EQ(d.UnitsTree->topLevelItemCount(), 6);  // the length group only
  struct Expect {
    const char* symbol;
    const char* kind;
    int decimals;
  };
  // m is the database unit, cm a view's unit; the others get the unit system's proposal for
  // converting 2 decimals of m (km: 3 more, mm: 3 fewer, never below 0).
  for (const Expect& e : {Expect{"m", "1", 2}, Expect{"cm", "2", 1}, Expect{"km", "", 5}, Expect{"mm", "", 0}}) {
    QTreeWidgetItem* row = Row(d, QString::fromUtf8(e.symbol));
    ASSERT_NE(row, nullptr) << e.symbol;
    EXPECT_EQ(row->text(3), QString::fromUtf8(e.kind)) << e.symbol;
    EXPECT_EQ(row->text(2).toInt(), e.decimals) << e.symbol;
  }
  EXPECT_FALSE(d.ButtonOK->isEnabled());
  // The kind stays readable through text(3) although the user does not see it: "1" for the field's
  // own unit, "2" for a view's unit, empty for a further one.
  EXPECT_TRUE(d.UnitsTree->isColumnHidden(3));
}

TEST_F(UnitChoice, DecimalsEditOnlyForFurtherUnits) {
  TDlgSelectUserEditUnit d;
  d.FillForField(field, GlobalUnitSystem(), false);
  for (const char* symbol : {"m", "cm", "km"}) {
    Row(d, QString::fromUtf8(symbol))->setSelected(true);
    // Only km is neither the field's own unit nor a view's unit, so only its decimals are open to
    // the user.
    const bool further = QByteArray(symbol) == "km";
    EXPECT_EQ(d.ED_Dec->isEnabled(), further) << symbol;
    EXPECT_EQ(d.LB_Dec->isEnabled(), further) << symbol;
    // Selecting a row copies its decimals into the edit, also when the edit is disabled.
    EXPECT_EQ(d.ED_Dec->IntValue(), Row(d, QString::fromUtf8(symbol))->text(2).toInt()) << symbol;
    EXPECT_TRUE(d.ButtonOK->isEnabled());
    // Clearing the selection must disable OK again, so each round starts from the same state and
    // proves the enabling anew.
    d.UnitsTree->clearSelection();
    EXPECT_FALSE(d.ButtonOK->isEnabled());
  }
}

// One choice in the dialog and what the field must receive from it; clearsOwn becomes the field's
// answer to OwnUnitClearsEditUnit.
struct ApplyCase {
  const char* what;
  const char* symbol;
  bool clearsOwn;
  const char* typedDecimals;  // nullptr: leave the edit as it is
  const char* chosenSymbol;
  int chosenDecimals;
};

TEST_F(UnitChoice, ApplyStoresOrClearsTheEditUnit) {
  // The first two cases pick the same row and differ only in clearsOwn: true hands over an empty
  // symbol and 0, false hands over m with its 2 decimals. In the last case the typed 40 arrives as
  // 15.
  const ApplyCase cases[] = {
      {"own unit without unit system clears", "m", true, nullptr, "", 0},
      {"own unit with an active unit system is stored", "m", false, nullptr, "m", 2},
      {"a view's unit keeps the view's decimals", "cm", true, nullptr, "cm", 1},
      {"a further unit takes the typed decimals", "km", true, "4", "km", 4},
      {"typed decimals beyond the range are limited", "km", true, "40", "km", 15},
  };
  for (const ApplyCase& c : cases) {
    // A fresh copy for each case brings back the "untouched" and -1 markers, so a result of the
    // previous case cannot satisfy this one.
    TFakeUnitField f = field;
    f.ClearsOwn = c.clearsOwn;
    // Takes the place of the modal loop: it gets the dialog, acts as the user and returns the
    // dialog's result. It must be installed before the Execute call.
    SetQuarloModalRunner([&](QDialog& dialog) {
      // The cast to a reference throws if some other dialog is opened, so the test fails instead
      // of working on the wrong type.
      auto& d = dynamic_cast<TDlgSelectUserEditUnit&>(dialog);
      Row(d, QString::fromUtf8(c.symbol))->setSelected(true);
      // Typed after the selection, because selecting the row fills the edit with the row's own
      // decimals and would overwrite the text.
      if (c.typedDecimals) d.ED_Dec->setText(QString::fromUtf8(c.typedDecimals));
      d.ButtonOK->click();
      return d.result();
    });
    EXPECT_TRUE(ExecuteSelectUserEditUnitDialog(f)) << c.what;
    EXPECT_EQ(f.ChosenSymbol, QString::fromUtf8(c.chosenSymbol)) << c.what;
    EXPECT_EQ(f.ChosenDecimals, c.chosenDecimals) << c.what;
  }
}

TEST_F(UnitChoice, ComparisonListFieldHasNoViewsAndAlwaysStores) {
  // With this answer the choice of the own unit m is stored with its 2 decimals and not turned
  // into a clearing.
  field.ClearsOwn = false;
  SetQuarloModalRunner([&](QDialog& dialog) {
    auto& d = dynamic_cast<TDlgSelectUserEditUnit&>(dialog);
    EXPECT_EQ(Row(d, QStringLiteral("cm"))->text(3), QString());  // views are not asked
    Row(d, QStringLiteral("m"))->setSelected(true);
    d.ButtonOK->click();
    return d.result();
  });
  EXPECT_TRUE(ExecuteSelectCompListFieldUnitDialog(field));
  EXPECT_EQ(field.ChosenSymbol, QStringLiteral("m"));
  EXPECT_EQ(field.ChosenDecimals, 2);
}

TEST_F(UnitChoice, UnknownUnitGivesAnEmptyListAndCancelChangesNothing) {
  // The unit system does not know this symbol, so there is nothing it could be converted into.
  field.Unit = QStringLiteral("furlong");
  SetQuarloModalRunner([&](QDialog& dialog) {
    auto& d = dynamic_cast<TDlgSelectUserEditUnit&>(dialog);
    EXPECT_EQ(d.UnitsTree->topLevelItemCount(), 0);
    EXPECT_FALSE(d.ButtonOK->isEnabled());
    // A click on a disabled button has no effect in Qt, so the result stays 0.
    d.ButtonOK->click();  // refused: nothing selected
    EXPECT_EQ(d.result(), 0);
    d.ButtonCancel->click();
    return d.result();
  });
  EXPECT_FALSE(ExecuteSelectUserEditUnitDialog(field));
  EXPECT_EQ(field.ChosenSymbol, QStringLiteral("untouched"));
}

TEST_F(UnitChoice, Picture) {
  TDlgSelectUserEditUnit d;
  d.FillForField(field, GlobalUnitSystem(), false);
  Row(d, QStringLiteral("km"))->setSelected(true);
  EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("Dlg_SelectUserEditUnit")).isEmpty());
}
// The adapter of a comparison-list field: the field's name in the caption (no owner knows its
// long name), the unit of its limit and its decimals; the choice stores both.
TEST_F(UnitChoice, ComparisonListFieldAdapter) {
  // The fixture registers only the dictionary classes; the list field created next belongs to the
  // table classes.
  RegisterTableClasses();
  auto listField = TGClass_CompListField::CreateRoot();
  listField->SetFieldName(QStringLiteral("NO3"));
  listField->SetFieldUnitSymbol(QStringLiteral("m"));
  listField->SetDecimals(3);
  // The adapter reads the list field at each call: the last check of this test changes the
  // decimals in the field and sees the change through the same adapter.
  TCompListFieldUnitChoice choice(*listField);
  EXPECT_EQ(choice.FieldLongName(), QStringLiteral("NO3"));
  EXPECT_EQ(choice.FieldUnitSymbol(), QStringLiteral("m"));
  EXPECT_EQ(choice.StartDecimals(), 3);
  // An arbitrary start value that shows that the refused query leaves the argument alone.
  int decimals = -5;
  EXPECT_FALSE(choice.ParameterViewDecimals(QStringLiteral("cm"), decimals));
  EXPECT_EQ(decimals, -5);
  EXPECT_FALSE(choice.OwnUnitClearsEditUnit());
  {
    TDlgSelectUserEditUnit d;
    d.FillForField(choice, GlobalUnitSystem(), true);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Measurement unit  -  Data field: NO3"));
    ASSERT_NE(Row(d, QStringLiteral("m")), nullptr);
    EXPECT_EQ(Row(d, QStringLiteral("m"))->text(2), QStringLiteral("3"));
    // Selected for the picture only. OK is not clicked, so the field keeps m and 3 decimals for
    // the steps below.
    Row(d, QStringLiteral("km"))->setSelected(true);
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("Dlg_SelectUserEditUnit_CompListField")).isEmpty());
  }
  SetQuarloModalRunner([&](QDialog& dialog) {
    auto& d = dynamic_cast<TDlgSelectUserEditUnit&>(dialog);
    Row(d, QStringLiteral("cm"))->setSelected(true);
    // The adapter reports no views, so cm counts as a further unit here and its decimals can be
    // typed.
    d.ED_Dec->setText(QStringLiteral("1"));
    d.ButtonOK->click();
    return d.result();
  });
  EXPECT_TRUE(ExecuteSelectCompListFieldUnitDialog(*listField));
  EXPECT_EQ(listField->FieldUnitSymbol(), QStringLiteral("cm"));
  EXPECT_EQ(listField->Decimals(), 1);
  // Its own unit is stored as well (never cleared), and Cancel changes nothing.
  SetQuarloModalRunner([&](QDialog& dialog) {
    auto& d = dynamic_cast<TDlgSelectUserEditUnit&>(dialog);
    // By now cm is the field's own unit with 1 decimal. Nothing is typed, so the row's decimals
    // are what gets stored.
    Row(d, QStringLiteral("cm"))->setSelected(true);
    d.ButtonOK->click();
    return d.result();
  });
  EXPECT_TRUE(ExecuteSelectCompListFieldUnitDialog(*listField));
  EXPECT_EQ(listField->FieldUnitSymbol(), QStringLiteral("cm"));
  EXPECT_EQ(listField->Decimals(), 1);
  SetQuarloModalRunner([&](QDialog& dialog) {
    auto& d = dynamic_cast<TDlgSelectUserEditUnit&>(dialog);
    // Differs from the stored cm, so a choice written in spite of Cancel would show in the check
    // below.
    Row(d, QStringLiteral("m"))->setSelected(true);
    d.ButtonCancel->click();
    return d.result();
  });
  EXPECT_FALSE(ExecuteSelectCompListFieldUnitDialog(*listField));
  EXPECT_EQ(listField->FieldUnitSymbol(), QStringLiteral("cm"));
  // A field that never chose decimals (-1) starts at 0.
  listField->SetDecimals(-1);
  EXPECT_EQ(choice.StartDecimals(), 0);
}
}  // namespace
