#pragma once
// The complete definition of one table (description, field definitions, plausibility
// rules, calculation formulas, field dependencies, code-scanner configuration) with the
// answers that depend on the table type, and the ordered list of such structures.

#include <QString>
#include <QStringList>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FieldDependency.h"
#include "tables/TG_FieldValidate.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_TableDescription.h"

#include <functional>
#include <memory>

class TGClass_Dictionary;
class TMesValueExtensionItems;
class TQXO_DF_ExecuteCommand;

// The dictionary translation that the field formatting asks for: the codes of AContent
// translated into texts of AWhatText (0 standard texts, 2 long texts) in language ALanguage
// with the translation options (TSVO_TransOpts bits). The code-string translation lies above
// this folder and installs itself (objecttypes' RegisterObjectTypeClasses); without one,
// content stays as stored, as it does for a dictionary that is not loaded.
using TFieldDataTranslation = std::function<QString(const QString& AContent, const QString& ADictionaryDesc,
                                                    qint32 ALanguage, quint8 AWhatText, quint32 AOptions,
                                                    bool AUseTheSEP, int ASEPDefWB)>;
void SetFieldDataTranslation(TFieldDataTranslation ATranslation);
inline constexpr quint8 FieldDataTextDIN = 0;
inline constexpr quint8 FieldDataTextKlartext = 2;

// The kinds of input mask a table may carry.
enum TQuarloMaskType : quint8 {
  gmaskt_GeneralData = 0,
  gmaskt_GeneralDataWellDesign = 1,
  gmaskt_GeneralDataLayerData = 2,
  gmaskt_GeneralDataDataSequence = 3,
  gmaskt_GeneralDataPumpTest = 4,
  gmaskt_LayerData = 5,
  gmaskt_SubLayerData = 6,
  gmaskt_FilterData = 7,
  gmaskt_GridData = 8,
  gmaskt_GraphicAttributes = 9,
  gmaskt_Documents = 10,
  gmaskt_SearchAndReplace = 11,
};

// A physical table definition shorter than the structure it is to describe: message 30361
// (table, column count, field count).
inline constexpr quint16 QX_PhysicalTableTooShort = 30361;

// Selects the frame of the unit settings of a stand-alone structure; no members, not stored.
class TGFrame_TableStructureUnits : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_TableStructureUnits, TG_Quarlo)
 protected:
  TGFrame_TableStructureUnits() = default;
};
// Selects the frame of a structure list inside an object tree; no members, not stored.
class TGFrame_TableStructuresCollection : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_TableStructuresCollection, TG_Quarlo)
 protected:
  TGFrame_TableStructuresCollection() = default;
};

class IQuarloTableStructure {
 public:
  static constexpr const char* IID = "{5C1A7E0B-2B43-4F7E-9D0A-6B8F4E2C9A31}";
  virtual ~IQuarloTableStructure() = default;
  virtual bool DescriptorDuplicate() = 0;
};

class TGClass_TableStructure : public TG_Quarlo, public IQuarloTableStructure {
  QUARLO_CLASS(TGClass_TableStructure, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Description, TGClass_TableDescription),
                    (Child, 2, FieldDefs, TGClass_FieldDefs),
                    (Child, 3, Plausibilities, TGClass_Plausibilities),
                    (Child, 4, CalcFormulas, TGClass_CalcFormulas),
                    (Child, 5, FieldDependencyDefs, TGClass_FieldDependencyDefs),
                    (Child, 6, CodeScanConfig, TGClass_CodeScanConfig))
 public:
  static constexpr quint16 ClassID = 330;

  // Run-time members.
  bool StructurePhysicalChecked = false;
  qint32 PhysicalIndexFieldPRJ_ID = -1;
  TQuarloPtr<TGClass_FieldDefs> DefaultTableFieldDefs;
  TQuarloPtr<TGClass_FieldDefs> HistoryTableFieldDefs;
  TQuarloPtr<TGClass_FieldDefs> ClassTableFieldDefs;
  TQuarloPtr<TGClass_CalcFormulas> LocVarFormulas;
  TQuarloPtr<TGClass_InputMasksRef> InputMasksRef;

  QString StructureDescriptor() const;
  quint16 TableType() const;
  bool LayerHasComponents() const;

  // Type-dependent fields: the index (names ignoring case), -1 when the type has none or
  // the field is missing.
  int GetDepthFromFldNr() const;
  int GetDepthToFldNr() const;
  TGClass_FieldDef* GetDepthToFld() const;
  TGClass_FieldDef* GetWidthFld() const;
  int GetDepthLayerIDFld() const;
  int GetDepthLayerCntFld() const;
  int GetPlotLayerFld() const;
  int ShouldCreateINVID() const;
  int GenerateDescriptionGetInfo(QString& GDescName) const;
  // The ORDER BY text of a database read (empty: no order).
  QString GetDatabaseReadSortFieldName() const;

  // The SEP layer description.
  bool IsSEPDIN4022Report() const;
  void SetSEPDIN4022Report();
  bool IsSEPCompatible(int FieldIndex) const;
  int GetSEPDefWB(int FieldIndex) const;

  // Table options and kinds.
  bool HasTableOption(int Flag) const;
  bool IsMainGeneralDataTable() const;
  bool HasDEFTable() const;
  bool IsGeometryPanelViable() const;
  bool CanUseMask(TQuarloMaskType AMaskType) const;
  bool DescriptorDuplicate() override;
  bool HasCodeScanSupport() const;
  bool FieldDef_HasFormula(const QString& AField_Name) const;
  void LocVarFormulasNeeded();

  // Physical column positions.
  void SaveFieldPrjIDIndex();
  void RestoreFieldPrjIDIndex();
  qint32 FieldRECIDPhysicalIndex() const;

  // Validation.
  void PrepareValidationInfo(int FieldIndex, TTG_ValidInfo& ValidInfo) const;
  void PrepareFieldValidationOptions(TGClass_FieldDef* AFieldDef) const;
  void PrepareValidationOptions() const;
  void PrepareMesValueExtensionItems(TMesValueExtensionItems& MesValueExtensionItems) const;

  // Dictionaries (through the dictionary registration; none without it).
  TGClass_Dictionary* GetFieldDictionary(int FldIndex) const;
  TGClass_Dictionary* GetFieldDictionary(const QString& FldName) const;
  bool HasDictionarySEP3() const;
  // The break percentage of layer signs: never below 60.
  int CalcBreakProz(int WhatSignUse) const;

  // Location table commands: the update of fields 2 to CheckMaxField(MaxField) by the
  // record id in field 1, and the insert of fields 0 to that field (field 0 the object
  // number), with the project id first when all projects share one set of tables. Values
  // are the parameters ":P" + field index; the project id is a literal with its quotes
  // doubled. The command's table definition lists all fields; the caller owns it.
  std::unique_ptr<TQXO_DF_ExecuteCommand> LOCATION_CreateUpdateCmd(const QString& FinalTableName,
                                                                   const QString& WHEREClausel, int MaxField) const;
  std::unique_ptr<TQXO_DF_ExecuteCommand> LOCATION_CreateInsertCmd(const QString& FinalTableName, const QString& prjid,
                                                                   bool OneTableSet, qint32 locid, int MaxField) const;
  // The output text of one stored value (ATransOpts: TSVO_TransOpts bits); raises nothing
  // of its own.
  QString FormatFieldData(const QString& AFieldName, const QString& AFieldData, const QString& AFormatString,
                          qint32 ATRCDrv, double AAbsDatum, quint32 ATransOpts) const;

  // Units.
  void UnitSystemChanged();
  void UNITSYSTEM_PrepareGraphicStructure(const QString& AUnitSystem);
  void SNDDATA_SetUnit(const QString& AUnitSymbol);

  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  qint32 GetLanguageID() override;
  QString GetClassKey() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;
  TVariant GetSortValue() override;
  bool CollectionCompareItemID(QString& ID) override;
  void TreeViewUI_CreateChildNodes() override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  // The field parameters of formula editors and parameter trees: a root node "Data fields"
  // (image 275), under it one node per field in field order (image 274) whose descriptor is
  // the field name, "$NAME$" with AMacroInDollar; or, with build options, the field items
  // of the tree form of the field name list (image 275), sorted by their sort value.
  void AddFieldDefsParams(TGClass_QuarloTree* ATree, bool AMacroInDollar);
  void AddFieldDefsParams(TGClass_QuarloTree* ATree, TLTO_BuildFieldListOptions ABuildFieldListOptions);
  // The fields with build options 0; the info hint is cleared.
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;

 protected:
  TGClass_TableStructure() = default;

 private:
  int FieldIndexOf(const char* AName) const;
};

class TGClass_TableStructures : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TableStructures, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_TableStructure))
 public:
  static constexpr quint16 ClassID = 820;

  TGClass_TableStructure* Structure(int Index) const;  // nullptr outside the list
  TGClass_TableStructure* AddTableStructure(const QString& ADescriptor);

  TGClass_TableStructure* TableStructureByDescriptor(const QString& ADescriptor) const;
  TGClass_TableStructure* TableStructureByName(const QString& AName) const;
  bool HasTable(const QString& ATableDescriptor) const { return TableStructureByDescriptor(ATableDescriptor); }
  // Without a structure of that descriptor: a copy of Structure appended, taking the
  // physical column types and positions of PhysTabDef and its further columns as fields;
  // with RemovePrjIDField the first field removed. A structure of that descriptor present:
  // nothing. A physical definition with fewer columns than Structure has fields raises
  // QX_PhysicalTableTooShort and appends nothing.
  template <QuarloPhysicalTabDef TTabDef>
  void AddDatabaseStructure(const TGClass_TableStructure& Structure, const TTabDef& PhysTabDef,
                            bool RemovePrjIDField);
  bool StructureChecked(const QString& StructureName) const;
  bool SetStructureFlag(const QString& StructureName);
  void DeleteTableStructure(const QString& StructureName);
  void InsertStructures(const TGClass_TableStructures& ATableStructures);
  void ConvertDynamicUnitToUCSSystem();
  void Internal_AddDisplayUnitsToMeter();
  void DetectUnknownUnitSymbols(QStringList& AProtokoll) const;
  void PrepareForDBCompare();

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 461; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  // A stand-alone list shows its structures with double fields with a unit and those fields; a
  // list carrying compare information every structure with its fields; inside an object type
  // (definitions holder, object type or compared object type) the structures themselves.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_TableStructures() = default;

 private:
  TGClass_TableStructure* AppendCopy(const TGClass_TableStructure& Structure);
};

template <QuarloPhysicalTabDef TTabDef>
void TGClass_TableStructures::AddDatabaseStructure(const TGClass_TableStructure& Structure,
                                                   const TTabDef& PhysTabDef, bool RemovePrjIDField) {
  if (HasTable(Structure.StructureDescriptor())) return;
  const int fields = Structure.FieldDefs()->Count();
  if (int(PhysTabDef.Count()) < fields)
    throw EQuarloError::CreateResFmt(QX_PhysicalTableTooShort,
                                     {Structure.StructureDescriptor(), qint32(PhysTabDef.Count()), qint32(fields)});
  TGClass_TableStructure* copy = AppendCopy(Structure);
  copy->FieldDefs()->GetPhysDataTypesFromDFTabDef(PhysTabDef);
  copy->FieldDefs()->AppendFieldsFromDFTabDef(PhysTabDef);
  if (RemovePrjIDField) copy->FieldDefs()->RemoveFieldPrjID();
}
