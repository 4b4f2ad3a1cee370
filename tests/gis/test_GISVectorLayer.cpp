// The vector layer of a map: selection, look-ups, scope, web colours, quick search, and the
// attribute conditions they run.
#include <gtest/gtest.h>

#include "gis/GISClasses.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/map/TG_EGIS_Behavior.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/EGISAttributeQuery.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "support/TestSupport.h"
#include "tests/gis/GISTestShapes.h"

namespace {

// A layer whose objects carry their identifier in "ID", as concrete layers do; its
// ShapeSelectionChanged drops the identifier of a shape that is no longer selected.
class TTestVectorLayer : public TGClass_EGIS_LayerElementarVector {
  QUARLO_CLASS(TTestVectorLayer, TGClass_EGIS_LayerElementarVector)
 public:
  QString GetObjIDFieldname() const override { return QStringLiteral("ID"); }
  void ShapeSelectionChanged(TGISShape& AShape) override {
    // The index 0 counts on "ID" being the first field, as SetUp lays it out. value(0) also copes
    // with a shape that has no values: it gives an empty variant and so an empty text, where [0]
    // would run out of range.
    if (!AShape.IsSelected) SelectedObjectIDsRef().removeAll(AShape.Values.value(0).toString());
  }

 protected:
  // Being protected, the constructor keeps a test from declaring such a layer on its own; SetUp
  // gets one from the map's collection through StaticClass().
  TTestVectorLayer() = default;
};

TGISShape Point(qint64 uid, double x, double y, QVector<QVariant> values) { return TestPoint(uid, x, y, values); }

TGISShape Box(qint64 uid, double x0, double y0, double x1, double y1, QVector<QVariant> values) {
  return TestBox(uid, x0, y0, x1, y1, values);
}

// A map with four wells in a view of 100 by 100 pixels over 100 by 100 units. One unit is one
// pixel, so the distances of the clicks below can be read directly as pixels.
class GISVectorLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Map = TGClass_EGIS_Map::CreateRoot();
    Viewer.SetViewSize(100, 100);
    Viewer.SetVisibleExtent({0, 0, 100, 100});
    Map->SetGISView(&Viewer);
    // The cast holds because the collection is asked for exactly this class.
    Layer = static_cast<TTestVectorLayer*>(Map->EGIS_Layers()->AddClassToCollection(TTestVectorLayer::StaticClass()));
    auto kit = std::make_shared<TGISLayerVector>();
    kit->Caption = "wells";
    kit->Fields = {{"ID"}, {"NAME"}, {"DEPTH", TGISFieldType::Float}};
    // The values are picked for the edge cases: w1 has an empty name, w2 a name with an
    // apostrophe, w3 and w4 share a name, and w2 and w3 share a depth. Changing one shifts the
    // expected lists of several tests.
    kit->Shapes = {Point(1, 10, 10, {"w1", "", 5.0}), Point(2, 20, 20, {"w2", "O'Brien", 12.5}),
                   Point(3, 30, 30, {"w3", "B", 12.5}), Point(4, 80, 80, {"w4", "B", 40.0})};
    // Kit owns nothing, it only lets a test read and set the flags of the shapes. A test that
    // hands over another kit layer, as FieldsValuesAndScope does, works with its own pointer from
    // then on.
    Kit = kit.get();
    Layer->SetKitLayer(kit);
  }
  // Declared before Map on purpose or not, the order matters: members go in reverse order, so Map,
  // which was given the viewer's address, lets go before the viewer is destroyed.
  TGISViewer Viewer;
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TTestVectorLayer* Layer = nullptr;
  TGISLayerVector* Kit = nullptr;
};

TEST_F(GISVectorLayer, ClicksRectanglesConditionsAndInversionKeepListAndFlagsInLine) {
  // A click that clears the flag (adding keeps the old selection): SelectShape adds, the
  // layer's notice removes again.
  Map->SetSelectionMode(selModeAdd);
  // Flag and list are both set by hand, since writing the flag directly does not touch the list.
  // The click then starts from a state in which the two agree.
  Kit->Shapes[1].IsSelected = true;
  Layer->SelectedObjectIDsRef() = {"w2"};
  // The click is 0.5 units off w2 in both directions, about 0.7 pixels, so it hits. The callback's
  // result becomes the new flag: w2 is selected, so it returns false.
  Layer->OnDoSelect({20.5, 20.5}, [](const TGISShape& s) { return !s.IsSelected; });
  EXPECT_FALSE(Kit->Shapes[1].IsSelected);
  EXPECT_TRUE(Layer->SelectedObjectIDs().isEmpty());
  // The viewer is unlocked again after the click; a lock left over would hold back later drawing.
  EXPECT_EQ(Viewer.LockCount(), 0);
  // A new selection: six pixels away finds nothing, and the selection is cleared first.
  Map->SetSelectionMode(selModeNew);
  Layer->OnDoSelect({26.1, 20}, nullptr);
  EXPECT_TRUE(Layer->SelectedObjectIDs().isEmpty());
  // Four pixels from w1 is still a hit, whereas the 6.1 pixels from w2 above were not.
  Layer->OnDoSelect({14, 10}, nullptr);
  EXPECT_EQ(Layer->SelectedObjectIDs(), QStringList{"w1"});

  // The rectangle holds w2 at (20, 20) and w3 at (30, 30). In the mode for a new selection w1,
  // picked by the click before, has to go, so the flags of the shapes are gathered and not just
  // those inside checked.
  Layer->OnDoSelectRect({15, 15, 35, 35}, nullptr);
  QList<qint64> selected;
  for (const TGISShape& s : Kit->Shapes)
    if (s.IsSelected) selected.append(s.Uid);
  EXPECT_EQ(selected, (QList<qint64>{2, 3}));

  int notices = 0;
  Layer->OnMapSelectionChanged = [&] { ++notices; };
  // Depth 12.5 fits both w2 and w3, so the name decides. Inside the quotes two apostrophes stand
  // for one.
  Layer->SetSelectCondition("DEPTH = 12.5 AND NAME = 'O''Brien'");
  EXPECT_EQ(Layer->SelectedObjectIDs(), QStringList{"w2"});
  EXPECT_EQ(notices, 1);
  // Taken over all four wells, the inversion drops w2 and adds the others, listed in layer order.
  Layer->InvertSelection();
  EXPECT_EQ(Layer->SelectedObjectIDs(), (QStringList{"w1", "w3", "w4"}));
  // The condition is well formed but names no field of the layer, which gives the field error and
  // not the one for bad syntax.
  EXPECT_EQ(ErrorOf([&] { Layer->SetSelectCondition("MISSING = 1"); }), QX_GISConditionField);
  EXPECT_EQ(Layer->SelectedObjectIDs(), (QStringList{"w1", "w3", "w4"})) << "a bad condition changes nothing";
}

TEST_F(GISVectorLayer, FieldsValuesAndScope) {
  QStringList values;
  Layer->GetFieldValues("NAME", QString(), values, false, 1);
  EXPECT_EQ(values, QStringList{"O'Brien"}) << "the first non-empty value";
  // With true for distinct values and -1 for no limit, the "B" of w3 and w4 comes once, and the
  // empty name of w1 is left out.
  Layer->GetFieldValues("NAME", QString(), values, true, -1);
  EXPECT_EQ(values, (QStringList{"O'Brien", "B"}));
  QList<qint64> uids;
  // Here repeats are kept, so values and uids run in parallel: 12.5 stands twice, for w2 and for
  // w3. Numbers come as short text, 40.0 as "40".
  Layer->GetFieldValues("DEPTH", "DEPTH > 10", values, false, -1, &uids);
  EXPECT_EQ(values, (QStringList{"12.5", "12.5", "40"}));
  EXPECT_EQ(uids, (QList<qint64>{2, 3, 4}));
  QStringList names;
  // ID and NAME were declared without a type and do not count as numeric.
  Layer->GetNumericFieldNames(names);
  EXPECT_EQ(names, QStringList{"DEPTH"});
  EXPECT_TRUE(Layer->HasField("depth"));
  EXPECT_TRUE(Layer->HasPoints());
  EXPECT_FALSE(Layer->HasPolygons());
  // Three pixels above w3 still finds it; six pixels, in the next line, finds nothing and gives an
  // empty text.
  EXPECT_EQ(Layer->GetFieldValuesAtPoint({30, 33}, "ID"), "w3");
  EXPECT_EQ(Layer->GetFieldValuesAtPoint({30, 36}, "ID"), QString());

  TGISLayerVector areas;
  areas.Fields = {{"N", TGISFieldType::Number}};
  // Boxes 1 and 2 overlap, box 3 touches box 1 along x = 10 and overlaps box 2, and box 4 stands
  // apart.
  areas.Shapes = {Box(1, 0, 0, 10, 10, {qint64(1)}), Box(2, 5, 5, 15, 15, {qint64(2)}),
                  Box(3, 10, 0, 20, 10, {qint64(3)}), Box(4, 30, 30, 40, 40, {qint64(4)})};
  auto kit = std::make_shared<TGISLayerVector>(areas);
  Layer->SetKitLayer(kit);
  // The probe spans x 8 to 12 and y 2 to 8. It meets box 1 up to x = 10, box 2 from y = 5 and box
  // 3 from x = 10, and the values are joined in layer order.
  EXPECT_EQ(Layer->GetFieldValuesByMatchingShape(Box(0, 8, 2, 12, 8, {}), "N"), "1;2;3");
  // This probe lies wholly inside box 4 and crosses none of its edges, which counts as a match
  // too.
  EXPECT_EQ(Layer->GetFieldValuesByMatchingShape(Box(0, 31, 31, 32, 32, {}), "N"), "4");

  // The scope hides what does not meet the condition: the shape with N = 2, at index 1. An empty
  // condition lifts the scope and shows it again.
  Layer->SetScopeCondition("N IN (1, 3)");
  EXPECT_TRUE(Layer->HasScopeCondition());
  EXPECT_EQ(kit->Shapes[1].IsHidden, true);
  EXPECT_EQ(kit->Shapes[2].IsHidden, false);
  Layer->SetScopeCondition(QString());
  EXPECT_FALSE(kit->Shapes[1].IsHidden);
}

TEST_F(GISVectorLayer, WebColoursOnlyForKeysEndingInColor) {
  struct TCase {
    const char* Value;
    const char* Expected;  // nullptr: unchanged
  };
  // A "$" number holds red in its lowest byte, while the result has red first: $FF is red 255 and
  // becomes $FF0000, and $123456 has its bytes turned round to $563412. Three parts with colons
  // are red, green and blue. Too few parts, a part that is no number, one above 255 and a plain
  // number leave the value as it was.
  const TCase cases[] = {{"$FF", "$FF0000"},     {"255:0:0", "$FF0000"}, {"navy", "$000080"},
                         {"NAVY", "$000080"},    {"$123456", "$563412"}, {"1:2", nullptr},
                         {"1:x:3", nullptr},     {"300:0:0", nullptr},   {"12345", nullptr}};
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Value);
    // A single arg() fills both %1, so the same value stands under a key that ends in Color and
    // under one that does not.
    Layer->LayerBasic()->SetLayerConfigString(QStringLiteral("[TatukGIS Layer]\r\nLine.OutlineColor=%1\r\nColor.Mode=%1")
                                                  .arg(t.Value));
    // The first line is the section heading, so the two keys are at 1 and 2; the size is asserted
    // before they are indexed.
    const QStringList lines = Layer->StyleLayerConfigString().split("\r\n");
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("Line.OutlineColor=") + (t.Expected ? t.Expected : t.Value));
    EXPECT_EQ(lines[2], QStringLiteral("Color.Mode=") + t.Value) << "a key that only begins with Color stays";
  }
}

TEST_F(GISVectorLayer, QuickSearchWithAPixelActiveLayerZoomsAndFlashesOnly) {
  TQuarloPtr<TGClass_EGIS_BehaviorQuickSearch> settings = TGClass_EGIS_BehaviorQuickSearch::CreateRoot();
  settings->SetUseSelect(true);
  settings->SetUseZoom(true);
  settings->SetUseFlash(true);
  settings->SetZoomPercent(50);
  auto* pixel = static_cast<TGClass_EGIS_LayerElementar*>(
      Map->EGIS_Layers()->AddClassToCollection(TGClass_EGIS_LayerElementar::StaticClass()));
  pixel->LayerBasic()->SetLayerType(lt_TIFF);
  QList<qint64> flashed;
  // The shape is looked for in the vector layer while the pixel layer is the active one. Although
  // the select switch is on, no flag may change.
  DoQuickSearch(*settings, pixel, *Layer, 4, [&](const TGISShape& s) { flashed.append(s.Uid); });
  for (const TGISShape& s : Kit->Shapes) EXPECT_FALSE(s.IsSelected);
  EXPECT_EQ(flashed, QList<qint64>{4});
  // At 50 percent a pixel covers two units, so 100 pixels show 200 units. Around w4 at (80, 80)
  // that is 80 - 100 = -20 to 80 + 100 = 180.
  EXPECT_EQ(Viewer.VisibleExtent(), (TGIS_Extent{-20, -20, 180, 180})) << "centred, 0.5 pixels a unit";
  // Now the searched layer is itself the active one, so the shape is selected as well. Flashing is
  // still switched on but has no callback here.
  DoQuickSearch(*settings, Layer, *Layer, 3, nullptr);
  EXPECT_TRUE(Kit->Shapes[2].IsSelected);
  EXPECT_EQ(Layer->SelectedObjectIDs(), QStringList{"w3"});
}

TEST(GISAttributeQuery, ConditionsAndTheirErrors) {
  TGISLayerVector layer;
  layer.Caption = "L";
  layer.Fields = {{"NAME"}, {"DEPTH", TGISFieldType::Float}, {"N", TGISFieldType::Number}};
  TGISShape s;
  s.Values = {QStringLiteral("Süd 'A'"), 12.5, qint64(3)};
  struct TCase {
    const char* Condition;
    bool Match;
  };
  // Keywords and field names ignore case. "=" on text respects it and LIKE does not: 'süd' fails
  // where 's%a%' fits. An empty condition matches, and 1e1 reads as 10, so 12.5 < 1e1 is false and
  // NOT turns it round. Text compared with a number, as in NAME = 12, is no match rather than an
  // error.
  const TCase cases[] = {{"", true},
                         {"DEPTH > 12", true},
                         {"DEPTH >= 12.5 and n = 3", true},
                         {"NOT (DEPTH < 1e1)", true},
                         {"NAME = 'Süd ''A'''", true},
                         {"NAME = 'süd ''A'''", false},
                         {"NAME LIKE 's%a%'", true},
                         {"NAME NOT LIKE '_üd%'", false},
                         {"N IN (1, 2, 3)", true},
                         {"N NOT IN (1, 2)", true},
                         {"[NAME] IS NOT NULL", true},
                         {"\"DEPTH\" = -1 OR N <> 3", false},
                         {"NAME = 12", false}};
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Condition);
    // The case strings are UTF-8 bytes, so the umlauts need fromUtf8 to compare equal with the
    // value of the shape.
    EXPECT_EQ(TGISAttributeQuery(QString::fromUtf8(t.Condition), layer).Matches(s), t.Match);
  }
  for (const char* bad : {"NAME = 'open", "DEPTH >", "(N = 1", "N = 1)", "N == 1", "N = 1; DROP TABLE x",
                          "NAME LIKE", "N IN 1"}) {
    SCOPED_TRACE(bad);
    // The error comes from the constructor: a condition is parsed in full there, before Matches
    // sees a shape.
    EXPECT_EQ(ErrorOf([&] { TGISAttributeQuery(QString::fromUtf8(bad), layer); }), QX_GISConditionInvalid);
  }
  EXPECT_EQ(ErrorOf([&] { TGISAttributeQuery("MISSING = 1", layer); }), QX_GISConditionField);
  // The parentheses are balanced, yet 500 levels are refused with the ordinary syntax error;
  // nesting has a limit.
  const QString deep = QString("(").repeated(500) + "N = 3" + QString(")").repeated(500);
  EXPECT_EQ(ErrorOf([&] { TGISAttributeQuery(deep, layer); }), QX_GISConditionInvalid);
  EXPECT_EQ(TGISAttributeQuery::QuotedLiteral("O'Brien"), "'O''Brien'");
  EXPECT_TRUE(TGISAttributeQuery("NAME = " + TGISAttributeQuery::QuotedLiteral("Süd 'A'"), layer).Matches(s));
}

}  // namespace

namespace {
// The quick-search settings below a layer: searchable only when switched on and naming a
// field of the layer; the prefetched values are every shape's value of the field, in layer
// order, duplicates kept, each with its shape.
TEST_F(GISVectorLayer, QuickSearchNeedsItsSwitchAndAFieldOfTheLayer) {
  TGClass_EGIS_QuickSearchParams* params = Layer->LayerBasic()->GetQuickSearchParams();
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->QuickSearchLayer(), Layer);
  // A field name fits in either case but only as a whole: SHORTNAME contains NAME and is still no
  // field of the layer.
  const struct {
    bool Use;
    const char* Field;
    bool Can;
  } cases[] = {{false, "NAME", false}, {true, "NAME", true}, {true, "name", true}, {true, "SHORTNAME", false}};
  for (const auto& c : cases) {
    params->SetUseQuickSearch(c.Use);
    params->SetSearchField(QString::fromLatin1(c.Field));
    EXPECT_EQ(params->CanQuickSearch(), c.Can) << c.Use << " " << c.Field;
  }
  params->SetSearchField(QStringLiteral("NAME"));
  // The stale entry must be gone afterwards, since the call replaces the list and does not append
  // to it.
  QStringList values{QStringLiteral("stale")};
  QList<qint64> uids;
  params->UpdatePrefetchedFieldValues(values, &uids);
  EXPECT_EQ(values, (QStringList{"O'Brien", "B", "B"})) << "empty values left out, duplicates kept";
  EXPECT_EQ(uids, (QList<qint64>{2, 3, 4}));
  // Settings outside a layer search nothing.
  auto loose = TGClass_EGIS_QuickSearchParams::CreateRoot();
  // Switch and field are the same as in the case that worked above, so only the absent layer can
  // make the answer false.
  loose->SetUseQuickSearch(true);
  loose->SetSearchField(QStringLiteral("NAME"));
  EXPECT_FALSE(loose->CanQuickSearch());
  // The list still holds the three names from before and is emptied; the list of uids may be left
  // out.
  loose->UpdatePrefetchedFieldValues(values);
  EXPECT_TRUE(values.isEmpty());
}

TEST_F(GISVectorLayer, TheAttributeRowsFillATableOneRecordAShape) {
  auto table = TGClass_Table::CreateRoot();
  // The old column and row show that connecting replaces both structure and records: three fields
  // and four records follow, none of them the old ones.
  table->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("OLD"), 10);
  table->AppendRecord()->SetValue(0, QStringLiteral("old row"));
  Layer->ConnectGISDataset(*table);
  TGClass_FieldDefs* fields = table->TableStructure()->FieldDefs();
  ASSERT_EQ(fields->Count(), 3);
  EXPECT_EQ(fields->GetFieldName(0), QStringLiteral("ID"));
  EXPECT_EQ(fields->GetFieldName(2), QStringLiteral("DEPTH"));
  ASSERT_EQ(table->RecordCount(), 4);
  // Records follow the order of the shapes and columns that of the layer's fields, so record 1,
  // value 1 is the NAME of w2.
  EXPECT_EQ(table->GetRecord(1)->GetValue(1), QStringLiteral("O'Brien"));
  EXPECT_EQ(table->GetRecord(3)->GetValue(0), QStringLiteral("w4"));
  EXPECT_TRUE(table->GetRecord(0)->GetValueEmpty(1));
}
}  // namespace
