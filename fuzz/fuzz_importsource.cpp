// Outside tables of the measurement import: the first byte chooses what the rest is.
//   0: an older .xls workbook read through the GIS layer's XLS reader (the reader program
//      QuarloXLSReader of this build, in a process of its own: whatever the format library
//      does on the bytes ends that process and comes back as 19941);
//   1: delimited text read by the import helper (the second byte the separator), with the
//      header line and without, and the field contents of every column;
//   2: link lists and identifiers: measuring-point and parameter link lines, measuring-point
//      names and identifier parts.
// Every input gives tables or a clear EQuarloError, never a crash, a hang or an allocation of
// what the input claims.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "base/EXT_EXC.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/QuarloImportHelper.h"
#include "exchange/import/TG_GMesImport.h"
#include "exchange/import/TG_Invid.h"
#include "gis/kit/GISGeo.h"
#include "tables/TG_Table.h"

namespace {
QString WriteInput(const QByteArray& ABytes, const char* ASuffix) {
  const QString path = QDir::tempPath() + QStringLiteral("/fuzz_importsource_%1%2")
                                              .arg(QCoreApplication::applicationPid())
                                              .arg(QLatin1String(ASuffix));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  f.write(ABytes);
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterImportClasses();
    // A workbook that keeps the reader busy is one slow input, not a hang of the run.
    TGISXLSReaderLimits limits = GISXLSReaderLimits();
    limits.TimeLimitMs = 10'000;
    limits.AddressSpaceBytes = qint64(2) << 30;
    GISSetXLSReaderLimits(limits);
    if (!DictionaryRegistrationRoot()) CreateDictionaryRegistrationRoot();
    return true;
  }();
  (void)registered;
  if (size < 2) return 0;
  const QByteArray rest(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));
  try {
    switch (data[0] % 3) {
      case 0: {
        const QList<TGISXLSSheet> sheets = GISReadXLSWorkbook(WriteInput(rest, ".xls"), 200000);
        qsizetype cells = 0;
        for (const TGISXLSSheet& s : sheets)
          for (const QStringList& r : s.Rows) cells += r.size();
        (void)cells;
        break;
      }
      case 1: {
        TQuarloImportHelper h;
        h.SetSelectedFile(WriteInput(rest, ".txt"));
        const QChar separator = QChar(QLatin1Char(char(data[1] % 4 == 0 ? ';' : data[1] % 4 == 1 ? ',' : data[1] % 4 == 2 ? '\t' : '|')));
        for (bool header : {true, false}) {
          h.SetFirstLineHeader(header);
          h.SetSelectedTable(QString(separator));
          if (!h.ImportData()) continue;
          QStringList names;
          h.GetSourceFieldNames(names);
          for (const QString& n : names) (void)h.GetFieldContents(n);
        }
        break;
      }
      default: {
        const QStringList lines = QString::fromUtf8(rest).split(u'\n');
        auto import = TGClass_GMesImport::CreateRoot();
        import->ParameterLink()->DataObjectTypeFields->AddField(QStringLiteral("CL"), QStringLiteral("N"), 10, 3);
        import->MesPointLink()->SetupMesPoints(lines.mid(0, 50));
        (void)import->MesPointLink()->ImportLinks(lines, data[1] & 1);
        import->ParameterLink()->ImportLinks(lines);
        for (int i = 0; i < import->MesPointLink()->LinkCount(); ++i)
          (void)import->MesPointLink()->GetINVID(import->MesPointLink()->LinkValue(i, 1));
        (void)import->MesPointLink()->AutoLink();
        auto invid = TGClass_Invid::CreateRoot();
        invid->SetInvid(lines.value(0));
        (void)invid->GetPrjId();
        (void)invid->GetInvTyp();
        (void)invid->GetLocid();
        (void)invid->GetClauselPrjIDLocId();
        try {
          (void)invid->GetNr();
        } catch (const EQuarloError&) {
        }
        invid->SetNr(data[1]);
      }
    }
  } catch (const EQuarloError&) {
  }
  return 0;
}
