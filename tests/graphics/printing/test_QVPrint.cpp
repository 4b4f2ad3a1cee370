// Printing a query-view layout for the selected objects, and its workbook export.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include "base/FakeDialogs.h"
#include "base/Quarlo.Dialogs.h"
#include "graphics/documents/DocumentTestSupport.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/printing/GraphicPrintingClasses.h"
#include "graphics/printing/Quarlo.Print.h"
#include "graphics/printing/TG_QVLayouts.h"
#include "graphics/printing/TG_QVLoader.h"
#include "graphics/printing/TG_QVPrint.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "graphics/reports/TG_DrawReport.h"
#include "platform/Registry.h"

namespace doctest {
namespace {

// The preview window: what it was given, page by page.
struct TPreviewLog {
  struct TPage {
    QString Object;
    // Page and Max come with the call and count within one object; StartsAt and FolderMax are
    // copied from the graphic's page information at that moment, because the run changes it later
    // on.
    qint32 ObjectIndex, Page, Max, StartsAt, FolderMax;
    qint32 Number, Total;  // as the page texts count: in the whole run
  };
  QList<TPage> Pages;
  QStringList Calls;
  // Not owned: it belongs to the layout and has to be alive whenever a page arrives, since
  // HandlePageRendered reads the page information through it.
  TGClass_Graphic* Graphic = nullptr;
};

// Stands in for the preview window and writes its calls into a log that belongs to the test, so
// that their order can still be checked after the run has freed the window.
class TFakePreview : public IQVPrintPreview {
 public:
  explicit TFakePreview(TPreviewLog& ALog) : Log(ALog) {}
  ~TFakePreview() override { Log.Calls.append(QStringLiteral("free")); }
  void SetEnabled(bool AEnabled) override { Log.Calls.append(AEnabled ? QStringLiteral("enable") : QStringLiteral("disable")); }
  void ShowNonModal() override { Log.Calls.append(QStringLiteral("show")); }
  void HidePreview() override { Log.Calls.append(QStringLiteral("hide")); }
  void ShowModalPreview() override { Log.Calls.append(QStringLiteral("modal")); }
  void SetQOMData(IQVObjectManagerNode*, TGClass_GQResult* AObjects) override {
    Log.Calls.append(QStringLiteral("objects %1").arg(AObjects ? AObjects->Objects()->Count() : -1));
  }
  void HandlePageRendered(std::unique_ptr<QPicture> AMetafile, TQuarloPtr<TG_Quarlo>, qint32, qint32, const QString&,
                          qint32 APage, qint32 AMax, const QString& AObjectName, qint32 AObjectIndex) override {
    EXPECT_NE(AMetafile, nullptr);
    const TPageInformation& info = Log.Graphic->GetGraphicPage()->PageInformation;
    Log.Pages.append({AObjectName, AObjectIndex, APage, AMax, info.FFolderPageStartsAt, info.FFolderMaxPage,
                      info.GetPageNumber(), info.GetTotalPageCount()});
  }
  TPreviewLog& Log;
};

// Builds one folder with one layout, a ready graphic and three objects. Calculation and preview
// window are replaced, so a test steers a run through pages and valid and reads the outcome from
// log.
class QVPrintTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterGraphicPrintingClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    root = TGClass_QVLayouts::CreateRoot();
    folder = AddItemOf<TGClass_QVLayoutFolder>(root->LayoutFolders());
    folder->LayoutFolderType = qvlft_folder;
    layout = folder->AddLayout();
    layout->GGraphic = TGClass_Graphic::CreateRoot();
    layout->GGraphic->SetDescription(QStringLiteral("Log"));
    layout->GGraphicCalculated = true;
    log.Graphic = layout->GGraphic.get();
    // The slash and the colon in the second name matter to the workbook tests, where such
    // characters may not reach a file name.
    for (const char* name : {"B-1", "B/2:a", "B-3"}) {
      auto* o = AddItemOf<TGClass_GQResultObject>(root->QOMObjects()->Objects());
      o->SetVisName(QString::fromUtf8(name));
    }
    // Each object's calculation: its pages, and whether it has data.
    layout->ObjectsToGraphic = [this](TGClass_Graphic& G, TG_Quarlo*, TGClass_GQResult* AObjects, qint32 AStart, bool) {
      TPageInformation& info = G.GetGraphicPage()->PageInformation;
      // The lists are indexed by object: object 0 gets 2 pages, object 1 gets 1, object 2 gets 3.
      // An index past the end of either list gives 1.
      info.PageCount = pages.value(AStart, 1);
      info.QVPrint_ValidQOMObjects = valid.value(AStart, 1);
      return u'+' + AObjects->Objects()->Object(AStart)->VisName();
    };
    // The factory outlives the test object it captures, so TearDown must empty it. Each call gives
    // a new window that writes to the same log.
    QVPrintPreviewFactory() = [this] { return std::make_unique<TFakePreview>(log); };
    QuarloPrinter().CancelPrintPreview = false;
  }
  void TearDown() override {
    QVPrintPreviewFactory() = nullptr;
    // Assigning a fresh object drops the hooks of the derived fixtures, which capture the test
    // too; without this a later test could call into a destroyed one.
    QVExcelExport() = TQVExcelExport();
    root.reset();
    SetUserRegistry(nullptr);
  }
  // Gives the layout a report, the condition for an Excel export; without it the export ends with
  // message 3613.
  void AddReportElement() { Add(0, 0, 100, 100, QLOT_DrawReport, layout->GGraphic->GetGraphicObjects()); }

  TQuarloPtr<TGClass_QVLayouts> root;
  TGClass_QVLayoutFolder* folder = nullptr;
  TGClass_QVLayout* layout = nullptr;
  QList<qint32> pages{2, 1, 3};
  QList<qint32> valid{1, 1, 1};
  TPreviewLog log;
};

TEST_F(QVPrintTest, SingleObjectPagesRunOnFromObjectToObject) {
  QVPrint(*layout);
  QList<qint32> starts;
  for (qsizetype i = 0; i < layout->PageStartsAtPerObject->Count(); ++i)
    starts.append(qint32(layout->PageStartsAtPerObject->GetID(i)));
  // Each entry is the number of pages before that object: 0, then 0 + 2 = 2, then 2 + 1 = 3.
  EXPECT_EQ(starts, (QList<qint32>{0, 2, 3}));
  ASSERT_EQ(log.Pages.size(), 6);
  QStringList seen;
  for (const auto& p : log.Pages) {
    seen.append(QStringLiteral("%1 %2/%3 from %4 of %5").arg(p.Object).arg(p.Page).arg(p.Max).arg(p.StartsAt).arg(p.FolderMax));
  }
  EXPECT_EQ(seen, (QStringList{QStringLiteral("B-1 1/2 from 0 of 6"), QStringLiteral("B-1 2/2 from 0 of 6"),
                               QStringLiteral("B/2:a 1/1 from 2 of 6"), QStringLiteral("B-3 1/3 from 3 of 6"),
                               QStringLiteral("B-3 2/3 from 3 of 6"), QStringLiteral("B-3 3/3 from 3 of 6")}));
  EXPECT_EQ(log.Pages[3].ObjectIndex, 2);
  // The page texts number the pages of the run: 1 to 6 of 6.
  for (qsizetype i = 0; i < log.Pages.size(); ++i) {
    EXPECT_EQ(log.Pages[i].Number, i + 1);
    EXPECT_EQ(log.Pages[i].Total, 6);
  }
  // The window first appears disabled and non-modal, takes the objects, and is hidden and enabled
  // before it opens as modal. The closing free shows that it is destroyed before QVPrint returns.
  EXPECT_EQ(log.Calls, (QStringList{QStringLiteral("disable"), QStringLiteral("show"), QStringLiteral("objects 3"),
                                    QStringLiteral("hide"), QStringLiteral("enable"), QStringLiteral("modal"),
                                    QStringLiteral("enable"), QStringLiteral("free")}));
  // After the run: no folder total, the print page back at 1, no window.
  EXPECT_EQ(layout->GGraphic->GetGraphicPage()->PageInformation.FFolderMaxPage, 0);
  // With the folder total cleared, the total falls back to the page count of the object calculated
  // last, the 3 pages of B-3.
  EXPECT_EQ(layout->GGraphic->GetGraphicPage()->PageInformation.GetTotalPageCount(), 3) << "the last calculation's";
  EXPECT_EQ(layout->GGraphic->Q4_ActPrnPage, 1);
  EXPECT_EQ(layout->FDlgPrintPreview, nullptr);
}

TEST_F(QVPrintTest, ObjectsWithoutDataAndACancelLeaveTheirPagesOut) {
  valid = {1, 0, 1};
  QVExecutePrintPreviewLayout(*layout);
  QStringList objects;
  for (const auto& p : log.Pages) objects.append(p.Object);
  EXPECT_EQ(objects, (QStringList{QStringLiteral("B-1"), QStringLiteral("B-1"), QStringLiteral("B-3"),
                                  QStringLiteral("B-3"), QStringLiteral("B-3")}));
  log.Pages.clear();
  // The flag is set before the run starts, so this also requires that a run does not clear it on
  // entry.
  QuarloPrinter().CancelPrintPreview = true;
  QVExecutePrintPreviewLayout(*layout);
  EXPECT_TRUE(log.Pages.isEmpty());
  QuarloPrinter().CancelPrintPreview = false;
}

TEST_F(QVPrintTest, AFolderPreviewOfLayoutsWithoutGraphicIsEmpty) {
  // The first layout loses its graphic here and the second is added without being given one, so
  // the folder run finds nothing to draw.
  layout->GGraphic.reset();
  folder->AddLayout();
  QVExecutePrintPreviewLayoutFolder(*layout);
  EXPECT_TRUE(log.Pages.isEmpty());
  EXPECT_TRUE(log.Calls.contains(QStringLiteral("modal")));
}

// A message text without its line breaks and blanks (the dialog wraps it).
QString Plain(QString AText) { return AText.remove(QRegularExpression(QStringLiteral("\\s"))); }

struct TExportLog {
  QStringList Files;
  QList<qint32> Modes;
  QStringList Shown;
  int Dialogs = 0;
};

class QVExcelTest : public QVPrintTest {
 protected:
  void SetUp() override {
    QVPrintTest::SetUp();
    TQVExcelExport& hooks = QVExcelExport();
    // The mode is the return value and the target comes back through the reference. Here 2 puts
    // all objects into one worksheet, 3 writes a workbook per object and 0 cancels.
    hooks.OptionsDialog = [this](qint32 ACount, QString& ATarget) {
      ++exported.Dialogs;
      EXPECT_EQ(ACount, 3);
      ATarget = dialogTarget;
      return dialogMode;
    };
    // Each object's report: a title line and two lines.
    hooks.ExportExcel = [this](TGClass_Graphic&, qint32 AMode, TExcelAdapter* AWorkbook, qint32 ARow,
                               const QString& AFile) {
      exported.Modes.append(AMode);
      exported.Files.append(AFile);
      if (!AWorkbook) return 0;
      // The name is looked up through ObjectStartIndex and not through a parameter, so the export
      // must set that index before it calls for an object; otherwise the rows would carry the
      // wrong name.
      const QString name = layout->QOMObjects()->Objects()->Object(layout->ObjectStartIndex)->VisName();
      for (int i = 0; i < 3; ++i) AWorkbook->ActiveSheet().CreateCell(ARow + i, 0).SetText(name + QStringLiteral(" %1").arg(i));
      // The result is the next free row, which the export hands in for the following object: 0
      // gives 3, then 6, then 9.
      return ARow + 3;
    };
    hooks.ShowExcelFile = [this](TExcelAdapter&, const QString& AFile) { exported.Shown.append(AFile); };
  }
  TFakeDialogs dialogs;
  TExportLog exported;
  qint32 dialogMode = 2;
  QString dialogTarget;
};

TEST_F(QVExcelTest, AReportFolderShowsOnlyItsMessage) {
  // The report is there on purpose: without it the layout would also meet the condition for
  // message 3613.
  AddReportElement();
  folder->LayoutFolderType = qvlft_report;
  QVExportReportToExcel(*layout);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(Plain(dialogs.Messages[0].Text), Plain(ResStr(3614)));
  EXPECT_EQ(dialogs.Messages[0].Caption, ResStr(2438));
  EXPECT_EQ(exported.Dialogs, 0);
  EXPECT_TRUE(exported.Modes.isEmpty());
}

TEST_F(QVExcelTest, ALayoutWithoutReportsAsksForNoFile) {
  QVExportReportToExcel(*layout);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(Plain(dialogs.Messages[0].Text), Plain(ResStr(3613)));
  EXPECT_EQ(exported.Dialogs, 0);
  EXPECT_TRUE(dialogs.SaveRequests.isEmpty());
  EXPECT_TRUE(exported.Modes.isEmpty());
}

TEST_F(QVExcelTest, OneWorkbookPerObjectInAFolderWithSafeNames) {
  AddReportElement();
  dialogMode = 3;
  QDir().mkpath(Path(QStringLiteral("out")));
  // A file chosen as target stands for its folder.
  WriteFile(Path(QStringLiteral("out/chosen.xlsx")), "x");
  for (const QString& target : {Path(QStringLiteral("out")), Path(QStringLiteral("out/chosen.xlsx"))}) {
    SCOPED_TRACE(target.toStdString());
    exported = TExportLog();
    dialogTarget = target;
    QVExportReportToExcel(*layout);
    EXPECT_EQ(exported.Modes, (QList<qint32>{3, 3, 3}));
    const QString out = Path(QStringLiteral("out/"));
    // In B/2:a the slash and the colon each become an underscore, while the hyphen in the other
    // names stays.
    EXPECT_EQ(exported.Files, (QStringList{out + QStringLiteral("B-1.XLSX"), out + QStringLiteral("B_2_a.XLSX"),
                                           out + QStringLiteral("B-3.XLSX")}));
    EXPECT_TRUE(exported.Shown.isEmpty());
  }
  // Control characters and dots are replaced one for one: the tab gives one underscore, the
  // character 1 and the two dots give three. The dot before XLSX is added afterwards.
  EXPECT_EQ(QVExcelObjectFileName(QStringLiteral("/f"), QStringLiteral("a\tb\x01..c")), QStringLiteral("/f/a_b___c.XLSX"));
  // Cancelled: nothing.
  exported = TExportLog();
  dialogMode = 0;
  QVExportReportToExcel(*layout);
  EXPECT_TRUE(exported.Modes.isEmpty());
}

TEST_F(QVExcelTest, AllObjectsInOneWorksheet) {
  AddReportElement();
  dialogMode = 2;
  dialogTarget = Path(QStringLiteral("all.xlsx"));
  QVExportReportToExcel(*layout);
  EXPECT_EQ(exported.Modes, (QList<qint32>{2, 2, 2}));
  ASSERT_EQ(exported.Shown.size(), 1);
  const QString python = QStringLiteral("/usr/bin/python3");
  QProcess p;
  p.start(python, {QStringLiteral("-c"),
                   QStringLiteral("import sys, json, openpyxl\n"
                                  "wb = openpyxl.load_workbook(sys.argv[1])\n"
                                  "print(json.dumps([len(wb.worksheets)] + [c.value for c in wb.worksheets[0]['A']]))\n"),
                   exported.Shown[0]});
  ASSERT_TRUE(p.waitForFinished(60000));
  // A missing openpyxl skips the test. After another error of the script the output holds no
  // array, cells stays empty and the checks below fail.
  if (p.exitCode() != 0 && p.readAllStandardError().contains("No module named")) GTEST_SKIP() << "openpyxl missing";
  const QJsonArray cells = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
  QStringList values;
  for (qsizetype i = 1; i < cells.size(); ++i) values.append(cells[i].toString());
  EXPECT_EQ(cells[0].toInt(), 1);
  // Nine rows without a gap or an overwritten line: the objects take rows 0 to 2, 3 to 5 and 6 to
  // 8.
  EXPECT_EQ(values, (QStringList{QStringLiteral("B-1 0"), QStringLiteral("B-1 1"), QStringLiteral("B-1 2"),
                                 QStringLiteral("B/2:a 0"), QStringLiteral("B/2:a 1"), QStringLiteral("B/2:a 2"),
                                 QStringLiteral("B-3 0"), QStringLiteral("B-3 1"), QStringLiteral("B-3 2")}));
}

TEST_F(QVExcelTest, AFailingExportStillWritesTheWorkbook) {
  AddReportElement();
  dialogTarget = Path(QStringLiteral("partial.xlsx"));
  // The first object gets row 0, writes one cell and returns 1; the second gets row 1 and throws.
  // The workbook pointer is used unchecked, as mode 2 hands one in.
  QVExcelExport().ExportExcel = [](TGClass_Graphic&, qint32, TExcelAdapter* AWorkbook, qint32 ARow, const QString&) -> qint32 {
    if (ARow > 0) throw EQuarloError::CreateStr(QStringLiteral("broken"));
    AWorkbook->ActiveSheet().CreateCell(0, 0).SetText(QStringLiteral("first"));
    return 1;
  };
  // The error has to reach the caller, but not before the rows written so far are saved and the
  // file is shown.
  EXPECT_THROW(QVExportReportToExcel(*layout), EQuarloError);
  ASSERT_EQ(exported.Shown.size(), 1);
  EXPECT_TRUE(QFileInfo::exists(exported.Shown[0]));
}

// The document's own workbook export under the layout run: a single-object frame whose
// report lists the current object's two rows.
class QVWorkbookTest : public QVPrintTest {
 protected:
  void SetUp() override {
    QVPrintTest::SetUp();
    auto* frame = Add<TGClass_SObjectFrame>(0, 0, 2100, 2970, QLOT_SObjectFrame, layout->GGraphic->GetGraphicObjects());
    report = Add<TGClass_DrawReport>(100, 100, 1000, 2500, QLOT_DrawReport, frame->GetGroupObjects());
    TGClass_ReportCols* cols = report->Report()->ReportCols();
    // Columns that a new report may bring along are removed, so the object names land in column A,
    // which Sheets reads.
    cols->FreeAll();
    TGClass_ReportCol* col = cols->AddColumn();
    col->ColParams()->SetColumnTitle(QStringLiteral("Object"));
    col->ColParams()->SetColumnWidth(600);
    layout->ObjectsToGraphic = [this](TGClass_Graphic&, TG_Quarlo*, TGClass_GQResult* AObjects, qint32 AStart, bool) {
      const QString name = AObjects->Objects()->Object(AStart)->VisName();
      auto grid = TGClass_GReport::CreateRoot();
      grid->Columns()->AddColumn();
      for (int i = 1; i <= 2; ++i) grid->ColumnCells(0)->AddCell()->SetCellText(name + QStringLiteral(" row %1").arg(i));
      report->LayoutGReport(grid.get());
      report->CalcDraw();
      return u'+' + name;
    };
    // Of the export hooks just the dialog is replaced; ExportExcel is left as it is, so the
    // built-in export writes real files.
    QVExcelExport().OptionsDialog = [this](qint32, QString& ATarget) {
      ATarget = target;
      return mode;
    };
  }
  // Column A of each worksheet of the file, read by openpyxl; empty without it.
  QList<QStringList> Sheets(const QString& AFile) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, json, openpyxl\n"
                            "wb = openpyxl.load_workbook(sys.argv[1])\n"
                            "print(json.dumps([[c.value for c in ws['A']] for ws in wb.worksheets]))\n"),
             AFile});
    EXPECT_TRUE(p.waitForFinished(60000));
    if (p.exitCode() != 0) {
      const QByteArray err = p.readAllStandardError();
      // An error other than a missing module is reported as a failure; the empty result alone
      // would look like a missing openpyxl and the caller would skip.
      if (!err.contains("No module named")) ADD_FAILURE() << AFile.toStdString() << ": " << err.toStdString();
      return {};
    }
    QList<QStringList> sheets;
    for (const QJsonValue& sheet : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
      QStringList cells;
      for (const QJsonValue& v : sheet.toArray()) cells.append(v.toString());
      sheets.append(cells);
    }
    return sheets;
  }
  TGClass_DrawReport* report = nullptr;
  TFakeDialogs dialogs;
  qint32 mode = 2;
  QString target;
};

TEST_F(QVWorkbookTest, EveryObjectsReportInOneWorksheetOrAWorkbookEach) {
  target = Path(QStringLiteral("all.xlsx"));
  QVExportReportToExcel(*layout);
  auto rows = [](const char* AName) {
    return QStringList{QString::fromUtf8(AName) + QStringLiteral(" row 1"), QString::fromUtf8(AName) + QStringLiteral(" row 2")};
  };
  const QList<QStringList> all = Sheets(target);
  if (all.isEmpty()) GTEST_SKIP() << "openpyxl missing";
  // The heading appears once and the rows of the objects follow it directly: 1 + 3 x 2 = 7 cells.
  EXPECT_EQ(all, (QList<QStringList>{QStringList{QStringLiteral("Object")} + rows("B-1") + rows("B/2:a") + rows("B-3")}));

  mode = 3;
  target = Path(QStringLiteral("each"));
  QDir().mkpath(target);
  QVExportReportToExcel(*layout);
  const QString each = Path(QStringLiteral("each/"));
  // The list is sorted by name, and the hyphen sorts before the underscore, so B_2_a comes last.
  EXPECT_EQ(QDir(target).entryList(QDir::Files), (QStringList{QStringLiteral("B-1.XLSX"), QStringLiteral("B-3.XLSX"),
                                                                QStringLiteral("B_2_a.XLSX")}));
  EXPECT_EQ(Sheets(each + QStringLiteral("B_2_a.XLSX")), (QList<QStringList>{QStringList{QStringLiteral("Object")} + rows("B/2:a")}));
  EXPECT_EQ(Sheets(each + QStringLiteral("B-3.XLSX")), (QList<QStringList>{QStringList{QStringLiteral("Object")} + rows("B-3")}));
}

}  // namespace
}  // namespace doctest
