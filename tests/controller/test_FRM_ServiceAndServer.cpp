// The property frames of the service root, the HTTP server configuration and the HTTP
// admin settings.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "CaptionFit.h"
#include "ServiceFrameTestSupport.h"
#include "base/Quarlo.IOUtils.h"
#include "config/Quarlo.WebPassword.h"
#include "controller/FRM_HTTP_Admin.h"
#include "controller/FRM_HTTP_ServerConfig.h"
#include "controller/FRM_QuarloService.h"
#include "controller/FRM_ServiceCollection.h"
#include "service/QuarloServiceClasses.h"
#include "controller/ServiceFrames.h"
#include "service/TG_HTTP_Server.h"
#include "service/TG_QuarloService.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/GFRM_Collection.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

namespace {

class ServiceFrames : public ServiceFrameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ServiceFrameTest::SetUp());
    config = service->GetHTTP_Server()->ServerConfig();
    admin = config->Admin();
  }
  TGClass_HTTP_ServerConfig* config = nullptr;
  TGClass_HTTP_Admin* admin = nullptr;
};

}  // namespace

TEST_F(ServiceFrames, RegisteredForTheirClasses) {
  TQuarloFrameClasses registry;
  EXPECT_GE(RegisterServiceFrames(registry), 4);
  EXPECT_EQ(registry.FindClassType(TGClass_QuarloService::StaticClass()), FrameClassOf<TGFRM_QuarloService>());
  EXPECT_EQ(registry.FindClassType(TGClass_HTTP_ServerConfig::StaticClass()),
            FrameClassOf<TGFRM_HTTP_ServerConfig>());
  EXPECT_EQ(registry.FindClassType(TGClass_HTTP_Admin::StaticClass()), FrameClassOf<TGFRM_HTTP_Admin>());
  EXPECT_EQ(ServiceFrameClassByName(QStringLiteral("TGFRM_NoSuchFrame")), nullptr);
}

// Every collection node of the configuration is edited as a list by the collection frame
// (the service's form of it, which also names the entries kept as stored).
TEST_F(ServiceFrames, CollectionNodesBindTheCollectionFrame) {
  TQuarloFrameClasses registry;
  RegisterServiceFrames(registry);
  EXPECT_EQ(ServiceFrameClassByName(QStringLiteral("TGFRM_Collection")), FrameClassOf<TGFRM_ServiceCollection>());
  for (const char* name : {"TGClass_HTTP_Datapools", "TGClass_QuarloConfigWebLayouts", "TGClass_HTTP_WebApps",
                           "TGClass_Users", "TGClass_UserGroups", "TGClass_HTTP_UserSnippets",
                           "TGClass_HTTP_DataPublications"}) {
    SCOPED_TRACE(name);
    const TG_QuarloClass cls = FindAttachedQuarloClass(QString::fromLatin1(name));
    ASSERT_TRUE(cls);
    EXPECT_EQ(registry.FindClassType(cls), FrameClassOf<TGFRM_ServiceCollection>());
  }
}

// The admin frame and the collection frame of the data pools in both languages: pictures,
// and no caption cut off.
TEST_F(ServiceFrames, AdminAndCollectionFramesShowTheirCaptionsWhole) {
  TGClass_HTTP_Datapools* pools = config->Datapools();
  for (int i = 0; i < 2; ++i)
    static_cast<TGClass_HTTP_Datapool*>(pools->AddClassToCollection(TGClass_HTTP_Datapool::StaticClass()))
        ->SetName(QStringLiteral("Pool %1").arg(i + 1));
  const struct {
    TResourceLanguage language;
    const char* suffix;
  } languages[] = {{gstr_english, "en"}, {gstr_german, "de"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(l.suffix);
    UserLanguage = l.language;
    TGFRM_HTTP_Admin adminFrame(nullptr);
    host.Show(&adminFrame, admin);
    ExpectNoCaptionCutOff(adminFrame);
    EXPECT_FALSE(SaveTestPicture(adminFrame, QStringLiteral("FRM_HTTP_Admin-%1").arg(QLatin1String(l.suffix))).isEmpty());
    TGFRM_Collection collectionFrame(nullptr);
    host.Show(&collectionFrame, pools);
    collectionFrame.resize(600, 400);
    ExpectNoCaptionCutOff(collectionFrame);
    EXPECT_FALSE(
        SaveTestPicture(collectionFrame, QStringLiteral("FRM_Collection-Datapools-%1").arg(QLatin1String(l.suffix)))
            .isEmpty());
  }
  UserLanguage = gstr_english;
}

TEST_F(ServiceFrames, ServiceFrameShowsTheRootAndWritesTheAutostart) {
  service->SetPVWord32(1, 9123);
  service->SetPVBoolean(2, false);
  TGFRM_QuarloService frame(nullptr);
  host.Show(&frame, service.get());
  EXPECT_EQ(frame.Edit_AdminPort->IntValue(), 9123);
  EXPECT_TRUE(frame.Edit_AdminPort->ReadOnly());
  EXPECT_FALSE(frame.Cbx_AutostartHTTP->isChecked());
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  frame.Cbx_AutostartHTTP->click();
  EXPECT_TRUE(service->GetPVBoolean(2));
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{331});
  SaveTestPicture(frame, QStringLiteral("FRM_QuarloService"));
}

TEST_F(ServiceFrames, PortCaptionsComeFromTheMessageTables) {
  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    UserLanguage = language;
    TGFRM_QuarloService root(nullptr);
    TGFRM_HTTP_ServerConfig server(nullptr);
    EXPECT_EQ(root.LB_Port->text(), ResStr(19300) + QLatin1Char(':'));
    EXPECT_EQ(server.LB_Port->text(), ResStr(5952) + QLatin1Char(':'));
  }
  UserLanguage = gstr_english;
  EXPECT_EQ(ResStr(19300), QStringLiteral("Admin Service Port"));
  EXPECT_EQ(ResStr(5952), QStringLiteral("Port"));
}

TEST_F(ServiceFrames, ServerConfigFillsFromEachPropertyAndUserEditsPostTheirCode) {
  config->SetPVWord32(1, 808);
  config->SetPVString(5, QStringLiteral("http://host/base"));
  config->SetPVString(9, QStringLiteral("Start"));
  config->SetPVString(3, kRootMacro + QStringLiteral("logs/"));
  config->SetPVString(4, QStringLiteral("/nowhere/error.html"));
  config->SetPVString(15, QStringLiteral("/nowhere/login.html"));
  TGFRM_HTTP_ServerConfig frame(nullptr);
  host.Show(&frame, config);
  // Setup: every control from its property, the log folder with the macro expanded in the
  // edit and as stored in its hint; nothing posted.
  EXPECT_EQ(frame.Edit_Port->IntValue(), 808);
  EXPECT_EQ(frame.Edit_BaseURL->text(), QStringLiteral("http://host/base"));
  EXPECT_EQ(frame.Edit_MainPageTitle->text(), QStringLiteral("Start"));
  EXPECT_EQ(frame.BtnEdit_LogFiles->text(), dir.path() + QStringLiteral("/logs/"));
  EXPECT_EQ(frame.BtnEdit_LogFiles->toolTip(), kRootMacro + QStringLiteral("logs/"));
  EXPECT_EQ(frame.BtnEdit_ErrorPage->text(), QStringLiteral("/nowhere/error.html"));
  EXPECT_EQ(frame.BtnEdit_LoginPage->text(), QStringLiteral("/nowhere/login.html"));
  EXPECT_EQ(frame.BtnEdit_ErrorPage->Notify()->ImageIndex(), 420);  // the file does not exist
  EXPECT_TRUE(host.TakeCodes().isEmpty());

  struct Case {
    const char* action;
    std::function<void()> edit;
    std::function<QString()> stored;
    QString expected;
    qint32 code;
  };
  const Case cases[] = {
      {"type a digit into the port", [&] { TypeText(frame.Edit_Port, "1"); },
       [&] { return QString::number(config->Port()); }, "8081", 330},
      {"a port above the range is stored as the highest port", [&] { TypeText(frame.Edit_Port, "99"); },
       [&] { return QString::number(config->Port()); }, "65535", 330},
      {"extend the base URL", [&] { TypeText(frame.Edit_BaseURL, "/x"); }, [&] { return config->BaseURL(); },
       "http://host/base/x", 331},
      {"extend the title", [&] { TypeText(frame.Edit_MainPageTitle, "!"); }, [&] { return config->MainPageTitle(); },
       "Start!", 331},
      {"log folder under the data folder keeps the macro",
       [&] { TypeText(frame.BtnEdit_LogFiles, "a/"); },
       [&] { return QString::number(config->GetPVString(3).startsWith(kRootMacro)) + config->LogFileFolder(); },
       QStringLiteral("1") + dir.path() + QStringLiteral("/logs/a/"), 331},
      {"error page", [&] { PressBackspaces(frame.BtnEdit_ErrorPage, 5); }, [&] { return config->GetPVString(4); },
       "/nowhere/error", 331},
      {"login page", [&] { TypeText(frame.BtnEdit_LoginPage, "x"); }, [&] { return config->GetPVString(15); },
       "/nowhere/login.htmlx", 331},
      {"admin switch", [&] { frame.Check_AllowHTTPAdmin->click(); },
       [&] { return QString::number(config->AllowHTTPAdmin()); }, QString::number(!false), 331},
  };
  config->SetAllowHTTPAdmin(false);
  frame.SetupEdits();
  host.TakeCodes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    c.edit();
    EXPECT_EQ(c.stored(), c.expected);
    const QList<qint32> codes = host.TakeCodes();  // one per key stroke
    EXPECT_FALSE(codes.isEmpty());
    for (qint32 code : codes) EXPECT_EQ(code, c.code);
  }
  EXPECT_EQ(frame.BtnEdit_LogFiles->toolTip(), config->GetPVString(3));  // hint refreshed

  // Values the program sets write nothing and post nothing.
  frame.Edit_BaseURL->setText(QStringLiteral("changed"));
  frame.BtnEdit_LogFiles->setText(QStringLiteral("/elsewhere/"));
  frame.Check_AllowHTTPAdmin->setChecked(false);
  EXPECT_EQ(config->BaseURL(), QStringLiteral("http://host/base/x"));
  EXPECT_EQ(config->LogFileFolder(), dir.path() + QStringLiteral("/logs/a/"));
  EXPECT_TRUE(config->AllowHTTPAdmin());
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  frame.SetupEdits();
  SaveTestPicture(frame, QStringLiteral("FRM_HTTP_ServerConfig"));
}

TEST_F(ServiceFrames, AdminFrameWritesItsPropertiesAndAlwaysStartsMasked) {
  admin->SetAdminUserName(QStringLiteral("root"));
  admin->SetAdminPassword(QStringLiteral("secret"));
  TGFRM_HTTP_Admin frame(nullptr);
  host.Show(&frame, admin);
  EXPECT_EQ(frame.Edit_AdminUserName->text(), QStringLiteral("root"));
  // The stored password is not shown, only that there is one; "Show password" shows only
  // what is typed.
  EXPECT_EQ(frame.Edit_AdminPassword->text(), QString());
  EXPECT_FALSE(frame.Edit_AdminPassword->placeholderText().isEmpty());
  EXPECT_EQ(frame.Edit_AdminPassword->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(host.TakeCodes().isEmpty());

  TypeText(frame.Edit_AdminUserName, "2");
  EXPECT_EQ(admin->AdminUserName(), QStringLiteral("root2"));
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{331});
  // The typed text is the new password, kept only as its hash.
  TypeText(frame.Edit_AdminPassword, "!");
  EXPECT_TRUE(IsHashedWebPassword(admin->AdminPassword()));
  EXPECT_TRUE(WebPasswordMatches(admin->AdminPassword(), QStringLiteral("!")));
  EXPECT_FALSE(WebPasswordMatches(admin->AdminPassword(), QStringLiteral("secret")));
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{331});
  // Erasing what was typed leaves the password the frame was shown with.
  PressBackspaces(frame.Edit_AdminPassword, 1);
  EXPECT_EQ(admin->AdminPassword(), QStringLiteral("secret"));
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{331});

  // Showing the password is no change of the object and shows nothing stored; the next
  // showing masks it again.
  frame.CB_ShowPassword->click();
  EXPECT_EQ(frame.Edit_AdminPassword->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(frame.Edit_AdminPassword->text(), QString());
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  host.Show(&frame, admin);
  EXPECT_FALSE(frame.CB_ShowPassword->isChecked());
  EXPECT_EQ(frame.Edit_AdminPassword->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_HTTP_Admin"));
}
