// Outside bytes as an exported measurement program file ("[FIELDLISTS]", then "[name]" lines
// each followed by its field lines), read by the data type's program import. A file the
// import refuses raises an EQuarloError and leaves the programs as they were; one it takes
// adds a program for each "[name]" line, and what the import writes back (the export) reads
// again into the same programs, writing the same file.
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDataType.h"

#include "FuzzFiles.h"

namespace {

struct TFiles {
  QTemporaryDir Dir;
  QString Input, First, Second;
  TFiles() {
    if (!Dir.isValid()) Fail("no temporary folder");
    RegisterMeasurementClasses();
    Input = Dir.filePath(QStringLiteral("input.txt"));
    First = Dir.filePath(QStringLiteral("first.txt"));
    Second = Dir.filePath(QStringLiteral("second.txt"));
  }
};

TFiles& Files() {
  static TFiles f;
  return f;
}

QStringList Programs(const TGClass_MeasurementDataType& AType) {
  QStringList names;
  AType.MESPROGRAMS_GetList(names);
  return names;
}

QByteArray ReadAll(const QString& AFile) {
  QFile f(AFile);
  if (!f.open(QIODevice::ReadOnly)) Fail("cannot read the written file");
  return f.readAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFiles& files = Files();
  WriteFuzzInput(files.Input, data, size);

  // A data type holding a program already: the imported ones of that name are numbered.
  TQuarloPtr<TGClass_MeasurementDataType> own = TGClass_MeasurementDataType::CreateRoot();
  own->MesPrograms()->AddProgram(QStringLiteral("Lab"))->FieldList()->AddString(QStringLiteral("SMPDATE"));
  const QStringList before = Programs(*own);
  try {
    own->MESPROGRAMS_Import(files.Input);
  } catch (const EQuarloError&) {
    if (Programs(*own) != before) std::abort();
    return 0;
  }
  if (Programs(*own).mid(0, before.size()) != before) std::abort();

  // The export of what was read reads back into the same programs.
  TQuarloPtr<TGClass_MeasurementDataType> first = TGClass_MeasurementDataType::CreateRoot();
  first->MESPROGRAMS_Import(files.Input);
  try {
    first->MESPROGRAMS_Export(files.First);
    TQuarloPtr<TGClass_MeasurementDataType> second = TGClass_MeasurementDataType::CreateRoot();
    second->MESPROGRAMS_Import(files.First);
    if (Programs(*second) != Programs(*first)) std::abort();
    second->MESPROGRAMS_Export(files.Second);
  } catch (const EQuarloError&) {
    std::abort();
  }
  if (ReadAll(files.First) != ReadAll(files.Second)) std::abort();
  return 0;
}
