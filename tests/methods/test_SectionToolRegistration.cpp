// The coordinate dialogs, the site-plan tool and the two cross-section tools are in the help's form registry once the
// method forms are registered, and each is made in help mode.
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
                           "TTool_CrossSection_Objects"}) {
    const THelpControlClass c = FindHelpControlClass(QLatin1String(name));
    ASSERT_TRUE(c.IsForm()) << name;
    std::unique_ptr<TQuarloSubForm> form(c.Form(1));
    ASSERT_NE(form, nullptr) << name;
    EXPECT_EQ(form->objectName(), QLatin1String(name));
  }
}
