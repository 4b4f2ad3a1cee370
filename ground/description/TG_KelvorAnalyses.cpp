/*
 * Implements the tree of definitions behind the analysis choices: an analysis type holds models, a
 * model holds norms, and a norm holds its ground behaviours and the foundation types it supports.
 * Foundation types are defined separately, grouped in classes; norm entries, result types and
 * analysis references point to their definitions by GUID text. Such a reference is resolved again
 * at each call by walking the collections, so one that finds nothing gives nullptr or a substitute
 * caption instead of an error. Preparing the predefined foundations is a separate pass, started at
 * the foundation classes and handed down to the analyses of each foundation; initialising the
 * objects does not run it.
 */
#include "ground/description/TG_KelvorAnalyses.h"

#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_Dictionary.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorFoundations.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Resource numbers for ResStr. The number alone selects the text, so a wrong digit compiles and
// shows another caption.
constexpr quint16 QX_Untitled = 1042;
constexpr quint16 QX_NotDefined = 3469;
constexpr quint16 QX_AnalysisName = 3768;
constexpr quint16 QX_ModelName = 3771;
constexpr quint16 QX_NormName = 3898;
constexpr quint16 QX_ParameterTranslations = 4245;
constexpr quint16 QX_Models = 4349;
constexpr quint16 QX_FoundationClasses = 4352;
constexpr quint16 QX_GroundBehaviours = 4859;
constexpr quint16 QX_FoundationTypes = 4975;
constexpr quint16 QX_Standards = 4983;
constexpr quint16 QX_GroundModel = 5065;
constexpr quint16 QX_ResultAnalysisTypes = 5278;
constexpr quint16 QX_Assessments = 8567;
constexpr quint16 QX_Invalid = 8953;

// The root macro of program paths.
const QString RootMacro = QStringLiteral("$%QUARLOROOT$");

// The collection settings the definition lists share.
void DefinitionCollection(TCollectionOptions& Options, bool UniqueFirstProperty) {
  // Callers run the inherited GetCollectionClassInfo first and then this, so the values here
  // replace whatever the base class put in these four fields.
  Options.PropsMsg = 0;
  Options.HintRes = 0;
  Options.MinItemCount = 0;
  // 1 selects the first property for the uniqueness check, 0 turns the check off.
  Options.CheckUniqueProperty = UniqueFirstProperty ? 1 : 0;
}

// Only an empty name gets the fallback; a name of blanks is not trimmed and is shown as it is.
QString NameOr(const QString& AName, quint16 AFallback) { return AName.isEmpty() ? ResStr(AFallback) : AName; }

// The nearest module configuration above, or nullptr.
TGClass_Kelvor_Config* OwningConfig(const TG_Quarlo* AObject) {
  // The null test comes first so that callers may pass an object they have not checked.
  return AObject ? ParentAs<TGClass_Kelvor_Config>(AObject) : nullptr;
}

}  // namespace

// Asks the global configuration, not the parents of an object, so it also serves behaviours that
// stand outside a configuration tree. Callers must expect nullptr.
TGClass_Dictionary* KelvorGroundBehaviourDictionary() {
  TGClass_Kelvor_Config* config = KelvorConfiguration();
  return config ? config->GetDictionaryGroundBehaviour() : nullptr;
}

// --- ground model and ground behaviours ---------------------------------------------------

QString TGClass_Kelvor_Analyse_GM_GBehaviour::GetUserClassName() {
  // A missing dictionary, an unknown code and an entry with empty text all end in "?", so the tree
  // node never has a blank caption.
  const TGClass_Dictionary* dictionary = KelvorGroundBehaviourDictionary();
  const QString text = dictionary ? dictionary->SEARCH_DefaultLong(GBehaviourCode(), false) : QString();
  return text.isEmpty() ? QStringLiteral("?") : text;
}

QString TGClass_Kelvor_Analyse_GM_GBehaviours::GetUserClassName() { return ResStr(QX_GroundBehaviours); }

// Uniqueness is off here, so the same behaviour code may be entered twice.
void TGClass_Kelvor_Analyse_GM_GBehaviours::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DefinitionCollection(CollectionOptions, false);
}

// Returns a new list of pointers. Adding or removing items later does not change it, and the items
// still belong to the collection.
QList<TGClass_Kelvor_Analyse_GM_GBehaviour*> TGClass_Kelvor_Analyse_GM_GBehaviours::Behaviours() const {
  return ItemsOf<TGClass_Kelvor_Analyse_GM_GBehaviour>(this).ToList();
}

QString TGClass_Kelvor_Analyse_GM::GetUserClassName() { return ResStr(QX_GroundModel); }

// --- foundation classes and types -------------------------------------------------------

void TGClass_Kelvor_FoundationType::InitProperties() {
  // The declared properties are set up before child 9 is chosen. The else branch serves both a new
  // object, which has no loaded data, and loaded data that holds no child 9.
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
  // The predefined foundations are always there: the stored ones, or an empty list.
  if (LoadedQuarlo() && LoadedQuarlo()->GetChildObject(9))
    InitVariantQuarloClass(9);
  else
    InitQuarloClass(TGClass_KelvorO_Foundations::StaticClass(), 9, 1);
}

QString TGClass_Kelvor_FoundationType::GetUserClassName() { return NameOr(Name(), QX_Untitled); }

// The class argument is ignored: no clipboard format is offered, whatever is asked for.
void TGClass_Kelvor_FoundationType::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// Replaces any GUID the item already carried. Norm entries refer to a type by this GUID and the
// searches stop at the first match, so a second type with the same GUID could never be found.
void TGClass_Kelvor_FoundationType::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  SetGUID(NewGuidText());
}

// Gives nullptr when slot 9 is empty and also when it holds an object of another class.
TGClass_KelvorO_Foundations* TGClass_Kelvor_FoundationType::PreDefinedFoundations() const {
  return QuarloDynCast<TGClass_KelvorO_Foundations>(GetChildObject(9));
}

// Creates the list only when slot 9 is empty, so existing foundations are kept and repeated calls
// are harmless.
TGClass_KelvorO_Foundations* TGClass_Kelvor_FoundationType::PreDefinedFoundationsNeeded() {
  if (!GetChildObject(9)) InitQuarloClass(TGClass_KelvorO_Foundations::StaticClass(), 9, 1);
  return PreDefinedFoundations();
}

// Works from the inside out for each foundation: first the model norms of its analyses, then the
// input model norms of the analysis collection, last the properties of the foundation. Keep this
// order, as each later step is called on the object that contains the earlier ones.
void TGClass_Kelvor_FoundationType::PreparePreDefinedFoundations() {
  TGClass_KelvorO_Foundations* foundations = PreDefinedFoundations();
  if (!foundations) return;
  for (TGClass_KelvorO_Foundation* f : foundations->Foundations()) {
    TGClass_KelvorO_Analyses* analyses = f->GetKelvorO_Analyses();
    // An analysis whose definition cannot be found is passed over here, but it stays in the
    // collection that is prepared next.
    for (TGClass_KelvorO_Analyse* a : analyses->Analyses())
      if (TGClass_Kelvor_Analyse* definition = a->AnalyseConfig()) a->GetModelNorms()->BuildupModelNorms(definition);
    analyses->PrepareInputModelNorms();
    f->PrepareProperties();
  }
}

QString TGClass_Kelvor_FoundationTypes::GetUserClassName() { return ResStr(QX_FoundationTypes); }

void TGClass_Kelvor_FoundationTypes::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_Kelvor_FoundationTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DefinitionCollection(CollectionOptions, true);
}

QList<TGClass_Kelvor_FoundationType*> TGClass_Kelvor_FoundationTypes::Types() const {
  return ItemsOf<TGClass_Kelvor_FoundationType>(this).ToList();
}

void TGClass_Kelvor_FoundationTypes::PreparePreDefinedFoundations() {
  for (TGClass_Kelvor_FoundationType* t : Types()) t->PreparePreDefinedFoundations();
}

QString TGClass_Kelvor_FoundationClass::GetUserClassName() { return NameOr(Name(), QX_Untitled); }

void TGClass_Kelvor_FoundationClass::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_Kelvor_FoundationClass::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  SetGUID(NewGuidText());
}

QString TGClass_Kelvor_FoundationClasses::GetUserClassName() { return ResStr(QX_FoundationClasses); }

void TGClass_Kelvor_FoundationClasses::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_Kelvor_FoundationClasses::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DefinitionCollection(CollectionOptions, true);
}

QList<TGClass_Kelvor_FoundationClass*> TGClass_Kelvor_FoundationClasses::Classes() const {
  return ItemsOf<TGClass_Kelvor_FoundationClass>(this).ToList();
}

// Takes the first match in collection order, class by class; classes without a type list are
// skipped. GUIDs are compared as plain text, so a difference in case or brackets is a mismatch.
TGClass_Kelvor_FoundationType* TGClass_Kelvor_FoundationClasses::FoundFoundationType(
    const QString& FoundationTypeGUID) const {
  for (TGClass_Kelvor_FoundationClass* c : Classes())
    if (c->FoundationTypes())
      for (TGClass_Kelvor_FoundationType* t : c->FoundationTypes()->Types())
        if (t->GUID() == FoundationTypeGUID) return t;
  return nullptr;
}

// Same walk as FoundFoundationType, but the result is the GUID of the class that holds the type.
// Empty text means not found, which GetFirstFoundationClassGUID relies on.
QString TGClass_Kelvor_FoundationClasses::FoundFoundationClassGUID(const QString& FoundationTypeGUID) const {
  for (TGClass_Kelvor_FoundationClass* c : Classes())
    if (c->FoundationTypes())
      for (TGClass_Kelvor_FoundationType* t : c->FoundationTypes()->Types())
        if (t->GUID() == FoundationTypeGUID) return c->GUID();
  return QString();
}

// Appends without clearing the list. Each entry carries the type pointer itself, so it is good
// only as long as that type exists.
void TGClass_Kelvor_FoundationClasses::GetFoundationTypesList(TStrings& List) const {
  for (TGClass_Kelvor_FoundationClass* c : Classes())
    if (c->FoundationTypes())
      for (TGClass_Kelvor_FoundationType* t : c->FoundationTypes()->Types()) List.AddObject(t->GetUserClassName(), t);
}

void TGClass_Kelvor_FoundationClasses::PreparePreDefinedFoundations() {
  for (TGClass_Kelvor_FoundationClass* c : Classes())
    if (c->FoundationTypes()) c->FoundationTypes()->PreparePreDefinedFoundations();
}

// --- foundation-type entries of a norm ----------------------------------------------------

TGClass_Kelvor_FoundationType* TGClass_Kelvor_Analyse_FD_Type::GetFoundationType() const {
  // Looks for the configuration among the parents, not through KelvorConfiguration(), so an entry
  // resolves against the tree it stands in. Outside a configuration the result is nullptr.
  const TGClass_Kelvor_Config* config = OwningConfig(this);
  const TGClass_Kelvor_FoundationClasses* classes = config ? config->GetKelvor_FoundationClasses() : nullptr;
  return classes ? classes->FoundFoundationType(FoundationTypeGUID()) : nullptr;
}

QString TGClass_Kelvor_Analyse_FD_Type::GetUserClassName() {
  // The "not defined" text stands for a GUID that no longer leads to a type.
  const TGClass_Kelvor_FoundationType* type = GetFoundationType();
  return type ? type->Name() : ResStr(QX_NotDefined);
}

QString TGClass_Kelvor_Analyse_FD::GetUserClassName() { return ResStr(QX_FoundationTypes); }

void TGClass_Kelvor_Analyse_FD::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DefinitionCollection(CollectionOptions, true);
}

QList<TGClass_Kelvor_Analyse_FD_Type*> TGClass_Kelvor_Analyse_FD::Entries() const {
  return ItemsOf<TGClass_Kelvor_Analyse_FD_Type>(this).ToList();
}

// --- norms --------------------------------------------------------------------------------

void TGClass_Kelvor_Analyse_Norm::InitProperties() {
  // Asked before the rows take the loaded items.
  const TG_QuarloLoaded* loaded = LoadedQuarlo();
  // Tests whether property 4 was stored at all, not whether it has text. A stored empty XML name
  // therefore stays empty.
  const bool hasXMLName = loaded && loaded->FindProperty(4);
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
  // Has to come last, because Name() gives the stored name only after the declared properties have
  // been set up.
  if (!hasXMLName) SetXMLName(Name());
}

QString TGClass_Kelvor_Analyse_Norm::GetUserClassName() { return NameOr(Name(), QX_NormName); }

void TGClass_Kelvor_Analyse_Norm::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_Kelvor_Analyse_Norm::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  SetGUID(NewGuidText());
}

// A norm without a foundation list supports no type at all; the absence does not mean "no
// restriction".
bool TGClass_Kelvor_Analyse_Norm::HasFoundationType(const QString& fdguid) const {
  if (!Foundations()) return false;
  for (TGClass_Kelvor_Analyse_FD_Type* e : Foundations()->Entries())
    if (e->FoundationTypeGUID() == fdguid) return true;
  return false;
}

QString TGClass_Kelvor_Analyse_Norms::GetUserClassName() { return ResStr(QX_Standards); }

void TGClass_Kelvor_Analyse_Norms::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_Kelvor_Analyse_Norms::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DefinitionCollection(CollectionOptions, true);
}

QList<TGClass_Kelvor_Analyse_Norm*> TGClass_Kelvor_Analyse_Norms::Norms() const {
  return ItemsOf<TGClass_Kelvor_Analyse_Norm>(this).ToList();
}

TGClass_Kelvor_Analyse_Norm* TGClass_Kelvor_Analyse_Norms::FindNorm(const QString& NormGUID) const {
  for (TGClass_Kelvor_Analyse_Norm* n : Norms())
    if (n->GUID() == NormGUID) return n;
  return nullptr;
}

// Appends to the list and does not merge: a behaviour code used by two norms appears twice, each
// entry with its own object.
void TGClass_Kelvor_Analyse_Norms::AddBehaviours(TStrings& List) const {
  for (TGClass_Kelvor_Analyse_Norm* n : Norms()) {
    const TGClass_Kelvor_Analyse_GM* gm = n->GroundModel();
    if (!gm || !gm->GetGroundBehaviours()) continue;
    for (TGClass_Kelvor_Analyse_GM_GBehaviour* b : gm->GetGroundBehaviours()->Behaviours())
      List.AddObject(b->GetUserClassName(), b);
  }
}

// A norm must be both active and marked as default. With A and C meeting both and B marked as
// default but inactive, the result is "A,C"; with none it is empty.
QString TGClass_Kelvor_Analyse_Norms::GetDefaultNorms() const {
  QStringList guids;
  for (TGClass_Kelvor_Analyse_Norm* n : Norms())
    if (n->IsActive() && n->UseAsDefault()) guids << n->GUID();
  return guids.join(u',');
}

// --- models -------------------------------------------------------------------------------

QString TGClass_Kelvor_Analyse_Model::GetUserClassName() { return NameOr(ModelName(), QX_ModelName); }

void TGClass_Kelvor_Analyse_Model::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_Kelvor_Analyse_Model::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  SetGUID(NewGuidText());
}

QString TGClass_Kelvor_Analyse_Models::GetUserClassName() { return ResStr(QX_Models); }

void TGClass_Kelvor_Analyse_Models::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_Kelvor_Analyse_Models::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DefinitionCollection(CollectionOptions, true);
}

QList<TGClass_Kelvor_Analyse_Model*> TGClass_Kelvor_Analyse_Models::Models() const {
  return ItemsOf<TGClass_Kelvor_Analyse_Model>(this).ToList();
}

TGClass_Kelvor_Analyse_Model* TGClass_Kelvor_Analyse_Models::FindModel(const QString& ModelGUID) const {
  for (TGClass_Kelvor_Analyse_Model* m : Models())
    if (m->GUID() == ModelGUID) return m;
  return nullptr;
}

// The tag name is compared with SameText, whereas the GUID searches use exact equality.
TGClass_Kelvor_Analyse_Model* TGClass_Kelvor_Analyse_Models::ModelByXMLTagName(const QString& XMLTagName) const {
  for (TGClass_Kelvor_Analyse_Model* m : Models())
    if (SameText(m->ModelXMLTagName(), XMLTagName)) return m;
  return nullptr;
}

void TGClass_Kelvor_Analyse_Models::AddBehaviours(TStrings& List) const {
  for (TGClass_Kelvor_Analyse_Model* m : Models())
    if (m->Kelvor_Norms()) m->Kelvor_Norms()->AddBehaviours(List);
}

// One norm in one model is enough; the search ends at the first that lists the type.
bool TGClass_Kelvor_Analyse_Models::HasFoundationType(const QString& fdguid) const {
  for (TGClass_Kelvor_Analyse_Model* m : Models())
    if (m->Kelvor_Norms())
      for (TGClass_Kelvor_Analyse_Norm* n : m->Kelvor_Norms()->Norms())
        if (n->HasFoundationType(fdguid)) return true;
  return false;
}

// Returns the class of the first foundation entry that can be resolved, taken in the order of
// models, norms and entries.
QString TGClass_Kelvor_Analyse_Models::GetFirstFoundationClassGUID() const {
  const TGClass_Kelvor_FoundationClasses* classes = nullptr;
  // Climbs from the parent and looks at the direct children of each ancestor, so the nearest
  // foundation classes win. Both loops test classes, which ends the climb at the first hit.
  for (const TG_Quarlo* owner = ParentQuarlo; owner && !classes; owner = owner->ParentQuarlo)
    for (int i = 0; i < owner->Count() && !classes; ++i)
      classes = QuarloDynCast<TGClass_Kelvor_FoundationClasses>(owner->At(i));
  if (!classes) return QString();
  for (TGClass_Kelvor_Analyse_Model* m : Models()) {
    if (!m->Kelvor_Norms()) continue;
    for (TGClass_Kelvor_Analyse_Norm* n : m->Kelvor_Norms()->Norms()) {
      if (!n->Foundations()) continue;
      // An entry whose type is in no class is skipped. If the first entry is unknown and the
      // second belongs to class K, the GUID of K is returned.
      for (TGClass_Kelvor_Analyse_FD_Type* e : n->Foundations()->Entries())
        if (const QString guid = classes->FoundFoundationClassGUID(e->FoundationTypeGUID()); !guid.isEmpty())
          return guid;
    }
  }
  return QString();
}

// The norm must belong to this very model; the same GUID under another model does not count.
// Whether the norm is active is not considered.
bool TGClass_Kelvor_Analyse_Models::IsValidModelNorm(const QString& ModelGUID, const QString& NormGUID) const {
  const TGClass_Kelvor_Analyse_Model* m = FindModel(ModelGUID);
  return m && m->Kelvor_Norms() && m->Kelvor_Norms()->FindNorm(NormGUID);
}

// NormName is set on every path. It holds the GUID if the model or norm is not found, and the
// norm's name once it is, even when the result is false because the norm lacks the foundation
// type.
bool TGClass_Kelvor_Analyse_Models::IsValidForNormAndFoundation(const QString& ModelGUID, const QString& NormGUID,
                                                                const QString& FoundationTypeGUID,
                                                                QString& NormName) const {
  // Assigned before the search so that the early return below leaves the GUID as the name.
  NormName = NormGUID;
  const TGClass_Kelvor_Analyse_Model* m = FindModel(ModelGUID);
  const TGClass_Kelvor_Analyse_Norm* n = m && m->Kelvor_Norms() ? m->Kelvor_Norms()->FindNorm(NormGUID) : nullptr;
  if (!n) return false;
  NormName = n->Name();
  return n->HasFoundationType(FoundationTypeGUID);
}

// --- parameter translations and result types -------------------------------------------

QString TGClass_Kelvor_ParameterTranslation::GetUserClassName() { return NameOr(XMLName(), QX_Untitled); }

QString TGClass_Kelvor_ParameterTranslations::GetUserClassName() { return ResStr(QX_ParameterTranslations); }

// Repeated XML names are not checked for; Translate uses the first one.
void TGClass_Kelvor_ParameterTranslations::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DefinitionCollection(CollectionOptions, false);
}

// A name without a translation comes back unchanged, so callers can show the result directly.
QString TGClass_Kelvor_ParameterTranslations::Translate(const QString& AName) const {
  for (TGClass_Kelvor_ParameterTranslation* t : ItemsOf<TGClass_Kelvor_ParameterTranslation>(this))
    if (SameText(t->XMLName(), AName)) return t->DisplayName();
  return AName;
}

QString TGClass_Kelvor_Analyse_ExeResultType::GetUserClassName() {
  // The analyses above this item come first; the global configuration is asked only when the item
  // stands outside such a collection.
  const TGClass_Kelvor_Analyses* analyses = ParentAs<TGClass_Kelvor_Analyses>(this);
  if (!analyses)
    if (const TGClass_Kelvor_Config* config = KelvorConfiguration()) analyses = config->GetKelvor_Analyses();
  const TGClass_Kelvor_Analyse* a = analyses ? analyses->FindAnalyse(ResultAnalysisTypeGUID()) : nullptr;
  return a ? a->Name() : ResStr(QX_NotDefined);
}

QString TGClass_Kelvor_Analyse_ExeResultTypes::GetUserClassName() { return ResStr(QX_ResultAnalysisTypes); }

void TGClass_Kelvor_Analyse_ExeResultTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DefinitionCollection(CollectionOptions, true);
}

// --- analysis types -----------------------------------------------------------------------

QString TGClass_Kelvor_Analyse::GetUserClassName() { return NameOr(Name(), QX_AnalysisName); }

void TGClass_Kelvor_Analyse::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_Kelvor_Analyse::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  SetGUID(NewGuidText());
}

// The order of this list is the order of the tree nodes. A postprocessing analysis shows its
// result types in the place where a basic one shows its models.
QList<TG_Quarlo*> TGClass_Kelvor_Analyse::TreeChildren() const {
  QList<TG_Quarlo*> children{PropertyRefs()};
  if (AnalysisProcessType() == kanltp_postprocessing)
    children << ExeResultTypes();
  else
    children << Models();
  children << ParameterTranslations();
  // Any of the children may be absent; removing the null pointers here lets
  // TreeViewUI_CreateChildNodes pass on each one untested.
  children.removeAll(nullptr);
  return children;
}

void TGClass_Kelvor_Analyse::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* child : TreeChildren()) TreeViewUI_AddChildClass(child);
}

// Reads property 14 as text. " 1 " counts as postprocessing after trimming; empty text, "0" or "2"
// all mean basic.
TKelvorAnalysisProcessType TGClass_Kelvor_Analyse::AnalysisProcessType() const {
  return GetPVString(14).trimmed() == QStringLiteral("1") ? kanltp_postprocessing : kanltp_basic;
}

// Stores the number of the enum value, and the getter looks for "1". The numbering of the enum is
// thus part of the stored format.
void TGClass_Kelvor_Analyse::SetAnalysisProcessType(TKelvorAnalysisProcessType AType) {
  SetPVString(14, QString::number(int(AType)));
}

// Works on a local copy, so the stored path keeps its macro.
QString TGClass_Kelvor_Analyse::FinalExecuteApplication() const {
  QString path = ExecuteApplication();
  const TGClass_QuarloConfig* config = QuarloConfig();
  const QString folder = config && config->GetConfigSystem() ? config->GetConfigSystem()->GetApplicationFolder()
                                                             : QString();
  // Replaces each occurrence in any letter case and adds no separator: with folder C:/App,
  // "$%QUARLOROOT$/bin/x.exe" becomes "C:/App/bin/x.exe". Without a system configuration the macro
  // is replaced by nothing.
  path.replace(RootMacro, folder, Qt::CaseInsensitive);
  return path;
}

QString TGClass_Kelvor_Analyses::GetUserClassName() { return ResStr(QX_Assessments); }

void TGClass_Kelvor_Analyses::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_Kelvor_Analyses::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  DefinitionCollection(CollectionOptions, true);
}

QList<TGClass_Kelvor_Analyse*> TGClass_Kelvor_Analyses::Analyses() const {
  return ItemsOf<TGClass_Kelvor_Analyse>(this).ToList();
}

TGClass_Kelvor_Analyse* TGClass_Kelvor_Analyses::FindAnalyse(const QString& AGUID) const {
  for (TGClass_Kelvor_Analyse* a : Analyses())
    if (a->GUID() == AGUID) return a;
  return nullptr;
}

// Adds the matching analyses to whatever the list already holds, between BeginUpdate and EndUpdate
// so that the additions count as one change.
void TGClass_Kelvor_Analyses::GetActiveAnalysis(TStrings& List, TKelvorAnalysisProcessType AnalysisProcessType) const {
  List.BeginUpdate();
  for (TGClass_Kelvor_Analyse* a : Analyses())
    if (a->IsActive() && a->AnalysisProcessType() == AnalysisProcessType) List.AddObject(a->GetUserClassName(), a);
  List.EndUpdate();
}

// The "parent" is the analysis that names AnalysisGUID as its dependency, and the first one found
// is reported. Pass a real GUID: empty text would match an analysis that has no dependency
// entered.
bool TGClass_Kelvor_Analyses::IsDependedAnalysis(const QString& AnalysisGUID, QString& ParentAnalysisGUID,
                                                 QString& ParentAnalysisName) const {
  for (TGClass_Kelvor_Analyse* a : Analyses())
    if (a->DependOnAnalysisGUID() == AnalysisGUID) {
      ParentAnalysisGUID = a->GUID();
      ParentAnalysisName = a->Name();
      return true;
    }
  // Clears both results so that a caller reusing its variables does not keep the names of an
  // earlier hit.
  ParentAnalysisGUID.clear();
  ParentAnalysisName.clear();
  return false;
}

// --- references to analysis types -------------------------------------------------------

void TGClass_Kelvor_AnalyseRef::InitRuntime() {
  // TempDisplayName is reset whenever the run-time part is set up, so it has to be filled after
  // that.
  TG_Quarlo::InitRuntime();
  TempDisplayName.clear();
}

// The GUID of a reference is that of the analysis it points to, not one of its own. It is searched
// only in the analyses above; there is no fallback to the global configuration.
TGClass_Kelvor_Analyse* TGClass_Kelvor_AnalyseRef::GetReferencedAnalyse() const {
  const TGClass_Kelvor_Analyses* analyses = ParentAs<TGClass_Kelvor_Analyses>(this);
  return analyses ? analyses->FindAnalyse(GUID()) : nullptr;
}

QString TGClass_Kelvor_AnalyseRef::GetUserClassName() {
  // The current name of the definition takes precedence, so a renamed analysis shows at once.
  // TempDisplayName is used only if the reference cannot be resolved, and the "invalid" text only
  // if that is empty too.
  if (const TGClass_Kelvor_Analyse* a = GetReferencedAnalyse()) return a->Name();
  return NameOr(TempDisplayName, QX_Invalid);
}
