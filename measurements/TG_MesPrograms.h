#pragma once
// Three small children of a measurement data type: its measurement programs (named
// parameter lists, at most one of them the standard program), its comparison-list groups
// and its key shortcut.

#include <QString>
#include <QStringList>

#include "base/StringList.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_CompList.h"

class TGClass_MesProgram : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesProgram, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name),
                    (Child, 2, FieldList, TGClass_StringList),
                    (Word32, 3, Options),
                    (Bool, 4, Standard))
 public:
  static constexpr quint16 ClassID = 843;

  // AList becomes the field names of the program.
  void GetFields(QStringList& AList) const;
  // Within the owning programs: AStandard makes this the only standard program; otherwise
  // only this program stops being standard.
  void SetStandardProgram(bool AStandard);
  // Keeps the names of FieldList that AList holds, then appends the names of AList that
  // FieldList lacks (case-sensitive), in AList's order.
  void AddList(const QStringList& AList);
  bool FRAME_CanEdit() const;

  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return Standard() ? 17 : 390; }
  bool CollectionCompareItemID(QString& ID) override;
  bool GetDisplayCompareFrame() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_MesProgram() = default;
};

class TGClass_MesPrograms : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesPrograms, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MesProgram))
 public:
  static constexpr quint16 ClassID = 844;

  TGClass_MesProgram* Program(int Index) const;
  TGClass_MesProgram* AddProgram(const QString& AName);
  TGClass_MesProgram* FindProgram(const QString& AName) const;  // exact name
  // The number of programs whose name begins with AName (case-sensitive).
  int CountMesProgram(const QString& AName) const;
  // All names, sorted, duplicates kept; the programs in the same order in AObjects.
  void GetNames(QStringList& ANames, QList<TGClass_MesProgram*>* AObjects = nullptr) const;

  void InitHelp() override { SetHelpClassID(8066); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 389; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_MesPrograms() = default;
};

// The comparison-list groups of a data type (owned, in order).
class TGClass_CompListGroups : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CompListGroups, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_CompListGroup))
 public:
  static constexpr quint16 ClassID = 838;

  // The first group whose name equals AGroupName exactly; nullptr when none.
  TGClass_CompListGroup* GROUP_Get(const QString& AGroupName) const;
  // Cleared, then "group: list" per comparison list of every group.
  void LISTS_GetAll(QStringList& AList) const;
  // Cleared, then the group names in order, each with its group as object.
  void GROUPS_GetList(TStringList& AList) const;

  void InitHelp() override { SetHelpClassID(8085); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 131; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_CompListGroups() = default;
};

class TGClass_ShortCut : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ShortCut, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, Shift), (Bool, 2, Ctrl), (Bool, 3, Alt), (String, 4, Letter))
 public:
  static constexpr quint16 ClassID = 845;

  bool IsSameShortCut(const TGClass_ShortCut& AOther) const;
  // A letter with at least one of Shift, Ctrl, Alt; or nothing set at all (no shortcut).
  bool IsValidCombination() const;

 protected:
  TGClass_ShortCut() = default;
};
