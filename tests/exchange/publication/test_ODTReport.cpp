// The office text report: input parameters collected once each, in kind order, and filled
// with their values escaped for XML; a text marker written twice produced once and replaced
// twice, the locale's list separator cutting the text; a picture marker written twice
// produced twice, ".jpeg" as image type 31 with one warning first; pictures only inside the
// unpacked package; messages escaped; the protocol mode's green and red spans; the folders on
// close; the unpack limit; and the written package read back by python's zipfile and xmllint.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PublicationTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Zip.h"
#include "exchange/publication/TG_ODTReport.h"
#include "ground/description/TG_InputProperties.h"
#include "ground/description/TG_InputPropertiesValues.h"
#include "ground/description/TG_InputPropertyValue.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// The body lines a test passes to Package go between kHead and kTail. The root declares the text,
// draw and xlink prefixes that the markers and picture frames use, so the finished content.xml can
// be given to xmllint as it is.
const char* const kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\">\n"
    "<office:automatic-styles><style:style style:name=\"P1\" style:family=\"paragraph\"/></office:automatic-styles>\n"
    "<office:body><office:text>\n";
const char* const kTail = "</office:text></office:body></office:document-content>\n";

// The arguments are crossed: %1 in the marker takes AObject and %2 in the link takes AHref.
// Picture("Pictures/a.png", "P1") thus gives ObjectID=P1 followed by a frame that shows
// Pictures/a.png. The ampersand is written as &amp; because the marker stands in XML text.
QString Picture(const char* AHref, const char* AObject) {
  return QStringLiteral("<text:p>#Quarlo:getimage?LAYOUT=log.qlo&amp;ObjectID=%1#<draw:frame draw:name=\"f\">"
                        "<draw:image xlink:href=\"%2\" xlink:type=\"simple\" xlink:show=\"embed\"/></draw:frame></text:p>\n")
      .arg(QLatin1String(AObject), QLatin1String(AHref));
}

// A producer that answers by the request: pictures numbered, texts by their element.
struct TFakeProducer : IODTLayoutProducer {
  // Borrowed from the fixture. Every producer the factory makes appends to this one list, so the
  // order of calls and the picture numbers run on from one producer to the next.
  QStringList* Log;
  explicit TFakeProducer(QStringList* ALog) : Log(ALog) {}
  void PrepareLayout(const QString& AParams) override { Log->append(QStringLiteral("prepare\n") + AParams); }
  QByteArray ProduceImage(const QString&) override {
    Log->append(QStringLiteral("image"));
    // The entry is appended before it is counted, so the first picture reads "picture 1". The
    // count compares whole entries, so a "prepare" entry that mentions an image inside its
    // parameters does not raise it.
    return QByteArray("picture ") + QByteArray::number(Log->count(QStringLiteral("image")));
  }
  // Three outcomes, chosen by the element name: Broken throws, Depth succeeds, and any other name
  // returns false without a text. The call is logged before the choice, so failed requests count
  // as well.
  bool ProduceText(const QString& AParams, QString& AText) override {
    Log->append(QStringLiteral("text"));
    if (AParams.contains(QStringLiteral("ElementName=Broken"))) throw EQuarloError::CreateStr(QStringLiteral("a <b> & c"));
    if (!AParams.contains(QStringLiteral("ElementName=Depth"))) return false;
    // With the semicolon that SetUp installs as list separator, the report is expected to keep
    // 12.5 and drop the rest.
    AText = QStringLiteral("12.5;13");
    return true;
  }
};

class ODTReport : public ::testing::Test {
 protected:
  // The strings are loaded and the language is set to English because the tests compare literal
  // texts such as "Executed successfully". The format settings are saved before the separator is
  // changed, so that TearDown can put them back for tests that run later in the same process.
  void SetUp() override {
    RegisterPublicationClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Saved = FormatSettings();
    TFormatSettings semicolon = Saved;
    semicolon.ListSeparator = u';';
    SetFormatSettings(semicolon);
    ODT = TGCLASS_QuarloOpenDocumentText::CreateRoot();
    // Called by the report whenever it needs a graphic document, so Producers counts documents,
    // not pictures or texts. The lambda captures the fixture, which therefore has to outlive every
    // report that holds a copy of it.
    ODT->LayoutProducerFactory = [this] {
      ++Producers;
      auto p = std::make_unique<TFakeProducer>(&Log);
      return std::unique_ptr<IODTLayoutProducer>(std::move(p));
    };
    // One macro is known, and its value holds angle brackets to show that values are escaped. Any
    // other macro comes back unchanged, which the report treats as unresolved: $%NOSUCH$ ends as
    // an error in the protocol test.
    ODT->MacroResolver = [](const QString& AMacro) {
      return AMacro == QLatin1String("$%SYSDATE$") ? QStringLiteral("29.12.2026 <x>") : AMacro;
    };
  }
  void TearDown() override {
    // The report goes first, while the temporary folder and the log it may still use exist; those
    // are members and are destroyed after TearDown.
    ODT.reset();
    SetFormatSettings(Saved);
  }
  // A package of the body lines: content.xml, styles.xml, a picture and the mimetype.
  QString Package(const QString& ABody, const char* AName = "report.odt") {
    // The source folder carries the package's name, so two packages in one test do not mix their
    // files. It lies beside the archive and not around it, so the archive never packs itself.
    const QString folder = Dir.filePath(QStringLiteral("src_") + QLatin1String(AName));
    QDir().mkpath(folder + QStringLiteral("/Pictures"));
    auto write = [&](const QString& AFile, const QByteArray& ABytes) {
      QFile f(folder + u'/' + AFile);
      // The assertion sits in a lambda without a return value because a fatal assertion needs a
      // void function, and Package returns a string. A failure leaves the lambda, not Package.
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(ABytes);
    };
    write(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    write(QStringLiteral("content.xml"), (QLatin1String(kHead) + ABody + QLatin1String(kTail)).toUtf8());
    // The styles always bring one text marker, Client. Every package built here therefore has at
    // least one input parameter, even with a body that has none, and a test has to count it and
    // fill it.
    write(QStringLiteral("styles.xml"),
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles "
          "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">\n<office:master-styles>"
          "<text:p>TextParam?Client|</text:p></office:master-styles>\n</office:document-styles>\n");
    // The old bytes let a test tell a replaced picture from an untouched one. Only a.png is
    // packed; b.jpeg, which one test links to, first comes into being when it is produced.
    write(QStringLiteral("Pictures/a.png"), "old");
    const QString file = Dir.filePath(QLatin1String(AName));
    ZipFolderToArchive(folder, folder, file, 0);
    return file;
  }
  QString Python(const QString& AScript, const QStringList& AArgs) { return RunPython(AScript, AArgs); }
  QTemporaryDir Dir;
  TFormatSettings Saved;
  TQuarloPtr<TGCLASS_QuarloOpenDocumentText> ODT;
  QStringList Log;
  int Producers = 0;
};

// The expected order is numbers, date, texts. Within a kind it is not the order of the document:
// Area stands after Depth in the body and still comes first, and Client from the styles comes
// before Name. The two spellings of the depth marker differ in case alone and share one value
// under the first spelling.
TEST_F(ODTReport, InputParametersOncePerMarkerInKindOrder) {
  const QString file = Package(QStringLiteral("<text:p>TextParam?Name|, DateParam?Day|</text:p>\n"
                                              "<text:p>NumParam?Depth of the hole| m, numparam?depth of the hole|</text:p>\n"
                                              "<text:p>NumParam?Area|</text:p>\n"));
  ODT->OpenDocument(file);
  QStringList names, descriptions;
  QList<int> types;
  for (TGClass_InputPropertyValue* v : ODT->InputPropertiesValues()->Values()) {
    names << v->PropertyDefinitions()->MacroName();
    descriptions << v->PropertyDefinitions()->Description();
    types << int(v->PropertyDefinitions()->PropertyType());
    EXPECT_FALSE(v->ShowVariations);
    EXPECT_FALSE(v->ShowUseInAnalysisName);
  }
  EXPECT_EQ(names, (QStringList{"NumParam?Area|", "NumParam?Depth of the hole|", "DateParam?Day|", "TextParam?Client|",
                                "TextParam?Name|"}));
  EXPECT_EQ(descriptions, (QStringList{"Area", "Depth of the hole", "Day", "Client", "Name"}));
  EXPECT_EQ(types, (QList<int>{iptp_numeric, iptp_numeric, iptp_date, iptp_text, iptp_text}));
  EXPECT_EQ(ODT->InputPropertiesValues()->Values()[4]->PropertyDefinitions()->StringDefinitions()->PropertyType(),
            tipt_Simple);

  // Nothing is produced until every value is filled; the values go in escaped.
  EXPECT_FALSE(ODT->PropertiesValuesFilled());
  const QStringList values{"12.5", "3", "2026-12-29", "Smith & <Sons>", "x"};
  // The indexes follow the order checked above: 12.5 goes to Area, 3 to the depth, the date to
  // Day, the Smith text to Client and x to Name.
  for (int i = 0; i < 5; ++i) ODT->InputPropertiesValues()->Values()[i]->SetInputValue(values[i]);
  EXPECT_TRUE(ODT->PropertiesValuesFilled());
  ODT->ProducePropertiesValues();
  EXPECT_TRUE(ODT->Document().contains(QStringLiteral("<text:p>3 m, 3</text:p>"))) << "both spellings";
  EXPECT_TRUE(ODT->Styles().contains(QStringLiteral("<text:p>Smith &amp; &lt;Sons&gt;</text:p>")));
  // Resetting brings the markers back after the values have replaced them, so the same open
  // document can be filled again with other values.
  ODT->ResetDocument();
  EXPECT_TRUE(ODT->Document().contains(QStringLiteral("NumParam?Area|")));

  // A document without input markers counts as filled.
  auto plain = TGCLASS_QuarloOpenDocumentText::CreateRoot();
  QFile::remove(Dir.filePath(QStringLiteral("plain.odt")));
  const QString none = Package(QStringLiteral("<text:p>nothing</text:p>\n"), "plain.odt");
  plain->OpenDocument(none);
  // The body holds no marker, but the styles from Package do, so this one value is set before the
  // document is asked whether it is filled.
  EXPECT_EQ(plain->InputPropertiesValues()->Values().size(), 1) << "the styles' text marker";
  plain->InputPropertiesValues()->Values()[0]->SetInputValue(QStringLiteral("c"));
  EXPECT_TRUE(plain->PropertiesValuesFilled());
}

// The two text markers differ in the case of their prefix but make the same request, so one
// production serves both. The two a.png pictures also make the same request, yet each is produced.
// The macro pass runs separately after the layouts.
TEST_F(ODTReport, TextsOncePicturesTwiceAndTheFinalPackage) {
  const QString body = QStringLiteral("<text:p>Depth: #Quarlo:gettext?LAYOUT=log.qlo&amp;ElementName=Depth#</text:p>\n"
                                      "<text:p>Again: #quarlo:gettext?LAYOUT=log.qlo&amp;ElementName=Depth#</text:p>\n") +
                       Picture("Pictures/a.png", "P1") + Picture("Pictures/a.png", "P1") +
                       Picture("Pictures/b.jpeg", "P3") +
                       QStringLiteral("<text:p>Date: #Quarlo:getmakro?$%SYSDATE$#</text:p>\n");
  const QString file = Package(body);
  ODT->OpenDocument(file);
  ODT->PrepareDocument();
  // The second call shows that preparing is repeatable: the two marker styles must not be inserted
  // again, since a style name defined twice would spoil the document.
  ODT->PrepareDocument();
  EXPECT_EQ(ODT->Document().count(QStringLiteral("style:name=\"QuarloErrorMessage\"")), 1);
  EXPECT_LT(ODT->Document().indexOf(QStringLiteral("QuarloReplaceSuccess")),
            ODT->Document().indexOf(QStringLiteral("QuarloErrorMessage")));
  // With true as the last argument the markers themselves are replaced, as in a finished report;
  // with false they stay in coloured spans. The database name and login are expected again in the
  // parameters given to the producer.
  ODT->ProduceLayouts(QStringLiteral("LIVE"), QStringLiteral("reader"), QStringLiteral("secret"), true);
  ODT->ProduceMakros(true);

  // Three pictures, one graphic document each, then one for the text pass: one text asked.
  EXPECT_EQ(Producers, 4);
  EXPECT_EQ(Log.count(QStringLiteral("text")), 1);
  ASSERT_GE(Log.size(), 1);
  const QString first = Log[0];
  EXPECT_TRUE(first.contains(QStringLiteral("[Database]\r\nName=LIVE\r\nUsername=reader\r\nPassword=secret\r\n\r\n")));
  EXPECT_TRUE(first.contains(QStringLiteral("[Objects]\r\nObjectID=P1\r\n")));
  // The marker names log.qlo without a folder. It is resolved against the folder of the opened
  // package, not the one it was unpacked to.
  EXPECT_TRUE(first.contains(QStringLiteral("[Params]\r\nEXECUTE=ProducePortalImage\r\nLAYOUT=") + Dir.path() +
                             QStringLiteral("/log.qlo")));
  EXPECT_TRUE(first.contains(QStringLiteral("[Image]\r\nImageType=11\r\n")));
  // Three pictures log a preparation and an image each, which makes six entries, and the text pass
  // adds a preparation and one text. The preparations of the pictures are entries 0, 2 and 4, so
  // entry 4 belongs to b.jpeg.
  ASSERT_EQ(Log.size(), 8);
  EXPECT_TRUE(Log[4].contains(QStringLiteral("ImageType=31")));

  const QString doc = ODT->Document();
  EXPECT_TRUE(doc.contains(QStringLiteral("<text:p>Depth: 12.5</text:p>"))) << "cut at the list separator";
  EXPECT_TRUE(doc.contains(QStringLiteral("<text:p>Again: 12.5</text:p>")));
  EXPECT_FALSE(doc.contains(QStringLiteral("#Quarlo:"), Qt::CaseInsensitive)) << "every marker replaced";
  EXPECT_EQ(doc.count(QStringLiteral("<draw:image xlink:href=\"Pictures/a.png\"")), 2);
  EXPECT_TRUE(doc.contains(QStringLiteral("<text:p>Date: 29.12.2026 &lt;x&gt;</text:p>")));

  // The protocol: the warning of the ".jpeg" picture before its success.
  QStringList protocol;
  // Each entry is flattened to "marker kind/message kind text". Among the marker kinds 1 is a
  // picture, 2 a text, 3 a macro and 0 a general message; among the message kinds 0 is success, 1
  // a warning and 2 an error.
  for (TGClass_ODTChangeProtocol* p : ODT->ODTChangeProtocols()->Entries())
    protocol << QStringLiteral("%1/%2 %3").arg(int(p->MakroType())).arg(int(p->MessageType())).arg(p->ProtocolText());
  ASSERT_EQ(protocol.size(), 6) << protocol.join(u'\n').toStdString();
  EXPECT_EQ(protocol[0], QStringLiteral("1/0 Executed successfully"));
  EXPECT_EQ(protocol[2], QStringLiteral("0/1 ") + ResStrFmt(8391, {QStringLiteral(".jpeg")}));
  EXPECT_EQ(protocol[3], QStringLiteral("1/0 Executed successfully"));
  // The protocol keeps the request as it stands in the XML, with &amp; and without the marker's
  // prefix and closing sign.
  EXPECT_EQ(ODT->ODTChangeProtocols()->Entries()[0]->MakroText(), QStringLiteral("LAYOUT=log.qlo&amp;ObjectID=P1"));

  // The package as written: every entry there, the pictures replaced, the XML well formed.
  const QString target = Dir.filePath(QStringLiteral("out.odt"));
  ODT->SaveToFile(target);
  // Python reads the archive independently of the zip code that wrote it. It also writes
  // content.xml to the second path, from which xmllint reads it afterwards.
  const QString listing = Python(QStringLiteral("import sys, zipfile\n"
                                                "z = zipfile.ZipFile(sys.argv[1])\n"
                                                "print(sorted(z.namelist()))\n"
                                                "print(z.read('Pictures/a.png').decode())\n"
                                                "print(z.read('Pictures/b.jpeg').decode())\n"
                                                "open(sys.argv[2], 'wb').write(z.read('content.xml'))\n"),
                                 {target, Dir.filePath(QStringLiteral("content_out.xml"))});
  // Capital letters sort before small ones, so the Pictures entries come first and these three
  // names stand side by side. A further entry sorted between them would break the match.
  EXPECT_TRUE(listing.contains(QStringLiteral("'content.xml', 'mimetype', 'styles.xml'"))) << listing.toStdString();
  // Both a.png markers write to the same file, so the second production wins and leaves "picture
  // 2"; b.jpeg was the third.
  EXPECT_TRUE(listing.contains(QStringLiteral("picture 2\npicture 3\n"))) << "each picture from its own production";
  QProcess lint;
  lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Dir.filePath(QStringLiteral("content_out.xml"))});
  ASSERT_TRUE(lint.waitForFinished(30000));
  EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

// The body mixes one macro that resolves, one that does not, a text that is not found, a text that
// throws and a picture whose link leaves the package. A failure must not stop the run: the later
// markers are still handled.
TEST_F(ODTReport, ProtocolModeKeepsTheMarkersInTheirSpans) {
  const QString file =
      Package(QStringLiteral("<text:p>#Quarlo:getmakro?$%SYSDATE$#</text:p>\n"
                             "<text:p>#Quarlo:getmakro?$%NOSUCH$#</text:p>\n"
                             "<text:p>#Quarlo:gettext?LAYOUT=log.qlo&amp;ElementName=Missing#</text:p>\n"
                             "<text:p>#Quarlo:gettext?LAYOUT=log.qlo&amp;ElementName=Broken#</text:p>\n") +
              Picture("../../escaped.png", "P9"));
  ODT->OpenDocument(file);
  ODT->PrepareDocument();
  ODT->ProduceLayouts(QString(), QString(), QString(), false);
  ODT->ProduceMakros(false);
  const QString doc = ODT->Document();
  // On success the span closes right after the marker and the value follows outside it. A failed
  // text puts its message inside the red span behind the marker, while an unknown macro leaves
  // just the marker there and its message goes to the protocol.
  EXPECT_TRUE(doc.contains(TGCLASS_QuarloOpenDocumentText::SuccessSpanStart() +
                           QStringLiteral("#Quarlo:getmakro?$%SYSDATE$#</text:span>29.12.2026 &lt;x&gt;")))
      << doc.toStdString();
  EXPECT_TRUE(doc.contains(TGCLASS_QuarloOpenDocumentText::ErrorSpanStart() +
                           QStringLiteral("#Quarlo:getmakro?$%NOSUCH$#</text:span>")));
  EXPECT_TRUE(doc.contains(TGCLASS_QuarloOpenDocumentText::ErrorSpanStart() +
                           QStringLiteral("#Quarlo:gettext?LAYOUT=log.qlo&amp;ElementName=Missing#") +
                           ResStrFmt(8602, {QStringLiteral("Missing"), QStringLiteral("log.qlo")})));
  EXPECT_TRUE(doc.contains(QStringLiteral("ElementName=Broken#a &lt;b&gt; &amp; c"))) << "escaped: " << doc.mid(doc.indexOf(QStringLiteral("Broken#")), 120).toStdString();
  // The picture outside the package: nothing written, the marker red.
  EXPECT_FALSE(QFile::exists(QFileInfo(ODT->ExtractFolder() + QStringLiteral("../../escaped.png")).absoluteFilePath()));
  EXPECT_TRUE(doc.contains(TGCLASS_QuarloOpenDocumentText::ErrorSpanStart() +
                           QStringLiteral("#Quarlo:getimage?LAYOUT=log.qlo&amp;ObjectID=P9#")));
  QStringList kinds;
  for (TGClass_ODTChangeProtocol* p : ODT->ODTChangeProtocols()->Entries())
    kinds << QStringLiteral("%1/%2").arg(int(p->MakroType())).arg(int(p->MessageType()));
  // Entries follow the passes and not the document: the picture comes first although it stands
  // last in the body. The unknown macro is also reported before the resolved one, which is why
  // entry 3 is the one checked next.
  EXPECT_EQ(kinds, (QStringList{"1/2", "2/2", "2/2", "3/2", "3/0"})) << "picture, two texts, two macros";
  EXPECT_EQ(ODT->ODTChangeProtocols()->Entries()[3]->ProtocolText(), ResStrFmt(8601, {QStringLiteral("$%NOSUCH$")}));

  // The marked document is still well formed XML.
  const QString out = Dir.filePath(QStringLiteral("marked.xml"));
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(doc.toUtf8());
  // Closed before xmllint starts, because bytes still in the buffer would leave it a cut document.
  f.close();
  QProcess lint;
  lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), out});
  ASSERT_TRUE(lint.waitForFinished(30000));
  EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

TEST_F(ODTReport, FoldersDamagedPackagesAndTheUnpackLimit) {
  const QString file = Package(QStringLiteral("<text:p>x</text:p>\n"));
  const QString own = Dir.filePath(QStringLiteral("own"));
  // The second argument names the folder to unpack into. Such a folder belongs to the caller and
  // survives closing; without it the report makes a temporary folder and removes it on close.
  ODT->OpenDocument(file, own);
  EXPECT_FALSE(ODT->IsTempFolder());
  ODT->CloseDocument();
  EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("/content.xml"))) << "a given folder stays";
  ODT->OpenDocument(file);
  // The path is copied before closing, so the test can still look for the folder afterwards.
  const QString temp = ODT->ExtractFolder();
  EXPECT_TRUE(ODT->IsTempFolder());
  EXPECT_TRUE(QDir(temp).exists());
  ODT->CloseDocument();
  EXPECT_FALSE(QDir(temp).exists());
  EXPECT_TRUE(ODT->Document().isEmpty());

  // Not an archive, no content.xml, too large for the limit: an error and nothing open.
  const QString bad = Dir.filePath(QStringLiteral("bad.odt"));
  QFile b(bad);
  ASSERT_TRUE(b.open(QIODevice::WriteOnly));
  // The bytes start like a zip entry and then break off, so the signature alone must not pass for
  // an archive. The space ends the hex escape; a c directly after it would be read as another hex
  // digit.
  b.write("PK\x03\x04 cut");
  b.close();
  EXPECT_THROW(ODT->OpenDocument(bad), EQuarloError);
  EXPECT_FALSE(ODT->IsOpen());
  const QString empty = Dir.filePath(QStringLiteral("empty_src"));
  QDir().mkpath(empty);
  QFile m(empty + QStringLiteral("/mimetype"));
  ASSERT_TRUE(m.open(QIODevice::WriteOnly));
  m.write("application/vnd.oasis.opendocument.text");
  m.close();
  const QString nocontent = Dir.filePath(QStringLiteral("nocontent.odt"));
  ZipFolderToArchive(empty, empty, nocontent, 0);
  // EXPECT_THROW checks the type alone, so a try block is used where the error code matters. FAIL
  // ends the test if nothing was thrown.
  try {
    ODT->OpenDocument(nocontent);
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_ODTNoContent);
  }
  EXPECT_FALSE(ODT->IsOpen());
  EXPECT_TRUE(ODT->ExtractFolder().isEmpty());
  // The limit is global to the process. It is put back right after the attempt, and EXPECT_THROW
  // does not leave the test, so the restoring line is reached even if the expectation fails. Every
  // content.xml built here is longer than 64 bytes.
  const qint64 limit = ZipExtractLimit();
  SetZipExtractLimit(64);
  EXPECT_THROW(ODT->OpenDocument(file), EQuarloError);
  SetZipExtractLimit(limit);
  EXPECT_FALSE(ODT->IsOpen());
  // This limit belongs to the report object, which TearDown discards, so it needs no restoring.
  // Any zip file exceeds 16 bytes, as its end record alone takes 22.
  ODT->MaxPackageSize = 16;
  try {
    ODT->OpenDocument(file);
    FAIL();
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_ODTTooLarge);
  }
}

// The method runs in two steps. The first Execute opens the document and stops because values are
// missing; the caller then fills them, and the second Execute works on the same open document and
// writes the target.
TEST_F(ODTReport, TheReportMethodWaitsForItsValuesAndWritesTheTarget) {
  auto methods = TGClass_PublicationMethods::CreateRoot();
  auto* method = AddItemOf<TGClass_PublicationMethodCreateDatabaseReport>(methods.get());
  EXPECT_EQ(method->MethodVUID(), 54);
  EXPECT_EQ(method->GetUserClassName(), QStringLiteral("Create report"));
  EXPECT_FALSE(method->GetExecuteEnabled());
  method->FileName = Package(QStringLiteral("<text:p>NumParam?Depth| #Quarlo:getmakro?$%SYSDATE$#</text:p>\n"));
  method->FileNameTarget = Dir.filePath(QStringLiteral("target.odt"));
  EXPECT_TRUE(method->GetExecuteEnabled());
  // The method has a report of its own, separate from the fixture's, so the resolver and the
  // factory have to be handed over before the first run.
  method->QuarloODT->MacroResolver = ODT->MacroResolver;
  method->QuarloODT->LayoutProducerFactory = ODT->LayoutProducerFactory;
  method->DatabaseLogin = [](QString& U, QString& P) {
    U = QStringLiteral("u");
    P = QStringLiteral("p");
  };
  method->Execute();
  EXPECT_TRUE(method->QuarloODT->IsOpen());
  EXPECT_FALSE(QFile::exists(method->FileNameTarget)) << "not every value is filled";
  // Two values are filled here: Depth from the body and Client from the styles. Leaving out the
  // second would keep the report waiting.
  for (TGClass_InputPropertyValue* v : method->QuarloODT->InputPropertiesValues()->Values())
    v->SetInputValue(QStringLiteral("7"));
  // With replacing on, the markers disappear from the target, so the line reads "7", a space and
  // the escaped date, without any span around them.
  method->DoReplace = true;
  method->Execute();
  ASSERT_TRUE(QFile::exists(method->FileNameTarget));
  const QString text = Python(QStringLiteral("import sys, zipfile\n"
                                             "print(zipfile.ZipFile(sys.argv[1]).read('content.xml').decode())\n"),
                              {method->FileNameTarget});
  EXPECT_TRUE(text.contains(QStringLiteral("<text:p>7 29.12.2026 &lt;x&gt;</text:p>"))) << text.toStdString();
}

}  // namespace
