// The XML export: 1,000 objects of 20 layers through a template with a table node, a code
// transformation by key list and a coordinate item, written with a byte-order mark, beside a
// plain QXmlStreamWriter loop writing the same elements and texts from the same objects.
// Paired rounds give the ratio export / plain loop in the same run. The export makes every
// file durable before it takes the file's name (a new file beside it, fsync, rename); the loop
// does so too in a second pairing, so that the disk's part is seen apart from ours.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include "BenchChecks.h"
#include "PairedRounds.h"
#include "exchange/publication/PublicationClasses.h"
#include "tests/exchange/publication/PublicationTestNode.h"
#include "exchange/publication/TG_XMLExport.h"
#include "gis/tools/EGISFormatConverter.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectFixture.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

// Read once and kept, so the data, both writers and the check share one count. A value that is not
// a number reads as 0, which leaves every loop over the objects empty.
int Objects() {
  static const int n =
      qEnvironmentVariableIsSet("BENCH_XML_OBJECTS") ? qEnvironmentVariableIntValue("BENCH_XML_OBJECTS") : 1000;
  return n;
}
constexpr int kLayers = 20;
const char* const kSoils[] = {"G", "S", "U", "T", "X", "Mu", "Fs", "Ms", "Gs", "H"};

// The two writers' common input. The method keeps the address of Node and its loader captures
// this, so the struct must stay where it was built; it is neither copied nor moved. Dir is
// declared first and so destroyed last, after the objects that were given paths inside it.
struct TBenchData {
  QTemporaryDir Dir;
  std::vector<TQuarloPtr<TGClass_QuarloObject>> Boreholes;
  TQuarloPtr<TGClass_PublicationMethods> Methods;
  TGClass_PublicationMethodExportXML* Method = nullptr;
  TQuarloPtr<TGClass_GQQuery> Query;
  TTestNode Node = TTestNode::Plain(QOM_ObjectQueryNodeID, pnk_ObjectQuery);
  QHash<QString, QString> Codes;

  TBenchData() {
    for (int o = 0; o < Objects(); ++o) {
      // The column order fixes the numbers used from here on: DEPTH is 2, SOIL 3, X 4 and Y 5,
      // both when the rows are added and when the plain loop reads them back.
      TQuarloPtr<TGClass_QuarloObject> b = objectfixture::MakeObject(
          QStringLiteral("BOREHOLE"), {{"LAYERS", 2, {"LOCID", "RECID", "DEPTH", "SOIL", "X", "Y"}}}, QStringLiteral("P00012"),
          quint32(o + 1));
      TGClass_Table* t = b->TABLES_TableNeeded(QStringLiteral("LAYERS"));
      // Values vary with object and layer: o = 3, l = 4 gives depth 2.5, soil kSoils[7] = "Ms", X
      // 3500034.00 and Y 5600026.00. The modulus 10 is the length of kSoils and has to follow it.
      for (int l = 0; l < kLayers; ++l)
        objectfixture::AddRow(t, {{2, QString::number(0.5 * (l + 1))},
                                  {3, QLatin1String(kSoils[(o + l) % 10])},
                                  {4, QString::number(3500000 + o * 10 + l, 'f', 2)},
                                  {5, QString::number(5600000 + o * 10 - l, 'f', 2)}});
      Boreholes.push_back(std::move(b));
    }
    // One map serves both sides: it fills the export's key list further down, and the plain loop
    // looks its soil texts up in it, so a changed code changes both outputs alike.
    for (const char* s : kSoils) Codes.insert(QLatin1String(s), QStringLiteral("code-") + QLatin1String(s));
    QDir().mkpath(Dir.filePath(QStringLiteral("out")));
    TGClass_PublicationMethodExportXML::TemplateFileOverride() = Dir.filePath(QStringLiteral("none.qxc"));
    Methods = TGClass_PublicationMethods::CreateRoot();
    Method = AddItemOf<TGClass_PublicationMethodExportXML>(Methods.get());
    Method->ExportOptions()->SetExportFolder(Dir.filePath(QStringLiteral("out")));
    // The same text as the display name given to the document below; keep the two equal.
    Method->ExportOptions()->SetTemplateName(QStringLiteral("Log"));
    Method->ExportOptions()->XML_ExportLogOptions()->SetWriteLog(false);
    auto* doc = AddItemOf<TGClass_XML_Document>(Method->TemplateColl()->XML_Documents());
    doc->SetDisplayName(QStringLiteral("Log"));
    doc->RootNode()->SetTagName(QStringLiteral("borehole"));
    auto node = [](TGClass_XML_Node* AParent, const char* ATag, TTransformItemType AType) {
      auto* n = AddItemOf<TGClass_XML_Node>(AParent->XML_Nodes());
      n->SetTagName(QLatin1String(ATag));
      n->XML_TransformItem()->SetTransformType(AType);
      return n;
    };
    TGClass_XML_Node* layer = node(doc->RootNode(), "layer", Transform_Table);
    layer->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTable(QStringLiteral("LAYERS"));
    // The expected result is one layer element for each row of LAYERS, which is what the plain
    // loop writes by hand.
    layer->XML_TransformItem()->XML_TransformItem_Table()->SetGeneratorType(gt_multiplyMyself);
    auto* depth = AddItemOf<TGClass_XML_Attribute>(layer->XML_Attributes());
    depth->SetName(QStringLiteral("depth"));
    depth->TransformItem()->SetTransformType(Transform_Macro);
    depth->TransformItem()->XML_TransformItem_Macro()->SetMacroText(QStringLiteral("$DEPTH$"));
    TGClass_XML_Node* soil = node(layer, "soil", Transform_Simple);
    soil->XML_TransformItem()->XML_TransformItem_Simple()->SetMacroText(QStringLiteral("$SOIL$"));
    for (auto it = Codes.cbegin(); it != Codes.cend(); ++it)
      soil->XML_TransformItem()->XML_TransformItem_Simple()->InternalTransformNodes()->AddTransformNode(it.key(), it.value());
    // QHash yields its keys in no defined order, so the list is sorted once all the pairs are in.
    soil->XML_TransformItem()->XML_TransformItem_Simple()->InternalTransformNodes()->SortUp(false);
    TGClass_XML_Node* pos = node(layer, "pos", Transform_Coord);
    TGClass_XML_TransformItem_Coord* c = pos->XML_TransformItem()->XML_TransformItem_Coord();
    // The same pair of coordinate systems is written as numbers in the plain loop's CoordConvert2D
    // call; a change to one side alone makes the check fail.
    c->SetMacro_SourceEPSG(QStringLiteral("31467"));
    c->SetMacro_DestEPSG(QStringLiteral("25832"));
    c->SetMacro_SourceCoordX(QStringLiteral("$X$"));
    c->SetMacro_SourceCoordY(QStringLiteral("$Y$"));
    c->SetZCoordOption(zco_use2D);
    doc->RootNode()->AfterInitClass();
    layer->AfterInitClass();
    soil->AfterInitClass();
    pos->AfterInitClass();
    Query = TGClass_GQQuery::CreateRoot();
    // Location ids run from 1, matching the ids given to the boreholes. Id and caption also show
    // up in the file names the check expects: object 0 becomes "B 1 (1).xml".
    for (int o = 0; o < Objects(); ++o)
      Query->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00012"), o + 1, QStringLiteral("B %1").arg(o + 1));
    // The result was filled by hand above, so the query is marked as already run.
    Query->Executed = true;
    Node.Query = Query.get();
    Method->QOMClass = &Node;
    // Fetches the object from memory by its id, id 1 being Boreholes[0]. The document gets a copy,
    // so the originals stay here for later passes and for the plain loop, which reads them
    // directly.
    Method->ObjectLoader = [this](TGClass_XML_Document& ACopy, TGClass_GQResultObject& AResult) {
      ACopy.SetLocObj(Boreholes[size_t(AResult.LocationID() - 1)]->CreateCopy());
    };
  }
};

// Built on the first call. In main that call comes from CheckExport, so building the objects falls
// outside every timed pass.
TBenchData& Data() {
  static TBenchData data;
  return data;
}

qint64 ExportPass() {
  Data().Method->Execute();
  return Data().Method->CurrentExportCount;
}

// Returns the summed file sizes, which gives the benchmark a result to hold on to. The converter
// is made once per pass and reused for all objects.
qint64 PlainLoop(bool ADurable) {
  TEGISFormatConverter converter;
  const QString folder = Data().Dir.filePath(ADurable ? QStringLiteral("durable") : QStringLiteral("plain"));
  QDir().mkpath(folder);
  qint64 written = 0;
  for (int o = 0; o < Objects(); ++o) {
    const QString target = folder + QStringLiteral("/B %1 (%2).xml").arg(o + 1).arg(o + 1);
    // The temporary name lies in the target's own folder, so the later rename stays within one
    // file system and replaces the old file in a single step.
    QFile file(ADurable ? target + QStringLiteral(".new") : target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    // The byte-order mark goes straight to the file before the writer exists, so it precedes the
    // XML declaration.
    file.write("\xEF\xBB\xBF");
    QXmlStreamWriter w(&file);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("borehole"));
    const TGClass_Table* t = Data().Boreholes[size_t(o)]->TABLES_FindTable(QStringLiteral("LAYERS"));
    for (int l = 0; l < t->RecordCount(); ++l) {
      const TGClass_Record* r = t->GetRecord(l);
      w.writeStartElement(QStringLiteral("layer"));
      // Attributes must follow the start tag directly; once the soil element is written,
      // QXmlStreamWriter can no longer add one to layer.
      w.writeAttribute(QStringLiteral("depth"), r->GetValue(2));
      w.writeTextElement(QStringLiteral("soil"), Data().Codes.value(r->GetValue(3)));
      double x = 0, y = 0;
      converter.CoordConvert2D(31467, 25832, r->GetValue(4).toDouble(), r->GetValue(5).toDouble(), x, y);
      w.writeTextElement(QStringLiteral("pos"), XMLNumberText(x) + u' ' + XMLNumberText(y));
      w.writeEndElement();
    }
    w.writeEndDocument();
    written += file.size();
    if (ADurable) {
      // The order matters: flush hands Qt's buffer to the system, fsync then forces it to disk,
      // and only after that does the file take its final name. An fsync without the flush could
      // miss buffered bytes.
      if (!file.flush() || ::fsync(file.handle()) != 0) std::abort();
      file.close();
      if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        std::abort();
    }
  }
  return written;
}

qint64 PlainPass() { return PlainLoop(false); }
qint64 PlainDurablePass() { return PlainLoop(true); }

// The check of the timed passes, run before any benchmark whatever the filter: the export
// writes a file for every object, under the names the plain loop gives them, and each file as
// QXmlStreamReader reads it holds the plain loop's elements, attributes and texts.
void CheckExport() {
  // Both folders must be filled before they are listed.
  ExportPass();
  PlainPass();
  const QDir out(Data().Dir.filePath(QStringLiteral("out"))), plain(Data().Dir.filePath(QStringLiteral("plain")));
  std::vector<QString> exported, written;
  // Both listings use the same name order, so equal sets of files give equal lists. That order is
  // textual rather than numeric, which does no harm here.
  for (const QString& f : out.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) exported.push_back(f);
  for (const QString& f : plain.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) written.push_back(f);
  // The count is tested first: two equally short listings would otherwise pass as equal.
  if (!BenchCheckEqual("the plain loop's files", int(written.size()), Objects()) ||
      !BenchCheckSameList("the exported files against the plain loop's", exported, written))
    return;
  for (const QString& name : written) {
    QFile a(out.filePath(name)), b(plain.filePath(name));
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return BenchCheckFailed("cannot read " + name.toStdString());
    if (!BenchCheckSameList("the exported " + name.toStdString() + " against the plain loop's", BenchXmlLines(a.readAll()),
                            BenchXmlLines(b.readAll())))
      return;
  }
}

void BM_XMLExport(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ExportPass());
  state.counters["objects"] = Objects();
}
void BM_PlainXmlStreamWriter(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlainPass());
}

}  // namespace

BENCHMARK(BM_XMLExport)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainXmlStreamWriter)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
  // Must be set before the application object is made, because Qt picks its platform plugin there.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Takes its own argument out first, as the benchmark library would report it as unrecognized.
  const int rounds = TakePairedRoundsArgument(argc, argv, 3);
  QGuiApplication app(argc, argv);
  RegisterPublicationClasses();
  LoadAllStringResources();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckExport();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (rounds > 0) {
    // The ratio is the second pass over the first: 2.00 means the export took twice as long as the
    // plain loop.
    const double ratio = PairedRatio(rounds, PlainPass, ExportPass);
    std::printf("%-50s = %.2f\n", "XML export / plain QXmlStreamWriter (paired)", ratio);
    const double durable = PairedRatio(rounds, PlainDurablePass, ExportPass);
    std::printf("%-50s = %.2f\n", "XML export / plain loop, files made durable (paired)", durable);
  }
  return BenchExitStatus();
}
