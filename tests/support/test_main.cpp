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

// A test that leaves such a file behind fails the program, named with the file; the file is
// removed so that it spoils no later read.
class ToolOutputFileCheck : public ::testing::EmptyTestEventListener {
 public:
  bool Found = false;

 private:
  QSet<QString> FBefore;
  void OnTestStart(const ::testing::TestInfo&) override { FBefore = ToolOutputNamedFiles(); }
  void OnTestEnd(const ::testing::TestInfo& AInfo) override {
    for (const QString& f : ToolOutputNamedFiles()) {
      if (FBefore.contains(f)) continue;
      Found = true;
      std::fprintf(stderr, "%s.%s left the file \"%s\" in the working folder %s\n", AInfo.test_suite_name(),
                   AInfo.name(), qPrintable(f), qPrintable(QDir::currentPath()));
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
  auto* toolFiles = new ToolOutputFileCheck;  // the listener list owns it
  ::testing::UnitTest::GetInstance()->listeners().Append(toolFiles);
  const int result = RUN_ALL_TESTS();
  return toolFiles->Found ? 1 : result;
}
