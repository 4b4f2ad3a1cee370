// The measurement editor's option records: their defaults from an empty settings store, the
// corrections of stored values out of range, the colour rules, the quick-entry time step,
// the graphic page index and their stored forms.
#include <gtest/gtest.h>

#include <memory>

#include "base/EXT_INIT.h"
#include "base/StoredDates.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_MesEditOptions.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "support/StoredFormTestSupport.h"
#include "tables/TG_Record.h"

namespace {

// Checks how the option records read their values from the settings store, correct them and put
// them to use. Each test starts with an empty store in memory; Write or RegWriteInteger places
// single entries under MesEditRegistryKey, and ReadFromRegistry then picks them up. Entries of one
// data type stand in a section named after its descriptor, while the editor-wide record passes no
// section name. The later tests work on the records directly: colour rules, time step, page index
// and stored forms.
class MesEditOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterImportClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    DataType = TGClass_MeasurementDataType::CreateRoot();
    // The Write helpers use the same text as their section name; with another descriptor
    // ReadFromRegistry would miss their entries.
    DataType->SetDescriptor(QStringLiteral("GWC"));
  }
  void TearDown() override {
    // The store is shared by the whole process and would otherwise stay installed for tests
    // outside this fixture.
    SetUserRegistry(nullptr);
    UserLanguage = gstr_english;
  }
  static void Write(const QString& AName, qint32 AValue) {
    RegWriteInteger(MesEditRegistryKey, QStringLiteral("GWC"), AName, AValue);
  }
  static void Write(const QString& AName, const QString& AValue) {
    RegWriteString(MesEditRegistryKey, QStringLiteral("GWC"), AName, AValue);
  }
  TQuarloPtr<TGClass_MeasurementDataType> DataType;
};

TEST_F(MesEditOptions, AnEmptyStoreGivesTheDefaults) {
  auto options = TGClass_MesEdit_Options::CreateRoot();
  // Both values differ from the defaults, so the checks below show that a missing entry resets a
  // field to its default and does not leave the old value standing.
  options->SetGraphicHeight(5);
  options->SetRulerRangeEditType(tlre_edit);
  options->ReadFromRegistry();
  EXPECT_EQ(options->GraphicHeight(), 120);
  EXPECT_EQ(options->GetRulerRangeEditType(), tlre_buttoncalendar);
  EXPECT_FALSE(options->SaveRulerRangeBetweenDataType());

  auto record = TGClass_MesEdit_DatTypOptions::CreateRoot();
  EXPECT_EQ(record->MesProgram(), QStringLiteral("NULL"));
  EXPECT_EQ(record->RecordDefault(), 1);  // a new record: standard settings
  // Reading changes RecordDefault from 1 to 0: a new record and a missing entry have different
  // defaults.
  record->ReadFromRegistry(DataType.get());
  EXPECT_EQ(record->MesProgram(), QStringLiteral("NULL"));
  EXPECT_TRUE(record->ShowParameterGroups());
  EXPECT_EQ(record->GraphicsPage(), QStringLiteral("ColumnChart"));
  EXPECT_EQ(record->RecordDefault(), 0);
  EXPECT_TRUE(record->CurrentUserUseRuler());
  EXPECT_FALSE(record->SaveRulerRangeBetweenMesPoints());
  // Three empty entries are there even with nothing stored, so Count does not tell how many rules
  // are set.
  ASSERT_EQ(record->GetColorList()->Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(record->GetColorList()->GetString(i).isEmpty());
}

TEST_F(MesEditOptions, StoredValuesOutOfRangeAreCorrected) {
  struct TCase {
    qint32 Stored;
    int RecordDefault;
  };
  // 7 and -1 are out of range and become 0, the value of a missing entry, while 2 and 3 pass
  // unchanged. A new record for each case keeps one result from hiding another.
  for (const TCase& c : {TCase{7, 0}, TCase{-1, 0}, TCase{3, 3}, TCase{2, 2}}) {
    Write(QStringLiteral("Defaults"), c.Stored);
    auto record = TGClass_MesEdit_DatTypOptions::CreateRoot();
    record->ReadFromRegistry(DataType.get());
    EXPECT_EQ(record->RecordDefault(), c.RecordDefault) << c.Stored;
  }
  struct TEditCase {
    qint32 Stored;
    TMesEditRulerRangeEditType Type;
  };
  // The stored number selects the edit type: 1 gives tlre_buttonedit and 2 gives tlre_edit. 5 and
  // -3 fall back to tlre_buttoncalendar, the type an empty store gives.
  for (const TEditCase& c : {TEditCase{5, tlre_buttoncalendar}, TEditCase{1, tlre_buttonedit}, TEditCase{2, tlre_edit},
                             TEditCase{-3, tlre_buttoncalendar}}) {
    RegWriteInteger(MesEditRegistryKey, QString(), QStringLiteral("ControllerEditType"), c.Stored);
    auto options = TGClass_MesEdit_Options::CreateRoot();
    options->ReadFromRegistry();
    EXPECT_EQ(options->GetRulerRangeEditType(), c.Type) << c.Stored;
  }
  // A Boolean other than 0 and 1 gives the default.
  Write(QStringLiteral("UseTimeRangeController"), 7);
  // 0 is a valid Boolean and the default is true, so the false expected below must come from the
  // store.
  Write(QStringLiteral("ShowStfGrp"), 0);
  auto record = TGClass_MesEdit_DatTypOptions::CreateRoot();
  record->ReadFromRegistry(DataType.get());
  EXPECT_TRUE(record->CurrentUserUseRuler());
  EXPECT_FALSE(record->ShowParameterGroups());
}

TEST_F(MesEditOptions, TheEditorWideRecordIsWrittenAndReadBack) {
  auto options = TGClass_MesEdit_Options::CreateRoot();
  options->SetLastDataType(QStringLiteral("GWC"));
  options->SetLastInvType(QStringLiteral("GWM"));
  options->SetLastSampleType(4);
  options->SetGraphicHeight(300);
  options->SetRulerRangeEditType(tlre_buttonedit);
  options->SetSaveRulerRangeBetweenDataType(true);
  options->WriteToRegistry();
  // The raw entries are checked as well, since the stored numbers are what later reads depend on:
  // tlre_buttonedit is kept as 1 and true as 1. A missing entry would show up as the fallback -1.
  EXPECT_EQ(RegReadInteger(MesEditRegistryKey, QString(), QStringLiteral("ControllerEditType"), -1), 1);
  EXPECT_EQ(RegReadInteger(MesEditRegistryKey, QString(), QStringLiteral("SaveControllerRange"), -1), 1);
  // A second record begins with its own defaults, so the values checked below can only have come
  // through the store.
  auto back = TGClass_MesEdit_Options::CreateRoot();
  back->ReadFromRegistry();
  EXPECT_EQ(back->LastDataType(), QStringLiteral("GWC"));
  EXPECT_EQ(back->LastInvType(), QStringLiteral("GWM"));
  EXPECT_EQ(back->LastSampleType(), 4);
  EXPECT_EQ(back->GraphicHeight(), 300);
  EXPECT_EQ(back->GetRulerRangeEditType(), tlre_buttonedit);
  EXPECT_TRUE(back->SaveRulerRangeBetweenDataType());
}

TEST_F(MesEditOptions, AllParametersInTheCurrentLanguageBecomesNull) {
  const QString english = ResStrLang(6568, gstr_english);
  const QString german = ResStrLang(6568, gstr_german);
  // If both languages had the same text, the German half of the test could not show any
  // difference.
  ASSERT_NE(english, german);
  Write(QStringLiteral("MesProg"), english);
  auto record = TGClass_MesEdit_DatTypOptions::CreateRoot();
  record->ReadFromRegistry(DataType.get());
  EXPECT_EQ(record->MesProgram(), QStringLiteral("NULL"));
  // The user language is still English, so the same caption in German is not recognised and stays
  // as an ordinary program name.
  Write(QStringLiteral("MesProg"), german);
  record->ReadFromRegistry(DataType.get());
  EXPECT_EQ(record->MesProgram(), german);
  // "ad hoc" keeps every value.
  record->SetMesProgram(QStringLiteral("ad hoc"));
  record->SetCompListName(QStringLiteral("Mine"));
  // The store now holds a different list name than the record, so "Mine" surviving the read shows
  // that "ad hoc" protects more than MesProgram.
  Write(QStringLiteral("CompareList"), QStringLiteral("Stored"));
  record->ReadFromRegistry(DataType.get());
  EXPECT_EQ(record->MesProgram(), QStringLiteral("ad hoc"));
  EXPECT_EQ(record->CompListName(), QStringLiteral("Mine"));
  // Letter case counts: "Ad hoc" is read.
  record->SetMesProgram(QStringLiteral("Ad hoc"));
  record->ReadFromRegistry(DataType.get());
  EXPECT_EQ(record->CompListName(), QStringLiteral("Stored"));
}

TEST_F(MesEditOptions, StandardDefaultsAreReadIntoTheDefaultRecord) {
  // PH is defined as a parameter of the data type before the read; its default then arrives in
  // column 8, next to SMPNAME in column 3.
  TGClass_MeasurementParameterGroup* g = DataType->MeasurementParameterGroups()->AddGroup(QStringLiteral("G"));
  g->ParamDefs()->AddField(QStringLiteral("PH"), QStringLiteral("N"), 20, 4)->SetField_Grp(QStringLiteral("G"));
  Write(QStringLiteral("Defaults"), 1);
  // The text has INI form with a section per data type. The line PH=7.5= ends in a second equals
  // sign, which must not become part of the value: 7.5 is expected.
  Write(QStringLiteral("DefaultValues"), QStringLiteral("[MESDEFAULTS]\r\n[GWC]\r\nSMPNAME=S1\r\nPH=7.5=\r\n"));
  auto record = TGClass_MesEdit_DatTypOptions::CreateRoot();
  record->ReadFromRegistry(DataType.get());
  EXPECT_EQ(record->DataDefaults()->GetValue(3), QStringLiteral("S1"));
  EXPECT_EQ(record->DataDefaults()->GetValue(8), QStringLiteral("7.5"));
  // The run-time state goes with a copy.
  record->TimeSpanMinute = 15;
  auto copy = TGClass_MesEdit_DatTypOptions::CreateRoot();
  // The copy never reads the store itself, so its time step and its default record can only come
  // from this call.
  copy->AssignRuntime(record.get());
  EXPECT_EQ(copy->TimeSpanMinute, 15);
  EXPECT_EQ(copy->DataDefaults()->GetValue(8), QStringLiteral("7.5"));
}

TEST_F(MesEditOptions, ColourRules) {
  auto record = TGClass_MesEdit_DatTypOptions::CreateRoot();
  struct TCase {
    QStringList Entries;
    double Value;
    bool Result;
    qint32 Color, Style;
  };
  const QStringList green{QStringLiteral("green; PH >= 7@B ; PH < 2@IU")};
  // No rule yields this colour, so it shows whether color was written at all.
  const qint32 untouched = 4711;
  // A match replaces the whole style, so 0x1F becomes 1 for @B. Without a match color stays as it
  // was and only the lower four bits are cleared, which leaves 0x10. The unknown colour pink still
  // matches and gives 0. Colour and field names ignore letter case, but the flag letters do not:
  // @bi sets no flag.
  for (const TCase& c : {TCase{green, 8, true, 32768, 1}, TCase{green, 1, true, 32768, 2 | 4},
                         TCase{green, 5, false, untouched, 0x10}, TCase{green, 7, true, 32768, 1},
                         TCase{{QStringLiteral("red"), QStringLiteral("blue;TEMP > 0")}, 5, false, untouched, 0x10},
                         TCase{{QStringLiteral("pink;PH > 0@S")}, 5, true, 0, 8},
                         TCase{{QStringLiteral("YELLOW;ph > 0@bi")}, 5, true, 65535, 0},
                         TCase{{QStringLiteral("blue;PH > 0@B"), QStringLiteral("red;PH > 3")}, 5, true, 255, 0},
                         TCase{{QStringLiteral("blue;PH > 0"), QString(), QStringLiteral("red;PH > 3")}, 5, true,
                               16711680, 0}}) {
    // The record is shared by all cases, so rules left from the case before have to go first.
    record->GetColorList()->SetText(QString());
    // Order matters: with blue and then red both matching 5, the later one wins and gives 255. An
    // empty entry ends the search, so in the last case red is not reached and blue, 16711680,
    // stays.
    for (const QString& e : c.Entries) record->GetColorList()->AddString(e);
    qint32 color = untouched;
    qint32 style = 0x10 | 0x0F;  // the bits above the four flags are kept
    EXPECT_EQ(record->GetColorByExpr(QStringLiteral("ph"), c.Value, color, style), c.Result) << c.Entries.join(u'|').toStdString();
    EXPECT_EQ(color, c.Color) << c.Entries.join(u'|').toStdString() << " " << c.Value;
    EXPECT_EQ(style, c.Style) << c.Entries.join(u'|').toStdString() << " " << c.Value;
  }
}

TEST_F(MesEditOptions, TheTimeStepAddsCalendarMonths) {
  auto record = TGClass_MesEdit_DatTypOptions::CreateRoot();
  struct TCase {
    qint32 Y, M, D, H, N;
    const char* From;
    const char* Expected;  // dd.mm.yyyy hh:nn
  };
  // A month or year step that lands on a missing day goes back to the last day of that month:
  // 31.01.2025 plus one month is 28.02.2025. Days, hours and minutes are plain durations, so 90
  // minutes are valid and turn 10:00 into 11:30.
  for (const TCase& c : {TCase{0, 1, 0, 0, 0, "31.01.2025", "28.02.2025 10:00"},
                         TCase{0, 1, 0, 0, 0, "31.01.2024", "29.02.2024 10:00"},
                         TCase{1, 0, 0, 0, 0, "29.02.2024", "28.02.2025 10:00"},
                         TCase{0, 0, 1, 2, 30, "31.12.2025", "01.01.2026 12:30"},
                         TCase{0, 0, 0, 0, 90, "01.03.2026", "01.03.2026 11:30"}}) {
    // All five parts are set in each pass, because a part left from the case before would be added
    // too.
    record->TimeSpanYear = c.Y;
    record->TimeSpanMonth = c.M;
    record->TimeSpanDay = c.D;
    record->TimeSpanHour = c.H;
    record->TimeSpanMinute = c.N;
    const TDateTime from = StoredDateToDate(QString::fromLatin1(c.From)) + StoredTextToTime(QStringLiteral("10:00"));
    const TDateTime to = record->AddTimeSpan(from);
    EXPECT_EQ(DateToStoredText(to) + QLatin1Char(' ') + TimeToStoredTextHM(to), QString::fromLatin1(c.Expected))
        << c.From;
  }
}

TEST_F(MesEditOptions, GraphicPageIndex) {
  auto record = TGClass_MesEdit_DatTypOptions::CreateRoot();
  struct TCase {
    const char* Page;
    int Index;
  };
  // Page names ignore letter case. An unknown or empty name gives 0, the index of ColumnChart.
  for (const TCase& c : {TCase{"rowchart", 1}, TCase{"ColumnChart", 0}, TCase{"IONBALANCE", 5}, TCase{"Other", 0},
                         TCase{"", 0}, TCase{"Formulas", 3}}) {
    record->SetGraphicsPage(QString::fromLatin1(c.Page));
    EXPECT_EQ(record->GraphicPageIndex(), c.Index) << c.Page;
  }
  // 9 and -1 have no page and select ColumnChart. The valid index 4 between them makes sure that
  // the last call really changes the page.
  record->SetGraphicPageIndex(9);
  EXPECT_EQ(record->GraphicsPage(), QStringLiteral("ColumnChart"));
  record->SetGraphicPageIndex(4);
  EXPECT_EQ(record->GraphicsPage(), QStringLiteral("ListCompare"));
  record->SetGraphicPageIndex(-1);
  EXPECT_EQ(record->GraphicsPage(), QStringLiteral("ColumnChart"));
}

TEST_F(MesEditOptions, StoredForms) {
  auto options = LoadAndCheckStoredForms<TGClass_MesEdit_Options>(QStringLiteral("MesEditOptions"));
  // tlre_edit and 240 differ from the defaults tlre_buttoncalendar and 120, so both must have come
  // from the stored form.
  EXPECT_EQ(options->GetRulerRangeEditType(), tlre_edit);
  EXPECT_EQ(options->GraphicHeight(), 240);
  CheckClassJSONForm(*options, QStringLiteral("MesEditOptions.json"));

  auto record = LoadAndCheckStoredForms<TGClass_MesEdit_DatTypOptions>(QStringLiteral("MesEditDatTypOptions"));
  EXPECT_EQ(record->MesProgram(), QStringLiteral("ad hoc"));
  EXPECT_EQ(record->RecordDefault(), 2);  // the stored value, not the default
  EXPECT_FALSE(record->CurrentUserUseRuler());
  EXPECT_EQ(record->GraphicPageIndex(), 1);
  EXPECT_EQ(record->GetColorList()->Count(), 2);
  auto fromJSON = CheckClassJSONForm(*record, QStringLiteral("MesEditDatTypOptions.json"));
  // Comparing the bytes covers everything the record streams, beyond the few getters checked
  // above.
  EXPECT_EQ(fromJSON->SaveQuarloClassToBytes(), record->SaveQuarloClassToBytes());

  auto compare = LoadAndCheckStoredForms<TGClass_ListCompareOptions>(QStringLiteral("ListCompareOptions"));
  EXPECT_TRUE(compare->CalcAll());
  EXPECT_EQ(compare->Sensib(), 3);
  CheckClassJSONForm(*compare, QStringLiteral("ListCompareOptions.json"));
  // A new record has CalcAll off, so the true above was loaded.
  EXPECT_FALSE(TGClass_ListCompareOptions::CreateRoot()->CalcAll());
}

}  // namespace
