// The layer step of the SEP-to-SEP3 conversion over the system-library structures and the
// test dictionaries: main and sub-layer records, kept texts, errata, messages and cancel.
#include <gtest/gtest.h>

#include "ConversionDictionaries.h"
#include "SystemLibraryFixture.h"
#include "support/NullProgress.h"
#include "base/Quarlo.Progress.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "exchange/conversion/LayerDescriptionSplitter.h"
#include "exchange/conversion/TG_DictCodeTransformer.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "exchange/conversion/TG_QuarloObjectConverter.h"
#include "exchange/conversion/TG_SvzCodeTransformer.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// GoogleTest builds a new instance for each test, so source, converter, statistic and error list
// start fresh. The member initializers run before SetUp, so both library objects exist before
// PrepareConverterTests is called.
class ConverterLayers : public ::testing::Test {
 protected:
  void SetUp() override { PrepareConverterTests(); }
  // The cancel flag is not a fixture member and would outlive the test that sets it. Left on, it
  // would cut the layer passes of later tests short.
  void TearDown() override { ActionCancelRequested = false; }

  // Declared first, so the dictionaries are built before the objects below and destroyed after
  // them.
  TConversionDictionaries D;
  TLibraryObject<> Source = MakeLibraryObject("SSGKRZV1");
  TLibraryObject<TGClass_QuarloObjectConverter> Converter =
      MakeLibraryObject<TGClass_QuarloObjectConverter>(QStringLiteral("ABDBSEP3"));
  TQuarloPtr<TGClass_ObjectConvertOptions> Options = TGClass_ObjectConvertOptions::CreateRoot();
  TLayerStatistic Statistic;
  QStringList Errors;

  // Appends one source layer, so the order of the calls is the order of the layers. The
  // petrography and genesis are read as UTF-8, the depth as Latin-1, and the stratigraphy stays
  // empty.
  void Layer(const char* ADepth, const char* APetro, const char* AGenes = "") {
    AddNamedRow(Source->TABLES_TableNeeded(QStringLiteral("SSGSVGEO")),
                {{"DEPTH", QLatin1String(ADepth)}, {"PETRO", QString::fromUtf8(APetro)},
                 {"GENESE", QString::fromUtf8(AGenes)}, {"STRAT", ""}});
  }
  // Converts the fixture's Source with a transformer that lives only for this call. The result is
  // looked up in the converter, not in the source, and may be null, so callers assert it first.
  // Messages and counts are left in Errors and Statistic for the test to read.
  TGClass_Table* Run() {
    auto t = TGClass_DictCodeTransformer::CreateRoot();
    Converter->CONVERT_InitTransformer(t.get());
    Converter->CONVERT_SEPToSEP3(*Source, Errors, &Statistic, *Options, nullptr);
    return Converter->TABLES_FindTable(QStringLiteral("S3SCHDAT"));
  }
  // Reads by field position, while N finds the position by name first. Both use the same
  // numbering, and neither checks that the record or field exists.
  static QString V(TGClass_Table* T, int ARecord, int APosition) { return T->GetRecord(ARecord)->GetValue(APosition); }
  static QString N(TGClass_Table* T, int ARecord, const char* AName) {
    return T->GetRecord(ARecord)->GetValue(T->FindFieldIndex(QLatin1String(AName)));
  }
};

}  // namespace

// Three source layers become five records: the plain "G" gives record 0, "G,3-3.5,S" gives main
// record 1 and sub record 2, and "G,lag,S(xx)" gives main record 3 and sub record 4.
TEST_F(ConverterLayers, MainAndSubLayersShareTheLayerId) {
  Layer("2.5", "G");
  Layer("4.0", "G,3-3.5,S");
  Layer("6.0", "G,lag,S(xx)");
  TGClass_Table* T = Run();
  ASSERT_TRUE(T);
  // The dump only serves the failure message of the count below. It reads positions 0 to 29, so
  // the layer table must have at least 30 fields.
  QString dump;
  for (int i = 0; i < T->RecordCount(); ++i) {
    for (int f = 0; f < 30; ++f) dump += T->GetRecord(i)->GetValue(f) + u'|';
    dump += u'\n';
  }
  // This has to be an ASSERT, because the checks below read records up to index 4.
  ASSERT_EQ(T->RecordCount(), 5) << dump.toStdString() << Errors.join(u'\n').toStdString();
  EXPECT_EQ(V(T, 0, 9), QStringLiteral("G"));
  // The layer carries the same mark that the title record holds at its position 11, checked at the
  // end of this test. That ties a layer to its description.
  EXPECT_EQ(V(T, 0, 18), QStringLiteral("ERST"));
  EXPECT_EQ(N(T, 0, "DEPTHTO").toDouble(), 2.5);
  EXPECT_EQ(N(T, 1, "LAYERID"), N(T, 2, "LAYERID"));
  // With a shared LAYERID only the counter tells the records apart: 0 for the main record, 1 for
  // its first sub layer.
  EXPECT_EQ(N(T, 1, "LAYERCNTR"), QStringLiteral("0"));
  EXPECT_EQ(N(T, 2, "LAYERCNTR"), QStringLiteral("1"));
  EXPECT_EQ(N(T, 1, "DEPTHFROM"), QString());  // a main record gets its depth-to only
  // The range written in the petrography, "3-3.5", supplies the sub layer's own start; the source
  // row itself only has the depth 4.0.
  EXPECT_EQ(N(T, 2, "DEPTHFROM").toDouble(), 3.0);
  EXPECT_EQ(V(T, 2, 9), QStringLiteral("S"));
  EXPECT_EQ(V(T, 4, 9), QStringLiteral("KA"));  // the sub layer that failed has no petrography
  // Position 20 is the remark. The message lands on the sub record whose text could not be
  // converted.
  EXPECT_TRUE(V(T, 4, 20).contains(QStringLiteral("-Fehler: 1857")));
  // The statistic counts source layers, not the five records made from them.
  EXPECT_EQ(Statistic.LayerCnt, 3);
  TGClass_Table* titles = Converter->TABLES_FindTable(QStringLiteral("S3SCHTIT"));
  ASSERT_TRUE(titles);
  ASSERT_EQ(titles->RecordCount(), 1);
  EXPECT_EQ(V(titles, 0, 11), QStringLiteral("ERST"));
}

// An erratum of the petrography keyed "G:" joins the source's genesis before the genesis is
// prepared the second time, so the genesis record value holds it (beside a genesis of its
// own); one keyed "I:" goes straight to the interpretation. The source gets its texts back.
TEST_F(ConverterLayers, PetrographyErrataReachTheGenesisAndTheInterpretation) {
  // Three targets from one text: "G" stays petrography at position 9, "G:f" puts f in the genesis
  // at 10, and "I:xyz" puts xyz in the interpretation at 19.
  Layer("2.5", "G,G:f,I:xyz");
  Layer("4.0", "S,G:f", "g");
  TGClass_Table* T = Run();
  ASSERT_TRUE(T);
  ASSERT_EQ(T->RecordCount(), 2) << Errors.join(u'\n').toStdString();
  EXPECT_EQ(V(T, 0, 9), QStringLiteral("G"));
  EXPECT_EQ(V(T, 0, 10), QStringLiteral("f"));
  EXPECT_EQ(V(T, 0, 19), QStringLiteral("xyz"));
  EXPECT_EQ(V(T, 1, 9), QStringLiteral("S"));
  // The layer's own genesis comes first and the erratum follows after a comma.
  EXPECT_EQ(V(T, 1, 10), QStringLiteral("g,f"));
  // The second layer has no "I:" part, so this also shows that xyz is not carried over from the
  // layer before.
  EXPECT_EQ(V(T, 1, 19), QString());
  // In the source table position 4 is the petrography and 5 the genesis. If the joined genesis
  // stayed there, converting the same source again would add the erratum a second time.
  TGClass_Table* S = Source->TABLES_FindTable(QStringLiteral("SSGSVGEO"));
  EXPECT_EQ(S->GetRecord(0)->GetValue(5), QString());
  EXPECT_EQ(S->GetRecord(0)->GetValue(4), QStringLiteral("G,G:f,I:xyz"));
  EXPECT_EQ(S->GetRecord(1)->GetValue(5), QStringLiteral("g"));
}

namespace {

// Records what the layer step shows in the progress window, in order.
class TLayerProgress : public TNullProgress {
 public:
  // Registers itself as the global progress window for its lifetime. The destructor sets null
  // instead of an earlier window, so only one such object should exist at a time.
  TLayerProgress() { GAction = this; }
  ~TLayerProgress() override { GAction = nullptr; }
  // All three setters write to one list, so a test can compare the order between the different
  // kinds of call and not just their values.
  void SetMax(qint32 AValue) override { Calls << QStringLiteral("max %1").arg(AValue); }
  void SetPosition(qint32 AValue) override { Calls << QStringLiteral("position %1").arg(AValue); }
  void SetActionTxt(const QString& AValue) override { Calls << QStringLiteral("text ") + AValue; }
  QStringList Calls;
};

}  // namespace

// The pass sets the window's range to its layers and the object's name, then per layer its
// bottom and position.
TEST_F(ConverterLayers, TheProgressWindowAdvancesOnceALayer) {
  AddNamedRow(Source->TABLES_TableNeeded(QStringLiteral("SSGSTAMM")), {{"LONGNAME", "Bohrung 7"}});
  Layer("2.5", "G");
  Layer("4", "S");
  // Must exist before Run, since the constructor is what makes the conversion report to it.
  TLayerProgress progress;
  ASSERT_TRUE(Run());
  // Positions count from 0, so two layers end at position 1 under a maximum of 2. Each depth is
  // shown before its position is set.
  EXPECT_EQ(progress.Calls, QStringList({"max 2", "text Bohrung 7", "text 2.5", "position 0", "text 4", "position 1"}));
}

TEST_F(ConverterLayers, AKeptPetrographyGoesToItsPositionUnreported) {
  // With extraction on, a text of this form is split into a main and a sub record. Switched off,
  // it must stay one record with its text unaltered and count as a success.
  Options->SetExtractSublayers(false);
  Layer("2.5", "G,lag,S");
  TGClass_Table* T = Run();
  ASSERT_TRUE(T);
  ASSERT_EQ(T->RecordCount(), 1);
  EXPECT_EQ(V(T, 0, 9), QStringLiteral("G,lag,S"));
  EXPECT_EQ(Statistic.succLayerCnt, 1);
  EXPECT_EQ(Statistic.ErrLayerCnt, 0);
}

// The structure has to be altered before Run. Field 20, the remark, becomes a plain character
// field, so the messages move to field 13, whose length of 12 is too short for them.
TEST_F(ConverterLayers, MessagesGoToTheSupplementsWhenTheRemarkIsNoMemoAndAreCutWithANote) {
  TGClass_TableStructure* s =
      Converter->QuarloObjectDefinitions()->FindObjectTypeCoreStructure(QStringLiteral("ABDBSEP3"), QStringLiteral("S3SCHDAT"));
  ASSERT_TRUE(s);
  s->FieldDefs()->Field(20)->SetField_Type(QStringLiteral("C"));
  s->FieldDefs()->Field(13)->SetField_Len(12);
  Layer("2.5", "G,xx");
  TGClass_Table* T = Run();
  ASSERT_TRUE(T);
  // Only a lower bound, because the test is about the messages on the first record and not about
  // how "xx" is split.
  ASSERT_GE(T->RecordCount(), 1);
  EXPECT_FALSE(V(T, 0, 13).isEmpty());
  EXPECT_LE(V(T, 0, 13).size(), 12);
  // A search for an empty text succeeds in any string, so without this check a missing resource
  // would let the next expectation pass unnoticed.
  ASSERT_FALSE(ResStr(QX_MessagesCut).isEmpty());
  EXPECT_TRUE(Errors.join(u'\n').contains(ResStrFmt(QX_MessagesCut, {QStringLiteral("ERGBEM"), 12})))
      << Errors.join(u'\n').toStdString();
}

TEST_F(ConverterLayers, ACancelStopsAfterTheLayerInHand) {
  Layer("2.5", "G");
  Layer("4.0", "S");
  // Set before the conversion starts, yet one record is still expected: the request takes effect
  // only after a layer is finished, so no layer is left half written.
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
  // Run cannot be used here because it converts the fixture's Source, while this test passes its
  // own SEP3 object.
  auto t = TGClass_DictCodeTransformer::CreateRoot();
  Converter->CONVERT_InitTransformer(t.get());
  Converter->CONVERT_SEPToSEP3(*source, Errors, &Statistic, *Options, nullptr);
  // The table is looked up in the source this time, since the rule under test concerns a change in
  // place. The zero layer count below confirms that no layer was processed.
  TGClass_Table* T = source->TABLES_FindTable(QStringLiteral("S3SCHDAT"));
  ASSERT_EQ(T->RecordCount(), 1);
  EXPECT_EQ(N(T, 0, "PETRO"), QStringLiteral("G"));
  EXPECT_EQ(Statistic.LayerCnt, 0);
}

TEST_F(ConverterLayers, TheCustomersReportSwitchesFillTheExtendedReportFields) {
  // Written out instead of calling Layer, which has no colour or remark and leaves the
  // stratigraphy empty.
  AddNamedRow(Source->TABLES_TableNeeded(QStringLiteral("SSGSVGEO")),
              {{"DEPTH", "2.5"}, {"STRAT", "qh"}, {"PETRO", "G;S"}, {"GENESE", "f"}, {"FARBE", "gr"},
               {"BEMERK", "wet"}});
  // The configuration must be set up before its sections can be fetched, and it is released at the
  // end of the test.
  InitQuarloConfig(QString());
  TGClass_QuarloConfigSpecialFunctions* special = QuarloConfig()->ConfigSpecialFunctions();
  struct Case {
    // The two switches use the same positions for different contents: position 24 holds the
    // petrography part "G" under A but the genesis "f" under B. A null entry means the position is
    // not compared.
    bool A, B;
    // positions 21 to 29 of the main record; "*" stands for the joined original texts
    std::array<const char*, 9> Fields;
  } cases[] = {
      {false, false, {"", "", "", "", "", "", "", "", ""}},
      {true, false, {nullptr, nullptr, nullptr, "G", "S", "*", "wet", "", ""}},
      {false, true, {"*", "qh", "G;S", "f", "gr", "", nullptr, nullptr, nullptr}},
  };
  // Empty texts keep their slash, so each text stays at a fixed place in the joined line.
  const QString joined = QStringLiteral("qh/G;S/f/gr///////wet");
  for (const Case& c : cases) {
    special->LayerReportSwitchA = c.A;
    special->LayerReportSwitchB = c.B;
    // The cases share one converter. Without clearing, record 0 would still be the one from the
    // first case. On the first round the table may not exist yet.
    if (TGClass_Table* old = Converter->TABLES_FindTable(QStringLiteral("S3SCHDAT"))) old->ClearRecords();
    TGClass_Table* T = Run();
    ASSERT_TRUE(T);
    ASSERT_GE(T->RecordCount(), 1);
    for (int k = 0; k < 9; ++k) {
      // The skip must come before the conversion below, where a null pointer would turn into an
      // empty text and be compared as if the field had to be empty.
      if (!c.Fields[k]) continue;  // the converter's report lists: not predicted here
      const QString expected = QLatin1String(c.Fields[k]) == QLatin1String("*") ? joined : QLatin1String(c.Fields[k]);
      EXPECT_EQ(V(T, 0, 21 + k), expected) << "switch A " << c.A << " B " << c.B << " position " << 21 + k;
    }
  }
  DoneQuarloConfig();
}

namespace {

// The layer descriptions of the SH archive and the LGRB sources with their registers.
class ConverterTitles : public ::testing::Test {
 protected:
  void SetUp() override { PrepareConverterTests(); }

  TConversionDictionaries D;
  TLibraryObject<TGClass_QuarloObjectConverter> Converter =
      MakeLibraryObject<TGClass_QuarloObjectConverter>(QStringLiteral("ABDBSEP3"));
  TQuarloPtr<TGClass_ObjectConvertOptions> Options = TGClass_ObjectConvertOptions::CreateRoot();
  // A member and not a local as in the other fixture, so that a test can add dictionaries to it
  // before the conversion runs.
  TQuarloPtr<TGClass_DictCodeTransformer> Transformer = TGClass_DictCodeTransformer::CreateRoot();
  QStringList Errors;

  // Takes the source as a parameter because the tests use different object types. It passes no
  // statistic, so the conversion has to work without one.
  TGClass_Table* Titles(TGClass_QuarloObject& ASource) {
    Converter->CONVERT_InitTransformer(Transformer.get());
    Converter->CONVERT_SEPToSEP3(ASource, Errors, nullptr, *Options, nullptr);
    return Converter->TABLES_FindTable(QStringLiteral("S3SCHTIT"));
  }
  static QString V(TGClass_Table* T, int ARecord, int APosition) { return T->GetRecord(ARecord)->GetValue(APosition); }
};

}  // namespace

TEST_F(ConverterTitles, TheSHRegisterGivesEditorDatePlaceAndKind) {
  struct Case {
    const char* Institute;
    const char* Kind;
    bool Dictionary;
    // Institute and name are joined with a semicolon, and an empty institute leaves no leading
    // separator: "LLUR" and "Meyer" give "LLUR;Meyer", an empty one gives "Meyer".
    const char* Editor;
    const char* Place;
    // Three outcomes: a listed kind is translated (A to ARCH), an unlisted one is kept (Z), and
    // without a dictionary the field stays empty.
    const char* Art;
  } cases[] = {
      {"LLUR", "A", true, "LLUR;Meyer", "24103,Kiel,copy", "ARCH"},
      {"", "Z", true, "Meyer", "24103,Kiel,copy", "Z"},  // a kind the dictionary does not list stays
      {"LLUR", "A", false, "LLUR;Meyer", "24103,Kiel,copy", ""},
  };
  for (const Case& c : cases) {
    // Both objects are renewed for each case. Otherwise the dictionary of the first two cases
    // would still be present in the third, and title records could pile up in the converter.
    Converter = MakeLibraryObject<TGClass_QuarloObjectConverter>(QStringLiteral("ABDBSEP3"));
    Transformer = TGClass_DictCodeTransformer::CreateRoot();
    if (c.Dictionary)
      Transformer->Dictionaries()->AddDictionary("VERZ_ART", "SVART", "S3SCHTIT")->Items()->AddPair("A", "ARCH");
    auto source = MakeLibraryObject("SHSTDAGD");
    AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("SHSVZV01")), {{"DEPTH", "2"}, {"PETRO", "G"}});
    AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("SHSTMSVZ")),
                {{"BEARB1", "Meyer"}, {"BEARB_INS1", QLatin1String(c.Institute)}, {"BEDAT1", "2001"},
                 {"BEARB_PLZ1", "24103"}, {"BEARB_ORT1", "Kiel"}, {"VERZ_ART1", QLatin1String(c.Kind)},
                 {"BEMERK1", "copy"}, {"BEARB2", "other"}});
    TGClass_Table* T = Titles(*source);
    ASSERT_TRUE(T);
    // The register row also names a second editor in BEARB2, but only the first description has
    // layers, so a register entry alone makes no title here.
    ASSERT_EQ(T->RecordCount(), 1);
    EXPECT_EQ(V(T, 0, 4), QLatin1String(c.Editor)) << c.Institute;
    EXPECT_EQ(V(T, 0, 5), QStringLiteral("2001"));
    EXPECT_EQ(V(T, 0, 14), QLatin1String(c.Place));
    EXPECT_EQ(V(T, 0, 15), QLatin1String(c.Art)) << c.Kind << " dictionary " << c.Dictionary;
    EXPECT_EQ(V(T, 0, 11), QStringLiteral("ERST"));
  }
}

// The layer errors of an SH description are headed by its number and message 9017.
TEST_F(ConverterTitles, TheSHLayerErrorsAreHeadedByTheirDescription) {
  auto source = MakeLibraryObject("SHSTDAGD");
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("SHSTMLOC")), {{"LONGNAME", "Brunnen"}});
  // The unknown "xx" produces the layer error that the heading is needed for.
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("SHSVZV01")), {{"DEPTH", "2"}, {"PETRO", "G,xx"}});
  ASSERT_TRUE(Titles(*source));
  EXPECT_EQ(ResStr(9017), QStringLiteral("Schichtenverzeichnis"));
  // The heading must be a list entry of its own: contains on a string list compares whole entries,
  // not parts of them.
  EXPECT_TRUE(Errors.contains(QStringLiteral("1. Schichtenverzeichnis:"))) << Errors.join(u'\n').toStdString();
}

// An error in a later layer of an SH or LGRB description ends the conversion, and the
// messages of the layers before it reach the caller first.
TEST_F(ConverterTitles, TheLayerMessagesReachTheCallerBeforeAnError) {
  // The pattern after "RE:" has an unclosed parenthesis and is no valid regular expression. Only
  // the second layer below has a genesis, so the first is converted and leaves its message before
  // the pattern causes the error.
  auto svz = TGClass_SvzCodeTransformer::CreateRoot();
  svz->Dictionaries()->AddDictionary(QStringLiteral("PHRASE"), QStringLiteral("CODE"), QStringLiteral("S3GENES"))
      ->Items()->AddItem(QStringLiteral("RE:(f"), QStringLiteral("x"));
  for (const char* type : {"SHSTDAGD", "LGRBSTV2"}) {
    // A new converter and an emptied list keep the messages of the SH round from satisfying the
    // check in the LGRB round.
    Converter = MakeLibraryObject<TGClass_QuarloObjectConverter>(QStringLiteral("ABDBSEP3"));
    Errors.clear();
    auto source = MakeLibraryObject(QLatin1String(type));
    const QString table = QLatin1String(type) == QLatin1String("SHSTDAGD") ? QStringLiteral("SHSVZV01")
                                                                           : QStringLiteral("LGR2SVDA");
    AddNamedRow(source->TABLES_TableNeeded(table), {{"DEPTH", "2"}, {"PETRO", "G,xx"}});
    AddNamedRow(source->TABLES_TableNeeded(table), {{"DEPTH", "4"}, {"PETRO", "S"}, {"GENESE", "f"}});
    Converter->CONVERT_InitTransformer(Transformer.get());
    // Called directly because Titles passes no SvzCodeTransformer. Errors is filled by reference,
    // so what was added before the throw can still be read afterwards.
    EXPECT_THROW(Converter->CONVERT_SEPToSEP3(*source, Errors, nullptr, *Options, svz.get()), EQuarloError) << type;
    // The expected message carries the depth of the first layer, 2, formatted by the same local
    // number routine so that the comparison does not depend on the locale.
    EXPECT_TRUE(Errors.join(u'\n').contains(ResStrFmt(9099, {FloatToStrLocal(2)}))) << type << "\n"
                                                                                  << Errors.join(u'\n').toStdString();
  }
}

TEST_F(ConverterTitles, EveryDescriptionOfTheLGRBRegisterGetsItsTitle) {
  auto source = MakeLibraryObject("LGRBSTV2");
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("LGR2SVDA")), {{"INTV", "3"}, {"DEPTH", "2"}, {"PETRO", "G"}});
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("LGR2SVDA")), {{"INTV", "3"}, {"DEPTH", "4"}, {"PETRO", "S"}});
  // The register lists intervals 3 and 5, but only 3 has layers. Interval 5 still gets a title,
  // unlike an SH description without layers.
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("LGR2SVST")), {{"INTV", "3"}});
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("LGR2SVST")), {{"INTV", "5"}});
  TGClass_Table* T = Titles(*source);
  ASSERT_TRUE(T);
  ASSERT_EQ(T->RecordCount(), 2);
  EXPECT_EQ(V(T, 0, 2), QStringLiteral("3"));
  EXPECT_EQ(V(T, 0, 11), QStringLiteral("ERST"));
  EXPECT_EQ(V(T, 1, 2), QStringLiteral("5"));
  // The mark follows the order in the register, not the interval number: the first description is
  // ERST and the second SV02, although its interval is 5.
  EXPECT_EQ(V(T, 1, 11), QStringLiteral("SV02"));
  EXPECT_EQ(V(T, 1, 13), QStringLiteral("1"));
  EXPECT_EQ(V(T, 1, 12), QStringLiteral("0"));
  TGClass_Table* layers = Converter->TABLES_FindTable(QStringLiteral("S3SCHDAT"));
  ASSERT_TRUE(layers);
  ASSERT_GE(layers->RecordCount(), 2);
  // Position 2 holds the interval in the title records as well, so layers and titles can be
  // matched by it.
  EXPECT_EQ(V(layers, 0, 2), QStringLiteral("3")) << "a layer is numbered by its description's interval";
  EXPECT_EQ(V(layers, 1, 9), QStringLiteral("S"));
}
