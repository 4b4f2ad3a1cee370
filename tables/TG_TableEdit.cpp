// Record editing of the in-memory table: the texts of the edit controls, taking an edited
// text back, values derived when a field changes, numbering of new tests, the clean-up after
// duplicates, the columns of an edit grid and the update flags for the database layer.

#include <cmath>

#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/Quarlo.FieldDictionaryInput.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableValidateSupport.h"

namespace {

// Case is ignored, so "invname" matches "INVNAME"; B has to be plain Latin-1 text.
bool Same(const QString& A, const char* B) { return A.compare(QLatin1String(B), Qt::CaseInsensitive) == 0; }

// A negative result means that the table lacks the field. The derivation rules below rely on this
// to skip columns that a table does not have.
int FieldIndexOf(const TGClass_Table& ATable, const char* AName) {
  return ATable.GetTableStructure()->FieldDefs()->FindFieldIndex(QLatin1String(AName));
}

// Takes an index from FieldIndexOf as it is. A negative one is dropped here, because the cast
// would turn -1 into 4294967295.
void AddCalculated(TGClass_IDList& AList, int AFieldIndex) {
  if (AFieldIndex >= 0) AList.AddNotExistingID(quint32(AFieldIndex));
}

// Copies the source value into the target field when that exists and is empty.
void CopyWhenEmpty(const TGClass_Table& ATable, TGClass_Record& ARecord, int ASource, const char* ATarget,
                   TGClass_IDList& ACalculated) {
  const int target = FieldIndexOf(ATable, ATarget);
  const QString value = ARecord.GetValue(ASource);
  // An empty source ends here too, so clearing the source neither clears the target nor reports it
  // as calculated.
  if (target < 0 || value.isEmpty() || !ARecord.GetValue(target).isEmpty()) return;
  ARecord.SetValue(target, value);
  AddCalculated(ACalculated, target);
}

// Numbers in stored or edited form ("," or "." decimal).
bool NumberOf(const QString& AText, double& AValue) {
  // The comma becomes a dot before parsing, so "2,5" and "2.5" both give 2.5. AValue may be used
  // only when the result is true.
  QString t = AText.trimmed();
  t.replace(u',', u'.');
  return !t.isEmpty() && TryTextToFloat(t, AValue);
}

// Works out both control texts in one pass, so the two public getters follow the same rules. The
// texts part where a real number is rounded for display while the editor keeps all its decimals,
// and for joined memo input, which leaves ADisplay empty.
void StoredToControls(TGClass_Table& ATable, TGClass_Record* ARecord, int AFieldIndex, QString& AEdit,
                      QString& ADisplay) {
  AEdit = ARecord ? ARecord->GetValue(AFieldIndex) : QString();
  ADisplay.clear();
  TGClass_FieldDef* field = TableFieldDef(ATable, AFieldIndex);
  if (AEdit.isEmpty()) return;
  // Options are prepared on first use and then found on the field definition. A field that still
  // has none shows its stored text unchanged in both controls.
  if (field && !field->ValidateOptions) ATable.GetTableStructure()->PrepareFieldValidationOptions(field);
  if (!field || !field->ValidateOptions) {
    ADisplay = AEdit;
    return;
  }
  const TGClass_FieldValidate& options = *field->ValidateOptions;
  if (options.ValidateJoinedMemoInput()) {
    AEdit = ARecord->GetValueJoinedByFieldNameToControl(field->Field_Name());
    return;
  }
  // The dictionary step comes before the switch, so the formatting by field type works on the
  // converted text and not on the stored code.
  if (field->DictionaryInputType() != TV_NoDict) AEdit = DictionaryContentToControl(*field, AEdit);
  const QChar decimal = FormatSettings().DecimalSeparator;
  QString rounded;
  switch (field->Field_TypeC().unicode()) {
    case u'D': AEdit = StoredDateToLocaleText(AEdit); break;
    case u'N': {
      // The unit is converted first, so that rounding and the count of decimals apply to the
      // number the user sees and not to the stored one.
      AEdit = field->UnitConvertFromBasic(AEdit, FieldAllowUserEditUnit, QString(), false);
      double value = 0;
      if (options.ValidateType() == VRealV && NumberOf(AEdit, value)) {
        if (field->EditExponent()) {
          // With two decimals 12345.678 becomes 1.23E+04. A negative maximum is raised to 0, since
          // a negative precision has another meaning for Qt.
          AEdit = QString::number(value, 'E', qMax(0, int(options.ValidateFloatMaxDec())));
        } else if (!ATable.GetTableStructure()->Description()->AllwaysShowContentDecimals) {
          const int maxDec = options.ValidateFloatMaxDec();
          rounded = QString::number(value, 'f', maxDec);
          rounded.replace(u'.', decimal);
          // With maxDec 2 a value of 2.3456 is displayed as 2.35. The editor gets 2.35 as well,
          // unless the field edits full decimals; then it keeps 2.3456, so that leaving the
          // control does not cut the stored value.
          if (!(field->EditFullDecimals() && DecimalPlacesOfText(AEdit) > maxDec)) AEdit = rounded;
        }
      } else if (options.ValidateType() == VRangeV && NumberOf(AEdit, value) && DecimalPlacesOfText(AEdit) == 0) {
        // Going through an integer normalises the spelling, so 007 becomes 7. Values with decimals
        // do not get here and keep their text.
        AEdit = QString::number(qint64(value));
      }
      AEdit.replace(u'.', decimal);
      break;
    }
    case u'S':
      try {
        AEdit = StoredDateTimeToLocaleText(AEdit, AEdit.size() > 16);
      } catch (const std::exception&) {
        // A damaged time stamp is shown as stored.
      }
      break;
    default: break;
  }
  // Only the rounding branch fills rounded; for the other types the display text equals the edit
  // text.
  ADisplay = rounded.isEmpty() ? AEdit : rounded;
}

}  // namespace

QString TGClass_Table::Edit_ContentToEditControl(TGClass_Record* AEditRecord, int AFieldIndex) {
  QString e, s;
  StoredToControls(*this, AEditRecord, AFieldIndex, e, s);
  return e;
}

QString TGClass_Table::Edit_ContentToDisplayControl(TGClass_Record* AEditRecord, int AFieldIndex) {
  QString e, s;
  StoredToControls(*this, AEditRecord, AFieldIndex, e, s);
  return s;
}

// Brings the edited content into stored form, compares it with the stored value and writes only a
// real difference. The result is true only then, and the record is marked for update and the field
// added to AUpdateFields. Read-only fields and fields with TVQK_Multi input are refused.
bool TGClass_Table::Edit_ContentFromControl(TGClass_Record* AEditRecord, int AFieldIndex, const QString& AEditContent,
                                            TDateTime AEditDateTime, TGClass_IDList* AUpdateFields) {
  TGClass_FieldDef* field = TableFieldDef(*this, AFieldIndex);
  if (!field || !AEditRecord) return false;
  if (!field->ValidateOptions) GetTableStructure()->PrepareFieldValidationOptions(field);
  const TGClass_FieldValidate& options = *field->ValidateOptions;
  if (options.ValidateFieldIsReadOnly() || field->DictionaryInputType() == TVQK_Multi) return false;
  bool changed = false;
  // A date value of 0 counts as not given, and the text is used instead. Emptying a date field
  // therefore goes through the text branch with an empty text.
  if (AEditDateTime > 0 && options.IsCxDateValidation()) {
    switch (options.ValidateType()) {
      case VPxDate:
        // Only the whole day counts: 45000.75 against a stored 45000 is no change.
        if (AEditRecord->GetValueDate(AFieldIndex) != std::floor(AEditDateTime)) {
          AEditRecord->SetValueDate(AFieldIndex, AEditDateTime);
          changed = true;
        }
        break;
      case VPxDateTime:
        if (AEditRecord->GetValueTimeStamp(AFieldIndex) != AEditDateTime) {
          AEditRecord->SetValueTimeStamp(AFieldIndex, AEditDateTime);
          changed = true;
        }
        break;
      case VPxTime:
        // Only the fraction of the day counts: 45000.25 is compared as 0.25, whatever its date.
        if (AEditRecord->GetValueTime(AFieldIndex) != AEditDateTime - std::floor(AEditDateTime)) {
          AEditRecord->SetValueTime(AFieldIndex, AEditDateTime);
          changed = true;
        }
        break;
      default: break;
    }
  } else {
    // Only trailing blanks are cut; leading ones stay part of the content.
    QString t = AEditContent;
    while (!t.isEmpty() && t.back() == u' ') t.chop(1);
    if (options.ValidateJoinedMemoInput()) {
      // The joined input writes its values itself and is given AUpdateFields for that, so it
      // bypasses the SetValue call at the end of this branch.
      changed = AEditRecord->SetValueJoinedByFieldNameFromControl(field->Field_Name(), t, AUpdateFields);
    } else {
      // The text has to be back in stored form before the comparison, because old is read in
      // stored form.
      if (field->DictionaryInputType() != TV_NoDict) t = DictionaryContentFromControl(*field, t);
      const QString old = AEditRecord->GetValue(AFieldIndex);
      switch (field->Field_TypeC().unicode()) {
        case u'D': {
          if (!t.isEmpty()) {
            t = LocaleDateToStoredDate(t);
            // Text that does not convert to a valid stored date of ten characters counts as empty,
            // so it clears a date that was there before.
            if (t.size() != 10 || !IsValidStoredDate(t)) t.clear();
          }
          changed = t != old;
          break;
        }
        case u'N': {
          t = field->UnitConvertToBasic(t, FieldAllowUserEditUnit, QString());
          t.replace(FormatSettings().DecimalSeparator, u'.');
          double a = 0, b = 0;
          const bool bothEmpty = t.isEmpty() && old.isEmpty();
          // Numbers are compared by value: 2.50 against a stored 2.5 is no change, and the record
          // is not marked for update just because of the spelling.
          const bool sameNumber = NumberOf(t, a) && NumberOf(old, b) && a == b;
          changed = !bothEmpty && !sameNumber;
          break;
        }
        case u'S': {
          t = LocaleDateTimeToStoredDateTime(t);
          try {
            // Emptiness is compared first, so two empty texts are equal without being parsed.
            // Otherwise the points in time are compared, and two spellings of one moment are no
            // change.
            changed = t.isEmpty() != old.isEmpty() ||
                      (!t.isEmpty() && StoredTextToDateTime(t) != StoredTextToDateTime(old));
          } catch (const std::exception&) {
            // A stamp that cannot be parsed, new or old, falls back to comparing the texts.
            changed = t != old;
          }
          break;
        }
        default: changed = t != old; break;
      }
      if (changed) AEditRecord->SetValue(AFieldIndex, t);
    }
  }
  if (changed) AEditRecord->SetRecordState(trst_update);
  if (changed && AUpdateFields) AUpdateFields->AddNotExistingID(quint32(AFieldIndex));
  return changed;
}

// Applies the rules that follow from a changed field, chosen by table descriptor, field name and
// table type. The new value must already be in the record, since the rules read it from there.
// Fields written here are added to ACalculatedFields, so that the caller can tell which other
// values have changed.
void TGClass_Table::Edit_FieldContentChanged(TGClass_Record* AEditRecord, int AFieldIndex,
                                             TGClass_IDList& ACalculatedFields) {
  TGClass_FieldDef* field = TableFieldDef(*this, AFieldIndex);
  if (!field || !AEditRecord) return;
  TGClass_TableStructure* structure = GetTableStructure();
  const QString table = structure->StructureDescriptor();
  const QString name = field->Field_Name();
  TGClass_Record& record = *AEditRecord;

  if (Same(table, "SHSTDAGD") && Same(name, "HFINHOEH")) CopyWhenEmpty(*this, record, AFieldIndex, "HFINGHOE", ACalculatedFields);
  if (Same(table, "ABDBSEP3")) {
    static const char* const sources[] = {"GEMEINDESL", "PROJEKTSL", "AUFGEBSL", "BFIRMASL"};
    static const char* const targets[] = {"GEMEINDE", "PROJEKT", "AUFGEB", "BFIRMA"};
    // Both arrays are paired by position: a code in PROJEKTSL puts its long text into PROJEKT. An
    // unknown or empty code writes an empty text, so the text of the previous code does not stay
    // beside the new one.
    for (int i = 0; i < 4; ++i) {
      if (!Same(name, sources[i]) || !field->IsDicField()) continue;
      const int target = FieldIndexOf(*this, targets[i]);
      if (target < 0) break;
      QString text;
      if (TGClass_Dictionary* dictionary = structure->GetFieldDictionary(AFieldIndex))
        if (TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(record.GetValue(AFieldIndex), false))
          text = code->DefaultLong();
      record.SetValue(target, text);
      AddCalculated(ACalculatedFields, target);
    }
  }
  if ((Same(table, "SHSTDAGD") || Same(table, "ABDBHLUG") || Same(table, "ALGBRLP")) && Same(name, "ZCOORDB"))
    CopyWhenEmpty(*this, record, AFieldIndex, "GHOEHE", ACalculatedFields);
  if (Same(table, "DABOGEOA") && Same(name, "UID")) CopyWhenEmpty(*this, record, AFieldIndex, "SUID", ACalculatedFields);
  if (Same(table, "Q1BORLOG")) {
    const int water = FieldIndexOf(*this, "WATERDEPTH");
    const int method = FieldIndexOf(*this, "WDMETHOD");
    if (water >= 0 && method >= 0) {
      // WDMETHOD holds the name of another field of the record, and WATERDEPTH takes over that
      // field's value. An empty or unknown name clears WATERDEPTH.
      if (AFieldIndex == method) {
        const QString named = record.GetValue(method);
        const int source = named.isEmpty() ? -1 : structure->FieldDefs()->FindFieldIndex(named);
        record.SetValue(water, source >= 0 ? record.GetValue(source) : QString());
        AddCalculated(ACalculatedFields, water);
      } else if ((name.contains(QLatin1String("WLM")) || name.contains(QLatin1String("WLR"))) &&
                 name == record.GetValue(method)) {
        // The opposite direction: the measured field itself was edited and is the one WDMETHOD
        // names. This comparison is exact, including case.
        record.SetValue(water, record.GetValue(AFieldIndex));
        AddCalculated(ACalculatedFields, water);
      }
    }
  }

  const quint16 type = structure->Description()->Tab_Type();
  if (type == 9) {
    const int invName = FieldIndexOf(*this, "INVNAME");
    const bool sample = Same(table, "Q1SAMPLE") || Same(table, "Q2SAMPLE") || Same(table, "LBAUTEIL");
    // INVNAME is itself a trigger, so emptying the name proposes a new one. A name that is filled
    // in is left alone.
    if (((sample && Same(name, "TESTTYPE")) || Same(name, "INVZBEG") || Same(name, "INVNAME")) && invName >= 0 &&
        record.GetValue(invName).isEmpty()) {
      const QString id = Edit_GetNewQ1TestID(AEditRecord);
      if (!id.isEmpty()) {
        record.SetValue(invName, id);
        AddCalculated(ACalculatedFields, invName);
      }
    }
    // An empty end depth starts out as the begin depth: 4.5 entered in INVZBEG also gives 4.5 in
    // INVZEND.
    if (Same(name, "INVZBEG")) CopyWhenEmpty(*this, record, AFieldIndex, "INVZEND", ACalculatedFields);
  }
  if (type == 5 || type == 6 || type == 7) {
    const char* target = Same(name, "VFCODE") ? "VFTYP" : Same(name, "ELCODE") ? "ELTYP" : nullptr;
    const int targetIndex = target ? FieldIndexOf(*this, target) : -1;
    const QString code = record.GetValue(AFieldIndex);
    if (targetIndex >= 0 && !code.isEmpty()) {
      QString text;
      const TVAL_InpFldType input = field->DictionaryInputType();
      if (input == TVKK_NoEditK || input == TVKK_EditK) {
        // With these input types the field holds the text itself, followed by a part in brackets.
        // Everything before the first "[" is taken, including a blank in front of it.
        text = code.section(u'[', 0, 0);
      } else if (TGClass_Dictionary* dictionary = structure->GetFieldDictionary(AFieldIndex)) {
        if (TGClass_DictionaryCode* c = dictionary->Codes()->SEARCH_SearchCode(code, false)) text = c->TranslationInputLong();
      }
      // Without a text the target keeps its value, unlike the code and text pairs of ABDBSEP3,
      // which are cleared.
      if (!text.isEmpty()) {
        TGClass_FieldDef* targetField = TableFieldDef(*this, targetIndex);
        if (!targetField->ValidateOptions) structure->PrepareFieldValidationOptions(targetField);
        const int maxLen = targetField->ValidateOptions->ValidateMaxLength();
        // A maximum length of 0 or less means no limit here.
        if (maxLen > 0) text = text.left(maxLen);
        record.SetValue(targetIndex, text);
        record.SetRecordState(trst_update);
        AddCalculated(ACalculatedFields, targetIndex);
      }
    }
  }
}

// Changes the defaults in the field definitions and not in a record, so they stay in force until
// they are set again. DEPTH becomes the current end depth plus 1 without decimals: 12 gives 13,
// and 12.4 also gives 13. If that depth is not readable, the earlier default stays.
void TGClass_Table::Edit_BeforeInsertRecord(TGClass_Record* ACurrentRecord) {
  if (!ACurrentRecord || !Same(GetTableStructure()->StructureDescriptor(), "ASFKERN")) return;
  TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  const int depthTo = GetTableStructure()->GetDepthToFldNr();
  double depth = 0;
  if (TGClass_FieldDef* f = fields->FindFieldDef(QStringLiteral("DEPTH")))
    if (depthTo >= 0 && NumberOf(ACurrentRecord->GetValue(depthTo), depth))
      f->SetField_Def(QString::number(depth + 1, 'f', 0));
  if (TGClass_FieldDef* f = fields->FindFieldDef(QStringLiteral("DESCR"))) f->SetField_Def(QStringLiteral("KLF"));
}

// Proposes a test name: the lowest free number among tests of the same type, or, for types with
// sub-numbering, the number of a test at the same depth with a further letter. The dictionary is
// reached only through the two callbacks. An empty result means that no name can be given, because
// a field, the type or its number is missing.
QString NewQ1TestID(const TGClass_Table& ATable, const TGClass_Record& AEditRecord, const TQ1SampleTypeOf& ASampleType,
                    const TQ1CodeHasType& AHasType) {
  const int testType = FieldIndexOf(ATable, "TESTTYPE");
  const int invName = FieldIndexOf(ATable, "INVNAME");
  const int invBeg = FieldIndexOf(ATable, "INVZBEG");
  if (testType < 0 || invName < 0 || invBeg < 0) return {};
  const QString type = AEditRecord.GetValue(testType);
  if (type.isEmpty()) return {};
  bool subNumbering = false;
  const int number = ASampleType(type, subNumbering);
  if (number < 0) return {};
  double editDepth = 0;
  const bool editDepthOK = NumberOf(AEditRecord.GetValue(invBeg), editDepth);
  QList<qint32> used;
  qint32 candidate = -1;
  QChar letter;
  for (int r = 0; r < ATable.RecordCount(); ++r) {
    const TGClass_Record* other = ATable.GetRecord(r);
    // The edited record must not count itself, and tests of another type have a number series of
    // their own.
    if (other == &AEditRecord || !AHasType(other->GetValue(testType), number)) continue;
    qint32 value = 0;
    QString suffix;
    if (!SplitLeadingInt(other->GetValue(invName), value, suffix)) continue;
    used.append(value);
    double depth = 0;
    // Depths must be exactly equal. When either depth is unreadable, the other test still uses up
    // its number but offers no letter.
    if (subNumbering && editDepthOK && NumberOf(other->GetValue(invBeg), depth) && depth == editDepth) {
      candidate = value;
      if (!suffix.isEmpty()) {
        // The letter after the highest one in use is kept, so gaps are not filled: suffixes A and
        // C lead to D.
        const QChar next = QChar(suffix[0].toUpper().unicode() + 1);
        if (letter.isNull() || next > letter) letter = next;
      }
    }
  }
  // With only test 3 at this depth the result is 3A; with 3 and 3A it is 3B.
  if (candidate >= 0) return QString::number(candidate) + (letter.isNull() ? QChar(u'A') : letter);
  // Gaps are filled from below: with 1, 2 and 4 in use the result is 3.
  qint32 free = 1;
  while (used.contains(free)) ++free;
  return QString::number(free);
}

// The callbacks hold the bare dictionary pointer, which is enough because they are used only
// during this call.
QString TGClass_Table::Edit_GetNewQ1TestID(TGClass_Record* AEditRecord) {
  if (!AEditRecord) return {};
  TGClass_Dictionary* dictionary = GetTableStructure()->GetFieldDictionary(QStringLiteral("TESTTYPE"));
  if (!dictionary) return {};
  return NewQ1TestID(
      *this, *AEditRecord,
      [dictionary](const QString& AType, bool& ASub) { return dictionary->TYPES_GetSampleTypeNumber(AType, ASub); },
      [dictionary](const QString& ACode, int ANumber) { return dictionary->TYPES_CodeHasType(ACode, quint32(ANumber)); });
}

// Empties the values that identify a record, so that a copy does not carry the identity of its
// source. The id field depends on the table type; the GUID and automatic character ids are cleared
// for every type.
static void ClearDuplicateFields(TGClass_Table& ATable, TGClass_Record& ARecord) {
  const quint16 type = ATable.GetTableStructure()->Description()->Tab_Type();
  if (type == 6 || type == 9 || type == 29) ARecord.SetValue(FieldIndexOf(ATable, "INVID"), QString());
  if (type == 17) ARecord.SetValue(FieldIndexOf(ATable, "SMPID"), QString());
  TGClass_FieldDefs* fields = ATable.GetTableStructure()->FieldDefs();
  for (int i = 0; i < fields->Count(); ++i)
    if (Same(fields->Field(i)->Field_Name(), "QUARLOGUID") || fields->Field(i)->IsLocVarAutoCharID)
      ARecord.SetValue(i, QString());
}

void TGClass_Table::Edit_AfterRecordDuplicate(TGClass_Record* AEditRecord) {
  if (AEditRecord) ClearDuplicateFields(*this, *AEditRecord);
}

void TGClass_Table::Edit_AfterRecordsDuplicate() {
  for (int r = 0; r < RecordCount(); ++r) ClearDuplicateFields(*this, *GetRecord(r));
}

// Prepares the copy of a whole object: the class data gets a new GUID, and the identifying columns
// are emptied in all records. Unlike the clean-up of single records it also empties fields marked
// IsLocVarClearField, but leaves INVID and SMPID alone.
void TGClass_Table::BeforeDuplicateObject() {
  if (TG_Quarlo* classData = TableClassData()) classData->GUID_GenerateNew();
  TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  for (int i = 0; i < fields->Count(); ++i) {
    const TGClass_FieldDef* f = fields->Field(i);
    if (!Same(f->Field_Name(), "QUARLOGUID") && !f->IsLocVarAutoCharID && !f->IsLocVarClearField) continue;
    for (int r = 0; r < RecordCount(); ++r) GetRecord(r)->SetValue(i, QString());
  }
}

void TGClass_Table::EDIT_PrepareGridFields(TGClass_IDList& AGridFields, int& AFixedCols) {
  TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  // An empty list stands for all fields in table order; a list that the caller has filled is kept.
  if (AGridFields.Count() == 0)
    for (int i = 0; i < fields->Count(); ++i) AGridFields.AddID(quint32(i));
  int last = fields->GetLastFixedCol();
  if (last < 0 && GetTableStructure()->Description()->Tab_Type() == 9) last = FieldIndexOf(*this, "INVZEND");
  // The count follows the position in the grid list and not the field index: a last fixed field at
  // position 2 gives 3 fixed columns.
  AFixedCols = last < 0 ? 0 : int(AGridFields.IndexOfID(quint32(last))) + 1;
}

bool TGClass_Table::EDIT_CanEditField(int AFieldIndex) {
  // This table option locks every field, whatever the field's own options say.
  if (GetTableStructure()->HasTableOption(4)) return false;
  TGClass_FieldDef* field = TableFieldDef(*this, AFieldIndex);
  if (!field) return false;
  if (!field->ValidateOptions) GetTableStructure()->PrepareFieldValidationOptions(field);
  return !field->ValidateOptions->ValidateFieldIsReadOnly();
}

static bool WrittenAsWhole(quint16 AType) { return AType >= 26 && AType <= 32; }

void TGClass_Table::STATE_ResetUpdateFlags(bool AHasASBVersions, bool ADataSeqHasBlobs) {
  TGClass_TableData* data = TableData();
  data->WasUpdateC = false;
  const quint16 type = GetTableStructure()->Description()->Tab_Type();
  const bool versions = AHasASBVersions && ((type >= 3 && type <= 8) || type == 15);
  // Tables written as a whole, and these types when versions are kept, do not take a new list of
  // record ids here.
  if (!WrittenAsWhole(type) && !versions) {
    data->RecordIDs_Create();
    if (type == 11 && ADataSeqHasBlobs) data->DuplRecIDsLoaded = false;
  }
  data->ResetUpdateFlags();
}

void TGClass_Table::STATE_SetFullUpdateFlags() {
  TGClass_TableData* data = TableData();
  // Every record updated and, with records, the loaded ids forgotten.
  if (RecordCount() > 0) data->RecordIDs_SetAllRecordsAsNewInserted();
  // Set even without records, so that an emptied table also counts as changed.
  data->WasUpdateC = true;
}

// Stores its result in WasUpdateC as well as returning it. A table that may not be edited reports
// no update, even when its records differ.
bool TGClass_Table::STATE_CalculateUpdated() {
  TGClass_TableData* data = TableData();
  const bool updated = GetTableStructure()->Description()->AllowEdit() && data->RecordIDs_HasDelUpdIns();
  data->WasUpdateC = updated;
  return updated;
}

bool TGClass_Table::Edit_ReplaceTableContentInDB() {
  return TableData()->DuplRecIDsLoaded || WrittenAsWhole(GetTableStructure()->Description()->Tab_Type());
}
