// Map object links: the layers a link may name come from the map layout above it; a stored
// link whose layer no map has any more loads and writes back unchanged. In a variable picture
// that shows a map, the parts of a link offer the fields of the linked layer.
#include <gtest/gtest.h>

#include "base/StringList.h"
#include "gis/GISClasses.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/layout/TG_EGIS_MapLayout.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapObjectLinks.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_DocumentItem.h"
#include "tests/gis/GISTestShapes.h"

namespace {

// The map layout in its role for the links: the layers that may carry portal links.
class TTestMapLayout : public TG_Quarlo, public IQuarloMapPortalLinkLayers {
  QUARLO_CLASS(TTestMapLayout, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Links, TGClass_EGIS_MapObjectLinks))
 public:
  QStringList PossiblePortalLinkLayers() override { return {QStringLiteral("Wells"), QStringLiteral("Springs")}; }

 protected:
  TTestMapLayout() = default;
};

class GISMapObjectLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterGISClasses();
  }
};

TEST_F(GISMapObjectLinks, LayerNamesComeFromTheLayout) {
  TStringList names;
  names.Add(QStringLiteral("old"));
  auto alone = TGClass_EGIS_MapObjectLink::CreateRoot();
  alone->GetMapLayerNames(names);
  EXPECT_EQ(names.Count(), 0);

  auto layout = TTestMapLayout::CreateRoot();
  TGClass_EGIS_MapObjectLink* link = layout->Links()->AddLink(QStringLiteral("Wells"));
  link->GetMapLayerNames(names);
  ASSERT_EQ(names.Count(), 2);
  EXPECT_EQ(names[1], QStringLiteral("Springs"));
  EXPECT_EQ(link->GetUserClassName(), QStringLiteral("Link options"));
  EXPECT_EQ(layout->Links()->GetUserClassName(), QStringLiteral("Portal functions"));
}

TEST_F(GISMapObjectLinks, ALinkToALayerThatIsGoneLoadsUnchanged) {
  auto links = TGClass_EGIS_MapObjectLinks::CreateRoot();
  TGClass_EGIS_MapObjectLink* link = links->AddLink(QStringLiteral("Removed layer"));
  TGClass_QLConditionLink* c = link->QLConditionLinks()->AddLink();
  c->SetConditionLinkType(tcl_resultcondition);
  c->SetCondition(QStringLiteral("$%CELLTEXT$ > 1"));
  const QByteArray stored = links->SaveQuarloClassToBytes();
  auto loaded = TGClass_EGIS_MapObjectLinks::CreateRoot();
  loaded->LoadQuarloClassFromBytes(stored);
  ASSERT_EQ(loaded->Links().size(), 1);
  EXPECT_EQ(loaded->Links()[0]->ConnectionLayer(), QStringLiteral("Removed layer"));
  EXPECT_EQ(loaded->Links()[0]->QLConditionLinks()->Links().size(), 1);
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), stored);
}

// The lines of a parameter tree, children indented.
QStringList TreeLines(const TGClass_QuarloTree& ATree) {
  QStringList out;
  const std::function<void(TGClass_QuarloTreeNode*, const QString&)> add = [&](TGClass_QuarloTreeNode* n,
                                                                              const QString& indent) {
    out << indent + n->Text();
    for (TGClass_QuarloTreeNode* c = n->GetFirstChild(); c; c = c->GetNextSibling()) add(c, indent + QStringLiteral("  "));
  };
  for (int i = 0; i < ATree.Items()->Count(); ++i) add(ATree.Items()->Node(i), QString());
  return out;
}

// A variable picture showing a map of two vector layers (and one without its kit layer), with
// a map object link whose condition link leads to a portal page for an object id.
class GISMapObjectLinkFields : public GISMapObjectLinks {
 protected:
  void SetUp() override {
    GISMapObjectLinks::SetUp();
    AddTestLayer<TGClass_EGIS_LayerElementarVector>(
        *Map, QStringLiteral("Wells"),
        {{QStringLiteral("NAME"), TGISFieldType::String, 20}, {QStringLiteral("DEPTH"), TGISFieldType::Float},
         {QStringLiteral("N"), TGISFieldType::Number}},
        {});
    AddTestLayer<TGClass_EGIS_LayerElementarVector>(*Map, QStringLiteral("Springs"),
                                                    {{QStringLiteral("FLOW"), TGISFieldType::Float}}, {});
    auto* unloaded = static_cast<TGClass_EGIS_LayerElementarVector*>(
        Map->EGIS_Layers()->AddClassToCollection(TGClass_EGIS_LayerElementarVector::StaticClass()));
    unloaded->SetDisplayName(QStringLiteral("Unloaded"));
    ASSERT_TRUE(Picture->InitQuarloClass(TGClass_EGIS_MapLayout::StaticClass(), 4));
    Layout = QuarloDynCast<TGClass_EGIS_MapLayout>(Picture->GetEGISMapLayout());
    ASSERT_NE(Layout, nullptr);
    Doc->SetADC_TYPE(QStringLiteral("QGM"));
    Doc->SetForeignPreparedObject(Map.get(), ClassID_PreparedMap);
    Doc->EGIS_CreateMapInfo(Layout);
    Picture->Source()->SetPictureType(gpt_adc);
    Picture->Source()->SetVarPictureSource(gvps_adc);
    Picture->Source()->CurrentADCObject = Doc.get();
    ASSERT_NE(Picture->MapInfo(), nullptr);
    Link = Layout->MapObjectLinks()->AddLink(QStringLiteral("wells"));
    Condition = Link->QLConditionLinks()->AddLink();
    Condition->QLLink()->SetLinkType(glinkt_GetPortalPage);
    auto* page = QuarloDynCast<TGClass_QLGetPortalPage>(Condition->QLLink()->NeedActionObject());
    ASSERT_NE(page, nullptr);
    page->SetObjectIDsFromList({QStringLiteral("$NAME$")});
    ObjectID = ItemsOf<TGClass_QLObjectID>(page->GetObjectIDs()).ToList().value(0);
    ASSERT_NE(ObjectID, nullptr);
  }
  void TearDown() override { Picture->Source()->CurrentADCObject = nullptr; }
  // The tree's lines joined by "|".
  QString Tree(TG_Quarlo* APart) {
    TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
    QString hint;
    EXPECT_TRUE(Picture->BuildParameterTree(APart, 0, tree.get(), hint));
    EXPECT_EQ(hint, ResStr(2715));
    return TreeLines(*tree).join(u'|');
  }
  TGISViewer Viewer;
  TQuarloPtr<TGClass_EGIS_Map> Map = TGClass_EGIS_Map::CreateRoot();
  TQuarloPtr<TGClass_DocumentItem> Doc = TGClass_DocumentItem::CreateRoot();
  TQuarloPtr<TGClass_DrawVarPicture> Picture = TGClass_DrawVarPicture::CreateRoot();
  TGClass_EGIS_MapLayout* Layout = nullptr;
  TGClass_EGIS_MapObjectLink* Link = nullptr;
  TGClass_QLConditionLink* Condition = nullptr;
  TGClass_QLObjectID* ObjectID = nullptr;
};

// An object id names the linked layer's fields as dollar macros, a condition by their plain
// names; another layer name gives that layer's fields, a layer that is gone or not loaded
// none. The picture's own portal link and a picture that shows no map keep the link
// parameters (the cell texts of a condition).
TEST_F(GISMapObjectLinkFields, ThePartsOfALinkOfferTheFieldsOfTheLinkedLayer) {
  const QString fields = ResStr(1119);
  const QString wellsDollar = fields + QStringLiteral("|  NAME   [$NAME$]|  DEPTH   [$DEPTH$]|  N   [$N$]");
  const QString wellsPlain = fields + QStringLiteral("|  NAME   [NAME]|  DEPTH   [DEPTH]|  N   [N]");
  EXPECT_EQ(Tree(ObjectID), wellsDollar);
  EXPECT_EQ(Tree(Condition), wellsPlain);

  Link->SetConnectionLayer(QStringLiteral("Springs"));
  EXPECT_EQ(Tree(ObjectID), fields + QStringLiteral("|  FLOW   [$FLOW$]"));
  for (const char* gone : {"Removed layer", "Unloaded", ""}) {
    Link->SetConnectionLayer(QLatin1String(gone));
    EXPECT_TRUE(Tree(ObjectID).isEmpty()) << gone;
    EXPECT_TRUE(Tree(Condition).isEmpty()) << gone;
    EXPECT_EQ(Link->SourceLayerTabStruct(), nullptr) << gone;
  }
  Link->SetConnectionLayer(QStringLiteral("Wells"));
  TGClass_TableStructure* structure = Link->SourceLayerTabStruct();
  ASSERT_NE(structure, nullptr);
  QStringList names;
  for (TGClass_FieldDef* field : ItemsOf<TGClass_FieldDef>(structure->FieldDefs())) names << field->Field_Name();
  EXPECT_EQ(names, (QStringList{"NAME", "DEPTH", "N"}));
  // Run-time only: the stored link holds its layer name and its condition links, no fields.
  EXPECT_FALSE(Layout->MapObjectLinks()->SaveQuarloClassToBytes().contains("DEPTH"));

  const QString cellText = QStringLiteral("[%CELLTEXT]");
  TGClass_QLConditionLink* own = Picture->Picture()->QLPortalLink()->QLConditionLinks()->AddLink();
  const QString ownLines = Tree(own);
  EXPECT_TRUE(ownLines.contains(cellText)) << ownLines.toStdString();
  EXPECT_FALSE(ownLines.contains(QStringLiteral("NAME")));

  Doc->SetADC_TYPE(QStringLiteral("PDF"));
  ASSERT_EQ(Picture->MapInfo(), nullptr);
  const QString noMap = Tree(Condition);
  EXPECT_TRUE(noMap.contains(cellText)) << noMap.toStdString();
  EXPECT_FALSE(noMap.contains(QStringLiteral("NAME")));
}

// A link outside a variable picture, or under one whose document is no map, has no source layer.
TEST_F(GISMapObjectLinks, ALinkOutsideAPictureOfAMapHasNoSourceLayer) {
  auto alone = TGClass_EGIS_MapObjectLink::CreateRoot();
  alone->SetConnectionLayer(QStringLiteral("Wells"));
  EXPECT_EQ(alone->SourceLayerTabStruct(), nullptr);
  TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
  QString hint;
  TGClass_QLConditionLink* condition = alone->QLConditionLinks()->AddLink();
  EXPECT_TRUE(alone->BuildParameterTree(condition, 0, tree.get(), hint));
  EXPECT_EQ(tree->Items()->Count(), 0);
}

}  // namespace

namespace {
// The map layout inside the variable picture that shows the map: the picture is its host,
// so the layout reaches the map information and the element's shape without a host of its
// own, and offers the map's vector layers to its links.
TEST_F(GISMapObjectLinkFields, TheLayoutOfAnEmbeddedMapIsServedByThePictureThatShowsIt) {
  TStringList names;
  Link->GetMapLayerNames(names);
  QStringList offered;
  for (int i = 0; i < names.Count(); ++i) offered << names[i];
  EXPECT_EQ(offered, (QStringList{"Wells", "Springs", "Unloaded"}));

  EXPECT_EQ(Picture->EGIS_GetMapInfo(), Picture->MapInfo());
  ASSERT_EQ(Layout->Extent()->GetEGISMapInfo(), Picture->MapInfo()) << "the element answers for the layout";
  // An element twice as wide as high: the map fitted to a square layer extent widens east
  // and west around the layer's centre.
  Picture->GetBasic()->SetXWide(2000);
  Picture->GetBasic()->SetYWide(1000);
  const TGIS_Extent layerExtent{3500000, 5500000, 3500400, 5500400};
  Layout->Extent_AdjustUserCenter(layerExtent);
  const TGIS_Extent fitted = Layout->Extent()->UserCenterExtent();
  EXPECT_DOUBLE_EQ(fitted.XMin, 3499800);
  EXPECT_DOUBLE_EQ(fitted.XMax, 3500600);
  EXPECT_DOUBLE_EQ(fitted.YMin, 5500000);
  EXPECT_DOUBLE_EQ(fitted.YMax, 5500400);
  // A picture that shows no map serves no map information.
  Doc->SetADC_TYPE(QStringLiteral("PDF"));
  EXPECT_EQ(Layout->Extent()->GetEGISMapInfo(), nullptr);
  EXPECT_EQ(Picture->EGIS_GetMapInfo(), nullptr);
}
}  // namespace
