// The basic position parameters: defaults, the element kind, derived positions, anchor types,
// the coordinate origins and how an element follows a change of the page size.
#include <gtest/gtest.h>

#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

class GraphicBasic : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicElementClasses();
    LoadAllStringResources();
    basic = TGClass_GraphicBasic::CreateRoot();
  }
  TQuarloPtr<TGClass_GraphicBasic> basic;
};

TEST_F(GraphicBasic, ANewObjectHasItsDefaultsAndALoadedOneKeepsWhatItStored) {
  EXPECT_EQ(basic->GetIdent(), QLOT_GraphicBasic);
  EXPECT_EQ(basic->Style(), 31);
  EXPECT_EQ(basic->Anchors(), 3);
  EXPECT_TRUE(basic->AnchorLeft());
  EXPECT_TRUE(basic->AnchorTop());
  EXPECT_FALSE(basic->AnchorRight());
  EXPECT_EQ(basic->AnchorType(), at_LeftTop);
  EXPECT_EQ(basic->CoordinateOrigin(), 0);
  EXPECT_EQ(basic->MinXWide(), -1);
  EXPECT_EQ(basic->MinYWide(), -1);
  EXPECT_FALSE(basic->AnchorDynamic());
  EXPECT_EQ(basic->Layer(), 0);
  {
    const TUserLanguageScope english(gstr_english);
    EXPECT_EQ(basic->UserClassName(), QStringLiteral("Position"));
  }
  // Zero values are stored as they are, not replaced by the defaults on load.
  basic->SetStyle(0);
  basic->SetAnchors(0);
  basic->SetMinXWide(0);
  basic->SetIdentKind(QLOT_DrawText);
  auto loaded = TGClass_GraphicBasic::CreateRoot();
  loaded->LoadQuarloClassFromBytes(basic->SaveQuarloClassToBytes());
  EXPECT_EQ(loaded->Style(), 0);
  EXPECT_EQ(loaded->Anchors(), 0);
  EXPECT_EQ(loaded->MinXWide(), 0);
  EXPECT_EQ(loaded->MinYWide(), -1);
  EXPECT_EQ(loaded->GetIdent(), QLOT_DrawText);
}

TEST_F(GraphicBasic, TheKindSetterStoresOnlyTheLowByte) {
  basic->SetIdentKind(0x0132);
  EXPECT_EQ(basic->GetIdent(), 0x32);
  EXPECT_EQ(int(QLOT_DrawSectionObjectInfo), QLOT_Count - 1);
}

TEST_F(GraphicBasic, DerivedPositionsAndTheElementRectangle) {
  basic->SetXPos(600);
  basic->SetYPos(100);
  basic->SetXRight(500);
  EXPECT_EQ(basic->XWide(), -100);
  basic->SetYBottom(350);
  EXPECT_EQ(basic->YWide(), 250);
  EXPECT_EQ(basic->XYPos(), QPoint(600, 100));
  EXPECT_EQ(basic->XYPosWide(), QPoint(500, 350));
  basic->SetBasePX(7);
  basic->SetBasePY(-3);
  EXPECT_EQ(basic->BeginPX(), 607);
  EXPECT_EQ(basic->BeginPY(), 97);
  // The rectangle carries width and height in its last two places.
  EXPECT_EQ(basic->ElementRectangle(), (TIntRect{600, 100, -100, 250}));
  basic->SetElementRectangle(TIntRect{1, 2, 30, 40});
  EXPECT_EQ(basic->XRight(), 31);
  EXPECT_EQ(basic->YBottom(), 42);
  // Sums far out of the page wrap around instead of overflowing.
  basic->SetXPos(std::numeric_limits<qint32>::max());
  basic->SetXWide(1);
  EXPECT_EQ(basic->XRight(), std::numeric_limits<qint32>::min());
}

TEST_F(GraphicBasic, AnchorTypesMapToAnchorBitsBothWays) {
  const std::pair<TGraphicAnchorType, int> types[] = {
      {at_LeftTop, 3}, {at_Left, 11}, {at_LeftBottom, 9}, {at_Top, 7}, {at_Center, 15},
      {at_Bottom, 13}, {at_RightTop, 6}, {at_Right, 14}, {at_RightBottom, 12},
  };
  for (const auto& [type, anchors] : types) {
    SCOPED_TRACE(int(type));
    basic->SetAnchorType(type);
    EXPECT_EQ(basic->Anchors(), anchors);
    EXPECT_EQ(basic->AnchorType(), type);
  }
  // Values without a type of their own read as left and top.
  for (int anchors : {0, 1, 2, 4, 5, 8, 10, 16, 255}) {
    SCOPED_TRACE(anchors);
    basic->SetAnchors(quint8(anchors));
    EXPECT_EQ(basic->AnchorType(), at_LeftTop);
  }
  basic->SetAnchors(0);
  basic->SetAnchorRight(true);
  basic->SetAnchorBottom(true);
  EXPECT_EQ(basic->Anchors(), 12);
  basic->SetAnchorRight(false);
  EXPECT_EQ(basic->Anchors(), 8);
}

TEST_F(GraphicBasic, OriginTestsAndRemovingOneAxis) {
  struct Case {
    int Origin;
    const char* X;  // l, r, c or -
    const char* Y;  // t, b, c or -
    int WithoutY;
    int WithoutX;
  };
  const Case cases[] = {
      {0, "l", "t", 11, 13},  {1, "c", "t", 9, 13},   {2, "r", "t", 12, 13},  {3, "l", "c", 11, 10},
      {4, "c", "c", 9, 10},   {5, "r", "c", 12, 10},  {6, "l", "b", 11, 14},  {7, "c", "b", 9, 14},
      {8, "r", "b", 12, 14},  {9, "c", "-", 9, 255},  {10, "-", "c", 255, 10}, {11, "l", "-", 11, 255},
      {12, "r", "-", 12, 255}, {13, "-", "t", 255, 13}, {14, "-", "b", 255, 14}, {255, "-", "-", 255, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Origin);
    basic->SetCoordinateOrigin(quint8(c.Origin));
    EXPECT_EQ(basic->OriginIsLeft(), *c.X == 'l');
    EXPECT_EQ(basic->OriginIsRight(), *c.X == 'r');
    EXPECT_EQ(basic->OriginIsCenterX(), *c.X == 'c');
    EXPECT_EQ(basic->OriginIsTop(), *c.Y == 't');
    EXPECT_EQ(basic->OriginIsBottom(), *c.Y == 'b');
    EXPECT_EQ(basic->OriginIsCenterY(), *c.Y == 'c');
    EXPECT_EQ(basic->RemoveOriginY(), c.WithoutY);
    EXPECT_EQ(basic->RemoveOriginX(), c.WithoutX);
  }
}

TEST_F(GraphicBasic, APageSizeChangeMovesOrResizesByAnchorsAndOrigin) {
  struct Case {
    int Anchors;
    int Origin;
    qint32 XDiff, YDiff;
    TIntRect After;  // XPos, YPos, XWide, YWide from (1000, 2000, 300, 400)
  };
  const Case cases[] = {
      {12, 4, 101, -7, {1050, 1997, 300, 400}},   // far/far, centre: half, truncated to zero
      {12, 0, 101, -7, {1101, 1993, 300, 400}},   // far/far, near origin: the whole difference
      {4, 4, 101, -7, {1050, 1997, 300, 400}},    // right only counts as near/near
      {4, 0, 101, -7, {1000, 2000, 300, 400}},
      {3, 8, 101, -7, {1101, 1993, 300, 400}},    // near/near, far origin: the whole difference
      {3, 0, 101, -7, {1000, 2000, 300, 400}},
      {15, 4, 101, -7, {1000, 2000, 401, 393}},   // both/both: the size grows
      {6, 0, 101, -7, {1101, 2000, 300, 400}},    // far/near
      {7, 4, 101, -7, {1000, 1997, 401, 400}},    // both/near
      {9, 2, 101, -7, {1101, 1993, 300, 400}},    // near/far
      {11, 255, 101, -7, {1000, 2000, 300, 393}}, // near/both, no reference
      {13, 4, 101, -7, {1000, 1997, 401, 400}},   // both/far
      {14, 4, -101, 7, {950, 2000, 300, 407}},    // far/both
      {0, 14, 101, -7, {1000, 1993, 300, 400}},   // no anchors: near/near
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "anchors " << c.Anchors << " origin " << c.Origin);
    basic->SetElementRectangle(TIntRect{1000, 2000, 300, 400});
    basic->SetAnchors(quint8(c.Anchors));
    basic->SetCoordinateOrigin(quint8(c.Origin));
    basic->CalculatePositionWithOrigin(c.XDiff, c.YDiff);
    EXPECT_EQ(basic->ElementRectangle(), c.After);
  }
}

TEST_F(GraphicBasic, WithoutAnElementAboveThePlainPositionEditorAnswers) {
  EXPECT_EQ(basic->GetFrameClass(basic.get()), TGFrame_BasicRectPos::StaticClass());
  EXPECT_TRUE(TGFrame_ComplexGroupPos::StaticClass()->InheritsFrom(TGClass_GraphicBasic::StaticClass()));
}

}  // namespace
