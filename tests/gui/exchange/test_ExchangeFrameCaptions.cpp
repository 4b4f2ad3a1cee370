// Every frame and dialog of the exchange widgets shows its captions whole in English and in
// German (each label, check box and radio button caption measured with its font metrics
// against its room, as support/FrameCaptionFit.h does for every library).
#include <utility>

#include <gtest/gtest.h>

#include "exchange/import/ImportClasses.h"
#include "gui/exchange/DLG_ADC_ShowSubElements.h"
#include "gui/exchange/DLG_SelectUnit.h"
#include "gui/exchange/Dlg_MesEdit_CalcFormulas.h"
#include "gui/exchange/Dlg_MesEdit_InputOptions.h"
#include "gui/exchange/Dlg_MesEdit_Records.h"
#include "gui/exchange/Dlg_QuarloImport_DataSourceOptions.h"
#include "gui/exchange/Dlg_ShowDataTypeDiffs.h"
#include "gui/exchange/Dlg_XML_ConfigTester.h"
#include "gui/exchange/ExchangeFrames.h"
#include "gui/exchange/FRM_CalcFormula.h"
#include "gui/exchange/FRM_CommandScript.h"
#include "gui/exchange/FRM_CompList.h"
#include "gui/exchange/FRM_DocumentImportRegExStandard.h"
#include "gui/exchange/FRM_ParameterViews.h"
#include "gui/exchange/FRM_PublicationMethodExportSEP.h"
#include "gui/exchange/FRM_PublicationMethodExportSHP.h"
#include "gui/exchange/FRM_PublicationMethodExportXML.h"
#include "gui/exchange/FRM_SurferScriptContainer.h"
#include "gui/exchange/FRM_XMLTemplate.h"
#include "gui/exchange/FRM_XMLTransformItem.h"
#include "support/FrameCaptionFit.h"
#include "tables/TG_FieldDefs.h"
#include "ui/QuarloImages.h"

namespace {
using namespace caption_fit;

// Collects one list of subjects, each a name with a function that builds a widget and returns its
// cut captions, and hands it to ExpectListedFramesWhole together with the registration of the
// exchange frames. FrameOf and WindowOf make the entries from a class alone. Dialogs whose
// constructors need arguments are appended afterwards with functions of their own. Classes, texts
// and images are loaded first, because the widgets rely on them.
TEST(ExchangeFrameCaptions, EveryFrameAndDialogShowsItsCaptionsWholeInEnglishAndGerman) {
  RegisterImportClasses();
  LoadAllStringResources();
  CreateGlobalImages();
  std::vector<TCaptionSubject> subjects{
      FrameOf<TGFRM_CalcFormula>(),
      FrameOf<TGFRM_CodeScanConfig>(),
      FrameOf<TGFRM_CommandScript>(),
      FrameOf<TGFRM_CompList>(),
      FrameOf<TGfrm_CompListField>(),
      FrameOf<TGFRM_DocumentImportRegExStandard>(),
      FrameOf<TGFRM_ParameterViews>(),
      FrameOf<TGFRM_FieldDef_FieldUnit>(),
      FrameOf<TGFRM_PublicationMethodExportSEP>(),
      FrameOf<TGFRM_PublicationMethodExportSHP>(),
      FrameOf<TGFRM_PublicationMethodExportXML>(),
      FrameOf<TGFRM_SurferScriptContainer>(),
      FrameOf<TGFRM_XML_Document>(),
      FrameOf<TGFRM_XML_Node>(),
      FrameOf<TGFRM_XML_Attribute>(),
      FrameOf<TGFRM_XML_KeyListConfig>(),
      FrameOf<TGFRM_XML_TransformItem>(),
      FrameOf<TGFRM_XML_TransformItem_Simple>(),
      FrameOf<TGFRM_XML_TransformItem_Macro>(),
      FrameOf<TGFRM_XML_TransformItem_WKTCoords>(),
      FrameOf<TGFRM_XML_TransformItem_TreeMatch>(),
      FrameOf<TGFRM_XML_TransformItem_Table>(),
      FrameOf<TGFRM_XML_TransformItem_Coord>(),
      FrameOf<TGFRM_XML_TransformItem_ColorSEP3>(),
      FrameOf<TGFRM_XML_TransformItem_GeneseSEP3>(),
      FrameOf<TGFRM_XML_TransformItem_SLQ>(),
      FrameOf<TGFRM_XML_TransformItem_SingleLayerQuery>(),
      WindowOf<TDlgSelectUnit>(),
      WindowOf<TDlg_MesEdit_CalcFormulas>(),
      WindowOf<TDlg_MesEdit_InputOptions>(),
      WindowOf<TDlgAddRecords>(),
      WindowOf<TFrmCompact>(),
      WindowOf<TDlg_MesEdit_MesPointLink>(),
      WindowOf<TDlg_ShowDataTypeDiffs>(),
      WindowOf<TDlg_XML_ConfigTester>(),
  };
  // The constructor takes the level, so the dialog is listed once for level 1 and once for level
  // 4, and the name carries the level to tell the two apart in a failure. The level is captured by
  // value: the function runs after the loop has ended, when a reference to the loop variable would
  // dangle.
  for (int level : {1, 4})
    subjects.push_back({QStringLiteral("TDlg_ADCSubParams(%1)").arg(level), [level] {
                          // Built inside the function, thus when the captions are measured and not
                          // while the list is being filled.
                          TDlg_ADCSubParams dialog(level);
                          return CutWindowCaptions(dialog);
                        }});
  // WindowOf has no way to pass the options, the structure and the file type that this constructor
  // asks for.
  subjects.push_back({QStringLiteral("TDlg_QuarloImport_DataSourceOptions"), [] {
                        // Options and structure are declared ahead of the dialog that refers to
                        // them, so they are destroyed after it.
                        TQuarloPtr<TGClass_GMesImportDataSource> options = TGClass_GMesImportDataSource::CreateRoot();
                        TQuarloPtr<TGClass_FieldDefs> structure = TGClass_FieldDefs::CreateRoot();
                        // A single field is enough to give the field lists an entry.
                        structure->AddTextFieldDef(QStringLiteral("VALUE"), 20);
                        TDlg_QuarloImport_DataSourceOptions dialog(*options, structure.get(), gift_xls2007);
                        return CutWindowCaptions(dialog);
                      }});
  // The list is moved away here and must not be used afterwards. The registration is passed as a
  // function, not called.
  ExpectListedFramesWhole(std::move(subjects), &RegisterExchangeFrames);
}

}  // namespace
