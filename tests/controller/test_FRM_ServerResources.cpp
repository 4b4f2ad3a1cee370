// The property frames of the HTTP server's resources, web apps, snippets and quick-setting
// templates.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QTemporaryDir>
#include <functional>

#include "ServiceFrameTestSupport.h"
#include "base/Quarlo.IOUtils.h"
#include "controller/FRM_HTTP_QVCs.h"
#include "controller/FRM_HTTP_ResourceConfiguration.h"
#include "controller/FRM_HTTP_Snippet.h"
#include "controller/FRM_HTTP_WebApp.h"
#include "controller/FRM_HintEigenschaften.h"
#include "service/QuarloServiceClasses.h"
#include "controller/ServiceFrames.h"
#include "service/TG_HTTP_Server.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "service/TG_QuarloService.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

namespace {

// One row of a table-driven edit test. Both functions are deferred: RunEdits calls edit and only
// then stored, while expected is computed when the list is built, before the first edit of that
// list has run. Rows run in order on the same frame, so a later row starts from what the earlier
// ones left behind.
struct EditCase {
  const char* action;
  std::function<void()> edit;
  std::function<QString()> stored;
  QString expected;
  qint32 code;
};

// Runs each user edit: the property holds the expected value and every posted code (one per
// key stroke) is the listed one.
void RunEdits(TFrameHost& host, std::initializer_list<EditCase> cases) {
  // Discards codes left from the caller's earlier steps, so the first row is judged only by what
  // its own edit posts.
  host.TakeCodes();
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.action);
    c.edit();
    EXPECT_EQ(c.stored(), c.expected);
    const QList<qint32> codes = host.TakeCodes();
    // Without this check an edit that posts nothing would pass, because the loop below has nothing
    // to compare.
    EXPECT_FALSE(codes.isEmpty());
    for (qint32 code : codes) EXPECT_EQ(code, c.code);
  }
}

// Fixture with the resource configuration reached through the service's HTTP server, plus a
// separate templates root for the snippet and quick-setting tests.
class ResourceFrames : public ServiceFrameTest {
 protected:
  void SetUp() override {
    UserLanguage = gstr_english;
    // A fatal assertion in the base SetUp returns only from that function. The macro stops here as
    // well, so the next line does not go through a service that was never set up.
    ASSERT_NO_FATAL_FAILURE(ServiceFrameTest::SetUp());
    config = service->GetHTTP_Server()->ServerConfig();
    resources = config->ResourceConfiguration();
    templates = TGClass_HTTP_Templates::CreateRoot();
  }

  // A root object of its own, held by the fixture; it is not taken from the server configuration.
  TQuarloPtr<TGClass_HTTP_Templates> templates;
  // This pointer and the next are plain ones into the service's object tree, filled by SetUp; the
  // fixture never deletes them.
  TGClass_HTTP_ServerConfig* config = nullptr;
  TGClass_HTTP_ResourceConfiguration* resources = nullptr;
};

}  // namespace

TEST_F(ResourceFrames, EveryBoundClassFindsItsFrame) {
  // A fresh local registry, so the lookups see just what RegisterServiceFrames adds.
  TQuarloFrameClasses registry;
  RegisterServiceFrames(registry);
  struct Row {
    TG_QuarloClass cls;
    TQ3PropertyFrameClass frame;
  } rows[] = {
      {TGClass_HTTP_ResourceConfiguration::StaticClass(), FrameClassOf<TGFRM_HTTP_ResourceConfiguration>()},
      {TGClass_HTTP_WebApp::StaticClass(), FrameClassOf<TGFRM_HTTP_WebApp>()},
      {TGClass_HTTP_UserSnippet::StaticClass(), FrameClassOf<TGFRM_HTTP_Snippet>()},
      {TGClass_HTTP_QVCs::StaticClass(), FrameClassOf<TGFRM_HTTP_QVCs>()},
      {TGClass_QVC_TimeLineAxisRange::StaticClass(), FrameClassOf<TGFRM_QVC_Elementar>()},
      {TGClass_HTTP_Server::StaticClass(), FrameClassOf<TGFRM_HintEigenschaften>()},
      {TGClass_HTTP_Templates::StaticClass(), FrameClassOf<TGFRM_HintEigenschaften>()},
  };
  // The expected frame's name is printed on failure, since comparing two frame class pointers
  // alone would not tell which row broke.
  for (const Row& r : rows) EXPECT_EQ(registry.FindClassType(r.cls), r.frame) << r.frame->Name;
}

TEST_F(ResourceFrames, ResourceFrameKeepsTheFolderDelimiter) {
  // The property is stored with the root macro. The edit shows it expanded to the test folder,
  // while the tool tip keeps the stored form.
  resources->SetPVString(1, kRootMacro + QStringLiteral("htdocs/"));
  resources->SetPVString(2, QStringLiteral("/nowhere/master.html"));
  TGFRM_HTTP_ResourceConfiguration frame(nullptr);
  host.Show(&frame, resources);
  EXPECT_EQ(frame.BtnEdit_JScriptFolder->text(), dir.path() + QStringLiteral("/htdocs/"));
  EXPECT_EQ(frame.BtnEdit_JScriptFolder->toolTip(), kRootMacro + QStringLiteral("htdocs/"));
  EXPECT_EQ(frame.BtnEdit_HTMLMasterTemplate->text(), QStringLiteral("/nowhere/master.html"));
  EXPECT_EQ(frame.BtnEdit_HTMLMasterTemplate->Notify()->ImageIndex(), 420);
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_HTTP_ResourceConfiguration"));

  RunEdits(host, {
      {"a folder name typed at the end gets its delimiter, the caret stays before it",
       [&] {
         // end() puts the caret behind the last "/", and one step back puts it between "htdocs"
         // and "/". Typing "/js" there gives "htdocs/js/", with the old delimiter now closing the
         // new folder name.
         frame.BtnEdit_JScriptFolder->end(false);
         frame.BtnEdit_JScriptFolder->cursorBackward(false);  // before the trailing "/"
         TypeText(frame.BtnEdit_JScriptFolder, "/js");
       },
       [&] { return resources->Path(); }, dir.path() + QStringLiteral("/htdocs/js/"), 331},
      {"master template", [&] { TypeText(frame.BtnEdit_HTMLMasterTemplate, "x"); },
       [&] { return resources->GetPVString(2); }, QStringLiteral("/nowhere/master.htmlx"), 331},
  });
  // The user edited the expanded path, yet the stored string must begin with the macro again;
  // Path() above returned the expanded form.
  EXPECT_TRUE(resources->GetPVString(1).startsWith(kRootMacro));  // the macro stays
  EXPECT_EQ(frame.BtnEdit_JScriptFolder->text(), dir.path() + QStringLiteral("/htdocs/js/"));
  EXPECT_EQ(frame.BtnEdit_JScriptFolder->toolTip(), resources->GetPVString(1));

  // Clearing the folder leaves it empty (the default), not the file system's root.
  frame.BtnEdit_JScriptFolder->selectAll();
  // One key press is enough because the whole text is selected. That is also why exactly one code
  // is expected below, where RunEdits accepts one per key stroke.
  PressBackspaces(frame.BtnEdit_JScriptFolder, 1);
  EXPECT_EQ(frame.BtnEdit_JScriptFolder->text(), QString());
  EXPECT_EQ(resources->GetPVString(1), QString());
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{331});
}

TEST_F(ResourceFrames, WebAppNameCarriesTheURLCheck) {
  // The cast is unchecked; it holds because the class handed to the collection is the one named in
  // the cast.
  auto* app = static_cast<TGClass_HTTP_WebApp*>(
      resources->HTTP_WebApps()->AddClassToCollection(TGClass_HTTP_WebApp::StaticClass()));
  app->SetURLPathInfo(QStringLiteral("Portal"));
  app->SetPVString(2, QStringLiteral("/nowhere/index.html"));
  TGFRM_HTTP_WebApp frame(nullptr);
  host.Show(&frame, app);
  EXPECT_EQ(frame.Edit_Name->text(), QStringLiteral("Portal"));
  EXPECT_EQ(frame.Edit_Name->Notify()->ImageIndex(), 364);
  EXPECT_EQ(frame.BtnEdit_IndexPageFile->text(), QStringLiteral("/nowhere/index.html"));
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_HTTP_WebApp"));

  // The first row types behind "Portal". In the second, five backspaces take ".html" off
  // "/nowhere/index.html" and leave "/nowhere/index".
  RunEdits(host, {
      {"a name with a blank and an umlaut is stored all the same", [&] { TypeText(frame.Edit_Name, QString::fromUtf8(" Ü")); },
       [&] { return app->URLPathInfo(); }, QString::fromUtf8("Portal Ü"), 331},
      {"index page", [&] { PressBackspaces(frame.BtnEdit_IndexPageFile, 5); },
       [&] { return app->GetPVString(2); }, QStringLiteral("/nowhere/index"), 331},
  });
  // The image was 364 for "Portal" and changes with the new name, although the name itself was
  // stored unchanged.
  EXPECT_EQ(frame.Edit_Name->Notify()->ImageIndex(), 420);
  // The hint shows the name percent-encoded as UTF-8: the blank becomes %20 and "Ü" the two bytes
  // C3 9C.
  EXPECT_EQ(frame.Edit_Name->Notify()->Hint(), ResStrColon(8430) + QStringLiteral(" Portal%20%C3%9C"));
}

TEST_F(ResourceFrames, SnippetFrameWritesNameContentAndSection) {
  auto* snippet = static_cast<TGClass_HTTP_UserSnippet*>(
      templates->HTTP_UserSnippets()->AddClassToCollection(TGClass_HTTP_UserSnippet::StaticClass()));
  snippet->Setid(QStringLiteral("footer"));
  snippet->SetContent(QStringLiteral("<p>x</p>"));
  // Starts in the quick-settings section, so the frame has to pick the second radio button when it
  // fills.
  snippet->SetPVByte(3, es_QuickSettings);
  TGFRM_HTTP_Snippet frame(nullptr);
  host.Show(&frame, snippet);
  EXPECT_EQ(frame.Edit_Name->text(), QStringLiteral("footer"));
  EXPECT_EQ(frame.Memo_Content->toPlainText(), QStringLiteral("<p>x</p>"));
  EXPECT_FALSE(frame.RB_WholeHTML->isChecked());
  EXPECT_TRUE(frame.RB_QuickSettings->isChecked());
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_HTTP_Snippet"));

  // "2" lands behind the name but "!" in front of the content, because a filled line edit has its
  // caret at the end and a filled memo at the start. The whole-page button comes first since the
  // other is already checked; this way each click changes the stored byte, to 0 and then back to
  // 1.
  RunEdits(host, {
      {"name", [&] { TypeText(frame.Edit_Name, "2"); }, [&] { return snippet->id(); }, QStringLiteral("footer2"), 331},
      {"content", [&] { TypeText(frame.Memo_Content, "!"); }, [&] { return snippet->Content(); },
       QStringLiteral("!<p>x</p>"), 331},
      {"whole page", [&] { frame.RB_WholeHTML->click(); }, [&] { return QString::number(snippet->GetPVByte(3)); },
       QStringLiteral("0"), 331},
      {"quick settings only", [&] { frame.RB_QuickSettings->click(); },
       [&] { return QString::number(snippet->GetPVByte(3)); }, QStringLiteral("1"), 331},
  });
}

TEST_F(ResourceFrames, QuickSettingFramesEditTheirTemplates) {
  TGClass_HTTP_QVCs* qvcs = templates->HTTP_QVCs();
  qvcs->SetPVString(7, QStringLiteral("<form>"));
  qvcs->SetPVString(8, QStringLiteral("</form>"));
  TGFRM_HTTP_QVCs frame(nullptr);
  host.Show(&frame, qvcs);
  // Compared with the accessor's result rather than the literal set above, so the test asks only
  // that memo and accessor agree.
  EXPECT_EQ(frame.Memo_BeforeQVC->toPlainText(), qvcs->BeforeQVC());
  EXPECT_EQ(frame.Memo_AfterQVC->toPlainText(), qvcs->AfterQVC());
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_HTTP_QVCs"));
  // Copies taken before the edits; reading the accessors afterwards would already include the
  // typed letters.
  const QString before = qvcs->BeforeQVC(), after = qvcs->AfterQVC();
  RunEdits(host, {
      {"before", [&] { TypeText(frame.Memo_BeforeQVC, "a"); }, [&] { return qvcs->BeforeQVC(); },
       QStringLiteral("a") + before, 331},
      {"after", [&] { TypeText(frame.Memo_AfterQVC, "b"); }, [&] { return qvcs->AfterQVC(); },
       QStringLiteral("b") + after, 331},
  });

  // Each template keeps its HTML in its own property; the frame goes through its accessors.
  for (int i = 0; i < qvcs->ItemCount(); ++i) {
    // The cast gives null for an item of another class, which is then skipped.
    auto* element = dynamic_cast<TGClass_QVC_Elementar*>(qvcs->Items()[i]->AsQuarlo());
    if (!element) continue;
    SCOPED_TRACE(element->ClassName().toStdString());
    element->SetPortalFrameHTML(QStringLiteral("<div/>"));
    // A new frame for each element, so no text or caret position carries over from the one before.
    TGFRM_QVC_Elementar elementFrame(nullptr);
    host.Show(&elementFrame, element);
    EXPECT_EQ(elementFrame.Memo_HTML->toPlainText(), QStringLiteral("<div/>"));
    EXPECT_TRUE(host.TakeCodes().isEmpty());
    TypeText(elementFrame.Memo_HTML, "x");
    EXPECT_EQ(element->GetPortalFrameHTML(), QStringLiteral("x<div/>"));
    EXPECT_EQ(host.TakeCodes(), QList<qint32>{331});
    // One picture will do, as each pass shows the same frame class with the same text.
    if (i == 0) SaveTestPicture(elementFrame, QStringLiteral("FRM_QVC_Elementar"));
  }
}

TEST_F(ResourceFrames, HintFrameShowsItsHint) {
  TGFRM_HintEigenschaften frame(nullptr);
  // The HTTP server is one of the two classes in the binding test above that open this frame.
  host.Show(&frame, service->GetHTTP_Server());
  EXPECT_EQ(frame.LBHint->text(), ResStr(3044));
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_HintEigenschaften"));
}
