// Installing an update package: the checks, unpacking and installing steps of the online
// update on a package of 2,000 files of 100 KB (200 MB unpacked), each replacing an installed
// file of the same size that is first saved into the backup folder. The system's side: the
// package's SHA-256 compared with the published one (QCryptographicHash over the file, as the
// download check does), the package unpacked by the zip routines (UnzipFileToFolder) into the
// update folder, and every file installed by its update action (TGClass_UpdateAction::DoAction:
// the installed file copied into the backup folder, the new one written beside its target and
// renamed into place). The tools' side: sha256sum, unzip -q, then one cp -a of the installed
// folders into the backup folder and one cp -a of the unpacked folders over them. The system
// makes every file it writes durable before it renames it (one fsync each); the tools do not,
// so a second ratio adds sync of the tools' 6,000 written files (timed after their side).
//
// The package is made at run time in a temporary folder (by zip, default compression; the files
// are half pseudo-random and half repeated text) and removed at the end. Before each side the
// update and backup folders are removed and the installed files restored (untimed, then sync);
// after each side every installed file and backup is checked by its whole bytes (SHA-256). Paired
// rounds of wall time, the first side alternating; printed are the means of each step of both
// sides and the median of the rounds' ratios system / tools.
//
//   QT_QPA_PLATFORM=offscreen build/rel/bench/bench_update_apply [--paired_rounds=N] [--files=N] [--kib=N]
// Defaults: 7 rounds, 2,000 files, 100 KiB each.
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

#include "BenchChecks.h"
#include "BenchTools.h"
#include "PairedRounds.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Zip.h"
#include "config/Quarlo.ConfigClasses.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_SystemConfig.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr int kFolders = 20;
int gFiles = 2000, gKiB = 100;

// The relative path of file AIndex below a root: dNN/fNNNN.bin.
QString FilePath(int AIndex) {
  return QStringLiteral("d%1/f%2.bin").arg(AIndex % kFolders, 2, 10, QLatin1Char('0')).arg(AIndex, 4, 10, QLatin1Char('0'));
}

QByteArray FileHead(int AIndex, int AGeneration) {
  return QStringLiteral("%1:%2:").arg(AGeneration).arg(AIndex, 6).toLatin1().leftJustified(16, ' ');
}

// The bytes of file AIndex of generation AGeneration: blocks of 4 KiB, pseudo-random and
// repeated text in turn; the first 16 bytes name the file and generation.
QByteArray FileBytes(int AIndex, int AGeneration) {
  QByteArray bytes(qsizetype(gKiB) * 1024, '\0');
  quint64 state = 0x9E3779B97F4A7C15ull ^ (quint64(AIndex) << 8) ^ quint64(AGeneration);
  static const QByteArray text = "Schichtenverzeichnis Bohrung Sand, schluffig; Ton, feinsandig; ";
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if ((i / 4096) % 2 == 0) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      bytes[i] = char(state >> 56);
    } else
      bytes[i] = text[i % text.size()];
  }
  bytes.replace(0, 16, FileHead(AIndex, AGeneration));
  return bytes;
}

void WriteFile(const QString& AFile, const QByteArray& ABytes) {
  QDir().mkpath(QFileInfo(AFile).absolutePath());
  QFile f(AFile);
  if (!f.open(QIODevice::WriteOnly) || f.write(ABytes) != ABytes.size()) throw std::runtime_error("a file was not written");
}

// The SHA-256 of every file of generation AGeneration, made once.
const std::vector<QByteArray>& FileHashes(int AGeneration) {
  static std::map<int, std::vector<QByteArray>> hashes;
  std::vector<QByteArray>& h = hashes[AGeneration];
  if (h.empty())
    for (int i = 0; i < gFiles; ++i)
      h.push_back(QCryptographicHash::hash(FileBytes(i, AGeneration), QCryptographicHash::Sha256));
  return h;
}

// Every file below ARoot holds the bytes of generation AGeneration (its SHA-256 compared);
// else a failed check naming the first file that is missing or holds other bytes.
bool Holds(const QString& ARoot, int AGeneration) {
  const std::vector<QByteArray>& hashes = FileHashes(AGeneration);
  for (int i = 0; i < gFiles; ++i) {
    QFile f(ARoot + FilePath(i));
    if (!f.open(QIODevice::ReadOnly)) {
      BenchCheckFailed((ARoot + FilePath(i)).toStdString() + " is missing");
      return false;
    }
    const QByteArray bytes = f.readAll();
    if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) != hashes[size_t(i)]) {
      BenchCheckFailed((ARoot + FilePath(i)).toStdString() + " holds other bytes than generation " +
                       std::to_string(AGeneration) + "'s (" + std::to_string(bytes.size()) + " bytes, beginning " +
                       BenchShown(bytes.left(16)) + ")");
      return false;
    }
  }
  return true;
}

bool RunIn(const QString& AFolder, const QString& AProgram, const QStringList& AArgs, QByteArray* AOutput = nullptr) {
  QProcess p;
  p.setWorkingDirectory(AFolder);
  p.start(AProgram, AArgs);
  if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    fprintf(stderr, "%s failed: %s\n", qPrintable(AProgram), p.readAllStandardError().constData());
    return false;
  }
  if (AOutput) *AOutput = p.readAllStandardOutput();
  return true;
}

QString WithSlash(const QString& AFolder) { return AFolder.endsWith(u'/') ? AFolder : AFolder + u'/'; }

void Need(bool AOk, const char* AWhat) {
  if (!AOk) throw std::runtime_error(AWhat);
}

double Median(std::vector<double> AValues) {
  if (AValues.empty()) return 0;
  std::nth_element(AValues.begin(), AValues.begin() + std::ptrdiff_t(AValues.size() / 2), AValues.end());
  return AValues[AValues.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = TakePairedRoundsArgument(argc, argv, 7);
  gFiles = TakeSizeArgument(argc, argv, "files", gFiles);
  gKiB = TakeSizeArgument(argc, argv, "kib", gKiB);
  LoadAllStringResources();
  RegisterConfigClasses();
  QTemporaryDir dir;
  if (!dir.isValid()) return 1;
  try {
    // The installation: <root>/Prog/ the program-data folder, the running program in BIN.
    const QString root = dir.path() + QStringLiteral("/Prog/");
    const QString exe = root + QStringLiteral("BIN/prog");
    QDir().mkpath(root + QStringLiteral("BIN"));
    SetQuarloCommandLine({exe});
    InitQuarloConfig(QString());
    SetUpdateExecutablePath(exe);
    TGClass_QuarloConfigSystem& system = *QuarloConfig()->GetConfigSystem();
    const QString update = WithSlash(system.GetUpdateFolder());
    const QString backup = dir.path() + QStringLiteral("/Backup/");
    const QString pristine = dir.path() + QStringLiteral("/Installed/");
    const QString staging = dir.path() + QStringLiteral("/Staging/");
    const QString package = dir.path() + QStringLiteral("/quarlo.zip");
    Need(!update.startsWith(root + QStringLiteral("d")), "the update folder lies among the installed folders");

    // The package and the installed files (generation 1 installed, 2 in the package).
    const double made = BenchWallSeconds();
    QStringList names;
    for (int i = 0; i < gFiles; ++i) {
      WriteFile(staging + QStringLiteral("DATA/") + FilePath(i), FileBytes(i, 2));
      WriteFile(pristine + FilePath(i), FileBytes(i, 1));
      names << QStringLiteral("DATA\\") + QString(FilePath(i)).replace(u'/', u'\\');
    }
    Need(RunIn(staging, QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), package, QStringLiteral("DATA")}),
         "zip failed");
    QDir(staging).removeRecursively();
    QByteArray sum;
    Need(RunIn(dir.path(), QStringLiteral("sha256sum"), {package}, &sum), "sha256sum failed");
    const QByteArray published = sum.left(64);
    QStringList folders;
    for (int f = 0; f < kFolders && f < gFiles; ++f) folders << QStringLiteral("d%1").arg(f, 2, 10, QLatin1Char('0'));
    printf("%d files of %d KiB (%.0f MB unpacked), package %.0f MB, made in %.1f s; update folder %s\n", gFiles, gKiB,
           double(gFiles) * gKiB / 1024.0, double(QFileInfo(package).size()) / 1e6, BenchWallSeconds() - made,
           qPrintable(update));
    fflush(stdout);

    // Untimed before each side: no update or backup folder, the installed files of generation 1.
    const auto reset = [&] {
      QDir(update).removeRecursively();
      QDir(backup).removeRecursively();
      for (const QString& f : folders) QDir(root + f).removeRecursively();
      QStringList args{QStringLiteral("-a")};
      for (const QString& f : folders) args << pristine + f;
      args << root;
      Need(RunIn(dir.path(), QStringLiteral("cp"), args), "the installed files were not restored");
      ::sync();
    };
    const auto check = [&](const char* ASide) {
      if (!Holds(root, 2) || !Holds(backup + QStringLiteral("DATA/"), 1)) {
        fprintf(stderr, "the %s side left other files\n", ASide);
        throw std::runtime_error("wrong installation");
      }
    };

    double sys[3] = {0, 0, 0}, tool[3] = {0, 0, 0};
    const auto systemSide = [&] {
      double t = BenchWallSeconds();
      {
        QFile file(package);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        Need(file.open(QIODevice::ReadOnly) && hash.addData(&file) && hash.result().toHex() == published,
             "the package's SHA-256 differs");
      }
      double now = BenchWallSeconds();
      sys[0] += now - t;
      t = now;
      SetZipExtractLimit(std::max<qint64>(ZipExtractLimit(), qint64(gFiles) * gKiB * 1024 * 2));
      UnzipFileToFolder(package, update, 0);
      now = BenchWallSeconds();
      sys[1] += now - t;
      t = now;
      TQuarloPtr<TGClass_BuildUpdate> build = TGClass_BuildUpdate::CreateRoot();
      build->UpdateActions()->FillUpdateActionsFiles(names);
      for (TGClass_UpdateAction* a : build->UpdateActions()->Actions()) {
        a->DoAction(backup);
        if (!a->Done()) throw std::runtime_error(("not installed: " + a->ErrorMsg()).toStdString());
      }
      sys[2] += BenchWallSeconds() - t;
    };
    const auto toolSide = [&] {
      double t = BenchWallSeconds();
      QByteArray out;
      Need(RunIn(dir.path(), QStringLiteral("sha256sum"), {package}, &out) && out.left(64) == published,
           "sha256sum differs");
      double now = BenchWallSeconds();
      tool[0] += now - t;
      t = now;
      QDir().mkpath(update);
      Need(RunIn(dir.path(), QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), package, QStringLiteral("-d"), update}),
           "unzip failed");
      now = BenchWallSeconds();
      tool[1] += now - t;
      t = now;
      QDir().mkpath(backup + QStringLiteral("DATA"));
      QStringList args{QStringLiteral("-a")};
      for (const QString& f : folders) args << root + f;
      args << backup + QStringLiteral("DATA/");
      Need(RunIn(dir.path(), QStringLiteral("cp"), args), "cp of the backups failed");
      Need(RunIn(dir.path(), QStringLiteral("cp"), {QStringLiteral("-a"), update + QStringLiteral("DATA/."), root}),
           "cp of the new files failed");
      tool[2] += BenchWallSeconds() - t;
    };

    // The tools' files made durable as the system makes each of its own (sync with file
    // names: one fsync each), timed beside the tools' side.
    QStringList written;
    for (int i = 0; i < gFiles; ++i)
      written << update + QStringLiteral("DATA/") + FilePath(i) << backup + QStringLiteral("DATA/") + FilePath(i)
              << root + FilePath(i);
    double toolSync = 0;
    const auto syncTools = [&] {
      const double start = BenchWallSeconds();
      Need(RunIn(dir.path(), QStringLiteral("sync"), written), "sync failed");
      return BenchWallSeconds() - start;
    };

    // One untimed pass of each side, checked.
    reset();
    systemSide();
    check("system");
    reset();
    toolSide();
    check("tools");
    for (double& v : sys) v = 0;
    for (double& v : tool) v = 0;

    std::vector<double> ratios, durableRatios;
    double sysSum = 0, toolSum = 0;
    for (int r = 0; r < rounds; ++r) {
      double ts = 0, tt = 0, tsync = 0;
      for (int side = 0; side < 2; ++side) {
        const bool first = (side == 0) == (r % 2 == 0);
        reset();
        const double start = BenchWallSeconds();
        first ? systemSide() : toolSide();
        (first ? ts : tt) = BenchWallSeconds() - start;
        check(first ? "system" : "tools");
        if (!first) tsync = syncTools();
      }
      sysSum += ts;
      toolSum += tt;
      toolSync += tsync;
      if (tt > 0) ratios.push_back(ts / tt);
      if (tt + tsync > 0) durableRatios.push_back(ts / (tt + tsync));
      printf("round %d: system %.0f ms, tools %.0f ms, their sync %.0f ms\n", r + 1, ts * 1000, tt * 1000, tsync * 1000);
      fflush(stdout);
    }
    QDir(update).removeRecursively();
    QDir(backup).removeRecursively();
    if (rounds > 0)
      printf("update of %d files: system %.0f ms (check %.0f, unpack %.0f, install with backups %.0f), tools %.0f ms "
             "(sha256sum %.0f, unzip %.0f, cp %.0f), means; median ratio system/tools %.2f over %d rounds\n",
             gFiles, sysSum * 1000 / rounds, sys[0] * 1000 / rounds, sys[1] * 1000 / rounds, sys[2] * 1000 / rounds,
             toolSum * 1000 / rounds, tool[0] * 1000 / rounds, tool[1] * 1000 / rounds, tool[2] * 1000 / rounds,
             Median(ratios), rounds);
    if (rounds > 0)
      printf("with the tools' %d written files synced by sync (%.0f ms, mean): median ratio system/(tools + sync) "
             "%.2f\n",
             int(written.size()), toolSync * 1000 / rounds, Median(durableRatios));
    SetUpdateExecutablePath(QString());
    DoneQuarloConfig();
  } catch (const std::exception& e) {
    fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return BenchExitStatus();
}
