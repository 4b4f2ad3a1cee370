#pragma once
// The registry of object types and of the core table structures they use, stored as
// "LTPDEF.SYS" (its legacy form converted on load), with the look-ups by descriptor and
// table type and the enumerations of core and data structures.

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeServices.h"

class TLTO_LTP;
class TQuarloIntegerCollection;
class TGClass_SystemStructures;
class IQuarloGroundDescriptionConfigs;
class IQuarloInputMaskFields;
class TGClass_InputMaskRegistration;
class TGClass_Mask;
class TStringList;
class TGE_CustomListViewHandler;
class TGClass_QuarloTree;
class TGClass_QuarloTreeNode;
class TGClass_DictionaryRegistration;
class TGClass_Dictionary;
class TGClass_DictionaryRegistrationItem;
class TGClass_DictionaryRegistrationItems;
class TGClass_CalcFormulas;
class TGClass_Plausibilities;
class TGClass_FieldDependencyDefs;
class TGClass_CodeScanConfig;

inline constexpr const char* ObjectTypeDefinitionsFileName = "LTPDEF.SYS";

// A layer of a GIS file held open by the definitions' cache, so that the macro parser's point
// values read the file once.
class IQuarloGISFileLayer {
 public:
  virtual ~IQuarloGISFileLayer() = default;
  // The value of AFieldName at the point (X, Y in code AEPSG) as text, numbers written with
  // "."; false when no shape of the layer holds the point or the field has no value there.
  virtual bool GISPointValue(const QString& AFieldName, double AX, double AY, qint32 AEPSG, QString& AValue) {
    (void)AFieldName, (void)AX, (void)AY, (void)AEPSG;
    AValue.clear();
    return false;
  }
};

// Opens a GIS file as a layer for the cache: nullptr when the file cannot be read. Set by the
// map model where it registers its classes; none until then (no point values).
using TGISFileLayerOpener = std::function<std::unique_ptr<IQuarloGISFileLayer>(const QString& AFileName)>;
void SetGISFileLayerOpener(TGISFileLayerOpener AOpener);

// The EPSG codes the GIS platform knows (its two lists, in order); none until it is set.
using TEPSGCodeSource = std::function<void(QList<qint32>& ACodes)>;
void SetEPSGCodeSource(TEPSGCodeSource ASource);

class TGClass_ObjectTypeDefinitions : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_ObjectTypeDefinitions, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, ObjectTypes, TGClass_ObjectTypes, 1),
                    (Child, 2, JSONExportCoreStructures, TGClass_TableStructures, 2))
 public:
  static constexpr quint16 ClassID = 951;

  TGClass_ObjectTypes* GetObjectTypes() const { return ObjectTypes(); }
  TGClass_TableStructures* GetJSONExportCoreStructures() const { return JSONExportCoreStructures(); }

  // Writes ADestinationFolder + "LTPDEF.SYS" through the checked writer.
  void SaveUpdates(const QString& ADestinationFolder);
  void SetIsNegativeAllowedFlag(bool AValue);
  std::function<void(const QString&)> OnLogMsg;
  void LogMsg(const QString& AMessage) {
    if (OnLogMsg) OnLogMsg(AMessage);
  }
  QString LastCreatedObjectType;
  void BeforeCompare();
  void Aftercompare();

  // Object types.
  TGClass_ObjectType* FindObjectType(const QString& AObjectTypeDescriptor, bool ACheckCanCreateFlag) const;
  // The copies of these types that loaded objects read in common are valid while this number
  // stays (TGClass_ObjectType::SharedLoadCopies); a change of a type or its structures drops
  // them: objects loaded later get new ones, those that hold the old ones keep them.
  quint64 ShareGeneration() const { return FShareGeneration; }
  void DropSharedCopies();
  bool HasObjectType(const QString& AObjectTypeDescriptor, bool ACheckCanCreateFlag) const {
    return FindObjectType(AObjectTypeDescriptor, ACheckCanCreateFlag) != nullptr;
  }

  // Core and data structures.
  TGClass_TableStructure* AddCoreTableStructure(const QString& AStructureDescriptor);
  TGClass_TableStructure* FindDefinitionsCoreStructure(const QString& AStructureDescriptor) const;
  bool HasDefinitionsCoreStructure(const QString& AStructureDescriptor) const {
    return FindDefinitionsCoreStructure(AStructureDescriptor) != nullptr;
  }
  TGClass_TableStructure* FindDefinitionsDataStructure(const QString& AStructureDescriptor) const;
  void RemoveObjectTypeCoreStructures(qint32 ATableType);

  // Enumerations: every core structure; every data structure (core ones, then the derived
  // ones object type by object type); the core or data structures of one object type of a
  // table type (-1: every type), in the order of its core table names (names without a
  // structure skipped), the derived ones last.
  QList<TGClass_TableStructure*> DefinitionsCoreStructures() const;
  QList<TGClass_TableStructure*> DefinitionsDataStructures() const;
  QList<TGClass_TableStructure*> ObjectTypeCoreStructures(const QString& AObjectTypeDescriptor,
                                                          qint32 ATableStructureType) const;
  QList<TGClass_TableStructure*> ObjectTypeDataStructures(const QString& AObjectTypeDescriptor,
                                                          qint32 ATableStructureType) const;

  TGClass_TableStructure* FindObjectTypeCoreStructure(const QString& AObjectTypeDescriptor, qint32 ATableType,
                                                      bool AIgnoreUnvisible, qint64 AOptionalTableOption) const;
  TGClass_TableStructure* FindObjectTypeDataStructure(const QString& AObjectTypeDescriptor, qint32 ATableType,
                                                      bool AIgnoreUnvisible, qint64 AOptionalTableOption) const;
  QString FindObjectTypeCoreStructureDescriptor(const QString& AObjectTypeDescriptor, qint32 ATableType) const;
  QString FindObjectTypeDataStructureDesc(const QString& AObjectTypeDescriptor, qint32 ATableType,
                                          bool AIgnoreUnvisible, qint64 AOptionalTableOption) const;
  TGClass_TableStructure* FindObjectTypeCoreStructure(const QString& AObjectTypeDescriptor,
                                                      const QString& AStructureDescriptor) const;
  TGClass_TableStructure* FindObjectTypeDataStructure(const QString& AObjectTypeDescriptor,
                                                      const QString& AStructureDescriptor) const;
  void FindObjectTypeCoreStructures(const QString& AObjectTypeDescriptor, TGClass_TableStructures* ATableStructures,
                                    bool AdupIgnore) const;

  // GIS file layers (owned from AddGISLayer on; a name cached before is refused).
  void AddGISLayer(const QString& AFileName, std::unique_ptr<IQuarloGISFileLayer> AGISLayer);
  bool HasLoadedEGISFileLayer(const QString& AFileName) const { return FLoadedEGISLayers.contains(AFileName); }
  IQuarloGISFileLayer* GetLoadedEGISFileLayer(const QString& AFileName) const;
  // The layer kept for the file, else the file opened as a layer named "Dummy" through the
  // opener and kept; nullptr when it cannot be opened. The layers are a run-time cache of
  // the definitions, not part of what they store.
  IQuarloGISFileLayer* OpenEGISFileLayer(const QString& AFileName) const;
  void EGISGetAllEPGSCodes(QList<qint32>& AList) const;

  // The legacy definitions into these (object types and core structures replaced).
  void AssignLegacyObjectTypeDefinitions(const TLTO_LTP& ALegacy);

  // Checks and completions after a load (TG_ObjectTypeDefinitionsChecks.cpp).
  // Splits "DINT4022" into "D4022_01" and "D4022_02" and trims "SSGSTDT1" to 127 fields;
  // runs at the end of every load.
  void CheckStructureUpdate();
  // Compares every core structure with the system structure of its table type; raises the
  // first fault with message 1919 (structure descriptor and display name) as its newest
  // line, category 11. Pads the investigation types of the types that carry one. Without
  // AReference the system structures are built for the check.
  void CheckObjectTypeStructures(const TGClass_SystemStructures* AReference = nullptr);
  // The input category of every object type that has categories: the core configuration's,
  // else the user's setting, else none.
  void InitalizeInputCategories();
  // Every object type loads its data-sequence types (from ASyslibFolder; the system
  // library folder when empty).
  void LoadDataSequenceTypes(const QString& ASyslibFolder = QString());
  // Clears the dynamic-units bit of every object type and turns the dynamic units of all
  // core structures into unit-system views.
  void ConvertDynamicUnitToUCSSystem();
  // Refills the groundwater calculations of every object type.
  void GWater_DetectCalculations();
  // Rebuilds the location-variable formulas of every core structure.
  void LocVar_PrepareFormulas();

  // Derived structures (TG_ObjectTypeDerivedStructures.cpp).
  // The type has a data structure of table type 26 (well versions).
  bool Well_HasVersions(const QString& AObjectTypeDescriptor) const;
  // Derives the plain well tables the type lacks from their version tables: into its
  // run-time derived structures, or as core structures listed in its core table names.
  void Well_PrepareVersions(const QString& AObjectTypeDescriptor, bool AUseDerivativeTablesStructures);
  // Appends a core structure with the integer fields LOCID and RECID (negative values
  // allowed), listed in the object type's core table names when the type exists.
  TGClass_TableStructure* AddStructure_PrepareForGraphic(const QString& AObjectTypeDescriptor,
                                                         const QString& ATableDescriptor,
                                                         const QString& ATableDisplayName, quint16 ATableType,
                                                         quint16 ATableLanguage, quint32 ATableOptions);

  // Maintenance over every core structure (TG_ObjectTypeMaintenance.cpp).
  // The project field PRJ_ID first where it is missing; tables of types 1 and 3 then lose
  // the unique index of their former first field.
  void AddFieldPrjID();
  // Takes a leading PRJ_ID field out again (a first field of another name stays); the first
  // field of tables of types 1 and 3 then has the unique index.
  void RemoveFieldPrjID();
  // The display name of the first structure whose column numbers are not 1, 2, 3 ...; empty.
  QString CheckAllFldCnt() const;
  // The display name of the first structure of a type that carries an investigation type
  // (type 1 only as a main table) whose investigation type has two characters or fewer.
  QString CheckInvTypes() const;
  // Every field whose name is a reserved word: "<structure>:  <word as listed>" into
  // AFoundList; true when there is one.
  bool SearchReservedWords(QStringList& AFoundList) const;
  // The default values of the general data fields from the third on into the same fields
  // of ADestination.
  void ResetGeneralDataDefaults(TGClass_ObjectTypeDefinitions& ADestination) const;
  // False, nothing changed, when the structure or the field is missing.
  bool RenameField(const QString& ATableDesc, const QString& AOldFldName, const QString& ANewFldName);
  // The unit settings of the same-named fields of the same-named structures of ASource.
  void UpdateParameterViews(const TGClass_ObjectTypeDefinitions& ASource);
  // The same-named fields of the same-named structures of ATableStructures replace these.
  void InsertStructures(const TGClass_TableStructures& ATableStructures);
  void Internal_AddDisplayUnitsToMeter();
  void DetectUnknownUnitSymbols(QStringList& AProtokoll) const;
  // AFieldDef takes the unit settings (views, unit, format) of the depth field with the most
  // parameter views among the register tables (types 1, 8, 9, 31); nothing for nullptr.
  void ApplyDepthRegisterFieldUnits(TGClass_FieldDef* AFieldDef) const;

  // System tables, general data, ground descriptions and masks
  // (TG_ObjectTypeSystemTables.cpp). The table copies answer false and leave
  // ATableStructure as it was when there is nothing to copy.
  void GroundDescription_GetObjectStructures(QStringList& AList) const;
  QString GroundDescription_GetObjectStructureDescriptor() const;
  bool GroundDescription_HasObjectStructure() const { return !GroundDescription_GetObjectStructureDescriptor().isEmpty(); }
  bool GroundDescription_Exists(const QString& AObjectDescriptor) const;
  QString GroundDescription_GetSelection(const QString& ASelectionObject) const;
  // Frees the configurations of AConfigs (the system list when nullptr; nothing without
  // one) and loads that of every ground-description table from AFolder; a configuration
  // that fails to load is passed over.
  void GroundDescription_LoadConfigs(const QString& AFolder, IQuarloGroundDescriptionConfigs* AConfigs = nullptr) const;
  bool GeneralDataGridAllowed(const QString& AObjectTypeDescriptor) const;
  void GeneralDataBuildTableStructure(const QString& AObjectTypeDescriptor, TGClass_TableStructure& AStructure) const;
  QString FindObjectTypeDescriptorByGenDataStructureDesc(const QString& AStructureDesc) const;
  bool FindQuarloLOCTab(const QString& AShortTabName, TGClass_TableStructure& ATableStructure) const;
  bool FindQuarloHISTab(const QString& AShortTabName, TGClass_TableStructure& ATableStructure) const;
  bool FindQuarloQLQTab(const QString& AShortTabName, TGClass_TableStructure& ATableStructure) const;
  bool FindQuarloADCTab(const QString& AShortTabName, TGClass_TableStructure& ATableStructure) const;
  // On a database's definitions: the variables and display names of the object types, the
  // display names, code-scan marks, field texts and parameter views of the structures
  // from ASystem (the system definitions when nullptr; nothing without them).
  void AddSystemObjectTypeParameters(const TGClass_ObjectTypeDefinitions* ASystem = nullptr);
  // Loads the masks registered for every structure of a mask table type (AMasks: the system
  // registration when nullptr; nothing without one).
  void PreLoadInputMasks(IQuarloInputMaskFields* AMasks = nullptr) const;
  // Gives the fields of ATableStructure the dictionary input type of their first mask edit
  // item and prepares their validation options.
  void PrepareMaskDictionaryDisplayType(TGClass_TableStructure& ATableStructure,
                                        IQuarloInputMaskFields* AMasks = nullptr) const;

  // Translation identifiers (-1: none).
  qint32 FindObjectTypeTranslationID(const QString& AObjectTypeDescriptor) const;
  qint32 FindMaskTranslationID(const QString& AMaskLinkDescriptor) const;
  qint32 GetChildClassLanguageID(TG_Quarlo* AClass) override;

  // --- Masks of object types (TG_ObjectTypeMasks.cpp) ---
  // The registration is the system's (SystemInputMaskRegistration) when none is given.
  // Whether a mask list whose key is an object type or core structure of these definitions
  // holds AMaskDesc (without regard to case).
  bool NeedMask(const QString& AMaskDesc, const TGClass_InputMaskRegistration* ARegistration = nullptr) const;
  // Deletes every entry NeedMask answers true for.
  void RemoveNeededInputMasksFromList(TStringList& AInputMaskList,
                                      const TGClass_InputMaskRegistration* ARegistration = nullptr) const;
  // Binds the input fields of a registered mask to the fields of the general-data tables of
  // the object type LinkDescriptor (general-data masks) or of the structure LinkDescriptor.
  void PrepareMaskEditFieldDefInfo(const QString& LinkDescriptor, TGClass_Mask* AMask,
                                   const TGClass_InputMaskRegistration* ARegistration = nullptr) const;
  // Appends the mask descriptors listed under the object type's core structures and its own
  // descriptor; with ADestination, the same lists are made there too (each descriptor once).
  void CollectObjectTypeMasks(const QString& AObjectTypeDescriptor, TStringList& AList,
                              const TGClass_InputMaskRegistration* ASource,
                              TGClass_InputMaskRegistration* ADestination) const;
  // Copies the ".QBM" files and the registration of the object type's masks and writes the
  // destination registration into DestinationFolder (folders end in a path delimiter).
  void CopyObjectTypeMasks(const QString& ObjectTypeDescriptor, const TGClass_InputMaskRegistration* SourceMaskRegistration,
                           TGClass_InputMaskRegistration* DestinationMaskRegistration, const QString& SourceFolder,
                           const QString& DestinationFolder) const;
  // The first data structure whose investigation type is AInvTypeDescriptor (without regard
  // to case; none for an empty one); its Tab_Language (-1: none).
  TGClass_TableStructure* FindInvTypeStructure(const QString& AInvTypeDescriptor) const;
  qint32 FindInvTypeTranslationID(const QString& AInvTypeDescriptor) const;
  // --- end of the masks of object types ---

  // --- Services of object types (TG_ObjectTypeServices*.cpp, TG_ObjectTypeInstall.cpp) ---
  // Parameter trees and field and table lists. Each line carries its structure as object.
  void AddTableNames(const QString& AObjectTypeDescriptor, TStringList& AList, const TLTO_TabSet& ATabs,
                     TLTO_BuildTableListOptions AOptions) const;
  int CountTables(const QString& AObjectTypeDescriptor, const TLTO_TabSet& ATabs,
                  TLTO_BuildTableListOptions AOptions) const;
  int CountGeneralDataCoreTables(const QString& AObjectTypeDescriptor) const;
  QString GetTableDisplayName(const QString& AStructureDescriptor) const;
  void GetFieldNamesExt(const QString& ATableDescriptor, QStringList& AList, TLTO_BuildFieldListOptions AOptions,
                        const QString& ATabDescPrefix, int AStartField, int AEndField) const;
  void GetFieldNamesExt(const QString& ATableDescriptor, QStringList& AList, TLTO_BuildFieldListOptions AOptions,
                        int AStartField = -1) const {
    GetFieldNamesExt(ATableDescriptor, AList, AOptions, QString(), AStartField, -1);
  }
  void GetFieldNamesExt(const QString& AObjectTypeDescriptor, const TLTO_TabSet& ATabs, QStringList& AList,
                        TLTO_BuildFieldListOptions AOptions, int AStartField) const;
  void ListViewUI_GetFieldNamesExt(TGE_CustomListViewHandler* AListViewHandler,
                                   const QString& AObjectTypeDescriptor, const TLTO_TabSet& ATabs,
                                   TLTO_BuildFieldListOptions AOptions, int AStartField) const;
  void BuildObjectTypeParameters(TGClass_QuarloTree* ATree, TGClass_QuarloTreeNode* AParentNode,
                                 const QString& AObjectTypeDescriptor, const QString& ATabDesc, qint32 AVType1,
                                 qint32 AVType2, TLTO_BuildFieldListOptions AOptions,
                                 const QString& ASpecialPrefix = QString()) const;
  QString BuildInvTypeParameters(TGClass_QuarloTree* ATree, const QString& AObjectTypeDesc, qint32 AActINVType,
                                 TLTO_BuildFieldListOptions AOptions) const;
  void AddQueryObjectTypeTables(const QString& AObjectTypeDescriptor, TStringList& AList, const TLTO_TabSet& ATabs,
                                const QString& AOneTableSetPrefix) const;
  TGClass_FieldDef* FindGeneralDataField(const QString& AObjectTypeDescriptor, const QString& AFieldName) const;
  void UserSQLFieldMapping(const QString& AFieldMapping, TGClass_TableStructure& ATableStructure) const;

  // Object type queries (read-only; unknown descriptors answer nothing).
  QString ObjectTypeDisplayNameIPLocalized(const QString& AObjectTypeDescriptor) const;
  QString ObjectTypeDisplayNameUILocalized(const QString& AObjectTypeDescriptor) const;
  bool ObjectTypeIsDocumentDescription(const QString& AObjectTypeDescriptor) const;
  bool ObjectTypeIsGraphicAttribute(const QString& AObjectTypeDescriptor) const;
  bool ObjectTypeHasDynamicUnits(const QString& AObjectTypeDescriptor) const;
  void ObjectTypeInputCategoryInfo(const QString& AObjectTypeDescriptor, QString& AInputCategory,
                                   QString& AInputCategoryName) const;
  bool ObjectTypeNeedLink(const QString& AObjectTypeDescriptor, QString& ALnkStr, QString& AInvT) const;
  bool ObjectTypeHasNoDeleteRecordFlags(const QString& AObjectTypeDescriptor) const;
  bool ObjectTypeStructuresPhysicalChecked(const QString& AObjectTypeDescriptor) const;
  bool HasCheckedHistoryTable(const QString& ATableDesc) const;
  void GetObjectTypeNames(TStringList& AList, qint32 ASpezType1, qint32 ASpezType2, bool AAddDescriptor,
                          const QString& AOnlyThisTypes = QString()) const;
  void GetObjectTypeNames(TStringList& AList, const QString& AOnlyThisTypes) const {
    GetObjectTypeNames(AList, -1, -1, true, AOnlyThisTypes);
  }
  void ListViewUI_GetObjectTypeNames(TGE_CustomListViewHandler* AListViewHandler, qint32 ASpezType1,
                                     qint32 ASpezType2, const QString& AOnlyThisTypes = QString()) const;
  int CountObjectTypes(qint32 ASpezType1, qint32 ASpezType2 = -1) const;
  bool HasADCTypes() const { return CountObjectTypes(7) > 0; }
  bool HasObjectTypes() const;
  bool HasQLQTypes() const;
  bool HasLayerQueryObjectTypes() const;
  QString GetObjectTypesByTabList(const QStringList& ATabList, QStringList* ALocTypesList, int AFromTab,
                                  bool ALocTypeMustHaveAllTabs) const;
  QString GetObjectTypesByTabList(QStringList* ALocTypesList, const QString& ATabDesc) const {
    return GetObjectTypesByTabList(QStringList{ATabDesc}, ALocTypesList, 0, true);
  }
  TGClass_ObjectType* FindObjectTypeByTable(const QString& ATableDescriptor) const;
  QString FindObjectTypeDescByTable(const QString& ATableDescriptor) const;
  void GetLinkedObjectTypes(const QString& AObjectTypeDesc, QStringList& ADescList) const;
  void GetObjectTypesWithGeometryTable(QStringList& AObjectTypeDescList) const;
  void GetObjectTypeInvTypes(const QString& AObjectTypeDescriptor, TStringList& AList) const;
  void GetAllInvTypes(TStringList& AList) const;
  void GetObjectInvTypes(const QStringList& AObjectTypes, TStringList& AList) const;
  bool ObjectTypeHasInvType(const QString& AObjectTypeDescriptor, const QString& AInvestigationType) const;
  QString FindObjectTypeDescriptorForInvType(const QString& AInvTypeDescriptor) const;
  qint32 GetRegisterType(const QString& AInvType) const;
  QString GetLayerQueryTableDescriptor(const QString& AObjectTypeDescriptor) const;
  TGClass_TableStructure* GetLayerQueryTableStructure(const QString& AObjectTypeDescriptor) const;
  void GetLayerQueryFields(QStringList& AList) const;
  // The field names of the clauses of layer-sequence queries over that layer table: the
  // layer-query variables of its ground-description configuration when the definitions have a
  // ground-description object structure, else its dictionary fields from the third on.
  void SetupSVQClauselFieldNames(const QString& ALayerTableDesc, QStringList& AList) const;
  // The dictionary of such a field, loaded through the system dictionary registration; nullptr
  // when the field has none.
  TGClass_Dictionary* GetSVQClauselFieldDictionary(const QString& ALayerTableDesc, const QString& AFieldName) const;
  bool ObjectType_AllowEditor(const QString& AObjectTypeDescriptor, TObjectEditorType AEditorType) const;
  bool ObjectType_HasLayerComponents(const QString& AObjectTypeDescriptor, const QString& ATableDescriptor) const;
  bool ObjectType_HasLayerVersions(const QString& AObjectTypeDescriptor) const;
  bool CheckObjectTypeConditions(const TGClass_StringList& AConditions) const;

  // Variables and table fields.
  void AddRuntimeObjectTypeVars() { AddRuntimeVarsOfEveryType(); }
  void DeleteRuntimeObjectTypeVars() { DeleteRuntimeVarsOfEveryType(); }
  TGClass_ObjectTypeVars* FindObjectTypeVars(const QString& AObjectTypeDescriptor) const;
  TGClass_ObjectTypeVar* FindObjectTypeVarByDescriptor(const QString& AObjectTypeDescriptor,
                                                       const QString& ADescriptor) const;
  TGClass_ObjectTypeVar* FindObjectTypeVarByType(const QString& AObjectTypeDescriptor, qint32 AVarType) const;
  bool GetObjectTypeVarValueByType(const QString& AObjectTypeDescriptor, qint32 AVarType, QString& AVarValue) const;
  bool GetObjectTypeVarInfoByTypeAndValue(const QString& AObjectTypeDescriptor, qint32 AVarType,
                                          const QString& AVarValue, QString& AVarDesc, QString& AVarName) const;
  bool FindObjectTypeVarDefs(const QString& AObjectTypeDescriptor, const QString& ADescriptor, qint32& AVarType,
                             QString& AVarValue) const;
  void GetSpecialObjectTypeVarList(const QString& AObjectTypeDescriptor, qint32 AVType1, qint32 AVType2,
                                   QStringList& AList) const;
  void AddObjectTypeVarsToList(const QString& AObjectTypeDescriptor, qint32 AVType, qint32 AVValue,
                               QStringList& AList) const;
  // The order of the table's last kind-27 variable, checked: a comma-separated list of
  // fields of the table's data structure, each optionally followed by ASC or DESC; anything
  // else raises 30395. Empty when there is no such variable.
  QString GetObjectTypeVarsSQLOrder(const QString& AObjectTypeDescriptor, const QString& ATabDesc) const;
  TLTO_TabSet GetTabSetForObjectTypeVar(const QString& AObjectTypeDescriptor,
                                        const QString& AObjectTypeVarValue) const;
  TGClass_ObjectTypeVar* FindMesEditObjectNameVar(const QString& AObjectTypeDescriptor,
                                                  TMesPointRegType AMesPointRegType) const;
  static void GetPoolAndTabVar(const QString& AVar, QString& APool, QString& AResVar);
  void PrepareGridFldIndexes(const QString& AObjectTypeDescriptor, const TGClass_TableStructure& TableStructure,
                             TGClass_IDList& FldIndexes) const;
  TGClass_FieldDef* GetTableField(const QString& ATabName, const QString& AFldName, int& AFldIdx) const;
  TGClass_FieldDef* GetTableField(const QString& ATabName, const QString& AFldName) const {
    int idx = -1;
    return GetTableField(ATabName, AFldName, idx);
  }
  bool TableHasField(const QString& ATabName, const QString& AFldName) const {
    return GetTableField(ATabName, AFldName) != nullptr;
  }
  bool FindTableField(const QString& ATabVarName, TGClass_FieldDef& AField) const;

  // Dictionaries, signs and dependencies. AUGLConfigs: the system list when nullptr.
  void BuildDictionaryList(const QString& AObjectTypeDescriptor, bool ALoadTabsDictionaries,
                           const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs, TStringList& ADictionaries,
                           TStringList* AUGLConfigs, QList<qint32>* AUGLLanguages,
                           const IQuarloGroundDescriptionConfigs* AConfigs = nullptr) const;
  void BuildDefinitionDictionaryList(TStringList& ADictionaries, TStringList* AUGLConfigs,
                                     const IQuarloGroundDescriptionConfigs* AConfigs = nullptr) const;
  void RemoveNeededDictionariesFromList(TStringList* ADictionaries, TStringList* AUGLConfigs,
                                        const IQuarloGroundDescriptionConfigs* AConfigs = nullptr) const;
  void LoadObjectTypeDictionaries(const QString& AObjectTypeDescriptor, TDictionaryLoadOptions AOptions,
                                  const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs,
                                  QStringList* ADetectedDatabaseDictionaries) const;
  void GetObjectTypeDictionaries(const QString& AObjectTypeDesc, TGClass_DictionaryRegistrationItems& ARegItems) const;
  void CopyObjectTypeDictionaries(const QString& AObjectTypeDescriptor, TGClass_DictionaryRegistration* ASourceDIC,
                                  TGClass_DictionaryRegistration* ADestinationDIC, const QString& ASPath,
                                  const QString& ADPath) const;
  void CopyObjectTypeSign(const QString& AObjectTypeDescriptor, const QString& ASPath, const QString& ADPath) const;
  bool DoObjectTypeDictionary(const QString& AObjectTypeDesc, const QString& ADicDesc, int AAction) const;
  bool DICT_IsObjectTypeDictionary(const QString& ADesc) const;
  bool DICT_DictionaryIsEPSG(const QString& ADicDesc) const;
  bool IsUGLDictionary(const QString& ADicDesc, const IQuarloGroundDescriptionConfigs* AConfigs = nullptr) const;
  void DICT_DictionaryUsageTree(const TGClass_DictionaryRegistrationItem& ARegistrationItem,
                                TGClass_QuarloTree& ATree) const;
  void DisplayDependencies(const QString& AObjectTypeDescriptor, TGClass_QuarloTree& ATree) const;
  void ObjectType_ChangeDictionaryItemDescriptor(const QString& AOldDesc, const QString& ANewDesc);

  // Formulas, plausibilities, dependencies and code scan.
  bool GetObjectFormulas(const QString& AStructureDescriptor, TFormulaCalculationOptions AOptions,
                         TGClass_CalcFormulas& ADestinationFormulas) const;
  bool HasObjectFormulas(const QString& AStructureDescriptor, TFormulaCalculationOptions AOptions) const;
  bool ObjectType_HasFormulas(const QString& AObjectTypeDesc) const;
  bool GetObjectPlausibilities(const QString& AStructureDescriptor, TGClass_Plausibilities& ADestination) const;
  bool GetObjectFieldDependencyDefs(const QString& AStructureDescriptor,
                                    TGClass_FieldDependencyDefs& ADestination) const;
  TGClass_CodeScanConfig* GetCodeScanSupport(const QString& AStructureDescriptor) const;
  // Copies the files the formulas need; every name must be a plain file name and both paths
  // stay inside their folders (30021 before the first copy).
  void CopyObjectTypeFormulas(const QString& AObjectTypeDescriptor, const QString& ASPath,
                              const QString& ADPath) const;

  // Units, data sequences, versions and predicates.
  bool HasDynamicUnits() const;
  bool ObjectTypeHasFieldsConvertUnits(const QString& AObjectTypeDesc) const;
  bool CanHaveUnits(const QString& AObjectTypeDescriptor) const;
  void AddTableStructuresForUnits(const QString& AObjectTypeDescriptor, TGClass_TableStructures& ADestination) const;
  bool HasUnitSystem(const QString& AUnitSystem) const;
  bool HasUnitSystem(const QStringList& AObjectTypeList, const QString& AUnitSystem) const;
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID);
  void RemoveUnitSystem(const QString& AUnitSystem);
  TGClass_DataSequenceTypesHolder* GetDataSequenceTypesHolder(const QString& AObjecttypeDesc) const;
  bool HasObjectTypeDataSequenceTypes(const QString& AObjecttypeDesc) const;
  TGClass_FieldDef* FindINVZInfoField(const QString& AObjectTypeDesc, qint32 ATableType) const;
  // Nothing without a holder or without ATableStructure.
  void BuildDataSequenceParameters(TGClass_QuarloTree& ATree, const QString& ASNDName, const QString& AObjecttypeDesc,
                                   const QString& AUnitSystem, const TGClass_TableStructure* ATableStructure) const;
  void GetObjectTypeValidVersionMessage(const QString& AObjectTypeDesc, const QString& AVersionStr,
                                        TActionType AActionType, TGClass_ObjectTypeVersionOptionSets* AVersionSets) const;
  QString OBJECTTYPE_VersionStr(const QString& AObjectTypeDesc) const;
  QString OBJECTTYPE_LinkInfo(const QString& AObjectTypeDesc) const;
  bool ObjectType_CanInstall(const QString& AObjectTypeDesc,
                             const TGClass_ObjectTypeDefinitions& ADestObjectTypeDefinistions) const;
  bool ObjectType_ShowInstall(const QString& AObjectTypeDesc,
                              const TGClass_ObjectTypeDefinitions& ADestObjectTypeDefinistions) const;
  bool ObjectType_Identical(const QString& AObjectTypeDescriptor,
                            const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions) const;
  bool OBJECTTYPES_HasSystemDataType(const QString& ADataTypeDesc) const;
  bool ObjectType_GeneralDataQuarloClass(const QString& AObjectTypeDescriptor, QString& AGenDataStructureDesc) const;
  bool ObjectType_GeneralDataQuarloClass(const QString& AObjectTypeDescriptor) const {
    QString d;
    return ObjectType_GeneralDataQuarloClass(AObjectTypeDescriptor, d);
  }
  int ObjectType_CountGWCalcTables(const QString& AObjectTypeDesc) const;
  QString ObjectType_GetGWSingleTableDesc(const QString& AObjectTypeDesc) const;
  bool NeedsENISO0002FILUpdate() const;
  QString GetHExtHint() const;
  void ObjectType_ChangeTableDescriptor(const QString& AOldDesc, const QString& ANewDesc, bool AKeepOldReference);

  // Installation and removal (TG_ObjectTypeInstall.cpp).
  void AddObjectType(const TGClass_ObjectTypeDefinitions& ASourceObjectTypeDefs,
                     const QString& AObjectTypeDescriptor, bool AUpdateStructures, bool ARemoveSystemData);
  void AddObjectTypeDef(const TGClass_ObjectTypeDefinitions& ASourceObjectTypeDefs,
                        const QString& AObjectTypeDescriptor);
  void RemoveObjectType(const QString& AObjectTypeDescriptor);
  // ADeleteSyslibFiles collects the names of the files that only the removed type used.
  void DeleteObjectTypeFromDefinitions(const QString& AObjectTypeDescriptor,
                                       TGClass_DictionaryRegistration* ADictionaryRegistration,
                                       TGClass_InputMaskRegistration* AInputMaskRegistration,
                                       IQuarloGroundDescriptionConfigs* AUGLConfigs, QStringList* ADeleteSyslibFiles);
  // On the system registries and folder; "LTPDEF.SYS", "DICREG.SYS" and "MSKREG.SYS" are
  // written to a staging folder first and renamed into place together, the previous set
  // kept as "<name>.BAK"; a failure leaves the old set. Collected files are deleted only
  // when they are plain file names inside the folder.
  void DeleteObjectTypeFromConfiguration(const QString& AObjectTypeDescriptor, bool ADeleteSyslibFiles);
  bool CheckInstallObjectType(const QString& AObjectTypeDescriptor) const;
  bool ObjectType_StructureNeedsUpdate(const QString& AObjectTypeDescriptor) const;
  void BuildObjectTypesTV(const QString& ASourceDir, TGClass_QuarloTree& AQuarloTree,
                          TObjectTypeEntries& AFoundedLTPs, const QString& ASelectLTPDesc, quint32 AType) const;
  // --- end of the services of object types ---

  // Empty when the object type may be removed, otherwise message 8727 with the display
  // names of the types that link it in, one a line.
  QString CanDeleteObjectType(const QString& AObjectTypeDescriptor) const;
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;
  void AfterDeleteCollectionItem(qint32) override {}
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void AfterInitClass() override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  void Compare_BeforeCompare() override { BeforeCompare(); }
  void Compare_AfterCompare() override { Aftercompare(); }
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  void GetJSONExportPropertyNames(QStringList& AList) override;
  void FreeRuntime() override;

 protected:
  TGClass_ObjectTypeDefinitions() = default;

 private:
  void AddRuntimeVarsOfEveryType();
  void DeleteRuntimeVarsOfEveryType();
  mutable QHash<QString, std::shared_ptr<IQuarloGISFileLayer>> FLoadedEGISLayers;
  quint64 FShareGeneration = NextShareGeneration();
  static quint64 NextShareGeneration();
};
