// The input mask editor on the general data of an object loaded from a project database in
// a SQLite file: the object's own general-data structure, read back from its table, fills
// the editor's fields; an edit goes into the object's general data; the editor's picture.
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "FramesTestSupport.h"
#include "MaskEditorTestSupport.h"
#include "base/EXT_INIT.h"
#include "database/DatabaseTestSupport.h"
#include "frames/queries/maskeditor/QuarloMaskEditor.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "ui/Quarlo.Controls.h"
#include "objectdata/TG_QuarloEditObject.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "project/TG_ProjectParams.h"
#include "support/TestPictures.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

using namespace framestest;

namespace {

// Builds a SQLite project from nothing for each test and leaves one borehole loaded in memory.
// SetUp works in dependency order: server check, empty file, connection entry, application,
// database, project, object type, tables, rows, and then the load. The test body lays a mask over
// the loaded object and drives the editor through it. Project AB0001 and object number 5 tie the
// inserted rows to the load call, so they have to change together. TearDown releases everything in
// the opposite direction.
class MaskEditorDatabase : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    RegisterObjectDataClasses();
    SetMaskScreenDpi(96);
    FServer = std::make_unique<TTestDatabase>(TTestServer::SQLite);
    // The skip returns from SetUp at once, but googletest still runs TearDown, which must
    // therefore cope with members that were never filled.
    if (!FServer->Available()) GTEST_SKIP() << FServer->SkipReason();
    const QString file = FFolder.filePath(QStringLiteral("live.db"));
    // Opening for writing creates a zero-length file, which SQLite accepts as an empty database.
    // The temporary QFile closes it again at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    // The entry name LIVE is the one passed to OpenDB below, so it has to be written before that
    // call.
    RegWriteString(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("FireDACConnection"),
                   QStringLiteral("DriverID=SQLite;Database=") + file);
    CreateSystemObjectTypeDefinitions();
    CreateQuarloApplicationInstance();
    Database = QuarloApplicationInstance()->GetDatabases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    ASSERT_TRUE(Database && Database->IsOpen());
    Database->STRUCTURE_CheckSystemTables(true);
    auto* p = AddItemOf<TGClass_ProjectParams>(Database->ProjectList());
    // PRJ_ID and ProjectGUID in the rows inserted below repeat these two values.
    p->SetPrjID(QStringLiteral("AB0001"));
    p->SetPrjGUID(QStringLiteral("{A1}"));
    // The object type of one general-data table, its table made by the database's check.
    TGClass_ObjectTypeDefinitions* defs = Database->ObjectTypeDefinitions();
    TGClass_ObjectType* type = defs->ObjectTypes()->AddObjectType(QStringLiteral("BOREHOLE"));
    TGClass_TableStructure* s = defs->AddCoreTableStructure(QStringLiteral("BOGEN"));
    s->Description()->SetTab_Type(1);
    // LOCID and RECID carry no caption; the fields after them do.
    s->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 10, 0);
    s->FieldDefs()->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 10, 0);
    s->FieldDefs()->AddField(QStringLiteral("SHORTNAME"), QStringLiteral("C"), 40, 0, QStringLiteral("Short name"));
    s->FieldDefs()->AddField(QStringLiteral("LONGNAME"), QStringLiteral("C"), 40, 0, QStringLiteral("Name"));
    s->FieldDefs()->AddField(QStringLiteral("XCOORD"), QStringLiteral("N"), 10, 0, QStringLiteral("Easting"));
    s->FieldDefs()->AddField(QStringLiteral("YCOORD"), QStringLiteral("N"), 10, 0, QStringLiteral("Northing"));
    type->SetCoreTableDescriptors({QStringLiteral("BOGEN")});
    // Runs after the fields and the core table descriptor are set, and before the inserts, because
    // LOC_BOGEN must exist with these columns by then.
    Database->OBJECTTYPE_CheckObjectTypeLOCTables(QStringLiteral("BOREHOLE"));
    TQXOBASDatabase& link = *Database->QXODatabase();
    Exec(QStringLiteral("INSERT INTO ") + link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")) +
             QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, PHYSFILE, ProjectGUID, LONGNAME, SHORTNAME) "
                            "VALUES ('AB0001', 5, 'BOREHOLE', 'AB00010005000000', 0, '20240102', '{A1}', "
                            "'Borehole B 5', 'B 5')"));
    // LOCID 5 matches the registry row above. Both coordinates have seven digits and fit the
    // ten-digit, no-decimals fields.
    Exec(QStringLiteral("INSERT INTO ") + link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_BOGEN")) +
         QStringLiteral(" (PRJ_ID, LOCID, RECID, SHORTNAME, LONGNAME, XCOORD, YCOORD) "
                        "VALUES ('AB0001', 5, 1, 'B 5', 'Borehole B 5', 3512345, 5612345)"));
    Object = QuarloPtrCast<TGClass_QuarloEditObject>(TGClass_QuarloEditObject::StaticClass()->CreateRuntime(Database));
    // The loader is local to SetUp; the tests read the loaded values from Object alone.
    TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
    access->OBJECT_LoadData(*Database, *Object, QStringLiteral("AB0001"), 5);
  }
  void TearDown() override {
    // The object was created for Database, so it is released before the application that opened
    // that database.
    Object.reset();
    // The instance is null when SetUp skipped before creating it.
    if (QuarloApplicationInstance()) FreeQuarloApplicationInstance();
    FreeSystemObjectTypeDefinitions();
    FServer.reset();
    SetMaskScreenDpi(std::nullopt);
    FramesTest::TearDown();
  }
  void Exec(const QString& ASQL) {
    QSqlQuery q(Database->QXODatabase()->NativeFDConnection());
    // A failure prints both the driver's message and the statement.
    ASSERT_TRUE(q.exec(ASQL)) << q.lastError().text().toStdString() << " " << ASQL.toStdString();
  }

  // Declared first and so destroyed last, after TearDown, which keeps live.db on disk until the
  // database is finished with.
  QTemporaryDir FFolder;
  std::unique_ptr<TTestDatabase> FServer;
  TGClass_Database* Database = nullptr;
  TQuarloPtr<TGClass_QuarloEditObject> Object;
};

TEST_F(MaskEditorDatabase, TheGeneralDataOfALoadedObjectFillTheEditorAndTakeItsEdits) {
  // Checks the load by itself first, so a failure here points to the database side and not to the
  // editor.
  ASSERT_EQ(Object->GENDATA_GetFieldContent(QStringLiteral("LONGNAME")), QStringLiteral("Borehole B 5"));
  auto mask = TGClass_Mask::CreateRoot();
  mask->SetWidth(420);
  mask->SetHeight(150);
  TGClass_MaskPage* page = mask->GetMaskPages()->AddPage();
  page->GetCaptionLocalizeStrings()->SetString(gstr_english, QStringLiteral("General data"));
  maskeditortest::AddFieldRows(page,
                               {{"Name", "LONGNAME", VNoV},
                                {"Short name", "SHORTNAME", VNoV},
                                {"Easting", "XCOORD", VRealV},
                                {"Northing", "YCOORD", VRealV}},
                               28);
  QWidget owner;
  owner.resize(460, 200);
  owner.show();
  // Declared after owner, object mask included, so it is destroyed first. As a stack child it must
  // leave its Qt parent before the parent deletes its remaining children.
  TQuarloMaskEditor editor(&owner);
  editor.Initalize(Object.get(), MSKEdGeneralData, QString(), mask.get(), true);
  int h = 0, v = 0;
  editor.DoResize(460, 200, h, v);
  editor.show();
  editor.ShowData(false);
  TGClass_MaskItem_Edit* name = editor.FindItemByFieldName(QStringLiteral("LONGNAME"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(editor.GetControlText(name), QStringLiteral("Borehole B 5"));
  TGClass_MaskItem_Edit* x = editor.FindItemByFieldName(QStringLiteral("XCOORD"));
  ASSERT_NE(x, nullptr);
  // The real-valued field has to show the stored number as plain digits, with no decimals or
  // grouping.
  EXPECT_EQ(editor.GetControlText(x), QStringLiteral("3512345"));
  editor.ChangeFieldValue(QStringLiteral("SHORTNAME"), QStringLiteral("B 5a"));
  // Reads from the object and not from the control, so it proves that the edit passed through the
  // editor. The change is checked in memory only; the table row is not read again.
  EXPECT_EQ(Object->GENDATA_GetFieldContent(QStringLiteral("SHORTNAME")), QStringLiteral("B 5a"));
  EXPECT_TRUE(editor.CheckSyntax(false));
  EXPECT_FALSE(SaveTestPicture(editor, QStringLiteral("TQuarloMaskEditor")).isEmpty());
}

}  // namespace
