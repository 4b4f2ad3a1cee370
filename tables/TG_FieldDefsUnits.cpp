// Units, display decimals, parameter ids and bulk settings of a field list, and the built-in
// link to the unit system.
#include <limits>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/Quarlo.FieldUnitLink.h"
#include "tables/TG_FieldDefs.h"

namespace {
constexpr quint16 QX_ValueOutOfRange = 1639;
constexpr int kViewUnitSystems = 4;  // child of a view: its unit-system GUIDs

TGClass_StringList* ViewUnitSystems(const TG_Quarlo* AViews, int AIndex) {
  return ChildAs<TGClass_StringList>(AViews->CollectionItemClass(AIndex), kViewUnitSystems);
}

IQuarloFieldUnitLink& BuiltInLink() {
  static IQuarloFieldUnitLink link;
  return link;
}
IQuarloFieldUnitLink* gLink = nullptr;
const bool kLinkReset = RegisterProcessStateReset("field unit link", [] { gLink = nullptr; });
}  // namespace

IQuarloFieldUnitLink* FieldUnitLink() { return gLink ? gLink : &BuiltInLink(); }
void SetFieldUnitLink(IQuarloFieldUnitLink* ALink) { gLink = ALink; }

bool IQuarloFieldUnitLink::ViewsHaveUnitSystem(const TG_Quarlo* AViews, const QString& AGUID) const {
  if (!AViews) return false;
  for (int i = 0; i < AViews->Count(); ++i)
    if (TGClass_StringList* systems = ViewUnitSystems(AViews, i); systems && systems->HasString(AGUID, false))
      return true;
  return false;
}
void IQuarloFieldUnitLink::ViewsCopyUnitSystem(TG_Quarlo* AViews, const QString& ASourceGUID,
                                               const QString& ADestGUID) const {
  if (!AViews) return;
  for (int i = 0; i < AViews->Count(); ++i)
    if (TGClass_StringList* systems = ViewUnitSystems(AViews, i);
        systems && systems->HasString(ASourceGUID, false) && !systems->HasString(ADestGUID, false))
      systems->AddString(ADestGUID);
}
void IQuarloFieldUnitLink::ViewsRemoveUnitSystem(TG_Quarlo* AViews, const QString& AGUID) const {
  if (!AViews) return;
  for (int i = 0; i < AViews->Count(); ++i)
    if (TGClass_StringList* systems = ViewUnitSystems(AViews, i)) systems->DeleteString(AGUID, false);
}
void IQuarloFieldUnitLink::ViewsClear(TG_Quarlo* AViews) const {
  if (!AViews) return;
  while (AViews->Count() > 0) AViews->FreeI(AViews->CollectionItemClass(AViews->Count() - 1));
}
qint32 IQuarloFieldUnitLink::NumericDisplayDecimals(const TGClass_FieldDef& AField, qint32,
                                                    const QString&) const {
  return AField.GetDatabaseUnitDisplayDecimals();
}

// --- display decimals and unit systems

qint32 TGClass_FieldDefs::GetNumericDisplayDecimals(int FieldIndex, qint32 AFieldUnitType,
                                                    const QString& AUnitSystem) const {
  const TGClass_FieldDef* f = Field(FieldIndex);
  return f ? FieldUnitLink()->NumericDisplayDecimals(*f, AFieldUnitType, AUnitSystem) : 2;
}
qint32 TGClass_FieldDefs::GetDatabaseUnitDisplayDecimals(int FieldIndex) const {
  const TGClass_FieldDef* f = Field(FieldIndex);
  return f ? f->GetDatabaseUnitDisplayDecimals() : 2;
}
void TGClass_FieldDefs::CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) {
  for (int i = 0; i < Count(); ++i)
    FieldUnitLink()->ViewsCopyUnitSystem(Field(i)->Field_ParameterViews(), ASourceGUID, ADestGUID);
}
bool TGClass_FieldDefs::HasUnitSystem(const QString& aguid) const {
  for (int i = 0; i < Count(); ++i)
    if (FieldUnitLink()->ViewsHaveUnitSystem(Field(i)->Field_ParameterViews(), aguid)) return true;
  return false;
}
void TGClass_FieldDefs::RemoveUnitSystem(const QString& aguid) {
  for (int i = 0; i < Count(); ++i) FieldUnitLink()->ViewsRemoveUnitSystem(Field(i)->Field_ParameterViews(), aguid);
}
bool TGClass_FieldDefs::HasFieldUnitConvert() const {
  for (int i = 0; i < Count(); ++i)
    if (Field(i)->HasUnit()) return true;
  return false;
}
void TGClass_FieldDefs::DetectImportUnits() {
  for (int i = 0; i < Count(); ++i) Field(i)->DetectImportUnit();
}
int TGClass_FieldDefs::DetectUnknownUnitSymbols(QStringList& AProtokoll) const {
  int added = 0;
  for (int i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* f = Field(i);
    if (f->HasUnit() && FieldUnitLink()->IsKnownUnitSymbol(f->Field_Unit())) continue;
    AProtokoll << f->Field_Name() + QStringLiteral(": ") + f->Field_Unit();
    ++added;
  }
  return added;
}
void TGClass_FieldDefs::ConvertDynamicUnitToUCSSystem() {
  for (int i = 0; i < Count(); ++i) FieldUnitLink()->ConvertDynamicUnitToUCSSystem(*Field(i));
}
void TGClass_FieldDefs::Internal_AddDisplayUnitsToMeter() {
  for (int i = 0; i < Count(); ++i) FieldUnitLink()->AddDisplayUnitsToMeter(*Field(i));
}
void TGClass_FieldDefs::SYSTEM_Update(const TGClass_FieldDefs& ASourceFieldDefs) {
  for (int i = 0; i < Count(); ++i)
    if (const TGClass_FieldDef* source = ASourceFieldDefs.FindFieldDef(Field(i)->Field_Name()))
      FieldUnitLink()->SystemUpdate(*Field(i), *source);
}

// --- parameter ids and value counts

void TGClass_FieldDefs::PARAMID_ClearAll() {
  for (int i = 0; i < Count(); ++i) Field(i)->SetParam_ID(0);
}
qint32 TGClass_FieldDefs::PARAMID_GetHighest() const {
  qint32 highest = 0;
  for (int i = 0; i < Count(); ++i) highest = i == 0 ? Field(i)->Param_ID() : qMax(highest, Field(i)->Param_ID());
  return highest;
}
void TGClass_FieldDefs::PARAMID_Actualize(qint32& ParamID) {
  for (int i = 0; i < Count(); ++i) {
    if (Field(i)->Param_ID() != 0) continue;
    if (ParamID == std::numeric_limits<qint32>::max())
      throw EQuarloError::CreateResFmt(QX_ValueOutOfRange, {0, std::numeric_limits<qint32>::max()});
    Field(i)->SetParam_ID(++ParamID);
  }
}
void TGClass_FieldDefs::MES_ResetValueCount() {
  for (int i = 0; i < Count(); ++i) Field(i)->ValueCount = -1;
}
bool TGClass_FieldDefs::MES_WithoutValueCount(const TGClass_FieldDefs* OptionalParameters) const {
  for (int i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* f = Field(i);
    if (OptionalParameters && !OptionalParameters->HasField(f->Field_Name())) continue;
    if (f->ValueCount == -1) return true;
  }
  return false;
}
void TGClass_FieldDefs::MES_ChangeSMPDateField(bool ChangeToTimeStamp) {
  if (TGClass_FieldDef* f = FindFieldDef(QStringLiteral("SMPDATE")))
    f->SetFieldTypeType(ChangeToTimeStamp ? quardft_TimeStamp : quardft_Date);
}
void TGClass_FieldDefs::MES_RemoveUnselected() {
  FreeFieldsWhere([](int, TGClass_FieldDef* f) { return f->StateIndex == -1; });
}

// --- bulk settings

void TGClass_FieldDefs::SetIsNegativeAllowedFlag(bool Value) {
  for (int i = 0; i < Count(); ++i)
    if (Field(i)->IsNumericField()) Field(i)->SetOption(FieldOpt::MesParamNegativeAllowed, Value);
}
bool TGClass_FieldDefs::HasRecodeDictionaries() const {
  for (int i = 0; i < Count(); ++i)
    if (!Field(i)->Field_Dic().isEmpty() && FieldUnitLink()->DictionaryUsesRecode(Field(i)->Field_Dic())) return true;
  return false;
}
void TGClass_FieldDefs::AssignDefaultValues(const TGClass_FieldDefs& SourceFields) {
  for (int i = 0; i < Count(); ++i)
    if (const TGClass_FieldDef* source = SourceFields.FindFieldDef(Field(i)->Field_Name()))
      Field(i)->SetField_Def(source->Field_Def());
}
void TGClass_FieldDefs::ChangeDictionaryItemDescriptor(const QString& AOldDesc, const QString& ANewDesc) {
  for (int i = 0; i < Count(); ++i)
    if (Field(i)->Field_Dic() == AOldDesc) Field(i)->SetField_Dic(ANewDesc);
}
void TGClass_FieldDefs::SetDisplayLen(const QString& FieldName, qint32 DisplayLen) {
  if (TGClass_FieldDef* f = FindFieldDef(FieldName)) f->SetField_Fmt(QString::number(DisplayLen));
}
void TGClass_FieldDefs::SetDateFieldDefToString() {
  for (int i = 0; i < Count(); ++i) {
    const TQuarloFieldType t = Field(i)->FieldType();
    if (t == quardft_Date || t == quardft_TimeStamp) Field(i)->SetField_Type(QStringLiteral("C"));
  }
}
void TGClass_FieldDefs::PrepareSABISValidateImmediateChange() {
  for (int i = 0; i < Count(); ++i) {
    TGClass_FieldDef* f = Field(i);
    if (f->ValidateOptions && (f->IsField(QStringLiteral("ZCOORDB")) || f->IsField(QStringLiteral("TK25")) ||
                               f->IsField(QStringLiteral("ARFACH"))))
      f->ValidateOptions->SetValidateImmediateChangeEvent(true);
  }
}
void TGClass_FieldDefs::PrepareForDBCompare() {
  for (int i = 0; i < Count(); ++i) FieldUnitLink()->ViewsClear(Field(i)->Field_ParameterViews());
  for (int i = 0; i < Count(); ++i) {
    TGClass_FieldDef* f = Field(i);
    if (TGClass_LocalizeStrings* texts = f->Field_LongLocalizeStrings()) {
      const QString caption = texts->GetUIString(UserLanguage);
      texts->ClearContent();
      texts->SetString(UserLanguage, caption);
    }
  }
  for (int i = 0; i < Count(); ++i) Field(i)->SetField_LongPlain(QString());
  SetIsNegativeAllowedFlag(false);
}
