#pragma once
// The measurement description: the investigation types and the root data types (with their
// sub data types, parameter groups and parameters) of all measurement data, stored as the
// class stream "INVDEF.SYS" of the system library folder. The system description is one
// such object for the whole run; a project database holds its own copy.
//
// Families of the class and where they are built:
//   TG_MeasurementDescription.cpp          the file, the built-in grain-size data type,
//                                          parameter identifiers, the structure check,
//                                          languages, preparing a database copy, the
//                                          system description
//   TG_MeasurementDescriptionInvTypes.cpp  the INVTYPES_ and object-type operations
//   TG_MeasurementDescriptionLookUp.cpp    look-up, master-detail selection, joins,
//                                          parameter references, identifier conditions
//   TG_MeasurementDescriptionTrees.cpp     parameter trees and data type lists

#include <QString>
#include <QStringList>
#include <functional>

#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.Streams.h"

class TGClass_ObjectTypeDefinitions;
class TGClass_MESEditInvTypes;
class TGClass_QuarloTree;
class TGClass_QuarloTreeNode;
class TQXODatabase;

inline constexpr const char* MeasurementDescriptionFileName = "INVDEF.SYS";
// The descriptor of the built-in grain-size result data type.
inline constexpr const char* SystemGrainSizeDataType = "G78";

enum TDataTypeListOption : quint8 { datatlopt_ComplexDataTypes = 0, datatlopt_AddImage = 1 };
using TDataTypeListOptions = quint8;  // bit n: option n
inline constexpr TDataTypeListOptions DataTypeListOpt(TDataTypeListOption AOption) { return quint8(1u << AOption); }

// Stands in for the fields of the registry tables that carry the investigation types of a
// formula's data type (by default the system object type definitions' own parameter tree).
using TFormulaTableParametersHook = std::function<void(const QStringList& AInvTypes, TGClass_QuarloTree* ATree,
                                                       TGClass_QuarloTreeNode* AParentNode)>;
void SetFormulaTableParametersHook(TFormulaTableParametersHook AHook);

class TIVO_INV;
class TGClass_DictionaryRegistration;
class TGClass_DictionaryRegistrationItem;
class TGClass_QuarloTree;
class TGClass_UserRights;
class TStringList;
class TDTO_DTOptions;
class TGClass_CompListCollection;

class TGClass_MeasurementDescription : public TG_Quarlo, public IQuarloStream, public IQuarloMeasurementDescription {
  QUARLO_CLASS(TGClass_MeasurementDescription, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, InvTypes, TGClass_MeasurementInvTypes),
                    (Child, 2, DataTypes, TGClass_MeasurementDataTypes))
 public:
  static constexpr quint16 ClassID = 582;

  // --- run-time members
  TDateTime LastUserRulerMinDate = -1.0;
  TDateTime LastUserRulerMaxDate = -1.0;
  bool LastUserRulerMaxDateSet = false;
  std::function<bool(TGClass_MeasurementDataType* ADataType)> OnDTImportMessage;

  TGClass_MeasurementInvTypes* GetInvTypes() const { return InvTypes(); }
  TGClass_MeasurementDataTypes* GetDataTypes() const { return DataTypes(); }
  TMESDescriptionType DescriptionType() const;

  // --- the file
  // Reads AFolder + AUseFileName (or "INVDEF.SYS" when empty) with the header check; the
  // folder is taken as given (it ends with its path delimiter). A file of the earlier
  // format is converted, and then "DTOPTION.QXO" and "COMPLIST.SYS" of the folder are
  // merged when they are there; the text mode is the current one afterwards in every case.
  void DESCRIPTION_LoadFromFolder(const QString& AFolder, const QString& AUseFileName = QString());
  // Writes AFolder + "INVDEF.SYS" without the built-in data type (through a temporary file
  // renamed into place); afterwards, also on failure, the built-in data type is there (one
  // held before is kept as it is).
  void DESCRIPTION_SaveToFolder(const QString& AFolder);
  // The bytes DESCRIPTION_SaveToFolder writes (without the built-in data type), for a
  // writer that saves a whole set of files at once.
  QByteArray DESCRIPTION_FileBytes();
  // Every stream read ends with the built-in data type added; the written stream leaves it
  // (and its descriptor in the investigation types' lists) out, so stored bytes load and
  // write back the same. The description itself keeps the data type it holds.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  void SaveQuarloClassToStream(TQuarloStream& S) override;
  // After a save: the built-in data type is there (the one held is kept) and every sample
  // registry's investigation type lists it.
  void KeepSystemDataTypes();
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  // The conversion of the earlier format (TG_MeasurementDescriptionLegacy.cpp): each legacy
  // item is appended; formulas, rules, programs and comparison lists go to the root data
  // type of the same descriptor (none: skipped).
  void AssignLegacyINVDEF(const TIVO_INV& ALegacy);
  void MergeLegacyDTOptions(const TDTO_DTOptions& ALegacy);
  void MergeLegacyCompLists(const TGClass_CompListCollection& ALists);
  void MergeLegacyCompanionFiles(const QString& AFolder);
  // The last stream read was of the earlier format.
  bool LastReadWasLegacy = false;

  // --- data types between descriptions (TG_MeasurementDescriptionTransfer.cpp)
  // A copy of the source data type (with groups and sub data types) appended to ATarget,
  // reduced to ASelectedFields when given, numbered above this description's parameters; the
  // source's investigation types that list it are taken over.
  TGClass_MeasurementDataType* DATATYPE_COMPLEX_AddDataType(TGClass_MeasurementDataTypes& ATarget,
                                                            TGClass_MeasurementDescription& ASource,
                                                            TGClass_MeasurementDataType* ASourceType,
                                                            const QStringList& AValidInvTypes,
                                                            const QStringList* ASelectedFields);
  TGClass_MeasurementDataType* DATATYPE_COMPLEX_AddDataType(TGClass_MeasurementDescription& ASource,
                                                            TGClass_MeasurementDataType* ASourceType,
                                                            const QStringList& AValidInvTypes,
                                                            const QStringList* ASelectedFields);
  // Appends the source parameters the target lacks (in a group of their Field_Grp, copied
  // from the source when the target has none; none on either side: skipped).
  void DATATYPE_COMPLEX_ExtendDataType(TGClass_MeasurementDataType& ASource, TGClass_MeasurementDataType& ATarget,
                                       const TGClass_FieldDefs* ASelected, TGClass_FieldDefs* AAdded);
  // Adds what the target lacks, recursively through the sub data types; removes nothing.
  void DESCRIPTION_COMPLEX_UpdateDataType(TGClass_MeasurementDescription& ASource,
                                          TGClass_MeasurementDataType& ASourceType, TGClass_MeasurementDataType& ATarget,
                                          const QStringList& AValidInvTypes);
  // 8773 / 8772 when the source would turn a root here into a sub data type or the reverse.
  void DESCRIPTION_SYSTEM_CheckUpdate(TGClass_MeasurementDescription& ASource);
  // The system update from another system library: every check first (roots and sub data
  // types, plain names inside their folders for dictionaries, sign, symbol and formula
  // files, the registration items), then the data types, parameter views, dictionaries (the
  // registration saved through a temporary file), sign and symbol tables and formula files.
  // The folders end with their delimiter; saving the description is the caller's step.
  void DESCRIPTION_SYSTEM_Update(TGClass_MeasurementDescription& ASource, TGClass_DictionaryRegistration* ASourceDicREG,
                                 TGClass_DictionaryRegistration* ADestinationDicREG, const QString& ASourceFolder,
                                 const QString& ADestinationFolder, bool AWithMessage);
  void DESCRIPTION_SYSTEM_UpdateParameterViews(TGClass_MeasurementDescription& ASource);
  void CALCFORMULAS_COMPLEX_GetRequiredFileNamesInstall(QStringList& AList);
  void DATATYPE_COMPLEX_DeleteDataType(const QString& ADescriptor);
  // Adds the data type and saves into the system library folder; a failed save takes the
  // data type out again and raises on.
  void DATATYPE_COMPLEX_AddToSystemConfiguration(TGClass_MeasurementDescription& ASource,
                                                 TGClass_MeasurementDataType* ASourceType);
  // On the system description: deletes the data types; with AIncludeDics also the
  // dictionaries only they needed (the system registration saved when one was removed).
  void DATATYPE_COMPLEX_DeleteDataTypes(const QStringList& ADataTypeDescriptors, bool AIncludeDics);
  void API_AddMeasurementDescription(const QString& AInvType, TGClass_MeasurementDescription& ASource);
  // The root data type "$SI" (without date, time and name) in the investigation type.
  void DATATYPE_AddEmptyDataTypeSampleImport(const QString& AINVTypeDesc);
  // Missing data types first, then each listed data type's parameter differences.
  void CalculateDataTypeDiffs(TGClass_MeasurementDescription& ASource, const QStringList& ADataTypes,
                              TGClass_MeasurementDataTypeDiffs& ADiffs);

  // --- dictionaries of the data types (TG_MeasurementDescriptionDictionaries.cpp)
  void DICT_COMPLEX_GetList(QStringList& AList);
  // False for an empty descriptor.
  bool DICT_COMPLEX_NeedDictionary(const QString& ADictionaryDesc);
  // Appends the display name of each root data type whose complex list uses the dictionary,
  // with the data type as object.
  void DICT_COMPLEX_ListOfDatTypesUseDictionary(const QString& ADictionaryDesc, TStringList& AList);
  // The object types' usage nodes, then (unless AWithoutDataTypes) one node per data type.
  void DICT_DictionaryUsageTree(const TGClass_DictionaryRegistrationItem& AItem, TGClass_QuarloTree& ATree,
                                bool AWithoutDataTypes);
  bool DICT_DictionaryUsed(const TGClass_DictionaryRegistrationItem& AItem, bool AWithoutDataTypes);
  bool GLOBAL_Event_DictionaryUsed(TGClass_DictionaryRegistrationItem* AItem);
  void DICT_ChangeDictionaryItemDescriptor(const QString& AOld, const QString& ANew);
  // On the system configuration: removes each listed dictionary that neither the system
  // object types nor the system data types need from the system registration and deletes its
  // AFolder + descriptor + ".QSD" (only a plain file stem, only inside AFolder); the count.
  int DICT_COMPLEX_RemoveUnusedDictionaries(const QString& AFolder, const QStringList& ACheckDictionaries);
  // The user's data-type rights ("ABC=768": bits 8 hidden and 9 read-only) on this
  // description in memory: they change what the data types answer for these two bits, never
  // their stored options.
  void USERRIGHTS_SetDataTypeOptions(const TGClass_UserRights* AUserRights);

  // --- the built-in data type "G78"
  void DESCRIPTION_AddSystemDataTypes();
  void DESCRIPTION_DeleteSystemDataTypes();
  // Deletes a root data type and removes its descriptors from every investigation type.
  void DATATYPE_COMPLEX_DeleteDataType(TGClass_MeasurementDataType* ADataType);

  // --- parameter identifiers and units
  qint32 COMPLEX_PARAMID_GetLast();
  void COMPLEX_PARAMID_RepairAll();
  void DATATYPE_COMPLEX_ConvertDynamicUnitToUCSSystem();
  void DATATYPE_COMPLEX_DetectUnknownUnitSymbols(QStringList& AProtokoll);

  // --- checks, database copies, languages
  // Raises 6835 / 6819 / the data types' errors with the detail 6834, EC_DataStructureError.
  void DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs();
  void DESCRIPTION_AddSystemDataTypeParameters(TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions);
  qint32 DATATYPE_COMPLEX_Language(const QString& ADescriptor, TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions);
  TResourceLanguage DATATYPE_COMPLEX_ResourceLanguage(const QString& ADescriptor,
                                                      TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions);
  qint32 GetChildClassLanguageID(TG_Quarlo* AClass) override;
  void GUI_FullTimeRulerReset(TGClass_MeasurementDataType* ADataType);

  // --- investigation types (TG_MeasurementDescriptionInvTypes.cpp)
  void INVTYPES_AddObjectsInvTypes(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions);
  void INVTYPES_AddPossibleDataTypes(const TGClass_MESEditInvTypes& AEditInvTypes, QStringList& AList);
  void INVTYPES_AddPossibleDataTypes(const QString& AInvTypeDesc, QStringList& AList);
  void INVTYPES_AddPossibleTables(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions,
                                  const QString& AInvTypeDesc, QStringList& AList);
  void INVTYPES_RemoveUselessDataTypes() override;
  void INVTYPES_ChangesToTableStructures(const QString& AOldDesc, const QString& ANewDesc);
  bool INVTYPES_HasDataType(const QString& ADescriptor) override;
  void INVTYPES_GetDescListForDatTyp(const QString& ADescriptor, QStringList& AList) override;
  void DATATYPE_COMPLEX_AddInvType(TGClass_MeasurementDataType* ADataType, TGClass_MeasurementInvType* AInvType);
  void DATATYPE_COMPLEX_DeleteInvType(TGClass_MeasurementDataType* ADataType, TGClass_MeasurementInvType* AInvType);
  void DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(TGClass_MeasurementDataType* ARoot) override;
  void DATATYPE_COMPLEX_UpdateInvTypes(TGClass_MeasurementDescription& ASource, TGClass_MeasurementDataType* ARoot,
                                       const QStringList& AValidInvTypes);
  void DATATYPE_COMPLEX_ObjectTypesDataTypes(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions,
                                             const QStringList& AObjectTypes, QStringList& ADataTypes);
  void DATATYPE_ROOT_ObjectTypesDataTypes(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions,
                                          const QStringList& AObjectTypes, QStringList& ADataTypes);
  int DATATYPE_ROOT_ObjectTypesDataTypesCount(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions,
                                              const QString& AObjectType);
  // The data types to create for a new object of the type (this is a database copy): each
  // kept entry carries the system data type in AObjects.
  void DATATYPE_ROOT_ObjectTypeAutoCreateDataTypes(const QString& AObjectType, QStringList& ADataTypes,
                                                   QList<TGClass_MeasurementDataType*>* AObjects = nullptr);
  int DATATYPE_ROOT_ObjectTypeAutoCreateDataTypesCount(const QString& AObjectType);

  // --- look-up, selection and joins (TG_MeasurementDescriptionLookUp.cpp)
  TGClass_MeasurementDataType* DATATYPE_ROOT_FindDataType(const QString& ADescriptor) const;
  TGClass_MeasurementDataType* DATATYPE_COMPLEX_FindDataType(const QString& ADescriptor) override;
  void DATATYPE_COMPLEX_GetList(QStringList& AList);
  void DATATYPE_COMPLEX_GetList(TGClass_MeasurementDataTypes& AList);
  bool DATATYPE_COMPLEX_HasActiveFormulas(const QString& ADescriptor);
  bool DATATYPE_COMPLEX_HasReadOnlyConditions(const QString& ADescriptor);
  bool DATATYPE_COMPLEX_HasValidationConditions(const QString& ADescriptor);
  void COMPLEX_ResetSelection();
  void COMPLEX_SelectPaths(const QStringList& AList);
  void COMPLEX_GetSelected(QStringList& AList);
  void COMPLEX_CreateComplexList(QStringList& AList);
  // The comparison-list group AGroupName (exact) of the data type found among all data
  // types, and that group's list AListName; nullptr when any of them is unknown.
  TGClass_CompListGroup* COMPLIST_FindGroup(const QString& ADataType, const QString& AGroupName);
  TGClass_CompList* COMPLIST_FindList(const QString& ADataType, const QString& AGroupName, const QString& AListName);
  // The fields of the data type's program AProgram (exact name); AList stays as it was when
  // the data type or the program is unknown.
  void DATATYPE_COMPLEX_GetMesProgramFields(const QString& ADataType, const QString& AProgram, QStringList& AList);
  // Appends, never clearing AList: "<all parameters>" (object value 1), "<used parameters>"
  // (2), with AAddLabor "<Laboratory contract>" (3), then the data type's program names
  // with their programs as objects, in order.
  void DATATYPE_COMPLEX_GetMesPrograms(const QString& ADataType, bool AAddLabor, TStringList& AList);
  void COMPLEX_PrepareJoin(const QStringList& ADatTypeList, QStringList& ARootDatTypeList);
  void DESCRIPTION_COMPLEX_ResetValueCount();
  void DESCRIPTION_ROOT_ResetRecordCount();
  bool DATATYPE_ROOT_WithoutRecordCount() const;
  bool DESCRIPTION_CheckDataTypeConditions(const TGClass_StringList& AConditions);
  QString COMPLEX_GetFieldProperty(const QString& ADataTypeDesc, const QString& AFieldName,
                                   const QString& APropertyName);
  TGClass_FieldDef* COMPLEX_FindGraphicParam(const QString& AReference);
  QString COMPLEX_GetUIGraphicParamName(const QString& AReference);
  TGClass_MeasurementDataType* COMPLEX_HasSndMesParam(const QString& ASndParamName, QString& AFieldName);
  // "SMPID=1 OR SMPID=2": each identifier must read as an integer (30043 otherwise).
  static QString SQL_GetClauselSMPIDList(const QStringList& AList);
  // "INVID='A' OR INVID='B'", each value a text literal of the connection's dialect.
  static QString SQL_GetClauselINVIDList(const QStringList& AList, const TQXODatabase& AConnection);

  // --- trees and lists (TG_MeasurementDescriptionTrees.cpp)
  void GUI_COMPLEX_BuildParameters(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode,
                                   const QString& AInvTypeDesc, const QString& APrefix,
                                   TLTO_BuildFieldListOptions ABuildFieldListOptions);
  void GUI_BuildDataTypesList(const QStringList& AInvTypesList, QStringList& AList, TDataTypeListOptions AOptions,
                              QList<TGClass_MeasurementDataType*>* AObjects = nullptr);
  void GUI_BuildDataTypesList(const QString& AInvType, QStringList& AList, TDataTypeListOptions AOptions,
                              QList<TGClass_MeasurementDataType*>* AObjects = nullptr);
  void GUI_BuildSelectorParameters(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode,
                                   const QString& ASelectionObject);
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;
  void BuildFormulaParameters(TGClass_MeasurementDataType* ADataType, TGClass_QuarloTree* Tree,
                              TGClass_QuarloTreeNode* ParentNode);
  // The fields of the registry tables that the system object types keep for these
  // investigation types, under ParentNode.
  void AddRegistryTableParameters(const QStringList& AInvTypes, TGClass_QuarloTree* Tree,
                                  TGClass_QuarloTreeNode* ParentNode);

  // --- IQuarloMeasurementDescription
  TMESDescriptionType MES_DescriptionType() const override { return DescriptionType(); }
  qint32 DATATYPE_COMPLEX_ResourceLanguage(const QString& ADescriptor) override {
    return DATATYPE_COMPLEX_ResourceLanguage(ADescriptor, nullptr);
  }

  // --- overridden operations
  QString GetUserClassName() override;
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_MeasurementDescription() = default;

 private:
  // Every data type, each root followed by its complex list.
  QList<TGClass_MeasurementDataType*> AllDataTypes();
};

// The system description: nullptr before LoadSystemMeasurementDescription and after
// FreeSystemMeasurementDescription. Also answers SystemMeasurementDescription().
TGClass_MeasurementDescription* SystemMeasurementDescriptionObject();
// Replaces the system description by a new, empty one (it then holds no data type).
TGClass_MeasurementDescription* CreateSystemMeasurementDescription();
// The start-up sequence: a new system description loaded from ASyslibFolder + "INVDEF.SYS"
// (the folder as given), the parameter groups of its root data types repaired, all
// parameter identifiers renumbered from 50001 and the dynamic units converted. Nothing is
// caught: a failure raises, and the description stays until it is freed.
void LoadSystemMeasurementDescription(const QString& ASyslibFolder);
// The core start's step: LoadSystemMeasurementDescription; a missing "INVDEF.SYS" raises
// 3692 under "Unable to open file" and ends the start.
void StartSystemMeasurementDescription(const QString& ASyslibFolder);
void FreeSystemMeasurementDescription();
// The registration asks the system description whether a dictionary is in use (false while
// there is none). The core start installs it on the registration root when it links the
// registration events, and resets it when the core stops.
void InstallMeasurementDictionaryUsedEvent(TGClass_DictionaryRegistration& ARegistration);
