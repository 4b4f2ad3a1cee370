/*
 * Shows the help topics in one modeless window: index, full-text search and topic tree on the
 * left, the topic's picture and text on the right. Index, search hits, history, links and chapter
 * printing all jump through TryGoToHelpID, which selects a tree node; the tree's change event then
 * runs HelpTVChange, which loads the topic and writes the history. AddToHistory,
 * ShowFullTextResults and InPrintChapter steer that event and must be set before the selection
 * changes. The topics come from HelpFiles and point to the tree's nodes through HelpNode, so the
 * functions at the end keep a single window alive.
 */
#include "help/Dlg_QuarloHelp.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "base/SysErrors.h"
#include "config/TG_QuarloConfig.h"
#include "gui/graphics/TG_RichEditManager.h"
#include "help/QuarloHelper.h"
#include "ui/Quarlo.TreeWidth.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloImages.h"

namespace {
// The pointer turns null by itself when the window is deleted, so the functions at the end can
// test it at any time.
QPointer<TDlg_QuarloHelp> g_window;

// The topic is stored in the item's user data as a void pointer. A null item, or an item without
// such data, gives nullptr.
TG_QuarloHelp* TopicOf(QTreeWidgetItem* Item) {
  return Item ? static_cast<TG_QuarloHelp*>(Item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// Null while no help files are loaded; callers test it before they use the tree or the index.
TG_QuarloHelp* Root() { return HelpFiles ? HelpFiles->HelpRoot() : nullptr; }

// A text that already ends in a colon is left alone, so a translation may bring its own.
QString WithColon(quint16 ID) {
  QString s = ResStr(ID);
  return s.endsWith(u':') ? s : s + u':';
}

template <class T>
T* Named(T* W, const char* Name) {
  W->setObjectName(QLatin1String(Name));
  return W;
}

// The paint box of the control picture.
class TClassImageBox : public QWidget {
 public:
  // The owner is both the first parent and the source of the picture; FormCreate moves the box
  // into its panel afterwards.
  explicit TClassImageBox(TDlg_QuarloHelp* Owner) : QWidget(Owner), FOwner(Owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    const QImage& image = FOwner->CurrentClassImage;
    if (image.isNull()) return;
    // The picture is scaled up or down to fit, starting at the top left, and drawn inside a
    // highlight-coloured border of 4 pixels. A picture of 200 x 100 in a box of 400 x 300 gives a
    // frame of 400 x 200 and a drawn picture of 392 x 192.
    const QSize fitted = image.size().scaled(rect().size(), Qt::KeepAspectRatio);
    QRect r(QPoint(0, 0), fitted);
    QPainter p(this);
    p.fillRect(r, palette().color(QPalette::Highlight));
    r.adjust(4, 4, -4, -4);
    // In a box of 8 pixels or less the border uses up the whole area and no room is left for the
    // picture.
    if (r.isValid()) p.drawImage(r, image);
  }

 private:
  TDlg_QuarloHelp* FOwner;
};

// The column of a list as wide as its widest entry, and never narrower than the list.
void FitListColumn(QTreeWidget* AList) {
  // The fit to the contents must come first, because the next line reads the width it produced.
  // Call this again after each refill of the list.
  AList->resizeColumnToContents(0);
  AList->setColumnWidth(0, std::max(AList->columnWidth(0), AList->viewport()->width()));
}

}  // namespace

TDlg_QuarloHelp::TDlg_QuarloHelp(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("Dlg_QuarloHelp"));
  // Closing only hides the window. It is freed by ShowQuarloHelp, which replaces it, or by
  // FreeQuarloHelpWindow.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowFlag(Qt::Window);
  setModal(false);
  FormCreate();
}

TDlg_QuarloHelp::~TDlg_QuarloHelp() {
  // FormDestroy: the picture goes with the window, and the nodes of the tree with it.
  CurrentClassImage = QImage();
  // The topics outlive the window while the tree items die with it, so a HelpNode left set would
  // point to a deleted item.
  if (TG_QuarloHelp* root = Root()) root->ClearHelpNodes();
}

// Builds the controls, then sets captions and geometry, connects the events and fills the tree
// last. SetControlStatus at the end touches the buttons, the search field and the history, so it
// needs all of them to exist.
void TDlg_QuarloHelp::FormCreate() {
  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);

  // Tool bar.
  TopPanel = Named(new QFrame(this), "TopPanel");
  auto* top = new QHBoxLayout(TopPanel);
  top->setContentsMargins(4, 4, 4, 4);
  btn_Prev = Named(new TQuarloButton(TopPanel), "btn_Prev");
  btn_Next = Named(new TQuarloButton(TopPanel), "btn_Next");
  btn_ThemeHist = Named(new TQuarloButton(TopPanel), "btn_ThemeHist");
  btn_Print = Named(new TQuarloButton(TopPanel), "btn_Print");
  btn_Update = Named(new TQuarloButton(TopPanel), "btn_Update");
  btn_Close = Named(new TQuarloButton(TopPanel), "btn_Close");
  for (TQuarloButton* b : {btn_Prev, btn_Next, btn_ThemeHist, btn_Print, btn_Update}) top->addWidget(b);
  top->addStretch();
  top->addWidget(btn_Close);
  main->addWidget(TopPanel);
  MenuThemeHist = Named(new QMenu(this), "MenuThemeHist");

  HorSplitter = Named(new QSplitter(Qt::Horizontal, this), "HorSplitter");
  main->addWidget(HorSplitter, 1);

  // Left: search pages over the tree.
  LeftPanel = Named(new QWidget(HorSplitter), "LeftPanel");
  auto* left = new QVBoxLayout(LeftPanel);
  left->setContentsMargins(0, 0, 0, 0);
  SerachSplitter = Named(new QSplitter(Qt::Vertical, LeftPanel), "SerachSplitter");
  left->addWidget(SerachSplitter);
  PNSearch = Named(new QWidget(SerachSplitter), "PNSearch");
  auto* search = new QVBoxLayout(PNSearch);
  search->setContentsMargins(0, 0, 0, 0);
  PageControl = Named(new QTabWidget(PNSearch), "PageControl");
  search->addWidget(PageControl);
  // The two pages are created without a parent; addTab below hands them to the page control.
  PageSearchTheme = Named(new QWidget, "PageSearchTheme");
  {
    auto* l = new QVBoxLayout(PageSearchTheme);
    auto* row = new QHBoxLayout;
    LBSearch1 = Named(new TQuarloLabel(PageSearchTheme), "LBSearch1");
    EDSearchIndex = Named(new QLineEdit(PageSearchTheme), "EDSearchIndex");
    row->addWidget(LBSearch1);
    row->addWidget(EDSearchIndex, 1);
    l->addLayout(row);
    LVIndex = Named(new TQuarloListView(PageSearchTheme), "LVIndex");
    l->addWidget(LVIndex, 1);
  }
  PageSearchRTF = Named(new QWidget, "PageSearchRTF");
  {
    auto* l = new QVBoxLayout(PageSearchRTF);
    auto* row = new QHBoxLayout;
    LBSearch2 = Named(new TQuarloLabel(PageSearchRTF), "LBSearch2");
    EdSearchRTF = Named(new QLineEdit(PageSearchRTF), "EdSearchRTF");
    BTSearchRTFStart = Named(new TQuarloButton(PageSearchRTF), "BTSearchRTFStart");
    row->addWidget(LBSearch2);
    row->addWidget(EdSearchRTF, 1);
    row->addWidget(BTSearchRTFStart);
    l->addLayout(row);
    FullTextProg = Named(new QProgressBar(PageSearchRTF), "FullTextProg");
    FullTextProg->setTextVisible(false);
    FullTextProg->setMaximumHeight(8);
    l->addWidget(FullTextProg);
    LVRTF = Named(new TQuarloListView(PageSearchRTF), "LVRTF");
    l->addWidget(LVRTF, 1);
  }
  PageControl->addTab(PageSearchTheme, ResStr(3337));
  PageControl->addTab(PageSearchRTF, ResStr(2611));
  auto* treePanel = Named(new QWidget(SerachSplitter), "PNTreeView");
  auto* tl = new QVBoxLayout(treePanel);
  tl->setContentsMargins(0, 0, 0, 0);
  HelpTV = Named(new TQuarloTreeView(treePanel), "HelpTV");
  HelpTV->setHeaderHidden(true);
  tl->addWidget(HelpTV);

  // Right: picture and document.
  RightPanel = Named(new QWidget(HorSplitter), "RightPanel");
  auto* right = new QVBoxLayout(RightPanel);
  right->setContentsMargins(0, 0, 0, 0);
  ImageSplitter = Named(new QSplitter(Qt::Vertical, RightPanel), "ImageSplitter");
  right->addWidget(ImageSplitter);
  CtlClassPanel = Named(new QFrame(ImageSplitter), "CtlClassPanel");
  auto* cl = new QVBoxLayout(CtlClassPanel);
  cl->setContentsMargins(4, 4, 4, 4);
  ClassImageBox = Named(new TClassImageBox(this), "ClassImageBox");
  // Only the parent changes here; the box keeps its FOwner pointer to the window, whose
  // CurrentClassImage it paints.
  ClassImageBox->setParent(CtlClassPanel);
  cl->addWidget(ClassImageBox);
  REPanel = Named(new QWidget(ImageSplitter), "REPanel");
  auto* rl = new QVBoxLayout(REPanel);
  rl->setContentsMargins(0, 0, 0, 0);
  FdxREC = Named(new QTextBrowser(REPanel), "dxRichEditControl11");
  FdxREC->setReadOnly(true);
  // The browser must not follow links itself: their addresses are topic numbers, which LinkClick
  // turns into a jump in the tree.
  FdxREC->setOpenLinks(false);
  FdxREC->setFrameShape(QFrame::NoFrame);
  FdxREC->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  FdxREC->setFont(font);
  // btn_PrintClick sets this margin to 0 for printing and puts the same 15 back, so both places
  // must be changed together.
  FdxREC->document()->setDocumentMargin(15);
  rl->addWidget(FdxREC);
  ImageSplitter->setStretchFactor(1, 1);
  // The picture panel stays closed until PlaceClassImage finds a picture to show.
  CtlClassPanel->hide();

  for (TQuarloListView* list : {LVIndex, LVRTF}) {
    list->setColumnCount(1);
    list->setHeaderHidden(true);
    // Every entry is shown whole (topics of the same name differ only in the brackets after
    // it, which a cut in the middle or at the end could hide): the column is as wide as the
    // widest entry and the list scrolls sideways.
    list->header()->setStretchLastSection(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setTextElideMode(Qt::ElideNone);
  }

  // Captions and images.
  setWindowTitle(ResStr(3297));
  LBSearch1->setText(WithColon(3338));
  LBSearch2->setText(WithColon(3338));
  btn_ThemeHist->setText(ResStr(3339));
  btn_Close->setText(ResStr(3340));
  btn_Print->setText(ResStr(1704));
  btn_Update->setText(ResStr(2387));
  BTSearchRTFStart->setText(ResStr(2367));
  PageControl->setCurrentIndex(0);
  // Without the image list the buttons keep their captions only.
  if (PropertyImages) {
    HelpTV->setIconSize(QSize(16, 16));
    btn_Prev->SetQuarloImage(557);
    btn_Next->SetQuarloImage(558);
    btn_Print->SetQuarloImage(195);
    btn_Close->SetQuarloImage(256);
    btn_Update->SetQuarloImage(360);
  }

  // Geometry.
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1280, 1024);
  // On a screen of 1920 x 1080 the window becomes 1880 x 1040; on a very small one it stays at
  // least 400 x 300.
  setGeometry(20, 15, std::max(400, screen.width() - 40), std::max(300, screen.height() - 40));
  HorSplitter->setSizes({width() / 3, width() - width() / 3});
  SerachSplitter->setSizes({height() / 2, height() / 2});

  // Events.
  HelpTV->OnChange = [this](QTreeWidgetItem* Node) { HelpTVChange(Node); };
  QuarloConnect(EDSearchIndex, &QLineEdit::textChanged, this, [this] { EDSearchIndexChange(); });
  QuarloConnect(LVIndex, &QTreeWidget::itemClicked, this, [this] { LVIndexClick(); });
  QuarloConnect(EdSearchRTF, &QLineEdit::textChanged, this, [this] { EdSearchRTFChange(); });
  QuarloConnect(BTSearchRTFStart, &QPushButton::clicked, this, [this] { BTSearchRTFStartClick(); });
  QuarloConnect(LVRTF, &QTreeWidget::itemClicked, this, [this] { LVRTFClick(); });
  QuarloConnect(btn_Prev, &QPushButton::clicked, this, [this] { btn_PrevClick(); });
  QuarloConnect(btn_Next, &QPushButton::clicked, this, [this] { btn_NextClick(); });
  QuarloConnect(btn_ThemeHist, &QPushButton::clicked, this, [this] { btn_ThemeHistClick(); });
  QuarloConnect(btn_Close, &QPushButton::clicked, this, [this] { btn_CloseClick(); });
  QuarloConnect(btn_Print, &QPushButton::clicked, this, [this] { btn_PrintClick(); });
  QuarloConnect(btn_Update, &QPushButton::clicked, this, [this] { btn_UpdateClick(); });
  QuarloConnect(MenuThemeHist, &QMenu::aboutToShow, this, [this] { MenuThemeHistPopup(); });
  QuarloConnect(FdxREC, &QTextBrowser::anchorClicked, this, [this](const QUrl& Link) { LinkClick(Link); });
  // A link without an address (a topic the tree does not show) is clicked too.
  FdxREC->viewport()->installEventFilter(this);
  QuarloConnect(HelpTV, &QTreeWidget::itemExpanded, this, [this] { FitTreeWidth(); });
  QuarloConnect(HelpTV, &QTreeWidget::itemCollapsed, this, [this] { FitTreeWidth(); });
  QuarloConnect(HorSplitter, &QSplitter::splitterMoved, this, [this] {
    // FitTreeWidth raises FFittingTree around its own change, so only a move by the user counts
    // here. From then on FitTreeWidth leaves the width alone.
    if (!FFittingTree) FTreeWidthByUser = true;
  });
  // A drag within the limits is remembered in FPanelSize; one outside them is undone by setting
  // the splitter back to the last remembered size.
  QuarloConnect(ImageSplitter, &QSplitter::splitterMoved, this, [this](int Pos, int) {
    if (ImageSplitterCanResize(Pos)) {
      FPanelSize = Pos;
      return;
    }
    const int total = ImageSplitter->orientation() == Qt::Horizontal ? ImageSplitter->width() : ImageSplitter->height();
    ImageSplitter->setSizes({FPanelSize, std::max(0, total - FPanelSize)});
  });

  // The tree and the index.
  if (TG_QuarloHelp* root = Root()) {
    // Clears node pointers of an earlier tree before CreateTree builds the nodes of this one.
    root->ClearHelpNodes();
    root->CreateTree(HelpTV, nullptr, -1, -1);
    root->ListViewFill(LVIndex, QString());
    FitListColumn(LVIndex);
  }
  SetControlStatus();
}

int TDlg_QuarloHelp::TreeWidthNeeded() const { return TreeLabelsWidth(HelpTV, true); }

// Makes the tree as wide as its labels need, within limits. It runs after each expand, collapse
// and resize, and stops working once the user has moved the splitter.
void TDlg_QuarloHelp::FitTreeWidth() {
  if (FTreeWidthByUser || HelpTV->topLevelItemCount() == 0) return;
  const QList<int> sizes = HorSplitter->sizes();
  if (sizes.size() != 2) return;
  const int total = sizes[0] + sizes[1];
  // The upper limit is a third of the window but never below TreeFloorWidth, because std::clamp
  // requires its lower bound not to exceed the upper one. In a window 1800 wide, labels that need
  // 750 get 600 if the floor is smaller than that; the outer min keeps the tree within the
  // splitter.
  const int tree = std::min(std::clamp(TreeWidthNeeded(), TreeFloorWidth, std::max(TreeFloorWidth, width() / 3)), total);
  if (tree == sizes[0]) return;
  FFittingTree = true;
  HorSplitter->setSizes({tree, total - tree});
  FFittingTree = false;
}

// For a picture 184 pixels high PlaceClassImage sets MaxSplitterSize to 200, so sizes from 66 to
// 200 are accepted.
bool TDlg_QuarloHelp::ImageSplitterCanResize(int NewSize) const {
  return NewSize <= MaxSplitterSize && NewSize >= MaxSplitterSize / 3;
}

TG_QuarloHelp* TDlg_QuarloHelp::SelectedTopic() const { return TopicOf(HelpTV->SelectedNode()); }

// Opens the window on a topic: empties the text, collapses the tree and opens just the branch that
// leads to the topic.
void TDlg_QuarloHelp::ShowHelp(int HelpClassID) {
  TG_QuarloHelp::ClearRichEditControl(FdxREC);
  if (QTreeWidgetItem* first = HelpTV->topLevelItem(0)) {
    // Children are collapsed before their parent, so a branch opened later does not show old
    // expanded levels below it.
    std::function<void(QTreeWidgetItem*)> collapse = [&](QTreeWidgetItem* n) {
      for (int i = 0; i < n->childCount(); ++i) collapse(n->child(i));
      n->setExpanded(false);
    };
    collapse(first);
  }
  TG_QuarloHelp* root = Root();
  TG_QuarloHelp* topic = root ? root->FindHelpClassByID(HelpClassID) : nullptr;
  // An unknown ID falls back to the first node of the tree.
  QTreeWidgetItem* node = topic ? topic->HelpNode : HelpTV->topLevelItem(0);
  if (node) {
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) p->setExpanded(true);
    node->setExpanded(true);
    FitTreeWidth();
    AddToHistory = true;
    // Selecting the node that is already current raises no change event, and the text was emptied
    // above, so the topic is loaded by a direct call.
    if (HelpTV->currentItem() == node && node->isSelected()) {
      HelpTVChange(node);
    } else {
      HelpTV->setCurrentItem(node);
      node->setSelected(true);
    }
  }
  HelpTV->setFocus();
}

// The history wish travels in AddToHistory because the topic is loaded by the tree's event, which
// has no such parameter; HelpTVChange uses it and sets it back to true. An unknown ID or a topic
// without a node returns before the flag or the selection is touched.
void TDlg_QuarloHelp::TryGoToHelpID(int NewHelpID, bool AddHistory) {
  TG_QuarloHelp* root = Root();
  TG_QuarloHelp* topic = root ? root->FindHelpClassByID(NewHelpID) : nullptr;
  if (!topic || !topic->HelpNode) return;
  AddToHistory = AddHistory;
  // As in ShowHelp, a node that is already selected has to be reloaded by hand.
  if (HelpTV->currentItem() == topic->HelpNode && topic->HelpNode->isSelected()) {
    HelpTVChange(topic->HelpNode);
  } else {
    HelpTV->setCurrentItem(topic->HelpNode);
    topic->HelpNode->setSelected(true);
  }
}

// Sizes the picture panel for the current picture: beside the text when the picture is taller than
// wide, otherwise above it. Without a picture the panel is hidden and the limits stay as they
// were.
void TDlg_QuarloHelp::PlaceClassImage() {
  if (CurrentClassImage.isNull()) {
    CtlClassPanel->hide();
    return;
  }
  const bool narrow = CurrentClassImage.width() < CurrentClassImage.height();
  ImageSplitter->setOrientation(narrow ? Qt::Horizontal : Qt::Vertical);
  const int total = narrow ? RightPanel->width() : RightPanel->height();
  // The 16 pixels are the panel's layout margins and the border painted by the image box, 4 on
  // each side for both. A picture 184 high asks for 200 and so appears at about its own size.
  int size = (narrow ? CurrentClassImage.width() : CurrentClassImage.height()) + 16;
  // The limit is taken before the size is cut to half the space. A picture 600 high in a panel of
  // 1000 starts at 500, and the user can still drag it open to 616.
  MaxSplitterSize = size;
  if (size > total / 2) size = total / 2;
  FPanelSize = size;
  // While a chapter is printed topics follow each other quickly, and the panel stays closed
  // throughout.
  CtlClassPanel->setVisible(!InPrintChapter);
  ImageSplitter->setSizes({size, std::max(0, total - size)});
}

// The single place where a topic is put on screen. A node without a topic leaves the display and
// the flags unchanged.
void TDlg_QuarloHelp::HelpTVChange(QTreeWidgetItem* Node) {
  TG_QuarloHelp* topic = TopicOf(Node);
  if (!topic) return;
  CurrentClassImage = topic->GetControlClassImage();
  PlaceClassImage();
  ClassImageBox->update();
  // The order matters: the document is loaded first, then its links are converted, then the search
  // hits are marked in the finished text. Loading later would discard both changes.
  topic->RTFGetDocument(FdxREC);
  TG_QuarloHelp::RTFReplaceQuarloHelpLinks(FdxREC, false);
  if (ShowFullTextResults) TG_QuarloHelp::RTFShowFullTextResults(FdxREC, EdSearchRTF->text().trimmed());
  if (AddToHistory && HelpFiles) HelpFiles->HelpHistory().AddEntry(topic->HelpClassID, topic->HelpClassName());
  // The flag holds for one change only, so the user's next click in the tree is recorded again.
  AddToHistory = true;
  // Comes after AddEntry, because the new entry decides which history buttons are enabled.
  SetControlStatus();
}

// Brings the buttons in line with the history and the search text. Called after each topic change
// and whenever the full-text field is edited.
void TDlg_QuarloHelp::SetControlStatus() {
  QString hint;
  TG_QuarloHelpHistory* history = HelpFiles ? &HelpFiles->HelpHistory() : nullptr;
  btn_Prev->setEnabled(history && history->CanGoPrev(hint));
  btn_Prev->setToolTip(hint);
  // The same string serves both buttons; without clearing it, the hint for going back could stay
  // on the button for going forward.
  hint.clear();
  btn_Next->setEnabled(history && history->CanGoNext(hint));
  btn_Next->setToolTip(hint);
  BTSearchRTFStart->setEnabled(!EdSearchRTF->text().isEmpty());
  // The menu leaves out the last entry, so with a single entry it would be empty.
  btn_ThemeHist->setEnabled(history && history->Count() > 1);
}

void TDlg_QuarloHelp::HandleActiveMethodSubForms(bool) {
  // The controller keeps no method form; nothing to hide or show.
}

void TDlg_QuarloHelp::EDSearchIndexChange() {
  if (TG_QuarloHelp* root = Root()) root->ListViewFill(LVIndex, EDSearchIndex->text().trimmed());
  // The entries have changed with the filter, and with them the widest one.
  FitListColumn(LVIndex);
}

void TDlg_QuarloHelp::LVIndexClick() {
  if (TG_QuarloHelp* topic = TopicOf(LVIndex->currentItem())) TryGoToHelpID(topic->HelpClassID, true);
}

// Hits of an earlier search no longer belong to the edited text and are removed. Enter then starts
// the new search through the default button.
void TDlg_QuarloHelp::EdSearchRTFChange() {
  LVRTF->clear();
  SetControlStatus();
  if (BTSearchRTFStart->isEnabled()) BTSearchRTFStart->setDefault(true);
}

// One button starts and cancels. A click that arrives during a search only raises
// ActionCancelRequested and returns; otherwise a second search would start inside the first.
void TDlg_QuarloHelp::BTSearchRTFStartClick() {
  if (InFullTextSearch) {
    ActionCancelRequested = true;
    return;
  }
  const QString text = EdSearchRTF->text().trimmed();
  TG_QuarloHelp* root = Root();
  // A text of blanks enables the button, since SetControlStatus looks at the untrimmed text, but
  // it ends here.
  if (text.isEmpty() || !root) return;
  ActionCancelRequested = false;
  BTSearchRTFStart->setText(ResStr(3341));
  InFullTextSearch = true;
  // The destructor restores caption and flag on every way out: hits, no hits or an exception.
  struct TEnd {
    TDlg_QuarloHelp* W;
    ~TEnd() {
      W->BTSearchRTFStart->setText(ResStr(2367));
      W->InFullTextSearch = false;
    }
  } end{this};
  // The search is given the viewer itself to work in, so it is hidden meanwhile and emptied
  // afterwards. The picture panel opens again with the next topic that has a picture.
  CtlClassPanel->hide();
  FdxREC->hide();
  try {
    root->ListViewSearchRTF(FdxREC, LVRTF, text, FullTextProg);
  } catch (...) {
    TG_QuarloHelp::ClearRichEditControl(FdxREC);
    FdxREC->show();
    throw;
  }
  TG_QuarloHelp::ClearRichEditControl(FdxREC);
  FdxREC->show();
  FitListColumn(LVRTF);
  // With no hits the message is written into the emptied viewer and no topic is selected.
  if (LVRTF->topLevelItemCount() == 0) {
    QTextCursor cursor(FdxREC->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(ResStrFmt(3342, {text}));
    return;
  }
  LVRTF->setCurrentItem(LVRTF->topLevelItem(0));
  if (isVisible()) LVRTF->setFocus();
  // Setting the current item raises no click, so the first hit is opened by a direct call.
  LVRTFClick();
}

// HelpTVChange runs inside TryGoToHelpID, so the flag needs to be set only for the length of this
// call. The guard resets it even after an exception, and later topics appear without marks.
void TDlg_QuarloHelp::LVRTFClick() {
  ShowFullTextResults = true;
  struct TClear {
    bool& Flag;
    ~TClear() { Flag = false; }
  } clear{ShowFullTextResults};
  if (TG_QuarloHelp* topic = TopicOf(LVRTF->currentItem())) TryGoToHelpID(topic->HelpClassID, true);
}

void TDlg_QuarloHelp::btn_PrevClick() {
  if (!HelpFiles) return;
  // GoPrev returns -1 when there is nothing to go to. The jump is not recorded, because stepping
  // through the history must not add to it.
  const qint32 id = HelpFiles->HelpHistory().GoPrev();
  if (id != -1) TryGoToHelpID(id, false);
}

void TDlg_QuarloHelp::btn_NextClick() {
  AddToHistory = false;
  if (!HelpFiles) return;
  const qint32 id = HelpFiles->HelpHistory().GoNext();
  if (id != -1) TryGoToHelpID(id, false);
}

void TDlg_QuarloHelp::btn_ThemeHistClick() {
  // The menu is still without its current entries here; aboutToShow fills it through
  // MenuThemeHistPopup.
  MenuThemeHist->popup(btn_ThemeHist->mapToGlobal(QPoint(0, btn_ThemeHist->height())));
}

void TDlg_QuarloHelp::MenuThemeHistPopup() {
  MenuThemeHist->clear();
  if (!HelpFiles) return;
  const auto& linear = HelpFiles->HelpHistory().LinearHistory();
  int n = 0;
  // Runs from the second newest entry to the oldest: with four entries the menu gets 2, 1 and 0,
  // named Hist0 to Hist2. The size is turned into an int before subtracting, so an empty history
  // gives -2 and no pass.
  for (int i = int(linear.size()) - 2; i >= 0; --i, ++n) {
    QAction* action = MenuThemeHist->addAction(linear[size_t(i)].HelpName);
    action->setObjectName(QStringLiteral("Hist%1").arg(n));
    action->setData(linear[size_t(i)].HelpID);
    // The lambda keeps a copy of the number, so it does not depend on the history list when the
    // entry is clicked.
    const int id = linear[size_t(i)].HelpID;
    QuarloConnect(action, &QAction::triggered, this, [this, id] { TryGoToHelpID(id, false); });
  }
}

void TDlg_QuarloHelp::btn_CloseClick() { hide(); }

// Changes the viewer's own document for printing, so callers must reload the topic afterwards. The
// picture goes to the end, the heading to the start and the address after everything else.
void TDlg_QuarloHelp::FormatToPrint(bool AddChapterCaption, bool AddQuarloURL) {
  QTextDocument* doc = FdxREC->document();
  // An empty document still counts one character, its closing paragraph mark, so a topic without
  // text gets no picture either.
  if (!CurrentClassImage.isNull() && doc->characterCount() > 1) {
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertBlock();
    TdxInsertImage(FdxREC).InsertImage(cursor.position(), CurrentClassImage);
  }
  if (AddChapterCaption) {
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::Start);
    QTextCharFormat format;
    format.setFont(QFont(QStringLiteral("Verdana"), 9));
    format.setForeground(QColor(101, 132, 224));
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QString heading = QStringLiteral("Quarlo - ") + ResStr(3005) + u'\n';
    if (TG_QuarloHelp* topic = SelectedTopic()) heading += topic->ExtendedHelpClassName() + u'\n';
    heading += QStringLiteral("\n\n");
    // The new block separates the heading from the topic's text; the cursor then goes back to the
    // start to write the heading in front of it.
    cursor.insertBlock(centred, format);
    cursor.movePosition(QTextCursor::Start);
    cursor.setBlockFormat(centred);
    cursor.insertText(heading, format);
  }
  if (AddQuarloURL) {
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    // Three blocks leave two empty lines between the text and the address.
    cursor.insertBlock();
    cursor.insertBlock();
    cursor.insertBlock();
    cursor.insertText(QLatin1String(QuarloWebAddress));
  }
}

void TDlg_QuarloHelp::btn_PrintClick() {
  TG_QuarloHelp* topic = SelectedTopic();
  if (!topic) return;
  TdxPrint print(FdxREC);
  FdxREC->hide();
  // The restore step reloads the selected topic, which removes the heading, picture and address
  // that FormatToPrint added. It runs after an exception too and adds no history entry.
  struct TRestore {
    TDlg_QuarloHelp* W;
    ~TRestore() {
      W->FdxREC->document()->setDocumentMargin(15);
      W->AddToHistory = false;
      if (QTreeWidgetItem* node = W->HelpTV->SelectedNode()) W->HelpTVChange(node);
      W->FdxREC->show();
    }
  } restore{this};
  // Margins in millimetres: 25 left and top, 20 right and bottom.
  print.Printer()->setPageMargins(QMarginsF(25, 25, 20, 20), QPageLayout::Millimeter);
  // The page margins set above replace the document's own margin, which would otherwise be added
  // to them.
  FdxREC->document()->setDocumentMargin(0);
  FormatToPrint(true, true);
  print.PrintRichEdit();
}

// Prints the selected topic's chapter as one document. Each topic is loaded into the hidden viewer
// through the normal jump, prepared there and copied to the end of a second, invisible editor,
// which is then printed.
void TDlg_QuarloHelp::PrintChapter() {
  TG_QuarloHelp* chapter = SelectedTopic();
  if (!chapter) return;
  // The loop moves the selection, so the number is kept to return to the chapter at the end.
  const qint32 chapterID = chapter->HelpClassID;
  FdxREC->hide();
  InPrintChapter = true;
  auto* hidden = new QTextEdit(REPanel);
  hidden->hide();
  TdxPrint print(hidden);
  print.Printer()->setPageMargins(QMarginsF(25, 25, 20, 20), QPageLayout::Millimeter);
  hidden->document()->setDocumentMargin(0);
  struct TRestore {
    TDlg_QuarloHelp* W;
    QTextEdit* Hidden;
    qint32 ChapterID;
    ~TRestore() {
      // The flag must fall before the jump back, or PlaceClassImage would keep the picture panel
      // closed.
      W->InPrintChapter = false;
      W->TryGoToHelpID(ChapterID, false);
      W->FdxREC->show();
      delete Hidden;
    }
  } restore{this, hidden, chapterID};
  QList<qint32> ids;
  chapter->GetChapterHelpClassIds(ids);
  {
    ActionCancelRequested = false;
    TProgressScope progress(1704, qint32(ids.size()) + 1, qxaOpt_AllowCancel);
    bool first = true;
    for (const qint32 id : ids) {
      // Tested before each topic; a cancelled run leaves the loop and nothing is printed, not even
      // the topics already collected.
      if (ActionCancelRequested) break;
      TG_QuarloHelp* topic = Root() ? Root()->FindHelpClassByID(id) : nullptr;
      if (!topic || !topic->HelpNode) continue;
      TryGoToHelpID(id, false);
      QCoreApplication::processEvents();
      TProgressScope::Step(topic->HelpClassName());
      // Only the first topic that is really printed gets the heading: skipped topics leave the
      // flag true.
      FormatToPrint(first, false);
      first = false;
      QTextCursor cursor(hidden->document());
      cursor.movePosition(QTextCursor::End);
      // Starts each further topic in a new paragraph, without an empty one at the top of the first
      // page.
      if (!hidden->document()->isEmpty()) cursor.insertBlock();
      cursor.insertFragment(QTextDocumentFragment(FdxREC->document()));
    }
  }
  if (!ActionCancelRequested) print.PrintRichEdit();
}

void TDlg_QuarloHelp::btn_UpdateClick() {
  if (AskMessage(ResStr(2420), ResStr(2387), MsgDlgButtons({mbYes, mbNo}), mbYes, mtConfirmation) != mrYes) return;
  // The topic is loaded again after the update, whether it succeeds or throws, so that the window
  // shows the current files.
  struct TShowAgain {
    TDlg_QuarloHelp* W;
    ~TShowAgain() {
      if (QTreeWidgetItem* node = W->HelpTV->SelectedNode()) {
        W->AddToHistory = false;
        W->HelpTVChange(node);
      }
    }
  } again{this};
  if (HelpFiles) HelpFiles->UpdateHelp();
}

// A link's address is a topic number: "42" posts a jump to topic 42, while "42a" shows the error
// box. An empty address throws, and eventFilter reports that error.
void TDlg_QuarloHelp::LinkClick(const QUrl& Link) {
  const QString address = Link.toString();
  if (address.isEmpty()) throw EConvertError(QStringLiteral("'' is not a valid integer value"));
  bool ok = false;
  const int number = address.toInt(&ok);
  if (!ok) {
    ShowMessageText(QStringLiteral("Bad link: ") + address, ResStr(3005), mtError);
    return;
  }
  // Posted instead of called, because the jump replaces the document while the browser is still
  // handling the click on it.
  PostQuarloMessage(this, AppMessage(), AM_HelpGoToTopic, number);
}

bool TDlg_QuarloHelp::event(QEvent* Event) {
  if (Event->type() == AppMessage()) {
    const auto* msg = static_cast<TQuarloWindowMessage*>(Event);
    if (msg->WParam() == AM_HelpGoToTopic) TryGoToHelpID(msg->LParam(), true);
    // Messages of this type end here, even those with another WParam.
    return true;
  }
  return TQuarloDlgForm::event(Event);
}

bool TDlg_QuarloHelp::eventFilter(QObject* Watched, QEvent* Event) {
  if (FdxREC && Watched == FdxREC->viewport() && Event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
    // The browser itself reports the links that have an address.
    const QPoint at = static_cast<QMouseEvent*>(Event)->position().toPoint();
    // The hit test counts from the top of the document and the mouse from the visible part. With
    // the text scrolled down by 300, a click at 40 means 340.
    const QPoint inDocument = at + QPoint(FdxREC->horizontalScrollBar()->value(), FdxREC->verticalScrollBar()->value());
    const int position = FdxREC->document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    if (position >= 0 && FdxREC->anchorAt(at).isEmpty()) {
      QTextCursor cursor(FdxREC->document());
      cursor.setPosition(position);
      // A cursor reports the format of the character before it, so it has to step over the clicked
      // character to read that one's format.
      cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
      const QTextCharFormat format = cursor.charFormat();
      if (format.isAnchor() && format.anchorHref().isEmpty()) {
        // The handler's error goes to the error box; it never leaves the event loop.
        try {
          LinkClick(QUrl());
        } catch (const std::exception& E) {
          if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(E);
        }
      }
    }
  }
  return TQuarloDlgForm::eventFilter(Watched, Event);
}

void TDlg_QuarloHelp::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    // Escape takes the same way as the close button and does not reach the base form.
    btn_CloseClick();
    Event->accept();
    return;
  }
  TQuarloDlgForm::keyPressEvent(Event);
}

void TDlg_QuarloHelp::resizeEvent(QResizeEvent* Event) {
  TQuarloDlgForm::resizeEvent(Event);
  FitTreeWidth();  // the third of the window moves with it
}

void TDlg_QuarloHelp::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::ActivationChange) HandleActiveMethodSubForms(!isActiveWindow());
  TQuarloDlgForm::changeEvent(Event);
}

// ---------------------------------------------------------------------------------------

TDlg_QuarloHelp* QuarloHelpWindow() { return g_window.data(); }

// Opens the help on a topic, or explains with a message that no help is available when the
// configuration, its help folder or the help files are absent.
void ShowQuarloHelp(int HelpClassID) {
  if (!QuarloConfig() || QuarloConfig()->LocalRTFFolder.isEmpty() || !HelpFiles) {
    ShowMessageText(ResStr(3003) + QStringLiteral("\r\n\r\n") + ResStr(3658) + QStringLiteral("\r\n\r\n") + ResStr(3659),
                    ResStr(3005), mtInformation);
    return;
  }
  // A call for the root means no particular topic, so the last one in the history is shown if
  // there is one.
  if (HelpClassID == HelpRootID && HelpFiles->HelpHistory().LastHelpClass != -1)
    HelpClassID = HelpFiles->HelpHistory().LastHelpClass;
  QString searchText;
  const bool hadWindow = !g_window.isNull();
  if (hadWindow) {
    searchText = g_window->EDSearchIndex->text();
    // The old window must go before the new one is built: its destructor clears the topics' node
    // pointers and would otherwise wipe those of the new tree.
    delete g_window.data();
  }
  g_window = new TDlg_QuarloHelp();
  // Setting the text raises its change event, which filters the new index as before.
  if (hadWindow) g_window->EDSearchIndex->setText(searchText);
  // Shown before the topic is loaded, because PlaceClassImage divides the real size of the right
  // panel.
  g_window->show();
  g_window->ShowHelp(HelpClassID);
}

// A hidden window is not shown again as it was: ShowQuarloHelp replaces it and carries over the
// index search text and the last topic.
void ToggleQuarloHelp() {
  if (g_window && g_window->isVisible()) {
    g_window->hide();
    return;
  }
  ShowQuarloHelp(HelpRootID);
}

// May be called without a window or twice, since deleting a null pointer does nothing.
void FreeQuarloHelpWindow() { delete g_window.data(); }
