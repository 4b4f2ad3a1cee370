#include "controller/FRM_HintElementInfo.h"

#include <exception>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "controller/FRM_ServiceFrameKit.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"

namespace {
constexpr quint16 QSM_ChooseProperty = 3044;
constexpr quint16 QSM_ShownCorrectly = 1180;
constexpr quint16 QSM_ViewInformation = 1181;
constexpr quint16 QSM_Problem = 1182;
constexpr quint16 QSM_Solution = 1183;
constexpr quint16 QSM_Protocol = 6634;
constexpr quint16 QSM_Save = 2428;
constexpr quint16 QSM_LogFileFilter = 3736;

// The text of message ID; empty for no message.
QString MessageText(quint16 ID) { return ID ? ResStr(ID) : QString(); }

TQuarloMemo* ReadOnlyMemo(QWidget* Parent, bool BothScrollBars) {
  auto* memo = new TQuarloMemo(Parent);
  memo->setReadOnly(true);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setLineWrapMode(BothScrollBars ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  if (BothScrollBars) memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return memo;
}

TQuarloLabel* HintLabel(QWidget* Panel) {
  TQuarloLabel* hint = FrameLabel(Panel, ResStr(QSM_ChooseProperty), 8, 8, 404);
  hint->setWordWrap(true);
  hint->resize(404, 30);
  hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return hint;
}
}  // namespace

TGClass_GraphicElementar* FrameGraphicElement(const TQ3PropertyFrame& AFrame) {
  TG_Quarlo* object = AFrame.GetPropertyClassObject();
  return object ? dynamic_cast<TGClass_GraphicElementar*>(object->GetParentGraphicElementar()) : nullptr;
}

// --- problem and solution -------------------------------------------------------------------------

TGFRM_HintElementInfo::TGFRM_HintElementInfo(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  setObjectName(QStringLiteral("TGFRM_HintElementInfo"));
  TQuarloPanel* panel = MakeFramePanel(420, 300);
  LBHint = HintLabel(panel);
  LBPro = FrameLabel(panel, FrameCaption(QSM_Problem), 8, 44, 404);
  ProMemo = ReadOnlyMemo(panel, false);
  ProMemo->setObjectName(QStringLiteral("ProMemo"));
  ProMemo->setGeometry(8, 62, 404, 96);
  LBSol = FrameLabel(panel, FrameCaption(QSM_Solution), 8, 168, 404);
  SolMemo = ReadOnlyMemo(panel, false);
  SolMemo->setObjectName(QStringLiteral("SolMemo"));
  SolMemo->setGeometry(8, 186, 404, 96);
}

void TGFRM_HintElementInfo::ShowCaptions(bool AShownCorrectly) {
  LBPro->setText(FrameCaption(AShownCorrectly ? QSM_ViewInformation : QSM_Problem));
  LBSol->setText(AShownCorrectly ? QString() : FrameCaption(QSM_Solution));
}

void TGFRM_HintElementInfo::SetupEdits() {
  FInSetup = true;
  if (TGClass_GraphicElementar* element = FrameGraphicElement(*this)) {
    TQL_ProblemInfo info;
    element->HandleProblemInfo(info);
    ProMemo->setPlainText(info.ProblemText.isEmpty() ? MessageText(info.ProblemMsg) : info.ProblemText);
    SolMemo->setPlainText(info.SolutionText.isEmpty() ? MessageText(info.SolutionMsg) : info.SolutionText);
    ShowCaptions(info.ProblemMsg == QSM_ShownCorrectly);
  }
  FInSetup = false;
}

void TGFRM_HintElementInfo::RefreshPropertyFrameData(int Param) {
  TQ3PropertyFrame::RefreshPropertyFrameData(Param);
  if (Param == 1) SetupEdits();
}

void TGFRM_HintElementInfo::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  ShowCaptions(true);
  ProMemo->setPlainText(ResStr(QSM_ShownCorrectly));
}

// --- protocol -------------------------------------------------------------------------------------

TGFRM_HintProtokoll::TGFRM_HintProtokoll(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  setObjectName(QStringLiteral("TGFRM_HintProtokoll"));
  TQuarloPanel* panel = MakeFramePanel(420, 300);
  LBHint = HintLabel(panel);
  LBPro = FrameLabel(panel, ResStr(QSM_Protocol) + u':', 8, 44, 300);
  ProMemo = ReadOnlyMemo(panel, true);
  ProMemo->setObjectName(QStringLiteral("ProMemo"));
  ProMemo->setGeometry(8, 62, 404, 196);
  BtSave = new TQuarloButton(panel);
  BtSave->setObjectName(QStringLiteral("BtSave"));
  BtSave->setText(ResStr(QSM_Save) + QStringLiteral("..."));
  BtSave->setGeometry(312, 266, 100, 26);
  QuarloConnect(BtSave, &QPushButton::clicked, this, [this] { SaveClick(); });
}

void TGFRM_HintProtokoll::SetupEdits() {
  FInSetup = true;
  if (TGClass_GraphicElementar* element = FrameGraphicElement(*this)) {
    TStringList protocol;
    element->GetProtokoll(protocol);
    ProMemo->setPlainText(protocol.ToStringList().join(u'\n'));
  }
  FInSetup = false;
}

void TGFRM_HintProtokoll::SaveClick() {
  QString file;
  if (SaveFileDialogFilter(ResStr(QSM_LogFileFilter), file, QString(), false)) {
    TStringList lines;
    lines.AddStrings(ProMemo->toPlainText().split(u'\n'));
    try {
      lines.SaveToFile(file);
    } catch (const std::exception& e) {
      QStringList errors;
      ErrorLinesToStrings(e, errors);
      ShowMessageText(errors.join(u'\n'), QString(), mtError);
    }
  }
  SetFocusToTreeView();
}
