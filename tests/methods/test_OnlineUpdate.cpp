// The online update against a local test server: the build check, the checked downloads,
// the installation with backups, the file exchange, and every refused, cut or cancelled step
// leaving the installation whole.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QSet>
#include <QTreeWidget>
#include <future>

#include "../config/LocalHttpPeer.h"
#include "MethodsTestSupport.h"
#include "app/fileexchange/FileExchange.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "config/Quarlo_HTTP.UI.h"
#include "config/Quarlo_HTTPHelper.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_SystemConfig.h"
#include "methods/Meth_OnlineUpdate.h"
#include "methods/frm_ObjectTypeUpdates.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "objecttypes/TG_OnlineOTVersions.h"
#include "project/TG_Databases.h"
#include "base/SysFormat.h"
#include "support/NullProgress.h"
#include "support/TestPictures.h"
#include "support/ZipTestSupport.h"

namespace {

// The unit is days, so the tests shift it by minutes as n / 1440.0. The own build of these tests
// is this time together with the number Q2671223.
const TDateTime kOwnTime = 45363.5631819676;

// A message as shown is wrapped at 60 columns, also inside long paths: compared without blanks.
QString Bare(const QString& AText) { return QString(AText).remove(QRegularExpression(QStringLiteral("\\s"))); }

// The hex form has 64 lower-case characters, the length that the wrong digests of the cases keep,
// so those differ in value and not in shape.
QByteArray Sha(const QByteArray& ABytes) { return QCryptographicHash::hash(ABytes, QCryptographicHash::Sha256).toHex(); }

// A server build list: one build of major version 10 with the given files.
QByteArray BuildList(const QString& ANr, TDateTime ATime, const QStringList& AFiles) {
  // Both objects end with this function, so the list is turned into bytes before the return and
  // nothing of them outlives the call.
  TQuarloPtr<TGClass_Updates> updates = TGClass_Updates::CreateRoot();
  TQuarloPtr<TGClass_BuildUpdate> build = TGClass_BuildUpdate::CreateRoot();
  build->SetVersion(QStringLiteral("10.2.0"));
  build->SetBuildNr(ANr);
  build->SetBuildTime(ATime);
  build->UpdateActions()->FillUpdateActionsFiles(AFiles);
  updates->AddBuildUpdate(build.get());
  return updates->SaveQuarloClassToBytes();
}

// The order counts: the tests read the update actions by position, 0 for the executable, 1 for the
// ini file and 2 for the library. The names carry backslashes as in the build list, while the
// package holds the same files with forward slashes.
const QStringList kFiles{QStringLiteral("BIN\\quarlo.exe"), QStringLiteral("CONFIG\\x.ini"), QStringLiteral("tool.dll")};

// Where the test server publishes the build list and the package of major version 10.
const QByteArray kListPath("/onlineupdate/100/builds.qol");
// Both paths are also the keys of the server's maps. A checksum is asked for under the same path
// with ".sha256" appended.
const QByteArray kPackagePath("/onlineupdate/100/quarlo.zip");
// The package of the three files of kFiles.
QByteArray FullPackage() {
  return MakeTestZip({{"BIN/quarlo.exe", "new program"}, {"CONFIG/x.ini", "new ini"}, {"tool.dll", "new dll"}});
}

// Each test gets its own installation in a temporary folder and its own local server. The server
// looks into files, digests and cut when a request arrives, so a test changes what the next
// download receives by changing a map entry, also after the form exists. Dialogs, the start of the
// file exchange and the end of the program are recorded, and the tests read the records
// afterwards.
class OnlineUpdate : public ::testing::Test {
 protected:
  // The order matters: the command line is set before the configuration is opened, the config
  // folder can be asked for only after that, and the server base needs the address of a peer that
  // already exists.
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterNavigationClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    SetNoDialogs(false);
    ASSERT_TRUE(dir.isValid());
    root = dir.path() + QStringLiteral("/Prog/");
    QDir().mkpath(root + QStringLiteral("BIN"));
    exe = root + QStringLiteral("BIN/prog");
    Write(exe, "old program");
    SetQuarloCommandLine({exe});
    InitQuarloConfig(QString());
    SetUpdateExecutablePath(exe);
    // The file exchange beside the running program (a stand-in; its start is recorded).
    Write(root + QStringLiteral("BIN/QuarloFileExchange"), "#!/bin/sh\n");
    QFile::setPermissions(root + QStringLiteral("BIN/QuarloFileExchange"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Write(System().GetConfigFolder() + QStringLiteral("x.ini"), "old ini");
    files[kListPath] = BuildList(QStringLiteral("Q2681223"), 45400, kFiles);
    files[kPackagePath] = FullPackage();
    // The handler captures the fixture and reads the maps at each request, so entries changed
    // after this point take effect without a new peer.
    peer = std::make_unique<TLocalHttpPeer>([this](const TPeerRequest& R) { return Answer(R); });
    SetOnlineUpdateServerBase(peer->Url(QStringLiteral("/")));
  }
  void TearDown() override {
    SetUpdateExecutablePath(QString());
    DoneQuarloConfig();
  }
  // Each file with its published digest, unless a case changes them.
  QByteArray Answer(const TPeerRequest& R) {
    // A checksum request is settled first. noDigests goes before everything else, then a digest
    // set by the case, then the one computed from the current file. A changed file therefore still
    // has a matching checksum unless the case sets a wrong one.
    QByteArray path = R.Target;
    if (path.endsWith(".sha256")) {
      // Seven is the length of ".sha256": "/onlineupdate/100/quarlo.zip.sha256" becomes
      // "/onlineupdate/100/quarlo.zip", the key of the package.
      path.chop(7);
      if (noDigests) return HttpReply(404, "no");
      if (digests.contains(path)) return HttpReply(200, digests[path]);
      if (files.contains(path)) return HttpReply(200, Sha(files[path]) + "  file\n");
      return HttpReply(404, "no");
    }
    // A cut file announces its full length but sends half of it and closes: a body of 400 bytes
    // comes with Content-Length 400 and 200 bytes. The checksum request is answered above as
    // usual, so what is wrong is the transfer itself.
    if (cut.contains(path)) {
      const QByteArray body = files[path];
      return "HTTP/1.1 200 X\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
             body.left(body.size() / 2);
    }
    return files.contains(path) ? HttpReply(200, files[path]) : HttpReply(404, "no");
  }
  TGClass_QuarloConfigSystem& System() { return *QuarloConfig()->GetConfigSystem(); }
  static void Write(const QString& AFile, const QByteArray& ABytes) {
    QDir().mkpath(QFileInfo(AFile).absolutePath());
    QFile f(AFile);
    // A failed assertion leaves this helper, not the test that called it. The helper returns void
    // because the ASSERT macros need that.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
  }
  static QByteArray Read(const QString& AFile) {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  std::unique_ptr<TMethOnlineUpdate, void (*)(TMethOnlineUpdate*)> Form() {
    // The deleter calls Finalize before it frees the form, so a form that leaves its scope is shut
    // down properly also when an assertion ends the test early.
    auto form = std::unique_ptr<TMethOnlineUpdate, void (*)(TMethOnlineUpdate*)>(new TMethOnlineUpdate, [](TMethOnlineUpdate* f) {
      f->Finalize();
      delete f;
    });
    form->Initialize();
    // The hooks are set before InitAfterShow and before any click. The object type check does
    // nothing by default, the start of a program is noted and answered with startSucceeds, and
    // ending the application just counts, as a real end would take the test run with it. They
    // capture the fixture, which outlives the forms because those are locals of the test bodies.
    form->ObjectTypeCheckWork = [] {};
    form->StartDetached = [this](const QString& AProgram, const QStringList& AArguments, const QString& AFolder) {
      started << AProgram;
      startArgs = AArguments;
      startFolder = AFolder;
      return startSucceeds;
    };
    form->TerminateApplication = [this] { ++terminated; };
    form->InitAfterShow();
    return form;
  }
  static void WaitForCheck(TMethOnlineUpdate& AForm) {
    // The check ends through the event loop, so waiting means processing events. After 20 seconds
    // the loop gives up without an error of its own, and the expectations that follow have to
    // fail. The last call delivers what is still queued.
    QElapsedTimer t;
    t.start();
    while (AForm.FInProgress && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
  }
  // The installed state: every file that an update may touch, and the local build list.
  QMap<QString, QByteArray> InstalledState() {
    // The map holds path and content, so comparing two of these shows a file that was added,
    // removed or changed. The marker stands for the content of an earlier update in the update
    // folder.
    QMap<QString, QByteArray> out;
    for (const QString& f : {exe, System().GetConfigFolder() + QStringLiteral("x.ini"), root + QStringLiteral("tool.dll"),
                             LocalBuildListFile(), System().GetUpdateFolder() + QStringLiteral("marker")})
      out[f] = QFileInfo::exists(f) ? Read(f) : QByteArray("<none>");
    return out;
  }

  TRecordingDialogs dialogs;
  QTemporaryDir dir;
  QString root, exe;
  // Both maps have the path without ".sha256" as key. An entry in digests is sent as it stands and
  // replaces the computed checksum.
  QMap<QByteArray, QByteArray> files, digests;
  QSet<QByteArray> cut;
  // The server publishes only the build list and the package, no checksum files.
  bool noDigests = false;
  std::unique_ptr<TLocalHttpPeer> peer;
  QStringList started, startArgs;
  QString startFolder;
  // This is what the StartDetached hook returns. The attempt is added to started in either case,
  // so a refused start is recorded too.
  bool startSucceeds = true;
  int terminated = 0;
};

TEST_F(OnlineUpdate, TheFolderOfTheMajorVersionAndTheAllowedServers) {
  const QString base = QStringLiteral("https://updates.example/");
  // Major version 9 has the folder 95, while 10 and 12 give ten times the number, 100 and 120. A
  // base without its closing slash gets one.
  EXPECT_EQ(TMethOnlineUpdate::GetOnlineUpdateURL(9, base), base + QStringLiteral("onlineupdate/95/"));
  EXPECT_EQ(TMethOnlineUpdate::GetOnlineUpdateURL(10, base), base + QStringLiteral("onlineupdate/100/"));
  EXPECT_EQ(TMethOnlineUpdate::GetOnlineUpdateURL(12, QStringLiteral("https://updates.example")),
            base + QStringLiteral("onlineupdate/120/"));
  EXPECT_EQ(TMethOnlineUpdate::GetUpdateMajorVersion(), 10);
  // With https another host is accepted; plain http is accepted for the own machine alone. User
  // data in the address, other schemes and an empty base are refused.
  for (const char* ok : {"https://updates.example/", "http://127.0.0.1:8080/", "http://localhost/"})
    EXPECT_TRUE(OnlineUpdateBaseAllowed(QString::fromLatin1(ok))) << ok;
  for (const char* refused : {"http://updates.example/", "ftp://127.0.0.1/", "file:///tmp/", "https://u:p@h/", ""})
    EXPECT_FALSE(OnlineUpdateBaseAllowed(QString::fromLatin1(refused))) << refused;
}

TEST_F(OnlineUpdate, ANewerBuildIsInstalledWithBackupsAndTheFileExchangeStartsLast) {
  auto form = Form();
  // The build comparison is finished when the click returns, so its result can be read at once.
  // The buttons are read after the wait, because the object type check is still running until
  // then.
  form->Btn_DLCheckVersionClick();
  EXPECT_TRUE(form->FToUpdate);
  EXPECT_EQ(form->lbl_NewVersion->text(), ResStr(5635));
  EXPECT_TRUE(form->lbl_NewVersion->styleSheet().contains(QStringLiteral("red")));
  WaitForCheck(*form);
  EXPECT_TRUE(form->ButtonExecute->isEnabled());
  EXPECT_TRUE(form->ButtonHelp->isEnabled());

  // The answer has to be there before the click, since the question is asked inside it.
  dialogs.Answers = {mrYes};
  form->ButtonExecuteClick();
  // Every file but the executable is in place, the replaced ones kept in the backup folder.
  EXPECT_EQ(Read(System().GetConfigFolder() + QStringLiteral("x.ini")), QByteArray("new ini"));
  EXPECT_EQ(Read(root + QStringLiteral("tool.dll")), QByteArray("new dll"));
  // The running program is not overwritten here. Its new version stays in the update folder for
  // the file exchange, which is why action 0 is still open below while the other two are done.
  EXPECT_EQ(Read(exe), QByteArray("old program"));
  TQuarloPtr<TGClass_Updates> local = TGClass_Updates::CreateRoot();
  TGClass_BuildUpdate* build = local->GetLastUpdateFromFileByUpdateFile(LocalBuildListFile(), kMainUpdateFile, 10, 0);
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->BuildNr(), QStringLiteral("Q2681223"));
  ASSERT_FALSE(build->BackupFolder().isEmpty());
  EXPECT_TRUE(build->BackupFolder().startsWith(root + QStringLiteral("BACKUP_")));
  EXPECT_EQ(Read(build->BackupFolder() + QStringLiteral("/CONFIG/x.ini")), QByteArray("old ini"));
  const QList<TGClass_UpdateAction*> actions = build->UpdateActions()->Actions();
  EXPECT_FALSE(actions[0]->Done());
  EXPECT_TRUE(actions[1]->Done());
  EXPECT_TRUE(actions[2]->Done());
  // The question names the running program; the exchange runs with an argument list.
  ASSERT_FALSE(dialogs.Asked.isEmpty());
  EXPECT_EQ(Bare(dialogs.Asked.last().Text), Bare(ResStrFmt(5649, {exe})));
  ASSERT_EQ(started, QStringList{root + QStringLiteral("BIN/QuarloFileExchange")});
  EXPECT_EQ(startFolder, root + QStringLiteral("BIN/"));
  // The source is relative to the update folder and the backslash of the list has become a slash;
  // the destination is absolute. The stored backup folder has no closing slash, the argument has
  // one. Arguments after the fourth are left open.
  EXPECT_EQ(startArgs.mid(0, 4), (QStringList{QStringLiteral("-Source=BIN/quarlo.exe"), QStringLiteral("-Dest=") + exe,
                                              QStringLiteral("-UpdateFolder=") + System().GetUpdateFolder(),
                                              QStringLiteral("-BackupFolder=") + build->BackupFolder() + u'/'}));
  EXPECT_EQ(terminated, 1);
  EXPECT_EQ(Read(System().GetUpdateFolder() + QStringLiteral("BIN/quarlo.exe")), QByteArray("new program"));
}

TEST_F(OnlineUpdate, TheOwnBuildShowsUpToDateInGreenWithExecuteDisabled) {
  // Four minutes are 0.0028 of a day: .5632 becomes .5660, and both begin with the hundredth .56,
  // so this still counts as the own build. Fourteen minutes are 0.0097 and give .5729, the
  // hundredth .57, which is newer although the build number is the same.
  files[kListPath] = BuildList(QStringLiteral("Q2671223"), kOwnTime + 4 / 1440.0, kFiles);
  auto form = Form();
  form->Btn_DLCheckVersionClick();
  WaitForCheck(*form);
  EXPECT_FALSE(form->FToUpdate);
  EXPECT_EQ(form->lbl_NewVersion->text(), ResStr(5631));
  EXPECT_TRUE(form->lbl_NewVersion->styleSheet().contains(QStringLiteral("green")));
  EXPECT_FALSE(form->ButtonExecute->isEnabled());
  // Ten minutes later in another hundredth of a day: newer.
  files[kListPath] = BuildList(QStringLiteral("Q2671223"), kOwnTime + 14 / 1440.0, kFiles);
  form->Btn_DLCheckVersionClick();
  WaitForCheck(*form);
  EXPECT_TRUE(form->FToUpdate);
  EXPECT_TRUE(form->ButtonExecute->isEnabled());
  // An older build is never offered.
  form->FToUpdate = false;
  // The time 45500 is later than the own one but the number is lower, so a later time alone must
  // not make a build newer. The flag was set back by hand above, so the expectation shows that
  // this check does not set it.
  files[kListPath] = BuildList(QStringLiteral("Q2661224"), 45500, kFiles);
  form->Btn_DLCheckVersionClick();
  WaitForCheck(*form);
  EXPECT_FALSE(form->FToUpdate);
  EXPECT_EQ(form->lbl_NewVersion->text(), ResStr(5631));
}

// Every refused, cut or cancelled download leaves the installation as it was.
TEST_F(OnlineUpdate, ARefusedCutOrCancelledDownloadChangesNothing) {
  // The marker is written before the state is taken. A failed download must therefore leave the
  // content of the update folder alone as well, not just the installed files.
  Write(System().GetUpdateFolder() + QStringLiteral("marker"), "earlier update");
  const auto before = InstalledState();
  struct TCase {
    const char* Name;
    std::function<void()> Prepare;
  };
  // The good package and list are kept aside because the cases overwrite the map entries; each
  // round of the loop puts them back before its own change.
  const QByteArray zip = files[kPackagePath];
  const QByteArray list = files[kListPath];
  // Prepare runs inside the loop, after the reset, so the cases do not build on each other. In "no
  // published checksum" the server does answer, with a text that is no digest, and that is
  // refused. A 404 for the checksum is a different case and is accepted, as the test of the server
  // without checksum files shows.
  const TCase cases[] = {
      {"bad checksum of the package", [&] { digests[kPackagePath] = QByteArray(64, 'a'); }},
      {"bad checksum of the build list", [&] { digests[kListPath] = QByteArray(64, 'b'); }},
      {"no published checksum", [&] { digests[kPackagePath] = "none"; }},
      {"cut package", [&] { cut.insert(kPackagePath); }},
      {"cut build list", [&] { cut.insert(kListPath); }},
      {"hostile entry", [&] {
         // The server computes the checksum from this changed package, so it matches. The refusal
         // has to come from the entry name that climbs out of the folder, even though the other
         // entry is a proper one.
         files[kPackagePath] = MakeTestZip({{"CONFIG/x.ini", "new ini"}, {"../../evil.txt", "x"}});
       }},
      {"link entry", [&] {
         // Here too the checksum fits, so the kind of the entry is the reason to refuse it, not
         // its name, which is one of kFiles.
         files[kPackagePath] = MakeTestZip({{"tool.dll", "/etc/passwd", true}});
       }},
      {"hostile file name", [&] {
         // The package stays good in this case; the name in the build list is what leads out of
         // the config folder.
         files[kListPath] =
             BuildList(QStringLiteral("Q2681223"), 45400, {QStringLiteral("BIN\\quarlo.exe"), QStringLiteral("CONFIG\\..\\..\\evil.dll")});
       }},
      {"server not allowed", [&] { SetOnlineUpdateServerBase(QStringLiteral("http://updates.example/")); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    digests.clear();
    cut.clear();
    files[kPackagePath] = zip;
    files[kListPath] = list;
    SetOnlineUpdateServerBase(peer->Url(QStringLiteral("/")));
    c.Prepare();
    auto form = Form();
    EXPECT_THROW(form->InstallUpdate(true), EQuarloError);
    EXPECT_EQ(InstalledState(), before);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/evil.txt")));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/evil.dll")));
    // cleanPath drops the closing slash, so this looks for a folder beside the update folder with
    // ".new" added to its name, not for one inside it. No such folder may remain after a failure.
    EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(System().GetUpdateFolder()) + QStringLiteral(".new")));
    EXPECT_TRUE(started.isEmpty());
  }
  // A cancel during the download.
  digests.clear();
  cut.clear();
  files[kPackagePath] = MakeTestZip({{"tool.dll", QByteArray(3000000, 'x')}});
  auto form = Form();
  form->HTTP().Helper().OnWork = [&](qint64, qint64) { form->HTTP().Helper().Abort(); };
  EXPECT_THROW(form->InstallUpdate(true), EQuarloError);
  EXPECT_EQ(InstalledState(), before);
  // The check refuses a damaged list as well.
  digests[kListPath] = QByteArray(64, 'c');
  try {
    form->Btn_DLCheckVersionClick();
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 5650);
  }
  EXPECT_FALSE(form->FToUpdate);
}

namespace {
// The progress window's starts and stops.
class TStartsProgress : public TNullProgress {
 public:
  // One overload records the caption text, the other the resource number, so the expected "start
  // 5634" also shows that the caption was passed as a number.
  void Start(const QString& ACaption, qint32, TQXActionOptions) override { Calls << QStringLiteral("start ") + ACaption; }
  void Start(quint16 ACaption, qint32, TQXActionOptions) override {
    Calls << QStringLiteral("start %1").arg(ACaption);
  }
  void Stop() override { Calls << QStringLiteral("stop"); }
  QStringList Calls;
};
}  // namespace

// A server with the build list and the package only, as the update folder holds them: the
// check and the installation work, with the build list loading in the progress window, and
// the first local build list keeps every build the server published.
TEST_F(OnlineUpdate, AServerWithoutChecksumFilesIsUpdatedFromAndTheLocalListKeepsEveryBuild) {
  noDigests = true;
  {
    TQuarloPtr<TGClass_Updates> updates = TGClass_Updates::CreateRoot();
    for (const auto& [nr, time] : {std::pair{"Q2675000", 45380.0}, std::pair{"Q2681223", 45400.0}}) {
      TQuarloPtr<TGClass_BuildUpdate> build = TGClass_BuildUpdate::CreateRoot();
      build->SetVersion(QStringLiteral("10.2.0"));
      build->SetBuildNr(QString::fromLatin1(nr));
      build->SetBuildTime(time);
      build->UpdateActions()->FillUpdateActionsFiles(kFiles);
      updates->AddBuildUpdate(build.get());
    }
    files[kListPath] = updates->SaveQuarloClassToBytes();
  }
  TStartsProgress progress;
  // The global pointer aims at a local object until it is put back. No ASSERT stands between the
  // two assignments, so a failed check cannot leave the test with the pointer still set.
  IQuarloProgress* before = GAction;
  GAction = &progress;
  auto form = Form();
  form->Btn_DLCheckVersionClick();
  WaitForCheck(*form);
  EXPECT_EQ(progress.Calls, (QStringList{QStringLiteral("start 5634"), QStringLiteral("stop")}));
  EXPECT_TRUE(form->FToUpdate);
  EXPECT_EQ(form->lbl_NewVersionInfo->text(), ResStrFmt(5647, {QStringLiteral("Q2681223"),
                                                               FormatDateTime(QStringLiteral("ddddd hh:nn:ss"), 45400)}));
  dialogs.Answers = {mrYes};
  form->ButtonExecuteClick();
  GAction = before;
  EXPECT_EQ(Read(System().GetConfigFolder() + QStringLiteral("x.ini")), QByteArray("new ini"));
  EXPECT_EQ(Read(root + QStringLiteral("tool.dll")), QByteArray("new dll"));
  EXPECT_EQ(started.size(), 1);
  TQuarloPtr<TGClass_Updates> local = TGClass_Updates::CreateRoot();
  local->LoadQuarloClassFromFile(LocalBuildListFile(), true);
  TGClass_Update* major = local->FindUpdate(10);
  ASSERT_NE(major, nullptr);
  QStringList numbers;
  for (TGClass_BuildUpdate* b : major->GetBuildUpdates()->Builds()) numbers << b->BuildNr();
  // The older build was never installed here, yet it is in the local list, in the order in which
  // the server published it.
  EXPECT_EQ(numbers, (QStringList{QStringLiteral("Q2675000"), QStringLiteral("Q2681223")}));
}

TEST_F(OnlineUpdate, AbortAfterAFailedActionKeepsTheFlagsAndTheNextCheckContinues) {
  // The package lacks tool.dll although the list names it, so the download succeeds and the third
  // action fails when its file is missing.
  files[kPackagePath] = MakeTestZip({{"BIN/quarlo.exe", "new program"}, {"CONFIG/x.ini", "new ini"}});
  {
    auto form = Form();
    form->Btn_DLCheckVersionClick();
    WaitForCheck(*form);
    // The first answer repeats the action, which fails again for the same reason; the second one
    // gives up. Two questions are therefore the least to expect.
    dialogs.Answers = {mrRetry, mrAbort};
    form->ButtonExecuteClick();
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(started.isEmpty());
    ASSERT_GE(dialogs.Asked.size(), 2);
    EXPECT_EQ(Bare(dialogs.Asked[0].Text), Bare(ResStrFmt(3692, {System().GetUpdateFolder() + QStringLiteral("tool.dll")})));
    EXPECT_EQ(dialogs.Asked[0].Caption, ResStr(2787));
  }
  TQuarloPtr<TGClass_Updates> local = TGClass_Updates::CreateRoot();
  TGClass_BuildUpdate* build = local->GetLastUpdateFromFileByUpdateFile(LocalBuildListFile(), kMainUpdateFile, 10, 0);
  ASSERT_NE(build, nullptr);
  // The flags are read back from the file after the form is gone, so the state is known to be on
  // disk. That is what lets a later form continue.
  EXPECT_TRUE(build->UpdateActions()->Actions()[1]->Done());
  EXPECT_FALSE(build->UpdateActions()->Actions()[2]->Done());
  EXPECT_EQ(Read(System().GetConfigFolder() + QStringLiteral("x.ini")), QByteArray("new ini"));

  // The next check reports the incomplete update; Install continues it.
  auto again = Form();
  again->Btn_DLCheckVersionClick();
  WaitForCheck(*again);
  EXPECT_TRUE(again->DoFinishOnlineUpdate);
  EXPECT_TRUE(again->FToUpdate);
  EXPECT_EQ(again->LBHelp->text(), ResStr(5638));
  EXPECT_EQ(again->lbl_NewVersion->text(), ResStr(5635));
  EXPECT_TRUE(again->ButtonExecute->isEnabled());
  // The update folder has no tool.dll from the first attempt, so the continued installation can
  // succeed only by fetching the package again, now complete.
  files[kPackagePath] = FullPackage();
  dialogs.Answers = {mrYes};
  again->ButtonExecuteClick();
  EXPECT_EQ(Read(root + QStringLiteral("tool.dll")), QByteArray("new dll"));
  EXPECT_EQ(terminated, 1);
}

TEST_F(OnlineUpdate, CloseDuringTheObjectTypeCheckClosesWhenItEnds) {
  auto form = Form();
  // The work waits until the test releases it, which keeps the check running for as long as
  // needed. It has to run outside the calling thread, or the click would never return. The promise
  // is declared after the form and so destroyed first; its destructor also ends the wait if the
  // test leaves early.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  form->ObjectTypeCheckWork = [released] { released.wait(); };
  form->show();
  form->Btn_DLCheckVersionClick();
  EXPECT_TRUE(form->FInProgress);
  EXPECT_FALSE(form->ButtonHelp->isEnabled());
  EXPECT_TRUE(form->ButtonCancel->isEnabled());
  // Cancel during the check does not close the form at once. It sets the abort flag, and the form
  // closes as rejected when the work has ended, with the flag cleared again.
  form->ButtonCancel->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->OnlineObjectTypeUpdates()->AbortDownload());
  release.set_value();
  WaitForCheck(*form);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_FALSE(form->OnlineObjectTypeUpdates()->AbortDownload());
}

TEST_F(OnlineUpdate, TheObjectTypeCheckStepsTheBarOnceForEachTypeOfTheSystem) {
  TGClass_ObjectTypeDefinitions* system = CreateSystemObjectTypeDefinitions();
  // The types are added before the click because the bar takes its range from their number: three
  // types give a range of 0 to 3.
  for (const char* d : {"BOHRUNG", "PEGEL", "SONDE"}) system->GetObjectTypes()->AddObjectType(QLatin1String(d));
  auto form = Form();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  form->ObjectTypeCheckWork = [released] { released.wait(); };
  form->Btn_DLCheckVersionClick();
  ASSERT_TRUE(form->FInProgress);
  EXPECT_EQ(form->ProgressBar1->minimum(), 0);
  EXPECT_EQ(form->ProgressBar1->maximum(), 3) << "a bar that runs, not one that only spins";
  EXPECT_EQ(form->ProgressBar1->value(), 0);
  // The check announces the types one by one.
  for (int step = 1; step <= 3; ++step) {
    // The work of this test just waits, so the test itself makes the call for each type. The
    // fourth position does not exist; three calls fill the bar.
    form->OnObjectUpdates_AddDownloadUpdate();
    EXPECT_EQ(form->ProgressBar1->value(), step);
  }
  release.set_value();
  WaitForCheck(*form);
  EXPECT_TRUE(form->ProgressBar1->isHidden());
  FreeSystemObjectTypeDefinitions();
}

TEST_F(OnlineUpdate, TheFormRefusesWhileAnotherMethodIsOpen) {
  auto form = Form();
  EXPECT_TRUE(form->LoadQOMClass(nullptr));
  EXPECT_TRUE(dialogs.Asked.isEmpty());
  // The second form is not shown. Its existence is enough to make the first one refuse, with a
  // message.
  auto other = Form();
  EXPECT_FALSE(form->LoadQOMClass(nullptr));
  ASSERT_EQ(dialogs.Asked.size(), 1);
  EXPECT_EQ(Bare(dialogs.Asked[0].Text), Bare(ResStr(2570)));
  EXPECT_EQ(dialogs.Asked[0].Caption, ResStr(5853));
}

// One path is tested and run; the program ends only after the exchange started.
TEST_F(OnlineUpdate, TheFileExchangeStartsFromBesideTheProgramAndEndsItOnlyAfterAStart) {
  auto form = Form();
  // A failed start gives a message naming the program and must not end the application, as the
  // user would then have neither the old nor the new one running.
  startSucceeds = false;
  EXPECT_FALSE(form->StartFileExchange(root + QStringLiteral("BACKUP_1/")));
  EXPECT_EQ(terminated, 0);
  ASSERT_FALSE(dialogs.Asked.isEmpty());
  EXPECT_EQ(Bare(dialogs.Asked.last().Text), Bare(ResStrFmt(QX_UpdateExchangeFailed, {root + QStringLiteral("BIN/QuarloFileExchange")})));
  startSucceeds = true;
  EXPECT_TRUE(form->StartFileExchange(root + QStringLiteral("BACKUP_1/")));
  EXPECT_EQ(terminated, 1);
  // Without the file there is not even an attempt. The list is emptied first, because it still
  // holds the two attempts from above.
  QFile::remove(root + QStringLiteral("BIN/QuarloFileExchange"));
  started.clear();
  EXPECT_FALSE(form->StartFileExchange(root + QStringLiteral("BACKUP_1/")));
  EXPECT_TRUE(started.isEmpty());
  EXPECT_EQ(terminated, 1);
}

TEST_F(OnlineUpdate, TheFileExchangeProgramReplacesTheExecutableOnceTheProgramHasEnded) {
  const QString update = dir.path() + QStringLiteral("/UPDATE/");
  Write(update + QStringLiteral("BIN/quarlo.exe"), "new program");
  const QString backup = dir.path() + QStringLiteral("/BACKUP_1/");
  // The program to wait for: a child that ends after a short while.
  QProcess waiter;
  waiter.start(QStringLiteral("sleep"), {QStringLiteral("1")});
  ASSERT_TRUE(waiter.waitForStarted());
  QProcess exchange;
  // This runs the real exchange program. The source is given in quotes and with a backslash, so
  // both spellings have to be understood, and the process id names the child to wait for.
  exchange.start(QStringLiteral(QUARLO_FILEEXCHANGE),
                 {QStringLiteral("-Source=\"BIN\\quarlo.exe\""), QStringLiteral("-Dest=") + exe,
                  QStringLiteral("-UpdateFolder=") + update, QStringLiteral("-BackupFolder=") + backup,
                  QStringLiteral("-Language=0"), QStringLiteral("-Pid=") + QString::number(waiter.processId())});
  ASSERT_TRUE(exchange.waitForStarted());
  // 300 milliseconds lie well within the one second of the child, so the exchange has had time to
  // start but may not have replaced anything yet.
  QThread::msleep(300);
  EXPECT_EQ(Read(exe), QByteArray("old program"));  // still waiting
  // Waiting also collects the ended child; until that happens its process id may still count as in
  // use, and the exchange would go on waiting.
  waiter.waitForFinished();
  ASSERT_TRUE(exchange.waitForFinished(20000));
  EXPECT_EQ(exchange.exitCode(), int(fxOK));
  EXPECT_EQ(Read(exe), QByteArray("new program"));
  // The backup carries the name of the replaced program, prog, not that of the new source file.
  // Neither file was made executable by the test, so the exchange has to set that permission
  // itself.
  EXPECT_EQ(Read(backup + QStringLiteral("prog")), QByteArray("old program"));
  EXPECT_TRUE(QFileInfo(exe).isExecutable());

  // A source outside the update folder, or missing, changes nothing.
  for (const QString& source : {QStringLiteral("-Source=../x"), QStringLiteral("-Source=/etc/passwd"),
                                QStringLiteral("-Source=BIN/none")}) {
    // No process id is passed, so there is nothing to wait for. The first two sources lie outside
    // the update folder, the third one inside it but missing.
    QProcess bad;
    bad.start(QStringLiteral(QUARLO_FILEEXCHANGE),
              {source, QStringLiteral("-Dest=") + exe, QStringLiteral("-UpdateFolder=") + update});
    ASSERT_TRUE(bad.waitForFinished(20000));
    EXPECT_EQ(bad.exitCode(), int(fxBadArguments)) << source.toStdString();
    EXPECT_EQ(Read(exe), QByteArray("new program"));
  }
}

TEST_F(OnlineUpdate, ExceptionsAreRoutedToTheErrorForm) {
  TQuarloErrorForm form;
  QStringList shown, events;
  form.ShowModal = [&](const QString& M) { shown << M; };
  form.RouteExceptionToErrorForm(nullptr, std::runtime_error("plain"));  // no event: shown
  form.OnError = [&](QObject*, const std::exception& E) { events << QString::fromUtf8(E.what()); };
  // An EQuarloError is shown even when an event is assigned, while other exceptions then go to the
  // event instead. Without an event, as in the call above, those are shown as well.
  form.RouteExceptionToErrorForm(nullptr, EQuarloError::CreateRes(5648));
  form.RouteExceptionToErrorForm(nullptr, std::runtime_error("other"));
  EXPECT_EQ(shown, (QStringList{QStringLiteral("plain"), ResStr(5648)}));
  EXPECT_EQ(events, QStringList{QStringLiteral("other")});
  // With dialogs switched off the same error is not shown, so the count stays at two. The switch
  // is global and is set back right after the call.
  SetNoDialogs(true);
  form.RouteExceptionToErrorForm(nullptr, EQuarloError::CreateRes(5648));
  SetNoDialogs(false);
  EXPECT_EQ(shown.size(), 2);
}

TEST_F(OnlineUpdate, TheObjectTypeFrameListsTheOfferedUpdatesTicked) {
  auto form = Form();
  TQuarloPtr<TGClass_ObjectType> installed = TGClass_ObjectType::CreateRoot();
  installed->SetDescriptor(QStringLiteral("BOHRUNG"));
  installed->SetDisplayNamePlain(QStringLiteral("Borehole"));
  installed->ObjectTypeVersionOptionSets()->AddSet(QStringLiteral("1.0.0"));
  TQuarloPtr<TGClass_ObjectType> newer = TGClass_ObjectType::CreateRoot();
  // The newer type starts as a copy and gets a second version set, so it holds 1.0.0 and 2.0.0;
  // the list shows the latter as the offered version.
  newer->AssignClass(installed.get());
  newer->ObjectTypeVersionOptionSets()->AddSet(QStringLiteral("2.0.0"));
  form->OnlineObjectTypeUpdates()->AddUpdate(installed.get(), newer.get(), QStringLiteral("BOHRUNG.zip"));
  form->OnObjectUpdates_AddDownloadUpdate();
  EXPECT_FALSE(form->Panel_ObjectTypesUpdates->isHidden());
  QTreeWidget* list = form->FFrameObjectTypeUpdates->CxTreeList;
  ASSERT_EQ(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("1.0.0"));
  EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("2.0.0"));
  EXPECT_TRUE(form->FFrameObjectTypeUpdates->HasItemsChecked());
  // No program check has run here, so a single ticked object type is enough to enable Execute.
  // Unticking it disables the button again without another call.
  form->RefreshExecuteState(false);
  EXPECT_TRUE(form->ButtonExecute->isEnabled());
  list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  EXPECT_FALSE(form->ButtonExecute->isEnabled());
  TQuarloPtr<TGClass_ObjectTypeUpdates> chosen = TGClass_ObjectTypeUpdates::CreateRoot();
  form->FFrameObjectTypeUpdates->GetUpdates(chosen.get());
  EXPECT_TRUE(ItemsOf<TGClass_ObjectTypeUpdate>(chosen.get()).ToList().isEmpty());
  list->topLevelItem(0)->setCheckState(0, Qt::Checked);
  // The same target object is filled a second time and now holds one update, after it stayed empty
  // while the item was unticked.
  form->FFrameObjectTypeUpdates->GetUpdates(chosen.get());
  EXPECT_EQ(ItemsOf<TGClass_ObjectTypeUpdate>(chosen.get()).ToList().size(), 1);
  // Forced updates cannot be unticked and show the info text.
  form->OnlineObjectTypeUpdates()->ForceUpdate = true;
  // The frame is built anew to take over the forced state. The list pointer from above belongs to
  // the old frame, so the checks below go through the form again.
  form->RecreateObjectTypeFrame();
  form->FFrameObjectTypeUpdates->SetupEdits();
  EXPECT_FALSE(form->FFrameObjectTypeUpdates->pan_Info->isHidden());
  EXPECT_FALSE(form->FFrameObjectTypeUpdates->CxTreeList->topLevelItem(0)->flags() & Qt::ItemIsEnabled);
  form->OnlineObjectTypeUpdates()->ForceUpdate = false;
}

TEST_F(OnlineUpdate, PicturesOfTheForm) {
  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    // The language is set before the form is created, so its texts come up in that language.
    UserLanguage = language;
    const QString suffix = language == gstr_german ? QStringLiteral("_de") : QString();
    {
      auto form = Form();
      form->Btn_DLCheckVersionClick();
      WaitForCheck(*form);
      EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_online_update_newer") + suffix).isEmpty());
    }
    // The server now offers the own build, so the second picture shows an object type update
    // without a program update. The newer build is put back at the end of the round, because the
    // next language begins with it.
    files[kListPath] = BuildList(QStringLiteral("Q2671223"), kOwnTime, kFiles);
    {
      auto form = Form();
      form->Btn_DLCheckVersionClick();
      WaitForCheck(*form);
      TQuarloPtr<TGClass_ObjectType> installed = TGClass_ObjectType::CreateRoot();
      installed->SetDescriptor(QStringLiteral("BOHRUNG"));
      installed->SetDisplayNamePlain(QStringLiteral("Borehole"));
      installed->ObjectTypeVersionOptionSets()->AddSet(QStringLiteral("1.0.0"));
      TQuarloPtr<TGClass_ObjectType> newer = TGClass_ObjectType::CreateRoot();
      newer->AssignClass(installed.get());
      newer->ObjectTypeVersionOptionSets()->AddSet(QStringLiteral("1.1.0"));
      form->OnlineObjectTypeUpdates()->AddUpdate(installed.get(), newer.get(), QStringLiteral("BOHRUNG.zip"));
      form->OnObjectUpdates_AddDownloadUpdate();
      form->RefreshExecuteState(false);
      EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_online_update_object_types") + suffix).isEmpty());
    }
    files[kListPath] = BuildList(QStringLiteral("Q2681223"), 45400, kFiles);
  }
  UserLanguage = gstr_english;
}

}  // namespace
