// Who owns what on the way through the class stream: the memory stream's room beyond its
// size, the loaded items that the declarations take over, and the identifiers of the
// classes that the writer keeps at hand.
#include <gtest/gtest.h>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"
#include "support/TestSupport.h"

namespace {

// 1 Int32, 2 String; a later child 5 of the same class.
class TGClass_OwnLeaf : public TG_Quarlo {
  QUARLO_CLASS(TGClass_OwnLeaf, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    if (InitProperty<TG_PropertyInt32>(1)) SetPVInt32(1, -1);
    if (InitProperty<TG_PropertyString>(2)) SetPVString(2, QStringLiteral("default"));
  }
};

// Declares 1 as a text and keeps every stored text after it as a list; other kinds drop.
class TGClass_OwnList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_OwnList, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitPropertyCollection(TG_PropertyString::StaticClass());
  }
};

// Property 1 and child 5.
class TGClass_OwnParent : public TG_Quarlo {
  QUARLO_CLASS(TGClass_OwnParent, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyWord16>(1);
    InitQuarloClass(TGClass_OwnLeaf::StaticClass(), 5);
  }
};

class StreamOwnership : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterQuarloClass(TGClass_OwnLeaf::StaticClass(), 61001);
    RegisterQuarloClass(TGClass_OwnList::StaticClass(), 61002);
    RegisterQuarloClass(TGClass_OwnParent::StaticClass(), 61003);
  }
};

QStringList Texts(const TG_Quarlo* obj) {
  QStringList out;
  for (const TG_Object* item : obj->Items())
    if (const TG_Property* p = item->AsProperty())
      out << QString::number(p->Ident()) + '=' + p->GetVariantValue().AsString();
  return out;
}

}  // namespace

// Bytes() is always exactly what was written, whatever room the stream keeps beyond it.
TEST(QuarloMemoryStream, ContentIsExactlyTheWrittenBytes) {
  TQuarloStream s;
  for (int i = 0; i < 1000; ++i) {
    const char c = char('a' + i % 26);
    s.Write(&c, 1);
  }
  EXPECT_EQ(s.Size(), 1000);
  EXPECT_EQ(s.Bytes().size(), 1000);
  EXPECT_EQ(s.Bytes().left(3), QByteArray("abc"));

  // Writing inside the content overwrites and does not grow.
  s.SetPosition(1);
  s.Write("XY", 2);
  EXPECT_EQ(s.Size(), 1000);
  EXPECT_EQ(s.Bytes().left(4), QByteArray("aXYd"));

  // After a shrink the old bytes never come back: a gap reads as zeros.
  s.SetSize(2);
  EXPECT_EQ(s.Bytes(), QByteArray("aX"));
  s.Seek(3, TSeekOrigin::End);
  s.Write("z", 1);
  EXPECT_EQ(s.Bytes(), QByteArray("aX\0\0\0z", 6));
  s.SetSize(8);
  EXPECT_EQ(s.Bytes(), QByteArray("aX\0\0\0z\0\0", 8));

  // A copy taken before more writes keeps its own bytes.
  const QByteArray before = s.Bytes();
  s.SetPosition(0);
  s.Write("Q", 1);
  EXPECT_EQ(before.left(1), QByteArray("a"));
  EXPECT_EQ(s.Bytes().left(1), QByteArray("Q"));

  s.Clear();
  EXPECT_EQ(s.Size(), 0);
  EXPECT_TRUE(s.Bytes().isEmpty());
}

TEST(QuarloMemoryStream, TextsAreWrittenAsUTF16LittleEndian) {
  TQuarloStream s;
  TSWriter w(s);
  w.WriteString(QString::fromUtf16(u"A\u00e9\u20ac\U0001F600"));
  EXPECT_EQ(s.Bytes().toHex(), QByteArray("0a000000" "4100" "e900" "ac20" "3dd8" "00de"));
  s.SetPosition(0);
  TSReader r(s);
  EXPECT_EQ(r.ReadString(), QString::fromUtf16(u"A\u00e9\u20ac\U0001F600"));
  EXPECT_EQ(r.Remaining(), 0);
}

// A stream load gives the declarations the loaded items themselves: values, order and what
// is dropped must be as with copies.
TEST_F(StreamOwnership, LoadedValuesReachTheDeclarations) {
  TQuarloStream s;
  {
    TSWriter w(s);
    w.WriteObjectHead(0, 61003, 3);
    w.WritePropertyHead(STag_Int32, 1);  // declared as Word16: the default stays
    w.WriteInt32(9);
    w.WriteObjectHead(5, 61001, 3);
    w.WritePropertyHead(STag_String, 2);
    w.WriteString(QStringLiteral("child"));
    w.WritePropertyHead(STag_Int32, 1);
    w.WriteInt32(42);
    w.WritePropertyHead(STag_Int32, 1);  // the first of a number counts
    w.WriteInt32(43);
    w.WritePropertyHead(STag_Byte, 9);  // not declared: dropped
    w.WriteByte(1);
  }
  auto parent = TGClass_OwnParent::CreateRoot();
  ASSERT_TRUE(parent->LoadQuarloClassFromBytes(s.Bytes()));
  EXPECT_EQ(Texts(parent.get()), QStringList{QStringLiteral("1=0")});
  TG_Quarlo* child = parent->GetChildObject(5);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(Texts(child), (QStringList{QStringLiteral("1=42"), QStringLiteral("2=child")}));
  EXPECT_EQ(child->ParentQuarlo, parent.get());

  // Stored again: declared order, one item per number.
  TQuarloStream again;
  {
    TSWriter w(again);
    w.WriteObjectHead(0, 61003, 2);
    w.WritePropertyHead(STag_Word16, 1);
    w.WriteWord16(0);
    w.WriteObjectHead(5, 61001, 2);
    w.WritePropertyHead(STag_Int32, 1);
    w.WriteInt32(42);
    w.WritePropertyHead(STag_String, 2);
    w.WriteString(QStringLiteral("child"));
  }
  EXPECT_EQ(parent->SaveQuarloClassToBytes().toHex(), again.Bytes().toHex());
}

TEST_F(StreamOwnership, ListKeepsTheStoredOrderOfItsKind) {
  TQuarloStream s;
  {
    TSWriter w(s);
    w.WriteObjectHead(0, 61002, 5);
    w.WritePropertyHead(STag_String, 0);
    w.WriteString(QStringLiteral("a"));
    w.WritePropertyHead(STag_Int32, 0);
    w.WriteInt32(5);
    w.WritePropertyHead(STag_String, 1);
    w.WriteString(QStringLiteral("one"));
    w.WritePropertyHead(STag_String, 0);
    w.WriteString(QStringLiteral("b"));
    w.WritePropertyHead(STag_Memo, 0);
    w.WriteMemo(QStringLiteral("memo"));
  }
  auto list = TGClass_OwnList::CreateRoot();
  ASSERT_TRUE(list->LoadQuarloClassFromBytes(s.Bytes()));
  // Property 1 first (declared), then the remaining texts as stored.
  EXPECT_EQ(Texts(list.get()),
            (QStringList{QStringLiteral("1=one"), QStringLiteral("0=a"), QStringLiteral("0=b")}));
}

// A node that the caller keeps is copied from, never emptied.
TEST_F(StreamOwnership, CallersNodeIsLeftWhole) {
  TQuarloStream s;
  {
    TSWriter w(s);
    w.WriteObjectHead(0, 61001, 2);
    w.WritePropertyHead(STag_Int32, 1);
    w.WriteInt32(7);
    w.WritePropertyHead(STag_String, 2);
    w.WriteString(QStringLiteral("kept"));
  }
  s.SetPosition(0);
  TSReader r(s);
  r.ReadObjectTag();
  auto node = QuarloPtrCast<TG_QuarloLoaded>(TG_QuarloLoaded::StaticClass()->Create());
  node->TGLoad(r);
  ASSERT_FALSE(node->TakeOverItems);

  auto first = TGClass_OwnLeaf::CreateLoaded(node.get(), nullptr);
  auto second = TGClass_OwnLeaf::CreateLoaded(node.get(), nullptr);
  EXPECT_EQ(node->ItemCount(), 2);
  EXPECT_EQ(Texts(first.get()), Texts(second.get()));
  EXPECT_EQ(Texts(second.get()), (QStringList{QStringLiteral("1=7"), QStringLiteral("2=kept")}));
  auto again = TGClass_OwnLeaf::CreateRoot();
  again->ReInitFromLoaded(node.get());
  EXPECT_EQ(Texts(again.get()), Texts(first.get()));
  EXPECT_EQ(node->SaveQuarloClassToBytes().toHex(), s.Bytes().toHex());
}

// The writer remembers class identifiers, but the registry always has the last word.
TEST_F(StreamOwnership, WrittenClassIdentifierFollowsTheRegistry) {
  auto leaf = TGClass_OwnLeaf::CreateRoot();
  EXPECT_EQ(leaf->SaveQuarloClassToBytes().left(4).toHex(), QByteArray("010049ee"));  // 61001
  EXPECT_EQ(leaf->SaveQuarloClassToBytes().left(4).toHex(), QByteArray("010049ee"));

  QuarloClassRegistry().Clear();
  RegisterQuarloClass(TGClass_OwnLeaf::StaticClass(), 61010);
  EXPECT_EQ(leaf->QuarloClassRegGUID(), 61010);
  EXPECT_EQ(leaf->SaveQuarloClassToBytes().left(4).toHex(), QByteArray("010052ee"));

  // Another class under the old identifier does not bring it back.
  QuarloClassRegistry().Clear();
  RegisterQuarloClass(TGClass_OwnList::StaticClass(), 61010);
  try {
    leaf->SaveQuarloClassToBytes();
    ADD_FAILURE() << "a class no longer registered was written";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 3208);
  }
}
