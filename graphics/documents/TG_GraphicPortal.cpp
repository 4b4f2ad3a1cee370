// Portal requests on a layout: the request text into the document's state, the request's
// data into the frames, and the answers: the page body with its image map, the image, the
// page count, report data and element texts.
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "graphics/documents/TG_GraphicServices.h"
#include "base/StringList.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/documents/TG_PortalLinkOpen.h"
#include "graphics/pages/TG_PortalData.h"
#include "objectmodel/Quarlo.ClassIDs.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_GQSingleQuery.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"

namespace {

// The automation error codes of the portal: the layout did not load, no data, no database.
constexpr qint32 kAutomationNoDatabase = 6;

// The database is looked up in the application's list by the name, user and password of the
// request. Whichever step fails, the code 6 is left in LastAutomationError of G before the
// exception goes on, so a caller that sees just the code can still tell a database failure from a
// layout failure.
TGClass_Database* RequestDatabase(TGClass_Graphic& G, const TQO_PortalData& D) {
  try {
    TGClass_QuarloApplication* app = QuarloApplicationInstance();
    TGClass_Databases* list = app ? app->GetDatabases() : nullptr;
    if (!list) throw EQuarloError::CreateResFmt(2465, {D.DataBase}, EC_QXO_Error);
    return list->WebServiceDataBaseNeeded(D.DataBase, D.UserName, D.Password);
  } catch (...) {
    G.LastAutomationError = kAutomationNoDatabase;
    throw;
  }
}

// The selector lines of the request first become the parameters of the document's quick-view
// classes, and QView_AllParamsToGraphic then carries them into the drawing. Setting them without
// the second call would leave the graphic on its former selection.
void ApplySelectors(TGClass_Graphic& G, const TQO_PortalData& D) {
  TStringList lines;
  for (const QString& line : D.QLConfigs) lines.Add(line);
  G.GetQVConfig()->GetGraphicQVClasses()->SetPortalParams(lines);
  G.QView_AllParamsToGraphic();
}

}  // namespace

// A layout has its frames cleared and filled anew from the request's database; a document that is
// no layout keeps its content and at most gets new query parameters. The result is true only when
// a multi-object frame was filled, so a layout with none but single-object frames yields false.
bool TGClass_Graphic::PORTAL_DataToLayout(TQO_PortalData& PortalData) {
  EXCEPTION_ClearStack();
  const QList<TGClass_ObjectFrame*> frames = TopLevelObjectFrames(GetGraphicObjects());
  bool result = false;
  if (IsLayout()) {
    for (TGClass_ObjectFrame* f : frames) f->DATA_Clear(true);
    // The selectors are set before the frames run their queries in this branch, whereas the other
    // branch applies them after the refresh. Keep them ahead of the loop, so that the frames are
    // calculated with the request's selection.
    ApplySelectors(*this, PortalData);
    for (TGClass_ObjectFrame* f : frames) {
      const bool multi = QuarloDynCast<TGClass_MObjectFrame>(f) != nullptr;
      // With neither object ids in the request nor queries of its own, a multi-object frame has
      // nothing to fetch. It stays cleared, asks for no database and does not count for the
      // result.
      if (multi && PortalData.ObjectIDs.isEmpty() && f->FrameQueries()->Count() == 0) continue;
      if (multi) result = true;
      TGClass_Database* db = RequestDatabase(*this, PortalData);
      // A scale of 0 or less means that the request names none, and the frame keeps its own. It is
      // set ahead of the query and the calculation of the draw elements, which would otherwise
      // work with the old scale.
      if (PortalData.Scale > 0)
        if (TGClass_ScaleParams* scale = f->INFO_GetScaleParams()) scale->SetScale(quint16(PortalData.Scale));
      f->DATA_ExecuteMasterFrameQuery(db, &PortalData);
      f->DATA_ConnectAndCalcDrawElements();
    }
  } else {
    // Without portal queries the frames are not refreshed and keep the data they hold. With them,
    // the parameters must reach the frame's queries before DATA_Refresh runs.
    if (!PortalData.PortalQueries.empty())
      for (TGClass_ObjectFrame* f : frames) {
        f->DATA_PortalParamsToFrameQueries(&PortalData);
        f->DATA_Refresh(false);
      }
    ApplySelectors(*this, PortalData);
  }
  // Errors gathered on the stack while the frames were worked on are raised together here, after
  // the loops, as one list. The stack is cleared on entry so that errors of an earlier request do
  // not fail this one.
  if (!ExceptionStack.isEmpty()) throw EQuarloError::CreateList(ExceptionStack);
  SetGRLPagesC();
  return result;
}

// Reads the first multi-object frame and then returns, so further ones add nothing. The ids are
// appended in the frame's object order, and what the list held before is kept.
void TGClass_Graphic::PORTAL_GetMFrameObjectIDs(QStringList& ObjectIDs) {
  for (TGClass_ObjectFrame* f : TopLevelObjectFrames(GetGraphicObjects())) {
    if (!QuarloDynCast<TGClass_MObjectFrame>(f)) continue;
    for (qint32 i = 0; i < f->GetDATA_ObjectCount(); ++i) {
      qint32 type = 0;
      QString invid, mesInvid;
      f->GetDATA_ObjectInfo(i, type, invid, mesInvid);
      ObjectIDs.append(invid);
    }
    return;
  }
}

// --- the request text into the document -----------------------------------------------------

namespace {

constexpr qint32 kAutomationLayoutNotLoaded = 4;
constexpr qint32 kAutomationNoData = 5;
constexpr quint16 QX_CSVFileFilter = 4690;
// A Resolution in the request's Params counts only from 50 to 5000. The upper limit also caps the
// image size in PORTAL_ProduceImage and the page size in PORTAL_GetPageSizeForPortalResolution.
constexpr qint32 kMinPortalResolution = 50;
constexpr qint32 kMaxPortalResolution = 5000;

// Text for an HTML attribute or element.
QString HtmlEscaped(const QString& AText) { return AText.toHtmlEscaped(); }

// AOk tells a value that was read from one that was defaulted: " 12 " gives 12 with true, while an
// empty text, "12px" or a number too large for 32 bits gives ADefault with false. Ranges are left
// to the caller.
qint32 IntOr(const QString& AText, qint32 ADefault, bool& AOk) {
  const qint32 v = AText.trimmed().toInt(&AOk);
  return AOk ? v : ADefault;
}

}  // namespace

// The list is handed out by reference so that the program can fill it. As long as it is empty,
// PortalLayoutFile finds nothing and a service request can load no layout.
QStringList& PortalLayoutFolders() {
  static QStringList folders;
  return folders;
}

// The name is decoded before it is tested, so "%2E%2E%2Fa" is seen as "../a" and refused. Two dots
// are refused anywhere, which also rules out a name such as "a..b".
bool IsPlainPortalLayoutName(const QString& AName) {
  const QString name = QUrl::fromPercentEncoding(AName.toUtf8()).trimmed();
  return !(name.isEmpty() || name == u"." || name.contains(u"..") || name.contains(u'/') || name.contains(u'\\') ||
           name.contains(u':') || name.contains(QChar(0)));
}

// The folders are tried in their order and the first one holding the file wins. The name is used
// with the extension it came with, none being added. An empty result stands for a refused name as
// well as for a file not found.
QString PortalLayoutFile(const QString& AName) {
  if (!IsPlainPortalLayoutName(AName)) return {};
  const QString name = QUrl::fromPercentEncoding(AName.toUtf8()).trimmed();
  for (const QString& folder : PortalLayoutFolders()) {
    if (folder.isEmpty()) continue;
    // A symbolic link of the folder that leads out of it names no layout of the folder.
    const QString root = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist; such an entry is passed over,
    // since an empty root would make the search relative to the working directory.
    if (root.isEmpty()) continue;
    const QFileInfo file(QDir(root).filePath(name));
    if (!file.isFile()) continue;
    const QString canonical = file.canonicalFilePath();
    // The resolved file must lie directly in the resolved folder. With the root /lay, a link
    // /lay/a.QLO to /lay/b.QLO passes, while one to /other/b.QLO has the parent /other and is
    // skipped, and the search goes on in the next folder.
    if (!canonical.isEmpty() && QFileInfo(canonical).absolutePath() == root) return file.absoluteFilePath();
  }
  return {};
}

// Brings the document into the state the request describes: load the layout if wanted, set page,
// resolution and addresses in LinkMapItems, then fill the frames. The data must come last, because
// loading replaces the document's content. Nothing is rendered here; the PORTAL_Produce and page
// methods read the state afterwards.
void TGClass_Graphic::PORTAL_PrepareLayout(const QString& ARequestParams, bool ALoadLayout, bool AClientRequest,
                                           TPortalLayoutSource ASource) {
  TExtMemIniFile ini{QString()};
  ini.SetStringsFromString(ARequestParams);
  const QString params = QStringLiteral("Params");
  const bool service = ASource == TPortalLayoutSource::ServiceRequest;
  if (service) PortalServiceDocument = true;
  if (ALoadLayout) {
    const QString name = ini.ReadString(params, QStringLiteral("LAYOUT"), QString());
    try {
      // A web request names its layout only by plain name inside the portal's folders; a
      // local caller gives the full file name of its own layout.
      if (service && !IsPlainPortalLayoutName(name))
        throw EQuarloError::CreateResFmt(QX_PortalLayoutNameRefused, {name}, EC_WebRequestError);
      const QString file = service ? PortalLayoutFile(name) : (QFileInfo(name).isFile() ? name : QString());
      if (file.isEmpty()) throw EQuarloError::CreateResFmt(QX_StreamFileDoesNotExist, {name}, EC_WebRequestError);
      LoadFromFileExt(file);
    } catch (...) {
      // A refused name, a missing file and a failed load all end in the same code 4; the exception
      // itself tells them apart.
      LastAutomationError = kAutomationLayoutNotLoaded;
      throw;
    }
  }
  // Service has to be read first, as the image address below is built from it.
  LinkMapItems->Service = ini.ReadString(params, QStringLiteral("Service"), QString());
  LinkMapItems->ServiceQuery = ini.ReadString(params, QStringLiteral("ServiceQuery"), QString());
  // The service names the image by the document's own temporary file, never by the request.
  LinkMapItems->ImageURL = LinkMapItems->Service + QStringLiteral("/getportalfile?FILE=") +
                           QString::fromUtf8(QUrl::toPercentEncoding(ExtractFileName(LinkMapItems->TmpImageFileName)));
  bool ok = false;
  // A missing or unreadable page number becomes 1, as does 0 or a negative one. A number beyond
  // the last page is not limited here; SetActiveGraphPage deals with it later.
  const qint32 page = IntOr(ini.ReadString(params, QStringLiteral("PageNumber"), QString()), 1, ok);
  LinkMapItems->PageNumber = page < 1 ? 1 : page;
  // The document's web setting is the default, and a request value outside the limits is ignored
  // rather than clamped: with 1200 configured, 800 is taken, but 6000 leaves 1200.
  LinkMapItems->Resolution = GetGraphicExtConfig()->WebConfig()->Resolution();
  const QString resolution = ini.ReadString(params, QStringLiteral("Resolution"), QString());
  const qint32 r = IntOr(resolution, 0, ok);
  if (ok && r >= kMinPortalResolution && r <= kMaxPortalResolution) LinkMapItems->Resolution = r;
  TQO_PortalData data;
  data.InitFromParams(ini);
  data.ClientCall = AClientRequest;
  PORTAL_DataToLayout(data);
}

// Answers from the document as it stands, so PORTAL_PrepareLayout has to run before it if the
// request's data is to show. The variant holds a number when RESULTTYPE is PageCount and the image
// data otherwise.
QVariant TGClass_Graphic::PORTAL_ProduceImage(const QString& RequestParams) {
  TExtMemIniFile ini{QString()};
  ini.SetStringsFromString(RequestParams);
  const qint32 pages = GetGraphicPage()->PageInformation.PageCount;
  if (SameText(ini.ReadString(QStringLiteral("Params"), QStringLiteral("RESULTTYPE"), QString()), u"PageCount"))
    return QVariant(pages);
  bool ok = false;
  const qint32 type = IntOr(ini.ReadString(QStringLiteral("Image"), QStringLiteral("ImageType"), QString()), 11, ok);
  qint32 resolution = IntOr(ini.ReadString(QStringLiteral("Image"), QStringLiteral("Resolution"), QString()), 1000, ok);
  // Unlike the resolution in PORTAL_PrepareLayout, this one is brought into range: 0 or less
  // becomes 1000, and 9000 becomes 5000.
  if (resolution < 1) resolution = 1000;
  resolution = qMin(resolution, kMaxPortalResolution);
  const qint32 compression =
      IntOr(ini.ReadString(QStringLiteral("Image"), QStringLiteral("Compression"), QString()), 70, ok);
  const qint32 page = IntOr(ini.ReadString(QStringLiteral("Params"), QStringLiteral("PageNumber"), QString()), 1, ok);
  return QVariant(GetImageData(QString(), type, resolution, compression, page, pages));
}

// Yields the text of the first element of that name. False means that no name was given or no
// element was found, and AResultText is then left as it was.
bool TGClass_Graphic::PORTAL_ProduceText(const QString& RequestParams, QString& AResultText) {
  TExtMemIniFile ini{QString()};
  ini.SetStringsFromString(RequestParams);
  const QString name = ini.ReadString(QStringLiteral("Params"), QStringLiteral("ElementName"), QString());
  if (name.isEmpty()) return false;
  TQuarloPtr<TG_Quarlo> found = TG_Quarlo::CreateRoot();
  // The elements collected still belong to the document and are only lent to the list. The guard
  // is declared after the list and therefore ends before it, so keep the two in this order.
  const TQuarloBorrowedItems borrow(found.get());
  for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(GetGraphicObjects()))
    e->FindElementsByName(name, found.get());
  auto* first = QuarloDynCast<TGClass_GraphicElementar>(found->CollectionItemClass(0));
  if (!first) return false;
  AResultText = first->PORTAL_RenderText();
  return true;
}

// Works on a temporary document of its own, which is released on return; of this document only
// LastAutomationError changes. The rows come from the report of the first top-level frame, and
// reports in other frames are not looked at.
QByteArray TGClass_Graphic::PORTAL_ProduceData(const QString& RequestParams, bool SaveAsFile,
                                               TPortalLayoutSource ASource) {
  TQuarloPtr<TGClass_Graphic> layout = TGClass_Graphic::CreateRoot();
  try {
    layout->PORTAL_PrepareLayout(RequestParams, true, SaveAsFile, ASource);
  } catch (...) {
    // The caller reads the code of the failure from this document.
    LastAutomationError = layout->LastAutomationError;
    throw;
  }
  TStringList lines;
  const QList<TGClass_ObjectFrame*> frames = TopLevelObjectFrames(layout->GetGraphicObjects());
  if (!frames.isEmpty())
    // The report is a member of the frame (the frame is the group searched, not its owner).
    if (auto* report = dynamic_cast<IQuarloReportResults*>(frames.first()->FIND_ElementByIdent(QLOT_DrawReport, QString()))) {
      const QChar separator = FormatSettings().ListSeparator;
      const auto line = [&](const QStringList& ATexts) {
        QStringList fields;
        for (QString field : ATexts) {
          // A field holding the separator, a quote or a line feed would break the row apart, so it
          // is quoted. The inner quotes are doubled before the outer ones are added: with ";" as
          // separator, a;"b becomes "a;""b".
          if (field.contains(separator) || field.contains(u'"') || field.contains(u'\n')) {
            field.replace(u'"', QStringLiteral("\"\""));
            field = u'"' + field + u'"';
          }
          fields.append(field);
        }
        return fields.join(separator);
      };
      // The caption line heads the rows; a report without captions has none (an empty line
      // would make an answer of a report without rows).
      const QStringList captions = report->Report_GetColumnCaptions();
      if (!captions.isEmpty()) lines.Add(line(captions));
      for (const QStringList& row : report->Report_GetContentRows()) lines.Add(line(row));
    }
  // Reached without a frame, without a report or with a report that gives neither captions nor
  // rows. A caption line alone counts as data and is returned.
  if (lines.Count() == 0) {
    LastAutomationError = kAutomationNoData;
    throw EQuarloError::CreateRes(4614, EC_LayoutEngine_Error);
  }
  // The file is written by the dialog's choice and the result is empty either way, so the caller
  // cannot tell a saved file from a cancelled dialog by it.
  if (SaveAsFile) {
    QString fileName;
    if (SaveFileDialogFilter(ResStr(QX_CSVFileFilter), fileName, QStringLiteral("ExportExcelReports"), false))
      lines.SaveToFile(fileName);
    return {};
  }
  return lines.Text().toUtf8();
}

// The answer comes from the request text alone; the state of this document plays no part.
bool TGClass_Graphic::PORTAL_ObjectIsSelectedQOMObject(const QString& RequestParams) {
  TQO_PortalData data;
  return data.ObjectIsSelectedQOMObject(RequestParams);
}

// --- the portal page --------------------------------------------------------------------------

TWO_System TGClass_Graphic::PortalWorld(qint32 W, qint32 H) {
  // The one mapping between the page and an image of W by H pixels. The link map and the text
  // blocks both use it, so they fit the same image only if they are made with the same W and H.
  return TWO_System(0, GetPageSizeY(), GetPageSizeX(), 0, 0, H, W, 0, true, Center);
}

void TGClass_Graphic::PORTAL_SetLinkMapParams() {
  TGClass_QLGraphicWebConfig* web = GetGraphicExtConfig()->WebConfig();
  LinkMapItems->Resolution = web->Resolution();
  LinkMapItems->ImageType = web->PortalImageType();
}

// Rebuilds the map from scratch for an image of W by H pixels. With the portal switched off the
// old items are still removed, so the map ends up empty instead of outdated.
void TGClass_Graphic::PORTAL_GetLinkMap(qint32 W, qint32 H) {
  while (LinkMapItems->Count() > 0) LinkMapItems->AtFree(LinkMapItems->Count() - 1);
  // The item found last may be one of those just freed, so the pointer must not outlive them.
  LinkMapItems->FoundedItem = nullptr;
  if (!GetPortalEnabled()) return;
  PORTAL_SetLinkMapParams();
  const TWO_System world = PortalWorld(W, H);
  for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(GetGraphicObjects()))
    e->PORTAL_GetLinkMap(world, LinkMapItems.get());
}

// Searches the map as it was last built, so PORTAL_GetLinkMap must have run for the current page.
// The item returned belongs to LinkMapItems and is gone with the next rebuild.
TGClass_LinkMapItem* TGClass_Graphic::PORTAL_FindLinkItem(const TWO_System& World, const QPoint& AMousePos) {
  const QPoint p(RoundToInt32(World.ConXW(AMousePos.x())), RoundToInt32(World.ConYW(AMousePos.y())));
  return LinkMapItems->FindItem(p);
}

QString TGClass_Graphic::PORTAL_RenderDivs(qint32 W, qint32 H) {
  QString out;
  const TWO_System world = PortalWorld(W, H);
  for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(GetGraphicObjects()))
    out += e->PORTAL_RenderDiv(world);
  return out;
}

void TGClass_Graphic::PORTAL_GetPageSizeForPortalResolution(qint32& PortalW, qint32& PortalH) {
  // The setting is held between 1 and 5000 so that neither 0 nor an excessive value reaches the
  // size calculation. The dpm it also delivers is not needed here.
  const qint32 r = qBound(1, qint32(GetGraphicExtConfig()->WebConfig()->Resolution()), kMaxPortalResolution);
  qint32 dpm = 0;
  GetMaxExtendSize(r, PortalW, PortalH, dpm);
}

// Builds the BODY with the image, its link map and the text blocks over it. All three take the
// same W and H, otherwise links and texts would drift away from the picture. The page shown is
// LinkMapItems->PageNumber, so the request must have been prepared first.
QString TGClass_Graphic::PORTAL_GetPortalPageBody(qint32 W, qint32 H, TGClass_LinkMapItems* StaticPages) {
  TGClass_QLGraphicWebConfig* web = GetGraphicExtConfig()->WebConfig();
  const QString crlf = QStringLiteral("\r\n");
  QString body;
  if (web->RefreshIntervall() > 0)
    body += QStringLiteral("<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"%1\">").arg(web->RefreshIntervall()) + crlf;
  // The colour has red in its lowest byte and HTML wants red first, so the bytes are written from
  // low to high: 0x00FF8000 gives #0080FF. The width of 2 with zero filling keeps six digits for
  // dark colours.
  const quint32 c = quint32(web->BKColor());
  body += QStringLiteral("<BODY BGCOLOR=#%1%2%3>")
              .arg(c & 0xFF, 2, 16, QChar(u'0'))
              .arg((c >> 8) & 0xFF, 2, 16, QChar(u'0'))
              .arg((c >> 16) & 0xFF, 2, 16, QChar(u'0'))
              .toUpper() +
          crlf;
  const QString align = web->ImageAlign() == 1 ? QStringLiteral("LEFT")
                        : web->ImageAlign() == 3 ? QStringLiteral("RIGHT")
                                                 : QStringLiteral("CENTER");
  SetActiveGraphPage(LinkMapItems->PageNumber);  // writes back the page used, rebuilds the full-page map
  // The page has to be active before this call, as the map is made from its elements. It also
  // replaces the full-page map by one in the pixels of this image, which GetHTML then writes out.
  PORTAL_GetLinkMap(W, H);
  const QString map = LinkMapItems->GetHTML(StaticPages, true);
  body += map;
  body += QStringLiteral("<DIV ALIGN=") + align + u'>' + crlf;
  body += QStringLiteral("  <DIV STYLE=\"POSITION:RELATIVE;WIDTH:%1px;HEIGHT:%2px;\">").arg(W).arg(H) + crlf;
  // The address begins with the Service text of the request, so it is escaped before it goes into
  // the attribute.
  body += QStringLiteral("  <IMG SRC=\"") + HtmlEscaped(LinkMapItems->ImageURL) + QStringLiteral("\" ALT=\"\" ") +
          QStringLiteral("WIDTH=\"%1\" HEIGHT=\"%2\" BORDER=\"0\"").arg(W).arg(H);
  if (!map.isEmpty()) body += QStringLiteral(" USEMAP=\"#LinkMap\"");
  body += u'>' + crlf;
  // The blocks are placed inside the relatively positioned DIV of the image's size, so they have
  // to be added before it is closed.
  body += PORTAL_RenderDivs(W, H);
  body += QStringLiteral("  </DIV>") + crlf + QStringLiteral("</DIV>") + crlf + QStringLiteral("</BODY>") + crlf;
  return body;
}

// --- portal links on the desktop ------------------------------------------------------------

namespace {

// A plain name of a request (decoded from the URL form): empty when it holds a folder, a
// drive, a separator or "..".
QString PlainRequestName(const QString& AValue) {
  // Decoding comes before the test, so that "%2F" counts as a separator just like "/".
  const QString name = QUrl::fromPercentEncoding(AValue.toUtf8()).trimmed();
  if (name.contains(u"..") || name.contains(u'/') || name.contains(u'\\') || name.contains(u':') ||
      name.contains(QChar(0)))
    return {};
  return name;
}

// The value of the first URL parameter of that name (exact name).
QString UrlParam(const QStringList& ALines, const QString& AName) {
  // The value runs from the first "=" to the end: "x=a=b" gives "a=b" for x. It is returned
  // undecoded, and a missing parameter cannot be told from one with an empty value.
  for (const QString& line : ALines) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0 && line.left(eq) == AName) return line.mid(eq + 1);
  }
  return {};
}

}  // namespace

// The first top-level group with a database decides for the whole document. The caller does not
// own the pointer, and nullptr means that no group is connected.
TG_Quarlo* TGClass_Graphic::PORTAL_ClientGetDBFromLayout() {
  for (TGClass_GraphicGroup* g : ItemsOf<TGClass_GraphicGroup>(GetGraphicObjects()))
    if (TG_Quarlo* db = g->GetDATA_Database()) return db;
  return nullptr;
}

// Turns a link of the map into the same sectioned text that PORTAL_PrepareLayout reads, so a click
// on the desktop can be run without the service. Lines are appended to JumpItem.RequestParams, so
// pass a fresh item. A plain web address gets its type and URL but no lines.
void TGClass_Graphic::PORTAL_ClientPrepareRequest(TGClass_LinkMapItem* LinkMapItem, TQO_LinkJumpItem& JumpItem) {
  const QString url = LinkMapItem->FullURL();
  JumpItem.URL = url;
  JumpItem.ClientJumpPageNumber = LinkMapItem->ClientJumpPageNumber();
  const qsizetype question = url.indexOf(u'?');
  // The part up to and including the question mark selects the type: "x/y?LAYOUT=A" is judged by
  // "x/y?", and "LAYOUT=A" remains as the query.
  JumpItem.LinkType = question < 0 ? glinkt_GoToURL : TQO_LinkJumpItem::LinkTypeOfPath(url.left(question + 1));
  if (JumpItem.LinkType == glinkt_GoToURL) return;
  const QString query = url.mid(question + 1);
  const QStringList lines = query.split(u'&');
  QStringList& r = JumpItem.RequestParams;
  r << QStringLiteral("[Params]") << QStringLiteral("ServiceQuery=") + query;
  // Inside a layout list the bare name identifies the layout; otherwise it is a file beside this
  // document, so "Plan" becomes Plan.QLO in its folder. A refused or missing name gives an empty
  // target.
  auto layoutTarget = [&] {
    const QString name = PlainRequestName(UrlParam(lines, QStringLiteral("LAYOUT")));
    if (name.isEmpty()) return QString();
    return IsInLayoutList() ? name : ExtractFilePath(FClassFileName) + name + QStringLiteral(".QLO");
  };
  switch (JumpItem.LinkType) {
    case glinkt_GetPortalPage: {
      const QString layout = layoutTarget();
      bool ok = false;
      qint32 page = UrlParam(lines, QStringLiteral("PageNumber")).toInt(&ok);
      if (!ok) page = 1;
      r << QStringLiteral("EXECUTE=ProducePortalPage") << QStringLiteral("LAYOUT=") + layout
        << QStringLiteral("PageNumber=%1").arg(page) << QStringLiteral("Resolution=1000")
        << QStringLiteral("Compression=70");
      // From here on URL holds the target instead of the link's address. PORTAL_CheckGraphic
      // relies on this when it looks for the file or the entry in the layout list.
      JumpItem.URL = layout;
      break;
    }
    case glinkt_GetPortalReport: {
      const QString name = PlainRequestName(UrlParam(lines, QStringLiteral("LAYOUTLIST")));
      const QString list = name.isEmpty() ? QString() : GetGraphSourceFolder() + name + QStringLiteral(".QLL");
      r << QStringLiteral("EXECUTE=ProducePortalReport") << QStringLiteral("LAYOUTLIST=") + list
        << QStringLiteral("REPORTNAME=") + UrlParam(lines, QStringLiteral("REPORTNAME"))
        << QStringLiteral("RESULTTYPE=FileName");
      JumpItem.URL = list;
      break;
    }
    case glinkt_ShowDocument: {
      const QString document = UrlParam(lines, QStringLiteral("DOCUMENT"));
      r << QStringLiteral("EXECUTE=ShowDocument") << QStringLiteral("DOCUMENT=") + document;
      JumpItem.URL = document;
      break;
    }
    default: {  // glinkt_GetPortalData
      const QString layout = layoutTarget();
      r << QStringLiteral("EXECUTE=ProducePortalData") << QStringLiteral("LAYOUT=") + layout
        << QStringLiteral("Dataformat=") + UrlParam(lines, QStringLiteral("Dataformat"));
      JumpItem.URL = layout;
      break;
    }
  }
  if (TG_Quarlo* db = PORTAL_ClientGetDBFromLayout()) {
    // The user and password of the connection settings, as the service's request carries
    // them (empty unless the settings keep them); the request stays in memory.
    QString user, password;
    if (auto* database = QuarloDynCast<TGClass_Database>(db))
      if (TQXOBASDatabase* link = database->QXODatabase())
        if (TGClass_DatabaseSettings* settings = link->DatabaseSettings()) {
          user = settings->UserName();
          password = settings->Password();
        }
    r << QStringLiteral("[Database]") << QStringLiteral("Name=") + db->GetPVString(1)
      << QStringLiteral("Username=") + user << QStringLiteral("Password=") + password;
  }
  // The remaining parameters are sorted into sections by how they begin, with case respected:
  // "ObjectID1=7&Query1=a" gives [Objects] with ObjectID1=7 and [QueryParams] with Query1=a. A
  // section without lines gets no header.
  for (const auto& [header, prefix] : {std::pair{"[Objects]", "ObjectID"}, std::pair{"[QueryParams]", "Query"},
                                       std::pair{"[QLConfigs]", "QLConfig"}}) {
    QStringList section;
    for (const QString& line : lines)
      if (line.startsWith(QLatin1StringView(prefix))) section.append(line);
    if (section.isEmpty()) continue;
    r << QLatin1StringView(header);
    r << section;
  }
}

// Opens the address in the system's way only for a plain web link with scheme http or https and a
// host. Links to portal pages, other schemes and malformed addresses return false and open
// nothing.
bool PORTAL_ClientOpenURL(const TQO_LinkJumpItem& AJumpItem) {
  if (AJumpItem.LinkType != glinkt_GoToURL) return false;
  // Strict mode makes a malformed address invalid, where the tolerant default would try to repair
  // it.
  const QUrl url(AJumpItem.URL.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) return false;
  QuarloDialogs().OpenUrl(url);
  return true;
}

// The request is applied to this open document; its LAYOUT line is not read, since nothing is to
// be loaded. PORTAL_PrepareLayout stores the page number, so the page can be activated only after
// it.
void TGClass_Graphic::PORTAL_ClientExecuteRequest(const QStringList& RequestParams) {
  PORTAL_PrepareLayout(RequestParams.join(QStringLiteral("\r\n")), false, true);
  SetActiveGraphPage(LinkMapItems->PageNumber);
}

// The first single-object frame is preferred even if a multi-object frame comes before it; the
// first multi-object frame serves only when there is no single one. Names are appended, and
// without either frame the list stays unchanged.
void TGClass_Graphic::PORTAL_GetFrameQueryNames(QStringList& QueryNames) {
  TGClass_ObjectFrame* frame = nullptr;
  const QList<TGClass_ObjectFrame*> frames = TopLevelObjectFrames(GetGraphicObjects());
  for (TGClass_ObjectFrame* f : frames)
    if (QuarloDynCast<TGClass_SObjectFrame>(f)) {
      frame = f;
      break;
    }
  if (!frame)
    for (TGClass_ObjectFrame* f : frames)
      if (QuarloDynCast<TGClass_MObjectFrame>(f)) {
        frame = f;
        break;
      }
  if (!frame) return;
  for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(frame->FrameQueries())) QueryNames.append(q->QueryName());
}

namespace {

// The layout ALayoutName of the folder, loaded; nullptr when there is no such file.
TQuarloPtr<TGClass_Graphic> LoadNeighbourLayout(const QString& AFolder, const QString& ALayoutName) {
  if (AFolder.isEmpty() || ALayoutName.isEmpty()) return nullptr;
  // The file is found whatever the case of its name, so links keep working on file systems that
  // respect case. A missing file gives nullptr, whereas an error while loading passes on as an
  // exception.
  const QString file = FindFileNameCaseInsensitive(AFolder, ALayoutName + QStringLiteral(".QLO"));
  if (file.isEmpty() || !QFileInfo(file).isFile()) return nullptr;
  TQuarloPtr<TGClass_Graphic> layout = TGClass_Graphic::CreateRoot();
  layout->LoadFromFileExt(file);
  return layout;
}

}  // namespace

void TGClass_Graphic::PORTAL_GetLayoutQueryTree(const QString& ALayoutName, TG_Quarlo* ATree) {
  auto* tree = QuarloDynCast<TGClass_QuarloTree>(ATree);
  // The document's file: its own, or that of the layout list holding it.
  if (!tree || GetGraphSourceFileName().isEmpty()) return;
  TQuarloPtr<TGClass_Graphic> layout = LoadNeighbourLayout(GetGraphSourceFolder(), ALayoutName);
  if (!layout) return;
  // The other layout is loaded just to read its query names and is released on return, so the tree
  // receives texts and no references into it.
  QStringList names;
  layout->PORTAL_GetFrameQueryNames(names);
  names.sort(Qt::CaseInsensitive);
  TGClass_QuarloTreeNode* root = tree->AddNameDescriptorNode(nullptr, 2991, GetGraphSourceFolder(), 260, nullptr);
  for (const QString& name : names) tree->AddNameDescriptorNode(root, name, name, 90, nullptr);
}

// Each quick-view class of the neighbouring layout adds a pair of its caption and image number. A
// class named Demo with id 12 and no image of its own becomes "Demo [12]" with image 1.
void TGClass_Graphic::PORTAL_GetLayoutSelectorList(const QString& ALayoutName, QList<std::pair<QString, qint32>>& AList) {
  if (GetGraphSourceFileName().isEmpty()) return;
  TQuarloPtr<TGClass_Graphic> layout = LoadNeighbourLayout(GetGraphSourceFolder(), ALayoutName);
  if (!layout) return;
  for (quint16 id : layout->GetQVConfig()->GetGraphicQVClasses()->QVClassIDs()) {
    QString name;
    qint32 image = -1;
    if (!GetQuarloClassDisplayInfo(id, name, image)) continue;  // no quick-view class of that id
    AList.append({name + QStringLiteral(" [") + QString::number(id) + u']', image < 0 ? 1 : image});
  }
}

// Collects findings as pairs of lines, the link's address and then the text. Links are taken from
// LinkMapItems as they stand, so the map must have been built for the page to be checked. Without
// a database one line is written and the check ends.
void TGClass_Graphic::PORTAL_CheckGraphic(TStringList& Protocol) {
  if (!PORTAL_ClientGetDBFromLayout()) {
    Protocol.Add(QStringLiteral("- ") + ResStr(1582));
    return;
  }
  for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(GetGraphicObjects())) e->PORTAL_CheckGraphic(Protocol);
  auto finding = [&](const QString& AURL, const QString& AText) {
    Protocol.Add(AURL);
    Protocol.Add(QStringLiteral("- ") + AText);
  };
  for (TGClass_LinkMapItem* item : LinkMapItems->Items()) {
    TQO_LinkJumpItem jump;
    PORTAL_ClientPrepareRequest(item, jump);
    const bool layoutLink = jump.LinkType == glinkt_GetPortalPage || jump.LinkType == glinkt_GetPortalData;
    // In a layout list the target is a name to look up in that list; a report target is a file
    // path in both cases and goes to the file test below.
    if (layoutLink && IsInLayoutList()) {
      if (!HasLayoutInLayoutList(jump.URL)) finding(item->FullURL(), ResStrFmt(3304, {jump.URL}));
    } else if ((layoutLink || jump.LinkType == glinkt_GetPortalReport) && !QFileInfo(jump.URL).isFile()) {
      finding(item->FullURL(), ResStrFmt(QX_StreamFileDoesNotExist, {jump.URL}));
    }
    // The exception is caught per link, so a request that cannot be read or a target that fails to
    // load adds its message to the protocol and the next link is still checked.
    try {
      TQO_PortalData data;
      data.InitFromRequestString(jump.RequestParams.join(QStringLiteral("\r\n")));
      // The target is loaded only if the link passes queries, as loading is the costly step. Each
      // query name must match one of the target frame's names exactly, including case, or it is
      // reported.
      if (layoutLink && !data.PortalQueries.empty()) {
        TQuarloPtr<TGClass_Graphic> target = TGClass_Graphic::CreateRoot();
        target->LoadFromFileExt(jump.URL);
        QStringList names;
        target->PORTAL_GetFrameQueryNames(names);
        for (const auto& q : data.PortalQueries)
          if (!names.contains(q->QueryName)) finding(item->FullURL(), ResStrFmt(20122, {q->QueryName}));
      }
    } catch (const std::exception& e) {
      Protocol.Add(item->FullURL());
      Protocol.Add(QString::fromUtf8(e.what()));
    }
  }
}
