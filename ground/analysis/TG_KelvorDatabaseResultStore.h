#pragma once
// The store of the result import over one open project database: the new result objects of
// a run in the generator's project through the object data access, their general data, data
// sequences and saves, their deletion, and one transaction of the database per result file.
// TKelvorDatabaseInstall installs it together with the analysis's object data for as long as
// the database is open for the analysis.

#include <QString>
#include <memory>
#include <vector>

#include "ground/analysis/TG_KelvorRunData.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_Database;
class TGClass_DBData_Object;
class TGClass_DynamicMeasurementData;
class TGClass_QuarloObject;
class TKelvorDatabaseObjectData;
class TKelvorDatabaseResultStore;

// The dynamic measurement data of a result object as the import fills it: its dynamic tables
// (each with a structure of its own: descriptor, table type, display name and fields) and
// their records. The data stays owned by the object's table.
class TKelvorDynamicMeasurementTables : public IKelvorDynamicTables {
 public:
  explicit TKelvorDynamicMeasurementTables(TGClass_DynamicMeasurementData& AData) : FData(AData) {}
  TGClass_DynamicMeasurementData& Data() const { return FData; }
  void RemoveAllTables() override;
  int AddTable(const QString& TabDesc, const QString& DisplayName, int TabType) override;
  // Nothing for an index outside the tables.
  void AddField(int Table, const TKelvorDynamicField& Field) override;
  // -1 for an index outside the tables.
  int AppendRecord(int Table) override;
  bool SetFieldValue(int Table, int Record, const QString& FieldName, const QString& Value) override;

 private:
  TGClass_DynamicMeasurementData& FData;
};

// One new object of the import, loaded from the database; owned by its store.
class TKelvorDatabaseResultObject : public IKelvorResultObject {
 public:
  TKelvorDatabaseResultObject(TKelvorDatabaseResultStore& AStore, TQuarloPtr<TGClass_QuarloObject> AObject);
  ~TKelvorDatabaseResultObject() override;
  TKelvorDatabaseResultObject(const TKelvorDatabaseResultObject&) = delete;
  TKelvorDatabaseResultObject& operator=(const TKelvorDatabaseResultObject&) = delete;

  TGClass_QuarloObject& Object() const { return *FObject; }
  QString ProjectID() const;

  qint64 LocID() const override;
  // The class data of the object's class-data table of its general data.
  TG_Quarlo* ClassData() override;
  // The location object itself.
  IKelvorLocationObject* Location() override;
  // Loads the stored data-sequence values once, then removes every data sequence.
  void RemoveAllDataSequences() override;
  // Nothing when the object's type keeps no data-sequence values (no table of type 11).
  void AddDataSequence(const QString& AName, const QStringList& ARows, const QString& AParamDescription) override;
  bool HasProfileTable() override;
  void UpdateSummaryTable() override;
  // The dynamic measurement data of the object's table of table type 37 (class data 897);
  // nullptr when its type has no such table.
  IKelvorDynamicTables* DynamicMeasurementData() override;
  // Marks the class table changed and saves the object (changed tables, with history).
  void Save() override;

 private:
  TKelvorDatabaseResultStore& FStore;
  TQuarloPtr<TGClass_QuarloObject> FObject;
  std::unique_ptr<TKelvorDynamicMeasurementTables> FDynamic;
};

class TKelvorDatabaseResultStore : public IKelvorResultStore {
 public:
  // AAccess: the object data access to use (not owned); nullptr: one of its own.
  TKelvorDatabaseResultStore(TGClass_Database& ADatabase, const QString& AProjectID,
                             TGClass_DBData_Object* AAccess = nullptr);
  ~TKelvorDatabaseResultStore() override;
  TKelvorDatabaseResultStore(const TKelvorDatabaseResultStore&) = delete;
  TKelvorDatabaseResultStore& operator=(const TKelvorDatabaseResultStore&) = delete;

  TGClass_Database& Database() const { return FDatabase; }
  TGClass_DBData_Object& Access() const { return *FAccess; }
  QString ProjectID() const { return FProjectID; }

  // A new object of the type in the project (the project id may move on to a new id of the
  // same project when it is full), loaded with all its tables.
  IKelvorResultObject* NewObject(const QString& Descriptor) override;
  // Deletes the object with its group memberships; the object is freed even when the
  // deletion fails (the failure is raised).
  void DeleteObject(IKelvorResultObject* AObject) override;
  // False without a connection or inside a transaction of someone else (the import then
  // joins that one). The tables of the result types are checked before the transaction
  // begins: no table change runs inside it. The objects of the file before are freed.
  bool StartTransaction() override;
  void Commit() override;
  // Errors of the rollback are dropped: the failure that led to it is the one to report.
  void Rollback() override;

  // The objects made since the last transaction began.
  const std::vector<std::unique_ptr<TKelvorDatabaseResultObject>>& Objects() const { return FObjects; }
  void FreeObjects() { FObjects.clear(); }

  // The object types a result file can create.
  static const QStringList& ResultObjectTypes();

 private:
  TGClass_Database& FDatabase;
  QString FProjectID;
  TQuarloPtr<TGClass_DBData_Object> FOwnAccess;
  TGClass_DBData_Object* FAccess = nullptr;
  std::vector<std::unique_ptr<TKelvorDatabaseResultObject>> FObjects;
  bool FOwnTransaction = false;
};

// The analysis's object data and result store over one open database and project, installed
// together for the lifetime of this scope and removed together at its end (before the
// database closes). A caller may hold one; without one, KelvorInstallOwnersDatabase makes one
// for the scope of each operation of the analysis.
class TKelvorDatabaseInstall {
 public:
  // AAccess: the object data access both use (not owned); nullptr: one of its own.
  TKelvorDatabaseInstall(TGClass_Database& ADatabase, const QString& AProjectID,
                         TGClass_DBData_Object* AAccess = nullptr);
  ~TKelvorDatabaseInstall();
  TKelvorDatabaseInstall(const TKelvorDatabaseInstall&) = delete;
  TKelvorDatabaseInstall& operator=(const TKelvorDatabaseInstall&) = delete;

  TKelvorDatabaseObjectData& ObjectData() const { return *FObjectData; }
  TKelvorDatabaseResultStore& ResultStore() const { return *FResultStore; }

 private:
  TQuarloPtr<TGClass_DBData_Object> FOwnAccess;
  std::unique_ptr<TKelvorDatabaseObjectData> FObjectData;
  std::unique_ptr<TKelvorDatabaseResultStore> FResultStore;
};

// The database and project of the object that carries the analysis (AClassData's nearest
// owning object, loaded from an open database into a project), installed for the scope of
// one operation of the analysis; nullptr when an object data access is installed already
// (a caller's install, or an operation's own further out, stays the one used) or the object
// has no open database or no project.
[[nodiscard]] std::unique_ptr<TKelvorDatabaseInstall> KelvorInstallOwnersDatabase(const TG_Quarlo* AClassData);
