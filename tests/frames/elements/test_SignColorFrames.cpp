// The colours of a fill sign and the choice of one symbol: standard or own colours, the line
// thickness of vector fills, the angle in tenths of a degree, the library change that resets
// the symbol, the computed symbols without angle, and the library that cannot be loaded.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSlider>

#include "ElementFrameTestSupport.h"
#include "SignLibraryTestSupport.h"
#include "base/FakeDialogs.h"
#include "frames/elements/FRM_SignColorFrames.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "gui/graphics/TG_SignBox.h"

using namespace element_frames_test;

namespace {

// Checks two frames against the objects they edit, one for the colours of a fill sign and one for
// a single symbol. SetUp registers a small symbol library as TESTSYM and also lists BROKEN, whose
// loading fails. The tests bind a frame to an object, work its controls or refill it, and compare
// the stored values, the state of the controls and the codes gathered by Host. Host.Clear()
// separates the steps, so an expected list of codes covers what happened since the last clear.
class SignColorFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Libraries = std::make_unique<TSignLibraryFolder>(QStringLiteral("SYM"));
    auto lib = TGClass_SymbolLib::CreateRoot();
    for (int i = 0; i < 6; ++i) {
      TGClass_BasicSymbol* s = lib->AddSymbol();
      // Numbers start at 1 while list positions start at 0, so a position stored in place of a
      // number shows up: position 2 is number 3.
      s->SetSymbolNumber(quint16(i + 1));
      s->SetSymbolName(QStringLiteral("Symbol %1").arg(i + 1));
    }
    // The number index is built once the six symbols are in and before the library is moved into
    // the registry, after which lib is empty.
    lib->CreateNumberIdxTab(false);
    SymbolRegistry()->RefreshSymbolLib(QStringLiteral("TESTSYM"), std::move(lib));
    SymbolRegistry()->SYM_List.prepend(QStringLiteral("TESTSYM"));
    SymbolRegistry()->SYM_List.prepend(QStringLiteral("BROKEN"));
  }
  void TearDown() override { Libraries.reset(); }
  std::unique_ptr<TSignLibraryFolder> Libraries;
  TFrameHost Host;
  TFakeDialogs Boxes;
};

TEST_F(SignColorFrames, ColoursFilledFromTheStoredFormStoreAndPostNothing) {
  auto sign = TGClass_GraphicSign::CreateRoot();
  LoadFormFixture(*sign->Colors(), QStringLiteral("TGClass_SignColors"));
  // The snapshot is taken after the fixture is loaded and before the frame exists, so the byte
  // comparison catches a write made while the frame fills itself.
  const QByteArray before = sign->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_SignColors>(sign->Colors(), nullptr, "TGFRM_SignColors", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(sign->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->RBUser->isChecked(), sign->Colors()->UserDefined());
  // The edit shows the stored width plus one, held within 1 to 50: stored 0 shows 1, stored 6
  // shows 7, and stored 60 would show 50.
  EXPECT_EQ(frame->EdWidth->IntValue(), qBound(1, sign->Colors()->PenWidth() + 1, 50));
  frame->show();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_SignColors")).isEmpty());
}

TEST_F(SignColorFrames, UserColoursChangeNothingUntilAColourChangesStandardOverwritesBoth) {
  auto sign = TGClass_GraphicSign::CreateRoot();
  const QString own = BuiltinTableDescriptor();
  const int number = SignRegistry()->GetSignNumberByIndex(own, 4);
  sign->SignDefs()->SetSignTab(own);
  sign->SignDefs()->SetSignType(FTQL_Vector);
  sign->SignDefs()->MainSign(1)->SetIndex(quint16(number));
  // Two different colours, neither of them black or white, make a swapped or overwritten value
  // visible.
  sign->Colors()->SetBackColor(0x010203);
  sign->Colors()->SetSignColor(0x040506);
  TGClass_SignColors* c = sign->Colors();
  auto frame = MakeRegisteredFrame<TGFRM_SignColors>(c, nullptr, "TGFRM_SignColors", Host);
  EXPECT_FALSE(frame->BackColBox->isEnabled());
  EXPECT_TRUE(frame->EdWidth->isEnabled()) << "a vector sign";
  frame->RBUser->click();
  EXPECT_TRUE(c->UserDefined());
  EXPECT_TRUE(frame->BackColBox->isEnabled());
  EXPECT_TRUE(frame->LBFront->isEnabled());
  EXPECT_EQ(c->BackColor(), 0x010203u);
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->RBDefault->click();
  TColorRef back = 0, fore = 1;
  // The expected background is asked of the registry, because it depends on the sign chosen from
  // the built-in table.
  SignRegistry()->GetDefaultSignColors(sign.get(), back, fore);
  EXPECT_EQ(c->BackColor(), back);
  EXPECT_EQ(c->SignColor(), 0u);
  EXPECT_EQ(frame->BackColBox->GDIColor(), back);
  EXPECT_FALSE(frame->SignColBox->isEnabled());
  // Returning to the standard rewrites both colours but posts a single code; the earlier switch to
  // user colours added none.
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  // Thickness 1 stores 0 and posts 293; transparency posts 201.
  Host.Clear();
  Type(frame->EdWidth, QStringLiteral("1"));
  EXPECT_EQ(c->PenWidth(), 0);
  Type(frame->EdWidth, QStringLiteral("7"));
  EXPECT_EQ(c->PenWidth(), 6);
  frame->CBTrans->click();
  EXPECT_EQ(c->Transparent(), frame->CBTrans->isChecked());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{293, 293, 201}));
  // A brush sign has no thickness.
  sign->SignDefs()->SetSignType(FTQL_Brush);
  // The sign type was changed directly in the model, so the frame has to be refilled before its
  // controls can reflect it.
  frame->SetupEdits();
  EXPECT_FALSE(frame->EdWidth->isEnabled());
  EXPECT_FALSE(frame->WithLabel->isEnabled());
  // The standard button is already checked; clicking it again still applies the standard colours,
  // now those of a brush.
  frame->RBDefault->click();
  EXPECT_EQ(c->BackColor(), 0xFFFFFFu) << "a brush's standard background is white";
}

TEST_F(SignColorFrames, SymbolAngleInTenthsOfADegree) {
  auto symbol = TGClass_SingleSymbol::CreateRoot();
  LoadFormFixture(*symbol, QStringLiteral("TGClass_SingleSymbol"));
  const QByteArray before = symbol->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_SingleSymbol>(symbol.get(), nullptr, "TGFRM_SingleSymbol", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(symbol->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  symbol->SetSymbTab(QStringLiteral("TESTSYM"));
  frame->SetupEdits();
  ASSERT_TRUE(frame->EdAngle->isEnabled());
  // The model holds tenths, so 45 is stored as 450. The slider follows the edit, and that must not
  // post a second code.
  Type(frame->EdAngle, QStringLiteral("45"));
  EXPECT_EQ(symbol->SymbolAngle(), 450);
  EXPECT_EQ(frame->TBAngle->value(), 45);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  Host.Clear();
  // The opposite direction: the slider's 90 is stored as 900 and copied to the edit, again with
  // one code.
  frame->TBAngle->setValue(90);
  EXPECT_EQ(symbol->SymbolAngle(), 900);
  EXPECT_EQ(frame->EdAngle->IntValue(), 90);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  // 455 is 45.5 degrees, which the whole-degree controls show as 45. If filling them wrote back,
  // the model would drop to 450 and lose the half degree.
  symbol->SetSymbolAngle(455);
  Host.Clear();
  frame->SetupEdits();
  EXPECT_EQ(frame->EdAngle->IntValue(), 45);
  EXPECT_EQ(frame->TBAngle->value(), 45);
  EXPECT_EQ(symbol->SymbolAngle(), 455) << "showing it writes nothing";
  EXPECT_TRUE(Host.Codes().isEmpty());
  // Choosing a symbol stores its number and posts 209.
  ASSERT_TRUE(frame->TheSymbBox->UserSelectCell(2, 0));
  // Column 2 of row 0 is the third symbol, so its number 3 is stored and not its position 2.
  EXPECT_EQ(symbol->Index(), 3);
  EXPECT_EQ(Host.Codes(), QList<qint64>{209});
  // The picture shows a symbol of the program's own table.
  symbol->SetSymbTab(BuiltinTableDescriptor());
  symbol->SetIndex(quint16(SymbolRegistry()->GetSymbolNumberByIndex(BuiltinTableDescriptor(), 5)));
  frame->SetupEdits();
  frame->resize(frame->sizeHint().expandedTo(frame->size()));
  frame->show();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_SingleSymbol")).isEmpty());
}

TEST_F(SignColorFrames, LibraryChangeResetsTheSymbolAFailedOneKeepsLibraryAndSymbol) {
  auto symbol = TGClass_SingleSymbol::CreateRoot();
  symbol->SetSymbTab(QStringLiteral("TESTSYM"));
  symbol->SetIndex(5);
  auto frame = MakeRegisteredFrame<TGFRM_SingleSymbol>(symbol.get(), nullptr, "TGFRM_SingleSymbol", Host);
  // The rows build on each other, as the library left by one row is the starting point of the
  // next. BROKEN expects the angle to stay enabled because TESTSYM remains in force, and TESTSYM
  // returns between the two computed libraries to show the angle being enabled again.
  const struct {
    const char* library;
    bool loads;
    bool rotates;
  } rows[] = {
      {"BROKEN", false, true},       {"QUARDEF", true, true},   {"$Groundwater", true, false},
      {"TESTSYM", true, true},       {"$Consistency", true, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.library);
    const QString oldTab = symbol->SymbTab();
    // Index 5 is set anew for each row, so that both the reset to 1 and the untouched 5 are
    // distinguishable.
    symbol->SetIndex(5);
    Host.Clear();
    Boxes.Messages.clear();
    const int at = frame->CBSymbTabs->findText(QString::fromLatin1(r.library));
    ASSERT_GE(at, 0);
    // Setting the index from code doesn't count as a user's choice in Qt, so the handler is called
    // directly afterwards.
    frame->CBSymbTabs->setCurrentIndex(at);
    frame->CBSymbTabsChange();
    if (r.loads) {
      EXPECT_EQ(symbol->SymbTab(), QString::fromLatin1(r.library));
      EXPECT_EQ(symbol->Index(), 1);
      EXPECT_EQ(Host.Codes(), QList<qint64>{209});
      EXPECT_TRUE(Boxes.Messages.isEmpty());
    } else {
      EXPECT_EQ(symbol->SymbTab(), oldTab);
      EXPECT_EQ(symbol->Index(), 5);
      // The combo box already showed the failed name, so the handler has to put the old library
      // back for display and model to agree.
      EXPECT_EQ(frame->CBSymbTabs->currentText(), oldTab);
      EXPECT_TRUE(Host.Codes().isEmpty());
      // This check is fatal because the next line reads the first message.
      ASSERT_EQ(Boxes.Messages.size(), 1);
      EXPECT_EQ(Boxes.Messages[0].DlgType, mtError);
    }
    EXPECT_EQ(frame->EdAngle->isEnabled(), r.rotates);
    EXPECT_EQ(frame->TBAngle->isEnabled(), r.rotates);
    EXPECT_EQ(frame->LBAngle->isEnabled(), r.rotates);
  }
}

}  // namespace
