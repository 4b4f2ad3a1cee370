// Field validation of the in-memory table: edit and stored mode, record and import checks,
// spell marks and one description per depth.
#include "TableEditTestSupport.h"
#include "base/Quarlo.EditMask.h"
#include "tables/TG_GMesImportRecordInfo.h"

namespace {

// Message numbers given to ResStr and ResStrFmt to build the expected texts. The case tables below
// use 0 for "valid", so a number listed here must not be 0. The list and range messages appear in
// the tables as plain 1636 and 1639.
constexpr int kRequired = 1637, kFormat = 1638, kDate = 1645, kNumbers = 8777, kTime = 8896, kLength = 8894,
              kDepth = 4749;

}  // namespace

// One info object serves three checks in a row, so Prepare runs before each of them; the outcome
// of one check must not reach the next.
TEST_F(TableEditTest, ValidationTextHeaderAndRequiredEntry) {
  TGClass_FieldDef* f = Fields()->AddTextFieldDef(QStringLiteral("SITE"), 20, QStringLiteral("Site name"));
  f->SetIsRequired(true);
  Options(f);
  TGClass_Record* r = Record();
  TTG_ValidInfo info;
  Prepare(info, 0);
  QString entry;
  Table->Edit_ValidateFieldContent(r, info, entry);
  EXPECT_FALSE(info.IsValid);
  EXPECT_TRUE(info.InvalidEmpty);
  EXPECT_EQ(info.InvalidClass, r);
  // The message has a fixed layout: caption line, content line, blank line, reason. The caption
  // and content lines are also built for valid content, where just the reason stays empty, as the
  // last check of this test shows.
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("Data field: Site name\nContent: \n\nAn entry is required here."));

  // While the input-mask editor changes its page the entry is not required.
  TGClass_Table::SuppressRequiredCheck = true;
  Prepare(info, 0);
  entry.clear();
  Table->Edit_ValidateFieldContent(r, info, entry);
  EXPECT_TRUE(info.IsValid);
  // The switch is a static member shared by all tables. Left on, it would turn off the required
  // check for tests that run later in the same process.
  TGClass_Table::SuppressRequiredCheck = false;

  // The edit text is taken over: the caller's variable is emptied.
  Prepare(info, 0);
  entry = QStringLiteral("Quarry");
  Table->Edit_ValidateFieldContent(r, info, entry);
  EXPECT_TRUE(info.IsValid);
  EXPECT_TRUE(entry.isEmpty());
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("Data field: Site name\nContent: Quarry\n\n"));
}

// One content in both modes; the reason (a message number, 0 when valid) in each.
TEST_F(TableEditTest, EditAndStoredModeByValidationType) {
  TGClass_FieldDef* text = Fields()->AddTextFieldDef(QStringLiteral("TXT"), 10, QStringLiteral("Text"));
  TGClass_FieldDef* real = Fields()->AddField(QStringLiteral("VAL"), QStringLiteral("N"), 10, 2, QStringLiteral("Value"));
  TGClass_FieldDef* time = Fields()->AddTextFieldDef(QStringLiteral("SMPTIME"), 8, QStringLiteral("Time"));
  TGClass_FieldDef* date = Fields()->AddDateFieldDef(QStringLiteral("SMPDATE"), QStringLiteral("Date"));
  TGClass_FieldDef* stamp = Fields()->AddTimeStampFieldDef(QStringLiteral("STAMP"), QStringLiteral("Stamp"));
  TGClass_FieldDef* list = Fields()->AddTextFieldDef(QStringLiteral("LST"), 10, QStringLiteral("List"));
  TGClass_FieldDef* range = Fields()->AddField(QStringLiteral("CNT"), QStringLiteral("N"), 4, 0, QStringLiteral("Count"));
  for (TGClass_FieldDef* f : {text, real, time, date, stamp, list, range}) Options(f);
  // These four types are not set by the test but follow from the field definitions: a number with
  // 2 decimals gives VRealV, one with 0 decimals VRangeV. ASSERT is used because the case table
  // below makes no sense with other types.
  ASSERT_EQ(real->ValidateOptions->ValidateType(), VRealV);
  ASSERT_EQ(time->ValidateOptions->ValidateType(), VPxTime);
  ASSERT_EQ(date->ValidateOptions->ValidateType(), VPxDate);
  ASSERT_EQ(range->ValidateOptions->ValidateType(), VRangeV);
  // The list type does not come from the definition and is set by hand before the items. Entries
  // are compared with their case: "sand" is found, "Sand" is not.
  list->ValidateOptions->SetValidateType(VStrLV);
  TStringList items;
  items.Add(QStringLiteral("clay"));
  items.Add(QStringLiteral("sand"));
  list->ValidateOptions->SetDictionaryLongItems(items);
  // Count may run from 1 to 10, so 5 passes and 11 gets message 1639 in both modes.
  range->ValidateOptions->SetValidateRangeMin(1);
  range->ValidateOptions->SetValidateRangeMax(10);
  struct Case {
    const char* field;
    const char* content;
    // Edit mode lets some content through that the stored check refuses: "12a" in a number,
    // 31.02.2020 as a date, eleven characters in a field of 10. A bad time, an unlisted entry and
    // a number out of range fail in both modes.
    int edit;    // message of the edit mode, 0: valid
    int stored;  // message of the stored mode
  } cases[] = {
      {"VAL", "12a", 0, kNumbers},
      {"VAL", "12,5", 0, 0},
      {"VAL", "12.5", 0, 0},
      {"SMPTIME", "25:00", kTime, kTime},
      {"SMPTIME", "12:30", 0, 0},
      {"SMPTIME", "12:30:15.250", 0, 0},
      {"SMPDATE", "31.02.2020", 0, kDate},
      {"SMPDATE", "29.02.2020", 0, 0},
      {"STAMP", "29.02.2020 12:00", 0, 0},
      {"STAMP", "30.02.2020 12:00", 0, kDate},
      {"TXT", "12345678901", 0, kLength},
      {"TXT", "1234567890", 0, 0},
      {"LST", "sand", 0, 0},
      {"LST", "Sand", 1636, 1636},
      {"CNT", "5", 0, 0},
      {"CNT", "11", 1639, 1639},
  };
  for (const TFormatCase& fc : kFormatCases) {
    // The whole table runs under each format with the same expectations, so "12,5" and "12.5" must
    // both pass whichever decimal separator is set.
    UseFormat(fc.Settings);
    for (const Case& c : cases) {
      const int index = Fields()->FindFieldIndex(QString::fromLatin1(c.field));
      const QString content = QString::fromLatin1(c.content);
      TGClass_Record* r = Record();
      TTG_ValidInfo info;
      Prepare(info, index);
      // The edit check empties the string it is given, so it gets a copy; content is still needed
      // for SetValue and the failure texts.
      QString entry = content;
      Table->Edit_ValidateFieldContent(r, info, entry);
      // The list message is the exception: its text comes from InvalidListEntryText, not straight
      // from the message number.
      const auto reason = [](int id) { return id == 1636 ? InvalidListEntryText(true) : ResStr(quint16(id)); };
      EXPECT_EQ(info.IsValid, c.edit == 0) << fc.Name << " edit " << c.field << " " << c.content;
      if (c.edit != 0) {
        // The message has its placeholders filled in, the resource text does not. Only the part
        // before the first '%' is therefore looked for; a text without '%' is compared whole.
        EXPECT_TRUE(info.ErrorMessage.contains(reason(c.edit).section(u'%', 0, 0))) << info.ErrorMessage.toStdString();
      }
      // The edit check takes its text from entry, the stored check reads it from the record. The
      // value is stored only now, so the edit check above cannot have passed or failed because of
      // it.
      r->SetValue(index, content);
      Prepare(info, index);
      Table->Edit_ValidateStaticFieldContent(r, info);
      EXPECT_EQ(info.IsValid, c.stored == 0) << fc.Name << " stored " << c.field << " " << c.content;
      if (c.stored != 0) {
        EXPECT_TRUE(info.ErrorMessage.contains(reason(c.stored).section(u'%', 0, 0))) << info.ErrorMessage.toStdString();
      }
      // No case has empty content, so even a failing one must not be reported as a missing entry.
      EXPECT_FALSE(info.InvalidEmpty);
    }
  }
  // A number's content in the header carries the user's decimal separator.
  UseFormat(TFormatSettings::German());
  TGClass_Record* r = Record();
  // The value is stored with a point and is no valid number, yet the header shows it as "12,5a":
  // the separator is exchanged even where the content cannot be read as a number.
  r->SetValue(1, QStringLiteral("12.5a"));
  TTG_ValidInfo info;
  Prepare(info, 1);
  Table->Edit_ValidateStaticFieldContent(r, info);
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("Data field: Value\nContent: 12,5a\n\n") + ResStr(kNumbers));
}

// The picture check: the mask's empty text counts as no entry.
TEST_F(TableEditTest, PictureCheckAndItsEmptyText) {
  TGClass_FieldDef* f = Fields()->AddTextFieldDef(QStringLiteral("CODE"), 12, QStringLiteral("Code"));
  TGClass_FieldValidate& v = Options(f);
  v.SetValidateType(VPxPV);
  // The '/' in the mask stands for the date separator of the current format, and '_' marks a place
  // not yet filled. The error message quotes only the first part, "00/00/0000".
  v.SetValidatePicture(QStringLiteral("00/00/0000;1;_"));
  for (const TFormatCase& fc : kFormatCases) {
    UseFormat(fc.Settings);
    const QString sep = fc.Settings.DateSeparator;
    // The empty text is built from the mask and the format settings, so it is worked out anew for
    // each format and not written as a constant.
    const QString emptyText = TEditMask(v.ValidatePicture(), fc.Settings).EmptyText();
    struct Case {
      QString content;
      bool required;
      bool valid;
      // "12.1_.2024" is invalid although no entry is required, and it is not flagged as empty: a
      // partly filled mask is wrong content. The untouched mask depends on the required flag
      // alone, failing with it and passing without it.
      bool invalidEmpty;
    } cases[] = {
        {QStringLiteral("12") + sep + QStringLiteral("12") + sep + QStringLiteral("2024"), true, true, false},
        {QStringLiteral("12") + sep + QStringLiteral("1_") + sep + QStringLiteral("2024"), false, false, false},
        {emptyText, true, false, true},
        {emptyText, false, true, false},
    };
    for (const Case& c : cases) {
      f->SetIsRequired(c.required);
      TTG_ValidInfo info;
      Prepare(info, 0);
      QString entry = c.content;
      Table->Edit_ValidateFieldContent(Record(), info, entry);
      EXPECT_EQ(info.IsValid, c.valid) << fc.Name << " " << c.content.toStdString();
      EXPECT_EQ(info.InvalidEmpty, c.invalidEmpty) << fc.Name << " " << c.content.toStdString();
      if (!c.valid) {
        // A missing entry gives the required message, a partly filled mask the format message. The
        // caption and content lines come first, hence the comparison of the end only.
        EXPECT_TRUE(info.ErrorMessage.endsWith(c.invalidEmpty ? ResStr(kRequired)
                                                              : ResStrFmt(kFormat, {QStringLiteral("00/00/0000")})));
      }
    }
  }
}

// "toolong" has 7 characters in a field of 3. The same stored value passes while read-only fields
// are skipped and fails with the length message once CheckReadOnlyFields is set.
TEST_F(TableEditTest, ReadOnlyFieldsAreCheckedOnlyWhenAsked) {
  TGClass_FieldDef* f = Fields()->AddTextFieldDef(QStringLiteral("TXT"), 3, QStringLiteral("Text"));
  Options(f).SetValidateFieldIsReadOnly(true);
  TGClass_Record* r = Record();
  r->SetValue(0, QStringLiteral("toolong"));
  TTG_ValidInfo info;
  Prepare(info, 0);
  Table->Edit_ValidateStaticFieldContent(r, info);
  EXPECT_TRUE(info.IsValid);
  Prepare(info, 0);
  info.CheckReadOnlyFields = true;
  Table->Edit_ValidateStaticFieldContent(r, info);
  EXPECT_FALSE(info.IsValid);
  EXPECT_TRUE(info.ErrorMessage.endsWith(ResStrFmt(kLength, {3})));
}

// A layer table of type 2 without components: one description per depth, compared as
// numbers; the message stands alone.
TEST_F(TableEditTest, DuplicateDepthInALayerTable) {
  TableType(2);
  TGClass_FieldDef* depth = Fields()->AddTextFieldDef(QStringLiteral("DEPTH"), 10, QStringLiteral("Depth"));
  Options(depth);
  TGClass_Record* first = Record();
  first->SetValue(0, QStringLiteral("2.50"));
  // This record keeps an empty depth throughout. The entries are checked but never stored in it,
  // so each case is compared with the 2.50 of the first record alone.
  TGClass_Record* second = Record();
  for (const TFormatCase& fc : kFormatCases) {
    UseFormat(fc.Settings);
    struct Case {
      const char* entry;
      // As text, "2.5" and "2,5" would both differ from the stored "2.50"; as numbers they equal
      // it under either format. 2.51 is a depth of its own.
      bool valid;
    } cases[] = {{"2,5", false}, {"2.5", false}, {"2.51", true}, {"3", true}};
    for (const Case& c : cases) {
      TTG_ValidInfo info;
      Prepare(info, 0);
      QString entry = QString::fromLatin1(c.entry);
      Table->Edit_ValidateFieldContent(second, info, entry);
      EXPECT_EQ(info.IsValid, c.valid) << fc.Name << " " << c.entry;
      if (!c.valid) {
        // The depth is quoted as it was typed: "2,5" keeps its comma under each format.
        EXPECT_EQ(info.ErrorMessage, ResStrFmt(kDepth, {QString::fromLatin1(c.entry)}));
        EXPECT_EQ(info.InvalidClass, second);
      }
    }
  }
  // The record itself is no other record.
  TTG_ValidInfo info;
  EXPECT_TRUE(Table->Edit_ValidDuplicateDepths(first, info, QStringLiteral("2,5")));
  // Layer components or another table type: no depth rule in the field check.
  Table->TableStructure()->Description()->SetTab_Opt(1u << 8);
  Prepare(info, 0);
  QString entry = QStringLiteral("2,5");
  Table->Edit_ValidateFieldContent(second, info, entry);
  EXPECT_TRUE(info.IsValid);
}

// B is required and empty. The check passes A, stops at B and never reaches C; with B filled in,
// all three fields are visited in the order of the ID list.
TEST_F(TableEditTest, RecordCheckStopsAtTheFirstInvalidField) {
  TextFields({"A", "B", "C"});
  Fields()->Field(1)->SetIsRequired(true);
  for (int i = 0; i < 3; ++i) Options(Fields()->Field(i));
  TGClass_Record* r = Record();
  r->SetValue(0, QStringLiteral("a"));
  r->SetValue(2, QStringLiteral("c"));
  QList<int> checked;
  // The handler notes each field it is called for. It is not called for a field that already
  // failed its own check, so a failing B leaves no entry in the list.
  Table->OnGetExtendedValidationInfo = [&](TGClass_Table*, TGClass_Record*, TTG_ValidInfo& AInfo) {
    checked.append(AInfo.InFieldIndex);
  };
  auto fields = TGClass_IDList::CreateRoot();
  fields->AddIDs(std::vector<qint32>{0, 1, 2});
  TTG_ValidInfo info;
  Table->EDIT_ValidateStaticRecordContent(r, *fields, info);
  EXPECT_FALSE(info.IsValid);
  // After a failure the info still names the field that caused it, which is how a caller can find
  // the place.
  EXPECT_EQ(info.InFieldIndex, 1);
  EXPECT_EQ(checked, QList<int>({0}));
  r->SetValue(1, QStringLiteral("b"));
  checked.clear();
  // The info still holds the failure of the first run and is passed on without Prepare; the record
  // check has to reset it itself.
  Table->EDIT_ValidateStaticRecordContent(r, *fields, info);
  EXPECT_TRUE(info.IsValid);
  EXPECT_EQ(checked, QList<int>({0, 1, 2}));
}

// Whether a record is checked depends on the import info attached to it: records in a new or
// update import state are checked, ignored ones and those without info are passed over.
TEST_F(TableEditTest, ImportCheckNotesInvalidFieldsOfRecordsToImport) {
  TextFields({"A", "B"}, 3);
  Fields()->Field(0)->SetIsRequired(true);
  Fields()->Field(1)->SetIsReadOnly(true);
  const auto importRecord = [&](TGMesImportRecordState AState, const char* A, const char* B) {
    TGClass_Record* r = Record();
    r->SetValue(0, QString::fromLatin1(A));
    r->SetValue(1, QString::fromLatin1(B));
    auto info = TGClass_GMesImportRecordInfo::CreateRoot();
    info->SetRecordState(AState);
    // release() gives up ownership here and the record takes the info over; from now on it is
    // reached through RecordClassData.
    r->SetRecordClassData(info.release());
    return r;
  };
  TGClass_Record* fresh = importRecord(gmirs_NewImport, "", "long");
  TGClass_Record* update = importRecord(gmirs_UpdateImport, "ok", "ok");
  TGClass_Record* ignored = importRecord(gmirs_NewIgnore, "", "long");
  TGClass_Record* plain = Record();
  // A null list means that no field is left out.
  Table->EDIT_ValidateImportData(nullptr);
  const auto infos = [](TGClass_Record* r) {
    return QuarloDynCast<TGClass_GMesImportRecordInfo>(r->RecordClassData())->ValueInfos();
  };
  ASSERT_NE(infos(fresh)->FindValueInfo(0), nullptr);
  // A missing entry has a state of its own, distinct from wrong content such as the four
  // characters of "long" in a field of 3.
  EXPECT_EQ(infos(fresh)->FindValueInfo(0)->ValidState(), gmivs_IsInValidEmpty);
  // The import checks read-only fields too.
  ASSERT_NE(infos(fresh)->FindValueInfo(1), nullptr);
  EXPECT_EQ(infos(fresh)->FindValueInfo(1)->ValidState(), gmivs_IsInValid);
  EXPECT_FALSE(infos(update)->HasValidState(gmivs_IsInValid));
  // This record has the same bad values as the first one, so only its ignore state can explain why
  // nothing is noted.
  EXPECT_EQ(infos(ignored)->Count(), 0);
  EXPECT_EQ(plain->RecordClassData(), nullptr);
  // The check only takes notes; the invalid value stays in the record unchanged.
  EXPECT_EQ(fresh->GetValue(1), QStringLiteral("long"));
  // Ignored fields are left out.
  TGClass_Record* second = importRecord(gmirs_NewImport, "", "long");
  auto ignore = TGClass_IDList::CreateRoot();
  ignore->AddID(1);
  Table->EDIT_ValidateImportData(ignore.get());
  EXPECT_NE(infos(second)->FindValueInfo(0), nullptr);
  EXPECT_EQ(infos(second)->FindValueInfo(1), nullptr);
}

// Which fields need an entry is known only once the structure has prepared their checks: the
// link field of a link table is required by its check alone.
TEST_F(TableEditTest, ImportCheckFindsEmptyRequiredFieldsOfThePreparedChecks) {
  Table->TableStructure()->Description()->SetTab_Type(12);
  TextFields({"INVIDT", "NOTE"});
  // Makes sure that the definition itself does not require the field; otherwise the note expected
  // below would prove nothing about the prepared check.
  ASSERT_FALSE(Fields()->Field(0)->IsRequired());
  TGClass_Record* r = Record();
  auto info = TGClass_GMesImportRecordInfo::CreateRoot();
  info->SetRecordState(gmirs_NewImport);
  // The plain pointer is taken before release() and stays usable as long as the record keeps the
  // info.
  TGClass_GMesImportRecordInfo* values = info.get();
  r->SetRecordClassData(info.release());
  Table->EDIT_ValidateImportData(nullptr);
  ASSERT_NE(values->ValueInfos()->FindValueInfo(0), nullptr);
  EXPECT_EQ(values->ValueInfos()->FindValueInfo(0)->ValidState(), gmivs_IsInValidEmpty);
  // NOTE is just as empty but not required, so it gets no note.
  EXPECT_EQ(values->ValueInfos()->FindValueInfo(1), nullptr);
}

// The import checks all rows of a field in one run: each invalid value keeps its own message
// with its own content, a date text found valid before passes again and an invalid one after
// it still fails.
TEST_F(TableEditTest, ImportCheckGivesEachRowItsOwnOutcome) {
  Fields()->AddDateFieldDef(QStringLiteral("SMPDATE"), QStringLiteral("Date"));
  Fields()->AddField(QStringLiteral("VAL"), QStringLiteral("N"), 10, 2, QStringLiteral("Value"));
  Fields()->AddTextFieldDef(QStringLiteral("TXT"), 3, QStringLiteral("Text"));
  Fields()->AddTimeStampFieldDef(QStringLiteral("STAMP"), QStringLiteral("Stamp"));
  const struct Row {
    const char* values[4];
    // The columns follow the order in which the fields were added. In the second row "1.5a" is no
    // number and "abcd" is one character too long. Empty values pass, as nothing here is required.
    // A bad time inside a time stamp, such as 25:00, gives the date message, not the time message.
    int invalid[4];  // message of each field, 0: valid
  } rows[] = {
      {{"01.02.2020", "1.5", "abc", "29.02.2020 12:00"}, {0, 0, 0, 0}},
      {{"01.02.2020", "1.5a", "abcd", "29.02.2020 12:00"}, {0, kNumbers, kLength, 0}},
      {{"30.02.2020", "2.5b", "ab", "30.02.2020 12:00"}, {kDate, kNumbers, 0, kDate}},
      {{"01.02.2020", "7", "x", "29.02.2020 12:00"}, {0, 0, 0, 0}},
      {{"01.02.202x", "", "", "29.02.2020 1x:00"}, {kDate, 0, 0, kDate}},
      {{"01.02.2020", "", "", "29.02.2020 25:00"}, {0, 0, 0, kDate}},
  };
  for (const TFormatCase& fc : kFormatCases) {
    UseFormat(fc.Settings);
    // These pointers hold for one format only: the table is emptied at the end of each pass, so
    // that the next import check sees just its own six rows.
    std::vector<TGClass_Record*> records;
    for (const Row& row : rows) {
      TGClass_Record* r = Record();
      for (int f = 0; f < 4; ++f) r->SetValue(f, QString::fromLatin1(row.values[f]));
      auto info = TGClass_GMesImportRecordInfo::CreateRoot();
      info->SetRecordState(gmirs_NewImport);
      r->SetRecordClassData(info.release());
      records.push_back(r);
    }
    // A single call covers all rows, so anything wrongly carried over from one row to the next
    // would show in the comparison below.
    Table->EDIT_ValidateImportData(nullptr);
    const QString names[] = {QStringLiteral("Date"), QStringLiteral("Value"), QStringLiteral("Text"),
                             QStringLiteral("Stamp")};
    for (size_t i = 0; i < std::size(rows); ++i) {
      const auto* infos = QuarloDynCast<TGClass_GMesImportRecordInfo>(records[i]->RecordClassData())->ValueInfos();
      for (int f = 0; f < 4; ++f) {
        const auto* value = infos->FindValueInfo(f);
        const int id = rows[i].invalid[f];
        // A note exists only for an invalid value; a valid one leaves none, not even one with a
        // valid state.
        ASSERT_EQ(value != nullptr, id != 0) << fc.Name << " row " << i << " field " << f;
        if (!value) continue;
        EXPECT_EQ(value->ValidState(), gmivs_IsInValid);
        QString content = QString::fromLatin1(rows[i].values[f]);
        // Only the number is shown with the user's separator, "1.5a" becoming "1,5a" under the
        // German format. Date and time stamp texts appear as stored.
        if (f == 1) content.replace(u'.', fc.Settings.DecimalSeparator);
        const QString reason = id == kNumbers ? ResStr(kNumbers)
                               : id == kLength ? ResStrFmt(quint16(kLength), {3})
                                               : ResStrFmt(quint16(kDate), {QString::fromLatin1(rows[i].values[f])});
        EXPECT_EQ(value->ValidMessage(),
                  QStringLiteral("Data field: ") + names[f] + QStringLiteral("\nContent: ") + content +
                      QStringLiteral("\n\n") + reason)
            << fc.Name << " row " << i << " field " << f;
      }
    }
    while (Table->RecordCount() > 0) Table->DeleteRecord(0);
  }
}

TEST_F(TableEditTest, SpellMarksOfAnEdit) {
  TGClass_FieldDef* range = Fields()->AddField(QStringLiteral("CNT"), QStringLiteral("N"), 4, 0, QStringLiteral("Count"));
  TGClass_FieldDef* real = Fields()->AddField(QStringLiteral("VAL"), QStringLiteral("N"), 10, 2, QStringLiteral("Value"));
  TGClass_FieldDef* combo = Fields()->AddTextFieldDef(QStringLiteral("KIND"), 10, QStringLiteral("Kind"));
  Options(range);
  // At most two decimals: "1.25" gets no mark, "1.255" gets one.
  Options(real).SetValidateFloatMaxDec(2);
  combo->SetField_Dic(QStringLiteral("KINDS"));
  combo->SetDictionaryInputType(TVKK_NoEditC);
  TGClass_FieldValidate& v = Options(combo);
  // The content has to be one of the listed items, so "Loam" is marked and "Clay" is not. Empty
  // content is not marked either.
  v.SetValidateType(VDictComboV);
  TStringList items;
  items.Add(QStringLiteral("Clay"));
  v.SetDictionaryLongItems(items);
  struct Case {
    int field;
    const char* content;
    int marks;
  } cases[] = {{0, "12", 0}, {0, "1x", 1}, {1, "1.25", 0}, {1, "1.255", 1}, {2, "Clay", 0}, {2, "Loam", 1}, {2, "", 0}};
  for (const Case& c : cases) {
    // Each case gets a new checker, so the marks counted are those of this content alone.
    TQuarloEditSpellChecker checker;
    checker.SetContent(QString::fromLatin1(c.content));
    TTG_ValidInfo info;
    Prepare(info, c.field);
    Table->Edit_SpellFieldContent(checker, info);
    // ASSERT stops the test on a wrong count, before the first element is read from a list that
    // may be empty.
    ASSERT_EQ(int(checker.SpellElements().size()), c.marks) << c.field << " " << c.content;
    if (c.marks) {
      EXPECT_EQ(checker.SpellElements()[0]->ErrorPosition, 0);
      EXPECT_EQ(checker.SpellElements()[0]->ErrorType, mispct_Error);
      // The single mark starts at position 0 and covers the whole content: for "1x" it is "1x",
      // not just the wrong character.
      EXPECT_EQ(checker.SpellElements()[0]->ErrorString, QString::fromLatin1(c.content));
    }
  }
}
