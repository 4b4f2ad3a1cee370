// Sign tables in text form: the grammar, the errors with their line numbers, and the
// project's own tables.
#include <gtest/gtest.h>

#include "SignLibTestSupport.h"
#include "base/SysFormat.h"
#include "graphics/primitives/TG_SignAscii.h"
#include "graphics/primitives/TG_SymbolLib.h"

namespace {

// Each test feeds table lines to Read and then inspects the members it leaves behind. FLib holds
// the library just built, FLine the line where reading stopped and FMessage the error text, empty
// on success. They stay readable after a failed read, because Read turns the exception into its
// return value.
class SignAsciiTest : public SignLibTest {
 protected:
  // Reads the table; the error number (0 for none), with the line number and message.
  quint16 Read(const QStringList& lines, int off = 0) {
    // A new library for each call, so a test that reads several tables never sees signs of the
    // previous one.
    FLib = TGClass_SignLib::CreateRoot();
    // No table line is numbered -1, so a line number left from an earlier case cannot satisfy a
    // later check.
    FLine = -1;
    FMessage.clear();
    try {
      // FLine is a member passed by reference, so the number written before a throw survives the
      // exception.
      FLib->CreateFromASCII(lines, QStringLiteral("IGNORED"), off, FLine);
    } catch (const EQuarloError& e) {
      FMessage = e.Message();
      return e.QXError();
    }
    return 0;
  }
  TQuarloPtr<TGClass_SignLib> FLib;
  int FLine = -1;
  QString FMessage;
};

// The two corners go into the QRect unchanged, and the expected values are built the same way.
// Compare corners only: QRect counts the right and bottom edge as inside, so its width is one more
// than Right minus Left.
QRect ExtentOf(const TGClass_BasicSign* s) {
  const TIntRect r = s->DrawExt()->Rect();
  return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
}

TEST_F(SignAsciiTest, TheExampleTableGivesTwoSignsWithTheirExtents) {
  ASSERT_EQ(Read({QStringLiteral("; sand and gravel"),
                  QStringLiteral("[Sand#10] [TYP1A] [$00FFFF] [100,100] [$000000]"),
                  QStringLiteral("FullCircle=0,0,2"),
                  QStringLiteral("[Gravel#11] [TYP3A] [FFFFFF] [100,100] [0]"),
                  QStringLiteral("Circle=50,50,20"), QStringLiteral("Line=10,90,90,90")}),
            0)
      << FMessage.toStdString();
  EXPECT_EQ(FLib->DisplayName(), QStringLiteral("QUARLO-SGNTAB"));
  EXPECT_EQ(FLib->Descriptor(), QString());
  ASSERT_EQ(FLib->SignCount(), 2);
  const TGClass_BasicSign* sand = FLib->GetSignByNumber(10);
  const TGClass_BasicSign* gravel = FLib->GetSignByNumber(11);
  ASSERT_TRUE(sand && gravel);
  // Centre 0,0 with radius 2 reaches 2 units each way.
  EXPECT_EQ(ExtentOf(sand), QRect(QPoint(-2, -2), QPoint(2, 2)));
  // The circle covers 30 to 70 on both axes. The line from 10,90 to 90,90 widens that to 10..90
  // across and moves the bottom to 90, while the top stays at 30.
  EXPECT_EQ(ExtentOf(gravel), QRect(QPoint(10, 30), QPoint(90, 90)));
  EXPECT_EQ(sand->SignName(), QStringLiteral("Sand"));
  EXPECT_EQ(sand->SignType(), Sgn12a);
  EXPECT_EQ(sand->BKColor(), 0x00FFFF);
  // The first argument is the part, counted from 0; the second picks the list of filled shapes
  // (true) or of outlines (false). FullCircle therefore counts here, Circle and Line in the other
  // list.
  EXPECT_EQ(sand->GetCommands(0, true)->CommandCount(), 1);
  EXPECT_EQ(gravel->GetCommands(0, false)->CommandCount(), 2);
  EXPECT_EQ(gravel->GetCommands(0, false)->Command(1)->CommandType(), SymLine);
  EXPECT_EQ(FLib->Colors()->GetColor(0), 0x00FFFFu);
  // After a successful read the number is that of the last line, with the comment line counted.
  EXPECT_EQ(FLine, 6);
}

// Lines count from 1, blank and comment lines included. In the last two cases the same
// Line=0,0,60,0 is reported at its own line when the widths are 50,50, but at the header when they
// are 50,100.
TEST_F(SignAsciiTest, ErrorsNameTheirLine) {
  const QString sand = QStringLiteral("[Sand#1] [TYP1A]");
  const struct {
    QStringList lines;
    quint16 error;
    int line;
  } cases[] = {
      // a header with only the name
      {{QStringLiteral("; comment"), QStringLiteral("[Sand#1]")}, 1619, 2},
      // a blank before "=": the keyword is not trimmed
      {{sand, QStringLiteral("Line =0,0,5,0")}, 1621, 2},
      // a circle reaching out of a whole-cell sign
      {{QStringLiteral("[Big#1] [TYP3A]"), QStringLiteral("Circle=1,1,50")}, 1621, 2},
      // beyond the small-sign range
      {{sand, QStringLiteral("Line=0,0,12,0")}, 1618, 2},
      // a part the type does not allow
      {{sand, QStringLiteral("Symbol2:"), QStringLiteral("Line=0,0,5,0")}, 1619, 2},
      // a sign without commands: reported at its own header
      {{QStringLiteral(""), sand, QStringLiteral("[Clay#2] [TYP1A]"), QStringLiteral("Line=0,0,5,0")}, 1618, 2},
      {{sand, QStringLiteral("Line=0,0,5")}, 1620, 2},
      {{sand, QStringLiteral("Arc=0,0,5,5,1,1,2")}, 1620, 2},
      {{sand, QStringLiteral("Square=0,0,5,5")}, 1621, 2},
      {{QStringLiteral("[Sand#1] [TYP9]")}, 1619, 1},
      {{QStringLiteral("[Sand#1] [TYP1A] [FFFFFF] [5,100]")}, 1619, 1},
      {{QStringLiteral("[Sand#1] [TYP1A] [FFFFFF] [100,501]")}, 1619, 1},
      {{QStringLiteral("[Empty#0] [TYPNULL]"), QStringLiteral("Line=0,0,5,0")}, 1619, 2},
      // a whole-cell sign whose extent leaves its box
      {{QStringLiteral("[Big#1] [TYP4A] [FFFFFF] [50,50]"), QStringLiteral("Line=0,0,60,0")}, 1618, 2},
      {{QStringLiteral("[Box#1] [TYP4A] [FFFFFF] [50,100]"), QStringLiteral("Line=0,0,0,90"),
        QStringLiteral("Line=0,0,60,0")}, 1618, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.lines), c.error) << c.lines.join(u'|').toStdString();
    EXPECT_EQ(FLine, c.line) << c.lines.join(u'|').toStdString();
  }
}

TEST_F(SignAsciiTest, ElevenIsInsideTheSmallSignRange) {
  EXPECT_EQ(Read({QStringLiteral("[Sand#1] [TYP1A]"), QStringLiteral("Line=0,0,11,0")}), 0);
  EXPECT_EQ(ExtentOf(FLib->Sign(0)), QRect(QPoint(0, 0), QPoint(11, 1)));  // equal y widened by 1
  // TYP1A refuses this same Symbol2: line with 1619; TYP1B accepts it, and its commands go to part
  // index 1.
  EXPECT_EQ(Read({QStringLiteral("[Sand#1] [TYP1B]"), QStringLiteral("Symbol2:"), QStringLiteral("Line=0,0,5,0")}), 0);
  EXPECT_EQ(FLib->Sign(0)->GetCommands(1, false)->CommandCount(), 1);
}

TEST_F(SignAsciiTest, AHeaderAfterAHeaderQuotesTheSecondAndNamesTheFirst) {
  const QString second = QStringLiteral("[Clay#2] [TYP1A]");
  ASSERT_EQ(Read({QStringLiteral("[Sand#1] [TYP1A]"), second, QStringLiteral("Line=0,0,5,0")}), 1618);
  EXPECT_EQ(FLine, 1);
  EXPECT_EQ(FMessage, Format(ResStr(1618), {second, 1}));
}

// The names differ, so the number alone makes the two signs collide.
TEST_F(SignAsciiTest, RepeatedNumbersRaise1616WithTheNumber) {
  ASSERT_EQ(Read({QStringLiteral("[A#7] [TYP1A]"), QStringLiteral("Line=0,0,5,0"), QStringLiteral("[B#7] [TYP1A]"),
                  QStringLiteral("Line=0,0,5,0")}),
            1616);
  EXPECT_EQ(FMessage, Format(ResStr(1616), {7}));
  EXPECT_EQ(FLib->SignCount(), 2);  // what was read stays
}

// The offset of 100 is added to given and to counted numbers alike: Wide#5 becomes 105, and Plain,
// without a number, takes its header position 2 and becomes 102. Type names and part keywords are
// read in either case.
TEST_F(SignAsciiTest, NumbersNamesWidthsAndOffset) {
  ASSERT_EQ(Read({QStringLiteral("=1,2,3"),  // before any header: ignored
                  QStringLiteral("[Empty#0] [TYPNULL]"),
                  QStringLiteral("[Plain] [typ1a] [$0000FF] [120] [$00FF00]"),
                  QStringLiteral("=1,2"),  // nothing before "=": adds nothing
                  QStringLiteral("Line=0,0,5,0"),
                  QStringLiteral("[Wide#5] [TYP2] [ZZ] [,300]"),
                  QStringLiteral("Line=-25,0,25,0"),
                  QStringLiteral("[Sym#6] [TYP1C]"),
                  QStringLiteral("SYMBOL3:"),
                  QStringLiteral("FullRectangle=-2,-2,2,2")},
                 100),
            0)
      << FMessage.toStdString();
  ASSERT_EQ(FLib->SignCount(), 4);
  EXPECT_EQ(FLib->Sign(0)->SignNumber(), 0);  // no offset for the empty sign
  const TGClass_BasicSign* plain = FLib->Sign(1);
  EXPECT_EQ(plain->SignNumber(), 102);  // second header, plus the offset
  EXPECT_EQ(plain->SignName(), QStringLiteral("Plain"));
  EXPECT_EQ(plain->BKColor(), 0x0000FF);
  EXPECT_EQ(plain->SYColor(), 0x00FF00);
  EXPECT_EQ(plain->SignHWide(), 100);  // one number without ",": widths unchanged
  EXPECT_EQ(plain->SignVWide(), 100);
  EXPECT_EQ(plain->GetCommands(0, false)->CommandCount(), 1);
  const TGClass_BasicSign* wide = FLib->Sign(2);
  EXPECT_EQ(wide->SignNumber(), 105);
  // ZZ is no hexadecimal number; the colour becomes 0 and no error is raised.
  EXPECT_EQ(wide->BKColor(), 0);
  // Nothing stands before the comma in [,300], so the horizontal width keeps its 100 and only the
  // vertical one changes.
  EXPECT_EQ(wide->SignHWide(), 100);
  EXPECT_EQ(wide->SignVWide(), 300);
  EXPECT_EQ(FLib->Sign(3)->GetCommands(2, true)->CommandCount(), 1);
}

TEST_F(SignAsciiTest, TheProjectsOwnTablesBuildAndStoreAsLibraries) {
  int line = 0;
  auto signs = TGClass_SignLib::CreateRoot();
  ASSERT_NO_THROW(signs->CreateFromASCII(BuiltinTableLines(QStringLiteral("SGN")), QString(), 0, line));
  EXPECT_GT(signs->SignCount(), 10);
  signs->SetDescriptor(QStringLiteral("QUARDEF"));
  auto symbols = TGClass_SymbolLib::CreateRoot();
  ASSERT_NO_THROW(symbols->CreateFromASCII(BuiltinTableLines(QStringLiteral("SYM")), QString(), line));
  EXPECT_GT(symbols->SymbolCount(), 10);
  // Written as library files, they load back the same.
  const QByteArray sgn = signs->SaveQuarloClassToBytes();
  // The prefix ends in a zero byte, which would cut short a plain C string; fromHex keeps it.
  EXPECT_TRUE(sgn.startsWith(QByteArray::fromHex("47060F00") + "Quarlo20-SGNLIB"));
  auto back = TGClass_SignLib::CreateRoot();
  TQuarloStream s(sgn);
  back->LoadQuarloClassFromStream(s);
  // Comparing the second save byte by byte also catches a stored value that loading drops or
  // alters, which the sign count alone would miss.
  EXPECT_EQ(back->SaveQuarloClassToBytes(), sgn);
  EXPECT_EQ(back->SignCount(), signs->SignCount());
}

// Blanks around a number are ignored and $ marks hexadecimal, so $1F is 16 + 15 = 31. 99999999999
// is beyond the qint32 limit of 2147483647 and gives 0; it is neither wrapped nor clamped.
TEST_F(SignAsciiTest, TableValuesThatAreNoIntegerCountAsZero) {
  const struct {
    const char* text;
    qint32 value;
  } cases[] = {{"12", 12}, {" -7 ", -7}, {"$1F", 31}, {"1.5", 0}, {"", 0}, {"abc", 0}, {"99999999999", 0}};
  for (const auto& c : cases) EXPECT_EQ(TableInteger(QString::fromLatin1(c.text)), c.value) << c.text;
}

}  // namespace
