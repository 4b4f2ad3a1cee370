// The ground-water step of the object converter from outside texts: the layer records of an
// old object (depth and additions such as "gw(2.5;1.1.1998),ow(+0,3 Rohr)") and the
// ground-water pictures the object's calculation found in them, placed into the ground-water
// table of the converted object. Input lines (UTF-8): "@depth;kind;layer;text" is a picture,
// any other line "depth|additions" a layer record. Nothing may crash or raise; at most one
// record per layer named by a picture is written; a layer's additions keep only items they had;
// the remaining entries a record names are entries of its layer's additions; and the same
// input placed again gives the same records. Seeds: fuzz/corpus/groundwater.
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_QuarloObjectConverter.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {
void Check(bool AOk, const char* AWhat) {
  if (AOk) return;
  std::fprintf(stderr, "%s\n", AWhat);
  std::abort();
}

// The layer and ground-water tables of the system library, in their fields' order.
struct TTableDef {
  const char* Descriptor;
  quint16 Type;
  const char* Fields;
};
constexpr TTableDef Layers{"SSGSVGEO", 2,
                           "PRJID LOCID DEPTH:N STRAT PETRO GENESE FARBE ZUSATZ ERGBEM BESCHBG BESCHBV GRUPPE KALK BEMERK:M"};
constexpr TTableDef Water{"S3GRUNDW", 16,
                          "PRJID LOCID GWANG:N GWANS:N GWAR:N GWE:N GWRUH:N GWDAT:D GWART GWCODE GWMESS GWSTOCK GWLNR "
                          "GWHYD GWTEMP GWLF GWPH GWR GWREST"};

TQuarloPtr<TGClass_ObjectTypeDefinitions> Definitions(const char* AType, const TTableDef& ATable) {
  auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_ObjectType* type = defs->ObjectTypes()->AddObjectType(QLatin1String(AType));
  TGClass_TableStructure* s = defs->AddCoreTableStructure(QLatin1String(ATable.Descriptor));
  s->Description()->SetTab_Type(ATable.Type);
  for (const QString& f : QString::fromLatin1(ATable.Fields).split(u' ')) {
    const qsizetype colon = f.indexOf(u':');
    s->FieldDefs()->AddField(colon < 0 ? f : f.left(colon), colon < 0 ? QStringLiteral("C") : f.mid(colon + 1),
                             f.endsWith(QLatin1String(":M")) ? 250 : 40, f.endsWith(QLatin1String(":N")) ? 4 : 0);
  }
  type->SetCoreTableDescriptors({QLatin1String(ATable.Descriptor)});
  return defs;
}

struct TRun {
  TQuarloPtr<TGClass_ObjectTypeDefinitions> SourceDefs = Definitions("SSGKRZV1", Layers);
  TQuarloPtr<TGClass_ObjectTypeDefinitions> ConverterDefs = Definitions("ABDBSEP3", Water);
  TQuarloPtr<TGClass_QuarloObject> Source = TGClass_QuarloObject::CreateRoot();
  TQuarloPtr<TGClass_QuarloObjectConverter> Converter = TGClass_QuarloObjectConverter::CreateRoot();
  TGClass_Table* LayerTable = nullptr;
  TGClass_Table* WaterTable = nullptr;
  TRun() {
    Source->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, SourceDefs.get(), QStringLiteral("SSGKRZV1"));
    Converter->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, ConverterDefs.get(), QStringLiteral("ABDBSEP3"));
    LayerTable = Source->TABLES_TableNeeded(QLatin1String(Layers.Descriptor));
    WaterTable = Converter->TABLES_TableNeeded(QLatin1String(Water.Descriptor));
    Check(LayerTable && WaterTable, "no tables");
  }
};

// Every record of the table as one text.
QStringList Rows(TGClass_Table& ATable, int AFields) {
  QStringList rows;
  for (int r = 0; r < ATable.RecordCount(); ++r) {
    QStringList values;
    for (int f = 0; f < AFields; ++f) values << ATable.GetRecord(r)->GetValue(f);
    rows << values.join(u'\x1f');
  }
  return rows;
}

QStringList Items(const QString& AText) {
  QStringList out;
  for (const QString& s : AText.split(u',')) out << s.trimmed();
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterConversionClasses();
    LoadAllStringResources();
    return true;
  }();
  (void)registered;
  if (size > 16 * 1024) return 0;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  QList<QPair<QString, QString>> layers;
  QList<TConverterGWPicture> pictures;
  for (const QString& line : text.split(u'\n')) {
    if (line.startsWith(u'@')) {
      const QStringList parts = line.mid(1).split(u';');
      if (pictures.size() < 64)
        pictures << TConverterGWPicture{parts.value(0).toDouble(), parts.value(1).toInt(), parts.mid(3).join(u';'),
                                        parts.value(2).toInt()};
    } else if (layers.size() < 64) {
      const qsizetype bar = line.indexOf(u'|');
      layers << qMakePair(bar < 0 ? line : line.left(bar), bar < 0 ? QString() : line.mid(bar + 1));
    }
  }

  QStringList first;
  for (int pass = 0; pass < 2; ++pass) {
    TRun run;
    const int depth = run.LayerTable->FindFieldIndex(QStringLiteral("DEPTH"));
    const int zusatz = run.LayerTable->FindFieldIndex(QStringLiteral("ZUSATZ"));
    for (const auto& [d, additions] : layers) {
      TGClass_Record* r = run.LayerTable->AppendRecord();
      r->RecordID = run.LayerTable->RecordCount();
      r->SetValue(depth, d);
      r->SetValue(zusatz, additions);
    }
    try {
      TGClass_QuarloObjectConverter::PlaceGroundWater(*run.LayerTable, pictures, *run.WaterTable, false);
    } catch (const EQuarloError& e) {
      std::fprintf(stderr, "the ground-water step raised %d\n", int(e.QXError()));
      std::abort();
    }
    QList<qint32> named;
    for (const TConverterGWPicture& p : pictures)
      if (!named.contains(p.Layer)) named << p.Layer;
    Check(run.WaterTable->RecordCount() <= named.size(), "more records than layers with pictures");
    for (int i = 0; i < layers.size(); ++i) {
      TGClass_Record* r = run.LayerTable->GetRecord(i);
      const QStringList before = Items(layers[i].second);
      for (const QString& item : Items(r->GetValue(zusatz)))
        Check(item.isEmpty() || before.contains(item), "the additions gained an item");
    }
    QStringList all;
    for (const auto& layer : layers) all << Items(layer.second);
    for (int i = 0; i < run.WaterTable->RecordCount(); ++i)
      for (const QString& entry : Items(run.WaterTable->GetRecord(i)->GetValue(18)))
        Check(entry.isEmpty() || all.contains(entry), "a remaining entry that no layer holds");
    const QStringList rows = Rows(*run.WaterTable, 19) + Rows(*run.LayerTable, 14);
    if (pass == 0)
      first = rows;
    else
      Check(rows == first, "the same input placed differently");
  }
  return 0;
}
