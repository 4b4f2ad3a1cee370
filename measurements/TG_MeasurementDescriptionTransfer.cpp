// Data types moving between descriptions: adding, extending and updating data types, the
// system update from another system library folder with its dictionaries, sign and symbol
// tables and formula files, deleting, the sample-import placeholder and the differences.
#include <QSet>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_TranslationTypes.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_SubTypeIsMainTypeHere = 8773;
constexpr quint16 QX_MainTypeIsSubTypeHere = 8772;
constexpr quint16 QX_WithoutImportOfMeasurements = 6133;
constexpr quint16 QX_All = 1733;
constexpr quint16 QX_DataTypeMissing = 5170;

// A file name taken from a description or a registration: a plain name in its folder.
void CheckPlainFileName(const QString& AFolder, const QString& AName) {
  if (AName.isEmpty()) return;
  if (AName.contains(u'/') || AName.contains(u'\\') || AName == QStringLiteral("..") || AName == QStringLiteral("."))
    throw EQuarloError::CreateResFmt(QX_PathOutsideFolder, {AName, AFolder}, EC_IOError);
  ResolvePathInside(AFolder, AName);
}

// The symbol standards of the listed dictionaries' source items, sorted without duplicates;
// a dictionary without source item is the internal error marker with its descriptor.
QList<qint32> SymbolStandards(const QStringList& ADictionaries, const TGClass_DictionaryRegistration& ASource) {
  QList<qint32> ids;
  for (const QString& d : ADictionaries) {
    const TGClass_DictionaryRegistrationItem* item = ASource.GetRegistrationItemByDescriptor(d);
    if (!item) throw EQuarloError::CreateStr(QStringLiteral("IERR: [") + d + u']', EC_Unknown);
    if (!ids.contains(item->DefaultStandard())) ids << item->DefaultStandard();
  }
  std::sort(ids.begin(), ids.end(), [](qint32 a, qint32 b) { return QString::number(a) < QString::number(b); });
  return ids;
}
}  // namespace

TGClass_MeasurementDataType* TGClass_MeasurementDescription::DATATYPE_COMPLEX_AddDataType(
    TGClass_MeasurementDataTypes& ATarget, TGClass_MeasurementDescription& ASource,
    TGClass_MeasurementDataType* ASourceType, const QStringList& AValidInvTypes, const QStringList* ASelectedFields) {
  if (!ASourceType) return nullptr;
  auto* copy = AddItemOf<TGClass_MeasurementDataType>(&ATarget);
  copy->AssignClass(ASourceType);
  if (ASelectedFields) copy->MESPARAM_DATTYPE_ReduceOnFieldList(*ASelectedFields);
  copy->MESPARAM_COMPLEX_PARAMID_ClearAll();
  copy->MESPARAM_COMPLEX_PARAMID_Actualize(COMPLEX_PARAMID_GetLast());
  DATATYPE_COMPLEX_UpdateInvTypes(ASource, copy, AValidInvTypes);
  return copy;
}

TGClass_MeasurementDataType* TGClass_MeasurementDescription::DATATYPE_COMPLEX_AddDataType(
    TGClass_MeasurementDescription& ASource, TGClass_MeasurementDataType* ASourceType,
    const QStringList& AValidInvTypes, const QStringList* ASelectedFields) {
  return DATATYPE_COMPLEX_AddDataType(*DataTypes(), ASource, ASourceType, AValidInvTypes, ASelectedFields);
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_ExtendDataType(TGClass_MeasurementDataType& ASource,
                                                                     TGClass_MeasurementDataType& ATarget,
                                                                     const TGClass_FieldDefs* ASelected,
                                                                     TGClass_FieldDefs* AAdded) {
  qint32 last = COMPLEX_PARAMID_GetLast();
  TQuarloPtr<TGClass_FieldDefs> candidates = TGClass_FieldDefs::CreateRoot();
  if (ASelected)
    candidates->AssignClass(const_cast<TGClass_FieldDefs*>(ASelected));
  else
    ASource.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*candidates, dtfltp_ParametersOnly);
  for (TGClass_FieldDef* c : ItemsOf<TGClass_FieldDef>(candidates.get())) {
    if (ATarget.MESPARAM_DATTYPE_FindFieldDef(c->Field_Name())) continue;
    TGClass_MeasurementParameterGroup* group = ATarget.MeasurementParameterGroups()->GROUPS_FindGroup(c->Field_Grp());
    if (!group) {
      TGClass_MeasurementParameterGroup* source = ASource.MeasurementParameterGroups()->GROUPS_FindGroup(c->Field_Grp());
      if (!source) continue;
      group = AddItemOf<TGClass_MeasurementParameterGroup>(ATarget.MeasurementParameterGroups());
      group->AssignClass(source);
      group->ParamDefs()->FreeAll();
    }
    qint32 count = -1;
    for (TGClass_FieldDef* f : ItemsOf<TGClass_FieldDef>(group->ParamDefs())) count = std::max<qint32>(count, f->Field_Cnt());
    auto* added = AddItemOf<TGClass_FieldDef>(group->ParamDefs());
    added->AssignClass(c);
    added->SetParam_ID(++last);
    added->SetField_Cnt(count + 1);
    if (AAdded) AddItemOf<TGClass_FieldDef>(AAdded)->AssignClass(added);
  }
}

namespace {
void UpdatePair(TGClass_MeasurementDescription& ATargetDescription, TGClass_MeasurementDataType& ASource,
                TGClass_MeasurementDataType& ATarget) {
  ATargetDescription.DATATYPE_COMPLEX_ExtendDataType(ASource, ATarget, nullptr, nullptr);
  for (TGClass_MeasurementDataTypeGroup* sg : ItemsOf<TGClass_MeasurementDataTypeGroup>(ASource.MeasurementDataTypeGroups())) {
    TGClass_MeasurementDataTypeGroup* tg = nullptr;
    for (TGClass_MeasurementDataTypeGroup* g : ItemsOf<TGClass_MeasurementDataTypeGroup>(ATarget.MeasurementDataTypeGroups()))
      if (g->GUID() == sg->GUID()) {
        tg = g;
        break;
      }
    if (!tg) {
      AddItemOf<TGClass_MeasurementDataTypeGroup>(ATarget.MeasurementDataTypeGroups())->AssignClass(sg);
      continue;
    }
    for (TGClass_MeasurementDataType* ss : ItemsOf<TGClass_MeasurementDataType>(sg->MeasurementDataTypes())) {
      if (TGClass_MeasurementDataType* ts = tg->MeasurementDataTypes()->FindDataType(ss->Descriptor()))
        UpdatePair(ATargetDescription, *ss, *ts);
      else
        AddItemOf<TGClass_MeasurementDataType>(tg->MeasurementDataTypes())->AssignClass(ss);
    }
  }
}
}  // namespace

void TGClass_MeasurementDescription::DESCRIPTION_COMPLEX_UpdateDataType(TGClass_MeasurementDescription& ASource,
                                                                        TGClass_MeasurementDataType& ASourceType,
                                                                        TGClass_MeasurementDataType& ATarget,
                                                                        const QStringList& AValidInvTypes) {
  UpdatePair(*this, ASourceType, ATarget);
  DATATYPE_COMPLEX_UpdateInvTypes(ASource, &ATarget, AValidInvTypes);
}

void TGClass_MeasurementDescription::DESCRIPTION_SYSTEM_CheckUpdate(TGClass_MeasurementDescription& ASource) {
  for (TGClass_MeasurementDataType* s : ASource.AllDataTypes()) {
    TGClass_MeasurementDataType* here = DATATYPE_COMPLEX_FindDataType(s->Descriptor());
    if (!here) continue;
    if (here->INFO_IsRootDataType() && s->INFO_IsSubDatType())
      throw EQuarloError::CreateResFmt(QX_SubTypeIsMainTypeHere, {s->GetDisplayNameUIWithDescriptor()});
    if (here->INFO_IsSubDatType() && s->INFO_IsRootDataType())
      throw EQuarloError::CreateResFmt(QX_MainTypeIsSubTypeHere, {s->GetDisplayNameUIWithDescriptor()});
  }
}

void TGClass_MeasurementDescription::DESCRIPTION_SYSTEM_Update(TGClass_MeasurementDescription& ASource,
                                                               TGClass_DictionaryRegistration* ASourceDicREG,
                                                               TGClass_DictionaryRegistration* ADestinationDicREG,
                                                               const QString& ASourceFolder,
                                                               const QString& ADestinationFolder, bool AWithMessage) {
  // Everything is checked before anything changes: roots and sub data types, the names of
  // the dictionaries, sign and symbol tables and formula files, the registration items.
  DESCRIPTION_SYSTEM_CheckUpdate(ASource);
  QStringList dictionaries;
  ASource.DICT_COMPLEX_GetList(dictionaries);
  dictionaries.removeDuplicates();
  dictionaries.removeAll(QString());
  for (const QString& d : dictionaries) {
    if (!IsValidDictionaryFileDescriptor(d))
      throw EQuarloError::CreateResFmt(QX_PathOutsideFolder, {d, ASourceFolder}, EC_IOError);
    CheckPlainFileName(ASourceFolder, d + QStringLiteral(".QSD"));
    CheckPlainFileName(ADestinationFolder, d + QStringLiteral(".QSD"));
  }
  QList<qint32> standards;
  if (!dictionaries.isEmpty()) {
    if (!ASourceDicREG || !ADestinationDicREG) RaiseInternalError("SystemUpdateRegistration");
    standards = SymbolStandards(dictionaries, *ASourceDicREG);
  }
  const TGClass_TranslationTypes* translations = TranslationTypesInstance();
  QStringList signFiles;
  QStringList signNames;  // the table name of each file, the progress text of its copy
  for (qint32 id : standards) {
    if (!translations) break;
    const QString sign = translations->GetSignTable(id);
    if (!sign.isEmpty()) {
      signFiles << sign + QStringLiteral(".SGN");
      signNames << sign;
    }
    const QString symbols = translations->GetSymbTable(id);
    if (!symbols.isEmpty()) {
      signFiles << symbols + QStringLiteral(".SYM");
      signNames << symbols;
    }
  }
  QStringList formulaFiles;
  ASource.CALCFORMULAS_COMPLEX_GetRequiredFileNamesInstall(formulaFiles);
  CALCFORMULAS_COMPLEX_GetRequiredFileNamesInstall(formulaFiles);
  for (const QString& f : signFiles + formulaFiles) {
    CheckPlainFileName(ASourceFolder, f);
    CheckPlainFileName(ADestinationFolder, f);
  }

  // The data types.
  for (TGClass_MeasurementDataType* s : ItemsOf<TGClass_MeasurementDataType>(ASource.DataTypes())) {
    if (TGClass_MeasurementDataType* here = DATATYPE_ROOT_FindDataType(s->Descriptor())) {
      if (AWithMessage && OnDTImportMessage && !OnDTImportMessage(here)) continue;
      DESCRIPTION_COMPLEX_UpdateDataType(ASource, *s, *here, {});
    } else {
      DATATYPE_COMPLEX_AddDataType(ASource, s, {}, nullptr);
    }
  }
  DESCRIPTION_SYSTEM_UpdateParameterViews(ASource);
  // The dictionaries with their items and files; the registration through a temporary file.
  if (!dictionaries.isEmpty()) {
    ADestinationDicREG->CopyDictionariesByList(dictionaries, ASourceDicREG, ASourceFolder, ADestinationFolder);
    ADestinationDicREG->SaveDictionaryRegistration(ADestinationFolder);
  }
  // Sign and symbol tables, then the formula files of the updated description.
  {
    TProgressScope progress(1978, qint32(standards.size()) + 1);  // "Copy fill"
    for (qsizetype i = 0; i < signFiles.size(); ++i) {
      if (GAction) GAction->SetActionTxtInc(signNames.at(i));
      CopyFileIfNewer(ResolvePathInside(ASourceFolder, signFiles.at(i)), ResolvePathInside(ADestinationFolder, signFiles.at(i)), 0);
    }
  }
  QStringList required;
  CALCFORMULAS_COMPLEX_GetRequiredFileNamesInstall(required);
  for (const QString& f : required) {
    if (f.isEmpty()) continue;
    CheckPlainFileName(ASourceFolder, f);
    CopyFileIfNewer(ResolvePathInside(ASourceFolder, f), ResolvePathInside(ADestinationFolder, f), 0);
  }
}

void TGClass_MeasurementDescription::DESCRIPTION_SYSTEM_UpdateParameterViews(TGClass_MeasurementDescription& ASource) {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes()))
    if (TGClass_MeasurementDataType* s = ASource.DATATYPE_ROOT_FindDataType(d->Descriptor()))
      d->SYSTEM_UpdateParameterViews(*s);
}

void TGClass_MeasurementDescription::CALCFORMULAS_COMPLEX_GetRequiredFileNamesInstall(QStringList& AList) {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes()))
    d->CALCFORMULAS_COMPLEX_GetListInstall(AList);
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_DeleteDataType(const QString& ADescriptor) {
  DATATYPE_COMPLEX_DeleteDataType(DATATYPE_ROOT_FindDataType(ADescriptor));
}

void TGClass_MeasurementDescription::API_AddMeasurementDescription(const QString& AInvType,
                                                                   TGClass_MeasurementDescription& ASource) {
  if (AInvType.isEmpty()) return;
  if (TGClass_MeasurementInvType* t = ASource.InvTypes()->FindInvType(AInvType))
    AddItemOf<TGClass_MeasurementInvType>(InvTypes())->AssignClass(t);
  QStringList descriptors;
  ASource.InvTypes()->API_GetDataTypesForInvType(AInvType, descriptors, mprt_Unknown);
  for (const QString& d : descriptors)
    if (!DATATYPE_ROOT_FindDataType(d))
      if (TGClass_MeasurementDataType* s = ASource.DATATYPE_ROOT_FindDataType(d))
        AddItemOf<TGClass_MeasurementDataType>(DataTypes())->AssignClass(s);
}

void TGClass_MeasurementDescription::DATATYPE_AddEmptyDataTypeSampleImport(const QString& AINVTypeDesc) {
  const QString desc = QStringLiteral("$SI");
  TGClass_MeasurementDataType* d = DataTypes()->AddDataType(desc);
  for (int language = 1; language <= 12; ++language)
    d->DisplayName_LocalizeStrings()->SetString(TResourceLanguage(language),
                                                ResStrLang(QX_WithoutImportOfMeasurements, TResourceLanguage(language)));
  d->SetOptionBit(MesDataTypeOpt::WithoutDateTime, true);
  d->SetOptionBit(MesDataTypeOpt::WithoutName, true);
  TGClass_MeasurementInvType* t = InvTypes()->FindInvType(AINVTypeDesc);
  if (!t) {
    t = AddItemOf<TGClass_MeasurementInvType>(InvTypes());
    t->SetDescriptor(AINVTypeDesc);
  }
  t->DataTypes()->AddString(desc);
}

void TGClass_MeasurementDescription::CalculateDataTypeDiffs(TGClass_MeasurementDescription& ASource,
                                                            const QStringList& ADataTypes,
                                                            TGClass_MeasurementDataTypeDiffs& ADiffs) {
  for (const QString& desc : ADataTypes) {
    TGClass_MeasurementDataType* s = ASource.DATATYPE_COMPLEX_FindDataType(desc);
    if (!s || DATATYPE_COMPLEX_FindDataType(desc)) continue;
    auto* d = AddItemOf<TGClass_MeasurementDataTypeDiff>(&ADiffs);
    d->SetDataTypeDiffType(measdtdt_DataTypeMissing);
    d->SetDataTypeName(s->GetDisplayNameUIWithDescriptor());
    d->SetSourceParameterName(u'(' + ResStr(QX_All) + u')');
    d->SetDiffDescription(ResStr(QX_DataTypeMissing));
  }
  for (const QString& desc : ADataTypes) {
    TGClass_MeasurementDataType* s = ASource.DATATYPE_COMPLEX_FindDataType(desc);
    TGClass_MeasurementDataType* here = s ? DATATYPE_COMPLEX_FindDataType(desc) : nullptr;
    if (!here) continue;
    TQuarloPtr<TGClass_MeasurementDataTypeDiffs> part = TGClass_MeasurementDataTypeDiffs::CreateRoot();
    here->CalculateDataTypeDiffs(s, *part);
    for (TGClass_MeasurementDataTypeDiff* p : ItemsOf<TGClass_MeasurementDataTypeDiff>(part.get()))
      AddItemOf<TGClass_MeasurementDataTypeDiff>(&ADiffs)->AssignClass(p);
  }
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_AddToSystemConfiguration(TGClass_MeasurementDescription& ASource,
                                                                               TGClass_MeasurementDataType* ASourceType) {
  if (!ASourceType) return;
  const QString descriptor = ASourceType->Descriptor();
  DATATYPE_COMPLEX_AddDataType(ASource, ASourceType, {}, nullptr);
  const TGClass_QuarloConfig* config = QuarloConfig();
  try {
    if (!config) RaiseInternalError("SystemConfigurationMissing");
    DESCRIPTION_SaveToFolder(IncludeTrailingPathDelimiter(config->GetConfigSystem()->SyslibFolder));
  } catch (...) {
    DATATYPE_COMPLEX_DeleteDataType(descriptor);
    throw;
  }
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_DeleteDataTypes(const QStringList& ADataTypeDescriptors,
                                                                      bool AIncludeDics) {
  auto* system = dynamic_cast<TGClass_MeasurementDescription*>(SystemMeasurementDescription());
  if (!system) return;
  QStringList dictionaries;
  if (AIncludeDics) system->DICT_COMPLEX_GetList(dictionaries);
  for (const QString& d : ADataTypeDescriptors) system->DATATYPE_COMPLEX_DeleteDataType(d);
  if (!AIncludeDics) return;
  dictionaries.removeDuplicates();
  const TGClass_QuarloConfig* config = QuarloConfig();
  if (!config) return;
  const QString folder = IncludeTrailingPathDelimiter(config->GetConfigSystem()->SyslibFolder);
  if (system->DICT_COMPLEX_RemoveUnusedDictionaries(folder, dictionaries) > 0)
    if (TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot())
      registration->SaveDictionaryRegistration(folder);
}
