#include "methods/Meth_OnlineUpdate.h"

#include "methods/MethodFormParts.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QBuffer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Zip.h"
#include "base/SysFormat.h"
#include "config/Quarlo.NetUtils.h"
#include "config/Quarlo_HTTP.UI.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_SystemConfig.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "methods/frm_ObjectTypeUpdates.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_OnlineOTVersions.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_OnlineOTVersionsCheck.h"
#include "project/TG_Databases.h"
#include "service/QuarloObjectTypeInstall.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloActiveMethods.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
const QString kSettingsKey = QStringLiteral("System\\");
const QString kSettingsSection = QStringLiteral("OnlineUpdate");
const QString kSettingsValue = QStringLiteral("ServerBase");
const QString kReleaseNotes = QStringLiteral("https://www.quarlo.de/changelog");

QString WithSlash(QString Folder) {
  if (!Folder.isEmpty() && !Folder.endsWith(QLatin1Char('/'))) Folder += QLatin1Char('/');
  return Folder;
}
QString WithoutSlash(QString Folder) {
  while (Folder.endsWith(QLatin1Char('/'))) Folder.chop(1);
  return Folder;
}

TGClass_QuarloConfigSystem* ConfigSystem() { return QuarloConfig() ? QuarloConfig()->ConfigSystem() : nullptr; }
QString ProgramDataPath() { return ConfigSystem() ? WithSlash(ConfigSystem()->GetProgramDataFolder()) : QString(); }
QString UpdateFolderPath() { return ConfigSystem() ? WithSlash(ConfigSystem()->GetUpdateFolder()) : QString(); }

QString DateTimeText(double AValue) { return FormatDateTime(QStringLiteral("ddddd hh:nn:ss"), AValue); }

void SetColouredText(QLabel* ALabel, const QString& AText, const char* AColour) {
  ALabel->setText(AText);
  ALabel->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(AColour)));
}

// The same build: version, number, time and files. The Done flags and messages of the local
// record are its own and do not make it another build.
bool SameBuild(TGClass_BuildUpdate* AServer, TGClass_BuildUpdate* ALocal) {
  if (!AServer || !ALocal) return false;
  if (AServer->CompareWith(ALocal)) return true;
  if (AServer->Version() != ALocal->Version() || AServer->BuildNr() != ALocal->BuildNr() ||
      AServer->BuildTime() != ALocal->BuildTime() || !AServer->UpdateActions() || !ALocal->UpdateActions())
    return false;
  QStringList a, b;
  AServer->UpdateActions()->GetFileList(a);
  ALocal->UpdateActions()->GetFileList(b);
  return a == b;
}

// A whole new file beside the folder: "<folder>.new".
QString FreshSibling(const QString& AFolder) { return WithoutSlash(AFolder) + QStringLiteral(".new"); }
}  // namespace

// --- settings ------------------------------------------------------------------------------

QString OnlineUpdateServerBase() {
  const QString set = RegReadString(kSettingsKey, kSettingsSection, kSettingsValue, QString());
  return set.trimmed().isEmpty() ? UnitFileServer() : set.trimmed();
}
void SetOnlineUpdateServerBase(const QString& ABase) { RegWriteString(kSettingsKey, kSettingsSection, kSettingsValue, ABase); }

bool OnlineUpdateBaseAllowed(const QString& ABase) {
  const QUrl url(ABase.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  return scheme == QLatin1String("http") && IsLoopbackHost(url.host());
}

QString FileExchangeProgramName() { return QStringLiteral("QuarloFileExchange"); }

// --- the error hand-off ---------------------------------------------------------------------

void TQuarloErrorForm::RouteExceptionToErrorForm(QObject* Sender, const std::exception& E) {
  if (NoDialogs()) return;
  if (dynamic_cast<const EQuarloError*>(&E) || !OnError) {
    CurrentException = QString::fromUtf8(E.what());
    if (ShowModal) ShowModal(CurrentException);
    return;
  }
  OnError(Sender, E);
}

TQuarloErrorForm& QuarloErrorForm() {
  static TQuarloErrorForm form;
  return form;
}

// --- the form -------------------------------------------------------------------------------

TMethOnlineUpdate::TMethOnlineUpdate(QWidget* AOwner) : TQuarloMethodForm(AOwner), FHTTP(std::make_unique<TQuarloHTTP>()) {
  setObjectName(QStringLiteral("TMethOnlineUpdate"));
  MIdent = CWT_OnlineUpdate;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  Panel_Main = new QWidget(this);
  Panel_Main->setObjectName(QStringLiteral("Panel_Main"));
  outer->addWidget(Panel_Main, 1);
  auto* main = new QVBoxLayout(Panel_Main);

  TopPanel = new QWidget(Panel_Main);
  TopPanel->setObjectName(QStringLiteral("TopPanel"));
  auto* top = new QHBoxLayout(TopPanel);
  MethodIcon = new QLabel(TopPanel);
  MethodIcon->setAlignment(Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  AddMethodCaptionAndHelp(texts, TopPanel, TracingLabel, LBHelp);
  top->addWidget(MethodIcon);
  top->addLayout(texts, 1);
  main->addWidget(TopPanel);

  Panel_Step1 = new QWidget(Panel_Main);
  Panel_Step1->setObjectName(QStringLiteral("Panel_Step1"));
  auto* step = new QVBoxLayout(Panel_Step1);
  lbl_VersionInfo = new QLabel(Panel_Step1);
  auto* check = new QHBoxLayout;
  Btn_DLCheckVersion = new TQuarloButton(Panel_Step1);
  lbl_UpdateCheck = new QLabel(Panel_Step1);
  check->addWidget(Btn_DLCheckVersion);
  check->addWidget(lbl_UpdateCheck, 1);
  lbl_NewVersion = new QLabel(Panel_Step1);
  lbl_NewVersion->setFont(TracingLabel->font());
  lbl_NewVersionInfo = new QLabel(Panel_Step1);
  step->addWidget(lbl_VersionInfo);
  step->addLayout(check);
  step->addWidget(lbl_NewVersion);
  step->addWidget(lbl_NewVersionInfo);
  main->addWidget(Panel_Step1);

  Panel_ObjectTypesUpdates = new QWidget(Panel_Main);
  Panel_ObjectTypesUpdates->setObjectName(QStringLiteral("Panel_ObjectTypesUpdates"));
  auto* ot = new QVBoxLayout(Panel_ObjectTypesUpdates);
  ot->setContentsMargins(0, 0, 0, 0);
  main->addWidget(Panel_ObjectTypesUpdates, 1);
  main->addStretch();

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->hide();
  outer->addWidget(ProgressBar1);

  BottomPanel = new QWidget(this);
  BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
  auto* bottom = new QHBoxLayout(BottomPanel);
  pan_Buttons = BottomPanel;
  lbl_LinkBuildPortal = new QLabel(BottomPanel);
  lbl_LinkBuildPortal->setCursor(Qt::PointingHandCursor);
  QFont link = lbl_LinkBuildPortal->font();
  link.setUnderline(true);
  lbl_LinkBuildPortal->setFont(link);
  lbl_LinkBuildPortal->setTextFormat(Qt::RichText);
  QuarloConnect(lbl_LinkBuildPortal, &QLabel::linkActivated, this, [this] { lbl_LinkBuildPortalClick(); });
  ButtonExecute = new QPushButton(BottomPanel);
  ButtonExecute->setDefault(true);
  ButtonCancel = new QPushButton(BottomPanel);
  ButtonHelp = new QPushButton(BottomPanel);
  bottom->addWidget(lbl_LinkBuildPortal);
  bottom->addStretch();
  bottom->addWidget(ButtonExecute);
  bottom->addWidget(ButtonCancel);
  bottom->addWidget(ButtonHelp);
  outer->addWidget(BottomPanel);

  QuarloConnect(Btn_DLCheckVersion, &QPushButton::clicked, this, [this] { Btn_DLCheckVersionClick(); });
  QuarloConnect(ButtonExecute, &QPushButton::clicked, this, [this] { ButtonExecuteClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });

  TerminateApplication = [] {
    if (QCoreApplication::instance()) QCoreApplication::quit();
  };
  StartDetached = [](const QString& AProgram, const QStringList& AArguments, const QString& AFolder) {
    return QProcess::startDetached(AProgram, AArguments, AFolder);
  };
  resize(520, 224);
}

TMethOnlineUpdate::~TMethOnlineUpdate() {
  // A check still running hands its end to nobody.
  if (TGClass_ObjectTypeUpdates* updates = OnlineObjectTypeUpdates()) updates->AddDownloadUpdate = nullptr;
  QThreadPool::globalInstance()->waitForDone();
}

TGClass_ObjectTypeUpdates* TMethOnlineUpdate::OnlineObjectTypeUpdates() const {
  if (TGClass_ObjectTypeUpdates* system = SystemObjectTypeUpdates()) return system;
  return FOwnObjectTypeUpdates.get();
}

void TMethOnlineUpdate::InitLanguageCaptions() {
  setWindowTitle(ResStr(5626));
  TracingLabel->setText(ResStr(5626));
  ButtonExecute->setText(ResStr(1718));
  ButtonCancel->setText(ResStr(1659));
  LBHelp->setText(ResStr(5627));
  ButtonHelp->setText(ResStr(2684));
  lbl_UpdateCheck->setText(ResStr(5634));
  lbl_LinkBuildPortal->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(kReleaseNotes, ResStr(5592).toHtmlEscaped()));
  lbl_LinkBuildPortal->setToolTip(kReleaseNotes);
  lbl_VersionInfo->setText(
      ResStrFmt(5632, {GetOwnFileDescription(), QuarloOwnBuildNr(), DateTimeText(QuarloOwnBuildTime())}));
  lbl_NewVersion->clear();
  lbl_NewVersionInfo->clear();
  Panel_Step1->show();
  FToUpdate = false;
  FInProgress = false;
  FPortalPageActive = false;
  ButtonExecute->setEnabled(false);
  FReadOnly = !InstallationWritable();
  if (FReadOnly) LBHelp->setText(ResStr(QX_UpdateReadOnly));
}

void TMethOnlineUpdate::InitMethodForm() {
  MethodIcon->setPixmap(MethodPicturePixmap(126));
  Btn_DLCheckVersion->SetQuarloImage(398);
  Panel_ObjectTypesUpdates->hide();
  DoFinishOnlineUpdate = false;
  DoOnlineUpdate = false;
  if (!SystemObjectTypeUpdates()) FOwnObjectTypeUpdates = TGClass_ObjectTypeUpdates::CreateRoot();
  FFrameHandler = std::make_unique<TQuarloFrameHandler>();
  RecreateObjectTypeFrame();
  QPointer<TMethOnlineUpdate> self(this);
  OnlineObjectTypeUpdates()->AddDownloadUpdate = [self](TGClass_ObjectTypeUpdates*) {
    if (self) self->OnObjectUpdates_AddDownloadUpdate();
  };
}

void TMethOnlineUpdate::DoneMethodForm() {
  if (TGClass_ObjectTypeUpdates* updates = OnlineObjectTypeUpdates()) {
    updates->SetAbortDownload(true);
    updates->AddDownloadUpdate = nullptr;
  }
  QThreadPool::globalInstance()->waitForDone();
  if (TGClass_ObjectTypeUpdates* updates = OnlineObjectTypeUpdates()) updates->SetAbortDownload(false);
  delete FFrameObjectTypeUpdates;
  FFrameObjectTypeUpdates = nullptr;
  FLocalBuildUpdate = nullptr;
  FUpdates.reset();
  FFrameHandler.reset();
}

bool TMethOnlineUpdate::LoadQOMClass(void*) {
  if (ActiveMethods().ActiveMethodCount() < 2) return true;
  ShowMessageRes(2570, 5853, mtInformation);
  return false;
}

void TMethOnlineUpdate::InitAfterShow() {
  FUpdates = TGClass_Updates::CreateRoot();
  FLocalBuildUpdate = FUpdates->GetLastUpdateFromFileByUpdateFile(LocalBuildListFile(), kMainUpdateFile, 0, 0);
  if (DoOnlineUpdate) InstallUpdate(true);
  if (DoFinishOnlineUpdate && FLocalBuildUpdate) {
    setWindowTitle(ResStr(5639));
    TracingLabel->setText(ResStr(5626));
    LBHelp->setText(ResStr(5638));
    lbl_NewVersionInfo->setText(
        ResStrFmt(5647, {FLocalBuildUpdate->BuildNr(), DateTimeText(FLocalBuildUpdate->BuildTime())}));
  }
  RefreshExecuteState(true);
}

qint32 TMethOnlineUpdate::GetUpdateMajorVersion() {
  const qint32 major = QuarloMajorVersion();
  return major > 0 ? major : 10;
}

QString TMethOnlineUpdate::GetOnlineUpdateURL(qint32 AMajorVersion, const QString& ABase) {
  const QString folder = AMajorVersion == 9 ? QStringLiteral("95/") : QString::number(AMajorVersion) + QStringLiteral("0/");
  return WithSlash(ABase.trimmed()) + QStringLiteral("onlineupdate/") + folder;
}

QString TMethOnlineUpdate::GetOnlineUpdateURL() const {
  return GetOnlineUpdateURL(GetUpdateMajorVersion(), OnlineUpdateServerBase());
}

bool TMethOnlineUpdate::InstallationWritable() {
  const QString exe = UpdateExecutablePath();
  const QString programData = ProgramDataPath();
  if (!exe.isEmpty() && !QFileInfo(QFileInfo(exe).absolutePath()).isWritable()) return false;
  return programData.isEmpty() || !QFileInfo::exists(programData) || QFileInfo(programData).isWritable();
}

// --- downloads ------------------------------------------------------------------------------

QByteArray TMethOnlineUpdate::PublishedDigest(const QString& AURL) {
  QByteArray published;
  FHTTP->Helper().SetMaxDownloadSize(4096);
  try {
    if (!FHTTP->Helper().GetBytes(AURL + QStringLiteral(".sha256"), published))
      throw EQuarloError::CreateResFmt(QX_UpdateChecksum, {AURL});
  } catch (const EQuarloError&) {
    // A server that publishes no digest answers "not found": the file stands on the
    // authenticated server alone. Any other failure fails the download.
    const int status = FHTTP->Helper().LastHTTPStatus();
    if (status == 404 || status == 410) return QByteArray();
    throw;
  }
  const QByteArray digest = published.trimmed().split(' ').value(0).split('\t').value(0).trimmed().toLower();
  if (digest.size() != 64) throw EQuarloError::CreateResFmt(QX_UpdateChecksum, {AURL});
  return digest;
}

void TMethOnlineUpdate::FetchChecked(quint16 ACaption, const QString& AURL, qint64 AMaxSize, QByteArray& ABytes) {
  ABytes.clear();
  if (!OnlineUpdateBaseAllowed(AURL)) throw EQuarloError::CreateResFmt(QX_UpdateNotAllowed, {AURL});
  FHTTP->Helper().SetMaxDownloadSize(AMaxSize);
  QByteArray body;
  {
    // In the shared progress window, as every download of the update.
    QBuffer buffer(&body);
    buffer.open(QIODevice::WriteOnly);
    if (!FHTTP->Get(ACaption, AURL, &buffer) || FHTTP->Helper().UserAbort())
      throw EQuarloError::CreateResFmt(QX_UpdateCancelled, {AURL});
  }
  const QByteArray digest = PublishedDigest(AURL);
  if (!digest.isEmpty() && QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() != digest)
    throw EQuarloError::CreateResFmt(QX_UpdateChecksum, {AURL});
  ABytes = body;
}

void TMethOnlineUpdate::FetchCheckedFile(const QString& AURL, qint64 AMaxSize, const QString& AFileName) {
  if (!OnlineUpdateBaseAllowed(AURL)) throw EQuarloError::CreateResFmt(QX_UpdateNotAllowed, {AURL});
  FHTTP->Helper().SetMaxDownloadSize(AMaxSize);
  if (!FHTTP->GetFile(5626, AURL, AFileName) || FHTTP->Helper().UserAbort())
    throw EQuarloError::CreateResFmt(QX_UpdateCancelled, {AURL});
  const QByteArray digest = PublishedDigest(AURL);
  if (digest.isEmpty()) return;
  QFile file(AFileName);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file) || hash.result().toHex() != digest)
    throw EQuarloError::CreateResFmt(QX_UpdateChecksum, {AURL});
}

void TMethOnlineUpdate::DownloadBuildList(QByteArray& ABytes) {
  const QString url = GetOnlineUpdateURL() + QStringLiteral("builds.qol");
  try {
    FetchChecked(5634, url, MaxBuildListSize, ABytes);
  } catch (const std::exception& e) {
    EQuarloError error = EQuarloError::CreateResFmt(5650, {url});
    error.AddError(QString::fromUtf8(e.what()));
    throw error;
  }
}

void TMethOnlineUpdate::DownloadUpdatePackage() {
  const QString url = GetOnlineUpdateURL() + QStringLiteral("quarlo.zip");
  const QString target = UpdateFolderPath();
  const QString fresh = FreshSibling(target);
  try {
    if (target.isEmpty()) throw EQuarloError::CreateResFmt(5661, {url});
    QTemporaryDir work;
    if (!work.isValid()) throw EQuarloError::CreateResFmt(2759, {work.path()});
    const QString archive = work.filePath(QStringLiteral("quarlo.zip"));
    FetchCheckedFile(url, MaxPackageSize, archive);
    // Unpacked beside the update folder; the old folder gives way only to a whole one.
    QDir(fresh).removeRecursively();
    const qint64 limit = ZipExtractLimit();
    SetZipExtractLimit(std::max<qint64>(limit, 4 * MaxPackageSize));
    try {
      UnzipFileToFolder(archive, fresh, 0);
    } catch (...) {
      SetZipExtractLimit(limit);
      throw;
    }
    SetZipExtractLimit(limit);
    if (QFileInfo::exists(target) && !QDir(target).removeRecursively())
      throw EQuarloError::CreateResFmt(1686, {target});
    if (!QDir().rename(fresh, WithoutSlash(target))) throw EQuarloError::CreateResFmt(1686, {target});
  } catch (const std::exception& e) {
    QDir(fresh).removeRecursively();
    EQuarloError error = EQuarloError::CreateResFmt(5661, {url});
    error.AddError(QString::fromUtf8(e.what()));
    throw error;
  }
}

void TMethOnlineUpdate::SaveUpdatesList(TGClass_Updates* AUpdates) {
  AUpdates->SaveQuarloClassToFile(LocalBuildListFile());
}

TQuarloPtr<TGClass_Updates> TMethOnlineUpdate::FetchServerBuild(TGClass_BuildUpdate*& ABuild) {
  QByteArray bytes;
  DownloadBuildList(bytes);
  TQuarloPtr<TGClass_Updates> server = TGClass_Updates::CreateRoot();
  server->LoadQuarloClassFromBytes(bytes);
  ABuild = server->GetLastBuildUpdate(GetUpdateMajorVersion());
  if (!ABuild) throw EQuarloError::CreateRes(5648);
  // Every file of the build stays inside its folder, or nothing is recorded.
  if (TGClass_UpdateActions* actions = ABuild->UpdateActions())
    for (TGClass_UpdateAction* a : actions->Actions())
      if (!UpdateFileNameSafe(a->FileName())) throw EQuarloError::CreateResFmt(QX_UpdateFileOutside, {a->FileName()});
  return server;
}

void TMethOnlineUpdate::RegisterDownloadedBuild() {
  TGClass_BuildUpdate* build = nullptr;
  TQuarloPtr<TGClass_Updates> server = FetchServerBuild(build);
  RegisterBuild(build, server.get());
}

void TMethOnlineUpdate::RegisterBuild(TGClass_BuildUpdate* ABuild, TGClass_Updates* AServer) {
  const QString file = LocalBuildListFile();
  // The first update of this installation keeps the whole list the server published.
  if (!QFileInfo::exists(file) && AServer) {
    SaveUpdatesList(AServer);
    return;
  }
  TQuarloPtr<TGClass_Updates> local = TGClass_Updates::CreateRoot();
  if (QFileInfo::exists(file)) local->LoadQuarloClassFromFile(file, true);
  // The build already recorded keeps its Done flags and its backup folder.
  if (SameBuild(ABuild, local->GetLastBuildUpdate(GetUpdateMajorVersion()))) return;
  local->AddBuildUpdate(ABuild);
  SaveUpdatesList(local.get());
}

bool TMethOnlineUpdate::ApplyUpdate() {
  TQuarloPtr<TGClass_Updates> list = TGClass_Updates::CreateRoot();
  TGClass_BuildUpdate* build =
      list->GetLastUpdateFromFileByUpdateFile(LocalBuildListFile(), kMainUpdateFile, quint8(GetUpdateMajorVersion()), 0);
  if (!build) throw EQuarloError::CreateRes(5648);
  if (build->BackupFolder().isEmpty()) {
    const QString stamp = FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), QDateTimeToDateTime(QDateTime::currentDateTime()));
    build->SetBackupFolder(ProgramDataPath() + QStringLiteral("BACKUP_") + MakeValidFileName(stamp));
  }
  TGClass_UpdateActions* actions = build->UpdateActions();
  for (TGClass_UpdateAction* a : actions ? actions->Actions() : QList<TGClass_UpdateAction*>()) {
    if (a->IsMainExecutable()) continue;  // the file exchange replaces it
    for (;;) {
      try {
        a->DoAction(build->BackupFolder());
      } catch (const EQuarloError& e) {
        a->SetErrorMsg(QString::fromUtf8(e.what()));
      }
      if (a->Done()) break;
      const int answer = AskMessage(a->ErrorMsg(), ResStr(2787), MsgDlgButtons({mbAbort, mbRetry}), mbRetry, mtConfirmation);
      if (answer != mrRetry) {
        SaveUpdatesList(list.get());
        return false;
      }
    }
  }
  SaveUpdatesList(list.get());
  if (AskMessage(ResStrFmt(5649, {UpdateExecutablePath()}), ResStr(1732), MsgDlgButtons({mbYes, mbNo}), mbYes,
                 mtConfirmation) != mrYes)
    return false;
  return StartFileExchange(WithSlash(build->BackupFolder()));
}

bool TMethOnlineUpdate::StartFileExchange(const QString& ABackupFolder) {
  // One path: the program beside the running program is the one tested and the one run.
  const QString exe = UpdateExecutablePath();
  const QString folder = WithSlash(QFileInfo(exe).absolutePath());
  const QString program = folder + FileExchangeProgramName();
  const QFileInfo info(program);
  if (exe.isEmpty() || !info.isFile() || !info.isExecutable()) return false;
  const QString source = QStringLiteral("BIN/quarlo.exe");
  FileExchangeArguments = {QStringLiteral("-Source=") + source,
                           QStringLiteral("-Dest=") + exe,
                           QStringLiteral("-UpdateFolder=") + UpdateFolderPath(),
                           QStringLiteral("-BackupFolder=") + ABackupFolder,
                           QStringLiteral("-Language=") + QString::number(int(UserLanguage)),
                           QStringLiteral("-Pid=") + QString::number(QCoreApplication::applicationPid())};
  if (!StartDetached(program, FileExchangeArguments, folder)) {
    ShowMessageResFmt(QX_UpdateExchangeFailed, {program}, 2787, mtError);
    return false;
  }
  if (TerminateApplication) TerminateApplication();
  return true;
}

bool TMethOnlineUpdate::InstallUpdate(bool ADownload) {
  if (FReadOnly) throw EQuarloError::CreateRes(QX_UpdateReadOnly);
  if (ADownload) {
    // The build list is fetched and checked before the package replaces the update folder.
    TGClass_BuildUpdate* build = nullptr;
    TQuarloPtr<TGClass_Updates> server = FetchServerBuild(build);
    DownloadUpdatePackage();
    RegisterBuild(build, server.get());
  }
  return ApplyUpdate();
}

bool TMethOnlineUpdate::ContinueIncompleteUpdate() {
  bool allThere = true;
  if (TGClass_UpdateActions* actions = FLocalBuildUpdate ? FLocalBuildUpdate->UpdateActions() : nullptr)
    for (TGClass_UpdateAction* a : actions->Actions())
      if (a->GetSourceFile().isEmpty() || !QFileInfo::exists(a->GetSourceFile())) allThere = false;
  return InstallUpdate(!allThere);
}

// --- the check -------------------------------------------------------------------------------

void TMethOnlineUpdate::ShowUpToDate() {
  FUpToDate = true;
  SetColouredText(lbl_NewVersion, ResStr(5631), "green");
}

void TMethOnlineUpdate::ShowNewVersion(const QString& AText, const QString& ABuildNr, double ABuildTime) {
  FUpToDate = false;
  FToUpdate = true;
  SetColouredText(lbl_NewVersion, AText, "red");
  lbl_NewVersionInfo->setText(ResStrFmt(5647, {ABuildNr, DateTimeText(ABuildTime)}));
  TracingLabel->setText(ResStr(1269));
}

void TMethOnlineUpdate::Btn_DLCheckVersionClick() {
  if (FInProgress) return;
  FToUpdate = false;
  RecreateObjectTypeFrame();
  QByteArray bytes;
  DownloadBuildList(bytes);
  TQuarloPtr<TGClass_Updates> server = TGClass_Updates::CreateRoot();
  server->LoadQuarloClassFromBytes(bytes);
  TGClass_BuildUpdate* build = server->GetLastBuildUpdate(GetUpdateMajorVersion());
  if (!build) throw EQuarloError::CreateRes(5648);
  if (!FUpdates) FUpdates = TGClass_Updates::CreateRoot();
  if (SameBuild(build, FLocalBuildUpdate)) {
    bool shouldSave = false;
    const bool done = FLocalBuildUpdate->IsDone(true, shouldSave);
    try {
      if (!done || shouldSave) SaveUpdatesList(FUpdates.get());
    } catch (const std::exception& e) {
      QCoreApplication::processEvents();
      QuarloErrorForm().RouteExceptionToErrorForm(this, e);
    }
    if (done) {
      ShowUpToDate();
    } else {
      ShowNewVersion(ResStr(5635), FLocalBuildUpdate->BuildNr(), FLocalBuildUpdate->BuildTime());
      LBHelp->setText(ResStr(5638));
      DoFinishOnlineUpdate = true;
    }
  } else {
    if (DoFinishOnlineUpdate) {
      setWindowTitle(ResStr(5626));
      TracingLabel->setText(ResStr(5626));
      LBHelp->setText(ResStr(5627));
      DoFinishOnlineUpdate = false;
    }
    bool newer = false;
    const bool otherNr = build->BuildNr().compare(QuarloOwnBuildNr(), Qt::CaseInsensitive) != 0;
    if (!build->BuildNr().isEmpty() && build->BuildTime() > 0) {
      newer = otherNr ? build->CompareBuildNr(QuarloOwnBuildNr()) == 1
                      : qint64(build->BuildTime() * 100) > qint64(QuarloOwnBuildTime() * 100);
    }
    if (newer) {
      const QString text = otherNr && GetUpdateMajorVersion() >= 11
                               ? ResStr(2806) + QStringLiteral(": ") + build->Version()
                               : ResStr(5635);
      ShowNewVersion(text, build->BuildNr(), build->BuildTime());
      LBHelp->setText(ResStr(5627));
    } else {
      ShowUpToDate();
    }
  }
  server.reset();
  StartObjectTypeCheck();
}

void TMethOnlineUpdate::StartObjectTypeCheck() {
  TGClass_ObjectTypeUpdates* updates = OnlineObjectTypeUpdates();
  // One step a type of the system: the check announces each type it finds published.
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  const TGClass_ObjectTypes* types = definitions ? definitions->GetObjectTypes() : nullptr;
  ProgressBar1->setRange(0, types ? types->Count() : 0);
  ProgressBar1->setValue(0);
  FInProgress = true;
  ButtonHelp->setEnabled(false);
  std::function<void()> work = ObjectTypeCheckWork;
  std::shared_ptr<TOnlineObjectTypeCheck> check;
  if (!work) {
    // The snapshot is taken here, in the user-interface thread; the check's changes of the
    // list come back queued to this thread.
    try {
      check = std::make_shared<TOnlineObjectTypeCheck>(updates, TOnlineCheckMode::Search, nullptr, QString());
    } catch (const std::exception&) {
      check.reset();
    }
    work = [check] {
      if (!check) return;
      try {
        check->Run();
      } catch (const std::exception&) {
        // A failed check offers nothing.
      }
    };
  }
  QPointer<TMethOnlineUpdate> self(this);
  QThreadPool::globalInstance()->start([work, check, self] {
    work();
    QuarloInvokeMethod(
        QCoreApplication::instance(),
        [self, check] {
          if (self) self->CheckFinished();
        },
        Qt::QueuedConnection);
  });
}

void TMethOnlineUpdate::CheckFinished() {
  FInProgress = false;
  TGClass_ObjectTypeUpdates* updates = OnlineObjectTypeUpdates();
  if (updates && updates->AbortDownload()) {
    updates->SetAbortDownload(false);
    reject();
    return;
  }
  ButtonHelp->setEnabled(true);
  RefreshExecuteState(false);
  ProgressBar1->hide();
}

void TMethOnlineUpdate::OnObjectUpdates_AddDownloadUpdate() {
  if (FInProgress) {
    ProgressBar1->show();
    ProgressBar1->setValue(ProgressBar1->value() + 1);
  }
  TGClass_ObjectTypeUpdates* updates = OnlineObjectTypeUpdates();
  if (updates && !ItemsOf<TGClass_ObjectTypeUpdate>(updates).ToList().isEmpty()) {
    Panel_ObjectTypesUpdates->show();
    if (FFrameObjectTypeUpdates) FFrameObjectTypeUpdates->SetupEdits();
    AdjustFormHeight();
  }
}

void TMethOnlineUpdate::ButtonExecuteClick() {
  TQuarloPtr<TGClass_ObjectTypeUpdates> chosen = TGClass_ObjectTypeUpdates::CreateRoot();
  if (FFrameObjectTypeUpdates) FFrameObjectTypeUpdates->GetUpdates(chosen.get());
  if (!ItemsOf<TGClass_ObjectTypeUpdate>(chosen.get()).ToList().isEmpty()) {
    InstallObjectTypeUpdates(chosen.get());
    ShowMessageRes(1043, 8791, mtInformation);
  }
  if (FUpToDate) return;
  if (DoFinishOnlineUpdate)
    ContinueIncompleteUpdate();
  else
    InstallUpdate(true);
}

void TMethOnlineUpdate::ButtonCancelClick() {
  if (FInProgress) {
    if (TGClass_ObjectTypeUpdates* updates = OnlineObjectTypeUpdates()) updates->SetAbortDownload(true);
    return;
  }
  reject();
}

void TMethOnlineUpdate::lbl_LinkBuildPortalClick() {
  if (FInProgress) return;
  QuarloDialogs().OpenUrl(QUrl(kReleaseNotes));
}

void TMethOnlineUpdate::RefreshExecuteState(bool AfterInit) {
  bool enabled = DoFinishOnlineUpdate || FToUpdate;
  if (!enabled && FFrameObjectTypeUpdates) enabled = FFrameObjectTypeUpdates->HasItemsChecked();
  // A read-only installation shows its state but installs nothing.
  ButtonExecute->setEnabled(enabled && !FReadOnly);
  TGClass_ObjectTypeUpdates* updates = OnlineObjectTypeUpdates();
  if (!AfterInit && !FToUpdate && (!updates || ItemsOf<TGClass_ObjectTypeUpdate>(updates).ToList().isEmpty()))
    ShowUpToDate();
}

void TMethOnlineUpdate::AdjustFormHeight() {
  resize(width(), Panel_ObjectTypesUpdates->isVisible() ? 500 : 224);
}

void TMethOnlineUpdate::RecreateObjectTypeFrame() {
  delete FFrameObjectTypeUpdates;
  FFrameObjectTypeUpdates = new TGfrm_ObjectTypeUpdates(Panel_ObjectTypesUpdates);
  FFrameObjectTypeUpdates->setObjectName(QStringLiteral("FrameObjectTypeUpdates"));
  Panel_ObjectTypesUpdates->layout()->addWidget(FFrameObjectTypeUpdates);
  FFrameObjectTypeUpdates->SetPropertyClassObject(OnlineObjectTypeUpdates(), FFrameHandler.get());
  QuarloConnect(FFrameObjectTypeUpdates, &TGfrm_ObjectTypeUpdates::CheckedChanged, this, [this] { RefreshExecuteState(false); });
}
