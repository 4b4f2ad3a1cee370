// The calculation, validation and read-only conditions of measurement records: the error
// rules of a record, its cached read-only state, the recalculation of a record's formulas,
// of the detail records below it and of the master records above it (saving every record
// that changed), and a new record filled from a scanned code.
//
// The rules and formulas are those of the system measurement description; the macro parser
// evaluates them. The parser reads the owner's objects and loaded data types through the
// owner's events, looked up when the parser asks, so that an event set later still counts.
#include <map>
#include <memory>

#include "measurements/TG_DiagParams.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MeasurementDescriptionParser.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objects/TG_ParserQuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitionsParser.h"
#include "project/TG_Database.h"
#include "project/TG_ParserDatabase.h"
#include "database/QXO_BASE.h"
#include "database/TG_DatabaseSettings.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FieldDependency.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {
// A detail record keeps its parent's number here, compared as text with field 2 of the master: a
// detail holding "120" belongs to the master whose field 2 reads "120".
constexpr int kParentSMPIDField = 6;

// The data type of that descriptor in the system description, sub data types included.
const TGClass_MeasurementDataType* SystemDataType(const QString& ADescriptor) {
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  return system ? system->DATATYPE_COMPLEX_FindDataType(ADescriptor) : nullptr;
}

// Tested by the recalculation walks before a parser is built. A data type without formulas ends
// the walk on its branch, so the levels beyond it are not recalculated either.
bool HasCalculationFormulas(const TGClass_MeasurementDataType& ADataType) {
  const TGClass_CalcFormulas* formulas = ADataType.GetCalcFormulas();
  return formulas && formulas->Count() > 0;
}

// A parser prepared for one data type of the owner, with the adapters through which it reads
// the database's measurement description and object type definitions and the owner's
// objects. The adapters live as long as the parser; the parser goes first.
class TPreparedParser {
 public:
  // Wires the parser to its sources. The event handlers keep the addresses of the owner and of
  // this object, so the owner has to outlive the prepared parser, which in turn has to stay where
  // it was built.
  TPreparedParser(TGClass_DBData_Measurements& AOwner, TGClass_Database& ADatabase,
                  const TGClass_MeasurementDataType& ADataType)
      : FDatabase(ADatabase) {
    if (TGClass_MeasurementDescription* description = ADatabase.MeasurementDescription())
      FMeasurements = std::make_unique<TParserMeasurementDescription>(description);
    if (const TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions())
      FObjectTypes = std::make_unique<TParserObjectTypeDefinitions>(definitions);
    FParser = TGClass_MacroParser::CreateRoot();
    TGClass_MacroParser& p = *FParser;
    p.DataTypeDescriptor = ADataType.Descriptor();
    p.FormulaCalculationOptions = ADataType.Option_LabCondition() ? FormulaOption(trecfcopt_DataTypeLabCondition) : 0;
    const TQXOBASDatabase* link = ADatabase.QXODatabase();
    const TGClass_DatabaseSettings* settings = link ? link->DatabaseSettings() : nullptr;
    p.DataBaseUserName = settings ? settings->UserName() : QString();
    p.MeasurementDescription = FMeasurements.get();
    p.ObjectTypeDefinitions = FObjectTypes.get();
    // "%LCCLASS:" classifies by the comparison lists of the system's data types.
    p.OnFindCompListGroup = [](const QString& ADataType, const QString& AGroupName) -> const TGClass_CompListGroup* {
      TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
      return system ? system->COMPLIST_FindGroup(ADataType, AGroupName) : nullptr;
    };
    // "%IONB" is the ion-balance error of the record's water analysis in percent; an
    // analysis without a balance (too few major ions) gives none.
    p.OnGetIonBalance = [](const TGClass_FieldDefs* AFieldDefs, const TGClass_Record* ARecord, double& AValue) {
      if (!AFieldDefs || !ARecord) return false;
      TQuarloPtr<TGClass_DiagParams> analysis = TGClass_DiagParams::CreateRoot();
      // -999 marks a missing balance. It is set before the call, so a call that writes nothing
      // also ends in false, with AValue left as it was.
      double balance = -999;
      analysis->PVR_GetIonenBilanz(*AFieldDefs, *ARecord, nullptr, balance, 1);
      if (balance == -999) return false;
      AValue = balance;
      return true;
    };
    TGClass_DBData_Measurements* owner = &AOwner;
    p.OnGetQuarloObjectDescriptor = [owner](const QString& AINVID) {
      return owner->OnGetQuarloObjectDescriptor ? owner->OnGetQuarloObjectDescriptor(owner, AINVID) : QString();
    };
    p.OnGetQuarloObject = [this, owner](const QString& AINVID) -> IQuarloParserObject* {
      TGClass_QuarloObject* object = owner->OnGetQuarloObject ? owner->OnGetQuarloObject(owner, AINVID) : nullptr;
      if (!object) return nullptr;
      // One adapter per object: the first question makes an empty slot in the map and fills it.
      // Later questions get the same pointer, which stays valid because map entries do not move
      // when others are added.
      std::unique_ptr<TParserQuarloObject>& adapter = FObjects[object];
      if (!adapter) adapter = std::make_unique<TParserQuarloObject>(object, &FDatabase);
      return adapter.get();
    };
    p.OnGetOriginalRecord = [owner](TGClass_Record* ACurrent) -> TGClass_Record* {
      return owner->OnGetOriginalRecord ? owner->OnGetOriginalRecord(owner, ACurrent) : nullptr;
    };
    p.OnGetDataTypeData = [owner](const QString& AParserDataType, const QString& ARelatedDataType) -> TGClass_Table* {
      if (!owner->OnGetDataTypeData) return nullptr;
      TGClass_DBData_DataType* data = owner->OnGetDataTypeData(owner, AParserDataType, ARelatedDataType);
      return data ? data->LoadedDataTypeTable() : nullptr;
    };
  }
  TPreparedParser(const TPreparedParser&) = delete;
  TPreparedParser& operator=(const TPreparedParser&) = delete;
  // The parser holds raw pointers to the adapters. Releasing it here keeps the order right even if
  // the members are ever declared differently.
  ~TPreparedParser() { FParser.reset(); }

  TGClass_MacroParser* operator->() const { return FParser.get(); }

 private:
  std::unique_ptr<TParserMeasurementDescription> FMeasurements;
  std::unique_ptr<TParserObjectTypeDefinitions> FObjectTypes;
  // The configuration of the database the owner's objects belong to.
  TParserDatabase FDatabase;
  std::map<TGClass_QuarloObject*, std::unique_ptr<TParserQuarloObject>> FObjects;
  TQuarloPtr<TGClass_MacroParser> FParser;
};

// Copies of the formulas the parser evaluated, with their results, appended to AResults.
void KeepEvaluatedFormulas(const TPreparedParser& AParser, TGClass_CalcFormulas& AResults) {
  for (TGClass_CalcFormula* f : ItemsOf<TGClass_CalcFormula>(AParser->Formulas()))
    AResults.AddCalcFormula()->AssignClass(f);
}

// The save options of a recalculated record: the registry row stays unless a formula wrote
// one of its fields.
constexpr TGClass_DBData_Measurements::TMESSaveOptions RecalculationSaveOptions() {
  return TGClass_DBData_Measurements::MESSaveOption(msop_WithOutMESREGUpdate);
}
}  // namespace

// Runs the error rules of the system's data type over the record and puts the findings into
// AValidInfo. The rules come from the system description, while the parser works with the data
// type and database passed in.
void TGClass_DBData_Measurements::ValidateRecordContent(TGClass_Database& ADatabase,
                                                        const TGClass_MeasurementDataType& ADataType,
                                                        TGClass_Record& AValidateRecord, TTG_ValidInfo& AValidInfo) {
  const TGClass_MeasurementDataType* system = SystemDataType(ADataType.Descriptor());
  const TGClass_Plausibilities* rules = system ? system->GetPlausibilities() : nullptr;
  // Without validation conditions no parser is built and AValidInfo stays as the caller gave it.
  if (!rules || !rules->HasValidationConditions()) return;
  TPreparedParser parser(*this, ADatabase, ADataType);
  parser->InitializePlausibilities(rules, PlausiTypeBit(pt_Error));
  parser->CalculateRecordPlausibilities(&AValidateRecord, PlausibilityOption(tplclcopt_DontCalcEmptyParameters));
  parser->SetPlausibilityValidInfo(AValidInfo);
}

// Answers from the state cached in the record and evaluates the rules when that state is
// rroyt_NotCalculated. A later change to fields the rules read is not noticed here; a new
// evaluation needs the state back at rroyt_NotCalculated.
bool TGClass_DBData_Measurements::RecordHasReadOnlyCondition(TGClass_Database& ADatabase,
                                                             const TGClass_MeasurementDataType* ADataType,
                                                             TGClass_Record* AGRecord) {
  if (!ADataType || !AGRecord) return false;
  if (AGRecord->RecordReadOnlyType != rroyt_NotCalculated)
    return AGRecord->RecordReadOnlyType == rroyt_ReadOnlyConditionTrue;
  // Stored before the evaluation: the early returns below then leave the right answer cached, and
  // a question about the same record during the evaluation gets "editable" instead of starting it
  // again.
  AGRecord->RecordReadOnlyType = rroyt_ReadOnlyConditionFalse;
  const TGClass_MeasurementDataType* system = SystemDataType(ADataType->Descriptor());
  const TGClass_Plausibilities* rules = system ? system->GetPlausibilities() : nullptr;
  if (!rules || !rules->HasReadOnlyConditions()) return false;
  try {
    TPreparedParser parser(*this, ADatabase, *ADataType);
    parser->InitializePlausibilities(rules, PlausiTypeBit(pt_RecordReadOnly));
    parser->CalculateRecordPlausibilities(AGRecord, 0);
    if (!parser->HasPlausibleReadOnlyCondition()) return false;
  } catch (...) {
    // No answer was found: the next question evaluates again instead of reading "editable".
    AGRecord->RecordReadOnlyType = rroyt_NotCalculated;
    throw;
  }
  AGRecord->RecordReadOnlyType = rroyt_ReadOnlyConditionTrue;
  return true;
}

// Stops at the first read-only record, so the states of the records after it may still be
// uncalculated. No references, or entries without records, give false.
bool TGClass_DBData_Measurements::DetailRecordHasReadOnlyCondition(
    TGClass_Database& ADatabase, const TComplexDataTypeRecordReferences& ASubDataTypeReferences) {
  for (int i = 0; i < ASubDataTypeReferences.Count(); ++i) {
    const TComplexDataTypeRecords* item = ASubDataTypeReferences.Item(i);
    for (TGClass_Record* r : item->RecordReferences)
      if (RecordHasReadOnlyCondition(ADatabase, item->DataTypeReference, r)) return true;
  }
  return false;
}

// Calculates one record in place and leaves saving it to the caller. There are two by-products:
// the actions of the formulas, added to FFormulaActions, and copies of the evaluated formulas,
// added to FCalcFormulasResults.
void TGClass_DBData_Measurements::COMPLEX_CalculateSingleRecord(TGClass_Database& ADatabase,
                                                                const TGClass_MeasurementDataType& ADataType,
                                                                TGClass_Record& ARecord, int AFieldIndex,
                                                                bool AFormulasType, bool AOnRecordDuplicate,
                                                                bool AOnMasterRecordImport) {
  const TGClass_MeasurementDataType* system = SystemDataType(ADataType.Descriptor());
  if (!system) return;
  TPreparedParser parser(*this, ADatabase, ADataType);
  if (AOnRecordDuplicate) parser->FormulaCalculationOptions |= FormulaOption(trecfcopt_OnRecordDuplicate);
  if (AOnMasterRecordImport) parser->FormulaCalculationOptions |= FormulaOption(trecfcopt_WithoutChildDataTypes);
  const TGClass_CodeScanConfig* scan = system->GetCodeScanConfig();
  // AFormulasType true takes the formulas of the code scan configuration, false the ordinary
  // calculation formulas of the data type.
  const TGClass_CalcFormulas* formulas =
      AFormulasType ? (scan ? scan->Formulas() : nullptr) : system->GetCalcFormulas();
  parser->CalculateRecordFormulas(formulas, &ARecord, AFieldIndex);
  QStringList actions = FFormulaActions->ToStringList();
  // The parser gets a list that already holds the earlier actions; starting at the old count
  // avoids entering those twice. With 3 actions before and 5 after, indexes 3 and 4 are added.
  const int before = int(actions.size());
  parser->AddActions(actions);
  for (qsizetype i = before; i < actions.size(); ++i) FFormulaActions->Add(actions[i]);
  KeepEvaluatedFormulas(parser, *FCalcFormulasResults);
}

// Goes down the complex from a master. The result counts the changed records directly below it;
// the counts of deeper levels are dropped, so 2 changed details with 3 changed details each give
// 2.
int TGClass_DBData_Measurements::COMPLEX_CalculateDetailRecords(TGClass_Database& ADatabase,
                                                               const TGClass_MeasurementDataType& AMasterDataType,
                                                               TGClass_Record& AMasterRecord) {
  const QString key = AMasterRecord.GetValue(2);
  int changed = 0;
  for (const TGClass_MeasurementDataType* sub : TGClass_DBData_Measurements::DirectSubDataTypes(AMasterDataType)) {
    // A sub data type that is not loaded is passed over together with the levels below it; nothing
    // is loaded for the calculation.
    TGClass_DBData_DataType* holder = DBData_DataTypes()->FindMesdataDataType(sub->Descriptor());
    if (!holder) continue;
    const TGClass_MeasurementDataType* system = SystemDataType(sub->Descriptor());
    if (!system || !HasCalculationFormulas(*system)) continue;
    TPreparedParser parser(*this, ADatabase, *sub);
    TGClass_Table& table = *holder->LoadedDataTypeTable();
    for (int i = 0; i < table.RecordCount(); ++i) {
      TGClass_Record* r = table.GetRecord(i);
      // The parent is compared first, so the read-only rules are evaluated just for details of
      // this master. A read-only detail keeps its values, and its own details are not visited from
      // here.
      if (r->GetValue(kParentSMPIDField) != key || RecordHasReadOnlyCondition(ADatabase, sub, r)) continue;
      // Taken anew for each record, so that what one record's formulas did to the options does not
      // decide how the next is saved.
      TMESSaveOptions options = RecalculationSaveOptions();
      parser->CalculateRecordFormulas(system->GetCalcFormulas(), r, -1, options);
      // A record not marked for update after its formulas is not saved, and the walk does not go
      // below it.
      if (r->RecordState() != trst_update) continue;
      MesRecordAction(ADatabase, *sub, *r, tecmd_update, options);
      FCalculatedDataTypes->Add(sub->Descriptor());
      COMPLEX_CalculateDetailRecords(ADatabase, *sub, *r);
      ++changed;
    }
  }
  return changed;
}

// Goes up from a detail and ends at the first master that is not loaded, is read-only, has no
// formulas or is not marked for update after them; masters above that one keep their values.
void TGClass_DBData_Measurements::COMPLEX_CalculateMasterRecords(TGClass_Database& ADatabase,
                                                                 const TGClass_MeasurementDataType& ADetailDataType,
                                                                 const QString& AMasterRecordKey) {
  // Each call goes one data type up: the walk ends at the root at the latest.
  const TGClass_MeasurementDataType* parent = ADetailDataType.INFO_GetParentDataType();
  if (AMasterRecordKey.isEmpty() || !parent) return;
  const TGClass_MeasurementDataType* system = SystemDataType(parent->Descriptor());
  if (!system || !HasCalculationFormulas(*system)) return;
  TGClass_Record* master = COMPLEX_GetMasterRecord(*parent, AMasterRecordKey);
  if (!master || RecordHasReadOnlyCondition(ADatabase, parent, master)) return;
  TMESSaveOptions options = RecalculationSaveOptions();
  {
    // The scope drops the parser before the save and the step up, so that parsers do not pile up
    // along the walk. The results are therefore copied inside it.
    TPreparedParser parser(*this, ADatabase, *parent);
    parser->CalculateRecordFormulas(system->GetCalcFormulas(), master, -1, options);
    KeepEvaluatedFormulas(parser, *FCalcFormulasResults);
  }
  if (master->RecordState() != trst_update) return;
  MesRecordAction(ADatabase, *parent, *master, tecmd_update, options);
  FCalculatedDataTypes->Add(parent->Descriptor());
  COMPLEX_CalculateMasterRecords(ADatabase, *parent, master->MES_GetMasterRecordKey());
}

// Recalculates a record with its surroundings. Details and masters marked for update are saved by
// their walks; ARecord itself is calculated but not saved here.
void TGClass_DBData_Measurements::COMPLEX_CalculateComplexRecord(TGClass_Database& ADatabase,
                                                                 const TGClass_MeasurementDataType& ADataType,
                                                                 TGClass_Record& ARecord, int AFieldIndex,
                                                                 bool AFormulasType) {
  // The details come first so that formulas of the record that read them meet the new values, and
  // the masters last for the same reason.
  COMPLEX_CalculateDetailRecords(ADatabase, ADataType, ARecord);
  COMPLEX_CalculateSingleRecord(ADatabase, ADataType, ARecord, AFieldIndex, AFormulasType, false, false);
  COMPLEX_CalculateMasterRecords(ADatabase, ADataType, ARecord.MES_GetMasterRecordKey());
}

// Fills a new record from a scanned code and calculates it with the scan formulas. On an early
// return the record and both output parameters stay as they were, so the caller has to set
// SelectFieldIndex and RecordComplete beforehand.
void TGClass_DBData_Measurements::COMPLEX_NewCodeScanRecord(TGClass_Database& ADatabase,
                                                            const TGClass_MeasurementDataType& ADataType,
                                                            TGClass_Record& ARecord, const QString& ACodeScan,
                                                            int& SelectFieldIndex, bool& RecordComplete) {
  const TGClass_MeasurementDataType* system = SystemDataType(ADataType.Descriptor());
  if (!system || !system->INFO_HasCodeScanSupport()) return;
  // The configuration is used without a null test, so the INFO_HasCodeScanSupport check above has
  // to come first.
  const TGClass_CodeScanConfig& scan = *system->GetCodeScanConfig();
  const int codeField = ADataType.FIELDDEFS_DATTYPE_FindFieldIndex(scan.NewRecordCodeField());
  if (codeField < 0) return;
  ARecord.SetValue(codeField, ACodeScan);
  SelectFieldIndex = ADataType.FIELDDEFS_DATTYPE_FindFieldIndex(scan.NewRecordSelectField());
  RecordComplete = scan.NewRecordComplete();
  // The code is already in the record at this point, so the scan formulas can read it.
  COMPLEX_CalculateSingleRecord(ADatabase, ADataType, ARecord, codeField, true, false, false);
  if (ADataType.INFO_IsSubDatType())
    COMPLEX_CalculateMasterRecords(ADatabase, ADataType, ARecord.MES_GetMasterRecordKey());
}
