/*
 * Loads measurement records from a database into a cache with one entry per INVID and joins them
 * into summary tables and into depth/value tables for sondes. A caller first sets the measurement
 * description, then loads, then asks for a table: the joins read the cache and do not load what it
 * lacks. PrepareSummaryStructure lays out the columns and notes their positions in a TIDO_Linker,
 * and AddInvidRecords fills the rows of one INVID by those positions. The object's own data come
 * in through IMesdataObject, which TMesdataQuarloObject maps onto a TGClass_QuarloObject. A
 * selection that cannot be evaluated yields no records and leaves a problem text.
 */
#include "graphics/charts/TG_MesdataInvidList.h"

#include <algorithm>
#include <cmath>

#include "base/Codes.h"
#include "base/Quarlo.Progress.h"
#include "base/SignRecords.h"
#include "base/StoredDates.h"
#include "ground/description/TG_UGLConfigs.h"
#include "ground/description/TG_UGL_Model.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_Selectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Databases.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Selection.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 QX_SelectionSelectsNone = 20320;  // "The selection %s could not be evaluated ..."

// PrepareSummaryStructure creates the column under this name and MakeMesSondi finds it again by
// the same name.
const QString kBegOff = QStringLiteral("___:%BEG+OFF");

bool HasOption(TSVO_InterpretationTypes AOptions, TSVO_InterpretationType AOption) {
  return (AOptions & InterpretationBit(AOption)) != 0;
}

// The table must already have a structure, as the result is dereferenced without a test.
TGClass_FieldDefs& FieldsOf(TGClass_Table& ATable) { return *ATable.GetTableStructure()->FieldDefs(); }

// A depth-like column: a copy of the first depth column's definition (unit and decimals),
// or a real-number column.
int AddDepthLikeColumn(TGClass_FieldDefs& AFields, const TGClass_FieldDef* ATemplate, const QString& AName) {
  // ATemplate may belong to AFields itself, as it does when PrepareSummaryStructure passes the
  // first depth column. If no copy comes back, the column is still added as a plain real-number
  // one, so the returned index stands for a column either way.
  if (ATemplate) {
    if (auto* copy = QuarloDynCast<TGClass_FieldDef>(AFields.AddClassCopyToCollection(
            const_cast<TGClass_FieldDef*>(ATemplate)))) {
      copy->SetField_Name(AName);
      // The template can itself be the offset field of its data type. The flag is cleared so that
      // the derived column is not taken for a parameter offset.
      copy->SetField_Opt(copy->Field_Opt() & ~FieldOpt::IsMesParamOffset);
      return AFields.Count() - 1;
    }
  }
  AFields.AddDoubleFieldDef(AName);
  return AFields.Count() - 1;
}

// The records of a table in order.
QList<TGClass_Record*> RecordsOf(const TGClass_Table& ATable) {
  // The list borrows the records: they stay owned by the table, and the pointers are of use only
  // until it is cleared.
  QList<TGClass_Record*> list;
  list.reserve(ATable.RecordCount());
  for (int i = 0; i < ATable.RecordCount(); ++i) list.append(ATable.GetRecord(i));
  return list;
}

// Whether a selector of a pre-selection applies to the data type: its object undefined or
// naming the data type (without case).
bool SelectorApplies(const TGClass_Selector& ASelector, const QString& ADataTypeDesc) {
  return ASelector.UndefinedObject() || ASelector.SelectionObject().compare(ADataTypeDesc, Qt::CaseInsensitive) == 0;
}

}  // namespace

// --- the object

qint32 TMesdataQuarloObject::FilterTableType() const { return FObject.WELL_GetFILTabType(); }
TGClass_TableStructure* TMesdataQuarloObject::StructureOfType(qint32 ATableType) const {
  return FObject.TABLES_FindDataStructure(ATableType, false);
}
TGClass_Table* TMesdataQuarloObject::TableOfType(qint32 ATableType) const {
  return FObject.TABLES_FindTableByType(ATableType);
}
QList<TGClass_TableStructure*> TMesdataQuarloObject::GeneralDataStructures() const {
  return FObject.ObjectTypeDataStructures(1);
}
TGClass_Table* TMesdataQuarloObject::TableOfStructure(const TGClass_TableStructure& AStructure) const {
  return FObject.TABLES_FindTable(AStructure.StructureDescriptor());
}
// This is the answer of an object without data sequences. The pointer is empty, so a caller has to
// test it before use; DynamicMeasurementTable below follows the same rule.
TQuarloPtr<TGClass_Table> IMesdataObject::DataSequenceSummary(const QStringList& ANames,
                                                             const QString& AUnitSystem) const {
  (void)ANames, (void)AUnitSystem;
  return {};
}

TQuarloPtr<TGClass_Table> TMesdataQuarloObject::DataSequenceSummary(const QStringList& ANames,
                                                                   const QString& AUnitSystem) const {
  TQuarloPtr<TGClass_Table> summary = FObject.DATASEQ_CreateSummaryTable(ANames, AUnitSystem);
  FObject.DATASEQ_FillSummaryTable(ANames, summary.get());
  return summary;
}

TQuarloPtr<TGClass_Table> IMesdataObject::DynamicMeasurementTable(const QString& AGraphicMacro) const {
  (void)AGraphicMacro;
  return {};
}

TQuarloPtr<TGClass_Table> TMesdataQuarloObject::DynamicMeasurementTable(const QString& AGraphicMacro) const {
  // Two cases give an empty pointer: the object has no dynamic measurement data, or the data hold
  // no table for the macro. Otherwise a new table is built, the structure before the records, and
  // the field names are prepared on this new table and not on the one the object keeps.
  TGClass_DynamicMeasurementData* data = FObject.DYNMESDATA_Data();
  const TGClass_Table* table = data ? data->FindGraphicMacroTable(AGraphicMacro) : nullptr;
  if (!table) return {};
  TQuarloPtr<TGClass_Table> copy = TGClass_Table::CreateRoot();
  copy->GetTableStructure()->AssignClass(table->GetTableStructure());
  for (int i = 0; i < table->RecordCount(); ++i) copy->AddRecord(table->GetRecord(i));
  TGClass_DynamicMeasurementData::PrepareDynFieldNames(*copy);
  return copy;
}

bool TMesdataQuarloObject::HasDepthSelection(const QList<TLayerDepthSelector>& ASelection) const {
  return FObject.LAYERS_HasDepthSelection(&ASelection);
}
QList<TGClass_TableStructure*> TMesdataQuarloObject::DataStructures() const {
  return FObject.ObjectTypeDataStructures(-1);
}
QString TMesdataQuarloObject::LocationINVID() const { return FObject.INVID_GetLocationINVID(); }
QString TMesdataQuarloObject::TranslateRecord(const QString& AText, qint32 ALanguage, const QString& AUnitSystem,
                                              TGClass_Record* ARecord, TGClass_TableStructure* AStructure,
                                              quint32 ATransOptions) const {
  return FObject.TRANSLATE_RecordData(AText, ALanguage, AUnitSystem, ARecord, AStructure, TSVO_TransOpts(ATransOptions));
}
QString TMesdataQuarloObject::GroundDescriptionDescriptor() const {
  // An empty descriptor means that there is no ground description:
  // AddSpecialTranslationStyleFields and AddSampleLayerDescriptions both stop on it.
  const TGClass_ObjectTypeDefinitions* definitions = FObject.QuarloObjectDefinitions();
  return definitions ? definitions->GroundDescription_GetObjectStructureDescriptor() : QString();
}
TGClass_UGL_Borehole* TMesdataQuarloObject::GroundDescriptionBorehole(const QString& ALayerClassName) const {
  // A layer class of another type becomes null just like a missing one, so a single null test
  // covers both cases.
  return dynamic_cast<TGClass_UGL_Borehole*>(FObject.TABLES_FindLayerDataClass(ALayerClassName));
}
void TMesdataQuarloObject::AddSpecialTranslationStyleFields(TGClass_FieldDefs& AFields) const {
  const QString descriptor = GroundDescriptionDescriptor();
  if (!descriptor.isEmpty()) UGLConfigs().AddSpecialTranslationStyleFields(descriptor, AFields);
}
QString TMesdataQuarloObject::TranslateGeneralData(const QString& AText, qint32 ALanguage,
                                                   const QString& AUnitSystem) const {
  return FObject.TRANSLATE_GeneralData(AText, ALanguage, AUnitSystem, TSVO_TransOpts(0));
}

void TMesdataQuarloObject::TranslateMacroTag(TQuarloTranslateCOREProducer& AProducer, const QString& ATag,
                                             const QStringList& AParams, QString& AReplace) const {
  FObject.TRANSLATE_OnMacroText(&AProducer, ATag, AParams, AReplace);
}

bool TMesdataQuarloObject::CheckDepthSelection(const QList<TLayerDepthSelector>& ASelection, double ADepth) const {
  return FObject.LAYERS_CheckDepthSelection(&ASelection, ADepth);
}

QList<TLayerDepthSelector> DepthSelectorsOf(const TGClass_PreSelection* APreSelection) {
  QList<TLayerDepthSelector> list;
  // No pre-selection and one without selectors both give an empty list, so callers can pass the
  // result on without a test of their own.
  if (!APreSelection || !APreSelection->Selectors()) return list;
  const TGClass_Selectors& selectors = *APreSelection->Selectors();
  for (int i = 0; i < selectors.Count(); ++i) {
    const TGClass_Selector* s = selectors.Selector(i);
    if (!s) continue;
    list.append({s->SelectionObject(), s->Expression(), s->IsDataTypeSelection(), s->ContainsHasAny()});
  }
  return list;
}

// --- link parts and the linker

void TIDO_LinkPart::ClearPartData() {
  // This drops the pointers and not the records, which belong to the cached tables. LinksIndexed
  // has to go back to false with the rest: left true, it would keep TakeByLink from building the
  // index for the next INVID, and no partner would be found.
  PartData.clear();
  Used.clear();
  ByLink.clear();
  SameLinkNext.clear();
  LinksIndexed = false;
  Next = 0;
}

// Starts a part with a new set of records, none of them taken. Used runs parallel to PartData, so
// both have to be set together.
void TIDO_LinkPart::PreparePartData(QList<TGClass_Record*> ARecords) {
  ClearPartData();
  PartData = std::move(ARecords);
  Used.assign(size_t(PartData.size()), 0);
}

void TIDO_LinkPart::IndexLinks() {
  // Set before the early return, so that a part without a link field is not indexed again at each
  // look-up; its hash stays empty and matches nothing.
  LinksIndexed = true;
  if (LinkField < 0) return;
  // One hash entry per link value, the records of a value chained in record order (built
  // from the last record back, so that each value's entry ends at its first record). Records
  // taken before the index was built are in their chains too: a look-up passes them by.
  ByLink.reserve(PartData.size());
  SameLinkNext.assign(size_t(PartData.size()), -1);
  // An entry holds the record index plus 1, since operator[] creates a missing entry as 0 and 0
  // therefore has to mean none. For the links A, B, A the loop leaves A at 1, B at 2 and
  // SameLinkNext as 2, -1, -1, so the chain of A runs over record 0 and then record 2.
  for (qsizetype i = PartData.size() - 1; i >= 0; --i) {
    int& first = ByLink[PartData[i]->GetValue(LinkField)];  // 0 for a new value
    SameLinkNext[size_t(i)] = first - 1;
    first = int(i) + 1;
  }
}

// Takes the first record not taken yet, or returns null when none is left. The second skip keeps
// the rule that Next stands on an untaken record or at the end. TakeByLink keeps it too, because
// it may take the very record Next stands on.
TGClass_Record* TIDO_LinkPart::TakeFirst() {
  while (Next < PartData.size() && Used[size_t(Next)]) ++Next;
  if (Next >= PartData.size()) return nullptr;
  Used[size_t(Next)] = 1;
  TGClass_Record* r = PartData[Next];
  while (Next < PartData.size() && Used[size_t(Next)]) ++Next;
  return r;
}

// The index is built at the first look-up, so a part that is never looked up does without one. For
// the links A, B, A with record 0 already taken by TakeFirst, a look-up of A starts at 0, moves on
// to 2, takes it and leaves the entry at 0; the next look-up of A then returns null.
TGClass_Record* TIDO_LinkPart::TakeByLink(const QString& ALinkValue) {
  if (!LinksIndexed) IndexLinks();
  auto it = ByLink.find(ALinkValue);
  if (it == ByLink.end()) return nullptr;
  int i = it.value() - 1;
  while (i >= 0 && Used[size_t(i)]) i = SameLinkNext[size_t(i)];
  if (i < 0) {
    // The chain is used up. The entry stays in the hash as 0, so later look-ups of this value end
    // at once instead of walking over taken records again.
    it.value() = 0;
    return nullptr;
  }
  Used[size_t(i)] = 1;
  it.value() = SameLinkNext[size_t(i)] + 1;
  while (Next < PartData.size() && Used[size_t(Next)]) ++Next;
  return PartData[i];
}

TIDO_LinkPart* TIDO_Linker::Insert(std::unique_ptr<TIDO_LinkPart> APart) {
  // upper_bound puts a part behind those with the same StateIndex, so state-describing parts,
  // which share 999, keep the order in which they were inserted. The position is found before
  // APart is moved, as the move leaves it empty. The returned pointer survives later insertions,
  // because the vector moves the unique_ptrs and not the parts.
  auto at = std::upper_bound(FParts.begin(), FParts.end(), APart->StateIndex,
                             [](int AIndex, const std::unique_ptr<TIDO_LinkPart>& p) { return AIndex < p->StateIndex; });
  return (*FParts.insert(at, std::move(APart))).get();
}

void TIDO_Linker::ClearPartData() {
  for (auto& p : FParts) p->ClearPartData();
}

// --- the engine: cache

void TGClass_MesdataInvidList::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FMesDescription = TGClass_MeasurementDescription::CreateRoot();
}

void TGClass_MesdataInvidList::FreeRuntime() {
  // The cached entries and the description are released before the base class is shut down, the
  // reverse of the order in InitRuntime.
  UnloadData();
  FMesDescription.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_MesdataInvidList::GetUserClassName() { return QStringLiteral("MesdataInvidList"); }

TGClass_DBData_Measurements* TGClass_MesdataInvidList::GetInvidMesdataData(const QString& AInvid) const {
  return FInvids.value(AInvid, nullptr);
}

TGClass_DBData_Measurements* TGClass_MesdataInvidList::NeedInvidMesdataData(const QString& AInvid) {
  // Repeated calls for one INVID return the same entry. The map holds raw pointers, so release()
  // below hands the ownership to the map, and UnloadData frees the entries.
  if (TGClass_DBData_Measurements* found = GetInvidMesdataData(AInvid)) return found;
  TQuarloPtr<TGClass_DBData_Measurements> made = TGClass_DBData_Measurements::CreateRoot();
  made->SetMesdataDataINVID(AInvid);
  TGClass_DBData_Measurements* entry = made.release();
  FInvids.insert(AInvid, entry);
  return entry;
}

void TGClass_MesdataInvidList::UnloadData() {
  // The map is emptied before the entries are freed, so a look-up cannot reach a freed entry. Each
  // local TQuarloPtr takes over one entry and destroys it at the end of its loop turn. Pointers
  // obtained earlier from GetInvidMesdataData are invalid afterwards.
  const QList<TGClass_DBData_Measurements*> entries = FInvids.values();
  FInvids.clear();
  for (TGClass_DBData_Measurements* e : entries) TQuarloPtr<TGClass_DBData_Measurements> free(e);
}

void TGClass_MesdataInvidList::InitalizeMeasurementDescription(TGClass_MeasurementDescription* AMeasurementDescription,
                                                               const QString& AUnitSystem) {
  // Both arguments are optional: a null description keeps the one already held, and an empty unit
  // system leaves the units as they are. PrepareSummaryStructure takes its data types from this
  // description, so it has to be set before a summary table is made. Loading uses the description
  // of the database instead.
  if (!FMesDescription) FMesDescription = TGClass_MeasurementDescription::CreateRoot();
  if (AMeasurementDescription) FMesDescription->AssignClass(AMeasurementDescription);
  if (!AUnitSystem.isEmpty()) FMesDescription->DataTypes()->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
}

void TGClass_MesdataInvidList::AddProblem(const QString& AText) {
  // A selector is evaluated again for each INVID and data type it applies to, so one bad
  // expression can fail many times; its text is kept once.
  if (!FProblems.contains(AText)) FProblems.append(AText);
}

// --- loading

void TGClass_MesdataInvidList::LoadDataGraphic(const QString& ADatabaseName, const QString& AInvid,
                                               const QStringList& ADatTypList, TInvIDList_LoadOptions ALoadOptions,
                                               const QString& AUnitSystem) {
  LoadDataGraphic(ADatabaseName, QStringList{AInvid}, ADatTypList, ALoadOptions, AUnitSystem);
}

void TGClass_MesdataInvidList::LoadDataGraphic(const QString& ADatabaseName, const QString& AInvid,
                                               const QString& ADatTypDesc, TInvIDList_LoadOptions ALoadOptions,
                                               const QString& AUnitSystem) {
  LoadDataGraphic(ADatabaseName, QStringList{AInvid}, QStringList{ADatTypDesc}, ALoadOptions, AUnitSystem);
}

void TGClass_MesdataInvidList::LoadDataGraphic(const QString& ADatabaseName, const QStringList& AInvidList,
                                               const QStringList& ADatTypList, TInvIDList_LoadOptions ALoadOptions,
                                               const QString& AUnitSystem) {
  // The callback, when set, replaces the application's list of databases. If no database or no
  // measurement description is found, nothing is loaded, and the cache stays as it was.
  TGClass_Database* database = nullptr;
  if (OnFindDatabase) database = OnFindDatabase(ADatabaseName);
  else if (TGClass_QuarloApplication* app = QuarloApplicationInstance())
    database = app->GetDatabases()->FindDataBase(ADatabaseName);
  if (!database) return;
  TGClass_MeasurementDescription* description = database->MeasurementDescription();
  if (!description) return;

  // The project groups in the order of first appearance.
  QStringList groupKeys;
  // One load call covers the INVIDs of one project for one data type. Three INVIDs from two
  // projects with two data types therefore need at most four calls. The separate key list is
  // needed because a QHash does not keep the order of insertion, and an INVID given twice is
  // entered once.
  QHash<QString, QStringList> groups;
  for (const QString& invid : AInvidList) {
    const QString key = InvidProjectID(invid);
    auto it = groups.find(key);
    if (it == groups.end()) {
      groupKeys.append(key);
      groups.insert(key, QStringList{invid});
    } else if (!it->contains(invid)) {
      it->append(invid);
    }
  }
  const bool assignStructures = !(ALoadOptions & IvlloBit(ivllo_WithoutTableStructures));
  for (const QString& key : groupKeys) {
    if (ActionCancelRequested) return;
    // Each group starts from its own copy, since COMPLEX_CreateComplexList changes the list it is
    // given.
    QStringList types = ADatTypList;
    if (ALoadOptions & IvlloBit(ivllo_LoadComplexSubDatTypes)) description->COMPLEX_CreateComplexList(types);
    const QStringList& invids = groups[key];
    for (const QString& desc : types) {
      TGClass_MeasurementDataType* dataType = description->DATATYPE_COMPLEX_FindDataType(desc);
      if (!dataType) continue;
      QStringList toLoad;
      QList<TGClass_DBData_DataType*> holders;
      for (const QString& invid : invids) {
        TGClass_DBData_DataType* holder =
            NeedInvidMesdataData(invid)->DBData_DataTypes()->NeedMesdataDataType(*dataType, assignStructures);
        // Holders that are loaded already are left out, so a second call fetches just what is
        // missing. The cache entries are created in any case, also for INVIDs that turn out to
        // have no records; JoinInvidParts depends on such an entry.
        if (holder && !holder->StateLoaded) {
          toLoad.append(invid);
          holders.append(holder);
        }
      }
      // When the action is cancelled here, the holders exist but are not marked as loaded, so a
      // later call still fetches their data.
      if (ActionCancelRequested) return;
      if (toLoad.isEmpty()) continue;
      // One temporary holder takes the records of all INVIDs in toLoad, because the load works on
      // the whole list at once. They are sorted out to the holders of their INVIDs afterwards.
      TQuarloPtr<TGClass_DBData_DataType> temp = TGClass_DBData_DataType::CreateRoot();
      temp->InitializeDataType(*dataType, true);
      ++FLoadCalls;
      if (OnLoadDataType) OnLoadDataType(*database, *temp, *dataType, toLoad, AUnitSystem);
      else
        temp->LoadDataType(*database, *dataType, toLoad, mlopt_LoadExtMesVal | mlopt_InterpreteNumeric, nullptr,
                           nullptr, AUnitSystem);
      // Distribute: the records move into the loaded tables of their INVIDs.
      TGClass_TableData* source = temp->LoadedDataTypeTable()->GetTableData();
      // DeleteAll empties the temporary table but hands the records over alive, so from here on
      // each one has to be either inserted elsewhere or freed.
      const QList<TG_Object*> records = source->DeleteAll();
      QString lastInvid;
      TGClass_TableData* destination = nullptr;
      bool haveLast = false;
      for (TG_Object* item : records) {
        auto* record = static_cast<TGClass_Record*>(item);
        const QString invid = record->GetValue(0);
        // The destination is looked up again when the INVID in field 0 changes, so records in the
        // order X, X, Y need two look-ups. haveLast covers a first record with an empty INVID,
        // which would otherwise equal the initial lastInvid and skip its look-up.
        if (!haveLast || invid != lastInvid) {
          haveLast = true;
          lastInvid = invid;
          destination = nullptr;
          if (TGClass_DBData_Measurements* entry = GetInvidMesdataData(invid))
            if (TGClass_DBData_DataType* holder = entry->DBData_DataTypes()->FindMesdataDataType(dataType->Descriptor()))
              destination = holder->LoadedDataTypeTable()->GetTableData();
        }
        if (destination) {
          // The parent is changed along with the owner, so that the record does not refer to the
          // temporary table, which is destroyed at the end of this loop turn.
          record->ParentQuarlo = destination;
          destination->Insert(record);
        } else {
          record->Free();
        }
      }
      // Holders that received nothing are marked too, so an INVID without records of this data
      // type is not queried again.
      for (TGClass_DBData_DataType* holder : holders) holder->StateLoaded = true;
    }
  }
}

// --- the summary table

bool TGClass_MesdataInvidList::PrepareSummaryStructure(IMesdataObject* AObject, qint32 INVIDType,
                                                       const QStringList& DATTYPESList, TIDO_Linker& ALinker,
                                                       TGClass_Table& AResultTable, TSVO_InterpretationTypes Options) {
  // Type 8 asks for the filter table, whose actual type the object knows; without an object it
  // stays 8. The resolved type is kept in the linker, because AddInvidRecords chooses the source
  // of the object's data by it.
  if (INVIDType == 8 && AObject) INVIDType = AObject->FilterTableType();
  ALinker.INVIDType = INVIDType;
  TGClass_TableStructure* structure = AResultTable.GetTableStructure();
  structure->Description()->SetTab_Type(quint16(INVIDType));
  TGClass_FieldDefs& fields = *structure->FieldDefs();
  fields.FreeAll();
  // Types 1, 8 and 31 link the data types by date and type 9 by name. For any other type the
  // result is false, and the table is left with its type set but without fields.
  if (INVIDType == 1 || INVIDType == 8 || INVIDType == 31) ALinker.LinkType = tidolt_smpdate;
  else if (INVIDType == 9) ALinker.LinkType = tidolt_smpname;
  else return false;

  bool result = false;
  const TGClass_FieldDef* depthTemplate = nullptr;
  if (FMesDescription) {
    // This call fills DTListMain, which the loop below walks. A name in it without a root data
    // type gives neither a part nor columns.
    FMesDescription->COMPLEX_PrepareJoin(DATTYPESList, ALinker.DTListMain);
    for (int i = 0; i < ALinker.DTListMain.size(); ++i) {
      TGClass_MeasurementDataType* root = FMesDescription->DATATYPE_ROOT_FindDataType(ALinker.DTListMain[i]);
      if (!root) continue;
      auto part = std::make_unique<TIDO_LinkPart>();
      part->DatTypeDesc = root->Descriptor();
      part->RootDatType = root;
      // Parts that do not describe a state keep their place in the list. With three data types of
      // which the first describes a state, the linker holds them as 1, 2, 999, so in a list of
      // fewer than 1000 types the state-describing parts come last.
      part->StateIndex = root->Option_DescribeStateOrDefaults() ? 999 : i;
      // A data type with selected sub data types gives the combined structure, whose names
      // carry their data types already.
      part->Complex = root->ComplexDataTypeJoin && root->ComplexDataTypeJoin->HasSelectedSubs &&
                      root->ComplexDataTypeJoin->ComplexStructure;
      TQuarloPtr<TGClass_FieldDefs> own = TGClass_FieldDefs::CreateRoot();
      if (part->Complex) own->AssignClass(root->ComplexDataTypeJoin->ComplexStructure->FieldDefs());
      else root->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*own, dtfltp_CompleteTable);
      const QString prefix = part->Complex ? QString() : part->DatTypeDesc + u':';
      // The columns of a part form one block that starts at SumStrStart and is PartFieldCnt wide,
      // and JoinInvidParts copies values by that offset alone. Two data types with 10 and 7 fields
      // take columns 0 to 9 and 10 to 16. Each field therefore has to be appended, in the order it
      // has in the records.
      part->SumStrStart = fields.Count();
      for (int j = 0; j < own->Count(); ++j) {
        const TGClass_FieldDef* f = own->Field(j);
        fields.AppendFields(*own, j, j, 0, prefix);
        if (f->IsDEPTHField()) {
          ALinker.DepthFields.append(fields.Count() - 1);
          if (!depthTemplate) depthTemplate = fields.Field(fields.Count() - 1);
        }
        // The first offset field of the data type counts. One such field in any part switches
        // LinkOffsets on for the whole linker, and parts without an offset then stop being
        // partners. OffsetField and LinkField are positions in the part's own records, while
        // DepthFields holds columns of the result table.
        if (part->OffsetField < 0 && f->IsMesParamOffset()) {
          part->OffsetField = j;
          ALinker.LinkOffsets = true;
        }
      }
      part->PartFieldCnt = own->Count();
      // An offset outranks the link type. Without one, the records are linked by their field 4 for
      // dates and by their field 3 for names.
      part->LinkField = part->OffsetField >= 0 ? part->OffsetField : (ALinker.LinkType == tidolt_smpdate ? 4 : 3);
      ALinker.Insert(std::move(part));
    }
  }
  // The column is added only when at least one data type gave fields, which is why the other
  // methods test MESCBEGPOFF for a negative value before they use it.
  if (fields.Count() > 0) {
    result = true;
    ALinker.MESCBEGPOFF = AddDepthLikeColumn(fields, depthTemplate, kBegOff);
  }
  if (AObject) {
    if (INVIDType == 1) {
      const QList<TGClass_TableStructure*> general = AObject->GeneralDataStructures();
      if (!general.isEmpty()) {
        result = true;
        // The fields of the general structures follow each other without a prefix. AddInvidRecords
        // walks the same list of structures and adds up the same field counts to find each block
        // again, so the order here and there must agree.
        ALinker.GenDataStart = fields.Count();
        for (const TGClass_TableStructure* s : general) fields.AppendFields(*s->FieldDefs());
        ALinker.ZBegField = fields.FindFieldIndex(QStringLiteral("ZCOORDB"));
      }
    } else if (TGClass_TableStructure* own = AObject->StructureOfType(INVIDType)) {
      result = true;
      ALinker.GenDataStart = fields.Count();
      fields.AppendFields(*own->FieldDefs());
      ALinker.ZBegField = fields.FindFieldIndex(QStringLiteral("INVZBEG"));
      // The description columns go behind the object's own fields, and their positions are kept in
      // the linker for AddSampleLayerDescriptions, which fills them row by row.
      if (INVIDType == 9 && IsSampleObjectTypeCode(own->StructureDescriptor())) {
        // The layer description of each sample row.
        fields.AddMemoFieldDef(QStringLiteral("%GEOLDESC"));
        ALinker.MESCGEOLDESC = fields.Count() - 1;
        ALinker.SMPGEOLDESC_FROM = AddDepthLikeColumn(fields, depthTemplate, QStringLiteral("%GEOLDESC_FROM"));
        ALinker.SMPGEOLDESC_TO = AddDepthLikeColumn(fields, depthTemplate, QStringLiteral("%GEOLDESC_TO"));
        fields.AddTextFieldDef(QStringLiteral("%GEOLDESC_GROUNDUNIT"), 50);
        ALinker.SMPGROUNDUNIT = fields.Count() - 1;
        if (HasOption(Options, tsvo_TranslateSpecialStyleSheets)) AObject->AddSpecialTranslationStyleFields(fields);
      }
    }
  }
  return result;
}

QList<TGClass_Record*> TGClass_MesdataInvidList::SelectedRecords(const TGClass_MeasurementDataType& ADataType,
                                                                 const TGClass_Table& ALoaded,
                                                                 const TGClass_PreSelection* PreSelection) {
  // The selectors that apply narrow the list one after the other, so a record stays only if it
  // meets all of them. Without a pre-selection related to this data type, all records come back.
  // The records still belong to ALoaded.
  QList<TGClass_Record*> records = RecordsOf(ALoaded);
  const QString desc = ADataType.Descriptor();
  if (!PreSelection || !PreSelection->Selectors() || !PreSelection->HasRelatedSelection(desc)) return records;
  TQuarloPtr<TGClass_FieldDefs> fields = TGClass_FieldDefs::CreateRoot();
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*fields, dtfltp_CompleteTable);
  const TGClass_Selectors& selectors = *PreSelection->Selectors();
  for (int s = 0; s < selectors.Count(); ++s) {
    const TGClass_Selector* selector = selectors.Selector(s);
    if (!selector || !SelectorApplies(*selector, desc)) continue;
    const QString expression = selector->Expression();
    if (expression.trimmed().isEmpty()) continue;
    try {
      TSelectionOperands operands;
      const QString prepared = PrepareSelection(fields.get(), quardft_Text, expression, operands);
      // The kept records replace the list after a full pass, so an error in the middle of a pass
      // cannot leave a half-filtered list; the handler empties it instead.
      QList<TGClass_Record*> kept;
      QString reduced;
      for (TGClass_Record* r : records) {
        bool incomplete = false;
        if (EvaluatePreparedSelection(prepared, operands, r, QString(), reduced, false, false, incomplete, u'%', u'_',
                                      true))
          kept.append(r);
      }
      records = std::move(kept);
    } catch (const std::exception&) {
      // A selector that cannot be evaluated selects nothing, so that no unfiltered data are
      // shown; the chart names it in its problem text.
      AddProblem(ResStrFmt(QX_SelectionSelectsNone, {expression}));
      records.clear();
    }
  }
  return records;
}

namespace {

// The sub data types of a data type, group by group, in order.
QList<TGClass_MeasurementDataType*> SubDataTypes(const TGClass_MeasurementDataType& ADataType) {
  QList<TGClass_MeasurementDataType*> list;
  // A data type without groups and a group without data types add nothing, so the result can be
  // empty but callers need no null test.
  if (TGClass_MeasurementDataTypeGroups* groups = ADataType.MeasurementDataTypeGroups())
    for (TGClass_MeasurementDataTypeGroup* g : ItemsOf<TGClass_MeasurementDataTypeGroup>(groups))
      if (g->MeasurementDataTypes())
        for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(g->MeasurementDataTypes()))
          list.append(d);
  return list;
}

// A sample number as an integer; false for an empty or non-integer text.
bool SampleNumber(const QString& AText, qint64& ANumber) {
  bool ok = false;
  // Spaces at the ends and leading zeros do not matter: 12 with a space before it and 012 both
  // give the number 12. Parent and sub records can thus be matched even when their texts differ in
  // form.
  ANumber = AText.trimmed().toLongLong(&ok);
  return ok;
}

// Adds to ARow the values 0 .. ACount - 1 of ASource at AStart on as TGClass_Record::AddValues
// does (the first value of each index, in index order; empty texts left out; the extensions
// with ACopyExt), walking each record's values once instead of looking every index up in both.
// A row that already holds a value in the target columns takes the general way. AFirsts is
// room the caller keeps from row to row.
void AddPartValues(TGClass_Record& ARow, const TGClass_Record& ASource, int ACount, int AStart, bool ACopyExt,
                   std::vector<const TMEMClass_RecordValue*>& AFirsts) {
  if (ACount <= 0) return;
  // The sum is made in 64 bits, so a large AStart cannot overflow. The quick way needs a range
  // that fits the 16-bit FieldIndex and is still empty in the row: with AStart 10 and ACount 7, no
  // value of the row may have an index from 10 to 16. Otherwise the appended values would stand
  // beside existing ones for the same column.
  const qint64 end = qint64(AStart) + ACount;
  bool fresh = AStart >= 0 && end - 1 <= 0xFFFF;
  for (qsizetype i = 0; fresh && i < ARow.MEMValues().Count(); ++i) {
    const int index = ARow.MEMValues().List()[i]->FieldIndex;
    fresh = index < AStart || index >= end;
  }
  if (!fresh) {
    ARow.AddValues(ASource, ACount, AStart, ACopyExt);
    return;
  }
  // One slot per source index, reset for each call because the vector is reused. For source values
  // with the indexes 2, 0, 2 the slots 0 and 2 are filled, and the third value is passed over
  // because slot 2 already has its first.
  AFirsts.assign(size_t(ACount), nullptr);
  for (const TMEMClass_RecordValue* v : ASource.MEMValues().List())
    if (v->FieldIndex < ACount && !AFirsts[v->FieldIndex]) AFirsts[v->FieldIndex] = v;
  TMEMClass_RecordValues& values = ARow.MEMValues();
  for (int k = 0; k < ACount; ++k) {
    const TMEMClass_RecordValue* source = AFirsts[size_t(k)];
    if (!source || source->Value.isEmpty()) continue;
    TMEMClass_RecordValue* v = values.AppendRecordValue();
    v->FieldIndex = quint16(AStart + k);
    v->Value = source->Value;
    if (ACopyExt)
      if (const TMEMClass_MesValueExtension* ext = source->MesValExt()) *v->MesValueExtensionNeed() = *ext;
  }
}

}  // namespace

void TGClass_MesdataInvidList::AddComplexRecord(
    const TGClass_MeasurementDataType& ADataType, const TGClass_Record& ARecord, TGClass_Record& ANewRecord,
    TGClass_DBData_Measurements& AEntry, const TGClass_PreSelection* PreSelection, TSVO_InterpretationTypes Options,
    TGClass_Table& ACombined,
    QHash<const TGClass_MeasurementDataType*, QHash<qint64, QList<TGClass_Record*>>>& ASelected) {
  // Builds the combined rows depth first. ANewRecord is one working record that holds the path
  // from the root down to this data type, and a row is written where no sub record matches. A root
  // record with two sub records of one type and three of another, without deeper levels, gives
  // five rows and not six: the sub data types are listed one after the other, not crossed.
  const TComplexDataTypeJoin* join = ADataType.ComplexDataTypeJoin.get();
  if (!join || join->DataTypeStart < 0 || join->DataTypeEnd < join->DataTypeStart) return;
  const int n = join->DataTypeEnd - join->DataTypeStart + 1;
  ANewRecord.AddValues(ARecord, n, join->DataTypeStart, HasOption(Options, tsvo_AppendExtMesData));
  bool found = false;
  qint64 own = 0;
  // The own number is read from the combined row after the values were added, so DataTypeSMPID is
  // a column of the combined structure. DataTypeParentSMPID below is a position in the sub record
  // itself. Without a readable own number no sub records are searched, and the row is written as
  // it stands.
  if (join->DataTypeSMPID >= 0 && SampleNumber(ANewRecord.GetValue(join->DataTypeSMPID), own)) {
    for (const TGClass_MeasurementDataType* sub : SubDataTypes(ADataType)) {
      const TComplexDataTypeJoin* subJoin = sub->ComplexDataTypeJoin.get();
      if (!subJoin || !subJoin->Selected || subJoin->DataTypeParentSMPID < 0) continue;
      // The selected records of the sub data type by their parent sample number, in order.
      auto it = ASelected.find(sub);
      if (it == ASelected.end()) {
        TGClass_DBData_DataType* holder = AEntry.DBData_DataTypes()->FindLoadedMesdataDataType(sub->Descriptor());
        // The selection runs once for each sub data type within a call of CalculateComplexTable,
        // since the grouped result is kept in ASelected even when it is empty. Records without a
        // readable parent number are left out.
        QHash<qint64, QList<TGClass_Record*>> byParent;
        if (holder && holder->LoadedDataTypeTable())
          for (TGClass_Record* r : SelectedRecords(*sub, *holder->LoadedDataTypeTable(), PreSelection)) {
            qint64 parent = 0;
            if (SampleNumber(r->GetValue(subJoin->DataTypeParentSMPID), parent)) byParent[parent].append(r);
          }
        it = ASelected.insert(sub, byParent);
      }
      // The list is held by value on purpose: the recursive call below can insert into ASelected,
      // and an insertion invalidates the iterators of a QHash.
      const QList<TGClass_Record*> subRecords = it.value().value(own);
      for (const TGClass_Record* r : subRecords) {
        found = true;
        // The previous sub record and its descendants left their values behind this data type's
        // own block. They are removed first, as they would otherwise show up in the row of the
        // next sub record.
        ANewRecord.RemoveColumns(join->DataTypeStart + n);
        AddComplexRecord(*sub, *r, ANewRecord, AEntry, PreSelection, Options, ACombined, ASelected);
      }
    }
  }
  if (!found) ACombined.AddRecord(&ANewRecord);
}

TGClass_Table* TGClass_MesdataInvidList::CalculateComplexTable(const TGClass_MeasurementDataType& ARootDataType,
                                                               TGClass_DBData_Measurements& AEntry,
                                                               const TGClass_PreSelection* PreSelection,
                                                               TSVO_InterpretationTypes Options) {
  // The result lives in the root's holder and is rebuilt by each call, so record pointers from an
  // earlier call are no longer valid. Null means that the root is not loaded for this INVID or has
  // no combined structure.
  TGClass_DBData_DataType* holder = AEntry.DBData_DataTypes()->FindLoadedMesdataDataType(ARootDataType.Descriptor());
  const TComplexDataTypeJoin* join = ARootDataType.ComplexDataTypeJoin.get();
  if (!holder || !holder->LoadedDataTypeTable() || !holder->CalculatedComplexTable() || !join ||
      !join->ComplexStructure)
    return nullptr;
  TGClass_Table& combined = *holder->CalculatedComplexTable();
  combined.ClearRecords();
  combined.GetTableStructure()->AssignClass(join->ComplexStructure.get());
  // The grouped records belong to the entry of one INVID, yet the map is keyed by data type alone.
  // It therefore has to start empty for each call.
  QHash<const TGClass_MeasurementDataType*, QHash<qint64, QList<TGClass_Record*>>> selected;
  TQuarloPtr<TGClass_Record> work = TGClass_Record::CreateRoot();
  for (const TGClass_Record* r : SelectedRecords(ARootDataType, *holder->LoadedDataTypeTable(), PreSelection)) {
    work->Clear();
    AddComplexRecord(ARootDataType, *r, *work, AEntry, PreSelection, Options, combined, selected);
  }
  return &combined;
}

namespace {

// The partners of the driver's record with link value ALink, in the order of the parts: the
// state a state-describing part had at the link date (or its record of the link value), and
// the first record of the link value not taken yet of every other part (taken now).
void FindPartners(const TIDO_Linker& ALinker, const TIDO_LinkPart& ADriver, const QString& ALink,
                  std::vector<std::pair<const TIDO_LinkPart*, const TGClass_Record*>>& APartners) {
  TDateTime linkDate = 0;
  bool linkDateRead = false;
  for (int i = 0; i < ALinker.Count(); ++i) {
    TIDO_LinkPart* other = ALinker.Part(i);
    if (other == &ADriver || other->PartData.isEmpty()) continue;
    // When the parts are linked by offset, a part without an offset field has nothing to compare
    // with ALink and is passed over. Unless it describes a state, its records later drive rows of
    // their own.
    if (ALinker.LinkOffsets && other->OffsetField < 0) continue;
    TGClass_Record* match = nullptr;
    if (other->IsStateDescribing()) {
      if (ALinker.LinkType == tidolt_smpdate) {
        // The date is converted when the first state-describing part asks for it, and then reused
        // for the others.
        if (!linkDateRead) {
          linkDate = StoredDateToDate(ALink);
          linkDateRead = true;
        }
        // The search runs from the last record back and stops at the first date that is not after
        // the link date, so it finds the latest state as long as the records are in ascending date
        // order. With states of 1 March and 1 June, a link date of 15 April gives the March one. A
        // state is not marked as taken, so it can serve many rows.
        for (int k = int(other->PartData.size()) - 1; k >= 0 && !match; --k)
          if (other->PartData[k]->GetValueDate(other->LinkField) <= linkDate) match = other->PartData[k];
      } else {
        for (TGClass_Record* r : other->PartData)
          if (r->GetValue(other->LinkField) == ALink) {
            match = r;
            break;
          }
      }
    } else {
      match = other->TakeByLink(ALink);
    }
    if (match) APartners.emplace_back(other, match);
  }
}

}  // namespace

bool TGClass_MesdataInvidList::JoinInvidParts(TIDO_Linker& ALinker, const QString& INVID,
                                              const TGClass_PreSelection* PreSelection,
                                              TSVO_InterpretationTypes Options, TGClass_Table& ATable) {
  // The join keeps unmatched records from both sides. If part A has the dates 1 and 2 and part B
  // the dates 2 and 3, the rows are 1 from A, 2 from A and B, and 3 from B. If both have date 1
  // twice, the first records pair up and then the second ones, which gives two rows and not four.
  // An INVID without a cache entry gives false and no row.
  TGClass_DBData_Measurements* entry = GetInvidMesdataData(INVID);
  if (ALinker.Count() == 0 || !entry) return false;
  // The guard clears the parts on each way out. The linker is used again for the next INVID, and a
  // part that has no loaded data there is not refilled, so it would still offer the records of
  // this one.
  struct TClearGuard {
    TIDO_Linker& L;
    ~TClearGuard() { L.ClearPartData(); }
  } guard{ALinker};
  for (int i = 0; i < ALinker.Count(); ++i) {
    TIDO_LinkPart* part = ALinker.Part(i);
    if (part->Complex) {
      // The combined rows stay in the root's entry; the part only reads them.
      if (TGClass_Table* combined = CalculateComplexTable(*part->RootDatType, *entry, PreSelection, Options))
        part->PreparePartData(RecordsOf(*combined));
      continue;
    }
    TGClass_DBData_DataType* holder = entry->DBData_DataTypes()->FindLoadedMesdataDataType(part->DatTypeDesc);
    if (!holder || !holder->LoadedDataTypeTable()) continue;
    part->PreparePartData(SelectedRecords(*part->RootDatType, *holder->LoadedDataTypeTable(), PreSelection));
  }
  const bool copyExt = HasOption(Options, tsvo_AppendExtMesData);
  TGClass_TableData* rows = ATable.GetTableData();
  // Each row is made once its partners are known: its value list is sized for all of them.
  std::vector<std::pair<const TIDO_LinkPart*, const TGClass_Record*>> partners;
  std::vector<const TMEMClass_RecordValue*> firsts;
  for (;;) {
    TIDO_LinkPart* driver = nullptr;
    // The first part with records left drives the next row, so later parts drive only what the
    // earlier ones did not take as partners. State-describing parts do not drive: a state with no
    // other measurement beside it makes no row.
    for (int i = 0; i < ALinker.Count() && !driver; ++i)
      if (!ALinker.Part(i)->IsStateDescribing() && ALinker.Part(i)->HasData()) driver = ALinker.Part(i);
    if (!driver) break;
    // The record is used without a null test, so HasData has to agree with TakeFirst about whether
    // a record is left.
    TGClass_Record* first = driver->TakeFirst();
    const QString link = first->GetValue(driver->LinkField);
    partners.clear();
    // A record with an empty link value gets no partners and stands in a row of its own, as empty
    // values would otherwise link unrelated records.
    if (ALinker.Count() >= 2 && !link.isEmpty()) FindPartners(ALinker, *driver, link, partners);
    TGClass_Record* row = rows->AppendRecord();
    // The extra place is for the value of MESCBEGPOFF, which is set in addition to the copied
    // ones.
    qsizetype room = first->ValueCount() + 1;
    for (const auto& partner : partners) room += partner.second->ValueCount();
    row->MEMValues().Reserve(room);
    AddPartValues(*row, *first, driver->PartFieldCnt, driver->SumStrStart, copyExt, firsts);
    // For a driver with an offset field the link value is the offset itself, so it also serves as
    // the depth by which AddInvidRecords sorts the rows.
    if (driver->OffsetField >= 0 && ALinker.MESCBEGPOFF >= 0) row->SetValue(ALinker.MESCBEGPOFF, link);
    for (const auto& [part, match] : partners)
      AddPartValues(*row, *match, part->PartFieldCnt, part->SumStrStart, copyExt, firsts);
  }
  // A depth value outranks the offset set above. The first filled depth column, in the order of
  // the columns, is used, and a row with no depth value keeps what it has.
  if (ALinker.MESCBEGPOFF >= 0 && !ALinker.DepthFields.isEmpty()) {
    for (int r = 0; r < rows->RecordCount(); ++r) {
      TGClass_Record* row = rows->Record(r);
      for (int f : ALinker.DepthFields)
        if (!row->GetValueEmpty(f)) {
          row->SetValue(ALinker.MESCBEGPOFF, row->GetValue(f));
          break;
        }
    }
  }
  return true;
}


bool TGClass_MesdataInvidList::AddInvidRecords(IMesdataObject* AObject, TIDO_Linker& ALinker, const QString& INVID,
                                               const TGClass_PreSelection* PreSelection,
                                               TSVO_InterpretationTypes Options, TGClass_Table& ATable,
                                               const QString& ADatasourceDesc) {
  // Without an object there are no object data to add, and the rows stay in the order in which
  // they were joined, without the sorting at the end.
  if (!AObject) return JoinInvidParts(ALinker, INVID, PreSelection, Options, ATable);
  const qint32 kind = ALinker.INVIDType;
  TGClass_Table* objectTable = kind == 1 ? nullptr : AObject->TableOfType(kind);
  TGClass_Record* master = nullptr;
  // For type 1 the first record of the first general table serves as master, and INVID is not
  // looked up there. The other types need a record of this INVID in the object's table; without
  // one the INVID gives no rows, even if measurements are cached.
  if (kind == 1) {
    const QList<TGClass_TableStructure*> general = AObject->GeneralDataStructures();
    TGClass_Table* first = general.isEmpty() ? nullptr : AObject->TableOfStructure(*general.first());
    if (!first || first->RecordCount() == 0) return false;
    master = first->GetRecord(0);
  } else if (kind == 8 || kind == 9 || kind == 31) {
    if (!objectTable || objectTable->RecordCount() == 0) return false;
    master = objectTable->FindRecordByINVID(INVID);
  } else {
    return false;
  }
  if (!master) return false;
  if (!JoinInvidParts(ALinker, INVID, PreSelection, Options, ATable)) return false;
  TGClass_TableData* rows = ATable.GetTableData();
  // An object without measurements is not an error, so the empty table is returned with true. With
  // tsvo_AddEmptyMesDS it gets one row to carry the object's data. That point is not reached if
  // JoinInvidParts returned false, that is without parts or without a cache entry.
  if (rows->RecordCount() == 0 && !HasOption(Options, tsvo_AddEmptyMesDS)) return true;
  TGClass_Record* emptyRow = nullptr;
  if (rows->RecordCount() == 0) emptyRow = rows->AppendRecord();
  if (ALinker.GenDataStart >= 0) {
    if (kind == 1) {
      int start = ALinker.GenDataStart;
      for (const TGClass_TableStructure* s : AObject->GeneralDataStructures()) {
        const int count = s->FieldDefs()->Count();
        TGClass_Table* table = AObject->TableOfStructure(*s);
        if (table && table->RecordCount() > 0) ATable.AddValuesToAllRecords(*table->GetRecord(0), count, start, false);
        // The position moves on even if the table is missing or empty, to stay in step with the
        // columns laid out by PrepareSummaryStructure. Structures with 5, 8 and 3 fields begin at
        // GenDataStart plus 0, 5 and 13.
        start += count;
      }
    } else {
      ATable.AddValuesToAllRecords(*master, FieldsOf(ATable).Count() - ALinker.GenDataStart, ALinker.GenDataStart,
                                   false);
    }
  }
  // This needs the object's values copied above, as the depth is read from the row itself. The row
  // then has a depth and can be matched to a layer and sorted like the others.
  if (emptyRow && ALinker.MESCBEGPOFF >= 0 && ALinker.ZBegField >= 0)
    emptyRow->SetValue(ALinker.MESCBEGPOFF, emptyRow->GetValue(ALinker.ZBegField));
  // The place of this call matters: it reads the object's top from the rows, so it follows the
  // copying, and it can append rows for layers, so it precedes the sort.
  if (kind == 9) AddSampleLayerDescriptions(*AObject, ALinker, INVID, *master, Options, ATable, ADatasourceDesc);
  // The rows come out part by part, so with offsets they would not be in depth order without this
  // sort; the requested field then comes second. Without offsets the requested field alone
  // decides, and without such a field the order of the join stays.
  if (ALinker.LinkOffsets && ALinker.MESCBEGPOFF >= 0)
    ATable.SortByField(ALinker.MESCBEGPOFF, ALinker.AddSortFieldIndex, false, !ALinker.AddSortFieldSortUp);
  else if (ALinker.AddSortFieldIndex >= 0)
    ATable.SortByField(ALinker.AddSortFieldIndex, -1, !ALinker.AddSortFieldSortUp, false);
  return true;
}

void TGClass_MesdataInvidList::AddSampleLayerDescriptions(IMesdataObject& AObject, const TIDO_Linker& ALinker,
                                                          const QString& INVID, const TGClass_Record& AMaster,
                                                          TSVO_InterpretationTypes Options, TGClass_Table& ATable,
                                                          const QString& ADatasourceDesc) {
  QString name = AObject.GroundDescriptionDescriptor();
  if (name.isEmpty()) return;
  // The text behind the first colon selects another layer class: with the source ->SMPREP:ABC the
  // name becomes the descriptor followed by :ABC.
  if (ADatasourceDesc.startsWith(QLatin1String("->SMPREP:")))
    name += u':' + ADatasourceDesc.mid(ADatasourceDesc.indexOf(u':') + 1);
  TGClass_UGL_Borehole* borehole = AObject.GroundDescriptionBorehole(name);
  if (!borehole || ALinker.MESCBEGPOFF < 0 || ALinker.MESCGEOLDESC < 0) return;
  TGClass_UGL_SampleData* samples = borehole->SampleData();
  if (!samples) return;
  // The flags sit in the layers, which outlast this call. Marks left by an earlier table have to
  // go before the rows are matched, because the last loop takes an unmarked layer for one without
  // measurements.
  samples->ResetWasAddedToReportFlag();
  const bool atTop = HasOption(Options, tsvo_SampleGroundDescriptionAtTop);
  const bool styles = HasOption(Options, tsvo_TranslateSpecialStyleSheets);
  const TGClass_FieldDefs& fields = FieldsOf(ATable);
  // The ground unit of the main layer at the depth (just below it when the depth is the
  // object's own top).
  const auto groundUnit = [&](TGClass_Record& ARow, double ADepth) {
    if (ALinker.ZBegField < 0 || ALinker.SMPGROUNDUNIT < 0 || !borehole->LayerData()) return;
    bool topOK = false;
    const double top = ARow.GetValueReal(ALinker.ZBegField, topOK);
    // Depths less than 0.00005 apart count as equal. With a top of 12.5 and a row at 12.5, the
    // layer is searched at 12.51, which lies within the first layer and not on its boundary.
    const double at = topOK && std::abs(top - ADepth) < 5e-5 ? ADepth + 0.01 : ADepth;
    if (const TGClass_UGL_Layer* main = borehole->LayerData()->FindMainLayerByDepth(at))
      ARow.SetValue(ALinker.SMPGROUNDUNIT, main->GroundUnit());
  };
  const auto layerColumns = [&](TGClass_Record& ARow, TGClass_UGL_Layer& ALayer) {
    ARow.SetValue(ALinker.MESCGEOLDESC, ALayer.Description());
    if (ALinker.SMPGEOLDESC_FROM >= 0) ARow.SetValueReal(ALinker.SMPGEOLDESC_FROM, ALayer.TopSampleLayer(), 2);
    if (ALinker.SMPGEOLDESC_TO >= 0) ARow.SetValueReal(ALinker.SMPGEOLDESC_TO, ALayer.BottomSampleLayer(), 2);
    if (styles) borehole->TranslateSpecialStyles(&ALayer, fields, ARow);
    ALayer.WasAddedToReport = true;
  };
  TGClass_TableData* rows = ATable.GetTableData();
  for (int i = 0; i < rows->RecordCount(); ++i) {
    TGClass_Record& row = *rows->Record(i);
    bool depthOK = false;
    const double depth = row.GetValueReal(ALinker.MESCBEGPOFF, depthOK);
    // A row without a finite depth cannot be assigned to a layer, so its description columns stay
    // as they are.
    if (!depthOK || !std::isfinite(depth)) continue;
    groundUnit(row, depth);
    if (TGClass_UGL_Layer* layer = samples->FindLayerByFromDepth(INVID, depth, atTop)) layerColumns(row, *layer);
  }
  if (!HasOption(Options, tsvo_AddEmptyMesDS)) return;
  // The sample layers without measurements.
  for (const TGClass_UGL_Sample* sample : samples->Samples()) {
    if (sample->INVID().compare(INVID, Qt::CaseInsensitive) != 0 || !sample->LayerData()) continue;
    for (TGClass_UGL_Layer* layer : sample->LayerData()->Layers()) {
      if (layer->WasAddedToReport) continue;
      TGClass_Record& row = *rows->AppendRecord();
      // AddValuesToAllRecords has already run, so a row appended here has to get the object's
      // values by itself. This comes before groundUnit, which compares the depth with the top
      // stored in the row.
      if (ALinker.GenDataStart >= 0)
        row.AddValues(AMaster, AObject.StructureOfType(9) ? AObject.StructureOfType(9)->FieldDefs()->Count() : 0,
                      ALinker.GenDataStart, false);
      row.SetValueReal(ALinker.MESCBEGPOFF, layer->TopSampleLayer(), 2);
      groundUnit(row, layer->TopSampleLayer());
      layerColumns(row, *layer);
    }
  }
}

void TGClass_MesdataInvidList::MakeSummaryTable(TGClass_QuarloObject* QuarloObject, qint32 INVIDType,
                                                const QStringList& INVIDList, const QStringList& DATTYPESList,
                                                const TGClass_PreSelection* PreSelection,
                                                const QString& TableSelectionString, TSVO_InterpretationTypes Options,
                                                TGClass_Table& ResultTable, const QString& ADatasourceDesc,
                                                const QString& AAddSortField, bool ASortFieldSortUp) {
  std::unique_ptr<TMesdataQuarloObject> object;
  // A null object is passed on as null, and the table is then made from the measurements alone.
  if (QuarloObject) object = std::make_unique<TMesdataQuarloObject>(*QuarloObject);
  MakeSummaryTable(object.get(), INVIDType, INVIDList, DATTYPESList, PreSelection, TableSelectionString, Options,
                   ResultTable, ADatasourceDesc, AAddSortField, ASortFieldSortUp);
}

void TGClass_MesdataInvidList::MakeSummaryTable(IMesdataObject* AObject, qint32 INVIDType,
                                                const QStringList& INVIDList, const QStringList& DATTYPESList,
                                                const TGClass_PreSelection* PreSelection,
                                                const QString& TableSelectionString, TSVO_InterpretationTypes Options,
                                                TGClass_Table& ResultTable, const QString& ADatasourceDesc,
                                                const QString& AAddSortField, bool ASortFieldSortUp) {
  // The result loses its rows and its fields first, so the two early returns leave an empty table
  // and not one from an earlier call.
  ResultTable.ClearRecords();
  FieldsOf(ResultTable).FreeAll();
  if (INVIDList.isEmpty()) return;
  TIDO_Linker linker;
  if (!PrepareSummaryStructure(AObject, INVIDType, DATTYPESList, linker, ResultTable, Options)) return;
  linker.AddSortFieldIndex = AAddSortField.isEmpty() ? -1 : FieldsOf(ResultTable).FindFieldIndex(AAddSortField);
  linker.AddSortFieldSortUp = ASortFieldSortUp;
  // The temporary table has the same structure and holds one INVID at a time. AddInvidRecords can
  // therefore fill and sort all of its records without touching those of earlier INVIDs. As a
  // consequence a sort applies within each INVID, and the INVIDs follow each other in the order of
  // INVIDList.
  TQuarloPtr<TGClass_Table> temp = TGClass_Table::CreateRoot();
  temp->GetTableStructure()->AssignClass(ResultTable.GetTableStructure());
  TGClass_TableData* result = ResultTable.GetTableData();
  for (const QString& invid : INVIDList) {
    temp->ClearRecords();
    AddInvidRecords(AObject, linker, invid, PreSelection, Options, *temp, ADatasourceDesc);
    for (TG_Object* item : temp->GetTableData()->DeleteAll()) {
      static_cast<TG_Quarlo*>(item)->ParentQuarlo = result;
      result->Insert(item);
    }
  }
  // The order of the last three steps matters: both selections work on the values as joined, and
  // the interpretation comes after them on the rows that are left.
  if (HasOption(Options, tsvo_MakeLayerSelection))
    CheckDepthSelection(FieldsOf(ResultTable).SAMPLES_GetBestZEndField(linker.LinkOffsets), PreSelection, AObject,
                        ResultTable);
  if (!TableSelectionString.trimmed().isEmpty()) {
    try {
      result->MakeSelection(&FieldsOf(ResultTable), TableSelectionString, u'%', u'_');
    } catch (const std::exception&) {
      // A selection that cannot be evaluated selects nothing (a bad quick-view value must
      // never show unfiltered data); the chart names it in its problem text.
      ResultTable.ClearRecords();
      AddProblem(ResStrFmt(QX_SelectionSelectsNone, {TableSelectionString}));
    }
  }
  if (HasOption(Options, tsvo_DoInterpret)) ResultTable.MakeInterpretation(Options);
}

void TGClass_MesdataInvidList::MakeInvidSummaryTable(IMesdataObject* AObject, qint32 INVIDType, const QString& INVID,
                                                     const QStringList& DATTYPESList,
                                                     const TGClass_PreSelection* PreSelection,
                                                     const QString& TableSelectionString,
                                                     TSVO_InterpretationTypes Options, TGClass_Table& ResultTable) {
  MakeSummaryTable(AObject, INVIDType, QStringList{INVID}, DATTYPESList, PreSelection, TableSelectionString, Options,
                   ResultTable);
}

void TGClass_MesdataInvidList::CheckDepthSelection(int ADepthToField, const TGClass_PreSelection* APreSelection,
                                                   IMesdataObject* AObject, TGClass_Table& AResultTable) const {
  // A missing depth column, a missing object or a pre-selection without depth conditions leaves
  // the table as it is.
  if (ADepthToField < 0 || !AObject) return;
  const QList<TLayerDepthSelector> selection = DepthSelectorsOf(APreSelection);
  if (!AObject->HasDepthSelection(selection)) return;
  // The loop runs from the end, because deleting a record shifts the ones behind it.
  for (int i = AResultTable.RecordCount() - 1; i >= 0; --i)
    if (!AObject->CheckDepthSelection(selection, AResultTable.GetRecord(i)->GetValueReal(ADepthToField)))
      AResultTable.DeleteRecord(i);
}

// --- measurement sondes

namespace {

QString DepthText(double ADepth) {
  if (ADepth == 0.0001) return QStringLiteral("0.0001");
  return QString::number(ADepth, 'f', 4);
}

QString FullDepthText(double ADepth) { return QString::number(ADepth, 'g', 15); }

double LastDepth(const TGClass_Table& ATable, bool& AHas) {
  // The callers compare the last row with the begin of the next interval to see whether the two
  // adjoin, so they have to bring their source rows in ascending depth.
  AHas = ATable.RecordCount() > 0;
  return AHas ? ATable.GetRecord(ATable.RecordCount() - 1)->GetValueReal(0) : 0;
}

// The limit is half of the fourth decimal, the precision of DepthText. Depths closer than that
// count as one, while a step 0.0001 away still counts as another depth.
bool SameDepth(double A, double B) { return std::abs(A - B) < 5e-5; }

// A row with a depth and no value marks where the interval of the next value begins.
void AppendStep(TGClass_Table& ATable, const QString& ADepth) { ATable.AppendRecord()->SetValue(0, ADepth); }

void AppendValueStep(TGClass_Table& ATable, const QString& ADepth, const QString& AValue, const QString& AAngle,
                     const QString& ALabel = QString()) {
  TGClass_Record* r = ATable.AppendRecord();
  // The destination has fixed columns: 0 depth, 1 value, 2 label and 3 angle. An empty label or
  // angle leaves its column unset.
  r->SetValue(0, ADepth);
  r->SetValue(1, AValue);
  if (!ALabel.isEmpty()) r->SetValue(2, ALabel);
  if (!AAngle.isEmpty()) r->SetValue(3, AAngle);
}

// The label of a sonde row: the macro translated by the object (current translation language
// and unit system) with a copy of the source row, its values interpreted unless the rows
// already are; empty without an object or a macro.
QString SondeLabel(IMesdataObject* AObject, const QString& AMacro, const TGClass_Record& ARow,
                   const TGClass_Table& ARows, bool AInterpret = true) {
  if (!AObject || AMacro.isEmpty() || !ARows.GetTableStructure()) return {};
  // The interpretation changes values, so it runs on a copy and the source row keeps its own. Rows
  // from MakeQuerySondi were interpreted by FrameResult already, so AInterpret is false for them
  // and they are not interpreted a second time.
  TQuarloPtr<TGClass_Record> copy = TGClass_Record::CreateRoot();
  copy->AssignValues(ARow);
  if (AInterpret)
    copy->MakeInterpretation(*ARows.GetTableStructure()->FieldDefs(), InterpretationBit(tsvo_DoInterpret));
  return AObject->TranslateRecord(AMacro, 0, QString(), copy.get(), ARows.GetTableStructure(), 1);
}

}  // namespace

void TGClass_MesdataInvidList::AddMesSondiInterval(TGClass_Table& ADestTable, double ABegin, bool ABegValid,
                                                   double AEnd, const QString& AValue, const QString& AAngle,
                                                   TDataSeqDrawType ADrawType, int APunktDarstellung,
                                                   const std::function<bool(double)>& APasses,
                                                   const QString& ALabel) {
  if (!std::isfinite(AEnd)) return;
  bool hasLast = false;
  const double last = LastDepth(ADestTable, hasLast);
  if (!ABegValid || !std::isfinite(ABegin)) {
    // No begin: a step just above the end, then the value at the end.
    AppendStep(ADestTable, FullDepthText(AEnd - 0.0001));
    AppendValueStep(ADestTable, DepthText(AEnd), AValue, AAngle, ALabel);
    return;
  }
  if (!SameDepth(ABegin, AEnd)) {
    // A bar needs its begin and its end. The interval 2 to 3 with value 5 gives a step at 2.0000
    // without a value and then 3.0000 with 5. If the last row is already at 2, the step is left
    // out, so adjoining intervals share one boundary row.
    if (ADrawType == dsqdt_bar || ADrawType == dsqdt_table) {
      if (!APasses(AEnd)) return;
      if (!hasLast || !SameDepth(last, ABegin)) AppendStep(ADestTable, DepthText(ABegin));
      AppendValueStep(ADestTable, DepthText(AEnd), AValue, AAngle, ALabel);
      return;
    }
    // In the other draw types an interval shrinks to one point. For 2 to 3 this is 2.5 with
    // APunktDarstellung 1, 2 with APunktDarstellung 2, and otherwise 3. The depth selection is
    // tested at this point and not at the end of the interval.
    const double point = APunktDarstellung == 1 ? ABegin + (AEnd - ABegin) / 2 : APunktDarstellung == 2 ? ABegin : AEnd;
    if (!APasses(point)) return;
    AppendValueStep(ADestTable, DepthText(point), AValue, AAngle, ALabel);
    return;
  }
  // A point measurement.
  if (!APasses(AEnd)) return;
  // A step above depth 0 would be negative, so the value is written at 0.0001 and no step precedes
  // it.
  if (AEnd == 0) {
    AppendValueStep(ADestTable, DepthText(0.0001), AValue, AAngle, ALabel);
    return;
  }
  // A point becomes a very thin interval: 4.2 gives a step at 4.1999 without a value and then
  // 4.2000 with it.
  if (!hasLast || !SameDepth(last, ABegin)) AppendStep(ADestTable, FullDepthText(AEnd - 0.0001));
  AppendValueStep(ADestTable, DepthText(AEnd), AValue, AAngle, ALabel);
}

void TGClass_MesdataInvidList::AddQuerySondiInterval(TGClass_Table& ADestTable, double ABegin, double AEnd,
                                                     const QString& AValue,
                                                     const std::function<bool(double)>& APasses,
                                                     const QString& ALabel) {
  // A row whose end fails the depth selection writes nothing, not even its step. For the rest the
  // rules are those of a bar in AddMesSondiInterval, but here a point has its step below 0.0001
  // taken from the begin, and there is no angle.
  if (!APasses(AEnd)) return;
  bool hasLast = false;
  const double last = LastDepth(ADestTable, hasLast);
  if (!SameDepth(ABegin, AEnd)) {
    if (!hasLast || !SameDepth(last, ABegin)) AppendStep(ADestTable, DepthText(ABegin));
  } else if (AEnd == 0) {
    AppendValueStep(ADestTable, FullDepthText(0.0001), AValue, QString(), ALabel);
    return;
  } else if (!hasLast || !SameDepth(last, ABegin)) {
    AppendStep(ADestTable, FullDepthText(ABegin - 0.0001));
  }
  AppendValueStep(ADestTable, DepthText(AEnd), AValue, QString(), ALabel);
}

void TGClass_MesdataInvidList::MakeQuerySondi(IMesdataObject* AObject, IMesdataQueryResult* AQuery,
                                              const QString& AMesParamName, const QString& ADepthFieldName,
                                              const QString& AOptionalZBegFieldName,
                                              const QString& AOptionalLabelMacro,
                                              const TGClass_PreSelection* APreSelection,
                                              TGClass_LegendMacros* ALegendMacros, TGClass_Table& ADestTable) {
  if (!AQuery) return;
  TQuarloPtr<TGClass_Table> temp = TGClass_Table::CreateRoot();
  // A failed query, an empty result or a missing depth or value column ends the method before
  // ADestTable and the legend texts are touched.
  if (!AQuery->FrameResult(APreSelection, QString(), InterpretationBit(tsvo_DoInterpret), *temp)) return;
  if (temp->RecordCount() == 0) return;
  const TGClass_FieldDefs& fields = FieldsOf(*temp);
  const int depth = fields.FindFieldIndex(ADepthFieldName);
  const int value = fields.FindFieldIndex(AMesParamName);
  if (depth < 0 || value < 0) return;
  const int beg = AOptionalZBegFieldName.isEmpty() ? -1 : fields.FindFieldIndex(AOptionalZBegFieldName);
  // Has to come before the loop, because AddQuerySondiInterval compares each begin with the last
  // row written.
  temp->SortBySingleField(depth, u'N');
  const QList<TLayerDepthSelector> selection = DepthSelectorsOf(APreSelection);
  const bool hasDepthSelection = AObject && AObject->HasDepthSelection(selection);
  const auto passes = [&](double ADepth) {
    return !hasDepthSelection || AObject->CheckDepthSelection(selection, ADepth);
  };
  for (int i = 0; i < temp->RecordCount(); ++i) {
    const TGClass_Record* r = temp->GetRecord(i);
    bool endOK = false;
    const double e = r->GetValueReal(depth, endOK);
    // If no begin field is named or the named one is not in the result, each row gives a single
    // depth and value, written with the texts of the query and without a step.
    if (beg < 0) {
      if (!endOK || !passes(e)) continue;
      AppendValueStep(ADestTable, r->GetValue(depth), r->GetValue(value), QString(),
                      SondeLabel(AObject, AOptionalLabelMacro, *r, *temp, false));
      continue;
    }
    bool begOK = false;
    const double b = r->GetValueReal(beg, begOK);
    if (!endOK || !begOK || !std::isfinite(b) || !std::isfinite(e)) continue;
    // The label is translated only for a row whose end passes the depth selection, since the row
    // is dropped otherwise and the work would be lost.
    AddQuerySondiInterval(ADestTable, b, e, r->GetValue(value), passes,
                          passes(e) ? SondeLabel(AObject, AOptionalLabelMacro, *r, *temp, false) : QString());
  }
  // Overlapping intervals leave the rows out of order: 0 to 3 followed by 1 to 4 writes the depths
  // 0, 3, 1, 4. Rows that were in ADestTable before are sorted along with the new ones.
  ADestTable.SortBySingleField(0, u'N');
  // The legend texts, with the value field as the X parameter.
  if (ALegendMacros) {
    // A plain name such as ABC is passed as $ABC$, and a name that already starts with a dollar
    // sign is passed unchanged.
    const QString x = AMesParamName.startsWith(u'$') ? AMesParamName : u'$' + AMesParamName + u'$';
    PrepareLegendMacros(AObject, QString(), AQuery, 0, QString(), QStringList(), APreSelection, x, QString(),
                        ALegendMacros, nullptr, *temp);
  }
}

void TGClass_MesdataInvidList::MakeMesSondi(IMesdataObject* AObject, const QString& AMesParamName,
                                            const QString& AOptionalZEndFieldName,
                                            const QString& AOptionalZBegFieldName, const QString& AAngleParam,
                                            const QString& AOptionalLabelMacro,
                                            TSV_DataSequenceSource ADataSequenceSource,
                                            const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                                            const TGClass_PreSelection* APreSelection, int APunktDarstellung,
                                            TGClass_Table& ADestTable, TDataSeqDrawType ADrawType) {
  if (AINVIDList.isEmpty()) return;
  QString depthName = QStringLiteral("DEPTH");
  if (!ADATTYPESList.isEmpty()) depthName = ADATTYPESList.first() + u':' + depthName;
  const bool samplesOrFilters =
      ADataSequenceSource == dsqsource_MESSamples || ADataSequenceSource == dsqsource_MESFilters;
  qint32 kind = 1;
  // Samples use the object table of type 9 and filters that of the object's filter type, or 8
  // without an object. Any other source keeps type 1, the general data.
  if (ADataSequenceSource == dsqsource_MESSamples) kind = 9;
  else if (ADataSequenceSource == dsqsource_MESFilters) kind = AObject ? AObject->FilterTableType() : 8;
  TIDO_Linker linker;
  TQuarloPtr<TGClass_Table> temp = TGClass_Table::CreateRoot();
  // The returned flag is not needed: without a structure the value column is not found, and the
  // tests below end the method.
  PrepareSummaryStructure(AObject, kind, ADATTYPESList, linker, *temp);
  const TGClass_FieldDefs& fields = FieldsOf(*temp);
  const int beg = fields.FindFieldIndex(AOptionalZBegFieldName.isEmpty() ? QStringLiteral("INVZBEG")
                                                                          : AOptionalZBegFieldName);
  const int end = fields.FindFieldIndex(AOptionalZEndFieldName.isEmpty() ? QStringLiteral("INVZEND")
                                                                          : AOptionalZEndFieldName);
  const int value = fields.FindFieldIndex(AMesParamName);
  const int angle = AAngleParam.isEmpty() ? -1 : fields.FindFieldIndex(AAngleParam);
  int depth = -1;
  if (samplesOrFilters) {
    depth = fields.FindFieldIndex(kBegOff);
  } else {
    depth = fields.FindFieldIndex(depthName);
    // For a first data type ABC the column ABC:DEPTH is tried first and then ABC:GDEPTH. The
    // replacement works on a copy, as QString::replace changes the string it is called on.
    if (depth < 0) depth = fields.FindFieldIndex(QString(depthName).replace(QStringLiteral("DEPTH"), QStringLiteral("GDEPTH")));
  }
  // Intervals need an end field that the caller has named and that exists. The default INVZEND
  // alone does not switch them on.
  const bool intervals = !AOptionalZEndFieldName.isEmpty() && end >= 0;
  if (samplesOrFilters) {
    if (beg < 0 || end < 0 || value < 0) return;
    // Samples and filters linked by offset are drawn at their depth column unless intervals are
    // used, so the column has to exist in that case.
    if (linker.LinkOffsets && !intervals && depth < 0) return;
  } else {
    if (value < 0) return;
    if (!intervals && depth < 0) return;
  }
  const QList<TLayerDepthSelector> selection = DepthSelectorsOf(APreSelection);
  const bool hasDepthSelection = AObject && AObject->HasDepthSelection(selection);
  const auto passes = [&](double ADepth) {
    return !hasDepthSelection || AObject->CheckDepthSelection(selection, ADepth);
  };
  QString currentAngle;
  for (const QString& invid : AINVIDList) {
    temp->ClearRecords();
    // With the options at 0, an INVID without measurements gets no row and the values arrive
    // without interpretation; SondeLabel interprets its own copy. The returned flag can be
    // ignored, as a failure leaves the table without rows, which is tested next.
    AddInvidRecords(AObject, linker, invid, APreSelection, 0, *temp);
    if (temp->RecordCount() == 0) continue;
    temp->SortBySingleField(intervals || samplesOrFilters ? end : depth, u'N');
    if (intervals) {
      for (int i = 0; i < temp->RecordCount(); ++i) {
        const TGClass_Record* r = temp->GetRecord(i);
        const double e = r->GetValueReal(end);
        // This spares the translation of a label for a row that is not drawn. AddMesSondiInterval
        // tests once more, at the depth it writes, which is not the end when APunktDarstellung is
        // 1 or 2.
        if (!passes(e)) continue;
        bool begOK = false;
        const double b = beg >= 0 ? r->GetValueReal(beg, begOK) : NAN;
        AddMesSondiInterval(ADestTable, b, beg >= 0 && begOK, e, r->GetValue(value),
                            angle >= 0 ? r->GetValue(angle) : QString(), ADrawType, APunktDarstellung, passes,
                            SondeLabel(AObject, AOptionalLabelMacro, *r, *temp));
      }
    } else if (linker.LinkOffsets || ADataSequenceSource == dsqsource_MESObject) {
      for (int i = 0; i < temp->RecordCount(); ++i) {
        const TGClass_Record* r = temp->GetRecord(i);
        const double d = r->GetValueReal(depth);
        if (!passes(d)) continue;
        AppendValueStep(ADestTable, r->GetValue(depth), r->GetValue(value), angle >= 0 ? r->GetValue(angle) : QString(),
                        SondeLabel(AObject, AOptionalLabelMacro, *r, *temp));
      }
    } else {
      // Samples and filters without offsets give one value per INVID. The search starts at the
      // last row, skips rows without a value, and the first one found is drawn between the begin
      // and end of the object.
      for (int i = temp->RecordCount() - 1; i >= 0; --i) {
        const TGClass_Record* r = temp->GetRecord(i);
        if (r->GetValueEmpty(value)) continue;
        currentAngle = angle >= 0 ? r->GetValue(angle) : QString();
        bool begOK = false;
        const double b = beg >= 0 ? r->GetValueReal(beg, begOK) : NAN;
        AddMesSondiInterval(ADestTable, b, beg >= 0 && begOK, r->GetValueReal(end), r->GetValue(value), currentAngle,
                            ADrawType, APunktDarstellung, passes, SondeLabel(AObject, AOptionalLabelMacro, *r, *temp));
        break;
      }
    }
  }
  // The rows were added INVID by INVID, so they reach one common depth order only here.
  ADestTable.SortBySingleField(0, u'N');
}
