/*
 * Five frames edit the parts of a sub-query's template and its alternative SQL command, writing
 * each change into the object shown. Field names pass through QueryFieldNameError before they are
 * stored. The where frame drops a refused name and posts nothing, while the destination frame
 * stores the rows that pass, shows the first error and posts all the same. The SQL frame works the
 * other way round: it stores the text first and then has the owning sub-query check it. Filling
 * runs under TFrameSetup, which makes the edit handlers return early.
 */
#include "gui/queries/FRM_GQTemplate.h"

#include <QEvent>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "gui/queries/QueryFrameKit.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_GQSingleQuery.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloValueListEditor.h"

namespace {
constexpr quint16 QX_DistinctInObjectManager = 3585;
constexpr quint16 QX_IgnoreError = 3600;
constexpr quint16 QX_DatabaseFieldName = 3470;
constexpr quint16 QX_DataFieldsFor = 3852;
constexpr quint16 QX_FieldNameInput = 3995;
// Posted for the ignore-error option only; the other edits in these frames post GQPartChangeMsg.
constexpr quint16 GQIgnoreErrorChangeMsg = 305;

// The property numbers of the destination rows, in row order.
constexpr int kDestProperty[8] = {1, 2, 3, 4, 5, 8, 6, 7};

// Hooks the name check into the edit's own validation image. The text is trimmed just as
// FieldChange trims it, so the image judges the same name that would be stored. For a valid name
// the callback leaves the image index and the hint as they were passed in.
void SetValidationImage(TQuarloEdit* AEdit) {
  AEdit->Notify()->SetOnRefreshValidationImage([](QWidget*, const QString& AText, int& AImageIndex, QString& AHint) {
    const QString error = QueryFieldNameError(Trim(AText));
    if (error.isEmpty()) return;
    AImageIndex = GQTemplateInvalidImage;
    AHint = error;
  });
}
}  // namespace

// Turns the exception of CheckQueryFieldName into a text, where an empty result means the name is
// accepted. An empty name is accepted without the check, which lets a user clear a field.
// Exceptions other than EQuarloError pass through to the caller.
QString QueryFieldNameError(const QString& AName) {
  if (AName.isEmpty()) return QString();
  try {
    CheckQueryFieldName(AName);
  } catch (const EQuarloError& e) {
    return e.Message();
  }
  return QString();
}

// ---------------------------------------------------------------------------------------
// The template's options

TGFRM_GQTemplateDef::TGFRM_GQTemplateDef(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 74);
  // The box has no text of its own, because a Qt check box does not wrap its caption. The wrapped
  // label beside it carries the text over two lines.
  CBDistinct = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBDistinct"), 8, 8, 18, 18);
  LB1 = Tagged(WrappedLabel(FramePanel, QStringLiteral("LB1"), ResStr(QX_DistinctInObjectManager), 30, 8, 382, 34), 4);
  LB1->installEventFilter(this);
  CBIgnoreSQLE = Tagged(FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBIgnoreSQLE"), 8, 46, 404, 20), 5);
  CBIgnoreSQLE->setText(ResStr(QX_IgnoreError));
  QuarloConnect(CBDistinct, &QAbstractButton::clicked, this, [this] { CBDistinctClick(); });
  QuarloConnect(CBIgnoreSQLE, &QAbstractButton::clicked, this, [this] {
    TGClass_GQTemplateDef* d = TemplateDef();
    if (InSetup() || !d) return;
    d->SetIgnoreSQLError(CBIgnoreSQLE->isChecked());
    PropertyChange(GQIgnoreErrorChangeMsg);
  });
}

TGClass_GQTemplateDef* TGFRM_GQTemplateDef::TemplateDef() const {
  return QuarloDynCast<TGClass_GQTemplateDef>(FPropQuarlo);
}

bool TGFRM_GQTemplateDef::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == LB1 && Event->type() == QEvent::MouseButtonPress) CBDistinctClick();
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_GQTemplateDef::CBDistinctClick() {
  TGClass_GQTemplateDef* d = TemplateDef();
  if (InSetup() || !d) return;
  d->SetQOMDistinct(CBDistinct->isChecked());
  PropertyChange(GQPartChangeMsg);
}

void TGFRM_GQTemplateDef::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Lasts until the method returns, so the whole filling counts as setup.
  const TFrameSetup setup(FInSetup);
  if (TGClass_GQTemplateDef* d = TemplateDef()) {
    CBDistinct->setChecked(d->QOMDistinct());
    CBIgnoreSQLE->setChecked(d->IgnoreSQLError());
  }
}

// ---------------------------------------------------------------------------------------
// The FROM part

TGFRM_GQTemplateJoin::TGFRM_GQTemplateJoin(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 116);
  EDFrom = Tagged(FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("EDFrom"), 8, 8, 404, 100), 1);
  QuarloConnect(EDFrom, &QPlainTextEdit::textChanged, this, [this] {
    TGClass_GQTemplateJoin* j = Join();
    if (InSetup() || !j) return;
    QString from = EDFrom->toPlainText();
    // The pair has to be replaced before the single line feed; in the other order "A\r\nB" would
    // keep its carriage return. This way both "A\r\nB" and "A\nB" are stored as "A B". The memo
    // itself keeps the typed line breaks until it is filled again from the stored single line.
    from.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    from.replace(u'\n', u' ');
    j->SetFrom(Trim(from));
    PropertyChange(GQPartChangeMsg);
  });
}

TGClass_GQTemplateJoin* TGFRM_GQTemplateJoin::Join() const { return QuarloDynCast<TGClass_GQTemplateJoin>(FPropQuarlo); }

void TGFRM_GQTemplateJoin::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  if (TGClass_GQTemplateJoin* j = Join()) EDFrom->setPlainText(j->From());
}

void TGFRM_GQTemplateJoin::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDFrom->setPlainText(QStringLiteral("QUARLO_LOC_LOCREG"));
}

// ---------------------------------------------------------------------------------------
// The where fields

TGFRM_GQTemplateWhereFields::TGFRM_GQTemplateWhereFields(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 152);
  const QString name = ResStr(QX_DatabaseFieldName);
  // Label and Edit point to the frame's own member pointers, so the loop below can create the
  // controls and assign the members in one pass.
  struct Row {
    TQuarloLabel** Label;
    TQuarloEdit** Edit;
    const char* LabelName;
    const char* EditName;
    const char* Suffix;
    int Property;
  } rows[] = {{&LBProjectIDField, &EDProjectIDField, "LBProjectIDField", "EDProjectIDField", " PRJ_ID:", 1},
              {&LBLocationIDField, &EDLocationIDField, "LBLocationIDField", "EDLocationIDField", " LOCID:", 2},
              {&LBInvIDField, &EDInvIDField, "LBInvIDField", "EDInvIDField", " INVID:", 3}};
  // Each row takes 48 pixels, with the edit 18 below its label. The labels stand at 8, 56 and 104
  // and the edits at 26, 74 and 122, so the last edit ends at 144, inside the panel height of 152.
  int top = 8;
  for (const Row& r : rows) {
    *r.Label = Tagged(FrameLabel(FramePanel, QString::fromLatin1(r.LabelName), name + QString::fromLatin1(r.Suffix), 8,
                                 top),
                      r.Property);
    *r.Edit = FrameControl<TQuarloEdit>(FramePanel, QString::fromLatin1(r.EditName), 8, top + 18, 380, 22);
    SetValidationImage(*r.Edit);
    // Copied into locals so that the handler captures plain values: the rows array is gone once
    // the constructor returns, while the handler lives on.
    TQuarloEdit* edit = *r.Edit;
    const int property = r.Property;
    QuarloConnect(edit, &TQuarloCustomEdit::TextChanged, this, [this, edit, property] { FieldChange(edit, property); });
    top += 48;
  }
}

TGClass_GQTemplateWhereFields* TGFRM_GQTemplateWhereFields::WhereFields() const {
  return QuarloDynCast<TGClass_GQTemplateWhereFields>(FPropQuarlo);
}

// Runs at each change of the text. While the typed name is refused, the object keeps the last
// accepted one and no message goes out; an emptied edit is accepted and stores an empty name. The
// property numbers are those given in the rows of the constructor, where 3 takes the default
// branch.
void TGFRM_GQTemplateWhereFields::FieldChange(TQuarloEdit* AEdit, int APropertyIdent) {
  TGClass_GQTemplateWhereFields* w = WhereFields();
  if (InSetup() || !w) return;
  const QString name = Trim(AEdit->text());
  if (!QueryFieldNameError(name).isEmpty()) return;  // refused: the validation image says why
  switch (APropertyIdent) {
    case 1: w->SetWherePRJIDField(name); break;
    case 2: w->SetWhereLOCIDField(name); break;
    default: w->SetWhereINVIDField(name); break;
  }
  PropertyChange(GQPartChangeMsg);
}

void TGFRM_GQTemplateWhereFields::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  if (TGClass_GQTemplateWhereFields* w = WhereFields()) {
    EDProjectIDField->setText(w->WherePRJIDField());
    EDLocationIDField->setText(w->WhereLOCIDField());
    EDInvIDField->setText(w->WhereINVIDField());
  }
}

void TGFRM_GQTemplateWhereFields::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDProjectIDField->setText(QStringLiteral("QUARLO_LOC_LOCREG.PRJ_ID"));
  EDLocationIDField->setText(QStringLiteral("QUARLO_LOC_LOCREG.LOCID"));
  EDInvIDField->setText(QStringLiteral("QUARLO_LOC_LOCREG.INVID"));
}

// ---------------------------------------------------------------------------------------
// The destination fields

const QStringList& TGFRM_GQTemplateDestFields::RowKeys() {
  static const QStringList keys{QStringLiteral("PRJ_ID"), QStringLiteral("LOCID"),  QStringLiteral("INVID"),
                                QStringLiteral("XCOORD"), QStringLiteral("YCOORD"), QStringLiteral("GEOWKT"),
                                QStringLiteral("OID"),    QStringLiteral("EPSG")};
  return keys;
}

TGFRM_GQTemplateDestFields::TGFRM_GQTemplateDestFields(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 232);
  FVLEditor = new TQuarloValueListEditor(this);
  FVLEditor->setObjectName(QStringLiteral("FVLEditor"));
  // Moves the editor into the panel, so the geometry below counts from the panel's corner.
  FVLEditor->setParent(FramePanel);
  // The height is 9 * 22 + 6 = 204, which ends above the message line at 209.
  FVLEditor->setGeometry(0, 0, 420, 9 * 22 + 6);
  FVLEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FVLEditor->SetShowButtons(false);
  FVLEditor->SetTitleCaptions(ResStr(QX_DataFieldsFor), ResStr(QX_FieldNameInput));
  FVLEditor->setColumnWidth(0, 130);
  IMGInvalid = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("IMGInvalid"), 4, 210, 16, 16);
  LBInvalid = FrameControl<TQuarloLabel>(FramePanel, QStringLiteral("LBInvalid"), 24, 209, 392, 18);
  ShowInvalid(QString());
  QuarloConnect(FVLEditor, &TQuarloValueListEditor::StringsChanged, this, [this] { FieldsChange(); });
}

TGClass_GQTemplateDestFields* TGFRM_GQTemplateDestFields::DestFields() const {
  return QuarloDynCast<TGClass_GQTemplateDestFields>(FPropQuarlo);
}

// Shows the message both as text and as tooltip of the image; an empty message selects image -1
// and hides image and label.
void TGFRM_GQTemplateDestFields::ShowInvalid(const QString& AMessage) {
  IMGInvalid->SetImageFromImageList(PropertyImages, AMessage.isEmpty() ? -1 : GQTemplateInvalidImage);
  IMGInvalid->setVisible(!AMessage.isEmpty());
  IMGInvalid->setToolTip(AMessage);
  LBInvalid->setText(AMessage);
  LBInvalid->setVisible(!AMessage.isEmpty());
}

void TGFRM_GQTemplateDestFields::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  TGClass_GQTemplateDestFields* d = DestFields();
  if (!d) return;
  QStringList rows;
  // The editor takes lines of the form key=value, for example "LOCID=QUARLO_LOC_LOCREG.LOCID"; a
  // field without a name gives "LOCID=".
  for (int i = 0; i < 8; ++i) rows << RowKeys()[i] + u'=' + d->GetPVString(kDestProperty[i]);
  FVLEditor->SetStrings(rows);
  FVLEditor->SetShowDeleteImages(true);
  // Removes an error message that may still stand there from the object shown before.
  ShowInvalid(QString());
}

// The handler is not told which row changed, so it reads, checks and stores all eight. If rows 1
// and 4 are refused, the other six are stored, those two keep their earlier names in the object,
// and the message of row 1 is shown. The change is posted in that case too.
void TGFRM_GQTemplateDestFields::FieldsChange() {
  TGClass_GQTemplateDestFields* d = DestFields();
  if (InSetup() || !d) return;
  QString refused;
  for (int i = 0; i < 8; ++i) {
    const QString name = Trim(FVLEditor->Value(RowKeys()[i]));
    const QString error = QueryFieldNameError(name);
    if (!error.isEmpty()) {
      if (refused.isEmpty()) refused = error;
      continue;  // a name that goes into SQL later is not stored unchecked
    }
    SetPropertyVariant(d, kDestProperty[i], TVariant(name));
  }
  ShowInvalid(refused);
  PropertyChange(GQPartChangeMsg);
}

void TGFRM_GQTemplateDestFields::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  const char* const values[8] = {"QUARLO_LOC_LOCREG.PRJ_ID", "QUARLO_LOC_LOCREG.LOCID", "",
                                 "QUARLO_LOC_LOCREG.XCOORD", "QUARLO_LOC_LOCREG.YCOORD", "",
                                 "QUARLO_LOC_LOCREG.INVID",  "QUARLO_LOC_LOCREG.EPSG"};
  QStringList rows;
  // Joined by position, so the sample values above have to stay in the order of RowKeys.
  for (int i = 0; i < 8; ++i) rows << RowKeys()[i] + u'=' + QString::fromLatin1(values[i]);
  FVLEditor->SetStrings(rows);
}

// ---------------------------------------------------------------------------------------
// The SQL command

TGFRM_GQUserSQL::TGFRM_GQUserSQL(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(420, 200);
  // The controls sit in a layout instead of at fixed positions: the memo has the stretch and takes
  // the spare room, while the image keeps its 16 pixels at the top right.
  auto* layout = new QHBoxLayout(FramePanel);
  layout->setContentsMargins(4, 4, 4, 4);
  EDSQL = Tagged(new TQuarloMemo(FramePanel), 1);
  EDSQL->setObjectName(QStringLiteral("EDSQL"));
  EDSQL->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(EDSQL, 1);
  IMGCheck = new TQuarloImage(FramePanel);
  IMGCheck->setObjectName(QStringLiteral("IMGCheck"));
  IMGCheck->setFixedSize(16, 16);
  layout->addWidget(IMGCheck, 0, Qt::AlignTop);
  QuarloConnect(EDSQL, &QPlainTextEdit::textChanged, this, [this] {
    TGClass_GQUserSQL* u = UserSQL();
    if (InSetup() || !u) return;
    // Stored before the check, as CheckSQL looks at the SQL held by the object and not at the
    // memo. A command that fails the check therefore stays stored and is posted as well.
    u->SetSQL(Trim(EDSQL->toPlainText()));
    CheckSQL();
    PropertyChange(GQPartChangeMsg);
  });
}

TGClass_GQUserSQL* TGFRM_GQUserSQL::UserSQL() const { return QuarloDynCast<TGClass_GQUserSQL>(FPropQuarlo); }

// Starts from "no error", so an emptied command or a missing owner clears an earlier image and
// hint. Only an EQuarloError is turned into the image and its tooltip; the text is the message of
// the error.
void TGFRM_GQUserSQL::CheckSQL() {
  FCheckImage = -1;
  FCheckHint.clear();
  TGClass_GQUserSQL* u = UserSQL();
  auto* owner = u ? ParentAs<TGClass_GQSingleQuery>(u) : nullptr;
  if (owner && !u->SQL().isEmpty()) try {
      owner->CheckAlternateSQL();
    } catch (const EQuarloError& e) {
      FCheckImage = GQTemplateInvalidImage;
      FCheckHint = e.Message();
    }
  IMGCheck->SetImageFromImageList(PropertyImages, FCheckImage);
  IMGCheck->setToolTip(FCheckHint);
}

void TGFRM_GQUserSQL::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  if (TGClass_GQUserSQL* u = UserSQL()) EDSQL->setPlainText(u->SQL());
  // Needed here because the memo's handler, which otherwise runs the check, returns early during
  // setup.
  CheckSQL();
}

void TGFRM_GQUserSQL::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDSQL->setPlainText(QStringLiteral("SELECT COUNT(xxx) AS XCOUNT FROM yyy"));
}
