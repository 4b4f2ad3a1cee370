// A class stream record declared straight from the stream gives the same objects, the same
// hook order and the same view through LoadedQuarlo() as a record first read into a loaded
// node and declared from that node; a damaged record at any depth changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"
#include "support/TestSupport.h"

namespace {

QStringList& Log() {
  static QStringList log;
  return log;
}

// What a loaded node holds, item by item: "p<number>:<tag>" or "o<number>:<class id>".
QString Describe(const TG_QuarloLoaded* node) {
  if (!node) return QStringLiteral("none");
  QStringList out;
  for (const TG_Object* item : node->Items()) {
    if (const TG_Property* p = item->AsProperty())
      out << QStringLiteral("p%1:%2").arg(int(p->Ident())).arg(int(p->PropertyClass()->Tag));
    else
      out << QStringLiteral("o%1:%2")
                 .arg(int(item->Ident()))
                 .arg(static_cast<const TG_QuarloLoaded*>(item->AsQuarlo())->LoadedQuarloClassID);
  }
  return out.join(u' ');
}

class TGClass_DLLeaf : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DLLeaf, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name, QStringLiteral("none")),
                    (Int32, 2, Number, 7))
 public:
  void AfterTGLoad() override {
    TG_Quarlo::AfterTGLoad();
    Log() << QStringLiteral("leaf %1 %2 %3").arg(Name()).arg(Number()).arg(ItemCount());
  }
};

// Declared rows only: two properties, a child and a collection of leaves.
class TGClass_DLHolder : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DLHolder, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Caption),
                    (Int32, 2, Count, 5),
                    (Child, 3, Inner, TGClass_DLLeaf),
                    (Items, TGClass_DLLeaf))
 public:
  void AfterTGLoad() override {
    TG_Quarlo::AfterTGLoad();
    Log() << QStringLiteral("holder %1").arg(ItemCount());
  }
};

// Every declaration function by hand, without a look at the loaded record.
class TGClass_DLVariant : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DLVariant, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyInt32>(2);
    Log() << QStringLiteral("has 9: %1, has 2: %2").arg(LoaderHasClass(9)).arg(LoaderHasClass(2));
    TG_Quarlo* v = InitVariantQuarloClass(4);
    Log() << QStringLiteral("variant %1").arg(v->ClassName());
    InitQuarloClass(TGClass_DLLeaf::StaticClass(), 3);
    InitProperty<TG_PropertyString>(3);  // where the record may hold a child
    InitProperty<TG_PropertyString>(6);  // where the record may hold another kind
    InitPropertyCollection(TG_PropertyWord32::StaticClass());
    LoadClassCollection(TGClass_DLLeaf::StaticClass());
    LoadClassCollection(TG_Quarlo::StaticClass());
  }
};

// Reads LoadedQuarlo() between its declarations, as some classes do.
class TGClass_DLHand : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DLHand, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    Log() << QStringLiteral("hand sees [%1]").arg(Describe(LoadedQuarlo()));
    InitProperty<TG_PropertyInt32>(2);
    InitQuarloClass(TGClass_DLLeaf::StaticClass(), 3);
    Log() << QStringLiteral("hand then [%1]").arg(Describe(LoadedQuarlo()));
    Log() << QStringLiteral("has 3: %1").arg(LoaderHasClass(3));
    InitVariantQuarloClass(4);
    InitPropertyCollection(TG_PropertyWord32::StaticClass());
    LoadClassCollection(TG_Quarlo::StaticClass());
  }
  void AfterTGLoad() override {
    TG_Quarlo::AfterTGLoad();
    Log() << QStringLiteral("hand after [%1]").arg(Describe(LoadedQuarlo()));
  }
};

// Registered so that owners find it, never made.
class TGClass_DLAbstract : public TG_Quarlo {
  QUARLO_ABSTRACT_CLASS(TGClass_DLAbstract, TG_Quarlo)
};

// A leaf of its own kind: a list of leaves takes it.
class TGClass_DLLeafKind : public TGClass_DLLeaf {
  QUARLO_CLASS(TGClass_DLLeafKind, TGClass_DLLeaf)
};

constexpr quint16 kLeafID = 61101;
constexpr quint16 kHolderID = 61102;
constexpr quint16 kVariantID = 61103;
constexpr quint16 kHandID = 61104;
constexpr quint16 kNotBuiltID = 61105;  // registered by name, no class
constexpr quint16 kAbstractID = 61106;
constexpr quint16 kLeafKindID = 61107;
constexpr quint16 kUnknownID = 61199;   // not registered

using TWrite = std::function<void(TSWriter&)>;

void Str(TSWriter& w, quint8 ident, const QString& v) {
  w.WritePropertyHead(STag_String, ident);
  w.WriteString(v);
}
void I32(TSWriter& w, quint8 ident, qint32 v) {
  w.WritePropertyHead(STag_Int32, ident);
  w.WriteInt32(v);
}
void W32(TSWriter& w, quint8 ident, quint32 v) {
  w.WritePropertyHead(STag_Word32, ident);
  w.WriteWord32(v);
}
void Leaf(TSWriter& w, quint8 ident, const QString& name, qint32 number, quint16 cls = kLeafID) {
  w.WriteObjectHead(ident, cls, 2);
  I32(w, 2, number);  // out of declared order
  Str(w, 1, name);
}

QByteArray Record(quint16 cls, qint32 count, const TWrite& items) {
  TQuarloStream s;
  TSWriter w(s);
  w.WriteObjectHead(0, cls, count);
  items(w);
  return s.Bytes();
}

struct TCase {
  const char* Name;
  TG_QuarloClass Target;
  quint16 ClassID;
  qint32 Count;
  TWrite Items;
};

std::vector<TCase> Cases() {
  const TG_QuarloClass holder = TGClass_DLHolder::StaticClass();
  const TG_QuarloClass variant = TGClass_DLVariant::StaticClass();
  const TG_QuarloClass hand = TGClass_DLHand::StaticClass();
  return {
      {"empty record", holder, kHolderID, 0, [](TSWriter&) {}},
      {"items out of declared order", holder, kHolderID, 4,
       [](TSWriter& w) {
         Leaf(w, 0, QStringLiteral("c1"), 11);
         Leaf(w, 3, QStringLiteral("inner"), 3);
         I32(w, 2, 42);
         Str(w, 1, QStringLiteral("cap"));
       }},
      {"two items with one number", holder, kHolderID, 3,
       [](TSWriter& w) {
         Str(w, 1, QStringLiteral("first"));
         Str(w, 1, QStringLiteral("second"));
         I32(w, 2, 9);
       }},
      {"a property of another kind under a declared number", holder, kHolderID, 2,
       [](TSWriter& w) {
         W32(w, 2, 77);
         I32(w, 2, 78);
       }},
      {"a property where a child is declared, the child after it", holder, kHolderID, 2,
       [](TSWriter& w) {
         Str(w, 3, QStringLiteral("not a child"));
         Leaf(w, 3, QStringLiteral("late"), 1);
       }},
      {"a child record where a property is declared", holder, kHolderID, 2,
       [](TSWriter& w) {
         Leaf(w, 1, QStringLiteral("in place of a text"), 1);
         Str(w, 1, QStringLiteral("text after it"));
       }},
      {"collection with unknown and unbuilt classes", holder, kHolderID, 4,
       [](TSWriter& w) {
         Leaf(w, 0, QStringLiteral("a"), 1);
         Leaf(w, 0, QStringLiteral("unknown"), 2, kUnknownID);
         Leaf(w, 0, QStringLiteral("unbuilt"), 3, kNotBuiltID);
         Leaf(w, 0, QStringLiteral("b"), 4);
       }},
      {"nested collections", holder, kHolderID, 2,
       [](TSWriter& w) {
         w.WriteObjectHead(0, kLeafID, 2);
         Str(w, 1, QStringLiteral("outer"));
         Leaf(w, 0, QStringLiteral("kept by the node only"), 5);
         Leaf(w, 3, QStringLiteral("inner"), 6);
       }},
      {"every declaration by hand", variant, kVariantID, 10,
       [](TSWriter& w) {
         Str(w, 6, QStringLiteral("six"));
         W32(w, 8, 1);
         Leaf(w, 3, QStringLiteral("child"), 3);
         Str(w, 3, QStringLiteral("text three"));
         W32(w, 8, 2);
         Leaf(w, 4, QStringLiteral("variant"), 4);
         I32(w, 2, -2);
         Leaf(w, 0, QStringLiteral("x"), 10);
         Leaf(w, 0, QStringLiteral("unbuilt"), 11, kNotBuiltID);
         I32(w, 9, 9);
       }},
      {"variant of an unbuilt class, then a known one", variant, kVariantID, 2,
       [](TSWriter& w) {
         Leaf(w, 4, QStringLiteral("unbuilt"), 4, kNotBuiltID);
         Leaf(w, 4, QStringLiteral("second"), 4);
       }},
      {"variant of an unknown class", variant, kVariantID, 1,
       [](TSWriter& w) { Leaf(w, 4, QStringLiteral("unknown"), 4, kUnknownID); }},
      {"hand-written class reads the record between declarations", hand, kHandID, 8,
       [](TSWriter& w) {
         W32(w, 8, 1);
         Str(w, 1, QStringLiteral("one"));
         Leaf(w, 3, QStringLiteral("three"), 3);
         Str(w, 1, QStringLiteral("one again"));
         I32(w, 2, 2);
         Leaf(w, 4, QStringLiteral("four"), 4);
         W32(w, 8, 2);
         Leaf(w, 0, QStringLiteral("item"), 5);
       }},
      {"hand-written class, empty record", hand, kHandID, 0, [](TSWriter&) {}},
      // The child's declared properties stand after 70 others; made again as a collection
      // item, the record must still show them as taken.
      {"a long child record made twice", holder, kHolderID, 1,
       [](TSWriter& w) {
         w.WriteObjectHead(3, kLeafID, 72);
         for (quint32 i = 0; i < 70; ++i) W32(w, quint8(10 + i), i);
         I32(w, 2, 21);
         Str(w, 1, QStringLiteral("long"));
       }},
  };
}

// The objects and hooks of a load straight from the stream.
struct TLoaded {
  QByteArray Written;
  QStringList Hooks;
};

TLoaded LoadDirect(const TCase& c, const QByteArray& bytes) {
  Log().clear();
  TQuarloPtr<TG_Quarlo> target = c.Target->CreateRoot();
  Log().clear();
  TQuarloStream s(bytes);
  TSReader reader(s);
  target->LoadFromReader(reader);
  EXPECT_EQ(s.Position(), bytes.size()) << c.Name;
  EXPECT_EQ(target->LoadedQuarlo(), nullptr) << c.Name;
  return {target->SaveQuarloClassToBytes(), Log()};
}

// The same record read into a loaded tree first, then declared from the tree.
TLoaded LoadThroughNode(const TCase& c, const QByteArray& bytes) {
  TQuarloPtr<TG_QuarloLoaded> node =
      QuarloPtrCast<TG_QuarloLoaded>(TG_QuarloLoaded::StaticClass()->CreateForAssign(nullptr));
  node->TakeOverItems = true;
  TQuarloStream s(bytes);
  TSReader reader(s);
  reader.ReadObjectTag();
  node->TGLoad(reader);
  TQuarloPtr<TG_Quarlo> target = c.Target->CreateRoot();
  Log().clear();
  target->ReInitFromLoaded(node.get());
  return {target->SaveQuarloClassToBytes(), Log()};
}

class StreamDirectLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterQuarloClass(TGClass_DLLeaf::StaticClass(), kLeafID);
    RegisterQuarloClass(TGClass_DLHolder::StaticClass(), kHolderID);
    RegisterQuarloClass(TGClass_DLVariant::StaticClass(), kVariantID);
    RegisterQuarloClass(TGClass_DLHand::StaticClass(), kHandID);
    RegisterQuarloClassName(QStringLiteral("TGClass_DLNotBuilt"), kNotBuiltID);
    RegisterQuarloClass(TGClass_DLAbstract::StaticClass(), kAbstractID);
    RegisterQuarloClass(TGClass_DLLeafKind::StaticClass(), kLeafKindID);
  }
};

TEST_F(StreamDirectLoad, DeclaresWhatTheLoadedTreeDeclares) {
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    const QByteArray bytes = Record(c.ClassID, c.Count, c.Items);
    const TLoaded direct = LoadDirect(c, bytes);
    const TLoaded viaNode = LoadThroughNode(c, bytes);
    EXPECT_EQ(direct.Written.toHex(), viaNode.Written.toHex());
    EXPECT_EQ(direct.Hooks, viaNode.Hooks);
  }
}

// A few of the cases spelled out, so that a fault shared by both paths shows as well.
TEST_F(StreamDirectLoad, TakesItemsByNumberKindAndOrder) {
  const std::vector<TCase> cases = Cases();
  auto load = [&](int i) {
    TQuarloPtr<TG_Quarlo> target = cases[size_t(i)].Target->CreateRoot();
    Log().clear();
    target->LoadQuarloClassFromBytes(Record(cases[size_t(i)].ClassID, cases[size_t(i)].Count,
                                            cases[size_t(i)].Items));
    return target;
  };
  {
    TQuarloPtr<TG_Quarlo> t = load(1);  // out of order
    auto* h = static_cast<TGClass_DLHolder*>(t.get());
    EXPECT_EQ(h->Caption(), QStringLiteral("cap"));
    EXPECT_EQ(h->Count(), 42);
    EXPECT_EQ(h->Inner()->Name(), QStringLiteral("inner"));
    EXPECT_EQ(h->Inner()->Number(), 3);
    EXPECT_EQ(t->ItemCount(), 5);  // 3 declared, the collection item, and the child 3 again
  }
  {
    TQuarloPtr<TG_Quarlo> t = load(2);  // two texts with number 1: the first is taken
    EXPECT_EQ(t->GetPVString(1), QStringLiteral("first"));
  }
  {
    TQuarloPtr<TG_Quarlo> t = load(3);  // a Word32 stands first under number 2: the default
    EXPECT_EQ(t->GetPVInt32(2), 5);
  }
  {
    // A collection of one class takes only records of that class (the declared child 3 is
    // new, as no record has that number).
    TQuarloPtr<TG_Quarlo> t = load(6);
    QStringList classes;
    for (TG_Object* item : t->Items())
      if (TG_Quarlo* q = item->AsQuarlo()) classes << q->ClassName() + u' ' + q->GetPVString(1);
    EXPECT_EQ(classes.join(u','),
              QStringLiteral("TGClass_DLLeaf none,TGClass_DLLeaf a,TGClass_DLLeaf b"));
  }
  {
    load(9);  // the variant of a class that is registered but not built keeps its record
    EXPECT_TRUE(Log().contains(QStringLiteral("variant TG_QuarloLoaded"))) << Log().join(u'|').toStdString();
    load(10);  // an unknown class gives a plain object
    EXPECT_TRUE(Log().contains(QStringLiteral("variant TG_Quarlo"))) << Log().join(u'|').toStdString();
  }
  {
    load(11);  // the hand-written class sees what the declarations have not taken yet
    ASSERT_GE(Log().size(), 2);
    EXPECT_EQ(Log()[0], QStringLiteral("hand sees [p8:7 o3:61101 p1:2 p2:5 o4:61101 p8:7 o0:61101]"));
    EXPECT_EQ(Log()[1], QStringLiteral("leaf three 3 2"));
  }
  {
    TQuarloPtr<TG_Quarlo> t = load(13);  // a long child record, then the same as an item
    auto* h = static_cast<TGClass_DLHolder*>(t.get());
    EXPECT_EQ(h->Inner()->Name(), QStringLiteral("long"));
    EXPECT_EQ(h->Inner()->Number(), 21);
    ASSERT_EQ(t->ItemCount(), 4);
    const TG_Quarlo* again = t->Items()[3]->AsQuarlo();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPVString(1), QStringLiteral("none"));
    EXPECT_EQ(again->GetPVInt32(2), 7);
  }
}

// Damage at each depth: the read error, the target as it was, and the stream where it was.
TEST_F(StreamDirectLoad, DamagedRecordChangesNothing) {
  const TWrite nested = [](TSWriter& w) {
    Str(w, 1, QStringLiteral("top"));
    w.WriteObjectHead(3, kLeafID, 2);
    Str(w, 1, QStringLiteral("depth one"));
    w.WriteObjectHead(0, kLeafID, 1);
    Str(w, 1, QStringLiteral("depth two"));
  };
  const QByteArray good = Record(kHolderID, 2, nested);
  // Positions of the three text lengths (after tag and number) and of the nested heads.
  // Head 8 bytes; a text item is tag, number, length (4) and two bytes per character.
  const qsizetype top = 8 + 2;                // the length of "top"
  const qsizetype one = 8 + 2 + 4 + 6;        // the head of the first child
  const qsizetype two = one + 8 + 2 + 4 + 18;  // the head of the grandchild
  ASSERT_EQ(good.size(), two + 8 + 2 + 4 + 18);
  ASSERT_EQ(good[one], char(STag_Object));
  ASSERT_EQ(good[two], char(STag_Object));
  struct TDamage {
    const char* Name;
    std::function<void(QByteArray&)> Apply;
  };
  const std::vector<TDamage> damages = {
      {"cut inside the top record", [](QByteArray& b) { b.chop(b.size() - 12); }},
      {"cut inside the first child", [&](QByteArray& b) { b.truncate(one + 9); }},
      {"cut inside the grandchild", [](QByteArray& b) { b.chop(3); }},
      {"odd text length at the top", [&](QByteArray& b) { b[top] = 3; }},
      {"text longer than the stream in the grandchild", [&](QByteArray& b) { b[two + 10] = 0x7e; }},
      {"bad tag in the first child", [&](QByteArray& b) { b[one + 8] = 13; }},
      {"count beyond the bytes in the first child", [&](QByteArray& b) { b[one + 6] = 0x7f; }},
      {"count of the grandchild too high", [&](QByteArray& b) { b[two + 4] = 2; }},
  };
  for (const TDamage& d : damages) {
    SCOPED_TRACE(d.Name);
    QByteArray bytes = good;
    d.Apply(bytes);
    TQuarloPtr<TG_Quarlo> target = TGClass_DLHolder::CreateRoot();
    static_cast<TGClass_DLHolder*>(target.get())->SetCaption(QStringLiteral("before"));
    const QByteArray before = target->SaveQuarloClassToBytes();
    Log().clear();
    TQuarloStream s(bytes);
    TSReader reader(s);
    EXPECT_EQ(ErrorOf([&] { target->LoadFromReader(reader); }), QX_StreamBadBlock);
    EXPECT_EQ(target->SaveQuarloClassToBytes().toHex(), before.toHex());
    EXPECT_TRUE(Log().isEmpty()) << Log().join(u'|').toStdString();
    EXPECT_EQ(target->LoadedQuarlo(), nullptr);
    // The same bytes are refused by the node reader as well.
    TQuarloPtr<TG_QuarloLoaded> node = TG_QuarloLoaded::CreateRoot();
    EXPECT_EQ(ErrorOf([&] { node->LoadQuarloClassFromBytes(bytes); }), QX_StreamBadBlock);
  }
  // The undamaged record loads.
  TQuarloPtr<TG_Quarlo> target = TGClass_DLHolder::CreateRoot();
  target->LoadQuarloClassFromBytes(good);
  EXPECT_EQ(static_cast<TGClass_DLHolder*>(target.get())->Inner()->Name(), QStringLiteral("depth one"));
}

// Nesting as deep as the reader allows loads; one level deeper is refused.
TEST_F(StreamDirectLoad, NestingLimit) {
  for (int depth : {StreamMaxObjectNesting, StreamMaxObjectNesting + 1}) {
    SCOPED_TRACE(depth);
    TQuarloStream s;
    TSWriter w(s);
    for (int i = 0; i < depth; ++i) w.WriteObjectHead(3, i == 0 ? kHolderID : kLeafID, i + 1 < depth ? 1 : 0);
    TQuarloPtr<TG_Quarlo> target = TGClass_DLHolder::CreateRoot();
    const quint16 error = ErrorOf([&] { target->LoadQuarloClassFromBytes(s.Bytes()); });
    EXPECT_EQ(error, depth > StreamMaxObjectNesting ? QX_StreamBadBlock : 0);
  }
}

// The texts of old streams (8-bit, 16-bit lengths) take the same path.
TEST_F(StreamDirectLoad, OldTextMode) {
  TQuarloStream s;
  TSWriter w(s);
  w.WriteObjectHead(0, kLeafID, 2);
  w.WritePropertyHead(STag_String, 1);
  w.WriteWord16(3);
  w.Write("abc", 3);
  I32(w, 2, 12);
  TQuarloPtr<TG_Quarlo> target = TGClass_DLLeaf::CreateRoot();
  {
    const TStreamStringModeScope mode(0);
    target->LoadQuarloClassFromBytes(s.Bytes());
  }
  EXPECT_EQ(static_cast<TGClass_DLLeaf*>(target.get())->Name(), QStringLiteral("abc"));
  EXPECT_EQ(static_cast<TGClass_DLLeaf*>(target.get())->Number(), 12);
  // In the current mode the same bytes hold a text length far beyond the record's end.
  EXPECT_EQ(ErrorOf([&] { target->LoadQuarloClassFromBytes(s.Bytes()); }), QX_StreamBadBlock);
  EXPECT_EQ(static_cast<TGClass_DLLeaf*>(target.get())->Name(), QStringLiteral("abc"));
}

}  // namespace

// A record naming a class that is never made (every abstract base registered), as a
// collection item or as a variant child, or an item of another class in a list of leaves, is
// a damaged stream: 1631, and the target keeps what it held, on both load paths.
TEST_F(StreamDirectLoad, ClassNeverMadeOrItemOfAnotherClassIsRefused) {
  std::vector<quint16> abstract;
  for (quint32 id = 1; id <= 0xFFFF; ++id)
    if (TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(quint16(id)); cls && !cls->Construct)
      abstract.push_back(quint16(id));
  ASSERT_FALSE(abstract.empty());
  struct TRefused {
    std::string Name;
    TG_QuarloClass Target;
    quint16 ClassID;
    TWrite Items;
  };
  std::vector<TRefused> refused;
  for (quint16 id : abstract) {
    refused.push_back({"collection item of class " + std::to_string(id), TGClass_DLVariant::StaticClass(),
                       kVariantID, [id](TSWriter& w) { Leaf(w, 0, QStringLiteral("abstract"), 1, id); }});
    refused.push_back({"variant child of class " + std::to_string(id), TGClass_DLVariant::StaticClass(),
                       kVariantID, [id](TSWriter& w) { Leaf(w, 4, QStringLiteral("abstract"), 1, id); }});
  }
  for (const TRefused& c : refused) {
    SCOPED_TRACE(c.Name);
    const QByteArray bytes = Record(c.ClassID, 1, c.Items);
    const QByteArray good = Record(c.ClassID, 1, [](TSWriter& w) { Leaf(w, 0, QStringLiteral("kept"), 8); });
    for (bool throughNode : {false, true}) {
      SCOPED_TRACE(throughNode ? "through a loaded node" : "straight from the stream");
      TQuarloPtr<TG_Quarlo> target = c.Target->CreateRoot();
      target->LoadQuarloClassFromBytes(good);
      const QByteArray before = target->SaveQuarloClassToBytes();
      ASSERT_TRUE(before.contains("k\0e\0p\0t\0"));
      TQuarloPtr<TG_QuarloLoaded> node = TG_QuarloLoaded::CreateRoot();
      node->LoadQuarloClassFromBytes(bytes);
      EXPECT_EQ(ErrorOf([&] {
                  if (throughNode)
                    target->ReInitFromLoaded(node.get());
                  else
                    target->LoadQuarloClassFromBytes(bytes);
                }),
                QX_StreamBadBlock);
      EXPECT_EQ(target->SaveQuarloClassToBytes().toHex(), before.toHex());
      EXPECT_EQ(ErrorOf([&] { c.Target->CreateLoaded(node.get(), nullptr); }), QX_StreamBadBlock);
    }
  }
  // An item of a registered class foreign to the list is left out; the items around it load.
  const QByteArray foreign = Record(kHolderID, 3, [](TSWriter& w) {
    Leaf(w, 0, QStringLiteral("first"), 1);
    Leaf(w, 0, QStringLiteral("foreign"), 2, kHandID);
    Leaf(w, 0, QStringLiteral("last"), 3);
  });
  for (bool throughNode : {false, true}) {
    SCOPED_TRACE(throughNode ? "an item of another class through a loaded node" : "an item of another class");
    TQuarloPtr<TG_Quarlo> target = TGClass_DLHolder::CreateRoot();
    TQuarloPtr<TG_QuarloLoaded> node = TG_QuarloLoaded::CreateRoot();
    node->LoadQuarloClassFromBytes(foreign);
    EXPECT_EQ(ErrorOf([&] {
                if (throughNode)
                  target->ReInitFromLoaded(node.get());
                else
                  target->LoadQuarloClassFromBytes(foreign);
              }),
              0);
    QStringList names;
    for (TGClass_DLLeaf* leaf : ItemsOf<TGClass_DLLeaf>(target.get())) names << leaf->Name();
    EXPECT_EQ(names, (QStringList{"none", "first", "last"})) << "the inner leaf, then the two items";
  }
  // A leaf of a kind derived from the leaf is a leaf.
  TQuarloPtr<TG_Quarlo> holder = TGClass_DLHolder::CreateRoot();
  holder->LoadQuarloClassFromBytes(
      Record(kHolderID, 1, [](TSWriter& w) { Leaf(w, 0, QStringLiteral("kind"), 2, kLeafKindID); }));
  int kinds = 0;
  for (TGClass_DLLeafKind* leaf : ItemsOf<TGClass_DLLeafKind>(holder.get())) {
    EXPECT_EQ(leaf->Name(), QStringLiteral("kind"));
    ++kinds;
  }
  EXPECT_EQ(kinds, 1);
}
