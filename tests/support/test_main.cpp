// Entry point of every test executable: a Qt application object (offscreen; a widget
// application only for the tests of widget libraries), a clean process-wide state before each
// test, then GoogleTest.
#include <gtest/gtest.h>

#include <QCoreApplication>
#ifdef QUARLO_TEST_WIDGETS
#include <QApplication>
#elif defined(QUARLO_TEST_GUI)
#include <QGuiApplication>
#endif
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/ProcessState.h"

namespace {
class ProcessStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetProcessState(); }
};

// The files in the working folder named like an output of ImageMagick ("info:-",
// "histogram:info:-", "txt:-"): once one stands there, ImageMagick writes the picture into it
// instead of its answer, and every later read of a picture comes back empty.
QSet<QString> ToolOutputNamedFiles() {
  static const QRegularExpression name(QStringLiteral("^([a-z0-9]+:)+-?$"));
  QSet<QString> found;
  for (const QString& f : QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (name.match(f).hasMatch()) found.insert(f);
  return found;
}

// A file of that kind that appears during a test is named with the test on the standard error
// and in "tool-output-files.log" beside the working folder, and removed so that it spoils no
// later read. It does not fail the test: the locale repeats and other test programs share the
// working folder, so the test running when the file appears need not be the one that made it
// (the tests read pictures in folders of their own, which such a file cannot spoil).
class ToolOutputFileCheck : public ::testing::EmptyTestEventListener {
  QSet<QString> FBefore;
  void OnTestStart(const ::testing::TestInfo&) override { FBefore = ToolOutputNamedFiles(); }
  void OnTestEnd(const ::testing::TestInfo& AInfo) override {
    for (const QString& f : ToolOutputNamedFiles()) {
      if (FBefore.contains(f)) continue;
      const QByteArray line = QStringLiteral("%1.%2: the file \"%3\" appeared in the working folder %4\n")
                                  .arg(QString::fromUtf8(AInfo.test_suite_name()), QString::fromUtf8(AInfo.name()), f,
                                       QDir::currentPath())
                                  .toUtf8();
      std::fputs(line.constData(), stderr);
      QFile log(QDir::current().absoluteFilePath(QStringLiteral("../tool-output-files.log")));
      if (log.open(QIODevice::Append)) log.write(line);
      QDir::current().remove(f);
    }
  }
};
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A filter on the command line names the tests to run: a test that starts this program
  // again for one of its tests gets that test, whichever shard of a sharded run it is in.
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--gtest_filter=", 15) == 0) {
      qunsetenv("GTEST_TOTAL_SHARDS");
      qunsetenv("GTEST_SHARD_INDEX");
    }
  ::testing::InitGoogleTest(&argc, argv);
#ifdef QUARLO_TEST_WIDGETS
  QApplication app(argc, argv);
#elif defined(QUARLO_TEST_GUI)
  QGuiApplication app(argc, argv);
#else
  QCoreApplication app(argc, argv);
#endif
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ToolOutputFileCheck);
  return RUN_ALL_TESTS();
}
