/*
 * Exercises TG_Quarlo, the base of the object model, and its property kinds, mostly through small
 * classes that declare numbered properties and children in InitProperties. Creating an object runs
 * these declarations; with CreateLoaded they also draw on a tree of TG_QuarloLoaded nodes, built
 * by hand here, and take over the items that match. The tests then read and write by number,
 * replace, remove and assign items, and compare objects item by item or by their saved bytes. An
 * object owns its items, so a pointer taken from it is borrowed unless the item has been removed
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <type_traits>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.Streams.h"
#include "base/Quarlo.IOUtils.h"
#include "objectmodel/TG_OBJ.h"
#include "support/TestSupport.h"
#include "AllKindsTestClass.h"

namespace {

// A server class used as a declared child.
class TGClass_TestServer : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestServer, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    // InitProperty answers true only when it had to create the property. The default depends on
    // that answer, as it would otherwise overwrite a loaded text.
    if (InitProperty(TG_PropertyString::StaticClass(), 1)) SetPVString(1, QStringLiteral("localhost"));
  }
};

// The declaration example: 1 unsigned 32-bit, 2 Boolean (default True), child 3 with sort
// position 1, 5 unsigned 32-bit.
class TGClass_TestService : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestService, TG_Quarlo)
 public:
  // Keeps InitProperty's answer for number 2, so a test can tell a new property from one taken
  // over from a loaded node.
  bool Init2New = false;
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty(TG_PropertyWord32::StaticClass(), 1);
    Init2New = InitProperty(TG_PropertyByte::StaticClass(), 2);
    if (Init2New) SetPVBoolean(2, true);
    InitQuarloClass(TGClass_TestServer::StaticClass(), 3, 1);
    InitProperty<TG_PropertyWord32>(5);
  }
};

// A child that reads its owner while it declares itself.
class TGClass_TestOwnerAware : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestOwnerAware, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    // -1 marks that no owner was known yet. The value therefore shows whether ParentQuarlo was set
    // before or after the declarations ran.
    if (InitProperty<TG_PropertyInt32>(1)) SetPVInt32(1, ParentQuarlo ? ParentQuarlo->GetPVInt32(7) : -1);
  }
};

// Declares, starts a run-time member, then fails.
class TGClass_TestFailing : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestFailing, TG_Quarlo)
 public:
  // Static because the object no longer exists when the test looks at the count; the test has to
  // set it to zero first.
  static inline int FreeRuntimeCalls = 0;
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitQuarloClass(TGClass_TestServer::StaticClass(), 2);
    // By now a property and a child exist, so the clean-up after the failure has something to
    // free.
    throw EQuarloError::CreateStr(QStringLiteral("declaration failed"));
  }
  void FreeRuntime() override { ++FreeRuntimeCalls; }
};

// Puts a property of kind P into a node as if it had been read from a stream. No declaration is
// involved, so the number may be undeclared or used repeatedly, as the tests do with 9 and 0. The
// node owns the property; the returned pointer serves to set its value.
template <class P>
P* AddLoadedProperty(TG_Quarlo* node, quint8 ident) {
  auto* p = static_cast<P*>(P::StaticClass()->Construct());
  p->SetIdent(ident);
  node->ReInsertObject(p);
  return p;
}

}  // namespace

// --- construction --------------------------------------------------------------------

TEST(TG_Quarlo, CreateRootRunsTheDerivedDeclarations) {
  auto obj = TGClass_TestService::CreateRoot();
  EXPECT_TRUE(obj->GetPVBoolean(2));
  EXPECT_EQ(obj->GetPVWord32(1), 0u);
  ASSERT_NE(obj->GetChildObject(3), nullptr);
  EXPECT_EQ(obj->GetChildObject(3)->SortID, 1);
  EXPECT_EQ(obj->GetChildObject(3)->ParentQuarlo, obj.get());
  EXPECT_EQ(obj->GetChildObject(3)->GetPVString(1), QStringLiteral("localhost"));
  // Properties 1, 2 and 5 and the child 3: children count as items too.
  EXPECT_EQ(obj->ItemCount(), 4);
  EXPECT_EQ(obj->ParentQuarlo, nullptr);
  EXPECT_TRUE(obj->InheritsFrom(TG_Quarlo::StaticClass()));
  EXPECT_FALSE(obj->InheritsFrom(TGClass_TestServer::StaticClass()));
  EXPECT_EQ(obj->ClassName(), QStringLiteral("TGClass_TestService"));
}

TEST(TG_Quarlo, CreateChildReachesTheOwnerDuringDeclaration) {
  auto owner = TGClass_TestAllKinds::CreateRoot();
  // Number 7 is not among the twelve declared ones. It is added as a collection item and numbered
  // afterwards, which brings the owner to 13 items.
  owner->AddPropertyCollectionItem(TG_PropertyInt32::StaticClass())->SetIdent(7);
  owner->SetPVInt32(7, 42);
  auto child = TGClass_TestOwnerAware::CreateChild(owner.get());
  EXPECT_EQ(child->GetPVInt32(1), 42);
  EXPECT_EQ(child->ParentQuarlo, owner.get());
  EXPECT_EQ(owner->ItemCount(), 13);  // not added to the owner's items
  // CreateRuntime(owner) sets the owner only after the declarations.
  auto runtime = TGClass_TestOwnerAware::CreateRuntime(owner.get());
  EXPECT_EQ(runtime->GetPVInt32(1), -1);
  EXPECT_EQ(runtime->ParentQuarlo, owner.get());
}

TEST(TG_Quarlo, FailureInDeclarationFreesTheHalfBuiltObject) {
  TGClass_TestFailing::FreeRuntimeCalls = 0;
  EXPECT_THROW(TGClass_TestFailing::CreateRoot(), EQuarloError);
  // Exactly one call: the half-built object is taken apart once, although its creation never
  // finished.
  EXPECT_EQ(TGClass_TestFailing::FreeRuntimeCalls, 1);  // and LeakSanitizer stays quiet
  auto owner = TG_Quarlo::CreateRoot();
  // The same failure inside a child: the exception passes through InitQuarloClass, and the owner
  // must not keep the unfinished child in its list.
  EXPECT_THROW(owner->InitQuarloClass(TGClass_TestFailing::StaticClass(), 1), EQuarloError);
  EXPECT_EQ(owner->ItemCount(), 0);
}

TEST(TG_Quarlo, PlainClassHasNeutralAnswers) {
  auto obj = TG_Quarlo::CreateRoot();
  EXPECT_EQ(obj->ItemCount(), 0);
  EXPECT_EQ(obj->GetUserClassName(), QString());
  // For the image, the help class, the language and the state, -1 is the answer for "none".
  EXPECT_EQ(obj->GetImageIndex(), -1);
  EXPECT_EQ(obj->HelpClassID(), -1);
  EXPECT_EQ(obj->GetLanguageID(), -1);
  EXPECT_EQ(obj->GetFrameClass(nullptr), TG_Quarlo::StaticClass());
  EXPECT_EQ(obj->StateIndex, -1);
  EXPECT_EQ(obj->QuarloClassRegGUID(), 1);
}

namespace {
// Gives a fixed language, so the search up the chain of owners can end with something other than
// -1.
class TGClass_TestLanguage : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestLanguage, TG_Quarlo)
 public:
  qint32 GetLanguageID() override { return 2; }
};
}  // namespace

TEST(TG_Quarlo, LanguageComesFromTheNearestOwnerThatGivesOne) {
  auto top = TGClass_TestLanguage::CreateRoot();
  // This object has no language of its own, so the question from the lowest one passes through it
  // to the top.
  auto mid = TG_Quarlo::CreateChild(top.get());
  auto low = TG_Quarlo::CreateChild(mid.get());
  EXPECT_EQ(low->GetLanguageID(), 2);
  EXPECT_EQ(low->GetChildClassLanguageID(nullptr), 2);
}

// --- loading ------------------------------------------------------------------------

TEST(TG_Quarlo, CreateLoadedKeepsLoadedValuesAndDefaultsTheRest) {
  auto node = TG_QuarloLoaded::CreateRoot();
  AddLoadedProperty<TG_PropertyByte>(node.get(), 2)->SetValue(0);
  AddLoadedProperty<TG_PropertyWord32>(node.get(), 5)->SetValue(9099);
  AddLoadedProperty<TG_PropertyString>(node.get(), 9)->SetValue(QStringLiteral("dropped"));
  auto childNode = TG_QuarloLoaded::CreateRoot();
  AddLoadedProperty<TG_PropertyString>(childNode.get(), 1)->SetValue(QStringLiteral("db-host"));
  childNode->SetIdent(3);
  // The child gets its number before it is inserted, as that is what the declaration looks for.
  // release() hands the ownership to the node.
  node->ReInsertObject(childNode.release());

  // InitProperties runs as for a new object, but each declaration first looks for a loaded item
  // with its number and kind. The declarations decide what exists, the node only supplies values.
  auto obj = TGClass_TestService::CreateLoaded(node.get(), nullptr);
  EXPECT_FALSE(obj->Init2New);
  EXPECT_FALSE(obj->GetPVBoolean(2));          // loaded 0 survives the default True
  EXPECT_EQ(obj->GetPVWord32(5), 9099u);
  EXPECT_EQ(obj->GetPVWord32(1), 0u);          // missing: the kind's default
  EXPECT_EQ(obj->GetObject(9), nullptr);       // not declared: dropped
  // The link to the loaded node is there only while the declarations run.
  EXPECT_EQ(obj->LoadedQuarlo(), nullptr);
  TG_Quarlo* server = obj->GetChildObject(3);
  ASSERT_NE(server, nullptr);
  // The child's node was given no class identifier, so the class comes from the declaration, as
  // does the sort position checked below.
  EXPECT_EQ(server->ClassType(), TGClass_TestServer::StaticClass());
  EXPECT_EQ(server->GetPVString(1), QStringLiteral("db-host"));
  EXPECT_EQ(server->SortID, 1);
}

TEST(TG_Quarlo, LoadedItemOfAnotherKindGivesTheDefault) {
  auto node = TG_QuarloLoaded::CreateRoot();
  // The number fits but the kind does not: 2 is declared as a byte. The item counts as missing, so
  // the property is created new and gets its default True instead of the loaded 0.
  AddLoadedProperty<TG_PropertyInt32>(node.get(), 2)->SetValue(0);
  auto obj = TGClass_TestService::CreateLoaded(node.get(), nullptr);
  EXPECT_TRUE(obj->Init2New);
  EXPECT_TRUE(obj->GetPVBoolean(2));
}

// Classes of the two tests below, declared at namespace scope (a class declared inside a
// function would leave the class macro's aliases unused).
namespace {
class Holder : public TG_Quarlo {
  QUARLO_CLASS(Holder, TG_Quarlo)
 public:
  // A borrowed pointer to child 8, whose class comes from the loaded record. Missing is asked for
  // in the same way under number 9, which the test's node does not hold.
  TG_Quarlo* Variant = nullptr;
  TG_Quarlo* Missing = nullptr;
  bool Has8 = false;
  void InitProperties() override {
    // Has to be asked here: once loading is over, LoaderHasClass answers false.
    Has8 = LoaderHasClass(8);
    // Takes over the loaded strings that carry number 0, in their order, and leaves items of other
    // kinds out.
    InitPropertyCollection(TG_PropertyString::StaticClass());
    Variant = InitVariantQuarloClass(8);
    Missing = InitVariantQuarloClass(9);
  }
};

class VariantHolder : public TG_Quarlo {
  QUARLO_CLASS(VariantHolder, TG_Quarlo)
 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitVariantQuarloClass(8);
  }
};
}  // namespace

TEST(TG_Quarlo, LoadedCollectionAndVariantChild) {
  // Links identifier 4001 to the class, so the record of child 8 below can be turned into an
  // object of that class.
  RegisterQuarloClass(TGClass_TestServer::StaticClass(), 4001);
  auto node = TG_QuarloLoaded::CreateRoot();
  AddLoadedProperty<TG_PropertyString>(node.get(), 0)->SetValue(QStringLiteral("a"));
  // An integer between the two strings: it has to disappear without disturbing the order of "a"
  // and "b".
  AddLoadedProperty<TG_PropertyInt32>(node.get(), 0)->SetValue(5);
  AddLoadedProperty<TG_PropertyString>(node.get(), 0)->SetValue(QStringLiteral("b"));
  auto childNode = TG_QuarloLoaded::CreateRoot();
  childNode->LoadedQuarloClassID = 4001;
  childNode->SetIdent(8);
  node->ReInsertObject(childNode.release());

  auto obj = Holder::CreateLoaded(node.get(), nullptr);
  EXPECT_TRUE(obj->Has8);
  // The two strings and the two children, 8 and 9.
  ASSERT_EQ(obj->ItemCount(), 4);
  EXPECT_EQ(obj->Items()[0]->AsProperty()->GetVariantValue().AsString(), QStringLiteral("a"));
  EXPECT_EQ(obj->Items()[1]->AsProperty()->GetVariantValue().AsString(), QStringLiteral("b"));
  EXPECT_EQ(obj->Variant->ClassType(), TGClass_TestServer::StaticClass());
  // With no record for number 9 a plain TG_Quarlo is created, so the declaration still yields a
  // child and not null.
  EXPECT_EQ(obj->Missing->ClassType(), TG_Quarlo::StaticClass());
  EXPECT_FALSE(obj->LoaderHasClass(8));  // only while loading
}

// A variant child of a class that is registered but not built yet keeps its stored record:
// loading and saving again gives the same bytes.
TEST(TG_Quarlo, VariantChildOfAClassNotBuiltYetIsKept) {
  RegisterQuarloClass(VariantHolder::StaticClass(), 60302);
  // Registers a name and an identifier without a class, so a record with 60301 is known but cannot
  // be built.
  RegisterQuarloClassName(QStringLiteral("TGClass_VariantNotBuilt"), 60301);
  auto node = TG_QuarloLoaded::CreateRoot();
  AddLoadedProperty<TG_PropertyString>(node.get(), 1)->SetValue(QStringLiteral("holder"));
  auto childNode = TG_QuarloLoaded::CreateRoot();
  childNode->LoadedQuarloClassID = 60301;
  childNode->SetIdent(8);
  AddLoadedProperty<TG_PropertyString>(childNode.get(), 1)->SetValue(QStringLiteral("kept"));
  AddLoadedProperty<TG_PropertyInt32>(childNode.get(), 2)->SetValue(42);
  node->ReInsertObject(childNode.release());

  auto holder = VariantHolder::CreateLoaded(node.get(), nullptr);
  TG_Quarlo* child = holder->GetChildObject(8);
  ASSERT_NE(child, nullptr);
  // The child stays in the form of a loaded node, which carries the stored identifier and the
  // items with it. That is what makes writing it back possible.
  ASSERT_TRUE(child->InheritsFrom(TG_QuarloLoaded::StaticClass()));
  EXPECT_EQ(static_cast<TG_QuarloLoaded*>(child)->LoadedQuarloClassID, 60301);
  EXPECT_EQ(child->GetPVString(1), QStringLiteral("kept"));
  EXPECT_EQ(child->GetPVInt32(2), 42);

  const QByteArray bytes = holder->SaveQuarloClassToBytes();
  auto again = VariantHolder::CreateRoot();
  ASSERT_TRUE(again->LoadQuarloClassFromBytes(bytes));
  EXPECT_EQ(again->SaveQuarloClassToBytes(), bytes);
  // A holder without the stored child gives other bytes, which proves that the equality above does
  // not come from two records that both lost it.
  EXPECT_NE(VariantHolder::CreateRoot()->SaveQuarloClassToBytes(), bytes);
}

// --- properties by number ---------------------------------------------------------------

TEST(TG_Quarlo, MissingNumbersReadNeutralAndWritesDoNothing) {
  auto obj = TGClass_TestService::CreateRoot();
  obj->SetPVString(3, QStringLiteral("x"));  // 3 is a child object, not a property
  obj->SetPVInt32(77, 5);
  // A missing number reads as the text "0", not as an empty text. A child's number gives the same
  // answer, since only properties count here.
  EXPECT_EQ(obj->GetPVString(77), QStringLiteral("0"));
  EXPECT_EQ(obj->GetPVString(3), QStringLiteral("0"));
  EXPECT_FALSE(obj->GetPVBoolean(77));
  EXPECT_EQ(obj->GetPVInt32(77), 0);
  EXPECT_EQ(obj->GetPVReal(77), 0.0);
  EXPECT_TRUE(obj->GetPropertyValueVariant(77).IsNull());
  // The two variant reads differ on a missing number: GetPropertyValueVariant gives Null, while
  // GetPVVariant gives a byte.
  EXPECT_EQ(obj->GetPVVariant(77).VarType(), TVarType::varByte);
  EXPECT_EQ(obj->ItemCount(), 4);
}

// One variant written to property ident of a fresh object. The last field is the expected answer
// of IsEmptyValue, which does not simply follow the text: a Boolean False leaves "0" in a string
// property, and that is not empty.
struct WriteCase {
  const char* name;
  int ident;
  TVariant value;
  const char* expected;  // GetPVString afterwards
  bool empty;
};

TEST(TG_Quarlo, WritesConvertByTheKindsRules) {
  // Integer kinds keep the low bits: 300 - 256 = 44 in a byte, 70000 - 65536 = 4464 in 16 bits,
  // and -1 becomes 65535 or 4294967295 when unsigned. A fraction of exactly one half goes to the
  // even neighbour, so 2.5 gives 2.
  const WriteCase cases[] = {
      {"byte 300 keeps low bits", 2, TVariant(qint32(300)), "44", false},
      {"byte 256 is 0 and empty", 2, TVariant(qint32(256)), "0", true},
      {"int16 70000", 3, TVariant(qint32(70000)), "4464", false},
      {"int32 from int64 low bits", 4, TVariant(qint64(0x100000005LL)), "5", false},
      {"word16 -1", 5, TVariant(qint32(-1)), "65535", false},
      {"word32 -1", 6, TVariant(qint32(-1)), "4294967295", false},
      {"int32 from text", 4, TVariant(QStringLiteral(" 12 ")), "12", false},
      {"int32 from 2.5 rounds to even", 4, TVariant(2.5), "2", false},
      {"real NaN is not empty", 7, TVariant(std::numeric_limits<double>::quiet_NaN()), "NAN", false},
      {"real 1e-13 is empty", 7, TVariant(1e-13), "1E-13", true},
      {"real 2e-12 is not empty", 7, TVariant(2e-12), "2E-12", false},
      {"text from Boolean stores 1", 1, TVariant(true), "1", false},
      {"text from Boolean False stores 0", 1, TVariant(false), "0", false},
      {"memo from double", 10, TVariant(0.1), "0.1", false},
      {"uint64 max", 12, TVariant(std::numeric_limits<quint64>::max()), "18446744073709551615", false},
      {"stream ignores writes", 9, TVariant(qint32(7)), "0", true},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto obj = TGClass_TestAllKinds::CreateRoot();
    obj->SetPropertyValue(c.ident, c.value);
    EXPECT_EQ(obj->GetPVString(c.ident), QString::fromLatin1(c.expected));
    // Reals count as empty when they are close enough to zero, not only at zero itself: 1e-13 is
    // empty although it is stored and shown, 2e-12 is not, and neither is NaN.
    EXPECT_EQ(obj->FindProperty(c.ident)->IsEmptyValue(), c.empty);
  }
}

TEST(TG_Quarlo, FailedConversionRaisesAndKeepsTheValue) {
  auto obj = TGClass_TestAllKinds::CreateRoot();
  obj->SetPVInt32(4, 17);
  // The conversion has to fail before the property is touched, so the 17 written above is still
  // there afterwards.
  EXPECT_THROW(obj->SetPVString(4, QStringLiteral("abc")), EVariantError);
  EXPECT_EQ(obj->GetPVInt32(4), 17);
  obj->SetPVString(1, QStringLiteral("x1"));
  EXPECT_THROW(obj->GetPVInt32(1), EVariantError);
  // A string property refuses Null with an exception; it does not turn it into an empty text.
  EXPECT_THROW(obj->SetPropertyValue(1, TVariant::Null()), EVariantError);
  EXPECT_EQ(obj->GetPVString(1), QStringLiteral("x1"));
}

TEST(TG_Quarlo, VariantKindsOfTheProperties) {
  auto obj = TGClass_TestAllKinds::CreateRoot();
  // One row for each of the twelve numbers. Some kinds share a variant type: the memo reads as a
  // string like number 1, the time as a double like the real, and the stream as a byte.
  const std::pair<int, TVarType> kinds[] = {
      {1, TVarType::varString},   {2, TVarType::varByte},     {3, TVarType::varSmallint},
      {4, TVarType::varInteger},  {5, TVarType::varWord},     {6, TVarType::varLongWord},
      {7, TVarType::varDouble},   {8, TVarType::varDate},     {9, TVarType::varByte},
      {10, TVarType::varString},  {11, TVarType::varDouble},  {12, TVarType::varUInt64},
  };
  for (const auto& [ident, type] : kinds) {
    SCOPED_TRACE(ident);
    EXPECT_EQ(obj->GetPVVariant(ident).VarType(), type);
    EXPECT_TRUE(obj->FindProperty(ident)->IsEmptyValue());
  }
}

// The typed reads give what the conversion of the property's variant gives, on every kind
// (those of their own kind skip the variant).
TEST(TG_Quarlo, TypedReadsGiveTheVariantsValueOnEveryKind) {
  const std::pair<int, TVariant> values[] = {
      {2, TVariant(qint32(0))},      {2, TVariant(qint32(1))},    {2, TVariant(qint32(255))},
      {5, TVariant(qint32(65535))},  {5, TVariant(qint32(2))},    {6, TVariant(qint64(4294967295LL))},
      {6, TVariant(qint64(1))},      {7, TVariant(-0.0)},         {7, TVariant(1e300)},
      {7, TVariant(std::numeric_limits<double>::quiet_NaN())},    {4, TVariant(qint32(-7))},
      {1, TVariant(QStringLiteral(" 3 "))},                      {12, TVariant(qint64(9))},
  };
  // Runs both ways of reading and compares the outcome, including whether EVariantError was
  // raised. After an exception the value stays at its initial state, so two failures compare as
  // equal.
  const auto same = [](auto ARead, auto AConvert, const char* AWhat) {
    bool readThrew = false, convertThrew = false;
    decltype(ARead()) read{}, converted{};
    try { read = ARead(); } catch (const EVariantError&) { readThrew = true; }
    try { converted = AConvert(); } catch (const EVariantError&) { convertThrew = true; }
    SCOPED_TRACE(AWhat);
    EXPECT_EQ(readThrew, convertThrew);
    // Reals are compared by their bytes, because NaN never equals itself and -0.0 would pass as
    // equal to 0.0.
    if constexpr (std::is_floating_point_v<decltype(read)>)
      EXPECT_TRUE(std::memcmp(&read, &converted, sizeof read) == 0) << read << " " << converted;
    else
      EXPECT_EQ(read, converted);
  };
  for (const auto& [set, value] : values) {
    auto obj = TGClass_TestAllKinds::CreateRoot();
    obj->SetPropertyValue(set, value);
    // Only one property was set, but all twelve are read, so the kinds are also checked with the
    // values of a fresh object.
    for (int n = 1; n <= 12; ++n) {
      SCOPED_TRACE(testing::Message() << "set " << set << ", read " << n);
      const auto* q = obj.get();
      same([&] { return q->GetPVByte(n); }, [&] { return quint8(q->GetPVVariant(n).AsInt32()); }, "byte");
      same([&] { return q->GetPVBoolean(n); }, [&] { return q->GetPVVariant(n).AsBoolean(); }, "boolean");
      same([&] { return q->GetPVWord16(n); }, [&] { return quint16(q->GetPVVariant(n).AsInt32()); }, "word16");
      // Goes through Int64 because an unsigned 32-bit value such as 4294967295 does not fit into
      // Int32; the narrower kinds above can use Int32.
      same([&] { return q->GetPVWord32(n); }, [&] { return quint32(q->GetPVVariant(n).AsInt64()); }, "word32");
      same([&] { return q->GetPVInt32(n); }, [&] { return q->GetPVVariant(n).AsInt32(); }, "int32");
      same([&] { return q->GetPVReal(n); }, [&] { return q->GetPVVariant(n).AsDouble(); }, "real");
      same([&] { return q->GetPVString(n); }, [&] { return q->GetPVVariant(n).AsString(); }, "text");
    }
  }
}


// The typed writes store what the property's variant write of the same value stores, on every
// kind (those of their own kind skip the variant).
TEST(TG_Quarlo, TypedWritesStoreTheVariantsValueOnEveryKind) {
  // Pairs a typed write with the variant of the same value. std::function lets lambdas of
  // different types share one list.
  struct TWrite {
    const char* Name;
    std::function<void(TG_Quarlo&, int)> Typed;
    TVariant Value;
  };
  const TWrite writes[] = {
      {"byte 0", [](TG_Quarlo& q, int n) { q.SetPVByte(n, 0); }, TVariant(quint8(0))},
      {"byte 200", [](TG_Quarlo& q, int n) { q.SetPVByte(n, 200); }, TVariant(quint8(200))},
      {"boolean true", [](TG_Quarlo& q, int n) { q.SetPVBoolean(n, true); }, TVariant(true)},
      {"boolean false", [](TG_Quarlo& q, int n) { q.SetPVBoolean(n, false); }, TVariant(false)},
      {"word16 65000", [](TG_Quarlo& q, int n) { q.SetPVWord16(n, 65000); }, TVariant(quint16(65000))},
      {"word32 4000000000", [](TG_Quarlo& q, int n) { q.SetPVWord32(n, 4000000000u); }, TVariant(quint32(4000000000u))},
      {"word32 7", [](TG_Quarlo& q, int n) { q.SetPVWord32(n, 7); }, TVariant(quint32(7))},
  };
  // Number 13 is none: both writes do nothing.
  for (const TWrite& w : writes)
    for (int n = 1; n <= 13; ++n) {
      SCOPED_TRACE(testing::Message() << w.Name << ", property " << n);
      // Two equal objects, one for each way of writing. Any difference after the write comes from
      // the way it was done.
      auto typed = TGClass_TestAllKinds::CreateRoot();
      auto variant = TGClass_TestAllKinds::CreateRoot();
      // A value the kind refuses is refused both ways.
      typed->SetPVInt32(4, 17);
      variant->SetPVInt32(4, 17);
      bool typedThrew = false, variantThrew = false;
      try { w.Typed(*typed, n); } catch (const EVariantError&) { typedThrew = true; }
      try { variant->SetPropertyValue(n, w.Value); } catch (const EVariantError&) { variantThrew = true; }
      EXPECT_EQ(typedThrew, variantThrew);
      // Compares the whole objects, not just property n, so a write that landed on another number
      // is noticed as well.
      EXPECT_TRUE(typed->Compare_ClassIdenticalWith(variant.get()));
      EXPECT_EQ(typed->GetPVVariant(n).VarType(), variant->GetPVVariant(n).VarType());
      EXPECT_EQ(typed->GetPVString(n), variant->GetPVString(n));
    }
}
TEST(TG_Property, TagsAndXMLIdentifiers) {
  // Each kind has a tag number and a two-letter identifier, and both have to lead back to the same
  // class. The tags are not continuous: 13 is left out, and 1 belongs to no property kind.
  const std::tuple<TG_PropertyClass, int, const char*> kinds[] = {
      {TG_PropertyString::StaticClass(), 2, "ST"},   {TG_PropertyByte::StaticClass(), 3, "BY"},
      {TG_PropertyInt16::StaticClass(), 4, "IS"},    {TG_PropertyInt32::StaticClass(), 5, "IL"},
      {TG_PropertyWord16::StaticClass(), 6, "WS"},   {TG_PropertyWord32::StaticClass(), 7, "WL"},
      {TG_PropertyReal::StaticClass(), 8, "FL"},     {TG_PropertyDateTime::StaticClass(), 9, "DT"},
      {TG_PropertyStream::StaticClass(), 10, "BS"},  {TG_PropertyMemo::StaticClass(), 11, "ME"},
      {TG_PropertyTime::StaticClass(), 12, "TI"},    {TG_PropertyUInt64::StaticClass(), 14, "W6"},
  };
  for (const auto& [cls, tag, xml] : kinds) {
    SCOPED_TRACE(xml);
    EXPECT_EQ(cls->Tag, tag);
    EXPECT_EQ(PropertyClassByTag(quint8(tag)), cls);
    EXPECT_EQ(PropertyClassByXMLIdent(QString::fromLatin1(xml)), cls);
    TQuarloPtr<TG_Property> p(cls->Construct());
    EXPECT_EQ(p->ClassXMLIdent(), QString::fromLatin1(xml));
  }
  EXPECT_EQ(PropertyClassByTag(13), nullptr);
  EXPECT_EQ(PropertyClassByTag(1), nullptr);
}

TEST(TG_Property, ParamNameAndValue) {
  TQuarloPtr<TG_PropertyString> p(static_cast<TG_PropertyString*>(TG_PropertyString::StaticClass()->Construct()));
  // The text is split at the first "=", so the value may contain further ones: "Key=Val=X" gives
  // "Key" and "Val=X". Without a "=" both parts are empty; the text does not count as a name.
  p->SetValue(QStringLiteral("Key=Val=X"));
  EXPECT_EQ(p->ParamName(), QStringLiteral("Key"));
  EXPECT_EQ(p->ParamValue(), QStringLiteral("Val=X"));
  p->SetValue(QStringLiteral("Key"));
  EXPECT_EQ(p->ParamName(), QString());
  EXPECT_EQ(p->ParamValue(), QString());
}

TEST(TG_Property, StringCopyKeepsTheRawText) {
  TQuarloPtr<TG_PropertyString> p(static_cast<TG_PropertyString*>(TG_PropertyString::StaticClass()->Construct()));
  p->SetIdent(4);
  p->SetValue(QStringLiteral("x"));
  // The raw bytes are kept beside the text, and setting one does not change the other. The copy
  // below has to carry both, together with the number.
  p->SetAnsiValue(QByteArray("\xcf\xf0\xe8", 3));
  p->SetVariantValue(TVariant(QStringLiteral("y")));  // leaves the raw text alone
  auto copy = TG_Property::CreateFrom(*p);
  EXPECT_EQ(copy->Ident(), 4);
  EXPECT_EQ(static_cast<TG_PropertyString*>(copy.get())->AnsiValue(), p->AnsiValue());
  EXPECT_EQ(copy->GetVariantValue().AsString(), QStringLiteral("y"));
}

TEST(TG_Quarlo, PropertyValue2CyrillicDecodesTheRawText) {
  auto obj = TGClass_TestAllKinds::CreateRoot();
  static_cast<TG_PropertyString*>(obj->FindProperty(1))->SetAnsiValue(QByteArray("\xcf\xf0\xe8", 3));
  // Replaces the property's text with the raw bytes read as Cyrillic, one letter for each byte
  // here.
  obj->PropertyValue2Cyrillic(1);
  EXPECT_EQ(obj->GetPVString(1), QString::fromUtf8("При"));
}

TEST(TG_Quarlo, ExclusiveBooleanAmongSiblings) {
  auto owner = TG_Quarlo::CreateRoot();
  // Property 2 of all three children starts as True, the default of their class, so the exclusive
  // write has something to clear.
  for (int i = 1; i <= 3; ++i) owner->InitQuarloClass(TGClass_TestService::StaticClass(), quint8(i));
  auto* second = owner->GetChildObject(2);
  second->SetPVBoolean_ExclusiveInCollection(2, true);
  EXPECT_FALSE(owner->GetChildObject(1)->GetPVBoolean(2));
  EXPECT_TRUE(second->GetPVBoolean(2));
  EXPECT_FALSE(owner->GetChildObject(3)->GetPVBoolean(2));
  // Writing False affects no sibling, so the second child stays True; only a True clears the
  // others.
  owner->GetChildObject(3)->SetPVBoolean_ExclusiveInCollection(2, false);
  EXPECT_TRUE(second->GetPVBoolean(2));
}

// --- children and life cycle -------------------------------------------------------------

TEST(TG_Quarlo, SetObjectMovesTheReplacedChildToTheEnd) {
  auto obj = TGClass_TestService::CreateRoot();
  ASSERT_EQ(obj->Items()[2]->Ident(), 3);
  auto replacement = TGClass_TestServer::CreateRoot();
  // Kept separately, because release() empties the smart pointer when the ownership goes to obj.
  TG_Quarlo* raw = replacement.get();
  // SetObject gives the new child number 3 and its owner. The replacement is appended, so it does
  // not take the old child's position 2.
  obj->SetObject(3, replacement.release());
  EXPECT_EQ(obj->Items().back(), raw);
  EXPECT_EQ(raw->Ident(), 3);
  EXPECT_EQ(raw->ParentQuarlo, obj.get());
  EXPECT_EQ(obj->ItemCount(), 4);
  obj->SetObject(3, raw);  // the child itself again: kept, not freed
  EXPECT_EQ(obj->GetChildObject(3), raw);
  EXPECT_EQ(obj->ItemCount(), 4);
  // Puts a new object of the given class in place of the child that has this number.
  obj->ResetQuarloClass(TG_Quarlo::StaticClass(), 3);
  EXPECT_EQ(obj->GetChildObject(3)->ClassType(), TG_Quarlo::StaticClass());
}

TEST(TG_Quarlo, FreeAndDeleteByNumber) {
  auto obj = TGClass_TestService::CreateRoot();
  TG_Quarlo* child = obj->GetChildObject(3);
  // Takes the child out of the list without freeing it, and so the pointer can be held and
  // inserted again below.
  EXPECT_EQ(obj->DeleteChildObject(child), child);
  TQuarloPtr<TG_Object> owned(child);  // the caller owns what it removed
  EXPECT_EQ(obj->GetChildObject(3), nullptr);
  obj->ReInsertObject(owned.release());
  EXPECT_EQ(obj->GetChildObject(3), child);
  obj->FreeObject(1);
  EXPECT_EQ(obj->GetObject(1), nullptr);
  // The child leaves its owner's list and is destroyed, so the pointer must not be used after this
  // line.
  child->FreeMySelf();
  EXPECT_EQ(obj->GetObject(3), nullptr);
  obj->FreeMySelf();  // a root stays alive
  // Properties 2 and 5 are left, after property 1 and child 3 were freed.
  EXPECT_EQ(obj->ItemCount(), 2);
  // Runs the declarations afresh: the freed items are back, and number 2 has its default.
  obj->ResetProperties();
  EXPECT_EQ(obj->ItemCount(), 4);
  EXPECT_TRUE(obj->GetPVBoolean(2));
}

// --- assignment --------------------------------------------------------------------------

TEST(TG_Quarlo, AssignClassCopiesStructureAndValues) {
  auto src = TGClass_TestService::CreateRoot();
  src->SetPVWord32(1, 7);
  src->GetChildObject(3)->SetPVString(1, QStringLiteral("srv"));
  auto dst = TG_Quarlo::CreateRoot();
  // The target is a plain TG_Quarlo that declares nothing, so all four items come from the source.
  // The child is created anew in its own class, not shared.
  dst->AssignClass(src.get());
  ASSERT_EQ(dst->ItemCount(), 4);
  EXPECT_EQ(dst->GetPVWord32(1), 7u);
  TG_Quarlo* child = dst->GetChildObject(3);
  ASSERT_NE(child, nullptr);
  EXPECT_NE(child, src->GetChildObject(3));
  EXPECT_EQ(child->ClassType(), TGClass_TestServer::StaticClass());
  EXPECT_EQ(child->ParentQuarlo, dst.get());
  EXPECT_EQ(child->SortID, 1);
  EXPECT_EQ(child->GetPVString(1), QStringLiteral("srv"));
  // The two roots are of different classes and still count as identical, so the comparison goes by
  // their items.
  EXPECT_TRUE(dst->Compare_ClassIdenticalWith(src.get()));

  // Neither the object itself nor null as the source may empty the target.
  dst->AssignClass(dst.get());
  dst->AssignClass(nullptr);
  EXPECT_EQ(dst->ItemCount(), 4);
  EXPECT_EQ(dst->GetPVWord32(1), 7u);
}

TEST(TG_Quarlo, AssignClassFromOwnChildDoesNotFreeTheSource) {
  auto obj = TGClass_TestService::CreateRoot();
  obj->GetChildObject(3)->SetPVString(1, QStringLiteral("inner"));
  // The source is one of the items that the assignment replaces, so its content has to be taken
  // before the old items go. The four items become one, the child's string.
  obj->AssignClass(obj->GetChildObject(3));
  ASSERT_EQ(obj->ItemCount(), 1);
  EXPECT_EQ(obj->GetPVString(1), QStringLiteral("inner"));
}

TEST(TG_Quarlo, AssignPropertiesByPosition) {
  auto a = TGClass_TestService::CreateRoot();
  auto b = TGClass_TestService::CreateRoot();
  a->SetPVWord32(5, 3);
  a->SetPVBoolean(2, false);
  a->GetChildObject(3)->SetPVString(1, QStringLiteral("x"));
  // Remembered to show that the existing child is filled in place, where AssignClass would create
  // another.
  TG_Quarlo* bChild = b->GetChildObject(3);
  b->AssignProperties(a.get());
  EXPECT_EQ(b->GetPVWord32(5), 3u);
  EXPECT_FALSE(b->GetPVBoolean(2));
  EXPECT_EQ(b->GetChildObject(3), bChild);  // nothing created or freed
  EXPECT_EQ(bChild->GetPVString(1), QStringLiteral("x"));
}

// An item of another kind at the same position is skipped, never converted.
TEST(TG_Quarlo, AssignPropertiesSkipsItemsOfAnotherKind) {
  // The pairs by position are an integer facing a string and a string facing a memo.
  auto target = TG_Quarlo::CreateRoot();
  target->InitProperty<TG_PropertyInt32>(1);
  target->InitProperty<TG_PropertyString>(2);
  target->SetPVInt32(1, 3);
  target->SetPVString(2, QStringLiteral("kept"));
  auto source = TG_Quarlo::CreateRoot();
  source->InitProperty<TG_PropertyString>(1);
  source->InitProperty<TG_PropertyMemo>(2);
  // "12" could be converted to an integer, and the memo holds text like the string it faces. Both
  // are skipped all the same, because only the kind decides.
  source->SetPVString(1, QStringLiteral("12"));
  source->SetPVString(2, QStringLiteral("memo"));
  auto notANumber = TG_Quarlo::CreateRoot();
  notANumber->InitProperty<TG_PropertyString>(1);
  // "abc" would raise an exception if a conversion were tried, so the assignment that does not
  // throw shows that none is.
  notANumber->SetPVString(1, QStringLiteral("abc"));

  EXPECT_NO_THROW(target->AssignProperties(source.get()));
  EXPECT_NO_THROW(target->AssignProperties(notANumber.get()));
  EXPECT_EQ(target->GetPVInt32(1), 3);
  EXPECT_EQ(target->GetPVString(2), QStringLiteral("kept"));
}

TEST(TG_Quarlo, CheckAssignRuntimeClass) {
  auto owner = TG_Quarlo::CreateRoot();
  auto src = TGClass_TestService::CreateRoot();
  src->SetPVWord32(1, 9);
  // Held by the caller's smart pointer. CheckAssignRuntimeClass creates the object if there is
  // none, updates it on later calls and frees it when the source is null.
  TQuarloPtr<TG_Quarlo> member;
  owner->CheckAssignRuntimeClass(src.get(), member);
  ASSERT_TRUE(member);
  EXPECT_EQ(member->ParentQuarlo, owner.get());
  EXPECT_EQ(member->GetPVWord32(1), 9u);
  src->SetPVWord32(1, 10);
  owner->CheckAssignRuntimeClass(src.get(), member);
  EXPECT_EQ(member->GetPVWord32(1), 10u);
  owner->CheckAssignRuntimeClass(nullptr, member);
  EXPECT_FALSE(member);
}

// --- comparison ---------------------------------------------------------------------------

TEST(TG_Quarlo, IdentityComparisonByPosition) {
  auto a = TGClass_TestService::CreateRoot();
  auto b = TGClass_TestService::CreateRoot();
  EXPECT_TRUE(a->Compare_ClassIdenticalWith(b.get()));
  EXPECT_FALSE(a->Compare_ClassIdenticalWith(nullptr));
  // A difference inside a child is enough to make the owners differ.
  b->GetChildObject(3)->SetPVString(1, QStringLiteral("other"));
  EXPECT_FALSE(a->Compare_ClassIdenticalWith(b.get()));
  b->GetChildObject(3)->SetPVString(1, QStringLiteral("localhost"));
  b->InitQuarloClass(TG_Quarlo::StaticClass(), 9);  // equal properties, longer child list
  EXPECT_FALSE(a->Compare_ClassIdenticalWith(b.get()));
  // Only the properties are compared here, so the additional child 9 does not matter.
  EXPECT_TRUE(TG_Quarlo::Compare_ClassPropertiesIdentical(a.get(), b.get()));
}

TEST(TG_Quarlo, PropertiesDifferentListsANumberTwice) {
  auto a = TGClass_TestService::CreateRoot();
  auto b = TGClass_TestService::CreateRoot();
  // Filled beforehand to show that the comparison appends to the list and does not clear it.
  QStringList diff{QStringLiteral("kept")};
  a->SetPVWord32(5, 1);
  EXPECT_TRUE(a->Compare_ClassPropertiesDifferent(b.get(), diff));
  EXPECT_EQ(diff, (QStringList{QStringLiteral("kept"), QStringLiteral("5"), QStringLiteral("5")}));
  EXPECT_FALSE(TG_Quarlo::Compare_ClassPropertiesIdentical(a.get(), b.get()));
  QStringList none;
  b->SetPVWord32(5, 1);
  EXPECT_FALSE(a->Compare_ClassPropertiesDifferent(b.get(), none));
}

// Two objects differing only in a stream property's content are identical: the stream
// kind's variant value is always 0. Checked once the class stream can fill a stream.
// Binary data is compared by its bytes: objects that differ only there are not identical.
TEST(TG_Quarlo, ObjectsDifferingOnlyInStreamContentAreNotIdentical) {
  auto a = TGClass_TestAllKinds::CreateRoot();
  auto b = TGClass_TestAllKinds::CreateRoot();
  // The property takes over the stream; nothing in the test frees it.
  a->SetStreamProperty(9, new TQuarloStream(QByteArray("one")));
  b->SetStreamProperty(9, new TQuarloStream(QByteArray("other content")));
  EXPECT_FALSE(a->Compare_ClassIdenticalWith(b.get()));
  EXPECT_FALSE(TG_Quarlo::Compare_ClassPropertiesIdentical(a.get(), b.get()));
  QStringList diff;
  EXPECT_TRUE(a->Compare_ClassPropertiesDifferent(b.get(), diff));
  EXPECT_FALSE(diff.isEmpty());
  // Equal bytes: identical again.
  b->SetStreamProperty(9, new TQuarloStream(QByteArray("one")));
  EXPECT_TRUE(a->Compare_ClassIdenticalWith(b.get()));
  b->SetStreamProperty(9, new TQuarloStream(QByteArray("other content")));
  // Gives the class the identifier that its saved record carries.
  RegisterQuarloClass(TGClass_TestAllKinds::StaticClass(), 60200);
  EXPECT_NE(a->SaveQuarloClassToBytes(), b->SaveQuarloClassToBytes());
}

// A class that overrides nothing writes an empty object record and reads one back.
TEST(TG_Quarlo, ClassWithoutOverridesWritesAndReadsAnEmptyRecord) {
  auto obj = TG_Quarlo::CreateRoot();
  const QByteArray bytes = obj->SaveQuarloClassToBytes();
  // Pins the stored form byte for byte, so a change to how an object record is written fails here.
  EXPECT_EQ(bytes, QByteArray::fromHex("0100010000000000"));
  // Whatever another class stored, it declares nothing and keeps nothing.
  auto other = TGClass_TestAllKinds::CreateRoot();
  RegisterQuarloClass(TGClass_TestAllKinds::StaticClass(), 60200);
  // The load still reports success although the record's items have no declaration to go to.
  ASSERT_TRUE(obj->LoadQuarloClassFromBytes(other->SaveQuarloClassToBytes()));
  EXPECT_EQ(obj->ItemCount(), 0);
  ASSERT_TRUE(obj->LoadQuarloClassFromBytes(bytes));
  EXPECT_EQ(obj->ItemCount(), 0);
}

// A path property stores the program-data folder as the root macro and reads it expanded.
TEST(TG_Quarlo, PathPropertiesFoldTheProgramDataFolderIntoTheRootMacro) {
  // The folder is set with a closing slash, but the macro stands for it without one:
  // "/srv/quarlo/Layouts/a.qlo" becomes "$%QUARLOROOT$/Layouts/a.qlo".
  SetProgramDataFolder(QStringLiteral("/srv/quarlo/"));
  auto a = TGClass_TestAllKinds::CreateRoot();
  a->SetPVPathString(1, QStringLiteral("/srv/quarlo/Layouts/a.qlo"));
  // The plain read shows what is stored, with the macro; only the path read below expands it.
  EXPECT_EQ(a->GetPVString(1), QStringLiteral("$%QUARLOROOT$/Layouts/a.qlo"));
  EXPECT_EQ(a->GetPVPathString(1), QStringLiteral("/srv/quarlo/Layouts/a.qlo"));
  // A path outside the program-data folder is stored as it is.
  a->SetPVPathString(1, QStringLiteral("/elsewhere/b.qlo"));
  EXPECT_EQ(a->GetPVString(1), QStringLiteral("/elsewhere/b.qlo"));
}
