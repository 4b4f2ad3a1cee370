// The print preview's exports, read back by independent tools: pdfinfo and pdftotext for the
// PDF files, ImageMagick's identify for the PNG images. Safe and new file names, the jobs per
// object, the PDF password kept sealed for the user.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "graphics/documents/TG_PDFSettings.h"
#include "graphics/documents/TG_UserSecret.h"
#include "graphics/printing/PrintPreviewTestSupport.h"
#include "graphics/printing/TG_PrintPreviewExport.h"
#include "objectmodel/Quarlo.XML.h"
#include "platform/Registry.h"

namespace doctest {
namespace {

// Records what the window would show.
struct TRecordingView : IPrintPreviewExportView {
  void ShowProgress(const QString& AMessage) override {
    Messages << AMessage;
    Visible = true;
  }
  void ShowProgressPage(const QString& AText) override { Pages << AText; }
  void HideProgress() override { Visible = false; }
  void DrawSnapshot(const QPicture&, QPoint) override { ++Snapshots; }
  QStringList Messages, Pages;
  bool Visible = false;
  int Snapshots = 0;
};

class PreviewExport : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterPrintPreviewTestClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    SetUserSecretKeyFile(Path(QStringLiteral("keys/userkey.bin")));
    out = Path(QStringLiteral("out"));
    QDir().mkpath(out);
  }
  void TearDown() override {
    SetUserSecretKeyFile(QString());
    SetUserRegistry(nullptr);
    DocumentTest::TearDown();
  }
  // Renders a document of APages pages for the object through the preview path.
  void Render(const QString& ALayout, qint32 APages, const QString& AObject, qint32 AIndex = 0,
              qint32 AWidth = 2100, qint32 AHeight = 2970) {
    TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
    PreparePreviewDocument(*g, ALayout, APages, AWidth, AHeight);
    SetPrintPreviewReceiver([this](std::unique_ptr<QPicture> M, TQuarloPtr<TG_Quarlo> G, qint32 W, qint32 H,
                                   const QString& L, qint32 P, qint32 N, const QString& O, qint32 I) {
      manager.RegisterPage(std::move(M), std::move(G), W * 10, H * 10, L, P, N, O, I);
    });
    const auto reset = qScopeGuard([] { SetPrintPreviewReceiver(nullptr); });
    PrintPreviewGraph(*g, nullptr, AObject, AIndex);
  }
  // The file names in code order (not the locale's collation).
  QStringList Files() const {
    QStringList names = QDir(out).entryList(QDir::Files | QDir::System, QDir::NoSort);
    names.sort();
    return names;
  }
  TPageManager manager;
  TRecordingView view;
  QString out;
};

TEST(PreviewExportNames, NamesBecomeSafeFileNames) {
  struct Case {
    QString name, want;
  };
  const QString nul = QString(QChar(0)) + QStringLiteral("x") + QChar(u'\n') + QChar(0x85);
  for (const Case& c : {Case{QStringLiteral("B-1"), QStringLiteral("B-1")}, Case{QStringLiteral("a/b:c*d?"), QStringLiteral("a_b_c_d_")},
                        Case{QStringLiteral("../../etc"), QStringLiteral("______etc")}, Case{QStringLiteral(".."), QStringLiteral("__")},
                        Case{nul, QStringLiteral("_x__")}, Case{QString(), QStringLiteral("_")},
                        Case{QStringLiteral("Bohrung \u00C4"), QStringLiteral("Bohrung \u00C4")}}) {
    EXPECT_EQ(ExportFileBase(c.name), c.want) << c.name.toStdString();
  }
  // At most 255 bytes with the room kept for the suffix, cut at a character.
  const QString longName = QString(300, QChar(0x00E9)) + QString(QChar(0xD83D)) + QChar(0xDE00);
  for (int reserve : {0, 16, 40}) {
    const QByteArray bytes = ExportFileBase(longName, reserve).toUtf8();
    EXPECT_LE(bytes.size(), 255 - reserve);
    EXPECT_GE(bytes.size(), 255 - reserve - 1);
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);  // whole characters only
  }
}

TEST_F(PreviewExport, NewFilesNeverReplaceAUsersFile) {
  const QString base = out + QStringLiteral("/B-1 - Page 1");
  WriteFile(base + QStringLiteral(".PDF"), "the user's own file");
  QFile::link(Path(QStringLiteral("elsewhere")), base + QStringLiteral(" (1).PDF"));  // a dangling link
  EXPECT_EQ(WriteNewExportFile(base, QStringLiteral(".PDF"), "new"), base + QStringLiteral(" (2).PDF"));
  EXPECT_EQ(ReadFile(base + QStringLiteral(".PDF")), QByteArray("the user's own file"));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("elsewhere"))));
  EXPECT_EQ(ReadFile(base + QStringLiteral(" (2).PDF")), QByteArray("new"));
  // A folder that is not there: a clear error, nothing reported written.
  try {
    WriteNewExportFile(Path(QStringLiteral("missing/x")), QStringLiteral(".PDF"), "x");
    FAIL();
  } catch (const EQuarloError& E) {
    EXPECT_EQ(E.QXError(), QX_ExportFileNotCreated);
  }
}

TEST_F(PreviewExport, TwoPagesOfOneObjectGetNumberedNames) {
  Render(QStringLiteral("Layout 1"), 2, QStringLiteral("B-1"));
  Render(QStringLiteral("Layout 2"), 1, QStringLiteral("B-1"));
  // Page 1 of each layout, as the case: the two-page layout's second page goes.
  manager.DoSort();
  ASSERT_EQ(manager.Count(), 3);
  const QStringList files = ExportIndividualPDFs(manager, out, view);
  EXPECT_EQ(Files(), QStringList({"B-1 - Page 1 (1).PDF", "B-1 - Page 1.PDF", "B-1 - Page 2.PDF"}));
  EXPECT_EQ(QFileInfo(files[0]).fileName(), QStringLiteral("B-1 - Page 1.PDF"));
  EXPECT_EQ(QFileInfo(files[2]).fileName(), QStringLiteral("B-1 - Page 1 (1).PDF"));
  EXPECT_EQ(view.Messages, QStringList({"Export..."}));
  EXPECT_EQ(view.Pages, QStringList({"1 / 3", "2 / 3", "3 / 3"}));
  EXPECT_FALSE(view.Visible);
  EXPECT_EQ(view.Snapshots, 3);
  for (const QString& f : files) EXPECT_EQ(PdfInfoPages(f), 1) << f.toStdString();
  // The running number is the page's place among all pages.
  EXPECT_EQ(PdfPageText(files[2], 1), QStringLiteral("PAGE 3 OF 3 LAYOUT 1"));
  EXPECT_EQ(PdfPageText(files[1], 1), QStringLiteral("PAGE 2 OF 3 LAYOUT 2"));
}

TEST_F(PreviewExport, AnObjectNameWithForbiddenCharactersGivesUnderscores) {
  Render(QStringLiteral("L"), 1, QStringLiteral("B/7:a*?"));
  ExportIndividualPDFs(manager, out, view);
  EXPECT_EQ(Files(), QStringList({"B_7_a__ - Page 1.PDF"}));
}

TEST_F(PreviewExport, AContinuousPdfNumbersThePagesOfThePreview) {
  Render(QStringLiteral("L"), 2, QStringLiteral("B-1"), 0);
  Render(QStringLiteral("L"), 3, QStringLiteral("B-2"), 1, 2970, 2100);  // landscape
  ASSERT_EQ(manager.Count(), 5);
  const QString file = ExportContinuousPDF(manager, out + QStringLiteral("/all.pdf"), view);
  EXPECT_EQ(file, out + QStringLiteral("/all.pdf"));
  EXPECT_EQ(PdfInfoPages(file), 5);
  EXPECT_EQ(PdfPageText(file, 1), QStringLiteral("PAGE 1 OF 5 LAYOUT 1"));  // stored as page 1 of 2
  EXPECT_EQ(PdfPageText(file, 3), QStringLiteral("PAGE 3 OF 5 LAYOUT 1"));  // page 1 of its own layout
  EXPECT_EQ(PdfPageText(file, 5), QStringLiteral("PAGE 5 OF 5 LAYOUT 3"));
  EXPECT_EQ(PdfPageText(file, 2), QStringLiteral("PAGE 2 OF 5 LAYOUT 2"));
  // The stored pages kept the layout's own numbering.
  auto* copy = dynamic_cast<TGClass_Graphic*>(manager.Page(2).QuarloGraphic.get());
  EXPECT_FALSE(copy->GetGraphicPage()->PageInformation.FUsePrintPreviewPageCounts);
  // The chosen file is the file written: one that exists is replaced (the save dialog asked).
  QFile old(out + QStringLiteral("/again.pdf"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an older file");
  old.close();
  EXPECT_EQ(ExportContinuousPDF(manager, out + QStringLiteral("/again.pdf"), view), out + QStringLiteral("/again.pdf"));
  EXPECT_EQ(PdfInfoPages(out + QStringLiteral("/again.pdf")), 5);
  EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/again (1).pdf")));
}

// A page whose stored picture shows the number and count an export gives it is written as
// stored; every other page is drawn again with its number. Each case renders pages as a
// layout run for several objects numbers them, optionally sorts them by object name, and
// exports them continuously or per object.
TEST_F(PreviewExport, StoredPagesNumberedAsTheExportAreWrittenAsTheyAre) {
  struct Case {
    const char* name;
    bool sortByObject;
    bool perObject;
    QStringList texts;  // of the exported pages, in order
    int drawnAgain;
  };
  const Case cases[] = {
      {"continuous in the run's order", false, false,
       {"PAGE 1 OF 4 LAYOUT 1", "PAGE 2 OF 4 LAYOUT 1", "PAGE 3 OF 4 LAYOUT 2", "PAGE 4 OF 4 LAYOUT 1"}, 0},
      {"continuous after sorting", true, false,
       {"PAGE 1 OF 4 LAYOUT 1", "PAGE 2 OF 4 LAYOUT 1", "PAGE 3 OF 4 LAYOUT 1", "PAGE 4 OF 4 LAYOUT 2"}, 3},
      {"per object", false, true,
       {"PAGE 1 OF 1 LAYOUT 1", "PAGE 1 OF 1 LAYOUT 1", "PAGE 1 OF 2 LAYOUT 1", "PAGE 2 OF 2 LAYOUT 2"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPageManager pages;
    SetPrintPreviewReceiver([&pages](std::unique_ptr<QPicture> M, TQuarloPtr<TG_Quarlo> G, qint32 W, qint32 H,
                                     const QString& L, qint32 P, qint32 N, const QString& O, qint32 I) {
      pages.RegisterPage(std::move(M), std::move(G), W * 10, H * 10, L, P, N, O, I);
    });
    const auto reset = qScopeGuard([] { SetPrintPreviewReceiver(nullptr); });
    // Objects A, C (two pages) and B, numbered 1, 2-3 and 4 of 4.
    const QString objects[] = {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")};
    const qint32 counts[] = {1, 2, 1}, starts[] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) {
      TQuarloPtr<TGClass_Graphic> g = TGClass_Graphic::CreateRoot();
      PreparePreviewDocument(*g, QStringLiteral("L"), counts[i]);
      g->GetGraphicPage()->PageInformation.FFolderPageStartsAt = starts[i];
      g->GetGraphicPage()->PageInformation.FFolderMaxPage = 4;
      PrintPreviewGraph(*g, nullptr, objects[i], i);
    }
    ASSERT_EQ(pages.Count(), 4);
    ASSERT_EQ(pages.Page(2).MetaPageNumber, 3);
    ASSERT_EQ(pages.Page(2).MetaPageCount, 4);
    if (c.sortByObject) {
      pages.PageSortType = pst_ByObjectName;
      pages.DoSort();
    }
    const QString folder = out + u'/' + QString::fromLatin1(c.name).replace(u' ', u'_');
    QDir().mkpath(folder);
    const int drawn = TGClass_PageNumberField::Draws;
    QStringList files;
    if (c.perObject)
      files = ExportPDFPerObject(pages, folder, view);
    else
      files << ExportContinuousPDF(pages, folder + QStringLiteral("/all.pdf"), view);
    EXPECT_EQ(TGClass_PageNumberField::Draws - drawn, c.drawnAgain);
    QStringList texts;
    for (const QString& f : files)
      for (int p = 1; p <= PdfInfoPages(f); ++p) texts << PdfPageText(f, p);
    EXPECT_EQ(texts, c.texts);
  }
}

TEST_F(PreviewExport, ObjectsThatDifferInCaseFormOneJob) {
  Render(QStringLiteral("L"), 1, QStringLiteral("a"));
  Render(QStringLiteral("L"), 1, QStringLiteral("A"));
  Render(QStringLiteral("M"), 1, QStringLiteral("b"));
  manager.PageSortType = pst_ByObjectName;
  manager.DoSort();
  const std::vector<TExportJob> jobs = BuildExportJobs(manager);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].Title, QStringLiteral("A"));
  EXPECT_EQ(jobs[0].Index_StartPageNumber, 0);
  EXPECT_EQ(jobs[0].Index_EndPageNumber, 1);
  EXPECT_EQ(jobs[1].Title, QStringLiteral("b"));
  EXPECT_EQ(jobs[1].Index_StartPageNumber, 2);
  EXPECT_EQ(jobs[1].Index_EndPageNumber, 2);
}

TEST_F(PreviewExport, APdfPerObjectNumbersWithinTheObject) {
  Render(QStringLiteral("L"), 2, QStringLiteral("B-2"));
  Render(QStringLiteral("L"), 1, QStringLiteral("B-1"));
  const QStringList files = ExportPDFPerObject(manager, out, view);
  EXPECT_EQ(manager.PageSortType, pst_ByObjectName);
  EXPECT_EQ(Files(), QStringList({"B-1.PDF", "B-2.PDF"}));
  EXPECT_EQ(view.Pages, QStringList({"B-1", "B-2"}));
  EXPECT_EQ(PdfInfoPages(out + QStringLiteral("/B-2.PDF")), 2);
  EXPECT_EQ(PdfPageText(out + QStringLiteral("/B-2.PDF"), 2), QStringLiteral("PAGE 2 OF 2 LAYOUT 2"));
  EXPECT_EQ(PdfPageText(out + QStringLiteral("/B-1.PDF"), 1), QStringLiteral("PAGE 1 OF 1 LAYOUT 1"));
}

TEST_F(PreviewExport, APageWithoutObjectStopsThePerObjectExportBeforeAnyFile) {
  Render(QStringLiteral("L"), 1, QStringLiteral("B-1"));
  Render(QStringLiteral("Lonely layout"), 1, QString());
  try {
    ExportPDFPerObject(manager, out, view);
    FAIL();
  } catch (const EQuarloError& E) {
    EXPECT_EQ(E.QXError(), QX_MissingConnectedObject);
    EXPECT_TRUE(QString(E.what()).contains(QLatin1String("Lonely layout"))) << E.what();
  }
  EXPECT_TRUE(Files().isEmpty());
  EXPECT_TRUE(view.Messages.isEmpty());
}

TEST_F(PreviewExport, AnA4PngHasOnePixelPerTenthOfAMillimetre) {
  Render(QStringLiteral("L"), 1, QStringLiteral("B-1"));
  Render(QStringLiteral("L"), 1, QStringLiteral("B-2"), 1, 2970, 2100);
  const QStringList files = ExportPNGFiles(manager, out, view);
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(IdentifySize(files[0]), QStringLiteral("2100x2970"));
  EXPECT_EQ(IdentifySize(files[1]), QStringLiteral("2970x2100"));
  const QImage png(files[0]);
  EXPECT_EQ(qAlpha(png.pixel(1050, 2900)), 0);    // white is transparent
  bool line = false;  // the frame line at 10 mm from the left
  for (int x = 94; x <= 106; ++x) line = line || qAlpha(png.pixel(x, 1500)) == 255;
  EXPECT_TRUE(line);
}

// The EMF files read back by libemf2svg's converter: each page's frame and text are there,
// on a picture of the page's proportions, the frame 10 mm from the left edge.
TEST_F(PreviewExport, EmfFilesHoldTheStoredPagesShapesAndTexts) {
  Render(QStringLiteral("L"), 2, QStringLiteral("B-1"));
  Render(QStringLiteral("L"), 1, QStringLiteral("B-2"), 1, 2970, 2100);
  const QStringList files = ExportEMFFiles(manager, out, view);
  ASSERT_EQ(files.size(), 3);
  EXPECT_EQ(QFileInfo(files[1]).fileName(), QStringLiteral("B-1 - Page 2.EMF"));
  EXPECT_EQ(view.Snapshots, 3);
  const struct {
    QString Text;
    double Width, Height;
  } pages[] = {{QStringLiteral("PAGE 1 OF 2 LAYOUT 1"), 210, 297},
               {QStringLiteral("PAGE 2 OF 2 LAYOUT 2"), 210, 297},
               {QStringLiteral("PAGE 1 OF 1 LAYOUT 1"), 297, 210}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(files[i].toStdString());
    const QString svg = Path(QStringLiteral("page%1.svg").arg(i));
    QProcess conv;
    conv.start(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), files[i], QStringLiteral("-o"), svg});
    ASSERT_TRUE(conv.waitForFinished(60000));
    ASSERT_EQ(conv.exitCode(), 0) << conv.readAllStandardError().toStdString();
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(pages[i].Text)) << text.left(3000).toStdString();
    // The page's width and height, and the frame's left side at 10 mm.
    const QRegularExpression size(QStringLiteral("<svg[^>]*width=\"([0-9.]+)\"[^>]*height=\"([0-9.]+)\""));
    const QRegularExpressionMatch m = size.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.left(600).toStdString();
    const double w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
    EXPECT_NEAR(w / h, pages[i].Width / pages[i].Height, 0.01);
    const QRegularExpression shape(QStringLiteral("<path[^>]*d=\"M ?([0-9.]+)[ ,]([0-9.]+)"));
    double left = 1e9;
    for (auto it = shape.globalMatch(text); it.hasNext();) left = std::min(left, it.next().captured(1).toDouble());
    EXPECT_NEAR(left / w * pages[i].Width, 10, 0.5) << "the frame at 10 mm";
  }
}

// The quality of the user's PDF settings: the page images of a PDF go in as JPEG (DCT) at
// that quality, read back by pdfimages; 0 forces nothing (the writer's own form stays).
TEST_F(PreviewExport, PdfImagesGoInAsJpegAtTheQualityOfTheSettings) {
  Render(QStringLiteral("L"), 1, QStringLiteral("B-1"), 0, 600, 600);
  // The image of the page: its encoding and its size in bytes.
  auto image = [&](int AQuality) -> QPair<QString, double> {
    TQuarloPtr<TGClass_PDF_Settings> s = TGClass_PDF_Settings::CreateRoot();
    s->SetAsImage(true);  // the page as an image
    s->SetQuality(quint8(AQuality));
    s->SaveToUser();
    const QString file = ExportContinuousPDF(manager, out + QStringLiteral("/q%1.pdf").arg(AQuality), view);
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    if (!list.waitForFinished(60000)) return {};
    const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() != 3) return {lines.join(u'|'), 0};
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList c = lines[2].simplified().split(u' ');
    if (c.size() < 15) return {lines[2], 0};
    QString size = c[14];
    const QChar unit = size.back();
    size.chop(1);
    const double factor = unit == u'K' ? 1024 : unit == u'M' ? 1048576 : 1;
    return {c[8] + u' ' + c[3] + u'x' + c[4], size.toDouble() * factor};
  };
  const auto low = image(30), high = image(90), none = image(0);
  EXPECT_EQ(low.first, QStringLiteral("jpeg 709x709"));
  EXPECT_EQ(high.first, QStringLiteral("jpeg 709x709"));
  EXPECT_LT(low.second * 1.3, high.second) << low.second << " " << high.second;
  // Not forced: the writer's own form (its JPEG of high quality), larger than at 30.
  EXPECT_GT(none.second, low.second * 1.3) << none.first.toStdString();
}

// --- the PDF password of the user's settings

TEST_F(PreviewExport, ThePdfPasswordIsStoredSealedAndStillUsed) {
  {
    TQuarloPtr<TGClass_PDF_Settings> s = TGClass_PDF_Settings::CreateRoot();
    s->SetUseEncryption(true);
    s->SetEncryptionPassword(QStringLiteral("Geheim-42"));
    s->SaveToUser();
    EXPECT_EQ(s->EncryptionPassword(), QStringLiteral("Geheim-42"));  // the object keeps it
  }
  const QByteArray stored = UserRegistry().Load().ToText();
  EXPECT_FALSE(stored.contains("Geheim-42"));
  EXPECT_TRUE(stored.contains("QSEAL1:"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(UserSecretKeyFile()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  TQuarloPtr<TGClass_PDF_Settings> back = TGClass_PDF_Settings::CreateRoot();
  ASSERT_TRUE(back->LoadFromUser());
  EXPECT_EQ(back->EncryptionPassword(), QStringLiteral("Geheim-42"));
  // The export encrypts with it: pdfinfo opens the file with the password only.
  Render(QStringLiteral("L"), 1, QStringLiteral("B-1"));
  const QString file = ExportContinuousPDF(manager, out + QStringLiteral("/secret.pdf"), view);
  EXPECT_TRUE(ReadFile(file).contains("/Encrypt"));
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  if (!exe.isEmpty()) {
    QProcess with, without;
    with.start(exe, {QStringLiteral("-upw"), QStringLiteral("Geheim-42"), file});
    without.start(exe, {file});
    ASSERT_TRUE(with.waitForFinished(60000) && without.waitForFinished(60000));
    EXPECT_EQ(with.exitCode(), 0);
    EXPECT_NE(without.exitCode(), 0);
  }
}

TEST_F(PreviewExport, ClearPasswordsOfEarlierVersionsAreReadAndChangedSealsRefused) {
  struct Case {
    QString stored, want;
    bool opens;
  };
  const QString sealed = SealUserSecret(QStringLiteral("pw"), "Quarlo PDFSettings EncryptionPassword");
  QString cut = sealed;
  cut.chop(4);
  QString flipped = sealed;
  flipped[10] = flipped[10] == u'A' ? u'B' : u'A';
  for (const Case& c : {Case{QStringLiteral("old clear"), QStringLiteral("old clear"), true},
                        Case{sealed, QStringLiteral("pw"), true}, Case{cut, QString(), false},
                        Case{flipped, QString(), false}, Case{QStringLiteral("QSEAL1:"), QString(), false}}) {
    QString clear = QStringLiteral("stale");
    EXPECT_EQ(UnsealUserSecret(c.stored, "Quarlo PDFSettings EncryptionPassword", clear), c.opens) << c.stored.toStdString();
    EXPECT_EQ(clear, c.want) << c.stored.toStdString();
  }
  // Sealed for another purpose: does not open here.
  QString clear;
  EXPECT_FALSE(UnsealUserSecret(SealUserSecret(QStringLiteral("pw"), "other"), "Quarlo PDFSettings EncryptionPassword", clear));
  // A clear value in the store is read as it stands; a changed seal leaves no password.
  TQuarloPtr<TGClass_PDF_Settings> s = TGClass_PDF_Settings::CreateRoot();
  s->SetEncryptionPassword(QStringLiteral("clear-old"));
  SaveToUserRegistry(*s, QString::fromLatin1(PDFSettingsSection), QString::fromLatin1(PDFSettingsValue));
  TQuarloPtr<TGClass_PDF_Settings> r = TGClass_PDF_Settings::CreateRoot();
  ASSERT_TRUE(r->LoadFromUser());
  EXPECT_EQ(r->EncryptionPassword(), QStringLiteral("clear-old"));
  s->SetEncryptionPassword(flipped);
  SaveToUserRegistry(*s, QString::fromLatin1(PDFSettingsSection), QString::fromLatin1(PDFSettingsValue));
  ASSERT_TRUE(r->LoadFromUser());
  EXPECT_EQ(r->EncryptionPassword(), QString());
}

TEST_F(PreviewExport, AKeyFileOthersMayReadIsRefused) {
  QDir().mkpath(Path(QStringLiteral("keys")));
  WriteFile(UserSecretKeyFile(), QByteArray(32, 'k'));
  QFile::setPermissions(UserSecretKeyFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  try {
    SealUserSecret(QStringLiteral("pw"), "x");
    FAIL();
  } catch (const EQuarloError& E) {
    EXPECT_EQ(E.QXError(), QX_UserKeyUnusable);
  }
  // A link in the key's place is not followed.
  QFile::remove(UserSecretKeyFile());
  QFile::link(Path(QStringLiteral("target")), UserSecretKeyFile());
  EXPECT_THROW(SealUserSecret(QStringLiteral("pw"), "x"), EQuarloError);
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("target"))));
}

}  // namespace
}  // namespace doctest
