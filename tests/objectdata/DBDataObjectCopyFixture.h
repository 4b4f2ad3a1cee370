#pragma once
// The live database "LIVE" of the object data access with a borehole type and stored
// boreholes, a second live database "OTHER" of the same server kind (its system tables made,
// the borehole type defined there but its tables not yet created), and doubles of what the
// copies reach of other parts of the system: documents, measurements, location defaults and
// project definitions, each logging its calls.
#include <functional>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>
#include <vector>

#include "DBDataObjectLiveFixture.h"
#include "base/Clock.h"
#include "objectdata/TG_ObjectSetCopy.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_Databases.h"
#include "support/ProgressDouble.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

// The clock held at its present time for the scope (history rows carry the time of a save to
// the minute, registry rows its day: copies compared side by side must not cross one), and
// the set copy switched on again at its end.
class TFixedClockScope {
 public:
  TFixedClockScope() {
    const TDateTime fixed = Now();
    SetNowClock([fixed] { return fixed; });
  }
  ~TFixedClockScope() {
    SetNowClock(nullptr);
    TObjectSetCopy::SetEnabled(true);
  }
  TFixedClockScope(const TFixedClockScope&) = delete;
  TFixedClockScope& operator=(const TFixedClockScope&) = delete;
};

class TCopyDoubles : public TGClass_DBData_Object::IObjectDocuments,
                     public TGClass_DBData_Object::IObjectDocumentsCopy,
                     public TGClass_DBData_Object::IObjectMeasurementsCopy,
                     public TGClass_DBData_Object::IObjectLocationDefaults,
                     public TGClass_DBData_Object::IProjectDefinitionsCopy {
 public:
  QStringList Log;
  bool CanUseDocuments = true;
  QString FailIn;  // the call that raises ("measurements", "documents", "deleteproject" ...)
  int FailAtCall = 0;  // that call raises the n-th time only (0: every time)
  int FCalls = 0;
  // Runs at each copy of an object's measurements, before a planted failure (a statement of
  // the copy's own).
  std::function<void(TGClass_Database& ADestination)> OnMeasurements;
  void Fail(const char* ACall) {
    if (FailIn != QLatin1String(ACall)) return;
    if (FailAtCall > 0 && ++FCalls != FailAtCall) return;
    throw EQuarloError::CreateStr(QLatin1String(ACall) + QStringLiteral(" refused"));
  }
  static QString Name(TGClass_Database& ADatabase) { return ADatabase.DatabaseName(); }
  bool DOCUMENTS_CanUse(TGClass_Database&) override { return CanUseDocuments; }
  void DOCUMENTS_DeleteDocumentsOfObject(TGClass_Database& ADatabase, const QString& AProjectID,
                                         qint32 AObjectID) override {
    Log << QStringLiteral("deletedocuments %1 %2/%3").arg(Name(ADatabase), AProjectID).arg(AObjectID);
    Fail("deletedocuments");
  }
  void DOCUMENTS_CopyADCs(TGClass_Database& ASource, TGClass_Database& ADestination, const QString& ASourceProjectID,
                          const QString& ADestinationProjectID, qint32 ASourceObjectID, qint32 ADestinationObjectID,
                          quint32 AOptions) override {
    Log << QStringLiteral("documents %1 %2/%3 -> %4 %5/%6 options %7")
               .arg(Name(ASource), ASourceProjectID)
               .arg(ASourceObjectID)
               .arg(Name(ADestination), ADestinationProjectID)
               .arg(ADestinationObjectID)
               .arg(AOptions);
    Fail("documents");
  }
  void COMPLEX_CopyObjectMeasurements(TGClass_Database& ASource, TGClass_Database& ADestination,
                                      const QString& AObjectType, const QString& ASourceProjectID,
                                      const QString& ADestinationProjectID, qint32 ASourceObjectID,
                                      qint32 ADestinationObjectID, const QStringList& ASourceObjectTypes,
                                      quint32) override {
    Log << QStringLiteral("measurements %1 %2 %3/%4 -> %5 %6/%7 types %8")
               .arg(AObjectType, Name(ASource), ASourceProjectID)
               .arg(ASourceObjectID)
               .arg(Name(ADestination), ADestinationProjectID)
               .arg(ADestinationObjectID)
               .arg(ASourceObjectTypes.join(u','));
    if (OnMeasurements) OnMeasurements(ADestination);
    Fail("measurements");
  }
  void DeleteProject(TGClass_Database& ADatabase, const QString& AProjectID) override {
    Log << QStringLiteral("deleteproject %1 %2").arg(Name(ADatabase), AProjectID);
    Fail("deleteproject");
  }
  void LOCDEF_LoadDefaults(TGClass_Database& ADatabase, const QString& AObjectType, const QString& AProjectID,
                           TGClass_QuarloObject& AObject) override {
    Log << QStringLiteral("loaddefaults %1 %2 %3").arg(Name(ADatabase), AObjectType, AProjectID);
    AObject.RUNTIME_Initialisation(AProjectID, 0, ADatabase.ObjectTypeDefinitions(), AObjectType);
    if (FailIn == u"defaults" && AObjectType == u"BOHRUNG") throw EQuarloError::CreateStr(QStringLiteral("no defaults"));
  }
  void LOCDEF_SetDefaults(TGClass_Database& ADatabase, TGClass_QuarloObject& AObject, const QString& AProjectID,
                          bool AWithStore) override {
    Log << QStringLiteral("setdefaults %1 %2 %3 %4")
               .arg(Name(ADatabase), AObject.ObjectDescriptor(), AProjectID, AWithStore ? "stored" : "kept");
  }
  QStringList QUERY_LoadInfo(TGClass_Database& ADatabase, const QString& AScope, const QString& ACondition) override {
    Log << QStringLiteral("definitions %1 %2 [%3]").arg(Name(ADatabase), AScope, ACondition);
    return {QStringLiteral("q1"), QStringLiteral("q2")};
  }
  void QUERY_CopyDEFs(TGClass_Database& ASource, const QStringList& AItems, TGClass_Database& ADestination,
                      const QString& ASourceProjectID, const QString& ADestinationProjectID) override {
    Log << QStringLiteral("copydefinitions %1 %2 -> %3 %4 %5")
               .arg(Name(ASource), ASourceProjectID, Name(ADestination), ADestinationProjectID, AItems.join(u','));
    Fail("copydefinitions");
  }
  // The calls that begin with APrefix.
  QStringList Calls(const QString& APrefix) const {
    QStringList out;
    for (const QString& line : Log)
      if (line.startsWith(APrefix)) out << line;
    return out;
  }
};

class LiveObjectCopyTest : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    if (IsSkipped()) return;
    Type("BOHRUNG", {{"BOGEN", 1, {"SHORTNAME", "LONGNAME", "QUARLOGUID"}, LiveHistoryOption},
                     {"BOSCH", 2, {"DEPTH:N", "CODE"}}});
    Stored(QStringLiteral("AB0001"), 5, QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    Stored(QStringLiteral("AB0001"), 6, QStringLiteral("{66666666-2222-3333-4444-555555555555}"));
    TGClass_DBData_Object::SetObjectDocuments(&Doubles);
    TGClass_DBData_Object::SetObjectDocumentsCopy(&Doubles);
    TGClass_DBData_Object::SetObjectMeasurementsCopy(&Doubles);
    TGClass_DBData_Object::SetObjectLocationDefaults(&Doubles);
    TGClass_DBData_Object::SetProjectDefinitionsCopy(&Doubles);
  }
  void TearDown() override {
    TGClass_DBData_Object::SetObjectDocuments(nullptr);
    TGClass_DBData_Object::SetObjectDocumentsCopy(nullptr);
    TGClass_DBData_Object::SetObjectMeasurementsCopy(nullptr);
    TGClass_DBData_Object::SetObjectLocationDefaults(nullptr);
    TGClass_DBData_Object::SetProjectDefinitionsCopy(nullptr);
    TGClass_DBData_Object::SetObjectGroups(nullptr);
    ActionCancelRequested = false;
    Other = nullptr;
    Access.reset();
    FApp.reset();
    FOtherServer.reset();
    FTargets.clear();  // after the connections closed
    LiveObjectDataTest::TearDown();
  }
  // A stored borehole: registry row, general data (long name "B" + number), two layers, one
  // history row, one filter and one sample.
  void Stored(const QString& AProjectID, int AID, const QString& AGUID, const char* AType = "BOHRUNG") {
    Register(AProjectID, AType, AID, QStringLiteral("B%1").arg(AID));
    Row("BOGEN", AProjectID, AID, {QStringLiteral("SHORTNAME"), QStringLiteral("LONGNAME"), QStringLiteral("QUARLOGUID")},
        {QStringLiteral("S%1").arg(AID), QStringLiteral("B%1").arg(AID), AGUID});
    for (int recid : {1, 2})
      Row("BOSCH", AProjectID, AID, {QStringLiteral("DEPTH"), QStringLiteral("CODE")}, {recid, QStringLiteral("L")},
          recid);
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("BOGEN"), "HIS_") +
             QStringLiteral(" (PRJ_ID, LOCID, RECID, SHORTNAME) VALUES (?, ?, 1, 'old')"),
         {AProjectID, AID});
  }
  TQuarloPtr<TGClass_QuarloObject> Load(TGClass_Database& ADatabase, const QString& AProjectID, int AID) {
    TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Database_Create(&ADatabase);
    Access->OBJECT_LoadData(ADatabase, *o, AProjectID, AID);
    return o;
  }
  // The second database, its project EF0003 listed; the borehole type is known there,
  // its tables are made by the first write.
  void OpenOther() {
    FOtherServer = std::make_unique<TTestDatabase>(GetParam());
    ASSERT_TRUE(FOtherServer->Available());
    Other = OpenSecond(QStringLiteral("OTHER"), FOtherServer->ConnectionString());
    ASSERT_NE(Other, nullptr);
  }
  // A further database ADatabaseName on the connection AConnectionString, opened as OpenOther
  // opens "OTHER" (system tables, project EF0003, the borehole type); null when not found.
  TGClass_Database* OpenSecond(const QString& ADatabaseName, const QString& AConnectionString) {
    RegWriteString(QStringLiteral("Database"), ADatabaseName, QStringLiteral("FireDACConnection"), AConnectionString);
    FApp->GetDatabases()->AddDatabase(FDC_DataBase, ADatabaseName, QString(), true);
    TGClass_Database* second = FApp->GetDatabases()->FindDataBase(ADatabaseName);
    if (!second) return nullptr;
    second->QXODatabase()->QXO_OpenConfigDataBase(true);
    if (!second->IsOpen()) return nullptr;
    second->STRUCTURE_CheckSystemTables(true);
    auto* p = AddItemOf<TGClass_ProjectParams>(second->ProjectList());
    p->SetPrjID(QStringLiteral("EF0003"));
    p->SetPrjGUID(QStringLiteral("{E3}"));
    TGClass_ObjectTypeDefinitions* source = FDB->ObjectTypeDefinitions();
    TGClass_ObjectTypeDefinitions* defs = second->ObjectTypeDefinitions();
    for (const char* typeName : {"BOHRUNG", "Q1GRACTN", "BOHRSET"}) {
      if (!source->HasObjectType(QLatin1String(typeName), false)) continue;
      TGClass_ObjectType* type = defs->ObjectTypes()->AddObjectType(QLatin1String(typeName));
      QStringList names;
      for (TGClass_TableStructure* s : source->ObjectTypeCoreStructures(QLatin1String(typeName), -1)) {
        names << s->StructureDescriptor();
        if (!defs->FindDefinitionsCoreStructure(s->StructureDescriptor()))
          defs->AddCoreTableStructure(s->StructureDescriptor())->AssignClass(s);
        defs->FindDefinitionsCoreStructure(s->StructureDescriptor())->StructurePhysicalChecked = false;
      }
      type->SetCoreTableDescriptors(names);
    }
    return second;
  }
  QSqlDatabase OtherConnection() { return Other->QXODatabase()->NativeFDConnection(); }
  // The rows of a statement's first column, on the connection of that database.
  static QStringList Values(TGClass_Database& ADatabase, const QString& ASQL, const QVariantList& AValues = {}) {
    QSqlQuery q(ADatabase.QXODatabase()->NativeFDConnection());
    QStringList out;
    if (!q.prepare(ASQL)) return {QStringLiteral("error: ") + q.lastError().text()};
    for (const QVariant& v : AValues) q.addBindValue(v);
    if (!q.exec()) return {QStringLiteral("error: ") + q.lastError().text()};
    while (q.next()) out << q.value(0).toString();
    return out;
  }
  static QString TableOf(TGClass_Database& ADatabase, const QString& APoolDesc) {
    return ADatabase.QXODatabase()->QXO_GetSchemaPrefixTabName(APoolDesc);
  }
  // The object numbers of the project in the registry, ascending.
  static QStringList Objects(TGClass_Database& ADatabase, const QString& AProjectID) {
    return Values(ADatabase,
                  QStringLiteral("SELECT LOCID FROM ") + TableOf(ADatabase, QStringLiteral("LOC_LOCREG")) +
                      QStringLiteral(" WHERE PRJ_ID = ? ORDER BY LOCID"),
                  {AProjectID});
  }
  // The rows of the object in its general data, layers and registry.
  static QList<int> RowsOf(TGClass_Database& ADatabase, const QString& AProjectID, int AID) {
    QList<int> out;
    for (const char* table : {"LOC_BOGEN", "LOC_BOSCH", "LOC_LOCREG"}) {
      const QStringList v = Values(ADatabase,
                                   QStringLiteral("SELECT COUNT(*) FROM ") + TableOf(ADatabase, QLatin1String(table)) +
                                       QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ?"),
                                   {AProjectID, AID});
      out << (v.size() == 1 && !v.first().startsWith(u"error") ? v.first().toInt() : -1);
    }
    return out;
  }
  // The GUID of the object's general data.
  static QString GUIDOf(TGClass_Database& ADatabase, const QString& AProjectID, int AID) {
    return Values(ADatabase,
                  QStringLiteral("SELECT QUARLOGUID FROM ") + TableOf(ADatabase, QStringLiteral("LOC_BOGEN")) +
                      QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ?"),
                  {AProjectID, AID})
        .value(0);
  }

  // A further empty database of the test's server, opened as the second database is.
  TGClass_Database* OpenTarget(const QString& AName) {
    FTargets.push_back(std::make_unique<TTestDatabase>(GetParam()));
    return OpenSecond(AName, FTargets.back()->ConnectionString());
  }
  // Every row of the tables of the project, each as the text of its columns (the project's
  // id and GUID written as P and G; a blob as the hex of the archive's payload), sorted
  // within its table.
  static QStringList StoredRows(TGClass_Database& ADatabase, const QString& AProjectID, const QString& AGUID,
                                const QStringList& ATables = {QStringLiteral("LOC_LOCREG"), QStringLiteral("LOC_BOGEN"),
                                                              QStringLiteral("LOC_BOSCH"), QStringLiteral("HIS_BOGEN")}) {
    QStringList out;
    for (const QString& table : ATables) {
      QSqlQuery q(ADatabase.QXODatabase()->NativeFDConnection());
      if (!q.prepare(QStringLiteral("SELECT * FROM ") + TableOf(ADatabase, table) + QStringLiteral(" WHERE PRJ_ID = ?")))
        return {QStringLiteral("error: ") + q.lastError().text()};
      q.addBindValue(AProjectID);
      if (!q.exec()) return {QStringLiteral("error: ") + q.lastError().text()};
      QStringList rows;
      while (q.next()) {
        QStringList values;
        for (int c = 0; c < q.record().count(); ++c) {
          const QVariant v = q.value(c);
          const QString text = v.typeId() == QMetaType::QByteArray
                                   ? QString::fromLatin1(ObjectBlobPayload(v.toByteArray()).toHex())
                                   : v.toString().replace(AProjectID, QStringLiteral("P")).replace(AGUID, QStringLiteral("G"));
          values << q.record().fieldName(c).toUpper() + u'=' + text;
        }
        rows << values.join(u'|');
      }
      rows.sort();
      out << table + u':' + QString::number(rows.size()) << rows;
    }
    return out;
  }

  TCopyDoubles Doubles;
  std::unique_ptr<TTestDatabase> FOtherServer;
  std::vector<std::unique_ptr<TTestDatabase>> FTargets;
  TGClass_Database* Other = nullptr;
};
