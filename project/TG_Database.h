#pragma once
// One project database in its least form: its name, its connection (the physical link),
// its project list and its cache of needed projects, the run-time lists that the project
// list and the projects use (user rights, table structures, database-wide definition items),
// the physical link's creation and opening, the projects that are needed and closed, and new
// project identifiers.
//
// What the database does after its connection opened (system tables, object types,
// measurement types, project list) and how it opens a project belong to the project
// database work above: both run through the hooks set with SetDatabaseOpenHooks. Without
// them an opened database keeps its project list as it is and a needed project keeps the
// parameters it was given.

#include <QString>
#include <functional>
#include <memory>

#include "database/QXO_BASE.h"
#include "objectmodel/Quarlo.Declare.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_PrjDefItems.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_TableStructure.h"
#include "tables/TG_UserRights.h"

class TGClass_Database;

// What a database asks of the work above it.
struct TDatabaseOpenHooks {
  // Runs after the connection opened; an error closes the database again and is passed on.
  std::function<void(TGClass_Database& ADatabase)> AfterOpen;
  // Opens a project that was just added to the database's projects cache; an error removes
  // it from the cache again and is passed on.
  std::function<void(TGClass_Database& ADatabase, TGClass_DatabaseProject& AProject)> OpenProject;
};
void SetDatabaseOpenHooks(TDatabaseOpenHooks AHooks);
const TDatabaseOpenHooks& DatabaseOpenHooks();

// What the objects of a database (its object details) ask of it.
class IQuarloDatabase {
 public:
  static constexpr const char* IID = "{A3F1C2D4-7B65-4E0A-9C1E-5D2B8E401066}";
  virtual ~IQuarloDatabase() = default;
  // The GUID of the listed project that answers to APrjID; empty when none.
  virtual QString GetProjectGUIDByPrjID(const QString& APrjID) = 0;
};

// The identifier that PRJMAN_GeneratePrjID gives when it cannot compute one.
inline constexpr const char* FallbackProjectID = "030164";
// A six-character project identifier: the whole seconds from 1 January 2005 to ANow in
// base 35 ("0" to "9", "A" to "Y"), least significant digit first, cut to six characters
// or padded with "0" on the right; FallbackProjectID for a moment before 2005 or one that
// is no number.
QString ProjectIDFromMoment(TDateTime ANow);

class TGClass_Database : public TG_Quarlo, public IQuarloDatabase {
  QUARLO_CLASS(TGClass_Database, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DatabaseName), (Child, 3, ProjectList, TGClass_ProjectList),
                    (Child, 4, DatabaseProjectsCache, TGClass_DatabaseProjectsCache))
 public:
  static constexpr quint16 ClassID = 1066;

  TGClass_ProjectList* GetProjectList() const { return ProjectList(); }
  TGClass_DatabaseProjectsCache* GetDatabaseProjectsCache() const { return DatabaseProjectsCache(); }

  // The physical link; nullptr until INIT_CreatePhysicalLink.
  TQXOBASDatabase* QXODatabase() const { return FQXODatabase.get(); }
  // The name was taken twice and the connection got the suffix " [1]".
  bool DuplicateName = false;
  // Shown in the navigation tree (true after creation).
  bool QOMVisible() const { return FQOMVisible; }
  void SetQOMVisible(bool AValue) { FQOMVisible = AValue; }
  TGClass_TableStructures* DatabaseStructures() const { return FDatabaseStructures.get(); }
  TGClass_PrjDefItems* DatabaseQueries() const { return FDatabaseQueries.get(); }
  TGClass_UserRights* UserRights() const { return FUserRights.get(); }

  // Creates the physical link of that type for the connection settings of that name, and
  // takes the name as property 1. A link that exists already is closed and replaced.
  void INIT_CreatePhysicalLink(TQXO_DataBaseType ADatabaseType, const QString& ADatabaseName);
  // True at once when the link is open; otherwise user name and password go into the
  // connection settings, the link opens (without login dialog with ASkipLogin), the
  // initialisation after opening runs, and the result says whether the link is open.
  // Without a link: false.
  bool INIT_OpenPhysicalLink(const QString& AUserName, const QString& APassword, bool ASkipLogin);
  // With the stored settings and the login dialog allowed.
  bool INIT_OpenPhysicalLink();
  // Closes the link and renews the run-time lists; the project list and the cached
  // projects stay.
  void QuarloClose();
  bool IsOpen() const { return FQXODatabase && FQXODatabase->IsOpen(); }

  // Whether the table (physical name) exists in the open database, asked anew each time.
  bool TABLE_Exists(const QString& TableName);
  // The extended project manager: the project-manager structure "PRJMGR" has its fields.
  bool HasBRASKEProjectManager() const;

  // The cached project that answers to the parameters' identifier; otherwise a new cached
  // project with a copy of the parameters (database name: this database), opened; empty
  // additional parameters of AProjectParams take the opened project's; the UI bridge's
  // project notification gets the opened identifier. A failure while opening removes the
  // new project and is passed on.
  TGClass_DatabaseProject* PROJECT_Needed(TGClass_ProjectParams* AProjectParams);
  void PROJECT_Close(const QString& ProjectID);
  void PROJECT_CloseAll();
  QString PRJMAN_GeneratePrjID() const;

  QString GetProjectGUIDByPrjID(const QString& APrjID) override;

  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  QString GetClassKey() override { return DatabaseName(); }

 protected:
  TGClass_Database() = default;

 private:
  void INIT_CreateRuntimeObjects();
  void INIT_FreeRuntimeObjects();
  void INIT_AfterOpen();

  std::unique_ptr<TQXOBASDatabase> FQXODatabase;
  bool FQOMVisible = true;
  TQuarloPtr<TGClass_TableStructures> FDatabaseStructures;
  TQuarloPtr<TGClass_PrjDefItems> FDatabaseQueries;
  TQuarloPtr<TGClass_UserRights> FUserRights;
};
