// The core configuration read from "QUARLO.INI" and the command line, its sections, and the
// root macro of stored paths.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "base/SysFormat.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "config/Quarlo.ConfigClasses.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// An installation: <root>/Prog/BIN/prog is the program, <root>/Prog the application folder.
class CoreConfiguration : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConfigClasses();
    ASSERT_TRUE(dir.isValid());
    root = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("Prog/BIN")));
    exe = root + QStringLiteral("Prog/BIN/prog");
    SetQuarloCommandLine({exe});
  }
  void TearDown() override { DoneQuarloConfig(); }

  QString AppFolder() const { return root + QStringLiteral("Prog/"); }
  void WriteIni(const QString& folder, const QByteArray& text) {
    QFile f(folder + QStringLiteral("QUARLO.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  TGClass_QuarloConfig& Start(const QStringList& args = {}) {
    SetQuarloCommandLine(QStringList{exe} + args);
    InitQuarloConfig(QString());
    return *QuarloConfig();
  }
  TGClass_QuarloConfigSystem& System() { return *QuarloConfig()->GetConfigSystem(); }

  QTemporaryDir dir;
  QString root, exe;
};

TEST_F(CoreConfiguration, WithoutArgumentsAndIniTheApplicationFolderHoldsEverything) {
  TGClass_QuarloConfig& config = Start();
  EXPECT_EQ(System().ApplicationFolder(), AppFolder());
  EXPECT_EQ(System().ProgramDataFolder(), AppFolder());
  EXPECT_EQ(config.ExecuteFolder(), root + QStringLiteral("Prog/BIN/"));
  EXPECT_EQ(config.QuarloIniFileName(), AppFolder() + QStringLiteral("QUARLO.INI"));
  EXPECT_EQ(System().SyslibFolder, AppFolder() + QStringLiteral("SYSLIB/"));
  EXPECT_EQ(System().GetConfigFolder(), AppFolder() + QStringLiteral("CONFIG/"));
  EXPECT_EQ(System().GetWebSitesFolder(), AppFolder() + QStringLiteral("PORTAL/WEBSITES/"));
  EXPECT_EQ(System().GetMxDatabasesFolder(), AppFolder() + QStringLiteral("databases/"));
  EXPECT_EQ(System().GetUsersAndGroupsConfFile(), AppFolder() + QStringLiteral("CONFIG/UsersAndGroups.set"));
  EXPECT_EQ(config.SystemConfigFile(), AppFolder() + QStringLiteral("CONFIG/SystemConfig.sys"));
  EXPECT_EQ(System().InstallSource, QStringLiteral("/"));
  EXPECT_TRUE(System().SystemEdit);
  EXPECT_TRUE(System().UserInterfaceEffects);
  EXPECT_EQ(System().LongHelpShortCut, 112);
  // The root macro follows the configuration.
  EXPECT_EQ(ProgramDataFolder(), AppFolder());
}

TEST_F(CoreConfiguration, StartSwitchesAreReadAsWritten) {
  const QString data = root + QStringLiteral("Data");
  ASSERT_TRUE(QDir().mkpath(data));
  const QString file = root + QStringLiteral("doc.qlo");
  QFile(file).open(QIODevice::WriteOnly);
  struct Case {
    QStringList args;
    QString afFolder;
    bool tray, service;
    QString method, graphic;
  } cases[] = {
      {{QStringLiteral("-af") + data}, data + QLatin1Char('/'), false, false, {}, {}},
      {{QStringLiteral("\"-af") + data + QStringLiteral("\"")}, data + QLatin1Char('/'), false, false, {}, {}},
      {{QStringLiteral("-af") + data + QStringLiteral("/missing")}, {}, false, false, {}, {}},
      {{QStringLiteral("-AF") + data}, {}, false, false, {}, {}},  // switches respect letter case
      {{QStringLiteral("-ti"), QStringLiteral("-emOpenMap")}, {}, true, false, QStringLiteral("OpenMap"), {}},
      {{QStringLiteral("-TI"), QStringLiteral("'") + file + QStringLiteral("'")}, {}, false, false, {}, file},
      {{QStringLiteral("-service")}, {}, false, false, {}, {}},  // not the maker's machine
  };
  for (const Case& c : cases) {
    QUARLO_StartInfo info;
    ReadStartInfo(QStringList{exe} + c.args, info);
    EXPECT_EQ(info.ApplicationEXE, exe);
    EXPECT_EQ(info.AF_Folder, c.afFolder) << c.args.join(u' ').toStdString();
    EXPECT_EQ(info.StartAsTray, c.tray) << c.args.join(u' ').toStdString();
    EXPECT_EQ(info.StartAsService, c.service);
    EXPECT_EQ(info.ExecuteMethod, c.method);
    EXPECT_EQ(info.LoadGraphicFile, c.graphic);
  }
  // "-Service" in any letter case on one of the maker's machines.
  SetMakerInternalEnvironment(dir.path(), {});
  QUARLO_StartInfo info;
  ReadStartInfo({exe, QStringLiteral("-sERVICE")}, info);
  EXPECT_EQ(info.StartAsService, IsMakerInternalEnvironment());
}

TEST_F(CoreConfiguration, AfFolderHoldsTheIniAndAMissingOneFallsBack) {
  const QString data = root + QStringLiteral("Data/");
  ASSERT_TRUE(QDir().mkpath(data));
  WriteIni(data, "[System]\r\nSysObjChange=0\r\n");
  Start({QStringLiteral("-af") + data});
  EXPECT_EQ(QuarloConfig()->QuarloIniFileName(), data + QStringLiteral("QUARLO.INI"));
  EXPECT_EQ(System().ProgramDataFolder(), data);
  EXPECT_FALSE(System().SystemEdit);

  Start({QStringLiteral("-af") + root + QStringLiteral("Nowhere")});
  EXPECT_EQ(System().ProgramDataFolder(), AppFolder());
  EXPECT_TRUE(System().SystemEdit);
}

TEST_F(CoreConfiguration, IniFileAndKeysAreFoundWithoutRegardToCase) {
  QFile f(AppFolder() + QStringLiteral("quarlo.ini"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[SYSTEM]\r\nsysqll=lists/main.qll\r\n");
  f.close();
  Start();
  EXPECT_EQ(System().SystemLayoutList, QStringLiteral("lists/main.qll"));
  EXPECT_TRUE(System().FileIsSystemLayoutList(QStringLiteral("LISTS/Main.QLL")));
  EXPECT_FALSE(System().FileIsSystemLayoutList(QString()));
}

TEST_F(CoreConfiguration, ProgramDataKeyMovesTheFoldersButNotTheIni) {
  const QString other = root + QStringLiteral("Other");
  WriteIni(AppFolder(), "[System]\r\nProgramData=" + other.toUtf8() + "\r\n");
  Start();
  EXPECT_EQ(System().ProgramDataFolder(), other + QLatin1Char('/'));
  EXPECT_EQ(System().GetConfigFolder(), other + QStringLiteral("/CONFIG/"));
  EXPECT_EQ(System().SyslibFolder, other + QStringLiteral("/SYSLIB/"));
  EXPECT_EQ(QuarloConfig()->QuarloIniFileName(), AppFolder() + QStringLiteral("QUARLO.INI"));
}

TEST_F(CoreConfiguration, SystemKeysFollowTheirBooleanRule) {
  struct Case {
    const char* value;
    bool trueRule;      // ComServerPlugins, default False
    bool notFalseRule;  // SysObjChange, default True
  } cases[] = {
      {"true", true, true}, {"TRUE", true, true}, {"1", true, true},   {"yes", false, true},
      {"no", false, true},  {"false", false, false}, {"FaLsE", false, false}, {"0", false, false},
      {"", false, true},    {"2", false, true},
  };
  for (const Case& c : cases) {
    WriteIni(AppFolder(), QByteArray("[System]\r\nComServerPlugins=") + c.value + "\r\nSysObjChange=" + c.value +
                              "\r\nUserInterfaceEffects=" + c.value + "\r\nUseOnlineUpdate=" + c.value + "\r\n");
    Start();
    EXPECT_EQ(System().ComServerPlugins, c.trueRule) << c.value;
    EXPECT_EQ(System().UseOnlineUpdate, c.trueRule) << c.value;
    EXPECT_EQ(System().SystemEdit, c.notFalseRule) << c.value;
    EXPECT_EQ(System().UserInterfaceEffects, c.notFalseRule) << c.value;
  }
}

TEST_F(CoreConfiguration, HelpKeyIsF1ToF12) {
  struct Case {
    const char* value;
    quint16 code;
  } cases[] = {{"F1", 112}, {"F12", 123}, {"F9", 120}, {"F13", 112}, {"F0", 112},
               {"f5", 112}, {"X", 112},   {"F", 112},  {"F1x", 112}, {"", 112}};
  for (const Case& c : cases) {
    LongHelpShortCutKey = 0;
    WriteIni(AppFolder(), QByteArray("[System]\r\nLongHelpShortCut=") + c.value + "\r\n");
    Start();
    EXPECT_EQ(System().LongHelpShortCut, c.code) << c.value;
    EXPECT_EQ(LongHelpShortCutKey, c.code) << c.value;
  }
}

TEST_F(CoreConfiguration, SysPathExpandsTheMacroAndEndsInOneDelimiter) {
  struct Case {
    const char* value;
    const char* folder;  // below the application folder
  } cases[] = {
      {"$%QUARLOROOT$SYS\\\\\\", "SYS/"},
      {"$%quarloroot$\\SYS\\", "SYS/"},  // no doubled delimiter after the macro
      {"$%QUARLOROOT$/LIB/SUB//", "LIB/SUB/"},
  };
  for (const Case& c : cases) {
    WriteIni(AppFolder(), QByteArray("[System]\r\nSysPath=") + c.value + "\r\n");
    Start();
    EXPECT_EQ(System().SyslibFolder, AppFolder() + QString::fromLatin1(c.folder)) << c.value;
  }
}

TEST_F(CoreConfiguration, SecretsStayOutOfTheObjectDescription) {
  WriteIni(AppFolder(), "[System]\r\nSysPassword=s3cret-pw\r\nGoogleAPIKey=AIzaKEY123\r\n");
  Start();
  EXPECT_EQ(System().SystemPassword, QStringLiteral("s3cret-pw"));
  EXPECT_EQ(System().GoogleAPIKey, QStringLiteral("AIzaKEY123"));
  for (TG_Quarlo* q : {static_cast<TG_Quarlo*>(QuarloConfig()), static_cast<TG_Quarlo*>(&System())}) {
    const QString text = q->GetDetails() + q->GetUserClassName() + q->GetFrameMainHint();
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("AIzaKEY"))) << text.toStdString();
  }
}

TEST_F(CoreConfiguration, ListsAndCalculationsAreReadOnceAlsoWhenReadAgain) {
  WriteIni(AppFolder(),
           "[SystemDataBasesGroups]\r\nb=Zeta\r\na=Alpha\r\nc=Alpha\r\n"
           "[DBHiddenList]\r\nx=Hidden\r\n"
           "[TextMacros]\r\nM1=Text one\r\n"
           "[DataSequenceCalculation]\r\n1=$%QUARLOROOT$\\CALC\\Sum.QLO\r\n2=$VALUE>DS:2\r\n"
           "[Help]\r\nLocalRTF=$%QUARLOROOT$HELP\r\n"
           "[Kelvor]\r\nDefaultUnitSystem=SI\r\nRunTimeOut=90\r\n"
           "[LayoutLists]\r\n1=$%QUARLOROOT$LISTS/a.qll\r\n");
  TGClass_QuarloConfig& config = Start();
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(config.SystemDatabasesGroups()->ToStringList(),
              QStringList({QStringLiteral("Alpha"), QStringLiteral("Alpha"), QStringLiteral("Zeta")}));
    EXPECT_EQ(config.DBHiddenList()->ToStringList(), QStringList{QStringLiteral("Hidden")});
    EXPECT_EQ(config.TextMacros()->ToStringList(), QStringList{QStringLiteral("M1=Text one")});
    const QList<TGClass_DataseqCalculation*> calcs = config.DataseqCalculations()->Calculations();
    ASSERT_EQ(calcs.size(), 2);
    EXPECT_EQ(calcs[0]->GetCalculationType(), tdsct_layout);
    EXPECT_EQ(calcs[0]->Name(), AppFolder() + QStringLiteral("CALC/Sum.QLO"));
    EXPECT_EQ(calcs[0]->GetUserClassName(), QStringLiteral("Sum"));
    EXPECT_EQ(calcs[0]->GetImageIndex(), 123);
    EXPECT_EQ(calcs[1]->GetCalculationType(), tdsct_formula);
    EXPECT_EQ(calcs[1]->Name(), QStringLiteral("$VALUE>DS:2"));
    EXPECT_EQ(calcs[1]->GetUserClassName(), QStringLiteral("VALUE2"));
    EXPECT_EQ(calcs[1]->GetImageIndex(), 46);
    EXPECT_EQ(config.LocalRTFFolder, AppFolder() + QStringLiteral("HELP/"));
    EXPECT_EQ(config.KelvorDefaultUnitSystem, QStringLiteral("SI"));
    EXPECT_EQ(config.KelvorRunTimeOut, 90);
    EXPECT_EQ(config.SystemLayoutLists()->ToStringList(), QStringList{AppFolder() + QStringLiteral("LISTS/a.qll")});
    config.ReadQuarloIni();
  }
  // The refill of the groups is not sorted.
  config.RefreshSystemDatabases();
  EXPECT_EQ(config.SystemDatabasesGroups()->ToStringList(),
            QStringList({QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("Alpha")}));
}

TEST_F(CoreConfiguration, SystemDatabasesAreTheConFilesOfTheConfigurationFolder) {
  ASSERT_TRUE(QDir().mkpath(AppFolder() + QStringLiteral("CONFIG/sub")));
  for (const char* name : {"CONFIG/Main.CON", "CONFIG/second.db.con", "CONFIG/other.txt", "CONFIG/sub/deep.CON"})
    QFile(AppFolder() + QString::fromLatin1(name)).open(QIODevice::WriteOnly);
  TGClass_QuarloConfig& config = Start();
  QStringList names = config.GetSystemDataBases()->ToStringList();
  names.sort();
  EXPECT_EQ(names, QStringList({QStringLiteral("Main"), QStringLiteral("second")}));
  EXPECT_EQ(config.GetSystemDataBases()->Count(), 2);  // cleared before it is filled
}

// The start sets the short date format of the whole process: day, month and year with two,
// two and four digits in the locale's order; the locale's other settings stay.
TEST_F(CoreConfiguration, EveryFormattedDateTakesTheCoreDateFormat) {
  struct Case {
    TFormatSettings fs;
    const char* pattern;
    const char* date;
  } cases[] = {{TFormatSettings::English(), "MM/DD/YYYY", "01/02/2027"},
               {TFormatSettings::German(), "DD/MM/YYYY", "02.01.2027"}};
  for (const Case& c : cases) {
    SetFormatSettings(c.fs);
    Start();
    EXPECT_EQ(QuarloConfig()->CoreFormatSettings().ShortDateFormat, QLatin1String(c.pattern));
    EXPECT_EQ(FormatSettings().ShortDateFormat, QLatin1String(c.pattern));
    EXPECT_EQ(FormatSettings().DateSeparator, c.fs.DateSeparator);
    EXPECT_EQ(FormatSettings().LongTimeFormat, c.fs.LongTimeFormat);
    EXPECT_EQ(FormatSettings().DecimalSeparator, c.fs.DecimalSeparator);
    TDateTime d = 0;
    ASSERT_TRUE(TryEncodeDate(2027, 1, 2, d));
    EXPECT_EQ(FormatDateTime(FormatSettings().ShortDateFormat, d), QLatin1String(c.date)) << c.pattern;
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddddd"), d), QLatin1String(c.date)) << c.pattern;
    // A second start keeps the order.
    Start();
    EXPECT_EQ(FormatSettings().ShortDateFormat, QLatin1String(c.pattern));
  }
}

TEST_F(CoreConfiguration, RootMacroRoundTrip) {
  Start();
  const QString pd = AppFolder();
  struct Case {
    QString stored, expanded;
  } cases[] = {
      {QStringLiteral("$%QUARLOROOT$CONFIG/x.set"), pd + QStringLiteral("CONFIG/x.set")},
      {QStringLiteral("$%QUARLOROOT$/CONFIG/x.set"), pd + QStringLiteral("CONFIG/x.set")},
      {QStringLiteral("$%quarloroot$\\CONFIG\\x.set"), ExcludeTrailingPathDelimiter(pd) + QStringLiteral("\\CONFIG\\x.set")},
      {QStringLiteral("/elsewhere/x.set"), QStringLiteral("/elsewhere/x.set")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceRootMacro(c.stored), c.expanded) << c.stored.toStdString();
    EXPECT_EQ(ReplaceRootMacro(InsertRootMacro(c.expanded)), c.expanded) << c.stored.toStdString();
  }
  EXPECT_EQ(InsertRootMacro(pd + QStringLiteral("LAYOUTS/a.qlo")), QStringLiteral("$%QUARLOROOT$/LAYOUTS/a.qlo"));
  DoneQuarloConfig();
  EXPECT_EQ(QuarloConfig(), nullptr);
}

// --- sections ---------------------------------------------------------------------------

class ConfigSections : public CoreConfiguration {};

TEST_F(ConfigSections, DatabaseKeys) {
  struct Case {
    const char* tk25;  // nullptr: no key
    bool on, setFalse;
  } cases[] = {{nullptr, false, false}, {"0", false, true}, {"false", false, true},
               {"1", true, false},      {"TRUE", true, false}, {"maybe", false, false}};
  for (const Case& c : cases) {
    QByteArray ini = "[Database]\r\nQueryMesEditCount=abc\r\nUserADODatabases=no\r\nUseG78=0\r\n";
    if (c.tk25) ini += QByteArray("AutoCalcTK25=") + c.tk25 + "\r\n";
    WriteIni(AppFolder(), ini);
    Start();
    const TGClass_QuarloConfigDatabase& db = *QuarloConfig()->GetConfigDatabase();
    EXPECT_EQ(db.AutoCalcTK25, c.on) << (c.tk25 ? c.tk25 : "absent");
    EXPECT_EQ(db.AutoCalcTK25SetFalse, c.setFalse) << (c.tk25 ? c.tk25 : "absent");
    EXPECT_EQ(db.QueryMesEditCount, 0);
    EXPECT_TRUE(db.UserDatabases);
    EXPECT_FALSE(db.UseG78);
    EXPECT_TRUE(db.AutoSave);
  }
  WriteIni(AppFolder(), "[Database]\r\nQueryMesEditCount= 25 \r\nDefaultDB=Boreholes\r\n");
  Start();
  EXPECT_EQ(QuarloConfig()->GetConfigDatabase()->QueryMesEditCount, 25);
  EXPECT_EQ(QuarloConfig()->GetConfigDatabase()->DefaultDatabase, QStringLiteral("Boreholes"));
}

TEST_F(ConfigSections, SpecialFunctionsAndStreetService) {
  WriteIni(AppFolder(),
           "[SpecialFunctions]\r\nStateAgencyB=1\r\nFormulaExceptions=true\r\nSABISGetHoehe=http://h/z\r\n"
           "XTR_XmlToDS_Streets=$%QUARLOROOT$x.xtr\r\nURL_FisBroker_Streets=http://broker/s\r\n"
           "[HOLT_WXP]\r\nFireDACConnection=HoltDB\r\nQuarloProjectInfoProcedure=GetInfo\r\n");
  Start();
  const TGClass_QuarloConfigSpecialFunctions& sf = *QuarloConfig()->GetConfigSpecialFunctions();
  EXPECT_TRUE(sf.ShowMethod_ExtDataImport());
  EXPECT_TRUE(sf.SF_FormulaExceptions);
  EXPECT_EQ(sf.SABISGetHoehe, QStringLiteral("http://h/z"));
  EXPECT_EQ(sf.HOLT_WXP_FireDACConnection, QStringLiteral("HoltDB"));
  EXPECT_EQ(sf.HOLT_WXP_Procedure, QStringLiteral("GetInfo"));
  // Without the city-administration switch the street keys are not read.
  EXPECT_TRUE(sf.StreetServiceSettings.URL_FISBrokerStreetList.isEmpty());

  WriteIni(AppFolder(),
           "[SpecialFunctions]\r\nCityAdministration=1\r\n"
           "XTR_XmlToDS_Streets=$%QUARLOROOT$x.xtr\r\nURL_FisBroker_Streets=http://broker/s\r\n");
  Start();
  const TGClass_QuarloConfigSpecialFunctions& city = *QuarloConfig()->GetConfigSpecialFunctions();
  EXPECT_FALSE(city.ShowMethod_ExtDataImport());
  EXPECT_EQ(city.StreetServiceSettings.URL_FISBrokerStreetList, QStringLiteral("http://broker/s"));
  EXPECT_EQ(city.StreetServiceSettings.XTR_XML2DS_Streets, AppFolder() + QStringLiteral("x.xtr"));
}

TEST_F(ConfigSections, TheLocationEditSwitchesAreOffUnlessTheIniTurnsThemOn) {
  WriteIni(AppFolder(), "[SpecialFunctions]\r\nStateAgencyB=1\r\n");
  Start();
  const TGClass_QuarloConfigSpecialFunctions* sf = QuarloConfig()->GetConfigSpecialFunctions();
  EXPECT_FALSE(sf->UtmCoordinateSync);
  EXPECT_FALSE(sf->SurveyRecorderLock);
  EXPECT_FALSE(sf->ArchiveNumberNotice);
  WriteIni(AppFolder(),
           "[SpecialFunctions]\r\nutmcoordinatesync=1\r\nSurveyRecorderLock=TRUE\r\nArchiveNumberNotice=yes\r\n");
  Start();
  sf = QuarloConfig()->GetConfigSpecialFunctions();
  EXPECT_TRUE(sf->UtmCoordinateSync);
  EXPECT_TRUE(sf->SurveyRecorderLock);
  EXPECT_FALSE(sf->ArchiveNumberNotice);  // only "true" or "1" turn a switch on
}

TEST_F(ConfigSections, TheMeasurementStationDatabasesAreTheFirstTwoNamesListed) {
  WriteIni(AppFolder(), "[SpecialFunctions]\r\nStateAgencyB=1\r\n");
  Start();
  EXPECT_TRUE(QuarloConfig()->GetConfigSpecialFunctions()->MeasurementStationDatabases.isEmpty());
  WriteIni(AppFolder(), "[SpecialFunctions]\r\nMeasurementStationDatabases= Wells ,, Stations,Third\r\n");
  Start();
  EXPECT_EQ(QuarloConfig()->GetConfigSpecialFunctions()->MeasurementStationDatabases,
            (QStringList{QStringLiteral("Wells"), QStringLiteral("Stations")}));
}

TEST_F(ConfigSections, DictionaryEditKeepsWhatTheCurrentAccountMayEdit) {
  const QString account = CurrentAccountName();
  ASSERT_FALSE(account.isEmpty());
  // The account in another letter case, with blanks around the commas.
  QString mixed = account;
  for (qsizetype i = 0; i < mixed.size(); i += 2) mixed[i] = mixed[i].toUpper();
  for (qsizetype i = 1; i < mixed.size(); i += 2) mixed[i] = mixed[i].toLower();
  WriteIni(AppFolder(), "[System]\r\nSysObjChange=false\r\n[DictionaryEdit]\r\nSOILS= other , " + mixed.toUtf8() +
                            " ,x\r\nROCKS=other\r\nEMPTY=\r\nCOLOURS=" + account.toUtf8() + "\r\n");
  TGClass_QuarloConfig& config = Start();
  EXPECT_EQ(config.GetConfigDictionaryEdit()->Dictionaries()->ToStringList(),
            QStringList({QStringLiteral("SOILS"), QStringLiteral("COLOURS")}));
  EXPECT_TRUE(config.CanEditDictionary(QStringLiteral("soils")));
  EXPECT_FALSE(config.CanEditDictionary(QStringLiteral("ROCKS")));
  EXPECT_FALSE(config.CanEditDictionary(QStringLiteral("EMPTY")));
  // Another account name sees none of them.
  auto other = TGClass_QuarloConfigDictionaryEdit::CreateRoot();
  other->ReadFromQuarloIni(TExtIniFile(config.QuarloIniFileName()), QStringLiteral("nobody-") + account);
  EXPECT_TRUE(other->Dictionaries()->IsEmpty());

  // With system edit every dictionary is editable, whatever the section holds.
  WriteIni(AppFolder(), "[System]\r\nSysObjChange=yes\r\n[DictionaryEdit]\r\nSOILS=other\r\n");
  EXPECT_TRUE(Start().CanEditDictionary(QStringLiteral("ROCKS")));
}

TEST_F(ConfigSections, InputCategories) {
  WriteIni(AppFolder(), "[InputCategories]\r\nBOREHOLE=Drilling\r\nWELL=Water\r\n");
  Start();
  const TGClass_QuarloConfigInputCategories& c = *QuarloConfig()->GetConfigInputCategories();
  EXPECT_EQ(c.ObjectTypeInputCategory(QStringLiteral("WELL")), QStringLiteral("Water"));
  EXPECT_EQ(c.ObjectTypeInputCategory(QStringLiteral("borehole")), QStringLiteral("Drilling"));
  EXPECT_EQ(c.ObjectTypeInputCategory(QStringLiteral("SPRING")), QString());
}

}  // namespace
