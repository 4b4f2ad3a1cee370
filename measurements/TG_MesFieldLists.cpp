// The field index table of a data type's records, its field lists by kind, the field sets of
// its database tables and the look-ups from name to field; the operations on its parameters.
#include <QSet>
#include <algorithm>
#include <stdexcept>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.FieldRecordForm.h"
#include "tables/TG_SystemStructures.h"

namespace {
// Bit of the field list options that puts SMPNAME, SMPDATE and SMPTIME in front of the parameters
// in FIELDDEFS_GetFieldNames.
constexpr quint32 kAddMesswerteHeader = 1u << 8;

// Gives the field list of the system structure itself, or nullptr when there is no such structure.
// The list builders below append copies, so that changes for one data type do not reach the system
// structure.
TGClass_FieldDefs* StructureFields(const QString& ADescriptor) {
  TGClass_TableStructure* s = MeasurementSystemStructures()->GetSystemStructure(ADescriptor);
  return s ? s->FieldDefs() : nullptr;
}

// The position of a name is its index in a record: INVID 0, SMPNAME 3, SMPDATE 4, QUARLOGUID 7.
// FIELDDEFS_DATTYPE_FindFieldIndex reads this table up to MesFieldIndex::ParameterStart, and the
// complete field list is built in the same order, so the three must be changed together.
const char* const kRegistryNames[] = {"INVID", "INVTYPE", "SMPID", "SMPNAME", "SMPDATE", "SMPTIME", "PARSMPID",
                                      "QUARLOGUID"};

// Appends one field by giving its index as both first and last of the range, and returns the copy.
// The source must sit in a TGClass_FieldDefs, since its position is taken from its parent.
TGClass_FieldDef* AppendCopy(TGClass_FieldDefs& AList, const TGClass_FieldDef* ASource) {
  AList.AppendFields(*QuarloCast<TGClass_FieldDefs>(ASource->ParentQuarlo), ASource->ParentQuarlo->IndexOf(ASource),
                     ASource->ParentQuarlo->IndexOf(ASource), 0);
  return AList.Field(AList.Count() - 1);
}

// The added fields of the LDM value and text tables.
struct TAddedField {
  const char* Name;
  char Kind;  // T text, R real (negative allowed), D date, S time stamp
  // Used for kind T only; AddFields ignores it for the others, which carry 0.
  int Len;
};
// Added to the value table only; the two lists below go into the text table as well.
constexpr TAddedField kExtendedFields[] = {
    {"MESLABORAT", 'T', 100}, {"MESLABNR", 'T', 50},   {"MESPREPARA", 'T', 100}, {"MESCONFIDE", 'R', 0},
    {"MESRESRELA", 'T', 100}, {"MESEVIDENC", 'R', 0},  {"MESPLAUSI", 'T', 100},  {"MESEXTRACT", 'T', 100},
    {"MESMATRIX", 'T', 100},  {"MESINTERPR", 'T', 100}, {"MESLABDATE", 'D', 0},  {"MESLABTIME", 'T', 5}};
constexpr TAddedField kLabConditionFields[] = {{"MESCOND", 'T', 100},   {"FIELD_LAB", 'T', 100}, {"MESMATURE", 'D', 0},
                                               {"MESCREADAT", 'S', 0},  {"MESCREAUSR", 'T', 50}, {"MESEDITDAT", 'S', 0},
                                               {"MESEDITUSR", 'T', 50}};
constexpr TAddedField kQualityFields[] = {
    {"QUALI_FLAG", 'R', 0}, {"QUALI_TEXT", 'T', 250}, {"QUALI_DATE", 'S', 0}, {"QUALI_USER", 'T', 50}};

template <std::size_t N>
void AddFields(TGClass_FieldDefs& AList, const TAddedField (&AFields)[N]) {
  for (const TAddedField& a : AFields) {
    const QString name = QString::fromLatin1(a.Name);
    switch (a.Kind) {
      case 'T': AList.AddTextFieldDef(name, a.Len); break;
      case 'R': AList.AddDoubleFieldDef(name)->SetOption(FieldOpt::MesParamNegativeAllowed, true); break;
      case 'D': AList.AddDateFieldDef(name); break;
      // Every letter other than T, R and D ends up here, so a new kind needs its own case.
      default: AList.AddTimeStampFieldDef(name); break;
    }
  }
}
}  // namespace

// --- field index table -------------------------------------------------------------------

int TGClass_MeasurementDataType::FIELDDEFS_DATTYPE_FindFieldIndex(const QString& AFieldName) const {
  // The fixed names are tried before the parameters, so a parameter that bore one of them would
  // not be reached by name. "smpdate" gives 4.
  for (int i = 0; i < MesFieldIndex::ParameterStart; ++i)
    if (SameText(AFieldName, QString::fromLatin1(kRegistryNames[i]))) return i;
  int index = MesFieldIndex::ParameterStart;
  int found = -1;
  ForEachParam([&](TGClass_MeasurementParameterGroup*, TGClass_FieldDef* f) {
    // ForEachParam has no early exit here, so the test on found keeps the first match. The index
    // must count each parameter, match or not: the third one has ParameterStart + 2.
    if (found < 0 && SameText(f->Field_Name(), AFieldName)) found = index;
    ++index;
  });
  return found;
}
TGClass_FieldDef* TGClass_MeasurementDataType::FIELDDEFS_DATTYPE_FindFieldDef(const QString& AFieldName,
                                                                              int& AFieldIndex) const {
  // Set first, so that the caller reads -1 when nothing is found, whatever was in the variable
  // before.
  AFieldIndex = -1;
  for (const char* structure : {"DATTABS", "MESREGEXT"})
    if (TGClass_FieldDefs* fields = StructureFields(QString::fromLatin1(structure)))
      if (TGClass_FieldDef* f = fields->FindFieldDef(AFieldName)) {
        // A structure field that is neither a fixed name nor a parameter yields a definition
        // together with the index -1. Callers that need the index must test it as well as the
        // pointer.
        AFieldIndex = FIELDDEFS_DATTYPE_FindFieldIndex(f->Field_Name());
        return f;
      }
  if (TGClass_FieldDef* f = MESPARAM_DATTYPE_FindFieldDef(AFieldName)) {
    AFieldIndex = FIELDDEFS_DATTYPE_FindFieldIndex(AFieldName);
    return f;
  }
  return nullptr;
}
TGClass_FieldDef* TGClass_MeasurementDataType::FIELDDEFS_DATTYPE_FindFieldDef(const QString& AFieldName) const {
  int index = -1;
  return FIELDDEFS_DATTYPE_FindFieldDef(AFieldName, index);
}
TGClass_FieldDef* TGClass_MeasurementDataType::MESPARAM_DATTYPE_FindFieldDefByIndex(int AFieldIndex) const {
  // Indices below ParameterStart belong to the fixed columns, which are no parameters.
  if (AFieldIndex < MesFieldIndex::ParameterStart) return nullptr;
  int index = MesFieldIndex::ParameterStart;
  TGClass_FieldDef* found = nullptr;
  ForEachParam([&](TGClass_MeasurementParameterGroup*, TGClass_FieldDef* f) {
    // The index advances on each parameter, so at most one matches; an index behind the last
    // parameter gives nullptr.
    if (index++ == AFieldIndex) found = f;
  });
  return found;
}
TGClass_FieldDef* TGClass_MeasurementDataType::MESPARAM_DATTYPE_FindFieldDefByParamID(qint32 AParamID) const {
  return MeasurementParameterGroups() ? MeasurementParameterGroups()->MESPARAM_FindFieldDefByParamID(AParamID) : nullptr;
}
TGClass_FieldDef* TGClass_MeasurementDataType::MESPARAM_DATTYPE_FindFieldDef(const QString& AFieldName) const {
  TGClass_FieldDef* found = nullptr;
  ForEachParam([&](TGClass_MeasurementParameterGroup*, TGClass_FieldDef* f) {
    // Letter case is ignored and the first match in group order is kept. Unlike
    // FIELDDEFS_DATTYPE_FindFieldDef this never returns a fixed column.
    if (!found && SameText(f->Field_Name(), AFieldName)) found = f;
  });
  return found;
}
QString TGClass_MeasurementDataType::MESPARAM_DATTYPE_GetFieldLongDisplay(const QString& AFieldName) const {
  const TGClass_FieldDef* f = MESPARAM_DATTYPE_FindFieldDef(AFieldName);
  return f ? f->Field_Long() : QString();
}

// --- field lists -------------------------------------------------------------------------

void TGClass_MeasurementDataType::FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(TGClass_FieldDefs& AList,
                                                                        TDataTypeFieldListType AKind) const {
  // The previous contents are freed, so pointers into AList are no longer valid after the call.
  AList.FreeAll();
  const bool timeStamp = INFO_UseTimeStamp();
  // Copies one field of a system structure to the end of AList. A missing structure or field is
  // left out without an error; positions in the complete list equal record indices only when all
  // eight fixed fields are found.
  auto take = [&](TGClass_FieldDefs* AStructure, const char* AName) {
    if (!AStructure) return;
    const QString name = QString::fromLatin1(AName);
    TGClass_FieldDef* source = AStructure->FindFieldDef(name);
    if (!source) return;
    TGClass_FieldDef* copy = AppendCopy(AList, source);
    // Only the copy is changed to a time stamp; the system structure keeps its plain date field.
    if (timeStamp && name == QStringLiteral("SMPDATE")) MES_SMPDateToTimeStamp(*copy);
  };
  TGClass_FieldDefs* dattabs = StructureFields(QStringLiteral("DATTABS"));
  if (AKind == dtfltp_CompleteTable || AKind == dtfltp_DatabaseTable)
    for (const char* name : {"INVID", "INVTYPE", "SMPID"}) take(dattabs, name);
  if (AKind != dtfltp_ParametersOnly) {
    // The list for the user holds just the columns switched on in the options. The complete and
    // the database list take all three regardless, also SMPTIME beside a time stamp, so their
    // positions stay fixed.
    const bool user = AKind == dtfltp_UserParameters;
    if (!user || Option_WithName()) take(dattabs, "SMPNAME");
    if (!user || Option_WithDateTime()) take(dattabs, "SMPDATE");
    if (!user || (Option_WithDateTime() && Option_WithTime())) take(dattabs, "SMPTIME");
  }
  // Only the complete list has all eight fixed fields in front, which makes its positions usable
  // as record indices. The database table has six, so its parameters begin at 6.
  if (AKind == dtfltp_CompleteTable) {
    TGClass_FieldDefs* ext = StructureFields(QStringLiteral("MESREGEXT"));
    take(ext, "PARSMPID");
    take(ext, "QUARLOGUID");
  }
  // Parameters come last in each kind of list, in the order of their groups.
  if (MeasurementParameterGroups()) MeasurementParameterGroups()->MESPARAM_GetParameters(AList);
}
void TGClass_MeasurementDataType::FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(TDataTypeTableType ATableType,
                                                                             TGClass_FieldDefs& AList) const {
  AList.FreeAll();
  auto copyStructure = [&](const char* ADescriptor) {
    // Appends to what is already in AList, so the order of the calls below is the column order of
    // the table.
    if (TGClass_FieldDefs* fields = StructureFields(QString::fromLatin1(ADescriptor))) AList.AppendFields(*fields);
  };
  switch (ATableType) {
    case dttt_tab01: FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(AList, dtfltp_DatabaseTable); break;
    case dttt_val:
      copyStructure("LDMVAL");
      // The order is extended, laboratory, quality fields. With only the laboratory and quality
      // options on, the quality fields follow the laboratory ones directly.
      if (Option_ExtendedParameters()) AddFields(AList, kExtendedFields);
      if (Option_LabCondition()) AddFields(AList, kLabConditionFields);
      if (Option_QualityCheck()) AddFields(AList, kQualityFields);
      break;
    case dttt_txt:
      copyStructure("LDMTXT");
      if (Option_LabCondition()) AddFields(AList, kLabConditionFields);
      if (Option_QualityCheck()) AddFields(AList, kQualityFields);
      break;
    case dttt_dat: copyStructure("LDMDAT"); break;
  }
}
// Moves the named parameters out of the data type into AList and returns how many were moved.
// Names that match no parameter are passed over.
int TGClass_MeasurementDataType::MESPARAM_DATATYPE_FieldDefsByFieldList(TGClass_FieldDefs& AList,
                                                                       const QStringList& AFieldNames) {
  // The matches are collected first because freeing them inside ForEachParam would change the
  // lists while they are being walked.
  QList<TGClass_FieldDef*> moved;
  ForEachParam([&](TGClass_MeasurementParameterGroup*, TGClass_FieldDef* f) {
    if (AFieldNames.contains(f->Field_Name(), Qt::CaseInsensitive)) moved << f;
  });
  for (TGClass_FieldDef* f : moved) {
    // The copy must come before FreeI, which removes the source. Pointers to the moved definitions
    // held elsewhere end here.
    AppendCopy(AList, f);
    f->ParentQuarlo->FreeI(f);
  }
  return int(moved.size());
}
void TGClass_MeasurementDataType::MESPARAM_DATTYPE_BuildGridFields(const QStringList& AFieldNames,
                                                                   TGClass_IDList& AGridFields,
                                                                   const QString& AGroupDescriptor) const {
  for (const QString& name : AFieldNames) {
    int index = -1;
    // Both tests are needed, since a definition can be found without having a record index; -1
    // turned into a quint32 would be a huge column ID.
    if (!FIELDDEFS_DATTYPE_FindFieldDef(name, index) || index == -1) continue;
    if (!AGroupDescriptor.isEmpty()) {
      TGClass_MeasurementParameterGroup* group =
          MeasurementParameterGroups() ? MeasurementParameterGroups()->GROUPS_FindGroupByFieldName(name) : nullptr;
      // With a group descriptor given, a name for which no group is found is dropped, as is a
      // parameter of another group.
      if (!group || !SameText(group->Descriptor(), AGroupDescriptor)) continue;
    }
    AGridFields.AddID(quint32(index));
  }
}
// Maps parameter IDs to record indices. AMap is not cleared, so entries it already holds count as
// duplicates too.
void TGClass_MeasurementDataType::FIELDDEFS_GetParamIDMap(QMap<qint32, int>& AMap) const {
  auto list = TGClass_FieldDefs::CreateRoot();
  // The complete list is needed here: only in it does the position i equal the record index.
  FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*list, dtfltp_CompleteTable);
  for (int i = 0; i < list->Count(); ++i) {
    const TGClass_FieldDef* f = list->Field(i);
    // 0 means that no ID was given, so any number of fields may have it.
    if (f->Param_ID() == 0) continue;
    // A duplicate ends the work with an exception, and AMap then keeps the entries made so far.
    // MESPARAM_DATATYPE_CheckParamIDs is the method that gives out new IDs.
    if (AMap.contains(f->Param_ID()))
      // "The parameter identifier of the field %s:%s stands twice in the data type."
      throw EQuarloError::CreateResFmt(31063, {Descriptor(), f->Field_Name()});
    AMap.insert(f->Param_ID(), i);
  }
}
void TGClass_MeasurementDataType::FIELDDEFS_GetFieldNames(QStringList& AList, TLTO_BuildFieldListOptions AOptions) const {
  AList.clear();
  if (AOptions & kAddMesswerteHeader)
    if (TGClass_FieldDefs* dattabs = StructureFields(QStringLiteral("DATTABS")))
      for (const char* n : {"SMPNAME", "SMPDATE", "SMPTIME"})
        if (TGClass_FieldDef* f = dattabs->FindFieldDef(QString::fromLatin1(n))) {
          // The field name has precedence when both bits are set. With neither, the entry combines
          // both, as in "pH value [PH]", or is the long name alone when the field has no name.
          if (AOptions & LtoBit(lbtvo_FieldNames))
            AList << f->Field_Name();
          else if (AOptions & LtoBit(lbtvo_FieldLongOnly))
            AList << f->Field_Long();
          else
            AList << (f->Field_Name().isEmpty() ? f->Field_Long()
                                                 : f->Field_Long() + QStringLiteral(" [") + f->Field_Name() + u']');
        }
  if (const TGClass_MeasurementParameterGroups* groups = MeasurementParameterGroups())
    for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(groups))
      if (g->ParamDefs()) {
        // Each group fills a list of its own, so the call cannot touch what the groups before it
        // gave.
        QStringList part;
        g->ParamDefs()->GetFieldNamesExt(part, AOptions);
        AList << part;
      }
}
int TGClass_MeasurementDataType::MESPARAM_DATTYPE_FindDEPTHFieldIndex() const {
  // DEPTH is preferred to GDEPTH when both exist. The result is a record index, -1 when neither is
  // a parameter.
  if (MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("DEPTH"))) return FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("DEPTH"));
  if (MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("GDEPTH")))
    return FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("GDEPTH"));
  return -1;
}
QString TGClass_MeasurementDataType::MESPARAM_DATTYPE_GetOffsetFieldName() const {
  // The first group that names an offset field decides; later groups are not asked.
  if (const TGClass_MeasurementParameterGroups* groups = MeasurementParameterGroups())
    for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(groups))
      if (g->ParamDefs())
        if (const QString name = g->ParamDefs()->GetOffsetFieldName(); !name.isEmpty()) return name;
  return {};
}
int TGClass_MeasurementDataType::MESPARAM_DATTYPE_GetOffsetFieldIndex() const {
  const QString name = MESPARAM_DATTYPE_GetOffsetFieldName();
  return name.isEmpty() ? -1 : FIELDDEFS_DATTYPE_FindFieldIndex(name);
}
TGClass_FieldDef* TGClass_MeasurementDataType::MESPARAM_DATTYPE_GetOffsetField(int& AFieldIndex) const {
  // Set here because the look-up that would fill it is skipped when there is no offset field.
  AFieldIndex = -1;
  const QString name = MESPARAM_DATTYPE_GetOffsetFieldName();
  return name.isEmpty() ? nullptr : FIELDDEFS_DATTYPE_FindFieldDef(name, AFieldIndex);
}

// --- parameters --------------------------------------------------------------------------

int TGClass_MeasurementDataType::MESPARAM_DATATYPE_Count() const {
  int n = 0;
  if (const TGClass_MeasurementParameterGroups* groups = MeasurementParameterGroups())
    for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(groups))
      if (g->ParamDefs()) n += g->ParamDefs()->MES_ParamCount();
  return n;
}
// Gives a new ID to each parameter that has none or repeats an earlier one, and returns false when
// anything was changed. The first holder of an ID keeps it: with 20 as last ID, the IDs 7, 0, 7
// become 7, 21, 22.
bool TGClass_MeasurementDataType::MESPARAM_DATATYPE_CheckParamIDs(qint32 ALastUsedParamID) {
  if (!MeasurementParameterGroups() || MeasurementParameterGroups()->Count() == 0) return true;
  // New IDs are not compared with those already present, so ALastUsedParamID must be no lower than
  // the highest ID in the data type. The new last ID is not handed back; the caller has to find it
  // from the parameters.
  qint32 next = ALastUsedParamID + 1;
  QSet<qint32> used;
  bool result = true;
  ForEachParam([&](TGClass_MeasurementParameterGroup*, TGClass_FieldDef* f) {
    if (f->Param_ID() == 0 || used.contains(f->Param_ID())) {
      f->SetParam_ID(next);
      used.insert(next);
      ++next;
      result = false;
    } else {
      used.insert(f->Param_ID());
    }
  });
  return result;
}
// Lists the descriptors of the parameter groups, not the names of single parameters.
void TGClass_MeasurementDataType::PARAMS_GetNames(QStringList& AList) const {
  AList.clear();
  if (const TGClass_MeasurementParameterGroups* groups = MeasurementParameterGroups())
    for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(groups)) AList << g->Descriptor();
}
void TGClass_MeasurementDataType::MESPARAM_DATTYPE_GetByProperty(QStringList& AList, const QString& AProperty) const {
  // Cleared before the groups are looked at, so a data type without groups gives an empty list
  // rather than the old one.
  AList.clear();
  if (MeasurementParameterGroups()) MeasurementParameterGroups()->MESPARAM_GetByProperty(AList, AProperty);
}
void TGClass_MeasurementDataType::MESPARAM_DATTYPE_ReduceOnFieldDefs(const TGClass_FieldDefs& AList) {
  if (MeasurementParameterGroups()) MeasurementParameterGroups()->MESPARAM_ReduceOnFieldDefs(AList);
}
void TGClass_MeasurementDataType::MESPARAM_DATTYPE_ReduceOnFieldList(const QStringList& AList) {
  if (MeasurementParameterGroups()) MeasurementParameterGroups()->MESPARAM_ReduceOnFieldList(AList);
}
void TGClass_MeasurementDataType::MESPARAM_DATTYPE_ReduceOnProperty(const QString& AProperty) {
  if (MeasurementParameterGroups()) MeasurementParameterGroups()->MESPARAM_ReduceOnProperty(AProperty);
}
void TGClass_MeasurementDataType::MESPARAM_DATATYPE_ReduceListByLabor(QStringList& AFieldNames,
                                                                     const QString& ALaboratory) const {
  // Goes backwards so that a removal does not move entries still to be visited. A name that is no
  // parameter of this data type is removed as well.
  for (qsizetype i = AFieldNames.size() - 1; i >= 0; --i) {
    const TGClass_FieldDef* f = MESPARAM_DATTYPE_FindFieldDef(AFieldNames[i]);
    if (!f || !f->IsAssigned2Lab(ALaboratory)) AFieldNames.removeAt(i);
  }
}
// Asks the data type with the same descriptor in the system description, not the parameters of
// this object. Without a system description or such a type the answer is false, even if a
// parameter here has the property.
bool TGClass_MeasurementDataType::MESPARAM_DATTYPE_HasProperty(const QString& AProperty) const {
  IQuarloMeasurementDescription* system = SystemMeasurementDescription();
  TGClass_MeasurementDataType* systemType = system ? system->DATATYPE_COMPLEX_FindDataType(Descriptor()) : nullptr;
  if (!systemType) return false;
  bool found = false;
  systemType->ForEachParam(
      [&](TGClass_MeasurementParameterGroup*, TGClass_FieldDef* f) { found = found || f->HasProperty(AProperty); });
  return found;
}
bool TGClass_MeasurementDataType::MESPARAM_DATTYPE_PropertyIsUnique(const QString& AProperty, const QString& AValue,
                                                                    const QString& AFieldName) const {
  // An empty value never counts as a conflict, so any number of parameters may leave the property
  // blank. Without a field name there is nothing to compare against.
  if (AValue.isEmpty() || AFieldName.isEmpty()) return true;
  bool unique = true;
  ForEachParam([&](TGClass_MeasurementParameterGroup*, TGClass_FieldDef* f) {
    // The field being checked is left out by its exact name, so AFieldName must have the same
    // letter case as the stored name, or the field conflicts with itself. The value is compared
    // with regard to case too.
    if (f->Field_Name() != AFieldName && f->HasProperty(AProperty) && f->GetProperty(AProperty) == AValue)
      unique = false;
  });
  return unique;
}
bool TGClass_MeasurementDataType::MESPARAM_DATTYPE_FieldLongIsUnique(const QString& ALong,
                                                                     const QString& AFieldName) const {
  if (AFieldName.isEmpty()) return true;
  bool unique = true;
  ForEachParam([&](TGClass_MeasurementParameterGroup*, TGClass_FieldDef* f) {
    // Long names are compared without regard to case, so "Ph Value" and "pH value" conflict, while
    // the field's own name must match exactly.
    if (f->Field_Name() != AFieldName && f->Field_Long().toUpper() == ALong.toUpper()) unique = false;
  });
  return unique;
}
// Adds a copy to the group named by the definition's Field_Grp. If that group does not exist the
// field is skipped without a message, so the groups must be created first. No check is made
// whether a field of that name is already there.
void TGClass_MeasurementDataType::MESPARAM_DATTYPE_AddFieldDef(const TGClass_FieldDef* AFieldDef) {
  if (!AFieldDef || !MeasurementParameterGroups()) return;
  // The cast only satisfies the parameter type of AddClassCopyToCollection.
  if (TGClass_MeasurementParameterGroup* g = MeasurementParameterGroups()->GROUPS_FindGroup(AFieldDef->Field_Grp()))
    if (g->ParamDefs()) g->ParamDefs()->AddClassCopyToCollection(const_cast<TGClass_FieldDef*>(AFieldDef));
}
void TGClass_MeasurementDataType::MESPARAM_DATTYPE_AddFieldDefs(const TGClass_FieldDefs& AList) {
  for (int i = 0; i < AList.Count(); ++i) MESPARAM_DATTYPE_AddFieldDef(AList.Field(i));
}
// Empties the groups but keeps them, unlike the two removals below, so that fields can be added
// again by group afterwards.
void TGClass_MeasurementDataType::MESPARAM_DATTYPE_ClearAllParameters() {
  if (const TGClass_MeasurementParameterGroups* groups = MeasurementParameterGroups())
    for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(groups))
      if (g->ParamDefs()) g->ParamDefs()->FreeAll();
}
void TGClass_MeasurementDataType::MESPARAM_DATATYPE_DropFields(const TGClass_FieldDefs& AList) {
  TGClass_MeasurementParameterGroups* groups = MeasurementParameterGroups();
  if (!groups) return;
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(groups)) {
    TGClass_FieldDefs* defs = g->ParamDefs();
    if (!defs) continue;
    // Goes backwards because FreeI shortens the list; forwards, the field after each removed one
    // would be skipped.
    for (int i = defs->Count() - 1; i >= 0; --i)
      if (AList.FindFieldDef(defs->Field(i)->Field_Name())) defs->FreeI(defs->Field(i));
  }
  // Run after the loop, since removing groups inside it would change the collection being walked.
  groups->GROUPS_RemoveEmptyGroups();
}
void TGClass_MeasurementDataType::MESPARAM_RemoveUnselected() {
  TGClass_MeasurementParameterGroups* groups = MeasurementParameterGroups();
  if (!groups) return;
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(groups))
    if (g->ParamDefs()) g->ParamDefs()->MES_RemoveUnselected();
  groups->GROUPS_RemoveEmptyGroups();
}
// Works on the parameter groups: those without content are removed, while the measurement programs
// are not touched.
void TGClass_MeasurementDataType::MESPROGRAMS_ClearEmptyPrograms() {
  if (TGClass_MeasurementParameterGroups* groups = MeasurementParameterGroups()) groups->GROUPS_RemoveEmptyGroups();
}
void TGClass_MeasurementDataType::FIXInvalidFieldDefGroup() {
  ForEachParam([](TGClass_MeasurementParameterGroup* g, TGClass_FieldDef* f) {
    // The group that holds the field decides, and the name stored in the field follows it.
    // MESPARAM_DATTYPE_AddFieldDef chooses the target group by that name, so an outdated one would
    // send a copy to another group or lose it.
    if (!SameText(f->Field_Grp(), g->Descriptor())) f->SetField_Grp(g->Descriptor());
  });
}
// Gives the definition an imported column is written to, and creates group and field as needed.
// nullptr comes back only when the data type has no group collection.
TGClass_FieldDef* TGClass_MeasurementDataType::ImportFromXLSGetFieldDefAndGroup(const QString& AGroupName,
                                                                                const QString& AFieldName) {
  TGClass_MeasurementParameterGroups* groups = MeasurementParameterGroups();
  if (!groups) return nullptr;
  TGClass_MeasurementParameterGroup* group = groups->GROUPS_FindGroup(AGroupName);
  if (!group) {
    group = groups->AddGroup(AGroupName);
    // A new group uses its descriptor as display name in the user's language.
    if (group->DisplayName_LocalizeStrings()) group->DisplayName_LocalizeStrings()->SetString(UserLanguage, AGroupName);
  }
  // The search covers the whole data type, so a field that already exists in another group is
  // returned from there and not moved. The group asked for has been created by then all the same.
  if (TGClass_FieldDef* f = MESPARAM_DATTYPE_FindFieldDef(AFieldName)) return f;
  // The new field does not get AFieldName here. The caller must set it before asking again for the
  // same name, otherwise a second field is added.
  auto* f = AddItemOf<TGClass_FieldDef>(group->ParamDefs());
  f->SetField_Cnt(group->ParamCount() + 1);
  return f;
}
void TGClass_MeasurementDataType::MESPARAM_DATTYPE_PrepareGraphicStructure(const QString& AUnitSystem) {
  // Without a unit system the parameters keep their units.
  if (AUnitSystem.isEmpty()) return;
  ForEachParam([&](TGClass_MeasurementParameterGroup*, TGClass_FieldDef* f) { f->UnitConvertPrepareGraphic(AUnitSystem); });
}

// Adds a node for this data type with its parameter groups below it, then calls itself for each
// sub data type with that node as parent, so the tree shows the nesting of the data types.
void TGClass_MeasurementDataType::BuildParameters(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode,
                                                  const QString& APrefix, TLTO_BuildFieldListOptions AOptions) {
  if (!ATree) return;
  TGClass_QuarloTreeNode* node =
      ATree->AddNameDescriptorNode(AParentNode, GetDisplayNameCLDefault(), Descriptor(), 111, this);
  if (TGClass_MeasurementParameterGroups* groups = MeasurementParameterGroups()) {
    // The pointers are sorted in a list of their own. Sorting the collection itself would change
    // the order of the parameters and with it their record indices.
    QList<TGClass_MeasurementParameterGroup*> sorted;
    for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(groups)) sorted << g;
    // A stable sort leaves groups whose descriptors differ only in letter case in their stored
    // order.
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) {
      return QString::compare(a->Descriptor(), b->Descriptor(), Qt::CaseInsensitive) < 0;
    });
    for (TGClass_MeasurementParameterGroup* g : sorted) g->BuildParameters(ATree, node, Descriptor(), APrefix, AOptions);
  }
  // Sub data types follow the data type's own parameter groups and keep their stored order; prefix
  // and options are passed on unchanged.
  if (TGClass_MeasurementDataTypeGroups* groups = MeasurementDataTypeGroups())
    for (TGClass_MeasurementDataTypeGroup* g : ItemsOf<TGClass_MeasurementDataTypeGroup>(groups))
      if (g->MeasurementDataTypes())
        for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(g->MeasurementDataTypes()))
          d->BuildParameters(ATree, node, APrefix, AOptions);
}
// Fills Tree from the root and reports success in each case. With a null Tree nothing is built,
// yet the result is still true.
bool TGClass_MeasurementDataType::BuildParameterTree(TG_Quarlo*, qint32, TGClass_QuarloTree* Tree, QString& InfoHint) {
  InfoHint.clear();
  BuildParameters(Tree, nullptr, QString(), ParameterTreeWithCAS() ? MesTreeOpt::AddCASNumber : 0);
  return true;
}
