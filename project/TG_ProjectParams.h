#pragma once
// The parameters of one project of a project database (identifiers, name, alias, options,
// author, creation date, database name, additional parameters, GUID) and a database's list
// of them.
//
// A project answers to one main identifier and possibly more: object numbers are four-digit
// numbers within one identifier, and when one identifier's numbers are used up the project
// gets another one. PrjIDs holds all of them, the main one included.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

// Option bits of PrjOptions.
inline constexpr quint32 prjopt_IsReadOnly = 1u << 0;
inline constexpr quint32 prjopt_NoObjectInsert = 1u << 1;
inline constexpr quint32 prjopt_NoObjectDelete = 1u << 2;
inline constexpr quint32 prjopt_NoObjectExport = 1u << 3;
inline constexpr quint32 prjopt_QueryReadOnly = 1u << 4;
inline constexpr quint32 prjopt_ProjectIsHidden = 1u << 5;
inline constexpr quint32 prjopt_NoProjectDelete = 1u << 7;

// A project identifier as the project list shows and orders it: in upper case, left-padded
// with "?" to six characters when shorter ("ab12" is listed as "??AB12"). Only for display:
// the stored identifier is what every statement takes.
QString ListedProjectID(const QString& AStoredID);

class TGClass_ProjectParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ProjectParams, TG_Quarlo)
  QUARLO_PROPERTIES((Plain(String), 1, PrjID), (String, 2, PrjName), (String, 3, PrjAlias),
                    (Word32, 4, PrjOptions), (String, 5, PrjAuthor), (DateTime, 6, PrjCreateDate),
                    (String, 7, PrjDatabaseName), (Child, 8, EnhancedProjectParams, TGClass_StringList),
                    (String, 9, PrjGUID), (Child, 10, PrjIDs, TGClass_StringList))
 public:
  static constexpr quint16 ClassID = 139;

  QString GetPrjID() const { return GetPVString(1); }
  QString PrjID() const { return GetPrjID(); }
  // A main identifier other than the current one (any letter case counts as the same)
  // replaces the current one in PrjIDs; then property 1 takes Value as given.
  void SetPrjID(const QString& Value);
  // Everything but the GUID emptied; the main identifier through SetPrjID.
  void ClearProperties();
  // The main identifier, its listed form (ListedProjectID) or one of PrjIDs, ignoring case
  // (A to Z).
  bool HasPrjID(const QString& APrjID) const;
  // The identifier as the project list shows it (ListedProjectID of the main identifier).
  QString ListedPrjID() const;
  TGClass_StringList* GetEnhancedProjectParams() const { return EnhancedProjectParams(); }
  TGClass_StringList* GetPrjIDs() const { return PrjIDs(); }

  bool GetOption(quint32 ABit) const { return (PrjOptions() & ABit) != 0; }
  void SetOption(quint32 ABit, bool AValue) { SetPrjOptions(AValue ? PrjOptions() | ABit : PrjOptions() & ~ABit); }
  bool IsReadOnly() const { return GetOption(prjopt_IsReadOnly); }
  bool NoObjectInsert() const { return GetOption(prjopt_NoObjectInsert); }
  bool NoObjectDelete() const { return GetOption(prjopt_NoObjectDelete); }
  bool NoObjectExport() const { return GetOption(prjopt_NoObjectExport); }
  bool QueryReadOnly() const { return GetOption(prjopt_QueryReadOnly); }
  bool ProjectIsHidden() const { return GetOption(prjopt_ProjectIsHidden); }
  bool NoProjectDelete() const { return GetOption(prjopt_NoProjectDelete); }
  bool CanDelete() const { return !IsReadOnly() && !NoProjectDelete(); }

  // Run-time member: the database name was replaced by a user's choice.
  bool DatabaseNameChanged = false;

  void InitRuntime() override;
  QString GetUserClassName() override { return PrjName(); }
  qint32 GetImageIndex() override { return 99; }
  QString GetClassKey() override { return GetPrjID(); }

 protected:
  TGClass_ProjectParams() = default;
};

class TGClass_ProjectList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ProjectList, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ProjectParams))
 public:
  static constexpr quint16 ClassID = 215;

  QList<TGClass_ProjectParams*> Projects() const { return ItemsOf<TGClass_ProjectParams>(this).ToList(); }
  // The first item that answers to APrjID (HasPrjID); nullptr when none.
  TGClass_ProjectParams* FindProjectParams(const QString& APrjID) const;
  // The first item whose GUID is exactly AProjectGUID; nullptr when none.
  TGClass_ProjectParams* FindProjectParamsByGUID(const QString& AProjectGUID) const;
  // A copy appended unless an item answers to its main identifier.
  void CheckAddProjectParams(TGClass_ProjectParams* AProjectParams);
  void RemoveProjectParams(const QString& APrjID);
  // The GUID of the item that answers to APrjID; empty when none.
  QString FindProjectGUID(const QString& APrjID) const;
  void ChangeDatabaseName(const QString& ADatabaseName);

 protected:
  TGClass_ProjectList() = default;
};

// A collection of project parameters.
class TGClass_DatabaseProjects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DatabaseProjects, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ProjectParams))
 public:
  static constexpr quint16 ClassID = 1072;

  // The first item whose property 1 equals PrjID, letter case (A to Z) ignored; nullptr when none.
  TGClass_ProjectParams* FindProjectParams(const QString& PrjID) const;

 protected:
  TGClass_DatabaseProjects() = default;
};
