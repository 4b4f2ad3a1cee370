/*
 * Edits the text of a TGClass_TextParams, either as plain text in a memo or as RTF in an embedded
 * editor, together with word wrap and, for macro texts, translation and backslash options.
 * SetPropertyClassObject picks the object, SetupEdits loads it into the controls under the setup
 * guard, and each handler stores one value and then calls PropertyChange. One frame serves simple
 * texts; two others derive from TVarTextMacroFrame, which owns the option panels and leaves the
 * memo and the stacking of panels to them. Switching between plain and formatted text runs through
 * one shared helper. Stored plain text separates lines with a carriage return, while the memo uses
 * line feeds.
 */
#include "frames/elements/FRM_TextFrames.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.ScaledRound.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "ui/DLG_EditMakro.h"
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

// Turns memo text into the stored form. The pair is replaced before the single line feed, as
// otherwise "\r\n" would become two breaks: "a\r\nb\nc" gives "a\rb\rc". Only the returned copy is
// trimmed at the end; callers that react to typing do not write it back, so the memo keeps what
// the user typed.
QString StoredMemoText(const QString& MemoText) {
  QString text = TrimRight(MemoText);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  text.replace(u'\n', u'\r');
  return text;
}

// Copies the WordBreak setting of P into the style of the graphic element that holds it. It reads
// the setting from P, so call it after SetWordBreak. A null P, or a parent that is not a graphic
// element, leaves everything as it is.
void ApplyWordBreakStyle(TGClass_TextParams* P) {
  auto* element = P ? dynamic_cast<TGClass_GraphicElementar*>(P->GetParentGraphicElementar()) : nullptr;
  if (!element) return;
  if (P->WordBreak())
    element->AddStyle(kWordBreakStyle);
  else
    element->RemoveStyle(kWordBreakStyle);
}

namespace {
// Outcome of SwitchTextKind. After Declined the text object is unchanged, so the callers return
// without sending a property change.
enum class TTextKindSwitch { Declined, ToPlain, ToFormatted };

// The simple/formatted choice of P after a click on one of the two buttons. Plain text is
// asked for first (No checks "formatted text" again and changes nothing); it takes the
// editor's plain text through the memo. Formatted text loads the stored text into the editor
// in the font of DrawText (when given), stores it through the RTF writer only and turns word
// wrap on. The caller holds the setup flag.
TTextKindSwitch SwitchTextKind(TGClass_TextParams* P, TGClass_DrawText* DrawText, TGFRM_BasicRTF* RTFFrame,
                               TQuarloMemo* Memo, TQuarloRadioButton* RBSimple, TQuarloRadioButton* RBRTF) {
  TTextKindSwitch result = TTextKindSwitch::ToFormatted;
  if (RBSimple->isChecked()) {
    // Any answer other than mrYes counts as a refusal, not just the No button.
    if (AskMessage(ResStr(QX_LoseFormatting), ResStr(QX_Confirmation), MsgDlgButtons({mbYes, mbNo}), mbNo,
                   mtConfirmation) != mrYes) {
      // The click has already moved the choice to the simple button, so it is put back here. Since
      // setChecked() emits no clicked(), the choice handler is not started again.
      RBRTF->setChecked(true);
      RTFFrame->RichEdit()->setFocus();
      return TTextKindSwitch::Declined;
    }
    P->SetAsRTF(false);
    // Filling the memo emits textChanged, but the caller's setup guard makes the handler return
    // early. The SetText below is therefore what stores the plain text, in the same form that
    // typing would give.
    Memo->setPlainText(RTFFrame->RichEdit()->toPlainText());
    P->SetText(StoredMemoText(Memo->toPlainText()));
    result = TTextKindSwitch::ToPlain;
  } else {
    P->SetAsRTF(true);
    if (DrawText) {
      TGFRM_BasicRTF::TTextLook look;
      if (TGClass_Font* font = QuarloDynCast<TGClass_Font>(DrawText->GetFont())) {
        look.FontName = font->FontName();
        look.PointSize = font->FontSize();
      }
      // P still holds the plain text here, so its carriage returns become line feeds for the
      // editor. Without a font the look keeps its initial values.
      RTFFrame->SetContentFromFrame(QString(P->Text()).replace(u'\r', u'\n'), &look);
    }
    // The editor's content goes through the RTF writer only.
    P->SetText(RTFFrame->RichEdit()->RTFText());
    // Wrap has to be set before the style is derived from it. The way back to plain text does not
    // reset it, so a text switched to formatted and back ends up with word wrap on.
    P->SetWordBreak(true);
    ApplyWordBreakStyle(P);
  }
  // GetParentClass is asked for exactly the class that the cast names. A text outside such a
  // parent, or a parent without a font, skips the refresh.
  if (auto* out = static_cast<TGClass_TextOut*>(P->GetParentClass(TGClass_TextOut::StaticClass())))
    if (out->Font()) out->Font()->TreeViewUI_RefreshNodeName();
  return result;
}
// The panel PNMacro (Width x MacroH on Parent) with the simple/formatted choice above the
// memo panel and the (still empty) rich-text panel in the same place.
void MakeTextKindPanels(QWidget* Parent, int W, int MacroH, TQuarloPanel*& PNMacro, TQuarloPanel*& PNChoose,
                        TQuarloPanel*& PNSimple, TQuarloPanel*& PNRTF, TQuarloRadioButton*& RBSimple,
                        TQuarloRadioButton*& RBRTF, TQuarloMemo*& TextMemo) {
  // The controls go out through the reference parameters into the members of the calling frame.
  // The choice row takes the top 32 pixels and both content panels fill the same area from 34
  // down, so the caller must keep just one of them visible. With MacroH = 300 each panel is 266
  // high and the memo 256, from 4 to 260.
  PNMacro = FrameControl<TQuarloPanel>(Parent, QStringLiteral("PNMacro"), 0, 0, W, MacroH);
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
}
}  // namespace

TGFRM_RTFSimpleText::TGFRM_RTFSimpleText(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 420, MacroH = 300;
  FramePanel = MakeFramePanel(W, MacroH + 76);
  MakeTextKindPanels(FramePanel, W, MacroH, PNMacro, PNChoose, PNSimple, PNRTF, RBSimple, RBRTF, TextMemo);
  RTFFrame = CreateSubFrame<TGFRM_BasicRTF>(PNRTF, QStringLiteral("SubFrameRTF"), 0, 0);
  RTFFrame->setGeometry(0, 0, W, MacroH - 34);
  PNRTF->hide();
  PNWordBreak = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNWordBreak"), 0, MacroH + 2, W, 40);
  CBWordBreak = FrameControl<TQuarloCheckBox>(PNWordBreak, QStringLiteral("CBWordBreak"), Margin, 2, W - 2 * Margin, 20);
  CBWordBreak->setText(ResStr(QX_WordWrap));
  LBBy = FrameLabel(PNWordBreak, QStringLiteral("LBBy"), ResStrColon(QX_NewLineAt), 24, 24);
  EdBreakBy = FrameControl<TQuarloSpinEdit>(PNWordBreak, QStringLiteral("EdBreakBy"), LBBy->x() + LBBy->width() + 8, 20, 80, 22);
  // The length is edited in centimetres with two decimals, from 1 to 50, but stored as a whole
  // number of hundredths; SetupEdits and EdBreakByChange convert between the two.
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
  // The quick setting starts at 350 and is 26 high, so the panel ends at 380 with its margin of 4.
  FramePanel->resize(W, PNQV->y() + PNQV->height() + 4);
  AdjustToFramePanel();
  // The group makes the two buttons exclusive. The frame is its QObject parent and deletes it.
  auto* group = new QButtonGroup(this);
  group->addButton(RBSimple);
  group->addButton(RBRTF);

  // Unlike clicked(), textChanged is also emitted when code fills the memo. The setup guard around
  // such calls is what keeps loading a text from storing it again.
  QuarloConnect(TextMemo, &QPlainTextEdit::textChanged, this, [this] { TextMemoChange(); });
  QuarloConnect(CBWordBreak, &QCheckBox::clicked, this, [this] { CBWordBreakClick(); });
  QuarloConnect(EdBreakBy, &TQuarloSpinEdit::UserChanged, this, [this] { EdBreakByChange(); });
  QuarloConnect(CBAllowQV, &QCheckBox::clicked, this, [this] { CBAllowQVClick(); });
  QuarloConnect(RBSimple, &QRadioButton::clicked, this, [this] { OnChooseCklick(); });
  QuarloConnect(RBRTF, &QRadioButton::clicked, this, [this] { OnChooseCklick(); });
}

TGClass_TextParams* TGFRM_RTFSimpleText::TextParams() const { return QuarloDynCast<TGClass_TextParams>(FPropQuarlo); }

void TGFRM_RTFSimpleText::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  RTFFrame->SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Found once per binding and kept for later: the switch to formatted text takes its font from
  // here, and text changes refresh the name of its tree node. It is null when nothing is bound.
  ParentDrawText = AProperty ? static_cast<TGClass_DrawText*>(AProperty->GetParentClass(TGClass_DrawText::StaticClass()))
                             : nullptr;
}

// Swaps the two content panels and closes the gap left by the word wrap controls, which plain text
// alone uses. With the constructor's sizes the quick setting sits at 302 + 46 + 2 = 350 for plain
// text and moves up to 0 + 300 + 2 = 302 for formatted text. PNWordBreak must be in its place
// before this is called for plain text.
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
  // Held to the end of the method, because filling the memo below would otherwise run
  // TextMemoChange and write to the object being loaded.
  const TFrameSetup setup(FInSetup);
  RTFFrame->SetupEdits();
  if (p->AsRTF()) {
    RBRTF->setChecked(true);
    ShowMode(true);
  } else {
    RBSimple->setChecked(true);
    // Reverse of the line break conversion in StoredMemoText. It is done for plain text only,
    // since a formatted text holds RTF source that does not belong in the memo.
    TextMemo->setPlainText(QString(p->Text()).replace(u'\r', u'\n'));
    PNWordBreak->move(0, PNMacro->y() + PNMacro->height() + 2);
    ShowMode(false);
  }
  CBWordBreak->setChecked(p->WordBreak());
  // Stored hundredths become centimetres: 525 shows as 5.25.
  EdBreakBy->SetValue(p->WordBreakBy() / 100.0);
  CBAllowQV->setChecked(p->AllowQuickConfig());
  // Reads the check box, so it has to come after the box has been set.
  SetStatus();
}

void TGFRM_RTFSimpleText::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The sample text below triggers textChanged as well; the guard keeps it from being stored in a
  // text object.
  const TFrameSetup setup(FInSetup);
  RBSimple->setChecked(true);
  TextMemo->setPlainText(ResStr(QX_Text));
  LBBy->setEnabled(false);
  LBCm->setEnabled(false);
  EdBreakBy->SetValue(5);
  EdBreakBy->setEnabled(false);
}

// Enables the wrap length and its labels only while wrap is on. The state comes from the check box
// and not from the text object, so the box must be current.
void TGFRM_RTFSimpleText::SetStatus() {
  const bool on = CBWordBreak->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LBBy, EdBreakBy, LBCm}) w->setEnabled(on);
}

void TGFRM_RTFSimpleText::TextMemoChange() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  // The object gets the new text before the notification goes out, so that receivers and the node
  // name refreshed afterwards can read the current value.
  p->SetText(StoredMemoText(TextMemo->toPlainText()));
  PropertyChange(PCC_Text);
  if (ParentDrawText) ParentDrawText->TreeViewUI_RefreshNodeName();
}

void TGFRM_RTFSimpleText::CBWordBreakClick() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  p->SetWordBreak(CBWordBreak->isChecked());
  ApplyWordBreakStyle(p);
  SetStatus();
  PropertyChange(PCC_Text);
}

void TGFRM_RTFSimpleText::EdBreakByChange() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  // Back from centimetres to hundredths, 2.5 to 250. A cast that cuts off the fraction would not
  // do: 1.15 * 100 is slightly below 115 in double and would give 114.
  p->SetWordBreakBy(RoundScaled<qint32>(EdBreakBy->CheckedValue(), 100));
  PropertyChange(PCC_Text);
}

void TGFRM_RTFSimpleText::CBAllowQVClick() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  p->SetAllowQuickConfig(CBAllowQV->isChecked());
  // Sends a code of its own, since the text itself has not changed.
  PropertyChange(PCC_QuickSetting);
}

void TGFRM_RTFSimpleText::OnChooseCklick() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  {
    // The switch fills the memo, so the guard covers it and the changes to the controls. It ends
    // with the braces, before the change is reported.
    const TFrameSetup setup(FInSetup);
    const TTextKindSwitch done = SwitchTextKind(p, ParentDrawText, RTFFrame, TextMemo, RBSimple, RBRTF);
    if (done == TTextKindSwitch::Declined) return;
    if (done == TTextKindSwitch::ToPlain) {
      PNWordBreak->move(0, PNMacro->y() + PNMacro->height() + 2);
    } else {
      // SwitchTextKind has turned wrap on in the object; the box has to follow, because SetStatus
      // reads it.
      CBWordBreak->setChecked(true);
    }
    ShowMode(done == TTextKindSwitch::ToFormatted);
  }
  PropertyChange(PCC_Text);
  SetStatus();
}

// --- the macro text ---------------------------------------------------------------------------

namespace {
constexpr quint16 QX_Build = 3138, QX_Standard = 1128, QX_InterpretBackslash = 2653, QX_HideBackslash = 3020,
                  QX_IgnoreUnknown = 4061, QX_TextMacro = 1941, QX_Automatic = 1038;
constexpr quint16 PCC_ReportText = 203;
constexpr int kSitePlanClassId = 299;

// Makes a wrapping label that grows with its text but is never lower than 20. The height is
// computed after the text is set, as it depends on it. The options use such labels beside a bare
// check box because the text of a QCheckBox does not wrap.
TQuarloLabel* OptionLabel(QWidget* Parent, const QString& Name, const QString& Text, int X, int Y, int W) {
  auto* l = FrameControl<TQuarloLabel>(Parent, Name, X, Y, W, 20);
  l->setWordWrap(true);
  l->setText(Text);
  l->resize(W, qMax(20, l->heightForWidth(W)));
  return l;
}
}  // namespace

// Builds the parts that both macro frames share. TextMemo is not created here, and PNWordBreak
// stays at the origin; the derived constructor creates the memo, places the panels and then calls
// ConnectTextMemo.
TVarTextMacroFrame::TVarTextMacroFrame(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = FrameWidth, BoxX = Margin, LabelX = Margin + 22, LabelW = W - LabelX - Margin;
  FramePanel = MakeFramePanel(W, 320);
  PNOptions = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNOptions"), 0, 0, W, 120);
  BTCreate = FrameControl<TQuarloButton>(PNOptions, QStringLiteral("BTCreate"), Margin, 4, 110, 26);
  BTCreate->setText(ResStr(QX_Build) + QStringLiteral("..."));
  LBNorm = FrameLabel(PNOptions, QStringLiteral("LBNorm"), ResStrColon(QX_Standard), 130, 10);
  const int cx = LBNorm->x() + LBNorm->width() + 6;
  CBL_TRC = FrameControl<TQuarloCBDropDownList>(PNOptions, QStringLiteral("CBL_TRC"), cx, 6, W - cx - Margin, 24);
  auto* bevel = FrameControl<QFrame>(PNOptions, QStringLiteral("BV2"), Margin, 36, W - 2 * Margin, 2);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  int y = 44;
  // Adds one row and moves y below it. A label of 20 advances y by 24, so three short rows start
  // at 44, 68 and 92 and the panel becomes 118 high; a longer translation that wraps pushes the
  // following rows down.
  const auto option = [&](TQuarloCheckBox*& Box, TQuarloLabel*& Label, const char* Name, quint16 Text) {
    Box = FrameControl<TQuarloCheckBox>(PNOptions, QStringLiteral("CB") + QLatin1String(Name), BoxX, y, 20, 20);
    Label = OptionLabel(PNOptions, QStringLiteral("LB") + QLatin1String(Name), ResStr(Text), LabelX, y + 1, LabelW);
    Label->installEventFilter(this);
    y += qMax(22, Label->height() + 4);
  };
  option(CBUseBS, LBUseBS, "UseBS", QX_InterpretBackslash);
  option(CBReplaceBS, LBReplaceBS, "ReplaceBS", QX_HideBackslash);
  option(CBIgnoreUnkown, LBIgnoreUnkown, "IgnoreUnkown", QX_IgnoreUnknown);
  PNOptions->resize(W, y + 2);
  PNWordBreak = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNWordBreak"), 0, 0, W, 76);
  CBWordBreak = FrameControl<TQuarloCheckBox>(PNWordBreak, QStringLiteral("CBWordBreak"), BoxX, 2, 20, 20);
  LBWordBreak = OptionLabel(PNWordBreak, QStringLiteral("LBWordBreak"), ResStr(QX_WordWrap), LabelX, 3, LabelW);
  LBWordBreak->installEventFilter(this);
  LBBy = FrameLabel(PNWordBreak, QStringLiteral("LBBy"), ResStrColon(QX_NewLineAt), LabelX, 28);
  EdBreakBy = FrameControl<TQuarloSpinEdit>(PNWordBreak, QStringLiteral("EdBreakBy"), LBBy->x() + LBBy->width() + 8, 24, 80, 22);
  EdBreakBy->SetSpinValueType(vtFloat);
  EdBreakBy->SetFloatDecimals(2);
  EdBreakBy->SetMinValue(1);
  EdBreakBy->SetMaxValue(50);
  EdBreakBy->SetIncrement(1);
  LBCm = FrameLabel(PNWordBreak, QStringLiteral("LBCm"), QStringLiteral("cm"), EdBreakBy->x() + 86, 28);
  CBAllowQV = FrameControl<TQuarloCheckBox>(PNWordBreak, QStringLiteral("CBAllowQV"), BoxX, 50, W - 2 * Margin, 22);
  CBAllowQV->setText(ResStr(QX_QuickSetting));

  QuarloConnect(BTCreate, &QPushButton::clicked, this, [this] { BTCreateClick(); });
  // QComboBox emits activated only for a choice by the user, so filling the list or selecting an
  // entry in code does not store a translation.
  QuarloConnect(CBL_TRC, &QComboBox::activated, this, [this] { CBL_TRCChange(); });
  QuarloConnect(CBUseBS, &QCheckBox::clicked, this, [this] { CBUseBSClick(); });
  QuarloConnect(CBReplaceBS, &QCheckBox::clicked, this, [this] { CBReplaceBSClick(); });
  QuarloConnect(CBIgnoreUnkown, &QCheckBox::clicked, this, [this] { CBIgnoreUnkownClick(); });
  QuarloConnect(CBWordBreak, &QCheckBox::clicked, this, [this] { CBWordBreakClick(); });
  QuarloConnect(EdBreakBy, &TQuarloSpinEdit::UserChanged, this, [this] { EdBreakByChange(); });
  QuarloConnect(CBAllowQV, &QCheckBox::clicked, this, [this] { CBAllowQVClick(); });
}

// Must run after the derived constructor has created TextMemo, since the connection needs the
// finished widget.
void TVarTextMacroFrame::ConnectTextMemo() {
  QuarloConnect(TextMemo, &QPlainTextEdit::textChanged, this, [this] { TextMemoChange(); });
}

TGClass_TextParams* TVarTextMacroFrame::TextParams() const { return QuarloDynCast<TGClass_TextParams>(FPropQuarlo); }

// Finds the object whose text is to be edited: the text parameters of a report line, those of a
// report column if ReportColumns is set, or else AProperty itself. It also chooses the code that
// later changes are reported with and whether word wrap is offered. Both are reset first, because
// a frame may be bound to a report text and then to another text. Callers must lay out their
// panels afterwards, as the visibility changes here.
TG_Quarlo* TVarTextMacroFrame::EditedTextParams(TG_Quarlo* AProperty, bool ReportColumns) {
  PropsMessage = PCC_Text;
  PNWordBreak->setVisible(true);
  TG_Quarlo* params = nullptr;
  if (auto* line = QuarloDynCast<TGClass_ReportLaborLineText>(AProperty))
    params = line->TextParams();
  else if (auto* column = ReportColumns ? QuarloDynCast<TGClass_ReportCol>(AProperty) : nullptr)
    params = column->TextParams();
  if (!params) return AProperty;
  PropsMessage = PCC_ReportText;
  PNWordBreak->setVisible(false);
  return params;
}

void FillTranslationList(TQuarloCBDropDownList* Box) {
  Box->clear();
  TStringList names;
  if (TGClass_TranslationTypes* types = TranslationTypesInstance())
    types->GetTypeNamesAuto(names);
  else
    names.Add(QStringLiteral("(") + ResStr(QX_Automatic) + QStringLiteral(")"));
  // Duplicates are dropped while the first occurrence keeps its place. The sort below starts at
  // the second entry and so needs at least one name: "(x)", "beta", "Alpha", "beta" becomes "(x)",
  // "Alpha", "beta".
  QStringList sorted;
  for (int i = 0; i < names.Count(); ++i)
    if (!sorted.contains(names[i])) sorted.append(names[i]);
  // Sorted, the automatic entry in parentheses stays first.
  std::stable_sort(sorted.begin() + 1, sorted.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  Box->addItems(sorted);
}

// Selects the entry for a stored translation. If the list has none for that value, the first,
// automatic entry is shown instead; the stored value is not changed by this.
void SelectTranslation(TQuarloCBDropDownList* Box, int Translation) {
  Box->SetSelectedNumericDescriptor(Translation);
  if (Box->currentIndex() < 0 || Box->SelectedNumericDescriptor() != Translation) Box->setCurrentIndex(0);
}

// The first entry, or no selection, gives 0. Other values are limited to 0 to 255 before the cast:
// 300 becomes 255, where the bare cast would wrap to 44.
quint8 ChosenTranslation(const TQuarloCBDropDownList* Box) {
  return quint8(qBound(0, Box->currentIndex() <= 0 ? 0 : Box->SelectedNumericDescriptor(), 255));
}

void TVarTextMacroFrame::FillTranslations() {
  const TFrameSetup setup(FInSetup);
  FillTranslationList(CBL_TRC);
}

// Loads the options but not the text, which the derived frames put into their own controls. The
// translation list must be filled before this runs, or there is no entry to select.
void TVarTextMacroFrame::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_TextParams* p = TextParams();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  SelectTranslation(CBL_TRC, p->Translation());
  // The box shows the opposite of the stored flag: it is checked when backslashes are not ignored.
  // CBUseBSClick negates again when storing.
  CBUseBS->setChecked(!p->IgnoreDBBackSlash());
  CBReplaceBS->setChecked(p->ReplaceDBBackSlash());
  CBIgnoreUnkown->setChecked(p->IgnoreUnknownFields());
  CBWordBreak->setChecked(p->WordBreak());
  EdBreakBy->SetValue(p->WordBreakBy() / 100.0);
  CBAllowQV->setChecked(p->AllowQuickConfig());
  SetStatus();
}

void TVarTextMacroFrame::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  TextMemo->setPlainText(QStringLiteral("$LONGNAME$"));
  CBL_TRC->SetQuarloHelpText(ResStr(QX_Automatic));
  CBUseBS->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{LBBy, EdBreakBy, LBCm}) w->setEnabled(false);
}

// Makes a click on a label act like a click on the check box beside it. It uses click() because
// setChecked() emits no clicked(), so the box would change without its handler storing the value.
// The event is not consumed and goes on to the base.
bool TVarTextMacroFrame::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::MouseButtonRelease && !InSetup()) {
    const std::pair<QObject*, TQuarloCheckBox*> pairs[] = {
        {LBUseBS, CBUseBS}, {LBReplaceBS, CBReplaceBS}, {LBIgnoreUnkown, CBIgnoreUnkown}, {LBWordBreak, CBWordBreak}};
    for (auto [label, box] : pairs)
      if (Watched == label && box->isEnabled()) box->click();
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TVarTextMacroFrame::SetStatus() {
  TGClass_TextParams* p = TextParams();
  const bool on = CBWordBreak->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LBBy, EdBreakBy, LBCm}) w->setEnabled(on);
  // Below a parent with this class id the wrap choice is locked and only shown. The length next to
  // it still follows the box, and with no text bound the box stays enabled.
  const bool sitePlan = p && p->HasAsParent(kSitePlanClassId);
  CBWordBreak->setEnabled(!sitePlan);
  LBWordBreak->setEnabled(!sitePlan);
}

void TVarTextMacroFrame::TextMemoChange() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  p->SetText(StoredMemoText(TextMemo->toPlainText()));
  PropertyChange(PropsMessage);
}

void TVarTextMacroFrame::BTCreateClick() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  QString text = TextMemo->toPlainText();
  // Only the memo is filled here. Its textChanged signal runs TextMemoChange, which stores the
  // text and reports it, so this call must not be put under the setup guard. If the dialog is
  // cancelled, the memo stays as it is.
  if (EditMakroFormula(p, 0, ResStr(QX_TextMacro), tedmt_makro, text, GetCenterPos())) TextMemo->setPlainText(text);
}

void TVarTextMacroFrame::CBL_TRCChange() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  p->SetTranslation(ChosenTranslation(CBL_TRC));
  PropertyChange(PropsMessage);
}

void TVarTextMacroFrame::CBUseBSClick() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  p->SetIgnoreDBBackSlash(!CBUseBS->isChecked());
  PropertyChange(PropsMessage);
}

void TVarTextMacroFrame::CBReplaceBSClick() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  p->SetReplaceDBBackSlash(CBReplaceBS->isChecked());
  PropertyChange(PropsMessage);
}

void TVarTextMacroFrame::CBIgnoreUnkownClick() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  p->SetIgnoreUnknownFields(CBIgnoreUnkown->isChecked());
  PropertyChange(PropsMessage);
}

void TVarTextMacroFrame::CBWordBreakClick() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  p->SetWordBreak(CBWordBreak->isChecked());
  ApplyWordBreakStyle(p);
  SetStatus();
  PropertyChange(PropsMessage);
}

void TVarTextMacroFrame::EdBreakByChange() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  p->SetWordBreakBy(RoundScaled<qint32>(EdBreakBy->CheckedValue(), 100));
  PropertyChange(PropsMessage);
}

void TVarTextMacroFrame::CBAllowQVClick() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  p->SetAllowQuickConfig(CBAllowQV->isChecked());
  PropertyChange(PCC_QuickSetting);
}

// --- plain macro text -------------------------------------------------------------------------

TGFRM_VarTextMacro::TGFRM_VarTextMacro(QWidget* AOwner) : TVarTextMacroFrame(AOwner) {
  constexpr int W = FrameWidth, MemoH = 120;
  PNMemo = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNMemo"), 0, 0, W, MemoH + 8);
  TextMemo = FrameControl<TQuarloMemo>(PNMemo, QStringLiteral("TextMemo"), Margin, 4, W - 2 * Margin, MemoH);
  TextMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The base left the panels at the origin; here they are stacked below the memo panel, so the
  // options start at 128.
  PNOptions->move(0, PNMemo->height());
  PNWordBreak->move(0, PNOptions->y() + PNOptions->height() + 2);
  FramePanel->resize(W, PNWordBreak->y() + PNWordBreak->height() + 4);
  AdjustToFramePanel();
  ConnectTextMemo();
}

void TGFRM_VarTextMacro::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TG_Quarlo* edited = EditedTextParams(AProperty, false);
  // Without the word-wrap panel the frame ends below the options.
  const QWidget* last = PNWordBreak->isVisibleTo(FramePanel) ? static_cast<QWidget*>(PNWordBreak)
                                                             : static_cast<QWidget*>(PNOptions);
  FramePanel->resize(FramePanel->width(), last->y() + last->height() + 4);
  AdjustToFramePanel();
  // Binds the text parameters that were found, not the report line that was passed in, because
  // TextParams() casts the bound object itself. The translation list is filled next, ready for
  // SetupEdits to select from.
  TQ3PropertyFrame::SetPropertyClassObject(edited, AParentFrameHandler);
  FillTranslations();
}

void TGFRM_VarTextMacro::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TVarTextMacroFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The word wrap panel is dropped only for the help mode 1, read from a dynamic property; without
  // that property toInt() gives 0 and the layout stays.
  if (!HelpCtrlClassMode || property("HelpCtrlClassMode").toInt() != 1) return;
  PNWordBreak->setVisible(false);
  FramePanel->resize(FramePanel->width(), PNOptions->y() + PNOptions->height() + 4);
  AdjustToFramePanel();
}

void TGFRM_VarTextMacro::SetupEdits() {
  TVarTextMacroFrame::SetupEdits();
  TGClass_TextParams* p = TextParams();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  // The base has loaded the options by now; the text follows with line feeds for the memo.
  TextMemo->setPlainText(QString(p->Text()).replace(u'\r', u'\n'));
}

// --- plain or formatted macro text ------------------------------------------------------------

TGFRM_RTFVarTextMacro::TGFRM_RTFVarTextMacro(QWidget* AOwner) : TVarTextMacroFrame(AOwner) {
  constexpr int W = FrameWidth, MacroH = 240;
  MakeTextKindPanels(FramePanel, W, MacroH, PNMacro, PNChoose, PNSimple, PNRTF, RBSimple, RBRTF, TextMemo);
  TextMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RTFFrame = CreateSubFrame<TGFRM_BasicRTF>(PNRTF, QStringLiteral("SubFrameRTF"), 0, 0);
  RTFFrame->setGeometry(0, 0, W, MacroH - 34);
  PNRTF->hide();
  // The quick setting has a panel of its own below the word wrap.
  PNQV = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNQV"), 0, 0, W, 28);
  // Formatted text hides the word wrap panel, which would take the quick setting with it, so the
  // box moves to a panel of its own. Qt hides a widget when its parent changes, hence the show()
  // below.
  CBAllowQV->setParent(PNQV);
  CBAllowQV->move(Margin, 2);
  CBAllowQV->show();
  // The last row of this panel, at 50, has just been emptied, so the panel ends there.
  PNWordBreak->resize(W, 50);
  PNOptions->move(0, PNMacro->height() + 2);
  StackPanels();
  auto* group = new QButtonGroup(this);
  group->addButton(RBSimple);
  group->addButton(RBRTF);
  ConnectTextMemo();
  QuarloConnect(RBSimple, &QRadioButton::clicked, this, [this] { OnChooseClick(); });
  QuarloConnect(RBRTF, &QRadioButton::clicked, this, [this] { OnChooseClick(); });
}

// Places the panels below the options, which stay where they are, and leaves no gap for a hidden
// word wrap panel. With options 118 high at 242, word wrap goes to 362 and the quick setting to
// 414; without word wrap the quick setting moves up to 362. Call it after each change of that
// visibility.
void TGFRM_RTFVarTextMacro::StackPanels() {
  QWidget* last = PNOptions;
  if (PNWordBreak->isVisibleTo(FramePanel)) {
    PNWordBreak->move(0, PNOptions->y() + PNOptions->height() + 2);
    last = PNWordBreak;
  }
  PNQV->move(0, last->y() + last->height() + 2);
  FramePanel->resize(FramePanel->width(), PNQV->y() + PNQV->height() + 4);
  AdjustToFramePanel();
}

void TGFRM_RTFVarTextMacro::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TG_Quarlo* edited = EditedTextParams(AProperty, true);
  // Set only if the bound object is edited directly. For the text of a report line or column it
  // stays null, and SwitchTextKind then skips the font and the editor reload.
  ParentDrawText = edited == AProperty && AProperty
                       ? static_cast<TGClass_DrawText*>(AProperty->GetParentClass(TGClass_DrawText::StaticClass()))
                       : nullptr;
  StackPanels();
  TQ3PropertyFrame::SetPropertyClassObject(edited, AParentFrameHandler);
  RTFFrame->SetPropertyClassObject(edited, AParentFrameHandler);
}

void TGFRM_RTFVarTextMacro::ShowMode(bool Formatted) {
  PNRTF->setVisible(Formatted);
  PNSimple->setVisible(!Formatted);
  // Only hides the panel and never shows it again, since a report text must not get it back on
  // loading. EditedTextParams and OnChooseClick are the places that show it.
  if (Formatted) PNWordBreak->setVisible(false);
  StackPanels();
}

// Runs its own part before the base, the reverse of the plain macro frame, because the list filled
// here is the one from which the base selects the translation.
void TGFRM_RTFVarTextMacro::SetupEdits() {
  TGClass_TextParams* p = TextParams();
  if (!p) return;
  {
    const TFrameSetup setup(FInSetup);
    RTFFrame->SetupEdits();
    FillTranslationList(CBL_TRC);
    if (p->AsRTF()) {
      RBRTF->setChecked(true);
    } else {
      RBSimple->setChecked(true);
      TextMemo->setPlainText(QString(p->Text()).replace(u'\r', u'\n'));
    }
    // Called after the choice is set and before the base loads the options; it also restacks the
    // panels for the current kind.
    ShowMode(p->AsRTF());
  }
  TVarTextMacroFrame::SetupEdits();
}

void TGFRM_RTFVarTextMacro::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TVarTextMacroFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RBSimple->setChecked(true);
  ShowMode(false);
}

void TGFRM_RTFVarTextMacro::TextMemoChange() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  TVarTextMacroFrame::TextMemoChange();
  // The node texts show the text: let pending messages run first.
  QCoreApplication::processEvents();
  // The text of a report column shows in the node of the column, and that of a drawn text in the
  // node kept at binding. Either may be absent.
  if (TG_Quarlo* column = p->GetParentClass(TGClass_ReportCol::StaticClass())) column->TreeViewUI_RefreshNodeName();
  if (ParentDrawText) ParentDrawText->TreeViewUI_RefreshNodeName();
}

void TGFRM_RTFVarTextMacro::BTCreateClick() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  // Read once before the dialog, so that the result goes back to the same kind of control that
  // supplied the text. A formatted text is passed as RTF source, a plain one as memo text.
  const bool formatted = p->AsRTF();
  QString text = formatted ? RTFFrame->RichEdit()->RTFText() : TextMemo->toPlainText();
  const TEditMacroOptions options = formatted ? TEditMacroOptions{tedmo_rtf} : TEditMacroOptions{};
  if (!EditMakroFormulaWithOptions(p, 0, ResStr(QX_TextMacro), tedmt_makro, options, text, GetCenterPos())) return;
  // The editor frame or the memo stores the new text itself; RTF passes the RTF reader only.
  if (formatted)
    RTFFrame->RichEdit()->SetRTFText(text);
  else
    TextMemo->setPlainText(text);
}

void TGFRM_RTFVarTextMacro::OnChooseClick() {
  TGClass_TextParams* p = TextParams();
  if (InSetup() || !p) return;
  {
    const TFrameSetup setup(FInSetup);
    const TTextKindSwitch done = SwitchTextKind(p, ParentDrawText, RTFFrame, TextMemo, RBSimple, RBRTF);
    if (done == TTextKindSwitch::Declined) return;
    // Has to happen before ShowMode, which restacks the panels and counts this one only if it is
    // visible. In the other case the box repeats the wrap that SwitchTextKind has set in the
    // object.
    if (done == TTextKindSwitch::ToPlain) PNWordBreak->setVisible(true);
    else CBWordBreak->setChecked(true);
    ShowMode(done == TTextKindSwitch::ToFormatted);
  }
  // Sent after the guard has ended, with the code chosen at binding. A declined switch has
  // returned before this and reports nothing.
  PropertyChange(PropsMessage);
  SetStatus();
}
