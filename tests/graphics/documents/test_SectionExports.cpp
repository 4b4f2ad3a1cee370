// The data exports of a graphic document: the two-dimensional Ungenerate file of its lines
// and polylines (features, closed polylines, page and world coordinates, the checked file
// writer), the AGS lines of its report elements through a test report, and the workbook of
// the report elements of its object frames, read back by openpyxl.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include "DocumentTestSupport.h"
#include "base/FakeDialogs.h"
#include "base/StringList.h"
#include "graphics/documents/TG_GraphicExports.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/pages/TG_Layers.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionParams.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "graphics/reports/TG_DrawReport.h"

using namespace doctest;

namespace {

// A report element: its data source, and Lines AGS lines with the running column counter.
class TGClass_DocReport : public TGClass_DrawReport {
  QUARLO_CLASS(TGClass_DocReport, TGClass_DrawReport)
 public:
  QString AGS_GetDataSource() const override { return DataSource; }
  void AGS_SetDataSource(const QString& A) override { DataSource = A; }
  void IntExportToAGS(TStringList& L, qint32& Column) override {
    for (int i = 0; i < Lines; ++i) L.Add(QStringLiteral("%1 line %2 column %3").arg(GetBasic()->ElementName()).arg(i).arg(Column++));
  }
  QString DataSource;
  int Lines = 0;

 protected:
  TGClass_DocReport() = default;
};

QStringList Text(const TStringList& L) {
  QStringList out;
  for (int i = 0; i < L.Count(); ++i) out << L[i];
  return out;
}

class GraphicExports : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterQuarloClassTable({{TGClass_DocReport::StaticClass(), QuarloNoForms, 60321}});
    options.ClipRect = TIntRect{0, 0, 2100, 2970};
    options.UsePrj = false;
  }
  TGClass_DrawPolyLine* Poly(std::initializer_list<QPoint> Pts, bool Filled, TGClass_GraphicObjects* Tree = nullptr) {
    auto* p = AddItemOf<TGClass_DrawPolyLine>(Tree ? Tree : this->Tree());
    p->GetBasic()->SetLayer(1);
    for (const QPoint& q : Pts) p->PolyPoints()->AddSimplePoint(q);
    if (Filled) p->SignOutLine()->Sign()->SignDefs()->MainSign1()->SetIndex(1);
    p->SetExtention();
    return p;
  }
  TGClass_DrawLine* Line(qint32 x, qint32 y, qint32 w, qint32 h) {
    auto* l = AddItemOf<TGClass_DrawLine>(Tree());
    l->GetBasic()->SetLayer(1);
    TGClass_GraphicBasic* b = l->GetBasic();
    b->SetXPos(x);
    b->SetYPos(y);
    b->SetXWide(w);
    b->SetYWide(h);
    l->SetExtention();
    return l;
  }
  TGClass_DocReport* Report(TGClass_GraphicGroup* G, const char* Name, int Lines) {
    auto* r = AddItemOf<TGClass_DocReport>(G->GetGroupObjects());
    r->GetBasic()->SetLayer(1);
    r->GetBasic()->SetElementName(QLatin1String(Name));
    r->DataSource = QStringLiteral("DS");
    r->Lines = Lines;
    return r;
  }
  TQL_DrawOptions options;
};

TEST_F(GraphicExports, TwoPolylinesAndALineGiveThreeFeatures) {
  Poly({{100, 200}, {300, 200}, {300, 400}}, true);  // closed: the first point again
  Add<TGClass_DrawRectangle>(50, 50, 100, 100);       // contributes nothing
  Poly({{10, 20}, {30, 45}}, false);
  auto* text = AddItemOf<TGClass_DrawText>(Tree());
  text->GetBasic()->SetLayer(1);
  text->SetElementPosition(500, 500, 200, 100);
  Line(1250, 1000, -250, 100);  // kept normalised: the start is the upper end
  TStringList lines;
  UngenerateLines(*graphic, options, lines);
  EXPECT_EQ(Text(lines).join(u'|'),
            QStringLiteral("1|100.00000 200.00000|300.00000 200.00000|300.00000 400.00000|100.00000 200.00000|END|"
                           "2|10.00000 20.00000|30.00000 45.00000|END|"
                           "3|1250.00000 1000.00000|1000.00000 1100.00000|END|END"));

  // A document without lines or polylines: only the final END.
  auto empty = TGClass_Graphic::CreateRoot();
  TStringList none;
  UngenerateLines(*empty, options, none);
  EXPECT_EQ(Text(none), QStringList{QStringLiteral("END")});
}

TEST_F(GraphicExports, WorldCoordinatesWithProjection) {
  TGClass_DrawPolyLine* p = Poly({{100, 200}, {300, 250}}, false);
  p->PolyPoints()->PointAt(0)->SetRX(4595060.25691);
  p->PolyPoints()->PointAt(0)->SetRY(-5.5);
  p->PolyPoints()->PointAt(1)->SetRX(1.25);
  p->PolyPoints()->PointAt(1)->SetRY(2);
  TGClass_DrawLine* l = Line(0, 0, 10, 10);
  l->GetBasic()->SetRXPos(10.5);
  l->GetBasic()->SetRYPos(20);
  l->GetBasic()->SetRXWide(-0.25);
  l->GetBasic()->SetRYWide(1e16);
  options.UsePrj = true;
  TStringList lines;
  UngenerateLines(*graphic, options, lines);
  EXPECT_EQ(Text(lines).join(u'|'),
            QStringLiteral("1|4595060.25691 -5.50000|1.25000 2.00000|END|2|10.50000 20.00000|10.25000 "
                           "10000000000000020.00000|END|END"));
}

TEST_F(GraphicExports, UngenerateFileIsReplacedOnlyWhenWritten) {
  Poly({{1, 2}, {3, 4}}, false);
  const QString file = Path(QStringLiteral("lines.lin"));
  EXPECT_EQ(Ungenerate(*graphic, options, file), QString());
  EXPECT_EQ(ReadFile(file), QByteArray("1\r\n1.00000 2.00000\r\n3.00000 4.00000\r\nEND\r\nEND\r\n"));
  // A target that cannot be written raises and leaves nothing behind.
  const QString missing = Path(QStringLiteral("no/such/folder/lines.lin"));
  EXPECT_THROW(Ungenerate(*graphic, options, missing), EQuarloError);
  EXPECT_FALSE(QFile::exists(missing));
}

// The three-dimensional export takes the output elements as the draw options give them:
// the lines and polylines inside groups count and are written, an element on a hidden
// layer is neither counted nor written.
TEST_F(GraphicExports, TheThreeDimensionalFilesHoldTheOutputElements) {
  TGClass_Section* section = graphic->MasterCrossNeed();
  section->SectionPoints()->AddPoint(1000, 2000, 0, 0, QString(), -1);
  section->SectionPoints()->AddPoint(1030, 2000, 0, 0, QString(), -1);
  // Page points for the draw options, world points (distance, elevation) for the section.
  const auto world = [](TGClass_DrawPolyLine* APoly, std::initializer_list<QPointF> AWorld) {
    int k = 0;
    for (const QPointF& w : AWorld) {
      APoly->PolyPoints()->PointAt(k)->SetRX(w.x());
      APoly->PolyPoints()->PointAt(k++)->SetRY(w.y());
    }
    return APoly;
  };
  auto* group = Add<TGClass_GraphicGroup>(0, 0, 1000, 1000);
  world(Poly({{100, 100}, {200, 150}, {300, 100}}, true, group->GetGroupObjects()), {{0, -500}, {1000, -600}, {2000, -500}});
  world(Poly({{100, 300}, {400, 300}}, false, group->GetGroupObjects()), {{0, -100}, {3000, -100}});
  world(Poly({{100, 400}, {400, 400}}, false, group->GetGroupObjects()), {{0, -200}, {1000, -200}});
  world(Poly({{500, 500}, {600, 600}, {700, 500}}, true), {{0, -700}, {500, -800}, {1000, -700}});
  TGClass_Layers* layers = graphic->GetGraphicLayers()->GetLayers();
  TGClass_Layer* hidden = layers->AddNewLayer(QStringLiteral("Hidden"));
  hidden->SetVisible(false);
  layers->CreateVisTab();
  world(Poly({{100, 800}, {400, 800}}, false), {{0, -300}, {3000, -300}})->GetBasic()->SetLayer(hidden->Number());

  TStringList protocol;
  const QString summary = QStringLiteral("0 of 2 lines and 0 of 2 polylines have attributes.");
  EXPECT_EQ(Ungenerate(*graphic, options, protocol, false, true, QString()), summary);
  EXPECT_EQ(protocol.Count(), 0) << "the summary only, nothing written";
  const QString file = Path(QStringLiteral("section.log"));
  EXPECT_EQ(Ungenerate(*graphic, options, protocol, true, false, file), summary);
  const auto features = [](const QByteArray& AText) {
    QStringList numbers;
    bool next = true;
    for (const QByteArray& line : AText.split('\n')) {
      const QByteArray l = line.trimmed();
      if (l.isEmpty()) continue;
      if (next && l != "END") numbers << QString::fromLatin1(l);
      next = l == "END";
    }
    return numbers;
  };
  // Each object by its place among all the objects, in the order of the output.
  EXPECT_EQ(features(ReadFile(Path(QStringLiteral("section.PLC")))), (QStringList{"1", "4"}));
  EXPECT_EQ(features(ReadFile(Path(QStringLiteral("section.LIC")))), (QStringList{"2", "3"}));
  EXPECT_TRUE(ReadFile(Path(QStringLiteral("section.LOG"))).startsWith(summary.toLatin1()));
}

TEST_F(GraphicExports, AgsDataSourceAndLines) {
  TGClass_GraphicGroup* g1 = Add<TGClass_GraphicGroup>(0, 0, 1000, 1000);
  TGClass_GraphicGroup* g2 = Add<TGClass_GraphicGroup>(0, 1000, 1000, 1000);
  TGClass_DocReport* changing = Report(g1, "LabAGSExportChangeDatasource", 3);
  TGClass_DocReport* plain = Report(g1, "Lab", 1);
  TGClass_DocReport* upper = Report(g2, "X_agsexportchangedatasource", 2);
  auto* topLevel = AddItemOf<TGClass_DocReport>(Tree());  // not inside a group: never asked
  topLevel->GetBasic()->SetLayer(1);
  topLevel->GetBasic()->SetElementName(QStringLiteral("TopAGSExportChangeDatasource"));
  topLevel->DataSource = QStringLiteral("DS");
  topLevel->Lines = 9;

  ExportAGSSetDatasource(*graphic, QStringLiteral("Q1"));
  ExportAGSSetDatasource(*graphic, QStringLiteral("Q1"));
  EXPECT_EQ(changing->DataSource, QStringLiteral("DS:Q1:Q1")) << "twice appends the suffix twice";
  EXPECT_EQ(upper->DataSource, QStringLiteral("DS:Q1:Q1")) << "letter case ignored";
  EXPECT_EQ(plain->DataSource, QStringLiteral("DS"));
  EXPECT_EQ(topLevel->DataSource, QStringLiteral("DS"));
  ExportAGSSetDatasource(*graphic, QString());
  EXPECT_EQ(changing->DataSource, QStringLiteral("DS:Q1:Q1"));

  // Six lines with one column counter over all reports; every report's data source extended.
  TStringList list;
  list.Add(QStringLiteral("earlier"));
  ExportAGS(*graphic, list, QStringLiteral("Q2"));
  EXPECT_EQ(Text(list).join(u'|'),
            QStringLiteral("earlier||LabAGSExportChangeDatasource line 0 column 0|LabAGSExportChangeDatasource line 1 "
                           "column 1|LabAGSExportChangeDatasource line 2 column 2|Lab line 0 column 3|"
                           "X_agsexportchangedatasource line 0 column 4|X_agsexportchangedatasource line 1 column 5"));
  EXPECT_EQ(plain->DataSource, QStringLiteral("DS:Q2"));
  EXPECT_EQ(topLevel->DataSource, QStringLiteral("DS"));

  // Into an empty list no leading empty line; four lines or fewer leave the list unchanged.
  TStringList fresh;
  ExportAGS(*graphic, fresh, QString());
  EXPECT_EQ(fresh.Count(), 6);
  EXPECT_EQ(fresh[0], QStringLiteral("LabAGSExportChangeDatasource line 0 column 0"));
  changing->Lines = 1;
  upper->Lines = 2;  // 1 + 1 + 2 = 4 lines
  TStringList kept;
  kept.Add(QStringLiteral("kept"));
  ExportAGS(*graphic, kept, QString());
  EXPECT_EQ(Text(kept), QStringList{QStringLiteral("kept")});
}

// The texts of column A of every worksheet of a workbook, as openpyxl reads them; null
// without openpyxl.
std::optional<QList<QStringList>> SheetColumns(const QString& AFile) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import sys, json, openpyxl\n"
                          "wb = openpyxl.load_workbook(sys.argv[1])\n"
                          "print(json.dumps([[c.value for c in ws['A']] for ws in wb.worksheets]))\n"),
           AFile});
  if (!p.waitForFinished(60000)) return std::nullopt;
  const QByteArray err = p.readAllStandardError();
  if (p.exitCode() != 0) {
    if (!err.contains("No module named")) ADD_FAILURE() << err.toStdString();
    return std::nullopt;
  }
  QList<QStringList> sheets;
  for (const QJsonValue& sheet : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
    QStringList cells;
    for (const QJsonValue& v : sheet.toArray()) cells.append(v.toString());
    sheets.append(cells);
  }
  return sheets;
}

class GraphicExcelExport : public DocumentTest {
 protected:
  // A report element of one column, its title and rows laid out.
  TGClass_DrawReport* Report(TGClass_GraphicObjects* ATree, const QString& ATitle, const QStringList& ARows) {
    auto* e = Add<TGClass_DrawReport>(100, 100, 1000, 2500, QLOT_DrawReport, ATree);
    TGClass_ReportCols* cols = e->Report()->ReportCols();
    cols->FreeAll();
    TGClass_ReportCol* col = cols->AddColumn();
    col->ColParams()->SetColumnTitle(ATitle);
    col->ColParams()->SetColumnWidth(600);
    auto grid = TGClass_GReport::CreateRoot();
    grid->Columns()->AddColumn();
    for (const QString& row : ARows) grid->ColumnCells(0)->AddCell()->SetCellText(row);
    e->LayoutGReport(grid.get());
    e->CalcDraw();
    EXPECT_TRUE(e->CanExportToExcel());
    return e;
  }
  // A single-object frame with the reports A (a1, a2) and B (b1), a plain group with C, and
  // a multi-object frame with D (d1).
  void SetUp() override {
    DocumentTest::SetUp();
    auto* single = Add<TGClass_SObjectFrame>(0, 0, 2100, 1400, QLOT_SObjectFrame);
    Report(single->GetGroupObjects(), QStringLiteral("A"), {QStringLiteral("a1"), QStringLiteral("a2")});
    Report(single->GetGroupObjects(), QStringLiteral("B"), {QStringLiteral("b1")});
    auto* group = Add<TGClass_GraphicGroup>(0, 1400, 2100, 100);
    Report(group->GetGroupObjects(), QStringLiteral("C"), {QStringLiteral("c1")});
    auto* multi = Add<TGClass_MObjectFrame>(0, 1500, 2100, 1400, QLOT_MObjectFrame);
    Report(multi->GetGroupObjects(), QStringLiteral("D"), {QStringLiteral("d1")});
  }
};

TEST_F(GraphicExcelExport, TheFramesReportsBySheetOrOneBelowTheOther) {
  const QStringList stacked{QStringLiteral("A"), QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("b1"),
                            QStringLiteral("d1")};
  struct TCase {
    qint32 Mode, LineIndex, Result;
    QList<QStringList> Sheets;
  };
  const TCase cases[] = {
      // each report on a sheet of its own, titles in row 1; the line index stays
      {1, 7, 7,
       {{QStringLiteral("A"), QStringLiteral("a1"), QStringLiteral("a2")},
        {QStringLiteral("B"), QStringLiteral("b1")},
        {QStringLiteral("D"), QStringLiteral("d1")}}},
      // from row 0 one below the other whatever the line index; the plain group's C left out
      {3, 7, 5, {stacked}},
      {2, 0, 5, {stacked}},
  };
  TFakeDialogs dialogs;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Mode);
    const QString file = Path(QStringLiteral("mode%1.xlsx").arg(c.Mode));
    EXPECT_EQ(ExportExcel(*graphic, c.Mode, nullptr, c.LineIndex, file, false), c.Result);
    const auto sheets = SheetColumns(file);
    if (!sheets) GTEST_SKIP() << "openpyxl missing";
    EXPECT_EQ(*sheets, c.Sheets);
  }
  EXPECT_TRUE(dialogs.Opened.isEmpty()) << "not shown";
  // Into a workbook of the caller's: appended at the line index, nothing written.
  TExcelAdapter workbook;
  const QString unwritten = Path(QStringLiteral("unwritten.xlsx"));
  EXPECT_EQ(ExportExcel(*graphic, 2, &workbook, 5, unwritten, true), 9);
  EXPECT_EQ(workbook.GetValue(4, 0), QString());
  EXPECT_EQ(workbook.GetValue(5, 0), QStringLiteral("a1"));
  EXPECT_EQ(workbook.GetValue(8, 0), QStringLiteral("d1"));
  EXPECT_FALSE(QFile::exists(unwritten));
  // A file that cannot be written raises.
  EXPECT_THROW(ExportExcel(*graphic, 2, nullptr, 0, Path(QStringLiteral("no/such/dir/x.xlsx")), false), EQuarloError);
}

}  // namespace
