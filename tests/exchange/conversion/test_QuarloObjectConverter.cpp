// The object converter over the system-library structures: the table code transformation,
// the object-type conversion, general data, groundwater, samples and casing, and the DABO
// conversion's general data, key lines and well construction.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "ConversionDictionaries.h"
#include "SystemLibraryFixture.h"
#include "base/Clock.h"
#include "base/SysFormat.h"
#include "exchange/conversion/TG_DictCodeTransformer.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "exchange/conversion/TG_QuarloObjectConverter.h"
#include "objectmodel/TG_StringResources.h"

namespace {

using TConverterObject = TLibraryObject<TGClass_QuarloObjectConverter>;

// The converter is itself the destination object: the type given here decides which tables it
// owns, and every test reads the result from the converter's own tables after the call.
TConverterObject MakeConverter(const char* AType = "ABDBSEP3") {
  return MakeLibraryObject<TGClass_QuarloObjectConverter>(QLatin1String(AType));
}

// Reads by field name, so an expectation does not depend on where the field stands in its table.
// The record and the field have to exist, since neither lookup is checked here.
QString Value(TGClass_Table* T, int ARecord, const char* AField) {
  return T->GetRecord(ARecord)->GetValue(T->FindFieldIndex(QLatin1String(AField)));
}

// An empty transformer, with no dictionaries in it. Tests that need none still hand it to
// CONVERT_InitTransformer; the others add their dictionaries first, because additions made
// afterwards do not reach the converter.
TQuarloPtr<TGClass_DictCodeTransformer> Transformer() { return TGClass_DictCodeTransformer::CreateRoot(); }

}  // namespace

TEST(SystemLibraryStructures, WidthsAreCheckedAtLoadAndPositionsBeyondAreErrors) {
  // Positions count from 0, and the converter addresses many fields by position. The tests further
  // down rely on these places, for example on 41 of DABOSCHV for the stratigraphy.
  EXPECT_EQ(SystemLibrary().Tables["S3SCHDAT"].Fields.size(), 30);
  EXPECT_EQ(SystemLibrary().Tables["DABOSCHV"].Fields.value(41), QStringLiteral("STRAT1"));
  EXPECT_EQ(SystemLibrary().Tables["SSGSVGEO"].Fields.value(4), QStringLiteral("PETRO"));
  // Two broken library texts: a table whose two listed fields do not fit its declared width, and a
  // type that names a table the text does not declare. Both have to fail while loading and not at
  // the first use.
  EXPECT_THROW(ParseSystemLibrary(QStringLiteral("TABLE X 2 3: A B")), EQuarloError);
  EXPECT_THROW(ParseSystemLibrary(QStringLiteral("TYPE T: NOTABLE")), EQuarloError);
  auto source = MakeLibraryObject("SSGKRZV1");
  TGClass_Table* layers = source->TABLES_TableNeeded(QStringLiteral("SSGSVGEO"));
  // FieldAt hands the position back when the table has it. SSGSVGEO has 14 fields, so 13 is the
  // last valid position and 14 the first one beyond.
  EXPECT_EQ(TGClass_QuarloObjectConverter::FieldAt(*layers, 13), 13);
  // Caught by hand instead of with EXPECT_THROW, because the error code matters too: another
  // EQuarloError thrown on the way would otherwise pass for the right one.
  try {
    TGClass_QuarloObjectConverter::FieldAt(*layers, 14);
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_ConverterNoFieldAtPosition);
  }
}

// Source record n goes to destination record n. With three source and two destination records the
// third ("zz") is dropped, and no record is appended to take it.
TEST(ObjectConverter, TransformTablePairsByPositionAndAppliesTheDictionaryRules) {
  auto converter = MakeConverter();
  auto source = MakeLibraryObject("SSGKRZV1");
  TGClass_Table* S = source->TABLES_TableNeeded(QStringLiteral("ASBROHRE"));
  TGClass_Table* D = converter->TABLES_TableNeeded(QStringLiteral("S3ASBRO"));
  for (const char* code : {"a", "b", "zz"}) AddNamedRow(S, {{"ELCODE", QLatin1String(code)}, {"ELMAT", "Stahl"}});
  AddNamedRow(D, {});
  AddNamedRow(D, {{"ELMAT", "kept"}});  // only two destination records
  auto t = Transformer();
  // The arguments are the source field, the destination field and the destination table; the
  // source field may carry its table in front, as in "ASBROHRE.ELMAT".
  auto* first = t->Dictionaries()->AddDictionary("ELCODE", "ELCODE", "S3ASBRO");
  first->Items()->AddPair("a", "A1");
  // A second dictionary for the same pair of fields. "a" is listed in both and takes A1 from the
  // first; "b" is listed here alone and so becomes B2.
  auto* second = t->Dictionaries()->AddDictionary("ELCODE", "ELCODE", "S3ASBRO");
  second->Items()->AddPair("a", "A2");
  second->Items()->AddPair("b", "B2");
  // This dictionary has no pairs, so it passes the source value on as it is. With NeedDestEmpty it
  // writes "Stahl" into record 0, whose ELMAT is empty, and leaves "kept" in record 1.
  auto* empty = t->Dictionaries()->AddDictionary("ELMAT", "ELMAT", "S3ASBRO");
  empty->SetNeedDestEmpty(true);
  converter->CONVERT_InitTransformer(t.get());
  // Were this addition seen by the converter, the code would go into ELMAT as well, and record 0
  // could end with a code there in place of "Stahl".
  t->Dictionaries()->AddDictionary("ELCODE", "ELMAT", "S3ASBRO");  // the converter holds a copy
  converter->CONVERT_TransformTable(S, D, false);
  ASSERT_EQ(D->RecordCount(), 2);
  EXPECT_EQ(Value(D, 0, "ELCODE"), QStringLiteral("A1"));
  EXPECT_EQ(Value(D, 1, "ELCODE"), QStringLiteral("B2"));  // the first dictionary listing it
  EXPECT_EQ(Value(D, 0, "ELMAT"), QStringLiteral("Stahl"));
  EXPECT_EQ(Value(D, 1, "ELMAT"), QStringLiteral("kept"));  // NeedDestEmpty
  // A code that no dictionary lists is passed on unchanged. It also replaces the A1 of the first
  // run, since the ELCODE dictionaries do not ask for an empty destination.
  S->GetRecord(0)->SetValue(S->FindFieldIndex("ELCODE"), QStringLiteral("unlisted"));
  converter->CONVERT_TransformTable(S, D, false);
  EXPECT_EQ(Value(D, 0, "ELCODE"), QStringLiteral("unlisted"));
  // A null transformer takes the dictionaries away again. The source now holds "a", which would
  // give A1, but the destination keeps the value of the run before.
  converter->CONVERT_InitTransformer(nullptr);
  S->GetRecord(0)->SetValue(S->FindFieldIndex("ELCODE"), QStringLiteral("a"));
  converter->CONVERT_TransformTable(S, D, false);
  EXPECT_EQ(Value(D, 0, "ELCODE"), QStringLiteral("unlisted"));
}

// The last argument of CONVERT_TransformTable limits the run to dictionaries whose source field
// names the source table. The plain "ELCODE" is therefore passed over and its destination stays
// empty.
TEST(ObjectConverter, QualifiedOnlyAppliesOnlyDictionariesOfTheSourceTable) {
  auto converter = MakeConverter();
  auto source = MakeLibraryObject("SSGKRZV1");
  TGClass_Table* S = source->TABLES_TableNeeded(QStringLiteral("ASBROHRE"));
  TGClass_Table* D = converter->TABLES_TableNeeded(QStringLiteral("S3ASBRO"));
  AddNamedRow(S, {{"ELCODE", "x"}, {"ELMAT", "m"}});
  AddNamedRow(D, {});
  auto t = Transformer();
  t->Dictionaries()->AddDictionary("ELCODE", "ELCODE", "S3ASBRO");
  // The table name matches without regard to case: "asbrohre" stands for ASBROHRE. The next
  // dictionary names another table but writes to the same ELMAT, so a wrong match could show as
  // "x" instead of "m".
  t->Dictionaries()->AddDictionary("asbrohre.ELMAT", "ELMAT", "S3ASBRO");
  t->Dictionaries()->AddDictionary("OTHER.ELCODE", "ELMAT", "S3ASBRO");
  converter->CONVERT_InitTransformer(t.get());
  converter->CONVERT_TransformTable(S, D, true);
  EXPECT_EQ(Value(D, 0, "ELCODE"), QString());
  EXPECT_EQ(Value(D, 0, "ELMAT"), QStringLiteral("m"));
}

TEST(ObjectConverter, ObjectConvertCopiesGeneralDataAndLayersByType) {
  auto converter = MakeConverter("GSASEP3");
  auto source = MakeLibraryObject("GSANHA");
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("GSASTAMM")), {{"SHORTNAME", "B1"}, {"LONGNAME", "code"}});
  // Both source tables are layer tables that end in GSASCHS3. Were their records added up there
  // would be three; the later pair of types starts the destination anew, which leaves the two of
  // GSASCHGE.
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("SSGSVGEO")), {{"PETRO", "from 2"}});
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("GSASCHGE")), {{"PETRO", "from 19"}});
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("GSASCHGE")), {{"PETRO", "second"}});
  auto conversion = TGClass_ObjectConversion::CreateRoot();
  // The transformer for the general data works on top of the plain copy: LONGNAME goes through the
  // pair and becomes "translated", while SHORTNAME has no dictionary and arrives as it was.
  auto* d = conversion->GetGenCodeTransformer()->Dictionaries()->AddDictionary("LONGNAME", "LONGNAME", "S3STAMM");
  d->Items()->AddPair("code", "translated");
  converter->CONVERT_ObjectConvert(*source, *conversion);
  TGClass_Table* stamm = converter->TABLES_FindTable(QStringLiteral("S3STAMM"));
  ASSERT_TRUE(stamm);
  EXPECT_EQ(Value(stamm, 0, "SHORTNAME"), QStringLiteral("B1"));
  EXPECT_EQ(Value(stamm, 0, "LONGNAME"), QStringLiteral("translated"));
  TGClass_Table* layers = converter->TABLES_FindTable(QStringLiteral("GSASCHS3"));
  ASSERT_TRUE(layers);
  ASSERT_EQ(layers->RecordCount(), 2);  // 19 to 2 replaced what 2 to 2 wrote
  EXPECT_EQ(Value(layers, 0, "PETRO"), QStringLiteral("from 19"));
}

// Source and destination are of the same type here, so ASBROHRE exists on both sides and is filled
// through its name. The later step that pairs tables by type has to leave that record as it is.
TEST(ObjectConverter, TablesFilledByNameAreNotOverwrittenByTheTypePairs) {
  auto converter = MakeConverter("SSGKRZV1");
  auto source = MakeLibraryObject("SSGKRZV1");
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("ASBROHRE")), {{"ELCODE", "x"}});
  auto conversion = TGClass_ObjectConversion::CreateRoot();
  auto* t = conversion->GetDictTransformers();
  Q_UNUSED(t);
  converter->CONVERT_ObjectConvert(*source, *conversion);
  TGClass_Table* pipes = converter->TABLES_FindTable(QStringLiteral("ASBROHRE"));
  ASSERT_TRUE(pipes);
  EXPECT_EQ(Value(pipes, 0, "ELCODE"), QStringLiteral("x"));
}

// A month that does not exist (00 or 51) or a bare year gives the middle of the year, 30.06.; a
// day that does not exist (00 or 35) gives the middle of the month, 15. A year out of range and a
// text that is no date give an empty result.
TEST(ObjectConverter, DrillingDates) {
  struct TCase {
    const char* Date;
    const char* Text;
    // True just for a year after the limit passed in, here 2026. The year 1799 gives an empty text
    // as well but is not reported this way, so callers can tell the two apart.
    bool Beyond;
  };
  for (const TCase& c : {TCase{"19900000", "30.06.1990", false}, TCase{"19905100", "30.06.1990", false},
                         TCase{"19900300", "15.03.1990", false}, TCase{"19900335", "15.03.1990", false},
                         TCase{"1990", "30.06.1990", false}, TCase{"20160101", "01.01.2016", false},
                         TCase{"20270101", "", true}, TCase{"17990101", "", false}, TCase{"00000000", "", false},
                         TCase{"1990x", "", false}}) {
    // Set anew for each case, so that the flag raised by the 2027 date does not carry over into
    // the cases after it.
    bool beyond = false;
    EXPECT_EQ(TGClass_QuarloObjectConverter::DrillingDateText(QLatin1String(c.Date), 2026, beyond),
              QLatin1String(c.Text))
        << c.Date;
    EXPECT_EQ(beyond, c.Beyond) << c.Date;
  }
}

TEST(ObjectConverter, SHArchiveGeneralData) {
  // The input fields come first (LongName, Trust, X), then what S3STAMM has to hold for them.
  struct TCase {
    const char* LongName;
    const char* Trust;
    const char* X;
    const char* Kind;
    const char* Bzw;
    const char* Vertr;
    const char* Ksys;
  };
  // The letter at the end of the long name sets BART and BZW: "B" gives BA and IG, "W" gives BA
  // alone, no letter gives neither. A trust of 2 becomes N, an empty one V, and 7 passes
  // unchanged. The leading digit of X picks the system: 4512 gives GK4, 3512 gives GK3, an empty X
  // none.
  for (const TCase& c : {TCase{"Brunnen B", "2", "4512", "BA", "IG", "N", "GK4"},
                         TCase{"Brunnen W", "", "3512", "BA", "", "V", "GK3"},
                         TCase{"Brunnen", "7", "", "", "", "7", ""}}) {
    auto converter = MakeConverter();
    auto source = MakeLibraryObject("SHSTDAGD");
    AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("SHSTMLOC")),
                {{"LONGNAME", QLatin1String(c.LongName)}, {"VERTRAU", QLatin1String(c.Trust)},
                 {"XCOORD", QLatin1String(c.X)}, {"AUFART_KRZ", "a,b"}, {"RUHEWASSER", "3.2"}});
    // The temporary transformer is destroyed at the end of this statement. That works because the
    // converter takes a copy of the dictionaries.
    converter->CONVERT_InitTransformer(Transformer().get());
    QStringList errors;
    auto options = TGClass_ObjectConvertOptions::CreateRoot();
    converter->CONVERT_SEPToSEP3(*source, errors, nullptr, *options, nullptr);
    TGClass_Table* D = converter->TABLES_FindTable(QStringLiteral("S3STAMM"));
    ASSERT_TRUE(D);
    EXPECT_EQ(Value(D, 0, "BART"), QLatin1String(c.Kind)) << c.LongName;
    EXPECT_EQ(Value(D, 0, "BZW"), QLatin1String(c.Bzw)) << c.LongName;
    EXPECT_EQ(Value(D, 0, "VERTR"), QLatin1String(c.Vertr)) << c.LongName;
    EXPECT_EQ(Value(D, 0, "KSYS"), QLatin1String(c.Ksys)) << c.LongName;
    EXPECT_EQ(Value(D, 0, "ANAME"), QLatin1String(c.LongName));
    // This is read from the source, not from the converter: the conversion cuts the list "a,b" to
    // its first entry in the source object itself. A source that is used again afterwards holds
    // the shortened value.
    EXPECT_EQ(Value(source->TABLES_FindTable(QStringLiteral("SHSTMLOC")), 0, "AUFART_KRZ"), QStringLiteral("a"));
    // The resting water level of the general data has no place in S3STAMM and becomes a
    // groundwater record.
    EXPECT_EQ(Value(converter->TABLES_FindTable(QStringLiteral("S3GRUNDW")), 0, "GWR"), QStringLiteral("3.2"));
  }
}

// The destination type decides: the source has a filled general table, but without a title table
// in the destination there is nowhere to put it, and the conversion must pass over this step
// without an error.
TEST(ObjectConverter, GSASourceWithoutTitleTableGetsNoGeneralData) {
  auto converter = MakeConverter("SEP3NOTITLE");
  auto source = MakeLibraryObject("GSANHA");
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("GSASTAMM")), {{"SHORTNAME", "B1"}});
  converter->CONVERT_InitTransformer(Transformer().get());
  QStringList errors;
  auto options = TGClass_ObjectConvertOptions::CreateRoot();
  converter->CONVERT_SEPToSEP3(*source, errors, nullptr, *options, nullptr);
  TGClass_Table* stamm = converter->TABLES_FindTable(QStringLiteral("S3STAMM"));
  // A table that was not created and one that was created but stayed empty both count as no
  // general data.
  EXPECT_TRUE(!stamm || stamm->RecordCount() == 0);
}

TEST(ObjectConverter, LGRBDrillingDateAfterTheClockYearIsReported) {
  // The clock is fixed to 2020 so that the date from 2021 lies after the current year, whatever
  // the day of the test run.
  SetNowClock([] {
    TDateTime d = 0;
    TryEncodeDate(2020, 5, 1, d);
    return d;
  });
  auto converter = MakeConverter();
  auto source = MakeLibraryObject("LGRBSTV2");
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("SSGSTAMM")), {{"BOHRZ_VON", "20210304"}, {"LONGNAME", "L"}});
  converter->CONVERT_InitTransformer(Transformer().get());
  QStringList errors;
  auto options = TGClass_ObjectConvertOptions::CreateRoot();
  converter->CONVERT_SEPToSEP3(*source, errors, nullptr, *options, nullptr);
  // The clock is shared by the whole test program. It is put back before the first check, because
  // a failing ASSERT leaves the test at once and would keep 2020 for the tests after it.
  SetNowClock({});
  // Every text contains the empty string, so a missing message text would let the next check pass
  // without any report.
  ASSERT_FALSE(ResStr(QX_DrillingDateAfterYear).isEmpty());
  EXPECT_TRUE(errors.join(u'\n').contains(ResStrFmt(QX_DrillingDateAfterYear, {QStringLiteral("20210304"), 2020})))
      << errors.join(u'\n').toStdString();
  // The rejected date is reported and also not stored: the field stays empty.
  EXPECT_EQ(converter->GENDATA_GetFieldContent(QStringLiteral("BZEITA")), QString());
}

// --- groundwater

namespace {

// The order of the members matters: they are initialized as declared, and Layers and Water are
// taken from Source and Converter, which have to exist by then.
struct TGroundWaterFixture {
  TLibraryObject<> Source = MakeLibraryObject("SSGKRZV1");
  TConverterObject Converter = MakeConverter();
  TGClass_Table* Layers = Source->TABLES_TableNeeded(QStringLiteral("SSGSVGEO"));
  TGClass_Table* Water = Converter->TABLES_TableNeeded(QStringLiteral("S3GRUNDW"));
  // ADepth is the bottom of the layer; its top is the bottom of the layer before. AAdditions holds
  // the comma-separated entries, among them the "gw(depth)" ones that the placing looks up and
  // takes out.
  void Layer(double ADepth, const QString& AAdditions) {
    AddNamedRow(Layers, {{"DEPTH", QString::number(ADepth)}, {"ZUSATZ", AAdditions}});
  }
  // By position, as the placing writes by position: 2, 3 and 4 take the levels of kind 1, 2 and 3,
  // and 7 takes the date.
  QString At(int ARecord, int APosition) const { return Water->GetRecord(ARecord)->GetValue(APosition); }
};

}  // namespace

TEST(ConverterGroundWater, TwoKindOneLevelsAndAKindThreeAlone) {
  TGroundWaterFixture f;
  f.Layer(1.0, QString());
  f.Layer(5.0, QStringLiteral("gw(2.5),gw(4.0),x"));
  f.Layer(8.0, QStringLiteral("gw(6.0)"));
  // A picture gives depth, kind, date and the index of its layer from 0. The two levels of layer 1
  // share one record: 2.5 is retyped to kind 2 and goes to position 3, 4.0 stays kind 1 in
  // position 2. The kind 3 level stands alone in layer 2 and gets a record of its own.
  TGClass_QuarloObjectConverter::PlaceGroundWater(*f.Layers, {{2.5, 1, "", 1}, {4.0, 1, "", 1}, {6.0, 3, "", 2}},
                                                  *f.Water, false);
  ASSERT_EQ(f.Water->RecordCount(), 2);
  EXPECT_EQ(f.At(0, 3).toDouble(), 2.5);
  EXPECT_EQ(f.At(0, 2).toDouble(), 4.0);
  EXPECT_EQ(f.At(1, 4).toDouble(), 6.0);
  EXPECT_EQ(f.At(1, 2).toDouble(), 5.0);  // the top of layer 2
  EXPECT_EQ(f.At(1, 9), QStringLiteral("ts"));
  // Entries that became groundwater records are taken out of the layer text, or the level would be
  // kept twice; other entries such as "x" stay.
  EXPECT_EQ(Value(f.Layers, 1, "ZUSATZ"), QStringLiteral("x"));
  EXPECT_EQ(Value(f.Layers, 2, "ZUSATZ"), QString());
}

TEST(ConverterGroundWater, DepthsCompareAsNumbers) {
  TGroundWaterFixture f;
  f.Layer(20.0, QStringLiteral("gw(13.5),gw(3.5)"));
  // The pictures are given in the reverse order of the entries, so the result depends on finding
  // each entry by its depth and not on both lists running in step.
  TGClass_QuarloObjectConverter::PlaceGroundWater(*f.Layers, {{3.5, 1, "", 0}, {13.5, 1, "", 0}}, *f.Water, false);
  // 3.5 is the second "gw" entry: kind 3 (position 4), not kind 2 by the substring of 13.5.
  EXPECT_EQ(f.At(0, 4).toDouble(), 3.5);
  EXPECT_EQ(f.At(0, 3), QString());
  EXPECT_EQ(f.At(0, 2).toDouble(), 13.5);
}

// The remark of an entry may follow its depth after ";", "-", a blank or "=", as the layer
// texts are read for the pictures; a "+" marks a level above ground (a negative depth). Each
// such entry is found by its depth, so the two kind-1 levels are placed as with bare depths
// (the first one retyped to kind 2).
TEST(ConverterGroundWater, ARemarkAfterTheDepthKeepsTheEntryFound) {
  struct TCase {
    const char* Additions;
    double First;
  };
  // The depth has to end where the remark begins: "2.5 12.3.98" is 2.5 although digits and dots
  // follow. A "-" behind the number starts a remark, while one in front of it is the sign, as in
  // "-1.5 dry".
  for (const TCase& c : {TCase{"gw(2.5),gw(4.0)", 2.5}, TCase{"gw(2.5;12.3.98),gw(4.0)", 2.5},
                         TCase{"gw(2.5 12.3.98),gw(4.0 dry)", 2.5}, TCase{"gw(2.5-dry),gw(4.0=wet)", 2.5},
                         TCase{"gw(2.5/x),gw(4.0)", 2.5}, TCase{"gw(-1.5 dry),gw(4.0)", -1.5},
                         TCase{"gw(+1.5),gw(4.0)", -1.5}}) {
    // All cases fail at the same lines, so the text of the case is added to the failure output.
    SCOPED_TRACE(c.Additions);
    TGroundWaterFixture f;
    f.Layer(5.0, QString::fromLatin1(c.Additions));
    TGClass_QuarloObjectConverter::PlaceGroundWater(*f.Layers, {{c.First, 1, "", 0}, {4.0, 1, "", 0}}, *f.Water,
                                                    false);
    ASSERT_EQ(f.Water->RecordCount(), 1);
    EXPECT_EQ(f.At(0, 3).toDouble(), c.First);
    EXPECT_EQ(f.At(0, 2).toDouble(), 4.0);
  }
}

TEST(ConverterGroundWater, DatesOrderAndKeptRecords) {
  SetNowClock([] {
    TDateTime d = 0;
    TryEncodeDate(2020, 5, 1, d);
    return d;
  });
  TGroundWaterFixture f;
  // Twelve layers, because the order checked below differs from the numeric one just when the
  // layer index has two digits.
  for (int i = 0; i < 12; ++i) f.Layer(i + 1.0, QString());
  AddNamedRow(f.Water, {{"GWR", "rest"}});
  QList<TConverterGWPicture> pictures;
  // Picture i lies in the middle of layer i, at i + 0.5. The first has a year before the clock's
  // 2020, the second one after it, and the rest have no date.
  for (int i = 0; i < 12; ++i) pictures << TConverterGWPicture{i + 0.5, 1, i == 0 ? "1998" : (i == 1 ? "2031" : ""), i};
  // The flag is true here, yet an empty list of pictures leaves the existing record alone.
  TGClass_QuarloObjectConverter::PlaceGroundWater(*f.Layers, {}, *f.Water, true);
  EXPECT_EQ(f.Water->RecordCount(), 1);  // no pictures: the records stay
  TGClass_QuarloObjectConverter::PlaceGroundWater(*f.Layers, pictures, *f.Water, false);
  // Put back before the ASSERT below, which would leave the test with the clock still fixed.
  SetNowClock({});
  ASSERT_EQ(f.Water->RecordCount(), 13);
  EXPECT_EQ(Value(f.Water, 0, "GWR"), QStringLiteral("rest"));  // appended, not cleared
  QStringList order;
  // Position 2 holds the depth, so taking off 0.5 gives the index of the picture again. Record 0
  // is the one that was there before and is left out.
  for (int i = 1; i < 13; ++i) order << QString::number(f.Water->GetRecord(i)->GetValueReal(2) - 0.5);
  // The records are ordered by the layer index as text, so 10 and 11 come before 2.
  EXPECT_EQ(order.join(u','), QStringLiteral("0,1,10,11,2,3,4,5,6,7,8,9"));
  TDateTime expected = 0;
  TryEncodeDate(1998, 1, 1, expected);
  // A bare year is stored as the first of January of that year. This differs from the drilling
  // dates, where it becomes the middle of the year.
  EXPECT_EQ(f.Water->GetRecord(1)->GetValueDate(7), expected);
  EXPECT_EQ(f.At(2, 7), QString());  // 2031 lies after the clock's year
}

// --- samples and casing

TEST(ConverterCasing, CasingOffWritesNoCasingTableButQualifiedDictionariesApply) {
  auto converter = MakeConverter();
  auto source = MakeLibraryObject("SSGKRZV1");
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("ASBROHRE")), {{"ELMAT", "Stahl verzinkt"}});
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("SSGPROBE")), {{"PNR", "P1"}});
  // The destination record has to be there already: the dictionaries work on existing records and
  // append none, and with the casing switched off no other step creates one.
  AddNamedRow(converter->TABLES_TableNeeded(QStringLiteral("S3ASBRO")), {});
  auto t = Transformer();
  // Qualified with its source table, so it still applies with the casing off. It carries the pipe
  // material over into ELCODE, and as it has no pairs the text arrives unconverted.
  t->Dictionaries()->AddDictionary("ASBROHRE.ELMAT", "ELCODE", "S3ASBRO");
  converter->CONVERT_InitTransformer(t.get());
  auto options = TGClass_ObjectConvertOptions::CreateRoot();
  options->SetCasing(false);
  QStringList errors;
  converter->CONVERT_SEPToSEP3(*source, errors, nullptr, *options, nullptr);
  for (const char* table : {"S3ASBFI", "S3ASBBL", "S3ASBSE", "S3ASBSTM", "S3ASBVF"}) {
    TGClass_Table* tab = converter->TABLES_FindTable(QLatin1String(table));
    // Either state will do, a table that was not created or one without records.
    EXPECT_TRUE(!tab || tab->RecordCount() == 0) << table;
  }
  EXPECT_EQ(Value(converter->TABLES_FindTable(QStringLiteral("S3ASBRO")), 0, "ELCODE"), QStringLiteral("Stahl verzinkt"));
  // The samples do not belong to the casing and are converted with the option off as well.
  EXPECT_EQ(Value(converter->TABLES_FindTable(QStringLiteral("S3PROBEN")), 0, "PNR"), QStringLiteral("P1"));
}

TEST(ConverterCasing, MaterialsFiltersAndTheSoundingBorehole) {
  // The lookup is case-sensitive: "stahl" is not recognized and comes back as it is, while "Stahl"
  // becomes "st". The longer "Stahl verzinkt" must give "zn" and not stop at the "Stahl" in it.
  EXPECT_EQ(TGClass_QuarloObjectConverter::MaterialCode(QStringLiteral("stahl")), QStringLiteral("stahl"));
  EXPECT_EQ(TGClass_QuarloObjectConverter::MaterialCode(QStringLiteral("Stahl verzinkt")), QStringLiteral("zn"));
  EXPECT_EQ(TGClass_QuarloObjectConverter::MaterialCode(QStringLiteral("Stahl")), QStringLiteral("st"));
  auto converter = MakeConverter();
  // In this source type the filters stand in SENFILTR, not in ASBFILTR, and the width of the slots
  // is called SCHLITZW. Both have to end in the same S3ASBFI fields as for other types.
  auto source = MakeLibraryObject("SSGSENBL");
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("ASBBOHRL")), {{"BLVERF", "drill"}});
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("SENFILTR")), {{"SCHLITZW", "0.5"}, {"MKZ", "x"}});
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("ASBROHRE")), {{"ELMAT", "stahl"}});
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("SONDREG")), {{"SNDART", "DPH"}});
  converter->CONVERT_InitTransformer(Transformer().get());
  auto options = TGClass_ObjectConvertOptions::CreateRoot();
  QStringList errors;
  converter->CONVERT_SEPToSEP3(*source, errors, nullptr, *options, nullptr);
  EXPECT_EQ(Value(converter->TABLES_FindTable(QStringLiteral("S3ASBBL")), 0, "BLVERF"), QStringLiteral("drill"));
  EXPECT_EQ(Value(converter->TABLES_FindTable(QStringLiteral("S3ASBFI")), 0, "INVSCHLITZ"), QStringLiteral("0.5"));
  // The same rule as above, now through the whole conversion: an unknown material is kept as text
  // and not lost.
  EXPECT_EQ(Value(converter->TABLES_FindTable(QStringLiteral("S3ASBRO")), 0, "ELMAT"), QStringLiteral("stahl"));
  EXPECT_EQ(Value(converter->TABLES_FindTable(QStringLiteral("S3SNDREG")), 0, "SNDART"), QStringLiteral("DPH"));
}

TEST(ConverterCasing, ReferenceHeightsKeepAFilledValue) {
  // Run once with INVMBEG left empty and once with a value already supplied by a dictionary.
  for (const bool filled : {false, true}) {
    auto converter = MakeConverter();
    auto source = MakeLibraryObject("SSGD4022");
    AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("ASBFILTR")), {{"INVZBEG", "2"}, {"INVZEND", "4"}});
    AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("ASBFILTR")), {{"INVZBEG", "5"}, {"INVZEND", "6"}});
    // One record holds numbered sets of a height and the range it belongs to. Set 1 (2 to 4)
    // equals the first filter, which gets 101.5. Set 2 (5 to 6.5) has the top of the second filter
    // but not its bottom, 6, so its 99 is not used.
    AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("D4022_02")),
                {{"D_ABOKPR1", "101.5"}, {"D_ABFIVON1", "2"}, {"D_ABFIBIS1", "4"}, {"D_ABOKPR2", "99"},
                 {"D_ABFIVON2", "5"}, {"D_ABFIBIS2", "6.5"}});
    auto t = Transformer();
    // A field the source lacks: the dictionary writes its default.
    if (filled) t->Dictionaries()->AddDictionary("NOFIELD", "INVMBEG", "S3ASBFI")->SetDefaultValue("7");
    converter->CONVERT_InitTransformer(t.get());
    auto options = TGClass_ObjectConvertOptions::CreateRoot();
    QStringList errors;
    converter->CONVERT_SEPToSEP3(*source, errors, nullptr, *options, nullptr);
    TGClass_Table* filters = converter->TABLES_FindTable(QStringLiteral("S3ASBFI"));
    ASSERT_TRUE(filters);
    // The first filter matches set 1 in both runs; a 7 that is already there wins over the 101.5.
    EXPECT_EQ(Value(filters, 0, "INVMBEG").toDouble(), filled ? 7.0 : 101.5);
    EXPECT_EQ(Value(filters, 1, "INVMBEG"), filled ? QStringLiteral("7") : QString());  // 6 is not 6.5
  }
}

// --- DABO

TEST(ConverterDABO, GeneralDataAndWellConstruction) {
  struct TCase {
    const char* Trust;
    const char* Author;
    const char* Vertr;
    const char* User;
    const char* Suid;
  };
  // A trust of 2 becomes 1, 0 stays 0, and 5 gives an empty field. The author is split at "/": the
  // first part is the user, the second the SUID, a third such as "ef" is dropped, and a missing or
  // empty second part leaves SUID empty.
  for (const TCase& c : {TCase{"2", "ab/cd/ef", "1", "ab", "cd"}, TCase{"5", "ab", "", "ab", ""},
                         TCase{"0", "x/", "0", "x", ""}}) {
    auto converter = MakeConverter("DABOGEOA");
    auto source = MakeLibraryObject("SSGKRZV1");
    AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("SSGSTAMM")),
                {{"DATENSICHERH", QLatin1String(c.Trust)}, {"AUTOR", QLatin1String(c.Author)}, {"KOMMENTAR", "k"},
                 {"PROJEKT", "p"}, {"BRGART", "BK"}});
    AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("ASBBOHRL")), {{"BLVERF", "trockendrehbohrung"}});
    AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("ASBROHRE")), {{"ELCODE", "ak"}, {"ELMAT", "verz. Stahl"}});
    AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("ASBVERFL")), {{"VFCODE", "ton"}, {"VFKGVON", "1"}});
    QStringList errors;
    // The three lists are for petrography, genesis and stratigraphy. The source has no layers
    // here, so they may stay empty.
    converter->CONVERT_SEPToDABO(*source, {}, {}, {}, errors, nullptr);
    EXPECT_EQ(converter->GENDATA_GetFieldContent("VERTR"), QLatin1String(c.Vertr)) << c.Trust;
    EXPECT_EQ(converter->GENDATA_GetFieldContent("USERID"), QLatin1String(c.User)) << c.Author;
    EXPECT_EQ(converter->GENDATA_GetFieldContent("SUID"), QLatin1String(c.Suid)) << c.Author;
    // Comment and project share one destination field and are joined with "; ".
    EXPECT_EQ(converter->GENDATA_GetFieldContent("BEMERKUNG"), QStringLiteral("k; p"));
    EXPECT_EQ(converter->GENDATA_GetFieldContent("ART"), QStringLiteral("B"));
    EXPECT_EQ(Value(converter->TABLES_FindTable(QStringLiteral("DABOBOHR")), 0, "BVERF"), QStringLiteral("B"));
    // The code "ak" has no counterpart and leaves the field empty; it is not passed on as it
    // stands. The material goes to SPEZ by way of its own translation.
    EXPECT_EQ(Value(converter->TABLES_FindTable(QStringLiteral("DABOROHR")), 0, "ELCODE"), QString());
    EXPECT_EQ(Value(converter->TABLES_FindTable(QStringLiteral("DABOROHR")), 0, "SPEZ"), QStringLiteral("SZ"));
    EXPECT_EQ(Value(converter->TABLES_FindTable(QStringLiteral("DABORIVF")), 0, "VFCODE"), QStringLiteral("T"));
    EXPECT_EQ(Value(converter->TABLES_FindTable(QStringLiteral("DABORIVF")), 0, "KVON"), QStringLiteral("1"));
  }
}

TEST(ConverterDABO, KeyLinesColoursAndStratigraphy) {
  auto converter = MakeConverter("DABOGEOA");
  TGClass_Table* T = converter->TABLES_TableNeeded(QStringLiteral("DABOSCHV"));
  TGClass_Record* r = T->AppendRecord();
  // Positions 10, 12, 14 and so on take the listed values in steps of two, since the place after
  // each one belongs to its quantity. With 10 and 12 filled, "a;b;c" goes to 14, 16 and 18; with
  // 10 alone filled, as in the next record, to 12, 14 and 16.
  r->SetValue(10, QStringLiteral("f"));
  r->SetValue(12, QStringLiteral("f"));
  EXPECT_TRUE(TGClass_QuarloObjectConverter::FillFromDaboLine(QStringLiteral("0|1||a;b;c"), *r));
  EXPECT_EQ(r->GetValue(14) + r->GetValue(16) + r->GetValue(18), QStringLiteral("abc"));
  TGClass_Record* s = T->AppendRecord();
  s->SetValue(10, QStringLiteral("f"));
  EXPECT_TRUE(TGClass_QuarloObjectConverter::FillFromDaboLine(QStringLiteral("0|1||a;b;c"), *s));
  EXPECT_EQ(s->GetValue(12) + s->GetValue(14) + s->GetValue(16), QStringLiteral("abc"));
  TGClass_Record* u = T->AppendRecord();
  // The third part of the line goes to position 8 and the seventh to 22.
  EXPECT_TRUE(TGClass_QuarloObjectConverter::FillFromDaboLine(QStringLiteral("0|1|G||||k1"), *u));
  // Position 8 is already filled by "G", so the line is refused as a whole: the result is false
  // and "k2" is not placed either. A line is thus placed completely or not at all.
  EXPECT_FALSE(TGClass_QuarloObjectConverter::FillFromDaboLine(QStringLiteral("0|1|S||||k2"), *u));
  EXPECT_EQ(u->GetValue(8), QStringLiteral("G"));  // the record as after the first line
  EXPECT_EQ(u->GetValue(9), QString());
  EXPECT_EQ(u->GetValue(22), QStringLiteral("k1"));
  // The colours are split at the comma and translated one by one: the first goes to 20, the second
  // to 21.
  TGClass_QuarloObjectConverter::SetColourFields(QStringLiteral("bu,rt"), *u);
  EXPECT_EQ(u->GetValue(20), QStringLiteral("BT"));
  EXPECT_EQ(u->GetValue(21), QStringLiteral("RT"));
  TGClass_QuarloObjectConverter::SetStratigraphyFields(QStringLiteral("|#"), *u);
  EXPECT_EQ(u->GetValue(41), QStringLiteral("#"));
  EXPECT_EQ(u->GetValue(42), QString());
}

TEST(ConverterDABO, EachSourceLayerBecomesAMainRecordWithItsBottomAndTexts) {
  PrepareConverterTests();
  // Not mentioned again below, but as a named local declared before the converter it lives through
  // both conversions and beyond the converter itself.
  TConversionDictionaries dictionaries;
  auto converter = MakeConverter("DABOGEOA");
  auto source = MakeLibraryObject("SSGKRZV1");
  TGClass_Table* layers = source->TABLES_TableNeeded(QStringLiteral("SSGSVGEO"));
  AddNamedRow(layers, {{"DEPTH", "2.5"}, {"PETRO", "G"}, {"FARBE", "bu,rt"}});
  AddNamedRow(layers, {{"DEPTH", "4.0"}, {"PETRO", "S"}, {"GENESE", "f"}});
  // The third layer has a bottom that is no number and no texts. It still has to give a record, or
  // the numbers of the layers would no longer match the source.
  AddNamedRow(layers, {{"DEPTH", "x"}, {"STRAT", ""}});
  QStringList errors;
  converter->CONVERT_SEPToDABO(*source, {}, {}, {}, errors, nullptr);
  TGClass_Table* T = converter->TABLES_FindTable(QStringLiteral("DABOSCHV"));
  ASSERT_TRUE(T);
  ASSERT_EQ(T->RecordCount(), 3) << errors.join(u'\n').toStdString();
  // Texts is position 45, the original texts of the layer joined with "/": petrography is the
  // second part, colour the third, genesis the fourth. An empty part keeps its slash, so a layer
  // without texts gives "///".
  struct Row {
    const char* Number;
    const char* Depth;
    const char* Texts;
  } rows[] = {{"1", "2.5", "/G/bu,rt/"}, {"2", "4", "/S//f"}, {"3", "", "///"}};
  for (int i = 0; i < 3; ++i) {
    const TGClass_Record* r = T->GetRecord(i);
    EXPECT_EQ(r->GetValue(2), QLatin1String(rows[i].Number));
    // Compared as a number, so "4.0" and "4" count as equal. An empty field is handled apart,
    // since reading it as a number could not tell it from a depth.
    EXPECT_EQ(r->GetValue(4).isEmpty() ? QString() : QString::number(r->GetValueReal(4)), QLatin1String(rows[i].Depth))
        << "a bottom that is no number leaves the field empty";
    EXPECT_EQ(r->GetValue(41), QStringLiteral("#")) << "no stratigraphy";
    EXPECT_EQ(r->GetValue(45), QLatin1String(rows[i].Texts));
  }
  EXPECT_EQ(T->GetRecord(0)->GetValue(20), QStringLiteral("BT"));
  EXPECT_EQ(T->GetRecord(0)->GetValue(21), QStringLiteral("RT"));

  // A second run starts the layer table anew.
  converter->CONVERT_SEPToDABO(*source, {}, {}, {}, errors, nullptr);
  // Counted over all tables, because a lookup by name gives a single table and would hide a second
  // DABOSCHV. Records appended to the old table would show as 6 instead of 3.
  int tables = 0, records = 0;
  for (int i = 0; i < converter->DataTables()->Count(); ++i)
    if (SafeTableDescriptor(*converter->DataTables()->Table(i)) == QLatin1String("DABOSCHV")) {
      ++tables;
      records += converter->DataTables()->Table(i)->RecordCount();
    }
  EXPECT_EQ(tables, 1);
  EXPECT_EQ(records, 3);
}

namespace {

// A DABO conversion list of the fixture, read as the transfer reads the system library's.
QStringList DaboList(const char* AName);

}  // namespace

// The sub layers a layer's genesis splits off stay with that layer: the petrography of the
// next layer makes no sub-layer record of them.
TEST(ConverterDABO, ASubLayerOfTheGenesisIsNoSubLayerOfTheNextLayer) {
  PrepareConverterTests();
  TConversionDictionaries dictionaries;
  auto converter = MakeConverter("DABOGEOA");
  auto source = MakeLibraryObject("SSGKRZV1");
  TGClass_Table* layers = source->TABLES_TableNeeded(QStringLiteral("SSGSVGEO"));
  // The range 0.2 to 0.5 lies inside the first layer (0 to 2.5), so "g" is split off as a sub
  // layer. The second layer has no range of its own, so a sub layer found there could come just
  // from the first.
  AddNamedRow(layers, {{"DEPTH", "2.5"}, {"GENESE", "f,0.2-0.5,g"}});
  AddNamedRow(layers, {{"DEPTH", "4.0"}, {"PETRO", "G"}});
  QStringList errors;
  converter->CONVERT_SEPToDABO(*source, DaboList("Dabo_petro_sep.txt"), DaboList("Dabo_genese_sep.txt"),
                               DaboList("Dabo_strat_sep.txt"), errors, nullptr);
  TGClass_Table* T = converter->TABLES_FindTable(QStringLiteral("DABOSCHV"));
  ASSERT_TRUE(T);
  // Each record as layer number, sub-layer number and sub-layer text. "1// 2// " stands for two
  // main records; a sub layer carried over would add one such as "2/1/...".
  QString records;
  for (int i = 0; i < T->RecordCount(); ++i)
    records += T->GetRecord(i)->GetValue(2) + u'/' + T->GetRecord(i)->GetValue(3) + u'/' +
               T->GetRecord(i)->GetValue(7) + u' ';
  EXPECT_EQ(records, QStringLiteral("1// 2// ")) << errors.join(u'\n').toStdString();
}

namespace {

// Gives the lines of one list. Line ends of both kinds are accepted and empty lines dropped, so
// the result does not depend on how the fixture was checked out.
QStringList DaboList(const char* AName) {
  QFile f(FixturePath(QStringLiteral("exchange/conversion/dabo/") + QLatin1String(AName)));
  // Thrown instead of giving an empty list: the conversion also runs with empty lists, and a
  // missing fixture would show as puzzling differences in the records.
  if (!f.open(QIODevice::ReadOnly)) throw EQuarloError::CreateStr(QStringLiteral("missing fixture ") + QLatin1String(AName));
  return QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
}

}  // namespace

// The layer step with the conversion lists: each layer's petrography is converted between the
// bottom of the layer before and its own (a depth range inside the layer splits a sub layer
// off, one outside does not), sub-layer records are numbered across petrography and genesis,
// and a line that finds no free place leaves the record as it was and is named in the messages.
TEST(ConverterDABO, LayersWithConversionListsPlaceTheirLinesAndReportTheDroppedOnes) {
  PrepareConverterTests();
  TConversionDictionaries dictionaries;
  auto converter = MakeConverter("DABOGEOA");
  auto source = MakeLibraryObject("SSGKRZV1");
  // The long name comes back as the heading of the message block checked at the end.
  AddNamedRow(source->TABLES_TableNeeded(QStringLiteral("SSGSTAMM")), {{"LONGNAME", "B 1"}});
  TGClass_Table* layers = source->TABLES_TableNeeded(QStringLiteral("SSGSVGEO"));
  AddNamedRow(layers, {{"DEPTH", "2.5"}, {"STRAT", "q"}, {"PETRO", "G,1-2,U"}, {"GENESE", "pg(f),g"}});
  // The petrography is the same as in the layer above, so the different records can come from the
  // depths alone: 1 to 2 lies inside 0 to 2.5 but outside 2.5 to 4.
  AddNamedRow(layers, {{"DEPTH", "4.0"}, {"STRAT", "qh"}, {"PETRO", "G,1-2,U"}, {"GENESE", "f"}});
  QStringList errors;
  converter->CONVERT_SEPToDABO(*source, DaboList("Dabo_petro_sep.txt"), DaboList("Dabo_genese_sep.txt"),
                               DaboList("Dabo_strat_sep.txt"), errors, nullptr);
  TGClass_Table* T = converter->TABLES_FindTable(QStringLiteral("DABOSCHV"));
  ASSERT_TRUE(T);
  const QString all = errors.join(u'\n');
  // Record by record: layer number, sub-layer number, sub-layer text, the placed values.
  struct Row {
    const char* Layer;
    const char* Sub;
    const char* Text;
    // Position and expected value. An empty text is a check as well: it demands that nothing was
    // placed there. Positions that are not listed are not compared.
    std::initializer_list<std::pair<int, const char*>> Values;
  };
  const Row rows[] = {
      // 0 to 2.5: "1-2" lies inside, so "U" goes into a sub layer and the main layer keeps "G";
      // the stratigraphy fills 41 to 43, and the genesis line of "g" (its item for 43) is dropped.
      {"1", "", "", {{8, "G"}, {9, ""}, {10, ""}, {22, ""}, {41, "Q"}, {42, "QQ"}, {43, "Q3"}}},
      {"1", "1", "LG", {{10, "U"}, {11, "3"}, {22, "K1"}}},
      {"1", "2", "PG", {{22, "KF"}, {23, "FZ"}, {24, "3"}}},
      // 2.5 to 4.0: "1-2" lies outside and stays in the main layer; the genesis line of "f"
      // meets the filled 22 and leaves the record as the petrography lines made it.
      {"2", "", "", {{8, "G"}, {10, "U"}, {11, "3"}, {22, "K1"}, {23, ""}, {41, "QH"}, {42, ""}, {43, ""}}},
  };
  // An ASSERT, because the loop below reads as many records as there are rows.
  ASSERT_EQ(T->RecordCount(), int(std::size(rows))) << all.toStdString();
  for (int i = 0; i < int(std::size(rows)); ++i) {
    const TGClass_Record* r = T->GetRecord(i);
    EXPECT_EQ(r->GetValue(2), QLatin1String(rows[i].Layer)) << i;
    EXPECT_EQ(r->GetValue(3), QLatin1String(rows[i].Sub)) << i;
    EXPECT_EQ(r->GetValue(7), QLatin1String(rows[i].Text)) << i;
    for (const auto& [position, value] : rows[i].Values)
      EXPECT_EQ(r->GetValue(position), QLatin1String(value)) << "record " << i << ", value " << position;
  }
  // The message block: heading, rule, and one line for each dropped line with its layer.
  ASSERT_GE(errors.size(), 3);
  EXPECT_EQ(errors.at(1), QStringLiteral("B 1: "));
  EXPECT_EQ(errors.at(2), QString(50, u'='));
  EXPECT_TRUE(errors.contains(ResStrFmt(QX_DaboLineDropped, {qint32(1), QStringLiteral("g||||||||||GX")})))
      << all.toStdString();
  // (the line as the tree gave it: with the default quantity of its second value)
  EXPECT_TRUE(errors.contains(ResStrFmt(QX_DaboLineDropped, {qint32(2), QStringLiteral("f||||||KF|FZ|3")})))
      << all.toStdString();
}
