// The measuring-point and parameter links of the measurement import: the column widths,
// the measuring-point list, automatic links across letter case, link lists, invalid links,
// the unit factor and offset, the converter of a source column, duplicates of the general-data
// update and its link preview; the search index.
#include <gtest/gtest.h>

#include <random>

#include "base/NumberText.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/Quarlo.UnitExpressions.h"
#include "dictionaries/UnitTestSystem.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_GMesImport.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"

namespace {
// Checks the tables that link source columns and source values to measuring points and parameters,
// and the conversions that follow from a link. The fixture gives each test a new
// TGClass_GMesImport, and Points and Params reach its two link objects. Tests set up the database
// side and the source side, make links by hand, by AutoLink or from a text list, and then read the
// link rows back by row and column. Tests that need units install a global unit system and remove
// it at the end. The search index is tested without the fixture.
class MesImportLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterImportClasses();
    // The dictionary root belongs to the whole process, so only the first test to get here creates
    // it.
    if (!DictionaryRegistrationRoot()) CreateDictionaryRegistrationRoot();
    Import = TGClass_GMesImport::CreateRoot();
  }
  TGClass_GMesImportMesPointLink* Points() { return Import->MesPointLink(); }
  TGClass_GMesImportParameterLink* Params() { return Import->ParameterLink(); }
  // Returns only the first AColumns values, so a test can compare the columns it cares about and
  // ignore the rest.
  QStringList Row(const TGClass_Table* ATable, int ARow, int AColumns) {
    QStringList v;
    for (int c = 0; c < AColumns; ++c) v << ATable->GetRecord(ARow)->GetValue(c);
    return v;
  }
  // Builds a table of text fields; the values of a row go to the fields by position, so a row must
  // not be longer than AFields.
  TQuarloPtr<TGClass_Table> Source(const QStringList& AFields, const QList<QStringList>& ARows) {
    auto t = TGClass_Table::CreateRoot();
    for (const QString& f : AFields) t->TableStructure()->FieldDefs()->AddTextFieldDef(f, 40);
    for (const QStringList& r : ARows) {
      TGClass_Record* rec = t->AppendRecord();
      for (int i = 0; i < r.size(); ++i) rec->SetValue(i, r[i]);
    }
    return t;
  }
  TQuarloPtr<TGClass_GMesImport> Import;
};
}  // namespace

TEST_F(MesImportLinks, ColumnWidthsFollowTheLongestName) {
  // In the cases up to 38 characters the first column is as wide as the longest name and the
  // second takes the rest of 75: 30 leaves 45, 38 leaves 37. With 39 and 40 both columns are 37
  // wide.
  for (const auto& [longest, first, second] : {std::tuple{30, 30, 45}, std::tuple{40, 37, 37}, std::tuple{38, 38, 37}, std::tuple{39, 37, 37}}) {
    // The same object is set up again for each case, so the widths must be worked out anew and not
    // kept from the case before.
    Points()->SetupMesPoints({QStringLiteral("P000010001PRB001\t") + QString(longest, u'x')});
    const TGClass_FieldDefs* f = Points()->LinkItems()->TableStructure()->FieldDefs();
    EXPECT_EQ(f->Field(0)->Field_Fmt(), QString::number(first)) << longest;
    EXPECT_EQ(f->Field(1)->Field_Fmt(), QString::number(second)) << longest;
  }
}

TEST_F(MesImportLinks, ALineWithoutTabIsAWholeIdentifierAndAutoLinkIgnoresLetterCase) {
  Points()->SetupMesPoints({QStringLiteral("P000010001PRB001\tWell one"), QStringLiteral("P000010002PRB001"),
                            QStringLiteral("P000010003PRB001\tWell three")});
  EXPECT_EQ(Points()->INVIDs, (QStringList{"P000010001PRB001", "P000010002PRB001", "P000010003PRB001"}));
  // Names the source column whose values SetupDataSourceItems collects, so it is set first.
  Points()->SetLinkField(QStringLiteral("WELL"));
  auto source = Source({"WELL"}, {{"well ONE"}, {"p000010002prb001"}, {" Well three "}, {""}});
  Points()->SetupDataSourceItems(source.get());
  // Four rows give three items, because the blank value is left out.
  EXPECT_EQ(Points()->DataSourceItems.Count(), 3);
  // The third point is linked by hand already: AutoLink leaves it alone.
  Points()->AddLink(QStringLiteral("P000010003PRB001"), QStringLiteral("manual"));
  // Letter case and outer spaces do not count: "well ONE" finds the first point by its name and
  // "p000010002prb001" the second by its identifier. " Well three " would fit the third point, but
  // that one is already linked to "manual".
  EXPECT_TRUE(Points()->AutoLink());
  ASSERT_EQ(Points()->LinkCount(), 3);
  EXPECT_EQ(Points()->GetINVID(QStringLiteral("WELL one ")), QStringLiteral("P000010001PRB001"));
  EXPECT_EQ(Points()->GetINVID(QStringLiteral("P000010002PRB001")), QStringLiteral("P000010002PRB001"));
  EXPECT_EQ(Points()->GetINVID(QStringLiteral("Well three")), QString());
  // The result tells whether a link was added; a second run finds nothing more to do.
  EXPECT_FALSE(Points()->AutoLink());
  // Only the hand-made link names no source value: it goes, the valid ones stay.
  EXPECT_TRUE(Points()->DeleteInvalid());
  EXPECT_EQ(Points()->LinkCount(), 2);
  EXPECT_FALSE(Points()->DeleteInvalid());
  EXPECT_EQ(Points()->LinkCount(), 2);
}

TEST_F(MesImportLinks, LinkListsOfMeasuringPointsAndParameters) {
  // The quotes around W 1 are removed. Lines with an empty side or without an equals sign are
  // skipped, so two of the five lines become links. The result is the identifier of the first
  // valid line.
  EXPECT_EQ(Points()->ImportLinks({"P000010001PRB001='W 1'", "P000010002PRB001=W2", "=W3", "P000010004PRB001=", "nothing"}, true),
            QStringLiteral("P000010001PRB001"));
  ASSERT_EQ(Points()->LinkCount(), 2);
  EXPECT_EQ(Points()->LinkValue(0, 1), QStringLiteral("W 1"));
  // With false the sides change places: the source value stands on the left and the identifier on
  // the right.
  Points()->ImportLinks({"W9=P000010009PRB001"}, false);
  EXPECT_EQ(Points()->LinkValue(0, 0), QStringLiteral("P000010009PRB001"));
  EXPECT_EQ(Points()->ImportLinks({}, true), QString());

  Params()->DataObjectTypeFields->AddField(QStringLiteral("CL"), QStringLiteral("N"), 10, 3);
  Params()->DataObjectTypeFields->AddTextFieldDef(QStringLiteral("BEM"), 20);
  // The text after the equals sign is the source column, with an optional factor before an
  // asterisk. The comma in 0,5 is read as a decimal point. CL stands in two lines and keeps both
  // links, one for each source column.
  Params()->ImportLinks({"CL=Chloride", "BEM=Remark", "XX=abc*COL", "CL=0,5*Cl2", "ZZ=2*Z"});
  ASSERT_EQ(Params()->LinkCount(), 5);
  // The columns are long name, field name, source column, field unit and factor. CL has no long
  // name, so its name stands in both places. As a number field it gets the factor 1, while the
  // text field BEM gets none.
  EXPECT_EQ(Row(Params()->LinkItems(), 0, 5), (QStringList{"CL", "CL", "Chloride", "", "1"}));
  EXPECT_EQ(Row(Params()->LinkItems(), 1, 5), (QStringList{"BEM", "BEM", "Remark", "", ""}));
  // A factor that is no number is dropped; a field outside the list is linked by name.
  EXPECT_EQ(Row(Params()->LinkItems(), 2, 5), (QStringList{"XX", "XX", "COL", "", ""}));
  EXPECT_EQ(Params()->LinkValue(3, 4), QStringLiteral("0.5"));
  EXPECT_EQ(Params()->LinkValue(4, 4), QStringLiteral("2"));
  // Both directions ignore letter case.
  EXPECT_EQ(Params()->GetDatabaseFieldName(QStringLiteral("remark")), QStringLiteral("BEM"));
  EXPECT_EQ(Params()->GetDataSourceFieldName(QStringLiteral("bem")), QStringLiteral("Remark"));
  std::unique_ptr<TAffineConstant> c;
  EXPECT_EQ(Params()->GetDatabaseFieldInfo(QStringLiteral("Cl2"), c), QStringLiteral("CL"));
  ASSERT_TRUE(c);
  // The factor 0.5 turns a source value of 4 into 2.
  EXPECT_DOUBLE_EQ(c->Transform(4), 2);
  // c still holds the converter of the call before, so the lookup must clear it; otherwise
  // Chloride would be halved as well.
  EXPECT_EQ(Params()->GetDatabaseFieldInfo(QStringLiteral("Chloride"), c), QStringLiteral("CL"));
  EXPECT_FALSE(c);  // factor 1: no converter
  EXPECT_EQ(Params()->GetDatabaseFieldInfo(QStringLiteral("unknown"), c), QString());
}

TEST_F(MesImportLinks, ParameterAutoLinkByNameHashNameAndLongName) {
  auto* f = Params()->DataObjectTypeFields.get();
  f->AddField(QStringLiteral("CL"), QStringLiteral("N"), 10, 3, QStringLiteral("Chloride"));
  f->AddTextFieldDef(QStringLiteral("#INVNAME"), 20);
  f->AddField(QStringLiteral("NA"), QStringLiteral("N"), 10, 3);
  // Each item is meant for one way of matching: "na" for the field name, "INVNAME" for the name
  // without its hash sign and "chloride" for the long name of CL. "other" fits nothing, so three
  // links result.
  Params()->SetDataSourceItems({"na", "chloride", "INVNAME", "other"}, nullptr);
  EXPECT_TRUE(Params()->AutoLink());
  EXPECT_EQ(Params()->GetDatabaseFieldName(QStringLiteral("chloride")), QStringLiteral("CL"));
  EXPECT_EQ(Params()->GetDatabaseFieldName(QStringLiteral("INVNAME")), QStringLiteral("#INVNAME"));
  EXPECT_EQ(Params()->GetDatabaseFieldName(QStringLiteral("na")), QStringLiteral("NA"));
  EXPECT_FALSE(Params()->AutoLink());
  EXPECT_FALSE(Params()->DeleteInvalid());
  EXPECT_EQ(Params()->LinkCount(), 3);
}

TEST_F(MesImportLinks, TheUnitSystemGivesTheFactorOrTheOffset) {
  auto units = MakeTestUnitSystem();
  // The unit system is global and is handed over here; the test takes it away again at its end so
  // that later tests do not convert by it.
  SetGlobalUnitSystem(std::move(units));
  auto sourceFields = TGClass_FieldDefs::CreateRoot();
  sourceFields->AddDoubleFieldDef(QStringLiteral("Cl"))->SetField_Unit(QStringLiteral("g"));
  sourceFields->AddDoubleFieldDef(QStringLiteral("T"))->SetField_Unit(QStringLiteral("°C"));
  Params()->SetDataSourceItems({"Cl", "T"}, sourceFields.get());
  auto* f = Params()->DataObjectTypeFields.get();
  f->AddDoubleFieldDef(QStringLiteral("CL"))->SetField_Unit(QStringLiteral("kg"));
  f->AddDoubleFieldDef(QStringLiteral("TK"))->SetField_Unit(QStringLiteral("K"));
  // The last argument is left empty, so the number in column 4 has to be worked out from the units
  // of the field and the source column.
  Params()->AddLink(*f->Field(0), QStringLiteral("Cl"), QString());
  Params()->AddLink(*f->Field(1), QStringLiteral("T"), QString());
  EXPECT_EQ(Params()->LinkValue(0, 5), QStringLiteral("g"));
  // 1 g is 0.001 kg, which is a factor, while °C to K needs the offset 273.15. Both stand in
  // column 4, so the number alone does not tell whether to multiply or to add.
  EXPECT_EQ(Params()->LinkValue(0, 4), QStringLiteral("0.001"));
  EXPECT_EQ(Params()->LinkValue(1, 4), QStringLiteral("273.15"));
  std::unique_ptr<TAffineConstant> c;
  Params()->GetDatabaseFieldInfo(QStringLiteral("Cl"), c);
  ASSERT_TRUE(c);
  EXPECT_NEAR(c->Transform(500), 0.5, 1e-12);
  Params()->GetDatabaseFieldInfo(QStringLiteral("T"), c);
  ASSERT_TRUE(c);
  // 10 °C become 283.15 K by addition; used as a factor, 273.15 would give 2731.5.
  EXPECT_NEAR(c->Transform(10), 283.15, 1e-9);
  SetGlobalUnitSystem(nullptr);
}

TEST_F(MesImportLinks, TheObjectTypeFieldsComeFromEveryGeneralDataTableWithoutTheGUIDAndRefreshTheLinks) {
  SetGlobalUnitSystem(MakeTestUnitSystem());
  auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  // Adds a core table of the given type and returns its field list for filling. Type 1 is used for
  // the general-data tables and type 2 for the layer table.
  const auto table = [&](const char* ADesc, quint16 AType) {
    TGClass_TableStructure* s = defs->AddCoreTableStructure(QLatin1String(ADesc));
    s->Description()->SetTab_Type(AType);
    return s->FieldDefs();
  };
  TGClass_FieldDefs* first = table("GEN1", 1);
  first->AddTextFieldDef(QStringLiteral("QUARLOGUID"), 38);
  first->AddTextFieldDef(QStringLiteral("NAME"), 40, QStringLiteral("Name"));
  first->AddDoubleFieldDef(QStringLiteral("MASS"), QStringLiteral("Mass"))->SetField_Unit(QStringLiteral("kg"));
  TGClass_FieldDefs* second = table("GEN2", 1);
  // Differs from NAME of the first table only in letter case, so it counts as the same field and
  // the first definition is kept.
  second->AddTextFieldDef(QStringLiteral("name"), 40, QStringLiteral("Second name"));
  second->AddDoubleFieldDef(QStringLiteral("DEPTH"), QStringLiteral("Depth"));
  table("LAY1", 2)->AddTextFieldDef(QStringLiteral("LAYER"), 40);
  // The layer table stands between the two general ones, so the search must step over it and still
  // reach GEN2.
  defs->ObjectTypes()->AddObjectType(QStringLiteral("BH"))->SetCoreTableDescriptors({"GEN1", "LAY1", "GEN2"});

  // A link stored with an old long name and unit; the source column's unit is known.
  auto sourceFields = TGClass_FieldDefs::CreateRoot();
  sourceFields->AddDoubleFieldDef(QStringLiteral("W"))->SetField_Unit(QStringLiteral("g"));
  Params()->SetDataSourceItems({"W"}, sourceFields.get());
  Params()->AddLink(QStringLiteral("MASS"), QStringLiteral("W"), QString());
  Params()->LinkItems()->GetRecord(0)->SetValue(0, QStringLiteral("Old mass"));
  // With g on both sides the link looks as if it needed no conversion, until the refresh puts in
  // the field's real unit, kg.
  Params()->LinkItems()->GetRecord(0)->SetValue(3, QStringLiteral("g"));

  // Builds the field list anew and then updates the existing link from the field MASS: long name,
  // unit and the factor from g to kg.
  Params()->SetupObjectTypeFields(defs.get(), QStringLiteral("BH"));
  QStringList names;
  for (int i = 0; i < Params()->DataObjectTypeFields->Count(); ++i)
    names << Params()->DataObjectTypeFields->Field(i)->Field_Name();
  EXPECT_EQ(names, QStringList({"NAME", "MASS", "DEPTH"})) << "no GUID, no layer field, each name once";
  EXPECT_EQ(Params()->LinkValue(0, 0), QStringLiteral("Mass"));
  EXPECT_EQ(Params()->LinkValue(0, 3), QStringLiteral("kg"));
  EXPECT_EQ(Params()->LinkValue(0, 5), QStringLiteral("g"));
  EXPECT_EQ(Params()->LinkValue(0, 4), QStringLiteral("0.001"));

  // An unknown type, or no definitions, leave no fields; the link stays.
  for (const TGClass_ObjectTypeDefinitions* d : {defs.get(), static_cast<TGClass_ObjectTypeDefinitions*>(nullptr)}) {
    // The first pass has definitions but an unknown type, the second a known type but no
    // definitions.
    Params()->SetupObjectTypeFields(d, d ? QStringLiteral("NONE") : QStringLiteral("BH"));
    EXPECT_EQ(Params()->DataObjectTypeFields->Count(), 0);
    EXPECT_EQ(Params()->LinkCount(), 1);
  }
  SetGlobalUnitSystem(nullptr);
}

TEST_F(MesImportLinks, DuplicatesAndTheObjectLinkPreview) {
  Points()->SetLinkField(QStringLiteral("NAME"));
  auto source = Source({"NAME"}, {{"B1"}, {""}, {"b1"}, {""}, {"B2"}});
  // Neither the two blank values nor B1 beside b1 count as duplicates: blanks are ignored and
  // letter case matters.
  EXPECT_FALSE(Import->HasDuplicateObjectTypeLinkItems(source.get()));
  // Filling one of the blanks makes B2 appear twice, which is a real duplicate.
  source->GetRecord(1)->SetValue(0, QStringLiteral("B2"));
  EXPECT_TRUE(Import->HasDuplicateObjectTypeLinkItems(source.get()));
  EXPECT_FALSE(Import->HasDuplicateObjectTypeLinkItems(nullptr));
  // The query rows stand in a different order than the source rows, so the checks below show that
  // the preview follows the source.
  Import->QueryContent = Source({"LONGNAME"}, {{"B2"}, {"B1"}});
  Import->BuildObjectTypeLinkPreview(source.get());
  // Five source rows give four links, because the row that is still blank gets none.
  ASSERT_EQ(Points()->LinkCount(), 4);
  // The query row B2 goes to the first source row naming it; the second gets no object.
  EXPECT_EQ(Row(Points()->LinkItems(), 0, 2), (QStringList{"B1", "B1"}));
  EXPECT_EQ(Row(Points()->LinkItems(), 1, 2), (QStringList{"B2", "B2"}));
  EXPECT_EQ(Row(Points()->LinkItems(), 2, 2), (QStringList{"", "b1"}));
  EXPECT_EQ(Row(Points()->LinkItems(), 3, 2), (QStringList{"", "B2"}));
}

TEST(StringSearchIDs, BinarySearchWithNeighbours) {
  // Without the fixture the test has to register the classes itself.
  RegisterImportClasses();
  auto ids = TGClass_StringSearchIDs::CreateRoot();
  for (const auto& [s, id] : {std::pair{"b", 2}, std::pair{"a", 1}, std::pair{"B", 9}, std::pair{"c", 3}})
    ids->AddStringID(QString::fromLatin1(s), id);
  // The binary search needs sorted entries, and they were added out of order. The sorted sequence
  // is B, a, b, c with the IDs 9, 1, 2, 3; the neighbour lookups follow it and give -1 beyond
  // either end.
  ids->SortIndex();
  EXPECT_EQ(ids->FindStringID(QStringLiteral("b")), 2);
  EXPECT_EQ(ids->FindStringID(QStringLiteral("B")), 9);
  EXPECT_EQ(ids->FindStringID(QStringLiteral("x")), -1);
  EXPECT_EQ(ids->FindPrevID(QStringLiteral("a")), 9);  // "B" sorts before "a"
  EXPECT_EQ(ids->FindPrevID(QStringLiteral("B")), -1);
  EXPECT_EQ(ids->FindNextID(QStringLiteral("c")), -1);
  EXPECT_EQ(ids->FindNextID(QStringLiteral("a")), 2);
}

// A number of the source goes into a number field as the general format writes its value,
// whether or not the text was written that way already.
TEST_F(MesImportLinks, NumberTextsBecomeTheGeneralFormatOfTheirValues) {
  auto fields = TGClass_FieldDefs::CreateRoot();
  auto* number = AddItemOf<TGClass_FieldDef>(fields.get());
  number->SetField_Name(QStringLiteral("W01"));
  number->SetField_Type(QStringLiteral("N"));
  // Length 10 and 3 decimals do not limit the result: 0.0001 and the longer 1.23456789012 are
  // expected in full.
  number->SetField_Len(10);
  number->SetField_Dec(3);
  // In the cases below a comma is read as a decimal point and "<3" becomes -3. Twelve significant
  // digits are kept, so 1.234567890123 loses its last one. A text that is no number, such as
  // "abc", comes back unchanged.
  const auto convert = [&](const QString& AText) { return Import->ConvertImportValue(*number, nullptr, AText, nullptr); };
  for (const auto& [text, expected] :
       {std::pair{"13", "13"}, {"130", "130"}, {"6.5", "6.5"}, {"6,5", "6.5"}, {"1.50", "1.5"}, {"007", "7"},
        {"-0", "0"}, {"0", "0"}, {"0.0", "0"}, {"-2.25", "-2.25"}, {"0.0001", "0.0001"}, {"<3", "-3"}, {" 4", "4"},
        {"999999999999", "999999999999"}, {"1.23456789012", "1.23456789012"}, {"1.234567890123", "1.23456789012"},
        {"+5", "5"}, {".5", "0.5"}, {"5.", "5"}, {"1e3", "1000"}, {"abc", "abc"}})
    EXPECT_EQ(convert(QLatin1String(text)), QLatin1String(expected)) << text;
  // Texts near the edges of the fixed notation and of 12 digits: each as the general format
  // of its parsed value.
  std::mt19937 random(169);
  QStringList texts{QStringLiteral("0.00001"), QStringLiteral("0.00012"), QStringLiteral("1000000000000"),
                    QStringLiteral("123456789012.5"), QStringLiteral("-0.0001"), QStringLiteral("10.010")};
  // The generator has a fixed seed, so each run checks the same texts. They have 1 to 14 digits
  // and so go past the 12 that the format keeps.
  for (int i = 0; i < 4000; ++i) {
    const int digits = int(random() % 14) + 1;
    QString t;
    for (int d = 0; d < digits; ++d) t += QChar(u'0' + char16_t(random() % 10));
    // For 3 digits the range is -4 to 3: -2 puts "0.00" before the digits, 1 puts the point after
    // the first digit, and 3 leaves a whole number.
    const int point = int(random() % (digits + 5)) - 4;  // before, inside or without a point
    if (point <= 0)
      t = QStringLiteral("0.") + QString(-point, u'0') + t;
    else if (point < digits)
      t.insert(point, u'.');
    if (random() % 3 == 0) t.prepend(u'-');
    texts << t;
  }
  for (const QString& t : texts) {
    double v = 0;
    // Stops the test if the text cannot be read, since v would then be no basis for the expected
    // text.
    ASSERT_TRUE(TryTextToFloat(t, v)) << qPrintable(t);
    EXPECT_EQ(convert(t), FloatToStrGeneralDot(v)) << qPrintable(t);
  }
}
