// Derived values of edited records: GUIDs of new rows, layer tops that follow from the
// bottoms, code fields of some regional standards and the formulas the object type
// configures for a table.
#include <limits>

#include "base/Clock.h"
#include "base/Codes.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Text.h"
#include "base/SignPortions.h"
#include "base/SysFormat.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_ParserQuarloObject.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitionsParser.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_MacroParser.h"

namespace {

// A null record stands for the whole table. The list is filled before any rule runs, and its
// pointers are borrowed, so callers must not delete them.
QList<TGClass_Record*> RecordsOf(TGClass_Table* ATable, TGClass_Record* ARecord) {
  if (ARecord) return {ARecord};
  QList<TGClass_Record*> all;
  for (int i = 0; i < ATable->RecordCount(); ++i) all << ATable->GetRecord(i);
  return all;
}

// Stores the value when it differs and names the field in the caller's list.
void SetCalculated(TGClass_Record* ARecord, int AField, const QString& AValue, TGClass_IDList* ACalculated) {
  // Callers hand over the result of FindFieldIndex untested; a negative index, meaning the
  // structure has no such field, ends here without effect.
  if (AField < 0) return;
  ARecord->SetValueCheckUpdate(AField, AValue);
  // The field is listed even when the stored value was already the same, so the list names what
  // was calculated, not what changed. A null list is allowed.
  if (ACalculated) ACalculated->AddNotExistingID(static_cast<quint32>(AField));
}

// A structure without the count field has main layers only. Otherwise an empty count or 0 marks a
// main layer, and a record with 1 is left out of the depth rule.
bool IsMainLayerRecord(const TGClass_Record* ARecord, int ACntField) {
  return ACntField < 0 || ARecord->GetValueEmpty(ACntField) || ARecord->GetValueInt(ACntField) == 0;
}

// Rule 1: the top of an edited main layer is the bottom of the layer above it, and the
// layer below begins at its bottom.
void LayerTopsFromBottoms(TGClass_Table* ATable, TGClass_Record* ARecord) {
  TGClass_TableStructure* s = ATable->GetTableStructure();
  // Only a record already marked as updated moves its neighbours, so a pass over a whole table
  // leaves untouched layers as they are.
  if (!s->Description()->CalculateLayerFromDepth() || ARecord->RecordState() != trst_update) return;
  const int cntField = s->GetDepthLayerCntFld();
  if (!IsMainLayerRecord(ARecord, cntField)) return;
  const int fromField = s->GetDepthFromFldNr();
  const int toField = s->GetDepthToFldNr();
  const int versionField = s->FieldDefs()->FindFieldIndex(QStringLiteral("INTV"));
  if (fromField < 0 || toField < 0) return;
  const double d = ARecord->GetValueReal(toField);
  // Layers are compared only within the same "INTV" value, so two versions of a profile in one
  // table do not take depths from each other. Without the field the test is skipped.
  const qint32 version = versionField >= 0 ? ARecord->GetValueInt(versionField) : 0;
  // Both distances start far above any real depth difference, so the first candidate found on
  // either side is accepted.
  double topDistance = 2147483647.0, nextDistance = 2147483647.0;
  const TGClass_Record* top = nullptr;
  TGClass_Record* next = nullptr;
  for (int i = 0; i < ATable->RecordCount(); ++i) {
    TGClass_Record* r = ATable->GetRecord(i);
    if (versionField >= 0 && r->GetValueInt(versionField) != version) continue;
    if (!IsMainLayerRecord(r, cntField)) continue;
    const double to = r->GetValueReal(toField);
    // Finds the nearest bottom on each side. With bottoms 2, 5 and 9 and the record at 5 edited,
    // top is the layer at 2 (distance 3) and next the one at 9 (distance 4). Both comparisons are
    // strict, so the record itself and layers with an equal bottom fit neither branch, and of
    // equally near layers the first in the table wins.
    if (to < d && d - to < topDistance) {
      topDistance = d - to;
      top = r;
    } else if (to > d && to - d < nextDistance) {
      nextDistance = to - d;
      next = r;
    }
  }
  // The stored text is passed on instead of the number d, so both layers show the same digits.
  const QString depth = ARecord->GetValue(toField);
  // The layer below is written and marked only when its top really differs; otherwise it would
  // count as changed without reason. Once marked, it passes the state test above itself if a pass
  // over the table reaches it later.
  if (next && next->GetValueReal(fromField) != d) {
    next->SetValue(fromField, depth);
    next->SetRecordState(trst_update);
  }
  // With no layer above, the profile starts at "0". The record needs no new state, since only
  // updated records get this far.
  ARecord->SetValue(fromField, top ? top->GetValue(toField) : QStringLiteral("0"));
}

// Rule 3, first step: a filled "NBSi" gives an empty "Ai" the value "3".
void DaboFieldConsistency(TGClass_Table* ATable, TGClass_Record* ARecord, TGClass_IDList* ACalculated) {
  // Each of the five pairs stands alone: a structure lacking "NBS4" or "A4" skips that pair only,
  // and an "Ai" that already has a value is kept.
  for (int i = 1; i <= 5; ++i) {
    const int nbs = ATable->FindFieldIndex(QStringLiteral("NBS") + QString::number(i));
    const int a = ATable->FindFieldIndex(QStringLiteral("A") + QString::number(i));
    if (nbs >= 0 && a >= 0 && !ARecord->GetValueEmpty(nbs) && ARecord->GetValueEmpty(a))
      SetCalculated(ARecord, a, QStringLiteral("3"), ACalculated);
  }
}

// Rule 2, stratigraphy: "STRATV" and "STRATB" from the codes of "STRAT".
void StratigraphyFields(TGClass_Table* ATable, TGClass_Record* ARecord, TGClass_IDList* ACalculated) {
  const int strat = ATable->FindFieldIndex(QStringLiteral("STRAT"));
  if (strat < 0) return;
  QStringList items;
  QString value = ARecord->GetValue(strat);
  // Hyphen and comma separate alike. "x, y-z" becomes the items x, y and z, of which x goes to
  // "STRATV", y to "STRATB" and z is dropped.
  value.replace(u'-', u',');
  for (const QString& item : value.split(u',')) {
    const QString trimmed = item.trimmed();
    if (!trimmed.isEmpty()) items << trimmed;
  }
  // value() yields an empty string past the end of the list, so an empty "STRAT" clears both
  // fields and a single code clears "STRATB".
  SetCalculated(ARecord, ATable->FindFieldIndex(QStringLiteral("STRATV")), items.value(0), ACalculated);
  SetCalculated(ARecord, ATable->FindFieldIndex(QStringLiteral("STRATB")), items.value(1), ACalculated);
}

}  // namespace

// Rule 2, main components: the codes of the first three main components of "PETRO" go to
// "PETH1" to "PETH3"; the fields left over are cleared.
void TGClass_QuarloObject::MainComponentFields(TGClass_Table* ATable, TGClass_Record* ARecord,
                                               TGClass_IDList* ACalculated) const {
  TGClass_TableStructure* s = ATable->GetTableStructure();
  const int petro = ATable->FindFieldIndex(QStringLiteral("PETRO"));
  TWBO_GAnteile parts;
  TConsistencyRefs konsistenz;
  if (petro >= 0 && s && s->FieldDefs()->Field(petro))
    LAYERS_CalulateFieldSignParts(ARecord, s, petro, parts, konsistenz, s->FieldDefs()->Field(petro)->Field_Dic(), 0,
                                  0);
  // Number of the next "PETH" field to fill, shared by both loops. Parts with intensities 12, 3
  // and 10 put the first code into "PETH1" and the third into "PETH2"; the second loop then clears
  // "PETH3". Without a "PETRO" field parts stays empty and the three fields are cleared.
  int next = 1;
  for (int i = 0; i < parts.Count() && next <= 3; ++i)
    if (parts.At(i).Intensity >= 10 && parts.At(i).Intensity <= 14)
      SetCalculated(ARecord, ATable->FindFieldIndex(QStringLiteral("PETH") + QString::number(next++)),
                    parts.At(i).SignCode, ACalculated);
  for (; next <= 3; ++next)
    SetCalculated(ARecord, ATable->FindFieldIndex(QStringLiteral("PETH") + QString::number(next)), QString(),
                  ACalculated);
}

// Rule 3, the layer kind: the fields a layer of that kind does not use are cleared.
namespace {
// The four flags are tested one after another and not as alternatives, so a layer with several of
// them set goes through several clearings.
void DaboLayerKindFields(TGClass_Table* ATable, TGClass_Record* ARecord, TGClass_IDList* ACalculated) {
  TGClass_TableStructure* s = ATable->GetTableStructure();
  if (!s) return;
  bool isW = false, isK = false, isAbf = false, hasReg = false;
  TGClass_QuarloObject::LAYERS_GetDABOSchichtInfo(ARecord, s, isW, isK, isAbf, hasReg);
  const int fields = s->FieldDefs()->Count();
  // Clears by position: every field from AFirst to the end of the structure goes, except the names
  // in AKept. A field added behind "HBS1" is therefore cleared too unless it is put on these
  // lists.
  const auto clearFrom = [&](int AFirst, std::initializer_list<const char*> AKept) {
    for (int i = std::max(AFirst, 0); i < fields; ++i) {
      bool kept = false;
      for (const char* k : AKept) kept = kept || SameText(s->FieldDefs()->GetFieldName(i), QString::fromLatin1(k));
      if (!kept) SetCalculated(ARecord, i, QString(), ACalculated);
    }
  };
  const int hbs = ATable->FindFieldIndex(QStringLiteral("HBS1"));
  // "HBS1" is the boundary for the clearing; a structure without it has no defined start and is
  // left alone.
  if (hbs >= 0) {
    // Starting at hbs + 1 keeps "HBS1" itself for these two kinds, while the third kind below
    // starts at hbs and loses it as well.
    if (isW) clearFrom(hbs + 1, {"BEMERKUNG"});
    if (isK) clearFrom(hbs + 1, {"BEMERKUNG", "CHRSTRAT", "REG", "KOPP"});
    if (isAbf && ATable->FindFieldIndex(QStringLiteral("ABFOLGE")) >= 0) {
      // "BES" is cleared by name, so it is emptied wherever it stands in the field order.
      SetCalculated(ARecord, ATable->FindFieldIndex(QStringLiteral("BES")), QString(), ACalculated);
      clearFrom(hbs, {"BEMERKUNG", "ABFOLGE"});
    }
  }
  // Applies to every layer kind and runs last: even where the list above keeps "KOPP", it is
  // emptied when the layer has no "REG" information. Structures without a "REG" field keep it.
  if (ATable->FindFieldIndex(QStringLiteral("REG")) >= 0 && !hasReg)
    SetCalculated(ARecord, ATable->FindFieldIndex(QStringLiteral("KOPP")), QString(), ACalculated);
}
}  // namespace

// The person recording: the agency's installations (the state agency whose object types these
// are) keep the directory-service user name; every other the object's owner name.
QString TGClass_QuarloObject::RecorderName() const {
  const TGClass_QuarloConfig* config = QuarloConfig();
  const TGClass_QuarloConfigSpecialFunctions* special = config ? config->ConfigSpecialFunctions() : nullptr;
  // A missing configuration or section counts as the switch being off, which leads to the owner
  // name.
  if (special && special->CustomerSwitch(cs_StateAgencyC)) return GetActiveDSUserName();
  return GetObjectOwnerName();
}

// The depth rule runs for every table, then at most one further rule set, picked by the structure
// descriptor. Depths written by LayerTopsFromBottoms are not entered in CalculatedFields, because
// that rule does not get the list.
void TGClass_QuarloObject::TABLES_CalculateHardCodedRecordFormulas(TGClass_Table* EditTable, TGClass_Record* EditRecord,
                                                                   TGClass_IDList* CalculatedFields,
                                                                   TFormulaCalculationOptions FormulaCalculationOptions) {
  if (!EditTable || !EditRecord) return;
  LayerTopsFromBottoms(EditTable, EditRecord);
  const QString desc = EditTable->GetTableStructure()->StructureDescriptor();
  if (SameText(desc, u"LGR2SVDA")) {
    MainComponentFields(EditTable, EditRecord, CalculatedFields);
    StratigraphyFields(EditTable, EditRecord, CalculatedFields);
  } else if (SameText(desc, u"DABOSCHV") || SameText(desc, u"DABOHYDI") || SameText(desc, u"DABOINGI")) {
    DaboFieldConsistency(EditTable, EditRecord, CalculatedFields);
    DaboLayerKindFields(EditTable, EditRecord, CalculatedFields);
  } else if (SameText(desc, u"GSANHA")) {
    if (!LoadedTableTypes.test(2) && !LoadedTableTypes.test(19)) return;
    // Both layer tables are tried in turn. If both have updates, the values from the second one
    // stand at the end; a table without updates contributes nothing.
    for (const char* layerDesc : {"GSASCHGE", "GSASCHS3"}) {
      TGClass_Table* layers = TABLES_FindTable(QLatin1String(layerDesc));
      if (!layers || !layers->STATE_CalculateUpdated()) continue;
      // Recorder and date are stamped only when the calculation comes with the object-edit option,
      // so other recalculations leave them as they were.
      if ((FormulaCalculationOptions & FormulaOption(trecfcopt_ObjectEdit)) != 0) {
        SetCalculated(EditRecord, EditTable->FindFieldIndex(QStringLiteral("ERFSD")), RecorderName(), CalculatedFields);
        SetCalculated(EditRecord, EditTable->FindFieldIndex(QStringLiteral("DATUMSD")),
                      FormatDateTime(QStringLiteral("dd.mm.yyyy"), Date()), CalculatedFields);
      }
      const int strat = layers->FindFieldIndex(QStringLiteral("STRAT"));
      if (layers->RecordCount() > 0 && strat >= 0) {
        // The record is taken by its place at the end of the table, not by comparing depths, so
        // the result depends on the record order. Of its codes the first counts: "a-b,c" is cut to
        // "a-b" and then to "a".
        QString value = layers->GetRecord(layers->RecordCount() - 1)->GetValue(strat);
        value = value.section(u',', 0, 0).section(u'-', 0, 0);
        SetCalculated(EditRecord, EditTable->FindFieldIndex(QStringLiteral("ESTRAT")), value, CalculatedFields);
      }
    }
  }
}

// Three steps in fixed order: GUIDs, hard-coded rules, then the configured formulas, which can
// thus build on the results of the first two. A null AEditRecord means all records of the table.
void TGClass_QuarloObject::TABLES_CalculateRecordFormulas(TGClass_Table* AEditTable, TGClass_Record* AEditRecord,
                                                          int AFieldIndex, TGClass_IDList* ACalculatedFields,
                                                          TFormulaCalculationOptions AFormulaCalculationOptions) {
  if (!AEditTable) return;
  AnyDataChangeDetected = true;
  const QList<TGClass_Record*> records = RecordsOf(AEditTable, AEditRecord);
  TGClass_TableStructure* structure = AEditTable->GetTableStructure();
  const int guid = AEditTable->FindFieldIndex(QStringLiteral("QUARLOGUID"));
  if (guid >= 0)
    for (TGClass_Record* r : records) {
      // An existing GUID is never replaced, since other data may refer to it. In tables of type 10
      // only updated records receive one.
      if (!r->GetValueEmpty(guid)) continue;
      if (structure->TableType() == 10 && r->RecordState() != trst_update) continue;
      r->SetValue(guid, NewGuidText());
      // Has to happen before the hard-coded rules: a record that just got its GUID now counts as
      // updated for LayerTopsFromBottoms as well.
      r->SetRecordState(trst_update);
    }
  for (TGClass_Record* r : records)
    TABLES_CalculateHardCodedRecordFormulas(AEditTable, r, ACalculatedFields, AFormulaCalculationOptions);

  TQuarloPtr<TGClass_CalcFormulas> formulas = TGClass_CalcFormulas::CreateRoot();
  TGClass_ObjectTypeDefinitions* defs = QuarloObjectDefinitions();
  // No configured formulas for this table and these options ends the work here; the GUIDs and
  // hard-coded values set above remain.
  if (!defs->GetObjectFormulas(structure->StructureDescriptor(), AFormulaCalculationOptions, *formulas)) return;
  // The parser keeps the addresses of these two locals. They are declared before it so that they
  // are destroyed after it.
  TParserObjectTypeDefinitions parserDefs(defs);
  TParserQuarloObject parserObject(this);
  auto parser = TGClass_MacroParser::CreateRoot();
  parser->DataBaseUserName = GetObjectOwnerName();
  parser->ObjectTypeDefinitions = &parserDefs;
  // Both callbacks ignore the name they are asked for and answer with this object.
  parser->OnGetQuarloObjectDescriptor = [this](const QString&) { return ObjectDescriptor(); };
  parser->OnGetQuarloObject = [&parserObject](const QString&) -> IQuarloParserObject* { return &parserObject; };
  parser->FormulaCalculationOptions = AFormulaCalculationOptions;
  TGClass_FieldDefs* fields = structure->FieldDefs();
  for (TGClass_Record* r : records) {
    parser->CalculateRecordFormulas(formulas.get(), r, AFieldIndex);
    for (const qint32 field : parser->CalculatedFields) {
      if (ACalculatedFields && field >= 0) ACalculatedFields->AddNotExistingID(static_cast<quint32>(field));
      // For general data (table type 1) the record is only a working copy, so each result is also
      // written to the object's own field of that name.
      if (structure->TableType() == 1 && field >= 0 && field < fields->Count())
        GENDATA_SetFieldContent(fields->GetFieldName(field), r->GetValue(field), true, false);
    }
  }
}

// General data comes first and is written back before the other tables are calculated, so their
// formulas meet the new general values.
void TGClass_QuarloObject::TABLES_CalculateObjectFormulas(TFormulaCalculationOptions FormulaCalculationOptions) {
  {
    // General data is put into a temporary table with one record, so that it can pass through the
    // same calculation as real tables. The structure must be built before the record is appended
    // and filled.
    auto general = TGClass_Table::CreateRoot();
    GENDATA_BuildTableStructure(*general->TableStructureInstance());
    TGClass_Record* record = general->AppendRecord();
    GENDATA_BuildRecord(general.get(), record);
    // The new record knows nothing of earlier edits, so the object's change flag is carried over
    // by hand for the rules that test the record state.
    if (GENDATA_WasChanged()) record->SetRecordState(trst_update);
    TABLES_CalculateRecordFormulas(general.get(), nullptr, -1, nullptr, FormulaCalculationOptions);
    GENDATA_UpdateRecord(general.get(), record, true);
  }
  for (TGClass_Table* t : ItemsOf<TGClass_Table>(DataTables())) {
    TGClass_TableStructure* s = TableStructureOf(t);
    // Type 1 was handled in the block above; class data and tables without a structure take no
    // part.
    if (!s || s->TableType() == 1 || s->Description()->IsClassData()) continue;
    TABLES_CalculateRecordFormulas(t, nullptr, -1, nullptr, FormulaCalculationOptions);
  }
}
