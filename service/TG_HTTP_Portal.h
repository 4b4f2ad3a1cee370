#pragma once
// The portal of the service: the answers of the portal paths made by the layout documents of
// the data pools ("/getportalpage", "/getimage", "/getportalfile", "/getportaldata",
// "/getportalreport"), and the small HTTP listener that hands every GET request of a
// browser to them.

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <memory>

#include "service/RequestParams_U.h"

class QTcpServer;
class QTcpSocket;
class TGClass_HTTP_Server;
class TGClass_QuarloService;

// One answer: HTTP status, content type and the bytes of the body.
struct TPortalAnswer {
  int Status = 200;
  QByteArray ContentType;
  QByteArray Body;
};

class TQuarloPortal {
 public:
  // AServer: the service's HTTP server; its configuration gives the base address and the data
  // pools, its error stack takes the failures. ATempFolder: where the page images wait for
  // their "/getportalfile" request (the service's own files; no request names one).
  TQuarloPortal(TGClass_HTTP_Server* AServer, const QString& ATempFolder);

  // The answer of one request. APath: the path of the URL without its query (compared
  // without regard to case); ARequest: the query fields as they came (values still
  // percent-encoded). Failures answer 404 (no such path, layout, file or data) or 500, with
  // the error's text; they are recorded in the server's error stack with the path, never
  // with the query.
  TPortalAnswer Answer(const QString& APath, const TWebRequest& ARequest);

  // The file of a request's layout or layout-collection name: the web layout of that URL name
  // in a data pool, else a file of that name (or that name with ADefaultExtension) in a data
  // pool's folder. Empty for a name with a folder, drive, separator or "..", and when none is
  // found.
  QString LayoutFileOf(const QString& AName, const QString& ADefaultExtension) const;

  // The request text of a produce operation: the request's parameter text with the found
  // layout file named by its plain name (the folder becomes the portal's only layout folder).
  QString RequestText(const TRequestParams& AParams, const QString& AExecuteMethod, const QString& ALayoutFile) const;

  // How long a page image waits for its "/getportalfile" request. Each new page removes the
  // page images of the portal (files of its own name form in its temporary folder, nothing
  // else) last written before ANowUTC less this time.
  static constexpr qint64 PageImageLifetimeSeconds = 30 * 60;
  void RemoveExpiredPageImages(const QDateTime& ANowUTC) const;

 private:
  TPortalAnswer PortalPage(const TRequestParams& AParams);
  TPortalAnswer Image(const TRequestParams& AParams);
  TPortalAnswer PortalFile(const TRequestParams& AParams) const;
  TPortalAnswer PortalData(const TRequestParams& AParams);
  TPortalAnswer PortalReport(const TRequestParams& AParams);
  QString BaseURL() const;

  TGClass_HTTP_Server* FServer;
  QString FTempFolder;
  qint32 FAutomationCode = 0;
};

// The HTTP listener of the portal: one GET request a connection (header at most 16 KiB),
// answered through TQuarloPortal in the thread that runs its event loop, then closed.
// Anything but a well-formed GET answers 400 or 405 without reaching the portal.
class TQuarloPortalHTTPServer : public QObject {
 public:
  TQuarloPortalHTTPServer(TGClass_HTTP_Server* AServer, const QString& ATempFolder, QObject* AParent = nullptr);
  ~TQuarloPortalHTTPServer() override;

  // Listens on AAddress (every address unless given); port 0 takes a free one, a negative
  // port means the configuration's port. False when the port is taken.
  bool Listen(qint32 APort = -1, const QHostAddress& AAddress = QHostAddress(QHostAddress::Any));
  quint16 Port() const;
  void Close();
  TQuarloPortal& Portal() { return FPortal; }

  static constexpr qsizetype MaxHeaderSize = 16 * 1024;

 private:
  void Accept();
  void Read(QTcpSocket* ASocket);

  TGClass_HTTP_Server* FServer;
  TQuarloPortal FPortal;
  std::unique_ptr<QTcpServer> FListener;
};

// The start of the service's HTTP server: with AutostartHTTP set, the portal listener of the
// service's HTTP server on the configured port, page images in ATempFolder; nullptr when
// AutostartHTTP is off, the service has no HTTP server or the port is taken.
std::unique_ptr<TQuarloPortalHTTPServer> StartServiceHTTP(TGClass_QuarloService& AService, const QString& ATempFolder);
