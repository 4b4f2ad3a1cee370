/*
 * Runs one chosen calculation over the objects of an already executed object query: syntax
 * validation, search and replace, layer queries, the NEN 5104 classification, layer sums or data
 * sequences. InitMethodForm clears all links to the project, so LoadQOMClass has to follow it; it
 * takes the database and node over and lists the methods this database can offer. A change of
 * method passes through LBMethClick, which shows the matching panel, refills its lists and sets
 * the caption that later messages use. ButtonExecuteClick then checks the input, fetches the query
 * of the node and hands both to a query method. Table, field and condition choices travel between
 * these steps in members, so the lists must be filled before the mask is built or a run starts.
 */
#include "methods/Meth_ClassAndCalc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "frames/queries/DLG_QLQ_WildcardCode.h"
#include "frames/queries/maskeditor/QuarloMaskEditor.h"
#include "ground/description/TG_UGLConfigs.h"
#include "gui/grid/DLG_SearchCodeDialog.h"
#include "help/QuarloHelpControls.h"
#include "methods/Dlg_UseMulti_Protokoll.h"
#include "methods/MethodFormParts.h"
#include "methods/QuarloObjectManager.h"
#include "methods/TG_QueryMethod_CalcDataSequences.h"
#include "methods/TG_QueryMethod_CalcLayerSumTables.h"
#include "methods/TG_QueryMethod_CalcNEN.h"
#include "methods/TG_QueryMethod_LayerQuery.h"
#include "methods/TG_QueryMethod_SearchAndReplace.h"
#include "methods/TG_QueryMethod_ValidateLayerData.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.ViewImages.h"

namespace {
constexpr qint32 MethodImage = 46;
// Name of the extra field that BuildInputMask adds to its copy of the table structure for the
// search text. ButtonExecuteClick reads the search text back under the same name, so both have to
// use this constant.
const QString kSearchField = QStringLiteral("$%Searchfor$");
// RunSearchAndReplace puts this pattern in place of an empty search text once the user has agreed,
// and turns it back into an empty text for the protocol.
const QString kAllEmpty = QStringLiteral("* *");

// The text with one ":" at its end.
QString Colon(quint16 AID) {
  QString s = ResStr(AID);
  return s.endsWith(u':') ? s : s + u':';
}

QString NowText() { return DateTimeToLocaleText(Now()); }

// Sets ALayout to the layout of the new panel. The constructor passes the same variable for every
// panel, so each call redirects the addWidget calls that come after it.
QWidget* NewPanel(QWidget* AParent, QVBoxLayout*& ALayout) {
  auto* p = new QWidget(AParent);
  ALayout = new QVBoxLayout(p);
  ALayout->setContentsMargins(0, 0, 0, 0);
  return p;
}

QLabel* NewWrappedLabel(QWidget* AParent) {
  auto* l = new QLabel(AParent);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}
}  // namespace

// Adds a missing closing quote: "'ab" becomes "'ab'". A lone "'" stays as it is because of the
// length test, and so does "ab'", which does not start with a quote. A text typed with both quotes
// keeps its inner trailing blanks through the TrimRight of the caller, since the quote is its last
// character.
QString CloseSingleQuote(const QString& AText) {
  if (AText.size() > 1 && AText.startsWith(u'\'') && !AText.endsWith(u'\'')) return AText + u'\'';
  return AText;
}

namespace {
// The text inside the last pair of square brackets; empty when there is none.
QString TextInLastBrackets(const QString& AText) { return ExtractLastBracketed(AText, u'[', u']'); }
}  // namespace

// Builds the readable name of a single condition from the list entry without its bracket part. The
// entry "Colour [BOR.COL]" with the code " S " gives "Colour", the resource text and "'S'". An
// entry without a bracket is used whole.
QString SingleConditionName(const QString& AFieldEntry, const QString& ACode) {
  const qsizetype open = AFieldEntry.lastIndexOf(u'[');
  const QString display = (open < 0 ? AFieldEntry : AFieldEntry.left(open)).trimmed();
  return display + u' ' + ResStr(4433) + QStringLiteral(" '") + ACode.trimmed() + u'\'';
}

// All method panels sit below each other in one layout, and LBMethClick shows the one that belongs
// to the method. Fixed captions are left empty here and come from InitLanguageCaptions.
TMethClassAndCalc::TMethClassAndCalc(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethClassAndCalc"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp));

  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  LMeth = new QLabel(this);
  LBMeth = new QListWidget(this);
  LBMeth->setObjectName(QStringLiteral("LBMeth"));
  LBMeth->setFixedWidth(270);
  left->addWidget(LMeth);
  left->addWidget(LBMeth, 1);
  body->addLayout(left);

  auto* panels = new QVBoxLayout;
  QVBoxLayout* l = nullptr;

  PNSyntax = NewPanel(this, l);
  SYLBDesc = NewWrappedLabel(PNSyntax);
  l->addWidget(SYLBDesc);
  l->addStretch();
  panels->addWidget(PNSyntax);

  PNRepl = NewPanel(this, l);
  RPLBDesc = NewWrappedLabel(PNRepl);
  l->addWidget(RPLBDesc);
  auto* grid = new QGridLayout;
  LBSVZ = new QLabel(PNRepl);
  CBTabs = new QComboBox(PNRepl);
  CBTabs->setObjectName(QStringLiteral("CBTabs"));
  LBFieldNames = new QLabel(PNRepl);
  CBFields = new QComboBox(PNRepl);
  CBFields->setObjectName(QStringLiteral("CBFields"));
  grid->addWidget(LBSVZ, 0, 0);
  grid->addWidget(CBTabs, 0, 1);
  grid->addWidget(LBFieldNames, 1, 0);
  grid->addWidget(CBFields, 1, 1);
  grid->setColumnStretch(1, 1);
  l->addLayout(grid);
  // The two edits have a widget of their own so that they can be hidden as one when general data
  // is replaced and the mask in Panel_EditMask takes the input.
  PNReplEdits = new QWidget(PNRepl);
  auto* edits = new QGridLayout(PNReplEdits);
  edits->setContentsMargins(0, 0, 0, 0);
  LBSearch = new QLabel(PNReplEdits);
  EDSearch = new QLineEdit(PNReplEdits);
  EDSearch->setObjectName(QStringLiteral("EDSearch"));
  LBReplace = new QLabel(PNReplEdits);
  EdReplace = new QLineEdit(PNReplEdits);
  EdReplace->setObjectName(QStringLiteral("EdReplace"));
  edits->addWidget(LBSearch, 0, 0);
  edits->addWidget(EDSearch, 0, 1);
  edits->addWidget(LBReplace, 1, 0);
  edits->addWidget(EdReplace, 1, 1);
  edits->setColumnStretch(1, 1);
  l->addWidget(PNReplEdits);
  Panel_EditMask = new QWidget(PNRepl);
  Panel_EditMask->setObjectName(QStringLiteral("Panel_EditMask"));
  // The size must be fixed before the panel is ever shown: BuildInputMask derives the positions of
  // the mask items from the width and height while the panel is still hidden.
  Panel_EditMask->setFixedSize(430, 100);
  Panel_EditMask->hide();
  l->addWidget(Panel_EditMask);
  l->addStretch();
  panels->addWidget(PNRepl);

  PNNen = NewPanel(this, l);
  LBCalcNen = NewWrappedLabel(PNNen);
  LBCalcNenOK = NewWrappedLabel(PNNen);
  l->addWidget(LBCalcNen);
  l->addWidget(LBCalcNenOK);
  l->addStretch();
  panels->addWidget(PNNen);

  PNQLQ = NewPanel(this, l);
  LBCalcQLQ = NewWrappedLabel(PNQLQ);
  l->addWidget(LBCalcQLQ);
  LB_QLQ1 = new QLabel(PNQLQ);
  COB_QLQ1 = new QComboBox(PNQLQ);
  COB_QLQ1->setObjectName(QStringLiteral("COB_QLQ1"));
  LB_QLQ2 = new QLabel(PNQLQ);
  COB_QLQ2 = new QComboBox(PNQLQ);
  COB_QLQ2->setObjectName(QStringLiteral("COB_QLQ2"));
  for (QWidget* w : std::initializer_list<QWidget*>{LB_QLQ1, COB_QLQ1, LB_QLQ2, COB_QLQ2}) l->addWidget(w);
  PNQLQ_BottomQLQ = NewPanel(PNQLQ, l);
  LB_QLQ3 = new QLabel(PNQLQ_BottomQLQ);
  ED_QLQ1 = new QLineEdit(PNQLQ_BottomQLQ);
  ED_QLQ1->setObjectName(QStringLiteral("ED_QLQ1"));
  // The same limit applies to QLQEdSCom below; both edits give the name of a layer query result.
  ED_QLQ1->setMaxLength(34);
  CB_QLQLocQ1 = new QCheckBox(PNQLQ_BottomQLQ);
  l->addWidget(LB_QLQ3);
  l->addWidget(ED_QLQ1);
  l->addWidget(CB_QLQLocQ1);
  PNQLQ_BottomMulticlass = NewPanel(PNQLQ, l);
  LB_QLQ4 = new QLabel(PNQLQ_BottomMulticlass);
  auto* fileRow = new QHBoxLayout;
  BtnEdit_SelFile = new QLineEdit(PNQLQ_BottomMulticlass);
  BtnSelFile = new QPushButton(QStringLiteral("..."), PNQLQ_BottomMulticlass);
  fileRow->addWidget(BtnEdit_SelFile, 1);
  fileRow->addWidget(BtnSelFile);
  l->addWidget(LB_QLQ4);
  l->addLayout(fileRow);
  PNQLQ_BottomMulticlass->hide();
  // By now l points to the layout of the inner panel, so the outer one is fetched from PNQLQ
  // again. The cast holds because NewPanel creates a QVBoxLayout.
  auto* qlqLayout = static_cast<QVBoxLayout*>(PNQLQ->layout());
  qlqLayout->addWidget(PNQLQ_BottomQLQ);
  qlqLayout->addWidget(PNQLQ_BottomMulticlass);
  qlqLayout->addStretch();
  panels->addWidget(PNQLQ);

  PNQLQSingle = NewPanel(this, l);
  LBCalcQLQSingle = NewWrappedLabel(PNQLQSingle);
  l->addWidget(LBCalcQLQSingle);
  LBCalcQLQSFields = new QLabel(PNQLQSingle);
  CBQLQSingleFields = new QComboBox(PNQLQSingle);
  CBQLQSingleFields->setObjectName(QStringLiteral("CBQLQSingleFields"));
  l->addWidget(LBCalcQLQSFields);
  l->addWidget(CBQLQSingleFields);
  LBCalcQLQSCode = new QLabel(PNQLQSingle);
  l->addWidget(LBCalcQLQSCode);
  auto* codeRow = new QHBoxLayout;
  EdQLQSCode = new QLineEdit(PNQLQSingle);
  EdQLQSCode->setObjectName(QStringLiteral("EdQLQSCode"));
  CalcQLQDict = new QPushButton(PNQLQSingle);
  CalcQLQDictWild = new QPushButton(PNQLQSingle);
  codeRow->addWidget(EdQLQSCode, 1);
  codeRow->addWidget(CalcQLQDict);
  codeRow->addWidget(CalcQLQDictWild);
  l->addLayout(codeRow);
  LBCalcQLQSCom = new QLabel(PNQLQSingle);
  QLQEdSCom = new QLineEdit(PNQLQSingle);
  QLQEdSCom->setObjectName(QStringLiteral("QLQEdSCom"));
  QLQEdSCom->setMaxLength(34);
  CB_QLQLocQ2 = new QCheckBox(PNQLQSingle);
  // Set once only. LBMethClick presets CB_QLQLocQ1 on each change of method but leaves this box as
  // the user set it.
  CB_QLQLocQ2->setChecked(true);
  l->addWidget(LBCalcQLQSCom);
  l->addWidget(QLQEdSCom);
  l->addWidget(CB_QLQLocQ2);
  l->addStretch();
  panels->addWidget(PNQLQSingle);

  PNHint = NewPanel(this, l);
  TheHint = NewWrappedLabel(PNHint);
  l->addWidget(TheHint);
  l->addStretch();
  panels->addWidget(PNHint);

  PNDataSeq = NewPanel(this, l);
  LBDSCalc = NewWrappedLabel(PNDataSeq);
  TemplateLV = new TQuarloListView(PNDataSeq);
  TemplateLV->setObjectName(QStringLiteral("TemplateLV"));
  TemplateLV->setHeaderHidden(true);
  TemplateLV->setRootIsDecorated(false);
  TemplateLV->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TemplateLV->setSelectionMode(QAbstractItemView::SingleSelection);
  l->addWidget(LBDSCalc);
  l->addWidget(TemplateLV, 1);
  panels->addWidget(PNDataSeq);

  body->addLayout(panels, 1);
  top->addLayout(body, 1);
  top->addLayout(NewMethodButtonRow(this, {&ButtonExecute, &ButtonCancel, &ButtonHelp}));
  ButtonExecute->setObjectName(QStringLiteral("ButtonExecute"));
  ButtonExecute->setDefault(true);

  // An error of a handler reaches the error box, never the event loop.
  const auto guarded = [this](void (TMethClassAndCalc::*AHandler)()) {
    // The method pointer is captured by value, as the returned lambda outlives this call. Only
    // errors derived from std::exception are caught, and when no error display is installed they
    // end here without a message.
    return [this, AHandler] {
      try {
        (this->*AHandler)();
      } catch (const std::exception& e) {
        if (const auto& show = QuarloUIBridge().UIOnShowException()) show(e);
      }
    };
  };
  QuarloConnect(LBMeth, &QListWidget::currentRowChanged, this, guarded(&TMethClassAndCalc::LBMethClick));
  // The signal activated comes from a choice of the user, not from setCurrentIndex or addItems.
  // Code that fills these lists must therefore call FillFieldList, BuildInputMask or
  // RefillOperations itself.
  QuarloConnect(CBTabs, &QComboBox::activated, this, guarded(&TMethClassAndCalc::CBTabsClick));
  QuarloConnect(CBFields, &QComboBox::activated, this, guarded(&TMethClassAndCalc::CBFieldsChange));
  QuarloConnect(COB_QLQ1, &QComboBox::activated, this, guarded(&TMethClassAndCalc::COB_QLQ1Change));
  // Shares the handler of the layer query list for the sake of UpdateProceed; with the single
  // condition selected, RefillOperations only empties COB_QLQ2.
  QuarloConnect(CBQLQSingleFields, &QComboBox::activated, this, guarded(&TMethClassAndCalc::COB_QLQ1Change));
  // Unlike activated, this signal also follows changes made by code, which is why RefillOperations
  // blocks the signals of the list while it works.
  QuarloConnect(COB_QLQ2, &QComboBox::currentIndexChanged, this, [this] { COB_QLQ2Change(); });
  QuarloConnect(EdQLQSCode, &QLineEdit::textChanged, this, [this] { EdQLQSCodeChange(); });
  QuarloConnect(TemplateLV, &QTreeWidget::itemSelectionChanged, this, [this] { TemplateLVClick(); });
  QuarloConnect(CalcQLQDict, &QPushButton::clicked, this, guarded(&TMethClassAndCalc::CalcQLQDictClick));
  QuarloConnect(CalcQLQDictWild, &QPushButton::clicked, this, guarded(&TMethClassAndCalc::CalcQLQDictWildClick));
  QuarloConnect(BtnSelFile, &QPushButton::clicked, this, guarded(&TMethClassAndCalc::BtnEdit_SelFileButtonClick));
  QuarloConnect(ButtonExecute, &QPushButton::clicked, this, guarded(&TMethClassAndCalc::ButtonExecuteClick));
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  setMinimumSize(760, 380);
  resize(760, 420);
}

// Members are destroyed before the base class deletes the child widgets. An editor left in
// Panel_EditMask would then outlive the mask, the structure and the record it works on.
TMethClassAndCalc::~TMethClassAndCalc() { FreeInputMask(); }

void TMethClassAndCalc::LanguageChanged() {
  TQuarloMethodForm::LanguageChanged();
  if (FEditNote) FEditNote->LanguageChanged();
}

// RPLBDesc and LB_QLQ2 are missing here because their texts depend on the method and are set by
// LBMethClick. The names in LBMeth are not renewed either; they are written when the method list
// is filled.
void TMethClassAndCalc::InitLanguageCaptions() {
  setWindowTitle(ResStr(2542));
  LBHelp->setText(ResStr(2544));
  LMeth->setText(Colon(2472));
  ButtonExecute->setText(ResStr(6436));
  ButtonCancel->setText(ResStr(1659));
  ButtonHelp->setText(ResStr(2684));
  SYLBDesc->setText(ResStr(2543));
  LBSVZ->setText(Colon(1946));
  LBFieldNames->setText(ResStr(2178));
  LBSearch->setText(Colon(1693));
  LBReplace->setText(Colon(1694));
  LBCalcNen->setText(ResStr(2547));
  LBCalcNenOK->setText(ResStr(2268));
  LBCalcQLQ->setText(ResStr(4415));
  LB_QLQ1->setText(Colon(4084));
  LB_QLQ3->setText(Colon(4435));
  CB_QLQLocQ1->setText(ResStr(4434));
  LB_QLQ4->setText(Colon(2523));
  LBCalcQLQSingle->setText(ResStr(4415));
  LBCalcQLQSFields->setText(ResStr(2178));
  LBCalcQLQSCode->setText(Colon(4115));
  LBCalcQLQSCom->setText(Colon(4435));
  CB_QLQLocQ2->setText(ResStr(4434));
  TheHint->setText(ResStr(5905) + QStringLiteral("\n\n") + ResStr(5906));
  LBDSCalc->setText(ResStr(4081));
}

// Fills the calculation templates from the configuration and puts the form back to a state without
// a project. Until LoadQOMClass succeeds FDatabase and FNode stay null, and the handlers test for
// that.
void TMethClassAndCalc::InitMethodForm() {
  MethodIcon->setPixmap(MethodPicturePixmap(MethodImage));
  CalcQLQDict->setIcon(QuarloPropertyImage(197));
  CalcQLQDict->setToolTip(ResStr(1747));
  CalcQLQDictWild->setIcon(QuarloPropertyImage(652));
  CalcQLQDictWild->setToolTip(ResStr(5932));
  TemplateLV->clear();
  if (TGClass_QuarloConfig* config = QuarloConfig())
    if (TGClass_DataseqCalculations* templates = config->DataseqCalculations())
      for (TGClass_DataseqCalculation* t : templates->Calculations()) {
        auto* item = new QTreeWidgetItem(TemplateLV, {t->Name()});
        item->setIcon(0, QuarloPropertyImage(t->GetImageIndex()));
        // The row refers to the template object itself, which ButtonExecuteClick gets back through
        // ViewItemQuarlo. The template therefore has to live as long as the row.
        SetViewItemObject(item, t);
      }
  TemplateLV->sortItems(0, Qt::AscendingOrder);
  FDatabase = nullptr;
  FProject = nullptr;
  FPrjDefItem = nullptr;
  FPrjDefItems = nullptr;
  FPrjDefsPool.clear();
  FNode = nullptr;
  FreeInputMask();
}

void TMethClassAndCalc::DoneMethodForm() { FreeInputMask(); }

// May be called at any time, also when no mask has been built, since delete and reset accept null.
void TMethClassAndCalc::FreeInputMask() {
  // The editor reads the mask's items and puts the record's owner link back when it goes,
  // so it goes before the mask, the structure copy and the record's table.
  delete FEditNote;
  FEditNote = nullptr;
  // The record belongs to FDummyTable, so the pointer is only cleared and not deleted.
  FDummyRecord = nullptr;
  FDummyTable.reset();
  FWorkStruc.reset();
  FMask.reset();
}

int TMethClassAndCalc::GetHelpID() { return SelectedMethod() == cacm_QLQSingle ? 1688 : 155; }

// Takes over the object query node the form works on. Node must have been a TG_Quarlo pointer
// before it became void, or the cast would misread it. The result is false, with all members
// unchanged, when the node is of another kind or has no database or project definitions; for that
// reason the values are gathered in locals first.
bool TMethClassAndCalc::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOMDB_ObjectQuery>(static_cast<TG_Quarlo*>(Node));
  if (!node) return false;
  TGClass_Database* db = node->GetDatabase();
  QString pool;
  TGClass_PrjDefItems* items = db ? node->GetObjectPrjDefs(pool) : nullptr;
  if (!items) return false;
  FNode = node;
  FDatabase = db;
  FPrjDefItem = node->GetObjectPrjDef();
  FPrjDefItems = items;
  FPrjDefsPool = pool;
  FProject = node->GetProjekt();

  COB_QLQ1->clear();
  if (TSVQ_LayerQueries* registry = GlobalLayerQueries()) {
    try {
      TStringList list;
      registry->GetLayerQueriesList(list);
      QStringList names;
      for (int i = 0; i < list.Count(); ++i) names << list[i];
      names.sort(Qt::CaseInsensitive);
      COB_QLQ1->addItems(names);
    } catch (const std::exception&) {
      // A broken search path leaves the list incomplete.
    }
  }
  // No layer query is preselected, so the list of operations stays empty until the user chooses
  // one.
  COB_QLQ1->setCurrentIndex(-1);
  CBQLQSingleFields->clear();
  TGClass_ObjectTypeDefinitions* defs = db->ObjectTypeDefinitions();
  if (defs) {
    QStringList fields;
    defs->GetLayerQueryFields(fields);
    fields.sort(Qt::CaseInsensitive);
    CBQLQSingleFields->addItems(fields);
    CBQLQSingleFields->setCurrentIndex(-1);
    // FillFieldList needs this descriptor to recognise ground description tables, and
    // ResolveSingleConditionField uses it for fields that name no object type.
    FGroundDescriptionDesc = defs->GroundDescription_GetObjectStructureDescriptor();
  }

  // While the rows and AVMethods are being rebuilt they do not match, so LBMethClick must not run
  // in between.
  LBMeth->blockSignals(true);
  LBMeth->clear();
  AVMethods.clear();
  AddMethod(cacm_Syntax, ResStr(1635));
  AddMethod(cacm_ReplaceLayers, ResStr(6194));
  AddMethod(cacm_ReplaceGeneral, ResStr(6195));
  // Layer sums are offered only if the definitions hold at least one calculated table of type 2.
  if (defs && defs->CountTables(QString(), TabSetOf({2}), lbtlo_OnlyCalculatedTables) > 0)
    AddMethod(cacm_LayerSummary, ResStr(5904));
  if (defs && defs->HasQLQTypes()) {
    const QString head = ResStr(4084) + u' ';
    AddMethod(cacm_QLQSingle, head + ResStr(4085));
    AddMethod(cacm_QLQClass, head + ResStr(4392));
    AddMethod(cacm_QLQGeneral, head + ResStr(4522));
    AddMethod(cacm_QLQSequence, head + ResStr(4466));
    AddMethod(cacm_QLQCalculation, head + ResStr(4523));
  }
  if (TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions())
    if (system->FindObjectType(QStringLiteral("NLBSGRCL"), false)) AddMethod(cacm_NEN5104, ResStr(2265));
  AddMethod(cacm_DataSequences, Colon(2171) + u' ' + ResStr(3525));
  LBMeth->blockSignals(false);
  LBMeth->setCurrentRow(0);
  // Called directly as well, because setCurrentRow signals only when the row really changes, and
  // the panels must be right in either case.
  LBMethClick();
  return true;
}

// Keeps LBMeth and AVMethods parallel: the code at index n belongs to row n. Rows cannot stand for
// codes, as methods may be left out. Without layer sums and layer queries, for example, row 3 is
// the NEN 5104 classification if that is offered, else the data sequences.
void TMethClassAndCalc::AddMethod(int ACode, const QString& AText) {
  LBMeth->addItem(AText);
  AVMethods.append(ACode);
}

// Gives -1 when no row is selected or the row has no code. Callers compare the result with the
// method codes, so -1 simply matches no method.
int TMethClassAndCalc::SelectedMethod() const {
  const int row = LBMeth->currentRow();
  return row >= 0 && row < AVMethods.size() ? AVMethods.at(row) : -1;
}

// Selects a method by its code. A change of row starts LBMethClick through the signal; false means
// that the method is not offered for this database.
bool TMethClassAndCalc::SelectMethod(int ACode) {
  const int row = int(AVMethods.indexOf(ACode));
  if (row < 0) return false;
  LBMeth->setCurrentRow(row);
  return true;
}

bool TMethClassAndCalc::ProceedEnabled() const { return ButtonExecute->isEnabled(); }

// Brings the panels, the caption and the lists in line with the selected method. The range tests
// rely on the codes from cacm_QLQClass to cacm_QLQCalculation following each other without a gap.
void TMethClassAndCalc::LBMethClick() {
  const int code = SelectedMethod();
  PNSyntax->setVisible(code == cacm_Syntax);
  PNRepl->setVisible(code == cacm_ReplaceLayers || code == cacm_ReplaceGeneral);
  PNQLQ->setVisible(code >= cacm_QLQClass && code <= cacm_QLQCalculation);
  PNQLQSingle->setVisible(code == cacm_QLQSingle);
  PNNen->setVisible(code == cacm_NEN5104);
  PNHint->setVisible(code == cacm_LayerSummary);
  PNDataSeq->setVisible(code == cacm_DataSequences);
  switch (code) {
    // FGaugeCaption is a resource number, not a text. ButtonExecuteClick uses it as the title of
    // its warnings, and the protocol dialogs take their heading from it.
    case cacm_Syntax: FGaugeCaption = 1635; break;
    case cacm_ReplaceLayers:
    case cacm_ReplaceGeneral: FGaugeCaption = 1692; break;
    case cacm_LayerSummary: FGaugeCaption = 5904; break;
    case cacm_NEN5104: FGaugeCaption = 2265; break;
    case cacm_DataSequences: FGaugeCaption = 3525; break;
    default:
      if (code >= cacm_QLQSingle && code <= cacm_QLQCalculation) FGaugeCaption = 4084;
  }
  if (code == cacm_ReplaceLayers) {
    RPLBDesc->setText(ResStr(2545));
    PrepareReplacePanel({2, 18, 19});
  } else if (code == cacm_ReplaceGeneral) {
    RPLBDesc->setText(ResStr(6193));
    PrepareReplacePanel({1});
  }
  if (code >= cacm_QLQClass && code <= cacm_QLQCalculation) {
    PNQLQ_BottomQLQ->show();
    PNQLQ_BottomMulticlass->hide();
    // Indexed by the distance from cacm_QLQClass, so the order must be that of the codes: 0
    // classification, 1 generalisation, 2 sequence, 3 calculation.
    static const quint16 captions[] = {4392, 4522, 4466, 4523};
    LB_QLQ2->setText(Colon(captions[code - cacm_QLQClass]));
    RefillOperations();
    ED_QLQ1->clear();
    // The query for the objects found is preset for calculations only; the other kinds start
    // without it.
    CB_QLQLocQ1->setChecked(code == cacm_QLQCalculation);
  }
  if (code == cacm_LayerSummary) TheHint->setText(ResStr(5905) + QStringLiteral("\n\n") + ResStr(5906));
  UpdateProceed();
}

// Enables the execute button when the choices a method cannot do without are made. A missing
// result name, an empty search text or a read-only project do not count here; ButtonExecuteClick
// reports them on execution. Methods not named below are enabled at once.
void TMethClassAndCalc::UpdateProceed() {
  const int code = SelectedMethod();
  bool enabled = true;
  if (code >= cacm_QLQClass && code <= cacm_QLQCalculation)
    enabled = COB_QLQ2->currentIndex() >= 0 && !COB_QLQ2->currentText().trimmed().isEmpty();
  else if (code == cacm_QLQSingle)
    enabled = CBQLQSingleFields->currentIndex() >= 0 && !EdQLQSCode->text().trimmed().isEmpty();
  else if (code == cacm_DataSequences)
    enabled = !TemplateLV->selectedItems().isEmpty();
  ButtonExecute->setEnabled(enabled);
}

// Offers the tables of the given types, selects the first one and prepares its fields. Without a
// database both lists stay empty, and ButtonExecuteClick then stops because no field is selected.
void TMethClassAndCalc::PrepareReplacePanel(std::initializer_list<int> ATableTypes) {
  CBTabs->clear();
  CBFields->clear();
  // An editor from an earlier choice belongs to a field that may no longer be listed, so it goes
  // before the lists are filled again.
  FreeInputMask();
  Panel_EditMask->hide();
  if (FDatabase)
    if (TGClass_ObjectTypeDefinitions* defs = FDatabase->ObjectTypeDefinitions()) {
      TLTO_TabSet tabs;
      // The set is the union of single types: {2, 18, 19} takes in the tables of all three.
      for (int t : ATableTypes) tabs |= TabSetOf({t});
      TStringList list;
      defs->AddTableNames(QString(), list, tabs, lbtlo_UGL_AddDescriptionTypes);
      QStringList names;
      for (int i = 0; i < list.Count(); ++i) names << list[i];
      CBTabs->addItems(names);
      if (CBTabs->count() > 0) {
        // This does not emit activated, so the fields and the mask have to be prepared by the two
        // calls that follow.
        CBTabs->setCurrentIndex(0);
        FillFieldList();
        BuildInputMask();
      }
    }
  // The two edits are the input of layer data; general data takes its values in the mask.
  PNReplEdits->setVisible(SelectedMethod() != cacm_ReplaceGeneral);
  PNRepl->show();
  FGaugeCaption = 1692;
}

void TMethClassAndCalc::CBTabsClick() {
  // The fields come first: FillFieldList sets FTabDesc and selects a field, and BuildInputMask
  // reads both.
  FillFieldList();
  BuildInputMask();
}

void TMethClassAndCalc::CBFieldsChange() { BuildInputMask(); }

// Takes the table descriptor from the brackets of the selected entry and lists the fields of that
// table. The descriptors are set even if no structure is found, in which case the field list stays
// empty.
void TMethClassAndCalc::FillFieldList() {
  CBFields->clear();
  const QString inBrackets = TextInLastBrackets(CBTabs->currentText());
  // A ground description entry can carry an addition after a colon. With the descriptor "GD", the
  // entry "[GD:X]" gives FTabDesc "GD" for looking up the structure and FTabDescFull "GD:X" for
  // the replacement in layers. In all other cases both are the same.
  if (!FGroundDescriptionDesc.isEmpty() && inBrackets.startsWith(FGroundDescriptionDesc + u':', Qt::CaseInsensitive)) {
    FTabDesc = FGroundDescriptionDesc;
    FTabDescFull = inBrackets;
  } else {
    FTabDesc = FTabDescFull = inBrackets;
  }
  TGClass_ObjectTypeDefinitions* defs = FDatabase ? FDatabase->ObjectTypeDefinitions() : nullptr;
  TGClass_TableStructure* s = defs ? defs->FindDefinitionsCoreStructure(FTabDesc) : nullptr;
  if (!s) return;
  // Index of the first field offered. Type 1 tables start at field 2, others just behind the
  // depth-to field: if that is field 3, the list starts at 4, and if it were -1, the list would
  // start at 0.
  const int first = s->TableType() == 1 ? 2 : s->GetDepthToFldNr() + 1;
  QStringList entries;
  TGClass_FieldDefs* fields = s->FieldDefs();
  for (int i = std::max(first, 0); i < fields->Count(); ++i) {
    const TGClass_FieldDef* f = fields->Field(i);
    const QString name = f->Field_Long().isEmpty() ? f->Field_Name() : f->Field_Long();
    // The field name in brackets is what the other methods read back with TextInLastBrackets. As
    // the entries are sorted by their text, a row number says nothing about the field index.
    entries << name + QStringLiteral(" [") + f->Field_Name() + u']';
  }
  entries.sort(Qt::CaseInsensitive);
  CBFields->addItems(entries);
  if (CBFields->count() > 0) CBFields->setCurrentIndex(0);
}

// Builds the small mask in which general data gets its search text and replacement. It serves type
// 1 tables only; for all others the panel stays hidden and the two plain edits are used.
void TMethClassAndCalc::BuildInputMask() {
  Panel_EditMask->hide();
  TGClass_ObjectTypeDefinitions* defs = FDatabase ? FDatabase->ObjectTypeDefinitions() : nullptr;
  TGClass_TableStructure* s = defs ? defs->FindDefinitionsCoreStructure(FTabDesc) : nullptr;
  const QString fieldName = TextInLastBrackets(CBFields->currentText());
  const int fieldIndex = s ? s->FieldDefs()->FindFieldIndex(fieldName) : -1;
  if (!s || s->TableType() != 1 || fieldIndex < 0) return;
  // The old editor still refers to the structure, mask and record that are replaced below, so it
  // must go before them.
  FreeInputMask();
  const TGClass_FieldDef* field = s->FieldDefs()->Field(fieldIndex);

  // Works on a copy, because the search field added next must not enter the structure shared
  // through the object type definitions.
  FWorkStruc = TGClass_TableStructure::CreateRoot();
  FWorkStruc->AssignClass(s);
  if (FWorkStruc->FieldDefs()->FindFieldIndex(kSearchField) < 0)
    FWorkStruc->FieldDefs()->AddField(kSearchField, QStringLiteral("C"), std::max<qint64>(field->Field_Len(), 1), 0);

  FMask = TGClass_Mask::CreateRoot();
  FMask->MaskType = qmaskt_SearchAndReplace;
  const int width = Panel_EditMask->width(), height = Panel_EditMask->height();
  FMask->SetWidth(qint16(width));
  FMask->SetHeight(qint16(height));
  TGClass_MaskPage* page = FMask->GetMaskPages()->AddPage();
  page->GetCaptionLocalizeStrings()->SetString(gstr_german, ResStr(1692));
  if (UserLanguage != gstr_german) page->GetCaptionLocalizeStrings()->SetString(UserLanguage, ResStr(1692));
  const auto label = [&](int ATop, quint16 AID) {
    auto* l = AddItemOf<TGClass_MaskItem_Label>(page->GetMaskItems());
    l->GetLabelLocalizeStrings()->SetString(UserLanguage, Colon(AID));
    l->SetBorder(0);
    // Labels reach from 10 to 160 and edits start at 170. With the panel width of 430 an edit is
    // 430 - 190 = 240 wide and ends at 410, which leaves 20 at the right.
    l->GetPosition()->SetBounds(10, ATop, 150, 20);
  };
  label(5, 1693);
  label(35, 1694);
  auto* search = AddItemOf<TGClass_MaskItem_Edit>(page->GetMaskItems());
  search->GetPosition()->SetBounds(170, 5, width - 190, 20);
  // This edit gets no validation type, unlike the replacement below: RunSearchAndReplace accepts
  // "*" and "?" here, which would not pass as a date or a dictionary code.
  search->SetFieldName(kSearchField);
  search->SetEnabled(true);
  auto* replace = AddItemOf<TGClass_MaskItem_Edit>(page->GetMaskItems());
  replace->GetPosition()->SetBounds(170, 35, width - 190, 20);
  // Bound to the real field, so the replacement is entered under the rules of that field: one code
  // for a dictionary field, a checked input for dates and time stamps, free text otherwise.
  replace->SetFieldName(field->Field_Name());
  replace->SetEnabled(true);
  if (field->IsDicField()) {
    replace->SetValidationType(VDictV);
    replace->GetEditValidDictionary()->SetDictionaryInputType(TVQC_Single);
    // The result is not needed here; the call makes sure that loading is requested before the
    // editor is created.
    FDatabase->DICTIONARY_LoadDictionary(field->Field_Dic(), 0);
  } else if (field->IsDateField() || field->IsTimeStampField()) {
    replace->SetValidationType(VPxPV);
  } else {
    replace->SetValidationType(VNoV);
  }

  FDummyTable = TGClass_Table::CreateRoot();
  FDummyTable->TableStructure()->AssignClass(s);
  // The only record of a table made just for this mask. It holds what the user types until
  // ButtonExecuteClick reads it, and stays owned by the table.
  FDummyRecord = FDummyTable->AppendRecord();
  // The editor receives plain pointers to the structure, the record and the mask, which remain
  // owned by this form.
  FEditNote = TQuarloMaskEditor::CreateQuarloPanelDS(Panel_EditMask, FWorkStruc.get(), FDummyRecord, FTabDesc,
                                                     FMask.get(), true, false);
  FEditNote->show();
  Panel_EditMask->show();
}

TSVQ_Operation TMethClassAndCalc::OperationKind(int ACode) const {
  switch (ACode) {
    case cacm_QLQGeneral: return qlqo_general;
    case cacm_QLQSequence: return qlqo_abfolge;
    case cacm_QLQCalculation: return qlqo_calculation;
    default: return qlqo_class;
  }
}

// Lists the operations that the chosen layer query has for the selected method. Signals are
// blocked throughout, so callers have to call UpdateProceed afterwards, as LBMethClick and
// COB_QLQ1Change do.
void TMethClassAndCalc::RefillOperations() {
  COB_QLQ2->blockSignals(true);
  COB_QLQ2->clear();
  const int code = SelectedMethod();
  TSVQ_LayerQueries* registry = GlobalLayerQueries();
  if (registry && code >= cacm_QLQClass && code <= cacm_QLQCalculation && COB_QLQ1->currentIndex() >= 0) {
    try {
      const QString file = registry->GetIndexFileName(COB_QLQ1->currentText());
      // An empty file name means that the index does not know the query, and nothing is loaded.
      // The pointer is not freed here.
      if (TGClass_SVQ_LayerQuery* q = file.isEmpty() ? nullptr : registry->LoadLayerQuery(file, false)) {
        TStringList list;
        q->GetOperations(qint32(OperationKind(code)), list, code == cacm_QLQCalculation ? qlcb_normal : qlcb_all);
        QStringList names;
        for (int i = 0; i < list.Count(); ++i) names << list[i];
        names.sort(Qt::CaseInsensitive);
        COB_QLQ2->addItems(names);
      }
    } catch (const std::exception&) {
      // A layer query that cannot be read offers no operations.
    }
  }
  // Nothing is preselected, which keeps the execute button disabled until the user picks an
  // operation.
  COB_QLQ2->setCurrentIndex(-1);
  if (COB_QLQ2->count() == 0) COB_QLQ2->setEditText(QString());
  COB_QLQ2->blockSignals(false);
}

void TMethClassAndCalc::COB_QLQ1Change() {
  RefillOperations();
  UpdateProceed();
}

// Splits the selected field into object type and field name, stores them with the name of the
// condition in the FSQLQ members and gives the dictionary of the field. The result is null without
// a selection, without a table structure and also for a field that has no dictionary; callers then
// do nothing.
TGClass_Dictionary* TMethClassAndCalc::ResolveSingleConditionField() {
  FSingleDictionary = nullptr;
  FSQLQLocType.clear();
  FSQLQField.clear();
  FSQLQFieldL.clear();
  if (CBQLQSingleFields->currentIndex() < 0 || !FDatabase) return nullptr;
  const QString entry = CBQLQSingleFields->currentText();
  const QString inBrackets = TextInLastBrackets(entry);
  const qsizetype dot = inBrackets.indexOf(u'.');
  // The part before the first dot is the object type: "BOR.COL" gives "BOR" and the field "COL".
  // Without a dot the field belongs to the ground description, and its object type is looked up by
  // the table.
  FSQLQLocType = dot < 0 ? QString() : inBrackets.left(dot);
  TGClass_ObjectTypeDefinitions* defs = FDatabase->ObjectTypeDefinitions();
  if (FSQLQLocType.isEmpty()) {
    FSingleDictionary = TUGLConfigs::GetDictionary(FGroundDescriptionDesc, inBrackets);
    FSQLQLocType = defs ? defs->FindObjectTypeDescByTable(FGroundDescriptionDesc) : QString();
    FSQLQField = inBrackets;
  } else {
    TGClass_TableStructure* s = defs ? defs->GetLayerQueryTableStructure(FSQLQLocType) : nullptr;
    if (!s) return nullptr;
    FSQLQField = inBrackets.mid(dot + 1);
    const QString dictionary = s->FieldDefs()->GetFieldDictionaryDesc(FSQLQField);
    if (!dictionary.isEmpty()) FSingleDictionary = FDatabase->DICTIONARY_LoadDictionary(dictionary, 0);
  }
  // The name contains the code as typed at this moment. ButtonExecuteClick therefore resolves the
  // condition again just before it runs, so that later edits of the code are included.
  FSQLQFieldL = SingleConditionName(entry, EdQLQSCode->text());
  return FSingleDictionary;
}

void TMethClassAndCalc::CalcQLQDictClick() {
  TGClass_Dictionary* dictionary = ResolveSingleConditionField();
  if (!dictionary) return;
  QString code;
  // DictionarySearch, if set, takes the place of the search dialog and must answer in the same
  // way: true and a code if one was chosen.
  const bool chosen = DictionarySearch ? DictionarySearch(dictionary, code)
                                       : SearchDictionaryCodeSimple(dictionary, QString(), 0, code);
  if (!chosen || code.isEmpty()) return;
  const QString text = EdQLQSCode->text();
  // Further codes are appended with a comma: "S" and then "T" gives "S,T". A cancelled search or
  // an empty code has returned above and leaves the text alone.
  EdQLQSCode->setText(text.isEmpty() ? code : text + u',' + code);
}

void TMethClassAndCalc::CalcQLQDictWildClick() {
  if (TGClass_Dictionary* dictionary = ResolveSingleConditionField())
    ExecuteQueryCodeDialog(*dictionary, EdQLQSCode->text());
}

void TMethClassAndCalc::BtnEdit_SelFileButtonClick() {
  TFileDialogRequest request;
  request.Filters = QStringList{ResStr(2206)};
  request.FileName = BtnEdit_SelFile->text();
  if (!QuarloDialogs().SaveFileName(request)) return;
  BtnEdit_SelFile->setText(request.FileName);
  UpdateProceed();
}

// Shows the form with sample entries for a help topic, without needing a database. As LBMethClick
// is kept from running, the panels are switched by hand.
void TMethClassAndCalc::SetHelpCtrlClassMode(bool) {
  // The topic's mode as the help set it (1: a single layer query, else search and replace),
  // whatever Boolean the caller passes.
  const bool AMode = property("HelpCtrlClassMode").toInt() == 1;
  LBMeth->blockSignals(true);
  LBMeth->clear();
  AVMethods.clear();
  if (AMode) {
    AddMethod(cacm_QLQSingle, ResStr(4084) + u' ' + ResStr(4085));
  } else {
    AddMethod(cacm_Syntax, ResStr(1635));
    AddMethod(cacm_ReplaceLayers, ResStr(1692));
  }
  // The search and replace topic shows the second of its two rows; the other topic has one row
  // only.
  LBMeth->setCurrentRow(AMode ? 0 : 1);
  LBMeth->blockSignals(false);
  PNSyntax->hide();
  PNQLQ->hide();
  PNNen->hide();
  PNHint->hide();
  PNDataSeq->hide();
  PNRepl->setVisible(!AMode);
  PNQLQSingle->setVisible(AMode);
  if (!AMode) {
    RPLBDesc->setText(ResStr(2545));
    CBTabs->clear();
    CBTabs->addItem(ResStr(1158));
    CBFields->clear();
    CBFields->addItem(ResStr(1822));
    EDSearch->setText(QStringLiteral("qx"));
    EdReplace->setText(QStringLiteral("qw"));
    // Needed because an earlier replacement of general data may have left the edits hidden.
    PNReplEdits->show();
  }
}

// Gives the query of the node only if it has been executed, else null, on which ButtonExecuteClick
// ends without a message.
TGClass_GQQuery* TMethClassAndCalc::NodeQuery() const {
  TGClass_GQQuery* q = FNode ? FNode->ExecutedObjectQueryNeeded() : nullptr;
  return q && q->IsExecuted() ? q : nullptr;
}

// Adds a result query to the project definitions and shows it in the tree, below the locations
// node of FNode or, if that has none, below the one of its database. The tree row is made from the
// item returned and not from AQuery, which the callers release at the end of their block. Without
// an item or a locations node no row appears.
void TMethClassAndCalc::AddQueryToTree(TGClass_GQQuery& AQuery) {
  TGClass_PrjDefItem* item = FDatabase->QUERY_AddQuery(&AQuery, FPrjDefsPool, FPrjDefItems);
  TQOMDB_Objects* locations = FNode ? FNode->GetLocationsNode() : nullptr;
  if (!locations && FNode)
    if (TQOMDB_Database* db = FNode->GetDataBaseKnoten()) locations = db->GetLocationsNode();
  if (locations && item) locations->AddLocQueryKnoten(item, -1);
}

// Checks come first and the work last: each return before the switch leaves the data untouched.
// FTabDesc and the FSQLQ members must belong to the selected entries by then.
void TMethClassAndCalc::ButtonExecuteClick() {
  const int code = SelectedMethod();
  QString search, replace, field;
  if (code == cacm_ReplaceGeneral) {
    if (CBFields->currentIndex() < 0 || !FEditNote || !FEditNote->CheckSyntax(false)) return;
    // Moves what is still being typed in the mask into FDummyRecord; the values read next would
    // miss it otherwise. It follows the syntax check, so refused input is not posted.
    FEditNote->PostDataEdit();
    search = FDummyRecord->GetValue(kSearchField);
    field = TextInLastBrackets(CBFields->currentText());
    replace = FDummyRecord->GetValue(field);
  } else if (code == cacm_ReplaceLayers) {
    if (CBFields->currentIndex() < 0) return;
    // Blanks at the end are dropped, so a search text of blanks only counts as empty and is
    // refused. The replacement may be empty, which removes the text found. Both then get a missing
    // closing quote.
    search = TrimRight(EDSearch->text());
    if (search.isEmpty()) {
      ShowMessageRes(1696, 1635, mtWarning);
      return;
    }
    replace = CloseSingleQuote(TrimRight(EdReplace->text()));
    search = CloseSingleQuote(search);
    field = TextInLastBrackets(CBFields->currentText());
  }
  if (!FDatabase || !FNode) return;
  // Asked before any method starts, for all methods alike, including those that only compute a
  // result.
  if (FDatabase->PROJECT_IsReadOnly(FNode->PRJ_ID())) {
    ShowMessageRes(2624, FGaugeCaption, mtWarning);
    return;
  }
  if (code >= cacm_QLQClass && code <= cacm_QLQCalculation && TrimRight(ED_QLQ1->text()).isEmpty()) {
    ShowMessageRes(4431, FGaugeCaption, mtWarning);
    return;
  }
  if (code == cacm_QLQSingle) {
    // Fills the FSQLQ members used for the single condition below; a field without a dictionary
    // ends the run here.
    if (!ResolveSingleConditionField()) return;
    if (EdQLQSCode->text().contains(u':')) {
      ShowMessageRes(4449, 1635, mtWarning);
      return;
    }
    if (TrimRight(QLQEdSCom->text()).isEmpty()) {
      ShowMessageRes(4431, FGaugeCaption, mtWarning);
      return;
    }
  }
  TGClass_GQQuery* query = NodeQuery();
  if (!query) return;

  switch (code) {
    case cacm_Syntax: {
      const QString name = ResStr(1859) + u' ' + NowText();
      TQuarloPtr<TGClass_GQQuery> group = TGClass_GQQuery::CreateRoot();
      group->SetQueryResultType(gqqrt_loc);
      group->SetQueryName(name);
      group->SetQueryExecuteType(gqqet_group);
      // The group collects the result of the validation. It enters the tree only if the count is
      // not 0, so no empty group is left behind.
      const int count = TGClass_QueryMethod_ValidateLayerData().Execute(*FDatabase, *query, *group, nullptr);
      if (count == 0) {
        ShowMessageRes(1642, 2187, mtInformation);
      } else {
        AddQueryToTree(*group);
        ShowMessageResFmt(2541, {count, name}, 2187, mtInformation);
      }
      break;
    }
    case cacm_ReplaceLayers:
    case cacm_ReplaceGeneral:
      RunSearchAndReplace(code, search, replace, field, *query);
      break;
    case cacm_NEN5104:
      TGClass_QueryMethod_CalcNEN().Execute(*FDatabase, *query);
      ShowMessageRes(2267, 2265, mtInformation);
      break;
    case cacm_QLQSingle: {
      // The layer query exists for this run only and is released at the end of the block, which is
      // why it is run with the in-memory option. Objects that fail are not grouped for it.
      TQuarloPtr<TGClass_SVQ_LayerQuery> layerQuery = TGClass_SVQ_LayerQuery::CreateRoot();
      layerQuery->MakeSingleClausel(FSQLQLocType, QString(), FSQLQField, FSQLQFieldL, TrimRight(EdQLQSCode->text()),
                                    0, 0, 0);
      RunLayerQuery(*query, *layerQuery, 1, TrimRight(QLQEdSCom->text()), false, CB_QLQLocQ2->isChecked(),
                    qlqo_class, QLQExecOpt_InMemory);
      break;
    }
    case cacm_QLQClass:
    case cacm_QLQGeneral:
    case cacm_QLQSequence:
    case cacm_QLQCalculation: {
      TSVQ_LayerQueries* registry = GlobalLayerQueries();
      if (!registry) return;
      TGClass_SVQ_LayerQuery* layerQuery =
          registry->LoadLayerQuery(registry->GetIndexFileName(COB_QLQ1->currentText()), true);
      if (!layerQuery) return;
      bool ok = false;
      // The number in the last brackets of the entry identifies the operation: "Sand [12]" gives
      // 12. As toInt gives 0 for an unreadable text, ok is needed to tell that case from a real 0;
      // it becomes -1.
      const qint32 id = TextInLastBrackets(COB_QLQ2->currentText()).toInt(&ok);
      const qint32 operation = ok ? id : -1;
      // Each kind of operation is looked up by its own method, so the ID is only meaningful
      // together with the selected method. If the layer query does not hold it, nothing is run.
      bool held = false;
      switch (code) {
        case cacm_QLQClass: held = layerQuery->FindClassification(operation); break;
        case cacm_QLQGeneral: held = layerQuery->FindGeneralisation(operation); break;
        case cacm_QLQSequence: held = layerQuery->FindProfileType(operation); break;
        default: held = layerQuery->FindCalculation(operation); break;
      }
      if (held)
        RunLayerQuery(*query, *layerQuery, operation, TrimRight(ED_QLQ1->text()), true, CB_QLQLocQ1->isChecked(),
                      OperationKind(code), 0);
      break;
    }
    case cacm_LayerSummary:
      TGClass_QueryMethod_CalcLayerSumTables().Execute(*FDatabase, *query);
      ShowMessageRes(2267, 5904, mtInformation);
      break;
    case cacm_DataSequences: {
      const QList<QTreeWidgetItem*> selected = TemplateLV->selectedItems();
      // View items hold the general base type, so the cast makes sure that the row really carries
      // a calculation.
      auto* calculation =
          selected.isEmpty() ? nullptr : dynamic_cast<TGClass_DataseqCalculation*>(ViewItemQuarlo(selected.first()));
      if (!calculation) return;
      TGClass_QueryMethod_CalcDataSequences().Execute(*FDatabase, *query, *calculation);
      ShowMessageRes(2862, 3525, mtInformation);
      break;
    }
    default: break;
  }
}

// Replaces the texts and shows the protocol. The result is false if the table is unknown, a date
// is refused or the user declines, and true after a run, even one without any replacement. The
// texts come by value because they are changed here.
bool TMethClassAndCalc::RunSearchAndReplace(int ACode, QString ASearch, QString AReplace, const QString& AField,
                                            TGClass_GQQuery& AQuery) {
  TGClass_ObjectTypeDefinitions* defs = FDatabase->ObjectTypeDefinitions();
  TGClass_TableStructure* s = defs ? defs->FindDefinitionsCoreStructure(FTabDesc) : nullptr;
  if (!s) return false;
  QStringList protocol;
  int readOnly = 0, count = 0;
  if (ACode == cacm_ReplaceLayers) {
    // Layers are addressed by the full descriptor, so an addition such as "GD:X" is kept; general
    // data below uses FTabDesc.
    count = TGClass_QueryMethod_SearchAndReplace().Execute(*FDatabase, AQuery, FTabDescFull, AField, ASearch, AReplace,
                                                           TabSetOf({1, 2, 18, 19}), protocol, readOnly, false);
  } else {
    const int index = s->FieldDefs()->FindFieldIndex(AField);
    const TGClass_FieldDef* f = index < 0 ? nullptr : s->FieldDefs()->Field(index);
    if (f && f->IsDateField()) {
      // Brings the text into the date form first and checks it then, changing the argument on the
      // way. An error is shown here, and the caller only has to stop.
      const auto checked = [&](QString& AText) {
        AText = FormatStoredDateTime(AText, QStringLiteral("dd.mm.yyyy"));
        QString error;
        if (f->CheckValue(AText, error)) return true;
        ShowMessageText(error, ResStr(6299), mtError);
        return false;
      };
      if (!checked(AReplace)) return false;
      // A search text with "*" or "?" is a pattern and not a date, so it skips the check; an empty
      // one is dealt with by the question below.
      if (!ASearch.isEmpty() && !ASearch.contains(u'*') && !ASearch.contains(u'?') && !checked(ASearch)) return false;
    }
    if (ASearch == QStringLiteral("*")) {
      // "*" and an empty search text can reach very many records, so both need an explicit yes. No
      // is the default button.
      if (AskMessageRes(6191, 1635, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes) return false;
    } else if (ASearch.isEmpty()) {
      if (AskMessageRes(6199, 1635, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes) return false;
      ASearch = kAllEmpty;
    }
    count = TGClass_QueryMethod_SearchAndReplace().Execute(*FDatabase, AQuery, FTabDesc, AField, ASearch, AReplace,
                                                           TabSetOf({1}), protocol, readOnly, true);
  }
  // Each line above the previous one: the count, the read-only objects, a rule, a gap.
  protocol.prepend(ACode == cacm_ReplaceLayers ? QString() : QStringLiteral(" "));
  protocol.prepend(QString(60, u'_'));
  if (readOnly > 0) protocol.prepend(ResStrFmt(2625, {readOnly}));
  // The user left the search text empty in this case, so the protocol shows it empty and not as
  // the pattern put in its place.
  protocol.prepend(ResStrFmt(2188, {count, ASearch == kAllEmpty ? QString() : ASearch}));
  ShowProtocolDialog(protocol, ResStr(FGaugeCaption), ResStr(1653));
  // Only a replacement of general data that changed something reports changed object data.
  if (ACode == cacm_ReplaceGeneral && count > 0) ObjDataChanged();
  return true;
}

// Runs one operation of a layer query and reports it. On request it adds two queries to the tree:
// a group of the objects that failed, and a query that finds the objects of the result.
void TMethClassAndCalc::RunLayerQuery(TGClass_GQQuery& AQuery, TGClass_SVQ_LayerQuery& ALayerQuery,
                                      qint32 AOperationID, const QString& AResultName, bool AWithFailureGroup,
                                      bool AWithObjectQuery, TSVQ_Operation AKind, qint32 AOption) {
  const QString groupName = ResStr(4416) + u' ' + NowText();
  TQuarloPtr<TGClass_GQQuery> failures = TGClass_GQQuery::CreateRoot();
  failures->SetQueryResultType(gqqrt_loc);
  failures->SetQueryName(groupName);
  failures->SetQueryExecuteType(gqqet_group);
  // Set by Execute to the ID of the stored result. The object query below needs it to find that
  // result, so it can only be built after the run.
  quint32 id = 0;
  const int failed = TGClass_QueryMethod_LayerQuery().Execute(*FDatabase, AQuery, FPrjDefsPool, *FPrjDefItems,
                                                              ALayerQuery, AKind, AOperationID, *failures, AResultName,
                                                              AOption, id);
  QStringList protocol{ResStrFmt(4418, {qint64(id)})};
  // Without a failure group failed objects go unmentioned; with one, an empty group is never
  // added.
  if (AWithFailureGroup && failed > 0) {
    AddQueryToTree(*failures);
    protocol << QString() << ResStrFmt(4417, {failed, groupName});
  }
  if (AWithObjectQuery) {
    TQuarloPtr<TGClass_GQQuery> result = TGClass_GQQuery::CreateRoot();
    result->SetQueryResultType(gqqrt_loc);
    // The ID makes equal names distinct: the name "Sand" and the ID 17 give "Sand [17]".
    result->SetQueryName(AResultName + QStringLiteral(" [") + QString::number(id) + u']');
    result->SetQueryType(gqgqt_User);
    // Calculations differ from the other kinds twice: in this flag and in the text chosen for the
    // protocol.
    result->InitQLQQuery(id, AKind != qlqo_calculation);
    AddQueryToTree(*result);
    protocol << QString() << ResStrFmt(AKind == qlqo_calculation ? 4549 : 4432, {AResultName});
  }
  ShowProtocolDialog(protocol, ResStr(FGaugeCaption), ResStr(1653));
}

// Makes the form known under its method type. It is created only on request, with AOwner as its Qt
// parent, which then deletes it.
void RegisterClassAndCalcForm() {
  RegisterMethodForm(CWT_CalcSyn, MethodImage, [](QWidget* AOwner) { return new TMethClassAndCalc(AOwner); });
}
