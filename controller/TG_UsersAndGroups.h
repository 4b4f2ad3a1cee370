#pragma once
// Users, user groups and the users-and-groups file "UsersAndGroups.set" of the configuration
// folder; and the user restrictions that name groups and single users by GUID.

#include <QList>
#include <QString>

#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"

class TStringList;
class TGClass_StringList;
class TGClass_UsersAndGroups;

// Which login of a user a name is compared with.
enum TLoginType : quint8 { nt_DesktopLogin = 0, nt_WebLogin = 1 };

class TGClass_User : public TG_Quarlo {
  QUARLO_CLASS(TGClass_User, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 334; }
  QString GetGUID() override { return GUID(); }

  QString GUID() const { return GetPVString(1); }
  QString DisplayName() const { return GetPVString(2); }
  void SetDisplayName(const QString& v) { SetPVString(2, v); }
  QString DesktopLogin() const { return GetPVString(3); }
  void SetDesktopLogin(const QString& v) { SetPVString(3, v); }
  bool AllowWebLogin() const { return GetPVBoolean(4); }
  void SetAllowWebLogin(bool v) { SetPVBoolean(4, v); }
  QString WebLogin() const { return GetPVString(5); }
  void SetWebLogin(const QString& v) { SetPVString(5, v); }
  // Kept in the form the service reads; the file is written owner-only.
  QString WebPassword() const { return GetPVString(6); }
  void SetWebPassword(const QString& v) { SetPVString(6, v); }
  QString Login(TLoginType ALoginType) const { return ALoginType == nt_WebLogin ? WebLogin() : DesktopLogin(); }

 protected:
  TGClass_User() = default;
};

class TGClass_UserRef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserRef, TG_Quarlo)
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 334; }

  QString GUID() const { return GetPVString(1); }
  void SetGUID(const QString& v) { SetPVString(1, v); }
  bool UserRefOK = true;

 protected:
  TGClass_UserRef() = default;
};

class TGClass_UserList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserList, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 310; }
  QList<TGClass_UserRef*> Refs() const;

 protected:
  TGClass_UserList() = default;
};

class TGClass_UserGroup : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserGroup, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 129; }
  QString GetGUID() override { return GUID(); }
  // References to users that no longer exist are dropped before the group is written.
  void BeforeTGStore() override;

  QString GUID() const { return GetPVString(1); }
  QString GroupName() const { return GetPVString(2); }
  void SetGroupName(const QString& v) { SetPVString(2, v); }
  TGClass_UserList* UserList() const;

  void VerifyUserRefs();
  // "DisplayName [DesktopLogin]" of every member that exists, with the reference attached.
  void GetUserNames(TStringList& AList);
  bool AddUserRef(const QString& AGUID);

 protected:
  TGClass_UserGroup() = default;
};

class TGClass_Users : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Users, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 334; }
  QList<TGClass_User*> UserItems() const;
  TGClass_User* AddUser();
  TGClass_User* UserByGUID(const QString& AGUID) const;

 protected:
  TGClass_Users() = default;
};

class TGClass_UserGroups : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserGroups, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 552; }
  QList<TGClass_UserGroup*> Groups() const;
  TGClass_UserGroup* AddGroup();
  TGClass_UserGroup* GroupByGUID(const QString& AGUID) const;

 protected:
  TGClass_UserGroups() = default;
};

class TGClass_UsersAndGroups : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_UsersAndGroups, TG_Quarlo)
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 310; }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  TGClass_Users* Users() const;
  TGClass_UserGroups* UserGroups() const;

  // The file of the program-wide instance: the core configuration's, or the one set by
  // SetUsersAndGroupsFile (tests, tools).
  static QString ConfigFileName();
  // Loads the program-wide instance from its file (a missing file leaves it empty).
  void LoadConfigFile();
  // Writes the program-wide instance; the file is readable by its owner only, since it
  // holds the web passwords.
  void SaveConfigFile();
  // A web login passes only for exactly one user with web login allowed whose login name
  // matches (any case) and whose non-empty stored password equals APassword. A name that
  // several such users share is refused. Constant-time comparison.
  bool CheckWebUserLogin(const QString& AUserName, const QString& APassword) const;
  QString GetUserDisplayName(const QString& AUserLogin, TLoginType ALoginType) const;

 protected:
  TGClass_UsersAndGroups() = default;
};

// The program-wide instance; nullptr outside the core start.
TGClass_UsersAndGroups* UsersAndGroupsInstance();
TGClass_UsersAndGroups* CreateUsersAndGroupsInstance();
void FreeUsersAndGroupsInstance();
void SetUsersAndGroupsFile(const QString& FileName);

// Compares two texts in a time that depends only on their lengths.
bool ConstantTimeEquals(const QString& A, const QString& B);

// ---------------------------------------------------------------------------------------

class TGClass_UserRestrictions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserRestrictions, TG_Quarlo)
 public:
  void InitProperties() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 310; }
  void InitHelp() override;

  bool RestrictionsEnabled() const { return GetPVBoolean(1); }
  void SetRestrictionsEnabled(bool v) { SetPVBoolean(1, v); }
  TGClass_StringList* UserGroupRefs() const;
  TGClass_StringList* SingleUserRefs() const;

  void GetUserGroupNames(TStringList& AList) const;
  void GetSingleUserNames(TStringList& AList) const;
  QString GetUserGroupNamesCommaSeparated() const;
  bool GetUserAllowed(const QString& AUser, TLoginType ALoginType) const;
  bool GetCurrentUserAllowed() const;
  bool GetWebUserAllowed(const QString& AUserName) const;
  // Drops the GUIDs that name no group or user of the program-wide users and groups.
  void RemoveDanglingRefs();

 protected:
  TGClass_UserRestrictions() = default;
};
