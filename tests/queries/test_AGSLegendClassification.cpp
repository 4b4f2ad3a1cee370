// The AGS legend classification of a ground description, as the layer query library installs
// it at its start: inside a location object, the description's layer table is classified by
// the legend's layer query file and each layer's description carries its classification.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ground/description/UGLModelTestSupport.h"
#include "objects/ObjectFixture.h"
#include "queries/LayerQueryTestSupport.h"
#include "queries/QueryClasses.h"

namespace {

// The ground-description fixture's borehole with its configuration, held by the test.
struct TUGLBorehole : UGLModelTest {
  void TestBody() override {}
  using UGLModelTest::AddLayer;
  using UGLModelTest::Borehole;
  using UGLModelTest::SetUp;
  using UGLModelTest::TearDown;
};

class AGSLegendClassification : public LayerQueryTest {
 protected:
  void SetUp() override {
    LayerQueryTest::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Folder = Dir.path() + u'/';
    Ground.SetUp();
    RegisterQueryClasses();  // as the library starts
    Object = objectfixture::MakeObject(QStringLiteral("BOREHOLE"), {{"GENERAL", 1, {"LOCID", "RECID"}}});
    Clay = Ground.AddLayer(2);
    Sand = Ground.AddLayer(5, 20);
    Query->SetObjectTypeDesc(QStringLiteral("BOREHOLE"));
    Any = AddLayer("Every layer", "$0:");
    AddOperation(Query->Execute()->Classifications(), "legend", "0");
    Query->SaveQuarloClassToFile(Folder + QStringLiteral("AGSLEGEND.QLQ"));
    LoadGlobalLayerQueries();
  }
  void TearDown() override {
    FreeGlobalLayerQueries();
    Ground.Borehole->ParentQuarlo = nullptr;
    Ground.TearDown();
    LayerQueryTest::TearDown();
  }

  QTemporaryDir Dir;
  QString Folder;
  TUGLBorehole Ground;
  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_UGL_Layer *Clay = nullptr, *Sand = nullptr;
  TGClass_SVQ_Layer* Any = nullptr;
};

}  // namespace

TEST_F(AGSLegendClassification, EachLayerOfADescriptionInAnObjectCarriesItsLegendClass) {
  Ground.Borehole->ParentQuarlo = Object.get();
  EXPECT_EQ(Ground.Borehole->LayerData()->ClassifyAGSLegend(Folder), QString());
  for (TGClass_UGL_Layer* layer : {Clay, Sand}) {
    EXPECT_EQ(layer->UGL_Description()->QLQ_ID, QString::number(Any->LayerID()));
    EXPECT_EQ(layer->UGL_Description()->QLQ_NAME, QStringLiteral("Every layer"));
  }
}

TEST_F(AGSLegendClassification, OutsideAnObjectNothingIsClassifiedAndNothingReported) {
  EXPECT_EQ(Ground.Borehole->LayerData()->ClassifyAGSLegend(Folder), QString());
  EXPECT_TRUE(Clay->UGL_Description()->QLQ_ID.isEmpty());
}

TEST_F(AGSLegendClassification, ALegendWithoutAClassificationReportsItsProblem) {
  Ground.Borehole->ParentQuarlo = Object.get();
  Query->Execute()->Classifications()->FreeAll();
  Query->SaveQuarloClassToFile(Folder + QStringLiteral("OTHER.QLQ"));
  ASSERT_TRUE(QFile::remove(Folder + QStringLiteral("AGSLEGEND.QLQ")));
  ASSERT_TRUE(QFile::rename(Folder + QStringLiteral("OTHER.QLQ"), Folder + QStringLiteral("AGSLEGEND.QLQ")));
  const QString text = Ground.Borehole->LayerData()->ClassifyAGSLegend(Folder);
  EXPECT_EQ(text, ResStr(UGLLayerQueryProblemMessage(int(qlqce_opid))));
  EXPECT_FALSE(text.isEmpty());
}
