// What a graphic document does for its site plans on a live SQLite project database: an
// added object is read from the registry (none without coordinates, an unknown database
// raises and keeps nothing), loaded with its general data, and a stored plan loads its
// locations again when it starts; the legend element linked to the plan's name is found.
// A cross-section of the same boreholes is laid out and loaded by the document.
#include <QFile>

#include "DocumentTestSupport.h"
#include "LiveProjectSupport.h"
#include "base/EXT_INIT.h"
#include "database/DatabaseTestSupport.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/columns/pictures/TG_DrawVarText.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reports/TG_DrawReport.h"
#include "graphics/sections/TG_SitePlanParams.h"
#include "objecttypes/TG_Selectors.h"
#include "graphics/elements/TG_DrawGraphicLegend.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/pages/TG_PortalData.h"
#include "queries/TG_GQResult.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/sections/TG_DrawSectionElements.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SitePlan.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "project/TG_ProjectParams.h"
#include "support/TestTableStructures.h"

namespace doctest {
namespace {

class SitePlanDatabase : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    FServer = std::make_unique<TTestDatabase>(TTestServer::SQLite);
    if (!FServer->Available()) GTEST_SKIP() << FServer->SkipReason();
    FDB = OpenLiveSQLiteProject(QStringLiteral("LIVE"), Path(QStringLiteral("live.db")));
    ASSERT_TRUE(FDB && FDB->IsOpen());
    // The object type "BH" with its general data (table kind 1) and the coordinates there.
    TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
    TGClass_ObjectType* type = defs->GetObjectTypes()->AddObjectType(QStringLiteral("BH"));
    type->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("BH"));
    AddTestCoreStructure(*defs, QStringLiteral("BHGEN"), 1, 0,
                         {QStringLiteral("LONGNAME"), QStringLiteral("SHORTNAME"), QStringLiteral("XCOORD:N"),
                          QStringLiteral("YCOORD:N")});
    type->SetCoreTableDescriptors({QStringLiteral("BHGEN")});
    FDB->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BH"), nullptr, QString(), otrop_WithoutLoadingDictionaries,
                                         {}, {});
    auto p = TGClass_ProjectParams::CreateRoot();
    QString error;
    ASSERT_TRUE(FDB->PRJMAN_PrepareProjectParams(*p, QStringLiteral("P00001"), QStringLiteral("Site"),
                                                 QStringLiteral("Me"), QString(), QString(), QString(), QString(),
                                                 QString(), QString(), QString(), QString(), error))
        << error.toStdString();
    FDB->PROJECT_Create(*p);
    // Two boreholes with coordinates in the registry and their general data; a third
    // without coordinates.
    Location(1, "Alpha", 3500100, 5500200);
    Location(2, "Beta", 3500900, 5500700);
    Location(3, "Gamma", 0, 0);
  }
  void TearDown() override {
    graphic.reset();  // the plan's locations belong to the database
    FreeQuarloApplicationInstance();
    FreeSystemObjectTypeDefinitions();
    FServer.reset();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    DocumentTest::TearDown();
  }
  void Location(int AID, const char* AName, double AX, double AY) {
    InsertLiveRegistryRow(*FDB, AID, QStringLiteral("BH"), QLatin1String(AName), AX, AY);
    TQXOBASDatabase& link = *FDB->QXODatabase();
    link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, RECID, LONGNAME, SHORTNAME, XCOORD, YCOORD) "
                                   "VALUES ('P00001', %2, 1, '%3', '%3', %4, %5)")
                        .arg(link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_BHGEN")))
                        .arg(AID)
                        .arg(QLatin1String(AName))
                        .arg(AX, 0, 'f', 1)
                        .arg(AY, 0, 'f', 1));
  }
  TQuarloPtr<TGClass_ProjectParams> Project(const QString& ADatabase = QStringLiteral("LIVE")) {
    auto p = TGClass_ProjectParams::CreateRoot();
    p->SetPrjID(QStringLiteral("P00001"));
    p->SetPrjDatabaseName(ADatabase);
    return p;
  }
  std::unique_ptr<TTestDatabase> FServer;
  TGClass_Database* FDB = nullptr;
};

TEST_F(SitePlanDatabase, ObjectsComeFromTheProjectDatabase) {
  TGClass_SitePlan* plan = graphic->MasterSitePlanNeed();
  auto prj = Project();
  TGClass_SitePlanObject* alpha = plan->AddSitePlanObject(prj.get(), 1);
  ASSERT_NE(alpha, nullptr);
  ASSERT_TRUE(alpha->QuarloObject != nullptr) << "loaded from the database";
  EXPECT_EQ(alpha->LongName(), QStringLiteral("Alpha"));
  EXPECT_DOUBLE_EQ(alpha->XCoord(), 3500100);
  EXPECT_DOUBLE_EQ(alpha->YCoord(), 5500200);
  EXPECT_EQ(alpha->QuarloObject->LocationINVID(), QStringLiteral("P000010001000"));
  ASSERT_NE(plan->AddSitePlanObject(prj.get(), 2), nullptr);
  EXPECT_EQ(plan->AddSitePlanObject(prj.get(), 3), nullptr) << "no coordinates";
  EXPECT_EQ(plan->AddSitePlanObject(prj.get(), 9), nullptr) << "no registry row";
  EXPECT_EQ(plan->Objects()->Count(), 2);
  auto unknown = Project(QStringLiteral("NOWHERE"));
  EXPECT_THROW(plan->AddSitePlanObject(unknown.get(), 1), EQuarloError);
  EXPECT_EQ(plan->Objects()->Count(), 2) << "nothing kept after the error";

  // Stored and read back, the plan holds no locations until it starts: then it loads them.
  plan->SetSitePlanName(QStringLiteral("Overview"));
  TQuarloStream out;
  graphic->SaveQuarloClassToStream(out);
  TQuarloPtr<TGClass_Graphic> back = TGClass_Graphic::CreateRoot();
  TQuarloStream in(out.Bytes());
  back->LoadQuarloClassFromStream(in);
  TGClass_SitePlan* loaded = back->GetMasterSitePlan();
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->Objects()->Count(), 2);
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(loaded->Objects())) EXPECT_TRUE(o->QuarloObject == nullptr);
  loaded->SitePlanStartStop();
  ASSERT_TRUE(loaded->WorkStarted);
  QStringList names;
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(loaded->Objects())) {
    EXPECT_TRUE(o->QuarloObject != nullptr);
    names << o->LongName();
  }
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
  back.reset();
}

// A link followed on the desktop of a layout whose frame is bound to a database: the request
// names the database with the user and password its connection settings keep.
TEST_F(SitePlanDatabase, AFollowedLinkCarriesTheDatabaseOfTheLayout) {
  auto* frame = AddItemOf<TGClass_SObjectFrame>(graphic->GetGraphicObjects());
  frame->SetConnectionType(QLSCon_Link);
  frame->FrameParams()->GetProjectParams()->SetPrjDatabaseName(QStringLiteral("LIVE"));
  ASSERT_EQ(graphic->PORTAL_ClientGetDBFromLayout(), FDB);
  TGClass_DatabaseSettings* settings = FDB->QXODatabase()->DatabaseSettings();
  settings->SetUserName(QStringLiteral("reader"));
  settings->SetPassword(QStringLiteral("s3cret"));
  graphic->SetClassFileName(Path(QStringLiteral("Here.QLO")));
  auto* item = AddItemOf<TGClass_LinkMapItem>(graphic->LinkMapItems.get());
  item->SetQuarloServiceAction(QStringLiteral("/GetPortalPage?LAYOUT=Logs&ObjectID1=17"));
  const auto databaseSection = [&] {
    TQO_LinkJumpItem jump;
    graphic->PORTAL_ClientPrepareRequest(item, jump);
    const qsizetype at = jump.RequestParams.indexOf(QStringLiteral("[Database]"));
    return at < 0 ? QStringList() : jump.RequestParams.mid(at, 4);
  };
  // Settings that keep no password hand on empty ones.
  settings->SetUseStoredPassword(false);
  EXPECT_EQ(databaseSection(), (QStringList{QStringLiteral("[Database]"), QStringLiteral("Name=LIVE"),
                                            QStringLiteral("Username="), QStringLiteral("Password=")}));
  settings->SetUseStoredPassword(true);
  EXPECT_EQ(databaseSection(), (QStringList{QStringLiteral("[Database]"), QStringLiteral("Name=LIVE"),
                                            QStringLiteral("Username=reader"), QStringLiteral("Password=s3cret")}));
}

// A quick layout tiled over a query result with an overview filter: each object is loaded
// from its project's database, the filter's macros take its general data (texts in
// apostrophes), and the frames get the objects that pass ("Beta" does not); a filter that
// cannot be evaluated lets every object pass.
TEST_F(SitePlanDatabase, TheOverviewFilterReadsEachObjectFromItsDatabase) {
  QList<TGClass_SObjectFrame*> frames;
  for (int i = 0; i < 3; ++i) {
    frames << AddItemOf<TGClass_SObjectFrame>(graphic->GetGraphicObjects());
    frames.last()->SetElementPosition(100, 100 + 600 * i, 1000, 500);
  }
  TQuarloPtr<TGClass_GQResult> result = TGClass_GQResult::CreateRoot();
  auto* project = AddItemOf<TGClass_ProjectParams>(result->Projects());
  project->SetPrjID(QStringLiteral("P00001"));
  project->SetPrjDatabaseName(QStringLiteral("LIVE"));
  for (int id = 1; id <= 3; ++id)
    result->Objects()->AddLocationObject(QStringLiteral("P00001"), id, QStringLiteral("Object %1").arg(id));
  TGClass_GraphicExtConfig* config = graphic->GetGraphicExtConfig();
  config->SetLayoutOverviewConfiguration(true);
  struct {
    const char* Condition;
    const char* Answer;
    qint32 Valid;
  } cases[] = {{"$LONGNAME$<>'Beta'", "+Object 1+Object 3", 2},
               {"$LONGNAME$<>", "+Object 1+Object 2+Object 3", 3}};
  for (const auto& c : cases) {
    config->LayoutOverviewConfig()->SetObjectCondition(QString::fromLatin1(c.Condition));
    EXPECT_EQ(graphic->AssignQOMObjects(nullptr, result.get(), 0, false), QString::fromLatin1(c.Answer)) << c.Condition;
    const TPageInformation& info = graphic->GetGraphicPage()->PageInformation;
    EXPECT_EQ(info.QVPrint_CheckedQOMObjects, 3) << c.Condition;
    EXPECT_EQ(info.QVPrint_ValidQOMObjects, c.Valid) << c.Condition << ": " << graphic->ExceptionStack.join(u'|').toStdString();
    graphic->ExceptionStack.clear();
  }
}

TEST_F(SitePlanDatabase, TheLegendLinkedToThePlansName) {
  TGClass_SitePlan* plan = graphic->MasterSitePlanNeed();
  plan->SetSitePlanName(QStringLiteral("Overview"));
  auto* other = AddItemOf<TGClass_DrawGraphicLegend>(Tree());
  other->Options()->SetSourceElementName(QStringLiteral("Section A"));
  auto* legend = AddItemOf<TGClass_DrawGraphicLegend>(Tree());
  legend->Options()->SetSourceElementName(QStringLiteral("OVERVIEW"));
  EXPECT_EQ(graphic->SITEPLAN_FindLegendElement(QStringLiteral("Overview")), legend) << "without regard to case";
  EXPECT_EQ(graphic->SITEPLAN_FindLegendElement(QStringLiteral("Elsewhere")), nullptr);
  EXPECT_EQ(graphic->SITEPLAN_FindLegendElement(QString()), nullptr);

  // Started, the plan fills its legend items from its symbols.
  auto prj = Project();
  ASSERT_NE(plan->AddSitePlanObject(prj.get(), 1), nullptr);
  ASSERT_NE(plan->AddSitePlanObject(prj.get(), 2), nullptr);
  plan->Objects()->HandleObjectsChange();
  plan->SetFrameToObjectMax();
  plan->SitePlanStartStop();
  ASSERT_TRUE(plan->WorkStarted);
  EXPECT_GE(plan->LegendItems()->ItemCount(), 1) << "the symbol of the boreholes";
}

TEST_F(SitePlanDatabase, ParametersAndGeneralDataFieldsOfTheFirstProjectsDatabase) {
  TGClass_SitePlan* plan = graphic->MasterSitePlanNeed();
  QString hint;
  QStringList names;
  auto empty = TGClass_QuarloTree::CreateRoot();
  EXPECT_TRUE(plan->BuildParameterTree(nullptr, 0, empty.get(), hint));
  plan->GetGenDataFieldNames(names);
  EXPECT_EQ(empty->Items()->Count(), 0) << "no project entry: nothing offered";
  EXPECT_TRUE(names.isEmpty());

  auto prj = Project();
  ASSERT_NE(plan->AddSitePlanObject(prj.get(), 1), nullptr);
  auto tree = TGClass_QuarloTree::CreateRoot();
  EXPECT_TRUE(plan->BuildParameterTree(nullptr, 0, tree.get(), hint));
  QStringList roots, fields;
  for (int i = 0; i < tree->Items()->Count(); ++i) {
    TGClass_QuarloTreeNode* node = tree->Items()->Node(i);
    roots << node->Text();
    if (node->Text().endsWith(QStringLiteral("[BHGEN]")))
      for (int j = 0; j < node->Items()->Count(); ++j) fields << node->Items()->Node(j)->Text();
  }
  EXPECT_TRUE(roots.contains(QStringLiteral("BHGEN   [BHGEN]"))) << roots.join(u'|').toStdString();
  EXPECT_EQ(fields.filter(QStringLiteral("[XCOORD]")).size(), 1) << fields.join(u'|').toStdString();

  plan->GetGenDataFieldNames(names);
  // Each entry is the field's display name with its name in brackets.
  for (const char* f : {"LONGNAME", "SHORTNAME", "XCOORD", "YCOORD"})
    EXPECT_TRUE(names.contains(QStringLiteral("%1[%1]").arg(QLatin1String(f))))
        << f << " in " << names.join(u'|').toStdString();
  QStringList sorted = names;
  sorted.sort();
  sorted.removeDuplicates();
  EXPECT_EQ(names, sorted);

  // The first entry names a database that is not configured: the error reaches the caller.
  auto unknown = Project(QStringLiteral("NOWHERE"));
  unknown->SetPrjID(QStringLiteral("P00000"));
  plan->ProjectList()->FreeAll();
  plan->ProjectList()->CheckAddProjectParams(unknown.get());
  EXPECT_THROW(plan->GetGenDataFieldNames(names), EQuarloError);
  auto none = TGClass_QuarloTree::CreateRoot();
  EXPECT_THROW(plan->BuildParameterTree(nullptr, 0, none.get(), hint), EQuarloError);
}

// A cross-section of the two boreholes with coordinates, laid out by the document itself:
// one single-object frame per borehole on its own layer, the borehole loaded into it from
// the project database (held as data while the section is not linked to the objects); an
// object of a database that is not configured raises 4300 and its frame stays empty; the
// break-off leaves the frames as plain elements.
class SectionDatabase : public SitePlanDatabase {
 protected:
  // The two boreholes with coordinates as the section's objects along a line through them,
  // then the section started (laid out and loaded by the document).
  void AddBoreholesAndStart(TGClass_Section* ASection) {
    auto prj = Project();
    auto line = TGClass_GraphicObjects::CreateRoot();
    auto* poly = AddItemOf<TGClass_PolyPoints>(line.get());
    for (int loc : {1, 2}) {
      TObjectLOCRegistry row;
      FDB->OBJECT_ReadLOCREG(QStringLiteral("P00001"), loc, row, QString());
      ASSERT_NE(ASection->AddSectionObject(prj.get(), loc, row, QString()), nullptr) << loc;
      poly->AddPoint(0, 0, row.XCOORD, row.YCOORD, false);
    }
    ASection->LoadSectionLine(line.get());
    ASection->SectionStart();
  }
};

TEST_F(SectionDatabase, TheDocumentLaysOutAndLoadsTheSectionObjects) {
  TGClass_Section* section = graphic->MasterCrossNeed();
  section->SectionScenes()->FreeAll();
  ASSERT_NE(section->AddSectionScene(QStringLiteral("Name"), QLOT_DrawVarText, ssot_user), nullptr);
  TGClass_SectionScene* ruler = section->AddSectionScene(QStringLiteral("Ruler"), QLOT_DrawSectionObjectInfo, ssot_user);
  ASSERT_NE(ruler, nullptr);
  ASSERT_NO_FATAL_FAILURE(AddBoreholesAndStart(section));
  ASSERT_EQ(section->SectionObjects()->SchnittBrgC(), 2);
  QStringList invids;
  QList<qint32> layers;
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(section->SectionObjects())) {
    auto* frame = QuarloDynCast<TGClass_SObjectFrame>(o->ObjectFrame);
    ASSERT_NE(frame, nullptr) << o->LongName().toStdString();
    EXPECT_EQ(graphic->SECTION_ObjectFramesOnLayer(o->GraphicLayerID()), QList<TGClass_GraphicElementar*>{frame});
    EXPECT_EQ(frame->ConnectionType(), QLSCon_Data) << "not linked to the objects";
    EXPECT_EQ(frame->FrameParams()->LocationID(), o->LocationID());
    EXPECT_EQ(frame->FrameParams()->GetProjectParams()->PrjID(), QStringLiteral("P00001"));
    ASSERT_NE(frame->FirstLoadedObject(), nullptr);
    ASSERT_TRUE(frame->FirstLoadedObject()->LoadedObject != nullptr);
    invids << frame->FirstLoadedObject()->LoadedObject->INVID_GetLocationINVID();
    // The frame's measurement data is prepared for the borehole's database after the load,
    // so the data sequences and reports of the columns find its data types.
    auto* mesdata = QuarloDynCast<TGClass_MesdataInvidList>(frame->GetDATA_MesData());
    ASSERT_NE(mesdata, nullptr);
    ASSERT_NE(mesdata->MesDescription(), nullptr);
    ASSERT_NE(FDB->MeasurementDescription(), nullptr);
    EXPECT_EQ(mesdata->MesDescription()->GetDataTypes()->Count(),
              FDB->MeasurementDescription()->GetDataTypes()->Count());
    layers << o->GraphicLayerID();
    EXPECT_TRUE(graphic->LAYER_IsSectionObjectLayer(o->GraphicLayerID()));
  }
  EXPECT_EQ(invids, (QStringList{QStringLiteral("P000010001000"), QStringLiteral("P000010002000")}));
  ASSERT_NE(graphic->MasterSection, nullptr);
  EXPECT_EQ(graphic->SECTION_GetSectionOfLayer(layers[1]), graphic->MasterSection);
  // The ruler's text of the first borehole comes from its loaded object: 943.4 m to Beta.
  auto* band = QuarloDynCast<TGClass_DrawSectionObjectInfo>(section->FindSceneElement(ruler));
  ASSERT_NE(band, nullptr);
  ASSERT_EQ(band->Texts()->Count(), 2);
  EXPECT_TRUE(band->Texts()->Text(0)->ObjectText().startsWith(QStringLiteral("943")))
      << band->Texts()->Text(0)->ObjectText().toStdString();

  // Refreshed after Beta moved in its general data: the reloaded object moves the section
  // object and its point on the line.
  TQXOBASDatabase& link = *FDB->QXODatabase();
  link.ExecuteSQL(QStringLiteral("UPDATE %1 SET XCOORD = 3501000.0 WHERE LOCID = 2")
                      .arg(link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_BHGEN"))));
  section->RefreshSectionObjects();
  TGClass_SectionObject* beta = section->SectionObjects()->Object(1);
  EXPECT_DOUBLE_EQ(beta->XCoord(), 3501000);
  EXPECT_DOUBLE_EQ(beta->YCoord(), 5500700) << "unchanged";
  ASSERT_EQ(section->SectionPoints()->Count(), 2);
  EXPECT_DOUBLE_EQ(section->SectionPoints()->Point(1)->XCoord(), beta->XCalcCoord());

  // Broken off: the section lets its objects go, the frames stay as plain elements.
  section->WorkStarted = false;
  graphic->SECTION_BreakOff(graphic->MasterSection);
  EXPECT_EQ(section->SectionObjects()->Count(), 0);
  EXPECT_EQ(section->ProjectList()->Count(), 0);
  for (qint32 layer : layers) {
    EXPECT_EQ(graphic->SECTION_ObjectFramesOnLayer(layer).size(), 1);
    EXPECT_FALSE(graphic->LAYER_IsSectionObjectLayer(layer));
  }
  // A cleared frame lets its measurement data go.
  auto* frame = QuarloDynCast<TGClass_SObjectFrame>(graphic->SECTION_ObjectFramesOnLayer(layers[0]).first());
  auto* mesdata = QuarloDynCast<TGClass_MesdataInvidList>(frame->GetDATA_MesData());
  mesdata->NeedInvidMesdataData(QStringLiteral("P000010001000"));
  ASSERT_EQ(mesdata->CachedInvidCount(), 1);
  frame->DATA_Clear(true);
  EXPECT_EQ(mesdata->CachedInvidCount(), 0);
}

// The boreholes of a section frame and of the site plan are loaded without the general-data
// defaults of their object type: the type keeps no project's defaults loaded for them.
TEST_F(SectionDatabase, SectionAndSitePlanBoreholesLoadWithoutTheGeneralDataDefaults) {
  ASSERT_NE(FDB->ObjectTypeDefinitions(), nullptr);
  TGClass_ObjectType* type = FDB->ObjectTypeDefinitions()->FindObjectType(QStringLiteral("BH"), false);
  ASSERT_NE(type, nullptr);
  type->LastLoadedDefaultsID.clear();
  auto* frame = QuarloDynCast<TGClass_SObjectFrame>(graphic->SECTION_AddObjectFrame(1));
  ASSERT_NE(frame, nullptr);
  auto prj = Project();
  graphic->SECTION_LoadObject(frame, prj.get(), 1, false, false);
  ASSERT_NE(frame->FirstLoadedObject(), nullptr);
  EXPECT_EQ(type->LastLoadedDefaultsID, QString()) << "the section read the general-data defaults";
  std::unique_ptr<ISitePlanLocation> location = graphic->SITEPLAN_LoadLocation(prj.get(), 2);
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(type->LastLoadedDefaultsID, QString()) << "the site plan read the general-data defaults";
}

TEST_F(SectionDatabase, AnObjectOfAnUnknownDatabaseIsReportedAndNotKept) {
  TGClass_Section* section = graphic->MasterCrossNeed();
  auto unknown = Project(QStringLiteral("NOWHERE"));
  TObjectLOCRegistry row;
  row.XCOORD = 3500100, row.YCOORD = 5500200, row.LONGNAME = QStringLiteral("Alpha");
  TGClass_SectionObject* o = section->AddSectionObject(unknown.get(), 1, row, QString());
  ASSERT_NE(o, nullptr);
  o->SetPositionType(spt_direct);
  section->SectionPoints()->AddPoint(row.XCOORD, row.YCOORD, 0, 0, o->ProjectID(), 1);
  try {
    section->SectionStart();
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 4300);
  }
  auto* frame = QuarloDynCast<TGClass_SObjectFrame>(o->ObjectFrame);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->FirstLoadedObject(), nullptr);
  EXPECT_EQ(frame->ObjectsCache()->GetQuarloObjects()->Count(), 0);
}


// A variable text in a frame holding a borehole of the project database, as a layout shows
// it: the selector content field takes the content of the selector a report of the frame
// offers, the page macros take the site plan's scale (the document's value) and the frame's
// object count; the PDF the document writes carries the expanded text.
TEST_F(SitePlanDatabase, AVariableTextShowsSelectorContentAndTheDocumentsMacroValues) {
  TGClass_SitePlan* plan = graphic->MasterSitePlanNeed();
  plan->Params()->SetMapScale(25000);
  auto* frame = QuarloDynCast<TGClass_SObjectFrame>(graphic->SECTION_AddObjectFrame(1));
  ASSERT_NE(frame, nullptr);
  frame->SetElementPosition(100, 100, 1800, 1200);
  auto prj = Project();
  graphic->SECTION_LoadObject(frame, prj.get(), 1, false, false);
  ASSERT_NE(frame->FirstLoadedObject(), nullptr);
  auto* report = AddItemOf<TGClass_DrawReport>(frame->GroupObjects());
  report->GetBasic()->SetLayer(1);
  TGClass_Selector* sel = report->Report()->ReportDataSource()->PreSelection()->Selectors()->AddSelector(
      QStringLiteral("Depth"), QStringLiteral("DEPTH > 3"));
  sel->SetAllowQuickConfig(true);
  AddItemOf<TGClass_GraphicQVClass>(graphic->GetQVConfig()->GetGraphicQVClasses())->SetQVClassID(500);
  graphic->QView_RefreshClasses();
  auto* text = AddItemOf<TGClass_DrawVarText>(frame->GroupObjects());
  text->GetBasic()->SetLayer(1);
  text->SetElementPosition(200, 200, 1600, 200);
  text->SetTemplate(QStringLiteral("Sel $%SELECTORCONTENT:Depth$ Scale $%SiteplanScale$ Count $%OBJECTCOUNT$"));
  text->GetOutPutText(false);
  EXPECT_EQ(text->OutPutText, QStringLiteral("Sel DEPTH > 3 Scale 25000 Count 1")) << text->OutPutText.toStdString();
  EXPECT_TRUE(text->HasSelectorContent);

  // A changed scale reaches the texts with selector content when they are expanded again.
  plan->Params()->SetMapScale(10000);
  graphic->CALC_SelectorContentTextElements();
  EXPECT_TRUE(text->OutPutText.contains(QStringLiteral("Scale 10000"))) << text->OutPutText.toStdString();

  const QString pdf = Path(QStringLiteral("vartext.pdf"));
  graphic->WriteToPDF(pdf);
  const QString read = PdfTextWithoutSpaces(pdf);
  if (read.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(read.contains(QStringLiteral("SelDEPTH>3Scale10000Count1"))) << read.toStdString();
}

// A graphic legend on a layer of the cross-section's objects draws the section's legend
// entries: the document finds the section of the layer for it.
TEST_F(SectionDatabase, ALegendOnASectionLayerDrawsTheSectionsEntries) {
  TGClass_Section* section = graphic->MasterCrossNeed();
  section->SectionScenes()->FreeAll();
  ASSERT_NO_FATAL_FAILURE(AddBoreholesAndStart(section));
  const qint32 layer = section->SectionObjects()->Object(0)->GraphicLayerID();
  ASSERT_TRUE(graphic->LAYER_IsSectionObjectLayer(layer));
  EXPECT_EQ(graphic->LINK_GetSectionOfLayer(layer), section);
  EXPECT_EQ(graphic->LINK_GetSectionOfLayer(0), nullptr);
  TGClass_LegendItem* item = AddItemOf<TGClass_LegendItem>(section->LegendItems());
  item->SetText(QStringLiteral("Sandstone"));
  auto* legend = AddItemOf<TGClass_DrawGraphicLegend>(Tree());
  legend->GetBasic()->SetLayer(quint8(layer));
  legend->SetElementPosition(100, 2000, 1200, 600);
  EXPECT_EQ(legend->Link_GetLinkTo(), section);
  graphic->CalcAllDraw();
  const QString pdf = Path(QStringLiteral("legend.pdf"));
  graphic->WriteToPDF(pdf);
  const QString read = PdfTextWithoutSpaces(pdf);
  if (read.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(read.contains(QStringLiteral("Sandstone"))) << read.toStdString();
}

}  // namespace
}  // namespace doctest
