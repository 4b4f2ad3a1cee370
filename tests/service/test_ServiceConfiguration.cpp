// The service configuration root, its files, the HTTP server model, the web administrator,
// permission tokens and the core start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "measurements/grainsize/TG_GrainConfig.h"
#include "exchange/publication/TG_ACADColors.h"
#include "objecttypes/TG_DataSeqImportFilterDefs.h"
#include "base/Clock.h"
#include "base/Codes.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "graphics/elements/TG_GraphicAttributes.h"
#include "objecttypes/Quarlo.SystemLibraryRegistries.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "measurements/TG_MeasurementDescription.h"
#include "tables/TG_TableStructure.h"
#include "objecttypes/TG_ObjectType.h"
#include "measurements/TG_MesParamGroups.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objects/TG_SEPFilters.h"
#include "objects/TG_UnitSystems.h"
#include "queries/TG_GQSystemQueries.h"
#include "objects/TG_LayerQuerySyntax.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "service/QuarloCoreStart.h"
#include "objecttypes/TG_OnlineOTVersions.h"
#include "service/QuarloServiceClasses.h"
#include "service/RequestParams_U.h"
#include "service/TG_HTTP_Datapool.h"
#include "service/TG_HTTP_Server.h"
#include "service/TG_HTTP_ServerErrorStack.h"
#include "service/TG_PermissionToken.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/pages/TG_SystemPaperSizes.h"
#include "config/TG_QuarloConfig.h"
#include "service/TG_QuarloService.h"
#include "config/TG_TranslationTypes.h"
#include "config/TG_MethodRestrictions.h"
#include "config/TG_UsersAndGroups.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "dictionaries/UnitTestSystem.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/primitives/TG_UserPalettes.h"
#include "graphics/primitives/GraphicOptionsSettings.h"
#include "graphics/primitives/World.h"
#include "ground/description/TG_KelvorConfig.h"
#include "tables/Quarlo.FieldRecordForm.h"
#include "tables/TG_FieldDefs.h"
#include "objectmodel/FakeViewHandlers.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "legacy/Quarlo.LegacyStreams.h"

namespace {

// The file is opened without the text flag, so line ends arrive untouched and comparisons are byte
// for byte. A file that cannot be opened gives an empty array, which a caller cannot tell from a
// file of no length.
QByteArray Bytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening write-only creates the file or empties an existing one, so a test can overwrite what an
// earlier step left. The assertion returns from this helper alone: the test is marked as failed
// but runs on. The file object closes at the end of the function, so the bytes are on disk when a
// loader opens the file next.
void Put(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Base fixture of the service tests. GoogleTest builds a new fixture object for each test, so each
// gets its own temporary folder, which is removed with the fixture, and files written by one test
// are not seen by the next. WithFixtures() prepares a root that knows its folder but has read
// nothing yet; the test decides when ReadQuarloServiceConfig() runs.
class ServiceConfiguration : public ::testing::Test {
 protected:
  void SetUp() override {
    // This runs before each test, many times in one process, so the registration has to accept
    // being repeated. It stands before anything that creates or reads configuration objects.
    RegisterControllerClasses();
    ASSERT_TRUE(dir.isValid());
    // The separator is added once here, because the tests build their paths by appending a plain
    // file name to the folder.
    folder = dir.path() + QLatin1Char('/');
  }
  // A service root whose files lie in the test folder, with the fixtures copied there.
  TQuarloPtr<TGClass_QuarloService> WithFixtures() {
    // The three files share the base name QuarloService and differ by extension. Copies are used
    // because the tests save, damage and delete them, while the fixtures stay as the reference for
    // comparisons.
    for (const char* ext : {".cfg", ".templates", ".publisher"})
      Put(folder + QStringLiteral("QuarloService") + QLatin1String(ext),
          Bytes(FixturePath(QStringLiteral("controller/QuarloService") + QLatin1String(ext))));
    auto service = TGClass_QuarloService::CreateRoot();
    // Setting the folder does not load anything: until a read the root still holds its defaults,
    // which AnUnreadableCfgIsNeverOverwritten depends on when it expects port 8090 after a failed
    // read.
    service->SetConfigFolder(folder);
    return service;
  }
  // Hands out a plain pointer reached through the service, so a test has to keep its service in a
  // local variable for as long as it works with the configuration.
  static TGClass_HTTP_ServerConfig* Config(TGClass_QuarloService& s) { return s.GetHTTP_Server()->ServerConfig(); }

  // The folder exists as long as this member does. Derived fixtures keep their whole installation
  // below it, so they need no clean-up of their own.
  QTemporaryDir dir;
  QString folder;
};

// Checks a root that has read no file. Administration port and HTTP port are separate values, 9099
// on the service and 8090 on the server configuration, and the password starts empty, a state in
// which LoginNeedsAStoredPasswordAndTheSwitch expects every login to be refused.
TEST_F(ServiceConfiguration, NewConfigurationHasItsDefaults) {
  auto service = TGClass_QuarloService::CreateRoot();
  EXPECT_EQ(service->Adminport(), 9099u);
  EXPECT_TRUE(service->AutostartHTTP());
  TGClass_HTTP_ServerConfig* config = Config(*service);
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->Port(), 8090u);
  EXPECT_EQ(config->MainPageTitle(), QStringLiteral("Quarlo Server"));
  EXPECT_EQ(config->ServerLanguageID(), 2);
  EXPECT_FALSE(config->AllowHTTPAdmin());
  EXPECT_TRUE(IsGuidText(config->GetGUID()));
  EXPECT_TRUE(config->GetGUID().startsWith(QLatin1Char('{')) && config->GetGUID().endsWith(QLatin1Char('}')));
  EXPECT_EQ(config->Admin()->AdminUserName(), QStringLiteral("Administrator"));
  EXPECT_TRUE(config->Admin()->AdminPassword().isEmpty());
  EXPECT_NE(config->HTTP_Endpoints(), nullptr);
  // A new key for every configuration object.
  auto other = TGClass_QuarloService::CreateRoot();
  EXPECT_FALSE(config->JWTKey().isEmpty());
  // Two roots made in the same process must differ in signing key and identifier. A shared key
  // would let a permission token signed for one configuration pass the signature check of another.
  EXPECT_NE(config->JWTKey(), Config(*other)->JWTKey());
  EXPECT_NE(config->GetGUID(), Config(*other)->GetGUID());
  // The templates are made on first use; without a file they stay empty.
  EXPECT_EQ(config->HeldTemplates(), nullptr);
  // The folder has to be set before the first GetTemplates() call, because that call makes the
  // templates object and looks for its file there. In this test the folder has no such file.
  service->SetConfigFolder(folder);
  TGClass_HTTP_Templates* templates = config->GetTemplates();
  ASSERT_NE(templates, nullptr);
  // Empty refers to stored content: the form around the quick settings still has its built-in
  // HTML. The comparison takes the first 24 characters, which end in the middle of the tag, so the
  // attributes after that point may change without breaking the test.
  EXPECT_EQ(templates->HTTP_QVCs()->BeforeQVC().left(24), QStringLiteral("<form class=\"userform\" m"));
  EXPECT_TRUE(templates->HTTP_QVCs()->AfterQVC().endsWith(QStringLiteral("</Button>\r\n</form>")));
}

// Reads the three files, checks a few values to prove the content really reached the objects, and
// then saves. Byte equality with the fixtures means that order, defaults and encoding of the
// stored values must stay as they are; a change to the writing code that merely reorders values
// fails here.
TEST_F(ServiceConfiguration, FilesRoundTripByteForByte) {
  auto service = WithFixtures();
  service->ReadQuarloServiceConfig();
  TGClass_HTTP_ServerConfig* config = Config(*service);
  EXPECT_EQ(config->Port(), 8091u);
  ASSERT_EQ(config->Datapools()->Datapools().size(), 1);
  TGClass_HTTP_Datapool* pool = config->Datapools()->Datapools().first();
  EXPECT_EQ(pool->Name(), QStringLiteral("Boreholes"));
  ASSERT_NE(pool->StartLayout(), nullptr);
  EXPECT_EQ(pool->StartLayout()->URLName(), QStringLiteral("Wells"));
  // A restriction naming a group keeps it while no users and groups are loaded.
  EXPECT_EQ(pool->StartLayout()->UserRestrictions()->UserGroupRefs()->Count(), 1);
  // The cast is unchecked, so it relies on child 1 of the quick settings being the vertical scale.
  // Its HTML keeps the <#Scale> placeholder as stored; the value 250 is held beside it and is not
  // filled in at this point.
  auto* scale = static_cast<TGClass_QVC_ScaleParamsVerScale*>(config->GetTemplates()->HTTP_QVCs()->GetChildObject(1));
  EXPECT_EQ(scale->Scale(), 250u);
  EXPECT_EQ(scale->GetPortalFrameHTML(), QStringLiteral("<div class=\"vscale\"><#Scale></div>"));
  TG_Quarlo* publications = config->GetDataPublisher()->HTTP_DataPublications();
  ASSERT_EQ(publications->Items().size(), 1);

  // The second pass starts from objects that have already been saved once. It would show a save
  // that alters what it writes, for instance a counter or a value converted in place, which one
  // pass alone lets through.
  for (int pass = 0; pass < 2; ++pass) {  // saving twice without edits writes the same files
    service->SaveAllConfig();
    for (const char* ext : {".cfg", ".templates", ".publisher"})
      EXPECT_EQ(Bytes(folder + QStringLiteral("QuarloService") + QLatin1String(ext)),
                Bytes(FixturePath(QStringLiteral("controller/QuarloService") + QLatin1String(ext))))
          << ext;
  }
}

// Follows the port through three reads of one root: without an .ini it is 9099 although the saved
// service held 1234, with AdminPort=1234 in the .ini it becomes 1234, and with an .ini that lacks
// the key it returns to 9099.
TEST_F(ServiceConfiguration, AdminPortComesFromTheIniOnly) {
  auto service = WithFixtures();
  service->SetAdminport(1234);
  service->SaveAllConfig();
  auto reread = TGClass_QuarloService::CreateRoot();
  reread->SetConfigFolder(folder);
  reread->ReadQuarloServiceConfig();
  EXPECT_EQ(reread->Adminport(), 9099u);  // a stored value never takes effect
  Put(folder + QStringLiteral("QuarloService.ini"), "[QuarloService]\r\nAdminPort=1234\r\n");
  reread->ReadQuarloServiceConfig();
  EXPECT_EQ(reread->Adminport(), 1234u);
  // The section is still there and only the key is gone. The root held 1234 from the read before,
  // so this shows that each read starts again from the default and does not keep the last port.
  Put(folder + QStringLiteral("QuarloService.ini"), "[QuarloService]\r\nOther=1\r\n");
  reread->ReadQuarloServiceConfig();
  EXPECT_EQ(reread->Adminport(), 9099u);
}

TEST_F(ServiceConfiguration, AnUnreadableCfgIsNeverOverwritten) {
  auto service = WithFixtures();
  QByteArray damaged = Bytes(folder + QStringLiteral("QuarloService.cfg"));
  // Dropping the last 30 bytes leaves a file that begins correctly and ends too early, so the
  // reader gets well into it before it fails. The root must still show none of what was read until
  // then.
  damaged.chop(30);
  Put(folder + QStringLiteral("QuarloService.cfg"), damaged);
  EXPECT_THROW(service->ReadQuarloServiceConfig(), EQuarloError);
  EXPECT_TRUE(service->ConfigLoadFailed());
  EXPECT_EQ(Config(*service)->Port(), 8090u);  // the root kept its state
  // ErrorOf() yields the number of the error raised by the call. The refusal matters because the
  // root holds defaults at this moment: a save would replace the damaged but partly readable file
  // with them. The comparison that follows proves that not a byte was touched.
  EXPECT_EQ(ErrorOf([&] { service->SaveAllConfig(); }), 1629);
  EXPECT_EQ(Bytes(folder + QStringLiteral("QuarloService.cfg")), damaged);
  // A good file read later lifts the refusal.
  Put(folder + QStringLiteral("QuarloService.cfg"), Bytes(FixturePath(QStringLiteral("controller/QuarloService.cfg"))));
  service->ReadQuarloServiceConfig();
  EXPECT_FALSE(service->ConfigLoadFailed());
  // The state is tied to the outcome of the last read and not to the object's life, so the same
  // root can save again without being created anew.
  EXPECT_NO_THROW(service->SaveAllConfig());
}

TEST_F(ServiceConfiguration, AFailedSaveNamesItsFileAndKeepsTheOldOne) {
  auto service = WithFixtures();
  service->ReadQuarloServiceConfig();
  // A folder where the templates file should be: it cannot be replaced.
  const QString templates = folder + QStringLiteral("QuarloService.templates");
  ASSERT_TRUE(QFile::remove(templates));
  // A directory with the name of the target file makes the replacement fail on any platform
  // without changing access rights. The fixture's file must be removed first, as mkpath() cannot
  // create a folder over it.
  ASSERT_TRUE(QDir().mkpath(templates));
  try {
    service->SaveAllConfig();
    // Reached when the save raised nothing. Without this line a save that silently skipped the
    // templates would pass the test.
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    // The file may be named in the message itself or in the list of nested errors, so both are
    // joined before the search. Error 1686 is accepted as well, the number whose text
    // AFailingStepStopsTheLoadAndIsUndone formats with a file path.
    EXPECT_TRUE((e.Message() + e.Errors().join(u' ')).contains(templates) || e.QXError() == 1686);
  }
  // The failed replacement must not clear away what stands at the target. The .cfg is compared
  // with its fixture because nothing was edited since the read, so a complete write gives the same
  // bytes.
  EXPECT_TRUE(QFileInfo(templates).isDir());
  // The .cfg before it was written completely.
  EXPECT_EQ(Bytes(folder + QStringLiteral("QuarloService.cfg")),
            Bytes(FixturePath(QStringLiteral("controller/QuarloService.cfg"))));
}

// The order of the children is part of the expectation, as the lists are compared element by
// element. Allowing the administration inserts the administrator between the resource
// configuration and the templates; the other entries keep their places.
TEST_F(ServiceConfiguration, TreeChildrenInOrderAndTheAdminOnlyWhenAllowed) {
  auto service = TGClass_QuarloService::CreateRoot();
  service->SetConfigFolder(folder);
  TGClass_HTTP_ServerConfig* config = Config(*service);
  // Builds a temporary tree for one object and returns the objects behind its direct child nodes.
  // The connection is cleared before the handler goes out of scope, otherwise the object would
  // keep pointing at a destroyed handler and the next call could not build its tree afresh.
  auto childrenOf = [](TG_Quarlo* q) {
    FakeTreeHandler tree;
    q->TreeViewUI_AddRootClassTree(&tree);
    QList<TG_Quarlo*> out;
    for (auto* n : tree.Roots.first()->Children) out << n->Data;
    q->TreeViewUI_ClearConnection();
    return out;
  };
  EXPECT_EQ(childrenOf(config),
            (QList<TG_Quarlo*>{config->Datapools(), config->HTTP_Endpoints(), config->ResourceConfiguration(),
                               config->GetTemplates(), config->GetDataPublisher()}));
  config->SetAllowHTTPAdmin(true);
  EXPECT_EQ(childrenOf(config),
            (QList<TG_Quarlo*>{config->Datapools(), config->HTTP_Endpoints(), config->ResourceConfiguration(),
                               config->Admin(), config->GetTemplates(), config->GetDataPublisher()}));
  // The root shows the server, then the users and groups while they exist.
  EXPECT_EQ(childrenOf(service.get()), QList<TG_Quarlo*>{service->GetHTTP_Server()});
  // The instance is global and does not belong to the service, so the same root shows one child
  // before this call and two after it. The root must ask for the instance whenever its tree is
  // built and not remember an earlier answer.
  CreateUsersAndGroupsInstance();
  EXPECT_EQ(childrenOf(service.get()),
            (QList<TG_Quarlo*>{service->GetHTTP_Server(), UsersAndGroupsInstance()}));
}

// The templates and the published data bring their own children into the tree: the quick
// settings with their six panels and the user snippets, the publications.
TEST_F(ServiceConfiguration, TemplatesAndPublishedDataAddTheirChildrenToTheTree) {
  auto service = TGClass_QuarloService::CreateRoot();
  service->SetConfigFolder(folder);
  TGClass_HTTP_ServerConfig* config = Config(*service);
  TGClass_HTTP_Templates* templates = config->GetTemplates();
  FakeTreeHandler tree;
  config->TreeViewUI_AddRootClassTree(&tree);
  // Unlike the helper of the test above, this one builds nothing: it reads the nodes that adding
  // the server configuration made further down. An object that was never linked to the tree gives
  // an empty list, which then fails the comparison without following a missing node.
  auto childrenOf = [](TG_Quarlo* q) {
    QList<TG_Quarlo*> out;
    if (!q->TreeViewUI_HasConnection()) return out;
    for (auto* n : FakeTreeHandler::N(q->TreeViewUI_TreeNode())->Children) out << n->Data;
    return out;
  };
  EXPECT_EQ(childrenOf(templates), (QList<TG_Quarlo*>{templates->HTTP_QVCs(), templates->HTTP_UserSnippets()}));
  TGClass_HTTP_QVCs* qvcs = templates->HTTP_QVCs();
  EXPECT_EQ(childrenOf(qvcs),
            (QList<TG_Quarlo*>{qvcs->QVC_ScaleParamsVerScale(), qvcs->QVC_ScaleParamsHorScale(),
                               qvcs->QVC_DataSeqRangeSelElement(), qvcs->QVC_TimeLineStartRelative(),
                               qvcs->QVC_TimeLineAxisRange(), qvcs->QVC_SelectionSelElement()}));
  TGClass_HTTP_DataPublisher* publisher = config->GetDataPublisher();
  EXPECT_EQ(childrenOf(publisher), QList<TG_Quarlo*>{publisher->HTTP_DataPublications()});
  // The handler is declared after the service and is therefore destroyed before it. All three
  // connections are cleared while it still exists; the templates and the publisher are cleared by
  // their own calls in addition to the configuration.
  config->TreeViewUI_ClearConnection();
  templates->TreeViewUI_ClearConnection();
  publisher->TreeViewUI_ClearConnection();
}

// The web app, the endpoints and the user snippet are reached by their names; a web app's
// start page and a data pool's temporary folder and image-tools template are paths: stored
// with the root macro folded in (their hints), read with it expanded.
TEST_F(ServiceConfiguration, NamedAccessorsOfWebAppsEndpointsSnippetsAndDataPoolPaths) {
  auto service = TGClass_QuarloService::CreateRoot();
  TGClass_HTTP_ServerConfig* config = Config(*service);
  // The folder ends in a separator, since the tests append relative names directly. In the stored
  // form the macro takes the place of the folder up to that separator: folder plus
  // PORTAL/app/index.html becomes $%QUARLOROOT$/PORTAL/app/index.html.
  const QString root = ProgramDataFolder();
  ASSERT_FALSE(root.isEmpty());

  auto* app = static_cast<TGClass_HTTP_WebApp*>(
      config->ResourceConfiguration()->HTTP_WebApps()->AddClassToCollection(TGClass_HTTP_WebApp::StaticClass()));
  app->SetIndexPage(root + QStringLiteral("PORTAL/app/index.html"));
  EXPECT_EQ(app->IndexPageHint(), QStringLiteral("$%QUARLOROOT$/PORTAL/app/index.html"));
  // Property 2 is the stored value and equals the folded form, so a saved configuration can move
  // with its program data folder. Code that needs a path to open has to call IndexPage(), which
  // expands the macro, and not read the property.
  EXPECT_EQ(app->GetPVString(2), app->IndexPageHint());
  EXPECT_EQ(app->IndexPage(), root + QStringLiteral("PORTAL/app/index.html"));
  app->SetIndexPage(QStringLiteral("/srv/elsewhere/index.html"));  // outside the root: as given
  EXPECT_EQ(app->IndexPageHint(), QStringLiteral("/srv/elsewhere/index.html"));
  ASSERT_NE(app->UserRestrictions(), nullptr);
  ASSERT_NE(app->DescriptionLocalizeStrings(), nullptr);
  // Child identifier and sort position are independent here: the restrictions are child 3 with
  // position 2, the description texts child 4 with position 1. Changing the display order must not
  // touch the identifiers by which the children are reached.
  EXPECT_EQ(app->UserRestrictions(), app->GetChildObject(3));
  EXPECT_EQ(app->DescriptionLocalizeStrings(), app->GetChildObject(4));
  EXPECT_EQ(app->UserRestrictions()->SortID, 2);
  EXPECT_EQ(app->DescriptionLocalizeStrings()->SortID, 1);

  TGClass_HTTP_Endpoints* endpoints = config->HTTP_Endpoints();
  // One row for each named accessor. For the endpoints the child identifier and the sort position
  // are the same number, so one column serves both checks, and the displayed name is the request
  // path with its leading slash.
  const struct {
    TG_Quarlo* endpoint;
    int ident;
    const char* name;
  } rows[] = {{endpoints->HTTP_Endpoint_GetData(), 1, "/GetData"},
              {endpoints->HTTP_Endpoint_SetData(), 2, "/SetData"},
              {endpoints->HTTP_Endpoint_NewData(), 3, "/NewData"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_NE(r.endpoint, nullptr);
    EXPECT_EQ(r.endpoint, endpoints->GetChildObject(r.ident));
    EXPECT_EQ(r.endpoint->SortID, r.ident);
    EXPECT_EQ(r.endpoint->GetUserClassName(), QString::fromLatin1(r.name));
  }

  auto* snippet = static_cast<TGClass_HTTP_UserSnippet*>(config->GetTemplates()->HTTP_UserSnippets()->AddClassToCollection(
      TGClass_HTTP_UserSnippet::StaticClass()));
  EXPECT_EQ(snippet->EffectiveSection(), es_All);
  snippet->SetEffectiveSection(es_QuickSettings);
  // Property 3 holds the section as a byte. The number 1 for es_QuickSettings is what gets stored,
  // so reordering the enumeration would give existing snippets another section.
  EXPECT_EQ(snippet->GetPVByte(3), 1);

  auto* pool = config->Datapools()->AddDatapool();
  pool->SetTmpFileFolder(root + QStringLiteral("TEMP/"));
  pool->SetImageToolsTemplate(root + QStringLiteral("PORTAL/imagetools.html"));
  EXPECT_EQ(pool->TmpFileFolderHint(), QStringLiteral("$%QUARLOROOT$/TEMP/"));
  EXPECT_EQ(pool->ImageToolsTemplateHint(), QStringLiteral("$%QUARLOROOT$/PORTAL/imagetools.html"));
  // Properties 6 and 7 carry the folded forms, as with the start page of a web app.
  // ModifyNeverChangesPathsOrCredentials reads property 6 directly for the same reason: it sees
  // the stored text without expansion.
  EXPECT_EQ(pool->GetPVString(6), pool->TmpFileFolderHint());
  EXPECT_EQ(pool->GetPVString(7), pool->ImageToolsTemplateHint());
  EXPECT_EQ(pool->TmpFileFolder(), root + QStringLiteral("TEMP/"));
  EXPECT_EQ(pool->ImageToolsTemplate(), root + QStringLiteral("PORTAL/imagetools.html"));
}

// The bindings between object classes and frames are a table that can be read without creating a
// frame. Several classes may share one frame, as the collection frame and the elementary
// quick-setting frame show, and a class without an entry gives an empty name and no error.
TEST_F(ServiceConfiguration, FrameBindingsAreData) {
  qsizetype count = 0;
  const TServiceFrameBinding* rows = ServiceFrameBindings(count);
  // The function returns the first row and sets the count through its parameter, so the loop below
  // must use this count. Adding or removing a binding means changing the 43 as well.
  EXPECT_EQ(count, 43);
  EXPECT_STREQ(rows[0].ObjectClass, "TGClass_QuarloService");
  EXPECT_EQ(ServiceFrameClassOf(QStringLiteral("TGClass_HTTP_Datapools")), QStringLiteral("TGFRM_Collection"));
  EXPECT_EQ(ServiceFrameClassOf(QStringLiteral("TGClass_QVC_TimeLineAxisRange")), QStringLiteral("TGFRM_QVC_Elementar"));
  EXPECT_EQ(ServiceFrameClassOf(QStringLiteral("TGClass_HTTP_Endpoints")), QString());  // no frame of its own
  // Every bound class of this subsystem that is built is registered; a frame key (never
  // stored) is attached by name only and has no identifier.
  for (qsizetype i = 0; i < count; ++i) {
    // Two kinds of rows are passed over: names beginning with TGFrame_, and classes for which
    // FindAttachedQuarloClass() finds nothing. For the rest the identifier look-up must not raise,
    // which is how a class that is attached by name but lacks its registration is noticed.
    const QString name = QString::fromLatin1(rows[i].ObjectClass);
    if (name.startsWith(QLatin1String("TGFrame_"))) continue;
    if (TG_QuarloClass cls = FindAttachedQuarloClass(name)) {
      EXPECT_NO_THROW(QuarloClassRegistry().GetQuarloClassGUID(cls->ClassName())) << rows[i].ObjectClass;
    }
  }
}

// --- web administrator ------------------------------------------------------------------

class WebAdmin : public ServiceConfiguration {
 protected:
  // Extends the base set-up by a loaded configuration. The base version has to run first, as it
  // sets the folder into which WithFixtures() copies. The two pointers are taken after the read,
  // because the data pool comes out of the .cfg and does not exist in a new root.
  void SetUp() override {
    ServiceConfiguration::SetUp();
    service = WithFixtures();
    service->ReadQuarloServiceConfig();
    admin = Config(*service)->Admin();
    pool = Config(*service)->Datapools()->Datapools().first();
  }
  // Keeps the object tree alive into which the two plain pointers below lead. They are valid while
  // the service stands and the pool has not been deleted from it.
  TQuarloPtr<TGClass_QuarloService> service;
  TGClass_HTTP_Admin* admin = nullptr;
  TGClass_HTTP_Datapool* pool = nullptr;
};

// Sends requests as query strings of the form Method=...&GUID=...&Data=.... An empty request
// exports the configuration, an unknown method gives an empty answer without an error, and a known
// method is accepted in other letter case, as RESTARTHTTP, ERRORLIST and Add show.
TEST_F(WebAdmin, MethodNamesCompareIgnoringCase) {
  const QString exported = admin->DoAdminRequest(QString());
  EXPECT_TRUE(exported.contains(QStringLiteral("Datapools"))) << exported.toStdString();
  EXPECT_TRUE(exported.contains(QStringLiteral("Boreholes")));
  EXPECT_EQ(admin->DoAdminRequest(QStringLiteral("Method=unknown")), QString());
  EXPECT_EQ(admin->DoAdminRequest(QStringLiteral("Method=RESTARTHTTP")), QString());
  EXPECT_TRUE(admin->DoAdminRequest(QStringLiteral("Method=ERRORLIST")).startsWith(QLatin1Char('[')));
  // An add request answers with the export. Since this one is aimed at a data pool, which has no
  // place for another pool, the answer must equal the export taken at the start; the count on the
  // next line confirms it on the objects.
  EXPECT_EQ(admin->DoAdminRequest(QStringLiteral("Method=Add&GUID=") + pool->GetGUID() + QStringLiteral("&Data={}")),
            exported);  // a data pool takes no pool: nothing added
  EXPECT_EQ(Config(*service)->Datapools()->Datapools().size(), 1);
  // The error depends on how the GUID part fails. Missing altogether in an add request and present
  // but empty in a delete request both give 10264, while a text that is no GUID gives 10265 in the
  // modify row.
  struct Case {
    const char* request;
    quint16 error;
  } cases[] = {{"Method=add", 10264},
               {"Method=add&GUID={00000000-0000-0000-0000-000000000000}&Data={}", 10266},
               {"Method=modify&GUID=x", 10265},
               {"Method=delete&GUID=", 10264}};
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf([&] { admin->DoAdminRequest(QString::fromLatin1(c.request)); }), c.error) << c.request;
}

// Sends permitted and protected values in one request. The request as a whole succeeds: the name
// is taken over, while root folder, database user, password, temporary folder and identifier are
// passed over without an error, so the caller is not told which values were ignored.
TEST_F(WebAdmin, ModifyNeverChangesPathsOrCredentials) {
  pool->SetDatapoolRoot(folder + QStringLiteral("pool"));
  // The stored form is remembered instead of a literal, because it depends on the temporary folder
  // of this run and on whether any part of it is folded into the macro.
  const QString root = pool->DatapoolRootHint();
  admin->DoAdminRequest(QStringLiteral("Method=modify&GUID=") + pool->GetGUID() +
                        QStringLiteral("&Data={\"Name\":\"Renamed\",\"DatapoolRoot\":\"/etc\",\"DBUser\":\"root\","
                                       "\"DBPassWD\":\"x\",\"TmpFileFolder\":\"/tmp/x\",\"GUID\":\"{1}\"}"));
  EXPECT_EQ(pool->Name(), QStringLiteral("Renamed"));
  EXPECT_EQ(pool->DatapoolRootHint(), root);
  // The user name is the one from the fixture file. Comparing it with that value, and not merely
  // with the one sent, also shows that the request did not clear the field.
  EXPECT_EQ(pool->DBUser(), QStringLiteral("reader"));
  EXPECT_EQ(pool->DBPassWD(), QString());
  EXPECT_EQ(pool->GetPVString(6), QString());
  // The identifier must survive because requests address the pool by it. Had the value in the data
  // been taken over, the same client's next request with the old identifier would find no pool.
  EXPECT_EQ(pool->GetGUID(), QStringLiteral("{5E2D8C71-0A4B-4D39-A6F2-7C1B9E3D0F84}"));

  // A pool added through the administrator gets no folders or credentials either.
  admin->DoAdminRequest(QStringLiteral("Method=add&GUID=") + Config(*service)->GetGUID() +
                        QStringLiteral("&Data={\"Name\":\"New\",\"DatapoolRoot\":\"/etc\",\"DBPassWD\":\"x\"}"));
  // The list is fetched again after the request, so the new pool is in it. It stands behind the
  // existing one, which is why index 1 is the added pool. Its name was accepted while folder and
  // password stayed empty, so the filter covers adding as well as modifying.
  const QList<TGClass_HTTP_Datapool*> pools = Config(*service)->Datapools()->Datapools();
  ASSERT_EQ(pools.size(), 2);
  EXPECT_EQ(pools[1]->Name(), QStringLiteral("New"));
  EXPECT_EQ(pools[1]->DatapoolRootHint(), QString());
  EXPECT_EQ(pools[1]->DBPassWD(), QString());
  // Delete removes a layout.
  TGClass_QuarloConfigWebLayout* layout = pool->StartLayout();
  // The identifier is read while the layout still exists, as the request text is complete before
  // the call begins. Afterwards the pointer leads to a layout that was removed, and the test goes
  // on through the pool's list alone.
  admin->DoAdminRequest(QStringLiteral("Method=delete&GUID=") + layout->GetGUID());
  EXPECT_TRUE(pool->Layouts()->Layouts().isEmpty());
}

// Runs the refusals first, then two uploads of the same content and name, and finally one that is
// too large. The count of three at the end, unchanged from before the last attempt, shows that a
// refused upload leaves no layout entry behind.
TEST_F(WebAdmin, UploadsAreCheckedBeforeAnythingIsWritten) {
  pool->SetDatapoolRoot(folder + QStringLiteral("pool"));
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("pool")));
  // The length has to be given, since the literal contains zero bytes and a conversion that stops
  // at the first of them would give an empty array. It is 4 + 5 + 2 = 11 here and 4 + 15 + 2 = 21
  // for the layout header below.
  TQuarloStream foreign(QByteArray("\x00\x00\x05\x00OTHER\x01\x00", 11));
  EXPECT_EQ(ErrorOf([&] { admin->DoAdminUpload(QStringLiteral("GUID={nowhere}"), foreign); }), 3730);
  EXPECT_EQ(ErrorOf([&] { admin->DoAdminUpload(QStringLiteral("Data={}"), foreign); }), 10268);

  QByteArray layoutBytes("\x00\x00\x0F\x00Quarlo20-CADSHB\x01\x00", 21);
  layoutBytes += "layout body";
  TQuarloStream upload(layoutBytes);
  // The name contains a slash and a dot on purpose. The layout keeps it unchanged as its URL name,
  // while the file name gets an underscore for both, a/b.c becoming a_b_c.qlo, so a name sent by a
  // client cannot lead into another folder.
  const QString request = QStringLiteral("GUID=") + pool->GetGUID() + QStringLiteral("&Data={\"Name\":\"a/b.c\"}");
  admin->DoAdminUpload(request, upload);
  admin->DoAdminUpload(request, upload);
  const QList<TGClass_QuarloConfigWebLayout*> layouts = pool->Layouts()->Layouts();
  // One layout comes from the fixture and two from the uploads. The second upload does not replace
  // the first, although request and content are identical.
  ASSERT_EQ(layouts.size(), 3);
  EXPECT_EQ(layouts[1]->URLName(), QStringLiteral("a/b.c"));
  EXPECT_EQ(layouts[1]->FileName(), folder + QStringLiteral("pool/a_b_c.qlo"));
  // What is on disk is the upload from its first byte, header included. The check of the header
  // must therefore not leave the stream behind it when the file is written.
  EXPECT_EQ(Bytes(layouts[1]->FileName()), layoutBytes);
  EXPECT_NE(layouts[2]->FileName(), layouts[1]->FileName());  // a clash gets a new name
  EXPECT_TRUE(layouts[2]->FileName().startsWith(folder + QStringLiteral("pool/")));

  QByteArray big = layoutBytes;
  // The content keeps its valid header and is filled up to one byte more than permitted. Size is
  // thus the one reason for the refusal, and a limit tested with the wrong comparison would show
  // at exactly this length.
  big.resize(TGClass_QuarloConfigWebLayouts::MaxUploadSize + 1, 'x');
  TQuarloStream tooBig(big);
  EXPECT_EQ(ErrorOf([&] { admin->DoAdminUpload(request, tooBig); }), 30101);
  EXPECT_EQ(pool->Layouts()->Layouts().size(), 3);
}

// A login succeeds in one row out of five. The others change one thing each: a letter's case in
// the password, a letter's case in the user name, the switch for HTTP administration, and a stored
// password that is empty. The last matters because an empty input equals an empty stored value,
// and it must still be refused.
TEST_F(WebAdmin, LoginNeedsAStoredPasswordAndTheSwitch) {
  struct Case {
    bool allow;
    const char* stored;
    const char* user;
    const char* given;
    bool ok;
  } cases[] = {{true, "admin-secret", "Administrator", "admin-secret", true},
               {true, "admin-secret", "Administrator", "admin-secreT", false},
               {true, "admin-secret", "administrator", "admin-secret", false},
               {false, "admin-secret", "Administrator", "admin-secret", false},
               {true, "", "Administrator", "", false}};
  for (const Case& c : cases) {
    // Both settings are written again for each row, so no row depends on what the one before left
    // in the shared configuration.
    Config(*service)->SetAllowHTTPAdmin(c.allow);
    admin->SetAdminPassword(QString::fromLatin1(c.stored));
    EXPECT_EQ(admin->AdminLoginAllowed(QString::fromLatin1(c.user), QString::fromLatin1(c.given)), c.ok)
        << c.user << " " << c.given;
  }
}

TEST_F(WebAdmin, ErrorListReadsTheLogAnew) {
  // The log is looked for in this folder under the name QuarloService.log. Each line has four
  // parts divided by a bar: time, type, message and source. The second line ends with the bar, so
  // an entry with an empty source counts as an entry too.
  Config(*service)->SetLogFileFolder(folder);
  Put(folder + QStringLiteral("QuarloService.log"), "01.03.2024 08:04:05:006|1|first|http://h/a\r\n"
                                                     "01.03.2024 08:04:06:000|2|second|\r\n");
  // The request is repeated on the same object. If entries were appended to those of the previous
  // reading, the second pass would count four messages and not two.
  for (int pass = 0; pass < 2; ++pass) {
    const QString json = admin->DoAdminRequest(QStringLiteral("Method=errorList"));
    EXPECT_EQ(json.count(QStringLiteral("\"eMessage\"")), 2) << json.toStdString();
    EXPECT_TRUE(json.contains(QStringLiteral("\"errorType\":1")));
    EXPECT_TRUE(json.contains(QStringLiteral("\"eSource\":\"http://h/a\"")));
  }
}

// --- permission tokens -------------------------------------------------------------------

TEST_F(ServiceConfiguration, PermissionTokensMustBeSignedAndCurrent) {
  // Times are counted in days, so the offsets further down are fractions of a day: 0.001 is 86.4
  // seconds and 1.0 / 24 is one hour. Fixing the clock keeps those distances exact however long
  // the test runs.
  const TDateTime now = 45000.5;
  SetNowClock([now] { return now; });
  auto service = TGClass_QuarloService::CreateRoot();
  const QString key = Config(*service)->JWTKey();
  auto token = TGClass_Permission_Token::CreateRoot();
  token->SetUserLoginName(QStringLiteral("anna"));
  // The two endpoint names differ in more than the endpoint: the first is written in lower case,
  // the second as the server spells it. This lets one token show an endpoint that fails on letter
  // case and one that passes.
  token->Permission_Endpoints()->AddString(QStringLiteral("getdata"));
  token->Permission_Endpoints()->AddString(QStringLiteral("SetData"));
  const QString json = SaveToClassJSONString(*token);
  ASSERT_TRUE(json.contains(QStringLiteral("SetData"))) << json.toStdString();
  {
    // A token must come back from its JSON form without loss, since checking a signed token starts
    // from that text. Saving the reread token and comparing the text covers its fields without
    // listing them.
    auto back = TGClass_Permission_Token::CreateRoot();
    LoadPermissionTokenFromJSON(*back, json);
    EXPECT_EQ(SaveToClassJSONString(*back), json);
  }

  // The parameters are built on a pointer to this request, so the request is declared first and
  // outlives them. CheckPermissionToken() also uses the parameters as an output: an accepted token
  // puts its login name there.
  TWebRequest request;
  TRequestParams params(&request);
  params.SetJWT_UserName(QStringLiteral("before"));
  struct Case {
    QString token;
    TQuarloHTTPRequestType type;
    bool ok;
  } cases[] = {
      {json, hrt_SetData, false},                                              // not signed
      {SignPermissionToken(json, QStringLiteral("other key"), now + 1), hrt_SetData, false},
      {SignPermissionToken(json, key, now - 0.001), hrt_SetData, false},       // expired
      {SignPermissionToken(QStringLiteral("no json"), key, now + 1), hrt_SetData, false},  // reads as empty
      {QStringLiteral("garbage.token"), hrt_SetData, false},
  };
  // All rows are refused for hrt_SetData, which the token itself permits, so the refusal comes
  // from the wrapping. In the fourth row signature and time are good, but the payload is no JSON;
  // it reads as a token without endpoints, which permits nothing.
  for (const Case& c : cases)
    EXPECT_EQ(service->CheckPermissionToken(c.token, c.type, &params), c.ok) << c.token.left(30).toStdString();
  // Refused tokens must not leave their login name in the parameters, or later code would take the
  // request for that user's. The name is checked once after all rows.
  EXPECT_NE(params.JWT_UserName(), QStringLiteral("anna"));

  const QString good = SignPermissionToken(json, key, now + 1.0 / 24);
  EXPECT_FALSE(service->CheckPermissionToken(good, hrt_GetData, &params));  // "getdata" differs in case
  EXPECT_TRUE(service->CheckPermissionToken(good, hrt_SetData, &params));
  EXPECT_FALSE(service->CheckPermissionToken(good, hrt_NewData, &params));
  // The token does not list anything for the portal and still passes. The endpoint list thus
  // limits the three data requests and is not a general list of permitted request types; the
  // signature and the time are needed in either case.
  EXPECT_TRUE(service->CheckPermissionToken(good, hrt_Portal, &params));
  EXPECT_EQ(params.JWT_UserName(), QStringLiteral("anna"));
  // A changed payload breaks the signature.
  QString tampered = good;
  // Swaps one character for another that is certain to differ: an A becomes B, anything else
  // becomes A. Writing a fixed letter could by chance leave the token unchanged, and the check
  // would then rightly accept it.
  tampered[3] = tampered[3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  EXPECT_FALSE(service->CheckPermissionToken(tampered, hrt_SetData, &params));
}

// Uses the token object directly, without signature, service or files, and so needs no fixture;
// the classes have to be registered by hand. The three questions compare names exactly, and a
// layout counts only together with the pool that lists it: Wells is permitted in Boreholes and
// refused in Other.
TEST(PermissionToken, SiteAndLayoutChecksAreCaseSensitive) {
  RegisterControllerClasses();
  auto token = TGClass_Permission_Token::CreateRoot();
  auto* pool = static_cast<TGClass_Permission_Datapool*>(
      token->Permission_Datapools()->AddClassToCollection(TGClass_Permission_Datapool::StaticClass()));
  // Property 1 is the name that WebSiteAvailable() and LayoutAvailable() compare with. The web app
  // entry further down uses the same number for its own name.
  pool->SetPVString(1, QStringLiteral("Boreholes"));
  pool->Layouts()->AddString(QStringLiteral("Wells"));
  static_cast<TG_Quarlo*>(token->Permission_WebApps()->AddClassToCollection(TGClass_Permission_WebApp::StaticClass()))
      ->SetPVString(1, QStringLiteral("viewer"));
  EXPECT_TRUE(token->WebSiteAvailable(QStringLiteral("Boreholes")));
  EXPECT_FALSE(token->WebSiteAvailable(QStringLiteral("boreholes")));
  EXPECT_TRUE(token->LayoutAvailable(QStringLiteral("Boreholes"), QStringLiteral("Wells")));
  EXPECT_FALSE(token->LayoutAvailable(QStringLiteral("Boreholes"), QStringLiteral("wells")));
  EXPECT_FALSE(token->LayoutAvailable(QStringLiteral("Other"), QStringLiteral("Wells")));
  EXPECT_TRUE(token->WebAppAvailable(QStringLiteral("viewer")));
  EXPECT_FALSE(token->WebAppAvailable(QStringLiteral("Viewer")));
}

// --- core start -------------------------------------------------------------------------

// An installation <folder>/Prog with the program in BIN; Install() adds its system library
// folder with the files the load needs, as an export of no object type writes them: the
// dictionary registration, empty object type definitions and input mask registration, and
// the measurement description with the built-in data type.
class CoreStart : public ServiceConfiguration {
 protected:
  // Prepares a program folder without a system library. A start at this point fails, which
  // AFailedStartRollsBackAndIsNotRetried uses; the other tests call Install() first.
  void SetUp() override {
    ServiceConfiguration::SetUp();
    // The string resources are loaded before any start, because the tests look for file names and
    // formatted texts inside the error messages.
    LoadAllStringResources();
    // The in-memory store also begins empty for each test. That makes an absent sign setting
    // meaningful: it shows that the sign registry did not run, which a setting left by an earlier
    // start would hide.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());  // the core start writes settings
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("Prog/BIN")));
    // The core derives the installation from the program path: with Prog/BIN/prog as the program,
    // SYSLIB and CONFIG are looked for beside BIN, under Prog.
    SetQuarloCommandLine({folder + QStringLiteral("Prog/BIN/prog")});
  }
  // Writes a minimal library that starts without error. Empty objects are saved by their own
  // classes, so the files follow the current format, and most tests then overwrite or remove one
  // file. Unit file, paper sizes, users and restrictions are left out, since the start does
  // without them.
  void Install() {
    ASSERT_TRUE(QDir().mkpath(Syslib()));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("Prog/CONFIG")));
    Put(Syslib() + QStringLiteral("DICREG.SYS"), Bytes(FixturePath(QStringLiteral("objecttypes/DICREG.SYS"))));
    TGClass_ObjectTypeDefinitions::CreateRoot()->SaveUpdates(Syslib());
    TGClass_InputMaskRegistration::CreateRoot()->SaveInputMaskRegistration(Syslib());
    auto description = TGClass_MeasurementDescription::CreateRoot();
    description->DESCRIPTION_AddSystemDataTypes();
    description->DESCRIPTION_SaveToFolder(Syslib());
    // The SEP import filters, none, and their legacy classes as the program registers them.
    RegisterLegacyStreamClasses();
    Put(Syslib() + QStringLiteral("IMEXFLTR.SYS"), EmptySEPFilters());
  }
  // "IMEXFLTR.SYS" without a filter: the legacy collection, its identifier text, versions 0.1.
  static QByteArray EmptySEPFilters() {
    QByteArray file;
    // Writes a 16-bit number with its low byte first; 2006, which is 0x07D6, becomes D6 07. The
    // bytes are composed by hand so that the result does not depend on the machine's byte order.
    const auto u16 = [&](quint16 v) { file.append(char(v & 0xFF)).append(char(v >> 8)); };
    u16(2006);
    // The length of the identifier text that follows: Quarlo20-IXFLTS has 15 characters. Changing
    // the text means changing this number, or the reader takes the version bytes from the wrong
    // place.
    u16(15);
    file.append("Quarlo20-IXFLTS").append(char(0)).append(char(1));
    // Four zero bytes are the number of filters. TheSEPFiltersAreReadFromTheirFile writes the same
    // header with 1 at this place and lets one filter follow.
    file.append(QByteArray(4, '\0'));
    return file;
  }
  QString Syslib() const { return folder + QStringLiteral("Prog/SYSLIB/"); }
  QString ConfigFile(const char* name) const { return folder + QStringLiteral("Prog/CONFIG/") + QLatin1String(name); }
  // The default sign library the sign registry (step 10) writes to the settings.
  static QString DefaultSignSetting() {
    // The default passed in is an empty string, so an absent value reads as empty. The setting
    // stays in the store when a start is rolled back, and the tests use it as a trace of how far
    // the load came.
    return RegReadString(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("UserPalOpt"),
                         QStringLiteral("DefaultSignLIB"), QString());
  }
  // Nothing of the system library is left.
  static void ExpectNothingLoaded() {
    // Asks both kinds of evidence: the list of completed steps and the global object of each part.
    // The list alone could be cleared while an object is still held. A new part of the system
    // library with a global instance needs its own line here to be covered.
    EXPECT_FALSE(SystemLibraryLoaded());
    EXPECT_EQ(SystemLibraryStepsLoaded(), QStringList());
    EXPECT_EQ(DictionaryRegistrationRoot(), nullptr);
    EXPECT_EQ(SignRegistry(), nullptr);
    EXPECT_EQ(SymbolRegistry(), nullptr);
    EXPECT_EQ(UsersAndGroupsInstance(), nullptr);
    EXPECT_EQ(MethodRestrictionConfigInstance(), nullptr);
    EXPECT_EQ(GlobalSystemQueries(), nullptr);
    EXPECT_EQ(SystemPaperSizes(), nullptr);
    EXPECT_EQ(GlobalUnitSystem(), nullptr);
    EXPECT_EQ(UserPaletteRegistry(), nullptr);
    EXPECT_EQ(KelvorConfiguration(), nullptr);
    EXPECT_EQ(KelvorGlobalUnitConfig(), nullptr);
    EXPECT_EQ(GlobalGrainConfiguration(), nullptr);
    EXPECT_EQ(SystemObjectTypeDefinitions(), nullptr);
    EXPECT_EQ(AttributeObjectTypes(), nullptr);
    EXPECT_EQ(SystemInputMaskRegistration(), nullptr);
    EXPECT_EQ(SystemObjectTypeUpdates(), nullptr);
    EXPECT_EQ(SystemMeasurementDescriptionObject(), nullptr);
    EXPECT_EQ(SystemMeasurementDescription(), nullptr);
    EXPECT_EQ(SEPFiltersInstance(), nullptr);
    EXPECT_EQ(GlobalLayerQueries(), nullptr);
    EXPECT_EQ(MesValueExtensionsInstance(), nullptr);
    EXPECT_EQ(ACADColors(), nullptr);
  }
  // The expected order of the completed steps, compared element by element. Numbers in the test
  // comments match the positions up to the tenth entry, the sign and symbol registries; the colour
  // table counts as part of step 10, and later numbers are lower than the positions. The
  // data-sequence import filters, for example, are step 15 but stand eighteenth.
  static QStringList DocumentedOrder() {
    return {QStringLiteral("EmptyInstances"),         QStringLiteral("UnitSystem"),
            QStringLiteral("ObjectTypeDefinitions"),  QStringLiteral("ObjectTypeUpdates"),
            QStringLiteral("DictionaryRegistration"), QStringLiteral("GroundDescriptionConfigs"),
            QStringLiteral("InputMaskRegistration"),  QStringLiteral("MeasurementDescription"),
            QStringLiteral("MesValueExtensions"),     QStringLiteral("SignAndSymbolRegistries"),
            QStringLiteral("ACADColors"),
            QStringLiteral("UserPalettes"),           QStringLiteral("UsersAndGroups"),
            QStringLiteral("MethodRestrictions"),     QStringLiteral("SystemQueries"),
            QStringLiteral("KelvorConfiguration"),
            QStringLiteral("GrainConfiguration"),     QStringLiteral("DataSeqImportFilters"),
            QStringLiteral("SEPFilters"),
            QStringLiteral("LayerQueries"),           QStringLiteral("Publications"),
            QStringLiteral("SystemPaperSizes"),
            QStringLiteral("RegistrationEvents")};
  }
};

// Covers the whole cycle on one service: a failed start, a quiet second attempt, two reloads and a
// stop. The failure happens because the library folder does not exist, reported as 5032 with the
// folder's path.
TEST_F(CoreStart, AFailedStartRollsBackAndIsNotRetried) {
  auto service = TGClass_QuarloService::CreateRoot();
  EXPECT_EQ(ErrorOf([&] { service->Start_QuarloCore(); }), 5032);
  EXPECT_TRUE(service->CoreStartFailed());
  EXPECT_TRUE(service->CoreStartError().contains(Syslib()));
  // The configuration and the translation types are set up outside the library steps, so
  // ExpectNothingLoaded() does not cover them and they are checked separately for a rollback.
  EXPECT_FALSE(WasInitialize());
  EXPECT_EQ(QuarloConfig(), nullptr);
  EXPECT_EQ(TranslationTypesInstance(), nullptr);
  ExpectNothingLoaded();
  EXPECT_EQ(DefaultSignSetting(), QString());  // no loader ran
  EXPECT_NO_THROW(service->Start_QuarloCore());  // the next tick does not try again
  EXPECT_FALSE(WasInitialize());

  // The failure is still remembered at this point, so Start_QuarloCore() would return without
  // doing anything. Reload_QuarloCore() gets past it, as does a start after
  // ResetCoreStartFailure() in other tests.
  Install();
  for (int pass = 0; pass < 2; ++pass) {  // a reload loads each step once again
    // The first pass reloads from the failed state, the second from a running core. In the second
    // one the old objects must be released before loading, as a step that ran on top of them would
    // appear twice in the list.
    service->Reload_QuarloCore();
    EXPECT_TRUE(WasInitialize());
    EXPECT_FALSE(service->CoreStartFailed());
    EXPECT_EQ(SystemLibraryStepsLoaded(), DocumentedOrder()) << pass;
    EXPECT_NE(QuarloConfig(), nullptr);
    EXPECT_NE(TranslationTypesInstance(), nullptr);
    EXPECT_NE(DictionaryRegistrationRoot(), nullptr);
    ASSERT_NE(SystemObjectTypeUpdates(), nullptr);
    EXPECT_EQ(SystemObjectTypeUpdates()->Count(), 0);
    ASSERT_NE(UsersAndGroupsInstance(), nullptr);
    EXPECT_NE(MethodRestrictionConfigInstance(), nullptr);
    // The system queries come from the query definition folder of the configuration.
    ASSERT_NE(GlobalSystemQueries(), nullptr);
    // The configured folder may come without a closing separator while the registry holds its
    // folder with one, so the expectation adds it before comparing.
    EXPECT_EQ(GlobalSystemQueries()->Folder(),
              IncludeTrailingPathDelimiter(QuarloConfig()->GetConfigSystem()->GetQueryDefFolder()));
    // Without "GrainConf.qxc" the grain-size configuration is made, empty, not loaded.
    ASSERT_NE(GlobalGrainConfiguration(), nullptr);
    EXPECT_FALSE(GlobalGrainConfiguration()->LoadedFromFile);
    // Without "KelvorConfig.set" the module configuration is made, empty, its dictionaries
    // published.
    ASSERT_NE(KelvorConfiguration(), nullptr);
    EXPECT_EQ(KelvorConfiguration()->DefaultUnitSystemGUID, KelvorFixedDefaultUnitSystemGUID);
    // The global unit configuration is the very object inside the module configuration and not a
    // copy. The two therefore have to disappear together, which ExpectNothingLoaded() checks after
    // the stop.
    EXPECT_EQ(KelvorGlobalUnitConfig(), KelvorConfiguration()->GetKelvor_UnitConfig());
    EXPECT_NE(DictionaryRegistrationRoot()->GetDictionaryByDescriptor(QStringLiteral("$GEGBEHA")), nullptr);
    EXPECT_TRUE(SystemLibraryLoaded());
    // Without library files the project's own "QUARDEF" tables serve.
    ASSERT_NE(SignRegistry(), nullptr);
    ASSERT_NE(SymbolRegistry(), nullptr);
    EXPECT_NE(SignRegistry()->FindSignLib(QStringLiteral("QUARDEF")), nullptr);
    EXPECT_NE(SymbolRegistry()->FindSymbolLib(QStringLiteral("QUARDEF")), nullptr);
  }

  // The unit systems read on first use go with the core: a system added since is unknown
  // to the next start.
  auto* added = static_cast<TGClass_UnitSystem*>(
      GlobalUnitSystemsHolder()->UnitSystems()->AddClassToCollection(TGClass_UnitSystem::StaticClass()));
  added->SetGUID(QStringLiteral("{ADDED-SINCE-START}"));
  // Confirms that the look-up sees the added system while the core runs. Without this the check
  // after the stop would also pass if the system had never been found at all.
  ASSERT_TRUE(UnitSystemKnown(QStringLiteral("{ADDED-SINCE-START}")));

  service->Stop_QuarloCore();
  EXPECT_FALSE(WasInitialize());
  EXPECT_EQ(QuarloConfig(), nullptr);
  EXPECT_EQ(TranslationTypesInstance(), nullptr);
  ExpectNothingLoaded();
  // The addition was made in memory and not saved. This look-up runs after the holder was released
  // with the core, so it has to read the unit systems again and cannot find the addition.
  EXPECT_FALSE(UnitSystemKnown(QStringLiteral("{ADDED-SINCE-START}")));
}

// The registries of step 10 find the system library folder of the core configuration and
// the sign table of the user-interface language's symbol standard without being told.
TEST_F(CoreStart, TheSignRegistryReadsTheCoreConfigurationAndTheSymbolStandards) {
  Install();
  // The same sign table is installed under two names. The content plays no part here; the test is
  // about which files are found and which name is chosen as the default.
  Put(Syslib() + QStringLiteral("BASIC.SGN"), Bytes(FixturePath(QStringLiteral("signs/basic.SGN"))));
  Put(Syslib() + QStringLiteral("DIN4023.SGN"), Bytes(FixturePath(QStringLiteral("signs/basic.SGN"))));
  // The language is changed for the current scope and must be set before the start, as the default
  // sign table is chosen while the registry loads.
  TUserLanguageScope german(gstr_german);  // whose standard's sign table is "DIN4023"
  auto service = TGClass_QuarloService::CreateRoot();
  service->Start_QuarloCore();
  ASSERT_NE(SignRegistry(), nullptr);
  // QUARDEF appears although no such file was written, because the built-in table is offered
  // beside those found in the folder. With the files present the default becomes DIN4023, where an
  // installation without sign files gets QUARDEF.
  EXPECT_EQ(SignRegistry()->SGN_List,
            (QStringList{QStringLiteral("BASIC"), QStringLiteral("DIN4023"), QStringLiteral("QUARDEF")}));
  EXPECT_EQ(DefaultSignSetting(), QStringLiteral("DIN4023"));
  EXPECT_NE(SignRegistry()->FindSignLib(QStringLiteral("DIN4023")), nullptr);
  service->Stop_QuarloCore();
}

// The graphic editor options the user saved are the ones the started core works with.
TEST_F(CoreStart, TheStartReadsTheSavedGraphicEditorOptions) {
  Install();
  GraphicOptions().UndoStepCount = 15;
  GraphicOptions().UndoStepMemory = 2000 * 1024;
  GraphicOptions().MarkerWide = 5;
  SaveGraphicOptions();
  // Sets the options in memory back to their defaults after saving. The values checked below can
  // then come only from the settings store, read by the start.
  GraphicOptions() = TGraphicOptions();
  auto service = TGClass_QuarloService::CreateRoot();
  service->Start_QuarloCore();
  ASSERT_FALSE(service->CoreStartFailed()) << service->CoreStartError().toStdString();
  EXPECT_EQ(GraphicOptions().UndoStepCount, 15);
  EXPECT_EQ(GraphicOptions().UndoStepMemory, 2000 * 1024);
  EXPECT_EQ(GraphicOptions().MarkerWide, 5);
  EXPECT_EQ(GraphicOptions().MarkerWide1, 6);
  service->Stop_QuarloCore();
  // The options are global and outlive the service, so they are reset for the tests that follow in
  // the same process.
  GraphicOptions() = TGraphicOptions();
}

// The DXF colour table of step 10: the built-in colours amended by "ACAD_COLORS.TXT" of the
// core configuration's system library folder; gone with the core.
TEST_F(CoreStart, TheDXFColourTableStartsAndStopsWithTheCore) {
  Install();
  // A line starting with a semicolon is a remark, an entry has the form red,green,blue=number. The
  // entry redirects pure red to number 10.
  Put(Syslib() + QStringLiteral("ACAD_COLORS.TXT"), QByteArray("; the office's red\r\n255,0,0=10\r\n"));
  auto service = TGClass_QuarloService::CreateRoot();
  service->Start_QuarloCore();
  ASSERT_TRUE(SystemLibraryLoaded());
  ASSERT_NE(ACADColors(), nullptr);
  EXPECT_EQ(ACADColors()->ItemCount(), 255);
  // The colour argument carries red in its lowest byte, so 0x0000FF is the 255,0,0 of the file.
  // The count of 255 stays the same with the file: an entry changes a number in the table and adds
  // no row.
  EXPECT_EQ(ACADColors()->GetDXFColor(0x0000FF), 10) << "the file's number for red";
  service->Stop_QuarloCore();
  EXPECT_EQ(ACADColors(), nullptr);
}

// A loader that raises ends the load: its error is the start's, nothing of the system library
// is left, and the steps after it never ran (with two broken files, the earlier step's is
// named).
TEST_F(CoreStart, AFailingStepStopsTheLoadAndIsUndone) {
  // Runs one start for each row, with one file broken or missing and in some rows a second, later
  // one broken as well. In the first row LTPDEF.SYS and DICREG.SYS are both garbage; the object
  // type definitions are read before the dictionary registration, so the error must name
  // LTPDEF.SYS and must not mention DICREG.SYS.
  const QByteArray garbage("not a class stream");
  const struct {
    const char* file;          // what is broken, under Prog/
    const char* secondFile;    // broken as well, read by a later step
    bool removed;              // missing instead of broken
    // Follows from the order in DocumentedOrder(): users and groups, method restrictions and paper
    // sizes come after the sign registry, so their rows say true. The library files of the other
    // rows are read before it.
    bool signRegistryRan;      // step 10 ran before the failure
  } cases[] = {{"SYSLIB/LTPDEF.SYS", "SYSLIB/DICREG.SYS", false, false},
               {"SYSLIB/DICREG.SYS", nullptr, true, false},
               {"SYSLIB/DICREG.SYS", "CONFIG/UsersAndGroups.set", false, false},
               {"SYSLIB/INVDEF.SYS", "CONFIG/UsersAndGroups.set", false, false},
               {"SYSLIB/LTPDEF.SYS", nullptr, true, false},
               {"SYSLIB/MSKREG.SYS", nullptr, true, false},
               {"SYSLIB/INVDEF.SYS", nullptr, true, false},
               {"CONFIG/UsersAndGroups.set", "CONFIG/MethodRestrictions.set", false, true},
               {"CONFIG/MethodRestrictions.set", nullptr, false, true},
               {"SYSLIB/PAPERSIZES.SYS", nullptr, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Each row begins with new folders and a new settings store. Otherwise a damaged file from the
    // row before would fail the start first, and its sign setting would look as if the registry
    // had run in this one.
    QDir(folder + QStringLiteral("Prog/SYSLIB")).removeRecursively();
    QDir(folder + QStringLiteral("Prog/CONFIG")).removeRecursively();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    Install();
    const QString broken = folder + QStringLiteral("Prog/") + QLatin1String(c.file);
    if (c.removed) ASSERT_TRUE(QFile::remove(broken));
    else Put(broken, garbage);
    if (c.secondFile) Put(folder + QStringLiteral("Prog/") + QLatin1String(c.secondFile), garbage);

    auto service = TGClass_QuarloService::CreateRoot();
    const quint16 error = ErrorOf([&] { service->Start_QuarloCore(); });
    EXPECT_NE(error, 0);
    // Number 5032 stands for a missing library folder. The folder exists here, so that error would
    // mean the load never reached the file the row is about.
    EXPECT_NE(error, 5032);
    EXPECT_TRUE(service->CoreStartFailed());
    EXPECT_TRUE(service->CoreStartError().contains(QFileInfo(broken).fileName())) << service->CoreStartError().toStdString();
    // A missing file is named with "does not exist" under "Unable to open file".
    if (c.removed) {
      EXPECT_EQ(error, 3692);
      EXPECT_TRUE(service->CoreStartError().contains(ResStrFmt(1686, {broken}))) << service->CoreStartError().toStdString();
    }
    if (c.secondFile) {
      EXPECT_FALSE(service->CoreStartError().contains(QFileInfo(QLatin1String(c.secondFile)).fileName()));
    }
    EXPECT_FALSE(WasInitialize());
    EXPECT_EQ(QuarloConfig(), nullptr);
    ExpectNothingLoaded();
    // Settings written by a completed step are not taken back by the rollback. The value therefore
    // tells whether the tenth step ran: QUARDEF when it did, as no sign files are installed, and
    // empty when the load ended before it.
    EXPECT_EQ(DefaultSignSetting(), c.signRegistryRan ? QStringLiteral("QUARDEF") : QString());
  }
}

// The last step links the registrations' events: the dictionary registration asks the system
// measurement description, the mask registration the system object type definitions; both
// are reset before the stop frees either side.
TEST_F(CoreStart, TheRegistrationEventsAskTheLoadedSystemLibraryUntilTheStop) {
  Install();
  {
    // Replaces the empty registration written by Install(). The mask MASKA is assigned to object
    // type T, which the library does not know at the start and which the test adds to the running
    // core below.
    auto masks = TGClass_InputMaskRegistration::CreateRoot();
    masks->AddRegistrationItem(QStringLiteral("MASKA"), QStringLiteral("Mask A"), qmaskt_GeneralData);
    masks->AddToMaskLists(QStringLiteral("T"), QStringLiteral("MASKA"));
    masks->SaveInputMaskRegistration(Syslib());
  }
  auto service = TGClass_QuarloService::CreateRoot();
  service->Start_QuarloCore();
  ASSERT_FALSE(service->CoreStartFailed()) << service->CoreStartError().toStdString();
  ASSERT_EQ(SystemLibraryStepsLoaded().constLast(), QStringLiteral("RegistrationEvents"));
  TGClass_DictionaryRegistration* dictionaries = DictionaryRegistrationRoot();
  TGClass_InputMaskRegistration* masks = SystemInputMaskRegistration();
  ASSERT_TRUE(dictionaries && masks && SystemObjectTypeDefinitions() && SystemMeasurementDescriptionObject());
  ASSERT_TRUE(bool(dictionaries->OnGLOBAL_MeasurementDescription_DictionaryUsed));
  ASSERT_TRUE(bool(masks->OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID));

  // What the system library holds now is what the events answer.
  TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  // Lays the path the mask's language is found by: MASKA belongs to type T, T has the core table
  // GEN, and GEN has language 3. The answer 3 without a reload proves that the event asks the
  // objects held now and not a copy made at the start.
  definitions->ObjectTypes()->AddObjectType(QStringLiteral("T"))->SetCoreTableDescriptors({"GEN"});
  TGClass_TableStructure* general = definitions->AddCoreTableStructure(QStringLiteral("GEN"));
  general->Description()->SetTab_Desc(QStringLiteral("GEN"));
  general->Description()->SetTab_Type(1);
  general->Description()->SetTab_Opt(1);
  general->Description()->SetTab_Language(3);
  EXPECT_EQ(masks->FindMaskTranslationID(QStringLiteral("MASKA")), 3);
  auto* item = AddItemOf<TGClass_DictionaryRegistrationItem>(dictionaries->RegistrationItems());
  item->SetDescriptor(QStringLiteral("DIC1"));
  // No parameter uses the dictionary yet, so the answer is false. After the field F1 gets DIC1 as
  // its dictionary, the same call with the same item answers true.
  EXPECT_FALSE(dictionaries->OnGLOBAL_MeasurementDescription_DictionaryUsed(item));
  TGClass_MeasurementDataType* type = SystemMeasurementDescriptionObject()->DataTypes()->AddDataType(QStringLiteral("ABC"));
  type->MeasurementParameterGroups()->AddGroup(QStringLiteral("G"))->ParamDefs()->AddField(
      QStringLiteral("F1"), QStringLiteral("C"), 10, 0)->SetField_Dic(QStringLiteral("DIC1"));
  EXPECT_TRUE(dictionaries->OnGLOBAL_MeasurementDescription_DictionaryUsed(item));

  // The undoing of the step, which the stop runs first.
  UnlinkRegistrationEvents();
  // Unlinking leaves empty function objects, so the registration must test for them before
  // calling. It then answers -1 for the language, and linking again brings back 3, as the
  // definitions themselves were not touched.
  EXPECT_FALSE(bool(dictionaries->OnGLOBAL_MeasurementDescription_DictionaryUsed));
  EXPECT_FALSE(bool(masks->OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID));
  EXPECT_EQ(masks->FindMaskTranslationID(QStringLiteral("MASKA")), -1);
  LinkRegistrationEvents();
  EXPECT_EQ(masks->FindMaskTranslationID(QStringLiteral("MASKA")), 3);
  service->Stop_QuarloCore();
  ExpectNothingLoaded();
}

// The input mask registration: empty with an empty "MSKREG.SYS", loaded with it, its masks'
// languages answered by the system object type definitions.
TEST_F(CoreStart, TheInputMaskRegistrationLoadsAfterTheDictionaryRegistration) {
  Install();
  auto service = TGClass_QuarloService::CreateRoot();
  service->Start_QuarloCore();
  ASSERT_FALSE(service->CoreStartFailed()) << service->CoreStartError().toStdString();
  ASSERT_NE(SystemInputMaskRegistration(), nullptr);
  EXPECT_EQ(SystemInputMaskRegistration()->RegistrationItems()->Count(), 0);
  service->Stop_QuarloCore();
  EXPECT_EQ(SystemInputMaskRegistration(), nullptr);

  auto registration = TGClass_InputMaskRegistration::CreateRoot();
  registration->AddRegistrationItem(QStringLiteral("MASKA"), QStringLiteral("Mask A"), qmaskt_GeneralData);
  // The mask is assigned to an object type that the definitions do not contain. The mask itself
  // still loads and can be found, with letter case ignored; only its language cannot be answered.
  registration->AddToMaskLists(QStringLiteral("NOTYPE"), QStringLiteral("MASKA"));
  registration->SaveInputMaskRegistration(Syslib());
  service->Start_QuarloCore();
  ASSERT_FALSE(service->CoreStartFailed()) << service->CoreStartError().toStdString();
  ASSERT_NE(SystemInputMaskRegistration(), nullptr);
  EXPECT_NE(SystemInputMaskRegistration()->GetRegistrationItemByDescriptor(QStringLiteral("maska")), nullptr);
  EXPECT_EQ(SystemInputMaskRegistration()->FindMaskTranslationID(QStringLiteral("MASKA")), -1)
      << "bound to the definitions, which know no such type";
  // An unlinked registration answers -1 too, as the test of the registration events shows. This
  // check makes sure that the -1 above came from the linked definitions, which were asked and knew
  // no such type.
  EXPECT_TRUE(bool(SystemInputMaskRegistration()->OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID));
  service->Stop_QuarloCore();

  // A damaged file ends the start with its name, and nothing of the system library is left.
  Put(Syslib() + QStringLiteral("MSKREG.SYS"), "not a class stream");
  service->ResetCoreStartFailure();
  EXPECT_NE(ErrorOf([&] { service->Start_QuarloCore(); }), 0);
  EXPECT_TRUE(service->CoreStartFailed());
  EXPECT_TRUE(service->CoreStartError().contains(QStringLiteral("MSKREG.SYS")))
      << service->CoreStartError().toStdString();
  ExpectNothingLoaded();

  QFile::remove(Syslib() + QStringLiteral("MSKREG.SYS"));
}

// Step 8: with an "INVDEF.SYS" of the built-in data type the system measurement description
// holds the grain-size data type only; with a file of others their parameters are renumbered
// from 50001 and name their groups; the core stop frees it.
TEST_F(CoreStart, TheMeasurementDescriptionLoadsAfterTheInputMasks) {
  Install();
  auto service = TGClass_QuarloService::CreateRoot();
  service->Start_QuarloCore();
  ASSERT_FALSE(service->CoreStartFailed()) << service->CoreStartError().toStdString();
  ASSERT_NE(SystemMeasurementDescriptionObject(), nullptr);
  EXPECT_EQ(SystemMeasurementDescription(), SystemMeasurementDescriptionObject());
  // The one data type comes from DESCRIPTION_AddSystemDataTypes() in Install(). A count of one
  // also shows that loading does not add the built-in type a second time to a file that already
  // has it.
  ASSERT_EQ(SystemMeasurementDescriptionObject()->DataTypes()->Count(), 1);
  EXPECT_EQ(SystemMeasurementDescriptionObject()->DataTypes()->DataType(0)->Descriptor(), QStringLiteral("G78"));
  service->Stop_QuarloCore();
  EXPECT_EQ(SystemMeasurementDescriptionObject(), nullptr);

  auto description = TGClass_MeasurementDescription::CreateRoot();
  TGClass_MeasurementDataType* type = description->DataTypes()->AddDataType(QStringLiteral("HYD"));
  TGClass_MeasurementParameterGroup* group = type->MeasurementParameterGroups()->AddGroup(QStringLiteral("ION"));
  // Both parameters are saved with values the loader has to replace: a foreign group name and the
  // same number 9. After the start NA has 50001 and CL has 50002, in the order of the group, and
  // both name ION, the group that contains them.
  for (const char* name : {"NA", "CL"}) {
    TGClass_FieldDef* f = group->ParamDefs()->AddField(QLatin1String(name), QStringLiteral("N"), 20, 4);
    f->SetField_Grp(QStringLiteral("OTHER"));
    f->SetParam_ID(9);
  }
  description->DESCRIPTION_SaveToFolder(Syslib());
  service->Start_QuarloCore();
  ASSERT_FALSE(service->CoreStartFailed()) << service->CoreStartError().toStdString();
  TGClass_MeasurementDataType* loaded = SystemMeasurementDescriptionObject()->DATATYPE_ROOT_FindDataType(QStringLiteral("HYD"));
  ASSERT_NE(loaded, nullptr);
  TGClass_MeasurementParameterGroup* g = loaded->MeasurementParameterGroups()->Group(0);
  EXPECT_EQ(g->Param(0)->Param_ID(), 50001);
  EXPECT_EQ(g->Param(1)->Param_ID(), 50002);
  EXPECT_EQ(g->Param(0)->Field_Grp(), QStringLiteral("ION"));
  EXPECT_EQ(g->Param(1)->Field_Grp(), QStringLiteral("ION"));
  service->Stop_QuarloCore();
}

// Step 3: an installation with empty object type definitions starts with none; with types
// they are loaded, their structures checked and their dynamic units converted; the core stop
// frees them.
TEST_F(CoreStart, TheObjectTypeDefinitionsAreEmptyWithoutTheFileAndLoadedWithIt) {
  Install();
  auto service = TGClass_QuarloService::CreateRoot();
  service->Start_QuarloCore();
  ASSERT_NE(SystemObjectTypeDefinitions(), nullptr);
  EXPECT_EQ(SystemObjectTypeDefinitions()->ObjectTypes()->Count(), 0);
  service->Stop_QuarloCore();
  EXPECT_EQ(SystemObjectTypeDefinitions(), nullptr);

  auto definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_ObjectType* type = definitions->ObjectTypes()->AddObjectType(QStringLiteral("BOREHOLE"));
  type->SetOptions(0x44);  // shown at "create", with dynamic units
  TGClass_TableStructure* general = definitions->AddCoreTableStructure(QStringLiteral("BHGEN"));
  // Type, option and the integer fields LOCID and RECID make the table fit the system structure it
  // is checked against. The second half of the test breaks exactly this by renaming one field.
  general->Description()->SetTab_Type(1);
  general->Description()->SetTab_Opt(1);
  general->Description()->SetTab_InvestigationType(QStringLiteral("BH"));
  general->FieldDefs()->AddIntFieldDef(QStringLiteral("LOCID"));
  general->FieldDefs()->AddIntFieldDef(QStringLiteral("RECID"));
  type->AddCoreTableDescriptor(QStringLiteral("BHGEN"));
  definitions->SaveUpdates(Syslib());
  service->Start_QuarloCore();
  ASSERT_FALSE(service->CoreStartFailed()) << service->CoreStartError().toStdString();
  ASSERT_NE(SystemObjectTypeDefinitions(), nullptr);
  const TGClass_ObjectType* loaded = SystemObjectTypeDefinitions()->FindObjectType(QStringLiteral("borehole"), true);
  ASSERT_NE(loaded, nullptr);
  // Converting the dynamic units clears their bit: 0x44 without 0x40 leaves 0x04, the flag for
  // being shown at create. In the same step the investigation type BH of the core table becomes
  // BH?.
  EXPECT_EQ(loaded->Options(), 0x04u);
  EXPECT_EQ(SystemObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("BHGEN"))->Description()
                ->Tab_InvestigationType(),
            QStringLiteral("BH?"));
  // The graphic attributes find the loaded type through the installed look-up.
  ASSERT_NE(AttributeObjectTypes(), nullptr);
  // Two look-ups through the global interface, one for the type just loaded and one for a name
  // that was not defined, so an interface that answers yes to everything would be noticed.
  TAttributeObjectType attributeType;
  EXPECT_TRUE(AttributeObjectTypes()->FindAttributeObjectType(QStringLiteral("BOREHOLE"), attributeType));
  EXPECT_FALSE(AttributeObjectTypes()->FindAttributeObjectType(QStringLiteral("WELL"), attributeType));
  service->Stop_QuarloCore();
  ExpectNothingLoaded();

  // A structure that does not fit its system structure ends the start with 1919.
  general->FieldDefs()->Field(1)->SetField_Name(QStringLiteral("RECNO"));
  definitions->SaveUpdates(Syslib());
  EXPECT_NE(ErrorOf([&] { service->Reload_QuarloCore(); }), 0);
  EXPECT_TRUE(service->CoreStartFailed());
  EXPECT_TRUE(service->CoreStartError().contains(QStringLiteral("BHGEN"))) << service->CoreStartError().toStdString();
  ExpectNothingLoaded();
}

// Step 17: the layer query registry with the syntax query of every object type that may be
// created; a damaged syntax query ends the start, and the stop frees the registry.
TEST_F(CoreStart, TheLayerQueryRegistryHoldsTheSyntaxQueries) {
  Install();
  auto definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
  // Option 0x04 marks the type as one that may be created. Without it the registry would have no
  // reason to load the syntax query of this type.
  definitions->ObjectTypes()->AddObjectType(QStringLiteral("BOREHOLE"))->SetOptions(0x04);
  definitions->SaveUpdates(Syslib());
  auto syntax = TGClass_SVQ_LayerQuery::CreateRoot();
  syntax->SetObjectTypeDesc(QStringLiteral("BOREHOLE"));
  auto* classification = AddItemOf<TGClass_SVQ_Operation>(syntax->Execute()->Classifications());
  classification->SetOperationName(QStringLiteral("BHLAYERS"));
  classification->IDs()->AddID(0);
  // The file is found by its name: the descriptor of the object type with the extension QLS, in
  // the system library folder. It must be closed before the start, so that the buffered bytes are
  // on disk when it is read.
  QFile file(Syslib() + QStringLiteral("BOREHOLE.QLS"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(syntax->SaveQuarloClassToBytes());
  file.close();
  auto service = TGClass_QuarloService::CreateRoot();
  service->Start_QuarloCore();
  ASSERT_FALSE(service->CoreStartFailed()) << service->CoreStartError().toStdString();
  ASSERT_NE(GlobalLayerQueries(), nullptr);
  EXPECT_EQ(GlobalLayerQueries()->GetSyntaxOperationID(QStringLiteral("BOREHOLE"), QStringLiteral("BHLAYERS")), 1);
  // The syntax check is an interface of its own that leads to the registry. Both must give the
  // same number for a known operation, and an operation missing from the syntax query gives -1.
  ASSERT_NE(LayerQuerySyntaxCheck(), nullptr);
  EXPECT_EQ(LayerQuerySyntaxCheck()->GetSyntaxOperationID(QStringLiteral("BOREHOLE"), QStringLiteral("BHLAYERS")), 1);
  EXPECT_EQ(LayerQuerySyntaxCheck()->GetSyntaxOperationID(QStringLiteral("BOREHOLE"), QStringLiteral("OTHER")), -1);
  service->Stop_QuarloCore();
  EXPECT_EQ(GlobalLayerQueries(), nullptr);
  // The interface remains callable after the stop, although the registry behind it is gone. It
  // answers -1 as for an unknown operation, so callers need no test for a running core.
  EXPECT_EQ(LayerQuerySyntaxCheck()->GetSyntaxOperationID(QStringLiteral("BOREHOLE"), QStringLiteral("BHLAYERS")), -1);

  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // Keeps the first 40 bytes of a valid file. The start must fail on this one query and undo
  // everything loaded before it, instead of leaving out the query and going on.
  file.write(syntax->SaveQuarloClassToBytes().left(40));
  file.close();
  EXPECT_NE(ErrorOf([&] { service->Reload_QuarloCore(); }), 0);
  EXPECT_TRUE(service->CoreStartFailed());
  ExpectNothingLoaded();
}

// After the dictionary registration the configurations of the ground-description tables of
// the system object types load into the system list (here a stand-in that records what it
// is asked); the core stop frees them. Without "DICREG.SYS" the start ends with 3692.
TEST_F(CoreStart, TheGroundDescriptionConfigurationsLoadAfterTheDictionaryRegistration) {
  // Stands in for the real list and records the calls in their order. Whether the dictionary
  // registration is there has to be noted inside CheckLoadUGL(), since after the start it is
  // loaded in any case and the order could no longer be seen.
  class TConfigs : public IQuarloGroundDescriptionConfigs {
   public:
    void FreeAll() override { Calls << QStringLiteral("FreeAll"); }
    void CheckLoadUGL(const QString& AFolder, const QString& ADescriptor) override {
      Calls << ADescriptor;
      Folder = AFolder;
      AfterRegistration = SystemLibraryStepsLoaded().contains(QStringLiteral("DictionaryRegistration")) &&
                          DictionaryRegistrationRoot() != nullptr;
    }
    QStringList Calls;
    QString Folder;
    bool AfterRegistration = false;
  } configs;
  // Installed before the start, because the load and the stop both call it. The object lives on
  // the stack of this test and is taken out again near the end, before it is destroyed, so that no
  // later start calls into it.
  SetSystemGroundDescriptionConfigs(&configs);
  Install();
  auto definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_ObjectType* type = definitions->ObjectTypes()->AddObjectType(QStringLiteral("BOREHOLE"));
  TGClass_TableStructure* ugl = definitions->AddCoreTableStructure(QStringLiteral("UGLBORE"));
  ugl->Description()->SetTab_Type(2);
  ugl->Description()->SetTab_Opt(1u << 10);  // class data: a ground-description table
  ugl->FieldDefs()->AddIntFieldDef(QStringLiteral("LOCID"));
  ugl->FieldDefs()->AddIntFieldDef(QStringLiteral("RECID"));
  ugl->FieldDefs()->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 20, 4);
  type->AddCoreTableDescriptor(QStringLiteral("UGLBORE"));
  definitions->SaveUpdates(Syslib());

  auto service = TGClass_QuarloService::CreateRoot();
  service->Start_QuarloCore();
  ASSERT_FALSE(service->CoreStartFailed()) << service->CoreStartError().toStdString();
  // The list is emptied before the first configuration is loaded, so nothing from an earlier start
  // can remain. The single load call comes from the one table marked as ground description.
  EXPECT_EQ(configs.Calls, QStringList({"FreeAll", "UGLBORE"}));
  EXPECT_TRUE(configs.AfterRegistration);
  // Canonical paths are compared because the temporary folder may be reached through a symbolic
  // link or another spelling. The closing separator, which such a comparison drops, is checked on
  // its own.
  EXPECT_EQ(QDir(configs.Folder).canonicalPath(), QDir(Syslib()).canonicalPath());
  EXPECT_TRUE(configs.Folder.endsWith(QLatin1Char('/')));
  service->Stop_QuarloCore();
  EXPECT_EQ(configs.Calls, QStringList({"FreeAll", "UGLBORE", "FreeAll"}));

  ASSERT_TRUE(QFile::remove(Syslib() + QStringLiteral("DICREG.SYS")));
  EXPECT_EQ(ErrorOf([&] { service->Reload_QuarloCore(); }), 3692);
  // Three calls is the count from before the failed reload. The load ended at the dictionary
  // registration, and as the configuration step had not run, undoing the start did not call
  // FreeAll() either.
  EXPECT_EQ(configs.Calls.size(), 3) << "the configurations are not reached";
  SetSystemGroundDescriptionConfigs(nullptr);
  ExpectNothingLoaded();
}

// Step 19: the system paper sizes are read from the system library folder when the file is
// there, an empty list stands in when it is not, and the core stop frees them.
TEST_F(CoreStart, TheSystemPaperSizesAreReadWhenTheFileExists) {
  Install();
  auto service = TGClass_QuarloService::CreateRoot();
  service->Start_QuarloCore();
  ASSERT_NE(SystemPaperSizes(), nullptr);
  EXPECT_EQ(SystemPaperSizes()->PaperSizes()->Sizes().size(), 0);
  EXPECT_FALSE(QFileInfo::exists(Syslib() + QStringLiteral("PAPERSIZES.SYS")));  // nothing written at start
  auto graphic = TGClass_PaperSizes::CreateRoot();
  graphic->AddPaperSize(QStringLiteral("Poster"), 50, 70)->IsGraphicOnly = true;
  // Takes the size marked as graphic-only into the system list and writes the list to its file at
  // once; the file did not exist a moment before. The next start reads the size back, which shows
  // that the path used for writing is the one used for reading.
  SystemPaperSizes()->AddGraphicToUser(graphic.get());
  EXPECT_TRUE(QFileInfo::exists(Syslib() + QStringLiteral("PAPERSIZES.SYS")));
  service->Stop_QuarloCore();
  EXPECT_EQ(SystemPaperSizes(), nullptr);

  service->Start_QuarloCore();
  ASSERT_NE(SystemPaperSizes(), nullptr);
  const QList<TGClass_PaperSize*> sizes = SystemPaperSizes()->PaperSizes()->Sizes();
  ASSERT_EQ(sizes.size(), 1);
  EXPECT_EQ(sizes[0]->Name(), QStringLiteral("Poster"));
  // The paper sizes are the last data loaded. Only the linking of the registration events follows,
  // which needs the other parts to be in place.
  EXPECT_EQ(SystemLibraryStepsLoaded().mid(SystemLibraryStepsLoaded().size() - 2),
            (QStringList{QStringLiteral("SystemPaperSizes"), QStringLiteral("RegistrationEvents")}));
  service->Stop_QuarloCore();
}

// Step 15: the data-sequence import filters: without "SONIFLTR.SYS" the built-in ones, which
// the import offers; the core stop frees them.
TEST_F(CoreStart, TheDataSeqImportFiltersStandFromStartToStop) {
  Install();
  auto service = TGClass_QuarloService::CreateRoot();
  service->Start_QuarloCore();
  ASSERT_NE(DataSeqImportFiltersDefs(), nullptr);
  // Both accessors lead to the same list. The one used by the import must return null after the
  // stop as well, as it would otherwise point into the freed definitions.
  EXPECT_EQ(DataSeqImportFilterDefinitions(), DataSeqImportFiltersDefs()->Filters());
  EXPECT_EQ(DataSeqImportFiltersDefs()->Filters()->Count(), 6);
  EXPECT_NE(DataSeqImportFiltersDefs()->GetFilterByDescriptor(QStringLiteral("ROSTSOND")), nullptr);
  service->Stop_QuarloCore();
  EXPECT_EQ(DataSeqImportFiltersDefs(), nullptr);
  EXPECT_EQ(DataSeqImportFilterDefinitions(), nullptr);
}

// Step 16: the SEP import filters are read from "IMEXFLTR.SYS", freed by the core stop; a
// missing or a damaged file ends the start with the file's name.
TEST_F(CoreStart, TheSEPFiltersAreReadFromTheirFile) {
  Install();
  auto service = TGClass_QuarloService::CreateRoot();
  service->Start_QuarloCore();
  EXPECT_TRUE(SystemLibraryStepsLoaded().contains(QStringLiteral("SEPFilters")));
  ASSERT_NE(SEPFiltersInstance(), nullptr);
  // The file holds no filters, so the look-up gives null while the instance itself exists. An
  // empty list and a core that is not running can be told apart this way.
  EXPECT_EQ(SEPFiltersInstance()->GetFltr(QStringLiteral("BOHRUNG")), nullptr);
  service->Stop_QuarloCore();
  EXPECT_EQ(SEPFiltersInstance(), nullptr);

  ASSERT_TRUE(QFile::remove(Syslib() + QStringLiteral("IMEXFLTR.SYS")));
  EXPECT_EQ(ErrorOf([&] { service->Start_QuarloCore(); }), QX_LegacyFileMissing);
  EXPECT_TRUE(service->CoreStartError().contains(QStringLiteral("IMEXFLTR.SYS"))) << service->CoreStartError().toStdString();
  // The string mode of the streams is global. It must be 3 after a missing file, after a
  // successful load and after a damaged file; a different mode left by the legacy reader would
  // affect the streams read after it.
  EXPECT_EQ(StreamStringMode(), 3);
  ExpectNothingLoaded();
  // Clears the remembered failure. Without it the next Start_QuarloCore() would return at once and
  // the good file written below would not be read.
  service->ResetCoreStartFailure();

  // One filter of the object type "BOHRUNG" with one entry.
  QByteArray file;
  const auto u16 = [&](quint16 v) { file.append(char(v & 0xFF)).append(char(v >> 8)); };
  // Writes a 32-bit number as four bytes, lowest first, so the count 1 becomes 01 00 00 00. The
  // header above it is the one of EmptySEPFilters(), with this count in place of the zeros.
  const auto i32 = [&](qint32 v) { for (int k = 0; k < 4; ++k) file.append(char((v >> (8 * k)) & 0xFF)); };
  u16(2006);
  u16(15);
  file.append("Quarlo20-IXFLTS").append(char(0)).append(char(1));
  i32(1);
  u16(2005);
  // The name field has a fixed width of 9 bytes; BOHRUNG has 7 characters and gets two zero bytes.
  // The look-up below finds it as bohrung, so the padding is not part of the name and letter case
  // is ignored.
  file.append(QByteArray("BOHRUNG").leftJustified(9, '\0'));
  u16(50);
  i32(1);
  u16(2004);
  // The entry is five bytes long and contains a zero byte, so the length is passed along; without
  // it the text would end at that byte.
  file.append("\x02\x0e\x04\x00\x03", 5);
  Put(Syslib() + QStringLiteral("IMEXFLTR.SYS"), file);
  service->Start_QuarloCore();
  ASSERT_NE(SEPFiltersInstance(), nullptr);
  const TSVO_SEPFltr* filter = SEPFiltersInstance()->GetFltr(QStringLiteral("bohrung"));
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->EntryCount(), 1);
  EXPECT_EQ(StreamStringMode(), 3);
  service->Stop_QuarloCore();
  EXPECT_EQ(SEPFiltersInstance(), nullptr);

  // Cuts three of the five bytes of the last entry. Header, counts and filter name are intact, so
  // the reader fails inside an entry and must still report the file and release what it had built.
  file.chop(3);
  Put(Syslib() + QStringLiteral("IMEXFLTR.SYS"), file);
  service->ResetCoreStartFailure();
  EXPECT_NE(ErrorOf([&] { service->Start_QuarloCore(); }), 0);
  EXPECT_TRUE(service->CoreStartError().contains(QStringLiteral("IMEXFLTR.SYS"))) << service->CoreStartError().toStdString();
  EXPECT_EQ(StreamStringMode(), 3);
  ExpectNothingLoaded();
}

// What the program's core start makes for the rest of the system: the shared unit system
// from the configuration folder (a field converts through its unit link), the user palettes
// of the folder in the user's settings, the standard palettes, and the laboratory switch of
// the core configuration for the field record rules. The core stop frees them again.
TEST_F(CoreStart, TheStartWiresTheUnitSystemThePalettesAndTheLaboratorySwitch) {
  Install();
  // Unit file, palette folder and laboratory switch are three separate sources: a file in CONFIG,
  // a user setting, and QUARLO.INI in the program's main folder. All three have to exist before
  // the start, which reads them.
  MakeTestUnitSystem()->SaveQuarloClassToFile(ConfigFile("QUARLOUNITCONVERSION.SYS"));
  const QString palettes = folder + QStringLiteral("Palettes/");
  ASSERT_TRUE(QDir().mkpath(palettes));
  Put(palettes + QStringLiteral("basic.PAL"), Bytes(FixturePath(QStringLiteral("palettes/basic.PAL"))));
  RegWriteString(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("UserPalOpt"), QStringLiteral("Directory"),
                 palettes);
  Put(folder + QStringLiteral("Prog/QUARLO.INI"), "[SpecialFunctions]\r\nLaborSolution=1\r\n");

  // A depth field stored in metres, shown in feet in the US customary unit system; its
  // system definition differs in the laboratory column only.
  auto fields = TGClass_FieldDefs::CreateRoot();
  // The field is made outside the core and gets no reference to a unit system. It can convert only
  // through the shared one that the start provides, which is what the test is after.
  TGClass_FieldDef* depth = fields->AddDoubleFieldDef(QStringLiteral("DEPTH"));
  depth->SetField_Unit(QStringLiteral("m"));
  QuarloCast<TGClass_ParameterViews>(depth->Field_ParameterViews())
      ->AddView(QStringLiteral("ft"))
      ->UnitSystems()
      ->AddString(QString::fromLatin1(UnitSystemUSCustomaryGUID));
  auto systemFields = TGClass_FieldDefs::CreateRoot();
  TGClass_FieldDef* systemDepth = systemFields->AddDoubleFieldDef(QStringLiteral("DEPTH"));
  systemDepth->SetField_Unit(QStringLiteral("m"));
  // The one difference between the two definitions. MES_DiffSysConfig() counts it while the
  // laboratory functions are on and ignores it otherwise, so the same pair of fields gives true
  // before the stop and false after it.
  systemDepth->SetField_Lab(QStringLiteral("LAB1"));
  const QString us = QString::fromLatin1(UnitSystemUSCustomaryGUID);

  auto service = TGClass_QuarloService::CreateRoot();
  service->Start_QuarloCore();
  ASSERT_TRUE(WasInitialize());
  EXPECT_EQ(SystemLibraryStepsLoaded(), DocumentedOrder());
  ASSERT_NE(GlobalUnitSystem(), nullptr);
  EXPECT_TRUE(depth->NeedUnitConvertPossible(FieldUnitSystemUnit, us));
  // One foot is 0.3048 metres, so 3.048 metres are 10 feet; the next line takes the way back. The
  // small tolerance allows for floating-point rounding.
  EXPECT_NEAR(depth->UnitConvertFromBasic(3.048, FieldUnitSystemUnit, us), 10.0, 1e-9);
  EXPECT_NEAR(depth->UnitConvertToBasic(10.0, FieldUnitSystemUnit, us), 3.048, 1e-9);
  EXPECT_EQ(UnitFileConfigFolder(), folder + QStringLiteral("Prog/CONFIG/"));
  ASSERT_NE(ActiveUserPalette(), nullptr);
  EXPECT_EQ(ActiveUserPalette()->PaletteName(), QStringLiteral("Favourites"));
  EXPECT_EQ(SignStyleCount(sbsUsrColor, QString(), QString(), QString()), 2);
  ASSERT_NE(StdColorPalette(), nullptr);
  EXPECT_EQ(StdColorPalette()->Count(), 16);
  ASSERT_NE(StdPenStylePalette(), nullptr);
  ASSERT_NE(StdBrushStylePalette(), nullptr);
  EXPECT_TRUE(LaboratoryFunctionOn());
  EXPECT_TRUE(MES_DiffSysConfig(*depth, *systemDepth));

  service->Stop_QuarloCore();
  ExpectNothingLoaded();
  // The standard palettes are not part of ExpectNothingLoaded(), so their release is checked here.
  // The laboratory switch must fall back to off as well, although QUARLO.INI still says 1.
  EXPECT_EQ(StdColorPalette(), nullptr);
  EXPECT_EQ(StdPenStylePalette(), nullptr);
  EXPECT_EQ(StdBrushStylePalette(), nullptr);
  EXPECT_FALSE(LaboratoryFunctionOn());
  EXPECT_FALSE(MES_DiffSysConfig(*depth, *systemDepth));
}

// Without a unit file the start completes and no unit is known; a damaged one ends the
// start with the file's name, and nothing of the system library is left.
TEST_F(CoreStart, AMissingUnitFileGivesAnEmptyUnitSystemAndADamagedOneEndsTheStart) {
  Install();
  auto service = TGClass_QuarloService::CreateRoot();
  service->Start_QuarloCore();
  ASSERT_NE(GlobalUnitSystem(), nullptr);
  EXPECT_FALSE(GlobalUnitSystem()->HasUnitDefinitions());
  EXPECT_FALSE(QFileInfo::exists(ConfigFile("QUARLOUNITCONVERSION.SYS")));  // nothing written at start
  service->Stop_QuarloCore();

  Put(ConfigFile("QUARLOUNITCONVERSION.SYS"), "not a class stream");
  // The successful start above has already written the sign setting. With a new store the empty
  // value at the end proves that the second start stopped before the sign registry.
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  service->ResetCoreStartFailure();
  const quint16 error = ErrorOf([&] { service->Start_QuarloCore(); });
  EXPECT_NE(error, 0);
  EXPECT_TRUE(service->CoreStartError().contains(QStringLiteral("QUARLOUNITCONVERSION.SYS")))
      << service->CoreStartError().toStdString();
  ExpectNothingLoaded();
  EXPECT_EQ(DefaultSignSetting(), QString());  // the steps after it never ran
}

// The core start registers the fifteen legacy groups itself, once per process.
TEST_F(CoreStart, LegacyStreamGroupsRegisterOnce) {
  // Calls the registration directly, whether or not an earlier test in the process has done so.
  // The rows are expected in a fixed order, with 50 first and 3627 last, and a repeated call must
  // neither raise an error nor add rows.
  RegisterLegacyStreamClasses();
  const QList<TSObjectRegistration> rows = RegisteredSObjectClasses();
  ASSERT_EQ(rows.size(), LegacyStreamClassCount);
  EXPECT_EQ(rows.first().ID, 50);
  EXPECT_EQ(rows.last().ID, 3627);
  EXPECT_NO_THROW(RegisterLegacyStreamClasses());
  EXPECT_EQ(RegisteredSObjectClasses().size(), LegacyStreamClassCount);
}

}  // namespace
