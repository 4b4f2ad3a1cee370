#pragma once
// The root of the service configuration and its files beside the program:
// "QuarloService.cfg" (the root with its tree), ".templates", ".publisher" (the server
// configuration's templates and data publisher) and ".ini" (read only, the admin port);
// the users and groups go to their own file. The root also starts and stops the core.

#include <QString>
#include <memory>

#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.Declare.h"
#include "service/TG_HTTP_Server.h"

class TGClass_HTTP_Server;

class TStringList;
class TGClass_MessageStack;
class TRequestParams;
enum TQuarloHTTPRequestType : quint8;

inline constexpr quint32 DefaultAdminPort = 9099;

class TGClass_QuarloService : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_QuarloService, TG_Quarlo)
  QUARLO_PROPERTIES((Word32, 1, Adminport, DefaultAdminPort),
                    (Bool, 2, AutostartHTTP, true),
                    (Child, 3, GetHTTP_Server, TGClass_HTTP_Server, 1))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void InitHelp() override;
  QString GetUserClassName() override { return QStringLiteral("QuarloService"); }
  qint32 GetImageIndex() override { return 45; }
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void TreeViewUI_CreateChildNodes() override;

  QString MyExeName() const { return FMyExeName; }
  void SetMyExeName(const QString& AName) { FMyExeName = AName; }
  void SetParentComponent(void* AParent) { FParentHandle = AParent; }
  quint16 MessageConst() const { return FWndMsgConst; }
  void SetMessageConst(quint16 v) { FWndMsgConst = v; }
  TGClass_MessageStack* MessageStack() const { return FMessageStack.get(); }
  TStringList* DatabaseList() const { return FDatabaseList.get(); }
  // Comma text: comma-separated, quoted items allowed.
  void SetDatabaseList(const QString& AValue);

  // The folder of the configuration files: the program's own folder unless set.
  QString ConfigFolder() const;
  void SetConfigFolder(const QString& AFolder) { FConfigFolder = AFolder; }
  QString ConfigFileName_CFG() const { return ConfigBase() + QStringLiteral(".cfg"); }
  QString ConfigFileName_INI() const { return ConfigBase() + QStringLiteral(".ini"); }
  QString ConfigFileName_Templates() const { return ConfigBase() + QStringLiteral(".templates"); }
  QString ConfigFileName_Publisher() const { return ConfigBase() + QStringLiteral(".publisher"); }

  // The ".cfg" when it exists (LoadAllConfig), then the admin port of the ".ini".
  void ReadQuarloServiceConfig();
  // Loads the ".cfg"; on failure the root keeps its state, the error passes on, and
  // SaveAllConfig is refused until a load succeeds, so the unreadable file is kept.
  void LoadAllConfig();
  // Writes ".cfg", ".templates", ".publisher" and the users and groups, each through a
  // temporary file renamed into place; a failure names its file and leaves it as it was.
  void SaveAllConfig();
  bool ConfigLoadFailed() const { return FConfigLoadFailed; }

  // The core: configuration, program-wide roots, system library. A failed start frees
  // what it created, raises its reason once and is not tried again until
  // Reload_QuarloCore or ResetCoreStartFailure.
  void Start_QuarloCore();
  void Stop_QuarloCore();
  void Reload_QuarloCore();
  bool CoreStartFailed() const { return FCoreStartFailed; }
  QString CoreStartError() const { return FCoreStartError; }
  void ResetCoreStartFailure();

  void OnValidateDatabase(void* Sender, const QString& AText, qint32& AImageIndex, QString& AHintMessage);
  // The signed token (see SignPermissionToken) must verify with the server configuration's
  // key; then its login name goes to the request and the endpoint is checked exactly.
  bool CheckPermissionToken(const QString& ATokenString, TQuarloHTTPRequestType ARequestType,
                            TRequestParams* ARequestParams);

 protected:
  TGClass_QuarloService();
  ~TGClass_QuarloService() override;

 private:
  QString ConfigBase() const;
  QString FMyExeName;
  void* FParentHandle = nullptr;
  quint16 FWndMsgConst = 0;
  TQuarloPtr<TGClass_MessageStack> FMessageStack;
  std::unique_ptr<TStringList> FDatabaseList;
  QString FConfigFolder;
  bool FConfigLoadFailed = false;
  bool FCoreStartFailed = false;
  QString FCoreStartError;
};

// Whether the core has been started (one flag for the program).
bool WasInitialize();

TGClass_QuarloService* QuarloServiceInstance();
void CreateQuarloService(void* AParent, quint16 AMessageConst);
void FreeQuarloService();

// The frame bindings of the service configuration: object class and frame class, in
// registration order (the frames are built by the user interface; the first row of a
// class wins).
struct TServiceFrameBinding {
  const char* ObjectClass;
  const char* FrameClass;
};
const TServiceFrameBinding* ServiceFrameBindings(qsizetype& Count);
// The frame class bound to an object class; empty when none.
QString ServiceFrameClassOf(const QString& ObjectClass);
