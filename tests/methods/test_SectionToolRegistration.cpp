// The coordinate dialogs, the site-plan tool, the two cross-section tools and the check of
// imported measurement values are in the help's form registry once the method forms are
// registered, and each is made in help mode; the check is the form of its method.
#include <gtest/gtest.h>

#include <memory>

#include "help/QuarloHelpControls.h"
#include "methods/QuarloObjectManager.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "ui/Q3BForm.h"

TEST(SectionToolRegistration, TheToolsAndDialogsAreHelpFormsMadeInHelpMode) {
  if (!StringResources()) LoadAllStringResources();
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  RegisterMethodsForms();
  for (const char* name : {"TDlgSelectEPSGCode", "TDLG_GetCoordinates", "TTool_SitePlan_Objects", "TTool_CrossSection_Line",
                           "TTool_CrossSection_Objects", "TMethCheckImportValues"}) {
    const THelpControlClass c = FindHelpControlClass(QLatin1String(name));
    ASSERT_TRUE(c.IsForm()) << name;
    std::unique_ptr<TQuarloSubForm> form(c.Form(1));
    ASSERT_NE(form, nullptr) << name;
    EXPECT_EQ(form->objectName(), QLatin1String(name));
  }
  const TMethodFormFactory* check = FindMethodFormFactory(CWT_CheckImportValues);
  ASSERT_NE(check, nullptr);
  std::unique_ptr<TQuarloMethodForm> form((*check)(nullptr));
  EXPECT_EQ(form->objectName(), QStringLiteral("TMethCheckImportValues"));
  const TMethodDefinition* definition = FindMethodDefinition(CWT_CheckImportValues);
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->MethodImage, 140);
}
