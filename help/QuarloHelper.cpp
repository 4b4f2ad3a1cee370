/*
 * Builds the tree of help topics from a static table, fetches and shows their documents, keeps the
 * history of visited topics and downloads new help archives. CreateQuarloHelper makes the global
 * HelpFiles, whose root topic creates its subtree from the rows and whose constructor looks for
 * the archive of the user's language. A topic takes its document from that archive when it is
 * open, otherwise from the loose files, and explains a missing one. Tree and list items hold raw
 * topic pointers, so the help window must go before HelpFiles does.
 */
#include "help/QuarloHelper.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>

#include "base/ProcessState.h"
#include "base/Quarlo.Dialogs.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Zip.h"
#include "config/Quarlo.NetUtils.h"
#include "config/Quarlo_HTTP.UI.h"
#include "config/TG_QuarloConfig.h"
#include "graphics/primitives/QuarloRtf.h"
#include "gui/graphics/TG_RichEditManager.h"
#include "help/Dlg_QuarloHelp.h"
#include "help/QuarloHelpControls.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Q3BForm.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloHelp.h"
#include "ui/QuarloImages.h"

namespace {
const std::vector<TQuarloHelpTopicRow> kRows = {
#include "help/QuarloHelpTopics.inc"
};

// The children of each row, in their order.
const QMap<qint32, QList<const TQuarloHelpTopicRow*>>& ChildRows() {
  // Built on the first call and kept; the pointers stay valid because kRows never changes. Equal
  // Order values keep the sequence of the table, as the sort is stable.
  static const QMap<qint32, QList<const TQuarloHelpTopicRow*>> children = [] {
    QMap<qint32, QList<const TQuarloHelpTopicRow*>> map;
    for (const TQuarloHelpTopicRow& row : kRows)
      if (row.Parent != 0) map[row.Parent].append(&row);
    for (auto& list : map)
      std::stable_sort(list.begin(), list.end(),
                       [](const TQuarloHelpTopicRow* a, const TQuarloHelpTopicRow* b) { return a->Order < b->Order; });
    return map;
  }();
  return children;
}

const TQuarloHelpTopicRow* RootRow() {
  // ChildRows leaves out rows without a parent, so only the first of them gets a topic, as the
  // root.
  for (const TQuarloHelpTopicRow& row : kRows)
    if (row.Parent == 0) return &row;
  return nullptr;
}

// The topic of a row: its fields, then its children.
class TG_QuarloHelpTableTopic : public TG_QuarloHelp {
 public:
  explicit TG_QuarloHelpTableTopic(const TQuarloHelpTopicRow& Row) { Assign(*this, Row); }
  // Shared by the table topics and the root, which is no table topic itself. AddQuarloHelpClass
  // constructs a table topic, whose constructor comes back here, so one call builds the whole
  // subtree depth first.
  static void Assign(TG_QuarloHelp& Topic, const TQuarloHelpTopicRow& Row) {
    Topic.HelpClassID = Row.HelpClassID;
    Topic.HelpClassNameID = Row.HelpClassNameID;
    Topic.ParentNameProducer = Row.ParentNameProducer;
    Topic.ParentNameProducer2 = Row.ParentNameProducer2;
    Topic.ImageIndex = Row.ImageIndex;
    Topic.Visible = Row.Visible;
    Topic.HelpCtrlClass = QString::fromLatin1(Row.HelpCtrlClass);
    Topic.HelpCtrlClassMode = Row.HelpCtrlClassMode;
    Topic.HelpCtrlPanel = QString::fromLatin1(Row.HelpCtrlPanel);
    for (const TQuarloHelpTopicRow* child : ChildRows().value(Row.HelpClassID)) Topic.AddQuarloHelpClass(*child);
  }
};

// Numbers outside 1 to 65535 give an empty text instead of being cut to 16 bits, where 65537 would
// fetch message 1.
QString Msg(qint32 ID) { return ID > 0 && ID <= 0xFFFF ? ResStr(quint16(ID)) : QString(); }

const QString kLinkMarker = QStringLiteral("#QuarloHelpLink:");
}  // namespace

const std::vector<TQuarloHelpTopicRow>& QuarloHelpTopicRows() { return kRows; }

QList<const TQuarloHelpTopicRow*> QuarloHelpChildRows(qint32 HelpClassID) { return ChildRows().value(HelpClassID); }

// The word names both the folder of the loose documents and the folder inside the archive, and in
// lower case the archive itself, so after a change here existing files are no longer found. A
// language without a case of its own uses English.
QString HelpLanguageWord(int Language) {
  switch (Language) {
    case gstr_german: return QStringLiteral("GERMAN");
    case gstr_russian: return QStringLiteral("RUSSIAN");
    default: return QStringLiteral("ENGLISH");
  }
}

QString HelpArchiveFileName(int Language) { return HelpLanguageWord(Language).toLower() + QStringLiteral(".zip"); }

// Ten digits with leading zeros: topic 76 is "H0000000076.RTF". The archive build and the reader
// both take their names from here and must keep doing so.
QString HelpDocumentFileName(int HelpClassID) {
  return QStringLiteral("H%1.RTF").arg(qint64(HelpClassID), 10, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------------------------------
// The topic

TG_QuarloHelp::TG_QuarloHelp() = default;

TG_QuarloHelp::~TG_QuarloHelp() { FreeAll(); }

QString TG_QuarloHelp::HelpClassName() const { return Msg(HelpClassNameID); }

// With both producers set the result reads "Name (A - B)"; the second one counts only when the
// first is set.
QString TG_QuarloHelp::ExtendedHelpClassName() const {
  if (ParentNameProducer == 0) return HelpClassName();
  QString s = HelpClassName() + QStringLiteral(" (") + Msg(ParentNameProducer);
  if (ParentNameProducer2 != 0) s += QStringLiteral(" - ") + Msg(ParentNameProducer2);
  return s + QLatin1Char(')');
}

// The list owns its items, since FreeAll deletes them. ParentQuarlo is not set here although
// ShownInTree follows it, so AddQuarloHelpClass sets it before inserting.
void TG_QuarloHelp::Insert(TG_QuarloHelp* Item) { FItems.push_back(Item); }

void TG_QuarloHelp::FreeItem(TG_QuarloHelp* Item) { delete Item; }

TG_QuarloHelp* TG_QuarloHelp::At(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EQuarloError::CreateStr(QStringLiteral("List index out of bounds (%1)").arg(Index));
  return FItems[size_t(Index)];
}

void TG_QuarloHelp::AtInsert(int Index, TG_QuarloHelp* Item) {
  // An Index equal to Count is allowed here and appends, whereas At refuses it.
  if (Index < 0 || Index > Count())
    throw EQuarloError::CreateStr(QStringLiteral("List index out of bounds (%1)").arg(Index));
  FItems.insert(FItems.begin() + Index, Item);
}

void TG_QuarloHelp::FreeAll() {
  std::vector<TG_QuarloHelp*> items;
  // FItems is emptied before the first deletion, so nothing that runs during it can meet a pointer
  // to a freed topic in this list.
  items.swap(FItems);
  for (TG_QuarloHelp* item : items) FreeItem(item);
}

TG_QuarloHelp* TG_QuarloHelp::AddQuarloHelpClass(const TQuarloHelpTopicRow& Row) {
  auto* topic = new TG_QuarloHelpTableTopic(Row);
  // The constructor has already built the subtree below the new topic; only its link upwards was
  // still open.
  topic->ParentQuarlo = this;
  Insert(topic);
  return topic;
}

// Counts the topic itself and its descendants, hidden ones included, so a leaf gives 1.
int TG_QuarloHelp::SummaryCount() const {
  int n = 1;
  for (const TG_QuarloHelp* item : FItems) n += item->SummaryCount();
  return n;
}

// One hidden ancestor hides the whole branch, just as AddNodeTree stops at a hidden topic, so the
// chain is followed up to the root.
bool TG_QuarloHelp::ShownInTree() const {
  for (const TG_QuarloHelp* t = this; t; t = t->ParentQuarlo)
    if (!t->Visible) return false;
  return true;
}

// Depth first, a topic before its children, hidden topics included; if a number occurs twice, the
// first one met wins.
TG_QuarloHelp* TG_QuarloHelp::FindHelpClassByID(qint32 AHelpClassID) {
  if (HelpClassID == AHelpClassID) return this;
  for (TG_QuarloHelp* item : FItems) {
    if (item->HelpClassID == AHelpClassID) return item;
    if (TG_QuarloHelp* found = item->FindHelpClassByID(AHelpClassID)) return found;
  }
  return nullptr;
}

// Adds the topic and its descendants in tree order. The list is not cleared, so several calls can
// collect into it, and a number already present is skipped.
void TG_QuarloHelp::GetChapterHelpClassIds(QList<qint32>& IDList) const {
  if (!IDList.contains(HelpClassID)) IDList.append(HelpClassID);
  for (const TG_QuarloHelp* item : FItems) item->GetChapterHelpClassIds(IDList);
}

// --- tree view and index

QTreeWidgetItem* TG_QuarloHelp::AddNode(QTreeWidget* TheTreeView, QTreeWidgetItem* ParentNode) {
  // The null result makes AddNodeTree leave out the children as well.
  if (!Visible) return nullptr;
  auto* node = ParentNode ? new QTreeWidgetItem(ParentNode) : new QTreeWidgetItem(TheTreeView);
  node->setText(0, HelpClassName());
  // Stored as a pointer to TG_QuarloHelp, so a reader must cast the void pointer back to exactly
  // this type. The item does not own the topic and its data must not be used after the topic is
  // freed.
  node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(this)));
  if (PropertyImages && ImageIndex >= 0) node->setIcon(0, PropertyImages->Icon(ImageIndex));
  HelpNode = node;
  return node;
}

void TG_QuarloHelp::CreateChildNodes(QTreeWidget* TheTreeView, QTreeWidgetItem* ParentNode) {
  for (TG_QuarloHelp* item : FItems) item->AddNodeTree(TheTreeView, ParentNode);
}

void TG_QuarloHelp::AddNodeTree(QTreeWidget* TheTreeView, QTreeWidgetItem* ParentNode) {
  if (QTreeWidgetItem* node = AddNode(TheTreeView, ParentNode)) CreateChildNodes(TheTreeView, node);
}

// HelpNode points into the tree view without owning the item, and the view does not reset it when
// it frees its items. Call this when the items go, before any HelpNode is used again.
void TG_QuarloHelp::ClearHelpNodes() {
  HelpNode = nullptr;
  for (TG_QuarloHelp* item : FItems) item->ClearHelpNodes();
}

QTreeWidgetItem* TG_QuarloHelp::CreateTree(QTreeWidget* TheTreeView, QTreeWidgetItem* ParentNode,
                                           qint32 ParentHelpClassID, qint32 AHelpClassID) {
  const bool updates = TheTreeView->updatesEnabled();
  TheTreeView->setUpdatesEnabled(false);
  // Puts back the earlier state rather than simply switching updates on, and does so on an
  // exception too.
  struct TRestore {
    QTreeWidget* View;
    bool On;
    ~TRestore() { View->setUpdatesEnabled(On); }
  } restore{TheTreeView, updates};
  // Both -1 and a parent number that is not found start the tree at this topic.
  TG_QuarloHelp* start = this;
  if (ParentHelpClassID != -1)
    if (TG_QuarloHelp* parent = FindHelpClassByID(ParentHelpClassID)) start = parent;
  start->AddNodeTree(TheTreeView, ParentNode);
  // Searched only from start downwards. A topic left out as hidden gets no node in this run, so
  // the result is then null, provided that ClearHelpNodes has removed the pointers of an earlier
  // tree.
  TG_QuarloHelp* topic = start->FindHelpClassByID(AHelpClassID);
  return topic ? topic->HelpNode : nullptr;
}

void TG_QuarloHelp::AddListEntry(QTreeWidget* LV, TG_QuarloHelp* ATopic) {
  auto* item = new QTreeWidgetItem(LV);
  item->setText(0, ATopic->ExtendedHelpClassName());
  // Entries alike but for the part in brackets are told apart by the tool tip's whole text
  // where the list is too narrow for it.
  item->setToolTip(0, item->text(0));
  item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(ATopic)));
  if (PropertyImages && ATopic->ImageIndex >= 0) item->setIcon(0, PropertyImages->Icon(ATopic->ImageIndex));
}

void TG_QuarloHelp::FillList(QTreeWidget* LV, const QString& SearchBy) {
  // A hidden topic ends the search for its whole branch, while a visible one that does not match
  // still passes it on to its children. The search compares the short name, though the entry shows
  // the extended one.
  if (!Visible) return;
  if (SearchBy.isEmpty() || QLocale().toLower(HelpClassName()).contains(QLocale().toLower(SearchBy))) {
    AddListEntry(LV, this);
  }
  for (TG_QuarloHelp* child : FItems) child->FillList(LV, SearchBy);
}

void TG_QuarloHelp::ListViewFill(QTreeWidget* LV, const QString& SearchBy) {
  const bool updates = LV->updatesEnabled();
  LV->setUpdatesEnabled(false);
  struct TRestore {
    QTreeWidget* View;
    bool On;
    ~TRestore() { View->setUpdatesEnabled(On); }
  } restore{LV, updates};
  LV->clear();
  FillList(LV, SearchBy);
}

// --- control pictures

int TG_QuarloHelp::GetScaleFactor(int AWidth, int AHeight) {
  // Percent rounded to the nearest whole number, in 64 bits so that the product cannot overflow. A
  // picture of 800 by 600 gives (50000 + 400) / 800 = 63 for the width and (30000 + 300) / 600 =
  // 50 for the height, so the result is 50.
  auto percent = [](int Limit, int Size) { return int((qint64(Limit) * 100 + Size / 2) / Size); };
  // Pictures within 500 by 300 stay at 100 and are never enlarged. The limits also keep a size of
  // zero away from the division.
  const int widthFactor = AWidth <= 500 ? 100 : percent(500, AWidth);
  if (AHeight <= 300) return std::min(widthFactor, 100);
  return std::min(widthFactor, percent(300, AHeight));
}

QImage TG_QuarloHelp::GetControlClassImage() const {
  // A null image means that there is no picture, be it that the topic names no class or that the
  // class is not registered.
  if (HelpCtrlClass.isEmpty()) return QImage();
  const THelpControlClass control = FindHelpControlClass(HelpCtrlClass);
  if (control.IsFrame()) return GetFrameBitMap();
  if (control.IsForm()) return GetFormBitMap();
  return QImage();
}

QImage TG_QuarloHelp::GetFrameBitMap() const {
  const THelpControlClass control = FindHelpControlClass(HelpCtrlClass);
  // A plain parentless form that is never shown: the frame is drawn by grab().
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  form->setAttribute(Qt::WA_DontShowOnScreen);
  TQ3PropertyFrame* frame = control.Frame->Create(form.get());
  // As a child of the form the frame is deleted with it, on every way out.
  frame->setParent(form.get());
  frame->setObjectName(QStringLiteral("PropFrame"));
  frame->setProperty("HelpCtrlClassMode", int(HelpCtrlClassMode));
  // The mode has to be set before the panel sizes are read and the picture is taken, so that both
  // reflect it.
  frame->SetHelpCtrlClassMode(true);
  frame->move(0, 0);
  if (TQuarloPanel* panel = frame->FindFramePanel()) {
    frame->resize(panel->width(), panel->height());
    form->resize(panel->width(), panel->height());
  } else {
    // Without a frame panel there is no size to follow, so the form gets a fixed square.
    form->resize(225, 225);
  }
  form->ensurePolished();
  // Delivers what is already queued, such as layout requests, because no event loop runs between
  // creating the frame and drawing it.
  QCoreApplication::sendPostedEvents();
  if (HelpCtrlPanel.isEmpty()) return form->grab().toImage();
  if (TQuarloPanel* panel = frame->FindPanel(HelpCtrlPanel)) return panel->GetImage();
  // A named panel that is not found gives no picture here, whereas GetFormBitMap falls back to the
  // whole form.
  return QImage();
}

QImage TG_QuarloHelp::GetFormBitMap() const {
  const THelpControlClass control = FindHelpControlClass(HelpCtrlClass);
  std::unique_ptr<TQuarloSubForm> form(control.Form(HelpCtrlClassMode));
  // A factory may return null, which counts as no picture.
  if (!form) return QImage();
  form->setAttribute(Qt::WA_DontShowOnScreen);
  form->setProperty("HelpCtrlClassMode", int(HelpCtrlClassMode));
  form->SetHelpCtrlClassMode(true);
  TQuarloPanel* panel = HelpCtrlPanel.isEmpty() ? nullptr : form->FindPanel(HelpCtrlPanel);
  form->ensurePolished();
  if (panel) return panel->GetImage();
  return form->grab().toImage();
}

// --- documents

QString TG_QuarloHelp::GetFinalLanguagePath() {
  // Worked out anew on each call, so another folder or user language applies from the next loose
  // document on. The archive follows such a change only through CheckCurrentHelpZip.
  const QString folder = QuarloConfig() ? QuarloConfig()->LocalRTFFolder : QString();
  return IncludeTrailingPathDelimiter(folder) + HelpLanguageWord(UserLanguage) + QLatin1Char('/');
}

void TG_QuarloHelp::ClearRichEditControl(QTextEdit* aRichEdit) { aRichEdit->document()->clear(); }

namespace {
void WriteExplanation(QTextEdit* aRichEdit, const QStringList& Parts) {
  QTextDocument* doc = aRichEdit->document();
  QFont font(QStringLiteral("Verdana"));
  font.setPointSize(10);
  doc->setDefaultFont(font);
  QTextCursor cursor(doc);
  cursor.beginEditBlock();
  QTextCharFormat format;
  format.setFont(font);
  cursor.insertText(Parts.join(QStringLiteral("\n\n")), format);
  cursor.endEditBlock();
}

QString UpdateHint() { return ResStrFmt(2421, {ResStr(2387)}); }

void LoadRtf(QTextEdit* aRichEdit, const QByteArray& Bytes) { ReadRtfInto(Bytes, aRichEdit->document()); }
}  // namespace

namespace {
bool ArchiveOpen() { return HelpFiles && !HelpFiles->HelpZipName().isEmpty() && HelpFiles->HelpZip().IsOpen(); }
}  // namespace

// The text matches where ReadDocument looked: the path of the loose file is named only when no
// archive is open.
QStringList TG_QuarloHelp::MissingDocumentText() const {
  if (ArchiveOpen()) return {ResStr(3657), UpdateHint()};
  const QString path = GetFinalLanguagePath() + HelpDocumentFileName(HelpClassID);
  return {ResStr(3657), ResStrFmt(1044, {QDir::toNativeSeparators(path)}), ResStr(3003), UpdateHint()};
}

bool TG_QuarloHelp::ReadDocument(QByteArray& Rtf) const {
  const QString name = HelpDocumentFileName(HelpClassID);
  // An open archive decides alone: a document that it lacks is not looked for among the loose
  // files.
  if (ArchiveOpen()) {
    try {
      Rtf = HelpFiles->HelpZip().Read(HelpLanguageWord(UserLanguage) + QLatin1Char('/') + name);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  const QString path = GetFinalLanguagePath() + name;
  QFile file(path);
  // Loose files are held to the same size limit as archive entries, tested before anything is
  // read.
  if (!QFileInfo(path).isFile() || QFileInfo(path).size() > HelpDocumentMaxSize || !file.open(QIODevice::ReadOnly))
    return false;
  Rtf = file.readAll();
  return true;
}

void TG_QuarloHelp::RTFGetDocument(QTextEdit* aRichEdit) const {
  ClearRichEditControl(aRichEdit);
  QByteArray rtf;
  if (ReadDocument(rtf)) {
    try {
      LoadRtf(aRichEdit, rtf);
      return;
    } catch (const std::exception&) {
      ClearRichEditControl(aRichEdit);  // an unreadable document is explained as a missing one
    }
  }
  WriteExplanation(aRichEdit, MissingDocumentText());
}

QString TG_QuarloHelp::DocumentText() const {
  QByteArray rtf;
  if (ReadDocument(rtf)) {
    try {
      return RtfToPlainText(rtf);
    } catch (const std::exception&) {
    }
  }
  // This is also what the window shows for such a topic, so a search sees the same text as the
  // reader.
  return MissingDocumentText().join(QStringLiteral("\n\n"));
}

// Takes out the linked text itself, not only its link. The ranges are collected first because
// editing would invalidate the block and fragment iterators, and removed last to first so that the
// earlier positions still hold.
void TG_QuarloHelp::RemoveHyperlinks(QTextEdit* aRichEdit) {
  QTextDocument* doc = aRichEdit->document();
  QList<TDocumentRange> ranges;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.isValid() && fragment.charFormat().isAnchor())
        ranges.append({qint32(fragment.position()), qint32(fragment.length())});
    }
  QTextCursor cursor(doc);
  cursor.beginEditBlock();
  for (qsizetype i = ranges.size() - 1; i >= 0; --i) {
    cursor.setPosition(ranges[i].Start);
    cursor.setPosition(ranges[i].Start + ranges[i].Length, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
  cursor.endEditBlock();
}

int TG_QuarloHelp::GetTextPosition(QTextEdit* aRichEdit, const QString& aText) {
  // An empty text counts as not found. The search below has no flags and therefore ignores case.
  if (aText.isEmpty()) return -1;
  const QTextCursor found = aRichEdit->document()->find(aText, 0);
  return found.isNull() ? -1 : found.selectionStart();
}

namespace {
// The text inside the last "<" ... ">" pair (nested pairs counted); empty without one.
QString MarkerCaption(const QString& Marker) {
  const qsizetype close = Marker.lastIndexOf(u'>');
  if (close < 0) return QString();
  int depth = 0;
  for (qsizetype i = close; i >= 0; --i) {
    if (Marker[i] == u'>') ++depth;
    else if (Marker[i] == u'<' && --depth == 0) return Marker.mid(i + 1, close - i - 1);
  }
  return QString();
}

// Takes what follows the first ">" without the closing "#" signs: "#QuarloHelpLink:<Tools>12#"
// gives "12", and MarkerCaption gives "Tools".
QString MarkerTarget(const QString& Marker) {
  const qsizetype open = Marker.indexOf(u'>');
  if (open < 0) return QString();
  QString target = Marker.mid(open + 1);
  while (target.endsWith(u'#')) target.chop(1);
  return target;
}
}  // namespace

void TG_QuarloHelp::RTFReplaceQuarloHelpLinks(QTextEdit* aRichEdit, bool ShowBadLinks) {
  RemoveHyperlinks(aRichEdit);
  // Tested before any marker is touched: a document with this text is either reported or keeps its
  // markers as they stand.
  if (GetTextPosition(aRichEdit, QStringLiteral("HR:LNK")) != -1) {
    if (ShowBadLinks)
      throw EQuarloError::CreateStr(QString::fromUtf8(
          "Dokument enthält bereits Sprungmarken im RTF. Die Links müssen neu eingefügt werden !"));
    return;
  }
  QTextDocument* doc = aRichEdit->document();
  // Matches the shortest run between two "#" signs. The dot stops at a line break, so a marker
  // cannot reach into the next paragraph.
  static const QRegularExpression marker(QStringLiteral("\\#.*?\\#"));
  QList<TDocumentRange> matches;
  // The plain text has one character for each document position, paragraph ends included, so the
  // match offsets can serve as cursor positions below.
  const QString text = doc->toPlainText();
  for (auto it = marker.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.capturedLength() > 0) matches.append({qint32(m.capturedStart()), qint32(m.capturedLength())});
  }
  // Last to first: each replacement leaves the positions of the markers before it intact.
  struct TLink {
    TDocumentRange Range;
    QString Caption, Address;
  };
  QList<TLink> links;
  for (const TDocumentRange& r : matches) {
    const QString found = text.mid(r.Start, r.Length);
    // Any other text between two number signs stays in the document unchanged.
    if (!found.contains(kLinkMarker, Qt::CaseInsensitive)) continue;
    const QString caption = found.startsWith(kLinkMarker) ? MarkerCaption(found) : QString();
    // Markers are replaced only in the second pass, so this exception leaves all of them standing.
    if (caption.isEmpty() && ShowBadLinks) throw EQuarloError::CreateStr(QStringLiteral("Bad link !"));
    const QString target = MarkerTarget(found);
    QString address;
    bool isNumber = false;
    const qint32 number = target.toInt(&isNumber);
    // A number links only to a topic shown in the tree; any other target keeps its address,
    // and its click says the link is bad.
    if (ShowBadLinks || !isNumber) {
      address = target;
    } else {
      TG_QuarloHelp* topic = HelpFiles ? HelpFiles->HelpRoot()->FindHelpClassByID(number) : nullptr;
      if (topic && topic->ShownInTree()) address = QString::number(number);
    }
    links.append({r, caption, address});
  }
  QTextCursor cursor(doc);
  cursor.beginEditBlock();
  for (qsizetype i = links.size() - 1; i >= 0; --i) {
    const TLink& link = links[i];
    cursor.setPosition(link.Range.Start);
    cursor.setPosition(link.Range.Start + link.Range.Length, QTextCursor::KeepAnchor);
    // Read while the marker is still there, so that the caption keeps the font of the text it
    // replaces.
    QTextCharFormat format = cursor.charFormat();
    cursor.removeSelectedText();
    // A marker without a caption is removed and nothing takes its place.
    if (link.Caption.isEmpty()) continue;
    format.setAnchor(true);
    format.setAnchorHref(link.Address);
    format.setForeground(QColor(0, 0, 255));
    format.setFontUnderline(true);
    cursor.insertText(link.Caption, format);
  }
  cursor.endEditBlock();
}

void TG_QuarloHelp::ListViewSearchRTF(QTextEdit* aRichEdit, QTreeWidget* LV, const QString& SearchBy,
                                      QProgressBar* ProgressBar) {
  if (ProgressBar) {
    ProgressBar->setMinimum(0);
    // Hidden branches are counted here but not walked, so the bar can end short of its maximum;
    // the guard below sets it back to 0 on every way out.
    ProgressBar->setMaximum(SummaryCount());
  }
  LV->clear();
  ClearRichEditControl(aRichEdit);
  struct TReset {
    QProgressBar* Bar;
    ~TReset() {
      if (Bar) Bar->setValue(0);
    }
  } reset{ProgressBar};
  bool stopped = false;
  // Held in a std::function because the lambda calls itself. Once stopped is set, the calls still
  // to come return at once, and the hits found so far stay in the list.
  std::function<void(TG_QuarloHelp*)> walk = [&](TG_QuarloHelp* topic) {
    if (stopped) return;
    if (ProgressBar) ProgressBar->setValue(ProgressBar->value() + 1);
    // Lets the window repaint and a cancel request arrive. Other handlers can run here as well, so
    // none of them may free the topics, the list or the progress bar while the walk is under way.
    QCoreApplication::processEvents();
    if (ActionCancelRequested) {
      stopped = true;
      return;
    }
    if (!topic->Visible) return;
    // The text the document shows, read without laying it out in the control.
    bool hit = false;
    try {
      // Without the first test an empty search text would match every document, since any text
      // contains the empty one.
      hit = !SearchBy.isEmpty() && topic->DocumentText().contains(SearchBy, Qt::CaseInsensitive);
    } catch (const std::exception&) {
      hit = false;
    }
    if (hit) {
      AddListEntry(LV, topic);
    }
    for (TG_QuarloHelp* child : topic->FItems) walk(child);
  };
  walk(this);
}

int TG_QuarloHelp::RTFShowFullTextResults(QTextEdit* aRichEdit, const QString& aSearchText) {
  TdxDocumentCommands commands(aRichEdit);
  TSearchAndMark mark;
  mark.SearchOption = reso_WholeWord;
  mark.SearchString = aSearchText;
  mark.SearchDirection = resd_Forward;
  // Opaque yellow, written as alpha, red, green and blue.
  mark.BackColor = QColor::fromRgba(0xFFFFFF00u);
  QTextCursor cursor(aRichEdit->document());
  // The edit block around the marks makes them one undo step and delays the new layout until all
  // are set.
  cursor.beginEditBlock();
  const int n = commands.SearchAndMark(mark);
  cursor.endEditBlock();
  return n;
}

// ---------------------------------------------------------------------------------------
// The root

TG_QuarloHelpRoot::TG_QuarloHelpRoot() {
  // The root is not constructed from a row like its descendants, so it takes over the fields here
  // and builds the tree below itself. Without a root row it stays empty.
  if (const TQuarloHelpTopicRow* row = RootRow()) TG_QuarloHelpTableTopic::Assign(*this, *row);
}

// ---------------------------------------------------------------------------------------
// History

void TG_QuarloHelpHistory::AddEntry(qint32 HelpID, const QString& HelpName) {
  // Remembered even when the visit adds no entry. The loop below then drops what lay ahead of the
  // current position: with A, B, C and ActEntry 0, adding D leaves A, D and ActEntry 1.
  LastHelpClass = HelpID;
  while (int(FEntries.size()) > ActEntry + 1) FEntries.pop_back();
  // After the cut the last entry is the current one, so for a repeated topic ActEntry is already
  // right and the linear history gets no second entry either.
  if (!FEntries.empty() && FEntries.back().HelpID == HelpID) return;
  FEntries.push_back({HelpID, HelpName});
  ActEntry = int(FEntries.size()) - 1;
  while (int(FLinearHistory.size()) > MaxLinearHistory - 1) FLinearHistory.erase(FLinearHistory.begin());
  // Going back removes nothing from this list; only its oldest entries leave, so that it holds at
  // most MaxLinearHistory after the append.
  FLinearHistory.push_back({HelpID, HelpName});
}

bool TG_QuarloHelpHistory::CanGoPrev(QString& TBHint) const {
  const bool result = ActEntry >= 1 && ActEntry < Count();
  // The hint gets its basic text even when there is no way back, and the name of the target only
  // when there is one.
  TBHint = ResStr(3335);
  if (result) TBHint += QStringLiteral(": ") + FEntries[size_t(ActEntry - 1)].HelpName;
  return result;
}

// Moves the position and returns the topic to show, or -1 with nothing changed. The caller must
// not record this move with AddEntry: going back to B in A, B, C would then drop C and leave no
// way forward.
qint32 TG_QuarloHelpHistory::GoPrev() {
  QString hint;
  if (!CanGoPrev(hint)) return -1;
  --ActEntry;
  return FEntries[size_t(ActEntry)].HelpID;
}

bool TG_QuarloHelpHistory::CanGoNext(QString& TBHint) const {
  // With an empty list Count() - 1 is -1 and the test fails, so no entry outside the list is read.
  const bool result = ActEntry >= 0 && ActEntry < Count() - 1;
  TBHint = ResStr(3336);
  if (result) TBHint += QStringLiteral(": ") + FEntries[size_t(ActEntry + 1)].HelpName;
  return result;
}

qint32 TG_QuarloHelpHistory::GoNext() {
  QString hint;
  if (!CanGoNext(hint)) return -1;
  ++ActEntry;
  return FEntries[size_t(ActEntry)].HelpID;
}

// ---------------------------------------------------------------------------------------
// The help files object

namespace {
const QString kSettingsKey = QStringLiteral("System");
const QString kSettingsSection = QStringLiteral("Help");
const QString kSettingsValue = QStringLiteral("DownloadBase");

QString LocalRTFFolder() { return QuarloConfig() ? QuarloConfig()->LocalRTFFolder : QString(); }

// An https address may name any host, a plain http address only the local machine. An address
// without a host, such as a file path, is refused.
bool DownloadAllowed(const QString& URL) {
  const QUrl url(URL);
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QStringLiteral("https")) return true;
  return scheme == QStringLiteral("http") && IsLoopbackHost(url.host());
}

QString WithSlash(const QString& S) { return S.endsWith(u'/') ? S : S + u'/'; }
}  // namespace

TG_QuarloHelper* HelpFiles = nullptr;

QString HelpDownloadBase() { return RegReadString(kSettingsKey, kSettingsSection, kSettingsValue, QString()); }
void SetHelpDownloadBase(const QString& ABase) { RegWriteString(kSettingsKey, kSettingsSection, kSettingsValue, ABase); }

TG_QuarloHelper::TG_QuarloHelper() : FHelpRoot(std::make_unique<TG_QuarloHelpRoot>()) { CheckCurrentHelpZip(); }

TG_QuarloHelper::~TG_QuarloHelper() = default;

void TG_QuarloHelper::CheckCurrentHelpZip() {
  const QString folder = LocalRTFFolder();
  const QString path = folder.isEmpty() ? QString() : IncludeTrailingPathDelimiter(folder) + HelpArchiveFileName(UserLanguage);
  // A set name means that this archive is already open, so it is not read again. Another folder or
  // language changes the path and gets past this test, and after a failure the name is empty, so
  // the next call tries once more.
  if (!FHelpZipName.isEmpty() && FHelpZipName == path) return;
  FHelpZipName.clear();
  FHelpZip.Close();
  if (path.isEmpty()) return;
  QFile file(path);
  if (!QFileInfo(path).isFile() || QFileInfo(path).size() > HelpArchiveMaxSize || !file.open(QIODevice::ReadOnly))
    return;
  try {
    FHelpZip.Open(file.readAll());
    // Set only after Open has succeeded, which is what the test at the top relies on.
    FHelpZipName = path;
  } catch (const std::exception&) {
    // Not reported to the user: without an archive the topics read the loose files instead.
    FHelpZip.Close();
  }
}

bool TG_QuarloHelper::UpdateHelp() {
  // The download client and the checks report by EQuarloError: shown here, and the result
  // is false with everything left as it was.
  try {
    return DownloadHelp();
  } catch (const EQuarloError& e) {
    ShowMessageText(e.Message(), ResStr(2387), mtError);
    return false;
  }
}

bool TG_QuarloHelper::DownloadHelp() {
  const QString folder = LocalRTFFolder();
  // Leaves before anything is fetched or written, so the removal of the language folder at the end
  // never reaches a folder with this mark.
  if (folder.contains(QLatin1String(HelpAuthorsFolderMark), Qt::CaseInsensitive)) {
    ShowMessageText(ResStr(9239), ResStr(2787), mtInformation);
    return false;
  }
  const QString base = HelpDownloadBase().trimmed();
  if (base.isEmpty()) throw EQuarloError::CreateRes(QX_HelpNoDownloadBase);
  // A base ending in "/x" gives "/x/help/90/english.zip" for English, with or without a slash at
  // its end.
  const QString url = WithSlash(base) + QStringLiteral("help/90/") + HelpArchiveFileName(UserLanguage);
  if (!DownloadAllowed(url)) throw EQuarloError::CreateResFmt(QX_HelpAddressNotAllowed, {url});
  const QString target = IncludeTrailingPathDelimiter(folder) + HelpArchiveFileName(UserLanguage);
  if (!QDir(folder).exists()) ForceFileDirectory(target);

  TQuarloHTTP& http = QuarloHTTPInstance();
  const qint64 savedLimit = http.Helper().MaxDownloadSize();
  // The HTTP object is shared with other users, so its limit is put back on every way out,
  // exceptions included.
  struct TRestoreLimit {
    TQuarloHTTP& Http;
    qint64 Limit;
    ~TRestoreLimit() { Http.Helper().SetMaxDownloadSize(Limit); }
  } restore{http, savedLimit};
  // The size limit holds before anything is unpacked: the body is not taken past it.
  http.Helper().SetMaxDownloadSize(HelpArchiveMaxSize);
  QByteArray archive;
  {
    QBuffer buffer(&archive);
    buffer.open(QIODevice::WriteOnly);
    if (!http.Get(2387, url, &buffer)) return false;
  }
  QByteArray published;
  {
    // The checksum file holds one short text, so it gets a far smaller limit than the archive.
    http.Helper().SetMaxDownloadSize(4096);
    QBuffer buffer(&published);
    buffer.open(QIODevice::WriteOnly);
    if (!http.GetSilent(2387, url + QStringLiteral(".sha256"), &buffer)) return false;
  }
  // Only the first word counts, so a line with the file name after the checksum is accepted too.
  // Lower case is needed because toHex writes lower case.
  const QByteArray expected = published.trimmed().split(' ').value(0).split('\t').value(0).toLower();
  const QByteArray actual = QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex();
  // A SHA-256 value has 32 bytes and so 64 hex digits; an empty or shortened checksum file already
  // fails on its length.
  if (expected.size() != 64 || expected != actual)
    throw EQuarloError::CreateResFmt(QX_HelpChecksumMismatch, {url});
  // A damaged or hostile archive is refused before it replaces the file.
  {
    // Tried in an object of its own, so the archive in use stays open if the new one is refused.
    TQuarloHelpArchive check;
    check.Open(archive);
  }
  // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed write
  // leaves the old archive in place.
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size() || !file.commit())
    throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {target, file.errorString()});
  // The path is usually the same as before, and CheckCurrentHelpZip would return early with the
  // old content if the name were still set.
  FHelpZipName.clear();
  CheckCurrentHelpZip();
  const QString languageFolder = TG_QuarloHelp::GetFinalLanguagePath();
  // With an archive open the loose documents are no longer read, so they go, but only after the
  // new archive has been written.
  if (QDir(languageFolder).exists()) DeleteDirectoryTree(ExcludeTrailingPathDelimiter(languageFolder));
  return true;
}

void CreateQuarloHelper() {
  // A second call keeps the existing object and its open archive.
  if (HelpFiles) return;
  HelpFiles = new TG_QuarloHelper();
  // Help requests of the windows open the help window from now on.
  SetHelpTopicHandler([](int HelpID) { ShowQuarloHelp(HelpID); });
}

void FreeQuarloHelper() {
  if (!HelpFiles) return;
  // The order matters: first no request can open a window any more, then the window with its
  // pointers to topics goes, and only then the topics themselves. HelpFiles is null afterwards, so
  // CreateQuarloHelper can start afresh.
  SetHelpTopicHandler({});
  FreeQuarloHelpWindow();
  delete HelpFiles;
  HelpFiles = nullptr;
}

namespace {
// Ties the help files to the process state reset; when none exist, FreeQuarloHelper returns at
// once.
const bool kResetHelpFiles = RegisterProcessStateReset("help files", [] { FreeQuarloHelper(); });
}  // namespace
