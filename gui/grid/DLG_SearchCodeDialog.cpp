/*
 * Runs the modal search for a dictionary code and carries the result back into the input field's
 * state. SearchDictionaryCode prepares codes and translation from the query helper,
 * ExecuteSearchCodeDialog fills the dialog's fields and calls FormActivate before the modal run,
 * and the outcome is written back only after acceptance. Inside the dialog, list and tree are two
 * views of the same dictionary, and changes of search text, mode or selection end in ShowRes. That
 * method alone derives the current code, while ResString is also set by ButtonOKClick for multiple
 * choice. FInSetup keeps signals quiet during rebuilding.
 */
#include "gui/grid/DLG_SearchCodeDialog.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryTree.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloModalRun.h"

// The last dialog size, kept for the running process: the destructor writes both values and the
// next constructor reads them.
int DictionarySearchWidth = DictionarySearchMinSize;
int DictionarySearchHeight = DictionarySearchMinSize;

namespace {
constexpr quint16 QX_HelpDemoText = 1160;
constexpr quint16 QX_Cancel = 1652;
constexpr quint16 QX_SearchFor = 1693;
constexpr quint16 QX_DictionarySearch = 1747;
constexpr quint16 QX_Search = 1748;
constexpr quint16 QX_Result = 1749;
constexpr quint16 QX_Apply = 1750;
constexpr quint16 QX_Code = 1778;
constexpr quint16 QX_Text = 1798;
constexpr quint16 QX_Standard = 1833;
constexpr quint16 QX_Options = 2253;
constexpr quint16 QX_Choice = 2453;
constexpr quint16 QX_AdditionalInfo = 2598;
constexpr quint16 QX_FullText = 2611;
constexpr quint16 QX_Help = 2684;
constexpr quint16 QX_Age = 2801;
constexpr quint16 QX_RestrictedEmpty = 2803;
constexpr quint16 QX_ShowAllCodes = 3002;
constexpr quint16 QX_HierarchalView = 3169;
constexpr quint16 QX_ListView = 3170;
constexpr quint16 QX_Note = 3189;
constexpr quint16 QX_CodeTwice = 3492;
constexpr quint16 QX_Count = 3940;
constexpr int kImagePlus = 154;
constexpr int kImageMinus = 93;
// Item data role for the pointer to the line's dictionary code, stored as an integer; the list
// lines of both list boxes use it.
constexpr int kCodeRole = Qt::UserRole + 1;

// Removes white space at the end only; leading blanks stay, so "  A " becomes "  A".
QString TrimRight(const QString& AText) {
  qsizetype n = AText.size();
  while (n > 0 && AText.at(n - 1).isSpace()) --n;
  return AText.left(n);
}

// The built-in context: the display name, no link, a plain code-by-code translation.
class TBuiltInSearchContext : public IDictionarySearchContext {
 public:
  // A code the dictionary does not know appears as itself. If A translates to "Alpha" and B is
  // unknown, "A, ,B" gives "Alpha, B"; the blank part is dropped.
  QString TranslateCodes(TGClass_Dictionary& ADictionary, const QString& ACodes,
                         const TDictionaryQueryHelper&) override {
    QStringList texts;
    for (const QString& part : ACodes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      const QString item = part.trimmed();
      if (item.isEmpty()) continue;
      TGClass_DictionaryCode* code = ADictionary.Codes() ? ADictionary.Codes()->SEARCH_SearchCode(item, false) : nullptr;
      texts << (code ? code->TranslationInputLong() : item);
    }
    return texts.join(QStringLiteral(", "));
  }
  QString DictionaryName(TGClass_Dictionary& ADictionary) override {
    return ADictionary.Description() ? ADictionary.Description()->DisplayName() : QString();
  }
  bool LinkInfoBaseURL(TGClass_Dictionary&, QString&) override { return false; }
};

// Serves whenever no context is set, so DictionarySearchContext can return a reference and its
// callers need no null test.
TBuiltInSearchContext g_builtInContext;
// Not owned; whoever sets it must keep it alive while it is set.
IDictionarySearchContext* g_context = nullptr;

// Gives nullptr for a missing item as well as for a line without a stored code, so callers may
// pass the result of currentItem() or item(-1) directly.
void* ItemCode(const QListWidgetItem* Item) {
  return Item ? reinterpret_cast<void*>(Item->data(kCodeRole).value<quintptr>()) : nullptr;
}
void SetItemCode(QListWidgetItem* Item, TGClass_DictionaryCode* Code) {
  Item->setData(kCodeRole, QVariant::fromValue(quintptr(Code)));
}

TGClass_DictionaryTreeNode* TreeNodeOf(const QTreeWidgetItem* Item) {
  return static_cast<TGClass_DictionaryTreeNode*>(ViewItemData(Item));
}
// An item without a dictionary node is not a class node; code that must leave out both has to test
// for both, as StyleTree does.
bool IsClassNode(const QTreeWidgetItem* Item) {
  const TGClass_DictionaryTreeNode* node = TreeNodeOf(Item);
  return node && node->NodeType() == dicttn_class;
}

TQuarloLabel* MakeLabel(QWidget* Parent, const char* Name, const QString& Text = QString()) {
  auto* label = new TQuarloLabel(Parent);
  label->setObjectName(QString::fromLatin1(Name));
  label->setText(Text);
  return label;
}
TQuarloRadioButton* MakeRadio(QWidget* Parent, const char* Name, const QString& Text) {
  auto* radio = new TQuarloRadioButton(Parent);
  radio->setObjectName(QString::fromLatin1(Name));
  radio->setText(Text);
  return radio;
}
}  // namespace

void SetDictionarySearchContext(IDictionarySearchContext* AContext) { g_context = AContext; }
IDictionarySearchContext& DictionarySearchContext() { return g_context ? *g_context : g_builtInContext; }

// ---------------------------------------------------------------------------------------

TDlgSearchCode::TDlgSearchCode(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  // Only builds and connects the controls. Dictionary, codes and query helper are assigned after
  // construction, so everything that depends on them waits for FormActivate.
  setObjectName(QStringLiteral("DlgSearchCode"));
  setWindowTitle(ResStr(QX_DictionarySearch));
  setMinimumSize(DictionarySearchMinSize, DictionarySearchMinSize);
  // The remembered size is raised to the minimum if it is smaller.
  resize(std::max(DictionarySearchWidth, DictionarySearchMinSize),
         std::max(DictionarySearchHeight, DictionarySearchMinSize));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);

  PNSearch = new TQuarloPanel(this);
  auto* searchLayout = new QHBoxLayout(PNSearch);
  searchLayout->setContentsMargins(0, 0, 0, 0);
  Label1 = MakeLabel(PNSearch, "Label1", ResStr(QX_Search));
  LBEdit = new TQuarloEdit(PNSearch);
  LBEdit->setObjectName(QStringLiteral("LBEdit"));
  LBEdit->setMaxLength(80);
  Label1->setBuddy(LBEdit);
  CBFull = new TQuarloCheckBox(PNSearch);
  CBFull->setObjectName(QStringLiteral("CBFull"));
  CBFull->setText(ResStr(QX_FullText));
  searchLayout->addWidget(Label1);
  searchLayout->addWidget(LBEdit, 1);
  searchLayout->addWidget(CBFull);
  layout->addWidget(PNSearch);

  PNOptions = new TQuarloPanel(this);
  auto* optionsLayout = new QHBoxLayout(PNOptions);
  optionsLayout->setContentsMargins(0, 0, 0, 0);
  GB1 = new QGroupBox(ResStr(QX_SearchFor) + QLatin1Char(':'), PNOptions);
  auto* gb1Layout = new QHBoxLayout(GB1);
  RBKlar = MakeRadio(GB1, "RBKlar", ResStr(QX_Text));
  RBCode = MakeRadio(GB1, "RBCode", ResStr(QX_Code));
  RBNorm = MakeRadio(GB1, "RBNorm", ResStr(QX_Standard) + QStringLiteral(" / ") + ResStr(QX_Age));
  gb1Layout->addWidget(RBKlar);
  gb1Layout->addWidget(RBCode);
  gb1Layout->addWidget(RBNorm);
  GB2 = new QGroupBox(ResStr(QX_Options), PNOptions);
  auto* gb2Layout = new QHBoxLayout(GB2);
  RBTree = MakeRadio(GB2, "RBTree", ResStr(QX_HierarchalView));
  RBListe = MakeRadio(GB2, "RBListe", ResStr(QX_ListView));
  // The view switches stay hidden until FormActivate finds that the dictionary has a tree that may
  // be shown.
  RBTree->setVisible(false);
  RBListe->setVisible(false);
  CBAll = new TQuarloCheckBox(GB2);
  CBAll->setObjectName(QStringLiteral("CBAll"));
  CBAll->setText(ResStr(QX_ShowAllCodes));
  gb2Layout->addWidget(RBTree);
  gb2Layout->addWidget(RBListe);
  gb2Layout->addWidget(CBAll);
  optionsLayout->addWidget(GB1);
  optionsLayout->addWidget(GB2);
  layout->addWidget(PNOptions);

  PN1 = new TQuarloPanel(this);
  PN1->setObjectName(QStringLiteral("PN1"));
  auto* pn1Layout = new QVBoxLayout(PN1);
  pn1Layout->setContentsMargins(0, 0, 0, 0);
  LabelCode = MakeLabel(PN1, "LabelCode");
  LabelKlar = MakeLabel(PN1, "LabelKlar");
  LabelKlar->setWordWrap(true);
  pn1Layout->addWidget(LabelCode);
  pn1Layout->addWidget(LabelKlar);
  // PN1 with the present code and PN2 with the list of several choices both start hidden;
  // FormActivate shows exactly one of them.
  PN1->setVisible(false);
  layout->addWidget(PN1);

  PN2 = new TQuarloPanel(this);
  PN2->setObjectName(QStringLiteral("PN2"));
  auto* pn2Layout = new QHBoxLayout(PN2);
  pn2Layout->setContentsMargins(0, 0, 0, 0);
  LBSel = MakeLabel(PN2, "LBSel", ResStr(QX_Choice) + QLatin1Char(':'));
  BtPlus = new TQuarloButton(PN2);
  BtPlus->setObjectName(QStringLiteral("BtPlus"));
  BtPlus->SetQuarloImage(kImagePlus);
  BtMin = new TQuarloButton(PN2);
  BtMin->setObjectName(QStringLiteral("BtMin"));
  BtMin->SetQuarloImage(kImageMinus);
  auto* buttons = new QVBoxLayout();
  buttons->addWidget(BtPlus);
  buttons->addWidget(BtMin);
  buttons->addStretch();
  LBMultiLong = new QListWidget(PN2);
  LBMultiLong->setObjectName(QStringLiteral("LBMultiLong"));
  LBMultiLong->setMaximumHeight(90);
  pn2Layout->addWidget(LBSel, 0, Qt::AlignTop);
  pn2Layout->addLayout(buttons);
  pn2Layout->addWidget(LBMultiLong, 1);
  PN2->setVisible(false);
  layout->addWidget(PN2);

  LBKlar = new QListWidget(this);
  LBKlar->setObjectName(QStringLiteral("LBKlar"));
  // Without tracking, moves would arrive only while a button is pressed. They go to the viewport,
  // which is why the filter is installed there and not on the list.
  LBKlar->setMouseTracking(true);
  // The tree path of a code under the mouse stays 8 seconds, however long its text.
  LBKlar->setToolTipDuration(8000);
  LBKlar->viewport()->installEventFilter(this);
  layout->addWidget(LBKlar, 1);
  TVBorder = new TQuarloPanel(this);
  TVBorder->setObjectName(QStringLiteral("TVBorder"));
  auto* treeLayout = new QVBoxLayout(TVBorder);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  DictionaryView = new TQuarloCxTreeList(TVBorder);
  DictionaryView->setObjectName(QStringLiteral("DictionaryView"));
  DictionaryView->AddColumn(QX_Code, 50);
  DictionaryView->AddColumn(QX_Text, 30);
  DictionaryView->SimpleView();
  DictionaryView->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  DictionaryView->header()->setStretchLastSection(true);
  DictionaryView->setIconSize(QSize(0, 0));
  treeLayout->addWidget(DictionaryView);
  TVBorder->setVisible(false);
  layout->addWidget(TVBorder, 1);

  PNResult = new TQuarloPanel(this);
  auto* resultLayout = new QGridLayout(PNResult);
  resultLayout->setContentsMargins(0, 0, 0, 0);
  DinLab = MakeLabel(PNResult, "DinLab", ResStr(QX_Standard) + QLatin1Char(':'));
  DinLabel = MakeLabel(PNResult, "DinLabel");
  ResLab = MakeLabel(PNResult, "ResLab", ResStr(QX_Result) + QLatin1Char(':'));
  ResLabel = MakeLabel(PNResult, "ResLabel");
  lbl_Link = MakeLabel(PNResult, "lbl_Link", ResStr(QX_AdditionalInfo));
  lbl_Link->setCursor(Qt::PointingHandCursor);
  lbl_Link->setVisible(false);
  QPalette linkPalette = lbl_Link->palette();
  linkPalette.setColor(QPalette::WindowText, Qt::blue);
  lbl_Link->setPalette(linkPalette);
  // A label of this kind is made clickable through the event filter, which calls lbl_LinkClick
  // when the mouse button is released.
  lbl_Link->installEventFilter(this);
  resultLayout->addWidget(DinLab, 0, 0);
  resultLayout->addWidget(DinLabel, 0, 1);
  resultLayout->addWidget(ResLab, 1, 0);
  resultLayout->addWidget(ResLabel, 1, 1);
  resultLayout->addWidget(lbl_Link, 1, 2, Qt::AlignRight);
  resultLayout->setColumnStretch(1, 1);
  layout->addWidget(PNResult);

  auto* buttonRow = new QHBoxLayout();
  ButtonHelp = new TQuarloButton(this);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  ButtonHelp->setText(ResStr(QX_Help));
  ButtonOK = new TQuarloButton(this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setText(ResStr(QX_Apply));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setText(ResStr(QX_Cancel));
  buttonRow->addWidget(ButtonHelp);
  buttonRow->addStretch();
  buttonRow->addWidget(ButtonOK);
  buttonRow->addWidget(ButtonCancel);
  layout->addLayout(buttonRow);
  StatBar = new QLabel(this);
  StatBar->setObjectName(QStringLiteral("StatBar"));
  StatBar->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(StatBar);

  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &TDlgSearchCode::ButtonOKClick);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  QuarloConnect(LBEdit, &QLineEdit::textChanged, this, &TDlgSearchCode::LBEditChange);
  // The check boxes and radio buttons are connected through clicked, which setChecked does not
  // emit. FormActivate can therefore set their state without starting another rebuild of the list.
  QuarloConnect(CBFull, &QAbstractButton::clicked, this, &TDlgSearchCode::CBFullClick);
  QuarloConnect(CBAll, &QAbstractButton::clicked, this, &TDlgSearchCode::CBAllClick);
  for (TQuarloRadioButton* radio : {RBKlar, RBCode, RBNorm})
    QuarloConnect(radio, &QAbstractButton::clicked, this, &TDlgSearchCode::RBKlarClick);
  for (TQuarloRadioButton* radio : {RBTree, RBListe})
    QuarloConnect(radio, &QAbstractButton::clicked, this, &TDlgSearchCode::RBAnsichtCklick);
  QuarloConnect(BtPlus, &QPushButton::clicked, this, &TDlgSearchCode::BtPlusClick);
  QuarloConnect(BtMin, &QPushButton::clicked, this, &TDlgSearchCode::BtMinClick);
  QuarloConnect(LBMultiLong, &QListWidget::itemClicked, this, &TDlgSearchCode::LBMultiLongClick);
  // Clearing and filling the list can change the current row; during setup this is ignored and
  // BauListAuf calls ShowRes once at its end.
  QuarloConnect(LBKlar, &QListWidget::currentRowChanged, this, [this] {
    if (!FInSetup) ShowRes();
  });
  QuarloConnect(LBKlar, &QListWidget::itemDoubleClicked, this, &TDlgSearchCode::LBKlarDblClick);
  QuarloConnect(DictionaryView, &QTreeWidget::itemSelectionChanged, this, &TDlgSearchCode::TreeSelectionChanged);
  QuarloConnect(DictionaryView, &QTreeWidget::itemDoubleClicked, this, &TDlgSearchCode::TreeDblClick);
}

// Runs after a cancelled search too, so the size is remembered whichever way the dialog was
// closed.
TDlgSearchCode::~TDlgSearchCode() {
  DictionarySearchWidth = width();
  DictionarySearchHeight = height();
}

// Both options are needed: the field must take long texts and allow several of them.
// SearchDictionaryCode sets the two together for TVQK_Multi.
bool TDlgSearchCode::MultiLongSearch() const {
  return QueryHelper && (QueryHelper->SIDOptions & sido_GetLong) && (QueryHelper->SIDOptions & sido_EditMultiLong);
}

// The tree can be switched off by an option of the query helper even when the dictionary has one.
bool TDlgSearchCode::CanShowTree() const {
  return TheDic && TheDic->TREE_HasTree() && !(QueryHelper && (QueryHelper->SIDOptions & sido_DisableTreeSearch));
}

// Asks isVisibleTo and not isVisible, because FormActivate runs before the dialog is on screen,
// when isVisible would be false for every child.
bool TDlgSearchCode::TreeShown() const { return CanShowTree() && TVBorder->isVisibleTo(this); }

void TDlgSearchCode::FormActivate() {
  // The preparation runs once: the flag is cleared near the end, and further calls return here.
  if (!FInActivate) return;
  if (MultiLongSearch()) {
    PN2->setVisible(true);
    FillMultiLong();
  } else {
    PN1->setVisible(true);
  }
  if (TheDic) {
    setWindowTitle(ResStr(QX_DictionarySearch) + QStringLiteral(": ") + DictionarySearchContext().DictionaryName(*TheDic));
    // Without a usable list of standards, mode 2 falls back to the long texts. This must happen
    // before BauListAuf, which picks its source list by the mode.
    if (!GenerateList()) {
      CanShowNorm = false;
      RBNorm->setEnabled(false);
      if (DicSearchListMode == 2) DicSearchListMode = 0;
    }
    BauListAuf();
    LabelCode->setText(TheCodes);
    LabelKlar->setText(TheTranslation);
    if (CanShowTree()) {
      GenerateTree();
      RBTree->setVisible(true);
      RBListe->setVisible(true);
      RBListe->setChecked(true);
    }
    // The dialog starts in the list view. This call also selects the first row, and the line below
    // moves the selection on when TheCodes as a whole is one known code.
    SwitchAnsichten(false);
    if (TheDic->Codes() && TheDic->Codes()->SEARCH_SearchCode(TheCodes, false)) SetListIndexByCode(TheCodes);
  } else {
    LabelCode->clear();
    LabelKlar->clear();
  }
  const TDictionaryQueryRestriction* restriction = QueryHelper ? QueryHelper->Restriction.get() : nullptr;
  // Showing all codes only makes sense while an input category narrows them.
  CBAll->setVisible(restriction && !restriction->InputCategory.isEmpty());
  GB2->setVisible(CBAll->isVisibleTo(this) || RBTree->isVisibleTo(this));  // no empty group
  (DicSearchListMode == 1 ? RBCode : DicSearchListMode == 2 ? RBNorm : RBKlar)->setChecked(true);
  CBFull->setChecked(DicSearchFullText);
  ShowRes();
  FInActivate = false;
  // The user is told when a restriction to class nodes leaves no entry at all. As FormActivate
  // comes before the modal run, the message appears ahead of the dialog.
  if (TheDic && restriction && !restriction->ClassNodes.isEmpty() && QueryHelper->LongCodes.Count() == 0)
    ShowMessageText(ResStrFmt(QX_RestrictedEmpty, {TheDic->Description() ? TheDic->Description()->DisplayName()
                                                                          : QString()}),
                    ResStr(QX_DictionarySearch), mtInformation);
}

// Fills the query helper's code lists and returns whether the standards can serve as a search
// list: there must be some, and they must not be marked as duplicated.
bool TDlgSearchCode::GenerateList() {
  if (!TheDic || !QueryHelper) return false;
  const QString category = QueryHelper->Restriction->InputCategory;
  // The category is emptied just for this query and put back afterwards, because the restriction
  // belongs to the caller's helper and FormActivate still reads it to decide on showing CBAll.
  if (CBAll->isChecked()) QueryHelper->Restriction->InputCategory.clear();
  TheDic->SEARCH_FillQueryHelper(*QueryHelper);
  QueryHelper->Restriction->InputCategory = category;
  return !QueryHelper->DuplDinCodes && QueryHelper->DINCodes.Count() > 0;
}

void TDlgSearchCode::BauListAuf() {
  // The former state is saved and put back, not simply set to false, so a call from within another
  // setup does not end that setup early.
  const bool setup = FInSetup;
  FInSetup = true;
  LBKlar->clear();
  if (QueryHelper) {
    const QString search = LBEdit->text();
    TStringList visible;
    const TStringList* source = nullptr;
    // Without search text one prepared list is shown whole: codes in mode 1, standards in mode 2,
    // long texts otherwise. With search text the helper collects the matching lines.
    if (search.isEmpty()) {
      source = DicSearchListMode == 1   ? &QueryHelper->ShortCodes
               : DicSearchListMode == 2 ? &QueryHelper->DINCodes
                                        : &QueryHelper->LongCodes;
    } else {
      QueryHelper->GetVisibleList(search, visible);
      source = &visible;
    }
    // The list box is sorted as the system's sorted lists are (upper-cased in the user's
    // locale), equal lines in their order.
    TStringList sorted;
    sorted.SetSorted(true);
    // Different codes may share one text; accepting duplicates keeps a line for each of them.
    sorted.SetDuplicates(dupAccept);
    for (int i = 0; i < source->Count(); ++i) sorted.AddObject((*source)[i], source->Objects(i));
    LBKlar->setUpdatesEnabled(false);
    for (int i = 0; i < sorted.Count(); ++i) {
      auto* item = new QListWidgetItem(sorted[i]);
      // The line carries its code pointer, since its text may be a code, a standard or a
      // translation depending on the mode and does not identify the code by itself.
      SetItemCode(item, static_cast<TGClass_DictionaryCode*>(sorted.Objects(i)));
      LBKlar->addItem(item);
    }
    LBKlar->setUpdatesEnabled(true);
  }
  FInSetup = setup;
  // The same search text filters the tree. ShowRes follows because the row signals were held back;
  // the rebuilt list has no current row, so in the list view the old result is cleared.
  ShowTreeSearchResult();
  ShowRes();
}

void TDlgSearchCode::GenerateTree() {
  if (!TheDic || !QueryHelper) return;
  const bool setup = FInSetup;
  // Replacing the tree items can change the selection, and TreeSelectionChanged must not evaluate
  // a half-built tree.
  FInSetup = true;
  const QString category = QueryHelper->Restriction->InputCategory;
  if (CBAll->isChecked()) QueryHelper->Restriction->InputCategory.clear();
  auto tree = TGClass_QuarloTree::CreateRoot();
  TheDic->TREE_GenTree(tree.get(), QueryHelper, UserDataInputLanguage);
  QueryHelper->Restriction->InputCategory = category;
  // The second call fills the view from the generated tree; the category is already restored by
  // then, as only TREE_GenTree needs it emptied.
  DictionaryView->BuildFromQuarloTree(tree.get(), TQuarloTreeBuildOptions{qtbo_NameDescriptor, qtbo_DescTab});
  StyleTree();
  FInSetup = setup;
}

// The first column is bold on every item; class nodes and items without a dictionary node are also
// coloured navy, which sets them apart from the codes that can be chosen.
void TDlgSearchCode::StyleTree() {
  for (QTreeWidgetItem* item : AllViewItems(DictionaryView)) {
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    if (IsClassNode(item) || !TreeNodeOf(item))
      for (int c = 0; c < 2; ++c) item->setForeground(c, QColor(0, 0, 128));
  }
}

void TDlgSearchCode::ShowTreeSearchResult() {
  // Nothing to filter without a tree, or before GenerateTree has filled the view.
  if (!CanShowTree() || DictionaryView->topLevelItemCount() == 0) return;
  const QString search = LBEdit->text().trimmed();
  // Either column may match, without regard to case: anywhere in the text with full-text search,
  // otherwise only at its start. "and" finds "Sand" only with full text.
  auto matches = [&](const QTreeWidgetItem* item) {
    for (int c = 0; c < 2; ++c) {
      const QString text = item->text(c);
      if (DicSearchFullText ? text.contains(search, Qt::CaseInsensitive)
                            : text.startsWith(search, Qt::CaseInsensitive))
        return true;
    }
    return false;
  };
  DictionaryView->BeginUpdate();
  const QList<QTreeWidgetItem*> all = AllViewItems(DictionaryView);
  // The first pass decides about the leaves and makes all other items visible again. With an empty
  // search text it therefore brings back the whole tree.
  for (QTreeWidgetItem* item : all) item->setHidden(item->childCount() == 0 && !search.isEmpty() && !matches(item));
  if (!search.isEmpty()) {
    // Hiding a parent can leave its own parent without a visible child, so passes repeat until one
    // hides nothing. If an outer class is visited before its inner class, the first pass hides the
    // inner one and the second the outer one.
    bool hidden = true;
    while (hidden) {
      hidden = false;
      for (QTreeWidgetItem* item : all) {
        if (item->isHidden() || item->childCount() == 0) continue;
        bool visibleChild = false;
        for (int i = 0; i < item->childCount() && !visibleChild; ++i) visibleChild = !item->child(i)->isHidden();
        // A parent that is itself a code stays when it matches, even if all its children are
        // hidden; a class node stays only for the sake of a visible child.
        if (visibleChild || (!IsClassNode(item) && matches(item))) continue;
        item->setHidden(true);
        hidden = true;
      }
    }
    DictionaryView->expandAll();
  }
  DictionaryView->EndUpdate();
}

TGClass_DictionaryCode* TDlgSearchCode::GetCodeOfListItem(const QListWidgetItem* Item) const {
  return static_cast<TGClass_DictionaryCode*>(ItemCode(Item));
}

// Returns nullptr for class nodes and for no selection, and callers take that as nothing to
// choose.
TGClass_DictionaryCode* TDlgSearchCode::GetTreeViewCode() const {
  const QTreeWidgetItem* item = DictionaryView->Selected();
  const TGClass_DictionaryTreeNode* node = TreeNodeOf(item);
  if (!TheDic || !node || node->NodeType() != dicttn_code) return nullptr;
  return TheDic->TREE_GetTreeNodeCode(node);
}

void TDlgSearchCode::SetListIndexByCode(const QString& ACode) {
  for (int i = 0; i < LBKlar->count(); ++i) {
    const TGClass_DictionaryCode* code = GetCodeOfListItem(LBKlar->item(i));
    // Compares the stored code, not the line text, which may be a translation. Upper and lower
    // case must agree, and without a match the current row stays as it is.
    if (code && code->Code() == ACode) {
      LBKlar->setCurrentRow(i);
      LBKlar->scrollToItem(LBKlar->item(i));
      return;
    }
  }
}

void TDlgSearchCode::SelectTreeNodeByCode(const QString& ACode) {
  for (QTreeWidgetItem* item : AllViewItems(DictionaryView))
    if (!IsClassNode(item) && item->text(0) == ACode) {
      DictionaryView->clearSelection();
      item->setSelected(true);
      DictionaryView->setCurrentItem(item);
      DictionaryView->scrollToItem(item);
      DictionaryView->setFocus();
      return;
    }
}

void TDlgSearchCode::SwitchAnsichten(bool ShowTree) {
  if (!CanShowTree()) {
    TVBorder->setVisible(false);
    LBKlar->setVisible(true);
    RBTree->setVisible(false);
    RBListe->setVisible(false);
  } else {
    // The selected code must be read before the visibility changes, as TreeShown depends on
    // TVBorder and would otherwise ask the view just switched to.
    QString remembered;
    if (const TGClass_DictionaryCode* code =
            TreeShown() ? GetTreeViewCode() : GetCodeOfListItem(LBKlar->currentItem()))
      remembered = code->Code();
    TVBorder->setVisible(ShowTree);
    LBKlar->setVisible(!ShowTree);
    // The list modes have no effect on the tree, so their group is locked there. RBNorm comes back
    // only if FormActivate found usable standards.
    GB1->setEnabled(!ShowTree);
    RBKlar->setEnabled(!ShowTree);
    RBCode->setEnabled(!ShowTree);
    RBNorm->setEnabled(!ShowTree && CanShowNorm);
    if (!FInSetup && !remembered.isEmpty()) {
      if (ShowTree)
        SelectTreeNodeByCode(remembered);
      else
        SetListIndexByCode(remembered);
    }
  }
  // Gives the list a current row so that the apply button has something to accept; an empty list
  // stays without one.
  if (!TreeShown() && LBKlar->currentRow() < 0 && LBKlar->count() > 0) LBKlar->setCurrentRow(0);
  ShowRes();
}

void TDlgSearchCode::ShowRes() {
  // Starts from an empty result, so that a class node, a line without a code or no selection
  // leaves neither text nor code behind.
  ResString.clear();
  FResCode = nullptr;
  ResLabel->clear();
  DinLabel->clear();
  // The number counts the lines of the list box, also while the tree is shown.
  QString status = ResStr(QX_Count) + QStringLiteral(": ") + QString::number(LBKlar->count());
  const TDictionaryQueryRestriction* restriction = QueryHelper ? QueryHelper->Restriction.get() : nullptr;
  if (!CBAll->isChecked() && restriction && !restriction->InputCategoryName.isEmpty())
    status += QStringLiteral("   -   ") + restriction->InputCategoryName;
  StatBar->setText(status);
  const bool getLong = QueryHelper && (QueryHelper->SIDOptions & sido_GetLong);
  if (TreeShown()) {
    FResCode = GetTreeViewCode();
    if (FResCode) {
      ResLabel->setText(FResCode->Code());
      DinLabel->setText(FResCode->DefaultNormText());
      ResString = getLong ? DictionaryView->Selected()->text(1) : FResCode->Code();
    }
  } else if (QListWidgetItem* line = LBKlar->currentItem()) {
    FResCode = GetCodeOfListItem(line);
    if (FResCode) {
      // The label shows what the line does not: for code S with text Sand, mode 0 lists "Sand" and
      // shows "S" here, while mode 1 lists "S" and shows "Sand".
      ResLabel->setText(DicSearchListMode == 0 ? FResCode->Code() : FResCode->TranslationInputLong());
      DinLabel->setText(FResCode->DefaultNormText());
      // With long texts wanted, the same example yields "Sand" in either mode; otherwise it yields
      // "S". Mode 2 lists standards, so its line text is never the result.
      if (getLong)
        ResString = DicSearchListMode == 0 ? line->text() : ResLabel->text();
      else
        ResString = DicSearchListMode == 0 ? ResLabel->text() : DicSearchListMode == 1 ? line->text() : FResCode->Code();
    }
  }
  // An empty FLink means no link: the label is hidden and a click opens nothing. With the built-in
  // context this is always so.
  FLink.clear();
  QString base;
  if (FResCode && TheDic && DictionarySearchContext().LinkInfoBaseURL(*TheDic, base)) {
    const QUrl url = DictionaryItemInfoUrl(
        base, TheDic->Description() ? TheDic->Description()->Descriptor() : QString(), FResCode->Code());
    if (url.isValid() && !url.isEmpty()) FLink = url.toString(QUrl::FullyEncoded);
  }
  lbl_Link->setVisible(!FLink.isEmpty());
  lbl_Link->setToolTip(FLink);
}

void TDlgSearchCode::FillMultiLong() {
  LBMultiLong->clear();
  for (const QString& part : TheCodes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString item = part.trimmed();
    if (item.isEmpty()) continue;
    TGClass_DictionaryCode* code =
        TheDic && TheDic->Codes() ? TheDic->Codes()->SEARCH_SearchCode(item, false) : nullptr;
    // An unknown code is listed under its own text with a null pointer, like the unknown codes in
    // the built-in translation.
    auto* line = new QListWidgetItem(code ? code->TranslationInputLong() : item);
    SetItemCode(line, code);
    LBMultiLong->addItem(line);
  }
}

void TDlgSearchCode::ButtonOKClick() {
  if (MultiLongSearch()) {
    // The result is put together from the stored code pointers, because the lines show long texts.
    // An empty list is accepted as well and gives an empty result, which lets the user empty the
    // field.
    QStringList codes;
    for (int i = 0; i < LBMultiLong->count(); ++i)
      if (const auto* code = static_cast<TGClass_DictionaryCode*>(ItemCode(LBMultiLong->item(i))))
        codes << code->Code();
    ResString = codes.join(QLatin1Char(','));
    accept();
    return;
  }
  // For a single choice the dialog stays open when the tree selection is not a code or the list
  // has no current row.
  if (TreeShown() ? GetTreeViewCode() != nullptr : LBKlar->currentItem() != nullptr) accept();
}

// With multiple choice a double click adds the entry to the choice and leaves the dialog open;
// otherwise it applies the entry and closes.
void TDlgSearchCode::LBKlarDblClick() {
  if (MultiLongSearch())
    BtPlusClick();
  else
    ButtonOKClick();
}

void TDlgSearchCode::TreeDblClick() {
  // A double click on a class node must not add or apply anything.
  if (!GetTreeViewCode()) return;
  LBKlarDblClick();
}

void TDlgSearchCode::TreeSelectionChanged() {
  if (FInSetup) return;
  ShowRes();
}

void TDlgSearchCode::LBKlarMouseMove(int ARow) {
  // Without a tree there is no path to show. Moves within the same row are skipped, so the tree is
  // searched only when the row changes.
  if (!CanShowTree() || ARow == LastHintIndex) return;
  LastHintIndex = ARow;
  QToolTip::hideText();
  const TGClass_DictionaryCode* code = GetCodeOfListItem(LBKlar->item(ARow));
  LBKlar->setToolTip(code ? TreePathHint(code->Code()) : QString());
}

// Looks the code up in the tree and lists its ancestors from the root down, one per line; an empty
// string results when the code is not in the tree.
QString TDlgSearchCode::TreePathHint(const QString& ACode) const {
  for (QTreeWidgetItem* item : AllViewItems(DictionaryView)) {
    const TGClass_DictionaryTreeNode* node = TreeNodeOf(item);
    if (!node || node->NodeType() != dicttn_code || item->text(0) != ACode) continue;
    QList<QTreeWidgetItem*> path;
    for (QTreeWidgetItem* p = item; p; p = p->parent()) path.prepend(p);
    QStringList lines;
    for (int level = 0; level < path.size(); ++level) {
      QString line = path[level]->text(0);
      if (level > 0) {
        // Three blanks per level, with the second column behind a dash: code G with text Gravel on
        // level 1 becomes "   G - Gravel". The root line shows its first column alone.
        line = QString(level * 3, QLatin1Char(' ')) + line;
        if (!path[level]->text(1).isEmpty()) line += QStringLiteral(" - ") + path[level]->text(1);
      }
      lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
  }
  return {};
}

bool TDlgSearchCode::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == LBKlar->viewport() && Event->type() == QEvent::MouseMove) {
    const QListWidgetItem* item = LBKlar->itemAt(static_cast<QMouseEvent*>(Event)->position().toPoint());
    // Row -1 stands for the empty area below the lines and clears the hint.
    LBKlarMouseMove(item ? LBKlar->row(item) : -1);
  } else if (Watched == lbl_Link && Event->type() == QEvent::MouseButtonRelease) {
    lbl_LinkClick();
    // The release on the link is used up here, whereas mouse moves over the list are passed on to
    // the normal handling.
    return true;
  }
  return TQuarloDlgForm::eventFilter(Watched, Event);
}

int TDlgSearchCode::SearchModeFromRadios() const { return RBCode->isChecked() ? 1 : RBNorm->isChecked() ? 2 : 0; }

void TDlgSearchCode::LBEditChange() {
  if (SetupGuard()) return;
  // After filtering, the same row number can belong to another code, so the remembered hint row no
  // longer counts.
  LastHintIndex = -1;
  BauListAuf();
}

void TDlgSearchCode::CBFullClick() {
  if (SetupGuard()) return;
  // Set before the rebuild, because the tree filter called from BauListAuf reads it.
  DicSearchFullText = CBFull->isChecked();
  BauListAuf();
}

void TDlgSearchCode::CBAllClick() {
  if (SetupGuard()) return;
  // A regenerated tree is unfiltered. BauListAuf therefore comes last, applying the search text to
  // the new tree and refilling the list from the new query.
  if (CanShowTree()) GenerateTree();
  GenerateList();
  BauListAuf();
}

void TDlgSearchCode::RBKlarClick() {
  if (SetupGuard()) return;
  // Read before the rebuild, which clears FResCode; afterwards the same code is looked for in the
  // new list, where it may stand in another row under another text.
  const QString previous = FResCode ? FResCode->Code() : QString();
  DicSearchListMode = SearchModeFromRadios();
  BauListAuf();
  if (!previous.isEmpty()) SetListIndexByCode(previous);
}

void TDlgSearchCode::RBAnsichtCklick() {
  if (SetupGuard()) return;
  SwitchAnsichten(RBTree->isChecked());
}

void TDlgSearchCode::BtPlusClick() {
  // Both values come from the last ShowRes, so the button adds whatever is selected in the view
  // shown.
  if (!FResCode || ResString.isEmpty()) return;
  // Only dictionaries that ask for unique codes refuse a repeated one. The code pointers are
  // compared, so a different spelling of the line makes no difference.
  if (TheDic && TheDic->Description() && TheDic->Description()->UniqueCodeInput())
    for (int i = 0; i < LBMultiLong->count(); ++i)
      if (ItemCode(LBMultiLong->item(i)) == FResCode) {
        ShowMessageText(ResStrFmt(QX_CodeTwice, {ResString}), ResStr(QX_Note), mtInformation);
        return;
      }
  auto* line = new QListWidgetItem(ResString);
  SetItemCode(line, FResCode);
  LBMultiLong->addItem(line);
}

void TDlgSearchCode::BtMinClick() {
  // takeItem only detaches the line from the list and hands over its ownership, so it has to be
  // deleted here.
  if (QListWidgetItem* line = LBMultiLong->currentItem()) delete LBMultiLong->takeItem(LBMultiLong->row(line));
}

void TDlgSearchCode::LBMultiLongClick() {
  const QListWidgetItem* line = LBMultiLong->currentItem();
  if (!line || !TheDic || !TheDic->Codes()) return;
  // The line shows the long input text, so the code is found again through it and then selected in
  // whichever view is open. If the search text has filtered it out of the list, the selection
  // there does not move.
  const TGClass_DictionaryCode* code = TheDic->Codes()->SEARCH_CodeByInputLong(line->text());
  if (!code) return;
  if (TreeShown())
    SelectTreeNodeByCode(code->Code());
  else
    SetListIndexByCode(code->Code());
}

void TDlgSearchCode::lbl_LinkClick() {
  if (!FLink.isEmpty()) QuarloDialogs().OpenUrl(QUrl(FLink, QUrl::StrictMode));
}

void TDlgSearchCode::SetHelpCtrlClassMode(bool AOn) {
  if (!AOn) return;
  // Stays set on purpose for the rest of the dialog's life: otherwise a change of the current row
  // would run ShowRes and overwrite the sample texts below.
  FInSetup = true;
  LBKlar->clear();
  for (int i = 1; i <= 8; ++i) LBKlar->addItem(ResStr(QX_HelpDemoText) + QLatin1Char(' ') + QString::number(i));
  RBKlar->setChecked(true);
  PN1->setVisible(true);
  LabelCode->setText(QStringLiteral("CODE2"));
  LabelKlar->setText(ResStr(QX_HelpDemoText) + QStringLiteral(" 2"));
  ResLabel->setText(QStringLiteral("CODE1"));
  DinLabel->setText(QStringLiteral("N1"));
}

// ---------------------------------------------------------------------------------------

bool ExecuteSearchCodeDialog(TGClass_Dictionary* ADictionary, const QString& ACodes, const QString& ATranslation,
                             TDictionaryQueryHelper* AQueryHelper, QString& AResult,
                             TGClass_DictionaryCode*& AResultCode) {
  TDlgSearchCode dialog;
  dialog.MoveToParentCenter();
  dialog.TheDic = ADictionary;
  dialog.TheCodes = ACodes;
  dialog.TheTranslation = ATranslation;
  dialog.QueryHelper = AQueryHelper;
  // Must follow the assignments above, since it fills the list, the tree and the labels from these
  // fields.
  dialog.FormActivate();
  const bool ok = RunQuarloModal(dialog) == QDialog::Accepted;
  // Both results are copied out after a cancelled run too, so callers must go by the return value
  // before using them.
  AResult = dialog.ResString;
  AResultCode = dialog.FResCode;
  return ok;
}

bool SearchDictionaryCode(TGClass_Dictionary* ADictionary, TDictionaryQueryHelper& AQueryHelper) {
  TDictionaryQueryHelper& h = AQueryHelper;
  h.QK_MultiChanged = false;
  // The field type decides the options: the three TVQK types want long texts, and the multiple one
  // may also collect several. The options are added to the caller's helper and remain there.
  if (h.InpFldType == TVQK_Single || h.InpFldType == TVQK_SingleNorm || h.InpFldType == TVQK_Multi)
    h.SIDOptions |= sido_GetLong;
  if (h.InpFldType == TVQK_Multi) h.SIDOptions |= sido_EditMultiLong;
  const bool getLong = h.SIDOptions & sido_GetLong;
  auto translate = [&](const QString& codes) {
    return ADictionary ? DictionarySearchContext().TranslateCodes(*ADictionary, codes, h) : QString();
  };
  QString codes, translation;
  if (getLong) {
    // With long texts FieldData holds the codes and EditText their translation. In the other case
    // the edit text itself is the codes and the translation has to be worked out.
    codes = h.FieldData;
    translation = TrimRight(h.EditText);
    // This field type stores the text of a standard, which is turned into its code first so that
    // the dialog can find and select it. If no code matches, the stored text is passed on.
    if (h.InpFldType == TVQK_SingleNorm && ADictionary && ADictionary->Codes())
      if (const TGClass_DictionaryCode* code = ADictionary->Codes()->SEARCH_SearchCodeByDefaultNormText(h.FieldData)) {
        codes = code->Code();
        translation = code->DefaultLong();
      }
  } else {
    codes = TrimRight(h.EditText);
    translation = translate(codes);
  }
  QString result;
  TGClass_DictionaryCode* resultCode = nullptr;
  // After a cancel, EditText, FieldData and the caret keep their values.
  if (!ExecuteSearchCodeDialog(ADictionary, codes, translation, &h, result, resultCode)) return false;
  h.SingleResult = result;
  switch (h.InpFldType) {
    case TVQC_Single:
    case TVQK_Single:
    case TVQK_SingleNorm:
      h.EditText = result;
      // A TVQC_Single field stores just what it shows. The other two show the text and store the
      // code, such as "Sand" and "S"; without a code they store an empty string.
      h.FieldData = h.InpFldType == TVQC_Single ? result : resultCode ? resultCode->Code() : QString();
      h.EditSelStart = int(h.EditText.size());
      h.EditSelLength = 0;
      break;
    default:
      if (getLong) {
        // The dialog returns the complete new list of codes here, so it replaces the old data and
        // the visible text is translated anew.
        h.FieldData = result;
        h.QK_MultiChanged = true;
        h.EditText = translate(result);
      } else {
        TCodeEditState state{h.EditText, h.EditSelStart, h.EditSelLength};
        const TGClass_DictionaryDescription* description = ADictionary ? ADictionary->Description() : nullptr;
        // A null delimiter makes InsertDictionaryResult join without a separator; this applies to
        // SEP3 dictionaries and when there is no description.
        const QChar delimiter = description && !description->IsSEP3() ? description->Dic_CutDef : QChar();
        InsertDictionaryResult(state, result, delimiter);
        h.EditText = state.EditText;
        h.EditSelStart = state.EditSelStart;
        h.EditSelLength = 0;
        h.FieldData = h.EditText;
      }
  }
  return true;
}

bool SearchDictionaryCodeSimple(TGClass_Dictionary* ADictionary, const QString& ACodes, TSIDOptions AOptions,
                                QString& AResult) {
  // A temporary helper carries just the options. No translation is passed, so LabelKlar stays
  // empty, and the code pointer the dialog returns is not handed on.
  TDictionaryQueryHelper helper;
  helper.SIDOptions = AOptions;
  TGClass_DictionaryCode* code = nullptr;
  return ExecuteSearchCodeDialog(ADictionary, ACodes, QString(), &helper, AResult, code);
}
