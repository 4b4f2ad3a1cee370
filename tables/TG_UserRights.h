#pragma once
// The user rights that a project database defines for the current user: which projects are
// hidden, which project options apply, which methods are hidden or belong to the user, and
// the laboratory parameters. The database keeps one such list per open database; it stands
// with the tables so that the layers below the database model (input masks, dictionaries)
// reach it.

#include <QString>
#include <QStringList>
#include <set>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_OBJ.h"

// Kinds of right (TGClass_UserRight::Typ).
inline constexpr qint32 urt_InputMask = 4;        // Val: mask descriptor "=" 0 or 1, Sel: selector
inline constexpr qint32 urt_ProjectOptions = 7;   // Val: project id "=" options
inline constexpr qint32 urt_HiddenMethod = 8;     // Val: method id
inline constexpr qint32 urt_UserMethod = 9;       // Val: method id
inline constexpr qint32 urt_LabParameters = 10;   // Val: free text
// The project option bit of a hidden project.
inline constexpr qint32 ProjectIsHidden = 1 << 5;

class TGClass_UserRight : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserRight, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, Id), (String, 2, User), (Int32, 3, Typ), (Int32, 4, Opt), (String, 5, Val),
                    (String, 6, Des), (String, 7, Sel))
 public:
  static constexpr quint16 ClassID = 421;

 protected:
  TGClass_UserRight() = default;
};

class TGClass_UserRights : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserRights, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UserRight))
 public:
  static constexpr quint16 ClassID = 422;

  TGClass_UserRight* AddRight(qint32 ATyp, const QString& AVal, const QString& ASel = QString());
  QList<TGClass_UserRight*> Rights() const;

  // An entry whose Val is the decimal text of ARightVal.
  bool HasRightVal(qint32 ARightVal) const;
  // Val of the first entry of that kind; empty when none.
  QString GetValByTyp(qint32 ARightTyp) const;
  QString GetLabParams() const { return GetValByTyp(urt_LabParameters); }
  // The options of the first project-options entry whose project id (before the first "=")
  // is exactly AProjectID; ALoadedOptions without one. A value after "=" that is no whole
  // number gives 0.
  qint32 CheckProjectOptions(const QString& AProjectID, qint32 ALoadedOptions) const;
  // With the hidden bit set the project is noted as hidden: True.
  bool CheckProjectHidden(const QString& AProjectID, qint32 AProjectOptions);
  bool IsHiddenProject(const QString& AProjectID) const;
  // False for -1; otherwise whether an entry of kind 8 (9) names the method.
  bool IsHiddenMethod(qint32 MethodVUID) const;
  bool IsUserMethod(qint32 MethodVUID) const;

  // Run-time members.
  bool DatabaseHasUserConfigEntries = false;
  int HiddenProjectCount() const { return int(FHiddenProjects.size()); }
  // The hidden project ids (upper-cased), in order.
  QStringList HiddenProjectIDs() const { return QStringList(FHiddenProjects.begin(), FHiddenProjects.end()); }

 protected:
  TGClass_UserRights() = default;

 private:
  bool HasMethodOfTyp(qint32 ATyp, qint32 MethodVUID) const;
  // Upper-cased (locale-independent) project ids; each once.
  std::set<QString> FHiddenProjects;
};
