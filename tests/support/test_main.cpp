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
#include <cstring>
#include <memory>

#include "base/ProcessState.h"

namespace {
class ProcessStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetProcessState(); }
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
  return RUN_ALL_TESTS();
}
