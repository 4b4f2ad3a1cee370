// The object transfer between two SQLite project databases: TGClass_QuarloObjectTransfer
// copying 1,000 objects of one type (general data, 10 layer rows, one class-data blob and
// 5 samples of 10 measurement values each) from the source project into a project of another
// database file (the list of the 1,000 object nodes, PrepareTransfer and TransferObjects; copy
// mode, measurement values on, documents off, no conversion; the list's share is printed). Beside it, as the lower bound, sqlite3 on the source file with
// the destination attached copying the same rows in one transaction (INSERT ... SELECT per
// table: registry, general data, layers, class data, measurement registry and values).
// The source is built once with a few bulk statements; before each side the destination's
// rows are deleted (untimed) and after it every copied row is compared with its source row
// through a connection of its own (every column both files' tables have, blobs included,
// each row as often as in the source; the project id and the measuring points' INVIDs those
// of the destination project): a difference ends the program with an error.
// Paired rounds of wall time, the first side alternating; printed are the means of both sides
// and the median of the rounds' ratios transfer / sqlite3.
//
//   QT_QPA_PLATFORM=offscreen build/rel/bench/bench_object_transfer [--paired_rounds=N] [--objects=N]
// Defaults: 7 rounds, 1,000 objects.
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "BenchCopyCheck.h"
#include "BenchObjects.h"
#include "BenchServers.h"
#include "PairedRounds.h"
#include "base/EXT_INIT.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/TG_QuarloObjectTransfer.h"
#include "measurements/TG_InvTypes.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/ObjectDataClasses.h"
#include "platform/Registry.h"

namespace {
using namespace BenchObjects;
constexpr int kSamples = 5, kParameters = 10;
int gObjects = 1000;
const QString kSourceID = QStringLiteral("AB0001"), kSourceGUID = QStringLiteral("{BENCH-T1}");
const QString kDestID = QStringLiteral("EF0003"), kDestGUID = QStringLiteral("{BENCH-T2}");
const QString kInvTable = QStringLiteral("BOHPRB"), kDataType = QStringLiteral("TDM");
// What the destination's parameter numbers lie above the source's: the transfer takes the data
// type into the destination, which numbers its parameters anew, and the value rows name their
// parameter by its number there (set after the first transfer).
qint32 gParamOffset = 0;

// The investigation-type table of BOHRUNG (measuring points of type PRB) in the library,
// before a database prepares the type.
void AddInvestigationTable() {
  TGClass_ObjectTypeDefinitions* library = SystemObjectTypeDefinitions();
  TGClass_TableStructure* s = AddTestCoreStructure(*library, kInvTable, 9, 0, {});
  s->Description()->SetTab_InvestigationType(QStringLiteral("PRB"));
  library->FindObjectType(kType, false)->SetCoreTableDescriptors({kGeneral, kLayerTable, kClass, kInvTable});
}

// A large-model data type of kParameters numeric parameters, its tables made, listed by the
// investigation type PRB.
TGClass_MeasurementDataType* MakeDataType(TGClass_Database& ADatabase) {
  TGClass_MeasurementDataType* d = ADatabase.MeasurementDescription()->DataTypes()->AddDataType(kDataType);
  d->SetOptions(4);
  d->DisplayName_LocalizeStrings()->SetupNew(kDataType + QStringLiteral(" data"));
  TGClass_MeasurementParameterGroup* g = d->MeasurementParameterGroups()->AddGroup(QStringLiteral("G01"));
  for (int p = 1; p <= kParameters; ++p) {
    auto* f = AddItemOf<TGClass_FieldDef>(g->ParamDefs());
    f->SetField_Name(QStringLiteral("W%1").arg(p, 2, 10, QLatin1Char('0')));
    f->SetField_Type(QStringLiteral("N"));
    f->SetField_Len(10);
    f->SetField_Dec(3);
    f->SetField_Grp(QStringLiteral("G01"));
    f->Field_LongLocalizeStrings()->SetupNew(f->Field_Name());
    f->SetParam_ID(p);
  }
  ADatabase.MEASUREMENTS_CheckDataTypeStructures(*d);
  ADatabase.MeasurementDescription()->InvTypes()->AddInvType(QStringLiteral("PRB"), mprt_PrbReg)->AddDataType(kDataType);
  return d;
}

// Per object kSamples registry rows (SMPID object * kSamples + sample) and per sample one
// value of every parameter.
void FillMeasurements(TQXOBASDatabase& ALink, const TGClass_MeasurementDataType& ADataType) {
  const QString numbers =
      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
                     "s(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM s WHERE j < %2), "
                     "p(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM p WHERE k < %3) ")
          .arg(gObjects)
          .arg(kSamples)
          .arg(kParameters);
  const QString invid = QStringLiteral("'%1' || substr('0000' || i, -4, 4) || 'PRB001'").arg(kSourceID);
  const QString param = QStringLiteral("'%1' || substr('00000' || k, -5, 5)").arg(kDataType);
  ALink.ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_MES_MESREG (SMPID, INVID, SMPNAME, INV_TYPE, DAT_TYPE) "
                                  "%1 SELECT i * %2 + j, %3, 'S' || j, 'PRB', '%4' FROM n, s")
                       .arg(numbers)
                       .arg(kSamples)
                       .arg(invid, kDataType));
  ALink.ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_MES_%1 (INVID, SMPID, PARAM_DESC, MESVALUE) "
                                  "%2 SELECT %3, i * %4 + j, %5, j * 0.5 + k FROM n, s, p")
                       .arg(ADataType.INFO_TableTabVal(), numbers, invid, QString::number(kSamples), param));
}

int Count(TQXOBASDatabase& ALink, const QString& ASQL) {
  TStringList v;
  ALink.ReadFieldValues(ASQL, v);
  return v.Count() == 1 ? v[0].toInt() : -1;
}

struct TTable {
  QString Name;       // physical name
  QString Condition;  // the rows of a project (%1 the project id)
  int Rows;           // per copy
};

// What a copied row of ATable holds in column AColumn, as an expression over the source's row:
// the destination project's id and its measuring points' INVIDs, any other column as it is;
// the registry rows are the transfer's new registration of each object in the destination
// project: the location's INVID of the project id, the four-digit object number and "000", the
// creation date (PHYSFILE) the day of the transfer and the destination project's GUID.
QString CopiedValue(const QString& ATable, const QString& AColumn) {
  const auto is = [&](const char* AName) { return AColumn.compare(QLatin1String(AName), Qt::CaseInsensitive) == 0; };
  if (is("PRJ_ID")) return QStringLiteral("'%1'").arg(kDestID);
  if (ATable.endsWith(QLatin1String("LOCREG"), Qt::CaseInsensitive)) {
    if (is("INVID")) return QStringLiteral("'%1' || substr('0000' || LOCID, -4, 4) || '000'").arg(kDestID);
    if (is("PHYSFILE")) return QStringLiteral("'%1'").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    if (is("ProjectGUID")) return QStringLiteral("'%1'").arg(kDestGUID);
  }
  if (is("INVID")) return QStringLiteral("'%1' || substr(INVID, 7)").arg(kDestID);
  if (is("PARAM_DESC"))
    return QStringLiteral("'%1' || substr('00000' || (CAST(substr(PARAM_DESC, %2) AS INTEGER) + %3), -5, 5)")
        .arg(kDataType)
        .arg(kDataType.size() + 1)
        .arg(gParamOffset);
  return AColumn;
}

// The column names both files' tables share, as a list.
QStringList CommonColumns(TQXOBASDatabase& ASource, TQXOBASDatabase& ADestination, const QString& ATable) {
  const QSqlRecord source = ASource.NativeFDConnection().record(ATable);
  const QSqlRecord destination = ADestination.NativeFDConnection().record(ATable);
  QStringList names;
  for (int i = 0; i < destination.count(); ++i)
    if (source.indexOf(destination.fieldName(i)) >= 0) names << destination.fieldName(i);
  if (names.isEmpty()) throw std::runtime_error("a table of the copy has no columns");
  return names;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 7);
  gObjects = TakeSizeArgument(argc, argv, "objects", gObjects);
  LoadAllStringResources();
  RegisterObjectDataClasses();
  RegisterImportClasses();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  MakeLibrary();
  AddInvestigationTable();
  QTemporaryDir dir;
  const QString sourceFile = dir.filePath(QStringLiteral("source.db")), destFile = dir.filePath(QStringLiteral("other.db"));
  QFile(sourceFile).open(QIODevice::WriteOnly);
  QFile(destFile).open(QIODevice::WriteOnly);
  RegWriteString(QStringLiteral("Database"), QStringLiteral("BENCH"), QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=SQLite;Database=") + sourceFile);
  RegWriteString(QStringLiteral("Database"), QStringLiteral("OTHER"), QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=SQLite;Database=") + destFile);
  try {
    const double built = WallSeconds();
    auto source = NewDatabase(QStringLiteral("BENCH"));
    OpenWithBenchType(*source);
    InsertBenchProject(*source, kSourceID, kSourceGUID, gObjects, ClassDataBlob());
    TGClass_MeasurementDataType* dataType = MakeDataType(*source);
    TQXOBASDatabase& from = *source->QXODatabase();
    FillMeasurements(from, *dataType);
    auto destination = NewDatabase(QStringLiteral("OTHER"));
    OpenWithBenchType(*destination);
    RegisterBenchProject(*destination, kDestID, kDestGUID);
    TQXOBASDatabase& to = *destination->QXODatabase();
    printf("%d objects with %d samples of %d values built in %.0f ms\n", gObjects, kSamples, kParameters,
           (WallSeconds() - built) * 1000);
    fflush(stdout);

    const QString values = QStringLiteral("QUARLO_MES_") + dataType->INFO_TableTabVal();
    std::vector<TTable> tables;
    for (const QString& t : {QStringLiteral("LOCREG"), kGeneral, kLayerTable, kClass})
      tables.push_back({Physical(to, t), QStringLiteral("PRJ_ID = '%1'"), 0});
    tables[0].Rows = tables[1].Rows = tables[3].Rows = gObjects;
    tables[2].Rows = gObjects * kLayers;
    tables.push_back({QStringLiteral("QUARLO_MES_MESREG"), QStringLiteral("INVID LIKE '%1%'"), gObjects * kSamples});
    tables.push_back({values, QStringLiteral("INVID LIKE '%1%'"), gObjects * kSamples * kParameters});

    const auto clear = [&] {
      for (const TTable& t : tables)
        if (to.QXO_TableExists(t.Name)) to.ExecuteSQL(QStringLiteral("DELETE FROM ") + t.Name + QStringLiteral(" WHERE ") + t.Condition.arg(kDestID));
    };
    // The checking connection: the destination file with the source attached.
    QSqlDatabase reader = OpenBenchReader(QStringLiteral("DriverID=SQLite;Database=") + destFile, QStringLiteral("bench_check"));
    if (!QSqlQuery(reader).exec(QStringLiteral("ATTACH '%1' AS bench_source").arg(sourceFile)))
      throw std::runtime_error("the source was not attached to the checking connection");
    const auto checkCopied = [&](const char* ASide) {
      for (const TTable& t : tables) {
        // The transfer numbers the samples anew in the destination (SMPID): the samples are
        // compared without it, their values by the sample they belong to (its name).
        const bool valueRows = t.Name == tables.back().Name;
        const auto tableOf = [&](const char* ASchema) {
          return valueRows ? QStringLiteral("(SELECT v.*, r.SMPNAME AS BENCH_SAMPLE FROM %1.%2 v JOIN %1.QUARLO_MES_MESREG r "
                                         "ON r.SMPID = v.SMPID) AS samples")
                              .arg(QLatin1String(ASchema), t.Name)
                        : QLatin1String(ASchema) + u'.' + t.Name;
        };
        TCopiedTable copied{tableOf("main"), QStringLiteral("WHERE ") + t.Condition.arg(kDestID), tableOf("bench_source"),
                            QStringLiteral("WHERE ") + t.Condition.arg(kSourceID), {}, {}, {},
                            {QStringLiteral("LOCID"), QStringLiteral("RECID")}, t.Rows};
        QStringList columns = CommonColumns(from, to, t.Name);
        if (valueRows) columns << QStringLiteral("BENCH_SAMPLE");
        for (const QString& c : columns)
          if (c.compare(QLatin1String("GCLASSDATA"), Qt::CaseInsensitive) == 0) {
            copied.BlobColumns << c;
          } else if (c.compare(QLatin1String("SMPID"), Qt::CaseInsensitive) != 0) {
            copied.Columns << c;
            copied.SourceValues << CopiedValue(t.Name, c);
          }
        CheckCopiedTable(reader, ASide, copied);
      }
      if (Count(from, QStringLiteral("SELECT COUNT(*) FROM ") + values) != gObjects * kSamples * kParameters)
        throw std::runtime_error("the source changed");
    };

    QList<TTransferNodeObject> nodes;
    for (int i = 1; i <= gObjects; ++i) nodes << TTransferNodeObject{source.get(), kSourceID, i, ShortName(i), kType, 97};
    double listSeconds = 0;
    const auto transfer = [&] {
      const double start = WallSeconds();
      TQuarloPtr<TGClass_QuarloObjectTransfer> t = TGClass_QuarloObjectTransfer::CreateRoot();
      t->SetSettingConversionType(tcvSep1_Sep3);
      t->BuildOptionsTree(true);
      t->FDestinationDatabase = destination.get();
      t->FDestinationProjectID = kDestID;
      t->SetGUIDList();
      if (!t->AddQOMClass(nodes)) throw std::runtime_error("the objects were not listed");
      t->SetOptionChecked(t->FOptionNodeADC, false);
      t->SetOptionsState();
      listSeconds += WallSeconds() - start;
      if (!t->PrepareTransfer()) throw std::runtime_error("the preparation refused");
      t->TransferObjects();
      if (!t->Protokoll().isEmpty()) fprintf(stderr, "protocol: %s\n", qPrintable(t->Protokoll().join(u'\n')));
    };

    // The tool's script: every project row of each table into the destination's, the project
    // id and the measuring points' INVIDs of the destination project.
    const auto script = [&] {
      QByteArray s = "ATTACH '" + destFile.toUtf8() + "' AS other;\nBEGIN;\n";
      for (const TTable& t : tables) {
        const QStringList columns = CommonColumns(from, to, t.Name);
        QStringList selected;
        for (const QString& c : columns) selected << CopiedValue(t.Name, c);
        s += QStringLiteral("INSERT INTO other.%1 (%2) SELECT %3 FROM main.%1 WHERE %4;\n")
                 .arg(t.Name, columns.join(u','), selected.join(u','), t.Condition.arg(kSourceID))
                 .toUtf8();
      }
      return s + "COMMIT;\n";
    };
    const TBenchTool tool = SqliteFileTool(sourceFile);

    // One untimed pass of each side: the destination's tables made, both results checked.
    transfer();
    {
      const TGClass_MeasurementDataType* there =
          destination->MeasurementDescription()->DATATYPE_ROOT_FindDataType(kDataType);
      const TGClass_FieldDef* w = there ? there->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("W01")) : nullptr;
      if (!w) throw std::runtime_error("the transfer did not take the data type into the destination");
      gParamOffset = w->Param_ID() - dataType->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("W01"))->Param_ID();
      printf("the destination numbers the data type's parameters %d above the source\n", gParamOffset);
    }
    checkCopied("transfer");
    clear();
    const QByteArray toolScript = script();
    if (!tool(toolScript)) throw std::runtime_error("sqlite3 failed");
    checkCopied("sqlite3");
    clear();
    listSeconds = 0;

    std::vector<double> ratios;
    double transferSum = 0, toolSum = 0;
    for (int r = 0; r < rounds; ++r) {
      double tt = 0, ts = 0;
      for (int side = 0; side < 2; ++side) {
        const bool first = (side == 0) == (r % 2 == 0);
        const double start = WallSeconds();
        if (first)
          transfer();
        else if (!tool(toolScript))
          throw std::runtime_error("sqlite3 failed");
        (first ? tt : ts) = WallSeconds() - start;
        checkCopied(first ? "transfer" : "sqlite3");
        clear();
      }
      transferSum += tt;
      toolSum += ts;
      if (ts > 0) ratios.push_back(tt / ts);
      printf("round %d: transfer %.0f ms, sqlite3 %.0f ms\n", r + 1, tt * 1000, ts * 1000);
      fflush(stdout);
    }
    if (!ratios.empty()) {
      std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
      printf("object transfer of %d objects: transfer %.0f ms (of it the list %.0f ms), sqlite3 %.0f ms, means; "
             "median ratio transfer/sqlite3 %.1f over %d rounds\n",
             gObjects, transferSum * 1000 / rounds, listSeconds * 1000 / rounds, toolSum * 1000 / rounds,
             ratios[ratios.size() / 2], rounds);
    }
  } catch (const std::exception& e) {
    fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
