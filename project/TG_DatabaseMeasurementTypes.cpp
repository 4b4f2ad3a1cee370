// Which measurement data types a project database holds, as other descriptions give them:
// bringing a complex data type up to the system's, the sub data types of a system data type,
// the system and automatic data types of object types, and the data types of object types of
// another database (merged by group GUID, or added whole).
#include <functional>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"

namespace {
// Compares trees of data types from another description with those of this database and adds what
// is absent. MEASUREMENTS_MergeDataType does the central work: it walks groups and sub data types
// recursively, and the system update, the adding of sub data types and the import from another
// database all use it. A root data type that is not there yet goes through
// MEASUREMENTS_ROOT_AddDataType instead. Callers of the merge write the relation rows themselves
// afterwards. Only the complex system update carries its own undo around the merge, built from a
// snapshot taken before it.
constexpr quint16 kMsgSubDataTypesDoNotFit = 10574;
constexpr quint16 kMsgComplexUpdateFailed = 10575;
constexpr quint16 kMsgStandardProgramme = 2688;
constexpr quint16 kMsgExtendCaption = 5168;

QStringList ToList(const TStringList& AList) {
  QStringList out;
  for (int i = 0; i < AList.Count(); ++i) out << AList[i];
  return out;
}

// Start and Stop of the progress window on every path.
class TProgress {
 public:
  // Whether the window is used is settled once here and kept in FOn, so Stop runs exactly when
  // Start did. With AOn false, or without GAction, the steps do nothing.
  TProgress(quint16 ACaption, qint32 AMax, bool AOn = true) : FOn(AOn && GAction) {
    if (FOn) GAction->Start(ACaption, AMax);
  }
  ~TProgress() {
    if (FOn) GAction->Stop();
  }
  void Step(const QString& AText) {
    if (FOn) GAction->SetActionTxtInc(AText);
  }
  void Step() {
    if (FOn) GAction->IncProgressPosition();
  }

 private:
  bool FOn;
};

// Swallows std::exception only; anything else still leaves the undo.
void Quietly(const std::function<void()>& AStep) {
  try {
    AStep();
  } catch (const std::exception&) {
    // An undo step: the first error is the one the caller gets.
  }
}

TGClass_MeasurementDescription* SystemDescription() { return SystemMeasurementDescriptionObject(); }

// Names of the parameters alone, without the other fields. The complex update takes them before
// and after its work to find the columns it may have added.
QStringList ParameterNames(const TGClass_MeasurementDataType& ADataType) {
  auto fields = TGClass_FieldDefs::CreateRoot();
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*fields, dtfltp_ParametersOnly);
  QStringList names;
  for (int i = 0; i < fields->Count(); ++i) names << fields->Field(i)->Field_Name();
  return names;
}
}  // namespace

// Extends the root, takes a snapshot, merges the system's tree and, on failure, works back to the
// snapshot. It returns without a change when there is no system description or when either side
// lacks the root data type.
void TGClass_Database::MEASUREMENTS_ExtendDataTypeCOMPLEX(const QString& ARootSourceDataTypeDesc) {
  TGClass_MeasurementDescription* system = SystemDescription();
  if (!system) return;
  TGClass_MeasurementDataType* S = system->DATATYPE_ROOT_FindDataType(ARootSourceDataTypeDesc);
  TGClass_MeasurementDataType* D = FMeasurementDescription->DATATYPE_ROOT_FindDataType(ARootSourceDataTypeDesc);
  if (!S || !D) return;
  MEASUREMENTS_DataTypeCheckMESREGExtension(*S);
  // Runs before the snapshot and outside the transaction, so the root's parameters added here
  // count as already present, and the undo further down keeps them.
  MEASUREMENTS_ExtendDataType(*S, nullptr);
  D = FMeasurementDescription->DATATYPE_ROOT_FindDataType(ARootSourceDataTypeDesc);
  QList<TGClass_MeasurementDataType*> dList, sList;
  D->COMPLEX_GetPointer(dList);
  S->COMPLEX_GetPointer(sList);
  auto inList = [](const QList<TGClass_MeasurementDataType*>& AList, const QString& ADesc) {
    for (const TGClass_MeasurementDataType* d : AList)
      if (SameText(d->Descriptor(), ADesc)) return true;
    return false;
  };
  // Starts at 1 because the root stands at 0 and was already matched by its descriptor. Only
  // surplus on the database's side is refused: subs K01 and K02 against a system with K01 alone
  // throw, while the reverse passes and the merge adds K02.
  for (qsizetype i = 1; i < dList.size(); ++i)
    if (!inList(sList, dList[i]->Descriptor()))
      throw EQuarloError::CreateResFmt(kMsgSubDataTypesDoNotFit, {ARootSourceDataTypeDesc}, EC_DataStructureError);

  // What stands before the update, to take it back where the server does not (MariaDB
  // commits each CREATE and ALTER at once, and with it the rows before it).
  auto before = QuarloPtrCast<TGClass_MeasurementDataType>(D->CreateRootClassCopy());
  // Keyed by the descriptor in upper case, since descriptors are compared without regard to case;
  // the lookup in the undo must convert in the same way.
  QHash<QString, QStringList> paramsBefore;
  for (const TGClass_MeasurementDataType* d : dList) paramsBefore.insert(d->Descriptor().toUpper(), ParameterNames(*d));
  // Filled by the merge as it goes, one entry after each success, so it is right even when the
  // merge stops halfway.
  QStringList created;
  TQXOBASDatabase& link = Link();
  // MariaDB ends a transaction at each CREATE and ALTER (and its savepoints with it): there
  // the undo below is all there is.
  const bool transaction = link.ProviderType() != ProviderType_MySQL;
  // Two levels: the inner block ends the transaction, the outer one undoes by hand. The hand undo
  // runs on every server; where the rollback already took tables and columns away, its existence
  // tests find nothing to drop.
  try {
    if (transaction) link.QXO_BeginTransaction();
    try {
      bool added = false;
      QStringList invTypes;
      // The inventory types of the root as this database has them; new sub data types are added
      // for these.
      FMeasurementDescription->INVTYPES_GetDescListForDatTyp(D->Descriptor(), invTypes);
      MEASUREMENTS_MergeDataType(*S, *D, *system, invTypes, true, added, &created);
      // The groups' own settings (names) come from the system as well.
      for (TGClass_MeasurementDataTypeGroup* g : ItemsOf<TGClass_MeasurementDataTypeGroup>(D->MeasurementDataTypeGroups()))
        for (TGClass_MeasurementDataTypeGroup* sg : ItemsOf<TGClass_MeasurementDataTypeGroup>(S->MeasurementDataTypeGroups()))
          if (sg->GUID() == g->GUID()) g->SetName(sg->Name());
      // The relation rows describe the finished tree, so they follow the merge.
      MEASUREMENTS_DATRELAT(tecmd_update, *D);
      if (transaction) link.QXO_CommitTransaction();
    } catch (...) {
      if (transaction) Quietly([&] { link.QXO_RollbackTransaction(); });
      throw;
    }
  } catch (const std::exception& e) {
    // The data types this call made: tables and rows.
    for (const QString& desc : created)
      if (TGClass_MeasurementDataType* d = FMeasurementDescription->DATATYPE_COMPLEX_FindDataType(desc)) {
        // These steps need the new objects, which are still in the tree; the snapshot is put back
        // only further down.
        Quietly([&] { MEASUREMENTS_DeleteDataTypeTables(*d); });
        Quietly([&] { MEASUREMENTS_DATTYPES(tecmd_delete, *d); });
        Quietly([&] { MEASUREMENTS_STFGRP(tecmd_delete, *d); });
        Quietly([&] { MEASUREMENTS_MESSTRS(tecmd_delete, *d); });
      }
    // The columns this call added to the data types that were there.
    QList<TGClass_MeasurementDataType*> now;
    if (TGClass_MeasurementDataType* d = FMeasurementDescription->DATATYPE_ROOT_FindDataType(ARootSourceDataTypeDesc))
      d->COMPLEX_GetPointer(now);
    for (TGClass_MeasurementDataType* d : now) {
      const auto it = paramsBefore.constFind(d->Descriptor().toUpper());
      // Data types made by this call are not in the snapshot and were dealt with above. Those that
      // are not SDM have no column per parameter, so there is nothing to drop.
      if (it == paramsBefore.constEnd() || !d->Option_SDM()) continue;
      const QString table = TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_") + d->INFO_TableTab01());
      // What the call may have added: the parameters it holds now and the system's (a step
      // that failed after its ALTER has not taken its parameters over).
      QStringList candidates = ParameterNames(*d);
      for (const TGClass_MeasurementDataType* s : sList)
        if (SameText(s->Descriptor(), d->Descriptor())) candidates << ParameterNames(*s);
      candidates.removeDuplicates();
      for (const QString& name : candidates)
        if (!it->contains(name, Qt::CaseInsensitive))
          Quietly([&] {
            // A candidate is only a possible column: its ALTER may never have run or may have been
            // rolled back, so the server is asked first.
            if (link.QXO_FieldExists(table, name)) link.AlterTableDropField(table, name);
          });
      DatabaseStructures()->DeleteTableStructure(d->INFO_TableTab01());
    }
    // The tree in memory and its rows as they were.
    FMeasurementDescription->GetInvTypes()->DataTypeDeleted(created);
    if (TGClass_MeasurementDataType* d = FMeasurementDescription->DATATYPE_ROOT_FindDataType(ARootSourceDataTypeDesc)) {
      d->AssignClass(before.get());
      QList<TGClass_MeasurementDataType*> restored;
      // Taken afresh after AssignClass, as the earlier lists were filled from the tree before it
      // was put back.
      d->COMPLEX_GetPointer(restored);
      for (TGClass_MeasurementDataType* r : restored) {
        Quietly([&] { MEASUREMENTS_MESSTRS(tecmd_update, *r); });
        Quietly([&] { MEASUREMENTS_STFGRP(tecmd_update, *r); });
      }
      Quietly([&] { MEASUREMENTS_DATRELAT(tecmd_update, *d); });
    }
    Quietly([&] { MEASUREMENTS_INVTYPESTABS(tecmd_update, QString()); });
    ReRaiseWithDetailRes(e, 2, kMsgComplexUpdateFailed, {ARootSourceDataTypeDesc}, EC_DataStructureError);
  }
}

// Passes false for AAlwaysExtend, so the root gets no new parameters, while sub data types that
// are already there are still extended. Nothing happens if this database lacks the root.
void TGClass_Database::MEASUREMENTS_COMPLEX_AddSubDataTypes(TGClass_MeasurementDataType& SystemDataType,
                                                            const QStringList& ValidInvTypes) {
  TGClass_MeasurementDescription* system = SystemDescription();
  if (!system) return;
  if (MEASUREMENTS_DataBaseNeedMESREGExtension(SystemDataType)) MEASUREMENTS_DataTypeCheckMESREGExtension(SystemDataType);
  TGClass_MeasurementDataType* D = FMeasurementDescription->DATATYPE_ROOT_FindDataType(SystemDataType.Descriptor());
  if (!D) return;
  // The database's own data type keeps its parameters and numbering; it gets the system's
  // sub data types, each numbered above this database's parameters.
  QStringList created;
  bool added = false;
  MEASUREMENTS_MergeDataType(SystemDataType, *D, *system, ValidInvTypes, false, added, &created);
  // Without a new sub data type the relations have not changed and are not written.
  if (added) MEASUREMENTS_DATRELAT(tecmd_update, *D);
}

// Groups are matched by GUID, and within a group data types by descriptor without regard to case.
// X is read and Y is filled. AAdded is only ever set to true, so the caller must start it at
// false; ACreated may be null.
void TGClass_Database::MEASUREMENTS_MergeDataType(TGClass_MeasurementDataType& X, TGClass_MeasurementDataType& Y,
                                                  TGClass_MeasurementDescription& ASource,
                                                  const QStringList& ValidInvTypes, bool AAlwaysExtend, bool& AAdded,
                                                  QStringList* ACreated) {
  // A root is extended only on request, a sub data type in any case. A sub data type just added
  // from the source comes through here too, on the recursive call.
  if (X.INFO_IsSubDatType() || AAlwaysExtend) MEASUREMENTS_ExtendDataType(X, nullptr);
  for (TGClass_MeasurementDataTypeGroup* G : ItemsOf<TGClass_MeasurementDataTypeGroup>(X.MeasurementDataTypeGroups())) {
    TGClass_MeasurementDataTypeGroup* mine = nullptr;
    for (TGClass_MeasurementDataTypeGroup* g : ItemsOf<TGClass_MeasurementDataTypeGroup>(Y.MeasurementDataTypeGroups()))
      if (g->GUID() == G->GUID()) {
        mine = g;
        break;
      }
    if (!mine) {
      mine = AddItemOf<TGClass_MeasurementDataTypeGroup>(Y.MeasurementDataTypeGroups());
      mine->AssignClass(G);
      // AssignClass brings the group's settings, but its data types must not come along: they
      // would pass as present below and never get tables. Emptied, the group has each one added on
      // its own.
      mine->MeasurementDataTypes()->FreeAll();
    }
    for (TGClass_MeasurementDataType* Z : ItemsOf<TGClass_MeasurementDataType>(G->MeasurementDataTypes())) {
      TGClass_MeasurementDataType* target = nullptr;
      for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(mine->MeasurementDataTypes()))
        if (SameText(d->Descriptor(), Z->Descriptor())) target = d;
      if (!target) {
        target = FMeasurementDescription->DATATYPE_COMPLEX_AddDataType(*mine->MeasurementDataTypes(), ASource, Z,
                                                                       ValidInvTypes, nullptr);
        // The nested groups are taken off for the same reason; the recursion below puts them back
        // and makes tables for each sub data type.
        target->MeasurementDataTypeGroups()->FreeAll();
        try {
          // With options 0 there is no size test and no question, so the call cannot return false,
          // and its result needs no look.
          MEASUREMENTS_AddDataTypeToDatabase(*target, 0);
        } catch (...) {
          // The server side has undone itself by now. Without this the tree would keep a data type
          // that has no tables.
          FMeasurementDescription->DATATYPE_COMPLEX_DeleteDataType(target);
          throw;
        }
        if (ACreated) *ACreated << Z->Descriptor();
        AAdded = true;
      }
      // Runs for new and existing data types alike, and after the parent was stored, so a parent
      // is on the server before its sub data types.
      MEASUREMENTS_MergeDataType(*Z, *target, ASource, ValidInvTypes, AAlwaysExtend, AAdded, ACreated);
    }
  }
}

// Adds the data types the system library lists for the object type. Those whose root is already
// here are left as they are, not extended. The inventory types come from this database's own
// definitions, not from the library.
void TGClass_Database::MEASUREMENTS_AddObjectTypeSystemDataTypes(const QString& AObjectTypeDescriptor) {
  const TGClass_ObjectTypeDefinitions* library = SystemObjectTypeDefinitions();
  TGClass_MeasurementDescription* system = SystemDescription();
  if (!library || !system) return;
  const TGClass_ObjectType* type = library->FindObjectType(AObjectTypeDescriptor, false);
  if (!type || !type->SystemDataTypes() || type->SystemDataTypes()->Count() == 0) return;
  QStringList names;
  for (qsizetype i = 0; i < type->SystemDataTypes()->Count(); ++i) names << type->SystemDataTypes()->GetString(i);
  TStringList invTypes;
  ObjectTypeDefinitions()->GetObjectTypeInvTypes(AObjectTypeDescriptor, invTypes);
  const QStringList valid = ToList(invTypes);
  {
    TProgress progress(kMsgStandardProgramme, qint32(names.size()));
    for (const QString& desc : names) {
      progress.Step();
      // Cancelling ends the loop between two data types; those already added stay, and the system
      // data is still loaded below.
      if (ActionCancelRequested) break;
      TGClass_MeasurementDataType* s = system->DATATYPE_ROOT_FindDataType(desc);
      if (!s || FMeasurementDescription->DATATYPE_ROOT_FindDataType(desc)) continue;
      if (!MEASUREMENTS_ROOT_AddDataType(*s, 0, valid, nullptr)) break;
    }
  }
  // Stands outside the block above so that the progress window is closed first, and runs even if
  // nothing was added.
  MEASUREMENTS_LoadSystemData();
}

// The object type itself comes first, then those linked to it. Without the system library only the
// first is handled.
void TGClass_Database::MEASUREMENTS_AddLinkedObjectTypesMesProgDataTypes(const QString& AObjectTypeDesc) {
  MEASUREMENTS_AddObjectTypeMesProgDataTypes(AObjectTypeDesc);
  QStringList linked;
  if (const TGClass_ObjectTypeDefinitions* library = SystemObjectTypeDefinitions())
    library->GetLinkedObjectTypes(AObjectTypeDesc, linked);
  for (const QString& desc : linked) MEASUREMENTS_AddObjectTypeMesProgDataTypes(desc);
}

// Adds the automatic data types of one object type. Those with the AutoCreate option come whole;
// for the others the standard programme chooses the parameters.
void TGClass_Database::MEASUREMENTS_AddObjectTypeMesProgDataTypes(const QString& AObjectTypeDescriptor) {
  QStringList names;
  QList<TGClass_MeasurementDataType*> types;
  FMeasurementDescription->DATATYPE_ROOT_ObjectTypeAutoCreateDataTypes(AObjectTypeDescriptor, names, &types);
  if (types.isEmpty()) return;
  TStringList invTypes;
  ObjectTypeDefinitions()->GetObjectTypeInvTypes(AObjectTypeDescriptor, invTypes);
  const QStringList valid = ToList(invTypes);
  TProgress progress(kMsgStandardProgramme, qint32(types.size()));
  for (TGClass_MeasurementDataType* s : types) {
    progress.Step();
    if (ActionCancelRequested) break;
    if (s->Option_AutoCreate()) {
      // A refusal of the LDM question ends the whole loop, not just this data type; those added
      // before it stay.
      if (!MEASUREMENTS_ROOT_AddDataType(*s, madtop_AskLDM, valid, nullptr)) break;
      continue;
    }
    const TGClass_MesProgram* standard = s->MESPROGRAM_GetStandard();
    QStringList fields;
    if (standard) standard->GetFields(fields);
    // Without a standard programme, or with one that has no fields, the data type is left out
    // instead of being added with an empty selection.
    if (fields.isEmpty()) continue;
    if (!MEASUREMENTS_ROOT_AddDataType(*s, madtop_AskLDM, valid, &fields)) break;
  }
}

// Both the data types and the inventory types are worked out from the source database's
// definitions, since the object types may be unknown here.
void TGClass_Database::MEASUREMENTS_ExtendObjectsDataTypes(const QStringList& ObjectTypes,
                                                           TGClass_Database& SourceDatabase,
                                                           TAddObjectOptions AddObjectOptions) {
  TGClass_MeasurementDescription* source = SourceDatabase.MeasurementDescription();
  TGClass_ObjectTypeDefinitions* definitions = SourceDatabase.ObjectTypeDefinitions();
  if (!source || !definitions) return;
  QStringList names;
  source->DATATYPE_ROOT_ObjectTypesDataTypes(*definitions, ObjectTypes, names);
  TStringList invTypes;
  definitions->GetObjectInvTypes(ObjectTypes, invTypes);
  const QStringList valid = ToList(invTypes);
  // With no names the window is not opened at all.
  TProgress progress(kMsgExtendCaption, qint32(names.size()), !names.isEmpty());
  for (const QString& desc : names) {
    TGClass_MeasurementDataType* s = source->DATATYPE_ROOT_FindDataType(desc);
    if (!s) continue;
    progress.Step(s->GetDisplayNameCLDefault());
    MEASUREMENTS_ExtendDataTypeFromSource(*s, valid, AddObjectOptions);
  }
}

void TGClass_Database::MEASUREMENTS_ExtendObjectsDataTypes(const QString& ObjectType, TGClass_Database& SourceDatabase,
                                                           TAddObjectOptions AddObjectOptions) {
  // The braces build a list and so pick the other overload; passing the plain string would make
  // this method call itself.
  MEASUREMENTS_ExtendObjectsDataTypes(QStringList{ObjectType}, SourceDatabase, AddObjectOptions);
}

// A data type that is here already is merged, one that is not is added whole, and the options
// steer the two cases separately. Without the option for missing parameters the root stays as it
// is, though present sub data types are still extended.
void TGClass_Database::MEASUREMENTS_ExtendDataTypeFromSource(TGClass_MeasurementDataType& SourceDataType,
                                                             const QStringList& ValidInvTypes,
                                                             TAddObjectOptions AddObjectOptions) {
  TGClass_MeasurementDescription* source = ParentAs<TGClass_MeasurementDescription>(&SourceDataType);
  if (!source) return;
  MEASUREMENTS_DataTypeCheckMESREGExtension(SourceDataType);
  if (TGClass_MeasurementDataType* D = FMeasurementDescription->DATATYPE_ROOT_FindDataType(SourceDataType.Descriptor())) {
    bool added = false;
    MEASUREMENTS_MergeDataType(SourceDataType, *D, *source, ValidInvTypes,
                               (AddObjectOptions & MeasurementOption_AddMissingMesParameters) != 0, added, nullptr);
    // The relation rows change only when a sub data type came in; new parameters alone do not
    // touch them.
    if (added)
      if (TGClass_MeasurementDataType* d = FMeasurementDescription->DATATYPE_ROOT_FindDataType(SourceDataType.Descriptor()))
        MEASUREMENTS_DATRELAT(tecmd_update, *d);
  } else if ((AddObjectOptions & MeasurementOption_AddMissingDataTypes) &&
             !(AddObjectOptions & MeasurementOption_SkipEmptyDataTypes)) {
    // Reached only if missing data types are wanted and the skip option is off; the skip option
    // wins when both are set.
    MEASUREMENTS_ROOT_AddDataType(SourceDataType, 0, ValidInvTypes, nullptr);
  }
  FMeasurementDescription->DESCRIPTION_AddSystemDataTypeParameters(ObjectTypeDefinitions());
}

// Both options are set and the skip option is not, so missing data types are added whole and
// present ones get their missing parameters.
void TGClass_Database::MEASUREMENTS_AddDataTypes(TGClass_Database& SourceDatabase, const QString& AProjectID) {
  TStringList objectTypes;
  SourceDatabase.OBJECTTYPE_GetObjectTypes(objectTypes, AProjectID);
  MEASUREMENTS_ExtendObjectsDataTypes(ToList(objectTypes), SourceDatabase,
                                      MeasurementOption_AddMissingDataTypes | MeasurementOption_AddMissingMesParameters);
}
