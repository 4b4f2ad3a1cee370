// The query side of the measurement description: data types by descriptor among the roots
// or among all data types, master-detail selection and the joined field lists, parameter
// references of graphics and data sequences, and the conditions over identifier lists.
#include <functional>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "database/QXO_CORE.h"
#include "database/QXO_TypesAndConsts.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_Plausibility.h"

namespace {
// The sub data types of D, group by group, in order.
QList<TGClass_MeasurementDataType*> DirectSubs(TGClass_MeasurementDataType* D) {
  QList<TGClass_MeasurementDataType*> list;
  if (TGClass_MeasurementDataTypeGroups* groups = D->MeasurementDataTypeGroups())
    for (TGClass_MeasurementDataTypeGroup* g : ItemsOf<TGClass_MeasurementDataTypeGroup>(groups))
      if (g->MeasurementDataTypes())
        for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(g->MeasurementDataTypes())) list << d;
  return list;
}
TComplexDataTypeJoin& Join(TGClass_MeasurementDataType* D) {
  if (!D->ComplexDataTypeJoin) D->ComplexDataTypeJoin = std::make_unique<TComplexDataTypeJoin>();
  return *D->ComplexDataTypeJoin;
}
bool IsSelected(TGClass_MeasurementDataType* D) { return D->ComplexDataTypeJoin && D->ComplexDataTypeJoin->Selected; }
}  // namespace

TGClass_MeasurementDataType* TGClass_MeasurementDescription::DATATYPE_ROOT_FindDataType(const QString& ADescriptor) const {
  return DataTypes() ? DataTypes()->FindDataType(ADescriptor) : nullptr;
}

TGClass_MeasurementDataType* TGClass_MeasurementDescription::DATATYPE_COMPLEX_FindDataType(const QString& ADescriptor) {
  for (TGClass_MeasurementDataType* root : ItemsOf<TGClass_MeasurementDataType>(DataTypes())) {
    QList<TGClass_MeasurementDataType*> list;
    root->COMPLEX_GetPointer(list);
    for (TGClass_MeasurementDataType* d : list)
      if (d->Descriptor() == ADescriptor) return d;
  }
  return nullptr;
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_GetList(QStringList& AList) {
  for (TGClass_MeasurementDataType* d : AllDataTypes()) AList << d->Descriptor();
}
void TGClass_MeasurementDescription::DATATYPE_COMPLEX_GetList(TGClass_MeasurementDataTypes& AList) {
  for (TGClass_MeasurementDataType* d : AllDataTypes()) AList.AddClassCopyToCollection(d);
}

bool TGClass_MeasurementDescription::DATATYPE_COMPLEX_HasActiveFormulas(const QString& ADescriptor) {
  const TGClass_MeasurementDataType* d = DATATYPE_COMPLEX_FindDataType(ADescriptor);
  return d && d->CalcFormulas() && d->CalcFormulas()->HasActiveFormulas();
}
bool TGClass_MeasurementDescription::DATATYPE_COMPLEX_HasReadOnlyConditions(const QString& ADescriptor) {
  const TGClass_MeasurementDataType* d = DATATYPE_COMPLEX_FindDataType(ADescriptor);
  return d && d->Plausibilities() && d->Plausibilities()->HasReadOnlyConditions();
}
bool TGClass_MeasurementDescription::DATATYPE_COMPLEX_HasValidationConditions(const QString& ADescriptor) {
  const TGClass_MeasurementDataType* d = DATATYPE_COMPLEX_FindDataType(ADescriptor);
  return d && d->Plausibilities() && d->Plausibilities()->HasValidationConditions();
}

// --- master-detail selection ---------------------------------------------------------------

void TGClass_MeasurementDescription::COMPLEX_ResetSelection() {
  for (TGClass_MeasurementDataType* d : AllDataTypes()) {
    Join(d).Selected = false;
    Join(d).HasSelectedSubs = false;
  }
}

void TGClass_MeasurementDescription::COMPLEX_SelectPaths(const QStringList& AList) {
  for (const QString& desc : AList)
    for (TGClass_MeasurementDataType* d = DATATYPE_COMPLEX_FindDataType(desc); d; d = d->INFO_GetParentDataType())
      Join(d).Selected = true;
}

void TGClass_MeasurementDescription::COMPLEX_GetSelected(QStringList& AList) {
  std::function<void(TGClass_MeasurementDataType*)> walk = [&](TGClass_MeasurementDataType* d) {
    if (!IsSelected(d)) return;
    if (!AList.contains(d->Descriptor())) AList << d->Descriptor();
    for (TGClass_MeasurementDataType* sub : DirectSubs(d)) walk(sub);
  };
  for (TGClass_MeasurementDataType* root : ItemsOf<TGClass_MeasurementDataType>(DataTypes())) walk(root);
}

void TGClass_MeasurementDescription::COMPLEX_CreateComplexList(QStringList& AList) {
  COMPLEX_ResetSelection();
  COMPLEX_SelectPaths(AList);
  COMPLEX_GetSelected(AList);
}

void TGClass_MeasurementDescription::COMPLEX_PrepareJoin(const QStringList& ADatTypeList, QStringList& ARootDatTypeList) {
  COMPLEX_ResetSelection();
  COMPLEX_SelectPaths(ADatTypeList);
  for (TGClass_MeasurementDataType* root : ItemsOf<TGClass_MeasurementDataType>(DataTypes())) {
    if (!IsSelected(root)) continue;
    ARootDatTypeList << root->Descriptor();
    TComplexDataTypeJoin& rootJoin = Join(root);
    TGClass_FieldDefs* combined = rootJoin.ComplexStructure->FieldDefs();
    combined->FreeAll();
    int position = 0;
    std::function<void(TGClass_MeasurementDataType*)> process = [&](TGClass_MeasurementDataType* d) {
      auto fields = TGClass_FieldDefs::CreateRoot();
      d->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*fields, dtfltp_CompleteTable);
      const QString prefix = d->Descriptor() + u':';
      for (int i = 0; i < fields->Count(); ++i)
        if (auto* copy = QuarloDynCast<TGClass_FieldDef>(combined->AddClassCopyToCollection(fields->Field(i))))
          copy->SetField_Name(prefix + fields->Field(i)->Field_Name());
      TComplexDataTypeJoin& join = Join(d);
      join.DataTypeStart = position;
      join.DataTypeEnd = position + fields->Count() - 1;
      const int smpid = fields->FindFieldIndex(QStringLiteral("SMPID"));
      join.DataTypeSMPID = smpid >= 0 ? position + smpid : -1;
      join.DataTypeParentSMPID = fields->FindFieldIndex(QStringLiteral("PARSMPID"));
      position = join.DataTypeEnd + 1;
      for (TGClass_MeasurementDataType* sub : DirectSubs(d))
        if (IsSelected(sub)) {
          rootJoin.HasSelectedSubs = true;
          process(sub);
        }
    };
    process(root);
  }
}

void TGClass_MeasurementDescription::DESCRIPTION_COMPLEX_ResetValueCount() {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes()))
    d->MESPARAM_COMPLEX_ResetValueCount();
}
void TGClass_MeasurementDescription::DESCRIPTION_ROOT_ResetRecordCount() {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes())) d->RecordCount = -1;
}
bool TGClass_MeasurementDescription::DATATYPE_ROOT_WithoutRecordCount() const {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes()))
    if (d->RecordCount == -1) return true;
  return false;
}

bool TGClass_MeasurementDescription::DESCRIPTION_CheckDataTypeConditions(const TGClass_StringList& AConditions) {
  QStringList descriptors;
  for (qsizetype i = 0; i < AConditions.Count(); ++i) {
    const QString entry = AConditions.GetString(i);
    if (entry.startsWith(QLatin1String("DatType"), Qt::CaseInsensitive))
      descriptors << CopyAfterChar(entry, u'=', false);
  }
  for (const QString& d : descriptors)
    if (!DATATYPE_COMPLEX_FindDataType(d)) return false;
  return true;
}

// --- parameter references ----------------------------------------------------------------

QString TGClass_MeasurementDescription::COMPLEX_GetFieldProperty(const QString& ADataTypeDesc, const QString& AFieldName,
                                                                 const QString& APropertyName) {
  const TGClass_MeasurementDataType* d = DATATYPE_COMPLEX_FindDataType(ADataTypeDesc);
  const TGClass_FieldDef* f = d ? d->MESPARAM_DATTYPE_FindFieldDef(AFieldName) : nullptr;
  return f ? f->GetProperty(APropertyName) : QString();
}

TGClass_FieldDef* TGClass_MeasurementDescription::COMPLEX_FindGraphicParam(const QString& AReference) {
  if (AReference.size() < 5) return nullptr;
  const TGClass_MeasurementDataType* d = DATATYPE_COMPLEX_FindDataType(AReference.left(3));
  return d ? d->MESPARAM_DATTYPE_FindFieldDef(AReference.mid(4)) : nullptr;
}

QString TGClass_MeasurementDescription::COMPLEX_GetUIGraphicParamName(const QString& AReference) {
  const TGClass_FieldDef* f = COMPLEX_FindGraphicParam(AReference);
  return f ? f->Field_Long() + QStringLiteral("   [") + AReference + u']' : AReference;
}

TGClass_MeasurementDataType* TGClass_MeasurementDescription::COMPLEX_HasSndMesParam(const QString& ASndParamName,
                                                                                  QString& AFieldName) {
  AFieldName.clear();
  QString reference;
  for (const char* marker : {"-}  ", "-;  ", "-:  "})
    if (ASndParamName.startsWith(QLatin1String(marker))) {
      reference = ASndParamName.mid(4);
      break;
    }
  if (reference.isEmpty()) return nullptr;
  TGClass_MeasurementDataType* d = DATATYPE_COMPLEX_FindDataType(reference.left(3));
  if (!d) return nullptr;
  const QString a = CopyAfterChar(reference, u':', false).trimmed();
  const QString b = CopyAfterChar(reference, u'$', false).trimmed();
  if (a.isEmpty() && b.isEmpty()) return nullptr;
  auto params = TGClass_FieldDefs::CreateRoot();
  d->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*params, dtfltp_UserParameters);
  const TGClass_FieldDef* f = nullptr;
  if (!a.isEmpty()) {
    f = params->FindFieldDef(a);
    // Else by the long name, whatever unit it shows in brackets.
    if (!f) f = params->FindFieldLongDynUnits(a);
  } else {
    f = params->FindFieldDef(b);
  }
  if (!f) return nullptr;
  AFieldName = d->Descriptor() + u':' + f->Field_Name();
  return d;
}

// --- comparison lists and measurement programs -------------------------------------------

TGClass_CompListGroup* TGClass_MeasurementDescription::COMPLIST_FindGroup(const QString& ADataType,
                                                                         const QString& AGroupName) {
  const TGClass_MeasurementDataType* d = DATATYPE_COMPLEX_FindDataType(ADataType);
  const TGClass_CompListGroups* groups = d ? d->GetCompareLists() : nullptr;
  return groups ? groups->GROUP_Get(AGroupName) : nullptr;
}

TGClass_CompList* TGClass_MeasurementDescription::COMPLIST_FindList(const QString& ADataType, const QString& AGroupName,
                                                                   const QString& AListName) {
  const TGClass_CompListGroup* group = COMPLIST_FindGroup(ADataType, AGroupName);
  return group && group->CompLists() ? group->COMPLIST_Get(AListName) : nullptr;
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_GetMesProgramFields(const QString& ADataType,
                                                                          const QString& AProgram, QStringList& AList) {
  const TGClass_MeasurementDataType* d = DATATYPE_COMPLEX_FindDataType(ADataType);
  const TGClass_MesPrograms* programs = d ? d->GetMesPrograms() : nullptr;
  if (const TGClass_MesProgram* program = programs ? programs->FindProgram(AProgram) : nullptr)
    program->GetFields(AList);
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_GetMesPrograms(const QString& ADataType, bool AAddLabor,
                                                                     TStringList& AList) {
  // The fixed entries carry small numbers in place of a program.
  auto fixed = [](quintptr AValue) { return reinterpret_cast<void*>(AValue); };
  AList.BeginUpdate();
  AList.AddObject(ResStr(6568), fixed(1));
  AList.AddObject(ResStr(7775), fixed(2));
  if (AAddLabor) AList.AddObject(ResStr(6036), fixed(3));
  if (const TGClass_MeasurementDataType* d = DATATYPE_COMPLEX_FindDataType(ADataType))
    if (const TGClass_MesPrograms* programs = d->GetMesPrograms())
      for (TGClass_MesProgram* program : ItemsOf<TGClass_MesProgram>(programs)) AList.AddObject(program->Name(), program);
  AList.EndUpdate();
}

// --- identifier conditions ---------------------------------------------------------------

QString TGClass_MeasurementDescription::SQL_GetClauselSMPIDList(const QStringList& AList) {
  QStringList parts;
  for (const QString& item : AList) {
    bool ok = false;
    const qint64 value = item.toLongLong(&ok, 10);
    // Only a number reaches the SQL text: anything else (e.g. "1 OR 1=1") is refused.
    if (!ok) throw EQuarloError::CreateResFmt(QX_InvalidSQLNumber, {item});
    parts << QStringLiteral("SMPID=") + QString::number(value);
  }
  return parts.join(QStringLiteral(" OR "));
}

QString TGClass_MeasurementDescription::SQL_GetClauselINVIDList(const QStringList& AList, const TQXODatabase& AConnection) {
  QStringList parts;
  for (const QString& item : AList) parts << QStringLiteral("INVID=") + AConnection.QXO_QuotedText(item);
  return parts.join(QStringLiteral(" OR "));
}
