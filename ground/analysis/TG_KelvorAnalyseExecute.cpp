/*
 * Holds an analysis with its chosen foundations and ground masses, and prepares, checks and counts
 * it before it is run. The choices are stored as comma-separated GUID lists; the objects behind
 * them are read from the owner's database, and two pick values made in InitRuntime show and change
 * them through callbacks. IsGenerator separates the object the user edits from a result that only
 * shows what it links to. Lists read from the database and variation counts are cached, so a
 * changed choice needs GetVariationCountRefreshed. The collection of earlier results serves the
 * post-processing kind of analysis.
 */
#include "ground/analysis/TG_KelvorAnalyseExecute.h"

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "ground/analysis/TG_KelvorDatabaseResultStore.h"
#include "ground/analysis/TG_KelvorObjectData.h"
#include "ground/analysis/TG_KelvorResultList.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorLocation.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 QX_Error = 2787;
constexpr quint16 QX_Results = 3773;
// The property-change code the collection frame sends when its entries change.
constexpr quint16 kResultsChangeCode = 296;
constexpr quint16 QX_Max = 4082;
constexpr quint16 QX_DeletePreviousResults = 4235;
constexpr quint16 QX_ConfigOutdated = 4356;
constexpr quint16 QX_Foundation = 4938;
constexpr quint16 QX_GroundModel = 5065;
constexpr quint16 QX_PostProcessingTypes = 5277;
constexpr quint16 QX_AddAnalysis = 5283;
constexpr quint16 QX_SelectFollowingResults = 5284;
constexpr quint16 QX_InputRequired = 5908;
constexpr quint16 QX_Min = 5934;

const QString CRLF = QStringLiteral("\r\n");

TKelvorResultSelection InstalledSelection;
// Not owned: whoever installs the list keeps it alive until another list or nullptr is set.
IKelvorResultList* InstalledResultList = nullptr;

// The items of a pick-list collection that are of class T.
template <class T>
QList<T*> PickedItems(TG_Quarlo* Items) {
  // The pointers still belong to Items and are valid only as long as it is. A null collection
  // gives an empty list.
  QList<T*> list;
  if (Items)
    for (int i = 0; i < Items->Count(); ++i)
      if (auto* item = QuarloDynCast<T>(Items->CollectionItemClass(i))) list << item;
  return list;
}

template <class T>
void AddCopies(TG_Quarlo* Items, const std::vector<TQuarloPtr<T>>& AList) {
  // The collection receives copies, so AList may be a temporary that dies after the call.
  if (!Items) return;
  for (const TQuarloPtr<T>& item : AList) Items->AddClassCopyToCollection(item.get());
}

template <class T>
QString JoinNames(const std::vector<TQuarloPtr<T>>& AList) {
  QStringList names;
  for (const TQuarloPtr<T>& item : AList) names << item->Name();
  return names.join(QLatin1Char(','));
}
const QString FoundationDescriptor = QStringLiteral("Q1GRACTN");
const QString GroundMassDescriptor = QStringLiteral("Q1GRGRM");

// Unique and all references, as the ground mass and the foundation collect them.
struct TRefs {
  TQuarloPtr<TGClass_InputPropertyRefs> Unique = TGClass_InputPropertyRefs::CreateRoot();
  TQuarloPtr<TGClass_InputPropertyRefs> All = TGClass_InputPropertyRefs::CreateRoot();
  // Unique keeps the first reference of each GUID, All keeps the repeats too. Adding A, B and then
  // B, C gives A, B, C in Unique and A, B, B, C in All. A null list adds nothing.
  void Add(const TGClass_InputPropertyRefs* ARefs) {
    if (!ARefs) return;
    for (TGClass_InputPropertyRef* ref : ItemsOf<TGClass_InputPropertyRef>(ARefs)) {
      bool present = false;
      for (TGClass_InputPropertyRef* u : ItemsOf<TGClass_InputPropertyRef>(Unique.get()))
        present = present || u->GUID() == ref->GUID();
      if (!present) Unique->AddClassCopyToCollection(ref);
      All->AddClassCopyToCollection(ref);
    }
  }
};

// Keeps the objects of class T and moves their ownership into the new list. Objects of another
// class stay in AList, which was taken by value, and are freed with it.
template <class T>
std::vector<TQuarloPtr<T>> Downcast(std::vector<TQuarloPtr<TG_Quarlo>> AList) {
  std::vector<TQuarloPtr<T>> list;
  for (TQuarloPtr<TG_Quarlo>& item : AList)
    if (dynamic_cast<T*>(item.get())) list.push_back(TQuarloPtr<T>(static_cast<T*>(item.release())));
  return list;
}

template <class T>
QString JoinGUIDs(const QList<T*>& Items) {
  QStringList guids;
  for (T* item : Items) guids << item->GUID();
  return guids.join(QLatin1Char(','));
}

// The GUIDs of AGUIDs found among Items, in the order of AGUIDs.
template <class T>
QString KeepKnown(const QString& AGUIDs, const QList<T*>& Items) {
  // With "a,b,c" stored and the items c and a, the result is "a,c": b is dropped and the stored
  // order stays.
  QStringList kept;
  for (const QString& guid : SplitKelvorGuids(AGUIDs))
    for (T* item : Items)
      if (item->GUID() == guid) {
        kept << guid;
        // One hit is enough; a second item with the same GUID would add the entry again.
        break;
      }
  return kept.join(QLatin1Char(','));
}

// A copy of a kept list entry, handed out to the caller.
template <class T>
TQuarloPtr<T> CopyOf(T* AItem) {
  // CreateCopy returns a base-class pointer. The cast relies on the copy having the class of
  // AItem, which must not be null.
  TQuarloPtr<TG_Quarlo> copy = AItem->CreateCopy();
  return TQuarloPtr<T>(static_cast<T*>(copy.release()));
}

// Borrowed pointers for the methods that take a QList; AList keeps ownership and must outlive the
// result.
template <class T>
QList<T*> Raw(const std::vector<TQuarloPtr<T>>& AList) {
  QList<T*> list;
  for (const TQuarloPtr<T>& item : AList) list << item.get();
  return list;
}

}  // namespace

// --- earlier results

QString TGClass_KelvorO_Analyse_ExeResults::GetUserClassName() { return ResStr(QX_Results); }

void TGClass_KelvorO_Analyse_ExeResults::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameButton = tcfbtn_Add | tcfbtn_Delete | tcfbtn_Up | tcfbtn_Down;
  CollectionOptions.PropsMsg = kResultsChangeCode;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.NeedFullRefresh = true;
}

// The returned list is separate from the collection, so CheckExistingPostProcExeResults can delete
// entries while it walks through it.
QList<TGClass_KelvorO_Analyse_ExeResult*> TGClass_KelvorO_Analyse_ExeResults::Results() const {
  QList<TGClass_KelvorO_Analyse_ExeResult*> list;
  for (TGClass_KelvorO_Analyse_ExeResult* r : ItemsOf<TGClass_KelvorO_Analyse_ExeResult>(this)) list << r;
  return list;
}

int TGClass_KelvorO_Analyse_ExeResults::CountSelected() const {
  int count = 0;
  for (TGClass_KelvorO_Analyse_ExeResult* r : Results()) count += r->StateIndex == 1 ? 1 : 0;
  return count;
}

int TGClass_KelvorO_Analyse_ExeResults::CountResultType(const QString& TypeGUID) const {
  int count = 0;
  // Case is ignored, so a GUID written in capitals in the configuration still matches one stored
  // in small letters.
  for (TGClass_KelvorO_Analyse_ExeResult* r : Results())
    count += r->ResultAnalysisTypeGUID().compare(TypeGUID, Qt::CaseInsensitive) == 0 ? 1 : 0;
  return count;
}

bool TGClass_KelvorO_Analyse_ExeResults::HasNeededResultObjects(const TGClass_Kelvor_Analyse* AnalyseConfig,
                                                               QString& ErrorMessage) const {
  // Without a configuration the limits are unknown, so nothing can be accepted.
  if (!AnalyseConfig) {
    ErrorMessage = ResStr(QX_ConfigOutdated);
    return false;
  }
  // The message lists the limits of all result types, not just the broken ones, and is filled even
  // when the method returns true. Callers should show it only after false.
  ErrorMessage = ResStrColon(QX_SelectFollowingResults) + CRLF + CRLF;
  bool fits = true;
  for (TGClass_Kelvor_Analyse_ExeResultType* type :
       ItemsOf<TGClass_Kelvor_Analyse_ExeResultType>(AnalyseConfig->ExeResultTypes())) {
    ErrorMessage += type->GetUserClassName() + QStringLiteral(": ") + CRLF + ResStrColon(QX_Min) +
                    QLatin1Char(' ') + QString::number(type->MinSelectedResults()) + QStringLiteral("  -  ") +
                    ResStrColon(QX_Max) + QLatin1Char(' ') + QString::number(type->MaxSelectedResults()) + CRLF +
                    CRLF;
    const int count = CountResultType(type->ResultAnalysisTypeGUID());
    // Both limits are inclusive. With a minimum of 1 and a maximum of 3, counts of 1 to 3 fit,
    // while 0 and 4 do not. The loop goes on after a miss so that the message becomes complete.
    if (count < type->MinSelectedResults() || count > type->MaxSelectedResults()) fits = false;
  }
  return fits;
}

// Removes the first entry with this GUID and frees it, so pointers to it are invalid afterwards.
// The comparison is exact, and an unknown GUID changes nothing.
void TGClass_KelvorO_Analyse_ExeResults::DeleteResult(const QString& AResultAnalysisGUID) {
  for (TGClass_KelvorO_Analyse_ExeResult* r : Results())
    if (r->ResultAnalysisGUID() == AResultAnalysisGUID) {
      FreeCollectionItem(r);
      return;
    }
}

// --- the analysis

void TGClass_KelvorO_AnalyseExecute::InitProperties() {
  const TG_QuarloLoaded* loaded = LoadedQuarlo();
  // True for a new object and for stored data without child 16. ConvertSingleAnalysis reads the
  // flag later, when the loaded values are in place.
  AnalysesAdded = !(loaded && loaded->GetChildObject(16));
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
}

void TGClass_KelvorO_AnalyseExecute::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // The conversion has to come first, so that the analysis it adds also gets its model norms
  // prepared by the next call.
  ConvertSingleAnalysis();
  KelvorO_Analyses()->PrepareInputModelNorms();
  SetUseActionInAnalysisName(true);
  SetUseGroundMassInAnalysisName(true);
}

void TGClass_KelvorO_AnalyseExecute::ConvertSingleAnalysis() {
  if (!AnalysesAdded) return;
  // Once: an analysis the user removes later stays removed.
  AnalysesAdded = false;
  const QString guid = SingleAnalyseConfGUID();
  // Nothing is added for an empty GUID, as in a new object, or for one without a definition. An
  // entry made here would have no analysis type behind it.
  if (guid.isEmpty() || !KelvorAnalyseDefinition(this, guid)) return;
  auto* analyse = AddItemOf<TGClass_KelvorO_Analyse>(KelvorO_Analyses());
  analyse->SetGUID(guid);
  // The new entry takes over the settings of the single set of norms, so the values the user
  // entered before are kept.
  analyse->GetModelNorms()->AssignClass(SingleModelNorms());
}

bool TGClass_KelvorO_AnalyseExecute::IsGenerator() const {
  // An object without a location counts as a generator and stays editable.
  if (!KelvorLocationOf(this)) return true;
  return KelvorLocationIsGenerator(this);
}

TKelvorAnalysisProcessType TGClass_KelvorO_AnalyseExecute::AnalysisProcessType() const {
  IKelvorAnalysisOwner* owner = nullptr;
  ParentSupports(owner);
  // Without an owner in the parent chain the analysis is a basic one. The descriptor is compared
  // without regard to case.
  return owner && owner->KelvorObjectTypeDescriptor().compare(QStringLiteral("Q1GRPANL"), Qt::CaseInsensitive) == 0
             ? kanltp_postprocessing
             : kanltp_basic;
}

QString TGClass_KelvorO_AnalyseExecute::GetUserClassName() { return IsGenerator() ? Name() : TreeName(); }

void TGClass_KelvorO_AnalyseExecute::GObjectClassData_AfterLoad() {
  if (IKelvorLocationObject* location = KelvorLocationOf(this)) {
    const QString name = GetUserClassName();
    location->SetKelvorGeneralData(QStringLiteral("LONGNAME"), name);
    location->SetKelvorGeneralData(QStringLiteral("SHORTNAME"), name);
  }
  // Runs on each load, because the configuration may define other inputs than at the time of
  // saving.
  PrepareProperties();
}

void TGClass_KelvorO_AnalyseExecute::GObjectClassData_AfterCreate(bool CreateCopy) {
  AfterAddCollectionItem();
  KelvorMarkLocationAsNewGenerator(this, GUID());
  // A copy keeps the unit system and input values of its source. Going on would replace the unit
  // system with the configured default.
  if (CreateCopy) return;
  if (TGClass_Kelvor_Config* config = KelvorConfigFor(this))
    if (!config->DefaultUnitSystemGUID.isEmpty()) SetUnitSystemGUID(config->DefaultUnitSystemGUID);
  // Comes after the unit system is set, since PrepareProperties passes its GUID on to the input
  // values.
  PrepareProperties();
}

void TGClass_KelvorO_AnalyseExecute::GObjectClassData_SetVersion() {
  TGClass_Kelvor_Config* config = KelvorConfigFor(this);
  // Without a configuration the stored version is cleared rather than left at an old value.
  SetConfigVersion(config ? config->ConfigFileVersion() : QString());
}

// "A,B,C" gives "A". A text without a comma, including an empty one, comes back unchanged.
QString TGClass_KelvorO_AnalyseExecute::FirstOf(const QString& AGUIDs) {
  const int comma = AGUIDs.indexOf(QLatin1Char(','));
  return comma < 0 ? AGUIDs : AGUIDs.left(comma);
}

void TGClass_KelvorO_AnalyseExecute::PrepareProperties() {
  TGClass_Kelvor_Config* config = KelvorConfigFor(this);
  TGClass_InputProperties* inputs = config ? config->GetInputProperties() : nullptr;
  // A result shows the values it was calculated with, so its inputs are not collected again from
  // analyses and norms.
  if (!IsGenerator()) {
    InputPropertiesValues()->PrepareKelvorResultValues(inputs);
    return;
  }
  // The inputs needed are those of the chosen analysis types plus those of the norms. An input
  // used by both gets one value but counts twice in All, from which the automatic type is
  // calculated.
  TRefs refs;
  for (TGClass_KelvorO_Analyse* a : KelvorO_Analyses()->Analyses())
    if (TGClass_Kelvor_Analyse* type = a->AnalyseConfig()) refs.Add(type->PropertyRefs());
  for (TGClass_Kelvor_Analyse_Norm* norm : KelvorO_Analyses()->GetNormConfigs()) refs.Add(norm->AnalysisParameters());
  // Has to run before PrepareFromConfig, which takes the finished Unique list.
  refs.Unique->CalculateAutomaticType(refs.All.get());
  InputPropertiesValues()->PrepareFromConfig(inputs, refs.Unique.get(), UnitSystemGUID(), tipvpo_UnvisibleNotUsed);
}

void TGClass_KelvorO_AnalyseExecute::SetupUnitSystem() { InputPropertiesValues()->SetupUnitSystem(UnitSystemGUID()); }

// --- the choice lists

std::vector<TQuarloPtr<TG_Quarlo>> TGClass_KelvorO_AnalyseExecute::ReadDBList(const QString& Descriptor,
                                                                       const QString& ResultGUIDs) {
  IKelvorObjectData* data = KelvorObjectData();
  if (!data) return {};
  // A generator offers the objects read without a link GUID; a result reads only what its own GUID
  // leads to.
  if (IsGenerator()) return data->KELVOR_ReadObjects(Descriptor, true, 1, QString());
  // A result links to its one foundation (ground-model) result; a GUID not in stored form
  // reads nothing.
  const QString guid = ResultGUIDs.trimmed();
  if (!IsKelvorGuidText(guid)) return {};
  return data->KELVOR_ReadObjects(Descriptor, true, 2, guid);
}

const std::vector<TQuarloPtr<TGClass_KelvorO_Foundation>>& TGClass_KelvorO_AnalyseExecute::GetDBActions() {
  // A static empty list, because the method returns a reference that must stay valid when nothing
  // could be read.
  static const std::vector<TQuarloPtr<TGClass_KelvorO_Foundation>> none;
  // A list that was read stays cached even when it is empty. If there was no data access, nothing
  // is cached and the next call tries again.
  if (DBActions) return *DBActions;
  // The owner's database has to be installed before KelvorObjectData is asked, and the guard must
  // live until the read is done. The other methods that read objects keep the same order.
  const auto ownDatabase = KelvorInstallOwnersDatabase(this);
  if (KelvorObjectData())
    DBActions = Downcast<TGClass_KelvorO_Foundation>(ReadDBList(FoundationDescriptor, ActionGUIDs()));
  return DBActions ? *DBActions : none;
}

const std::vector<TQuarloPtr<TGClass_KelvorO_GroundMass>>& TGClass_KelvorO_AnalyseExecute::GetDBGroundMasses() {
  static const std::vector<TQuarloPtr<TGClass_KelvorO_GroundMass>> none;
  if (DBGroundMasses) return *DBGroundMasses;
  const auto ownDatabase = KelvorInstallOwnersDatabase(this);
  if (KelvorObjectData())
    DBGroundMasses = Downcast<TGClass_KelvorO_GroundMass>(ReadDBList(GroundMassDescriptor, GroundMassGUIDs()));
  return DBGroundMasses ? *DBGroundMasses : none;
}

std::vector<TQuarloPtr<TGClass_KelvorO_Foundation>> TGClass_KelvorO_AnalyseExecute::GetPossibleFoundationGUIDs() {
  std::vector<TQuarloPtr<TGClass_KelvorO_Foundation>> items;
  // A generator offers only foundations that have the parameters its analyses need; a result shows
  // its linked ones without this test. The caller owns the copies, so changing them leaves the
  // cache alone.
  for (const TQuarloPtr<TGClass_KelvorO_Foundation>& f : GetDBActions())
    if (!IsGenerator() || KelvorO_Analyses()->HasNeededParams(f->GetKelvorO_Analyses())) items.push_back(CopyOf(f.get()));
  // Asking for the possible choices also changes the stored choice: GUIDs that are no longer
  // possible are removed. PrepareInputAction relies on this.
  if (IsGenerator()) RemoveUselessActionGUIDs(Raw(items));
  return items;
}

void TGClass_KelvorO_AnalyseExecute::RemoveUselessActionGUIDs(const QList<TGClass_KelvorO_Foundation*>& Items) {
  SetActionGUIDs(KeepKnown(ActionGUIDs(), Items));
  // The saved list follows the shortened choice. Otherwise ActionGUIDsValueChange could bring the
  // removed GUIDs back.
  SaveActionGUIDSList = ActionGUIDs();
}

std::vector<TQuarloPtr<TGClass_KelvorO_Foundation>> TGClass_KelvorO_AnalyseExecute::GetCurrentFoundationGUIDs() {
  std::vector<TQuarloPtr<TGClass_KelvorO_Foundation>> items;
  const std::vector<TQuarloPtr<TGClass_KelvorO_Foundation>>& all = GetDBActions();
  // The outer loop runs over the stored GUIDs, so the result has the user's order and not that of
  // the database. GUIDs without an object are left out.
  for (const QString& guid : SplitKelvorGuids(ActionGUIDs()))
    for (const TQuarloPtr<TGClass_KelvorO_Foundation>& f : all)
      if (f->GUID() == guid) {
        // This renames the cached entry before it is copied, so the pick value of a result shows
        // the tree name.
        if (!IsGenerator()) f->SetName(f->TreeName());
        items.push_back(CopyOf(f.get()));
        break;
      }
  return items;
}

// The order of Items becomes the stored order. An empty list clears the choice.
void TGClass_KelvorO_AnalyseExecute::SetCurrentFoundationGUIDs(const QList<TGClass_KelvorO_Foundation*>& Items) {
  SetActionGUIDs(JoinGUIDs(Items));
  SaveActionGUIDSList = ActionGUIDs();
}

// Works as GetPossibleFoundationGUIDs does, including the removal of GUIDs that are no longer
// possible.
std::vector<TQuarloPtr<TGClass_KelvorO_GroundMass>> TGClass_KelvorO_AnalyseExecute::GetPossibleGroundMassGUIDs() {
  std::vector<TQuarloPtr<TGClass_KelvorO_GroundMass>> items;
  for (const TQuarloPtr<TGClass_KelvorO_GroundMass>& g : GetDBGroundMasses())
    if (!IsGenerator() || KelvorO_Analyses()->HasNeededParams(g->GetKelvorO_Analyses())) items.push_back(CopyOf(g.get()));
  if (IsGenerator()) RemoveUselessGMGUIDs(Raw(items));
  return items;
}

void TGClass_KelvorO_AnalyseExecute::RemoveUselessGMGUIDs(const QList<TGClass_KelvorO_GroundMass*>& Items) {
  SetGroundMassGUIDs(KeepKnown(GroundMassGUIDs(), Items));
  SaveGroundMassGUIDSList = GroundMassGUIDs();
}

// The counterpart of GetCurrentFoundationGUIDs: copies in stored order, with the tree name in a
// result.
std::vector<TQuarloPtr<TGClass_KelvorO_GroundMass>> TGClass_KelvorO_AnalyseExecute::GetCurrentGroundMassGUIDs() {
  std::vector<TQuarloPtr<TGClass_KelvorO_GroundMass>> items;
  const std::vector<TQuarloPtr<TGClass_KelvorO_GroundMass>>& all = GetDBGroundMasses();
  for (const QString& guid : SplitKelvorGuids(GroundMassGUIDs()))
    for (const TQuarloPtr<TGClass_KelvorO_GroundMass>& g : all)
      if (g->GUID() == guid) {
        if (!IsGenerator()) g->SetName(g->TreeName());
        items.push_back(CopyOf(g.get()));
        break;
      }
  return items;
}

void TGClass_KelvorO_AnalyseExecute::SetCurrentGroundMassGUIDs(const QList<TGClass_KelvorO_GroundMass*>& Items) {
  SetGroundMassGUIDs(JoinGUIDs(Items));
  SaveGroundMassGUIDSList = GroundMassGUIDs();
}

// --- reading single objects

TQuarloPtr<TGClass_KelvorO_GroundMass> TGClass_KelvorO_AnalyseExecute::ReadGroundMass(const QString& AGUID) {
  const auto ownDatabase = KelvorInstallOwnersDatabase(this);
  IKelvorObjectData* data = KelvorObjectData();
  // Checked before the read, so that a malformed GUID never reaches the data access.
  if (!data || !IsKelvorGuidText(AGUID)) return nullptr;
  for (TQuarloPtr<TGClass_KelvorO_GroundMass>& g :
       Downcast<TGClass_KelvorO_GroundMass>(data->KELVOR_ReadObjects(GroundMassDescriptor, false, 0, AGUID)))
    if (g->GUID() == AGUID) {
      // The object is prepared before it is handed out, since the caller goes straight on to count
      // its variations.
      g->PrepareProperties();
      // g refers to an element of the temporary list, so ownership has to be moved out before that
      // list is destroyed.
      return std::move(g);
    }
  return nullptr;
}

TQuarloPtr<TGClass_KelvorO_Foundation> TGClass_KelvorO_AnalyseExecute::ReadFoundation(const QString& AGUID) {
  const auto ownDatabase = KelvorInstallOwnersDatabase(this);
  IKelvorObjectData* data = KelvorObjectData();
  if (!data || !IsKelvorGuidText(AGUID)) return nullptr;
  for (TQuarloPtr<TGClass_KelvorO_Foundation>& f :
       Downcast<TGClass_KelvorO_Foundation>(data->KELVOR_ReadObjects(FoundationDescriptor, false, 0, AGUID)))
    if (f->GUID() == AGUID) {
      f->PrepareProperties();
      return std::move(f);
    }
  return nullptr;
}

// --- variation counts

int TGClass_KelvorO_AnalyseExecute::GetModelNormsVariationCount(const TGClass_KelvorO_ModelNorms* ModelNorms) {
  const auto ownDatabase = KelvorInstallOwnersDatabase(this);
  if (!KelvorObjectData()) return 0;
  // -1 means not counted yet, and 0 is a valid count. The sums do not depend on the norms, so the
  // analyses of a series share one pass over the database.
  if (CurrentGroundMassVarCount < 0) {
    CurrentGroundMassVarCount = 0;
    // The variations of the chosen ground masses are added up, as each one is an alternative. A
    // GUID for which no object can be read adds nothing.
    for (const QString& guid : SplitKelvorGuids(GroundMassGUIDs()))
      if (TQuarloPtr<TGClass_KelvorO_GroundMass> g = ReadGroundMass(guid))
        CurrentGroundMassVarCount += g->GetVariationCount();
  }
  if (CurrentFoundationVarCount < 0) {
    CurrentFoundationVarCount = 0;
    for (const QString& guid : SplitKelvorGuids(ActionGUIDs()))
      if (TQuarloPtr<TGClass_KelvorO_Foundation> f = ReadFoundation(guid))
        CurrentFoundationVarCount += f->GetVariationCount();
  }
  // Missing norms count as one case, so they do not turn the product into 0.
  const int norms = ModelNorms ? ModelNorms->GetVariationCount() : 1;
  // With 2 input variations, 3 of the norms, ground masses of 2 and 1 variations and one
  // foundation of 4, the result is 2 * 3 * 3 * 4 = 72. Without a chosen ground mass or foundation
  // it is 0.
  return InputPropertiesValues()->GetVariationCount() * norms * CurrentGroundMassVarCount * CurrentFoundationVarCount;
}

// Two analyses with 6 and 4 variations give "6 + 4 = 10". A single one gives just "6", and none
// gives an empty text.
QString TGClass_KelvorO_AnalyseExecute::GetVariationCount() {
  QStringList counts;
  int sum = 0;
  for (TGClass_KelvorO_Analyse* a : KelvorO_Analyses()->Analyses()) {
    const int count = GetModelNormsVariationCount(a->GetModelNorms());
    counts << QString::number(count);
    sum += count;
  }
  QString text = counts.join(QStringLiteral(" + "));
  if (counts.size() > 1) text += QStringLiteral(" = ") + QString::number(sum);
  return text;
}

QString TGClass_KelvorO_AnalyseExecute::GetVariationCountRefreshed() {
  // Both sums have to be dropped after a change of the choice, because setting the GUID lists does
  // not reset them.
  CurrentGroundMassVarCount = -1;
  CurrentFoundationVarCount = -1;
  return GetVariationCount();
}

// Adds up the analyses that GetAnalysisSerie collects for the master. It uses the cached sums, so
// it does not notice a changed choice by itself.
int TGClass_KelvorO_AnalyseExecute::GetSerieVariationCount(TGClass_KelvorO_Analyse* MasterAnalyse) {
  QList<TGClass_KelvorO_Analyse*> serie;
  KelvorO_Analyses()->GetAnalysisSerie(MasterAnalyse, serie);
  int sum = 0;
  for (TGClass_KelvorO_Analyse* a : serie) sum += GetModelNormsVariationCount(a->GetModelNorms());
  return sum;
}

// --- readiness

bool TGClass_KelvorO_AnalyseExecute::CanExecute() {
  // Post-processing works on earlier results, so it needs an analysis and matching results instead
  // of a foundation and a ground mass. Each refusal shows a message, so this is not a silent
  // query.
  if (AnalysisProcessType() == kanltp_postprocessing) {
    const QList<TGClass_KelvorO_Analyse*> analyses = KelvorO_Analyses()->Analyses();
    if (analyses.isEmpty()) {
      ShowMessageRes(QX_AddAnalysis, QX_PostProcessingTypes, mtError);
      return false;
    }
    QString text;
    // The limits come from the first analysis only.
    if (!PostProcExeResults()->HasNeededResultObjects(analyses.first()->AnalyseConfig(), text)) {
      ShowMessageText(text, ResStr(QX_Error), mtError);
      return false;
    }
    return true;
  }
  const auto missing = [](quint16 What) {
    ShowMessageText(ResStrColon(What) + CRLF + CRLF + ResStr(QX_InputRequired), ResStr(QX_Error), mtError);
    return false;
  };
  // The checks run one after the other. If both choices are empty, the user is told about the
  // foundation first and about the ground model on the next try.
  if (SplitKelvorGuids(ActionGUIDs()).isEmpty()) return missing(QX_Foundation);
  if (SplitKelvorGuids(GroundMassGUIDs()).isEmpty()) return missing(QX_GroundModel);
  return true;
}

// --- results

bool TGClass_KelvorO_AnalyseExecute::HasAnalysisResults() {
  const auto ownDatabase = KelvorInstallOwnersDatabase(this);
  IKelvorObjectData* data = KelvorObjectData();
  // An object without a well-formed GUID cannot have stored children, so it counts as having no
  // results.
  if (!data || !IsKelvorGuidText(GUID())) return false;
  return !data->KELVOR_ReadChildRows(GUID()).isEmpty();
}

void TGClass_KelvorO_AnalyseExecute::DeleteAnalysisResults() {
  const auto ownDatabase = KelvorInstallOwnersDatabase(this);
  IKelvorObjectData* data = KelvorObjectData();
  if (!data || !IsKelvorGuidText(GUID())) return;
  // The rows are read before the progress starts, because their number is its upper limit.
  const QList<TKelvorObjectRow> results = data->KELVOR_ReadChildRows(GUID());
  // The progress use ends however the removal ends.
  struct TStop {
    // Taken once, so that Start, the steps and Stop reach the same progress object. It may be
    // null, and the removal then runs without a display.
    IQuarloProgress* Progress = GAction;
    ~TStop() {
      if (Progress) Progress->Stop();
    }
  } stop;
  if (stop.Progress) stop.Progress->Start(QX_DeletePreviousResults, qint32(results.size()));
  for (const TKelvorObjectRow& result : results) {
    if (stop.Progress) stop.Progress->SetActionTxtInc(result.ObjectGUID);
    // The parts are deleted before the result they belong to, since they are found through its
    // GUID. A result without a valid GUID is deleted without looking for parts.
    if (IsKelvorGuidText(result.ObjectGUID))
      for (const TKelvorObjectRow& part : data->KELVOR_ReadChildRows(result.ObjectGUID)) data->OBJECT_Delete(part);
    data->OBJECT_Delete(result);
  }
}

void TGClass_KelvorO_AnalyseExecute::RefreshFieldContentOnSVObject() {
  IKelvorLocationObject* location = KelvorLocationOf(this);
  if (!location) return;
  const QString name = GetUserClassName();
  location->SetKelvorGeneralData(QStringLiteral("LONGNAME"), name);
  location->SetKelvorGeneralData(QStringLiteral("SHORTNAME"), name);
  // Gets the tree name in both cases, while the two names above hold the plain name for a
  // generator.
  location->SetKelvorGeneralData(QStringLiteral("RESOBJNAME"), TreeName());
}

void TGClass_KelvorO_AnalyseExecute::CheckExistingPostProcExeResults() {
  const auto ownDatabase = KelvorInstallOwnersDatabase(this);
  IKelvorObjectData* data = KelvorObjectData();
  if (!data) return;
  bool removed = false;
  for (TGClass_KelvorO_Analyse_ExeResult* r : PostProcExeResults()->Results()) {
    const QString guid = r->ResultAnalysisGUID();
    // An entry stays only if its GUID is well formed and the result still exists in the database.
    if (IsKelvorGuidText(guid) && data->KELVOR_HasResultObject(guid)) continue;
    PostProcExeResults()->DeleteResult(guid);
    removed = true;
  }
  // Done once after the loop, and only when an entry was removed, so an unchanged list causes no
  // update.
  if (removed) RefreshPostProcsOnSVObject();
}

// --- the pick-list values of the two choice lists

void SetKelvorResultSelection(TKelvorResultSelection ASelection) { InstalledSelection = std::move(ASelection); }
void SetKelvorResultList(IKelvorResultList* AList) { InstalledResultList = AList; }
IKelvorResultList* KelvorResultList() { return InstalledResultList; }

void TGClass_KelvorO_AnalyseExecute::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // A new runtime starts without lists, so the next request reads the database again.
  DBActions.reset();
  DBGroundMasses.reset();
  CurrentGroundMassVarCount = -1;
  CurrentFoundationVarCount = -1;
  // Makes one pick value for foundations or ground masses. Its callbacks hold this object's
  // pointer, so the value must not outlive the object; FreeRuntime releases both values.
  auto makeValue = [this](bool AFoundation) {
    TQuarloPtr<TGClass_InputPropertyValue> value = TGClass_InputPropertyValue::CreateChild(this);
    auto definition = TGClass_InputProperty::CreateRoot();
    definition->PrepareStringEnumInput(true);
    value->SetPropertyDefinitions(std::move(definition));
    if (AFoundation) {
      value->FOnGetPossiblePickupItems = [this](TG_Quarlo* Items, TInputPropertyVariationType) {
        // The possible items are computed when the list is asked for, so they follow the analyses
        // chosen at that moment.
        AddCopies(Items, GetPossibleFoundationGUIDs());
      };
      value->FOnGetCurrentPickupItems = [this](TG_Quarlo* Items) { AddCopies(Items, GetCurrentFoundationGUIDs()); };
      value->FOnSetCurrentPickupItems = [this](TG_Quarlo* Items) {
        SetCurrentFoundationGUIDs(PickedItems<TGClass_KelvorO_Foundation>(Items));
      };
      value->FOnPropertyValueChange = [this](TGClass_InputPropertyValue* Sender, TG_Quarlo* Selected) {
        ActionGUIDsValueChange(Sender, Selected);
      };
    } else {
      value->FOnGetPossiblePickupItems = [this](TG_Quarlo* Items, TInputPropertyVariationType) {
        AddCopies(Items, GetPossibleGroundMassGUIDs());
      };
      value->FOnGetCurrentPickupItems = [this](TG_Quarlo* Items) { AddCopies(Items, GetCurrentGroundMassGUIDs()); };
      value->FOnSetCurrentPickupItems = [this](TG_Quarlo* Items) {
        SetCurrentGroundMassGUIDs(PickedItems<TGClass_KelvorO_GroundMass>(Items));
      };
      value->FOnPropertyValueChange = [this](TGClass_InputPropertyValue* Sender, TG_Quarlo* Selected) {
        GroundMassGUIDsValueChange(Sender, Selected);
      };
    }
    return value;
  };
  FInputActionGUIDS = makeValue(true);
  FInputGroundMassGUIDS = makeValue(false);
}

void TGClass_KelvorO_AnalyseExecute::FreeRuntime() {
  DBActions.reset();
  DBGroundMasses.reset();
  // Released before the base class ends its runtime, while the object that the callbacks point to
  // is still intact.
  FInputActionGUIDS.reset();
  FInputGroundMassGUIDS.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_KelvorO_AnalyseExecute::TreeViewUI_CreateChildNodes() { TreeViewUI_AddChildClass(KelvorO_Analyses()); }

void TGClass_KelvorO_AnalyseExecute::AfterInitEditor() {
  TG_Quarlo::AfterInitEditor();  // expands the node
  // A new analysis is of no use without an entry in its list, so the editor opens at the node
  // where one is added.
  if (IsGenerator() && KelvorO_Analyses()->Analyses().isEmpty()) KelvorO_Analyses()->TreeViewUI_SelectNode();
}

void TGClass_KelvorO_AnalyseExecute::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

namespace {
// The pick value shows the names of the current choice; a list once two or more are chosen.
void PreparePickValue(TGClass_InputPropertyValue* V, quint16 ADescription, const QString& ANames, int AChosen,
                      bool AUseInName, bool AGenerator) {
  if (!V) return;
  if (V->PropertyDefinitions()) V->PropertyDefinitions()->SetDescription(ResStr(ADescription));
  V->SetInputValue(ANames);
  V->SetInputValueList(ANames);
  // The number comes from the stored GUIDs, not from the names. No choice or one choice is a
  // constant; two or more make a list.
  V->SetVariationType(AChosen < 2 ? ipnt_constant : ipnt_list);
  V->SetUseInAnalysisName(AUseInName);
  V->ShowUseInAnalysisName = false;
  // Only a generator can be edited or varied; a result shows its choice read-only.
  V->ShowVariations = AGenerator;
  V->AllowEdit = AGenerator;
}
}  // namespace

void TGClass_KelvorO_AnalyseExecute::PrepareInputAction() {
  // Called for its side effect, and the returned list is dropped: in a generator it removes GUIDs
  // that are no longer possible. It has to come before the names and the count are taken.
  GetPossibleFoundationGUIDs();
  PreparePickValue(FInputActionGUIDS.get(), QX_Foundation, JoinNames(GetCurrentFoundationGUIDs()),
                   SplitKelvorGuids(ActionGUIDs()).size(), UseActionInAnalysisName(), IsGenerator());
  // Kept so that the whole list can return after the user has switched to a single value and back.
  SaveActionGUIDSList = ActionGUIDs();
}

void TGClass_KelvorO_AnalyseExecute::PrepareInputGroundMass() {
  // As for the foundations, this first cleans the stored choice and only then are names and count
  // read.
  GetPossibleGroundMassGUIDs();
  PreparePickValue(FInputGroundMassGUIDS.get(), QX_GroundModel, JoinNames(GetCurrentGroundMassGUIDs()),
                   SplitKelvorGuids(GroundMassGUIDs()).size(), UseGroundMassInAnalysisName(), IsGenerator());
  SaveGroundMassGUIDSList = GroundMassGUIDs();
}

void TGClass_KelvorO_AnalyseExecute::ActionGUIDsValueChange(TGClass_InputPropertyValue* Sender, TG_Quarlo* SelectedObject) {
  if (!Sender) return;
  // With "A,B" saved, switching to a constant and picking B stores "B". Switching back to a list
  // restores "A,B", because the constant branch leaves the saved list alone. A constant without a
  // selected foundation clears the choice.
  if (Sender->VariationType() != ipnt_constant)
    SetActionGUIDs(SaveActionGUIDSList);
  else if (auto* f = QuarloDynCast<TGClass_KelvorO_Foundation>(SelectedObject))
    SetActionGUIDs(f->GUID());
  else
    SetActionGUIDs(QString());
  SetUseActionInAnalysisName(Sender->UseInAnalysisName());
}

void TGClass_KelvorO_AnalyseExecute::GroundMassGUIDsValueChange(TGClass_InputPropertyValue* Sender,
                                                                TG_Quarlo* SelectedObject) {
  if (!Sender) return;
  // Follows the same rule as the foundations: a list comes back from the saved GUIDs, and a
  // constant takes the selected ground mass or nothing.
  if (Sender->VariationType() != ipnt_constant)
    SetGroundMassGUIDs(SaveGroundMassGUIDSList);
  else if (auto* g = QuarloDynCast<TGClass_KelvorO_GroundMass>(SelectedObject))
    SetGroundMassGUIDs(g->GUID());
  else
    SetGroundMassGUIDs(QString());
  SetUseGroundMassInAnalysisName(Sender->UseInAnalysisName());
}

// --- the choice of earlier results

bool TGClass_KelvorO_AnalyseExecute::SelectAnalysisResults() {
  const auto ownDatabase = KelvorInstallOwnersDatabase(this);
  IKelvorResultList* list = KelvorResultList();
  // Both the result list and the selection function have to be installed; without either one
  // nothing is chosen and the caller gets false.
  if (!list || !InstalledSelection) return false;
  IKelvorLocationObject* location = KelvorLocationOf(this);
  // An object without a location passes an empty project ID.
  return InstalledSelection(*list, location ? location->KelvorProjectID() : QString(), this);
}

bool TGClass_KelvorO_Analyse_ExeResults::DoUserDlgNewCollectionItems(const QPoint&) {
  auto* owner = ParentAs<TGClass_KelvorO_AnalyseExecute>(this);
  if (!owner) return false;
  // The analysis has to come first, because it names the types of results that can be chosen.
  // Until then the user gets a message and no entry is added.
  if (owner->GetKelvorO_Analyses()->HasPostProcessingResultAnalysisTypesGuids()) return owner->SelectAnalysisResults();
  ShowMessageRes(QX_AddAnalysis, QX_PostProcessingTypes, mtError);
  return false;
}
