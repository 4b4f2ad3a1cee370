#pragma once
// The SEP1 layer texts of tests/fixtures/exchange/conversion/sep1_corpus.txt (field
// descriptor, tab, text; written by make_sep1_corpus.py) and their conversion through the
// SEP3 tree converter's passes, shared by the corpus test, the fuzz target and the benchmark.
// The dictionaries are those of ConversionDictionaries.h, the code tables a few of their own.
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include "ConversionDictionaries.h"
#include "exchange/conversion/LayerDescriptionSplitter.h"
#include "exchange/conversion/SEP3TreeConverter.h"
#include "exchange/conversion/TG_SvzCodeTransformer.h"
#include "objectmodel/TG_ValidInfo.h"

struct TSEP1CorpusText {
  QString Field, Text;
};

// The lines of the corpus file (empty when it cannot be read).
inline QList<TSEP1CorpusText> ReadSEP1Corpus(const QString& APath) {
  QList<TSEP1CorpusText> texts;
  QFile f(APath);
  if (!f.open(QIODevice::ReadOnly)) return texts;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
    const qsizetype tab = line.indexOf(u'\t');
    if (tab > 0) texts.append({line.left(tab), line.mid(tab + 1)});
  }
  return texts;
}

// Code tables of the corpus: replacements for two unknown codes, a phrase and a clear text.
inline TQuarloPtr<TGClass_SvzCodeTransformer> MakeSEP1CorpusTables() {
  auto t = TGClass_SvzCodeTransformer::CreateRoot();
  const auto add = [&](const char* In, const char* Out, const char* Tab,
                       std::initializer_list<std::pair<const char*, const char*>> Items) {
    auto* d = t->Dictionaries()->AddDictionary(QString::fromUtf8(In), QString::fromUtf8(Out), QString::fromUtf8(Tab));
    for (const auto& [in, out] : Items) d->Items()->AddItem(QString::fromUtf8(in), QString::fromUtf8(out));
    d->Items()->ComputeAlternatives();
  };
  add("CODE", "CODE", "S3PETRO", {{"Qq", "T"}, {"yyz", "gs"}});
  add("CODE", "CODE", "S3GENES", {{"yyz", "f"}});
  add("PHRASE", "CODE", "S3PETRO", {{"mit Steinen", "X"}});
  add("KLAR", "CODE", "S3PETRO", {{"'x'", "E:x"}});
  return t;
}

// The SEP3 check of a written text (the whole description, no delimiter test): 0 when valid.
inline qint32 CheckSEP3Text(const QString& AField, const QString& AText, double AOK, double AUK) {
  TQuarloPtr<TQuarloTreeSEP3> tree = TQuarloTreeSEP3::CreateRoot();
  tree->CreateTreeSEP3(AField, AText, AOK, AUK, false);
  TTG_ValidInfo info;
  tree->CheckSyntaxSEP3(info, 1);
  return info.ErrorNumber;
}

// One conversion of a corpus text through the passes of a layer from 0 to 10 m: the first
// pass, the second pass on its text, the sub layers, then the single pass. The result line:
// first-pass text, main text and error, errata, sub layers (key, text, error), single-pass
// text and error, the number of ErrList lines of the main layer; fields joined by tabs.
// AInvariant is false when an invalid result carries no ErrList line and is not one of the
// genesis codes kept unreported.
struct TSEP1CorpusResult {
  QString Line;
  bool Invariant = true;
  int RepairSteps = 0;
};

inline TSEP1CorpusResult ConvertSEP1CorpusText(TSEP3TreeConverter& C, TLayerStatistic& AStatistic,
                                               const TSEP1CorpusText& AText) {
  constexpr double OK = 0, UK = 10;
  TSEP1CorpusResult r;
  const auto reset = [&] {
    C.ErrList.clear();
    C.ActList.clear();
    C.KlarList.clear();
    C.ClearSubLayers();
  };
  const auto keptUnreported = [&] {
    return AText.Field == u"S3GENES" && (AText.Text.contains(QStringLiteral("Eo")) || AText.Text.contains(u'H'));
  };
  reset();
  C.CreateTreeSEP1SEP3Prepare(AText.Field, AText.Text, OK, UK);
  const QString prepared = C.Hauptschicht().Schicht();
  C.CreateTreeSEP1SEP3Modify(AText.Field, prepared, OK, UK);
  r.RepairSteps += C.RepairSteps();
  const qint32 error = AStatistic.HSErrCode;
  const QString main = C.Hauptschicht().Schicht();
  const QStringList errata = C.Hauptschicht().Errata();
  const qsizetype errors = C.ErrList.size();
  if (error != 0 ? errors == 0 && !keptUnreported() : CheckSEP3Text(AText.Field, main, OK, UK) != 0)
    r.Invariant = false;
  C.MakeSublayers(OK, UK);
  QStringList subs;
  for (int i = 0; i < C.SubLayerCount(); ++i) {
    const TSubSchicht* s = C.GetSubLayer(i);
    subs << s->FSARTKey + u'=' + s->Schicht() + u'/' + QString::number(s->FFehler) +
                (s->FErrata.isEmpty() ? QString() : u'[' + s->FErrata.join(u'|') + u']');
    if (s->FFehler != 0 && s->FFehlerText.isEmpty()) r.Invariant = false;
  }
  reset();
  C.CreateTreeSEP1SEP3(AText.Field, AText.Text, OK, UK);
  r.RepairSteps += C.RepairSteps();
  const qint32 singleError = AStatistic.HSErrCode;
  if (singleError != 0 ? C.ErrList.isEmpty() && !keptUnreported()
                       : CheckSEP3Text(AText.Field, C.Hauptschicht().Schicht(), OK, UK) != 0)
    r.Invariant = false;
  r.Line = QStringList({AText.Field, AText.Text, prepared, main, QString::number(error), errata.join(u'|'),
                        subs.join(u';'), C.Hauptschicht().Schicht(), QString::number(singleError),
                        QString::number(errors)})
               .join(u'\t');
  reset();
  return r;
}
