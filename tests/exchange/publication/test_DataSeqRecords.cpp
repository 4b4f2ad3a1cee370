// The two small records beside the data-sequence import filters: the node information the
// measurement editor asks of a tree node (stored and read back), and the parameter list of a
// data-sequence graphic (never empty, numbered in order).
#include <gtest/gtest.h>

#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_DataSeqImportFilterDefs.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

class DataSeqRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterPublicationClasses();
  }
};

TEST_F(DataSeqRecords, TheNodeInformationAndTheParameterList) {
  auto info = TGClass_DataEditNodeInfo::CreateRoot();
  EXPECT_FALSE(info->NodeReadOnly());
  ASSERT_TRUE(info->NodeInvTypes());
  info->NodeInvTypes()->AddEntry(QStringLiteral("PRB"), QStringLiteral("Proben"), mprt_PrbReg);
  info->SetNodeReadOnly(true);
  info->SetObjectTypeDesc(QStringLiteral("BOHRUNG"));
  auto copy = TGClass_DataEditNodeInfo::CreateRoot();
  ASSERT_TRUE(copy->LoadQuarloClassFromBytes(info->SaveQuarloClassToBytes()));
  EXPECT_TRUE(copy->NodeReadOnly());
  EXPECT_EQ(copy->ObjectTypeDesc(), QStringLiteral("BOHRUNG"));
  EXPECT_TRUE(copy->NodeInvTypes()->HasInvType(QStringLiteral("PRB")));

  auto params = TGClass_DataSeqParams::CreateRoot();
  EXPECT_EQ(params->GetUserClassName(), QStringLiteral("Parameter list"));
  EXPECT_EQ(params->GetImageIndex(), 132);
  ASSERT_EQ(params->Count(), 1) << "an empty list gets one parameter";
  EXPECT_EQ(ItemAs<TGClass_DataSeqParam>(params.get(), 0)->SortID, 1);
  TCollectionOptions options;
  params->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, TGClass_DataSeqParam::StaticClass());
  EXPECT_EQ(options.MinItemCount, 1);
  EXPECT_EQ(options.HintRes, 0);
  // Loaded with two, it keeps two, numbered in order.
  AddItemOf<TGClass_DataSeqParam>(params.get());
  auto loaded = TGClass_DataSeqParams::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(params->SaveQuarloClassToBytes()));
  ASSERT_EQ(loaded->Count(), 2);
  EXPECT_EQ(ItemAs<TGClass_DataSeqParam>(loaded.get(), 1)->SortID, 2);
}


}  // namespace
