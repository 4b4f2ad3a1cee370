// Access files read by the Access reader program in a process of its own (files written by the
// tests' own writer, tests/support/JetFileWriter.h): a file whose damage makes the mdbtools
// driver read through a null pointer (its catalogue's usage map row changed) ends the reader,
// never this program, and gives 20115; a table whose definition is damaged gives 20115 and
// leaves no leak here (the driver's own leak ends with the reader); the reader's own refusals
// give their errors, and its connection refused part way frees every handle it had allocated;
// a reader beyond its limits gives 20115 with the reason; and the reader's output form is read
// with every length and count checked.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <malloc.h>

#include "GISFixtures.h"
#include "app/accessreader/AccessReaderOdbc.h"
#include "base/EXT_EXC.h"
#include "gis/kit/GISAccessForm.h"
#include "gis/kit/GISKitAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/JetFileWriter.h"
#include "support/TestSupport.h"

// The bytes allocated now: the sanitizer's count in a sanitized build, else the C library's.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

using namespace jetfile;

qint64 AllocatedBytes() {
  if (__sanitizer_get_current_allocated_bytes) return qint64(__sanitizer_get_current_allocated_bytes());
  return qint64(mallinfo2().uordblks);
}

const TTable& Wells() {
  static const TTable wells{QStringLiteral("Wells"),
                            {{QStringLiteral("NAME"), TColumnKind::Text, 20}, {QStringLiteral("DEPTH"), TColumnKind::Double}},
                            {{QStringLiteral("B 1"), 12.5}, {QStringLiteral("B 2"), QVariant()}}};
  return wells;
}

// The limits and the program put back after each test.
class AccessReader : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    FLimits = GISAccessReaderLimits();
  }
  void TearDown() override {
    GISSetAccessReaderLimits(FLimits);
    GISSetAccessReaderProgram(QString());
  }
  QString Write(const QString& AName, const QByteArray& ABytes) {
    const QString path = FDir.filePath(AName);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(f.write(ABytes), ABytes.size());
    return path;
  }
  // The error that reading the names (no ATable) or the table raised: its number and message.
  static std::pair<quint16, QString> Refusal(const QString& APath, const QString& ATable = QString()) {
    try {
      if (ATable.isNull())
        (void)GISAccessTableNames(APath);
      else
        (void)GISReadAccessTable(APath, ATable);
    } catch (const EQuarloError& e) {
      return {e.QXError(), e.Message()};
    }
    return {0, QString()};
  }
  // A stand-in reader: a shell script (run as a program, not through a shell command line).
  QString Script(const QString& AName, const QByteArray& ABody) { return WriteStandInReader(FDir, AName, ABody); }
  TGISReaderLimits FLimits;
  QTemporaryDir FDir;
  int FScripts = 0;
};

QByteArray Record(char ATag, const QByteArray& APayload = {}) {
  QByteArray out;
  GISAccessForm::AppendRecord(out, ATag, APayload);
  return out;
}

QByteArray Form(const QByteArray& ARecords) { return QByteArray(GISAccessForm::Magic) + ARecords; }

QByteArray Column(const char* AName, qint16 AType = 12) {
  return Record('C', GISAccessForm::ColumnPayload(AType, 40, 0, AName));
}

}  // namespace

TEST_F(AccessReader, ADamagedFileEndsTheReaderNotTheProgram) {
  ASSERT_TRUE(QFileInfo(GISAccessReaderProgram()).isExecutable()) << GISAccessReaderProgram().toStdString();
  // The catalogue's usage map named by row 2 of the map page, which holds one row only: the
  // driver reads through a null pointer while it lists the tables.
  QByteArray empty = WriteJet4File({});
  ASSERT_GT(empty.size(), 8247);
  ASSERT_EQ(empty[8247], '\0');
  empty[8247] = '\x02';
  // The definition page of the table Wells (page 4) made a data page, or its column count
  // made 65535: the table is listed but its definition cannot be read (the driver keeps what
  // it allocated for the second, 444 bytes a read, which this program's leak check would
  // report at its end were the driver in this process).
  QByteArray definition = WriteJet4File({Wells()});
  ASSERT_EQ(definition[4 * 4096], '\x02');
  QByteArray columns = definition;
  definition[4 * 4096] = '\x01';
  ASSERT_EQ(columns[4 * 4096 + 45], '\x02');
  columns[4 * 4096 + 45] = '\xff';
  columns[4 * 4096 + 46] = '\xff';
  const struct {
    const char* Name;
    QByteArray Bytes;
    const char* Table;
  } damaged[] = {{"usage-map.mdb", empty, nullptr},
                 {"usage-map-table.mdb", empty, "Wells"},
                 {"definition.mdb", definition, "Wells"},
                 {"column-count.mdb", columns, "Wells"},
                 {"no-database.mdb", QByteArray("Standard Jet DB\0garbage", 23), nullptr}};
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.Name);
    const QString path = Write(QString::fromLatin1(d.Name), d.Bytes);
    const auto [number, message] = Refusal(path, d.Table ? QString::fromLatin1(d.Table) : QString());
    EXPECT_EQ(number, 20115) << message.toStdString();
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    // The reason is the driver's own line on what it could not read, or the fault of the driver
    // as a failure of the reader: never the ODBC call's bare "Couldn't parse SQL", nor how the
    // reader's process ended (a signal here, an exit code under the address sanitizer).
    EXPECT_FALSE(message.contains(QStringLiteral("Couldn't parse SQL"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("signal"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("ended with code"))) << message.toStdString();
  }
  // The program is whole afterwards: a sound file reads.
  const QString sound = Write(QStringLiteral("sound.mdb"), WriteJet4File({Wells()}));
  EXPECT_EQ(GISAccessTableNames(sound), QStringList{"Wells"});
  const TGISAccessTable table = GISReadAccessTable(sound, QStringLiteral("wells"));
  ASSERT_EQ(table.Columns.size(), 2);
  EXPECT_EQ(table.Columns[1].Type, TGISFieldType::Float);
  ASSERT_EQ(table.Rows.size(), 2);
  EXPECT_EQ(table.Rows[0], (QList<QVariant>{QStringLiteral("B 1"), 12.5}));
  EXPECT_EQ(table.Rows[1], (QList<QVariant>{QStringLiteral("B 2"), QVariant()}));
}

// A table whose definition cannot be read (its column count made 65535): the driver keeps 444
// bytes of every such read (in the library the leak check leaves out), which end with the
// reader's process; 50 reads leave no more allocated here than before.
TEST_F(AccessReader, AnUnreadableDefinitionLeavesNothingAllocatedHere) {
  QByteArray bytes = WriteJet4File({Wells()});
  ASSERT_EQ(bytes[4 * 4096 + 45], '\x02');
  bytes[4 * 4096 + 45] = '\xff';
  bytes[4 * 4096 + 46] = '\xff';
  const QString path = Write(QStringLiteral("column-count.mdb"), bytes);
  const auto read = [&] { EXPECT_EQ(Refusal(path, QStringLiteral("Wells")).first, 20115); };
  for (int i = 0; i < 5; ++i) read();  // the first allocations of the process and Qt's caches
  const qint64 before = AllocatedBytes();
  for (int i = 0; i < 50; ++i) read();
  EXPECT_LT(AllocatedBytes() - before, 8192);
}

// The reader's own refusals, each with its error: a file that is missing, a name the
// connection text cannot hold, a file the driver does not open, a table the file lacks or a
// name that would change the statement, and a sound file while the driver is not installed
// (a driver list without it).
TEST_F(AccessReader, RefusalsGiveTheirErrors) {
  const QString sound = Write(QStringLiteral("sound.mdb"), WriteJet4File({Wells()}));
  const QString odd = Write(QStringLiteral("a;b.mdb"), WriteJet4File({Wells()}));
  const QString junk = Write(QStringLiteral("junk.mdb"), QByteArray(4096, 'x'));
  const QString missing = FDir.filePath(QStringLiteral("missing.mdb"));
  const struct {
    QString Path;
    const char* Table;
    quint16 Error;
    QString Message;
  } refusals[] = {
      {missing, nullptr, 20115, ResStrFmt(20115, {missing, ResStr(20781)})},
      {odd, nullptr, 20115, ResStrFmt(20115, {odd, ResStr(20782)})},
      {junk, "Wells", 20115, QString()},
      {sound, "Boreholes", 20116, ResStrFmt(20116, {"Boreholes"})},
      {sound, "Wells] WHERE 1 = 1 --", 20116, ResStrFmt(20116, {"Wells] WHERE 1 = 1 --"})},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.Path.toStdString() + " " + (r.Table ? r.Table : ""));
    const auto [number, message] = Refusal(r.Path, r.Table ? QString::fromLatin1(r.Table) : QString());
    EXPECT_EQ(number, r.Error) << message.toStdString();
    if (!r.Message.isEmpty()) {
      EXPECT_EQ(message, r.Message);
    }
  }
  QTemporaryDir noDrivers;
  const QByteArray before = qgetenv("ODBCSYSINI");
  qputenv("ODBCSYSINI", QFile::encodeName(noDrivers.path()));
  const auto [number, message] = Refusal(sound, QStringLiteral("Wells"));
  if (before.isNull())
    qunsetenv("ODBCSYSINI");
  else
    qputenv("ODBCSYSINI", before);
  EXPECT_EQ(number, 20114) << message.toStdString();
  EXPECT_EQ(message, ResStrFmt(20114, {"MDBTools"}));
}

// A connection the reader refuses frees every ODBC handle it had allocated: 200 refusals (a
// file that is missing, a name the connection text cannot hold) leave no more allocated than
// before (a leaked environment handle is about 2.5 KB a file).
TEST(AccessReaderConnection, ARefusedConnectionFreesWhatItAllocated) {
  QTemporaryDir dir;
  const QString odd = dir.filePath(QStringLiteral("a;b.mdb"));
  {
    QFile f(odd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteJet4File({}));
  }
  for (const QString& path : {dir.filePath(QStringLiteral("missing.mdb")), odd}) {
    SCOPED_TRACE(path.toStdString());
    const auto refuse = [&] {
      try {
        accessreader::TAccessConnection connection(path);
        ADD_FAILURE() << "connected";
      } catch (const accessreader::TFailure& f) {
        EXPECT_TRUE(f.Number == GISAccessForm::FailNoSuchFile || f.Number == GISAccessForm::FailNameInText) << f.Number;
      }
    };
    for (int i = 0; i < 10; ++i) refuse();  // the driver manager's own first allocations
    const qint64 before = AllocatedBytes();
    for (int i = 0; i < 200; ++i) refuse();
    EXPECT_LT(AllocatedBytes() - before, 4096);
  }
}

TEST_F(AccessReader, AReaderBeyondItsLimitsGivesTheReason) {
  const QString file = Write(QStringLiteral("sound.mdb"), WriteJet4File({Wells()}));
  const auto reason = [&] {
    const auto [number, message] = Refusal(file, QStringLiteral("Wells"));
    EXPECT_EQ(number, 20115) << message.toStdString();
    return message;
  };
  TGISReaderLimits limits = FLimits;
  limits.TimeLimitMs = 500;
  GISSetAccessReaderLimits(limits);
  GISSetAccessReaderProgram(Script(QStringLiteral("sleeping"), "exec sleep 30"));
  EXPECT_TRUE(reason().contains(QStringLiteral("the Access reader took longer than 500 ms"))) << reason().toStdString();
  limits = FLimits;
  limits.MaxOutputBytes = 1 << 20;
  GISSetAccessReaderLimits(limits);
  GISSetAccessReaderProgram(Script(QStringLiteral("endless"), "exec cat /dev/zero"));
  EXPECT_TRUE(reason().contains(QStringLiteral("more than 1048576 bytes")));
  GISSetAccessReaderLimits(FLimits);
  GISSetAccessReaderProgram(Script(QStringLiteral("crashing"), "kill -SEGV $$"));
  EXPECT_TRUE(reason().contains(QStringLiteral("signal 11")));
  GISSetAccessReaderProgram(Script(QStringLiteral("failing"), "exit 7"));
  EXPECT_TRUE(reason().contains(QStringLiteral("code 7")));
  // An answer that is not the form, though the reader ended well.
  GISSetAccessReaderProgram(Script(QStringLiteral("lying"), "printf 'QMDB1\\nC\\000\\000\\000\\001x'"));
  EXPECT_TRUE(reason().contains(QStringLiteral("column record too short"))) << reason().toStdString();
  // The arguments arrive as a list: the table and the file name are one argument each.
  const QString odd = Write(QStringLiteral("a b$(touch hacked) `x`.mdb"), WriteJet4File({Wells()}));
  GISSetAccessReaderProgram(Script(QStringLiteral("checking"),
                                   "[ \"$#\" = 4 ] && [ \"$1\" = --table ] && [ \"$2\" = 'W x' ] && [ \"$3\" = -- ] && "
                                   "[ \"$4\" = '" + odd.toUtf8() + "' ] || exit 9\nprintf 'QMDB1\\nE\\000\\000\\000\\000'"));
  EXPECT_EQ(Refusal(odd, QStringLiteral("W x")).first, 0);
  EXPECT_FALSE(QFileInfo::exists(FDir.filePath(QStringLiteral("hacked"))));
  GISSetAccessReaderProgram(FDir.filePath(QStringLiteral("none")));
  EXPECT_TRUE(reason().contains(QStringLiteral("is missing")));
  // Address space: the reader itself under a limit far below what it maps at its start.
  GISSetAccessReaderProgram(QString());
  limits = FLimits;
  limits.AddressSpaceBytes = 16 << 20;
  limits.AddressSanitizedReader = false;
  GISSetAccessReaderLimits(limits);
  EXPECT_NE(reason(), QString());
  GISSetAccessReaderLimits(FLimits);
  EXPECT_EQ(Refusal(file, QStringLiteral("Wells")).first, 0);
}

TEST(AccessReaderForm, EveryLengthAndCountIsCheckedBeforeItIsTaken) {
  const QByteArray columns = Column("A") + Column("B", 8);
  const QByteArray good = Form(columns + Record('R') + Record('V', "x") + Record('N') + Record('R') + Record('V', "") +
                               Record('V', "1.5") + Record('E'));
  TGISAccessReaderAnswer answer;
  ASSERT_EQ(GISParseAccessReaderOutput(good, true, 100, answer), QString());
  ASSERT_EQ(answer.Columns.size(), 2);
  EXPECT_EQ(answer.Columns[1].Name, QStringLiteral("B"));
  EXPECT_EQ(answer.Columns[1].SQLType, 8);
  EXPECT_EQ(answer.Columns[1].Size, 40u);
  EXPECT_EQ(answer.Rows, (QList<QList<QVariant>>{{QStringLiteral("x"), QVariant()}, {QString(""), QStringLiteral("1.5")}}));
  EXPECT_FALSE(answer.Failed);
  const QByteArray names = Form(Record('T', "Wells") + Record('T', "Zones") + Record('E'));
  ASSERT_EQ(GISParseAccessReaderOutput(names, false, 100, answer), QString());
  EXPECT_EQ(answer.TableNames, (QStringList{"Wells", "Zones"}));
  const QByteArray failure = Form(columns + Record('R') + Record('F', GISAccessForm::FailurePayload(20783, {"B"})));
  ASSERT_EQ(GISParseAccessReaderOutput(failure, true, 100, answer), QString());
  EXPECT_TRUE(answer.Failed);
  EXPECT_EQ(answer.FailureNumber, 20783);
  EXPECT_EQ(answer.FailureArguments, QStringList{"B"});
  EXPECT_TRUE(answer.Columns.isEmpty() && answer.Rows.isEmpty());

  QByteArray huge = Form(columns + Record('R'));
  huge += QByteArray("V\xff\xff\xff\xff", 5) + "abc";
  QByteArray oneOver = Form(columns + Record('R'));
  oneOver += QByteArray("V\0\0\0\4abc", 8);
  QByteArray overCap = Form(columns + Record('R'));
  overCap += QByteArray(5, '\0');
  overCap[overCap.size() - 5] = 'V';
  qToBigEndian<quint32>(GISAccessForm::MaxRecordBytes + 1, overCap.data() + overCap.size() - 4);
  overCap += QByteArray(GISAccessForm::MaxRecordBytes + 1, 'x') + Record('V') + Record('E');
  QByteArray manyColumns;
  for (int i = 0; i < 256; ++i) manyColumns += Column("c");
  const struct {
    const char* What;
    QByteArray Bytes;
    bool Table;
    const char* Reason;
    qsizetype MaxValues = 100;
  } cases[] = {
      {"empty", QByteArray(), true, "no header"},
      {"another header", "QMDB2\n" + Record('E'), true, "no header"},
      {"no end", Form(columns + Record('R') + Record('V', "a")), true, "ends early"},
      {"a cut record header", Form(columns).append("R\0\0", 3), true, "ends early"},
      {"a length of 4 GiB", huge, true, "longer than the form allows"},
      {"one byte too few", oneOver, true, "longer than its bytes"},
      {"a record over the cap", overCap, true, "longer than the form allows"},
      {"a column record too short", Form(Record('C', "1234567") + Record('E')), true, "column record too short"},
      {"a column after a row", Form(columns + Record('R') + Record('V') + Record('V') + Column("C") + Record('E')), true,
       "column out of place"},
      {"256 columns", Form(manyColumns + Record('E')), true, "more than 255 columns"},
      {"a row short of values", Form(columns + Record('R') + Record('V') + Record('R') + Record('V') + Record('V') + Record('E')),
       true, "fewer values than columns"},
      {"the last row short of values", Form(columns + Record('R') + Record('V') + Record('E')), true,
       "fewer values than columns"},
      {"a row with a value too many", Form(columns + Record('R') + Record('V') + Record('N') + Record('V') + Record('E')), true,
       "more values than columns"},
      {"a value before a row", Form(columns + Record('V') + Record('E')), true, "value out of place"},
      {"a null with bytes", Form(columns + Record('R') + Record('N', "x") + Record('V') + Record('E')), true,
       "value out of place"},
      {"a row with bytes", Form(columns + Record('R', "x") + Record('E')), true, "row out of place"},
      {"a row among names", Form(Record('T', "Wells") + Record('R') + Record('E')), false, "row out of place"},
      {"a column among names", Form(Column("A") + Record('E')), false, "column out of place"},
      {"a name in a table", Form(Record('T', "Wells") + Record('E')), true, "table name in a table"},
      {"too many values", good, true, "more than 3 values", 3},
      {"an unknown record", Form(columns + Record('Z') + Record('E')), true, "unknown record"},
      {"bytes after the end", Form(columns + Record('E') + "x"), true, "after its end"},
      {"an end with bytes", Form(columns + Record('E', "x")), true, "after its end"},
      {"a record after the failure", Form(Record('F', GISAccessForm::FailurePayload(20781)) + Record('E')), true,
       "after its failure"},
      {"a failure without its number", Form(Record('F', "\x01")), true, "failure without its number"},
      {"a failure of another number", Form(Record('F', GISAccessForm::FailurePayload(4876))), true, "does not report"},
      {"a failure without its argument", Form(Record('F', GISAccessForm::FailurePayload(20783))), true, "does not report"},
      {"a failure with an argument too many", Form(Record('F', GISAccessForm::FailurePayload(20781, {"x"}))), true,
       "does not report"},
      {"a failure argument without its end", Form(Record('F', GISAccessForm::FailurePayload(0) + "why")), true,
       "argument without its end"},
  };
  for (const auto& c : cases) {
    answer.TableNames = {QStringLiteral("left over")};
    answer.Columns = {TGISAccessReaderColumn()};
    answer.Rows = {{QVariant(1)}};
    const QString reason = GISParseAccessReaderOutput(c.Bytes, c.Table, c.MaxValues, answer);
    EXPECT_TRUE(reason.contains(QString::fromLatin1(c.Reason))) << c.What << ": " << reason.toStdString();
    EXPECT_TRUE(answer.TableNames.isEmpty() && answer.Columns.isEmpty() && answer.Rows.isEmpty() && !answer.Failed) << c.What;
  }
  // Exactly at the cap: read.
  EXPECT_EQ(GISParseAccessReaderOutput(good, true, 4, answer), QString());
}

// The reader's failures become the errors of the file: the driver missing (20114), a table
// name refused (20116), a reason of its own or of the driver (20115).
TEST_F(AccessReader, TheReadersFailuresBecomeTheFilesErrors) {
  const QString file = Write(QStringLiteral("sound.mdb"), WriteJet4File({Wells()}));
  const auto answer = [&](const QByteArray& AFailure) {
    QByteArray script = "printf '";
    for (char ch : Form(Record('F', AFailure))) script += "\\" + QByteArray::number(uchar(ch), 8).rightJustified(3, '0');
    GISSetAccessReaderProgram(Script(QStringLiteral("failure%1").arg(++FScripts), script + "'\nexit 2"));
    return Refusal(file, QStringLiteral("Wells"));
  };
  EXPECT_EQ(answer(GISAccessForm::FailurePayload(20114)), std::make_pair(quint16(20114), ResStrFmt(20114, {"MDBTools"})));
  EXPECT_EQ(answer(GISAccessForm::FailurePayload(20116)), std::make_pair(quint16(20116), ResStrFmt(20116, {"Wells"})));
  EXPECT_EQ(answer(GISAccessForm::FailurePayload(0, {"driver says no"})),
            std::make_pair(quint16(20115), ResStrFmt(20115, {file, "driver says no"})));
  EXPECT_EQ(answer(GISAccessForm::FailurePayload(0, {" "})),
            std::make_pair(quint16(20115), ResStrFmt(20115, {file, ResStr(20787)})));
  EXPECT_EQ(answer(GISAccessForm::FailurePayload(20783, {"NOTE"})),
            std::make_pair(quint16(20115), ResStrFmt(20115, {file, ResStrFmt(20783, {"NOTE"})})));
  // A value the column's type does not hold: 20784.
  QByteArray table = Form(Column("N", 4) + Record('R') + Record('V', "12x") + Record('E'));
  QByteArray script = "printf '";
  for (char ch : table) script += "\\" + QByteArray::number(uchar(ch), 8).rightJustified(3, '0');
  GISSetAccessReaderProgram(Script(QStringLiteral("number"), script + "'"));
  EXPECT_EQ(Refusal(file, QStringLiteral("Wells")),
            std::make_pair(quint16(20115), ResStrFmt(20115, {file, ResStrFmt(20784, {"12x", "N"})})));
}
