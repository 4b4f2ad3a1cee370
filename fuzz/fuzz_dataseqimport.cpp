// Outside bytes as the text files of the data-sequence import: a column file, a ZODEZED file
// or a ROST sounding (its main file, standard samples, totals and waveforms, the input split
// at bytes 0xFF), read into a location object's sequences. The first byte chooses the kind,
// the number of series, the thinning, the decimal character and the existing sequences'
// handling. Every failure must be an EQuarloError, and every depth written is a finite
// number.
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/StringList.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_DataSeqImportFilter.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_Table.h"

#include "FuzzFiles.h"

namespace {

struct TFiles : TFuzzFolder {
  TFiles() { RegisterObjectClasses(); }
};

TFiles& Files() {
  static TFiles f;
  return f;
}

// A location object with the sequence register and data tables.
TQuarloPtr<TGClass_QuarloObject> MakeObject(TQuarloPtr<TGClass_ObjectTypeDefinitions>& ADefs) {
  ADefs = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_ObjectType* type = ADefs->ObjectTypes()->AddObjectType(QStringLiteral("CPTLOC"));
  AddFuzzCoreTables(*ADefs, *type,
                    {{"SNDREG", 10, 0, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
                     {"SNDDAT", 11, 0, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  object->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, ADefs.get(), QStringLiteral("CPTLOC"));
  object->QuarloObjectDefinitions();  // its own copy: a structure of it is changed
  object->TABLES_FindDataStructure(11, false)->FieldDefs()->FindFieldDef(QStringLiteral("DEPTH"))->SetField_Fmt(
      QStringLiteral("10.3"));
  return object;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  TFiles& files = Files();
  const quint8 mode = data[0];
  const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs;
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(defs);
  TQuarloPtr<TGClass_DataSeqImportFilter> filter = TGClass_DataSeqImportFilter::CreateRoot();
  const int kind = mode & 3;  // 0 and 3 columns, 1 ZODEZED, 2 ROST
  if (kind == 2) {
    const QList<QByteArray> parts = rest.split('\xff');
    const char* const names[] = {"r.TXT", "r.PST", "r.AVD", "r.FVD"};
    for (int i = 0; i < 4; ++i) {
      const QByteArray part = i < parts.size() ? parts[i] : QByteArray();
      WriteFuzzInput(files.Path(names[i]), part.constData(), part.size());
    }
    filter->SetDescriptor(QStringLiteral("rostsond"));
    filter->RostBaseLine = (mode & 4) ? 0.5 : 1.0;
    filter->ImportFileName = files.Path("r.TXT");
  } else {
    filter->SetDescriptor(QStringLiteral("COLUMNS"));
    if (kind == 1) filter->SetIsZodEzed(true);
    filter->SetSeriesCount(1 + ((mode >> 2) & 3));
    for (int i = 0; i < filter->SeriesCount(); ++i) filter->SetSeriesName(i, QStringLiteral("S%1").arg(i));
    WriteFuzzInput(files.Path("input.txt"), rest.constData(), rest.size());
    filter->ImportFileName = files.Path("input.txt");
  }
  filter->UsedReduction = qint16(1 + ((mode >> 4) & 1) * 2);
  if (mode & 0x20) filter->SetDecimalDelimiter(QStringLiteral(","));
  filter->ImportDataSeqMode = (mode & 0x40) ? idsqm_OverwriteExisting : idsqm_KeepExisting;
  // Twice: the second run meets the sequences of the first.
  for (int run = 0; run < ((mode & 0x80) ? 2 : 1); ++run) {
    try {
      object->DATASEQ_Import(filter.get());
    } catch (const EQuarloError&) {
      return 0;
    }
  }
  TStringList names;
  object->DATASEQ_AddNames(names, false, true, false, TGClass_QuarloObject::sndlt_all);
  for (int n = 0; n < names.Count(); ++n) {
    const TGClass_Table* t = object->DATASEQ_FindTableByName(names[n]);
    if (!t) continue;
    for (int r = 0; r < t->RecordCount(); ++r) {
      const QString depth = t->GetRecord(r)->GetValue(3);
      if (depth.isEmpty()) continue;
      double d = 0;
      if (!TryTextToFloat(depth, d) || !std::isfinite(d)) std::abort();
    }
  }
  return 0;
}
