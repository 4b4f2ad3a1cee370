// The SEP1 corpus through the SEP3 tree converter's passes: every result is valid SEP3 or
// carries an ErrList line, nothing fails or runs away, and the results are those committed
// in sep1_corpus_results.txt (written anew with QUARLO_WRITE_FIXTURES set).
#include <gtest/gtest.h>

#include <QFile>

#include "SEP1Corpus.h"
#include "exchange/conversion/ConversionClasses.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

TEST(SEP1Corpus, ResultsAreValidOrReportedAndAsCommitted) {
  RegisterConversionClasses();
  LoadAllStringResources();
  TConversionDictionaries D;
  TQuarloPtr<TGClass_SvzCodeTransformer> tables = MakeSEP1CorpusTables();
  TLayerStatistic statistic;
  TSEP3TreeConverter C(&statistic, nullptr, tables.get(), false);
  const QList<TSEP1CorpusText> texts = ReadSEP1Corpus(FixturePath(QStringLiteral("exchange/conversion/sep1_corpus.txt")));
  ASSERT_GE(texts.size(), 600);
  QStringList lines;
  for (const TSEP1CorpusText& t : texts) {
    const TSEP1CorpusResult r = ConvertSEP1CorpusText(C, statistic, t);
    EXPECT_TRUE(r.Invariant) << t.Field.toStdString() << " " << t.Text.toStdString() << "\n" << r.Line.toStdString();
    lines << r.Line;
  }
  const QString path = FixturePath(QStringLiteral("exchange/conversion/sep1_corpus_results.txt"));
  QFile f(path);
  if (qEnvironmentVariableIsSet("QUARLO_WRITE_FIXTURES")) {
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((lines.join(u'\n') + u'\n').toUtf8());
    return;
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  const QStringList committed = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(committed.size(), lines.size());
  for (qsizetype i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], committed[i]) << "line " << i + 1;
}
