// Copying a loaded object live on every test server: the number kept or a free one, the
// rollback of a copy that fails after its registry row (its tables made in the destination
// before the transaction, so that nothing is committed early), the store of an import that
// removes what it stored when it fails and never an object stored before, new GUIDs within
// one database and kept ones into another, and the documents and measurements that go
// with a copy from a database.
#include "DBDataObjectCopyFixture.h"

namespace {

using LiveObjectCopy = LiveObjectCopyTest;

const QList<int> kObjectRows{1, 2, 1};
const QList<int> kNoRows{0, 0, 0};

TEST_P(LiveObjectCopy, UseObjectIDKeepsTheSourceNumberOtherwiseAFreeOneIsTaken) {
  TQuarloPtr<TGClass_QuarloObject> object = Load(*FDB, QStringLiteral("AB0001"), 6);
  EXPECT_EQ(Access->OBJECT_Add(FDB, *FDB, *object, QStringLiteral("CD0002"), ObjectOption_UseObjectID, 0, {}),
            QStringLiteral("CD0002"));
  EXPECT_EQ(Objects(*FDB, QStringLiteral("CD0002")), QStringList{QStringLiteral("6")});
  EXPECT_EQ(RowsOf(*FDB, QStringLiteral("CD0002"), 6), kObjectRows);
  EXPECT_TRUE(Values(*FDB, "SELECT INVID FROM " + Table("LOCREG") + " WHERE PRJ_ID = 'CD0002'")
                  .value(0)
                  .startsWith(QStringLiteral("CD00020006")));
  // Without the option the next free number of the destination project.
  object = Load(*FDB, QStringLiteral("AB0001"), 5);
  Access->OBJECT_Add(FDB, *FDB, *object, QStringLiteral("CD0002"), 0, 0, {});
  EXPECT_EQ(object->ObjectID(), 7u);
  EXPECT_EQ(Objects(*FDB, QStringLiteral("CD0002")), (QStringList{QStringLiteral("6"), QStringLiteral("7")}));
  EXPECT_EQ(RowsOf(*FDB, QStringLiteral("CD0002"), 7), kObjectRows);
  // The source stays as it was.
  EXPECT_EQ(RowsOf(*FDB, QStringLiteral("AB0001"), 5), kObjectRows);
  EXPECT_FALSE(Link().InTransaction());
}

// Without a double the documents of a copied object go with it through the database's own copy.
TEST_P(LiveObjectCopy, TheDocumentsOfAnObjectGoWithItsCopy) {
  FDB->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  ASSERT_TRUE(FDB->HasDocumentTables());
  TGClass_DBData_Object::SetObjectDocuments(nullptr);
  TGClass_DBData_Object::SetObjectDocumentsCopy(nullptr);
  TQuarloPtr<TGClass_QuarloObject> object = Load(*FDB, QStringLiteral("AB0001"), 5);
  const QString invid = Values(*FDB, "SELECT INVID FROM " + Table("LOCREG") + " WHERE PRJ_ID = 'AB0001' AND LOCID = 5").value(0);
  ASSERT_FALSE(invid.isEmpty());
  TQuarloPtr<TGClass_DocumentItem> item = TGClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(QStringLiteral("PDF"));
  item->SetADC_NAME(QStringLiteral("log.pdf"));
  item->SetADCLink_PRJID(QStringLiteral("AB0001"));
  item->SetADCLink_INVID(invid);
  item->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("%PDF-1.4\n"));
  item->SetADC_SIZE(9);
  FDB->DOCUMENTS_AddDocument(*item, true);
  const QString links = "SELECT COUNT(*) FROM " + Link().QXO_GetSchemaPrefixTabName(QStringLiteral("ADC_ADCLINK")) +
                        " WHERE INVID LIKE 'CD0002%'";
  Access->OBJECT_Add(FDB, *FDB, *object, QStringLiteral("CD0002"), DocumentOption_HandleDocuments, 0, {});
  EXPECT_EQ(Values(*FDB, links), QStringList{QStringLiteral("1")});
  // Without the option the copy goes alone.
  object = Load(*FDB, QStringLiteral("AB0001"), 5);
  Access->OBJECT_Add(FDB, *FDB, *object, QStringLiteral("CD0002"), 0, 0, {});
  EXPECT_EQ(Values(*FDB, links), QStringList{QStringLiteral("1")});
}

TEST_P(LiveObjectCopy, ACopyFailingAfterItsRegistryRowLeavesNoObjectBehind) {
  // The destination's tables do not exist yet: they are made before the copy's transaction,
  // so that a server committing DDL at once commits no row of the copy.
  OpenOther();
  Doubles.FailIn = QStringLiteral("measurements");
  TQuarloPtr<TGClass_QuarloObject> object = Load(*FDB, QStringLiteral("AB0001"), 5);
  object->QOMClassName = QStringLiteral("Borehole");
  const QString lines = ErrorLinesOf([&] {
    Access->OBJECT_Add(FDB, *Other, *object, QStringLiteral("EF0003"), MeasurementOption_HandleMeasurements, 0, {});
  });
  EXPECT_TRUE(lines.contains(QStringLiteral("measurements refused"))) << lines.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("The object could not be created. (Borehole)"))) << lines.toStdString();
  EXPECT_EQ(Doubles.Calls(QStringLiteral("measurements")).size(), 1);
  EXPECT_EQ(RowsOf(*Other, QStringLiteral("EF0003"), 1), kNoRows);
  EXPECT_TRUE(Objects(*Other, QStringLiteral("EF0003")).isEmpty());
  EXPECT_FALSE(Other->QXODatabase()->InTransaction());
  // The same copy without the failure stores the object.
  Doubles.FailIn.clear();
  object = Load(*FDB, QStringLiteral("AB0001"), 5);
  Access->OBJECT_Add(FDB, *Other, *object, QStringLiteral("EF0003"), MeasurementOption_HandleMeasurements, 0, {});
  EXPECT_EQ(RowsOf(*Other, QStringLiteral("EF0003"), 1), kObjectRows);
}

TEST_P(LiveObjectCopy, AnImportThatFailsRemovesWhatItStored) {
  TQuarloPtr<TGClass_QuarloObject> object = Load(*FDB, QStringLiteral("AB0001"), 5);
  // The layer table loses its data columns after the check: the layers cannot be written
  // once the registry row and the general data are.
  Link().QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE ") + Table(QStringLiteral("BOSCH")));
  Link().QXO_FDC_ExecuteScalar(QStringLiteral("CREATE TABLE ") + Table(QStringLiteral("BOSCH")) +
                               QStringLiteral(" (PRJ_ID VARCHAR(10), LOCID INTEGER, RECID INTEGER)"));
  QString project = QStringLiteral("CD0002");
  const QString lines = ErrorLinesOf([&] { Access->OBJECT_AddToProject(*FDB, *object, project, 0, 0, 0); });
  EXPECT_TRUE(lines.contains(QStringLiteral("The object B5 could not be imported."))) << lines.toStdString();
  EXPECT_TRUE(Objects(*FDB, QStringLiteral("CD0002")).isEmpty());
  EXPECT_EQ(RowsOf(*FDB, QStringLiteral("CD0002"), 1), kNoRows);
  EXPECT_FALSE(Link().InTransaction());
}

TEST_P(LiveObjectCopy, ACopyWhoseTablesFailIsRolledBackAndNotReportedAsPartlyDeleted) {
  // A statement that fails inside the copy's transaction (on PostgreSQL it stops every
  // later statement of the transaction): the removal of what was stored still runs, and
  // the error does not claim that data of the object remained.
  TQuarloPtr<TGClass_QuarloObject> object = Load(*FDB, QStringLiteral("AB0001"), 5);
  Link().QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE ") + Table(QStringLiteral("BOSCH")));
  Link().QXO_FDC_ExecuteScalar(QStringLiteral("CREATE TABLE ") + Table(QStringLiteral("BOSCH")) +
                               QStringLiteral(" (PRJ_ID VARCHAR(10), LOCID INTEGER, RECID INTEGER)"));
  const QString lines =
      ErrorLinesOf([&] { Access->OBJECT_Add(FDB, *FDB, *object, QStringLiteral("CD0002"), 0, 0, {}); });
  EXPECT_TRUE(lines.contains(QStringLiteral("The object B5 could not be imported."))) << lines.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("The object could not be created."))) << lines.toStdString();
  EXPECT_FALSE(lines.contains(QStringLiteral("are still in the database"))) << lines.toStdString();
  EXPECT_TRUE(Objects(*FDB, QStringLiteral("CD0002")).isEmpty());
  EXPECT_EQ(RowsOf(*FDB, QStringLiteral("CD0002"), 1), kNoRows);
  EXPECT_FALSE(Link().InTransaction());
}

TEST_P(LiveObjectCopy, AnImportUnderANumberTakenLeavesTheStoredObjectAlone) {
  TQuarloPtr<TGClass_QuarloObject> object = Load(*FDB, QStringLiteral("AB0001"), 5);
  QString project = QStringLiteral("AB0001");
  const QString lines = ErrorLinesOf([&] { Access->OBJECT_AddToProject(*FDB, *object, project, 6, 0, 0); });
  EXPECT_TRUE(lines.contains(QStringLiteral("The object already exists in the database."))) << lines.toStdString();
  EXPECT_EQ(RowsOf(*FDB, QStringLiteral("AB0001"), 6), kObjectRows);
  EXPECT_EQ(GUIDOf(*FDB, QStringLiteral("AB0001"), 6), QStringLiteral("{66666666-2222-3333-4444-555555555555}"));
  // Through a copy as well.
  object = Load(*FDB, QStringLiteral("AB0001"), 6);
  EXPECT_TRUE(ErrorLinesOf([&] {
                Access->OBJECT_Add(FDB, *FDB, *object, QStringLiteral("AB0001"), ObjectOption_UseObjectID, 0, {});
              }).contains(QStringLiteral("The object already exists in the database.")));
  EXPECT_EQ(RowsOf(*FDB, QStringLiteral("AB0001"), 6), kObjectRows);
  // A number not taken is stored under.
  object = Load(*FDB, QStringLiteral("AB0001"), 6);
  project = QStringLiteral("AB0001");
  Access->OBJECT_AddToProject(*FDB, *object, project, 9, 0, 0);
  EXPECT_EQ(RowsOf(*FDB, QStringLiteral("AB0001"), 9), kObjectRows);
}

TEST_P(LiveObjectCopy, AWriteProtectedProjectFailsWithItsMessageAndNothingStored) {
  FDB->ProjectList()->FindProjectParams(QStringLiteral("CD0002"))->SetOption(prjopt_IsReadOnly, true);
  TQuarloPtr<TGClass_QuarloObject> object = Load(*FDB, QStringLiteral("AB0001"), 5);
  const QString lines =
      ErrorLinesOf([&] { Access->OBJECT_Add(FDB, *FDB, *object, QStringLiteral("CD0002"), 0, 0, {}); });
  EXPECT_TRUE(lines.contains(QStringLiteral("The project is write protected."))) << lines.toStdString();
  EXPECT_TRUE(Objects(*FDB, QStringLiteral("CD0002")).isEmpty());
}

TEST_P(LiveObjectCopy, NewGUIDsWithinOneDatabaseKeptIntoAnother) {
  const QString guid = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
  TQuarloPtr<TGClass_QuarloObject> object = Load(*FDB, QStringLiteral("AB0001"), 5);
  Access->OBJECT_Add(FDB, *FDB, *object, QStringLiteral("CD0002"), ObjectOption_UseObjectID,
                     FormulaOption(trecfcopt_ObjectTable) | FormulaOption(trecfcopt_ObjectNewGUIDs), {});
  EXPECT_NE(GUIDOf(*FDB, QStringLiteral("CD0002"), 5), guid);
  OpenOther();
  object = Load(*FDB, QStringLiteral("AB0001"), 5);
  Access->OBJECT_Add(FDB, *Other, *object, QStringLiteral("EF0003"), ObjectOption_UseObjectID,
                     FormulaOption(trecfcopt_ObjectTable), {});
  EXPECT_EQ(GUIDOf(*Other, QStringLiteral("EF0003"), 5), guid);
  // The registry row carries the destination project's GUID.
  EXPECT_EQ(Values(*Other, "SELECT ProjectGUID FROM " + TableOf(*Other, "LOC_LOCREG")), QStringList{"{E3}"});
}

TEST_P(LiveObjectCopy, DocumentsAndMeasurementsGoWithACopyFromADatabaseUnlessCancelled) {
  const TAddObjectOptions options = DocumentOption_HandleDocuments | MeasurementOption_HandleMeasurements;
  TQuarloPtr<TGClass_QuarloObject> object = Load(*FDB, QStringLiteral("AB0001"), 5);
  Access->OBJECT_Add(FDB, *FDB, *object, QStringLiteral("CD0002"), options, 0, {QStringLiteral("BOHRUNG")});
  EXPECT_EQ(Doubles.Log, (QStringList{QStringLiteral("documents LIVE AB0001/5 -> LIVE CD0002/1 options %1").arg(options),
                                      "measurements BOHRUNG LIVE AB0001/5 -> LIVE CD0002/1 types BOHRUNG"}));
  // An import (no source database) copies neither.
  Doubles.Log.clear();
  object = Load(*FDB, QStringLiteral("AB0001"), 5);
  Access->OBJECT_Add(nullptr, *FDB, *object, QStringLiteral("CD0002"), options, 0, {});
  EXPECT_TRUE(Doubles.Log.isEmpty()) << Doubles.Log.join(u'\n').toStdString();
  // Without the options, or when the destination holds no documents.
  object = Load(*FDB, QStringLiteral("AB0001"), 5);
  Doubles.CanUseDocuments = false;
  Access->OBJECT_Add(FDB, *FDB, *object, QStringLiteral("CD0002"), DocumentOption_HandleDocuments, 0, {});
  EXPECT_TRUE(Doubles.Log.isEmpty()) << Doubles.Log.join(u'\n').toStdString();
  // A cancel asked for leaves both out; the object itself is stored.
  Doubles.CanUseDocuments = true;
  ActionCancelRequested = true;
  object = Load(*FDB, QStringLiteral("AB0001"), 5);
  Access->OBJECT_Add(FDB, *FDB, *object, QStringLiteral("CD0002"), options, 0, {});
  EXPECT_TRUE(Doubles.Log.isEmpty()) << Doubles.Log.join(u'\n').toStdString();
  EXPECT_EQ(Objects(*FDB, QStringLiteral("CD0002")).size(), 4);
}

TEST_P(LiveObjectCopy, AFailingDocumentCopyRollsTheObjectBack) {
  Doubles.FailIn = QStringLiteral("documents");
  TQuarloPtr<TGClass_QuarloObject> object = Load(*FDB, QStringLiteral("AB0001"), 5);
  EXPECT_TRUE(ErrorLinesOf([&] {
                Access->OBJECT_Add(FDB, *FDB, *object, QStringLiteral("CD0002"), DocumentOption_HandleDocuments, 0,
                                   {});
              }).contains(QStringLiteral("documents refused")));
  EXPECT_TRUE(Objects(*FDB, QStringLiteral("CD0002")).isEmpty());
  EXPECT_EQ(RowsOf(*FDB, QStringLiteral("CD0002"), 1), kNoRows);
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectCopy,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         LiveServerName);

}  // namespace
