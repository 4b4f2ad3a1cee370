#include "tables/TG_FieldDefs.h"

#include "tables/TG_FieldValidate.h"
#include "tables/TG_TableDescription.h"

#include <array>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

namespace {
constexpr quint16 QX_ValueOutOfRange = 1639;
constexpr quint16 QX_DataFields = 1119;
constexpr quint16 QX_TableTooFewColumns = 1887;
constexpr quint16 QX_ColumnNotFound = 1888;
constexpr quint16 QX_FieldDataTypeNot = 1916;
constexpr quint16 QX_FieldDimensionMust = 1917;
constexpr quint16 QX_QuarloProjectID = 2126;
constexpr quint16 QX_History = 5841;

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
  quint16 Caption;  // 0: "ID"
  quint32 Opt;
};
const std::array<THisDef, 4> kHisDefs{{
    {"DB_USER", "C", 30, 3001, 0},
    {"HISTIME", "C", 5, 1945, 0},
    {"HISDATE", "D", 8, 1944, 0},
    {"HISID", "N", 10, 0, FieldOpt::HasIndex | FieldOpt::HasUniqueIndex},
}};

}  // namespace

const TQuarloFieldTypeInfo& FieldTypeInfo(TQuarloFieldType AType) {
  return kFieldTypes[qMin<int>(AType, quardft_Unknown)];
}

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

quint8 CheckedFieldByte(qint64 AValue) {
  if (AValue < 0 || AValue > 255) throw EQuarloError::CreateResFmt(QX_ValueOutOfRange, {0, 255});
  return quint8(AValue);
}
quint16 CheckedFieldWord(qint64 AValue) {
  if (AValue < 0 || AValue > 65535) throw EQuarloError::CreateResFmt(QX_ValueOutOfRange, {0, 65535});
  return quint16(AValue);
}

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

void TGClass_FieldDef::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyString>(1);
  InitProperty<TG_PropertyString>(2);
  InitProperty<TG_PropertyByte>(3);
  InitProperty<TG_PropertyByte>(4);
  InitProperty<TG_PropertyWord16>(5);
  InitProperty<TG_PropertyWord32>(6);
  InitProperty<TG_PropertyString>(7);
  InitProperty<TG_PropertyString>(8);
  InitProperty<TG_PropertyString>(9);
  InitProperty<TG_PropertyString>(10);
  InitProperty<TG_PropertyString>(11);
  InitProperty<TG_PropertyString>(12);
  InitProperty<TG_PropertyInt32>(13);
  InitProperty<TG_PropertyString>(18);
  InitQuarloClass(TGClass_LocalizeStrings::StaticClass(), 19);
}
QString TGClass_FieldDef::GetUserClassName() { return ResStr(QX_DataFields); }

TGClass_LocalizeStrings* TGClass_FieldDef::Field_LongLocalizeStrings() const {
  return static_cast<TGClass_LocalizeStrings*>(GetChildObject(19));
}
QString TGClass_FieldDef::Field_Long() const {
  if (TGClass_LocalizeStrings* t = Field_LongLocalizeStrings()) {
    const QString s = t->GetUIString(UserLanguage);
    if (!s.isEmpty()) return s;
  }
  return Field_LongPlain();
}
void TGClass_FieldDef::SetField_Long(const QString& V) {
  if (TGClass_LocalizeStrings* t = Field_LongLocalizeStrings()) t->SetString(gstr_automatic, V);
}
void TGClass_FieldDef::SetFieldTypeType(TQuarloFieldType AType) {
  const TQuarloFieldTypeInfo& info = FieldTypeInfo(AType);
  SetField_Type(QString(info.Letter));
  SetField_Len(info.DefaultLen);
  SetField_Dec(info.DefaultDec);
  SetDefaultDoubleFormat();
}
void TGClass_FieldDef::SetDefaultDoubleFormat() {
  if (FieldType() == quardft_Double && Field_Fmt().isEmpty())
    SetField_Fmt(QString::number(Field_Len()) + QLatin1Char('.') + QString::number(Field_Dec()));
}

// --- TGClass_FieldDefs

void TGClass_FieldDefs::InitProperties() {
  TG_Quarlo::InitProperties();
  LoadClassCollection(TGClass_FieldDef::StaticClass());
}
QString TGClass_FieldDefs::GetUserClassName() { return ResStr(QX_DataFields); }

TGClass_FieldDef* TGClass_FieldDefs::Field(int Index) const {
  return static_cast<TGClass_FieldDef*>(CollectionItemClass(Index));
}

int TGClass_FieldDefs::FindFieldIndex(const QString& FieldName) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Field(i)->Field_Name(), FieldName)) return i;
  return -1;
}
TGClass_FieldDef* TGClass_FieldDefs::FindFieldDef(const QString& FieldName) const {
  return Field(FindFieldIndex(FieldName));
}
int TGClass_FieldDefs::FindTableFieldIndex(const QString& FieldName) const {
  for (int i = 0; i < Count(); ++i) {
    const QString n = Field(i)->Field_Name();
    const qsizetype p = n.indexOf(QLatin1Char(':'));
    if (SameText(p < 0 ? n : n.mid(p + 1), FieldName)) return i;
  }
  return -1;
}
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
bool TGClass_FieldDefs::HasSameFields(const TGClass_FieldDefs& CompareFields) const {
  if (Count() != CompareFields.Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (!SameText(Field(i)->Field_Name(), CompareFields.Field(i)->Field_Name())) return false;
  return true;
}

TGClass_FieldDef* TGClass_FieldDefs::AppendNew() {
  return static_cast<TGClass_FieldDef*>(AddClassToCollection(TGClass_FieldDef::StaticClass()));
}
TGClass_FieldDef* TGClass_FieldDefs::AppendCopy(const TGClass_FieldDef* Source) {
  auto* f = static_cast<TGClass_FieldDef*>(AddClassCopyToCollection(const_cast<TGClass_FieldDef*>(Source)));
  f->PhysicalDataType = Source->PhysicalDataType;
  f->PhysicalIndex = Source->PhysicalIndex;
  return f;
}

TGClass_FieldDef* TGClass_FieldDefs::AddField(const QString& Name, const QString& Type, qint64 Len,
                                              qint64 Dec, qint64 Cnt, quint32 Opt, const QString& Long) {
  // Check the narrowed values before anything is added.
  const quint8 len = CheckedFieldByte(Len);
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
  f->SetDefaultDoubleFormat();
  return f;
}
TGClass_FieldDef* TGClass_FieldDefs::AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec) {
  return AddField(Name, Type, Len, Dec, 0, 0, Name);
}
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
  f->SetField_Len(len);
  return f;
}
TGClass_FieldDef* TGClass_FieldDefs::AddMemoFieldDef(const QString& Name, const QString& Long) {
  return AddTyped(Name, Long, quardft_Memo);
}
TGClass_FieldDef* TGClass_FieldDefs::AddIntFieldDef(const QString& Name, const QString& Long) {
  TGClass_FieldDef* f = AddTyped(Name, Long, quardft_Int);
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
void TGClass_FieldDefs::AddStringFields() {
  for (int i = 1; i <= 255; ++i) AddField(QStringLiteral("FLD") + QString::number(i), QStringLiteral("C"), 254, 0);
}
void TGClass_FieldDefs::AddFieldPrjID() {
  if (HasField(QStringLiteral("PRJ_ID"))) return;
  auto* f = static_cast<TGClass_FieldDef*>(InsertClassToCollection(0, TGClass_FieldDef::StaticClass()));
  f->SetField_Name(QStringLiteral("PRJ_ID"));
  f->SetField_Type(QStringLiteral("C"));
  f->SetField_Len(6);
  f->SetField_Cnt(1);
  f->SetField_Opt(FieldOpt::HasIndex);
  if (TGClass_LocalizeStrings* t = f->Field_LongLocalizeStrings()) t->SetupFromResource(QX_QuarloProjectID);
  RenumberFieldCnt();
}
void TGClass_FieldDefs::RemoveFieldPrjID() {
  if (Count() == 0) return;
  FreeI(Field(0));
  RenumberFieldCnt();
}
void TGClass_FieldDefs::RemoveField(const QString& FieldName) {
  if (TGClass_FieldDef* f = FindFieldDef(FieldName)) FreeI(f);
}
void TGClass_FieldDefs::RemoveUniqueIndexes() {
  for (int i = 0; i < Count(); ++i) Field(i)->SetOption(FieldOpt::HasUniqueIndex, false);
}
void TGClass_FieldDefs::PrepareForHistory(const TGClass_FieldDefs& Source) {
  while (Count() > 0) FreeI(Field(Count() - 1));
  for (int i = 0; i < Source.Count(); ++i) AppendCopy(Source.Field(i));
  RemoveUniqueIndexes();
  for (const THisDef& h : kHisDefs) {
    auto* f = static_cast<TGClass_FieldDef*>(InsertClassToCollection(0, TGClass_FieldDef::StaticClass()));
    f->SetField_Name(QString::fromLatin1(h.Name));
    f->SetField_Type(QString::fromLatin1(h.Letter));
    f->SetField_Len(h.Len);
    f->SetField_Opt(h.Opt);
    f->SetField_Long(ResStr(QX_History) + QStringLiteral(": ") +
                     (h.Caption ? ResStr(h.Caption) : QStringLiteral("ID")));
  }
  RenumberFieldCnt();
}

void TGClass_FieldDefs::RenumberFieldCnt() {
  for (int i = 0; i < Count(); ++i) Field(i)->SetField_Cnt(i + 1);
}
bool TGClass_FieldDefs::FldCntOK() const {
  for (int i = 0; i < Count(); ++i)
    if (Field(i)->Field_Cnt() != i + 1) return false;
  return true;
}
int TGClass_FieldDefs::GetHighestFieldCnt() const {
  int highest = -1;
  for (int i = 0; i < Count(); ++i) highest = qMax<int>(highest, Field(i)->Field_Cnt());
  return highest;
}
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
int TGClass_FieldDefs::CheckMaxField(int AMaxField) const {
  const int last = Count() - 1;
  return (AMaxField >= 0 && AMaxField < last) ? AMaxField : last;
}
int TGClass_FieldDefs::JoinedMemoLength(const QString& FieldName) const {
  if (FieldName.isEmpty()) return 0;
  if (!FieldName.endsWith(QLatin1Char('1'))) {
    const TGClass_FieldDef* f = FindFieldDef(FieldName);
    return f ? f->Field_Len() : 0;
  }
  const QString base = FieldName.left(FieldName.size() - 1);
  int sum = 0;
  for (int k = 1; k <= 9; ++k)
    if (const TGClass_FieldDef* f = FindFieldDef(base + QString::number(k))) sum += f->Field_Len();
  return sum;
}

void TGClass_FieldDefs::CompareFieldDefs(const TGClass_FieldDefs& CompFieldDefs, int BisFeld) const {
  if (BisFeld < 1) BisFeld = CompFieldDefs.Count();
  if (Count() < BisFeld) throw EQuarloError::CreateResFmt(QX_TableTooFewColumns, {Count(), BisFeld});
  // A required list shorter than BisFeld has nothing more to require.
  const int n = qMin(BisFeld, CompFieldDefs.Count());
  for (int i = 0; i < n; ++i) {
    const TGClass_FieldDef* want = CompFieldDefs.Field(i);
    const TGClass_FieldDef* found = Field(i);
    if (!SameText(want->Field_Name(), found->Field_Name()))
      throw EQuarloError::CreateResFmt(QX_ColumnNotFound, {i + 1, want->Field_Name(), found->Field_Name()});
    if (want->Field_Type() != found->Field_Type())
      throw EQuarloError::CreateResFmt(QX_FieldDataTypeNot, {want->Field_Name(), want->Field_Type()});
    if (found->Field_Len() < want->Field_Len() || found->Field_Dec() < want->Field_Dec())
      throw EQuarloError::CreateResFmt(QX_FieldDimensionMust,
                                       {want->Field_Name(), int(want->Field_Len()), int(want->Field_Dec())});
  }
}
QString TGClass_FieldDefs::GetSQLFieldList(const QString& OptionalTabName) const {
  QStringList names;
  for (int i = 0; i < Count(); ++i)
    names << (OptionalTabName.isEmpty() ? Field(i)->Field_Name()
                                        : OptionalTabName + QLatin1Char('.') + Field(i)->Field_Name());
  return names.join(QLatin1Char(','));
}
void TGClass_FieldDefs::GetFieldsWithReservedName(TGClass_FieldDefs& DestinationFields) const {
  for (int i = 0; i < Count(); ++i)
    for (const QString& w : ReservedFieldNames())
      if (SameText(Field(i)->Field_Name(), w)) DestinationFields.AppendCopy(Field(i));
}

void TGClass_FieldDefs::GetFieldNamesExt(QStringList& AList, TLTO_BuildFieldListOptions AOptions,
                                         const QString& ATabDescPrefix, int AStartField, int AEndField) const {
  const auto has = [&](TLTO_BuildFieldListOption o) { return (AOptions & LtoBit(o)) != 0; };
  const int start = AStartField < 0 ? 0 : AStartField;
  const int end = (AEndField < 0 || AEndField >= Count()) ? Count() - 1 : AEndField;
  const QString prefix = ATabDescPrefix.isEmpty()
                             ? QString()
                             : ATabDescPrefix + (has(lbtvo_PrefixDelCharDD) ? QLatin1Char(':') : QLatin1Char('.'));
  for (int i = start; i <= end; ++i) {
    const TGClass_FieldDef* f = Field(i);
    if (has(lbtvo_NumberFieldsOnly) && f->Field_Type() != QStringLiteral("N")) continue;
    if (has(lbtvo_TextFieldsOnly) && f->Field_Type() != QStringLiteral("C")) continue;
    if (has(lbtvo_DictionaryFieldsOnly) && f->Field_Dic().isEmpty()) continue;
    if (has(lbtvo_FieldNames)) {
      const QString name = prefix + f->Field_Name();
      AList << (has(lbtvo_FieldNamesDollar) ? QLatin1Char('$') + name + QLatin1Char('$') : name);
    } else if (has(lbtvo_FieldLongOnly)) {
      AList << f->Field_Long();
    } else {
      AList << f->Field_Long() + QLatin1Char('[') + prefix + f->Field_Name() + QLatin1Char(']');
    }
  }
}
void TGClass_FieldDefs::GetDescriptorList(QStringList& AList) const {
  for (int i = 0; i < Count(); ++i) AList << Field(i)->Field_Name();
}
void TGClass_FieldDefs::GetTableNames(QStringList& AList) const {
  for (int i = 0; i < Count(); ++i) {
    const QString n = Field(i)->Field_Name();
    const qsizetype p = n.indexOf(QLatin1Char(':'));
    if (p < 0) continue;
    const QString table = n.left(p);
    bool present = false;
    for (const QString& s : AList) present = present || SameText(s, table);
    if (!present) AList << table;
  }
}
void TGClass_FieldDefs::RenameDotFieldNames() {
  for (int i = 0; i < Count(); ++i)
    Field(i)->SetField_Name(Field(i)->Field_Name().replace(QLatin1Char('.'), QLatin1Char(':')));
}
void TGClass_FieldDefs::AddFieldNamePrefix(const QString& Prefix) {
  for (int i = 0; i < Count(); ++i) Field(i)->SetField_Name(Prefix + Field(i)->Field_Name());
}
void TGClass_FieldDefs::RenameField(const QString& FieldName, const QString& NewFieldName) {
  if (TGClass_FieldDef* f = FindFieldDef(FieldName)) f->SetField_Name(NewFieldName);
}
void TGClass_FieldDefs::SetFldLongFromFldName() {
  for (int i = 0; i < Count(); ++i) Field(i)->SetField_Long(Field(i)->Field_Name());
}

void RegisterTableClasses() {
  RegisterObjectModelClasses();
  AttachQuarloClass(TGClass_FieldDef::StaticClass());
  AttachQuarloClass(TGClass_FieldDefs::StaticClass());
  AttachQuarloClass(TGClass_TableDescription::StaticClass());
  AttachQuarloClass(TGClass_FieldValidate::StaticClass());
  AttachQuarloClass(TGClass_InputMasksRef::StaticClass());
  AttachQuarloClass(TGClass_TableExtOptions::StaticClass());
  AttachQuarloClass(TGClass_TableExtOption_Geometry::StaticClass());
  AttachQuarloClass(TGClass_TableExtOption_MainTab::StaticClass());
}
