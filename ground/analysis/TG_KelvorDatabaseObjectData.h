#pragma once
// The object data and the result list of the geotechnical analysis over one open project
// database and one of its projects: the objects of the module found through their general
// table "Q1GROOPT", their removal, and the query of the earlier results. Every value reaches
// the database bound, GUIDs only in the stored form. TKelvorDatabaseInstall installs one
// (SetKelvorObjectData) and removes it before the database closes.

#include <QString>
#include <QStringList>

#include "ground/analysis/TG_KelvorObjectData.h"
#include "ground/analysis/TG_KelvorResultList.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_Database;
class TGClass_DBData_Object;

class TKelvorDatabaseObjectData : public IKelvorObjectData, public IKelvorResultList {
 public:
  // AAccess: the object data access to use (not owned); nullptr: one of its own.
  TKelvorDatabaseObjectData(TGClass_Database& ADatabase, const QString& AProjectID,
                            TGClass_DBData_Object* AAccess = nullptr);
  ~TKelvorDatabaseObjectData() override;
  TKelvorDatabaseObjectData(const TKelvorDatabaseObjectData&) = delete;
  TKelvorDatabaseObjectData& operator=(const TKelvorDatabaseObjectData&) = delete;

  TGClass_Database& Database() const { return FDatabase; }
  QString ProjectID() const { return FProjectID; }

  // IKelvorObjectData. Without a GUID the objects of the project; with one those of every
  // project, or of the project only when OwnProject.
  std::vector<TQuarloPtr<TG_Quarlo>> KELVOR_ReadObjects(const QString& Descriptor, bool OwnProject, int ObjectOpt,
                                                        const QString& ObjectGUID) override;
  bool KELVOR_HasResultObject(const QString& ObjectGUID) override;
  // Loads the general data, the data-sequence list and the sequences' rows of the objects
  // with that GUID in KELVOR_ReadObjects' order and answers those of the first with class
  // data; nothing for a GUID not in stored form.
  QList<TKelvorDataSequence> KELVOR_ReadDataSequences(const QString& Descriptor, const QString& ObjectGUID) override;
  // The rows under the ids of the project (its own id first, then its further ids), ordered
  // by LOCID within each id.
  QList<TKelvorObjectRow> KELVOR_ReadChildRows(const QString& ParentGUID) override;
  // Deletes the object with its group memberships under the row's project id, which must be
  // one of the project's ids.
  void OBJECT_Delete(const TKelvorObjectRow& Row) override;
  // The project's own id, then its further ids (as the project list holds them).
  QStringList ProjectIDs();
  // The same for any project of the database.
  QStringList ProjectIDsOf(const QString& AProjectID);

  // IKelvorResultList: the database's name, its listed projects, and the result query.
  QString DatabaseName() override;
  QList<TKelvorProjectEntry> Projects() override;
  // Rows of no type when TypeGUIDs is not empty but holds no GUID in stored form.
  QList<TKelvorResultListRow> ResultRows(const QString& ProjectID, const QStringList& TypeGUIDs) override;

  // The result query for that database with ATypeCount result types and AIdCount ids of the
  // project, "?" for the values in this order: the project's ids (results may lie under any
  // of them), "Q1GRANLY", the project id, the type GUIDs.
  static QString ResultStatement(TGClass_Database& ADatabase, int ATypeCount, int AIdCount = 1);
  // The statement of KELVOR_ReadChildRows for one of the project's ids ("?": that id, the
  // parent GUID).
  static QString ChildRowsStatement(TGClass_Database& ADatabase);

 private:
  TGClass_Database& FDatabase;
  QString FProjectID;
  TQuarloPtr<TGClass_DBData_Object> FOwnAccess;
  TGClass_DBData_Object* FAccess = nullptr;
};
