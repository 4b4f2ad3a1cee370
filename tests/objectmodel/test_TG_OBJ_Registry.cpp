#include <gtest/gtest.h>

#include <stdexcept>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "objectmodel/TG_OBJ.h"
#include "support/TestSupport.h"

namespace {

class TGClass_RegA : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RegA, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    if (InitProperty<TG_PropertyInt32>(1)) SetPVInt32(1, 11);
  }
};
class TGClass_RegB : public TGClass_RegA {
  QUARLO_CLASS(TGClass_RegB, TGClass_RegA)
};

QString Messages(int ident) {
  return ident == 3208 ? QStringLiteral("Class %s not found.") : QString();
}

class ClassRegistry : public ::testing::Test {
 protected:
  void SetUp() override { SetResStrLookup(Messages); }
};

std::string WhatOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EQuarloError&) {
    return "EQuarloError";
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace

TEST_F(ClassRegistry, RootIsRegisteredUnderOne) {
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(1), TG_Quarlo::StaticClass());
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClassGUID(QStringLiteral("TG_Quarlo")), 1);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(0), nullptr);
}

TEST_F(ClassRegistry, DuplicateRegistrations) {
  EXPECT_EQ(WhatOf([] { RegisterQuarloClass(TGClass_RegA::StaticClass(), 1); }),
            "Duplicate Class Registration: TGClass_RegA");
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(1), TG_Quarlo::StaticClass());

  RegisterQuarloClass(TGClass_RegA::StaticClass(), 5000);
  // One class under a second identifier: the name dictionary refuses; the first stays.
  EXPECT_THROW(RegisterQuarloClass(TGClass_RegA::StaticClass(), 5001), std::invalid_argument);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(5001), nullptr);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(5000), TGClass_RegA::StaticClass());
  EXPECT_EQ(WhatOf([] { RegisterQuarloClassName(QStringLiteral("TGClass_Other"), 5000); }),
            "Duplicate Class Registration: TGClass_Other");
}

TEST_F(ClassRegistry, UnknownNameOrIdentifierRaises3208) {
  try {
    QuarloClassRegistry().GetQuarloClassGUID(QStringLiteral("TGClass_Nowhere"));
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 3208);
    EXPECT_EQ(e.Message(), QStringLiteral("Class TGClass_Nowhere not found."));
  }
  try {
    CreateQuarloClassByGUID(4711);
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 3208);
    EXPECT_EQ(e.Message(), QStringLiteral("Class 4711 not found."));
  }
}

TEST_F(ClassRegistry, NameLookupFallsBackToOldNames) {
  const std::pair<const char*, int> cases[] = {
      {"TGClass_KelvorO_Action", 810},
      {"tgclass_kelvoro_action", 810},
      {"TGCLASS_KELVORO_ACTIONS", 813},
  };
  for (const auto& [name, id] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(QuarloClassRegistry().GetQuarloClassGUID(QString::fromLatin1(name)), id);
  }
  // The exact name wins over the rename table; names are case-sensitive there.
  RegisterQuarloClass(TGClass_RegA::StaticClass(), 5000);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClassGUID(QStringLiteral("TGClass_RegA")), 5000);
  EXPECT_THROW(QuarloClassRegistry().GetQuarloClassGUID(QStringLiteral("tgclass_rega")), EQuarloError);
}

TEST_F(ClassRegistry, CreationByIdentifierAndName) {
  RegisterQuarloClass(TGClass_RegB::StaticClass(), 5002);
  auto obj = CreateQuarloClassByGUID(5002);
  EXPECT_EQ(obj->ClassType(), TGClass_RegB::StaticClass());
  EXPECT_TRUE(obj->InheritsFrom(TGClass_RegA::StaticClass()));
  EXPECT_EQ(obj->GetPVInt32(1), 11);  // built with CreateRoot: declarations ran
  EXPECT_EQ(obj->QuarloClassRegGUID(), 5002);
  auto byName = CreateQuarloClassByName(QStringLiteral("TGClass_RegB"));
  EXPECT_EQ(byName->ClassType(), TGClass_RegB::StaticClass());
}

TEST_F(ClassRegistry, IdentifierOfAClassNotBuiltYet) {
  RegisterQuarloClassName(QStringLiteral("TGClass_NotBuiltYet"), 6000);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(6000), nullptr);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClassGUID(QStringLiteral("TGClass_NotBuiltYet")), 6000);
  try {
    CreateQuarloClassByGUID(6000);
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Class TGClass_NotBuiltYet not found."));
  }
  // A table row completed by the class, in either order.
  RegisterQuarloClassName(QStringLiteral("TGClass_RegA"), 6001);
  RegisterQuarloClass(TGClass_RegA::StaticClass(), 6001);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(6001), TGClass_RegA::StaticClass());
  RegisterQuarloClass(TGClass_RegB::StaticClass(), 6002);
  RegisterQuarloClassName(QStringLiteral("TGClass_RegB"), 6002);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(6002), TGClass_RegB::StaticClass());
}

TEST_F(ClassRegistry, ResetKeepsOnlyTheRoot) {
  RegisterQuarloClass(TGClass_RegA::StaticClass(), 5000);
  ResetProcessState();
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(5000), nullptr);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(1), TG_Quarlo::StaticClass());
}

// The class identifier an object writes is cached per class; a registry emptied and filled
// anew, or a class registered under another number after a reset, must give the new number.
TEST_F(ClassRegistry, IdentifierCacheFollowsTheRegistry) {
  RegisterQuarloClass(TGClass_RegA::StaticClass(), 5100);
  auto obj = TGClass_RegA::CreateRoot();
  EXPECT_EQ(obj->QuarloClassRegGUID(), 5100);
  EXPECT_EQ(obj->QuarloClassRegGUID(), 5100);  // from the cache
  QuarloClassRegistry().Clear();
  EXPECT_THROW(obj->QuarloClassRegGUID(), EQuarloError);
  RegisterQuarloClass(TGClass_RegA::StaticClass(), 5101);
  EXPECT_EQ(obj->QuarloClassRegGUID(), 5101);
  // A name row of the tables (class not built) for another class does not disturb it.
  RegisterQuarloClassName(QStringLiteral("TGClass_SomethingElse"), 5102);
  EXPECT_EQ(obj->QuarloClassRegGUID(), 5101);
}

// The class of an identifier is cached per thread too: a row named first and completed by
// its class later, or a registry filled anew, must give the class it has now.
namespace {
// Attached by this test only: before that, its name row has no class.
class TGClass_RegCached : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RegCached, TG_Quarlo)
};
}  // namespace

TEST_F(ClassRegistry, ClassCacheFollowsRowsAndAttachedClasses) {
  RegisterQuarloClassName(QStringLiteral("TGClass_RegCached"), 5110);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(5110), nullptr);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(5111), nullptr);
  RegisterQuarloClass(TGClass_RegCached::StaticClass(), 5110);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(5110), TGClass_RegCached::StaticClass());
  RegisterQuarloClass(TGClass_RegA::StaticClass(), 5111);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(5111), TGClass_RegA::StaticClass());
  QuarloClassRegistry().Clear();
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(5110), nullptr);
  RegisterQuarloClass(TGClass_RegA::StaticClass(), 5110);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(5110), TGClass_RegA::StaticClass());
}
