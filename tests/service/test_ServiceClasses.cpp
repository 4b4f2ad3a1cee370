// The message stack, the request history and the error stack of the service, and the class
// identifiers of the service configuration.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTime>

#include "base/Clock.h"
#include "base/ProcessState.h"
#include "service/HTTPServerErrorLog.h"
#include "service/QuarloServiceClasses.h"
#include "service/TG_HTTP_RequestHistory.h"
#include "service/TG_HTTP_ServerErrorStack.h"
#include "service/TG_MessageStack.h"
#include "objectmodel/Quarlo.ClassIDs.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestSupport.h"

namespace {
// Gives days since 30 December 1899 with the time of day as the fraction, so noon on 31 December
// 1899 is 1.5.
TDateTime Stamp(int y, int mo, int d, int h, int mi, int s, int ms) {
  // Before the epoch the whole days count backward and the time of day stays positive.
  const double days = QDate(1899, 12, 30).daysTo(QDate(y, mo, d));
  const double time = QTime(h, mi, s, ms).msecsSinceStartOfDay() / 86400000.0;
  // The fraction moves away from zero on both sides of the epoch: 29 December 1899 at 01:00 is
  // about -1.0417 and at 23:00 about -1.9583. Within such a day the later time is therefore the
  // smaller number, which the duration cases further down rely on.
  return days < 0 ? days - time : days + time;
}

// The rows are taken straight from the include file, so the tests can compare the table itself
// with what the registry answers.
const TQuarloClassIDRow ServiceRows[] = {
#include "service/QuarloServiceClassIDs.inc"
};

class ServiceClasses : public ::testing::Test {
 protected:
  // The tests create objects and look up class identifiers, so the classes must be registered
  // first. This runs before each test and has to bear being repeated in one process.
  void SetUp() override { RegisterControllerClasses(); }
};

// A history of items named by their letters; those in finished are given a finish time.
TQuarloPtr<TGClass_HTTP_RequestHistory> History(const QString& names, const QString& finished) {
  auto history = TGClass_HTTP_RequestHistory::CreateRoot();
  for (QChar c : names) {
    TGClass_HTTP_RequestHistoryItem* item = history->HTTP_RequestHistoryItems()->AddItem();
    item->SetRequestName(c);
    // A finish time equal to the start is enough to end a request, though its duration is 0. Items
    // not named in finished keep the finish time 0 and count as running.
    if (finished.contains(c)) item->SetFinishTime(item->StartTime());
  }
  return history;
}

// Joins the request names in list order, so one string comparison checks both which items are left
// and their order.
QString Names(const TGClass_HTTP_RequestHistory& history) {
  QString names;
  for (auto* item : history.HTTP_RequestHistoryItems()->HistoryItems()) names += item->RequestName();
  return names;
}
}  // namespace

// Gathers the identifiers and names of the two object model tables, then holds the service rows
// against them. A clash in either the number or the name fails.
TEST_F(ServiceClasses, IdentifiersResolveBothWaysAndCollideWithNoObjectModelRow) {
  QSet<quint16> ids;
  QSet<QString> names;
  for (auto rowsOf : {QuarloDataClassIDRows, QuarloClassIDRows}) {
    qsizetype count = 0;
    // The call also fills count, so it has to come before the loop that reads it.
    const TQuarloClassIDRow* rows = rowsOf(count);
    for (qsizetype i = 0; i < count; ++i) {
      ids.insert(rows[i].ClassID);
      names.insert(QString::fromLatin1(rows[i].ClassName));
    }
  }
  quint16 previous = 0;
  for (const TQuarloClassIDRow& row : ServiceRows) {
    const QString name = QString::fromLatin1(row.ClassName);
    EXPECT_FALSE(ids.contains(row.ClassID)) << row.ClassID;
    EXPECT_FALSE(names.contains(name)) << row.ClassName;
    // Strictly greater, starting from 0, rules out duplicates and the identifier 0 as well as a
    // wrong order.
    EXPECT_GT(row.ClassID, previous) << "ascending";
    previous = row.ClassID;
    EXPECT_EQ(QuarloClassRegistry().GetQuarloClassGUID(name), row.ClassID);
  }
  // Adding or removing a row in the include file means changing this number too.
  EXPECT_EQ(std::size(ServiceRows), 29u);

  // The identifiers are written out here instead of being read from the rows, so renumbering a
  // class in the table fails the test.
  const std::pair<TG_QuarloClass, quint16> built[] = {
      {TGClass_MessageStack::StaticClass(), 1232},
      {TGClass_HTTPServerError::StaticClass(), 1223},
      {TGClass_HTTPServerErrors::StaticClass(), 1224},
      {TGClass_HTTP_ServerErrorStack::StaticClass(), 1225},
      {TGClass_HTTP_RequestHistoryItem::StaticClass(), 1685},
      {TGClass_HTTP_RequestHistory::StaticClass(), 1686},
      {TGClass_HTTP_RequestHistoryItems::StaticClass(), 1687},
  };
  for (const auto& [cls, id] : built) {
    EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(id), cls) << id;
    EXPECT_EQ(CreateQuarloClassByGUID(id)->ClassType(), cls) << id;
  }
  // A row whose class is not built is known by name but cannot be created.
  const TQuarloClassIDRow* unbuilt = nullptr;
  // Keeps the first row for which the registry has no class. If there is none, the pointer stays
  // null and the creation check below is skipped.
  for (const TQuarloClassIDRow& row : ServiceRows)
    if (!unbuilt && !QuarloClassRegistry().GetQuarloClass(row.ClassID)) unbuilt = &row;
  if (unbuilt) { EXPECT_THROW(CreateQuarloClassByGUID(unbuilt->ClassID), EQuarloError) << unbuilt->ClassName; }
  // Running the registration twice changes nothing.
  EXPECT_NO_THROW(RegisterQuarloServiceClassIDs());

  // The start-up routine from a clean state: nothing is registered twice, and the message
  // stack holds the object model's string list.
  ResetProcessState();
  EXPECT_NO_THROW(RegisterControllerClasses());
  // One identifier from the service rows and one from the object model show that both groups are
  // back after the reset.
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(1232), TGClass_MessageStack::StaticClass());
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(236), TGClass_StringList::StaticClass());
}

// Flag and lines depend on each other: setting the flag to true empties the list, and adding
// clears the flag, so new lines are not taken for transmitted ones.
TEST_F(ServiceClasses, MessageStackDropsItsLinesWhenTransmitted) {
  auto stack = TGClass_MessageStack::CreateRoot();
  EXPECT_FALSE(stack->Transmitted());
  stack->AddString(QStringLiteral("HTTP server started."));
  stack->AddItems({QStringLiteral("two"), QStringLiteral("three")});
  EXPECT_EQ(stack->MessageLines(),
            QStringList({QStringLiteral("HTTP server started."), QStringLiteral("two"),
                         QStringLiteral("three")}));

  stack->SetTransmitted(true);
  EXPECT_TRUE(stack->Transmitted());
  EXPECT_TRUE(stack->MessageLines().isEmpty());
  ASSERT_NE(stack->Messages(), nullptr);  // the list itself stays

  stack->AddString(QStringLiteral("four"));
  EXPECT_FALSE(stack->Transmitted());
  EXPECT_EQ(stack->MessageLines(), QStringList{QStringLiteral("four")});
  stack->SetTransmitted(true);
  // Even an empty list clears the flag, although it adds no line.
  stack->AddItems({});
  EXPECT_FALSE(stack->Transmitted());

  // False only stores the flag.
  stack->AddString(QStringLiteral("five"));
  stack->SetTransmitted(false);
  EXPECT_EQ(stack->MessageLines(), QStringList{QStringLiteral("five")});
}

// Unlike the message stack, the history does not drop everything: a request without a finish time
// survives. The case "abcd" with "bc" finished guards against removing while counting up: once b
// is gone, c moves into its place, and a loop that steps on would miss it and leave "acd".
TEST_F(ServiceClasses, TransmittedHistoryKeepsOnlyRunningRequestsInOrder) {
  struct Case {
    const char* items;
    const char* finished;
    const char* kept;
  } cases[] = {
      {"abc", "abc", ""},     // all finished
      {"abc", "ac", "b"},     // a running item in the middle
      {"abcd", "bc", "ad"},   // two finished next to each other
      {"abc", "", "abc"},     // nothing finished
      {"", "", ""},
  };
  for (const Case& c : cases) {
    auto history = History(QString::fromLatin1(c.items), QString::fromLatin1(c.finished));
    history->SetTransmitted(true);
    EXPECT_TRUE(history->Transmitted());
    EXPECT_EQ(Names(*history), QString::fromLatin1(c.kept)) << c.items << " finished " << c.finished;
  }
  auto history = History(QStringLiteral("ab"), QStringLiteral("ab"));
  history->SetTransmitted(false);
  EXPECT_EQ(Names(*history), QStringLiteral("ab"));
}

TEST_F(ServiceClasses, RequestRunsUntilFinishedAndDurationIsInMilliseconds) {
  const TDateTime start = Stamp(2024, 3, 1, 8, 0, 0, 0);
  // The clock must be fixed before the item is added, because the item takes its start time from
  // it on creation.
  SetNowClock([start] { return start; });
  auto history = TGClass_HTTP_RequestHistory::CreateRoot();
  TGClass_HTTP_RequestHistoryItem* item = history->HTTP_RequestHistoryItems()->AddItem();
  EXPECT_EQ(item->StartTime(), start);  // a new request starts now
  EXPECT_TRUE(item->Running());
  EXPECT_EQ(item->FinishTime(), 0);
  EXPECT_EQ(item->Duration(), 0);

  item->SetFinishTime(Stamp(2024, 3, 1, 8, 0, 1, 500));
  EXPECT_FALSE(item->Running());
  EXPECT_EQ(item->Duration(), 1500);

  // Plain subtraction fails before the epoch. From 29 December 23:00 (-1.9583) to 30 December
  // 01:00 (0.0417) it gives 2 days, not the 2 hours expected. Within 29 December, 01:00 to 23:00
  // would come out negative instead of 22 hours, and the reverse would come out positive instead
  // of 0. The last case spans over 45000 days and is held at the largest 32-bit value.
  struct Case {
    TDateTime start, finish;
    qint32 duration;
  } cases[] = {
      {start, start, 0},
      {start, Stamp(2024, 3, 1, 7, 59, 59, 999), 0},     // finish before start
      {start, Stamp(2024, 3, 1, 8, 0, 0, 1), 1},
      {start, Stamp(2024, 3, 2, 8, 0, 0, 7), 86400007},  // across midnight
      {Stamp(1899, 12, 29, 23, 0, 0, 0), Stamp(1899, 12, 30, 1, 0, 0, 0), 7200000},
      {Stamp(1899, 12, 29, 1, 0, 0, 0), Stamp(1899, 12, 29, 23, 0, 0, 0), 79200000},
      {Stamp(1899, 12, 29, 23, 0, 0, 0), Stamp(1899, 12, 29, 1, 0, 0, 0), 0},
      {0, start, 2147483647},                             // beyond 32 bits
  };
  for (const Case& c : cases) {
    item->SetStartTime(c.start);
    item->SetFinishTime(c.finish);
    EXPECT_EQ(item->Duration(), c.duration) << c.start << " .. " << c.finish;
  }
}

TEST_F(ServiceClasses, ErrorStackLoadsTheLast500LinesOfTheLog) {
  QTemporaryDir dir;
  QFile f(HTTPServerErrorLogFile(dir.path()));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The loop number goes into the message, so the test can tell which lines were loaded, and its
  // remainder by 5 varies the error type. The source holds a "|" of its own.
  for (int i = 1; i <= 1000; ++i)
    f.write(QStringLiteral("01.03.2024 08:04:05:006|%1|line %2|http://h/q?a=1|b\r\n")
                .arg(i % 5)
                .arg(i)
                .toUtf8());
  // Closing writes out buffered data, so the size taken next and the load see the whole file.
  f.close();
  const qint64 sizeBefore = QFileInfo(f.fileName()).size();
  ASSERT_GT(sizeBefore, 0);

  auto stack = TGClass_HTTP_ServerErrorStack::CreateRoot();
  stack->LoadFromLog(dir.path());
  EXPECT_GT(stack->LastChange(), 0);
  const QList<TGClass_HTTPServerError*> errors = stack->HTTPServerErrors()->Errors();
  ASSERT_EQ(errors.size(), 500);
  // Of 1000 lines the first 500 are skipped, and the rest keep the order of the file, oldest
  // first.
  EXPECT_EQ(errors.front()->EMessage(), QStringLiteral("line 501"));
  EXPECT_EQ(errors.back()->EMessage(), QStringLiteral("line 1000"));
  EXPECT_EQ(errors.front()->TimeStamp(), Stamp(2024, 3, 1, 8, 4, 5, 6));
  EXPECT_EQ(errors.front()->ErrorType(), EC_WebService_URL_Error);  // 501 % 5 == 1
  EXPECT_EQ(errors[3]->ErrorType(), EC_Unknown);                   // 504 % 5 == 4: no category
  // Only the first three bars separate fields; a later one belongs to the source.
  EXPECT_EQ(errors.front()->ESource(), QStringLiteral("http://h/q?a=1|b"));

  // What came from the file is not written to it again.
  stack->SaveToLogFile(dir.path());
  EXPECT_EQ(QFileInfo(f.fileName()).size(), sizeBefore);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().count('\n'), 1000);
}

TEST_F(ServiceClasses, ErrorStackAppendsOnlyUnsavedErrorsAndAMissingLogChangesNothing) {
  QTemporaryDir dir;
  const TDateTime now = Stamp(2024, 3, 1, 8, 4, 5, 6);
  // A fixed clock makes the time stamps, and so the exact bytes of the log, predictable.
  SetNowClock([now] { return now; });
  auto stack = TGClass_HTTP_ServerErrorStack::CreateRoot();

  stack->LoadFromLog(dir.path());  // no file yet
  // LastChange stays 0 when there was no file to read, whereas a successful load sets it.
  EXPECT_EQ(stack->LastChange(), 0);
  EXPECT_TRUE(stack->HTTPServerErrors()->Errors().isEmpty());

  stack->SaveToLogFile(dir.path());  // creates the file empty
  QFile f(HTTPServerErrorLogFile(dir.path()));
  EXPECT_TRUE(f.exists());
  EXPECT_EQ(f.size(), 0);

  // The line break inside the message is written as a single space, which keeps one error to one
  // line of the log.
  stack->AddHTTPError(EC_WebService_Config_Error, QStringLiteral("two\r\nwords"),
                      QStringLiteral("http://h/a|b"));
  stack->AddHTTPError(EC_WebService_URL_Error, QStringLiteral("second"), QString());
  stack->SaveToLogFile(dir.path());
  // The first call marked both errors as saved, so this one finds nothing to append. Without the
  // mark the lines would appear twice.
  stack->SaveToLogFile(dir.path());  // nothing new
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The type is stored as its number, and an empty source still leaves its separating bar at the
  // end of the line.
  EXPECT_EQ(f.readAll(), QByteArray("01.03.2024 08:04:05:006|2|two words|http://h/a|b\r\n"
                                    "01.03.2024 08:04:05:006|1|second|\r\n"));
  f.close();
  for (auto* e : stack->HTTPServerErrors()->Errors()) EXPECT_TRUE(e->WasSaved());

  // A folder that does not exist raises and leaves the new error unsaved.
  TGClass_HTTPServerError* third = stack->AddHTTPError(EC_Unknown, QStringLiteral("x"), QString());
  // The folder is not created on demand. Since the error is not marked when writing fails, a later
  // save can still pick it up.
  EXPECT_THROW(stack->SaveToLogFile(dir.filePath(QStringLiteral("missing"))), EQuarloError);
  EXPECT_FALSE(third->WasSaved());
}

TEST_F(ServiceClasses, ErrorStackSurvivesItsClassStreamButNotItsSavedMarks) {
  const TDateTime now = Stamp(2024, 3, 1, 8, 4, 5, 6);
  SetNowClock([now] { return now; });
  auto stack = TGClass_HTTP_ServerErrorStack::CreateRoot();
  // Set before the errors are added, while the clock stands at 1 March. The same value is expected
  // after loading, so adding an error must not move it.
  stack->SetLastChange(Stamp(2024, 2, 29, 23, 59, 59, 999));
  stack->AddHTTPError(EC_WebService_Config_Error, QString::fromUtf8("Pfad f\xC3\xBCr | Bohrung"),
                      QStringLiteral("http://h/a|b"));
  stack->AddHTTPError(EC_WebService_System_Error, QString(), QString());
  ASSERT_EQ(stack->HTTPServerErrors()->Errors().size(), 2);
  // Marked by hand so that the check after loading means something: an error that was not saved to
  // begin with would pass it anyway.
  stack->HTTPServerErrors()->Errors().front()->SetWasSaved(true);

  TQuarloStream stream;
  stack->SaveQuarloClassToStream(stream);
  ASSERT_GT(stream.Size(), 0);
  // Writing leaves the position at the end, so the stream is rewound before it is read.
  stream.SetPosition(0);
  auto back = TGClass_HTTP_ServerErrorStack::CreateRoot();
  back->LoadQuarloClassFromStream(stream);

  EXPECT_EQ(back->LastChange(), Stamp(2024, 2, 29, 23, 59, 59, 999));
  ASSERT_NE(back->HTTPServerErrors(), nullptr);
  const QList<TGClass_HTTPServerError*> errors = back->HTTPServerErrors()->Errors();
  ASSERT_EQ(errors.size(), 2);
  EXPECT_EQ(errors[0]->TimeStamp(), now);
  EXPECT_EQ(errors[0]->ErrorType(), EC_WebService_Config_Error);
  // The bar and the non-ASCII letter must come back unchanged; the stream does not split fields at
  // "|" as the log does.
  EXPECT_EQ(errors[0]->EMessage(), QString::fromUtf8("Pfad f\xC3\xBCr | Bohrung"));
  EXPECT_EQ(errors[0]->ESource(), QStringLiteral("http://h/a|b"));
  EXPECT_EQ(errors[1]->ErrorType(), EC_WebService_System_Error);
  EXPECT_EQ(errors[1]->EMessage(), QString());
  // Whether an error is in the log file is not stored: a loaded error counts as unsaved.
  EXPECT_FALSE(errors[0]->WasSaved());

  // A stream of another class is refused and leaves the stack as it was.
  TQuarloStream other;
  // The error list is a different class from the stack that holds it, so its stream must be
  // rejected even though the two belong together.
  TGClass_HTTPServerErrors::CreateRoot()->SaveQuarloClassToStream(other);
  other.SetPosition(0);
  EXPECT_THROW(back->LoadQuarloClassFromStream(other), EQuarloError);
  EXPECT_EQ(back->HTTPServerErrors()->Errors().size(), 2);
}
