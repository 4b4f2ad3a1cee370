// The first steps of a layer query run: which layer classifications a classification
// reports, and the tokens of conditions and expressions.
#include <gtest/gtest.h>

#include "queries/LayerQueryTestSupport.h"

namespace {

// Checks two preparations of a layer query run on small queries built in memory.
// PrepareClassLayers gathers into ClassLayers the layer identifiers that a classification needs,
// and AddLayerParamsToList picks the $…: and $…$ tokens out of a condition or expression. The last
// test checks that the facts about the object reach the query before a run.
class LayerQueryClassify : public LayerQueryTest {};

QList<qint32> ClassLayersOf(const TGClass_SVQ_LayerQuery& AQuery) {
  return QList<qint32>(AQuery.ClassLayers.begin(), AQuery.ClassLayers.end());
}

}  // namespace

TEST_F(LayerQueryClassify, ClassLayersTakeTheListAndOneLevelOfSubLayerRules) {
  TGClass_SVQ_Layer* sand = AddLayer("Sand", "$1:");
  TGClass_SVQ_Layer* clay = AddLayer("Clay", "$1:");
  TGClass_SVQ_Layer* gravel = AddLayer("Gravel", "$1:");
  TGClass_SVQ_Layer* silt = AddLayer("Silt", "$1:");
  ASSERT_LT(sand->LayerID(), silt->LayerID());
  // Gravel needs a clay component and allows only silt ones; clay's own rule names sand,
  // which is one level too deep to be taken.
  gravel->LayerSearch()->LayerSubMust()->AddID(clay->LayerID());
  // The must list and the second list of the sub-layer search both feed the result, so clay (2)
  // and silt (4) join gravel (3) although the classification names neither.
  gravel->LayerSearch()->LayerSubOEDef()->AddID(silt->LayerID());
  clay->LayerSearch()->LayerSubMust()->AddID(sand->LayerID());
  TGClass_SVQ_Operation* one = AddOperation(Query->Execute()->Classifications(), "Gravel", "");
  one->IDs()->AddID(gravel->LayerID());
  one->IDs()->AddID(gravel->LayerID() + 50);  // unknown: taken, no rules

  Query->PrepareClassLayers(one->OperationID());
  // The identifiers are expected in ascending order, not in the order in which the classification
  // and its rules name them.
  const QList<qint32> expected = {qint32(clay->LayerID()), qint32(gravel->LayerID()), qint32(silt->LayerID()),
                                  qint32(gravel->LayerID() + 50)};
  EXPECT_EQ(ClassLayersOf(*Query), expected);

  // A list holding the single 0 stands for the layers of the query, so sand is now included.
  TGClass_SVQ_Operation* all = AddOperation(Query->Execute()->Classifications(), "All", "0");
  ASSERT_TRUE(all->OperationID0());
  Query->PrepareClassLayers(all->OperationID());
  const QList<qint32> every = {qint32(sand->LayerID()), qint32(clay->LayerID()), qint32(gravel->LayerID()),
                               qint32(silt->LayerID())};
  EXPECT_EQ(ClassLayersOf(*Query), every);

  // An unknown classification empties the result. The four layers of the previous call must not
  // survive.
  Query->PrepareClassLayers(999);
  EXPECT_TRUE(Query->ClassLayers.isEmpty());
}

TEST(LayerQueryTokens, ScanFindsClauseAndVariableTokensOnce) {
  struct Case {
    const char* text;
    bool idsOnly;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {"$1: AND ($2: OR $1:)", false, {"$1:", "$2:"}},
      {"$%THICK$ > 2 AND $1:", false, {"$%THICK$", "$1:"}},
      {"$%THICK$ > 2 AND $1:", true, {"$1:"}},
      {"$a$ + $A$", false, {"$a$"}},
      {"$1: AND $unclosed", false, {"$1:"}},
      {"no tokens", false, {}},
  };
  for (const Case& c : cases) {
    QStringList list;
    TGClass_SVQ_LayerQuery::AddLayerParamsToList(QString::fromUtf8(c.text), list, c.idsOnly);
    EXPECT_EQ(list, c.expected) << c.text;
  }
  // The function adds to the list it is given: $1: is already there and is not repeated, and $3:
  // is appended.
  QStringList kept{"$1:"};
  TGClass_SVQ_LayerQuery::AddLayerParamsToList("$1: OR $3:", kept, true);
  EXPECT_EQ(kept, QStringList({"$1:", "$3:"}));
}

TEST_F(LayerQueryClassify, InitTakesTheObjectInformation) {
  TQuarloObjectLayerQueryInfo info;
  info.ObjectID = 17;
  info.ObjectDescriptor = "BH";
  info.GroundWaterLevel = 3.5;
  info.HasGroundWaterLevel = true;
  Query->SVQMain_InitLayerQueryExecute(info);
  EXPECT_EQ(Query->FQuarloObjectInfo.ObjectID, 17);
  EXPECT_EQ(Query->FQuarloObjectInfo.ObjectDescriptor, "BH");
  EXPECT_TRUE(Query->FQuarloObjectInfo.HasGroundWaterLevel);
}
