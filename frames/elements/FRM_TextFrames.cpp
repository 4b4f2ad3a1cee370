#include "frames/elements/FRM_TextFrames.h"

#include <QButtonGroup>
#include <QCoreApplication>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.ScaledRound.h"
#include "base/Quarlo.Text.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_Fonts.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloRichEdit.h"

namespace {
constexpr quint16 QX_SimpleText = 3696, QX_FormattedText = 3697, QX_WordWrap = 3055, QX_NewLineAt = 3126,
                  QX_QuickSetting = 3623, QX_LoseFormatting = 3698, QX_Confirmation = 1732, QX_Text = 1008;
constexpr quint16 PCC_Text = 202, PCC_QuickSetting = 293;
constexpr quint16 kWordBreakStyle = 8;
constexpr int Margin = 8;
}  // namespace

QString StoredMemoText(const QString& MemoText) {
  QString text = TrimRight(MemoText);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  text.replace(u'\n', u'\r');
  return text;
}

TGFRM_RTFSimpleText::TGFRM_RTFSimpleText(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 420, MacroH = 300;
  FramePanel = MakeFramePanel(W, MacroH + 76);
  PNMacro = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNMacro"), 0, 0, W, MacroH);
  PNChoose = FrameControl<TQuarloPanel>(PNMacro, QStringLiteral("PNChoose"), 0, 0, W, 32);
  RBSimple = FrameControl<TQuarloRadioButton>(PNChoose, QStringLiteral("RBSimple"), Margin, 5, 150, 22);
  RBSimple->setText(ResStr(QX_SimpleText));
  RBRTF = FrameControl<TQuarloRadioButton>(PNChoose, QStringLiteral("RBRTF"), 170, 5, W - 170 - Margin, 22);
  RBRTF->setText(ResStr(QX_FormattedText));
  auto* bevel = FrameControl<QFrame>(PNChoose, QStringLiteral("BV1"), 0, 31, W, 1);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  PNSimple = FrameControl<TQuarloPanel>(PNMacro, QStringLiteral("PNSimple"), 0, 34, W, MacroH - 34);
  TextMemo = FrameControl<TQuarloMemo>(PNSimple, QStringLiteral("TextMemo"), Margin, 4, W - 2 * Margin, MacroH - 44);
  PNRTF = FrameControl<TQuarloPanel>(PNMacro, QStringLiteral("PNRTF"), 0, 34, W, MacroH - 34);
  RTFFrame = CreateSubFrame<TGFRM_BasicRTF>(PNRTF, QStringLiteral("SubFrameRTF"), 0, 0);
  RTFFrame->setGeometry(0, 0, W, MacroH - 34);
  PNRTF->hide();
  PNWordBreak = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNWordBreak"), 0, MacroH + 2, W, 40);
  CBWordBreak = FrameControl<TQuarloCheckBox>(PNWordBreak, QStringLiteral("CBWordBreak"), Margin, 2, W - 2 * Margin, 20);
  CBWordBreak->setText(ResStr(QX_WordWrap));
  LBBy = FrameLabel(PNWordBreak, QStringLiteral("LBBy"), ResStrColon(QX_NewLineAt), 24, 24);
  EdBreakBy = FrameControl<TQuarloSpinEdit>(PNWordBreak, QStringLiteral("EdBreakBy"), LBBy->x() + LBBy->width() + 8, 20, 80, 22);
  EdBreakBy->SetSpinValueType(vtFloat);
  EdBreakBy->SetFloatDecimals(2);
  EdBreakBy->SetMinValue(1);
  EdBreakBy->SetMaxValue(50);
  EdBreakBy->SetIncrement(1);
  LBCm = FrameLabel(PNWordBreak, QStringLiteral("LBCm"), QStringLiteral("cm"), EdBreakBy->x() + 86, 24);
  PNWordBreak->resize(W, 46);
  PNQV = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNQV"), 0, MacroH + 50, W, 26);
  CBAllowQV = FrameControl<TQuarloCheckBox>(PNQV, QStringLiteral("CBAllowQV"), Margin, 2, W - 2 * Margin, 22);
  CBAllowQV->setText(ResStr(QX_QuickSetting));
  FramePanel->resize(W, PNQV->y() + PNQV->height() + 4);
  AdjustToFramePanel();
  auto* group = new QButtonGroup(this);
  group->addButton(RBSimple);
  group->addButton(RBRTF);

  connect(TextMemo, &QPlainTextEdit::textChanged, this, [this] { TextMemoChange(); });
  connect(CBWordBreak, &QCheckBox::clicked, this, [this] { CBWordBreakClick(); });
  connect(EdBreakBy, &TQuarloSpinEdit::UserChanged, this, [this] { EdBreakByChange(); });
  connect(CBAllowQV, &QCheckBox::clicked, this, [this] { CBAllowQVClick(); });
  connect(RBSimple, &QRadioButton::clicked, this, [this] { OnChooseCklick(); });
  connect(RBRTF, &QRadioButton::clicked, this, [this] { OnChooseCklick(); });
}

TGClass_TextParams* TGFRM_RTFSimpleText::TextParams() const { return QuarloDynCast<TGClass_TextParams>(FPropQuarlo); }

void TGFRM_RTFSimpleText::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  RTFFrame->SetPropertyClassObject(AProperty, AParentFrameHandler);
  ParentDrawText = AProperty ? static_cast<TGClass_DrawText*>(AProperty->GetParentClass(TGClass_DrawText::StaticClass()))
                             : nullptr;
}

void TGFRM_RTFSimpleText::ShowMode(bool Formatted) {
  PNRTF->setVisible(Formatted);
  PNSimple->setVisible(!Formatted);
  PNWordBreak->setVisible(!Formatted);
  // The quick setting follows the last visible panel.
  const QWidget* above = Formatted ? static_cast<QWidget*>(PNMacro) : static_cast<QWidget*>(PNWordBreak);
  PNQV->move(0, above->y() + above->height() + 2);
}

void TGFRM_RTFSimpleText::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_TextParams* p = TextParams();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  RTFFrame->SetupEdits();
  if (p->AsRTF()) {
    RBRTF->setChecked(true);
    ShowMode(true);
  } else {
    RBSimple->setChecked(true);
    TextMemo->setPlainText(QString(p->Text()).replace(u'\r', u'\n'));
    PNWordBreak->move(0, PNMacro->y() + PNMacro->height() + 2);
    ShowMode(false);
  }
  CBWordBreak->setChecked(p->WordBreak());
  EdBreakBy->SetValue(p->WordBreakBy() / 100.0);
  CBAllowQV->setChecked(p->AllowQuickConfig());
  SetStatus();
}

void TGFRM_RTFSimpleText::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RBSimple->setChecked(true);
  TextMemo->setPlainText(ResStr(QX_Text));
  LBBy->setEnabled(false);
  LBCm->setEnabled(false);
  EdBreakBy->SetValue(5);
  EdBreakBy->setEnabled(false);
}

void TGFRM_RTFSimpleText::SetStatus() {
  const bool on = CBWordBreak->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LBBy, EdBreakBy, LBCm}) w->setEnabled(on);
}

void TGFRM_RTFSimpleText::ApplyWordBreakStyle() {
  TGClass_TextParams* p = TextParams();
  auto* element = dynamic_cast<TGClass_GraphicElementar*>(p->GetParentGraphicElementar());
  if (!element) return;
  if (p->WordBreak())
    element->AddStyle(kWordBreakStyle);
  else
    element->RemoveStyle(kWordBreakStyle);
}

void TGFRM_RTFSimpleText::TextMemoChange() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  p->SetText(StoredMemoText(TextMemo->toPlainText()));
  PropertyChange(PCC_Text);
  if (ParentDrawText) ParentDrawText->TreeViewUI_RefreshNodeName();
}

void TGFRM_RTFSimpleText::CBWordBreakClick() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  p->SetWordBreak(CBWordBreak->isChecked());
  ApplyWordBreakStyle();
  SetStatus();
  PropertyChange(PCC_Text);
}

void TGFRM_RTFSimpleText::EdBreakByChange() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  p->SetWordBreakBy(RoundScaled<qint32>(EdBreakBy->CheckedValue(), 100));
  PropertyChange(PCC_Text);
}

void TGFRM_RTFSimpleText::CBAllowQVClick() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  p->SetAllowQuickConfig(CBAllowQV->isChecked());
  PropertyChange(PCC_QuickSetting);
}

void TGFRM_RTFSimpleText::OnChooseCklick() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  {
    const TFrameSetup setup(FInSetup);
    if (RBSimple->isChecked()) {
      if (AskMessage(ResStr(QX_LoseFormatting), ResStr(QX_Confirmation), MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) !=
          mrYes) {
        RBRTF->setChecked(true);
        RTFFrame->RichEdit()->setFocus();
        return;
      }
      p->SetAsRTF(false);
      TextMemo->setPlainText(RTFFrame->RichEdit()->toPlainText());
      p->SetText(StoredMemoText(TextMemo->toPlainText()));
      PNWordBreak->move(0, PNMacro->y() + PNMacro->height() + 2);
      ShowMode(false);
    } else {
      p->SetAsRTF(true);
      if (ParentDrawText) {
        TGFRM_BasicRTF::TTextLook look;
        if (TGClass_Font* font = QuarloDynCast<TGClass_Font>(ParentDrawText->GetFont())) {
          look.FontName = font->FontName();
          look.PointSize = font->FontSize();
        }
        RTFFrame->SetContentFromFrame(QString(p->Text()).replace(u'\r', u'\n'), &look);
      }
      // The editor's content goes through the RTF writer only.
      p->SetText(RTFFrame->RichEdit()->RTFText());
      p->SetWordBreak(true);
      CBWordBreak->setChecked(true);
      ApplyWordBreakStyle();
      ShowMode(true);
    }
    if (auto* out = static_cast<TGClass_TextOut*>(p->GetParentClass(TGClass_TextOut::StaticClass())))
      if (out->Font()) out->Font()->TreeViewUI_RefreshNodeName();
  }
  PropertyChange(PCC_Text);
  SetStatus();
}
