// The details of compare elements (records of a table, values of a record) and the writing
// of the chosen actions into the destination database.
#include <QMap>
#include <stdexcept>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "exchange/conversion/TG_QuarloCompareProcessing.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/Quarlo.ObjectLoadSave.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_Tables.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FormulaOptions.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// This id is passed to TABLES_FindTableClassData, and the result is cast with static_cast to
// TGClass_UGL_ObjectGroundDescription. The id and that cast belong together: another id here would
// need another type at each cast.
constexpr quint16 kObjectGroundDescriptionID = 1270;
constexpr quint16 QX_ValuesChanged = 6156, QX_UpdateComparison = 6163, QX_CompareObjects = 6233,
                  QX_SyncCancelled = 20530;

[[noreturn]] void InternalError(char ALetter) { throw std::logic_error(std::string("IERR:CMPSYNC-") + ALetter); }

TLTO_TabSet TabSet(std::initializer_list<int> ATypes) {
  TLTO_TabSet set;
  for (int t : ATypes) set.set(size_t(t));
  return set;
}

// The state, action and identifiers of every element of a compare object, to be put back
// when an update does not reach the database.
struct TElementSnapshot {
  // One struct serves all element kinds. Fields that an element kind does not have keep their
  // defaults here, and RestoreSnapshot repeats the same casts, so those defaults are never written
  // back.
  TClassCompareState D = ccmpst_Unknown, S = ccmpst_Unknown;
  TCompareElementAction Action = CmpElAction_Nothing;
  qint32 DestID = 0, SourceID = 0;
  QString DestDescriptor, DestVersionDesc, DestValue;
};
using TSnapshot = QHash<TGClass_QuarloCompareElement*, TElementSnapshot>;

// Walks the tree depth first and stores one entry per element, keyed by its raw pointer. The
// snapshot owns nothing, so no element in it may be freed before RestoreSnapshot has run; for that
// reason the update methods collect replaced children in FFreeAfterSave instead of freeing them at
// once.
void TakeSnapshot(const TG_Quarlo* ACollection, TSnapshot& ASnapshot) {
  for (TGClass_QuarloCompareElement* e : ItemsOf<TGClass_QuarloCompareElement>(ACollection)) {
    TElementSnapshot s;
    s.D = e->DestinationCompareState();
    s.S = e->SourceCompareState();
    s.Action = e->ElementAction();
    if (auto* r = QuarloDynCast<TGClass_QuarloCompareElementRecord>(e)) {
      s.DestID = r->DestinationRecordID();
      s.SourceID = r->SourceRecordID();
    }
    if (auto* t = QuarloDynCast<TGClass_QuarloCompareElementTable>(e)) {
      s.DestDescriptor = t->DestinationDescriptor();
      s.DestVersionDesc = t->DestinationLayerVersionDesc();
    }
    if (auto* v = QuarloDynCast<TGClass_QuarloCompareElementRecordValue>(e)) s.DestValue = v->DestValue();
    ASnapshot.insert(e, s);
    TakeSnapshot(e->ChildCompareElements(), ASnapshot);
  }
}

// Puts back only what TakeSnapshot recorded. A new property that an update changes on an element
// must be added to the struct and to both functions, or it would keep its new value after a dry
// run, a cancel or a failed save.
void RestoreSnapshot(const TSnapshot& ASnapshot) {
  for (auto it = ASnapshot.begin(); it != ASnapshot.end(); ++it) {
    TGClass_QuarloCompareElement* e = it.key();
    const TElementSnapshot& s = it.value();
    e->SetCompareStates(s.D, s.S);
    e->SetElementAction(s.Action);
    if (auto* r = QuarloDynCast<TGClass_QuarloCompareElementRecord>(e)) {
      r->SetDestinationRecordID(s.DestID);
      r->SetSourceRecordID(s.SourceID);
    }
    if (auto* t = QuarloDynCast<TGClass_QuarloCompareElementTable>(e)) {
      t->SetDestinationDescriptor(s.DestDescriptor);
      t->SetDestinationLayerVersionDesc(s.DestVersionDesc);
    }
    if (auto* v = QuarloDynCast<TGClass_QuarloCompareElementRecordValue>(e)) v->SetDestValue(s.DestValue);
  }
}

// The stored rows of an object: table descriptor -> record id -> field index -> value.
using TRows = QMap<QString, QMap<qint32, QMap<int, QString>>>;
// Copies the values out as text, so the result stays unchanged while the object is modified
// afterwards. UpdateCompareObject relies on this to hold the rows from before and after in one dry
// run. Only the data tables are read, keyed by record id, so the position of a record in its table
// plays no part.
TRows RowsOf(const TGClass_QuarloObject& AObject) {
  TRows rows;
  for (TGClass_Table* t : ItemsOf<TGClass_Table>(AObject.DataTables())) {
    auto& table = rows[SafeTableDescriptor(*t)];
    for (int i = 0; i < t->RecordCount(); ++i) {
      const TGClass_Record* r = t->GetRecord(i);
      auto& values = table[r->RecordID];
      for (const TMEMClass_RecordValue* v : r->MEMValues().List()) values.insert(v->FieldIndex, v->Value);
    }
  }
  return rows;
}

// Tables known before come first, then those that appear only afterwards. Within a table the
// changed and deleted records come first, by ascending id, followed by the added ones. A field is
// named by its index: if field 3 of record 7 in table T goes from 1.5 to 2, the line reads "T: 7:
// 3: 1.5 -> 2".
QStringList RowDifferences(const TRows& ABefore, const TRows& AAfter) {
  QStringList lines;
  QStringList tables = ABefore.keys();
  for (const QString& t : AAfter.keys())
    if (!tables.contains(t)) tables << t;
  for (const QString& t : tables) {
    const auto before = ABefore.value(t), after = AAfter.value(t);
    for (auto it = before.begin(); it != before.end(); ++it) {
      const QString head = t + QStringLiteral(": ") + QString::number(it.key()) + QStringLiteral(": ");
      if (!after.contains(it.key())) {
        lines << head + QStringLiteral("deleted");
        continue;
      }
      const auto& b = it.value();
      const auto a = after.value(it.key());
      // The fields of both sides are merged, since a record may hold a value on one side only. A
      // field without a value reads as an empty string, so a missing value and an empty one count
      // as equal and give no line.
      QList<int> fields = b.keys();
      for (int f : a.keys())
        if (!fields.contains(f)) fields << f;
      std::sort(fields.begin(), fields.end());
      for (int f : fields)
        if (b.value(f) != a.value(f))
          lines << head + QString::number(f) + QStringLiteral(": ") + b.value(f) + QStringLiteral(" -> ") + a.value(f);
    }
    for (auto it = after.begin(); it != after.end(); ++it)
      if (!before.contains(it.key())) lines << t + QStringLiteral(": ") + QString::number(it.key()) + QStringLiteral(": added");
  }
  return lines;
}

}  // namespace

// Loads two fresh objects on every call. They belong to the returned pair, so tables and records
// taken from them are valid only as long as the pair lives. ATables is passed by value, and the
// type added for versions below does not reach the caller's set.
TGClass_QuarloCompareProcessing::TPair TGClass_QuarloCompareProcessing::LoadComparePair(
    TGClass_QuarloCompareObject& AObj, TLTO_TabSet ATables, const TGClass_QuarloCompareElementTable* ARestrictTo) {
  TPair pair{TGClass_QuarloObject::Database_Create(FDestinationDatabase),
             TGClass_QuarloObject::Database_Create(FSourceDatabase)};
  // A table element's load takes on each side only its table ("$-": none, the side lacks it)
  // and, with a record id, only that record.
  if (ARestrictTo) {
    const auto limit = [](TGClass_QuarloObject& AObject, TClassCompareState AState, const QString& ADescriptor,
                             qint32 ARecordID) {
      AObject.LoadSingleTableDescriptor = AState == ccmpst_MissingClass ? QStringLiteral("$-") : ADescriptor;
      AObject.LoadSingleTableRecordID = AState == ccmpst_MissingClass ? 0 : ARecordID;
    };
    limit(*pair.Dest, ARestrictTo->DestinationCompareState(), ARestrictTo->DestinationDescriptor(),
             ARestrictTo->LoadDestinationRecordID());
    limit(*pair.Source, ARestrictTo->SourceCompareState(), ARestrictTo->SourceDescriptor(),
             ARestrictTo->LoadSourceRecordID());
  }
  // Versions always load with all their tables.
  if (ATables.test(19)) {
    // Type 18 holds the master records of the layer versions, which the version look-ups need
    // beside the type 19 records. This block has to come after the limits set above, because it
    // lifts them again, and before the two loads, which read them.
    ATables.set(18);
    for (TGClass_QuarloObject* o : {pair.Dest.get(), pair.Source.get()}) {
      o->LoadSingleTableDescriptor.clear();
      o->LoadSingleTableRecordID = 0;
    }
  }
  LoadObject(aot_Destination, *pair.Dest, AObj.DestProjectID(), AObj.DestObjectID(), ATables);
  LoadObject(aot_Source, *pair.Source, AObj.SourceProjectID(), AObj.SourceObjectID(), ATables);
  return pair;
}

// On return both tables are set; a side that lacks the table gets an empty one built from the
// element's structure descriptor. Callers can therefore treat a missing table like one without
// records. A table created on the source side exists only in the loaded copy, as only the
// destination object is saved.
void TGClass_QuarloCompareProcessing::FindOrCreateTables(TGClass_QuarloCompareElementTable& AElement, TPair& APair,
                                                         TGClass_Table*& ADest, TGClass_Table*& ASource) {
  ADest = APair.Dest->TABLES_FindTable(AElement.DestinationDescriptor());
  if (!ADest) ADest = APair.Dest->TABLES_CreateObjectTable(AElement.StructureDescriptor());
  if (!ADest) InternalError('A');
  ASource = APair.Source->TABLES_FindTable(AElement.SourceDescriptor());
  if (!ASource) ASource = APair.Source->TABLES_CreateObjectTable(AElement.StructureDescriptor());
  if (!ASource) InternalError('B');
}

void TGClass_QuarloCompareProcessing::FindRecordPair(TGClass_QuarloCompareElementRecord& AElement, TPair& APair,
                                                     TGClass_Table& ADestTable, TGClass_Table& ASourceTable,
                                                     TCompareElementAction AAction, TGClass_Record*& ADest,
                                                     TGClass_Record*& ASource) {
  // These three actions write into a destination record and so may need a new one. With
  // CmpElAction_DeleteDest or CmpElAction_Nothing a missing record stays nullptr, which lets
  // PrepareElementDetails look at a pair without adding anything to it.
  const bool mayCreate = AAction == CmpElAction_Source2Dest || AAction == CmpElAction_Assign ||
                         AAction == CmpElAction_UpdateDetails;
  const auto find = [&](TGClass_Table& table, qint32 id, TClassCompareState state, TGClass_Database* db,
                        bool dest) -> TGClass_Record* {
    // Record id 0 stands for no record and is not looked up.
    TGClass_Record* r = id ? table.FindRecordByRecordID(id) : nullptr;
    if (r) return r;
    // The element says that this side has the record, yet the table does not hold it, so the data
    // changed after the comparison was made. Going on would write from outdated information.
    // During an update the exception ends the whole run and nothing is saved.
    if (state != ccmpst_MissingClass) {
      const QString text = Format(ResStr(QX_ValuesChanged), {u'"' + (db ? db->DatabaseName() : QString()) + u'"'}) +
                           QStringLiteral("\r\n\r\n") + ResStr(QX_UpdateComparison);
      throw EQuarloError::CreateStr(text);
    }
    if (!mayCreate || !dest) return nullptr;
    // A record for the element; only the destination gets one. A main layer gets a layer id
    // of its own, a sub-layer the layer id of its main layer (the record copy leaves
    // "LAYERID" as the new record has it).
    TGClass_Record* created = nullptr;
    if (AElement.RecordType() == CmpRecType_ComponentMainLayer) {
      created = table.CreateLayerRecord(-1, -1);
    } else if (AElement.RecordType() == CmpRecType_ComponentSubLayer) {
      auto* main = AElement.ParentElement<TGClass_QuarloCompareElementRecord>();
      if (!main) InternalError('C');
      // The main layer must already be in the destination table. PrepareLayerVersionUpdate sees to
      // this for version tables by copying a missing main layer before its sub-layer gets here.
      const TGClass_Record* mainRecord = table.FindRecordByRecordID(main->DestinationRecordID());
      if (!mainRecord) InternalError('D');
      created = table.CreateLayerRecord(mainRecord->GetValueInt(table.TableStructure()->GetDepthLayerIDFld()), -1);
    } else {
      created = table.AppendObjectRecord();
    }
    // The id is needed at once, not only on saving: it is stored in the element, and a sub-layer
    // handled later finds its main layer through that DestinationRecordID. If the update fails,
    // the snapshot puts the former id back.
    if (created->RecordID == 0) created->RecordID = table.TableData()->RecordIDs_GetFreeRecordID();
    AElement.SetDestinationRecordID(created->RecordID);
    return created;
  };
  ADest = find(ADestTable, AElement.DestinationRecordID(), AElement.DestinationCompareState(), FDestinationDatabase, true);
  ASource = find(ASourceTable, AElement.SourceRecordID(), AElement.SourceCompareState(), FSourceDatabase, false);
  (void)APair;
}

void TGClass_QuarloCompareProcessing::FillRecordValueElements(TGClass_QuarloCompareElementRecord& AElement,
                                                              TGClass_Table& ATable, TGClass_Record* ADest,
                                                              TGClass_Record* ASource) {
  // The old value elements go first, so opening the same record again does not list its fields
  // twice.
  AElement.RemoveChildCompareElements(TGClass_QuarloCompareElementRecordValue::StaticClass());
  TGClass_TableStructure& structure = *ATable.TableStructure();
  const QList<int> excluded = BuildExcludedFields(structure, AElement.RecordType() == CmpRecType_ComponentSubLayer);
  // The values are shown as an edit control shows them (dictionary fields by their input type).
  if (const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions())
    system->PrepareMaskDictionaryDisplayType(structure);
  const TGClass_FieldDefs* fields = structure.FieldDefs();
  // The fields in the order of their list texts (long name, then the name in brackets).
  QStringList texts;
  fields->GetFieldNamesExt(texts, TLTO_BuildFieldListOptions(0));
  TStringList sorted;
  sorted.SetDuplicates(dupAccept);
  sorted.SetSorted(true);
  // Each text carries its field index as the object pointer, so the index survives the sorting.
  // With the texts "Depth", "Azimuth" and "Bore" at indexes 0, 1 and 2 the order becomes 1, 2, 0;
  // if field 2 is excluded, 1, 0 remains. Duplicates are accepted because two fields may have the
  // same text and both must appear.
  for (int i = 0; i < fields->Count() && i < texts.size(); ++i)
    sorted.AddObject(texts[i], reinterpret_cast<void*>(qintptr(i)));
  QList<int> order;
  for (int k = 0; k < sorted.Count(); ++k) {
    const int i = int(reinterpret_cast<qintptr>(sorted.Objects(k)));
    if (!excluded.contains(i)) order << i;
  }
  // The edit text is for display only. The states below come from comparing the stored values, so
  // two values that look alike in the list can still be marked as different.
  const auto shown = [&](TGClass_Record* ARecord, const TMEMClass_RecordValue* AValue, int AField) {
    return AValue ? ATable.Edit_ContentToEditControl(ARecord, AField) : QString();
  };
  for (int i : order) {
    auto* v = AElement.AddChildElement<TGClass_QuarloCompareElementRecordValue>();
    const TGClass_FieldDef* f = fields->Field(i);
    v->SetFieldIndex(qint16(i));
    v->SetFieldName(f->Field_Name());
    v->SetFieldLong(f->Field_Long());
    v->SetElementName(f->Field_Long().isEmpty() ? f->Field_Name() : f->Field_Long());
    const TMEMClass_RecordValue* d = ADest ? ADest->MEMValues().GetRecordValue(quint16(i)) : nullptr;
    const TMEMClass_RecordValue* s = ASource ? ASource->MEMValues().GetRecordValue(quint16(i)) : nullptr;
    if (d) v->SetDestValue(shown(ADest, d, i));
    if (s) v->SetSourceValue(shown(ASource, s, i));
    // The states always describe the two sides together. A value only in the source gives missing
    // on the destination and new on the source, and the reverse for a value only in the
    // destination. A field without a value on both sides counts as the same.
    if (!d && !s)
      v->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
    else if (!d)
      v->SetCompareStates(ccmpst_MissingClass, ccmpst_NewClass);
    else if (!s)
      v->SetCompareStates(ccmpst_NewClass, ccmpst_MissingClass);
    else if (d->Value != s->Value)
      v->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
    else
      v->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
  }
}

// Each branch loads the objects again instead of using data kept from the comparison, so the
// details show the current database content. For a class element the result is the first item of
// the destination's compare result, not the element that was passed in.
TG_Quarlo* TGClass_QuarloCompareProcessing::PrepareElementDetails(TGClass_QuarloCompareObject* AObj,
                                                                  TGClass_QuarloCompareElement* AElement) {
  if (!AObj || !AElement) return nullptr;
  if (auto* rec = QuarloDynCast<TGClass_QuarloCompareElementRecord>(AElement)) {
    if (rec->RecordType() == CmpRecType_GeneralData) {
      TPair pair = LoadComparePair(*AObj, TabSet({1}));
      // General data is not stored as a table here, so a temporary one is built with the
      // destination's structure and one record for each side. Both records share that structure,
      // which makes equal field indexes comparable.
      TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
      pair.Dest->GENDATA_BuildTableStructure(*table->TableStructureInstance());
      TGClass_Record* d = table->AppendRecord();
      pair.Dest->GENDATA_BuildRecord(table.get(), d);
      TGClass_Record* s = table->AppendRecord();
      pair.Source->GENDATA_BuildRecord(table.get(), s);
      FillRecordValueElements(*rec, *table, d, s);
      return rec;
    }
    auto* tableElement = rec->ParentElement<TGClass_QuarloCompareElementTable>();
    if (!tableElement) return nullptr;
    // The record ids are handed to the table element because LoadComparePair reads its limits from
    // there; the load then takes just this record. They stay set afterwards, which is why the
    // table branch below resets them to 0 before it lists all records.
    tableElement->SetLoadDestinationRecordID(rec->DestinationRecordID());
    tableElement->SetLoadSourceRecordID(rec->SourceRecordID());
    TPair pair = LoadComparePair(*AObj, TabSet({tableElement->TableType()}), tableElement);
    TGClass_Table *dt = nullptr, *st = nullptr;
    FindOrCreateTables(*tableElement, pair, dt, st);
    TGClass_Record *d = nullptr, *s = nullptr;
    // CmpElAction_Nothing keeps the look-up from creating a destination record: a side without the
    // record gives nullptr, and its values are shown as missing.
    FindRecordPair(*rec, pair, *dt, *st, CmpElAction_Nothing, d, s);
    FillRecordValueElements(*rec, *dt, d, s);
    return rec;
  }
  if (auto* cls = QuarloDynCast<TGClass_QuarloCompareElementClass>(AElement)) {
    // Only one class detail view exists at a time, so the results and objects of the former one
    // are released before new ones are loaded.
    ClearClassDetails();
    // A temporary table element that only carries the descriptor, so that the load can be limited
    // to the one table of this class element.
    TQuarloPtr<TGClass_QuarloCompareElementTable> only = TGClass_QuarloCompareElementTable::CreateRoot();
    only->SetDestinationDescriptor(cls->Descriptor());
    only->SetSourceDescriptor(cls->Descriptor());
    TPair pair = LoadComparePair(*AObj, TabSet({cls->TableType()}), only.get());
    TG_Quarlo *dq = nullptr, *sq = nullptr;
    LoadClassDataPair(*cls, pair, dq, sq);
    const auto descriptionOf = [&](TG_Quarlo* AGround) {
      TGClass_UGL_Boreholes* list = static_cast<TGClass_UGL_ObjectGroundDescription*>(AGround)->UGL_Boreholes();
      // If a side has no description of this type, an empty one is added to its loaded copy, so
      // the comparison has two objects to work on. This does not reach the database, as these
      // copies are never saved.
      TGClass_UGL_Borehole* b = list->FindByDescriptionTypeMacro(cls->SearchID());
      if (!b) {
        b = AddItemOf<TGClass_UGL_Borehole>(list);
        b->SetDescriptionTypeMacro(cls->SearchID());
      }
      b->BuildGUIDS(true);
      return b;
    };
    TGClass_UGL_Borehole* d = descriptionOf(dq);
    TGClass_UGL_Borehole* s = descriptionOf(sq);
    // The descriptions d and s lie inside these two objects. Moving the ownership into the members
    // keeps them alive for the open view; left in the pair, they would be destroyed when this
    // method returns.
    FDetailDestinationQuarloClass = std::move(pair.Dest);
    FDetailSourceQuarloClass = std::move(pair.Source);
    FCompareDestinationClass = TGClass_QuarloCompareResult::CreateRoot();
    FCompareSourceClass = TGClass_QuarloCompareResult::CreateRoot();
    Compare_CompareClasses(d, s, FCompareDestinationClass.get(), FCompareSourceClass.get());
    return FCompareDestinationClass->CollectionItemClass(0);
  }
  if (auto* table = QuarloDynCast<TGClass_QuarloCompareElementTable>(AElement)) {
    table->SetLoadDestinationRecordID(0);
    table->SetLoadSourceRecordID(0);
    TPair pair = LoadComparePair(*AObj, TabSet({table->TableType()}), table);
    TGClass_Table *dt = nullptr, *st = nullptr;
    FindOrCreateTables(*table, pair, dt, st);
    table->RemoveChildCompareElements(TGClass_QuarloCompareElement::StaticClass());
    const TGClass_TableStructure& structure = *dt->TableStructure();
    if (structure.LayerHasComponents()) {
      CompareLayerTables(*pair.Dest, *pair.Source, *dt, *st, table);
      return table;
    }
    const QList<int> excluded = BuildExcludedFields(structure, false);
    TCollectionSyncItems pairs;
    const int depth = GetDepthFieldIndex(structure);
    PairRecords(*dt, *st, BuildRecordKeyItems(structure, false), BuildDepthTextMacro(structure), depth, pairs);
    // PairRecords puts the records found only in the source at the end. Sorting by depth moves
    // them to their place: destination depths 1 and 3 with a source-only depth 2 are paired as 1,
    // 3, 2 and listed as 1, 2, 3. Without a depth field the pairing order stays.
    if (depth >= 0) pairs.ReSort();
    for (TCollectionSyncItem* p : pairs.List()) AddRecordElement(*p, structure, excluded, table);
    return table;
  }
  return nullptr;
}

void TGClass_QuarloCompareProcessing::ClearClassDetails() {
  // Each member is taken out first, then freed.
  TQuarloPtr<TGClass_QuarloCompareResult> d = std::move(FCompareDestinationClass), s = std::move(FCompareSourceClass);
  // The compare results are freed before the objects whose descriptions they were built from. As
  // the members are already empty by then, code that runs during the freeing finds no
  // half-destroyed results or objects through them.
  d.reset();
  s.reset();
  TQuarloPtr<TGClass_QuarloObject> od = std::move(FDetailDestinationQuarloClass),
                                   os = std::move(FDetailSourceQuarloClass);
}

// Both descriptions belong to the objects in APair and must not be used after it is gone. The
// table is found or created on each side first, so that the class data is looked up on an existing
// table.
void TGClass_QuarloCompareProcessing::LoadClassDataPair(TGClass_QuarloCompareElementClass& AElement, TPair& APair,
                                                        TG_Quarlo*& ADest, TG_Quarlo*& ASource) {
  TQuarloPtr<TGClass_QuarloCompareElementTable> table = TGClass_QuarloCompareElementTable::CreateRoot();
  table->SetTableType(AElement.TableType());
  table->SetDestinationDescriptor(AElement.Descriptor());
  table->SetSourceDescriptor(AElement.Descriptor());
  TGClass_Table *dt = nullptr, *st = nullptr;
  FindOrCreateTables(*table, APair, dt, st);
  ADest = APair.Dest->TABLES_FindTableClassData(AElement.Descriptor(), kObjectGroundDescriptionID);
  if (!ADest) InternalError('H');
  ASource = APair.Source->TABLES_FindTableClassData(AElement.Descriptor(), kObjectGroundDescriptionID);
  if (!ASource) InternalError('I');
}

void TGClass_QuarloCompareProcessing::UpdateClassElement(TGClass_QuarloCompareElementClass& AElement, TPair& APair) {
  TG_Quarlo *dq = nullptr, *sq = nullptr;
  LoadClassDataPair(AElement, APair, dq, sq);
  TGClass_UGL_Boreholes* dest = static_cast<TGClass_UGL_ObjectGroundDescription*>(dq)->UGL_Boreholes();
  TGClass_UGL_Boreholes* source = static_cast<TGClass_UGL_ObjectGroundDescription*>(sq)->UGL_Boreholes();
  TGClass_UGL_Borehole* d = dest->FindByDescriptionTypeMacro(AElement.SearchID());
  if (AElement.ElementAction() == CmpElAction_DeleteDest) {
    if (d) d->RemoveFromCollection();
  } else if (AElement.ElementAction() != CmpElAction_Nothing) {
    if (TGClass_UGL_Borehole* s = source->FindByDescriptionTypeMacro(AElement.SearchID())) {
      if (!d) d = AddItemOf<TGClass_UGL_Borehole>(dest);
      d->AssignClass(s);
      // Source and copy lie in the same database in this case, so the GUIDs of the copy are
      // rebuilt. UpdateTableElement likewise gives copied records a new "QUARLOGUID" when both
      // databases are the same.
      if (FDestinationDatabase == FSourceDatabase) d->BuildGUIDS(false);
    }
  }
  if (TGClass_Table* t = APair.Dest->TABLES_FindTable(AElement.Descriptor())) t->TableData()->WasUpdateC = true;
  AElement.SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
}

void TGClass_QuarloCompareProcessing::CloseRecordCompareView(TGClass_QuarloCompareElementRecord* ARecord) {
  if (!ARecord) return;
  ARecord->RemoveChildCompareElements(TGClass_QuarloCompareElementRecordValue::StaticClass());
  ARecord->TreeViewUI_RefreshImage();
  // Both sides missing is the mark UpdateRecordValues leaves on a deleted record. Its element
  // stays in the tree while the view is open and is freed here, so the caller must not use ARecord
  // after this call.
  if (ARecord->DestinationCompareState() == ccmpst_MissingClass && ARecord->SourceCompareState() == ccmpst_MissingClass)
    ARecord->RemoveAndFree();
}

// Works on the loaded copy and on the compare element together; the database is not touched before
// the save in UpdateCompareObject. ADest and ASource may be nullptr when a side has no such
// record.
void TGClass_QuarloCompareProcessing::UpdateRecordValues(TGClass_QuarloCompareElementRecord& AElement,
                                                         TGClass_Table& ATable, TGClass_Record* ADest,
                                                         TGClass_Record* ASource) {
  switch (AElement.ElementAction()) {
    case CmpElAction_UpdateDetails: {
      if (!ADest) return;
      // Here the decision lies with each value element, not with the record: only children with an
      // action of their own are written, and the others keep their value and their state. The
      // value elements must therefore have been built by PrepareElementDetails before.
      for (TGClass_QuarloCompareElement* c : AElement.ChildClassElements(TGClass_QuarloCompareElementRecordValue::StaticClass()).ToList()) {
        auto* v = static_cast<TGClass_QuarloCompareElementRecordValue*>(c);
        if (v->ElementAction() == CmpElAction_Source2Dest) {
          ADest->SetValue(v->FieldIndex(), ASource ? ASource->GetValue(v->FieldIndex()) : QString());
          // The value is read back from the destination record, so the element shows what the
          // record now holds. For a source without this record that is the empty string written
          // just above.
          v->SetDestValue(ADest->GetValue(v->FieldIndex()));
        } else if (v->ElementAction() == CmpElAction_DeleteDest) {
          ADest->SetValue(v->FieldIndex(), QString());
          v->SetDestValue(QString());
        } else {
          continue;
        }
        ADest->SetRecordState(trst_update);
        v->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
      }
      AElement.CheckRecordSameClassState();
      return;
    }
    case CmpElAction_Source2Dest:
    case CmpElAction_Assign: {
      if (!ADest || !ASource) return;
      const TGClass_FieldDefs* fields = ATable.TableStructure()->FieldDefs();
      // Fields 0 and 1 and the three names below keep what the destination record has. Copying
      // "LAYERID" would tie a new sub-layer to the layer id of the source instead of that of its
      // main layer in the destination. Names are put in upper case first, so their spelling in the
      // structure does not matter.
      for (int i = 2; i < fields->Count(); ++i) {
        const QString name = fields->Field(i)->Field_Name().toUpper();
        if (name == u"QUARLOGUID" || name == u"INTV" || name == u"LAYERID") continue;
        ADest->SetValue(i, ASource->GetValue(i));
      }
      ADest->SetRecordState(trst_update);
      AElement.AfterFullUpdateRecord(ccmpst_SameClass);
      return;
    }
    case CmpElAction_DeleteDest:
      if (ADest) ATable.DeleteObjectRecord(ADest);
      AElement.AfterFullUpdateRecord(ccmpst_SameClass);
      // Set after AfterFullUpdateRecord so that missing on both sides is the final state;
      // CloseRecordCompareView recognises a deleted record by it.
      AElement.SetCompareStates(ccmpst_MissingClass, ccmpst_MissingClass);
      return;
    case CmpElAction_Nothing: return;
  }
}

bool TGClass_QuarloCompareProcessing::PrepareLayerVersionUpdate(TGClass_QuarloCompareElementRecord& AElement,
                                                                TPair& APair) {
  auto* tableElement = AElement.ParentElement<TGClass_QuarloCompareElementTable>();
  if (!tableElement) return false;
  const TCompareElementAction action = AElement.ElementAction();
  if (action == CmpElAction_DeleteDest) {
    // A deleted master record takes its version's records with it.
    if (tableElement->TableType() == 18 && AElement.RecordType() == CmpRecType_Master)
      if (TGClass_QuarloCompareElementTable* versionTable = tableElement->GetLayerVersionTable()) {
        // UpdateTableElement reads the action from the element, so it is set just for this call
        // and reset afterwards. The version's records are emptied while the master record still
        // exists; returning false then lets UpdateRecordElement delete the master record itself.
        versionTable->SetElementAction(CmpElAction_DeleteDest);
        UpdateTableElement(*versionTable, APair);
        versionTable->SetElementAction(CmpElAction_Nothing);
      }
    return false;
  }
  if (action != CmpElAction_Source2Dest && action != CmpElAction_Assign && action != CmpElAction_UpdateDetails)
    return false;
  bool handled = false;
  TGClass_QuarloCompareElementTable* versionToAdd = nullptr;
  // Two cases lead to adding a version. For a missing master record, adding the version already
  // writes that record, so the element is done. For a record inside a version the destination
  // lacks, adding the version is only the preparation, and the record itself still has to be
  // updated.
  if (tableElement->TableType() == 18 && AElement.DestinationCompareState() == ccmpst_MissingClass) {
    versionToAdd = tableElement;
    handled = true;
  } else if (tableElement->TableType() == 19) {
    auto* versionElement = tableElement->ParentElement<TGClass_QuarloCompareElementTable>();
    if (versionElement && !APair.Dest->LAYERS_FindLayerVersionMasterRecord(versionElement->DestinationLayerVersionDesc()))
      versionToAdd = versionElement;
  }
  if (versionToAdd) {
    // The destination numbers the version anew (after its highest one).
    const QString added = APair.Dest->LAYERS_AddSourceVersion(APair.Source.get(), versionToAdd->SourceLayerVersionDesc());
    if (added.isEmpty()) {
      handled = false;  // the source has no such version: the record is updated as any other
    } else {
      // The destination may number the version differently from the source. Both elements must
      // carry the new descriptor from here on, because FindOrCreateTables looks up the destination
      // table by it and would otherwise not find the version just added.
      versionToAdd->SetDestinationLayerVersionDesc(added);
      if (TGClass_QuarloCompareElementTable* versionTable = versionToAdd->GetLayerVersionTable())
        versionTable->SetDestinationDescriptor(added);
      TGClass_Record* master = APair.Dest->LAYERS_FindLayerVersionMasterRecord(added);
      if (TGClass_Table* masters = APair.Dest->CATTABS_FindMasterTable(CatT_LayerDescription)) {
        // The master element below stores this id, and 0 would mean that there is no record, so a
        // free id is assigned first.
        if (master && master->RecordID == 0) master->RecordID = masters->TableData()->RecordIDs_GetFreeRecordID();
        masters->TableData()->WasUpdateC = true;
      }
      if (TGClass_QuarloCompareElementRecord* masterElement = versionToAdd->GetLayerVersionMasterRecord()) {
        if (master) masterElement->SetDestinationRecordID(master->RecordID);
        masterElement->AfterFullUpdateRecord(ccmpst_SameClass);
      }
      versionToAdd->CheckCompareState();
    }
  }
  if (AElement.RecordType() == CmpRecType_ComponentSubLayer && tableElement->TableType() == 19)
    if (auto* main = AElement.ParentElement<TGClass_QuarloCompareElementRecord>();
        main && main->DestinationCompareState() == ccmpst_MissingClass) {
      // The main layer is copied by a nested UpdateRecordElement call, which also sets its
      // destination record id; FindRecordPair needs that id to create the sub-layer. The nesting
      // ends there, since a main layer is not a sub-layer and does not enter this block again.
      main->SetElementAction(CmpElAction_Source2Dest);
      UpdateRecordElement(*main, APair);
      main->SetElementAction(CmpElAction_Nothing);
    }
  return handled;
}

// The preparation has to run first, as it can change the destination descriptor by which the
// tables are then looked up. Its result true means that the record has already been written along
// with its version, and a second update would be one too many.
void TGClass_QuarloCompareProcessing::UpdateRecordElement(TGClass_QuarloCompareElementRecord& AElement, TPair& APair) {
  if (PrepareLayerVersionUpdate(AElement, APair)) return;
  auto* tableElement = AElement.ParentElement<TGClass_QuarloCompareElementTable>();
  if (!tableElement) return;
  TGClass_Table *dt = nullptr, *st = nullptr;
  FindOrCreateTables(*tableElement, APair, dt, st);
  TGClass_Record *d = nullptr, *s = nullptr;
  FindRecordPair(AElement, APair, *dt, *st, AElement.ElementAction(), d, s);
  UpdateRecordValues(AElement, *dt, d, s);
  dt->TableData()->WasUpdateC = true;
  // A record of a layer-description version: the layer summary the save writes follows it.
  if (tableElement->TableType() == 19) APair.Dest->TTABS_UpdateSummaryTable(CatT_LayerDescription);
  tableElement->CheckCompareState();
}

void TGClass_QuarloCompareProcessing::UpdateGeneralData(TGClass_QuarloCompareElementRecord& AElement, TPair& APair) {
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  APair.Dest->GENDATA_BuildTableStructure(*table->TableStructureInstance());
  TGClass_Record* d = table->AppendRecord();
  APair.Dest->GENDATA_BuildRecord(table.get(), d);
  TGClass_Record* s = table->AppendRecord();
  APair.Source->GENDATA_BuildRecord(table.get(), s);
  UpdateRecordValues(AElement, *table, d, s);
  const TGClass_FieldDefs* fields = table->TableStructure()->FieldDefs();
  // The action changed only the temporary record d. Its fields are written back to the destination
  // object here, the unchanged ones with the value they already had.
  for (int i = 0; i < fields->Count(); ++i)
    APair.Dest->GENDATA_SetFieldContent(fields->Field(i)->Field_Name(), d->GetValue(i), true, false);
}

// Replaces the content of a whole table instead of matching single records: the destination's
// records are cleared and each source record is copied into a new one. Version tables of type 19
// need their master record first and follow their own path for deleting.
void TGClass_QuarloCompareProcessing::UpdateTableElement(TGClass_QuarloCompareElementTable& AElement, TPair& APair) {
  qint32 versionNumber = -1;
  if (AElement.TableType() == 19) {
    const TCompareElementAction action = AElement.ElementAction();
    auto* versionElement = AElement.ParentElement<TGClass_QuarloCompareElementTable>();
    if (action == CmpElAction_DeleteDest) {
      if (!versionElement) InternalError('G');
      if (TGClass_Table* t = APair.Dest->TABLES_FindTable(versionElement->DestinationLayerVersionDesc())) {
        t->ClearRecords();
        t->TableData()->WasUpdateC = true;
      }
    }
    // Nothing is copied in these two cases. The child elements describe records that are no longer
    // shown one by one, but they are only noted for freeing, since the snapshot still points to
    // them until the save has succeeded.
    if (action == CmpElAction_Nothing || action == CmpElAction_DeleteDest) {
      APair.Dest->TTABS_UpdateSummaryTable(CatT_LayerDescription);
      for (TGClass_QuarloCompareElement* c : AElement.ChildElements()) FFreeAfterSave << c;
      AElement.SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
      return;
    }
    if (!versionElement) InternalError('E');
    // Without a master record the version does not exist in the destination yet. Updating the
    // master element adds it through PrepareLayerVersionUpdate, which also renews the descriptors
    // read below; the version number and the tables must therefore be fetched after this block.
    if (!APair.Dest->LAYERS_FindLayerVersionMasterRecord(versionElement->DestinationLayerVersionDesc())) {
      TGClass_QuarloCompareElementRecord* masterElement = versionElement->GetLayerVersionMasterRecord();
      if (!masterElement) InternalError('F');
      masterElement->SetElementAction(CmpElAction_Source2Dest);
      UpdateRecordElement(*masterElement, APair);
      masterElement->SetElementAction(CmpElAction_Nothing);
    }
    // The number of the version as the destination has it (a version added just now has a
    // new one).
    versionNumber = TGClass_QuarloObject::CATTABS_GetTableVersion(versionElement->DestinationLayerVersionDesc());
  }
  TGClass_Table *dt = nullptr, *st = nullptr;
  FindOrCreateTables(AElement, APair, dt, st);
  dt->ClearRecords();
  const bool oneDatabase = FDestinationDatabase == FSourceDatabase;
  const int guid = dt->FindFieldIndex(QStringLiteral("QUARLOGUID"));
  for (int i = 0; i < st->RecordCount(); ++i) {
    TGClass_Record* r = dt->AppendObjectRecord();
    // The new record's own id is kept aside and put back after the values are assigned, so that a
    // copied record never ends up with the id it has in the source.
    const qint32 id = r->RecordID;
    r->AssignValues(*st->GetRecord(i));
    r->RecordID = id;
    if (oneDatabase && guid >= 0) r->SetValue(guid, NewGuidText());
    // Field 2 of a version's records holds the version number, and the copied value is that of the
    // source. If source version 3 is kept as version 6 in the destination, each copied record gets
    // 6 here. For other tables versionNumber is -1 and the field stays as copied.
    if (versionNumber >= 0) r->SetValue(2, QString::number(versionNumber));
  }
  dt->TableData()->WasUpdateC = true;
  if (AElement.TableType() == 19) APair.Dest->TTABS_UpdateSummaryTable(CatT_LayerDescription);
  for (TGClass_QuarloCompareElement* c : AElement.ChildElements()) FFreeAfterSave << c;
  AElement.SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
}

// The steps depend on their order: collect the table types, take the snapshot, load, apply each
// action to the loaded copy, calculate the formulas, and then either list the differences or save.
// Until the save, all changes are in memory, so leaving early needs no undoing in the database.
void TGClass_QuarloCompareProcessing::UpdateCompareObject(TGClass_QuarloCompareObject* AObj,
                                                          const TQuarloCompareElementList& AUpdateElements,
                                                          TCompareDryRun* ADryRun) {
  if (!AObj) return;
  // Only the table types that the listed elements belong to are loaded, besides type 1, which is
  // always included. An action that touches a table of another type would find it empty, so a new
  // element kind must add its type here.
  TLTO_TabSet tables = TabSet({1});
  for (TGClass_QuarloCompareElement* e : AUpdateElements) {
    if (auto* r = QuarloDynCast<TGClass_QuarloCompareElementRecord>(e)) {
      if (auto* t = r->ParentElement<TGClass_QuarloCompareElementTable>()) tables.set(size_t(quint8(t->TableType())));
    } else if (auto* t = QuarloDynCast<TGClass_QuarloCompareElementTable>(e)) {
      tables.set(size_t(quint8(t->TableType())));
    } else if (auto* c = QuarloDynCast<TGClass_QuarloCompareElementClass>(e)) {
      tables.set(size_t(quint8(c->TableType())));
    }
  }
  TSnapshot snapshot;
  TakeSnapshot(AObj->CompareElements(), snapshot);
  FFreeAfterSave.clear();
  TProgressScope progress(QX_CompareObjects, qint32(AUpdateElements.size()), qxaOpt_AllowCancel);
  // Cleared before the work starts, so that a cancel left over from an earlier action does not
  // stop this one.
  ActionCancelRequested = false;
  try {
    TPair pair = LoadComparePair(*AObj, tables);
    // The rows must be read before the first element is applied, because the updates change
    // pair.Dest in place.
    const TRows before = ADryRun ? RowsOf(*pair.Dest) : TRows();
    for (TGClass_QuarloCompareElement* e : AUpdateElements) {
      if (auto* r = QuarloDynCast<TGClass_QuarloCompareElementRecord>(e)) {
        if (r->RecordType() == CmpRecType_GeneralData)
          UpdateGeneralData(*r, pair);
        else
          UpdateRecordElement(*r, pair);
      } else if (auto* t = QuarloDynCast<TGClass_QuarloCompareElementTable>(e)) {
        UpdateTableElement(*t, pair);
      } else if (auto* c = QuarloDynCast<TGClass_QuarloCompareElementClass>(e)) {
        UpdateClassElement(*c, pair);
      }
      TProgressScope::Step(e->ElementName());
      // Checked after each element, the last one included, so a cancel is still honoured until the
      // save begins. It is raised as an exception to share the restoring in the catch block with
      // real failures.
      if (ActionCancelRequested) throw EQuarloError::CreateRes(QX_SyncCancelled);
    }
    // The formulas are calculated after all elements are applied and before the dry run branches
    // off, so its lines also include calculated values that change as a result.
    pair.Dest->TABLES_CalculateObjectFormulas(TFormulaCalculationOptions((1u << trecfcopt_ObjectTable) |
                                                                         (1u << trecfcopt_ObjectIgnoreEventFields)));
    if (ADryRun) {
      ADryRun->Lines = RowDifferences(before, RowsOf(*pair.Dest));
      RestoreSnapshot(snapshot);
      FFreeAfterSave.clear();
      return;
    }
    TGClass_DBData_Object& access = *FDestinationDBData_Object;
    const TPJO_SaveLOCOptions options = SaveLOCBit(slo_CalcUpdateFlags) | SaveLOCBit(slo_History);
    if (CompareDataAccess().Save)
      CompareDataAccess().Save(*FDestinationDatabase, access, *pair.Dest);
    else
      access.OBJECT_SaveData(*FDestinationDatabase, *pair.Dest, options);
  } catch (...) {
    // Restoring comes before the list is cleared and the exception is passed on. The children
    // noted for freeing are still in the tree and remain there, because nothing was saved.
    RestoreSnapshot(snapshot);
    FFreeAfterSave.clear();
    throw;
  }
  // Only now, with the save done, is the snapshot no longer needed and the replaced child elements
  // can be freed.
  for (TGClass_QuarloCompareElement* c : FFreeAfterSave) c->RemoveAndFree();
  FFreeAfterSave.clear();
}

// Runs a single element through the full update, with its own load, snapshot and save. For several
// elements one UpdateCompareObject call with a list saves them together, while separate calls
// could leave only some of them stored.
void TGClass_QuarloCompareProcessing::UpdateCompareElement(TGClass_QuarloCompareElement* ACompareElement) {
  if (!ACompareElement) return;
  TGClass_QuarloCompareObject* obj = ACompareElement->CompareObject();
  if (!obj) return;
  UpdateCompareObject(obj, {ACompareElement});
}

void TGClass_QuarloCompareProcessing::AfterUpdateRecords(TGClass_QuarloCompareElementTable* ATable) {
  if (!ATable) return;
  // The elements of deleted records are removed first, so that the state of the table is then
  // worked out from the remaining ones.
  ATable->RemoveDeletedDestChilds();
  ATable->CheckCompareState();
}
