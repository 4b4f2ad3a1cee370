// Data sequences imported from text files: column files, ZODEZED files and ROST soundings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ObjectFixture.h"
#include "base/EXT_EXC.h"
#include "support/NullProgress.h"
#include "base/StringList.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectClasses.h"
#include "objecttypes/TG_DataSeqImportFilter.h"

using namespace objectfixture;

namespace {

// Writes small text files into a temporary directory, imports them into an object and compares the
// resulting sequences row by row. SetUp builds an object with a register table (type 10) and a
// data table (type 11) and a filter set to column files; a test then adjusts the filter, writes
// its file and calls DATASEQ_Import. Results are read back by sequence name, where field 3 is the
// depth and field 4 the value. Object and filter last for a whole test, so a second import meets
// the sequences and filter settings of the first. The ROST fixture further down reuses all this
// with four files per measurement.
class DataSeqImport : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    // The sequence names of the ROST import and the detail lines of errors are messages
    // (each test starts without them).
    LoadAllStringResources();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a directory
    // to write to.
    ASSERT_TRUE(Dir.isValid());
    Object = MakeObject(QStringLiteral("CPTLOC"),
                        {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
                         {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
    // With this format the column import stores a depth of 1.0 as "1.000", the text that the tests
    // compare.
    Object->TABLES_FindDataStructure(11, false)->FieldDefs()->FindFieldDef(QStringLiteral("DEPTH"))->SetField_Fmt(
        QStringLiteral("10.3"));
    Filter = TGClass_DataSeqImportFilter::CreateRoot();
    Filter->SetDescriptor(QStringLiteral("COLUMNS"));
  }

  // Returns the full path for ImportFileName. The QFile closes when it goes out of scope, so the
  // content is on disk before an import opens it. WriteOnly truncates, so writing the same name
  // again replaces the file. EXPECT is used because ASSERT cannot return from a function with a
  // result.
  QString Write(const QString& AName, const QByteArray& AContent) {
    const QString path = Dir.filePath(AName);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AContent);
    return path;
  }
  // The count is set before the names because SetSeriesName addresses a series by index. Names
  // follow the value columns from left to right, the depth column not counted.
  void Series(std::initializer_list<const char*> ANames) {
    Filter->SetSeriesCount(int(ANames.size()));
    int i = 0;
    for (const char* n : ANames) Filter->SetSeriesName(i++, QLatin1String(n));
  }
  // (depth, value) pairs of a sequence; an empty value reads NaN.
  std::vector<std::pair<double, double>> Rows(const char* AName) {
    // An unknown sequence gives an empty list, the same as a sequence without rows.
    std::vector<std::pair<double, double>> r;
    TGClass_Table* t = Object->DATASEQ_FindTableByName(QLatin1String(AName));
    if (!t) return r;
    for (int i = 0; i < t->RecordCount(); ++i) {
      const QString v = t->GetRecord(i)->GetValue(4);
      // An empty value becomes -1e99 because a real NaN is unequal to itself and would fail every
      // EXPECT_EQ on the rows.
      r.push_back({t->GetRecord(i)->GetValue(3).toDouble(), v.isEmpty() ? -1e99 : v.toDouble()});
    }
    return r;
  }
  QString Text(const char* AName, int ARow, int AField) {
    TGClass_Table* t = Object->DATASEQ_FindTableByName(QLatin1String(AName));
    return t && ARow < t->RecordCount() ? t->GetRecord(ARow)->GetValue(AField) : QStringLiteral("<none>");
  }
  // The number of the error the import raises; -1 when it raises none.
  int ImportError() {
    // Other exception types pass through and fail the test. LastErrors is replaced on an error and
    // keeps its old content when the import succeeds.
    try {
      Object->DATASEQ_Import(Filter.get());
    } catch (const EQuarloError& e) {
      LastErrors = e.Errors();
      LastErrors << e.Message();
      return e.QXError();
    }
    return -1;
  }

  QTemporaryDir Dir;
  TQuarloPtr<TGClass_QuarloObject> Object;
  TQuarloPtr<TGClass_DataSeqImportFilter> Filter;
  QStringList LastErrors;
};

using Rows_t = std::vector<std::pair<double, double>>;
// Must equal the number that Rows puts in for an empty value.
constexpr double Gap = -1e99;

}  // namespace

// The heading and the blank line leave no rows. In the last line A has no value, so its gap row
// lies at 1.0 + 0.01 = 1.01 and not at 1.5, while B still takes the 8 from its own column.
TEST_F(DataSeqImport, ColumnFileRowsAndGapRows) {
  Series({"A", "B"});
  Filter->ImportFileName = Write(QStringLiteral("two.txt"), "Depth A B\n1.0 5 7\n\n1.5 NaN 8\n");
  Object->DATASEQ_Import(Filter.get());
  EXPECT_EQ(Rows("A"), (Rows_t{{1.0, 5}, {1.01, Gap}})) << "a missing value: a gap row 0.01 below";
  EXPECT_EQ(Rows("B"), (Rows_t{{1.0, 7}, {1.5, 8}})) << "the value keeps its column";
  EXPECT_EQ(Text("A", 0, 3), QStringLiteral("1.000"));
  // Without SetSeriesDecimals the value gets two decimals, so 5 becomes "5.00".
  EXPECT_EQ(Text("A", 0, 4), QStringLiteral("5.00"));
  ASSERT_NE(Object->TABLES_FindTableByType(11), nullptr);
  // Two rows of A, gap row included, and two of B.
  EXPECT_EQ(Object->TABLES_FindTableByType(11)->RecordCount(), 4) << "merged back into the data table";
}

namespace {
// The shared progress window as the import drives it.
class TRecordedProgress : public TNullProgress {
 public:
  // Both overloads fill the same field, so the test does not depend on which one the import calls.
  void Start(const QString&, qint32 AMax, TQXActionOptions) override { Max = AMax; }
  void Start(quint16, qint32 AMax, TQXActionOptions) override { Max = AMax; }
  void Stop() override { ++Stops; }
  void SetActionTxtInc(const QString& AValue) override { Texts << AValue; }
  void SetActionRes(quint16 AValue) override { Steps << AValue; }
  qint32 Max = 0;
  int Stops = 0;
  QStringList Texts;
  QList<quint16> Steps;
};
}  // namespace

TEST_F(DataSeqImport, ProgressShowsTheLinesRead) {
  Series({"A"});
  Filter->ImportFileName = Write(QStringLiteral("p.txt"), "1 2\n2 3\n");
  TRecordedProgress progress;
  GAction = &progress;
  Object->DATASEQ_Import(Filter.get());
  // GAction holds the address of a local object, so it is cleared before that object goes out of
  // scope.
  GAction = nullptr;
  EXPECT_EQ(progress.Max, 1000);
  // One text per line read, counted from 1. The expected texts are put together with ResStr, so
  // the check holds whatever the message says.
  EXPECT_EQ(progress.Texts, (QStringList{ResStr(2079) + QStringLiteral(" 1"), ResStr(2079) + QStringLiteral(" 2")}));
  EXPECT_EQ(progress.Steps, QList<quint16>{2080});
  EXPECT_EQ(progress.Stops, 1);
}

// Of the values 3, 9, 1, 4, 6 just the 4 at depth 4 is dropped: 9 and 1 are the extremes, and the
// first and last rows stay.
TEST_F(DataSeqImport, ThinningKeepsTheExtremesOfEachWindow) {
  Series({"T"});
  Filter->UsedReduction = 2;
  Filter->ImportFileName = Write(QStringLiteral("thin.txt"), "1 3\n2 9\n3 1\n4 4\n5 6\n");
  Object->DATASEQ_Import(Filter.get());
  EXPECT_EQ(Rows("T"), (Rows_t{{1, 3}, {2, 9}, {3, 1}, {5, 6}}));
}

TEST_F(DataSeqImport, ValueTextsDecimalCharactersAndOffsets) {
  Series({"E"});
  Filter->ImportFileName = Write(QStringLiteral("exp.txt"), "1.0 1.5E-3\n2.0 2\n2.0 2\n");
  Object->DATASEQ_Import(Filter.get());
  // A value with an exponent bypasses the two decimals, which would have turned 0.0015 into
  // "0.00".
  EXPECT_EQ(Text("E", 0, 4), QStringLiteral("1.5E-3")) << "stored as written";
  EXPECT_EQ(Rows("E").size(), 2u) << "a duplicate row is not written";

  // The same filter goes on with a new name. E exists by now but is no longer among the series, so
  // the default mode does not refuse the import.
  Series({"C"});
  Filter->SetDecimalDelimiter(QStringLiteral(","));
  Filter->SetSeriesDecimals(0, 4);
  Filter->GetImportSeries()->Serie(0)->DepthOffset = 0.5;
  Filter->ImportFileName = Write(QStringLiteral("comma.txt"), "1,0 2,5\n");
  Object->DATASEQ_Import(Filter.get());
  // The value is written with the file's decimal comma and four decimals, whereas the depth 1,0 -
  // 0.5 is stored with a point.
  EXPECT_EQ(Text("C", 0, 4), QStringLiteral("2,5000"));
  EXPECT_EQ(Text("C", 0, 3), QStringLiteral("0.500")) << "the offset is subtracted";
}

// One object passes through the modes in turn, and each step starts from the rows the previous one
// left. In the line "1 2 3" the 2 belongs to Old and the 3 to New.
TEST_F(DataSeqImport, ModesForExistingSequences) {
  Object->DATASEQ_CreateNew(QStringLiteral("Old"));
  AddRow(Object->DATASEQ_FindTableByName(QStringLiteral("Old")), {{3, QStringLiteral("9.000")}, {4, QStringLiteral("1")}});
  Series({"Old", "New"});
  Filter->ImportFileName = Write(QStringLiteral("m.txt"), "1 2 3\n");
  EXPECT_EQ(ImportError(), 5601) << "refused while a name exists";
  // Old alone causes the refusal, yet New is not created either: names are checked before anything
  // is registered.
  EXPECT_FALSE(Object->DATASEQ_IsRegistered(QStringLiteral("New")));

  Filter->ImportDataSeqMode = idsqm_KeepExisting;
  Object->DATASEQ_Import(Filter.get());
  EXPECT_EQ(Rows("Old"), (Rows_t{{9, 1}})) << "left untouched";
  // Skipping Old does not shift the columns; New still takes the third number.
  EXPECT_EQ(Rows("New"), (Rows_t{{1, 3}}));

  Filter->ImportDataSeqMode = idsqm_OverwriteExisting;
  Object->DATASEQ_Import(Filter.get());
  // The former row at depth 9 is gone: overwriting replaces the rows and does not merge them.
  EXPECT_EQ(Rows("Old"), (Rows_t{{1, 2}}));

  Filter->ImportDataSeqMode = idsqm_UpdateCurrent;
  // SOND0001 is Old, the first sequence created, and it keeps that number through the overwrite.
  // This mode picks its target by number and not by series name.
  Filter->ImportCurrentDesc = QStringLiteral("SOND0001");
  Filter->ImportFileName = Write(QStringLiteral("u.txt"), "4 5 6\n");
  Object->DATASEQ_Import(Filter.get());
  EXPECT_EQ(Rows("Old"), (Rows_t{{4, 5}})) << "refilled from the first series";
  Filter->ImportCurrentDesc = QStringLiteral("SOND0077");
  EXPECT_THROW(Object->DATASEQ_Import(Filter.get()), std::exception);
}

TEST_F(DataSeqImport, FilesThatCannotBeReadAreRefused) {
  Series({"A"});
  Filter->ImportFileName = Dir.filePath(QStringLiteral("missing.txt"));
  EXPECT_EQ(ImportError(), 1686);
  EXPECT_TRUE(LastErrors.join(u'\n').contains(QStringLiteral("missing.txt")));
  // A file that opens but cannot be read raises as well (it used to end as if imported).
  Filter->ImportFileName = QStringLiteral("/proc/self/mem");
  // On Linux this path opens, but reading from offset 0 fails because address 0 is not mapped.
  // Just the fact of an error is checked, not its number.
  EXPECT_NE(ImportError(), -1);
  EXPECT_TRUE(LastErrors.join(u'\n').contains(QStringLiteral("/proc/self/mem"))) << LastErrors.join(u'|').toStdString();
  EXPECT_FALSE(Object->DATASEQ_IsRegistered(QStringLiteral("A"))) << "nothing was prepared";
}

// No Series call is needed, since names and units come from the TABLE DESCRIPTION block. "Cone
// resistance, MPa" is split at the comma into sequence name and parameter description.
TEST_F(DataSeqImport, ZodezedFileDescribesItsColumns) {
  Filter->SetIsZodEzed(true);
  QByteArray data =
      "ZODEZED export\n"
      "Test Name: CPT 7\n"
      "TABLE DESCRIPTION\n"
      "COLUMN ID: id\n"
      "REC: record\n"
      "DEPTH: depth\n"
      "TIME: time\n"
      "QC: Cone resistance, MPa\n"
      "FS: Friction\n"
      "DATA TABLE\n";
  // Pads the fields to the fixed widths 5, 9, 10, 11 and 11; the time is 0.000 in each line.
  const auto line = [](const char* ARec, const char* ADepth, const char* AQc, const char* AFs) {
    return QByteArray(ARec).rightJustified(5, ' ') + QByteArray(ADepth).rightJustified(9, ' ') +
           QByteArray("0.000").rightJustified(10, ' ') + QByteArray(AQc).rightJustified(11, ' ') +
           QByteArray(AFs).rightJustified(11, ' ') + "\n";
  };
  data += line("1", "0.10", "1.500", "0.010") + line("2", "0.20", "1.700", "0.020") +
          line("3", "0.20", "9.900", "9.900") + "\n" + line("4", "0.30", "2.100", "0.030");
  Filter->ImportFileName = Write(QStringLiteral("z.txt"), data);
  Object->DATASEQ_Import(Filter.get());
  TStringList names;
  Object->DATASEQ_AddNames(names, false, true, false, TGClass_QuarloObject::sndlt_all);
  // Cone resistance, Friction and TestName; record, depth and time do not become sequences.
  EXPECT_EQ(names.Count(), 3) << names.Text().toStdString();
  // The gap row lies 0.001 below the last depth, 0.2 + 0.001 = 0.201, a smaller step than the 0.01
  // of column files.
  EXPECT_EQ(Rows("Cone resistance"), (Rows_t{{0.1, 1.5}, {0.2, 1.7}, {0.201, Gap}, {0.3, 2.1}}))
      << "the depth 0.20 again is skipped; a block end leaves a gap row";
  EXPECT_EQ(Text("Cone resistance", 0, 4), QStringLiteral("1.5000"));
  EXPECT_EQ(Rows("Friction").size(), 4u);
  EXPECT_EQ(Text("TestName", 0, 4), QStringLiteral("CPT 7"));
  QString desc;
  ASSERT_TRUE(Object->DATASEQ_IsRegistered(QStringLiteral("Cone resistance"), &desc));
  EXPECT_EQ(Object->DATASEQ_GetZodezedParamDescription(desc), QStringLiteral("MPa"));

  // 129 described parameters are refused, although the data table is empty.
  QByteArray many = "ZODEZED\nTABLE DESCRIPTION\n";
  for (int i = 0; i < 129; ++i) many += "P" + QByteArray::number(i) + ": p" + QByteArray::number(i) + "\n";
  many += "DATA TABLE\n";
  Filter->ImportFileName = Write(QStringLiteral("many.txt"), many);
  EXPECT_EQ(ImportError(), 1787);
  Filter->ImportFileName = Write(QStringLiteral("none.txt"), "no keyword\nDATA TABLE\n");
  EXPECT_EQ(ImportError(), 1938);
  EXPECT_TRUE(LastErrors.join(u'\n').contains(QStringLiteral("none.txt")));
}

TEST_F(DataSeqImport, ZodezedNamesReadInUTF8AndInTheCodePage) {
  // The same file as UTF-8 without a mark (as other programs write it) and in Windows-1252.
  Filter->SetIsZodEzed(true);
  const QString text = QString::fromUtf8(
      "ZODEZED export\nTest Name: Sondierung Südhang\nTABLE DESCRIPTION\nCOLUMN ID: id\nREC: record\n"
      "DEPTH: depth\nTIME: time\nQC: Spitzendruck, MPa\nFS: Reibung\nDATA TABLE\n"
      "    1     0.10     0.000      1.500      0.010\n    2     0.20     0.000      1.700      0.020\n");
  // The ü is the single byte 0xFC in Latin-1 and Windows-1252 alike, so toLatin1 yields code page
  // bytes; in UTF-8 it takes two bytes.
  for (const auto& [name, bytes] : {std::pair{"utf8.txt", text.toUtf8()}, std::pair{"cp1252.txt", text.toLatin1()}}) {
    // A fresh object for each encoding, otherwise the second import would be refused because its
    // names exist.
    Object = MakeObject(QStringLiteral("CPTLOC"),
                        {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
                         {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
    Filter->ImportFileName = Write(QString::fromLatin1(name), bytes);
    Object->DATASEQ_Import(Filter.get());
    EXPECT_EQ(Text("TestName", 0, 4), QString::fromUtf8("Sondierung Südhang")) << name;
  }
}

TEST_F(DataSeqImport, ZodezedExportOfTheViewer) {
  Filter->SetIsZodEzed(true);
  const auto col = [](const char* AText) { return QByteArray(AText).leftJustified(15, ' '); };
  QByteArray data = QByteArray(TGClass_QuarloObject::DATASEQ_ZodezedViewerKeyword) + " 2.1\n" +
                    TGClass_QuarloObject::DATASEQ_ZodezedViewerHeaderLine + "\nTABLE DESCRIPTION\n" +
                    "DEPTH       depth [m]\n" + "QC          Cone [MPa]\n" + "DATA TABLE\n1\n2\n3\n4\n";
  data += "T1 " + col("1.00") + col("0") + col("3.5") + "\n";
  data += "T1 " + col("1.10") + col("0") + col("3.6") + "\n";
  data += "T2 " + col("1.20") + col("0") + col("4.0") + "\n";
  data += "\nT3 " + col("9.00") + col("0") + col("1.0") + "\n";
  Filter->ImportFileName = Write(QStringLiteral("v.txt"), data);
  Object->DATASEQ_Import(Filter.get());
  // The change from T1 to T2 leaves a gap row at 1.1 + 0.001. T3 follows the empty line and is not
  // read.
  EXPECT_EQ(Rows("Cone"), (Rows_t{{1.0, 3.5}, {1.1, 3.6}, {1.101, Gap}, {1.2, 4.0}})) << "ends at the empty line";
  EXPECT_EQ(Text("TestName", 0, 4), QStringLiteral("T1"));
  // Index 3 is the fourth row, as in Cone, where the gap row is the third.
  EXPECT_EQ(Text("TestName", 3, 4), QStringLiteral("T2"));
}

namespace {
// A ROST measurement: boundaries, the read standard area, standard samples and the total
// and waveform lines.
struct TRost {
  QByteArray Boundaries = "40,80,120";
  QByteArray ReadArea = "1000.0";
  QByteArray Standard = "10 0.1\n50 0.1\n100 0.1\n200 0.2\n";
  QByteArray Total = "header\n1.00 50\n2.00 1\n";
  int WaveLines = 2;
};
}  // namespace

class DataSeqImportRost : public DataSeqImport {
 protected:
  void Files(const TRost& R) {
    QByteArray main;
    for (int i = 1; i <= 15; ++i)
      main += i == 10 ? R.ReadArea + ",area\n" : i == 15 ? R.Boundaries + "\n" : "line\n";
    Filter->ImportFileName = Write(QStringLiteral("r.TXT"), main);
    Write(QStringLiteral("r.PST"), R.Standard);
    Write(QStringLiteral("r.AVD"), R.Total);
    QByteArray wave = "header\n";
    for (int i = 0; i < R.WaveLines; ++i) {
      wave += QByteArray::number(i + 1) + ".00 0";
      // Fields 3 to 153 are 151 ones, so a channel's sum is simply the count of numbers that fall
      // into it: 21 + 20 + 20 + 90 = 151.
      for (int k = 3; k <= 153; ++k) wave += " 1";
      wave += "\n";
    }
    Write(QStringLiteral("r.FVD"), wave);
    Filter->SetDescriptor(QStringLiteral("rostsond"));
    Filter->RostBaseLine = 1.0;
  }
};

TEST_F(DataSeqImportRost, ChannelsTotalAndBalances) {
  Files(TRost{});
  Object->DATASEQ_Import(Filter.get());
  EXPECT_TRUE(Object->DATASEQ_CanChangeRostBasis());
  EXPECT_EQ(Text("Total", 0, 4), QStringLiteral("5.00000"));
  // Boundaries 40, 80, 120: 21, 20, 20 and 90 waveform numbers over the standard sum 0.5.
  EXPECT_EQ(Text("340 nm", 0, 4), QStringLiteral("4200.00000"));
  EXPECT_EQ(Text("390 nm", 0, 4), QStringLiteral("4000.00000"));
  EXPECT_EQ(Text("440 nm", 0, 4), QStringLiteral("4000.00000"));
  EXPECT_EQ(Text("490 nm", 1, 4), QStringLiteral("18000.00000"));
  EXPECT_EQ(Text("WV+ (1.0)", 0, 4), QStringLiteral("2760.00000"));
  EXPECT_EQ(Text("WV- (1.0)", 0, 4), QStringLiteral("-2760.00000"));
  EXPECT_EQ(Text("WV+ (1.0)", 1, 4), QStringLiteral("0.00000")) << "a total below the base line";
  EXPECT_EQ(Text("WV- (1.0)", 1, 4), QStringLiteral("0.00000"));
  EXPECT_EQ(Text("340 nm", 1, 3), QStringLiteral("2.00"));

  EXPECT_TRUE(Filter->ImportFileName.endsWith(QStringLiteral("r.FVD"))) << "left on the last file read";
  // The same measurement again fails at "Total".
  Filter->ImportFileName = Dir.filePath(QStringLiteral("r.TXT"));
  EXPECT_EQ(ImportError(), 2081);

  // A new base line: below both totals nothing is zero, an existing name is refused.
  Object->DATASEQ_ChangeRostBasis(0.0);
  // 13800 / 0.1 = 138000. The first row stays at 2760 in size, so the base line acts as a
  // threshold and is not subtracted.
  EXPECT_EQ(Text("WV+ (0.0)", 1, 4), QStringLiteral("138000.00000"));
  EXPECT_EQ(Text("WV- (0.0)", 0, 4), QStringLiteral("-2760.00000"));
  const int registered = Object->TABLES_FindTableByType(10)->RecordCount();
  try {
    Object->DATASEQ_ChangeRostBasis(1.0);
    FAIL() << "the balance sequences of 1.0 exist";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 2081);
  }
  EXPECT_EQ(Object->TABLES_FindTableByType(10)->RecordCount(), registered) << "nothing created";
}

TEST_F(DataSeqImportRost, StandardAreaAndBoundaries) {
  struct Case {
    const char* Name;
    TRost Rost;
    int Error;
  };
  TRost differs;
  differs.ReadArea = "900";
  TRost zero;  // a standard that sums to nothing is refused, never divided by
  zero.Standard = "10 0\n20 0\n";
  // A read area of 0 agrees with a standard that sums to 0, so comparing the two would not reveal
  // this case.
  zero.ReadArea = "0";
  TRost twoBoundaries;
  twoBoundaries.Boundaries = "40,80";
  TRost tooManyWaves;
  tooManyWaves.WaveLines = 3;
  const Case cases[] = {{"differs", differs, 2644},
                        {"zero standard", zero, 2644},
                        {"two boundaries", twoBoundaries, -1},
                        {"more waveforms than totals", tooManyWaves, 2000}};
  for (const Case& c : cases) {
    // Called by hand to get a new object and filter, as sequences left by an earlier case would
    // raise 2081. The directory stays and the files are overwritten.
    SetUp();
    Files(c.Rost);
    EXPECT_EQ(ImportError(), c.Error) << c.Name;
    if (c.Error != -1) {
      EXPECT_TRUE(LastErrors.join(u'\n').contains(QStringLiteral("r."))) << c.Name << ": the file is named";
    }
  }
  // t3 0: channel 3 is empty, channel 4 the next 150 numbers, which the line lacks after 153.
  SetUp();
  Files(twoBoundaries);
  Object->DATASEQ_Import(Filter.get());
  EXPECT_EQ(Text("440 nm", 0, 4), QStringLiteral("0.00000"));
}
