// The method identifiers, a node's method list, the host's method definitions with the
// images a method restriction takes from them, and the queue of method requests.
#include <gtest/gtest.h>

#include "config/QuarloMethods.h"
#include "config/TG_MethodRestrictions.h"
#include "objectmodel/Quarlo.TypedAccess.h"

TEST(QuarloMethods, IdentifiersKeepTheirStoredNumbers) {
  // The stored identifier takes a single byte, so 255 is the highest number possible; the largest
  // one listed below is 178.
  static_assert(sizeof(TMethodIdent) == 1);
  // Spelling out the numbers pins the enum: an enumerator inserted in the middle would shift those
  // behind it, while callers such as SetMethodID(92) pass the bare number.
  const std::pair<TMethodIdent, int> numbers[] = {
      {CWT_Unknown, 0},   {CWT_Refresh, 2},         {CWT_EGIS, 10},         {CWT_ProjectAddObj, 18},
      {CWT_BuildLocGroup, 25}, {CWT_BASEditor, 41}, {CWT_GrfMain, 44},       {CWT_SwitchToQll, 45},
      {CWT_ObjectTypeUnits, 81}, {CWT_Publication, 92}, {CWT_EGISMapOptimize, 166}, {CWT_ExecuteNETPlugin, 168},
      {CWT_ExecuteWPFPlugin, 175}, {CWT_ExecuteExePlugin, 176}, {CWT_LocalHTTPServer, 178}};
  for (const auto& [ident, number] : numbers) EXPECT_EQ(int(ident), number);
  EXPECT_EQ(MethodIdentCount, CWT_LocalHTTPServer + 1);
}

TEST(QuarloMethods, TheListFindsTheFirstOfEqualIdentsAndOwnsItsMethods) {
  TQ3_MethodList list;
  EXPECT_EQ(list.FindMethod(CWT_Refresh), nullptr);
  // Append takes over the object and hands back a plain pointer, which is good only while the list
  // keeps the method. It is held here so that the lookup can be compared by address.
  TQ3_Method* first = list.Append(
      std::make_unique<TQ3_Method>(CWT_Refresh, MCT_Icon, 1, -1, -1, true, QStringLiteral("A"), QString()));
  list.Append(std::make_unique<TQ3_Method>(CWT_Refresh, MCT_Popup, 2, -1, -1, true, QStringLiteral("B"), QString()));
  EXPECT_EQ(list.FindMethod(CWT_Refresh), first);
  EXPECT_TRUE(list.HasMethod(CWT_Refresh));
  EXPECT_FALSE(list.HasMethod(CWT_GrfMain));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(QuarloMethods, DefinitionsGiveTheRestrictionsTheirImages) {
  // Both definitions share one identifier, and the lookup stops at the first: VUID 4711 with
  // images 150 and 12, not 4712 with 151 and 13.
  MethodDefinitions().append({nullptr, CWT_Publication, 4711, 150, 12});
  MethodDefinitions().append({nullptr, CWT_Publication, 4712, 151, 13});
  ASSERT_NE(FindMethodDefinition(CWT_Publication), nullptr);
  EXPECT_EQ(FindMethodDefinition(CWT_Publication)->MethodVUID, 4711);
  EXPECT_EQ(FindMethodDefinition(CWT_GrfMain), nullptr);
  auto restriction = TGClass_MethodRestriction::CreateRoot();
  // 92 is the number of CWT_Publication. GetImageIndex answers with the class image 12, not with
  // the method image 150.
  restriction->SetMethodID(92);
  EXPECT_EQ(restriction->MethodIdent(), CWT_Publication);
  EXPECT_EQ(restriction->MethodImageIndex(), 150);
  EXPECT_EQ(restriction->MethodClassImageIndex(), 12);
  EXPECT_EQ(restriction->GetImageIndex(), 12);
  // The images follow the identifier, so 150 and 12 must not linger from the previous one.
  restriction->SetMethodID(44);  // the host lists no definition for it
  EXPECT_EQ(restriction->MethodImageIndex(), -1);
  EXPECT_EQ(restriction->MethodClassImageIndex(), -1);
  EXPECT_EQ(restriction->GetImageIndex(), -1);
}

TEST(QuarloMethods, TheRequestQueueIsTakenInOrderAndEmptied) {
  StartupMethods().Insert(2, 134);
  StartupMethods().Insert(81, 0);
  // TakeAll hands over the entries as a list of their own, which stays readable after the queue
  // has been emptied.
  const QList<TQ3_StartupMethod> taken = StartupMethods().TakeAll();
  ASSERT_EQ(taken.size(), 2);
  EXPECT_EQ(taken[0].MethodIdent, 2);
  EXPECT_EQ(taken[0].MethodParam, 134);
  EXPECT_EQ(taken[1].MethodIdent, 81);
  EXPECT_EQ(StartupMethods().Count(), 0);
}
