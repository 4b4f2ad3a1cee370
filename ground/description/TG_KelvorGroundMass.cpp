/*
 * Keeps a stack of ground units free of gaps, prepares the input values of the model and its units
 * from the module configuration, checks them and writes them as XML. A unit stores only its bottom
 * depth; its top is read from the unit above, so a changed bottom is passed down the list from
 * unit to unit. The flag on the location object that tells a generator from a result decides which
 * values are prepared, which children the tree shows and whether the checks apply. That flag and
 * the unit system therefore have to be set before the properties are prepared.
 */
#include "ground/description/TG_KelvorGroundMass.h"

#include <QMap>
#include <QXmlStreamWriter>
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "dictionaries/TG_Dictionary.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorLocation.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Table.h"

namespace {

// These numbers select texts from the string resources, so each has to match its entry there. The
// texts that take arguments, such as QX_OutsideValidRange with a name and two limits, also depend
// on the number and order of the arguments passed below.
constexpr quint16 QX_DepthNotAscending = 1845;
constexpr quint16 QX_Coordinates = 2753;
constexpr quint16 QX_OutsideValidRange = 4227;
constexpr quint16 QX_NeedAnalysis = 4232;
constexpr quint16 QX_BehaviourNotAllowed = 4595;
constexpr quint16 QX_CorrectTheEntry = 4596;
constexpr quint16 QX_GroundUnitName = 4713;
constexpr quint16 QX_GroundBehaviour = 4985;
constexpr quint16 QX_GroundUnits = 4986;
constexpr quint16 QX_InputRequired = 5908;
constexpr quint16 QX_DepthNotZero = 5983;
constexpr quint16 QX_GroundUnit = 5984;
constexpr quint16 QX_InvalidXMLName = 10812;
// The same number is returned by the ground unit's GetClassChangeMsg in the header; keep the two
// equal.
constexpr quint16 ItemsChangeCode = 296;
constexpr quint16 MaxGroundUnits = 99;

// Used twice in a row in the validity messages, which leaves one blank line between the heading
// and the explanation.
const QString LineBreak = QStringLiteral("\r\n");
const QString GeneralTable = QStringLiteral("Q1GROOPT");
// An input value of older units that two later inputs take over.
const QString MigratedSourceGUID = QStringLiteral("{B22A5679-A6D7-4D86-A067-4DD4B39624E0}");
const QString MigratedTargetGUIDs[] = {QStringLiteral("{75F7109F-AB9C-4625-A924-AEDF4F0757B2}"),
                                       QStringLiteral("{13538691-7092-48C7-8AE5-8C74E5C9D5FD}")};

// Lets a check record its message and leave in one return statement. ValidInfo is written only on
// failure; the checks that succeed return true and leave it as they got it.
bool Fail(TTG_ValidInfo& ValidInfo, const QString& AMessage) {
  ValidInfo.IsValid = false;
  ValidInfo.ErrorMessage = AMessage;
  return false;
}

// Null when there is no module configuration, so callers have to allow for a missing list.
TGClass_InputProperties* ConfiguredInputs(const TG_Quarlo* AObject) {
  TGClass_Kelvor_Config* config = KelvorConfigFor(AObject);
  return config ? config->GetInputProperties() : nullptr;
}

// A reference list unique by GUID and one of every occurrence, merged from several lists.
struct TMergedRefs {
  // Example: one norm refers to inputs A and B, another to A again. Unique then holds A, B and All
  // holds A, B, A. Unique decides which values are prepared, while All lets the automatic type be
  // worked out from every reference, including the repeated ones.
  TQuarloPtr<TGClass_InputPropertyRefs> Unique = TGClass_InputPropertyRefs::CreateRoot();
  TQuarloPtr<TGClass_InputPropertyRefs> All = TGClass_InputPropertyRefs::CreateRoot();
  void Add(const TGClass_InputPropertyRefs* ARefs) {
    for (TGClass_InputPropertyRef* ref : ItemsOf<TGClass_InputPropertyRef>(ARefs)) {
      bool present = false;
      for (TGClass_InputPropertyRef* u : ItemsOf<TGClass_InputPropertyRef>(Unique.get()))
        present = present || u->GUID() == ref->GUID();
      // The first reference with a GUID is the one kept in Unique; later ones with the same GUID
      // reach only All. Both lists receive copies, so the configuration's own references stay
      // where they are.
      if (!present) Unique->AddClassCopyToCollection(ref);
      All->AddClassCopyToCollection(ref);
    }
  }
  // Call this once, after the last Add: the automatic types are worked out from the complete All
  // list and have to be in Unique before the values are prepared from it. With no references
  // added, the values are prepared from an empty list.
  void Prepare(TGClass_InputPropertiesValues* AValues, const TGClass_InputProperties* AInputs,
               const QString& AUnitSystem) {
    Unique->CalculateAutomaticType(All.get());
    // Values the chosen norms no longer ask for stay, hidden, so that nothing entered is lost.
    AValues->PrepareFromConfig(AInputs, Unique.get(), AUnitSystem, tipvpo_UnvisibleNotUsed);
  }
};

void WriteEnumParameter(QXmlStreamWriter& Writer, const QString& AName, const QString& AValue) {
  Writer.writeStartElement(QStringLiteral("parameter"));
  Writer.writeAttribute(QStringLiteral("name"), AName);
  Writer.writeAttribute(QStringLiteral("type"), QStringLiteral("enum"));
  Writer.writeAttribute(QStringLiteral("value"), AValue);
  Writer.writeEndElement();
}

bool IsXMLNameStart(QChar c) { return c.isLetter() || c == u'_'; }
// Both tests look at one UTF-16 unit at a time, so a character stored as a surrogate pair is
// refused. A colon is refused too, which rules out names with a namespace prefix.
bool IsXMLNameChar(QChar c) {
  return c.isLetterOrNumber() || c.isMark() || c == u'_' || c == u'-' || c == u'.';
}

// The behaviours one analysis's definition offers, by their names without regard to case.
QMap<QString, TGClass_Kelvor_Analyse_GM_GBehaviour*> OfferedBehaviours(const TGClass_KelvorO_Analyse* AAnalyse) {
  QMap<QString, TGClass_Kelvor_Analyse_GM_GBehaviour*> out;
  TGClass_Kelvor_Analyse* definition = AAnalyse->AnalyseConfig();
  // An analysis without a definition or models offers nothing. As GetPossibleBehaviours keeps only
  // what all analyses share, one such analysis leaves the ground unit with no possible behaviour.
  if (!definition || !definition->Models()) return out;
  for (TGClass_Kelvor_Analyse_Model* model : definition->Models()->Models()) {
    if (!model->Kelvor_Norms()) continue;
    for (TGClass_Kelvor_Analyse_Norm* norm : model->Kelvor_Norms()->Norms()) {
      TGClass_Kelvor_Analyse_GM* gm = norm->GroundModel();
      if (!gm || !gm->GetGroundBehaviours()) continue;
      for (TGClass_Kelvor_Analyse_GM_GBehaviour* b : gm->GetGroundBehaviours()->Behaviours()) {
        const QString key = b->GetUserClassName().toCaseFolded();
        // When several norms offer a behaviour of the same name, the first one found stays, and
        // with it its spelling and display order.
        if (!out.contains(key)) out.insert(key, b);
      }
    }
  }
  return out;
}

}  // namespace

IKelvorLocationObject* KelvorLocationOf(const TG_Quarlo* AObject) {
  IKelvorLocationObject* location = nullptr;
  if (AObject) AObject->ParentSupports(location);
  return location;
}

// IsGenerator reads the mark set here, so a new object has to be marked before its properties are
// prepared; until then it is treated as a result. Without a location object nothing is stored.
void KelvorMarkLocationAsNewGenerator(const TG_Quarlo* AObject, const QString& AGUID) {
  if (IKelvorLocationObject* location = KelvorLocationOf(AObject)) {
    location->SetKelvorGeneralData(QStringLiteral("OBJECTGUID"), AGUID);
    location->SetKelvorGeneralData(KelvorObjectOptField, QStringLiteral("1"));
  }
}

// The element is left open: the caller writes the content and then the end element. The attributes
// have to come before any content, because QXmlStreamWriter accepts them only directly after the
// start element. The variation, tree and full names are ignored for a generator, and
// UseInObjectIds is ignored for a result.
void WriteKelvorObjectElementStart(QXmlStreamWriter& Writer, const QString& AElement, bool WriteAnalysisResult,
                                   bool UseInObjectIds, const QString& AVariationName, const QString& ATreeName,
                                   const QString& AFullName, const QString& AName, const QString& AGUID) {
  if (WriteAnalysisResult) {
    Writer.writeStartElement(AElement);
    Writer.writeAttribute(QStringLiteral("variation"), AVariationName);
    Writer.writeAttribute(QStringLiteral("tree-name"), ATreeName);
    Writer.writeAttribute(QStringLiteral("full-name"), AFullName);
  } else {
    Writer.writeStartElement(AElement + QStringLiteral("Generator"));
    if (UseInObjectIds) Writer.writeAttribute(QStringLiteral("use-in-object-ids"), QStringLiteral("yes"));
  }
  Writer.writeAttribute(QStringLiteral("name"), AName);
  Writer.writeAttribute(QStringLiteral("guid"), AGUID);
}

// The text is compared after trimming, not converted to a number: " 1 " counts as a generator,
// "01" does not. An object without a location object counts as a result.
bool KelvorLocationIsGenerator(const TG_Quarlo* AObject) {
  IKelvorLocationObject* location = KelvorLocationOf(AObject);
  return location && location->KelvorGeneralData(KelvorObjectOptField).trimmed() == QStringLiteral("1");
}

// An empty name fails at once, and the loop ends at the first character that does not fit.
// "Sand_1" passes, "1Sand" fails on its first character and "Sand 1" on the space.
void CheckKelvorXMLElementName(const QString& AName) {
  bool valid = !AName.isEmpty() && IsXMLNameStart(AName.at(0));
  for (qsizetype i = 1; valid && i < AName.size(); ++i) valid = IsXMLNameChar(AName.at(i));
  if (!valid) throw EQuarloError::CreateResFmt(QX_InvalidXMLName, {AName});
}

// --- ground unit --------------------------------------------------------------------------

void TGClass_KelvorO_GroundUnit::InitProperties() {
  const TG_QuarloLoaded* loaded = LoadedQuarlo();
  // Remembered before the properties are set up, because the test below needs to know whether the
  // loaded data brought its own bottom input. One that was loaded keeps its value and variations;
  // a new one is filled from the plain depth, for example 2.46 as "2.5".
  const bool bottomLoaded = loaded && loaded->GetChildObject(5);
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
  if (!bottomLoaded && BottomVariant()) BottomVariant()->SetInputValue(FloatToStrFixedDot(Bottom(), 1));
}

void TGClass_KelvorO_GroundUnit::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FDoRecalc = true;
  HasConfigAnalysis = false;
}

void TGClass_KelvorO_GroundUnit::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // 1: old behaviour names.
  const QString behaviour = GroundBehaviour();
  if (SameText(behaviour, QStringLiteral("Drained")) || SameText(behaviour, QStringLiteral("Frictional")))
    SetGroundBehaviour(QStringLiteral("f"));
  else if (SameText(behaviour, QStringLiteral("Undrained")) || SameText(behaviour, QStringLiteral("Cohesive")))
    SetGroundBehaviour(QStringLiteral("c"));
  else if (SameText(behaviour, QStringLiteral("Rock")))
    SetGroundBehaviour(QStringLiteral("r"));
  // 2: a ground-type code becomes its long text.
  TGClass_Kelvor_Config* config = KelvorConfigFor(this);
  if (TGClass_Dictionary* types = config ? config->GetDictionaryGroundType() : nullptr) {
    const QString text = types->SEARCH_DefaultLong(GroundType(), false);
    // If the dictionary has no text for the value, the stored ground type is kept rather than
    // emptied.
    if (!text.isEmpty()) SetGroundType(text);
  }
  // 3: copies of an older input value.
  TGClass_InputPropertiesValues* values = InputPropertiesValues();
  TGClass_InputPropertyValue* source = values ? values->GetPropertyValueByGUID(MigratedSourceGUID) : nullptr;
  if (!source) return;
  // A target that already has a value is skipped, so running this again neither adds a second copy
  // nor overwrites a later entry. The copy starts with the GUID of the source and has to be given
  // the target's; the source value itself stays in the list.
  for (const QString& target : MigratedTargetGUIDs)
    if (!values->GetPropertyValueByGUID(target))
      if (auto* copy = QuarloDynCast<TGClass_InputPropertyValue>(values->AddClassCopyToCollection(source)))
        copy->SetPropertyGUID(target);
}

// Example: a unit from 0 to 2 whose bottom varies up to 3, with the unit m, starts with " 0.0 m to
// 2.0(3.0) m". Depths are padded to four characters. "(?)" stands for a varying bottom whose
// largest value cannot be determined.
QString TGClass_KelvorO_GroundUnit::GetUserClassName() {
  TGClass_InputPropertyValue* bottom = BottomVariant();
  const QString unit = bottom ? bottom->GetCurrentUnitAbbreviation() : QString();
  QString variation;
  if (bottom && bottom->VariationType() != ipnt_constant) {
    double largest = 0;
    variation = bottom->GetMaxRealValue(largest) ? Format(QStringLiteral("(%0.1f)"), {largest}) : QStringLiteral("(?)");
  }
  // The numbers alone go through the format: a unit text holding "%" stays plain text.
  return Format(QStringLiteral("%4.1f"), {Top()}) + u' ' + unit + QStringLiteral(" to ") +
         Format(QStringLiteral("%4.1f"), {Bottom()}) + variation + u' ' + unit + u' ' + GroundTypeName() +
         QStringLiteral(" - ") + GroundBehaviourName();
}

QString TGClass_KelvorO_GroundUnit::GetClipboardName() { return ResStr(QX_GroundUnit); }

void TGClass_KelvorO_GroundUnit::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

TGClass_KelvorO_GroundMass* TGClass_KelvorO_GroundUnit::GroundMass() const {
  return ParentAs<TGClass_KelvorO_GroundMass>(this);
}

bool TGClass_KelvorO_GroundUnit::IsGenerator() const {
  TGClass_KelvorO_GroundMass* gm = GroundMass();
  return gm && gm->IsGenerator();
}

// The position is looked up in the owner's list on every call, so it stays right after inserting
// and deleting. Null is returned for the first unit, for a unit not in the list and for one whose
// direct owner is not a unit list.
TGClass_KelvorO_GroundUnit* TGClass_KelvorO_GroundUnit::PreviousUnit() const {
  auto* units = QuarloDynCast<TGClass_KelvorO_GroundUnits>(ParentQuarlo);
  if (!units) return nullptr;
  const QList<TGClass_KelvorO_GroundUnit*> list = units->Units();
  const qsizetype i = list.indexOf(const_cast<TGClass_KelvorO_GroundUnit*>(this));
  return i > 0 ? list.at(i - 1) : nullptr;
}

TGClass_KelvorO_GroundUnit* TGClass_KelvorO_GroundUnit::NextUnit() const {
  auto* units = QuarloDynCast<TGClass_KelvorO_GroundUnits>(ParentQuarlo);
  if (!units) return nullptr;
  const QList<TGClass_KelvorO_GroundUnit*> list = units->Units();
  const qsizetype i = list.indexOf(const_cast<TGClass_KelvorO_GroundUnit*>(this));
  // The test for i >= 0 matters: a unit that is not in the list has index -1, and i + 1 would then
  // point to the first unit.
  return i >= 0 && i + 1 < list.size() ? list.at(i + 1) : nullptr;
}

double TGClass_KelvorO_GroundUnit::Top() const {
  TGClass_KelvorO_GroundUnit* previous = PreviousUnit();
  return previous ? previous->Bottom() : 0.0;
}

QString TGClass_KelvorO_GroundUnit::GroundBehaviourName() const {
  TGClass_Dictionary* dictionary = KelvorGroundBehaviourDictionary();
  const QString text = dictionary ? dictionary->SEARCH_DefaultLong(GroundBehaviour(), false) : QString();
  return text.isEmpty() ? QStringLiteral("?") : text;
}

void TGClass_KelvorO_GroundUnit::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  // The depth is written directly instead of through SetBottom, which would move the units below
  // by the difference from whatever bottom the new unit carried. Example: a unit inserted between
  // bottoms 2 and 5 gets bottom 3, and ShiftNextBottom(1) moves 5 to 6, so the lower unit keeps
  // its thickness of 3.
  SetPVReal(1, Top() + 1);
  if (BottomVariant()) BottomVariant()->SetRealValue(Bottom());
  ShiftNextBottom(1);
  PrepareGroundUnitProperties();
}

// The steps build on each other: the bottom's definition is filled from the configuration, the
// unit system is set, and only then are the limits from the neighbouring units applied. A result
// then takes its values as the calculation gave them, while a generator gets the inputs its
// analyses ask for.
void TGClass_KelvorO_GroundUnit::PrepareGroundUnitProperties() {
  HasConfigAnalysis = false;
  TGClass_KelvorO_GroundMass* gm = GroundMass();
  if (!gm) return;
  // Without a module configuration (a process that has not started the module) there is
  // nothing to prepare from.
  if (!KelvorConfigFor(this)) return;
  TGClass_InputProperties* inputs = ConfiguredInputs(this);
  TGClass_InputProperty* depth = inputs ? inputs->FindParameter(KelvorBottomDepthPropertyGUID) : nullptr;
  // A configuration without any input properties ends here as well, not only one that lacks the
  // bottom depth.
  if (!depth) throw EQuarloError::CreateStr(QStringLiteral("Property GMM_ZBOT not found!"));
  TGClass_InputPropertyValue* bottom = BottomVariant();
  if (bottom) {
    // Every bottom value gets a definition object of its own, filled from the configured one, as
    // the limits depend on the neighbours and differ from unit to unit.
    if (!bottom->PropertyDefinitions())
      bottom->SetPropertyDefinitions(
          QuarloPtrCast<TGClass_InputProperty>(bottom->CreateRuntimeClass(TGClass_InputProperty::StaticClass())));
    bottom->PropertyDefinitions()->AssignClass(depth);
    bottom->SetupUnitSystem(gm->UnitSystemGUID());
    bottom->InitializeKelvorUnit();
    bottom->SetPropertyGUID(bottom->PropertyDefinitions()->PropertyGUID());
  }
  PrepareInputBottomDepth();
  if (!gm->IsGenerator()) {
    InputPropertiesValues()->PrepareKelvorResultValues(inputs);
    return;
  }
  TMergedRefs refs;
  // HasConfigAnalysis becomes true as soon as one norm is found, even if that norm has no ground
  // model or does not offer this unit's behaviour. Only behaviours with the unit's own code add
  // references, so the values have to be prepared again when the behaviour or the analyses change.
  for (TGClass_Kelvor_Analyse_Norm* norm : gm->GetKelvorO_Analyses()->GetNormConfigs()) {
    HasConfigAnalysis = true;
    TGClass_Kelvor_Analyse_GM* model = norm->GroundModel();
    if (!model || !model->GetGroundBehaviours()) continue;
    for (TGClass_Kelvor_Analyse_GM_GBehaviour* b : model->GetGroundBehaviours()->Behaviours())
      if (b->GBehaviourCode() == GroundBehaviour()) refs.Add(b->GetInputPropertyRefs());
  }
  refs.Prepare(InputPropertiesValues(), inputs, gm->UnitSystemGUID());
}

void TGClass_KelvorO_GroundUnit::PrepareInputBottomDepth() {
  TGClass_InputPropertyValue* bottom = BottomVariant();
  if (!bottom) return;
  // The callback holds the address of this unit and may be called only while the unit lives; the
  // bottom value is the unit's own child. It is set before the early return below, so that changes
  // arrive even when there is no numeric definition.
  bottom->FOnPropertyValueChange = [this](TGClass_InputPropertyValue* Sender, TG_Quarlo* Selected) {
    BottomValueChange(Sender, Selected);
  };
  bottom->UseMinMaxAutoCorrect = true;
  TGClass_InputPropertyNumeric* definition = bottom->UnitDependedDefinition();
  if (!definition) return;
  // Keeps a unit at least 0.1 thick. If the bottom above varies from 2.0 to 3.0, Top() is 2.0 but
  // the minimum becomes 3.1, so that the depths ascend in every variation.
  definition->SetMinValue(Top() + 0.1);
  double v = 0;
  TGClass_KelvorO_GroundUnit* previous = PreviousUnit();
  TGClass_InputPropertyValue* above = previous ? previous->BottomVariant() : nullptr;
  if (above && above->VariationType() != ipnt_constant && above->GetMaxRealValue(v)) definition->SetMinValue(v + 0.1);
  TGClass_KelvorO_GroundUnit* next = NextUnit();
  TGClass_InputPropertyValue* below = next ? next->BottomVariant() : nullptr;
  // Only a varying bottom below sets a maximum: if it starts at 6.0, this one may reach 5.9. A
  // constant bottom below needs none, since SetBottom moves it along.
  if (below && below->VariationType() != ipnt_constant && below->GetMinRealValue(v)) definition->SetMaxValue(v - 0.1);
}

void TGClass_KelvorO_GroundUnit::BottomValueChange(TGClass_InputPropertyValue*, TG_Quarlo*) {
  double v = 0;
  // For a varying bottom the smallest value becomes the plain depth on which Top() of the next
  // unit and the shifting rest. If no smallest value can be determined, the depth stays unchanged.
  if (BottomVariant() && BottomVariant()->GetMinRealValue(v)) SetBottom(1, v);
}

// Keeps the plain depth and the bottom input equal, so change the depth here unless the shift is
// handled separately. The difference has to be taken before the new value is stored. Example: with
// bottoms 2, 5 and 9, setting the first to 3 gives 3, 6 and 10.
void TGClass_KelvorO_GroundUnit::SetBottom(int PropertyIdent, double Value) {
  const double difference = Value - Bottom();
  SetPVReal(PropertyIdent, Value);
  if (BottomVariant()) BottomVariant()->SetRealValue(Value);
  if (FDoRecalc) ShiftNextBottom(difference);
}

void TGClass_KelvorO_GroundUnit::ShiftNextBottom(double Difference) {
  TGClass_KelvorO_GroundUnit* next = NextUnit();
  if (!next) return;
  // SetBottom on the next unit calls this method again, so the shift runs to the end of the list,
  // or stops behind a unit whose FDoRecalc is off.
  next->SetBottom(1, next->Bottom() + Difference);
  if (next->BottomVariant()) next->BottomVariant()->SetRealValue(next->Bottom());
  next->TreeViewUI_RefreshNodeName();
}

// Starts with the behaviours of the first analysis and strikes out those missing from any other:
// {A, B, C} and {B, C} leave B and C. Spelling and display order come from the first analysis. The
// names are appended, so the caller passes an empty list; without a ground mass or analyses
// nothing is added.
void TGClass_KelvorO_GroundUnit::GetPossibleBehaviours(QStringList& List) const {
  TGClass_KelvorO_GroundMass* gm = GroundMass();
  if (!gm || !gm->GetKelvorO_Analyses()) return;
  const QList<TGClass_KelvorO_Analyse*> analyses = gm->GetKelvorO_Analyses()->Analyses();
  if (analyses.isEmpty()) return;
  QMap<QString, TGClass_Kelvor_Analyse_GM_GBehaviour*> offered = OfferedBehaviours(analyses.first());
  for (qsizetype i = 1; i < analyses.size(); ++i) {
    const QMap<QString, TGClass_Kelvor_Analyse_GM_GBehaviour*> other = OfferedBehaviours(analyses.at(i));
    // erase returns the iterator that follows the removed entry, so the loop header must not
    // advance it again.
    for (auto it = offered.begin(); it != offered.end();) it = other.contains(it.key()) ? std::next(it) : offered.erase(it);
  }
  // By the decimal text of the display order, compared as text ("10" before "9").
  QList<TGClass_Kelvor_Analyse_GM_GBehaviour*> ordered = offered.values();
  // The map delivers the behaviours sorted by name, and the stable sort keeps that sequence for
  // those with equal display order.
  std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) {
    return QString::number(a->DisplayOrder()).compare(QString::number(b->DisplayOrder()), Qt::CaseInsensitive) < 0;
  });
  for (TGClass_Kelvor_Analyse_GM_GBehaviour* b : ordered) List << b->GetUserClassName();
}

bool TGClass_KelvorO_GroundUnit::HasPossibleBehaviour() const {
  QStringList list;
  GetPossibleBehaviours(list);
  // The comparison is by name, not by code: the dictionary's long text has to match the behaviour
  // name in the analysis definition. A code missing from the dictionary is looked up as "?".
  return list.contains(GroundBehaviourName(), Qt::CaseInsensitive);
}

void TGClass_KelvorO_GroundUnit::UNITS_GRAPHIC_UnitSystemConvert(const QString& AUnitSystem) {
  if (InputPropertiesValues()) InputPropertiesValues()->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
  TGClass_InputPropertyValue* bottom = BottomVariant();
  if (!bottom) return;
  bottom->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
  // The converted depth is this unit's own: the units below stay where they are.
  FDoRecalc = false;
  // The flag has to be restored on an exception too. If it stayed off, later shifts from the units
  // above would stop at this unit and the ones below would keep their old depths.
  try {
    SetBottom(1, bottom->GetRealValue());
  } catch (...) {
    FDoRecalc = true;
    throw;
  }
  FDoRecalc = true;
}

bool TGClass_KelvorO_GroundUnit::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  if (!IsGenerator()) return true;
  // The neighbours may have changed since the last preparation, so the limits are set again before
  // they are tested.
  PrepareInputBottomDepth();
  if (Bottom() == 0) return Fail(ValidInfo, ResStr(QX_DepthNotZero));
  if (Bottom() <= Top()) return Fail(ValidInfo, ResStr(QX_DepthNotAscending));
  if (TGClass_InputPropertyValue* bottom = BottomVariant(); bottom && bottom->UnitDependedDefinition()) {
    const double lo = bottom->UnitDependedMinValue(), hi = bottom->UnitDependedMaxValue();
    // Catches what the ascending test lets through: with top 2.0, a bottom of 2.05 lies deeper
    // than the top but may still be outside the permitted range.
    if (Bottom() < lo || Bottom() > hi) {
      const int d = bottom->UnitDependedDecimals();
      return Fail(ValidInfo, ResStrFmt(QX_OutsideValidRange,
                                       {bottom->GetDisplayName(), FloatToStrFixed(lo, d), FloatToStrFixed(hi, d)}));
    }
  }
  if (GroundBehaviour().isEmpty())
    return Fail(ValidInfo, ResStrColon(QX_GroundBehaviour) + LineBreak + LineBreak + ResStr(QX_InputRequired));
  const bool possible = HasPossibleBehaviour();
  // A missing ground type is reported only when the behaviour is possible. Otherwise the behaviour
  // message below comes first, and the ground type is reported at the next check.
  if (possible && GroundType().isEmpty())
    return Fail(ValidInfo, ResStrColon(QX_GroundUnitName) + LineBreak + LineBreak + ResStr(QX_InputRequired));
  if (!possible)
    return Fail(ValidInfo, ResStrColon(QX_GroundBehaviour) + LineBreak + LineBreak +
                               ResStrFmt(QX_BehaviourNotAllowed, {GroundBehaviourName()}) + u' ' +
                               ResStr(QX_CorrectTheEntry));
  return true;
}

// Type and behaviour go out as display texts, not codes, so an unknown behaviour is written as
// "?". No top depth is written here; it follows from the order of the units.
void TGClass_KelvorO_GroundUnit::KelvorXML(QXmlStreamWriter& Writer, bool WriteAnalysisResult) const {
  Writer.writeStartElement(WriteAnalysisResult ? QStringLiteral("GroundUnit") : QStringLiteral("GroundUnitGenerator"));
  WriteEnumParameter(Writer, QStringLiteral("groundType"), GroundTypeName());
  WriteEnumParameter(Writer, QStringLiteral("groundBehaviour"), GroundBehaviourName());
  if (BottomVariant()) BottomVariant()->KelvorXML(Writer);
  if (InputPropertiesValues()) InputPropertiesValues()->KelvorXML(Writer);
  Writer.writeEndElement();
}

// --- ground units -------------------------------------------------------------------------

QString TGClass_KelvorO_GroundUnits::GetUserClassName() { return ResStr(QX_GroundUnits); }

void TGClass_KelvorO_GroundUnits::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  ClipboardInfo.ClipboardInfo = TClipInsertOptions::FromBits(16);
}

void TGClass_KelvorO_GroundUnits::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = ItemsChangeCode;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.MaxItemCount = MaxGroundUnits;
  CollectionOptions.NeedFullRefresh = true;
  auto* gm = ParentAs<TGClass_KelvorO_GroundMass>(this);
  // A list that does not belong to a ground mass gets the buttons as well; they are hidden only
  // for a result.
  if (!gm || gm->IsGenerator()) {
    CollectionOptions.CollectionFrameOption = tcfb_SpecialButtonSet | tcfb_DisableMultiSelect;
    CollectionOptions.CollectionFrameButton = tcfbtn_Add | tcfbtn_Insert | tcfbtn_Duplicate | tcfbtn_Delete;
  } else {
    CollectionOptions.CollectionFrameOption = tcfb_hidebuttons | tcfb_DisableMultiSelect;
    CollectionOptions.CollectionFrameButton = TCollectionFrameButtons();
  }
}

void TGClass_KelvorO_GroundUnits::BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) {
  TG_Quarlo::BeforeDeleteCollectionItem(Item, ItemRemoved);
  auto* unit = QuarloDynCast<TGClass_KelvorO_GroundUnit>(Item);
  if (!unit) return;
  // Relies on the unit still being in the list, because Top() and NextUnit() look up its position.
  // Example: with bottoms 2, 3 and 6, deleting the middle unit gives a thickness of 1 and moves 6
  // back to 5.
  const double thickness = unit->Bottom() - unit->Top();
  if (TGClass_KelvorO_GroundUnit* next = unit->NextUnit()) next->SetBottom(1, next->Bottom() - thickness);
}

QList<TGClass_KelvorO_GroundUnit*> TGClass_KelvorO_GroundUnits::Units() const {
  return ItemsOf<TGClass_KelvorO_GroundUnit>(this).ToList();
}

int TGClass_KelvorO_GroundUnits::GetVariationCount() const {
  // Every combination counts: a unit with 2 input variations and 3 bottom depths gives 6, and a
  // second unit with 2 variations raises that to 12.
  int count = 1;
  for (TGClass_KelvorO_GroundUnit* u : Units()) {
    if (u->GetInputPropertiesValues()) count *= u->GetInputPropertiesValues()->GetVariationCount();
    if (u->GetBottomVariant()) count *= u->GetBottomVariant()->GetVariationCount();
  }
  return count;
}

void TGClass_KelvorO_GroundUnits::UNITS_GRAPHIC_UnitSystemConvert(const QString& AUnitSystem) {
  // Each unit converts its own depth without shifting the others. With shifting, bottoms 2 and 5
  // in metres would go wrong: the first becomes about 6.56 feet, and the difference of 4.56 would
  // be added to the 5 before that is converted itself.
  for (TGClass_KelvorO_GroundUnit* u : Units()) u->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
}

// --- coordinates --------------------------------------------------------------------------

QString TGClass_KelvorO_Coordinates::GetUserClassName() { return ResStr(QX_Coordinates); }

void TGClass_KelvorO_Coordinates::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// --- ground mass --------------------------------------------------------------------------

void TGClass_KelvorO_GroundMass::InitRuntime() {
  TG_Quarlo::InitRuntime();
  HasCoordinates = false;
  // Created for every ground mass, with or without coordinates; HasCoordinates decides whether the
  // tree shows the node.
  FCoordinates = CreateRuntimeClass(TGClass_KelvorO_Coordinates::StaticClass());
  FQ1GROOPTTable = TGClass_Table::CreateRoot();
}

void TGClass_KelvorO_GroundMass::FreeRuntime() {
  FCoordinates.reset();
  FQ1GROOPTTable.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_KelvorO_GroundMass::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  auto* source = QuarloDynCast<TGClass_KelvorO_GroundMass>(Source);
  if (!source) return;
  HasCoordinates = source->HasCoordinates;
  // The table's contents are copied, so both ground masses keep a table of their own. The
  // coordinates node has no data and needs no copying.
  if (FQ1GROOPTTable && source->FQ1GROOPTTable) FQ1GROOPTTable->AssignClass(source->FQ1GROOPTTable.get());
}

TGClass_KelvorO_Coordinates* TGClass_KelvorO_GroundMass::Coordinates() const {
  // The cast relies on InitRuntime having created exactly this class. Before InitRuntime and after
  // FreeRuntime the result is null.
  return static_cast<TGClass_KelvorO_Coordinates*>(FCoordinates.get());
}

TGClass_Table* TGClass_KelvorO_GroundMass::Q1GROOPTTable() const {
  return static_cast<TGClass_Table*>(FQ1GROOPTTable.get());
}

QString TGClass_KelvorO_GroundMass::GetUserClassName() {
  const QString text = IsGenerator() ? Name() : TreeName();
  return text.isEmpty() ? Name() : text;
}

bool TGClass_KelvorO_GroundMass::IsGenerator() const { return KelvorLocationIsGenerator(this); }

void TGClass_KelvorO_GroundMass::GObjectClassData_AfterLoad() {
  if (IKelvorLocationObject* location = KelvorLocationOf(this)) {
    location->SetKelvorGeneralData(QStringLiteral("LONGNAME"), Name());
    location->SetKelvorGeneralData(QStringLiteral("SHORTNAME"), Name());
    if (TGClass_Table* table = location->KelvorGeneralTable(GeneralTable)) {
      // The ground mass works on its own table, which RefreshFieldContentOnSVObject hands back to
      // the location object. Coordinates count as present only if the table has a record and the
      // location object has a latitude field.
      Q1GROOPTTable()->AssignClass(table);
      HasCoordinates = table->RecordCount() > 0 && location->KelvorHasGeneralDataField(QStringLiteral("LATITUDE"));
    }
  }
  PrepareProperties();
}

void TGClass_KelvorO_GroundMass::GObjectClassData_AfterCreate(bool CreateCopy) {
  // The order matters: this gives the object its new GUID, which the next line stores in the
  // location object. The other way round, the location object would keep the GUID from before.
  AfterAddCollectionItem();
  KelvorMarkLocationAsNewGenerator(this, GUID());
  // A copy keeps the unit system it was copied with, as its values are expressed in it. Only a new
  // object takes the default, and it has to do so before PrepareProperties passes the unit system
  // on.
  if (CreateCopy) return;
  if (TGClass_Kelvor_Config* config = KelvorConfigFor(this)) SetUnitSystemGUID(config->DefaultUnitSystemGUID);
  PrepareProperties();
}

void TGClass_KelvorO_GroundMass::GObjectClassData_SetVersion() {
  TGClass_Kelvor_Config* config = KelvorConfigFor(this);
  // Without a module configuration the stored version is emptied.
  SetConfigVersion(config ? config->ConfigFileVersion() : QString());
}

void TGClass_KelvorO_GroundMass::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_KelvorO_GroundMass::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  // Gives every added or copied ground mass an identity of its own, so that it does not share the
  // GUID of its source.
  SetGUID(NewGuidText());
}

QList<TG_Quarlo*> TGClass_KelvorO_GroundMass::TreeChildren() const {
  QList<TG_Quarlo*> out;
  if (IsGenerator()) {
    if (HasCoordinates && FCoordinates) out << FCoordinates.get();
    out << KelvorO_Analyses();
  }
  out << KelvorO_GroundUnits();
  return out;
}

void TGClass_KelvorO_GroundMass::TreeViewUI_CreateChildNodes() {
  for (TG_Quarlo* child : TreeChildren()) TreeViewUI_AddChildClass(child);
}

void TGClass_KelvorO_GroundMass::AfterInitEditor() {
  TG_Quarlo::AfterInitEditor();
  TreeViewUI_ExpandNode(false);
  // Takes the user straight to the analyses, without which ClassIsValid rejects a generator.
  if (IsGenerator() && KelvorO_Analyses()->Analyses().isEmpty()) KelvorO_Analyses()->TreeViewUI_SelectNode();
}

bool TGClass_KelvorO_GroundMass::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  if (IsGenerator() && KelvorO_Analyses()->Analyses().isEmpty()) return Fail(ValidInfo, ResStr(QX_NeedAnalysis));
  return true;
}

void TGClass_KelvorO_GroundMass::PrepareProperties() {
  PrepareGroundModelProperties();
  PrepareGroundUnitProperties();
}

void TGClass_KelvorO_GroundMass::PrepareGroundModelProperties() {
  TGClass_InputProperties* inputs = ConfiguredInputs(this);
  if (!IsGenerator()) {
    GroundModelPropertiesValues()->PrepareKelvorResultValues(inputs);
    return;
  }
  // Gathers the model-wide inputs of all chosen norms; one required by several norms is prepared
  // once. Norms without a ground model are skipped.
  TMergedRefs refs;
  for (TGClass_Kelvor_Analyse_Norm* norm : KelvorO_Analyses()->GetNormConfigs())
    if (TGClass_Kelvor_Analyse_GM* model = norm->GroundModel()) refs.Add(model->GetGMInputPropertyRefs());
  refs.Prepare(GroundModelPropertiesValues(), inputs, UnitSystemGUID());
}

void TGClass_KelvorO_GroundMass::PrepareGroundUnitProperties() {
  for (TGClass_KelvorO_GroundUnit* u : KelvorO_GroundUnits()->Units()) u->PrepareGroundUnitProperties();
}

void TGClass_KelvorO_GroundMass::RefreshFieldContentOnSVObject() {
  IKelvorLocationObject* location = KelvorLocationOf(this);
  if (!location) return;
  location->SetKelvorGeneralData(QStringLiteral("LONGNAME"), Name());
  location->SetKelvorGeneralData(QStringLiteral("SHORTNAME"), Name());
  location->SetKelvorGeneralData(QStringLiteral("RESOBJNAME"), TreeName());
  // The table is handed over only when coordinates were found on loading, so an object without
  // them does not receive an empty table.
  if (HasCoordinates) location->KelvorSetCoords(Q1GROOPTTable());
}

// Has to reach the model's values, each unit's inputs and each bottom depth; a value left out
// would keep a unit system different from the rest.
void TGClass_KelvorO_GroundMass::SetupUnitSystem() {
  GroundModelPropertiesValues()->SetupUnitSystem(UnitSystemGUID());
  for (TGClass_KelvorO_GroundUnit* u : KelvorO_GroundUnits()->Units()) {
    if (u->GetInputPropertiesValues()) u->GetInputPropertiesValues()->SetupUnitSystem(UnitSystemGUID());
    if (u->GetBottomVariant()) u->GetBottomVariant()->SetupUnitSystem(UnitSystemGUID());
  }
}

// UnitSystemGUID is not changed here, so the caller has to store the new unit system itself.
void TGClass_KelvorO_GroundMass::UNITS_GRAPHIC_UnitSystemConvert(const QString& AUnitSystem) {
  KelvorO_GroundUnits()->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
  GroundModelPropertiesValues()->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
}

int TGClass_KelvorO_GroundMass::GetVariationCount() const {
  // Model and unit variations combine freely: 3 for the model and 4 for the units give 12.
  return GroundModelPropertiesValues()->GetVariationCount() * KelvorO_GroundUnits()->GetVariationCount();
}

void TGClass_KelvorO_GroundMass::KelvorXML(QXmlStreamWriter& Writer, bool UseGroundMassInAnalysisName,
                                          bool WriteAnalysisResult) const {
  WriteKelvorObjectElementStart(Writer, QStringLiteral("GroundmassModel"), WriteAnalysisResult,
                                UseGroundMassInAnalysisName, VariationName(), TreeName(), FullName(), Name(), GUID());
  GroundModelPropertiesValues()->KelvorXML(Writer);
  // The units have to be written in list order, from the surface down, because their tops can be
  // derived only from that order.
  for (TGClass_KelvorO_GroundUnit* u : KelvorO_GroundUnits()->Units()) u->KelvorXML(Writer, WriteAnalysisResult);
  Writer.writeEndElement();
}
