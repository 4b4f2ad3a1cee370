/*
 * Gives the grain-size configuration objects their titles, seed entries, list settings, validity
 * checks and file loading. A new list that is empty may receive a first entry in AfterInitClass,
 * and GetCollectionClassInfo tells the framework which class and minimum count it holds.
 * ClassIsValid calls the base check first and reports one message through Fail; some of these
 * checks also sort entries or choose a default, so validation can change the object. The root
 * object is held once per process in gGrainConfiguration: it is created first, then filled by
 * LoadConfigFile, which reads streams with or without a header.
 */
#include "measurements/grainsize/TG_GrainConfig.h"

#include <QFileInfo>
#include <algorithm>

#include "base/ProcessState.h"
#include "base/SysFormat.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/Quarlo_FormelTree.h"
#include "tables/TG_Record.h"

namespace {

constexpr qint32 HelpGrainConfig = 6318;
constexpr quint16 QX_NameRequired = 1643;
constexpr quint16 QX_DoubleClickHint = 3256;

// Returns false so that a check can end with a single return statement. The message replaces an
// earlier one, and CheckRule relies on that to leave its last failure visible.
bool Fail(TTG_ValidInfo& ValidInfo, quint16 Msg) {
  ValidInfo.ErrorMessage = ResStr(Msg);
  return false;
}

// The collection settings of the configuration's lists.
void ListOptions(TCollectionOptions& O, TG_QuarloClass AItemClass, int AFrameOption, quint16 AHint, int AMin) {
  O.CollectionFrameOption = TCollectionFrameOptions::fromInt(AFrameOption);
  O.CollectionClass = AItemClass;
  O.PropsMsg = 0;
  O.HintRes = AHint;
  // The callers pass 0 or 1. Lists that pass 1 also add a first entry in AfterInitClass, so a
  // fresh list meets its own minimum.
  O.MinItemCount = quint16(AMin);
}

// The name, or the message when it is empty.
QString NameOr(const QString& AName, quint16 AMsg) { return AName.isEmpty() ? ResStr(AMsg) : AName; }

// Searches the parents for the configuration root. Several entry checks apply only beneath it; the
// same classes held elsewhere pass once the base check has passed.
bool InConfiguration(const TG_Quarlo* AObject) {
  return AObject->GetParentClass(TGClass_GrainConfiguration::StaticClass()) != nullptr;
}

// Holds the process-wide root. The functions at the end of the file hand out its raw pointer, so
// callers borrow it and must not delete it.
TQuarloPtr<TGClass_GrainConfiguration> gGrainConfiguration;
// The variable exists so that the registration runs during static initialisation. After the reset
// GlobalGrainConfiguration answers nullptr until the object is created again.
const bool gGrainConfigurationReset =
    RegisterProcessStateReset("GlobalGrainConfiguration", [] { gGrainConfiguration.reset(); });

}  // namespace

// --- sieves -----------------------------------------------------------------------------

QString TGClass_GrainConfFilter::GetUserClassName() { return ResStr(5779); }
// Sorting by this key puts equal diameters next to each other, which is the order RemoveDuplicates
// depends on.
TVariant TGClass_GrainConfFilter::GetSortValue() { return TVariant(FilterDiameter()); }

QString TGClass_GrainConfFilters::GetUserClassName() { return ResStr(5778); }

void TGClass_GrainConfFilters::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // Only an empty list gets the blank sieve; existing entries stay untouched. It satisfies the
  // minimum of 1 set in GetCollectionClassInfo.
  if (Count() == 0) AddClassToCollection(TGClass_GrainConfFilter::StaticClass());
}

void TGClass_GrainConfFilters::GetCollectionClassInfo(TCollectionOptions& O) {
  TG_Quarlo::GetCollectionClassInfo(O);
  ListOptions(O, TGClass_GrainConfFilter::StaticClass(), 1, QX_DoubleClickHint, 1);
}

// Compares neighbours only, so the list must already be ordered by diameter. The diameters 2, 2,
// 1, 2 become 2, 1, 2: the last one survives because its neighbour is 1. Lists with fewer than two
// sieves are left as they are.
void TGClass_GrainConfFilters::RemoveDuplicates() {
  int i = 1;
  while (i < Count()) {
    auto* kept = static_cast<TGClass_GrainConfFilter*>(CollectionItemClass(i - 1));
    auto* here = static_cast<TGClass_GrainConfFilter*>(CollectionItemClass(i));
    // The index stays put after a removal because the next sieve has moved into this position and
    // still has to be compared with the one kept.
    if (SameValue(here->FilterDiameter(), kept->FilterDiameter())) AtFree(i);
    else ++i;
  }
}

QString TGClass_GrainConfFilterSet::GetUserClassName() { return NameOr(FilterSetName(), 5777); }
void TGClass_GrainConfFilterSet::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(HelpGrainConfig); }

bool TGClass_GrainConfFilterSet::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  // The name is required wherever the set is held; there is no InConfiguration test here as there
  // is for hydrometers.
  if (FilterSetName().isEmpty()) return Fail(ValidInfo, QX_NameRequired);
  return true;
}

// One class serves both the sieving sets and the Koehn sets, so the title depends on the object's
// place in its parent. Without a parent the Koehn title is used.
QString TGClass_GrainConfFilterSets::GetUserClassName() {
  // "Sieving sets" as the configuration's property 1, "Koehn sieve sets" otherwise.
  const bool sieving = ParentQuarlo && ParentQuarlo->GetChildObject(1) == this;
  return ResStr(sieving ? 5776 : 5374);
}
void TGClass_GrainConfFilterSets::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(HelpGrainConfig); }
void TGClass_GrainConfFilterSets::GetCollectionClassInfo(TCollectionOptions& O) {
  TG_Quarlo::GetCollectionClassInfo(O);
  ListOptions(O, TGClass_GrainConfFilterSet::StaticClass(), 9, QX_DoubleClickHint, 0);
}

// --- hydrometers --------------------------------------------------------------------------

QString TGClass_GrainConfAreometer::GetUserClassName() { return NameOr(Name(), 5780); }
void TGClass_GrainConfAreometer::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(HelpGrainConfig); }

bool TGClass_GrainConfAreometer::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  // The limits below concern only entries of the configuration itself. Moving this line down would
  // make hydrometers held elsewhere fail them.
  if (!InConfiguration(this)) return true;
  // Each of the four dimensions must be non-zero; one message covers them all, and it takes
  // precedence over a missing name.
  if (HeightScale() == 0 || Volume() == 0 || CrossSectionSurface() == 0 || HeightBody() == 0)
    return Fail(ValidInfo, 5791);
  if (Name().isEmpty()) return Fail(ValidInfo, QX_NameRequired);
  // The last height must exceed the first. The defaults give 1.03 - 0.995 = 0.035 and pass; the
  // heights in between are not compared.
  if (Height8() - Height1() <= 0) return Fail(ValidInfo, 5692);
  return true;
}

QString TGClass_GrainConfAreometers::GetUserClassName() { return ResStr(5780); }
void TGClass_GrainConfAreometers::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(HelpGrainConfig); }
void TGClass_GrainConfAreometers::GetCollectionClassInfo(TCollectionOptions& O) {
  TG_Quarlo::GetCollectionClassInfo(O);
  ListOptions(O, TGClass_GrainConfAreometer::StaticClass(), 9, QX_DoubleClickHint, 0);
}

// --- dispersing agents --------------------------------------------------------------------

QString TGClass_GrainConfDispersion::GetUserClassName() { return NameOr(Name(), 5797); }
void TGClass_GrainConfDispersion::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(HelpGrainConfig); }

// Works by text substitution before the formula is calculated: "2*$t$+1" at 20 becomes "2*20+1". A
// formula without the placeholder is a constant and gives the same value at every temperature.
bool TGClass_GrainConfDispersion::EvaluateAt(const QString& AFormula, double ATemperature, double& AValue) {
  QString expression = AFormula;
  // QString::number writes a decimal point whatever the user's locale, so the expression text does
  // not vary with regional settings.
  expression.replace(QStringLiteral("$T$"), QString::number(ATemperature, 'g', 12), Qt::CaseInsensitive);
  return CalculateFormelValue(expression, AValue);
}

bool TGClass_GrainConfDispersion::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  if (!InConfiguration(this)) return true;
  if (Name().isEmpty()) return Fail(ValidInfo, QX_NameRequired);
  // The results are discarded. The trial at 20 degrees only shows whether each formula can be
  // evaluated, and each has its own message.
  double v = 0;
  if (!EvaluateAt(Toughness(), 20, v)) return Fail(ValidInfo, 5466);
  if (!EvaluateAt(Density(), 20, v)) return Fail(ValidInfo, 5467);
  return true;
}

QString TGClass_GrainConfDispersions::GetUserClassName() { return ResStr(5797); }
void TGClass_GrainConfDispersions::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(HelpGrainConfig); }
void TGClass_GrainConfDispersions::GetCollectionClassInfo(TCollectionOptions& O) {
  TG_Quarlo::GetCollectionClassInfo(O);
  ListOptions(O, TGClass_GrainConfDispersion::StaticClass(), 9, QX_DoubleClickHint, 0);
}

// --- identification rules ------------------------------------------------------------------

void TGClass_GrainConfIdentRanges::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (Count() != 0) return;
  // The seeded range passes the range checks of CheckRule: it starts at 0, ends above its start
  // and has a short name. Changing one of these values can make a new rule fail at once.
  auto* r = static_cast<TGClass_GrainConfIdentRange*>(AddClassToCollection(TGClass_GrainConfIdentRange::StaticClass()));
  r->SetNameShort(QStringLiteral("T"));
  r->SetFromV(0);
  r->SetToV(0.002);
}

void TGClass_GrainConfIdentRanges::GetCollectionClassInfo(TCollectionOptions& O) {
  TG_Quarlo::GetCollectionClassInfo(O);
  ListOptions(O, TGClass_GrainConfIdentRange::StaticClass(), 1, QX_DoubleClickHint, 1);
}

QString TGClass_GrainConfIdent::GetUserClassName() { return NameOr(Name(), 5336); }
void TGClass_GrainConfIdent::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(HelpGrainConfig); }

bool TGClass_GrainConfIdent::CheckRule(TTG_ValidInfo& ValidInfo) const {
  // All checks run; the message of the last failing one remains.
  bool ok = true;
  if (Name().isEmpty()) ok = Fail(ValidInfo, QX_NameRequired);
  // Starting at 0 forces the first range to begin exactly there.
  double previousTo = 0;
  // A rule without a range list is judged by its name alone.
  if (const TGClass_GrainConfIdentRanges* ranges = GrainConfIdentRanges()) {
    for (const TGClass_GrainConfIdentRange* r : ItemsOf<TGClass_GrainConfIdentRange>(ranges)) {
      // An empty range with equal ends is accepted. The upper bound is the largest signed 32-bit
      // integer.
      if (r->FromV() < 0 || r->FromV() > 2147483647.0 || r->FromV() > r->ToV()) ok = Fail(ValidInfo, 5339);
      // The comparison is exact, without tolerance, so adjoining ranges must store the identical
      // number for their shared limit.
      if (r->FromV() != previousTo) ok = Fail(ValidInfo, 5341);
      if (r->NameShort().isEmpty()) ok = Fail(ValidInfo, 5340);
      // Advances even after a failure, so the next range is measured against its direct
      // predecessor.
      previousTo = r->ToV();
    }
  }
  return ok;
}

bool TGClass_GrainConfIdent::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  if (!InConfiguration(this)) return true;
  return CheckRule(ValidInfo);
}

QString TGClass_GrainConfIdents::GetUserClassName() { return ResStr(5335); }
void TGClass_GrainConfIdents::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(HelpGrainConfig); }
void TGClass_GrainConfIdents::GetCollectionClassInfo(TCollectionOptions& O) {
  TG_Quarlo::GetCollectionClassInfo(O);
  ListOptions(O, TGClass_GrainConfIdent::StaticClass(), 9, QX_DoubleClickHint, 0);
}

// --- curve areas --------------------------------------------------------------------------

TVariant TGClass_GrainConfArea::GetSortValue() { return TVariant(Diameter()); }

void TGClass_GrainConfAreas::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  if (Count() != 0) return;
  // The seed area leaves the list with exactly one entry, the case that
  // TGClass_GrainConfCurveAreas::ClassIsValid accepts without a name.
  auto* a = static_cast<TGClass_GrainConfArea*>(AddClassToCollection(TGClass_GrainConfArea::StaticClass()));
  a->SetDiameter(63);
  a->SetFromA(0);
  a->SetToA(100);
}

void TGClass_GrainConfAreas::GetCollectionClassInfo(TCollectionOptions& O) {
  TG_Quarlo::GetCollectionClassInfo(O);
  ListOptions(O, TGClass_GrainConfArea::StaticClass(), 1, QX_DoubleClickHint, 1);
}

void TGClass_GrainConfAreas::SortByDiameter() {
  // Insertion sort: stable, and the lists are short.
  for (int i = 1; i < Count(); ++i) {
    int j = i;
    // Both items are fetched again after each exchange because their positions have changed. 63,
    // 2, 20 becomes 2, 63, 20 and then 2, 20, 63. The strict comparison never swaps equal
    // diameters.
    while (j > 0 && static_cast<TGClass_GrainConfArea*>(CollectionItemClass(j - 1))->Diameter() >
                        static_cast<TGClass_GrainConfArea*>(CollectionItemClass(j))->Diameter()) {
      Exchange(j - 1, j);
      --j;
    }
  }
}

QString TGClass_GrainConfCurveAreas::GetUserClassName() { return NameOr(Name(), 5363); }
void TGClass_GrainConfCurveAreas::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(HelpGrainConfig); }

bool TGClass_GrainConfCurveAreas::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  TGClass_GrainConfAreas* areas = GrainConfAreas();
  // A single area is accepted before the name is looked at. With no list, an empty list or several
  // areas the name is required.
  if (areas && areas->Count() == 1) return true;
  // Sorting happens before the name check, so the order changes even when validation then fails.
  if (areas) areas->SortByDiameter();
  if (Name().isEmpty()) return Fail(ValidInfo, QX_NameRequired);
  return true;
}

QString TGClass_GrainConfCurvesAreas::GetUserClassName() { return ResStr(5363); }
void TGClass_GrainConfCurvesAreas::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(HelpGrainConfig); }
void TGClass_GrainConfCurvesAreas::GetCollectionClassInfo(TCollectionOptions& O) {
  TG_Quarlo::GetCollectionClassInfo(O);
  ListOptions(O, TGClass_GrainConfCurveAreas::StaticClass(), 9, QX_DoubleClickHint, 0);
}

// --- default metering times -----------------------------------------------------------------

qint64 TGClass_GrainConfAreometerDefaultTime::MakeSeconds() const {
  // Each part is widened to 64 bits before multiplying; in 32 bits, 24856 days would already
  // overflow. One day, 2 hours, 3 minutes and 4 seconds give 86400 + 7200 + 180 + 4 = 93784.
  return qint64(Seconds()) + 60 * qint64(Minutes()) + 3600 * qint64(Hours()) + 86400 * qint64(Days());
}

void TGClass_GrainConfAreometerDefaultTime::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // The value is derived from the four stored parts and is not a declared property, so it has to
  // be rebuilt here.
  DateTimeValue = ToDateTime();
}

TVariant TGClass_GrainConfAreometerDefaultTime::GetSortValue() { return TVariant(ToDateTime()); }

void TGClass_GrainConfAreometerDefaultTime::CollectionItemToRecord(TG_Quarlo* DestinationRecord) {
  auto* record = dynamic_cast<TGClass_Record*>(DestinationRecord);
  if (!record) return;
  record->SetValueInt(0, Days());
  record->SetValueInt(1, Hours());
  record->SetValueInt(2, Minutes());
  record->SetValueInt(3, Seconds());
  // Calculates the value afresh instead of using DateTimeValue, so the record agrees with the four
  // parts written above.
  record->SetValueTimeStamp(4, ToDateTime());
}

void TGClass_GrainConfAreometerDefaultTime::CollectionItemFromRecord(TG_Quarlo* SourceRecord) {
  // A null pointer or a different record class fails the cast and leaves the item unchanged.
  if (auto* record = dynamic_cast<TGClass_Record*>(SourceRecord)) UpdateFromRecord(*record);
}

void TGClass_GrainConfAreometerDefaultTime::UpdateFromRecord(TGClass_Record& R) {
  // Caps the value without carrying the excess: 30 hours become 23 and the days stay the same.
  // Writing the cap back keeps the record equal to what the object stores.
  auto clamped = [&](int field, qint32 limit) {
    qint32 v = R.GetValueInt(field);
    if (v > limit) {
      v = limit;
      R.SetValueInt(field, v);
    }
    return v;
  };
  // Days are taken as entered, since there is no larger unit that would limit them.
  SetDays(R.GetValueInt(0));
  SetHours(clamped(1, 23));
  SetMinutes(clamped(2, 59));
  SetSeconds(clamped(3, 59));
  // Must follow the four setters, because ToDateTime reads the stored parts.
  DateTimeValue = ToDateTime();
  R.SetValueTimeStamp(4, DateTimeValue);
}

void TGClass_GrainConfAreometerDefaultTimes::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  // The minimum count of this list is 0, so the seeded time is a starting point that the minimum
  // does not hold in place.
  if (Count() == 0) AddClassToCollection(TGClass_GrainConfAreometerDefaultTime::StaticClass());
}

void TGClass_GrainConfAreometerDefaultTimes::GetCollectionClassInfo(TCollectionOptions& O) {
  TG_Quarlo::GetCollectionClassInfo(O);
  ListOptions(O, TGClass_GrainConfAreometerDefaultTime::StaticClass(), 1, 0, 0);
}

QString TGClass_GrainConfAreometerDefaultTimesSet::GetUserClassName() { return NameOr(Name(), 5456); }
void TGClass_GrainConfAreometerDefaultTimesSet::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(HelpGrainConfig); }

// Times may repeat but must not go back: 30, 60, 60 seconds pass, while 60, 30 fail. Since the
// comparison starts at 0, a negative first time fails too. The first failure ends the check.
bool TGClass_GrainConfAreometerDefaultTimesSet::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  qint64 previous = 0;
  if (const TGClass_GrainConfAreometerDefaultTimes* times = GrainConfAreometerDefaultTimes()) {
    for (const TGClass_GrainConfAreometerDefaultTime* t : ItemsOf<TGClass_GrainConfAreometerDefaultTime>(times)) {
      if (t->MakeSeconds() < previous) return Fail(ValidInfo, 5446);
      previous = t->MakeSeconds();
    }
  }
  return true;
}

QString TGClass_GrainConfAreometerDefaultTimesSets::GetUserClassName() { return ResStr(5456); }
void TGClass_GrainConfAreometerDefaultTimesSets::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(HelpGrainConfig); }
void TGClass_GrainConfAreometerDefaultTimesSets::GetCollectionClassInfo(TCollectionOptions& O) {
  TG_Quarlo::GetCollectionClassInfo(O);
  ListOptions(O, TGClass_GrainConfAreometerDefaultTimesSet::StaticClass(), 1, 0, 0);
}

bool TGClass_GrainConfAreometerDefaultTimesSets::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  // Repairs rather than rejects: a non-empty list without a default gets its first set marked. An
  // empty list is valid and has no default.
  if (Count() > 0 && !GetDefaultSet()) SetDefaultSet(0);
  return true;
}

// If several sets carry the mark, the first in list order wins. Callers must handle nullptr, which
// is the answer for an empty or unmarked list.
TGClass_GrainConfAreometerDefaultTimesSet* TGClass_GrainConfAreometerDefaultTimesSets::GetDefaultSet() const {
  for (TGClass_GrainConfAreometerDefaultTimesSet* s : ItemsOf<TGClass_GrainConfAreometerDefaultTimesSet>(this))
    if (s->IsDefault() == 1) return s;
  return nullptr;
}

// Rewrites the mark on each set, so at most one keeps it. An index outside the list clears them
// all, and the next ClassIsValid then marks the first set.
void TGClass_GrainConfAreometerDefaultTimesSets::SetDefaultSet(int AIndex) {
  int i = 0;
  for (TGClass_GrainConfAreometerDefaultTimesSet* s : ItemsOf<TGClass_GrainConfAreometerDefaultTimesSet>(this))
    s->SetIsDefault(i++ == AIndex ? 1 : 0);
}

// --- the configuration -------------------------------------------------------------------

void TGClass_GrainConfiguration::InitRuntime() {
  TG_Quarlo::InitRuntime();
  LoadedFromFile = false;
  WithOutStreamVersion = false;
}

QString TGClass_GrainConfiguration::GetUserClassName() { return ResStr(5775); }
void TGClass_GrainConfiguration::InitHelp() { TG_Quarlo::InitHelp(); SetHelpClassID(HelpGrainConfig); }

TSTMIdf TGClass_GrainConfiguration::GetStmIdf(qint16& OldStreamClassID) {
  // Set before the branch so that both paths return a defined value to the caller.
  OldStreamClassID = 0;
  if (WithOutStreamVersion) {
    // Once, for the read of a stream without header.
    WithOutStreamVersion = false;
    return TSTMIdf{};
  }
  return SharedStmIdf(u"QUARLO-GRAINCONFIG");
}

void TGClass_GrainConfiguration::LoadQuarloClassFromStream(TQuarloStream& S) {
  // The header decides the path: a recognised stream goes straight to the base reader with the
  // normal identification.
  if (S.HasCorrectHeader(SharedStmIdf(u"QUARLO-GRAINCONFIG"))) {
    TG_Quarlo::LoadQuarloClassFromStream(S);
    return;
  }
  WithOutStreamVersion = true;
  // Clears the flag on every way out, including an exception or a read that never asks for the
  // identification. Left set, it would give the next caller of GetStmIdf an empty one.
  struct TClear {
    bool& Flag;
    ~TClear() { Flag = false; }
  } clear{WithOutStreamVersion};
  // Limits the string mode to this read; the scope object ends with the function, before the flag
  // is cleared.
  TStreamStringModeScope mode(0);
  TG_Quarlo::LoadQuarloClassFromStream(S);
}

void TGClass_GrainConfiguration::LoadConfigFile(const QString& AFileName) {
  if (LoadedFromFile) return;
  // A missing file leaves LoadedFromFile false, so a later call can try again once the file is
  // there. Directories are refused as well.
  if (AFileName.isEmpty() || !QFileInfo(AFileName).isFile()) return;
  LoadQuarloClassFromFile(AFileName, false);
  // Set only after the read has returned; an exception leaves the object open to another attempt.
  LoadedFromFile = true;
}

void TGClass_GrainConfiguration::LoadConfigFile() {
  const TGClass_QuarloConfig* config = QuarloConfig();
  // Without a core configuration or its system part nothing is loaded and no error is raised.
  if (config && config->ConfigSystem()) LoadConfigFile(config->ConfigSystem()->GetGrainConfFile());
}

TGClass_GrainConfiguration* GlobalGrainConfiguration() { return gGrainConfiguration.get(); }

// Creates the object but does not load it; LoadConfigFile is a separate step. Further calls answer
// the same object.
TGClass_GrainConfiguration* CreateGlobalGrainConfiguration() {
  if (!gGrainConfiguration) gGrainConfiguration = TGClass_GrainConfiguration::CreateRoot();
  return gGrainConfiguration.get();
}

// An object created after this starts with LoadedFromFile false and can therefore read the file
// again.
void FreeGlobalGrainConfiguration() { gGrainConfiguration.reset(); }
