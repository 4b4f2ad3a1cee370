// The coordinate service's settings through their dialog, against a test server on 127.0.0.1
// and the program's own HTTP client: off by default and nothing sent while off; turning it on
// asks the user, naming the host (No keeps it off), then a formula's point goes to that host;
// a host that is no HTTPS address is refused; Cancel stores nothing; the main window's toolbar
// opens the dialog. Pictures in English and German.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QToolBar>
#include <cmath>

#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "config/LocalHttpPeer.h"
#include "config/TG_QuarloConfig.h"
#include "controller/DLG_CoordinateService.h"
#include "controller/QuarloServiceController_U.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "service/QuarloServiceClasses.h"
#include "support/TestPictures.h"
#include "support/UserClick.h"
#include "tables/Quarlo.CoordinateService.h"
#include "ui/KeyTyping.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloModalRun.h"

namespace {

// The boxes shown, answered with Answer.
class TAnsweringDialogs : public TNoDialogs {
 public:
  QList<TMessageDlgRequest> Shown;
  int Answer = mrNo;
  int MessageDlg(const TMessageDlgRequest& request) override {
    Shown << request;
    return request.Buttons.size() > 1 ? Answer : mrOk;
  }
};

class CoordinateServiceDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControllerGlobals();
    UserLanguage = gstr_english;
    SetQuarloDialogs(&Dialogs);
    // The user's settings of this test, never those of the machine.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
  void TearDown() override {
    SetQuarloModalRunner(nullptr);
    SetQuarloDialogs(nullptr);
    SetUserRegistry(nullptr);
    UserLanguage = gstr_english;
  }
  // The dialog as the user drives it in AUser; true when it ended with OK.
  bool Run(const std::function<void(TDlg_CoordinateService&)>& AUser) {
    SetQuarloModalRunner([&](QDialog& d) {
      auto& dialog = dynamic_cast<TDlg_CoordinateService&>(d);
      dialog.show();
      AUser(dialog);
      return dialog.result();
    });
    return ExecuteCoordinateServiceDialog();
  }
  // A formula's point sent to the service as the program sends it.
  static bool Transform(double& AX, double& AY) {
    QString error;
    return TransformCoordinatesByService(4326, 25832, 7.5, 51.25, AX, AY, error);
  }
  TAnsweringDialogs Dialogs;
};

}  // namespace

TEST_F(CoordinateServiceDialog, NothingIsSentUntilTheUserTurnsTheServiceOnForItsHost) {
  TLocalHttpPeer peer([](const TPeerRequest&) { return HttpReply(200, "{\"coordinates\":[8.25,50.5]}"); });
  const QString host = QStringLiteral("http://127.0.0.1:%1").arg(peer.Port());
  double x = 0, y = 0;
  EXPECT_FALSE(Transform(x, y)) << "off by default";
  EXPECT_TRUE(std::isnan(x));

  // The host named and the switch turned on; the first answer is No.
  EXPECT_TRUE(Run([&](TDlg_CoordinateService& d) {
    EXPECT_FALSE(d.CBEnabled->isChecked());
    EXPECT_TRUE(d.EDHost->text().isEmpty());
    d.EDHost->setFocus();
    TypeKeys(d.EDHost, QStringLiteral("http://127.0.0.1:"));
    TypeKeys(d.EDHost, QString::number(peer.Port()));
    ClickAsUser(d.CBEnabled);
    Dialogs.Answer = mrNo;
    ClickAsUser(d.ButtonOK);
    EXPECT_FALSE(d.isHidden()) << "No keeps the dialog open";
    EXPECT_FALSE(StoredCoordinateServiceSettings().Enabled);
    Dialogs.Answer = mrYes;
    ClickAsUser(d.ButtonOK);
  }));
  ASSERT_EQ(Dialogs.Shown.size(), 2);
  EXPECT_TRUE(Dialogs.Shown[0].Text.simplified().contains(host)) << Dialogs.Shown[0].Text.toStdString();
  EXPECT_EQ(Dialogs.Shown[0].Caption, ResStr(8226));
  EXPECT_TRUE(StoredCoordinateServiceSettings().Enabled);
  EXPECT_EQ(StoredCoordinateServiceSettings().Host, host);
  EXPECT_TRUE(peer.Requests.isEmpty()) << "the dialog itself sends nothing";

  ASSERT_TRUE(Transform(x, y));
  EXPECT_DOUBLE_EQ(x, 8.25);
  EXPECT_DOUBLE_EQ(y, 50.5);
  ASSERT_EQ(peer.Requests.size(), 1);
  EXPECT_TRUE(peer.Requests[0].Target.startsWith("/grs/rest/geocoding/geometry/transform.json?data="));

  // Opened again on the agreed host: OK asks nothing. Turned off: nothing is sent.
  Dialogs.Shown.clear();
  EXPECT_TRUE(Run([&](TDlg_CoordinateService& d) {
    EXPECT_TRUE(d.CBEnabled->isChecked());
    EXPECT_EQ(d.EDHost->text(), host);
    ClickAsUser(d.ButtonOK);
  }));
  EXPECT_TRUE(Dialogs.Shown.isEmpty());
  EXPECT_TRUE(Run([&](TDlg_CoordinateService& d) {
    ClickAsUser(d.CBEnabled);
    ClickAsUser(d.ButtonOK);
  }));
  EXPECT_TRUE(Dialogs.Shown.isEmpty()) << "turning it off asks nothing";
  EXPECT_FALSE(StoredCoordinateServiceSettings().Enabled);
  EXPECT_FALSE(Transform(x, y));
  EXPECT_EQ(peer.Requests.size(), 1);
}

// Another host while the service is on asks again; a plain address of another machine is
// refused; Cancel keeps what was stored.
TEST_F(CoordinateServiceDialog, AnotherHostIsAskedARefusedOneToldAndCancelStoresNothing) {
  RegWriteBool(QStringLiteral("System"), QStringLiteral("CoordinateService"), QStringLiteral("Enabled"), true);
  RegWriteString(QStringLiteral("System"), QStringLiteral("CoordinateService"), QStringLiteral("Host"),
                 QStringLiteral("gis.example.org"));
  EXPECT_FALSE(Run([&](TDlg_CoordinateService& d) {
    d.EDHost->setFocus();
    d.EDHost->selectAll();
    TypeKeys(d.EDHost, QStringLiteral("http://gis.example.com"));
    ClickAsUser(d.ButtonOK);
    EXPECT_FALSE(d.isHidden());
    d.EDHost->selectAll();
    TypeKeys(d.EDHost, QStringLiteral("gis.example.com"));
    Dialogs.Answer = mrNo;
    ClickAsUser(d.ButtonOK);
    EXPECT_FALSE(d.isHidden());
    ClickAsUser(d.ButtonCancel);
  }));
  ASSERT_EQ(Dialogs.Shown.size(), 2);
  EXPECT_EQ(Dialogs.Shown[0].Text.simplified(), ResStr(32066));
  EXPECT_TRUE(Dialogs.Shown[1].Text.simplified().contains(QStringLiteral("gis.example.com")));
  EXPECT_EQ(StoredCoordinateServiceSettings().Host, QStringLiteral("gis.example.org"));
  EXPECT_TRUE(StoredCoordinateServiceSettings().Enabled);
}

// The toolbar's button of the main window opens the dialog.
TEST_F(CoordinateServiceDialog, TheMainWindowsToolbarOpensIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + QLatin1Char('/');
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("Prog/BIN")));
  SetQuarloCommandLine({folder + QStringLiteral("Prog/BIN/prog")});
  TQuarloServiceController_Main window(folder);
  ASSERT_NE(window.TBtn_CoordinateService, nullptr);
  EXPECT_EQ(window.TBtn_CoordinateService->toolTip(), ResStr(32062));
  EXPECT_TRUE(window.ToolBar1->actions().contains(window.TBtn_CoordinateService));
  int opened = 0;
  SetQuarloModalRunner([&](QDialog& d) {
    opened += dynamic_cast<TDlg_CoordinateService*>(&d) != nullptr;
    return int(QDialog::Rejected);
  });
  window.TBtn_CoordinateService->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(opened, 1);
}

TEST_F(CoordinateServiceDialog, Pictures) {
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    UserLanguage = language;
    const QString name = QStringLiteral("Dlg_CoordinateService_%1").arg(QLatin1String(suffix));
    Run([&name](TDlg_CoordinateService& d) {
      d.EDHost->setText(QStringLiteral("gis.example.org"));
      EXPECT_FALSE(SaveTestPicture(d, name).isEmpty());
      ClickAsUser(d.ButtonCancel);
    });
  }
}
