#pragma once
// The help window: the topic tree, the index and full-text search, the document of the
// selected topic with the picture of its control, the history, printing and the download of
// the help files. There is at most one; ShowQuarloHelp creates it anew each time.
#include <QImage>
#include <QPointer>

#include "ui/Q3BForm.h"

class QLineEdit;
class QMenu;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QTreeWidgetItem;
class QUrl;
class TQuarloButton;
class TQuarloLabel;
class TQuarloListView;
class TQuarloPanel;
class TQuarloTreeView;
class TG_QuarloHelp;

// The code of the application message by which the window goes to a topic (lParam).
inline constexpr quint32 AM_HelpGoToTopic = 76;
// The address the printed topic ends with.
inline constexpr const char* QuarloWebAddress = "https://www.quarlo.de";

class TDlg_QuarloHelp : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlg_QuarloHelp(QWidget* AOwner = nullptr);
  ~TDlg_QuarloHelp() override;

  void ShowHelp(int HelpClassID);
  void TryGoToHelpID(int NewHelpID, bool AddHistory);
  void SetControlStatus();
  void HandleActiveMethodSubForms(bool AShow);
  void FormatToPrint(bool AddChapterCaption, bool AddQuarloURL);
  // Prints the selected topic with its whole chapter (no control of the window starts it).
  void PrintChapter();
  // The topic of the selected node, nullptr when none.
  TG_QuarloHelp* SelectedTopic() const;
  bool ImageSplitterCanResize(int NewSize) const;
  // Gives the topic tree the width of its widest shown label (the items whose parents are
  // open, each at its depth) with the tree's margins, at least TreeFloorWidth and at most a
  // third of the window when that is more; once the user has moved the splitter, nothing.
  void FitTreeWidth();
  // The tree's width for its labels as shown, before the bounds.
  int TreeWidthNeeded() const;
  static constexpr int TreeFloorWidth = 290;

  // --- handlers
  void HelpTVChange(QTreeWidgetItem* Node);
  void EDSearchIndexChange();
  void LVIndexClick();
  void EdSearchRTFChange();
  void BTSearchRTFStartClick();
  void LVRTFClick();
  void btn_PrevClick();
  void btn_NextClick();
  void btn_ThemeHistClick();
  void MenuThemeHistPopup();
  void btn_CloseClick();
  void btn_PrintClick();
  void btn_UpdateClick();
  // A link's address as a topic number: goes there (posted to the window itself); an address
  // that is no number says "Bad link: ", an empty one raises the conversion error.
  void LinkClick(const QUrl& Link);

  bool AddToHistory = true;
  bool ShowFullTextResults = false;
  bool InFullTextSearch = false;
  bool InPrintChapter = false;
  QImage CurrentClassImage;
  int MaxSplitterSize = 0;

  QSplitter* HorSplitter = nullptr;
  QWidget* LeftPanel = nullptr;
  QSplitter* SerachSplitter = nullptr;
  QWidget* PNSearch = nullptr;
  QTabWidget* PageControl = nullptr;
  QWidget* PageSearchTheme = nullptr;
  QWidget* PageSearchRTF = nullptr;
  TQuarloListView* LVIndex = nullptr;
  TQuarloLabel* LBSearch1 = nullptr;
  QLineEdit* EDSearchIndex = nullptr;
  TQuarloLabel* LBSearch2 = nullptr;
  QLineEdit* EdSearchRTF = nullptr;
  TQuarloButton* BTSearchRTFStart = nullptr;
  QProgressBar* FullTextProg = nullptr;
  TQuarloListView* LVRTF = nullptr;
  TQuarloTreeView* HelpTV = nullptr;
  QWidget* RightPanel = nullptr;
  QSplitter* ImageSplitter = nullptr;
  QWidget* CtlClassPanel = nullptr;
  QWidget* ClassImageBox = nullptr;
  QWidget* REPanel = nullptr;
  QTextBrowser* FdxREC = nullptr;
  QWidget* TopPanel = nullptr;
  TQuarloButton* btn_Prev = nullptr;
  TQuarloButton* btn_Next = nullptr;
  TQuarloButton* btn_ThemeHist = nullptr;
  TQuarloButton* btn_Close = nullptr;
  TQuarloButton* btn_Print = nullptr;
  TQuarloButton* btn_Update = nullptr;
  QMenu* MenuThemeHist = nullptr;

 protected:
  bool event(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void FormCreate();
  void ClassImageBoxPaint();
  void PlaceClassImage();
  int FPanelSize = 0;
  bool FTreeWidthByUser = false;
  bool FFittingTree = false;
};

// The help window, nullptr when none exists.
TDlg_QuarloHelp* QuarloHelpWindow();
// Opens the help window at the topic (see the source for the rules).
void ShowQuarloHelp(int HelpClassID);
// Hides a visible help window; otherwise opens it at the root, which returns to the topic
// shown last.
void ToggleQuarloHelp();
// Frees the help window.
void FreeQuarloHelpWindow();
