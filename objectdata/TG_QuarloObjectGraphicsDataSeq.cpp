// The object graphics service: the values of a loaded object's data sequences loaded once
// and converted for drawing, and depth series built on the fly from sample values, a
// general-data value or a layer field.
#include <QRegularExpression>
#include <cmath>

#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// Loads the stored data sequences of an object and builds depth series from samples, general data
// or layers. Loading walks the registry table: an entry not yet marked has its blob read into a
// temporary table, converted to the wanted units, copied to a table kept under the sequence number
// and, on request, appended to the common values table. The mark on the registry entry makes later
// calls skip it. The series builders don't touch that state; they parse a prefixed source name and
// append depth and value pairs to the table the caller passes in.
constexpr int DepthPosition = 0;
constexpr int ValuePosition = 1;
constexpr int RealDecimals = 4;
constexpr quint8 ConvertAll = 3;  // format the values and localise the separator

// The text after the prefix (case-insensitive), or the whole name without it.
QString AfterPrefix(const QString& AName, QStringView APrefix) {
  // The prefix is searched for anywhere in the name, and what stands before it is dropped too.
  // With the prefix "-> ", both "-> ABC" and "x -> ABC" give "ABC".
  const qsizetype at = AName.indexOf(APrefix, 0, Qt::CaseInsensitive);
  return at < 0 ? AName : AName.mid(at + APrefix.size());
}

// "table : field" (each trimmed; both empty without a colon).
void SplitSource(const QString& ASource, QString& ATable, QString& AField) {
  // The first colon divides the name, so "T : F : G" gives table "T" and field "F : G". Without a
  // colon both parts are empty.
  const qsizetype colon = ASource.indexOf(u':');
  ATable = colon < 0 ? QString() : ASource.left(colon).trimmed();
  AField = colon < 0 ? QString() : ASource.mid(colon + 1).trimmed();
}

// Takes both values as text, so a stored depth keeps its own decimals instead of being formatted
// again.
void AppendPoint(TGClass_Table& ATable, const QString& ADepth, const QString& AValue) {
  TGClass_Record* r = ATable.AppendRecord();
  r->SetValue(DepthPosition, ADepth);
  r->SetValue(ValuePosition, AValue);
}

}  // namespace

void TGClass_QuarloObjectGraphics::DATASEQ_CheckLoadData(TGClass_QuarloObject& AQuarloObject,
                                                         TGClass_Database& ADatabase, bool AddToDataTable,
                                                         const QString& AUnitSystem,
                                                         const QString& ADateSequenceName) {
  // Without blobs the database access object does the loading; the sequence name, the unit system
  // and AddToDataTable play no part in this branch.
  if (!AQuarloObject.DATASEQ_HasBlobs()) {
    TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
    access->OBJECT_CheckLoadDataSeqData(ADatabase, AQuarloObject);
    return;
  }
  const TGClass_TableStructure* registerStructure = AQuarloObject.TABLES_FindDataStructure(10, false);
  TGClass_Table* registry = registerStructure ? AQuarloObject.TABLES_FindTable(registerStructure->StructureDescriptor())
                                              : nullptr;
  if (!registry) return;
  const int typeField = registerStructure->FieldDefs()->FindFieldIndex(QStringLiteral("TYPEGUID"));
  for (int i = 0; i < registry->RecordCount(); ++i) {
    TGClass_Record* entry = registry->GetRecord(i);
    // RecordSelected serves as the "already loaded" mark. It is set as the last step of the loop
    // body, so a sequence whose reading raises an error stays unmarked and is tried again by the
    // next call.
    if (entry->RecordSelected) continue;
    if (!ADateSequenceName.isEmpty() && entry->GetValue(3).compare(ADateSequenceName, Qt::CaseInsensitive) != 0)
      continue;
    TGClass_Table* values = AQuarloObject.TABLES_TableNeeded(11);
    if (!values) return;
    // This number identifies the sequence both for the temporary table and for the blob in the
    // database.
    const qint32 number = entry->GetValueInt(2);
    const QString typeGUID = typeField >= 0 ? entry->GetValue(typeField) : QString();
    // A table left under this number is emptied and reused, which keeps old values from mixing
    // with the new ones.
    TGClass_Table* category = AQuarloObject.TTABS_FindTempTable(CatT_DataSequence, number);
    if (category)
      category->ClearRecords();
    else
      category = AQuarloObject.TTABS_AddTempTable(CatT_DataSequence, number, entry->GetValue(3));
    if (!category) continue;
    // The blob is outside bytes: the database's reader checks its size and form and raises a
    // clear error for a damaged one, which leaves this sequence unloaded.
    const QString blob = ADatabase.OBJECT_ReadDataSequenceBlob(AQuarloObject.ProjectID(), qint32(AQuarloObject.ObjectID()),
                                                               number, registry->TableDescriptor());
    // The raw values go into a separate table with its own copy of the structure, so unit
    // preparation and conversion work there and the category table receives converted records.
    TQuarloPtr<TGClass_Table> temp = TGClass_Table::CreateRoot();
    if (TGClass_TableStructure* s = AQuarloObject.TableStructureOf(values)) temp->TableStructureInstance()->AssignClass(s);
    temp->AddDataSequenceBlobString(number, blob);
    // The structure has to know the units of this sequence type before the values are converted.
    // The type is an empty text when the registry has no TYPEGUID field.
    AQuarloObject.DATASEQ_PrepareUnitSystemStructure(temp.get(), typeGUID);
    temp->UNITSYSTEM_ConvertValues(AUnitSystem, ConvertAll);
    category->ClearRecords();
    for (int r = 0; r < temp->RecordCount(); ++r) category->AddRecord(temp->GetRecord(r));
    if (AddToDataTable) values->AppendTable(category, false);
    entry->RecordSelected = true;
  }
}

void TGClass_QuarloObjectGraphics::DATASEQ_CheckLoadData(TGClass_QuarloObject& AQuarloObject,
                                                         TGClass_Database& ADatabase, bool AddToDataTable,
                                                         const QString& AUnitSystem,
                                                         const QStringList& ADateSequenceNames) {
  // An empty list loads nothing, whereas an empty name within the list stands for all sequences.
  // When the entries come from the registry, a name given twice finds its entry already marked.
  for (const QString& name : ADateSequenceNames)
    DATASEQ_CheckLoadData(AQuarloObject, ADatabase, AddToDataTable, AUnitSystem, name);
}

void TGClass_QuarloObjectGraphics::DATASEQ_CreateFromSamples(TGClass_QuarloObject& AQuarloObject,
                                                             const QString& AGraphicParamName,
                                                             const QStringList& AINVIDList, quint8 APunktDarstellung,
                                                             TGClass_Table& ADestTable) {
  const TGClass_TableStructure* s = AQuarloObject.TABLES_FindDataStructure(9, false);
  TGClass_Table* samples = s ? AQuarloObject.TABLES_FindTable(s->StructureDescriptor()) : nullptr;
  if (!samples || samples->RecordCount() == 0) return;
  const int field = s->FieldDefs()->FindFieldIndex(AfterPrefix(AGraphicParamName, u"-> "));
  if (field < 0) return;
  for (int i = 0; i < samples->RecordCount(); ++i) {
    const TGClass_Record* r = samples->GetRecord(i);
    // The comparison is exact, including upper and lower case, and an empty list selects no
    // sample.
    if (!AINVIDList.contains(r->GetValue(2))) continue;
    const double top = r->GetValueReal(3), bottom = r->GetValueReal(4);
    // A sample without extent gives one point at its stored depth, whatever point setting is
    // chosen.
    if (top == bottom) {
      AppendPoint(ADestTable, r->GetValue(3), r->GetValue(field));
      continue;
    }
    // Record 0, if it is selected and covers a range, first gives a point at its top with an empty
    // value.
    if (i == 0) AppendPoint(ADestTable, r->GetValue(3), QString());
    // For a sample from 2 to 3 the point lies at 2.5 with setting 1, at 2 with setting 2 and at 3
    // otherwise.
    double depth = bottom;
    if (APunktDarstellung == 1) depth = (top + bottom) / 2;
    if (APunktDarstellung == 2) depth = top;
    TGClass_Record* point = ADestTable.AppendRecord();
    point->SetValueReal(DepthPosition, depth, RealDecimals);
    point->SetValue(ValuePosition, r->GetValue(field));
  }
  // Sorts the whole destination table, including points it held before this call.
  ADestTable.SortBySingleField(DepthPosition, u'N');
}

void TGClass_QuarloObjectGraphics::DATASEQ_CreateFromGenData(TGClass_QuarloObject& AQuarloObject,
                                                             const QString& GraphicParamName,
                                                             TGClass_Table& FinalParamValues) {
  QString tableName, fieldName;
  SplitSource(AfterPrefix(GraphicParamName, u"-+  "), tableName, fieldName);
  const TGClass_Table* table = AQuarloObject.TABLES_FindTable(tableName);
  // Just the first record is read, so the series consists of a single point at depth 0.
  const TGClass_Record* first = table && table->RecordCount() > 0 ? table->GetRecord(0) : nullptr;
  const int field = table ? table->FindFieldIndex(fieldName) : -1;
  if (!first || field < 0) return;
  TGClass_Record* r = FinalParamValues.AppendRecord();
  r->SetValue(DepthPosition, QStringLiteral("0"));
  r->SetValueReal(ValuePosition, first->GetValueReal(field), RealDecimals);
}

void TGClass_QuarloObjectGraphics::DATASEQ_CreateFromLayers(TGClass_QuarloObject& AQuarloObject,
                                                            const QString& GraphicParamName,
                                                            TGClass_Table& FinalParamValues) {
  QString tableName, fieldName;
  SplitSource(AfterPrefix(GraphicParamName, u"-|  "), tableName, fieldName);
  TGClass_Table* table = AQuarloObject.TABLES_FindTable(tableName);
  const TGClass_TableStructure* s = table ? AQuarloObject.TableStructureOf(table) : nullptr;
  const int field = s ? s->FieldDefs()->FindFieldIndex(fieldName) : -1;
  if (field < 0) return;
  // The dictionary decides how the layer text is read: with one it is a list of codes, without one
  // it is a number.
  const TGClass_Dictionary* dictionary = LoadedDictionaryByDescriptor(s->FieldDefs()->Field(field)->Field_Dic());
  const qint32 language = dictionary ? qint32(dictionary->Description()->DefaultStandard()) : 0;
  const int to = s->GetDepthToFldNr();
  const int n = table->GetTypeDependedRecordCount(-1);
  for (int i = 0; i < n; ++i) {
    const TGClass_Record* layer = table->FindTypeDependedRecord(i);
    if (!layer) continue;
    const QString text = layer->GetValue(field);
    // An empty text keeps this 0 and still gives a point, so a layer without an entry is drawn as
    // 0 rather than left out.
    double value = 0;
    if (!text.trimmed().isEmpty()) {
      if (dictionary) {
        double sum = 0;
        int codes = 0;
        // Comma and hyphen both separate codes. For "A,B-C" with bar widths 2 and 4 for A and B
        // and no definition for C, the sum is 6 over three codes and the value is 2.
        for (QString code : text.split(QRegularExpression(QStringLiteral("[,-]")))) {
          code = code.trimmed();
          if (code.isEmpty()) continue;
          ++codes;
          if (const TGClass_DictionaryCodeDef* def = dictionary->SEARCH_CodeDef(code, language))
            sum += def->Sign()->BarWide();
        }
        // A text that holds no code at all gives 0, not a division by zero.
        value = codes > 0 ? sum / codes : 0;
      } else {
        // A text that is no number becomes NaN, which is why the value is written below with the
        // variant that accepts NaN.
        value = TextToFloatOrNaN(text);
      }
    }
    TGClass_Record* r = FinalParamValues.AppendRecord();
    // Without a lower depth field the point is still appended, with an empty depth.
    r->SetValue(DepthPosition, to >= 0 ? layer->GetValue(to) : QString());
    r->SetValueRealOrNAN(ValuePosition, value, RealDecimals);
  }
}
