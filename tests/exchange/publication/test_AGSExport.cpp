// The AGS export: the configuration's version and block list, the TRAN and DETL groups, the
// files of a query, of single objects and of the node's object. Every written file is read
// back by the committed check of the AGS rules 1 to 10 (check_ags.py) and python's csv module.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../../base/FakeDialogs.h"
#include "PublicationTestSupport.h"
#include "base/EXT_EXC.h"
#include "platform/Registry.h"
#include "exchange/publication/TG_AGSExport.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "graphics/reports/TG_DrawReport.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "support/TestSupport.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestPaths.h"

namespace {

// Runs the AGS export method from its configuration file to the finished files and judges what it
// leaves on disk. SetUp writes a configuration with WriteConfig and installs a LayoutWriter and a
// LayerReader that supply fixed content and log their calls in the fixture's lists. Objects fills
// the query and marks it executed, and Execute then turns the layouts and the result objects into
// files. Those files are examined as raw bytes, through CsvGroup, and with AGSRules. The clock,
// the description-type filter and the problem-message hook are shared by the whole process, so
// they must be put back after use.
QByteArray ReadAll(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The rule check's verdict: "ok" or the breaches.
QString AGSRules(const QString& AFile) {
  // A python that does not start or prints nothing within the minute yields an empty string, never
  // "ok", so a broken checker fails the test instead of passing it.
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {QuarloFixturesFolder() + QStringLiteral("/../exchange/publication/check_ags.py"), AFile});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The rows of one group as python's csv module reads the file.
QString CsvGroup(const QString& AFile, const QString& AGroup) {
  // Prints from the matching GROUP row up to the next GROUP row, skipping blank rows, and returns
  // an empty string when the group is absent. The csv reader has already undone the quoting, so a
  // value that is itself "|" looks like extra separators here. Decoding as latin-1 accepts any
  // byte, so the encoding cannot stop the script.
  return RunPython(QStringLiteral("import csv,sys\n"
                                  "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='latin-1')))\n"
                                  "on=False\n"
                                  "for r in rows:\n"
                                  "  if r and r[0]=='GROUP': on = r[1]==sys.argv[2]\n"
                                  "  if on and r: print('|'.join(r))\n"),
                   {AFile, AGroup})
      .trimmed();
}

// Stands in for the tree node that supplies the query. It only borrows the pointer; the fixture
// owns the query.
class TQueryNode : public TTestNode {
 public:
  TGClass_GQQuery* Query = nullptr;
  TGClass_GQQuery* ExecutedObjectQuery() override { return Query; }
};

class AGSExport : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    RegisterPublicationClasses();
    // The strings are loaded only if message 2410 is still empty, which spares a reload for each
    // test of the process.
    if (ResStr(2410).isEmpty()) LoadAllStringResources();
    UserLanguage = gstr_english;
    // A fixed time makes the TRAN_DATE value predictable: 2026-12-29.
    TGClass_PublicationMethodExportAGS::Clock() = [] { return QDateTime(QDate(2026, 12, 29), QTime(9, 30)); };
    // The file name matters: SetAGSVersion takes the version 4.1 from its "4-1" part.
    Config = Dir.filePath(QStringLiteral("AGSExport_4-1.AED"));
    WriteConfig(Config, {QStringLiteral("LOCA"), QStringLiteral("DETL"), QStringLiteral("**SAMP")});
    Methods = TGClass_PublicationMethods::CreateRoot();
    Method = AddItemOf<TGClass_PublicationMethodExportAGS>(Methods.get());
    Method->UsedConfigFile = Config;
    Method->SetAGSVersion(Config);
    // The part after the colon, "Layers", is what the layouts later receive as their data source.
    Method->DescriptionTypeDesc = QStringLiteral("UGL_BORE1:Layers");
    Method->DescriptionItemIndex = 0;
    Method->ExportFileName = Dir.filePath(QStringLiteral("out.ags"));
    Query = TGClass_GQQuery::CreateRoot();
    Node.Query = Query.get();
    Method->QOMClass = &Node;
    // The layouts write their group with the objects' names as keys, as the program's
    // location layouts do with the general-data field LONGNAME.
    Method->LayoutWriter = [this](TGClass_Graphic& ALayout, TG_Quarlo* AData, const QString& ASource, TStringList& L) {
      // Without removing the stars the group marked "**SAMP" would be written under a name that is
      // no AGS group.
      const QString group = ALayout.GetQVConfig()->GetCommentParam(QStringLiteral("AGSEXPORT")).remove(u'*');
      Sources << ASource;
      Filters << UGLExportDescriptionTypeFilter();
      // Thrown only after the source and the filter are logged, so a test can still see what the
      // failing layout was given.
      if (FailLayout) throw EQuarloError::CreateStr(QStringLiteral("The layout broke."));
      // The blank line goes between groups only; a file must not begin with one.
      if (L.Count() > 0) L.Add(QString());
      L.Add(AGSLine({"GROUP", group}));
      L.Add(AGSLine({"HEADING", "LOCA_ID", group + "_REM"}));
      L.Add(AGSLine({"UNIT", "", ""}));
      L.Add(AGSLine({"TYPE", "ID", "X"}));
      for (TGClass_GQResultObject* o : ItemsOf<TGClass_GQResultObject>(QuarloCast<TGClass_GQResult>(AData)->Objects()))
        L.Add(AGSLine({"DATA", o->VisName(), group}));
    };
    Method->LayerReader = [this](TGClass_GQResultObject& AResult) {
      TAGSObjectLayers out;
      // Logged before the check for layers, so Read names each object that was asked for,
      // including one without layers.
      Read << AResult.VisName();
      if (AResult.VisName() == NoLayers) return out;
      out.HasLayerData = true;
      out.LongName = AResult.VisName();
      // The rows hold the awkward cases: 1.254 must be rounded to 1.25, the text has a comma,
      // quotes and a line break, and the second row has its top equal to its base.
      out.Rows = {{0, 1.254, QStringLiteral("Sand, \"fine\"\r\nbrown")}, {1.25, 1.25, QStringLiteral("water at")}};
      out.LegendMessage = Legend;
      return out;
    };
  }
  void TearDown() override {
    // Released here because the method points to Node. Node is declared after Methods, so without
    // this it would be destroyed while the method still existed.
    Methods.reset();
    TGClass_PublicationMethodExportAGS::Clock() = nullptr;
  }
  // Builds a layout list with one layout per group and a report "AGSExport" that refers to the
  // layouts by ID. The export finds its layouts through that report, and each layout names its
  // group in the AGSEXPORT comment parameter.
  static void WriteConfig(const QString& AFile, const QStringList& AGroups) {
    TQuarloPtr<TGClass_LayoutList> list = TGClass_LayoutList::CreateRoot();
    auto* report = AddItemOf<TGClass_LayoutReport>(list->GetReports());
    report->SetName(QStringLiteral("AGSExport"));
    quint16 id = 0;
    for (const QString& g : AGroups) {
      TQuarloPtr<TGClass_Graphic> layout = TGClass_Graphic::CreateRoot();
      // IDs start at 1, so three groups get 1, 2 and 3.
      layout->SetLListID(++id);
      layout->SetDescription(g);
      layout->SetIsLayout(true);
      layout->GetQVConfig()->SetComments(QStringLiteral("AGSEXPORT=") + g);
      // The list takes the layout over and the local pointer is empty afterwards, so everything
      // must be set on the layout before this line.
      list->AtInsertLayout(list->LayoutCount(), std::move(layout));
      report->LayoutIDs()->AddID(id);
    }
    list->SaveToFileExt(AFile);
  }
  // Location numbers start at 1 in the order of the names, so the second name is location 2 of
  // project P00012. The test of the node's object relies on this.
  void Objects(const QStringList& ANames) {
    for (int i = 0; i < ANames.size(); ++i)
      Query->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00012"), i + 1, ANames[i]);
    // No query is really run, so the flag is set by hand.
    Query->Executed = true;
  }
  // Sorted by name so that the lists compare in a fixed order; the configuration in the same
  // folder is not matched.
  QStringList Files() { return QDir(Dir.path()).entryList({QStringLiteral("*.ags"), QStringLiteral("*.AGS")}, QDir::Files, QDir::Name); }

  QTemporaryDir Dir;
  QString Config;
  TQuarloPtr<TGClass_PublicationMethods> Methods;
  TGClass_PublicationMethodExportAGS* Method = nullptr;
  TQuarloPtr<TGClass_GQQuery> Query;
  TQueryNode Node;
  TFakeDialogs Dialogs;
  // Logs of the two callbacks: the source and filter of each layout call, and the name of each
  // object whose layers were read.
  QStringList Sources, Read, Filters;
  bool FailLayout = false;
  // NoLayers names the one object that is to have no layers. Both values are read when the
  // callback runs, so a test may change them between two runs.
  QString NoLayers, Legend;
};

TEST_F(AGSExport, VersionFromTheConfigurationName) {
  // The prefix must match in case: the lower-case name falls back to 4.0, as does a name without a
  // version. A letter after the version, as in "4-1b", is ignored.
  const struct {
    const char* Name;
    const char* Version;
  } cases[] = {{"AGSExport_4-1.AED", "4.1"}, {"C:/cfg/AGSExport_4-1b.AED", "4.1"},
               {"agsexport_4-1.AED", "4.0"}, {"AGSExport.AED", "4.0"}};
  for (const auto& c : cases) {
    Method->SetAGSVersion(QLatin1String(c.Name));
    // Fields count from 0, so 5 is TRAN_AGS, the sixth column of the group.
    EXPECT_EQ(Method->TRANTable->GetRecord(0)->GetValue(5), QLatin1String(c.Version)) << c.Name;
  }
}

TEST_F(AGSExport, AQueryFilePassesTheRulesWithTRANAndDETLAsGiven) {
  Objects({"BH 1", "BH/2", "BH 3"});
  // This object still gets its LOCA row, because the layouts write every result object; only its
  // DETL rows are left out.
  NoLayers = QStringLiteral("BH/2");
  Method->TRANTable->GetRecord(0)->SetValue(QStringLiteral("TRAN_PROD"), QStringLiteral("Quarlo \"GmbH\""));
  ASSERT_TRUE(Method->GetExecuteEnabled());
  Method->Execute();
  const QString file = Method->ExportFileName;
  EXPECT_EQ(AGSRules(file), QStringLiteral("ok"));
  const QByteArray bytes = ReadAll(file);
  EXPECT_TRUE(bytes.startsWith("\"GROUP\",\"TRAN\"\r\n\"HEADING\",\"TRAN_ISNO\",\"TRAN_DATE\",\"TRAN_PROD\""));
  // Equal counts prove that no line feed stands without its carriage return.
  EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
  EXPECT_TRUE(CsvGroup(file, QStringLiteral("TRAN"))
                  .startsWith(QStringLiteral(
                      "GROUP|TRAN\n"
                      "HEADING|TRAN_ISNO|TRAN_DATE|TRAN_PROD|TRAN_STAT|TRAN_DESC|TRAN_AGS|TRAN_RECV|TRAN_DLIM|TRAN_RCON|TRAN_REM\n"
                      "UNIT||yyyy-mm-dd||||||||\n"
                      "TYPE|X|DT|X|X|X|X|X|X|X|X\n")));
  EXPECT_TRUE(bytes.contains("\r\n\"DATA\",\"0\",\"2026-12-29\",\"Quarlo \"\"GmbH\"\"\",\"\",\"\",\"4.1\",\"\",\"|\",\"+\",\"\"\r\n"));
  // DETL: the objects with layers in order, depths with two decimals and ".", the "at"
  // sub-layer with its top as base, line breaks removed, the key equal to the LOCA rows'.
  EXPECT_EQ(CsvGroup(file, QStringLiteral("DETL")),
            QStringLiteral("GROUP|DETL\nHEADING|LOCA_ID|DETL_TOP|DETL_BASE|DETL_DESC\nUNIT||m|m|\nTYPE|ID|2DP|2DP|X\n"
                           "DATA|BH 1|0.00|1.25|Sand, \"fine\"brown\nDATA|BH 1|1.25|1.25|water at\n"
                           "DATA|BH 3|0.00|1.25|Sand, \"fine\"brown\nDATA|BH 3|1.25|1.25|water at"));
  EXPECT_TRUE(CsvGroup(file, QStringLiteral("SAMP")).startsWith(QStringLiteral("GROUP|SAMP")));
  // Two calls for three configured groups: DETL does not go through the layout writer but is built
  // from the layers.
  EXPECT_EQ(Sources, (QStringList{"Layers", "Layers"}));
  EXPECT_EQ(Files(), (QStringList{"out.ags"}));
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Text.simplified(), ResStr(2410).simplified());
}

// While the layouts write, the program-wide description-type filter of the sample texts is
// the chosen type's data source; it is empty again after the run, also after one that an error
// ended.
TEST_F(AGSExport, TheLayoutsReadTheChosenDescriptionTypeWhileTheyWrite) {
  Objects({"BH 1"});
  // Emptied first, so that the empty value after the run does not depend on an earlier test.
  SetUGLExportDescriptionTypeFilter(QString());
  Method->Execute();
  EXPECT_EQ(Filters, (QStringList{"Layers", "Layers"}));
  EXPECT_EQ(UGLExportDescriptionTypeFilter(), QString());
  Filters.clear();
  FailLayout = true;
  EXPECT_THROW(Method->Execute(), EQuarloError);
  // One entry only, since the first layout throws and the second is never reached.
  EXPECT_EQ(Filters, QStringList{"Layers"});
  EXPECT_EQ(UGLExportDescriptionTypeFilter(), QString()) << "cleared after the error";
}

TEST_F(AGSExport, BlockListAndGroupsWithoutRows) {
  Objects({"BH 1"});
  Method->PrepareBlockList();
  QStringList listed;
  for (int i = 0; i < Method->BlockList.Count(); ++i) listed << Method->BlockList[i];
  // The list is sorted, has the stars removed, and offers GEOL and TRAN besides the three
  // configured groups.
  EXPECT_EQ(listed, (QStringList{"DETL", "GEOL", "LOCA", "SAMP", "TRAN"}));
  // Without TRAN in the list: no TRAN group; a group listed with "**" is still written.
  Method->UseBlockList = true;
  Method->BlockList.Clear();
  Method->BlockList.Add(QStringLiteral("LOCA"));
  Method->BlockList.Add(QStringLiteral("**SAMP"));
  Method->BlockList.Add(QStringLiteral("DETL"));
  Method->Execute();
  EXPECT_EQ(AGSRules(Method->ExportFileName), QStringLiteral("ok"));
  EXPECT_EQ(CsvGroup(Method->ExportFileName, QStringLiteral("TRAN")), QString());
  EXPECT_FALSE(CsvGroup(Method->ExportFileName, QStringLiteral("SAMP")).isEmpty());
  // With TRAN left out, LOCA opens the file, with no blank line before it.
  EXPECT_TRUE(ReadAll(Method->ExportFileName).startsWith("\"GROUP\",\"LOCA\"\r\n"));

  // No object with layers: no DETL group at all (and no lone header).
  NoLayers = QStringLiteral("BH 1");
  // The same file name is used again, so the DETL rows of the run before must be gone as well.
  // DETL is still in the block list; only the missing layers suppress it.
  Method->Execute();
  EXPECT_EQ(AGSRules(Method->ExportFileName), QStringLiteral("ok"));
  EXPECT_FALSE(ReadAll(Method->ExportFileName).contains("DETL"));
}

TEST_F(AGSExport, SingleFilesAndTheNodesObject) {
  Objects({"BH 1", "BH/2"});
  Method->UseSingleFiles = true;
  Method->ExportFileName = Dir.filePath(QStringLiteral("site-"));
  Method->Execute();
  // The export name serves as a prefix in front of the object's name, and the slash, which cannot
  // stand in a file name, becomes an underscore.
  EXPECT_EQ(Files(), (QStringList{"site-BH 1.AGS", "site-BH_2.AGS"}));
  for (const QString& f : Files()) EXPECT_EQ(AGSRules(Dir.filePath(f)), QStringLiteral("ok")) << f.toStdString();
  // Each file holds its own object only.
  EXPECT_FALSE(ReadAll(Dir.filePath(QStringLiteral("site-BH 1.AGS"))).contains("BH/2"));

  // The node's object: only the matching pass writes a file.
  for (const QString& f : Files()) QFile::remove(Dir.filePath(f));
  // InitMethod reads these three values from the node and picks the single-object mode. Location 2
  // is "BH/2" by the numbering in Objects.
  Node.ClassID = 1111;
  Node.Project = QStringLiteral("P00012");
  Node.Location = 2;
  Method->InitMethod();
  ASSERT_EQ(Method->ExportMode, em_singleObject);
  Method->UseSingleFiles = false;
  Method->ExportFileName = Dir.filePath(QStringLiteral("one.ags"));
  // Cleared because the run before has already logged both objects.
  Read.clear();
  Method->Execute();
  EXPECT_EQ(Files(), (QStringList{"one.ags"}));
  // The layers of "BH 1" are not even read, so objects that do not match are skipped before any
  // work is done on them.
  EXPECT_EQ(Read, (QStringList{"BH/2"}));
  EXPECT_EQ(AGSRules(Method->ExportFileName), QStringLiteral("ok"));
}

// A report of a layout named for it reads from the chosen ground-description data source:
// the layout is given the name before it writes, once, so that every pass sees the same source;
// a report of another name keeps its own.
TEST_F(AGSExport, NamedReportsOfALayoutReadFromTheChosenDataSource) {
  {
    // Replaces the configuration from SetUp with one LOCA layout whose group holds two reports
    // that differ only in name, both starting with the source "DS".
    TQuarloPtr<TGClass_LayoutList> list = TGClass_LayoutList::CreateRoot();
    auto* agsReport = AddItemOf<TGClass_LayoutReport>(list->GetReports());
    agsReport->SetName(QStringLiteral("AGSExport"));
    TQuarloPtr<TGClass_Graphic> loca = TGClass_Graphic::CreateRoot();
    loca->SetLListID(1);
    loca->SetDescription(QStringLiteral("LOCA"));
    loca->SetIsLayout(true);
    loca->GetQVConfig()->SetComments(QStringLiteral("AGSEXPORT=LOCA"));
    auto* group = AddItemOf<TGClass_GraphicGroup>(loca->GetGraphicObjects());
    for (const char* name : {"LocaAGSExportChangeDatasource", "Loca"}) {
      auto* report = AddItemOf<TGClass_DrawReport>(group->GetGroupObjects());
      report->GetBasic()->SetElementName(QLatin1String(name));
      report->AGS_SetDataSource(QStringLiteral("DS"));
    }
    list->AtInsertLayout(0, std::move(loca));
    agsReport->LayoutIDs()->AddID(1);
    list->SaveToFileExt(Config);
  }
  QStringList seen;
  // Keeps the fixture's writer so that the new one can look at the reports first and then still
  // produce the group.
  const auto writer = Method->LayoutWriter;
  // Captures locals by reference, so it may only be called while this test runs.
  Method->LayoutWriter = [&](TGClass_Graphic& ALayout, TG_Quarlo* AData, const QString& ASource, TStringList& L) {
    for (int i = 0; i < ALayout.GetGraphicObjects()->ElementCount(); ++i)
      if (auto* g = dynamic_cast<TGClass_GraphicGroup*>(ALayout.GetGraphicObjects()->Element(i)))
        for (int k = 0; k < g->GetGroupObjects()->ElementCount(); ++k)
          if (auto* r = dynamic_cast<TGClass_DrawReport*>(g->GetGroupObjects()->Element(k)))
            seen << r->GetBasic()->ElementName() + u'=' + r->AGS_GetDataSource();
    writer(ALayout, AData, ASource, L);
  };
  Objects({"BH 1", "BH 2"});
  Method->UseSingleFiles = true;
  Method->ExportFileName = Dir.filePath(QStringLiteral("site-"));
  Method->Execute();
  EXPECT_EQ(Files(), (QStringList{"site-BH 1.AGS", "site-BH 2.AGS"}));
  // Two files mean two passes with two reports each. A name added in each pass would show up as
  // "DS:Layers:Layers" in the second.
  EXPECT_EQ(seen, (QStringList{"LocaAGSExportChangeDatasource=DS:Layers", "Loca=DS",
                               "LocaAGSExportChangeDatasource=DS:Layers", "Loca=DS"}));
}

TEST_F(AGSExport, LegendWarningMissingReportAndEmptyQuery) {
  Objects({"BH 1", "BH 3"});
  Legend = QStringLiteral("no legend");
  Method->Execute();
  // Both objects deliver the legend text, yet only one dialog appears, and it is a warning instead
  // of the plain completion message.
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].DlgType, mtWarning);
  EXPECT_EQ(Dialogs.Messages[0].Caption, ResStr(5417));
  EXPECT_TRUE(Dialogs.Messages[0].Text.simplified().endsWith(QStringLiteral("no legend")));
  EXPECT_EQ(AGSRules(Method->ExportFileName), QStringLiteral("ok"));

  // A configuration without the report "AGSExport": message 3304, no file.
  const QString other = Dir.filePath(QStringLiteral("other.AED"));
  TQuarloPtr<TGClass_LayoutList> list = TGClass_LayoutList::CreateRoot();
  list->SaveToFileExt(other);
  Method->UsedConfigFile = other;
  Method->ExportFileName = Dir.filePath(QStringLiteral("none.ags"));
  try {
    Method->Execute();
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.Message(), ResStrFmt(3304, {QStringLiteral("AGSExport")}));
  }
  EXPECT_FALSE(QFile::exists(Method->ExportFileName));

  // An executed query without objects: message 1662 and nothing written.
  Query->QueryResult()->Objects()->FreeAll();
  Dialogs.Messages.clear();
  // The valid configuration is set again so that the empty result is the only reason for writing
  // nothing. The export name is still "none.ags", which no run has created.
  Method->UsedConfigFile = Config;
  Method->Execute();
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Text.simplified(), ResStr(1662).simplified());
  EXPECT_FALSE(QFile::exists(Method->ExportFileName));
}

TEST(AGSLegend, MessagesByProblemKind) {
  LoadAllStringResources();
  EXPECT_EQ(AGSLegendMessage(0), QString());
  // The layer queries' table of problem messages: the main message text, not the sign.
  for (const auto& [sign, message] : {std::pair{1, 4402}, {2, 4404}, {3, 4450}, {4, 1186}, {5, 4406}, {6, 2282}})
    EXPECT_EQ(AGSLegendMessage(sign), ResStr(quint16(message))) << sign;
  // A sign of no problem kind shows itself.
  for (qint32 sign : {7, 300, -2}) EXPECT_EQ(AGSLegendMessage(sign), QString::number(sign));
  // The hook takes the place of the built-in table. Its 0 for sign 2 means no message, so the sign
  // itself is shown.
  LayerQueryProblemMainMessage() = [](qint32 ASign) -> quint16 { return ASign == 1 ? 1662 : 0; };
  EXPECT_EQ(AGSLegendMessage(1), ResStr(1662));
  EXPECT_EQ(AGSLegendMessage(2), QStringLiteral("2"));
  // The hook outlives the test, so it is reset to let later tests use the built-in table again.
  LayerQueryProblemMainMessage() = nullptr;
}

TEST(AGSLineForm, QuotesAreDoubledAndTheCheckerCatchesBreaches) {
  EXPECT_EQ(AGSLine({"DATA", "a \"b\"", ""}), QStringLiteral("\"DATA\",\"a \"\"b\"\"\",\"\""));
  // The check itself fails on files that break the rules.
  QTemporaryDir dir;
  // Each file breaks one rule on purpose: bare line feeds, a quote that is not doubled, a DATA row
  // with one value too many, 1.5 where the type 2DP asks for 1.50, and a DETL row without its LOCA
  // parent.
  const struct {
    const char* Name;
    const char* Bytes;
    const char* Rule;
  } cases[] = {
      {"lf", "\"GROUP\",\"LOCA\"\n\"HEADING\",\"LOCA_ID\"\n\"UNIT\",\"\"\n\"TYPE\",\"ID\"\n", "rule 2"},
      {"quote", "\"GROUP\",\"LOCA\"\r\n\"HEADING\",\"LOCA_ID\"\r\n\"UNIT\",\"\"\r\n\"TYPE\",\"ID\"\r\n\"DATA\",\"a\"b\"\r\n",
       "rule 5"},
      {"count", "\"GROUP\",\"LOCA\"\r\n\"HEADING\",\"LOCA_ID\"\r\n\"UNIT\",\"\"\r\n\"TYPE\",\"ID\"\r\n\"DATA\",\"a\",\"b\"\r\n",
       "rule 4"},
      {"decimals", "\"GROUP\",\"LOCA\"\r\n\"HEADING\",\"LOCA_ID\",\"LOCA_FDEP\"\r\n\"UNIT\",\"\",\"m\"\r\n\"TYPE\",\"ID\",\"2DP\"\r\n"
                   "\"DATA\",\"a\",\"1.5\"\r\n",
       "rule 8"},
      {"parent", "\"GROUP\",\"DETL\"\r\n\"HEADING\",\"LOCA_ID\"\r\n\"UNIT\",\"\"\r\n\"TYPE\",\"ID\"\r\n\"DATA\",\"x\"\r\n",
       "rule 10"},
  };
  for (const auto& c : cases) {
    const QString f = dir.filePath(QLatin1String(c.Name));
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.Bytes);
    out.close();
    // Only the expected rule is looked for, as the checker may report further breaches of the same
    // file.
    EXPECT_TRUE(AGSRules(f).contains(QLatin1String(c.Rule))) << c.Name << ": " << AGSRules(f).toStdString();
  }
}

}  // namespace
