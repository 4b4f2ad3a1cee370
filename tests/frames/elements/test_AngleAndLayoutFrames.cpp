// The angle parameter frame (divisions held in one byte) and the favoured layout frame (the
// program-data folder stored as a macro only below it on whole path components).
#include <gtest/gtest.h>

#include "ElementFrameTestSupport.h"
#include "frames/elements/FRM_AngleAndLayoutFrames.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "queries/TG_GQConfig.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {
void Type(TQuarloSpinEdit* E, const QString& Text) {
  E->setText(Text);
  emit E->UserChanged();
}
class AngleAndLayout : public ::testing::Test {
 protected:
  void SetUp() override { PrepareElementFrameTests(); }
  TFrameHost Host;
};
}  // namespace

TEST_F(AngleAndLayout, AngleParamRoundTrip) {
  auto angle = TGClass_AngleParam::CreateRoot();
  LoadFormFixture(*angle, QStringLiteral("TGClass_AngleParam"));
  const QByteArray before = angle->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_AngleParam>(angle.get(), nullptr, "TGFRM_AngleParam", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(angle->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_FALSE(frame->pan_ShowName->isHidden()) << "not in a circle chart";
  auto count = [&] { return int(angle->GetSegmentDef()->SimpleSegmentDef()->SegmentCount()); };
  // (typed divisions, stored count): above a byte the count is held at 255, never wrapped.
  const std::pair<const char*, int> rows[] = {{"12", 12}, {"255", 255}, {"256", 255}, {"1000", 255}, {"2", 4}};
  for (const auto& [typed, stored] : rows) {
    SCOPED_TRACE(typed);
    Host.Clear();
    Type(frame->ED_DividerCount, QString::fromLatin1(typed));
    EXPECT_EQ(count(), stored);
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
  Host.Clear();
  frame->Edt_ShowName->setText(QStringLiteral("Wind"));
  EXPECT_EQ(angle->Title(), QStringLiteral("Wind"));
  frame->RB_Positiv->click();
  EXPECT_EQ(angle->Direction(), rot_positiv);
  Type(frame->ED_ZeroPos, QStringLiteral("90"));
  EXPECT_EQ(angle->ZeroPosition(), 90);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 203, 203}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_AngleParam")).isEmpty());
}

TEST(FavouredLayoutFile, TheProgramDataFolderOnWholePathComponents) {
  struct Row {
    const char* File;
    const char* Folder;
    const char* Stored;
  };
  const Row rows[] = {
      {"/srv/QuarloData/layouts/a.qll", "/srv/QuarloData", "$%QUARLOROOT$/layouts/a.qll"},
      {"/SRV/quarlodata/a.qlo", "/srv/QuarloData/", "$%QUARLOROOT$/a.qlo"},
      {"/srv/QuarloData2/x.qll", "/srv/QuarloData", "/srv/QuarloData2/x.qll"},
      {"C:\\Data\\Quarlo\\l.qlo", "c:\\data\\quarlo", "$%QUARLOROOT$\\l.qlo"},
      {"/other/srv/QuarloData/x.qll", "/srv/QuarloData", "/other/srv/QuarloData/x.qll"},
      {"/srv/QuarloData/x.qll", "", "/srv/QuarloData/x.qll"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.File);
    EXPECT_EQ(FavouredLayoutFileWithRoot(QString::fromUtf8(r.File), QString::fromUtf8(r.Folder)),
              QString::fromUtf8(r.Stored));
  }
}

TEST_F(AngleAndLayout, FavouredLayoutRoundTrip) {
  auto fav = TGClass_FavouredLayout::CreateRoot();
  LoadFormFixture(*fav, QStringLiteral("TGClass_FavouredLayout"));
  const QByteArray before = fav->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_FavouredLayout>(fav.get(), nullptr, "TGFRM_FavouredLayout", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(fav->SaveQuarloClassToBytes(), before);
  frame->EDFile->setText(QStringLiteral(" lists.qll "));
  EXPECT_EQ(fav->FavLayoutFile(), QStringLiteral("lists.qll"));
  EXPECT_TRUE(frame->EDName->isEnabled());
  frame->EDName->setText(QStringLiteral("LAYOUT:Log "));
  EXPECT_EQ(fav->FavLayoutName(), QStringLiteral("LAYOUT:Log"));
  frame->EDFile->setText(QStringLiteral("single.qlo"));
  EXPECT_FALSE(frame->EDName->isEnabled());
  frame->CBStart->click();
  EXPECT_EQ(fav->IsStartLayout(), frame->CBStart->isChecked());
  EXPECT_TRUE(Host.Codes().isEmpty()) << "the favoured layout frame posts no code";
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_FavouredLayout")).isEmpty());
}
