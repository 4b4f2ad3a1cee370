/*
 * Keeps the analyses chosen for a ground mass, foundation or analysis run, and the norms picked
 * for each calculation model, in step with the configured definitions. The items store GUIDs
 * rather than pointers; names and flags are looked up in the configuration on demand, so a
 * definition that cannot be found shows up as a null pointer or an empty list. After loading, an
 * analysis first matches its model entries to its definition and then prepares their inputs; user
 * edits come back through the input callbacks into the GUID lists. The enclosing owner decides
 * whether norms are editable and which ones are exclusive, and it is told when analyses are added
 * or deleted.
 */
#include "ground/description/TG_KelvorObjectAnalyses.h"

#include <QXmlStreamWriter>

#include "base/Quarlo.Text.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorFoundations.h"
#include "ground/description/TG_KelvorGroundMass.h"
#include "ground/description/TG_KelvorAnalysisRun.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 QX_NeedAnalysis = 4232;
constexpr quint16 QX_NotForThisFoundation = 4669;
constexpr quint16 QX_AnalysisNeeded = 4671;
constexpr quint16 QX_AnalysisTypes = 4973;
constexpr quint16 QX_PostProcessingAnalysisTypes = 5277;
constexpr quint16 QX_Analysis = 4974;
constexpr quint16 QX_Models = 5788;
constexpr quint16 QX_InputRequired = 5908;
constexpr quint16 QX_Applicable = 8843;
constexpr quint16 QX_ExclusiveModels = 8871;
// Unlike the constants above, which select texts for the ResStr functions, this one is given to
// both collections as their PropsMsg.
constexpr quint16 ItemsChangeCode = 296;

const QString LineBreak = QStringLiteral("\r\n");
// The model whose choice carries over to the second model when that one is new.
const QString CarriedModelGUID = QStringLiteral("{27A0A443-0CCD-4964-A3D7-35A0DCD41321}");
// CheckConfigNorms compares both GUIDs with ==, so their upper-case spelling and braces matter.
const QString CarryingModelGUID = QStringLiteral("{1F6E8C9C-5ED6-4657-9AA8-97E023114CD2}");
// The norms old spudcan foundations take, by model.
const QString SpudcanModel1 = QStringLiteral("{310D6B21-885A-4180-855F-2A141FA39D17}");
// Comma-separated like the stored norm list, so PrepareModelNorms can pass it to SetNormGUIDs
// unchanged.
const QString SpudcanNorms1 = QStringLiteral("{CCE88892-D789-40B4-AFE9-FC70D4459A66},{325EDB6C-8978-4CC8-8779-4EC5434CB6D4}");
const QString SpudcanModel2 = QStringLiteral("{272A64D6-76E1-425B-878D-8958483200BA}");
const QString SpudcanNorms2 = QStringLiteral("{BD04E0B2-EC96-493B-879B-FDEF248406C5},{6CE4241A-8200-41C8-BB5C-D68DE5BA88E6}");

// The constant false result lets a validity check fill in the message and leave in one return
// statement.
bool Fail(TTG_ValidInfo& ValidInfo, const QString& AMessage) {
  ValidInfo.IsValid = false;
  ValidInfo.ErrorMessage = AMessage;
  return false;
}

TGClass_Kelvor_Analyses* ConfiguredAnalyses(const TG_Quarlo* AObject) {
  TGClass_Kelvor_Config* config = KelvorConfigFor(AObject);
  return config ? config->GetKelvor_Analyses() : nullptr;
}

// A missing definition or model list gives an empty list, so callers can loop over the result
// without null checks. NormsOf does the same one level down.
QList<TGClass_Kelvor_Analyse_Model*> ModelsOf(const TGClass_Kelvor_Analyse* ADefinition) {
  return ADefinition && ADefinition->Models() ? ADefinition->Models()->Models() : QList<TGClass_Kelvor_Analyse_Model*>();
}

QList<TGClass_Kelvor_Analyse_Norm*> NormsOf(const TGClass_Kelvor_Analyse_Model* AModel) {
  return AModel && AModel->Kelvor_Norms() ? AModel->Kelvor_Norms()->Norms() : QList<TGClass_Kelvor_Analyse_Norm*>();
}

QString LowerFirst(QString AText) {
  if (!AText.isEmpty()) AText[0] = AText[0].toLower();
  return AText;
}

}  // namespace

// A configuration found among the object's parents wins over the shared one, so an object inside a
// configuration is resolved against that configuration. The result can still be null if
// KelvorConfiguration returns none.
TGClass_Kelvor_Config* KelvorConfigFor(const TG_Quarlo* AObject) {
  auto* owner = AObject ? ParentAs<TGClass_Kelvor_Config>(AObject) : nullptr;
  return owner ? owner : KelvorConfiguration();
}

// An empty GUID is answered with null without a search; an analysis that has not been given its
// type yet takes this way.
TGClass_Kelvor_Analyse* KelvorAnalyseDefinition(const TG_Quarlo* AObject, const QString& AGUID) {
  TGClass_Kelvor_Analyses* analyses = ConfiguredAnalyses(AObject);
  return analyses && !AGUID.isEmpty() ? analyses->FindAnalyse(AGUID) : nullptr;
}

// --- model norm ---------------------------------------------------------------------------

void TGClass_KelvorO_ModelNorm::InitRuntime() {
  TG_Quarlo::InitRuntime();
  SaveInputValueList.clear();
  // The input value is a runtime helper, rebuilt here and released in FreeRuntime. What lasts is
  // the GUID list; PrepareInputModelNorm copies that list into the helper.
  FInputModelNorm = TGClass_InputPropertyValue::CreateChild(this);
  auto definition = TGClass_InputProperty::CreateRoot();
  definition->PrepareStringEnumInput(true);
  FInputModelNorm->SetPropertyDefinitions(std::move(definition));
  // The callbacks capture this object, so the input value must not outlive it.
  FInputModelNorm->FOnGetPossiblePickupItems = [this](TG_Quarlo* Items, TInputPropertyVariationType Type) {
    GetPossibleNormConfigs(Items, Type);
  };
  FInputModelNorm->FOnGetDefaultPickupItems = [this](TG_Quarlo* Items) { GetDefaultNormConfigs(Items); };
  FInputModelNorm->FOnGetCurrentPickupItems = [this](TG_Quarlo* Items) { GetCurrentNormConfigs(Items); };
  FInputModelNorm->FOnSetCurrentPickupItems = [this](TG_Quarlo* Items) { SetCurrentNormConfigs(Items); };
  FInputModelNorm->FOnPropertyValueChange = [this](TGClass_InputPropertyValue* Sender, TG_Quarlo* Selected) {
    PropertyValueChange(Sender, Selected);
  };
}

void TGClass_KelvorO_ModelNorm::FreeRuntime() {
  // Released before the base class cleans up, because its callbacks still point into this object.
  FInputModelNorm.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_KelvorO_ModelNorm::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Drops stored norms that the configuration does not accept for this model, before anything
  // shows or exports them.
  RemoveInvalidModelNorms();
}

QString TGClass_KelvorO_ModelNorm::GetUserClassName() {
  const QString model = GetModelName();
  const QString norms = GetNormNames();
  if (model.isEmpty() || norms.isEmpty()) return model + norms + QStringLiteral(" : ???");
  return model + QStringLiteral(" : ") + norms;
}

void TGClass_KelvorO_ModelNorm::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// The first owner found gives the answer: the run, then the ground mass, then the foundation.
// Without any of them the entry counts as a result, which makes its input read-only and its
// validity check pass.
bool TGClass_KelvorO_ModelNorm::IsInGenerator() const {
  IKelvorAnalysisRun* run = nullptr;
  if (ParentSupports(run)) return run->KelvorRunIsGenerator();
  if (auto* gm = ParentAs<TGClass_KelvorO_GroundMass>(this)) return gm->IsGenerator();
  if (auto* fd = ParentAs<TGClass_KelvorO_Foundation>(this)) return fd->IsGenerator();
  return false;
}

// The entry knows just its model GUID; the definition in which that GUID has a meaning comes from
// the enclosing analysis. Outside an analysis the result is null, and the name and norm lookups
// built on it come back empty.
TGClass_Kelvor_Analyse* TGClass_KelvorO_ModelNorm::GetParentAnalyseConfig() const {
  auto* analyse = ParentAs<TGClass_KelvorO_Analyse>(this);
  return analyse ? analyse->AnalyseConfig() : nullptr;
}

TGClass_Kelvor_Analyse_Model* TGClass_KelvorO_ModelNorm::GetModelConfig() const {
  TGClass_Kelvor_Analyse* definition = GetParentAnalyseConfig();
  return definition && definition->Models() ? definition->Models()->FindModel(ModelGUID()) : nullptr;
}

QString TGClass_KelvorO_ModelNorm::GetModelName() const {
  TGClass_Kelvor_Analyse_Model* model = GetModelConfig();
  return model ? model->GetUserClassName() : QString();
}

QString TGClass_KelvorO_ModelNorm::GetModelNameXML() const {
  TGClass_Kelvor_Analyse_Model* model = GetModelConfig();
  return model ? model->ModelXMLTagName() : QString();
}

QStringList TGClass_KelvorO_ModelNorm::GetNormGUIDsList() const { return KelvorListItems(NormGUIDs()); }

// Ignores case, while model and analysis GUIDs are compared exactly elsewhere in these classes.
bool TGClass_KelvorO_ModelNorm::HasNormGUID(const QString& NormGUID) const {
  for (const QString& g : GetNormGUIDsList())
    if (SameText(g, NormGUID)) return true;
  return false;
}

// Resolves the stored GUIDs in their stored order. A GUID unknown to the model is skipped without
// notice, so the result can be shorter than GetNormGUIDsList. The pointers refer to norms of the
// configuration, not to copies.
QList<TGClass_Kelvor_Analyse_Norm*> TGClass_KelvorO_ModelNorm::CurrentNorms() const {
  QList<TGClass_Kelvor_Analyse_Norm*> out;
  TGClass_Kelvor_Analyse_Model* model = GetModelConfig();
  if (!model || !model->Kelvor_Norms()) return out;
  for (const QString& g : GetNormGUIDsList())
    if (TGClass_Kelvor_Analyse_Norm* n = model->Kelvor_Norms()->FindNorm(g)) out << n;
  return out;
}

void TGClass_KelvorO_ModelNorm::GetCurrentNormConfigs(TG_Quarlo* Items) const {
  if (!Items) return;
  for (TGClass_Kelvor_Analyse_Norm* n : CurrentNorms()) Items->AddClassCopyToCollection(n);
}

QString TGClass_KelvorO_ModelNorm::GetNormNames() const {
  QStringList names;
  for (TGClass_Kelvor_Analyse_Norm* n : CurrentNorms()) names << n->Name();
  return names.join(u',');
}

QString TGClass_KelvorO_ModelNorm::GetNormNamesXML() const {
  QStringList names;
  for (TGClass_Kelvor_Analyse_Norm* n : CurrentNorms()) names << n->XMLName();
  return names.join(u',');
}

// Offers norms that are both active and marked as default; an inactive default is left out.
void TGClass_KelvorO_ModelNorm::GetDefaultNormConfigs(TG_Quarlo* Items) const {
  if (!Items) return;
  for (TGClass_Kelvor_Analyse_Norm* n : NormsOf(GetModelConfig()))
    if (n->IsActive() && n->UseAsDefault()) Items->AddClassCopyToCollection(n);
}

// What is offered depends on how the value varies. With active norms A, B and an exclusive X, a
// constant may be A, B or X, while a list offers A and B. If X is the current choice, ipnt_list
// offers X alone, but ipnt_listAllButton still offers A and B.
void TGClass_KelvorO_ModelNorm::GetPossibleNormConfigs(TG_Quarlo* Items, TInputPropertyVariationType VariationType) const {
  TGClass_Kelvor_Analyse_Model* model = GetModelConfig();
  if (!Items || !model) return;
  if (VariationType == ipnt_list)
    if (TGClass_Kelvor_Analyse_Norm* exclusive = GetExclusiveNormConfig()) {
      Items->AddClassCopyToCollection(exclusive);
      return;
    }
  const bool list = VariationType == ipnt_list || VariationType == ipnt_listAllButton;
  for (TGClass_Kelvor_Analyse_Norm* n : NormsOf(model)) {
    if (!n->IsActive()) continue;
    if (list && IsExclusiveNorm(n)) continue;
    Items->AddClassCopyToCollection(n);
  }
}

// Stores the GUIDs of the picked norms in the order of Items. Items of another class are ignored,
// and a null or empty collection clears the choice.
void TGClass_KelvorO_ModelNorm::SetCurrentNormConfigs(TG_Quarlo* Items) {
  QString list;
  if (Items)
    for (int i = 0; i < Items->Count(); ++i)
      if (auto* n = QuarloDynCast<TGClass_Kelvor_Analyse_Norm>(Items->CollectionItemClass(i)))
        KelvorJoinListItem(list, n->GUID());
  SetNormGUIDs(list);
  // Kept as well so that PropertyValueChange can restore the same list when the input reports a
  // varying value.
  SaveInputValueList = list;
}

// Compares the whole text with the XML name of one norm, ignoring case. Cleared first, the choice
// stays empty when nothing matches; a joined text such as "A,B" is not split.
void TGClass_KelvorO_ModelNorm::SetFromXMLValue(const QString& XMLValue) {
  SetNormGUIDs(QString());
  auto items = TGClass_QuarloCollection::CreateRoot();
  // Asking for constants includes the exclusive norms, which the list variants would hold back.
  GetPossibleNormConfigs(items.get(), ipnt_constant);
  for (int i = 0; i < items->Count(); ++i)
    if (auto* n = QuarloDynCast<TGClass_Kelvor_Analyse_Norm>(items->CollectionItemClass(i)))
      if (SameText(n->XMLName(), XMLValue)) {
        SetNormGUIDs(n->GUID());
        return;
      }
}

// A varying value takes the remembered GUID list, since the selected object can name just one
// norm. A constant takes the selected norm, and a selection that is no norm, or null, clears the
// choice.
void TGClass_KelvorO_ModelNorm::PropertyValueChange(TGClass_InputPropertyValue* Sender, TG_Quarlo* SelectedObject) {
  if (!Sender) return;
  if (Sender->VariationType() != ipnt_constant)
    SetNormGUIDs(SaveInputValueList);
  else if (auto* n = QuarloDynCast<TGClass_Kelvor_Analyse_Norm>(SelectedObject))
    SetNormGUIDs(n->GUID());
  else
    SetNormGUIDs(QString());
  SetUseNormInAnalysisName(Sender->UseInAnalysisName());
  // The norm names are part of the node's caption, so it has to be redrawn after the GUIDs have
  // changed.
  TreeViewUI_RefreshNodeName();
}

// Each kind of owner has its own flag on the norm. An analysis can itself lie below a foundation
// or ground mass, so those are asked first; testing for the analysis first would hide their flags.
bool TGClass_KelvorO_ModelNorm::IsExclusiveNorm(const TGClass_Kelvor_Analyse_Norm* Norm) const {
  if (!Norm) return false;
  if (ParentAs<TGClass_KelvorO_Foundation>(this)) return Norm->UseForExclusiveFoundation();
  if (ParentAs<TGClass_KelvorO_GroundMass>(this)) return Norm->UseForExclusiveGroundModel();
  if (ParentAs<TGClass_KelvorO_Analyse>(this)) return Norm->UseForExclusiveAnalysis();
  return false;
}

TGClass_Kelvor_Analyse_Norm* TGClass_KelvorO_ModelNorm::GetExclusiveNormConfig() const {
  for (TGClass_Kelvor_Analyse_Norm* n : CurrentNorms())
    if (IsExclusiveNorm(n)) return n;
  return nullptr;
}

// Joins the names of the chosen exclusive norms. Callers treat an empty text as "none chosen", so
// it serves as both the test and the message text.
QString TGClass_KelvorO_ModelNorm::ExclusiveNorms() const {
  QStringList names;
  for (TGClass_Kelvor_Analyse_Norm* n : CurrentNorms())
    if (IsExclusiveNorm(n)) names << n->Name();
  return names.join(u',');
}

// Rebuilds the list from the norms still valid for the model: "A,B" becomes "A" when B is no
// longer accepted. Without a definition it returns early, so a choice that cannot be checked is
// kept rather than erased.
void TGClass_KelvorO_ModelNorm::RemoveInvalidModelNorms() {
  TGClass_Kelvor_Analyse* definition = GetParentAnalyseConfig();
  if (!definition || !definition->Models()) return;
  QString kept;
  for (const QString& g : GetNormGUIDsList())
    if (definition->Models()->IsValidModelNorm(ModelGUID(), g)) KelvorJoinListItem(kept, g);
  SetNormGUIDs(kept);
}

// Loads the stored choice into the input value. It has to run again after the norms are changed
// from code, because the input holds its own copy of names and variation type.
void TGClass_KelvorO_ModelNorm::PrepareInputModelNorm() {
  TGClass_InputPropertyValue* v = FInputModelNorm.get();
  if (!v) return;
  QString caption = GetModelName();
  // Below a ground mass or foundation the caption reads as a phrase, so the model name follows the
  // resource text with a small first letter.
  if (ParentAs<TGClass_KelvorO_GroundMass>(this) || ParentAs<TGClass_KelvorO_Foundation>(this))
    caption = ResStr(QX_Applicable) + u' ' + LowerFirst(caption);
  if (v->PropertyDefinitions()) v->PropertyDefinitions()->SetDescription(caption);
  v->SetInputValue(GetNormNames());
  // An exclusive norm is not carried into a list. Both the visible list and the remembered GUIDs
  // start empty, so switching to a variation does not bring it back by itself.
  if (GetExclusiveNormConfig()) {
    v->SetInputValueList(QString());
    SaveInputValueList.clear();
  } else {
    v->SetInputValueList(GetNormNames());
    SaveInputValueList = NormGUIDs();
  }
  // No norm or one norm is shown as a constant, two or more as a list.
  v->SetVariationType(NormCount() < 2 ? ipnt_constant : ipnt_list);
  v->SetUseInAnalysisName(UseNormInAnalysisName());
  v->ShowVariations = true;
  v->ShowUseInAnalysisName = !ParentAs<TGClass_KelvorO_GroundMass>(this);
  v->AllowEdit = true;
  // Comes after the general settings because it overrides them: outside a generator the choice is
  // shown but cannot be varied or edited.
  if (!IsInGenerator()) {
    v->ShowVariations = false;
    v->ShowUseInAnalysisName = false;
    v->AllowEdit = false;
  }
}

// Checks generators alone, as a result just records what was used. The order matters for the
// message: a missing norm is reported first, then one unfit for the foundation, then an exclusive
// norm that is not allowed.
bool TGClass_KelvorO_ModelNorm::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  if (!IsInGenerator()) return true;
  if (NormCount() == 0)
    return Fail(ValidInfo, GetModelName() + QStringLiteral(":") + LineBreak + LineBreak + ResStr(QX_InputRequired));
  TGClass_Kelvor_Analyse* definition = GetParentAnalyseConfig();
  // Without a definition there is nothing to check against; the messages below also rely on the
  // pointer being set.
  if (!definition) return true;
  if (auto* foundation = ParentAs<TGClass_KelvorO_Foundation>(this)) {
    // Each norm is checked against the foundation type, and the first unsuitable one ends the
    // check with its name in the message.
    for (const QString& g : GetNormGUIDsList()) {
      QString normName;
      if (definition->Models() && !definition->Models()->IsValidForNormAndFoundation(
                                      ModelGUID(), g, foundation->FoundationTypeGUID(), normName))
        return Fail(ValidInfo, definition->Name() + LineBreak + GetModelName() + LineBreak + normName + LineBreak +
                                   LineBreak + ResStr(QX_NotForThisFoundation));
    }
  }
  auto* analyse = ParentAs<TGClass_KelvorO_Analyse>(this);
  const QString exclusive = ExclusiveNorms();
  // Exclusive norms are refused when the analysis shares its collection with others and no
  // dependency is involved; see ExclusiveModelsAllowed.
  if (analyse && !analyse->ExclusiveModelsAllowed() && !exclusive.isEmpty())
    return Fail(ValidInfo, definition->Name() + LineBreak + LineBreak + ResStrColon(QX_ExclusiveModels) + LineBreak +
                               LineBreak + GetModelName() + QStringLiteral(": ") + exclusive);
  return true;
}

// Writes one parameter element. The attributes must directly follow the start element, as the
// stream writer cannot add them once content is written.
void TGClass_KelvorO_ModelNorm::KelvorXML(QXmlStreamWriter& Writer) const {
  const QList<TGClass_Kelvor_Analyse_Norm*> norms = CurrentNorms();
  Writer.writeStartElement(QStringLiteral("parameter"));
  Writer.writeAttribute(QStringLiteral("guid"), ModelGUID());
  Writer.writeAttribute(QStringLiteral("name"), GetModelNameXML());
  if (UseNormInAnalysisName()) Writer.writeAttribute(QStringLiteral("use-in-object-ids"), QStringLiteral("yes"));
  // Counts the norms that could be resolved, not the stored GUIDs. One norm A gives value="A"; A
  // and B give variation="values" and values="A,B"; none gives an empty value.
  if (norms.size() < 2) {
    Writer.writeAttribute(QStringLiteral("value"), GetNormNamesXML());
  } else {
    Writer.writeAttribute(QStringLiteral("variation"), QStringLiteral("values"));
    Writer.writeAttribute(QStringLiteral("values"), GetNormNamesXML());
  }
  Writer.writeAttribute(QStringLiteral("type"), QStringLiteral("enum"));
  Writer.writeEndElement();
}

// --- model norms --------------------------------------------------------------------------

QString TGClass_KelvorO_ModelNorms::GetUserClassName() { return ResStr(QX_Models); }

void TGClass_KelvorO_ModelNorms::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = ItemsChangeCode;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

// Returns a separate list of pointers, so callers can free or move items of the collection while
// looping over it.
QList<TGClass_KelvorO_ModelNorm*> TGClass_KelvorO_ModelNorms::ModelNorms() const {
  return ItemsOf<TGClass_KelvorO_ModelNorm>(this).ToList();
}

TGClass_KelvorO_ModelNorm* TGClass_KelvorO_ModelNorms::FindModelNorm(const QString& AModelGUID) const {
  for (TGClass_KelvorO_ModelNorm* m : ModelNorms())
    if (m->ModelGUID() == AModelGUID) return m;
  return nullptr;
}

bool TGClass_KelvorO_ModelNorms::HasModel(const TGClass_Kelvor_Analyse_Model* Model) const {
  return Model && FindModelNorm(Model->GUID());
}

// Starts the new entry with the model's default norms, or with none if the model has no norm list.
// A null model leaves both GUID fields as they were created.
TGClass_KelvorO_ModelNorm* TGClass_KelvorO_ModelNorms::AddModelNorm(const TGClass_Kelvor_Analyse_Model* ConfigModel) {
  auto* m = AddItemOf<TGClass_KelvorO_ModelNorm>(this);
  if (ConfigModel) {
    m->SetModelGUID(ConfigModel->GUID());
    m->SetNormGUIDs(ConfigModel->Kelvor_Norms() ? ConfigModel->Kelvor_Norms()->GetDefaultNorms() : QString());
  }
  return m;
}

// Adds entries for missing models and leaves the rest alone. Unlike CheckConfigNorms it neither
// removes unknown entries nor puts them in the definition's order.
void TGClass_KelvorO_ModelNorms::BuildupModelNorms(const TGClass_Kelvor_Analyse* AnalyseConfig) {
  for (TGClass_Kelvor_Analyse_Model* model : ModelsOf(AnalyseConfig))
    if (!HasModel(model)) AddModelNorm(model);
}

void TGClass_KelvorO_ModelNorms::PrepareInputModelNorms() {
  for (TGClass_KelvorO_ModelNorm* m : ModelNorms()) m->PrepareInputModelNorm();
}

// Multiplies the norm counts: models with 2, 1 and 3 norms give 6 combinations. No models at all
// give 1, and a single model without a norm makes the result 0.
int TGClass_KelvorO_ModelNorms::GetVariationCount() const {
  int count = 1;
  for (TGClass_KelvorO_ModelNorm* m : ModelNorms()) count *= m->NormCount();
  return count;
}

// ModelList is overwritten in both cases and is empty when the result is false. Each model takes
// one line, such as "Model: X1,X2".
bool TGClass_KelvorO_ModelNorms::HasExclusiveModels(QString& ModelList) const {
  QStringList lines;
  for (TGClass_KelvorO_ModelNorm* m : ModelNorms()) {
    const QString exclusive = m->ExclusiveNorms();
    if (!exclusive.isEmpty()) lines << m->GetModelName() + QStringLiteral(": ") + exclusive;
  }
  ModelList = lines.join(LineBreak);
  return !lines.isEmpty();
}

void TGClass_KelvorO_ModelNorms::KelvorXML(QXmlStreamWriter& Writer) const {
  for (TGClass_KelvorO_ModelNorm* m : ModelNorms()) m->KelvorXML(Writer);
}

// --- analysis -----------------------------------------------------------------------------

void TGClass_KelvorO_Analyse::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Must come before the inputs are prepared, since it can add entries whose inputs would
  // otherwise stay unprepared.
  CheckConfigNorms();
  if (ModelNorms()) ModelNorms()->PrepareInputModelNorms();
}

QString TGClass_KelvorO_Analyse::AnalyseName() const {
  TGClass_Kelvor_Analyse* definition = AnalyseConfig();
  return definition ? definition->Name() : QString();
}

QString TGClass_KelvorO_Analyse::GetUserClassName() {
  const QString name = AnalyseName();
  return name.isEmpty() ? ResStr(QX_Analysis) : name;
}

void TGClass_KelvorO_Analyse::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// Looks at the direct parent only. An analysis created on its own, as in
// ListViewUI_SelectNewClass, has no such parent and gets null.
TGClass_KelvorO_Analyses* TGClass_KelvorO_Analyse::OwningAnalyses() const {
  return QuarloDynCast<TGClass_KelvorO_Analyses>(ParentQuarlo);
}

TGClass_Kelvor_Analyse* TGClass_KelvorO_Analyse::DependOnAnalysisConfig() const {
  TGClass_Kelvor_Analyse* definition = AnalyseConfig();
  if (!definition || definition->DependOnAnalysisGUID().isEmpty()) return nullptr;
  return KelvorAnalyseDefinition(this, definition->DependOnAnalysisGUID());
}

void TGClass_KelvorO_Analyse::SetGUIDByConfigItem(const TGClass_Kelvor_Analyse* AItem) {
  if (AItem) SetGUID(AItem->GUID());
}

// Fills the new analysis with default norms and then adds the analysis it depends on, if that one
// is not there yet.
void TGClass_KelvorO_Analyse::AfterUserAddCollectionItem() {
  TG_Quarlo::AfterUserAddCollectionItem();
  PrepareModelNorms(false);
  TGClass_KelvorO_Analyses* analyses = OwningAnalyses();
  TGClass_Kelvor_Analyse* needed = DependOnAnalysisConfig();
  if (!analyses || !needed || analyses->FindAnalyse(needed->GUID())) return;
  // Inserting at this item's own index puts the needed analysis directly in front of it. If A
  // needs B and B needs C, adding A leaves the order C, B, A.
  auto* before = static_cast<TGClass_KelvorO_Analyse*>(
      analyses->InsertClassToCollection(analyses->IndexOf(this), TGClass_KelvorO_Analyse::StaticClass()));
  // The GUID has to be set before the call below, which finds the definition through it. It also
  // stops definitions that need each other, because FindAnalyse then already finds this one.
  before->SetGUID(needed->GUID());
  before->AfterUserAddCollectionItem();
}

TG_QuarloClass TGClass_KelvorO_Analyse::GetFrameClass(TG_Quarlo*) {
  TGClass_Kelvor_Analyse* definition = AnalyseConfig();
  if (definition && definition->AnalysisProcessType() == kanltp_postprocessing)
    return TGFrame_KelvorO_AnalysePostProcessing::StaticClass();
  return ClassType();
}

// The name is looked up in the configuration, so this fails for an unknown GUID as well as for one
// that was not chosen.
bool TGClass_KelvorO_Analyse::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  if (AnalyseName().isEmpty()) return Fail(ValidInfo, ResStr(QX_NeedAnalysis));
  return true;
}

// Matches the stored entries to the definition while keeping existing choices. With stored models
// M2, M9, M1 and a definition of M1, M2, the result is M1, M2, and M9 is freed.
void TGClass_KelvorO_Analyse::CheckConfigNorms() {
  TGClass_KelvorO_ModelNorms* norms = ModelNorms();
  if (!norms) return;
  const TGClass_KelvorO_ModelNorm* carried = norms->FindModelNorm(CarriedModelGUID);
  const QString remembered = carried ? carried->NormGUIDs() : QString();
  TGClass_Kelvor_Analyse* definition = AnalyseConfig();
  // Without a definition all entries stay; continuing would treat every model as unknown and
  // delete the user's choices.
  if (!definition) return;
  const QList<TGClass_Kelvor_Analyse_Model*> models = ModelsOf(definition);
  for (int i = 0; i < models.size(); ++i) {
    TGClass_KelvorO_ModelNorm* m = norms->FindModelNorm(models[i]->GUID());
    if (!m) {
      m = norms->AddModelNorm(models[i]);
      // Applies just to an entry created in this pass, so a choice already stored for that model
      // is not overwritten. An empty remembered choice leaves the defaults in place.
      if (models[i]->GUID() == CarryingModelGUID && !remembered.isEmpty()) m->SetNormGUIDs(remembered);
    }
    // Moving each entry to its definition index pushes unknown ones to the end, where the next
    // loop removes them.
    norms->MoveItem(norms->IndexOf(m), i);
  }
  for (TGClass_KelvorO_ModelNorm* m : norms->ModelNorms()) {
    bool known = false;
    for (TGClass_Kelvor_Analyse_Model* model : models) known = known || model->GUID() == m->ModelGUID();
    if (!known) norms->FreeCollectionItem(m);
  }
  // Renumbered last, so that the stored sort order reflects both the moves and the removals.
  norms->SetSortIDsByOrder();
}

// Rebuilds the entries from scratch and so discards earlier choices, unlike CheckConfigNorms. If
// the definition is missing, the list stays empty and the owner is not told.
void TGClass_KelvorO_Analyse::PrepareModelNorms(bool AddSpudcanNorms) {
  TGClass_KelvorO_ModelNorms* norms = ModelNorms();
  if (!norms) return;
  for (TGClass_KelvorO_ModelNorm* m : norms->ModelNorms()) norms->FreeCollectionItem(m);
  TGClass_Kelvor_Analyse* definition = AnalyseConfig();
  if (!definition) return;
  for (TGClass_Kelvor_Analyse_Model* model : ModelsOf(definition)) {
    auto* m = AddItemOf<TGClass_KelvorO_ModelNorm>(norms);
    m->SetModelGUID(model->GUID());
    // With AddSpudcanNorms set, the defaults are not used: the two spudcan models get their fixed
    // lists, and other models are left without a norm from here.
    if (!AddSpudcanNorms)
      m->SetNormGUIDs(model->Kelvor_Norms() ? model->Kelvor_Norms()->GetDefaultNorms() : QString());
    else if (model->GUID() == SpudcanModel1)
      m->SetNormGUIDs(SpudcanNorms1);
    else if (model->GUID() == SpudcanModel2)
      m->SetNormGUIDs(SpudcanNorms2);
    m->PrepareInputModelNorm();
  }
  PrepareOwnerProperties();
}

void TGClass_KelvorO_Analyse::PrepareOwnerProperties() {
  if (TGClass_KelvorO_Analyses* analyses = OwningAnalyses()) analyses->PrepareObjectProperties();
}

void TGClass_KelvorO_Analyse::SelectAllOrDefaultNorms(bool DefaultItems) {
  if (!ModelNorms()) return;
  for (TGClass_KelvorO_ModelNorm* m : ModelNorms()->ModelNorms())
    if (m->InputModelNorm()) m->InputModelNorm()->SelectAllOrDefaultPickupItems(DefaultItems);
}

// Exclusive norms are allowed if some configured definition depends on this analysis, if this one
// depends on another, or if it is alone in its collection. The first two tests look at the
// configuration, so the related analysis need not be present. Two unrelated analyses side by side
// get false.
bool TGClass_KelvorO_Analyse::ExclusiveModelsAllowed() const {
  if (TGClass_Kelvor_Analyses* analyses = ConfiguredAnalyses(this))
    for (TGClass_Kelvor_Analyse* a : analyses->Analyses())
      if (a->DependOnAnalysisGUID() == GUID()) return true;
  TGClass_Kelvor_Analyse* definition = AnalyseConfig();
  if (definition && !definition->DependOnAnalysisGUID().isEmpty()) return true;
  TGClass_KelvorO_Analyses* owner = OwningAnalyses();
  return !owner || owner->Analyses().size() < 2;
}

bool TGClass_KelvorO_Analyse::IsPartOfGenerator() const {
  TGClass_KelvorO_Analyses* owner = OwningAnalyses();
  return owner && owner->IsPartOfGenerator();
}

// --- analyses -----------------------------------------------------------------------------

QString TGClass_KelvorO_Analyses::GetUserClassName() {
  IKelvorAnalysisRun* run = nullptr;
  // Without a run above it, as below a ground mass, the collection takes the general title.
  return ResStr(ParentSupports(run) && run->KelvorRunIsPostProcessing() ? QX_PostProcessingAnalysisTypes
                                                                         : QX_AnalysisTypes);
}

void TGClass_KelvorO_Analyses::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  ClipboardInfo.ClipboardInfo = TClipInsertOptions::FromBits(16);
}

void TGClass_KelvorO_Analyses::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameButton = tcfbtn_Add | tcfbtn_Delete;
  CollectionOptions.PropsMsg = ItemsChangeCode;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.NeedFullRefresh = true;
}

QList<TGClass_KelvorO_Analyse*> TGClass_KelvorO_Analyses::Analyses() const {
  return ItemsOf<TGClass_KelvorO_Analyse>(this).ToList();
}

TGClass_KelvorO_Analyse* TGClass_KelvorO_Analyses::FindAnalyse(const QString& AGUID) const {
  for (TGClass_KelvorO_Analyse* a : Analyses())
    if (a->GUID() == AGUID) return a;
  return nullptr;
}

// Refuses to delete an analysis while another one in the collection needs it. If A needs B, B can
// go only after A. Without a definition list or a GUID no dependency can be found, and deletion is
// allowed.
bool TGClass_KelvorO_Analyses::CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) {
  MessageText.clear();
  auto* item = QuarloDynCast<TGClass_KelvorO_Analyse>(Item);
  TGClass_Kelvor_Analyses* definitions = ConfiguredAnalyses(this);
  if (!item || !definitions || item->GUID().isEmpty()) return true;
  // Every definition that needs the item's one counts, not only the first.
  for (TGClass_Kelvor_Analyse* d : definitions->Analyses())
    if (d->DependOnAnalysisGUID() == item->GUID() && FindAnalyse(d->GUID())) {
      MessageText = ResStrFmt(QX_AnalysisNeeded, {item->GetUserClassName(), d->Name()});
      return false;
    }
  return true;
}

// Deleting changes what the owner's properties depend on just as adding does, so both end in the
// same refresh.
void TGClass_KelvorO_Analyses::AfterDeleteCollectionItem(qint32) { PrepareObjectProperties(); }

// Offers one unattached analysis for each selectable definition that the collection does not hold
// yet, so a type cannot be picked twice here.
QString TGClass_KelvorO_Analyses::ListViewUI_SelectNewClass(TG_Quarlo* NewClasses) {
  TStringList list;
  GetSelectableAnalyses(list);
  if (NewClasses)
    for (int i = 0; i < list.Count(); ++i) {
      auto* definition = static_cast<TGClass_Kelvor_Analyse*>(list.Objects(i));
      if (!definition || FindAnalyse(definition->GUID())) continue;
      auto a = TGClass_KelvorO_Analyse::CreateRoot();
      a->SetGUID(definition->GUID());
      // release() gives up ownership, so NewClasses has to take over the object.
      NewClasses->ReInsertObject(a.release());
    }
  return ResStr(QX_AnalysisTypes);
}

bool TGClass_KelvorO_Analyses::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  if (Analyses().isEmpty() && IsPartOfGenerator()) return Fail(ValidInfo, ResStr(QX_NeedAnalysis));
  return true;
}

// True as soon as one of the owners is a generator. This differs from IsInGenerator of a norm
// entry, where the first owner found settles the answer even if it says no.
bool TGClass_KelvorO_Analyses::IsPartOfGenerator() const {
  if (auto* gm = ParentAs<TGClass_KelvorO_GroundMass>(this); gm && gm->IsGenerator()) return true;
  if (auto* fd = ParentAs<TGClass_KelvorO_Foundation>(this); fd && fd->IsGenerator()) return true;
  IKelvorAnalysisRun* run = nullptr;
  return ParentSupports(run) && run->KelvorRunIsGenerator();
}

// The checks are independent, so each kind of owner found above the collection is refreshed.
void TGClass_KelvorO_Analyses::PrepareObjectProperties() {
  if (auto* gm = ParentAs<TGClass_KelvorO_GroundMass>(this)) gm->PrepareProperties();
  if (auto* fd = ParentAs<TGClass_KelvorO_Foundation>(this)) fd->PrepareProperties();
  IKelvorAnalysisRun* run = nullptr;
  if (ParentSupports(run)) run->KelvorRunPrepareProperties();
}

// Collects the chosen norms of all analyses in order. A norm chosen in two places appears twice.
QList<TGClass_Kelvor_Analyse_Norm*> TGClass_KelvorO_Analyses::GetNormConfigs() const {
  QList<TGClass_Kelvor_Analyse_Norm*> out;
  for (TGClass_KelvorO_Analyse* a : Analyses())
    if (a->GetModelNorms())
      for (TGClass_KelvorO_ModelNorm* m : a->GetModelNorms()->ModelNorms()) out << m->CurrentNorms();
  return out;
}

void TGClass_KelvorO_Analyses::PrepareInputModelNorms() {
  for (TGClass_KelvorO_Analyse* a : Analyses())
    if (a->GetModelNorms()) a->GetModelNorms()->PrepareInputModelNorms();
}

// Searches all analyses of the collection, so the match is not tied to a particular one. The model
// GUID must match exactly, the norm GUID apart from case.
bool TGClass_KelvorO_Analyses::HasModelNorm(const QString& ModelGUID, const QString& NormGUID) const {
  for (TGClass_KelvorO_Analyse* a : Analyses())
    if (a->GetModelNorms())
      for (TGClass_KelvorO_ModelNorm* m : a->GetModelNorms()->ModelNorms())
        if (m->ModelGUID() == ModelGUID && m->HasNormGUID(NormGUID)) return true;
  return false;
}

// Tests whether ObjectAnalysis covers everything chosen here; extra entries there do no harm. If a
// model here has N1 and N2, an object offering N1, N2 and N3 passes, while one offering just N1
// fails. An empty collection here or a null argument gives false.
bool TGClass_KelvorO_Analyses::HasNeededParams(const TGClass_KelvorO_Analyses* ObjectAnalysis) const {
  const QList<TGClass_KelvorO_Analyse*> analyses = Analyses();
  if (analyses.isEmpty() || !ObjectAnalysis) return false;
  for (TGClass_KelvorO_Analyse* a : analyses) {
    if (!ObjectAnalysis->FindAnalyse(a->GUID())) return false;
    if (!a->GetModelNorms()) continue;
    for (TGClass_KelvorO_ModelNorm* m : a->GetModelNorms()->ModelNorms()) {
      const QStringList norms = m->GetNormGUIDsList();
      // A model without a norm is an unfinished choice and fails, rather than passing because
      // there is nothing to compare.
      if (norms.isEmpty()) return false;
      for (const QString& g : norms)
        if (!ObjectAnalysis->HasModelNorm(m->ModelGUID(), g)) return false;
    }
  }
  return true;
}

// Gives null both when the analysis needs no other and when the needed one is not in this
// collection.
TGClass_KelvorO_Analyse* TGClass_KelvorO_Analyses::FindSubAnalysis(const TGClass_KelvorO_Analyse* Analyse) const {
  TGClass_Kelvor_Analyse* needed = Analyse ? Analyse->DependOnAnalysisConfig() : nullptr;
  return needed ? FindAnalyse(needed->GUID()) : nullptr;
}

// Lists the master first and then what it builds on: A, B, C if A needs B and B needs C. A needed
// analysis that is not in the collection ends the series. ResultSerie is not cleared, and an entry
// already in it also stops the walk.
void TGClass_KelvorO_Analyses::GetAnalysisSerie(TGClass_KelvorO_Analyse* MasterAnalyse,
                                               QList<TGClass_KelvorO_Analyse*>& ResultSerie) const {
  // A cycle of definitions that need each other ends where it would repeat.
  for (TGClass_KelvorO_Analyse* a = MasterAnalyse; a && !ResultSerie.contains(a); a = FindSubAnalysis(a))
    ResultSerie << a;
}

// The configuration names the dependent definition; the result is true only if that one is also
// held in this collection.
bool TGClass_KelvorO_Analyses::IsDependedOnAnalysis(const QString& AnalyseGUID) const {
  TGClass_Kelvor_Analyses* definitions = ConfiguredAnalyses(this);
  QString dependent, name;
  return definitions && definitions->IsDependedAnalysis(AnalyseGUID, dependent, name) && FindAnalyse(dependent);
}

// Appends the definitions that may be added here, each with its caption. The attached objects
// belong to the configuration and must not be freed by the caller.
void TGClass_KelvorO_Analyses::GetSelectableAnalyses(TStrings& List) const {
  TGClass_Kelvor_Analyses* definitions = ConfiguredAnalyses(this);
  if (!definitions) return;
  // The branches below must not return early, because EndUpdate at the end has to match this call.
  List.BeginUpdate();
  if (auto* foundation = ParentAs<TGClass_KelvorO_Foundation>(this)) {
    // A foundation is offered only active definitions that have a model for its type. While the
    // type is empty or cannot be resolved, nothing is offered.
    const QString type = foundation->FoundationTypeGUID();
    if (!type.isEmpty() && foundation->GetFoundationType())
      for (TGClass_Kelvor_Analyse* d : definitions->Analyses())
        if (d->IsActive() && d->Models() && d->Models()->HasFoundationType(type)) List.AddObject(d->GetUserClassName(), d);
  } else if (IKelvorAnalysisRun* run = nullptr; !ParentSupports(run)) {
    definitions->GetActiveAnalysis(List, kanltp_basic);
  } else if (run->KelvorRunIsPostProcessing()) {
    definitions->GetActiveAnalysis(List, kanltp_postprocessing);
  } else if (Analyses().isEmpty()) {
    // The first analysis of a basic run can be chosen freely; it then fixes the foundation class
    // for those that follow. If its own definition cannot be found later, nothing more is offered.
    definitions->GetActiveAnalysis(List, kanltp_basic);
  } else if (TGClass_Kelvor_Analyse* first = Analyses().first()->AnalyseConfig()) {
    // A basic run holds analyses of one first foundation class; once it uses exclusive
    // norms, only definitions that build on an analysis it holds.
    TStringList basic;
    definitions->GetActiveAnalysis(basic, kanltp_basic);
    const QString foundationClass = first->Models() ? first->Models()->GetFirstFoundationClassGUID() : QString();
    // Worked out once before the loop, as it walks through all chosen norms and does not change
    // while the list is filled.
    const bool exclusive = UsesExclusiveModels();
    for (int i = 0; i < basic.Count(); ++i) {
      auto* d = static_cast<TGClass_Kelvor_Analyse*>(basic.Objects(i));
      if (!d || !d->Models() || d->Models()->GetFirstFoundationClassGUID() != foundationClass) continue;
      // A definition without a dependency is dropped here too, because its empty GUID does not
      // lead to a held analysis.
      if (exclusive && !FindAnalyse(d->DependOnAnalysisGUID())) continue;
      List.AddObject(basic[i], d);
    }
  }
  List.EndUpdate();
}

// Builds one block per analysis, its name in angle brackets followed by its model lines. Text is
// replaced even when the result is false.
bool TGClass_KelvorO_Analyses::HasExclusiveAnalyses(QString& Text) const {
  QStringList blocks;
  for (TGClass_KelvorO_Analyse* a : Analyses()) {
    QString models;
    if (a->GetModelNorms() && a->GetModelNorms()->HasExclusiveModels(models))
      blocks << QStringLiteral("<") + a->GetUserClassName() + QStringLiteral(">") + LineBreak + models;
  }
  // The doubled line break leaves one blank line between two blocks.
  Text = blocks.join(LineBreak + LineBreak);
  return !blocks.isEmpty();
}

bool TGClass_KelvorO_Analyses::UsesExclusiveModels() const {
  QString text;
  return HasExclusiveAnalyses(text);
}

// Appends to List without clearing it and keeps duplicates. Analyses whose definition cannot be
// found add nothing.
void TGClass_KelvorO_Analyses::GetPostProcessingResultAnalysisTypesGuids(QStringList& List) const {
  for (TGClass_KelvorO_Analyse* a : Analyses())
    if (TGClass_Kelvor_Analyse* d = a->AnalyseConfig())
      for (TGClass_Kelvor_Analyse_ExeResultType* r : ItemsOf<TGClass_Kelvor_Analyse_ExeResultType>(d->ExeResultTypes()))
        List << r->ResultAnalysisTypeGUID();
}

bool TGClass_KelvorO_Analyses::HasPostProcessingResultAnalysisTypesGuids() const {
  QStringList list;
  GetPostProcessingResultAnalysisTypesGuids(list);
  return !list.isEmpty();
}
