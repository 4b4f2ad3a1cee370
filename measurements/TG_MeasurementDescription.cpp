// The measurement description: its file "INVDEF.SYS", the built-in grain-size data type,
// parameter identifiers, the structure check, languages, preparing a database copy, and
// the system description of the run.
#include "measurements/TG_MeasurementDescription.h"

#include <QFileInfo>
#include <QSet>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "legacy/Quarlo.LegacyMeasurements.h"
#include "config/TG_TranslationTypes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"

namespace {
constexpr int kDatabaseClassID = 1066;
constexpr quint16 QX_InvTypeTwice = 6835;           // '%s' (investigation type)
constexpr quint16 QX_DataTypeTwice = 6819;          // '%s' (data type)
constexpr quint16 QX_StructureDefinitionError = 6834;
constexpr quint16 QX_GrainSizeDataTypeName = 5434;  // "Sieve and hydrometer analysis"

// The run's system description.
TQuarloPtr<TGClass_MeasurementDescription>& SystemRoot() {
  // A function-local static is built on first use, so the holder is ready whenever another
  // translation unit's start-up code asks for it.
  static TQuarloPtr<TGClass_MeasurementDescription> root;
  return root;
}
// Registered during static initialisation. The published pointer is cleared before the object is
// released, so SystemMeasurementDescription() cannot hand out a description that is already gone.
const bool kReset = RegisterProcessStateReset("measurements/SystemMeasurementDescriptionObject", [] {
  SetSystemMeasurementDescription(nullptr);
  SystemRoot().reset();
});

// The first descriptor (in list order) that some earlier one equals without regard to case.
QString FirstDuplicate(const QStringList& ADescriptors) {
  // Upper-cased keys go into the set, but the descriptor comes back in its own spelling: "AB",
  // "cd", "Ab" gives "Ab". An empty result tells the caller that there is no duplicate.
  QSet<QString> seen;
  for (const QString& d : ADescriptors) {
    const QString key = d.toUpper();
    if (seen.contains(key)) return d;
    seen.insert(key);
  }
  return QString();
}

// Appends a field whose name also serves as its long name. No parameter identifier is set here; in
// the start-up sequence COMPLEX_PARAMID_RepairAll assigns it.
TGClass_FieldDef* AddGrainSizeParameter(TGClass_MeasurementParameterGroup& AGroup, const char* AName,
                                        const char* AType, int ALen, int ACount) {
  auto* f = AddItemOf<TGClass_FieldDef>(AGroup.ParamDefs());
  f->SetField_Name(QLatin1String(AName));
  f->SetField_Long(QLatin1String(AName));
  f->SetField_Type(QLatin1String(AType));
  f->SetField_Len(ALen);
  f->SetField_Cnt(ACount);
  f->SetField_Opt(768);
  // The field refers to its group by descriptor, so the group needs its descriptor before
  // parameters are added to it.
  f->SetField_Grp(AGroup.Descriptor());
  return f;
}
}  // namespace

// --- kind and file -----------------------------------------------------------------------

TMESDescriptionType TGClass_MeasurementDescription::DescriptionType() const {
  // The kind is not stored but follows from the parents: the same object answers differently once
  // it hangs below a parent of class 1066.
  return HasAsParent(kDatabaseClassID) ? mesdest_Database : mesdest_System;
}

TSTMIdf TGClass_MeasurementDescription::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 2104;
  return SharedStmIdf(u"Quarlo20-INVDEF");
}

void TGClass_MeasurementDescription::DESCRIPTION_LoadFromFolder(const QString& AFolder, const QString& AUseFileName) {
  // The text mode is the current one afterwards, whatever the read did.
  const TStreamStringModeScope restore(3);
  const QString file =
      AFolder + (AUseFileName.isEmpty() ? QLatin1String(MeasurementDescriptionFileName) : AUseFileName);
  // The data types read in code page 1251 are known only during this load.
  const TLegacyCyrillicDataTypesScope cyrillic;
  // A current-format file is read alone: the companion files of the earlier format
  // ("DTOPTION.QXO", "COMPLIST.SYS") are merged only after an earlier-format file.
  LastReadWasLegacy = false;
  // LoadQuarloClassFromStream sets the flag during this call. If the load raises, the companion
  // files are not merged.
  LoadQuarloClassFromFile(file, true);
  if (LastReadWasLegacy) MergeLegacyCompanionFiles(AFolder);
}

void TGClass_MeasurementDescription::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  // The check consumes the header, and both branches below read the stream from its start, hence
  // the return to position 0.
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));
  S.SetPosition(0);
  // The major version alone decides: 1 takes the conversion, 2 or higher the current reader.
  LastReadWasLegacy = version.VHi < 2;
  if (!LastReadWasLegacy) {
    // The qualified call reaches the base reader; an unqualified one would enter this override
    // again without end.
    TG_Quarlo::LoadQuarloClassFromStream(S);
  } else {
    // One legacy object with 8-bit texts; the text mode is 3 again afterwards, also when
    // the read or the conversion fails.
    const TStreamStringModeScope ansi(0);
    // The legacy object is owned here and freed at the end of the block, also when the conversion
    // raises. A null result and an object of another class both fail the cast and end as a read
    // error.
    std::unique_ptr<TSObject> legacy = GetSObject(S);
    const auto* inv = dynamic_cast<const TIVO_INV*>(legacy.get());
    if (!inv) RaiseStreamReadError();
    AssignLegacyINVDEF(*inv);
  }
  DESCRIPTION_AddSystemDataTypes();
}

// The built-in data type is restored on both paths, and the bare throw passes the original
// exception on unchanged.
void TGClass_MeasurementDescription::DESCRIPTION_SaveToFolder(const QString& AFolder) {
  try {
    SaveQuarloClassToFile(AFolder + QLatin1String(MeasurementDescriptionFileName));
  } catch (...) {
    KeepSystemDataTypes();
    throw;
  }
  KeepSystemDataTypes();
}

QByteArray TGClass_MeasurementDescription::DESCRIPTION_FileBytes() {
  QByteArray bytes;
  try {
    bytes = SaveQuarloClassToBytes();
  } catch (...) {
    KeepSystemDataTypes();
    throw;
  }
  KeepSystemDataTypes();
  return bytes;
}

// There are two cases. If the data type is missing, it is built anew and entered in the sample
// registries' investigation types by DESCRIPTION_AddSystemDataTypes. If it is there, only missing
// list entries are added, so pointers to the data type held elsewhere stay valid.
void TGClass_MeasurementDescription::KeepSystemDataTypes() {
  const QString desc = QLatin1String(SystemGrainSizeDataType);
  if (!DATATYPE_ROOT_FindDataType(desc)) {
    DESCRIPTION_AddSystemDataTypes();
    return;
  }
  for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(InvTypes()))
    if (t->GetRegTyp() == mprt_PrbReg && !t->HasDataType(desc)) t->AddDataType(desc);
}

void TGClass_MeasurementDescription::SaveQuarloClassToStream(TQuarloStream& S) {
  // With no built-in data type among the roots there is nothing to leave out, so the description
  // is written directly without the cost of a copy.
  if (!DATATYPE_ROOT_FindDataType(QLatin1String(SystemGrainSizeDataType))) {
    TG_Quarlo::SaveQuarloClassToStream(S);
    return;
  }
  // A copy without the built-in data type is written: the data type held here keeps its
  // identity (the objects, their GUIDs and their place in the lists).
  TQuarloPtr<TG_Quarlo> copy = ClassType()->CreateForAssign(nullptr);
  // The deletion below works on the copy's own lists, including those of its investigation types.
  // The copy is released on return, also when writing raises.
  copy->AssignClass(this);
  auto* written = static_cast<TGClass_MeasurementDescription*>(copy.get());
  written->DESCRIPTION_DeleteSystemDataTypes();
  written->TG_Quarlo::SaveQuarloClassToStream(S);
}

// --- the built-in data type --------------------------------------------------------------

void TGClass_MeasurementDescription::DESCRIPTION_AddSystemDataTypes() {
  const QString desc = QLatin1String(SystemGrainSizeDataType);
  // Never a second one: one read from a file gives way to the built-in form.
  DESCRIPTION_DeleteSystemDataTypes();
  // The deletion has to come before this line: it searches by descriptor and would otherwise
  // remove the new data type as well.
  TGClass_MeasurementDataType* d = DataTypes()->AddDataType(desc);
  d->DisplayName_LocalizeStrings()->SetupFromResource(QX_GrainSizeDataTypeName);
  d->SetOptions((1u << MesDataTypeOpt::WithoutDateTime) | (1u << MesDataTypeOpt::WithoutName) |
                (1u << MesDataTypeOpt::System) | (1u << MesDataTypeOpt::QuarloClass));
  // The single group "G" holds both parameters and shows the same resource text as the data type
  // itself.
  TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G"));
  g->DisplayName_LocalizeStrings()->SetupFromResource(QX_GrainSizeDataTypeName);
  g->SetMeasurementGroupOptions(3);
  AddGrainSizeParameter(*g, "GRZRESULT", "M", 0, 1);
  AddGrainSizeParameter(*g, "GRZSOIL", "C", 60, 2);
  // The deletion above also took the descriptor out of the investigation types, so it is entered
  // again here. The HasDataType test keeps an investigation type from listing it twice.
  for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(InvTypes()))
    if (t->GetRegTyp() == mprt_PrbReg && !t->HasDataType(desc)) t->AddDataType(desc);
}

void TGClass_MeasurementDescription::DESCRIPTION_DeleteSystemDataTypes() {
  // Repeats until no root has the descriptor, so several equal ones in a file are removed too. The
  // loop ends because each pass takes the data type it found out of its collection.
  while (TGClass_MeasurementDataType* d = DATATYPE_ROOT_FindDataType(QLatin1String(SystemGrainSizeDataType)))
    DATATYPE_COMPLEX_DeleteDataType(d);
}

// Null is ignored. The descriptors are collected first because the data type can no longer be
// asked once its owner has freed it; the caller's pointer must not be used afterwards.
void TGClass_MeasurementDescription::DATATYPE_COMPLEX_DeleteDataType(TGClass_MeasurementDataType* ADataType) {
  if (!ADataType) return;
  QStringList descriptors;
  ADataType->INFO_COMPLEX_GetDescriptors(descriptors, true);
  InvTypes()->DataTypeDeleted(descriptors);
  if (TG_Quarlo* owner = ADataType->ParentQuarlo) owner->FreeCollectionItem(ADataType);
}

// --- parameter identifiers and units -----------------------------------------------------

QList<TGClass_MeasurementDataType*> TGClass_MeasurementDescription::AllDataTypes() {
  // The list holds plain pointers into this description; they become invalid when a data type is
  // deleted.
  QList<TGClass_MeasurementDataType*> list;
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes())) d->COMPLEX_GetPointer(list);
  return list;
}

qint32 TGClass_MeasurementDescription::COMPLEX_PARAMID_GetLast() {
  // The highest number over the root data types, or 0 when there are none.
  qint32 last = 0;
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes()))
    last = std::max(last, d->MESPARAM_COMPLEX_PARAMID_GetHighest());
  return last;
}

void TGClass_MeasurementDescription::COMPLEX_PARAMID_RepairAll() {
  // Clearing is a pass of its own: with the old numbers gone from each root before the first is
  // numbered, no leftover can collide with a new one.
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes()))
    d->MESPARAM_COMPLEX_PARAMID_ClearAll();
  // The highest number so far is that of the roots numbered before (all others are 0 now):
  // kept as a running value instead of scanning the whole description for every root.
  qint32 last = 0;
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes())) {
    d->MESPARAM_COMPLEX_PARAMID_Actualize(last);
    // If the first root ends at 50003, the second is numbered with 50003 as its starting value.
    // The maximum keeps that value when a root has no parameters and reports 0.
    last = std::max(last, d->MESPARAM_COMPLEX_PARAMID_GetHighest());
  }
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_ConvertDynamicUnitToUCSSystem() {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes()))
    d->COMPLEX_ConvertDynamicUnitToUCSSystem();
}
void TGClass_MeasurementDescription::DATATYPE_COMPLEX_DetectUnknownUnitSymbols(QStringList& AProtokoll) {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes()))
    d->COMPLEX_DetectUnknownUnitSymbols(AProtokoll);
}

// --- structure check ---------------------------------------------------------------------

void TGClass_MeasurementDescription::DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs() {
  // The checks run in a fixed order and the first failure ends them: investigation types, data
  // types, then the data types' own structure. The handler puts them under one common detail and
  // error code.
  try {
    QStringList invTypes;
    for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(InvTypes())) invTypes << t->Descriptor();
    if (const QString dup = FirstDuplicate(invTypes); !dup.isEmpty())
      throw EQuarloError::CreateResFmt(QX_InvTypeTwice, {dup});
    QStringList dataTypes;
    // Root and sub data types share one set of descriptors here, so a sub data type may not repeat
    // the descriptor of a root or of another root's sub data type.
    for (TGClass_MeasurementDataType* d : AllDataTypes()) dataTypes << d->Descriptor();
    if (const QString dup = FirstDuplicate(dataTypes); !dup.isEmpty())
      throw EQuarloError::CreateResFmt(QX_DataTypeTwice, {dup});
    DataTypes()->COMPLEX_CheckBasicDataTypeDefs();
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 1, QX_StructureDefinitionError, {}, EC_DataStructureError);
  }
}

// --- a database copy ---------------------------------------------------------------------

void TGClass_MeasurementDescription::DESCRIPTION_AddSystemDataTypeParameters(
    TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions) {
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  for (TGClass_MeasurementDataType* d : AllDataTypes()) {
    // The language is worked out per data type, since it depends on the investigation types that
    // list it.
    const TResourceLanguage language = DATATYPE_COMPLEX_ResourceLanguage(d->Descriptor(), AObjectTypeDefinitions);
    // The source stays null when there is no system description, when this object is the system
    // description, or when the system does not know the descriptor. The parameters are then
    // prepared from the language alone.
    TGClass_MeasurementDataType* source =
        system && system != this ? system->DATATYPE_COMPLEX_FindDataType(d->Descriptor()) : nullptr;
    if (source) {
      d->PrepareLocalizeStrings(source);
      d->OPTIONS_AssignSystemOptionsToDatabase(*source);
      // The field named by the system's code scan configuration is marked in the copy; a copy that
      // lacks this field is left as it is.
      if (source->INFO_HasCodeScanSupport())
        if (TGClass_FieldDef* f = d->FIELDDEFS_DATTYPE_FindFieldDef(source->CodeScanConfig()->NewRecordCodeField()))
          f->EditOnce = true;
    }
    QStringList names;
    d->FIELDDEFS_GetFieldNames(names, LtoBit(lbtvo_FieldNames));
    for (const QString& name : names) {
      // A field name that does not belong to a parameter finds nothing here and is skipped.
      TGClass_FieldDef* f = d->MESPARAM_DATTYPE_FindFieldDef(name);
      if (!f) continue;
      // May be null even with a source, when the database has a parameter the system lacks; both
      // calls below are still made.
      const TGClass_FieldDef* s = source ? source->MESPARAM_DATTYPE_FindFieldDef(name) : nullptr;
      f->PrepareLocalizeStrings(s, language);
      f->AssignSystemParameterViews(s);
    }
  }
  // The investigation types' names come only from another description, so the system description
  // stops here instead of assigning its texts to themselves.
  if (!system || system == this) return;
  for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(InvTypes()))
    for (TGClass_MeasurementInvType* s : ItemsOf<TGClass_MeasurementInvType>(system->InvTypes()))
      if (s->Descriptor() == t->Descriptor()) {
        t->DisplayName_LocalizeStrings()->AssignClass(s->DisplayName_LocalizeStrings());
        break;
      }
}

// --- languages ---------------------------------------------------------------------------

qint32 TGClass_MeasurementDescription::DATATYPE_COMPLEX_Language(const QString& ADescriptor,
                                                                 TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions) {
  // Without definitions from the caller, the system object types are used. The result is -1 when
  // there are none or when no investigation type lists the data type.
  const TGClass_ObjectTypeDefinitions* definitions =
      AObjectTypeDefinitions ? AObjectTypeDefinitions : SystemObjectTypeDefinitions();
  if (!definitions) return -1;
  QStringList invTypes;
  INVTYPES_GetDescListForDatTyp(ADescriptor, invTypes);
  // Only the first investigation type decides: for a data type listed by "A" and then "B", the
  // translation of "A" is taken.
  return invTypes.isEmpty() ? -1 : definitions->FindInvTypeTranslationID(invTypes.first());
}

TResourceLanguage TGClass_MeasurementDescription::DATATYPE_COMPLEX_ResourceLanguage(
    const QString& ADescriptor, TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions) {
  const TGClass_TranslationTypes* standards = TranslationTypesInstance();
  // German is the answer while no translation types are loaded. An unknown language goes on as -1
  // to the translation types, which choose the resource language for it.
  if (!standards) return gstr_german;
  return standards->GetTranslationTypeResourceLanguage(DATATYPE_COMPLEX_Language(ADescriptor, AObjectTypeDefinitions));
}

qint32 TGClass_MeasurementDescription::GetChildClassLanguageID(TG_Quarlo* AClass) {
  if (auto* d = QuarloDynCast<TGClass_MeasurementDataType>(AClass))
    return DATATYPE_COMPLEX_Language(d->Descriptor(), nullptr);
  // An investigation type takes the language of its first data type. That is looked up through the
  // first investigation type listing the data type, which need not be AClass itself. Without data
  // types the base class answers.
  if (auto* t = QuarloDynCast<TGClass_MeasurementInvType>(AClass))
    if (t->DataTypes() && t->DataTypes()->Count() > 0)
      return DATATYPE_COMPLEX_Language(t->DataTypes()->GetString(0), nullptr);
  return TG_Quarlo::GetChildClassLanguageID(AClass);
}

// -1.0 is the value the members start with. The data type is optional; the description's own range
// is reset in either case.
void TGClass_MeasurementDescription::GUI_FullTimeRulerReset(TGClass_MeasurementDataType* ADataType) {
  if (ADataType) {
    ADataType->LastUserRulerMinDate = -1.0;
    ADataType->LastUserRulerMaxDate = -1.0;
  }
  LastUserRulerMinDate = -1.0;
  LastUserRulerMaxDate = -1.0;
}

QString TGClass_MeasurementDescription::GetUserClassName() { return ResStr(3219); }

void TGClass_MeasurementDescription::TreeViewUI_CreateChildNodes() {
  // The data types show only while a comparison result is attached.
  if (!Compare_CompareInfo()) return;
  TreeViewUI_AddChildClass(DataTypes());
}

// --- the system description --------------------------------------------------------------

TGClass_MeasurementDescription* SystemMeasurementDescriptionObject() { return SystemRoot().get(); }

TGClass_MeasurementDescription* CreateSystemMeasurementDescription() {
  // The published pointer is withdrawn before the assignment releases the previous description,
  // and set again only when the new one exists.
  SetSystemMeasurementDescription(nullptr);
  SystemRoot() = TGClass_MeasurementDescription::CreateRoot();
  SetSystemMeasurementDescription(SystemRoot().get());
  return SystemRoot().get();
}

void LoadSystemMeasurementDescription(const QString& ASyslibFolder) {
  // The new description is already the system one while it loads, so code that asks for it in the
  // meantime sees it partly filled.
  TGClass_MeasurementDescription* description = CreateSystemMeasurementDescription();
  description->DESCRIPTION_LoadFromFolder(ASyslibFolder);
  description->DataTypes()->FIXInvalidFieldDefGroup();
  // Runs after the load so that the built-in data type and parameters merged from companion files
  // are numbered together with those of the file.
  description->COMPLEX_PARAMID_RepairAll();
  description->DATATYPE_COMPLEX_ConvertDynamicUnitToUCSSystem();
}

void StartSystemMeasurementDescription(const QString& ASyslibFolder) { LoadSystemMeasurementDescription(ASyslibFolder); }

// Unpublishes first and releases second, as the process reset does. Calling it again is harmless,
// since the holder is then already empty.
void FreeSystemMeasurementDescription() {
  SetSystemMeasurementDescription(nullptr);
  SystemRoot().reset();
}
