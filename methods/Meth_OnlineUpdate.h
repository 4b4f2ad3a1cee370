#pragma once
// The online update: compares the program's own build with the last build the update server
// publishes for the program's major version; downloads, checks and unpacks a newer build,
// replaces the program's files one by one with backups and finally starts the file-exchange
// program, which replaces the running executable once the program has ended. It also shows
// the object-type updates the server offers and installs the ticked ones.
//
// What is fetched and installed: only from an https server (its certificate checked), or
// http to this computer; the build list and the package each at most a fixed size; where the
// server publishes a SHA-256 beside a file (the file's address + ".sha256"), the file must
// match it, where it publishes none ("not found") the authenticated server stands for the
// file; the package's archive checksums hold, and it is unpacked beside the update folder and
// put in its place only when whole; every file name of a build inside its target folder. A refused,
// failed or cancelled step leaves the installed files and "builds.qol" as they were; every
// file is copied beside its target and renamed into place, and "builds.qol" is replaced whole.

#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "objectmodel/TG_OBJ.h"
#include "ui/Q3BForm.h"

class QLabel;
class QProgressBar;
class QPushButton;
class TQuarloButton;
class TGClass_BuildUpdate;
class TGClass_ObjectTypeUpdates;
class TGClass_Updates;
class TGfrm_ObjectTypeUpdates;
class TQuarloFrameHandler;
class TQuarloHTTP;

inline constexpr quint16 QX_UpdateNotAllowed = 20602;      // "The update server address %s is not allowed ..."
inline constexpr quint16 QX_UpdateChecksum = 20603;        // "The downloaded %s does not match its published SHA-256."
inline constexpr quint16 QX_UpdateReadOnly = 20604;        // "This installation is read-only ..."
inline constexpr quint16 QX_UpdateExchangeFailed = 20605;  // "The file-exchange program %s could not be started."
inline constexpr quint16 QX_UpdateCancelled = 20606;       // "The download was cancelled."

// The update server's base address: a setting ("System\OnlineUpdate", "ServerBase"), the
// shared update server when none is set.
QString OnlineUpdateServerBase();
void SetOnlineUpdateServerBase(const QString& ABase);
// Whether updates may be fetched from that address: https, or http to this computer.
bool OnlineUpdateBaseAllowed(const QString& ABase);
// The name of the file-exchange program beside the running program.
QString FileExchangeProgramName();

// The exception hand-off of the method forms: a program-wide object with the current
// exception, an error event and the modal show of the error form.
class TQuarloErrorForm {
 public:
  using TErrorEvent = std::function<void(QObject* Sender, const std::exception& E)>;
  TErrorEvent OnError;
  // Shows the form with the current exception (the program installs it; none: nothing).
  std::function<void(const QString& AMessage)> ShowModal;
  QString CurrentException;
  // Nothing without dialogs; an EQuarloError or no error event: shown in the form;
  // otherwise handed to the error event.
  void RouteExceptionToErrorForm(QObject* Sender, const std::exception& E);
};
TQuarloErrorForm& QuarloErrorForm();

class TMethOnlineUpdate : public TQuarloMethodForm {
  Q_OBJECT
 public:
  // The largest build list and package taken.
  static constexpr qint64 MaxBuildListSize = qint64(8) * 1024 * 1024;
  static constexpr qint64 MaxPackageSize = qint64(1024) * 1024 * 1024;

  explicit TMethOnlineUpdate(QWidget* AOwner = nullptr);
  ~TMethOnlineUpdate() override;

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void InitAfterShow() override;
  int GetHelpID() override { return 7202; }
  void SetHelpCtrlClassMode(bool) override {}

  // --- handlers
  void Btn_DLCheckVersionClick();
  void ButtonExecuteClick();
  void ButtonCancelClick();
  void lbl_LinkBuildPortalClick();
  void OnObjectUpdates_AddDownloadUpdate();
  void CheckFinished();

  // --- operations
  static qint32 GetUpdateMajorVersion();
  // Base + "onlineupdate/" + "95/" for 9, else the major version and "0/".
  static QString GetOnlineUpdateURL(qint32 AMajorVersion, const QString& ABase);
  QString GetOnlineUpdateURL() const;
  // The build list in the progress window (5634), checked against a published SHA-256; 5650
  // on any failure.
  void DownloadBuildList(QByteArray& ABytes);
  // The package, checked, unpacked and put in place of the update folder; 5661 on any failure.
  void DownloadUpdatePackage();
  void RegisterDownloadedBuild();
  // Installs the files of the last recorded build; true when the file exchange was started.
  bool ApplyUpdate();
  // Starts the file-exchange program beside the running program; true when it started (the
  // program then ends).
  bool StartFileExchange(const QString& ABackupFolder);
  bool InstallUpdate(bool ADownload);
  bool ContinueIncompleteUpdate();
  void RefreshExecuteState(bool AfterInit);
  void AdjustFormHeight();
  void RecreateObjectTypeFrame();
  // Whether the program's files may be replaced here (the program's folder and the
  // program-data folder writable).
  static bool InstallationWritable();

  TQuarloHTTP& HTTP() { return *FHTTP; }
  TGClass_ObjectTypeUpdates* OnlineObjectTypeUpdates() const;

  // --- state
  bool FToUpdate = false;
  std::atomic_bool FInProgress{false};
  TGClass_BuildUpdate* FLocalBuildUpdate = nullptr;  // in FUpdates
  TQuarloPtr<TGClass_Updates> FUpdates;
  bool FPortalPageActive = false;
  bool DoFinishOnlineUpdate = false;
  bool DoOnlineUpdate = false;
  bool FReadOnly = false;

  // The work of the object-type check on the pool thread (test seam; the default runs the
  // online check of the object types).
  std::function<void()> ObjectTypeCheckWork;
  // Ends the program after the file exchange started (the default quits the application).
  std::function<void()> TerminateApplication;
  // The file-exchange program's start (test seam): program, arguments, working folder.
  std::function<bool(const QString&, const QStringList&, const QString&)> StartDetached;
  // The arguments of the last start of the file exchange.
  QStringList FileExchangeArguments;

  // --- controls
  QWidget* Panel_Main;
  QWidget* BottomPanel;
  QWidget* pan_Buttons;
  QLabel* lbl_LinkBuildPortal;
  QPushButton* ButtonCancel;
  QPushButton* ButtonExecute;
  QPushButton* ButtonHelp;
  QWidget* TopPanel;
  QLabel* MethodIcon;
  QLabel* LBHelp;
  QLabel* TracingLabel;
  QWidget* Panel_Step1;
  QLabel* lbl_VersionInfo;
  QLabel* lbl_NewVersion;
  QLabel* lbl_UpdateCheck;
  QLabel* lbl_NewVersionInfo;
  TQuarloButton* Btn_DLCheckVersion;
  QWidget* Panel_ObjectTypesUpdates;
  QProgressBar* ProgressBar1;
  TGfrm_ObjectTypeUpdates* FFrameObjectTypeUpdates = nullptr;

  bool UpToDateShown() const { return FUpToDate; }

 private:
  void ShowUpToDate();
  void ShowNewVersion(const QString& AText, const QString& ABuildNr, double ABuildTime);
  void SaveUpdatesList(TGClass_Updates* AUpdates);
  void FetchChecked(quint16 ACaption, const QString& AURL, qint64 AMaxSize, QByteArray& ABytes);
  void FetchCheckedFile(const QString& AURL, qint64 AMaxSize, const QString& AFileName);
  // The SHA-256 published beside AURL, lower-case hex; empty when the server publishes none.
  QByteArray PublishedDigest(const QString& AURL);
  void StartObjectTypeCheck();
  // The server's build list, checked, and its last build for the major version (5648 without
  // one, 20600 for a file name outside its folder).
  TQuarloPtr<TGClass_Updates> FetchServerBuild(TGClass_BuildUpdate*& ABuild);
  // Records the build in the local build list; without one yet, the server's whole list.
  void RegisterBuild(TGClass_BuildUpdate* ABuild, TGClass_Updates* AServer);

  std::unique_ptr<TQuarloHTTP> FHTTP;
  std::unique_ptr<TQuarloFrameHandler> FFrameHandler;
  TQuarloPtr<TGClass_ObjectTypeUpdates> FOwnObjectTypeUpdates;
  bool FUpToDate = false;
};
