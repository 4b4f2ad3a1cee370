/*
 * Keeps measurement units in groups, finds them by symbol and derives conversions between unit
 * expressions. BuildUnitDictionary walks the groups and fills a hash from German and Russian
 * symbols to units, on which FindUnit and the look-ups built on it rest. DeriveConversion is the
 * core of the conversion methods: it parses both expressions, normalizes their quotient in an
 * environment built on this object, and yields an offset and a factor. Changed symbols reach the
 * look-ups only after a new BuildUnitDictionary call, which initialization, frame connection and
 * unit validation make. One shared system is held for the whole process.
 */
#include "dictionaries/TG_GUnitSystem.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <QFileInfo>
#include <cmath>

#include "base/NumberText.h"
#include "base/Quarlo.IOUtils.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "dictionaries/Quarlo.TranslationTypeLink.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {
constexpr quint16 QX_ConversionSystem = 8718;
constexpr quint16 QX_UnitTypes = 8708;
constexpr quint16 QX_DoubleClickToEdit = 3256;
constexpr quint16 QX_MeasurementUnits = 4583;
constexpr quint16 QX_NotDefined = 3469;

}  // namespace

// ---------------------------------------------------------------------------------------
// TGClass_GUnitSystem_Unit

void TGClass_GUnitSystem_Unit::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Units keep symbols in German and Russian only.
  if (TGClass_LocalizeStrings* symbols = SymbolLocalizeStrings())
    for (int l = gstr_automatic; l <= gstr_last; ++l) {
      // The other languages, gstr_automatic included, lose their symbol, so content that arrives
      // in them does not outlast initialization.
      if (l == gstr_german || l == gstr_russian) continue;
      if (TGClass_LocalizeString* s = symbols->FindLanguage(TResourceLanguage(l)); s && !s->Content().isEmpty())
        s->SetContent(QString());
    }
}

// Reads the string by language alone, without a TBuildLocalizeStringType; the unit dictionary
// takes its keys from here. A unit without symbol strings gives an empty text, which the
// dictionary skips.
QString TGClass_GUnitSystem_Unit::SymbolText(TResourceLanguage ALanguage) const {
  TGClass_LocalizeStrings* symbols = SymbolLocalizeStrings();
  return symbols ? symbols->GetString(ALanguage) : QString();
}

QString TGClass_GUnitSystem_Unit::UnitShortName(TBuildLocalizeStringType AType,
                                                TResourceLanguage ALanguage) const {
  TGClass_LocalizeStrings* symbols = SymbolLocalizeStrings();
  return symbols ? symbols->GetLocalizeString(AType, ALanguage) : QString();
}

QString TGClass_GUnitSystem_Unit::UnitShortName() const {
  return UnitShortName(BuildLocalizeLanguageString, gstr_german);
}

QString TGClass_GUnitSystem_Unit::UnitLongName(TBuildLocalizeStringType AType,
                                               TResourceLanguage ALanguage) const {
  TGClass_LocalizeStrings* names = NameLocalizeStrings();
  return names ? names->GetLocalizeString(AType, ALanguage) : QString();
}

QString TGClass_GUnitSystem_Unit::GetUserClassName() {
  const QString name = UnitLongName(BuildLocalizeUIString, gstr_automatic);
  // GetSortValue builds on this, so nameless units sort under the not-defined text.
  return name.isEmpty() ? ResStr(QX_NotDefined) : name;
}

TVariant TGClass_GUnitSystem_Unit::GetSortValue() {
  // The appended symbol gives units of the same name different sort values.
  return TVariant(GetUserClassName() + UnitShortName(BuildLocalizeUIString, gstr_automatic));
}

void TGClass_GUnitSystem_Unit::GetEditResourceLanguages(TG_Quarlo* AFrameClass,
                                                        TResourceLanguages& EditLanguages) {
  // The null test matters: a null frame would otherwise equal the symbol strings of a unit that
  // has none and be offered languages.
  if (AFrameClass && AFrameClass == SymbolLocalizeStrings())
    EditLanguages = ResourceLanguageBit(gstr_german) | ResourceLanguageBit(gstr_russian);
  else
    EditLanguages = 0;
}

bool TGClass_GUnitSystem_Unit::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  // The seven SI base units have no definition in terms of others, so only they may leave the
  // expression empty. A unit "km" without one is refused, while "kg" goes on to the next checks.
  static const char* const kBaseSymbols[] = {"m", "kg", "s", "A", "K", "mol", "cd"};
  const QString german = SymbolText(gstr_german);
  if (Expression().isEmpty()) {
    bool isBase = false;
    for (const char* b : kBaseSymbols) isBase = isBase || SameText(german, QString::fromLatin1(b));
    if (!isBase) {
      ValidInfo.ErrorMessage = ResStr(QX_RequiredEntriesMissing);
      return false;
    }
  }
  // Only a unit with an expression can fail here, since a base unit has already matched by its
  // German symbol. A Russian symbol alone is not enough.
  if (german.isEmpty()) {
    ValidInfo.ErrorMessage = ResStr(QX_RequiredEntriesMissing);
    return false;
  }
  // Whether a symbol is used twice can be seen only from the whole system. A unit that stands
  // outside a system skips this check.
  if (TG_Quarlo* system = GetParentClass(TGClass_GUnitSystem::StaticClass()))
    return system->ClassIsValid(AClass, ValidInfo);
  return true;
}

// ---------------------------------------------------------------------------------------
// TGClass_GUnitSystem_Units

TGClass_GUnitSystem_Unit* TGClass_GUnitSystem_Units::Unit(int Index) const {
  return ItemAs<TGClass_GUnitSystem_Unit>(this, Index);
}

TGClass_GUnitSystem_Unit* TGClass_GUnitSystem_Units::AddUnit() {
  return AddItemOf<TGClass_GUnitSystem_Unit>(this);
}

void TGClass_GUnitSystem_Units::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Orders the units present at initialization; DoSort repeats this on request.
  SortUp(false);
}

QString TGClass_GUnitSystem_Units::GetUserClassName() { return ResStr(QX_MeasurementUnits); }

void TGClass_GUnitSystem_Units::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.HintRes = QX_DoubleClickToEdit;
  CollectionOptions.MinItemCount = 0;
}

void TGClass_GUnitSystem_Units::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo = {};  // nothing is pasted into the collection
}

// ---------------------------------------------------------------------------------------
// TGClass_GUnitSystem_UnitsGroup(s)

QString TGClass_GUnitSystem_UnitsGroup::GetUserClassName() {
  TGClass_LocalizeStrings* names = NameLocalizeStrings();
  return names ? names->GetLocalizeString(BuildLocalizeUIString, gstr_automatic) : QString();
}

TVariant TGClass_GUnitSystem_UnitsGroup::GetSortValue() { return TVariant(GetUserClassName()); }

TGClass_GUnitSystem_UnitsGroup* TGClass_GUnitSystem_UnitsGroups::Group(int Index) const {
  return ItemAs<TGClass_GUnitSystem_UnitsGroup>(this, Index);
}

TGClass_GUnitSystem_UnitsGroup* TGClass_GUnitSystem_UnitsGroups::AddGroup() {
  return AddItemOf<TGClass_GUnitSystem_UnitsGroup>(this);
}

QString TGClass_GUnitSystem_UnitsGroups::GetUserClassName() { return ResStr(QX_UnitTypes); }

void TGClass_GUnitSystem_UnitsGroups::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.HintRes = QX_DoubleClickToEdit;
  CollectionOptions.MinItemCount = 0;
}

void TGClass_GUnitSystem_UnitsGroups::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo = {};
}

// ---------------------------------------------------------------------------------------
// TGClass_GUnitSystem: persistence and dictionary

void TGClass_GUnitSystem::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // The hash holds plain pointers and does not own the units, so it must be rebuilt after units
  // are removed.
  FUnitDict = std::make_unique<QHash<QString, TGClass_GUnitSystem_Unit*>>();
}

void TGClass_GUnitSystem::FreeRuntime() {
  // Released before the base part, in reverse of InitRuntime; from then on FindUnit returns null.
  FUnitDict.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_GUnitSystem::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // A duplicate symbol does not stop initialization; ClassIsValid reports it.
  BuildUnitDictionary();
}

void TGClass_GUnitSystem::BeforeConnectFrame() {
  TG_Quarlo::BeforeConnectFrame();
  BuildUnitDictionary();
}

bool TGClass_GUnitSystem::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  // Only units carry symbols, so another class, or none, is accepted without a rebuild.
  if (!AClass || !AClass->InheritsFrom(TGClass_GUnitSystem_Unit::StaticClass())) return true;
  // The rebuild is itself the test for duplicates, and as a side effect the look-ups follow the
  // edited symbols.
  if (BuildUnitDictionary()) return true;
  ValidInfo.ErrorMessage = ResStr(QX_UnitSymbolInUse);
  return false;
}

TSTMIdf TGClass_GUnitSystem::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"QUARLO-UNITSYSTEM");
}

QString TGClass_GUnitSystem::GetUserClassName() { return ResStr(QX_ConversionSystem); }

bool TGClass_GUnitSystem::HasUnitDefinitions() const {
  // A group counts even when it holds no units.
  TGClass_GUnitSystem_UnitsGroups* groups = UnitGroups();
  return groups && groups->GroupCount() > 0;
}

bool TGClass_GUnitSystem::BuildUnitDictionary() {
  // Makes the build independent of InitRuntime having run.
  if (!FUnitDict) FUnitDict = std::make_unique<QHash<QString, TGClass_GUnitSystem_Unit*>>();
  FUnitDict->clear();
  TGClass_GUnitSystem_UnitsGroups* groups = UnitGroups();
  if (!groups) return true;
  for (int g = 0; g < groups->GroupCount(); ++g) {
    TGClass_GUnitSystem_UnitsGroup* group = groups->Group(g);
    TGClass_GUnitSystem_Units* units = group ? group->Units() : nullptr;
    if (!units) continue;
    for (int u = 0; u < units->UnitCount(); ++u) {
      TGClass_GUnitSystem_Unit* unit = units->Unit(u);
      if (!unit) continue;
      // Both languages share one set of keys across all groups, so a symbol may occur once in the
      // whole system, and the German and Russian symbols of one unit must differ too. Keys compare
      // exactly: "mW" and "MW" are two symbols.
      for (TResourceLanguage l : {gstr_german, gstr_russian}) {
        const QString symbol = unit->SymbolText(l);
        if (symbol.isEmpty()) continue;
        // The build stops at the first repetition; the dictionary then holds just the symbols read
        // up to that point.
        if (FUnitDict->contains(symbol)) return false;
        FUnitDict->insert(symbol, unit);
      }
    }
  }
  return true;
}

bool TGClass_GUnitSystem::GetSymbolExpression(const QString& symbol, QString& expression) {
  TGClass_GUnitSystem_Unit* unit = FindUnit(symbol);
  // An unknown symbol leaves expression untouched. A unit whose expression is empty, as a base
  // unit's may be, returns true with an empty text.
  if (!unit) return false;
  expression = unit->Expression();
  return true;
}

QString TGClass_GUnitSystem::SymbolKey(const QString& symbol) {
  // Brings the two spellings of a unit together: its Russian and its German symbol both give the
  // German one. An unknown symbol, or one of a unit without a German symbol, is returned as given.
  TGClass_GUnitSystem_Unit* unit = FindUnit(symbol);
  const QString german = unit ? unit->SymbolText(gstr_german) : QString();
  return german.isEmpty() ? symbol : german;
}

// ---------------------------------------------------------------------------------------
// Look-ups

TGClass_GUnitSystem_Unit* TGClass_GUnitSystem::FindUnit(const QString& Symbol) const {
  // While no dictionary exists, every symbol counts as unknown.
  return FUnitDict ? FUnitDict->value(Symbol, nullptr) : nullptr;
}

bool TGClass_GUnitSystem::SameUnit(const QString& AUnit1, const QString& AUnit2) const {
  TGClass_GUnitSystem_Unit* unit = FindUnit(AUnit1);
  // Compares units, not texts, so the German and Russian symbols of one unit are the same. Two
  // equal texts that name no unit are not.
  return unit && unit == FindUnit(AUnit2);
}

TGClass_GUnitSystem_UnitsGroup* TGClass_GUnitSystem::GetUnitsGroup(const QString& AUnitSymbol) const {
  TGClass_GUnitSystem_Unit* unit = FindUnit(AUnitSymbol);
  if (!unit) return nullptr;
  return ParentAs<TGClass_GUnitSystem_UnitsGroup>(unit);
}

QString TGClass_GUnitSystem::GetUnitsGroupName(const QString& AUnitSymbol) const {
  TGClass_GUnitSystem_UnitsGroup* group = GetUnitsGroup(AUnitSymbol);
  return group ? group->GetUserClassName() : QString();
}

QString TGClass_GUnitSystem::GetUnitSymbolLongname(const QString& ASymbol, TBuildLocalizeStringType AType,
                                                   TResourceLanguage ATranslateLanguage) const {
  TGClass_GUnitSystem_Unit* unit = FindUnit(ASymbol);
  // A text that is no unit symbol comes back unchanged; this includes an expression such as "m/s"
  // unless a unit carries it as its symbol.
  return unit ? unit->UnitLongName(AType, ATranslateLanguage) : ASymbol;
}

QString TGClass_GUnitSystem::GetUnitSymbolLongname(const QString& ASymbol, TBuildLocalizeStringType AType,
                                                   qint32 ATranslateLanguage) const {
  // The number is a translation type and is mapped to a resource language first; otherwise both
  // overloads agree.
  return GetUnitSymbolLongname(ASymbol, AType, GetTranslationTypeResourceLanguage(ATranslateLanguage));
}

QString TGClass_GUnitSystem::GetUnitSymbolShortname(const QString& ASymbol, TBuildLocalizeStringType AType,
                                                    TResourceLanguage ATranslateLanguage) const {
  TGClass_GUnitSystem_Unit* unit = FindUnit(ASymbol);
  return unit ? unit->UnitShortName(AType, ATranslateLanguage) : ASymbol;
}

QString TGClass_GUnitSystem::GetUnitSymbolShortname(const QString& ASymbol, TBuildLocalizeStringType AType,
                                                    qint32 ATranslateLanguage) const {
  return GetUnitSymbolShortname(ASymbol, AType, GetTranslationTypeResourceLanguage(ATranslateLanguage));
}

void TGClass_GUnitSystem::FindUnits(const QString& ASearchString, TStrings& AList) const {
  // An empty search text is contained in every symbol, even an empty one, and would list the whole
  // system.
  if (ASearchString.isEmpty()) return;
  TGClass_GUnitSystem_UnitsGroups* groups = UnitGroups();
  if (!groups) return;
  for (int g = 0; g < groups->GroupCount(); ++g) {
    TGClass_GUnitSystem_Units* units = groups->Group(g) ? groups->Group(g)->Units() : nullptr;
    if (!units) continue;
    for (int u = 0; u < units->UnitCount(); ++u) {
      TGClass_GUnitSystem_Unit* unit = units->Unit(u);
      if (!unit) continue;
      for (int l = gstr_german; l <= gstr_last; ++l) {
        const QString symbol = unit->SymbolText(TResourceLanguage(l));
        // Case matters: "m" finds "mm" and "km" but not "M".
        if (!symbol.contains(ASearchString, Qt::CaseSensitive)) continue;
        // Every hit adds three entries in a row: group name, unit name and symbol. The caller
        // reads the list in steps of three, so it must keep the order of insertion. A unit that
        // matches in two languages adds two such triples.
        AList.Add(GetUnitsGroupName(symbol));
        AList.Add(unit->GetUserClassName());
        AList.Add(symbol);
      }
    }
  }
}

void TGClass_GUnitSystem::GetConvertibleUnits(TStrings& AList, const QString& AReferenceUnit,
                                              TBuildLocalizeStringType AType, TResourceLanguage ALanguage) {
  // Only the group of the reference unit is searched, so a convertible unit in another group does
  // not appear. An unknown reference unit adds nothing.
  TGClass_GUnitSystem_UnitsGroup* group = GetUnitsGroup(AReferenceUnit);
  TGClass_GUnitSystem_Units* units = group ? group->Units() : nullptr;
  if (!units) return;
  for (int u = 0; u < units->UnitCount(); ++u) {
    TGClass_GUnitSystem_Unit* unit = units->Unit(u);
    // Each candidate costs a full derivation. Units without a German symbol drop out, because
    // IsConvertable rejects an empty name.
    if (unit && IsConvertable(AReferenceUnit, unit->SymbolText(gstr_german)))
      AList.AddObject(unit->UnitShortName(AType, ALanguage), unit);
  }
}

void TGClass_GUnitSystem::DoSort() {
  TGClass_GUnitSystem_UnitsGroups* groups = UnitGroups();
  if (!groups) return;
  // Sorting leaves the unit dictionary valid, as it maps to the units themselves and not to
  // positions.
  groups->SortUp(false);
  for (int g = 0; g < groups->GroupCount(); ++g)
    if (TGClass_GUnitSystem_Units* units = groups->Group(g) ? groups->Group(g)->Units() : nullptr)
      units->SortUp(false);
}

// ---------------------------------------------------------------------------------------
// Conversions

bool TGClass_GUnitSystem::DeriveConversion(const QString& ASource, const QString& ADestination,
                                           TUnitConversionProtocol& Protocol,
                                           std::unique_ptr<TAffineConstant>& Result) {
  // Result stays null on every failure path, so callers may test it or the return value.
  Result.reset();
  Protocol.SearchLoopCount = 0;
  TNodeMathEnv parseEnv(this);
  TNodePtr source = TNodeBase::Parse(ASource, parseEnv, Protocol);
  // A parse failure returns with whatever Parse has left in Protocol; no reason or code is added
  // here.
  if (!source) return false;
  TNodePtr destination = TNodeBase::Parse(ADestination, parseEnv, Protocol);
  if (!destination) return false;

  // One environment serves all three normalizations, so a single test of its flags below covers
  // them together.
  TNodeMathEnv env(this);
  // Clones are normalized because the message for a missing conversion still shows source and
  // destination as they were parsed.
  TNodePtr normalSource = NormalizeNode(source->Clone(), env, Protocol);
  TNodePtr normalDestination = NormalizeNode(destination->Clone(), env, Protocol);
  // Convertible units cancel out in the quotient. With km defined as 1000*m, km to m leaves the
  // constant 1000, while m to s leaves symbols over and ends without a conversion.
  TNodePtr quotient = NormalizeNode(
      std::make_unique<TDivision>(std::move(normalSource), std::move(normalDestination)), env, Protocol);

  // The two stop flags are tested before the quotient is read, since a normalization that stopped
  // early gives no result to rely on.
  if (!env.StoppedAtUnit.isEmpty()) {
    // A unit definition that leads back to itself or expands without end.
    Protocol.Reason = ResStrFmt(QX_UnitDefinitionTooDeep, {env.StoppedAtUnit});
    Protocol.Code = FailedConverting;
    return false;
  }
  if (env.Exhausted) {
    Protocol.Reason = ResStr(QX_UnitExpressionTooComplex);
    Protocol.Code = FailedConverting;
    return false;
  }
  double offset = 0, factor = 0;
  bool found = false;
  if (const TConstant* c = NodeAs<TConstant>(quotient.get())) {
    factor = c->Value();
    found = true;
  } else if (const TAffineConstant* a = NodeAs<TAffineConstant>(quotient.get())) {
    // The offset serves units whose zero points differ, such as degrees Celsius and kelvin; a
    // plain constant leaves it at 0.
    offset = a->Offset();
    factor = a->Factor();
    found = true;
  }
  if (!found) {
    Protocol.Reason = ResStrFmt(QX_UnitNoConversion,
                                {source->ToString(), destination->ToString(), quotient->ToString()});
    Protocol.Code = FailedConverting;
    return false;
  }
  // NaN is rejected along with infinity, so GetDestinationDecimals can format the factor without
  // testing it again.
  if (!std::isfinite(offset) || !std::isfinite(factor) || factor == 0) {
    // A huge exponent or a power without a real value gives no usable conversion.
    Protocol.Reason = ResStrFmt(QX_UnitFactorNotFinite, {ASource, ADestination});
    Protocol.Code = FailedConverting;
    return false;
  }
  Result = std::make_unique<TAffineConstant>(offset, factor);
  Protocol.Code = Success;
  return true;
}

std::unique_ptr<TAffineConstant> TGClass_GUnitSystem::GetConversionFactor(
    const QString& SourceUnit, const QString& DestinationUnit, bool& FactorFounded,
    TUnitConversionProtocol& Protocol) {
  std::unique_ptr<TAffineConstant> result;
  FactorFounded = false;
  // With an empty unit no derivation runs and Protocol stays as the caller passed it.
  if (SourceUnit.isEmpty() || DestinationUnit.isEmpty()) return nullptr;
  FactorFounded = DeriveConversion(SourceUnit, DestinationUnit, Protocol, result);
  return result;
}

bool TGClass_GUnitSystem::Convert(const QString& ASourceUnit, const QString& ADestinationUnit,
                                  double ASourceValue, double& ATargetValue) {
  TUnitConversionProtocol protocol;
  std::unique_ptr<TAffineConstant> constant;
  // On failure ATargetValue keeps its old value, and the text overload relies on that.
  if (!DeriveConversion(ASourceUnit, ADestinationUnit, protocol, constant)) return false;
  ATargetValue = constant->Transform(ASourceValue);
  return true;
}

bool TGClass_GUnitSystem::Convert(const QString& ASourceUnit, const QString& ADestinationUnit,
                                  const QString& ASourceValue, QString& ATargetValue) {
  const double source = TextToFloatOrNaN(ASourceValue);
  // The old target is read in because a failed conversion leaves it alone; its number is then
  // written back with a decimal dot.
  double target = TextToFloatOrNaN(ATargetValue);
  // The result tells only whether the units convert. A source text that is no number goes in as
  // NaN and does not make it false.
  const bool ok = Convert(ASourceUnit, ADestinationUnit, source, target);
  ATargetValue = FloatToStrGeneralDot(target);
  return ok;
}

bool TGClass_GUnitSystem::IsConvertable(const QString& ASourceUnit, const QString& ADestinationUnit) {
  std::unique_ptr<TAffineConstant> constant;
  return IsConvertable(ASourceUnit, ADestinationUnit, constant);
}

bool TGClass_GUnitSystem::IsConvertable(const QString& ASourceUnit, const QString& ADestinationUnit,
                                        std::unique_ptr<TAffineConstant>& AffineConstant) {
  AffineConstant.reset();
  if (ASourceUnit.isEmpty() || ADestinationUnit.isEmpty()) return false;
  TUnitConversionProtocol protocol;
  return DeriveConversion(ASourceUnit, ADestinationUnit, protocol, AffineConstant);
}

bool TGClass_GUnitSystem::NeedTransformation(const QString& ASourceUnit, const QString& ADestinationUnit,
                                             std::unique_ptr<TAffineConstant>& AffineConstant) {
  AffineConstant.reset();
  TUnitConversionProtocol protocol;
  std::unique_ptr<TAffineConstant> constant;
  if (!DeriveConversion(ASourceUnit, ADestinationUnit, protocol, constant)) return false;
  // False means either no conversion or one that changes nothing, and AffineConstant is null in
  // both cases. A caller that must tell them apart needs IsConvertable.
  if (!constant->HasTransformation()) return false;
  AffineConstant = std::move(constant);
  return true;
}

int TGClass_GUnitSystem::GetDestinationDecimals(const QString& ASourceUnit,
                                                const QString& ADestinationUnit, int ASourceDecimals) {
  int decimals = ASourceDecimals;
  std::unique_ptr<TAffineConstant> constant;
  if (NeedTransformation(ASourceUnit, ADestinationUnit, constant)) {
    // Only the factor decides, the offset plays no part. A factor between 0.1 and 10 leaves the
    // number of decimals as it is.
    const double f = constant->Factor();
    if (f >= 10) {
      // The digits of f rounded to an integer (f is finite here).
      const int digits = int(QString::number(std::round(f), 'f', 0).size());
      // For km to m the factor 1000 has 4 digits, so 3 source decimals become 0. The 'f' format
      // writes no exponent, which makes the text length the digit count; 999.6 rounds to "1000"
      // and also takes off 3.
      decimals -= digits - 1;
    } else if (f <= 0.1) {
      const QString text = FloatToStrGeneralDot(f);
      const qsizetype dot = text.indexOf(u'.');
      if (dot < 0) {
        decimals += 1;
      } else {
        int zeros = 0;
        for (qsizetype i = dot + 1; i < text.size() && text[i] == u'0'; ++i) ++zeros;
        // For m to km the factor 0.001 has two zeros behind the dot, so 2 + 1 decimals are added
        // and 0 becomes 3. A factor of 0.1 has none and adds 1.
        decimals += zeros + 1;
      }
    }
  }
  // The bounds hold without a conversion too: 20 source decimals come back as 15, and a reduction
  // below zero ends at 0.
  return qBound(0, decimals, 15);
}

// ---------------------------------------------------------------------------------------
// The shared unit system

namespace {
// The local static is built on first use, so calls made during static initialization already find
// a constructed holder.
TQuarloPtr<TGClass_GUnitSystem>& GlobalHolder() {
  static TQuarloPtr<TGClass_GUnitSystem> holder;
  return holder;
}
// After a process-state reset GlobalUnitSystem returns null until a system is set again.
const bool kResetGlobal = RegisterProcessStateReset("GlobalUnitSystem", [] { GlobalHolder().reset(); });
}  // namespace

TGClass_GUnitSystem* GlobalUnitSystem() { return GlobalHolder().get(); }

void SetGlobalUnitSystem(TQuarloPtr<TGClass_GUnitSystem> AUnitSystem) {
  // The holder takes ownership and gives up the system it had, so pointers from earlier
  // GlobalUnitSystem calls must not be used afterwards.
  GlobalHolder() = std::move(AUnitSystem);
}

TGClass_GUnitSystem* CreateGlobalUnitSystem(const QString& AConfigFolder) {
  // Installed before the file is looked for, so a missing file leaves a newly created system in
  // place, not the previous one or null. The pointer returned at the end still belongs to the
  // holder.
  SetGlobalUnitSystem(TGClass_GUnitSystem::CreateRoot());
  const QString fileName = IncludeTrailingPathDelimiter(AConfigFolder) + QString::fromLatin1(TGClass_GUnitSystem::UnitFileName);
  if (QFileInfo::exists(fileName)) GlobalUnitSystem()->LoadQuarloClassFromFile(fileName, true);
  return GlobalUnitSystem();
}
