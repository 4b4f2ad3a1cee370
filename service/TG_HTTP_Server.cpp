/*
 * Serves the configuration tree of the service's HTTP server: web administration requests that
 * read or change it, the tree nodes that show it, and the recording of HTTP errors. A request
 * enters through DoAdminRequest or DoAdminUpload as a text of fields, finds its target by GUID
 * from the server object downward, and raises a coded error before anything is changed if a
 * required field or the target is missing. The add, modify and delete operations answer with the
 * configuration exported after the change. Templates and data publications are loaded from their
 * own files on first use and then held by the server configuration. Error recording depends on the
 * lock that exists between InitRuntime and FreeRuntime of the server.
 */
#include "service/TG_HTTP_Server.h"

#include "exchange/publication/TG_PublicationElements.h"

#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <QFileInfo>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.StringLists.h"
#include "base/Quarlo.Text.h"
#include "service/TG_HTTP_Datapool.h"
#include "service/TG_HTTP_ServerErrorStack.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "service/TG_QuarloService.h"
#include "config/TG_QuarloConfig.h"
#include "config/Quarlo.WebPassword.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

inline constexpr quint16 QX_NoGUIDInRequest = 10264;
inline constexpr quint16 QX_NoJSONInRequest = 10265;
inline constexpr quint16 QX_ObjectNotFound = 10266;
inline constexpr quint16 QX_EntryMissingInRequest = 10268;
inline constexpr quint16 QX_UnknownDataSource = 3730;
inline constexpr quint16 QX_UploadTooLarge = 30101;  // "The upload of %d bytes exceeds the limit of %d bytes."

// Never returns, so callers use the checked value on the next line without an else branch. Every
// error raised here carries the same web service URL code and differs only in its message number
// and arguments.
[[noreturn]] void RaiseAdmin(quint16 ident, const TVarRecs& args = {}) {
  throw EQuarloError::CreateResFmt(ident, args, EC_WebService_URL_Error);
}

// Reads one field of a text such as "Method=add&GUID=7": asked for "GUID" it gives "7". Callers
// treat an empty result as a field that was not sent.
QString RequestValue(const QString& content, const char* name) {
  return GetDelimitedValueOrEmpty(content, QString::fromLatin1(name), QLatin1Char('&'));
}

// The web-sites folder as named in a refusal of a data pool name.
QString WebSitesFolderText() {
  return QuarloConfig() ? QuarloConfig()->GetConfigSystem()->GetWebSitesFolder() : QString();
}

// The test looks for "Data=" anywhere in the text and with regard to case. "GUID=7" and
// "GUID=7&data={}" therefore raise the error, while "GUID=7&Data=" passes the test.
QString DataText(const QString& content) {
  if (!content.contains(QLatin1String("Data="))) RaiseAdmin(QX_NoJSONInRequest);
  return RequestValue(content, "Data");
}

// Properties of a data pool that name folders, files or credentials: the web
// administrator never sets them.
constexpr int kProtectedDatapoolProperties[] = {2, 4, 5, 6, 7};

// This text opens the form and kAfterQVC closes it, so the two must be changed as a pair. The
// <#...> marks here and the %s there are still plain text at this point; nothing in these
// constants fills them in.
const QString kBeforeQVC = QStringLiteral(
    "<form class=\"userform\" method=\"post\" action=\"<#BaseURL>/GetPage?<#QueryFields>\" "
    "accept-charset=\"ISO-8859-1\">\r\n");
const QString kAfterQVC = QStringLiteral(
    "<button type=\"submit\" name=\"Submit\" value=\"%s\" class=\"ui-btn-right ui-btn ui-btn-inline ui-mini "
    "ui-corner-all ui-btn-icon-left ui-icon-check\">Ok</Button>\r\n</form>");

const TQuarloPublishedTable kServerConfigPublished(
    TGClass_HTTP_ServerConfig::StaticClass(),
    {{"Datapools", TPublishedKind::Object, nullptr,
      [](TG_Quarlo& q) -> TG_Quarlo* { return QuarloCast<TGClass_HTTP_ServerConfig>(&q)->Datapools(); }}});
// The getters address the data pool's properties by number, so renumbering 1, 3, 11 or 15 in the
// data pool class needs the same change here. Text entries return a value; the object entry has no
// value getter and returns the child instead.
const TQuarloPublishedTable kDatapoolPublished(
    TGClass_HTTP_Datapool::StaticClass(),
    {{"Name", TPublishedKind::Text, [](TG_Quarlo& q) { return TVariant(q.GetPVString(1)); }},
     {"DBAlias", TPublishedKind::Text, [](TG_Quarlo& q) { return TVariant(q.GetPVString(3)); }},
     {"GUID", TPublishedKind::Text, [](TG_Quarlo& q) { return TVariant(q.GetPVString(11)); }},
     {"DescriptionLocalizeStrings", TPublishedKind::Object, nullptr,
      [](TG_Quarlo& q) -> TG_Quarlo* { return q.GetChildObject(15); }}});

}  // namespace

// These two supply the declared defaults of properties 7 and 8 of the quick settings templates.
QString TGClass_HTTP_QVCs::DefaultBeforeQVC() { return kBeforeQVC; }
QString TGClass_HTTP_QVCs::DefaultAfterQVC() { return kAfterQVC; }

// --- data pools ----------------------------------------------------------------------

void TGClass_HTTP_Datapools::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The base class fills the options first, so the value set afterwards stands.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = 331;
}
QString TGClass_HTTP_Datapools::GetUserClassName() { return ResStr(11203); }
QList<TGClass_HTTP_Datapool*> TGClass_HTTP_Datapools::Datapools() const { return ItemsOf<TGClass_HTTP_Datapool>(this).ToList(); }
TGClass_HTTP_Datapool* TGClass_HTTP_Datapools::AddDatapool() {
  return AddItemOf<TGClass_HTTP_Datapool>(this);
}
// The JSON is read twice: first into a probe that belongs to no collection, then into the real
// pool. Text that cannot be read or a refused folder name thus ends the call before AddDatapool,
// and no half-filled pool stays behind. The stream is not used for data pools.
TG_Quarlo* TGClass_HTTP_Datapools::AddCollectionClassItemFromJSON(const QString& AJSONString, TQuarloStream*) {
  auto probe = TGClass_HTTP_Datapool::CreateRoot();
  if (!AssignDeclaredPropertiesFromJSON(*probe, AJSONString)) return nullptr;
  TGClass_HTTP_Datapool::CheckPlainFolderName(probe->Name(), WebSitesFolderText());
  TGClass_HTTP_Datapool* pool = AddDatapool();
  AssignDeclaredPropertiesFromJSON(*pool, AJSONString);
  return pool;
}

TGClass_HTTP_Datapool* TGClass_HTTP_Datapools::DefaultWebsite() const {
  // FindProperty comes first so that a pool without property 12 is passed over instead of being
  // asked for its value. With several marked pools the first in collection order wins.
  for (TGClass_HTTP_Datapool* p : Datapools())
    if (p->FindProperty(12) && p->GetPVBoolean(12)) return p;
  return nullptr;
}

// --- web apps and resources -------------------------------------------------------------

QString TGClass_HTTP_WebApp::GetUserClassName() { return URLPathInfo().isEmpty() ? ResStr(11018) : URLPathInfo(); }

void TGClass_HTTP_WebApps::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = 331;
}
QString TGClass_HTTP_WebApps::GetUserClassName() { return ResStr(11017); }

QString TGClass_HTTP_ResourceConfiguration::GetUserClassName() { return ResStr(11205); }

// --- endpoints --------------------------------------------------------------------------

void TGClass_HTTP_Endpoint::InitProperties() {
  TG_Quarlo::InitProperties();
  // The abstract endpoint has no declared property list, so its restrictions child is set up by
  // hand. The GetData, SetData and NewData endpoints inherit it, and UserRestrictions() reads it
  // back by the same number 1.
  InitQuarloClass(TGClass_UserRestrictions::StaticClass(), 1, 1);
}
TGClass_UserRestrictions* TGClass_HTTP_Endpoint::UserRestrictions() const {
  return ChildAs<TGClass_UserRestrictions>(this, 1);
}

QString TGClass_HTTP_Endpoints::GetUserClassName() { return ResStr(11183); }

// --- templates --------------------------------------------------------------------------

QString TGClass_HTTP_UserSnippet::GetUserClassName() { return id().isEmpty() ? ResStr(1042) : id(); }

QString TGClass_HTTP_UserSnippets::GetUserClassName() { return ResStr(10114); }

QString TGClass_HTTP_QVCs::GetUserClassName() { return ResStr(10118); }

QString TGClass_HTTP_Templates::GetUserClassName() { return ResStr(3489); }
TSTMIdf TGClass_HTTP_Templates::GetStmIdf(qint16& OldStreamClassID) {
  // Set on every call, so the caller never reads a leftover value from its own variable.
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo-HTML-Templates");
}

// --- data publisher ---------------------------------------------------------------------

void TGClass_HTTP_DataPublications::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  // The collection is declared for general TG_Quarlo items; this names the SQL command element as
  // its item class.
  CollectionOptions.CollectionClass = TGClass_PublicationElementSQLExecute::StaticClass();
}
QString TGClass_HTTP_DataPublications::GetUserClassName() { return ResStr(2135); }

void TGClass_HTTP_DataPublications::TreeViewUI_CreateChildNodes() {
  // The base class must create the nodes first, because the loop below only relabels nodes that
  // already exist.
  TG_Quarlo::TreeViewUI_CreateChildNodes();
  for (TG_Object* item : Items()) {
    TG_Quarlo* element = item->AsQuarlo();
    if (!element || !element->TreeViewUI_HasConnection()) continue;
    const QString name = StoredElementName(element);
    // An empty name means the element's class is built into this program; its node keeps the
    // caption and picture it already has.
    if (name.isEmpty()) continue;
    element->TreeViewUI_Handler()->SetCaption(element->TreeViewUI_TreeNode(), name);
    element->TreeViewUI_Handler()->SetImageIndex(element->TreeViewUI_TreeNode(), StoredElementImage(element));
  }
}

namespace {
constexpr quint16 StoredSQLExecuteElementID = 1193;
constexpr quint16 QSM_SQLCommand = 2287;  // "SQL command"
constexpr qint32 PR_SQL = 163;
constexpr qint32 PR_Publication = 461;
}  // namespace

// The name is chosen in steps. A stored name of blanks only counts as none after trimming. An
// unnamed element of class 1193 then gets the text "SQL command", another registered class gives
// its class name, and a class number unknown to the registry, say 5000, is shown as "5000".
QString StoredElementName(TG_Quarlo* Element) {
  auto* stored = dynamic_cast<TG_QuarloLoaded*>(Element);
  if (!stored) return {};
  const QString name = stored->GetPVString(1).trimmed();
  if (!name.isEmpty()) return name;
  if (stored->LoadedQuarloClassID == StoredSQLExecuteElementID) return ResStr(QSM_SQLCommand);
  const TG_ClassRegistryEntry* entry = QuarloClassRegistry().EntryByGUID(stored->LoadedQuarloClassID);
  return entry ? entry->QuarloClassName : QString::number(stored->LoadedQuarloClassID);
}

qint32 StoredElementImage(TG_Quarlo* Element) {
  auto* stored = dynamic_cast<TG_QuarloLoaded*>(Element);
  if (!stored) return -1;
  return stored->LoadedQuarloClassID == StoredSQLExecuteElementID ? PR_SQL : PR_Publication;
}

QString TGClass_HTTP_DataPublisher::GetUserClassName() { return ResStr(10333); }
TSTMIdf TGClass_HTTP_DataPublisher::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo-HTTP-SQLPublications");
}

// --- administrator ----------------------------------------------------------------------

void TGClass_HTTP_Admin::InitRuntime() { TG_Quarlo::InitRuntime(); }

QString TGClass_HTTP_Admin::GetUserClassName() { return ResStr(10246); }

// The position of a name is its case number in DoAdminRequest, so the order here and the switch
// there must change together. "delete" has index 5 and is reached through the default branch; a
// seventh name without a case of its own would therefore run the delete operation.
QStringList TGClass_HTTP_Admin::AdminProcedureNames() {
  return {QStringLiteral("restartHTTP"), QStringLiteral("errorList"), QStringLiteral("databaseList"),
          QStringLiteral("add"),         QStringLiteral("modify"),    QStringLiteral("delete")};
}

bool TGClass_HTTP_Admin::AdminLoginAllowed(const QString& AUserName, const QString& APassword) const {
  const TGClass_HTTP_ServerConfig* config = ServerConfig();
  if (!config || !config->AllowHTTPAdmin() || AdminPassword().isEmpty()) return false;
  // Both comparisons run before their results are joined, so a wrong name does not skip the
  // password check. Joining the calls directly with && would make the time of the answer depend on
  // which of the two was wrong.
  const bool nameOK = ConstantTimeEquals(AdminUserName(), AUserName);
  // The password is kept as its salted hash (an older file's clear one until the next save).
  const bool passwordOK = WebPasswordMatches(AdminPassword(), APassword);
  return nameOK && passwordOK;
}

TGClass_HTTP_ServerConfig* TGClass_HTTP_Admin::ServerConfig() const {
  return ParentAs<TGClass_HTTP_ServerConfig>(this);
}

// Climbs to the enclosing server and searches from there, so the result can be the server itself
// or an object of any class below it. Callers must test the class before they change it. Null when
// the administrator is not below a server or no object has this GUID.
TG_Quarlo* TGClass_HTTP_Admin::FindByGUID(const QString& AGUID) const {
  TG_Quarlo* server = GetParentClass(TGClass_HTTP_Server::StaticClass());
  if (!server) return nullptr;
  if (server->GetGUID() == AGUID) return server;
  return server->FindChildClassByGUIDProperty(TG_Quarlo::StaticClass(), AGUID, true);
}

QString TGClass_HTTP_Admin::ConfigurationJSON() const {
  TGClass_HTTP_ServerConfig* config = ServerConfig();
  return config ? SaveToJSONExportString(*config) : QString();
}

// A request without a method is a plain read of the configuration, while an unknown method gives
// an empty answer and no error. Names are compared without regard to case: "Method=ERRORLIST"
// matches index 1 and returns the error list.
QString TGClass_HTTP_Admin::DoAdminRequest(const QString& ARequestContent) {
  const QString method = RequestValue(ARequestContent, "Method");
  if (method.isEmpty()) return ConfigurationJSON();
  const QStringList names = AdminProcedureNames();
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (!SameText(method, names[i])) continue;
    switch (i) {
      case 0: return ADMIN_restartHTTP(ARequestContent);
      case 1: return ADMIN_ErrorList(ARequestContent);
      case 2: return ADMIN_databaseList(ARequestContent);
      case 3: return ADMIN_Add(ARequestContent);
      case 4: return ADMIN_Modify(ARequestContent);
      default: return ADMIN_Delete(ARequestContent);
    }
  }
  return {};
}

QString TGClass_HTTP_Admin::ADMIN_restartHTTP(const QString&) { return {}; }

QString TGClass_HTTP_Admin::ADMIN_ErrorList(const QString&) {
  auto* server = ParentAs<TGClass_HTTP_Server>(this);
  TGClass_HTTP_ServerErrorStack* stack = server ? server->ServerErrorStack() : nullptr;
  // Without a server or a stack the answer is still an empty JSON array, not an empty text.
  return stack ? stack->ToJSON() : QStringLiteral("[]");
}

QString TGClass_HTTP_Admin::ADMIN_databaseList(const QString&) { return {}; }

// The GUID names the object that receives the new item, not the item itself. Only the server
// configuration takes one; for another target nothing is added and the unchanged configuration is
// returned.
QString TGClass_HTTP_Admin::ADMIN_Add(const QString& ARequestContent) {
  const QString guid = RequestValue(ARequestContent, "GUID");
  if (guid.isEmpty()) RaiseAdmin(QX_NoGUIDInRequest);
  const QString data = DataText(ARequestContent);
  TG_Quarlo* target = FindByGUID(guid);
  if (!target) RaiseAdmin(QX_ObjectNotFound, {guid});
  // The JSON may name protected properties too, and they are assigned along with the rest. They
  // are blanked right afterwards, so a pool added over the web starts without folders, files or
  // credentials from the request.
  if (auto* config = QuarloDynCast<TGClass_HTTP_ServerConfig>(target))
    if (TGClass_HTTP_Datapools* pools = config->Datapools())
      if (TG_Quarlo* pool = pools->AddCollectionClassItemFromJSON(data, nullptr))
        for (int n : kProtectedDatapoolProperties)
          if (pool->FindProperty(n)) pool->SetPVString(n, QString());
  return ConfigurationJSON();
}

QString TGClass_HTTP_Admin::ADMIN_Modify(const QString& ARequestContent) {
  const QString guid = RequestValue(ARequestContent, "GUID");
  if (guid.isEmpty()) RaiseAdmin(QX_NoGUIDInRequest);
  const QString data = DataText(ARequestContent);
  TG_Quarlo* target = FindByGUID(guid);
  if (!target) RaiseAdmin(QX_ObjectNotFound, {guid});
  if (target->InheritsFrom(TGClass_HTTP_Datapool::StaticClass())) {
    // The protected values are set aside before the JSON is assigned and written back after it. If
    // property 4 holds "a" and the JSON sets it to "b", it is "a" again when the loop below has
    // run, while an unprotected property keeps its new value.
    QString kept[std::size(kProtectedDatapoolProperties)];
    for (size_t i = 0; i < std::size(kProtectedDatapoolProperties); ++i)
      kept[i] = target->GetPVString(kProtectedDatapoolProperties[i]);
    // Kept for the same reason: the JSON could carry another GUID, and later requests find the
    // pool by this one.
    const QString ownGUID = target->GetGUID();
    // The new name is tried on a copy first: a refused name leaves the data pool unchanged.
    TQuarloPtr<TG_Quarlo> probe = target->CreateRootClassCopy();
    probe->AssignPropertiesFromJSON(data);
    TGClass_HTTP_Datapool::CheckPlainFolderName(probe->GetPVString(1), WebSitesFolderText());
    target->AssignPropertiesFromJSON(data);
    for (size_t i = 0; i < std::size(kProtectedDatapoolProperties); ++i)
      target->SetPVString(kProtectedDatapoolProperties[i], kept[i]);
    target->SetPVString(11, ownGUID);
  } else if (target->InheritsFrom(TGClass_QuarloConfigWebLayout::StaticClass())) {
    target->AssignPropertiesFromJSON(data);  // name and start mark only
  }
  return ConfigurationJSON();
}

QString TGClass_HTTP_Admin::ADMIN_Delete(const QString& ARequestContent) {
  const QString guid = RequestValue(ARequestContent, "GUID");
  if (guid.isEmpty()) RaiseAdmin(QX_NoGUIDInRequest);
  TG_Quarlo* target = FindByGUID(guid);
  if (!target) RaiseAdmin(QX_ObjectNotFound, {guid});
  // Only data pools and web layouts can be deleted; a GUID of any other object, such as the server
  // itself, leaves the tree as it is. The target is not used after its removal.
  if (target->InheritsFrom(TGClass_HTTP_Datapool::StaticClass()) ||
      target->InheritsFrom(TGClass_QuarloConfigWebLayout::StaticClass()))
    target->RemoveFromCollection();
  return ConfigurationJSON();
}

// The cheap checks on GUID, stream header and size come before the search for the target, and no
// layout is added until all of them have passed. A stream of exactly MaxUploadSize bytes is still
// accepted.
QString TGClass_HTTP_Admin::DoAdminUpload(const QString& ARequestContent, TQuarloStream& AStream) {
  const QString guid = RequestValue(ARequestContent, "GUID");
  if (guid.isEmpty()) RaiseAdmin(QX_EntryMissingInRequest, {QStringLiteral("GUID")});
  if (!AStream.HasCorrectHeader(TSTMIdf{QStringLiteral("Quarlo20-CADSHB")})) RaiseAdmin(QX_UnknownDataSource);
  if (AStream.Size() > TGClass_QuarloConfigWebLayouts::MaxUploadSize)
    RaiseAdmin(QX_UploadTooLarge, {AStream.Size(), TGClass_QuarloConfigWebLayouts::MaxUploadSize});
  TG_Quarlo* target = FindByGUID(guid);
  if (!target) RaiseAdmin(QX_ObjectNotFound, {guid});
  if (auto* pool = QuarloDynCast<TGClass_HTTP_Datapool>(target))
    if (TGClass_QuarloConfigWebLayouts* layouts = pool->Layouts()) {
      // The layout is read from the beginning of the stream, header included, wherever the header
      // check left the position.
      AStream.SetPosition(0);
      // DataText is evaluated before the call, so a request without "Data=" raises its error
      // before the collection is touched.
      layouts->AddCollectionClassItemFromJSON(DataText(ARequestContent), &AStream);
    }
  return {};
}

// --- server configuration -----------------------------------------------------------

TGClass_HTTP_ServerConfig::TGClass_HTTP_ServerConfig() = default;
TGClass_HTTP_ServerConfig::~TGClass_HTTP_ServerConfig() = default;

void TGClass_HTTP_ServerConfig::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // The key is made here and not loaded, so a token signed under an earlier configuration object
  // does not match it.
  FJWTKey = NewGuidText();
}

void TGClass_HTTP_ServerConfig::FreeRuntime() {
  // Both held objects point back to this one through ParentQuarlo, so they are released while
  // their parent is still intact.
  FTemplates.reset();
  FDataPublisher.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_HTTP_ServerConfig::InitHelp() { SetHelpClassID(10396); }
QString TGClass_HTTP_ServerConfig::GetUserClassName() { return ResStr(1545); }

void TGClass_HTTP_ServerConfig::GetJSONExportPropertyNames(QStringList& AList) {
  TG_Quarlo::GetJSONExportPropertyNames(AList);
  // ConfigurationJSON exports this object by these names; the added one brings the data pools into
  // the answers of the web administrator.
  AList << QStringLiteral("Datapools");
}

void TGClass_HTTP_ServerConfig::TreeViewUI_CreateChildNodes() {
  // The base class is not called, so the nodes and their order are decided here alone. The
  // administrator appears only while web administration is allowed.
  if (TG_Quarlo* pools = Datapools()) TreeViewUI_AddChildClass(pools);
  if (TG_Quarlo* endpoints = HTTP_Endpoints()) TreeViewUI_AddChildClass(endpoints);
  if (TG_Quarlo* resources = ResourceConfiguration()) TreeViewUI_AddChildClass(resources);
  if (AllowHTTPAdmin())
    if (TG_Quarlo* admin = Admin()) TreeViewUI_AddChildClass(admin);
  // The templates and the published data live in files of their own; they are children of
  // the tree only, with their own children below them.
  if (TG_Quarlo* templates = GetTemplates()) TreeViewUI_AddChildClass(templates);
  if (TG_Quarlo* publisher = GetDataPublisher()) TreeViewUI_AddChildClass(publisher);
}

// The object is created and held even when there is no file, so callers get the defaults in that
// case. A file that appears later is not noticed until ReloadTemplates, because the held object is
// returned at once.
TGClass_HTTP_Templates* TGClass_HTTP_ServerConfig::GetTemplates() {
  if (FTemplates) return FTemplates.get();
  FTemplates = TGClass_HTTP_Templates::CreateRoot();
  // The parent is set before the file is loaded, so the templates are already connected to the
  // configuration while they are read.
  FTemplates->ParentQuarlo = this;
  const auto* service = ParentAs<TGClass_QuarloService>(this);
  if (service && QFileInfo::exists(service->ConfigFileName_Templates()))
    FTemplates->LoadQuarloClassFromFile(service->ConfigFileName_Templates(), false);
  return FTemplates.get();
}

// Takes the same steps as GetTemplates with the publisher's own file, including the defaults when
// that file does not exist.
TGClass_HTTP_DataPublisher* TGClass_HTTP_ServerConfig::GetDataPublisher() {
  if (FDataPublisher) return FDataPublisher.get();
  FDataPublisher = TGClass_HTTP_DataPublisher::CreateRoot();
  FDataPublisher->ParentQuarlo = this;
  const auto* service = ParentAs<TGClass_QuarloService>(this);
  if (service && QFileInfo::exists(service->ConfigFileName_Publisher()))
    FDataPublisher->LoadQuarloClassFromFile(service->ConfigFileName_Publisher(), false);
  return FDataPublisher.get();
}

void TGClass_HTTP_ServerConfig::ReloadTemplates() {
  // The held object must be given up first, since GetTemplates would otherwise return it without
  // reading the file. Pointers from earlier GetTemplates or HeldTemplates calls must not be used
  // afterwards.
  FTemplates.reset();
  GetTemplates();
}

void TGClass_HTTP_ServerConfig::ReloadDataPublisher() {
  FDataPublisher.reset();
  GetDataPublisher();
}

// --- server -----------------------------------------------------------------------------

TGClass_HTTP_Server::TGClass_HTTP_Server() = default;
TGClass_HTTP_Server::~TGClass_HTTP_Server() = default;

void TGClass_HTTP_Server::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FLock_HTTPServer = std::make_unique<std::mutex>();
}

void TGClass_HTTP_Server::FreeRuntime() {
  // With the lock gone, AddHTTPError returns without recording, so errors reported during the rest
  // of the teardown are dropped.
  FLock_HTTPServer.reset();
  TG_Quarlo::FreeRuntime();
}

// Left empty on purpose of the lock: a std::mutex can be neither copied nor moved, so a copy keeps
// the one from its own InitRuntime and takes over no runtime state from the source.
void TGClass_HTTP_Server::AssignRuntime(TG_Quarlo*) {}

void TGClass_HTTP_Server::InitHelp() { SetHelpClassID(10382); }
QString TGClass_HTTP_Server::GetUserClassName() { return ResStr(10033); }

// True only for a configured folder that exists as a directory; a path to a plain file gives
// false.
bool TGClass_HTTP_Server::LogFileFolderOK() const {
  const TGClass_HTTP_ServerConfig* config = ServerConfig();
  return config && !config->LogFileFolder().isEmpty() && QFileInfo(config->LogFileFolder()).isDir();
}

// The caller must not already hold HTTPServerLock(): a std::mutex is not recursive, and locking it
// again in the same thread would block. Without a stack or after FreeRuntime the error is dropped
// silently.
void TGClass_HTTP_Server::AddHTTPError(quint8 AErrorCategorie, const QString& AMessage, const QString& ASourceURL) {
  TGClass_HTTP_ServerErrorStack* stack = ServerErrorStack();
  if (!stack || !FLock_HTTPServer) return;
  std::lock_guard<std::mutex> lock(*FLock_HTTPServer);
  stack->AddHTTPError(TQuarloErrorCategorie(AErrorCategorie), AMessage, ASourceURL);
  // Saved while the lock is still held, so no other call of this method can change the stack
  // between adding the error and writing the log.
  if (const TGClass_HTTP_ServerConfig* config = ServerConfig(); config && !config->LogFileFolder().isEmpty())
    stack->SaveToLogFile(config->LogFileFolder());
}
