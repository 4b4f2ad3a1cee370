// The portal requests of a browser reaching the service over HTTP: the page, its image
// fetched from the address the page names, the page count, the data answer; layout names
// found only inside the data pools, hostile names and files refused, the service's own
// temporary files, and requests that are no GET refused before the portal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>
#include <thread>

#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/pages/TG_QLGraphicWebConfig.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "service/QuarloServiceClasses.h"
#include "service/TG_HTTP_Datapool.h"
#include "service/TG_HTTP_Portal.h"
#include "service/TG_HTTP_Server.h"
#include "service/TG_HTTP_ServerErrorStack.h"
#include "service/TG_QuarloService.h"

namespace {

struct THttpReply {
  int Status = 0;
  QByteArray Head;
  QByteArray Body;
  QByteArray Header(const QByteArray& AName) const {
    for (const QByteArray& line : Head.split('\n'))
      if (line.toLower().startsWith(AName.toLower() + ':')) return line.mid(AName.size() + 1).trimmed();
    return {};
  }
};

// Sends the raw request from a thread of its own (a blocking client), while this thread runs
// the listener's event loop, and reads the reply until the server closes.
THttpReply Exchange(quint16 APort, const QByteArray& ARequest) {
  THttpReply reply;
  std::atomic<bool> done{false};
  std::thread client([&] {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, APort);
    QByteArray all;
    if (socket.waitForConnected(60000)) {
      socket.write(ARequest);
      socket.waitForBytesWritten(60000);
      while (socket.waitForReadyRead(60000)) all += socket.readAll();
      all += socket.readAll();
    }
    const qsizetype end = all.indexOf("\r\n\r\n");
    if (end >= 0) {
      reply.Head = all.left(end);
      reply.Body = all.mid(end + 4);
      const QList<QByteArray> status = reply.Head.left(reply.Head.indexOf("\r\n")).split(' ');
      if (status.size() >= 2) reply.Status = status[1].toInt();
    }
    done = true;
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  client.join();
  return reply;
}

THttpReply Get(quint16 APort, const QByteArray& ATarget) {
  return Exchange(APort, "GET " + ATarget + " HTTP/1.1\r\nHost: localhost\r\n\r\n");
}

// The output of ImageMagick's identify for a file; empty when it is not installed.
QString Identify(const QString& AFormat, const QString& AFile) {
  QString exe = QStandardPaths::findExecutable(QStringLiteral("magick"));
  QStringList args{QStringLiteral("identify"), QStringLiteral("-format"), AFormat, AFile};
  if (exe.isEmpty()) {
    exe = QStandardPaths::findExecutable(QStringLiteral("identify"));
    args.removeFirst();
  }
  if (exe.isEmpty()) return {};
  QProcess p;
  p.start(exe, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class PortalService : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    if (!StringResources()) LoadAllStringResources();
    english.emplace(gstr_english);
    ASSERT_TRUE(dir.isValid());
    service = TGClass_QuarloService::CreateRoot();
    server = service->GetHTTP_Server();
    server->ServerConfig()->SetBaseURL(QStringLiteral("/portal/"));
    pool = server->ServerConfig()->Datapools()->AddDatapool();
    pool->SetName(QStringLiteral("Site"));
    pool->SetDatapoolRoot(Path(QStringLiteral("Site")));
    QDir().mkpath(Path(QStringLiteral("Site")));
    WriteLayout(Path(QStringLiteral("Site/wells-2024.QLO")));
    AddEntry(QStringLiteral("Logs"), Path(QStringLiteral("Site/wells-2024.QLO")));
    // A layout outside every data pool, which no request may reach.
    WriteLayout(Path(QStringLiteral("Secret.QLO")));
    http = std::make_unique<TQuarloPortalHTTPServer>(server, Path(QStringLiteral("tmp")));
    ASSERT_TRUE(http->Listen(0, QHostAddress(QHostAddress::LocalHost)));
  }
  void TearDown() override { PortalLayoutFolders().clear(); }
  QString Path(const QString& AName) const { return dir.filePath(AName); }
  // An A4 portrait layout with one rectangle.
  static void WriteLayout(const QString& AFile) {
    TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
    g->SetIsLayout(true);
    g->GetGraphicPage()->GetPageParams()->SetPageSizeX(2100);
    g->GetGraphicPage()->GetPageParams()->SetPageSizeY(2970);
    auto* r = AddItemOf<TGClass_DrawRectangle>(g->GetGraphicObjects());
    r->GetBasic()->SetIdentKind(QLOT_DrawRectangle);
    r->GetBasic()->SetLayer(1);
    r->SetElementPosition(200, 200, 1000, 1000);
    g->SaveToFile(AFile);
  }
  void AddEntry(const QString& AURLName, const QString& AFile) {
    auto* entry = static_cast<TGClass_QuarloConfigWebLayout*>(
        pool->Layouts()->AddClassToCollection(TGClass_QuarloConfigWebLayout::StaticClass()));
    entry->SetURLName(AURLName);
    entry->SetFileName(AFile);
  }
  QStringList ErrorSources() const {
    QStringList sources;
    for (TGClass_HTTPServerError* e : ItemsOf<TGClass_HTTPServerError>(server->ServerErrorStack()->HTTPServerErrors()))
      sources << e->ESource() + u'|' + e->EMessage();
    return sources;
  }
  THttpReply Get(const QByteArray& ATarget) const { return ::Get(http->Port(), ATarget); }

  std::optional<TUserLanguageScope> english;
  QTemporaryDir dir;
  TQuarloPtr<TGClass_QuarloService> service;
  TGClass_HTTP_Server* server = nullptr;
  TGClass_HTTP_Datapool* pool = nullptr;
  std::unique_ptr<TQuarloPortalHTTPServer> http;
};

namespace {
// A value of the page read by xmllint's HTML parser (element and attribute names in lower
// case); empty when xmllint is not installed.
QString HTMLValue(const QString& AFile, const QString& AXPath) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  if (exe.isEmpty()) return {};
  QProcess p;
  p.start(exe, {QStringLiteral("--html"), QStringLiteral("--xpath"), AXPath, AFile});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
}  // namespace

// The layout's web settings shape the page: its refresh interval and image alignment the
// plain page, its HTML template (a file beside the layout) the page made from the template.
TEST_F(PortalService, ThePageCarriesTheLayoutsRefreshAlignmentAndTemplate) {
  if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) GTEST_SKIP() << "xmllint is not installed";
  auto layout = [&](const QString& AName, qint16 ARefresh, quint8 AAlign, const QString& ATemplate) {
    TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
    g->SetIsLayout(true);
    g->GetGraphicPage()->GetPageParams()->SetPageSizeX(2100);
    g->GetGraphicPage()->GetPageParams()->SetPageSizeY(2970);
    TGClass_QLGraphicWebConfig* web = g->GetGraphicExtConfig()->WebConfig();
    web->SetRefreshIntervall(ARefresh);
    web->SetImageAlign(AAlign);
    web->SetHTMLTemplateFile(ATemplate);
    g->SaveToFile(Path(QStringLiteral("Site/") + AName + QStringLiteral(".QLO")));
  };
  auto page = [&](const QByteArray& AName) {
    const THttpReply reply = Get("/getportalpage?LAYOUT=" + AName);
    EXPECT_EQ(reply.Status, 200) << reply.Body.toStdString();
    const QString file = Path(QString::fromLatin1(AName) + QStringLiteral(".html"));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(reply.Body);
    return file;
  };
  layout(QStringLiteral("Left"), 30, 1, QString());
  const QString left = page("Left");
  EXPECT_EQ(HTMLValue(left, QStringLiteral("string(//meta[@http-equiv='REFRESH']/@content)")), QStringLiteral("30"));
  EXPECT_EQ(HTMLValue(left, QStringLiteral("string(//body/div/@align)")), QStringLiteral("LEFT"));
  EXPECT_EQ(HTMLValue(left, QStringLiteral("string(//body/@bgcolor)")), QStringLiteral("#FFFFFF"));
  EXPECT_EQ(HTMLValue(left, QStringLiteral("string(//body/div/div/img/@width)")), QStringLiteral("707"));
  EXPECT_EQ(HTMLValue(left, QStringLiteral("string(//title)")), QStringLiteral("Quarlo-Portal"));
  layout(QStringLiteral("Still"), 0, 3, QString());
  const QString still = page("Still");
  EXPECT_EQ(HTMLValue(still, QStringLiteral("count(//meta)")), QStringLiteral("0"));
  EXPECT_EQ(HTMLValue(still, QStringLiteral("string(//body/div/@align)")), QStringLiteral("RIGHT"));

  QFile t(Path(QStringLiteral("Site/page.html")));
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  t.write("<html><head><title>Our wells</title></head><body><h1><#PageName></h1>"
          "<img id=\"picture\" src=\"<#PortalImageRef>\" width=\"<#PortalImageWidth>\"></body></html>");
  t.close();
  layout(QStringLiteral("Templated"), 45, 1, QStringLiteral("page.html"));
  const QString templated = page("Templated");
  EXPECT_EQ(HTMLValue(templated, QStringLiteral("string(//title)")), QStringLiteral("Our wells"));
  EXPECT_EQ(HTMLValue(templated, QStringLiteral("string(//h1)")), QStringLiteral("Templated"));
  EXPECT_EQ(HTMLValue(templated, QStringLiteral("string(//img[@id='picture']/@width)")), QStringLiteral("707"));
  EXPECT_TRUE(HTMLValue(templated, QStringLiteral("string(//img[@id='picture']/@src)")).contains(u"getportalfile?FILE=img"));
  EXPECT_EQ(HTMLValue(templated, QStringLiteral("string(//head/meta[@http-equiv='REFRESH']/@content)")),
            QStringLiteral("45"));
  EXPECT_TRUE(ErrorSources().isEmpty()) << ErrorSources().join(u'\n').toStdString();
}

TEST_F(PortalService, APageRequestIsAnsweredWithThePageAndItsImage) {
  // Page 5 of a one-page layout shows page 1; the request's own file name is not used.
  const QString evil = Path(QStringLiteral("evil.png"));
  const THttpReply page =
      Get("/GetPortalPage?LAYOUT=Logs&PageNumber=5&TempFileName=" + QUrl::toPercentEncoding(evil));
  ASSERT_EQ(page.Status, 200) << page.Body.toStdString();
  EXPECT_EQ(page.Header("Content-Type"), QByteArrayLiteral("text/html; charset=utf-8"));
  const QString html = QString::fromUtf8(page.Body);
  EXPECT_TRUE(html.contains(u"width=\"707\" height=\"1000\"", Qt::CaseInsensitive)) << html.toStdString();
  EXPECT_TRUE(html.contains(u"<map name=\"LinkMap\"", Qt::CaseInsensitive)) << html.toStdString();
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("src=\"(/portal/getportalfile\\?FILE=img[0-9a-f]{32}\\.png)\""),
                         QRegularExpression::CaseInsensitiveOption)
          .match(html);
  ASSERT_TRUE(m.hasMatch()) << html.toStdString();
  EXPECT_FALSE(QFileInfo::exists(evil));
  // The image is fetched from the address the page names (the base address is the
  // service's, the path as the listener receives it).
  const THttpReply image = Get(m.captured(1).mid(QStringLiteral("/portal").size()).toUtf8());
  ASSERT_EQ(image.Status, 200) << image.Body.toStdString();
  EXPECT_EQ(image.Header("Content-Type"), QByteArrayLiteral("image/png"));
  const QString png = Path(QStringLiteral("fetched.png"));
  QFile out(png);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(image.Body);
  out.close();
  const QString size = Identify(QStringLiteral("%w %h"), png);
  if (size.isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  EXPECT_EQ(size, QStringLiteral("707 1000"));
  // Something is drawn: the picture is not all white.
  EXPECT_LT(Identify(QStringLiteral("%[fx:minima.r]"), png).toDouble(), 0.5);
  EXPECT_TRUE(ErrorSources().isEmpty()) << ErrorSources().join(u'\n').toStdString();
}

// A text shown as HTML reaches the page as a positioned block inside the image's block, its
// text escaped; a text drawn into the image does not.
TEST_F(PortalService, ThePageCarriesTheTextBlocksOfTheLayout) {
  TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
  g->SetIsLayout(true);
  g->GetGraphicPage()->GetPageParams()->SetPageSizeX(2100);
  g->GetGraphicPage()->GetPageParams()->SetPageSizeY(2970);
  for (const bool html : {true, false}) {
    auto* t = AddItemOf<TGClass_DrawText>(g->GetGraphicObjects());
    t->GetBasic()->SetIdentKind(QLOT_DrawText);
    t->GetBasic()->SetLayer(1);
    t->SetElementPosition(210, 297, 1000, 200);
    t->TextParams()->SetText(html ? QStringLiteral("Site <B1> & more") : QStringLiteral("in the image"));
    if (html) t->TextRenderOptions()->SetTextRenderType(ptro_html);
  }
  g->SaveToFile(Path(QStringLiteral("Site/Texts.QLO")));
  const THttpReply page = Get("/getportalpage?LAYOUT=Texts");
  ASSERT_EQ(page.Status, 200) << page.Body.toStdString();
  const QString html = QString::fromUtf8(page.Body);
  const qsizetype img = html.indexOf(u"<img ", 0, Qt::CaseInsensitive);
  const qsizetype block = html.indexOf(u"<div align=\"left\"");
  const qsizetype close = html.lastIndexOf(u"</DIV>\r\n</DIV>\r\n</BODY>");
  ASSERT_GE(img, 0) << html.toStdString();
  ASSERT_GT(block, img) << html.toStdString();
  EXPECT_GT(close, block) << html.toStdString();
  EXPECT_TRUE(html.contains(u"Site &lt;B1&gt; &amp; more")) << html.toStdString();
  EXPECT_FALSE(html.contains(u"in the image")) << html.toStdString();
  EXPECT_EQ(html.count(u"<div align=\"left\""), 1) << html.toStdString();
  // The block sits where the text lies on the image: a tenth of the page from its top-left.
  EXPECT_TRUE(html.contains(u"top:100px; left:71px;")) << html.toStdString();
}

// Page images that waited longer than their lifetime go when the next page is made; other
// files of the folder, and images still waiting, stay.
TEST_F(PortalService, OldPageImagesExpire) {
  const QString folder = Path(QStringLiteral("tmp"));
  QDir().mkpath(folder);
  const QDateTime now = QDateTime::currentDateTimeUtc();
  struct TCase {
    const char* Name;
    qint64 AgeSeconds;
    bool Stays;
  };
  const TCase cases[] = {
      {"img0123456789abcdef0123456789abcdef.png", TQuarloPortal::PageImageLifetimeSeconds + 60, false},
      {"img0123456789abcdef0123456789abcde0.jpg", 10 * TQuarloPortal::PageImageLifetimeSeconds, false},
      {"img0123456789abcdef0123456789abcde1.png", TQuarloPortal::PageImageLifetimeSeconds - 60, true},
      {"img0123456789abcdef0123456789abcde2.png", 0, true},
      {"notes.png", 10 * TQuarloPortal::PageImageLifetimeSeconds, true},
      {"img123.png", 10 * TQuarloPortal::PageImageLifetimeSeconds, true},
      {"img0123456789abcdef0123456789abcde3.qlo", 10 * TQuarloPortal::PageImageLifetimeSeconds, true},
  };
  for (const TCase& c : cases) {
    QFile f(QDir(folder).filePath(QString::fromLatin1(c.Name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    // Written out first: the write would stamp the file anew when it is closed.
    ASSERT_TRUE(f.flush());
    ASSERT_TRUE(f.setFileTime(now.addSecs(-c.AgeSeconds), QFileDevice::FileModificationTime)) << c.Name;
    f.close();
  }
  const THttpReply page = Get("/getportalpage?LAYOUT=Logs");
  ASSERT_EQ(page.Status, 200) << page.Body.toStdString();
  for (const TCase& c : cases)
    EXPECT_EQ(QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(c.Name))), c.Stays) << c.Name;
  // The new page's own image waits for its request.
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("FILE=(img[0-9a-f]{32}\\.png)\"")).match(QString::fromUtf8(page.Body));
  ASSERT_TRUE(m.hasMatch());
  EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(m.captured(1))));
}

TEST_F(PortalService, ImagesPageCountsAndNamesOfThePool) {
  // A plain file name of the data pool's folder, with or without its extension; a name
  // that a browser sends encoded as UTF-8.
  WriteLayout(Path(QStringLiteral("Site/Bohrlöcher.QLO")));
  for (const QByteArray& name : {QByteArrayLiteral("wells-2024"), QByteArrayLiteral("wells-2024.QLO"),
                                 QByteArrayLiteral("LOGS"), QByteArrayLiteral("Bohrl%C3%B6cher")}) {
    const THttpReply count = Get("/getimage?LAYOUT=" + name + "&PageCountOnly=1");
    EXPECT_EQ(count.Status, 200) << name.toStdString() << " " << count.Body.toStdString();
    EXPECT_EQ(count.Body, QByteArrayLiteral("1")) << name.toStdString();
  }
  const THttpReply small = Get("/getimage?LAYOUT=Logs&Resolution=500&ImageType=PNG");
  ASSERT_EQ(small.Status, 200) << small.Body.toStdString();
  EXPECT_EQ(small.Header("Content-Type"), QByteArrayLiteral("image/png"));
  EXPECT_TRUE(small.Body.startsWith("\x89PNG"));
  const QString png = Path(QStringLiteral("small.png"));
  QFile out(png);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(small.Body);
  out.close();
  const QString size = Identify(QStringLiteral("%h"), png);
  if (!size.isEmpty()) {
    EXPECT_EQ(size, QStringLiteral("500"));
  }
  // A page shows a picture a browser reads: EMF or PDF asked for become PNG.
  for (const QByteArray& type : {QByteArrayLiteral("EMF"), QByteArrayLiteral("PDF")}) {
    const QString html = QString::fromUtf8(Get("/getportalpage?LAYOUT=Logs&ImageType=" + type).Body);
    EXPECT_TRUE(html.contains(u"width=\"707\" height=\"1000\"", Qt::CaseInsensitive)) << type.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("FILE=img[0-9a-f]{32}\\.png\"")).match(html).hasMatch())
        << html.toStdString();
  }
  // IMAGEONLY asks the page link for its image alone.
  const THttpReply only = Get("/getportalpage?LAYOUT=Logs&IMAGEONLY=1");
  EXPECT_EQ(only.Status, 200);
  EXPECT_TRUE(only.Body.startsWith("\x89PNG"));
}

TEST_F(PortalService, HostileNamesAndFilesAreRefused) {
  const QByteArray hostile[] = {
      "/getportalpage?LAYOUT=../Secret.QLO",
      "/getportalpage?LAYOUT=..%2FSecret.QLO",
      "/getportalpage?LAYOUT=%2e%2e%2fSecret",
      "/getportalpage?LAYOUT=" + QUrl::toPercentEncoding(QDir(dir.path()).filePath(QStringLiteral("Secret.QLO"))),
      "/getimage?LAYOUT=C:%5CSecret.QLO",
      "/getimage?LAYOUT=" + QUrl::toPercentEncoding(QDir(dir.path()).filePath(QStringLiteral("Secret.QLO"))),
      "/getimage?LAYOUT=" + QUrl::toPercentEncoding(QDir(dir.path()).filePath(QStringLiteral("Secret.QLO"))) +
          "&PageCountOnly=1",
      "/getportaldata?LAYOUT=" + QUrl::toPercentEncoding(QDir(dir.path()).filePath(QStringLiteral("Secret.QLO"))),
      "/getimage?LAYOUT=Secret",
      "/getportaldata?LAYOUT=../Secret",
      "/getportalfile?FILE=../Secret.QLO",
      "/getportalfile?FILE=..%2F..%2FSecret.QLO",
      "/getportalfile?FILE=" + QUrl::toPercentEncoding(QDir(dir.path()).filePath(QStringLiteral("Secret.QLO"))),
      "/getportalreport?LAYOUTLIST=../Secret",
      "/getportalnothing?LAYOUT=Logs",
  };
  for (const QByteArray& target : hostile) {
    const THttpReply r = Get(target);
    EXPECT_EQ(r.Status, 404) << target.toStdString() << " " << r.Body.toStdString();
    EXPECT_FALSE(r.Body.startsWith("\x89PNG")) << target.toStdString();
    EXPECT_FALSE(r.Body.contains("<html")) << target.toStdString();
  }
  // The errors name the path only: the query of a request stays out of the error log.
  const QStringList errors = ErrorSources();
  EXPECT_FALSE(errors.isEmpty());
  for (const QString& e : errors) EXPECT_FALSE(e.contains(u"LAYOUT=")) << e.toStdString();
}

// A layout of the pool is data an administrator uploaded: the snippets it embeds and the
// layouts of a report list are found only by plain name inside the pool (a symbolic link that
// leads out of it is none), so that no request shows a layout outside every pool; the
// user's own documents still load snippets by their paths.
class PortalServiceOutside : public PortalService {
 protected:
  void SetUp() override {
    PortalService::SetUp();
    if (HasFatalFailure()) return;
    // The outside layout draws a text into the image and the PDF and shows one on the page.
    WriteTexts(Path(QStringLiteral("Outside.QLO")), QStringLiteral("Secret"));
    WriteTexts(Path(QStringLiteral("Site/Header.QLO")), QStringLiteral("Header"));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("Outside.QLO")), Path(QStringLiteral("Site/Linked.QLO"))));
  }
  static void WriteTexts(const QString& AFile, const QString& AWord) {
    TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
    g->SetIsLayout(true);
    g->GetGraphicPage()->GetPageParams()->SetPageSizeX(2100);
    g->GetGraphicPage()->GetPageParams()->SetPageSizeY(2970);
    for (const bool html : {true, false}) {
      auto* t = AddItemOf<TGClass_DrawText>(g->GetGraphicObjects());
      t->GetBasic()->SetIdentKind(QLOT_DrawText);
      t->GetBasic()->SetLayer(1);
      t->SetElementPosition(210, html ? 297 : 900, 1500, 300);
      t->TextParams()->SetText(AWord + (html ? QStringLiteral(" shown") : QStringLiteral(" drawn")));
      if (html) t->TextRenderOptions()->SetTextRenderType(ptro_html);
    }
    g->SaveToFile(AFile);
  }
  // A layout of the pool with one snippet, named as stored.
  void WriteWithSnippet(const QString& AName, const QString& ASnippet) {
    TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
    g->SetIsLayout(true);
    g->GetGraphicPage()->GetPageParams()->SetPageSizeX(2100);
    g->GetGraphicPage()->GetPageParams()->SetPageSizeY(2970);
    g->GetGraphicExtConfig()->SetEnableEmbeddedLayouts(true);
    g->SnippetList()->AddLayout()->SetLayoutFileName(ASnippet);
    g->SaveToFile(Path(QStringLiteral("Site/") + AName + QStringLiteral(".QLO")));
  }
};

TEST_F(PortalServiceOutside, SnippetsOfARequestsLayoutStayInsideThePool) {
  const struct {
    const char* Layout;
    QString Snippet;
    const char* Shown;  // the word the page shows, nullptr: none
  } cases[] = {
      {"Absolute", Path(QStringLiteral("Outside.QLO")), nullptr},
      {"Up", QStringLiteral("../Outside.QLO"), nullptr},
      {"UpEncoded", QStringLiteral("..%2FOutside.QLO"), nullptr},
      {"Link", QStringLiteral("Linked.QLO"), nullptr},
      {"Good", QStringLiteral("Header.QLO"), "Header shown"},
  };
  for (const auto& c : cases) WriteWithSnippet(QLatin1String(c.Layout), c.Snippet);
  WriteWithSnippet(QStringLiteral("None"), QStringLiteral("Missing.QLO"));
  const QByteArray plain = Get("/getimage?LAYOUT=None").Body;
  ASSERT_TRUE(plain.startsWith("\x89PNG"));
  for (const auto& c : cases) {
    const QByteArray name(c.Layout);
    const THttpReply page = Get("/getportalpage?LAYOUT=" + name);
    EXPECT_EQ(page.Status, 200) << c.Layout << " " << page.Body.toStdString();
    EXPECT_FALSE(page.Body.contains("Secret")) << c.Layout;
    const THttpReply image = Get("/getimage?LAYOUT=" + name);
    EXPECT_EQ(image.Status, 200) << c.Layout;
    if (c.Shown) {
      EXPECT_TRUE(page.Body.contains(c.Shown)) << c.Layout << " " << page.Body.toStdString();
      EXPECT_TRUE(image.Body != plain) << c.Layout << ": the snippet's text is drawn";
    } else {
      EXPECT_TRUE(image.Body == plain) << c.Layout << ": nothing of the outside layout is drawn";
    }
  }
  // The link itself names no layout of the pool.
  EXPECT_EQ(Get("/getimage?LAYOUT=Linked").Status, 404);
  EXPECT_EQ(Get("/getportalpage?LAYOUT=Linked").Status, 404);
  // The user's own document loads the same snippets by their paths, as before.
  for (const QString& snippet : {Path(QStringLiteral("Outside.QLO")), QStringLiteral("../Outside.QLO")}) {
    TQuarloPtr<TGClass_Graphic> own = TGClass_Graphic::CreateRoot();
    own->GetGraphicExtConfig()->SetEnableEmbeddedLayouts(true);
    TGClass_EmbeddedLayout* l = own->SnippetList()->AddLayout();
    l->SetLayoutFileName(snippet);
    own->SaveToFile(Path(QStringLiteral("Site/Own.QLO")));
    own->LoadFromFileExt(Path(QStringLiteral("Site/Own.QLO")));
    ASSERT_EQ(own->SnippetList()->Layouts().size(), 1);
    EXPECT_NE(own->SnippetList()->Layouts().first()->CurrentLayerID, -1) << snippet.toStdString();
  }
}

namespace {
// The text of a PDF read by poppler's pdftotext; a null text when it is not installed.
QString PdfText(const QByteArray& APdf, const QString& AFile) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (exe.isEmpty()) return {};
  QFile out(AFile);
  if (!out.open(QIODevice::WriteOnly)) return {};
  out.write(APdf);
  out.close();
  QProcess p;
  p.start(exe, {AFile, QStringLiteral("-")});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput()) + u' ';
}
}  // namespace

// The layouts of a report list are entries of the list's folder only; a layout outside it,
// by "../", a full file name or a link, is no entry, and its snippets stay inside as well.
TEST_F(PortalServiceOutside, AReportListsLayoutsStayInsideItsFolder) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  WriteWithSnippet(QStringLiteral("WithOutsideSnippet"), QStringLiteral("../Outside.QLO"));
  const QString listFile = Path(QStringLiteral("Site/Wells.qlc"));
  TQuarloPtr<TGClass_LayoutReferenceList> list = TGClass_LayoutReferenceList::CreateRoot();
  list->SetClassFileName(listFile);
  const QString names[] = {QStringLiteral("Header.QLO"), QStringLiteral("../Outside.QLO"),
                           QDir::cleanPath(Path(QStringLiteral("Outside.QLO"))), QStringLiteral("Linked.QLO"),
                           QStringLiteral("WithOutsideSnippet.QLO")};
  auto* report = AddItemOf<TGClass_LayoutReport>(list->GetLayoutReports());
  report->SetName(QStringLiteral("All"));
  quint16 id = 0;
  for (const QString& name : names) {
    auto* r = AddItemOf<TGClass_LayoutReference>(list->GetLayoutReferences());
    r->SetRelativeFileName(name);
    r->SetID(++id);
    report->LayoutIDs()->AddID(id);
  }
  {
    TQuarloStream out;
    list->SaveQuarloClassToStream(out);
    out.SaveToFile(listFile);
  }
  const THttpReply r = Get("/getportalreport?LAYOUTLIST=Wells&REPORTNAME=All");
  ASSERT_EQ(r.Status, 200) << r.Body.toStdString();
  ASSERT_TRUE(r.Body.startsWith("%PDF"));
  const QString text = PdfText(r.Body, Path(QStringLiteral("report.pdf")));
  EXPECT_TRUE(text.contains(u"Header drawn")) << text.toStdString();
  EXPECT_FALSE(text.contains(u"Secret")) << text.toStdString();
}

TEST_F(PortalService, ADataRequestWithoutReportAnswersNoData) {
  const THttpReply r = Get("/getportaldata?LAYOUT=Logs&Dataformat=1");
  EXPECT_EQ(r.Status, 404);
  EXPECT_EQ(QString::fromUtf8(r.Body), ResStr(4614));
}

TEST_F(PortalService, OnlyWellFormedGetRequestsReachThePortal) {
  struct TCase {
    QByteArray Request;
    int Status;
  };
  const TCase cases[] = {
      {"POST /getimage?LAYOUT=Logs HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 405},
      {"DELETE /getportalfile?FILE=x HTTP/1.1\r\n\r\n", 405},
      {"GET getimage?LAYOUT=Logs HTTP/1.1\r\n\r\n", 400},
      {"GET /getimage?LAYOUT=Logs\r\n\r\n", 400},
      {"garbage\r\n\r\n", 400},
      {"GET /getimage?LAYOUT=Logs HTTP/1.1\r\nX: " + QByteArray(TQuarloPortalHTTPServer::MaxHeaderSize, 'a') +
           "\r\n\r\n",
       400},
  };
  for (const TCase& c : cases) {
    const THttpReply r = Exchange(http->Port(), c.Request);
    EXPECT_EQ(r.Status, c.Status) << c.Request.left(40).toStdString();
  }
  // None of them reached the portal, and the listener still answers.
  EXPECT_TRUE(ErrorSources().isEmpty()) << ErrorSources().join(u'\n').toStdString();
  EXPECT_EQ(Get("/getimage?LAYOUT=Logs&PageCountOnly=1").Body, QByteArrayLiteral("1"));
}

// The service starts its HTTP server when AutostartHTTP is set, on the configured port (0 here:
// a free one), and the portal answers there.
TEST_F(PortalService, TheServiceStartsItsHTTPServerWhenItIsToStartOne) {
  server->ServerConfig()->SetPort(0);
  service->SetAutostartHTTP(false);
  EXPECT_EQ(StartServiceHTTP(*service, Path(QStringLiteral("tmp"))), nullptr);
  service->SetAutostartHTTP(true);
  std::unique_ptr<TQuarloPortalHTTPServer> started = StartServiceHTTP(*service, Path(QStringLiteral("tmp")));
  ASSERT_NE(started, nullptr);
  ASSERT_NE(started->Port(), 0);
  EXPECT_EQ(::Get(started->Port(), "/getimage?LAYOUT=Logs&PageCountOnly=1").Body, QByteArrayLiteral("1"));
}

}  // namespace
