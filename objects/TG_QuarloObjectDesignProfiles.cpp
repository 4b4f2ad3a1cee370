// Data sequences combined by depth: design profiles (three sequences of best, low and high
// estimates edited in one grid), summary tables (sequences side by side, one row per depth)
// and formula sequences computed row by row from other sequences.
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.TextMacros.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_QuarloObjectTypeOf.h"
#include "objecttypes/TG_DataSequenceTypes.h"
#include "tables/TG_MacroParser.h"

namespace {

// Field positions in sequence tables and in the grids built from them. The register of sequences
// has its own layout, where field 3 is the name, so these constants do not apply there.
constexpr int kDepthField = 3;
constexpr int kValueField = 4;

struct TProfilePart {
  const char* Prefix;
  const char* Field;
  const char* Long;
};
// The order of the parts fixes the grid columns: part 0 goes to field 4, part 1 to 5 and part 2 to
// 6. Building the fields and filling the rows both follow this order. The prefixes belong to the
// names of the stored sequences, so changing one would cut off existing profiles.
const TProfilePart kProfileParts[3] = {
    {"_DPBE:", "BE", "Best E."}, {"_DPLE:", "LE", "Low E."}, {"_DPHE:", "HE", "High E."}};

// Part 0 of a profile "P1" is the sequence "_DPBE:P1". Creating, loading, renaming and deleting
// all find the sequences through this name.
QString PartName(int APart, const QString& AProfile) { return QLatin1String(kProfileParts[APart].Prefix) + AProfile; }

// Returns false for an empty or non-numeric depth; ADepth must not be used then.
bool DepthOf(const TGClass_Record* ARecord, double& ADepth) {
  const QString text = ARecord->GetValue(kDepthField).trimmed();
  return !text.isEmpty() && TryTextToFloat(text, ADepth);
}

TGClass_FieldDef* AppendCopy(TGClass_FieldDefs* AFields, const TGClass_FieldDef* ASource) {
  TGClass_FieldDef* f = AddItemOf<TGClass_FieldDef>(AFields);
  f->AssignClass(const_cast<TGClass_FieldDef*>(ASource));
  return f;
}

}  // namespace

// Copies fields 0 to 3 of the sequence structure and then the value field three times, renamed per
// part. Starting from an empty list, the copies land at 4, 5 and 6, where
// DATASEQ_PrepareDesignProfileTable writes its values.
void TGClass_QuarloObject::DATASEQ_BuildDesignProfileFields(TGClass_FieldDefs* AFields) const {
  // Read only: the fields are copied.
  const TGClass_ObjectTypeDefinitions* definitions = ReadObjectDefinitions();
  const QString type = TypeDescriptorOf(*definitions);
  const TGClass_TableStructure* data =
      type.isEmpty() ? nullptr : definitions->FindObjectTypeDataStructure(type, 11, false, -1);
  if (!AFields || !data) return;
  TGClass_FieldDefs* source = data->FieldDefs();
  for (int i = 0; i < 4 && i < source->Count(); ++i) AppendCopy(AFields, source->Field(i));
  TGClass_FieldDef* value = source->Field(kValueField);
  if (!value) return;
  for (const TProfilePart& part : kProfileParts) {
    TGClass_FieldDef* f = AppendCopy(AFields, value);
    f->SetField_Name(QLatin1String(part.Field));
    f->SetField_Long(QLatin1String(part.Long));
    f->SetField_Fmt(QStringLiteral("10"));
  }
}

// Merges the three sequences into the edit table, one after the other. A row whose depth is
// already there just fills its part's column, other rows are added. A missing sequence leaves its
// column empty.
void TGClass_QuarloObject::DATASEQ_PrepareDesignProfileTable(const QString& ProfilName) {
  if (!FEditDesignProfileTable) DATASEQ_PrepareEditDesignProfileTable();
  TGClass_Table* edit = FEditDesignProfileTable.get();
  edit->ClearRecords();
  // The table carries the name of the loaded profile; DATASEQ_RenameDesignProfile asks the table
  // for it when it needs the old name.
  edit->TableStructureInstance()->Description()->SetTab_Name(ProfilName);
  for (int part = 0; part < 3; ++part) {
    const int column = kValueField + part;
    TGClass_Table* sequence = DATASEQ_FindTableByName(PartName(part, ProfilName));
    if (!sequence) continue;
    for (int i = 0; i < sequence->RecordCount(); ++i) {
      const TGClass_Record* row = sequence->GetRecord(i);
      const QString depth = row->GetValue(kDepthField);
      TGClass_Record* found = nullptr;
      for (int k = 0; k < edit->RecordCount() && !found; ++k)
        if (edit->GetRecord(k)->GetValue(kDepthField) == depth) found = edit->GetRecord(k);
      if (found) {
        found->SetValue(column, row->GetValue(kValueField));
        continue;
      }
      TGClass_Record* added = edit->AddRecord(row);
      // The copied row brings its value in field 4, whichever part it belongs to. It is therefore
      // saved, all three columns are cleared and it goes back into its own column. A low value 15
      // ends up in field 5, with 4 and 6 empty.
      const QString value = added->GetValue(kValueField);
      for (int c = kValueField; c < kValueField + 3; ++c) added->SetValue(c, QString());
      added->SetValue(column, value);
    }
  }
  edit->SortBySingleField(kDepthField, u'N');
  // Numbering follows the sort, so that the ids run from 1 in the order of the displayed rows.
  for (int i = 0; i < edit->RecordCount(); ++i) edit->GetRecord(i)->RecordID = i + 1;
}

// Requests the three sequences first and then fills in depths taken from the layer boundaries. For
// dpt_user, or when no usable layer table is found, it ends without adding depths.
void TGClass_QuarloObject::DATASEQ_CreateDesignProfile(const QString& ProfilName, TSVO_DesignProfilType DesignProfilType) {
  TGClass_Table* sequences[3] = {};
  for (int part = 0; part < 3; ++part) sequences[part] = DATASEQ_TableNeeded(PartName(part, ProfilName));
  if (DesignProfilType == dpt_user) return;

  const QString layerDesc = LAYERS_AutoFindTable();
  TGClass_Table* layers = layerDesc.isEmpty() ? nullptr : TABLES_FindTable(layerDesc);
  TGClass_TableStructure* structure = layers ? TableStructureOf(layers) : nullptr;
  if (!layers || !structure) return;
  QList<double> depths;
  // Layer bottoms come from one of two sources: the ground description object, of which just the
  // first borehole counts, or the depth-to field of the ordinary layer records.
  if (structure->Description()->IsClassData()) {
    auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(layers->TableClassData());
    if (!ground || ground->UGL_Boreholes()->Boreholes().isEmpty()) return;
    for (TGClass_UGL_Layer* layer : ground->UGL_Boreholes()->Boreholes().first()->Layers()) depths << layer->Bottom();
  } else {
    const int to = structure->GetDepthToFldNr();
    if (to < 0) return;
    const int count = TABLES_GetTypeDependedRecordCount(layerDesc, -1);
    for (int i = 0; i < count; ++i)
      if (TGClass_Record* r = TABLES_GetRecord(layerDesc, i, -1)) depths << TextToFloatOrNaN(r->GetValue(to));
  }

  const auto append = [&](double ADepth) {
    // All sequences get the same depth text with three decimals, which the text comparison in
    // DATASEQ_PrepareDesignProfileTable needs. No values are written here.
    for (TGClass_Table* t : sequences)
      if (t) t->AppendObjectRecord()->SetValue(kDepthField, FloatToStrFixedDot(ADepth, 3));
  };
  append(0);
  for (int i = 0; i < depths.size(); ++i) {
    // A double layer puts a point 0.001 above and below each inner boundary, so a value can jump
    // there. Bottoms 2 and 5 give 0.000, 1.999, 2.000, 2.001 and 5.000; other types give 0.000,
    // 2.000 and 5.000. The last bottom has no layer below and stays single.
    const bool step = DesignProfilType == dpt_doubleLayer && i < depths.size() - 1;
    if (step) append(depths[i] - 0.001);
    append(depths[i]);
    if (step) append(depths[i] + 0.001);
  }
}

// Acts only once an edit table exists. Parts that are not registered are passed over, and the grid
// is emptied whichever profile it was showing.
void TGClass_QuarloObject::DATASEQ_DeleteDesignProfile(const QString& ProfilName) {
  if (!FEditDesignProfileTable) return;
  for (int part = 0; part < 3; ++part) {
    QString desc;
    if (DATASEQ_IsRegistered(PartName(part, ProfilName), &desc)) DATASEQ_DeleteSndTable(desc);
  }
  FEditDesignProfileTable->ClearRecords();
}

void TGClass_QuarloObject::DATASEQ_RenameDesignProfile(const QString& AProfilName) {
  if (!FEditDesignProfileTable) return;
  // The old name is read before the loop because the register entries are found by it; the edit
  // table gets the new name at the very end.
  const QString old = FEditDesignProfileTable->DisplayName();
  for (int part = 0; part < 3; ++part) {
    QString desc;
    if (!DATASEQ_IsRegistered(PartName(part, old), &desc)) continue;
    TGClass_Record* record = DATASEQ_ReturnSndRegRecord(desc);
    if (!record) continue;
    // Field 3 of the register is the sequence name. The rename changes the register record and
    // does not touch the rows of the sequence.
    record->SetValue(3, PartName(part, AProfilName));
    DATASEQ_SetPardescTypeGUID(PartName(part, AProfilName), DATASEQ_RegisterStructure(), record);
    record->SetRecordState(trst_update);
  }
  FEditDesignProfileTable->TableStructureInstance()->Description()->SetTab_Name(AProfilName);
}

// Builds the columns without rows. The sequence at position i gets field 4 + i, and
// DATASEQ_FillSummaryTable counts on this, so both must be given the same list in the same order.
// With no names or no structure the table comes back without fields added.
TQuarloPtr<TGClass_Table> TGClass_QuarloObject::DATASEQ_CreateSummaryTable(const QStringList& ASndNames,
                                                                           const QString& AUnitsystem) const {
  TQuarloPtr<TGClass_Table> summary = TGClass_Table::CreateRuntime();
  TGClass_TableStructure* data = TABLES_FindDataStructure(11, false);
  if (!data || ASndNames.isEmpty()) return summary;
  TGClass_FieldDefs* fields = summary->TableStructureInstance()->FieldDefs();
  TGClass_FieldDefs* source = data->FieldDefs();
  for (int i = 0; i < 4 && i < source->Count(); ++i)
    AppendCopy(fields, source->Field(i))->SetField_Name(QStringLiteral(">DS:") + source->Field(i)->Field_Name());
  // The value field is looked up by name first; position 4 is the fallback.
  TGClass_FieldDef* value = source->FindFieldDef(QStringLiteral("SNDVALUE"));
  if (!value) value = source->Field(kValueField);
  if (!value) return summary;
  TGClass_DataSequenceTypesHolder* types = DATASEQ_TypesHolder();
  for (const QString& name : ASndNames) {
    TGClass_FieldDef* f = AppendCopy(fields, value);
    // The field name is in upper case, while the long name keeps the spelling of the sequence.
    // Names differing just in case would therefore produce equal field names.
    f->SetField_Name(QStringLiteral(">DS:") + name.toUpper());
    f->SetField_Long(name);
    f->SetMesParamNegativeAllowed(true);
    // Without the types holder the column keeps the unit, format and type copied from the general
    // value field.
    if (types) {
      f->SetField_Unit(types->GetUnitSymbol(name, AUnitsystem));
      f->SetField_Fmt(types->GetUnitFmt(name, AUnitsystem));
      f->SetField_Type(QStringLiteral("N"));
    }
  }
  return summary;
}

TQuarloPtr<TGClass_Table> TGClass_QuarloObject::DATASEQ_CreateSummaryTable(bool AWithData,
                                                                           const QString& AUnitsystem) const {
  QStringList names;
  if (TGClass_Table* reg = DATASEQ_RegisterTable())
    for (int i = 0; i < reg->RecordCount(); ++i) names << reg->GetRecord(i)->GetValue(3);
  // The sorted list serves both for the columns and for the filling, which keeps the values under
  // their headings.
  names.sort(Qt::CaseInsensitive);
  TQuarloPtr<TGClass_Table> summary = DATASEQ_CreateSummaryTable(names, AUnitsystem);
  if (AWithData) DATASEQ_FillSummaryTable(names, summary.get());
  return summary;
}

void TGClass_QuarloObject::DATASEQ_FillSummaryTable(const QStringList& SndNames, TGClass_Table* SummaryTable) const {
  if (!SummaryTable) return;
  SummaryTable->ClearRecords();
  for (int i = 0; i < SndNames.size(); ++i)
    if (TGClass_Table* sequence = DATASEQ_FindTableByName(SndNames[i]))
      DATASEQ_AddSNDToSummaryTable(sequence, SummaryTable, kValueField + i);
  SummaryTable->SortBySingleField(kDepthField, u'N');
}

// Joins one sequence into the table by depth. Unlike the design profile grid it compares numbers,
// so "1.0" and "1.00" share a row. The equality is exact, without tolerance.
void TGClass_QuarloObject::DATASEQ_AddSNDToSummaryTable(const TGClass_Table* OriginalTable, TGClass_Table* SummaryTable,
                                                        int SummaryFldIndex) {
  if (!OriginalTable || !SummaryTable) return;
  for (int i = 0; i < OriginalTable->RecordCount(); ++i) {
    const TGClass_Record* row = OriginalTable->GetRecord(i);
    double depth = 0;
    TGClass_Record* found = nullptr;
    // A row without a readable depth is not matched with anything and gets a row of its own.
    if (DepthOf(row, depth))
      for (int k = 0; k < SummaryTable->RecordCount() && !found; ++k) {
        double other = 0;
        if (DepthOf(SummaryTable->GetRecord(k), other) && other == depth) found = SummaryTable->GetRecord(k);
      }
    if (found) {
      found->SetValue(SummaryFldIndex, row->GetValue(kValueField));
      continue;
    }
    TGClass_Record* added = SummaryTable->AddRecord(row);
    // The copied row has its value in field 4, which belongs to the first sequence. For another
    // column it is moved: with index 6, a value 12 goes from 4 to 6 and field 4 is emptied.
    if (SummaryFldIndex != kValueField) {
      added->SetValue(SummaryFldIndex, added->GetValue(kValueField));
      added->SetValue(kValueField, QString());
    }
  }
}

// Expects "$target[format]$=expression". "$Su[,1]$=$>DS:qc$/15" writes to the sequence Su with one
// decimal and a comma, so 37.5 in qc becomes "2,5". The first equals sign separates the sides; a
// formula without target or expression is ignored and changes nothing.
void TGClass_QuarloObject::DATASEQ_CalculateFormula(const QString& Formula) {
  const qsizetype equals = Formula.indexOf(u'=');
  if (equals < 0) return;
  const QString left = Formula.left(equals);
  const QString expression = Formula.mid(equals + 1);
  const qsizetype last = left.lastIndexOf(u'$');
  // The test on last is needed because QString::lastIndexOf reads -1 as a start from the end. With
  // a single dollar sign at position 0 it would find that same sign again.
  const qsizetype first = last > 0 ? left.lastIndexOf(u'$', last - 1) : -1;
  if (first < 0 || expression.trimmed().isEmpty()) return;
  QString target = left.mid(first + 1, last - first - 1);
  int decimals = 2;
  QChar decimalChar = u'.';
  const qsizetype open = target.indexOf(u'[');
  if (open >= 0) {
    const qsizetype close = target.indexOf(u']', open);
    // A missing closing bracket takes the rest of the text as format. A leading character that is
    // no digit becomes the decimal sign and the remainder the number of decimals: "[3]" gives 3
    // with a point, "[,]" a comma with the default of 2.
    QString format = target.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed();
    target = target.left(open);
    if (!format.isEmpty() && !format.at(0).isDigit()) {
      decimalChar = format.at(0);
      format = format.mid(1);
    }
    bool ok = false;
    const int n = format.trimmed().toInt(&ok);
    if (ok && n >= 0) decimals = n;
  }
  target = target.trimmed();
  if (target.isEmpty()) return;

  QStringList macros, names;
  ExtractDollarMacros(expression, macros, nullptr, false, false, true);
  for (const QString& m : macros)
    if (m.startsWith(QStringLiteral(">DS:"))) {
      const QString name = m.mid(4).trimmed();
      // A sequence used several times gets one column, also when its spelling differs in case,
      // because the summary's field names are in upper case.
      if (!names.contains(name, Qt::CaseInsensitive)) names << name;
    }
  TQuarloPtr<TGClass_Table> summary = DATASEQ_CreateSummaryTable(names, QString());
  // The summary is filled before the target is cleared further down, so a formula may use the
  // target's own previous values. An expression that names no sequence gives no rows and leaves
  // the target empty.
  DATASEQ_FillSummaryTable(names, summary.get());

  TGClass_Table* result = DATASEQ_TableNeeded(target);
  if (!result) return;
  result->ClearRecords();
  auto parser = TGClass_MacroParser::CreateRoot();
  // The expression is prepared once against the summary's fields and then evaluated per row.
  parser->InitializeRecordFormula(expression, summary->TableStructureInstance()->FieldDefs(), 0);
  for (int i = 0; i < summary->RecordCount(); ++i) {
    TGClass_Record* row = summary->GetRecord(i);
    TGClass_Record* record = result->AppendObjectRecord();
    record->SetValue(kDepthField, row->GetValue(kDepthField));
    bool ok = false;
    const double value = parser->CalculateRecordFormula(row, ok);
    // The record with its depth already exists at this point, so a row that cannot be calculated
    // keeps its depth and gets no value.
    if (!ok) continue;
    QString text = FloatToStrFixedDot(value, decimals);
    if (decimalChar != u'.') text.replace(u'.', decimalChar);
    record->SetValue(kValueField, text);
  }
}
