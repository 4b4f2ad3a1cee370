// The tables of the measurement data types of a project database: creating a data type's
// tables (undone on failure, also where the server commits each CREATE at once), the test of
// an SDM data type against the server's column limit, adding one data type with its system
// rows, deleting a root data type with its sub data types, and dropping parameters.
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "database/QXO_TypesAndConsts.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"

namespace {
// Keeps the tables on the server, the system rows and the measurement description in memory in
// step while data types and parameters come and go. TablesOf decides from the SDM option whether a
// data type has two tables or three, and creating and removing both go through it, so they agree
// on the names. Adding a root data type changes the tree in memory first, then makes tables, then
// rows, and walks back on failure. Parameter changes work on a copy of the data type; the live
// object takes over the copy's parameter groups only after the server and the system rows were
// changed without an error.
constexpr quint16 kDataTypeTableType = 17;
constexpr quint16 kMsgTooManyColumns = 7982;
constexpr quint16 kMsgNotCreated = 7350;
constexpr quint16 kMsgNotRemoved = 5177;
constexpr quint16 kMsgRemoveCaption = 5178;
constexpr quint16 kMsgAddCaption = 7066;
constexpr quint16 kMsgExtendFailed = 5165, kMsgExtendHint = 5166, kMsgExtendHelp = 5167;
constexpr qint32 kExtendHelpContext = 5918;

// One table to make or remove. Index is the comma-separated column list handed to the CREATE
// command, and stays empty for the tables that get none.
struct TDataTypeTable {
  QString Name;  // without the "MES_" pool
  TDataTypeTableType Kind;
  QString Index;
};

// An SDM data type has one wide table with a column for each parameter plus a value table;
// otherwise values, texts and dates have a table each. The answer follows the option at the moment
// of the call, so a switch to LDM must come before the tables are made.
std::vector<TDataTypeTable> TablesOf(const TGClass_MeasurementDataType& ADataType) {
  if (ADataType.Option_SDM())
    return {{ADataType.INFO_TableTab01(), dttt_tab01, QStringLiteral("INVID,SMPDATE")},
            {ADataType.INFO_TableTab02(), dttt_val, QString()}};
  return {{ADataType.INFO_TableTabVal(), dttt_val, QString()},
          {ADataType.INFO_TableTabTxt(), dttt_txt, QString()},
          {ADataType.INFO_TableTabDat(), dttt_dat, QString()}};
}

// Three forms of a table name are in use: the bare one for DatabaseStructures(), the one with
// "MES_" for the CREATE command, and this one with the prefix added for existence tests, drops and
// ALTERs. Mixing them up would miss the table.
QString Physical(const QString& ATable) { return TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_") + ATable); }

// A refusal of a table because it has too many or too wide columns: the general refusal of
// the file databases, MariaDB 1117 and 1118, PostgreSQL 54011, SQLite's "too many columns".
bool IsTooWideRefusal(const EQuarloError& AError) {
  // The codes are compared as hexadecimal text: 45d is 4*256 + 5*16 + 13 = 1117, 45e is 1118 and
  // d2fb is 54011. A new code must be written in the same way.
  for (const char* code : {"80004005", "45d", "45e", "d2fb"})
    if (AError.HasADOError(QString::fromLatin1(code))) return true;
  return AError.Message().contains(QStringLiteral("too many columns"), Qt::CaseInsensitive);
}

}  // namespace

// Works in two passes: the first loop only builds the definitions and one command set, the second
// part runs it. A bad column name in the last table therefore stops the call before the first
// table exists.
void TGClass_Database::MEASUREMENTS_CreateDataTypeTables(const TGClass_MeasurementDataType& DataType) {
  TQXOBASDatabase& link = Link();
  const std::vector<TDataTypeTable> tables = TablesOf(DataType);
  std::vector<TQuarloPtr<TGClass_TableStructure>> structures;
  TQXO_DF_DDLCommandSet set;
  for (const TDataTypeTable& t : tables) {
    auto s = TGClass_TableStructure::CreateRoot();
    s->Description()->SetTab_Desc(t.Name);
    s->Description()->SetTab_Type(kDataTypeTableType);
    DataType.FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(t.Kind, *s->FieldDefs());
    // Every column must be one this server takes, before any DDL runs.
    for (int i = 0; i < s->FieldDefs()->Count(); ++i) MEASUREMENTS_CheckColumnName(s->FieldDefs()->Field(i)->Field_Name());
    TQXO_DF_TabDef def;
    s->FieldDefs()->AssignToDFTabDef(def);
    // One command is added per table and one structure is kept per table, in the same order; the
    // registration at the end relies on equal positions in the three lists.
    link.AddDDLCommand(set, tddl_Create, QStringLiteral("MES_") + t.Name, &def, ctopt(ctopt_RaiseException), nullptr,
                       t.Index);
    structures.push_back(std::move(s));
  }
  // The tables that are there already are not this call's to drop on failure.
  QStringList existed;
  // Must be gathered before the command set runs, since afterwards a table of this call could not
  // be told from an older one.
  for (const TDataTypeTable& t : tables)
    if (link.QXO_TableExists(Physical(t.Name))) existed << t.Name;
  try {
    link.QXO_DDLCommandSet(set, {});
  } catch (...) {
    // Every table is looked at, as the failure does not say how far the set came. If the value
    // table was made and the text table refused, the value table is dropped, while the existence
    // test passes over the other two.
    for (const TDataTypeTable& t : tables) {
      if (existed.contains(t.Name)) continue;
      try {
        if (link.QXO_TableExists(Physical(t.Name))) TABLE_DropInDB(Physical(t.Name));
      } catch (const std::exception&) {
        // The first error is the one the caller gets.
      }
    }
    throw;
  }
  // Only reached when the whole set ran, so no structure is registered for a table that failed.
  // Position i means the same table in tables, structures and CommandSet.
  for (size_t i = 0; i < tables.size(); ++i)
    DatabaseStructures()->AddDatabaseStructure(*structures[i], set.CommandSet[i]->TabDef, false);
}

// Also serves as an undo step after a failed add, so it has to cope with a data type that has only
// some of its tables, or none.
void TGClass_Database::MEASUREMENTS_DeleteDataTypeTables(const TGClass_MeasurementDataType& DataType) {
  TQXOBASDatabase& link = Link();
  for (const TDataTypeTable& t : TablesOf(DataType)) {
    // A table that was never made is no reason to fail the removal of the others.
    if (link.QXO_TableExists(Physical(t.Name))) TABLE_DropInDB(Physical(t.Name));
    // The structure goes too: a check afterwards looks at the database again.
    DatabaseStructures()->DeleteTableStructure(t.Name);
  }
}

// True means the caller may go on, either because the table fits or because the data type was
// switched to LDM; false means the switch was declined. Since the switch changes DataType itself,
// this has to run before its tables are created.
bool TGClass_Database::MEASUREMENTS_CheckSDMTableSize(TGClass_MeasurementDataType& DataType) {
  if (DataType.Option_LDM()) return true;
  auto fields = TGClass_FieldDefs::CreateRoot();
  DataType.FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_tab01, *fields);
  TQXO_DF_TabDef def;
  fields->AssignToDFTabDef(def);
  bool fits = true;
  // A table that is too wide shows up in two ways, as a false result or as an error with one of
  // the known refusals. Both end in fits = false; a different EQuarloError, such as one without
  // those codes or that text, goes on to the caller.
  try {
    fits = Link().CreateTestTableInDB(def, Physical(DataType.INFO_TableTab01()), false);
  } catch (const EQuarloError& e) {
    if (!IsTooWideRefusal(e)) throw;
    fits = false;
  }
  if (fits) return true;
  // Without a handler for the question the answer counts as yes, so a run without a user interface
  // switches to LDM instead of stopping.
  const TUIOnAskDatatypeModelChange& ask = QuarloUIBridge().UIOnAskDatatypeModelChange();
  const bool change = ask ? ask(kMsgTooManyColumns, &DataType) : true;
  if (change) DataType.TABLE_SetLDM();
  return change;
}

// False comes back only when the user declined the LDM switch, before this method created tables
// or rows. Other failures arrive as an exception that names the data type, after the undo steps
// have run.
bool TGClass_Database::MEASUREMENTS_AddDataTypeToDatabase(TGClass_MeasurementDataType& DataType, quint8 Options) {
  try {
    if ((Options & madtop_AskLDM) && !MEASUREMENTS_CheckSDMTableSize(DataType)) return false;
    MEASUREMENTS_CreateDataTypeTables(DataType);
    // The inner block starts only after the tables were made: a failure in creating them is undone
    // there, and the steps below must not run for it.
    try {
      MEASUREMENTS_DATTYPES(tecmd_insert, DataType);
      MEASUREMENTS_STFGRP(tecmd_insert, DataType);
      MEASUREMENTS_MESSTRS(tecmd_insert, DataType);
      MEASUREMENTS_INVTYPESTABS(tecmd_insert, DataType.Descriptor());
    } catch (...) {
      // Every undo step runs, whatever the one before it did.
      auto undo = [](const std::function<void()>& AStep) {
        try {
          AStep();
        } catch (const std::exception&) {
        }
      };
      // The deletes run for all four kinds of rows, even those whose insert was not reached,
      // because the handler does not know which insert failed. The original error is rethrown
      // after them.
      undo([&] { MEASUREMENTS_DATTYPES(tecmd_delete, DataType); });
      undo([&] { MEASUREMENTS_STFGRP(tecmd_delete, DataType); });
      undo([&] { MEASUREMENTS_MESSTRS(tecmd_delete, DataType); });
      undo([&] { MEASUREMENTS_INVTYPESTABS(tecmd_delete, DataType.Descriptor()); });
      undo([&] { MEASUREMENTS_DeleteDataTypeTables(DataType); });
      throw;
    }
    return true;
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, kMsgNotCreated, {DataType.GetDisplayNameCLDefault()}, EC_DataStructureError);
  }
}

// Takes a root data type only; its sub data types go with it. The server side is cleared first and
// the tree in memory last, because the loop and the relation rows still need the objects.
void TGClass_Database::MEASUREMENTS_DeleteDataType(TGClass_MeasurementDataType& DataType) {
  if (!DataType.INFO_IsRootDataType()) throw EQuarloError(0, QStringLiteral("IDBMES3"), EC_Unknown, -1);
  MEASUREMENTS_DataTypeCheckMESREGExtension(DataType);
  const bool hasSubs = DataType.INFO_HasSubDataTypes();
  QList<TGClass_MeasurementDataType*> list;
  // The loop below is the only place here that drops tables, so this list has to hold the root as
  // well as its sub data types.
  DataType.COMPLEX_GetPointer(list);
  TQXOBASDatabase& link = Link();
  {
    // One position more than there are data types is left for the work after the loop.
    TProgressScope progress(kMsgRemoveCaption, qint32(list.size()) + 1);
    for (TGClass_MeasurementDataType* d : list) {
      progress.Step(d->GetDisplayNameCLDefault());
      // The handler sits inside the loop so that the message names the data type that failed. That
      // failure also ends the removal, with the tree in memory not yet touched; data types removed
      // earlier in the loop are not restored here.
      try {
        MEASUREMENTS_DeleteDataTypeTables(*d);
        TQXO_DF_ExecuteCommandSet set;
        TQXO_DF_ExecuteCommand* cmd = set.Add();
        cmd->SQLCmd = QStringLiteral("DELETE FROM ") + link.QXO_GetSchemaTabName(QStringLiteral("QUARLO_MES_MESREG")) +
                      QStringLiteral(" WHERE DAT_TYPE = :P0");
        // The descriptor is bound as a text value of width 3 to :P0, and the one record appended
        // below supplies it. Only the table name is part of the SQL text.
        cmd->TabDef.Add({QStringLiteral("DAT_TYPE"), quardft_Text, 3, 0, ftString, 0});
        cmd->AppendRecord()->SetStringValue(0, d->Descriptor());
        link.QXO_ExecuteCommandSet(set);
        MEASUREMENTS_MESSTRS(tecmd_delete, *d);
        MEASUREMENTS_STFGRP(tecmd_delete, *d);
        MEASUREMENTS_DATTYPES(tecmd_delete, *d);
      } catch (const std::exception& e) {
        ReRaiseWithDetailRes(e, 2, kMsgNotRemoved, {d->GetDisplayNameCLDefault()}, EC_DataStructureError);
      }
    }
    if (hasSubs) MEASUREMENTS_DATRELAT(tecmd_delete, DataType);
    // DataType is freed here: nothing below may use it.
    FMeasurementDescription->DATATYPE_COMPLEX_DeleteDataType(&DataType);
    // Runs after the data type has left the tree, unlike the row deletes above, which need the
    // object.
    MEASUREMENTS_INVTYPESTABS(tecmd_update, QString());
    MEASUREMENTS_RemoveUselessStructures();
  }
}

// For an SDM data type a parameter is a column, so dropping it is an ALTER; otherwise its values
// are rows marked with its PARAM_DESC, and these are deleted. DataType keeps its parameter groups
// until the last line, so an error before that leaves them as they were.
void TGClass_Database::MEASUREMENTS_DropDataTypeFields(TGClass_MeasurementDataType& DataType,
                                                       const TGClass_FieldDefs& DropFields) {
  auto copy = QuarloPtrCast<TGClass_MeasurementDataType>(DataType.CreateRootClassCopy());
  copy->MESPARAM_DATATYPE_DropFields(DropFields);
  TQXOBASDatabase& link = Link();
  if (DataType.Option_SDM()) {
    QStringList names;
    for (int i = 0; i < DropFields.Count(); ++i) names << DropFields.Field(i)->Field_Name();
    // An empty list sends no ALTER to the server.
    if (!names.isEmpty()) link.AlterTableDropFields(Physical(DataType.INFO_TableTab01()), names);
    // The stored structure still describes the dropped columns and has to go.
    DatabaseStructures()->DeleteTableStructure(DataType.INFO_TableTab01());
  } else {
    // The values of every dropped parameter go in one command set.
    TQXO_DF_ExecuteCommandSet set;
    for (int i = 0; i < DropFields.Count(); ++i) {
      const TGClass_FieldDef* drop = DropFields.Field(i);
      // Looked up in DataType, since the copy has already lost these fields. A name the data type
      // does not know is passed over and adds no command.
      const TGClass_FieldDef* param = DataType.MESPARAM_DATTYPE_FindFieldDef(drop->Field_Name());
      if (!param) continue;
      const QString table = MEASUREMENTS_GetParamTableName(DataType, *param);
      // A table name cannot be bound as a parameter and becomes part of the SQL text, so it is
      // checked as an identifier first.
      CheckSQLIdentifier(table);
      TQXO_DF_ExecuteCommand* cmd = set.Add();
      cmd->SQLCmd = QStringLiteral("DELETE FROM ") + link.QXO_GetSchemaTabName(table) + QStringLiteral(" WHERE PARAM_DESC = :P0");
      cmd->TabDef.Add({QStringLiteral("PARAM_DESC"), quardft_Text, 8, 0, ftString, 0});
      cmd->AppendRecord()->SetStringValue(0, drop->GetParamDesc(DataType.Descriptor()));
    }
    // Stays empty when none of the fields was found; then nothing is sent.
    if (!set.CommandSet.empty()) link.QXO_ExecuteCommandSet(set);
  }
  // The system rows are written from the copy, which already lacks the parameters; DataType
  // follows once both updates went through.
  MEASUREMENTS_MESSTRS(tecmd_update, *copy);
  MEASUREMENTS_STFGRP(tecmd_update, *copy);
  DataType.MeasurementParameterGroups()->AssignClass(copy->MeasurementParameterGroups());
}

// Brings parameters of the source into the data type with the same descriptor here. Without such a
// data type, or when nothing new turns up, it returns without a change. Only an SDM data type
// needs new columns; otherwise the system rows are enough.
void TGClass_Database::MEASUREMENTS_ExtendDataType(TGClass_MeasurementDataType& SourceDataType,
                                                   const TGClass_FieldDefs* SelectedFields) {
  TGClass_MeasurementDataType* target = FMeasurementDescription->DATATYPE_COMPLEX_FindDataType(SourceDataType.Descriptor());
  if (!target) return;
  auto copy = QuarloPtrCast<TGClass_MeasurementDataType>(target->CreateRootClassCopy());
  auto added = TGClass_FieldDefs::CreateRoot();
  // Changes the copy and collects in added what was new to it; that list alone decides which
  // columns are created.
  FMeasurementDescription->DATATYPE_COMPLEX_ExtendDataType(SourceDataType, *copy, SelectedFields, added.get());
  if (added->Count() == 0) return;
  if (target->Option_SDM()) {
    // Names are checked before the first ALTER, so a refused name leaves the table untouched.
    for (int i = 0; i < added->Count(); ++i) MEASUREMENTS_CheckColumnName(added->Field(i)->Field_Name());
    TQXOBASDatabase& link = Link();
    const QString table = Physical(target->INFO_TableTab01());
    TQXO_DF_TabDef columns;
    added->AssignToDFTabDef(columns);
    // Columns are added one at a time and noted only after success. If the second of three fails,
    // done holds just the first, and only that one is dropped again.
    QStringList done;
    try {
      for (int i = 0; i < columns.Count(); ++i) {
        link.AlterTableAddField(table, *columns.Items(i));
        done << columns.Items(i)->FldName;
      }
    } catch (const std::exception& e) {
      for (const QString& column : done) {
        try {
          link.AlterTableDropField(table, column);
        } catch (const std::exception&) {
          // The first error is the one the caller gets.
        }
      }
      const QString detail = ResStrFmt(kMsgExtendFailed, {copy->GetDisplayNameCLDefault(), DatabaseName()}) +
                             QStringLiteral("\r\n") + ResStr(kMsgExtendHint) + QStringLiteral("\r\n\r\n") +
                             ResStr(kMsgExtendHelp);
      // Dropped on failure as well, because the table was altered and altered back, and a column
      // whose drop failed may still be there.
      DatabaseStructures()->DeleteTableStructure(target->INFO_TableTab01());
      ReRaiseWithDetail(e, 1, detail, {}, EC_QXO_Error, kExtendHelpContext);
    }
    DatabaseStructures()->DeleteTableStructure(target->INFO_TableTab01());
  }
  // As when dropping fields: rows from the copy first, then the live object, so an error in the
  // rows leaves target with its old groups.
  MEASUREMENTS_MESSTRS(tecmd_update, *copy);
  MEASUREMENTS_STFGRP(tecmd_update, *copy);
  target->MeasurementParameterGroups()->AssignClass(copy->MeasurementParameterGroups());
  FMeasurementDescription->DESCRIPTION_AddSystemDataTypeParameters(ObjectTypeDefinitions());
}

// False means that the source has no parent description, the tree took no new data type, or the
// user declined the LDM switch; errors are thrown. In the last case and on errors, what this call
// had made is taken back.
bool TGClass_Database::MEASUREMENTS_ROOT_AddDataType(TGClass_MeasurementDataType& SourceDataType, quint8 Options,
                                                     const QStringList& ValidInvTypes,
                                                     const QStringList* SelectedFields) {
  if (!SourceDataType.INFO_IsRootDataType()) throw EQuarloError(0, QStringLiteral("IDBMES4"), EC_Unknown, -1);
  TGClass_MeasurementDescription* source = ParentAs<TGClass_MeasurementDescription>(&SourceDataType);
  if (!source) return false;
  MEASUREMENTS_DataTypeCheckMESREGExtension(SourceDataType);
  const bool hasSubs = SourceDataType.INFO_HasSubDataTypes();
  TGClass_MeasurementDataType* root =
      FMeasurementDescription->DATATYPE_COMPLEX_AddDataType(*source, &SourceDataType, ValidInvTypes, SelectedFields);
  if (!root) return false;
  // Kept as text, so that the rollback can name the root for its removal from the tree.
  const QString rootDesc = root->Descriptor();
  QList<TGClass_MeasurementDataType*> list;
  root->COMPLEX_GetPointer(list);
  // The data types whose tables and rows this call made; a data type that failed has
  // undone its own part, and a table that was there before is none of this call's.
  QList<TGClass_MeasurementDataType*> added;
  // Takes back everything of this call; each step runs whatever the one before it did.
  auto rollback = [&] {
    auto quietly = [](const std::function<void()>& AStep) {
      try {
        AStep();
      } catch (const std::exception&) {
      }
    };
    for (TGClass_MeasurementDataType* d : added) {
      quietly([&] { MEASUREMENTS_DeleteDataTypeTables(*d); });
      quietly([&] { MEASUREMENTS_DATTYPES(tecmd_delete, *d); });
      quietly([&] { MEASUREMENTS_STFGRP(tecmd_delete, *d); });
      quietly([&] { MEASUREMENTS_MESSTRS(tecmd_delete, *d); });
    }
    if (hasSubs) quietly([&] { MEASUREMENTS_DATRELAT(tecmd_delete, *root); });
    // The pointers in added and root lead into this tree, so it may go only after the steps above
    // have used them.
    FMeasurementDescription->DATATYPE_COMPLEX_DeleteDataType(rootDesc);
    quietly([&] { MEASUREMENTS_INVTYPESTABS(tecmd_update, QString()); });
  };
  TProgressScope progress(kMsgAddCaption, qint32(list.size()) + 1);
  try {
    for (TGClass_MeasurementDataType* d : list) {
      progress.Step(d->GetDisplayNameCLDefault());
      // With three data types and a refusal at the second, only the first is in added and gets
      // removed; the refused one made nothing on the server.
      if (!MEASUREMENTS_AddDataTypeToDatabase(*d, Options)) {
        rollback();
        return false;
      }
      added << d;
    }
    // Written only once every data type in the list has its tables and rows.
    if (hasSubs) MEASUREMENTS_DATRELAT(tecmd_insert, *root);
    FMeasurementDescription->DESCRIPTION_AddSystemDataTypeParameters(ObjectTypeDefinitions());
  } catch (...) {
    rollback();
    throw;
  }
  return true;
}
