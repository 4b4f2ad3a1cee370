// The XLS writer of the grid's exports on its limits: strings longer than one record, a
// workbook large enough that the compound file needs more than the header's FAT list, and
// the row limit of the format. Read back by python3-xlrd where it is installed.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/Quarlo.FileWriter.h"
#include "gui/grid/QuarloGridSheet.h"
#include "objectmodel/TG_StringResources.h"

namespace {

QString Xlrd() {
  for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QStringLiteral("import xlrd")});
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return python;
  }
  return {};
}

// Rows, columns and the cells asked for.
QJsonObject Probe(const QString& APython, const QString& APath, const QString& ACells) {
  const QString script = QStringLiteral(
      "import sys, json, xlrd\n"
      "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
      "cells = [s.cell(r, c).value for r, c in json.loads(sys.argv[2])]\n"
      "print(json.dumps({'rows': s.nrows, 'cols': s.ncols, 'cells': cells}))\n");
  QProcess p;
  p.start(APython, {QStringLiteral("-c"), script, APath, ACells});
  EXPECT_TRUE(p.waitForFinished(300000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

}  // namespace

TEST(GridSheetXls, LongStringsAndALargeWorkbookReadBack) {
  const QString python = Xlrd();
  if (python.isEmpty()) GTEST_SKIP() << "python3-xlrd is not installed";
  QTemporaryDir dir;
  TGridSheet sheet;
  // Strings that pass the 8,224 bytes of a record, one of them beginning right at its end.
  const QString longText = QString(9000, u'ä') + QStringLiteral("end");
  sheet.SetText(0, 0, longText);
  sheet.SetText(0, 1, QStringLiteral("Ω short"));
  for (int i = 0; i < 3000; ++i) sheet.SetText(1 + i / 10, 2 + i % 10, QStringLiteral("text %1").arg(i));
  const QString smallPath = dir.filePath(QStringLiteral("strings.xls"));
  WriteWholeFile(smallPath, SheetToXLS(sheet));
  QJsonObject small = Probe(python, smallPath, QStringLiteral("[[0,0],[0,1],[300,11],[1,2]]"));
  EXPECT_EQ(small[QStringLiteral("cells")].toArray(),
            QJsonArray({longText, QStringLiteral("Ω short"), QStringLiteral("text 2999"), QStringLiteral("text 0")}));
  // 65,536 rows of 8 numbers: about 11 MB, more FAT sectors than the header lists.
  TGridSheet large;
  for (int r = 0; r < 65536; ++r)
    for (int c = 0; c < 8; ++c) {
      TSheetCell& cell = large.Cell(r, c);
      cell.Kind = TSheetCellKind::Number;
      cell.Number = r * 8 + c + 0.5;
    }
  const QByteArray bytes = SheetToXLS(large);
  EXPECT_GT(bytes.size(), 109 * 128 * 512);
  const QString largePath = dir.filePath(QStringLiteral("large.xls"));
  WriteWholeFile(largePath, bytes);
  const QJsonObject probe = Probe(python, largePath, QStringLiteral("[[0,0],[65535,7],[40000,3]]"));
  EXPECT_EQ(probe[QStringLiteral("rows")].toInt(), 65536);
  EXPECT_EQ(probe[QStringLiteral("cols")].toInt(), 8);
  EXPECT_EQ(probe[QStringLiteral("cells")].toArray(), QJsonArray({0.5, 65535 * 8 + 7.5, 40000 * 8 + 3.5}));
}

TEST(GridSheetXls, MoreRowsThanTheFormatHoldsIsAnError) {
  TGridSheet sheet;
  sheet.SetText(65536, 0, QStringLiteral("one too many"));
  EXPECT_THROW(SheetToXLS(sheet), EQuarloError);
  TGridSheet wide;
  wide.SetText(0, 256, QStringLiteral("one column too many"));
  EXPECT_THROW(SheetToXLS(wide), EQuarloError);
  EXPECT_THROW(wide.Cell(-1, 0), EQuarloError);
}

// A refused export tells the user why in the user's language.
TEST(GridSheetXls, ARefusedExportIsShownInTheUsersLanguage) {
  LoadAllStringResources();
  TGridSheet wide;
  wide.SetText(0, 256, QStringLiteral("one column too many"));
  struct TCase {
    TResourceLanguage Language;
    QString TooLarge, NoName;
  };
  const TCase cases[] = {
      {gstr_german, QStringLiteral("Die Tabelle hat mehr Zeilen (65536) oder Spalten (256), als eine XLS-Arbeitsmappe fasst."),
       QStringLiteral("Der Export hat keinen Dateinamen.")},
      {gstr_english, QStringLiteral("The grid has more rows (65536) or columns (256) than an XLS workbook holds."),
       QStringLiteral("The export has no file name.")},
  };
  for (const TCase& c : cases) {
    UserLanguage = c.Language;
    try {
      SheetToXLS(wide);
      ADD_FAILURE() << "written";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.Message(), c.TooLarge);
    }
    try {
      WriteGridSheet(wide, QString(), TSheetFormat::Text);
      ADD_FAILURE() << "written";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.Message(), c.NoName);
    }
  }
  UserLanguage = gstr_english;
}
