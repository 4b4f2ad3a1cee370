// The layer pictures and layer texts of 500 loaded boreholes of 50 layers each: the fill
// pictures with their composed signs (LAYERS_CalculateMergedTablePictures) and the texts of a
// field macro (LAYERS_CalculateMacro). Beside it, as a floor, a plain loop that reads the
// same layer codes, cuts them at the delimiters and looks each code's sign up in a QHash,
// building nothing. The end of the run prints the paired ratio of the pictures to the loop
// (bench/PairedRounds.h). Target: within 3 times the loop.
//
// The check, whatever the filter, before the timed passes: every borehole of a pass has a
// picture and a text per layer, each picture from the layer's top to its bottom with the main
// signs of the layer's main codes (those of intensity 11) in order, their back colours and
// legend texts as the dictionary gives them, each text the layer's NOTE at its bottom; a
// difference ends the program with status 1.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTextStream>
#include <cstring>
#include <vector>

#include "bench/BenchChecks.h"
#include "bench/PairedRounds.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace gp = SV_GraphicPics;

namespace {

constexpr int kObjects = 500;
constexpr int kLayers = 50;
constexpr int kCodes = 20;

QString CodeName(int i) { return QStringLiteral("C%1").arg(i); }

struct TBenchData {
  TInMemoryDictionaries Dics;
  std::vector<TQuarloPtr<TGClass_QuarloObject>> Objects;
  QHash<QString, TDrawSign> Signs;  // the floor's look-up
};

TBenchData& Data() {
  static TBenchData* data = [] {
    auto* d = new TBenchData;
    RegisterObjectDataClasses();
    TGClass_Dictionary* dic = d->Dics.Add(QStringLiteral("PETRODIC"), QStringLiteral(",;()-+/"), {});
    for (int i = 0; i < kCodes; ++i) {
      TGClass_DictionaryCode* c = dic->Codes()->CODE_Add(CodeName(i), QStringLiteral("Long %1").arg(i), CodeName(i));
      TGClass_DictionaryCodeSign* s = c->CodeDefs()->DefaultCodeDef()->Sign();
      s->SetIntensity(quint8(i % 3 == 0 ? 11 : 5));
      s->SetSign1(quint16(i + 1));
      s->SetBackColor(0x00FF00 + quint32(i));
      c->SetCodeGroupOptions(1u << 2);
      TDrawSign sign;
      s->DrawSign(sign);
      d->Signs.insert(CodeName(i), sign);
    }
    dic->Codes()->PrepareRuntimes();
    for (int o = 0; o < kObjects; ++o) {
      TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = TGClass_ObjectTypeDefinitions::CreateRoot();
      TGClass_ObjectType* type = defs->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
      TGClass_TableStructure* s = defs->AddCoreTableStructure(QStringLiteral("SCHICHT"));
      s->Description()->SetTab_Type(2);
      for (const char* f : {"LOCID", "RECID"}) s->FieldDefs()->AddField(QLatin1String(f), QStringLiteral("C"), 40, 0);
      s->FieldDefs()->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 2);
      TGClass_FieldDef* petro = s->FieldDefs()->AddField(QStringLiteral("PETRO"), QStringLiteral("C"), 80, 0);
      petro->SetField_Dic(QStringLiteral("PETRODIC"));
      petro->SetField_Opt(1u << 2);
      s->FieldDefs()->AddField(QStringLiteral("NOTE"), QStringLiteral("C"), 80, 0);
      type->SetCoreTableDescriptors({QStringLiteral("SCHICHT")});
      TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
      object->RUNTIME_Initialisation(QStringLiteral("P00012"), quint32(o + 1), defs.get(), QStringLiteral("BOHRUNG"));
      TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
      for (int l = 0; l < kLayers; ++l) {
        TGClass_Record* r = t->AppendRecord();
        r->SetValue(2, QString::number((l + 1) * 0.5, 'f', 2));
        r->SetValue(3, CodeName((o + l) % kCodes) + u',' + CodeName((o + 3 * l + 1) % kCodes));
        r->SetValue(4, QStringLiteral("layer %1").arg(l));
      }
      d->Objects.push_back(std::move(object));
    }
    return d;
  }();
  return *data;
}

void WriteSign(QTextStream& AOut, const TLayerSign& S) {
  AOut << " main" << S.MainSignsC;
  for (int i = 0; i < S.MainSignsC; ++i) {
    const TCodeSignRef& m = S.MainSigns[size_t(i)];
    AOut << ' ' << m.Index << '/' << int(m.Quantity) << '/' << m.BackColor << '/' << m.SignColor << '/' << int(m.Percent) << '/'
         << int(m.StartPercent);
  }
  AOut << " sub" << S.SubSignsC;
  for (int i = 0; i < S.SubSignsC; ++i) {
    const TCodeSignRef& m = S.SubSigns[size_t(i)];
    AOut << ' ' << m.Index << '/' << int(m.Quantity) << '/' << m.BackColor << '/' << m.SignColor << '/' << int(m.Percent) << '/'
         << int(m.StartPercent);
  }
  AOut << " add" << S.AddSignsC;
  for (int i = 0; i < S.AddSignsC; ++i) AOut << ' ' << S.AddSigns[size_t(i)];
  const auto legend = [&](const TLegendSign& L) {
    AOut << " [" << L.SignIndex1 << '/' << L.SignIndex2 << '/' << L.BackColor << '/' << L.SignColor << '/'
         << L.LegendText << ']';
  };
  AOut << " mleg" << S.MainLegendSignsC;
  for (int i = 0; i < S.MainLegendSignsC; ++i) legend(S.MainLegendSigns[size_t(i)]);
  AOut << " sleg" << S.SubLegendSignsC;
  for (int i = 0; i < S.SubLegendSignsC; ++i) legend(S.SubLegendSigns[size_t(i)]);
}

// Every picture and text of one pass as lines (to compare two builds' results).
void DumpPictures(const char* APath) {
  TBenchData& d = Data();
  QFile file(QString::fromLocal8Bit(APath));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  QTextStream out(&file);
  TQuarloPtr<TGClass_QuarloObjectGraphics> graphics = TGClass_QuarloObjectGraphics::CreateRoot();
  int n = 0;
  for (const auto& o : d.Objects) {
    gp::TSVO_LayerPics pics;
    pics.ATRCDrv = 0;
    pics.MergeLevel = 1;
    graphics->LAYERS_CalculateMergedTablePictures(*o, QStringLiteral("SCHICHT"), pics);
    gp::TSVO_LayerTexts texts;
    graphics->LAYERS_CalculateMacro(*o, nullptr, QStringLiteral("SCHICHT"), 0, QString(), 0, 0, true, 0,
                                    QStringLiteral("$NOTE$"), 1.0, texts, nullptr);
    out << "object " << ++n << '\n';
    for (int i = 0; i < pics.Count(); ++i) {
      const gp::TSVO_LayerPic& p = *pics.At(i);
      out << "pic " << p.HG << ' ' << p.LG << ' ' << int(p.DrawType);
      WriteSign(out, p.FillSign);
      for (const TConsistencyRef& k : p.Konsistenz)
        out << " kons " << k.DrawType << '/' << k.SymbolNr << '/' << k.FillSign.BackColor << '/' << k.LegendText;
      out << " subs " << (p.SubPics ? p.SubPics->Count() : 0) << '\n';
    }
    for (int i = 0; i < texts.Count(); ++i) out << "text " << texts.At(i)->LG << ' ' << texts.At(i)->TheText << '\n';
  }
}

// The pictures and texts of one borehole, as a pass makes them.
void ObjectPictures(TGClass_QuarloObjectGraphics& AGraphics, TGClass_QuarloObject& AObject, gp::TSVO_LayerPics& APics,
                    gp::TSVO_LayerTexts& ATexts) {
  APics.ATRCDrv = 0;
  APics.MergeLevel = 1;
  AGraphics.LAYERS_CalculateMergedTablePictures(AObject, QStringLiteral("SCHICHT"), APics);
  AGraphics.LAYERS_CalculateMacro(AObject, nullptr, QStringLiteral("SCHICHT"), 0, QString(), 0, 0, true, 0,
                                  QStringLiteral("$NOTE$"), 1.0, ATexts, nullptr);
}

// The pictures and texts of every borehole; the number of pictures made.
qint64 Pictures() {
  TBenchData& d = Data();
  TQuarloPtr<TGClass_QuarloObjectGraphics> graphics = TGClass_QuarloObjectGraphics::CreateRoot();
  qint64 n = 0;
  for (const auto& o : d.Objects) {
    gp::TSVO_LayerPics pics;
    gp::TSVO_LayerTexts texts;
    ObjectPictures(*graphics, *o, pics, texts);
    n += pics.Count() + texts.Count();
  }
  return n;
}

// The check (see the head of the file): each borehole's pictures and texts as lines against
// the lines the layers and the dictionary give.
void CheckPictures() {
  TBenchData& d = Data();
  TQuarloPtr<TGClass_QuarloObjectGraphics> graphics = TGClass_QuarloObjectGraphics::CreateRoot();
  for (int o = 0; o < kObjects; ++o) {
    gp::TSVO_LayerPics pics;
    gp::TSVO_LayerTexts texts;
    ObjectPictures(*graphics, *d.Objects[size_t(o)], pics, texts);
    std::vector<QString> made, known;
    for (int i = 0; i < pics.Count(); ++i) {
      const gp::TSVO_LayerPic& p = *pics.At(i);
      QString line = QStringLiteral("picture %1 to %2:").arg(p.HG).arg(p.LG);
      for (int m = 0; m < p.FillSign.MainSignsC; ++m)
        line += QStringLiteral(" sign %1 on %2").arg(p.FillSign.MainSigns[size_t(m)].Index).arg(p.FillSign.MainSigns[size_t(m)].BackColor);
      for (int m = 0; m < p.FillSign.MainLegendSignsC; ++m) line += QStringLiteral(" legend ") + p.FillSign.MainLegendSigns[size_t(m)].LegendText;
      made.push_back(line);
    }
    for (int i = 0; i < texts.Count(); ++i) made.push_back(QStringLiteral("text at %1: %2").arg(texts.At(i)->LG).arg(texts.At(i)->TheText));
    for (int l = 0; l < kLayers; ++l) {
      QString line = QStringLiteral("picture %1 to %2:").arg(l * 0.5).arg((l + 1) * 0.5);
      QString legends;
      for (const int code : {(o + l) % kCodes, (o + 3 * l + 1) % kCodes})
        if (code % 3 == 0) {
          line += QStringLiteral(" sign %1 on %2").arg(code + 1).arg(0x00FF00 + code);
          legends += QStringLiteral(" legend Long %1").arg(code);
        }
      known.push_back(line + legends);
    }
    for (int l = 0; l < kLayers; ++l) known.push_back(QStringLiteral("text at %1: layer %2").arg((l + 1) * 0.5).arg(l));
    if (!BenchCheckSameList("the pictures and texts of borehole " + std::to_string(o + 1), made, known)) return;
  }
  std::printf("checked: the pictures and texts of %d boreholes of %d layers\n", kObjects, kLayers);
}

// The floor: the same codes read, cut and looked up.
qint64 Floor() {
  TBenchData& d = Data();
  qint64 n = 0;
  quint32 colours = 0;
  for (const auto& o : d.Objects) {
    const TGClass_Table* t = o->TABLES_FindTable(QStringLiteral("SCHICHT"));
    for (int i = 0; i < t->RecordCount(); ++i) {
      const TGClass_Record* r = t->GetRecord(i);
      for (const QString& code : r->GetValue(3).split(u',')) {
        const auto it = d.Signs.constFind(code.trimmed());
        if (it != d.Signs.constEnd()) colours ^= it->BackColor;
      }
      n += r->GetValue(4).size() > 0 ? 2 : 1;
    }
  }
  benchmark::DoNotOptimize(colours);
  return n;
}

void BM_LayerPicturesAndTexts(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Pictures());
}
BENCHMARK(BM_LayerPicturesAndTexts)->Unit(benchmark::kMillisecond);

void BM_CodeLookupFloor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Floor());
}
BENCHMARK(BM_CodeLookupFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // "--dump-pictures FILE": writes the pictures and texts of one pass and ends.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--dump-pictures") == 0) {
      DumpPictures(argv[i + 1]);
      return 0;
    }
  const int rounds = TakePairedRoundsArgument(argc, argv, 7);
  CheckPictures();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  return RunBenchmarksThenPairedRatio(
      argc, argv, rounds, "layer pictures and texts / QHash code loop", [] { Data(); },
      [] { return Floor(); }, [] { return Pictures(); });
}
