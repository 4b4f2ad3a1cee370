#pragma once
// The online help: the topic tree (TG_QuarloHelp, built from the topic table by the root
// TG_QuarloHelpRoot), the documents of the topics with their links and the full-text search,
// the history of the topics shown (TG_QuarloHelpHistory) and the help files object
// (TG_QuarloHelper: the tree, the history and the help archive of the current language held
// in memory; the download of a newer archive).
#include <QImage>
#include <QList>
#include <QStringList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "help/QuarloHelpArchive.h"

class QProgressBar;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TQuarloListView;
class TQuarloTreeView;
class TG_QuarloHelp;

// Messages of the help beyond the quoted ones.
inline constexpr quint16 QX_HelpAddressNotAllowed = 19860;  // "The help download address %s is not allowed ..."
inline constexpr quint16 QX_HelpChecksumMismatch = 19861;   // "The help archive %s does not match its published checksum ..."
inline constexpr quint16 QX_HelpArchiveTooLarge = 19862;    // "The help archive %s is larger than allowed."
inline constexpr quint16 QX_HelpNoDownloadBase = 19863;     // "No download address is set for the help files."

inline constexpr int HelpRootID = 56;

// One row of the topic table.
struct TQuarloHelpTopicRow {
  qint32 HelpClassID;
  qint32 Parent;  // 0: the root
  qint32 Order;   // among the parent's children
  qint32 HelpClassNameID;
  qint32 ParentNameProducer;
  qint32 ParentNameProducer2;
  qint32 ImageIndex;
  bool Visible;
  const char* HelpCtrlClass;  // class name; empty: no control
  quint8 HelpCtrlClassMode;
  const char* HelpCtrlPanel;
};
// The committed table, in table order.
const std::vector<TQuarloHelpTopicRow>& QuarloHelpTopicRows();
// The rows whose parent is HelpClassID, in their order.
QList<const TQuarloHelpTopicRow*> QuarloHelpChildRows(qint32 HelpClassID);

// The language word of a user-interface language: one map for the archive entries and the
// local folder ("GERMAN" for 1, "RUSSIAN" for 5, "ENGLISH" for any other).
QString HelpLanguageWord(int Language);
// "german.zip", "russian.zip" or "english.zip".
QString HelpArchiveFileName(int Language);
// "H" + the number in ten digits + ".RTF".
QString HelpDocumentFileName(int HelpClassID);

class TG_QuarloHelp {
 public:
  TG_QuarloHelp();
  virtual ~TG_QuarloHelp();
  TG_QuarloHelp(const TG_QuarloHelp&) = delete;
  TG_QuarloHelp& operator=(const TG_QuarloHelp&) = delete;

  // Sets the fields of the row and adds its children (the table's builder).
  virtual void InitHelpClass() {}
  virtual QString HelpClassName() const;
  virtual QString ExtendedHelpClassName() const;
  virtual void Insert(TG_QuarloHelp* Item);
  virtual void FreeItem(TG_QuarloHelp* Item);

  qint32 HelpClassID = 0;
  qint32 HelpClassNameID = 0;
  qint32 ParentNameProducer = 0;
  qint32 ParentNameProducer2 = 0;
  qint32 ImageIndex = -1;
  bool Visible = false;
  QString HelpCtrlClass;  // the class name of the pictured control
  quint8 HelpCtrlClassMode = 0;
  QString HelpCtrlPanel;
  TG_QuarloHelp* ParentQuarlo = nullptr;
  QTreeWidgetItem* HelpNode = nullptr;

  // --- tree
  int Count() const { return int(FItems.size()); }
  // EQuarloError (list index out of bounds) outside 0 .. Count - 1.
  TG_QuarloHelp* At(int Index) const;
  void AtInsert(int Index, TG_QuarloHelp* Item);
  void FreeAll();
  // Adds a child made from the table row (which adds its own children).
  TG_QuarloHelp* AddQuarloHelpClass(const TQuarloHelpTopicRow& Row);
  int SummaryCount() const;
  // Visible itself and every ancestor: the topic has a node in a tree built from the root.
  bool ShownInTree() const;

  // --- look-ups
  TG_QuarloHelp* FindHelpClassByID(qint32 AHelpClassID);
  void GetChapterHelpClassIds(QList<qint32>& IDList) const;

  // --- tree view and index
  QTreeWidgetItem* AddNode(QTreeWidget* TheTreeView, QTreeWidgetItem* ParentNode);
  void CreateChildNodes(QTreeWidget* TheTreeView, QTreeWidgetItem* ParentNode);
  void AddNodeTree(QTreeWidget* TheTreeView, QTreeWidgetItem* ParentNode);
  QTreeWidgetItem* CreateTree(QTreeWidget* TheTreeView, QTreeWidgetItem* ParentNode, qint32 ParentHelpClassID,
                              qint32 AHelpClassID);
  // Forgets the nodes of the subtree (the tree view that held them is gone).
  void ClearHelpNodes();
  void ListViewFill(QTreeWidget* LV, const QString& SearchBy);

  // --- control pictures
  // The picture of the topic's control; null without one or when the class is not built.
  QImage GetControlClassImage() const;
  static int GetScaleFactor(int AWidth, int AHeight);

  // --- documents
  static QString GetFinalLanguagePath();
  static void ClearRichEditControl(QTextEdit* aRichEdit);
  void RTFGetDocument(QTextEdit* aRichEdit) const;
  // Deletes every hyperlink with its text.
  static void RemoveHyperlinks(QTextEdit* aRichEdit);
  // The link markers become hyperlinks (see the source for the rules); ShowBadLinks is the
  // checking mode of help authors: "Bad link !" and the jump-mark error are raised there.
  static void RTFReplaceQuarloHelpLinks(QTextEdit* aRichEdit, bool ShowBadLinks);
  // The first position of aText (letter case ignored), -1 when there is none.
  static int GetTextPosition(QTextEdit* aRichEdit, const QString& aText);
  void ListViewSearchRTF(QTextEdit* aRichEdit, QTreeWidget* LV, const QString& SearchBy,
                         QProgressBar* ProgressBar);
  // Every whole-word occurrence (letter case ignored) gets an opaque yellow background.
  static int RTFShowFullTextResults(QTextEdit* aRichEdit, const QString& aSearchText);

 private:
  // The document's RTF; false when there is none.
  bool ReadDocument(QByteArray& Rtf) const;
  // The lines that stand in for a missing document.
  QStringList MissingDocumentText() const;
  // The plain text RTFGetDocument shows.
  QString DocumentText() const;
  QImage GetFrameBitMap() const;
  QImage GetFormBitMap() const;
  void FillList(QTreeWidget* LV, const QString& SearchBy);
  // One entry of the index or the search hits: the topic's extended name, whole as its tool tip.
  static void AddListEntry(QTreeWidget* LV, TG_QuarloHelp* ATopic);
  std::vector<TG_QuarloHelp*> FItems;
};

class TG_QuarloHelpRoot : public TG_QuarloHelp {
 public:
  TG_QuarloHelpRoot();
};

// --- history

struct TG_QuarloHelpHistoryEntry {
  qint32 HelpID = 0;
  QString HelpName;
};

class TG_QuarloHelpHistory {
 public:
  static constexpr int MaxLinearHistory = 11;
  void AddEntry(qint32 HelpID, const QString& HelpName);
  bool CanGoPrev(QString& TBHint) const;
  qint32 GoPrev();
  bool CanGoNext(QString& TBHint) const;
  qint32 GoNext();
  int Count() const { return int(FEntries.size()); }
  const TG_QuarloHelpHistoryEntry& Entry(int Index) const { return FEntries.at(size_t(Index)); }
  const std::vector<TG_QuarloHelpHistoryEntry>& LinearHistory() const { return FLinearHistory; }

  int ActEntry = -1;
  qint32 LastHelpClass = -1;

 private:
  std::vector<TG_QuarloHelpHistoryEntry> FEntries;
  std::vector<TG_QuarloHelpHistoryEntry> FLinearHistory;
};

// --- the help files object

// The base address of the update server: the settings store's "DownloadBase" of
// "System\Help"; the archive is fetched from base + "help/90/" + its file name, its SHA-256
// as hexadecimal text from the same address + ".sha256".
QString HelpDownloadBase();
void SetHelpDownloadBase(const QString& ABase);
// The folder name that marks the help authors' own source tree.
inline constexpr const char* HelpAuthorsFolderMark = "Devedozor";

class TG_QuarloHelper {
 public:
  TG_QuarloHelper();
  ~TG_QuarloHelper();
  TG_QuarloHelper(const TG_QuarloHelper&) = delete;
  TG_QuarloHelper& operator=(const TG_QuarloHelper&) = delete;

  TG_QuarloHelp* HelpRoot() const { return FHelpRoot.get(); }
  TG_QuarloHelpHistory& HelpHistory() { return FHelpHistory; }
  const QString& HelpZipName() const { return FHelpZipName; }
  const TQuarloHelpArchive& HelpZip() const { return FHelpZip; }

  // Opens the archive of the current language unless it is the one open; never raises.
  void CheckCurrentHelpZip();
  // Downloads the archive of the current language and reopens it. False when the download
  // failed or was refused: then the open archive and the language folder stay as they were.
  bool UpdateHelp();

 private:
  bool DownloadHelp();
  std::unique_ptr<TG_QuarloHelp> FHelpRoot;
  TG_QuarloHelpHistory FHelpHistory;
  QString FHelpZipName;
  TQuarloHelpArchive FHelpZip;
};

// The process-wide help files object (nullptr outside core start and stop).
extern TG_QuarloHelper* HelpFiles;
void CreateQuarloHelper();
void FreeQuarloHelper();
