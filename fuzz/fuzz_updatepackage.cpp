// Outside bytes as the update package "quarlo.zip": unpacked from its file into the update
// folder as the online update does, then every unpacked file made an action of a build and
// installed with a backup. A refused package raises an EQuarloError; whatever the package
// says, nothing appears outside the installation's folder (the update, program and backup
// folders lie inside it), every installed file has the bytes of its unpacked source, and
// the installation is emptied after each input.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Zip.h"
#include "config/Quarlo.ConfigClasses.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_SystemConfig.h"

#include "FuzzFiles.h"

namespace {

// <dir>/package.zip is the package, <dir>/Prog/ the installation (its program in BIN/prog),
// <dir> holds nothing else.
struct TInstallation {
  QTemporaryDir Dir;
  QString Root, Exe, Package, Backup;
  TInstallation() {
    if (!Dir.isValid()) Fail("no temporary folder");
    RegisterConfigClasses();
    Root = Dir.path() + QStringLiteral("/Prog/");
    Exe = Root + QStringLiteral("BIN/prog");
    Package = Dir.path() + QStringLiteral("/package.zip");
    Backup = Root + QStringLiteral("BACKUP/");
    QDir().mkpath(Root + QStringLiteral("BIN"));
    SetQuarloCommandLine({Exe});
    InitQuarloConfig(QString());
    SetUpdateExecutablePath(Exe);
  }
};

TInstallation& Installation() {
  static TInstallation i;
  return i;
}

QByteArray Read(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void CheckNothingOutside() {
  const QStringList top =
      QDir(Installation().Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  for (const QString& e : top)
    if (e != QStringLiteral("Prog") && e != QStringLiteral("package.zip")) {
      std::fprintf(stderr, "written outside the installation: %s\n", qPrintable(e));
      std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TInstallation& inst = Installation();
  SetZipExtractLimit(qint64(8) << 20);
  WriteFuzzInput(inst.Package, data, size);
  const QString update = QuarloConfig()->GetConfigSystem()->GetUpdateFolder();
  if (!update.startsWith(inst.Root)) Fail("the update folder is outside the installation");
  bool unpacked = false;
  try {
    UnzipFileToFolder(inst.Package, update, 0);
    unpacked = true;
  } catch (const EQuarloError&) {
  }
  CheckNothingOutside();
  if (unpacked) {
    // Every unpacked file is one action of the build, as the build list names them.
    QStringList files;
    QDirIterator it(update, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(update).relativeFilePath(it.next()).replace(QLatin1Char('/'), QLatin1Char('\\'));
    files.sort();
    auto build = TGClass_BuildUpdate::CreateRoot();
    build->SetVersion(QStringLiteral("10.0.1"));
    build->SetBuildNr(QStringLiteral("Q2671224"));
    build->UpdateActions()->FillUpdateActionsFiles(files);
    build->SetClassFileDates(update);
    for (TGClass_UpdateAction* a : build->UpdateActions()->Actions()) {
      if (a->IsMainExecutable()) continue;  // the file exchange replaces it
      try {
        a->DoAction(inst.Backup);
      } catch (const EQuarloError&) {
        continue;
      }
      if (a->Done() && UpdateFileNameSafe(a->FileName()) && Read(a->GetDestFile()) != Read(a->GetSourceFile()))
        Fail("an installed file differs from its source");
    }
    bool shouldSave = false;
    (void)build->IsDone(false, shouldSave);
    CheckNothingOutside();
  }
  QDir(inst.Root).removeRecursively();
  QDir().mkpath(inst.Root + QStringLiteral("BIN"));
  return 0;
}
