#pragma once
// The user rights that a project database defines for the current user: one entry per right
// (its kind in Typ, its value in Val), with the queries of the projects, methods and
// laboratory parameters. Input mask rights (kind 4) are applied by the mask registration.

#include <QString>
#include <memory>

#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"

// Kinds of right (Typ).
inline constexpr qint32 UserRightType_InputMask = 4;
inline constexpr qint32 UserRightType_ProjectOptions = 7;
inline constexpr qint32 UserRightType_HiddenMethod = 8;
inline constexpr qint32 UserRightType_UserMethod = 9;
inline constexpr qint32 UserRightType_LabParams = 10;

class TGClass_UserRight : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserRight, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, Id),
                    (String, 2, User),
                    (Int32, 3, Typ),
                    (Int32, 4, Opt),
                    (String, 5, Val),
                    (String, 6, Des),
                    (String, 7, Sel))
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

  TGClass_UserRight* Right(int Index) const;
  TGClass_UserRight* AddRight(qint32 ATyp, const QString& AVal, const QString& ASel = QString());

  // An entry whose Val is the decimal text of ARightVal.
  bool HasRightVal(qint32 ARightVal) const;
  // Val of the first entry of that kind; empty when none.
  QString GetValByTyp(qint32 ARightTyp) const;
  QString GetLabParams() const { return GetValByTyp(UserRightType_LabParams); }
  // The options after "=" of the first kind-7 entry whose part before "=" is exactly
  // AProjectID; ALoadedOptions without one.
  qint32 CheckProjectOptions(const QString& AProjectID, qint32 ALoadedOptions) const;
  // Bit 5 of the options: the project is noted as hidden and the answer is true.
  bool CheckProjectHidden(const QString& AProjectID, qint32 AProjectOptions);
  bool IsHiddenProject(const QString& AProjectID) const;
  bool IsHiddenMethod(qint32 MethodVUID) const;
  bool IsUserMethod(qint32 MethodVUID) const;

  bool DatabaseHasUserConfigEntries = false;  // run-time
  const TStringList& HiddenProjects() const { return *FHiddenProjects; }

  void InitRuntime() override;
  void FreeRuntime() override;

 protected:
  TGClass_UserRights() = default;

 private:
  bool HasMethodEntry(qint32 ATyp, qint32 MethodVUID) const;
  std::unique_ptr<TStringList> FHiddenProjects;
};
