/*
 * Checks the binding between edit controls and object properties in both directions. A frame holds
 * eight controls, each bound to a property number and a message code, and SetupEdits fills them
 * from the object. User input must store the value at once and post the code to the frame's
 * handler, while values set by the program must do neither. The tests therefore look at the object
 * and the receiver both before and after the posted events have run.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "base/FormatSettings.h"
#include "support/TestSupport.h"
#include "ui/KeyTyping.h"
#include "ui/Quarlo.EditBindings.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/UiTestSupport.h"

namespace {

// One property of each kind the edits bind to.
class TGClass_EditTarget : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EditTarget, TG_Quarlo)
 public:
  void InitProperties() override {
    // The base class sets up its own properties first; the numbers added below are the ones used
    // in SetUp and in the Bind calls.
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);    // number as stored text
    InitProperty<TG_PropertyInt32>(2);     // integer
    InitProperty<TG_PropertyReal>(3);      // real
    InitProperty<TG_PropertyDateTime>(4);  // date
    InitProperty<TG_PropertyString>(5);    // descriptor
    InitProperty<TG_PropertyByte>(6);      // enumeration
    InitProperty<TG_PropertyString>(7);    // time
    InitProperty<TG_PropertyInt32>(8);     // spin
  }
};

class TEditTargetFrame : public TQ3PropertyFrame {
 public:
  // Creates each control, sets its format or items, and binds it at the end. Nothing is filled
  // yet; that waits for SetupEdits, when the object is known.
  explicit TEditTargetFrame(QWidget* owner) : TQ3PropertyFrame(owner) {
    TQuarloPanel* panel = MakeFramePanel(300, 200);
    NumText = new TQuarloNumericEdit(panel);
    // Two decimals for a number kept as text: the stored "3.14" uses a point, the control shows
    // "3,14" with the German settings.
    NumText->DefineFloatInput(2, true, false, false);
    NumInt = new TQuarloNumericEdit(panel);
    NumInt->DefineIntegerInput();
    NumReal = new TQuarloNumericEdit(panel);
    // Three decimals, so the stored 2.5 shows as "2,500".
    NumReal->DefineFloatInput(3, true, false, false);
    Date = new TQuarloDateEdit(panel);
    Descriptor = new TQuarloCBDropDownList(panel);
    // The property holds the part in brackets. A stored "G" selects index 1, and choosing index 0
    // stores "S".
    Descriptor->addItems({QStringLiteral("Sand [S]"), QStringLiteral("Kies [G]")});
    Enumeration = new TQuarloCBDropDownList(panel);
    // The first number of an item is the stored value, which differs from its index: index 0
    // stores 3 and index 1 stores 7.
    Enumeration->SetupEnumerationItems({{3, 1651, QString(), 0}, {7, 1652, QString(), 0}}, -1);
    Time = new TQuarloTimeEdit(panel);
    Spin = new TQuarloSpinEdit(panel);
    Spin->SetMinValue(0);
    // The upper bound matters for the last edit case, where a typed 15 is stored as 10.
    Spin->SetMaxValue(10);
    // The last two arguments are the property number and the code posted after a user edit; here
    // each code is the property number plus 10.
    BindNumeric(this, NumText, 1, 11);
    BindNumeric(this, NumInt, 2, 12);
    BindNumeric(this, NumReal, 3, 13);
    BindDate(this, Date, 4, 14);
    BindDescriptor(this, Descriptor, 5, 15);
    BindEnumeration(this, Enumeration, 6, 16);
    BindTime(this, Time, 7, 17);
    BindSpin(this, Spin, 8, 18);
  }
  // Plain pointers, set in the constructor; each control is created with the panel as its Qt
  // parent, which deletes it.
  TQuarloNumericEdit *NumText, *NumInt, *NumReal;
  TQuarloDateEdit* Date;
  TQuarloCBDropDownList *Descriptor, *Enumeration;
  TQuarloTimeEdit* Time;
  TQuarloSpinEdit* Spin;
};

class EditBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareUi();
    // Fixes the decimal comma and the day.month.year order that the typed texts below depend on.
    SetFormatSettings(TFormatSettings::German());
    object = TGClass_EditTarget::CreateRoot();
    object->SetPVString(1, QStringLiteral("3.14"));
    object->SetPVInt32(2, 42);
    object->SetPVReal(3, 2.5);
    // 31 December 2023, one day before the 1 January 2024 (45292) that the date case types.
    object->SetPVTDateTime(4, 45291);
    object->SetPVString(5, QStringLiteral("G"));
    object->SetPVByte(6, 7);
    object->SetPVString(7, QStringLiteral("08:15"));
    object->SetPVInt32(8, 4);
    // Names the receiver and message for change notices; set before the frame gets the handler.
    handler.MsgHandler = &receiver;
    handler.MsgIdent = QuarloPropertyChangeMessage();
    frame = new TEditTargetFrame(nullptr);
    frame->SetPropertyClassObject(object.get(), &handler);
    // Needs the object assigned in the line before, as it reads the values from there.
    frame->SetupEdits();
    // Delivers whatever the set-up may have posted, so that the first test can tell from the empty
    // receiver that nothing was.
    RunPostedEvents();
  }
  void TearDown() override {
    // The frame goes first, while the object, handler and receiver it points to still exist; these
    // are members and live until the fixture is destroyed.
    delete frame;
    RunPostedEvents();
  }
  TQuarloPtr<TG_Quarlo> object;
  TQuarloFrameHandler handler;
  TMessageReceiver receiver;
  TEditTargetFrame* frame = nullptr;
};

}  // namespace

TEST_F(EditBindingsTest, SetupFillsEveryControlAndPostsNothing) {
  EXPECT_EQ(frame->NumText->text(), QStringLiteral("3,14"));
  EXPECT_EQ(frame->NumInt->text(), QStringLiteral("42"));
  EXPECT_EQ(frame->NumReal->text(), QStringLiteral("2,500"));
  EXPECT_DOUBLE_EQ(frame->Date->QuarloDate(), 45291);
  EXPECT_EQ(frame->Descriptor->currentIndex(), 1);
  EXPECT_EQ(frame->Enumeration->SelectedEnumerationItem(), 7);
  EXPECT_EQ(frame->Time->QuarloTime(), QStringLiteral("08:15"));
  EXPECT_EQ(frame->Spin->text(), QStringLiteral("4"));
  EXPECT_TRUE(receiver.Received.isEmpty());
  // Values the program sets write nothing back.
  frame->NumInt->SetValue(7);
  frame->Spin->SetValue(9);
  // Without running the events, a message posted by mistake would still be waiting and the
  // receiver would look empty.
  RunPostedEvents();
  EXPECT_EQ(object->GetPVInt32(2), 42);
  EXPECT_EQ(object->GetPVInt32(8), 4);
  EXPECT_TRUE(receiver.Received.isEmpty());
}

// Each case is one user action, a check of the stored value and the expected code.
TEST_F(EditBindingsTest, UserEditsWriteTheirPropertyAndPostTheirCode) {
  struct Case {
    const char* name;
    std::function<void(TEditTargetFrame*)> edit;
    std::function<bool(TG_Quarlo*)> stored;
    qint32 code;
  };
  // The cases share one object and run in order: the spin step turns 4 into 5, and the typed case
  // then replaces that. In the first case the caret stands behind the 3 of "3,14", so typing 0
  // gives "30,14", stored as "30.14". The combo box cases emit activated themselves, because
  // setCurrentIndex does not, and Qt sends it only for a user's choice.
  const Case cases[] = {
      {"number as text", [](TEditTargetFrame* f) { f->NumText->setCursorPosition(1); TypeKeys(f->NumText, "0"); },
       [](TG_Quarlo* o) { return o->GetPVString(1) == QStringLiteral("30.14"); }, 11},
      {"integer", [](TEditTargetFrame* f) { f->NumInt->end(false); TypeKeys(f->NumInt, "5"); },
       [](TG_Quarlo* o) { return o->GetPVInt32(2) == 425; }, 12},
      {"real", [](TEditTargetFrame* f) { f->NumReal->selectAll(); TypeKeys(f->NumReal, "1,25"); },
       [](TG_Quarlo* o) { return o->GetPVReal(3) == 1.25; }, 13},
      {"date", [](TEditTargetFrame* f) { f->Date->selectAll(); TypeKeys(f->Date, "01.01.2024"); },
       [](TG_Quarlo* o) { return o->GetPVTDateTime(4) == 45292; }, 14},
      {"descriptor", [](TEditTargetFrame* f) { f->Descriptor->setCurrentIndex(0); emit f->Descriptor->activated(0); },
       [](TG_Quarlo* o) { return o->GetPVString(5) == QStringLiteral("S"); }, 15},
      {"enumeration", [](TEditTargetFrame* f) { f->Enumeration->setCurrentIndex(0); emit f->Enumeration->activated(0); },
       [](TG_Quarlo* o) { return o->GetPVByte(6) == 3; }, 16},
      {"time", [](TEditTargetFrame* f) { f->Time->selectAll(); TypeKeys(f->Time, "09:30"); },
       [](TG_Quarlo* o) { return o->GetPVString(7) == QStringLiteral("09:30"); }, 17},
      {"spin step", [](TEditTargetFrame* f) { f->Spin->SpinButton()->UpButton()->click(); },
       [](TG_Quarlo* o) { return o->GetPVInt32(8) == 5; }, 18},
      // Typed beyond the bound: the checked value is stored, and leaving corrects the text.
      {"spin typed", [](TEditTargetFrame* f) { f->Spin->selectAll(); TypeKeys(f->Spin, "15"); LeaveWidget(f->Spin); },
       [](TG_Quarlo* o) { return o->GetPVInt32(8) == 10; }, 18},
  };
  for (const Case& c : cases) {
    // Drops the messages of the case before, so that the last one below belongs to this case.
    receiver.Received.clear();
    c.edit(frame);
    // Checked before the events run: the property is written during the edit, and only the notice
    // comes later.
    EXPECT_TRUE(c.stored(object.get())) << c.name;
    EXPECT_TRUE(receiver.Received.isEmpty()) << c.name << ": posted, not sent";
    RunPostedEvents();
    // Stops here if nothing arrived, because last() must not be called on an empty list.
    ASSERT_FALSE(receiver.Received.isEmpty()) << c.name;
    EXPECT_EQ(receiver.Received.last().WParam, 100u) << c.name;
    // Looks at the last message, since typing several keys may post more than one.
    EXPECT_EQ(receiver.Received.last().LParam, c.code) << c.name;
  }
}
