// The quick-setting frames on a layout loaded from its saved form: the selection parameter
// (a selector chosen by name, its parameter edited in its own dialog), the text content (a
// stored element that is gone links to the first text element), the quick-setting layers
// (visibility and the frame's height) and the first page number (held within its 16 bits).
#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <memory>

#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/elements/FRM_ValueDialogs.h"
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
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_Layers.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reports/TG_DrawReport.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/TG_Selectors.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"

using namespace element_frames_test;

namespace {

class QuickSettingFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Graphic = TGClass_Graphic::CreateRoot();
    LoadFormFixture(*Graphic, QStringLiteral("TGClass_Graphic"));
    Layers = Graphic->GetGraphicLayers()->GetLayers();
    for (TGClass_Layer* l : Layers->Layers()) Layers->DeleteLayer(l->Number());
    Base = Layers->AddNewLayer(QStringLiteral("Base"));
    Base->SetVisible(true);
  }
  void TearDown() override {
    RunPosted();
    UserLanguage = gstr_english;
  }
  // The frame of that name, checked against the registry's binding for its class (Keyed:
  // the class is bound to it), attached and filled.
  template <class TFrame>
  std::unique_ptr<TFrame> MakeFrame(TG_Quarlo* Object, const char* Name, bool Keyed = true) {
    TQuarloFrameClasses classes;
    RegisterPageFrames(classes);
    EXPECT_EQ(PageFrameClassByName(QString::fromLatin1(Name)), FrameClassOf<TFrame>()) << Name;
    if (Keyed) EXPECT_EQ(classes.FindClass(Object, nullptr), FrameClassOf<TFrame>()) << Name;
    else EXPECT_NE(classes.FindClass(Object, nullptr), FrameClassOf<TFrame>()) << Name;
    auto frame = std::make_unique<TFrame>(nullptr);
    frame->SetPropertyClassObject(Object, &Host.Handler);
    frame->SetupEdits();
    Host.Clear();
    return frame;
  }
  // A quick-setting selector of a report inside an object frame.
  TGClass_Selector* AddQVSelector(const QString& Name, const QString& Macro, const QString& Param) {
    if (!Frame) Frame = AddItemOf<TGClass_SObjectFrame>(Graphic->GetGraphicObjects());
    auto* report = AddItemOf<TGClass_DrawReport>(Frame->GroupObjects());
    report->SetBasicProperties(0, 0, 100, 100, Base->Number());
    TGClass_Selector* s =
        report->Report()->ReportDataSource()->PreSelection()->Selectors()->AddSelector(Name, Macro, QString(), Param);
    s->SetAllowQuickConfig(true);
    return s;
  }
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
    Configs.push_back(T::CreateRuntime(Graphic.get()));
    return static_cast<T*>(Configs.back().get());
  }
  TQuarloPtr<TGClass_Graphic> Graphic;
  TGClass_Layers* Layers = nullptr;
  TGClass_Layer* Base = nullptr;
  TGClass_SObjectFrame* Frame = nullptr;
  std::vector<TQuarloPtr<TG_Quarlo>> Configs;
  TFrameHost Host;
};

TEST_F(QuickSettingFrames, SelectionParameterOfAChosenSelector) {
  TGClass_Selector* nitrate = AddQVSelector(QStringLiteral("Nitrate"), QStringLiteral("$NO3$ > %NUMERICPARAM"),
                                            QStringLiteral("50"));
  AddQVSelector(QStringLiteral("Wells"), QStringLiteral("$TYPE$ = 'W'"), QString());
  auto* c = Config<TGClass_QVC_SelectionSelElement>();
  LoadFormFixture(*c, QStringLiteral("TGClass_QVC_SelectionSelElement"));
  c->SetSelectorName(QStringLiteral("nitrate"));
  auto frame = MakeFrame<TGFRM_QVC_SelectionSelElement>(c, "TGFRM_QVC_SelectionSelElement", false);
  EXPECT_EQ(frame->CBLinkTo->count(), 2);
  EXPECT_EQ(frame->CBLinkTo->currentText(), QStringLiteral("Nitrate")) << "found without regard to case";
  EXPECT_EQ(c->SelectorInstance, nitrate);
  EXPECT_EQ(frame->EDParam->text(), nitrate->GetParamFrameText());
  EXPECT_TRUE(frame->EDParam->isEnabled());
  {
    TModalAnswer answer([](QDialog& d) {
      auto& dlg = dynamic_cast<TFRM_Dlg_Number&>(d);
      dlg.EDNumber->setText(QStringLiteral("75"));
      dlg.BtOKClick();
      return d.result();
    });
    frame->EDParamEnter();
  }
  EXPECT_EQ(nitrate->SelectorDefaultParam(), QStringLiteral("75"));
  EXPECT_EQ(c->Param(), QStringLiteral("75"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  frame->CBLinkTo->setCurrentIndex(frame->CBLinkTo->findText(QStringLiteral("Wells")));
  EXPECT_EQ(c->SelectorName(), QStringLiteral("Wells"));
  EXPECT_EQ(c->Param(), QStringLiteral("$TYPE$ = 'W'")) << "a selector without a parameter gives its expression";
  EXPECT_EQ(frame->EDParam->text(), QStringLiteral("$TYPE$ = 'W'"));
  EXPECT_TRUE(Host.Codes().isEmpty()) << "choosing the selector posts nothing";
}

TEST_F(QuickSettingFrames, WithoutAGraphicTheListsAreEmptyAndTheValuesDisabled) {
  TQuarloPtr<TGClass_QVC_SelectionSelElement> sel = TGClass_QVC_SelectionSelElement::CreateRoot();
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
  c->SetElementName(QStringLiteral("Removed element"));
  c->SetAsRTF(false);
  auto frame = MakeFrame<TGFRM_QVC_TextSelElement>(c, "TGFRM_QVC_TextSelElement");
  ASSERT_EQ(frame->CBLinkTo->count(), 2);
  EXPECT_EQ(frame->CBLinkTo->currentIndex(), 0);
  EXPECT_EQ(c->ElementName(), frame->CBLinkTo->itemText(0)) << "the first text element is linked";
  EXPECT_EQ(frame->TextMemo->toPlainText(), c->Text());
  EXPECT_TRUE(frame->TextMemo->isEnabled());
  frame->TextMemo->setPlainText(QStringLiteral("Line 1\nLine 2  "));
  EXPECT_EQ(c->Text(), QStringLiteral("Line 1\rLine 2")) << "lines end in CR, trailing blanks go";
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  Host.Clear();
  frame->ShowElementText();
  EXPECT_EQ(frame->TextMemo->toPlainText(), QStringLiteral("Line 1\nLine 2")) << "each CR shown as a line end";
  EXPECT_TRUE(Host.Codes().isEmpty());
}

TEST_F(QuickSettingFrames, QuickSettingLayersAndTheFrameHeight) {
  for (const auto& [count, height] : {std::pair{10, 169}, std::pair{2, 79}}) {
    for (TGClass_Layer* l : Layers->Layers())
      if (l != Base) Layers->DeleteLayer(l->Number());
    for (int i = 0; i < count; ++i) {
      TGClass_Layer* l = Layers->AddNewLayer(QStringLiteral("Q%1").arg(i));
      l->SetQuickSetting(true);
      l->SetVisible(i % 2 == 0);
    }
    auto* c = Config<TGClass_QVC_Layers>();
    auto frame = MakeFrame<TGFRM_QVC_Layers>(c, "TGFRM_QVC_Layers");
    EXPECT_EQ(frame->height(), height) << count << " layers";
    EXPECT_EQ(frame->LayerList->topLevelItemCount(), count) << "only the quick-setting layers";
    QTreeWidgetItem* q1 = frame->LayerList->topLevelItem(1);
    EXPECT_FALSE(frame->LayerList->IsChecked(q1));
    frame->LayerList->SetChecked(q1, true);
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
    quint16 stored;
  } cases[] = {{"12", 12}, {"65535", 65535}, {"65536", 65535}, {"1000000", 65535}, {"0", 1}, {"abc", 1}};
  for (const Case& k : cases) {
    Type(frame->REStartPage, QString::fromLatin1(k.typed));
    EXPECT_EQ(c->StartNumber(), k.stored) << k.typed;
  }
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
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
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
  }
}

}  // namespace
