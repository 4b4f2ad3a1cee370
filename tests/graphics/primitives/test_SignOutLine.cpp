// The sign outline: pen and brush selected and put back, the closed shapes on a device
// context and as export records, arrow heads and the groundwater signs of the symbol
// standards.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "PrimitivesTestSupport.h"
#include "support/TestPictureFolder.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Styles.h"
#include "objectmodel/Quarlo.Clipboard.h"

namespace {
class SignOutLineTest : public PrimitivesTest {
 protected:
  void SetUp() override {
    PrimitivesTest::SetUp();
    InitStdPenStyles();
    InitStdBrushStyles();
    outline = TGClass_SignOutLine::CreateRoot();
    group = TGClass_GrfExpGroup::CreateRoot();
  }
  TQuarloPtr<TGClass_SignOutLine> outline;
  TQuarloPtr<TGClass_GrfExpGroup> group;
  const TWO_System page = TWO_System::CreatePage(1000, 1000);
  TRecordingDC dc;

  // The export records of the group, one line each: kind and coordinates.
  QStringList Records() const {
    QStringList out;
    for (int i = 0; i < group->Elements()->Count(); ++i) {
      TG_Quarlo* item = group->Elements()->CollectionItemClass(i);
      QString kind = QStringLiteral("?");
      if (QuarloDynCast<TGClass_GrfExpHatch>(item)) kind = QStringLiteral("hatch");
      if (QuarloDynCast<TGClass_GrfExpOutLine>(item)) kind = QStringLiteral("out");
      if (auto* text = QuarloDynCast<TGClass_GrfExpText>(item)) kind = QStringLiteral("text ") + text->Text();
      QStringList values;
      for (qint32 v : QuarloCast<TGClass_GrfExpElement>(item)->GrfExpBaseInfo()->Points()->Values())
        values << QString::number(v);
      out << kind + QLatin1Char(' ') + values.join(QLatin1Char(','));
    }
    return out;
  }
  QStringList GW(quint8 standard, quint8 type, bool legend) {
    group = TGClass_GrfExpGroup::CreateRoot();
    outline->DrawGW(nullptr, group.get(), page, 1, standard, type, 100, 200, legend);
    return Records();
  }
};
}  // namespace

TEST_F(SignOutLineTest, SolidSingleColourFillsAndOutlinesInOneColour) {
  outline->SetSolidSingleColor(0x0000FF);
  const TGClass_MergedSign* defs = outline->Sign()->SignDefs();
  EXPECT_EQ(defs->SignType(), FTQL_Brush);
  EXPECT_EQ(defs->MainSign(1)->Index(), 1);
  EXPECT_EQ(defs->MainSign(1)->Intensity(), 1);
  EXPECT_TRUE(outline->Sign()->Colors()->UserDefined());
  EXPECT_EQ(outline->Sign()->Colors()->BackColor(), 0xFFFFFFu);
  EXPECT_EQ(outline->Sign()->Colors()->SignColor(), 0x0000FFu);
  EXPECT_EQ(outline->OutLine()->Color(), 0x0000FFu);

  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    TPainterDC painter(image);
    outline->DrawRectangle(&painter, nullptr, page, 1, 10, 10, 90, 90, false);
  }
  EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::red)) << "inside";
  EXPECT_EQ(image.pixelColor(10, 50), QColor(Qt::red)) << "outline";
  EXPECT_EQ(image.pixelColor(95, 95), QColor(Qt::white)) << "outside";
}

TEST_F(SignOutLineTest, PenAndBrushArePutBack) {
  dc.SetBkColor(0x123456);
  dc.SetTextColor(0x654321);
  const TGdiPen pen = dc.Pen();
  const TGdiBrush brush = dc.Brush();
  dc.Clear();

  // A vector sign: a solid brush of its background colour; no colours to put back.
  outline->Sign()->SetVectorSign(QStringLiteral("QUARDEF"), 5, 0x0000FF, 0x00FFFF, 0);
  outline->SelectPenAndBrush(dc, page);
  EXPECT_EQ(dc.Brush(), CreateSolidBrush(0x00FFFF));
  outline->ReleasePenAndBrush(dc);
  EXPECT_TRUE(dc.CallsNamed({QStringLiteral("SetBkColor"), QStringLiteral("SetTextColor")}).isEmpty());
  EXPECT_EQ(dc.Pen(), pen);
  EXPECT_EQ(dc.Brush(), brush);

  // A brush sign sets the context's colours and puts them back.
  outline->SetBrushSign(3, 0x00FF00);
  outline->SelectPenAndBrush(dc, page);
  EXPECT_EQ(dc.TextColor(), 0x00FF00u);
  outline->ReleasePenAndBrush(dc);
  EXPECT_EQ(dc.BkColor(), 0x123456u);
  EXPECT_EQ(dc.TextColor(), 0x654321u);

  // Drawing puts everything back too.
  outline->DrawGW(&dc, nullptr, page, 1, 1, 7, 100, 200, true);
  outline->DrawPie(&dc, nullptr, page, 1, 0, 0, 10, 10, 10, 5, 0, 5);
  EXPECT_EQ(dc.Pen(), pen);
  EXPECT_EQ(dc.Brush(), brush);
  EXPECT_EQ(dc.BkColor(), 0x123456u);
}

TEST_F(SignOutLineTest, ShapesAsExportRecords) {
  outline->DrawRectangle(&dc, group.get(), page, 1, 0, 0, 10, 20, true);
  outline->MakeEllipse(&dc, group.get(), page, 1, 0, 0, 10, 20, true);
  outline->DrawDreieck(&dc, group.get(), page, 1, 50, 50, 10, 20, 1, false);
  outline->DrawPie(&dc, group.get(), page, 1, 0, 0, 10, 10, 10, 5, 0, 5);
  auto points = TGClass_PolyPoints::CreateRoot();
  points->AddPoint(0, 0, 0, 0, false);
  points->AddPoint(10, 0, 10, 0, false);
  points->AddPoint(10, 10, 10, 10, false);
  outline->DrawPoly(&dc, group.get(), page, 1, points.get(), true);
  EXPECT_TRUE(dc.Calls.isEmpty()) << "nothing is drawn when an export group is given";
  EXPECT_EQ(Records(), (QStringList{QStringLiteral("hatch 0,0,10,0,10,20,0,20"), QStringLiteral("out 0,0,10,0,10,20,0,20"),
                                    QStringLiteral("out 0,0,10,20"), QStringLiteral("out 50,50,60,30,40,30"),
                                    QStringLiteral("hatch 0,0,10,0,10,10"), QStringLiteral("out 0,0,10,0,10,10")}))
      << "a pie is not exported, an ellipse has no hatch";

  outline->DrawPie(&dc, nullptr, page, 1, 0, 0, 10, 10, 10, 5, 0, 5);
  EXPECT_EQ(dc.Shapes().size(), 1);
  EXPECT_TRUE(dc.Shapes().first().startsWith(QStringLiteral("Pie ")));
}

TEST_F(SignOutLineTest, ArrowHeads) {
  // Swiss standard: 15 long, 10 half wide; Unten moves it down by its length.
  outline->DrawPfeil(&dc, nullptr, page, 1, 24, 100, 50, true, true);
  QStringList segs;
  for (const QLine& l : dc.Segments()) segs << QStringLiteral("%1,%2-%3,%4").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2());
  EXPECT_EQ(segs, (QStringList{QStringLiteral("40,100-50,115"), QStringLiteral("50,115-60,100")}));

  struct Case {
    quint8 standard;
    bool toDown, unten;
    QStringList records;
  };
  for (const Case& c : {Case{1, true, false, {QStringLiteral("out 35,70,50,100"), QStringLiteral("out 50,100,65,70")}},
                        Case{1, false, false, {QStringLiteral("out 35,100,50,70"), QStringLiteral("out 50,70,65,100")}},
                        Case{4, false, true, {QStringLiteral("out 40,115,50,100"), QStringLiteral("out 50,100,60,115")}}}) {
    group = TGClass_GrfExpGroup::CreateRoot();
    outline->DrawPfeil(nullptr, group.get(), page, 1, c.standard, 100, 50, c.toDown, c.unten);
    EXPECT_EQ(Records(), c.records) << int(c.standard) << c.toDown << c.unten;
  }
}

TEST_F(SignOutLineTest, GroundwaterSignsOfTheStandards) {
  // NEN: a 60-wide, 20-high outline triangle and its three lines.
  EXPECT_EQ(GW(2, 0, false), (QStringList{QStringLiteral("out 100,200,130,180,70,180"), QStringLiteral("out 70,200,130,200"),
                                          QStringLiteral("out 82,205,118,205"), QStringLiteral("out 94,210,106,210")}));
  // General: a filled triangle 30 wide and 30 high and the level bar without hatch.
  EXPECT_EQ(GW(1, 0, false), (QStringList{QStringLiteral("hatch 100,200,115,170,85,170"),
                                          QStringLiteral("out 100,200,115,170,85,170"),
                                          QStringLiteral("out 85,200,115,200,115,202,85,202")}));
  // Type 5 keeps 15 and 30 under NEN too.
  EXPECT_EQ(GW(2, 5, false), (QStringList{QStringLiteral("out 100,200,115,170,85,170"), QStringLiteral("out 100,170,100,155")}));
  // Type 13 moves 40 to the right with its water marks from SX + 5, except under ÖNORM.
  const QStringList moved = GW(1, 13, false);
  ASSERT_EQ(moved.size(), 7);
  EXPECT_EQ(moved[0], QStringLiteral("out 140,200,155,170,125,170"));
  EXPECT_EQ(moved[2], QStringLiteral("out 90,208,120,208"));
  EXPECT_EQ(moved[6], QStringLiteral("text BW 124,210"));
  const QStringList onorm = GW(4, 13, false);
  EXPECT_EQ(onorm[0], QStringLiteral("out 100,200,115,170,85,170"));
  EXPECT_EQ(onorm[2], QStringLiteral("out 50,208,80,208"));
  EXPECT_EQ(onorm[6], QStringLiteral("text BW 84,210"));
  // The legend form draws the level line of the water marks too, and stays in place.
  EXPECT_EQ(GW(1, 13, true)[2], QStringLiteral("out 45,200,85,200"));
  // Type 14: water marks from SX - 65 and two strokes; label KW.
  const QStringList k = GW(4, 14, false);
  EXPECT_EQ(k[2], QStringLiteral("out 20,208,50,208"));
  EXPECT_EQ(k.last(), QStringLiteral("text KW 84,210"));
  // Types 17 and 18 mirror each other at the level line.
  const QStringList up = GW(1, 17, false), down = GW(1, 18, false);
  ASSERT_EQ(up.size(), down.size());
  EXPECT_EQ(up[1], QStringLiteral("out 85,200,112,192"));
  EXPECT_EQ(down[1], QStringLiteral("out 85,200,112,208"));
  // Type 10: a filled bar and a filled arrow pointing towards larger x.
  EXPECT_EQ(GW(1, 10, false), (QStringList{QStringLiteral("hatch 85,195,125,195,125,205,85,205"),
                                           QStringLiteral("out 85,195,125,195,125,205,85,205"),
                                           QStringLiteral("hatch 155,200,125,185,125,215"),
                                           QStringLiteral("out 155,200,125,185,125,215")}));
  // The text of the dotted seepage lines of type 7 is in the outline colour, 5 points.
  outline->OutLine()->SetColor(0x00FF00);
  const QStringList seepage = GW(4, 7, false);
  EXPECT_EQ(seepage.last(), QStringLiteral("text SW 84,210"));
  auto* text = QuarloCast<TGClass_GrfExpText>(group->Elements()->CollectionItemClass(group->Elements()->Count() - 1));
  EXPECT_EQ(text->Font()->FontColor(), 0x00FF00u);
  EXPECT_EQ(text->Font()->FontSize(), 5);
  EXPECT_EQ(outline->OutLine()->Style(), 1) << "the dotted style is put back";

  // Types 8, 9 and unknown ones draw nothing; 8 and 9 select nothing either.
  for (quint8 type : {8, 9, 20, 255}) EXPECT_TRUE(GW(1, type, true).isEmpty()) << int(type);
  dc.Clear();
  outline->DrawGW(&dc, nullptr, page, 1, 1, 8, 100, 200, false);
  outline->DrawGW(&dc, nullptr, page, 1, 1, 9, 100, 200, false);
  EXPECT_TRUE(dc.Calls.isEmpty());
}

TEST_F(SignOutLineTest, GroundwaterSignsOnADeviceContext) {
  // Every type under every variant draws without leaving pen or brush behind.
  const TGdiPen pen = dc.Pen();
  for (quint8 standard : {1, 2, 4, 24})
    for (quint8 type = 0; type <= 20; ++type)
      for (bool legend : {false, true}) outline->DrawGW(&dc, nullptr, page, 1, standard, type, 100, 200, legend);
  EXPECT_EQ(dc.Pen(), pen);
  EXPECT_FALSE(dc.Shapes().isEmpty());

  QImage image(200, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    TPainterDC painter(image);
    outline->SetSolidSingleColor(0xFF0000);
    outline->DrawGW(&painter, nullptr, page, 1, 1, 0, 50, 60, false);
  }
  // The filled triangle stands on its apex at the level with its base above.
  EXPECT_EQ(image.pixelColor(50, 45), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(50, 70), QColor(Qt::white));

  // Every type in the general variant and under NEN and ÖNORM, for the eye.
  QImage sheet(1300, 420, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  {
    TPainterDC painter(sheet);
    outline->SetBrushSign(1, 0x000000);
    outline->OutLine()->SetColor(0x000000);
    int row = 0;
    for (quint8 standard : {1, 2, 4}) {
      for (quint8 type = 0; type <= 19; ++type)
        outline->DrawGW(&painter, nullptr, page, 1, standard, type, 70 + 62 * type, 80 + 130 * row, true);
      ++row;
    }
  }
  QDir().mkpath(TestPictureFolder());
  EXPECT_TRUE(sheet.save(TestPictureFolder() + QStringLiteral("/groundwater-signs.png")));
}

TEST_F(SignOutLineTest, CaptionsAndPaste) {
  EXPECT_EQ(outline->UserClassName(), QStringLiteral("Properties"));
  EXPECT_EQ(outline->ClassImageIndex(), 35);
  EXPECT_EQ(outline->GetFrameClass(nullptr), TGClass_SignOutLine::StaticClass());

  auto source = TGClass_SignOutLine::CreateRoot();
  source->SetSolidSingleColor(0x00FF00);
  outline->ExecutePasteFromClipboard(source.get(), tclpo_PasteClass);
  EXPECT_EQ(outline->OutLine()->Color(), 0x00FF00u);
  EXPECT_EQ(outline->Sign()->Colors()->SignColor(), 0x00FF00u);
  auto other = TGClass_Line::CreateRoot();
  other->SetColor(0x0000FF);
  outline->ExecutePasteFromClipboard(other.get(), tclpo_PasteClass);
  EXPECT_EQ(outline->OutLine()->Color(), 0x00FF00u) << "only a sign outline is pasted";
}
