#pragma once
// Users, user groups and the users-and-groups file "UsersAndGroups.set" of the configuration
// folder; and the user restrictions that name groups and single users by GUID.

#include <QList>
#include <QString>

#include "objectmodel/Quarlo.Streams.h"
#include "base/Codes.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_StringList;

class TStringList;
class TGClass_UsersAndGroups;

// Which login of a user a name is compared with.
enum TLoginType : quint8 { nt_DesktopLogin = 0, nt_WebLogin = 1 };

class TGClass_User : public TG_Quarlo {
  QUARLO_CLASS(TGClass_User, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GUID, NewGuidText()),
                    (String, 2, DisplayName),
                    (String, 3, DesktopLogin),
                    (Bool, 4, AllowWebLogin),
                    (String, 5, WebLogin),
                    (Secret, 6, WebPassword))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 334; }
  QString GetGUID() override { return GUID(); }

  // Kept in the form the service reads; the file is written owner-only.
  QString Login(TLoginType ALoginType) const { return ALoginType == nt_WebLogin ? WebLogin() : DesktopLogin(); }

 protected:
  TGClass_User() = default;
};

class TGClass_UserRef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserRef, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GUID))
 public:
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 334; }

  bool UserRefOK = true;

 protected:
  TGClass_UserRef() = default;
};

class TGClass_UserList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserList, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UserRef, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 310; }
  QList<TGClass_UserRef*> Refs() const;

 protected:
  TGClass_UserList() = default;
};

class TGClass_UserGroup : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserGroup, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GUID, NewGuidText()),
                    (String, 2, GroupName),
                    (Child, 3, UserList, TGClass_UserList))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 129; }
  QString GetGUID() override { return GUID(); }
  // References to users that no longer exist are dropped before the group is written.
  void BeforeTGStore() override;

  void VerifyUserRefs();
  // "DisplayName [DesktopLogin]" of every member that exists, with the reference attached.
  void GetUserNames(TStringList& AList);
  bool AddUserRef(const QString& AGUID);

 protected:
  TGClass_UserGroup() = default;
};

class TGClass_Users : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Users, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_User, tcfb_SpecialButtonSet))
 public:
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
  QUARLO_PROPERTIES((Items, TGClass_UserGroup, tcfb_allbuttons))
 public:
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
  QUARLO_PROPERTIES((Child, 1, Users, TGClass_Users, 1),
                    (Child, 2, UserGroups, TGClass_UserGroups, 2))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 310; }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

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
  QUARLO_PROPERTIES((Bool, 1, RestrictionsEnabled),
                    (Child, 2, UserGroupRefs, TGClass_StringList),
                    (Child, 3, SingleUserRefs, TGClass_StringList))
 public:
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 310; }
  void InitHelp() override;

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
