// A 50 MB PDF stored zipped in the database, read back and compared, on SQLite (a file) and
// PostgreSQL, beside the same work done by the command-line tools into the same table:
// sqlite3 with readfile() and psql with pg_read_binary_file() insert the zip archive's bytes
// and compare the stored blob with the file. Paired rounds of wall time (each round runs both
// sides in turn, the first alternating); printed per round are seconds and peak memory, at
// the end the median of the rounds' ratios.
//
// The system's pass: the document's bytes are read from the file, zipped (one deflated entry),
// added (data row, the blob, its verifying read-back, link row: one transaction), then read back
// as an item, its blob read and unzipped, and compared with the file's bytes. Its storage part
// alone (the same archive the tools store: added with its verifying read-back, read back,
// compared) is paired with the tool, so that the ratio compares the database layer with the
// tool and not the deflate.
//
// Peak memory: of this process, the growth of its resident high-water mark over the pass
// (reset before each pass through /proc/self/clear_refs); of the tool, its maximum resident
// size as GNU time reports it (sqlite3 does the work in its own process; for PostgreSQL the
// server's memory is not seen, only psql's).
//
// The check, before the rounds: the blob a full pass of the system stored, read out by the
// server's own tool (sqlite3, psql: its bytes as hex) and unpacked by unzip, is the document;
// a difference ends the program with status 1.
//
//   source scripts/db-servers.sh; quarlo_db_start; build/release/bench/bench_documents; quarlo_db_stop
// Without QUARLO_TEST_PG the PostgreSQL pair is skipped. --paired_rounds=N sets the rounds (3),
// --megabytes=N the document's size (50).
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "BenchChecks.h"
#include "BenchServers.h"
#include "BenchTools.h"
#include "PairedRounds.h"
#include "base/EXT_INIT.h"
#include "database/TG_DatabaseSettings.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "project/ProjectClasses.h"
#include "project/TG_Database.h"

namespace {
constexpr qint32 kToolID = 900000;
const QString kINVID = QStringLiteral("PRJ0010001ABC000");

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A PDF-like document of AMegabytes MiB: text streams between blocks of random bytes (the
// images and fonts that are compressed already), so that deflate saves about half.
QByteArray MakeDocument(int AMegabytes) {
  QByteArray d("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n");
  const qsizetype size = qsizetype(AMegabytes) * 1024 * 1024;
  d.reserve(size);
  quint64 x = 0x9E3779B97F4A7C15ull;
  int object = 1;
  while (d.size() < size) {
    d += QByteArrayLiteral("\n") + QByteArray::number(object++) + " 0 obj\n<< /Length 4096 >>\nstream\n";
    for (int line = 0; line < 40; ++line)
      d += "BT /F1 10 Tf 72 " + QByteArray::number(700 - line * 12) + " Td (Bohrprofil " +
           QByteArray::number(object) + " Schicht " + QByteArray::number(line) + ") Tj ET\n";
    for (int i = 0; i < 3000 && d.size() < size; ++i) {
      x ^= x << 13, x ^= x >> 7, x ^= x << 17;
      d += char(x & 0xFF);
    }
    d += "\nendstream\nendobj\n";
  }
  d.truncate(size);
  return d;
}

// The program with its standard input from AInput and its output into AOutput; the
// program's maximum resident size in KiB into AMaxKiB, through GNU time (a child forked from
// this process would count this process's pages as its own), 0 without it. False when it did
// not end with 0.
bool RunMeasured(const QStringList& AProgram, const QString& AInput, const QString& AOutput, qint64& AMaxKiB) {
  const QString timeTool = QStringLiteral("/usr/bin/time"), memory = AOutput + QStringLiteral(".kib");
  const bool measured = QFileInfo::exists(timeTool);
  QStringList program = AProgram;
  if (measured) program = QStringList{timeTool, QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), memory} + AProgram;
  std::vector<QByteArray> args;
  for (const QString& a : program) args.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const QByteArray in = QFile::encodeName(AInput), out = QFile::encodeName(AOutput);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const int fi = open(in.constData(), O_RDONLY), fo = open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fi < 0 || fo < 0) _exit(126);
    dup2(fi, 0), dup2(fo, 1);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  AMaxKiB = 0;
  QFile kib(memory);
  if (measured && kib.open(QIODevice::ReadOnly)) AMaxKiB = kib.readAll().trimmed().split('\n').last().toLongLong();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct TSide {
  double Seconds = 0;
  qint64 PeakKiB = 0;
};

struct TServer {
  const char* Name;
  QString Connection;
  // The tool's command line (reading its script on standard input).
  QStringList Tool;
  // The tool's script: insert the archive file's bytes as row kToolID, then print 1 when the
  // stored blob equals the file.
  std::function<QByteArray(const QString& AArchiveFile, qint64 AArchiveSize)> Script;
  // The server's SQL for a blob's bytes as hex ("%1" the column).
  QString Hex;
};

class TDocumentBench {
 public:
  TDocumentBench(const TServer& AServer, const QString& AFolder, const QString& APdfFile, const QByteArray& APdf,
                 const QString& AArchiveFile, const QByteArray& AArchive)
      : FServer(AServer), FFolder(AFolder), FPdfFile(APdfFile), FPdf(APdf), FArchiveFile(AArchiveFile), FArchive(AArchive) {
    RegWriteString(QStringLiteral("Database"), QStringLiteral("BENCH"), QStringLiteral("FireDACConnection"),
                   AServer.Connection);
    FDB = TGClass_Database::CreateRoot();
    FDB->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("BENCH"));
    FDB->QXODatabase()->DatabaseSettings()->SetUserRegistry(true);
    if (!FDB->QuarloOpen(true, QString(), false)) throw std::runtime_error("the empty database did not open");
    FDB->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    FTable = FDB->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("ADC_ADCDATA"));
    FScriptFile = AFolder + QStringLiteral("/script.sql");
    QFile script(FScriptFile);
    if (!script.open(QIODevice::WriteOnly) || script.write(AServer.Script(AArchiveFile, AArchive.size())) < 0)
      throw std::runtime_error("the tool's script was not written");
  }

  // Zipped, added, read back, unzipped and compared with the file.
  TSide Full(double& AZip, double& AStore, double& ARead) {
    qint64 base = 0;
    double start = 0;
    TQuarloPtr<TGClass_DocumentItem> item = Begin(FPdfFile, base, start);
    const double zip = WallSeconds();
    item->ZipData();
    const double store = WallSeconds();
    FDB->DOCUMENTS_AddDocument(*item, true);
    const qint32 id = item->ADC_ID();
    FLastID = id;
    item.reset();
    const double read = WallSeconds();
    TQuarloPtr<TGClass_DocumentItem> back = FDB->DOCUMENTS_ReadDocumentItem(id);
    FDB->DOCUMENTS_ReadDocumentData(*back, true);
    const bool same = back->ADC_DATA->Bytes() == FPdf;
    const double end = WallSeconds();
    TSide side{end - start, BenchStatusKiB("VmHWM:") - base};
    if (!same) throw std::runtime_error("the document read back differs");
    AZip = store - zip;
    AStore = read - store;
    ARead = end - read;
    return side;
  }

  // The archive the tools store: added with its verifying read-back, read back, compared.
  TSide Storage() {
    qint64 base = 0;
    double start = 0;
    TQuarloPtr<TGClass_DocumentItem> item = Begin(FArchiveFile, base, start);
    item->SetADC_SIZE(qint32(item->ADC_DATA->Size()));
    item->SetDataCompressed(true);
    FDB->DOCUMENTS_AddDocument(*item, true);
    const qint32 id = item->ADC_ID();
    item.reset();
    TQuarloPtr<TGClass_DocumentItem> back = FDB->DOCUMENTS_ReadDocumentItem(id);
    FDB->DOCUMENTS_ReadDocumentData(*back, false);
    const bool same = back->ADC_DATA->Bytes() == FArchive;
    TSide side{WallSeconds() - start, BenchStatusKiB("VmHWM:") - base};
    if (!same) throw std::runtime_error("the archive read back differs");
    return side;
  }

  // The check (see the head of the file) of the blob the last full pass stored.
  void CheckStoredByTool() {
    const QString script = FFolder + QStringLiteral("/read.sql"), output = FFolder + QStringLiteral("/read.out"),
                  zip = FFolder + QStringLiteral("/stored.zip");
    QFile sql(script);
    if (!sql.open(QIODevice::WriteOnly) ||
        sql.write(QStringLiteral("SELECT %1 FROM %2 WHERE ADC_ID = %3;\n")
                      .arg(FServer.Hex.arg(QStringLiteral("ADC_DATA")), FTable)
                      .arg(FLastID)
                      .toUtf8()) < 0) {
      BenchCheckFailed(std::string(FServer.Name) + ": the tool's script was not written");
      return;
    }
    sql.close();
    qint64 kib = 0;
    QFile out(output), stored(zip);
    if (!RunMeasured(FServer.Tool, script, output, kib) || !out.open(QIODevice::ReadOnly) ||
        !stored.open(QIODevice::WriteOnly) || stored.write(QByteArray::fromHex(out.readAll().trimmed())) < 0) {
      BenchCheckFailed(std::string(FServer.Name) + ": the tool did not read the stored blob");
      return;
    }
    stored.close();
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip});
    const bool ran = unzip.waitForFinished(600000) && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
    const QByteArray unpacked = unzip.readAllStandardOutput();
    if (!ran) {
      BenchCheckFailed(std::string(FServer.Name) + ": unzip could not unpack the stored blob: " +
                       unzip.readAllStandardError().trimmed().toStdString());
      return;
    }
    if (BenchCheckEqual(std::string(FServer.Name) + ": the size of the stored document as unzip unpacks it",
                        unpacked.size(), FPdf.size()) &&
        BenchCheckEqual(std::string(FServer.Name) + ": the stored document as unzip unpacks it equals the file",
                        unpacked == FPdf, true))
      printf("%s: checked: the stored blob, read by the tool and unpacked by unzip, is the document (%lld bytes)\n",
             FServer.Name, static_cast<long long>(unpacked.size()));
  }

  TSide Tool() {
    Clear();
    const QString output = FFolder + QStringLiteral("/tool.out");
    TSide side;
    const double start = WallSeconds();
    const bool ok = RunMeasured(FServer.Tool, FScriptFile, output, side.PeakKiB);
    side.Seconds = WallSeconds() - start;
    QFile out(output);
    out.open(QIODevice::ReadOnly);
    const QByteArray answer = out.readAll().trimmed();
    if (!ok || !(answer == "1" || answer == "t")) {
      fprintf(stderr, "%s tool: %s\n", FServer.Name, answer.left(200).constData());
      throw std::runtime_error("the tool's store or compare failed");
    }
    return side;
  }

 private:
  // The start of a pass of the system: no rows left (untimed), the peak reset, then the
  // clock started and a new item holding the file's bytes.
  TQuarloPtr<TGClass_DocumentItem> Begin(const QString& AFile, qint64& ABase, double& AStart) {
    Clear();
    BenchResetPeak();
    ABase = BenchStatusKiB("VmRSS:");
    AStart = WallSeconds();
    TQuarloPtr<TGClass_DocumentItem> item = NewItem();
    item->ADC_DATA = std::make_unique<TQuarloStream>();
    item->ADC_DATA->LoadFromFile(AFile);
    return item;
  }
  TQuarloPtr<TGClass_DocumentItem> NewItem() const {
    TQuarloPtr<TGClass_DocumentItem> item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(QStringLiteral("PDF"));
    item->SetADC_NAME(QStringLiteral("plan"));
    item->SetADC_DATETIME(45000.5);
    item->SetADCLink_PRJID(kINVID.left(6));
    item->SetADCLink_INVID(kINVID);
    return item;
  }
  // Untimed: no document rows left from the pass before.
  void Clear() {
    FDB->QXODatabase()->ExecuteSQL(QStringLiteral("DELETE FROM ") + FTable);
    FDB->QXODatabase()->ExecuteSQL(QStringLiteral("DELETE FROM ") +
                                   FDB->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("ADC_ADCLINK")));
  }

  const TServer& FServer;
  QString FFolder, FPdfFile;
  const QByteArray& FPdf;
  QString FArchiveFile;
  const QByteArray& FArchive;
  QString FTable, FScriptFile;
  qint32 FLastID = 0;
  TQuarloPtr<TGClass_Database> FDB;
};

double Median(std::vector<double> AValues) {
  if (AValues.empty()) return 0;
  std::nth_element(AValues.begin(), AValues.begin() + std::ptrdiff_t(AValues.size() / 2), AValues.end());
  return AValues[AValues.size() / 2];
}

void RunServer(const TServer& AServer, const QString& AFolder, const QString& APdfFile, const QByteArray& APdf,
               const QString& AArchiveFile, const QByteArray& AArchive, int ARounds) {
  TDocumentBench bench(AServer, AFolder, APdfFile, APdf, AArchiveFile, AArchive);
  double zip = 0, store = 0, read = 0;
  // One untimed pass of each: tables, caches and both sides' results checked.
  bench.Full(zip, store, read);
  bench.CheckStoredByTool();
  if (BenchCheckFailedFlag()) return;
  bench.Storage();
  bench.Tool();
  std::vector<double> storageRatios, fullRatios;
  for (int r = 0; r < ARounds; ++r) {
    TSide full, storage, tool;
    for (int side = 0; side < 3; ++side) {
      // The order of the three sides turns by one each round.
      switch ((side + r) % 3) {
        case 0: full = bench.Full(zip, store, read); break;
        case 1: storage = bench.Storage(); break;
        default: tool = bench.Tool(); break;
      }
    }
    if (tool.Seconds > 0) {
      storageRatios.push_back(storage.Seconds / tool.Seconds);
      fullRatios.push_back(full.Seconds / tool.Seconds);
    }
    printf("%s round %d: full %.2f s (zip %.2f, add %.2f, read and unzip %.2f), peak +%lld MB; storage %.2f s, "
           "peak +%lld MB; tool %.2f s, peak %lld MB\n",
           AServer.Name, r + 1, full.Seconds, zip, store, read, full.PeakKiB / 1024, storage.Seconds,
           storage.PeakKiB / 1024, tool.Seconds, tool.PeakKiB / 1024);
    fflush(stdout);
  }
  printf("%s: %lld MB document, archive %lld MB; median ratio storage/tool %.2f, full/tool %.2f over %d rounds\n",
         AServer.Name, qint64(APdf.size()) / (1024 * 1024), qint64(AArchive.size()) / (1024 * 1024), Median(storageRatios),
         Median(fullRatios), ARounds);
  fflush(stdout);
}

// The tools' script: the archive's bytes as row kToolID through the server's own file read
// (AReadFile: its function, "readfile" or "pg_read_binary_file"), then 1 or t when the
// stored blob equals the file.
std::function<QByteArray(const QString&, qint64)> ToolScript(const char* AReadFile) {
  return [AReadFile](const QString& AArchiveFile, qint64 ASize) {
    const QString read = QStringLiteral("%1('%2')").arg(QLatin1String(AReadFile), AArchiveFile);
    return QStringLiteral("BEGIN;\n"
                          "INSERT INTO QUARLO_ADC_ADCDATA (ADC_ID, ADC_TYPE, ADC_OPT, ADC_NAME, ADC_SIZE, ADC_DATA) "
                          "VALUES (%1, 'PDF', 1, 'plan', %2, %3);\n"
                          "COMMIT;\n"
                          "SELECT ADC_DATA = %3 FROM QUARLO_ADC_ADCDATA WHERE ADC_ID = %1;\n")
        .arg(kToolID)
        .arg(ASize)
        .arg(read)
        .toUtf8();
  };
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 3);
  const int megabytes = TakeSizeArgument(argc, argv, "megabytes", 50);
  LoadAllStringResources();
  RegisterProjectClasses();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  CreateSystemObjectTypeDefinitions();
  QTemporaryDir dir;
  // The PostgreSQL server (run as its own user when the benchmark runs as root) reads the
  // archive from this folder: it and its files are readable by all (benchmark data only).
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  const QString pdfFile = dir.filePath(QStringLiteral("plan.pdf")), archiveFile = dir.filePath(QStringLiteral("plan.zip"));
  const QByteArray pdf = MakeDocument(megabytes);
  QByteArray archive;
  {
    // The archive the tools store: the system's own zip of the document.
    TQuarloPtr<TGClass_DocumentItem> item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(QStringLiteral("PDF"));
    item->SetADC_NAME(QStringLiteral("plan"));
    item->ADC_DATA = std::make_unique<TQuarloStream>(pdf);
    item->ZipData();
    archive = item->ADC_DATA->Bytes();
    QFile p(pdfFile), a(archiveFile);
    if (!p.open(QIODevice::WriteOnly) || p.write(pdf) != pdf.size() || !a.open(QIODevice::WriteOnly) ||
        a.write(archive) != archive.size())
      throw std::runtime_error("the document files were not written");
  }
  const QString sqliteFile = dir.filePath(QStringLiteral("documents.db"));
  QFile(sqliteFile).open(QIODevice::WriteOnly);
  try {
    const TServer sqlite{"SQLite file", QStringLiteral("DriverID=SQLite;Database=") + sqliteFile,
                         {QStringLiteral("sqlite3"), sqliteFile}, ToolScript("readfile"), QStringLiteral("hex(%1)")};
    RunServer(sqlite, dir.path(), pdfFile, pdf, archiveFile, archive, rounds);
    if (BenchCheckFailedFlag()) return BenchExitStatus();
    TBenchPostgres pg;
    if (!CreateBenchPostgres(QStringLiteral("qxo_bench_documents_"), pg)) {
      printf("PostgreSQL: QUARLO_TEST_PG is not set, skipped\n");
      return 0;
    }
    const TServer postgres{"PostgreSQL", pg.ConnectionString(),
                           QStringList{QStringLiteral("psql")} + pg.Psql() + QStringList{QStringLiteral("-t"), QStringLiteral("-A")},
                           ToolScript("pg_read_binary_file"), QStringLiteral("encode(%1, 'hex')")};
    RunServer(postgres, dir.path(), pdfFile, pdf, archiveFile, archive, rounds);
  } catch (const std::exception& e) {
    fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return BenchExitStatus();
}
