// The layer step of the SEP-to-SEP3 conversion over the system-library structures and the
// test dictionaries: main and sub-layer records, kept texts, errata, messages and cancel.
#include <gtest/gtest.h>

#include "ConversionDictionaries.h"
#include "SystemLibraryFixture.h"
#include "base/Quarlo.Progress.h"
#include "exchange/conversion/LayerDescriptionSplitter.h"
#include "exchange/conversion/TG_DictCodeTransformer.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "exchange/conversion/TG_QuarloObjectConverter.h"

namespace {

class ConverterLayers : public ::testing::Test {
 protected:
  void SetUp() override { PrepareConverterTests(); }
  void TearDown() override { ActionCancelRequested = false; }

  TConversionDictionaries D;
  TLibraryObject<> Source = MakeLibraryObject("SSGKRZV1");
  TLibraryObject<TGClass_QuarloObjectConverter> Converter =
      MakeLibraryObject<TGClass_QuarloObjectConverter>(QStringLiteral("ABDBSEP3"));
  TQuarloPtr<TGClass_ObjectConvertOptions> Options = TGClass_ObjectConvertOptions::CreateRoot();
  TLayerStatistic Statistic;
  QStringList Errors;

  void Layer(const char* ADepth, const char* APetro, const char* AGenes = "") {
    AddNamedRow(Source->TABLES_TableNeeded(QStringLiteral("SSGSVGEO")),
                {{"DEPTH", QLatin1String(ADepth)}, {"PETRO", QString::fromUtf8(APetro)},
                 {"GENESE", QString::fromUtf8(AGenes)}, {"STRAT", ""}});
  }
  TGClass_Table* Run() {
    auto t = TGClass_DictCodeTransformer::CreateRoot();
    Converter->CONVERT_InitTransformer(t.get());
    Converter->CONVERT_SEPToSEP3(*Source, Errors, &Statistic, *Options, nullptr);
    return Converter->TABLES_FindTable(QStringLiteral("S3SCHDAT"));
  }
  static QString V(TGClass_Table* T, int ARecord, int APosition) { return T->GetRecord(ARecord)->GetValue(APosition); }
  static QString N(TGClass_Table* T, int ARecord, const char* AName) {
    return T->GetRecord(ARecord)->GetValue(T->FindFieldIndex(QLatin1String(AName)));
  }
};

}  // namespace

TEST_F(ConverterLayers, MainAndSubLayersShareTheLayerId) {
  Layer("2.5", "G");
  Layer("4.0", "G,3-3.5,S");
  Layer("6.0", "G,lag,S(xx)");
  TGClass_Table* T = Run();
  ASSERT_TRUE(T);
  QString dump;
  for (int i = 0; i < T->RecordCount(); ++i) {
    for (int f = 0; f < 30; ++f) dump += T->GetRecord(i)->GetValue(f) + u'|';
    dump += u'\n';
  }
  ASSERT_EQ(T->RecordCount(), 5) << dump.toStdString() << Errors.join(u'\n').toStdString();
  EXPECT_EQ(V(T, 0, 9), QStringLiteral("G"));
  EXPECT_EQ(V(T, 0, 18), QStringLiteral("ERST"));
  EXPECT_EQ(N(T, 0, "DEPTHTO").toDouble(), 2.5);
  EXPECT_EQ(N(T, 1, "LAYERID"), N(T, 2, "LAYERID"));
  EXPECT_EQ(N(T, 1, "LAYERCNTR"), QStringLiteral("0"));
  EXPECT_EQ(N(T, 2, "LAYERCNTR"), QStringLiteral("1"));
  EXPECT_EQ(N(T, 1, "DEPTHFROM"), QString());  // a main record gets its depth-to only
  EXPECT_EQ(N(T, 2, "DEPTHFROM").toDouble(), 3.0);
  EXPECT_EQ(V(T, 2, 9), QStringLiteral("S"));
  EXPECT_EQ(V(T, 4, 9), QStringLiteral("KA"));  // the sub layer that failed has no petrography
  EXPECT_TRUE(V(T, 4, 20).contains(QStringLiteral("-Fehler: 1857")));
  EXPECT_EQ(Statistic.LayerCnt, 3);
  TGClass_Table* titles = Converter->TABLES_FindTable(QStringLiteral("S3SCHTIT"));
  ASSERT_TRUE(titles);
  ASSERT_EQ(titles->RecordCount(), 1);
  EXPECT_EQ(V(titles, 0, 11), QStringLiteral("ERST"));
}

TEST_F(ConverterLayers, AKeptPetrographyGoesToItsPositionUnreported) {
  Options->SetExtractSublayers(false);
  Layer("2.5", "G,lag,S");
  TGClass_Table* T = Run();
  ASSERT_TRUE(T);
  ASSERT_EQ(T->RecordCount(), 1);
  EXPECT_EQ(V(T, 0, 9), QStringLiteral("G,lag,S"));
  EXPECT_EQ(Statistic.succLayerCnt, 1);
  EXPECT_EQ(Statistic.ErrLayerCnt, 0);
}

TEST_F(ConverterLayers, MessagesGoToTheSupplementsWhenTheRemarkIsNoMemoAndAreCutWithANote) {
  TGClass_TableStructure* s =
      Converter->QuarloObjectDefinitions()->FindObjectTypeCoreStructure(QStringLiteral("ABDBSEP3"), QStringLiteral("S3SCHDAT"));
  ASSERT_TRUE(s);
  s->FieldDefs()->Field(20)->SetField_Type(QStringLiteral("C"));
  s->FieldDefs()->Field(13)->SetField_Len(12);
  Layer("2.5", "G,xx");
  TGClass_Table* T = Run();
  ASSERT_TRUE(T);
  ASSERT_GE(T->RecordCount(), 1);
  EXPECT_FALSE(V(T, 0, 13).isEmpty());
  EXPECT_LE(V(T, 0, 13).size(), 12);
  ASSERT_FALSE(ResStr(QX_MessagesCut).isEmpty());
  EXPECT_TRUE(Errors.join(u'\n').contains(ResStrFmt(QX_MessagesCut, {QStringLiteral("ERGBEM"), 12})))
      << Errors.join(u'\n').toStdString();
}

TEST_F(ConverterLayers, ACancelStopsAfterTheLayerInHand) {
  Layer("2.5", "G");
  Layer("4.0", "S");
  ActionCancelRequested = true;
  TGClass_Table* T = Run();
  ASSERT_TRUE(T);
  EXPECT_EQ(T->RecordCount(), 1);
}

TEST_F(ConverterLayers, ASEP3SourceWithLayerRecordsStaysUnchanged) {
  auto source = MakeLibraryObject("ABDBSEP3");
  Q_UNUSED(source);
  // A SEP3 source converts its "GSASCHGE" in place only while its "S3SCHDAT" is empty; the
  // fixture's SEP3 type has no "GSASCHGE", so its layer table is left as it is.
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("S3SCHDAT")), {{"PETRO", "G"}});
  auto t = TGClass_DictCodeTransformer::CreateRoot();
  Converter->CONVERT_InitTransformer(t.get());
  Converter->CONVERT_SEPToSEP3(*source, Errors, &Statistic, *Options, nullptr);
  TGClass_Table* T = source->TABLES_FindTable(QStringLiteral("S3SCHDAT"));
  ASSERT_EQ(T->RecordCount(), 1);
  EXPECT_EQ(N(T, 0, "PETRO"), QStringLiteral("G"));
  EXPECT_EQ(Statistic.LayerCnt, 0);
}
