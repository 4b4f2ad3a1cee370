// The loaded measurement data of a data type, live on every test server: registry order and
// grouping by the ID list, the merge of small- and large-model values, wildcard IDs, range
// reduction, refresh and child samples, the collection, and the loader's database reads.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <stdexcept>

#include "LiveMesdataTest.h"
#include "../project/LiveDatabaseTest.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/SysFormat.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_DataTypes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"

TEST_P(LiveMesdata, SmallModelRecordsComeInIDListOrderWithTheirValues) {
  const TDateTime d = Day(2024, 3, 5);
  Registry({{1, Invid(1), d + 2, "08:00", "SDM"},
            {2, Invid(1), d, "12:00", "SDM"},
            {3, Invid(1), d, "09:30", "SDM"},
            {4, Invid(2), d + 1, "", "SDM"},
            {5, Invid(3), d, "", "SDM"},
            {6, Invid(2), d + 1, "", "LDM"}});  // another data type
  for (const auto& [smpid, cl] : QList<std::pair<int, const char*>>{{1, "1"}, {2, "2"}, {4, "4"}})
    Exec(QStringLiteral("INSERT INTO QUARLO_MES_SDMTAB01 (INVID, SMPID, CL) VALUES ('%1', %2, %3)")
             .arg(smpid == 4 ? Invid(2) : Invid(1))
             .arg(smpid)
             .arg(QLatin1String(cl)));
  // A data-table value for a sample the registry does not hold for these IDs is never merged.
  Exec(QStringLiteral("INSERT INTO QUARLO_MES_SDMTAB01 (INVID, SMPID, CL) VALUES ('%1', 99, 7)").arg(Invid(2)));

  Holder->LoadDataType(*FDB, *Sdm, QStringList{Invid(2), Invid(1), Invid(9)}, 0);
  ASSERT_TRUE(Holder->StateLoaded);
  // Grouped by the ID list; within an ID by date and time.
  EXPECT_EQ(Column(2), (QStringList{"4", "3", "2", "1"}));
  EXPECT_EQ(Column(0), (QStringList{Invid(2), Invid(1), Invid(1), Invid(1)}));
  EXPECT_EQ(Column(8), (QStringList{"4", "", "2", "1"}));  // data field 6 lands in field 8
  EXPECT_EQ(Column(3), (QStringList{"S4", "S3", "S2", "S1"}));
  EXPECT_EQ(Column(5), (QStringList{"", "09:30", "12:00", "08:00"}));
  const TGClass_TableDescription* desc = Holder->LoadedDataTypeTable()->TableStructure()->Description();
  EXPECT_EQ(desc->Tab_Desc(), QStringLiteral("SDM"));
  EXPECT_EQ(desc->Tab_Type(), 17);
  EXPECT_EQ(Holder->LoadedDataTypeTable()->TableStructure()->FieldDefs()->Field(8)->Field_Name(), QStringLiteral("CL"));

  QStringList invids;
  Holder->GetLoadedInvidList(invids);
  EXPECT_EQ(invids, (QStringList{Invid(2), Invid(1)}));

  // One ID: the database order stands.
  Holder->UnLoadMesdataDataType(true);
  EXPECT_FALSE(Holder->StateLoaded);
  Holder->LoadDataType(*FDB, *Sdm, Invid(1), 0);
  EXPECT_EQ(Column(2), (QStringList{"3", "2", "1"}));
}

// The system data type's sort field is read in the form the settings frame stores ("long
// name[NAME]") and as the bare field name older settings hold: both load the records in the
// same order; a field the data type lacks leaves the database order.
TEST_P(LiveMesdata, TheSystemDataTypesSortFieldIsReadInBothStoredForms) {
  const TDateTime d = Day(2024, 3, 5);
  Registry({{1, Invid(1), d, "08:00", "SDM"}, {2, Invid(1), d, "09:00", "SDM"}, {3, Invid(1), d, "10:00", "SDM"}});
  for (const auto& [smpid, cl] : QList<std::pair<int, const char*>>{{1, "30"}, {2, "10"}, {3, "20"}})
    Exec(QStringLiteral("INSERT INTO QUARLO_MES_SDMTAB01 (INVID, SMPID, CL) VALUES ('%1', %2, %3)")
             .arg(Invid(1))
             .arg(smpid)
             .arg(QLatin1String(cl)));
  const auto load = [&](const char* AStored) {
    TGClass_MeasurementDescription* system = CreateSystemMeasurementDescription();
    TGClass_MeasurementDataType* t = system->DataTypes()->AddDataType(QStringLiteral("SDM"));
    t->SetSortField(QLatin1String(AStored));
    t->SetSortFieldDown(true);
    Holder->LoadDataType(*FDB, *Sdm, Invid(1), 0);
    const QStringList order = Column(8);
    Holder->UnLoadMesdataDataType(true);
    return order;
  };
  // (An empty sort field reads the registry in the descending order instead.)
  const QStringList unsorted = load("NOSUCH"), sorted = load("Chloride[CL]");
  EXPECT_NE(sorted, unsorted) << "the descending sort field changes the order";
  EXPECT_EQ(load("CL"), sorted);
  EXPECT_EQ(load(" CL "), sorted);
  EXPECT_EQ(load("Chloride[NOSUCH]"), unsorted);
  FreeSystemMeasurementDescription();
}

TEST_P(LiveMesdata, ManyIDsAreReadInBatchesAndKeepTheirOrder) {
  QList<TSample> samples;
  QStringList ids;
  for (int i = 0; i < 250; ++i) {
    samples.append({i + 1, Invid(i + 1), Day(2024, 1, 1), "", "SDM"});
    ids.prepend(Invid(i + 1));  // descending: the opposite of the database order
  }
  Registry(samples);
  Holder->LoadDataType(*FDB, *Sdm, ids, 0);
  ASSERT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 250);
  EXPECT_EQ(Column(0), ids);
}

TEST_P(LiveMesdata, LargeModelValuesTheFirstWinsAndUnknownRowsAreSkipped) {
  const TDateTime d = Day(2024, 3, 5);
  Registry({{10, Invid(1), d, "", "LDM"}, {11, Invid(1), d + 1, "", "LDM"}});
  auto value = [this](int smpid, const char* param, const char* v) {
    Exec(QStringLiteral("INSERT INTO QUARLO_MES_LDMVAL01 (INVID, SMPID, PARAM_DESC, MESVALUE) VALUES ('%1', %2, '%3', %4)")
             .arg(Invid(1))
             .arg(smpid)
             .arg(QLatin1String(param), QLatin1String(v)));
  };
  value(10, "LDM00007", "1.25");
  value(10, "LDM00007", "9");    // a second value of the same parameter
  value(10, "LDM00000", "8");    // identifier below 1
  value(10, "LDM00099", "8");    // no such parameter
  value(12, "LDM00007", "8");    // a sample that is not loaded
  value(11, "LDM00007", "3.5");
  Exec(QStringLiteral("INSERT INTO QUARLO_MES_LDMTXT01 (INVID, SMPID, PARAM_DESC, MESTEXT) VALUES ('%1', 11, 'LDM00008', 'gut')")
           .arg(Invid(1)));
  Holder->LoadDataType(*FDB, *Ldm, Invid(1), 0);
  ASSERT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 2);
  const int wert = Ldm->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("WERT"));
  const int bem = Ldm->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("BEM"));
  ASSERT_EQ(wert, 8);
  EXPECT_EQ(Column(2), (QStringList{"10", "11"}));
  ASSERT_EQ(Column(wert).size(), 2);
  EXPECT_DOUBLE_EQ(Column(wert)[0].toDouble(), 1.25);
  EXPECT_DOUBLE_EQ(Column(wert)[1].toDouble(), 3.5);
  EXPECT_EQ(Column(bem), (QStringList{"", "gut"}));

  // A parameter descriptor without a number is a conversion error, and nothing stays loaded.
  value(11, "LDMXXXXX", "1");
  Holder->UnLoadMesdataDataType(true);
  EXPECT_THROW(Holder->LoadDataType(*FDB, *Ldm, Invid(1), 0), EQuarloError);
  EXPECT_FALSE(Holder->StateLoaded);
}

TEST_P(LiveMesdata, WildcardIDs) {
  const TDateTime d = Day(2024, 3, 5);
  Registry({{1, Invid(1), d, "", "SDM"}, {2, Invid(2), d, "", "SDM"}, {3, "Q00001000100000", d, "", "SDM"}});
  Exec(QStringLiteral("INSERT INTO QUARLO_MES_SDMTAB01 (INVID, SMPID, CL) VALUES ('%1', 2, 6)").arg(Invid(2)));
  const QString joker = QStringLiteral("P0000") + Link().QXO_SingleJoker(11);
  EXPECT_THROW(Holder->LoadDataType(*FDB, *Sdm, QStringList{joker, Invid(1)}, 0), std::logic_error);
  EXPECT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 0);
  Holder->LoadDataType(*FDB, *Sdm, joker, 0);
  EXPECT_EQ(Column(2), (QStringList{"1", "2"}));
  EXPECT_EQ(Column(8), (QStringList{"", "6"}));
}

TEST_P(LiveMesdata, EmptyIDListLoadsNothingAndKeepsTheStructure) {
  Holder->LoadDataType(*FDB, *Sdm, QStringList{}, 0);
  EXPECT_TRUE(Holder->StateLoaded);
  EXPECT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 0);
  EXPECT_EQ(Holder->LoadedDataTypeTable()->TableStructure()->FieldDefs()->Count(), 0);
}

TEST_P(LiveMesdata, ReduceToRangeKeepsTheStartAndDropsTheEnd) {
  const TDateTime d = Day(2024, 3, 5);
  Registry({{1, Invid(1), d, "07:59", "SDM"},
            {2, Invid(1), d, "08:00", "SDM"},
            {3, Invid(1), d, "12:00", "SDM"},
            {4, Invid(1), d, "18:00", "SDM"},
            {5, Invid(1), d + 1, "", "SDM"}});
  Holder->LoadDataType(*FDB, *Sdm, Invid(1), 0);
  ASSERT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 5);
  Holder->ReduceToRange(d + 8.0 / 24, d + 18.0 / 24);
  EXPECT_EQ(Column(2), (QStringList{"2", "3"}));
}

TEST_P(LiveMesdata, ATimeRangeLoadReadsOnlyItsDays) {
  const TDateTime d = Day(2024, 3, 5);
  Registry({{1, Invid(1), d, "", "SDM"}, {2, Invid(1), d + 1, "", "SDM"}, {3, Invid(1), d + 2, "", "SDM"},
            {4, Invid(1), d + 3, "", "SDM"}});
  auto info = TGClass_MesdataDataTypeInfo::CreateRuntime();
  info->LoadMode = dtlm_timerange;
  info->SetLoadMinDate(d + 1);
  info->SetLoadMaxDate(d + 2);  // the upper limit is the next day's start: [d + 1, d + 3)
  Holder->LoadDataType(*FDB, *Sdm, Invid(1), 0, info.get());
  EXPECT_EQ(Column(2), (QStringList{"2", "3"}));
  info->LoadMode = dtlm_all;
  Holder->UnLoadMesdataDataType(true);
  Holder->LoadDataType(*FDB, *Sdm, Invid(1), 0, info.get());
  EXPECT_EQ(Column(2), (QStringList{"1", "2", "3", "4"}));
}

TEST_P(LiveMesdata, ChildSamplesAndRefresh) {
  const TDateTime d = Day(2024, 3, 5);
  Registry({{1, Invid(1), d, "", "SDM"}, {2, Invid(1), d + 1, "", "SDM"}, {3, Invid(1), d + 2, "", "SDM"}});
  // Parent samples live in the registry's extension, which a data type with GUIDs adds.
  FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*DataType("GUD", 1u << 17, {}));
  Exec(QStringLiteral("UPDATE QUARLO_MES_MESREG SET PARSMPID = 1 WHERE SMPID IN (2, 3)"));
  Exec(QStringLiteral("UPDATE QUARLO_MES_MESREG SET DAT_TYPE = 'S''M' WHERE SMPID = 3"));
  QStringList children;
  Holder->GetChildSMPIDs(*FDB, QStringLiteral("SDM"), 1, children);
  EXPECT_EQ(children, QStringList{"2"});
  children.clear();
  Holder->GetChildSMPIDs(*FDB, QStringLiteral("S'M"), 1, children);  // the quote stays inside the literal
  EXPECT_EQ(children, QStringList{"3"});
  children.clear();
  Holder->GetChildSMPIDs(*FDB, QStringLiteral("SDM' OR '1'='1"), 1, children);
  EXPECT_TRUE(children.isEmpty());

  Holder->LoadDataType(*FDB, *Sdm, Invid(1), 0);
  ASSERT_EQ(Column(2), (QStringList{"1", "2"}));
  Exec(QStringLiteral("INSERT INTO QUARLO_MES_SDMTAB01 (INVID, SMPID, CL) VALUES ('%1', 1, 5)").arg(Invid(1)));
  Holder->RefreshSMPIds(*FDB, *Sdm, QStringList{"1"}, 0);
  EXPECT_EQ(Column(2), (QStringList{"2", "1"}));  // replaced, appended at the end
  EXPECT_EQ(Column(8), (QStringList{"", "5"}));
  EXPECT_THROW(Holder->RefreshSMPIds(*FDB, *Sdm, QStringList{"1 OR 1=1"}, 0), EQuarloError);
}

TEST_P(LiveMesdata, TheCollectionFindsHoldersWhateverTheCase) {
  auto all = TGClass_DBData_DataTypes::CreateRuntime();
  EXPECT_EQ(all->FindMesdataDataType(QStringLiteral("SDM")), nullptr);
  TGClass_DBData_DataType* h = all->NeedMesdataDataType(*Sdm, true);
  EXPECT_EQ(all->NeedMesdataDataType(*Sdm, false), h);
  EXPECT_EQ(all->FindMesdataDataType(QStringLiteral("sdm")), h);
  EXPECT_EQ(h->LoadedDataTypeTable()->TableStructure()->FieldDefs()->Count(), 10);
  EXPECT_FALSE(all->HasLoadedMesdataDataType(QStringLiteral("SDM")));
  EXPECT_EQ(all->FindLoadedMesdataDataType(QStringLiteral("SDM")), nullptr);
  Registry({{1, Invid(1), Day(2024, 1, 1), "", "SDM"}});
  h->LoadDataType(*FDB, *Sdm, Invid(1), 0);
  EXPECT_TRUE(all->HasLoadedMesdataDataType(QStringLiteral("Sdm")));
  EXPECT_EQ(all->FindLoadedMesdataDataType(QStringLiteral("SDM")), h);
  h->InitDataTypeInfoLoader(*Sdm, *FDB, {Invid(1)});
  EXPECT_TRUE(h->ShowMesEditTimeLineRuler());
  all->UnloadMesdataDataTypes();
  EXPECT_FALSE(h->StateLoaded);
  EXPECT_FALSE(h->ShowMesEditTimeLineRuler());
}

TEST_P(LiveMesdata, TheLoadersReadsCountAndDateTheSamples) {
  const TDateTime d = Day(2024, 3, 5);
  Registry({{1, Invid(1), d, "10:00", "SDM"},
            {2, Invid(1), d + 1, "11:00", "SDM"},
            {3, Invid(2), d + 3, "", "SDM"},
            {4, Invid(2), d + 9, "", "LDM"}});
  TMesdataIntervalDatabaseReads reads(*FDB, *Sdm);
  // A background step keeps neither the busy cursor nor the SQL log, and restores both.
  reads.SuspendForBackground(true);
  EXPECT_FALSE(Link().ShowQXOCursor());
  EXPECT_TRUE(Link().Logger().Suspended());
  reads.SuspendForBackground(false);
  EXPECT_TRUE(Link().ShowQXOCursor());
  EXPECT_FALSE(Link().Logger().Suspended());
  qint32 count = 0;
  TDateTime mn = 0, mx = 0;
  ASSERT_TRUE(reads.ReadStatistics({Invid(1), Invid(2)}, count, mn, mx));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(qRound64(mn), qRound64(d));
  EXPECT_EQ(qRound64(mx), qRound64(d + 3));
  EXPECT_FALSE(reads.ReadStatistics({Invid(7)}, count, mn, mx));
  EXPECT_EQ(reads.CountTimeRange({Invid(1), Invid(2)}, d, d + 3), 2);  // the end is not in the range
  EXPECT_EQ(reads.CountTimeRange({Invid(1), Invid(2)}, d + 1, d + 4), 2);
  std::vector<TDateTime> dates;
  reads.ReadIntervalDates({Invid(1), Invid(2)}, d + 1, d + 4, dates);
  ASSERT_EQ(dates.size(), 2u);
  std::sort(dates.begin(), dates.end());
  EXPECT_NEAR(dates[0], d + 1 + 11.0 / 24, 1e-6);
  EXPECT_NEAR(dates[1], d + 3, 1e-6);

  // A data type with time stamps switches only copies of the registry's definitions.
  TGClass_MeasurementDataType* stamped = DataType("STP", 1u << 18, {{"X", "N", 20}});
  ASSERT_TRUE(stamped->INFO_UseTimeStamp());
  const TGClass_FieldDef* smpdate = FDB->DatabaseStructures()
                                        ->TableStructureByDescriptor(QStringLiteral("MESREG"))
                                        ->FieldDefs()
                                        ->FindFieldDef(QStringLiteral("SMPDATE"));
  const QString before = smpdate->Field_Type();
  TMesdataIntervalDatabaseReads stampReads(*FDB, *stamped);
  stampReads.CountTimeRange({Invid(1)}, d, d + 10);
  dates.clear();
  stampReads.ReadIntervalDates({Invid(1)}, d, d + 10, dates);
  EXPECT_EQ(smpdate->Field_Type(), before);
}

// The merge of value rows runs the event loop now and then, not for every row: a cancel raised
// from an event once values are being merged still stops the load, and nothing stays loaded.
TEST_P(LiveMesdata, ACancelFromAnEventDuringTheValueMergeStopsTheLoad) {
  const int count = 1200;
  QList<TSample> samples;
  QString values;
  for (int i = 1; i <= count; ++i) {
    samples.append({i, Invid(1), Day(2024, 3, 5), "", "LDM"});
    values += QStringLiteral("%1('%2', %3, 'LDM00007', %3)").arg(i == 1 ? QString() : QStringLiteral(","), Invid(1)).arg(i);
  }
  Registry(samples);
  Exec(QStringLiteral("INSERT INTO QUARLO_MES_LDMVAL01 (INVID, SMPID, PARAM_DESC, MESVALUE) VALUES ") + values);
  const int wert = Ldm->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("WERT"));
  ASSERT_EQ(wert, 8);
  // An event that posts itself again each time it runs and raises the cancel once a value
  // has reached a loaded record; a merge that never runs the event loop never sees it.
  bool stop = false;
  std::function<void()> watch = [&] {
    if (stop) return;
    const TGClass_Table* t = Holder->LoadedDataTypeTable();
    for (int i = 0; t && i < t->RecordCount(); ++i)
      if (!t->GetRecord(i)->GetValue(wert).isEmpty()) {
        ActionCancelRequested = true;
        return;
      }
    QMetaObject::invokeMethod(QCoreApplication::instance(), watch, Qt::QueuedConnection);
  };
  QMetaObject::invokeMethod(QCoreApplication::instance(), watch, Qt::QueuedConnection);
  Holder->LoadDataType(*FDB, *Ldm, Invid(1), 0);
  const bool cancelled = ActionCancelRequested;
  stop = true;
  QCoreApplication::processEvents();
  ActionCancelRequested = false;
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(Holder->StateLoaded);
  EXPECT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), 0);

  // Without a cancel the same load merges every row.
  Holder->LoadDataType(*FDB, *Ldm, Invid(1), 0);
  ASSERT_TRUE(Holder->StateLoaded);
  ASSERT_EQ(Holder->LoadedDataTypeTable()->RecordCount(), count);
  const QStringList merged = Column(wert);
  EXPECT_EQ(merged.count(QString()), 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveMesdata,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });

TEST(ComplexDataTypeRecords, SubRecordsOfTheSelectedMastersAreCollected) {
  auto sub = TGClass_MeasurementDataType::CreateRoot();
  sub->SetDescriptor(QStringLiteral("SUB"));
  sub->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Detail"));
  auto masters = TGClass_DBData_DataType::CreateRuntime();
  auto details = TGClass_DBData_DataType::CreateRuntime();
  for (const char* smpid : {"1", "2", "3"}) masters->LoadedDataTypeTable()->AppendRecord()->SetValue(2, QLatin1String(smpid));
  for (const auto& [smpid, parent] : QList<std::pair<const char*, const char*>>{{"10", "1"}, {"11", "3"}, {"12", "2"}, {"13", "1"}}) {
    TGClass_Record* r = details->LoadedDataTypeTable()->AppendRecord();
    r->SetValue(2, QLatin1String(smpid));
    r->SetValue(6, QLatin1String(parent));
  }
  TComplexDataTypeRecordReferences refs;
  EXPECT_TRUE(refs.InfoMsg.isEmpty());
  const QList<TGClass_Record*> selected{masters->LoadedDataTypeTable()->GetRecord(0),
                                        masters->LoadedDataTypeTable()->GetRecord(2)};
  TComplexDataTypeRecords* e = refs.AddSubDataType(*sub, *details, selected);
  ASSERT_EQ(e->RecordReferences.size(), 3);
  EXPECT_EQ(e->RecordReferences[0]->GetValue(2), QStringLiteral("10"));
  EXPECT_EQ(e->RecordReferences[1]->GetValue(2), QStringLiteral("11"));
  EXPECT_EQ(e->RecordReferences[2]->GetValue(2), QStringLiteral("13"));
  EXPECT_EQ(refs.TotalRecordCount, 3);
  EXPECT_TRUE(refs.InfoMsg.startsWith(QStringLiteral("Detail: 3 "))) << refs.InfoMsg.toStdString();
  EXPECT_TRUE(refs.InfoMsg.endsWith(u'\n'));
  EXPECT_EQ(refs.FindDataType(QStringLiteral("sub")), e);
  EXPECT_EQ(refs.FindDataType(QStringLiteral("OTHER")), nullptr);
  // No matching record: an entry, no text.
  const QString before = refs.InfoMsg;
  refs.AddSubDataType(*sub, *details, {});
  EXPECT_EQ(refs.InfoMsg, before);
  EXPECT_EQ(refs.Count(), 2);
  // Freeing the list leaves the holder's records alone.
  EXPECT_EQ(details->LoadedDataTypeTable()->RecordCount(), 4);
}
