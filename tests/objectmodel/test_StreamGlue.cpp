// Objects through the binary class stream: records, headers, layouts of one class, damaged
// streams, nodes of classes not built, files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "objectmodel/Quarlo.ClassIDs.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"
#include "support/TestSupport.h"
#include "AllKindsTestClass.h"

namespace {

// A message entry: 1 number, 2 German text, 3 English text.
class TGClass_TestMessageEntry : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestMessageEntry, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyWord32>(1);
    InitProperty<TG_PropertyString>(2);
    InitProperty<TG_PropertyString>(3);
  }
};

// A configuration whose streams carry the header of the service configuration.
class TGClass_TestServiceConfig : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_TestServiceConfig, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    if (InitProperty<TG_PropertyWord16>(1)) SetPVWord16(1, 8080);
  }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override {
    OldStreamClassID = 0;
    return SharedStmIdf(u"QuarloServiceConfiguration");
  }
};

class TGClass_TestChild : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestChild, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    if (InitProperty<TG_PropertyString>(1)) SetPVString(1, QStringLiteral("child default"));
  }
};

// Two layouts of one stored class. Old: 1 Int32, 2 String, 3 Real.
// New: 1 Int32, 2 Word16 (kind changed), 4 Memo (added), child 5; 3 is gone.
class TGClass_TestLayoutOld : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestLayoutOld, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    if (InitProperty<TG_PropertyInt32>(1)) SetPVInt32(1, -1);
    if (InitProperty<TG_PropertyString>(2)) SetPVString(2, QStringLiteral("old default"));
    if (InitProperty<TG_PropertyReal>(3)) SetPVReal(3, 0.5);
  }
};
class TGClass_TestLayoutNew : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestLayoutNew, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    if (InitProperty<TG_PropertyInt32>(1)) SetPVInt32(1, -2);
    if (InitProperty<TG_PropertyWord16>(2)) SetPVWord16(2, 7);
    if (InitProperty<TG_PropertyMemo>(4)) SetPVString(4, QStringLiteral("new default"));
    InitQuarloClass(TGClass_TestChild::StaticClass(), 5);
  }
};

// Every property kind, and a stream.
class TGClass_TestAllKindsStore : public TGClass_TestAllKinds {
  QUARLO_CLASS(TGClass_TestAllKindsStore, TGClass_TestAllKinds)
 public:
  void InitProperties() override {
    TGClass_TestAllKinds::InitProperties();
    InitQuarloClass(TGClass_TestChild::StaticClass(), 13);
  }
};

// Keeps every stored child whatever its class, as a collection does.
class TGClass_TestHolder : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestHolder, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    if (!LoadedQuarlo()) return;
    for (TG_Object* item : LoadedQuarlo()->Items()) {
      TG_Quarlo* q = item->AsQuarlo();
      if (!q) continue;
      if (TQuarloPtr<TG_Quarlo> obj =
              CreateQuarloFromLoadedNode(static_cast<TG_QuarloLoaded*>(q), this))
        ReInsertObject(obj.release());
    }
  }
};

// A plain note, a note that commits a pending value before it is written, and a holder
// that stores a plain note before a tracked one, so that the plain one's class is asked first.
class TGClass_TestPlainNote : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestPlainNote, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    if (InitProperty<TG_PropertyInt32>(1)) SetPVInt32(1, 1);
  }
};
class TGClass_TestTrackedNote : public TGClass_TestPlainNote, public IQuarloChangeTracker {
  QUARLO_CLASS(TGClass_TestTrackedNote, TGClass_TestPlainNote)
 public:
  bool Pending = false;
  qint32 PendingValue = 0;
  int Commits = 0;
  bool Modified() override { return Pending; }
  void DoCommit() override {
    SetPVInt32(1, PendingValue);
    Pending = false;
    ++Commits;
  }
};
class TGClass_TestNoteHolder : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestNoteHolder, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitQuarloClass(TGClass_TestPlainNote::StaticClass(), 1);
    InitQuarloClass(TGClass_TestTrackedNote::StaticClass(), 2);
    InitQuarloClass(TGClass_TestPlainNote::StaticClass(), 3);
  }
};

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

QByteArray Store(TG_Quarlo* obj) { return obj->SaveQuarloClassToBytes(); }

void RegisterTestClasses() {
  RegisterQuarloClass(TGClass_TestMessageEntry::StaticClass(), 440);
  RegisterQuarloClass(TGClass_TestServiceConfig::StaticClass(), 1226);
  RegisterQuarloClass(TGClass_TestChild::StaticClass(), 60001);
  RegisterQuarloClass(TGClass_TestLayoutOld::StaticClass(), 60002);
  RegisterQuarloClass(TGClass_TestLayoutNew::StaticClass(), 60003);
  RegisterQuarloClass(TGClass_TestAllKindsStore::StaticClass(), 60004);
  RegisterQuarloClass(TGClass_TestHolder::StaticClass(), 60005);
  RegisterQuarloClass(TGClass_TestPlainNote::StaticClass(), 61085);
  RegisterQuarloClass(TGClass_TestTrackedNote::StaticClass(), 61086);
  RegisterQuarloClass(TGClass_TestNoteHolder::StaticClass(), 61087);
}

class StreamGlue : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }
};

QByteArray MessageEntryBytes() {
  return Hex("0100b80103000000") + Hex("07014d0b0000") + Hex("020212000000") +
         QByteArray("u\0n\0b\0e\0k\0a\0n\0n\0t\0", 18) + Hex("02030e000000") +
         QByteArray("u\0n\0k\0n\0o\0w\0n\0", 14);
}

}  // namespace

TEST_F(StreamGlue, MessageEntryIsTheDocumentedBytesAndLoadsBack) {
  auto entry = TGClass_TestMessageEntry::CreateRoot();
  entry->SetPVWord32(1, 2893);
  entry->SetPVString(2, QStringLiteral("unbekannt"));
  entry->SetPVString(3, QStringLiteral("unknown"));
  const QByteArray bytes = Store(entry.get());
  EXPECT_EQ(bytes.size(), 58);
  EXPECT_EQ(bytes.toHex(), MessageEntryBytes().toHex());

  auto back = TGClass_TestMessageEntry::CreateRoot();
  TQuarloStream s(bytes);
  back->LoadQuarloClassFromStream(s);
  EXPECT_EQ(s.Position(), 58);
  EXPECT_EQ(back->GetPVWord32(1), 2893u);
  EXPECT_EQ(back->GetPVString(2), QStringLiteral("unbekannt"));
  EXPECT_EQ(back->GetPVString(3), QStringLiteral("unknown"));
  EXPECT_EQ(back->LoadedQuarlo(), nullptr);
}

TEST_F(StreamGlue, EmptyObjectAndUnregisteredClass) {
  auto root = TG_Quarlo::CreateRoot();
  EXPECT_EQ(Store(root.get()).toHex(), QByteArray("0100010000000000"));
  auto child = TG_Quarlo::CreateChild(root.get());
  child->SetIdent(9);
  TQuarloStream s;
  TSWriter w(s);
  child->TGStore(w);
  EXPECT_EQ(s.Bytes().toHex(), QByteArray("0109010000000000"));

  ResetProcessState();  // the test classes are no longer registered
  auto entry = TGClass_TestMessageEntry::CreateRoot();
  try {
    Store(entry.get());
    ADD_FAILURE() << "stored";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 3208);
  }
}

// Before and after hooks of a store run, also when the store fails.
class TGClass_TestHooks : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestHooks, TG_Quarlo)
 public:
  int Before = 0, After = 0;
  void BeforeTGStore() override { ++Before; }
  void AfterTGStore() override { ++After; }
};

TEST_F(StreamGlue, StoreHooksRunAlsoOnFailure) {
  auto obj = TGClass_TestHooks::CreateRoot();  // not registered: the store fails
  EXPECT_THROW(Store(obj.get()), EQuarloError);
  EXPECT_EQ(obj->Before, 1);
  EXPECT_EQ(obj->After, 1);
}

// Whether an object commits before its record depends on its own class, not on the class of
// the objects written before it; every store of a changed object commits it again.
TEST_F(StreamGlue, ChangedObjectsCommitBeforeTheirRecord) {
  auto holder = TGClass_TestNoteHolder::CreateRoot();
  auto* tracked = static_cast<TGClass_TestTrackedNote*>(holder->GetChildObject(2));
  ASSERT_NE(tracked, nullptr);
  const auto storedValue = [](const QByteArray& bytes, int child) {
    auto back = TGClass_TestNoteHolder::CreateRoot();
    EXPECT_TRUE(back->LoadQuarloClassFromBytes(bytes));
    return back->GetChildObject(child)->GetPVInt32(1);
  };

  const QByteArray unchanged = Store(holder.get());
  EXPECT_EQ(tracked->Commits, 0);
  EXPECT_EQ(storedValue(unchanged, 2), 1);

  for (const qint32 value : {70000, -5}) {
    tracked->Pending = true;
    tracked->PendingValue = value;
    const QByteArray bytes = Store(holder.get());
    EXPECT_EQ(storedValue(bytes, 2), value);
    EXPECT_EQ(storedValue(bytes, 1), 1);
    EXPECT_EQ(storedValue(bytes, 3), 1);
    EXPECT_EQ(bytes.size(), unchanged.size());
  }
  EXPECT_EQ(tracked->Commits, 2);
  Store(holder.get());  // nothing pending
  EXPECT_EQ(tracked->Commits, 2);
}

TEST_F(StreamGlue, HeaderOfTheServiceConfiguration) {
  auto cfg = TGClass_TestServiceConfig::CreateRoot();
  cfg->SetPVWord16(1, 443);
  const QByteArray bytes = Store(cfg.get());
  const QByteArray header = Hex("00001a00") + QByteArray("QuarloServiceConfiguration") + Hex("0700");
  ASSERT_EQ(header.size(), 32);
  EXPECT_EQ(bytes.left(32).toHex(), header.toHex());
  EXPECT_EQ(bytes.mid(32).toHex(), QByteArray("0100ca0401000000" "0601bb01"));

  auto back = TGClass_TestServiceConfig::CreateRoot();
  TQuarloStream s(bytes);
  EXPECT_EQ(s.CheckStream(SharedStmIdf(u"QuarloServiceConfiguration")).VHi, 7);
  back->LoadQuarloClassFromStream(s);
  EXPECT_EQ(back->GetPVWord16(1), 443);

  // A class with a header cannot read a stream without one.
  auto plain = TGClass_TestServiceConfig::CreateRoot();
  TQuarloStream noHeader(bytes.mid(32));
  EXPECT_THROW(plain->LoadQuarloClassFromStream(noHeader), EQuarloError);
  EXPECT_EQ(plain->GetPVWord16(1), 8080);
}

TEST_F(StreamGlue, AllKindsRoundTrip) {
  auto a = TGClass_TestAllKindsStore::CreateRoot();
  a->SetPVString(1, QStringLiteral("Grüße ☺"));
  a->SetPVByte(2, 255);
  a->SetPVInt16(3, -32768);
  a->SetPVInt32(4, -7);
  a->SetPVWord16(5, 65535);
  a->SetPVWord32(6, 4000000000u);
  a->SetPVReal(7, -1.25e300);
  a->SetPVTDateTime(8, TDateTime(45000.75));
  a->SetStreamProperty(9, new TQuarloStream(QByteArray("\0\1\2bytes", 8)));
  a->SetPVString(10, QStringLiteral("line 1\r\nline 2"));
  a->SetPVTTime(11, 0.5);
  a->SetPVUInt64(12, 0xFFFFFFFFFFFFFFFFull);
  a->GetChildObject(13)->SetPVString(1, QStringLiteral("inner"));
  const QByteArray bytes = Store(a.get());

  auto b = TGClass_TestAllKindsStore::CreateRoot();
  ASSERT_TRUE(b->LoadQuarloClassFromBytes(bytes));
  EXPECT_EQ(Store(b.get()), bytes);
  EXPECT_TRUE(a->Compare_ClassIdenticalWith(b.get()));
  ASSERT_NE(b->GetStreamProperty(9), nullptr);
  EXPECT_EQ(b->GetStreamProperty(9)->Bytes(), QByteArray("\0\1\2bytes", 8));
  EXPECT_EQ(b->GetPVUInt64(12), 0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(b->GetChildObject(13)->GetPVString(1), QStringLiteral("inner"));
  EXPECT_FALSE(b->LoadQuarloClassFromBytes({}));

  // Empty values: a text with no bytes, a stream property without data.
  auto e = TGClass_TestAllKindsStore::CreateRoot();
  const QByteArray empty = Store(e.get());
  EXPECT_EQ(empty.mid(8, 6).toHex(), QByteArray("020100000000"));
  EXPECT_NE(empty.indexOf(Hex("0a0900000000")), -1);
  auto f = TGClass_TestAllKindsStore::CreateRoot();
  f->PrepareStreamProperty(9);
  EXPECT_EQ(Store(f.get()), empty);  // a stream of size 0 writes a zero count as well
  ASSERT_TRUE(a->LoadQuarloClassFromBytes(empty));
  EXPECT_EQ(a->GetStreamProperty(9), nullptr);
}

TEST_F(StreamGlue, OlderAndNewerLayoutsLoadIntoEachOther) {
  auto old = TGClass_TestLayoutOld::CreateRoot();
  old->SetPVInt32(1, 11);
  old->SetPVString(2, QStringLiteral("kept?"));
  old->SetPVReal(3, 3.5);
  auto neu = TGClass_TestLayoutNew::CreateRoot();
  ASSERT_TRUE(neu->LoadQuarloClassFromBytes(Store(old.get())));
  EXPECT_EQ(neu->GetPVInt32(1), 11);                           // same number and kind
  EXPECT_EQ(neu->GetPVWord16(2), 7);                           // other kind: default
  EXPECT_EQ(neu->GetPVString(4), QStringLiteral("new default"));  // missing: default
  EXPECT_EQ(neu->FindProperty(3), nullptr);                    // undeclared: dropped
  ASSERT_NE(neu->GetChildObject(5), nullptr);
  EXPECT_EQ(neu->GetChildObject(5)->GetPVString(1), QStringLiteral("child default"));
  EXPECT_EQ(neu->ItemCount(), 4);

  neu->SetPVInt32(1, 22);
  neu->SetPVWord16(2, 9);
  neu->GetChildObject(5)->SetPVString(1, QStringLiteral("stored child"));
  auto back = TGClass_TestLayoutOld::CreateRoot();
  back->SetPVReal(3, 99);
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(Store(neu.get())));
  EXPECT_EQ(back->GetPVInt32(1), 22);
  EXPECT_EQ(back->GetPVString(2), QStringLiteral("old default"));
  EXPECT_EQ(back->GetPVReal(3), 0.5);  // the load re-declares: defaults, not the old value
  EXPECT_EQ(back->ItemCount(), 3);
  EXPECT_EQ(back->GetChildObject(5), nullptr);

  // The new layout read again keeps its stored child.
  auto again = TGClass_TestLayoutNew::CreateRoot();
  ASSERT_TRUE(again->LoadQuarloClassFromBytes(Store(neu.get())));
  EXPECT_EQ(again->GetChildObject(5)->GetPVString(1), QStringLiteral("stored child"));
}

TEST_F(StreamGlue, DamagedStreamsLeaveTheTargetUntouched) {
  auto src = TGClass_TestAllKindsStore::CreateRoot();
  src->SetPVString(1, QStringLiteral("text"));
  src->SetStreamProperty(9, new TQuarloStream(QByteArray(40, 'x')));
  src->GetChildObject(13)->SetPVString(1, QStringLiteral("inner"));
  const QByteArray good = Store(src.get());

  auto target = TGClass_TestAllKindsStore::CreateRoot();
  target->SetPVInt32(4, 1234);
  target->GetChildObject(13)->SetPVString(1, QStringLiteral("mine"));
  const QByteArray before = Store(target.get());
  TG_Quarlo* childBefore = target->GetChildObject(13);

  std::vector<QByteArray> damaged;
  for (qsizetype n = 0; n < good.size(); ++n) damaged.push_back(good.left(n));
  QByteArray badTag = good;
  badTag[8] = 13;  // first item tag
  damaged.push_back(badTag);
  badTag[8] = 15;
  damaged.push_back(badTag);
  QByteArray notAnObject = good;
  notAnObject[0] = 2;
  damaged.push_back(notAnObject);
  QByteArray hugeCount = good;
  hugeCount[4] = char(0xff);
  hugeCount[5] = char(0xff);
  hugeCount[6] = char(0xff);
  hugeCount[7] = 0x7f;
  damaged.push_back(hugeCount);

  for (const QByteArray& bytes : damaged) {
    SCOPED_TRACE(bytes.size());
    TQuarloStream s(bytes);
    if (bytes.isEmpty()) {
      EXPECT_FALSE(target->LoadQuarloClassFromBytes(bytes));
      continue;
    }
    try {
      target->LoadQuarloClassFromStream(s);
      ADD_FAILURE() << "loaded";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), QX_StreamBadBlock);
    }
    EXPECT_EQ(target->LoadedQuarlo(), nullptr);
    EXPECT_EQ(target->GetChildObject(13), childBefore);
  }
  EXPECT_EQ(Store(target.get()), before);
}

TEST_F(StreamGlue, NodesOfClassesNotBuiltWriteBackWhatWasRead) {
  RegisterQuarloClassIDs();  // 100 and 976 are known there but not built here
  ASSERT_EQ(QuarloClassRegistry().GetQuarloClass(100), nullptr);
  ASSERT_NE(QuarloClassRegistry().EntryByGUID(976), nullptr);

  // Holder (60005) with a text, a built child (60001), an opaque child of 100 holding
  // every kind and a nested opaque child of 976 with a property stream.
  TQuarloStream s;
  {
    TSWriter w(s);
    w.WriteObjectHead(0, 60005, 4);
    w.WritePropertyHead(STag_String, 1);
    w.WriteString(QStringLiteral("holder"));
    w.WriteObjectHead(0, 60001, 1);
    w.WritePropertyHead(STag_String, 1);
    w.WriteString(QStringLiteral("built"));
    w.WriteObjectHead(0, 100, 13);
    w.WritePropertyHead(STag_String, 1);
    w.WriteString(QStringLiteral("sign"));
    w.WritePropertyHead(STag_Byte, 2);
    w.WriteByte(0xAB);
    w.WritePropertyHead(STag_Int16, 3);
    w.WriteInt16(-3);
    w.WritePropertyHead(STag_Int32, 4);
    w.WriteInt32(-4);
    w.WritePropertyHead(STag_Word16, 5);
    w.WriteWord16(5);
    w.WritePropertyHead(STag_Word32, 6);
    w.WriteWord32(6);
    w.WritePropertyHead(STag_Real, 7);
    w.WriteDouble(-0.0);
    w.WritePropertyHead(STag_DateTime, 8);
    w.WriteDouble(45000.5);
    w.WritePropertyHead(STag_Memo, 9);
    w.WriteMemo(QStringLiteral("memo"));
    w.WritePropertyHead(STag_Time, 10);
    w.WriteDouble(0.25);
    w.WritePropertyHead(STag_UInt64, 11);
    w.WriteUInt64(0x0102030405060708ull);
    w.WritePropertyHead(STag_Int32, 11);  // a number twice is kept as it is
    w.WriteInt32(77);
    w.WriteObjectHead(7, 976, 1);
    w.WritePropertyHead(STag_Stream, 1);
    TQuarloStream data(QByteArray("\xff\x00payload", 9));
    w.WriteStreamValue(&data);
    w.WriteObjectHead(3, 100, 0);
  }
  const QByteArray stored = s.Bytes();

  auto holder = TGClass_TestHolder::CreateRoot();
  ASSERT_TRUE(holder->LoadQuarloClassFromBytes(stored));
  ASSERT_EQ(holder->ItemCount(), 4);
  ASSERT_NE(holder->Items()[1]->AsQuarlo(), nullptr);
  ASSERT_NE(holder->Items()[2]->AsQuarlo(), nullptr);
  EXPECT_EQ(holder->Items()[1]->AsQuarlo()->ClassType(), TGClass_TestChild::StaticClass());
  EXPECT_TRUE(holder->Items()[2]->AsQuarlo()->InheritsFrom(TG_QuarloLoaded::StaticClass()));
  EXPECT_EQ(holder->Items()[3]->Ident(), 3);
  EXPECT_EQ(Store(holder.get()).toHex(), stored.toHex());

  // A copy of the configuration writes the same bytes.
  auto copy = TGClass_TestHolder::CreateRoot();
  copy->AssignClass(holder.get());
  EXPECT_EQ(Store(copy.get()).toHex(), stored.toHex());

  // An identifier unknown to the tables is skipped.
  QByteArray unknown = stored;
  const QByteArray opaqueHead = Hex("01006400");  // object, number 0, class 100
  const qsizetype at = unknown.indexOf(opaqueHead);
  ASSERT_GT(at, 0);
  unknown[at + 2] = 99;
  auto skipped = TGClass_TestHolder::CreateRoot();
  ASSERT_TRUE(skipped->LoadQuarloClassFromBytes(unknown));
  ASSERT_EQ(skipped->ItemCount(), 3);
  EXPECT_EQ(skipped->Items()[2]->Ident(), 3);
}

TEST_F(StreamGlue, StreamPropertyOwnsItsStream) {
  auto a = TGClass_TestAllKindsStore::CreateRoot();
  auto* p = static_cast<TG_PropertyStream*>(a->FindProperty(9));
  EXPECT_TRUE(p->IsEmptyValue());
  a->PrepareStreamProperty(9);
  ASSERT_NE(p->Data(), nullptr);
  EXPECT_TRUE(p->IsEmptyValue());
  p->Data()->Write("abc", 3);
  EXPECT_FALSE(p->IsEmptyValue());
  TQuarloStream* held = p->Data();
  a->PrepareStreamProperty(9);  // empties the same stream
  EXPECT_EQ(p->Data(), held);
  EXPECT_EQ(held->Size(), 0);

  // Setting the held stream again keeps it; another one replaces it.
  a->SetStreamProperty(9, held);
  EXPECT_EQ(p->Data(), held);
  a->SetStreamProperty(9, new TQuarloStream(QByteArray("xyz")));
  EXPECT_EQ(p->Data()->Bytes(), QByteArray("xyz"));
  a->SetStreamProperty(1, new TQuarloStream(QByteArray("lost")));  // not a stream: freed
  a->SetStreamProperty(99, new TQuarloStream);                     // missing: freed

  // A copy holds its own stream with the whole content, read from the start.
  auto b = TGClass_TestAllKindsStore::CreateRoot();
  p->Data()->SetPosition(2);
  b->FindProperty(9)->AssignValue(*p);
  ASSERT_NE(b->GetStreamProperty(9), nullptr);
  EXPECT_NE(b->GetStreamProperty(9), p->Data());
  EXPECT_EQ(b->GetStreamProperty(9)->Bytes(), QByteArray("xyz"));
  p->AssignStream(p->Data());  // its own stream: content kept
  EXPECT_EQ(p->Data()->Bytes(), QByteArray("xyz"));
  TQuarloStream empty;
  p->AssignStream(&empty);
  EXPECT_EQ(p->Data(), nullptr);
  b->FindProperty(9)->AssignValue(*a->FindProperty(4));  // another kind changes nothing
  EXPECT_EQ(b->GetStreamProperty(9)->Bytes(), QByteArray("xyz"));
}

TEST_F(StreamGlue, TextAndAbstractLoads) {
  auto entry = TGClass_TestMessageEntry::CreateRoot();
  EXPECT_FALSE(entry->LoadQuarloClassFromString(QString()));
  // Bytes below 0x80 survive the code page, so a stream of such bytes loads from a text.
  const QByteArray bytes = Hex("0100b801010000000701" "41000000");
  ASSERT_TRUE(entry->LoadQuarloClassFromString(QString::fromLatin1(bytes)));
  EXPECT_EQ(entry->GetPVWord32(1), 0x41u);

  // A stream whose header the caller describes is copied, not re-declared.
  const QByteArray abstract =
      Hex("4706" "0300") + QByteArray("ABC") + Hex("0203") + Hex("0100b80101000000" "0709" "05000000");
  auto target = TGClass_TestMessageEntry::CreateRoot();
  TQuarloStream s(abstract);
  target->LoadAbstractQuarloClassFromStream(s, 1607, 2, 2);
  ASSERT_EQ(target->ItemCount(), 1);
  EXPECT_EQ(target->GetPVWord32(9), 5u);
  EXPECT_EQ(target->LoadedQuarlo(), nullptr);
  struct Case {
    int id, hi, lo;
  } bad[] = {{1605, 2, 2}, {1607, 3, 0}, {1607, 1, 4}};
  for (const Case& c : bad) {
    SCOPED_TRACE(c.id * 100 + c.hi * 10 + c.lo);
    TQuarloStream t(abstract);
    EXPECT_THROW(target->LoadAbstractQuarloClassFromStream(t, c.id, c.hi, c.lo), EQuarloError);
  }
}

// A class-stream file that does not load says so: on top the line that it could not be opened,
// with the file's name, then the check's line where the header did not fit, then each cause
// once (a cut file's bad block not twice). The error keeps the number of its cause.
static QString StreamMessages(int AIdent) {
  switch (AIdent) {
    case QX_StreamVersionTooNew: return QStringLiteral("The version of the file is higher than %d.%d.");
    case QX_StreamCheckFailed: return QStringLiteral("Upon checking the file %s an error was found.");
    case QX_StreamBadBlock: return QStringLiteral("The file has an internal error (bad block).");
    case QX_StreamWrongObjectType: return QStringLiteral("The object type is not %s.");
    case QX_StreamUnableToOpenFile: return QStringLiteral("Unable to open file %s.");
    case QX_StreamFileDoesNotExist: return QStringLiteral("The file %s does not exist.");
    default: return {};
  }
}

TEST_F(StreamGlue, AFailedFileLoadSaysWhatHappenedOnce) {
  SetResStrLookup(StreamMessages);
  const auto text = [](quint16 AIdent, const QString& AName = QString()) {
    return StreamMessages(AIdent).replace(QStringLiteral("%s"), AName);
  };
  QTemporaryDir dir;
  auto cfg = TGClass_TestServiceConfig::CreateRoot();
  const QString good = dir.filePath(QStringLiteral("good.cfg"));
  cfg->SaveQuarloClassToFile(good);
  QFile in(good);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  in.close();
  QByteArray newer = bytes;
  newer[30] = 8;
  QByteArray foreign = bytes;
  ASSERT_TRUE(foreign.contains("QuarloServiceConfiguration"));
  foreign.replace(QByteArray("QuarloServiceConfiguration"), QByteArray("QuarloServiceConfiguratioX"));
  const struct {
    const char* What;
    QByteArray Bytes;
    bool Write;
    quint16 Error;
    quint16 Under;  // the line below the top one
    int BadBlocks;
  } cases[] = {
      {"cut three bytes short", bytes.left(bytes.size() - 3), true, QX_StreamBadBlock, QX_StreamBadBlock, 1},
      {"cut before the end", bytes.left(bytes.size() - 1), true, QX_StreamBadBlock, QX_StreamBadBlock, 1},
      {"newer version", newer, true, QX_StreamVersionTooNew, QX_StreamCheckFailed, 0},
      {"another stream", foreign, true, 0, QX_StreamCheckFailed, 0},
      {"missing", {}, false, QX_StreamFileDoesNotExist, QX_StreamFileDoesNotExist, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const QString name = dir.filePath(QStringLiteral("case.cfg"));
    QFile::remove(name);
    if (c.Write) {
      QFile out(name);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(c.Bytes);
    }
    try {
      TGClass_TestServiceConfig::CreateRoot()->LoadQuarloClassFromFile(name, true);
      ADD_FAILURE() << "loaded";
    } catch (const EQuarloError& e) {
      if (c.Error != 0) {
        EXPECT_EQ(e.QXError(), c.Error);
      }
      QStringList lines;
      ErrorLinesToStringsNewestFirst(e, lines);
      ASSERT_GE(lines.size(), 2) << lines.join(u'|').toStdString();
      EXPECT_EQ(lines.first(), text(QX_StreamUnableToOpenFile, name)) << lines.join(u'|').toStdString();
      EXPECT_EQ(lines[1], text(c.Under, name)) << lines.join(u'|').toStdString();
      EXPECT_EQ(lines.count(text(QX_StreamBadBlock)), c.BadBlocks) << lines.join(u'|').toStdString();
      EXPECT_EQ(lines.removeDuplicates(), 0) << "each cause once: " << lines.join(u'|').toStdString();
    }
  }
  SetResStrLookup(nullptr);
}

TEST_F(StreamGlue, FilesAreReplacedWholeAndAFailedLoadIsNeverOverwritten) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("service.cfg"));
  auto cfg = TGClass_TestServiceConfig::CreateRoot();
  cfg->SetPVWord16(1, 1);
  cfg->SaveQuarloClassToFile(name);
  auto back = TGClass_TestServiceConfig::CreateRoot();
  back->LoadQuarloClassFromFile(name, true);
  EXPECT_EQ(back->GetPVWord16(1), 1);

  // Newer than the class writes: the load fails with the file line on top.
  QByteArray newer = Store(cfg.get());
  newer[30] = 8;
  {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(newer);
  }
  auto failed = TGClass_TestServiceConfig::CreateRoot();
  try {
    failed->LoadQuarloClassFromFile(name, true);
    ADD_FAILURE() << "loaded";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_StreamVersionTooNew);
    EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
  }
  EXPECT_EQ(failed->GetPVWord16(1), 8080);

  // Saving the defaults over it is refused; the stored bytes stay.
  try {
    failed->SaveQuarloClassToFile(name);
    ADD_FAILURE() << "saved";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_StreamCheckFailed);
  }
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), newer);
  f.close();

  // Once the file is gone (or changed by someone), saving works again.
  QFile::remove(name);
  failed->SaveQuarloClassToFile(name);
  back->LoadQuarloClassFromFile(name, true);
  EXPECT_EQ(back->GetPVWord16(1), 8080);

  // A damaged file and a missing one both fail with 1686 above them.
  auto missing = TGClass_TestServiceConfig::CreateRoot();
  try {
    missing->LoadQuarloClassFromFile(dir.filePath(QStringLiteral("none.cfg")), false);
    ADD_FAILURE() << "loaded";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_StreamFileDoesNotExist);
  }
}
