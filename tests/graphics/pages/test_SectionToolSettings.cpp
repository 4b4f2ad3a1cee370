// The named settings of the section tool in the user's settings store.
#include <gtest/gtest.h>

#include "base/EXT_INIT.h"
#include "graphics/pages/TG_SectionToolSettings.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

namespace {

// Puts a store in memory in place of the user's settings, so a test begins with no stored values
// and does not touch the real ones.
class SectionToolSettings : public ::testing::Test {
 protected:
  void SetUp() override { SetUserRegistry(std::make_unique<TMemRegistryStore>()); }
  void TearDown() override { SetUserRegistry(nullptr); }
  // Writes a plain integer under the key the readers use, which makes it possible to store values
  // they must refuse.
  static void Write(const char* Ident, qint32 Value) {
    RegWriteInteger(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("SectionTool"), QLatin1String(Ident),
                    Value);
  }
};

TEST_F(SectionToolSettings, DefaultsStoredValuesAndValuesThatAreNoByte) {
  EXPECT_EQ(SectionToolConnectionBorder(), 1);
  EXPECT_FALSE(SectionToolAutoConnect());
  EXPECT_FALSE(SectionToolAutoFillSign());
  Write("ConnectionBorder", 2);
  Write("AutoConnect2", 1);
  Write("AutoFillSign", 1);
  EXPECT_EQ(SectionToolConnectionBorder(), stb_CenterLines);
  EXPECT_TRUE(SectionToolAutoConnect());
  EXPECT_TRUE(SectionToolAutoFillSign());
  // The combined reader has to agree with the three single ones above.
  const TSectionToolSettings all = ReadSectionToolSettings();
  EXPECT_EQ(all.ConnectionBorder, 2);
  EXPECT_TRUE(all.AutoConnect && all.AutoFillSign);
  // None of these fits into a byte, and each gives the default 1. Cutting off the high part
  // instead would turn 256 into 0, which is a valid setting.
  for (qint32 bad : {256, -1, 70000}) {
    Write("ConnectionBorder", bad);
    EXPECT_EQ(SectionToolConnectionBorder(), 1) << bad;
  }
  Write("ConnectionBorder", 0);
  EXPECT_EQ(SectionToolConnectionBorder(), 0) << "any other value: the whole outline";
}

}  // namespace
