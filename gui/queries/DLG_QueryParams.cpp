/*
 * Asks for the operators and values of query conditions marked as parameters, one grid row for
 * each. The constructor walks query, OR group and AND condition and keeps the widgets with their
 * condition in Rows. ButtonOKClick writes the operators and values into those conditions and
 * closes the dialog only when every value was accepted. The two functions at the end open it for a
 * single query or for the queries of a sequence. Rows holds plain pointers, so queries and
 * conditions must outlive the dialog.
 */
#include "gui/queries/DLG_QueryParams.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "database/TG_GQWhere.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "queries/TG_GQSingleQuery.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloConnect.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_QueryParameter = 5911;
constexpr quint16 QX_Parameter = 3050;
constexpr quint16 QX_Condition = 1948;
constexpr quint16 QX_Value = 5734;
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
// Suggestions only: the combo box is editable and takes other operators as well.
const char* const kOperators[] = {"=", "<>", "<", "<=", ">", ">=", "LIKE", "IN"};

TQuarloLabel* Header(QWidget* AParent, const char* AName, quint16 AText) {
  auto* label = new TQuarloLabel(AParent);
  label->setObjectName(QLatin1String(AName));
  label->setText(ResStr(AText));
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// Order is priority. Blanks count as text here, so callers trim where that matters; the result is
// empty when all candidates are.
QString FirstNonEmpty(std::initializer_list<QString> ATexts) {
  for (const QString& t : ATexts)
    if (!t.isEmpty()) return t;
  return {};
}
}  // namespace

// Takes the text before the \":?\" placeholder, so \">= :?\" gives \">=\". Without a placeholder
// the whole trimmed condition is returned.
QString TDlgQueryParams::ConditionOperator(const QString& ACondition) {
  const qsizetype mark = ACondition.indexOf(QLatin1String(":?"));
  return (mark < 0 ? ACondition : ACondition.left(mark)).trimmed();
}

TDlgQueryParams::TDlgQueryParams(TGClass_Database* ADatabase, const QList<TGClass_GQSingleQuery*>& AQueries,
                                 QWidget* AOwner)
    : TQuarloDlgForm(AOwner), FDatabase(ADatabase) {
  setObjectName(QStringLiteral("DlgQueryParams"));
  setWindowTitle(ResStr(QX_QueryParameter));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(12, 12, 12, 10);
  auto* grid = new QGridLayout();
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  LBFieldHeader = Header(this, "LBFieldHeader", QX_Parameter);
  LBOperatorHeader = Header(this, "LBOperatorHeader", QX_Condition);
  LBValueHeader = Header(this, "LBValueHeader", QX_Value);
  grid->addWidget(LBFieldHeader, 0, 0);
  grid->addWidget(LBOperatorHeader, 0, 1);
  grid->addWidget(LBValueHeader, 0, 2);
  // Grid row 0 holds the headers. The counter runs on across all queries, which keeps the rows'
  // object names unique.
  int line = 1;
  for (TGClass_GQSingleQuery* query : AQueries) {
    // Null queries and queries without a where part add no rows.
    if (!query || !query->Where()) continue;
    for (TGClass_GQOr* group : ItemsOf<TGClass_GQOr>(query->Where()))
      for (TGClass_GQAnd* condition : ItemsOf<TGClass_GQAnd>(group->Ands())) {
        if (!condition->IsParam()) continue;
        TParamRow row{query, condition, new TQuarloLabel(this), new TQuarloComboBox(this), new TQuarloEdit(this)};
        row.LBField->setObjectName(QStringLiteral("LBField%1").arg(line));
        // With several queries the same field can occur more than once, so the query's name is put
        // in front.
        row.LBField->setText(AQueries.size() > 1 ? query->QueryName() + QStringLiteral(": ") + condition->FieldName()
                                                 : condition->FieldName());
        row.CBOperator->setObjectName(QStringLiteral("CBOperator%1").arg(line));
        // Must come before setCurrentText, which on a box that is not editable ignores text
        // missing from the list.
        row.CBOperator->setEditable(true);
        for (const char* op : kOperators) row.CBOperator->addItem(QLatin1String(op));
        // An operator set for the run comes first, then the last one used, then the condition's
        // own.
        row.CBOperator->setCurrentText(FirstNonEmpty(
            {condition->FinalOperator.trimmed(), condition->LastOperator().trimmed(),
             ConditionOperator(condition->Condition())}));
        row.CBOperator->setMinimumWidth(80);
        row.EDValue->setObjectName(QStringLiteral("EDValue%1").arg(line));
        row.EDValue->setMinimumWidth(200);
        // An empty last value cannot be told from none, so the default value appears again in that
        // case.
        row.EDValue->setText(
            FirstNonEmpty({condition->RuntimeParam, condition->LastParamValue(), condition->DefaultValue()}));
        row.LBField->setBuddy(row.EDValue);
        grid->addWidget(row.LBField, line, 0);
        grid->addWidget(row.CBOperator, line, 1);
        grid->addWidget(row.EDValue, line, 2);
        Rows.append(row);
        ++line;
      }
  }
  grid->setColumnStretch(2, 1);
  outer->addLayout(grid);
  outer->addStretch(1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  ButtonOK = new TQuarloButton(this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonOK->setFixedSize(75, 26);
  ButtonCancel = new TQuarloButton(this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setText(ResStr(QX_Cancel));
  ButtonCancel->setFixedSize(75, 26);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  outer->addSpacing(8);
  outer->addLayout(buttons);
  // At least 440 pixels wide, with the height the rows need.
  resize(qMax(sizeHint().width(), 440), sizeHint().height());
  // The first value is selected so that typing replaces it. There may be no rows at all, hence the
  // check.
  if (!Rows.isEmpty()) {
    Rows.first().EDValue->selectAll();
    Rows.first().EDValue->setFocus();
  }
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Handles the rows in order and stops at the first value that is refused. The dialog then stays
// open, and the next OK starts again from the first row.
void TDlgQueryParams::ButtonOKClick() {
  TGClass_GQQueryHelper helper;
  for (const TParamRow& row : Rows) {
    TGClass_GQAnd* condition = row.Condition;
    const QString op = row.CBOperator->currentText().trimmed();
    const QString value = row.EDValue->text();
    // Comes before the new operator is set, so clearing cannot undo it.
    condition->ClearParam();
    // An operator other than the condition's own replaces it for this run.
    condition->FinalOperator =
        op.compare(ConditionOperator(condition->Condition()), Qt::CaseInsensitive) == 0 ? QString() : op + u' ';
    // The value's form (an IN list) follows the operator entered last.
    const QString lastOperator = condition->LastOperator();
    // Has to be set before the value is assigned. For a condition \"LIKE :?\", entering \"like\"
    // leaves FinalOperator empty and stores \"LIKE\"; entering \"=\" gives FinalOperator \"= \"
    // with a trailing blank and stores \"=\".
    condition->SetLastOperator(condition->FinalOperator.isEmpty() ? ConditionOperator(condition->Condition())
                                                                  : condition->FinalOperator.trimmed());
    try {
      // The field's type is looked up in the row's own query, as rows can come from different
      // queries.
      helper.AssignDefaultParamValue(FDatabase, condition,
                                     helper.GetFieldType(FDatabase, row.Query, condition->FieldName()), value);
    } catch (const std::exception& e) {
      // Drops what was set for this condition, restores its last operator, shows the message and
      // puts the cursor on the refused value.
      condition->ClearParam();
      condition->SetLastOperator(lastOperator);
      ShowHandlerError(e);
      row.EDValue->selectAll();
      row.EDValue->setFocus();
      return;
    }
  }
  // Values are remembered as typed, and only once all rows have passed, so a refused entry never
  // becomes the next suggestion.
  for (const TParamRow& row : Rows) row.Condition->SetLastParamValue(row.EDValue->text());
  accept();
}

// A null query gives a dialog without rows, which OK accepts directly.
bool ExecuteQueryParamsDialog(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery) {
  TDlgQueryParams dialog(ADatabase, {AQuery});
  dialog.MoveToParentCenter();
  return RunQuarloModal(dialog) == QDialog::Accepted;
}

// Queries of type gqsqt_UserSQL are left out, so their parameters are not asked for here. All
// others share one dialog, and one OK covers them together.
bool ExecuteQuerySequenceDialog(TGClass_Database* ADatabase, TGClass_GQQuery* AQuery) {
  QList<TGClass_GQSingleQuery*> queries;
  if (AQuery && AQuery->Queries())
    for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(AQuery->Queries()->SequenceQueries()))
      if (q->QueryType() != gqsqt_UserSQL) queries.append(q);
  TDlgQueryParams dialog(ADatabase, queries);
  dialog.MoveToParentCenter();
  return RunQuarloModal(dialog) == QDialog::Accepted;
}
