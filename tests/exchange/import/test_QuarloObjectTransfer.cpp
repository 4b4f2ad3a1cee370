// The object transfer on every test server: the list with its marks (an object already in
// the destination first and blocking OK, objects of a second database refused with one
// message), the options (move forces the data and hides versions and conversion, the SABIS
// conversion cannot be switched off), the preparation that rolls back and names its step,
// the copy between two databases read back row by row, and the move that deletes a source
// object only when its measurements and documents reached the destination.
#include <QTemporaryDir>

#include "base/Quarlo.Dialogs.h"
#include "exchange/conversion/ObjectConversionDouble.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_QuarloObjectTransfer.h"
#include "objectdata/DBDataObjectCopyFixture.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQResult.h"

namespace {

// Records every message and answers with Answer.
class TRecordingDialogs : public TNoDialogs {
 public:
  QStringList Texts;
  int Answer = mrYes;
  int MessageDlg(const TMessageDlgRequest& ARequest) override {
    Texts << ARequest.Text.simplified();
    return Answer;
  }
};

class TTransferHost : public IQuarloObjectTransferHost {
 public:
  QStringList Log;
  void ObjectTypeAdded(const QString& AObjectType) override { Log << QStringLiteral("type ") + AObjectType; }
  void ObjectDeleted(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID) override {
    Log << QStringLiteral("deleted %1 %2/%3").arg(ADatabase.DatabaseName(), AProjectID).arg(AObjectID);
  }
};

class LiveObjectTransfer : public LiveObjectCopyTest {
 protected:
  void SetUp() override {
    LiveObjectCopyTest::SetUp();
    if (IsSkipped()) return;
    RegisterImportClasses();
    // The standard queries of an opened project are not what these tests are about.
    ResetDatabaseQueryHooks();
    SetQuarloDialogs(&Dialogs);
    SetObjectConversion(&Conversion);
    Transfer = TGClass_QuarloObjectTransfer::CreateRoot();
    Transfer->Host = &Host;
    Transfer->ConversionFileName = Folder.filePath(QStringLiteral("ABDBSEP3.CNV"));
    Transfer->SetSettingConversionType(tcvSep1_Sep3);
    Transfer->BuildOptionsTree(true);
  }
  void TearDown() override {
    Transfer.reset();
    SetObjectConversion(nullptr);
    SetQuarloDialogs(nullptr);
    LiveObjectCopyTest::TearDown();
  }
  static TTransferNodeObject Node(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AID,
                                  const char* AType = "BOHRUNG") {
    return {&ADatabase, AProjectID, AID, QStringLiteral("B%1").arg(AID), QLatin1String(AType), 97};
  }
  void Destination(TGClass_Database& ADatabase, const QString& AProjectID) {
    Transfer->FDestinationDatabase = &ADatabase;
    Transfer->FDestinationProjectID = AProjectID;
    Transfer->SetGUIDList();
  }
  QStringList Listed() const {
    QStringList out;
    for (const TTransferListItem& i : Transfer->ListItems())
      out << i.Object->VisName() + (i.ImageIndex == TransferImage_Warning ? QStringLiteral("!") : QString());
    return out;
  }
  void Move() { Transfer->SetOptionChecked(Transfer->FOptionNodeMove, true); }
  // Every column of the object's general data and layers, ordered, as one text per row.
  static QStringList ObjectRows(TGClass_Database& ADatabase, const QString& AProjectID, int AID) {
    QStringList out;
    for (const char* t : {"LOC_BOGEN", "LOC_BOSCH"})
      out << Values(ADatabase,
                    QStringLiteral("SELECT ") +
                        (QLatin1String(t) == QLatin1String("LOC_BOGEN")
                             ? QStringLiteral("SHORTNAME || '|' || LONGNAME || '|' || QUARLOGUID")
                             : QStringLiteral("CAST(RECID AS CHAR(8)) || '|' || CODE")) +
                        QStringLiteral(" FROM ") + TableOf(ADatabase, QLatin1String(t)) +
                        QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ? ORDER BY RECID"),
                    {AProjectID, AID});
    return out;
  }
  // The measurement registry with one row of the location (table made when missing).
  void MeasurementRow(TGClass_Database& ADatabase, const QString& AProjectID, int AID) {
    const QString table = TableOf(ADatabase, QStringLiteral("MES_MESREG"));
    if (!ADatabase.QXODatabase()->QXO_TableExists(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_MESREG"))))
      Values(ADatabase, QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (INVID VARCHAR(16))"));
    Values(ADatabase, QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (INVID) VALUES (?)"),
           {AProjectID + QStringLiteral("%1").arg(AID, 4, 10, QChar(u'0')) + QStringLiteral("PRB001")});
  }

  QTemporaryDir Folder;
  TRecordingDialogs Dialogs;
  TObjectConversionDouble Conversion;
  TTransferHost Host;
  TQuarloPtr<TGClass_QuarloObjectTransfer> Transfer;
};

TEST_P(LiveObjectTransfer, AnObjectAlreadyInTheDestinationIsListedFirstAndBlocksOKUntilRemoved) {
  OpenOther();
  // B6 reaches the other database first: its GUID is there.
  TQuarloPtr<TGClass_QuarloObject> object = Load(*FDB, QStringLiteral("AB0001"), 6);
  Access->OBJECT_Add(FDB, *Other, *object, QStringLiteral("EF0003"), 0, FormulaOption(trecfcopt_ObjectTable), {});
  Destination(*Other, QStringLiteral("EF0003"));
  EXPECT_TRUE(Transfer->AddQOMClass(Node(*FDB, QStringLiteral("AB0001"), 5)));
  EXPECT_TRUE(Transfer->AddQOMClass(Node(*FDB, QStringLiteral("AB0001"), 6)));
  EXPECT_EQ(Listed(), (QStringList{QStringLiteral("B6!"), QStringLiteral("B5")}));
  EXPECT_FALSE(Transfer->CanStartTransfer());
  // The same object twice is refused.
  EXPECT_FALSE(Transfer->AddQOMClass(Node(*FDB, QStringLiteral("AB0001"), 5)));
  Transfer->ListItemsForSelection()[0].Selected = true;
  Transfer->RemoveObjects();
  EXPECT_EQ(Listed(), QStringList{QStringLiteral("B5")});
  EXPECT_TRUE(Transfer->CanStartTransfer());
  EXPECT_EQ(Transfer->ObjectCollection()->Objects()->Count(), 1);
  // An empty list releases the source database.
  Transfer->ListItemsForSelection()[0].Selected = true;
  Transfer->RemoveObjects();
  EXPECT_EQ(Transfer->SourceDatabase(), nullptr);
  EXPECT_FALSE(Transfer->CanStartTransfer());
}

TEST_P(LiveObjectTransfer, ObjectsOfASecondDatabaseAddNoneAndTheMessageComesOnce) {
  OpenOther();
  TQuarloPtr<TGClass_QuarloObject> object = Load(*FDB, QStringLiteral("AB0001"), 5);
  Access->OBJECT_Add(FDB, *Other, *object, QStringLiteral("EF0003"), ObjectOption_UseObjectID,
                     FormulaOption(trecfcopt_ObjectTable), {});
  Destination(*FDB, QStringLiteral("CD0002"));
  EXPECT_TRUE(Transfer->AddQOMClass(Node(*FDB, QStringLiteral("AB0001"), 6)));
  EXPECT_FALSE(Transfer->AddQOMClass(
      QList<TTransferNodeObject>{Node(*Other, QStringLiteral("EF0003"), 5), Node(*Other, QStringLiteral("EF0003"), 5)}));
  EXPECT_EQ(Listed(), QStringList{QStringLiteral("B6")});
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_TRUE(Dialogs.Texts[0].startsWith(QStringLiteral("You can only add objects to the project from one source")))
      << Dialogs.Texts[0].toStdString();
  // An object of the destination project itself is refused too.
  EXPECT_FALSE(Transfer->AddQOMClass(Node(*FDB, QStringLiteral("CD0002"), 1)));
}

TEST_P(LiveObjectTransfer, TheOptionsFollowTheModeAndTheConversionSetting) {
  Destination(*FDB, QStringLiteral("CD0002"));
  Type("SSGKRZV1", {{"BOGEN", 1, {"SHORTNAME", "LONGNAME", "QUARLOGUID"}, LiveHistoryOption},
                    {"BOSCH", 2, {"DEPTH:N", "CODE"}}});
  Stored(QStringLiteral("AB0001"), 7, QStringLiteral("{77777777-2222-3333-4444-555555555555}"), "SSGKRZV1");
  struct TCase {
    TConversionType Setting;
    const char* Caption;
    bool Checked, Enabled;
  };
  for (const TCase& c : {TCase{tcvSep1_Sep3, "SEP1 -> SEP3", false, true}, TCase{tcvMvp_Sep3, "DUVE MP -> SEP3", true, true},
                         TCase{tcvVemo_Sep3, "SH -> SEP3", true, true}, TCase{tcvSah_Sep3, "SEP1/SABIS -> SEP3", true, false},
                         TCase{tcvSep1_Dabo, "SEP1 -> DABO", false, true}}) {
    Transfer = TGClass_QuarloObjectTransfer::CreateRoot();
    Destination(*FDB, QStringLiteral("CD0002"));
    Transfer->SetSettingConversionType(c.Setting);
    Transfer->BuildOptionsTree(true);
    Transfer->AddQOMClass(Node(*FDB, QStringLiteral("AB0001"), 7, "SSGKRZV1"));
    Transfer->SetOptionsState();
    EXPECT_EQ(Transfer->FOptionNodeConversion->Caption(), QLatin1String(c.Caption));
    EXPECT_EQ(Transfer->FOptionNodeConversion->Checked, c.Checked) << c.Caption;
    EXPECT_EQ(Transfer->FOptionNodeConversion->Enabled, c.Enabled) << c.Caption;
    // SSGKRZV1 is convertible under every setting but the MVP and SH ones.
    EXPECT_EQ(Transfer->FOptionNodeConverter->Visible, c.Setting != tcvMvp_Sep3 && c.Setting != tcvVemo_Sep3)
        << c.Caption;
  }
  // Move: measurement values and documents checked and fixed, no conversion.
  Transfer->SetOptionChecked(Transfer->FOptionNodeMES, false);
  EXPECT_FALSE(Transfer->CopyMeasurements());
  Move();
  EXPECT_EQ(Transfer->ObjectTransferMode(), ObjectTransferMode_Move);
  EXPECT_FALSE(Transfer->FOptionNodeCopy->Checked);
  EXPECT_TRUE(Transfer->CopyMeasurements() && Transfer->CopyDocuments());
  EXPECT_TRUE(Transfer->FOptionNodeMES->Checked && Transfer->FOptionNodeADC->Checked);
  EXPECT_FALSE(Transfer->FOptionNodeMES->Enabled || Transfer->FOptionNodeADC->Enabled);
  EXPECT_FALSE(Transfer->FOptionNodeConverter->Visible);
  EXPECT_FALSE(Transfer->FOptionNodeVersions->Visible);
  // Back to copy.
  Transfer->SetOptionChecked(Transfer->FOptionNodeCopy, true);
  EXPECT_TRUE(Transfer->FOptionNodeMES->Enabled && Transfer->FOptionNodeADC->Enabled);
  EXPECT_TRUE(Transfer->FOptionNodeConverter->Visible);
}

TEST_P(LiveObjectTransfer, ACopyBetweenDatabasesCarriesEveryRowAndLeavesTheSource) {
  OpenOther();
  Other->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
  Destination(*Other, QStringLiteral("EF0003"));
  ASSERT_TRUE(Transfer->AddQOMClass(QList<TTransferNodeObject>{Node(*FDB, QStringLiteral("AB0001"), 5),
                                                               Node(*FDB, QStringLiteral("AB0001"), 6)}));
  Transfer->SetOptionsState();
  ASSERT_TRUE(Transfer->PrepareTransfer());
  EXPECT_EQ(Transfer->ConversionType(), tcvNoConversion);  // the conversion node is not checked
  EXPECT_EQ(Transfer->AddObjectOptions(), MeasurementOption_HandleMeasurements |
                                              MeasurementOption_AddMissingDataTypes |
                                              MeasurementOption_AddMissingMesParameters);
  const QStringList source5 = ObjectRows(*FDB, QStringLiteral("AB0001"), 5);
  const QStringList source6 = ObjectRows(*FDB, QStringLiteral("AB0001"), 6);
  Transfer->TransferObjects();
  EXPECT_TRUE(Transfer->Protokoll().isEmpty()) << Transfer->Protokoll().join(u'\n').toStdString();
  EXPECT_EQ(Objects(*Other, QStringLiteral("EF0003")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
  EXPECT_EQ(ObjectRows(*Other, QStringLiteral("EF0003"), 1), source5);
  EXPECT_EQ(ObjectRows(*Other, QStringLiteral("EF0003"), 2), source6);
  EXPECT_EQ(ObjectRows(*FDB, QStringLiteral("AB0001"), 5), source5);
  EXPECT_EQ(Objects(*FDB, QStringLiteral("AB0001")), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
  EXPECT_EQ(Host.Log, (QStringList{QStringLiteral("type BOHRUNG"), QStringLiteral("type BOHRUNG")}));
  EXPECT_EQ(Doubles.Calls(QStringLiteral("measurements")).size(), 2);
}

TEST_P(LiveObjectTransfer, AMoveDeletesASourceObjectOnlyWhenAllOfItArrived) {
  Destination(*FDB, QStringLiteral("CD0002"));
  // B6 has a measuring point that the copy (a double copying nothing) never brings.
  MeasurementRow(*FDB, QStringLiteral("AB0001"), 6);
  Transfer->AddQOMClass(
      QList<TTransferNodeObject>{Node(*FDB, QStringLiteral("AB0001"), 5), Node(*FDB, QStringLiteral("AB0001"), 6)});
  Move();
  ASSERT_TRUE(Transfer->PrepareTransfer());
  Transfer->TransferObjects();
  EXPECT_EQ(Objects(*FDB, QStringLiteral("AB0001")), QStringList{QStringLiteral("6")});
  EXPECT_EQ(Objects(*FDB, QStringLiteral("CD0002")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
  ASSERT_EQ(Transfer->Protokoll().size(), 1);
  EXPECT_EQ(Transfer->Protokoll()[0],
            QStringLiteral("The object B6 was not deleted from the source database: 0 of 1 measurements and 0 of 0 "
                           "document links reached the destination."));
  EXPECT_TRUE(Host.Log.contains(QStringLiteral("deleted LIVE AB0001/5")));
  EXPECT_FALSE(Host.Log.contains(QStringLiteral("deleted LIVE AB0001/6")));
  EXPECT_FALSE(Link().InTransaction());
}

TEST_P(LiveObjectTransfer, ACancelInsideTheAddNeverLeadsToADelete) {
  Destination(*FDB, QStringLiteral("CD0002"));
  Transfer->AddQOMClass(Node(*FDB, QStringLiteral("AB0001"), 5));
  Move();
  ASSERT_TRUE(Transfer->PrepareTransfer());
  // The measurement copy is where the user cancels.
  struct TCancelling : TCopyDoubles {
    void COMPLEX_CopyObjectMeasurements(TGClass_Database&, TGClass_Database&, const QString&, const QString&,
                                        const QString&, qint32, qint32, const QStringList&, quint32) override {
      ActionCancelRequested = true;
    }
  } cancelling;
  TGClass_DBData_Object::SetObjectMeasurementsCopy(&cancelling);
  Transfer->TransferObjects();
  TGClass_DBData_Object::SetObjectMeasurementsCopy(&Doubles);
  EXPECT_EQ(Objects(*FDB, QStringLiteral("AB0001")), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
  EXPECT_EQ(Objects(*FDB, QStringLiteral("CD0002")), QStringList{QStringLiteral("1")});
  EXPECT_TRUE(Host.Log.filter(QStringLiteral("deleted")).isEmpty());
}

TEST_P(LiveObjectTransfer, AFailingPreparationRollsBackAndNamesItsStep) {
  Destination(*FDB, QStringLiteral("CD0002"));
  Type("SSGKRZV1", {{"BOGEN", 1, {"SHORTNAME", "LONGNAME", "QUARLOGUID"}, LiveHistoryOption},
                    {"BOSCH", 2, {"DEPTH:N", "CODE"}}});
  Stored(QStringLiteral("AB0001"), 7, QStringLiteral("{77777777-2222-3333-4444-555555555555}"), "SSGKRZV1");
  Transfer->AddQOMClass(Node(*FDB, QStringLiteral("AB0001"), 7, "SSGKRZV1"));
  Transfer->SetOptionsState();
  Transfer->SetOptionChecked(Transfer->FOptionNodeConversion, true);
  // The conversion file is there, its definitions do not load.
  QFile file(Transfer->ConversionFileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  Conversion.FailLoading = true;
  const QString lines = ErrorLinesOf([&] { Transfer->PrepareTransfer(); });
  EXPECT_TRUE(lines.contains(QStringLiteral("Error when preparing the object type structure for conversion.")))
      << lines.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("No conversion rule could be loaded!"))) << lines.toStdString();
  EXPECT_FALSE(Link().InTransaction());
  // The measurement step: the data-type comparison fails.
  struct TFailingComparison : TObjectConversionDouble {
    bool CheckTargetDataTypeDiffs(TGClass_Database&, TGClass_Database&, const QStringList&, quint32&) override {
      throw EQuarloError::CreateStr(QStringLiteral("comparison failed"));
    }
  } failing;
  SetObjectConversion(&failing);
  const QString measurementLines = ErrorLinesOf([&] { Transfer->PrepareTransfer(); });
  EXPECT_TRUE(measurementLines.contains(QStringLiteral("Error when preparing the measurement value structure.")))
      << measurementLines.toStdString();
  EXPECT_FALSE(Link().InTransaction());
  // A refused comparison ends the preparation without an error.
  SetObjectConversion(&Conversion);
  Conversion.AcceptDataTypes = false;
  EXPECT_FALSE(Transfer->PrepareTransfer());
  EXPECT_TRUE(Objects(*FDB, QStringLiteral("CD0002")).isEmpty());
}

TEST_P(LiveObjectTransfer, TheStatisticsBlockStandsOnTopForTheFirstThreeConversionsOnly) {
  Destination(*FDB, QStringLiteral("CD0002"));
  Type("SSGKRZV1", {{"BOGEN", 1, {"SHORTNAME", "LONGNAME", "QUARLOGUID"}, LiveHistoryOption},
                    {"BOSCH", 2, {"DEPTH:N", "CODE"}}});
  Stored(QStringLiteral("AB0001"), 7, QStringLiteral("{77777777-2222-3333-4444-555555555555}"), "SSGKRZV1");
  QFile file(Transfer->ConversionFileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  Conversion.Refuse = true;  // nothing is added: the block and the lines alone
  Type("ABDBSEP3", {{"S3STAMM", 1, {"SHORTNAME", "LONGNAME"}}});
  for (TConversionType type : {tcvSep1_Sep3, tcvSah_Sep3}) {
    Transfer = TGClass_QuarloObjectTransfer::CreateRoot();
    Transfer->ConversionFileName = file.fileName();
    Destination(*FDB, QStringLiteral("CD0002"));
    Transfer->SetSettingConversionType(type);
    Transfer->BuildOptionsTree(true);
    Transfer->AddQOMClass(Node(*FDB, QStringLiteral("AB0001"), 7, "SSGKRZV1"));
    Transfer->SetOptionsState();
    Transfer->SetOptionChecked(Transfer->FOptionNodeConversion, true);
    ASSERT_TRUE(Transfer->PrepareTransfer());
    ASSERT_EQ(Transfer->ConversionType(), type);
    Transfer->TransferObjects();
    const QStringList& p = Transfer->Protokoll();
    if (type == tcvSep1_Sep3) {
      EXPECT_EQ(p, (QStringList{QStringLiteral("SEP1-SEP3 Konvertierung - Folgende Meldungen wurden erstellt:"),
                                QStringLiteral("Schichtanzahl: \t3"), QStringLiteral("davon \t2 OK"),
                                QStringLiteral("es wurden \t1 Fehler gefunden."), QString(),
                                QStringLiteral("Subschichten: \t1"), QStringLiteral("davon \t0 OK"),
                                QStringLiteral("es wurden  \t1 Fehler gefunden."), QString(40, u'_'),
                                QStringLiteral("layer 3 of B7 not converted")}));
    } else {
      EXPECT_EQ(p, QStringList{QStringLiteral("layer 3 of B7 not converted")});
      EXPECT_TRUE(Conversion.Log.contains(QStringLiteral("sep3 B7 plain")));
    }
  }
  EXPECT_TRUE(Objects(*FDB, QStringLiteral("CD0002")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectTransfer,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         LiveServerName);

}  // namespace
