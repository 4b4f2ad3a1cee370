// Record editing support of a data type: fixed and identification columns, the INVID
// column as a dictionary field, default values and the sample time stamp of a new record,
// and the "[MESDEFAULTS]" text in which a record's default values are saved and restored.
#include <cmath>

#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "dictionaries/Quarlo.RecordInterface.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {
// Highest record index whose value EDIT_GetDefaultRecordText writes; parameters behind it are
// passed over.
constexpr int kLastDefaultFieldIndex = 1000;

// Gives nullptr for a null pointer and for an object that is no record; the methods below then
// return without doing anything.
IQuarloRecord* RecordOf(TG_Quarlo* ARecord) { return dynamic_cast<IQuarloRecord*>(ARecord); }

// The value of the entry AName of a name=value list (names without regard to case).
QString ListValue(const QStringList& AList, const QString& AName) {
  for (const QString& line : AList) {
    const qsizetype eq = line.indexOf(u'=');
    // The first matching entry wins, and further "=" stay in the returned value. An entry that is
    // missing and one that is blank look the same to the caller.
    if (eq >= 0 && SameText(line.left(eq), AName)) return line.mid(eq + 1);
  }
  return {};
}
}  // namespace

// The results are record indices in the order of kRegistryNames: 3 is SMPNAME, 4 SMPDATE, 5
// SMPTIME. The time stamp option is asked first because SMPDATE then carries the time too and ends
// the fixed part, even when the time option is set. -1 means that none of these columns is in use.
int TGClass_MeasurementDataType::EDIT_GetFixedCol() const {
  if (Option_UseTimpStamp()) return 4;
  if (Option_WithTime()) return 5;
  if (Option_WithDateTime()) return 4;
  if (Option_WithName()) return 3;
  return -1;
}
// Each insertion goes to the front, so the columns are added from last to first. With all of them
// the list begins INVID, SMPNAME, SMPDATE, SMPTIME; reordering the steps would reorder the grid.
void TGClass_MeasurementDataType::EDIT_CheckAddIdentFields(TGClass_IDList& AGridFields, bool AShowINVID) const {
  if (Option_WithDateTime()) {
    if (Option_WithTime() && !Option_UseTimpStamp()) AGridFields.AtInsertID(0, MesFieldIndex::SMPTIME);
    AGridFields.AtInsertID(0, MesFieldIndex::SMPDATE);
  }
  if (Option_WithName() && !INFO_IsGeotechnical()) AGridFields.AtInsertID(0, MesFieldIndex::SMPNAME);
  if (AShowINVID) AGridFields.AtInsertID(0, MesFieldIndex::INVID);
}
void TGClass_MeasurementDataType::EDIT_PrepareSubDataTypeFields(const TGClass_TableStructure& AStructure,
                                                                TGClass_IDList& AGridFields) const {
  const TGClass_FieldDefs* fields = AStructure.FieldDefs();
  if (!fields) return;
  for (int i = 0; i < fields->Count(); ++i) {
    const QString name = fields->Field(i)->Field_Name().toUpper();
    if (name == u"INVID" || name == u"INVTYPE" || name == u"SMPID" || name == u"PARSMPID" || name == u"QUARLOGUID")
      continue;
    if (name == u"SMPNAME" && !(Option_WithName() && !INFO_IsGeotechnical())) continue;
    if (name == u"SMPDATE" && !Option_WithDateTime()) continue;
    if (name == u"SMPTIME" && !(Option_WithDateTime() && Option_WithTime())) continue;
    // The ID is the field's position in AStructure, not a MesFieldIndex value, so the list fits
    // only this structure.
    AGridFields.AddID(quint32(i));
  }
}
void TGClass_MeasurementDataType::EDIT_PrepareINVIDField(TGClass_TableStructure& AStructure,
                                                         const QString& ADictionaryDesc, bool AReadOnly) const {
  TGClass_FieldDefs* fields = AStructure.FieldDefs();
  TGClass_FieldDef* invid = fields ? fields->FindFieldDef(QStringLiteral("INVID")) : nullptr;
  if (!invid) return;
  invid->SetField_Dic(ADictionaryDesc);
  bool codeField = false;
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  // Without a registration or a matching dictionary codeField stays false and INVID becomes a
  // drop-down field.
  if (TGClass_Dictionary* dictionary = registration ? registration->GetDictionaryByDescriptor(ADictionaryDesc) : nullptr) {
    bool empty = true;
    const bool unique = dictionary->SEARCH_UniqueDinCodes(empty);
    if (dictionary->Description()) dictionary->Description()->SetDisplayName(invid->Field_Long());
    // A MaxLongLen of 40 gives the format "43"; 0 leaves the existing format alone.
    if (dictionary->MaxLongLen > 0) invid->SetField_Fmt(QString::number(dictionary->MaxLongLen + 3));
    // An empty dictionary has no codes to type, so unique codes count only when there are some.
    codeField = unique && !empty;
  }
  invid->SetIsRequired(true);
  invid->SetDictionaryCodeToDB(true);
  if (codeField) {
    invid->SetDictionaryDropDown(false);
    invid->SetDictionaryOneCodeOnly(true);
    invid->SetDictionaryRecodeDefaultText(true);
  } else {
    invid->SetDictionaryDropDown(true);
    invid->SetDictionaryEditLongText(false);
  }
  // One column is marked as the last fixed one: INVID itself when it is read-only or no other
  // fixed column is in use, otherwise the column from EDIT_GetFixedCol. That index counts in
  // record order, so AStructure must hold its fields in that order.
  if (AReadOnly) {
    invid->SetIsReadOnly(true);
    invid->SetIsLastFixedCol(true);
  } else if (EDIT_GetFixedCol() == -1) {
    invid->SetIsLastFixedCol(true);
  } else if (TGClass_FieldDef* last = fields->Field(EDIT_GetFixedCol())) {
    last->SetIsLastFixedCol(true);
  }
}
void TGClass_MeasurementDataType::EDIT_SetRecordDefaults(TG_Quarlo* ARecord) const {
  IQuarloRecord* record = RecordOf(ARecord);
  if (!record) return;
  int index = MesFieldIndex::ParameterStart;
  ForEachParam([&](TGClass_MeasurementParameterGroup*, TGClass_FieldDef* f) {
    // A parameter that takes over the last value keeps what the record holds. The index still
    // moves on, otherwise the defaults after it would land one field too early.
    if (!f->MesParamLastValueDefault()) record->SetValue(index, f->Field_Def());
    ++index;
  });
}
void TGClass_MeasurementDataType::EDIT_SetRecordTimeStamp(TG_Quarlo* ARecord, TDateTime AValue) const {
  IQuarloRecord* record = RecordOf(ARecord);
  if (!record) return;
  if (INFO_UseTimeStamp())
    record->SetValueTimeStamp(MesFieldIndex::SMPDATE, AValue);
  else
    record->SetValueTimeStamp(MesFieldIndex::SMPDATE, MesFieldIndex::SMPTIME, AValue);
}
void TGClass_MeasurementDataType::EDIT_GetDefaultRecordText(TG_Quarlo* ARecord, QStringList& AList) const {
  IQuarloRecord* record = RecordOf(ARecord);
  if (!record) return;
  AList << QStringLiteral("[MESDEFAULTS]") << QStringLiteral("[") + Descriptor() + QStringLiteral("]");
  AList << QStringLiteral("SMPNAME=") + record->GetValue(MesFieldIndex::SMPNAME);
  const TDateTime stamp = record->GetValueTimeStamp(MesFieldIndex::SMPDATE, MesFieldIndex::SMPTIME);
  // The whole part of the stamp is the day and the fraction the time. 45000.5 gives both, 45000.0
  // writes an empty SMPTIME, so midnight is saved as no time; NaN leaves both empty.
  const bool hasDate = !std::isnan(stamp) && std::floor(stamp) != 0;
  const bool hasTime = !std::isnan(stamp) && stamp - std::floor(stamp) != 0;
  AList << QStringLiteral("SMPDATE=") + (hasDate ? DateToStoredText(std::floor(stamp)) : QString());
  AList << QStringLiteral("SMPTIME=") + (hasTime ? TimeToStoredTextHM(stamp) : QString());
  int index = MesFieldIndex::ParameterStart;
  ForEachParam([&](TGClass_MeasurementParameterGroup*, TGClass_FieldDef* f) {
    // Counted before the early returns, so that a skipped or empty parameter does not shift the
    // ones behind it.
    const int i = index++;
    if (i > kLastDefaultFieldIndex) return;
    const QString value = record->GetValue(i);
    if (value.isEmpty()) return;
    QString line = f->Field_Name() + u'=' + value;
    // The "=" is added even when the unit is empty ("PH=7.2="), so EDIT_SetDefaultRecordText can
    // cut a numeric value at its last "=".
    if (f->Field_Type() == QStringLiteral("N")) line += u'=' + f->Field_Unit();
    AList << line;
  });
}
void TGClass_MeasurementDataType::EDIT_SetDefaultRecordText(TG_Quarlo* ARecord, const QStringList& AList) const {
  IQuarloRecord* record = RecordOf(ARecord);
  if (!record) return;
  // A text without an SMPNAME entry clears the name of the record.
  record->SetValue(MesFieldIndex::SMPNAME, ListValue(AList, QStringLiteral("SMPNAME")));
  const QString dateText = ListValue(AList, QStringLiteral("SMPDATE"));
  const QString timeText = ListValue(AList, QStringLiteral("SMPTIME"));
  // A part that is missing or not valid adds nothing; with neither part the record is given the
  // stamp 0.
  TDateTime stamp = 0;
  if (!dateText.isEmpty() && IsValidStoredDate(dateText)) stamp += StoredDateToDate(dateText);
  if (!timeText.isEmpty() && IsValidStoredTime(timeText)) stamp += StoredTextToTime(timeText);
  EDIT_SetRecordTimeStamp(ARecord, stamp);
  // Parameters the text does not name keep the value they have in the record.
  for (const QString& line : AList) {
    // The name runs to the first "="; a value may hold "=" itself. Only a numeric
    // parameter carries a unit, after the last "=".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    int index = -1;
    const TGClass_FieldDef* f = FIELDDEFS_DATTYPE_FindFieldDef(line.left(eq), index);
    // Fixed columns lie below ParameterStart and are skipped here; name, date and time were
    // already set above.
    if (!f || index < MesFieldIndex::ParameterStart) continue;
    QString value = line.mid(eq + 1);
    if (f->Field_Type() == QStringLiteral("N")) {
      // "COND=12=mS" leaves "12=mS" after the name and "12" after this cut. A numeric value
      // without a unit part stays whole.
      const qsizetype unit = value.lastIndexOf(u'=');
      if (unit >= 0) value.truncate(unit);
    }
    record->SetValue(index, value);
  }
}
