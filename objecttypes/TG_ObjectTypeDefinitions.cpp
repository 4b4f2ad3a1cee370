/*
 * Object types list the descriptors of their core tables, while the table structures sit once in a
 * list shared by the whole registry, so a look-up by type first resolves names into that list and
 * then, for data structures, goes on to the type's own derived ones. The selecting look-ups share
 * one visitor and one rule of choice, so they agree on order and filtering. AfterInitClass
 * completes freshly loaded definitions, and storing or comparing is bracketed by a pair of calls
 * that change run-time state and set it again. Opened GIS layers are cached by file name, through
 * an opener that has to be set from outside first.
 */
#include "objecttypes/TG_ObjectTypeDefinitions.h"

#include <QVarLengthArray>
#include <atomic>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "legacy/Quarlo.LegacyObjectTypes.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"

namespace {

// The function-local static is built on the first call, so a setter may run during start-up
// whatever the order of initialisation between source files. Until then it is an empty
// std::function, which callers must test before calling.
TEPSGCodeSource& EPSGCodeSource() {
  static TEPSGCodeSource source;
  return source;
}

TGISFileLayerOpener& GISFileLayerOpener() {
  static TGISFileLayerOpener opener;
  return opener;
}

// The whole text has to be a number that fits an int: "4022" is accepted, "40A2" and an empty text
// are not.
bool ReadsAsInteger(QStringView text) {
  bool ok = false;
  (void)text.toInt(&ok);
  return ok;
}

// Hands each core structure of an object type of a table type (-1: every type) to AVisit, in
// the order of its core table names (names without a structure skipped), then with ADerived
// the derived ones; stops when AVisit returns true. No list is built.
template <class TVisit>
void VisitObjectTypeStructures(const TGClass_ObjectTypeDefinitions& ADefinitions, const QString& AObjectTypeDescriptor,
                               qint32 ATableStructureType, bool ADerived, TVisit&& AVisit) {
  // Passing false means that a type which cannot be created still has its structures visited.
  TGClass_ObjectType* t = ADefinitions.FindObjectType(AObjectTypeDescriptor, false);
  if (!t) return;
  TGClass_StringList* names = t->CoreTableNames();
  // Each name's structure is the first of the definitions' core structures of that name: for
  // more than one name their descriptors are read once for all of them.
  const bool several = names->Count() > 1;
  // Room for 32 pairs lies on the stack and longer lists move to the heap. With a single name the
  // array stays empty and the inner loop below does nothing.
  QVarLengthArray<std::pair<TGClass_TableStructure*, QString>, 32> core;
  if (several)
    for (TGClass_TableStructure* s : ItemsOf<TGClass_TableStructure>(ADefinitions.GetJSONExportCoreStructures()))
      core.append({s, s->StructureDescriptor()});
  for (qsizetype i = 0; i < names->Count(); ++i) {
    const QString name = names->GetString(i);
    // With several names the search starts from nullptr and only the collected descriptors can
    // supply a structure; a single name is looked up directly.
    TGClass_TableStructure* s = several ? nullptr : ADefinitions.FindDefinitionsCoreStructure(name);
    for (const auto& [structure, descriptor] : core)
      if (SameText(descriptor, name)) {
        s = structure;
        // Stopping at the first match keeps the result equal to the direct look-up when two core
        // structures share a descriptor.
        break;
      }
    if (!s) continue;
    if (ATableStructureType == -1 || s->Description()->Tab_Type() == ATableStructureType)
      if (AVisit(s)) return;
  }
  // Derived structures are reached only if no core structure ended the visit, and a type may have
  // no derived list at all.
  if (!ADerived || !t->DerivativeTablesStructures()) return;
  for (TGClass_TableStructure* s : ItemsOf<TGClass_TableStructure>(t->DerivativeTablesStructures()))
    if (ATableStructureType == -1 || s->Description()->Tab_Type() == ATableStructureType)
      if (AVisit(s)) return;
}

// The structure of an object type by its descriptor, as the first one visited of that descriptor:
// a core structure is found by its name, so it has the descriptor exactly when its name has it,
// and only the names that have it are looked up.
TGClass_TableStructure* FindStructureOfType(const TGClass_ObjectTypeDefinitions& ADefinitions,
                                            const QString& AObjectTypeDescriptor, const QString& AStructureDescriptor,
                                            bool ADerived) {
  TGClass_ObjectType* t = ADefinitions.FindObjectType(AObjectTypeDescriptor, false);
  if (!t) return nullptr;
  TGClass_StringList* names = t->CoreTableNames();
  for (qsizetype i = 0; i < names->Count(); ++i) {
    const QString name = names->GetString(i);
    if (!SameText(name, AStructureDescriptor)) continue;
    // A listed name without a structure does not end the search: later names and then the derived
    // structures still get their turn.
    if (TGClass_TableStructure* s = ADefinitions.FindDefinitionsCoreStructure(name)) return s;
  }
  if (!ADerived || !t->DerivativeTablesStructures()) return nullptr;
  for (TGClass_TableStructure* s : ItemsOf<TGClass_TableStructure>(t->DerivativeTablesStructures()))
    if (SameText(s->StructureDescriptor(), AStructureDescriptor)) return s;
  return nullptr;
}

// The structure chosen among those visited: the last main table among them, else the first; the
// visit stops at the first one that is unvisible (with AIgnoreUnvisible) or of another option.
template <class TVisitAll>
TGClass_TableStructure* ChooseStructure(TVisitAll&& AVisitAll, bool AIgnoreUnvisible, qint64 AOptionalTableOption) {
  // For visited tables A (not main), B (main) and C (not main), A is taken first, B replaces it
  // and C changes nothing, so B is returned. If B is unvisible and AIgnoreUnvisible is set, the
  // visit ends at B and A is returned; if A itself is the unvisible one, the result is nullptr
  // although B would fit.
  TGClass_TableStructure* chosen = nullptr;
  AVisitAll([&](TGClass_TableStructure* s) {
    TGClass_TableDescription* d = s->Description();
    if (AIgnoreUnvisible && d->UnVisible()) return true;
    // The whole option word must be equal, not just one bit of it. Comparing as qint64 keeps -1
    // apart from every unsigned 32-bit value, so it can stand for "no condition".
    if (AOptionalTableOption != -1 && qint64(d->Tab_Opt()) != AOptionalTableOption) return true;
    if (!chosen || d->IsMainTab()) chosen = s;
    return false;
  });
  return chosen;
}

}  // namespace

void SetEPSGCodeSource(TEPSGCodeSource ASource) { EPSGCodeSource() = std::move(ASource); }
void SetGISFileLayerOpener(TGISFileLayerOpener AOpener) { GISFileLayerOpener() = std::move(AOpener); }

// ---------------------------------------------------------------------------------------
// Life cycle and file

TSTMIdf TGClass_ObjectTypeDefinitions::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 2081;
  return SharedStmIdf(u"Quarlo20-LTPDEF");
}

void TGClass_ObjectTypeDefinitions::AddRuntimeVarsOfEveryType() {
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes()))
    if (TGClass_ObjectTypeVars* vars = t->ObjectTypeVars()) vars->AddRuntimeObjectTypeVars();
}

void TGClass_ObjectTypeDefinitions::DeleteRuntimeVarsOfEveryType() {
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes()))
    if (TGClass_ObjectTypeVars* vars = t->ObjectTypeVars()) vars->DeleteRuntimeObjectTypeVars();
}

// Numbers never used twice in a run, so that definitions made where others were freed never
// take their copies for their own.
quint64 TGClass_ObjectTypeDefinitions::NextShareGeneration() {
  // Counting starts at 1, so 0 is not handed out at the start. Relaxed order is enough because
  // only the uniqueness of the number matters; no other data is published through it.
  static std::atomic<quint64> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void TGClass_ObjectTypeDefinitions::DropSharedCopies() { FShareGeneration = NextShareGeneration(); }

// The order matters: the structure check can split or trim tables, so the groundwater calculations
// and location-variable formulas are built after it, from the tables in their final form.
void TGClass_ObjectTypeDefinitions::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  SetIsNegativeAllowedFlag(true);
  AddRuntimeVarsOfEveryType();
  CheckStructureUpdate();
  GWater_DetectCalculations();
  LocVar_PrepareFormulas();
}

void TGClass_ObjectTypeDefinitions::BeforeTGStore() {
  TG_Quarlo::BeforeTGStore();
  // Storing needs the same preparation as comparing. AfterTGStore has to follow, otherwise the
  // variables stay in their compare state and the negative flag stays off.
  BeforeCompare();
}

void TGClass_ObjectTypeDefinitions::AfterTGStore() {
  TG_Quarlo::AfterTGStore();
  Aftercompare();
}

// Pairs with Aftercompare and does not nest: no depth is counted, so the first Aftercompare ends
// the state for an outer pair as well.
void TGClass_ObjectTypeDefinitions::BeforeCompare() {
  SetIsNegativeAllowedFlag(false);
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes()))
    if (TGClass_ObjectTypeVars* vars = t->ObjectTypeVars()) vars->BeginCompare();
}

void TGClass_ObjectTypeDefinitions::Aftercompare() {
  // The flag is set to true outright, not to a remembered value, which matches what AfterInitClass
  // sets.
  SetIsNegativeAllowedFlag(true);
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes()))
    if (TGClass_ObjectTypeVars* vars = t->ObjectTypeVars()) vars->EndCompare();
}

void TGClass_ObjectTypeDefinitions::FreeRuntime() {
  // The cache holds the owning references, so layer pointers handed out earlier must not be used
  // after this.
  FLoadedEGISLayers.clear();
  TG_Quarlo::FreeRuntime();
}

// Reaches the core structures only; derived structures of the object types keep their flag, and a
// structure without field definitions is passed over.
void TGClass_ObjectTypeDefinitions::SetIsNegativeAllowedFlag(bool AValue) {
  for (TGClass_TableStructure* s : ItemsOf<TGClass_TableStructure>(JSONExportCoreStructures()))
    if (TGClass_FieldDefs* defs = s->FieldDefs()) defs->SetIsNegativeAllowedFlag(AValue);
}

void TGClass_ObjectTypeDefinitions::SaveUpdates(const QString& ADestinationFolder) {
  // The name is joined on directly, so the folder must end in a delimiter: "data/" gives
  // "data/LTPDEF.SYS", but "data" would give "dataLTPDEF.SYS".
  SaveQuarloClassToFile(ADestinationFolder + QLatin1String(ObjectTypeDefinitionsFileName));
}

void TGClass_ObjectTypeDefinitions::LoadQuarloClassFromStream(TQuarloStream& S) {
  qint16 oldID = 0;
  const TSTMVersion version = S.CheckStream(GetStmIdf(oldID));
  // Checking the identification moves the stream, and both readers below start from the beginning,
  // so the definitions have to lie at the very start of the stream.
  S.SetPosition(0);
  if (version.VHi >= 2) {
    TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  // The legacy form: one legacy definitions object, read with 8-bit texts (the text mode
  // goes back to the current form when the read ends, also on failure) and converted.
  std::unique_ptr<TSObject> legacy;
  {
    TStreamStringModeScope ansi(0);
    legacy = GetSObject(S);
  }
  // The cast gives nullptr both for a missing object and for one of another class, so a single
  // test covers both.
  const auto* definitions = dynamic_cast<const TLTO_LTP*>(legacy.get());
  // Raising here, before the assignment frees anything, leaves the present definitions as they
  // were when the legacy stream cannot be used.
  if (!definitions) RaiseStreamReadError();
  AssignLegacyObjectTypeDefinitions(*definitions);
  // This path does not go through the base class's load, so the completion has to be called
  // explicitly.
  AfterInitClass();
}

// Replaces both collections rather than merging, so pointers to earlier object types and core
// structures are invalid afterwards. AfterInitClass is not run here; the legacy load calls it
// next.
void TGClass_ObjectTypeDefinitions::AssignLegacyObjectTypeDefinitions(const TLTO_LTP& ALegacy) {
  TGClass_ObjectTypes* types = ObjectTypes();
  types->FreeAll();
  if (ALegacy.LTP_LocTypes) {
    for (int i = 0; i < ALegacy.LTP_LocTypes->Count(); ++i) {
      auto* l = ALegacy.LTP_LocTypes->AtAs<TLTO_LocType>(i);
      // For a repeated descriptor the first entry wins and later ones are dropped with their
      // tables and variables.
      if (!l || types->ObjectTypeByDescriptor(l->Descriptor)) continue;
      TGClass_ObjectType* t = types->AddObjectType(l->Descriptor);
      t->DisplayName_LocalizeStrings()->SetupNew(l->DisplayName);
      t->SetOptions(quint32(l->LTypeOptions));
      QStringList tables;
      if (l->LocTables)
        for (int k = 0; k < l->LocTables->Count(); ++k) tables << (*l->LocTables)[k];
      // Set even when the legacy type lists no tables, in which case the list is empty.
      t->SetCoreTableDescriptors(tables);
      if (!l->LocVars) continue;
      for (int k = 0; k < l->LocVars->Count(); ++k) {
        auto* lv = l->LocVars->AtAs<TLTO_LocTypeVar>(k);
        if (!lv) continue;
        t->ObjectTypeVars()->AddVar(lv->Descriptor, lv->VarOptions, lv->VarValue, lv->DisplayName);
      }
    }
  }
  TGClass_TableStructures* structures = JSONExportCoreStructures();
  // Freed before the test for legacy tables, so legacy definitions without any leave an empty list
  // instead of the old structures.
  structures->FreeAll();
  if (!ALegacy.LTP_LocTabTy) return;
  for (int i = 0; i < ALegacy.LTP_LocTabTy->Count(); ++i) {
    auto* l = ALegacy.LTP_LocTabTy->AtAs<TLTO_LocStrs>(i);
    // As with the object types, only the first structure of a descriptor is taken over.
    if (!l || structures->HasTable(l->Descriptor)) continue;
    TGClass_TableStructure* s = structures->AddTableStructure(l->Descriptor);
    TGClass_TableDescription* d = s->Description();
    d->SetTab_Desc(l->Descriptor);
    d->DisplayName_LocalizeStrings()->SetupNew(l->DisplayName);
    d->SetTab_Opt(quint32(l->LocStrOptions));
    d->SetTab_Type(quint16(l->LocStrTyp));
    d->SetTab_Language(l->LocStrTrc);
    d->SetTab_InvestigationType(l->LocStrInv);
    TGClass_FieldDefs* defs = s->FieldDefs();
    // Empties the field list first so that it holds nothing but the legacy fields, in their legacy
    // order.
    defs->FreeAll();
    if (!l->LocStrDes) continue;
    for (int k = 0; k < l->LocStrDes->Count(); ++k) {
      auto* f = l->LocStrDes->AtAs<TLTO_TblFldEntry>(k);
      if (!f) continue;
      auto* def = AddItemOf<TGClass_FieldDef>(defs);
      def->SetField_Name(f->FldName);
      // The legacy type is a single character and becomes a text of length one.
      def->SetField_Type(QString(QLatin1Char(f->FldType)));
      // FldUnits1 and FldUnits2 end up in Field_Len and Field_Dec despite their names; the unit
      // text comes from FldUnit further down.
      def->SetField_Len(f->FldUnits1);
      def->SetField_Dec(f->FldUnits2);
      def->SetField_Cnt(f->FldCnt);
      def->SetField_Opt(quint32(f->FldOpt));
      def->Field_LongLocalizeStrings()->SetupNew(f->FldLong);
      def->SetField_Dic(f->FldDict);
      def->SetField_Grp(f->FldGroup);
      def->SetField_Unit(f->FldUnit);
      def->SetField_Def(f->FldDefault);
      def->SetField_Fmt(f->FldFormat);
    }
  }
}

void TGClass_ObjectTypeDefinitions::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("ObjectTypes") << QStringLiteral("JSONExportCoreStructures");
}

// ---------------------------------------------------------------------------------------
// Object types and structures

TGClass_ObjectType* TGClass_ObjectTypeDefinitions::FindObjectType(const QString& AObjectTypeDescriptor,
                                                                  bool ACheckCanCreateFlag) const {
  TGClass_ObjectType* t = ObjectTypes()->ObjectTypeByDescriptor(AObjectTypeDescriptor);
  // A type that exists but cannot be created is reported just like an unknown one, so callers that
  // need to tell them apart must pass false.
  if (t && ACheckCanCreateFlag && !t->GetCanCreate()) return nullptr;
  return t;
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::AddCoreTableStructure(const QString& AStructureDescriptor) {
  return JSONExportCoreStructures()->AddTableStructure(AStructureDescriptor);
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindDefinitionsCoreStructure(
    const QString& AStructureDescriptor) const {
  return JSONExportCoreStructures()->TableStructureByDescriptor(AStructureDescriptor);
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindDefinitionsDataStructure(
    const QString& AStructureDescriptor) const {
  // Core structures come first in this list, so a core structure hides a derived one with the same
  // descriptor. The full list is built on every call.
  for (TGClass_TableStructure* s : DefinitionsDataStructures())
    if (SameText(s->StructureDescriptor(), AStructureDescriptor)) return s;
  return nullptr;
}

// Here -1 does not mean every type, unlike in the enumerations: it is compared like any other
// number.
void TGClass_ObjectTypeDefinitions::RemoveObjectTypeCoreStructures(qint32 ATableType) {
  TGClass_TableStructures* structures = JSONExportCoreStructures();
  int i = 0;
  while (i < structures->Count()) {
    TGClass_TableStructure* s = structures->Structure(i);
    if (s && s->Description()->Tab_Type() == ATableType) {
      // The object types drop the name while the structure still exists, since its descriptor is
      // read from it; after AtFree the pointer is dead.
      ObjectTypes()->DeleteTable(s->StructureDescriptor());
      // The index stays put because the next structure moves into this place. With types 5, 7, 7
      // and ATableType 7, both removals happen at index 1 and one structure is left.
      structures->AtFree(i);
    } else {
      ++i;
    }
  }
}

QList<TGClass_TableStructure*> TGClass_ObjectTypeDefinitions::DefinitionsCoreStructures() const {
  // The list is a snapshot of borrowed pointers: structures added later are missing from it, and
  // removing one leaves a dangling entry.
  return ItemsOf<TGClass_TableStructure>(JSONExportCoreStructures()).ToList();
}

QList<TGClass_TableStructure*> TGClass_ObjectTypeDefinitions::DefinitionsDataStructures() const {
  QList<TGClass_TableStructure*> list = DefinitionsCoreStructures();
  // Descriptors are not compared, so a derived structure named like a core one, or like that of
  // another type, appears as well.
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes()))
    if (TGClass_TableStructures* derived = t->DerivativeTablesStructures())
      list << ItemsOf<TGClass_TableStructure>(derived).ToList();
  return list;
}

QList<TGClass_TableStructure*> TGClass_ObjectTypeDefinitions::ObjectTypeCoreStructures(
    const QString& AObjectTypeDescriptor, qint32 ATableStructureType) const {
  QList<TGClass_TableStructure*> list;
  VisitObjectTypeStructures(*this, AObjectTypeDescriptor, ATableStructureType, false, [&](TGClass_TableStructure* s) {
    list << s;
    // Returning false asks the visitor to go on, so the list gets every match.
    return false;
  });
  return list;
}

QList<TGClass_TableStructure*> TGClass_ObjectTypeDefinitions::ObjectTypeDataStructures(
    const QString& AObjectTypeDescriptor, qint32 ATableStructureType) const {
  QList<TGClass_TableStructure*> list;
  VisitObjectTypeStructures(*this, AObjectTypeDescriptor, ATableStructureType, true, [&](TGClass_TableStructure* s) {
    list << s;
    return false;
  });
  return list;
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindObjectTypeCoreStructure(
    const QString& AObjectTypeDescriptor, qint32 ATableType, bool AIgnoreUnvisible, qint64 AOptionalTableOption) const {
  // ChooseStructure receives the visit as a function and supplies the test itself, so the visit
  // can stop early without building a list.
  return ChooseStructure(
      [&](auto&& AVisit) { VisitObjectTypeStructures(*this, AObjectTypeDescriptor, ATableType, false, AVisit); },
      AIgnoreUnvisible, AOptionalTableOption);
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindObjectTypeDataStructure(
    const QString& AObjectTypeDescriptor, qint32 ATableType, bool AIgnoreUnvisible, qint64 AOptionalTableOption) const {
  // Derived structures are visited after the core ones, so a derived main table takes the place of
  // a core main table of the same type.
  return ChooseStructure(
      [&](auto&& AVisit) { VisitObjectTypeStructures(*this, AObjectTypeDescriptor, ATableType, true, AVisit); },
      AIgnoreUnvisible, AOptionalTableOption);
}

QString TGClass_ObjectTypeDefinitions::FindObjectTypeCoreStructureDescriptor(const QString& AObjectTypeDescriptor,
                                                                            qint32 ATableType) const {
  TGClass_TableStructure* s = FindObjectTypeCoreStructure(AObjectTypeDescriptor, ATableType, false, -1);
  // An empty text means that no structure was chosen.
  return s ? s->StructureDescriptor() : QString();
}

QString TGClass_ObjectTypeDefinitions::FindObjectTypeDataStructureDesc(const QString& AObjectTypeDescriptor,
                                                                      qint32 ATableType, bool AIgnoreUnvisible,
                                                                      qint64 AOptionalTableOption) const {
  TGClass_TableStructure* s =
      FindObjectTypeDataStructure(AObjectTypeDescriptor, ATableType, AIgnoreUnvisible, AOptionalTableOption);
  return s ? s->StructureDescriptor() : QString();
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindObjectTypeCoreStructure(
    const QString& AObjectTypeDescriptor, const QString& AStructureDescriptor) const {
  return FindStructureOfType(*this, AObjectTypeDescriptor, AStructureDescriptor, false);
}

TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindObjectTypeDataStructure(
    const QString& AObjectTypeDescriptor, const QString& AStructureDescriptor) const {
  // These two exact, case-sensitive names stand for the type's table of type 11. The answer is
  // final even when it is nullptr; no search by name follows.
  if (AStructureDescriptor == QLatin1String("->SMPSND") || AStructureDescriptor == QLatin1String("->MESSND"))
    return FindObjectTypeDataStructure(AObjectTypeDescriptor, 11, false, -1);
  // Four characters followed by a number can stand for a table type instead of a literal name:
  // "SOND0012" has "0012" at positions 4 to 7 and the prefix "SOND", so the type's table of type
  // 11 is returned whatever its own number. "SOND" alone leaves an empty part and goes straight to
  // the search by name. Characters after the eighth are not looked at.
  if (ReadsAsInteger(QStringView(AStructureDescriptor).mid(4, 4))) {
    const QString prefix = AStructureDescriptor.left(4);
    qint32 type = -1;
    if (prefix == QLatin1String("ABRT")) type = 6;
    else if (prefix == QLatin1String("SOND")) type = 11;
    else if (prefix == QLatin1String("SV_V")) type = 19;
    else if (prefix == QLatin1String("HNMT")) type = 23;
    // An unknown prefix, or a type without such a table, falls through to the ordinary search by
    // descriptor.
    if (type != -1)
      if (TGClass_TableStructure* s = FindObjectTypeDataStructure(AObjectTypeDescriptor, type, false, -1)) return s;
  }
  return FindStructureOfType(*this, AObjectTypeDescriptor, AStructureDescriptor, true);
}

void TGClass_ObjectTypeDefinitions::FindObjectTypeCoreStructures(const QString& AObjectTypeDescriptor,
                                                                 TGClass_TableStructures* ATableStructures,
                                                                 bool AdupIgnore) const {
  if (!ATableStructures) return;
  for (TGClass_TableStructure* s : ObjectTypeCoreStructures(AObjectTypeDescriptor, -1)) {
    // The test runs against the destination as it grows, so it also catches a table this same loop
    // has just added. With AdupIgnore false, repeated descriptors are added again.
    if (AdupIgnore && ATableStructures->HasTable(s->StructureDescriptor())) continue;
    ATableStructures->AddClassCopyToCollection(s);
  }
}

// ---------------------------------------------------------------------------------------
// GIS file layers

void TGClass_ObjectTypeDefinitions::AddGISLayer(const QString& AFileName, std::unique_ptr<IQuarloGISFileLayer> AGISLayer) {
  // On a duplicate the layer already cached stays, and the one passed in is destroyed with its
  // parameter.
  if (FLoadedEGISLayers.contains(AFileName)) throw EQuarloError::CreateStr(QStringLiteral("Duplicates not allowed"));
  FLoadedEGISLayers.insert(AFileName, std::shared_ptr<IQuarloGISFileLayer>(std::move(AGISLayer)));
}

IQuarloGISFileLayer* TGClass_ObjectTypeDefinitions::GetLoadedEGISFileLayer(const QString& AFileName) const {
  const auto it = FLoadedEGISLayers.constFind(AFileName);
  // The pointer is borrowed from the cache and lasts until FreeRuntime or the end of the
  // definitions. Names are compared exactly, so two spellings of one path count as two files.
  return it == FLoadedEGISLayers.constEnd() ? nullptr : it->get();
}

IQuarloGISFileLayer* TGClass_ObjectTypeDefinitions::OpenEGISFileLayer(const QString& AFileName) const {
  if (IQuarloGISFileLayer* kept = GetLoadedEGISFileLayer(AFileName)) return kept;
  // Calling an empty std::function would throw, so a missing opener is answered with nullptr, as
  // is an empty name.
  if (AFileName.isEmpty() || !GISFileLayerOpener()) return nullptr;
  std::unique_ptr<IQuarloGISFileLayer> opened = GISFileLayerOpener()(AFileName);
  // A failure is not remembered: the next call for the same file tries to open it again.
  if (!opened) return nullptr;
  // Taken before the move below, which leaves the unique pointer empty.
  IQuarloGISFileLayer* layer = opened.get();
  FLoadedEGISLayers.insert(AFileName, std::shared_ptr<IQuarloGISFileLayer>(std::move(opened)));
  return layer;
}

void TGClass_ObjectTypeDefinitions::EGISGetAllEPGSCodes(QList<qint32>& AList) const {
  // Without a source AList stays as the caller passed it; it is not cleared.
  if (EPSGCodeSource()) EPSGCodeSource()(AList);
}
