// The grain-size configuration: its file with and without header, defaults, validation and
// the metering times.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "measurements/MeasurementClasses.h"
#include "measurements/grainsize/TG_GrainConfig.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestSupport.h"
#include "tables/TG_Record.h"

namespace {

// Messages are compared as ResStr texts, so the classes, the string resources and the language
// have to be set before a test creates objects or asks for a text. Each test gets its own fixture
// object and so starts with a new, empty directory.
class GrainConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMeasurementClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
  QTemporaryDir FDir;
  // Only composes the path; there is no file until a test writes one.
  QString File() const { return FDir.filePath(QStringLiteral("GrainConf.qxc")); }
};

// The message a validation leaves, empty when valid.
QString Invalid(TG_Quarlo& AObject) {
  // The object is passed to its own check, and the message is read only when that check fails.
  TTG_ValidInfo info;
  return AObject.ClassIsValid(&AObject, info) ? QString() : info.ErrorMessage;
}

// The cast is unchecked: T has to be the class of the items in the list, since the new item is
// created from T::StaticClass(). The tests use the pointer without deleting it.
template <class T>
T* Add(TG_Quarlo* AList) {
  return static_cast<T*>(AList->AddClassToCollection(T::StaticClass()));
}

// A count is not negative, so a sum of 0 means that all seven collections are empty.
int CollectionSizes(const TGClass_GrainConfiguration& c) {
  return c.FilterSets()->Count() + c.Areometers()->Count() + c.Dispersions()->Count() + c.Idents()->Count() +
         c.CurvesAreas()->Count() + c.KoehnSets()->Count() + c.AreometerDefaultTimesSets()->Count();
}

}  // namespace

TEST_F(GrainConfig, WithoutFileEverythingIsEmpty) {
  auto config = TGClass_GrainConfiguration::CreateRoot();
  // Nothing has been written yet: the load has to return without an exception and leave the flag
  // false.
  config->LoadConfigFile(File());
  EXPECT_FALSE(config->LoadedFromFile);
  EXPECT_EQ(CollectionSizes(*config), 0);
  EXPECT_EQ(config->FilterSets()->GetUserClassName(), ResStr(5776));
  EXPECT_EQ(config->KoehnSets()->GetUserClassName(), ResStr(5374));
  // A list of sets outside a configuration is not its sieving sets.
  EXPECT_EQ(TGClass_GrainConfFilterSets::CreateRoot()->GetUserClassName(), ResStr(5374));
  EXPECT_EQ(config->HelpClassID(), 6318);
}

TEST_F(GrainConfig, FileIsReadOnce) {
  auto config = TGClass_GrainConfiguration::CreateRoot();
  auto* set = Add<TGClass_GrainConfFilterSet>(config->FilterSets());
  set->SetFilterSetName(QStringLiteral("DIN"));
  config->SaveQuarloClassToFile(File());
  EXPECT_TRUE(QFile(File()).open(QIODevice::ReadOnly));

  auto loaded = TGClass_GrainConfiguration::CreateRoot();
  loaded->LoadConfigFile(File());
  EXPECT_TRUE(loaded->LoadedFromFile);
  ASSERT_EQ(loaded->FilterSets()->Count(), 1);
  // A second call reads nothing, even when the file has changed.
  Add<TGClass_GrainConfFilterSet>(config->FilterSets());
  config->SaveQuarloClassToFile(File());
  // The file now holds two sets. Reading it again would give 2 if the list were replaced and 3 if
  // the sets were appended.
  loaded->LoadConfigFile(File());
  EXPECT_EQ(loaded->FilterSets()->Count(), 1);
}

TEST_F(GrainConfig, HeaderlessFileIsReadAndSavedWithHeader) {
  auto config = TGClass_GrainConfiguration::CreateRoot();
  Add<TGClass_GrainConfAreometer>(config->Areometers())->SetName(QStringLiteral("H1"));
  config->WithOutStreamVersion = true;  // the next write has no header, as old files
  QByteArray bare = config->SaveQuarloClassToBytes();
  EXPECT_FALSE(bare.contains("QUARLO-GRAINCONFIG"));
  // Old files hold 8-bit texts (16-bit length, code-page bytes): the one text "H1" in them.
  const QByteArray wide("\x04\x00\x00\x00H\x00" "1\x00", 8), narrow("\x02\x00H1", 4);
  // QByteArray::replace changes every occurrence, so the pattern has to be unique or other data
  // would be altered too. Both arrays need an explicit size because they contain zero bytes, and
  // the literal is split before the 1 because the hex escape would otherwise take it in as a
  // further digit.
  ASSERT_EQ(bare.count(wide), 1);
  bare.replace(wide, narrow);

  auto loaded = TGClass_GrainConfiguration::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bare));
  ASSERT_EQ(loaded->Areometers()->Count(), 1);
  EXPECT_EQ(static_cast<TGClass_GrainConfAreometer*>(loaded->Areometers()->CollectionItemClass(0))->Name(),
            QStringLiteral("H1"));
  // The old form must not stick to the object: after loading bytes without a header, the next save
  // writes the header again.
  const QByteArray again = loaded->SaveQuarloClassToBytes();
  EXPECT_TRUE(again.contains(QByteArray("QUARLO-GRAINCONFIG")) ||
              again.contains(QString(QStringLiteral("QUARLO-GRAINCONFIG")).toUtf8()));
  auto third = TGClass_GrainConfiguration::CreateRoot();
  ASSERT_TRUE(third->LoadQuarloClassFromBytes(again));
  EXPECT_EQ(third->Areometers()->Count(), 1);
  EXPECT_FALSE(third->WithOutStreamVersion);
}

TEST_F(GrainConfig, DamagedFileRaisesAndIsNotMarkedLoaded) {
  QFile f(File());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The escape ends at the g, which is no hex digit: one byte 7 and seven letters make the 8
  // bytes.
  f.write(QByteArray("\x07garbage", 8));
  // Closing flushes the buffered bytes; the load below opens the file by its path and has to find
  // them there.
  f.close();
  auto config = TGClass_GrainConfiguration::CreateRoot();
  EXPECT_THROW(config->LoadConfigFile(File()), EQuarloError);
  EXPECT_FALSE(config->LoadedFromFile);
}

TEST_F(GrainConfig, Defaults) {
  auto filters = TGClass_GrainConfFilters::CreateRoot();
  // A newly created list already contains one default item, which is why other tests call FreeAll
  // before adding their own.
  EXPECT_EQ(filters->Count(), 1);
  auto ranges = TGClass_GrainConfIdentRanges::CreateRoot();
  ASSERT_EQ(ranges->Count(), 1);
  auto* r = static_cast<TGClass_GrainConfIdentRange*>(ranges->CollectionItemClass(0));
  EXPECT_EQ(r->NameShort(), QStringLiteral("T"));
  EXPECT_EQ(r->ToV(), 0.002);
  auto areas = TGClass_GrainConfAreas::CreateRoot();
  auto* a = static_cast<TGClass_GrainConfArea*>(areas->CollectionItemClass(0));
  EXPECT_EQ(a->Diameter(), 63);
  EXPECT_EQ(a->ToA(), 100);
  EXPECT_EQ(TGClass_GrainConfAreometerDefaultTimes::CreateRoot()->Count(), 1);
  auto areo = TGClass_GrainConfAreometer::CreateRoot();
  EXPECT_EQ(areo->Height1(), 0.995);
  EXPECT_EQ(areo->Height8(), 1.03);
}

TEST_F(GrainConfig, RuleRanges) {
  struct Range { double From, To; const char* Short; };
  // Msg 0 stands for a valid rule. The ranges have to start at 0 and join without a gap: 0.003
  // after an end of 0.002 gives 5341, the same message as a first range from 0.001. In "2 to 1"
  // the ranges do join at 2, so only the reversed limits are left to report.
  struct Case { const char* What; QList<Range> Ranges; quint16 Msg; } cases[] = {
      {"T, U, S", {{0, 0.002, "T"}, {0.002, 0.063, "U"}, {0.063, 2, "S"}}, 0},
      {"gap from 0.003", {{0, 0.002, "T"}, {0.003, 0.063, "U"}}, 5341},
      {"2 to 1", {{0, 2, "T"}, {2, 1, "U"}}, 5339},
      {"no short name", {{0, 0.002, "T"}, {0.002, 0.063, ""}}, 5340},
      {"first not from 0", {{0.001, 0.002, "T"}}, 5341},
  };
  for (const Case& c : cases) {
    auto config = TGClass_GrainConfiguration::CreateRoot();
    auto* rule = Add<TGClass_GrainConfIdent>(config->Idents());
    rule->SetName(QStringLiteral("DIN 4022"));
    TGClass_GrainConfIdentRanges* ranges = rule->GrainConfIdentRanges();
    // Without this the default range would stand before the ranges of the case and change the
    // result.
    ranges->FreeAll();
    for (const Range& r : c.Ranges) {
      auto* item = Add<TGClass_GrainConfIdentRange>(ranges);
      item->SetFromV(r.From);
      item->SetToV(r.To);
      item->SetNameShort(QString::fromLatin1(r.Short));
    }
    EXPECT_EQ(Invalid(*rule), c.Msg ? ResStr(c.Msg) : QString()) << c.What;
  }
  // Outside a configuration (a copy in an analysis) nothing is checked.
  auto alone = TGClass_GrainConfIdent::CreateRoot();
  EXPECT_EQ(Invalid(*alone), QString());
}

TEST_F(GrainConfig, HydrometerAndAgentChecks) {
  auto config = TGClass_GrainConfiguration::CreateRoot();
  auto* h = Add<TGClass_GrainConfAreometer>(config->Areometers());
  // Dimensions and name are both unset here, and the dimensions are reported first. The name
  // message 1643 appears only once the four values are set.
  EXPECT_EQ(Invalid(*h), ResStr(5791));
  h->SetHeightScale(15);
  h->SetVolume(70);
  h->SetCrossSectionSurface(28);
  h->SetHeightBody(14);
  EXPECT_EQ(Invalid(*h), ResStr(1643));
  h->SetName(QStringLiteral("H"));
  // 0.99 lies below the default Height1 of 0.995 and is refused; the default 1.03 is accepted
  // again.
  h->SetHeight8(0.99);
  EXPECT_EQ(Invalid(*h), ResStr(5692));
  h->SetHeight8(1.03);
  EXPECT_EQ(Invalid(*h), QString());

  auto* d = Add<TGClass_GrainConfDispersion>(config->Dispersions());
  d->SetName(QStringLiteral("Water"));
  // The opening parenthesis is never closed, so the formula cannot be evaluated.
  d->SetToughness(QStringLiteral("0.0178/(1+0.0337*$T$"));
  EXPECT_EQ(Invalid(*d), ResStr(5466));
  d->SetToughness(QStringLiteral("0.0178/(1+0.0337*$T$+0.000221*$T$*$T$)"));
  d->SetDensity(QStringLiteral("x+"));
  EXPECT_EQ(Invalid(*d), ResStr(5467));
  d->SetDensity(QStringLiteral("1-0.0002*$T$"));
  EXPECT_EQ(Invalid(*d), QString());
  double v = 0;
  // $T$ takes the value 20: 1 - 0.0002 * 20 = 0.996. The result comes back through v, which is
  // worth comparing only after the call has succeeded.
  ASSERT_TRUE(TGClass_GrainConfDispersion::EvaluateAt(d->Density(), 20, v));
  EXPECT_NEAR(v, 0.996, 1e-12);
}

TEST_F(GrainConfig, MeteringTimes) {
  auto sets = TGClass_GrainConfAreometerDefaultTimesSets::CreateRoot();
  auto* set = Add<TGClass_GrainConfAreometerDefaultTimesSet>(sets.get());
  TGClass_GrainConfAreometerDefaultTimes* times = set->GrainConfAreometerDefaultTimes();
  // The new set already has one time, so the Add below creates the second.
  auto* first = static_cast<TGClass_GrainConfAreometerDefaultTime*>(times->CollectionItemClass(0));
  first->SetMinutes(1);
  Add<TGClass_GrainConfAreometerDefaultTime>(times)->SetSeconds(30);
  // The times have to ascend: 60 s before 30 s is refused, 10 s before 30 s is accepted.
  EXPECT_EQ(Invalid(*set), ResStr(5446));
  // The parts of a time add up; with the minute left in place it would be 70 s and still too late.
  first->SetMinutes(0);
  first->SetSeconds(10);
  EXPECT_EQ(Invalid(*set), QString());

  auto t = TGClass_GrainConfAreometerDefaultTime::CreateRoot();
  t->SetDays(1);
  t->SetHours(2);
  t->SetMinutes(3);
  t->SetSeconds(4);
  EXPECT_EQ(t->MakeSeconds(), 86400 + 7200 + 180 + 4);
  // The unit is days: 93784 s divided by the 86400 s of a day.
  EXPECT_DOUBLE_EQ(t->ToDateTime(), 93784.0 / 86400.0);

  // 30 hours and 75 minutes entered in the grid are stored as 23 hours and 59 minutes.
  auto record = TGClass_Record::CreateRoot();
  // The record is filled from the item first, so that the edits below change only columns 1
  // (hours) and 2 (minutes).
  t->CollectionItemToRecord(record.get());
  record->SetValueInt(1, 30);
  record->SetValueInt(2, 75);
  t->UpdateFromRecord(*record);
  EXPECT_EQ(t->Hours(), 23);
  EXPECT_EQ(t->Minutes(), 59);
  EXPECT_EQ(record->GetValueInt(1), 23);
  EXPECT_EQ(record->GetValueInt(2), 59);
  // Column 4 holds the whole time in days and has to follow the limited values. The tolerance of
  // 1e-8 days is just under a millisecond.
  EXPECT_NEAR(record->GetValueTimeStamp(4), t->ToDateTime(), 1e-8);

  // The first set becomes the default when none is.
  Add<TGClass_GrainConfAreometerDefaultTimesSet>(sets.get());
  EXPECT_EQ(sets->GetDefaultSet(), nullptr);
  // This check changes the object: it makes the first set the default and still reports the list
  // as valid.
  EXPECT_EQ(Invalid(*sets), QString());
  EXPECT_EQ(sets->GetDefaultSet(), set);
  // The index counts from 0, so 1 is the second set. The first one loses its mark, which leaves a
  // single default.
  sets->SetDefaultSet(1);
  EXPECT_EQ(set->IsDefault(), 0);
  EXPECT_EQ(sets->GetDefaultSet(), sets->CollectionItemClass(1));
}

TEST_F(GrainConfig, RemoveDuplicateSieves) {
  auto filters = TGClass_GrainConfFilters::CreateRoot();
  filters->FreeAll();
  for (double d : {2.0, 2.0, 1.0, 1.0, 0.5}) Add<TGClass_GrainConfFilter>(filters.get())->SetFilterDiameter(d);
  filters->RemoveDuplicates();
  QList<double> left;
  for (TGClass_GrainConfFilter* f : ItemsOf<TGClass_GrainConfFilter>(filters.get())) left << f->FilterDiameter();
  // The parentheses keep the commas of the list from being read as macro arguments.
  EXPECT_EQ(left, (QList<double>{2, 1, 0.5}));
}

TEST_F(GrainConfig, CurveAreasAreSortedBeforeTheNameCheck) {
  auto config = TGClass_GrainConfiguration::CreateRoot();
  auto* set = Add<TGClass_GrainConfCurveAreas>(config->CurvesAreas());
  // The only area is the default one with diameter 63, and it needs no name as long as it is
  // alone.
  EXPECT_EQ(Invalid(*set), QString());  // one area: valid at once
  Add<TGClass_GrainConfArea>(set->GrainConfAreas())->SetDiameter(2);
  EXPECT_EQ(Invalid(*set), ResStr(1643));
  QList<double> order;
  for (TGClass_GrainConfArea* a : ItemsOf<TGClass_GrainConfArea>(set->GrainConfAreas())) order << a->Diameter();
  // 2 was added after 63, so the order shows that the check sorted the areas even though it ended
  // with a message.
  EXPECT_EQ(order, (QList<double>{2, 63}));
}
