// The portal page builder and the page producer.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/Clock.h"
#include "config/Quarlo.NetUtils.h"
#include "service/QuarloServiceClasses.h"
#include "service/TG_HTTP_HTMLBuilder.h"
#include "service/TG_HTTP_Server.h"
#include "service/TG_HTTP_ServerErrorStack.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "service/TG_QuarloService.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

class HTMLBuilder : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    LoadAllStringResources();
    service = TGClass_QuarloService::CreateRoot();
    service->SetConfigFolder(dir.path());
    config = service->GetHTTP_Server()->ServerConfig();
    qvcs = config->GetTemplates()->HTTP_QVCs();
    builder = TGClass_HTTP_HTMLBuilder::CreateChild(service->GetHTTP_Server());
  }
  TGClass_HTTP_UserSnippet* AddSnippet(const QString& id, const QString& content, quint8 section) {
    auto* s = static_cast<TGClass_HTTP_UserSnippet*>(
        config->GetTemplates()->HTTP_UserSnippets()->AddClassToCollection(TGClass_HTTP_UserSnippet::StaticClass()));
    s->Setid(id);
    s->SetContent(content);
    s->SetPVByte(3, section);
    return s;
  }
  TGClass_QVC_Elementar* Panel(int n) { return static_cast<TGClass_QVC_Elementar*>(qvcs->GetChildObject(n)); }

  QTemporaryDir dir;
  TQuarloPtr<TGClass_QuarloService> service;
  TGClass_HTTP_ServerConfig* config = nullptr;
  TGClass_HTTP_QVCs* qvcs = nullptr;
  TQuarloPtr<TGClass_HTTP_HTMLBuilder> builder;
};

TEST_F(HTMLBuilder, BuiltInTemplateIsFilledAndValuesAreEscaped) {
  const QString page = builder->BuildPortalPageTemplate(QString(), QStringLiteral("P"), QStringLiteral("<map></map>"),
                                                        QStringLiteral("img?a=1&b=\"2\""), QStringLiteral("#FFFFFF"),
                                                        640, 480);
  EXPECT_TRUE(page.startsWith(QStringLiteral("<html><head><title>Quarlo-Portal</title></head>\r\n")));
  EXPECT_EQ(page.count(QStringLiteral("640")), 2);
  EXPECT_EQ(page.count(QStringLiteral("480")), 2);
  EXPECT_TRUE(page.contains(QStringLiteral("<body bgcolor=#FFFFFF><map></map><div align=center>")));
  EXPECT_TRUE(page.contains(QStringLiteral("src=\"img?a=1&amp;b=&quot;2&quot;\"")));
  EXPECT_FALSE(page.contains(QStringLiteral("<#")));
  // The built-in template's three lines; it names no text blocks (a template of a layout may).
  const QString withBlocks = builder->BuildPortalPageTemplate(QString(), QStringLiteral("P"), QString(),
                                                              QStringLiteral("i.png"), QStringLiteral("#FFFFFF"), 640,
                                                              480, QStringLiteral("<div>T</div>"));
  EXPECT_EQ(withBlocks.split(QStringLiteral("\r\n")).size(), 3);
  EXPECT_TRUE(withBlocks.endsWith(QStringLiteral("usemap=\"#LinkMap\"></div></div></body>"))) << withBlocks.toStdString();

  QFile t(dir.filePath(QStringLiteral("t.html")));
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  t.write("<#pagename>|<#LinkMap>|<#LINKMAP>|<#portalimagewidth>,<#PortalImageWidth>|<#PageName>|<#portaldivs>|"
          "<#PortalDivs>");
  t.close();
  EXPECT_EQ(builder->BuildPortalPageTemplate(t.fileName(), QStringLiteral("<b>"), QStringLiteral("M"), QString(),
                                             QString(), 5, 6, QStringLiteral("<div>D</div>")),
            QStringLiteral("&lt;b&gt;|M|<#LINKMAP>|5,5|<#PageName>|<div>D</div>|<#PortalDivs>"));
  EXPECT_EQ(ErrorOf([&] {
              builder->BuildPortalPageTemplate(dir.filePath(QStringLiteral("none.html")), {}, {}, {}, {}, 1, 1);
            }),
            10367);
}

TEST_F(HTMLBuilder, QuickSettingPanels) {
  Panel(1)->SetPortalFrameHTML(QStringLiteral("<div style=\"width:100%\">V</div>"));
  Panel(3)->SetPortalFrameHTML(QStringLiteral("<div>R</div>"));
  config->GetTemplates()->HTTP_QVCs()->SetPVString(7, QStringLiteral("<form>"));
  config->GetTemplates()->HTTP_QVCs()->SetPVString(8, QStringLiteral("<button value=\"%s\">100%</button></form>"));
  EXPECT_EQ(builder->BuildQVCSettingsHTML({447, 999, 492}),
            QStringLiteral("<form><div style=\"width:100%\">V</div><div>R</div>"
                           "<button value=\"447,999,492\">100%</button></form>"));
  // A panel without HTML stops the building and is recorded as an error.
  config->SetLogFileFolder(dir.path());
  EXPECT_EQ(builder->BuildQVCSettingsHTML({447, 467, 492}),
            QStringLiteral("<form><div style=\"width:100%\">V</div>"));
  const QList<TGClass_HTTPServerError*> errors = service->GetHTTP_Server()->ServerErrorStack()->HTTPServerErrors()->Errors();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors.first()->EMessage().contains(Panel(2)->GetUserClassName()));
  EXPECT_EQ(errors.first()->ErrorType(), EC_WebService_Config_Error);
}

// A layout's offered classes give the panels of their class ids, in their order.
TEST_F(HTMLBuilder, QuickSettingPanelsOfALayout) {
  qvcs->QVC_ScaleParamsVerScale()->SetPortalFrameHTML(QStringLiteral("<div>V</div>"));
  qvcs->QVC_TimeLineAxisRange()->SetPortalFrameHTML(QStringLiteral("<div>T</div>"));
  qvcs->SetBeforeQVC(QStringLiteral("<form>"));
  qvcs->SetAfterQVC(QStringLiteral("<button value=\"%s\"/></form>"));
  auto config = TGClass_GraphicQVConfig::CreateRoot();
  TGClass_GraphicQVClasses* classes = config->GetGraphicQVClasses();
  for (quint16 id : {476, 1080, 447}) AddItemOf<TGClass_GraphicQVClass>(classes)->SetQVClassID(id);
  EXPECT_EQ(builder->BuildQVCSettingsHTML(classes),
            QStringLiteral("<form><div>T</div><div>V</div><button value=\"476,1080,447\"/></form>"));
  EXPECT_EQ(builder->BuildQVCSettingsHTML(classes), builder->BuildQVCSettingsHTML({476, 1080, 447}));
  EXPECT_EQ(builder->BuildQVCSettingsHTML(nullptr), builder->BuildQVCSettingsHTML(QList<quint16>()));
}

TEST_F(HTMLBuilder, SnippetsAndOtherTags) {
  AddSnippet(QStringLiteral("footer"), QStringLiteral("<p>F</p>"), 0);
  AddSnippet(QStringLiteral("qs"), QStringLiteral("<p>Q</p>"), 1);
  AddSnippet(QStringLiteral("ServerLanguage"), QStringLiteral("mine"), 0);
  TUserLanguageScope english(gstr_english);
  struct Case {
    const char* tag;
    const char* page;     // without quick-view classes
    const char* withQVC;  // with one
  } cases[] = {
      {"<#Snippet Name=footer>", "<p>F</p>", "<p>F</p>"},
      {"<#snippet ID=qs>", "", "<p>Q</p>"},
      {"<#Snippet Name=Footer>", "", ""},               // user snippets: exact name
      {"<#Snippet ID=serverlanguage>", "en-US", "en-US"},  // the user snippet's name differs in case
      {"<#Snippet>", "", ""},
      {"<#Snippet Name=nothing>", "", ""},
      {"<#BaseURL>", "<#BaseURL>", "<#BaseURL>"},
      {"<#Other a=1 b=\"x y\">", "<#Other a=1 b=\"x y\">", "<#Other a=1 b=\"x y\">"},
      {"<#Resource ID=1038 LanguageID=3>", "", ""},
      {"<#Resource ID=x>", "<#Resource ID=x>", "<#Resource ID=x>"},
  };
  for (const Case& c : cases) {
    QFile t(dir.filePath(QStringLiteral("t.html")));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(QByteArray(c.tag));
    t.close();
    EXPECT_EQ(builder->GeneratePortalPageHTML({}, {}, {}, {}, 1, 1, {}, t.fileName()), QString::fromUtf8(c.page))
        << c.tag;
    EXPECT_EQ(builder->GeneratePortalPageHTML({}, {}, {}, {}, 1, 1, {999}, t.fileName()),
              QString::fromUtf8(c.withQVC))
        << c.tag;
  }
  // A user snippet named like a run-time snippet takes precedence.
  EXPECT_EQ(builder->GenerateWEBMAP(QStringLiteral("[<#Snippet Name=ServerLanguage>]")), QStringLiteral("[mine]"));
  EXPECT_EQ(builder->GenerateWEBMAP(QStringLiteral("<#Resource ID=1038 LanguageID=2>")), ResStrLang(1038, gstr_english));
  EXPECT_EQ(builder->GenerateWEBMAP(QStringLiteral("<#Resource ID=1038 LanguageID=1>")), ResStrLang(1038, gstr_german));
  EXPECT_EQ(builder->GenerateWEBMAP(QStringLiteral("unclosed <#Snippet")), QStringLiteral("unclosed <#Snippet"));
}

TEST_F(HTMLBuilder, RuntimeSnippets) {
  SetNowClock([] { return 45363.5; });  // 12 March 2024, 12:00
  EXPECT_EQ(builder->RuntimeSnippetNames(), (QStringList{QStringLiteral("Now"), QStringLiteral("ServerLanguage")}));
  {
    TUserLanguageScope german(gstr_german);
    EXPECT_EQ(builder->GenerateWEBMAP(QStringLiteral("<#Snippet ID=serverlanguage>")), QStringLiteral("de"));
    EXPECT_EQ(builder->GenerateWEBMAP(QStringLiteral("<#Snippet Name=Now>")), QStringLiteral("12.03.2024 12:00:00"));
  }
  TUserLanguageScope english(gstr_english);
  EXPECT_EQ(builder->GenerateWEBMAP(QStringLiteral("<#Snippet ID=ServerLanguage>")), QStringLiteral("en-US"));
  EXPECT_TRUE(builder->GenerateWEBMAP(QStringLiteral("<#Snippet Name=now>")).startsWith(QStringLiteral("3/12/2024")));
}

TEST_F(HTMLBuilder, PageWithPanelsAndQuickSettingSnippets) {
  Panel(1)->SetPortalFrameHTML(QStringLiteral("<div>V</div>"));
  qvcs->SetPVString(7, QStringLiteral("<form><#BaseURL>"));
  qvcs->SetPVString(8, QStringLiteral("%s</form>"));
  AddSnippet(QStringLiteral("qs"), QStringLiteral("Q"), 1);
  QFile t(dir.filePath(QStringLiteral("t.html")));
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  t.write("<#QVCSettings>|<#Snippet Name=qs>|<#QVCSettings>");
  t.close();
  EXPECT_EQ(builder->GeneratePortalPageHTML({}, {}, {}, {}, 1, 1, {447}, t.fileName()),
            QStringLiteral("<form><#BaseURL><div>V</div>447</form>|Q|<#QVCSettings>"));
  EXPECT_EQ(builder->GeneratePortalPageHTML({}, {}, {}, {}, 1, 1, {}, t.fileName()), QStringLiteral("||<#QVCSettings>"));
  // Without an HTTP server among its owners the builder adds no panels and no snippets.
  auto alone = TGClass_HTTP_HTMLBuilder::CreateRoot();
  EXPECT_EQ(alone->GeneratePortalPageHTML({}, {}, {}, {}, 1, 1, {447}, t.fileName()), QStringLiteral("||<#QVCSettings>"));
}

}  // namespace
