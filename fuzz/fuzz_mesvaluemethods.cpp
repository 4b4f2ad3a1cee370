// Outside bytes as the spreadsheet of investigation methods (sheet 0: captions, then one
// method a row: name, identifier, DIN, EU, ISO, comment) read by the method list's import.
// An even first byte makes the rest lines of tab-separated cells written into a workbook
// first (so that the rows reach the method checks); an odd one takes the rest as the file.
// A sheet the import refuses raises an EQuarloError and leaves the methods as they were; one
// it takes gives a method a row, each with a name and its own identifier above 0, and what
// the export writes reads again into the same methods.
#include <QFile>
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "graphics/reportmodel/GraphicReportModelClasses.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "FuzzFiles.h"

namespace {

struct TFiles : TFuzzReadWriteFiles {
  TFiles() : TFuzzReadWriteFiles("xlsx") {
    RegisterGraphicReportModelClasses();
  }
};

TFiles& Files() {
  static TFiles f;
  return f;
}

QStringList Methods(const TGClass_MesValueMethods& AMethods) {
  QStringList lines;
  for (const TGClass_MesValueMethod* m : ItemsOf<TGClass_MesValueMethod>(&AMethods))
    lines << QStringList{m->Name(), QString::number(m->Ident()), m->DIN(), m->EU(), m->ISO(), m->Comment()}.join(u'|');
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  TFiles& files = Files();
  const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  if ((data[0] & 1) == 0) {
    TExcelAdapter adapter;
    adapter.SetActiveWorksheet(0);
    const QList<QByteArray> rows = rest.split('\n');
    if (rows.size() > 200) return 0;
    for (int r = 0; r < rows.size(); ++r) {
      const QList<QByteArray> cells = rows[r].split('\t');
      for (int c = 0; c < cells.size() && c < 8; ++c)
        if (!cells[c].isEmpty()) adapter.ActiveSheet().CreateCell(r, c).SetText(QString::fromUtf8(cells[c]));
    }
    adapter.SaveToFile(files.Input);
  } else {
    WriteFuzzInput(files.Input, rest.constData(), rest.size());
  }

  auto methods = TGClass_MesValueMethods::CreateRoot();
  TGClass_MesValueMethod* old = methods->AddMethod();
  old->SetName(QStringLiteral("Old"));
  old->SetIdent(7);
  const QStringList before = Methods(*methods);
  try {
    if (!methods->ReadMethodsFile(files.Input)) std::abort();  // the file is there
  } catch (const EQuarloError&) {
    if (Methods(*methods) != before) std::abort();
    return 0;
  }
  QList<qint32> idents;
  for (const TGClass_MesValueMethod* m : ItemsOf<TGClass_MesValueMethod>(methods.get())) {
    if (m->Name().isEmpty() || m->Ident() <= 0 || idents.contains(m->Ident())) std::abort();
    idents << m->Ident();
  }
  try {
    methods->WriteMethodsFile(files.Written);
    auto again = TGClass_MesValueMethods::CreateRoot();
    if (!again->ReadMethodsFile(files.Written)) std::abort();
    if (Methods(*again) != Methods(*methods)) std::abort();
  } catch (const EQuarloError&) {
    std::abort();
  }
  return 0;
}
