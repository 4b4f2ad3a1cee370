/*
 * Provides calendar arithmetic, excluded time slots and the events raised when a measured value is
 * tested. Excluded slots exist twice, as stored items and as an editable table: the table is
 * filled from the items at initialisation, and its edits reach the items only through
 * SaveSettings. An event turns its field actions into name=value lines and hands them to the
 * caller's callback when its trigger matches the tested value. The choice lists for events and
 * actions are found by climbing the owners to a database, then going down through data type, field
 * and dictionary.
 */
#include "graphics/dataseq/TG_RegressionSettings.h"

#include <cmath>

#include "base/EXT_EXC.h"
#include "base/StoredDates.h"
#include "dictionaries/TG_Dictionary.h"
#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"

namespace {

// Passed to HasAsParent when a new event picks its default trigger.
constexpr int kTimeLineRegressionID = 1127;
constexpr int kTimeLineGeneratorID = 1357;
constexpr int kCheckedFixedLineID = 1359;

// Shared by the collection classes below; a propsMsg of 0 leaves the message already in the
// options untouched.
void CollectionOptions(TCollectionOptions& o, quint16 propsMsg) {
  o.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  if (propsMsg) o.PropsMsg = propsMsg;
  o.MinItemCount = 0;
}

}  // namespace

// Gives average lengths, suited to comparing durations but not to stepping through a calendar: a
// year is 365.25 days and the default, which also serves months, is 365.25 / 12 = 30.4375. A bound
// of 100 years therefore becomes 36525 days. MoveTimeByUnits does the calendar-true stepping.
double TimeRangeUnitDays(TTimeRange AUnit) {
  switch (AUnit) {
    case tiaxrt_minutes: return 1.0 / 1440;
    case tiaxrt_hours: return 1.0 / 24;
    case tiaxrt_days: return 1;
    case tiaxrt_years: return 365.25;
    default: return 30.4375;
  }
}

// Minutes, hours and days are added as fractions of a day, so 90 minutes add 0.0625. Months and
// years go through the calendar instead. A negative N moves back, and an unknown unit or a date
// that cannot be decoded or encoded returns T unchanged.
TDateTime MoveTimeByUnits(TDateTime T, TTimeRange AUnit, qint64 N) {
  switch (AUnit) {
    case tiaxrt_minutes: return T + double(N) / 1440;
    case tiaxrt_hours: return T + double(N) / 24;
    case tiaxrt_days: return T + double(N);
    case tiaxrt_months:
    case tiaxrt_years: {
      // Years are counted as 12 months each, so both units share the day clamping below: 29
      // February 2024 plus one year gives 28 February 2025.
      const qint64 months = AUnit == tiaxrt_years ? 12 * N : N;
      int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
      if (!DecodeDateTime(T, y, m, d, h, n, s, z)) return T;
      // Counts months from zero so that division yields the year and the remainder the month. For
      // 31 January 2023 plus one month, 2023 * 12 + 0 + 1 = 24277 gives year 2023 and remainder 1,
      // which is February.
      const qint64 total = qint64(y) * 12 + (m - 1) + months;
      const int ny = int(std::clamp<qint64>(total / 12, 1, 9999));
      const int nm = int(total % 12) + 1;
      TDateTime date = 0, time = 0;
      // The day is cut to the length of the target month, so 31 January 2023 lands on 28 February.
      // Repeated single steps then go on from the 28th, whereas one call with N = 2 gives 31
      // March; step from the original date to keep the day.
      if (!TryEncodeDate(ny, nm, std::min(d, DaysInMonth(ny, nm)), date)) return T;
      TryEncodeTime(h, n, s, z, time);
      return CombineDateTime(date, time);
    }
    default: return T;
  }
}

TDateTime RowDateTime(const QString& AText) {
  bool ok = false;
  const double v = AText.trimmed().toDouble(&ok);
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
  if (!ok || !DecodeDateTime(v, y, m, d, h, n, s, z))
    throw EQuarloError::CreateResFmt(19917, {AText});  // "%s is not a valid date and time."
  return v;
}

// --- test settings ---------------------------------------------------------------------------

QString TGClass_RegressionTTestSettings::GetUserClassName() { return ResStr(1545); }
QString TGClass_RegressionChiTestSettings::GetUserClassName() { return ResStr(1545); }
QString TGClass_RegressionFTestSettings::GetUserClassName() { return ResStr(1545); }

// --- exclusion slots -------------------------------------------------------------------------

QString TGClass_Regression_ExcludeTimeSlot::GetUserClassName() {
  return DateTimeToLocaleText(StartDateTime()) + QStringLiteral(" - ") + DateTimeToLocaleText(EndDateTime());
}

QList<TGClass_Regression_ExcludeTimeSlot*> TGClass_Regression_ExcludeTimeSlots::Slots() const {
  return ItemsOf<TGClass_Regression_ExcludeTimeSlot>(this).ToList();
}

// Stores the bounds as given, without ordering them, and does not touch the table form. A slot
// added after the table was built has no row there, so the next TableToClass removes it.
TGClass_Regression_ExcludeTimeSlot* TGClass_Regression_ExcludeTimeSlots::AddSlot(TDateTime AStart, TDateTime AEnd) {
  auto* slot = AddItemOf<TGClass_Regression_ExcludeTimeSlot>(this);
  slot->SetStartDateTime(AStart);
  slot->SetEndDateTime(AEnd);
  return slot;
}

void TGClass_Regression_ExcludeTimeSlots::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // An existing table is kept because it may hold edits not yet carried over to the slots.
  if (FTimeSlotTable) return;
  FTimeSlotTable = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* fields = FTimeSlotTable->TableStructureInstance()->FieldDefs();
  fields->AddField(ResStr(1149), QStringLiteral("N"), 20, 8);
  fields->AddField(ResStr(1150), QStringLiteral("N"), 20, 8);
  for (TGClass_Regression_ExcludeTimeSlot* slot : Slots()) {
    TGClass_Record* rec = FTimeSlotTable->AppendRecord();
    rec->SetValueReal(0, slot->StartDateTime(), 8);
    rec->SetValueReal(1, slot->EndDateTime(), 8);
  }
}

// Drops the table together with any edits that TableToClass has not taken over; the stored slots
// remain.
void TGClass_Regression_ExcludeTimeSlots::FreeRuntime() {
  FTimeSlotTable.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_Regression_ExcludeTimeSlots::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  CollectionOptions(o, 203);
}

void TGClass_Regression_ExcludeTimeSlots::TableToClass() {
  // Without a table there is nothing to take over, and going on would delete the stored slots.
  if (!FTimeSlotTable) return;
  // Slots() returns a separate list, so freeing the items does not disturb the loop. Pointers to
  // slots obtained earlier are invalid from here on.
  for (TGClass_Regression_ExcludeTimeSlot* slot : Slots()) FreeObject(slot);
  for (int r = 0; r < FTimeSlotTable->RecordCount(); ++r) {
    const TGClass_Record* rec = FTimeSlotTable->GetRecord(r);
    double start = rec->GetValueReal(0), end = rec->GetValueReal(1);
    // A NaN bound must be dropped here: start > end would be false and start != end true, so the
    // row would become a slot that matches no time.
    if (std::isnan(start) || std::isnan(end)) continue;
    // A row of 10 and 8 becomes the slot 8 to 10, while the row itself keeps its order.
    // Overlapping or repeated rows each give their own slot.
    if (start > end) std::swap(start, end);
    if (start != end) AddSlot(start, end);
  }
}

// Looks at the stored slots only, so edits in the table count once TableToClass has run. A slot
// whose start lies after its end holds no time.
bool TGClass_Regression_ExcludeTimeSlots::DateTimeInSlots(TDateTime T) const {
  for (const TGClass_Regression_ExcludeTimeSlot* slot : Slots())
    if (slot->StartDateTime() <= T && T <= slot->EndDateTime()) return true;
  return false;
}

QString TGClass_Regression_ExcludeSettings::GetUserClassName() { return ResStr(10155); }

void TGClass_Regression_ExcludeSettings::SaveSettings() {
  if (Regression_ExcludeTimeSlots()) Regression_ExcludeTimeSlots()->TableToClass();
}

QString TGClass_QXMesFrequency::GetUserClassName() { return ResStr(1418); }

// --- events ----------------------------------------------------------------------------------

namespace {

// The database of the nearest owner that is an object frame.
TGClass_Database* EventDatabase(const TG_Quarlo* AFrom) {
  // The search begins at the parent, so AFrom itself is not considered. It ends at the first
  // object frame, even when that frame yields no database; frames further up are not tried.
  for (TG_Quarlo* q = AFrom ? AFrom->ParentQuarlo : nullptr; q; q = q->ParentQuarlo)
    if (auto* frame = dynamic_cast<IQuarloObjectFrame*>(q)) return QuarloDynCast<TGClass_Database>(frame->GetDATA_Database());
  return nullptr;
}

// Accepts null for both arguments and returns null, which lets callers pass on the results of
// their lookups unchecked.
TGClass_MeasurementDataType* EventDataType(TGClass_Database* ADatabase, const TGClass_RegressionMesValueEvent* AEvent) {
  TGClass_MeasurementDescription* description = ADatabase ? ADatabase->MeasurementDescription() : nullptr;
  if (!description || !AEvent) return nullptr;
  return description->DATATYPE_COMPLEX_FindDataType(AEvent->EventDestDataType());
}

}  // namespace

void TGClass_RegressionMesValueEvent::GetPossibleDataTypes(QStringList& AList) const {
  TGClass_Database* database = EventDatabase(this);
  if (TGClass_MeasurementDescription* description = database ? database->MeasurementDescription() : nullptr)
    description->GUI_BuildDataTypesList(QString(), AList, 0);
}

void TGClass_EventFieldAction::GetPossibleDestFieldNames(QStringList& AList) const {
  AList.clear();
  const auto* event = ParentAs<TGClass_RegressionMesValueEvent>(this);
  if (const TGClass_MeasurementDataType* type = EventDataType(EventDatabase(this), event))
    type->FIELDDEFS_GetFieldNames(AList, LtoBit(lbtvo_FieldNames));
}

bool TGClass_EventFieldAction::GetPossibleEventCodes(TStringList& AList, qint32& AItemIndex) const {
  // Both outputs are reset before the first check, so each false return leaves an empty list and
  // index -1.
  AItemIndex = -1;
  AList.Clear();
  if (EventDestField().isEmpty()) return false;
  const auto* event = ParentAs<TGClass_RegressionMesValueEvent>(this);
  if (!event) return false;
  TGClass_Database* database = EventDatabase(this);
  if (!database) return false;
  const TGClass_MeasurementDataType* type = EventDataType(database, event);
  if (!type) return false;
  const TGClass_FieldDef* field = type->FIELDDEFS_DATTYPE_FindFieldDef(EventDestField());
  if (!field || field->Field_Dic().isEmpty()) return false;
  const TGClass_Dictionary* dictionary = database->DICTIONARY_LoadDictionary(field->Field_Dic(), dilopt_IgnoreException);
  if (!dictionary || !dictionary->Codes()) return false;
  const TGClass_DictionaryCodes* codes = dictionary->Codes();
  for (int i = 0; i < codes->CodeCount(); ++i) {
    TGClass_DictionaryCode* code = codes->CodeAt(i);
    if (!code) continue;
    // The list shows the long text, but the selection below compares the code, since EventValue
    // stores the code. If several codes match, the last one sets AItemIndex.
    const int line = AList.AddObject(code->DefaultLong(), code);
    if (code->Code().compare(EventValue(), Qt::CaseInsensitive) == 0) AItemIndex = line;
  }
  // Reaching the dictionary's codes counts as success, even if the list stayed empty or no code
  // equals EventValue.
  return true;
}

QString TGClass_EventFieldAction::GetUserClassName() {
  if (!EventDestField().isEmpty() && !EventValue().isEmpty())
    return EventDestField() + QStringLiteral(" --> ") + EventValue();
  return ResStr(5896);
}

QList<TGClass_EventFieldAction*> TGClass_EventFieldActions::Actions() const {
  return ItemsOf<TGClass_EventFieldAction>(this).ToList();
}

TGClass_EventFieldAction* TGClass_EventFieldActions::AddAction(const QString& AField, const QString& AValue) {
  auto* a = AddItemOf<TGClass_EventFieldAction>(this);
  a->SetEventDestField(AField);
  a->SetEventValue(AValue);
  return a;
}

QString TGClass_EventFieldActions::GetUserClassName() { return ResStr(1119); }

void TGClass_EventFieldActions::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  CollectionOptions(o, 0);
}

void TGClass_RegressionMesValueEvent::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // 255 lies outside the four triggers and means none was chosen yet, so a trigger that was
  // already set is kept. The owner must be in place by now, because the default depends on it.
  if (quint8(EventTrigger()) != kUnsetTrigger) return;
  TEventTrigger trigger = mvet_OnExceed;
  if (HasAsParent(kTimeLineRegressionID) || HasAsParent(kTimeLineGeneratorID)) trigger = mvet_OnExceedOrBelow;
  // Tested last so that it overrides the line above when both kinds of owner are present.
  if (HasAsParent(kCheckedFixedLineID)) trigger = mvet_OnExceed;
  SetEventTrigger(trigger);
}

void TGClass_RegressionMesValueEvent::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8714);
}

QString TGClass_RegressionMesValueEvent::GetUserClassName() { return ResStr(8583); }

// For the actions A=1, B=2, a=3 the result is B=2, a=3: the later action removes the earlier line
// and appends its own at the end. A following action for A with an empty value would leave only
// B=2.
void TGClass_RegressionMesValueEvent::PrepareFieldValueList(QStringList& AList) const {
  AList.clear();
  if (!EventFieldActions()) return;
  for (const TGClass_EventFieldAction* a : EventFieldActions()->Actions()) {
    // The equals sign belongs to the prefix so that a field AB does not remove the line of a field
    // ABC.
    const QString prefix = a->EventDestField() + u'=';
    // Runs backwards because removeAt shifts the entries behind it.
    for (qsizetype i = AList.size() - 1; i >= 0; --i)
      if (AList[i].startsWith(prefix, Qt::CaseInsensitive)) AList.removeAt(i);
    if (!a->EventValue().isEmpty()) AList.append(prefix + a->EventValue());
  }
}

QList<TGClass_RegressionMesValueEvent*> TGClass_RegressionMesValueEvents::Events() const {
  return ItemsOf<TGClass_RegressionMesValueEvent>(this).ToList();
}

TGClass_RegressionMesValueEvent* TGClass_RegressionMesValueEvents::AddEvent() {
  return AddItemOf<TGClass_RegressionMesValueEvent>(this);
}

QString TGClass_RegressionMesValueEvents::GetUserClassName() { return ResStr(8584); }

void TGClass_RegressionMesValueEvents::GetCollectionClassInfo(TCollectionOptions& o) {
  TG_Quarlo::GetCollectionClassInfo(o);
  CollectionOptions(o, 0);
}

void TGClass_RegressionMesValueEvents::CheckAndFireEvents(double v, double hi, double lo, qint32 ASMPID, bool hiCheck,
                                                          bool loCheck, const TValueCheckEvent& AEvent) const {
  if (!AEvent) return;
  QStringList values;
  for (const TGClass_RegressionMesValueEvent* e : Events()) {
    e->PrepareFieldValueList(values);
    // An event without field values has nothing to write and is skipped, whatever its trigger.
    if (values.isEmpty()) continue;
    // A cleared flag switches off its side. A NaN v fails these comparisons and the one for good
    // values, so it fires nothing.
    const bool above = hiCheck && v > hi, below = loCheck && v < lo;
    switch (e->EventTrigger()) {
      case mvet_OnExceed:
        if (above) AEvent(cvt_ToHigh, ASMPID, e->EventDestDataType(), values);
        break;
      case mvet_OnBelow:
        if (below) AEvent(cvt_ToLow, ASMPID, e->EventDestDataType(), values);
        break;
      case mvet_OnExceedOrBelow:
        if (above || below) AEvent(v > hi ? cvt_ToHigh : cvt_ToLow, ASMPID, e->EventDestDataType(), values);
        break;
      case mvet_OnGoodValue:
        // Needs both flags, since a value can only be called good when both bounds apply. With a
        // band of 2 to 5, v = 3 fires, but v = 5 fires no event at all: it is neither above nor
        // strictly inside.
        if (hiCheck && loCheck && lo < v && v < hi) AEvent(cvt_GoodVal, ASMPID, e->EventDestDataType(), values);
        break;
    }
  }
}

// Only mvet_OnExceed and mvet_OnBelow are answered here; events with the other two triggers stay
// silent. A value equal to the limit fires nothing.
void TGClass_RegressionMesValueEvents::CheckAndFireEvents(double v, double limit, qint32 ASMPID,
                                                          const TValueCheckEvent& AEvent) const {
  if (!AEvent) return;
  QStringList values;
  for (const TGClass_RegressionMesValueEvent* e : Events()) {
    e->PrepareFieldValueList(values);
    if (values.isEmpty()) continue;
    if (e->EventTrigger() == mvet_OnExceed && v > limit) AEvent(cvt_ToHigh, ASMPID, e->EventDestDataType(), values);
    if (e->EventTrigger() == mvet_OnBelow && v < limit) AEvent(cvt_ToLow, ASMPID, e->EventDestDataType(), values);
  }
}
