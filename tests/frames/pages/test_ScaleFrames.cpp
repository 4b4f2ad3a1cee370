// The scale frame of a borehole log's scale parameters and the scale-bar frame, filled from
// their saved forms: the scale and where it comes from (the fields of the loaded object's
// general data offered), the depth range and the page break
// through their dialogs (a cancelled dialog, the refused entries), and the scale bar's
// divisions (held within their byte) and alignment.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <memory>

#include "base/FakeDialogs.h"
#include "base/SysFormat.h"
#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/pages/FRM_DLG_PageWrap.h"
#include "frames/pages/FRM_DLG_ScaleRange.h"
#include "ui/Quarlo.Controls.h"
#include "frames/pages/FRM_ScaleBar.h"
#include "frames/pages/FRM_ScaleParams.h"
#include "frames/pages/PageFrames.h"
#include "../../objects/ObjectFixture.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "gis/layout/TG_EGIS_MapFurniture.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// An element of one loaded object whose scale parameters are its child.
class TGClass_ScaledElement : public TGClass_GraphicElementar {
  // The child number 2 is the scale under test. It belongs to the element, so a frame given this
  // child can reach the loaded object through its owner.
  QUARLO_CLASS(TGClass_ScaledElement, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic),
                    (Child, 2, Scale, TGClass_ScaleParams))
 public:
  // Answers for index 0 and gives null for any other index, so the element stands for exactly one
  // loaded object.
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override { return AIndex == 0 ? Loaded.get() : nullptr; }
  // To be set before a frame on the scale is set up, because the frame takes its current object
  // from here while filling.
  TQuarloPtr<TGClass_LoadedQuarloObject> Loaded;

 protected:
  TGClass_ScaledElement() = default;
};

class ScaleFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Params = TGClass_ScaleParams::CreateRoot();
    LoadFormFixture(*Params, QStringLiteral("TGClass_ScaleParams"));
    // The saved form is loaded first and these fields are overridden after it; in the other order
    // the load would overwrite them. With the scale field empty and fit to page off, the scale
    // edit starts enabled, and with both breaks off the page break test starts from nothing.
    Params->SetScaleField(QString());
    Params->SetUserBreak(false);
    Params->SetAutoBreak(false);
    Params->SetUserBreakBy(0);
    Params->SetFitToPage(false);
    Params->SetScalePaperUnitSymbol(QStringLiteral("cm"));
  }
  void TearDown() override {
    // Events still queued are run while the parameters and the host are alive, since the fixture's
    // members are destroyed after this method.
    RunPosted();
    // The picture test switches the language, and later tests must start in English again.
    UserLanguage = gstr_english;
  }
  // Checks that the parameters lead to this frame class, both by object and by class name, then
  // returns a filled frame. The frame works on Params and Host directly, so a test sees each edit
  // in Params at once. Values a test wants shown must be set before this call or followed by
  // another SetupEdits.
  std::unique_ptr<TGFRM_ScaleParams> MakeFrame() {
    TQuarloFrameClasses classes;
    RegisterPageFrames(classes);
    EXPECT_EQ(classes.FindClass(Params.get(), nullptr), FrameClassOf<TGFRM_ScaleParams>());
    EXPECT_EQ(PageFrameClassByName(QStringLiteral("TGFRM_ScaleParams")), FrameClassOf<TGFRM_ScaleParams>());
    auto frame = std::make_unique<TGFRM_ScaleParams>(nullptr);
    frame->SetPropertyClassObject(Params.get(), &Host.Handler);
    frame->SetupEdits();
    // Drops what the setup may have posted, so that the codes a test compares come from its own
    // actions.
    Host.Clear();
    return frame;
  }
  // Writes a number as the frame shows it under the current format settings: with a comma as
  // separator "30.00" becomes "30,00".
  static QString Decimal(const char* Text) {
    return QString::fromLatin1(Text).replace(u'.', FormatSettings().DecimalSeparator);
  }
  TQuarloPtr<TGClass_ScaleParams> Params;
  TFrameHost Host;
  // Takes the message boxes that refused entries would open; the tests read the count and the
  // texts from Messages.
  TFakeDialogs Boxes;
};

TEST_F(ScaleFrames, FilledFromTheStoredFormItStoresAndPostsNothing) {
  // Loads the saved form again, because SetUp has changed several of its fields and this test
  // wants the values as stored.
  LoadFormFixture(*Params, QStringLiteral("TGClass_ScaleParams"));
  // The automatic range takes the owning group's depth when filled: here it is off.
  Params->SetAutoRange(false);
  // Taken after the range was switched to manual, so that this change is not counted as one made
  // by the frame.
  const QByteArray before = Params->SaveQuarloClassToBytes();
  {
    TGFRM_ScaleParams frame(nullptr);
    frame.SetPropertyClassObject(Params.get(), &Host.Handler);
    frame.SetupEdits();
    // The second filling runs over controls that already hold values, where a change signal could
    // write back or post.
    frame.SetupEdits();
    EXPECT_TRUE(Host.Codes().isEmpty());
  }
  // Compared after the frame is gone, so a write made while it closes would show too. As hex text
  // a difference can be read in the failure message.
  EXPECT_EQ(Params->SaveQuarloClassToBytes().toHex().toStdString(), before.toHex().toStdString());
}

TEST_F(ScaleFrames, ScaleAndWhereItComesFrom) {
  auto frame = MakeFrame();
  EXPECT_TRUE(frame->REScale->isEnabled());
  // Type enters the text as a user would, so the value goes through the edit's own handling into
  // the parameters.
  Type(frame->REScale, QStringLiteral("250"));
  EXPECT_EQ(Params->Scale(), 250u);
  // 5000000 lies above the upper bound of 1000000, so the bound is stored and the entry is not
  // refused.
  Type(frame->REScale, QStringLiteral("5000000"));
  EXPECT_EQ(Params->Scale(), 1000000u) << "held at the spin's bound";
  // One code for each of the two entries; the entry cut to the bound posts like the other.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{206, 206}));
  Host.Clear();
  // The blanks around the name are cut before it is stored, so " SCALE " gives the field SCALE.
  frame->CBHeadFields->setCurrentText(QStringLiteral(" SCALE "));
  EXPECT_EQ(Params->ScaleField(), QStringLiteral("SCALE"));
  EXPECT_FALSE(frame->REScale->isEnabled()) << "the scale comes from the data, fit to page or not";
  EXPECT_FALSE(frame->CBAutoScale->isEnabled());
  EXPECT_FALSE(frame->CBFitToPage->isEnabled());
  EXPECT_EQ(Host.Codes(), QList<qint64>{206});
  // Set behind the frame's back, so SetupEdits has to run again before the list can show it.
  Params->SetScalePaperUnitSymbol(QStringLiteral("mm"));
  frame->SetupEdits();
  EXPECT_EQ(frame->ddl_ScalePaperUnit->currentIndex(), -1) << "an unknown paper unit selects none";
}

// The hidden controls of the start at the data sequence (14) and of the depth unit (20):
// each is built, hidden, filled from its property, and writes it when clicked or chosen;
// the unit labels beside "from", "to" and "at" follow the unit.
TEST_F(ScaleFrames, TheHiddenStartAndDepthUnitControls) {
  // All three are set before the frame is made, since the filling reads them. The start at the
  // data sequence is on and the automatic range off, so the click below must turn both around.
  Params->SetStartOnDataSequence(true);
  Params->SetAutoRange(false);
  Params->SetScaleUnitSymbol(QStringLiteral("ft"));
  auto frame = MakeFrame();
  for (QWidget* w : std::initializer_list<QWidget*>{frame->CBStartDS, frame->ddl_ScaleUnit, frame->lbl_DepthUnit,
                                                    frame->lbl_DepthUnit1, frame->lbl_DepthUnit2,
                                                    frame->lbl_DepthUnit3})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_EQ(frame->CBStartDS->text(), QStringLiteral("BEG 01"));
  EXPECT_EQ(frame->lbl_DepthUnit->text(), ResStr(10418));
  EXPECT_TRUE(frame->CBStartDS->isChecked());
  EXPECT_EQ(frame->ddl_ScaleUnit->currentText(), QStringLiteral("ft"));
  EXPECT_EQ(frame->lbl_DepthUnit2->text(), QStringLiteral("ft"));
  // One click switches off the start at the data sequence and switches on the automatic range, for
  // which a single 207 is posted.
  frame->CBStartDS->click();
  EXPECT_FALSE(Params->StartOnDataSequence());
  EXPECT_TRUE(Params->AutoRange()) << "off again, the range is automatic";
  EXPECT_EQ(Host.Codes(), QList<qint64>{207});
  // The code: 206 with the automatic range and no user break, else 207.
  struct TCase {
    bool AutoRange, UserBreak;
    int Index;
    const char* Unit;
    qint64 Code;
  };
  // The three rows cover both conditions: automatic without a user break gives 206, a manual range
  // gives 207, and automatic with a user break gives 207 as well. The indexes follow the list's
  // order, with cm at 0, m at 1 and in at 2.
  for (const TCase& c : {TCase{true, false, 1, "m", 206}, TCase{false, false, 2, "in", 207},
                         TCase{true, true, 0, "cm", 207}}) {
    SCOPED_TRACE(c.Unit);
    Params->SetAutoRange(c.AutoRange);
    Params->SetUserBreak(c.UserBreak);
    Host.Clear();
    // Setting the index from the program does not emit activated, which Qt keeps for a choice by
    // the user; it is therefore emitted by hand in the next step.
    frame->ddl_ScaleUnit->setCurrentIndex(c.Index);
    emit frame->ddl_ScaleUnit->activated(c.Index);
    EXPECT_EQ(Params->ScaleUnitSymbol(), QLatin1String(c.Unit));
    for (TQuarloLabel* l : {frame->lbl_DepthUnit1, frame->lbl_DepthUnit2, frame->lbl_DepthUnit3})
      EXPECT_EQ(l->text(), QLatin1String(c.Unit));
    EXPECT_EQ(Host.Codes(), QList<qint64>{c.Code});
  }
  Params->SetScaleUnitSymbol(QStringLiteral("mm"));
  frame->SetupEdits();
  EXPECT_EQ(frame->ddl_ScaleUnit->currentIndex(), -1) << "an unknown unit selects none";
}

TEST_F(ScaleFrames, TheRangeDialog) {
  // The range is manual, with bounds that differ from each value entered below, so a write or its
  // absence can be told.
  Params->SetAutoRange(false);
  Params->SetRangeFrom(2);
  Params->SetRangeTo(12);
  auto frame = MakeFrame();
  {
    // The answer has to exist before EditRange opens its modal dialog, because that call does not
    // return until the dialog is closed. The block ends the answer's life before the next one is
    // set up.
    TModalAnswer answer([](QDialog& d) {
      auto& dlg = dynamic_cast<TFRM_DLG_ScaleRange&>(d);
      // 50 is entered and then cancelled, so a "from" other than 2 afterwards would mean that the
      // dialog had written it.
      dlg.REVon->SetValue(50);
      ClickCancel(dlg);
      return d.result();
    });
    frame->EditRange(false);
  }
  EXPECT_DOUBLE_EQ(Params->RangeFrom(), 2);
  EXPECT_DOUBLE_EQ(Params->RangeTo(), 12);
  EXPECT_EQ(Host.Codes(), QList<qint64>{207}) << "a cancelled range still posts";
  Host.Clear();
  {
    TModalAnswer answer([](QDialog& d) {
      auto& dlg = dynamic_cast<TFRM_DLG_ScaleRange&>(d);
      dlg.REVon->SetValue(20);
      dlg.REBis->SetValue(10);
      ClickOK(dlg);  // refused: "from" above "to"
      // A result of 0 means that the dialog has not been accepted: 20 to 10 was turned down and
      // the same dialog goes on to take 20 to 30.
      EXPECT_EQ(d.result(), 0);
      dlg.REBis->SetValue(30);
      ClickOK(dlg);
      return d.result();
    });
    frame->EditRange(true);
  }
  // Stops the test when the count is wrong, since the next line reads the first message.
  ASSERT_EQ(Boxes.Messages.size(), 1);
  EXPECT_EQ(Boxes.Messages[0].Text, ResStr(1037));
  EXPECT_DOUBLE_EQ(Params->RangeFrom(), 20);
  EXPECT_DOUBLE_EQ(Params->RangeTo(), 30);
  // The frame's own edit follows the accepted range and shows it with two decimals.
  EXPECT_EQ(frame->REBis->text(), Decimal("30.00"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{207});
  Host.Clear();
  // Switching to the automatic range replaces the 20 and 30 just stored. It posts 207 although the
  // range is now automatic, unlike the unit list, which posts 206 in that state.
  frame->CBAutoRange->click();
  EXPECT_TRUE(Params->AutoRange());
  EXPECT_DOUBLE_EQ(Params->RangeFrom(), 0);
  EXPECT_DOUBLE_EQ(Params->RangeTo(), 0) << "no owning group: the automatic depth is 0";
  EXPECT_EQ(Host.Codes(), QList<qint64>{207});
}

TEST_F(ScaleFrames, ThePageBreakDialog) {
  auto frame = MakeFrame();
  {
    // The click ticks the box and opens the dialog within the same call, so the answer is prepared
    // first.
    TModalAnswer answer([](QDialog& d) {
      ClickCancel(d);
      return d.result();
    });
    frame->CBUserBreak->click();
  }
  // The tick made by the click is taken back in the parameters and in the box, and no code is
  // posted for it.
  EXPECT_FALSE(Params->UserBreak()) << "cancelled at depth 0: the break stays off";
  EXPECT_FALSE(frame->CBUserBreak->isChecked());
  EXPECT_TRUE(Host.Codes().isEmpty());
  {
    TModalAnswer answer([](QDialog& d) {
      auto& dlg = dynamic_cast<TFRMDLG_PageWrap&>(d);
      // The dialog opens with the break already ticked, because it was the click on the break box
      // that asked for it.
      EXPECT_TRUE(dlg.CBWrap->isChecked());
      // 0 stands for no break, so it is refused with a message and the dialog stays open until 7.5
      // is entered.
      dlg.REBei->SetValue(0);
      ClickOK(dlg);  // refused: a break at 0
      EXPECT_EQ(d.result(), 0);
      dlg.REBei->SetValue(7.5);
      ClickOK(dlg);
      return d.result();
    });
    frame->CBUserBreak->click();
  }
  ASSERT_EQ(Boxes.Messages.size(), 1);
  EXPECT_EQ(Boxes.Messages[0].Text, ResStr(2603));
  EXPECT_TRUE(Params->UserBreak());
  EXPECT_DOUBLE_EQ(Params->UserBreakBy(), 7.5);
  EXPECT_TRUE(frame->REBreak->isEnabled());
  EXPECT_FALSE(frame->CBAutoBreak->isEnabled()) << "a user-defined break excludes the automatic one";
  EXPECT_EQ(Host.Codes(), QList<qint64>{206});
  Host.Clear();
  // No answer is prepared for this click: switching an existing break off needs no dialog. It sets
  // the depth from 7.5 back to 0 and posts at once.
  frame->CBUserBreak->click();
  EXPECT_FALSE(Params->UserBreak());
  EXPECT_DOUBLE_EQ(Params->UserBreakBy(), 0);
  EXPECT_EQ(Host.Codes(), QList<qint64>{206});
}

// The value dialogs of the scale frame, opened from their field as the user enters it, a
// value typed and then cancelled by the Cancel button and by Escape: nothing is written and
// the page break posts no change.
TEST_F(ScaleFrames, ACancelledValueDialogWritesNothingTyped) {
  // The stored values 2, 30 and 5 differ from the 12, 44 and 9 typed below, so a typed value that
  // got through would be seen.
  Params->SetAutoRange(false);
  Params->SetRangeFrom(2);
  Params->SetRangeTo(30);
  Params->SetUserBreak(true);
  Params->SetUserBreakBy(5);
  // One row for each field that opens a dialog: what is typed into that dialog and whether the
  // cancelling must stay silent.
  struct TRow {
    const char* Name;
    // A pointer to the member and not to a widget, because each round builds a new frame.
    TQuarloEdit* TGFRM_ScaleParams::*Field;
    std::function<void(QDialog&)> Type;
    // False for the two range fields: a cancelled range still posts, as the range dialog's test
    // shows, so their codes are not checked here.
    bool PostsNothing;
  };
  const TRow rows[] = {
      {"page break", &TGFRM_ScaleParams::REBreak,
       [](QDialog& d) {
         auto& dlg = dynamic_cast<TFRMDLG_PageWrap&>(d);
         // Both inputs of the page break are touched, the depth and the box, so neither may reach
         // the parameters after the cancelling.
         Type(dlg.REBei, QStringLiteral("9"));
         dlg.CBWrap->click();
       },
       true},
      {"range from", &TGFRM_ScaleParams::REVon,
       [](QDialog& d) { Type(dynamic_cast<TFRM_DLG_ScaleRange&>(d).REVon, QStringLiteral("12")); }, false},
      {"range to", &TGFRM_ScaleParams::REBis,
       [](QDialog& d) { Type(dynamic_cast<TFRM_DLG_ScaleRange&>(d).REBis, QStringLiteral("44")); }, false},
  };
  for (const TRow& row : rows) {
    for (const bool escape : {false, true}) {
      SCOPED_TRACE(std::string(row.Name) + (escape ? " by Escape" : " by Cancel"));
      // A new frame for each round also empties the host, so the codes checked at the end belong
      // to this round.
      auto frame = MakeFrame();
      int shown = 0;
      {
        TModalAnswer answer([&](QDialog& d) {
          ++shown;
          row.Type(d);
          if (escape) {
            // sendEvent delivers the key before it returns, so the event may live on the stack.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&d, &key);
          } else {
            // The Cancel button belongs to the common base of the value dialogs, so one cast
            // serves all rows; another kind of dialog would throw here.
            auto& popup = dynamic_cast<TQuarloPopupValueDlg&>(d);
            popup.QuarloOkCancelPanel1->CancelButton()->click();
          }
          return d.result();
        });
        // The mouse as the reason makes this a focus by the user; a focus for other reasons may
        // open nothing.
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent((*frame).*row.Field, &in);
        // The dialog opens after the focus event and not within it, so the queue has to run here,
        // while the answer still exists.
        RunPosted();
      }
      // Without this count the checks below would also pass when no dialog had opened at all.
      EXPECT_EQ(shown, 1);
      EXPECT_TRUE(Params->UserBreak());
      EXPECT_DOUBLE_EQ(Params->UserBreakBy(), 5);
      EXPECT_DOUBLE_EQ(Params->RangeFrom(), 2);
      EXPECT_DOUBLE_EQ(Params->RangeTo(), 30);
      EXPECT_FALSE(Params->AutoRange());
      if (row.PostsNothing) {
        EXPECT_TRUE(Host.Codes().isEmpty());
      }
    }
  }
}

// The range and page-break boxes open their dialog once for the user's click, Tab or Backtab,
// after the focus event; the focus coming back from the closed dialog, from a window activated
// again or moved by the program opens none (the dialog would open itself again).
TEST_F(ScaleFrames, RangeAndBreakOpenTheirDialogOnTheUsersFocusOnly) {
  // Range and break hold values other than 0 before the frame is filled, so the checks at the end
  // can tell whether any opened dialog changed them.
  Params->SetAutoRange(false);
  Params->SetRangeFrom(2);
  Params->SetRangeTo(30);
  Params->SetUserBreak(true);
  Params->SetUserBreakBy(5);
  auto frame = MakeFrame();
  Host.Clear();
  // The three boxes go through the same checks one after another on one frame, so a dialog left
  // open or queued by one would disturb the next.
  for (QWidget* edit : std::initializer_list<QWidget*>{frame->REVon, frame->REBis, frame->REBreak})
    ExpectDialogOnUsersFocusOnly(edit);
  EXPECT_TRUE(Params->UserBreak());
  EXPECT_DOUBLE_EQ(Params->UserBreakBy(), 5);
  EXPECT_DOUBLE_EQ(Params->RangeFrom(), 2);
  EXPECT_DOUBLE_EQ(Params->RangeTo(), 30);
  EXPECT_FALSE(Params->AutoRange());
}

TEST_F(ScaleFrames, TheScaleBar) {
  TQuarloPtr<TGClass_ScaleBar> bar = TGClass_ScaleBar::CreateRoot();
  LoadFormFixture(*bar, QStringLiteral("TGClass_ScaleBar"));
  // The frame has two alignment buttons but the bar can also be centred; this value shows that
  // neither is ticked then.
  bar->SetAlignment(sba_Center);
  TQuarloFrameClasses classes;
  RegisterPageFrames(classes);
  EXPECT_EQ(classes.FindClass(bar.get(), nullptr), FrameClassOf<TGFRM_ScaleBar>());
  TGFRM_ScaleBar frame(nullptr);
  frame.SetPropertyClassObject(bar.get(), &Host.Handler);
  frame.SetupEdits();
  EXPECT_FALSE(frame.RB1->isChecked());
  EXPECT_FALSE(frame.RB2->isChecked()) << "a centred bar checks neither";
  EXPECT_TRUE(Host.Codes().isEmpty());
  struct Case {
    const char* typed;
    // The byte expected in the bar. Cut to eight bits, 256 would become 0 and 1000 would become
    // 232; both must give 255 instead.
    quint8 stored;
  } cases[] = {{"6", 6}, {"255", 255}, {"256", 255}, {"1000", 255}};
  for (const Case& c : cases) {
    Type(frame.ED_DividerCount, QString::fromLatin1(c.typed));
    EXPECT_EQ(bar->Dividers(), c.stored) << c.typed << ": the byte never wraps";
  }
  // Four entries give four codes, even though the last two leave 255 as it was. The round brackets
  // matter: they make a list of four times 201, while braces would make the list 4, 201.
  EXPECT_EQ(Host.Codes(), QList<qint64>(4, 201));
  Host.Clear();
  frame.RB2->click();
  EXPECT_EQ(bar->Alignment(), sba_Right);
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
}

TEST_F(ScaleFrames, Pictures) {
  TQuarloPtr<TGClass_ScaleBar> bar = TGClass_ScaleBar::CreateRoot();
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    // Set before the frames and dialogs of the round are built, so that they take their texts in
    // this language.
    UserLanguage = language;
    const QString s = QLatin1String(suffix);
    auto frame = MakeFrame();
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_ScaleParams_") + s).isEmpty());
    TGFRM_ScaleBar b(nullptr);
    // The bar's frame gets no host handler here; filling it and taking its picture must work
    // without one.
    b.SetPropertyClassObject(bar.get(), nullptr);
    b.SetupEdits();
    EXPECT_FALSE(SaveTestPicture(b, QStringLiteral("TGFRM_ScaleBar_") + s).isEmpty());
    TFRM_DLG_ScaleRange range(nullptr);
    // Called directly because the dialog is pictured without being run, and activation belongs to
    // its preparation.
    range.FormActivate();
    EXPECT_FALSE(SaveTestPicture(range, QStringLiteral("TFRM_DLG_ScaleRange_") + s).isEmpty());
    TFRMDLG_PageWrap wrap(nullptr);
    wrap.FormActivate();
    EXPECT_FALSE(SaveTestPicture(wrap, QStringLiteral("TFRMDLG_PageWrap_") + s).isEmpty());
  }
}

TEST_F(ScaleFrames, TheFieldListComesFromTheLoadedObjectsGeneralData) {
  // The element class exists in this test alone, so it is registered before an object of it is
  // made.
  RegisterQuarloClassTable({{TGClass_ScaledElement::StaticClass(), QuarloNoForms, 60871}});
  TQuarloPtr<TGClass_ScaledElement> element = TGClass_ScaledElement::CreateRoot();
  element->Loaded = TGClass_LoadedQuarloObject::CreateRoot();
  // Two tables: GEN1 with the general data and LAYERS below it. SOIL stands only in LAYERS, so it
  // must not be offered. release gives up the pointer, and the loaded object holds it from here
  // on.
  element->Loaded->LoadedObject =
      objectfixture::MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "SHORTNAME", "SCALE:N"}, "LOC"},
                                                      {"LAYERS", 2, {"LOCID", "DEPTH:N", "SOIL"}, ""}})
          .release();
  element->Loaded->HoldQuarloObjectInstance = true;
  // The copy comes first: the field name in Params is empty and would overwrite SCALE if it were
  // assigned afterwards.
  element->Scale()->AssignClass(Params.get());
  element->Scale()->SetScaleField(QStringLiteral("SCALE"));
  TGFRM_ScaleParams frame(nullptr);
  frame.SetPropertyClassObject(element->Scale(), &Host.Handler);
  frame.SetupEdits();
  // Shows that the frame went from the scale to its owning element and took the object from there.
  ASSERT_EQ(frame.CurrentObject, element->Loaded.get());
  QStringList items;
  for (int i = 0; i < frame.CBHeadFields->count(); ++i) items << frame.CBHeadFields->itemText(i);
  // filter finds parts of texts as well, so a size of 1 also rules out a second item that merely
  // contains the name.
  EXPECT_TRUE(items.filter(QStringLiteral("SCALE")).size() == 1) << items.join(u'|').toStdString();
  EXPECT_TRUE(items.filter(QStringLiteral("SHORTNAME")).size() == 1) << items.join(u'|').toStdString();
  EXPECT_TRUE(items.filter(QStringLiteral("SOIL")).isEmpty()) << "only the general data";
  EXPECT_EQ(frame.CBHeadFields->currentText(), QStringLiteral("SCALE"));
  EXPECT_TRUE(Host.Codes().isEmpty()) << "filling posts nothing";
  // Without a loaded object the list keeps its items.
  TGFRM_ScaleParams alone(nullptr);
  // Params has no owning element, so no object is found and this item must survive the filling.
  alone.CBHeadFields->addItem(QStringLiteral("KEPT"));
  alone.SetPropertyClassObject(Params.get(), &Host.Handler);
  alone.SetupEdits();
  EXPECT_EQ(alone.CurrentObject, nullptr);
  EXPECT_EQ(alone.CBHeadFields->count(), 1);
}

}  // namespace
