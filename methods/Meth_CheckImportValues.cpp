/*
 * Checks stored measuring values of an object or measuring point against a regression, generator
 * or checked fixed line drawn in one of its graphics, and stores what the check produces. Choosing
 * a graphic prepares it, choosing a series hooks this form's handlers to that series, and
 * ComputeEvents then recalculates the graphic so that the handlers run. The handlers list each
 * reported event and queue record copies in FTodoList; the database records change only when
 * WriteTodoList stores the queue in one transaction. The handlers capture this form, so they are
 * taken off before the graphic is released or the form goes. With start parameters InitAfterShow
 * takes the same path without clicks, and problems become exceptions with a COMErrorCode.
 */
#include "methods/Meth_CheckImportValues.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Clock.h"
#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Dialogs.h"
#include "database/QXO_BASE.h"
#include "graphics/dataseq/TG_TimeLineRegression.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/dataseq/TG_TimeLineSourceLinks.h"
#include "graphics/documents/TG_Graphic.h"
#include "exchange/publication/TG_DataSeqImportFilterDefs.h"
#include "measurements/TG_MESEditInvType.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "methods/MethodFormParts.h"
#include "methods/MethodsHostCommands.h"
#include "navigation/DB_TREE.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectdata/Quarlo.JoinedTransaction.h"
#include "objectdata/TG_DBData_DataType.h"
#include "objectdata/TG_DBData_DataTypes.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"
#include "project/TG_DocumentStructure.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloCxTreeList.h"

namespace {
constexpr quint32 kCloseMethodForm = 48;
// The image number is kept as data beside the icon, because RowShown filters by the number and an
// icon cannot be turned back into it.
constexpr int kImageRole = Qt::UserRole + 1;

QString LabelText(quint16 AMsg, const QString& AValue) { return ResStr(AMsg) + QStringLiteral(": ") + AValue; }

// Reads one value from INI lines. Section and name are compared trimmed and without regard to
// case, the first match wins, and a missing entry gives an empty string. The value is what follows
// the first '=' and is not trimmed: "LAYOUT=a=b" gives "a=b", and a blank after the '=' stays part
// of the value.
QString IniValue(const QStringList& ALines, const QString& ASection, const QString& AName) {
  bool in = false;
  for (const QString& raw : ALines) {
    const QString line = raw.trimmed();
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      in = line.mid(1, line.size() - 2).trimmed().compare(ASection, Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!in) continue;
    const qsizetype eq = line.indexOf(u'=');
    // A position of 0 would be a line without a name, such as "=x"; such lines are passed over, as
    // are lines without '='.
    if (eq > 0 && line.left(eq).trimmed().compare(AName, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return {};
}

// A click's handler: its error is shown, it never passes into the event loop.
template <class F>
void Guarded(F AWork) {
  try {
    AWork();
  } catch (const std::exception& e) {
    if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
  }
}

// The list box holds names only, so the choice is turned back into a series here. The comparison
// respects case and the first series of that name is taken; nullptr when there is no collection or
// no match.
TGClass_QXTimeLineSerie* SerieByName(TGClass_QXTimeLineSeries* ASeries, const QString& AName) {
  if (!ASeries) return nullptr;
  for (TGClass_QXTimeLineSerie* s : ASeries->Series())
    if (s->GetUserClassName() == AName) return s;
  return nullptr;
}
}  // namespace

// Builds both steps as pages of one stack; the captions stay empty until InitLanguageCaptions sets
// them. The navigation buttons lie outside the stack, so the same Next button serves both steps
// and Btn_NextClick decides by the active step.
TMethCheckImportValues::TMethCheckImportValues(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethCheckImportValues"));
  setMinimumSize(660, 446);
  setMaximumSize(900, 800);
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp));

  Steps = new QStackedWidget(this);
  Panel_Step1 = new QWidget(Steps);
  auto* s1 = new QVBoxLayout(Panel_Step1);
  s1->setContentsMargins(0, 0, 0, 0);
  LB_Details = new QLabel(Panel_Step1);
  s1->addWidget(LB_Details);
  auto* lists = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  LB_AvailableGraphics = new QLabel(Panel_Step1);
  ListBox_Graphics = new QListWidget(Panel_Step1);
  left->addWidget(LB_AvailableGraphics);
  left->addWidget(ListBox_Graphics, 1);
  auto* right = new QVBoxLayout;
  LB_EventProducerSerie = new QLabel(Panel_Step1);
  ListBox_SeriesNames = new QListWidget(Panel_Step1);
  right->addWidget(LB_EventProducerSerie);
  right->addWidget(ListBox_SeriesNames, 1);
  lists->addLayout(left, 1);
  lists->addLayout(right, 1);
  s1->addLayout(lists, 1);
  QFont bold = font();
  bold.setBold(true);
  const QString navy = QStringLiteral("color: navy");
  LB_Mess = new QLabel(Panel_Step1);
  LB_Mess->setFont(bold);
  LB_Mess->setStyleSheet(navy);
  LB_PrjID = new QLabel(Panel_Step1);
  LB_Wirk = new QLabel(Panel_Step1);
  LB_Wirk->setFont(bold);
  LB_Wirk->setStyleSheet(navy);
  LB_WirkName = new QLabel(Panel_Step1);
  LB_WirkObj = new QLabel(Panel_Step1);
  LB_WirkParamName = new QLabel(Panel_Step1);
  for (QLabel* l : {LB_Mess, LB_PrjID, LB_Wirk, LB_WirkName, LB_WirkObj, LB_WirkParamName}) s1->addWidget(l);
  LV_Wirk = new QTreeWidget(Panel_Step1);
  LV_Wirk->setColumnCount(3);
  LV_Wirk->setRootIsDecorated(false);
  LV_Wirk->setSelectionBehavior(QAbstractItemView::SelectRows);
  LV_Wirk->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LV_Wirk->setColumnWidth(0, 180);
  LV_Wirk->setColumnWidth(2, 100);
  s1->addWidget(LV_Wirk, 1);
  Steps->addWidget(Panel_Step1);

  Panel_Step2 = new QWidget(Steps);
  auto* s2 = new QVBoxLayout(Panel_Step2);
  s2->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QToolBar(Panel_Step2);
  // Ties each filter button to the image number of the rows it shows or hides. RowShown has a case
  // for each of these four images, so a further button needs an entry in both places.
  struct TFilter {
    QToolButton** Button;
    const char* Name;
    qint32 Image;
  };
  for (const TFilter& f : {TFilter{&ToolBtn_RedFlags, "ToolBtn_RedFlags", kCheckImage_Alarm},
                           TFilter{&ToolBtn_Info, "ToolBtn_Info", kCheckImage_Info},
                           TFilter{&ToolBtn_Warning, "ToolBtn_Warning", kCheckImage_Warning},
                           TFilter{&ToolBtn_Good, "ToolBtn_Good", kCheckImage_Good}}) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(f.Name));
    b->setCheckable(true);
    // Set before the toggled signal is connected: the handler walks FEventList, which is created
    // only after this loop.
    b->setChecked(true);
    b->setIcon(QuarloPropertyImage(f.Image));
    bar->addWidget(b);
    QuarloConnect(b, &QToolButton::toggled, this, [this] { FilterOptionClick(); });
    *f.Button = b;
  }
  s2->addWidget(bar);
  FEventList = new TQuarloCxTreeList(Panel_Step2);
  FEventList->setRootIsDecorated(false);
  FEventList->SimpleView();
  s2->addWidget(FEventList, 1);
  Steps->addWidget(Panel_Step2);
  top->addWidget(Steps, 1);

  auto* bottom = new QHBoxLayout;
  LB_TodoCount = new QLabel(this);
  bottom->addWidget(LB_TodoCount, 1);
  Btn_Help = new QPushButton(this);
  Btn_Prev = new QPushButton(this);
  Btn_Next = new QPushButton(this);
  Btn_Cancel = new QPushButton(this);
  // Enter leaves the form by default instead of starting the check or the storing.
  Btn_Cancel->setDefault(true);
  for (QPushButton* b : {Btn_Help, Btn_Prev, Btn_Next, Btn_Cancel}) bottom->addWidget(b);
  top->addLayout(bottom);

  // currentRowChanged also fires when code changes the row, not just on a click. Code that fills
  // or presets the two lists therefore blocks their signals, otherwise a graphic would be prepared
  // halfway through.
  QuarloConnect(ListBox_Graphics, &QListWidget::currentRowChanged, this, [this] { Guarded([this] { ListBox_GraphicsClick(); }); });
  QuarloConnect(ListBox_SeriesNames, &QListWidget::currentRowChanged, this,
          [this] { Guarded([this] { ListBox_SeriesNamesClick(); }); });
  QuarloConnect(Btn_Next, &QPushButton::clicked, this, [this] { Guarded([this] { Btn_NextClick(); }); });
  QuarloConnect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_PrevClick(); });
  QuarloConnect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(Btn_Help, &QPushButton::clicked, this, [this] { CallHelp(); });
}

// A series that kept the handlers would call into a destroyed form. After DoneMethodForm the
// series pointer is null and this does nothing.
TMethCheckImportValues::~TMethCheckImportValues() { DetachSeriesEvents(); }

void TMethCheckImportValues::InitLanguageCaptions() {
  setWindowTitle(ResStr(8566));
  LBHelp->setText(ResStr(8569));
  LB_Details->setText(ResStr(5757) + QStringLiteral(":"));
  LB_AvailableGraphics->setText(ResStr(4359) + QStringLiteral(":"));
  LB_EventProducerSerie->setText(ResStr(10166) + QStringLiteral(":"));
  LB_Mess->setText(ResStr(8575));
  LB_Wirk->setText(ResStr(8540));
  LV_Wirk->setHeaderLabels({ResStr(2051), ResStr(2226), ResStr(3050)});
  ToolBtn_RedFlags->setToolTip(ResStr(8595));
  ToolBtn_Info->setToolTip(ResStr(8596));
  ToolBtn_Warning->setToolTip(ResStr(4335));
  ToolBtn_Good->setToolTip(ResStr(8599));
  Btn_Help->setText(ResStr(2684));
  Btn_Next->setText(ResStr(7958));
  Btn_Cancel->setText(ResStr(1652));
  Btn_Prev->setText(ResStr(7959));
  // The count label contains translated text too, so it is rebuilt with the current number.
  UpdateTodoCount();
}

// Creates the document list and the measurement holder and resets the choices. It has to run
// before LoadQOMClass, which writes to FADCObjects without testing it.
void TMethCheckImportValues::InitMethodForm() {
  MethodIcon->setPixmap(MethodPicturePixmap(140));
  FADCObjects = TGClass_DocumentsOfObject::CreateRoot();
  FMes = TGClass_DBData_Measurements::CreateRoot();
  // A repeated initialisation finds the columns in place and does not add them a second time.
  if (FEventList->columnCount() < 3) {
    FEventList->AddColumn(quint16(7829), 50);
    FEventList->AddColumn(QStringLiteral("SMPID"), 70);
    FEventList->AddColumn(quint16(8590), 300);
  }
  FAllInvIDs.clear();
  FKnoten = nullptr;
  FGraphic = nullptr;
  FQXTimeLineSeries = nullptr;
  FLastADCObj = nullptr;
  // -1 is also the row the list reports without a choice, so ListBox_GraphicsClick treats "nothing
  // chosen" as unchanged and returns at once.
  FListBox_LastItmIdx = -1;
  FLinkedObjOK = false;
  FEventDataTypeDesc.clear();
  FEventParam.clear();
  SetDialogStep(cs_Step1);
  Btn_Next->setEnabled(false);
}

// FLastADCObj points to an item of FADCObjects, so the graphic is released while that collection
// still exists; resetting the collection first would leave UnPrepareData with a dangling item.
void TMethCheckImportValues::DoneMethodForm() {
  DetachSeriesEvents();
  FCOMParams.reset();
  ClearTodoList();
  FreePreparedGraphic();
  FADCObjects.reset();
  FMes.reset();
  FAllInvIDs.clear();
}

// Only the page and the Prev button follow the step here. The state of Next depends on the linked
// object and is left to the callers.
void TMethCheckImportValues::SetDialogStep(TCheckStep AStep) {
  FActiveDialogStep = AStep;
  Steps->setCurrentWidget(AStep == cs_Step1 ? Panel_Step1 : Panel_Step2);
  Btn_Prev->setEnabled(AStep == cs_Step2);
}

// Node has to be a TQOM_Elementar pointer passed as void*, since the cast back is unchecked. Nodes
// that are neither an object nor a measuring point are refused before any member changes.
bool TMethCheckImportValues::LoadQOMClass(void* Node) {
  auto* node = static_cast<TQOM_Elementar*>(Node);
  auto* object = QuarloDynCast<TQOMDB_Object>(node);
  auto* mesPoint = QuarloDynCast<TQOMDB_MesPoint>(node);
  if (!object && !mesPoint) return false;
  FKnoten = node;
  FDatabase = node->GetDatabase();
  FADCObjects->PRJID = node->PRJ_ID();
  FADCObjects->INVID = node->INV_ID();
  // These identifiers later decide whether a series may be checked: the object of its master
  // source has to be among them.
  FAllInvIDs.clear();
  // The node describes itself; each of its investigation types adds its measuring points.
  auto info = TGClass_DataEditNodeInfo::CreateRoot();
  node->DataEdit_GetNodeInfo(info.get(), ColNodeInvTypeAll);
  for (TGClass_MESEditInvType* invType : ItemsOf<TGClass_MESEditInvType>(info->NodeInvTypes())) {
    QStringList ids, names;
    node->MESEdit_GetInvIDList(invType, ids, names);
    FAllInvIDs.append(ids);
  }
  // Clearing the list can change its current row, which would start ListBox_GraphicsClick while
  // the list is being filled.
  ListBox_Graphics->blockSignals(true);
  ListBox_Graphics->clear();
  if (FDatabase) FDatabase->DOCUMENTS_ReadDocumentsOfObject(*FADCObjects);
  for (TGClass_DocumentItem* item : FADCObjects->Items())
    if (item->ADC_TYPE().compare(QStringLiteral("QGF"), Qt::CaseInsensitive) == 0) {
      auto* row = new QListWidgetItem(item->ADC_NAME(), ListBox_Graphics);
      // The row keeps a bare pointer to the document item, valid only as long as FADCObjects keeps
      // that item.
      row->setData(Qt::UserRole, QVariant::fromValue<void*>(item));
    }
  ListBox_Graphics->setCurrentRow(-1);
  ListBox_Graphics->blockSignals(false);
  Btn_Next->setEnabled(FLinkedObjOK);
  return true;
}

// Fills the form with example rows for the help display. Leaving the mode only clears the flag;
// the example rows stay in the list.
void TMethCheckImportValues::SetHelpCtrlClassMode(bool AMode) {
  FInHelpMode = AMode;
  if (!AMode) return;
  // FADCObjects is null before the first InitMethodForm and after DoneMethodForm, which makes it
  // the mark for a form that still has to be set up.
  if (!FADCObjects) InitMethodForm();
  InitLanguageCaptions();
  SetDialogStep(cs_Step2);
  FEventList->clear();
  // The fixed seed makes the example show the same record numbers each time. The upper bound of
  // bounded() is excluded, so the numbers run from 1 to 10000.
  QRandomGenerator random(8566);
  auto example = [&](qint32 AImage, const char* AValue) {
    AddEventRow(qint32(random.bounded(1, 10001)), AImage,
                ResStrFmt(8564, {QStringLiteral("MESSTATE"), QString::fromLatin1(AValue)}));
  };
  for (int i = 0; i < 5; ++i) example(kCheckImage_Good, "ok");
  example(kCheckImage_Alarm, "alarm");
  example(kCheckImage_Alarm, "battery voltage low");
}

// Anything other than a TG_PropertyString, null included, is ignored. The first text wins: once
// FCOMParams exists, later parameters do not replace it through this method.
void TMethCheckImportValues::AssignStartParams(void* Params) {
  auto* p = dynamic_cast<TG_PropertyString*>(static_cast<TG_Object*>(Params));
  if (p && !FCOMParams) AssignStartParamsText(p->Value());
}

void TMethCheckImportValues::AssignStartParamsText(const QString& AIniText) {
  // "\r\n" comes first in the pattern so that it counts as one break: "a\r\nb" gives two lines,
  // while trying "\r" or "\n" first would put an empty line between them.
  FCOMParams = std::make_unique<QStringList>(AIniText.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
}

// --- the steps ------------------------------------------------------------------------------

void TMethCheckImportValues::FreePreparedGraphic() {
  // The handlers are taken off while the series can still be reached. Then the pointers into the
  // graphic are dropped, and only after that is the document unprepared, so no member is left
  // pointing at released data.
  DetachSeriesEvents();
  FGraphic = nullptr;
  FQXTimeLineSeries = nullptr;
  if (FLastADCObj) FLastADCObj->UnPrepareData();
  FLastADCObj = nullptr;
}

// Raises when there is no database. The options ask for errors to be raised and for the first
// calculation to be left out; ComputeEvents calculates later, when the handlers are attached.
void TMethCheckImportValues::PrepareGraphicDocument(TGClass_DocumentItem& AItem) {
  if (!FDatabase) throw EQuarloError::CreateRes(8568);
  FDatabase->DOCUMENTS_ADCPrepare(AItem, AdcPo_RaiseException | AdcPo_WithOutGraphicFirstCalc);
}

void TMethCheckImportValues::ListBox_GraphicsClick() {
  const int index = ListBox_Graphics->currentRow();
  // The same row again keeps the prepared graphic and the series list as they are.
  if (index == FListBox_LastItmIdx) return;
  FListBox_LastItmIdx = index;
  FreePreparedGraphic();
  FLinkedObjOK = false;
  ListBox_SeriesNames->blockSignals(true);
  ListBox_SeriesNames->clear();
  ListBox_SeriesNames->blockSignals(false);
  // Next stays off from here on if preparing the graphic raises, since the lines that follow are
  // then skipped.
  Btn_Next->setEnabled(false);
  if (index < 0) return;
  FLastADCObj = static_cast<TGClass_DocumentItem*>(ListBox_Graphics->item(index)->data(Qt::UserRole).value<void*>());
  if (!FLastADCObj) return;
  PrepareGraphicDocument(*FLastADCObj);
  // A document whose drawing is not a graphic, or a graphic without time line series, leaves the
  // series list empty, and the form cannot go on to the second step.
  FGraphic = QuarloDynCast<TGClass_Graphic>(FLastADCObj->PreparedDrawObject());
  if (FGraphic)
    FQXTimeLineSeries = static_cast<TGClass_QXTimeLineSeries*>(FGraphic->FindClass(TGClass_QXTimeLineSeries::StaticClass()));
  QStringList names;
  // Offers just the three kinds of series that ListBox_SeriesNamesClick can attach a check to. A
  // new kind needs its bit here, a case there and its event cleared in DetachSeriesEvents.
  if (FQXTimeLineSeries)
    FQXTimeLineSeries->SERIES_GetNamesByTypes(
        SerieTypeBit(qxtlsRegression) | SerieTypeBit(qxtlsGenerator) | SerieTypeBit(qxtlsCheckedFixedLine), names);
  ListBox_SeriesNames->blockSignals(true);
  ListBox_SeriesNames->addItems(names);
  ListBox_SeriesNames->setCurrentRow(-1);
  ListBox_SeriesNames->blockSignals(false);
  Btn_Next->setEnabled(FLinkedObjOK);
}

// Clears the events of every series, not just of the chosen one, so the caller need not know which
// was attached. Repeated calls do no harm; the series pointer itself is kept.
void TMethCheckImportValues::DetachSeriesEvents() {
  if (!FQXTimeLineSeries) return;
  for (TGClass_QXTimeLineSerie* s : FQXTimeLineSeries->Series()) {
    if (auto* r = s->Regression()) {
      r->OnConfidenceCheck = nullptr;
      r->OnMissingInfluencingParamEvent = nullptr;
      r->OnMergedInfluencingParamValuesEvent = nullptr;
    }
    if (auto* g = s->Generator()) g->OnToleranceCheckEvent = nullptr;
    if (auto* c = s->CheckedFixedLine()) c->OnValueCheckEvent = nullptr;
  }
}

// Finds the data type code and the first field in a parameter expression. "$abc:Cl$+$ABC:Na$"
// gives the code "ABC" and the field "Cl", as codes are compared in upper case.
// "$ABC:Cl$+$XYZ:Na$" names two types, so the result is empty, though AField is still "Cl".
QString TMethCheckImportValues::DataTypeOfUsedParam(const QString& AUsedParam, QString& AField) {
  static const QRegularExpression macro(QStringLiteral("\\$([A-Za-z0-9_]{3}):"));
  QStringList codes;
  for (auto it = macro.globalMatch(AUsedParam); it.hasNext();) {
    const QString code = it.next().captured(1).toUpper();
    if (!codes.contains(code)) codes.append(code);
  }
  AField.clear();
  const qsizetype colon = AUsedParam.indexOf(u':');
  if (colon >= 0) {
    const qsizetype end = AUsedParam.indexOf(u'$', colon + 1);
    // Without a closing '$' the length -1 takes the rest of the text: "$ABC:Cl" also gives "Cl".
    AField = AUsedParam.mid(colon + 1, end < 0 ? -1 : end - colon - 1);
  }
  return codes.size() == 1 ? codes.first() : QString();
}

// AMsg 0 means that AText is the message. In an unattended run this raises, so the caller's
// remaining steps are skipped; otherwise it shows the message and returns, and the caller has to
// cope with the problem itself.
void TMethCheckImportValues::ShowProblem(quint16 AMsg, const QString& AText) {
  if (InCOMMode()) {
    COMErrorCode = 5;
    throw AMsg ? EQuarloError::CreateRes(AMsg) : EQuarloError::CreateStr(AText);
  }
  ShowMessageText(AMsg ? ResStr(AMsg) : AText, ResStr(3189), mtError);
}

// Attaches the handlers to the chosen series and finds out whose values it checks. FLinkedObjOK
// becomes true only when the object of the master source belongs to the loaded node, and Next
// follows that flag. ComputeEvents calls this again before each calculation, so it has to give the
// same result when repeated.
void TMethCheckImportValues::ListBox_SeriesNamesClick() {
  // Comes first, so that a series chosen earlier no longer reports into this form.
  DetachSeriesEvents();
  FLinkedObjOK = false;
  LV_Wirk->clear();
  for (QLabel* l : {LB_PrjID, LB_WirkName, LB_WirkObj, LB_WirkParamName}) l->clear();
  Btn_Next->setEnabled(false);
  const QListWidgetItem* current = ListBox_SeriesNames->currentItem();
  if (!current) return;
  TGClass_QXTimeLineSerie* serie = SerieByName(FQXTimeLineSeries, current->text());
  if (!serie) return;
  TGClass_TimeLineSourceLink* master = nullptr;
  TGClass_TimeLineSourceLinks* sources = nullptr;
  // The three kinds of check report with the same arguments, so one handler serves them all.
  auto check = [this](TValueCheckType S, qint32 R, const QString& T, const QStringList& V) { DoValueCheck(S, R, T, V); };
  switch (serie->SerieType()) {
    case qxtlsRegression:
      if (auto* r = serie->Regression()) {
        master = r->RegressionMasterSource();
        sources = r->RegressionSources();
        r->OnConfidenceCheck = check;
        r->OnMissingInfluencingParamEvent = [this](qint32 R, const QString& N) { DoMissingInfluencingParam(R, N); };
        r->OnMergedInfluencingParamValuesEvent = [this](qint32 R, const QString& N, double M, int C) {
          DoMergedInfluencingValues(R, N, M, C);
        };
      }
      break;
    case qxtlsGenerator:
      if (auto* g = serie->Generator()) {
        master = g->GeneratorMasterSource();
        sources = g->GeneratorSources();
        g->OnToleranceCheckEvent = check;
      }
      break;
    case qxtlsCheckedFixedLine:
      if (auto* c = serie->CheckedFixedLine()) {
        master = c->TimeLineSourceLink();
        c->OnValueCheckEvent = check;
      }
      break;
    default:
      break;
  }
  // Reached for a series kind without a case above, or when the series has no master source.
  // Unlike ShowProblem this raises in both modes, because there is nothing to check.
  if (!master) {
    if (InCOMMode()) COMErrorCode = 5;
    throw EQuarloError::CreateRes(8568);
  }
  // This call fills SourceObjectInfo, so it has to come before the fields are read; on failure the
  // reason is in ProblemText.
  if (!master->CollectSourceObjectInfo()) {
    ShowProblem(0, master->SourceObjectInfo.ProblemText);
  } else {
    const TSourceObjectInfo& info = master->SourceObjectInfo;
    // Both results are used by the handlers: the type decides whether a check changes the checked
    // record or makes an event record, and type and field are written into a new event record.
    FEventDataTypeDesc = DataTypeOfUsedParam(info.UsedParam, FEventParam);
    FLinkedObjOK = FAllInvIDs.contains(info.INVID);
    // In the dialog the labels below are still filled after the message, so the user can see which
    // foreign object the series belongs to.
    if (!FLinkedObjOK) ShowProblem(8597, QString());
    LB_PrjID->setText(LabelText(2126, info.PRJID));
    LB_WirkName->setText(LabelText(2051, master->GetUserClassName()));
    LB_WirkObj->setText(LabelText(2226, info.ObjName));
    LB_WirkParamName->setText(LabelText(3050, info.UsedParam));
  }
  if (sources)
    for (TGClass_TimeLineSourceLink* link : sources->Links()) {
      auto* row = new QTreeWidgetItem(LV_Wirk);
      row->setText(0, link->GetUserClassName());
      // An influencing source that cannot be resolved is listed with a substitute text and does
      // not block the check.
      if (link->CollectSourceObjectInfo()) {
        row->setText(1, link->SourceObjectInfo.ObjName);
        row->setText(2, link->SourceObjectInfo.UsedParam);
      } else {
        row->setText(1, ResStr(2893));
        row->setText(2, ResStr(2893));
      }
    }
  Btn_Next->setEnabled(FLinkedObjOK);
}

// The two are cleared together: FTodoOrder holds the keys of FTodoList in the order of their first
// use, and WriteTodoList walks that order.
void TMethCheckImportValues::ClearTodoList() {
  FTodoList.clear();
  FTodoOrder.clear();
}

// Adds up the queued records over all data types; a record changed by several checks counts once.
int TMethCheckImportValues::TodoRecordCount() const {
  int n = 0;
  for (const auto& [desc, table] : FTodoList) n += table->RecordCount();
  return n;
}

void TMethCheckImportValues::UpdateTodoCount() {
  LB_TodoCount->setText(LabelText(10198, QString::number(TodoRecordCount())));
}

// Runs the check and moves to the second step. When the linked object does not fit it returns with
// the first step still active, which InitAfterShow uses to decide whether to write.
void TMethCheckImportValues::ComputeEvents() {
  if (FGraphic && FGraphic->GetGraphicExtConfig() && FGraphic->GetGraphicExtConfig()->GraphicExtParameters())
    FGraphic->GetGraphicExtConfig()->GraphicExtParameters()->SetValue(QStringLiteral("RegressionEvents"),
                                                                      QStringLiteral("1"));
  // The calculation reports its events afresh, so results of an earlier run are dropped first;
  // otherwise going back and on again would list them twice.
  ClearTodoList();
  FEventList->clear();
  Btn_Next->setEnabled(false);
  // The choices again: the prepared graphic is the same, the series' events are attached anew.
  ListBox_SeriesNamesClick();
  if (!FLinkedObjOK) return;
  // The attached handlers are called from within this calculation and fill the event list and the
  // queue, which is why the count is updated after it.
  if (FGraphic) FGraphic->CALC_Initialization();
  Btn_Next->setEnabled(true);
  UpdateTodoCount();
  SetDialogStep(cs_Step2);
}

// In the first step the button starts the check, in the second it stores the queue. The question
// has No as its default, and any answer but Yes keeps the queue and the form. If writing raises,
// accept() is not reached and the form stays open.
void TMethCheckImportValues::Btn_NextClick() {
  if (FActiveDialogStep == cs_Step1) {
    ComputeEvents();
    return;
  }
  if (AskMessageRes(8534, 1732, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes) return;
  WriteTodoList();
  ShowMessageRes(1043, 3189, mtInformation);
  accept();
}

// Queue and event list are kept; the next ComputeEvents clears them.
void TMethCheckImportValues::Btn_PrevClick() {
  if (FActiveDialogStep == cs_Step2) SetDialogStep(cs_Step1);
}

// Stores the queued records, data type by data type, in the order in which the types were first
// queued. With no database or an empty queue it returns without opening a transaction.
void TMethCheckImportValues::WriteTodoList() {
  if (!FDatabase || FTodoOrder.isEmpty()) return;
  TGClass_MeasurementDescription* description = FDatabase->MeasurementDescription();
  // The tables of every data type are checked (and made) before the transaction: a server
  // that commits on a table change (MariaDB) would otherwise commit the records before it.
  for (const QString& desc : FTodoOrder)
    if (const TGClass_MeasurementDataType* type = description ? description->DATATYPE_ROOT_FindDataType(desc) : nullptr)
      FDatabase->MEASUREMENTS_CheckDataTypeStructures(*type);
  // Covers the records of all data types; an error in any of them leaves the method before Commit.
  TJoinedTransaction transaction(*FDatabase->QXODatabase());
  for (const QString& desc : FTodoOrder) {
    const auto found = FTodoList.find(desc);
    TGClass_Table* table = found == FTodoList.end() ? nullptr : found->second.get();
    const TGClass_MeasurementDataType* type = description ? description->DATATYPE_ROOT_FindDataType(desc) : nullptr;
    // A data type that the description does not know is passed over, and the others are still
    // written.
    if (!table || !type) continue;
    // The keys of the queue are upper case while FEventDataTypeDesc need not be, hence the
    // comparison without case.
    const bool own = desc.compare(FEventDataTypeDesc, Qt::CaseInsensitive) == 0;
    for (int i = 0; i < table->RecordCount(); ++i) {
      TGClass_Record* r = table->GetRecord(i);
      // A record of the checked type already exists, so it is updated under its own SMPID. Records
      // of other types are new events and are inserted with a new SMPID.
      if (own)
        FMes->MesRecordAction(*FDatabase, *type, *r, tecmd_update,
                              TGClass_DBData_Measurements::MESSaveOption(TGClass_DBData_Measurements::msop_KeepSMPID) |
                                  TGClass_DBData_Measurements::MESSaveOption(msop_WithOutMESREGUpdate));
      else
        FMes->MesRecordAction(*FDatabase, *type, *r, tecmd_insert,
                              TGClass_DBData_Measurements::MESSaveOption(TGClass_DBData_Measurements::msop_NewSMPID));
    }
  }
  transaction.Commit();
}

// The unattended run: picks graphic and series by the names in the [Regression] section, checks,
// writes without asking and closes the form. COMErrorCode 4 means that a name is missing or not
// found, 5 that the series cannot be checked.
void TMethCheckImportValues::InitAfterShow() {
  if (!InCOMMode()) return;
  const QString graphic = IniValue(*FCOMParams, QStringLiteral("Regression"), QStringLiteral("LAYOUT"));
  const QString serie = IniValue(*FCOMParams, QStringLiteral("Regression"), QStringLiteral("SeriesName"));
  const QList<QListWidgetItem*> g = ListBox_Graphics->findItems(graphic, Qt::MatchExactly);
  if (graphic.isEmpty() || g.isEmpty()) {
    COMErrorCode = 4;
    throw EQuarloError::CreateResFmt(10167, {graphic});
  }
  // The signal is blocked and the handler called directly. Through the signal, Guarded would catch
  // the error and show it; called this way, it reaches the caller of this method.
  ListBox_Graphics->blockSignals(true);
  ListBox_Graphics->setCurrentItem(g.first());
  ListBox_Graphics->blockSignals(false);
  ListBox_GraphicsClick();
  const QList<QListWidgetItem*> s = ListBox_SeriesNames->findItems(serie, Qt::MatchExactly);
  if (serie.isEmpty() || s.isEmpty()) {
    COMErrorCode = 4;
    throw EQuarloError::CreateResFmt(10168, {serie});
  }
  ListBox_SeriesNames->blockSignals(true);
  ListBox_SeriesNames->setCurrentItem(s.first());
  ListBox_SeriesNames->blockSignals(false);
  ListBox_SeriesNamesClick();
  ComputeEvents();
  // The second step is active only if ComputeEvents found a fitting object and finished the
  // calculation.
  if (FActiveDialogStep == cs_Step2) WriteTodoList();
  accept();
  PostHostCommand(kCloseMethodForm, qint32(MIdent));
}

// --- the events -----------------------------------------------------------------------------

QTreeWidgetItem* TMethCheckImportValues::AddEventRow(qint32 ASMPID, qint32 AImage, const QString& AText) {
  QTreeWidgetItem* row = FEventList->AddItem();
  // The row is already in the list when it is counted, so the first one gets the number 1.
  row->setText(0, QString::number(FEventList->topLevelItemCount()));
  row->setText(1, QString::number(ASMPID));
  row->setText(2, AText);
  row->setIcon(0, QuarloPropertyImage(AImage));
  row->setData(0, kImageRole, AImage);
  // A row added while its filter button is off starts hidden; RowShown needs the image number
  // stored just before.
  row->setHidden(!RowShown(row));
  return row;
}

// Rows with an image that no button stands for are shown whatever the filter says.
bool TMethCheckImportValues::RowShown(const QTreeWidgetItem* AItem) const {
  switch (AItem->data(0, kImageRole).toInt()) {
    case kCheckImage_Alarm:
      return ToolBtn_RedFlags->isChecked();
    case kCheckImage_Info:
      return ToolBtn_Info->isChecked();
    case kCheckImage_Warning:
      return ToolBtn_Warning->isChecked();
    case kCheckImage_Good:
      return ToolBtn_Good->isChecked();
    default:
      return true;
  }
}

// Hides or shows rows only. The queue is not touched, so records behind hidden rows are counted
// and written all the same.
void TMethCheckImportValues::FilterOptionClick() {
  for (int i = 0; i < FEventList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = FEventList->topLevelItem(i);
    row->setHidden(!RowShown(row));
  }
}

// Adds a row for information and queues nothing, so the count of records to write stays as it is.
void TMethCheckImportValues::DoMergedInfluencingValues(qint32 ASMPID, const QString& ASerieName, double AMean,
                                                       int ACount) {
  AddEventRow(ASMPID, kCheckImage_Info,
              ResStrFmt(8560, {FloatToStrGeneral(AMean), QString::number(ACount), ASerieName}));
}

// Like the merged values, a missing parameter is listed and nothing is queued for it.
void TMethCheckImportValues::DoMissingInfluencingParam(qint32 ASMPID, const QString& AParamName) {
  AddEventRow(ASMPID, kCheckImage_Warning, ResStrFmt(8592, {AParamName}));
}

// Loads records of one data type afresh: AIDs are SMPIDs when ALoadSMPIds is true, otherwise
// object identifiers. Gives nullptr for an unknown type. The table belongs to the holder inside
// FMes, and the next load of the same type empties it, so a record that has to last must be
// copied, as JoinTodoList does.
TGClass_Table* TMethCheckImportValues::LoadDataTypeRecords(const QString& ADescriptor, const QStringList& AIDs,
                                                           bool ALoadSMPIds) {
  TGClass_MeasurementDataType* type =
      FDatabase && FDatabase->MeasurementDescription()
          ? FDatabase->MeasurementDescription()->DATATYPE_ROOT_FindDataType(ADescriptor)
          : nullptr;
  if (!type) return nullptr;
  TGClass_DBData_DataType* holder = FMes->DBData_DataTypes()->NeedMesdataDataType(*type, true);
  // A load adds to what the holder holds: the records of an earlier check go first, so that
  // the table holds this load's records only.
  holder->UnLoadMesdataDataType(true);
  holder->LoadDataType(*FDatabase, *type, AIDs, ALoadSMPIds ? mlopt_LoadSMPIds : TMESLoadOptions(0));
  return holder->LoadedDataTypeTable();
}

// Queues a copy of the record, so later loads cannot change it. The first record of a type creates
// the table with that record's structure and enters the key in FTodoOrder, which keeps each key
// there once.
void TMethCheckImportValues::JoinTodoList(const QString& ADescriptor, const TGClass_Record& ARecord) {
  const QString key = ADescriptor.toUpper();
  TQuarloPtr<TGClass_Table>& table = FTodoList[key];
  if (!table) {
    table = TGClass_Table::CreateRoot();
    table->TableStructureInstance()->AssignClass(ARecord.TableStructure());
    FTodoOrder.append(key);
  }
  TGClass_Record* copy = table->AppendRecord();
  copy->AssignValues(ARecord);
  // The state is carried over explicitly, so that the copy stays marked as new or changed like its
  // source.
  copy->SetRecordState(ARecord.RecordState());
}

// Handles one reported check. A result for the data type of the checked value changes the checked
// record itself; a result for another type becomes an event record. AValues holds "name=value"
// lines. A result for an unknown data type is ignored and not listed.
void TMethCheckImportValues::DoValueCheck(TValueCheckType AState, qint32 ASMPID, const QString& ADatTypDesc,
                                          const QStringList& AValues) {
  TGClass_MeasurementDescription* description = FDatabase ? FDatabase->MeasurementDescription() : nullptr;
  if (!description || !description->DATATYPE_ROOT_FindDataType(ADatTypDesc)) return;
  // Fetches the checked record by its number. Exactly one has to come back; anything else raises
  // and ends the calculation, as the result could not be assigned to a record.
  TGClass_Table* checked = LoadDataTypeRecords(FEventDataTypeDesc, {QString::number(ASMPID)}, true);
  if (!checked || checked->RecordCount() != 1)
    throw std::runtime_error("internal error: the checked record " + std::to_string(ASMPID) + " could not be loaded");
  TGClass_Record* record = checked->GetRecord(0);
  auto nameOf = [](const QString& ALine) { return ALine.section(u'=', 0, 0).trimmed(); };
  // Takes everything after the first '=', so a value may contain the sign: "A=b=c" gives the name
  // "A" and the value "b=c".
  auto valueOf = [](const QString& ALine) { return ALine.section(u'=', 1); };
  if (ADatTypDesc.compare(FEventDataTypeDesc, Qt::CaseInsensitive) == 0) {
    // A record already waiting takes the further changes: a second copy would write over
    // the first one's.
    const auto waiting = FTodoList.find(ADatTypDesc.toUpper());
    // Two records count as the same when their values in column 2 are equal. If one is waiting,
    // record is switched from the freshly loaded row to the queued copy, and the changes below go
    // straight into the queue.
    if (waiting != FTodoList.end())
      for (int i = 0; i < waiting->second->RecordCount(); ++i)
        if (waiting->second->GetRecord(i)->GetValue(2) == record->GetValue(2)) {
          record = waiting->second->GetRecord(i);
          break;
        }
    // True while record still belongs to the loaded table. A record found in the queue is already
    // there and must not be added again.
    const bool join = waiting == FTodoList.end() || record->OwnerTable() != waiting->second.get();
    for (const QString& line : AValues) {
      const int f = record->FindFieldIndex(nameOf(line));
      // Names that the table has no field for are skipped.
      if (f >= 0) record->SetValue(f, valueOf(line));
    }
    // Only a record as read becomes an update; a state set earlier is kept.
    if (record->RecordState() == trst_read) record->SetRecordState(trst_update);
    if (join) JoinTodoList(ADatTypDesc, *record);
  } else {
    // Without an object identifier, or with the same event record stored or waiting, nothing
    // is written; the check is listed all the same.
    const int invField = record->FindFieldIndex(QStringLiteral("INVID"));
    // The record stays usable during this call, because the event records loaded there are of
    // another data type and do not empty the checked table.
    if (invField >= 0) WriteEventRecord(ASMPID, ADatTypDesc, AValues, *record, record->GetValue(invField));
  }
  // Good results get a row as well as alarms, and both have gone through the same queueing above;
  // only the image differs.
  AddEventRow(ASMPID, AState == cvt_GoodVal ? kCheckImage_Good : kCheckImage_Alarm,
              ResStrFmt(10194, {AValues.join(QStringLiteral(","))}));
  UpdateTodoCount();
}

// Queues an event record for the checked value unless an equal one exists. It takes its data type
// from the check, its object from AINVID and its link back to the checked record from ASMPID.
void TMethCheckImportValues::WriteEventRecord(qint32 ASMPID, const QString& ADatTypDesc, const QStringList& AValues,
                                              const TGClass_Record& AChecked, const QString& AINVID) {
  TGClass_MeasurementDescription* description = FDatabase ? FDatabase->MeasurementDescription() : nullptr;
  const TGClass_MeasurementDataType* eventType = description ? description->DATATYPE_ROOT_FindDataType(ADatTypDesc) : nullptr;
  if (!eventType) return;
  auto nameOf = [](const QString& ALine) { return ALine.section(u'=', 0, 0).trimmed(); };
  auto valueOf = [](const QString& ALine) { return ALine.section(u'=', 1); };
  const int dateField = AChecked.FindFieldIndex(QStringLiteral("SMPDATE"));
  const bool hasSampleDate = dateField >= 0;
  const TDateTime sampleDate = hasSampleDate ? AChecked.GetValueTimeStamp(dateField) : TDateTime();
  TGClass_Table* events = LoadDataTypeRecords(ADatTypDesc, {AINVID}, false);
  if (!events) return;
  TGClass_FieldDefs* fields = events->TableStructure()->FieldDefs();
  // -1 stands for "no such field". For each mark the first field that carries it is used.
  int recordIdField = -1, descField = -1, paramField = -1;
  for (int i = 0; i < fields->Count(); ++i) {
    // The event marks of the table's field, or of the data type's field of that name.
    const TGClass_FieldDef* f = fields->Field(i);
    const TGClass_FieldDef* d = eventType->FIELDDEFS_DATTYPE_FindFieldDef(fields->GetFieldName(i));
    // Takes the mark to test as a member function pointer. The data type may have no field of that
    // name, so d is tested before use.
    auto marked = [&](bool (TGClass_FieldDef::*AOption)() const) { return (f->*AOption)() || (d && (d->*AOption)()); };
    if (recordIdField < 0 && marked(&TGClass_FieldDef::IsEventField_RecordID)) recordIdField = i;
    if (descField < 0 && marked(&TGClass_FieldDef::IsEventField_DatTypDesc)) descField = i;
    if (paramField < 0 && marked(&TGClass_FieldDef::IsEventField_Param)) paramField = i;
  }
  // An event record exists, stored or waiting to be written, when its record number is R
  // and it holds the values of V.
  auto exists = [&](const TGClass_Table* ATable) {
    // Without a record number field nothing can be matched, and the event counts as new.
    if (!ATable || recordIdField < 0) return false;
    for (int i = 0; i < ATable->RecordCount(); ++i) {
      const TGClass_Record* e = ATable->GetRecord(i);
      // Compared as numbers, so that "17" and "17.0" both match record 17; a 32-bit number fits a
      // double exactly.
      if (e->GetValue(recordIdField).toDouble() != double(ASMPID)) continue;
      bool same = true;
      for (const QString& line : AValues) {
        const int f = fields->FindFieldIndex(nameOf(line));
        // Values are compared without case, and a name the table has no field for does not count
        // as a difference.
        if (f >= 0 && e->GetValue(f).compare(valueOf(line), Qt::CaseInsensitive) != 0) same = false;
      }
      if (same) return true;
    }
    return false;
  };
  // The loaded table knows nothing of events queued in this run, so the queue is searched too. The
  // field indexes of the loaded table fit there, because JoinTodoList built the queued table from
  // the same structure.
  const auto waiting = FTodoList.find(ADatTypDesc.toUpper());
  if (exists(events) || (waiting != FTodoList.end() && exists(waiting->second.get()))) return;
  // The row is added to the loaded table just to be filled in; the next load of this type discards
  // it, and the copy made by JoinTodoList is what gets written.
  TGClass_Record* added = events->AppendRecord();
  added->SetRecordState(trst_new);
  eventType->EDIT_SetRecordTimeStamp(added, Now());
  for (const QString& line : AValues) {
    const int f = fields->FindFieldIndex(nameOf(line));
    if (f >= 0) added->SetValue(f, valueOf(line));
  }
  // Runs after the values of the check, so the identifiers and links set here win if AValues names
  // the same field. Each field takes the first branch that fits, and ALARMDATE gets the sample
  // date of the checked record, not the present time.
  for (int i = 0; i < fields->Count(); ++i) {
    const QString name = fields->GetFieldName(i);
    if (name.compare(QStringLiteral("INVID"), Qt::CaseInsensitive) == 0) added->SetValue(i, AINVID);
    else if (name.compare(QStringLiteral("INVTYPE"), Qt::CaseInsensitive) == 0) added->SetValue(i, RecordIdCodePart(AINVID));
    else if (i == descField) added->SetValue(i, FEventDataTypeDesc);
    else if (i == paramField) added->SetValue(i, FEventParam);
    else if (i == recordIdField) added->SetValue(i, QString::number(ASMPID));
    else if (name.compare(QStringLiteral("ALARMDATE"), Qt::CaseInsensitive) == 0 && hasSampleDate)
      added->SetValueTimeStamp(i, sampleDate);
  }
  JoinTodoList(ADatTypDesc, *added);
}
