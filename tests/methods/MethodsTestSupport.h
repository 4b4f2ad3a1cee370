#pragma once
// The live navigation tree of the navigation tests with a recording message service: every
// message dialog is recorded and answered with the next prepared answer (then its default);
// the file and folder dialogs answer the prepared names (none: cancelled).

#include <memory>

#include <QCoreApplication>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <QVariantList>

#include "base/Quarlo.Dialogs.h"
#include "methods/QuarloObjectManager.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "objectmodel/Quarlo.Streams.h"
#include "project/TG_DocumentItem.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "../navigation/NavigationTestSupport.h"
#include "support/UserClick.h"


// The tool button of the method on the window's method bar, clicked as a user clicks it; a
// button beyond the bar's end is reached through the bar's extension menu.
inline bool ClickMethodButton(TQuarloObjectManager& AWindow, TMethodIdent AIdent) {
  for (QAction* a : AWindow.MethodBar()->actions()) {
    if (a->data().toInt() != int(AIdent)) continue;
    auto* button = qobject_cast<QToolButton*>(AWindow.MethodBar()->widgetForAction(a));
    if (!button) return false;
    if (button->isVisible())
      ClickAsUser(button);
    else
      a->trigger();
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
    return true;
  }
  return false;
}

// The layout document AData stored as AName on project P00001 of the window's database
// "live" and its node selected, the database, project and documents nodes expanded on the
// way; nullptr when the tree does not show it. ADocumentID gets the document's id.
inline TQOMDB_DocumentElement* StoreLayoutDocumentNode(TQuarloObjectManager& AWindow, const QByteArray& AData,
                                                       const QString& AName, qint32* ADocumentID = nullptr) {
  auto* root = QuarloDynCast<TQOMDB_Databases>(AWindow.Root());
  TQOMDB_Database* db = root ? root->FindDatabaseByName(QStringLiteral("live")) : nullptr;
  if (!db) return nullptr;
  db->TreeViewUI_ExpandNode(false);
  TGClass_Database* data = db->Database();
  data->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  auto item = TGClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(QStringLiteral("QLO"));
  item->SetADC_NAME(AName);
  item->SetADCLink_DatabaseName(data->DatabaseName());
  item->SetADCLink_PRJID(QStringLiteral("P00001"));
  item->SetADCLink_INVID(QStringLiteral("PROJECT"));
  item->ADC_DATA = std::make_unique<TQuarloStream>(AData);
  item->SetADC_SIZE(qint32(AData.size()));
  data->DOCUMENTS_AddDocument(*item, true);
  if (ADocumentID) *ADocumentID = item->ADC_ID();
  TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
  if (!project) return nullptr;
  project->TreeViewUI_ExpandNode(false);
  TQOMDB_Documents* docs = project->FirstChildOf<TQOMDB_Documents>();
  if (!docs) docs = project->AddDocumentsNode();
  if (!docs) return nullptr;
  docs->TreeViewUI_ExpandNode(false);
  TQOMDB_DocumentElement* node = project->FindDocument(item->ADC_ID());
  if (node) node->TreeViewUI_SelectNode();
  return node;
}

class TRecordingDialogs : public TNoDialogs {
 public:
  TRecordingDialogs() { SetQuarloDialogs(this); }
  ~TRecordingDialogs() override { SetQuarloDialogs(nullptr); }
  int MessageDlg(const TMessageDlgRequest& request) override {
    Asked.append(request);
    if (!Answers.isEmpty()) return Answers.takeFirst();
    return request.DefaultResult();
  }
  bool SelectFolder(TFolderDialogRequest& request) override {
    ++FolderAsked;
    if (Folder.isEmpty()) return false;
    request.Folder = Folder;
    return true;
  }
  bool OpenFileName(TFileDialogRequest& request) override {
    ++Opened;
    Filters = request.Filters;
    if (OpenAnswer.isEmpty()) return false;
    request.FileName = OpenAnswer;
    return true;
  }
  bool SaveFileName(TFileDialogRequest& request) override {
    if (SaveAnswer.isEmpty()) return false;
    request.FileName = SaveAnswer;
    return true;
  }
  bool AskedText(const QString& AText) const {
    for (const TMessageDlgRequest& r : Asked)
      if (r.Text.simplified() == AText.simplified()) return true;
    return false;
  }
  QList<TMessageDlgRequest> Asked;
  QList<int> Answers;
  QString Folder, OpenAnswer, SaveAnswer;
  QStringList Filters;
  int FolderAsked = 0;
  int Opened = 0;
};

// A method form made and initialised as the object manager makes it, finalised before it is
// deleted.
template <class F>
std::unique_ptr<F, void (*)(F*)> MakeMethodForm() {
  auto form = std::unique_ptr<F, void (*)(F*)>(new F, [](F* f) {
    f->Finalize();
    delete f;
  });
  form->Initialize();
  return form;
}

class MethodsTest : public NavigationTest {
 protected:
  void TearDown() override {
    FManager.reset();
    FDialogs.reset();
    NavigationTest::TearDown();
  }
  void SetUp() override {
    NavigationTest::SetUp();
    FDialogs = std::make_unique<TRecordingDialogs>();
  }
  // The object manager window over the databases node in FManager, the application's main
  // form (the forms' host commands reach it), and its live database node expanded; nullptr
  // without that node.
  TQOMDB_Database* OpenObjectManager() {
    FManager = std::make_unique<TQuarloObjectManager>(nullptr, TQOMDB_Databases::CreateRoot());
    FManager->resize(900, 560);
    FManager->winId();
    QuarloUIBridge().SetApplicationMainForm(FManager->windowHandle());
    auto* root = QuarloDynCast<TQOMDB_Databases>(FManager->Root());
    TQOMDB_Database* db = root ? root->FindDatabaseByName(QStringLiteral("live")) : nullptr;
    if (db) db->TreeViewUI_ExpandNode(false);
    return db;
  }
  // A database "OTHER" beside the live one: an SQLite file of the test folder with the
  // project APrj named APrjName and, when AObject is given, its object 1 of that name (a
  // borehole); closed again, so that the tree opens it.
  void AddOtherDatabase(const char* APrj, const char* APrjName, const char* AObject = nullptr) {
    QFile(FFolder.filePath("other.db")).open(QIODevice::WriteOnly);
    RegWriteString(QStringLiteral("Database"), QStringLiteral("OTHER"), QStringLiteral("FireDACConnection"),
                   QStringLiteral("DriverID=SQLite;Database=") + FFolder.filePath("other.db"));
    Databases()->RefreshConfigDataBases();
    TGClass_Database* db = Databases()->OpenDB(QStringLiteral("OTHER"), QString(), QString(), true);
    ASSERT_TRUE(db && db->IsOpen());
    Project(db, APrj, APrjName);
    if (AObject) Location(db, APrj, 1, AObject, "BOHRUNG");
    db->QuarloClose();
    Databases()->RemoveAllProjects();
  }
  // The project ids of the database, in the database's order.
  QStringList ProjectIDs() {
    QStringList out;
    for (TQOMDB_Project* p : LiveNode()->ProjectNodes()) out << p->ProjectParams()->PrjID();
    return out;
  }
  // The first column of a statement's rows on the database's connection.
  static QStringList Values(TGClass_Database& ADatabase, const QString& ASQL, const QVariantList& AValues = {}) {
    QSqlQuery q(ADatabase.QXODatabase()->NativeFDConnection());
    QStringList out;
    if (!q.prepare(ASQL)) return {QStringLiteral("error: ") + q.lastError().text()};
    for (const QVariant& v : AValues) q.addBindValue(v);
    if (!q.exec()) return {QStringLiteral("error: ") + q.lastError().text()};
    while (q.next()) out << q.value(0).toString();
    return out;
  }
  // The borehole type in the definitions: general data (BOGEN) and a geometry table, the
  // type creatable.
  static void DefineBorehole(TGClass_ObjectTypeDefinitions* ADefs) {
    if (!ADefs || ADefs->FindObjectType(QStringLiteral("BOHRUNG"), false)) return;
    TGClass_ObjectType* type = ADefs->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
    type->SetCanCreate(true);
    struct TDef {
      const char* Descriptor;
      quint16 TableType;
      QStringList Fields;
    };
    QStringList names;
    for (const TDef& d : {TDef{"BOGEN", 1, {"SHORTNAME", "LONGNAME", "XCOORD:N", "YCOORD:N", "ZCOORDB:N"}},
                          TDef{"BOGEO", 34, {"GEOWKT:M"}}}) {
      names << QLatin1String(d.Descriptor);
      if (ADefs->FindDefinitionsCoreStructure(QLatin1String(d.Descriptor))) continue;
      TGClass_TableStructure* s = ADefs->AddCoreTableStructure(QLatin1String(d.Descriptor));
      s->Description()->SetTab_Type(d.TableType);
      // General data carries the object's investigation type, as in an installed library.
      if (d.TableType == 1) s->Description()->SetTab_InvestigationType(QStringLiteral("000"));
      s->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 10, 0);
      s->FieldDefs()->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 10, 0);
      for (const QString& f : d.Fields) {
        const qsizetype colon = f.indexOf(u':');
        s->FieldDefs()->AddField(colon < 0 ? f : f.left(colon), colon < 0 ? QStringLiteral("C") : f.mid(colon + 1),
                                 colon < 0 ? 40 : 12, colon < 0 ? 0 : 3);
      }
    }
    type->SetCoreTableDescriptors(names);
  }
  // The borehole type in the system library and in the opened live database, its tables made.
  void BoreholeType() {
    DefineBorehole(FLibrary);
    TGClass_Database* db = LiveNode() ? LiveNode()->Database() : nullptr;
    if (!db) return;
    DefineBorehole(db->ObjectTypeDefinitions());
    db->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOHRUNG"));
  }
  // A project stored with the short id "AB12" (shorter than the six characters the system
  // gives new projects), or another stored id with another GUID, named "Short project", with
  // its object 1 "Kappa" (a borehole) registered under that id (identifier: the id, then
  // "0001000000") and the project's GUID; the database closed again.
  static constexpr const char* kShortID = "AB12";
  void StoreShortProject(const QString& AID = QLatin1String(kShortID),
                         const QString& AGUID = QStringLiteral("{AB120000-1111-2222-3333-444444444444}")) {
    TGClass_Database* db = Databases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    ASSERT_TRUE(db && db->IsOpen());
    auto p = TGClass_ProjectParams::CreateRoot();
    p->SetPrjID(AID);
    p->SetPrjName(QStringLiteral("Short project"));
    p->SetPrjAuthor(QStringLiteral("Me"));
    p->SetPrjDatabaseName(db->DatabaseName());
    p->SetPrjGUID(AGUID);
    db->PRJMAN_HandleProjectParams(tecmd_insert, *p);
    QString quoted = AID;
    quoted.replace(u'\'', QStringLiteral("''"));
    db->QXODatabase()->ExecuteSQL(
        QStringLiteral("INSERT INTO QUARLO_LOC_LOCREG (PRJ_ID, LOCID, LOCTYPE, INVID, LONGNAME, SHORTNAME, OPT_PARAM, "
                       "XCOORD, YCOORD, ProjectGUID) VALUES ('") +
        quoted + QStringLiteral("', 1, 'BOHRUNG', '") + quoted +
        QStringLiteral("0001000000', 'Kappa', 'Kappa', 0, 1001, 2001, '") + p->PrjGUID() + QStringLiteral("')"));
    db->QuarloClose();
    Databases()->RemoveAllProjects();
  }
  // The object 1 of the stored project AID, in the opened database ADB with the borehole
  // type's tables made, made anew as the system makes an object (the registry row alone holds
  // no general data to save), given general data through the object's own save (long name
  // "Kappa borehole", x 1001) and a document "Report" linked to it.
  static void SaveShortObjectData(TGClass_Database& ADB, const QString& AID = QLatin1String(kShortID)) {
    QSqlQuery remove(ADB.QXODatabase()->NativeFDConnection());
    ASSERT_TRUE(remove.prepare(QStringLiteral("DELETE FROM ") + ADB.SQL_GetTableName(QStringLiteral("LOC_LOCREG")) +
                               QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = 1")));
    remove.addBindValue(AID);
    ASSERT_TRUE(remove.exec()) << remove.lastError().text().toStdString();
    auto access = TGClass_DBData_Object::CreateRoot();
    ASSERT_EQ(access->OBJECT_NewToProject(ADB, QStringLiteral("BOHRUNG"), AID), 1);
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ADB);
    access->OBJECT_LoadData(ADB, *object, AID, 1);
    object->GENDATA_SetFieldContent(QStringLiteral("LONGNAME"), QStringLiteral("Kappa borehole"), true, false);
    object->GENDATA_SetFieldContent(QStringLiteral("XCOORD"), QStringLiteral("1001"), true, false);
    access->OBJECT_SaveData(ADB, *object, 0);
    ADB.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    auto document = TGClass_DocumentItem::CreateRoot();
    document->SetADC_TYPE(QStringLiteral("PDF"));
    document->SetADC_NAME(QStringLiteral("Report"));
    document->SetADCLink_DatabaseName(ADB.DatabaseName());
    document->SetADCLink_PRJID(AID);
    document->SetADCLink_INVID(AID + QStringLiteral("0001000000"));
    document->ADC_DATA = std::make_unique<TQuarloStream>(QByteArray("%PDF-1.4"));
    document->SetADC_SIZE(8);
    ADB.DOCUMENTS_AddDocument(*document, true);
  }
  // What the project APrj holds in the database, read from its tables: its name in the
  // project manager, the identifiers of its registry rows, the long names and x of its
  // boreholes' general data and the identifiers its documents are linked to (each list
  // sorted and joined by commas).
  static QStringList ProjectHolds(TGClass_Database& ADB, const QString& APrj) {
    const auto column = [&](const QString& AField, const QString& ATable) {
      return Values(ADB, QStringLiteral("SELECT ") + AField + QStringLiteral(" FROM ") + ATable +
                             QStringLiteral(" WHERE PRJ_ID = ? ORDER BY 1"),
                    {APrj})
          .join(u',');
    };
    const QString general = ADB.SQL_GetTableName(QStringLiteral("LOC_BOGEN"));
    return {column(QStringLiteral("PRJ_NAME"), ADB.QXODatabase()->QXO_GetSchemaTabName(QStringLiteral("LOCPRMGR"))),
            column(QStringLiteral("INVID"), ADB.SQL_GetTableName(QStringLiteral("LOC_LOCREG"))),
            column(QStringLiteral("LONGNAME"), general), column(QStringLiteral("XCOORD"), general),
            column(QStringLiteral("INVID"), ADB.SQL_GetTableName(QStringLiteral("ADC_ADCLINK")))};
  }
  // The number of rows of the project with that id in the project manager (ATable empty) or
  // in another table of the database; -1 without an open database.
  static int ProjectRows(TGClass_Database* ADB, const QString& APrj, const QString& ATable = QString()) {
    if (!ADB || !ADB->IsOpen()) return -1;
    const QString table = ATable.isEmpty() ? ADB->QXODatabase()->QXO_GetSchemaTabName(QStringLiteral("LOCPRMGR")) : ATable;
    return Values(*ADB, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE PRJ_ID = ?"), {APrj})
        .value(0)
        .toInt();
  }
  // The number of registry rows of the project; -1 without an open database.
  int RegistryRows(const QString& APrj) {
    TGClass_Database* db = LiveNode() ? LiveNode()->Database() : nullptr;
    if (!db || !db->IsOpen()) return -1;
    return Values(*db, QStringLiteral("SELECT COUNT(*) FROM QUARLO_LOC_LOCREG WHERE PRJ_ID = ?"), {APrj})
        .value(0)
        .toInt();
  }
  std::unique_ptr<TRecordingDialogs> FDialogs;
  std::unique_ptr<TQuarloObjectManager> FManager;
};
