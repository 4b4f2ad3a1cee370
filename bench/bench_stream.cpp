// Writing and reading a tree of 100,000 objects with mixed properties through the class
// stream, beside the same values through QDataStream.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDataStream>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"

namespace {

constexpr int kGroups = 1000;
constexpr int kPerGroup = 99;  // 1 root + 1,000 groups + 99,000 leaves = 100,001 objects

class TGClass_BenchLeaf : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BenchLeaf, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Caption),
                    (Int32, 2, Number),
                    (Real, 3, Factor),
                    (Byte, 4, Flags),
                    (DateTime, 5, Stamp))
};

// Holds every stored child of the leaf class, as a collection does.
class TGClass_BenchGroup : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BenchGroup, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyWord32>(2);
    if (!LoadedQuarlo()) return;
    for (TG_Object* item : LoadedQuarlo()->Items())
      if (TG_Quarlo* q = item->AsQuarlo())
        if (TQuarloPtr<TG_Quarlo> obj =
                CreateQuarloFromLoadedNode(static_cast<TG_QuarloLoaded*>(q), this))
          ReInsertObject(obj.release());
  }
};

void Register() {
  static const bool done = [] {
    RegisterQuarloClass(TGClass_BenchLeaf::StaticClass(), 60001);
    RegisterQuarloClass(TGClass_BenchGroup::StaticClass(), 60002);
    return true;
  }();
  (void)done;
}

QString LeafName(int g, int i) { return QStringLiteral("Sample %1-%2").arg(g).arg(i); }

TQuarloPtr<TGClass_BenchGroup> BuildTree() {
  Register();
  auto root = TGClass_BenchGroup::CreateRoot();
  root->SetPVString(1, QStringLiteral("root"));
  for (int g = 0; g < kGroups; ++g) {
    TQuarloPtr<TG_Quarlo> group = TGClass_BenchGroup::CreateChild(root.get());
    group->SetPVString(1, QStringLiteral("Group %1").arg(g));
    group->SetPVWord32(2, quint32(g));
    for (int i = 0; i < kPerGroup; ++i) {
      TQuarloPtr<TG_Quarlo> leaf = TGClass_BenchLeaf::CreateChild(group.get());
      leaf->SetPVString(1, LeafName(g, i));
      leaf->SetPVInt32(2, g * 1000 + i);
      leaf->SetPVReal(3, g + i / 100.0);
      leaf->SetPVByte(4, quint8(i));
      leaf->SetPVTDateTime(5, TDateTime(45000 + i));
      group->ReInsertObject(leaf.release());
    }
    root->ReInsertObject(group.release());
  }
  return root;
}

TG_Quarlo* Tree() {
  static TQuarloPtr<TGClass_BenchGroup> tree = BuildTree();
  return tree.get();
}

// The same values in QDataStream form: each object its class id, item count and values.
void WriteDataStream(QDataStream& out, TG_Quarlo* obj) {
  out << quint16(obj->ClassType() == TGClass_BenchLeaf::StaticClass() ? 60001 : 60002)
      << qint32(obj->ItemCount());
  for (TG_Object* item : obj->Items()) {
    if (TG_Quarlo* q = item->AsQuarlo()) {
      WriteDataStream(out, q);
      continue;
    }
    const TG_Property* p = item->AsProperty();
    out << p->Ident();
    if (p->PropertyClass() == TG_PropertyString::StaticClass())
      out << static_cast<const TG_PropertyString*>(p)->Value();
    else if (p->PropertyClass() == TG_PropertyInt32::StaticClass())
      out << static_cast<const TG_PropertyInt32*>(p)->Value();
    else if (p->PropertyClass() == TG_PropertyWord32::StaticClass())
      out << static_cast<const TG_PropertyWord32*>(p)->Value();
    else if (p->PropertyClass() == TG_PropertyReal::StaticClass())
      out << static_cast<const TG_PropertyReal*>(p)->Value();
    else if (p->PropertyClass() == TG_PropertyByte::StaticClass())
      out << static_cast<const TG_PropertyByte*>(p)->Value();
    else if (p->PropertyClass() == TG_PropertyDateTime::StaticClass())
      out << static_cast<const TG_PropertyDateTime*>(p)->Value();
  }
}

// Reads into a fresh tree of the same classes, one object at a time.
TQuarloPtr<TG_Quarlo> ReadDataStream(QDataStream& in, TG_Quarlo* parent) {
  quint16 cls = 0;
  qint32 count = 0;
  in >> cls >> count;
  TQuarloPtr<TG_Quarlo> obj = cls == 60001 ? TQuarloPtr<TG_Quarlo>(TGClass_BenchLeaf::CreateChild(parent))
                                           : TQuarloPtr<TG_Quarlo>(TGClass_BenchGroup::CreateChild(parent));
  const bool leaf = cls == 60001;
  const int properties = leaf ? 5 : 2;
  for (int i = 0; i < properties; ++i) {
    quint8 ident = 0;
    in >> ident;
    TG_Property* p = obj->FindProperty(ident);
    if (p->PropertyClass() == TG_PropertyString::StaticClass()) {
      QString s;
      in >> s;
      static_cast<TG_PropertyString*>(p)->SetValue(s);
    } else if (p->PropertyClass() == TG_PropertyInt32::StaticClass()) {
      qint32 v;
      in >> v;
      static_cast<TG_PropertyInt32*>(p)->SetValue(v);
    } else if (p->PropertyClass() == TG_PropertyWord32::StaticClass()) {
      quint32 v;
      in >> v;
      static_cast<TG_PropertyWord32*>(p)->SetValue(v);
    } else if (p->PropertyClass() == TG_PropertyReal::StaticClass()) {
      double v;
      in >> v;
      static_cast<TG_PropertyReal*>(p)->SetValue(v);
    } else if (p->PropertyClass() == TG_PropertyByte::StaticClass()) {
      quint8 v;
      in >> v;
      static_cast<TG_PropertyByte*>(p)->SetValue(v);
    } else {
      double v;
      in >> v;
      static_cast<TG_PropertyDateTime*>(p)->SetValue(TDateTime(v));
    }
  }
  for (int i = properties; i < count; ++i) obj->ReInsertObject(ReadDataStream(in, obj.get()).release());
  return obj;
}

void BM_ClassStreamWrite(benchmark::State& state) {
  TG_Quarlo* tree = Tree();
  qint64 bytes = 0;
  for (auto _ : state) {
    QByteArray out = tree->SaveQuarloClassToBytes();
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["stream_bytes"] = double(bytes);
}

void BM_ClassStreamRead(benchmark::State& state) {
  const QByteArray bytes = Tree()->SaveQuarloClassToBytes();
  for (auto _ : state) {
    auto target = TGClass_BenchGroup::CreateRoot();
    target->LoadQuarloClassFromBytes(bytes);
    if (target->ItemCount() != 2 + kGroups) state.SkipWithError("tree not read back");
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_DataStreamWrite(benchmark::State& state) {
  TG_Quarlo* tree = Tree();
  qint64 bytes = 0;
  for (auto _ : state) {
    QByteArray out;
    QDataStream ds(&out, QIODevice::WriteOnly);
    ds.setByteOrder(QDataStream::LittleEndian);
    WriteDataStream(ds, tree);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["stream_bytes"] = double(bytes);
}

void BM_DataStreamRead(benchmark::State& state) {
  QByteArray bytes;
  {
    QDataStream ds(&bytes, QIODevice::WriteOnly);
    ds.setByteOrder(QDataStream::LittleEndian);
    WriteDataStream(ds, Tree());
  }
  for (auto _ : state) {
    QDataStream ds(bytes);
    ds.setByteOrder(QDataStream::LittleEndian);
    TQuarloPtr<TG_Quarlo> target = ReadDataStream(ds, nullptr);
    if (target->ItemCount() != 2 + kGroups) state.SkipWithError("tree not read back");
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

}  // namespace

BENCHMARK(BM_ClassStreamWrite)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DataStreamWrite)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ClassStreamRead)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DataStreamRead)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_MAIN();
