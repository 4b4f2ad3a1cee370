// The fill sign frames: the composition of vector signs in proportions, the extra fill and the
// overlays, the brush, resetting, the library change that fails, and the reduced vector sign
// with its standard or user-defined colours.
#include <gtest/gtest.h>

#include <QComboBox>

#include "ElementFrameTestSupport.h"
#include "SignLibraryTestSupport.h"
#include "base/FakeDialogs.h"
#include "frames/elements/FRM_SignFrames.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignLib.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "gui/graphics/TG_SignBox.h"

using namespace element_frames_test;

namespace {

// Signs of the library "TEST": list index i has the number 10 + i and the background colour
// 0x100000 * (i + 1); its draw type decides which slots take it.
const TSgnDrawType kTypes[] = {Sgn4, Sgn4, Sgn12a, SgnAddA, Sgn4, Sgn4, SgnNull, Sgn12c};
// The count follows the table above, so a further draw type adds a further sign to both libraries.
constexpr int kSigns = int(std::size(kTypes));
// The offset keeps numbers and list positions apart: position 5 is number 15, so storing the wrong
// one of the two fails a test.
int Number(int Index) { return 10 + Index; }
// Every position gets its own colour, and none is white: position 4 gives 0x502040, position 5
// gives 0x602040. With eight signs the highest is 0x802040, which still fits the signed parameter.
quint32 BackOf(int Index) { return 0x100000u * quint32(Index + 1) + 0x2040; }

// Each test starts with a vector sign on library TEST and no main sign chosen by the fixture. TEST
// and OTHER have the same content, so a change between them shows what the change itself does, not
// a difference between signs.
class SignFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Libraries = std::make_unique<TSignLibraryFolder>(QStringLiteral("SGN"));
    AddLibrary(QStringLiteral("TEST"));
    AddLibrary(QStringLiteral("OTHER"));
    // The list is replaced as a whole, which fixes the libraries offered. BROKEN is listed without
    // being added above, and choosing it exercises the failure path.
    SignRegistry()->SGN_List = QStringList{QStringLiteral("BROKEN"), QStringLiteral("OTHER"), BuiltinTableDescriptor(),
                                            QStringLiteral("TEST")};
    Sign = TGClass_GraphicSign::CreateRoot();
    Sign->SignDefs()->SetSignTab(QStringLiteral("TEST"));
    Sign->SignDefs()->SetSignType(FTQL_Vector);
  }
  void TearDown() override { Libraries.reset(); }
  static void AddLibrary(const QString& Descriptor) {
    auto lib = TGClass_SignLib::CreateRoot();
    for (int i = 0; i < kSigns; ++i) {
      TGClass_BasicSign* s = lib->AddSign();
      s->SetSignNumber(quint16(Number(i)));
      s->SetSignName(QStringLiteral("Sign %1").arg(i));
      s->SetSignType(kTypes[i]);
      s->SetBKColor(qint32(BackOf(i)));
      s->SetSYColor(0x0000FF);
    }
    // The number and colour tables are derived from the signs, so they are built after the last
    // sign is added and before the library is handed to the registry.
    lib->CreateNumberIdxTab(false);
    lib->CreateColorTab();
    lib->CreateUniqueColorTab();
    SignRegistry()->RefreshSignLib(Descriptor, std::move(lib));
  }
  // Binds a new frame to the fixture's sign and enlarges it to its size hint if needed. A test may
  // call this again to see what a reopened frame reads from the same model; on failure the result
  // is null.
  std::unique_ptr<TGFRM_MergedSign> MakeMerged() {
    auto frame = MakeRegisteredFrame<TGFRM_MergedSign>(Sign->SignDefs(), nullptr, "TGFRM_MergedSign", Host);
    if (frame) frame->resize(frame->sizeHint().expandedTo(frame->size()));
    return frame;
  }
  // The user chooses list index Index in the sign box (four columns).
  static void Choose(TSignBox* Box, int Index) { ASSERT_TRUE(Box->UserSelectCell(Index % 4, Index / 4)) << Index; }
  TGClass_MergedSign* M() const { return Sign->SignDefs(); }

  std::unique_ptr<TSignLibraryFolder> Libraries;
  TQuarloPtr<TGClass_GraphicSign> Sign;
  TFrameHost Host;
  TFakeDialogs Boxes;
};

TEST_F(SignFrames, FoundByTheirKeysAndNames) {
  TQuarloFrameClasses classes;
  // A registry local to the test shows that this one call supplies the keys, whatever the shared
  // registry already holds.
  RegisterElementFrames(classes);
  EXPECT_EQ(classes.FindClassType(TGClass_MergedSign::StaticClass()), FrameClassOf<TGFRM_MergedSign>());
  EXPECT_EQ(ElementFrameClassByName(QStringLiteral("TGFRM_MergedSign")), FrameClassOf<TGFRM_MergedSign>());
  EXPECT_EQ(ElementFrameClassByName(QStringLiteral("TGFRM_SimpleVectorSign")), FrameClassOf<TGFRM_SimpleVectorSign>());
  // The sign of a log-layer query answers the reduced frame.
  auto query = TGClass_LogLayerSingleQuery::CreateRoot();
  // This lookup is given the object itself and not just its class, and the sign belonging to a
  // query is answered with the reduced frame.
  EXPECT_EQ(classes.FindClass(query->QuerySign(), nullptr), FrameClassOf<TGFRM_SimpleVectorSign>());
}

TEST_F(SignFrames, MergedSignFilledFromItsStoredFormStoresAndPostsNothing) {
  LoadFormFixture(*M(), QStringLiteral("TGClass_MergedSign"));
  const QByteArray before = Sign->SaveQuarloClassToBytes();
  auto frame = MakeMerged();
  ASSERT_TRUE(frame);
  EXPECT_EQ(Sign->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->RBRaster->isChecked(), M()->SignType() == FTQL_Brush);
  // The picture shows a composition of the program's own sign table.
  const QString own = BuiltinTableDescriptor();
  TSGN_SgnReg* reg = SignRegistry();
  // Positions 3 and 9 are used below, so a shorter table stops the test here.
  ASSERT_GT(reg->GetSignCount(own), 12);
  const auto number = [&](int Index) { return quint16(reg->GetSignNumberByIndex(own, Index)); };
  M()->SetSignTab(own);
  M()->SetSignType(FTQL_Vector);
  // The composition loaded from the fixture refers to another table's numbers and is emptied
  // before new signs are set.
  M()->Clear();
  M()->MainSign(1)->SetIndex(number(3));
  M()->MainSign(1)->SetIntensity(2);
  M()->MainSign(2)->SetIndex(number(9));
  M()->MainSign(2)->SetIntensity(4);
  // Takes the first sign of the table that is of an overlay type. If the table has none, the
  // picture simply has no overlay; no check depends on it.
  for (int i = 0; i < reg->GetSignCount(own); ++i)
    if (reg->GetSignType(own, i) == SgnAddA || reg->GetSignType(own, i) == SgnAddB) {
      M()->SetAddSign(1, number(i));
      break;
    }
  frame->SetupEdits();
  // Intensity 2 stands for 75% and 4 for 25%. The second main sign appears in slot 3, not 2,
  // because an uneven pair is shown with a gap between its slots.
  EXPECT_EQ(frame->RB1->text(), QStringLiteral("75%"));
  EXPECT_EQ(frame->RB3->text(), QStringLiteral("25%"));
  frame->show();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_MergedSign")).isEmpty());
}

// One composition: the choices made in order, then what the model and the captions must hold.
// Intensities 1, 2, 3 and 4 mean 100, 75, 50 and 25 per cent, so the shares of each row add up to
// 100; 3, 4, 4 is 50 + 25 + 25.
struct TCompositionRow {
  const char* Name;
  std::vector<std::pair<int, int>> Choices;  // (slot 1..4, list index)
  std::vector<int> Intensities;              // of MainSign1.. (their count is the sign count)
  std::vector<int> ReopenedSlots;            // the slots filled when the frame is filled again
  std::vector<const char*> Captions;         // RB1..RB4
};

// The gap between slots carries meaning: signs in slots 1 and 2 share equally, signs in 1 and 3
// give 75% and 25%. A lone sign takes 100% in any slot shown here, so its slot can't be told from
// the model, and the sign chosen in slot 2 reopens in slot 1.
TEST_F(SignFrames, VectorProportionsFollowTheSlotsAndSurviveReopening) {
  const TCompositionRow rows[] = {
      {"neighbours", {{1, 0}, {2, 1}}, {3, 3}, {1, 2}, {"50%", "50%", "0%", "0%"}},
      {"apart", {{1, 0}, {3, 1}}, {2, 4}, {1, 3}, {"75%", "0%", "25%", "0%"}},
      {"one", {{2, 4}}, {1}, {1}, {"0%", "100%", "0%", "0%"}},
      {"three", {{1, 0}, {2, 1}, {3, 4}}, {3, 4, 4}, {1, 2, 3}, {"50%", "25%", "25%", "0%"}},
      {"four", {{1, 0}, {2, 1}, {3, 4}, {4, 5}}, {4, 4, 4, 4}, {1, 2, 3, 4}, {"25%", "25%", "25%", "25%"}},
  };
  for (const TCompositionRow& r : rows) {
    SCOPED_TRACE(r.Name);
    M()->Clear();
    auto frame = MakeMerged();
    ASSERT_TRUE(frame);
    // The array counts from 0 and the slots from 1, hence the slot - 1 below; WorkSgnV() is
    // indexed by the slot itself.
    TQuarloRadioButton* radios[] = {frame->RB1, frame->RB2, frame->RB3, frame->RB4};
    Host.Clear();
    for (auto [slot, index] : r.Choices) {
      radios[slot - 1]->setChecked(true);
      Choose(frame->TheSignBox, index);
    }
    EXPECT_EQ(Host.Codes(), QList<qint64>(qsizetype(r.Choices.size()), 201));
    // The count is a fatal check, since the next loop reads that many main signs.
    ASSERT_EQ(M()->MainSignC(), int(r.Intensities.size()));
    for (size_t i = 0; i < r.Intensities.size(); ++i) EXPECT_EQ(M()->MainSign(int(i) + 1)->Intensity(), r.Intensities[i]) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(radios[i]->text().toStdString(), r.Captions[i]) << i;
    // The second frame has seen none of the choices, so its slots can come from the stored signs
    // and intensities alone.
    auto reopened = MakeMerged();
    for (int slot = 1; slot <= 4; ++slot) {
      const bool filled = std::find(r.ReopenedSlots.begin(), r.ReopenedSlots.end(), slot) != r.ReopenedSlots.end();
      EXPECT_EQ(reopened->WorkSgnV()[slot] != 0, filled) << "slot " << slot;
    }
  }
  // Slot order is kept: the apart case stores its signs by slot.
  M()->Clear();
  // The signs are chosen in reverse, slot 3 before slot 1. Main sign 1 must still be number 10
  // from slot 1 and main sign 2 number 11 from slot 3, so the order of the clicks doesn't matter.
  auto frame = MakeMerged();
  frame->RB3->setChecked(true);
  Choose(frame->TheSignBox, 1);
  frame->RB1->setChecked(true);
  Choose(frame->TheSignBox, 0);
  EXPECT_EQ(M()->MainSign(1)->Index(), Number(0));
  EXPECT_EQ(M()->MainSign(2)->Index(), Number(1));
}

TEST_F(SignFrames, ExtraFillAndOverlaysTakeOnlyTheirDrawTypes) {
  const struct {
    const char* name;
    int slot;  // 5 extra fill, 6..9 overlays
    int index;
    int stored;
  } rows[] = {
      {"Sgn12a as extra fill", 5, 2, Number(2)},   {"SgnNull as extra fill", 5, 6, Number(6)},
      {"Sgn12c as extra fill", 5, 7, Number(7)},   {"Sgn4 as extra fill ignored", 5, 0, 0},
      {"SgnAddA as overlay", 6, 3, Number(3)},     {"SgnNull as overlay 4", 9, 6, Number(6)},
      {"Sgn4 as overlay ignored", 7, 1, 0},        {"Sgn12a as overlay ignored", 8, 2, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    M()->Clear();
    auto frame = MakeMerged();
    // Slot - 5 serves twice: as an index here, with 0 for the extra fill, and as the overlay's
    // number from 1 in GetAddSign. Slot 9 is thus RBO4 and overlay 4.
    TQuarloRadioButton* slotRadios[] = {frame->RBZ, frame->RBO1, frame->RBO2, frame->RBO3, frame->RBO4};
    slotRadios[r.slot - 5]->setChecked(true);
    Host.Clear();
    Choose(frame->TheSignBox, r.index);
    // The code is expected in the ignored rows too: a sign of an unsuitable type leaves 0 stored,
    // yet the choice is still posted.
    EXPECT_EQ(Host.Codes(), QList<qint64>{201});
    const int stored = r.slot == 5 ? M()->HelpSign()->Index() : M()->GetAddSign(r.slot - 5);
    EXPECT_EQ(stored, r.stored);
    EXPECT_EQ(M()->MainSignC(), 0) << "no main sign is touched";
  }
  // "very" marks the extra fill with intensity 1, else 2.
  auto frame = MakeMerged();
  Host.Clear();
  frame->CHZus->click();
  // The click flips the box from whatever state it had, so the expected intensity is taken from
  // the state after the click.
  EXPECT_EQ(M()->HelpSign()->Intensity(), frame->CHZus->isChecked() ? 1 : 2);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
}

TEST_F(SignFrames, BitmapKeepsOnlyTheFirstSlotAndResetEmptiesEverything) {
  auto frame = MakeMerged();
  frame->RB1->setChecked(true);
  Choose(frame->TheSignBox, 0);
  frame->RB2->setChecked(true);
  Choose(frame->TheSignBox, 1);
  frame->RBZ->setChecked(true);
  Choose(frame->TheSignBox, 2);
  // Without two main signs at this point, the later check that the composition survived the brush
  // would prove nothing.
  ASSERT_EQ(M()->MainSignC(), 2);
  Host.Clear();
  frame->RBRaster->click();
  EXPECT_EQ(M()->SignType(), FTQL_Brush);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  // The extra fill was selected and gets disabled for a brush, so the selection has to move to the
  // first slot, which stays usable.
  EXPECT_TRUE(frame->RB1->isChecked());
  EXPECT_FALSE(frame->RB2->isEnabled());
  EXPECT_FALSE(frame->RBZ->isEnabled());
  EXPECT_FALSE(frame->CBSignTabs->isEnabled());
  Choose(frame->TheSignBox, 5);
  EXPECT_EQ(M()->MainSignC(), 1);
  // For a vector sign position 5 would be stored as number 15; for a brush the 5 goes in as it is.
  EXPECT_EQ(M()->MainSign(1)->Index(), 5) << "a brush stores its list index";
  frame->RBVector->click();
  EXPECT_TRUE(frame->RB2->isEnabled());
  // The count depends on the sign type: 1 while the brush was active, 2 again now. Choosing a
  // brush therefore must not overwrite the vector signs.
  EXPECT_EQ(M()->MainSignC(), 2) << "the vector composition was kept";
  Host.Clear();
  frame->BTReset->click();
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  EXPECT_EQ(M()->MainSignC(), 0);
  EXPECT_EQ(M()->HelpSign()->Index(), 0);
  // Slots 1 to 4 hold the main signs, 5 the extra fill and 6 to 9 the overlays, so this covers the
  // whole composition.
  for (int slot = 1; slot <= 9; ++slot) EXPECT_EQ(frame->WorkSgnV()[slot], 0) << slot;
  // An empty composition still shows 100% on the first slot, the share that a first sign placed
  // there would get.
  EXPECT_EQ(frame->RB1->text(), QStringLiteral("100%"));
  EXPECT_EQ(frame->RB2->text(), QStringLiteral("0%"));
}

TEST_F(SignFrames, StandardColoursFollowTheFirstSignUserColoursStay) {
  auto frame = MakeMerged();
  frame->RB1->setChecked(true);
  Choose(frame->TheSignBox, 4);
  EXPECT_EQ(Sign->Colors()->BackColor(), BackOf(4));
  EXPECT_EQ(Sign->Colors()->SignColor(), 0x0000FFu);
  // The flag is set in the model without refilling the frame, so the frame has to consult the
  // model at the moment of the choice.
  Sign->Colors()->SetUserDefined(true);
  Sign->Colors()->SetBackColor(0x123456);
  // With standard colours this choice would set the background to 0x602040.
  Choose(frame->TheSignBox, 5);
  EXPECT_EQ(Sign->Colors()->BackColor(), 0x123456u);
  // A brush gives white and black.
  Sign->Colors()->SetUserDefined(false);
  frame->RBRaster->click();
  EXPECT_EQ(Sign->Colors()->BackColor(), 0xFFFFFFu);
  EXPECT_EQ(Sign->Colors()->SignColor(), 0u);
}

TEST_F(SignFrames, LibraryChangeSwitchesToVectorAFailedOneKeepsTheLibrary) {
  // Starting from a brush makes the later switch to vector visible; with the fixture's vector sign
  // that check would pass by itself.
  M()->SetSignType(FTQL_Brush);
  M()->MainSign(1)->SetIndex(3);
  auto frame = MakeMerged();
  frame->RB1->setChecked(true);
  // Comparing the whole sign as bytes also catches a type, index or colour changed before the load
  // failed.
  const QByteArray before = Sign->SaveQuarloClassToBytes();
  Host.Clear();
  // The selection is changed from code and the handler called afterwards, in the order in which a
  // user's choice would reach it.
  frame->CBSignTabs->setCurrentIndex(frame->CBSignTabs->findText(QStringLiteral("BROKEN")));
  frame->CBSignTabsChange();
  EXPECT_EQ(Sign->SaveQuarloClassToBytes(), before) << "nothing is half set";
  EXPECT_EQ(frame->CBSignTabs->currentText(), QStringLiteral("TEST"));
  EXPECT_TRUE(Host.Codes().isEmpty());
  ASSERT_EQ(Boxes.Messages.size(), 1);
  EXPECT_EQ(Boxes.Messages[0].DlgType, mtError);
  EXPECT_TRUE(Boxes.Messages[0].Text.contains(QStringLiteral("BROKEN"))) << Boxes.Messages[0].Text.toStdString();

  frame->CBSignTabs->setCurrentIndex(frame->CBSignTabs->findText(QStringLiteral("OTHER")));
  frame->CBSignTabsChange();
  EXPECT_EQ(M()->SignTab(), QStringLiteral("OTHER"));
  EXPECT_EQ(M()->SignType(), FTQL_Vector);
  EXPECT_TRUE(frame->RBVector->isChecked());
  EXPECT_TRUE(frame->RB1->isChecked());
  // Sign numbers belong to a library, so a successful change empties the composition instead of
  // carrying numbers over.
  EXPECT_EQ(M()->MainSignC(), 0);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
}

// --- the reduced vector sign ------------------------------------------------------------------

class SimpleVectorSign : public SignFrames {
 protected:
  // Creates the frame by name and binds it to the graphic sign, not to its merged sign, since
  // colours are edited here too. The object is set before SetupEdits, which fills the controls
  // from it. The frame reports to Host.Handler, so it must not be used after the fixture is gone.
  std::unique_ptr<TGFRM_SimpleVectorSign> Make(TGClass_GraphicSign* S) {
    std::unique_ptr<TGFRM_SimpleVectorSign> frame(
        static_cast<TGFRM_SimpleVectorSign*>(ElementFrameClassByName(QStringLiteral("TGFRM_SimpleVectorSign"))->Create(nullptr)));
    frame->SetPropertyClassObject(S, &Host.Handler);
    frame->SetupEdits();
    return frame;
  }
};

TEST_F(SimpleVectorSign, StandardAndUserColours) {
  // The query has to live as long as the test uses s, a plain pointer to the sign inside it.
  auto query = TGClass_LogLayerSingleQuery::CreateRoot();
  TGClass_GraphicSign* s = query->QuerySign();
  s->SignDefs()->SetSignTab(QStringLiteral("TEST"));
  s->SignDefs()->MainSign(1)->SetIndex(quint16(Number(1)));
  const QByteArray before = s->SaveQuarloClassToBytes();
  auto frame = Make(s);
  EXPECT_EQ(s->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  // The stored number 11 is translated back to list position 1 for the box.
  EXPECT_EQ(frame->TheSignBox->SgnIndex(), 1);
  EXPECT_TRUE(frame->RBDefault->isChecked());
  EXPECT_FALSE(frame->BackColBox->isEnabled());
  // A log-layer query is told with 203.
  Choose(frame->TheSignBox, 5);
  EXPECT_EQ(s->SignDefs()->MainSign(1)->Index(), Number(5));
  EXPECT_EQ(s->Colors()->BackColor(), BackOf(5));
  // The library's sign colour is 0x0000FF, yet this frame stores black; the merged sign frame
  // takes the library's colour in the same situation.
  EXPECT_EQ(s->Colors()->SignColor(), 0u);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  frame->RBUser->click();
  EXPECT_TRUE(s->Colors()->UserDefined());
  EXPECT_TRUE(frame->BackColBox->isEnabled());
  EXPECT_TRUE(Host.Codes().isEmpty()) << "user-defined alone changes no colour";
  // Two things are prepared at once: the user's background 0x602040 survives a new sign, and the
  // return to standard below must use this sign's 0x302040, not the colour of the sign before it.
  Choose(frame->TheSignBox, 2);
  EXPECT_EQ(s->Colors()->BackColor(), BackOf(5)) << "user colours stay";
  Host.Clear();
  frame->RBDefault->click();
  EXPECT_FALSE(s->Colors()->UserDefined());
  EXPECT_EQ(s->Colors()->BackColor(), BackOf(2));
  EXPECT_FALSE(frame->SignColBox->isEnabled());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  // The picture shows a sign of the program's own table.
  s->SignDefs()->SetSignTab(BuiltinTableDescriptor());
  s->SignDefs()->MainSign(1)->SetIndex(quint16(SignRegistry()->GetSignNumberByIndex(BuiltinTableDescriptor(), 5)));
  // Table and sign were replaced directly in the model, so the frame is refilled before the
  // picture is taken.
  frame->SetupEdits();
  frame->resize(frame->sizeHint().expandedTo(frame->size()));
  frame->show();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_SimpleVectorSign")).isEmpty());
}

TEST_F(SimpleVectorSign, LibraryChangeEmptiesTheSignAFailedOneKeepsIt) {
  Sign->SignDefs()->MainSign(1)->SetIndex(quint16(Number(3)));
  auto frame = Make(Sign.get());
  // Taken after the frame is filled, so the comparison concerns the failed library change alone.
  const QByteArray before = Sign->SaveQuarloClassToBytes();
  frame->CBSignTabs->setCurrentIndex(frame->CBSignTabs->findText(QStringLiteral("BROKEN")));
  frame->CBSignTabsChange();
  EXPECT_EQ(Sign->SaveQuarloClassToBytes(), before);
  EXPECT_EQ(frame->CBSignTabs->currentText(), QStringLiteral("TEST"));
  EXPECT_EQ(Boxes.Messages.size(), 1);
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->CBSignTabs->setCurrentIndex(frame->CBSignTabs->findText(QStringLiteral("OTHER")));
  frame->CBSignTabsChange();
  EXPECT_EQ(Sign->SignDefs()->SignTab(), QStringLiteral("OTHER"));
  // 0 means that no sign is set; the numbers in these libraries start at 10.
  EXPECT_EQ(Sign->SignDefs()->MainSign(1)->Index(), 0);
  EXPECT_EQ(Sign->Colors()->BackColor(), 0xFFFFFFu) << "no sign: white";
  // A sign outside a query is reported with 201, where the query's sign gives 203. The failed
  // attempt before it added no code.
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
}

}  // namespace
