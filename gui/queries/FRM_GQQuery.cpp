/*
 * Two frames show a query or a sub-query and write each edit straight back to it. SetupEdits fills
 * the controls under a TFrameSetup, and the handlers return at once while InSetup holds, because
 * setting a text raises the same signal as typing it. A handler stores the value in the object
 * first and posts its change message afterwards, so a receiver that reads the object finds the new
 * value. Neither frame keeps its own copy of the values: Query and SingleQuery cast FPropQuarlo
 * anew at each call, and null means there is nothing to edit. The SQL preview is first built as
 * lines of text and then shown in a dialog.
 */
#include "gui/queries/FRM_GQQuery.h"

#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.Protokoll.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "gui/queries/QueryFrameKit.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "ui/DLG_ShowText.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_TypeOfQueryDefinition = 3485;
constexpr quint16 QX_ExecutableQuery = 3486;
constexpr quint16 QX_TemplateForUserQuery = 3487;
constexpr quint16 QX_UseSubqueriesForSequence = 2143;
constexpr quint16 QX_QueryResult = 3476;
constexpr quint16 QX_Objects = 2330;
constexpr quint16 QX_MeasurementPoints = 6593;
constexpr quint16 QX_AllowForeignObjects = 1663;
constexpr quint16 QX_NameInObjectManager = 3475;
constexpr quint16 QX_ReplaceDefaultQuery = 4237;
constexpr quint16 QX_NameOfReplacedQuery = 4238;
constexpr quint16 QX_SystemQuery = 5488;
constexpr quint16 QX_Name = 2051;
constexpr quint16 QX_QueryType = 5909;
constexpr quint16 QX_StructuredTemplate = 5910;
constexpr quint16 QX_AlternativeSQL = 1949;
constexpr quint16 QX_TemplateDescription = 3491;
constexpr quint16 QX_SQLPreview = 1951;
constexpr quint16 QX_CombineConditions = 1406;
constexpr quint16 QX_Or = 2401;
constexpr quint16 QX_And = 2402;
constexpr quint16 QX_QueryBeneathObjectType = 3479;
constexpr quint16 QX_Project = 2084;
constexpr quint16 QX_Database = 2324;
constexpr quint16 QX_SubQuery = 3467;
constexpr quint16 QX_TemplateLacksTablesOrFields = 30950;  // "The template of the sub-query names no tables or no fields: ..."
// Posted for a changed sub-query name in place of GQQueryChangeMsg, so a receiver can tell a new
// name from the other edits.
constexpr quint16 GQSingleQueryNameChangeMsg = 304;
// Put on a control whose value differs from the compared query; an empty style sheet takes it off
// again.
const QString kRed = QueryFrameDifferenceStyle();
}  // namespace

// ---------------------------------------------------------------------------------------
// The query

TGFRM_GQQuery::TGFRM_GQQuery(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 314);
  GBQueryType = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBQueryType"), 8, 4, 404, 96);
  GBQueryType->setTitle(ResStr(QX_TypeOfQueryDefinition));
  // Qt makes radio buttons with the same parent exclude each other, so the kind pair and the
  // result pair need a group box each. In a common box, choosing a result would clear the kind.
  RBTSys = Tagged(FrameControl<TQuarloRadioButton>(GBQueryType, QStringLiteral("RBTSys"), 10, 22, 384, 20), 2);
  RBTSys->setText(ResStr(QX_ExecutableQuery));
  RBTSysTemplate =
      Tagged(FrameControl<TQuarloRadioButton>(GBQueryType, QStringLiteral("RBTSysTemplate"), 10, 44, 384, 20), 2);
  RBTSysTemplate->setText(ResStr(QX_TemplateForUserQuery));
  CBSeq = FrameControl<TQuarloCheckBox>(GBQueryType, QStringLiteral("CBSeq"), 10, 68, 384, 20);
  CBSeq->setText(ResStr(QX_UseSubqueriesForSequence));
  GBResultType = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBResultType"), 8, 106, 404, 72);
  GBResultType->setTitle(ResStr(QX_QueryResult));
  RBResLoc = Tagged(FrameControl<TQuarloRadioButton>(GBResultType, QStringLiteral("RBResLoc"), 10, 22, 384, 20), 4);
  RBResLoc->setText(ResStr(QX_Objects));
  RBResMes = Tagged(FrameControl<TQuarloRadioButton>(GBResultType, QStringLiteral("RBResMes"), 10, 44, 384, 20), 4);
  RBResMes->setText(ResStr(QX_MeasurementPoints));
  CBAllowForeignObjects =
      Tagged(FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBAllowForeignObjects"), 18, 184, 394, 20), 10);
  CBAllowForeignObjects->setText(ResStr(QX_AllowForeignObjects));
  GBName = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBName"), 8, 210, 404, 98);
  GBName->setTitle(ResStr(QX_NameInObjectManager));
  EDName = FrameControl<TQuarloEdit>(GBName, QStringLiteral("EDName"), 10, 20, 384, 22);
  CBReplaceDefQuery =
      Tagged(FrameControl<TQuarloCheckBox>(GBName, QStringLiteral("CBReplaceDefQuery"), 10, 46, 384, 20), 13);
  CBReplaceDefQuery->setText(ResStr(QX_ReplaceDefaultQuery));
  LBRepName = Tagged(FrameLabel(GBName, QStringLiteral("LBRepName"), ResStrColon(QX_NameOfReplacedQuery), 10, 72), 14);
  // The edit starts six pixels after the caption but never left of 200, and its right end stays at
  // 394. A caption 120 wide ends at 130, so the edit starts at 200 and is 194 wide; one 250 wide
  // ends at 260, so the edit starts at 266 and is 128 wide.
  const int repLeft = std::max(LBRepName->x() + LBRepName->width() + 6, 200);
  EDRepName = FrameControl<TQuarloEdit>(GBName, QStringLiteral("EDRepName"), repLeft, 68, 394 - repLeft, 22);

  // Both buttons of a pair share one handler, which reads the state of a single button. The signal
  // is clicked and not toggled, since toggled would come twice for one choice, once from each
  // button.
  QuarloConnect(RBTSys, &QAbstractButton::clicked, this, [this] { RBTSysClick(); });
  QuarloConnect(RBTSysTemplate, &QAbstractButton::clicked, this, [this] { RBTSysClick(); });
  QuarloConnect(RBResLoc, &QAbstractButton::clicked, this, [this] { RBResultClick(); });
  QuarloConnect(RBResMes, &QAbstractButton::clicked, this, [this] { RBResultClick(); });
  // The flag belongs to the query's list of sub-queries, not to the query itself. It is the one
  // value this frame compares, so an edit has to renew the difference mark as well.
  QuarloConnect(CBSeq, &QAbstractButton::clicked, this, [this] {
    TGClass_GQQuery* q = Query();
    if (InSetup() || !q) return;
    q->Queries()->SetExecuteSequence(CBSeq->isChecked());
    MarkDifferences();
    PropertyChange(GQQueryChangeMsg);
  });
  QuarloConnect(CBAllowForeignObjects, &QAbstractButton::clicked, this, [this] {
    TGClass_GQQuery* q = Query();
    if (InSetup() || !q) return;
    q->SetAllowForeignObjects(CBAllowForeignObjects->isChecked());
    PropertyChange(GQQueryChangeMsg);
  });
  // The signal comes with each keystroke. Only the end of the text is trimmed: after "Wells " the
  // edit keeps its blank while "Wells" is stored, so a second word can be typed without
  // disturbance.
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] {
    TGClass_GQQuery* q = Query();
    if (InSetup() || !q) return;
    q->SetQueryName(TrimRight(EDName->text()));
    PropertyChange(GQQueryChangeMsg);
  });
  QuarloConnect(CBReplaceDefQuery, &QAbstractButton::clicked, this, [this] {
    TGClass_GQQuery* q = Query();
    if (InSetup() || !q) return;
    q->SetReplaceDefaultQuarloQuery(CBReplaceDefQuery->isChecked());
    PropertyChange(GQQueryChangeMsg);
    // Has to follow the setter, because it reads the flag from the query and not from the check
    // box.
    UpdateEnabling();
  });
  QuarloConnect(EDRepName, &QLineEdit::textChanged, this, [this] {
    TGClass_GQQuery* q = Query();
    if (InSetup() || !q) return;
    // Trimmed at both ends, unlike the query's own name above, which keeps leading blanks.
    q->SetDefaultQuarloQueryName(Trim(EDRepName->text()));
    PropertyChange(GQQueryChangeMsg);
  });
}

// Null when the object shown is not a query; the callers test for that before they use it.
TGClass_GQQuery* TGFRM_GQQuery::Query() const { return QuarloDynCast<TGClass_GQQuery>(FPropQuarlo); }

void TGFRM_GQQuery::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  {
    // Marks the filling until the end of this block. Without it, the setText calls below would run
    // the edit handlers, which would store the texts again and post changes nobody made.
    const TFrameSetup setup(FInSetup);
    if (TGClass_GQQuery* q = Query()) {
      // A result kind other than gqqrt_loc shows as measurement points and a query kind other than
      // gqgqt_SysExecute as a template, so one button of each pair is checked whatever the query
      // holds.
      EDName->setText(q->QueryName());
      (q->QueryResultType() != gqqrt_loc ? RBResMes : RBResLoc)->setChecked(true);
      (q->QueryType() == gqgqt_SysExecute ? RBTSys : RBTSysTemplate)->setChecked(true);
      CBAllowForeignObjects->setChecked(q->AllowForeignObjects());
      CBSeq->setChecked(q->Queries()->ExecuteSequence());
      CBReplaceDefQuery->setChecked(q->ReplaceDefaultQuarloQuery());
      EDRepName->setText(q->DefaultQuarloQueryName());
    }
  }
  // Both calls run without a query too: the controls that depend on it are then disabled, and a
  // difference mark left from an earlier object is removed.
  UpdateEnabling();
  MarkDifferences();
}

// Fills the frame with sample values without touching a query, as the setup guard holds the
// handlers off. The panel grows by half its width, from 420 to 630, and the frame then takes the
// size of the panel.
void TGFRM_GQQuery::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  FramePanel->resize(FramePanel->width() + FramePanel->width() / 2, FramePanel->height());
  resize(FramePanel->size());
  RBTSys->setChecked(true);
  RBResLoc->setChecked(true);
  EDName->setText(ResStr(QX_SystemQuery) + QStringLiteral(" 1"));
}

// Takes its answers from the query, so a handler has to store its value before calling this.
// Disabling a control leaves its content as it is.
void TGFRM_GQQuery::UpdateEnabling() {
  TGClass_GQQuery* q = Query();
  const bool shown = !ShowDisabled();
  const bool executable = shown && q && q->QueryType() == gqgqt_SysExecute;
  EDName->setEnabled(executable);
  CBSeq->setEnabled(executable);
  const bool replaces = shown && q && q->ReplaceDefaultQuarloQuery();
  LBRepName->setEnabled(replaces);
  EDRepName->setEnabled(replaces);
}

void TGFRM_GQQuery::RBTSysClick() {
  TGClass_GQQuery* q = Query();
  if (InSetup() || !q) return;
  q->SetQueryType(RBTSys->isChecked() ? gqgqt_SysExecute : gqgqt_SysTemplate);
  UpdateEnabling();
  // Refreshed after the new kind is stored and before the message goes out, so a receiver meets
  // child nodes that have already been renewed.
  q->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(GQQueryChangeMsg);
}

void TGFRM_GQQuery::RBResultClick() {
  TGClass_GQQuery* q = Query();
  if (InSetup() || !q) return;
  q->SetQueryResultType(RBResLoc->isChecked() ? gqqrt_loc : gqqrt_mes);
  PropertyChange(GQQueryChangeMsg);
}

// The mark is cleared first, so each early return leaves CBSeq plain. It is set only while a
// comparison is shown whose other side is a query with a different flag: true against false is
// marked, true against true is not.
void TGFRM_GQQuery::MarkDifferences() {
  CBSeq->setStyleSheet(QString());
  TGClass_GQQuery* q = Query();
  if (!q || !ShowCompareFrame() || !q->Compare_CompareInfo()) return;
  auto* other = QuarloDynCast<TGClass_GQQuery>(q->Compare_CompareInfo()->CompareClass());
  if (other && other->Queries()->ExecuteSequence() != q->Queries()->ExecuteSequence()) CBSeq->setStyleSheet(kRed);
}

// ---------------------------------------------------------------------------------------
// The sub-query

TGFRM_GQSingleQuery::TGFRM_GQSingleQuery(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 300);
  LBName = Tagged(FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_Name), 8, 10), 1);
  EDName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDName"), 8, 28, 404, 22);
  GBType = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBType"), 8, 58, 404, 72);
  GBType->setTitle(ResStr(QX_QueryType));
  RBTemplate = Tagged(FrameControl<TQuarloRadioButton>(GBType, QStringLiteral("RBTemplate"), 10, 22, 384, 20), 2);
  RBTemplate->setText(ResStr(QX_StructuredTemplate));
  RBUserSQL = Tagged(FrameControl<TQuarloRadioButton>(GBType, QStringLiteral("RBUserSQL"), 10, 44, 384, 20), 2);
  RBUserSQL->setText(ResStr(QX_AlternativeSQL));
  LBDescription =
      FrameLabel(FramePanel, QStringLiteral("LBDescription"), ResStrColon(QX_TemplateDescription), 8, 138);
  EDDescription = Tagged(FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("EDDescription"), 8, 156, 404, 62), 9);
  EDDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  GBTree = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBTree"), 8, 226, 260, 66);
  GBTree->setTitle(ResStr(QX_CombineConditions));
  RBOr = Tagged(FrameControl<TQuarloRadioButton>(GBTree, QStringLiteral("RBOr"), 10, 22, 240, 18), 12);
  RBOr->setText(ResStr(QX_Or));
  RBAnd = Tagged(FrameControl<TQuarloRadioButton>(GBTree, QStringLiteral("RBAnd"), 10, 42, 240, 18), 12);
  RBAnd->setText(ResStr(QX_And));
  BTSQL1 = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTSQL1"), 282, 262, 130, 28);
  BTSQL1->setText(ResStr(QX_SQLPreview));

  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] {
    TGClass_GQSingleQuery* q = SingleQuery();
    if (InSetup() || !q) return;
    q->SetQueryName(TrimRight(EDName->text()));
    RefreshClassName();
    PropertyChange(GQSingleQueryNameChangeMsg);
  });
  QuarloConnect(RBTemplate, &QAbstractButton::clicked, this, [this] { ChooseType(); });
  QuarloConnect(RBUserSQL, &QAbstractButton::clicked, this, [this] { ChooseType(); });
  QuarloConnect(EDDescription, &QPlainTextEdit::textChanged, this, [this] {
    TGClass_GQSingleQuery* q = SingleQuery();
    if (InSetup() || !q) return;
    q->SetQueryDescription(TrimRight(EDDescription->toPlainText()));
    PropertyChange(GQQueryChangeMsg);
  });
  QuarloConnect(RBOr, &QAbstractButton::clicked, this, [this] { RBTreeClick(); });
  QuarloConnect(RBAnd, &QAbstractButton::clicked, this, [this] { RBTreeClick(); });
  QuarloConnect(BTSQL1, &QAbstractButton::clicked, this, [this] {
    try {
      BTSQL1Click();
    } catch (const std::exception& e) {
      // An error cannot leave through the event loop: the framework's error box shows it.
      if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
    }
  });
}

TGClass_GQSingleQuery* TGFRM_GQSingleQuery::SingleQuery() const {
  return QuarloDynCast<TGClass_GQSingleQuery>(FPropQuarlo);
}

void TGFRM_GQSingleQuery::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  {
    const TFrameSetup setup(FInSetup);
    if (TGClass_GQSingleQuery* q = SingleQuery()) {
      EDName->setText(q->QueryName());
      (q->QueryType() == gqsqt_UserSQL ? RBUserSQL : RBTemplate)->setChecked(true);
      (q->AndTree() ? RBAnd : RBOr)->setChecked(true);
      EDDescription->setPlainText(q->QueryDescription());
    }
  }
  // Without a sub-query this leaves the combine group and the preview button enabled, whereas the
  // query frame disables its dependent controls in that case.
  UpdateEnabling();
}

void TGFRM_GQSingleQuery::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDName->setText(ResStr(QX_SubQuery) + QStringLiteral(" 1"));
  RBOr->setChecked(true);
}

// A missing sub-query counts as a template here. BTSQL1 lies on the panel and not inside GBTree,
// so it does not follow the group by itself and has to be set separately.
void TGFRM_GQSingleQuery::UpdateEnabling() {
  TGClass_GQSingleQuery* q = SingleQuery();
  GBTree->setEnabled(!q || q->QueryType() != gqsqt_UserSQL);
  for (QWidget* w : {static_cast<QWidget*>(RBOr), static_cast<QWidget*>(RBAnd), static_cast<QWidget*>(BTSQL1)})
    w->setEnabled(GBTree->isEnabled());
}

// The type is stored first, because UpdateEnabling reads it from the sub-query. RBTemplate alone
// decides; when it is not checked, the sub-query becomes an SQL command.
void TGFRM_GQSingleQuery::ChooseType() {
  TGClass_GQSingleQuery* q = SingleQuery();
  if (InSetup() || !q) return;
  q->SetQueryType(RBTemplate->isChecked() ? gqsqt_UserTemplate : gqsqt_UserSQL);
  q->TreeViewUI_RefreshChildNodes(true);
  UpdateEnabling();
  PropertyChange(GQPartChangeMsg);
}

void TGFRM_GQSingleQuery::RBTreeClick() {
  TGClass_GQSingleQuery* q = SingleQuery();
  if (InSetup() || !q) return;
  q->SetAndTree(RBAnd->isChecked());
  // The flag is kept by the sub-query, but the nodes to refresh are those below its where tree.
  q->Where()->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(GQQueryChangeMsg);
}

namespace {
// A sub-query whose template names no tables or selects no field has no statement to show,
// whatever its type: the preview shows the template's statement.
bool TemplateLacksTablesOrFields(TGClass_GQSingleQuery* AQuery) {
  // A blank FROM part settles the answer before any select list is built.
  if (AQuery->TemplateDef()->TemplateJoin()->From().trimmed().isEmpty()) return true;
  // The result kind comes from the query that owns the sub-query; without such an owner the select
  // list is built as for objects, gqqrt_loc.
  const auto* owner = QuarloDynCast<TGClass_GQQuery>(QueryOwnerWithClassID(AQuery, TGClass_GQQuery::ClassID));
  TGClass_GQQueryHelper helper;
  TStringList names;
  return helper
      .GetSelectList(nullptr, AQuery, gqqnl_project, owner ? owner->QueryResultType() : gqqrt_loc, names, qbusqlo_Preview)
      .trimmed()
      .isEmpty();
}
}  // namespace

// Returns no lines without a sub-query, a single message line when the template has nothing to
// select, and otherwise one block for the project level and one for the database level. Errors are
// not caught here but left to the caller.
QStringList TGFRM_GQSingleQuery::PreviewLines() {
  TGClass_GQSingleQuery* q = SingleQuery();
  if (!q) return {};
  if (TemplateLacksTablesOrFields(q)) return {ResStr(QX_TemplateLacksTablesOrFields)};
  // Both are freed on the way out, also when the SQL raises.
  TPTO_Protokoll protocol;
  TGClass_GQQueryHelper helper;
  // Appends one block: a heading made of two captions, its underline, an empty line and the SQL
  // for that level. It captures locals by reference, so it must not outlive this call.
  const auto level = [&](quint16 ALevelName, TGQ_QueryDestNodeLevel ALevel) {
    protocol.Add(ResStr(QX_QueryBeneathObjectType) + u' ' + ResStrColon(ALevelName));
    protocol.AddUnderline(u'_');
    protocol.AddEmptyLine();
    protocol.Add(helper.GetUserTemplateSQL(nullptr, q, ALevel, qbusqlo_Preview, nullptr, nullptr));
  };
  level(QX_Project, gqqnl_project);
  protocol.AddEmptyLines(2);
  level(QX_Database, gqqnl_database);
  protocol.ChangeCRLF();
  return protocol.Lines().ToStringList();
}

void TGFRM_GQSingleQuery::BTSQL1Click() {
  TGClass_GQSingleQuery* q = SingleQuery();
  if (!q) return;
  // The lines are complete before the dialog is opened, so an error while building the SQL means
  // that no window appears.
  const QStringList lines = PreviewLines();
  ShowTextDialog(lines, ResStr(QX_SQLPreview), ResStr(QX_SubQuery) + QStringLiteral(": ") + q->QueryName());
}
