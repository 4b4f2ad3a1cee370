/*
 * Answers the macro parser's questions from a location object, which may be null: lookups then
 * give a neutral answer such as no table, an empty text or 0. Where the caller has set an event,
 * it takes the place of the object's own answer. Layer-query values have one further source, a
 * hook shared by all adapters and cleared with the process state.
 */
#include "objects/TG_ParserQuarloObject.h"

#include <algorithm>
#include <utility>

#include "base/ProcessState.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "project/TG_ParserDatabase.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
// A function-local static is built on first use, so it is ready even when another file's static
// initialisation installs a hook.
TParserLayerQueryValue& LayerQueryValueHook() {
  static TParserLayerQueryValue hook;
  return hook;
}
// The constant exists for the registration that its initialiser performs at program start.
const bool g_reset =
    RegisterProcessStateReset("objects/TG_ParserQuarloObject", [] { LayerQueryValueHook() = nullptr; });
}  // namespace

void SetParserLayerQueryValue(TParserLayerQueryValue AValue) { LayerQueryValueHook() = std::move(AValue); }
const TParserLayerQueryValue& ParserLayerQueryValue() { return LayerQueryValueHook(); }

TParserQuarloObject::TParserQuarloObject(TGClass_QuarloObject* AObject, IQuarloParserDatabase* ADatabase)
    : FObject(AObject), FDatabase(ADatabase) {
  // A database handed in takes precedence, and without an object there is no owner chain to
  // search.
  if (FDatabase || !FObject) return;
  if (auto* database = dynamic_cast<TGClass_Database*>(FObject->GetDatabase())) {
    // FOwnDatabase keeps the adapter alive while FDatabase points to it. The search runs only
    // here, so a later change of the object's owner is not noticed.
    FOwnDatabase = std::make_unique<TParserDatabase>(*database);
    FDatabase = FOwnDatabase.get();
  }
}

TGClass_Table* TParserQuarloObject::ParserFindTable(const QString& ATableDescriptor) {
  return FObject ? FObject->TABLES_FindTable(ATableDescriptor) : nullptr;
}

QString TParserQuarloObject::ParserGeneralDataContent(const QString& AFieldName) {
  return FObject ? FObject->GENDATA_GetFieldContent(AFieldName) : QString();
}

QString TParserQuarloObject::ParserTranslate(const QString& AText, TGClass_Record* ARecord,
                                             TQuarloFieldType& AFieldType) {
  // Set first, so that the kind is defined even when the text goes back unexpanded for want of an
  // object.
  AFieldType = quardft_Text;
  if (OnTranslate) return OnTranslate(AText, ARecord, AFieldType);
  if (!FObject) return AText;
  // In the current translation language (0) and unit system (empty): a record of a general-data
  // table comes as none and reads the general data.
  if (!ARecord) return FObject->TRANSLATE_GeneralData(AText, 0, QString(), nullptr, AFieldType, QString(), 0);
  return FObject->TRANSLATE_RecordData(AText, 0, QString(), ARecord, ARecord->TableStructure(), nullptr, AFieldType,
                                       QString(), 0);
}

void TParserQuarloObject::ParserLoadDataSequences() {
  if (OnLoadDataSequences) OnLoadDataSequences();
}

TGClass_Table* TParserQuarloObject::ParserDesignProfileTable(const QString& AProfileName) {
  return OnDesignProfileTable ? OnDesignProfileTable(AProfileName) : nullptr;
}

qint32 TParserQuarloObject::ParserObjectID() { return FObject ? qint32(FObject->ObjectID()) : 0; }

QString TParserQuarloObject::ParserProjectID() { return FObject ? FObject->ProjectID() : QString(); }

int TParserQuarloObject::ParserTableTypeOf(const QString& ATableDescriptor) {
  // The object's own lookup answers 0 for an unknown structure, which is a table type too.
  const TGClass_TableStructure* structure = FObject ? FObject->TABLES_FindDataStructure(ATableDescriptor) : nullptr;
  // -1 keeps an unknown structure apart from table type 0.
  return structure ? int(structure->TableType()) : -1;
}

bool TParserQuarloObject::ParserHoldsTableType(int ATableType) {
  // The range is tested before the cast to size_t, which would turn -1 into a huge bit position.
  if (!FObject || ATableType < 0 || ATableType > 255) return false;
  // The flag of a loaded type is enough; the tables are searched only when it is not set.
  return FObject->LoadedTableTypes.test(size_t(ATableType)) || FObject->TABLES_FindTableByType(ATableType) != nullptr;
}

double TParserQuarloObject::ParserMaxTableDepth(int ATableType) {
  return FObject ? FObject->TABLES_GetMaxTableDepth(qint32(ATableType)) : 0;
}

int TParserQuarloObject::ParserTableRecordCount(int ATableType) {
  // A negative count from the object is reported as 0.
  return FObject ? std::max(0, FObject->TABLES_GetRecordCount(qint32(ATableType))) : 0;
}

bool TParserQuarloObject::ParserLayerQueryValue(const QString& AFileName, int AOperation, int AOperationID,
                                                TGClass_Record* ARecord, QString& AResult) {
  // The adapter's own event decides alone: when it returns false, the program-wide hook is not
  // asked.
  if (OnLayerQueryValue) return OnLayerQueryValue(AFileName, AOperation, AOperationID, ARecord, AResult);
  const TParserLayerQueryValue& hook = LayerQueryValueHook();
  // The tests come before the call because the hook takes the object and the record by reference,
  // and calling an empty std::function throws.
  return hook && FObject && ARecord && hook(*FObject, AFileName, AOperation, AOperationID, *ARecord, AResult);
}

void TParserQuarloObject::FireParserMessage(const QString& AMessage) {
  // A message goes to one receiver: with OnParserMessage set, the object's listeners do not get
  // it.
  if (OnParserMessage)
    OnParserMessage(AMessage);
  else if (FObject)
    FObject->FireParserMessage(AMessage);
}
