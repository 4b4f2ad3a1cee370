#pragma once
// What the file-reading fuzz targets share: ending a run on a harness failure (not the
// reader's), and handing the input to a reader of files through a file.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

// The harness itself failed (a folder or file it needs could not be made): ends the run.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// Replaces Path with the input's bytes; the run ends when they do not all reach the file.
inline void WriteFuzzInput(const QString& Path, const char* Data, qint64 Size) {
  QFile file(Path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(Data, Size) != Size)
    Fail("cannot write input");
}
inline void WriteFuzzInput(const QString& Path, const uint8_t* Data, size_t Size) {
  WriteFuzzInput(Path, reinterpret_cast<const char*>(Data), qint64(Size));
}

// The bytes of a file the target wrote itself; the run ends when it cannot be read.
inline QByteArray ReadFuzzFile(const QString& Path) {
  QFile file(Path);
  if (!file.open(QIODevice::ReadOnly)) Fail("cannot read the written file");
  return file.readAll();
}

// A private folder for the files of one target, made once for the run.
struct TFuzzFolder {
  QTemporaryDir Dir;
  TFuzzFolder() {
    if (!Dir.isValid()) Fail("no temporary folder");
  }
  QString Path(const char* AName) const { return Dir.filePath(QLatin1String(AName)); }
};

// A private folder with the input and the file written from what was read (both ending in
// Suffix).
struct TFuzzReadWriteFiles : TFuzzFolder {
  QString Input, Written;
  explicit TFuzzReadWriteFiles(const char* Suffix) {
    const QString suffix = QLatin1String(Suffix);
    Input = Dir.filePath(QStringLiteral("input.") + suffix);
    Written = Dir.filePath(QStringLiteral("written.") + suffix);
  }
};

// A private folder with the files of a round trip: the input, the file written from what was
// read, and the file written again after reading that one back (each ending in Suffix).
struct TFuzzRoundTripFiles : TFuzzFolder {
  QString Input, First, Second;
  explicit TFuzzRoundTripFiles(const char* Suffix) {
    const QString suffix = QLatin1String(Suffix);
    Input = Dir.filePath(QStringLiteral("input.") + suffix);
    First = Dir.filePath(QStringLiteral("first.") + suffix);
    Second = Dir.filePath(QStringLiteral("second.") + suffix);
  }
};

// A table of an object type made for a target: its descriptor, table type, options and
// fields, each "NAME" (a text of 40) or "NAME:T" (of field type T, length 40).
struct TFuzzTableDef {
  const char* Descriptor;
  quint16 TableType;
  quint32 Options;
  QStringList Fields;
};

// Adds the tables to the definitions (an object type root) as the core tables of AType.
template <class TDefinitions, class TObjectType>
void AddFuzzCoreTables(TDefinitions& ADefs, TObjectType& AType, std::initializer_list<TFuzzTableDef> ATables) {
  QStringList names;
  for (const TFuzzTableDef& def : ATables) {
    auto* s = ADefs.AddCoreTableStructure(QLatin1String(def.Descriptor));
    s->Description()->SetTab_Type(def.TableType);
    s->Description()->SetTab_Opt(def.Options);
    for (const QString& f : def.Fields) {
      const qsizetype colon = f.indexOf(u':');
      s->FieldDefs()->AddField(colon < 0 ? f : f.left(colon), colon < 0 ? QStringLiteral("C") : f.mid(colon + 1), 40, 0);
    }
    names << QLatin1String(def.Descriptor);
  }
  AType.SetCoreTableDescriptors(names);
}
