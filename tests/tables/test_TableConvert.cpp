// Value conversion of tables: values into a unit system and from a source table's units,
// formatting with display decimals, no-value markers, and the one-parameter formula; under
// an English and a German format-settings value.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "dictionaries/UnitTestSystem.h"
#include "tables/TG_Table.h"

namespace {
// Checks that conversion rewrites stored values in place: into the units of a chosen system, from
// a source table's units into this table's, and through a one-parameter formula. The fixture
// registers a global length group based on m, and Depth gives a field the unit, format and view
// that steer the conversion. The cases are repeated under the entries of kTableLocales, and the
// locale may change a result just where the separator option is set.
const QString kUS = QString::fromLatin1(UnitSystemUSCustomaryGUID);

class TableConvert : public RecordTest {
 protected:
  // The dictionary is built before the system is handed over, as the move leaves the local pointer
  // empty. By these formulas 1 m is 100 cm or 1000 mm.
  void SetUp() override {
    RecordTest::SetUp();
    auto system = TGClass_GUnitSystem::CreateRoot();
    AddTestGroup(*system, QStringLiteral("Länge"), {{"m", ""}, {"cm", "m/100"}, {"mm", "m/1000"}});
    system->BuildUnitDictionary();
    SetGlobalUnitSystem(std::move(system));
  }
  // The unit system is global state, so it is taken away again before another test can convert
  // with it.
  void TearDown() override { SetGlobalUnitSystem({}); }
  // A double field in "m", shown in "mm" (factor 1000) with two decimals in the US system
  // and with two decimals in its own unit.
  TGClass_FieldDef* Depth(TGClass_Table& T, const char* Name, bool NegativeAllowed) {
    TGClass_FieldDef* f = T.TableStructure()->FieldDefs()->AddDoubleFieldDef(QString::fromLatin1(Name));
    f->SetField_Unit(QStringLiteral("m"));
    f->SetField_Fmt(QStringLiteral("8.2"));
    // Decides how values such as -99 and -77 are read: as no-value markers that stay, or as
    // measured values to convert.
    f->SetMesParamNegativeAllowed(NegativeAllowed);
    TGClass_ParameterView* view = f->ParameterViews()->AddView(QStringLiteral("mm"));
    view->SetFormat(QStringLiteral("8.2"));
    view->UnitSystems()->AddString(kUS);
    return f;
  }
};
}  // namespace

TEST_F(TableConvert, ValuesIntoAUnitSystem) {
  Depth(*Table, "DEPTH", false);
  Depth(*Table, "LEVEL", true);
  Fields()->AddTextFieldDef(QStringLiteral("NOTE"), 20);
  const TConvertValuesOptions format = ConvertValuesBit(usccvop_FormatValues);
  // The separator option works on top of formatting: 1500.00 becomes 1500,00 under the German
  // settings.
  const TConvertValuesOptions local = format | ConvertValuesBit(usccvop_LocalizeDecimalSeparator);
  const struct Case {
    const char* What;
    const char* UnitSystem;
    TConvertValuesOptions Options;
    int Field;
    const char* Value;
    const char* English;
    const char* German;
  } cases[] = {
      {"factor 1000, general format", "US", 0, 0, "1.5", "1500", "1500"},
      {"factor 1000, two decimals", "US", format, 0, "1.5", "1500.00", "1500.00"},
      {"factor 1000, two decimals, locale separator", "US", local, 0, "1.5", "1500.00", "1500,00"},
      {"a stored comma reads as well", "US", 0, 0, "1,25", "1250", "1250"},
      {"-99 stays without negatives", "US", format, 0, "-99", "-99", "-99"},
      {"-77 converts where negatives are allowed", "US", 0, 1, "-77", "-77000", "-77000"},
      {"a text stays", "US", 0, 0, "abc", "abc", "abc"},
      {"a text field is not touched", "US", format, 2, "1.5", "1.5", "1.5"},
      {"formatting only", "", format, 0, "1.004", "1.00", "1.00"},
      {"formatting only, locale separator", "", local, 0, "1.004", "1.00", "1,00"},
      {"formatting only leaves -99", "", local, 0, "-99", "-99", "-99"},
      {"formatting only formats -77 where negatives are allowed", "", local, 1, "-77", "-77.00", "-77,00"},
      {"no unit system and no formatting: nothing", "", 0, 0, "1.5", "1.5", "1.5"},
  };
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    for (const Case& c : cases) {
      // The conversion overwrites the stored text, so a case must start with a fresh record.
      Table->ClearRecords();
      Record()->SetValue(c.Field, QString::fromLatin1(c.Value));
      // An empty system leaves the unit alone: 1.004 is then just formatted to 1.00.
      const QString system = QString::fromLatin1(c.UnitSystem) == QStringLiteral("US") ? kUS : QString();
      Table->UNITSYSTEM_ConvertValues(system, c.Options);
      const char* expected = QString::fromLatin1(l.Name) == QStringLiteral("German") ? c.German : c.English;
      EXPECT_EQ(Table->GetRecord(0)->GetValue(c.Field), QString::fromLatin1(expected)) << c.What << " " << l.Name;
    }
  }
}

TEST_F(TableConvert, SourceValuesIntoTheUnitsOfThisTable) {
  Depth(*Table, "DEPTH", false);
  auto source = TGClass_Table::CreateRoot();
  TGClass_FieldDef* cm = source->TableStructure()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("DEPTH"));
  cm->SetField_Unit(QStringLiteral("cm"));
  cm->SetMesParamNegativeAllowed(false);
  source->TableStructure()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("ALONE"))->SetField_Unit(QStringLiteral("cm"));
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    // The source itself is converted; without new records the second locale would start from 1.5
    // and not from 150.
    source->ClearRecords();
    for (const char* v : {"150", "-99", "2,5"}) {
      TGClass_Record* r = source->AppendRecord();
      r->SetValue(0, QString::fromLatin1(v));
      r->SetValue(1, QString::fromLatin1(v));
    }
    // Fields are paired by name: 150 cm become 1.5 m and 2,5 cm become 0.025 m. This table needs
    // no records, just its definitions.
    Table->UNITSYSTEM_ConvertSourceValues(source.get());
    EXPECT_EQ(ColumnOf(*source, 0), (QStringList{"1.5", "-99", "0.025"})) << l.Name;
    EXPECT_EQ(ColumnOf(*source, 1), (QStringList{"150", "-99", "2,5"})) << l.Name;  // no namesake
  }
}

TEST_F(TableConvert, SimpleParamFormel) {
  Fields()->AddDoubleFieldDef(QStringLiteral("P"));
  Fields()->AddTextFieldDef(QStringLiteral("T"), 10);
  const struct Case {
    const char* Formula;
    const char* Value;
    const char* Result;
  } cases[] = {
      {"$PARAM$*2", "1.5", "3"},
      {"$param$ * 2", "-4", "-8"},
      {"$Param$+$PARAM$", "0.25", "0.5"},
      {"$PARAM$*2", "abc", "abc"},  // the expression fails: the value stays
      {"$PARAM$*2", "", ""},
      {"", "7", "7"},  // no formula: nothing
  };
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    for (const Case& c : cases) {
      Table->ClearRecords();
      TGClass_Record* r = Record();
      r->SetValue(0, QString::fromLatin1(c.Value));
      r->SetValue(1, QStringLiteral("x"));
      // The value replaces the placeholder in any letter case and at every occurrence, 0.25+0.25
      // giving 0.5. Field 1 is read back to show that the neighbouring column is left alone.
      Table->CalculateSimpleParamFormel(QString::fromLatin1(c.Formula), 0);
      EXPECT_EQ(r->GetValue(0), QString::fromLatin1(c.Result)) << c.Formula << " " << c.Value << " " << l.Name;
      EXPECT_EQ(r->GetValue(1), QStringLiteral("x"));
    }
  }
}
