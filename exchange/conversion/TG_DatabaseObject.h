#pragma once
// A self-contained copy of one stored object (location): its parameters, the object type
// definitions it needs, the measurement description and its data tables. A changed copy of
// it is compared table by table, the differences are applied to it, and its tables can be
// written back into a loaded location object. Nothing here touches a database.

#include "graphics/charts/TG_MesdataInvidList.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "objecttypes/TG_Tables.h"

class TGClass_Database;
class TGClass_QuarloObject;
class TGClass_Record;
enum TCategorieTableType : quint8;

class TGClass_DatabaseObject : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DatabaseObject, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Params, TGClass_QuarloObjectParams),
                    (Child, 2, ObjectTypeDefinitions, TGClass_ObjectTypeDefinitions),
                    (Child, 3, MeasurementDescription, TGClass_MeasurementDescription),
                    (Child, 4, DataTables, TGClass_Tables))
 public:
  // FDisplayName, or message 1042 when it is empty.
  QString GetUserClassName() override;
  void SetUserClassName(const QString& AName) override { FDisplayName = AName; }
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void TreeViewUI_CreateChildNodes() override;
  // The descriptor of the first object type; empty without one.
  QString ObjectDescriptor() const;

  // The measurement data of the object's own, filter and sample records (table types 1, 9, 8
  // in this order): for each of these tables whose structure names an inventory type, the
  // data types the database's measurement description gives that type, loaded for the
  // records' inventory identifiers (the location's own for type 1) from CurrentDatabase.
  void CheckLoadMeasurements(TGClass_Database& CurrentDatabase, TGClass_QuarloObject& QuarloObject);
  // Attaches the loaded measurement data of one record (of table type 1, 8 or 9) to it: the
  // record's class data becomes a table collection holding, per data type with loaded
  // records, its table (named after the data type, table type 36); the loaded data no longer
  // hold them. Nothing happens without an inventory type, identifier or loaded records.
  void CheckAddMeasurements(TGClass_Database& CurrentDatabase, TGClass_QuarloObject& QuarloObject, int TableType,
                            TGClass_Record& DestinationRecord);
  TGClass_MesdataInvidList* LoadedMeasurements() const { return FLoadedMeasurements.get(); }

  // Every table loses its identity fields ("INVID", "QUARLOGUID", "PRJ_ID", "LOCID",
  // "RECID"), every record (and every record of a record's sub-table in tables of types 10
  // and 18) becomes trst_read.
  void Compare_Reduce();
  // Applies the differences of the modified table to the base table: records are paired by
  // their record ids, fields by name (a field the modified table lacks is neither compared
  // nor copied); a changed record (an exact, case-sensitive comparison) takes the modified
  // values, a new one is appended, a missing one deleted. No record stays trst_delete.
  void Compare_HandleSimpleTable(TGClass_Table& ATable_orininally, TGClass_Table& ATable_Modified);
  // For each table of the changed copy found here by descriptor (ignoring case); a table
  // only the copy has is skipped.
  void Compare_HandleAllChanges(TGClass_DatabaseObject& MyChangedVersion);
  // Writes the synchronised tables into the loaded object: a table it has takes the records
  // and the update flag, one it lacks is added. The sub-tables of data-sequence headers (type
  // 10) and layer-description version records (18) become the object's detail tables of the
  // record's sequence or version, and the category's summary table is rebuilt.
  void SyncBack(TGClass_QuarloObject& QuarloObject);

  // The synchronised table types: 1 to 16, 18, 19, 22, 25 to 34 and 37.
  static bool IsSynchronisedTableType(int ATableType);

 protected:
  TGClass_DatabaseObject() = default;

 private:
  void SyncBackDetailTables(TGClass_QuarloObject& QuarloObject, const TGClass_Table& AMaster,
                            TCategorieTableType ACategorie);
  QString FDisplayName;
  TQuarloPtr<TGClass_MesdataInvidList> FLoadedMeasurements;
};
