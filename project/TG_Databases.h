#pragma once
// The application root and the list of the databases that the system knows.
//
// The list is filled on first use from the core configuration (the system databases, the
// ".CON" files of the configuration folder) and, when the configuration allows it, from the
// user's settings store (the user databases under "Database"). It keeps its databases
// sorted by name ignoring case (A to Z), opens them on demand by name, finds projects
// across databases, and resolves a project's database name when the named database is not
// configured, asking the user once per name through the UI bridge.

#include <QList>
#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"
#include "project/TG_Database.h"

class TGE_CustomListViewHandler;
class TStringList;

// When set, no dialog is shown and no question is asked (the service, the tests).
bool NoDialogs();
void SetNoDialogs(bool AValue);

// Bit 0 of the project-need options: resolve an unknown database name first.
inline constexpr quint32 pno_CheckChooseDatabaseName = 1u << 0;

class TGClass_SystemConfiguration : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SystemConfiguration, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1064;

 protected:
  TGClass_SystemConfiguration() = default;
};

class TGClass_Databases : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Databases, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Database))
 public:
  static constexpr quint16 ClassID = 1067;

  QList<TGClass_Database*> Databases() const { return ItemsOf<TGClass_Database>(this).ToList(); }
  // The first database of that name ignoring case; nullptr when none.
  TGClass_Database* FindDataBase(const QString& CompareName) const;
  // The index of the first database whose name is not smaller (ignoring case); -1 when all
  // are smaller.
  int GetInsertIndex(const QString& ADatabaseName) const;
  // A new database at its place in the order; a name taken already gets the suffix " [1]"
  // and DuplicateName. Nothing is left behind when its connection cannot be created.
  int AddDatabase(TQXO_DataBaseType ADatabaseType, const QString& ADatabaseName, const QString& AGroup,
                  bool AUserDefined);
  // Fills an empty list from the configuration and the user's settings store.
  void InitConfigDataBases();
  void RefreshConfigDataBases();
  void ListViewUI_AddDatabases(TGE_CustomListViewHandler* ListViewHandler,
                               const QList<TQXO_DataBaseType>& QuarloDBTypes);
  // The connection names of the databases of those types, each with its database attached.
  void GetDBNames(const QList<TQXO_DataBaseType>& QuarloDBTypes, bool QOMVisibleOnly, TStringList& ANameList);
  // The named database, opened; message 2465 when there is none, 8797 when it does not open.
  TGClass_Database* OpenDB(const QString& DBCompareName, const QString& UserName, const QString& Password,
                           bool SkipLogin);
  TGClass_Database* WebServiceDataBaseNeeded(const QString& DBCompareName, const QString& UserName,
                                             const QString& Password);
  // The named database, opened with its stored settings; 2354 when there is none (or it has
  // no connection), 8797 when it does not open.
  TGClass_Database* DataBaseNeed(const QString& CompareName);
  void DeleteDataBase(const QString& CompareName);
  // S when free; else S " [n]" for the smallest free n from 1 (the candidate of 255 when
  // all are taken).
  QString GetUniqueDatabaseName(const QString& S) const;
  TGClass_DatabaseProject* FindProject(const QString& ADataBaseName, const QString& APrjID) const;
  TGClass_DatabaseProject* FindProjectDBIndepend(const QString& PrjID) const;
  void ChangeProjectParams(const QString& DstDataBaseName, const QString& DstPrjID,
                           TGClass_ProjectParams* DstProjectParams);
  void RemoveProject(TGClass_ProjectParams* ProjectParams);
  void RemoveDatabaseProjects(const QString& DataBaseName);
  void RemoveAllProjects();
  void ResetChooseRenameDatabases();
  // True when the project's database name was replaced (a choice made before or now).
  bool CheckChooseDatabaseName(TGClass_ProjectParams* ProjectParams);
  TGClass_DatabaseProject* DatabaseProjectNeeded(TGClass_ProjectParams* ProjectParams, quint32 ProjectNeedOptions);
  TGClass_Database* DatabaseNeeded(TGClass_ProjectParams* ProjectParams, quint32 ProjectNeedOptions);

  // The names the user declined to replace, and the choices "old=new" (run-time members).
  const QStringList& CancelChooseRenameDatabases() const { return FCancelChooseRenameDatabases; }
  const QStringList& ChoosedRenameDatabases() const { return FChoosedRenameDatabases; }

  void InitRuntime() override;

 protected:
  TGClass_Databases() = default;

 private:
  QStringList FCancelChooseRenameDatabases;
  QStringList FChoosedRenameDatabases;
};

class TGClass_QuarloApplication : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloApplication, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Databases, TGClass_Databases),
                    (Child, 2, SystemConfiguration, TGClass_SystemConfiguration))
 public:
  static constexpr quint16 ClassID = 1065;

  TGClass_Databases* GetDatabases() const { return Databases(); }
  TGClass_SystemConfiguration* GetSystemConfiguration() const { return SystemConfiguration(); }

 protected:
  TGClass_QuarloApplication() = default;
};

// The program-wide application root: nullptr outside CreateQuarloApplicationInstance ..
// FreeQuarloApplicationInstance (the core start and stop).
TGClass_QuarloApplication* QuarloApplicationInstance();
// Creates the root (freeing one that exists).
TGClass_QuarloApplication* CreateQuarloApplicationInstance();
void FreeQuarloApplicationInstance();
