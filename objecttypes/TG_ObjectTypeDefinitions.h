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

class TLTO_LTP;
class TQuarloIntegerCollection;
class TGClass_SystemStructures;
class IQuarloGroundDescriptionConfigs;
class IQuarloInputMaskFields;
class TGClass_InputMaskRegistration;
class TGClass_Mask;
class TStringList;

inline constexpr const char* ObjectTypeDefinitionsFileName = "LTPDEF.SYS";

// A layer of a GIS file held by the definitions' cache until the GIS subsystem provides its
// own layer class.
class IQuarloGISFileLayer {
 public:
  virtual ~IQuarloGISFileLayer() = default;
};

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
  TGClass_TableStructure* FindInStructures(const QList<TGClass_TableStructure*>& AStructures, qint32 ATableType,
                                           bool AIgnoreUnvisible, qint64 AOptionalTableOption) const;
  QHash<QString, std::shared_ptr<IQuarloGISFileLayer>> FLoadedEGISLayers;
};
