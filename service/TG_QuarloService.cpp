#include "service/TG_QuarloService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "service/QuarloCoreStart.h"
#include "service/QuarloSystemTreeNotify.h"
#include "service/RequestParams_U.h"
#include "service/TG_HTTP_Server.h"
#include "service/TG_MessageStack.h"
#include "service/TG_PermissionToken.h"
#include "config/TG_QuarloConfig.h"
#include "config/Quarlo.WebPassword.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

TQuarloPtr<TGClass_QuarloService> g_service;
bool g_wasInitialize = false;

const bool g_reset = RegisterProcessStateReset("controller/TG_QuarloService", [] {
  g_service.reset();
  g_wasInitialize = false;
});

const TServiceFrameBinding kFrameBindings[] = {
    {"TGClass_QuarloService", "TGFRM_QuarloService"},
    {"TGClass_HTTP_Server", "TGFRM_HintEigenschaften"},
    {"TGClass_HTTP_ServerConfig", "TGFRM_HTTP_ServerConfig"},
    {"TGClass_HTTP_Datapools", "TGFRM_Collection"},
    {"TGClass_QuarloConfigWebLayouts", "TGFRM_Collection"},
    {"TGClass_HTTP_Datapool", "TGFRM_HTTP_Datapool"},
    {"TGClass_QuarloConfigWebLayout", "TGFRM_QuarloConfigWebLayout"},
    {"TGHint_Eigenschaften", "TGFRM_HintEigenschaften"},
    {"TGClass_User_Config", "TGFRM_HintEigenschaften"},
    {"TGClass_HTTP_ResourceConfiguration", "TGFRM_HTTP_ResourceConfiguration"},
    {"TGClass_HTTP_Admin", "TGFRM_HTTP_Admin"},
    {"TGClass_HTTP_QVCs", "TGFRM_HTTP_QVCs"},
    {"TGClass_HTTP_Templates", "TGFRM_HintEigenschaften"},
    {"TGClass_HTTP_DataPublisher", "TGFRM_HintEigenschaften"},
    {"TGClass_HTTP_DataPublications", "TGFRM_Collection"},
    {"TGClass_PublicationElementSQLExecute", "TGFRM_PublicationElementSQLExecute"},
    {"TGFrame_PublicationElementSQLExecute_Options", "TGFRM_SQLParamsDefValues"},
    {"TGClass_PublicationWebConfig", "TGFRM_PublicationWebConfig"},
    {"TGClass_GQTables", "TGFRM_Collection"},
    {"TGClass_GQTable", "TGFRM_GQTable"},
    {"TGClass_SQLCommand", "TGFRM_SQLCommand"},
    {"TGClass_SQLCommands", "TGFRM_Collection"},
    {"TGClass_SQLCommands", "TGFRM_Collection"},
    {"TGClass_HTTP_UserSnippets", "TGFRM_Collection"},
    {"TGClass_HTTP_UserSnippet", "TGFRM_HTTP_Snippet"},
    {"TGClass_QLGraphicWebConfig", "TGFRM_QLGraphicWebConfig"},
    {"TGClass_WebCacheConfig", "TGFRM_WebCacheConfig"},
    {"TGClass_CSV_OutputSettings", "TGFRM_CSV_OutputSettings"},
    {"TGClass_HTTP_WebApps", "TGFRM_Collection"},
    {"TGClass_HTTP_WebApp", "TGFRM_HTTP_WebApp"},
    {"TGClass_UsersAndGroups", "TGFRM_HintEigenschaften"},
    {"TGClass_Users", "TGFRM_Collection"},
    {"TGClass_UserGroups", "TGFRM_Collection"},
    {"TGClass_User", "TGFRM_User"},
    {"TGClass_UserGroup", "TGFRM_UserGroup"},
    {"TGClass_UserRestrictions", "TGFRM_UserRestrictions"},
    {"TGClass_LocalizeStrings", "TGFRM_LocalizeStrings"},
    {"TGClass_QVC_ScaleParamsHorScale", "TGFRM_QVC_Elementar"},
    {"TGClass_QVC_ScaleParamsVerScale", "TGFRM_QVC_Elementar"},
    {"TGClass_QVC_DataSeqRangeSelElement", "TGFRM_QVC_Elementar"},
    {"TGClass_QVC_TimeLineStartRelative", "TGFRM_QVC_Elementar"},
    {"TGClass_QVC_TimeLineAxisRange", "TGFRM_QVC_Elementar"},
    {"TGClass_QVC_SelectionSelElement", "TGFRM_QVC_Elementar"},
};

}  // namespace

const TServiceFrameBinding* ServiceFrameBindings(qsizetype& Count) {
  Count = qsizetype(std::size(kFrameBindings));
  return kFrameBindings;
}

QString ServiceFrameClassOf(const QString& ObjectClass) {
  for (const TServiceFrameBinding& b : kFrameBindings)
    if (ObjectClass == QLatin1String(b.ObjectClass)) return QString::fromLatin1(b.FrameClass);
  return {};
}

bool WasInitialize() { return g_wasInitialize; }

// ---------------------------------------------------------------------------------------

TGClass_QuarloService::TGClass_QuarloService() = default;
TGClass_QuarloService::~TGClass_QuarloService() = default;

void TGClass_QuarloService::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FWndMsgConst = 0;
  FMessageStack = TGClass_MessageStack::CreateRoot();
  FDatabaseList = std::make_unique<TStringList>();
}

void TGClass_QuarloService::FreeRuntime() {
  FDatabaseList.reset();
  FMessageStack.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_QuarloService::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  SetAdminport(DefaultAdminPort);
}

void TGClass_QuarloService::AssignRuntime(TG_Quarlo* Source) {
  // The message stack of the source stays the source's: this object keeps its own, so
  // that no stack is ever owned twice.
  TG_Quarlo::AssignRuntime(Source);
}

void TGClass_QuarloService::InitHelp() { SetHelpClassID(10369); }

TSTMIdf TGClass_QuarloService::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"QuarloServiceConfiguration");
}

void TGClass_QuarloService::TreeViewUI_CreateChildNodes() {
  if (TGClass_HTTP_Server* server = GetHTTP_Server()) TreeViewUI_AddChildClass(server);
  // The program-wide users and groups belong to no object of the tree; they are shown below
  // the service with their own children, so that every user and group can be chosen.
  if (TGClass_UsersAndGroups* users = UsersAndGroupsInstance()) TreeViewUI_AddChildClass(users);
}

void TGClass_QuarloService::SetDatabaseList(const QString& AValue) { FDatabaseList->SetCommaText(AValue); }

QString TGClass_QuarloService::ConfigFolder() const {
  if (!FConfigFolder.isEmpty()) return IncludeTrailingPathDelimiter(FConfigFolder);
  return QCoreApplication::instance() ? IncludeTrailingPathDelimiter(QCoreApplication::applicationDirPath())
                                      : QString();
}

QString TGClass_QuarloService::ConfigBase() const { return ConfigFolder() + QStringLiteral("QuarloService"); }

void TGClass_QuarloService::ReadQuarloServiceConfig() {
  if (QFileInfo::exists(ConfigFileName_CFG())) LoadAllConfig();
  if (QFileInfo::exists(ConfigFileName_INI())) {
    const TExtIniFile ini(ConfigFileName_INI());
    SetAdminport(quint32(ini.ReadInteger(QStringLiteral("QuarloService"), QStringLiteral("AdminPort"),
                                         qint32(DefaultAdminPort))));
  }
}

void TGClass_QuarloService::LoadAllConfig() {
  try {
    LoadQuarloClassFromFile(ConfigFileName_CFG(), true);
  } catch (...) {
    FConfigLoadFailed = true;
    throw;
  }
  FConfigLoadFailed = false;
  if (TGClass_HTTP_Server* server = GetHTTP_Server())
    if (TGClass_HTTP_ServerConfig* config = server->ServerConfig()) {
      config->ReloadTemplates();
      config->ReloadDataPublisher();
    }
}

namespace {
constexpr quint16 QSM_FileNotWritten = 19306;  // "The file %s could not be written."

// Runs one save; a write that failed says so, with the system's reason, in place of the
// stream's "cannot be opened".
template <class TSave>
void SaveReported(const QString& FileName, TSave&& Save) {
  try {
    Save();
  } catch (const EQuarloError& e) {
    if (e.QXError() != QX_StreamUnableToOpenFile || e.Errors().isEmpty()) throw;
    const QString name = QDir::toNativeSeparators(FileName);
    EQuarloError written = EQuarloError::CreateResFmt(QSM_FileNotWritten, EC_IOError, {name});
    // Without the message tables the file is still named.
    QString message = written.Message();
    if (!message.contains(name)) message = message.isEmpty() ? name : name + QStringLiteral(": ") + message;
    written.SetMessage(message + QStringLiteral(" (") + e.Errors().last() + QLatin1Char(')'));
    written.CopyErrors(e);
    throw written;
  }
}
}  // namespace

void TGClass_QuarloService::SaveAllConfig() {
  if (FConfigLoadFailed)
    throw EQuarloError::CreateResFmt(QX_StreamCheckFailed, {ConfigFileName_CFG()}, EC_IOError);
  TGClass_HTTP_ServerConfig* config = GetHTTP_Server() ? GetHTTP_Server()->ServerConfig() : nullptr;
  // A web administration password still in the clear (a file written before passwords were
  // hashed) is written as its salted hash.
  if (TGClass_HTTP_Admin* admin = config ? config->Admin() : nullptr)
    if (!admin->AdminPassword().isEmpty() && !IsHashedWebPassword(admin->AdminPassword()))
      admin->SetAdminPassword(HashWebPassword(admin->AdminPassword()));
  SaveReported(ConfigFileName_CFG(), [&] { SaveQuarloClassToFile(ConfigFileName_CFG()); });
  if (config) {
    if (TGClass_HTTP_Templates* t = config->GetTemplates())
      SaveReported(ConfigFileName_Templates(), [&] { t->SaveQuarloClassToFile(ConfigFileName_Templates()); });
    if (TGClass_HTTP_DataPublisher* p = config->GetDataPublisher())
      SaveReported(ConfigFileName_Publisher(), [&] { p->SaveQuarloClassToFile(ConfigFileName_Publisher()); });
  }
  if (TGClass_UsersAndGroups* users = UsersAndGroupsInstance())
    SaveReported(TGClass_UsersAndGroups::ConfigFileName(), [&] { users->SaveConfigFile(); });
}

void TGClass_QuarloService::Start_QuarloCore() {
  if (g_wasInitialize || FCoreStartFailed) return;
  try {
    InitQuarloConfig(QString());
    CreateCoreRoots();
    LoadSystemLibrary(false);
  } catch (const std::exception& e) {
    FreeSystemLibrary();
    FreeCoreRoots();
    DoneQuarloConfig();
    FCoreStartFailed = true;
    const auto* qe = dynamic_cast<const EQuarloError*>(&e);
    FCoreStartError = qe ? qe->Message() : QString::fromLocal8Bit(e.what());
    throw;
  }
  g_wasInitialize = true;
}

void TGClass_QuarloService::Stop_QuarloCore() {
  if (!g_wasInitialize) return;
  g_wasInitialize = false;
  FreeSystemLibrary();
  FreeCoreRoots();
  DoneQuarloConfig();
}

void TGClass_QuarloService::Reload_QuarloCore() {
  Stop_QuarloCore();
  ResetCoreStartFailure();
  Start_QuarloCore();
  NotifySystemTree(TSystemTreeChange::CoreReloaded);
}

void TGClass_QuarloService::ResetCoreStartFailure() {
  FCoreStartFailed = false;
  FCoreStartError.clear();
}

void TGClass_QuarloService::OnValidateDatabase(void*, const QString& AText, qint32& AImageIndex,
                                               QString& AHintMessage) {
  bool found = false;
  for (int i = 0; i < FDatabaseList->Count() && !found; ++i) found = AnsiSameText(FDatabaseList->Strings(i), AText);
  if (!found) {
    AImageIndex = 420;
    AHintMessage = ResStr(10104);
    return;
  }
  AImageIndex = 364;
}

bool TGClass_QuarloService::CheckPermissionToken(const QString& ATokenString, TQuarloHTTPRequestType ARequestType,
                                                 TRequestParams* ARequestParams) {
  const TGClass_HTTP_ServerConfig* config = GetHTTP_Server() ? GetHTTP_Server()->ServerConfig() : nullptr;
  QString classJSON;
  if (!config || !VerifyPermissionToken(ATokenString, config->JWTKey(), classJSON)) return false;
  auto token = TGClass_Permission_Token::CreateRoot();
  try {
    LoadPermissionTokenFromJSON(*token, classJSON);
  } catch (...) {
    return false;
  }
  if (ARequestParams) ARequestParams->SetJWT_UserName(token->UserLoginName());
  const TGClass_StringList* endpoints = token->Permission_Endpoints();
  auto has = [&](const char* name) { return endpoints && endpoints->HasString(QString::fromLatin1(name), false); };
  switch (ARequestType) {
    case hrt_GetData: return has("GetData");
    case hrt_SetData: return has("SetData");
    case hrt_NewData: return has("NewData");
    default: return true;
  }
}

// ---------------------------------------------------------------------------------------

TGClass_QuarloService* QuarloServiceInstance() { return g_service.get(); }

void CreateQuarloService(void* AParent, quint16 AMessageConst) {
  if (g_service) return;
  g_service = TGClass_QuarloService::CreateRoot();
  g_service->SetParentComponent(AParent);
  g_service->SetMessageConst(AMessageConst);
}

void FreeQuarloService() {
  if (!g_service) return;
  if (g_wasInitialize) g_service->Stop_QuarloCore();
  g_service.reset();
}
