/*
 * Edits one document import standard in place: the edits write straight into the bound object as
 * they change, and a button runs the stored pattern on the stored example and shows what comes
 * out. SetupEdits goes the other way, from object to edits, with the setup flag held so that
 * filling the edits is not taken for user input. The handlers test that flag and the bound
 * standard first, because they are connected in the constructor, before an object is set.
 */
#include "gui/exchange/FRM_DocumentImportRegExStandard.h"

#include "exchange/publication/TG_DocumentImportRegEx.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Dlg_Properties.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/Quarlo.ViewImages.h"

namespace {
constexpr quint16 QX_Name = 1087;
constexpr quint16 QX_RegularExpression = 5546;
constexpr quint16 QX_ExampleFile = 5584;
constexpr quint16 QX_Default = 5585;
constexpr quint16 QX_Type = 2854;
constexpr quint16 QX_DepthDocuments = 8734;
constexpr quint16 QX_GeneralDocuments = 8735;
constexpr quint16 QX_TestWithExample = 5588;
constexpr quint16 QX_Preview = 7976;
constexpr quint16 QX_UpperCaseEscape = 20274;
constexpr quint16 kChange = 100;

// The function-local static is built on first use and returned by reference, so SetPreviewShow
// replaces it for the frames that exist as well as for later ones. The click handler calls it
// unchecked, so it must hold a callable function.
std::function<void(TGClass_DocImportDepths&)>& PreviewShow() {
  static std::function<void(TGClass_DocImportDepths&)> show = [](TGClass_DocImportDepths& AEntries) {
    EditInPropertyDialog(&AEntries, ResStr(QX_Preview), nullptr, QPoint(), 0, 0, 730, 480, -1);
  };
  return show;
}

}  // namespace

void TGFRM_DocumentImportRegExStandard::SetPreviewShow(std::function<void(TGClass_DocImportDepths&)> AShow) {
  PreviewShow() = std::move(AShow);
}

TGFRM_DocumentImportRegExStandard::TGFRM_DocumentImportRegExStandard(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(440, 300);
  lbl_Name = FrameLabel(FramePanel, QStringLiteral("lbl_Name"), ResStrColon(QX_Name), 8, 8);
  tbx_Name = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("tbx_Name"), 8, 26, 424, 22);
  lbl_RegEx = FrameLabel(FramePanel, QStringLiteral("lbl_RegEx"), ResStr(QX_RegularExpression), 8, 56);
  mem_RegEx = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("mem_RegEx"), 8, 74, 424, 64);
  lbl_Warning = FrameLabel(FramePanel, QStringLiteral("lbl_Warning"), ResStr(QX_UpperCaseEscape), 8, 142);
  lbl_Warning->setWordWrap(true);
  // The wrapped text gets a fixed box from 142 to 172, which ends just above the example label at
  // 176.
  lbl_Warning->setGeometry(8, 142, 424, 30);
  lbl_Warning->setStyleSheet(QStringLiteral("color: #b00000;"));
  lbl_Example = FrameLabel(FramePanel, QStringLiteral("lbl_Example"), ResStrColon(QX_ExampleFile), 8, 176);
  tbx_Example = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("tbx_Example"), 8, 194, 424, 22);
  cbx_Default = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_Default"), 8, 224, 200, 20);
  cbx_Default->setText(ResStr(QX_Default));
  lbl_Type = FrameLabel(FramePanel, QStringLiteral("lbl_Type"), ResStr(QX_Type), 160, 226);
  dd_Type = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("dd_Type"), 210, 222, 222, 22);
  Btn_Info = FrameControl<TQuarloSpeedButton>(FramePanel, QStringLiteral("Btn_Info"), 8, 258, 26, 26);
  Btn_Info->setIcon(QuarloPropertyImage(343));
  lbl_ShowInfo = FrameLabel(FramePanel, QStringLiteral("lbl_ShowInfo"), ResStr(QX_TestWithExample), 40, 264);

  // textChanged also fires on setText, so without the InSetup test loading a standard would report
  // a property change.
  QuarloConnect(tbx_Name, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !Standard()) return;
    Standard()->SetName(tbx_Name->text());
    RefreshClassName();
    PropertyChange(kChange);
  });
  QuarloConnect(mem_RegEx, &QPlainTextEdit::textChanged, this, [this] {
    if (InSetup() || !Standard()) return;
    Standard()->SetRegEx(mem_RegEx->toPlainText());
    UpdateWarning();
    PropertyChange(kChange);
  });
  QuarloConnect(tbx_Example, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !Standard()) return;
    Standard()->SetExample(tbx_Example->text());
    PropertyChange(kChange);
  });
  // clicked comes from the user only, not from setChecked, yet SetupEdits still holds the setup
  // flag for the other edits. A standard outside a TGClass_DocumentImportRegExStandards list
  // cannot become the default: nothing is written and the tick goes away again.
  QuarloConnect(cbx_Default, &QCheckBox::clicked, this, [this] {
    TGClass_DocumentImportRegExStandard* s = Standard();
    if (InSetup() || !s) return;
    auto* standards = ParentAs<TGClass_DocumentImportRegExStandards>(s);
    if (cbx_Default->isChecked() && standards) {
      // Runs before the flag is set here; in the other order it could take the new flag away
      // again.
      standards->RemoveDefault();
      s->SetIsDefault(true);
      PropertyChange(kChange);
    }
    SetupEdits();  // unticking writes nothing: the box shows the stored flag again
  });
  QuarloConnect(dd_Type, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
    // Qt reports -1 when nothing is selected, which is no valid type. Other indexes are cast
    // straight to TDIRSType, so the order of the items must follow the enum.
    if (InSetup() || !Standard() || AIndex < 0) return;
    Standard()->SetDIRSType(TDIRSType(AIndex));
    PropertyChange(kChange);
  });
  QuarloConnect(Btn_Info, &QToolButton::clicked, this, [this] {
    TQuarloPtr<TGClass_DocImportDepths> entries = TestExample();
    if (entries) PreviewShow()(*entries);
  });
}

TGClass_DocumentImportRegExStandard* TGFRM_DocumentImportRegExStandard::Standard() const {
  return QuarloDynCast<TGClass_DocumentImportRegExStandard>(FPropQuarlo);
}

// Reads the memo rather than the standard, so it also works for the help sample, when no standard
// need be bound.
void TGFRM_DocumentImportRegExStandard::UpdateWarning() {
  lbl_Warning->setVisible(RegExHasUpperCaseEscape(mem_RegEx->toPlainText()));
}

void TGFRM_DocumentImportRegExStandard::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  // Filled once, as SetupEdits runs repeatedly. Adding the first item to an empty combo box
  // selects index 0 and fires currentIndexChanged, so this must stay below the setup guard, or the
  // first type would be written into the standard.
  if (dd_Type->count() == 0) dd_Type->addItems({ResStr(QX_DepthDocuments), ResStr(QX_GeneralDocuments)});
  if (TGClass_DocumentImportRegExStandard* s = Standard()) {
    tbx_Name->setText(s->Name());
    mem_RegEx->setPlainText(s->RegEx());
    tbx_Example->setText(s->Example());
    cbx_Default->setChecked(s->IsDefault());
    dd_Type->setCurrentIndex(int(s->DIRSType()));
  }
  UpdateWarning();
}

void TGFRM_DocumentImportRegExStandard::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Keeps the sample texts below out of a standard that may be bound.
  const TFrameSetup setup(FInSetup);
  if (dd_Type->count() == 0) dd_Type->addItems({ResStr(QX_DepthDocuments), ResStr(QX_GeneralDocuments)});
  dd_Type->setCurrentIndex(0);
  tbx_Name->setText(QStringLiteral("Tiefenorientierte Dokumente"));
  // On the example below this gives ObjectName "Bohrung 1", DepthFrom "00.00" and DepthTo "2.00".
  // DepthFrom needs a decimal point, DepthTo would also take a plain "2", and an object name with
  // an underscore does not match.
  mem_RegEx->setPlainText(QStringLiteral(R"(^(?<ObjectName>[^_]+)_(?<DepthFrom>\d+\.\d+)-(?<DepthTo>\d+\.*\d*)$)"));
  tbx_Example->setText(QStringLiteral("Bohrung 1_00.00-2.00"));
  UpdateWarning();
}

// Tests the stored example, not the edit's text; the change handlers keep the two equal. Null
// means only that no standard is bound, and says nothing about whether the pattern matched.
TQuarloPtr<TGClass_DocImportDepths> TGFRM_DocumentImportRegExStandard::TestExample() const {
  TGClass_DocumentImportRegExStandard* s = Standard();
  if (!s) return {};
  TQuarloPtr<TGClass_DocImportDepths> entries = TGClass_DocImportDepths::CreateRoot();
  entries->ProcessExpression({s->Example()}, s);
  return entries;
}

void RegisterDocumentImportFrames(TQuarloFrameClasses& Registry) {
  Registry.Register<TGFRM_DocumentImportRegExStandard>(TGClass_DocumentImportRegExStandard::StaticClass());
}
