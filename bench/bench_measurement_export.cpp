// The measurement-data export and the shape-file export on 100,000 records of 15 columns:
// the measurement export writing its workbook (100 measuring points of 1,000 records, the
// database a double) beside libxlsxwriter writing the same 15 columns directly, and the
// shape-file export writing a layer of 100,000 points beside ogr2ogr converting a GeoPackage
// of the same points into a shape file. Paired rounds give the two ratios in the same run.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

#include "BenchChecks.h"
#include "PairedRounds.h"
#include "exchange/publication/PublicationClasses.h"
#include "tests/exchange/publication/PublicationTestNode.h"
#include "exchange/publication/TG_MesExport.h"
#include "exchange/publication/TG_SHPExport.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/tools/EGISFormatConverter.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// The static makes the environment be read once, on the first call, so the records built, the
// counts checked and the counters shown agree for the whole run. The shape side uses this number
// as it is; the measurement side spreads it over the measuring points.
int Records() {
  static const int n = qEnvironmentVariableIsSet("BENCH_MEASUREMENT_ROWS")
                           ? qEnvironmentVariableIntValue("BENCH_MEASUREMENT_ROWS")
                           : 100000;
  return n;
}
constexpr int kPoints = 100;
constexpr int kColumns = 15;

// Two digits with a leading zero, "C00" to "C14", short enough for the ten characters a dBASE
// field name may have.
QString Column(int c) { return QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0')); }
// Columns 0, 3, 6, 9 and 12 are texts, the other ten are numbers. The tables, the direct writer
// and the known rows of the check ask here, so the pattern can be changed in this one place.
bool Numeric(int c) { return c % 3 != 0; }

// The records of one measuring point: INVID, then the 15 columns (texts and numbers).
TQuarloPtr<TGClass_Table> PointRecords(const QString& AINVID, int ACount) {
  TQuarloPtr<TGClass_Table> t = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* f = t->TableStructure()->FieldDefs();
  f->AddTextFieldDef(QStringLiteral("INVID"), 20, QStringLiteral("INVID"));
  for (int c = 0; c < kColumns; ++c) {
    // The largest number at 100,000 records is 99999 * 0.125 + 14 = 12513.875, nine characters of
    // the twelve. Steps of 1/8 are exact in binary and in three decimals, so values read back can
    // be compared without a tolerance.
    if (Numeric(c)) f->AddField(Column(c), QStringLiteral("N"), 12, 3);
    else f->AddTextFieldDef(Column(c), 20, Column(c));
  }
  for (int r = 0; r < ACount; ++r) {
    TGClass_Record* rec = t->AppendRecord();
    rec->SetValue(0, AINVID);
    // Field 0 holds INVID, so column c is stored at index c + 1; DirectPass reads with the same
    // shift.
    for (int c = 0; c < kColumns; ++c)
      rec->SetValue(c + 1, Numeric(c) ? QString::number(r * 0.125 + c, 'f', 3) : QStringLiteral("R%1 C%2").arg(r).arg(c));
  }
  return t;
}

// The input of all four passes, built once. Mes and Shp point to items added to Methods, Node
// points to Query, and the hooks below capture this, so the object must stay at its address and
// must not be copied.
struct TBenchData {
  QTemporaryDir Dir;
  TQuarloPtr<TGClass_MeasurementDataType> Type;
  TQuarloPtr<TGClass_PublicationMethods> Methods;
  TGClass_PublicationMethodExportMES* Mes = nullptr;
  TGClass_PublicationMethodExportSHP* Shp = nullptr;
  TQuarloPtr<TGClass_GQQuery> Query;
  TTestNode Node = TTestNode::Plain(QOM_MesQueryNodeID, pnk_MesQuery);

  std::vector<TQuarloPtr<TGClass_Table>> PointTables;
  TQuarloPtr<TGClass_Table> Points;
  TGISViewer Viewer;
  QString GeoPackage;

  TBenchData() {
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    Type = TGClass_MeasurementDataType::CreateRoot();
    Type->SetDescriptor(QStringLiteral("WATER"));
    Methods = TGClass_PublicationMethods::CreateRoot();
    Mes = AddItemOf<TGClass_PublicationMethodExportMES>(Methods.get());
    Mes->SetDataTypeDescriptor(QStringLiteral("WATER"));
    Mes->SetOutputFormat(meff_Excel);
    Mes->SetExportObjectFields(0);
    Mes->ExportOptions_Excel()->SetStartExcel(false);
    // MesExportPass and CheckExports look for the workbook under this same name.
    Mes->ExportOptions_Excel()->SetOutFileName(Dir.filePath(QStringLiteral("mes.xlsx")));
    Query = TGClass_GQQuery::CreateRoot();
    Node.Query = Query.get();
    Mes->QOMClass = &Node;
    // Rounded down, and at least one: 100,000 records give 1,000 a point, while 1,050 would give
    // 10 a point, 1,000 in all. A multiple of kPoints keeps the measurement and shape sides
    // equally large.
    const int perPoint = std::max(1, Records() / kPoints);
    for (int p = 0; p < kPoints; ++p) {
      // The four digits after "P00001" carry the point's number: p = 99 gives "P00001" "0100"
      // "000001". The records hook below finds its table by them, so their place and width must
      // not change.
      const QString invid = QStringLiteral("P00001%1").arg(p + 1, 4, 10, QLatin1Char('0')) + QStringLiteral("000001");
      Query->QueryResult()->Objects()->AddLocationObject(invid, QStringLiteral("MP %1").arg(p + 1));
      PointTables.push_back(PointRecords(invid, perPoint));
    }
    // The result was filled by hand above, so the query is marked as executed.
    Query->Executed = true;
    // These hooks stand in for the database. There is one data type, so it is returned whatever
    // descriptor is asked for.
    Mes->Source.DataType = [this](const QString&) -> const TGClass_MeasurementDataType* { return Type.get(); };
    Mes->Source.RegType = [](const QString&) { return mprt_LocReg; };
    Mes->Source.Structure = [](const QString&) { return TGClass_Table::CreateRoot(); };
    Mes->Source.Records = [this](const TGClass_MeasurementDataType&, const QString& AINVID, const TGClass_Selectors*) {
      // The reverse of the numbering above: "P000010100000001" gives "0100", thus 100 - 1 = table
      // 99.
      const int p = AINVID.mid(6, 4).toInt() - 1;
      // The caller gets a copy, so the stored tables remain unchanged for the next pass and for
      // DirectPass. The copying counts in the export's time.
      return QuarloPtrCast<TGClass_Table>(PointTables[p]->CreateRootClassCopy());
    };
    Mes->Source.Row = [](const QString&, const QString&, const QString&) { return QStringList(); };

    // The points: one row per record, its coordinates and the 15 columns.
    Points = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* f = Points->TableStructure()->FieldDefs();
    f->AddDoubleFieldDef(QStringLiteral("XCOORD"));
    f->AddDoubleFieldDef(QStringLiteral("YCOORD"));
    f->AddIntFieldDef(QStringLiteral("EPSG"));
    for (int c = 0; c < kColumns; ++c) {
      if (Numeric(c)) f->AddField(Column(c), QStringLiteral("N"), 12, 3);
      else f->AddTextFieldDef(Column(c), 20, Column(c));
    }
    for (int r = 0; r < Records(); ++r) {
      // A grid 1,000 points wide; the integer division gives the line. Record 1,234 lies at 500000
      // + 234 * 10.5 = 502457 and 5600000 + 1 * 10.25 = 5600010.25.
      TGClass_Record* rec = Points->AppendRecord();
      rec->SetValueReal(0, 500000 + (r % 1000) * 10.5);
      rec->SetValueReal(1, 5600000 + (r / 1000) * 10.25);
      rec->SetValueInt(2, 25832);
      // Three fields precede the columns here, hence c + 3 instead of the c + 1 of the measuring
      // points.
      for (int c = 0; c < kColumns; ++c)
        rec->SetValue(c + 3, Numeric(c) ? QString::number(r * 0.125 + c, 'f', 3) : QStringLiteral("R%1 C%2").arg(r).arg(c));
    }
    Shp = AddItemOf<TGClass_PublicationMethodExportSHP>(Methods.get());
    Shp->QOMClass = &Node;
    // Builds the layer straight from the Points table, in the EPSG code its rows carry. The layer
    // is added to the map's own list and only its pointer is returned.
    Shp->QueryLayerBuilder = [this](TGClass_EGIS_Map& AMap, IQuarloPublicationNode&) -> TGClass_EGIS_LayerElementar* {
      AMap.MapSettings()->SetEPSGCode(25832);
      auto* layer = AddItemOf<TGClass_EGIS_LayerQuery>(AMap.EGIS_Layers());
      layer->SetForeignTable(Points.get());
      layer->SetLayerEPSGCode(25832);
      layer->BuildLayer(UseCompleteLoading);
      return layer;
    };
    Shp->SetProduceModeValue(prod_Points);
    // Node and builder must be set before this call. The layer it leaves in ResultLayer is the
    // source of the GeoPackage, so ogr2ogr later converts the same points the export writes.
    Shp->CreateLayer(&Viewer);
    GeoPackage = Dir.filePath(QStringLiteral("points.gpkg"));
    QString gpkg = GeoPackage;
    ExportLayerToFile(*Shp->ResultLayer->AsVectorLayer(), GISExportSHP, gpkg, 0);
  }
};

// Built on the first call, which comes from CheckExports, so the setup falls outside every timing.
// The application object, the registered classes and the string resources must exist by then.
TBenchData& Data() {
  static TBenchData data;
  return data;
}

qint64 MesExportPass() {
  Data().Mes->Execute();
  return QFileInfo(Data().Dir.filePath(QStringLiteral("mes.xlsx"))).size();
}

qint64 DirectPass() {
  const QByteArray file = QFile::encodeName(Data().Dir.filePath(QStringLiteral("direct.xlsx")));
  lxw_workbook* book = workbook_new(file.constData());
  lxw_worksheet* sheet = workbook_add_worksheet(book, "WATER");
  // No caption row: the export writes none (until 3 Jan 2027 this side wrote one).
  lxw_row_t row = 0;
  // The row number runs on across the tables: with 1,000 records a point, record 5 of table 2 goes
  // to row 2005, counted from zero.
  for (const TQuarloPtr<TGClass_Table>& t : Data().PointTables)
    for (int r = 0; r < t->RecordCount(); ++r, ++row) {
      const TGClass_Record* rec = t->GetRecord(r);
      for (int c = 0; c < kColumns; ++c) {
        if (Numeric(c)) worksheet_write_number(sheet, row, lxw_col_t(c), rec->GetValueReal(c + 1), nullptr);
        else worksheet_write_string(sheet, row, lxw_col_t(c), rec->GetValue(c + 1).toUtf8().constData(), nullptr);
      }
    }
  // Closing writes the file and frees the workbook, so the size can be read only afterwards.
  workbook_close(book);
  return QFileInfo(QString::fromLocal8Bit(file)).size();
}

qint64 ShapePass() {
  // The target file is handed over through the parameters of the owning Methods and cleared after
  // the run, so that no later export picks it up.
  Data().Methods->AutomationParams = QStringLiteral("FileName=") + Data().Dir.filePath(QStringLiteral("export.shp"));
  Data().Shp->Execute();
  Data().Methods->AutomationParams.clear();
  return QFileInfo(Data().Dir.filePath(QStringLiteral("export.dbf"))).size();
}

qint64 Ogr2ogrPass() {
  const QString out = Data().Dir.filePath(QStringLiteral("ogr.shp"));
  QProcess p;
  // From the second pass on the output already exists, and ogr2ogr needs "-overwrite" to replace
  // it. The start of the process is part of this side's time.
  p.start(QStringLiteral("ogr2ogr"), {QStringLiteral("-overwrite"), QStringLiteral("-f"), QStringLiteral("ESRI Shapefile"), out,
                                      Data().GeoPackage});
  p.waitForFinished(600000);
  return QFileInfo(Data().Dir.filePath(QStringLiteral("ogr.dbf"))).size();
}

// The check of the timed passes, run before any benchmark whatever the filter: the
// measurement export's workbook and the directly written one, read back by GDAL, hold the
// same cells (every record's 15 columns as stored, no caption row), and
// the shape file the export writes holds the same points and attributes as ogr2ogr's, both
// read back by GDAL with their coordinates.
void CheckExports() {
  MesExportPass();
  DirectPass();
  ShapePass();
  Ogr2ogrPass();
  std::vector<QStringList> known;
  for (const TQuarloPtr<TGClass_Table>& t : Data().PointTables)
    for (int r = 0; r < t->RecordCount(); ++r) {
      QStringList row;
      // Calculated anew from the formulas, not read from the tables, with r starting again at each
      // point: r = 8, c = 1 gives "2.000".
      for (int c = 0; c < kColumns; ++c)
        row << (Numeric(c) ? QString::number(r * 0.125 + c, 'f', 3) : QStringLiteral("R%1 C%2").arg(r).arg(c));
      known.push_back(row);
    }
  const std::vector<QStringList> mes = BenchSheetRowsByGdal("the measurement export", Data().Dir.filePath(QStringLiteral("mes.xlsx")));
  const std::vector<QStringList> direct = BenchSheetRowsByGdal("the direct writing", Data().Dir.filePath(QStringLiteral("direct.xlsx")));
  // Makes GDAL's CSV output carry X and Y as columns, so the comparison covers the positions as
  // well as the attributes.
  const QStringList xy{QStringLiteral("-lco"), QStringLiteral("GEOMETRY=AS_XY")};
  const std::vector<QStringList> shape = BenchRowsByGdal("the shape export", Data().Dir.filePath(QStringLiteral("export.shp")), xy);
  const std::vector<QStringList> ogr = BenchRowsByGdal("ogr2ogr's shape file", Data().Dir.filePath(QStringLiteral("ogr.shp")), xy);
  // The direct workbook is held against the known rows first; only then can it serve as the
  // measure for the export's workbook.
  if (BenchCheckFailedFlag() || !BenchCheckSameCells("the directly written workbook as GDAL reads it", direct, known) ||
      !BenchCheckSameCells("the measurement export's workbook against the directly written one", mes, direct))
    return;
  // The two shape files are compared only with each other, so the count ties them to the number of
  // records asked for.
  if (BenchCheckEqual("the shape export's points", int(shape.size()), Records()))
    BenchCheckSameCells("the shape export's points and attributes against ogr2ogr's", shape, ogr);
}

void BM_MeasurementExportXLSX(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MesExportPass());
  state.counters["rows"] = Records();
}
void BM_LibxlsxwriterDirect(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DirectPass());
}
void BM_ShapeExport(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ShapePass());
  state.counters["points"] = Records();
}
void BM_Ogr2ogrFromGeoPackage(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Ogr2ogrPass());
}

}  // namespace

BENCHMARK(BM_MeasurementExportXLSX)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LibxlsxwriterDirect)->Unit(benchmark::kMillisecond)->Iterations(2);
// Real time, because the work of ogr2ogr runs in another process and would not show in this one's
// CPU time; the export is measured alike.
BENCHMARK(BM_ShapeExport)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Ogr2ogrFromGeoPackage)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int main(int argc, char** argv) {
  // Qt reads the platform when the application object is made, so this must come first; no display
  // is needed then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Taken out of the arguments before the benchmark library sees them, since it would report the
  // flag as unrecognized.
  const int rounds = TakePairedRoundsArgument(argc, argv, 3);
  QGuiApplication app(argc, argv);
  RegisterPublicationClasses();
  LoadAllStringResources();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CheckExports();
  if (BenchCheckFailedFlag()) return BenchExitStatus();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (rounds > 0) {
    // PairedRatio takes the reference side first, PairedWallRatio below the side of the numerator
    // first; swapped arguments would print the inverse ratio.
    std::printf("%-55s = %.2f\n", "measurement export XLSX / libxlsxwriter (paired)", PairedRatio(rounds, DirectPass, MesExportPass));
    std::printf("%-55s = %.2f\n", "shape export / ogr2ogr from GeoPackage (paired, wall)",
                PairedWallRatio(rounds, ShapePass, Ogr2ogrPass));
  }
  return BenchExitStatus();
}
