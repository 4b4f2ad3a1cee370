// The conversion the object transfer asks for: a failed or cancelled conversion refuses the
// object and leaves the new object without any converted table.
#include <gtest/gtest.h>

#include "base/Quarlo.Progress.h"
#include "exchange/conversion/ConversionDictionaries.h"
#include "exchange/conversion/SystemLibraryFixture.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "exchange/conversion/TG_QuarloObjectConverter.h"
#include "exchange/import/QuarloObjectConversion.h"

namespace {

// Converts one small SSGKRZV1 object into an ABDBSEP3 object and checks the result flag, the
// destination's tables and the collected errors. Each test gets a freshly built source,
// destination and converter, so it only disturbs one thing, the destination's structure or the
// cancel flag, before calling ConvertToSEP3.
class ObjectConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareConverterTests();
    auto config = TGClass_ObjectConvertConfig::CreateRoot();
    AddItemOf<TGClass_ObjectConversion>(config->GetObjectConversions())->SetObjectTypes(QStringLiteral("SSGKRZV1"));
    Conversion.SetConfig(std::move(config));
    // Two layers, at 2.5 and 4.0, which the successful conversion must turn into two S3SCHDAT
    // records.
    for (const char* depth : {"2.5", "4.0"})
      AddNamedRow(Source->TABLES_TableNeeded(QStringLiteral("SSGSVGEO")), {{"DEPTH", depth}, {"PETRO", "G"}});
    AddNamedRow(Source->TABLES_TableNeeded(QStringLiteral("SSGSTAMM")), {{"LONGNAME", "B5"}});
  }
  // The flag is not a fixture member, so left set it would cancel conversions in later tests of
  // the same process.
  void TearDown() override { ActionCancelRequested = false; }
  // Counts tables that hold at least one record; a table that exists but is empty adds 0.
  int FilledTables() const {
    int n = 0;
    for (TGClass_Table* t : ItemsOf<TGClass_Table>(Destination->DataTables())) n += t->RecordCount() > 0;
    return n;
  }

  TConversionDictionaries D;
  TQuarloObjectConversion Conversion;
  TLibraryObject<> Source = MakeLibraryObject("SSGKRZV1");
  TLibraryObject<> Destination = MakeLibraryObject("ABDBSEP3");
  TLayerStatistic Statistic;
  QStringList Errors;
};

}  // namespace

TEST_F(ObjectConversion, AConvertedObjectGetsTheTables) {
  // The type was configured in upper case, so this lookup must ignore case.
  EXPECT_TRUE(Conversion.HasConversionDefinition(QStringLiteral("ssgkrzv1")));
  // Asserted, because the next line dereferences a table that a failed conversion may not provide.
  ASSERT_TRUE(Conversion.ConvertToSEP3(*Source, *Destination, false, Errors, Statistic)) << Errors.join(u'\n').toStdString();
  EXPECT_EQ(Destination->TABLES_FindTable(QStringLiteral("S3SCHDAT"))->RecordCount(), 2);
  EXPECT_EQ(Destination->GENDATA_GetFieldContent(QStringLiteral("LONGNAME")), QStringLiteral("B5"));
}

TEST_F(ObjectConversion, AFailedConversionLeavesTheNewObjectEmpty) {
  // The destination's layer table lacks the fields from position 18 on.
  TGClass_TableStructure* s = Destination->TABLES_FindDataStructure(QStringLiteral("S3SCHDAT"));
  ASSERT_TRUE(s);
  for (const char* f : {"SVTAG", "INTERPRET", "BEMERK", "REPORT1", "REPORT2", "REPORT3", "REPORT4", "REPORT5",
                        "REPORT6", "REPORT7", "REPORT8", "REPORT9"})
    s->FieldDefs()->RemoveField(QLatin1String(f));
  EXPECT_FALSE(Conversion.ConvertToSEP3(*Source, *Destination, false, Errors, Statistic));
  // Looks at all data tables, so rows left in a table other than S3SCHDAT would also be noticed.
  EXPECT_EQ(FilledTables(), 0);
  EXPECT_TRUE(Errors.join(u'\n').contains(QStringLiteral("no field at position"))) << Errors.join(u'\n').toStdString();
}

TEST_F(ObjectConversion, ACancelledConversionIsRefusedAndStoresNothing) {
  ActionCancelRequested = true;
  EXPECT_FALSE(Conversion.ConvertToSEP3(*Source, *Destination, false, Errors, Statistic));
  EXPECT_EQ(FilledTables(), 0);
  // B5 is the LONGNAME set in SetUp; the message must name the object by it.
  EXPECT_TRUE(Errors.join(u'\n').contains(ResStrFmt(QX_ConversionCancelled, {QStringLiteral("B5")})))
      << Errors.join(u'\n').toStdString();
}
