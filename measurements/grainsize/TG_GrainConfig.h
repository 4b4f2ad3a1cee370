/*
 * Declares a tree of property objects: the root has seven lists, and their entries hold plain
 * values or, for sieve sets, identification rules, curve areas and metering times, a further list.
 * The property macros declare the stored values, which the code reads by name and writes through
 * setters; public fields beside them hold runtime state that is derived or temporary. Constructors
 * are protected, so roots come from CreateRoot and list entries from AddClassToCollection.
 * Start-up creates the root before loading it, and the curve calculations read identification
 * rules from here.
 */
#pragma once
// The laboratory's grain-size configuration: sieve and Koehn sets, hydrometers, dispersing
// agents, soil identification rules, curve areas and default metering times. One object per
// process, `GlobalGrainConfiguration`, made and loaded by the core start from
// "GrainConf.qxc" in the configuration folder.

#include "graphics/primitives/TG_PolyCurve.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"

// A forward declaration is enough because the header uses the record only by reference.
class TGClass_Record;

// --- sieves -----------------------------------------------------------------------------

class TGClass_GrainConfFilter : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainConfFilter, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, FilterNumber), (Real, 2, FilterDiameter))
 public:
  QString GetUserClassName() override;
  // Answers the diameter, so sorting does not depend on FilterNumber.
  TVariant GetSortValue() override;

 protected:
  TGClass_GrainConfFilter() = default;
};

// The sieves of one set. A fresh list holds one blank sieve and declares a minimum of one.
class TGClass_GrainConfFilters : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainConfFilters, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GrainConfFilter, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 144; }
  void AfterInitClass() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // Removes each sieve whose diameter equals that of the last sieve kept.
  void RemoveDuplicates();

 protected:
  TGClass_GrainConfFilters() = default;
};

// A sieve set is titled by its name, or by a general text while the name is empty. Validation
// demands a name even outside the configuration.
class TGClass_GrainConfFilterSet : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainConfFilterSet, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FilterSetName), (Child, 2, Filters, TGClass_GrainConfFilters))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 288; }
  void InitHelp() override;
  // Checks the name but not the sieves; duplicates are handled separately by RemoveDuplicates.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_GrainConfFilterSet() = default;
};

// Used for two children of the root, the sieving sets and the Koehn sets. The object finds out
// which it is from its place in the parent, so a change to this class affects both.
class TGClass_GrainConfFilterSets : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainConfFilterSets, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GrainConfFilterSet, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 288; }
  void InitHelp() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GrainConfFilterSets() = default;
};

// --- hydrometers --------------------------------------------------------------------------

class TGClass_GrainConfAreometer : public TG_Quarlo {
  // Height1 and Height8 have defaults that already satisfy the check that the last height exceeds
  // the first. The four dimensions at the top carry no default here and must be non-zero in the
  // configuration.
  QUARLO_CLASS(TGClass_GrainConfAreometer, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, HeightScale), (Real, 2, Volume), (Real, 3, CrossSectionSurface),
                    (Real, 4, HeightBody), (Real, 5, MenKorr), (Real, 6, AreoKorr), (Real, 7, FullKorr),
                    (String, 8, Name), (Real, 9, Scale), (Real, 10, Height1, 0.995), (Real, 11, Height2),
                    (Real, 12, Height3), (Real, 13, Height4), (Real, 14, Height5), (Real, 15, Height6),
                    (Real, 16, Height7), (Real, 17, Height8, 1.03))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 290; }
  void InitHelp() override;
  // Inside the configuration it tests the dimensions, then the name, then the height span, and
  // stops at the first failure. Elsewhere only the base check counts.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_GrainConfAreometer() = default;
};

// May be empty: its minimum count is 0, and no first hydrometer is added.
class TGClass_GrainConfAreometers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainConfAreometers, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GrainConfAreometer, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 290; }
  void InitHelp() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GrainConfAreometers() = default;
};

// --- dispersing agents --------------------------------------------------------------------

class TGClass_GrainConfDispersion : public TG_Quarlo {
  // Toughness and Density are texts because they hold formulas of the temperature. A plain number
  // such as "1.5" is also a formula, one that does not vary.
  QUARLO_CLASS(TGClass_GrainConfDispersion, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (String, 2, Toughness), (String, 3, Density))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 205; }
  void InitHelp() override;
  // Inside the configuration both formulas must evaluate at 20 degrees; other temperatures are not
  // tried.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  // The formula evaluated at ATemperature (°C) for "$T$" (every occurrence, any case; the
  // temperature written with a point in general format with 12 significant digits); false when
  // it does not evaluate.
  static bool EvaluateAt(const QString& AFormula, double ATemperature, double& AValue);

 protected:
  TGClass_GrainConfDispersion() = default;
};

class TGClass_GrainConfDispersions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainConfDispersions, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GrainConfDispersion, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 205; }
  void InitHelp() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GrainConfDispersions() = default;
};

// --- identification rules ------------------------------------------------------------------

class TGClass_GrainConfIdentRange : public TG_Quarlo {
  // A span of grain diameters. CalcKeyName takes the difference of the curve's passing at ToV and
  // FromV as the share, and prints NameShort for it.
  QUARLO_CLASS(TGClass_GrainConfIdentRange, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, FromV), (Real, 2, ToV), (String, 3, Name), (String, 4, NameShort))
 protected:
  TGClass_GrainConfIdentRange() = default;
};

// List order matters: the owning rule expects each range to start exactly where the one before it
// ends, beginning at 0.
class TGClass_GrainConfIdentRanges : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainConfIdentRanges, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GrainConfIdentRange, tcfb_allbuttons))
 public:
  void AfterInitClass() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GrainConfIdentRanges() = default;
};

class TGClass_GrainConfIdent : public TG_Quarlo {
  // UpperValue and LowerValue are percentages compared with a range's share; 0 or less switches
  // the comparison off. With UpperValue 30, a share of 35 gets UpperSign appended to its short
  // name, while exactly 30 does not.
  QUARLO_CLASS(TGClass_GrainConfIdent, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (Child, 2, GrainConfIdentRanges, TGClass_GrainConfIdentRanges),
                    (Int32, 3, UpperValue), (String, 4, UpperSign), (Int32, 5, LowerValue),
                    (String, 6, LowerSign))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 293; }
  void InitHelp() override;
  // Applies CheckRule only beneath the configuration root. A rule held elsewhere can be tested by
  // calling CheckRule directly.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  // The rule's checks without the owner condition.
  bool CheckRule(TTG_ValidInfo& ValidInfo) const;

 protected:
  TGClass_GrainConfIdent() = default;
};

class TGClass_GrainConfIdents : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainConfIdents, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GrainConfIdent, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 292; }
  void InitHelp() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GrainConfIdents() = default;
};

// --- curve areas --------------------------------------------------------------------------

class TGClass_GrainConfArea : public TG_Quarlo {
  // A new list starts with one such entry at diameter 63, running from 0 to 100.
  QUARLO_CLASS(TGClass_GrainConfArea, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, Diameter), (Real, 2, FromA), (Real, 3, ToA))
 public:
  TVariant GetSortValue() override;

 protected:
  TGClass_GrainConfArea() = default;
};

// The order by diameter is not kept on insertion here; the owner's ClassIsValid restores it by
// calling SortByDiameter.
class TGClass_GrainConfAreas : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainConfAreas, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GrainConfArea, tcfb_allbuttons))
 public:
  void AfterInitClass() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // By ascending diameter, equal diameters in their order.
  void SortByDiameter();

 protected:
  TGClass_GrainConfAreas() = default;
};

// Needs a name unless it holds exactly one area, the state in which a new area list begins.
class TGClass_GrainConfCurveAreas : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainConfCurveAreas, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (Child, 2, GrainConfAreas, TGClass_GrainConfAreas),
                    (Child, 3, PolyCurve, TGClass_PolyCurve))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 300; }
  void InitHelp() override;
  // Can reorder the areas while checking them, so positions or indexes taken before the call may
  // no longer match.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_GrainConfCurveAreas() = default;
};

class TGClass_GrainConfCurvesAreas : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainConfCurvesAreas, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GrainConfCurveAreas, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 300; }
  void InitHelp() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GrainConfCurvesAreas() = default;
};

// --- default metering times -----------------------------------------------------------------

class TGClass_GrainConfAreometerDefaultTime : public TG_Quarlo {
  // The four parts are what is stored; the total seconds and the date-time value are calculated
  // from them.
  QUARLO_CLASS(TGClass_GrainConfAreometerDefaultTime, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, Days), (Int32, 2, Hours), (Int32, 3, Minutes), (Int32, 4, Seconds))
 public:
  // UpdateFromRecord refreshes it as well. After changing the parts in another way, call
  // ToDateTime for the current value.
  TDateTime DateTimeValue = 0;  // ToDateTime, set by InitRuntime

  // Total of the four parts in 64 bits, the common measure for comparing two times.
  qint64 MakeSeconds() const;
  // A duration in days, with the time of day as the fraction: 12 hours are 43200 seconds and give
  // 0.5.
  TDateTime ToDateTime() const { return double(MakeSeconds()) / 86400.0; }
  void InitRuntime() override;
  TVariant GetSortValue() override;
  // Grid record: fields 0 to 3 days, hours, minutes, seconds; field 4 the date-time value.
  void CollectionItemToRecord(TG_Quarlo* DestinationRecord) override;
  // Does nothing for a record of another class; otherwise it hands over to UpdateFromRecord, which
  // may also change the source record.
  void CollectionItemFromRecord(TG_Quarlo* SourceRecord) override;
  // Reads fields 0 to 3, clamps hours to 23 and minutes and seconds to 59 (a clamped value
  // is written back), and refreshes field 4.
  void UpdateFromRecord(TGClass_Record& ARecord);

 protected:
  TGClass_GrainConfAreometerDefaultTime() = default;
};

// A fresh list holds one entry, but the declared minimum is 0. The order is checked by the owning
// set, which refuses a time earlier than the one before it.
class TGClass_GrainConfAreometerDefaultTimes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainConfAreometerDefaultTimes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GrainConfAreometerDefaultTime, tcfb_allbuttons))
 public:
  void AfterInitClass() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GrainConfAreometerDefaultTimes() = default;
};

class TGClass_GrainConfAreometerDefaultTimesSet : public TG_Quarlo {
  // IsDefault counts as set only when it is exactly 1. The mark is exclusive within the list, so
  // change it through SetDefaultSet, not on a single set.
  QUARLO_CLASS(TGClass_GrainConfAreometerDefaultTimesSet, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (Byte, 2, IsDefault),
                    (Child, 3, GrainConfAreometerDefaultTimes, TGClass_GrainConfAreometerDefaultTimes))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 139; }
  void InitHelp() override;
  // Checks that the times do not decrease; an empty name is accepted here.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_GrainConfAreometerDefaultTimesSet() = default;
};

class TGClass_GrainConfAreometerDefaultTimesSets : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GrainConfAreometerDefaultTimesSets, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GrainConfAreometerDefaultTimesSet, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 139; }
  void InitHelp() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // Marks the first set as default when none is marked, so a valid non-empty list has a default
  // afterwards.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  // Answers a pointer to an entry of this list, or nullptr when none is marked.
  TGClass_GrainConfAreometerDefaultTimesSet* GetDefaultSet() const;
  // The index counts from 0. Values outside the list leave every set unmarked.
  void SetDefaultSet(int AIndex);

 protected:
  TGClass_GrainConfAreometerDefaultTimesSets() = default;
};

// --- the configuration -------------------------------------------------------------------

class TGClass_GrainConfiguration : public TG_Quarlo, public IQuarloStream {
  // FilterSets and KoehnSets share a class and are told apart by property number: the one found as
  // child 1 takes the sieving title. Renumbering FilterSets would therefore change the titles.
  QUARLO_CLASS(TGClass_GrainConfiguration, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, FilterSets, TGClass_GrainConfFilterSets, 4),
                    (Child, 2, Areometers, TGClass_GrainConfAreometers, 1),
                    (Child, 3, Dispersions, TGClass_GrainConfDispersions, 3),
                    (Child, 4, Idents, TGClass_GrainConfIdents, 6),
                    (Child, 5, CurvesAreas, TGClass_GrainConfCurvesAreas, 7),
                    (Child, 6, KoehnSets, TGClass_GrainConfFilterSets, 5),
                    (Child, 7, AreometerDefaultTimesSets, TGClass_GrainConfAreometerDefaultTimesSets, 2))
 public:
  // Blocks a second read of the file. InitRuntime clears it, and it is not among the stored
  // properties.
  bool LoadedFromFile = false;
  // Set only while a stream without header is being read, and cleared by the first GetStmIdf call
  // or at the end of that read.
  bool WithOutStreamVersion = false;

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 323; }
  void InitHelp() override;
  // Not a plain query: when WithOutStreamVersion is set, the call clears it and answers an empty
  // identification once.
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  // Accepts both stream forms; the header decides which identification and string mode the base
  // reader works with.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  // Reads AFileName once (nothing when already loaded or when the file does not exist).
  void LoadConfigFile(const QString& AFileName);
  // The core configuration's "GrainConf.qxc".
  void LoadConfigFile();

 protected:
  TGClass_GrainConfiguration() = default;
};

// The process's configuration: nullptr until the core start makes it.
TGClass_GrainConfiguration* GlobalGrainConfiguration();
// Makes it (once) and answers it.
TGClass_GrainConfiguration* CreateGlobalGrainConfiguration();
// Releases the object, so pointers taken from the two functions above must not be used after this
// call.
void FreeGlobalGrainConfiguration();
