// The stored forms beside their floors, each pair in one process: a tree of 100,001 objects
// with mixed properties through the class stream and through QDataStream; a tree of 10,001
// objects through the class XML form and through QXmlStreamWriter/QXmlStreamReader alone on
// the same elements and attributes; creating and freeing a small object beside a plain
// struct of the same fields, with the memory each takes. The end of the run prints the
// ratios of the pairs, then the ratios of the stored forms' pairs in paired rounds.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QBuffer>
#include <QDataStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchChecks.h"
#include "bench/PairedRounds.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.XML.h"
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

// Holds every stored child of any registered class, as a collection does.
class TGClass_BenchGroup : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BenchGroup, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Caption),
                    (Word32, 2, Number),
                    (Items, TG_Quarlo))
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

TQuarloPtr<TGClass_BenchGroup> BuildTree(int groups = kGroups) {
  Register();
  auto root = TGClass_BenchGroup::CreateRoot();
  root->SetPVString(1, QStringLiteral("root"));
  for (int g = 0; g < groups; ++g) {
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

// One whole pass of each side, shared by the benchmarks and the paired rounds below.
qint64 ClassStreamWriteOnce(TG_Quarlo* tree) {
  QByteArray out = tree->SaveQuarloClassToBytes();
  benchmark::DoNotOptimize(out.data());
  return out.size();
}

qint64 DataStreamWriteOnce(TG_Quarlo* tree) {
  QByteArray out;
  QDataStream ds(&out, QIODevice::WriteOnly);
  ds.setByteOrder(QDataStream::LittleEndian);
  WriteDataStream(ds, tree);
  benchmark::DoNotOptimize(out.data());
  return out.size();
}

bool ClassStreamReadOnce(const QByteArray& bytes) {
  auto target = TGClass_BenchGroup::CreateRoot();
  target->LoadQuarloClassFromBytes(bytes);
  return target->ItemCount() == 2 + kGroups;
}

bool DataStreamReadOnce(const QByteArray& bytes) {
  QDataStream ds(bytes);
  ds.setByteOrder(QDataStream::LittleEndian);
  TQuarloPtr<TG_Quarlo> target = ReadDataStream(ds, nullptr);
  return target->ItemCount() == 2 + kGroups;
}

QByteArray ClassStreamBytes() { return Tree()->SaveQuarloClassToBytes(); }

QByteArray DataStreamBytes() {
  QByteArray bytes;
  QDataStream ds(&bytes, QIODevice::WriteOnly);
  ds.setByteOrder(QDataStream::LittleEndian);
  WriteDataStream(ds, Tree());
  return bytes;
}

void BM_ClassStreamWrite(benchmark::State& state) {
  TG_Quarlo* tree = Tree();
  qint64 bytes = 0;
  for (auto _ : state) bytes = ClassStreamWriteOnce(tree);
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["stream_bytes"] = double(bytes);
}

void BM_ClassStreamRead(benchmark::State& state) {
  const QByteArray bytes = ClassStreamBytes();
  for (auto _ : state)
    if (!ClassStreamReadOnce(bytes)) state.SkipWithError("tree not read back");
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_DataStreamWrite(benchmark::State& state) {
  TG_Quarlo* tree = Tree();
  qint64 bytes = 0;
  for (auto _ : state) bytes = DataStreamWriteOnce(tree);
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["stream_bytes"] = double(bytes);
}

void BM_DataStreamRead(benchmark::State& state) {
  const QByteArray bytes = DataStreamBytes();
  for (auto _ : state)
    if (!DataStreamReadOnce(bytes)) state.SkipWithError("tree not read back");
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

// ---------------------------------------------------------------------------------------
// Class XML form: 100 groups of 99 leaves under the root, 10,001 objects.

constexpr int kXmlGroups = 100;

TG_Quarlo* XmlTree() {
  static TQuarloPtr<TGClass_BenchGroup> tree = BuildTree(kXmlGroups);
  return tree.get();
}

// The elements and attributes of the XML form, taken from the objects once, so that the
// floor measures Qt's writer alone.
struct TPlainElement {
  QString Name;
  std::vector<std::pair<QString, QString>> Attributes;
  std::vector<TPlainElement> Children;
};

TPlainElement PlainElements(TG_Quarlo* obj) {
  TPlainElement e;
  e.Name = GetStoredClassName(*obj).mid(8);
  if (obj->Ident() != 0) e.Attributes.emplace_back(QStringLiteral("ID"), QString::number(obj->Ident()));
  for (TG_Object* item : obj->Items()) {
    if (TG_Quarlo* q = item->AsQuarlo()) {
      e.Children.push_back(PlainElements(q));
      continue;
    }
    const TG_Property* p = item->AsProperty();
    e.Attributes.emplace_back(u'P' + QString::number(p->Ident()).rightJustified(2, u'0') +
                                  QString::fromLatin1(p->PropertyClass()->XMLIdent),
                              p->PropertyClass()->XMLText(*p));
  }
  return e;
}

void WritePlain(QXmlStreamWriter& w, const TPlainElement& e) {
  w.writeStartElement(e.Name);
  for (const auto& a : e.Attributes) w.writeAttribute(a.first, a.second);
  for (const TPlainElement& c : e.Children) WritePlain(w, c);
  w.writeEndElement();
}

// One pass of each side, shared by the benchmarks and the paired rounds.
qint64 ClassXMLWriteOnce(TG_Quarlo* tree) {
  QByteArray out = SaveToClassXMLBytes(*tree);
  benchmark::DoNotOptimize(out.data());
  return out.size();
}

qint64 QtXMLWriteOnce(const TPlainElement& plain) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("QuarloClass"));
  w.writeAttribute(QStringLiteral("Version"), QStringLiteral("1.0"));
  WritePlain(w, plain);
  w.writeEndElement();
  w.writeEndDocument();
  benchmark::DoNotOptimize(out.data());
  return out.size();
}

bool ClassXMLReadOnce(const QByteArray& bytes) {
  auto target = TGClass_BenchGroup::CreateRoot();
  LoadFromClassXMLBytes(*target, bytes);
  return target->ItemCount() == 2 + kXmlGroups;
}

// Parses the same document and takes every element name and attribute value as a text.
bool QtXMLReadOnce(const QByteArray& bytes) {
  QXmlStreamReader r(bytes);
  qint64 elements = 0;
  while (!r.atEnd()) {
    if (r.readNext() != QXmlStreamReader::StartElement) continue;
    ++elements;
    QString name = r.name().toString();
    benchmark::DoNotOptimize(name.data());
    for (const QXmlStreamAttribute& a : r.attributes()) {
      QString value = a.value().toString();
      benchmark::DoNotOptimize(value.data());
    }
  }
  return !r.hasError() && elements == 2 + kXmlGroups * (kPerGroup + 1);
}

void BM_ClassXMLWrite(benchmark::State& state) {
  TG_Quarlo* tree = XmlTree();
  qint64 bytes = 0;
  for (auto _ : state) bytes = ClassXMLWriteOnce(tree);
  state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_QtXMLWrite(benchmark::State& state) {
  const TPlainElement plain = PlainElements(XmlTree());
  qint64 bytes = 0;
  for (auto _ : state) bytes = QtXMLWriteOnce(plain);
  state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_ClassXMLRead(benchmark::State& state) {
  const QByteArray bytes = SaveToClassXMLBytes(*XmlTree());
  for (auto _ : state)
    if (!ClassXMLReadOnce(bytes)) state.SkipWithError("tree not read back");
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_QtXMLRead(benchmark::State& state) {
  const QByteArray bytes = SaveToClassXMLBytes(*XmlTree());
  for (auto _ : state)
    if (!QtXMLReadOnce(bytes)) state.SkipWithError("not parsed");
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

// ---------------------------------------------------------------------------------------
// Creating and freeing a small object (the leaf: five properties) beside a plain struct of
// the same fields. Both are made 10,000 at a time and set to the same values.

constexpr int kCreateBatch = 10000;

struct TPlainLeaf {
  QString Caption;
  qint32 Number = 0;
  double Factor = 0;
  quint8 Flags = 0;
  double Stamp = 0;
};

void BM_ObjectCreate(benchmark::State& state) {
  Register();
  std::vector<TQuarloPtr<TGClass_BenchLeaf>> objects(kCreateBatch);
  const QString caption = QStringLiteral("Sample");
  for (auto _ : state) {
    for (int i = 0; i < kCreateBatch; ++i) {
      objects[i] = TGClass_BenchLeaf::CreateRoot();
      objects[i]->SetPVString(1, caption);
      objects[i]->SetPVInt32(2, i);
    }
    for (auto& o : objects) o.reset();
  }
  state.SetItemsProcessed(state.iterations() * kCreateBatch);
}

void BM_PlainStructCreate(benchmark::State& state) {
  std::vector<std::unique_ptr<TPlainLeaf>> objects(kCreateBatch);
  const QString caption = QStringLiteral("Sample");
  for (auto _ : state) {
    for (int i = 0; i < kCreateBatch; ++i) {
      objects[i] = std::make_unique<TPlainLeaf>();
      objects[i]->Caption = caption;
      objects[i]->Number = i;
    }
    for (auto& o : objects) o.reset();
  }
  state.SetItemsProcessed(state.iterations() * kCreateBatch);
}

// Heap bytes in use per object while 10,000 are alive: what malloc holds plus what the item
// pool has handed out (its chunks come from malloc, so only the pool's own count is taken).
template <class Make>
double BytesPerObject(Make make) {
  const auto inUse = [] {
    return double(mallinfo2().uordblks) - double(TQuarloItemPool::ChunkBytes()) +
           double(QuarloItemPoolBytesInUse());
  };
  // The holder's own room is taken before the count starts: it is not the objects' memory.
  std::vector<decltype(make())> objects;
  objects.reserve(kCreateBatch);
  const double before = inUse();
  for (int i = 0; i < kCreateBatch; ++i) objects.push_back(make());
  const double after = inUse();
  return (after - before) / kCreateBatch;
}

double ObjectBytes() {
  Register();
  return BytesPerObject([] { return TGClass_BenchLeaf::CreateRoot(); });
}

double PlainStructBytes() {
  return BytesPerObject([] { return std::make_unique<TPlainLeaf>(); });
}

// ---------------------------------------------------------------------------------------
// Prints the console report and keeps each benchmark's median processor time over its
// repetitions for the ratios (the machine may be shared: the processor time is the steadier
// figure).
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Times;  // by function name
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        Times[r.run_name.function_name] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

BENCHMARK(BM_ClassStreamWrite)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(BM_DataStreamWrite)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(BM_ClassStreamRead)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(BM_DataStreamRead)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(BM_ClassXMLWrite)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(BM_QtXMLWrite)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(BM_ClassXMLRead)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(BM_QtXMLRead)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
namespace {

// The objects of a tree depth first, each its class and its properties' identifiers and
// values as texts.
void TreeLines(TG_Quarlo* obj, std::vector<QString>& ALines) {
  QString line = GetStoredClassName(*obj);
  for (TG_Object* item : obj->Items())
    if (const TG_Property* p = item->AsProperty())
      line += u' ' + QString::number(p->Ident()) + u'=' + p->PropertyClass()->XMLText(*p);
  ALines.push_back(line);
  for (TG_Object* item : obj->Items())
    if (TG_Quarlo* q = item->AsQuarlo()) TreeLines(q, ALines);
}
std::vector<QString> TreeLines(TG_Quarlo* obj) {
  std::vector<QString> lines;
  TreeLines(obj, lines);
  return lines;
}

// A document's start elements, each its name and attributes, as QXmlStreamReader reads them.
std::vector<QString> ElementLines(const QByteArray& ADocument) {
  std::vector<QString> lines;
  QXmlStreamReader r(ADocument);
  while (!r.atEnd())
    if (r.readNext() == QXmlStreamReader::StartElement) {
      QString line = r.name().toString();
      for (const QXmlStreamAttribute& a : r.attributes()) line += u' ' + a.name().toString() + u'=' + a.value().toString();
      lines.push_back(line);
    }
  if (r.hasError()) lines.push_back(QStringLiteral("error: ") + r.errorString());
  return lines;
}

// The check of the timed passes, run before any benchmark whatever the filter: the class
// stream's and the QDataStream's bytes read back give the tree as built, object by object
// with every value; the class XML read back gives its tree, and its document read by
// QXmlStreamReader holds the elements and attributes the plain writer writes.
void CheckWork() {
  const std::vector<QString> built = TreeLines(Tree());
  auto fromClass = TGClass_BenchGroup::CreateRoot();
  fromClass->LoadQuarloClassFromBytes(ClassStreamBytes());
  QDataStream ds(DataStreamBytes());
  ds.setByteOrder(QDataStream::LittleEndian);
  TQuarloPtr<TG_Quarlo> fromData = ReadDataStream(ds, nullptr);
  if (!BenchCheckEqual("the objects built", int(built.size()), 1 + kGroups * (1 + kPerGroup)) ||
      !BenchCheckSameList("the class stream read back", TreeLines(fromClass.get()), built) ||
      !BenchCheckSameList("the QDataStream read back", TreeLines(fromData.get()), built))
    return;
  const QByteArray xml = SaveToClassXMLBytes(*XmlTree());
  auto fromXml = TGClass_BenchGroup::CreateRoot();
  LoadFromClassXMLBytes(*fromXml, xml);
  QByteArray plain;
  QXmlStreamWriter w(&plain);
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("QuarloClass"));
  w.writeAttribute(QStringLiteral("Version"), QStringLiteral("1.0"));
  WritePlain(w, PlainElements(XmlTree()));
  w.writeEndElement();
  w.writeEndDocument();
  if (BenchCheckSameList("the class XML read back", TreeLines(fromXml.get()), TreeLines(XmlTree())))
    BenchCheckSameList("the class XML's elements against the plain writer's", ElementLines(xml), ElementLines(plain));
}

}  // namespace

BENCHMARK(BM_ObjectCreate)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);
BENCHMARK(BM_PlainStructCreate)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);

int main(int argc, char** argv) {
  // --paired_rounds=N (default 41) is this program's own; the rest go to the benchmark library.
  const int pairedRounds = TakePairedRoundsArgument(argc, argv, 41);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckWork();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.Times;
  auto ratio = [&](const char* what, const char* a, const char* b) {
    auto find = [&](const std::string& name) {
      const auto it = t.find(name);
      return it == t.end() ? 0.0 : it->second;
    };
    const double ta = find(a), tb = find(b);
    if (ta > 0 && tb > 0) std::printf("%-44s %6.2fx\n", what, tb / ta);
  };
  std::printf("\nRatios of the median processor times (above 1: the class form is faster)\n");
  ratio("class stream write vs QDataStream", "BM_ClassStreamWrite", "BM_DataStreamWrite");
  ratio("class stream read vs QDataStream", "BM_ClassStreamRead", "BM_DataStreamRead");
  ratio("class XML write vs QXmlStreamWriter alone", "BM_ClassXMLWrite", "BM_QtXMLWrite");
  ratio("class XML read vs QXmlStreamReader alone", "BM_ClassXMLRead", "BM_QtXMLRead");
  ratio("object create+free vs plain struct", "BM_ObjectCreate", "BM_PlainStructCreate");
  // The stream pairs again in paired rounds (bench/PairedRounds.h); --paired_rounds=0 leaves
  // them out.
  if (pairedRounds > 0) {
    std::printf("\nRatios of paired rounds (median of %d rounds, one pass of each side a round)\n",
                pairedRounds);
    TG_Quarlo* tree = Tree();
    std::printf("%-44s %6.2fx\n", "class stream write vs QDataStream",
                PairedRatio(pairedRounds, [&] { return ClassStreamWriteOnce(tree); },
                            [&] { return DataStreamWriteOnce(tree); }));
    const QByteArray classBytes = ClassStreamBytes(), dataBytes = DataStreamBytes();
    std::printf("%-44s %6.2fx\n", "class stream read vs QDataStream",
                PairedRatio(pairedRounds, [&] { return ClassStreamReadOnce(classBytes); },
                            [&] { return DataStreamReadOnce(dataBytes); }));
    TG_Quarlo* xmlTree = XmlTree();
    const TPlainElement plain = PlainElements(xmlTree);
    std::printf("%-44s %6.2fx\n", "class XML write vs QXmlStreamWriter alone",
                PairedRatio(pairedRounds, [&] { return ClassXMLWriteOnce(xmlTree); },
                            [&] { return QtXMLWriteOnce(plain); }));
    const QByteArray xmlBytes = SaveToClassXMLBytes(*xmlTree);
    std::printf("%-44s %6.2fx\n", "class XML read vs QXmlStreamReader alone",
                PairedRatio(pairedRounds, [&] { return ClassXMLReadOnce(xmlBytes); },
                            [&] { return QtXMLReadOnce(xmlBytes); }));
  }
  const double objectBytes = ObjectBytes(), plainBytes = PlainStructBytes();
  std::printf("%-44s %6.0f bytes (plain struct %.0f bytes)\n", "memory per small object", objectBytes, plainBytes);
  benchmark::Shutdown();
  return BenchExitStatus();
}
