// Copying an object's measurements and converting a data type's model, live on every test
// server: INVIDs, SMPIDs and GUIDs of copies within one database and into another one,
// data types the destination lacks, complex masters with their details, and the conversions
// with their refusals, the data type without records and the cancel; a complex copy takes
// its numbers under the lock of new SMPIDs.
#include <gtest/gtest.h>

#include "../support/ProgressDouble.h"
#include "DBDataMeasurementsBulkSupport.h"
#include "base/Codes.h"
#include "base/FakeDialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "project/TG_Databases.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <chrono>
#include <thread>

namespace {
// The enumerator is a bit position, so the option mask is one shifted by it. With this bit the
// writer takes new SMPIDs itself; with 0, as Write passes, the records keep theirs.
constexpr TMESSaveOptions NewSMPIDs = 1u << msop_NewSMPID;
// Bit 17 of a data type's options. It is combined by OR with 4, the bit of the large data model
// (LDM). The tests that set it call MEASUREMENTS_DataTypeCheckMESREGExtension before they touch
// QUARLOGUID.
constexpr quint32 GUIDs = 1u << 17;

// Fixture for copies and conversions on one test server. Write puts source records into a
// database, SecondDatabase opens further destinations, and Rows and AllColumns read those back.
// The source is the base fixture's FDB and the calls under test go through its Writer.
class LiveCopyConvert : public LiveMeasurementWrite {
 protected:
  // Records of a data type written as they are given (SMPID, object, suffix, value of field 8).
  void Write(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
             const QList<std::tuple<int, int, QString, QString>>& ARows, const QString& AProject = "P00001") {
    auto table = Table(ADataType);
    // Field 0 is overwritten after Record has filled the row, because the INVID must carry
    // AProject. An empty value leaves field 8 unset, so the record is written without its first
    // parameter.
    for (const auto& [smpid, object, suffix, value] : ARows) {
      TGClass_Record* r = Record(*table, object, suffix, smpid);
      r->SetValue(0, Invid(object, suffix, AProject));
      if (!value.isEmpty()) r->SetValue(8, value);
    }
    // Option 0 keeps the SMPIDs of the rows, so callers must choose numbers that are still free in
    // the database. In this mode no registry row comes from the writer, which is why the loop
    // below adds exactly one for each record.
    auto writer = TGClass_DBData_Measurements::CreateRoot();
    writer->InsertMesTableData(ADatabase, ADataType, *table, 2393, 0);
    // The registry rows of kept SMPIDs, as the import writes them.
    for (int i = 0; i < table->RecordCount(); ++i) {
      // Fields 2 and 0 are SMPID and INVID. PARSMPID and QUARLOGUID are left out of the insert;
      // tests that need them set them afterwards with an UPDATE on the SMPID.
      const TGClass_Record* r = table->GetRecord(i);
      ADatabase.QXODatabase()->ExecuteSQL(
          QStringLiteral("INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, INV_TYPE, DAT_TYPE, SMPNAME) VALUES (%1, '%2', "
                         "'PRB', '%3', 'S')")
              .arg(r->GetValue(2), r->GetValue(0), ADataType.Descriptor()));
    }
  }
  // A second project database (AName) on another private database of the same server.
  TGClass_Database* SecondDatabase(const QString& AName = QStringLiteral("LIVE2")) {
    // The server database is kept in FSecondServers because the TGClass_Database returned here
    // stays connected to it after this function ends. A test may call this several times, each
    // time with another name.
    FSecondServers.push_back(std::make_unique<TTestDatabase>(GetParam()));
    // The connection string has to be in the registry under AName before AddDatabase, which is
    // given the name but no connection string.
    RegWriteString(QStringLiteral("Database"), AName, QStringLiteral("FireDACConnection"),
                   FSecondServers.back()->ConnectionString());
    FApp->GetDatabases()->AddDatabase(FDC_DataBase, AName, QString(), true);
    TGClass_Database* db = FApp->GetDatabases()->FindDataBase(AName);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and null is returned. Callers follow up with ASSERT_NE before they use the pointer.
    EXPECT_NE(db, nullptr);
    if (!db) return nullptr;
    db->QXODatabase()->QXO_OpenConfigDataBase(true);
    db->STRUCTURE_PrepareDatabase();
    db->MEASUREMENTS_LoadSystemData();
    return db;
  }
  QStringList Rows(TGClass_Database& ADatabase, const QString& ASQL) {
    TStringList list;
    ADatabase.QXODatabase()->ReadFieldValues(ASQL, list);
    return list.ToStringList();
  }
  // Every column of every row, joined.
  static QStringList AllColumns(TGClass_Database& ADatabase, const QString& ASQL) {
    // A failed query returns its error text as the only row, so it cannot be taken for an empty
    // table.
    QSqlQuery q(ADatabase.QXODatabase()->NativeFDConnection());
    if (!q.exec(ASQL)) return {QStringLiteral("error: ") + q.lastError().text()};
    QStringList out;
    while (q.next()) {
      QStringList values;
      // The column count comes from the result itself, so SELECT * works whatever parameters the
      // data type has. A row with SMPID 41 begins with "41|".
      for (int c = 0; c < q.record().count(); ++c) values << q.value(c).toString();
      out << values.join(u'|');
    }
    return out;
  }
  void TearDown() override {
    // The base goes first, while the private databases of the second servers still exist. Clearing
    // them earlier would pull them away from under databases that FApp may still hold open.
    LiveMeasurementWrite::TearDown();
    FSecondServers.clear();
  }
  // Owns the private databases behind SecondDatabase until the end of the test.
  std::vector<std::unique_ptr<TTestDatabase>> FSecondServers;
};
}  // namespace

TEST_P(LiveCopyConvert, AnObjectWithoutMeasurementsCopiesNothing) {
  TGClass_MeasurementDataType* dt = DataType("SDM", 0, {{"CL", "N", 1}});
  ObjectTypeWith(*FDB, {"SDM"});
  Write(*FDB, *dt, {{1, 2, "PRB001", "5"}});  // another object
  // The arguments are source and destination database, object type, source and destination
  // project, source and destination object number, the list of object types and the options.
  // Object 1 has no records, so the single row of object 2 must remain the only one.
  Writer->COMPLEX_CopyObjectMeasurements(*FDB, *FDB, "BOHRUNG", "P00001", "P00001", 1, 3, nullptr, 0);
  EXPECT_EQ(Count("MESREG"), 1);
  EXPECT_EQ(Count("SDMTAB01"), 1);
}

TEST_P(LiveCopyConvert, WithinOneDatabaseCopiesGetNewSMPIDsNewGUIDsAndTheDestinationINVID) {
  TGClass_MeasurementDataType* sdm = DataType("SDM", GUIDs, {{"CL", "N", 1}});
  TGClass_MeasurementDataType* ldm = DataType("LDM", 4, {{"W", "N", 1}});
  // Comes before the UPDATE below, which writes the registry's QUARLOGUID column.
  FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*sdm);
  ObjectTypeWith(*FDB, {"SDM", "LDM"});
  // "_" of a project identifier is no wildcard: P_0001 is not PX0001.
  Write(*FDB, *sdm, {{1, 1, "PRB001", "1"}, {2, 1, "PRB002", "2"}, {3, 1, "PRB001", "3"}}, "P_0001");
  Write(*FDB, *sdm, {{4, 1, "PRB009", "9"}}, "PX0001");
  Write(*FDB, *ldm, {{5, 1, "PRB001", "7"}}, "P_0001");
  // SMPIDs 1 to 4 are the SDM records and get G1 to G4. Record 5 is of LDM, whose options lack the
  // GUID bit, and gets none.
  for (int smpid = 1; smpid <= 4; ++smpid)
    Exec(QStringLiteral("UPDATE QUARLO_MES_MESREG SET QUARLOGUID = 'G%1' WHERE SMPID = %1").arg(smpid));
  const QStringList sourceGuids = Values("SELECT QUARLOGUID FROM QUARLO_MES_MESREG WHERE DAT_TYPE = 'SDM' ORDER BY SMPID");

  TProgressDouble progress;
  Writer->COMPLEX_CopyObjectMeasurements(*FDB, *FDB, "BOHRUNG", "P_0001", "P00002", 1, 5, nullptr, 0);
  // An INVID is the project id, the object number in four digits and the suffix: P00002, 0005 and
  // PRB001 make P000020005PRB001. The pattern therefore finds the copies of object 5 and not the
  // sources under P_0001.
  const QString where = QStringLiteral("INVID LIKE 'P000020005%'");
  EXPECT_EQ(Values("SELECT INVID FROM QUARLO_MES_MESREG WHERE " + where + " ORDER BY SMPID"),
            (QStringList{"P000020005PRB001", "P000020005PRB001", "P000020005PRB001", "P000020005PRB002"}))
      << "LDM first, then SDM in record order; characters 11 to 16 stay";
  // The highest number before the copy is 5, so the four copies take 6 to 9. LDM gets 6. The SDM
  // records 1 and 3 share PRB001 and get 7 and 8, and record 2 with PRB002 gets 9.
  EXPECT_EQ(Values("SELECT SMPID FROM QUARLO_MES_MESREG WHERE " + where + " ORDER BY SMPID"),
            (QStringList{"6", "7", "8", "9"}));
  const QStringList copiedGuids =
      Values("SELECT QUARLOGUID FROM QUARLO_MES_MESREG WHERE DAT_TYPE = 'SDM' AND " + where + " ORDER BY SMPID");
  ASSERT_EQ(copiedGuids.size(), 3);
  // Within one database a GUID must stay unique, so a copy may carry neither an empty one nor one
  // of G1 to G4. The list of source GUIDs was read before the copy, so it holds no new ones.
  for (const QString& g : copiedGuids) {
    EXPECT_FALSE(g.isEmpty());
    EXPECT_FALSE(sourceGuids.contains(g)) << g.toStdString();
  }
  EXPECT_EQ(Values("SELECT CL FROM QUARLO_MES_SDMTAB01 WHERE " + where + " ORDER BY SMPID").size(), 3);
  EXPECT_EQ(Values("SELECT MESVALUE FROM QUARLO_MES_LDMVAL01 WHERE " + where).value(0).toDouble(), 7.0);
  EXPECT_EQ(Count("MESREG", "INVID LIKE 'PX0001%'"), 1) << "the other project's record is not copied";
  EXPECT_EQ(Count("MESREG", "SMPID <= 5"), 5);  // the sources stay
  EXPECT_EQ(progress.CaptionID, 2393);

  // Within one object nothing of the INVID changes.
  Writer->COMPLEX_CopyObjectMeasurements(*FDB, *FDB, "BOHRUNG", "P00002", "P00002", 5, 5, nullptr, 0);
  // Source and destination object are the same here, so the four copies repeat the INVIDs of the
  // four rows they come from, and the pattern finds 4 + 4 = 8. Only the SMPIDs tell them apart.
  EXPECT_EQ(Count("MESREG", where), 8);
}

// An object's measurements copied between a project stored with a short id ("AB12": its
// INVIDs have 14 characters) and one of six characters, either way, one object at a time
// within the database and as a set into another one: the record code and sub number follow
// the destination's project id and object number.
TEST_P(LiveCopyConvert, ShortProjectIdsOnEitherSideKeepTheRecordCodeAndSubNumber) {
  TGClass_MeasurementDataType* sdm = DataType("SDM", 0, {{"CL", "N", 1}});
  ObjectTypeWith(*FDB, {"SDM"});
  // The short ids as the databases' project lists note them.
  NoteProjectID(QStringLiteral("AB12"));
  // The length of the project id decides where the object number stands: in AB120001PRB001 it is
  // characters 5 to 8, in P000010002PRB003 characters 7 to 10. Cutting at fixed positions would
  // split one of the two wrongly.
  NoteProjectID(QStringLiteral("CD34"));
  Write(*FDB, *sdm, {{1, 1, "PRB001", "1"}, {2, 1, "PRB002", "2"}}, "AB12");
  Write(*FDB, *sdm, {{3, 2, "PRB003", "3"}}, "P00001");
  TGClass_Database* other = SecondDatabase();
  ASSERT_NE(other, nullptr);
  // The destination needs the data type in its own description and its tables in place before the
  // copy, since these calls pass option 0, with which a lacking type is not added.
  other->MEASUREMENTS_CheckDataTypeStructures(
      *DataTypeIn(*other->MeasurementDescription(), "SDM", 0, {{"CL", "N", 1}}));
  ObjectTypeWith(*other, {"SDM"});
  // From short to long, long to short, and short to short. The third case goes to object 8 rather
  // than 7, so that its pattern CD340008% does not find the copy made by the second case.
  const struct {
    const char* From;
    qint32 FromObject;
    const char* To;
    qint32 ToObject;
    QStringList Expected;
  } cases[] = {{"AB12", 1, "P00002", 5, {"P000020005PRB001", "P000020005PRB002"}},
               {"P00001", 2, "CD34", 7, {"CD340007PRB003"}},
               {"AB12", 1, "CD34", 8, {"CD340008PRB001", "CD340008PRB002"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.From) + " to " + c.To);
    // With an empty suffix Invid returns just the project and object part, for example P000020005,
    // which serves as the prefix for LIKE. The text is used for both databases and already holds
    // the ORDER BY.
    const QString copies = QStringLiteral("INVID LIKE '") + Invid(c.ToObject, QString(), QLatin1String(c.To)) +
                           QStringLiteral("%' ORDER BY INVID");
    Writer->COMPLEX_CopyObjectMeasurements(*FDB, *FDB, "BOHRUNG", QLatin1String(c.From), QLatin1String(c.To),
                                           c.FromObject, c.ToObject, nullptr, 0);
    EXPECT_EQ(Values("SELECT INVID FROM QUARLO_MES_MESREG WHERE " + copies), c.Expected) << "one object";
    EXPECT_EQ(Values("SELECT INVID FROM QUARLO_MES_SDMTAB01 WHERE " + copies), c.Expected) << "one object";
    // True says that the set was copied by this call. On false nothing would be in the other
    // database and the two checks below would compare against empty lists, hence the ASSERT.
    ASSERT_TRUE(Writer->COMPLEX_CopySetMeasurements(*FDB, *other, "BOHRUNG", QLatin1String(c.From),
                                                    QLatin1String(c.To), {{c.FromObject, c.ToObject}}, 0));
    EXPECT_EQ(Rows(*other, "SELECT INVID FROM QUARLO_MES_MESREG WHERE " + copies), c.Expected) << "a set";
    EXPECT_EQ(Rows(*other, "SELECT INVID FROM QUARLO_MES_SDMTAB01 WHERE " + copies), c.Expected) << "a set";
  }
  EXPECT_EQ(Count("MESREG", "SMPID <= 3"), 3);  // the sources stay
}

TEST_P(LiveCopyConvert, IntoAnotherDatabaseGUIDsStayAndValuesFindTheirFieldsByName) {
  TGClass_MeasurementDataType* sdm = DataType("SDM", GUIDs, {{"CL", "N", 1}, {"NA", "N", 2}});
  FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*sdm);
  ObjectTypeWith(*FDB, {"SDM"});
  TGClass_Database* other = SecondDatabase();
  ASSERT_NE(other, nullptr);
  // The destination's data type has its parameters the other way round.
  TGClass_MeasurementDataType* dest =
      DataTypeIn(*other->MeasurementDescription(), "SDM", GUIDs, {{"NA", "N", 2}, {"CL", "N", 1}});
  other->MEASUREMENTS_CheckDataTypeStructures(*dest);
  other->MEASUREMENTS_DataTypeCheckMESREGExtension(*dest);
  ObjectTypeWith(*other, {"SDM"});
  // The row sets the highest SMPID of the destination to 30, so the copy must become 31. The
  // number comes from the destination's registry and not from the source.
  other->QXODatabase()->ExecuteSQL("INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, DAT_TYPE) VALUES (30, 'P000090009PRB001', 'SDM')");
  auto table = Table(*sdm);
  TGClass_Record* r = Record(*table, 1, "PRB001");
  // In the source, field 8 is CL and field 9 is NA; in the destination the two are swapped. A copy
  // by position would store 2.5 in CL and 1.5 in NA, and the last two checks would show it.
  r->SetValue(8, "1.5");
  r->SetValue(9, "2.5");
  // Field 7 holds the GUID. The record goes through InsertMesTableData with new SMPIDs rather than
  // through Write, whose registry insert has no GUID column.
  r->SetValue(7, "{source-guid}");
  Writer->InsertMesTableData(*FDB, *sdm, *table, 2393, NewSMPIDs);

  Writer->COMPLEX_CopyObjectMeasurements(*FDB, *other, "BOHRUNG", "P00001", "P00003", 1, 2, nullptr, 0);
  EXPECT_EQ(Rows(*other, "SELECT SMPID FROM QUARLO_MES_MESREG WHERE INVID = 'P000030002PRB001'"), QStringList{"31"});
  // Into another database the GUID is kept as it is, whereas a copy within one database gets a new
  // one.
  EXPECT_EQ(Rows(*other, "SELECT QUARLOGUID FROM QUARLO_MES_MESREG WHERE SMPID = 31"), QStringList{"{source-guid}"});
  EXPECT_EQ(Rows(*other, "SELECT CL FROM QUARLO_MES_SDMTAB01 WHERE SMPID = 31").value(0).toDouble(), 1.5);
  EXPECT_EQ(Rows(*other, "SELECT NA FROM QUARLO_MES_SDMTAB01 WHERE SMPID = 31").value(0).toDouble(), 2.5);
}

// The measurements of a set of objects copied at once into another database, beside the
// copy of each object in turn into a third one: the same registry rows (SMPIDs, INVIDs,
// names, dates, GUIDs) and values, for both data models; the records of an object not in
// the set and of another project stay behind. Records of two data types are left to the
// copy of each object (their SMPIDs alternate between the types), with nothing written.
TEST_P(LiveCopyConvert, ASetOfObjectsCopiedAtOnceGetsTheRowsOfTheCopyOfEachObject) {
  struct TCase {
    const char* Descriptor;
    quint32 Options;
    const char* Values;
  };
  // Counts the destinations over both data types, so each gets a name of its own: LIVE2 and LIVE3
  // for SDM, LIVE4 and LIVE5 for LDM.
  int run = 0;
  for (const TCase& c : {TCase{"SDM", GUIDs, "TAB01"}, TCase{"LDM", 4u | GUIDs, "VAL01"}}) {
    SCOPED_TRACE(c.Descriptor);
    TGClass_MeasurementDataType* dt = DataType(c.Descriptor, c.Options, {{"CL", "N", 1}, {"NA", "N", 2}});
    FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*dt);
    // The SDM records of the first run are still in FDB during the second, but the destinations of
    // that run are given LDM alone.
    ObjectTypeWith(*FDB, {c.Descriptor});
    // SMPIDs (in the order written) against the objects' order and against the dates within
    // an INVID; object 1 with two INVIDs, object 2 without, object 4 not in the set.
    auto table = Table(*dt);
    const std::tuple<int, const char*, int, const char*> rows[] = {
        {3, "PRB001", 1, "4.5"}, {1, "PRB002", 3, "1.5"}, {1, "PRB001", 2, "2.5"},
        {4, "PRB001", 1, "5.5"}, {1, "PRB001", 1, "3.5"}, {3, "PRB003", 4, "6.5"}};
    // The value is part of the GUID, for example {gSDM-4.5}, so every record can be recognised in
    // the joined rows. Field 4 is the date, field 7 the GUID, and fields 8 and 9 are CL and NA.
    for (const auto& [object, suffix, day, value] : rows) {
      TGClass_Record* r = Record(*table, object, QString::fromLatin1(suffix));
      r->SetValueDate(4, TestDay(2024, 5, day));
      r->SetValue(7, QStringLiteral("{g%1-%2}").arg(QString::fromLatin1(c.Descriptor), QString::fromLatin1(value)));
      r->SetValue(8, QString::fromLatin1(value));
      r->SetValue(9, QStringLiteral("9"));
    }
    // Differs from the records of object 1 with PRB001 in its project, so a selection by object
    // number alone would copy it too.
    TGClass_Record* other = Record(*table, 1, QStringLiteral("PRB001"));
    other->SetValue(0, Invid(1, QStringLiteral("PRB001"), QStringLiteral("P00002")));
    other->SetValue(8, QStringLiteral("7.5"));
    Writer->InsertMesTableData(*FDB, *dt, *table, 2393, NewSMPIDs);
    // Each pair is source and destination object. Object 2 is listed but has no records, and
    // object 4 has a record but is not listed; neither may leave a row in the destination.
    const QList<QPair<qint32, qint32>> objects{{3, 13}, {1, 11}, {2, 12}};  // not in number order
    // Element 0 holds the rows after copying object by object, element 1 those after the copy of
    // the set. The first is the reference for the second.
    QStringList stored[2];
    for (int side = 0; side < 2; ++side) {
      TGClass_Database* destination = SecondDatabase(QStringLiteral("LIVE%1").arg(++run + 1));
      ASSERT_NE(destination, nullptr);
      TGClass_MeasurementDataType* d =
          DataTypeIn(*destination->MeasurementDescription(), c.Descriptor, c.Options, {{"CL", "N", 1}, {"NA", "N", 2}});
      destination->MEASUREMENTS_CheckDataTypeStructures(*d);
      destination->MEASUREMENTS_DataTypeCheckMESREGExtension(*d);
      ObjectTypeWith(*destination, {c.Descriptor});
      // A registry row before: the new SMPIDs follow it.
      destination->QXODatabase()->ExecuteSQL(
          "INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, DAT_TYPE) VALUES (40, 'P000090009PRB001', 'XYZ')");
      if (side == 0) {
        // The objects are copied in the order of the list, so object 3 takes its two numbers after
        // 40 first, 41 and 42, and object 1 then takes 43 to 45. The copy of the set must number
        // its records in the same order, or the joined texts differ.
        for (const auto& [from, to] : objects)
          Writer->COMPLEX_CopyObjectMeasurements(*FDB, *destination, "BOHRUNG", "P00001", "P00003", from, to, nullptr,
                                                 0);
      } else {
        EXPECT_TRUE(
            Writer->COMPLEX_CopySetMeasurements(*FDB, *destination, "BOHRUNG", "P00001", "P00003", objects, 0));
      }
      stored[side] = AllColumns(*destination, "SELECT SMPID, INVID, SMPNAME, DAT_TYPE, SMPDATE, QUARLOGUID FROM "
                                        "QUARLO_MES_MESREG ORDER BY SMPID");
      // In the large model a record has one row for each parameter, so SMPID alone does not fix
      // the order of the rows. PARAM_DESC is added there to keep the comparison stable; the small
      // model has one row per SMPID.
      stored[side] << AllColumns(*destination, QStringLiteral("SELECT * FROM QUARLO_MES_%1%2 ORDER BY SMPID%3")
                                             .arg(c.Descriptor, c.Values,
                                                  QString::fromLatin1(c.Options & 4 ? ", PARAM_DESC" : "")));
    }
    EXPECT_EQ(stored[1].join(u'\n').toStdString(), stored[0].join(u'\n').toStdString());
    // The registry rows: 40, then object 1's three and object 3's two.
    const QStringList registry = stored[0].mid(0, 6);
    // The first six entries of the list are the registry rows, 1 + 3 + 2, and the value rows
    // follow. The counts need this cut, while the checks for absent objects below search registry
    // and values together.
    EXPECT_EQ(registry.filter(QStringLiteral("P000030011")).size(), 3) << stored[0].join(u'\n').toStdString();
    EXPECT_EQ(registry.filter(QStringLiteral("P000030013")).size(), 2);
    EXPECT_TRUE(stored[0].filter(QStringLiteral("P000030012")).isEmpty());
    EXPECT_TRUE(stored[0].filter(QStringLiteral("P000030014")).isEmpty());
    EXPECT_TRUE(stored[0].filter(QStringLiteral("P00002")).isEmpty());
  }
  // Both data types now hold records of object 1: the set is left to the copy of each object.
  TGClass_Database* destination = SecondDatabase(QStringLiteral("LIVE9"));
  ASSERT_NE(destination, nullptr);
  for (const char* descriptor : {"SDM", "LDM"}) {
    TGClass_MeasurementDataType* d = DataTypeIn(*destination->MeasurementDescription(), descriptor, 0, {{"CL", "N", 1}});
    destination->MEASUREMENTS_CheckDataTypeStructures(*d);
  }
  ObjectTypeWith(*destination, {"SDM", "LDM"});
  // False tells the caller to copy each object by itself. It is an answer and not an error, and
  // the destination must still be untouched when it comes.
  EXPECT_FALSE(Writer->COMPLEX_CopySetMeasurements(*FDB, *destination, "BOHRUNG", "P00001", "P00003", {{1, 11}}, 0));
  EXPECT_EQ(Rows(*destination, "SELECT COUNT(*) FROM QUARLO_MES_MESREG"), QStringList{"0"});
  EXPECT_FALSE(Writer->COMPLEX_CopySetMeasurements(*FDB, *FDB, "BOHRUNG", "P00001", "P00003", {{1, 11}}, 0));
}

TEST_P(LiveCopyConvert, ADataTypeTheDestinationLacksIsAddedOnlyWhenAskedWithObjectTypes) {
  TGClass_MeasurementDataType* sdm = DataType("SDM", 0, {{"CL", "N", 1}});
  ObjectTypeWith(*FDB, {"SDM"});
  TGClass_Database* other = SecondDatabase();
  ASSERT_NE(other, nullptr);
  // The object type exists in the destination but has no data types assigned.
  ObjectTypeWith(*other, {});
  Write(*FDB, *sdm, {{1, 1, "PRB001", "4"}});
  const QStringList types{"BOHRUNG"};
  struct TCase {
    TAddObjectOptions Options;
    const QStringList* ObjectTypes;
    bool Added;
  };
  // The case that adds the type has to stay last: once SDM is in the destination's description,
  // the check for a lacking type would fail in any case after it. The option alone and the list
  // alone each leave the type out.
  for (const TCase& c : {TCase{0, &types, false}, TCase{MeasurementOption_SkipEmptyDataTypes, nullptr, false},
                         TCase{MeasurementOption_SkipEmptyDataTypes, &types, true}}) {
    Writer->COMPLEX_CopyObjectMeasurements(*FDB, *other, "BOHRUNG", "P00001", "P00001", 1, 1, c.ObjectTypes, c.Options);
    EXPECT_EQ(other->MeasurementDescription()->DATATYPE_ROOT_FindDataType("SDM") != nullptr, c.Added);
  }
  // The three calls copy the same record, yet the registry holds a single row. So a copy for which
  // the data type is lacking skips the record without writing a registry row.
  EXPECT_EQ(Rows(*other, "SELECT CL FROM QUARLO_MES_SDMTAB01").value(0).toDouble(), 4.0);
  EXPECT_EQ(Rows(*other, "SELECT INVID FROM QUARLO_MES_MESREG"), QStringList{Invid(1)});
}

TEST_P(LiveCopyConvert, AComplexCopiesMasterByMasterTheRootHoldingTheHighestNumber) {
  // The last argument is the master type, which gives the chain ROO, SUB, SSB. Only ROO is
  // assigned to the object type below; the details are reached through their masters.
  TGClass_MeasurementDataType* root = DataType("ROO", 0, {{"CL", "N", 1}});
  TGClass_MeasurementDataType* sub = DataType("SUB", 4, {{"W", "N", 2}}, root);
  TGClass_MeasurementDataType* subsub = DataType("SSB", 4, {{"V", "N", 3}}, sub);
  for (TGClass_MeasurementDataType* d : {root, sub, subsub}) FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*d);
  ObjectTypeWith(*FDB, {"ROO"});
  // A master (1) with details D1 (2, holding E1 = 4) and D2 (3); a second master 5 without.
  Write(*FDB, *root, {{1, 1, "PRB001", "10"}, {5, 1, "PRB002", "50"}});
  Write(*FDB, *sub, {{2, 1, "PRB001", "20"}, {3, 1, "PRB001", "30"}});
  Write(*FDB, *subsub, {{4, 1, "PRB001", "40"}});
  // Write leaves PARSMPID empty, so the tree of records is built here: 2 and 3 belong to 1, and 4
  // belongs to 2. Records 1 and 5 keep no parent and are the masters.
  Exec("UPDATE QUARLO_MES_MESREG SET PARSMPID = 1 WHERE SMPID IN (2, 3)");
  Exec("UPDATE QUARLO_MES_MESREG SET PARSMPID = 2 WHERE SMPID = 4");
  // An unrelated row with the highest number, so that the first free SMPID is 500 and the copies
  // cannot be confused with numbers 1 to 5.
  Exec("INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, DAT_TYPE) VALUES (499, 'P000090009PRB001', 'XYZ')");

  // F below is the first free number and N the count of details under the master. The master takes
  // F + N, and the numbers then run down through the tree, each detail followed by its own
  // details. The next master starts anew at 504 with N = 0.
  Writer->COMPLEX_CopyObjectMeasurements(*FDB, *FDB, "BOHRUNG", "P00001", "P00001", 1, 2, nullptr, 0);
  // F = 500, N = 3: the master 503, D1 502, E1 501, D2 500; then the second master alone.
  const QString copies = QStringLiteral("INVID LIKE 'P000010002%'");
  EXPECT_EQ(Values("SELECT SMPID FROM QUARLO_MES_MESREG WHERE " + copies + " ORDER BY SMPID"),
            (QStringList{"500", "501", "502", "503", "504"}));
  EXPECT_EQ(Values("SELECT DAT_TYPE FROM QUARLO_MES_MESREG WHERE " + copies + " ORDER BY SMPID"),
            (QStringList{"SUB", "SSB", "SUB", "ROO", "ROO"}));
  // The parents must be the new numbers: 500 and 502 point to the master 503, and 501 points to
  // 502. The masters 503 and 504 have none and drop out of the list.
  EXPECT_EQ(Values("SELECT PARSMPID FROM QUARLO_MES_MESREG WHERE " + copies + " AND PARSMPID IS NOT NULL ORDER BY SMPID"),
            (QStringList{"503", "502", "503"}));
  // 501 is the copy of record 4 with 40, and 504 the copy of record 5 with 50. This ties the new
  // numbers to the right values and not only to the right types.
  EXPECT_EQ(Values("SELECT MESVALUE FROM QUARLO_MES_SSBVAL01 WHERE SMPID = 501").value(0).toDouble(), 40.0);
  EXPECT_EQ(Values("SELECT CL FROM QUARLO_MES_ROOTAB01 WHERE SMPID = 504").value(0).toDouble(), 50.0);
  EXPECT_EQ(Count("MESREG", "INVID LIKE 'P000010001%'"), 5) << "the sources stay";
}

TEST_P(LiveCopyConvert, AComplexCopyWaitsForTheOtherConnectionsNumbersBeforeTakingItsOwn) {
  if (GetParam() == TTestServer::SQLite) GTEST_SKIP() << "a file database of one connection takes no lock";
  TGClass_MeasurementDataType* root = DataType("ROO", 0, {{"CL", "N", 1}});
  TGClass_MeasurementDataType* sub = DataType("SUB", 4, {{"W", "N", 2}}, root);
  for (TGClass_MeasurementDataType* d : {root, sub}) FDB->MEASUREMENTS_DataTypeCheckMESREGExtension(*d);
  ObjectTypeWith(*FDB, {"ROO"});
  Write(*FDB, *root, {{1, 1, "PRB001", "10"}});
  Write(*FDB, *sub, {{2, 1, "PRB001", "20"}});
  Exec("UPDATE QUARLO_MES_MESREG SET PARSMPID = 1 WHERE SMPID = 2");
  // Another connection holds the lock of new SMPIDs and writes SMPID 500, but commits only
  // once the copy is seen waiting for the lock: the copy's numbers then follow it.
  std::atomic<bool> sawWaiter{false};
  std::thread other = HoldSMPIDLockUntilAWriterWaits(500, QStringLiteral("XYZ"), sawWaiter);
  QString failure;
  // An exception must not leave the test before the join below, since destroying a std::thread
  // that is still joinable ends the whole program. Its text is kept and checked after the join.
  try {
    Writer->COMPLEX_CopyObjectMeasurements(*FDB, *FDB, "BOHRUNG", "P00001", "P00001", 1, 2, nullptr, 0);
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  other.join();
  EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
  // Without the wait the copy would have seen 2 as the highest number and taken 3 for the detail
  // and 4 for the master. Numbers that follow 500 show that they were read after the other
  // connection had committed.
  EXPECT_TRUE(sawWaiter) << "the copy waited for the lock";
  // F = 501, N = 1: the master 502, its detail 501.
  EXPECT_EQ(Values("SELECT SMPID FROM QUARLO_MES_MESREG WHERE INVID LIKE 'P000010002%' ORDER BY SMPID"),
            (QStringList{"501", "502"}));
  EXPECT_EQ(Values("SELECT PARSMPID FROM QUARLO_MES_MESREG WHERE SMPID = 501"), QStringList{"502"});
}

TEST_P(LiveCopyConvert, ConversionsMoveTheRecordsAndKeepTheirSMPIDs) {
  // Dialogs are switched on so that messages are shown at all, and TFakeDialogs then collects them
  // in Messages.
  SetNoDialogs(false);
  TFakeDialogs dialogs;
  // A parameter without identifier and one repeating another get new ones first.
  TGClass_MeasurementDataType* dt = DataType("CNV", 0, {{"CL", "N", 0}, {"NA", "N", 3}, {"MG", "N", 3}, {"BEM", "C", 9}});
  FDB->MEASUREMENTS_DATTYPES(tecmd_insert, *dt);
  FDB->MEASUREMENTS_MESSTRS(tecmd_insert, *dt);
  Write(*FDB, *dt, {{7, 1, "PRB001", "1"}, {8, 1, "PRB002", "2"}});
  // Record 8 now has CL, NA, MG and the text BEM, while record 7 has only CL. The different
  // filling shows below how empty columns are converted.
  Exec("UPDATE QUARLO_MES_CNVTAB01 SET NA = 5, MG = 6, BEM = 'x' WHERE SMPID = 8");

  // Already in the target model: nothing happens.
  EXPECT_FALSE(Writer->ConvertDataModel(*FDB, *dt, mdmc_toSDM));
  // False also means that there was nothing to convert, so the model is checked as well.
  EXPECT_TRUE(dt->Option_SDM());

  ASSERT_TRUE(Writer->ConvertDataModel(*FDB, *dt, mdmc_toLDM));
  EXPECT_TRUE(dt->Option_LDM());
  EXPECT_TRUE(dialogs.Messages.isEmpty());
  EXPECT_FALSE(Link().QXO_TableExists("QUARLO_MES_CNVTAB01"));
  // Each filled number becomes a row: one for record 7 and three for record 8. The empty columns
  // of record 7 give none, and the text goes to the TXT01 table instead.
  EXPECT_EQ(Values("SELECT SMPID FROM QUARLO_MES_CNVVAL01 ORDER BY SMPID, PARAM_DESC"),
            (QStringList{"7", "8", "8", "8"}));
  // CL was defined with identifier 0, and NA and MG both with 3. Had they kept these, NA and MG
  // would share one PARAM_DESC and could not be told apart on the way back.
  const QStringList params = Values("SELECT PARAM_DESC FROM QUARLO_MES_CNVVAL01 WHERE SMPID = 8 ORDER BY PARAM_DESC");
  EXPECT_EQ(params.size(), 3);
  EXPECT_EQ(QSet<QString>(params.begin(), params.end()).size(), 3) << "every parameter has an identifier of its own";
  EXPECT_EQ(Values("SELECT MESTEXT FROM QUARLO_MES_CNVTXT01"), QStringList{"x"});
  EXPECT_EQ(Count("MESREG", "DAT_TYPE = 'CNV'"), 2) << "the registry rows stay";
  // Bit 4 in DAT_OPT is the stored form of Option_LDM. It has to change together with the tables,
  // because it tells which of them hold the records.
  EXPECT_EQ(Values("SELECT DAT_OPT FROM QUARLO_SYS_DATTYPES WHERE DAT_TYPE = 'CNV'").value(0).toInt() & 4, 4);
  EXPECT_FALSE(Writer->ConvertDataModel(*FDB, *dt, mdmc_toLDM));

  // The way back uses the data type as the first conversion left it, including the new
  // identifiers. SMPIDs and the text must come out as they went in.
  ASSERT_TRUE(Writer->ConvertDataModel(*FDB, *dt, mdmc_toSDM));
  EXPECT_TRUE(dt->Option_SDM());
  EXPECT_FALSE(Link().QXO_TableExists("QUARLO_MES_CNVVAL01"));
  EXPECT_EQ(Values("SELECT SMPID FROM QUARLO_MES_CNVTAB01 ORDER BY SMPID"), (QStringList{"7", "8"}));
  EXPECT_EQ(Values("SELECT BEM FROM QUARLO_MES_CNVTAB01 WHERE SMPID = 8"), QStringList{"x"});
  EXPECT_EQ(Values("SELECT DAT_OPT FROM QUARLO_SYS_DATTYPES WHERE DAT_TYPE = 'CNV'").value(0).toInt() & 4, 0);
}

TEST_P(LiveCopyConvert, ADataTypeWithoutRecordsKeepsItsModelAndSaysSo) {
  SetNoDialogs(false);
  TFakeDialogs dialogs;
  TGClass_MeasurementDataType* dt = DataType("EMP", 0, {{"CL", "N", 1}});
  FDB->MEASUREMENTS_DATTYPES(tecmd_insert, *dt);
  // The type has a row in DATTYPES but no records. The call returns false, and both the stored bit
  // and the object in memory keep the old model.
  EXPECT_FALSE(Writer->ConvertDataModel(*FDB, *dt, mdmc_toLDM));
  EXPECT_TRUE(dt->Option_SDM());
  EXPECT_FALSE(Link().QXO_TableExists("QUARLO_MES_EMPVAL01")) << "the new tables are dropped again";
  EXPECT_TRUE(Link().QXO_TableExists("QUARLO_MES_EMPTAB01")) << "the old ones stay";
  EXPECT_EQ(Values("SELECT DAT_OPT FROM QUARLO_SYS_DATTYPES WHERE DAT_TYPE = 'EMP'").value(0).toInt() & 4, 0);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  // simplified() reduces line breaks and runs of blanks to single blanks, so only the wording is
  // compared.
  EXPECT_EQ(dialogs.Messages[0].Text.simplified(), ResStr(5159).simplified());
  EXPECT_EQ(dialogs.Messages[0].Caption, ResStr(3782));
  EXPECT_EQ(dialogs.Messages[0].DlgType, mtInformation);
}

TEST_P(LiveCopyConvert, TooManyColumnsForTheSmallModelShow7985AndMakeNoTable) {
  SetNoDialogs(false);
  TFakeDialogs dialogs;
  QList<std::tuple<QString, QString, int>> params;
  // Every parameter needs a column of its own in the small model, and 2100 are more than SQLite's
  // default limit of 2000 columns.
  for (int i = 1; i <= 2100; ++i) params.append({QStringLiteral("P%1").arg(i), QStringLiteral("N"), i});
  TGClass_MeasurementDataType* dt = DataType("WID", 4, params);
  EXPECT_FALSE(Writer->ConvertDataModel(*FDB, *dt, mdmc_toSDM));
  EXPECT_TRUE(dt->Option_LDM());
  EXPECT_FALSE(Link().QXO_TableExists("QUARLO_MES_WIDTAB01"));
  EXPECT_FALSE(Link().QXO_TableExists("QUARLO_MES_WIDTAB01_"));
  // The data type has no records either, but the error about the columns is the only message, so
  // the notice about missing records does not come on top of it.
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].Caption, ResStr(6255));
  EXPECT_EQ(dialogs.Messages[0].DlgType, mtError);
  EXPECT_TRUE(dialogs.Messages[0].Text.simplified().contains(QStringLiteral("WID data"))) << dialogs.Messages[0].Text.toStdString();
}

TEST_P(LiveCopyConvert, ACancelledConversionDropsTheNewTablesAndKeepsTheModel) {
  SetNoDialogs(false);
  TFakeDialogs dialogs;
  TGClass_MeasurementDataType* dt = DataType("CAN", 4, {{"W", "N", 1}});
  FDB->MEASUREMENTS_DATTYPES(tecmd_insert, *dt);
  Write(*FDB, *dt, {{1, 1, "PRB001", "1"}, {2, 1, "PRB002", "2"}});
  TProgressDouble progress;
  progress.CancelAfter = 1;
  EXPECT_FALSE(Writer->ConvertDataModel(*FDB, *dt, mdmc_toSDM));
  EXPECT_TRUE(dt->Option_LDM());
  EXPECT_FALSE(Link().QXO_TableExists("QUARLO_MES_CANTAB01"));
  EXPECT_FALSE(Link().QXO_TableExists("QUARLO_MES_CANTAB02"));
  // The records stay complete in the old model, and the stored bit 4 below still points to it.
  EXPECT_EQ(Count("CANVAL01"), 2) << "the old tables stay";
  EXPECT_EQ(Values("SELECT DAT_OPT FROM QUARLO_SYS_DATTYPES WHERE DAT_TYPE = 'CAN'").value(0).toInt() & 4, 4);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  // A cancel ends with the same text and caption as a data type without records.
  EXPECT_EQ(dialogs.Messages[0].Text.simplified(), ResStr(5159).simplified());
  EXPECT_EQ(dialogs.Messages[0].Caption, ResStr(3782));
}

TEST_P(LiveCopyConvert, AFailedConversionDropsTheNewTablesAndSaysSo) {
  TGClass_MeasurementDataType* dt = DataType("BAD", 4, {{"T", "C", 1}});
  FDB->MEASUREMENTS_DATTYPES(tecmd_insert, *dt);
  // The value is a text, so it is stored in BADTXT01. It is read again at the end to show that the
  // failed conversion left the old tables alone.
  Write(*FDB, *dt, {{1, 1, "PRB001", QString(30, u'x')}});
  // A parameter row whose identifier is no number: the load fails.
  Exec("INSERT INTO QUARLO_MES_BADVAL01 (INVID, SMPID, PARAM_DESC, MESVALUE) VALUES ('" + Invid(1) + "', 1, 'BADABCDE', 1)");
  // Starts with a category other than the expected one and takes a copy of the caught error, so
  // the checks can stand after the try block.
  EQuarloError error(0, QString(), EC_Unknown, -1);
  try {
    Writer->ConvertDataModel(*FDB, *dt, mdmc_toSDM);
    ADD_FAILURE() << "the conversion raised nothing";
  } catch (const EQuarloError& e) {
    error = e;
  }
  EXPECT_TRUE(error.Errors().contains(ResStr(6046))) << error.Errors().join(u'\n').toStdString();
  EXPECT_EQ(error.ErrorCategorie(), EC_DataStructureError);
  // A failure is raised and not returned as false, yet it must leave the same state as a cancel:
  // old model, no new table, stored bit unchanged.
  EXPECT_TRUE(dt->Option_LDM());
  EXPECT_FALSE(Link().QXO_TableExists("QUARLO_MES_BADTAB01"));
  EXPECT_EQ(Values("SELECT MESTEXT FROM QUARLO_MES_BADTXT01"), QStringList{QString(30, u'x')});
  EXPECT_EQ(Values("SELECT DAT_OPT FROM QUARLO_SYS_DATTYPES WHERE DAT_TYPE = 'BAD'").value(0).toInt() & 4, 4);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveCopyConvert, LiveServers(), LiveServerName);
