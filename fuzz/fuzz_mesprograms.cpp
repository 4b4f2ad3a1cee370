// Outside bytes as an exported measurement program file ("[FIELDLISTS]", then "[name]" lines
// each followed by its field lines), read by the data type's program import. A file the
// import refuses raises an EQuarloError and leaves the programs as they were; one it takes
// adds a program for each "[name]" line, no two programs of one name. What the import writes
// back (the export) reads again into the programs the import's naming gives for those names
// (a name others begin with numbered after their count, or with the next free number): the
// same names, with the same fields, where no name begins an earlier one, and the same file.
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MeasurementDataType.h"

#include "FuzzFiles.h"

namespace {

struct TFiles : TFuzzRoundTripFiles {
  TFiles() : TFuzzRoundTripFiles("txt") {
    RegisterMeasurementClasses();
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

bool Unique(const QStringList& ANames) {
  return QSet<QString>(ANames.begin(), ANames.end()).size() == ANames.size();
}

// The names the import gives to programs of these names read in turn into no programs.
QStringList NamedOnImport(const QStringList& ANames) {
  QStringList made;
  for (const QString& name : ANames) {
    const auto n = std::count_if(made.begin(), made.end(), [&](const QString& m) { return m.startsWith(name); });
    if (n == 0) {
      made << name;
      continue;
    }
    qsizetype k = n + 1;
    while (made.contains(name + QStringLiteral(" (%1)").arg(k))) ++k;
    made << name + QStringLiteral(" (%1)").arg(k);
  }
  return made;
}

QStringList Fields(const TGClass_MeasurementDataType& AType, const QString& AName) {
  QStringList fields;
  AType.MESPROGRAM_Get(AName)->GetFields(fields);
  return fields;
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
  if (Programs(*own).mid(0, before.size()) != before || !Unique(Programs(*own))) std::abort();

  // The export of what was read reads back into the same programs.
  TQuarloPtr<TGClass_MeasurementDataType> first = TGClass_MeasurementDataType::CreateRoot();
  first->MESPROGRAMS_Import(files.Input);
  try {
    first->MESPROGRAMS_Export(files.First);
    TQuarloPtr<TGClass_MeasurementDataType> second = TGClass_MeasurementDataType::CreateRoot();
    second->MESPROGRAMS_Import(files.First);
    const QStringList names = Programs(*first);
    const QStringList again = Programs(*second);
    if (!Unique(names) || again != NamedOnImport(names)) std::abort();
    for (qsizetype i = 0; i < names.size(); ++i)
      if (Fields(*second, again[i]) != Fields(*first, names[i])) std::abort();
    second->MESPROGRAMS_Export(files.Second);
    if (again == names && ReadFuzzFile(files.First) != ReadFuzzFile(files.Second)) std::abort();
  } catch (const EQuarloError&) {
    std::abort();
  }
  return 0;
}
