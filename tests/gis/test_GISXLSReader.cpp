// Older .xls workbooks read by the workbook reader program in a process of its own: a
// workbook written by python3-xlwt with every cell; damaged workbooks that make the format
// library's XLS driver read its own stack buffer (the address sanitizer's iconv report), crash
// it outright or claim endless rows end the reader, never this program, and give 19941; a
// reader that outlives its time, writes too much, runs out of its address space or writes a
// form that is not its own gives 19941 with the reason; and the reader's output form read
// with every length checked (tests/fixtures/gis/xls/).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "GISFixtures.h"
#include "base/EXT_EXC.h"
#include "gis/kit/GISGeo.h"
#include "gis/kit/GISXLSForm.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

QString Fixture(const char* AName) { return FixturePath(QStringLiteral("gis/xls/") + QString::fromLatin1(AName)); }

// The limits and the program put back after each test.
class XLSReader : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    FLimits = GISXLSReaderLimits();
  }
  void TearDown() override {
    GISSetXLSReaderLimits(FLimits);
    GISSetXLSReaderProgram(QString());
  }
  // The reason of the 19941 that reading raised; empty when it read.
  static QString Refusal(const QString& APath, qsizetype AMaxCells = 50'000'000) {
    try {
      (void)GISReadXLSWorkbook(APath, AMaxCells);
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 19941) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(APath)) << e.Message().toStdString();
      return e.Message().isEmpty() ? QStringLiteral("?") : e.Message();
    }
    return {};
  }
  // A stand-in reader: a shell script (run as a program, not through a shell command line).
  QString Script(const QString& AName, const QByteArray& ABody) { return WriteStandInReader(FDir, AName, ABody); }
  TGISXLSReaderLimits FLimits;
  QTemporaryDir FDir;
};

QByteArray Record(char ATag, const QByteArray& APayload = {}) {
  QByteArray out;
  GISXLSForm::AppendRecord(out, ATag, APayload);
  return out;
}

QByteArray Form(const QByteArray& ARecords) { return QByteArray(GISXLSForm::Magic) + ARecords; }

}  // namespace

TEST_F(XLSReader, AWorkbookOfASpreadsheetWriterGivesEverySheetAndCell) {
  ASSERT_TRUE(QFileInfo(GISXLSReaderProgram()).isExecutable()) << GISXLSReaderProgram().toStdString();
  const QList<TGISXLSSheet> sheets = GISReadXLSWorkbook(Fixture("xlwt_workbook.xls"));
  ASSERT_EQ(sheets.size(), 2);
  EXPECT_EQ(sheets[0].Name, QStringLiteral("Messwerte"));
  const QList<QStringList> rows{{"Name", "Tiefe", "Bemerkung"}, {"B1", "1.5", QString::fromUtf8("trüb")}, {"B2", "12", ""}};
  EXPECT_EQ(sheets[0].Rows, rows);
  EXPECT_EQ(sheets[1].Name, QStringLiteral("Zweite"));
  EXPECT_EQ(sheets[1].Rows, QList<QStringList>{{"x"}});
  // The cap counts the cells of the reader and of the form read back.
  EXPECT_TRUE(Refusal(Fixture("xlwt_workbook.xls"), 9).contains(QStringLiteral("more than 9 cells")));
  EXPECT_EQ(Refusal(Fixture("xlwt_workbook.xls"), 10), QString());
  // A file name that looks like an option stays a file name.
  const QString dashed = FDir.filePath(QStringLiteral("-x.xls"));
  ASSERT_TRUE(QFile::copy(Fixture("xlwt_workbook.xls"), dashed));
  const QString before = QDir::currentPath();
  QDir::setCurrent(FDir.path());
  EXPECT_EQ(Refusal(QStringLiteral("-x.xls")), QString());
  QDir::setCurrent(before);
}

TEST_F(XLSReader, DamagedWorkbooksEndTheReaderNotTheProgram) {
  // iconv_underflow: the driver converts bytes of its own stack buffer that it never filled
  // (the sanitized reader stops; a plain one finds no workbook); driver_segv: the driver
  // crashes in any build; endless_rows: a sheet that claims 130 million rows.
  for (const char* name : {"iconv_underflow.xls", "driver_segv.xls"})
    EXPECT_NE(Refusal(Fixture(name)), QString()) << name;
  EXPECT_TRUE(Refusal(Fixture("endless_rows.xls"), 200'000).contains(QStringLiteral("more than 200000 cells")));
  EXPECT_NE(Refusal(FDir.filePath(QStringLiteral("missing.xls"))), QString());
  // The program is whole afterwards: the sound workbook reads again.
  EXPECT_EQ(GISReadXLSWorkbook(Fixture("xlwt_workbook.xls")).size(), 2);
}

TEST_F(XLSReader, AReaderBeyondItsLimitsGivesTheReason) {
  const QString workbook = Fixture("xlwt_workbook.xls");
  TGISXLSReaderLimits limits = FLimits;
  // Time: a reader that does not end is killed at the limit.
  limits.TimeLimitMs = 500;
  GISSetXLSReaderLimits(limits);
  GISSetXLSReaderProgram(Script(QStringLiteral("sleeping"), "exec sleep 30"));
  EXPECT_TRUE(Refusal(workbook).contains(QStringLiteral("longer than 500 ms"))) << Refusal(workbook).toStdString();
  // Output: a reader that writes without end is killed at the cap.
  limits = FLimits;
  limits.MaxOutputBytes = 1 << 20;
  GISSetXLSReaderLimits(limits);
  GISSetXLSReaderProgram(Script(QStringLiteral("endless"), "exec cat /dev/zero"));
  EXPECT_TRUE(Refusal(workbook).contains(QStringLiteral("more than 1048576 bytes")));
  // A crash and an exit code of its own.
  GISSetXLSReaderLimits(FLimits);
  GISSetXLSReaderProgram(Script(QStringLiteral("crashing"), "kill -SEGV $$"));
  EXPECT_TRUE(Refusal(workbook).contains(QStringLiteral("signal 11")));
  GISSetXLSReaderProgram(Script(QStringLiteral("failing"), "exit 7"));
  EXPECT_TRUE(Refusal(workbook).contains(QStringLiteral("code 7")));
  // The arguments arrive as a list: the file name is one argument after "--", whatever it holds.
  const QString odd = FDir.filePath(QStringLiteral("a b;$(touch hacked) `x`.xls"));
  ASSERT_TRUE(QFile::copy(workbook, odd));
  GISSetXLSReaderProgram(Script(QStringLiteral("checking"),
                                "[ \"$#\" = 4 ] && [ \"$1\" = --max-cells ] && [ \"$3\" = -- ] && [ \"$4\" = '" +
                                    odd.toUtf8() + "' ] || exit 9\nprintf 'QXLS1\\nE\\000\\000\\000\\000'"));
  EXPECT_EQ(Refusal(odd), QString());
  EXPECT_FALSE(QFileInfo::exists(FDir.filePath(QStringLiteral("hacked"))));
  GISSetXLSReaderProgram(FDir.filePath(QStringLiteral("none")));
  EXPECT_TRUE(Refusal(workbook).contains(QStringLiteral("is missing")));
  // Address space: the reader itself under a limit far below what it maps at its start.
  GISSetXLSReaderProgram(QString());
  limits = FLimits;
  limits.AddressSpaceBytes = 16 << 20;
  limits.AddressSanitizedReader = false;
  GISSetXLSReaderLimits(limits);
  EXPECT_NE(Refusal(workbook), QString());
  GISSetXLSReaderLimits(FLimits);
  EXPECT_EQ(Refusal(workbook), QString());
}

TEST(XLSReaderForm, EveryLengthIsCheckedBeforeItIsTaken) {
  const QByteArray sheet = Record('S', "Tab");
  const QByteArray good = Form(sheet + Record('R') + Record('C', "a") + Record('C', QByteArray()) + Record('R') +
                               Record('S', "Leer") + Record('E'));
  QList<TGISXLSSheet> sheets;
  ASSERT_EQ(GISParseXLSReaderOutput(good, 100, sheets), QString());
  ASSERT_EQ(sheets.size(), 2);
  EXPECT_EQ(sheets[0].Rows, (QList<QStringList>{{"a", ""}, {}}));
  EXPECT_TRUE(sheets[1].Rows.isEmpty());
  // A length that claims more than there is (up to 4 GiB) is refused before anything is taken.
  QByteArray huge = Form(sheet + Record('R'));
  huge += QByteArray("C\xff\xff\xff\xff", 5) + "abc";
  QByteArray oneOver = Form(sheet + Record('R'));
  oneOver += QByteArray("C\0\0\0\4abc", 8);
  QByteArray overCap = Form(sheet + Record('R'));
  overCap += QByteArray("C\0\x10\0\1", 5) + QByteArray(GISXLSForm::MaxRecordBytes + 1, 'x') + Record('E');
  const struct {
    const char* What;
    QByteArray Bytes;
    qsizetype MaxCells;
    const char* Reason;
  } cases[] = {
      {"empty", QByteArray(), 100, "no header"},
      {"another header", "QXLS2\n" + sheet + Record('E'), 100, "no header"},
      {"no end", Form(sheet + Record('R') + Record('C', "a")), 100, "ends early"},
      {"a cut record header", Form(sheet).append("C\0\0", 3), 100, "ends early"},
      {"a length of 4 GiB", huge, 100, "longer than the form allows"},
      {"one byte too few", oneOver, 100, "longer than its bytes"},
      {"a record over the cap", overCap, 100, "longer than the form allows"},
      {"a row before a sheet", Form(Record('R') + Record('E')), 100, "row out of place"},
      {"a row with bytes", Form(sheet + Record('R', "x") + Record('E')), 100, "row out of place"},
      {"a cell before a row", Form(sheet + Record('C', "a") + Record('E')), 100, "cell out of place"},
      {"an unknown record", Form(sheet + Record('Z') + Record('E')), 100, "unknown record"},
      {"bytes after the end", Form(sheet + Record('E') + "x"), 100, "after its end"},
      {"an end with bytes", Form(sheet + Record('E', "x")), 100, "after its end"},
      {"the reader's reason", Form(sheet + Record('F', "no workbook here")), 100, "no workbook here"},
      {"too many cells", good, 2, "more than 2 cells"},
      {"too many empty rows", Form(sheet + Record('R') + Record('R') + Record('R') + Record('E')), 2, "more than 2 cells"},
  };
  for (const auto& c : cases) {
    sheets = {{QStringLiteral("left over"), {}}};
    const QString reason = GISParseXLSReaderOutput(c.Bytes, c.MaxCells, sheets);
    EXPECT_TRUE(reason.contains(QString::fromLatin1(c.Reason))) << c.What << ": " << reason.toStdString();
    EXPECT_TRUE(sheets.isEmpty()) << c.What;
  }
  // Exactly at the cap: read.
  EXPECT_EQ(GISParseXLSReaderOutput(good, 3, sheets), QString());
}
