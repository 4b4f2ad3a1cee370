// The selector frame on a selector of a report loaded from its saved form, and the dialog
// step of a selector's default parameter: the registry's frame, the edits stored with their
// change codes, the parameter kinds and their dialogs, the dictionary choice and its cancel,
// and the report data source without a measurement description, which shows no table.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <memory>

#include "base/StoredDates.h"
#include "base/SysFormat.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/FRM_GraphicSelector.h"
#include "frames/pages/PageFrames.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reports/TG_DrawReport.h"
#include "gui/grid/DLG_SmallValueDialogs.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/TG_Selectors.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// The codes the tests expect: the table posts 203, the condition and its default parameter 204,
// choosing or clearing a dictionary 205, and the name and the quick setting 293.
constexpr qint64 PCC_Pictures = 203, PCC_Condition = 204, PCC_Dictionary = 205, PCC_NoRecalc = 293;

// Answers the next modal dialogs, which must be of type T, with AAnswer; Seen counts them.
template <class T>
TModalAnswer AnswerWith(std::function<void(T&)> AAnswer, int* Seen = nullptr) {
  // AAnswer and the Seen pointer are captured by value, so the counter behind Seen must outlive
  // the returned object. Keep that object in a local until the call that opens the dialog has
  // returned. A dialog of another kind fails the test without being answered, but it is still
  // counted.
  return TModalAnswer([AAnswer, Seen](QDialog& d) {
    auto* dlg = dynamic_cast<T*>(&d);
    EXPECT_NE(dlg, nullptr) << "a dialog of another kind opened: " << d.metaObject()->className();
    if (dlg) AAnswer(*dlg);
    if (Seen) ++*Seen;
    return d.result();
  });
}

// The fixture builds the chain a selector lives in: graphic, drawn report, report, data source,
// preselection, selector. Source and Sel are plain pointers into the tree held by Graphic, so they
// must not be used after it. Tests change Sel or Source first and then call MakeFrame, as the fill
// reads the state of that moment.
class GraphicSelector : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Graphic = TGClass_Graphic::CreateRoot();
    LoadFormFixture(*Graphic, QStringLiteral("TGClass_Graphic"));
    auto* report = AddItemOf<TGClass_DrawReport>(Graphic->GetGraphicObjects());
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // Source.
    ASSERT_NE(report->Report(), nullptr);
    Source = report->Report()->ReportDataSource();
    ASSERT_NE(Source, nullptr);
    // With this source the frame shows its table row; the tests of the frame without a table
    // switch to another one.
    Source->SetDataSource(QStringLiteral("->FILREP"));
    Sel = AddItemOf<TGClass_Selector>(Source->PreSelection()->Selectors());
    LoadFormFixture(*Sel, QStringLiteral("TGClass_Selector"));
    // Dictionary and condition are overwritten after loading, so tests start without a dictionary
    // and with a condition that has no parameter mark. The default parameter is therefore disabled
    // at first.
    Sel->SetSelectorDictionary(QString());
    Sel->SetExpressionMacro(QStringLiteral("$NO3$ > 10"));
  }
  // Posted work runs before the dictionary registration is freed, so it can still find the
  // registration. Registration and language are global and would otherwise leak into the next
  // test.
  void TearDown() override {
    RunPosted();
    FreeDictionaryRegistrationRoot();
    UserLanguage = gstr_english;
  }
  // Both registry lookups must agree on the class. Host is cleared after the fill, so a test sees
  // only the codes of its own edits.
  std::unique_ptr<TGFRM_GraphicSelector> MakeFrame() {
    TQuarloFrameClasses classes;
    RegisterPageFrames(classes);
    EXPECT_EQ(classes.FindClass(Sel, nullptr), FrameClassOf<TGFRM_GraphicSelector>());
    EXPECT_EQ(classes.FindClass(Sel, nullptr), PageFrameClassByName(QStringLiteral("TGFRM_GraphicSelector")));
    auto frame = std::make_unique<TGFRM_GraphicSelector>(nullptr);
    frame->SetPropertyClassObject(Sel, &Host.Handler);
    frame->SetupEdits();
    Host.Clear();
    return frame;
  }
  // Registers the dictionaries SOIL and ROCK.
  static void RegisterDictionaries() {
    TGClass_DictionaryRegistration* r = CreateDictionaryRegistrationRoot();
    r->AddRegistrationItem(QStringLiteral("SOIL"), QStringLiteral("Soil types"), QString(), 0, 0);
    r->AddRegistrationItem(QStringLiteral("ROCK"), QStringLiteral("Rock types"), QString(), 0, 0);
  }
  TQuarloPtr<TGClass_Graphic> Graphic;
  TGClass_ReportDataSource* Source = nullptr;
  TGClass_Selector* Sel = nullptr;
  TFrameHost Host;
};

TEST_F(GraphicSelector, FilledFromItsStoredFormStoresAndPostsNothing) {
  // Loading the form again undoes the dictionary and condition that SetUp replaced, so the frame
  // is filled from the stored values themselves.
  LoadFormFixture(*Sel, QStringLiteral("TGClass_Selector"));
  const QByteArray before = Sel->SaveQuarloClassToBytes();
  TQuarloFrameClasses classes;
  RegisterPageFrames(classes);
  TQ3PropertyFrameClass cls = classes.FindClass(Sel, nullptr);
  ASSERT_EQ(cls, FrameClassOf<TGFRM_GraphicSelector>());
  // The frame is made through the registered class and not by MakeFrame, which would clear Host.
  // That way codes from either of the two fills would be noticed.
  std::unique_ptr<TQ3PropertyFrame> frame(cls->Create(nullptr));
  frame->SetPropertyClassObject(Sel, &Host.Handler);
  frame->SetupEdits();
  frame->SetupEdits();
  EXPECT_TRUE(Host.Codes().isEmpty());
  // The bytes are compared as hex text, so a failure prints something readable.
  EXPECT_EQ(Sel->SaveQuarloClassToBytes().toHex().toStdString(), before.toHex().toStdString());
  auto* f = static_cast<TGFRM_GraphicSelector*>(frame.get());
  EXPECT_EQ(f->EDName->text(), Sel->SelectorName());
  EXPECT_EQ(f->TextMemo->toPlainText(), Sel->ExpressionMacro());
  EXPECT_EQ(f->CBAllowQV->isChecked(), Sel->AllowQuickConfig());
}

TEST_F(GraphicSelector, EditsAreStoredWithTheirChangeCodes) {
  auto frame = MakeFrame();
  // The cases run in this order on one frame, and the last one needs the box left checked by the
  // one before it. Each edit must post exactly one code.
  struct Case {
    const char* what;
    std::function<void(TGFRM_GraphicSelector&)> edit;
    std::function<bool()> stored;
    qint64 code;
  } cases[] = {
      {"name, trimmed", [](auto& f) { f.EDName->setText(QStringLiteral("  Nitrate  ")); },
       [this] { return Sel->SelectorName() == QLatin1String("Nitrate"); }, PCC_NoRecalc},
      {"table, the last bracketed key",
       [](auto& f) { f.EDObject->setText(QStringLiteral("Water [old] analyses [WAS]")); },
       [this] { return Sel->SelectionObject() == QLatin1String("WAS"); }, PCC_Pictures},
      {"condition, trimmed", [](auto& f) { f.TextMemo->setPlainText(QStringLiteral(" $PH$ < 6 ")); },
       [this] { return Sel->ExpressionMacro() == QLatin1String("$PH$ < 6"); }, PCC_Condition},
      {"quick setting on", [](auto& f) { f.CBAllowQV->setChecked(false), f.CBAllowQV->click(); },
       [this] { return Sel->AllowQuickConfig(); }, PCC_NoRecalc},
      {"quick setting off", [](auto& f) { f.CBAllowQV->click(); }, [this] { return !Sel->AllowQuickConfig(); },
       PCC_NoRecalc},
  };
  for (const Case& c : cases) {
    Host.Clear();
    c.edit(*frame);
    EXPECT_TRUE(c.stored()) << c.what;
    EXPECT_EQ(Host.Codes(), QList<qint64>{c.code}) << c.what;
  }
  // Back from the model: a second fill shows what was stored.
  frame->SetupEdits();
  EXPECT_EQ(frame->EDName->text(), QStringLiteral("Nitrate"));
  EXPECT_EQ(frame->TextMemo->toPlainText(), QStringLiteral("$PH$ < 6"));
  EXPECT_FALSE(frame->CBAllowQV->isChecked());
}

TEST_F(GraphicSelector, TheParameterMarkEnablesTheDefaultEditedAsANumber) {
  auto frame = MakeFrame();
  EXPECT_FALSE(frame->EDDefault->isEnabled());
  // Changing the condition posts a code of its own, which is why Host is cleared before the dialog
  // is opened.
  frame->TextMemo->setPlainText(QStringLiteral("VALUE > %numericparam"));
  EXPECT_TRUE(frame->EDDefault->isEnabled()) << "the mark is found without regard to case";
  Host.Clear();
  int seen = 0;
  {
    // The number is typed with the separator of the current locale, for example 12,5 where that is
    // a comma. It must read back as 12.5 and be stored as "12.5". The block ends the life of this
    // answer before the next one is installed.
    auto answer = AnswerWith<TFRM_Dlg_Number>(
        [](TFRM_Dlg_Number& d) {
          d.EDNumber->setText(QStringLiteral("12") + FormatSettings().DecimalSeparator + QStringLiteral("5"));
          ClickOK(d);
        },
        &seen);
    frame->EDDefaultEnter();
  }
  EXPECT_EQ(seen, 1);
  EXPECT_DOUBLE_EQ(Sel->ParamAsNumber(), 12.5);
  EXPECT_EQ(Sel->SelectorDefaultParam(), QStringLiteral("12.5")) << "stored with a point in every locale";
  EXPECT_EQ(frame->EDDefault->text(), Sel->GetParamFrameText());
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_Condition});
  Host.Clear();
  {
    auto answer = AnswerWith<TFRM_Dlg_Number>([](TFRM_Dlg_Number& d) { ClickCancel(d); });
    frame->EDDefaultEnter();
  }
  EXPECT_EQ(Sel->SelectorDefaultParam(), QStringLiteral("12.5"));
  EXPECT_TRUE(Host.Codes().isEmpty()) << "a cancelled parameter dialog posts nothing";
  frame->TextMemo->setPlainText(QStringLiteral("VALUE > 3"));
  EXPECT_FALSE(frame->EDDefault->isEnabled()) << "without the mark the default is disabled again";
  EXPECT_FALSE(frame->LBDefault->isEnabled());
}

// The condition and its default open their dialog once for the user's click, Tab or Backtab,
// after the focus event; the focus coming back from the closed dialog, from a window activated
// again or moved by the program opens none (the dialog would open itself again).
TEST_F(GraphicSelector, ConditionAndDefaultOpenOnTheUsersFocusOnly) {
  auto frame = MakeFrame();
  // The mark is needed to enable the default edit, since a disabled widget cannot take the focus.
  frame->TextMemo->setPlainText(QStringLiteral("VALUE > %numericparam"));
  ASSERT_TRUE(frame->EDDefault->isEnabled());
  Host.Clear();
  for (QWidget* edit : {static_cast<QWidget*>(frame->TextMemo), static_cast<QWidget*>(frame->EDDefault)})
    ExpectDialogOnUsersFocusOnly(edit);
  EXPECT_TRUE(Host.Codes().isEmpty()) << "every dialog was cancelled";
}

TEST_F(GraphicSelector, ASourceWithoutMeasurementDescriptionShowsNoTable) {
  // This frame is built while the source still has a table; its positions are the reference for
  // the second frame.
  auto withTable = MakeFrame();
  const int memoTop = withTable->TextMemo->y(), memoHeight = withTable->TextMemo->height();
  EXPECT_FALSE(withTable->EDObject->isHidden());
  Source->SetDataSource(QStringLiteral("->QOM"));
  auto frame = MakeFrame();
  EXPECT_FALSE(frame->ShowsSelectionObject());
  EXPECT_TRUE(frame->EDObject->isHidden());
  EXPECT_TRUE(frame->LBSelObject->isHidden());
  EXPECT_TRUE(frame->Leg1->isHidden());
  // The condition takes over the space of the hidden table row: it starts where Leg1 was and grows
  // by 50, and its label moves to the place of the table's label. The rows below must not be
  // overlapped by the larger edit.
  EXPECT_EQ(frame->TextMemo->height(), memoHeight + 50);
  EXPECT_EQ(frame->TextMemo->y(), withTable->Leg1->y());
  EXPECT_LT(frame->TextMemo->y(), memoTop);
  EXPECT_EQ(frame->LBExpression->y(), withTable->LBSelObject->y());
  EXPECT_GE(frame->EDDefault->y(), frame->TextMemo->y() + frame->TextMemo->height())
      << "the taller condition covers no row below it";
}

TEST_F(GraphicSelector, DictionaryChoiceAndItsCancel) {
  // The dictionaries are registered before the frame is made, and the condition carries a string
  // parameter, the kind a dictionary can serve.
  RegisterDictionaries();
  Sel->SetExpressionMacro(QStringLiteral("$SOIL$ HAS %STRINGPARAM"));
  auto frame = MakeFrame();
  EXPECT_EQ(frame->LBDict->text(), QStringLiteral("---"));
  {
    // The click checks the box and opens the choice at once. Cancelling has to take the check back
    // without storing or posting anything.
    auto answer = AnswerWith<TDlgSelDesc>([](TDlgSelDesc& d) { ClickCancel(d); });
    frame->CBUseDict->click();
  }
  EXPECT_FALSE(frame->CBUseDict->isChecked()) << "a cancelled choice unchecks the box";
  EXPECT_TRUE(Sel->SelectorDictionary().isEmpty());
  EXPECT_TRUE(Host.Codes().isEmpty());
  {
    // The row is found by its descriptor in column 1, so the test does not depend on the order of
    // the list. The label afterwards shows the description "Soil types", while the selector stores
    // the descriptor SOIL.
    auto answer = AnswerWith<TDlgSelDesc>([](TDlgSelDesc& d) {
      EXPECT_EQ(d.DescView->rowCount(), 2);
      for (int i = 0; i < d.DescView->rowCount(); ++i)
        if (d.DescView->item(i, 1)->text() == QLatin1String("SOIL")) d.DescView->selectRow(i);
      ClickOK(d);
    });
    frame->CBUseDict->click();
  }
  EXPECT_TRUE(frame->CBUseDict->isChecked());
  EXPECT_EQ(Sel->SelectorDictionary(), QStringLiteral("SOIL"));
  EXPECT_EQ(frame->LBDict->text(), QStringLiteral("Soil types"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_Dictionary});
  Host.Clear();
  // Unchecking asks nothing, so no answer is installed. It clears the stored dictionary and posts
  // the same code as choosing one.
  frame->CBUseDict->click();
  EXPECT_TRUE(Sel->SelectorDictionary().isEmpty());
  EXPECT_EQ(frame->LBDict->text(), QStringLiteral("---"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_Dictionary});
}

// EditSelectorParam: the dialog of each parameter kind, what OK stores, and that cancel
// stores nothing.
TEST_F(GraphicSelector, EditSelectorParamOpensTheDialogOfTheParameterKind) {
  // The loop below fetches this root and calls methods on it, so it must exist before the first
  // case.
  CreateDictionaryRegistrationRoot();
  TDateTime date = 0;
  ASSERT_TRUE(TryEncodeDate(2024, 3, 7, date));
  // Each case names a condition and dictionary, a run that answers the expected dialog with OK or
  // Cancel, and a check of what OK stored. Without a parameter mark the condition itself is
  // edited; with one, the default parameter is. A string parameter with a dictionary opens another
  // dialog than one without.
  struct Case {
    const char* macro;
    const char* dictionary;
    std::function<bool(bool Ok)> run;
    std::function<bool()> stored;
  } cases[] = {
      {"$A$ > 1", "",
       [&](bool ok) {
         // The answer is a local of the run, so it covers just the one EditSelectorParam call that
         // follows it.
         auto a = AnswerWith<TFRM_Dlg_String>([ok](TFRM_Dlg_String& d) {
           d.EDString->setText(QStringLiteral("$A$ > 2"));
           ok ? ClickOK(d) : ClickCancel(d);
         });
         return EditSelectorParam(Sel, QStringLiteral("Value:"), QPoint(10, 10));
       },
       [&] { return Sel->ExpressionMacro() == QLatin1String("$A$ > 2"); }},
      {"$A$ = %STRINGPARAM", "",
       [&](bool ok) {
         auto a = AnswerWith<TFRM_Dlg_String>([ok](TFRM_Dlg_String& d) {
           d.EDString->setText(QStringLiteral("clay"));
           ok ? ClickOK(d) : ClickCancel(d);
         });
         return EditSelectorParam(Sel, QStringLiteral("Value:"), QPoint(10, 10));
       },
       [&] { return Sel->SelectorDefaultParam() == QLatin1String("clay"); }},
      {"$A$ = %STRINGPARAM", "SOIL",
       [&](bool ok) {
         auto a = AnswerWith<TFRM_Dlg_StringDict>([ok](TFRM_Dlg_StringDict& d) {
           EXPECT_EQ(d.DictionaryDesc, QStringLiteral("SOIL"));
           d.EDString->setText(QStringLiteral("sand"));
           ok ? ClickOK(d) : ClickCancel(d);
         });
         return EditSelectorParam(Sel, QStringLiteral("Value:"), QPoint(10, 10));
       },
       [&] { return Sel->SelectorDefaultParam() == QLatin1String("sand"); }},
      {"$A$ > %NUMERICPARAM", "",
       [&](bool ok) {
         auto a = AnswerWith<TFRM_Dlg_Number>([ok](TFRM_Dlg_Number& d) {
           d.EDNumber->setText(QStringLiteral("7"));
           ok ? ClickOK(d) : ClickCancel(d);
         });
         return EditSelectorParam(Sel, QStringLiteral("Value:"), QPoint(10, 10));
       },
       [&] { return Sel->ParamAsNumber() == 7; }},
      {"$D$ > %DATEPARAM", "",
       [&](bool ok) {
         auto a = AnswerWith<TFRM_Dlg_Date>([ok, date](TFRM_Dlg_Date& d) {
           d.DateEdit->SetQuarloDate(date);
           ok ? ClickOK(d) : ClickCancel(d);
         });
         return EditSelectorParam(Sel, QStringLiteral("Value:"), QPoint(10, 10));
       },
       [&] { return Sel->ParamAsDate() == date; }},
  };
  for (const Case& c : cases) {
    // The dictionary is created only when a case names one that is not registered yet, so a
    // further case with the same name would reuse it.
    TGClass_DictionaryRegistration* r = DictionaryRegistrationRoot();
    if (*c.dictionary && !r->GetDictionaryByDescriptor(QString::fromLatin1(c.dictionary)))
      r->CreateInMemDic(QString::fromLatin1(c.dictionary), QStringLiteral("Soil"), 0, nullptr);
    // Cancel runs before OK, and both start from the same reset values. The default "1" differs
    // from the values entered for the parameters, so a stored result cannot be a leftover.
    for (bool ok : {false, true}) {
      Sel->SetExpressionMacro(QString::fromLatin1(c.macro));
      Sel->SetSelectorDictionary(QString::fromLatin1(c.dictionary));
      Sel->SetSelectorDefaultParam(QStringLiteral("1"));
      const QByteArray before = Sel->SaveQuarloClassToBytes();
      // The return value follows the button: true after OK, false after Cancel.
      EXPECT_EQ(c.run(ok), ok) << c.macro << " " << c.dictionary << " ok " << ok;
      if (ok) EXPECT_TRUE(c.stored()) << c.macro << " " << c.dictionary;
      else EXPECT_EQ(Sel->SaveQuarloClassToBytes(), before) << "cancel stores nothing: " << c.macro;
    }
  }
  // A null selector gives false; no answer is installed, as no dialog is expected.
  EXPECT_FALSE(EditSelectorParam(nullptr, QString(), QPoint()));
}

TEST_F(GraphicSelector, Pictures) {
  // The selector refers to SOIL, so the dictionaries are registered before the first frame is
  // filled.
  RegisterDictionaries();
  Sel->SetSelectorName(QStringLiteral("Nitrate above"));
  Sel->SetExpressionMacro(QStringLiteral("$NO3$ > %NUMERICPARAM"));
  Sel->SetSelectorDefaultParam(QStringLiteral("50"));
  Sel->SetSelectorDictionary(QStringLiteral("SOIL"));
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    UserLanguage = language;
    auto frame = MakeFrame();
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_GraphicSelector_") + QLatin1String(suffix)).isEmpty());
  }
  // The source changes only after the loop, so the pictures of both languages include the table
  // row. This picture and the help picture are made with German still set.
  Source->SetDataSource(QStringLiteral("->QOM"));
  auto frame = MakeFrame();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_GraphicSelector_NoTable")).isEmpty());
  TGFRM_GraphicSelector help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_FALSE(SaveTestPicture(help, QStringLiteral("TGFRM_GraphicSelector_Help")).isEmpty());
}

}  // namespace
