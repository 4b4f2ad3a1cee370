// The XML export: template files and the template collection file, the export options and
// the export method over a query or one object. The files a user gets are read back by
// xmllint, xsltproc and python's zipfile.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PublicationTestSupport.h"
#include "XMLTemplateSupport.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StoredDates.h"
#include "objectmodel/Quarlo.Streams.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "support/TestSupport.h"

using namespace xmlfixture;

namespace {

// A file that is missing or cannot be opened reads as empty, so a comparison with expected content
// fails instead of stopping the test run.
QByteArray ReadAll(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Exit code and output of a program.
int RunTool(const QString& AProgram, const QStringList& AArgs, QByteArray* AOut = nullptr) {
  QProcess p;
  p.start(AProgram, AArgs);
  p.waitForFinished(60000);
  if (AOut) *AOut = p.readAllStandardOutput();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The file names carry the time from Clock(), a replaceable function shared by all option objects.
// An options object keeps the first moment it used, so the log and the archive of one export carry
// the same time even when the clock moves on between them.
TEST(XMLExportOptions, NamesFromOneMomentAndTheWriteRule) {
  Prepare();
  QTemporaryDir dir;
  QDateTime now(QDate(2026, 12, 16), QTime(17, 5, 9));
  // The lambda refers to the local variable, so a change of now moves the clock without setting it
  // again.
  TGClass_XML_ExportOptions::Clock() = [&] { return now; };
  TQuarloPtr<TGClass_XML_ExportOptions> options = TGClass_XML_ExportOptions::CreateRoot();
  options->SetExportFolder(dir.path());
  // The time 17:05:09 is written with dots, as a colon is not allowed in file names on every
  // platform.
  EXPECT_EQ(options->ExportLogFileName(), dir.path() + QStringLiteral("/Export_16.12.2026 (17.05.09).log"));
  now = now.addSecs(3600);
  // The clock stands at 18:05:09 by now, yet the name still shows 17.05.09, the moment fixed by
  // the call for the log name.
  EXPECT_EQ(options->ExportZipFileName(), dir.path() + QStringLiteral("/Export_16.12.2026 (17.05.09).zip"));
  TQuarloPtr<TGClass_XML_ExportOptions> fresh = TGClass_XML_ExportOptions::CreateRoot();
  fresh->SetExportFolder(dir.path());
  EXPECT_EQ(fresh->ExportZipFileName(), dir.path() + QStringLiteral("/Export_16.12.2026 (18.05.09).zip"));
  // The hook outlives the test while the lambda refers to a local variable, so it must be taken
  // out before the test ends.
  TGClass_XML_ExportOptions::Clock() = nullptr;

  EXPECT_TRUE(options->ExportFolderOK());
  options->SetExportFolder(dir.filePath(QStringLiteral("missing")));
  EXPECT_FALSE(options->ExportFolderOK());
  options->SetExportFolder(QString());
  EXPECT_FALSE(options->ExportFolderOK());

  const QString existing = dir.filePath(QStringLiteral("there.xml"));
  // The temporary QFile closes at the end of the statement and leaves an empty file, which is
  // enough for a check of existence.
  QFile(existing).open(QIODevice::WriteOnly);
  struct Case {
    TExportTarget Target;
    bool Override;
    bool Existing;
    bool CanWrite;
  };
  // The only refused case is an existing file with the file target and no overriding. With the zip
  // target the same existing name is accepted although overriding is off.
  for (const Case& c : {Case{xmlET_File, false, true, false}, Case{xmlET_File, true, true, true},
                        Case{xmlET_File, false, false, true}, Case{xmlET_ZipFile, false, true, true}}) {
    options->SetExportTarget(c.Target);
    options->XML_ExportTargetOptions()->XML_ExportOptionsFile()->SetOverrideExisting(c.Override);
    EXPECT_EQ(options->CanWriteFile(c.Existing ? existing : dir.filePath(QStringLiteral("new.xml"))), c.CanWrite)
        << c.Target << c.Override << c.Existing;
  }
}

TEST(XMLTemplateFiles, ImportNamesTheTemplateAndDamagedFilesChangeNothing) {
  QTemporaryDir dir;
  TQuarloPtr<TGClass_XML_Document> doc = Document(QStringLiteral("log"));
  // This name is saved in the file but must lose against the file's own name: "Borehole log.QXT"
  // gives "Borehole log" after the import.
  doc->SetDisplayName(QStringLiteral("stored name"));
  AddNode(doc->RootNode(), QStringLiteral("layer"), Transform_Nothing, QStringLiteral("Schluff, sandig"));
  const QString file = dir.filePath(QStringLiteral("Borehole log.QXT"));
  doc->SaveQuarloClassToFile(file);

  TQuarloPtr<TGClass_XML_TemplateConfig> config = TGClass_XML_TemplateConfig::CreateRoot();
  // The import only returns the document; it joins the collection with Insert. An import that
  // fails therefore cannot leave a half-read template in the list, as the last check of this test
  // confirms.
  TGClass_XML_Document* imported = config->XML_Documents()->ImportTemplateFile(file);
  config->XML_Documents()->Insert(imported);
  EXPECT_EQ(imported->DisplayName(), QStringLiteral("Borehole log"));
  EXPECT_EQ(imported->RootNode()->XML_Nodes()->Node(0)->NodeText(), QStringLiteral("Schluff, sandig"));

  const QString qxc = dir.filePath(QStringLiteral("XMLTemplates.qxc"));
  config->SaveQuarloClassToFile(qxc);
  const QByteArray whole = ReadAll(qxc);
  EXPECT_TRUE(whole.contains("Quarlo20-QuarloXMLTemplateConfiguration"));
  TQuarloPtr<TGClass_XML_TemplateConfig> back = TGClass_XML_TemplateConfig::CreateRoot();
  back->LoadQuarloClassFromFile(qxc, true);
  ASSERT_EQ(back->XML_Documents()->ItemCount(), 1);
  EXPECT_EQ(back->XML_Documents()->FindByName(QStringLiteral("Borehole log"))->RootNode()->TagName(), QStringLiteral("log"));

  // Cut files: the stream error, and what was loaded stays.
  for (const auto& [name, bytes] : {std::pair{QStringLiteral("cut.qxc"), whole.left(whole.size() - 7)},
                                    std::pair{QStringLiteral("head.qxc"), whole.left(20)}}) {
    QFile cut(dir.filePath(name));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes);
    // Closing writes out the buffered bytes; the load below opens the file by name and would miss
    // them otherwise.
    cut.close();
    EXPECT_THROW(back->LoadQuarloClassFromFile(cut.fileName(), true), EQuarloError) << name.toStdString();
    // The collection loaded before must survive each failed load, so the count is checked again
    // after every cut file.
    ASSERT_EQ(back->XML_Documents()->ItemCount(), 1) << name.toStdString();
  }
  const QByteArray templ = ReadAll(file);
  QFile cutTemplate(dir.filePath(QStringLiteral("cut.QXT")));
  ASSERT_TRUE(cutTemplate.open(QIODevice::WriteOnly));
  cutTemplate.write(templ.left(templ.size() / 2));
  cutTemplate.close();
  EXPECT_THROW(config->XML_Documents()->ImportTemplateFile(cutTemplate.fileName()), EQuarloError);
  EXPECT_EQ(config->XML_Documents()->ItemCount(), 1);
}


// The class stream of a collection as an older version wrote it: major version 1, every
// text 8-bit (Windows-1252) with a 16-bit length. Knows the item kinds a collection holds.
QByteArray AsVersion1(const QByteArray& AStream) {
  QByteArray out;
  int pos = 0;
  // Reads n bytes and moves on. All reading goes through this one position, so the order of the
  // calls below is the layout of the stream.
  auto take = [&](int n) {
    const QByteArray b = AStream.mid(pos, n);
    pos += n;
    return b;
  };
  const QByteArray head = take(2);
  // The identifier's length is 16 bits, low byte first. It is only looked at here and copied
  // together with the identifier in the next step, hence the 2 + idLength there.
  const quint16 idLength = quint16(quint8(AStream[pos]) | (quint8(AStream[pos + 1]) << 8));
  out += head + take(2 + idLength);
  // Skips the two version bytes of the source, in whose place version 1 is written. The explicit
  // size of 2 is needed because the literal contains a zero byte.
  take(2);
  out += QByteArray("\x01\x00", 2);
  // A std::function rather than auto, because the lambda calls itself for nested items.
  std::function<void()> item = [&] {
    const char tag = AStream[pos];
    if (tag == 1) {
      const QByteArray h = take(8);
      out += h;
      // Bytes 4 to 7 of the header hold the number of children, low byte first; that many items
      // follow directly and may be lists themselves.
      const qint32 count = qint32(quint8(h[4]) | (quint8(h[5]) << 8) | (quint8(h[6]) << 16) | (quint8(h[7]) << 24));
      for (qint32 i = 0; i < count; ++i) item();
    } else if (tag == 2) {
      out += take(2);
      const QByteArray n = take(4);
      // The length counts bytes, not characters, and its low 16 bits are enough for the short
      // texts used here.
      const int bytes = quint8(n[0]) | (quint8(n[1]) << 8);
      const QByteArray utf16 = take(bytes);
      const QString text(reinterpret_cast<const QChar*>(utf16.constData()), bytes / 2);
      // Each character used here takes one byte in Windows-1252 instead of two: "Größe" shrinks
      // from 10 bytes to 5, so the length must be written anew from the converted text.
      const QByteArray ansi = UnicodeToAnsiCodePage(text, CP_Western);
      out += char(ansi.size() & 0xFF);
      out += char(ansi.size() >> 8);
      out += ansi;
    } else if (tag == 3) {
      // Items of this kind have a fixed size of three bytes and contain no text, so they are
      // copied unchanged.
      out += take(3);
    } else {
      ADD_FAILURE() << "item kind " << int(tag);
      pos = int(AStream.size());
    }
  };
  while (pos < AStream.size()) item();
  return out;
}

TEST(XMLTemplateFiles, AnOlderCollectionLoadsWithItsTextsAndIsSavedAs30) {
  Prepare();
  TQuarloPtr<TGClass_XML_TemplateConfig> config = TGClass_XML_TemplateConfig::CreateRoot();
  auto* doc = AddItemOf<TGClass_XML_Document>(config->XML_Documents());
  doc->SetDisplayName(QStringLiteral("Schichtenverzeichnis Größe"));
  doc->RootNode()->SetTagName(QStringLiteral("Bohrung"));
  AddNode(doc->RootNode(), QStringLiteral("Boden"), Transform_Nothing, QStringLiteral("Schluff, schwach feinsandig, grau-braun ±"));
  const QByteArray old = AsVersion1(config->SaveQuarloClassToBytes());
  // The literal is split before the last letter because "e" is a hex digit and would otherwise be
  // read as part of the escape.
  ASSERT_TRUE(old.contains("Gr\xF6\xDF" "e")) << "texts in 8 bits";
  TQuarloPtr<TGClass_XML_TemplateConfig> loaded = TGClass_XML_TemplateConfig::CreateRoot();
  loaded->LoadQuarloClassFromBytes(old);
  // The string mode is shared by all streams. Reading a version 1 stream must leave it at 3, or
  // later loads and saves would treat their texts as 8-bit.
  EXPECT_EQ(StreamStringMode(), 3);
  TGClass_XML_Document* back = loaded->XML_Documents()->FindByName(QStringLiteral("Schichtenverzeichnis Größe"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->RootNode()->XML_Nodes()->Node(0)->NodeText(), QStringLiteral("Schluff, schwach feinsandig, grau-braun ±"));
  const QByteArray saved = loaded->SaveQuarloClassToBytes();
  EXPECT_EQ(saved, config->SaveQuarloClassToBytes()) << "saved as 3.0 with Unicode texts";
  // The version follows 2 head bytes, 2 length bytes and the 39 characters of the identifier, so
  // it sits at byte 43, low byte first.
  EXPECT_EQ(saved.mid(2 + 2 + 39, 2), QByteArray("\x03\x00", 2));
  // A cut older file: the stream error, and the text mode is back to the Unicode form.
  EXPECT_THROW(loaded->LoadQuarloClassFromBytes(old.left(old.size() - 5)), EQuarloError);
  EXPECT_EQ(StreamStringMode(), 3);
}

// Hands out a query as if it had been run already. The pointer is borrowed; in the fixture below
// the Query member owns the object.
class TQueryNode : public TTestNode {
 public:
  TGClass_GQQuery* Query = nullptr;
  TGClass_GQQuery* ExecutedObjectQuery() override { return Query; }
};

class XMLExportMethod : public ::testing::Test {
 protected:
  void SetUp() override {
    Prepare();
    // The file named here is not created, so the method starts without stored templates and the
    // tests work with the "Log" template alone.
    TGClass_PublicationMethodExportXML::TemplateFileOverride() = Dir.filePath(QStringLiteral("none.qxc"));
    // A standing clock gives the log and the archive the same name for every run within a test.
    TGClass_XML_ExportOptions::Clock() = [] { return QDateTime(QDate(2026, 12, 16), QTime(17, 5, 9)); };
    Methods = TGClass_PublicationMethods::CreateRoot();
    Method = AddItemOf<TGClass_PublicationMethodExportXML>(Methods.get());
    Out = Dir.filePath(QStringLiteral("out"));
    QDir().mkpath(Out);
    Method->ExportOptions()->SetExportFolder(Out);
    Method->ExportOptions()->SetTemplateName(QStringLiteral("Log"));
    Template = AddItemOf<TGClass_XML_Document>(Method->TemplateColl()->XML_Documents());
    Template->SetDisplayName(QStringLiteral("Log"));
    Template->RootNode()->SetTagName(QStringLiteral("borehole"));
    AddMacroNode(Template->RootNode(), QStringLiteral("project"), QStringLiteral("P00012"));
    // The node is repeated for each row of SAMPLES; $NAME$ in its child is filled from the current
    // row.
    TGClass_XML_Node* s = AddTableNode(Template->RootNode(), QStringLiteral("sample"), QStringLiteral("SAMPLES"), gt_multiplyMyself);
    AddMacroNode(s, QStringLiteral("name"), QStringLiteral("$NAME$"));
    Query = TGClass_GQQuery::CreateRoot();
    Node.Query = Query.get();
    Method->QOMClass = &Node;
    // Stands in for loading from a database. The name is recorded before the possible throw, so
    // Loaded also lists objects whose loading failed; every other object gets the same borehole.
    Method->ObjectLoader = [this](TGClass_XML_Document& ACopy, TGClass_GQResultObject& AResult) {
      Loaded << AResult.VisName();
      if (AResult.VisName() == FailOn) throw EQuarloError::CreateStr(QStringLiteral("disk full"));
      ACopy.SetLocObj(Borehole());
    };
    // The handler owns the report it receives: it is copied into one line "row:text|text" and then
    // deleted.
    Method->OnProgressEventErrorDoc = [this](int ARow, QStringList* AReport) {
      Reports << QString::number(ARow) + u':' + AReport->join(u'|');
      delete AReport;
    };
  }
  void TearDown() override {
    Methods.reset();
    // Both hooks are static and would carry over into the next test if they were not reset.
    TGClass_PublicationMethodExportXML::TemplateFileOverride().clear();
    TGClass_XML_ExportOptions::Clock() = nullptr;
  }
  // Fills the query result with locations numbered from 1 and marks the query as run, also for an
  // empty list, which is how a query without results is built.
  void Objects(const QStringList& ANames) {
    for (int i = 0; i < ANames.size(); ++i)
      Query->QueryResult()->Objects()->AddLocationObject(QStringLiteral("P00012"), i + 1, ANames[i]);
    Query->Executed = true;
  }
  QStringList OutFiles() { return QDir(Out).entryList(QDir::Files, QDir::Name); }
  QString Log() { return QString::fromUtf8(ReadAll(Method->ExportOptions()->ExportLogFileName())); }

  QTemporaryDir Dir;
  QString Out;
  TQuarloPtr<TGClass_PublicationMethods> Methods;
  TGClass_PublicationMethodExportXML* Method = nullptr;
  TGClass_XML_Document* Template = nullptr;
  TQuarloPtr<TGClass_GQQuery> Query;
  TQueryNode Node;
  QStringList Loaded, Reports;
  QString FailOn;
};

TEST_F(XMLExportMethod, FilesPerObjectAreWellFormedAndTheLogSaysSo) {
  // Two equal names and one with a slash and a dot: the running number keeps the first two apart,
  // and both characters turn into "_", giving "B_1_5 (3).xml".
  Objects({"A", "A", "B/1.5"});
  ASSERT_TRUE(Method->GetExecuteEnabled());
  Method->Execute();
  const QString log = Method->ExportOptions()->ExportLogFileName();
  EXPECT_EQ(OutFiles(), (QStringList{"A (1).xml", "A (2).xml", "B_1_5 (3).xml", QFileInfo(log).fileName()}));
  for (const QString& f : QStringList{"A (1).xml", "A (2).xml", "B_1_5 (3).xml"}) {
    const QString path = Out + u'/' + f;
    // xmllint returns 0 only for a well-formed document, which makes it a check independent of the
    // code that wrote the file.
    EXPECT_EQ(RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}), 0) << f.toStdString();
    EXPECT_TRUE(ReadAll(path).startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<borehole>\n"));
  }
  QByteArray names;
  RunTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), QStringLiteral("//sample/name/text()"), Out + "/A (1).xml"}, &names);
  EXPECT_EQ(names.simplified(), "S1 S2 S3");
  // After a run without errors the log holds just this one text; the next check makes sure that it
  // is not an empty string.
  EXPECT_EQ(Log(), ResStr(8441) + QStringLiteral("\r\n"));
  EXPECT_FALSE(ResStr(8441).isEmpty());
  EXPECT_EQ(Method->CurrentExportCount, 3);

  // Without a byte-order mark, and the template's extension made a valid name.
  Template->SetWriteBOM(false);
  Template->SetDefaultFileExtension(QStringLiteral("../x"));
  Method->Execute();
  // Both dots and the slash of "../x" become "_", so the extension cannot lead out of the export
  // folder.
  EXPECT_TRUE(ReadAll(Out + "/A (1).___x").startsWith("<?xml")) << OutFiles().join(u',').toStdString();
}

// A query without results stops the run: its name, then on a line of its own that no
// object can be exported.
TEST_F(XMLExportMethod, AQueryWithoutResultsSaysNoObjectCanBeExported) {
  Objects({});
  Query->SetQueryName(QStringLiteral("Bores"));
  try {
    Method->Execute();
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 8297);
    // In the user's language (the English table: "No objects can be exported.").
    EXPECT_EQ(e.Message(), ResStrFmt(8297, {QStringLiteral("Bores")}) + u'\n' + ResStr(31251));
    EXPECT_FALSE(ResStr(31251).isEmpty());
  }
}

TEST_F(XMLExportMethod, ZipHoldsBareNamesAndIsClosedAlsoWhenCancelled) {
  Objects({"A", "B", "C"});
  Method->ExportOptions()->SetExportTarget(xmlET_ZipFile);
  // The cancel is set when the count of finished documents reaches 1. The second document is still
  // completed, the third is not even loaded.
  Method->OnExportProgress = [this](int ADone, int, const QString&) {
    if (ADone == 1) Method->Cancel = true;
  };
  Method->Execute();
  const QString zip = Method->ExportOptions()->ExportZipFileName();
  EXPECT_TRUE(zip.endsWith(QStringLiteral("Export_16.12.2026 (17.05.09).zip")));
  // zipfile needs the directory that is written when an archive is closed, so opening it at all
  // proves the closing. testzip() gives None when every entry's checksum is right.
  const QString listed = RunPython(QStringLiteral("import zipfile,sys\n"
                                                  "z=zipfile.ZipFile(sys.argv[1])\n"
                                                  "print(','.join(i.filename+':'+str(i.compress_type) for i in z.infolist()))\n"
                                                  "print(z.testzip())\n"),
                                   {zip});
  EXPECT_EQ(listed, QStringLiteral("A (1).xml:8,B (2).xml:8\nNone\n"));
  EXPECT_EQ(Loaded, (QStringList{"A", "B"}));
}

TEST_F(XMLExportMethod, RefusedFilesCountDownAndMissingTemplatesDisable) {
  QStringList names;
  for (int i = 1; i <= 10; ++i) names << QStringLiteral("O%1").arg(i);
  Objects(names);
  // Two of the ten target files exist beforehand, and with overriding off exactly these are
  // refused.
  for (const char* f : {"O3 (3).xml", "O7 (7).xml"}) QFile(Out + u'/' + QLatin1String(f)).open(QIODevice::WriteOnly);
  Method->ExportOptions()->XML_ExportTargetOptions()->XML_ExportOptionsFile()->SetOverrideExisting(false);
  QStringList refused;
  Method->OnCanNotWriteFile = [&](const QString& AName) { refused << AName; };
  // Collects the total of each progress call, to see that it comes down along with the refused
  // files.
  QList<int> todo;
  Method->OnExportProgress = [&](int, int ACount, const QString&) { todo << ACount; };
  Method->Execute();
  EXPECT_EQ(refused, (QStringList{"O3", "O7"}));
  // 10 objects less 2 refused leave 8. Only 8 were loaded as well, so a refused file costs no
  // loading.
  EXPECT_EQ(Method->FMaxTodo, 8);
  EXPECT_EQ(todo.last(), 8);
  EXPECT_EQ(Loaded.size(), 8);

  Method->ExportOptions()->SetTemplateName(QStringLiteral("Not there"));
  // The export is enabled only while the chosen template is in the collection and the folder
  // exists. Each condition is broken by itself, with the template name restored in between.
  EXPECT_FALSE(Method->GetExecuteEnabled());
  Method->ExportOptions()->SetTemplateName(QStringLiteral("Log"));
  EXPECT_TRUE(Method->GetExecuteEnabled());
  Method->ExportOptions()->SetExportFolder(Dir.filePath(QStringLiteral("gone")));
  EXPECT_FALSE(Method->GetExecuteEnabled());
}

TEST_F(XMLExportMethod, FaultyDocumentsAndFailedObjectsAreReportedNeverWrittenAsDone) {
  Objects({"good", "bad name", "lost"});
  FailOn = QStringLiteral("lost");
  // A tag name that is no XML name: the document is faulty, no file is written.
  TGClass_XML_Node* bad = AddMacroNode(Template->RootNode(), QStringLiteral("x y"), QString());
  Method->OnExportProgress = [&](int ADone, int, const QString&) {
    // The faulty node gets a text only when one document is finished, that is for the second
    // object. With an empty text the node does no harm, so "good" is written from the same
    // template.
    bad->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroText(ADone == 1 ? QStringLiteral("v") : QString());
  };
  Method->Execute();
  EXPECT_EQ(OutFiles(), (QStringList{QFileInfo(Method->ExportOptions()->ExportLogFileName()).fileName(), "good (1).xml"}));
  ASSERT_EQ(Reports.size(), 2);
  // The row counts from 0, so the second object reports as 1. LOCID=7 belongs to the borehole set
  // by the loader; in the query result this entry has location 2.
  EXPECT_EQ(Reports[0], QStringLiteral("1:PRJ_ID=P00012|LOCID=7|") + ResStrFmt(8440, {ResStrFmt(QX_XMLNameInvalid, {"x y"})}))
      << Reports[0].toStdString();
  EXPECT_EQ(Reports[1], QStringLiteral("2:") + ResStrFmt(QX_XMLObjectFailed, {"lost", "disk full"}));
  const QString log = Log();
  // The log heading counts from 1, like the file names: row 1 of the report is "bad name (2)"
  // here.
  EXPECT_TRUE(log.startsWith(QStringLiteral("[bad name (2)]\r\nPRJ_ID=P00012\r\nLOCID=7\r\n"))) << log.toStdString();
  EXPECT_TRUE(log.contains(ResStrFmt(QX_XMLObjectFailed, {"lost", "disk full"}))) << log.toStdString();
  // The text for a run without errors must not appear once a single object has failed.
  EXPECT_FALSE(log.contains(ResStr(8441)));
}

TEST_F(XMLExportMethod, StyleSheetOutputEqualsXsltprocAndReachesNoFiles) {
  Objects({"A"});
  const QString sheet = Dir.filePath(QStringLiteral("post.xsl"));
  const QString leak = Dir.filePath(QStringLiteral("leak.txt"));
  auto writeSheet = [&](const QString& ABody) {
    QFile f(sheet);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Each body is wrapped into a complete sheet that declares exsl as an extension namespace.
    // Truncating matters, as a shorter body would otherwise leave the tail of the previous sheet
    // behind.
    f.write(("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
             "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">" +
             ABody + "</xsl:stylesheet>")
                .toUtf8());
  };
  writeSheet(QStringLiteral("<xsl:template match=\"/\"><log><xsl:for-each select=\"//name\"><n id=\"{.}\"/></xsl:for-each>"
                            "</log></xsl:template>"));
  Template->SetPostProcXSLT(sheet);
  // The xmllint output used for the comparison has no byte-order mark, and the files are compared
  // byte by byte.
  Template->SetWriteBOM(false);
  Method->Execute();
  ASSERT_TRUE(Reports.isEmpty()) << Reports.join(u'\n').toStdString();
  // The peer: the transformed document of the same template through xsltproc, re-indented.
  TQuarloPtr<TGClass_XML_Document> copy = RunCopy(*Template);
  // The transformation runs on a copy, so the template keeps its macros and can be used again by
  // the runs below.
  copy->RunTransformation();
  const QString in = Dir.filePath(QStringLiteral("in.xml"));
  QFile raw(in);
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
  raw.write(copy->SaveToXMLBytes());
  raw.close();
  QByteArray peer;
  ASSERT_EQ(RunTool(QStringLiteral("xsltproc"), {QStringLiteral("-o"), Dir.filePath("peer.xml"), sheet, in}), 0);
  ASSERT_EQ(RunTool(QStringLiteral("xmllint"), {QStringLiteral("--format"), Dir.filePath("peer.xml")}, &peer), 0);
  EXPECT_EQ(ReadAll(Out + "/A (1).xml"), peer);

  // The first sheet tries to write a file through an extension element, the second to read one
  // through document(). Either must end as a single error report.
  for (const QString& body :
       {QStringLiteral("<xsl:template match=\"/\"><exsl:document href=\"%1\" method=\"text\">x</exsl:document><r/>"
                       "</xsl:template>")
            .arg(leak),
        QStringLiteral("<xsl:template match=\"/\"><r><xsl:value-of select=\"document('/etc/passwd')\"/></r></xsl:template>")}) {
    // Old reports and the old output are removed first, so the checks below can only see what this
    // run produced.
    Reports.clear();
    QFile::remove(Out + "/A (1).xml");
    writeSheet(body);
    // A new method loads the sheet afresh.
    TQuarloPtr<TGClass_PublicationMethods> methods = TGClass_PublicationMethods::CreateRoot();
    auto* m = AddItemOf<TGClass_PublicationMethodExportXML>(methods.get());
    m->ExportOptions()->AssignClass(Method->ExportOptions());
    // The copy brings along the sheet path set on Template, so the new method applies the sheet
    // just written.
    m->TemplateColl()->XML_Documents()->AddClassCopyToCollection(Template);
    m->QOMClass = &Node;
    m->ObjectLoader = Method->ObjectLoader;
    m->OnProgressEventErrorDoc = Method->OnProgressEventErrorDoc;
    m->Execute();
    EXPECT_FALSE(QFile::exists(leak));
    ASSERT_EQ(Reports.size(), 1) << body.toStdString();
    // The sheet's error is the document's: extension elements are not offered, files not read.
    EXPECT_TRUE(Reports[0].contains(QStringLiteral("not allowed")) || Reports[0].contains(QStringLiteral("extension")))
        << Reports[0].toStdString();
    EXPECT_FALSE(ReadAll(Out + "/A (1).xml").contains("root:"));
  }
}

TEST_F(XMLExportMethod, TheTimeEstimateCountsTheDocumentsOfEachRun) {
  Objects({"A", "B", "C", "D"});
  QDateTime now(QDate(2026, 12, 16), QTime(8, 0, 0));
  // Every reading moves the clock on by 10 seconds, so the estimates depend only on how often the
  // method asks for the time, not on the speed of the machine.
  TGClass_PublicationMethodExportXML::Clock() = [&] { return now = now.addSecs(10); };
  QList<QStringList> runs;
  Method->OnProgressTextMessage = [&](int APanel, const QString& AText) {
    // Panel 2 carries the remaining time; texts for other panels are dropped. A new list must be
    // appended to runs before each Execute.
    if (APanel == 2) runs.last() << AText;
  };
  for (int run = 0; run < 2; ++run) {
    runs.append(QStringList());
    Method->Execute();
  }
  TGClass_PublicationMethodExportXML::Clock() = nullptr;
  ASSERT_EQ(runs[0].size(), 4);
  EXPECT_EQ(runs[1], runs[0]) << "the second run estimates as the first";
  // 10 s after the start, one of four documents: round(10 x 4 / 2) - 10 = 10 s left.
  EXPECT_EQ(runs[0][0], ResStrColon(8282) + u' ' + SecondsToDurationText(10));
  // The counter runs on over both runs, 4 + 4. An estimate based on this total would come out
  // differently in the second run, which the comparison above rules out.
  EXPECT_EQ(Method->CurrentExportCount, 8);
}

TEST_F(XMLExportMethod, OneObjectNodeAndTheMethodList) {
  // This class makes InitMethod choose the export of a single object. The query has no entries in
  // this test, and the export must work all the same.
  Node.ClassID = 1111;
  Node.Project = QStringLiteral("P00012");
  Node.Location = 7;
  Method->InitMethod();
  EXPECT_EQ(Method->ExportMode, em_singleObject);
  Method->Execute();
  // Without a name of its own the node's file is named from project and location: P00012 and 7
  // give "P00012-7.xml".
  EXPECT_TRUE(OutFiles().contains(QStringLiteral("P00012-7.xml"))) << "a node without a result object of its own: "
                                                                   << OutFiles().join(u',').toStdString();
  // An object node of the tree: the file named as the tree names the node.
  Node.Name = QStringLiteral("KB 7/a");
  QStringList started;
  Method->OnProgressTextMessage = [&](int APanel, const QString& AText) {
    if (APanel == 1) started << AText;
  };
  Method->Execute();
  Node.Name.clear();
  EXPECT_TRUE(OutFiles().contains(MakeValidFileName(QStringLiteral("KB 7/a")) + QStringLiteral(".xml")))
      << OutFiles().join(u',').toStdString();
  // The progress text shows the name as it is, slash included; only the file name is made valid.
  EXPECT_EQ(started, QStringList{QStringLiteral("KB 7/a")});
  EXPECT_EQ(Method->MethodVUID(), 43);
  // The node's method list offers the export.
  TQuarloPtr<TGClass_PublicationMethods> list = TGClass_PublicationMethods::CreateRoot();
  TTestNode node;
  node.Capabilities = {pubcap_XMLExport};
  list->SetupMethods(nullptr, &node);
  ASSERT_EQ(list->MethodCount(), 1);
  EXPECT_NE(QuarloDynCast<TGClass_PublicationMethodExportXML>(list->Method(0)), nullptr);
}

}  // namespace

namespace {

// A template that reads a table of the project database beside the object's own (the
// location table of the query tests), on the file database.
class XMLExternalTables : public LiveQueryTest {};

TEST_P(XMLExternalTables, TheReadTableGivesTheObjectTypeItsStructure) {
  const QString name = Table("LOC_BOHR");
  TQuarloPtr<TGClass_XML_Document> doc = Document(QStringLiteral("borehole"));
  TGClass_XML_Node* rows = AddTableNode(doc->RootNode(), QStringLiteral("row"), name, gt_multiplyMyself);
  // Sends the node to the project database for its rows, not to the tables the object already
  // holds.
  rows->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTableType(stt_ExternalTable);
  AddMacroNode(rows, QStringLiteral("note"), QStringLiteral("$NOTE$"));
  // Finds the tables to read and ties the document to the database, so it has to come before the
  // copy is made and run.
  doc->PrepareDocument(true, FDB);
  ASSERT_EQ(doc->ExternalTableNames(), QStringList{name});
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOREHOLE"), {{"LAYERS", 2, {"LOCID", "RECID", "DEPTH:N"}}}, QStringLiteral("P00001"), 1);
  // The pointer is taken before release() hands the object to the copy, and it may be used only as
  // long as the copy lives.
  TGClass_QuarloObject* loaded = object.get();
  TQuarloPtr<TGClass_XML_Document> copy = RunCopy(*doc, TQuarloPtr<TG_Quarlo>(object.release()));
  copy->RunTransformation();
  // The whole table node is served by a single read of the database.
  EXPECT_EQ(copy->ExternalReads(), 1);
  // The object's table holds the one row of the object; the structure added to its type
  // took the fields of the read.
  TGClass_Table* table = loaded->TABLES_FindTable(name);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->RecordCount(), 1);
  TGClass_TableStructure* added = loaded->TABLES_FindDataStructure(name);
  ASSERT_NE(added, nullptr);
  QStringList fields;
  for (int i = 0; i < added->FieldDefs()->Count(); ++i) fields << added->FieldDefs()->GetFieldName(i).toUpper();
  // The structure lists the key fields PRJ_ID and LOCID too, although the template asks only for
  // $NOTE$.
  EXPECT_EQ(fields, (QStringList{"PRJ_ID", "LOCID", "DEPTH", "NOTE"}));
  EXPECT_EQ(added->TableType(), 16);
  const QString xml = QString::fromUtf8(copy->SaveToXMLBytes());
  EXPECT_TRUE(xml.contains(QStringLiteral("<note>sand</note>"))) << xml.toStdString();
}

// Runs on SQLite alone, unlike a suite that is repeated for several servers.
INSTANTIATE_TEST_SUITE_P(Servers, XMLExternalTables, ::testing::Values(TTestServer::SQLite), LiveQueryServerName);

}  // namespace
