// Map object links: the layers a link may name come from the map layout above it; a stored
// link whose layer no map has any more loads and writes back unchanged.
#include <gtest/gtest.h>

#include "base/StringList.h"
#include "gis/GISClasses.h"
#include "gis/map/TG_EGIS_MapObjectLinks.h"
#include "objectmodel/TG_StringResources.h"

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

}  // namespace
