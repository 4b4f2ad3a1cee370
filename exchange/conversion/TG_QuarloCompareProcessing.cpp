/*
 * Loads objects of a destination and a source database, pairs them and builds a tree of their
 * differences. AddObjectsFromQOM fills the two lists with lightly loaded objects,
 * AutoConnectObjects or ManualConnectObjects turns list entries into pairs, and AddCompareObjects
 * loads each pair in full and adds what differs. Records are paired by a key, depth or sub-layer
 * counter, and then compared field by field without the excluded fields. In the tree, "new" marks
 * the side that holds an item and "missing" the side that lacks it. The pairs refer to entries of
 * the lists, so a pair has to go before its list entry does.
 */
#include "exchange/conversion/TG_QuarloCompareProcessing.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "base/Quarlo.Progress.h"
#include "base/SysFormat.h"
#include "database/QXO_BASE.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_LinkIdents.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_GenDataContent.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_SharedObjectTypeScope.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_Tables.h"
#include "project/TG_Database.h"
#include "project/TG_ObjectRegistry.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 kObjectGroundDescriptionID = 1270, kBoreholeGroundDescriptionID = 539;
constexpr quint16 QX_Layerdata = 1158, QX_LoadingObjects = 2110, QX_GeneralData = 2142, QX_CompareObjects = 6233,
                  QX_ListHasOtherDatabase = 6239, QX_OnlySameDatabase = 6240, QX_AlreadyInList = 6241,
                  QX_NotSupported = 6242, QX_InOppositeList = 6243, QX_DefinitionDiffers = 6244,
                  QX_TypeDiffers = 6251, QX_CannotCompare = 6252, QX_Manual = 7497;

// The loads of a pass on one database read in one read transaction for a batch of objects
// at a time (see TQXOReadScope): the file's read lock is taken and the structure checked
// once a batch instead of once an object, and another connection that wants to write waits
// at most for one batch's loads.
class TBatchedReadScope {
 public:
  // Without a database the link is null and Next does nothing.
  explicit TBatchedReadScope(TGClass_Database* ADatabase) : FLink(ADatabase ? ADatabase->QXODatabase() : nullptr) {}
  // Before each object's load.
  void Next() {
    if (!FLink) return;
    // The call that opens a batch counts as its first load: calls 1 to 32 share one transaction,
    // call 33 opens the next.
    if (FScope && FLoads < kLoadsPerBatch) {
      ++FLoads;
      return;
    }
    // The old scope must end before the new one is made. A plain assignment would build the new
    // scope first, the two would overlap and a waiting writer would get no gap between batches.
    FScope.reset();
    FScope = std::make_unique<TQXOReadScope>(*FLink);
    FLoads = 1;
  }

 private:
  static constexpr int kLoadsPerBatch = 32;
  TQXODatabase* FLink;
  std::unique_ptr<TQXOReadScope> FScope;
  int FLoads = 0;
};

// One set of hooks for the whole process, created at first use. An empty hook means that the
// database is asked directly.
TCompareDataAccess& DataAccess() {
  static TCompareDataAccess access;
  return access;
}

// A hook takes precedence over the registry. An object without a registry item yields an empty
// type.
QString StoredObjectType(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID) {
  if (DataAccess().ObjectType) return DataAccess().ObjectType(ADatabase, AProjectID, AObjectID);
  TObjectLOCRegistryItem* item = ADatabase.OBJECT_LOCRegistryItemNeeded(AProjectID, AObjectID);
  return item ? item->ObjectType() : QString();
}

// Sets one bit per table type, so {1, 2, 18, 19} selects those four types for a load.
TLTO_TabSet TabSet(std::initializer_list<int> ATypes) {
  TLTO_TabSet set;
  for (int t : ATypes) set.set(size_t(t));
  return set;
}

// The stored value of a field, or none.
const QString* StoredValue(const TGClass_Record* ARecord, int AFieldIndex) {
  // The range test protects the cast to 16 bits: index 65536 would otherwise turn into field 0.
  // The pointer refers into the record and is good only while that value stays there.
  if (!ARecord || AFieldIndex < 0 || AFieldIndex > 0xFFFF) return nullptr;
  const TMEMClass_RecordValue* v = ARecord->MEMValues().GetRecordValue(quint16(AFieldIndex));
  return v ? &v->Value : nullptr;
}

// The depth text of a real-number key part: trailing zeros of the decimals go, and the "."
// when no decimal is left; an exponent stays ("12.50" and "12.5" give one key).
QString NormalisedRealKey(const QString& AText) {
  // Text without a point stays as it is, so the zeros of "1200" are kept.
  if (AText.count(u'.') != 1) return AText;
  const qsizetype dot = AText.indexOf(u'.');
  qsizetype expo = AText.indexOf(u'E', dot);
  if (expo < 0) expo = AText.indexOf(u'e', dot);
  const QString tail = expo < 0 ? QString() : AText.mid(expo);
  // The zeros are cut before the exponent and no further than the point: "1.50E3" becomes "1.5E3",
  // "3.00" becomes "3." and then "3". This works on text alone, so "1.5E1" and "15" remain
  // different keys.
  QString mantissa = expo < 0 ? AText : AText.left(expo);
  while (mantissa.endsWith(u'0') && mantissa.size() - 1 > dot) mantissa.chop(1);
  if (mantissa.endsWith(u'.')) mantissa.chop(1);
  return mantissa + tail;
}

TGClass_TableStructure* StructureOf(const TGClass_Table& ATable) { return ATable.TableStructure(); }


}  // namespace

// Replaces both hooks at once; passing an empty set restores direct database access.
void SetCompareDataAccess(TCompareDataAccess AAccess) { DataAccess() = std::move(AAccess); }
const TCompareDataAccess& CompareDataAccess() { return DataAccess(); }

// --- pairs ----------------------------------------------------------------------------------

int TCollectionSyncItemComparer::Compare(const TCollectionSyncItem* ALeft, const TCollectionSyncItem* ARight) const {
  // Values that are not numbers sort first and equal each other. They are handled up front because
  // comparisons with them are false both ways, which would give std::sort a contradictory order.
  const double a = ALeft->FRealSortValue, b = ARight->FRealSortValue;
  const bool na = std::isnan(a), nb = std::isnan(b);
  if (na && nb) return 0;
  if (na) return -1;
  if (nb) return 1;
  // The tolerance grows with the smaller value but does not fall below 1e-12. Around 1000 it is
  // 1e-9, so depths 5e-10 apart count as the same.
  const double tolerance = std::max(1e-12, 1e-12 * std::min(std::fabs(a), std::fabs(b)));
  if (std::fabs(a - b) <= tolerance) return 0;
  return a < b ? -1 : 1;
}

// The new pair refers to the two sides without owning them. The returned pointer lets PairRecords
// fill in the source afterwards.
TCollectionSyncItem* TCollectionSyncItems::Append(const QString& ACompareIdent, const QString& ADisplayName,
                                                  TG_Quarlo* ADestination, TG_Quarlo* ASource, double ASortValue) {
  auto* item = new TCollectionSyncItem{ACompareIdent, ADisplayName, ADestination, ASource, ASortValue};
  Insert(item);
  return item;
}

void TCollectionSyncItems::ReSort() {
  // This copy keeps the pointers while the container is emptied and refilled. Pairs with equal
  // sort values may change places, as std::sort is not stable.
  QList<TCollectionSyncItem*> items = List();
  const TCollectionSyncItemComparer comparer;
  std::sort(items.begin(), items.end(),
            [&](const TCollectionSyncItem* a, const TCollectionSyncItem* b) { return comparer.Compare(a, b) < 0; });
  DeleteAll();
  for (TCollectionSyncItem* i : items) Add(i);
}

// Tests that each pair has both sides, not just equal totals: with three records on either side
// and one unmatched on each, the answer is false. No pairs at all gives true.
bool TCollectionSyncItems::SameItemCount() const {
  for (TCollectionSyncItem* i : List())
    if (!i->FDestinationItem || !i->FSourceItem) return false;
  return true;
}

// Exact, case-sensitive search from the front; the first hit wins.
TCollectionSyncItem* TCollectionSyncItems::FindItemByCompareIdent(const QString& ACompareIdent) const {
  for (TCollectionSyncItem* i : List())
    if (i->FCompareIdent == ACompareIdent) return i;
  return nullptr;
}

// --- record keys ----------------------------------------------------------------------------

TCompareItems BuildRecordKeyItems(const TGClass_TableStructure& AStructure, bool ASubLayerMode) {
  const quint16 type = AStructure.TableType();
  // Other table types have no key. All their records then share the same blank key, and
  // PairRecords matches them in their stored order.
  if (type != 2 && type != 19) return {};
  const TGClass_FieldDefs* f = AStructure.FieldDefs();
  if (ASubLayerMode) return {TCompareItem{f->FindFieldIndex(QStringLiteral("LAYERCNTR")), quardft_Text}};
  // A structure with components is keyed by DEPTHTO, others by DEPTH. GetDepthFieldIndex makes the
  // same choice and has to stay in step, or key and sort order would use different fields.
  const QString depth = AStructure.LayerHasComponents() ? QStringLiteral("DEPTHTO") : QStringLiteral("DEPTH");
  return {TCompareItem{f->FindFieldIndex(depth), quardft_Double}};
}

QString BuildRecordKey(const TGClass_Record& ARecord, const TCompareItems& AKeyItems) {
  QString key;
  for (const TCompareItem& item : AKeyItems) {
    // A key field that the structure does not have is left out rather than read with a negative
    // index.
    if (item.FFieldIndex < 0) continue;
    const QString text = ARecord.GetValue(item.FFieldIndex);
    // The parts are joined without a separator, which is unambiguous while BuildRecordKeyItems
    // supplies at most one part.
    key += item.FFieldType == quardft_Double ? NormalisedRealKey(text) : text;
  }
  return key;
}

// Returns -1 for tables that are not layer tables; PairRecords then sorts with 0.
int GetDepthFieldIndex(const TGClass_TableStructure& AStructure) {
  const quint16 type = AStructure.TableType();
  if (type != 2 && type != 19) return -1;
  return AStructure.FieldDefs()->FindFieldIndex(AStructure.LayerHasComponents() ? QStringLiteral("DEPTHTO")
                                                                               : QStringLiteral("DEPTH"));
}

// For a field DEPTH with the long name "Depth" the result is "Depth: $DEPTH$$DEPTH~US$".
// PairRecords has the object translate it for each record into the display name.
QString BuildDepthTextMacro(const TGClass_TableStructure& AStructure) {
  const int index = GetDepthFieldIndex(AStructure);
  if (index < 0) return {};
  const TGClass_FieldDef* field = AStructure.FieldDefs()->Field(index);
  const QString name = field->Field_Name();
  return field->Field_Long() + QStringLiteral(": $") + name + QStringLiteral("$$") + name + QStringLiteral("~US$");
}

QList<int> BuildExcludedFields(const TGClass_TableStructure& AStructure, bool ASubLayerMode) {
  // The first two fields are excluded in every table; the named ones follow only where the
  // structure has them. Two records that differ in nothing but QUARLOGUID thus count as equal.
  QList<int> excluded{0, 1};
  const TGClass_FieldDefs* f = AStructure.FieldDefs();
  const auto add = [&](const char* name) {
    const int i = f->FindFieldIndex(QLatin1String(name));
    if (i >= 0 && !excluded.contains(i)) excluded << i;
  };
  add("QUARLOGUID");
  const quint16 type = AStructure.TableType();
  if (type == 18 || type == 19) add("INTV");
  if ((type == 2 || type == 19) && AStructure.LayerHasComponents()) {
    add("LAYERID");
    // Main layers are compared without the counter. In sub-layer mode it stays in, as it is the
    // key there.
    if (!ASubLayerMode) add("LAYERCNTR");
  }
  return excluded;
}

// Both records are read with the field indexes of one structure, so they have to share its field
// order. Two absent records count as equal.
bool SameRecordValues(const TGClass_Record* ARecordA, const TGClass_Record* ARecordB,
                      const TGClass_TableStructure& AStructure, const QList<int>& AExcluded) {
  const int count = AStructure.FieldDefs()->Count();
  for (int i = 0; i < count; ++i) {
    if (AExcluded.contains(i)) continue;
    const QString* a = StoredValue(ARecordA, i);
    const QString* b = StoredValue(ARecordB, i);
    // A value that is not stored differs from one stored as empty text.
    if ((a == nullptr) != (b == nullptr)) return false;
    // Compares the stored text exactly. Depths "12.50" and "12.5" give one key and form a pair,
    // yet that pair is reported as different.
    if (a && *a != *b) return false;
  }
  return true;
}

// Matches each destination record with the first free source record of the same key, then adds the
// source records left over. RecordSelected is the mark for "already used": records that have it
// set on entry are ignored, and it stays set afterwards, so the same tables cannot be paired a
// second time without resetting it.
void PairRecords(TGClass_Table& ADestination, TGClass_Table& ASource, const TCompareItems& AKeyItems,
                 const QString& ATextMacro, int ADepthField, TCollectionSyncItems& APairs) {
  // Needed only to translate the display name. Without an owning object, without a macro or with a
  // blank translation the key itself becomes the name.
  auto* owner = QuarloDynCast<TGClass_QuarloObject>(ADestination.GetParentClass(TGClass_QuarloObject::StaticClass()));
  TGClass_TableStructure* structure = StructureOf(ADestination);
  const auto pairOf = [&](TGClass_Record* r, TG_Quarlo* dest, TG_Quarlo* src) {
    const QString key = BuildRecordKey(*r, AKeyItems);
    const double sort = ADepthField >= 0 ? r->GetValueReal(ADepthField) : 0;
    QString name;
    if (owner && !ATextMacro.isEmpty()) name = owner->TRANSLATE_RecordData(ATextMacro, 0, QString(), r, structure, 0);
    if (name.isEmpty()) name = key;
    return APairs.Append(key, name, dest, src, sort);
  };
  for (int i = 0; i < ADestination.RecordCount(); ++i) {
    TGClass_Record* d = ADestination.GetRecord(i);
    if (d->RecordSelected) continue;
    d->RecordSelected = true;
    TCollectionSyncItem* pair = pairOf(d, d, nullptr);
    for (int j = 0; j < ASource.RecordCount(); ++j) {
      TGClass_Record* s = ASource.GetRecord(j);
      // Duplicates are matched one to one: two destination records at depth "5" and one such
      // source record give a full pair and a pair without a source.
      if (s->RecordSelected || BuildRecordKey(*s, AKeyItems) != pair->FCompareIdent) continue;
      s->RecordSelected = true;
      pair->FSourceItem = s;
      break;
    }
  }
  // What is still unmarked exists in the source only.
  for (int j = 0; j < ASource.RecordCount(); ++j) {
    TGClass_Record* s = ASource.GetRecord(j);
    if (s->RecordSelected) continue;
    s->RecordSelected = true;
    pairOf(s, nullptr, s);
  }
}

// Works in two ways. Without APairs it is a quick yes or no that stops at the first difference;
// with APairs it goes through everything, so the caller gets the complete pairs along with the
// answer. Pass an empty collection, since its contents are compared too.
bool CompareTableRecords(TGClass_Table& ADestination, TGClass_Table& ASource, bool ASubLayerMode,
                         const QString& ATextMacro, TCollectionSyncItems* APairs) {
  // Different record counts settle the quick answer before any key is built.
  bool equal = ADestination.RecordCount() == ASource.RecordCount();
  if (!equal && !APairs) return false;
  TGClass_TableStructure* structure = StructureOf(ADestination);
  const TCompareItems keys = BuildRecordKeyItems(*structure, ASubLayerMode);
  const QList<int> excluded = BuildExcludedFields(*structure, ASubLayerMode);
  TCollectionSyncItems temporary;
  TCollectionSyncItems& pairs = APairs ? *APairs : temporary;
  PairRecords(ADestination, ASource, keys, ATextMacro, GetDepthFieldIndex(*structure), pairs);
  if (!pairs.SameItemCount()) {
    if (!APairs) return false;
    equal = false;
  }
  for (TCollectionSyncItem* pair : pairs.List()) {
    // One-sided pairs were already counted as a difference above and have no second record to
    // compare with.
    if (!pair->FDestinationItem || !pair->FSourceItem) continue;
    if (SameRecordValues(static_cast<TGClass_Record*>(pair->FDestinationItem),
                         static_cast<TGClass_Record*>(pair->FSourceItem), *structure, excluded))
      continue;
    equal = false;
    if (!APairs) return false;
  }
  return equal;
}

namespace {

constexpr quint16 QX_SubLayer = 2660;

// A run-time table of the object with the structure of ATable.
TQuarloPtr<TGClass_Table> RuntimeTableOf(TGClass_QuarloObject& AObject, const TGClass_Table& ATable) {
  // The caller owns this scratch table. Its structure is assigned from the original, so field
  // indexes are valid for both.
  TQuarloPtr<TGClass_Table> table = QuarloPtrCast<TGClass_Table>(AObject.CreateRuntimeClass(TGClass_Table::StaticClass()));
  table->TableStructureInstance()->AssignClass(ATable.TableStructure());
  return table;
}

TGClass_Record* CopyRecord(TGClass_Table& ATable, const TGClass_Record& ASource) {
  TGClass_Record* r = ATable.AddRecord(&ASource);
  // The number is carried over explicitly, because AddRecordElement writes it into the compare
  // tree, where it has to identify the stored record and not the copy.
  r->RecordID = ASource.RecordID;
  return r;
}

// The main layers of a table, each copy with the original's components.
struct TMainLayers {
  // Owns the copies that serve as keys below. The components still belong to the original table,
  // which therefore has to outlive this structure.
  TQuarloPtr<TGClass_Table> Table;
  QHash<const TGClass_Record*, QList<TGClass_Record*>> Components;  // copy -> original components
};

TMainLayers MainLayersOf(TGClass_QuarloObject& AObject, TGClass_Table& ATable) {
  TMainLayers m{RuntimeTableOf(AObject, ATable), {}};
  const TGClass_TableStructure* s = ATable.TableStructure();
  const int idField = s->GetDepthLayerIDFld(), cntField = s->GetDepthLayerCntFld();
  for (int i = 0; i < ATable.RecordCount(); ++i) {
    TGClass_Record* r = ATable.GetRecord(i);
    // Counter 0 marks a main layer; anything else is a component and is skipped here. Without a
    // counter field every record is a main layer.
    if (cntField >= 0 && r->GetValueInt(cntField) != 0) continue;
    TGClass_Record* copy = CopyRecord(*m.Table, *r);
    // Stays empty when the structure lacks the id or the counter field, as components cannot be
    // assigned without both.
    QList<TGClass_Record*> comps;
    if (idField >= 0 && cntField >= 0)
      TGClass_QuarloObject::LAYERS_GetLayerComponents(&ATable, idField, r->GetValueInt(idField), cntField, comps);
    m.Components.insert(copy, comps);
  }
  return m;
}

}  // namespace

// Compares tables whose layers have components in two levels: first the main layers by depth, then
// the components within each pair of main layers. Without AElement it only answers whether the
// tables are equal and stops at the first difference. With AElement it adds a record element for
// each main layer and each sub layer, equal ones included, with their states.
bool CompareLayerTables(TGClass_QuarloObject& ADestObject, TGClass_QuarloObject& ASourceObject,
                        TGClass_Table& ADestination, TGClass_Table& ASource, TGClass_QuarloCompareElement* AElement) {
  const TGClass_TableStructure& structure = *ADestination.TableStructure();
  const QString depthMacro = BuildDepthTextMacro(structure);
  const QString subMacro = ResStr(QX_SubLayer) + QStringLiteral(": $LAYERCNTR$");
  const QList<int> excluded = BuildExcludedFields(structure, true);
  TMainLayers dest = MainLayersOf(ADestObject, ADestination), src = MainLayersOf(ASourceObject, ASource);
  TCollectionSyncItems mains;
  // The pairs are requested even for the quick answer, because the component step needs to know
  // which main layers belong together.
  const bool mainsEqual = CompareTableRecords(*dest.Table, *src.Table, false, depthMacro, &mains);
  if (!AElement && !mainsEqual) return false;
  for (TCollectionSyncItem* pair : mains.List()) {
    TGClass_QuarloCompareElementRecord* mainElement = nullptr;
    if (AElement) {
      mainElement = AddRecordElement(*pair, structure, excluded, AElement);
      mainElement->SetRecordType(CmpRecType_ComponentMainLayer);
    } else if (!pair->FDestinationItem || !pair->FSourceItem) {
      return false;
    }
    // Fresh tables for each pair keep the comparison within one layer; in the whole table the
    // counters of different layers would match each other.
    TQuarloPtr<TGClass_Table> dc = RuntimeTableOf(ADestObject, ADestination), sc = RuntimeTableOf(ASourceObject, ASource);
    // For a one-sided pair the lookup with a null record yields no components, so this table stays
    // empty. A main layer found only in the source with two components gives two sub-layer
    // elements that are missing in the destination.
    for (TGClass_Record* r : dest.Components.value(static_cast<TGClass_Record*>(pair->FDestinationItem))) CopyRecord(*dc, *r);
    for (TGClass_Record* r : src.Components.value(static_cast<TGClass_Record*>(pair->FSourceItem))) CopyRecord(*sc, *r);
    TCollectionSyncItems subs;
    const bool subsEqual = CompareTableRecords(*dc, *sc, true, subMacro, &subs);
    if (!AElement) {
      if (!subsEqual) return false;
      continue;
    }
    for (TCollectionSyncItem* sub : subs.List())
      AddRecordElement(*sub, structure, excluded, mainElement)->SetRecordType(CmpRecType_ComponentSubLayer);
  }
  // With AElement this speaks for the main layers alone; differences among sub layers are found in
  // the states of their elements. Without it, this line is reached only when both levels are
  // equal.
  return mainsEqual;
}

// Appends an element in every case, also for equal records, so a caller that wants differences
// only has to remove it again. Both items of the pair must be records or null, because they are
// cast unchecked.
TGClass_QuarloCompareElementRecord* AddRecordElement(const TCollectionSyncItem& APair,
                                                     const TGClass_TableStructure& AStructure,
                                                     const QList<int>& AExcluded, TGClass_QuarloCompareElement* AParent) {
  auto* e = AParent->AddChildElement<TGClass_QuarloCompareElementRecord>();
  e->SetElementName(APair.FDisplayName);
  e->SetElementType(CmpEl_Record);
  auto* d = static_cast<TGClass_Record*>(APair.FDestinationItem);
  auto* s = static_cast<TGClass_Record*>(APair.FSourceItem);
  // The record number of an absent side keeps its default.
  if (d) e->SetDestinationRecordID(d->RecordID);
  if (s) e->SetSourceRecordID(s->RecordID);
  // A record in the source only gives destination "missing" and source "new"; one in the
  // destination only gives the reverse. Absent on both sides counts as equal.
  if (s && !d)
    e->SetCompareStates(ccmpst_MissingClass, ccmpst_NewClass);
  else if (d && !s)
    e->SetCompareStates(ccmpst_NewClass, ccmpst_MissingClass);
  else if (!d || SameRecordValues(d, s, AStructure, AExcluded))
    e->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
  else
    e->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
  return e;
}

// --- the processing -------------------------------------------------------------------------

void TGClass_QuarloCompareProcessing::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // A side has no database until the first object is added to it.
  FDestinationDatabase = FSourceDatabase = nullptr;
  FDestinationDBData_Object = TGClass_DBData_Object::CreateRoot();
  FDestinationDBData_Object->InitQuarloObjectsCache();
  FSourceDBData_Object = TGClass_DBData_Object::CreateRoot();
  FSourceDBData_Object->InitQuarloObjectsCache();
  FLoadObjectsMessages.clear();
  FSyncObjects = std::make_unique<TCollectionSyncItems>();
}

void TGClass_QuarloCompareProcessing::FreeRuntime() {
  ClearClassDetails();
  // The pairs go before the data access objects, whose caches hold the loaded objects that the
  // pairs point to.
  FSyncObjects.reset();
  FDestinationDBData_Object.reset();
  FSourceDBData_Object.reset();
  FLoadObjectsMessages.clear();
  TG_Quarlo::FreeRuntime();
}

QList<TGClass_LoadedQuarloObject*> TGClass_QuarloCompareProcessing::ListObjects(TAddObjectsTarget ATarget) const {
  TGClass_DBData_Object* access = ATarget == aot_Destination ? FDestinationDBData_Object.get() : FSourceDBData_Object.get();
  return access->QuarloObjectsCache()->GetQuarloObjects()->Objects();
}

void TGClass_QuarloCompareProcessing::LoadObject(TAddObjectsTarget ATarget, TGClass_QuarloObject& AObject,
                                                 const QString& AProjectID, qint32 AObjectID,
                                                 const TLTO_TabSet& ATables) {
  // The side must already have its database, as the pointer is dereferenced without a test.
  TGClass_Database& db = ATarget == aot_Destination ? *FDestinationDatabase : *FSourceDatabase;
  TGClass_DBData_Object& access = ATarget == aot_Destination ? *FDestinationDBData_Object : *FSourceDBData_Object;
  // In a listing or comparing pass the objects of a side share their type's definitions
  // through that side's objects cache.
  if (TSharedObjectTypeScope* scope = TSharedObjectTypeScope::Current()) scope->SetHolder(access.QuarloObjectsCache());
  // An installed hook replaces the database load completely.
  if (DataAccess().Load) {
    DataAccess().Load(db, access, AObject, AProjectID, AObjectID, ATables);
    return;
  }
  access.OBJECT_LoadData(db, AObject, AProjectID, AObjectID, ATables, TLTO_TabSet(), 0, QString());
}

void TGClass_QuarloCompareProcessing::AddObjectsFromQOM(const IQuarloCompareNode& AQOMElementar,
                                                        TAddObjectsTarget ATarget) {
  FLoadObjectsMessages.clear();
  // A reference to the member, so that the assignment below fixes the database of this side.
  TGClass_Database*& side = ATarget == aot_Destination ? FDestinationDatabase : FSourceDatabase;
  TGClass_Database* db = AQOMElementar.GetDatabase();
  if (!db) return;
  // The first node added decides which database the side works on. It stays that way until
  // RemoveSelectedQOMObjects has emptied the list.
  if (!side) {
    side = db;
    if (db->ObjectTypeDefinitions()) db->ObjectTypeDefinitions()->PreLoadInputMasks();
  }
  if (db != side) {
    FLoadObjectsMessages << Format(ResStr(QX_ListHasOtherDatabase), {side->DatabaseName()})
                         << ResStr(QX_OnlySameDatabase);
    return;
  }
  // Built anew for each call, because the lists may have changed since the last one.
  IndexListedObjects();
  // The verdicts depend on the database of the opposite side, which may have been set or exchanged
  // since, so they last for one call.
  FTypeChecks.clear();
  TSharedObjectTypeScope sharedDefinitions;
  switch (AQOMElementar.CompareNodeKind()) {
    case cnk_Object:
      AddListObject(ATarget, AQOMElementar.NodeName(), AQOMElementar.PRJ_ID(), AQOMElementar.LOC_ID());
      break;
    case cnk_ObjectQuery: {
      // A query that has not been run adds nothing and is not started from here.
      if (!AQOMElementar.QueryExecuted()) return;
      const QList<TCompareQueryObject> objects = AQOMElementar.QueryObjects();
      TProgressScope progress(QX_LoadingObjects, qint32(objects.size()), qxaOpt_AllowCancel);
      ActionCancelRequested = false;
      TBatchedReadScope reads(db);
      for (const TCompareQueryObject& o : objects) {
        TProgressScope::Step(o.VisName);
        // Cancelling ends the loop; objects already loaded stay in the list.
        if (ActionCancelRequested) break;
        reads.Next();
        AddListObject(ATarget, o.VisName, o.PRJID, o.LocationID);
      }
      break;
    }
    case cnk_Other: break;
  }
}

namespace {
QString ListedKey(const QString& AProjectID, qint64 AObjectID) {
  // The line break keeps the two parts apart: project "P1" with object 23 and project "P12" with
  // object 3 would otherwise both read "P123".
  return AProjectID + u'\n' + QString::number(AObjectID);
}
}  // namespace

// Refills the key sets of both sides from the loaded objects, so that AddListObject finds
// duplicates by a set lookup instead of a search through the list for each object.
void TGClass_QuarloCompareProcessing::IndexListedObjects() {
  for (TAddObjectsTarget target : {aot_Destination, aot_Source}) {
    QSet<QString>& keys = target == aot_Destination ? FListedDestination : FListedSource;
    keys.clear();
    for (const TGClass_LoadedQuarloObject* item : ListObjects(target))
      if (item->LoadedObject)
        keys.insert(ListedKey(item->LoadedObject->Params()->ProjectID(), qint64(item->LoadedObject->ObjectID())));
  }
}

// Runs the checks from cheap to costly: listed already, listed opposite, type refused, and only
// then the load. A refusal adds a message with the object's name and leaves the lists unchanged.
void TGClass_QuarloCompareProcessing::AddListObject(TAddObjectsTarget ATarget, const QString& AName,
                                                    const QString& AProjectID, qint32 AObjectID) {
  const bool dest = ATarget == aot_Destination;
  TGClass_Database* db = dest ? FDestinationDatabase : FSourceDatabase;
  TGClass_Database* other = dest ? FSourceDatabase : FDestinationDatabase;
  TGClass_QuarloObjectsCache* cache = (dest ? FDestinationDBData_Object : FSourceDBData_Object)->QuarloObjectsCache();
  QSet<QString>& listed = dest ? FListedDestination : FListedSource;
  const QSet<QString>& otherListed = dest ? FListedSource : FListedDestination;
  const auto line = [&](const QString& text) { FLoadObjectsMessages << AName + QStringLiteral(": ") + text; };
  const QString key = ListedKey(AProjectID, AObjectID);
  if (listed.contains(key)) {
    line(ResStr(QX_AlreadyInList));
    return;
  }
  // Project and object number identify the same object only within one database, so the opposite
  // list matters only when both sides share it.
  if (db == other && otherListed.contains(key)) {
    line(ResStr(QX_InOppositeList));
    return;
  }
  const QString type = StoredObjectType(*db, AProjectID, AObjectID);
  TGClass_ObjectTypeDefinitions* defs = db->ObjectTypeDefinitions();
  // The verdict is kept per type: with 500 objects of one type the definitions are compared once,
  // and the other 499 reuse the result.
  auto check = FTypeChecks.find(type);
  if (check == FTypeChecks.end()) {
    TTypeCheck c;
    TGClass_ObjectType* objectType = defs ? defs->FindObjectType(type, false) : nullptr;
    c.TypeName = objectType ? objectType->UserClassName() : type;
    // Types with a general-data class of their own are refused first. Definitions are compared
    // only when the other side already has a different database, so the side filled first passes
    // without that check.
    if (defs && defs->ObjectType_GeneralDataQuarloClass(type))
      c.Refusal = QX_NotSupported;
    else if (other && other != db && defs && other->ObjectTypeDefinitions() &&
             !defs->ObjectType_Identical(type, *other->ObjectTypeDefinitions()))
      c.Refusal = QX_DefinitionDiffers;
    check = FTypeChecks.insert(type, c);
  }
  if (check->Refusal == QX_NotSupported) {
    line(Format(ResStr(QX_NotSupported), {check->TypeName, ResStr(QX_CompareObjects)}));
    return;
  }
  if (check->Refusal == QX_DefinitionDiffers) {
    line(Format(ResStr(QX_DefinitionDiffers), {check->TypeName}));
    return;
  }
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(db);
  // For the list only tables of type 1 are read; AddCompareObjects loads the object again with its
  // layer tables.
  LoadObject(ATarget, *object, AProjectID, AObjectID, TabSet({1}));
  object->QOMClassName = AName;
  // The cache takes over the object here; until then the smart pointer frees it if something
  // raises.
  cache->AddDatabaseQuarloObject(object.release(), CacheOptionBit(Option_UseDefinitionsCache));
  // Entered last, so an object whose load raised does not count as listed and can be added again.
  listed.insert(key);
}

void TGClass_QuarloCompareProcessing::RemoveSelectedQOMObjects(TAddObjectsTarget ATarget,
                                                               const QList<TGClass_LoadedQuarloObject*>& ASelected) {
  TGClass_DBData_Object* access = ATarget == aot_Destination ? FDestinationDBData_Object.get() : FSourceDBData_Object.get();
  TGClass_LoadedQuarloObjects* list = access->QuarloObjectsCache()->GetQuarloObjects();
  for (TGClass_LoadedQuarloObject* o : ASelected) {
    // Skips entries that are not in the list, including one that appears twice in the selection
    // and is already freed. Only the pointer is compared, not what it points to.
    if (!list->Objects().contains(o)) continue;
    // A pair that refers to a removed object must not be used afterwards.
    for (TCollectionSyncItem* pair : QList<TCollectionSyncItem*>(FSyncObjects->List()))
      if (pair->FDestinationItem == o || pair->FSourceItem == o) FSyncObjects->FreeItem(pair);
    list->FreeCollectionItem(o);
  }
  // With the last object gone the side gives up its database, and the next node added may come
  // from a different one.
  if (list->Objects().isEmpty()) {
    access->QuarloObjectsCache()->ClearCache();
    (ATarget == aot_Destination ? FDestinationDatabase : FSourceDatabase) = nullptr;
  }
}

// Pairs objects by one identification field after another; a match on an earlier field wins. The
// result is true only when this call has added a pair.
bool TGClass_QuarloCompareProcessing::AutoConnectObjects() {
  if (!FDestinationDatabase || !FSourceDatabase) return false;
  bool result = false;
  QStringList fields;
  // QUARLOGUID is tried first, but only between two databases. Within one database the search
  // starts with BID.
  if (FDestinationDatabase != FSourceDatabase) fields << QStringLiteral("QUARLOGUID");
  fields << QStringLiteral("BID") << QStringLiteral("LONGNAME") << QStringLiteral("SHORTNAME");
  TGClass_LoadedQuarloObjects* destinations = FDestinationDBData_Object->QuarloObjectsCache()->GetQuarloObjects();
  const QList<TGClass_LoadedQuarloObject*> sources = ListObjects(aot_Source);
  TLinkIdents idents;
  for (const QString& field : fields) {
    destinations->BuildIdentDictionary(field);
    // A local copy, because matched destinations are taken out during the pass.
    QHash<QString, TGClass_LoadedQuarloObject*> dictionary = destinations->IdentDictionary();
    for (TGClass_LoadedQuarloObject* s : sources) {
      QString ident;
      // A source paired through an earlier field is passed over, so it cannot get a second partner
      // here.
      if (s->LinkFounded() || !idents.Build(*s, field, ident)) continue;
      TGClass_LoadedQuarloObject* d = dictionary.value(ident);
      if (!d || d->LinkFounded()) continue;
      // The field name becomes the display name of the pair and so shows what connected the two
      // objects.
      FSyncObjects->Append(ident, field, d, s);
      d->SetLinkFounded(true);
      s->SetLinkFounded(true);
      dictionary.remove(ident);  // paired once: the destination leaves the pass
      result = true;
    }
  }
  return result;
}

TCollectionSyncItem* TGClass_QuarloCompareProcessing::ManualConnectObjects(
    TGClass_LoadedQuarloObject* ADestinationLoadedObject, TGClass_LoadedQuarloObject* ASourceLoadedObject) {
  FLoadObjectsMessages.clear();
  if (!ADestinationLoadedObject || !ASourceLoadedObject) return nullptr;
  // Objects of different types have no common structure to compare. They are refused with two
  // messages, and no pair is made.
  if (ADestinationLoadedObject->ObjectDescriptor() != ASourceLoadedObject->ObjectDescriptor()) {
    const QString d = ADestinationLoadedObject->LoadedObject ? ADestinationLoadedObject->LoadedObject->QOMClassName : QString();
    const QString s = ASourceLoadedObject->LoadedObject ? ASourceLoadedObject->LoadedObject->QOMClassName : QString();
    FLoadObjectsMessages << ResStr(QX_CannotCompare) << Format(ResStr(QX_TypeDiffers), {d, s});
    return nullptr;
  }
  TCollectionSyncItem* item =
      FSyncObjects->Append(QString(), ResStr(QX_Manual), ADestinationLoadedObject, ASourceLoadedObject);
  // Marks both as linked, so that a later AutoConnectObjects leaves them out.
  ADestinationLoadedObject->SetLinkFounded(true);
  ASourceLoadedObject->SetLinkFounded(true);
  return item;
}

// Rebuilds the compare tree from the current pairs. Both objects of a pair are loaded afresh,
// compared and freed at the end of the round; the tree keeps names, numbers and states, not the
// objects.
void TGClass_QuarloCompareProcessing::AddCompareObjects() {
  // The earlier tree is freed, so element pointers obtained from it are invalid from here on.
  CompareObjects()->FreeAll();
  const QList<TCollectionSyncItem*> pairs = FSyncObjects->List();
  TProgressScope progress(QX_CompareObjects, qint32(pairs.size()), qxaOpt_AllowCancel);
  ActionCancelRequested = false;
  TSharedObjectTypeScope sharedDefinitions;
  // Each side counts its own batches, as the two may read from different files.
  TBatchedReadScope destinationReads(FDestinationDatabase), sourceReads(FSourceDatabase);
  // The general data's comparison table lives for this pass only.
  struct TPassTable {
    // Bound to the member by reference, so the table is dropped on every way out, including the
    // cancel and an exception.
    std::unique_ptr<TGeneralDataTable>& Held;
    ~TPassTable() { Held.reset(); }
  } passTable{FGeneralDataTable};
  FGeneralDataTable = std::make_unique<TGeneralDataTable>();
  for (TCollectionSyncItem* pair : pairs) {
    auto* d = QuarloDynCast<TGClass_LoadedQuarloObject>(pair->FDestinationItem);
    auto* s = QuarloDynCast<TGClass_LoadedQuarloObject>(pair->FSourceItem);
    // Skips pairs that lack a side or whose list entry holds no loaded object.
    if (!d || !s || !d->LoadedObject || !s->LoadedObject) continue;
    TProgressScope::Step(d->LoadedObject->QOMClassName);
    if (ActionCancelRequested) break;
    destinationReads.Next();
    sourceReads.Next();
    TQuarloPtr<TGClass_QuarloObject> dest = TGClass_QuarloObject::Database_Create(FDestinationDatabase);
    TQuarloPtr<TGClass_QuarloObject> src = TGClass_QuarloObject::Database_Create(FSourceDatabase);
    // Type 1 holds the general data, 2 the layer tables, 18 and 19 the masters and tables of the
    // layer-description versions.
    const TLTO_TabSet tables = TabSet({1, 2, 18, 19});
    LoadObject(aot_Destination, *dest, d->ObjectPrjID(), qint32(d->LoadedObject->ObjectID()), tables);
    LoadObject(aot_Source, *src, s->ObjectPrjID(), qint32(s->LoadedObject->ObjectID()), tables);
    AddCompareObject(d->LoadedObject->QOMClassName, *dest, s->LoadedObject->QOMClassName, *src);
  }
}

void TGClass_QuarloCompareProcessing::AddCompareObject(const QString& ADestinationObjectName,
                                                       TGClass_QuarloObject& ADestinationObject,
                                                       const QString& ASourceObjectName,
                                                       TGClass_QuarloObject& ASourceObject) {
  TGClass_QuarloCompareObject* obj = CompareObjects()->AddCompareObject();
  obj->SetDestObjectName(ADestinationObjectName);
  obj->SetSourceObjectName(ASourceObjectName);
  obj->SetDestProjectID(ADestinationObject.ProjectID());
  obj->SetDestObjectID(qint32(ADestinationObject.ObjectID()));
  obj->SetSourceProjectID(ASourceObject.ProjectID());
  obj->SetSourceObjectID(qint32(ASourceObject.ObjectID()));
  CompareGeneralData(ADestinationObject, ASourceObject, *obj);
  BuildLayerDataElements(ADestinationObject, ASourceObject, *obj);
  // A pair without differences leaves no object in the tree.
  if (obj->Elements().isEmpty()) obj->RemoveFromCollection();
}

// Writes the general data of both sides into two records of one table built from the destination's
// structure and compares these. An element is added only when they differ. As both sides exist at
// this point, the only state it can get is "properties different".
void TGClass_QuarloCompareProcessing::CompareGeneralData(TGClass_QuarloObject& ADest, TGClass_QuarloObject& ASource,
                                                         TGClass_QuarloCompareObject& AObj) {
  // The structure depends only on the destination's definitions and type: within a pass the
  // table of the last pair serves the next one of the same shared definitions and type.
  const QString guid = ADest.Params()->ObjectTypeDefinitionsCacheGUID();
  // Without a GUID of shared definitions the key stays blank, and the table is built for this pair
  // alone.
  const QString key = guid.isEmpty() ? QString() : guid + u'|' + ADest.ObjectDescriptor();
  TQuarloPtr<TGClass_Table> own;
  TGClass_Table* table = nullptr;
  QList<int> excluded;
  if (FGeneralDataTable && !key.isEmpty() && FGeneralDataTable->Key == key && FGeneralDataTable->Table) {
    table = FGeneralDataTable->Table.get();
    // The records of the previous pair have to go; structure and excluded fields are reused.
    table->ClearRecords();
    excluded = FGeneralDataTable->Excluded;
  } else {
    own = TGClass_Table::CreateRoot();
    table = own.get();
    ADest.GENDATA_BuildTableStructure(*table->TableStructureInstance());
    excluded = BuildExcludedFields(*table->TableStructureInstance(), false);
    if (FGeneralDataTable && !key.isEmpty()) {
      FGeneralDataTable->Key = key;
      // Moving the owner does not move the table, so the plain pointer taken above remains usable.
      FGeneralDataTable->Table = std::move(own);
      FGeneralDataTable->Excluded = excluded;
    }
  }
  TGClass_TableStructure* structure = table->TableStructureInstance();
  // Each side's record as GENDATA_BuildRecord makes it, over its general-data structures looked
  // up once for all the fields and each structure's record found once.
  const auto buildRecord = [&](TGClass_QuarloObject& AObject, TGClass_Record* ARecord) {
    ARecord->Clear();
    const QList<TGClass_TableStructure*> structures = AObject.ObjectTypeDataStructures(1);
    TGenDataContent general(AObject, structures);
    TGClass_FieldDefs* fields = structure->FieldDefs();
    // Fields are filled by name, so the source's values land at the destination's field positions,
    // which SameRecordValues depends on.
    for (int i = 0; i < fields->Count(); ++i) ARecord->SetValue(i, general.Value(fields->Field(i)->Field_Name()));
  };
  TGClass_Record* d = table->AppendRecord();
  buildRecord(ADest, d);
  TGClass_Record* s = table->AppendRecord();
  buildRecord(ASource, s);
  if (SameRecordValues(d, s, *structure, excluded)) return;
  auto* e = AObj.AddElement<TGClass_QuarloCompareElementRecord>();
  e->SetElementName(ResStr(QX_GeneralData));
  e->SetElementType(CmpEl_Record);
  e->SetRecordType(CmpRecType_GeneralData);
  e->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
}

// Adds the differences of the layer data in three parts: ordinary layer tables, layer-description
// versions and ground descriptions. Which tables are looked at follows from the definitions of the
// destination object; the source is searched with the same descriptors.
void TGClass_QuarloCompareProcessing::BuildLayerDataElements(TGClass_QuarloObject& ADest,
                                                             TGClass_QuarloObject& ASource,
                                                             TGClass_QuarloCompareObject& AObj) {
  // Created up front as the parent for everything below and removed at the end if nothing was
  // added.
  auto* group = AObj.AddElement<TGClass_QuarloCompareElement>();
  group->SetElementName(ResStr(QX_Layerdata));
  group->SetElementType(CmpEl_LayerDataGroup);
  TGClass_ObjectTypeDefinitions* defs = ADest.QuarloObjectDefinitions();
  const QList<TGClass_TableStructure*> layerTables =
      defs ? defs->ObjectTypeDataStructures(ADest.ObjectDescriptor(), 2) : QList<TGClass_TableStructure*>();
  for (TGClass_TableStructure* s : layerTables)
    if (!s->Description()->IsClassData()) CompareTableElement(ADest, ASource, s->StructureDescriptor(), 2, group);
  // Layer-description versions, when the object type has their master and version tables.
  TGClass_TableStructure* master = defs ? defs->FindObjectTypeCoreStructure(ADest.ObjectDescriptor(), 18, false, 0) : nullptr;
  TGClass_TableStructure* version = defs ? defs->FindObjectTypeCoreStructure(ADest.ObjectDescriptor(), 19, false, 0) : nullptr;
  if (master && version) {
    // Used here as a list of distinct version identifiers with names; the two sides remain null.
    // The destination is read first, so its display name wins when both have the version.
    TCollectionSyncItems versions;
    for (TGClass_QuarloObject* side : {&ADest, &ASource})
      for (TGClass_Table* t : side->CATTABS_CategorieTables(CatT_LayerDescription)) {
        QString ident;
        const QString name = side->TABLES_GetDisplayName(t, true, ident);
        if (!versions.FindItemByCompareIdent(ident)) versions.Append(ident, name, nullptr, nullptr);
      }
    const QList<int> excluded = BuildExcludedFields(*master, false);
    for (TCollectionSyncItem* v : versions.List()) {
      auto* e = group->AddChildElement<TGClass_QuarloCompareElementTable>();
      e->SetElementName(v->FDisplayName);
      e->SetElementType(CmpEl_LayerVersion);
      e->SetTableType(18);
      e->SetDestinationDescriptor(master->StructureDescriptor());
      e->SetSourceDescriptor(master->StructureDescriptor());
      e->SetDestinationLayerVersionDesc(v->FCompareIdent);
      e->SetSourceLayerVersionDesc(v->FCompareIdent);
      // Either master may be absent, which makes the record element one-sided.
      const TCollectionSyncItem masters{QString(), master->Description()->DisplayNameIPLocalized(),
                                        ADest.LAYERS_FindLayerVersionMasterRecord(v->FCompareIdent),
                                        ASource.LAYERS_FindLayerVersionMasterRecord(v->FCompareIdent), 0};
      // The element is appended even when the masters are equal or both absent, so it is taken out
      // again in that case.
      TGClass_QuarloCompareElementRecord* m = AddRecordElement(masters, *master, excluded, e);
      if (m->DestinationCompareState() == ccmpst_SameClass)
        m->RemoveAndFree();
      else
        m->SetRecordType(CmpRecType_Master);
      // A null result means that the layer tables are equal or exist on neither side, and there is
      // nothing to rename.
      if (TGClass_QuarloCompareElementTable* t = CompareTableElement(ADest, ASource, v->FCompareIdent, 19, e))
        t->SetElementName(version->Description()->DisplayNameIPLocalized());
      // Neither the master nor the layers differ, so the version is dropped from the tree.
      if (e->ChildElements().isEmpty()) {
        e->RemoveAndFree();
        continue;
      }
      e->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
    }
  }
  // Ground descriptions: the borehole descriptions of both sides paired by their
  // description-type macro.
  for (TGClass_TableStructure* s : layerTables) {
    if (!s->Description()->IsClassData()) continue;
    const QString descriptor = s->StructureDescriptor();
    auto* dg = QuarloDynCast<TGClass_UGL_ObjectGroundDescription>(
        ADest.TABLES_FindTableClassData(descriptor, kObjectGroundDescriptionID));
    auto* sg = QuarloDynCast<TGClass_UGL_ObjectGroundDescription>(
        ASource.TABLES_FindTableClassData(descriptor, kObjectGroundDescriptionID));
    TCollectionSyncItems pairs;
    if (dg)
      for (TGClass_UGL_Borehole* b : dg->UGL_Boreholes()->Boreholes()) {
        // Called on each borehole before the comparison further down. The source boreholes get
        // this in the second loop, so comparing already in this one would be too early.
        b->BuildGUIDS(true);
        pairs.Append(b->DescriptionTypeMacro(), b->UserClassName(), b,
                     sg ? sg->UGL_Boreholes()->FindByDescriptionTypeMacro(b->DescriptionTypeMacro()) : nullptr);
      }
    if (sg)
      for (TGClass_UGL_Borehole* b : sg->UGL_Boreholes()->Boreholes()) {
        b->BuildGUIDS(true);
        // Adds only source boreholes that no destination borehole has claimed by the same macro.
        if (!pairs.FindItemByCompareIdent(b->DescriptionTypeMacro()))
          pairs.Append(b->DescriptionTypeMacro(), b->UserClassName(), nullptr, b);
      }
    for (TCollectionSyncItem* pair : pairs.List()) {
      // The assumption for a two-sided pair; it holds if the class comparison below finds a
      // difference.
      TClassCompareState ds = ccmpst_SameClassPropsDifferent, ss = ccmpst_SameClassPropsDifferent;
      if (!pair->FSourceItem) {
        ds = ccmpst_NewClass;
        ss = ccmpst_MissingClass;
      } else if (!pair->FDestinationItem) {
        ds = ccmpst_MissingClass;
        ss = ccmpst_NewClass;
      } else if (pair->FDestinationItem->Compare_ClassIdenticalWith(pair->FSourceItem)) {
        continue;
      }
      auto* e = group->AddChildElement<TGClass_QuarloCompareElementClass>();
      e->SetElementName(pair->FDisplayName);
      e->SetElementType(CmpEl_Class);
      e->SetTableType(2);
      e->SetDescriptor(descriptor);
      e->SetQuarloClassID(kBoreholeGroundDescriptionID);
      // The macro that paired the boreholes is stored, as the tree itself holds no pointer to
      // them.
      e->SetSearchID(pair->FCompareIdent);
      e->SetCompareStates(ds, ss);
    }
  }
  if (group->ChildElements().isEmpty()) group->RemoveFromCollection();
}

// Compares one table that both sides look up by the same key: a structure descriptor for layer
// tables, a version identifier for type 19. Returns nullptr when neither side has it or both are
// equal, otherwise a new table element. Record elements are not created here.
TGClass_QuarloCompareElementTable* TGClass_QuarloCompareProcessing::CompareTableElement(
    TGClass_QuarloObject& ADest, TGClass_QuarloObject& ASource, const QString& AKey, qint16 ATableType,
    TGClass_QuarloCompareElement* AParent) {
  TGClass_Table* d = ADest.TABLES_FindTable(AKey);
  TGClass_Table* s = ASource.TABLES_FindTable(AKey);
  if (!d && !s) return nullptr;
  QString name, descriptor;
  TClassCompareState ds, ss;
  if (d && !s) {
    name = ADest.TABLES_GetDisplayName(d, true, descriptor);
    ds = ccmpst_NewClass;
    ss = ccmpst_MissingClass;
  } else if (!d) {
    name = ASource.TABLES_GetDisplayName(s, true, descriptor);
    ds = ccmpst_MissingClass;
    ss = ccmpst_NewClass;
  } else {
    // Runs without a target for pairs or elements, so both comparisons stop at the first
    // difference. The plain comparison marks the records of the tables themselves as selected.
    const bool equal = d->TableStructure()->LayerHasComponents()
                           ? CompareLayerTables(ADest, ASource, *d, *s, nullptr)
                           : CompareTableRecords(*d, *s, false, QString(), nullptr);
    if (equal) return nullptr;
    name = ADest.TABLES_GetDisplayName(d, true, descriptor);
    ds = ss = ccmpst_SameClassPropsDifferent;
  }
  auto* e = AParent->AddChildElement<TGClass_QuarloCompareElementTable>();
  e->SetElementName(name);
  e->SetElementType(CmpEl_DataTable);
  e->SetTableType(ATableType);
  // Both sides get the one descriptor that TABLES_GetDisplayName returned, taken from the
  // destination when it has the table.
  e->SetDestinationDescriptor(descriptor);
  e->SetSourceDescriptor(descriptor);
  e->SetCompareStates(ds, ss);
  return e;
}
