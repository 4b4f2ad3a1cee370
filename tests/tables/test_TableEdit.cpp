// Record editing of the in-memory table: control texts, edited texts back, derived values,
// test numbering, duplicates, grid columns and update flags.
#include "TableEditTestSupport.h"
#include "tables/TG_TableValidateSupport.h"

namespace {

// Descriptor and type together steer what the table derives, numbers or clears, so tests set both
// before calling the edit methods.
void Describe(TGClass_Table& ATable, const char* ADescriptor, quint16 AType) {
  ATable.TableStructure()->Description()->SetTab_Desc(QString::fromLatin1(ADescriptor));
  ATable.TableStructure()->Description()->SetTab_Type(AType);
}

}  // namespace

// The stored value in the edit control and in the display control.
TEST_F(TableEditTest, StoredValuesToControlTexts) {
  TGClass_FieldDef* intLike = Fields()->AddField(QStringLiteral("RATE"), QStringLiteral("N"), 10, 0, QStringLiteral("Rate"));
  TGClass_FieldDef* dbl = Fields()->AddField(QStringLiteral("VAL"), QStringLiteral("N"), 10, 4, QStringLiteral("Value"));
  TGClass_FieldDef* count = Fields()->AddField(QStringLiteral("CNT"), QStringLiteral("N"), 4, 0, QStringLiteral("Count"));
  TGClass_FieldDef* date = Fields()->AddDateFieldDef(QStringLiteral("SMPDATE"));
  Fields()->AddTextFieldDef(QStringLiteral("TXT"), 10);
  // RATE is declared without decimals but is turned into a real-number field with at most two, so
  // its edit text is rounded as well.
  TGClass_FieldValidate& rate = Options(intLike);
  rate.SetValidateType(VRealV);
  rate.SetValidateFloatMaxDec(2);
  ASSERT_EQ(Options(dbl).ValidateType(), VRealV);
  dbl->ValidateOptions->SetValidateFloatMaxDec(2);
  ASSERT_EQ(Options(count).ValidateType(), VRangeV);
  // Called for its effect alone, as the returned options are not used.
  Options(date);
  TGClass_Record* r = Record();
  // Stored values have one form whatever the settings are: a decimal point and day.month.year.
  // Only the control texts follow the locale.
  r->SetValue(0, QStringLiteral("12.3456"));
  r->SetValue(1, QStringLiteral("12.3456"));
  r->SetValue(2, QStringLiteral("7"));
  r->SetValue(3, QStringLiteral("31.12.2024"));
  r->SetValue(4, QStringLiteral("a.b"));
  // Fields 0 and 1 hold the same 12.3456. VAL has four decimals and shows them all in the edit
  // control, rounding only for display, while RATE shows 12.35 in both. Field 5 does not exist and
  // gives an empty text.
  struct Case {
    int field;
    const char* editEn;
    const char* displayEn;
    const char* editDe;
    const char* displayDe;
  } cases[] = {
      {0, "12.35", "12.35", "12,35", "12,35"},
      {1, "12.3456", "12.35", "12,3456", "12,35"},
      {2, "7", "7", "7", "7"},
      {3, "12/31/2024", "12/31/2024", "31.12.2024", "31.12.2024"},
      {4, "a.b", "a.b", "a.b", "a.b"},
      {5, "", "", "", ""},
  };
  for (const TFormatCase& fc : kFormatCases) {
    UseFormat(fc.Settings);
    const bool de = fc.Settings.DecimalSeparator == u',';
    for (const Case& c : cases) {
      EXPECT_EQ(Table->Edit_ContentToEditControl(r, c.field), QString::fromLatin1(de ? c.editDe : c.editEn))
          << fc.Name << " " << c.field;
      EXPECT_EQ(Table->Edit_ContentToDisplayControl(r, c.field), QString::fromLatin1(de ? c.displayDe : c.displayEn))
          << fc.Name << " " << c.field;
    }
  }
  // A table that always shows the content's decimals does not round.
  Table->TableStructure()->Description()->AllwaysShowContentDecimals = true;
  // The loop leaves its last format in force, so the German one is set again before the comma is
  // expected.
  UseFormat(TFormatSettings::German());
  EXPECT_EQ(Table->Edit_ContentToDisplayControl(r, 0), QStringLiteral("12,3456"));
}

// An edit counts as a change only if the value differs: "12,5" equals the stored "12.50", so the
// stored text keeps its form. Trailing blanks do not count, letter case does, an unreadable date
// empties the field, and a read-only field keeps its value.
TEST_F(TableEditTest, EditedTextsBackToStoredValues) {
  Fields()->AddField(QStringLiteral("VAL"), QStringLiteral("N"), 10, 2, QStringLiteral("Value"));
  Fields()->AddDateFieldDef(QStringLiteral("SMPDATE"));
  Fields()->AddTextFieldDef(QStringLiteral("TXT"), 10);
  Fields()->AddTextFieldDef(QStringLiteral("RO"), 10)->SetIsReadOnly(true);
  for (int i = 0; i < 4; ++i) Options(Fields()->Field(i));
  for (const TFormatCase& fc : kFormatCases) {
    UseFormat(fc.Settings);
    const bool de = fc.Settings.DecimalSeparator == u',';
    // Built anew for each format, because the typed texts depend on the decimal separator while
    // the stored ones do not.
    struct Case {
      int field;
      const char* old;
      QString edit;
      bool changed;
      const char* stored;
    } cases[] = {
        {0, "12.50", de ? QStringLiteral("12,5") : QStringLiteral("12.5"), false, "12.50"},
        {0, "12.50", de ? QStringLiteral("12,75  ") : QStringLiteral("12.75  "), true, "12.75"},
        {0, "", QString(), false, ""},
        {0, "3", QString(), true, ""},
        {1, "01.02.2020", QStringLiteral("no date"), true, ""},
        {1, "", de ? QStringLiteral("05.06.2021") : QStringLiteral("06/05/2021"), true, "05.06.2021"},
        {1, "05.06.2021", de ? QStringLiteral("05.06.2021") : QStringLiteral("06/05/2021"), false, "05.06.2021"},
        {2, "abc", QStringLiteral("abc   "), false, "abc"},
        {2, "abc", QStringLiteral("ABC"), true, "ABC"},
        {3, "x", QStringLiteral("y"), false, "x"},
    };
    for (const Case& c : cases) {
      TGClass_Record* r = Record();
      r->SetValue(c.field, QString::fromLatin1(c.old));
      auto updated = TGClass_IDList::CreateRoot();
      EXPECT_EQ(Table->Edit_ContentFromControl(r, c.field, c.edit, 0, updated.get()), c.changed)
          << fc.Name << " " << c.field << " " << c.old;
      EXPECT_EQ(r->GetValue(c.field), QString::fromLatin1(c.stored)) << fc.Name << " " << c.field;
      // SetValue() leaves the state at read, so an update state can only come from the edit call.
      EXPECT_EQ(r->RecordState(), c.changed ? trst_update : trst_read);
      EXPECT_EQ(updated->Count(), c.changed ? 1 : 0);
      if (c.changed) {
        EXPECT_TRUE(updated->HasID(quint32(c.field)));
        // A second edit of the same field must not enter its index twice in the list of updated
        // fields.
        Table->Edit_ContentFromControl(r, c.field, QStringLiteral("0"), 0, updated.get());
        EXPECT_EQ(updated->Count(), 1);
      }
    }
  }
  // A date control hands over its date value.
  TGClass_Record* r = Record();
  r->SetValue(1, QStringLiteral("01.02.2020"));
  // With an empty text, the date value decides; in the loop above it is 0 and the text decides.
  // The list of updated fields may be null.
  EXPECT_FALSE(Table->Edit_ContentFromControl(r, 1, QString(), MakeDateTime(2020, 2, 1), nullptr));
  EXPECT_TRUE(Table->Edit_ContentFromControl(r, 1, QString(), MakeDateTime(2020, 2, 3), nullptr));
  EXPECT_EQ(r->GetValue(1), QStringLiteral("03.02.2020"));
}

// The free number is looked for among tests of the same type. DP has 1, 2 and 4, so the gap 3 is
// taken; the "3" under OTHER belongs to another type number and does not block it.
TEST_F(TableEditTest, NewTestIdsFillGapsAndNumberSubTests) {
  Describe(*Table, "Q1SAMPLE", 9);
  TextFields({"TESTTYPE", "INVNAME"});
  Fields()->AddField(QStringLiteral("INVZBEG"), QStringLiteral("N"), 10, 2, QString());
  const auto test = [&](const char* AType, const char* AName, const char* ADepth) {
    TGClass_Record* r = Record();
    r->SetValue(0, QString::fromLatin1(AType));
    r->SetValue(1, QString::fromLatin1(AName));
    r->SetValue(2, QString::fromLatin1(ADepth));
    return r;
  };
  test("DP", "1", "1.0");
  test("DP", "2", "2.0");
  test("DP", "4", "4.0");
  test("OTHER", "3", "3.0");
  // The depth "2.00" is meant to equal the "2.0" of test 2, so depths have to be compared as
  // numbers and not as texts.
  TGClass_Record* fresh = test("DP", "", "2.00");
  bool sub = false;
  // Captures sub by reference, so setting it later switches the same callback to sub-tests. DP and
  // DP2 share type number 1, and an unknown type gives -1.
  const TQ1SampleTypeOf typeOf = [&](const QString& AType, bool& ASub) {
    ASub = sub;
    return AType == QStringLiteral("DP") || AType == QStringLiteral("DP2") ? 1 : AType == QStringLiteral("OTHER") ? 2 : -1;
  };
  const TQ1CodeHasType hasType = [&](const QString& AType, int ANumber) {
    bool unused = false;
    return typeOf(AType, unused) == ANumber;
  };
  EXPECT_EQ(NewQ1TestID(*Table, *fresh, typeOf, hasType), QStringLiteral("3"));
  // A sub-test takes the number of the test at its depth plus a letter: test 2 lies at 2.0, which
  // gives "2A".
  sub = true;
  EXPECT_EQ(NewQ1TestID(*Table, *fresh, typeOf, hasType), QStringLiteral("2A"));
  // Belongs to the same type number through DP2, and its lower-case letter still counts as taken,
  // so the next letter is B.
  test("DP2", "2a", "2");
  EXPECT_EQ(NewQ1TestID(*Table, *fresh, typeOf, hasType), QStringLiteral("2B"));
  fresh->SetValue(0, QStringLiteral("UNKNOWN"));
  EXPECT_EQ(NewQ1TestID(*Table, *fresh, typeOf, hasType), QString());
  // Without a dictionary on the test type there is no number.
  EXPECT_EQ(Table->Edit_GetNewQ1TestID(fresh), QString());
}

// Each block changes a source field, reports its index and checks the target. The list passed
// along collects the indexes of the fields that were calculated, not of those that were edited.
TEST_F(TableEditTest, DerivedValuesAfterAChange) {
  Describe(*Table, "SHSTDAGD", 1);
  TextFields({"HFINHOEH", "HFINGHOE", "ZCOORDB", "GHOEHE"});
  TGClass_Record* r = Record();
  r->SetValue(0, QStringLiteral("12.5"));
  r->SetValue(2, QStringLiteral("100"));
  r->SetValue(3, QStringLiteral("99"));
  auto calculated = TGClass_IDList::CreateRoot();
  Table->Edit_FieldContentChanged(r, 0, *calculated);
  Table->Edit_FieldContentChanged(r, 2, *calculated);
  EXPECT_EQ(r->GetValue(1), QStringLiteral("12.5"));
  EXPECT_EQ(r->GetValue(3), QStringLiteral("99"));  // not empty: kept
  // Only index 1 is listed: GHOEHE already had a value, so it was neither overwritten nor
  // reported.
  EXPECT_EQ(calculated->GetSeparatedIDs(u','), QStringLiteral("1"));

  auto log = TGClass_Table::CreateRoot();
  Describe(*log, "Q1BORLOG", 1);
  for (const char* n : {"WATERDEPTH", "WDMETHOD", "WLM1", "WLR2"}) log->TableStructure()->FieldDefs()->AddTextFieldDef(QString::fromLatin1(n), 10);
  TGClass_Record* w = log->AppendRecord();
  w->SetValue(2, QStringLiteral("3.5"));
  w->SetValue(3, QStringLiteral("4.5"));
  // WDMETHOD holds the name of the field that supplies the water depth, here field 3 with 4.5.
  w->SetValue(1, QStringLiteral("WLR2"));
  calculated->Clear();
  log->Edit_FieldContentChanged(w, 1, *calculated);
  EXPECT_EQ(w->GetValue(0), QStringLiteral("4.5"));
  log->Edit_FieldContentChanged(w, 2, *calculated);  // not the field WDMETHOD names
  EXPECT_EQ(w->GetValue(0), QStringLiteral("4.5"));
  w->SetValue(3, QStringLiteral("5"));
  // A change in the named field overwrites the 4.5 already in WATERDEPTH, unlike the targets
  // above, which are filled only when empty.
  log->Edit_FieldContentChanged(w, 3, *calculated);
  EXPECT_EQ(w->GetValue(0), QStringLiteral("5"));
  // WATERDEPTH was calculated twice but is listed once.
  EXPECT_EQ(calculated->Count(), 1);

  // Tests: the depth to follows the depth from when empty.
  auto tests = TGClass_Table::CreateRoot();
  Describe(*tests, "Q1TESTS", 9);
  for (const char* n : {"INVZBEG", "INVZEND", "INVNAME"}) tests->TableStructure()->FieldDefs()->AddTextFieldDef(QString::fromLatin1(n), 10);
  TGClass_Record* t = tests->AppendRecord();
  t->SetValue(0, QStringLiteral("2.5"));
  calculated->Clear();
  tests->Edit_FieldContentChanged(t, 0, *calculated);
  EXPECT_EQ(t->GetValue(1), QStringLiteral("2.5"));
  EXPECT_TRUE(t->GetValue(2).isEmpty());  // no dictionary: no test id

  // Construction tables: the type text before "[" of the code, cut to the target's length.
  auto build = TGClass_Table::CreateRoot();
  Describe(*build, "ASBAUWERK", 5);
  TGClass_FieldDef* code = build->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("VFCODE"), 20);
  code->SetField_Dic(QStringLiteral("VF"));
  code->SetDictionaryInputType(TVKK_NoEditK);
  build->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("VFTYP"), 4);
  TGClass_Record* b = build->AppendRecord();
  // Cutting before "[" leaves "PIPE12", and the target length of 4 leaves "PIPE".
  b->SetValue(0, QStringLiteral("PIPE12[steel]"));
  calculated->Clear();
  build->Edit_FieldContentChanged(b, 0, *calculated);
  EXPECT_EQ(b->GetValue(1), QStringLiteral("PIPE"));
  // The derived value marks the record as updated, although the test itself only called
  // SetValue().
  EXPECT_EQ(b->RecordState(), trst_update);
}

// Goes through three ways to duplicate: one record, the whole object, and several records. In all
// three QUARLOGUID and AUTOID lose their values; INVID and CLEAR depend on the table type and on
// the way taken.
TEST_F(TableEditTest, DuplicatesLoseTheirIdentities) {
  Describe(*Table, "Q1TESTS", 6);
  TextFields({"INVID", "QUARLOGUID", "NAME", "AUTOID", "CLEAR"});
  Fields()->Field(3)->IsLocVarAutoCharID = true;
  Fields()->Field(4)->IsLocVarClearField = true;
  const auto fill = [&] {
    TGClass_Record* r = Record();
    for (int i = 0; i < 5; ++i) r->SetValue(i, QStringLiteral("v%1").arg(i));
    return r;
  };
  TGClass_Record* r = fill();
  Table->Edit_AfterRecordDuplicate(r);
  EXPECT_EQ(r->GetValue(0), QString());
  EXPECT_EQ(r->GetValue(1), QString());
  EXPECT_EQ(r->GetValue(2), QStringLiteral("v2"));
  EXPECT_EQ(r->GetValue(3), QString());
  // Copying a single record keeps the field marked for clearing; duplicating the whole object
  // below empties it.
  EXPECT_EQ(r->GetValue(4), QStringLiteral("v4"));
  TGClass_Record* s = fill();
  Table->TableStructure()->Description()->SetTab_Type(1);
  Table->BeforeDuplicateObject();
  EXPECT_EQ(s->GetValue(0), QStringLiteral("v0"));  // INVID only in the test tables
  EXPECT_EQ(s->GetValue(1), QString());
  EXPECT_EQ(s->GetValue(3), QString());
  EXPECT_EQ(s->GetValue(4), QString());
  TGClass_Record* t = fill();
  // Type 9 counts as a test table again, so INVID is emptied, here for the records as a group.
  Table->TableStructure()->Description()->SetTab_Type(9);
  Table->Edit_AfterRecordsDuplicate();
  EXPECT_EQ(t->GetValue(0), QString());
  EXPECT_EQ(t->GetValue(2), QStringLiteral("v2"));
}

TEST_F(TableEditTest, GridColumnsAndEditableFields) {
  TextFields({"F0", "F1", "F2", "F3", "F4", "F5"});
  Fields()->Field(3)->SetIsLastFixedCol(true);
  auto grid = TGClass_IDList::CreateRoot();
  int fixed = -1;
  // An empty list is filled with all fields. The fixed count includes the marked column, so field
  // 3 gives 4.
  Table->EDIT_PrepareGridFields(*grid, fixed);
  EXPECT_EQ(grid->GetSeparatedIDs(u','), QStringLiteral("0,1,2,3,4,5"));
  EXPECT_EQ(fixed, 4);
  auto some = TGClass_IDList::CreateRoot();
  // The count follows the position in the list, not the field index: field 3 stands second after
  // field 5, so two columns are fixed. Once it is removed from the list, none are.
  some->AddIDs(std::vector<qint32>{5, 3});
  Table->EDIT_PrepareGridFields(*some, fixed);
  EXPECT_EQ(fixed, 2);
  some->DeleteID(3);
  Table->EDIT_PrepareGridFields(*some, fixed);
  EXPECT_EQ(fixed, 0);
  // A test table without a fixed column fixes up to the depth to.
  Fields()->Field(3)->SetIsLastFixedCol(false);
  Fields()->Field(2)->SetField_Name(QStringLiteral("INVZEND"));
  TableType(9);
  // Emptied so that the next call fills it with all fields again; INVZEND at index 2 then gives
  // three fixed columns.
  grid->Clear();
  Table->EDIT_PrepareGridFields(*grid, fixed);
  EXPECT_EQ(fixed, 3);

  Fields()->Field(1)->SetIsReadOnly(true);
  EXPECT_TRUE(Table->EDIT_CanEditField(0));
  EXPECT_FALSE(Table->EDIT_CanEditField(1));
  // An index beyond the last field is answered with false instead of an error.
  EXPECT_FALSE(Table->EDIT_CanEditField(17));
  Table->TableStructure()->Description()->SetTab_Opt(1u << 4);  // no editing
  EXPECT_FALSE(Table->EDIT_CanEditField(0));
}

// The order of the steps matters: each reset takes a new starting point, against which the
// following checks look for changes.
TEST_F(TableEditTest, UpdateFlags) {
  TextFields({"A"});
  TGClass_Record* r = Table->TableData()->AppendRecord(5, false);
  r->SetValue(0, QStringLiteral("x"));
  Table->STATE_ResetUpdateFlags(false, false);
  EXPECT_FALSE(Table->STATE_CalculateUpdated());
  Table->TableData()->AppendRecord(6, true);  // a new row, written as updated
  EXPECT_TRUE(Table->STATE_CalculateUpdated());
  EXPECT_TRUE(Table->TableData()->WasUpdateC);
  // A table whose description forbids editing never reports changes.
  Table->TableStructure()->Description()->SetTab_Opt(1u << 4);
  EXPECT_FALSE(Table->STATE_CalculateUpdated());
  // The calculation also takes back the flag that the new row had set before.
  EXPECT_FALSE(Table->TableData()->WasUpdateC);
  Table->TableStructure()->Description()->SetTab_Opt(0);

  Table->STATE_SetFullUpdateFlags();
  EXPECT_TRUE(Table->TableData()->WasUpdateC);
  for (int i = 0; i < Table->RecordCount(); ++i) EXPECT_EQ(Table->GetRecord(i)->RecordState(), trst_update);
  // Marking everything for writing also empties the id snapshot; the next reset fills it again
  // with the ids of both records.
  EXPECT_EQ(Table->TableData()->RecordIDs().Count(), 0);
  Table->STATE_ResetUpdateFlags(false, false);
  EXPECT_FALSE(Table->TableData()->WasUpdateC);
  EXPECT_EQ(Table->TableData()->RecordIDs().Count(), 2);
  EXPECT_EQ(Table->GetRecord(0)->RecordState(), trst_read);

  EXPECT_FALSE(Table->Edit_ReplaceTableContentInDB());
  TableType(27);
  EXPECT_TRUE(Table->Edit_ReplaceTableContentInDB());
  // Tables written as a whole keep no id snapshot of their own.
  Table->AppendRecord();
  Table->STATE_ResetUpdateFlags(false, false);
  EXPECT_EQ(Table->TableData()->RecordIDs().Count(), 2);
}
