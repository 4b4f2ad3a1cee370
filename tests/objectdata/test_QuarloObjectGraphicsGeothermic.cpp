// The geothermal search at a point: distance classes, the nearer of two candidates, the
// elevation range, the geological unit of the point, the result without candidates, the
// fields of the search result and of the log, and hostile search settings that must not
// reach the statement.
#include <gtest/gtest.h>

#include <cmath>
#include <QTemporaryDir>
#include <map>

#include "../objects/ObjectFixture.h"
#include "base/EXT_EXC.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objectmodel/TG_StringResources.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "platform/Registry.h"
#include "queries/QueryClasses.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

using namespace objectfixture;

namespace {

// A candidate of the search: position, elevation, final depth, unit and its layers (bottom,
// conductivity).
struct TCandidate {
  // Written to LOCID in the search rows and used by Load to find the candidate again, so it has to
  // be unique within a test: with a duplicate, Load would put the layers of both into one object.
  qint32 Number;
  double X, Y, Elevation, FinalDepth;
  qint32 Unit;
  QList<std::pair<double, double>> Layers;
};

// Stands in for the terrain and unit files. It gives one value per file name whatever the
// position, and a file without an entry in Values counts as having no value at the point.
class TSiteDouble : public IGeothermicSite {
 public:
  bool ValueAt(const QString& AFile, const QString& AField, double, double, double& AValue) override {
    // Recorded before the lookup, so a request that finds nothing can still be checked.
    Asked << AFile + u':' + AField;
    const auto it = Values.find(AFile);
    if (it == Values.end()) return false;
    AValue = it->second;
    return true;
  }
  std::map<QString, double> Values;
  QStringList Asked;
};

class GeothermalSearch : public ::testing::Test {
 protected:
  // Tests also call this again in mid-run to get a fresh Point and Vira with default settings.
  // Candidates, Statements, Loaded, Graphics and the values in Site survive such a call, so a test
  // that needs them empty must clear them itself.
  void SetUp() override {
    RegisterObjectDataClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    // Only the address of a fixture member is handed over, so TearDown has to withdraw it before
    // the fixture is destroyed.
    SetGeothermicSite(&Site);
    Point = MakeObject(QStringLiteral("VIRA"), {{"GEN", 1, {"LOCID", "LONGNAME", "XKOORD:N", "YKOORD:N", "ZCOORDB:N"}}});
    AddRow(Point->TABLES_TableNeeded(QStringLiteral("GEN")), {{0, QStringLiteral("1")}});
    Vira = TGClass_VIRAGeothermic::CreateRoot();
    Vira->SetSearchTable(QStringLiteral("BOHR"));
    Vira->SetSearchXField(QStringLiteral("XKOORD"));
    Vira->SetSearchYField(QStringLiteral("YKOORD"));
    Vira->SetSearchX(1000);
    Vira->SetSearchY(1000);
    // A distance class is the 1-based position of the first limit that is not exceeded: 700
    // exceeds 500 but not 1000, so it is class 2, and exactly 2000 is still class 3. The largest
    // limit also sets the half width of the searched square.
    for (quint32 d : {500u, 1000u, 2000u}) Vira->CalculationDistances()->AddID(d);
    // The values are the lower ends of the intervals, counted from the point's surface: 0 to 10
    // and 10 to 20.
    Vira->SetDepthIntervals(QStringLiteral("10,20"));
  }
  void TearDown() override { SetGeothermicSite(nullptr); }

  // Builds the search's three accesses to the database from the fixture's members. The lambdas
  // hold this and read Candidates when they are called, so a test may change the list up to Run.
  TGeothermicCandidates Source() {
    TGeothermicCandidates c;
    // The condition is recorded but not applied: every candidate is returned, even one outside the
    // requested square. Leaving out those too far away or of another unit is therefore up to the
    // search itself.
    c.Read = [this](const QString& ATable, const QString& AFields, const QString& AWhere, TGClass_Table& ADest) {
      Statements << ATable + u'|' + AFields + u'|' + AWhere;
      TGClass_FieldDefs* f = ADest.TableStructureInstance()->FieldDefs();
      // The values below are set by position, so this list and theirs must keep the same order.
      // GISGW is left empty for every candidate.
      for (const char* name : {"PRJ_ID", "LOCID", "XKOORD", "YKOORD", "ZCOORDB", "LONGNAME", "S1MAXDEPTH", "GISGW",
                               "GEOLPOS"})
        f->AddField(QLatin1String(name), QStringLiteral("C"), 40, 0);
      for (const TCandidate& k : Candidates) {
        TGClass_Record* r = ADest.AppendRecord();
        // QString::number writes a double with six significant digits by default, so 1234567 would
        // become 1.23457e+06. The positions in these tests are short enough to stay exact.
        const QStringList values{QStringLiteral("P00012"), QString::number(k.Number), QString::number(k.X),
                                 QString::number(k.Y), QString::number(k.Elevation),
                                 QStringLiteral("B%1").arg(k.Number), QString::number(k.FinalDepth), QString(),
                                 QString::number(k.Unit)};
        for (int i = 0; i < values.size(); ++i) r->SetValue(i, values[i]);
      }
    };
    // Loaded keeps the order of the calls and shows which candidates the search thought worth
    // loading. A number that is not in Candidates gives an object without rows.
    c.Load = [this](const QString&, qint32 ANumber) {
      Loaded << ANumber;
      TQuarloPtr<TGClass_QuarloObject> o = MakeObject(
          QStringLiteral("ABDBSEP3"), {{"GEN", 1, {"LOCID", "ZCOORDB:N"}},
                                       {"SV_V0001", 16, {"LOCID", "RECID", "DEPTHTO:N", "QLQWLF:N", "LAYERCNTR:N"}}},
          QStringLiteral("P00012"), quint32(ANumber));
      for (const TCandidate& k : Candidates)
        if (k.Number == ANumber) {
          AddRow(o->TABLES_TableNeeded(QStringLiteral("GEN")), {{1, QString::number(k.Elevation)}});
          // A layer stores only its bottom; its top is the bottom of the layer before, or the
          // surface for the first. The fields set are DEPTHTO, QLQWLF and LAYERCNTR.
          for (const auto& [bottom, w] : k.Layers)
            AddRow(o->TABLES_TableNeeded(QStringLiteral("SV_V0001")),
                   {{2, QString::number(bottom)}, {3, QString::number(w)}, {4, QStringLiteral("0")}});
        }
      return o;
    };
    // An empty AField asks whether the table itself exists. Only BOHR and its two coordinate
    // fields are known, compared with letter case, so a test with another search table or
    // coordinate field must extend this.
    c.HasTableField = [](const QString&, const QString& ATable, const QString& AField) {
      return ATable == QLatin1String("BOHR") &&
             (AField.isEmpty() || AField == QLatin1String("XKOORD") || AField == QLatin1String("YKOORD"));
    };
    return c;
  }
  void Run() { Graphics->VIRA_CalculateGeothermic_PrepareForGraphic(*Point, *Vira, Source()); }
  // Looked up anew on each call, because the table belongs to the current Point and is null until
  // a search has created it.
  TGClass_Table* Result() { return Point->TABLES_FindTable(QStringLiteral("%SEARCHRESULT")); }
  TGClass_Table* Log() { return Point->TABLES_FindTable(QStringLiteral("%GEOTHERMICLOG")); }
  // The LOCID of each result record in record order. A missing table and an empty one both give an
  // empty list.
  QList<qint32> UsedNumbers() {
    QList<qint32> r;
    for (int i = 0; Result() && i < Result()->RecordCount(); ++i) r << Result()->GetRecord(i)->GetValueInt(1);
    return r;
  }

  TSiteDouble Site;
  TQuarloPtr<TGClass_QuarloObjectGraphics> Graphics = TGClass_QuarloObjectGraphics::CreateRoot();
  TQuarloPtr<TGClass_QuarloObject> Point;
  TQuarloPtr<TGClass_VIRAGeothermic> Vira;
  QList<TCandidate> Candidates;
  QStringList Statements;
  QList<qint32> Loaded;
};

// All elevations are 100, so depths compare directly. Both 1 and 2 cover 0 to 10 and the nearer
// one counts, giving mean 2 and class 2. Candidate 1 ends at 10, so 10 to 20 falls to candidate 2
// with mean 3 and class 3.
TEST_F(GeothermalSearch, IntervalsTakeTheNearestCandidatesWithTheirDistanceClass) {
  Candidates = {{1, 1700, 1000, 100, 10, 1, {{10, 2}}},         // 700 away: class 2, covers 0-10
                {2, 3000, 1000, 100, 20, 1, {{20, 3}}},         // 2000 away: class 3
                {3, 1000, 3500, 100, 20, 1, {{20, 9}}}};        // 2500 away: beyond the last class
  Run();
  ASSERT_EQ(Statements.size(), 1);
  EXPECT_EQ(UsedNumbers(), (QList<qint32>{1, 2}));
  // The nine query fields take positions 0 to 8, so position 9 is the first added one, the
  // distance.
  EXPECT_DOUBLE_EQ(Result()->GetRecord(0)->GetValueReal(9), 700);
  EXPECT_EQ(Point->GENDATA_GetFieldContent(QStringLiteral("ZCOORDB")), QStringLiteral("100"))
      << "without a terrain model the nearest candidate's elevation";
  // GEOTHCALC is not among the fields SetUp gives the GEN table; the search adds it.
  EXPECT_EQ(Point->GENDATA_GetFieldContent(QStringLiteral("GEOTHCALC")), QStringLiteral("1"));
  EXPECT_EQ(Point->GENDATA_GetFieldContent(QStringLiteral("LONGNAME")), QStringLiteral("VIRA Geothermieportal"));
  ASSERT_NE(Log(), nullptr);
  ASSERT_EQ(Log()->RecordCount(), 2);
  struct Row {
    double mean;
    int count, distanceClass;
    double from, to;
  };
  const Row rows[] = {{2, 1, 2, 0, 10}, {3, 1, 3, 10, 20}};
  for (int i = 0; i < 2; ++i) {
    const TGClass_Record* r = Log()->GetRecord(i);
    EXPECT_DOUBLE_EQ(r->GetValueReal(3), rows[i].mean) << i;
    EXPECT_EQ(r->GetValueInt(6), rows[i].count) << i;
    // The log's DISTANCE field holds the class number, not the distance itself.
    EXPECT_EQ(r->GetValueInt(9), rows[i].distanceClass) << i;
    EXPECT_DOUBLE_EQ(r->GetValueReal(7), rows[i].from) << i;
    EXPECT_DOUBLE_EQ(r->GetValueReal(8), rows[i].to) << i;
  }
  // The graphic finds the values by the names of the tables' fields: the search result has
  // the query's fields and the four added ones, the log the fields of its system structure,
  // each at the position its value is written to.
  const auto names = [this](const TGClass_Table* ATable) {
    // The structure is asked of Point, so this helper fits only tables that belong to it.
    QStringList n;
    const TGClass_FieldDefs* f = Point->TableStructureOf(ATable)->FieldDefs();
    for (int i = 0; i < f->Count(); ++i) n << f->GetFieldName(i);
    return n;
  };
  EXPECT_EQ(names(Result()), (QStringList{"PRJ_ID", "LOCID", "XKOORD", "YKOORD", "ZCOORDB", "LONGNAME", "S1MAXDEPTH",
                                          "GISGW", "GEOLPOS", "Abstand", "Bereich von", "Bereich bis", "Verwendet"}));
  EXPECT_EQ(names(Log()), (QStringList{"LOCID", "RECID", "DEPTH", "WLF", "WLFLEGEND", "DISTLEGEND", "OBJCOUNT",
                                       "MINDEPTH", "MAXDEPTH", "DISTANCE"}));
  EXPECT_EQ(Point->TableStructureOf(Log())->FieldDefs()->FindFieldIndex(QStringLiteral("WLF")), 3);
}

TEST_F(GeothermalSearch, TheNearerOfTwoCoveringCandidatesCountsAndOneAboveIsNotLoaded) {
  // Fixes the point's elevation at 100. Without it the nearest candidate, number 3, would supply
  // 200, and its range would then start at the point instead of lying above it.
  Site.Values[QStringLiteral("dgm.tif")] = 100;
  Vira->SetDGMFile(QStringLiteral("dgm.tif"));
  Candidates = {{1, 1400, 1000, 100, 30, 1, {{20, 2}}},
                {2, 1300, 1000, 100, 30, 1, {{20, 4}}},
                {3, 1000, 1200, 200, 50, 1, {{50, 7}}}};  // its whole range lies above the point
  Run();
  // Candidate 3 reaches from 200 down to 150 and never meets the point's 100. Candidates 1 and 2
  // are 400 and 300 away, both class 1, and number 2 alone covers both intervals down to 20, so
  // number 1 need not be loaded.
  EXPECT_EQ(Loaded, (QList<qint32>{2})) << "the one above and the farther one do not help";
  EXPECT_EQ(UsedNumbers(), (QList<qint32>{2}));
  ASSERT_EQ(Log()->RecordCount(), 2);
  EXPECT_DOUBLE_EQ(Log()->GetRecord(0)->GetValueReal(3), 4);
  EXPECT_EQ(Log()->GetRecord(0)->GetValueInt(6), 1);
}

TEST_F(GeothermalSearch, APointWithoutUnitOrCandidatesGivesAnEmptyLog) {
  // Naming a unit file turns on the comparison of units. Site has no value for it, so the point's
  // unit becomes -1 while the candidate has unit 1. Without this setting the candidate, only 100
  // away, would count.
  Vira->SetGeolPosShape(QStringLiteral("units.shp"));
  Vira->SetGeolPosField(QStringLiteral("UNIT"));
  Candidates = {{1, 1100, 1000, 100, 30, 1, {{20, 2}}}};
  Run();
  EXPECT_TRUE(Site.Asked.contains(QStringLiteral("units.shp:UNIT")));
  EXPECT_TRUE(UsedNumbers().isEmpty()) << "no unit at the point (-1) matches no candidate";
  EXPECT_TRUE(Loaded.isEmpty());
  EXPECT_EQ(Point->GENDATA_GetFieldContent(QStringLiteral("ZCOORDB")), QStringLiteral("-1"));
  EXPECT_TRUE(Point->GENDATA_GetFieldContent(QStringLiteral("GEOTHCALC")).isEmpty());
  // The field is created even though no value is written, so a reader finds it present and empty.
  EXPECT_GE(Point->TABLES_FindGenDataStructure()->FieldDefs()->FindFieldIndex(QStringLiteral("GEOTHCALC")), 0);
  ASSERT_NE(Log(), nullptr);
  EXPECT_EQ(Log()->RecordCount(), 0);
  // With a terrain model the point has its elevation.
  TQuarloPtr<TGClass_QuarloObject> again =
      MakeObject(QStringLiteral("VIRA"), {{"GEN", 1, {"LOCID", "LONGNAME", "XKOORD:N", "YKOORD:N", "ZCOORDB:N"}}});
  AddRow(again->TABLES_TableNeeded(QStringLiteral("GEN")), {{0, QStringLiteral("1")}});
  // A new object is needed because the first run left its elevation and tables in the old one.
  // Vira keeps its unit file, so the settings differ only by the terrain model.
  Point = std::move(again);
  Candidates.clear();
  Site.Values[QStringLiteral("dgm.tif")] = 321.7;
  Vira->SetDGMFile(QStringLiteral("dgm.tif"));
  Run();
  // The elevation is cut to a whole number: 321.7 gives 321, where rounding would give 322.
  EXPECT_EQ(Point->GENDATA_GetFieldContent(QStringLiteral("ZCOORDB")), QStringLiteral("321"));
}

TEST_F(GeothermalSearch, TheLogNamesTheLegendItemsOfConductivityAndDistance) {
  // A query file with two legends: conductivity below 2.5 and up to 10; distance classes
  // below 1.5 and below 2.5 (none for class 3).
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  RegisterQueryClasses();
  auto query = TGClass_SVQ_LayerQuery::CreateRoot();
  // Each call adds one geothermal operation whose legend has the given ranges in order, and
  // returns the ID by which the settings refer to it.
  const auto legend = [&](std::initializer_list<std::pair<double, double>> ARanges) {
    auto* geo = AddItemOf<TGClass_SVQ_Geothermic>(query->Execute()->Geothermics());
    for (const auto& [from, to] : ARanges) {
      auto* item = AddItemOf<TGClass_RangeLegendItem>(geo->Legend());
      item->SetMinValue(from);
      item->SetMaxValue(to);
    }
    return qint32(geo->GeothermicID());
  };
  const qint32 conductivity = legend({{0, 2.5}, {2.5, 10}});
  // Limits halfway between whole numbers keep a class number from falling on a border: class 2
  // lies in 1.5 to 2.5, the second item, and class 3 lies beyond the last.
  const qint32 distance = legend({{0, 1.5}, {1.5, 2.5}});
  ASSERT_NE(conductivity, distance);
  const QString file = dir.filePath(QStringLiteral("legends.QLQ"));
  query->SaveQuarloClassToFile(file);
  // Noted before the search runs, so that the end of the test frees the dictionary root only if it
  // did not exist beforehand.
  const bool ownRoot = DictionaryRegistrationRoot() == nullptr;
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  LoadGlobalLayerQueries();
  Vira->SetLegendFile(file);
  Vira->SetWLFLegendID(conductivity);
  Vira->SetDISLegendID(distance);
  Candidates = {{1, 1700, 1000, 100, 10, 1, {{10, 2}}}, {2, 3000, 1000, 100, 20, 1, {{20, 3}}}};
  Run();
  ASSERT_EQ(Log()->RecordCount(), 2);
  // Means 2 and 3, distance classes 2 and 3.
  EXPECT_EQ(Log()->GetRecord(0)->GetValue(4), QStringLiteral("1"));
  EXPECT_EQ(Log()->GetRecord(1)->GetValue(4), QStringLiteral("2"));
  EXPECT_EQ(Log()->GetRecord(0)->GetValue(5), QStringLiteral("2"));
  EXPECT_TRUE(Log()->GetRecord(1)->GetValue(5).isEmpty()) << "no distance item holds class 3";
  // The graphics show the log's values through the two dictionaries.
  for (const char* descriptor : {"%IMDBWLF", "%IMDBDIS"}) {
    const TGClass_Dictionary* dictionary =
        DictionaryRegistrationRoot()->GetDictionaryByDescriptor(QLatin1String(descriptor));
    ASSERT_NE(dictionary, nullptr) << descriptor;
    EXPECT_NE(dictionary->Codes()->SEARCH_SearchCode(QStringLiteral("2"), false), nullptr) << descriptor;
  }

  // A legend ID the file does not hold leaves its column empty.
  SetUp();
  Vira->SetLegendFile(file);
  Vira->SetWLFLegendID(99);
  Vira->SetDISLegendID(distance);
  // One candidate reaching down to 10 leaves the interval 10 to 20 uncovered, and an uncovered
  // interval gets no log record, hence the count of one.
  Candidates = {{1, 1700, 1000, 100, 10, 1, {{10, 2}}}};
  Run();
  ASSERT_EQ(Log()->RecordCount(), 1);
  EXPECT_TRUE(Log()->GetRecord(0)->GetValue(4).isEmpty());
  EXPECT_EQ(Log()->GetRecord(0)->GetValue(5), QStringLiteral("2"));
  FreeGlobalLayerQueries();
  if (ownRoot) FreeDictionaryRegistrationRoot();
  SetUserRegistry(nullptr);
}

TEST_F(GeothermalSearch, HostileSettingsNeverReachTheStatement) {
  struct Case {
    const char* name;
    std::function<void(TGClass_VIRAGeothermic&)> set;
  };
  // Each case spoils a single setting. USERS and PASSWORD are well-formed names, so their form
  // gives no reason to refuse them; only HasTableField tells that they are unknown.
  const Case cases[] = {
      {"table with a quote", [](TGClass_VIRAGeothermic& V) { V.SetSearchTable(QStringLiteral("BOHR' OR 1=1 --")); }},
      {"x field with a statement", [](TGClass_VIRAGeothermic& V) { V.SetSearchXField(QStringLiteral("X;DROP TABLE A")); }},
      {"y field of another table", [](TGClass_VIRAGeothermic& V) { V.SetSearchYField(QStringLiteral("PASSWORD")); }},
      {"unknown table", [](TGClass_VIRAGeothermic& V) { V.SetSearchTable(QStringLiteral("USERS")); }},
      {"depth field with a blank", [](TGClass_VIRAGeothermic& V) { V.SetDepthField(QStringLiteral("DEPTH TO")); }},
      {"point not a number", [](TGClass_VIRAGeothermic& V) { V.SetSearchX(std::nan("")); }},
      {"point infinite", [](TGClass_VIRAGeothermic& V) { V.SetSearchY(HUGE_VAL); }},
  };
  for (const Case& c : cases) {
    // Starts every case from valid settings, so the error can come only from the one setting the
    // case changes.
    SetUp();
    Statements.clear();
    c.set(*Vira);
    EXPECT_THROW(Run(), EQuarloError) << c.name;
    // The error has to come before the first read; one thrown after it would leave an entry here.
    EXPECT_TRUE(Statements.isEmpty()) << c.name;
  }
  // The stored condition is enclosed; the numbers are written as plain numbers.
  SetUp();
  Vira->SetSearchCondition(QStringLiteral("GISGW=1"));
  Run();
  ASSERT_EQ(Statements.size(), 1);
  // The square is the point's 1000 plus and minus the largest distance 2000, so -1000 to 3000. Its
  // corners are about 2828 away, which is why distances are still checked per candidate. The
  // parentheses keep an OR inside the stored condition from widening the square.
  EXPECT_EQ(Statements[0], QStringLiteral("LOC_BOHR|PRJ_ID,LOCID,XKOORD,YKOORD,ZCOORDB,LONGNAME,S1MAXDEPTH,GISGW,GEOLPOS|"
                                          "(XKOORD>=-1000) AND (XKOORD<=3000) AND (YKOORD>=-1000) AND (YKOORD<=3000)"
                                          " AND (GISGW=1)"));
}

}  // namespace
