// Access files written by this system's writer and read back by mdbtools' own tools (mdb-tables
// lists the tables, mdb-export gives every row): every kind of field, nulls, texts beyond the
// Latin letters, a memo, rows over many pages and several tables; names, values and sizes the
// format does not take are refused by name before a byte is written; a full disk or a target
// that cannot be written raises 1709 and leaves no file (or the old one).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "base/EXT_EXC.h"
#include "gis/kit/GISKitAccessWriter.h"
#include "objectmodel/TG_StringResources.h"
#include "support/FileSizeLimit.h"
#include "support/ToolRun.h"

namespace {

using K = TGISAccessColumnKind;

// Gives the names one per line, as -1 asks for. Trimming drops the last line break, so two tables
// compare as "Proben\nPegel". A helper that returns a value cannot use ASSERT, so after a failed
// run it records the failure and still returns whatever the tool printed.
QString Tables(const QString& AFile) {
  const TToolRun run = RunTestTool(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), ToolFileArgument(AFile)});
  EXPECT_TRUE(run.Found) << "mdb-tables (mdbtools) is not installed";
  EXPECT_TRUE(run.Ok) << run.Err.constData();
  return QString::fromUtf8(run.Out).trimmed();
}

// The date and date-time patterns are passed explicitly, so that the expected texts do not depend
// on the tool's defaults. Unlike in Tables, nothing is trimmed: callers compare the last line
// break too.
QString Export(const QString& AFile, const QString& ATable) {
  const TToolRun run = RunTestTool(QStringLiteral("mdb-export"),
                                   {QStringLiteral("-D"), QStringLiteral("%Y-%m-%d"), QStringLiteral("-T"),
                                    QStringLiteral("%Y-%m-%d %H:%M:%S"), ToolFileArgument(AFile), ATable});
  EXPECT_TRUE(run.Found) << "mdb-export (mdbtools) is not installed";
  EXPECT_TRUE(run.Ok) << run.Err.constData();
  return QString::fromUtf8(run.Out);
}

// 12 March 2024 14:30:00 and 1 January 1900 as the days the format counts.
constexpr double kMarch2024 = 45363.0 + 14.5 / 24.0;
// Day 0 is 30 December 1899, so 31 December is 1 and 1 January 1900 is 2. The fraction is the time
// of day: 14.5 / 24 gives 14:30.
constexpr double kJan1900 = 2.0;

// One column of each kind that can be written, with three rows: the lowest Long and Short, a null
// in every column, and the highest Long and Short with letters beyond Latin-1. The expected export
// in EveryKindOfFieldReadsBackAsWritten follows these rows value by value, so change both
// together.
TGISAccessWriteTable Samples() {
  TGISAccessWriteTable t{QStringLiteral("Proben"),
                         {{QStringLiteral("NAME"), K::Text, 20},
                          {QStringLiteral("TIEFE"), K::Double},
                          {QStringLiteral("NR"), K::Long},
                          {QStringLiteral("KLASSE"), K::Short},
                          {QStringLiteral("DATUM"), K::DateTime},
                          {QStringLiteral("GEPRUEFT"), K::YesNo},
                          {QStringLiteral("Bemerkung lang"), K::Memo}},
                         {}};
  // The quotes and the comma in the name force the export to quote and double them. The lowest
  // Long is written as -2147483647 - 1 because 2147483648 does not fit an int; as a qint64 it also
  // shows that a wider integer is accepted when its value fits. The memo has 304 characters, more
  // than a text field may have.
  t.Rows.append({QStringLiteral("Bohrung \"Süd\", 1"), 12.5, qint64(-2147483647 - 1), -32768, kMarch2024, true,
                 QString(300, u'x') + QStringLiteral("Ende")});
  // An invalid QVariant stands for null.
  t.Rows.append({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
  t.Rows.append({QStringLiteral("Грунт ĳ"), -0.25, 2147483647, 32767, kJan1900, false, QStringLiteral("kurz")});
  return t;
}

class AccessWriter : public ::testing::Test {
 protected:
  // The refusal test also checks that each error has a message text, so the string resources are
  // loaded first.
  void SetUp() override { LoadAllStringResources(); }
  QString Path(const QString& AName) const { return FDir.filePath(AName); }
  // Each test has its own fixture object and so its own folder, which is removed with it.
  QTemporaryDir FDir;
};

TEST_F(AccessWriter, EveryKindOfFieldReadsBackAsWritten) {
  const QString file = Path(QStringLiteral("proben.mdb"));
  TGISAccessWriteTable many{QStringLiteral("Pegel"), {{QStringLiteral("ID"), K::Long}, {QStringLiteral("TEXT"), K::Text, 60}}, {}};
  // Enough rows for many data pages.
  for (int i = 1; i <= 2000; ++i) many.Rows.append({i, QStringLiteral("Messung %1").arg(i)});
  GISWriteAccessFile(file, {Samples(), many});

  // The tables are listed in the order in which they were passed to the writer.
  EXPECT_EQ(Tables(file), QStringLiteral("Proben\nPegel"));
  // Nulls come back as empty fields without quotes, except Yes/No, which has no null here and
  // reads as 0: the second row is ",,,,,0,". Quotes inside a text are doubled.
  EXPECT_EQ(Export(file, QStringLiteral("Proben")),
            QStringLiteral("NAME,TIEFE,NR,KLASSE,DATUM,GEPRUEFT,Bemerkung lang\n"
                           "\"Bohrung \"\"Süd\"\", 1\",12.5,-2147483648,-32768,\"2024-03-12 14:30:00\",1,\"") +
                QString(300, u'x') +
                QStringLiteral("Ende\"\n"
                               ",,,,,0,\n"
                               "\"Грунт ĳ\",-0.25,2147483647,32767,\"1900-01-01 00:00:00\",0,\"kurz\"\n"));
  // Skipping empty parts drops the piece after the last line break, which leaves one header and
  // 2000 rows.
  const QStringList lines = Export(file, QStringLiteral("Pegel")).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2001);
  EXPECT_EQ(lines[0], QStringLiteral("ID,TEXT"));
  // arg() replaces both places of %1, so i = 7 expects 7,"Messung 7". A row lost, doubled or moved
  // at a page border shows up here.
  for (int i = 1; i <= 2000; ++i) ASSERT_EQ(lines[i], QStringLiteral("%1,\"Messung %1\"").arg(i));
}

TEST_F(AccessWriter, ATableWithoutRowsIsListedAndEmpty) {
  const QString file = Path(QStringLiteral("leer.mdb"));
  GISWriteAccessFile(file, {{QStringLiteral("Leer"), {{QStringLiteral("A"), K::Text, 5}}, {}}});
  EXPECT_EQ(Tables(file), QStringLiteral("Leer"));
  EXPECT_EQ(Export(file, QStringLiteral("Leer")), QStringLiteral("A\n"));
}

// What the format does not take: refused with its message, and no file is written.
TEST_F(AccessWriter, RefusedNamesValuesAndSizes) {
  // The valid base for the cases below. Field A takes 3 characters, so "abcd" is one too long;
  // field N, at index 1, is the one the two helpers change.
  const TGISAccessWriteTable good{QStringLiteral("T"), {{QStringLiteral("A"), K::Text, 3}, {QStringLiteral("N"), K::Long}}, {}};
  // Works on a copy with a single row, so each case differs from the valid table only in that row
  // and the kind of N.
  const auto withRow = [&](const QList<QVariant>& ARow, K AKind = K::Long) {
    TGISAccessWriteTable t = good;
    t.Columns[1].Kind = AKind;
    t.Rows.append(ARow);
    return QList<TGISAccessWriteTable>{t};
  };
  // The first field keeps the name A. Renaming the second to "a" therefore makes a duplicate that
  // differs only in case; "t" beside "T" does the same for tables.
  const auto renamed = [&](const QString& ATable, const QString& AField) {
    TGISAccessWriteTable t = good;
    t.Name = ATable;
    t.Columns[1].Name = AField;
    return QList<TGISAccessWriteTable>{t};
  };
  TGISAccessWriteTable wide{QStringLiteral("Breit"), {}, {}};
  // The names have 23 to 25 characters, 2890 in all for the 120 fields.
  for (int i = 0; i < 120; ++i) wide.Columns.append({QStringLiteral("FELD_MIT_LANGEM_NAMEN_%1").arg(i), K::Long});
  TGISAccessWriteTable longText = good;
  // One more than the longest text field of 255 characters; it is refused although the table has
  // no rows.
  longText.Columns[0].TextLength = 256;
  // The numbers lie just or clearly beyond a limit: qint64(1) << 31 is 2147483648, one above the
  // highest Long, 40000 is above 32767, and 3e6 days lead past the year 10000. What goes into each
  // failure text, since all cases share one loop.
  const struct {
    const char* What;
    QList<TGISAccessWriteTable> Tables;
    int Code;
  } cases[] = {
      {"a point in a table name", renamed(QStringLiteral("a.b"), QStringLiteral("N")), 32100},
      {"a bracket in a field name", renamed(QStringLiteral("T"), QStringLiteral("[N]")), 32100},
      {"a name of 65 characters", renamed(QString(65, u'T'), QStringLiteral("N")), 32100},
      {"a blank at the start", renamed(QStringLiteral(" T"), QStringLiteral("N")), 32100},
      {"a field name twice", renamed(QStringLiteral("T"), QStringLiteral("a")), 32101},
      {"a table name twice", {good, renamed(QStringLiteral("t"), QStringLiteral("N"))[0]}, 32106},
      {"the catalogue's name", renamed(QStringLiteral("msysobjects"), QStringLiteral("N")), 32106},
      {"a text longer than its field", withRow({QStringLiteral("abcd"), 1}), 32102},
      {"a Long beyond 32 bits", withRow({QVariant(), qint64(1) << 31}), 32102},
      {"a Long with a fraction", withRow({QVariant(), 1.5}), 32102},
      {"a Long that is a text", withRow({QVariant(), QStringLiteral("zwölf")}), 32102},
      {"a Long that is a Boolean", withRow({QVariant(), true}), 32102},
      {"a Short beyond 16 bits", withRow({QVariant(), 40000}, K::Short), 32102},
      {"a Double that is not a number", withRow({QVariant(), std::nan("")}, K::Double), 32102},
      {"an infinite Double", withRow({QVariant(), std::numeric_limits<double>::infinity()}, K::Double), 32102},
      {"a Double that is a text", withRow({QVariant(), QStringLiteral("1,5")}, K::Double), 32102},
      {"a date after 9999", withRow({QVariant(), 3e6}, K::DateTime), 32102},
      {"a Yes/No that is a number", withRow({QVariant(), 1}, K::YesNo), 32102},
      {"a binary value", withRow({QVariant(), QByteArray("x")}, K::Binary), 32102},
      {"a row longer than a page", withRow({QVariant(), QString(2100, u'm')}, K::Memo), 32103},
      {"a row of another width", withRow({QVariant()}), 32104},
      {"a text field of 256 characters", {longText}, 32102},
      {"a table without fields", {{QStringLiteral("T"), {}, {}}}, 32104},
      {"field definitions beyond a page", {wide}, 32104},
  };
  for (const auto& c : cases) {
    // All cases use the same path, so a file left by one case also fails the existence check of
    // those after it. The first case reported is the one to look at.
    const QString file = Path(QStringLiteral("refused.mdb"));
    try {
      GISWriteAccessFile(file, c.Tables);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.What << ": written";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), c.Code) << c.What << ": " << e.Message().toStdString();
      EXPECT_FALSE(e.Message().isEmpty()) << c.What;
    }
    EXPECT_FALSE(QFile::exists(file)) << c.What;
  }
}

// A file that cannot be written raises 1709: no success without the file on disk, and an
// old file stays as it was.
TEST_F(AccessWriter, AFullDiskOrAnUnwritableTargetFails) {
  const QString old = Path(QStringLiteral("alt.mdb"));
  GISWriteAccessFile(old, {{QStringLiteral("Alt"), {{QStringLiteral("A"), K::Long}}, {{1}}}});
  // A file that cannot be opened gives an empty array, which the next check catches; otherwise the
  // later comparison could match empty with empty.
  const QByteArray before = [&] {
    QFile f(old);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  ASSERT_FALSE(before.isEmpty());
  {
    // The limit lives only in this block, so it no longer applies when the old file is read again
    // and the second target is tried.
    TFileSizeLimit limit(6000);
    // Without an active limit the write would succeed and the failure would wrongly point at the
    // writer.
    ASSERT_TRUE(limit.Active());
    try {
      GISWriteAccessFile(old, {Samples()});
      ADD_FAILURE() << "written on a full disk";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 1709);
    }
  }
  QFile f(old);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  // The old file must be the only one listed: a partly written file under another name would count
  // as a leftover.
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList({QStringLiteral("alt.mdb")})) << "no leftover";

  // A folder that is a file (refused for every user, root too).
  const QString below = old + QStringLiteral("/neu.mdb");
  try {
    GISWriteAccessFile(below, {Samples()});
    ADD_FAILURE() << "written below a file";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1709);
  }
  EXPECT_FALSE(QFile::exists(below));
}

}  // namespace
