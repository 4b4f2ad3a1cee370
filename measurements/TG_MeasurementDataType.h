#pragma once
// A measurement data type: one kind of measurement data kept for measuring points, named by
// a three-character descriptor, with its display names, an option word, its parameters in
// parameter groups, formulas, plausibility rules, programs, a key shortcut, comparison
// lists, load options, code-scan settings and its sub data types.
//
// Families of the class and where they are built:
//   TG_MeasurementDataType.cpp  properties, options, display names, INFO_ queries, table
//                               names, the overridden operations, the validity check
//   TG_MesFieldLists.cpp        the field index table, field lists by kind, table field
//                               sets, look-ups; the parameter operations
//   TG_MesComplex.cpp           sub data types: the complex list, parents and roots,
//                               relation rows, the COMPLEX operations
//   TG_MesEdit.cpp              record editing support and the "[MESDEFAULTS]" text
//
// The measurement description that owns data types lies above this folder's classes in the
// owner chain; it answers through IQuarloMeasurementDescription, declared here. The project
// database (class identifier 1066) lies in a library above this one; data types only ask
// whether it is up their owner chain, by that identifier.

#include <QMap>
#include <QString>
#include <QStringList>

#include "measurements/TG_MesDataTypeGroups.h"
#include "measurements/TG_MesParamGroups.h"
#include "measurements/TG_MesPrograms.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_ValueLists.h"
#include "objectmodel/Quarlo.Streams.h"
#include "tables/TG_TableParts.h"
#include "platform/DateTime.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_CompList.h"
#include "tables/TG_FieldDependency.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_TableStructure.h"

class IQuarloRecord;
class TGClass_MeasurementDataType;
class TGClass_SystemStructures;
class TQXO_DF_ExecuteCommand;

enum TMESDescriptionType : quint8 { mesdest_NotDefined = 0, mesdest_System = 1, mesdest_Database = 2 };

enum TDataTypeFieldListType : quint8 {
  dtfltp_CompleteTable = 0,
  dtfltp_DatabaseTable = 1,
  dtfltp_UserParameters = 2,
  dtfltp_ParametersOnly = 3,
};
enum TDataTypeTableType : quint8 { dttt_tab01 = 0, dttt_val = 1, dttt_txt = 2, dttt_dat = 3 };

// What a data type asks of the measurement description that owns it (the system
// description or a database's own). The description implements it.
class IQuarloMeasurementDescription {
 public:
  virtual ~IQuarloMeasurementDescription() = default;
  virtual TMESDescriptionType MES_DescriptionType() const = 0;
  // The data type of that descriptor among all data types, sub data types included.
  virtual TGClass_MeasurementDataType* DATATYPE_COMPLEX_FindDataType(const QString& ADescriptor) = 0;
  // Some investigation type lists the data type.
  virtual bool INVTYPES_HasDataType(const QString& ADescriptor) = 0;
  // The descriptors of the investigation types that list the data type, in their order.
  virtual void INVTYPES_GetDescListForDatTyp(const QString& ADescriptor, QStringList& AList) = 0;
  virtual void DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(TGClass_MeasurementDataType* ADataType) = 0;
  virtual void INVTYPES_RemoveUselessDataTypes() = 0;
  virtual qint32 DATATYPE_COMPLEX_ResourceLanguage(const QString& ADescriptor) = 0;
};

// The single system description (filled from the measurement description file at start);
// nullptr until it is set. Not owned.
IQuarloMeasurementDescription* SystemMeasurementDescription();
void SetSystemMeasurementDescription(IQuarloMeasurementDescription* ADescription);
// The system table structures the field lists take their registry fields from (made once).
TGClass_SystemStructures* MeasurementSystemStructures();

// What other classes ask of a data type without knowing its class.
class IQuarloMeasurementDataType : public IQuarloFrameEditOwner {
 public:
  virtual QString MESPARAM_DATTYPE_GetFieldLongDisplay(const QString& AFieldName) const = 0;
};

// The join state of a data type inside a loaded master/detail set.
class TComplexDataTypeJoin {
 public:
  TComplexDataTypeJoin();
  bool Selected = false;
  bool HasSelectedSubs = false;
  TQuarloPtr<TGClass_TableStructure> ComplexStructure;
  int DataTypeStart = -1;
  int DataTypeEnd = -1;
  int DataTypeSMPID = -1;
  int DataTypeParentSMPID = -1;
};

// The option bits of property 3.
namespace MesDataTypeOpt {
inline constexpr int ListCompare = 0, LDM = 2, ShowIonBalance = 4, WithoutDateTime = 5, WithoutName = 6, Hidden = 8,
                     ReadOnly = 9, WithoutTime = 10, ExtendedParameters = 11, System = 12, QuarloClass = 13,
                     LabCondition = 14, DescribeStateOrDefaults = 15, QualityCheck = 16, QuarloGUID = 17,
                     UseTimpStamp = 18, RecordChangeProtocol = 19, AutoCreate = 20;
}

// Registry field indexes of every record of a data type.
namespace MesFieldIndex {
inline constexpr int INVID = 0, INVTYPE = 1, SMPID = 2, SMPNAME = 3, SMPDATE = 4, SMPTIME = 5, PARSMPID = 6,
                     QUARLOGUID = 7, ParameterStart = 8;
}

class TGClass_MeasurementDataType;
// Data types referred to, not owned: the members of a complex.
using TMeasurementDataTypeList = QList<TGClass_MeasurementDataType*>;

class TGClass_MeasurementDataType : public TG_Quarlo,
                                    public IQuarloMeasurementDataType,
                                    public IQuarloCompListParameters {
  QUARLO_CLASS(TGClass_MeasurementDataType, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor),
                    (String, 2, DataTypeName),
                    (Word32, 3, Options),
                    (Child, 4, MeasurementParameterGroups, TGClass_MeasurementParameterGroups),
                    (Child, 5, CalcFormulas, TGClass_CalcFormulas),
                    (Child, 6, Plausibilities, TGClass_Plausibilities),
                    (Child, 7, MesPrograms, TGClass_MesPrograms),
                    (Child, 8, ShortCut, TGClass_ShortCut),
                    (Child, 9, CompareLists, TGClass_CompListGroups),
                    (String, 10, GUID, NewGuidText()),
                    (Child, 13, MeasurementDataTypeGroups, TGClass_MeasurementDataTypeGroups),
                    (String, 14, SortField),
                    (Bool, 15, SortFieldDown),
                    (Plain(Bool), 16, CanChangeSystemDT),
                    (Child, 17, DisplayName_LocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 18, LoadOptions, TGClass_MeasurementDataTypeLoadOptions),
                    (Child, 19, CodeScanConfig, TGClass_CodeScanConfig))
 public:
  static constexpr quint16 ClassID = 578;

  // --- run-time members
  qint32 RecordCount = -1;
  bool DicsLoaded = false;
  std::unique_ptr<TComplexDataTypeJoin> ComplexDataTypeJoin;
  TDateTime LastUserRulerMinDate = -1.0;
  TDateTime LastUserRulerMaxDate = -1.0;
  bool LastUserRulerMaxDateSet = false;

  // --- children
  TGClass_MeasurementParameterGroups* GetMeasurementParameterGroups() const { return MeasurementParameterGroups(); }
  TGClass_CalcFormulas* GetCalcFormulas() const { return CalcFormulas(); }
  TGClass_Plausibilities* GetPlausibilities() const { return Plausibilities(); }
  TGClass_MesPrograms* GetMesPrograms() const { return MesPrograms(); }
  TGClass_ShortCut* GetShortCut() const { return ShortCut(); }
  TGClass_CompListGroups* GetCompareLists() const { return CompareLists(); }
  TGClass_MeasurementDataTypeGroups* GetMeasurementDataTypeGroups() const { return MeasurementDataTypeGroups(); }
  TGClass_LocalizeStrings* GetDisplayName_LocalizeStrings() const { return DisplayName_LocalizeStrings(); }
  TGClass_MeasurementDataTypeLoadOptions* GetLoadOptions() const { return LoadOptions(); }
  TGClass_CodeScanConfig* GetCodeScanConfig() const { return CodeScanConfig(); }

  // --- owners
  // The nearest owner that is a measurement description; nullptr without one.
  IQuarloMeasurementDescription* ParentDescription() const;
  TMESDescriptionType GetDescriptionType() const;
  bool GetCanChangeSystemDT() const;
  void SetCanChangeSystemDT(bool V) { SetPVBoolean(16, V); }

  // --- display names
  QString GetDisplayNameCLDefault() const;
  QString GetDisplayNameIPLocalized();
  QString GetDisplayNameUIWithDescriptor() const;

  // --- options
  // A bit the user's rights set (SetUserRightsOptions) answers from the rights; every other
  // bit from the stored Options.
  bool OptionBit(int ABit) const {
    const quint32 bit = 1u << ABit;
    return ((FUserRightsMask & bit) ? FUserRightsValue : Options()) & bit;
  }
  // The requesting user's rights for the bits of AMask (values in AValue), in memory only:
  // never written into Options, so never stored and never seen by another copy.
  void SetUserRightsOptions(quint32 AMask, quint32 AValue) {
    FUserRightsMask = AMask;
    FUserRightsValue = AValue & AMask;
  }
  void SetOptionBit(int ABit, bool AOn);
  bool Option_ListCompare() const { return OptionBit(MesDataTypeOpt::ListCompare); }
  bool Option_LDM() const { return OptionBit(MesDataTypeOpt::LDM); }
  bool Option_SDM() const { return !Option_LDM(); }
  bool Option_ShowIonBalance() const { return OptionBit(MesDataTypeOpt::ShowIonBalance); }
  bool Option_WithoutDateTime() const { return OptionBit(MesDataTypeOpt::WithoutDateTime); }
  bool Option_WithDateTime() const { return !Option_WithoutDateTime(); }
  bool Option_WithoutName() const { return OptionBit(MesDataTypeOpt::WithoutName); }
  bool Option_WithName() const { return !Option_WithoutName(); }
  bool Option_Hidden() const { return OptionBit(MesDataTypeOpt::Hidden); }
  bool Option_ReadOnly() const { return OptionBit(MesDataTypeOpt::ReadOnly); }
  bool Option_WithoutTime() const { return OptionBit(MesDataTypeOpt::WithoutTime); }
  bool Option_WithTime() const { return !Option_WithoutTime(); }
  bool Option_ExtendedParameters() const { return OptionBit(MesDataTypeOpt::ExtendedParameters); }
  bool Option_System() const { return OptionBit(MesDataTypeOpt::System); }
  bool Option_QuarloClass() const { return OptionBit(MesDataTypeOpt::QuarloClass); }
  bool Option_LabCondition() const { return OptionBit(MesDataTypeOpt::LabCondition); }
  bool Option_DescribeStateOrDefaults() const { return OptionBit(MesDataTypeOpt::DescribeStateOrDefaults); }
  bool Option_QualityCheck() const { return OptionBit(MesDataTypeOpt::QualityCheck); }
  bool Option_QuarloGUID() const { return OptionBit(MesDataTypeOpt::QuarloGUID); }
  bool Option_UseTimpStamp() const { return OptionBit(MesDataTypeOpt::UseTimpStamp); }
  bool Option_RecordChangeProtocol() const { return OptionBit(MesDataTypeOpt::RecordChangeProtocol); }
  bool Option_AutoCreate() const { return OptionBit(MesDataTypeOpt::AutoCreate); }
  void TABLE_SetLDM() { SetOptionBit(MesDataTypeOpt::LDM, true); }
  void TABLE_SetSDM() { SetOptionBit(MesDataTypeOpt::LDM, false); }

  // --- queries
  bool INFO_UseTimeStamp() const;
  bool INFO_NeedMESREGExtension() const;
  bool INFO_CanImportData() const;
  bool INFO_IsGeotechnical() const;
  bool INFO_IsGrainSize() const { return Descriptor() == QStringLiteral("G78"); }
  bool INFO_CanChangeDataModell() const { return !Option_System() || GetCanChangeSystemDT(); }
  bool INFO_CanAddParameters() const { return INFO_CanChangeDataModell(); }
  bool INFO_FrameCanEdit() const override;
  bool INFO_SupportsTimeLineRuler() const;
  bool INFO_HasCodeScanSupport() const;
  qint32 INFO_Language() const;
  QString INFO_GetModelName() const;
  int INFO_FieldCount() const;
  bool INFO_HasParentDatabase() const;
  QString INFO_FindFirstInvTypeDescriptor() const;
  void INVTYPES_GetList(QStringList& AList) const;
  // Table names (without the "MES_" prefix of the project database). The descriptor must be
  // exactly three letters, digits or "_": anything else raises EQuarloError 30041.
  QString INFO_TableTab01() const { return TableName(QStringLiteral("TAB01")); }
  QString INFO_TableTab02() const { return TableName(QStringLiteral("TAB02")); }
  QString INFO_TableTabVal() const { return TableName(QStringLiteral("VAL01")); }
  QString INFO_TableTabTxt() const { return TableName(QStringLiteral("TXT01")); }
  QString INFO_TableTabDat() const { return TableName(QStringLiteral("DAT01")); }
  // The same with the project database's "MES_" prefix.
  QString INFO_DatabaseTableName(TDataTypeTableType ATableType) const;
  // True when ADescriptor may stand in a table name: exactly three of A-Z, a-z, 0-9, "_".
  static bool IsTableNameDescriptor(const QString& ADescriptor);
  bool DICT_Need(const QString& ADictionaryDesc) const;

  // --- field index table and field lists
  static constexpr int MESPARAM_DATATYPE_ParameterStart() { return MesFieldIndex::ParameterStart; }
  int FIELDDEFS_DATTYPE_FindFieldIndex(const QString& AFieldName) const;
  TGClass_FieldDef* FIELDDEFS_DATTYPE_FindFieldDef(const QString& AFieldName, int& AFieldIndex) const;
  TGClass_FieldDef* FIELDDEFS_DATTYPE_FindFieldDef(const QString& AFieldName) const;
  TGClass_FieldDef* MESPARAM_DATTYPE_FindFieldDefByIndex(int AFieldIndex) const;
  TGClass_FieldDef* MESPARAM_DATTYPE_FindFieldDefByParamID(qint32 AParamID) const;
  TGClass_FieldDef* MESPARAM_DATTYPE_FindFieldDef(const QString& AFieldName) const;
  bool MESPARAM_DATTYPE_HasField(const QString& AFieldName) const { return MESPARAM_DATTYPE_FindFieldDef(AFieldName); }
  QString MESPARAM_DATTYPE_GetFieldLongDisplay(const QString& AFieldName) const override;
  // The comparison lists of the type name their fields by the parameters' long names.
  QString GetParameterLongName(const QString& AFieldName) override {
    return MESPARAM_DATTYPE_GetFieldLongDisplay(AFieldName);
  }
  void FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(TGClass_FieldDefs& AList, TDataTypeFieldListType AKind) const;
  void FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(TDataTypeTableType ATableType, TGClass_FieldDefs& AList) const;
  int MESPARAM_DATATYPE_FieldDefsByFieldList(TGClass_FieldDefs& AList, const QStringList& AFieldNames);
  void MESPARAM_DATTYPE_BuildGridFields(const QStringList& AFieldNames, TGClass_IDList& AGridFields,
                                        const QString& AGroupDescriptor) const;
  // (Param_ID, position in the complete-table list) of every field with an identifier;
  // a repeated identifier raises.
  void FIELDDEFS_GetParamIDMap(QMap<qint32, int>& AMap) const;
  void FIELDDEFS_GetFieldNames(QStringList& AList, TLTO_BuildFieldListOptions AOptions) const;
  int MESPARAM_DATTYPE_FindDEPTHFieldIndex() const;
  QString MESPARAM_DATTYPE_GetOffsetFieldName() const;
  int MESPARAM_DATTYPE_GetOffsetFieldIndex() const;
  TGClass_FieldDef* MESPARAM_DATTYPE_GetOffsetField(int& AFieldIndex) const;
  bool MESPARAM_DATTYPE_HasOffsetField() const { return !MESPARAM_DATTYPE_GetOffsetFieldName().isEmpty(); }

  // --- parameters
  int MESPARAM_DATATYPE_Count() const;
  bool MESPARAM_DATATYPE_CheckParamIDs(qint32 ALastUsedParamID);
  void PARAMS_GetNames(QStringList& AList) const;
  void MESPARAM_DATTYPE_GetByProperty(QStringList& AList, const QString& AProperty) const;
  void MESPARAM_DATTYPE_ReduceOnFieldDefs(const TGClass_FieldDefs& AList);
  void MESPARAM_DATTYPE_ReduceOnFieldList(const QStringList& AList);
  void MESPARAM_DATTYPE_ReduceOnProperty(const QString& AProperty);
  void MESPARAM_DATATYPE_ReduceListByLabor(QStringList& AFieldNames, const QString& ALaboratory) const;
  bool MESPARAM_DATTYPE_HasProperty(const QString& AProperty) const;
  bool MESPARAM_DATTYPE_PropertyIsUnique(const QString& AProperty, const QString& AValue,
                                         const QString& AFieldName) const;
  bool MESPARAM_DATTYPE_FieldLongIsUnique(const QString& ALong, const QString& AFieldName) const;
  void MESPARAM_DATTYPE_AddFieldDef(const TGClass_FieldDef* AFieldDef);
  void MESPARAM_DATTYPE_AddFieldDefs(const TGClass_FieldDefs& AList);
  void MESPARAM_DATTYPE_ClearAllParameters();
  void MESPARAM_DATATYPE_DropFields(const TGClass_FieldDefs& AList);
  void MESPARAM_RemoveUnselected();
  void MESPROGRAMS_ClearEmptyPrograms();
  void FIXInvalidFieldDefGroup();
  TGClass_FieldDef* ImportFromXLSGetFieldDefAndGroup(const QString& AGroupName, const QString& AFieldName);
  void MESPARAM_DATTYPE_PrepareGraphicStructure(const QString& AUnitSystem);
  // The data type's node (image 111), its groups' parameter nodes in the order of the group
  // descriptors, then the sub data types' nodes group by group.
  void BuildParameters(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode, const QString& APrefix,
                       TLTO_BuildFieldListOptions AOptions);
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;
  bool ParameterTreeWithCAS() override { return MESPARAM_DATTYPE_HasProperty(QStringLiteral("CAS")); }

  // --- sub data types (the complex list: this one, then depth first, parents first)
  // The member list of the complex as plain references into the description (nothing is
  // copied or owned): appended to AList, or as a list of its own. Emptying it
  // (COMPLEX_RemovePointer) leaves every data type alive and in its place.
  void COMPLEX_GetPointer(TMeasurementDataTypeList& AList) const;
  TMeasurementDataTypeList COMPLEX_GetPointer() const;
  static void COMPLEX_RemovePointer(TMeasurementDataTypeList& AList) { AList.clear(); }
  void COMPLEX_GetCopy(TG_Quarlo& ACollection);
  bool INFO_HasSubDataTypes() const;
  TGClass_MeasurementDataType* INFO_FindDirectChildDataType(const QString& ADescriptor) const;
  TGClass_MeasurementDataType* INFO_GetParentDataType() const;
  bool INFO_HasParentDataType() const { return INFO_GetParentDataType() != nullptr; }
  bool INFO_IsSubDatType() const { return INFO_HasParentDataType(); }
  bool INFO_IsRootDataType() const { return !INFO_HasParentDataType(); }
  TGClass_MeasurementDataType* INFO_GetRootDataType();
  void INFO_COMPLEX_GetDescriptors(QStringList& AList, bool AIncludeRoot);
  int INFO_COMPLEX_DataTypeCount();
  bool INFO_HasTimeStampParameter();
  void COMPLEX_BuildRelations(TQXO_DF_ExecuteCommand& ACommand, qint32 AStartID);
  void COMPLEX_CheckBasicDataTypeDefs();
  void MESPARAM_COMPLEX_BuildFieldListWithReservedName(QStringList& AList);
  QString MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage();
  int MESPARAM_COMPLEX_Count();
  qint32 MESPARAM_COMPLEX_PARAMID_GetHighest();
  void MESPARAM_COMPLEX_PARAMID_ClearAll();
  void MESPARAM_COMPLEX_PARAMID_Actualize(qint32 AHighestParamID);
  void MESPARAM_COMPLEX_ResetValueCount();
  void MESPARAM_COMPLEX_SetStateIndexes(qint32 AValue);
  int MESPARAM_COMPLEX_CountStateIndexes(qint32 AValue);
  void MESPARAM_COMPLEX_RemoveUnselected();
  QString MESPARAM_COMPLEX_WithoutParameters();
  void MESPARAM_COMPLEX_GetFieldsWithReservedName(TGClass_FieldDefs& AList);
  void MESPARAM_COMPLEX_GetDataTypeFieldDefs(TGClass_FieldDefs& AList);
  void MESPARAM_COMPLEX_ChangeDictionaryItemDescriptor(const QString& AOld, const QString& ANew);
  void DICT_COMPLEX_GetList(QStringList& AList);
  void MODEL_COMPLEX_Set(bool ASDM);
  void COMPLEX_CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID);
  void COMPLEX_RemoveUnitSystem(const QString& AGUID);
  bool COMPLEX_HasUnitSystem(const QString& AGUID);
  void COMPLEX_ConvertDynamicUnitToUCSSystem();
  void COMPLEX_DetectUnknownUnitSymbols(QStringList& AProtocol);
  void CALCFORMULAS_COMPLEX_GetListInstall(QStringList& AList);

  // --- record editing
  // --- comparison with another data type and the system update (TG_MesDataTypeCompare.cpp)
  // Appends the differences of the source's parameters against this data type's (missing,
  // unit, field type, long name; units and long names normalised), then sorts ADiffs.
  void CalculateDataTypeDiffs(TGClass_MeasurementDataType* ASource, TGClass_MeasurementDataTypeDiffs& ADiffs);
  // The display names of the source and of its groups of the same descriptor; nothing for nullptr.
  void PrepareLocalizeStrings(TGClass_MeasurementDataType* ASource);
  void OPTIONS_Update(const TGClass_MeasurementDataType& ASource, int ABit);
  // Option bits 0 (list compare) and 4 (ion balance) from the source; every other bit stays.
  void OPTIONS_AssignSystemOptionsToDatabase(const TGClass_MeasurementDataType& ASource);
  // Each parameter of this data type and its sub data types takes the system settings of the
  // source parameter of the same name in the data type of the same descriptor.
  void SYSTEM_UpdateParameterViews(TGClass_MeasurementDataType& ASource);

  // --- measurement programs and comparison-list files (TG_MesDataTypeFiles.cpp)
  TGClass_MesProgram* MESPROGRAM_Get(const QString& AName) const;
  TGClass_MesProgram* MESPROGRAM_GetStandard() const;
  void MESPROGRAMS_GetList(QStringList& AList) const;
  // Copies of the definitions of the program's field names that resolve (registry fields too).
  void MESPROGRAMS_GetFieldDefs(const QString& AProgramName, TGClass_FieldDefs& AList) const;
  // "[FIELDLISTS]", then "[name]" and one field name a line (Windows-1252, CR LF). A wrong
  // header imports nothing; a field line before a program raises 7255 under 1629, a file not
  // read raises under 1044, each with the file name. A name that exists becomes "name (n)".
  // The whole file is read before a program is added: on an error the programs stay.
  void MESPROGRAMS_Import(const QString& AFileName);
  void MESPROGRAMS_Export(const QString& AFileName) const;
  // "[COMPLIST]", group, list name, stand, short, then "FIELD=value[unit]" with the list's
  // decimals and "." whatever the locale. Nothing for a list without group.
  void COMPLIST_ExportToFile(const QString& AFileName, const TGClass_CompList& AList) const;
  // A wrong or empty file shows 7380 and changes nothing; lines whose value is no number or
  // whose name is no parameter are skipped.
  void COMPLIST_ImportFromFile(const QString& AFileName, TGClass_CompList& ATarget) const;

  int EDIT_GetFixedCol() const;
  void EDIT_CheckAddIdentFields(TGClass_IDList& AGridFields, bool AShowINVID) const;
  void EDIT_PrepareSubDataTypeFields(const TGClass_TableStructure& AStructure, TGClass_IDList& AGridFields) const;
  void EDIT_PrepareINVIDField(TGClass_TableStructure& AStructure, const QString& ADictionaryDesc, bool AReadOnly) const;
  void EDIT_SetRecordDefaults(TG_Quarlo* ARecord) const;
  void EDIT_SetRecordTimeStamp(TG_Quarlo* ARecord, TDateTime AValue) const;
  void EDIT_GetDefaultRecordText(TG_Quarlo* ARecord, QStringList& AList) const;
  void EDIT_SetDefaultRecordText(TG_Quarlo* ARecord, const QStringList& AList) const;

  // --- overridden operations
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 111; }
  qint32 GetLanguageID() override;
  QString GetClassKey() override { return Descriptor(); }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;
  TVariant GetSortValue() override;
  bool CollectionCompareItemID(QString& ID) override;
  void AfterAddCollectionItem() override;
  void TreeViewUI_CreateChildNodes() override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  qint32 GetHelpClassID(TG_Quarlo* ReferenzType) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  bool CheckClassWarning(QString& WarningCaption, QString& WarningMessage) override;

 protected:
  TGClass_MeasurementDataType() = default;

 private:
  quint32 FUserRightsMask = 0;
  quint32 FUserRightsValue = 0;

 private:
  QString TableName(const QString& ASuffix) const;
  template <class F>
  void ForEachParam(F&& AFunc) const;
};

// An owning, ordered collection of data types (the sub data types of a group; the data
// types of a description).
// The operations over all items at once are in TG_MeasurementDataTypes.cpp.
class TGClass_MeasurementDataTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MeasurementDataTypes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MeasurementDataType))
 public:
  static constexpr quint16 ClassID = 579;

  TGClass_MeasurementDataType* DataType(int Index) const;
  TGClass_MeasurementDataType* AddDataType(const QString& ADescriptor);
  TGClass_MeasurementDataType* FindDataType(const QString& ADescriptor) const;  // exact

  // A project database (class identifier 1066) is up the owner chain.
  bool IsInDataBase() const;
  // Appends every item's descriptor (and the item to AObjects when given).
  void ROOT_GetDataTypeNames(QStringList& AList, QList<TGClass_MeasurementDataType*>* AObjects = nullptr) const;
  // Every item's parameters name their own group (sub data types are not repaired).
  void FIXInvalidFieldDefGroup();
  void COMPLEX_CheckBasicDataTypeDefs();
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID);
  void RemoveUnitSystem(const QString& AGUID);
  bool HasUnitSystem(const QString& AGUID);
  void UNITSYSTEM_PrepareGraphicStructure(const QString& AGUID);
  // The comparison lists of the items under a root node (message 4070), all with image 131.
  void COMPLISTS_BuildParameters(TGClass_QuarloTree* ATree);
  // Adding the listed data types of ATarget here would mix roots and sub data types: the
  // descriptors concerned, each followed by ","; empty when there is no conflict.
  QString HasRootChildError(const QStringList& ADescriptors, TGClass_MeasurementDataTypes& ATarget);
  QString HasRootChildError(const QString& ADescriptor, TGClass_MeasurementDataTypes& ATarget);

  // The stream identification "Quarlo-MeasurementDataTypes" 1.0. The class does not take
  // the stream interface: a stored collection keeps its form without a header.
  TSTMIdf GetStmIdf(qint16& OldStreamClassID);
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 122; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  qint32 GetHelpClassID(TG_Quarlo* ReferenzType) override;

 protected:
  TGClass_MeasurementDataTypes() = default;
};

// Parameter selection files (".QPS"): the class stream of a list of data types reduced to
// the chosen parameters, behind the header "Quarlo-MeasurementDataTypes" with the version
// bytes 1 and 1 (the list itself keeps no header where it is stored inside a description).
TSTMIdf ParameterSelectionStmIdf();
// Writes the file through a temporary file beside the target.
void SaveParameterSelectionFile(TGClass_MeasurementDataTypes& AList, const QString& AFileName);
// A new list from the file. A missing file, another header, a newer version or a damaged
// record raises the load error (EQuarloError).
TQuarloPtr<TGClass_MeasurementDataTypes> LoadParameterSelectionFile(const QString& AFileName);
// The same from the bytes of a file; the header is checked first.
TQuarloPtr<TGClass_MeasurementDataTypes> LoadParameterSelectionStream(TQuarloStream& AStream);

// Selects the property frame of the data types of a project database; not stored.
class TGFrame_MeasurementDataTypesDB : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_MeasurementDataTypesDB, TG_Quarlo)
 protected:
  TGFrame_MeasurementDataTypesDB() = default;
};

// Selects the property frame of a data type copy in a project database; not stored.
class TGFrame_MeasurementDataTypeDB : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_MeasurementDataTypeDB, TG_Quarlo)
 protected:
  TGFrame_MeasurementDataTypeDB() = default;
};

template <class F>
void TGClass_MeasurementDataType::ForEachParam(F&& AFunc) const {
  const TGClass_MeasurementParameterGroups* groups = MeasurementParameterGroups();
  if (!groups) return;
  for (int g = 0; g < groups->Count(); ++g)
    if (TGClass_MeasurementParameterGroup* group = groups->Group(g))
      for (int i = 0; i < group->ParamCount(); ++i)
        if (TGClass_FieldDef* f = group->Param(i)) AFunc(group, f);
}
