// The property frame of a layout document's web settings, on a stand-in object with the
// same numbered properties as the document's web configuration.
#include <gtest/gtest.h>

#include "ServiceFrameTestSupport.h"
#include "controller/FRM_QLGraphicWebConfig.h"
#include "service/QuarloServiceClasses.h"
#include "controller/ServiceFrames.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"

namespace {

// 1 Resolution, 2 RefreshIntervall (16-bit), 3 BKColor (GDI colour), 4 HTMLTemplateFile,
// 7 UseWebCache; counts the rebuilds of its child nodes.
class TGClass_TestWebConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestWebConfig, TG_Quarlo)
 public:
  int ChildRebuilds = 0;
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    if (InitProperty<TG_PropertyInt16>(1)) SetPVInt16(1, 800);
    InitProperty<TG_PropertyInt16>(2);
    if (InitProperty<TG_PropertyInt32>(3)) SetPVInt32(3, 0xFFFFFF);
    InitProperty<TG_PropertyString>(4);
    InitProperty<TG_PropertyByte>(7);
  }
  void TreeViewUI_RefreshChildNodes(bool) override { ++ChildRebuilds; }

 protected:
  TGClass_TestWebConfig() = default;
};

}  // namespace

TEST(WebConfigFrame, FillsWritesAndRebuildsTheCacheNode) {
  RegisterControllerClasses();
  if (!StringResources()) LoadAllStringResources();
  UserLanguage = gstr_english;
  EXPECT_EQ(ServiceFrameClassByName(QStringLiteral("TGFRM_QLGraphicWebConfig")),
            FrameClassOf<TGFRM_QLGraphicWebConfig>());
  TQuarloPtr<TGClass_TestWebConfig> web = TGClass_TestWebConfig::CreateRoot();
  web->SetPVInt16(2, 30);
  web->SetPVInt32(3, 0x123456);  // no standard colour: listed as its own item
  web->SetPVString(4, QStringLiteral("page.html"));
  TFrameHost host;
  TGFRM_QLGraphicWebConfig frame(nullptr);
  host.Show(&frame, web.get());
  EXPECT_EQ(frame.LBRes->text(), ResStr(2637) + QLatin1Char(':'));
  EXPECT_EQ(frame.Check_UseWebCache->text(), ResStr(10181));
  EXPECT_EQ(frame.EDResolution->IntValue(), 800);
  EXPECT_EQ(frame.EDRefresh->IntValue(), 30);
  EXPECT_EQ(frame.BKColorBox->GetGDIColor(), 0x123456);
  EXPECT_EQ(frame.BKColorBox->currentText(), QStringLiteral("#563412"));
  EXPECT_EQ(frame.Edit_Template->text(), QStringLiteral("page.html"));
  EXPECT_FALSE(frame.Check_UseWebCache->isChecked());
  EXPECT_TRUE(host.TakeCodes().isEmpty());
  SaveTestPicture(frame, QStringLiteral("FRM_QLGraphicWebConfig"));

  auto expectCodes = [&] {
    const QList<qint32> codes = host.TakeCodes();
    EXPECT_FALSE(codes.isEmpty());
    for (qint32 c : codes) EXPECT_EQ(c, 299);
  };
  frame.EDResolution->selectAll();
  TypeText(frame.EDResolution, "9999");
  EXPECT_EQ(web->GetPVInt16(1), 5000);  // limited
  expectCodes();
  frame.EDRefresh->selectAll();
  TypeText(frame.EDRefresh, "0");
  EXPECT_EQ(web->GetPVInt16(2), 0);
  expectCodes();
  frame.BKColorBox->setCurrentIndex(0);
  emit frame.BKColorBox->activated(0);
  EXPECT_EQ(web->GetPVInt32(3), 0xFFFFFF);
  expectCodes();
  frame.Edit_Template->selectAll();
  TypeText(frame.Edit_Template, " other.html ");
  EXPECT_EQ(web->GetPVString(4), QStringLiteral("other.html"));  // trimmed
  expectCodes();
  frame.Check_UseWebCache->click();
  EXPECT_TRUE(web->GetPVBoolean(7));
  EXPECT_EQ(web->ChildRebuilds, 1);
  EXPECT_EQ(host.TakeCodes(), QList<qint32>{299});
}
