/*
 * Keeps a table's columns as a collection of field definitions and answers questions about them:
 * finding, adding, copying, deleting, numbering, comparing and listing them for SQL. A field
 * stores a type letter, length and decimals, and its logical type is derived from those three; a
 * static table gives the defaults per type, so the setters and the derivation must agree. Lookups
 * scan in collection order and yield the first match, with -1 or a null field for a miss. Adding
 * narrows lengths and counts with a check before the collection changes. Field counts are stored
 * values, separate from position, and need renumbering after inserts or removals.
 */
#include "tables/TG_FieldDefs.h"

#include "tables/TG_FieldValidate.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_RecordValues.h"
#include "tables/TG_TableDescription.h"

#include <QRegularExpression>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "dictionaries/TG_ParameterViews.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

namespace {
// Text resource ids, handed to ResStr, SetupFromResource or CreateResFmt. For the errors, the
// arguments at the throw belong to that text, so id and argument list change together.
constexpr quint16 QX_ValueOutOfRange = 1639;
constexpr quint16 QX_DataFields = 1119;
constexpr quint16 QX_TableTooFewColumns = 1887;
constexpr quint16 QX_ColumnNotFound = 1888;
constexpr quint16 QX_FieldDataTypeNot = 1916;
constexpr quint16 QX_FieldDimensionMust = 1917;
constexpr quint16 QX_QuarloProjectID = 2126;
constexpr quint16 QX_History = 5841;
constexpr quint16 QX_InvalidSQLName = 30041;
constexpr int kCompareTableStructureClassID = 1533;

// Indexed by TQuarloFieldType through FieldTypeSlot, so the rows must keep the order of that enum,
// with the unknown type last. Letter, default length and default decimals must also derive the
// row's own type in DeriveFieldType: N 10,0 gives an integer, N 20,4 a double.
const std::array<TQuarloFieldTypeInfo, 8> kFieldTypes{{
    {QLatin1Char('C'), 50, 254, 0},
    {QLatin1Char('N'), 10, 10, 0},
    {QLatin1Char('N'), 20, 20, 4},
    {QLatin1Char('D'), 10, 10, 0},
    {QLatin1Char('S'), 20, 20, 10},
    {QLatin1Char('B'), 0, 0, 0},
    {QLatin1Char('M'), 0, 0, 0},
    {QLatin1Char('U'), 0, 0, 0},
}};

struct THisDef {
  const char* Name;
  const char* Letter;
  quint8 Len;
  // Resource id of the caption part that follows the history text and ": ".
  quint16 Caption;  // 0: "ID"
  quint32 Opt;
};
// Listed back to front: PrepareForHistory inserts each row at index 0, so the finished table
// starts HISID, HISDATE, HISTIME, DB_USER.
const std::array<THisDef, 4> kHisDefs{{
    {"DB_USER", "C", 30, 3001, 0},
    {"HISTIME", "C", 5, 1945, 0},
    {"HISDATE", "D", 8, 1944, 0},
    {"HISID", "N", 10, 0, FieldOpt::HasIndex | FieldOpt::HasUniqueIndex},
}};

// What a type's letter, default length and default decimals give, per type: its letter
// as a text (one shared text instead of a new one per field) and the type they derive.
struct TFieldTypeDefaults {
  std::array<QString, std::tuple_size_v<decltype(kFieldTypes)>> Letters;
  std::array<TQuarloFieldType, std::tuple_size_v<decltype(kFieldTypes)>> Derived;
};
// Built on first use by running DeriveFieldType over kFieldTypes, then shared. Deriving here
// instead of writing the types down a second time keeps this table in step with the derivation
// rule.
const TFieldTypeDefaults& FieldTypeDefaults() {
  static const TFieldTypeDefaults defaults = [] {
    TFieldTypeDefaults d;
    for (std::size_t i = 0; i < kFieldTypes.size(); ++i) {
      d.Letters[i] = QString(kFieldTypes[i].Letter);
      d.Derived[i] = DeriveFieldType(d.Letters[i], kFieldTypes[i].DefaultLen, kFieldTypes[i].DefaultDec);
    }
    return d;
  }();
  return defaults;
}
// Values above quardft_Unknown fall back to the unknown row, which keeps the index inside the
// tables at the upper end.
std::size_t FieldTypeSlot(TQuarloFieldType AType) { return std::size_t(qMin<int>(AType, quardft_Unknown)); }

// The default format of a double of that length and decimals ("20.4"); the last one made
// on the thread is kept, since fields of one kind follow each other.
QString DoubleFormatText(quint8 ALen, quint8 ADec) {
  // Real keys are zero or more, so -1 makes the first call on a thread build its text.
  thread_local int lastKey = -1;
  thread_local QString lastText;
  // Length in the high byte, decimals in the low one, so two different pairs can't share a key: 20
  // and 4 give 20 * 256 + 4 = 5124.
  const int key = ALen << 8 | ADec;
  if (key != lastKey) {
    lastText = QString::number(ALen) + QLatin1Char('.') + QString::number(ADec);
    lastKey = key;
  }
  return lastText;
}

}  // namespace

const TQuarloFieldTypeInfo& FieldTypeInfo(TQuarloFieldType AType) {
  return kFieldTypes[FieldTypeSlot(AType)];
}

// The first character alone decides, and it is case-sensitive. For "N" the size matters too: 10,0
// is an integer, while 11,0 and 10,2 are doubles. An empty letter counts as text, an unlisted one
// as unknown.
TQuarloFieldType DeriveFieldType(const QString& ALetter, int ALen, int ADec) {
  if (ALetter.isEmpty()) return quardft_Text;
  switch (ALetter.at(0).unicode()) {
    case 'C': return quardft_Text;
    case 'N': return (ADec > 0 || ALen > 10) ? quardft_Double : quardft_Int;
    case 'D': return quardft_Date;
    case 'S': return quardft_TimeStamp;
    case 'B': return quardft_Blob;
    case 'M': return quardft_Memo;
    default: return quardft_Unknown;
  }
}

// Takes a wide integer so that an oversized value is still visible here: 256 throws, where a plain
// cast to quint8 would turn it into 0.
quint8 CheckedFieldByte(qint64 AValue) {
  if (AValue < 0 || AValue > 255) throw EQuarloError::CreateResFmt(QX_ValueOutOfRange, {0, 255});
  return quint8(AValue);
}
// The 16-bit counterpart, used for field counts; 65535 passes and 65536 throws.
quint16 CheckedFieldWord(qint64 AValue) {
  if (AValue < 0 || AValue > 65535) throw EQuarloError::CreateResFmt(QX_ValueOutOfRange, {0, 65535});
  return quint16(AValue);
}

// The list is filled once from the included file, whose content must therefore be valid
// initializer entries. Callers get a reference to the shared list.
const QStringList& ReservedFieldNames() {
  static const QStringList words{
#include "tables/ReservedFieldNames.inc"
  };
  return words;
}
bool IsReservedFieldName(const QString& AName) {
  for (const QString& w : ReservedFieldNames())
    if (SameText(AName, w)) return true;
  return false;
}

// --- TGClass_FieldDef

void TGClass_FieldDef::InitParameterViews() { InitQuarloClass(TGClass_ParameterViews::StaticClass(), 20); }

// Prefers the text in the user's language; an empty translation, or a field without localized
// strings, falls back to the plain caption.
QString TGClass_FieldDef::Field_Long() const {
  if (TGClass_LocalizeStrings* t = Field_LongLocalizeStrings()) {
    const QString s = t->GetUIString(UserLanguage);
    if (!s.isEmpty()) return s;
  }
  return Field_LongPlain();
}
// Writes through the same localized strings object that Field_Long reads first, under
// gstr_automatic rather than a particular language.
void TGClass_FieldDef::SetField_Long(const QString& V) {
  if (TGClass_LocalizeStrings* t = Field_LongLocalizeStrings()) t->SetString(gstr_automatic, V);
}
// Replaces letter, length and decimals together so they derive a consistent type. A caller that
// wants another length has to set it afterwards, as AddTextFieldDef does. A format already present
// is kept; for a double without one the result is N, 20, 4 and "20.4".
void TGClass_FieldDef::SetFieldTypeType(TQuarloFieldType AType) {
  const TQuarloFieldTypeInfo& info = FieldTypeInfo(AType);
  const std::size_t slot = FieldTypeSlot(AType);
  SetField_Type(FieldTypeDefaults().Letters[slot]);
  SetField_Len(info.DefaultLen);
  SetField_Dec(info.DefaultDec);
  // The default format as SetDefaultDoubleFormat gives it, from the values just set.
  if (info.Letter == QLatin1Char('N') && FieldTypeDefaults().Derived[slot] == quardft_Double && Field_Fmt().isEmpty())
    SetField_Fmt(DoubleFormatText(info.DefaultLen, info.DefaultDec));
}
// Fills the format from the field's current type, length and decimals, so it must run after those
// are set. It leaves an existing format alone, which makes repeated calls harmless: N 12,3 gets
// "12.3" once.
void TGClass_FieldDef::SetDefaultDoubleFormat() {
  // Only the letter "N" derives a double: the length and decimals are read for it alone.
  const QString type = Field_Type();
  if (type.isEmpty() || type.at(0) != QLatin1Char('N')) return;
  const quint8 len = Field_Len(), dec = Field_Dec();
  if (DeriveFieldType(type, len, dec) == quardft_Double && Field_Fmt().isEmpty())
    SetField_Fmt(DoubleFormatText(len, dec));
}

// --- TGClass_FieldDefs

QString TGClass_FieldDefs::GetUserClassName() { return ResStr(QX_DataFields); }

// The lookups pass their -1 straight in here, and the callers test the result for null instead of
// checking the index first.
TGClass_FieldDef* TGClass_FieldDefs::Field(int Index) const {
  return ItemAs<TGClass_FieldDef>(this, Index);
}

// Compares the complete stored name, including a prefix such as the part before ':'. With
// duplicate names the lowest index wins.
int TGClass_FieldDefs::FindFieldIndex(const QString& FieldName) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Field(i)->Field_Name(), FieldName)) return i;
  return -1;
}
TGClass_FieldDef* TGClass_FieldDefs::FindFieldDef(const QString& FieldName) const {
  return Field(FindFieldIndex(FieldName));
}
// Ignores a prefix up to the first ':' in the stored name, so "DEPTH" finds "T:DEPTH". The wanted
// name is not stripped and has to come without prefix.
int TGClass_FieldDefs::FindTableFieldIndex(const QString& FieldName) const {
  for (int i = 0; i < Count(); ++i) {
    const QString n = Field(i)->Field_Name();
    const qsizetype p = n.indexOf(QLatin1Char(':'));
    if (SameText(p < 0 ? n : n.mid(p + 1), FieldName)) return i;
  }
  return -1;
}
// Looks for the complete name in the whole collection before trying the part after the first '.'.
// With fields "A.X" and "X", a search for "X" therefore gives index 1, not 0.
int TGClass_FieldDefs::FindAnyFieldIndex(const QString& FieldName) const {
  const int found = FindFieldIndex(FieldName);
  if (found >= 0) return found;
  for (int i = 0; i < Count(); ++i) {
    const QString n = Field(i)->Field_Name();
    const qsizetype p = n.indexOf(QLatin1Char('.'));
    if (SameText(p < 0 ? QString() : n.mid(p + 1), FieldName)) return i;
  }
  return -1;
}
// Ids need not be unique for this to work; the first field carrying the id is returned, or null.
TGClass_FieldDef* TGClass_FieldDefs::FindFieldDefByParamId(qint32 AParamId) const {
  for (int i = 0; i < Count(); ++i)
    if (Field(i)->Param_ID() == AParamId) return Field(i);
  return nullptr;
}
bool TGClass_FieldDefs::HasField(TQuarloFieldType AFieldType) const {
  for (int i = 0; i < Count(); ++i)
    if (Field(i)->FieldType() == AFieldType) return true;
  return false;
}
QString TGClass_FieldDefs::GetFieldName(int FieldIndex) const {
  const TGClass_FieldDef* f = Field(FieldIndex);
  return f ? f->Field_Name() : QString();
}
// Runs to the end on purpose: if several fields carry the flag, the rightmost one counts. The
// result is -1 if none does.
int TGClass_FieldDefs::GetLastFixedCol() const {
  int last = -1;
  for (int i = 0; i < Count(); ++i)
    if (Field(i)->HasOption(FieldOpt::IsLastFixedCol)) last = i;
  return last;
}
QString TGClass_FieldDefs::GetOffsetFieldName() const {
  for (int i = 0; i < Count(); ++i)
    if (Field(i)->HasOption(FieldOpt::IsMesParamOffset)) return Field(i)->Field_Name();
  return {};
}
// Position matters: A,B and B,A differ. Types, lengths and captions are not looked at;
// CompareFieldDefs covers type and size.
bool TGClass_FieldDefs::HasSameFields(const TGClass_FieldDefs& CompareFields) const {
  if (Count() != CompareFields.Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (!SameText(Field(i)->Field_Name(), CompareFields.Field(i)->Field_Name())) return false;
  return true;
}

// Relies on the new item being added at the end, which is why the last index is the field to
// return.
TGClass_FieldDef* TGClass_FieldDefs::AppendNew() {
  AddClassToCollection(TGClass_FieldDef::StaticClass());
  return Field(Count() - 1);
}
// The source must not be null. The physical type and index are set explicitly on the copy, so they
// arrive whatever the collection's own copying transfers.
TGClass_FieldDef* TGClass_FieldDefs::AppendCopy(const TGClass_FieldDef* Source) {
  AddClassCopyToCollection(const_cast<TGClass_FieldDef*>(Source));
  TGClass_FieldDef* f = Field(Count() - 1);
  f->PhysicalDataType = Source->PhysicalDataType;
  f->PhysicalIndex = Source->PhysicalIndex;
  return f;
}

// The base of the AddField overloads. The count is stored as given, not derived from the position,
// so callers passing 0 may need RenumberFieldCnt later.
TGClass_FieldDef* TGClass_FieldDefs::AddField(const QString& Name, const QString& Type, qint64 Len,
                                              qint64 Dec, qint64 Cnt, quint32 Opt, const QString& Long) {
  // Check the narrowed values before anything is added.
  const quint8 len = CheckedFieldByte(Len);
  // A decimals value of 256 stops here with the collection still unchanged; after AppendNew the
  // throw would leave a half-filled field behind.
  const quint8 dec = CheckedFieldByte(Dec);
  const quint16 cnt = CheckedFieldWord(Cnt);
  TGClass_FieldDef* f = AppendNew();
  f->SetField_Name(Name);
  f->SetField_Type(Type);
  f->SetField_Len(len);
  f->SetField_Dec(dec);
  f->SetField_Cnt(cnt);
  f->SetField_Opt(Opt);
  f->SetField_Long(Long);
  // Comes last because it reads the type, length and decimals set above.
  f->SetDefaultDoubleFormat();
  return f;
}
TGClass_FieldDef* TGClass_FieldDefs::AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec) {
  return AddField(Name, Type, Len, Dec, 0, 0, Name);
}
// Shared path of the typed adds: an empty caption is replaced by the name, and length and decimals
// come from the type's defaults.
TGClass_FieldDef* TGClass_FieldDefs::AddTyped(const QString& Name, const QString& Long, TQuarloFieldType AType) {
  TGClass_FieldDef* f = AppendNew();
  f->SetField_Name(Name);
  f->SetField_Long(Long.isEmpty() ? Name : Long);
  f->SetFieldTypeType(AType);
  return f;
}
TGClass_FieldDef* TGClass_FieldDefs::AddTextFieldDef(const QString& Name, qint64 Len, const QString& Long) {
  const quint8 len = CheckedFieldByte(Len);
  TGClass_FieldDef* f = AddTyped(Name, Long, quardft_Text);
  // Must follow AddTyped, which has just written the default text length of 50.
  f->SetField_Len(len);
  return f;
}
TGClass_FieldDef* TGClass_FieldDefs::AddMemoFieldDef(const QString& Name, const QString& Long) {
  return AddTyped(Name, Long, quardft_Memo);
}
TGClass_FieldDef* TGClass_FieldDefs::AddIntFieldDef(const QString& Name, const QString& Long) {
  TGClass_FieldDef* f = AddTyped(Name, Long, quardft_Int);
  // AddTyped leaves this option to its callers, so the numeric adds switch it on themselves;
  // AppendPhysical does the same for numeric columns.
  f->SetOption(FieldOpt::MesParamNegativeAllowed, true);
  return f;
}
TGClass_FieldDef* TGClass_FieldDefs::AddDoubleFieldDef(const QString& Name, const QString& Long) {
  TGClass_FieldDef* f = AddTyped(Name, Long, quardft_Double);
  f->SetOption(FieldOpt::MesParamNegativeAllowed, true);
  return f;
}
TGClass_FieldDef* TGClass_FieldDefs::AddDateFieldDef(const QString& Name, const QString& Long) {
  return AddTyped(Name, Long, quardft_Date);
}
TGClass_FieldDef* TGClass_FieldDefs::AddTimeStampFieldDef(const QString& Name, const QString& Long) {
  return AddTyped(Name, Long, quardft_TimeStamp);
}
// Appends FLD1 to FLD255 as texts of length 254. Their stored counts stay 0, since the short
// AddField passes no count.
void TGClass_FieldDefs::AddStringFields() {
  for (int i = 1; i <= 255; ++i) AddField(QStringLiteral("FLD") + QString::number(i), QStringLiteral("C"), 254, 0);
}
// Does nothing if PRJ_ID exists at any position, so a repeated call adds no second one. Otherwise
// the field goes in front, which shifts the others by one and makes the renumbering necessary.
void TGClass_FieldDefs::AddFieldPrjID() {
  if (HasField(QStringLiteral("PRJ_ID"))) return;
  InsertClassToCollection(0, TGClass_FieldDef::StaticClass());
  TGClass_FieldDef* f = Field(0);
  f->SetField_Name(QStringLiteral("PRJ_ID"));
  f->SetField_Type(QStringLiteral("C"));
  f->SetField_Len(6);
  f->SetField_Cnt(1);
  f->SetField_Opt(FieldOpt::HasIndex);
  if (TGClass_LocalizeStrings* t = f->Field_LongLocalizeStrings()) t->SetupFromResource(QX_QuarloProjectID);
  RenumberFieldCnt();
}
// Goes by position, not by name: the caller must know that field 0 is the project field, where
// AddFieldPrjID inserts it.
void TGClass_FieldDefs::RemoveFieldPrjID() {
  if (Count() == 0) return;
  FreeI(Field(0));
  RenumberFieldCnt();
}
// An unknown name is ignored. The counts of later fields are not adjusted: removing the second of
// three leaves 1 and 3, and FldCntOK then reports false until RenumberFieldCnt runs.
void TGClass_FieldDefs::RemoveField(const QString& FieldName) {
  if (TGClass_FieldDef* f = FindFieldDef(FieldName)) FreeI(f);
}
void TGClass_FieldDefs::RemoveUniqueIndexes() {
  for (int i = 0; i < Count(); ++i) Field(i)->SetOption(FieldOpt::HasUniqueIndex, false);
}
// Rebuilds this collection as the history layout of Source: the history fields first, then copies
// of the source fields. Source has to be a different collection, because this one is emptied
// before the copying starts.
void TGClass_FieldDefs::PrepareForHistory(const TGClass_FieldDefs& Source) {
  while (Count() > 0) FreeI(Field(Count() - 1));
  for (int i = 0; i < Source.Count(); ++i) AppendCopy(Source.Field(i));
  // Has to run before the history fields are inserted; afterwards it would also clear the unique
  // index that HISID brings along.
  RemoveUniqueIndexes();
  for (const THisDef& h : kHisDefs) {
    // Inserting at 0 pushes the earlier rows down, which is what reverses the order of kHisDefs.
    InsertClassToCollection(0, TGClass_FieldDef::StaticClass());
  TGClass_FieldDef* f = Field(0);
    f->SetField_Name(QString::fromLatin1(h.Name));
    f->SetField_Type(QString::fromLatin1(h.Letter));
    f->SetField_Len(h.Len);
    f->SetField_Opt(h.Opt);
    f->SetField_Long(ResStr(QX_History) + QStringLiteral(": ") +
                     (h.Caption ? ResStr(h.Caption) : QStringLiteral("ID")));
  }
  // Every insert moved the copied fields, so the counts taken over from Source no longer match
  // their positions.
  RenumberFieldCnt();
}

// Counts are 1-based: the field at index 0 gets 1. FldCntOK tests exactly this numbering.
void TGClass_FieldDefs::RenumberFieldCnt() {
  for (int i = 0; i < Count(); ++i) Field(i)->SetField_Cnt(i + 1);
}
// An empty collection passes.
bool TGClass_FieldDefs::FldCntOK() const {
  for (int i = 0; i < Count(); ++i)
    if (Field(i)->Field_Cnt() != i + 1) return false;
  return true;
}
// The result is -1 for an empty collection, which keeps it apart from fields whose counts are all
// 0.
int TGClass_FieldDefs::GetHighestFieldCnt() const {
  int highest = -1;
  for (int i = 0; i < Count(); ++i) highest = qMax<int>(highest, Field(i)->Field_Cnt());
  return highest;
}
// Counting restarts whenever the group differs from the previous field's, so the fields of a group
// must be adjacent to be numbered through: groups A, A, B, A give 1, 2, 1, 1.
void TGClass_FieldDefs::RenumberFldCntStructureGroups() {
  int n = 0;
  QString group;
  for (int i = 0; i < Count(); ++i) {
    const QString g = Field(i)->Field_Grp();
    n = (i == 0 || g != group) ? 1 : n + 1;
    group = g;
    Field(i)->SetField_Cnt(n);
  }
}
// Turns a requested last index into a usable one. With five fields, 2 stays 2, while -1 and 9 both
// give 4; an empty collection gives -1, so a loop up to the result does not run.
int TGClass_FieldDefs::CheckMaxField(int AMaxField) const {
  const int last = Count() - 1;
  return (AMaxField >= 0 && AMaxField < last) ? AMaxField : last;
}
// A name ending in '1' stands for a text spread over numbered fields. With MEMO1 and MEMO2 of 254
// and MEMO3 of 100, "MEMO1" gives 608. Another name gives that field's own length, and a missing
// field counts as 0.
int TGClass_FieldDefs::JoinedMemoLength(const QString& FieldName) const {
  if (FieldName.isEmpty()) return 0;
  if (!FieldName.endsWith(QLatin1Char('1'))) {
    const TGClass_FieldDef* f = FindFieldDef(FieldName);
    return f ? f->Field_Len() : 0;
  }
  const QString base = FieldName.left(FieldName.size() - 1);
  int sum = 0;
  // Runs through all nine digits instead of stopping at the first gap, so MEMO1 and MEMO3 are
  // added up even without MEMO2.
  for (int k = 1; k <= 9; ++k)
    if (const TGClass_FieldDef* f = FindFieldDef(base + QString::number(k))) sum += f->Field_Len();
  return sum;
}

// Checks that this table meets the required list position by position, and throws at the first
// difference. Letters must be equal, but length and decimals may be larger: a required C 50 is met
// by C 100, not by C 30. Extra columns at the end are accepted. A BisFeld below 1 means the whole
// required list.
void TGClass_FieldDefs::CompareFieldDefs(const TGClass_FieldDefs& CompFieldDefs, int BisFeld) const {
  if (BisFeld < 1) BisFeld = CompFieldDefs.Count();
  // Ensures that Field(i) exists for the indices of the loop below, whose limit is at most
  // BisFeld.
  if (Count() < BisFeld) throw EQuarloError::CreateResFmt(QX_TableTooFewColumns, {Count(), BisFeld});
  // A required list shorter than BisFeld has nothing more to require.
  const int n = qMin(BisFeld, CompFieldDefs.Count());
  for (int i = 0; i < n; ++i) {
    const TGClass_FieldDef* want = CompFieldDefs.Field(i);
    const TGClass_FieldDef* found = Field(i);
    // The message shows the column 1-based, hence i + 1.
    if (!SameText(want->Field_Name(), found->Field_Name()))
      throw EQuarloError::CreateResFmt(QX_ColumnNotFound, {i + 1, want->Field_Name(), found->Field_Name()});
    if (want->Field_Type() != found->Field_Type())
      throw EQuarloError::CreateResFmt(QX_FieldDataTypeNot, {want->Field_Name(), want->Field_Type()});
    if (found->Field_Len() < want->Field_Len() || found->Field_Dec() < want->Field_Dec())
      throw EQuarloError::CreateResFmt(QX_FieldDimensionMust,
                                       {want->Field_Name(), int(want->Field_Len()), int(want->Field_Dec())});
  }
}
// Gives "A,B", or "T.A,T.B" with a table name. The names enter the SQL text unquoted, so the table
// name and every field name must pass CheckFieldSQLName first; a name with a ':' or '.' makes the
// call throw. No fields give an empty text.
QString TGClass_FieldDefs::GetSQLFieldList(const QString& OptionalTabName) const {
  if (!OptionalTabName.isEmpty()) CheckFieldSQLName(OptionalTabName);
  QStringList names;
  for (int i = 0; i < Count(); ++i) CheckFieldSQLName(Field(i)->Field_Name());
  for (int i = 0; i < Count(); ++i)
    names << (OptionalTabName.isEmpty() ? Field(i)->Field_Name()
                                        : OptionalTabName + QLatin1Char('.') + Field(i)->Field_Name());
  return names.join(QLatin1Char(','));
}
// Adds to what the destination already holds. It must be another collection: the loop reads
// Count() afresh each round, and copies appended to this one would be found again.
void TGClass_FieldDefs::GetFieldsWithReservedName(TGClass_FieldDefs& DestinationFields) const {
  for (int i = 0; i < Count(); ++i)
    for (const QString& w : ReservedFieldNames())
      if (SameText(Field(i)->Field_Name(), w)) DestinationFields.AppendCopy(Field(i));
}


// Carries over the members that live beside the stored field properties. A source of another class
// gets just the base class treatment.
void TGClass_FieldDef::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  const auto* from = QuarloDynCast<TGClass_FieldDef>(Source);
  if (!from) return;
  const TGClass_FieldDef& source = *from;
  PhysicalDataType = source.PhysicalDataType;
  PhysicalIndex = source.PhysicalIndex;
  ValueCount = source.ValueCount;
  ValueS = source.ValueS;
  EditOnce = source.EditOnce;
  UserEditUnitSymbol = source.UserEditUnitSymbol;
  UserEditUnitDecimals = source.UserEditUnitDecimals;
  IsLocVarAutoCharID = source.IsLocVarAutoCharID;
  IsLocVarClearField = source.IsLocVarClearField;
  StateIndex = source.StateIndex;
  // Dropped first, so a source without validation leaves none behind here. Otherwise the field
  // builds its own object, tied to itself, and fills it from the source's instead of sharing it.
  ValidateOptions.reset();
  if (source.ValidateOptions) {
    ValidateOptions = TGClass_FieldValidate::CreateRuntime(this);
    ValidateOptions->AssignClass(source.ValidateOptions.get());
    ValidateOptions->SetDictionaryLongItems(source.ValidateOptions->DictionaryLongItems());
  }
}
// The validation object was created with this field as its argument, so it goes before the base
// class releases its part.
void TGClass_FieldDef::FreeRuntime() {
  ValidateOptions.reset();
  TG_Quarlo::FreeRuntime();
}
bool TGClass_FieldDef::IsField(const QString& AName) const { return SameText(Field_Name(), AName); }
// Without a ':' the search gives -1, and adding 1 takes the name from position 0, that is, whole.
// "T:GDEPTH" and "DEPTH" both qualify.
bool TGClass_FieldDef::IsDEPTHField() const {
  const QString n = Field_Name();
  // The name itself or, for a name with a prefix, what follows its first ':'.
  const QString base = n.mid(n.indexOf(QLatin1Char(':')) + 1);
  return SameText(base, u"DEPTH") || SameText(base, u"GDEPTH");
}
bool TGClass_FieldDef::IsUGLStyleSheetField() const { return SameText(Field_Grp(), u"%UGLStyleSheet"); }
// Accepts the name with or without one leading '%'; the stored lines are searched for the name
// without it.
QString TGClass_FieldDef::GetProperty(const QString& AName) const {
  return PropertyValue(AName.startsWith(QLatin1Char('%')) ? AName.mid(1) : AName);
}
// Reads the property text as name=value lines and returns the first match. The cut is at the first
// '=', so "A=b=c" gives "b=c" for A. Blanks are not trimmed, and a missing property looks the same
// as one with an empty value.
QString TGClass_FieldDef::PropertyValue(const QString& AName) const {
  for (const QString& line : Field_Prp().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Requiring eq > 0 skips lines without '=' and lines that have nothing before it.
    if (eq > 0 && SameText(QStringView(line).left(eq), AName)) return line.mid(eq + 1);
  }
  return {};
}
// The format outranks the stored decimals: "20.4" gives 4, while "20" or an unreadable part after
// the dot gives 0. Field_Dec counts only when the format is empty, and types other than double
// give 0.
qint32 TGClass_FieldDef::GetDatabaseUnitDisplayDecimals() const {
  if (FieldType() != quardft_Double) return 0;
  const QString fmt = Field_Fmt();
  if (fmt.isEmpty()) return Field_Dec();
  const qsizetype dot = fmt.indexOf(QLatin1Char('.'));
  if (dot < 0) return 0;
  bool ok = false;
  const int decimals = fmt.mid(dot + 1).toInt(&ok);
  return ok ? decimals : 0;
}

// --- TGClass_FieldDefs: lookups

void TGClass_FieldDefs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_FieldDef::StaticClass();
  CollectionOptions.CollectionFrameOption = tcfb_SpecialButtonSet;
  CollectionOptions.CollectionFrameButton = TCollectionFrameButtons(tcfbtn_Up) | tcfbtn_Down;
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
}
void TGClass_FieldDefs::TreeViewUI_CreateChildNodes() {
  // Fields show as nodes only under a structure comparison.
  if (HasAsDirectParent(kCompareTableStructureClassID)) TG_Quarlo::TreeViewUI_CreateChildNodes();
}

// Index is written in both cases and holds -1 when the result is false.
bool TGClass_FieldDefs::FindFieldIndex(const QString& AFieldName, int& Index) const {
  Index = FindFieldIndex(AFieldName);
  return Index >= 0;
}
TGClass_FieldDef* TGClass_FieldDefs::FindFieldDef(const QString& FieldName, int& FldIndex) const {
  FldIndex = FindFieldIndex(FieldName);
  return Field(FldIndex);
}
// Matches the plain caption, not the translated one, so the result does not depend on the user's
// language. FindFieldLongDynUnits compares the displayed caption instead.
TGClass_FieldDef* TGClass_FieldDefs::FindFieldDefLong(const QString& FieldLong) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Field(i)->Field_LongPlain(), FieldLong)) return Field(i);
  return nullptr;
}
namespace {
// A caption without its unit: before the last "[", else before the last tab, trailing blanks
// removed.
QString CaptionWithoutUnit(const QString& ACaption) {
  // Searching from the end keeps earlier brackets: "Load [max] [kN]" becomes "Load [max]".
  qsizetype cut = ACaption.lastIndexOf(QLatin1Char('['));
  if (cut < 0) cut = ACaption.lastIndexOf(QLatin1Char('\t'));
  QString s = cut < 0 ? ACaption : ACaption.left(cut);
  while (!s.isEmpty() && s.back() == QLatin1Char(' ')) s.chop(1);
  return s;
}
}  // namespace
// Finds a caption even if its unit has changed: "Depth [ft]" matches a field shown as "Depth [m]",
// since both reduce to "Depth". The first field in collection order that fits either way is
// returned.
TGClass_FieldDef* TGClass_FieldDefs::FindFieldLongDynUnits(const QString& FieldLong) const {
  const QString wanted = CaptionWithoutUnit(FieldLong);
  for (int i = 0; i < Count(); ++i) {
    const QString caption = Field(i)->Field_Long();
    if (SameText(caption, FieldLong) || SameText(CaptionWithoutUnit(caption), wanted)) return Field(i);
  }
  return nullptr;
}
// True as soon as one of the names exists; an empty list gives false.
bool TGClass_FieldDefs::HasField(const QStringList& Fields) const {
  for (const QString& name : Fields)
    if (HasField(name)) return true;
  return false;
}
QString TGClass_FieldDefs::GetFieldLongName(int FieldIndex) const {
  const TGClass_FieldDef* f = Field(FieldIndex);
  return f ? f->Field_Long() : QString();
}
QString TGClass_FieldDefs::GetFieldDictionaryDesc(const QString& FieldName) const {
  return GetFieldDictionaryDesc(FindFieldIndex(FieldName));
}
QString TGClass_FieldDefs::GetFieldDictionaryDesc(int FieldIndex) const {
  const TGClass_FieldDef* f = Field(FieldIndex);
  return f ? f->Field_Dic() : QString();
}
bool TGClass_FieldDefs::HasDictionaryDesc(const QString& Descriptor) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Field(i)->Field_Dic(), Descriptor)) return true;
  return false;
}
// Tests the same flag as GetOffsetFieldName, and so gives the index of the field whose name that
// method returns.
int TGClass_FieldDefs::GetFirstPrimarySignField() const {
  for (int i = 0; i < Count(); ++i)
    if (Field(i)->HasOption(FieldOpt::IsMesParamOffset)) return i;
  return -1;
}
void TGClass_FieldDefs::RemoveFixedColFlags() {
  for (int i = 0; i < Count(); ++i) Field(i)->SetOption(FieldOpt::IsLastFixedCol, false);
}
int TGClass_FieldDefs::FindDepthFieldIndex() const {
  for (int i = 0; i < Count(); ++i)
    if (Field(i)->IsDEPTHField()) return i;
  return -1;
}
TGClass_FieldDef* TGClass_FieldDefs::FindDepthField() const { return Field(FindDepthFieldIndex()); }
// With offsets the special offset column is preferred, but if it is absent the search still falls
// through to INVZEND. The result is -1 if that is missing too.
int TGClass_FieldDefs::SAMPLES_GetBestZEndField(bool HasOffsets) const {
  if (HasOffsets) {
    const int offsetEnd = FindFieldIndex(QStringLiteral("___:%BEG+OFF"));
    if (offsetEnd >= 0) return offsetEnd;
  }
  return FindFieldIndex(QStringLiteral("INVZEND"));
}

// --- adds, copies and removals

TGClass_FieldDef* TGClass_FieldDefs::AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec,
                                              qint64 Cnt, quint32 Opt, const QString& Long, const QString& Dic,
                                              const QString& Grp, const QString& Unit, const QString& Fmt,
                                              const QString& Def, qint32 APhysicalDataType) {
  TGClass_FieldDef* f = AddField(Name, Type, Len, Dec, Cnt, Opt, Long);
  f->SetField_Dic(Dic);
  f->SetField_Grp(Grp);
  f->SetField_Unit(Unit);
  f->SetField_Fmt(Fmt);
  f->SetField_Def(Def);
  f->PhysicalDataType = APhysicalDataType;
  // Needed a second time: the inner AddField may have set a default format, but SetField_Fmt has
  // since overwritten it, perhaps with an empty text. A format given by the caller stays.
  f->SetDefaultDoubleFormat();
  return f;
}
TGClass_FieldDef* TGClass_FieldDefs::AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec,
                                              qint64 Cnt, quint32 Opt, quint16 Field_LongResID) {
  return AddField(Name, Type, Len, Dec, Cnt, Opt, ResStr(Field_LongResID));
}
TGClass_FieldDef* TGClass_FieldDefs::AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec,
                                              const QString& Long) {
  return AddField(Name, Type, Len, Dec, 0, 0, Long);
}
// Lengths added to this list must stay within 255, or CheckedFieldByte throws partway and the
// fields before it remain added.
void TGClass_FieldDefs::ExtendPrMgr_BraskE() {
  static const std::array<std::pair<const char*, int>, 7> kFields{{{"PRJ_REPORT", 30},
                                                                   {"PRJ_TITLE", 254},
                                                                   {"PRJ_CLIENT", 254},
                                                                   {"PRJ_GEOPOS", 10},
                                                                   {"PRJ_RQCLNT", 38},
                                                                   {"PRJ_RQCONT", 38},
                                                                   {"PRJ_RQLTP", 38}}};
  for (const auto& [name, len] : kFields) AddTextFieldDef(QString::fromLatin1(name), len);
}
// Copies the inclusive range AFrom to ATo, cut to the fields that exist: 3 to 99 of a source with
// five fields copies indexes 3 and 4.
void TGClass_FieldDefs::AppendFields(const TGClass_FieldDefs& SourceFields, int AFrom, int ATo,
                                     TAppendFieldsOptions AppendOptions, const QString& AppendFieldNamePrefix) {
  for (int i = qMax(AFrom, 0); i <= ATo && i < SourceFields.Count(); ++i) {
    const TGClass_FieldDef* source = SourceFields.Field(i);
    // Tests the source's name before the prefix is put on, so it is the unprefixed name that must
    // be absent here.
    if ((AppendOptions & AppfoBit(appfo_WithoutDuplicates)) && HasField(source->Field_Name())) continue;
    TGClass_FieldDef* f = AppendCopy(source);
    if (!AppendFieldNamePrefix.isEmpty()) f->SetField_Name(AppendFieldNamePrefix + f->Field_Name());
  }
}
void TGClass_FieldDefs::AppendFields(const TGClass_FieldDefs& SourceFields, TAppendFieldsOptions AppendOptions,
                                     const QString& AppendFieldNamePrefix) {
  // For an empty source the upper bound is -1 and nothing is copied.
  AppendFields(SourceFields, 0, SourceFields.Count() - 1, AppendOptions, AppendFieldNamePrefix);
}
// Fills ANotSelected with copies of the fields whose names are not in ASelected, after emptying
// it. This collection keeps all its fields, so the target must be a different one.
void TGClass_FieldDefs::Split(const TStringList& ASelected, TGClass_FieldDefs& ANotSelected) const {
  ANotSelected.FreeFieldsWhere([](int, TGClass_FieldDef*) { return true; });
  for (int i = 0; i < Count(); ++i)
    if (ASelected.IndexOf(Field(i)->Field_Name()) < 0) ANotSelected.AppendCopy(Field(i));
}
void TGClass_FieldDefs::DeleteByMissingProperty(const QString& AProperty) {
  FreeFieldsWhere([&](int, TGClass_FieldDef* f) { return !f->HasProperty(AProperty); });
}
void TGClass_FieldDefs::DeleteByNotInFieldDefs(const TGClass_FieldDefs& FieldDefs) {
  FreeFieldsWhere([&](int, TGClass_FieldDef* f) { return !FieldDefs.HasField(f->Field_Name()); });
}
void TGClass_FieldDefs::DeleteByNotInFieldList(const TStringList& FieldList) {
  FreeFieldsWhere([&](int, TGClass_FieldDef* f) { return FieldList.IndexOf(f->Field_Name()) < 0; });
}
// The ids are zero-based field positions. With four fields and ids 0, 2 and 9, fields 0 and 2
// stay, 9 is ignored and fields 1 and 3 go.
void TGClass_FieldDefs::DeleteByNotInIDList(const TGClass_IDList& AIDList) {
  // The marks refer to positions before the deletion, so the index handed to the predicate must be
  // the original one.
  std::vector<bool> keep(size_t(Count()), false);
  for (qsizetype k = 0; k < AIDList.Count(); ++k) {
    const quint32 id = AIDList.GetID(k);
    if (id < keep.size()) keep[id] = true;
  }
  FreeFieldsWhere([&](int i, TGClass_FieldDef*) { return !keep[size_t(i)]; });
}

// --- the physical table

TGClass_FieldDef* TGClass_FieldDefs::AppendPhysical(const QString& AName, TQuarloFieldType AFieldType, qint64 ALen,
                                                    qint32 APhysicalDataType, qint32 APhysicalIndex) {
  // Checked for all types before the append, although a text alone takes the length over; the
  // others keep their type's default.
  const quint8 len = CheckedFieldByte(ALen);
  TGClass_FieldDef* f = AppendNew();
  f->SetField_Name(AName);
  f->SetFieldTypeType(AFieldType);
  if (AFieldType == quardft_Text) f->SetField_Len(len);
  // The type the letter, length and decimals just set derive (a text's length does not
  // change its type).
  const TQuarloFieldType derived = FieldTypeDefaults().Derived[FieldTypeSlot(AFieldType)];
  // Tests the derived type from the defaults table, which spares reading the field back and
  // deriving it again.
  if (derived == quardft_Int || derived == quardft_Double) f->SetOption(FieldOpt::MesParamNegativeAllowed, true);
  f->PhysicalDataType = APhysicalDataType;
  f->PhysicalIndex = APhysicalIndex;
  return f;
}
// Turns the null of Field into an exception, so users of the interface need no null check.
IQuarloFieldDef* TGClass_FieldDefs::FieldDefByIndex(int AIndex) const {
  TGClass_FieldDef* f = Field(AIndex);
  if (!f) throw std::out_of_range("field index out of range");
  return f;
}
IQuarloFieldDef* TGClass_FieldDefs::AppendFieldDef(const QString& AName, TQuarloFieldType AFieldType, qint64 ALen,
                                                   qint32 APhysicalDataType, qint32 APhysicalIndex) {
  TGClass_FieldDef* f = AppendPhysical(AName, AFieldType, ALen, APhysicalDataType, APhysicalIndex);
  // Count() already includes the new field, so this is its 1-based position, as FldCntOK expects.
  f->SetField_Cnt(Count());
  return f;
}

namespace {
// Compares plain ASCII ranges instead of using QChar::isLetter, which would also accept letters
// such as 'é'.
bool IsIdentStart(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool IsIdentChar(QChar c) { return IsIdentStart(c) || (c >= u'0' && c <= u'9'); }
}  // namespace

// Accepts 1 to 63 characters, starting with a letter or underscore, with digits allowed after
// that: "FLD1" passes, "1FLD" and "T:DEPTH" do not. Reserved words are not tested here.
bool IsFieldSQLName(const QString& AName) {
  if (AName.isEmpty() || AName.size() > 63 || !IsIdentStart(AName[0])) return false;
  for (QChar c : AName)
    if (!IsIdentChar(c)) return false;
  return true;
}
void CheckFieldSQLName(const QString& AName) {
  if (!IsFieldSQLName(AName)) throw EQuarloError::CreateResFmt(QX_InvalidSQLName, {AName});
}
