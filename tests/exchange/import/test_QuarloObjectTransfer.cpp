// The object transfer on every test server: the list with its marks (an object already in
// the destination first and blocking OK, objects of a second database refused with one
// message), the options (move forces the data and hides versions and conversion, the SABIS
// conversion cannot be switched off), the preparation that rolls back and names its step
// and readies the dictionaries of the conversion, the SABIS lookups of the destination,
// the copy between two databases read back row by row, and the move that deletes a source
// object only when its measurements and documents reached the destination.
#include <QDir>
#include <QSet>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "base/Clock.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "database/TG_DatabaseSettings.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "exchange/conversion/ObjectConversionDouble.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_QuarloObjectTransfer.h"
#include "objectdata/TG_ObjectSetCopy.h"
#include "objectdata/DBDataObjectCopyFixture.h"
#include "platform/Registry.h"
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
  // The object's GUID in its general data becomes AGUID (GUIDs with letters: a comparison
  // that changes their case misses them).
  void SetGUID(int AID, const QString& AGUID) {
    Values(*FDB, QStringLiteral("UPDATE ") + TableOf(*FDB, QStringLiteral("LOC_BOGEN")) +
                     QStringLiteral(" SET QUARLOGUID = ? WHERE PRJ_ID = ? AND LOCID = ?"),
           {AGUID, QStringLiteral("AB0001"), AID});
    ASSERT_EQ(GUIDOf(*FDB, QStringLiteral("AB0001"), AID), AGUID);
  }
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
  SetGUID(5, QStringLiteral("{5a5b5c5d-2e2f-3333-4444-555555555555}"));
  SetGUID(6, QStringLiteral("{6A6B6C6D-2E2F-3333-4444-555555555555}"));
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

// Many nodes added at once (a query node's objects) are marked as each one alone would be:
// an object whose GUID the destination holds first, with the warning, one without a GUID or
// with another not, the same object twice once.
TEST_P(LiveObjectTransfer, ObjectsAddedTogetherAreMarkedByTheirOwnGUIDs) {
  OpenOther();
  Stored(QStringLiteral("AB0001"), 7, QString());
  Stored(QStringLiteral("AB0001"), 8, QStringLiteral("{8a8b8c8d-2e2f-3333-4444-555555555555}"));
  SetGUID(6, QStringLiteral("{6A6B6C6D-2E2F-3333-4444-555555555555}"));
  for (int id : {6, 8}) {
    TQuarloPtr<TGClass_QuarloObject> object = Load(*FDB, QStringLiteral("AB0001"), id);
    Access->OBJECT_Add(FDB, *Other, *object, QStringLiteral("EF0003"), 0, FormulaOption(trecfcopt_ObjectTable), {});
  }
  Destination(*Other, QStringLiteral("EF0003"));
  QList<TTransferNodeObject> nodes;
  for (int id : {5, 6, 7, 8, 6}) nodes << Node(*FDB, QStringLiteral("AB0001"), id);
  EXPECT_TRUE(Transfer->AddQOMClass(nodes));
  EXPECT_EQ(Listed(), (QStringList{QStringLiteral("B8!"), QStringLiteral("B6!"), QStringLiteral("B5"),
                                   QStringLiteral("B7")}));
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

// The preparation of a conversion readies the dictionaries the converter writes with: for the
// SEP3 conversions the groundwater codes of the layer additions become symbols of their own
// and the rock type "c" is dropped; for the DABO conversion the four SEP3 dictionaries are
// loaded from the dictionary folder, and one missing there refuses the preparation.
TEST_P(LiveObjectTransfer, ThePreparationReadiesTheDictionariesOfTheConversion) {
  Type("SSGKRZV1", {{"BOGEN", 1, {"SHORTNAME", "LONGNAME", "QUARLOGUID"}, LiveHistoryOption},
                    {"BOSCH", 2, {"DEPTH:N", "CODE"}}});
  Stored(QStringLiteral("AB0001"), 7, QStringLiteral("{77777777-2222-3333-4444-555555555555}"), "SSGKRZV1");
  Type("ABDBSEP3", {{"S3STAMM", 1, {"SHORTNAME", "LONGNAME"}}});
  Type("DABOGEOA", {{"DASTAMM", 1, {"SHORTNAME", "LONGNAME"}}});
  QFile file(Transfer->ConversionFileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  QTemporaryDir library;
  const QString folder = library.path() + u'/';
  SetDictionarySystemFolderHook([folder] { return folder; });
  TGClass_DictionaryRegistration* registration =
      DictionaryRegistrationRoot() ? DictionaryRegistrationRoot() : CreateDictionaryRegistrationRoot();
  auto prepare = [&](TConversionType AType) {
    Transfer = TGClass_QuarloObjectTransfer::CreateRoot();
    Transfer->ConversionFileName = file.fileName();
    Destination(*FDB, QStringLiteral("CD0002"));
    Transfer->SetSettingConversionType(AType);
    Transfer->BuildOptionsTree(true);
    Transfer->AddQOMClass(Node(*FDB, QStringLiteral("AB0001"), 7, "SSGKRZV1"));
    Transfer->SetOptionsState();
    Transfer->SetOptionChecked(Transfer->FOptionNodeConversion, true);
    const bool prepared = Transfer->PrepareTransfer();
    EXPECT_EQ(Transfer->ConversionType(), AType);
    return prepared;
  };
  for (TConversionType type : {tcvSep1_Sep3, tcvSah_Sep3}) {
    SCOPED_TRACE(int(type));
    registration->UnLoadDictionary(QStringLiteral("SGZUSA"));
    registration->UnLoadDictionary(QStringLiteral("S3SART"));
    const QStringList additions{QStringLiteral("gw\tGrundwasser"), QStringLiteral("x\tanderes")};
    TGClass_Dictionary* zusa = registration->CreateInMemDic(QStringLiteral("SGZUSA"), QStringLiteral("Zusatz"), 1,
                                                            &additions);
    const QStringList kinds{QStringLiteral("c\tc"), QStringLiteral("d\td")};
    TGClass_Dictionary* sart = registration->CreateInMemDic(QStringLiteral("S3SART"), QStringLiteral("Art"), 1, &kinds);
    ASSERT_TRUE(prepare(type));
    EXPECT_EQ(zusa->Codes()->SEARCH_SearchCode(QStringLiteral("gw"), false)->SymbolLogGroup(), 2);
    EXPECT_EQ(zusa->Codes()->SEARCH_SearchCode(QStringLiteral("x"), false)->SymbolLogGroup(), 0);
    EXPECT_EQ(sart->Codes()->SEARCH_SearchCode(QStringLiteral("c"), false), nullptr);
    EXPECT_NE(sart->Codes()->SEARCH_SearchCode(QStringLiteral("d"), false), nullptr);
  }
  registration->UnLoadDictionary(QStringLiteral("S3SART"));
  const QStringList dabo{QStringLiteral("S3PETRO"), QStringLiteral("S3SART"), QStringLiteral("S3GENES"),
                         QStringLiteral("S3STRAT")};
  for (const QString& d : dabo.mid(0, 3)) {
    auto dictionary = TGClass_Dictionary::CreateRoot();
    dictionary->Description()->SetDescriptor(d);
    dictionary->Codes()->CODE_Add(QStringLiteral("G"), QStringLiteral("Kies"), QString());
    dictionary->SaveQuarloClassToFile(folder + d + QStringLiteral(".QSD"));
  }
  EXPECT_FALSE(prepare(tcvSep1_Dabo));  // "S3STRAT" is not in the folder
  {
    auto dictionary = TGClass_Dictionary::CreateRoot();
    dictionary->Description()->SetDescriptor(dabo.last());
    dictionary->SaveQuarloClassToFile(folder + dabo.last() + QStringLiteral(".QSD"));
  }
  for (const QString& d : dabo) registration->UnLoadDictionary(d);
  EXPECT_TRUE(prepare(tcvSep1_Dabo));
  for (const QString& d : dabo) EXPECT_NE(registration->GetDictionaryByDescriptor(d), nullptr) << d.toStdString();
  SetDictionarySystemFolderHook(nullptr);
}

// A SABIS conversion into a destination that edits locations in SABIS mode looks up the
// cadastral district of the coordinates and, for a height of the kind "R", the terrain height:
// the copy holds them, its height kind becomes "D" and the protocol says so. Lookups that fail
// (their tables missing) are passed over and the object is still imported, on every server.
TEST_P(LiveObjectTransfer, ASABISConversionTakesTheDistrictAndTheTerrainHeightOfTheDestination) {
  QTemporaryDir iniFolder;
  const QString ini = iniFolder.filePath(QStringLiteral("settings.ini"));
  {
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[LIVE]\r\nLocEditProc=SABIS\r\n");
  }
  FDB->QXODatabase()->DatabaseSettings()->ReadFromConfigFile(TExtIniFile(ini), QStringLiteral("LIVE"), false);
  ASSERT_TRUE(FDB->INFO_LocEditSABIS());
  const bool ownConfig = !QuarloConfig();
  if (ownConfig) InitQuarloConfig(QString());
  TGClass_QuarloConfigSpecialFunctions* special = QuarloConfig()->GetConfigSpecialFunctions();
  Type("SSGKRZV1", {{"BOGEN", 1, {"SHORTNAME", "LONGNAME", "QUARLOGUID"}, LiveHistoryOption},
                    {"BOSCH", 2, {"DEPTH:N", "CODE"}}});
  Stored(QStringLiteral("AB0001"), 7, QStringLiteral("{77777777-2222-3333-4444-555555555555}"), "SSGKRZV1");
  Type("ABDBSEP3", {{"S3STAMM", 1,
                     {"SHORTNAME", "LONGNAME", "XCOORD:N", "YCOORD:N", "ZCOORDB:N", "HFIND", "GEMARKUNG", "TK25",
                      "ARFACHEXT", "ARNUM"}}});
  int converted = 0;
  Conversion.FillConverted = [&](TGClass_QuarloObject& AObject) {
    ++converted;
    for (const auto& [field, value] : {std::pair{"LONGNAME", "B7"}, std::pair{"YCOORD", "54"},
                                       std::pair{"ZCOORDB", "100"}, std::pair{"HFIND", "R"}})
      AObject.GENDATA_SetFieldContent(QLatin1String(field), QLatin1String(value), true, false);
    // The second copy stands elsewhere than the first, which would refuse it.
    AObject.GENDATA_SetFieldContent(QStringLiteral("XCOORD"), converted == 1 ? QStringLiteral("36.5")
                                                                             : QStringLiteral("35.5"),
                                    true, false);
    AObject.GENDATA_SetFieldContent(QStringLiteral("ARNUM"), QString::number(converted), true, false);
  };
  QFile file(Transfer->ConversionFileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const auto transfer = [&] {
    Transfer = TGClass_QuarloObjectTransfer::CreateRoot();
    Transfer->ConversionFileName = file.fileName();
    Destination(*FDB, QStringLiteral("CD0002"));
    Transfer->SetSettingConversionType(tcvSah_Sep3);
    Transfer->BuildOptionsTree(true);
    Transfer->AddQOMClass(Node(*FDB, QStringLiteral("AB0001"), 7, "SSGKRZV1"));
    Transfer->SetOptionsState();
    EXPECT_TRUE(Transfer->PrepareTransfer());
    EXPECT_EQ(Transfer->ConversionType(), tcvSah_Sep3);
    Transfer->TransferObjects();
    return Transfer->Protokoll();
  };
  const auto stored = [&](const char* AField) {
    return Values(*FDB, QStringLiteral("SELECT ") + QLatin1String(AField) + QStringLiteral(" FROM ") +
                            TableOf(*FDB, QStringLiteral("LOC_S3STAMM")) +
                            QStringLiteral(" WHERE PRJ_ID = 'CD0002' ORDER BY LOCID"));
  };
  // The lookup tables do not exist yet.
  special->SABISGetHoehe = QStringLiteral("SELECT HOEHE FROM QUARLO_DGM WHERE XK = %s AND YK = %s");
  special->SABISGetGemarkung = QStringLiteral("SELECT GEMARKUNG FROM QUARLO_GEM WHERE XK = %s AND YK = %s");
  QStringList p = transfer();
  const QString conversionLine = QStringLiteral("layer 3 of B7 not converted");  // the double's
  EXPECT_EQ(p, (QStringList{conversionLine, QStringLiteral("B7 : wurde importiert.")}));
  EXPECT_EQ(stored("HFIND"), QStringList{QStringLiteral("R")});
  for (const char* sql :
       {"CREATE TABLE QUARLO_DGM (XK DOUBLE PRECISION, YK DOUBLE PRECISION, HOEHE DOUBLE PRECISION)",
        "INSERT INTO QUARLO_DGM (XK, YK, HOEHE) VALUES (35.5, 54, 312.456)",
        "CREATE TABLE QUARLO_GEM (XK DOUBLE PRECISION, YK DOUBLE PRECISION, GEMARKUNG VARCHAR(40))",
        "INSERT INTO QUARLO_GEM (XK, YK, GEMARKUNG) VALUES (35.5, 54, 'Musterau')"})
    Link().ExecuteSQL(QLatin1String(sql));
  p = transfer();
  EXPECT_EQ(p, (QStringList{conversionLine, QStringLiteral("B7 : Die Höhe wurde neu berechnet."),
                            QStringLiteral("B7 : wurde importiert.")}));
  EXPECT_EQ(stored("GEMARKUNG").value(1), QStringLiteral("Musterau"));
  EXPECT_EQ(stored("HFIND"), (QStringList{QStringLiteral("R"), QStringLiteral("D")}));
  const QStringList height = stored("ZCOORDB");
  ASSERT_EQ(height.size(), 2);
  EXPECT_NEAR(height[0].toDouble(), 100, 1e-9);
  EXPECT_NEAR(height[1].toDouble(), 312.46, 1e-9) << height[1].toStdString();
  special->SABISGetHoehe.clear();
  special->SABISGetGemarkung.clear();
  if (ownConfig) DoneQuarloConfig();
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectTransfer,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         LiveServerName);


// --- batches of a run -------------------------------------------------------------------------

class LiveObjectTransferBatches : public LiveObjectTransfer {
 protected:
  // AObjects boreholes in project AB0001 of ADatabase (numbers 1 to AObjects, each a copy
  // of B5 with the GUID "{K" + number + "}").
  void Fill(TGClass_Database& ADatabase, int AObjects) {
    auto* p = AddItemOf<TGClass_ProjectParams>(ADatabase.ProjectList());
    p->SetPrjID(QStringLiteral("AB0001"));
    p->SetPrjGUID(QStringLiteral("{A1}"));
    for (int i = 1; i <= AObjects; ++i) {
      TQuarloPtr<TGClass_QuarloObject> object = Load(*FDB, QStringLiteral("AB0001"), 5);
      Access->OBJECT_Add(FDB, ADatabase, *object, QStringLiteral("AB0001"), 0, FormulaOption(trecfcopt_ObjectTable), {});
    }
    Values(ADatabase, QStringLiteral("UPDATE ") + TableOf(ADatabase, QStringLiteral("LOC_BOGEN")) +
                          QStringLiteral(" SET QUARLOGUID = '{K' || CAST(LOCID AS CHAR(4)) || '}'"));
  }
  // A transfer of the objects 1 to AObjects of AB0001 in ASource into EF0003 of ADestination,
  // prepared (the destination's tables made); AMove for a move.
  TQuarloPtr<TGClass_QuarloObjectTransfer> Prepared(TGClass_Database& ASource, TGClass_Database& ADestination,
                                                    int AObjects, int AObjectsPerCommit, bool AMove) {
    ADestination.OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
    TQuarloPtr<TGClass_QuarloObjectTransfer> t = TGClass_QuarloObjectTransfer::CreateRoot();
    t->Host = &Host;
    t->SetSettingConversionType(tcvSep1_Sep3);
    t->BuildOptionsTree(true);
    t->FDestinationDatabase = &ADestination;
    t->FDestinationProjectID = QStringLiteral("EF0003");
    t->SetGUIDList();
    QList<TTransferNodeObject> nodes;
    for (int i = 1; i <= AObjects; ++i) nodes << Node(ASource, QStringLiteral("AB0001"), i);
    EXPECT_TRUE(t->AddQOMClass(nodes));
    if (AMove) t->SetOptionChecked(t->FOptionNodeMove, true);
    t->ObjectsPerCommit = AObjectsPerCommit;
    EXPECT_TRUE(t->PrepareTransfer());
    return t;
  }
};

TEST_P(LiveObjectTransferBatches, EveryBatchSizeStoresTheRowsOfObjectsCommittedOneByOne) {
  // The history rows carry the time of the save to the minute: one clock for all three runs,
  // so that a run crossing a minute does not differ from the others.
  const TFixedClockScope clock;
  OpenOther();
  Fill(*Other, 7);
  // One destination a run: every object committed on its own, in batches of three, in one.
  QStringList first;
  for (int perCommit : {1, 3, TGClass_QuarloObjectTransfer::kDefaultObjectsPerCommit}) {
    TGClass_Database* destination = OpenTarget(QStringLiteral("TARGET%1").arg(perCommit));
    ASSERT_NE(destination, nullptr);
    TQuarloPtr<TGClass_QuarloObjectTransfer> t = Prepared(*Other, *destination, 7, perCommit, false);
    t->TransferObjects();
    EXPECT_TRUE(t->Protokoll().isEmpty()) << t->Protokoll().join(u'\n').toStdString();
    EXPECT_FALSE(destination->QXODatabase()->InTransaction());
    const QStringList rows = StoredRows(*destination, QStringLiteral("EF0003"), QStringLiteral("{E3}"));
    ASSERT_TRUE(rows.contains(QStringLiteral("LOC_LOCREG:7"))) << rows.join(u'\n').toStdString();
    if (first.isEmpty())
      first = rows;
    else
      EXPECT_EQ(rows, first) << perCommit << " objects a commit";
  }
}

TEST_P(LiveObjectTransferBatches, AFailingObjectIsTakenBackAloneAndTheObjectsBeforeItStay) {
  OpenOther();
  Fill(*Other, 4);
  for (bool move : {false, true}) {
    SCOPED_TRACE(move ? "move" : "copy");
    TGClass_Database* destination = OpenTarget(QStringLiteral("TARGET%1").arg(move ? 2 : 1));
    ASSERT_NE(destination, nullptr);
    TQuarloPtr<TGClass_QuarloObjectTransfer> t = Prepared(*Other, *destination, 4, 2, move);
    // The measurements of the third object fail: the first batch of two is committed, the
    // third object leaves nothing and ends the transfer.
    Doubles.FailIn = QStringLiteral("measurements");
    Doubles.FailAtCall = 3;
    Doubles.FCalls = 0;
    Host.Log.clear();
    const QString lines = ErrorLinesOf([&] { t->TransferObjects(); });
    Doubles.FailIn.clear();
    EXPECT_TRUE(lines.contains(QStringLiteral("The object could not be created."))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("measurements refused"))) << lines.toStdString();
    EXPECT_FALSE(destination->QXODatabase()->InTransaction());
    EXPECT_EQ(Objects(*destination, QStringLiteral("EF0003")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    for (const char* table : {"LOC_BOGEN", "LOC_BOSCH"})
      EXPECT_EQ(Values(*destination, QStringLiteral("SELECT COUNT(*) FROM ") + TableOf(*destination, QLatin1String(table)) +
                                         QStringLiteral(" WHERE LOCID = 3")),
                QStringList{QStringLiteral("0")})
          << table;
    // A move deleted the two sources whose copies were committed, and kept the rest.
    EXPECT_EQ(Objects(*Other, QStringLiteral("AB0001")),
              move ? (QStringList{QStringLiteral("3"), QStringLiteral("4")})
                   : (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(Host.Log.filter(QStringLiteral("deleted")).size(), move ? 2 : 0);
    if (move) {
      // The rest moves in a second run.
      TQuarloPtr<TGClass_QuarloObjectTransfer> rest = TGClass_QuarloObjectTransfer::CreateRoot();
      rest->Host = &Host;
      rest->BuildOptionsTree(true);
      rest->FDestinationDatabase = destination;
      rest->FDestinationProjectID = QStringLiteral("EF0003");
      ASSERT_TRUE(rest->AddQOMClass(QList<TTransferNodeObject>{Node(*Other, QStringLiteral("AB0001"), 3),
                                                               Node(*Other, QStringLiteral("AB0001"), 4)}));
      rest->SetOptionChecked(rest->FOptionNodeMove, true);
      ASSERT_TRUE(rest->PrepareTransfer());
      rest->TransferObjects();
      EXPECT_TRUE(Objects(*Other, QStringLiteral("AB0001")).isEmpty());
      EXPECT_EQ(Objects(*destination, QStringLiteral("EF0003")).size(), 4);
    }
  }
}

// A failure at each place of an open batch (its first, a middle and its last object), after
// a first batch was committed, in copy and in move mode: the failed object leaves nothing,
// every object before it is in the destination, and a move deletes the sources of just those.
TEST_P(LiveObjectTransferBatches, AFailureAnywhereInAnOpenBatchKeepsTheObjectsBeforeIt) {
  constexpr int kObjects = 6, kPerCommit = 3;
  auto numbers = [](int AFrom, int ATo) {
    QStringList out;
    for (int i = AFrom; i <= ATo; ++i) out << QString::number(i);
    return out;
  };
  int run = 0;
  for (bool move : {false, true}) {
    for (int failing : {4, 5, 6}) {  // the first, the middle and the last of the second batch
      SCOPED_TRACE(QStringLiteral("%1, object %2 fails").arg(move ? "move" : "copy").arg(failing).toStdString());
      ++run;
      TGClass_Database* source = OpenTarget(QStringLiteral("BSOURCE%1").arg(run));
      TGClass_Database* destination = OpenTarget(QStringLiteral("BTARGET%1").arg(run));
      ASSERT_NE(source, nullptr);
      ASSERT_NE(destination, nullptr);
      Fill(*source, kObjects);
      TQuarloPtr<TGClass_QuarloObjectTransfer> t = Prepared(*source, *destination, kObjects, kPerCommit, move);
      Doubles.FailIn = QStringLiteral("measurements");
      Doubles.FailAtCall = failing;
      Doubles.FCalls = 0;
      Host.Log.clear();
      const QString lines = ErrorLinesOf([&] { t->TransferObjects(); });
      Doubles.FailIn.clear();
      EXPECT_TRUE(lines.contains(QStringLiteral("measurements refused"))) << lines.toStdString();
      EXPECT_FALSE(destination->QXODatabase()->InTransaction());
      EXPECT_EQ(Objects(*destination, QStringLiteral("EF0003")), numbers(1, failing - 1));
      for (const char* table : {"LOC_BOGEN", "LOC_BOSCH"})
        EXPECT_EQ(Values(*destination, QStringLiteral("SELECT COUNT(*) FROM ") +
                                           TableOf(*destination, QLatin1String(table)) +
                                           QStringLiteral(" WHERE LOCID >= ?"),
                         {failing}),
                  QStringList{QStringLiteral("0")})
            << table << ": nothing of the failed object or after it";
      EXPECT_EQ(Objects(*source, QStringLiteral("AB0001")), move ? numbers(failing, kObjects) : numbers(1, kObjects));
      EXPECT_EQ(Host.Log.filter(QStringLiteral("deleted")).size(), move ? failing - 1 : 0);
    }
  }
}

// A copy into another database as sets of rows beside the same copy object by object, in
// batches of three and in one: the destination's rows, the protocol, the host's answers and
// the calls of the measurement copy are the same; the sets send fewer statements.
TEST_P(LiveObjectTransferBatches, ACopyAsSetsLeavesTheRowsAndMessagesOfTheCopyObjectByObject) {
  const TFixedClockScope clock;  // and the sets on again
  OpenOther();
  Fill(*Other, 7);
  int run = 0;
  for (int perCommit : {3, TGClass_QuarloObjectTransfer::kDefaultObjectsPerCommit}) {
    SCOPED_TRACE(perCommit);
    QStringList rows[2], protocol[2], log[2];
    int executions[2] = {0, 0};
    for (int sets = 0; sets < 2; ++sets) {
      TObjectSetCopy::SetEnabled(sets == 1);
      TGClass_Database* destination = OpenTarget(QStringLiteral("SETS%1").arg(++run));
      ASSERT_NE(destination, nullptr);
      TQuarloPtr<TGClass_QuarloObjectTransfer> t = Prepared(*Other, *destination, 7, perCommit, false);
      Host.Log.clear();
      Doubles.Log.clear();
      destination->QXODatabase()->OnExecuteBatch = [&](int) { ++executions[sets]; };
      t->TransferObjects();
      destination->QXODatabase()->OnExecuteBatch = nullptr;
      EXPECT_FALSE(destination->QXODatabase()->InTransaction());
      rows[sets] = StoredRows(*destination, QStringLiteral("EF0003"), QStringLiteral("{E3}"));
      protocol[sets] = t->Protokoll();
      log[sets] = Host.Log + Doubles.Log;
      for (QString& line : log[sets]) line.replace(QStringLiteral("SETS%1").arg(run), QStringLiteral("D"));
    }
    ASSERT_TRUE(rows[0].contains(QStringLiteral("LOC_LOCREG:7"))) << rows[0].join(u'\n').toStdString();
    EXPECT_EQ(rows[1].join(u'\n').toStdString(), rows[0].join(u'\n').toStdString());
    EXPECT_EQ(protocol[1], protocol[0]);
    EXPECT_EQ(log[1].join(u'\n').toStdString(), log[0].join(u'\n').toStdString());
    EXPECT_LT(executions[1] + 7, executions[0]) << executions[1] << " beside " << executions[0];
  }
}

TEST(ObjectTransferSetting, TheObjectsPerCommitAreAUserSettingOfAtLeastOne) {
  RegisterImportClasses();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  EXPECT_EQ(TGClass_QuarloObjectTransfer::CreateRoot()->ObjectsPerCommit, 500);
  for (const auto& [stored, used] : {std::pair{40, 40}, std::pair{0, 1}, std::pair{-3, 1}}) {
    RegWriteInteger(QStringLiteral("Settings\\ObjectTransfer"), QString(), QStringLiteral("ObjectsPerCommit"), stored);
    EXPECT_EQ(TGClass_QuarloObjectTransfer::CreateRoot()->ObjectsPerCommit, used) << stored;
  }
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
}

// The transfer between two database files, its process killed at a statement drawn from a
// fixed seed: both files pass the library's integrity check, the target holds whole objects
// only, committed in whole batches, and a move has lost no object (each is whole in the
// source or in the target).
TEST_P(LiveObjectTransferBatches, AKilledTransferLeavesWholeObjectsOnlyAndAMoveLosesNone) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the kill is tested on database files";
  constexpr int kObjects = 9, kPerCommit = 4;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Runs the transfer in a child process that kills itself at the AKillAt-th statement (0:
  // never; it then writes the count of statements into "count"); the status of the child.
  const auto run = [&](const QString& AFolder, int AKillAt, bool AMove) {
    QDir().mkpath(AFolder);
    const QString source = AFolder + QStringLiteral("/source.db"), target = AFolder + QStringLiteral("/target.db");
    QFile(source).open(QIODevice::WriteOnly);
    QFile(target).open(QIODevice::WriteOnly);
    fflush(nullptr);
    const pid_t child = fork();
    if (child != 0) {
      int status = -1;
      waitpid(child, &status, 0);
      return status;
    }
    int code = 3;
    try {
      TGClass_Database* from = OpenSecond(QStringLiteral("KSOURCE"), QStringLiteral("DriverID=SQLite;Database=") + source);
      TGClass_Database* to = OpenSecond(QStringLiteral("KTARGET"), QStringLiteral("DriverID=SQLite;Database=") + target);
      if (!from || !to) _exit(4);
      Fill(*from, kObjects);
      TQuarloPtr<TGClass_QuarloObjectTransfer> t = Prepared(*from, *to, kObjects, kPerCommit, AMove);
      int statements = 0;
      const auto count = [&] {
        if (++statements == AKillAt) raise(SIGKILL);
      };
      for (TGClass_Database* d : {from, to}) {
        d->QXODatabase()->OnExecuteBatch = [&](int) { count(); };
        d->QXODatabase()->OnReadStatement = [&](const QString&) { count(); };
      }
      t->TransferObjects();
      QFile file(AFolder + QStringLiteral("/count"));
      code = file.open(QIODevice::WriteOnly) && file.write(QByteArray::number(statements)) > 0 ? 0 : 5;
    } catch (...) {
      code = 6;
    }
    _exit(code);
  };
  // The GUIDs of the whole objects of the file's project, and a line for every part of one.
  const auto wholeObjects = [](const QString& AFile, const QString& AProjectID, QStringList& AProblems) {
    QStringList guids;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("killcheck"));
      db.setDatabaseName(AFile);
      if (!db.open()) {
        AProblems << AFile + QStringLiteral(" does not open");
      } else {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next() || q.value(0).toString() != u"ok")
          AProblems << AFile + QStringLiteral(" fails the integrity check");
        // Per registered object its general-data, layer and measuring-point rows.
        q.prepare(QStringLiteral(
            "SELECT r.LOCID, (SELECT MIN(g.QUARLOGUID) FROM QUARLO_LOC_BOGEN g WHERE g.PRJ_ID = r.PRJ_ID AND g.LOCID = r.LOCID), "
            "(SELECT COUNT(*) FROM QUARLO_LOC_BOGEN g WHERE g.PRJ_ID = r.PRJ_ID AND g.LOCID = r.LOCID), "
            "(SELECT COUNT(*) FROM QUARLO_LOC_BOSCH l WHERE l.PRJ_ID = r.PRJ_ID AND l.LOCID = r.LOCID) "
            "FROM QUARLO_LOC_LOCREG r WHERE r.PRJ_ID = ? ORDER BY r.LOCID"));
        q.addBindValue(AProjectID);
        if (!q.exec()) AProblems << AFile + QStringLiteral(": ") + q.lastError().text();
        while (q.next()) {
          if (q.value(2).toInt() != 1 || q.value(3).toInt() != 2)
            AProblems << QStringLiteral("%1: object %2 with %3 general-data and %4 layer rows")
                             .arg(AFile, q.value(0).toString(), q.value(2).toString(), q.value(3).toString());
          guids << q.value(1).toString();
        }
        for (const char* table : {"QUARLO_LOC_BOGEN", "QUARLO_LOC_BOSCH"}) {
          QSqlQuery orphans(db);
          orphans.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 t WHERE t.PRJ_ID = ? AND NOT EXISTS (SELECT 1 FROM "
                                         "QUARLO_LOC_LOCREG r WHERE r.PRJ_ID = t.PRJ_ID AND r.LOCID = t.LOCID)")
                              .arg(QLatin1String(table)));
          orphans.addBindValue(AProjectID);
          if (orphans.exec() && orphans.next() && orphans.value(0).toInt() != 0)
            AProblems << AFile + QStringLiteral(": rows of no object in ") + QLatin1String(table);
        }
      }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("killcheck"));
    return guids;
  };
  bool partly = false;  // a kill fell between two batches' commits
  for (bool move : {false, true}) {
    SCOPED_TRACE(move ? "move" : "copy");
    const QString whole = dir.filePath(move ? QStringLiteral("move-whole") : QStringLiteral("copy-whole"));
    const int status = run(whole, 0, move);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    QFile countFile(whole + QStringLiteral("/count"));
    ASSERT_TRUE(countFile.open(QIODevice::ReadOnly));
    const int statements = countFile.readAll().toInt();
    ASSERT_GT(statements, kObjects);
    std::mt19937 random(move ? 20270101u : 19700101u);
    std::uniform_int_distribution<int> point(1, statements);
    // A move's kills fall more often where its deletions follow the commits.
    for (int round = 0; round < (move ? 16 : 6); ++round) {
      const int killAt = point(random);
      SCOPED_TRACE(killAt);
      const QString folder = dir.filePath(QStringLiteral("%1-%2").arg(move ? "move" : "copy").arg(round));
      const int killed = run(folder, killAt, move);
      ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << killed;
      QStringList problems;
      const QStringList copied = wholeObjects(folder + QStringLiteral("/target.db"), QStringLiteral("EF0003"), problems);
      const QStringList kept = wholeObjects(folder + QStringLiteral("/source.db"), QStringLiteral("AB0001"), problems);
      EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
      EXPECT_TRUE(copied.size() % kPerCommit == 0 || copied.size() == kObjects) << copied.size();
      partly = partly || (copied.size() > 0 && copied.size() < kObjects);
      EXPECT_EQ(QSet<QString>(copied.begin(), copied.end()).size(), copied.size());
      if (!move) {
        EXPECT_EQ(kept.size(), kObjects);
        continue;
      }
      for (int i = 1; i <= kObjects; ++i) {
        const QString guid = QStringLiteral("{K%1}").arg(i);
        EXPECT_TRUE(copied.contains(guid) || kept.contains(guid)) << guid.toStdString() << " is lost";
      }
    }
  }
  EXPECT_TRUE(partly) << "no kill fell after the first batch's commit";
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectTransferBatches,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         LiveServerName);

}  // namespace
