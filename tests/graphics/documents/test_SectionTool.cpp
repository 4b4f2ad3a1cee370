// The layer-joining section tool: the sorted item list (insertion after equals, range-checked
// access, freeing operations), the outline through the clicked layers in the four connection
// modes, the fill sign of the joined area and the settings it reads (picture
// section-tool.png).
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "DocumentTestSupport.h"
#include "base/EXT_INIT.h"
#include "graphics/documents/TG_SectionTool.h"
#include "graphics/elements/TG_SectionTool.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "platform/Registry.h"
#include "support/TestPictureFolder.h"

using namespace doctest;

namespace {

// The caller gets an unowned heap object with only its rectangle set. Once inserted, it is freed
// by the list's freeing calls or by the list's destructor, but DeleteItem and DeleteAll hand it
// back unfreed.
TQO_SectionToolItem* Item(qint32 L, qint32 T, qint32 R, qint32 B) {
  auto* item = new TQO_SectionToolItem;
  item->RightInfo.RightRect = TIntRect{L, T, R, B};
  return item;
}

// Writes the points as "x,y" pairs separated by blanks, so that a whole outline, order and closing
// point included, is compared as one string.
QString PointsText(const TGClass_PolyPoints& P) {
  QStringList parts;
  for (int i = 0; i < P.PointCount(); ++i)
    parts << QStringLiteral("%1,%2").arg(P.PointAt(i)->X()).arg(P.PointAt(i)->Y());
  return parts.join(QLatin1Char(' '));
}

// A layer sign of one main entry (sign number, colours) and optionally a second.
TLayerSign Sign(qint32 Main1, quint32 Back = 0xFFFF00, qint32 Main2 = 0) {
  TLayerSign s;
  // Reset comes first because only the main entries and their count are set below; MainSignsC has
  // to match the number of entries filled. Main2 = 0 means no second entry, and a second entry
  // shares the back colour of the first.
  s.Reset();
  s.MainSigns[0] = {Main1, 1, Back, 0x000000, 0, 0};
  s.MainSignsC = 1;
  if (Main2) {
    s.MainSigns[1] = {Main2, 1, Back, 0x000000, 0, 0};
    s.MainSignsC = 2;
  }
  return s;
}

class SectionTool : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // A registry store in memory gives each test empty settings, so the defaults can be checked
    // and nothing one test writes reaches the next.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
  void TearDown() override { SetUserRegistry(nullptr); }
  static void Write(const char* Ident, qint32 Value) {
    RegWriteInteger(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("SectionTool"), QLatin1String(Ident),
                    Value);
  }
  QString Outline(TQO_SectionTool& Tool, quint8 Mode) const {
    auto points = TGClass_PolyPoints::CreateRoot();
    // With no page there are no world values to take over, and the mode passed here decides
    // instead of the ConnectionBorder setting.
    Tool.FillPolyPoints(nullptr, points.get(), Mode);
    return PointsText(*points);
  }
};

TEST_F(SectionTool, SortedCollection) {
  TQO_SectionToolItems items;
  TQO_SectionToolItem* right = Item(500, 0, 600, 100);
  TQO_SectionToolItem* left = Item(100, 0, 200, 100);
  TQO_SectionToolItem* equal1 = Item(300, 0, 400, 100);
  TQO_SectionToolItem* equal2 = Item(300, 50, 400, 150);
  // Insert returns the index where the item landed: 500 goes to 0, 100 goes before it to 0, and
  // 300 goes between them to 1. The second item at 300 differs only in top and bottom, which do
  // not count for the order.
  EXPECT_EQ(items.Insert(right), 0);
  EXPECT_EQ(items.Insert(left), 0);
  EXPECT_EQ(items.Insert(equal1), 1);
  EXPECT_EQ(items.Insert(equal2), 2) << "an equal item goes after the ones already present";
  ASSERT_EQ(items.Count(), 4);
  EXPECT_EQ(items.At(0), left);
  EXPECT_EQ(items.At(1), equal1);
  EXPECT_EQ(items.At(2), equal2);
  EXPECT_EQ(items.At(3), right);
  EXPECT_THROW(items.At(4), std::out_of_range);
  EXPECT_THROW(items.At(-1), std::out_of_range);
  EXPECT_THROW(items.AtFree(4), std::out_of_range);
  EXPECT_THROW(items.AtInsert(5, nullptr), std::out_of_range);

  items.DeleteItem(equal2);  // removed, not freed
  EXPECT_EQ(items.Count(), 3);
  // AtInsert puts the item at the given index without sorting: equal2 with its left edge at 300
  // now stands before the item at 100.
  items.AtInsert(0, equal2);
  EXPECT_EQ(items.At(0), equal2);
  items.FreeItem(equal2);
  items.AtFree(0);  // frees left
  EXPECT_EQ(items.Count(), 2);
  items.Truncate(1);  // frees right
  ASSERT_EQ(items.Count(), 1);
  EXPECT_EQ(items.At(0), equal1);
  // DeleteAll empties the list without freeing, so equal1 is still valid and has to be deleted by
  // hand below.
  items.DeleteAll();
  EXPECT_EQ(items.Count(), 0);
  delete equal1;
  // The destructor frees what is left (the sanitizer build reports a leak otherwise).
  items.Insert(Item(1, 1, 2, 2));
}

// The outline runs along the top edges from left to right, back along the bottom edges, and ends
// with its first point again. Inner edges leave out the outer side of the first and last item,
// centre lines take one middle point per item, and outer-and-centre takes the outer sides of the
// two end items and the middle of those between. Other mode values, such as 0, 4 and 9, take every
// corner.
TEST_F(SectionTool, OutlineInTheConnectionModes) {
  TQO_SectionTool tool;
  // Clicked right to left; joined left to right.
  tool.SectionToolItems.Insert(Item(500, 200, 600, 400));
  tool.SectionToolItems.Insert(Item(100, 100, 200, 300));
  struct TCase {
    quint8 mode;
    const char* want;
  } two[] = {
      {stb_InnerEdges, "200,100 500,200 500,400 200,300 200,100"},
      {stb_CenterLines, "150,100 550,200 550,400 150,300 150,100"},
      {stb_OuterAndCenter, "100,100 600,200 600,400 100,300 100,100"},
      {0, "100,100 200,100 500,200 600,200 600,400 500,400 200,300 100,300 100,100"},
      {9, "100,100 200,100 500,200 600,200 600,400 500,400 200,300 100,300 100,100"},
  };
  for (const TCase& c : two) EXPECT_EQ(Outline(tool, c.mode), QString::fromLatin1(c.want)) << int(c.mode);

  // The third item sorts between the other two and shows how an inner item is treated: both its
  // edges count in the inner-edges mode, but only its middle in the two centre modes.
  tool.SectionToolItems.Insert(Item(300, 150, 401, 350));  // M = 300 + 101 div 2 = 350
  TCase three[] = {
      {stb_InnerEdges, "200,100 300,150 401,150 500,200 500,400 401,350 300,350 200,300 200,100"},
      {stb_CenterLines, "150,100 350,150 550,200 550,400 350,350 150,300 150,100"},
      {stb_OuterAndCenter, "100,100 350,150 600,200 600,400 350,350 100,300 100,100"},
      {4, "100,100 200,100 300,150 401,150 500,200 600,200 600,400 500,400 401,350 300,350 200,300 100,300 "
          "100,100"},
  };
  for (const TCase& c : three) EXPECT_EQ(Outline(tool, c.mode), QString::fromLatin1(c.want)) << int(c.mode);

  // A single item: only the first item's top points.
  TQO_SectionTool single;
  single.SectionToolItems.Insert(Item(100, 100, 200, 300));
  // The inner edge of a first item is its right one, hence x = 200. Neither the bottom points nor
  // the closing point are added.
  EXPECT_EQ(Outline(single, stb_InnerEdges), QStringLiteral("200,100"));
  EXPECT_EQ(Outline(single, 0), QStringLiteral("100,100 200,100"));
  TQO_SectionTool none;
  EXPECT_EQ(Outline(none, stb_InnerEdges), QString());

  // Points carry the world values of the page; the mode comes from the settings.
  auto page = TGClass_GraphicPage::CreateRoot();
  // The two scales differ, so that world values taken from the wrong axis would show up.
  page->GetProjectionParams()->SetScaleX(0.5);
  page->GetProjectionParams()->SetScaleY(0.25);
  Write("ConnectionBorder", stb_CenterLines);
  auto points = TGClass_PolyPoints::CreateRoot();
  // Without a mode argument the tool reads ConnectionBorder, written just above. It still holds
  // the three items, so the expected text is that of the centre lines in the table above.
  tool.FillPolyPoints(page.get(), points.get());
  EXPECT_EQ(PointsText(*points), QStringLiteral("150,100 350,150 550,200 550,400 350,350 150,300 150,100"));
  for (int i = 0; i < points->PointCount(); ++i) {
    EXPECT_DOUBLE_EQ(points->PointAt(i)->RX(), page->GetWX(points->PointAt(i)->X()));
    EXPECT_DOUBLE_EQ(points->PointAt(i)->RY(), page->GetWY(points->PointAt(i)->Y()));
  }
}

TEST_F(SectionTool, SettingsAndAutoConnect) {
  TSectionToolSettings defaults = ReadSectionToolSettings();
  EXPECT_EQ(defaults.ConnectionBorder, 1);
  EXPECT_FALSE(defaults.AutoConnect);
  EXPECT_FALSE(defaults.AutoFillSign);
  Write("ConnectionBorder", 3);
  Write("AutoConnect2", 1);
  Write("AutoFillSign", 1);
  const TSectionToolSettings s = ReadSectionToolSettings();
  EXPECT_EQ(s.ConnectionBorder, 3);
  EXPECT_TRUE(s.AutoConnect);
  EXPECT_TRUE(s.AutoFillSign);
  // 70000 does not fit into a byte; cut down to one it would be 112, so this also shows that the
  // value is rejected and not truncated.
  Write("ConnectionBorder", 70000);
  EXPECT_EQ(ReadSectionToolSettings().ConnectionBorder, 1) << "not a byte: the default";

  // AutoConnect2 is still 1 in the store here, so for the next three checks the number of items
  // alone decides.
  TQO_SectionTool tool;
  tool.SectionToolItems.Insert(Item(0, 0, 10, 10));
  EXPECT_FALSE(tool.CheckAutoConnect2());
  tool.SectionToolItems.Insert(Item(20, 0, 30, 10));
  EXPECT_TRUE(tool.CheckAutoConnect2());
  tool.SectionToolItems.Insert(Item(40, 0, 50, 10));
  EXPECT_FALSE(tool.CheckAutoConnect2()) << "exactly two";
  Write("AutoConnect2", 0);
  // Back to two items, the number that gave true before: now only the switched-off setting can
  // make the answer false.
  tool.SectionToolItems.Truncate(2);
  EXPECT_FALSE(tool.CheckAutoConnect2());

  tool.ToolStarted = true;
  tool.Reset();
  EXPECT_FALSE(tool.ToolStarted);
  EXPECT_EQ(tool.SectionToolItems.Count(), 0);
}

// AutoFillOK becomes true only if the setting is on, the tables match and the signs are identical.
// Table names match whatever their letter case, as "GEO" and "geo" do in the first case. Two
// different signs are merged only when both come from one table and each has a single main sign.
TEST_F(SectionTool, FillSignOfTheJoinedArea) {
  struct TCase {
    const char* name;
    QString tab1, tab2;
    TLayerSign sign1, sign2;
    bool autoFill;
    bool wantAutoFillOK;
    quint16 wantMain1, wantMain2;
    quint8 wantIntensity1;
  } cases[] = {
      {"same table, identical signs, auto-fill on", "GEO", "geo", Sign(12), Sign(12), true, true, 12, 0, 1},
      {"same table, identical signs, auto-fill off", "GEO", "GEO", Sign(12), Sign(12), false, false, 12, 0, 1},
      {"same table, one main sign each: both at intensity 3", "GEO", "GEO", Sign(12), Sign(34), true, false, 12, 34,
       3},
      {"same table, two main signs: the first layer's sign", "GEO", "GEO", Sign(12, 0xFFFF00, 13), Sign(34), true,
       false, 12, 0, 1},
      {"different tables keep the first layer's sign", "GEO", "OTHER", Sign(12), Sign(12), true, false, 12, 0, 1},
      {"different tables, different signs", "GEO", "OTHER", Sign(12), Sign(34), true, false, 12, 0, 1},
  };
  for (const TCase& c : cases) {
    Write("AutoFillSign", c.autoFill ? 1 : 0);
    TQO_SectionTool tool;
    TQO_SectionToolItem* b = Item(500, 0, 600, 100);
    b->SignTab = c.tab2;
    b->LayerSign = c.sign2;
    TQO_SectionToolItem* a = Item(100, 0, 200, 100);
    a->SignTab = c.tab1;
    a->LayerSign = c.sign1;
    // The right item goes in first, yet tab1 and sign1 are expected: the first layer is the
    // leftmost one, not the one clicked first.
    tool.SectionToolItems.Insert(b);
    tool.SectionToolItems.Insert(a);
    auto area = TGClass_SignOutLine::CreateRoot();
    // Preset to the opposite of the expected value, so the check passes only if PrepareConnection
    // really writes the flag.
    tool.AutoFillOK = !c.wantAutoFillOK;
    ASSERT_TRUE(tool.PrepareConnection(area.get())) << c.name;
    EXPECT_EQ(tool.AutoFillOK, c.wantAutoFillOK) << c.name;
    const TGClass_MergedSign* defs = area->Sign()->SignDefs();
    EXPECT_EQ(defs->SignType(), FTQL_Vector) << c.name;
    EXPECT_EQ(defs->SignTab(), c.tab1) << c.name;
    EXPECT_EQ(defs->MainSign(1)->Index(), c.wantMain1) << c.name;
    EXPECT_EQ(defs->MainSign(1)->Intensity(), c.wantIntensity1) << c.name;
    // A wantMain2 of 0 means that the second main sign is not checked.
    if (c.wantMain2) { EXPECT_EQ(defs->MainSign(2)->Index(), c.wantMain2) << c.name; }
    EXPECT_EQ(area->Sign()->Colors()->BackColor(), 0xFFFF00u) << c.name;
  }
  // Fewer than two items: false, and AutoFillOK is cleared.
  TQO_SectionTool one;
  one.SectionToolItems.Insert(Item(0, 0, 1, 1));
  one.AutoFillOK = true;
  auto area = TGClass_SignOutLine::CreateRoot();
  EXPECT_FALSE(one.PrepareConnection(area.get()));
  EXPECT_FALSE(one.AutoFillOK);
}

TEST_F(SectionTool, SignRecords) {
  TLayerSign s = Sign(12, 0x00FF00, 13);
  // Sign() gives both entries the same back colour; a different one here shows which entry the
  // colours are taken from.
  s.MainSigns[1].BackColor = 0x0000FF;
  s.AddSigns[0] = 7;
  s.AddSignsC = 1;
  TDrawSign d;
  LayerSignToDrawSign(s, d, 0);
  EXPECT_EQ(d.MainSignC, 2);
  EXPECT_EQ(d.MainSign[0].Index, 12);
  EXPECT_EQ(d.MainSign[1].Index, 13);
  EXPECT_EQ(d.BackColor, 0x00FF00u) << "the colours of the entry at the start";
  EXPECT_EQ(d.AddSignC, 1);
  TDrawSign from1;
  // Starting at entry 1 skips sign 12: sign 13 moves to index 0 and the count drops from 2 to 1.
  LayerSignToDrawSign(s, from1, 1);
  EXPECT_EQ(from1.MainSignC, 1);
  EXPECT_EQ(from1.MainSign[0].Index, 13);
  EXPECT_EQ(from1.BackColor, 0x0000FFu);
  EXPECT_TRUE(SameDrawSign(d, d));
  EXPECT_FALSE(SameDrawSign(d, from1));
  // A copy that differs in the sign colour alone: equal sign numbers are not enough for two
  // records to be the same.
  TDrawSign other = d;
  other.SignColor = 1;
  EXPECT_FALSE(SameDrawSign(d, other));
}

// section-tool.png: two and three columns in the four connection modes.
TEST_F(SectionTool, Picture) {
  // Four rows of 180 and two halves of 500 fit: the lowest column ends at 550 + 170 = 720 and the
  // rightmost at 520 + 440 = 960.
  QImage image(1000, 740, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  const quint8 modes[] = {stb_InnerEdges, stb_CenterLines, stb_OuterAndCenter, 0};
  for (int m = 0; m < 4; ++m) {
    for (int columns = 2; columns <= 3; ++columns) {
      const int ox = (columns - 2) * 500 + 20, oy = m * 180 + 10;
      TQO_SectionTool tool;
      // The third rectangle lies between the other two, so two columns use only the outer pair.
      // With three, the list has to sort the middle one into its place.
      const TIntRect rects[3] = {{ox + 20, oy + 20, ox + 60, oy + 160},
                                 {ox + 400, oy + 40, ox + 440, oy + 170},
                                 {ox + 200, oy + 10, ox + 240, oy + 150}};
      for (int i = columns - 1; i >= 0; --i) {  // clicked right to left
        const TIntRect r = rects[i];
        // The joined layer is only a band of the drawn column, from 30 to 90 below its top.
        tool.SectionToolItems.Insert(Item(r.Left, r.Top + 30, r.Right, r.Top + 90));
        p.setPen(Qt::black);
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
      }
      auto points = TGClass_PolyPoints::CreateRoot();
      tool.FillPolyPoints(nullptr, points.get(), modes[m]);
      QPolygon poly;
      for (int i = 0; i < points->PointCount(); ++i) poly << points->PointAt(i)->Point();
      p.setPen(QPen(QColor(0, 0, 200), 2));
      p.setBrush(QColor(255, 200, 120, 180));
      p.drawPolygon(poly);
    }
  }
  // The painter has to let go of the image before it is saved.
  p.end();
  QDir().mkpath(TestPictureFolder());
  // No pixels are compared; the test checks only that the picture could be saved.
  EXPECT_TRUE(image.save(TestPictureFolder() + QStringLiteral("/section-tool.png")));
}

}  // namespace

// A tool that lives until the program's exit (held by a global, which is freed after the
// function statics) still leaves the list of live tools without touching freed memory: the
// sanitizer ends the child with an error otherwise.
std::unique_ptr<TQO_SectionTool> gToolKeptToExit;

TEST(SectionToolLifetime, AToolFreedAtTheProgramsExitLeavesTheLiveList) {
  // In this style the child process runs the test program anew up to this test instead of going on
  // from a fork of the running one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The tool is created in the child only; the parent's global stays empty. std::exit runs the
  // destructors of static objects, and that is when the tool is freed.
  EXPECT_EXIT(
      {
        gToolKeptToExit = std::make_unique<TQO_SectionTool>();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}
