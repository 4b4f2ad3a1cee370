#pragma once
// A project of a database that has been needed (its parameters and its definition items),
// and the database's cache of such projects.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "project/TG_PrjDefItems.h"
#include "project/TG_ProjectParams.h"

class TGClass_Database;

class TGClass_DatabaseProject : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DatabaseProject, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, ProjectParams, TGClass_ProjectParams))
 public:
  static constexpr quint16 ClassID = 1071;

  TGClass_ProjectParams* GetProjectParams() const { return ProjectParams(); }
  // The run-time definition items of the project (its saved queries and groups).
  TGClass_PrjDefItems* ProjectQueries() const { return FProjectQueries.get(); }
  // The database that owns the project; nullptr outside one.
  TGClass_Database* OwnerDatabase() const;
  // The owning database's name; without one the parameters' database name.
  QString GetDatabaseName() const;
  QString DatabaseName() const { return GetDatabaseName(); }
  QString GetDatabaseProject_ProjectID() const { return ProjectParams()->GetPrjID(); }
  QString DatabaseProject_ProjectID() const { return GetDatabaseProject_ProjectID(); }
  QString GetProjectName() const { return ProjectParams()->PrjName(); }
  QString ProjectName() const { return GetProjectName(); }
  bool PROJECT_HasPrjID(const QString& APrjID) const { return ProjectParams()->HasPrjID(APrjID); }
  // "1," database name "," main identifier "," name, then "," alias when there is one. A
  // field that holds "," or a double quote stands in double quotes, its quotes doubled, so
  // that `PROJECT_SplitString` gives it back whole; other fields stand as they are.
  QString PROJECT_CreateString(bool& HasName) const;
  // The fields of a string of `PROJECT_CreateString`, unquoted.
  static QStringList PROJECT_SplitString(const QString& AText);
  // Only inside a database: a new identifier from the database becomes the main one.
  QString PROJECT_GeneratePrjID();
  // The next free object number of the main identifier; -1 outside a database.
  qint32 OBJECT_GetFirstFreeID();
  // The next free object number and (in APrjID) the identifier it belongs to: the first of
  // PrjIDs with a number from 1 to 9998 left; when all are used up, a new identifier from
  // the database (added to this project and to the listed project that answered to APrjID
  // on entry) and 1. -1 outside a database.
  qint32 OBJECT_GetFreeID(QString& APrjID);

  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetClassKey() override { return GetDatabaseProject_ProjectID(); }

 protected:
  TGClass_DatabaseProject() = default;

 private:
  qint32 FreeIDOf(TGClass_Database& ADatabase, const QString& APrjID);
  TQuarloPtr<TGClass_PrjDefItems> FProjectQueries;
};

class TGClass_DatabaseProjectsCache : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DatabaseProjectsCache, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DatabaseProject))
 public:
  static constexpr quint16 ClassID = 1180;

  QList<TGClass_DatabaseProject*> Projects() const { return ItemsOf<TGClass_DatabaseProject>(this).ToList(); }
  // The first cached project that answers to APrjID; nullptr when none.
  TGClass_DatabaseProject* FindProject(const QString& APrjID) const;

 protected:
  TGClass_DatabaseProjectsCache() = default;
};
