// The quick-setting frames on a layout loaded from its saved form: the selection parameter
// (a selector chosen by name, its parameter edited in its own dialog), the text content (a
// stored element that is gone links to the first text element), a data sequence's interval
// (asked in the range dialog), the list comparison and the measurement program (offered from
// the system's measurement description), the quick-setting layers (visibility and the
// frame's height) and the first page number (held within its 16 bits).
#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <memory>

#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/elements/FRM_TimeAxisDialogs.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/FRM_QVC_DataSeqRangeSelElement.h"
#include "frames/pages/FRM_QVC_ListComparison.h"
#include "frames/pages/FRM_QVC_MesProgram.h"
#include "frames/pages/FRM_QVC_Layers.h"
#include "frames/pages/FRM_QVC_PrintPageStartNumber.h"
#include "frames/pages/FRM_QVC_SelectionSelElement.h"
#include "frames/pages/FRM_QVC_TextSelElement.h"
#include "frames/pages/PageFrames.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_Layers.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reports/TG_DrawReport.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesPrograms.h"
#include "tables/TG_CompList.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/TG_Selectors.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"

using namespace element_frames_test;

namespace {

// A layout element that serves the interval quick setting with its own range.
class TGClass_RangeElement : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_RangeElement, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  // Answers for any configuration with the range selector interface and gives null for the rest,
  // which leaves those to other handlers.
  TG_Quarlo* QView_IAmQVClassHandler(TG_Quarlo* Config) override {
    return dynamic_cast<IQuarloQVRangeSelector*>(Config) ? this : nullptr;
  }
  // The cast is used unchecked, so Config has to be one that QView_IAmQVClassHandler accepted. The
  // element offers itself under its element name, the text the frame's list shows later.
  void QView_AddElementReferences(TG_Quarlo* Config, TG_Quarlo*, TG_Quarlo* References) override {
    dynamic_cast<IQuarloQVRangeSelector*>(Config)->QVC_AddRangeReference(References, GetBasic()->ElementName(), this,
                                                                          nullptr);
  }
  bool QView_PrepareConfigClass(TG_Quarlo* Config) override {
    auto* range = dynamic_cast<IQuarloQVRangeSelector*>(Config);
    // Only the element the configuration is linked to may write its range; without this test
    // another element of the layout could overwrite it with its own bounds.
    if (range->QVC_ReferencedElement() != this) return false;
    range->QVC_SetUserRange(From, To);
    return true;
  }
  // Plain values that a test sets after creating the element; they reach the configuration through
  // QView_PrepareConfigClass.
  double From = 0, To = 0;

 protected:
  TGClass_RangeElement() = default;
};

class QuickSettingFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Graphic = TGClass_Graphic::CreateRoot();
    LoadFormFixture(*Graphic, QStringLiteral("TGClass_Graphic"));
    // Layers and Base point into the graphic's own tree and are valid only as long as Graphic
    // holds it.
    Layers = Graphic->GetGraphicLayers()->GetLayers();
    // The saved layout's own layers go, so that Base and the layers a test adds are the only ones
    // the frames can list.
    for (TGClass_Layer* l : Layers->Layers()) Layers->DeleteLayer(l->Number());
    Base = Layers->AddNewLayer(QStringLiteral("Base"));
    Base->SetVisible(true);
  }
  // Posted work runs first, while the graphic and the measurement description still exist. The
  // description is system-wide, so it is freed here or the next test would find it, and only when
  // this test created it.
  void TearDown() override {
    RunPosted();
    if (WithDescription) FreeSystemMeasurementDescription();
    UserLanguage = gstr_english;
  }
  // The system's measurement description: groundwater chemistry with two compare-list groups
  // (one without lists) and two programs, and soil without either.
  void MakeDescription() {
    // Set before anything is created, so TearDown frees the description even if building it breaks
    // off halfway.
    WithDescription = true;
    TGClass_MeasurementDescription* d = CreateSystemMeasurementDescription();
    // "WAS" is the key that configurations store; the name set next is what a user reads. Tests
    // compare the key.
    TGClass_MeasurementDataType* water = d->DataTypes()->AddDataType(QStringLiteral("WAS"));
    water->SetDataTypeName(QStringLiteral("Groundwater chemistry"));
    auto* drinking = AddItemOf<TGClass_CompListGroup>(water->GetCompareLists());
    drinking->SetGroupName(QStringLiteral("Drinking water"));
    // Entered with 2023 before 2001, and the programs with Metals before Anions: neither is
    // alphabetical, so the tests can tell a list kept in its stored order from a sorted one.
    AddItemOf<TGClass_CompList>(drinking->CompLists())->SetListName(QStringLiteral("Limits 2023"));
    AddItemOf<TGClass_CompList>(drinking->CompLists())->SetListName(QStringLiteral("Limits 2001"));
    AddItemOf<TGClass_CompListGroup>(water->GetCompareLists())->SetGroupName(QStringLiteral("Empty group"));
    water->MesPrograms()->AddProgram(QStringLiteral("Metals"));
    water->MesPrograms()->AddProgram(QStringLiteral("Anions"));
    d->DataTypes()->AddDataType(QStringLiteral("SOL"))->SetDataTypeName(QStringLiteral("Soil"));
  }
  // The texts in the order shown, so comparing them checks sorting as well as content.
  static QStringList Items(const QComboBox& ABox) {
    QStringList out;
    for (int i = 0; i < ABox.count(); ++i) out << ABox.itemText(i);
    return out;
  }
  bool WithDescription = false;
  // The frame of that name, checked against the registry's binding for its class (Keyed:
  // the class is bound to it), attached and filled.
  template <class TFrame>
  std::unique_ptr<TFrame> MakeFrame(TG_Quarlo* Object, const char* Name, bool Keyed = true) {
    // The object comes from the caller already set up. Filling is not held to leave it unchanged,
    // because a frame here may store while it fills: the text frame replaces the name of an
    // element that is gone.
    TQuarloFrameClasses classes;
    RegisterPageFrames(classes);
    EXPECT_EQ(PageFrameClassByName(QString::fromLatin1(Name)), FrameClassOf<TFrame>()) << Name;
    if (Keyed) EXPECT_EQ(classes.FindClass(Object, nullptr), FrameClassOf<TFrame>()) << Name;
    else EXPECT_NE(classes.FindClass(Object, nullptr), FrameClassOf<TFrame>()) << Name;
    auto frame = std::make_unique<TFrame>(nullptr);
    frame->SetPropertyClassObject(Object, &Host.Handler);
    frame->SetupEdits();
    // Whatever filling posted is dropped, so tests see only the codes of their own steps. A test
    // about filling itself has to build its frame without this helper.
    Host.Clear();
    return frame;
  }
  // A quick-setting selector of a report inside an object frame.
  TGClass_Selector* AddQVSelector(const QString& Name, const QString& Macro, const QString& Param) {
    // Made on first use and then shared: a second selector gets a report of its own inside the
    // same object frame.
    if (!Frame) Frame = AddItemOf<TGClass_SObjectFrame>(Graphic->GetGraphicObjects());
    auto* report = AddItemOf<TGClass_DrawReport>(Frame->GroupObjects());
    report->SetBasicProperties(0, 0, 100, 100, Base->Number());
    TGClass_Selector* s =
        report->Report()->ReportDataSource()->PreSelection()->Selectors()->AddSelector(Name, Macro, QString(), Param);
    s->SetAllowQuickConfig(true);
    return s;
  }
  // Placed on Base, the visible layer, and released for quick settings like the selectors above;
  // the name is what a configuration links to, the text what the memo shows.
  TGClass_DrawText* AddText(const QString& Name, const QString& Text) {
    auto* t = AddItemOf<TGClass_DrawText>(Graphic->GetGraphicObjects());
    t->SetBasicProperties(0, 0, 100, 20, Base->Number());
    t->GetBasic()->SetElementName(Name);
    t->TextParams()->SetText(Text);
    t->TextParams()->SetAllowQuickConfig(true);
    return t;
  }
  template <class T>
  T* Config() {
    // Created under the graphic, which is how a frame reaches the layout's elements; a
    // configuration made with CreateRoot has no layout and gets empty lists. Configs owns the
    // object, so the returned pointer stays valid until the fixture goes. Growing the vector moves
    // only the owning pointers, not the objects.
    Configs.push_back(T::CreateRuntime(Graphic.get()));
    return static_cast<T*>(Configs.back().get());
  }
  TQuarloPtr<TGClass_Graphic> Graphic;
  TGClass_Layers* Layers = nullptr;
  TGClass_Layer* Base = nullptr;
  // Null until the first AddQVSelector of a test.
  TGClass_SObjectFrame* Frame = nullptr;
  // Declared after Graphic and so destroyed before it: the configurations go while the layout they
  // were created under still exists.
  std::vector<TQuarloPtr<TG_Quarlo>> Configs;
  TFrameHost Host;
};

TEST_F(QuickSettingFrames, SelectionParameterOfAChosenSelector) {
  // The two selectors differ in their macros: this one has a placeholder for a number, the next
  // has none and so nothing to ask for.
  TGClass_Selector* nitrate = AddQVSelector(QStringLiteral("Nitrate"), QStringLiteral("$NO3$ > %NUMERICPARAM"),
                                            QStringLiteral("50"));
  AddQVSelector(QStringLiteral("Wells"), QStringLiteral("$TYPE$ = 'W'"), QString());
  auto* c = Config<TGClass_QVC_SelectionSelElement>();
  LoadFormFixture(*c, QStringLiteral("TGClass_QVC_SelectionSelElement"));
  // Written in lower case on purpose, against the selector's "Nitrate".
  c->SetSelectorName(QStringLiteral("nitrate"));
  auto frame = MakeFrame<TGFRM_QVC_SelectionSelElement>(c, "TGFRM_QVC_SelectionSelElement", false);
  EXPECT_EQ(frame->CBLinkTo->count(), 2);
  EXPECT_EQ(frame->CBLinkTo->currentText(), QStringLiteral("Nitrate")) << "found without regard to case";
  // Filling also resolves the name to the selector itself, so a later change of the parameter
  // reaches the layout's object.
  EXPECT_EQ(c->SelectorInstance, nitrate);
  EXPECT_EQ(frame->EDParam->text(), nitrate->GetParamFrameText());
  EXPECT_TRUE(frame->EDParam->isEnabled());
  {
    TModalAnswer answer([](QDialog& d) {
      // The placeholder decides the dialog: a numeric parameter is asked in the number dialog, and
      // the reference cast throws if any other one opens.
      auto& dlg = dynamic_cast<TFRM_Dlg_Number&>(d);
      dlg.EDNumber->setText(QStringLiteral("75"));
      ClickOK(dlg);
      return d.result();
    });
    frame->EDParamEnter();
  }
  // The answer goes to two places, the selector in the layout and the configuration; a change that
  // updated only one would leave them apart.
  EXPECT_EQ(nitrate->SelectorDefaultParam(), QStringLiteral("75"));
  EXPECT_EQ(c->Param(), QStringLiteral("75"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  // The index change alone is enough here; no activated signal has to be sent.
  frame->CBLinkTo->setCurrentIndex(frame->CBLinkTo->findText(QStringLiteral("Wells")));
  EXPECT_EQ(c->SelectorName(), QStringLiteral("Wells"));
  EXPECT_EQ(c->Param(), QStringLiteral("$TYPE$ = 'W'")) << "a selector without a parameter gives its expression";
  EXPECT_EQ(frame->EDParam->text(), QStringLiteral("$TYPE$ = 'W'"));
  EXPECT_TRUE(Host.Codes().isEmpty()) << "choosing the selector posts nothing";
}

TEST_F(QuickSettingFrames, WithoutAGraphicTheListsAreEmptyAndTheValuesDisabled) {
  TQuarloPtr<TGClass_QVC_SelectionSelElement> sel = TGClass_QVC_SelectionSelElement::CreateRoot();
  // Built by hand instead of with MakeFrame, which would clear the codes: the last check below is
  // about what filling posts.
  TGFRM_QVC_SelectionSelElement f1(nullptr);
  f1.SetPropertyClassObject(sel.get(), &Host.Handler);
  f1.SetupEdits();
  EXPECT_EQ(f1.CBLinkTo->count(), 0);
  EXPECT_FALSE(f1.EDParam->isEnabled());
  TQuarloPtr<TGClass_QVC_TextSelElement> text = TGClass_QVC_TextSelElement::CreateRoot();
  TGFRM_QVC_TextSelElement f2(nullptr);
  f2.SetPropertyClassObject(text.get(), &Host.Handler);
  f2.SetupEdits();
  EXPECT_EQ(f2.CBLinkTo->count(), 0);
  EXPECT_FALSE(f2.TextMemo->isEnabled());
  EXPECT_TRUE(Host.Codes().isEmpty());
}

TEST_F(QuickSettingFrames, AGoneTextElementGivesWayToTheFirst) {
  AddText(QStringLiteral("Title"), QStringLiteral("Site A"));
  AddText(QStringLiteral("Footer"), QStringLiteral("Page 1"));
  auto* c = Config<TGClass_QVC_TextSelElement>();
  LoadFormFixture(*c, QStringLiteral("TGClass_QVC_TextSelElement"));
  // Matches neither of the two texts, so filling has to choose a replacement.
  c->SetElementName(QStringLiteral("Removed element"));
  c->SetAsRTF(false);
  auto frame = MakeFrame<TGFRM_QVC_TextSelElement>(c, "TGFRM_QVC_TextSelElement");
  ASSERT_EQ(frame->CBLinkTo->count(), 2);
  EXPECT_EQ(frame->CBLinkTo->currentIndex(), 0);
  EXPECT_EQ(c->ElementName(), frame->CBLinkTo->itemText(0)) << "the first text element is linked";
  EXPECT_EQ(frame->TextMemo->toPlainText(), c->Text());
  EXPECT_TRUE(frame->TextMemo->isEnabled());
  // The memo separates lines with LF while the configuration stores CR; the two blanks at the end
  // are there to be dropped.
  frame->TextMemo->setPlainText(QStringLiteral("Line 1\nLine 2  "));
  EXPECT_EQ(c->Text(), QStringLiteral("Line 1\rLine 2")) << "lines end in CR, trailing blanks go";
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  Host.Clear();
  // Writes the stored text back into the memo. That changes the memo too, so the empty code list
  // afterwards proves that the refresh is not taken for an edit.
  frame->ShowElementText();
  EXPECT_EQ(frame->TextMemo->toPlainText(), QStringLiteral("Line 1\nLine 2")) << "each CR shown as a line end";
  EXPECT_TRUE(Host.Codes().isEmpty());
}

TEST_F(QuickSettingFrames, DataSequenceIntervalAskedInTheRangeDialog) {
  auto* c = Config<TGClass_QVC_DataSeqRangeSelElement>();
  LoadFormFixture(*c, QStringLiteral("TGClass_QVC_DataSeqRangeSelElement"));
  c->SetUserFrom(2);
  c->SetUserTo(8);
  auto frame = MakeFrame<TGFRM_QVC_DataSeqRangeSelElement>(c, "TGFRM_QVC_DataSeqRangeSelElement", false);
  EXPECT_EQ(frame->CBLinkTo->count(), 0) << "the layout holds no data sequence";
  EXPECT_FALSE(frame->REUserXV->isEnabled());
  EXPECT_DOUBLE_EQ(frame->REUserXV->Value(), 2);
  EXPECT_DOUBLE_EQ(frame->REUserXB->Value(), 8);
  int runs = 0;
  // Starts at a value that is neither 0 nor 1, so a dialog that never ran could not pass for one
  // that opened on a field.
  quint8 focused = 9;
  {
    TModalAnswer cancel([&](QDialog& d) {
      ++runs;
      // Read while the dialog is open, since it may be gone once the call returns.
      focused = dynamic_cast<TFRM_DLG_Range&>(d).DefField;
      ClickCancel(d);
      return d.result();
    });
    frame->EditDataSeqRange(1);
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(focused, 1) << "the to field";
  EXPECT_DOUBLE_EQ(c->UserFrom(), 2);
  EXPECT_DOUBLE_EQ(c->UserTo(), 8);
  EXPECT_EQ(Host.Codes(), QList<qint64>{213}) << "a cancelled range posts 213 all the same";
  Host.Clear();
  {
    TModalAnswer ok([](QDialog& d) {
      auto& dlg = dynamic_cast<TFRM_DLG_Range&>(d);
      // Whole numbers need no decimal separator, so these texts hold in any locale. The negative
      // bound shows that the interval may start below zero.
      dlg.REVon->setText(QStringLiteral("-5"));
      dlg.REBis->setText(QStringLiteral("15"));
      ClickOK(dlg);
      return d.result();
    });
    frame->EditDataSeqRange(0);
  }
  EXPECT_DOUBLE_EQ(c->UserFrom(), -5);
  EXPECT_DOUBLE_EQ(c->UserTo(), 15);
  // The frame's own edits follow the dialog, not just the configuration.
  EXPECT_DOUBLE_EQ(frame->REUserXB->Value(), 15);
  EXPECT_EQ(Host.Codes(), QList<qint64>{213});
}

// The selection's parameter and the interval's bounds open their dialog once for the user's
// click, Tab or Backtab, after the focus event; the focus coming back from the closed dialog,
// from a window activated again or moved by the program opens none.
TEST_F(QuickSettingFrames, ValuesOpenTheirDialogOnTheUsersFocusOnly) {
  AddQVSelector(QStringLiteral("Nitrate"), QStringLiteral("$NO3$ > %NUMERICPARAM"), QStringLiteral("50"));
  auto* sel = Config<TGClass_QVC_SelectionSelElement>();
  LoadFormFixture(*sel, QStringLiteral("TGClass_QVC_SelectionSelElement"));
  sel->SetSelectorName(QStringLiteral("Nitrate"));
  auto selection = MakeFrame<TGFRM_QVC_SelectionSelElement>(sel, "TGFRM_QVC_SelectionSelElement", false);
  ExpectDialogOnUsersFocusOnly(selection->EDParam);
  // Still the selector's 50: the dialogs opened by focus ended without storing anything.
  EXPECT_EQ(sel->Param(), QStringLiteral("50"));
  auto* range = Config<TGClass_QVC_DataSeqRangeSelElement>();
  LoadFormFixture(*range, QStringLiteral("TGClass_QVC_DataSeqRangeSelElement"));
  range->SetUserFrom(2);
  range->SetUserTo(8);
  auto interval = MakeFrame<TGFRM_QVC_DataSeqRangeSelElement>(range, "TGFRM_QVC_DataSeqRangeSelElement", false);
  for (QWidget* edit : std::initializer_list<QWidget*>{interval->REUserXV, interval->REUserXB})
    ExpectDialogOnUsersFocusOnly(edit);
  EXPECT_DOUBLE_EQ(range->UserFrom(), 2);
  EXPECT_DOUBLE_EQ(range->UserTo(), 8);
}

TEST_F(QuickSettingFrames, DataSequenceIntervalLinkedToAnElement) {
  // The class exists only in this test, so it is entered in the class table before the first
  // element of it is created.
  RegisterQuarloClassTable({{TGClass_RangeElement::StaticClass(), QuarloNoForms, 60873}});
  const auto add = [&](const char* Name, double From, double To) {
    auto* e = AddItemOf<TGClass_RangeElement>(Graphic->GetGraphicObjects());
    e->SetBasicProperties(0, 0, 100, 100, Base->Number());
    e->GetBasic()->SetElementName(QString::fromLatin1(Name));
    e->From = From;
    e->To = To;
    return e;
  };
  // Added in the reverse of alphabetical order. Sorting then moves both entries, and a reference
  // that stayed at its old position would point to the other element.
  add("Nitrate", 0, 50);
  TGClass_RangeElement* chloride = add("Chloride", 10, 250);
  auto* c = Config<TGClass_QVC_DataSeqRangeSelElement>();
  c->SetElementName(QStringLiteral("Chloride"));
  auto frame = MakeFrame<TGFRM_QVC_DataSeqRangeSelElement>(c, "TGFRM_QVC_DataSeqRangeSelElement", false);
  EXPECT_EQ(Items(*frame->CBLinkTo), (QStringList{"Chloride", "Nitrate"})) << "sorted";
  EXPECT_EQ(frame->CBLinkTo->currentText(), QStringLiteral("Chloride"));
  EXPECT_EQ(c->QVC_ReferencedElement(), chloride) << "the sorted entry keeps its own reference";
  // No bounds were set on the configuration: 250 comes from the linked element, which writes its
  // 10 to 250 into it through QView_PrepareConfigClass. Nitrate would have given 50.
  EXPECT_DOUBLE_EQ(frame->REUserXB->Value(), 250) << "the element's range";
  EXPECT_TRUE(frame->REUserXV->isEnabled());
  // After sorting, index 1 is Nitrate, although it was added first.
  frame->CBLinkTo->setCurrentIndex(1);
  EXPECT_EQ(c->ElementName(), QStringLiteral("Nitrate"));
  EXPECT_NE(c->QVC_ReferencedElement(), chloride);
  EXPECT_DOUBLE_EQ(c->UserTo(), 50);
  EXPECT_DOUBLE_EQ(frame->REUserXB->Value(), 50);
  EXPECT_TRUE(Host.Codes().isEmpty()) << "choosing the element posts nothing";
}

TEST_F(QuickSettingFrames, ListComparisonGroupAndList) {
  MakeDescription();
  auto* c = Config<TGClass_QVC_ListComparison>();
  LoadFormFixture(*c, QStringLiteral("TGClass_QVC_ListComparison"));
  // The key of the data type decides which groups are offered; it has to be set before the frame
  // is filled.
  c->DataType = QStringLiteral("WAS");
  c->SetListGroup(QStringLiteral("Drinking water"));
  c->SetListname(QStringLiteral("Limits 2001"));
  auto frame = MakeFrame<TGFRM_QVC_ListComparison>(c, "TGFRM_QVC_ListComparison");
  EXPECT_EQ(Items(*frame->CBx_GroupList), (QStringList{"Drinking water", "Empty group"}));
  EXPECT_EQ(Items(*frame->CBx_List), (QStringList{"Limits 2023", "Limits 2001"}));
  EXPECT_EQ(frame->CBx_List->currentText(), QStringLiteral("Limits 2001"));
  // Choosing a group refills the second list, and the stored list name has to follow, or it would
  // name a list of the old group.
  frame->CBx_GroupList->setCurrentIndex(1);
  EXPECT_EQ(c->ListGroup(), QStringLiteral("Empty group"));
  EXPECT_EQ(frame->CBx_List->count(), 0);
  EXPECT_TRUE(frame->CBx_List->currentText().isEmpty());
  EXPECT_TRUE(c->Listname().isEmpty()) << "a group without lists stores an empty list name";
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  // Going back does not bring back the earlier choice: the name was emptied with the other group,
  // so the first list is taken, not "Limits 2001".
  frame->CBx_GroupList->setCurrentIndex(0);
  EXPECT_EQ(c->Listname(), QStringLiteral("Limits 2023")) << "the first list of the group";
  frame->CBx_List->setCurrentIndex(1);
  EXPECT_EQ(c->Listname(), QStringLiteral("Limits 2001"));
  // One code for the group and one for the list; the list name that came along with the group
  // posts none of its own.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
  Host.Clear();
  // The field is written directly, so the frame has to be filled again to notice the new data
  // type.
  c->DataType = QStringLiteral("SOL");
  frame->SetupEdits();
  EXPECT_EQ(frame->CBx_GroupList->count(), 0) << "soil has no compare lists";
  EXPECT_TRUE(Host.Codes().isEmpty());
}

TEST_F(QuickSettingFrames, MeasurementProgramAndTheAllParametersEntry) {
  MakeDescription();
  auto* c = Config<TGClass_QVC_MesProgram>();
  LoadFormFixture(*c, QStringLiteral("TGClass_QVC_MesProgram"));
  c->SetDatType(QStringLiteral("WAS"));
  c->SetMesProgram(QStringLiteral("Metals"));
  auto frame = MakeFrame<TGFRM_QVC_MesProgram>(c, "TGFRM_QVC_MesProgram");
  EXPECT_EQ(frame->CBx_DatType->count(), 2);
  // The combo box gives the stored key here, while its entries show readable names.
  EXPECT_EQ(frame->CBx_DatType->SelectedDescriptor(), QStringLiteral("WAS"));
  EXPECT_TRUE(frame->CBx_DatType->isEnabled());
  const QString all = QStringLiteral("<") + ResStr(6367) + u'>';
  EXPECT_EQ(Items(*frame->CBx_Mesprog), (QStringList{all, "Anions", "Metals"})) << "sorted, all parameters first";
  EXPECT_EQ(frame->CBx_Mesprog->currentText(), QStringLiteral("Metals"));
  frame->CBx_Mesprog->setCurrentIndex(0);
  // As with any combo box in Qt, setting the index does not emit activated, so the test sends it
  // after each choice.
  emit frame->CBx_Mesprog->activated(0);
  EXPECT_TRUE(c->MesProgram().isEmpty()) << "the placeholder stores an empty program";
  frame->CBx_Mesprog->setCurrentIndex(1);
  emit frame->CBx_Mesprog->activated(1);
  EXPECT_EQ(c->MesProgram(), QStringLiteral("Anions"));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
  Host.Clear();
  // Only the start of the entry is compared, so the text may carry more than the name.
  const int soil = frame->CBx_DatType->findText(QStringLiteral("Soil"), Qt::MatchStartsWith);
  frame->CBx_DatType->setCurrentIndex(soil);
  emit frame->CBx_DatType->activated(soil);
  EXPECT_EQ(c->DatType(), QStringLiteral("SOL"));
  EXPECT_TRUE(c->MesProgram().isEmpty()) << "a new data type starts with all parameters";
  // Soil has no programs, so the placeholder is all that remains.
  EXPECT_EQ(Items(*frame->CBx_Mesprog), QStringList{all});
  // The new data type also empties the program, yet the two changes together post a single code.
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  c->WithDatTypeSelect = false;
  frame->SetupEdits();
  EXPECT_FALSE(frame->CBx_DatType->isEnabled()) << "the setting does not offer the data type";
}

TEST_F(QuickSettingFrames, QuickSettingLayersAndTheFrameHeight) {
  for (const auto& [count, height] : {std::pair{10, 169}, std::pair{2, 79}}) {
    // The second round starts from Base alone again, otherwise the ten layers of the first would
    // still count. Base has no quick setting and must not show up in the list.
    for (TGClass_Layer* l : Layers->Layers())
      if (l != Base) Layers->DeleteLayer(l->Number());
    for (int i = 0; i < count; ++i) {
      TGClass_Layer* l = Layers->AddNewLayer(QStringLiteral("Q%1").arg(i));
      l->SetQuickSetting(true);
      // Even numbers are visible and odd ones hidden, so Q1 starts unchecked and ticking it is a
      // real change.
      l->SetVisible(i % 2 == 0);
    }
    auto* c = Config<TGClass_QVC_Layers>();
    auto frame = MakeFrame<TGFRM_QVC_Layers>(c, "TGFRM_QVC_Layers");
    EXPECT_EQ(frame->height(), height) << count << " layers";
    EXPECT_EQ(frame->LayerList->topLevelItemCount(), count) << "only the quick-setting layers";
    QTreeWidgetItem* q1 = frame->LayerList->topLevelItem(1);
    EXPECT_FALSE(frame->LayerList->IsChecked(q1));
    frame->LayerList->SetChecked(q1, true);
    // Looked up again in the layout, which shows that the tick reached the layer itself and not
    // only the list.
    EXPECT_TRUE(Layers->FindLayer(QStringLiteral("Q1"))->GetVisible());
    EXPECT_EQ(Host.Codes(), QList<qint64>{271});
    Host.Clear();
  }
}

TEST_F(QuickSettingFrames, TheFirstPageNumberStaysWithinItsField) {
  auto* c = Config<TGClass_QVC_PrintPageStartNumber>();
  LoadFormFixture(*c, QStringLiteral("TGClass_QVC_PrintPageStartNumber"));
  auto frame = MakeFrame<TGFRM_QVC_PrintPageStartNumber>(c, "TGFRM_QVC_PrintPageStartNumber");
  EXPECT_EQ(frame->REStartPage->IntValue(), c->StartNumber());
  struct Case {
    const char* typed;
    // The wrong results would be easy to spot: cut to 16 bits, 65536 would become 0 and 1000000
    // would become 16960. Below the range, 0 and a text that is no number both end at 1, the
    // lowest page number.
    quint16 stored;
  } cases[] = {{"12", 12}, {"65535", 65535}, {"65536", 65535}, {"1000000", 65535}, {"0", 1}, {"abc", 1}};
  for (const Case& k : cases) {
    Type(frame->REStartPage, QString::fromLatin1(k.typed));
    EXPECT_EQ(c->StartNumber(), k.stored) << k.typed;
  }
  // Six entries, six codes, even where the stored number stays the same: 65536 and 1000000 leave
  // it at 65535, and "abc" leaves it at 1.
  EXPECT_EQ(Host.Codes().size(), 6);
  EXPECT_EQ(Host.Codes().first(), 202);
}

TEST_F(QuickSettingFrames, Pictures) {
  AddQVSelector(QStringLiteral("Nitrate"), QStringLiteral("$NO3$ > %NUMERICPARAM"), QStringLiteral("50"));
  AddText(QStringLiteral("Title"), QStringLiteral("Site A"));
  for (int i = 0; i < 3; ++i) Layers->AddNewLayer(QStringLiteral("Quick %1").arg(i))->SetQuickSetting(true);
  auto* sel = Config<TGClass_QVC_SelectionSelElement>();
  sel->SetSelectorName(QStringLiteral("Nitrate"));
  auto* text = Config<TGClass_QVC_TextSelElement>();
  auto* layers = Config<TGClass_QVC_Layers>();
  auto* page = Config<TGClass_QVC_PrintPageStartNumber>();
  // The comparison lists and the programs come from this description, so it has to be there before
  // their frames are filled in the loop.
  MakeDescription();
  auto* range = Config<TGClass_QVC_DataSeqRangeSelElement>();
  auto* lists = Config<TGClass_QVC_ListComparison>();
  lists->DataType = QStringLiteral("WAS");
  lists->SetListGroup(QStringLiteral("Drinking water"));
  lists->SetListname(QStringLiteral("Limits 2023"));
  auto* program = Config<TGClass_QVC_MesProgram>();
  program->SetDatType(QStringLiteral("WAS"));
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    // Set before the frames are built, as their captions depend on it. The configurations are the
    // same objects in both rounds; only the frames are made anew.
    UserLanguage = language;
    const QString s = QLatin1String(suffix);
    auto f1 = MakeFrame<TGFRM_QVC_SelectionSelElement>(sel, "TGFRM_QVC_SelectionSelElement", false);
    EXPECT_FALSE(SaveTestPicture(*f1, QStringLiteral("TGFRM_QVC_SelectionSelElement_") + s).isEmpty());
    auto f2 = MakeFrame<TGFRM_QVC_TextSelElement>(text, "TGFRM_QVC_TextSelElement");
    EXPECT_FALSE(SaveTestPicture(*f2, QStringLiteral("TGFRM_QVC_TextSelElement_") + s).isEmpty());
    auto f3 = MakeFrame<TGFRM_QVC_Layers>(layers, "TGFRM_QVC_Layers");
    EXPECT_FALSE(SaveTestPicture(*f3, QStringLiteral("TGFRM_QVC_Layers_") + s).isEmpty());
    auto f4 = MakeFrame<TGFRM_QVC_PrintPageStartNumber>(page, "TGFRM_QVC_PrintPageStartNumber");
    EXPECT_FALSE(SaveTestPicture(*f4, QStringLiteral("TGFRM_QVC_PrintPageStartNumber_") + s).isEmpty());
    auto f5 = MakeFrame<TGFRM_QVC_DataSeqRangeSelElement>(range, "TGFRM_QVC_DataSeqRangeSelElement", false);
    EXPECT_FALSE(SaveTestPicture(*f5, QStringLiteral("TGFRM_QVC_DataSeqRangeSelElement_") + s).isEmpty());
    auto f6 = MakeFrame<TGFRM_QVC_ListComparison>(lists, "TGFRM_QVC_ListComparison");
    EXPECT_FALSE(SaveTestPicture(*f6, QStringLiteral("TGFRM_QVC_ListComparison_") + s).isEmpty());
    auto f7 = MakeFrame<TGFRM_QVC_MesProgram>(program, "TGFRM_QVC_MesProgram");
    EXPECT_FALSE(SaveTestPicture(*f7, QStringLiteral("TGFRM_QVC_MesProgram_") + s).isEmpty());
  }
}

}  // namespace
