/*
 * Shows one plug-in configuration in seven rows of controls and writes the user's changes straight
 * into it. SetupEdits copies the stored values into the controls while setup is marked, and
 * UpdatePluginControls then fits visibility, enabling and the path caption to the stored kind.
 * Changes run the other way: a control's signal calls its handler, which asks Writable() for the
 * configuration and stops when that gives nullptr. An event filter sits in front of the version
 * edits and the kind list, where it drops characters and takes Ctrl+C.
 */
#include "frames/queries/FRM_PluginConfiguration.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Type = 2854;
constexpr quint16 QX_PluginVersion = 10372;
constexpr quint16 QX_MinimalQuarloVersion = 10373;
constexpr quint16 QX_AssemblyID = 10380;
constexpr quint16 QX_ProgID = 10381;
constexpr quint16 QX_PluginDLLOrEXE = 10368;
constexpr quint16 QX_PluginDLL = 11173;
constexpr quint16 QX_PluginEXE = 11174;
constexpr quint16 QX_FilterEXE = 11175;
constexpr quint16 QX_FilterDLL = 10369;
// Text numbers of the kinds, matched by position with PluginFrameKinds: entry 2 names
// pt_ExePlugin. SetupEdits fills the list from here and CB_PluginTypeChange maps a text back by
// index, so both arrays must change together and keep the same length and order.
constexpr quint16 kKindText[] = {11095, 11096, 11126};

constexpr int kLabelLeft = 8;
constexpr int kEditLeft = 150;  // moved right when a caption needs more room
// Only a starting width: the constructor sets the final one once the left edge is known.
constexpr int kEditWidth = 270;
constexpr int kFrameWidth = 470;
constexpr int kRow = 28;

// Decides whether the assembly and ProgID rows are shown; for the other kinds, the server plug-in
// included, they are hidden.
bool UsesAssembly(TPluginType AType) { return AType == pt_QuarloMonitored || AType == pt_WPF; }
}  // namespace

// Null, an official plug-in or an absent global configuration gives false. The same test sets the
// enabled state of the controls and guards Writable(), which keeps what the user sees in step with
// what a handler will store.
bool PluginConfigurationEditable(const TGClass_PluginConfiguration* AConfiguration) {
  if (!AConfiguration || AConfiguration->OfficialQuarloPlugin()) return false;
  return QuarloConfig() && QuarloConfig()->ConfigSystem()->SystemEdit;
}

TGFRM_PluginConfiguration::TGFRM_PluginConfiguration(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(kFrameWidth, 8 + 7 * kRow);
  int y = 8;
  // Adds a label with its control at the current y and moves down one row. The control's type is
  // deduced from the member pointer passed in. Seven rows take y from 8 to 176, so the last one
  // ends at 198, inside the panel height of 8 + 7 * 28 = 204.
  auto row = [&](TQuarloLabel*& ALabel, const QString& ALabelName, const QString& ACaption, auto*& AControl,
                 const QString& AControlName) {
    ALabel = FrameLabel(panel, ALabelName, ACaption, kLabelLeft, y + 3);
    using T = std::remove_reference_t<decltype(*AControl)>;
    AControl = FrameControl<T>(panel, AControlName, kEditLeft, y, kEditWidth, 22);
    y += kRow;
  };
  row(LB_PluginGUID, QStringLiteral("LB_PluginGUID"), QStringLiteral("Plugin GUID:"), Edit_PluginGUID,
      QStringLiteral("Edit_PluginGUID"));
  row(LB_PluginType, QStringLiteral("LB_PluginType"), ResStrColon(QX_Type), CB_PluginType,
      QStringLiteral("CB_PluginType"));
  row(LB_Path, QStringLiteral("LB_Path"), ResStrColon(QX_PluginDLLOrEXE), BtnEdit_DLLFile,
      QStringLiteral("BtnEdit_DLLFile"));
  row(LB_PluginVersion, QStringLiteral("LB_PluginVersion"), ResStrColon(QX_PluginVersion), Edit_DLLVersion,
      QStringLiteral("Edit_DLLVersion"));
  row(LB_RequiredQuarloVersion, QStringLiteral("LB_RequiredQuarloVersion"), ResStrColon(QX_MinimalQuarloVersion),
      Edit_RequiredQuarloVersion, QStringLiteral("Edit_RequiredQuarloVersion"));
  row(LB_ASM_ID, QStringLiteral("LB_ASM_ID"), ResStrColon(QX_AssemblyID), Edit_ASM_ID, QStringLiteral("Edit_ASM_ID"));
  row(LB_ProgID, QStringLiteral("LB_ProgID"), ResStrColon(QX_ProgID), Edit_ProgID, QStringLiteral("Edit_ProgID"));
  // The edits start right of the widest caption (of every caption the path label shows).
  int captions = 0;
  for (TQuarloLabel* l : {LB_PluginGUID, LB_PluginType, LB_Path, LB_PluginVersion, LB_RequiredQuarloVersion,
                          LB_ASM_ID, LB_ProgID})
    captions = std::max(captions, l->width());
  // UpdatePluginControls later puts one of these two captions into the path label. They are
  // measured now because the left edge is not computed again.
  for (const quint16 caption : {QX_PluginDLL, QX_PluginEXE})
    captions = std::max(captions, LB_Path->fontMetrics().horizontalAdvance(ResStrColon(caption)));
  // With a widest caption of 100 the edits stay at 150. One of 160 moves them to 8 + 160 + 10 =
  // 178 and leaves a width of 470 - 178 - 28 = 264, so the right edge stays at 442.
  const int left = std::max(kEditLeft, kLabelLeft + captions + 10);
  for (QWidget* w : {static_cast<QWidget*>(Edit_PluginGUID), static_cast<QWidget*>(CB_PluginType),
                     static_cast<QWidget*>(BtnEdit_DLLFile), static_cast<QWidget*>(Edit_DLLVersion),
                     static_cast<QWidget*>(Edit_RequiredQuarloVersion), static_cast<QWidget*>(Edit_ASM_ID),
                     static_cast<QWidget*>(Edit_ProgID)})
    w->setGeometry(left, w->y(), kFrameWidth - left - 28, w->height());  // room for the check mark
  BtnEdit_DLLFile->SetButtonGlyph(btglyph_3Dots);
  BtnEdit_DLLFile->Notify()->SetCheckMethod(scm_FileName);
  Edit_ASM_ID->Notify()->SetCheckMethod(scm_CheckEmpty);
  Edit_ProgID->Notify()->SetCheckMethod(scm_CheckEmpty);
  // Key presses for these three pass through eventFilter before the control sees them.
  for (QWidget* w : {static_cast<QWidget*>(Edit_DLLVersion), static_cast<QWidget*>(Edit_RequiredQuarloVersion),
                     static_cast<QWidget*>(CB_PluginType)})
    w->installEventFilter(this);

  // textEdited fires for user input but not for setText, so filling these edits in SetupEdits or
  // in help mode calls no handler.
  QuarloConnect(Edit_PluginGUID, &QLineEdit::textEdited, this, [this] { Edit_PluginGUIDChange(); });
  QuarloConnect(Edit_DLLVersion, &QLineEdit::textEdited, this, [this] { Edit_DLLVersionChange(); });
  QuarloConnect(Edit_RequiredQuarloVersion, &QLineEdit::textEdited, this, [this] { Edit_RequiredQuarloVersionChange(); });
  QuarloConnect(Edit_ASM_ID, &QLineEdit::textEdited, this, [this] { Edit_ASM_IDChange(); });
  QuarloConnect(Edit_ProgID, &QLineEdit::textEdited, this, [this] { Edit_ProgIDChange(); });
  // Also a name the file dialog puts into the edit is stored.
  QuarloConnect(BtnEdit_DLLFile, &QLineEdit::textChanged, this, [this] { BtnEdit_DLLFileChange(); });
  BtnEdit_DLLFile->OnButtonClick = [this](QWidget*) { BtnEdit_DLLFileButtonClick(); };
  // activated reports a choice made by the user and stays quiet when SetupEdits calls
  // setCurrentIndex.
  QuarloConnect(CB_PluginType, &QComboBox::activated, this, [this] { CB_PluginTypeChange(); });
}

TGClass_PluginConfiguration* TGFRM_PluginConfiguration::Configuration() const {
  return QuarloDynCast<TGClass_PluginConfiguration>(FPropQuarlo);
}

// Gate for the handlers that store something. The setup test matters most for the file edit, whose
// textChanged also fires on setText: without it, filling the frame would write the shown text back
// into the configuration.
TGClass_PluginConfiguration* TGFRM_PluginConfiguration::Writable() const {
  TGClass_PluginConfiguration* c = Configuration();
  return !InSetup() && PluginConfigurationEditable(c) ? c : nullptr;
}

// Returning true ends the delivery of the event, so a dropped character never reaches the edit.
// Whatever is not handled here goes on to the base class.
bool TGFRM_PluginConfiguration::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(AEvent);
    if ((AWatched == Edit_DLLVersion || AWatched == Edit_RequiredQuarloVersion) && Edit_VersionKeyPress(key))
      return true;
    if (AWatched == CB_PluginType && CB_PluginTypeKeyDown(key)) return true;
  }
  return TQ3PropertyFrame::eventFilter(AWatched, AEvent);
}

void TGFRM_PluginConfiguration::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  // Refilled before the null test, so the list has its entries even when there is no configuration
  // to show.
  CB_PluginType->clear();
  for (const quint16 text : kKindText) CB_PluginType->addItem(ResStr(text));
  TGClass_PluginConfiguration* c = Configuration();
  if (!c) return;
  // A kind the list does not offer (the server plug-in) selects nothing.
  int index = -1;
  for (int i = 0; i < int(std::size(PluginFrameKinds)); ++i)
    if (PluginFrameKinds[i] == c->PluginType()) index = i;
  // Needed for -1 too: Qt selects the first entry when items are added to an empty list, so a
  // server plug-in would otherwise appear as the first kind.
  CB_PluginType->setCurrentIndex(index);
  Edit_PluginGUID->setText(c->PluginGUID());
  BtnEdit_DLLFile->setText(c->DLLFile());
  BtnEdit_DLLFile->setToolTip(c->DLLFileHint());
  Edit_DLLVersion->setText(c->PluginVersion());
  Edit_RequiredQuarloVersion->setText(c->RequiredQuarloVersion());
  Edit_ASM_ID->setText(c->ASMID());
  Edit_ProgID->setText(c->ProgID());
  UpdatePluginControls();
}

// Works from the stored kind, not from the list's selection, so a new kind must be stored before
// this is called.
void TGFRM_PluginConfiguration::UpdatePluginControls() {
  TGClass_PluginConfiguration* c = Configuration();
  if (!c) return;
  const bool assembly = UsesAssembly(c->PluginType());
  for (QWidget* w : {static_cast<QWidget*>(LB_ASM_ID), static_cast<QWidget*>(Edit_ASM_ID),
                     static_cast<QWidget*>(LB_ProgID), static_cast<QWidget*>(Edit_ProgID)})
    w->setVisible(assembly);
  Edit_ASM_ID->Notify()->DoChange(c->ASMID());
  Edit_ProgID->Notify()->DoChange(c->ProgID());
  const bool editable = PluginConfigurationEditable(c);
  for (QWidget* w : {static_cast<QWidget*>(Edit_PluginGUID), static_cast<QWidget*>(CB_PluginType),
                     static_cast<QWidget*>(BtnEdit_DLLFile), static_cast<QWidget*>(Edit_DLLVersion),
                     static_cast<QWidget*>(Edit_RequiredQuarloVersion), static_cast<QWidget*>(Edit_ASM_ID),
                     static_cast<QWidget*>(Edit_ProgID)})
    w->setEnabled(editable);
  LB_Path->setText(ResStrColon(c->PluginType() == pt_ExePlugin ? QX_PluginEXE : QX_PluginDLL));
  // The captions can differ in length, so the label is fitted to the new text.
  LB_Path->adjustSize();
}

void TGFRM_PluginConfiguration::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Keeps the samples out of the configuration: the file edit would otherwise store its text
  // through textChanged.
  const TFrameSetup setup(FInSetup);
  BtnEdit_DLLFile->setText(QStringLiteral("C:\\Programm Files (x86)\\Quarlo\\Plugins\\Feflow60Export.exe"));
  Edit_DLLVersion->setText(QStringLiteral("1.1.2"));
  Edit_RequiredQuarloVersion->setText(QStringLiteral("9.0"));
  Edit_ASM_ID->setText(QStringLiteral("b4f52118-2275-4fe7-9c70-5687da5561f0"));
  Edit_ProgID->setText(QStringLiteral("FeflowFramework.QuarloPlugin"));
}

void TGFRM_PluginConfiguration::Edit_PluginGUIDChange() {
  if (TGClass_PluginConfiguration* c = Writable()) c->SetPluginGUID(Edit_PluginGUID->text());
}

void TGFRM_PluginConfiguration::Edit_DLLVersionChange() {
  if (TGClass_PluginConfiguration* c = Writable()) c->SetPluginVersion(Edit_DLLVersion->text());
}

void TGFRM_PluginConfiguration::Edit_RequiredQuarloVersionChange() {
  if (TGClass_PluginConfiguration* c = Writable()) c->SetRequiredQuarloVersion(Edit_RequiredQuarloVersion->text());
}

void TGFRM_PluginConfiguration::Edit_ASM_IDChange() {
  if (TGClass_PluginConfiguration* c = Writable()) c->SetASMID(Edit_ASM_ID->text());
}

void TGFRM_PluginConfiguration::Edit_ProgIDChange() {
  if (TGClass_PluginConfiguration* c = Writable()) c->SetProgID(Edit_ProgID->text());
}

void TGFRM_PluginConfiguration::BtnEdit_DLLFileChange() {
  TGClass_PluginConfiguration* c = Writable();
  if (!c) return;
  c->SetDLLFile(BtnEdit_DLLFile->text());  // the path macros folded in
  // Read after the write, because the hint comes from the configuration and not from the edit.
  BtnEdit_DLLFile->setToolTip(c->DLLFileHint());
}

QString TGFRM_PluginConfiguration::PluginFileFilter() const {
  const TGClass_PluginConfiguration* c = Configuration();
  return ResStr(c && c->PluginType() == pt_ExePlugin ? QX_FilterEXE : QX_FilterDLL);
}

// Does not store the name itself: setText fires textChanged, and BtnEdit_DLLFileChange does the
// write. Picking the same name again leaves the text equal, so neither signal nor write follows.
void TGFRM_PluginConfiguration::BtnEdit_DLLFileButtonClick() {
  if (!Writable()) return;
  QString fileName = BtnEdit_DLLFile->text();
  if (OpenFileDialog(PluginFileFilter(), fileName, QString())) BtnEdit_DLLFile->setText(fileName);
}

void TGFRM_PluginConfiguration::CB_PluginTypeChange() {
  TGClass_PluginConfiguration* c = Writable();
  if (!c) return;
  // The kind is found by its text, ignoring case, and the first match wins. If the third entry is
  // chosen, i stops at 2 and pt_ExePlugin is stored. Without a match the stored kind stays.
  const QString text = CB_PluginType->currentText();
  for (int i = 0; i < int(std::size(PluginFrameKinds)); ++i)
    if (text.compare(ResStr(kKindText[i]), Qt::CaseInsensitive) == 0) {
      c->SetPluginType(PluginFrameKinds[i]);
      break;
    }
  // Must follow the write: a change from pt_WPF to pt_ExePlugin hides the assembly and ProgID rows
  // and swaps the path caption.
  UpdatePluginControls();
}

// Uses Configuration() instead of Writable() because copying stores nothing. Further modifiers do
// not matter, so Ctrl+Shift+C counts as well.
bool TGFRM_PluginConfiguration::CB_PluginTypeKeyDown(QKeyEvent* AEvent) {
  TGClass_PluginConfiguration* c = Configuration();
  if (!c || AEvent->key() != Qt::Key_C || !(AEvent->modifiers() & Qt::ControlModifier)) return false;
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(SaveToClassJSONString(*c));
  return true;
}

bool TGFRM_PluginConfiguration::Edit_VersionKeyPress(QKeyEvent* AEvent) {
  const QString text = AEvent->text();
  if (text.isEmpty() || AEvent->key() == Qt::Key_Backspace) return false;  // not a typed character
  // Shortcuts such as Ctrl+C must keep working in the version edits, so they are passed on.
  if (AEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  // One printable character outside the digits and the dot drops the whole key press: "7" and "."
  // pass, while "a", "-" and a space do not. Tab and Enter give control characters, which are not
  // printable, so they still reach the edit.
  for (const QChar ch : text)
    if (ch.isPrint() && !((ch >= u'0' && ch <= u'9') || ch == u'.')) return true;
  return false;
}
