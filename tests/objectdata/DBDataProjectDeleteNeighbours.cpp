// A project's deletion beside projects whose ids begin with its id or with which its id begins
// ("AB12" and "AB1200": the identifiers "AB12" + "0001..." begin with "AB1200"), live on every
// test server: the real measurements and documents, each project's rows counted in every table
// the deletion touches before and after; the deleted project's rows go, every other's stay.
#include <QMap>

#include "DBDataObjectCopyFixture.h"
#include "MeasurementFixtureBuilders.h"
#include "project/TG_ObjectDetails.h"

namespace {

class LiveProjectDeleteNeighbours : public LiveObjectCopyTest {
 protected:
  void SetUp() override {
    LiveObjectCopyTest::SetUp();
    if (IsSkipped()) return;
    // The database's own measurements, documents and groups.
    TGClass_DBData_Object::SetObjectMeasurementsCopy(nullptr);
    TGClass_DBData_Object::SetObjectDocuments(nullptr);
    FDB->MEASUREMENTS_LoadSystemData();
    Sdm = AddTestDataType(*FDB->MeasurementDescription(), QStringLiteral("SDM"), nullptr, QStringLiteral("SDM data"));
    AddTestParams(*AddTestParamGroup(*Sdm), {{QStringLiteral("CL"), QStringLiteral("N"), 1}});
    FDB->MEASUREMENTS_CheckDataTypeStructures(*Sdm);
    FDB->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    FDB->PRJMAN_Prepare();
  }
  static QString Invid(const QString& AProjectID, int AObject, const char* ARecord = "PRB001") {
    return AProjectID + QStringLiteral("%1").arg(AObject, 4, 10, QLatin1Char('0')) + QLatin1String(ARecord);
  }
  // A project of that id stored as the system stores one: its registration, its boreholes 1
  // and 2 (registry, general data, layers, history), a filter and a sample of object 1, a
  // stored query, two samples measured on each object, a document of object 1 and one of the
  // project itself.
  void StoreProject(const QString& AID) {
    // Listed first: the index of objects with measurements knows projects by their GUIDs.
    auto* params = AddItemOf<TGClass_ProjectParams>(FDB->ProjectList());
    params->SetPrjID(AID);
    params->SetPrjName(QStringLiteral("Project ") + AID);
    params->SetPrjGUID(QStringLiteral("{GUID-%1}").arg(AID));
    FDB->PRJMAN_HandleProjectParams(tecmd_insert, *params);
    for (int object : {1, 2}) Stored(AID, object, QStringLiteral("{%1-%2}").arg(AID).arg(object));
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("FILREG")) +
             QStringLiteral(" (PRJ_ID, LOCID, INVID, INVNAME) VALUES (?, 1, ?, 'F1')"),
         {AID, Invid(AID, 1, "FIL001")});
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("PRBREG")) +
             QStringLiteral(" (PRJ_ID, LOCID, INVID, INVNAME) VALUES (?, 1, ?, 'P1')"),
         {AID, Invid(AID, 1)});
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("PRJDEFS"), "SYS_") +
             QStringLiteral(" (PRJ_ID, OBJ_ID, OBJ_DESC, OBJ_NAME) VALUES (?, 1, 'LOCQUERY', 'q')"),
         {AID});
    auto table = TGClass_Table::CreateRoot();
    Sdm->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->TableStructureInstance()->FieldDefs(), dtfltp_CompleteTable);
    for (int object : {1, 2})
      for (const char* sample : {"PRB001", "PRB002"}) {
        TGClass_Record* r = table->AppendRecord();
        r->SetValue(0, Invid(AID, object, sample));
        r->SetValue(1, QStringLiteral("PRB"));
        r->SetValue(3, QLatin1String(sample));
        r->SetValue(8, QString::number(object));
      }
    TGClass_DBData_Measurements::CreateRoot()->InsertMesTableData(*FDB, *Sdm, *table, 2393, 1u << msop_NewSMPID);
    for (const QString& invid : {AID + QStringLiteral("0001000000"), QStringLiteral("PROJECT")}) {
      TQuarloPtr<TGClass_DocumentItem> item = TGClass_DocumentItem::CreateRoot();
      item->SetADC_TYPE(QStringLiteral("PDF"));
      item->SetADC_NAME(AID + invid + QStringLiteral(".pdf"));
      item->SetADCLink_PRJID(AID);
      item->SetADCLink_INVID(invid);
      item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("document"));
      item->SetADC_SIZE(8);
      FDB->DOCUMENTS_AddDocument(*item, true);
    }
    // The numbers the project's rows are found by in the tables keyed by them.
    SampleIDs[AID] = Values(*FDB, QStringLiteral("SELECT SMPID FROM ") + Table(QStringLiteral("MESREG"), "MES_") +
                                      QStringLiteral(" WHERE INVID IN (?, ?, ?, ?)"),
                            {Invid(AID, 1), Invid(AID, 1, "PRB002"), Invid(AID, 2), Invid(AID, 2, "PRB002")});
    DocumentIDs[AID] = Values(*FDB, QStringLiteral("SELECT ADC_ID FROM ") + Table(QStringLiteral("ADCLINK"), "ADC_") +
                                        QStringLiteral(" WHERE PRJ_ID = ?"),
                              {AID});
  }
  // The rows of the project in each table the deletion touches, as "table count" lines.
  std::string ProjectHolds(const QString& AID) {
    QStringList out;
    const auto count = [&](const QString& AName, const QString& ATable, const QString& ACondition,
                           const QVariantList& AValues) {
      out << AName + u' ' +
                 Values(*FDB, QStringLiteral("SELECT COUNT(*) FROM ") + ATable + QStringLiteral(" WHERE ") + ACondition,
                        AValues)
                     .join(u',');
    };
    for (const char* table : {"LOC_LOCREG", "LOC_BOGEN", "HIS_BOGEN", "LOC_BOSCH", "LOC_FILREG", "LOC_PRBREG",
                              "SYS_PRJDEFS", "ADC_ADCLINK"})
      count(QLatin1String(table), Link().QXO_GetSchemaPrefixTabName(QLatin1String(table)), QStringLiteral("PRJ_ID = ?"),
            {AID});
    count(QStringLiteral("LOCPRMGR"), Link().QXO_GetSchemaTabName(QStringLiteral("LOCPRMGR")), QStringLiteral("PRJ_ID = ?"),
          {AID});
    QVariantList invids;
    for (int object : {1, 2})
      for (const char* sample : {"PRB001", "PRB002"}) invids << Invid(AID, object, sample);
    count(QStringLiteral("MES_MESREG"), Table(QStringLiteral("MESREG"), "MES_"), QStringLiteral("INVID IN (?, ?, ?, ?)"),
          invids);
    const QStringList samples = SampleIDs.value(AID);
    count(QStringLiteral("MES_SDMTAB01"), Table(QStringLiteral("SDMTAB01"), "MES_"),
          QStringLiteral("SMPID IN (") + (samples.isEmpty() ? QStringLiteral("-1") : samples.join(u',')) + u')', {});
    const QStringList documents = DocumentIDs.value(AID);
    count(QStringLiteral("ADC_ADCDATA"), Table(QStringLiteral("ADCDATA"), "ADC_"),
          QStringLiteral("ADC_ID IN (") + (documents.isEmpty() ? QStringLiteral("-1") : documents.join(u',')) + u')', {});
    TGClass_ObjectDetails* details = FDB->ObjectDetailsMeasurements();
    out << QStringLiteral("measured objects %1").arg(int(details && details->HasObject(AID, 1)) +
                                                      int(details && details->HasObject(AID, 2)));
    return out.join(u'\n').toStdString();
  }

  TGClass_MeasurementDataType* Sdm = nullptr;
  QMap<QString, QStringList> SampleIDs, DocumentIDs;
};

const std::string kStored = QStringList{"LOC_LOCREG 2",   "LOC_BOGEN 2",   "HIS_BOGEN 2",     "LOC_BOSCH 4",
                          "LOC_FILREG 1",   "LOC_PRBREG 1",  "SYS_PRJDEFS 1",   "ADC_ADCLINK 2",
                          "LOCPRMGR 1",     "MES_MESREG 4",  "MES_SDMTAB01 4",  "ADC_ADCDATA 2",
                          "measured objects 2"}.join(u'\n').toStdString();
const std::string kGone = QStringList{"LOC_LOCREG 0",   "LOC_BOGEN 0",   "HIS_BOGEN 0",     "LOC_BOSCH 0",
                        "LOC_FILREG 0",   "LOC_PRBREG 0",  "SYS_PRJDEFS 0",   "ADC_ADCLINK 0",
                        "LOCPRMGR 0",     "MES_MESREG 0",  "MES_SDMTAB01 0",  "ADC_ADCDATA 0",
                        "measured objects 0"}.join(u'\n').toStdString();

}  // namespace

TEST_P(LiveProjectDeleteNeighbours, ADeletionTakesTheProjectsOwnRowsWhateverIdsBeginWithItsOrItWithTheirs) {
  const struct {
    const char* Deleted;
    QStringList Kept;
  } cases[] = {
      {"AB1200", {"AB12"}},                    // a shorter neighbour whose small numbers begin so
      {"AB12", {"AB1200"}},                    // a longer neighbour
      {"AB12XY", {"AB12"}},
      {"AB12", {"AB12XY", "AB1", "AB120"}},    // shorter and longer ones at once
      {"AB120", {"AB12", "AB1200", "AB1201"}},
  };
  for (const auto& c : cases) {
    const QString deleted = QLatin1String(c.Deleted);
    SCOPED_TRACE(deleted.toStdString() + " beside " + c.Kept.join(u',').toStdString());
    for (const QString& id : QStringList{deleted} + c.Kept) StoreProject(id);
    // The list read as the tree reads it (the ids noted).
    FDB->PRJMAN_ReadProjectList(*FDB->ProjectList(), true, true);
    ASSERT_NE(FDB->ObjectDetailsMeasurements(), nullptr);
    for (const QString& id : QStringList{deleted} + c.Kept) {
      ASSERT_EQ(ProjectHolds(id), kStored) << id.toStdString();
      FDB->ObjectDetailsMeasurements()->CheckAddINVID(Invid(id, 1));
      FDB->ObjectDetailsMeasurements()->CheckAddINVID(Invid(id, 2));
    }
    TGClass_ProjectParams* params = FDB->ProjectList()->FindProjectParams(deleted);
    ASSERT_NE(params, nullptr);
    Access->PROJECT_Delete(*FDB, *params);
    EXPECT_EQ(ProjectHolds(deleted), kGone);
    for (const QString& id : c.Kept) EXPECT_EQ(ProjectHolds(id), kStored) << id.toStdString();
    // The next case on empty tables.
    for (const QString& id : c.Kept) {
      TGClass_ProjectParams* kept = FDB->ProjectList()->FindProjectParams(id);
      ASSERT_NE(kept, nullptr);
      Access->PROJECT_Delete(*FDB, *kept);
      ASSERT_EQ(ProjectHolds(id), kGone) << id.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveProjectDeleteNeighbours,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), LiveServerName);
