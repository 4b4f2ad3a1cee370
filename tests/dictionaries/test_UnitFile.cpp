// The unit file: refresh from a local stand-in of the update server, and the conversion
// test table.
#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "base/FakeDialogs.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Progress.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "support/TestSupport.h"
#include "UnitTestSystem.h"

namespace {

// Answers every GET with one status and body and records the request paths.
class TLocalFileServer {
 public:
  // Port 0 lets the system pick a free port, which BaseURL reports afterwards. The handlers run in
  // the thread that created the server, so a reply is sent only while the fetching code keeps the
  // event loop running.
  TLocalFileServer() {
    FServer.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&FServer, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = FServer.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          FRequest += socket->readAll();
          // A request can arrive in pieces, so they are gathered until the blank line that ends
          // the headers. The buffer is shared by all connections, which means that requests have
          // to come one after another.
          if (!FRequest.contains("\r\n\r\n")) return;
          // The second word of "GET /path HTTP/1.1" is the path.
          Paths.append(QString::fromLatin1(FRequest.split(' ').value(1)));
          FRequest.clear();
          // Status and Body are read when the reply is built, so a test can change them between
          // two fetches.
          QByteArray reply = "HTTP/1.1 " + Status + "\r\nContent-Length: " + QByteArray::number(Body.size()) +
                             "\r\nConnection: close\r\n\r\n" + Body;
          socket->write(reply);
          // Qt sends the pending bytes before closing, so the reply is not cut off. The socket is
          // deleted later because this code still runs inside one of its signals.
          socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  QString BaseURL() const { return QStringLiteral("http://127.0.0.1:%1").arg(FServer.serverPort()); }

  // Goes into the status line as it stands, so it needs both the number and the reason phrase.
  QByteArray Status = "200 OK";
  QByteArray Body;
  QStringList Paths;

 private:
  QTcpServer FServer;
  QByteArray FRequest;
};

class UnitFile : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    UserLanguage = gstr_german;
    // A fatal failure in SetUp skips the test body, so no test runs without its own folder.
    ASSERT_TRUE(Dir.isValid());
    // Folder and server address are global settings; pointing both at this fixture's objects keeps
    // the tests away from the real configuration and the network.
    SetUnitFileConfigFolder(Dir.path());
    SetUnitFileServer(Server.BaseURL());
    TFormatSettings dot = FormatSettings();
    // Conversion factors are expected with a dot, such as 0.001 in the exported table.
    dot.DecimalSeparator = u'.';
    SetFormatSettings(dot);
  }
  // Gives the bytes of a published file with the wanted version number. The tests compare the
  // saved local file with them byte for byte.
  QByteArray Edition(quint32 version) {
    auto system = MakeTestUnitSystem();
    system->SetVersion(version);
    system->DoSort();  // a published edition is sorted, as every load sorts the units
    return system->SaveQuarloClassToBytes();
  }
  QString LocalFile() const { return Dir.filePath(QStringLiteral("QUARLOUNITCONVERSION.SYS")); }
  // A missing file reads as empty, so comparing with a non-empty body also proves that the file
  // was written.
  QByteArray LocalBytes() const {
    QFile f(LocalFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir Dir;
  TLocalFileServer Server;
  TFakeDialogs Dialogs;
};

}  // namespace

TEST_F(UnitFile, UserUpdateTakesOnlyANewerEdition) {
  // Versions must be strictly newer to be taken; an equal one is refused like an older one.
  const struct {
    quint32 shared, published;
    bool taken;
  } cases[] = {{3, 5, true}, {3, 3, false}, {3, 2, false}};
  for (const auto& c : cases) {
    // Removing the file of the previous row keeps it from distorting the existence check of this
    // one.
    QFile::remove(LocalFile());
    Dialogs.Messages.clear();
    // The shared system starts with a version but no units, which lets the refused cases show that
    // nothing was copied into it.
    auto shared = TGClass_GUnitSystem::CreateRoot();
    shared->SetVersion(c.shared);
    SetGlobalUnitSystem(std::move(shared));
    Server.Body = Edition(c.published);

    // Called on a new object, yet the version compared and the contents replaced are those of the
    // shared system.
    TGClass_GUnitSystem::CreateRoot()->UserUpdateFile();

    ASSERT_EQ(Dialogs.Messages.size(), 1) << c.shared << " / " << c.published;
    EXPECT_EQ(Dialogs.Messages[0].Caption, ResStr(4583));
    EXPECT_EQ(Dialogs.Messages[0].DlgType, mtInformation);
    if (c.taken) {
      EXPECT_EQ(Dialogs.Messages[0].Text, ResStr(5644));
      EXPECT_EQ(GlobalUnitSystem()->Version(), c.published);
      EXPECT_TRUE(GlobalUnitSystem()->IsConvertable(QStringLiteral("km"), QStringLiteral("m")))
          << "the copy rebuilt its symbol dictionary";
      EXPECT_EQ(LocalBytes(), Server.Body);
    } else {
      EXPECT_EQ(Dialogs.Messages[0].Text, ResStr(8781));
      EXPECT_EQ(GlobalUnitSystem()->Version(), c.shared);
      EXPECT_FALSE(GlobalUnitSystem()->HasUnitDefinitions());
      EXPECT_FALSE(QFile::exists(LocalFile()));
    }
  }
  EXPECT_EQ(Server.Paths.value(0), QStringLiteral("/quarlo/QUARLOUNITCONVERSION.SYS"));
}

TEST_F(UnitFile, AFailedFetchChangesNothingAndADamagedFileIsAnError) {
  auto shared = TGClass_GUnitSystem::CreateRoot();
  shared->SetVersion(1);
  SetGlobalUnitSystem(std::move(shared));
  Server.Status = "404 Not Found";
  Server.Body = "<html>missing</html>";
  TGClass_GUnitSystem::CreateRoot()->UserUpdateFile();
  // The user is told that nothing came, from where and why.
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].DlgType, mtError);
  EXPECT_EQ(Dialogs.Messages[0].Caption, ResStr(4583));
  EXPECT_TRUE(Dialogs.Messages[0].Text.contains(UnitFileURL())) << Dialogs.Messages[0].Text.toStdString();
  EXPECT_TRUE(Dialogs.Messages[0].Text.contains(QStringLiteral("404"))) << Dialogs.Messages[0].Text.toStdString();
  EXPECT_EQ(GlobalUnitSystem()->Version(), 1u);
  Dialogs.Messages.clear();

  // Has real contents, so its serialised bytes can reveal even a partial change.
  auto target = MakeTestUnitSystem();
  const QByteArray before = target->SaveQuarloClassToBytes();
  // Unlike the user's update, this path returns normally when the fetch fails, leaving the object
  // unchanged and writing no file.
  target->TryDownloadAndSave();
  EXPECT_EQ(target->SaveQuarloClassToBytes(), before);
  EXPECT_FALSE(QFile::exists(LocalFile()));

  // The body is still the HTML page, now delivered with a success status. The transfer succeeds,
  // so it is the loading that has to raise the error.
  Server.Status = "200 OK";  // a reply that is no unit file
  EXPECT_NE(ErrorOf([&] { TGClass_GUnitSystem::CreateRoot()->UserUpdateFile(); }), 0);
  EXPECT_EQ(GlobalUnitSystem()->Version(), 1u);
  EXPECT_FALSE(QFile::exists(LocalFile()));

  Server.Body = Edition(9).left(60);  // cut short
  EXPECT_NE(ErrorOf([&] { target->TryDownloadAndSave(); }), 0);
  // The truncated file fails while being read, and the object must still hold its previous
  // contents and not a half-loaded mixture.
  EXPECT_EQ(target->SaveQuarloClassToBytes(), before);
}

TEST_F(UnitFile, TryDownloadReplacesTheObjectAndSavesWithoutComparingVersions) {
  Server.Body = Edition(2);
  auto target = TGClass_GUnitSystem::CreateRoot();
  // Version 40 is far above the published 2 and is replaced all the same, because this path does
  // not compare versions.
  target->SetVersion(40);
  target->TryDownloadAndSave();
  EXPECT_EQ(target->Version(), 2u);
  EXPECT_TRUE(target->UnitExist(QStringLiteral("km")));
  EXPECT_EQ(LocalBytes(), Server.Body);
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

TEST_F(UnitFile, TestExportWritesEveryPairOfEachGroup) {
  auto system = TGClass_GUnitSystem::CreateRoot();
  // A group with one unit has no pair, yet still gets a line with empty target columns. The group
  // of three below gives 3*2 = 6 lines, one per ordered pair.
  AddTestGroup(*system, QStringLiteral("Einzeln"), {{"kg", ""}});
  // The expression "m*" lacks its second operand, so conversions from and to "bad" are listed as
  // FAILED and do not abort the export.
  AddTestGroup(*system, QStringLiteral("Länge"), {{"m", ""}, {"km", "1000*m"}, {"bad", "m*"}});
  system->BuildUnitDictionary();
  system->Test_Units(Dir.path());

  QFile file(Dir.filePath(QStringLiteral("UnitsTest.csv")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  ASSERT_TRUE(bytes.endsWith("\r\n"));
  // Skips the three bytes of the UTF-8 byte order mark. The text ends with a line break, so
  // splitting leaves an empty last element, the final entry expected below.
  const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines, QStringList({
                       QStringLiteral("Gruppe;Quellfymbol;Quellformel;Zielsymbol;Zielformel;"),
                       QStringLiteral("Einzeln;kg;;;;"),
                       QStringLiteral("Länge;m;;km;1000*m;0.001"),
                       QStringLiteral("Länge;m;;bad;m*;FAILED"),
                       QStringLiteral("Länge;km;1000*m;m;;1000"),
                       QStringLiteral("Länge;km;1000*m;bad;m*;FAILED"),
                       QStringLiteral("Länge;bad;m*;m;;FAILED"),
                       QStringLiteral("Länge;bad;m*;km;1000*m;FAILED"),
                       QString(),
                   }));
  EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends with CR LF";
}

// Both fetches run with the progress window claimed (the client's own reports stay silent)
// and release it afterwards, also when the fetch fails.
TEST_F(UnitFile, TheFetchClaimsTheProgressWindow) {
  // The hook is global and refers to local variables of this test, so it must be removed on every
  // way out, or a later fetch would use dead references.
  const auto reset = qScopeGuard([] { SetUnitFileGet(nullptr); });
  QList<bool> claimed;
  // False makes both fetches fail, the case in which releasing the window is easiest to miss.
  bool answer = false;
  SetUnitFileGet([&](quint16, const QString&, TQuarloStream&) {
    // Records the flag at the moment of the fetch, since it is released again by the time the
    // calls return.
    claimed << ActionTokenClaimed;
    return answer;
  });
  SetGlobalUnitSystem(TGClass_GUnitSystem::CreateRoot());
  TGClass_GUnitSystem::CreateRoot()->UserUpdateFile();
  TGClass_GUnitSystem::CreateRoot()->TryDownloadAndSave();
  EXPECT_EQ(claimed, QList<bool>({true, true}));
  EXPECT_FALSE(ActionTokenClaimed);
}
