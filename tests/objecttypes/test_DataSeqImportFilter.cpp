// Import filters of data-sequence text files and their series.
#include <gtest/gtest.h>

#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_DataSeqImportFilter.h"

namespace {

class DataSeqImportFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
  }
  static TQuarloPtr<TGClass_DataSeqImportFilter> FilterWithNames(const QStringList& ANames) {
    auto filter = TGClass_DataSeqImportFilter::CreateRoot();
    // The count comes first because SetSeriesName ignores an index outside the series; without it
    // the names would be lost silently.
    filter->SetSeriesCount(int(ANames.size()));
    for (int i = 0; i < ANames.size(); ++i) filter->SetSeriesName(i, ANames[i]);
    return filter;
  }
  static QStringList Names(const TGClass_DataSeqImportFilter& AFilter) {
    QStringList names;
    for (int i = 0; i < AFilter.SeriesCount(); ++i) names << AFilter.GetSeriesName(i);
    return names;
  }
};

TEST_F(DataSeqImportFilter, ANewFilterHasItsDefaultsAndStartValues) {
  auto filter = TGClass_DataSeqImportFilter::CreateRoot();
  EXPECT_EQ(filter->DepthColumn(), 1);
  EXPECT_EQ(filter->DataStart(), 2);
  EXPECT_EQ(filter->DecimalDelimiter(), QStringLiteral("."));
  EXPECT_EQ(filter->DecimalDelimiterC(), QChar(u'.'));
  EXPECT_EQ(filter->Reduction(), 1);
  EXPECT_FALSE(filter->IsZodEzed());
  EXPECT_EQ(filter->ImportDataSeqMode, idsqm_ErrorWhenExisting);
  EXPECT_EQ(filter->AlternatDecChar, QChar(u' '));
  EXPECT_EQ(filter->UsedReduction, 1);
  // An empty delimiter text has no first character, so the character form reads as 0 and not as
  // the default point.
  filter->SetDecimalDelimiter(QString());
  EXPECT_EQ(filter->DecimalDelimiterC(), QChar(0));
}

TEST_F(DataSeqImportFilter, ALoadedFilterKeepsItsValuesAndStartsItsRunAgain) {
  // Values of two kinds are set on one filter: the settings, which the stream must carry, and the
  // state of an import run, which it must not.
  auto filter = FilterWithNames({QStringLiteral("qc"), QStringLiteral("fs")});
  filter->SetDescriptor(QStringLiteral("CPT"));
  filter->SetDataStart(5);
  filter->SetDecimalDelimiter(QStringLiteral(","));
  filter->SetSeriesDecimals(1, 4);
  // These three belong to a run. After loading they are back at their start values, although the
  // saved filter held others.
  filter->ImportFileName = QStringLiteral("run.txt");
  filter->ImportDataSeqMode = idsqm_KeepExisting;
  filter->GetImportSeries()->Serie(0)->SkipImport = true;
  auto loaded = TGClass_DataSeqImportFilter::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(filter->SaveQuarloClassToBytes()));
  EXPECT_EQ(loaded->Descriptor(), QStringLiteral("CPT"));
  EXPECT_EQ(loaded->DataStart(), 5);
  EXPECT_EQ(loaded->DecimalDelimiterC(), QChar(u','));
  EXPECT_EQ(Names(*loaded), (QStringList{QStringLiteral("qc"), QStringLiteral("fs")}));
  EXPECT_EQ(loaded->GetSeriesDecimals(1), 4);
  EXPECT_EQ(loaded->ImportFileName, QString());
  EXPECT_EQ(loaded->ImportDataSeqMode, idsqm_ErrorWhenExisting);
  EXPECT_FALSE(loaded->GetImportSeries()->Serie(0)->SkipImport);
}

TEST_F(DataSeqImportFilter, SeriesCountAddsAndFreesFromTheEnd) {
  auto filter = FilterWithNames({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                 QStringLiteral("e")});
  // Negative counts are ignored rather than taken as zero, so the five series survive.
  filter->SetSeriesCount(-1);
  EXPECT_EQ(filter->SeriesCount(), 5) << "a negative count changes nothing";
  filter->SetSeriesCount(3);
  EXPECT_EQ(Names(*filter), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
  // Growing again from 3 to 4 creates a new series at index 3 with the default name and 2
  // decimals; the freed "d" does not come back.
  filter->SetSeriesCount(4);
  EXPECT_EQ(filter->GetSeriesName(3), TGClass_DataSeqImportSerie::DefaultSeriesName(3));
  EXPECT_EQ(filter->GetSeriesDecimals(3), 2);
}

TEST_F(DataSeqImportFilter, IndexesOutsideTheSeriesReadEmptyAndWriteNothing) {
  auto filter = FilterWithNames({QStringLiteral("a")});
  // With one series the valid index is 0 alone: -1 lies below it, 1 is the first index past the
  // end and 100 is far outside.
  for (int index : {-1, 1, 100}) {
    EXPECT_EQ(filter->GetSeriesName(index), QString());
    EXPECT_EQ(filter->GetSeriesDecimals(index), 0);
    filter->SetSeriesName(index, QStringLiteral("x"));
    filter->SetSeriesDecimals(index, 7);
  }
  // The writes to wrong indexes must neither change the series that exists nor add one.
  EXPECT_EQ(Names(*filter), QStringList{QStringLiteral("a")});
  filter->SetAllSeriesDecimals(5);
  EXPECT_EQ(filter->GetSeriesDecimals(0), 5);
}

TEST_F(DataSeqImportFilter, ZodezedNamesAreSplitAndEqualNamesNumbered) {
  // One call of CheckZodezedParamDescription: the names before it, and the names and descriptions
  // after it, index by index.
  struct TCase {
    const char* Name;
    QStringList Before, After, Descriptions;
  };
  // A name is cut at its first comma and both parts are trimmed, so "u2, kPa, raw" gives "u2" and
  // "kPa, raw". Names equal in any case are then numbered, each keeping its own spelling. Suffixed
  // names are compared again: "a", "a", "a (2)" first becomes "a (1)", "a (2)", "a (2)", and the
  // two now equal names get a second suffix.
  const QList<TCase> cases{
      {"descriptions after the comma", {QStringLiteral("qc, kPa"), QStringLiteral("QC ,MPa")},
       {QStringLiteral("qc (1)"), QStringLiteral("QC (2)")}, {QStringLiteral("kPa"), QStringLiteral("MPa")}},
      {"three equal names", {QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")},
       {QStringLiteral("x (1)"), QStringLiteral("x (2)"), QStringLiteral("x (3)")}, {QString(), QString(), QString()}},
      {"distinct names stay", {QStringLiteral("fs"), QStringLiteral("u2, kPa, raw")},
       {QStringLiteral("fs"), QStringLiteral("u2")}, {QString(), QStringLiteral("kPa, raw")}},
      {"a later pass sees the suffixes", {QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a (2)")},
       {QStringLiteral("a (1)"), QStringLiteral("a (2) (1)"), QStringLiteral("a (2) (2)")}, {QString(), QString(), QString()}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto filter = FilterWithNames(c.Before);
    filter->CheckZodezedParamDescription();
    EXPECT_EQ(Names(*filter), c.After);
    for (int i = 0; i < c.Descriptions.size(); ++i)
      EXPECT_EQ(filter->GetImportSeries()->Serie(i)->ZodezedParamDescription, c.Descriptions[i]);
  }
}

TEST_F(DataSeqImportFilter, BuildSeriesNameNamesAnUnnamedSeriesByItsPosition) {
  auto filter = FilterWithNames({QStringLiteral("a"), QStringLiteral("b"), QString()});
  filter->SeriesNamePrefix = QStringLiteral("P");
  TGClass_DataSeqImportSerie* third = filter->GetImportSeries()->Serie(2);
  // The number is the position counted from 1, so the series at index 2 gets 3.
  const QString expected = ResStr(1746) + QStringLiteral(" 3");
  // For a series without a name the call also writes to the series: the built name is stored in
  // it, while the prefix goes into the returned text only.
  EXPECT_EQ(filter->BuildSeriesName(third), QStringLiteral("P") + expected);
  EXPECT_EQ(third->SeriesName(), expected) << "stored without the prefix";
  EXPECT_EQ(filter->BuildSeriesName(filter->GetImportSeries()->Serie(0)), QStringLiteral("Pa"));
}

TEST_F(DataSeqImportFilter, ResetsAndTheZodezedLayout) {
  auto filter = FilterWithNames({QStringLiteral("a"), QStringLiteral("b")});
  TGClass_DataSeqImportSerie* s = filter->GetImportSeries()->Serie(1);
  // Every value set here differs from its reset value, so a reset that skips one of them shows up.
  s->CurrentReduction = 9;
  s->FirstWert = false;
  s->LastIstDa = true;
  s->RecordCount = 4;
  s->DepthOffset = 1.5;
  s->ZodezedParamDescription = QStringLiteral("kPa");
  filter->ResetReduction();
  // The limits start crossed, the minimum very high and the maximum very low, so that the first
  // real value compared replaces both.
  EXPECT_EQ(s->MinS, 1.7e38);
  EXPECT_EQ(s->MaxS, -1.7e38);
  EXPECT_EQ(s->CurrentReduction, 0);
  EXPECT_TRUE(s->FirstWert);
  EXPECT_FALSE(s->LastIstDa);
  EXPECT_EQ(s->RecordCount, 4) << "the reduction leaves the run's counter";
  filter->RostBaseLine = 2.5;
  // The wider reset also clears what ResetReduction leaves: the record counter, the depth offset
  // and the description split from the name.
  filter->ResetRuntimeParams();
  EXPECT_EQ(s->RecordCount, 0);
  EXPECT_EQ(s->DepthOffset, 0);
  EXPECT_EQ(s->ZodezedParamDescription, QString());
  EXPECT_EQ(filter->RostBaseLine, 2.5) << "not reset";

  // The call switches the filter to the zodezed layout, moving the data start from 2 to 4 and the
  // depth column from 1 to 2.
  filter->PrepareBasicZodezed();
  EXPECT_TRUE(filter->IsZodEzed());
  EXPECT_EQ(filter->DataStart(), 4);
  EXPECT_EQ(filter->DepthColumn(), 2);
  EXPECT_EQ(filter->Reduction(), 1);
}

TEST_F(DataSeqImportFilter, TheUserDefinedFilterIsFoundByItsDescriptor) {
  auto filters = TGClass_DataSeqImportFilters::CreateRoot();
  // AddClassToCollection creates an item of the given class and the collection keeps it; the cast
  // only gives access to the filter's own members.
  auto* user = QuarloDynCast<TGClass_DataSeqImportFilter>(
      filters->AddClassToCollection(TGClass_DataSeqImportFilter::StaticClass()));
  user->SetDescriptor(QStringLiteral("sondUser"));
  // The comparison ignores case but takes the whole descriptor: "sondUser" counts as the
  // user-defined filter, "SONDUSER2" does not.
  EXPECT_TRUE(user->IsFreeFilter());
  EXPECT_EQ(filters->FilterByDescriptor(QStringLiteral("SONDUSER")), user);
  user->SetDescriptor(QStringLiteral("SONDUSER2"));
  EXPECT_FALSE(user->IsFreeFilter());
  EXPECT_EQ(filters->FilterByDescriptor(QStringLiteral("none")), nullptr);
}

}  // namespace
