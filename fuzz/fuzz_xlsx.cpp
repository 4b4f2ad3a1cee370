// Spreadsheet files from outside: the workbook reader gives the sheets of an .xlsx archive
// or a clear error (19941), never a crash, a hang or an allocation of what an entry claims.
// The sheets read are walked cell by cell as the adapter does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>

#include "base/EXT_EXC.h"
#include "graphics/reportmodel/Quarlo.ExcelAdapter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    const QList<TSpreadSheetSheet> sheets = ReadXlsxWorkbook(bytes, QStringLiteral("fuzz.xlsx"));
    qsizetype length = 0;
    for (const TSpreadSheetSheet& sheet : sheets) {
      sheet.ForEachCell([&](int row, int col, const TSpreadSheetCell& cell) {
        if (sheet.Cell(row, col) != &cell) std::abort();
        length += cell.AsText().size();
        (void)cell.IsDateTimeFormat();
      });
    }
    (void)length;
  } catch (const EQuarloError& e) {
    if (e.QXError() != QX_SpreadsheetUnreadable) {
      std::fprintf(stderr, "unexpected error %d\n", int(e.QXError()));
      std::abort();
    }
  }
  return 0;
}
