// The digitising assistant against an SQLite project database: the serializer creates the
// object once and stores the geometry; a run closed at any step before Finish leaves no
// object; and a polygon drawn with mouse events on a line shapefile made by ogr2ogr (snapped
// to its lines) becomes an object whose stored WKT, read back by ogr2ogr and ogrinfo, is that
// polygon. The pages of the window and the geometry step's editor are saved as pictures.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include "../../project/LiveFileDatabaseTest.h"
#include "base/EXT_INIT.h"
#include "gis/GISClasses.h"
#include "gis/editor/EGIS_DigitisingSession.h"
#include "gis/editor/TG_Assistent.h"
#include "gis/editor/TG_EGIS_AssistentSteps.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gui/gis/Quarlo.DigitisingAssistant.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "gui/gis/Quarlo.GeometryEditor.h"
#include "gui/gis/Quarlo.GisViewer.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_ProjectParams.h"
#include "support/TestPictures.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "tests/gis/GISFixtures.h"

namespace {

// Sends one mouse event through sendEvent, which runs the handlers before it returns, so a caller
// can check the result at once and the event can live on the stack. Qt reports in buttons() what
// is still held after the event: the pressed button for a press, none for a release.
void SendMouse(QWidget& w, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &e);
}

// Each test gets a project with one object type, two map layers and a viewer window on which one
// pixel is one metre. The names BOHRUNG, AB0001, areas and roads are repeated as text in WalkTo
// and in the tests, so a rename here has to be made there too.
class DigitisingAssistant : public LiveFileDatabaseTest {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    // The real query classes first: the project fixture then keeps them.
    RegisterGISClasses();
    RegisterDigitisingGeometryEditor();
    LiveFileDatabaseTest::SetUp();
    // A skip raised in the base SetUp only leaves that function, so this one has to return by
    // itself before it uses the database. TearDown still runs after a skip; Map is then still
    // empty.
    if (IsSkipped()) return;
    auto p = TGClass_ProjectParams::CreateRoot();
    p->SetPrjID(QStringLiteral("AB0001"));
    p->SetPrjName(QStringLiteral("Digitised"));
    p->SetPrjGUID(QStringLiteral("{D1}"));
    FDB->PROJECT_Create(*p);
    // A borehole: general data and a geometry table of polygons.
    TGClass_ObjectType* type = FLibrary->GetObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
    type->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Borehole"));
    General = Structure("BOGEN", 1, {{"SHORTNAME", "C", "Short name"}, {"LONGNAME", "C", "Long name"},
                                     {"DEPTH", "N", "Depth"}, {"EPSG", "N", "EPSG"}});
    Geometry = Structure("BOGEO", 34, {{"GEOWKT", "M", "Geometry"}});
    // Polygon is the one geometry kind switched on here; the serializer test expects
    // SupportedGeometries() to be exactly that bit.
    Geometry->Description()->Tab_ExtOptions()->TableExtOption_Geometry()->SetSupportsPolygon(true);
    type->SetCoreTableDescriptors({QStringLiteral("BOGEN"), QStringLiteral("BOGEO")});

    // The map: a line shapefile in 25832 made by ogr2ogr, and areas that name the ground.
    WriteGISFile(Dir.filePath("roads.csv"),
                 "id,WKT\n1,\"LINESTRING (500000 5700000,500400 5700000)\"\n"
                 "2,\"LINESTRING (500400 5700000,500400 5700300)\"\n");
    // -a_srs only labels the lines with EPSG 25832 and leaves the coordinates as written. The two
    // roads form an L: along y 5700000 from x 500000 to 500400, then up x 500400 to y 5700300.
    RunGISTool("ogr2ogr", {"-f", "ESRI Shapefile", "-a_srs", "EPSG:25832", Dir.filePath("roads.shp"),
                           Dir.filePath("roads.csv"), "-nlt", "LINESTRING"});
    std::shared_ptr<TGISLayerVector> roads = TGISLayerVector::Open(Dir.filePath("roads.shp"), "roads");
    roads->Look.PenColor = QColor(0x60, 0x60, 0x60);
    roads->Look.PenWidth = -3;
    // This layer lives in memory only. Its one polygon has the same bounds as the visible extent
    // set below, so wherever a test draws, the ground is named "Well 7", the value expected later
    // in LONGNAME.
    auto areas = std::make_shared<TGISLayerVector>();
    areas->Fields = {{"NAME"}};
    TGISShape area;
    area.Uid = 1;
    area.ShapeType = TGISShapeType::Polygon;
    area.Parts = {{{499950, 5699950}, {500450, 5699950}, {500450, 5700350}, {499950, 5700350}, {499950, 5699950}}};
    // The shape is filled by hand, so its extent is too; it has to match the bounds of the ring
    // above.
    area.Extent = {499950, 5699950, 500450, 5700350};
    area.Values = {QStringLiteral("Well 7")};
    areas->Shapes = {area};
    areas->Look.BrushColor = QColor(0xF0, 0xF0, 0xE0);
    Viewer.SetEPSG(25832);
    AddLayer("areas", areas);
    AddLayer("roads", roads);
    Map = TGClass_EGIS_Map::CreateRoot();
    Map->SetCurrentDB(FDB);
    Map->SetGISView(&Viewer);
    // Both pairs are cast to the base layer type because the elements of a braced list in a
    // range-for must have one type. The map's layers receive the same layer objects the viewer
    // already holds, not copies.
    for (const auto& [name, kit] : {std::pair{QStringLiteral("areas"), std::static_pointer_cast<TGISLayer>(areas)},
                                    std::pair{QStringLiteral("roads"), std::static_pointer_cast<TGISLayer>(roads)}}) {
      auto* layer = static_cast<TGClass_EGIS_LayerElementarVector*>(
          Map->EGIS_Layers()->AddClassToCollection(TGClass_EGIS_LayerElementarVector::StaticClass()));
      layer->LayerBasic()->SetLayerType(lt_SHP);
      layer->SetDisplayName(name);
      layer->SetKitLayer(kit);
    }
    // Window size, view size and extent belong together: 500450 - 499950 = 500 and 5700350 -
    // 5699950 = 400, matching 500 x 400 pixels. Changing one alone shifts the map position of each
    // click and with it the expected polygon.
    Window.resize(500, 400);
    Window.SetViewer(&Viewer);
    Viewer.SetViewSize(500, 400, 96);
    Viewer.SetVisibleExtent({499950, 5699950, 500450, 5700350});  // one pixel a metre
  }
  void TearDown() override {
    // The map was given FDB, so it is released before the base fixture takes its database down.
    Map.reset();
    LiveFileDatabaseTest::TearDown();
  }
  // One field of a test table. Type is the field kind as a letter, from which Structure derives
  // length and decimals.
  struct TField {
    const char* Name;
    const char* Type;
    const char* Caption;
  };
  // Adds a core table to the library with LOCID and RECID in front of the given fields; the
  // queries of the tests select by LOCID. The returned pointer is not freed by the fixture.
  TGClass_TableStructure* Structure(const char* ADesc, quint16 AType, std::initializer_list<TField> AFields) {
    TGClass_TableStructure* s = FLibrary->AddCoreTableStructure(QLatin1String(ADesc));
    s->Description()->SetTab_Type(AType);
    s->Description()->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QLatin1String(ADesc));
    s->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 10, 0);
    s->FieldDefs()->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 10, 0);
    for (const TField& f : AFields) {
      const QString kind = QLatin1String(f.Type);
      // Length and decimals follow from the kind: "C" gets 40 and 0, "N" gets 20 and 3, anything
      // else 0 and 0. So DEPTH is 20 long with 3 decimals, and GEOWKT of kind "M" has no length
      // given.
      s->FieldDefs()->AddField(QLatin1String(f.Name), kind, kind == u"C" ? 40 : kind == u"N" ? 20 : 0,
                               kind == u"N" ? 3 : 0, QLatin1String(f.Caption));
    }
    return s;
  }
  // Changes the layer passed in: name and caption become the same text, and its EPSG is set to the
  // one of the viewer, so the coordinates of layer and view agree.
  void AddLayer(const QString& AName, std::shared_ptr<TGISLayerVector> ALayer) {
    ALayer->Name = ALayer->Caption = AName;
    ALayer->EPSG = 25832;
    Viewer.Add(ALayer);
  }
  // Counts the registered objects. A query that returns no row gives -1, which matches no expected
  // count, so a failed read cannot pass for an empty table.
  int Objects() {
    const QStringList v = Values(QStringLiteral("SELECT COUNT(*) FROM ") + Link().QXO_GetSchemaPrefixTabName("LOC_LOCREG"));
    return v.isEmpty() ? -1 : v.first().toInt();
  }
  // The stored text of one object; value(0) gives an empty string when there is no row, so the
  // comparison fails instead of reading past the list.
  QString GeometryText(qint32 AID) {
    const QStringList v = Values(QStringLiteral("SELECT GEOWKT FROM ") + Link().QXO_GetSchemaPrefixTabName("LOC_BOGEO") +
                                 QStringLiteral(" WHERE LOCID = ") + QString::number(AID));
    return v.value(0);
  }
  // Press and release go to the same pixel. Both are needed: the editor takes a vertex on the
  // release, and a release without a press before it does nothing.
  void Click(QPoint at) {
    SendMouse(Window, QEvent::MouseButtonPress, Qt::LeftButton, at);
    SendMouse(Window, QEvent::MouseButtonRelease, Qt::LeftButton, at);
  }
  // A new window walked forward to the step index (the first step's choices, the long name
  // mapped to the areas' names, a polygon of three clicks snapped to the roads).
  std::unique_ptr<TQuarlo_DigitisingAssistant> WalkTo(qint32 AStep, bool APictures = false,
                                                      TQuarlo_DigitisingAssistant::TMaskPanelFactory AMasks = {}) {
    // The caller owns the window and must destroy it while Map still exists. The steps count from
    // 0 to 3, and the window is returned standing on AStep with that page's choices already made.
    auto w = std::make_unique<TQuarlo_DigitisingAssistant>(Map.get(), &Window);
    // The factory has to be in place before the walk, because it is called while the last step is
    // being opened.
    if (AMasks) w->SetMaskPanelFactory(std::move(AMasks));
    w->show();
    // Pending events are handled first so that the page is laid out before it is saved.
    auto picture = [&](const char* name) {
      if (!APictures) return;
      QCoreApplication::processEvents();
      SaveTestPicture(*w, QLatin1String(name));
    };
    // The type is looked up by its descriptor in the item data, not by its caption, so the walk
    // does not depend on the shown language. An unknown descriptor would give index -1 and leave
    // nothing selected.
    w->ObjectTypeBox()->setCurrentIndex(w->ObjectTypeBox()->findData(QStringLiteral("BOHRUNG")));
    w->ProjectEdit()->setText(QStringLiteral("AB0001"));
    picture("gis_digitising_step1");
    if (AStep == 0) return w;
    w->Next();
    // EXPECT is used here because the ASSERT macros return without a value and do not compile in a
    // function that returns one. The text of the message label tells why a step was refused.
    EXPECT_EQ(w->Assistent()->StepIndex(), 1) << w->MessagesLabel()->text().toStdString();
    QTableWidget* grid = w->MappingGrid();
    // The row is found by the field name in brackets within the caption, so neither the order of
    // the fields nor the text around the name matters.
    for (int row = 0; row < grid->rowCount(); ++row)
      if (grid->item(row, 0)->text().contains(QStringLiteral("[LONGNAME]")))
        qobject_cast<QComboBox*>(grid->cellWidget(row, 1))->setCurrentText(QStringLiteral("areas.NAME"));
    picture("gis_digitising_step2");
    if (AStep == 1) return w;
    w->Next();
    EXPECT_EQ(w->Assistent()->StepIndex(), 2);
    // click() rather than setChecked(), so that the button's clicked signals are emitted as for a
    // user.
    w->GeometryModeGroup()->button(gmPolygon)->click();
    w->SnapLayerBox()->setCurrentText(QStringLiteral("roads"));
    // With snapping on, the first click falls on (500100, 5700007) and moves 7 metres to the road
    // at y 5700000. The second falls on (500407, 5700150) and moves to x 500400. The third,
    // (500100, 5700250), is 250 metres from the nearest road and stays where it is.
    w->SnapBox()->setChecked(true);
    // Pixel (x, y) is map (499950 + x, 5700350 - y); the roads run along y 350 and x 450.
    for (const QPoint& p : {QPoint(150, 343), QPoint(457, 200), QPoint(150, 100)}) Click(p);
    picture("gis_digitising_step3");
    if (APictures) {
      QCoreApplication::processEvents();
      SaveTestPicture(Window, QStringLiteral("gis_digitising_map"));
    }
    if (AStep == 2) return w;
    // Entering the last step creates the object in the database, so from here on a run that is not
    // finished has something to remove.
    w->Next();
    EXPECT_EQ(w->Assistent()->StepIndex(), 3) << w->MessagesLabel()->text().toStdString();
    picture("gis_digitising_step4");
    return w;
  }

  // Members are destroyed in reverse order: the window goes before the viewer it points to, and
  // the viewer with its shapefile layer before the folder holding the file.
  QTemporaryDir Dir;
  TGISViewer Viewer;
  TQuarlo_GisViewerWnd Window;
  TQuarloPtr<TGClass_EGIS_Map> Map;
  // Set in SetUp and null before that; the serializer test hands both to the session.
  TGClass_TableStructure* General = nullptr;
  TGClass_TableStructure* Geometry = nullptr;
};

TEST_P(DigitisingAssistant, TheSerializerCreatesOnceAndStoresTheGeometry) {
  // The session and the serializer are reached through this assistant, so s and z must not be used
  // after the reset further down; the checks that follow it only query the database.
  TQuarloPtr<TGClass_Assistent> a = TGClass_Assistent::CreateRoot();
  TGeometryEditorSessionVariables* s = a->EditorSession();
  s->SetQuarloMap(Map.get());
  TQuarloObjectSerialize* z = s->QuarloObjectSerialize();
  // The database was not set here: it reached the serializer through the map given to the session.
  EXPECT_EQ(z->Database, FDB);
  s->SetOTDescriptor(QStringLiteral("BOHRUNG"));
  s->SetGeneralDataTableStructure(General);
  z->AssignedPRJID = QStringLiteral("AB0001");
  // Before the creation the id is -1 and there is no record.
  EXPECT_EQ(z->FAssignedLOCID, -1);
  EXPECT_EQ(z->GENDATA_Record(), nullptr);
  const QStringList values{QStringLiteral("LONGNAME=Well 7"), QStringLiteral("EPSG=25832")};
  // Only the address of the list is handed over, so the list has to outlive the calls that read
  // it. Each entry has the form NAME=value.
  z->ValueReplaceList = &values;
  z->PrepareGeneralData();
  z->PrepareGeneralData();
  EXPECT_EQ(Objects(), 1) << "created once";
  // Rows with a different LOCID are counted, so 0 means that no row belongs to another object.
  for (const char* table : {"LOC_BOGEN", "LOC_BOGEO"})
    EXPECT_EQ(Values(QStringLiteral("SELECT COUNT(*) FROM ") + Link().QXO_GetSchemaPrefixTabName(table) +
                     QStringLiteral(" WHERE LOCID <> ") + QString::number(z->FAssignedLOCID)),
              QStringList{"0"})
        << table << ": rows of the new object only";
  ASSERT_NE(z->FAssignedLOCID, -1);
  ASSERT_NE(z->GENDATA_Record(), nullptr);
  EXPECT_EQ(z->GENDATA_Record()->GetValue(General->FieldDefs()->FindFieldIndex("LONGNAME")), "Well 7");
  // Without a geometry structure nothing is saved.
  z->SaveFinal(QStringLiteral("POINT(1 2)"));
  EXPECT_FALSE(z->DataSaved());
  s->SetGeometryTableStructure(Geometry);
  EXPECT_EQ(s->SupportedGeometries(), GeometryBit(gmPolygon));
  z->SaveFinal(QStringLiteral("POLYGON((1 1,2 1,2 2,1 1))"));
  EXPECT_TRUE(z->DataSaved());
  EXPECT_EQ(GeometryText(z->FAssignedLOCID), "POLYGON((1 1,2 1,2 2,1 1))");
  // A saved object stays when the run ends; an unsaved one goes.
  a.reset();
  EXPECT_EQ(Objects(), 1);
  {
    // This serializer never saves. Its destructor at the end of the block removes the object it
    // created, which takes the count from 2 back to 1 and leaves the saved object alone.
    TQuarloObjectSerialize other;
    other.Database = FDB;
    other.OTDescriptor = QStringLiteral("BOHRUNG");
    other.AssignedPRJID = QStringLiteral("AB0001");
    other.PrepareGeneralData();
    EXPECT_EQ(Objects(), 2);
  }
  EXPECT_EQ(Objects(), 1);
  // A failing creation leaves nothing: no such project.
  TQuarloObjectSerialize failing;
  failing.Database = FDB;
  // Project AB0001 exists; the unknown object type is what makes the creation throw.
  failing.OTDescriptor = QStringLiteral("NOSUCHTYPE");
  failing.AssignedPRJID = QStringLiteral("AB0001");
  EXPECT_THROW(failing.PrepareGeneralData(), EQuarloError);
  EXPECT_EQ(Objects(), 1);
  failing.RemoveObject();  // nothing of its own to remove
  EXPECT_EQ(Objects(), 1);
}

TEST_P(DigitisingAssistant, AClosedRunLeavesNoObject) {
  // The four runs share one database, so each has to bring the count back to 0 before the next one
  // starts. The window is simply destroyed here, without Cancel.
  for (qint32 step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    std::unique_ptr<TQuarlo_DigitisingAssistant> w = WalkTo(step);
    EXPECT_EQ(Objects(), step == 3 ? 1 : 0) << "the object exists from the last step on";
    w.reset();
    EXPECT_EQ(Objects(), 0);
  }
  // A creation that fails when the last step begins: back on the geometry with the reason,
  // nothing stored.
  {
    std::unique_ptr<TQuarlo_DigitisingAssistant> w = WalkTo(2);
    // The type is replaced only after the first steps have accepted the valid one, so the failure
    // comes exactly when Next() tries to create the object.
    w->Assistent()->EditorSession()->SetOTDescriptor(QStringLiteral("NOSUCHTYPE"));
    w->Next();
    EXPECT_EQ(w->Assistent()->StepIndex(), 2);
    EXPECT_FALSE(w->MessagesLabel()->text().isEmpty());
    EXPECT_EQ(Objects(), 0);
  }
  // Cancel removes it at once.
  std::unique_ptr<TQuarlo_DigitisingAssistant> w = WalkTo(3);
  EXPECT_EQ(Objects(), 1);
  // The count is taken while the window still exists, so it is Cancel and not the destructor that
  // removes the object.
  w->Cancel();
  EXPECT_EQ(Objects(), 0);
}

// The mapping chosen in one run is offered again by the next; a damaged stored mapping is
// named on the mapping page and the mapping starts empty.
TEST_P(DigitisingAssistant, TheLastMappingComesBackInTheNextRun) {
  // A missing row gives its own text, so it cannot be mistaken for a row whose mapping is empty,
  // which the damaged case below expects.
  auto mappedLongName = [](TQuarlo_DigitisingAssistant& w) {
    QTableWidget* grid = w.MappingGrid();
    for (int row = 0; row < grid->rowCount(); ++row)
      if (grid->item(row, 0)->text().contains(QStringLiteral("[LONGNAME]")))
        return qobject_cast<QComboBox*>(grid->cellWidget(row, 1))->currentText();
    return QStringLiteral("(no row)");
  };
  // The mapping is chosen but its page is never left with Next(), so a cancelled run has to keep
  // it too. The temporary window is gone at the end of this statement, before the next one is
  // made.
  WalkTo(1)->Cancel();
  // The second run is walked by hand because WalkTo would choose the mapping itself and hide
  // whether it was restored.
  auto w = std::make_unique<TQuarlo_DigitisingAssistant>(Map.get(), &Window);
  w->show();
  w->ObjectTypeBox()->setCurrentIndex(w->ObjectTypeBox()->findData(QStringLiteral("BOHRUNG")));
  w->ProjectEdit()->setText(QStringLiteral("AB0001"));
  w->NextButton()->click();
  ASSERT_EQ(w->Assistent()->StepIndex(), 1) << w->MessagesLabel()->text().toStdString();
  EXPECT_EQ(mappedLongName(*w), QStringLiteral("areas.NAME"));
  // The window is destroyed before the registry is written, so nothing it may store on closing can
  // replace the damaged entry.
  w.reset();

  RegWriteString(DigiRegistryKey, DigiFieldMappingSection, QStringLiteral("FLD0"), QStringLiteral("no mapping"));
  w = std::make_unique<TQuarlo_DigitisingAssistant>(Map.get(), &Window);
  w->show();
  w->ObjectTypeBox()->setCurrentIndex(w->ObjectTypeBox()->findData(QStringLiteral("BOHRUNG")));
  w->ProjectEdit()->setText(QStringLiteral("AB0001"));
  w->NextButton()->click();
  // The damaged entry does not hold the run up: the mapping page opens, and its message carries
  // the number 0 of FLD0.
  ASSERT_EQ(w->Assistent()->StepIndex(), 1);
  EXPECT_EQ(mappedLongName(*w), QString());
  EXPECT_TRUE(w->MessagesLabel()->text().contains(ResStrFmt(QX_FieldMappingDamaged, {qint32(0)})))
      << w->MessagesLabel()->text().toStdString();
}

// With a host that shows input masks, the last step shows the object type's general-data
// mask over the record instead of the line edits; what is typed there is stored.
TEST_P(DigitisingAssistant, TheLastStepShowsTheInputMaskOverTheRecord) {
  // The system's input masks: a general-data mask of the borehole for the maps module.
  TGClass_InputMaskRegistration* masks = CreateSystemInputMaskRegistration();
  // Frees the registration on every way out of the test, including a failed ASSERT. It is declared
  // before the second window, so that window is destroyed first.
  struct TFree {
    ~TFree() { FreeSystemInputMaskRegistration(); }
  } freeMasks;
  masks->MaskFolder = Dir.path();
  masks->AddRegistrationItem(QStringLiteral("MAPMASK"), QStringLiteral("Map mask"), qmaskt_GeneralData)
      ->SetIsMapsModuleMask(true);
  // The list ties the object type to the mask by name. MAPMASK has to be the same in the
  // registered item, in this list and in the name of the file saved to the mask folder.
  auto* list = AddItemOf<TGClass_InputMaskList>(masks->MaskLists());
  list->SetDescriptor(QStringLiteral("BOHRUNG"));
  list->MaskDescriptors()->AddString(QStringLiteral("MAPMASK"));
  TGClass_Mask::CreateRoot()->SaveQuarloClassToFile(Dir.filePath(QStringLiteral("MAPMASK.QBM")));
  // The German window first, for its picture; its run is cancelled.
  {
    // The language is switched before the window is built and switched back before the English one
    // is made.
    UserLanguage = gstr_german;
    std::unique_ptr<TQuarlo_DigitisingAssistant> de =
        WalkTo(3, false, [](QWidget* AOwner, TGClass_TableStructure*, TGClass_Record*, TGClass_Mask*) {
          // The panel gets AOwner as its parent, so Qt deletes it with the window and the test
          // does not.
          auto* panel = new QWidget(AOwner);
          (new QLineEdit(QStringLiteral("M7"), panel))->setObjectName(QStringLiteral("MaskShortName"));
          return panel;
        });
    ASSERT_NE(de->MaskPanel(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveTestPicture(*de, QStringLiteral("gis_digitising_step4_mask_de")).isEmpty());
    de->Cancel();
    UserLanguage = gstr_english;
  }
  // The factory fills these three during WalkTo. They are declared before the window because the
  // lambda refers to them and is handed to it. The line edit belongs to the panel, so its pointer
  // ends with the window.
  TGClass_Mask* given = nullptr;
  TGClass_Record* shown = nullptr;
  QLineEdit* maskEdit = nullptr;
  std::unique_ptr<TQuarlo_DigitisingAssistant> w =
      WalkTo(3, false, [&](QWidget* AOwner, TGClass_TableStructure* AStructure, TGClass_Record* ARecord, TGClass_Mask* AMask) {
        given = AMask;
        shown = ARecord;
        // A mask of one field, the short name, writing into the record as the user types.
        const int field = AStructure->FieldDefs()->FindFieldIndex(QStringLiteral("SHORTNAME"));
        EXPECT_GE(field, 0);
        auto* panel = new QWidget(AOwner);
        maskEdit = new QLineEdit(ARecord->GetValue(field), panel);
        maskEdit->setObjectName(QStringLiteral("MaskShortName"));
        // The panel is the context object, so the connection ends with it. The typed text goes
        // straight into the record, without a separate step to collect it.
        QObject::connect(maskEdit, &QLineEdit::textEdited, panel,
                         [ARecord, field](const QString& AText) { ARecord->SetValue(field, AText); });
        return panel;
      });
  ASSERT_EQ(w->Assistent()->StepIndex(), 3);
  ASSERT_NE(given, nullptr) << "the object type's general-data mask";
  ASSERT_NE(w->MaskPanel(), nullptr);
  // The mask works on the serializer's own record, not on a copy; this is how its values reach the
  // database on Finish.
  EXPECT_EQ(shown, w->Assistent()->EditorSession()->QuarloObjectSerialize()->GENDATA_Record());
  EXPECT_EQ(w->GeneralDataEdit(QStringLiteral("SHORTNAME")), nullptr) << "no line edits beside the mask";
  ASSERT_NE(maskEdit, nullptr);
  maskEdit->setText(QStringLiteral("M7"));
  // setText() does not emit textEdited, which Qt reserves for typing by the user, so the signal is
  // sent by hand to run the connection.
  emit maskEdit->textEdited(maskEdit->text());
  QCoreApplication::processEvents();
  EXPECT_FALSE(SaveTestPicture(*w, QStringLiteral("gis_digitising_step4_mask_en")).isEmpty());
  w->Next();
  ASSERT_TRUE(w->Finished()) << w->MessagesLabel()->text().toStdString();
  // The id is read before the window is destroyed because the serializer is reached through it.
  const qint32 id = w->Assistent()->EditorSession()->QuarloObjectSerialize()->FAssignedLOCID;
  w.reset();
  EXPECT_EQ(Values(QStringLiteral("SELECT SHORTNAME FROM ") + Link().QXO_GetSchemaPrefixTabName("LOC_BOGEN") +
                   QStringLiteral(" WHERE LOCID = ") + QString::number(id)),
            QStringList{"M7"});
}

// The real data: the polygon drawn on the shapefile's lines is stored, and read back by the
// format library's own tools it is the same polygon with its vertices on the lines.
TEST_P(DigitisingAssistant, APolygonDrawnOnALineShapefileBecomesAnObject) {
  std::unique_ptr<TQuarlo_DigitisingAssistant> w = WalkTo(3, true);
  QLineEdit* shortName = w->GeneralDataEdit(QStringLiteral("SHORTNAME"));
  ASSERT_NE(shortName, nullptr);
  ASSERT_NE(w->GeneralDataEdit(QStringLiteral("LONGNAME")), nullptr);
  EXPECT_EQ(w->GeneralDataEdit(QStringLiteral("LONGNAME"))->text(), "Well 7") << "mapped from the areas layer";
  // Compared as a number because the field has three decimals, so its text need not be the bare
  // "25832".
  EXPECT_EQ(w->GeneralDataEdit(QStringLiteral("EPSG"))->text().toDouble(), 25832);
  EXPECT_EQ(w->NextButton()->text(), "Finish");
  shortName->setText(QStringLiteral("B7"));
  w->Next();
  ASSERT_TRUE(w->Finished()) << w->MessagesLabel()->text().toStdString();
  EXPECT_FALSE(w->isVisible()) << "Finish closes the window";
  const qint32 id = w->Assistent()->EditorSession()->QuarloObjectSerialize()->FAssignedLOCID;
  w.reset();
  EXPECT_EQ(Objects(), 1);
  EXPECT_EQ(Values(QStringLiteral("SELECT SHORTNAME FROM ") + Link().QXO_GetSchemaPrefixTabName("LOC_BOGEN") +
                   QStringLiteral(" WHERE LOCID = ") + QString::number(id)),
            QStringList{"B7"});
  // The three clicks as snapped, with the first vertex repeated at the end to close the ring.
  EXPECT_EQ(GeometryText(id), "POLYGON((500100 5700000, 500400 5700150, 500100 5700250, 500100 5700000))");
  // The tool opens the database file itself, past the classes under test. The column is renamed to
  // WKT because that is the name under which the CSV driver recognises a geometry.
  RunGISTool("ogr2ogr", {"-f", "CSV", Dir.filePath("stored.csv"), FFolder.filePath("live.db"), "-sql",
                         QStringLiteral("SELECT GEOWKT AS WKT FROM %1 WHERE LOCID = %2")
                             .arg(Link().QXO_GetSchemaPrefixTabName("LOC_BOGEO"))
                             .arg(id)});
  // ogrinfo prints the geometry in its own form, with a blank after POLYGON and none after the
  // commas, hence the different spelling from the stored text.
  const QString info = QString::fromUtf8(RunGISTool("ogrinfo", {"-al", "-q", Dir.filePath("stored.csv")}));
  EXPECT_TRUE(info.contains("POLYGON ((500100 5700000,500400 5700150,500100 5700250,500100 5700000))"))
      << info.toStdString();
}

// The geometry step with the real editor on a map window: every edit reaches the session,
// a mode switch with a cleared geometry empties it, one without only switches.
TEST(DigitisingGeometryStep, TheEditorFeedsTheSession) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  RegisterGISClasses();
  RegisterDigitisingGeometryEditor();
  // The settings are kept in memory, so the test starts from empty ones and does not touch those
  // of the user.
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  TGISViewer viewer;
  viewer.SetEPSG(25832);
  viewer.SetViewSize(1000, 1000, 96);
  // 1000 pixels show 1000 map units and pixel y runs downwards, so the click at (100, 900) below
  // becomes the map point (100, 100).
  viewer.SetVisibleExtent({0, 0, 1000, 1000});
  TQuarlo_GisViewerWnd window;
  window.resize(1000, 1000);
  window.SetViewer(&viewer);
  TQuarloPtr<TGClass_EGIS_Map> map = TGClass_EGIS_Map::CreateRoot();
  map->SetGISView(&viewer);
  TQuarloPtr<TGClass_Assistent> a = TGClass_Assistent::CreateRoot();
  TGeometryEditorSessionVariables* s = a->EditorSession();
  s->SetQuarloMap(map.get());
  auto* step = static_cast<TGClass_EGIS_AssistentStep_Geometrie*>(a->RegisterStep(1551));
  ASSERT_NE(step, nullptr);
  // The window is given before SetupComponents(), after which the editor has to exist.
  step->ParentGIS = &window;
  step->SetupComponents();
  ASSERT_NE(step->GeometryEditor(), nullptr);
  EXPECT_EQ(step->GeometryEditor()->GeometryMode(), gmPoint);
  step->ClearLayerAndSetNewMode(true, gmLine);
  step->SetEditMode(emNew);
  for (const QPoint& p : {QPoint(100, 900), QPoint(500, 500)}) {
    step->GISMouseDown(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
    step->GISMouseUp(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
  }
  EXPECT_EQ(s->WKTString, "LINESTRING(100 100, 500 500)");
  // The first argument decides: true keeps the drawn geometry and changes the mode alone, so the
  // session still holds the line's text; false empties both the session text and the working
  // layers.
  step->ClearLayerAndSetNewMode(true, gmPolygon);
  EXPECT_EQ(step->GeometryEditor()->GeometryMode(), gmPolygon);
  EXPECT_EQ(s->WKTString, "LINESTRING(100 100, 500 500)") << "only the mode switched";
  step->ClearLayerAndSetNewMode(false, gmPolygon);
  EXPECT_EQ(step->GeometryEditor()->GeometryMode(), gmPolygon);
  EXPECT_TRUE(s->WKTString.isEmpty());
  EXPECT_TRUE(std::dynamic_pointer_cast<TGISLayerVector>(viewer.Get(GKLayerKnotPoints))->Shapes.isEmpty());
  // The step's display options reach the editor's layers (nodal points 8 pixels, red).
  step->SetShapeProperties();
  const auto knots = std::dynamic_pointer_cast<TGISLayerVector>(viewer.Get(GKLayerKnotPoints));
  EXPECT_EQ(knots->Look.MarkerSize, -8);
  EXPECT_EQ(knots->Look.BrushColor, QColor(255, 0, 0));
  // The options go back to the user's settings with the step.
  a.reset();
  EXPECT_TRUE(RegReadString(QString(), GeoEditorRegistrySection, GeoEditorRegistryValue, QString())
                  .contains(QStringLiteral("<GeoEditor_Behavior>")));
  // A fresh store drops the options just written, so later tests do not start with them.
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
}

// The TEST_P tests run only through this instantiation, here with SQLite alone; the geometry step
// test above is a plain TEST and does not depend on it.
INSTANTIATE_TEST_SUITE_P(Servers, DigitisingAssistant, ::testing::Values(TTestServer::SQLite),
                         [](const ::testing::TestParamInfo<TTestServer>& i) { return TestServerName(i.param); });

}  // namespace
