// The SEP import filters of earlier versions ("IMEXFLTR.SYS"): a hand-made file is read into
// the filter collection, the filter of an object type is found in any letter case, and a
// missing, foreign or damaged file raises the legacy loader's errors.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <functional>

#include "base/EXT_EXC.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objects/TG_SEPFilters.h"
#include "support/LegacyBytes.h"
#include "legacy/Quarlo.LegacyRegistration.h"

namespace {

struct TFilterBytes : TLegacyBytesOf<TFilterBytes> {
  // A filter: its descriptor, then its entries in a collection object.
  TFilterBytes& Filter(const char* AHeadDesc, std::initializer_list<std::array<quint8, 5>> AEntries) {
    U16(2005).Fixed(AHeadDesc, 9).U16(SObjectID_TColl).I32(qint32(AEntries.size()));
    for (const auto& e : AEntries) {
      U16(2004);
      for (quint8 b : e) Byte(b);
    }
    return *this;
  }
};

// The file: the collection with the identifier text and versions 0.1, then the filters.
QByteArray FiltersFile(quint8 AVersionLo = 1) {
  TFilterBytes b;
  b.U16(2006).Str("Quarlo20-IXFLTS").Byte(0).Byte(AVersionLo).I32(3);
  b.Filter("BOHRUNG", {{{1, 1, 0, 0, 0}}, {{2, 14, 4, 0, 3}}, {{2, 20, 6, 2, 7}}});
  b.Filter("PEGEL", {{{1, 1, 0, 0, 0}}});
  b.U16(0);  // an empty item is kept in the collection and found by nothing
  return b.B;
}

class SEPFilters : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    LoadAllStringResources();
    RegisterCollectionStreamClass();
    RegisterFilterStreamClasses();
  }
  QString Put(const QByteArray& ABytes) {
    QFile f(Dir.filePath(QStringLiteral("IMEXFLTR.SYS")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
    return Dir.path();
  }
  // The message number and the lines of the error that AWork raises (0: none).
  static quint16 ErrorOf(const std::function<void()>& AWork, QStringList* ALines = nullptr) {
    try {
      AWork();
    } catch (const EQuarloError& e) {
      if (ALines) *ALines = e.Errors();
      return e.QXError();
    }
    return 0;
  }
  QTemporaryDir Dir;
};

TEST_F(SEPFilters, AHandMadeFileLoadsAndTheFilterIsFoundInAnyLetterCase) {
  std::unique_ptr<TSVO_SEPFltrs> filters = LoadSEPFilters(Put(FiltersFile(1)));
  ASSERT_NE(filters, nullptr);
  EXPECT_EQ(StreamStringMode(), 3);
  EXPECT_EQ(filters->Count(), 3);
  EXPECT_EQ(SEPFiltersStmIdf().STM_LVHi, 0);
  EXPECT_EQ(SEPFiltersStmIdf().STM_LVLo, 1);
  for (const char* desc : {"BOHRUNG", "bohrung", "BoHrUnG"}) {
    const TSVO_SEPFltr* f = filters->GetFltr(QLatin1String(desc));
    ASSERT_NE(f, nullptr) << desc;
    EXPECT_EQ(f->HeadDesc, QStringLiteral("BOHRUNG"));
  }
  const TSVO_SEPFltr* f = filters->GetFltr(QStringLiteral("Bohrung"));
  ASSERT_EQ(f->EntryCount(), 3);
  const TSVO_SEPEntry* e = f->Entry(2);
  EXPECT_EQ(e->LineNr, 2);
  EXPECT_EQ(e->FBeg, 20);
  EXPECT_EQ(e->FLen, 6);
  EXPECT_EQ(e->FDec, 2);
  EXPECT_EQ(e->FPos, 7);
  EXPECT_EQ(f->Entry(3), nullptr);
  EXPECT_NE(filters->GetFltr(QStringLiteral("pegel")), nullptr);
  EXPECT_EQ(filters->GetFltr(QStringLiteral("BOHRUNGX")), nullptr);
  EXPECT_EQ(filters->GetFltr(QString()), nullptr);
}

TEST_F(SEPFilters, OnlyTheLettersAToZFoldInTheSearch) {
  TFilterBytes b;
  b.U16(2006).Str("Quarlo20-IXFLTS").Byte(0).Byte(1).I32(1);
  // "ÄBC" in Windows-1252.
  b.Filter("\xC4" "BC", {});
  std::unique_ptr<TSVO_SEPFltrs> filters = LoadSEPFilters(Put(b.B));
  EXPECT_NE(filters->GetFltr(QString::fromUtf8("Äbc")), nullptr);
  EXPECT_EQ(filters->GetFltr(QString::fromUtf8("äBC")), nullptr);
}

TEST_F(SEPFilters, MissingForeignAndDamagedFilesRaiseTheLoaderErrors) {
  // The cause's number, and the line of the file last.
  QStringList lines;
  EXPECT_EQ(ErrorOf([&] { LoadSEPFilters(Dir.path()); }, &lines), QX_LegacyFileMissing);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines.join(u'|').contains(QStringLiteral("IMEXFLTR.SYS")));

  struct Case {
    const char* name;
    QByteArray bytes;
    quint16 cause;
  };
  QByteArray truncated = FiltersFile();
  truncated.chop(9);
  QByteArray otherIdentifier = FiltersFile();
  otherIdentifier[8] = 'X';
  TFilterBytes collection;
  collection.U16(0).Str("Quarlo20-IXFLTS").Byte(0).Byte(1);  // an empty root: no filters
  for (const Case& c : {Case{"truncated", truncated, 1631}, Case{"other identifier", otherIdentifier, 1633},
                        Case{"an empty root", collection.B, QX_LegacyFileBadBlock}}) {
    lines.clear();
    EXPECT_EQ(ErrorOf([&] { LoadSEPFilters(Put(c.bytes)); }, &lines), c.cause) << c.name;
    EXPECT_GE(lines.size(), 2) << c.name;
    EXPECT_TRUE(lines.join(u'|').contains(QStringLiteral("IMEXFLTR.SYS"))) << c.name;
    EXPECT_EQ(StreamStringMode(), 3) << c.name;
  }
}

TEST_F(SEPFilters, TheFileLoadNamesEachStepOfAFailure) {
  // The caller's message follows a damaged object, 1629 a header that does not fit.
  QByteArray truncated = FiltersFile();
  truncated.chop(9);
  const QString folder = Put(truncated);
  const QString file = folder + QStringLiteral("/IMEXFLTR.SYS");
  const auto lines = [&](quint16 AMessage, const TSTMIdf& AIdf) {
    try {
      TStreamStringModeScope mode(0);
      LoadStreamObjectFromFile(AIdf, file, AMessage);
    } catch (const EQuarloError& e) {
      return e.Errors().join(u'|');
    }
    return QString();
  };
  const QString damaged = lines(QX_LegacyFileBadBlock, SEPFiltersStmIdf());
  EXPECT_TRUE(damaged.contains(ResStr(QX_LegacyFileBadBlock))) << damaged.toStdString();
  EXPECT_TRUE(damaged.contains(QStringLiteral("IMEXFLTR.SYS"))) << damaged.toStdString();
  const TSTMIdf other{QStringLiteral("Quarlo20-SOMETHING"), 0, 1, 0, 1};
  const QString header = lines(QX_LegacyFileBadBlock, other);
  EXPECT_FALSE(header.contains(ResStr(QX_LegacyFileBadBlock))) << header.toStdString();
  EXPECT_TRUE(header.contains(ResStrFmt(QX_LegacyFileCheckError, {file}))) << header.toStdString();
  QFile::remove(file);
  EXPECT_TRUE(lines(QX_LegacyFileBadBlock, SEPFiltersStmIdf()).contains(ResStr(QX_LegacyFileMissing)));
}

TEST_F(SEPFilters, TheProcessWideFiltersAreReplacedAndFreed) {
  EXPECT_EQ(SEPFiltersInstance(), nullptr);
  SetSEPFiltersInstance(LoadSEPFilters(Put(FiltersFile())));
  ASSERT_NE(SEPFiltersInstance(), nullptr);
  EXPECT_NE(SEPFiltersInstance()->GetFltr(QStringLiteral("pegel")), nullptr);
  FreeSEPFiltersInstance();
  EXPECT_EQ(SEPFiltersInstance(), nullptr);
}

}  // namespace
