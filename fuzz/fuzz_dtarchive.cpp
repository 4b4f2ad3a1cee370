// Outside bytes as a data-type archive: unpacked from its file into a private folder as the
// data-type import does, its description read ("DTs.sys" before "INVDEF.SYS"), its
// dictionary registration and unit systems read, and its data types merged into an empty
// system library. Each step gives a result or an EQuarloError, the text mode is the current
// one afterwards, a refused merge leaves the system description as it was, and nothing is
// written outside the archive's folder and the system library, whatever names the archive
// holds. Both folders are emptied after each input.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Zip.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_UnitSystems.h"

#include "FuzzFiles.h"

namespace {

// <dir>/archive.zip the archive, <dir>/work/ its folder, <dir>/syslib/ the system library.
struct TFolders {
  QTemporaryDir Dir;
  QString Archive, Work, Syslib;
  TFolders() {
    if (!Dir.isValid()) Fail("no temporary folder");
    RegisterDictionaryClasses();
    RegisterMeasurementClasses();
    RegisterObjectClasses();
    Archive = Dir.path() + QStringLiteral("/archive.zip");
    Work = Dir.path() + QStringLiteral("/work/");
    Syslib = Dir.path() + QStringLiteral("/syslib/");
  }
};

TFolders& Folders() {
  static TFolders f;
  return f;
}

void CheckNothingOutside() {
  const QStringList top =
      QDir(Folders().Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  for (const QString& e : top)
    if (e != QStringLiteral("archive.zip") && e != QStringLiteral("work") && e != QStringLiteral("syslib")) {
      std::fprintf(stderr, "written outside the folders: %s\n", qPrintable(e));
      std::abort();
    }
  if (StreamStringMode() != 3) Fail("the text mode was left changed");
}

void Merge() {
  TFolders& f = Folders();
  UnzipFileToFolder(f.Archive, f.Work, 0);
  const bool older = QFileInfo(f.Work + QStringLiteral("DTs.sys")).isFile();
  if (!older && !QFileInfo(f.Work + QStringLiteral("INVDEF.SYS")).isFile()) return;
  auto description = TGClass_MeasurementDescription::CreateRoot();
  description->DESCRIPTION_LoadFromFolder(f.Work, older ? QStringLiteral("DTs.sys") : QString());
  description->DESCRIPTION_DeleteSystemDataTypes();
  QStringList names;
  if (description->GetDataTypes()) description->GetDataTypes()->ROOT_GetDataTypeNames(names);

  auto source = TGClass_DictionaryRegistration::CreateRoot();
  if (QFileInfo(f.Work + QStringLiteral("DICREG.SYS")).isFile())
    source->LoadQuarloClassFromFile(f.Work + QStringLiteral("DICREG.SYS"), true);
  auto system = TGClass_MeasurementDescription::CreateRoot();
  auto destination = TGClass_DictionaryRegistration::CreateRoot();
  const QByteArray before = system->SaveQuarloClassToBytes();
  try {
    system->DESCRIPTION_SYSTEM_Update(*description, source.get(), destination.get(), f.Work, f.Syslib, false);
  } catch (const EQuarloError&) {
    if (system->SaveQuarloClassToBytes() != before) Fail("a refused merge changed the system description");
    throw;
  }
  auto units = TGClass_UnitSystemsHolder::CreateRoot();
  units->InitPreDefinedUnitSystems();
  units->ImportUnitSystems(f.Work + QStringLiteral("QUARLOUNITSSYSTEMS.SYS"), f.Syslib + QStringLiteral("QUARLOUNITSSYSTEMS.SYS"));
  system->DESCRIPTION_SaveToFolder(f.Syslib);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFolders& f = Folders();
  SetZipExtractLimit(qint64(8) << 20);
  WriteFuzzInput(f.Archive, data, size);
  QDir().mkpath(f.Work);
  QDir().mkpath(f.Syslib);
  try {
    Merge();
  } catch (const EQuarloError&) {
  }
  CheckNothingOutside();
  QDir(f.Work).removeRecursively();
  QDir(f.Syslib).removeRecursively();
  return 0;
}
