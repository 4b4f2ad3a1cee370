/*
 * Edits one SQL parameter directly in its object: SetupEdits copies the stored values into the
 * controls, and every control has a handler that writes its own value back as the user types or
 * chooses. The name and the field name pass a check first, and the same check drives the refusal
 * image, so what is marked as refused is also what is not stored. Changes to type, name and field
 * refresh the class name, while hint and default value do not. The hint lives in a table of
 * strings by language, of which the edit shows the user's language.
 */
#include "frames/queries/FRM_SQLParam.h"

#include "base/Quarlo.Text.h"
#include "database/QXO_TypesAndConsts.h"
#include "exchange/publication/TG_SQLExecute.h"
#include "frames/queries/FRM_ObjectTypeSystem.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Parameter = 3050;
constexpr quint16 QX_Name = 2051;
constexpr quint16 QX_DatabaseFieldName = 3470;
constexpr quint16 QX_HintText = 5293;
constexpr quint16 QX_DefaultValue = 7786;
constexpr quint16 QX_NotSQLName = 30041;

// The combo box is filled in this order. CBNamePrefixChange uses the row as an index into this
// array, whereas SetupEdits uses the number of the stored type as the row. Both agree only while
// each type stands at the position equal to its number, so a new type must be placed accordingly.
constexpr TSQLParamType kTypes[] = {SQLParamType_Numeric, SQLParamType_String, SQLParamType_Date,
                                    SQLParamType_DateTime, SQLParamType_Replace};

// Shows image 93 and the reason beside an edit whose text the check refuses.
void ShowRefusal(TQuarloEdit* AEdit, bool (*ACheck)(const QString&)) {
  AEdit->Notify()->SetOnRefreshValidationImage([ACheck](QWidget*, const QString& AText, int& AImage, QString& AHint) {
    // Trimmed just as in the change handlers, so that image and stored value follow the same text.
    const QString name = AText.trimmed();
    const bool valid = ACheck(name);
    // -1 stands for no image.
    AImage = valid ? -1 : SQLParamRefusedImage;
    AHint = valid ? QString() : ResStrFmt(QX_NotSQLName, {name});
  });
}

// Empty is accepted so that the user can remove the field again.
bool IsStorableFieldName(const QString& AName) { return AName.isEmpty() || IsValidSQLIdentifier(AName); }
}  // namespace

bool IsValidSQLParamExt(const QString& AText) {
  // The ranges are spelled out to admit ASCII alone; QChar::isLetter would also accept letters
  // such as "ö". "Tiefe_1" passes, "Größe" and "a b" do not. A leading digit is fine because the
  // text follows a prefix.
  for (const QChar c : AText)
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_')) return false;
  return true;
}

TGFRM_SQLParam::TGFRM_SQLParam(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(420, 196);
  PNNameL = FrameControl<TQuarloPanel>(panel, QStringLiteral("PNNameL"), 8, 8, 404, 18);
  PNNameLL = FrameControl<TQuarloPanel>(PNNameL, QStringLiteral("PNNameLL"), 0, 0, 160, 18);
  // The left column takes 160 pixels and the right one starts at 168: 168 + 236 fills the 404 of
  // the row. The row of edits below repeats these numbers, so labels and edits stay aligned.
  PNNameLR = FrameControl<TQuarloPanel>(PNNameL, QStringLiteral("PNNameLR"), 168, 0, 236, 18);
  LBType = FrameLabel(PNNameLL, QStringLiteral("LBType"), ResStrColon(QX_Parameter), 0, 0);
  LBName = FrameLabel(PNNameLR, QStringLiteral("LBName"), ResStrColon(QX_Name), 0, 0);
  PNNameE = FrameControl<TQuarloPanel>(panel, QStringLiteral("PNNameE"), 8, 26, 404, 22);
  PNNameEL = FrameControl<TQuarloPanel>(PNNameE, QStringLiteral("PNNameEL"), 0, 0, 160, 22);
  PNNameER = FrameControl<TQuarloPanel>(PNNameE, QStringLiteral("PNNameER"), 168, 0, 236, 22);
  CBNamePrefix = FrameControl<TQuarloCBDropDownList>(PNNameEL, QStringLiteral("CBNamePrefix"), 0, 0, 160, 22);
  for (const TSQLParamType type : kTypes) CBNamePrefix->addItem(SQLParamTypePrefix(type));
  // Ends at 8 + 168 + 212 = 388, the same right edge as EDField. The two edits with a check stop
  // there, while hint and default value run on to 412.
  EDName = FrameControl<TQuarloEdit>(PNNameER, QStringLiteral("EDName"), 0, 0, 212, 22);
  LBField = FrameLabel(panel, QStringLiteral("LBField"), QStringLiteral("Quarlo-") + ResStrColon(QX_DatabaseFieldName),
                       8, 56);
  EDField = FrameControl<TQuarloEdit>(panel, QStringLiteral("EDField"), 8, 74, 380, 22);
  LBHint = FrameLabel(panel, QStringLiteral("LBHint"), ResStrColon(QX_HintText), 8, 104);
  EDHint = FrameControl<TQuarloButtonEdit>(panel, QStringLiteral("EDHint"), 8, 122, 404, 22);
  EDHint->SetButtonGlyph(btglyph_3Dots);
  LBDefault = FrameLabel(panel, QStringLiteral("LBDefault"), ResStrColon(QX_DefaultValue), 8, 152);
  EDDefault = FrameControl<TQuarloEdit>(panel, QStringLiteral("EDDefault"), 8, 170, 404, 22);
  for (TQuarloLabel* label : {LBType, LBName, LBField, LBHint, LBDefault}) label->setProperty("Tag", 1);
  ShowRefusal(EDName, &IsValidSQLParamExt);
  ShowRefusal(EDField, &IsStorableFieldName);

  // Both activated and textEdited report what the user does and stay silent when code calls
  // setCurrentIndex or setText. Filling the controls therefore does not write back to the
  // parameter.
  QuarloConnect(CBNamePrefix, &QComboBox::activated, this, [this] { CBNamePrefixChange(); });
  QuarloConnect(EDName, &QLineEdit::textEdited, this, [this] { EDNameChange(); });
  QuarloConnect(EDField, &QLineEdit::textEdited, this, [this] { EDFieldChange(); });
  QuarloConnect(EDHint, &QLineEdit::textEdited, this, [this] { EDHintChange(); });
  QuarloConnect(EDDefault, &QLineEdit::textEdited, this, [this] { EDDefaultChange(); });
  EDHint->OnButtonClick = [this](QWidget*) { EDHintButtonClick(); };
}

void TGFRM_SQLParam::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* p = QuarloDynCast<TGClass_SQLParam>(FPropQuarlo);
  if (!p) return;
  // A stored type the list cannot show selects the first item.
  const int index = int(p->ParamType());
  // If the stored type were 7 with five rows, row 0 would be shown. The parameter keeps its 7
  // until the user picks a row.
  CBNamePrefix->setCurrentIndex(index >= 0 && index < CBNamePrefix->count() ? index : 0);
  EDName->setText(p->ParamExt());
  EDField->setText(p->QuarloFieldName());
  EDDefault->setText(p->DefaultValue());
  EDHint->setText(p->GetHintTextLocalizeStrings() ? p->GetHintTextLocalizeStrings()->GetString(UserLanguage)
                                                  : QString());
}

void TGFRM_SQLParam::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBNamePrefix->setCurrentIndex(0);
  EDName->setText(QStringLiteral("1"));
  EDField->setText(QStringLiteral("QUARLO_LOC_PARAM1"));
}

// Called after changes of type, name or field.
void TGFRM_SQLParam::RefreshNames() { RefreshClassName(); }

void TGFRM_SQLParam::CBNamePrefixChange() {
  auto* p = QuarloDynCast<TGClass_SQLParam>(FPropQuarlo);
  if (InSetup() || !p) return;
  const int index = CBNamePrefix->currentIndex();
  // currentIndex is -1 when no row is chosen; the type then stays as it is.
  if (index >= 0 && index < int(std::size(kTypes))) p->SetParamType(kTypes[index]);
  RefreshNames();
}

void TGFRM_SQLParam::EDNameChange() {
  auto* p = QuarloDynCast<TGClass_SQLParam>(FPropQuarlo);
  if (InSetup() || !p) return;
  // The name becomes part of the SQL command: a refused text keeps the stored one.
  const QString name = EDName->text().trimmed();
  // Runs on each keystroke, so the last accepted text remains: typing "Tiefe-1" stores "Tiefe",
  // and from the hyphen on nothing more is stored. An empty text is accepted and stored.
  if (!IsValidSQLParamExt(name)) return;
  p->SetParamExt(name);
  RefreshNames();
}

void TGFRM_SQLParam::EDFieldChange() {
  auto* p = QuarloDynCast<TGClass_SQLParam>(FPropQuarlo);
  if (InSetup() || !p) return;
  const QString name = EDField->text().trimmed();
  // As with the name, the edit keeps showing the refused text while the parameter holds the last
  // accepted one.
  if (!IsStorableFieldName(name)) return;
  p->SetQuarloFieldName(name);
  RefreshNames();
}

void TGFRM_SQLParam::EDHintChange() {
  auto* p = QuarloDynCast<TGClass_SQLParam>(FPropQuarlo);
  // Without a string table there is no place to store the hint, so the input has no effect.
  if (InSetup() || !p || !p->GetHintTextLocalizeStrings()) return;
  p->GetHintTextLocalizeStrings()->SetString(UserLanguage, EDHint->text().trimmed());
}

void TGFRM_SQLParam::EDDefaultChange() {
  auto* p = QuarloDynCast<TGClass_SQLParam>(FPropQuarlo);
  if (InSetup() || !p) return;
  // Stored without trimming, unlike the other texts: blanks at either end remain part of the
  // default value.
  p->SetDefaultValue(EDDefault->text());
}

void TGFRM_SQLParam::EDHintButtonClick() {
  auto* p = QuarloDynCast<TGClass_SQLParam>(FPropQuarlo);
  if (InSetup() || !p || !p->GetHintTextLocalizeStrings()) return;
  // The editor works on the string table itself and is placed 5 pixels below the edit. When it
  // returns true, the text of the user's language is read back, because the edit does not follow
  // the table by itself.
  if (EditLocalizeStrings(ResStrColon(QX_HintText), p->GetHintTextLocalizeStrings(),
                          EDHint->mapToGlobal(QPoint(5, EDHint->height() + 5)))) {
    const TFrameSetup setup(FInSetup);
    EDHint->setText(p->GetHintTextLocalizeStrings()->GetString(UserLanguage));
  }
}
