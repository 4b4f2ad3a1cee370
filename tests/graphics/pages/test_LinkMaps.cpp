// Link maps of portal pages: hit test, the HTML image map, static pages, stored forms.
#include <gtest/gtest.h>

#include "support/StoredFormTestSupport.h"
#include "graphics/pages/GraphicPageClasses.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/primitives/TG_PolyPoints.h"

namespace {

// Builds link maps from rectangles with requests and checks what they yield: the area hit by a
// point, the HTML image map and the file names of static pages. The map under test has a service
// path and a portal number, from which GetHTML() composes the request of each item. A second list,
// statics, collects one item per distinct request, either passed to GetHTML() or filled through
// CheckAddStaticRef(). As its content grows with each new request, the order of calls decides the
// numbers of unnamed pages.
class LinkMaps : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicPageClasses();
    map = TGClass_LinkMapItems::CreateRoot();
    statics = TGClass_LinkMapItems::CreateRoot();
    map->Service = QStringLiteral("/srv");
    map->Portal = 2;
  }
  // Appends an item to the map and returns a plain pointer to it; the map keeps the item. The
  // tests that add items this way call GetHTML() before they read DynamicREF().
  TGClass_LinkMapItem* Add(const char* action, const char* params, int l, int t, int r, int b) {
    TGClass_LinkMapItem* item = map->AddItem();
    item->SetQuarloServiceAction(QString::fromLatin1(action));
    item->SetURLParams(QString::fromLatin1(params));
    item->SetRectangle(l, t, r, b);
    return item;
  }
  TQuarloPtr<TGClass_LinkMapItems> map, statics;
};

TEST_F(LinkMaps, StoredForms) {
  auto loaded = LoadAndCheckStoredForms<TGClass_LinkMapItems>(QStringLiteral("LinkMap"));
  const QList<TGClass_LinkMapItem*> items = loaded->Items();
  ASSERT_EQ(items.size(), 2);
  TIntRect r;
  ASSERT_TRUE(items[0]->GetRectangle(r));
  EXPECT_EQ(r, (TIntRect{10, 20, 110, 60}));
  EXPECT_EQ(items[0]->StaticRefWithExtension(), QStringLiteral("Wells.html"));
  EXPECT_EQ(items[1]->ClientJumpPageNumber(), 3);
  EXPECT_EQ(items[1]->StaticRefWithExtension(), QStringLiteral("Logs.PDF"));
  EXPECT_EQ(loaded->GetNotExecuted(), items[0]);
  // Takes the first item through its JSON form as well; the request and the kind of static call
  // must survive it.
  auto fromJSON = CheckClassJSONForm(*items[0], QStringLiteral("LinkMapItem.json"));
  EXPECT_EQ(fromJSON->DynamicREF(), items[0]->DynamicREF());
  EXPECT_EQ(fromJSON->StaticCall(), lmisc_html);
}

TEST_F(LinkMaps, AreaCallsSendGetPageWithTheRequest) {
  TGClass_LinkMapItem* wells = Add("/getportalpage?", "LAYOUT=Wells", 10, 20, 110, 60);
  const QString html = map->GetHTML(nullptr, false);
  // The request is put together from the service path "/srv", the action, the parameters and
  // "&PORTAL=2" from the portal number of the map.
  EXPECT_EQ(wells->DynamicREF(), QStringLiteral("/srv/getportalpage?LAYOUT=Wells&PORTAL=2"));
  // The request is a JavaScript string inside an HTML attribute: "&" is written as "&amp;",
  // which the browser reads back as "&".
  EXPECT_EQ(html, QStringLiteral("<MAP NAME=\"LinkMap\">\r\n"
                                 "  <AREA SHAPE=RECT COORDS=\"10,20,110,60\" HREF=\"#\" "
                                 "onClick=\"sendGetPage('/srv/getportalpage?LAYOUT=Wells&amp;PORTAL=2')\">\r\n"
                                 "</MAP>\r\n"));
  // An item without a service path links its parameters as they are.
  TGClass_LinkMapItem* plain = Add("", "page2.html", 0, 0, 5, 5);
  // The map is written again so that the item added just now gets its request. No portal number is
  // appended in this case.
  map->GetHTML(nullptr, false);
  EXPECT_EQ(plain->DynamicREF(), QStringLiteral("page2.html"));
}

TEST_F(LinkMaps, RequestTextsCannotLeaveTheScriptString) {
  // The parameter contains the characters that could end the script string, the attribute or the
  // tag: both kinds of quote and the angle brackets.
  Add("/getportalpage?", "LAYOUT=x');alert(1);//\"><script>", 0, 0, 1, 1);
  const QString html = map->GetHTML(nullptr, false);
  EXPECT_FALSE(html.contains(QStringLiteral("');alert")));
  EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
  EXPECT_FALSE(html.contains(QStringLiteral("\"><")));
  // Two encodings lie on top of each other. For the script, a quote gets a backslash and the angle
  // brackets become \x3E and \x3C; for the attribute, the quotes then become &#39; and &quot;. The
  // browser undoes the attribute encoding before it runs the script, so without the backslash the
  // decoded quote would end the string.
  EXPECT_TRUE(html.contains(QStringLiteral("LAYOUT=x\\&#39;);alert(1);//\\&quot;\\x3E\\x3Cscript\\x3E&amp;PORTAL=2')")));
}

TEST_F(LinkMaps, EmptyMapsAndNullMaps) {
  // Without items the second argument decides: false gives an empty text, true gives a map with a
  // single area of one unit that leads nowhere.
  EXPECT_EQ(map->GetHTML(nullptr, false), QString());
  EXPECT_EQ(map->GetHTML(nullptr, true),
            QStringLiteral("<MAP NAME=\"LinkMap\">\r\n  <AREA SHAPE=RECT COORDS=\"0,0,1,1\" HREF=\"NULL\"></MAP>\r\n"));
  // An item without its two corners gives no area (and no failure).
  map->AddItem()->SetQuarloServiceAction(QStringLiteral("/getportalpage?"));
  // Unlike the empty map above, a map that has an item writes its frame even if no area comes out
  // of it.
  EXPECT_EQ(map->GetHTML(nullptr, false), QStringLiteral("<MAP NAME=\"LinkMap\">\r\n</MAP>\r\n"));
}

TEST_F(LinkMaps, HitTestExcludesTheRightAndBottomEdges) {
  // The area covers x from 10 to 109 and y from 20 to 59. Item b overlaps it from (50, 50) on,
  // which makes the order of the items matter.
  TGClass_LinkMapItem* a = Add("/getportalpage?", "LAYOUT=A", 10, 20, 110, 60);
  TGClass_LinkMapItem* b = Add("/getportalpage?", "LAYOUT=B", 50, 50, 200, 200);
  const struct {
    QPoint p;
    TGClass_LinkMapItem* found;
  } cases[] = {{{10, 20}, a}, {{109, 59}, a}, {{110, 30}, nullptr}, {{30, 60}, nullptr},
               {{60, 55}, a},  // the first item that holds it
               {{150, 150}, b}, {{9, 20}, nullptr}};
  for (const auto& c : cases) {
    EXPECT_EQ(map->FindItem(c.p), c.found) << c.p.x() << "," << c.p.y();
    // FoundedItem repeats the result of the last search and goes back to null on a miss, so no
    // earlier hit is left in it.
    EXPECT_EQ(map->FoundedItem, c.found);
  }
}

TEST_F(LinkMaps, StaticPagesGetOneFilePerDistinctRequest) {
  Add("/getportalpage?", "LAYOUT=Wells", 10, 20, 110, 60);
  // With a second list given, writing the HTML also registers the request of each item there.
  map->GetHTML(statics.get(), false);
  ASSERT_EQ(statics->Items().size(), 1);
  TGClass_LinkMapItem* wells = statics->Items()[0];
  // The value of LAYOUT becomes the file name, and the extension is added from the kind of
  // request.
  EXPECT_EQ(wells->StaticREF(), QStringLiteral("Wells"));
  EXPECT_EQ(wells->StaticCall(), lmisc_html);
  EXPECT_EQ(wells->StaticRefWithExtension(), QStringLiteral("Wells.html"));
  TIntRect r;
  EXPECT_TRUE(wells->GetRectangle(r));  // the static item received all properties

  // The same request in other letters finds the same file and adds nothing.
  TGClass_LinkMapItem* again = map->AddItem();
  // Sets the request directly instead of having GetHTML() compose it. It differs from the
  // registered one only in upper and lower case.
  again->SetDynamicREF(QStringLiteral("/SRV/GETPORTALPAGE?layout=wells&portal=2"));
  EXPECT_EQ(statics->CheckAddStaticRef(again), QStringLiteral("Wells.html"));
  EXPECT_EQ(statics->Items().size(), 1);
}

TEST_F(LinkMaps, StaticNamesByKindOfRequest) {
  // The cases share one list and have to run in this order, as the last column is the running
  // number of items. A page without a LAYOUT value is named after its place: 0001 in the empty
  // list, 0004 once three items exist.
  const struct {
    const char* ref;
    TQuarloPortalImageType imageType;
    const char* result;
    int items;
  } cases[] = {
      {"/srv/getportalpage?PORTAL=2", gpimt_png, "Page0001.html", 1},  // no LAYOUT value
      {"/srv/getportalreport?REPORTNAME=Logs&PORTAL=2", gpimt_png, "Logs.PDF", 2},
      {"/srv/getportalpage?LAYOUT=Map&IMAGEONLY=1", gpimt_png, "Map.PNG", 3},
      {"/srv/getportalpage?LAYOUT=Map&IMAGEONLY=1", gpimt_jpg, "Map.JPG", 3},
      {"/srv/getportalpage?LAYOUT=&X=1", gpimt_png, "Page0004.html", 4},
      {"/srv/getportalpage? LAYOUT=../../etc/x & PORTAL=2", gpimt_png, "______etc_x.html", 5},
      {"/srv/getdata?LAYOUT=Wells", gpimt_png, "/srv/getdata?LAYOUT=Wells", 5},  // no page: unchanged
  };
  for (const auto& c : cases) {
    // The image type is set before each call because it decides the extension at that moment: the
    // same request yields Map.PNG and then Map.JPG, while the list stays at 3 items.
    statics->ImageType = c.imageType;
    TGClass_LinkMapItem* item = map->AddItem();
    item->SetDynamicREF(QString::fromLatin1(c.ref));
    EXPECT_EQ(statics->CheckAddStaticRef(item), QString::fromLatin1(c.result)) << c.ref;
    EXPECT_EQ(statics->Items().size(), c.items) << c.ref;
  }
  // Report and image requests keep their kind in the list. It is what gives them PDF or an image
  // extension instead of html.
  EXPECT_EQ(statics->Items()[1]->StaticCall(), lmisc_report);
  EXPECT_EQ(statics->Items()[2]->StaticCall(), lmisc_image);
  // The item that was passed in has received neither a name nor a kind; those went to the entry in
  // statics. Only the extension for an unknown kind remains.
  EXPECT_EQ(map->Items()[0]->StaticRefWithExtension(), QStringLiteral(".unknown"));
  // An item that belongs to no list yields an empty name, even with StaticREF set.
  auto loose = TGClass_LinkMapItem::CreateRoot();
  loose->SetStaticREF(QStringLiteral("x"));
  EXPECT_EQ(loose->StaticRefWithExtension(), QString());
}

TEST_F(LinkMaps, ItemHelpers) {
  TGClass_LinkMapItem* item = Add("/getportalpage?", "LAYOUT=A|B", 1, 2, 3, 4);
  EXPECT_EQ(item->FullURL(), QStringLiteral("/getportalpage?LAYOUT=A|B"));
  // The hint shows a blank in place of the bar, while the URL keeps the bar.
  EXPECT_EQ(item->HintURL(), QStringLiteral("/getportalpage?LAYOUT=A B"));
  item->SetRectangle(5, 6, 7, 8);
  // The second SetRectangle() replaces the two corners of the first; appending would give 4
  // points.
  EXPECT_EQ(item->PolyPoints()->PointCount(), 2);
  map->PageNumber = 0;
  map->CheckPageNumber(3);
  EXPECT_EQ(map->PageNumber, 1);
  map->PageNumber = 3;
  map->CheckPageNumber(3);
  EXPECT_EQ(map->PageNumber, 3);
  // Pages run from 1 to the count. A number beyond the last page goes back to 1, as 0 does, and is
  // not cut to 3.
  map->PageNumber = 4;
  map->CheckPageNumber(3);
  EXPECT_EQ(map->PageNumber, 1);
}

}  // namespace
