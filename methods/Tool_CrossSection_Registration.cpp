/*
 * Stores one creator function per form under its class name; a form is made only when its function
 * is called.
 */
#include "methods/Tool_CrossSection_Registration.h"

#include "help/QuarloHelpControls.h"
#include "methods/DLG_GetCoordinates.h"
#include "methods/Meth_CheckImportValues.h"
#include "methods/DLG_SelectEPSGCode.h"
#include "methods/Tool_CrossSection_Line.h"
#include "methods/Tool_CrossSection_Objects.h"
#include "methods/Tool_SitePlan_Objects.h"

namespace {
// TForm must derive from TQuarloSubForm and be constructible without arguments. QLatin1String only
// points at the characters, so the callers pass string literals, which live as long as the
// program.
template <class TForm>
void RegisterInHelpMode(const char* AClassName) {
  RegisterHelpForm(QLatin1String(AClassName), [](quint8 AMode) -> TQuarloSubForm* {
    auto* form = new TForm;
    (void)AMode;
    form->SetHelpCtrlClassMode(true);
    return form;
  });
}
}  // namespace

void RegisterSectionToolHelpForms() {
  RegisterInHelpMode<TDlgSelectEPSGCode>("TDlgSelectEPSGCode");
  RegisterInHelpMode<TDLG_GetCoordinates>("TDLG_GetCoordinates");
  RegisterInHelpMode<TTool_SitePlan_Objects>("TTool_SitePlan_Objects");
  RegisterInHelpMode<TTool_CrossSection_Line>("TTool_CrossSection_Line");
  RegisterInHelpMode<TTool_CrossSection_Objects>("TTool_CrossSection_Objects");
  RegisterInHelpMode<TMethCheckImportValues>("TMethCheckImportValues");
}
