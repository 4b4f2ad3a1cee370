/*
 * Answers HTTP GET requests with portal pages, pictures, stored files, data and reports. The
 * listener collects a request head for each socket, splits path from query and passes both to
 * Answer, which picks a handler by path and turns exceptions into text answers. A handler that
 * needs a layout resolves its file, composes a parameter text and works on a new document of its
 * own. The folders in PortalLayoutFolders are shared state and have to be set for the request
 * before its document loads. A page's picture is left in the temporary folder, for a later request
 * to fetch.
 */
#include "service/TG_HTTP_Portal.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QImageReader>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUuid>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "service/TG_HTTP_Datapool.h"
#include "service/TG_HTTP_HTMLBuilder.h"
#include "service/TG_HTTP_Server.h"
#include "service/TG_QuarloService.h"

namespace {

// The automation codes of the portal answers that mean "not there": the layout did not
// load, the request found no data.
constexpr qint32 kLayoutNotLoaded = 4;
constexpr qint32 kNoData = 5;

// A name that can stand as one file inside a folder.
bool PlainFileName(const QString& AName) {
  // Any ".." is refused, even inside a name such as "a..b". The colon is refused because on
  // Windows it can introduce a drive or a stream of a file.
  return !AName.isEmpty() && AName != u"." && !AName.contains(u"..") && !AName.contains(u'/') &&
         !AName.contains(u'\\') && !AName.contains(u':') && !AName.contains(QChar(0));
}

QByteArray TextType() { return QByteArrayLiteral("text/plain; charset=utf-8"); }

TPortalAnswer TextAnswer(int AStatus, const QString& AText) { return {AStatus, TextType(), AText.toUtf8()}; }

QString ReasonOf(int AStatus) {
  switch (AStatus) {
    case 200: return QStringLiteral("OK");
    case 400: return QStringLiteral("Bad Request");
    case 404: return QStringLiteral("Not Found");
    case 405: return QStringLiteral("Method Not Allowed");
    // A status without a case of its own gets this phrase, so a new status needs an entry here as
    // well.
    default: return QStringLiteral("Internal Server Error");
  }
}

QByteArray ContentTypeOfFile(const QString& AFileName) {
  // Only the part after the last dot counts, in any case: "Plan.v2.PDF" is a PDF.
  const QString ext = QFileInfo(AFileName).suffix().toLower();
  if (ext == u"png") return QByteArrayLiteral("image/png");
  if (ext == u"jpg" || ext == u"jpeg") return QByteArrayLiteral("image/jpg");
  if (ext == u"emf") return QByteArrayLiteral("image/emf");
  if (ext == u"pdf") return QByteArrayLiteral("application/pdf");
  return QByteArrayLiteral("application/octet-stream");
}

QString ExtensionOf(qint32 AImageType) {
  // PortalPage passes only 1, 2, 11 or 12, so its files end in ".jpg" or ".png", the two endings
  // IsPageImageName accepts. A further type there would need that pattern widened, or its files
  // would never be cleared away.
  switch (AImageType) {
    case 1:
    case 2: return QStringLiteral(".jpg");
    case 21:
    case 22: return QStringLiteral(".emf");
    case 41: return QStringLiteral(".pdf");
    default: return QStringLiteral(".png");
  }
}

// The name form of the page images: "img", 32 hexadecimal digits, the picture's extension.
bool IsPageImageName(const QString& AName) {
  // This has to agree with the name PortalPage composes: the Id128 form of a QUuid is 32
  // lower-case hexadecimal digits without braces or hyphens.
  static const QRegularExpression form(QStringLiteral("^img[0-9a-f]{32}\\.(png|jpg)$"));
  return form.match(AName).hasMatch();
}

// The background colour of the web settings (red in the lowest byte) as "#RRGGBB".
QString HexColor(quint32 AColor) {
  // For 0x204080 the lowest byte 80 comes first, then 40, then 20, giving "#804020". Each part is
  // padded to two digits, so the result has the six digits that IsHTMLHexColor demands.
  return QStringLiteral("#%1%2%3")
      .arg(AColor & 0xFF, 2, 16, QChar(u'0'))
      .arg((AColor >> 8) & 0xFF, 2, 16, QChar(u'0'))
      .arg((AColor >> 16) & 0xFF, 2, 16, QChar(u'0'))
      .toUpper();
}

}  // namespace

TQuarloPortal::TQuarloPortal(TGClass_HTTP_Server* AServer, const QString& ATempFolder)
    : FServer(AServer), FTempFolder(ATempFolder) {}

QString TQuarloPortal::BaseURL() const {
  const TGClass_HTTP_ServerConfig* config = FServer ? FServer->ServerConfig() : nullptr;
  QString base = config ? config->BaseURL() : QString();
  while (base.endsWith(u'/')) base.chop(1);
  return base;
}

// Looks in two rounds: first the URL names of the configured web layouts in all pools, then plain
// files in the pool folders. A configured name therefore wins over a file of the same name,
// whichever pool holds it. An empty result means the name is not acceptable or was not found.
QString TQuarloPortal::LayoutFileOf(const QString& AName, const QString& ADefaultExtension) const {
  const QString name = AName.trimmed();
  if (!PlainFileName(name) || !FServer || !FServer->ServerConfig() || !FServer->ServerConfig()->Datapools()) return {};
  const QList<TGClass_HTTP_Datapool*> pools = FServer->ServerConfig()->Datapools()->Datapools();
  for (TGClass_HTTP_Datapool* pool : pools)
    for (TGClass_QuarloConfigWebLayout* layout : pool->Layouts()->Layouts()) {
      if (!SameText(layout->URLName(), name)) continue;
      try {
        const QString file = layout->LayoutFilePath();
        // If the file of a matching layout is missing, the search goes on, and another layout or a
        // plain file may still answer to the name.
        if (!file.isEmpty() && QFileInfo(file).isFile()) return QFileInfo(file).absoluteFilePath();
      } catch (const EQuarloError&) {
        // A web layout whose file leads out of its data pool is no layout of the portal.
      }
    }
  for (TGClass_HTTP_Datapool* pool : pools) {
    QString root;
    try {
      root = pool->DatapoolRoot();
    } catch (const EQuarloError&) {
      // A pool whose root cannot be determined is left out; the other pools are still searched.
      continue;
    }
    // A symbolic link of the pool that leads out of its folder is no file of the pool.
    const QString folder = root.isEmpty() ? QString() : QFileInfo(root).canonicalFilePath();
    if (folder.isEmpty()) continue;
    // The name is tried as given and then with the extension: "Sales" looks for "Sales" and after
    // that for "Sales.QLO".
    for (const QString& candidate : {name, name + ADefaultExtension}) {
      const QFileInfo file(QDir(folder).filePath(candidate));
      const QString canonical = file.isFile() ? file.canonicalFilePath() : QString();
      // Both sides are canonical paths, since a pool folder reached through a link would otherwise
      // never equal the folder of its own files. The comparison also requires the file to lie
      // directly in the pool folder, not in a subfolder.
      if (!canonical.isEmpty() && QFileInfo(canonical).absolutePath() == folder) return file.absoluteFilePath();
    }
  }
  return {};
}

QString TQuarloPortal::RequestText(const TRequestParams& AParams, const QString& AExecuteMethod,
                                   const QString& ALayoutFile) const {
  // Besides composing the text, this sets the shared layout folders, although the method is const.
  // Callers run it before their document loads the layout.
  TExtMemIniFile ini{QString()};
  ini.SetStringsFromString(AParams.ToCOMIniParameterString(AExecuteMethod, BaseURL(), AParams.PageCountOnly()));
  // The document finds the layout by its plain name inside the portal's layout folders; an
  // unknown layout keeps the request's name, which the document refuses with its own error.
  QString name = AParams.QueryValue(QStringLiteral("LAYOUT"));
  if (!ALayoutFile.isEmpty()) {
    PortalLayoutFolders() = {QFileInfo(ALayoutFile).absolutePath()};
    name = QFileInfo(ALayoutFile).fileName();
  } else {
    // Without this, the folder of an earlier request would remain and an unknown layout could be
    // found there.
    PortalLayoutFolders().clear();
  }
  // Overwrites the name from the request with the resolved file name, so a layout asked for by its
  // URL name is loaded under the name it has on disk.
  ini.WriteString(QStringLiteral("Params"), QStringLiteral("LAYOUT"), name);
  return ini.GetText();
}

TPortalAnswer TQuarloPortal::Answer(const QString& APath, const TWebRequest& ARequest) {
  TRequestParams params(&ARequest);
  params.PrepareQuarloAdditionalSettings();
  // Paths are compared in lower case, while the messages and the error list keep the spelling of
  // the request.
  const QString path = APath.toLower();
  // The code is a member and outlives a request. If an earlier 4 or 5 stayed in it, an unrelated
  // failure would be answered with 404 instead of 500.
  FAutomationCode = 0;
  try {
    if (path == u"/getportalpage") return PortalPage(params);
    if (path == u"/getimage") return Image(params);
    if (path == u"/getportalfile") return PortalFile(params);
    if (path == u"/getportaldata") return PortalData(params);
    if (path == u"/getportalreport") return PortalReport(params);
    return TextAnswer(404, ResStrFmt(20870, {APath}));
  } catch (const EQuarloError& e) {
    const QString message = ExceptionMessage(e);
    if (FServer) FServer->AddHTTPError(e.ErrorCategorie(), message, APath);
    // The code still holds what WithAutomationCode stored while the document existed; 0 means that
    // no document step reported one.
    const bool missing = FAutomationCode == kLayoutNotLoaded || FAutomationCode == kNoData;
    return TextAnswer(missing ? 404 : 500, message);
  } catch (const std::exception& e) {
    const QString message = ExceptionMessage(e);
    if (FServer) FServer->AddHTTPError(EC_WebService_System_Error, message, APath);
    return TextAnswer(500, message);
  }
}

namespace {

// Runs a produce step of a document; on failure its automation code goes to ACode, so that
// the answer can tell "not there" from a failure.
template <typename F>
auto WithAutomationCode(TGClass_Graphic& G, qint32& ACode, F&& AStep) {
  // The code has to be fetched here: by the time Answer catches the exception, unwinding has
  // destroyed the caller's document. The bare throw passes on the same exception, so Answer still
  // sees its type and category.
  try {
    return AStep();
  } catch (...) {
    ACode = G.LastAutomationError;
    throw;
  }
}

}  // namespace

void TQuarloPortal::RemoveExpiredPageImages(const QDateTime& ANowUTC) const {
  // An empty path would make QDir stand for the current directory, and the cleaning would run
  // there.
  if (FTempFolder.isEmpty()) return;
  // There is no timer for this: old pictures go when the next page is requested. Files in the
  // folder with names of another form are not touched, whatever their age.
  const QDateTime limit = ANowUTC.addSecs(-PageImageLifetimeSeconds);
  const QFileInfoList files = QDir(FTempFolder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
  for (const QFileInfo& file : files)
    if (IsPageImageName(file.fileName()) && file.lastModified() < limit)
      QFile::remove(file.absoluteFilePath());
}

namespace {

// A page that reloads itself every AInterval seconds (0 or less: the page as it is): the
// refresh line goes right after the page's head tag, or in front of the page without one.
QString WithRefreshLine(const QString& APage, qint32 AInterval) {
  if (AInterval <= 0) return APage;
  const QString line = QStringLiteral("<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"%1\">\r\n").arg(AInterval);
  // The name must be followed by white space or ">", so "<header>" is not taken for the head tag.
  const QRegularExpressionMatch head =
      QRegularExpression(QStringLiteral("<head(\\s[^>]*)?>"), QRegularExpression::CaseInsensitiveOption).match(APage);
  if (!head.hasMatch()) return line + APage;
  QString page = APage;
  // capturedEnd is the position just behind the ">". In "<html><head>" the line goes in at 12.
  return page.insert(head.capturedEnd(), line);
}

}  // namespace

TPortalAnswer TQuarloPortal::PortalPage(const TRequestParams& AParams) {
  // Both cases want no HTML, so no picture file is written for them.
  if (AParams.QueryValue(QStringLiteral("IMAGEONLY")) == u"1" || AParams.PageCountOnly()) return Image(AParams);
  const QString file = LayoutFileOf(AParams.QueryValue(QStringLiteral("LAYOUT")), QStringLiteral(".QLO"));
  QString text = RequestText(AParams, QStringLiteral("ProducePortalImage"), file);
  TQuarloPtr<TGClass_Graphic> doc = TGClass_Graphic::CreateRoot();
  // The page shows a picture a browser reads: anything but JPEG becomes PNG.
  qint32 type = AParams.ImageType();
  // Types 1, 2 and 11 stay as requested and everything else becomes 12: a request for 41 yields a
  // page with a PNG picture.
  if (type != 1 && type != 2 && type != 11) type = 12;
  QDir().mkpath(FTempFolder);
  RemoveExpiredPageImages(QDateTime::currentDateTimeUtc());
  // A new random name for each page keeps it from overwriting a picture that an earlier page still
  // refers to.
  doc->LinkMapItems->TmpImageFileName =
      QDir(FTempFolder).filePath(QStringLiteral("img") + QUuid::createUuid().toString(QUuid::Id128) + ExtensionOf(type));
  WithAutomationCode(*doc, FAutomationCode, [&] {
    doc->PORTAL_PrepareLayout(text, true, false, TPortalLayoutSource::ServiceRequest);
    return 0;
  });
  // The page shown: the request's page, or the first when the layout has fewer.
  doc->SetActiveGraphPage(doc->LinkMapItems->PageNumber);
  // The number is read back because the document may have settled on another page than the one
  // asked for.
  doc->LinkMapItems->PageNumber = doc->GetActiveGraphPage();
  // The parameter text was composed before the page and picture type were settled. Both are
  // written into it now, because PORTAL_ProduceImage takes its settings from this text.
  TExtMemIniFile ini{QString()};
  ini.SetStringsFromString(text);
  ini.WriteInteger(QStringLiteral("Params"), QStringLiteral("PageNumber"), doc->LinkMapItems->PageNumber);
  ini.WriteInteger(QStringLiteral("Image"), QStringLiteral("ImageType"), type);
  text = ini.GetText();
  const QByteArray image = WithAutomationCode(*doc, FAutomationCode, [&] { return doc->PORTAL_ProduceImage(text).toByteArray(); });
  // The file must exist before the page goes out, since the browser fetches the picture with a
  // separate request.
  WriteWholeFile(doc->LinkMapItems->TmpImageFileName, image);
  QBuffer buffer;
  buffer.setData(image);
  // The size comes from the finished picture, so the link areas and text blocks are laid out for
  // the pixels the browser shows. QImageReader opens the buffer itself.
  const QSize size = QImageReader(&buffer).size();
  TGClass_QLGraphicWebConfig* web = doc->GetGraphicExtConfig()->WebConfig();
  // The layout's own page template (a file of the layout's folder) is filled by the page
  // builder; without one the page is the layout's portal body (its refresh interval, colour,
  // link map and image alignment) in a plain document.
  const QString templatePath = web->HTMLTemplatePath();
  QString page;
  if (templatePath.isEmpty()) {
    page = QStringLiteral("<HTML><HEAD><TITLE>Quarlo-Portal</TITLE>\r\n") +
           doc->PORTAL_GetPortalPageBody(size.width(), size.height(), nullptr) + QStringLiteral("</HTML>\r\n");
  } else {
    // Called for its effect on LinkMapItems, which GetHTML turns into the map on the next line.
    doc->PORTAL_GetLinkMap(size.width(), size.height());
    const QString linkMap = doc->LinkMapItems->GetHTML(nullptr, true);
    // The builder is made a child of the server because it finds templates and snippets by
    // searching its owners.
    TQuarloPtr<TGClass_HTTP_HTMLBuilder> builder = TGClass_HTTP_HTMLBuilder::CreateChild(FServer);
    TGClass_GraphicQVClasses* classes = doc->GetQVConfig() ? doc->GetQVConfig()->GetGraphicQVClasses() : nullptr;
    page = builder->GeneratePortalPageHTML(AParams.QueryValue(QStringLiteral("LAYOUT")), linkMap,
                                           doc->LinkMapItems->ImageURL, HexColor(quint32(web->BKColor())), size.width(),
                                           size.height(), classes ? classes->QVClassIDs() : QList<quint16>(),
                                           templatePath, doc->PORTAL_RenderDivs(size.width(), size.height()));
    page = WithRefreshLine(page, web->RefreshIntervall());
  }
  return {200, QByteArrayLiteral("text/html; charset=utf-8"), page.toUtf8()};
}

TPortalAnswer TQuarloPortal::Image(const TRequestParams& AParams) {
  const QString file = LayoutFileOf(AParams.QueryValue(QStringLiteral("LAYOUT")), QStringLiteral(".QLO"));
  const QString text = RequestText(AParams, QStringLiteral("ProducePortalImage"), file);
  TQuarloPtr<TGClass_Graphic> doc = TGClass_Graphic::CreateRoot();
  // Loading and producing share one guarded step, so the code is kept whichever of the two fails.
  const QVariant result = WithAutomationCode(*doc, FAutomationCode, [&] {
    doc->PORTAL_PrepareLayout(text, true, false, TPortalLayoutSource::ServiceRequest);
    return doc->PORTAL_ProduceImage(text);
  });
  // For a page count the result holds a number instead of picture bytes, and it is sent as text.
  if (AParams.PageCountOnly()) return TextAnswer(200, QString::number(result.toInt()));
  return {200, AParams.ImageContentType().toUtf8(), result.toByteArray()};
}

TPortalAnswer TQuarloPortal::PortalFile(const TRequestParams& AParams) const {
  const QString name = AParams.PortalFile();
  const QFileInfo file(QDir(FTempFolder).filePath(name));
  // The name is tested first, so the disk is asked only about plain names. A refused name and a
  // missing file get the same answer.
  if (!PlainFileName(name) || FTempFolder.isEmpty() || !file.isFile())
    return TextAnswer(404, ResStrFmt(20871, {name}));
  QFile in(file.absoluteFilePath());
  // The file can disappear after the test above, for instance when its lifetime ends, and that too
  // is answered as not found.
  if (!in.open(QIODevice::ReadOnly)) return TextAnswer(404, ResStrFmt(20871, {name}));
  return {200, ContentTypeOfFile(name), in.readAll()};
}

TPortalAnswer TQuarloPortal::PortalData(const TRequestParams& AParams) {
  // An unknown layout is not answered here. The empty path goes into the request text, and the
  // document's own error leads to the answer.
  const QString file = LayoutFileOf(AParams.QueryValue(QStringLiteral("LAYOUT")), QStringLiteral(".QLO"));
  const QString text = RequestText(AParams, QStringLiteral("ProducePortalData"), file);
  TQuarloPtr<TGClass_Graphic> doc = TGClass_Graphic::CreateRoot();
  const QByteArray data = WithAutomationCode(*doc, FAutomationCode, [&] { return doc->PORTAL_ProduceData(text, false, TPortalLayoutSource::ServiceRequest); });
  return {200, TextType(), data};
}

TPortalAnswer TQuarloPortal::PortalReport(const TRequestParams& AParams) {
  const QString name = AParams.QueryValue(QStringLiteral("LAYOUTLIST"));
  const QString file = LayoutFileOf(name, QStringLiteral(".qlc"));
  // Tested here because the list is loaded straight from this path, not looked up by name by a
  // document.
  if (file.isEmpty()) return TextAnswer(404, ResStrFmt(20871, {name}));
  TExtMemIniFile ini{QString()};
  // With an empty layout file, RequestText clears the shared folders. The list's folder therefore
  // has to be set after this call, or it would be lost again.
  ini.SetStringsFromString(RequestText(AParams, QStringLiteral("ProducePortalReport"), QString()));
  ini.WriteString(QStringLiteral("Params"), QStringLiteral("REPORTNAME"), AParams.ReportName());
  // The list's layouts, their snippets and pictures are documents of the request: found only
  // by plain name inside the list's folder.
  PortalLayoutFolders() = {QFileInfo(file).absolutePath()};
  TQuarloPtr<TGClass_LayoutReferenceList> collection = TGClass_LayoutReferenceList::CreateRoot();
  // The flag and the file name are set ahead of loading, so that they already hold while the
  // stream is read.
  collection->PortalServiceDocument = true;
  collection->SetClassFileName(file);
  TQuarloStream in;
  in.LoadFromFile(file);
  collection->LoadQuarloClassFromStream(in);
  return {200, QByteArrayLiteral("application/pdf"), collection->PORTAL_ProduceReport(ini.GetText())};
}

// --- the listener ---------------------------------------------------------------------------

TQuarloPortalHTTPServer::TQuarloPortalHTTPServer(TGClass_HTTP_Server* AServer, const QString& ATempFolder,
                                                 QObject* AParent)
    : QObject(AParent), FServer(AServer), FPortal(AServer, ATempFolder) {}

TQuarloPortalHTTPServer::~TQuarloPortalHTTPServer() { Close(); }

bool TQuarloPortalHTTPServer::Listen(qint32 APort, const QHostAddress& AAddress) {
  // Listening again replaces the earlier listener, also when the new attempt fails.
  Close();
  quint16 port = 0;
  // A negative port means the configured one. Port 0 lets the system choose a free port, which
  // Port() then reports.
  if (APort >= 0) port = quint16(APort);
  else if (FServer && FServer->ServerConfig()) port = quint16(FServer->ServerConfig()->Port());
  FListener = std::make_unique<QTcpServer>();
  QObject::connect(FListener.get(), &QTcpServer::newConnection, this, [this] { Accept(); });
  if (FListener->listen(AAddress, port)) return true;
  // A listener that could not start is dropped, so Port() gives 0 and Accept has nothing to ask.
  FListener.reset();
  return false;
}

quint16 TQuarloPortalHTTPServer::Port() const { return FListener ? FListener->serverPort() : 0; }

void TQuarloPortalHTTPServer::Close() {
  if (FListener) FListener->close();
  FListener.reset();
}

void TQuarloPortalHTTPServer::Accept() {
  // One signal can stand for several waiting connections, hence the loop.
  while (FListener && FListener->hasPendingConnections()) {
    QTcpSocket* socket = FListener->nextPendingConnection();
    // The socket starts as a child of the listener and would be deleted with it in Close. As a
    // child of this object it can finish its answer.
    socket->setParent(this);
    QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
    // The signal comes from inside the socket's own code, so deletion waits for the event loop.
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }
}

// Runs for every arrival of data and keeps its state on the socket itself: "head" holds the bytes
// so far, "answered" marks that the reply is written. One connection gets one answer.
void TQuarloPortalHTTPServer::Read(QTcpSocket* ASocket) {
  if (ASocket->property("answered").toBool()) {
    // Late bytes are read and thrown away, so they do not start a second answer.
    ASocket->readAll();
    return;
  }
  // A head may arrive in pieces, and the blank line that ends it may itself be split between two
  // arrivals. The search therefore runs over the joined bytes.
  QByteArray head = ASocket->property("head").toByteArray() + ASocket->readAll();
  const qsizetype end = head.indexOf("\r\n\r\n");
  auto send = [&](const TPortalAnswer& A) {
    ASocket->setProperty("answered", true);
    ASocket->setProperty("head", QByteArray());
    QByteArray out = "HTTP/1.1 " + QByteArray::number(A.Status) + ' ' + ReasonOf(A.Status).toLatin1() + "\r\n";
    out += "Content-Type: " + A.ContentType + "\r\n";
    // Counts the bytes of the encoded body, not characters: a text with one "ü" is one byte longer
    // in UTF-8.
    out += "Content-Length: " + QByteArray::number(A.Body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += A.Body;
    ASocket->write(out);
    // Qt closes the connection only after the pending bytes are written, so a long body is still
    // sent in full.
    ASocket->disconnectFromHost();
  };
  if (end < 0) {
    // The limit also holds for a head without an end, which would otherwise grow in memory with
    // each arrival.
    if (head.size() > MaxHeaderSize) send(TextAnswer(400, ResStr(20872)));
    else ASocket->setProperty("head", head);
    return;
  }
  // Needed besides the test above, because a long head can arrive complete in one go.
  if (end > MaxHeaderSize) return send(TextAnswer(400, ResStr(20872)));
  // "GET /getimage?LAYOUT=a HTTP/1.1" gives exactly three parts. An unencoded space in the target
  // gives four and is answered with 400.
  const QList<QByteArray> line = head.left(head.indexOf("\r\n")).split(' ');
  if (line.size() != 3 || !line[1].startsWith('/') || !line[2].startsWith("HTTP/"))
    return send(TextAnswer(400, ResStr(20872)));
  if (line[0] != "GET") return send(TextAnswer(405, ResStr(20873)));
  const QByteArray target = line[1];
  const qsizetype question = target.indexOf('?');
  // The path is decoded after the cut at "?", so an encoded question mark stays part of the path.
  const QString path = QUrl::fromPercentEncoding(question < 0 ? target : target.left(question));
  TWebRequest request;
  // The fields are split while still percent-encoded, so a "%26" inside a value does not end its
  // field. Empty fields, as in "a=1&&b=2", are left out.
  if (question >= 0)
    for (const QByteArray& field : target.mid(question + 1).split('&'))
      if (!field.isEmpty()) request.QueryFields << QString::fromUtf8(field);
  // The answer is produced in full within this call, so other connections on this thread wait for
  // it. The shared layout folders and the automation code rely on requests following one another
  // in this way.
  send(FPortal.Answer(path, request));
}

// Null means that automatic start is off, that the service has no HTTP server or that the port
// could not be opened; the caller is not told which. Otherwise the caller owns the listener, and
// destroying it closes the port.
std::unique_ptr<TQuarloPortalHTTPServer> StartServiceHTTP(TGClass_QuarloService& AService, const QString& ATempFolder) {
  if (!AService.AutostartHTTP() || !AService.GetHTTP_Server()) return nullptr;
  auto server = std::make_unique<TQuarloPortalHTTPServer>(AService.GetHTTP_Server(), ATempFolder);
  if (!server->Listen()) return nullptr;
  return server;
}
