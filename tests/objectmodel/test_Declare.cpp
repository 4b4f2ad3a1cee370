// One declaration per stored item (objectmodel/Quarlo.Declare.h), the typed access of
// objectmodel/Quarlo.TypedAccess.h and the class tables of objectmodel/Quarlo.ClassRegistration.h.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/ProcessState.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloCxViews.h"
#include "support/TestSupport.h"

namespace {

// The one-byte underlying type matches the TG_PropertyByte that the Colour row creates. dc_Red is
// 0 while the row's default is dc_Blue, so a stored zero can be told from a missing value.
enum TDeclColour : quint8 { dc_Red = 0, dc_Green = 1, dc_Blue = 2 };

// Serves both as the item class of TGClass_DeclLeaves and as the parent of TGClass_DeclDerived.
// Its row uses number 1, so the derived class goes on with 2.
class TGClass_DeclLeaf : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DeclLeaf, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Caption))
};

// Has no rows on purpose: it stands for the empty row table, for the foreign item in a collection
// of leaves, and for a class name the committed tables do not know.
class TGClass_DeclOther : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DeclOther, TG_Quarlo)
};

// An Items row carries no number or name of its own. The attribute table lists it as number 0
// under the item class name without its prefix, here "DeclLeaf".
class TGClass_DeclLeaves : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DeclLeaves, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DeclLeaf, tcfb_allbuttons | tcfb_SearchPanel))
};

// Numbers out of order, a child between properties, every way a row can be written.
class TGClass_DeclProbe : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DeclProbe, TG_Quarlo)
  QUARLO_PROPERTIES((String, 3, Title, QStringLiteral("untitled")),
                    (Bool, 1, Enabled, true),
                    (Child, 7, Leaves, TGClass_DeclLeaves, 2),
                    (Enum, 2, Colour, TDeclColour, dc_Blue),
                    (Word16, 5, Port, 80),
                    (Secret, 6, Password),
                    (Real, 4, Factor, , 1042),
                    (Plain(Int32), 8, Hidden))
};

// The same items declared by hand, the way classes were written before.
class TGClass_DeclProbeByHand : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DeclProbeByHand, TG_Quarlo)
 public:
  void InitProperties() override {
    // The parent goes first so that its items precede the ones added here, the same order the
    // derived class is checked for below.
    TG_Quarlo::InitProperties();
    // A default is written only when InitProperty returns true. Items 6, 4 and 8 have no default,
    // so their result is not used.
    if (InitProperty<TG_PropertyString>(3)) SetPVString(3, QStringLiteral("untitled"));
    if (InitProperty<TG_PropertyByte>(1)) SetPVBoolean(1, true);
    // 7 is the child's number and 2 its sort position. The call has to stay between items 1 and 2,
    // because Layout compares the order in which items are made.
    InitQuarloClass(TGClass_DeclLeaves::StaticClass(), 7, 2);
    if (InitProperty<TG_PropertyByte>(2)) SetPVByte(2, dc_Blue);
    if (InitProperty<TG_PropertyWord16>(5)) SetPVWord16(5, 80);
    InitProperty<TG_PropertyString>(6);
    InitProperty<TG_PropertyReal>(4);
    InitProperty<TG_PropertyInt32>(8);
  }
};

// A derived class declares after its parent.
class TGClass_DeclDerived : public TGClass_DeclLeaf {
  QUARLO_CLASS(TGClass_DeclDerived, TGClass_DeclLeaf)
  QUARLO_PROPERTIES((Int32, 2, Amount, 5))
};

// The committed tables do not name these test classes, so each must bring its own identifier;
// registering one without it throws, as the last test shows.
constexpr quint16 kProbeID = 60701, kLeavesID = 60702, kLeafID = 60703, kDerivedID = 60704,
                  kByHandID = 60705, kOtherID = 60706;

// Ident and kind (property class or object class name) of each item, in order.
QStringList Layout(const TG_Quarlo& q) {
  // A property gives its class, as in "3:TG_PropertyString"; an item that is no property gives
  // just "object", as in "7:object", so the class of a child is not compared here.
  QStringList out;
  for (TG_Object* item : q.Items())
    out << QStringLiteral("%1:%2").arg(item->Ident()).arg(
               item->AsProperty() ? item->AsProperty()->ClassName() : QStringLiteral("object"));
  return out;
}

class DeclareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the registrations, so every test starts from the same class tables
    // whatever ran earlier in the process.
    ResetProcessState();
    RegisterObjectModelClasses();
    // Three classes are registered with their JSON form and get an attribute table. The others use
    // QuarloNoForms, which lets a test check that TGClass_DeclDerived has none.
    RegisterQuarloClassTable({{TGClass_DeclProbe::StaticClass(), QuarloJSONForm, kProbeID},
                              {TGClass_DeclLeaves::StaticClass(), QuarloJSONForm, kLeavesID},
                              {TGClass_DeclLeaf::StaticClass(), QuarloJSONForm, kLeafID},
                              {TGClass_DeclDerived::StaticClass(), QuarloNoForms, kDerivedID},
                              {TGClass_DeclProbeByHand::StaticClass(), QuarloNoForms, kByHandID},
                              {TGClass_DeclOther::StaticClass(), QuarloNoForms, kOtherID}});
  }
  void TearDown() override { ResetProcessState(); }
};

}  // namespace

TEST_F(DeclareTest, ItemsFollowTheRowsAsTheHandWrittenDeclarationsDid) {
  auto probe = TGClass_DeclProbe::CreateRoot();
  auto byHand = TGClass_DeclProbeByHand::CreateRoot();
  EXPECT_EQ(Layout(*probe), Layout(*byHand));
  // The literal list also pins the order itself, so a change that hits both classes alike is
  // noticed. Items stand in row order 3, 1, 7, 2, 5, 6, 4, 8, not sorted by number.
  EXPECT_EQ(Layout(*probe), QStringList({"3:TG_PropertyString", "1:TG_PropertyByte", "7:object",
                                         "2:TG_PropertyByte", "5:TG_PropertyWord16",
                                         "6:TG_PropertyString", "4:TG_PropertyReal", "8:TG_PropertyInt32"}));
  // Defaults and the child's sort position as the hand-written class set them.
  EXPECT_EQ(probe->Title(), QStringLiteral("untitled"));
  EXPECT_TRUE(probe->Enabled());
  EXPECT_EQ(probe->Colour(), dc_Blue);
  EXPECT_EQ(probe->Port(), 80);
  EXPECT_EQ(probe->Leaves()->SortID, byHand->GetChildObject(7)->SortID);
  // The parent's rows come first.
  auto derived = TGClass_DeclDerived::CreateRoot();
  EXPECT_EQ(Layout(*derived), QStringList({"1:TG_PropertyString", "2:TG_PropertyInt32"}));
  EXPECT_EQ(derived->Amount(), 5);
}

TEST_F(DeclareTest, AStoredValueSurvivesTheDefaultAndAMissingItemGetsIt) {
  auto probe = TGClass_DeclProbe::CreateRoot();
  // Title, Enabled, Colour and Port get empty, false or zero values that differ from their
  // defaults. A load that took such a value for a missing one would bring back "untitled", true,
  // dc_Blue or 80.
  probe->SetTitle(QString());
  probe->SetEnabled(false);
  probe->SetColour(dc_Red);
  probe->SetPort(0);
  probe->SetPassword(QStringLiteral("s"));
  // The Plain row is read and written by its number here, not through a named accessor.
  probe->SetPVInt32(8, 42);
  const QByteArray bytes = probe->SaveQuarloClassToBytes();

  auto loaded = TGClass_DeclProbe::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  EXPECT_EQ(loaded->Title(), QString());
  EXPECT_FALSE(loaded->Enabled());
  EXPECT_EQ(loaded->Colour(), dc_Red);
  EXPECT_EQ(loaded->Port(), 0);
  EXPECT_EQ(loaded->Password(), QStringLiteral("s"));
  EXPECT_EQ(loaded->GetPVInt32(8), 42);
  // Saving the loaded object must give the same bytes, so the load neither dropped an item nor
  // added one.
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);

  // Stored before properties 1 and 5 existed: they come back with their defaults.
  auto old = TGClass_DeclProbe::CreateRoot();
  // With items 1 and 5 freed before the save, the bytes hold neither. The true and 80 read back
  // below can come only from the defaults, while the stored title wins over "untitled".
  old->FreeObject(1);
  old->FreeObject(5);
  old->SetTitle(QStringLiteral("kept"));
  auto fromOld = TGClass_DeclProbe::CreateRoot();
  ASSERT_TRUE(fromOld->LoadQuarloClassFromBytes(old->SaveQuarloClassToBytes()));
  EXPECT_EQ(fromOld->Title(), QStringLiteral("kept"));
  EXPECT_TRUE(fromOld->Enabled());
  EXPECT_EQ(fromOld->Port(), 80);
}

TEST_F(DeclareTest, TheRowsDescribeTheClass) {
  const TQuarloPropertyDecls& rows = TGClass_DeclProbe::QuarloDeclaredProperties();
  ASSERT_EQ(rows.Count, 8u);
  // The addresses are compared, not the contents: the lookup by class must return the very table
  // the class declares.
  EXPECT_EQ(&QuarloDeclaredRows(TGClass_DeclProbe::StaticClass()), &rows);
  // A class without rows gives a table with Count 0, so callers can use the reference without a
  // special case.
  EXPECT_EQ(QuarloDeclaredRows(TGClass_DeclOther::StaticClass()).Count, 0u);
  // A class without rows of its own does not inherit its parent's table.
  EXPECT_EQ(TGClass_DeclDerived::StaticClass()->Declared, &TGClass_DeclDerived::QuarloDeclaredProperties);
  // Only Amount is counted. Caption belongs to the parent's table, although a derived object holds
  // both items.
  EXPECT_EQ(QuarloDeclaredRows(TGClass_DeclDerived::StaticClass()).Count, 1u);
  ASSERT_NE(rows.Find(4), nullptr);
  // Find goes by number, not position: number 4 is the seventh row. That row leaves its default
  // blank, so 1042 lands in CaptionMsg and SetDefault stays null.
  EXPECT_EQ(rows.Find(4)->CaptionMsg, 1042);
  EXPECT_EQ(rows.Find(4)->SetDefault, nullptr);
  EXPECT_EQ(rows.Find(7)->QuarloClass(), TGClass_DeclLeaves::StaticClass());
  // Password is the Secret row, the one that is also absent from the attribute table checked in
  // the next test.
  EXPECT_FALSE(rows.Find(6)->InForms);
  EXPECT_EQ(rows.Find(9), nullptr);
}

TEST_F(DeclareTest, TheJSONAttributeTableComesFromTheRows) {
  // For a value, kind is the property class; for the child, it is the object class.
  struct Row {
    int ident;
    const char* name;
    const char* kind;
  };
  // What the attribute table written by hand said; the secret is left out.
  const Row expected[] = {{3, "Title", "TG_PropertyString"},  {1, "Enabled", "TG_PropertyByte"},
                          {7, "Leaves", "TGClass_DeclLeaves"}, {2, "Colour", "TG_PropertyByte"},
                          {5, "Port", "TG_PropertyWord16"},    {4, "Factor", "TG_PropertyReal"},
                          {8, "Hidden", "TG_PropertyInt32"}};
  const QList<TQuarloAttribute>& attrs = QuarloAttributes(TGClass_DeclProbe::StaticClass());
  // This must stop the test on a mismatch, since the loop runs to attrs.size() and indexes
  // expected with it. Eight rows less the secret leave seven.
  ASSERT_EQ(attrs.size(), qsizetype(std::size(expected)));
  for (qsizetype i = 0; i < attrs.size(); ++i) {
    EXPECT_EQ(attrs[i].StreamIdent(), expected[i].ident);
    EXPECT_EQ(attrs[i].PropertyName(), QLatin1String(expected[i].name));
    EXPECT_EQ(attrs[i].GClassName(), QLatin1String(expected[i].kind));
  }
  const QList<TQuarloAttribute>& items = QuarloAttributes(TGClass_DeclLeaves::StaticClass());
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0].StreamIdent(), 0);
  EXPECT_EQ(items[0].PropertyName(), QStringLiteral("DeclLeaf"));
  EXPECT_EQ(items[0].GClassName(), QStringLiteral("TGClass_DeclLeaf"));
  // Registered without its JSON form: no table.
  EXPECT_TRUE(QuarloAttributes(TGClass_DeclDerived::StaticClass()).isEmpty());

  // The JSON form round-trips through the table; the secret stays out of it.
  auto probe = TGClass_DeclProbe::CreateRoot();
  // The password needs a recognisable value, or its absence from the text would prove nothing.
  probe->SetPassword(QStringLiteral("secret"));
  probe->SetTitle(QStringLiteral("T"));
  AddItemOf<TGClass_DeclLeaf>(probe->Leaves())->SetCaption(QStringLiteral("L"));
  const QString text = SaveToClassJSONString(*probe);
  EXPECT_FALSE(text.contains(QStringLiteral("secret")));
  auto back = TGClass_DeclProbe::CreateRoot();
  LoadFromClassJSONString(*back, text);
  EXPECT_EQ(back->Title(), QStringLiteral("T"));
  // Stops the test before item 0 is read from an empty collection.
  ASSERT_EQ(back->Leaves()->Count(), 1);
  EXPECT_EQ(ItemAs<TGClass_DeclLeaf>(back->Leaves(), 0)->Caption(), QStringLiteral("L"));
}

TEST_F(DeclareTest, ACollectionRowDescribesTheCollection) {
  auto leaves = TGClass_DeclLeaves::CreateRoot();
  TCollectionOptions options;
  leaves->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, TGClass_DeclLeaf::StaticClass());
  EXPECT_EQ(options.CollectionFrameOption, tcfb_allbuttons | tcfb_SearchPanel);
  auto plain = TGClass_DeclOther::CreateRoot();
  // The same options object is passed again, still holding the leaf class and flags from the first
  // call. The empty results therefore show that the call resets both fields.
  plain->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, nullptr);
  EXPECT_EQ(options.CollectionFrameOption, TCollectionFrameOptions());
}

TEST_F(DeclareTest, TypedAccessChecksTheClass) {
  auto leaves = TGClass_DeclLeaves::CreateRoot();
  TGClass_DeclLeaf* first = AddItemOf<TGClass_DeclLeaf>(leaves.get());
  // A foreign class between the two leaves gives positions 0 leaf, 1 other, 2 leaf. ItemsOf has to
  // skip the middle one and still reach the last.
  leaves->AddClassToCollection(TGClass_DeclOther::StaticClass());
  TGClass_DeclLeaf* second = AddItemOf<TGClass_DeclLeaf>(leaves.get());
  first->SetCaption(QStringLiteral("a"));
  second->SetCaption(QStringLiteral("b"));

  QStringList captions;
  for (TGClass_DeclLeaf* leaf : ItemsOf<TGClass_DeclLeaf>(leaves.get())) captions << leaf->Caption();
  EXPECT_EQ(captions, QStringList({"a", "b"}));
  EXPECT_EQ(ItemsOf<TGClass_DeclLeaf>(leaves.get()).ToList().size(), 2);
  // A null owner counts as an empty range, so a loop over it simply does not run.
  EXPECT_TRUE(ItemsOf<TGClass_DeclLeaf>(nullptr).empty());

  TG_Quarlo* other = leaves->CollectionItemClass(1);
  EXPECT_EQ(QuarloDynCast<TGClass_DeclLeaf>(other), nullptr);
  // The cast gives the null pointer a static type. QuarloDynCast answers null for a null object as
  // well as for one of the wrong class.
  EXPECT_EQ(QuarloDynCast<TGClass_DeclLeaf>(static_cast<TG_Quarlo*>(nullptr)), nullptr);
  EXPECT_EQ(QuarloDynCast<TGClass_DeclLeaf>(leaves->CollectionItemClass(0)), first);
  EXPECT_EQ(QuarloCast<TGClass_DeclLeaf>(leaves->CollectionItemClass(2)), second);
  EXPECT_EQ(ParentAs<TGClass_DeclLeaves>(first), leaves.get());
  // Where QuarloDynCast returns null, QuarloCast ends the process, so use it only where the class
  // is certain. EXPECT_DEATH runs the call in a child process and matches the text against its
  // error output.
  EXPECT_DEATH(QuarloCast<TGClass_DeclLeaf>(other), "TGClass_DeclOther is no TGClass_DeclLeaf");
  EXPECT_DEATH(QuarloCast<TGClass_DeclLeaf>(static_cast<TG_Quarlo*>(nullptr)), "null object");
}

TEST_F(DeclareTest, AClassTableRefusesWhatTheCommittedTablesContradict) {
  // 100 is TGClass_SingleSign in the committed table.
  EXPECT_THROW(RegisterQuarloClassTable({{TGClass_DeclOther::StaticClass(), QuarloNoForms, 100}}),
               std::runtime_error);
  // The refused row must leave entry 100 as it was.
  EXPECT_EQ(QuarloClassRegistry().EntryByGUID(100)->QuarloClassName, QStringLiteral("TGClass_SingleSign"));
  // A class the tables do not name needs an identifier of its own.
  ResetProcessState();
  // SetUp gave TGClass_DeclOther the identifier 60706. Only the object model classes are
  // registered again, so the next row really names a class without an identifier.
  RegisterObjectModelClasses();
  EXPECT_THROW(RegisterQuarloClassTable({{TGClass_DeclOther::StaticClass()}}), std::runtime_error);
  // A class the tables name takes their identifier; running the table again changes nothing.
  EXPECT_NO_THROW(RegisterObjectModelClasses());
  // Both directions are checked: from name to number, and from number to class.
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClassGUID(QStringLiteral("TGClass_QuarloCxView")), 1083);
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(1083), TGClass_QuarloCxView::StaticClass());
}
