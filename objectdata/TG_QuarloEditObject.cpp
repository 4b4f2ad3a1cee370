// The edit object: which fields may be edited, which codes a code list offers, what is
// filled in after an insert, on a post and after a code scan, the plausibility rules of a
// record and the general-data mask chosen by the object's variables.
#include "objectdata/TG_QuarloEditObject.h"

#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_ParserQuarloObject.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectTypeDefinitionsParser.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "project/TG_Database.h"
#include "project/TG_ParserDatabase.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FieldDependency.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_Record.h"
#include "tables/TG_Selection.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// Names and descriptors compare with A to Z folded only.
bool Same(const QString& a, const char* b) { return SameText(a, QString::fromLatin1(b)); }

bool SameAny(const QString& a, std::initializer_list<const char*> AList) {
  for (const char* b : AList)
    if (Same(a, b)) return true;
  return false;
}

// Both the edit rules and the code list restriction ask this, so a descriptor added here changes
// both.
bool IsDaboLayerDescriptor(const QString& ADescriptor) {
  return SameAny(ADescriptor, {"DABOSCHV", "DABOHYDI", "DABOINGI"});
}

// Null when there is no configuration or it has no special functions; the caller tests for that.
const TGClass_QuarloConfigSpecialFunctions* SpecialFunctions() {
  const TGClass_QuarloConfig* config = QuarloConfig();
  return config ? config->GetConfigSpecialFunctions() : nullptr;
}

// Gives an empty name for a missing structure or field. An empty name equals none of the names the
// rules compare with, so name-based rules then simply do not apply.
QString FieldNameOf(const TGClass_TableStructure* AStructure, int AFieldIndex) {
  const TGClass_FieldDef* field = AStructure ? AStructure->FieldDefs()->Field(AFieldIndex) : nullptr;
  return field ? field->Field_Name() : QString();
}

}  // namespace

void TGClass_QuarloEditObject::InitRuntime() {
  TGClass_QuarloObject::InitRuntime();
  // The cached sequence belongs to one runtime of the object. It is dropped after the base class
  // is set up here, and before the base class is taken down in FreeRuntime.
  FEditEmptyDataSequence.reset();
}

void TGClass_QuarloEditObject::FreeRuntime() {
  FEditEmptyDataSequence.reset();
  TGClass_QuarloObject::FreeRuntime();
}

// ---------------------------------------------------------------------------------------
// The database, its modes and the definitions of the rules

TGClass_Database* TGClass_QuarloEditObject::EditDatabase() const { return ParentAs<TGClass_Database>(this); }

// The project database answers the object's questions itself (it is on the owner chain).
bool TGClass_QuarloEditObject::EditInSABISMode() const { return RUNTIME_LocEditSABIS(); }

bool TGClass_QuarloEditObject::EditInSABISModeSEP3() const { return RUNTIME_LocEditSABIS_SEP3(); }

TGClass_ObjectTypeDefinitions* TGClass_QuarloEditObject::EditRuleDefinitions() const {
  // The object's own definitions are those of its type (a copy of, or shared with, the
  // system's), the same the object's formulas and read-only rules come from.
  return QuarloObjectDefinitions();
}

void TGClass_QuarloEditObject::EditSetField(TGClass_Table* ATable, TGClass_Record* ARecord, const QString& AFieldName,
                                            const QString& AValue, TGClass_IDList* ACalculatedFields) {
  // A table without the field is skipped silently, so callers can set fields that only some
  // structures have. The index is noted in ACalculatedFields once, however often the field is set.
  const int index = ATable ? ATable->FindFieldIndex(AFieldName) : -1;
  if (index < 0 || !ARecord) return;
  ARecord->SetValue(index, AValue);
  if (ACalculatedFields) ACalculatedFields->AddNotExistingID(quint32(index));
}

// ---------------------------------------------------------------------------------------
// Editability

bool TGClass_QuarloEditObject::Edit_CanEditField(TGClass_Record* EditRecord, int FieldIndex) {
  // The rules below run in order and the first that decides ends the check; a field no rule speaks
  // about is editable, as is a record without a structure. A new rule must stand before any
  // earlier return that would hide it.
  TGClass_TableStructure* structure = EditRecord ? EditRecord->TableStructure() : nullptr;
  if (!structure) return true;
  const QString N = FieldNameOf(structure, FieldIndex);
  const QString desc = structure->StructureDescriptor();
  const qint32 tabType = structure->TableType();
  // The create-once rule that follows looks at the object's general data, not at the edited
  // record: the field stays open until the general data holds a value under its name.
  const TGClass_FieldDef* field = structure->FieldDefs()->Field(FieldIndex);
  // Two sources are kept apart here: gen reads the general data of the object, rec the record
  // being edited. Which one a rule uses matters when the edited table is not the general data.
  auto gen = [this](const char* AName) { return GENDATA_GetFieldContent(QLatin1String(AName)); };
  auto rec = [EditRecord](const char* AName) { return EditRecord->GetValue(QLatin1String(AName)); };

  // 2. Create-once fields.
  if (field && field->Field_Def() == QLatin1String(EditReadOnlyAfterCreate) && !N.isEmpty() &&
      !GENDATA_GetFieldContent(N).isEmpty())
    return false;
  // 3. SEP3 text fields of a filled key.
  if (Same(desc, "ABDBSEP3")) {
    // Each pair is a key field and its text. A filled GEMEINDESL locks GEMEINDE, while an empty
    // key leaves the text open for free entry.
    static const std::pair<const char*, const char*> pairs[] = {
        {"GEMEINDESL", "GEMEINDE"}, {"PROJEKTSL", "PROJEKT"}, {"AUFGEBSL", "AUFGEB"}, {"BFIRMASL", "BFIRMA"}};
    for (const auto& [key, text] : pairs)
      if (Same(N, text) && !gen(key).isEmpty()) return false;
  }
  // 4. The interpretation group of a version that has interpretation classes.
  if (tabType == 18 && Same(N, "INTGRUPPE") && LAYERS_TableHasIntKlassen(EditRecord->GetValueInt(2))) return false;
  // 5.
  if (Same(desc, "S3SCHTIT") && Same(N, "INTGRUPPE") && (rec("INTGRUPPE") == QLatin1String("ERST") ||
                                                          rec("INTNEU") == QLatin1String("3")))
    return false;
  // 6. Interpretation classes need a group.
  if ((tabType == 2 || tabType == 19) && Same(N, "INTKLASSE")) {
    if (rec("INTGRUPPE").isEmpty()) return false;
    if (Same(desc, "S3SCHDAT") && rec("INTGRUPPE") == QLatin1String("ERST")) return false;
  }
  // 7. Components of the RAVO and LRLP layer structures.
  if (SameAny(desc, {"HLUGSD", "LRLPSD"})) {
    // A structure without a counter field is treated like counter 0. On such a row a value in
    // column 7 leaves only DEPTHTO and PETBEM editable; a row with counter 1 is not touched by
    // this rule. Column 7 is addressed by position, so the rule depends on the field order of
    // these structures.
    const int counter = structure->GetDepthLayerCntFld();
    const qint32 layerCounter = counter >= 0 ? EditRecord->GetValueInt(counter) : 0;
    if (layerCounter == 0 && !EditRecord->GetValue(7).isEmpty() && !Same(N, "DEPTHTO") && !Same(N, "PETBEM"))
      return false;
  }
  // 8. Only the pair the coordinates were entered in.
  if (Same(desc, "ABDBHLUG")) {
    const QString epsg = gen("EPSG");
    // This answers for the coordinate fields in both directions and skips the later rules. With
    // EPSG 25832 the XUTM32N pair is open and the XCOORD pair locked; with 31467 it is the
    // reverse; with no EPSG both are open.
    if (Same(N, "XUTM32N") || Same(N, "YUTM32N")) return epsg == QLatin1String("25832") || epsg.isEmpty();
    if (Same(N, "XCOORD") || Same(N, "YCOORD")) return epsg == QLatin1String("31467") || epsg.isEmpty();
  }
  // 9.
  if (Same(desc, "LGRBSTV2") && Same(N, "TK25")) return false;
  // 10.
  if (const TGClass_QuarloConfigSpecialFunctions* special = SpecialFunctions())
    if (special->SurveyRecorderLock && Same(desc, "LGR2SVST") && (Same(N, "ERFNAME") || Same(N, "ERFDAT")))
      return false;
  // 11. DABO layers.
  if (IsDaboLayerDescriptor(desc)) {
    // These fields stay open whichever of the two code types HBS1 has; type 2 additionally leaves
    // CHRSTRAT, REG and KOPP open. HBS1 has to be among them, or a chosen code could not be
    // changed again.
    const bool always = SameAny(N, {"DEPTHTO", "HBS1", "BEMERKUNG"});
    if (EditRecord->GetValueHasCodeType(QStringLiteral("HBS1"), 1) && !always) return false;
    if (EditRecord->GetValueHasCodeType(QStringLiteral("HBS1"), 2) && !always && !SameAny(N, {"CHRSTRAT", "REG", "KOPP"}))
      return false;
    // This adds to the HBS1 limits instead of replacing them. With a type 1 code and column 44
    // filled, DEPTHTO passes the first test but fails here, and only BEMERKUNG remains editable.
    if (!EditRecord->GetValue(44).isEmpty() && !SameAny(N, {"ABFOLGE", "BEMERKUNG"})) return false;
  }
  // 12. SABIS mode.
  if (EditInSABISMode()) {
    // HFIND and GEMSCHL are locked by their own stored value: D in the first, a leading 15 in the
    // second. GEMARKUNG is open only while REM_SABIS_CalcGemError is set.
    if (Same(N, "HFIND") && gen("HFIND") == QLatin1String("D")) return false;
    if (Same(N, "GEMSCHL") && gen("GEMSCHL").startsWith(QLatin1String("15"))) return false;
    if (Same(N, "GEMARKUNG") && !REM_SABIS_CalcGemError) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// Code lists

bool TGClass_QuarloEditObject::Edit_GetDictionaryRestriction(TGClass_Record* AEditRecord, int AFieldIndex,
                                                             const QString& ADefaultClassName,
                                                             TDictionaryQueryRestriction& R) {
  // The sources below fill R one after another. ClassNodes has a single slot, so a later source
  // replaces an earlier one: a field dependency wins over the default class, and a failed visible
  // condition wins over both.
  R.Clear();
  TGClass_ObjectTypeDefinitions* defs = EditRuleDefinitions();
  // The input category is the program's, kept on the system's definitions (a database's
  // copies of the types carry none).
  if (const TGClass_ObjectTypeDefinitions* global = SystemObjectTypeDefinitions())
    global->ObjectTypeInputCategoryInfo(ObjectDescriptor(), R.InputCategory, R.InputCategoryName);
  TGClass_TableStructure* structure = AEditRecord ? AEditRecord->TableStructure() : nullptr;
  if (!structure) return false;
  const QString N = FieldNameOf(structure, AFieldIndex);
  const QString desc = structure->StructureDescriptor();
  const TGClass_TableDescription* description = structure->Description();
  const TGClass_FieldDefs* fields = structure->FieldDefs();
  const TGClass_FieldDef* field = fields->Field(AFieldIndex);

  // The chosen group becomes the prefix of the offered codes: with INTGRUPPE "A" only codes
  // starting with "A" are left. An empty group sets no prefix.
  if (description->IsLayerDataTable() && Same(N, "INTKLASSE") && fields->HasField(QStringLiteral("INTGRUPPE")))
    R.CodeStartsWith = AEditRecord->GetValue(QStringLiteral("INTGRUPPE"));
  if (IsDaboLayerDescriptor(desc) && Same(N, "REG") && fields->HasField(QStringLiteral("CHRSTRAT"))) {
    // Both are needed only to make the call; their results are not used here.
    int codeCount = 0;
    bool alterOK = false;
    R.ClassNodes =
        LAYERS_GetDABORegStratClassData(AEditRecord->GetValue(QStringLiteral("CHRSTRAT")), QString(), codeCount, alterOK);
  }
  if (description->IsObjectGroundDescription()) {
    R.ClassNodes = ADefaultClassName;
    const TGClass_Dictionary* dictionary = field ? LoadedDictionaryByDescriptor(field->Field_Dic()) : nullptr;
    // Class nodes make sense only in a dictionary with a tree, so the default class is dropped for
    // one without. If the dictionary is not loaded, the default class stays.
    if (dictionary && !dictionary->TREE_HasTree()) R.ClassNodes.clear();
  }
  // Field dependencies: the field before N in a chain restricts N's codes.
  if (defs && !N.isEmpty()) {
    // A scratch list filled for this one query and released with the block.
    TQuarloPtr<TGClass_FieldDependencyDefs> chains = TGClass_FieldDependencyDefs::CreateRoot();
    if (defs->GetObjectFieldDependencyDefs(desc, *chains))
      for (TGClass_FieldDependencyDef* chain : ItemsOf<TGClass_FieldDependencyDef>(chains.get())) {
        QStringList names;
        chain->GetFieldNames(names);
        // Starts at 1 because the first field of a chain has no predecessor. In a chain A, B, C
        // the codes of C depend on the value of B, not on A.
        for (int k = 1; k < names.size(); ++k) {
          if (!SameText(N, names[k])) continue;
          // For table type 1 the predecessor's value comes from the object's general data, for
          // other tables from the record being edited.
          const QString value = structure->TableType() == 1 ? GENDATA_GetFieldContent(names[k - 1])
                                                            : AEditRecord->GetValue(names[k - 1]);
          // Even an empty predecessor gives a non-empty text here, so the field still counts as
          // restricted.
          R.ClassNodes = QStringLiteral("U\t") + value;
        }
      }
  }
  // The visible condition of a database dictionary.
  if (field && !field->Field_Dic().isEmpty())
    if (const TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot())
      if (TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(field->Field_Dic()))
        if (item->IsDatabaseDictionary() && item->DRI_DBOption()) {
          // The condition is tested against the edited record, so the same dictionary can be open
          // for one record and closed for the next. An empty condition does not restrict.
          const QString condition = item->DRI_DBOption()->VisibleCondition();
          if (!condition.isEmpty() && !RecordMatchesSelection(condition, AEditRecord, fields))
            R.ClassNodes = QStringLiteral("VisibleConditionFalse");
        }
  // One filled part is enough, so the input category alone already makes a restriction.
  return !R.ClassNodes.isEmpty() || !R.CodeStartsWith.isEmpty() || !R.InputCategory.isEmpty();
}

// ---------------------------------------------------------------------------------------
// Insert, post and code scan

void TGClass_QuarloEditObject::Edit_AfterInsertRecord(TGClass_Table* AEditTable, TGClass_Record* ANewRecord,
                                                      bool DuplicatedRecord) {
  TGClass_TableStructure* structure = AEditTable ? AEditTable->TableStructure() : nullptr;
  if (!structure || !ANewRecord) return;
  // Stands before the duplicate test because a duplicate needs a number of its own too: its copied
  // field 2 is overwritten.
  if (structure->TableType() == 9) ANewRecord->SetValue(2, TABLES_GetNewInvID(AEditTable, 2));
  if (!DuplicatedRecord) return;
  // Formulas marked for duplication run first, so that the test ID below is made from the
  // recalculated record.
  TABLES_CalculateRecordFormulas(AEditTable, ANewRecord, -1, nullptr,
                                 FormulaOption(trecfcopt_OnRecordDuplicate) | FormulaOption(trecfcopt_ObjectTable) |
                                     FormulaOption(trecfcopt_ObjectEdit));
  if (SameAny(structure->StructureDescriptor(), {"Q1SAMPLE", "Q2SAMPLE", "LBAUTEIL"})) {
    const QString testID = AEditTable->Edit_GetNewQ1TestID(ANewRecord);
    // Without a new ID the duplicate keeps the INVNAME it was copied with.
    if (!testID.isEmpty()) ANewRecord->SetValue(QStringLiteral("INVNAME"), testID);
  }
}

void TGClass_QuarloEditObject::Edit_RecordPost(TGClass_Table* AEditTable, TGClass_Record* AEditRecord) {
  // Keeps INVID in step with ELCODE for tables of type 6: a measuring point code has an ID, other
  // codes have none. Records of other tables pass unchanged.
  TGClass_TableStructure* structure = AEditTable ? AEditTable->TableStructure() : nullptr;
  if (!structure || !AEditRecord || structure->TableType() != 6) return;
  // The dictionary comes from the ELCODE field of the table found here, not from the edited one;
  // with versions that is the table of type 29. If the table or its dictionary name is missing,
  // INVID is left as it is.
  TGClass_Table* W = WELL_HasVersions() ? TABLES_FindTableByType(29) : TABLES_FindWellTableByType(6);
  if (!W) return;
  const TGClass_FieldDef* elcode = W->TableStructure()->FieldDefs()->FindFieldDef(QStringLiteral("ELCODE"));
  const QString D = elcode ? elcode->Field_Dic() : QString();
  if (D.isEmpty()) return;
  const TGClass_Dictionary* dictionary = LoadedDictionaryByDescriptor(D);
  const QString code = AEditRecord->GetValue(QStringLiteral("ELCODE"));
  if (dictionary && !code.isEmpty() && dictionary->SEARCH_CODEIsMeasurementPointCode(code)) {
    // An existing ID is kept, so posting a record again does not renumber its measuring point. A
    // new one is drawn from W.
    if (AEditRecord->GetValue(QStringLiteral("INVID")).isEmpty())
      AEditRecord->SetValue(QStringLiteral("INVID"), TABLES_GetNewInvID(W));
  } else {
    // Changing the code to one that is no measuring point, or emptying it, removes the ID;
    // changing back later draws a new one.
    AEditRecord->SetValue(QStringLiteral("INVID"), QString());
  }
}

bool TGClass_QuarloEditObject::Edit_NewCodeScanRecord(TGClass_Table* EditTable, TGClass_Record* EditRecord,
                                                      const QString& ACodeScan, int& SelectFieldIndex,
                                                      bool& RecordComplete) {
  TGClass_TableStructure* structure = EditTable ? EditTable->TableStructure() : nullptr;
  TGClass_ObjectTypeDefinitions* defs = EditRuleDefinitions();
  if (!structure || !EditRecord || !defs) return false;
  // The configuration belongs to one structure. Without one the answer is false and neither the
  // record nor the output parameters have been touched.
  const TGClass_CodeScanConfig* C = defs->GetCodeScanSupport(structure->StructureDescriptor());
  if (!C) return false;
  // Can be negative when the configured field is not in this table; the record is then not
  // written, but the selection and the formulas still follow.
  const int codeField = EditTable->FindFieldIndex(C->NewRecordCodeField());
  if (codeField >= 0) EditRecord->SetValue(codeField, ACodeScan);
  // A record of table type 1 shows the general data, so the scanned code is stored there as well
  // and the two agree.
  if (structure->TableType() == 1) GENDATA_SetFieldContent(C->NewRecordCodeField(), ACodeScan, true, false);
  SelectFieldIndex = EditTable->FindFieldIndex(C->NewRecordSelectField());
  RecordComplete = C->NewRecordComplete();
  // Runs after the code is stored, since the formulas are to work with the scanned value.
  TABLES_CalculateRecordFormulas(EditTable, EditRecord, codeField, nullptr,
                                 FormulaOption(trecfcopt_ObjectCodeScanRecord) | FormulaOption(trecfcopt_ObjectEdit));
  return true;
}

// ---------------------------------------------------------------------------------------
// Plausibility rules

void TGClass_QuarloEditObject::Edit_ValidateRecordPlausibilities(TGClass_Table* ValidateTable,
                                                                 TGClass_Record* AValidateRecord,
                                                                 TTG_ValidInfo& AValidInfo, TPlausiType PlausiType) {
  TGClass_TableStructure* structure = ValidateTable ? ValidateTable->TableStructure() : nullptr;
  TGClass_ObjectTypeDefinitions* defs = EditRuleDefinitions();
  if (!structure || !AValidateRecord || !defs) return;
  TQuarloPtr<TGClass_Plausibilities> rules = TGClass_Plausibilities::CreateRoot();
  // A structure without rules ends here, with AValidInfo unchanged.
  if (!defs->GetObjectPlausibilities(structure->StructureDescriptor(), *rules)) return;
  // The parser only points to these adapters and to the rules. They are declared before it, so
  // they are destroyed after it; moving the parser up would leave it with dangling pointers.
  TParserObjectTypeDefinitions parserDefs(defs);
  TGClass_Database* database = EditDatabase();
  // An object outside a database has no database adapter; the object adapter then gets a null
  // pointer.
  std::unique_ptr<TParserDatabase> parserDatabase =
      database ? std::make_unique<TParserDatabase>(*database) : nullptr;
  TParserQuarloObject parserObject(this, parserDatabase.get());
  auto parser = TGClass_MacroParser::CreateRoot();
  parser->DataBaseUserName = Edit_DataBaseUserName();
  parser->ObjectTypeDefinitions = &parserDefs;
  // Both callbacks ignore the name they are asked for: every object reference in a rule resolves
  // to this object.
  parser->OnGetQuarloObjectDescriptor = [this](const QString&) { return ObjectDescriptor(); };
  parser->OnGetQuarloObject = [&parserObject](const QString&) -> IQuarloParserObject* { return &parserObject; };
  // Only rules of the requested type take part, so a caller wanting messages and other types calls
  // once for each.
  parser->InitializePlausibilities(rules.get(), PlausiTypeBit(PlausiType));
  parser->CalculateRecordPlausibilities(AValidateRecord, 0);
  // The mark is only ever set here, so an AValidInfo reused from an earlier message check keeps
  // it.
  if (PlausiType == pt_Message) AValidInfo.IsWarning = true;
  parser->SetPlausibilityValidInfo(AValidInfo);
}

// This is the user name the plausibility rules see: the owner of the object, not necessarily the
// person logged on.
QString TGClass_QuarloEditObject::Edit_DataBaseUserName() const { return GetObjectOwnerName(); }

// ---------------------------------------------------------------------------------------
// The general-data mask of the object's variables

bool TGClass_QuarloEditObject::GENDATA_SetMaskFromLocVars() {
  TGClass_ObjectTypeDefinitions* defs = EditRuleDefinitions();
  TGClass_ObjectTypeVars* vars = defs ? defs->FindObjectTypeVars(ObjectDescriptor()) : nullptr;
  if (!vars) return false;
  for (TGClass_ObjectTypeVar* var : ItemsOf<TGClass_ObjectTypeVar>(vars)) {
    if (var->VarType() != 17) continue;
    // The variable names a general-data field and the value that selects its mask. The first
    // variable that matches decides; later ones are not looked at.
    if (!SameText(GENDATA_GetFieldContent(var->DisplayNameCLDefault()), var->ObjectTypeVarValue())) continue;
    TGClass_InputMaskRegistration* registration = SystemInputMaskRegistration();
    if (!registration) return false;
    const QString descriptor = var->Descriptor();
    // Compared before the entry is overwritten, since afterwards it would be true every time. With
    // "M1" recorded and "M2" selected the result is false; a further call that still finds "M2"
    // recorded gives true. True thus means that the mask did not change.
    const bool result = SameText(registration->LastUsedMasks[qmaskt_GeneralData], descriptor);
    registration->LastUsedMasks[qmaskt_GeneralData] = descriptor;
    TGClass_Mask* mask = nullptr;
    try {
      mask = registration->TryLoadQuarloMask(qmaskt_GeneralData, descriptor);
    } catch (const std::exception&) {
      // A mask that fails to load is treated like one that does not exist: the object type's
      // primary mask is prepared instead, and the result stays as compared above.
      mask = nullptr;
    }
    if (!mask)
      registration->PrepareSpecificMask(ObjectDescriptor(), qmaskt_GeneralData, QString(), MaskOptionBit(smo_Primary));
    return result;
  }
  return false;
}
