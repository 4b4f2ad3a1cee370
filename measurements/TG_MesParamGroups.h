#pragma once
// The parameter groups of a measurement data type: each group holds its parameters (field
// definitions) in order; the collection numbers the parameters by Param_ID, reduces and
// searches them group by group and builds the parameter nodes of selection trees.

#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_FieldDefs.h"

class TGClass_QuarloTreeNode;

// Further bits of the build options of parameter trees.
namespace MesTreeOpt {
inline constexpr TLTO_BuildFieldListOptions AddMesswerteHeader = 1u << 8;  // SMPNAME, SMPDATE, SMPTIME
inline constexpr TLTO_BuildFieldListOptions AppendDatTypeDesc = 1u << 14;  // descriptor "DAT:FIELD"
inline constexpr TLTO_BuildFieldListOptions AddCASNumber = 1u << 29;       // the parameter's "CAS" property
}  // namespace MesTreeOpt

class TGClass_MeasurementParameterGroup : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MeasurementParameterGroup, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor),
                    (String, 2, ParamGroupName),
                    (Word32, 3, MeasurementGroupOptions),
                    (Child, 5, ParamDefs, TGClass_FieldDefs),
                    (Child, 6, DisplayName_LocalizeStrings, TGClass_LocalizeStrings))
 public:
  static constexpr quint16 ClassID = 576;

  // The current-language text of the display names when there are any, else ParamGroupName.
  QString DisplayNameCLDefault() const;
  QString DisplayNameIPLocalized();
  bool IsVisible() const { return (MeasurementGroupOptions() & 1u) != 0; }
  void SetIsVisible(bool V) { SetMeasurementGroupOptions(V ? (MeasurementGroupOptions() | 1u) : (MeasurementGroupOptions() & ~1u)); }
  int ParamCount() const { return ParamDefs() ? ParamDefs()->Count() : 0; }
  TGClass_FieldDef* Param(int Index) const { return ParamDefs() ? ParamDefs()->Field(Index) : nullptr; }

  // The group node (image 71) under AParentNode and, sorted, one node (image 110) per
  // parameter, filtered and named by the build options (bits of TLTO_BuildFieldListOption
  // and MesTreeOpt).
  void BuildParameters(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode, const QString& ADataTypeDesc,
                       const QString& APrefix, TLTO_BuildFieldListOptions ABuildFieldListOptions);

  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 381; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  QString GetClassKey() override { return Descriptor(); }
  bool CollectionCompareItemID(QString& ID) override;
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_MeasurementParameterGroup() = default;
};

class TGClass_MeasurementParameterGroups : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MeasurementParameterGroups, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MeasurementParameterGroup))
 public:
  static constexpr quint16 ClassID = 577;

  int GroupCount() const { return Count(); }
  TGClass_MeasurementParameterGroup* Group(int Index) const;
  TGClass_MeasurementParameterGroup* AddGroup(const QString& ADescriptor);

  qint32 PARAMID_GetHighest() const;
  // Every parameter whose Param_ID is 0 gets the next number after ALastParamID, in group
  // and parameter order; numbered parameters keep theirs.
  void PARAMID_Actualize(qint32 ALastParamID);
  void PARAMID_ClearAll();
  TGClass_FieldDef* MESPARAM_FindFieldDefByParamID(qint32 AParamID) const;
  void MESPARAM_GetParameters(TGClass_FieldDefs& AList) const;
  void MESPARAM_ResetValueCount();
  bool MESPARAM_WithoutValueCount(const TGClass_FieldDefs* AOptional) const;
  void MESPARAM_SetStateIndexes(qint32 AValue);
  int MESPARAM_CountStateIndexes(qint32 AValue) const;
  void MESPARAM_GetByProperty(QStringList& AList, const QString& AProperty) const;
  void MESPARAM_ReduceOnFieldList(const QStringList& AList);
  void MESPARAM_ReduceOnProperty(const QString& AProperty);
  void MESPARAM_ReduceOnFieldDefs(const TGClass_FieldDefs& AList);
  bool MESPARAM_HasTimeStampParameter() const;
  void MESPARAM_ChangeDictionaryItemDescriptor(const QString& AOld, const QString& ANew);
  void DICT_GetList(QStringList& AList) const;
  void GROUPS_RemoveEmptyGroups();
  TGClass_MeasurementParameterGroup* GROUPS_FindGroup(const QString& ADescriptor) const;
  TGClass_MeasurementParameterGroup* GROUPS_FindGroupByFieldName(const QString& AFieldName) const;
  void MESPARAM_DeleteParamByFieldName(const QString& AFieldName);
  bool FRAME_CanEdit() const;
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID);
  bool HasUnitSystem(const QString& AGUID) const;
  void RemoveUnitSystem(const QString& AGUID);
  void ConvertDynamicUnitToUCSSystem();
  int DetectUnknownUnitSymbols(QStringList& AProtocol) const;
  bool IsInDataBase() const;

  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_MeasurementParameterGroups() = default;
};

// Selects the property frame of the parameter groups of a database copy; not stored.
class TGFrame_MeasurementParameterGroupsDB : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_MeasurementParameterGroupsDB, TG_Quarlo)
 protected:
  TGFrame_MeasurementParameterGroupsDB() = default;
};
