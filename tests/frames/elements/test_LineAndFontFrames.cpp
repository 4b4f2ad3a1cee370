// The line, tick-line and axis frames and the font frames: found by the registry for their
// objects, filled from stored forms without a change or a code, and each user edit stored
// and announced as its table row says.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <functional>

#include "ElementFrameTestSupport.h"
#include "base/FormatSettings.h"
#include "base/SysFormat.h"
#include "frames/elements/FRM_FontFrames.h"
#include "frames/elements/FRM_LineFrames.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "help/QuarloHelpControls.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// Makes the text to type with the decimal sign of FormatSettings instead of a fixed point, so the
// rows also hold where a decimal comma is set.
QString Num(double V) { return FloatToStr(V, FormatSettings()); }

// One row of a round trip: what the user does, the property it reaches, the stored value
// read back and the code posted.
struct TEditRow {
  const char* Action;
  std::function<void()> Do;
  // Called after Do. The properties are read as qint64 so that flags, styles and lengths fit one
  // table; Expected is already worked out when the table is built.
  std::function<qint64()> Stored;
  qint64 Expected;
  qint64 Code;
};

// Runs the rows in order on the same frame, so a row starts from what the rows before it left. The
// codes are cleared before each action, and the comparison with a one-element list fails on a
// missing code as well as on a second one.
void RunRows(TFrameHost& Host, const std::vector<TEditRow>& Rows) {
  for (const TEditRow& r : Rows) {
    SCOPED_TRACE(r.Action);
    Host.Clear();
    r.Do();
    EXPECT_EQ(r.Stored(), r.Expected);
    EXPECT_EQ(Host.Codes(), QList<qint64>{r.Code});
  }
}

class LineFrames : public ::testing::Test {
 protected:
  void SetUp() override { PrepareElementFrameTests(); }
  TFrameHost Host;
};

}  // namespace

TEST_F(LineFrames, LineRoundTrip) {
  auto line = TGClass_Line::CreateRoot();
  LoadFormFixture(*line, QStringLiteral("TGClass_Line"));
  const QByteArray before = line->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_BasicLineHorz>(line.get(), nullptr, "TGFRM_BasicLineHorz", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(line->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->RBMM->isChecked(), line->ExtendedPen());
  EXPECT_EQ(frame->EdWidthHMM->isEnabled(), line->ExtendedPen());
  // The stored width is one less than the pixels shown: 0 shows 1 and 49 shows 50. Larger stored
  // widths are held at 50 by the edit.
  EXPECT_EQ(frame->EdWidthPixel->IntValue(), qBound(1, line->Width() + 1, 50));
  TGClass_Line* l = line.get();
  // The order counts: the pixel edit is used while the unit is pixels, and the mm row switches the
  // unit before 0.25 mm is typed. Pixels are stored less one, so 1 gives 0 and 50 gives 49; 99 is
  // held at 50 and gives 49 too. Millimetres are stored in hundredths, 0.25 as 25.
  RunRows(Host, {
                    {"pixels", [&] { frame->RBPixel->click(); }, [l] { return qint64(l->ExtendedPen()); }, 0, 201},
                    {"1 pixel", [&] { Type(frame->EdWidthPixel, QStringLiteral("1")); },
                     [l] { return qint64(l->Width()); }, 0, 201},
                    {"50 pixels", [&] { Type(frame->EdWidthPixel, QStringLiteral("50")); },
                     [l] { return qint64(l->Width()); }, 49, 201},
                    {"99 pixels held at 50", [&] { Type(frame->EdWidthPixel, QStringLiteral("99")); },
                     [l] { return qint64(l->Width()); }, 49, 201},
                    {"mm", [&] { frame->RBMM->click(); }, [l] { return qint64(l->ExtendedPen()); }, 1, 201},
                    {"0.25 mm", [&] { Type(frame->EdWidthHMM, Num(0.25)); }, [l] { return qint64(l->WidthHMM()); },
                     25, 201},
                    {"style 3", [&] { frame->TypeBox->setCurrentIndex(3); frame->TypeBox->UserSelect(3); }, [l] { return qint64(l->Style()); }, 3, 201},
                });
  EXPECT_EQ(l->Width(), 49) << "switching the unit keeps both widths";
  EXPECT_TRUE(frame->EdWidthHMM->isEnabled());
  EXPECT_FALSE(frame->EdWidthPixel->isEnabled());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_BasicLineHorz")).isEmpty());
}

TEST_F(LineFrames, TickLineRoundTrip) {
  auto tick = TGClass_TickLine::CreateRoot();
  LoadFormFixture(*tick, QStringLiteral("TGClass_TickLine"));
  const QByteArray before = tick->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_BasicTickLineHorz>(tick.get(), nullptr, "TGFRM_BasicTickLineHorz", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(tick->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_TRUE(frame->grp_Align->isHidden()) << "outside a chart element";
  ASSERT_NE(frame->LineFrame, nullptr);
  EXPECT_EQ(frame->LineFrame->GetPropertyClassObject(), tick->GetLine());
  // Attaching again places the one line frame again.
  frame->SetPropertyClassObject(tick.get(), &Host.Handler);
  EXPECT_EQ(frame->findChildren<TGFRM_BasicLineHorz*>().size(), 1);
  TGClass_TickLine* t = tick.get();
  // The automatic length is switched off first, so that the length edit is enabled for the rows;
  // the last row switches it on again.
  t->SetAutoLength(false);
  frame->SetupEdits();
  // Tenths of a millimetre are held in one byte: 2.5 mm gives 25, while 50 mm would be 500 and is
  // held at 255. The edit itself stops at 50, so 90 ends at 255 as well. Switching to automatic
  // posts 202 instead of 201, and the length is then DefaultLength.
  RunRows(Host, {
                    {"2.5 mm", [&] { Type(frame->EDTickLen, Num(2.5)); }, [t] { return qint64(t->TickLength()); },
                     25, 201},
                    {"50 mm held at the byte", [&] { Type(frame->EDTickLen, QStringLiteral("50")); },
                     [t] { return qint64(t->TickLength()); }, 255, 201},
                    {"90 mm held at the edit's 50, then the byte", [&] { Type(frame->EDTickLen, QStringLiteral("90")); },
                     [t] { return qint64(t->TickLength()); }, 255, 201},
                    {"bottom", [&] { frame->rbt_Bottom->click(); }, [t] { return qint64(t->TickAnchor()); }, 8, 201},
                    {"centre", [&] { frame->rbt_Center->click(); }, [t] { return qint64(t->TickAnchor()); }, 4, 201},
                    {"automatic", [&] { frame->CBAuto->click(); }, [t] { return qint64(t->TickLength()); },
                     t->DefaultLength, 202},
                });
  EXPECT_FALSE(frame->EDTickLen->isEnabled());
  // A new tick line shows 1.0 when switched to automatic; an anchor other than 4 or 8 shows top.
  auto fresh = TGClass_TickLine::CreateRoot();
  fresh->SetAutoLength(false);
  fresh->SetTickAnchor(5);
  TGFRM_BasicTickLineHorz other(nullptr);
  other.SetPropertyClassObject(fresh.get(), &Host.Handler);
  other.SetupEdits();
  EXPECT_TRUE(other.rbt_Top->isChecked());
  other.CBAuto->click();
  // The edit has to follow at once, without another SetupEdits: 10 tenths are stored and 1.0 is
  // shown.
  EXPECT_DOUBLE_EQ(other.EDTickLen->Value(), 1.0);
  EXPECT_TRUE(other.EDTickLen->text().startsWith(QStringLiteral("1"))) << other.EDTickLen->text().toStdString();
  EXPECT_EQ(fresh->TickLength(), 10);
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_BasicTickLineHorz")).isEmpty());
}

TEST_F(LineFrames, AxisHandsItsPartsToItsSubFrames) {
  auto axis = TGClass_Axis::CreateRoot();
  LoadFormFixture(*axis, QStringLiteral("TGClass_Axis"));
  const QByteArray before = axis->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_Axis>(axis.get(), nullptr, "TGFRM_Axis", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(axis->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  // Each sub-frame is attached to a part of the axis itself, so what it stores needs no copying
  // back.
  EXPECT_EQ(frame->AxisFrame->GetPropertyClassObject(), axis->GetAxisLine());
  EXPECT_EQ(frame->MainTickFrame->GetPropertyClassObject(), axis->GetMainTick());
  EXPECT_EQ(frame->HelpTickFrame->GetPropertyClassObject(), axis->GetHelpTick());
  // LBH begins below the main tick frame, and the panel reaches at least to the end of the help
  // tick frame, so no part is covered or cut off.
  EXPECT_GT(frame->LBH->y(), frame->MainTickFrame->BottomEnd());
  EXPECT_GE(frame->FramePanel->height(), frame->HelpTickFrame->BottomEnd());
  Type(frame->HelpTickFrame->LineFrame->EdWidthPixel, QStringLiteral("3"));
  EXPECT_EQ(axis->GetHelpTick()->GetLine()->Width(), 2);
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_Axis")).isEmpty());
}

// --- fonts ------------------------------------------------------------------------------------

namespace {
// The font under test is the one inside a TextOut, since a font without a text owner finds no
// frame in the registry. Out holds it, so the tests keep only plain pointers to it.
class FontFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Out = TGClass_TextOut::CreateRoot();
    LoadFormFixture(*Out->Font(), QStringLiteral("TGClass_Font"));
    // A font of this machine, so that the preview and the character sets show it.
    Out->Font()->SetFontName(QFontInfo(QFont()).family());
  }
  TQuarloPtr<TGClass_TextOut> Out;
  TFrameHost Host;
};
}  // namespace

TEST_F(FontFrames, TheFourKeysFindTheirComposites) {
  TQuarloFrameClasses classes;
  RegisterElementFrames(classes);
  // A font frame is looked up by a key class, not by TGClass_Font, for which the registry holds no
  // frame; the three keys here lead to three different composites.
  EXPECT_EQ(classes.FindClassType(TGFrame_FontBasicOpaque::StaticClass()), FrameClassOf<TGFRM_FontBasicOpaque>());
  EXPECT_EQ(classes.FindClassType(TGFrame_FontBasicAngleHorAlign::StaticClass()),
            FrameClassOf<TGFRM_FontBasicAngleHorAlign>());
  EXPECT_EQ(classes.FindClassType(TGFrame_FontBasicSpecialAlign::StaticClass()),
            FrameClassOf<TGFRM_FontBasicSpecialAlign>());
  for (const char* name : {"TGFRM_FontBasic", "TGFRM_FontExtended", "TGFRM_FontOpaque", "TGFRM_FontAngleHorAlign",
                           "TGFRM_FontSpecialAlign"})
    EXPECT_NE(ElementFrameClassByName(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_EQ(classes.FindClassType(TGClass_Font::StaticClass()), nullptr) << "a font without a text owner";
  // The help pictures every frame by its name, the blocks too.
  for (const char* name : {"TGFRM_Font", "TGFRM_FontBasic", "TGFRM_BasicRectPos", "TGFRM_ZReihenfolge"})
    EXPECT_EQ(FindHelpControlClass(QString::fromLatin1(name)).Frame, ElementFrameClassByName(QString::fromLatin1(name)))
        << name;
  EXPECT_EQ(ElementFrameClassByName(QStringLiteral("TGFRM_NoSuchFrame")), nullptr);
}

TEST_F(FontFrames, FontRoundTrip) {
  TGClass_Font* f = Out->Font();
  const QByteArray before = f->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_Font>(f, nullptr, "TGFRM_Font", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(f->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->BasicFrame->objectName(), QStringLiteral("SubFrameBasic"));
  EXPECT_EQ(frame->ExtendedFrame()->objectName(), QStringLiteral("SubFrameExtended"));
  EXPECT_EQ(frame->ExtendedFrame()->y(), frame->BasicFrame->BottomEnd());
  TGFRM_FontBasic* basic = frame->BasicFrame;
  TGFRM_FontExtended* ext = frame->ExtendedFrame();
  // Angles are stored in tenths of a degree and shown in whole degrees: 455 shows as 45. Typing
  // the 45 that is already shown still stores 450.
  f->SetFontAngle(455);
  // Starts at left and top, so that the bottom row stores 8 and the right row makes 8 + 2 = 10 out
  // of it.
  f->SetTextAlign(0);
  frame->SetupEdits();
  const bool wasBold = f->FontBold();
  EXPECT_EQ(ext->EdAngle->IntValue(), 45);
  // An empty size falls back to 8. The opaque row unchecks the box in code first, so that the
  // click checks it whatever the form held; the unchecking must not post, since a row allows one
  // code only.
  RunRows(Host, {
                    {"empty size", [&] { Type(basic->EdSize, QString()); }, [f] { return qint64(f->FontSize()); }, 8,
                     202},
                    {"size 12", [&] { Type(basic->EdSize, QStringLiteral("12")); },
                     [f] { return qint64(f->FontSize()); }, 12, 202},
                    {"bold", [&] { basic->BBold->click(); }, [f] { return qint64(f->FontBold()); }, !wasBold, 202},
                    {"angle 45", [&] { Type(ext->EdAngle, QStringLiteral("45")); },
                     [f] { return qint64(f->FontAngle()); }, 450, 202},
                    {"bottom", [&] { ext->RB5->click(); }, [f] { return qint64(f->TextAlign()); }, 8, 202},
                    {"right", [&] { ext->RB3->click(); }, [f] { return qint64(f->TextAlign()); }, 10, 202},
                    {"opaque", [&] { ext->CBOpaque->setChecked(false); ext->CBOpaque->click(); },
                     [f] { return qint64(f->Transparent()); }, 0, 201},
                });
  // Centre with top drops every other bit of the word.
  f->SetTextAlign(0xF0F2);
  frame->SetupEdits();
  Host.Clear();
  // 0xF0F2 is 2 for right plus the bits 0xF0F0; after the two clicks just 6 for centre is left.
  // Both clicks post 202.
  ext->RB4->click();
  ext->RB2->click();
  EXPECT_EQ(f->TextAlign(), 6);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_Font")).isEmpty());
}

TEST_F(FontFrames, ANewFontNameResetsTheCharacterSet) {
  TGClass_Font* f = Out->Font();
  f->SetFontCharSet(238);
  TGFRM_FontBasic frame(nullptr);
  frame.SetPropertyClassObject(f, &Host.Handler);
  frame.SetupEdits();
  EXPECT_TRUE(Host.Codes().isEmpty());
  // Takes an entry other than the current one: 1 when the current is 0, otherwise 0. With a single
  // font in the list it stays at 0.
  const int other = frame.CBFontName->count() > 1 ? (frame.CBFontName->currentIndex() == 0 ? 1 : 0) : 0;
  frame.CBFontName->UserSelect(other);
  EXPECT_EQ(f->FontName(), frame.CBFontName->GDIFontName());
  EXPECT_EQ(f->FontCharSet(), 1);
  // The character set box has to follow the new font, and the two stored changes together post one
  // code.
  EXPECT_EQ(frame.CBFontCharSet->CharSetFontName(), f->FontName());
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
}

// A font the machine lacks: the box shows the stored name, written in the box's own font (not
// in the stand-in the system would pick for the name, a symbol font among them), and keeps
// it; a font of the machine is written in itself. In English and German, with pictures.
TEST_F(FontFrames, AFontTheSystemLacksShowsItsNameInTheBoxsOwnFont) {
  const QString lacking = QStringLiteral("Quarlo Lacking Sans");
  ASSERT_FALSE(QFontDatabase::hasFamily(lacking));
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    TGClass_Font* f = Out->Font();
    f->SetFontName(lacking);
    const QByteArray before = f->SaveQuarloClassToBytes();
    TGFRM_FontBasic frame(nullptr);
    frame.SetPropertyClassObject(f, &Host.Handler);
    frame.SetupEdits();
    TQuarloGDIComboBox* box = frame.CBFontName;
    EXPECT_EQ(box->currentText(), lacking);
    EXPECT_EQ(box->GDIFontName(), lacking);
    const QFont drawn = box->ItemFont(box->currentIndex(), 14);
    // family() returns the name asked for, QFontInfo the font actually used. Both are compared,
    // because a request for the lacking name could still resolve to the same font as the box.
    EXPECT_EQ(drawn.family(), box->font().family());
    EXPECT_EQ(QFontInfo(drawn).family(), QFontInfo(box->font()).family());
    EXPECT_EQ(f->SaveQuarloClassToBytes(), before) << "showing changes nothing";
    EXPECT_TRUE(Host.Codes().isEmpty());
    EXPECT_FALSE(SaveTestPicture(frame, QStringLiteral("TGFRM_FontBasic_LackingFont_") + QLatin1String(suffix)).isEmpty());
    // A font of the machine with Latin letters is written in itself.
    const QString present = QFontInfo(QFont()).family();
    const int at = box->findText(present);
    ASSERT_GE(at, 0);
    // A font without Latin letters could not write its own name legibly, so the check is made only
    // for a font that has them.
    if (QFontDatabase::writingSystems(present).contains(QFontDatabase::Latin)) {
      EXPECT_EQ(box->ItemFont(at, 14).family(), present);
    }
  }
  // UserLanguage is shared beyond this test, so it is set back to English after the German round.
  UserLanguage = gstr_english;
}

TEST_F(FontFrames, AlignmentBlocks) {
  TGClass_Font* f = Out->Font();
  // The angle block keeps the bottom flag.
  f->SetTextAlign(8);
  TGFRM_FontBasicAngleHorAlign angle(nullptr);
  angle.SetPropertyClassObject(f, &Host.Handler);
  angle.SetupEdits();
  // The bottom flag 8 stays and right adds 2: 8 + 2 = 10.
  angle.AngleFrame()->RB3->click();
  EXPECT_EQ(f->TextAlign(), 10);
  // The special block: vertical centre keeps the horizontal byte (2 becomes 258).
  f->SetTextAlign(2);
  TGFRM_FontBasicSpecialAlign special(nullptr);
  special.SetPropertyClassObject(f, &Host.Handler);
  special.SetupEdits();
  // The word is split in two bytes: the low one is horizontal, the high one vertical. 2 is low 2
  // and high 0, so right and top are checked.
  EXPECT_TRUE(special.AlignFrame()->RB3->isChecked());
  EXPECT_TRUE(special.AlignFrame()->RB4->isChecked());
  Host.Clear();
  // Centre sets the high byte to 1: 256 + 2 = 258. RB1 then clears the low byte and leaves 256.
  special.AlignFrame()->RB5->click();
  EXPECT_EQ(f->TextAlign(), 258);
  special.AlignFrame()->RB1->click();
  EXPECT_EQ(f->TextAlign(), 256);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201}));
  f->SetTextAlign(0x0305);  // no button for 5 or 3
  // 0x0305 has 3 in the high byte and 5 in the low one. Filling has to uncheck the buttons chosen
  // before, not just leave them as they were.
  special.SetupEdits();
  for (auto* rb : {special.AlignFrame()->RB1, special.AlignFrame()->RB2, special.AlignFrame()->RB3,
                   special.AlignFrame()->RB4, special.AlignFrame()->RB5, special.AlignFrame()->RB6})
    EXPECT_FALSE(rb->isChecked());
  // Opaque block.
  TGFRM_FontBasicOpaque opaque(nullptr);
  opaque.SetPropertyClassObject(f, &Host.Handler);
  f->SetTransparent(true);
  // Transparent is set before filling, so the box starts unchecked and the click makes the font
  // opaque.
  opaque.SetupEdits();
  Host.Clear();
  opaque.OpaqueFrame()->CBOpaque->click();
  EXPECT_FALSE(f->Transparent());
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  EXPECT_FALSE(SaveTestPicture(angle, QStringLiteral("TGFRM_FontBasicAngleHorAlign")).isEmpty());
  EXPECT_FALSE(SaveTestPicture(special, QStringLiteral("TGFRM_FontBasicSpecialAlign")).isEmpty());
  EXPECT_FALSE(SaveTestPicture(opaque, QStringLiteral("TGFRM_FontBasicOpaque")).isEmpty());
}
