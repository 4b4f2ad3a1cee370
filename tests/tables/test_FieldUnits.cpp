// Field lists: display decimals, display units per unit system, parameter ids, value counts
// and the bulk settings of importers, editors and the database comparison.
#include <gtest/gtest.h>

#include "FieldDefTestSupport.h"

#include <limits>

#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "dictionaries/UnitTestSystem.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"

namespace {
// The fixture works on the inherited List, which starts out empty: the tests count on the first
// field they add having index 0. A test that needs known units installs them itself, because
// without that step every unit symbol counts as unknown.
class FieldUnits : public FieldDefListTest {
 protected:
  // The unit system is global state. Left in place, it would change the count of 4 unknown symbols
  // that UnitsOfImportsAndUnknownSymbols expects before it installs a system of its own.
  void TearDown() override { SetGlobalUnitSystem({}); }
  // A shared unit system that knows "m" and "kg".
  static void UseUnitsOfMetresAndKilograms() {
    auto system = TGClass_GUnitSystem::CreateRoot();
    AddTestGroup(*system, QStringLiteral("Länge"), {{"m", ""}});
    AddTestGroup(*system, QStringLiteral("Masse"), {{"kg", ""}});
    // The dictionary is built once both groups are in, and before ownership passes to the global
    // slot; after the move the local pointer must not be used.
    system->BuildUnitDictionary();
    SetGlobalUnitSystem(std::move(system));
  }
};

// A view of a field in that symbol for the unit systems.
TGClass_ParameterView* AddView(TGClass_FieldDef& field, const char* symbol, const QStringList& guids) {
  TGClass_ParameterView* view = field.ParameterViews()->AddView(QString::fromUtf8(symbol));
  for (const QString& g : guids) view->UnitSystems()->AddString(g);
  return view;
}
// Gives the ids of view i in stored order, so a comparison with a fixed list also catches a
// duplicate or a changed order. The index must name an existing view.
QStringList Systems(const TGClass_FieldDef& field, int i) {
  QStringList out;
  const TGClass_StringList* l = field.ParameterViews()->View(i)->UnitSystems();
  for (qsizetype k = 0; k < l->Count(); ++k) out << l->GetString(k);
  return out;
}
}  // namespace

// The decimals come from the format when it has one, otherwise from the field. With 3 field
// decimals, an empty format gives 3, "8.1" gives 1, and both "8" and the unreadable "8.x" give 0.
// A field with 0 decimals stays at 0 even under "10.2", and text and date fields give 0.
TEST_F(FieldUnits, DisplayDecimals) {
  struct Case {
    const char* Letter;
    int Len, Dec;
    const char* Fmt;
    int Want;
  } cases[] = {
      {"N", 12, 3, "", 3},      {"N", 12, 3, "8.1", 1}, {"N", 12, 3, "8", 0}, {"N", 12, 3, "8.x", 0},
      {"N", 10, 0, "10.2", 0},  {"C", 10, 0, "", 0},    {"D", 10, 0, "", 0},
  };
  for (const Case& c : cases) {
    auto l = TGClass_FieldDefs::CreateRoot();
    l->AddField(QStringLiteral("F"), QString::fromLatin1(c.Letter), c.Len, c.Dec)->SetField_Fmt(QString::fromLatin1(c.Fmt));
    EXPECT_EQ(l->GetDatabaseUnitDisplayDecimals(0), c.Want) << c.Letter << c.Len << "," << c.Dec << " " << c.Fmt;
    EXPECT_EQ(l->GetLayoutUnitSystemDisplayDecimals(0), c.Want);
    EXPECT_EQ(l->GetNumericDisplayDecimals(0, 0, QStringLiteral("{U}")), c.Want);
  }
  // List has no fields here, so index 0 is as invalid as -1. Both answer with the fallback of 2
  // decimals instead of failing.
  EXPECT_EQ(List->GetDatabaseUnitDisplayDecimals(0), 2);
  EXPECT_EQ(List->GetNumericDisplayDecimals(-1, 0, {}), 2);
}

TEST_F(FieldUnits, ParameterIdsAndValueCounts) {
  EXPECT_EQ(List->PARAMID_GetHighest(), 0);
  for (int id : {0, 3, 0}) List->AddDoubleFieldDef(QStringLiteral("P") + QString::number(List->Count()))->SetParam_ID(id);
  qint32 counter = 7;
  // Ids are handed out to fields whose id is 0, counting up before each use. From 7 the first
  // field gets 8, the second keeps its 3, the third gets 9, and the counter is left at the last id
  // given.
  List->PARAMID_Actualize(counter);
  EXPECT_EQ(counter, 9);
  EXPECT_EQ(List->Field(0)->Param_ID(), 8);
  EXPECT_EQ(List->Field(1)->Param_ID(), 3);
  EXPECT_EQ(List->Field(2)->Param_ID(), 9);
  List->Field(1)->SetParam_ID(-5);
  List->Field(0)->SetParam_ID(-2);
  List->Field(2)->SetParam_ID(-9);
  EXPECT_EQ(List->PARAMID_GetHighest(), -2);  // signed, also when all are negative
  // Clearing sets the ids back to 0, which also makes all three fields need a new id in the
  // overflow check below.
  List->PARAMID_ClearAll();
  EXPECT_EQ(List->PARAMID_GetHighest(), 0);
  // The counter never wraps past the largest 32-bit id.
  qint32 top = std::numeric_limits<qint32>::max() - 1;
  // The counter starts one below the maximum, so the first field still gets an id and the second
  // has none left. That ends in error 1639 and not in a negative id.
  EXPECT_EQ(ErrorOf([&] { List->PARAMID_Actualize(top); }), 1639);

  EXPECT_EQ(List->MES_ParamCount(), 3);
  // New fields carry the value count -1, meaning not counted yet. One such field is enough for the
  // answer true, while a count of 0 is a real count, as the next check shows.
  EXPECT_TRUE(List->MES_WithoutValueCount(nullptr));
  for (int i = 0; i < 3; ++i) List->Field(i)->ValueCount = i;
  EXPECT_FALSE(List->MES_WithoutValueCount(nullptr));
  List->Field(1)->ValueCount = -1;
  auto others = TGClass_FieldDefs::CreateRoot();
  others->AddIntFieldDef(QStringLiteral("NONE"));
  // A second list narrows the question to fields whose names occur in it. P1 has no count, but
  // "NONE" matches no field, so the answer is false until "p1" is added; the names match without
  // regard to case.
  EXPECT_FALSE(List->MES_WithoutValueCount(others.get()));
  others->AddIntFieldDef(QStringLiteral("p1"));
  EXPECT_TRUE(List->MES_WithoutValueCount(others.get()));
  List->MES_ResetValueCount();
  EXPECT_EQ(List->Field(0)->ValueCount, -1);

  List->AddDateFieldDef(QStringLiteral("SMPDATE"));
  // The date field is turned into a text field and back in place, so the pointer d taken once sees
  // both changes. The length goes from 20 back to 10.
  List->MES_ChangeSMPDateField(true);
  const TGClass_FieldDef* d = List->FindFieldDef(QStringLiteral("smpdate"));
  EXPECT_EQ(d->Field_Type(), QStringLiteral("S"));
  EXPECT_EQ(d->Field_Len(), 20);
  EXPECT_EQ(d->Field_Dec(), 10);
  List->MES_ChangeSMPDateField(false);
  EXPECT_EQ(d->FieldType(), quardft_Date);
  EXPECT_EQ(d->Field_Len(), 10);

  List->Field(0)->StateIndex = 1;
  List->Field(2)->StateIndex = 0;
  // Fields with a StateIndex of 0 or more stay. P1 and SMPDATE still have their initial value and
  // are removed, which leaves P0 and P2 and ends the life of the field behind d.
  List->MES_RemoveUnselected();
  EXPECT_EQ(List->Count(), 2);
  EXPECT_EQ(List->GetFieldName(1), QStringLiteral("P2"));
}

TEST_F(FieldUnits, BulkSettings) {
  List->AddIntFieldDef(QStringLiteral("I"));
  List->AddDoubleFieldDef(QStringLiteral("D"))->SetField_Dic(QStringLiteral("Dic"));
  List->AddTextFieldDef(QStringLiteral("T"), 12)->SetField_Dic(QStringLiteral("dic"));
  List->AddDateFieldDef(QStringLiteral("DT"));
  List->AddTimeStampFieldDef(QStringLiteral("TS"));
  // The option is set on the text field beforehand, so a call that cleared it on every field would
  // show up.
  List->Field(2)->SetOption(FieldOpt::MesParamNegativeAllowed, true);
  List->SetIsNegativeAllowedFlag(false);
  EXPECT_FALSE(List->Field(0)->HasOption(FieldOpt::MesParamNegativeAllowed));
  EXPECT_FALSE(List->Field(1)->HasOption(FieldOpt::MesParamNegativeAllowed));
  EXPECT_TRUE(List->Field(2)->HasOption(FieldOpt::MesParamNegativeAllowed));  // not numeric: untouched

  List->ChangeDictionaryItemDescriptor(QStringLiteral("dic"), QStringLiteral("NEW"));
  EXPECT_EQ(List->Field(1)->Field_Dic(), QStringLiteral("Dic"));  // exact comparison
  EXPECT_EQ(List->Field(2)->Field_Dic(), QStringLiteral("NEW"));

  // The field is found without regard to case, and the display length is kept as format text, the
  // same setting that the display decimals are read from.
  List->SetDisplayLen(QStringLiteral("d"), 7);
  EXPECT_EQ(List->Field(1)->Field_Fmt(), QStringLiteral("7"));
  // The date and the timestamp field both become text, the timestamp with length 20. The numeric
  // fields keep their letter.
  List->SetDateFieldDefToString();
  QStringList letters;
  for (int i = 0; i < List->Count(); ++i) letters << List->Field(i)->Field_Type();
  EXPECT_EQ(letters, (QStringList{"N", "N", "C", "C", "C"}));
  EXPECT_EQ(List->Field(4)->Field_Len(), 20);

  auto source = TGClass_FieldDefs::CreateRoot();
  source->AddIntFieldDef(QStringLiteral("i"))->SetField_Def(QStringLiteral("5"));
  source->AddIntFieldDef(QStringLiteral("OTHER"))->SetField_Def(QStringLiteral("9"));
  // Defaults are matched by field name, ignoring case: "i" supplies the field "I". "OTHER" has no
  // partner in the list and is not added, and "D" has no partner in the source and stays empty.
  List->AssignDefaultValues(*source);
  EXPECT_EQ(List->Field(0)->Field_Def(), QStringLiteral("5"));
  EXPECT_TRUE(List->Field(1)->Field_Def().isEmpty());

  // The five fields from above take indexes 0 to 4, so these four get 5 to 8. The lower-case
  // "tk25" shows that the name check ignores case.
  for (const char* n : {"ZCOORDB", "tk25", "ARFACH", "OTHER"}) {
    TGClass_FieldDef* f = List->AddTextFieldDef(QString::fromLatin1(n), 5);
    f->ValidateOptions = TGClass_FieldValidate::CreateRoot();
  }
  List->AddTextFieldDef(QStringLiteral("ARFACH"), 5);  // no prepared settings: left alone
  List->PrepareSABISValidateImmediateChange();
  QList<bool> immediate;
  // The loop stops before index 9, the second ARFACH, because that field has no ValidateOptions to
  // read.
  for (int i = 5; i < 9; ++i) immediate << List->Field(i)->ValidateOptions->ValidateImmediateChangeEvent();
  EXPECT_EQ(immediate, (QList<bool>{true, true, true, false}));

  // Recoding dictionaries: only a loaded dictionary whose description recodes counts.
  EXPECT_FALSE(List->HasRecodeDictionaries());
  TGClass_DictionaryRegistration* registration = CreateDictionaryRegistrationRoot();
  const QStringList lines{QStringLiteral("A\tAlpha")};
  TGClass_Dictionary* recode = registration->CreateInMemDic(QStringLiteral("%IMDREC"), QStringLiteral("R"), 1, &lines);
  registration->CreateInMemDic(QStringLiteral("%IMDPLN"), QStringLiteral("P"), 1, &lines);
  List->Field(0)->SetField_Dic(QStringLiteral("%IMDPLN"));
  EXPECT_FALSE(List->HasRecodeDictionaries());
  List->Field(0)->SetField_Dic(QStringLiteral("%IMDREC"));
  EXPECT_FALSE(List->HasRecodeDictionaries());
  // The flag is read when the question is asked: the same field and dictionary gave false one line
  // earlier.
  recode->Description()->SetUseRecode(true);
  EXPECT_TRUE(List->HasRecodeDictionaries());
  // This ends the life of the dictionaries, so recode must not be used afterwards. The field still
  // names "%IMDREC", but a name alone does not count.
  FreeDictionaryRegistrationRoot();
  EXPECT_FALSE(List->HasRecodeDictionaries()) << "not loaded";
}

TEST_F(FieldUnits, UnitsOfImportsAndUnknownSymbols) {
  List->AddField(QStringLiteral("Depth [m]"), QStringLiteral("N"), 10, 2);
  List->AddField(QStringLiteral("Mass [kg] [x]"), QStringLiteral("N"), 10, 2);
  List->AddField(QStringLiteral("Odd ]m["), QStringLiteral("N"), 10, 2);
  List->AddTextFieldDef(QStringLiteral("NAME"), 10);
  // A name is split if it has exactly one bracket pair in the right order. "Depth [m]" becomes
  // name and long name "Depth" with unit "m"; two pairs or reversed brackets leave the whole name
  // as it was.
  List->DetectImportUnits();
  const TGClass_FieldDef* depth = List->Field(0);
  EXPECT_EQ(depth->Field_Name(), QStringLiteral("Depth"));
  EXPECT_EQ(depth->Field_Unit(), QStringLiteral("m"));
  EXPECT_EQ(depth->Field_Long(), QStringLiteral("Depth"));
  EXPECT_EQ(List->GetFieldName(1), QStringLiteral("Mass [kg] [x]"));  // two brackets: unchanged
  EXPECT_EQ(List->GetFieldName(2), QStringLiteral("Odd ]m["));
  EXPECT_TRUE(List->HasFieldUnitConvert());

  QStringList protocol{QStringLiteral("kept")};
  EXPECT_EQ(List->DetectUnknownUnitSymbols(protocol), 4) << "without a unit system no unit is known";
  UseUnitsOfMetresAndKilograms();
  // The call appends to the protocol, so the list is set up afresh to drop the four lines of the
  // first run. "kept" shows that earlier entries survive.
  protocol = QStringList{QStringLiteral("kept")};
  // Only Depth has a known unit, "m". The other three have an empty unit, which counts as unknown
  // too, so their protocol lines end right after the colon.
  EXPECT_EQ(List->DetectUnknownUnitSymbols(protocol), 3);
  EXPECT_EQ(protocol, (QStringList{"kept", "Mass [kg] [x]: ", "Odd ]m[: ", "NAME: "}));

  auto source = TGClass_FieldDefs::CreateRoot();
  source->AddDoubleFieldDef(QStringLiteral("NAME"))->SetField_Unit(QStringLiteral("kg"));
  // The unit is taken over by field name, even though NAME is a text field here and a number field
  // in the source.
  List->SYSTEM_Update(*source);
  EXPECT_EQ(List->Field(3)->Field_Unit(), QStringLiteral("kg"));
}

TEST_F(FieldUnits, DisplayUnitsPerUnitSystemInTheStoredLayout) {
  // Every field's views are asked; a field without views is skipped.
  List->AddDoubleFieldDef(QStringLiteral("A"));
  TGClass_FieldDef* b = List->AddDoubleFieldDef(QStringLiteral("B"));
  AddView(*b, "ft", {"{A}", "{B}"});
  AddView(*b, "in", {"{C}"});
  // Held so that the views can be counted after the comparison is prepared: the view list is
  // emptied, while the object itself must live on.
  TG_Quarlo* own = b->Field_ParameterViews();
  EXPECT_TRUE(List->HasUnitSystem(QStringLiteral("{C}")));
  // Unit system ids are compared with case, unlike field names.
  EXPECT_FALSE(List->HasUnitSystem(QStringLiteral("{c}")));
  List->CopyUnitSystem(QStringLiteral("{B}"), QStringLiteral("{D}"));
  // The repeated copy must change nothing. "{D}" joins the view that lists "{B}" once, and the
  // "in" view, which has no "{B}", stays untouched.
  List->CopyUnitSystem(QStringLiteral("{B}"), QStringLiteral("{D}"));
  EXPECT_EQ(Systems(*b, 0), (QStringList{"{A}", "{B}", "{D}"}));
  EXPECT_EQ(Systems(*b, 1), QStringList{"{C}"});
  List->RemoveUnitSystem(QStringLiteral("{A}"));
  EXPECT_EQ(Systems(*b, 0), (QStringList{"{B}", "{D}"}));
  EXPECT_FALSE(List->HasUnitSystem(QStringLiteral("{A}")));
  EXPECT_EQ(b->GetUnitSymbol(FieldUnitSystemUnit, QStringLiteral("{D}")), QStringLiteral("ft"));
  QStringList symbols;
  b->GetUnitSymbols(symbols);
  // The list starts with an empty entry, followed by the view symbols in view order.
  EXPECT_EQ(symbols, (QStringList{"", "ft", "in"}));

  // Preparing a database comparison strips views, extra captions and the plain long name.
  b->Field_LongLocalizeStrings()->SetString(gstr_german, QStringLiteral("Tiefe"));
  b->Field_LongLocalizeStrings()->SetString(gstr_english, QStringLiteral("Depth"));
  b->SetField_LongPlain(QStringLiteral("plain"));
  b->SetOption(FieldOpt::MesParamNegativeAllowed, true);
  // The negative-allowed option is cleared as well, and of the two captions the English one is
  // kept.
  List->PrepareForDBCompare();
  EXPECT_EQ(own->Count(), 0);
  EXPECT_EQ(b->Field_LongLocalizeStrings()->GetString(gstr_english), QStringLiteral("Depth"));
  EXPECT_TRUE(b->Field_LongLocalizeStrings()->GetString(gstr_german).isEmpty());
  EXPECT_TRUE(b->Field_LongPlain().isEmpty());
  EXPECT_FALSE(b->HasOption(FieldOpt::MesParamNegativeAllowed));
}

namespace {
// Stands in for the measurement description of a later library (the committed tables know
// its name under 582).
class TGClass_MeasurementDescription : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MeasurementDescription, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Fields, TGClass_FieldDefs))
 protected:
  TGClass_MeasurementDescription() = default;
};
}  // namespace

// A field is edited in its units frame, except inside a measurement description or while
// it carries compare information.
TEST_F(FieldUnits, TheFrameOfAFieldIsTheUnitsFrame) {
  TGClass_FieldDef* depth = List->AddDoubleFieldDef(QStringLiteral("DEPTH"));
  EXPECT_EQ(depth->GetFrameClass(nullptr), TGFrame_FieldDefUnits::StaticClass());
  // Compare information switches the answer to the field's own class, and clearing it switches
  // back, so the frame is decided anew on each call.
  depth->Compare_QuarloCompareNeeded();
  EXPECT_EQ(depth->GetFrameClass(nullptr), TGClass_FieldDef::StaticClass());
  depth->Compare_QuarloCompareClear();
  EXPECT_EQ(depth->GetFrameClass(depth), TGFrame_FieldDefUnits::StaticClass());

  // The rows are static and so outlive the test body; the registered table is not left with rows
  // that are gone.
  static const QList<TQuarloClassRow> rows{{TGClass_MeasurementDescription::StaticClass()}};
  RegisterQuarloClassTable(rows);
  auto description = TGClass_MeasurementDescription::CreateRoot();
  TGClass_FieldDef* parameter = description->Fields()->AddDoubleFieldDef(QStringLiteral("VALUE"));
  // This field carries no compare information, so the different answer comes from its place inside
  // the description alone.
  EXPECT_EQ(parameter->GetFrameClass(nullptr), TGClass_FieldDef::StaticClass());
}
