#include "controller/ProgramControls.h"

#include "exchange/import/TG_GMesImport.h"
#include "frames/elements/ElementFrames.h"
#include "frames/pages/PageFrames.h"
#include "frames/queries/DataTypeFrames.h"
#include "gui/exchange/DLG_ADC_RegDocInfo.h"
#include "gui/exchange/DLG_ADC_ShowSubElements.h"
#include "gui/exchange/Dlg_MesEdit_CalcFormulas.h"
#include "gui/exchange/Dlg_MesEdit_InputOptions.h"
#include "gui/exchange/Dlg_MesEdit_Records.h"
#include "gui/exchange/Dlg_QuarloImport_DataSourceOptions.h"
#include "gui/exchange/ExchangeFrames.h"
#include "gui/gis/FRM_SitePlanFrameOffset.h"
#include "gui/graphics/FRM_Section.h"
#include "gui/graphics/GraphicFrameIcons.h"
#include "gui/graphics/TG_GraphicExchangeDialogs.h"
#include "gui/graphics/TG_GraphicOptionDialogs.h"
#include "gui/grid/DLG_SearchCodeDialog.h"
#include "gui/queries/FRM_GQAnd.h"
#include "help/QuarloHelpControls.h"
#include "methods/QuarloObjectManager.h"
#include "tables/TG_FieldDefs.h"
#include "ui/Dlg_CompareClasses.h"
#include "ui/Q3BFrame.h"

namespace {
// The options and the table structure the data-source options dialog edits, made before it
// and freed after it.
struct TDataSourceSample {
  TDataSourceSample() {
    for (const char* name : {"SAMPLE", "DATE", "PARAM", "VALUE"})
      Structure->AddTextFieldDef(QString::fromLatin1(name), 20);
  }
  TQuarloPtr<TGClass_GMesImportDataSource> Options = TGClass_GMesImportDataSource::CreateRoot();
  TQuarloPtr<TGClass_FieldDefs> Structure = TGClass_FieldDefs::CreateRoot();
};

class THelpDataSourceOptions final : private TDataSourceSample, public TDlg_QuarloImport_DataSourceOptions {
 public:
  THelpDataSourceOptions() : TDlg_QuarloImport_DataSourceOptions(*Options, Structure.get(), gift_xls2007) {}
};

// The registration of document descriptions with its sample entries.
class THelpAddADCReg final : public TDlgAddADCReg {
 public:
  THelpAddADCReg() : TDlgAddADCReg(nullptr, QString()) { ShowHelpSamples(); }
};

// The levels of enclosed objects as opened on a project folder.
class THelpADCSubParams final : public TDlg_ADCSubParams {
 public:
  THelpADCSubParams() : TDlg_ADCSubParams(3) {}
};

template <class TDialog>
void RegisterHelpDialog(const char* AClassName) {
  RegisterHelpForm(QLatin1String(AClassName), [](quint8) -> TQuarloSubForm* { return new TDialog; });
}

// The dialogs of the libraries below the help (the element comparison, the code search, the
// graphic options, import and export, the measurement editor and the import), which cannot
// register themselves there.
void RegisterLowerLibraryHelpDialogs() {
  RegisterHelpDialog<TDlgSearchCode>("TDlgSearchCode");
  RegisterHelpDialog<TDLG_GRF_ObjectSnap>("TDLG_GRF_ObjectSnap");
  RegisterHelpDialog<TDLG_GRF_ProjectionSystem>("TDLG_GRF_ProjectionSystem");
  RegisterHelpDialog<TDLG_GRF_SectionToolConfig>("TDLG_GRF_SectionToolConfig");
  RegisterHelpDialog<TDLG_GRF_ExportBild>("TDLG_GRF_ExportBild");
  RegisterHelpDialog<TDLG_GRF_ImportPoly>("TDLG_GRF_ImportPoly");
  RegisterHelpDialog<TDLG_GRF_ExportPoly>("TDLG_GRF_ExportPoly");
  RegisterHelpDialog<TDLG_GRF_ImportGOK>("TDLG_GRF_ImportGOK");
  RegisterHelpDialog<TDLG_GRF_Umgebung>("TDLG_GRF_Umgebung");
  RegisterHelpDialog<TDlg_CompareClasses>("TDlg_CompareClasses");
  RegisterHelpDialog<TDlg_MesEdit_InputOptions>("TDlg_MesEdit_InputOptions");
  RegisterHelpDialog<TDlg_MesEdit_CalcFormulas>("TDlg_MesEdit_CalcFormulas");
  RegisterHelpDialog<TDlgAddRecords>("TDlgAddRecords");
  RegisterHelpDialog<TFrmCompact>("TFrmCompact");
  RegisterHelpDialog<TDlg_MesEdit_MesPointLink>("TDlg_MesEdit_MesPointLink");
  RegisterHelpDialog<THelpDataSourceOptions>("TDlg_QuarloImport_DataSourceOptions");
  RegisterHelpDialog<THelpAddADCReg>("TDlgAddADCReg");
  RegisterHelpDialog<THelpADCSubParams>("TDlg_ADCSubParams");
}
}  // namespace

void RegisterProgramControls() {
  // The object frames of graphic documents show their kind icons from the shared list.
  InstallFrameIcons();
  // The property frames of the query model, of the document import standards, of the
  // map layouts' site-plan frames and of the cross-sections.
  RegisterQueryFrames(QuarloFrameClasses());
  RegisterExchangeFrames(QuarloFrameClasses());
  RegisterGISFrames(QuarloFrameClasses());
  RegisterGraphicFrames(QuarloFrameClasses());
  // The frames of graphic elements and charts (each also for the help under its name).
  RegisterElementFrames(QuarloFrameClasses());
  // The frames of pages, layouts and their quick settings.
  RegisterPageFrames(QuarloFrameClasses());
  // The frames of the data types and of the system data.
  RegisterDataTypeFrames(QuarloFrameClasses());
  // The help pictures of the method forms.
  RegisterMethodHelpForms();
  RegisterLowerLibraryHelpDialogs();
}
