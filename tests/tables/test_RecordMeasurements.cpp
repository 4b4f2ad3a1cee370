// The measurement operations of a record (special codes, detection limits, work status,
// frame colours, change protocol, database form) and the state of a record in a measurement
// import with its texts and cell colours.
#include "RecordTestSupport.h"
#include "base/NumberText.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_GMesImportRecordInfo.h"

namespace {
// Runs measured values through the record's measurement operations and compares the values,
// extensions and colours that result. A value is a text. For a parameter without negatives, a
// small negative number means "below the limit", and numbers such as -88 and -99 are special
// codes. The field definitions decide whether that reading applies, and the extension of a value
// carries its character, condition, comment and user. The import test fills a separate state
// object field by field and then hands it to a record as class data, where it steers which values
// are cleared.
class RecordMeasurements : public RecordTest {
 protected:
  // Field 0 a text, field 1 the parameter "P01:CL" (no negatives), field 2 the parameter
  // "P02:T" (negatives allowed), field 3 a number that is no parameter.
  void ParameterFields() {
    // The tests address fields by index, so the order of these calls must stay. A field added
    // later by a test gets index 4.
    TextFields({"INVID"});
    Fields()->AddField(QStringLiteral("P01:CL"), QStringLiteral("N"), 10, 2);
    Fields()->AddField(QStringLiteral("P02:T"), QStringLiteral("N"), 10, 2)->SetMesParamNegativeAllowed(true);
    Fields()->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 2);
  }
};

// Folds the options into one bit set. An empty list gives 0, which also lacks tsvo_DoInterpret and
// so leaves the value as stored.
TSVO_InterpretationTypes Opts(std::initializer_list<TSVO_InterpretationType> Members) {
  TSVO_InterpretationTypes set = 0;
  for (TSVO_InterpretationType m : Members) set |= InterpretationBit(m);
  return set;
}
}  // namespace

TEST_F(RecordMeasurements, InterpretationOfMeasuredValues) {
  ParameterFields();
  // The sign carries the limit: -0.05 becomes "<0.05", and tsvo_NWGToNull only drops the sign and
  // gives "0.05", not zero. A stored "<" on a positive 12.5 adds nothing, whereas ">" and "+" are
  // put in front. Codes are recognised with a fraction too, so -88.4 reads as -88. The rows for
  // fields 0, 2 and 3 show that only a parameter without negatives is translated.
  struct Case {
    int Field;
    const char* Stored;
    const char* MesChar;
    TSVO_InterpretationTypes What;
    const char* Want;
  } cases[] = {
      {1, "-0.05", "", Opts({tsvo_DoInterpret}), "<0.05"},
      {1, "-0.05", "", Opts({tsvo_DoInterpret, tsvo_KeepNWG}), "-0.05"},
      {1, "-0.05", "", Opts({tsvo_DoInterpret, tsvo_NWGToNull}), "0.05"},
      {1, "-0.05", "", Opts({}), "-0.05"},
      {1, "-88", "", Opts({tsvo_DoInterpret}), "n.t."},
      {1, "-88", "", Opts({tsvo_DoInterpret, tsvo_Make8899ToNull}), "0"},
      {1, "-99", "", Opts({tsvo_DoInterpret}), "n.d."},
      {1, "-77", "", Opts({tsvo_DoInterpret}), "X"},
      {1, "-66", "", Opts({tsvo_DoInterpret}), ""},
      {1, "12.5", ">", Opts({tsvo_DoInterpret}), ">12.5"},
      {1, "12.5", "+", Opts({tsvo_DoInterpret}), "+12.5"},
      {1, "12.5", "<", Opts({tsvo_DoInterpret}), "12.5"},
      {2, "-0.05", "", Opts({tsvo_DoInterpret}), "-0.05"},  // negatives allowed
      {3, "-0.05", "", Opts({tsvo_DoInterpret}), "-0.05"},  // no parameter
      {0, "-0.05", "", Opts({tsvo_DoInterpret}), "-0.05"},  // a text field
      {1, "-88.4", "", Opts({tsvo_DoInterpret}), "n.t."},
  };
  for (const Case& c : cases) {
    // A new record for each row, because the interpretation overwrites the stored value and an
    // extension from an earlier row would still be there.
    TGClass_Record* r = Record();
    r->SetValue(c.Field, QString::fromLatin1(c.Stored));
    // An extension is requested only where the row has a character, so the other rows also cover
    // values without one.
    if (*c.MesChar) r->GetValueExtWrite(c.Field)->SetMesChar(QString::fromLatin1(c.MesChar));
    r->MakeInterpretation(*Fields(), c.What);
    EXPECT_EQ(r->GetValue(c.Field), QString::fromLatin1(c.Want)) << c.Field << " " << c.Stored << " " << c.What;
  }
  TGClass_Record* r = Record();
  r->SetValue(1, QStringLiteral("0.5"));
  r->MakeInterpretation(*Fields(), Opts({tsvo_DoInterpret, tsvo_ReplaceDecimalDelimiter}));
  // The expected text is built with the same conversion, so the test holds whatever decimal
  // separator the user has set.
  EXPECT_EQ(r->GetValue(1), DotToDecimalSeparator(QStringLiteral("0.5")));
  // Reformatted with the display decimals (2), shown with the user's separator.
  r->SetValue(1, QStringLiteral("-0.5"));
  // Both steps apply to one value: the minus sign of -0.5 turns into "<" and the number is filled
  // up to two decimals, giving "<0.50".
  r->MakeInterpretation(*Fields(), Opts({tsvo_DoInterpret, tsvo_ReformatDecimals}));
  EXPECT_EQ(r->GetValue(1), DotToDecimalSeparator(QStringLiteral("<0.50")));
}

TEST_F(RecordMeasurements, LoadInterpretationTurnsBelowLimitsNegative) {
  ParameterFields();
  // Asks for exponent notation in field 3, which is why 1500 comes out below as 1.5E+3.
  Fields()->Field(3)->SetEditExponent(true);
  TGClass_Record* r = Record();
  // On loading, 0.05 with the character "<" becomes -0.05, the stored form that MakeInterpretation
  // turns back into "<0.05".
  r->SetValue(1, QStringLiteral("0.05"));
  r->GetValueExtWrite(1)->SetMesChar(QStringLiteral("<"));
  r->SetValue(2, QStringLiteral("0.05"));
  r->GetValueExtWrite(2)->SetMesChar(QStringLiteral("<"));
  r->SetValue(3, QStringLiteral("1500"));
  r->MakeMesLoadInterpretation(*Fields());
  EXPECT_EQ(r->GetValue(1), QStringLiteral("-0.05"));
  EXPECT_EQ(r->GetValue(2), QStringLiteral("0.05"));  // negatives allowed: no marker
  EXPECT_EQ(r->GetValue(3), QStringLiteral("1.5E+3"));
  // A second run must change nothing: a value that is already negative is not negated again.
  r->MakeMesLoadInterpretation(*Fields());
  EXPECT_EQ(r->GetValue(1), QStringLiteral("-0.05"));
}

TEST_F(RecordMeasurements, SymbolsWorkStatusAndHasData) {
  // The test for a symbol works on the number, so "-99.0" counts like -99. The code -77 and the
  // finished text "n.d." do not count.
  EXPECT_TRUE(TGClass_Record::MES_IsFieldSymbol(QStringLiteral("-88")));
  EXPECT_TRUE(TGClass_Record::MES_IsFieldSymbol(QStringLiteral("-99.0")));
  EXPECT_FALSE(TGClass_Record::MES_IsFieldSymbol(QStringLiteral("-77")));
  EXPECT_FALSE(TGClass_Record::MES_IsFieldSymbol(QStringLiteral("n.d.")));
  EXPECT_EQ(TGClass_Record::MES_GetSymbolString(-99.0), QStringLiteral("n.d."));
  // A code with a fraction still finds its text. Zero has a text of its own, while ordinary
  // numbers and NaN give an empty one.
  EXPECT_EQ(TGClass_Record::MES_GetSymbolString(-88.2), QStringLiteral("n.t."));
  EXPECT_EQ(TGClass_Record::MES_GetSymbolString(0.0), QStringLiteral("n.a."));
  EXPECT_EQ(TGClass_Record::MES_GetSymbolString(5.0), QString());
  EXPECT_EQ(TGClass_Record::MES_GetSymbolString(std::nan("")), QString());

  auto r = TGClass_Record::CreateRoot();
  // With no condition stored the lowest one is 1, not 0.
  EXPECT_EQ(r->MES_LowestValueCondition(), 1);
  r->SetValue(6, QStringLiteral("1"));
  r->SetValue(7, QStringLiteral("2"));
  r->SetValue(8, QStringLiteral("-77"));
  r->GetValueExtWrite(6)->SetMesCond(QStringLiteral("3"));
  r->GetValueExtWrite(7)->SetMesCond(QStringLiteral("2"));
  // The lowest of 3 and 2. The value at 8 has no condition yet and does not pull the result down.
  EXPECT_EQ(r->MES_LowestValueCondition(), 2);
  EXPECT_EQ(r->MES_ValueCondition(6), 3);
  EXPECT_EQ(r->MES_ValueCondition(9), 0);

  auto fields = TGClass_IDList::CreateRoot();
  fields->AddIDs(std::array<qint32, 4>{5, 6, 8, 9});
  // 5 lies below the start, 6 holds 3 already, the -77 of 8 is skipped for 3, 9 has no value.
  EXPECT_FALSE(r->MES_SetValueCondition(*fields, 6, 3));
  // The skipped value must not even have received an empty extension.
  EXPECT_EQ(r->GetValueExtRead(8), nullptr);
  // The -77 is passed over for condition 3 but not for 5, so 8 is now set as well and 6 rises from
  // 3 to 5. The result is true because something changed.
  EXPECT_TRUE(r->MES_SetValueCondition(*fields, 6, 5));
  EXPECT_EQ(r->MES_ValueCondition(6), 5);
  EXPECT_EQ(r->MES_ValueCondition(8), 5);

  EXPECT_FALSE(r->MES_IsLabCreated(6));
  r->GetValueExtWrite(6)->SetCreateUser(QStringLiteral("lab"));
  EXPECT_TRUE(r->MES_IsLabCreated(6));
  // Stamps the edit date only. The condition 2 from above must survive, and it also shows that 7,
  // which was not in the ID list, was left alone.
  r->MES_ValueSetEditInfo(7);
  EXPECT_EQ(r->GetValueExtRead(7)->MesCond(), QStringLiteral("2"));
  EXPECT_GT(r->GetValueExtRead(7)->EditDate(), 0);
  // A special code such as -77 counts as data; a field that was never set does not.
  EXPECT_TRUE(r->MES_HasData(8));
  EXPECT_FALSE(r->MES_HasData(9));

  // The letters after the first ten characters, here "LAB", are copied from the ID in value 0 to
  // value 1.
  r->SetValue(0, QStringLiteral("ABCDEF0001LAB001"));
  r->MES_SetINVTYPEFromID();
  EXPECT_EQ(r->GetValue(1), QStringLiteral("LAB"));
}

TEST_F(RecordMeasurements, EditFrameColours) {
  ParameterFields();
  TGClass_FieldDef* noNegatives = Fields()->Field(1);
  TGClass_FieldDef* negatives = Fields()->Field(2);
  // A "<" or a negative number gives blue, a ">" gives magenta. A text that is no number, a plain
  // number and the code -77 get no frame.
  struct Case {
    const TGClass_FieldDef* Field;
    const char* Value;
    const char* MesChar;
    bool Marked;
    TColorRef Colour;
  } cases[] = {
      {noNegatives, "abc", "", false, 0},
      {noNegatives, "5", "", false, 0},
      {noNegatives, "5", "<", true, RGBColor(0, 0, 255)},
      {noNegatives, "5", ">", true, RGBColor(255, 0, 255)},
      {noNegatives, "-0.05", "", true, RGBColor(0, 0, 255)},
      {noNegatives, "-77", "", false, 0},
      {negatives, "-3", "", false, 0},
  };
  for (const Case& c : cases) {
    auto r = TGClass_Record::CreateRoot();
    r->SetValue(1, QString::fromLatin1(c.Value));
    if (*c.MesChar) r->GetValueExtWrite(1)->SetMesChar(QString::fromLatin1(c.MesChar));
    // Starts at 0 because the rows without a frame expect 0 afterwards.
    TColorRef colour = 0;
    // The value lies at index 1 in every row, and the definition passed in alone decides whether
    // negatives are allowed. That is why -3 is not marked.
    EXPECT_EQ(r->MES_EditFrameColor(c.Field, 1, colour), c.Marked) << c.Value << c.MesChar;
    EXPECT_EQ(colour, c.Colour) << c.Value << c.MesChar;
  }
}

TEST_F(RecordMeasurements, ChangeProtocolLinesInTheComments) {
  ParameterFields();
  // This becomes field 4. Its value is new in the changed record and would be logged if the flag
  // were not set.
  Fields()->AddField(QStringLiteral("P03:X"), QStringLiteral("N"), 10, 2)->SetWithoutChangeProtocol(true);
  TGClass_Record* original = Record();
  original->SetValue(1, QStringLiteral("7.1"));
  original->SetValue(2, QStringLiteral("3"));
  TGClass_Record* r = Record();
  r->SetValue(1, QStringLiteral("7.2"));
  r->SetValue(2, QStringLiteral("3"));
  r->SetValue(3, QStringLiteral("9"));
  r->SetValue(4, QStringLiteral("1"));
  // Only five fields are defined, so index 9 has a value but no definition.
  r->SetValue(9, QStringLiteral("no field"));
  r->MES_ChangeProtocol(original, QStringLiteral("user"));
  const QString replaced = r->GetValueExtRead(1)->MesComment();
  // Only start and end are compared, because the text between the slash and the closing bracket is
  // not fixed by the test.
  EXPECT_TRUE(replaced.startsWith(QStringLiteral("7.1 by 7.2 replaced (user/"))) << replaced.toStdString();
  EXPECT_TRUE(replaced.endsWith(u')'));
  EXPECT_EQ(r->GetValueExtRead(2), nullptr);  // unchanged
  // The original has no value here, so the line says "inserted" and names no old value.
  EXPECT_TRUE(r->GetValueExtRead(3)->MesComment().startsWith(QStringLiteral("9 inserted (user/")));
  EXPECT_EQ(r->GetValueExtRead(4), nullptr);  // without change protocol
  EXPECT_EQ(r->GetValueExtRead(9), nullptr);  // no field definition
  // A second change appends a line.
  original->SetValue(1, QStringLiteral("7.0"));
  r->MES_ChangeProtocol(original, QStringLiteral("user"));
  EXPECT_EQ(r->GetValueExtRead(1)->MesComment().split(QStringLiteral("\r\n")).size(), 2);
}

TEST_F(RecordMeasurements, MemoryRecordToDatabaseRecord) {
  auto source = TGClass_Record::CreateRoot();
  for (int i : {5, 6, 7, 8}) source->SetValueInt(i, i);
  source->RecordID = 3;
  auto db = TGClass_Record::CreateRoot();
  // The two forms number their values differently: 5 stays at 5, 8 moves to 6, and the source's
  // own 6 and 7 are not carried over. The record ID goes along.
  db->MES_MapMemoryToDatabaseRecord(*source);
  EXPECT_EQ(db->ValueCount(), 2);
  EXPECT_EQ(db->GetValue(5), QStringLiteral("5"));
  EXPECT_EQ(db->GetValue(6), QStringLiteral("8"));
  EXPECT_EQ(db->RecordID, 3);
}

TEST_F(RecordMeasurements, ImportStatesTextsAndColours) {
  auto info = TGClass_GMesImportRecordInfo::CreateRoot();
  EXPECT_EQ(info->RecordState(), gmirs_WithoutMesPointLink);
  auto* infos = info->ValueInfos();
  auto fresh = TGClass_GMesImportRecordValueInfo::CreateRoot();
  EXPECT_EQ(fresh->ValidState(), gmivs_IsValid);
  EXPECT_EQ(fresh->UpdateState(), gmius_New);

  infos->AddValidInfo(4, gmivs_IsInValid, QStringLiteral("bad"));
  // Works on the item that the call before made for field 4, so validity and update state share
  // one item and the count stays 1.
  infos->AddUpdateInfo(4, gmius_Update);
  ASSERT_EQ(infos->Count(), 1);
  EXPECT_EQ(infos->FindValueInfo(4)->ValidMessage(), QStringLiteral("bad"));
  EXPECT_TRUE(infos->HasValidState(gmivs_IsInValid));
  EXPECT_TRUE(infos->HasUpdateState(gmius_Update));
  EXPECT_FALSE(infos->HasUpdateState(gmius_Keep));
  // Field 4 is both invalid and an update; the message of the invalid state is shown as the hint.
  EXPECT_EQ(infos->FindValueInfo(4)->GetCellHint(), QStringLiteral("bad"));
  TGClass_GMesImportRecordValueInfo* upd = infos->AddUpdateInfo(5, gmius_Update);
  upd->SetOldValue(QStringLiteral("7"));
  EXPECT_EQ(upd->GetCellHint(), QStringLiteral("The existing data field content '7' will be replaced."));
  upd->SetUpdateState(gmius_NoUpdate);
  EXPECT_EQ(upd->GetCellHint(), QStringLiteral("The new content '7' will be ignored, because the option 'Replace "
                                               "data record contents' was not chosen."));
  infos->AddValidInfo(6, gmivs_IsInValidEmpty, QString());

  // An invalid state outranks the update state, so field 4 gets the red of an invalid value
  // although it is also an update. A field without an item is drawn as new if it is linked, and in
  // grey text on white if it is not.
  struct Colours {
    int Field;
    bool Link;
    TColorRef Back, Text;
  } colours[] = {
      {9, false, RGBColor(255, 255, 255), clGrayText},  // no item, no link
      {9, true, RGBColor(166, 194, 107), RGBColor(0, 0, 0)},
      {4, true, RGBColor(192, 80, 77), RGBColor(255, 255, 255)},
      {6, true, RGBColor(217, 151, 149), RGBColor(255, 255, 255)},
      {5, true, RGBColor(178, 161, 199), RGBColor(0, 0, 0)},
  };
  for (const Colours& c : colours) {
    TColorRef back = 0, text = 0;
    info->GetCellDrawInfo(c.Field, c.Link, back, text);
    EXPECT_EQ(back, c.Back) << c.Field;
    EXPECT_EQ(text, c.Text) << c.Field;
  }
  TGMesImportValueValidState valid;
  TGMesImportValueUpdateState update;
  // With neither an item nor a link the update state says that there is no parameter. The same
  // field with a link would be drawn as new.
  infos->GetFieldStates(9, false, valid, update);
  EXPECT_EQ(update, gmius_WithoutParameter);

  info->SetRecordState(gmirs_WithoutSampleData);
  info->SetNeedINVZBEG(true);
  info->SetNeedINVZEND(true);
  info->SetNeedINVZNAME(true);
  const QStringList lines = info->GetRecordStateText(false, false).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 4);
  // The first line is the text of the state itself. The needed fields follow in a fixed order, one
  // line each.
  EXPECT_EQ(lines.mid(1), (QStringList{"#INVZBEG", "#INVZEND", "#INVNAME"}));
  // The three needs are still set but no longer listed, so they belong to the state without sample
  // data. Here the first flag adds one line.
  info->SetRecordState(gmirs_NewIgnore);
  EXPECT_EQ(info->GetRecordStateText(false, false).count(QStringLiteral("\r\n")), 0);
  EXPECT_EQ(info->GetRecordStateText(true, false).count(QStringLiteral("\r\n")), 1);
  info->SetRecordState(gmirs_WithoutMesPointLink);
  EXPECT_EQ(info->GetRecordStateText(false, true), QStringLiteral("This data record could not be linked to an object."));

  // The record's operations on its class data.
  auto r = TGClass_Record::CreateRoot();
  // A record without class data answers false, and clearing must cope with that too.
  EXPECT_FALSE(r->GMesImportStateImport());
  r->ClearInvalidValues();
  for (int i : {4, 5, 6}) r->SetValueInt(i, i);
  // Has to come before release() below, which leaves info empty.
  info->SetRecordState(gmirs_UpdateImport);
  r->SetRecordClassData(info.release());
  EXPECT_TRUE(r->GMesImportStateImport());
  r->ClearInvalidValues();
  // Only the value marked gmivs_IsInValid is cleared. Field 5 is merely not to be updated and
  // keeps its value.
  EXPECT_TRUE(r->GetValueEmpty(4));
  EXPECT_FALSE(r->GetValueEmpty(5));
  EXPECT_FALSE(r->GetValueEmpty(6));  // invalid-empty keeps its value
}
