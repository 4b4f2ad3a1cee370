/*
 * Manages the list of web map servers, its entries stored as key=value text in .srv files and the
 * whole list loaded from the registry or downloaded. PrepareFromConfig reads the registry first
 * and offers the download only when the list is still empty. A download passes through memory into
 * a temporary settings object, where the stream is checked and entries without a web address are
 * removed, before the rest moves into the live settings. The base address for the download is
 * shared by the whole process and guarded by a mutex.
 */
#include "gis/map/TG_EGIS_WebServers.h"

#include <QBuffer>
#include <QMutex>
#include <QUrl>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/StringList.h"
#include "config/Quarlo_HTTP.UI.h"
#include "config/Quarlo_HTTPHelper.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {

const QString kSrvFilter = QStringLiteral("Server Config (*.srv)|*.srv");

// Base may be read or written only while Lock is held, as the setter and WebServerListURL do.
struct TListServer {
  QMutex Lock;
  QString Base = QStringLiteral("https://update.quarlo-system.de");
};

TListServer& ListServer() {
  // A function-local static is built on first use, and C++ makes that construction thread-safe.
  static TListServer server;
  return server;
}

// The value of the first line whose key equals AKey without regard to case.
QString KeyValue(const TStringList& AList, const QString& AKey) {
  for (int i = 0; i < AList.Count(); ++i) {
    const QString& line = AList[i];
    // The split is at the first '=', so a value may hold more of them: "URL=a?x=1" gives "a?x=1".
    // Nothing is trimmed, so "URL =a" does not match the key URL.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    if (line.left(eq).compare(AKey, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  // A missing key and a key with nothing after '=' both give an empty string, so callers cannot
  // tell them apart.
  return {};
}

QString ServerTypeText(TEGISLayerType AType) {
  switch (AType) {
    case lt_TMS:
      return QStringLiteral("TMS");
    case lt_WMTS:
      return QStringLiteral("WMTS");
    // Any other layer type is written as WMS, which is also what ServerTypeFromText returns for
    // unknown or empty text.
    default:
      return QStringLiteral("WMS");
  }
}

TEGISLayerType ServerTypeFromText(const QString& AText) {
  if (AText.compare(QStringLiteral("TMS"), Qt::CaseInsensitive) == 0) return lt_TMS;
  if (AText.compare(QStringLiteral("WMTS"), Qt::CaseInsensitive) == 0) return lt_WMTS;
  return lt_WMS;
}

bool WebAddress(const QString& AURL) {
  const QUrl url(AURL);  // tolerant: tile addresses hold "{z}" and the like
  const QString scheme = url.scheme().toLower();
  // The scheme must be http or https and a host must be present, so a relative path or a file
  // address fails.
  return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

}  // namespace

// One entry

QString TGClass_EGIS_WebServerConfig::GetUserClassName() {
  // ExportQuarloClass also uses this name for the suggested file name, so an unnamed entry is
  // offered under the stock text.
  return DisplayName().isEmpty() ? ResStr(1042) : DisplayName();
}

bool TGClass_EGIS_WebServerConfig::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  const auto* entry = QuarloDynCast<TGClass_EGIS_WebServerConfig>(AClass);
  // Both name and address are required; an object of another class counts as valid.
  if (!entry || (!entry->DisplayName().isEmpty() && !entry->URL().isEmpty())) return true;
  ValidInfo.IsValid = false;
  ValidInfo.ErrorNumber = 10811;
  ValidInfo.ErrorMessage = ResStr(10811);
  return false;
}

// The entry is replaced, not merged: a key absent from the list empties its property, and an
// absent Type sets WMS.
void TGClass_EGIS_WebServerConfig::AssignFromKeyValueList(const TStringList& AList) {
  SetDisplayName(KeyValue(AList, QStringLiteral("DisplayName")));
  SetURL(KeyValue(AList, QStringLiteral("URL")));
  SetServerType(ServerTypeFromText(KeyValue(AList, QStringLiteral("Type"))));
}

void TGClass_EGIS_WebServerConfig::AssignToKeyValueList(TStringList& AList) const {
  AList.Clear();
  auto add = [&AList](const char* key, const QString& value) {
    // Empty values are left out, which loses nothing because reading a missing key gives an empty
    // string again.
    if (!value.isEmpty()) AList.Add(QString::fromLatin1(key) + u'=' + value);
  };
  add("DisplayName", DisplayName());
  add("URL", URL());
  add("Type", ServerTypeText(ServerType()));
}

void TGClass_EGIS_WebServerConfig::SaveToSrvFile(const QString& AFileName) const {
  TStringList list;
  AssignToKeyValueList(list);
  list.SaveToFile(AFileName);
}

void TGClass_EGIS_WebServerConfig::LoadFromSrvFile(const QString& AFileName) {
  TStringList list;
  list.LoadFromFile(AFileName);
  AssignFromKeyValueList(list);
}

bool TGClass_EGIS_WebServerConfig::ExportQuarloClass() {
  TFileDialogRequest request;
  request.Filters = QStringList{kSrvFilter};
  request.FileName = GetUserClassName() + QStringLiteral(".srv");
  request.DefaultExt = QStringLiteral("srv");
  // Cancelling the dialog returns false and writes nothing.
  if (!QuarloDialogs().SaveFileName(request)) return false;
  SaveToSrvFile(request.FileName);
  return true;
}

// The collection

QString TGClass_EGIS_WebServerConfigs::GetUserClassName() { return ResStr(3219); }

void TGClass_EGIS_WebServerConfigs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_SpecialButtonSet;
  CollectionOptions.CollectionFrameButton = TCollectionFrameButtons(tcfbtn_Add) | tcfbtn_Insert | tcfbtn_Duplicate |
                                            tcfbtn_Delete | tcfbtn_Up | tcfbtn_Down | tcfbtn_Import | tcfbtn_Export;
  CollectionOptions.CollectionClass = TGClass_EGIS_WebServerConfig::StaticClass();
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

TG_Quarlo* TGClass_EGIS_WebServerConfigs::ImportQuarloClass() {
  TFileDialogRequest request;
  request.Filters = QStringList{kSrvFilter};
  request.DefaultExt = QStringLiteral("srv");
  if (!QuarloDialogs().OpenFileName(request)) return nullptr;
  auto entry = TGClass_EGIS_WebServerConfig::CreateRoot();
  entry->LoadFromSrvFile(request.FileName);
  // The new entry belongs to no collection yet, and release() hands it to the caller, who must
  // take it over. Until then the local pointer owns it, so an exception while loading does not
  // leak it.
  return entry.release();
}

QList<TGClass_EGIS_WebServerConfig*> TGClass_EGIS_WebServerConfigs::Servers() const {
  return ItemsOf<TGClass_EGIS_WebServerConfig>(this).ToList();
}

TGClass_EGIS_WebServerConfig* TGClass_EGIS_WebServerConfigs::AddServer(const QString& AName, TEGISLayerType AType,
                                                                       const QString& AURL) {
  TGClass_EGIS_WebServerConfig* entry = AddItemOf<TGClass_EGIS_WebServerConfig>(this);
  entry->SetDisplayName(AName);
  entry->SetServerType(AType);
  entry->SetURL(AURL);
  return entry;
}

// The settings

QString TGClass_EGIS_WebServerSettings::GetUserClassName() { return ResStr(1545); }

TSTMIdf TGClass_EGIS_WebServerSettings::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return {QString::fromLatin1(StreamID), 1, 0, 1, 0};
}

bool TGClass_EGIS_WebServerSettings::PrepareFromConfig() {
  LoadFromUserRegistry(*this, QString::fromLatin1(RegistrySection), QString::fromLatin1(RegistryValue));
  // A list that already has entries is kept and no question is asked. False is returned on every
  // path, so the result does not show whether a download took place.
  if (EGIS_WebServerConfigs()->ItemCount() > 0) return false;
  if (AskMessageRes(11013, 3189, MsgDlgButtons({mbYes, mbNo}), mbYes, mtConfirmation) == mrYes) DownloadServerList();
  return false;
}

void TGClass_EGIS_WebServerSettings::DownloadServerList() {
  QByteArray body;
  QBuffer buffer(&body);
  buffer.open(QIODevice::WriteOnly);
  TQuarloHTTP http;
  // The size limit has to be set before Get, since it applies to the transfer that Get starts.
  http.Helper().SetMaxDownloadSize(MaxListSize);
  http.Get(5562, WebServerListURL(), &buffer);
  // Reached only when Get returns normally; an exception from it leaves the current list
  // untouched.
  AssignDownloadedList(body);
}

void TGClass_EGIS_WebServerSettings::AssignDownloadedList(const QByteArray& body) {
  // The list goes into a new object first: a damaged or foreign stream raises there and
  // leaves these settings as they were.
  TQuarloStream stream(body);
  auto downloaded = TGClass_EGIS_WebServerSettings::CreateRoot();
  qint16 oldID = 0;
  // The stream is checked against this class's own identification before anything is loaded from
  // it.
  stream.CheckStream(downloaded->GetStmIdf(oldID));
  // Back to the start, so that loading reads the stream from its first byte whatever the check has
  // consumed.
  stream.SetPosition(0);
  downloaded->LoadQuarloClassFromStream(stream);
  TGClass_EGIS_WebServerConfigs* list = downloaded->EGIS_WebServerConfigs();
  // Servers() returns a separate list of pointers made before the loop, so freeing items from the
  // collection does not disturb the iteration.
  for (TGClass_EGIS_WebServerConfig* entry : list->Servers())
    if (!WebAddress(entry->URL())) list->FreeCollectionItem(entry);  // only web addresses become map layers
  // The entries must be moved out because the temporary object that holds them is destroyed when
  // this function ends.
  EGIS_WebServerConfigs()->MoveCollectionItems(list);
}

// The address is stored as given; trailing slashes are removed only when WebServerListURL reads
// it.
void SetWebServerListServer(const QString& ABaseURL) {
  QMutexLocker lock(&ListServer().Lock);
  ListServer().Base = ABaseURL;
}

QString WebServerListURL() {
  QMutexLocker lock(&ListServer().Lock);
  // The work is done on a copy, so the stored address keeps its slashes. A base ending in "//"
  // loses both, and the path appended below brings exactly one.
  QString base = ListServer().Base;
  while (base.endsWith(u'/')) base.chop(1);
  return base + QStringLiteral("/quarlo/wms.lst");
}
