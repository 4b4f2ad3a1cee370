// Graphic export records: coordinate lists, outlines of rectangles and triangles, middle
// points, groups and their DXF block references, and the escaping of written texts.
#include <gtest/gtest.h>

#include "PrimitivesTestSupport.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_Line.h"

using GrfIO = PrimitivesTest;

TEST_F(GrfIO, CoordinateListsAndOutlines) {
  auto info = TGClass_GrfExpBaseInfo::CreateRoot();
  // The corners go in as a flat list of x and y in turn, running round the rectangle from its
  // first corner, so four points take eight values.
  info->AddRectangle(0, 0, 10, 5);
  EXPECT_EQ(info->Points()->Values(), QList<qint32>({0, 0, 10, 0, 10, 5, 0, 5}));
  EXPECT_EQ(info->XYPointsCount(), 4);
  // Eight values fill indexes 0 to 7. Reading past either end gives 0 instead of failing, so a 0
  // alone does not tell a stored coordinate from a bad index.
  EXPECT_EQ(info->Points()->GetPointValue(8), 0) << "index equal to the count";
  EXPECT_EQ(info->Points()->GetPointValue(-1), 0);
  // The ninth value has no partner, and 9 / 2 in whole numbers is still 4.
  info->Points()->AddPoint(7);
  EXPECT_EQ(info->XYPointsCount(), 4) << "an odd coordinate makes no point";

  struct Case {
    qint32 orient;
    QList<qint32> corners;
  };
  // With the tip at (10, 10), half width 2 and height 3, orientation 1 puts the base at y = 10 - 3
  // = 7, from x = 12 to 8. Orientation 2 swaps the axes: the base is at x = 7, from y = 8 to 12.
  // Values 3 and 0 give the same corners as 2.
  for (const Case& c : {Case{1, {10, 10, 12, 7, 8, 7}}, Case{2, {10, 10, 7, 8, 7, 12}},
                        Case{3, {10, 10, 7, 8, 7, 12}}, Case{0, {10, 10, 7, 8, 7, 12}}}) {
    auto tri = TGClass_GrfExpBaseInfo::CreateRoot();
    tri->AddDreieck(10, 10, 2, 3, c.orient);
    EXPECT_EQ(tri->Points()->Values(), c.corners) << c.orient;
  }
  auto half = TGClass_GrfExpBaseInfo::CreateRoot();
  // The third corner stays at x = 10 instead of 8, which leaves the half on the larger x side.
  half->AddHalfDreieck(10, 10, 2, 3);
  EXPECT_EQ(half->Points()->Values(), QList<qint32>({10, 10, 12, 7, 10, 7}));
}

TEST_F(GrfIO, MiddlePointRoundsHalvesToEven) {
  auto line = TGClass_Line::CreateRoot();
  auto group = TGClass_GrfExpGroup::CreateRoot();
  line->GRFIO_AddLine(group.get(), 0, 3, 8, 3, 10);
  line->GRFIO_AddLine(group.get(), 0, 3, 5, -3, -8);
  auto* a = static_cast<TGClass_GrfExpElement*>(group->Elements()->CollectionItemClass(0));
  auto* b = static_cast<TGClass_GrfExpElement*>(group->Elements()->CollectionItemClass(1));
  // The arguments are indexes into the flat list 3, 8, 3, 10, so this pairs an x with a y: half of
  // 8 - 3 is 2.5, and the tie goes to the even 2. Rounding ties away from zero would give 6.
  EXPECT_EQ(a->MiddlePointValue(0, 1), 5) << "3 + Round(2.5)";
  EXPECT_EQ(a->MiddlePointValue(2, 3), 7) << "3 + Round(3.5)";
  EXPECT_EQ(b->MiddlePointValue(2, 3), -5) << "-3 + Round(-2.5), which is -2";
  EXPECT_EQ(a->PointValue(9), 0);
}

TEST_F(GrfIO, GroupBaseInfoAndDxfInsert) {
  auto group = TGClass_GrfExpGroup::CreateRoot();
  group->SetBaseInfo(1, 2, 3, 4, 6, QStringLiteral("Log"));
  EXPECT_EQ(group->GrfExpBaseInfo()->Points()->Values(), QList<qint32>({1, 2, 3, 4}));
  EXPECT_EQ(group->GrfExpBaseInfo()->Layer(), 6);
  EXPECT_EQ(group->GrfExpBaseInfo()->Name(), QStringLiteral("Log"));

  group->DXFBlockName = QStringLiteral("BLOCK_1");
  QString text;
  QTextStream out(&text);
  // The handle is written in hexadecimal, 255 as FF, and is passed by reference so that DXF_Write
  // can move it on for the next record.
  qint32 handle = 255;
  group->DXF_Write(QStringLiteral("Layer 0"), out, handle);
  out.flush();
  EXPECT_EQ(text, QStringLiteral("0\nINSERT\n5\nFF\n100\nAcDbEntity\n8\nLayer 0\n100\n"
                                 "AcDbBlockReference\n2\nBLOCK_1\n10\n0\n20\n0\n30\n0\n"));
  EXPECT_EQ(handle, 256);

  // A line break in a name would end its value and start a group code of its own.
  group->DXFBlockName = QStringLiteral("A\nB");
  QString broken;
  QTextStream out2(&broken);
  group->DXF_Write(QStringLiteral("L\r\n0\nSECTION"), out2, handle);
  out2.flush();
  // Nine pairs of group code and value make 18 lines, the same as for clean names. The carriage
  // return and the line feed each become a space, hence the two spaces after L.
  EXPECT_EQ(broken.count(QLatin1Char('\n')), 18);
  EXPECT_TRUE(broken.contains(QStringLiteral("\n8\nL  0 SECTION\n")));
  EXPECT_TRUE(broken.contains(QStringLiteral("\n2\nA B\n")));
  // The handle left at 256 by the first call appears here as hexadecimal 100.
  EXPECT_TRUE(broken.contains(QStringLiteral("\n5\n100\n")));
}

TEST(GrfIOText, CgmStringsDoubleTheirQuotes) {
  EXPECT_EQ(CGMQuotedText(QStringLiteral("Well 1")), QStringLiteral("\"Well 1\""));
  EXPECT_EQ(CGMQuotedText(QStringLiteral("5\" pipe")), QStringLiteral("\"5\"\" pipe\""));
  EXPECT_EQ(CGMQuotedText(QStringLiteral("a\nb")), QStringLiteral("\"a b\""));
  EXPECT_EQ(DXFValueText(QStringLiteral("x\ty")), QStringLiteral("x y"));
}

TEST_F(GrfIO, RecordsSurviveTheClassStream) {
  auto group = TGClass_GrfExpGroup::CreateRoot();
  auto line = TGClass_Line::CreateRoot();
  line->SetColor(0x112233);
  line->GRFIO_AddRectangle(group.get(), 2, 0, 0, 4, 4);
  auto sub = static_cast<TGClass_GrfExpGroup*>(
      group->Elements()->AddClassToCollection(TGClass_GrfExpGroup::StaticClass()));
  sub->SetBaseInfo(0, 0, 1, 1, 3, QStringLiteral("inner"));
  auto back = StreamedCopy(group.get());
  ASSERT_EQ(back->Elements()->Count(), 2);
  auto* outline = static_cast<TGClass_GrfExpOutLine*>(back->Elements()->CollectionItemClass(0));
  // This must hold before the members below are used, because the static_cast above does not check
  // the type.
  ASSERT_TRUE(outline->InheritsFrom(TGClass_GrfExpOutLine::StaticClass()));
  EXPECT_EQ(outline->Line()->Color(), 0x112233u);
  EXPECT_EQ(outline->GrfExpBaseInfo()->Layer(), 2);
  EXPECT_EQ(outline->GrfExpBaseInfo()->XYPointsCount(), 4);
  auto* inner = static_cast<TGClass_GrfExpGroup*>(back->Elements()->CollectionItemClass(1));
  EXPECT_EQ(inner->GrfExpBaseInfo()->Name(), QStringLiteral("inner"));
}
