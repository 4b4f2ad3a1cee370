/*
 * Builds three property frames and moves text between their controls and the catalogue entry in
 * FPropQuarlo. Each constructor lays out the controls and connects their change signals to
 * handlers; SetupEdits later copies the entry into the controls, and the handlers copy edits back.
 * Filling a control fires the same signals as typing, so the fill runs inside a TFrameSetup scope
 * and the handlers return while InSetup() is true. Both directions cast FPropQuarlo afresh to the
 * entry type they need, so a frame without a matching entry shows and writes nothing.
 */
#include "frames/queries/FRM_MesvalCatalogue.h"

#include "base/NumberText.h"
#include "base/SysErrors.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Name = 2051;
constexpr quint16 QX_Remark = 1825;
constexpr quint16 QX_MethodName = 7457;
constexpr quint16 QX_Number = 7829;
constexpr quint16 QX_DINNorm = 7452;
constexpr quint16 QX_EURONorm = 7454;
constexpr quint16 QX_ISONorm = 7455;
constexpr quint16 QX_Remarks = 6802;
constexpr quint16 QX_Comment = 2778;
constexpr quint16 QX_ResearchLaboratory = 7889;
constexpr quint16 QX_Matrix = 7888;
constexpr quint16 QX_Method = 6575;
// An image index for the number's validation picture, unlike the text resource numbers above it.
constexpr qint32 kImageError = 93;

// A name edit and a remark memo, laid out as the laboratory and the matrix frames have them.
void NameAndRemark(QWidget* APanel, quint16 ANameCaption, const QString& AEditName, TQuarloLabel*& ALabel1,
                   TQuarloEdit*& AEdit, TQuarloLabel*& ALabel2, TQuarloMemo*& AMemo) {
  // The four pointers are references to the calling frame's fields, so the frame must have created
  // its panel before the call and can connect signals right after it.
  ALabel1 = FrameLabel(APanel, QStringLiteral("LB1"), ResStrColon(ANameCaption), 8, 10);
  AEdit = FrameControl<TQuarloEdit>(APanel, AEditName, 8, 28, 344, 22);
  // Qt cuts a longer text to 100 characters, also when it is set from code, so the edit shows at
  // most the first 100 characters of a name.
  AEdit->setMaxLength(100);
  ALabel2 = FrameLabel(APanel, QStringLiteral("LB2"), ResStrColon(QX_Remark), 8, 58);
  AMemo = FrameControl<TQuarloMemo>(APanel, QStringLiteral("Mem_Comment"), 8, 76, 344, 96);
}

// Sets a memo's text and so fires its change signal; both the call and that signal belong inside a
// setup scope.
void SetHelpComment(TQuarloMemo* AMemo) { AMemo->setPlainText(ResStr(QX_Comment)); }
}  // namespace

// --- laboratory ------------------------------------------------------------------------------

TGFRM_MesvalLabor::TGFRM_MesvalLabor(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(360, 180);
  NameAndRemark(FramePanel, QX_Name, QStringLiteral("Edt_Name"), LB1, Edt_Name, LB2, Mem_Comment);
  // Connected once the controls exist. textChanged also fires for setText, which is why the
  // handler has to test InSetup() itself.
  QuarloConnect(Edt_Name, &QLineEdit::textChanged, this, [this] { Edt_NameChange(); });
  QuarloConnect(Mem_Comment, &QPlainTextEdit::textChanged, this, [this] { Mem_CommentChange(); });
}

void TGFRM_MesvalLabor::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Marks the frame as being filled until the function returns. Without it, setText would run
  // Edt_NameChange and post a change although the user edited nothing.
  const TFrameSetup setup(FInSetup);
  if (auto* l = QuarloDynCast<TGClass_MesValueLaboratory>(FPropQuarlo)) {
    Edt_Name->setText(l->Name());
    Mem_Comment->setPlainText(l->Comment());
  }
}

void TGFRM_MesvalLabor::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The sample texts are set under the same guard, so they stay in the controls and do not
  // overwrite the name and remark of an entry the frame may hold.
  const TFrameSetup setup(FInSetup);
  Edt_Name->setText(ResStr(QX_ResearchLaboratory) + QStringLiteral(" 01"));
  SetHelpComment(Mem_Comment);
}

void TGFRM_MesvalLabor::Edt_NameChange() {
  auto* l = QuarloDynCast<TGClass_MesValueLaboratory>(FPropQuarlo);
  if (InSetup() || !l) return;
  // The entry gets its new name first, so that the refresh and whoever receives the change code
  // find the new name and not the previous one.
  l->SetName(Edt_Name->text());
  RefreshClassName();
  PropertyChange(PCC_MesValueCatalogueChange);
}

void TGFRM_MesvalLabor::Mem_CommentChange() {
  auto* l = QuarloDynCast<TGClass_MesValueLaboratory>(FPropQuarlo);
  if (InSetup() || !l) return;
  l->SetComment(Mem_Comment->toPlainText());
  PropertyChange(PCC_MesValueCatalogueChange);
}

// --- matrix ----------------------------------------------------------------------------------

TGFRM_MesvalMatrix::TGFRM_MesvalMatrix(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(360, 180);
  // Same layout as the laboratory frame; what differs is the object name of the edit and the field
  // that receives it.
  NameAndRemark(FramePanel, QX_Name, QStringLiteral("Edit_FieldNameInput"), LB1, Edit_FieldNameInput, LB2,
                Mem_Comment);
  QuarloConnect(Edit_FieldNameInput, &QLineEdit::textChanged, this, [this] { Edit_FieldNameInputChange(); });
  QuarloConnect(Mem_Comment, &QPlainTextEdit::textChanged, this, [this] { Mem_CommentChange(); });
}

void TGFRM_MesvalMatrix::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Guards both fills below: each of them fires a signal whose handler would otherwise write to
  // the matrix and post a change.
  const TFrameSetup setup(FInSetup);
  if (auto* m = QuarloDynCast<TGClass_MesValueMatrix>(FPropQuarlo)) {
    Edit_FieldNameInput->setText(m->Name());
    Mem_Comment->setPlainText(m->Comment());
  }
}

void TGFRM_MesvalMatrix::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  Edit_FieldNameInput->setText(ResStr(QX_Matrix) + QStringLiteral(" 01"));
  SetHelpComment(Mem_Comment);
}

void TGFRM_MesvalMatrix::Edit_FieldNameInputChange() {
  // The cast decides whether there is a matrix to write to; with none, typing changes the control
  // alone.
  auto* m = QuarloDynCast<TGClass_MesValueMatrix>(FPropQuarlo);
  if (InSetup() || !m) return;
  m->SetName(Edit_FieldNameInput->text());
  RefreshClassName();
  PropertyChange(PCC_MesValueCatalogueChange);
}

void TGFRM_MesvalMatrix::Mem_CommentChange() {
  auto* m = QuarloDynCast<TGClass_MesValueMatrix>(FPropQuarlo);
  if (InSetup() || !m) return;
  // The remark is stored as plain text with its line breaks, and on every change of the memo, not
  // on leaving it.
  m->SetComment(Mem_Comment->toPlainText());
  PropertyChange(PCC_MesValueCatalogueChange);
}

// --- method ----------------------------------------------------------------------------------

TGFRM_MesvalMethod::TGFRM_MesvalMethod(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AutoClassValid = true;
  FramePanel = MakeFramePanel(360, 286);
  // Makes one caption and edit pair: the label goes out through L, the edit is the return value.
  // The caption sits 3 pixels lower to line up with the edit's text, so a row at 36 has its label
  // at 39.
  auto row = [&](const char* ALabel, quint16 ACaption, const char* AEdit, int ATop, TQuarloLabel*& L) {
    L = FrameLabel(FramePanel, QLatin1String(ALabel), ResStrColon(ACaption), 8, ATop + 3);
    return FrameControl<TQuarloEdit>(FramePanel, QLatin1String(AEdit), 110, ATop, 220, 22);
  };
  Edt_MethodName = row("LB1", QX_MethodName, "Edt_MethodName", 8, LB1);
  Edt_MethodNumber = row("LB2", QX_Number, "Edt_MethodNumber", 36, LB2);
  // Narrows the number's edit from the 220 pixels that row gives to each edit.
  Edt_MethodNumber->resize(100, 22);
  Edt_MethodDIN = row("LB3", QX_DINNorm, "Edt_MethodDIN", 64, LB3);
  Edt_MethodEU = row("LB4", QX_EURONorm, "Edt_MethodEU", 92, LB4);
  Edt_MethodISO = row("LB5", QX_ISONorm, "Edt_MethodISO", 120, LB5);
  LB6 = FrameLabel(FramePanel, QStringLiteral("LB6"), ResStrColon(QX_Remarks), 8, 152);
  Mem_Comment = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("Mem_Comment"), 110, 150, 220, 128);
  // The number's edit shows whether its text is an integer.
  Edt_MethodNumber->Notify()->SetOnRefreshValidationImage(
      [](QWidget*, const QString& AText, int& AImageIndex, QString& AHint) {
        // The text is trimmed before the test, so " 12 " counts as a number while "12a" and an
        // empty text do not. An index of -1 takes the picture away, and the hint is cleared with
        // it.
        qint32 value = 0;
        if (TryStrToIntText(AText.trimmed(), value)) {
          AImageIndex = -1;
          AHint.clear();
        } else {
          AImageIndex = kImageError;
          AHint = u'\'' + AText + QStringLiteral("' is not a valid integer value");
        }
      });
  QuarloConnect(Edt_MethodName, &QLineEdit::textChanged, this, [this] { Edt_MethodNameChange(); });
  QuarloConnect(Edt_MethodNumber, &TQuarloCustomEdit::TextChanged, this, [this] { Edt_MethodNumberChange(); });
  QuarloConnect(Edt_MethodDIN, &QLineEdit::textChanged, this, [this] { Edt_MethodDINChange(); });
  QuarloConnect(Edt_MethodEU, &QLineEdit::textChanged, this, [this] { Edt_MethodEUChange(); });
  QuarloConnect(Edt_MethodISO, &QLineEdit::textChanged, this, [this] { Edt_MethodISOChange(); });
  QuarloConnect(Mem_Comment, &QPlainTextEdit::textChanged, this, [this] { Mem_CommentChange(); });
}

void TGFRM_MesvalMethod::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  if (auto* m = QuarloDynCast<TGClass_MesValueMethod>(FPropQuarlo)) {
    Edt_MethodName->setText(m->Name());
    // The number is shown as plain digits, which the validation above accepts, so a freshly filled
    // frame shows no error image.
    Edt_MethodNumber->setText(QString::number(m->Ident()));
    Edt_MethodDIN->setText(m->DIN());
    Edt_MethodEU->setText(m->EU());
    Edt_MethodISO->setText(m->ISO());
    Mem_Comment->setPlainText(m->Comment());
  }
}

void TGFRM_MesvalMethod::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  Edt_MethodName->setText(ResStr(QX_Method) + QStringLiteral(" 01"));
  // Has to be an integer text, or the help display would carry the error image.
  Edt_MethodNumber->setText(QStringLiteral("12"));
  Edt_MethodDIN->setText(QStringLiteral("DIN 4711-1"));
  Edt_MethodEU->setText(QStringLiteral("EN 1348"));
  Edt_MethodISO->setText(QStringLiteral("ISO 19123"));
  SetHelpComment(Mem_Comment);
}

void TGFRM_MesvalMethod::Edt_MethodNameChange() {
  auto* m = QuarloDynCast<TGClass_MesValueMethod>(FPropQuarlo);
  if (InSetup() || !m) return;
  m->SetName(Edt_MethodName->text());
  RefreshClassName();
  PropertyChange(PCC_MesValueCatalogueChange);
}

void TGFRM_MesvalMethod::Edt_MethodNumberChange() {
  auto* m = QuarloDynCast<TGClass_MesValueMethod>(FPropQuarlo);
  // This test comes before the conversion, so a text that is no number raises nothing while the
  // frame is being filled or has no method.
  if (InSetup() || !m) return;
  // A text that is no integer (an empty one too) keeps the number and raises the run time's
  // conversion error, which the handler's guard shows in the error box.
  qint32 value = 0;
  // Trimmed as in the validation image, so picture and stored value agree: " 12 " stores 12, while
  // "12a" leaves through the exception before SetIdent is reached.
  const QString text = Edt_MethodNumber->text().trimmed();
  if (!TryStrToIntText(text, value))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Edt_MethodNumber->text()));
  m->SetIdent(value);
}

// The three standards are free text: they are stored as typed, with no trimming and no check of
// their form.
void TGFRM_MesvalMethod::Edt_MethodDINChange() {
  auto* m = QuarloDynCast<TGClass_MesValueMethod>(FPropQuarlo);
  if (InSetup() || !m) return;
  m->SetDIN(Edt_MethodDIN->text());
}

void TGFRM_MesvalMethod::Edt_MethodEUChange() {
  auto* m = QuarloDynCast<TGClass_MesValueMethod>(FPropQuarlo);
  if (InSetup() || !m) return;
  m->SetEU(Edt_MethodEU->text());
}

void TGFRM_MesvalMethod::Edt_MethodISOChange() {
  auto* m = QuarloDynCast<TGClass_MesValueMethod>(FPropQuarlo);
  if (InSetup() || !m) return;
  m->SetISO(Edt_MethodISO->text());
}

void TGFRM_MesvalMethod::Mem_CommentChange() {
  auto* m = QuarloDynCast<TGClass_MesValueMethod>(FPropQuarlo);
  // Keeps the fill in SetupEdits and the help text from being written back as a remark.
  if (InSetup() || !m) return;
  m->SetComment(Mem_Comment->toPlainText());
  PropertyChange(PCC_MesValueCatalogueChange);
}
