/*
 * Checks or translates a coded layer text through an exchangeable syntax tree and shows the
 * outcome in a modal dialog. The process-wide context supplies both the dictionaries and a new
 * syntax tree for each dialog, so it must be set before a dialog is constructed. A check or
 * translation builds the nodes inside the syntax tree, and ShowTree then copies them into the tree
 * view. The two free functions at the end drive the dialog: one for a failed field check, one for
 * showing a text on request.
 */
#include "gui/grid/DLG_BaseEdit_Sep3Quarlo.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include "base/ProcessState.h"
#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_InputControl = 1635;
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Text = 1798;
constexpr quint16 QX_RetranslationHint = 4023;
constexpr quint16 QX_ErrorDescription = 4024;
constexpr quint16 QX_TreeOfInput = 4048;
constexpr qint32 QX_FieldTooLong = 8894;
// Item data role that holds the node Id, with which TVMouseMove asks the syntax tree for the hint
// text.
constexpr int kNodeIdRole = Qt::UserRole + 2;

// Not owned. The reset registered below sets it back to nullptr, so a context does not outlast a
// reset of the process state.
ILayerCodeCheckContext* g_context = nullptr;
const bool kContextReset = RegisterProcessStateReset("layer-code check context", [] { g_context = nullptr; });

// A dictionary without a description counts as not soil mapping, and its descriptor below is
// empty.
bool IsSoilMapping(const TGClass_Dictionary& ADictionary) {
  return ADictionary.Description() && ADictionary.Description()->IsKA4();
}
QString Descriptor(const TGClass_Dictionary& ADictionary) {
  return ADictionary.Description() ? ADictionary.Description()->Descriptor() : QString();
}
}  // namespace

void SetLayerCodeCheckContext(ILayerCodeCheckContext* AContext) { g_context = AContext; }
ILayerCodeCheckContext* LayerCodeCheckContext() { return g_context; }

TDLG_Sep3Quarlo::TDLG_Sep3Quarlo(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DLG_Sep3Quarlo"));
  setFixedSize(542, 362);
  setWindowTitle(ResStr(QX_InputControl));
  QFont font = this->font();
  font.setFamily(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  setFont(font);

  Lh = new QLabel(ResStr(QX_RetranslationHint), this);
  Lh->setObjectName(QStringLiteral("Lh"));
  Lh->setGeometry(8, 6, 288, 28);
  Lh->setWordWrap(true);
  SEP3V = new TQuarloPanel(this);
  SEP3V->setObjectName(QStringLiteral("SEP3V"));
  SEP3V->setGeometry(8, 38, 289, 292);
  auto* treeLayout = new QVBoxLayout(SEP3V);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  TV = new TQuarloTreeView(SEP3V);
  TV->setObjectName(QStringLiteral("TV"));
  TV->setHeaderHidden(true);
  TV->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TV->setIndentation(19);
  TV->AutoTraverse = qtto_TraverseDown;
  TV->setMouseTracking(true);
  // Mouse events of a tree view arrive at its viewport, so the filter sits there; without the
  // mouse tracking above, moves would be reported only while a button is held.
  TV->viewport()->installEventFilter(this);
  treeLayout->addWidget(TV);

  PanSyn = new TQuarloPanel(this);
  PanSyn->setObjectName(QStringLiteral("PanSyn"));
  PanSyn->setGeometry(306, 6, 227, 142);
  PanSyn->setFrameShape(QFrame::Panel);
  PanSyn->setFrameShadow(QFrame::Sunken);
  Lf = new QLabel(ResStr(QX_ErrorDescription), PanSyn);
  Lf->setObjectName(QStringLiteral("Lf"));
  Lf->setGeometry(4, 4, 219, 16);
  QFont bold = Lf->font();
  bold.setBold(true);
  Lf->setFont(bold);
  QPalette navy = Lf->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  Lf->setPalette(navy);
  LSyn1 = new QLabel(PanSyn);
  LSyn1->setObjectName(QStringLiteral("LSyn1"));
  LSyn1->setGeometry(4, 24, 220, 105);
  LSyn1->setWordWrap(true);
  LSyn1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  LBCodes = new QListWidget(this);
  LBCodes->setObjectName(QStringLiteral("LBCodes"));
  LBCodes->setGeometry(306, 154, 227, 143);
  LBCodes->setSortingEnabled(true);

  ButtonOK = new TQuarloButton(this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setGeometry(442, 330, 91, 24);
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonHelp = new TQuarloButton(this);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  ButtonHelp->setVisible(false);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);

  // Without a context SEP3Tree stays null, and the methods below then show no tree and check no
  // syntax.
  if (g_context) SEP3Tree = g_context->CreateSyntaxTree();
}

TDLG_Sep3Quarlo::~TDLG_Sep3Quarlo() = default;

void TDLG_Sep3Quarlo::showEvent(QShowEvent* Event) {
  TQuarloDlgForm::showEvent(Event);
  TV->setFocus();
}

QTreeWidgetItem* TDLG_Sep3Quarlo::ShowTree(int AFaultyId) {
  TV->clear();
  // Clearing the view deletes its items, so the remembered pointer must go too; a new item could
  // get the same address and would then be taken for the one already hinted.
  LastHintNode = nullptr;
  if (!SEP3Tree) return nullptr;
  QTreeWidgetItem* faulty = nullptr;
  std::function<void(const TLayerCodeTreeNode&, QTreeWidgetItem*)> add = [&](const TLayerCodeTreeNode& node,
                                                                               QTreeWidgetItem* parent) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TV);
    item->setText(0, node.Text);
    item->setData(0, kNodeIdRole, node.Id);
    // An AFaultyId of -1 means no fault. The test for Id >= 0 keeps it from matching nodes that
    // carry the default Id -1.
    if (node.Id >= 0 && node.Id == AFaultyId) faulty = item;
    for (const TLayerCodeTreeNode& child : node.Children) add(child, item);
  };
  TV->BeginUpdate();
  for (const TLayerCodeTreeNode& node : SEP3Tree->TreeNodes()) add(node, nullptr);
  TV->expandAll();
  TV->EndUpdate();
  return faulty;
}

void TDLG_Sep3Quarlo::CheckLayerCode(TGClass_Dictionary& ADictionary, const QString& AText, TTG_ValidInfo& AInfo,
                                     QTreeWidgetItem*& AFaultyNode) {
  // The error fields are reset first, so an empty text leaves with no error range and no faulty
  // node.
  AInfo.ErrorStart = 0;
  AInfo.ErrorLength = 0;
  AFaultyNode = nullptr;
  if (AText.isEmpty()) return;
  // A maximum of 0 or less means no limit. With a maximum of 10, a text of 12 characters is marked
  // as faulty from 0 over all 12, and neither the syntax check nor the tree is run.
  if (AInfo.InFieldMaxLen > 0 && AText.size() > AInfo.InFieldMaxLen) {
    AInfo.ErrorNumber = QX_FieldTooLong;
    AInfo.ErrorLength = qint32(AText.size());
    return;
  }
  if (!SEP3Tree) return;
  const int faulty = SEP3Tree->CheckSyntax(Descriptor(ADictionary), IsSoilMapping(ADictionary), AText, AInfo);
  // Must come before ShowTree, which copies the node texts into the view; later replacements would
  // not appear there.
  SEP3Tree->ReplaceNodeChars();
  AFaultyNode = ShowTree(faulty);
}

void TDLG_Sep3Quarlo::TVMouseMove(QTreeWidgetItem* ANode) {
  // Moves within the same item end here, so the retranslation is fetched only when the pointer
  // reaches another item.
  if (ANode == LastHintNode) return;
  LastHintNode = ANode;
  QToolTip::hideText();
  const int id = ANode ? ANode->data(0, kNodeIdRole).toInt() : -1;
  TV->setToolTip(ANode && SEP3Tree && id >= 0 ? SEP3Tree->NodeRetranslation(id) : QString());
}

bool TDLG_Sep3Quarlo::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == TV->viewport() && Event->type() == QEvent::MouseMove)
    TVMouseMove(TV->itemAt(static_cast<QMouseEvent*>(Event)->position().toPoint()));
  return TQuarloDlgForm::eventFilter(Watched, Event);
}

bool ShowLayerCodeError(TTG_ValidInfo& AInfo) {
  TGClass_Dictionary* dictionary = g_context ? g_context->DictionaryByDescriptor(AInfo.InFieldDictionary) : nullptr;
  // Returning false tells the caller that no dialog opened, which happens without a context and
  // when the field's dictionary is not loaded.
  if (!dictionary) return false;
  TDLG_Sep3Quarlo dialog;
  dialog.MoveToParentCenter();
  QTreeWidgetItem* faulty = nullptr;
  dialog.CheckLayerCode(*dictionary, AInfo.InLayerFieldData, AInfo, faulty);
  if (faulty) dialog.TV->setCurrentItem(faulty);
  const bool soilMapping = IsSoilMapping(*dictionary);
  // The length error does not come from the syntax tree, so its text is taken from AInfo, as it is
  // when there is no tree to ask.
  if (AInfo.ErrorNumber == QX_FieldTooLong || !dialog.SEP3Tree)
    dialog.LSyn1->setText(AInfo.ValidMessageByErrorNumber());
  else
    // The messages separate their parts by carriage returns, which a label does not break at.
    dialog.LSyn1->setText(
        QString(soilMapping ? dialog.SEP3Tree->GetErrorMsgKAB(AInfo) : dialog.SEP3Tree->GetErrorMsg(AInfo))
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(u'\r', u'\n'));
  dialog.setWindowTitle(ResStr(QX_InputControl) + QStringLiteral(" : ") + AInfo.InFieldLongName);
  // The syntax tree reports allowed codes only for its own errors, never for the length.
  QStringList codes;
  const bool listed = AInfo.ErrorNumber != QX_FieldTooLong && dialog.SEP3Tree &&
                      dialog.SEP3Tree->FillErrorShowList(AInfo, codes) && !codes.isEmpty();
  dialog.LBCodes->addItems(codes);
  // For soil mapping the list stays hidden even when codes were found.
  dialog.LBCodes->setVisible(listed && !soilMapping);
  RunQuarloModal(dialog);
  return true;
}

void ShowLayerCodeTree(TGClass_Dictionary& ADictionary, const QString& AText) {
  TDLG_Sep3Quarlo dialog;
  dialog.MoveToParentCenter();
  dialog.setWindowTitle(ResStr(QX_TreeOfInput));
  dialog.Lf->setText(ResStr(QX_Text));
  dialog.LBCodes->setVisible(false);
  if (dialog.SEP3Tree) {
    // Without a description, standard 0 is handed to the translation.
    const quint16 standard = ADictionary.Description() ? ADictionary.Description()->DefaultStandard() : 0;
    dialog.LSyn1->setText(
        dialog.SEP3Tree->Translate(Descriptor(ADictionary), IsSoilMapping(ADictionary), AText, standard));
    // Translate above has built the nodes shown here; -1 marks none of them as faulty.
    dialog.ShowTree(-1);
  }
  RunQuarloModal(dialog);
}
