/*
 * Lets the user edit the texts of a borehole log through two property frames: one for what is
 * shown and how it is aligned, one for the macro the texts are built from. SetupEdits copies the
 * object's values into the controls, and the click and change handlers write each edit straight
 * back and report it through PropertyChange. Both directions share the setup flag: a TFrameSetup
 * is held while code fills controls, and the handlers return while InSetup() holds. Enabled states
 * are worked out from the object rather than from the controls, so a handler has to store its
 * value before refreshing them.
 */
#include "frames/elements/FRM_LogTextFrames.h"

#include <QEvent>

#include "frames/elements/FRM_LogFrames.h"
#include "frames/elements/FRM_LogLayerFrames.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_ShowText = 1129, QX_Depth = 1130, QX_ToDatum = 1131, QX_AdjustInclination = 5819,
                  QX_DefineDecimals = 3186, QX_LayerData = 1158, QX_DepthRemarks = 2601, QX_OnlyOnce = 3620,
                  QX_Standard = 1128, QX_TextOrientation = 3137, QX_Automatic = 1038, QX_Top = 1020,
                  QX_Centre = 1018, QX_Bottom = 1021, QX_Type = 1071, QX_Text = 1160, QX_Coding = 1161,
                  QX_Norm = 1162, QX_User = 1163, QX_Build = 3138, QX_InterpretBackslash = 2653,
                  QX_IgnoreUnknown = 4061, QX_JoinLayers = 1080, QX_TextMacro = 1941;
// Passed to PropertyChange after an edit. The angle box sends PCC_Redraw; the other display boxes,
// the decimals and the alignment send PCC_Layout; the standard, the depth remarks and every edit
// in the macro frame send PCC_Pictures.
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202, PCC_Pictures = 203;
constexpr int W = 420, Margin = 8;

TQuarloCheckBox* TextCheckBox(QWidget* Parent, const QString& Name, const QString& Text, int X, int Y, int Width) {
  auto* c = FrameControl<TQuarloCheckBox>(Parent, Name, X, Y, Width, 20);
  c->setText(Text);
  return c;
}
}  // namespace

// Turns memo text into the form kept in the object: lines separated by a single CR and no white
// space at the end. "A\r\nB\n\n" becomes "A\rB\r\r" and is then cut to "A\rB".
QString StoredLogTextMacro(const QString& Shown) {
  QString s = Shown;
  // The pairs have to go first; replacing single LFs before them would turn one CRLF into two CRs,
  // an extra blank line.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  s.replace(u'\n', u'\r');
  // CR counts as white space too, so trailing empty lines go along with trailing blanks, and a
  // text of nothing but white space is stored as an empty string. Leading white space stays.
  qsizetype end = s.size();
  while (end > 0 && (s.at(end - 1).isSpace())) --end;
  return s.left(end);
}

// Counterpart of StoredLogTextMacro for the memo, with LF as line separator. Trailing white space
// cut when storing does not come back, so a round trip can shorten the text.
QString ShownLogTextMacro(const QString& Stored) {
  QString s = Stored;
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(u'\r', u'\n');
  return s;
}

// --- text options --------------------------------------------------------------------------------

TGFRM_LogTextOptions::TGFRM_LogTextOptions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 300);
  // Two indents show dependence: x1 = 24 for main choices and x2 = 48 for those below them. bw =
  // 420 - 48 - 8 = 364 is measured from the deeper indent, so it fits at both.
  const int x1 = Margin + 16, x2 = Margin + 40, bw = W - x2 - Margin;
  LBLeftText = FrameLabel(FramePanel, QStringLiteral("LBLeftText"), ResStrColon(QX_ShowText), Margin, 6);
  CBDepth = TextCheckBox(FramePanel, QStringLiteral("CBDepth"), ResStr(QX_Depth), x1, 26, bw);
  CBDepthAbs = TextCheckBox(FramePanel, QStringLiteral("CBDepthAbs"), ResStr(QX_ToDatum), x2, 48, bw);
  CBAngle = TextCheckBox(FramePanel, QStringLiteral("CBAngle"), ResStr(QX_AdjustInclination), x2, 70, bw);
  CBSetDec = TextCheckBox(FramePanel, QStringLiteral("CBSetDec"), ResStr(QX_DefineDecimals), x2, 92, 220);
  EdDecimals = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EdDecimals"), x2 + 230, 90, 60, 22);
  EdDecimals->SetMinValue(0);
  EdDecimals->SetMaxValue(5);
  EdDecimals->SetIncrement(1);
  EdDecimals->setMaxLength(1);
  CBData = TextCheckBox(FramePanel, QStringLiteral("CBData"), ResStr(QX_LayerData), x1, 118, bw);
  CBComp = TextCheckBox(FramePanel, QStringLiteral("CBComp"), ResStr(QX_DepthRemarks), x2, 140, bw);
  CBOnlyBottom = TextCheckBox(FramePanel, QStringLiteral("CBOnlyBottom"), ResStr(QX_OnlyOnce), x1, 162, bw);
  LBNorm = FrameLabel(FramePanel, QStringLiteral("LBNorm"), ResStrColon(QX_Standard), Margin, 196);
  CBL_TRC = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBL_TRC"), 150, 192, W - 150 - Margin, 22);
  LBSelNorm = FrameControl<TQuarloLabel>(FramePanel, QStringLiteral("LBSelNorm"), 150, 218, W - 150 - Margin, 18);
  LBAusr = FrameLabel(FramePanel, QStringLiteral("LBAusr"), ResStrColon(QX_TextOrientation), Margin, 244);
  const struct {
    TQuarloRadioButton** Button;
    const char* Name;
    quint16 Text;
    int X, Y;
  } buttons[] = {{&RBAlignAuto, "RBAlignAuto", QX_Automatic, x1, 266},
                 {&RBTop, "RBTop", QX_Top, x1 + 110, 266},
                 {&RBCenter, "RBCenter", QX_Centre, x1 + 200, 266},
                 {&RBBottom, "RBBottom", QX_Bottom, x1 + 290, 266}};
  // Each table row holds the address of a button member, so the loop both creates the button and
  // sets the member. All four share AlignClick, which finds out itself which one is checked.
  for (const auto& b : buttons) {
    *b.Button = FrameControl<TQuarloRadioButton>(FramePanel, QString::fromLatin1(b.Name), b.X, b.Y, 90, 20);
    (*b.Button)->setText(ResStr(b.Text));
    QuarloConnect(*b.Button, &QRadioButton::clicked, this, [this] { AlignClick(); });
  }
  RBAlignAuto->resize(106, 20);  // the German "Automatisch", before the next choice
  AdjustToFramePanel();
  // The first argument is the property number that CheckClick writes with SetPVBoolean, so it must
  // agree with the box chosen there. QCheckBox::clicked is not emitted by setChecked, so filling
  // the frame does not come through here.
  QuarloConnect(CBDepth, &QCheckBox::clicked, this, [this] { CheckClick(2, PCC_Layout); });
  QuarloConnect(CBDepthAbs, &QCheckBox::clicked, this, [this] { CheckClick(3, PCC_Layout); });
  QuarloConnect(CBAngle, &QCheckBox::clicked, this, [this] { CheckClick(9, PCC_Redraw); });
  QuarloConnect(CBSetDec, &QCheckBox::clicked, this, [this] { CheckClick(10, PCC_Layout); });
  QuarloConnect(CBData, &QCheckBox::clicked, this, [this] { CheckClick(4, PCC_Layout); });
  QuarloConnect(CBOnlyBottom, &QCheckBox::clicked, this, [this] { CheckClick(8, PCC_Layout); });
  QuarloConnect(CBComp, &QCheckBox::clicked, this, [this] { CBCompClick(); });
  QuarloConnect(EdDecimals, &TQuarloSpinEdit::UserChanged, this, [this] { EdDecimalsChange(); });
  QuarloConnect(CBL_TRC, &QComboBox::activated, this, [this] { CBL_TRCChange(); });
}

// The frame is given the whole log text, not its options, so they are fetched anew on each call.
// The result is nullptr when there is no object or it is of another type; callers test for that.
TGClass_LogTextOptions* TGFRM_LogTextOptions::Options() const {
  auto* text = QuarloDynCast<TGClass_LogText>(FPropQuarlo);
  return text ? text->LogTextOptions() : nullptr;
}

// Looks up the surroundings of the new object again, since the enable rules and the standard label
// depend on them. Each may be missing: LogProps is nullptr for a null property or one without a
// log above it.
void TGFRM_LogTextOptions::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  ParentElementar = ParentElementOf(AProperty);
  ASV = DisplayedObjectOf(AProperty);
  LogProps = AProperty ? static_cast<TGClass_Log*>(AProperty->GetParentClass(TGClass_Log::StaticClass())) : nullptr;
}

bool TGFRM_LogTextOptions::UsesAngle() const { return ParentElementar && ParentElementar->UseAngleInGraphic(); }

void TGFRM_LogTextOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_LogTextOptions* o = Options();
  if (!o) return;
  // Held to the end of the method, so a control that signals a change while being filled does not
  // write back to the object.
  const TFrameSetup setup(FInSetup);
  CBDepth->setChecked(o->DrawDepth());
  CBDepthAbs->setChecked(o->AbsoluteDepth());
  // SetDecimals() without an argument reads whether a fixed number of decimals is used; the
  // overload with a value, called in EdDecimalsChange, stores that number.
  CBSetDec->setChecked(o->SetDecimals());
  EdDecimals->SetValue(o->Decimals());
  // Where the element draws with the borehole angle the texts always follow it.
  CBAngle->setChecked(UsesAngle() || o->UseObjectAngle());
  CBData->setChecked(o->DrawData());
  CBComp->setChecked(o->DepthRelatedComponents());
  CBOnlyBottom->setChecked(o->TextOnLayerBottomOnly());
  // The list is filled before the label is updated, because the label text is taken from the list.
  FillSymbolStandardList(CBL_TRC, o->TextTRC());
  UpdateStandardLabel();
  // 0 is automatic, 1 top, 2 centre; any other value shows as bottom. AlignClick writes the same
  // numbers back, with 3 for bottom.
  const quint8 align = o->TextAlignTRC();
  (align == 0 ? RBAlignAuto : align == 1 ? RBTop : align == 2 ? RBCenter : RBBottom)->setChecked(true);
  EnableControls();
}

// Puts sample values into the controls for the help display. Only controls are touched; the
// options object keeps its values.
void TGFRM_LogTextOptions::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  CBDepth->setChecked(true);
  CBData->setChecked(true);
  CBL_TRC->clear();
  CBL_TRC->addItem(ResStr(QX_Automatic));
  LBSelNorm->hide();
  RBAlignAuto->setChecked(true);
}

// Names the standard in effect while the stored choice is 0, the automatic one. The label is
// cleared first, so that an explicit choice or a missing displayed object, which supplies the
// language, leaves no old name behind.
void TGFRM_LogTextOptions::UpdateStandardLabel() {
  const TGClass_LogTextOptions* o = Options();
  LBSelNorm->clear();
  if (o && o->TextTRC() == 0 && ASV) LBSelNorm->setText(CurrentStandardLabel(CBL_TRC, ASV->GetLanguageID()));
}

// Greys out choices that have no effect at present. It reads the options object, so it must run
// after a new value has been stored.
void TGFRM_LogTextOptions::EnableControls() {
  const TGClass_LogTextOptions* o = Options();
  if (!o) return;
  // Without the log around it the texts count as those of a graphic column.
  const bool column = !LogProps || LogProps->LogGraphic()->DrawType() == dlogdt_Borhole;
  CBDepth->setEnabled(column);
  // Depth settings need both a graphic column and depth texts switched on. With DrawDepth off, for
  // example, the datum, angle and decimals controls are all disabled, while CBDepth itself stays
  // available in a column.
  const bool depth = column && o->DrawDepth();
  for (QWidget* w : {static_cast<QWidget*>(CBDepthAbs), static_cast<QWidget*>(CBSetDec),
                     static_cast<QWidget*>(EdDecimals)})
    w->setEnabled(depth);
  // Where the element itself draws with the angle, SetupEdits shows the box ticked and here it is
  // locked, since the choice is then not the user's.
  CBAngle->setEnabled(depth && !UsesAngle());
  CBComp->setEnabled(o->DrawData());
  CBOnlyBottom->setEnabled(o->DrawData() || o->DrawDepth());
  // Depth-related remarks fix the alignment to the top, see CBCompClick, so the choice is closed
  // while they are on.
  for (TQuarloRadioButton* b : {RBAlignAuto, RBTop, RBCenter, RBBottom}) b->setEnabled(!o->DepthRelatedComponents());
}

// Stores one of the boxes by its property number. A number not listed below falls to CBOnlyBottom,
// so a new box needs its own branch here as well as its connection in the constructor.
void TGFRM_LogTextOptions::CheckClick(int PropID, quint16 Code) {
  TGClass_LogTextOptions* o = Options();
  if (InSetup() || !o) return;
  const QCheckBox* box = PropID == 2   ? CBDepth
                         : PropID == 3 ? CBDepthAbs
                         : PropID == 9 ? CBAngle
                         : PropID == 10 ? CBSetDec
                         : PropID == 4  ? CBData
                                        : CBOnlyBottom;
  o->SetPVBoolean(PropID, box->isChecked());
  // Of the properties handled here, only 2 (depth) and 4 (layer data) decide whether other
  // controls are enabled.
  if (PropID == 2 || PropID == 4) EnableControls();
  PropertyChange(Code);
}

void TGFRM_LogTextOptions::CBCompClick() {
  TGClass_LogTextOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetDepthRelatedComponents(CBComp->isChecked());
  // Switching the remarks off does not bring back the earlier alignment: with centre (2) chosen,
  // ticking the box stores 1, and unticking it leaves 1 and merely frees the buttons.
  if (o->DepthRelatedComponents()) {
    // Depth-related remarks stand at the top of their layer.
    o->SetTextAlignTRC(1);
    const TFrameSetup setup(FInSetup);
    RBTop->setChecked(true);
  }
  EnableControls();
  PropertyChange(PCC_Pictures);
}

void TGFRM_LogTextOptions::EdDecimalsChange() {
  TGClass_LogTextOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetDecimals(quint8(EdDecimals->CheckedIntValue()));
  PropertyChange(PCC_Layout);
}

void TGFRM_LogTextOptions::CBL_TRCChange() {
  TGClass_LogTextOptions* o = Options();
  if (InSetup() || !o) return;
  // Clamped before narrowing, because quint8 would wrap: 256 would become 0, the automatic choice,
  // and -1 would become 255.
  o->SetTextTRC(quint8(std::clamp(StandardIdOfEntry(CBL_TRC->currentText()), 0, 255)));
  // Has to follow the store, as the label depends on the stored standard.
  UpdateStandardLabel();
  PropertyChange(PCC_Pictures);
}

void TGFRM_LogTextOptions::AlignClick() {
  TGClass_LogTextOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetTextAlignTRC(RBAlignAuto->isChecked() ? 0 : RBTop->isChecked() ? 1 : RBCenter->isChecked() ? 2 : 3);
  PropertyChange(PCC_Layout);
}

// --- text macro ----------------------------------------------------------------------------------

TGFRM_LogTextMacro::TGFRM_LogTextMacro(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 300);
  GBArt = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBArt"), Margin, 4, W - 2 * Margin, 50);
  GBArt->setTitle(ResStr(QX_Type));
  const struct {
    TQuarloRadioButton** Button;
    const char* Name;
    quint16 Text;
  } buttons[] = {{&RBKlar, "RBKlar", QX_Text}, {&RBCode, "RBCode", QX_Coding}, {&RBDIN, "RBDIN", QX_Norm},
                 {&RBUser, "RBUser", QX_User}};
  int x = 10;
  for (const auto& b : buttons) {
    *b.Button = FrameControl<TQuarloRadioButton>(GBArt, QString::fromLatin1(b.Name), x, 22, 95, 20);
    (*b.Button)->setText(ResStr(b.Text));
    x += 98;
  }
  // The four buttons act as one choice and share a single handler, which reads the checked button
  // itself.
  ConnectSoloButtons(this, {RBKlar, RBCode, RBDIN, RBUser}, [this] { TypeClick(); });
  TextMemo = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("TextMemo"), Margin, 62, W - 2 * Margin, 110);
  TextMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BTCreate = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTCreate"), W - Margin - 120, 178, 120, 26);
  BTCreate->setText(ResStr(QX_Build) + QStringLiteral("..."));
  const struct {
    TQuarloCheckBox** Check;
    TQuarloLabel** Label;
    const char* Name;
    quint16 Text;
    int Y;
  } checks[] = {{&CBUseBS, &LBUseBS, "UseBS", QX_InterpretBackslash, 212},
                {&CBIgnoreUnkown, &LBIgnoreUnkown, "IgnoreUnkown", QX_IgnoreUnknown, 244},
                {&CBReduce, &LBReduce, "Reduce", QX_JoinLayers, 276}};
  // Box and text are separate controls so that the text can wrap over two lines. The event filter
  // on the label makes up for the click area this takes away from the box.
  for (const auto& c : checks) {
    *c.Check = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CB") + QLatin1String(c.Name), Margin,
                                              c.Y, 20, 20);
    *c.Label = FrameLabel(FramePanel, QStringLiteral("LB") + QLatin1String(c.Name), ResStr(c.Text), Margin + 24, c.Y);
    (*c.Label)->setWordWrap(true);
    (*c.Label)->setGeometry(Margin + 24, c.Y + 1, W - 2 * Margin - 24, 30);
    (*c.Label)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    (*c.Label)->installEventFilter(this);
  }
  AdjustToFramePanel();
  // Unlike clicked, textChanged is also emitted when code calls setPlainText. Code that fills the
  // memo without wanting to store the text must therefore hold a TFrameSetup.
  QuarloConnect(TextMemo, &QPlainTextEdit::textChanged, this, [this] { TextMemoChange(); });
  QuarloConnect(BTCreate, &QPushButton::clicked, this, [this] { BTCreateClick(); });
  QuarloConnect(CBUseBS, &QCheckBox::clicked, this, [this] { CheckClick(3); });
  QuarloConnect(CBIgnoreUnkown, &QCheckBox::clicked, this, [this] { CheckClick(5); });
  QuarloConnect(CBReduce, &QCheckBox::clicked, this, [this] { CheckClick(4); });
}

TGClass_LogTextMacro* TGFRM_LogTextMacro::Macro() const { return QuarloDynCast<TGClass_LogTextMacro>(FPropQuarlo); }

// Toggling is left out during setup, because CheckClick would then return without storing and the
// box would differ from the object. The event is still handed on to the base class.
bool TGFRM_LogTextMacro::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::MouseButtonRelease && !InSetup()) {
    // A click on a box's label toggles the box; the box's click handler stores it.
    if (Watched == LBUseBS) CBUseBS->click();
    if (Watched == LBIgnoreUnkown) CBIgnoreUnkown->click();
    if (Watched == LBReduce) CBReduce->click();
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_LogTextMacro::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_LogTextMacro* m = Macro();
  if (!m) return;
  const TFrameSetup setup(FInSetup);
  const int type = m->GetPVByte(1);
  // The buttons are listed in the order of the stored type values, not as they stand on screen; a
  // changed order would tick the wrong button.
  CheckSoloButton({RBDIN, RBCode, RBKlar, RBUser}, type);
  TextMemo->setPlainText(ShownLogTextMacro(m->GetTextMacro()));
  // The object stores the opposite of what the box says: ticked means backslashes are interpreted,
  // so the ignore flag is false. CheckClick inverts it again when storing.
  CBUseBS->setChecked(!m->IgnoreBackSlashInDBFields());
  CBIgnoreUnkown->setChecked(m->IgnoreUnknownFields());
  CBReduce->setChecked(m->Reduce());
  SetStatus();
}

void TGFRM_LogTextMacro::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // Without this guard the sample macro below would reach TextMemoChange and overwrite the macro
  // of the object.
  const TFrameSetup setup(FInSetup);
  CheckSoloButton({RBKlar, RBCode, RBDIN, RBUser}, 0);
  TextMemo->setPlainText(QStringLiteral("$DEPTH$ $STRAT$ $[,]PETRO$"));
  TextMemo->setEnabled(false);
  CBUseBS->setChecked(true);
}

// Only a user-defined macro can be edited; for the other types the memo just shows the text
// supplied by the log. Without a macro object both controls are disabled.
void TGFRM_LogTextMacro::SetStatus() {
  const TGClass_LogTextMacro* m = Macro();
  const bool user = m && m->GetPVByte(1) == quint8(TWB_WhatText::UserDef);
  TextMemo->setEnabled(user);
  BTCreate->setEnabled(user);
}

// Asks the log for the macro belonging to the current type, first through the frame info handler
// and then through the parents of the macro object. The result is empty for a user-defined type or
// when no log is found.
QString TGFRM_LogTextMacro::GetDefaultMacroText() const {
  TGClass_LogTextMacro* m = Macro();
  if (!m || m->TextType() == TWB_WhatText::UserDef) return {};
  auto* log = QuarloDynCast<TGClass_DrawLog>(m->GetFrameInfoHandler());
  if (!log) log = static_cast<TGClass_DrawLog*>(m->GetParentClass(TGClass_DrawLog::StaticClass()));
  return log ? log->GetDefaultTextMacro() : QString();
}

// Replaces the macro with the log's default for its type and shows it. A user-defined type returns
// early, so switching to it keeps the last default as a starting text to edit.
void TGFRM_LogTextMacro::ApplyDefaultMacro() {
  TGClass_LogTextMacro* m = Macro();
  if (!m || m->TextType() == TWB_WhatText::UserDef) return;
  // Keeps the setPlainText below from storing the text a second time and reporting a change of its
  // own; TypeClick reports once for the whole step.
  const TFrameSetup setup(FInSetup);
  m->SetTextMacro(StoredLogTextMacro(GetDefaultMacroText()));
  TextMemo->setPlainText(ShownLogTextMacro(m->GetTextMacro()));
}

void TGFRM_LogTextMacro::TypeClick() {
  TGClass_LogTextMacro* m = Macro();
  if (InSetup() || !m) return;
  const TWB_WhatText type = RBKlar->isChecked()  ? TWB_WhatText::Klartext
                            : RBCode->isChecked() ? TWB_WhatText::SEP
                            : RBDIN->isChecked()  ? TWB_WhatText::DIN
                                                  : TWB_WhatText::UserDef;
  // The type must be stored first: ApplyDefaultMacro and SetStatus both read it from the object,
  // and with the old type they would pick the wrong macro and enabled state.
  m->SetTextType(type);
  ApplyDefaultMacro();
  SetStatus();
  PropertyChange(PCC_Pictures);
}

void TGFRM_LogTextMacro::TextMemoChange() {
  TGClass_LogTextMacro* m = Macro();
  if (InSetup() || !m) return;
  // Runs at each change of the text. The trimmed form goes to the object only and the memo is not
  // rewritten, so a blank or new line just typed stays visible and the cursor keeps its place.
  m->SetTextMacro(StoredLogTextMacro(TextMemo->toPlainText()));
  PropertyChange(PCC_Pictures);
}

void TGFRM_LogTextMacro::BTCreateClick() {
  TGClass_LogTextMacro* m = Macro();
  if (InSetup() || !m) return;
  QString macro = TextMemo->toPlainText();
  // The dialog works on a local copy, which is dropped unless it returns true. The memo is then
  // set without a setup guard on purpose: textChanged leads to TextMemoChange, which stores the
  // text and reports the change.
  if (EditMakroFormula(m, 2, ResStr(QX_TextMacro), tedmt_makro, macro, GetCenterPos()))
    TextMemo->setPlainText(macro);
}

// 3 stands for the backslash box and 5 for unknown fields; any other number, 4 from the
// constructor, stores the joining of layers.
void TGFRM_LogTextMacro::CheckClick(int PropID) {
  TGClass_LogTextMacro* m = Macro();
  if (InSetup() || !m) return;
  if (PropID == 3) m->SetIgnoreBackSlashInDBFields(!CBUseBS->isChecked());
  else if (PropID == 5) m->SetIgnoreUnknownFields(CBIgnoreUnkown->isChecked());
  else m->SetReduce(CBReduce->isChecked());
  PropertyChange(PCC_Pictures);
}
