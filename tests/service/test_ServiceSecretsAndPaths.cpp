// The service configuration against a hostile web administrator and a shared machine: the
// files that hold passwords are owner-only from their first byte, data pool names never
// lead out of the web-sites folder, and the portal page takes only a colour as colour.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "config/Quarlo.WebPassword.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_SystemConfig.h"
#include "service/QuarloServiceClasses.h"
#include "service/TG_HTTP_Datapool.h"
#include "service/TG_HTTP_HTMLBuilder.h"
#include "service/TG_HTTP_Server.h"
#include "service/TG_QuarloService.h"
#include "support/TestSupport.h"

namespace {

// A fixed umask for the test, so that "the usual mode" is 0644 whoever runs it.
class TUmaskScope {
 public:
  // umask hands back the mask it replaces, which is kept for the destructor. The mask belongs to
  // the whole process, so it has to be put back before other tests run. With 022 a file created
  // with 0666 ends up as 0666 & ~022 = 0644.
  explicit TUmaskScope(mode_t mask) : FOld(::umask(mask)) {}
  ~TUmaskScope() { ::umask(FOld); }

 private:
  mode_t FOld;
};

// Gives only the nine permission bits, without the file type. A file that cannot be examined gives
// 0, which matches neither 0600 nor 0644, so a file that was not written fails the mode checks
// too.
unsigned ModeOf(const QString& file) {
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0) return 0;
  return unsigned(st.st_mode & 0777);
}

// ASSERT_TRUE needs a function returning void and leaves only this helper: the failure is
// recorded, but the calling test goes on.
void Put(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray Bytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Holds the temporary folder of a test. The folder name ends in a slash, so file names are
// appended to it directly.
class ServiceSecrets : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    ASSERT_TRUE(dir.isValid());
    folder = dir.path() + QLatin1Char('/');
  }
  QTemporaryDir dir;
  QString folder;
};

}  // namespace

TEST_F(ServiceSecrets, FilesThatHoldASecretAreOwnerOnlyAfterASave) {
  const TUmaskScope mask(022);
  // The first round lets the save create the files; the second has it replace files that already
  // exist with mode 0644. A save that set the mode only on creation, or kept the mode it found,
  // would fail in the second round.
  for (const bool existedBefore : {false, true}) {
    SCOPED_TRACE(existedBefore ? "files there before, readable by all" : "new files");
    QTemporaryDir sub;
    const QString base = sub.path() + QStringLiteral("/QuarloService");
    if (existedBefore)
      for (const char* ext : {".cfg", ".templates", ".publisher"})
        Put(base + QLatin1String(ext),
            Bytes(FixturePath(QStringLiteral("controller/QuarloService") + QLatin1String(ext))));
    auto service = TGClass_QuarloService::CreateRoot();
    service->SetConfigFolder(sub.path() + QLatin1Char('/'));
    // Only the second round has something to read; in the first the service saves the state it was
    // created with.
    if (existedBefore) service->ReadQuarloServiceConfig();
    TGClass_HTTP_ServerConfig* config = service->GetHTTP_Server()->ServerConfig();
    config->Admin()->SetAdminPassword(QStringLiteral("s3cret"));
    // Gives the new configuration a database password as well, so that both kinds of secret are in
    // memory when it is saved.
    if (!existedBefore) {
      TGClass_HTTP_Datapool* pool = config->Datapools()->AddDatapool();
      pool->SetName(QStringLiteral("Boreholes"));
      pool->SetDBPassWD(QStringLiteral("db s3cret"));
    }
    service->SaveAllConfig();
    // The web administrator's password and the data pools' database logins.
    EXPECT_EQ(ModeOf(service->ConfigFileName_CFG()), 0600u);
    // Templates and publications hold no secret and keep the usual mode.
    EXPECT_EQ(ModeOf(service->ConfigFileName_Templates()), 0644u);
    EXPECT_EQ(ModeOf(service->ConfigFileName_Publisher()), 0644u);
    // A lower bound: the three configuration files have to be there, and further files, hidden
    // ones included, do not fail the test.
    EXPECT_TRUE(QDir(sub.path()).entryList(QDir::Files | QDir::Hidden).size() >= 3);
    // The administrator's password set in the clear is written as its hash, which still lets
    // the administrator in.
    auto again = TGClass_QuarloService::CreateRoot();
    // A second service reads the files back, so the checks below see what reached the disk and not
    // what the first service still holds in memory.
    again->SetConfigFolder(sub.path() + QLatin1Char('/'));
    again->ReadQuarloServiceConfig();
    TGClass_HTTP_Admin* admin = again->GetHTTP_Server()->ServerConfig()->Admin();
    EXPECT_TRUE(IsHashedWebPassword(admin->AdminPassword())) << admin->AdminPassword().toStdString();
    // The user name and the permission are set in memory here, so that of the two logins below
    // only the password decides. They differ in the case of one letter, which shows that the check
    // against the hash is exact.
    admin->SetAdminUserName(QStringLiteral("Administrator"));
    again->GetHTTP_Server()->ServerConfig()->SetAllowHTTPAdmin(true);
    EXPECT_TRUE(admin->AdminLoginAllowed(QStringLiteral("Administrator"), QStringLiteral("s3cret")));
    EXPECT_FALSE(admin->AdminLoginAllowed(QStringLiteral("Administrator"), QStringLiteral("s3creT")));
  }
}

TEST_F(ServiceSecrets, TheSystemConfigurationWithItsProxyPasswordIsOwnerOnly) {
  const TUmaskScope mask(022);
  auto system = TGClass_SystemConfig::CreateRoot();
  const QString file = folder + QStringLiteral("SYSTEM.CFG");
  // Created empty under the mask 022, thus with mode 0644; the 0600 expected below can only come
  // from the save.
  Put(file, QByteArray());  // there before, readable by all
  system->SaveToConfig(file);
  EXPECT_EQ(ModeOf(file), 0600u);
}

// --- data pool names ----------------------------------------------------------------------

class DatapoolNames : public ServiceSecrets {
 protected:
  void SetUp() override {
    // The base set-up comes first because it fills the folder that the command line and the
    // configuration are built from.
    ServiceSecrets::SetUp();
    SetQuarloCommandLine({folder + QStringLiteral("BIN/prog")});
    InitQuarloConfig(folder);
    // The web-sites folder comes from the global configuration, so InitQuarloConfig has to run
    // before this. The tests compare pool folders with this value.
    sites = QuarloConfig()->GetConfigSystem()->GetWebSitesFolder();
    ASSERT_TRUE(QDir().mkpath(sites));
    service = TGClass_QuarloService::CreateRoot();
    // The plain pointers lead into objects reached through the service and are used only while the
    // service lives; TearDown releases it.
    config = service->GetHTTP_Server()->ServerConfig();
    admin = config->Admin();
    pool = config->Datapools()->AddDatapool();
    pool->SetName(QStringLiteral("Boreholes"));
  }
  void TearDown() override {
    // The service goes before the global configuration, the reverse of the order in SetUp, so it
    // is never alive without the configuration it was made under.
    service.reset();
    DoneQuarloConfig();
  }
  // Builds the text of an administrator request with the name as a JSON string. Backslashes are
  // doubled first; done later, that step would double the ones added for quotes and tabs. The name
  // a\b travels as a\\b, and a tab as a backslash and a t, so the parsed name is again the one
  // under test.
  static QString Request(const char* method, const QString& guid, const QString& name) {
    QString json = name;
    json.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).replace(u'\t', QStringLiteral("\\t"));
    return QStringLiteral("Method=") + QLatin1String(method) + QStringLiteral("&GUID=") + guid +
           QStringLiteral("&Data={\"Name\":\"") + json + QStringLiteral("\"}");
  }

  QString sites;
  TQuarloPtr<TGClass_QuarloService> service;
  TGClass_HTTP_ServerConfig* config = nullptr;
  TGClass_HTTP_Admin* admin = nullptr;
  TGClass_HTTP_Datapool* pool = nullptr;
};

TEST_F(DatapoolNames, OnlyAPlainFolderNameIsTakenThroughTheAdministrator) {
  // Covers the parent and current folder, both kinds of separator, a drive prefix, an absolute
  // path, a control character and the empty name.
  const QString refused[] = {QStringLiteral("../escape"), QStringLiteral(".."),       QStringLiteral("."),
                             QStringLiteral("a/b"),       QStringLiteral("a\\b"),     QStringLiteral("C:escape"),
                             QStringLiteral("/etc"),      QStringLiteral("tab\there"), QString()};
  for (const QString& name : refused) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(TGClass_HTTP_Datapool::IsPlainFolderName(name));
    // The refusal has to come before the name is stored: the pool still carries its old name
    // afterwards.
    EXPECT_EQ(ErrorOf([&] { admin->DoAdminRequest(Request("modify", pool->GetGUID(), name)); }), QX_PathOutsideFolder);
    EXPECT_EQ(pool->Name(), QStringLiteral("Boreholes"));
    // Adding is addressed to the configuration's GUID, modifying to the pool's. The count of 1
    // afterwards shows that a refused add leaves no half-made pool behind.
    EXPECT_EQ(ErrorOf([&] { admin->DoAdminRequest(Request("add", config->GetGUID(), name)); }), QX_PathOutsideFolder);
    EXPECT_EQ(config->Datapools()->Datapools().size(), 1);
  }
  // Spaces, letters beyond ASCII and leading dots are allowed: ".." is refused as a whole name,
  // while "..x" is an ordinary folder name.
  for (const QString& name : {QStringLiteral("Wells 2"), QStringLiteral("Bohrungen_Süd"), QStringLiteral("..x")}) {
    EXPECT_TRUE(TGClass_HTTP_Datapool::IsPlainFolderName(name)) << name.toStdString();
    admin->DoAdminRequest(Request("modify", pool->GetGUID(), name));
    EXPECT_EQ(pool->Name(), name);
    // The folder follows the name at once: the web-sites folder, the name and a closing slash, so
    // "Wells 2" gives the path ending in "Wells 2/".
    EXPECT_EQ(pool->DatapoolRoot(), sites + name + u'/');
  }
  admin->DoAdminRequest(Request("add", config->GetGUID(), QStringLiteral("Second")));
  ASSERT_EQ(config->Datapools()->Datapools().size(), 2);
  EXPECT_EQ(config->Datapools()->Datapools()[1]->DatapoolRoot(), sites + QStringLiteral("Second/"));
}

TEST_F(DatapoolNames, AFolderMadeFromANameStaysInsideTheWebSitesFolder) {
  // A name from a stored configuration that is no plain folder name, or a folder that is a
  // link out of the web-sites folder, gives no folder at all.
  for (const QString& name : {QStringLiteral("../escape"), QStringLiteral("a/../../b"), QStringLiteral("/etc"),
                              QStringLiteral("C:\\escape"), QStringLiteral("..")}) {
    // SetName is called directly, past the administrator's request, and takes the name; the
    // refusal is expected when the folder is built. In "a/../../b" the first step back only undoes
    // "a", the second leaves the web-sites folder.
    pool->SetName(name);
    EXPECT_EQ(ErrorOf([&] { pool->DatapoolRoot(); }), QX_PathOutsideFolder) << name.toStdString();
  }
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("outside")));
  // "Linked" is a plain folder name, so a check of the name alone would let it pass; only
  // following the link shows that it ends outside.
  ASSERT_TRUE(QFile::link(folder + QStringLiteral("outside"), sites + QStringLiteral("Linked")));
  pool->SetName(QStringLiteral("Linked"));
  EXPECT_EQ(ErrorOf([&] { pool->DatapoolRoot(); }), QX_PathOutsideFolder);
  // A stored folder of its own is the operator's choice and stays as it is.
  pool->SetDatapoolRoot(folder + QStringLiteral("pool"));
  // The pool is still named "Linked", so this also shows that a stored folder takes precedence
  // over the one made from the name. A closing slash is added to it.
  EXPECT_EQ(pool->DatapoolRoot(), folder + QStringLiteral("pool/"));
}

// --- the portal page ------------------------------------------------------------------------

TEST(PortalPage, TheBackgroundColourIsTakenOnlyInHexadecimalForm) {
  RegisterControllerClasses();
  auto builder = TGClass_HTTP_HTMLBuilder::CreateRoot();
  const struct {
    const char* given;
    const char* written;
  } cases[] = {
      {"#FFFFFF", "#FFFFFF"},
      {"#a0b1c2", "#a0b1c2"},
      {"#fff", "#fff"},
      {"00FF00", "00FF00"},
      {"#fff onload=alert(1)", ""},
      {"#fff\" onload=\"alert(1)", ""},
      {"red><script>alert(1)</script", ""},
      {"#GGGGGG", ""},
      {"#FFFFFFF", ""},
      {"", ""},
  };
  // Hexadecimal values of three or six digits come out unchanged, with or without the leading #
  // and in their own letter case. Seven digits, a letter beyond F or anything after the digits
  // leaves the attribute empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const QString page = builder->BuildPortalPageTemplate(QString(), QStringLiteral("P"), QString(), QStringLiteral("i.png"),
                                                          QString::fromUtf8(c.given), 10, 20);
    // The expected text runs on to the end of the tag and the next element, so nothing may stand
    // between the colour and the closing bracket. For a refused value the page has to contain
    // "<body bgcolor=><div".
    EXPECT_TRUE(page.contains(QStringLiteral("<body bgcolor=") + QString::fromUtf8(c.written) + QStringLiteral("><div")))
        << page.toStdString();
    // Searches the whole page, so a refused value must not turn up in another place either.
    EXPECT_FALSE(page.contains(QStringLiteral("onload"), Qt::CaseInsensitive));
    EXPECT_FALSE(page.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
  }
  // The built-in page leaves only two values unquoted: the checked colour and the fixed
  // alignment; every value that comes from outside is quoted.
  const QString page = builder->BuildPortalPageTemplate(QString(), QStringLiteral("P"), QString(), QStringLiteral("i.png"),
                                                        QStringLiteral("#FFFFFF"), 10, 20);
  // Matches a lower-case attribute whose value does not begin with a quote, and captures that
  // value up to a space, a quote or the closing bracket. A quoted value such as width="10" gives
  // no match, because a quote follows the equals sign.
  static const QRegularExpression unquoted(QStringLiteral("\\s[a-z]+=([^\"\\s>]+)"));
  QStringList values;
  for (auto it = unquoted.globalMatch(page); it.hasNext();) values << it.next().captured(1);
  // The lists are compared in page order, so an additional unquoted attribute anywhere in the page
  // fails the test.
  EXPECT_EQ(values, QStringList({"#FFFFFF", "center"})) << page.toStdString();
}
