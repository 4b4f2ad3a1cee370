// The measurement-data engine: the cache and its batched loading, the summary table with the
// join of data types by sample date and name, the state-describing data types, the empty
// rows of investigation points without measurements, the selections that cannot be
// evaluated and the depth steps of data-sequence columns.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <random>
#include <tuple>

#include "base/Quarlo.Progress.h"
#include "base/StoredDates.h"
#include "MesdataTestSupport.h"
#include "graphics/charts/GraphicChartClasses.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/TG_UGL_Model.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "base/SysFormat.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_Selectors.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

using mesdatatest::AddNumericDataType;
using TTestObject = mesdatatest::TFilterObject;

// Fixture of the engine tests. It works without a database: the tests put records straight into
// the engine's cache and then ask for a summary table or a series. Description is a plain pointer
// into the engine and lives as long as Engine does; Result receives each summary in turn.
class MesdataEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    // The language is fixed because several tests look for English message texts such as "could
    // not be evaluated".
    UserLanguage = gstr_english;
    RegisterGraphicChartClasses();
    Engine = TGClass_MesdataInvidList::CreateRoot();
    Description = Engine->MesDescription();
    ASSERT_NE(Description, nullptr);
    AddNumericDataType(*Description, QStringLiteral("ION"), {QStringLiteral("CA"), QStringLiteral("MG")});
    AddNumericDataType(*Description, QStringLiteral("PHY"), {QStringLiteral("PH")});
    // The last argument makes STA a state-describing type: its records fill the rows of other
    // types with the state valid at their date and make no rows themselves.
    AddNumericDataType(*Description, QStringLiteral("STA"), {QStringLiteral("LEVEL")}, true);
    Result = TGClass_Table::CreateRoot();
    // The flag is global and outlives a test. Left on by an earlier one, it would make the loading
    // and the long builders stop early here.
    ActionCancelRequested = false;
  }
  // A loaded record of the data type for the INVID: sample name and date and the values.
  void Add(const QString& AInvid, const QString& ADesc, const QString& AName, const QString& ADate,
           const QStringList& AValues) {
    TGClass_MeasurementDataType* d = Description->DATATYPE_ROOT_FindDataType(ADesc);
    ASSERT_NE(d, nullptr);
    TGClass_DBData_DataType* holder = Engine->NeedInvidMesdataData(AInvid)->DBData_DataTypes()->NeedMesdataDataType(*d, true);
    // Marking the entry as loaded is what makes the records count as the cached data of this INVID
    // and type. An entry marked so but left without records means something different from no
    // entry at all, as the test of the empty measuring points shows.
    holder->StateLoaded = true;
    TGClass_Record* r = holder->LoadedDataTypeTable()->AppendRecord();
    r->SetValue(0, AInvid);
    // The counter runs over all data types of a test, so each record added here has a sample
    // number of its own and two types are never joined by an equal number.
    r->SetValue(2, QString::number(++SMPID));
    r->SetValue(3, AName);
    r->SetValue(4, ADate);
    // The fixed fields take the indexes 0 to 7 and the parameters follow from 8 in the order of
    // their definition, so for ION the first value is CA in field 8 and the second MG in field 9.
    // An empty text leaves its cell unset instead of writing an empty value.
    for (int i = 0; i < AValues.size(); ++i)
      if (!AValues[i].isEmpty()) r->SetValue(8 + i, AValues[i]);
  }
  // The index is -1 for a field that the summary does not have, and some tests ask for just that.
  // Cell passes the index on unchecked, so it is meant for columns known to exist.
  int Col(const QString& AName) const { return Result->GetTableStructure()->FieldDefs()->FindFieldIndex(AName); }
  QString Cell(int ARow, const QString& AName) const { return Result->GetRecord(ARow)->GetValue(Col(AName)); }
  // The defaults stand for a summary without object, pre-selection, table selection and options.
  // Each call rebuilds Result, so rows and columns of the previous summary do not carry over, and
  // record pointers taken from it must not be kept.
  void Summary(qint32 AKind, const QStringList& AInvids, const QStringList& ATypes,
               const TGClass_PreSelection* APre = nullptr, const QString& ASelection = QString(),
               TSVO_InterpretationTypes AOptions = 0, IMesdataObject* AObject = nullptr) {
    Engine->MakeSummaryTable(AObject, AKind, AInvids, ATypes, APre, ASelection, AOptions, *Result);
  }

  TQuarloPtr<TGClass_MesdataInvidList> Engine;
  TGClass_MeasurementDescription* Description = nullptr;
  TQuarloPtr<TGClass_Table> Result;
  int SMPID = 0;
  const QString P1 = QStringLiteral("PRJ001000001");
};

TEST_F(MesdataEngine, KindsAndEmptyListsGiveNoSummary) {
  Add(P1, QStringLiteral("ION"), QStringLiteral("S1"), QStringLiteral("01.01.2019"), {QStringLiteral("1")});
  Summary(1, {}, {QStringLiteral("ION")});
  EXPECT_EQ(Result->GetTableStructure()->FieldDefs()->Count(), 0);
  EXPECT_EQ(Result->RecordCount(), 0);
  // For these kinds neither columns nor rows may come out, although the INVID has a loaded record
  // that would give a row for kind 1.
  for (qint32 kind : {0, 2, 7, 10, 30, 32}) {
    Summary(kind, {P1}, {QStringLiteral("ION")});
    EXPECT_EQ(Result->GetTableStructure()->FieldDefs()->Count(), 0) << kind;
    EXPECT_EQ(Result->RecordCount(), 0) << kind;
  }
  for (qint32 kind : {1, 8, 9, 31}) {
    Summary(kind, {P1}, {QStringLiteral("ION")});
    EXPECT_EQ(Result->RecordCount(), 1) << kind;
    // The kind asked for is left in the table description as its type. With an object the two can
    // differ: a later test asks for 8 and gets 31.
    EXPECT_EQ(Result->GetTableStructure()->Description()->Tab_Type(), kind);
  }
  // The columns: the prefixed complete field list, then the depth column.
  EXPECT_EQ(Col(QStringLiteral("ION:SMPDATE")), 4);
  // Eight fixed fields stand before the first parameter, so CA has index 8 and MG 9, and the depth
  // column that closes the table lands on 10.
  EXPECT_EQ(Col(QStringLiteral("ION:CA")), 8);
  EXPECT_EQ(Col(QStringLiteral("___:%BEG+OFF")), 10);
}

TEST_F(MesdataEngine, TwoDataTypesJoinBySampleDate) {
  Add(P1, QStringLiteral("ION"), QStringLiteral("A"), QStringLiteral("01.01.2019"), {QStringLiteral("1")});
  Add(P1, QStringLiteral("ION"), QStringLiteral("B"), QStringLiteral("01.02.2019"), {QStringLiteral("2")});
  Add(P1, QStringLiteral("PHY"), QStringLiteral("X"), QStringLiteral("01.02.2019"), {QStringLiteral("7.2")});
  Add(P1, QStringLiteral("PHY"), QStringLiteral("Y"), QStringLiteral("01.03.2019"), {QStringLiteral("6.9")});
  Summary(1, {P1}, {QStringLiteral("ION"), QStringLiteral("PHY")});
  // B and X share 01.02.2019 and merge into one row. A has no partner and comes first with an
  // empty PHY part, and Y is left over, so two records on each side give three rows instead of
  // four.
  ASSERT_EQ(Result->RecordCount(), 3);
  EXPECT_EQ(Cell(0, QStringLiteral("ION:CA")), QStringLiteral("1"));
  EXPECT_EQ(Cell(0, QStringLiteral("PHY:PH")), QString());
  EXPECT_EQ(Cell(1, QStringLiteral("ION:CA")), QStringLiteral("2"));
  EXPECT_EQ(Cell(1, QStringLiteral("PHY:PH")), QStringLiteral("7.2"));
  // The partner without a match: a row of its own after the first type's rows.
  EXPECT_EQ(Cell(2, QStringLiteral("ION:CA")), QString());
  EXPECT_EQ(Cell(2, QStringLiteral("PHY:PH")), QStringLiteral("6.9"));
  // Kind 9 links by sample name: no name is shared, so every record is a row of its own.
  Summary(9, {P1}, {QStringLiteral("ION"), QStringLiteral("PHY")});
  EXPECT_EQ(Result->RecordCount(), 4);
}

// Several records of one sample date on both sides: each row of the first type takes the
// first partner of its date not taken yet, in record order; a date whose partners are all
// taken gets none; the partners left over are rows of their own, in record order, and find no
// first-type record any more.
TEST_F(MesdataEngine, RepeatedDatesPairInRecordOrder) {
  const QString d1 = QStringLiteral("01.01.2019"), d2 = QStringLiteral("01.02.2019"), d3 = QStringLiteral("01.03.2019");
  // Together with the list below, 01.01.2019 has five ION records but only three PHY records,
  // 01.02.2019 has one against two, and 01.03.2019 occurs in PHY alone. So both sides have records
  // left without a partner.
  for (const auto& [date, value] : {std::pair{d1, "1"}, {d1, "2"}, {d2, "3"}, {d1, "4"}, {d1, "5"}, {d1, "6"}})
    Add(P1, QStringLiteral("ION"), QStringLiteral("S"), date, {QString::fromLatin1(value)});
  for (const auto& [date, value] : {std::pair{d1, "a"}, {d2, "b"}, {d1, "c"}, {d3, "d"}, {d1, "e"}, {d2, "f"}})
    Add(P1, QStringLiteral("PHY"), QStringLiteral("S"), date, {QString::fromLatin1(value)});
  // Traced through: "1", "2" and "4" take "a", "c" and "e" in turn, "3" takes "b", and "5" and "6"
  // find their date used up. Left over are "d", whose date ION does not have, and "f", the second
  // PHY record of a date with one ION record.
  Summary(1, {P1}, {QStringLiteral("ION"), QStringLiteral("PHY")});
  const struct {
    const char* Ion;
    const char* Phy;
  } rows[] = {{"1", "a"}, {"2", "c"}, {"3", "b"}, {"4", "e"}, {"5", ""}, {"6", ""}, {"", "d"}, {"", "f"}};
  // The count is fatal, since the loop reads as many rows from Result as the expected list has.
  ASSERT_EQ(Result->RecordCount(), int(std::size(rows)));
  for (int i = 0; i < int(std::size(rows)); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Cell(i, QStringLiteral("ION:CA")), QString::fromLatin1(rows[i].Ion));
    EXPECT_EQ(Cell(i, QStringLiteral("PHY:PH")), QString::fromLatin1(rows[i].Phy));
  }
}

// The join against a plain one made here from the loaded records with the record's own
// AddValues: three data types whose records share few link values (many repeated, some
// empty), with missing values, values out of index order, repeated entries of an index and
// value extensions, joined by date and by name, with and without the extensions. Every row
// must hold the same values in the same order as the plain join's.
TEST_F(MesdataEngine, TheJoinGivesThePlainJoinsRowsValueForValue) {
  AddNumericDataType(*Description, QStringLiteral("GAS"), {QStringLiteral("CO2"), QStringLiteral("O2"), QStringLiteral("N2")});
  const QStringList types = {QStringLiteral("ION"), QStringLiteral("PHY"), QStringLiteral("GAS")};
  // The fixed seed gives the same records in each run, so a failing row can be found again. The
  // generator's sequence is laid down by the C++ standard, and chance and the index choices take
  // plain remainders instead of a library distribution, whose results may differ between library
  // versions.
  std::mt19937 random(232);
  const auto chance = [&](int APercent) { return int(random() % 100) < APercent; };
  const QStringList dates = {QString(), QStringLiteral("01.01.2019"), QStringLiteral("02.01.2019"),
                             QStringLiteral("03.01.2019"), QStringLiteral("04.01.2019"), QStringLiteral("05.01.2019")};
  const QStringList names = {QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
  QList<QList<TGClass_Record*>> loaded;
  for (const QString& desc : types) {
    TGClass_MeasurementDataType* d = Description->DATATYPE_ROOT_FindDataType(desc);
    ASSERT_NE(d, nullptr);
    TGClass_DBData_DataType* holder = Engine->NeedInvidMesdataData(P1)->DBData_DataTypes()->NeedMesdataDataType(*d, true);
    holder->StateLoaded = true;
    // The number of values per type must match the definitions: ION has two parameters, PHY one
    // and GAS three. A higher number would write to indexes behind the type's fields.
    const int params = desc == QStringLiteral("GAS") ? 3 : desc == QStringLiteral("ION") ? 2 : 1;
    QList<TGClass_Record*> records;
    // Forty records per type share six dates and four names, the empty one included in both, so
    // nearly every link value is repeated. This exercises the rule that a record is used once,
    // which single matches would not.
    for (int n = 0; n < 40; ++n) {
      TGClass_Record* r = holder->LoadedDataTypeTable()->AppendRecord();
      QList<std::pair<int, QString>> values = {{0, P1},
                                               {2, QString::number(++SMPID)},
                                               {3, names[int(random() % names.size())]},
                                               {4, dates[int(random() % dates.size())]}};
      for (int k = 0; k < params; ++k)
        if (!chance(25)) values.append({8 + k, QString::number(int(random() % 1000)) + QStringLiteral(".5")});
      // The record keeps its values in the order they were added. Reversing the list puts the
      // parameter values before the INVID and so tests that the join does not count on ascending
      // indexes.
      if (chance(30)) std::reverse(values.begin(), values.end());
      for (const auto& [index, text] : values) r->AddValue(index, text);
      // A second entry of an index is never read.
      if (chance(15)) r->AddValue(8, QStringLiteral("second"));
      // The extension hangs on the value itself, so it is given only where field 8 has one. It
      // must come out in the rows when extensions were asked for and be missing otherwise.
      if (chance(20) && !r->GetValueEmpty(8)) r->GetValueExtWrite(8)->SetMesChar(QStringLiteral("<"));
      records.append(r);
    }
    // The list holds plain pointers; the records belong to the tables in the engine's cache. They
    // stay usable during the four summaries because nothing is unloaded in between.
    loaded.append(records);
  }
  for (const qint32 kind : {1, 9}) {
    for (const bool ext : {false, true}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << (ext ? " with extensions" : ""));
      Summary(kind, {P1}, types, nullptr, QString(), ext ? InterpretationBit(tsvo_AppendExtMesData) : 0);
      // The plain join: the first record not taken drives a row; every other type gives the
      // first record not taken of the same non-empty link value.
      const int linkField = kind == 1 ? 4 : 3;
      // One mark per record and type. A marked record has gone into a row and can neither drive
      // another row nor be taken as a partner again.
      QList<std::vector<bool>> taken;
      for (const auto& records : loaded) taken.append(std::vector<bool>(size_t(records.size()), false));
      // Finds the columns of a type in the result by its prefix, as the first index and the number
      // of fields, which are taken to lie side by side. The expected rows are thus laid out by the
      // structure the engine built, and the comparison is about rows and values, not about the
      // column layout.
      const auto part = [&](int AType, int& AStart, int& ACount) {
        const QString prefix = types[AType] + u':';
        const TGClass_FieldDefs& fields = *Result->GetTableStructure()->FieldDefs();
        AStart = -1;
        ACount = 0;
        for (int f = 0; f < fields.Count(); ++f)
          if (fields.Field(f)->Field_Name().startsWith(prefix)) {
            if (AStart < 0) AStart = f;
            ++ACount;
          }
      };
      std::vector<TQuarloPtr<TGClass_Record>> expected;
      // Each round marks at least the driving record, so the loop ends when the records of every
      // type are used up. The types are searched in their order, so PHY records drive rows only
      // after the last ION record is taken, and GAS records after those.
      for (;;) {
        int driver = -1, at = -1;
        for (int t = 0; t < types.size() && driver < 0; ++t)
          for (int i = 0; i < loaded[t].size(); ++i)
            if (!taken[t][size_t(i)]) {
              driver = t;
              at = i;
              break;
            }
        if (driver < 0) break;
        taken[driver][size_t(at)] = true;
        TQuarloPtr<TGClass_Record> row = TGClass_Record::CreateRoot();
        int start = 0, count = 0;
        part(driver, start, count);
        row->AddValues(*loaded[driver][at], count, start, ext);
        // An empty link value joins nothing: the loop below does not start, and the record stays
        // alone in its row even if other types have records with an empty date or name.
        const QString link = loaded[driver][at]->GetValue(linkField);
        for (int t = 0; t < types.size() && !link.isEmpty(); ++t) {
          if (t == driver) continue;
          for (int i = 0; i < loaded[t].size(); ++i)
            if (!taken[t][size_t(i)] && loaded[t][i]->GetValue(linkField) == link) {
              taken[t][size_t(i)] = true;
              part(t, start, count);
              row->AddValues(*loaded[t][i], count, start, ext);
              break;
            }
        }
        expected.push_back(std::move(row));
      }
      // Lists the stored values directly instead of reading cells by index, because order and
      // repeated entries would not show that way. An entry reads as index, value and, if present,
      // the sign of its extension, for example "8=12.5[<]".
      const auto valuesOf = [](const TGClass_Record& ARecord) {
        QStringList list;
        for (const TMEMClass_RecordValue* v : ARecord.MEMValues().List())
          list.append(QString::number(v->FieldIndex) + u'=' + v->Value +
                      (v->MesValExt() ? u'[' + v->MesValExt()->MesChar() + u']' : QString()));
        return list;
      };
      // Both sides must have the same number of rows before they are compared pair by pair, since
      // the loop takes its bound from the expected list.
      ASSERT_EQ(size_t(Result->RecordCount()), expected.size());
      for (size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(valuesOf(*Result->GetRecord(int(r))), valuesOf(*expected[r])) << "row " << r;
    }
  }
}

TEST_F(MesdataEngine, StateDescribingTypeFillsEveryRowAndDrivesNone) {
  Add(P1, QStringLiteral("STA"), QStringLiteral("s"), QStringLiteral("01.01.2019"), {QStringLiteral("10")});
  Add(P1, QStringLiteral("STA"), QStringLiteral("s"), QStringLiteral("15.02.2019"), {QStringLiteral("20")});
  Add(P1, QStringLiteral("STA"), QStringLiteral("s"), QStringLiteral("01.01.2020"), {QStringLiteral("30")});
  Add(P1, QStringLiteral("ION"), QStringLiteral("A"), QStringLiteral("01.02.2019"), {QStringLiteral("1")});
  Add(P1, QStringLiteral("ION"), QStringLiteral("B"), QStringLiteral("15.02.2019"), {QStringLiteral("2")});
  Add(P1, QStringLiteral("ION"), QStringLiteral("C"), QStringLiteral("31.12.2018"), {QStringLiteral("3")});
  // The state type stands first in the request but last in the join.
  Summary(1, {P1}, {QStringLiteral("STA"), QStringLiteral("ION")});
  // A row gets the latest state that is not later than its own date. A of 01.02.2019 falls between
  // the states of 01.01. and 15.02. and gets 10, B of 15.02. gets 20, and C of 31.12.2018 precedes
  // them all. The state of 2020 is used by no row.
  ASSERT_EQ(Result->RecordCount(), 3);
  EXPECT_EQ(Cell(0, QStringLiteral("STA:LEVEL")), QStringLiteral("10"));
  EXPECT_EQ(Cell(1, QStringLiteral("STA:LEVEL")), QStringLiteral("20"));  // on the date itself
  EXPECT_EQ(Cell(2, QStringLiteral("STA:LEVEL")), QString());             // before every state
  // The state type was requested first but its columns follow those of ION, so callers must look
  // columns up by name and not derive them from the order of the request.
  EXPECT_LT(Col(QStringLiteral("ION:CA")), Col(QStringLiteral("STA:LEVEL")));
  // Alone it drives no rows.
  Summary(1, {P1}, {QStringLiteral("STA")});
  EXPECT_EQ(Result->RecordCount(), 0);
}

TEST_F(MesdataEngine, LoadingIsBatchedPerProjectGroupAndDataType) {
  auto database = TGClass_Database::CreateRoot();
  ASSERT_NE(database->MeasurementDescription(), nullptr);
  // The database gets the same data types as the engine; the load request names them by
  // descriptor, and the handler below is handed both the database and the data type found.
  database->MeasurementDescription()->AssignClass(Description);
  // The engine asks for a database by name through this handler. A null answer stands for an
  // unknown database, which the call with "OTHER" further down uses. The handler refers to local
  // variables, so it must not be called after this test body has ended.
  Engine->OnFindDatabase = [&](const QString& AName) {
    return AName == QStringLiteral("DB") ? database.get() : nullptr;
  };
  QList<QStringList> calls;
  Engine->OnLoadDataType = [&](TGClass_Database&, TGClass_DBData_DataType& AHolder, const TGClass_MeasurementDataType& ADataType,
                               const QStringList& AINVIDs, const QString&) {
    // Each call is kept as the descriptor followed by its INVIDs, so the checks see how the
    // requests were grouped as well as how many there were.
    calls.append(QStringList{ADataType.Descriptor()} + AINVIDs);
    // One call delivers the records of several INVIDs into one table. The engine has to spread
    // them over its entries by field 0, which is why each INVID is found with exactly one record
    // afterwards.
    for (const QString& invid : AINVIDs) {
      TGClass_Record* r = AHolder.LoadedDataTypeTable()->AppendRecord();
      r->SetValue(0, invid);
      r->SetValue(4, QStringLiteral("01.01.2019"));
      r->SetValue(8, QStringLiteral("5"));
    }
    // A record of an INVID nobody asked for is freed.
    AHolder.LoadedDataTypeTable()->AppendRecord()->SetValue(0, QStringLiteral("ZZZ999000001"));
  };
  const QString a1 = QStringLiteral("AAA001000001"), a2 = QStringLiteral("AAA001000002"),
                b1 = QStringLiteral("BBB002000001");
  // a1 and a2 share a group although b1 stands between them in the request. Two groups times the
  // two known types make four calls; "NONE" is no data type and causes none.
  Engine->LoadDataGraphic(QStringLiteral("DB"), {a1, b1, a2}, {QStringLiteral("ION"), QStringLiteral("NONE"),
                                                              QStringLiteral("PHY")}, 0, QString());
  ASSERT_EQ(calls.size(), 4);
  EXPECT_EQ(calls[0], (QStringList{QStringLiteral("ION"), a1, a2}));
  EXPECT_EQ(calls[1], (QStringList{QStringLiteral("PHY"), a1, a2}));
  EXPECT_EQ(calls[2], (QStringList{QStringLiteral("ION"), b1}));
  // Each INVID has its own entry with its own record, although a1 and a2 came out of the same
  // call.
  for (const QString& invid : {a1, a2, b1}) {
    TGClass_DBData_DataType* h =
        Engine->GetInvidMesdataData(invid)->DBData_DataTypes()->FindLoadedMesdataDataType(QStringLiteral("ION"));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->LoadedDataTypeTable()->RecordCount(), 1);
  }
  // The record that nobody asked for must not create an entry in the cache either.
  EXPECT_EQ(Engine->GetInvidMesdataData(QStringLiteral("ZZZ999000001")), nullptr);
  // Loaded once: a second request loads only what is missing.
  Engine->LoadDataGraphic(QStringLiteral("DB"), {a1, QStringLiteral("AAA001000003")}, {QStringLiteral("ION")}, 0,
                          QString());
  // a1 already has ION in the cache, so the fifth call names the new INVID alone.
  ASSERT_EQ(calls.size(), 5);
  EXPECT_EQ(calls[4], (QStringList{QStringLiteral("ION"), QStringLiteral("AAA001000003")}));
  // An unknown database loads nothing; a cancel stops before the first group.
  Engine->LoadDataGraphic(QStringLiteral("OTHER"), {QStringLiteral("CCC")}, {QStringLiteral("ION")}, 0, QString());
  // The flag is set before the call and taken back straight after it, since it is global. The call
  // count still being five afterwards covers both the unknown database and the cancel.
  ActionCancelRequested = true;
  Engine->LoadDataGraphic(QStringLiteral("DB"), {QStringLiteral("DDD")}, {QStringLiteral("ION")}, 0, QString());
  ActionCancelRequested = false;
  EXPECT_EQ(calls.size(), 5);
  // Unloading empties the cache completely, so entry pointers obtained earlier, such as h above,
  // are no longer valid after it.
  Engine->UnloadData();
  EXPECT_EQ(Engine->CachedInvidCount(), 0);
}

TEST_F(MesdataEngine, ObjectDataAndEmptyMeasuringPoints) {
  TTestObject object;
  const QString f1 = QStringLiteral("PRJ001000001F1"), f2 = QStringLiteral("PRJ001000001F2"),
                f3 = QStringLiteral("PRJ001000001F3");
  // A filter is given by its INVID, its depth and its name. The name comes back in the FILNAME
  // column of the summary, the depth in the closing depth column.
  object.AddFilter(f1, QStringLiteral("4.5"), QStringLiteral("upper"));
  object.AddFilter(f2, QStringLiteral("12"), QStringLiteral("lower"));
  object.AddFilter(f3, QStringLiteral("20"), QStringLiteral("never"));
  Add(f1, QStringLiteral("ION"), QStringLiteral("A"), QStringLiteral("01.01.2019"), {QStringLiteral("1")});
  // f2 was loaded without records, f3 never loaded.
  Engine->NeedInvidMesdataData(f2)->DBData_DataTypes()->NeedMesdataDataType(
      *Description->DATATYPE_ROOT_FindDataType(QStringLiteral("ION")), true)->StateLoaded = true;

  Summary(8, {f1, f2, f3}, {QStringLiteral("ION")}, nullptr, QString(), 0, &object);
  // Without the option for empty points, f2 and f3 give no row, because neither has a record. The
  // row of f1 carries the object's columns beside the measured values.
  ASSERT_EQ(Result->RecordCount(), 1);
  EXPECT_EQ(Cell(0, QStringLiteral("FILNAME")), QStringLiteral("upper"));
  EXPECT_EQ(Result->GetTableStructure()->Description()->Tab_Type(), 8);

  Summary(8, {f1, f2, f3}, {QStringLiteral("ION")}, nullptr, QString(), InterpretationBit(tsvo_AddEmptyMesDS), &object);
  // The option adds f2, whose ION entry is marked as loaded but holds nothing. f3 is still
  // missing: without a loaded entry it is unknown whether it has measurements, so it does not
  // count as empty.
  ASSERT_EQ(Result->RecordCount(), 2);
  EXPECT_EQ(Cell(1, QStringLiteral("FILNAME")), QStringLiteral("lower"));
  EXPECT_EQ(Cell(1, QStringLiteral("ION:CA")), QString());
  // The added row has no measurement to take a depth from; the 12 is the depth the filter f2 was
  // created with.
  EXPECT_EQ(Result->GetRecord(1)->GetValueReal(Col(QStringLiteral("___:%BEG+OFF"))), 12.0);

  // A well with versions: kind 8 becomes the versioned filter table 31.
  object.Versions = true;
  // The request is the same as before apart from the versions flag of the object. The engine
  // itself changes the kind, so code that reads the result must go by the type left in the table
  // and not by the one it asked for.
  Summary(8, {f1}, {QStringLiteral("ION")}, nullptr, QString(), 0, &object);
  EXPECT_EQ(Result->GetTableStructure()->Description()->Tab_Type(), 31);
  EXPECT_EQ(Result->RecordCount(), 1);
}

TEST_F(MesdataEngine, SelectionsThatFailSelectNothingAndSaySo) {
  Add(P1, QStringLiteral("ION"), QStringLiteral("A"), QStringLiteral("01.01.2019"), {QStringLiteral("1")});
  Add(P1, QStringLiteral("ION"), QStringLiteral("B"), QStringLiteral("01.02.2019"), {QStringLiteral("5")});
  // A working selection keeps its rows.
  Summary(1, {P1}, {QStringLiteral("ION")}, nullptr, QStringLiteral("$ION:CA$ > 2"));
  ASSERT_EQ(Result->RecordCount(), 1);
  EXPECT_EQ(Engine->ProblemText(), QString());
  // A table selection with a syntax error: no rows, and the problem is named.
  Summary(1, {P1}, {QStringLiteral("ION")}, nullptr, QStringLiteral("$ION:CA$ > > ((2"));
  // A selection that cannot be evaluated must not act as if there were none. The result is empty
  // instead of unfiltered, and the problem text tells this apart from a selection that merely
  // matches nothing.
  EXPECT_EQ(Result->RecordCount(), 0);
  EXPECT_TRUE(Engine->ProblemText().contains(QStringLiteral("could not be evaluated"))) << Engine->ProblemText().toStdString();
  // Cleared so that the last check of this test can only be met by a message of the failing
  // pre-selection.
  Engine->ClearProblemText();
  // A selector of the pre-selection for the data type.
  auto pre = TGClass_PreSelection::CreateRoot();
  // The selector works on the records of one data type before the join, so its field is written
  // without the prefix: $CA$ here against $ION:CA$ in the table selection. The type is matched
  // without regard to case, "ion" finding ION.
  pre->Selectors()->AddSelector(QStringLiteral("s"), QStringLiteral("$CA$ < 2"), QStringLiteral("ion"));
  Summary(1, {P1}, {QStringLiteral("ION")}, pre.get());
  ASSERT_EQ(Result->RecordCount(), 1);
  EXPECT_EQ(Cell(0, QStringLiteral("ION:CA")), QStringLiteral("1"));
  auto bad = TGClass_PreSelection::CreateRoot();
  bad->Selectors()->AddSelector(QStringLiteral("s"), QStringLiteral("$CA$ <<< ("), QStringLiteral("ION"));
  Summary(1, {P1}, {QStringLiteral("ION")}, bad.get());
  // The same rule holds for a selector of the pre-selection: one that fails lets no record of its
  // type through.
  EXPECT_EQ(Result->RecordCount(), 0);
  EXPECT_FALSE(Engine->ProblemText().isEmpty());
}

TEST_F(MesdataEngine, DepthSelectionRemovesDeepRows) {
  TTestObject object;
  const QString f1 = QStringLiteral("PRJ001000001F1"), f2 = QStringLiteral("PRJ001000001F2");
  object.AddFilter(f1, QStringLiteral("4.5"), QStringLiteral("upper"));
  object.AddFilter(f2, QStringLiteral("12"), QStringLiteral("lower"));
  for (const QString& f : {f1, f2})
    Add(f, QStringLiteral("ION"), QStringLiteral("A"), QStringLiteral("01.01.2019"), {QStringLiteral("1")});
  // The filter table gets a fourth field, which has the index 3 used by the two lines below. It
  // gives the filters an end depth beside the depth they were created with.
  object.Filters->GetTableStructure()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("INVZEND"));
  object.Filters->GetRecord(0)->SetValue(3, QStringLiteral("5"));
  object.Filters->GetRecord(1)->SetValue(3, QStringLiteral("13"));
  // With 4.5 and 5 the upper filter lies within 10, while the lower one, with 12 and 13, lies
  // below it. Its measurement is therefore left out although it is loaded and would otherwise give
  // a second row.
  object.MaxDepth = 10;
  Summary(8, {f1, f2}, {QStringLiteral("ION")}, nullptr, QString(), InterpretationBit(tsvo_MakeLayerSelection),
          &object);
  ASSERT_EQ(Result->RecordCount(), 1);
  EXPECT_EQ(Cell(0, QStringLiteral("FILNAME")), QStringLiteral("upper"));
}

// The depth steps of one interval, as depth and value texts.
// A root data type with sub data types: RRR has the subs SSS (itself with the sub UUU) and TTT.
class ComplexMesdata : public MesdataEngine {
 protected:
  // Extends the base fixture, whose SetUp must run first because it creates the engine and the
  // description that the types are added to. The sample numbers are chosen by hand here, since
  // they are what the sub records refer to.
  void SetUp() override {
    MesdataEngine::SetUp();
    TGClass_MeasurementDataType* r = AddNumericDataType(*Description, QStringLiteral("RRR"), {QStringLiteral("R1")});
    TGClass_MeasurementDataType* sub = mesdatatest::AddNumericSubDataType(*r, QStringLiteral("SSS"), {QStringLiteral("S1")});
    // UUU hangs below SSS and not below the root, so a chain of records can be three levels deep:
    // root 1, sub record 12, its sub record 21.
    mesdatatest::AddNumericSubDataType(*sub, QStringLiteral("UUU"), {QStringLiteral("U1")});
    mesdatatest::AddNumericSubDataType(*r, QStringLiteral("TTT"), {QStringLiteral("T1")});
    // The roots 1, 2, 3; SSS 11, 12 under 1 and 13 under 2; UUU 21 under 12; TTT 31 under 1.
    AddWithParent(QStringLiteral("RRR"), 1, QString(), QStringLiteral("10"));
    AddWithParent(QStringLiteral("RRR"), 2, QString(), QStringLiteral("20"));
    AddWithParent(QStringLiteral("RRR"), 3, QString(), QStringLiteral("30"));
    AddWithParent(QStringLiteral("SSS"), 11, QStringLiteral("1"), QStringLiteral("1"));
    AddWithParent(QStringLiteral("SSS"), 12, QStringLiteral("1"), QStringLiteral("2"));
    AddWithParent(QStringLiteral("SSS"), 13, QStringLiteral("2"), QStringLiteral("3"));
    AddWithParent(QStringLiteral("UUU"), 21, QStringLiteral("12"), QStringLiteral("7"));
    AddWithParent(QStringLiteral("TTT"), 31, QStringLiteral("1"), QStringLiteral("5"));
    // A sub record whose parent number is no number belongs to no row.
    AddWithParent(QStringLiteral("SSS"), 14, QStringLiteral("x"), QStringLiteral("9"));
  }
  void AddWithParent(const QString& ADesc, int ASMPID, const QString& AParent, const QString& AValue) {
    // The sub types are no root types, so they are looked up with the search that covers the
    // complex types. It finds the root RRR as well, which lets one method add records of all four
    // types.
    TGClass_MeasurementDataType* d = Description->DATATYPE_COMPLEX_FindDataType(ADesc);
    ASSERT_NE(d, nullptr) << ADesc.toStdString();
    TGClass_DBData_DataType* holder = Engine->NeedInvidMesdataData(P1)->DBData_DataTypes()->NeedMesdataDataType(*d, true);
    holder->StateLoaded = true;
    TGClass_Record* r = holder->LoadedDataTypeTable()->AppendRecord();
    r->SetValue(0, P1);
    r->SetValue(2, QString::number(ASMPID));
    r->SetValue(3, QStringLiteral("S") + QString::number(ASMPID));
    r->SetValue(4, QStringLiteral("01.01.2019"));
    // Field 6 holds the sample number of the parent record, that is, the text in field 2 of the
    // record one level up. Roots get an empty text. SSS 12 with parent "1" belongs to the root 1,
    // and UUU 21 with parent "12" to that SSS record.
    r->SetValue(6, AParent);
    r->SetValue(8, AValue);
  }
  // The rows as "R1/S1/U1/T1" texts (a missing column reads as empty).
  QStringList Rows() const {
    QStringList rows;
    for (int i = 0; i < Result->RecordCount(); ++i) {
      QStringList cells;
      // The index is tested first because the columns of an unselected type are missing from the
      // summary altogether, and Cell must not be called with -1.
      for (const char* name : {"RRR:R1", "SSS:S1", "UUU:U1", "TTT:T1"})
        cells << (Col(QLatin1String(name)) >= 0 ? Cell(i, QLatin1String(name)) : QString());
      rows << cells.join(u'/');
    }
    return rows;
  }
};

// A root record gives one row for each chain of sub records below it and one row of its own if it
// has none. Root 1 has two SSS records, the second with a UUU record below it; root 2 has one SSS
// record, and root 3 has nothing and still appears.
TEST_F(ComplexMesdata, SelectedSubDataTypesGiveARowPerChainOfSubRecords) {
  struct TCase {
    QStringList Types;
    QStringList Rows;
  };
  const TCase cases[] = {
      // The deepest sub selects its path; TTT is not selected and stays out.
      {{QStringLiteral("UUU")}, {"10/1//", "10/2/7/", "20/3//", "30///"}},
      // Two subs side by side: the rows of one branch leave the other's columns empty.
      {{QStringLiteral("SSS"), QStringLiteral("TTT")}, {"10/1//", "10/2//", "10///5", "20/3//", "30///"}},
      // The root alone: its own records, no combined table.
      {{QStringLiteral("RRR")}, {"10///", "20///", "30///"}},
  };
  for (const TCase& c : cases) {
    // The cases run on the same cache, so each one also shows that combined rows of an earlier
    // request are not mixed into a later one with other sub types.
    Summary(1, {P1}, c.Types);
    EXPECT_EQ(Rows(), c.Rows) << c.Types.join(u',').toStdString();
  }
  // The combined structure keeps its names: the root's fields come first, then the subs'.
  Summary(1, {P1}, {QStringLiteral("UUU")});
  EXPECT_EQ(Col(QStringLiteral("RRR:INVID")), 0);
  EXPECT_LT(Col(QStringLiteral("RRR:R1")), Col(QStringLiteral("SSS:INVID")));
  EXPECT_LT(Col(QStringLiteral("SSS:S1")), Col(QStringLiteral("UUU:INVID")));
  // The combined table carries the type prefix already. It must not be prefixed a second time when
  // its fields go into the summary.
  EXPECT_EQ(Col(QStringLiteral("RRR:RRR:R1")), -1);
  // The combined rows stay in the root's loaded entry.
  TGClass_DBData_DataType* root =
      Engine->GetInvidMesdataData(P1)->DBData_DataTypes()->FindLoadedMesdataDataType(QStringLiteral("RRR"));
  // The four combined rows belong to the last request, the one for UUU. The three loaded root
  // records beside them are untouched, so a further summary with other sub types can start from
  // them again.
  EXPECT_EQ(root->CalculatedComplexTable()->RecordCount(), 4);
  EXPECT_EQ(root->LoadedDataTypeTable()->RecordCount(), 3);
}

TEST_F(ComplexMesdata, ThePreSelectionChoosesRootAndSubRecords) {
  auto pre = TGClass_PreSelection::CreateRoot();
  pre->Selectors()->AddSelector(QStringLiteral("s"), QStringLiteral("$S1$ > 1"), QStringLiteral("sss"));
  Summary(1, {P1}, {QStringLiteral("SSS")}, pre.get());
  // The condition removes the sub record 11 with the value 1, and the row "10/1//" goes with it.
  // It does not reach the roots: 30 has no sub record to test and keeps its row.
  EXPECT_EQ(Rows(), (QStringList{"10/2//", "20/3//", "30///"}));
  auto roots = TGClass_PreSelection::CreateRoot();
  // A condition on the root removes the root together with everything below it. Of 10, 20 and 30
  // only 10 is less than 15, and it keeps both its sub records.
  roots->Selectors()->AddSelector(QStringLiteral("r"), QStringLiteral("$R1$ < 15"), QStringLiteral("RRR"));
  Summary(1, {P1}, {QStringLiteral("SSS")}, roots.get());
  EXPECT_EQ(Rows(), (QStringList{"10/1//", "10/2//"}));
  EXPECT_EQ(Engine->ProblemText(), QString());
  // A selector of the sub that cannot be evaluated selects none of its records and says so.
  auto bad = TGClass_PreSelection::CreateRoot();
  bad->Selectors()->AddSelector(QStringLiteral("s"), QStringLiteral("$S1$ <<< ("), QStringLiteral("SSS"));
  Summary(1, {P1}, {QStringLiteral("SSS")}, bad.get());
  // The failing selector empties the sub columns but leaves the roots, since it applies to SSS
  // alone. With a table selection or a root selector, the same error would leave no rows. The
  // message is then the sign that sub records are missing.
  EXPECT_EQ(Rows(), (QStringList{"10///", "20///", "30///"}));
  EXPECT_TRUE(Engine->ProblemText().contains(QStringLiteral("could not be evaluated"))) << Engine->ProblemText().toStdString();
}

// An object whose sample table (table type 9, "Q1SAMPLE") holds the sample PRJ001000001S1
// at 1 m, with borehole ground descriptions by layer class name.
class TSampleLayerObject : public mesdatatest::TFilterObject {
 public:
  TSampleLayerObject() {
    Filters->GetTableStructure()->Description()->SetTab_Desc(QStringLiteral("Q1SAMPLE"));
    AddFilter(QStringLiteral("PRJ001000001S1"), QStringLiteral("1"), QStringLiteral("sample one"));
  }
  // The object knows one table type: 9 gives the sample table, and any other gives null, so a
  // request for a different table finds nothing here.
  TGClass_TableStructure* StructureOfType(qint32 AType) const override {
    return AType == 9 ? Filters->GetTableStructure() : nullptr;
  }
  TGClass_Table* TableOfType(qint32 AType) const override { return AType == 9 ? Filters.get() : nullptr; }
  QString GroundDescriptionDescriptor() const override { return QStringLiteral("Q1GD"); }
  TGClass_UGL_Borehole* GroundDescriptionBorehole(const QString& AName) const override {
    // The name asked for is noted even if no borehole belongs to it, so a test can check which
    // ground description the engine looked for. The list is mutable because this method is const.
    Asked << AName;
    return Boreholes.value(AName, nullptr);
  }
  // Stands in for the fields the object adds for special translation styles. Their column may
  // appear in the summary only if the matching option was given.
  void AddSpecialTranslationStyleFields(TGClass_FieldDefs& AFields) const override {
    AFields.AddTextFieldDef(QStringLiteral("$STYLE$"), 254)->SetField_Grp(QStringLiteral("%UGLStyleSheet"));
  }
  // The table holds plain pointers and owns nothing; the boreholes belong to Main and Log of the
  // fixture, which must exist as long as the engine asks this object.
  QHash<QString, TGClass_UGL_Borehole*> Boreholes;
  mutable QStringList Asked;
};

class SampleLayers : public MesdataEngine {
 protected:
  // Prepares two ground descriptions for the same sample: the one of the object with three sample
  // layers and two main layers, and a second one, LOG2, with a single sample layer and no main
  // layers. The two measurements are then added at the depths 1.0 and 1.7.
  void SetUp() override {
    MesdataEngine::SetUp();
    RegisterGroundDescriptionClasses();
    AddNumericDataType(*Description, QStringLiteral("SLD"), {QStringLiteral("DEPTH"), QStringLiteral("V")});
    // Main layers: clay to 1 m, sand to 5 m. The sample at 1 m: A 1-1.5, B 1.5-2, C 2-2.5.
    Main = TGClass_UGL_Borehole::CreateRoot();
    AddLayer(*Main->LayerData(), 1.0, QString(), QStringLiteral("Clay unit"));
    AddLayer(*Main->LayerData(), 5.0, QString(), QStringLiteral("Sand unit"));
    // The sample is named in small letters while the measurements use the INVID in capitals, so
    // the layers are found only if the comparison ignores case.
    TGClass_UGL_Sample* sample = AddSample(*Main, QStringLiteral("prj001000001s1"), 1);
    AddLayer(*sample->LayerData(), 0.5, QStringLiteral("A"));
    AddLayer(*sample->LayerData(), 1.0, QStringLiteral("B"));
    AddLayer(*sample->LayerData(), 1.5, QStringLiteral("C"));
    // A sample ground description of its own.
    Log = TGClass_UGL_Borehole::CreateRoot();
    // The bottom of a sample layer counts from the top of the sample: with the top at 1 and a
    // bottom of 3, Z reaches from 1 to 4. In the main description the bottoms 1.0 and 5.0 are
    // depths of the borehole itself.
    AddLayer(*AddSample(*Log, S1, 1)->LayerData(), 3, QStringLiteral("Z"));
    Object.Boreholes.insert(QStringLiteral("Q1GD"), Main.get());
    Object.Boreholes.insert(QStringLiteral("Q1GD:LOG2"), Log.get());
    AddDepth(QStringLiteral("1.0"), QStringLiteral("10"));
    AddDepth(QStringLiteral("1.7"), QStringLiteral("20"));
  }
  // Only the bottom is given. A layer begins where the one before it ends, the first sample layer
  // at the top of the sample, so layers must be added from top to bottom.
  static TGClass_UGL_Layer* AddLayer(TGClass_UGL_LayerData& AData, double ABottom, const QString& ADescription,
                                     const QString& AGroundUnit = QString()) {
    auto* layer = AddItemOf<TGClass_UGL_Layer>(AData.UGL_Layers());
    layer->SetBottom(ABottom);
    layer->SetDescription(ADescription);
    layer->SetGroundUnit(AGroundUnit);
    return layer;
  }
  static TGClass_UGL_Sample* AddSample(TGClass_UGL_Borehole& ABorehole, const QString& AInvid, double ATop) {
    auto* sample = AddItemOf<TGClass_UGL_Sample>(ABorehole.SampleData()->UGL_Samples());
    sample->SetINVID(AInvid);
    sample->SampleTop = ATop;
    return sample;
  }
  // The depth goes into the first parameter field of SLD and the value into the second. The depth
  // stays the text given here, which is why the rows show "1.0" and "1.7" with one decimal.
  void AddDepth(const QString& ADepth, const QString& AValue) {
    Add(S1, QStringLiteral("SLD"), QStringLiteral("S") + ADepth, QStringLiteral("01.01.2019"), {ADepth, AValue});
  }
  void Layers(TSVO_InterpretationTypes AOptions, const QString& ADatasource = QString()) {
    // All measurements belong to the one sample S1. Kind 9 makes the engine ask the object for its
    // sample table, the only table the object offers.
    Engine->MakeSummaryTable(&Object, 9, {S1}, {QStringLiteral("SLD")}, nullptr, QString(), AOptions, *Result,
                             ADatasource);
  }
  // The rows as "depth: description from-to unit (object column)".
  QStringList Rows() const {
    QStringList rows;
    // The depth comes from the column that closes the measurement part; the layer columns and the
    // object's name follow by name. An empty layer therefore reads as " - ", with nothing on
    // either side of the dash.
    for (int i = 0; i < Result->RecordCount(); ++i)
      rows << Cell(i, QStringLiteral("___:%BEG+OFF")) + QStringLiteral(": ") + Cell(i, QStringLiteral("%GEOLDESC")) +
                  u' ' + Cell(i, QStringLiteral("%GEOLDESC_FROM")) + u'-' + Cell(i, QStringLiteral("%GEOLDESC_TO")) +
                  u' ' + Cell(i, QStringLiteral("%GEOLDESC_GROUNDUNIT")) + QStringLiteral(" (") +
                  Cell(i, QStringLiteral("FILNAME")) + u')';
    return rows;
  }

  const QString S1 = QStringLiteral("PRJ001000001S1");
  TSampleLayerObject Object;
  TQuarloPtr<TGClass_UGL_Borehole> Main, Log;
};

// At 1.7 the layer B from 1.5 to 2 is found because it contains the depth. With the option for the
// top it is not, since B begins at 1.5: the row keeps its ground unit but has no description. B
// then counts as not taken and gets a row of its own if empty rows are asked for.
TEST_F(SampleLayers, SampleRowsCarryTheLayerAtTheirDepth) {
  struct TCase {
    TSVO_InterpretationTypes Options;
    QStringList Rows;
  };
  const TSVO_InterpretationTypes empty = InterpretationBit(tsvo_AddEmptyMesDS);
  const TSVO_InterpretationTypes top = InterpretationBit(tsvo_SampleGroundDescriptionAtTop);
  const TCase cases[] = {
      // At the sample's own top the ground unit is the one just below it.
      {0, {"1.0: A 1.00-1.50 Sand unit (sample one)", "1.7: B 1.50-2.00 Sand unit (sample one)"}},
      // The layers no row took get rows of their own, with the sample's object data.
      {empty,
       {"1.0: A 1.00-1.50 Sand unit (sample one)", "1.7: B 1.50-2.00 Sand unit (sample one)",
        "2.00: C 2.00-2.50 Sand unit (sample one)"}},
      // Only a layer that begins at the depth.
      {top, {"1.0: A 1.00-1.50 Sand unit (sample one)", "1.7:  - Sand unit (sample one)"}},
      {empty | top,
       {"1.0: A 1.00-1.50 Sand unit (sample one)", "1.7:  - Sand unit (sample one)",
        "1.50: B 1.50-2.00 Sand unit (sample one)", "2.00: C 2.00-2.50 Sand unit (sample one)"}},
  };
  for (const TCase& c : cases) {
    // The expected rows for both options together show the order: first the measured rows, then
    // the added layers from top to bottom. Added rows show the top of their layer with two
    // decimals, such as "1.50", and not the text of a measurement.
    Layers(c.Options);
    EXPECT_EQ(Rows(), c.Rows) << c.Options;
  }
  // Without a data source name the engine asks for the bare descriptor of the object's ground
  // description.
  EXPECT_EQ(Object.Asked.last(), QStringLiteral("Q1GD"));
  EXPECT_GT(Col(QStringLiteral("%GEOLDESC")), Col(QStringLiteral("FILNAME")));
  EXPECT_EQ(Result->GetTableStructure()->FieldDefs()->FindFieldDef(QStringLiteral("%GEOLDESC_GROUNDUNIT"))->Field_Len(), 50);
  // The special translation styles' columns only when asked for, after the layer columns.
  EXPECT_EQ(Col(QStringLiteral("$STYLE$")), -1);
  // This summary is built with the style option alone. The layer columns have to be there all the
  // same, with the style column behind them.
  Layers(InterpretationBit(tsvo_TranslateSpecialStyleSheets));
  EXPECT_GT(Col(QStringLiteral("$STYLE$")), Col(QStringLiteral("%GEOLDESC_GROUNDUNIT")));
  EXPECT_EQ(Rows().first(), QStringLiteral("1.0: A 1.00-1.50 Sand unit (sample one)"));
}

TEST_F(SampleLayers, AReportDataSourceNamesItsSampleGroundDescription) {
  Layers(0, QStringLiteral("->SMPREP:LOG2"));
  // The part of the data source name behind the colon is appended to the object's descriptor, and
  // this is the key under which the fixture stored the second description.
  EXPECT_EQ(Object.Asked.last(), QStringLiteral("Q1GD:LOG2"));
  // Both depths lie in Z, which reaches from 1.00 to 4.00. The place of the ground unit is empty
  // because this description has no main layers to take it from.
  EXPECT_EQ(Rows(), (QStringList{"1.0: Z 1.00-4.00  (sample one)", "1.7: Z 1.00-4.00  (sample one)"}));
  // No borehole of that name: the columns stay empty.
  Layers(0, QStringLiteral("->SMPREP:NONE"));
  // The object answers null for the unknown name. The measurements must keep their rows, since the
  // layers only add to them.
  EXPECT_EQ(Rows(), (QStringList{"1.0:  -  (sample one)", "1.7:  -  (sample one)"}));
}

TEST_F(SampleLayers, OnlyASampleTableOfALayerDescribingTypeHasLayerColumns) {
  // The table type is still 9 and the measurements are the same; only the descriptor of the sample
  // table has changed. That is enough to leave the layer columns out, while both rows stay.
  Object.Filters->GetTableStructure()->Description()->SetTab_Desc(QStringLiteral("GWSAMPLE"));
  Layers(0);
  EXPECT_EQ(Col(QStringLiteral("%GEOLDESC")), -1);
  EXPECT_EQ(Col(QStringLiteral("%GEOLDESC_GROUNDUNIT")), -1);
  EXPECT_EQ(Result->RecordCount(), 2);
  // Without an object there are no object columns at all.
  Engine->MakeSummaryTable(static_cast<IMesdataObject*>(nullptr), 9, {S1}, {QStringLiteral("SLD")}, nullptr, QString(),
                           0, *Result);
  EXPECT_EQ(Col(QStringLiteral("%GEOLDESC")), -1);
}

// Tests the step table of a data-sequence column, which holds a depth and a value in each row. The
// intervals are appended one after the other to Dest, so a later call sees the rows of the earlier
// ones, and a test clears the table where it needs a fresh start.
class SondeSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicChartClasses();
    Dest = TGClass_Table::CreateRoot();
  }
  // By default the call describes a curve with the point at the end of the interval and a depth
  // limit that the test depths never reach, so a test names only what it varies.
  void Interval(double ABeg, bool ABegValid, double AEnd, TGClass_MesdataInvidList::TDataSeqDrawType AType =
                                                              TGClass_MesdataInvidList::dsqdt_Curve,
                int APunkt = 0, double AMaxDepth = 1e9) {
    // The method is static and needs no engine. The last argument is the depth selection: the
    // interval adds nothing if it answers false for the depth.
    TGClass_MesdataInvidList::AddMesSondiInterval(*Dest, ABeg, ABegValid, AEnd, QStringLiteral("v"), QString(), AType,
                                                  APunkt, [=](double d) { return d <= AMaxDepth; });
  }
  QStringList Rows() const {
    QStringList out;
    for (int i = 0; i < Dest->RecordCount(); ++i)
      out << Dest->GetRecord(i)->GetValue(0) + u'=' + Dest->GetRecord(i)->GetValue(1);
    return out;
  }
  TQuarloPtr<TGClass_Table> Dest;
};

TEST_F(SondeSteps, PointsAndIntervals) {
  Interval(12, true, 12);
  // An interval without length would leave no visible step. An empty row is therefore set 0.0001
  // above the depth, and the value follows at the depth itself: 11.9999 and 12.0000.
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("11.9999="), QStringLiteral("12.0000=v")}));
  Dest->ClearRecords();
  Interval(0, true, 0);
  // At depth 0 there is no room above for the empty row, so it is left out and the value moves
  // down to 0.0001 instead.
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("0.0001=v")}));
  Dest->ClearRecords();
  // A bar from 3 to 5 after an interval ending at 3: no second row at 3.
  Interval(1, true, 3, TGClass_MesdataInvidList::dsqdt_bar);
  Interval(3, true, 5, TGClass_MesdataInvidList::dsqdt_bar);
  // The first bar opens with an empty row at its begin, 1, and closes with its value at 3. The
  // second begins where the table already ends, so it adds only its value at 5.
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("1.0000="), QStringLiteral("3.0000=v"), QStringLiteral("5.0000=v")}));
  Dest->ClearRecords();
  // A curve places the point by the point placement: end, middle, begin.
  Interval(2, true, 4, TGClass_MesdataInvidList::dsqdt_Curve, 0);
  Interval(2, true, 4, TGClass_MesdataInvidList::dsqdt_Curve, 1);
  Interval(2, true, 4, TGClass_MesdataInvidList::dsqdt_Curve, 2);
  // An interval with a length gives a curve one row without an empty one before it. For 2 to 4 the
  // placements 0, 1 and 2 give 4, (2 + 4) / 2 = 3 and 2.
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("4.0000=v"), QStringLiteral("3.0000=v"), QStringLiteral("2.0000=v")}));
  Dest->ClearRecords();
  // Without a begin; an end that is no number; an end outside the depth selection.
  Interval(NAN, false, 7);
  Interval(1, true, NAN);
  Interval(20, true, 20, TGClass_MesdataInvidList::dsqdt_Curve, 0, 10);
  // Of the three calls only the first leaves rows: without a valid begin, the end 7 is treated as
  // a point. The end that is no number and the depth 20 beyond the limit of 10 add nothing.
  EXPECT_EQ(Rows(), (QStringList{QStringLiteral("6.9999="), QStringLiteral("7.0000=v")}));
}

}  // namespace

// --- the series builders

namespace {

// The shares are divided by their sum, so they need not add up to 1. The expected points fit x =
// (R + U / 2) / sum and y = 0.866 * U / sum: for 2, 2, 0 this is 1 / 4 = 0.25 and 0.866 * 0.5 =
// 0.433. A sum of 0 or a share that is no number gives no point.
TEST(TriangleSeries, PointOfTheThreeShares) {
  struct {
    double L, U, R;
    bool Ok;
    double X, Y;
  } cases[] = {{1, 0, 0, true, 0, 0},        {0, 0, 1, true, 1, 0}, {0, 1, 0, true, 0.5, 0.866},
               {0, 0, 0, false, 0, 0},       {2, 2, 0, true, 0.25, 0.433}, {NAN, 1, 1, false, 0, 0}};
  for (const auto& c : cases) {
    double x = -1, y = -1;
    EXPECT_EQ(TGClass_MesdataInvidList::TrianglePoint(c.L, c.U, c.R, x, y), c.Ok) << c.L << " " << c.U << " " << c.R;
    // After a refusal the coordinates mean nothing, so they are not compared.
    if (!c.Ok) continue;
    EXPECT_NEAR(x, c.X, 1e-9);
    EXPECT_NEAR(y, c.Y, 1e-9);
  }
}

// Base of the tests for the series. A builder makes the summary described by Source, computes its
// formulas for each row and appends the points to Pictures. The type WAS has the seven ions in the
// fields 8 to 14, in the order of their definition.
class SeriesBuilders : public MesdataEngine {
 protected:
  void SetUp() override {
    MesdataEngine::SetUp();
    AddNumericDataType(*Description, QStringLiteral("WAS"),
                {QStringLiteral("CA"), QStringLiteral("MG"), QStringLiteral("NA"), QStringLiteral("K"),
                 QStringLiteral("HCO3"), QStringLiteral("SO4"), QStringLiteral("CL")});
    Pictures = TGClass_Table::CreateRoot();
    Source.INVIDType = 1;
    // Source starts with one investigation point of kind 1 and no data types. Each test adds its
    // own, and those with an object switch the kind to 8, because the INVID is then held by the
    // object's filter.
    Source.INVIDList = {P1};
  }
  TMesdataSource Source;
  TQuarloPtr<TGClass_Table> Pictures;
};

// An object that translates a macro's field placeholders with the row and names the unit
// system it was asked for.
class TLabelObject : public mesdatatest::TFilterObject {
 public:
  using TFilterObject::TFilterObject;
  // The translation appends an "@" and the unit system to the text, so a label shows at once that
  // it went through the object and with which system: "Ca 10@SI", or "Na 46@" if none was set.
  QString TranslateRecord(const QString& AText, qint32, const QString& AUnitSystem, TGClass_Record* ARecord,
                          TGClass_TableStructure* AStructure, quint32) const override {
    QString out = AText;
    const TGClass_FieldDefs* fields = AStructure->FieldDefs();
    // The field index serves for the structure and the record alike, so both must belong to the
    // same table. Field names already carry their type prefix, as in $WAS:NA$.
    for (int i = 0; i < fields->Count(); ++i)
      out.replace(u'$' + fields->Field(i)->Field_Name() + u'$', ARecord->GetValue(i));
    return out + u'@' + AUnitSystem;
  }
};

TEST_F(SeriesBuilders, TriangleRowsAndSkippedRows) {
  Add(P1, QStringLiteral("ION"), QStringLiteral("A"), QStringLiteral("01.01.2019"), {QStringLiteral("1"), QStringLiteral("0")});
  Add(P1, QStringLiteral("ION"), QStringLiteral("B"), QStringLiteral("01.02.2019"), {QStringLiteral("0"), QStringLiteral("0")});
  Add(P1, QStringLiteral("ION"), QStringLiteral("C"), QStringLiteral("01.03.2019"), {QString(), QStringLiteral("1")});
  Source.DATTYPESList = {QStringLiteral("ION")};
  Engine->MakeTriangleSerie(Source, QStringLiteral("$ION:CA$"), QStringLiteral("$ION:MG$"), QStringLiteral("0"),
                            *Pictures);
  // B sums to 0, C has no left value: one point.
  ASSERT_EQ(Pictures->RecordCount(), 1);
  // A has CA 1 and MG 0, and the right share is the constant 0. The whole sum lies on the left
  // corner, which is the origin.
  EXPECT_EQ(Pictures->GetRecord(0)->GetValue(0), QStringLiteral("0.000000"));
  EXPECT_EQ(Pictures->GetRecord(0)->GetValue(1), QStringLiteral("0.000000"));
  // No INVIDs and no query: nothing.
  Source.INVIDList.clear();
  Engine->MakeTriangleSerie(Source, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), *Pictures);
  // The count is still the one from before: the builder appends to the table and does not empty
  // it, so a caller that wants a fresh series has to clear it first.
  EXPECT_EQ(Pictures->RecordCount(), 1);
}

TEST_F(SeriesBuilders, SchoellerPositionsAndFormulaErrors) {
  Add(P1, QStringLiteral("ION"), QStringLiteral("A"), QStringLiteral("01.01.2019"), {QStringLiteral("4"), QStringLiteral("9")});
  Source.DATTYPESList = {QStringLiteral("ION")};
  auto chart = TGClass_QXChartSchoeller::CreateRoot();
  // The chart comes with parameters of its own. They are removed so that the two added here take
  // the first places and their columns can be named by number.
  chart->SchoellerChartParams()->FreeAll();
  chart->SchoellerChartParams()->AddParam(QStringLiteral("Ca"))->SetFormula(QStringLiteral("$ION:CA$"));
  chart->SchoellerChartParams()->AddParam(QStringLiteral("Mg"))->SetFormula(QStringLiteral("$ION:MG$ * 2"));
  for (bool onAxis : {true, false}) {
    Pictures->ClearRecords();
    chart->SetStartOnAxis(onAxis);
    Engine->MakeSchoellerSerie(Source, *chart, *Pictures);
    // A sample is one record with two columns per parameter, the position and then the value. The
    // positions count up from 0 if the lines start on the axis and from 1 otherwise, so Mg, the
    // second parameter, has its position in column 2 and 9 * 2 = 18 in column 3.
    ASSERT_EQ(Pictures->RecordCount(), 1);
    const TGClass_Record* r = Pictures->GetRecord(0);
    EXPECT_EQ(r->GetValue(0), onAxis ? QStringLiteral("0") : QStringLiteral("1"));
    EXPECT_EQ(r->GetValue(2), onAxis ? QStringLiteral("1") : QStringLiteral("2"));
    EXPECT_EQ(r->GetValueReal(1), 4.0);
    EXPECT_EQ(r->GetValueReal(3), 18.0);
  }
  EXPECT_TRUE(chart->Protokoll.isEmpty());
  chart->SchoellerChartParams()->AddParam(QStringLiteral("bad"))->SetFormula(QStringLiteral("$ION:CA$ +* ("));
  Pictures->ClearRecords();
  Engine->MakeSchoellerSerie(Source, *chart, *Pictures);
  // Ca and Mg could still be computed, but one formula that cannot be processed drops the whole
  // record, as a line with a gap in it would mislead.
  EXPECT_EQ(Pictures->RecordCount(), 0);
  EXPECT_TRUE(chart->Protokoll.contains(QStringLiteral("could not be processed"))) << chart->Protokoll.toStdString();
}

TEST_F(SeriesBuilders, DurovCentralPointIsAnionXAndCationY) {
  Add(P1, QStringLiteral("WAS"), QStringLiteral("A"), QStringLiteral("01.01.2019"),
      {QStringLiteral("80"), QStringLiteral("24"), QStringLiteral("46"), QStringLiteral("4"), QStringLiteral("300"),
       QStringLiteral("96"), QStringLiteral("71")});
  Source.DATTYPESList = {QStringLiteral("WAS")};
  auto durov = TGClass_QXChartDurov::CreateRoot();
  Engine->MakeDurovSerie(Source, *durov->Params(), *Pictures);
  ASSERT_EQ(Pictures->RecordCount(), 1);
  const TGClass_Record* r = Pictures->GetRecord(0);
  // Columns 5 and 6 are the central point: its X is that of the one triangle point in column 3,
  // its Y that of the other in column 1.
  EXPECT_EQ(r->GetValue(5), r->GetValue(3));
  EXPECT_EQ(r->GetValue(6), r->GetValue(1));
  // The two numbers must differ in this sample, or the two checks above would also pass with X and
  // Y exchanged.
  EXPECT_NE(r->GetValue(3), r->GetValue(1));
  EXPECT_EQ(r->GetValue(2), QString()) << "no object, no label";
  TLabelObject object(P1);
  Source.Object = &object;
  Source.INVIDType = 8;  // the object's filter holds the INVID
  Source.TextMacro = QStringLiteral("Na $WAS:NA$");
  Pictures->ClearRecords();
  Engine->MakeDurovSerie(Source, *durov->Params(), *Pictures);
  ASSERT_EQ(Pictures->RecordCount(), 1);
  EXPECT_EQ(Pictures->GetRecord(0)->GetValue(2), QStringLiteral("Na 46@"));
  // The pointer has to be fetched again, since the record it named went away when the table was
  // cleared.
  r = Pictures->GetRecord(0);
  // The area classification takes the same point from a record of the data type alone.
  TQuarloPtr<TGClass_Table> plain = TGClass_Table::CreateRoot();
  Description->DATATYPE_ROOT_FindDataType(QStringLiteral("WAS"))
      ->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*plain->GetTableStructure()->FieldDefs(), dtfltp_CompleteTable);
  // This record has nothing but the seven values: no INVID, no sample and no prefix on its field
  // names. The classification has to find the ions in it as the series builder finds them in a
  // summary.
  TGClass_Record* rec = plain->AppendRecord();
  const QStringList values{QStringLiteral("80"), QStringLiteral("24"), QStringLiteral("46"), QStringLiteral("4"),
                           QStringLiteral("300"), QStringLiteral("96"), QStringLiteral("71")};
  for (int i = 0; i < values.size(); ++i) rec->SetValue(8 + i, values[i]);
  // The start values lie outside the chart, so a method that reported success without setting them
  // would fail the comparison.
  double x = -5, y = -5;
  ASSERT_TRUE(TGClass_MesdataInvidList::AreaClassification_Durov(*durov->Params(), *rec, x, y));
  // The series stores its coordinates as text, so the comparison allows for the digits lost in it.
  EXPECT_NEAR(x, r->GetValueReal(5), 1e-6);
  EXPECT_NEAR(y, r->GetValueReal(6), 1e-6);
}

// A Stiff row: left and right formula.
void AddStiffRow(TGClass_QXChartStiff& AStiff, const QString& ALeft, const QString& ARight) {
  // The row is filled up to two parameters, however many it brings along, so that the indexes 0
  // for the left and 1 for the right side are valid below.
  TGClass_SingleChartParams* p = AStiff.ChartParamsLists()->AddRow()->SingleChartParams();
  while (p->Params().size() < 2) p->AddParam(QString());
  p->Params()[0]->SetFormula(ALeft);
  p->Params()[1]->SetFormula(ARight);
}

TDateTime Day(int AYear, int AMonth, int ADay) {
  // The result of the encoding is not checked, so d starts with a defined value. The dates passed
  // in must be valid ones.
  TDateTime d = 0;
  TryEncodeDate(AYear, AMonth, ADay, d);
  return d;
}

TEST_F(SeriesBuilders, StiffTakesTheSampleOfItsRangeAndClearsWithoutOne) {
  Add(P1, QStringLiteral("ION"), QStringLiteral("A"), QStringLiteral("01.01.2019"), {QStringLiteral("3"), QStringLiteral("9")});
  Add(P1, QStringLiteral("ION"), QStringLiteral("B"), QStringLiteral("01.02.2019"), {QStringLiteral("7"), QStringLiteral("2")});
  Source.DATTYPESList = {QStringLiteral("ION")};
  auto stiff = TGClass_QXChartStiff::CreateRoot();
  AddStiffRow(*stiff, QStringLiteral("$ION:MG$"), QStringLiteral("$ION:CA$"));
  AddStiffRow(*stiff, QStringLiteral("$ION:CA$ + 1"), QStringLiteral("$ION:MG$"));
  // Joins the first column of a table to one text, so the polygon's side can be compared at a
  // glance, with the rows in their order.
  const auto values = [&](const TGClass_Table* T) {
    QStringList v;
    for (int i = 0; i < T->RecordCount(); ++i) v << QString::number(T->GetRecord(i)->GetValueReal(0));
    return v.join(u' ');
  };
  // The first sample has CA 3 and MG 9: the right side is CA and then MG, "3 9", the left side MG
  // and then CA + 1, "9 4". The last sample, with 7 and 2, gives "7 2" and "2 8" in the same way.
  struct TCase {
    TStiffRecordType Record;
    const char *Right, *Left;
  } cases[] = {{srt_First, "3 9", "9 4"}, {srt_Last, "7 2", "2 8"}};
  for (const TCase& c : cases) {
    stiff->QXTimeAxisRange()->SetStiffRecordType(c.Record);
    Engine->MakeStiffChart(Source, *stiff);
    EXPECT_EQ(values(stiff->ResultTableRight()), QString::fromLatin1(c.Right)) << int(c.Record);
    EXPECT_EQ(values(stiff->ResultTableLeft()), QString::fromLatin1(c.Left)) << int(c.Record);
    EXPECT_TRUE(stiff->Protokoll.isEmpty());
  }
  // The time range reported covers all samples found, from the first to the last, although the
  // last build drew its polygon from one of them.
  EXPECT_EQ(stiff->TimeRangeStart(), Day(2019, 1, 1));
  EXPECT_EQ(stiff->TimeRangeEnd(), Day(2019, 2, 1));
  // A final range without any of the samples clears what the last build left.
  stiff->QXTimeAxisRange()->SetStartType(tiaxt_absolut);
  stiff->QXTimeAxisRange()->SetStartAbsolute(Day(2030, 1, 1));
  stiff->QXTimeAxisRange()->SetEndType(tiaxt_absolut);
  stiff->QXTimeAxisRange()->SetEndAbsolute(Day(2031, 1, 1));
  Engine->MakeStiffChart(Source, *stiff);
  // Both tables still held the polygon of the last sample before this build. It must go, or the
  // chart would show values from outside its range.
  EXPECT_EQ(stiff->ResultTableRight()->RecordCount(), 0);
  EXPECT_EQ(stiff->ResultTableLeft()->RecordCount(), 0);
  // A formula that cannot be computed is named and leaves no polygon.
  stiff->QXTimeAxisRange()->SetStartType(tiaxt_auto);
  stiff->QXTimeAxisRange()->SetEndType(tiaxt_auto);
  Engine->MakeStiffChart(Source, *stiff);
  // The polygon is built again first, so that the empty table after the faulty formula proves that
  // the build cleared it.
  ASSERT_EQ(stiff->ResultTableRight()->RecordCount(), 2);
  AddStiffRow(*stiff, QStringLiteral("$ION:CA$ +* ("), QStringLiteral("1"));
  Engine->MakeStiffChart(Source, *stiff);
  EXPECT_EQ(stiff->ResultTableRight()->RecordCount(), 0);
  EXPECT_TRUE(stiff->Protokoll.contains(QStringLiteral("$ION:CA$ +* ("))) << stiff->Protokoll.toStdString();
}

TEST_F(SeriesBuilders, HistogramAndBoxplotTakeTheValuesOfTheirRange) {
  // Four samples a month apart, the second without a CA value. The histogram takes them all, the
  // boxplot those of its range.
  const char* dates[] = {"01.01.2019", "01.02.2019", "01.03.2019", "01.04.2019"};
  const char* ca[] = {"1.5", "", "4", "8"};
  for (int i = 0; i < 4; ++i)
    Add(P1, QStringLiteral("ION"), QStringLiteral("S%1").arg(i), QString::fromLatin1(dates[i]), {QString::fromLatin1(ca[i])});
  Source.DATTYPESList = {QStringLiteral("ION")};
  auto histogram = TGClass_QXChartHistogram::CreateRoot();
  const auto count = [&] { return histogram->ResultTable()->RecordCount(); };
  // A single field: the empty cell gives no value and no message.
  histogram->QXChartParameter()->SetFormula(QStringLiteral("$ION:CA$"));
  Engine->MakeHistogram(Source, *histogram);
  ASSERT_EQ(count(), 3);
  // The values are stored with eight decimals; the cell is compared as text to hold this format
  // fast.
  EXPECT_EQ(histogram->ResultTable()->GetRecord(0)->GetValue(0), QStringLiteral("1.50000000"));
  EXPECT_TRUE(histogram->Protokoll.isEmpty());
  // A formula with a syntax error, and an empty one: 6016 for each of the four rows and no
  // values at all.
  for (const char* formula : {"$ION:CA$ +* (", ""}) {
    // The element starts empty for each formula. The exact number of four messages would not hold
    // if those of the previous build were still in the text.
    histogram->ClearElementPictures();
    histogram->QXChartParameter()->SetFormula(QString::fromLatin1(formula));
    Engine->MakeHistogram(Source, *histogram);
    EXPECT_EQ(count(), 0) << formula;
    EXPECT_EQ(histogram->Protokoll.count(QStringLiteral("could not be processed")), 4)
        << formula << ": " << histogram->Protokoll.toStdString();
  }
  // The boxplot keeps only the samples inside its absolute range (both bounds included).
  auto boxplot = TGClass_QXChartBoxplot::CreateRoot();
  boxplot->FirstParameter()->SetFormula(QStringLiteral("$ION:CA$"));
  boxplot->QXTimeAxisRange()->SetStartType(tiaxt_absolut);
  boxplot->QXTimeAxisRange()->SetStartAbsolute(Day(2019, 2, 1));
  boxplot->QXTimeAxisRange()->SetEndType(tiaxt_absolut);
  boxplot->QXTimeAxisRange()->SetEndAbsolute(Day(2019, 4, 1));
  Engine->MakeBoxplot(Source, *boxplot);
  // Three samples lie in the range, but the one of 01.02.2019 has no value and adds nothing. Those
  // of March and April remain, the latter lying exactly on the upper bound.
  ASSERT_EQ(boxplot->ResultTable()->RecordCount(), 2);
  EXPECT_EQ(boxplot->ResultTable()->GetRecord(0)->GetValueReal(0), 4.0);
  EXPECT_EQ(boxplot->ResultTable()->GetRecord(1)->GetValueReal(0), 8.0);
}

TEST_F(SeriesBuilders, ExtendedDurovRowsAndTheirFailures) {
  Add(P1, QStringLiteral("ION"), QStringLiteral("A"), QStringLiteral("01.01.2019"), {QStringLiteral("2"), QStringLiteral("1")});
  Add(P1, QStringLiteral("ION"), QStringLiteral("B"), QStringLiteral("01.02.2019"), {QStringLiteral("2"), QString()});
  Source.DATTYPESList = {QStringLiteral("ION")};
  auto durov = TGClass_QXChartDurovN::CreateRoot();
  // Missing axis formulas: 10482 and no rows.
  Engine->MakeDurovNSerie(Source, *durov, *Pictures);
  EXPECT_EQ(Pictures->RecordCount(), 0);
  // The comparison is with the whole text, so the missing setting is reported once and not once
  // per row.
  EXPECT_EQ(durov->Protokoll, QStringLiteral("Missing axis parameter setting."));
  for (TGClass_QXChartTriangleDurov* t : {durov->QXChartTriangleDurovLeft(), durov->QXChartTriangleDurovTop()}) {
    t->QXChartParameterTop()->SetFormula(QStringLiteral("$ION:CA$"));
    // The factor makes this a computation instead of a plain field. An empty cell then counts as a
    // formula that cannot be computed, which is reported, while a plain empty field in the
    // histogram passes without a message.
    t->QXChartParameterBottom()->SetFormula(QStringLiteral("$ION:MG$ * 1"));
    t->QXChartParameterRight()->SetFormula(QStringLiteral("1"));
  }
  Engine->MakeDurovNSerie(Source, *durov, *Pictures);
  // B's bottom formula cannot be computed: its record is dropped and the formula named.
  ASSERT_EQ(Pictures->RecordCount(), 1);
  EXPECT_TRUE(durov->Protokoll.contains(QStringLiteral("$ION:MG$ * 1"))) << durov->Protokoll.toStdString();
  const TGClass_Record* r = Pictures->GetRecord(0);
  // The record repeats some coordinates in the columns of other plots: column 7 equals column 0
  // and column 10 equals column 1, so these plots line up with the triangles.
  EXPECT_EQ(r->GetValue(0), r->GetValue(7));
  EXPECT_EQ(r->GetValue(1), r->GetValue(10));
  EXPECT_FALSE(r->GetValue(3).isEmpty());
  EXPECT_FALSE(r->GetValue(5).isEmpty());
  EXPECT_TRUE(r->GetValue(8).isEmpty()) << "no XY plots without the extension";
}

// The texts of the points: the label (the series text macro translated for the point's row,
// column 2, only with an object), the sort field's text (6), by which the series is sorted as
// the field's type says, and with categories from records the distance formula as X and the
// categories label (7).
TEST_F(SeriesBuilders, XYPointsCarryTheirLabelsSortTextsAndCategories) {
  Add(P1, QStringLiteral("ION"), QStringLiteral("A"), QStringLiteral("01.01.2019"), {QStringLiteral("10"), QStringLiteral("1")});
  Add(P1, QStringLiteral("ION"), QStringLiteral("B"), QStringLiteral("01.02.2019"), {QStringLiteral("9"), QStringLiteral("2")});
  Add(P1, QStringLiteral("ION"), QStringLiteral("C"), QStringLiteral("01.03.2019"), {QStringLiteral("7"), QString()});
  Source.DATTYPESList = {QStringLiteral("ION")};
  Source.TextMacro = QStringLiteral("Ca $ION:CA$");
  Source.UnitSystem = QStringLiteral("SI");
  // Reads one column of all points from top to bottom, so the same call shows both the contents
  // and the order of the series.
  const auto column = [&](int AColumn) {
    QStringList out;
    for (int i = 0; i < Pictures->RecordCount(); ++i) out << Pictures->GetRecord(i)->GetValue(AColumn);
    return out;
  };
  // Without an object: no labels, but the sort texts, numerically sorted (9 before 10).
  Engine->MakeXYSerie(Source, QStringLiteral("$ION:CA$"), QStringLiteral("$ION:MG$"), *Pictures, false, QString(),
                      false, nullptr, QStringLiteral("ION:CA"));
  // The points are stored by the sort field as a number: as texts "10" would stand before "9". The
  // coordinates have six decimals, while the sort text in column 6 stays as it was entered.
  EXPECT_EQ(column(0), (QStringList{QStringLiteral("9.000000"), QStringLiteral("10.000000")})) << "C has no Y";
  EXPECT_EQ(column(6), (QStringList{QStringLiteral("9"), QStringLiteral("10")}));
  EXPECT_EQ(column(2), (QStringList{QString(), QString()}));

  TLabelObject object(P1);
  Source.Object = &object;
  Source.INVIDType = 8;  // the object's filter holds the INVID
  Pictures->ClearRecords();
  Engine->MakeXYSerie(Source, QStringLiteral("$ION:CA$"), QStringLiteral("$ION:MG$"), *Pictures);
  // Without a sort field the points keep the order of the samples, so 10 comes before 9 here.
  EXPECT_EQ(column(2), (QStringList{QStringLiteral("Ca 10@SI"), QStringLiteral("Ca 9@SI")})) << "no sort field";
  EXPECT_EQ(column(6), (QStringList{QString(), QString()}));
  EXPECT_EQ(column(7), (QStringList{QString(), QString()})) << "no categories";

  // Categories from records: the X formula is not used; X is 0 without a distance formula.
  auto x = TGClass_QXChartParameter::CreateRoot();
  x->SetRecordsBuildXCategories(true);
  x->SetCategoriesLabel(QStringLiteral("Mg $ION:MG$"));
  Pictures->ClearRecords();
  // The X formula names a field that does not exist. If it were computed in this mode, the points
  // would be lost, so their presence shows that it is passed over.
  Engine->MakeXYSerie(Source, QStringLiteral("$NOSUCH$"), QStringLiteral("$ION:MG$"), *Pictures, false, QString(),
                      false, x.get());
  EXPECT_EQ(column(0), (QStringList{QStringLiteral("0.000000"), QStringLiteral("0.000000")}));
  EXPECT_EQ(column(7), (QStringList{QStringLiteral("Mg 1@SI"), QStringLiteral("Mg 2@SI")}));
  EXPECT_EQ(column(2), (QStringList{QStringLiteral("Ca 10@SI"), QStringLiteral("Ca 9@SI")}));
  x->SetDistanceFormula(QStringLiteral("$ION:MG$ * 10"));
  Pictures->ClearRecords();
  Engine->MakeXYSerie(Source, QStringLiteral("$NOSUCH$"), QStringLiteral("$ION:MG$"), *Pictures, false, QString(),
                      false, x.get());
  // Now X comes from the distance formula, computed for each row: MG is 1 and 2, which gives 10
  // and 20. The X formula is still ignored.
  EXPECT_EQ(column(0), (QStringList{QStringLiteral("10.000000"), QStringLiteral("20.000000")}));

  // The triangle and the circle label their points the same way.
  Pictures->ClearRecords();
  Engine->MakeTriangleSerie(Source, QStringLiteral("$ION:CA$"), QStringLiteral("0"), QStringLiteral("0"), *Pictures);
  // C appears here because the triangle needs CA alone, the other shares being constants. The XY
  // chart and the circle also need MG, which C does not have, and so keep two points.
  EXPECT_EQ(column(2), (QStringList{QStringLiteral("Ca 10@SI"), QStringLiteral("Ca 9@SI"), QStringLiteral("Ca 7@SI")}));
  auto circle = TGClass_QXChartCircle::CreateRoot();
  circle->QXChartAxisCircle()->ChartParameter()->SetFormula(QStringLiteral("$ION:CA$"));
  circle->AngleParam()->SetFormula(QStringLiteral("$ION:MG$"));
  Pictures->ClearRecords();
  Engine->MakeCircleSerie(Source, *circle->QXChartAxisCircle(), *circle->AngleParam(), QString(), *Pictures);
  EXPECT_EQ(column(2), (QStringList{QStringLiteral("Ca 10@SI"), QStringLiteral("Ca 9@SI")}));
}

// An object whose data sequences and dynamic measurement table are prepared tables: the
// depth in column 3, then the value fields of the sequences or of the dynamic table.
class TOwnRowsObject : public TLabelObject {
 public:
  using TLabelObject::TLabelObject;
  // The two overrides give the same rows under different field names. The names tell the sources
  // apart: ">DS:" stands before the fields of the data sequences and ">DYM:PUMP." before those of
  // the dynamic table.
  TQuarloPtr<TGClass_Table> DataSequenceSummary(const QStringList&, const QString&) const override {
    return Rows(QStringLiteral(">DS:TEMP"), QStringLiteral(">DS:COND"));
  }
  TQuarloPtr<TGClass_Table> DynamicMeasurementTable(const QString&) const override {
    return Rows(QStringLiteral(">DYM:PUMP.TEMP"), QStringLiteral(">DYM:PUMP.COND"));
  }

 private:
  static TQuarloPtr<TGClass_Table> Rows(const QString& AX, const QString& AY) {
    TQuarloPtr<TGClass_Table> t = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* f = t->GetTableStructure()->FieldDefs();
    // Three text fields come first, so the depth gets the index 3 and the two values 4 and 5, as
    // the rows below write them.
    for (const char* name : {"INVID", "SMPID", "SMPNAME"}) f->AddTextFieldDef(QString::fromLatin1(name), 20);
    f->AddDoubleFieldDef(QStringLiteral("DEPTH"));
    f->AddDoubleFieldDef(AX, QStringLiteral("Temperature"))->SetField_Unit(QStringLiteral("degC"));
    f->AddDoubleFieldDef(AY, QStringLiteral("Conductivity"))->SetField_Unit(QStringLiteral("mS/m"));
    // The deepest row stands first on purpose. With a depth limit of 5 it falls away and the row
    // with X = 10 becomes the first one; without the limit the first row has X = 30. The legend
    // shows which of the two was used.
    for (const auto& [depth, x, y] : {std::tuple{8.0, 30.0, 300.0}, {1.0, 10.0, 100.0}, {2.0, 20.0, 200.0}}) {
      TGClass_Record* r = t->AppendRecord();
      r->SetValueReal(3, depth);
      r->SetValueReal(4, x);
      r->SetValueReal(5, y);
    }
    return t;
  }
};

// The XY chart's own sources (the object's data sequences, its dynamic measurement table)
// leave their fields and first row for the legend as the common source does: the legend
// names the X and Y parameters and is translated with the first row the chart shows.
TEST_F(SeriesBuilders, XYChartsOfOwnRowsGiveTheirLegendTheFieldsAndFirstRow) {
  struct {
    bool DataSequence;
    QString X, Y;
    int Points;
    QString Legend;
  } cases[] = {
      {true, QStringLiteral("$>DS:TEMP$"), QStringLiteral("$>DS:COND$"), 2,
       QStringLiteral("Temperature [degC] / COND at 10@SI")},
      {false, QStringLiteral("$>DYM:PUMP.TEMP$"), QStringLiteral("$>DYM:PUMP.COND$"), 3,
       QStringLiteral("Temperature [degC] / PUMP.COND at 30@SI")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.X.toStdString());
    TOwnRowsObject object(P1);
    // The limit takes effect for the data sequence alone: two of its three points remain, while
    // the dynamic table keeps all three, including the one at 8.
    object.MaxDepth = 5;  // the data sequence's first row lies deeper
    TMesdataSource source;
    source.Object = &object;
    source.UnitSystem = QStringLiteral("SI");
    TQuarloPtr<TGClass_Table> legendRows = TGClass_Table::CreateRoot();
    // The builder leaves the fields and the first row in this table. The source does not own it,
    // so legendRows has to live until the legend has been prepared.
    source.LegendRows = legendRows.get();
    Pictures->ClearRecords();
    Engine->MakeXYSerie(source, c.X, c.Y, *Pictures, c.DataSequence, source.UnitSystem, !c.DataSequence);
    EXPECT_EQ(Pictures->RecordCount(), c.Points);
    auto macros = TGClass_LegendMacros::CreateRoot();
    // Cuts the dollar signs off both ends of the formula, leaving the bare field name, which is
    // then built into the label as a placeholder for the first row's value.
    const QString xField = c.X.mid(1, c.X.size() - 2);
    macros->AddLabel(QStringLiteral("%XAXISPARAMLONG [%XAXISPARAMUNIT] / %YAXISPARAMSHORT at $") + xField + u'$');
    Engine->PrepareLegendMacros(&object, source.UnitSystem, nullptr, 0, QString(), {}, nullptr, c.X, c.Y,
                                macros.get(), nullptr, *legendRows);
    // The long name and the unit come from the field definition, the short name from the field
    // name without its marker, "COND" or "PUMP.COND". The number after "at" is the X value of the
    // first row shown.
    EXPECT_EQ(macros->GetMasterLegendText(), c.Legend);
  }
}

// The long builders let pending window messages run before each row, so that a cancel
// button pressed while they run stops them after the row in hand.
TEST_F(SeriesBuilders, XYCircleAndSchoellerStopWhenCancelIsPressedDuringTheRows) {
  // Timers and the event queue need an application object; without one the cancel below would not
  // arrive.
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  for (int i = 0; i < 4; ++i)
    Add(P1, QStringLiteral("ION"), QStringLiteral("S%1").arg(i), QStringLiteral("01.0%1.2019").arg(i + 1),
        {QString::number(i + 1), QString::number(10 * (i + 1))});
  Source.DATTYPESList = {QStringLiteral("ION")};
  auto circle = TGClass_QXChartCircle::CreateRoot();
  circle->QXChartAxisCircle()->ChartParameter()->SetFormula(QStringLiteral("$ION:CA$"));
  circle->AngleParam()->SetFormula(QStringLiteral("$ION:MG$"));
  auto schoeller = TGClass_QXChartSchoeller::CreateRoot();
  schoeller->SchoellerChartParams()->FreeAll();
  schoeller->SchoellerChartParams()->AddParam(QStringLiteral("Ca"))->SetFormula(QStringLiteral("$ION:CA$"));
  // The builders are kept as callables so that all three go through the same two runs. They refer
  // to variables of this test and are called only within it.
  const std::pair<const char*, std::function<void()>> builders[] = {
      {"XY", [&] { Engine->MakeXYSerie(Source, QStringLiteral("$ION:CA$"), QStringLiteral("$ION:MG$"), *Pictures); }},
      {"circle",
       [&] { Engine->MakeCircleSerie(Source, *circle->QXChartAxisCircle(), *circle->AngleParam(), QString(), *Pictures); }},
      {"Schoeller", [&] { Engine->MakeSchoellerSerie(Source, *schoeller, *Pictures); }},
  };
  for (const auto& [name, build] : builders) {
    // Without a cancel every row gives a point.
    ActionCancelRequested = false;
    Pictures->ClearRecords();
    build();
    EXPECT_EQ(Pictures->RecordCount(), 4) << name;
    // The cancel button's click waits in the queue when the build starts.
    Pictures->ClearRecords();
    // The timer does not fire at once but waits for the next processing of events, and that
    // happens inside the builder. The flag is therefore still off when the build begins, which is
    // the point: a flag set beforehand would not test the check within the loop.
    QTimer::singleShot(0, [] { ActionCancelRequested = true; });
    build();
    EXPECT_EQ(Pictures->RecordCount(), 1) << name;
    // If a builder did not process events, the timer would still be pending. It is let run here,
    // before the flag is taken back; in the other order it could cancel the next builder's run.
    QCoreApplication::processEvents();
    ActionCancelRequested = false;
  }
}

TEST_F(SeriesBuilders, CircleColumnsAreSortedAndSingleChartsGetARecordPerRow) {
  Add(P1, QStringLiteral("ION"), QStringLiteral("A"), QStringLiteral("01.01.2019"), {QStringLiteral("5"), QStringLiteral("90")});
  Add(P1, QStringLiteral("ION"), QStringLiteral("B"), QStringLiteral("01.02.2019"), {QString(), QStringLiteral("45")});
  Add(P1, QStringLiteral("ION"), QStringLiteral("C"), QStringLiteral("01.03.2019"), {QStringLiteral("3"), QStringLiteral("180")});
  Source.DATTYPESList = {QStringLiteral("ION")};
  auto circle = TGClass_QXChartCircle::CreateRoot();
  circle->QXChartAxisCircle()->ChartParameter()->SetFormula(QStringLiteral("$ION:CA$"));
  circle->AngleParam()->SetFormula(QStringLiteral("$ION:MG$"));
  Engine->MakeCircleSerie(Source, *circle->QXChartAxisCircle(), *circle->AngleParam(), QStringLiteral("ION:CA"), *Pictures);
  // B has no radius; the rest sorted by the numeric sort field.
  ASSERT_EQ(Pictures->RecordCount(), 2);
  const TGClass_Record* r = Pictures->GetRecord(0);
  // C with the radius 3 comes before A with 5, although A was added first. Columns 0 and 1 hold
  // the radius and the angle, 3 and 4 repeat them here, and 5 holds the text of the sort field.
  EXPECT_EQ(r->GetValue(0), QStringLiteral("3.000000"));
  EXPECT_EQ(r->GetValue(1), QStringLiteral("180.000000"));
  EXPECT_EQ(r->GetValue(3), r->GetValue(0));
  EXPECT_EQ(r->GetValue(4), r->GetValue(1));
  EXPECT_EQ(r->GetValue(5), QStringLiteral("3"));
  EXPECT_EQ(Pictures->GetRecord(1)->GetValue(0), QStringLiteral("5.000000"));

  auto single = TGClass_QXSingleCharts::CreateRoot();
  single->SingleChartParams()->FreeAll();
  // For single charts the text handed over here is what gets evaluated, and no formula is set
  // besides it.
  single->SingleChartParams()->AddParam(QStringLiteral("$ION:CA$"));
  single->SingleChartParams()->AddParam(QStringLiteral("$ION:MG$"));
  Engine->CalculateSingleChartsValues(Source, *single->SingleChartParams(), *single->ResultTable());
  // B has no CA but gets its record all the same, unlike in the circle above, where a point needs
  // both values.
  ASSERT_EQ(single->ResultTable()->RecordCount(), 3);
  // Columns n + i hold the values of the two parameters.
  EXPECT_EQ(single->ResultTable()->GetRecord(2)->GetValueReal(2), 3.0);
  // With n = 2 parameters the values stand in the columns 2 and 3. Record 2 is C, the third
  // sample, as nothing is sorted here.
  EXPECT_EQ(single->ResultTable()->GetRecord(2)->GetValueReal(3), 180.0);
}

}  // namespace

#include "measurements/grainsize/TG_GrainMain.h"
#include "objectmodel/Quarlo.XML.h"

namespace {

TEST_F(MesdataEngine, GrainAnalysisFromItsClassXML) {
  TGClass_MeasurementDataType* g78 = AddNumericDataType(*Description, QStringLiteral("G78"), {QStringLiteral("X")});
  TGClass_DBData_DataType* holder = Engine->NeedInvidMesdataData(P1)->DBData_DataTypes()->NeedMesdataDataType(*g78, true);
  holder->StateLoaded = true;
  TGClass_Record* r = holder->LoadedDataTypeTable()->AppendRecord();
  auto grain = TGClass_GrainMain::CreateRoot();
  const QString good = SaveToClassXMLString(*grain);
  // A table saved the same way is a valid class text but of another class, so the third refusal is
  // about the type of the object and not about the text's form.
  auto other = TGClass_Table::CreateRoot();
  const struct {
    QString Text;
    bool Loads;
  } cases[] = {{good, true},
               {QString(), false},
               {QStringLiteral("<QuarloClass Version=\"1.0\"><GrainMain"), false},
               {SaveToClassXMLString(*other), false},
               {good + QString(TGClass_MesdataInvidList::kMaxGrainXML, u' '), false}};
  for (const auto& c : cases) {
    // The same record gets a new text in each round. The result has to follow it, so an analysis
    // read in an earlier round must not be handed out again. The last text is the good one
    // followed by blanks, so that its length alone makes it fail.
    r->SetValue(8, c.Text);
    EXPECT_EQ(bool(Engine->GetGrainMain(P1, 8)), c.Loads) << c.Text.left(80).toStdString();
  }
  // An INVID without cached data gives nothing, and the question does not need an entry to exist.
  EXPECT_FALSE(Engine->GetGrainMain(QStringLiteral("NONE"), 8));
}

// A sample table holding the sample INVIDs.
class TSampleObject : public mesdatatest::TFilterObject {
 public:
  using TFilterObject::TFilterObject;
  // The filter table of the base class serves as the sample table, so the INVID given at
  // construction is a sample of this object.
  TGClass_Table* TableOfType(qint32 AType) const override { return AType == 9 ? Filters.get() : nullptr; }
  // The object's general data: its name.
  QString TranslateGeneralData(const QString& AText, qint32, const QString&) const override {
    return QString(AText).replace(QStringLiteral("$OBJNAME$"), QStringLiteral("B1"));
  }
  // A sample record's texts: "$OPTS$" names the translation options asked for.
  QString TranslateRecord(const QString& AText, qint32, const QString&, TGClass_Record*, TGClass_TableStructure*,
                          quint32 AOptions) const override {
    // Writes the options into the text itself, which lets a test read from the finished label what
    // the engine passed on. The record and its structure are not used.
    return QString(AText).replace(QStringLiteral("$OPTS$"), QString::number(AOptions));
  }
};

TEST_F(MesdataEngine, AGrainCurveComesFromTheSamplesAnalysisOnly) {
  TGClass_MeasurementDataType* g78 = AddNumericDataType(*Description, QStringLiteral("G78"), {QStringLiteral("GRZRESULT")});
  TGClass_DBData_DataType* holder = Engine->NeedInvidMesdataData(P1)->DBData_DataTypes()->NeedMesdataDataType(*g78, true);
  holder->StateLoaded = true;
  TGClass_Record* r = holder->LoadedDataTypeTable()->AppendRecord();
  auto grain = TGClass_GrainMain::CreateRoot();
  r->SetValue(8, SaveToClassXMLString(*grain));
  auto macros = TGClass_LegendMacros::CreateRoot();
  macros->AddLabel(QStringLiteral("Sample"));
  macros->AddLabel(QStringLiteral("Well $OBJNAME$"));
  macros->AddLabel(QStringLiteral("options $OPTS$"));
  // Each call starts with new areas and a new curve, so the number returned shows what this one
  // build did: 1 if the analysis was taken over, 0 if it was refused. The macros are shared and
  // keep the texts of the last translation.
  const auto build = [&](const QString& AInvid, TSampleObject& AObject) {
    // Emptied first: the analysis' setup brings its own (one) area item.
    auto areas = TGClass_GrainConfCurveAreas::CreateRoot();
    areas->GrainConfAreas()->FreeAll();
    auto curve = TGClass_PolyCurve::CreateRoot();
    Engine->MakeGrainSerie(&AObject, QString(), AInvid, macros.get(), *Result, areas.get(), curve.get(), true);
    return areas->GrainConfAreas()->ItemCount();
  };
  // The second object has a sample with another INVID. The analysis of P1 is in the cache both
  // times, so the different results come from the object's sample table alone.
  TSampleObject sample(P1), other(QStringLiteral("PRJ001000009"));
  EXPECT_EQ(build(P1, sample), 1);
  // The labels are filled by different steps: the first has no placeholder and stays as it is, the
  // second gets the object's name and the third the options of the record translation.
  EXPECT_EQ(macros->GetMasterLegendText(), QStringLiteral("Sample"));
  EXPECT_EQ(macros->Labels()[1]->LegendText, QStringLiteral("Well B1")) << "the object's general data come last";
  EXPECT_EQ(macros->Labels()[2]->LegendText, QStringLiteral("options 129")) << "the legend texts' translation options";
  // The object's sample table must hold the INVID, and the analysis must load.
  EXPECT_EQ(build(P1, other), 0);
  // The text breaks off in the middle, so there is no analysis to take over although the sample is
  // known.
  r->SetValue(8, QStringLiteral("<QuarloClass Version=\"1.0\"><GrainMain"));
  EXPECT_EQ(build(P1, sample), 0);
}

}  // namespace

namespace {

TEST_F(MesdataEngine, TimeLineDataKeepsTheBoundsAndEmptyPoints) {
  // Four samples, the second with a date but no value. It separates the runs that drop empty
  // points from the one that keeps them.
  for (const auto& [date, ca] : {std::pair{QStringLiteral("01.01.2019"), QStringLiteral("1")},
                                 std::pair{QStringLiteral("01.02.2019"), QString()},
                                 std::pair{QStringLiteral("01.03.2019"), QStringLiteral("3")},
                                 std::pair{QStringLiteral("01.04.2019"), QStringLiteral("4")}})
    Add(P1, QStringLiteral("ION"), QStringLiteral("S"), date, {ca});
  TMesdataSource source;
  source.INVIDType = 1;
  // No INVID list is set here, since the point is handed to the call itself.
  source.DATTYPESList = {QStringLiteral("ION")};
  // The range ends exactly on the date of the third sample, so the expected lists show that the
  // bounds belong to it.
  const TDateTime jan = StoredDateToDate(QStringLiteral("01.01.2019")),
                  mar = StoredDateToDate(QStringLiteral("01.03.2019"));
  struct {
    QString Formula;
    bool Range;
    quint8 Options;
    QStringList Expected;  // time stamp - January 1st, value
  } cases[] = {
      {QStringLiteral("$ION:CA$"), false, 0, {QStringLiteral("0=1"), QStringLiteral("59=3"), QStringLiteral("90=4")}},
      {QStringLiteral("$ION:CA$"), true, 0, {QStringLiteral("0=1"), QStringLiteral("59=3")}},
      {QStringLiteral("$ION:CA$"), true, 1u << 3, {QStringLiteral("0=1"), QStringLiteral("31="), QStringLiteral("59=3")}},
      {QStringLiteral("$ION:CA$ * 2"), true, 0, {QStringLiteral("0=2"), QStringLiteral("59=6")}},
  };
  // Counted from January 1st, the samples lie at 0, 31, 59 and 90 days. Without the range all
  // dated values come out; with it the one at 90 falls away. Bit 3 of the options keeps the point
  // at 31 with an empty value. Bit 1 is set in each run and so makes no difference between them.
  for (const auto& c : cases) {
    Result->ClearRecords();
    Engine->CalcDataTimeLine(source, P1, c.Range, jan, mar, c.Formula, *Result, c.Options | (1u << 1));
    QStringList got;
    for (int i = 0; i < Result->RecordCount(); ++i) {
      const TGClass_Record* r = Result->GetRecord(i);
      // The time stamps are floating-point days, so the difference is rounded to a whole day
      // before it is compared. An empty value must read as empty and not as 0, which is why the
      // cell is tested first.
      got << QString::number(std::lround(r->GetValueReal(0) - jan)) + u'=' +
                 (r->GetValueEmpty(1) ? QString() : QString::number(r->GetValueReal(1)));
    }
    EXPECT_EQ(got, c.Expected) << c.Formula.toStdString() << " " << c.Range << " " << int(c.Options);
  }
}

}  // namespace
