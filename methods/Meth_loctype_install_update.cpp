#include "methods/Meth_loctype_install_update.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Shell.h"
#include "base/Quarlo.Zip.h"
#include "config/Quarlo_HTTP.UI.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_OnlineOTVersionsCheck.h"
#include "service/QuarloObjectTypeInstall.h"
#include "ui/QuarloImages.h"

namespace {
constexpr int EntryRole = Qt::UserRole + 1;
const QString RegSubKey = QStringLiteral("UserSettings\\");
const QString RegSection = QStringLiteral("LoctypeInstall\\");
const QString RegIdent = QStringLiteral("LoctypeInstallPath");

// Message numbers of the form.
constexpr quint16 kMsgInstallObjectType = 1994;  // "Install object type" (download caption)
constexpr quint16 kMsgProgressInstall = 1931;    // "Install object type."
constexpr quint16 kMsgProgressUpdate = 2536;     // "Update object type"
const QString kWebCatalogue = QStringLiteral("ObjectTypesAll.zip");
constexpr int kImageDescription = 343;  // the description button of a catalogue row
constexpr int kHintTimeout = 2500;       // ms until a hover hint goes
const char* const kDescriptionButton = "DescriptionButton";

QPixmap SharedImage(int AIndex) {
  if (!PropertyImages) CreateGlobalImages();
  return PropertyImages ? PropertyImages->Pixmap(AIndex) : QPixmap();
}

// A source row: its picture of the shared list, the edit and its "..." button.
QLineEdit* NewSourceRow(QWidget* AOwner, QVBoxLayout* ALayout, QLabel*& AImage, int AImageIndex,
                        QPushButton*& AButton) {
  auto* row = new QHBoxLayout;
  AImage = new QLabel(AOwner);
  AImage->setPixmap(SharedImage(AImageIndex));
  AImage->setFixedWidth(24);
  auto* edit = new QLineEdit(AOwner);
  AButton = new QPushButton(QStringLiteral("..."), AOwner);
  AButton->setFixedWidth(32);
  row->addWidget(AImage);
  row->addWidget(edit, 1);
  row->addWidget(AButton);
  ALayout->addLayout(row);
  return edit;
}
}  // namespace

TLTManager::TLTManager(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TLTManager"));
  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  MethodIcon = new QLabel(this);
  MethodIcon->setPixmap(SharedImage(38));
  MethodIcon->setAlignment(Qt::AlignTop);
  head->addWidget(MethodIcon, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  AddMethodCaptionAndHelp(texts, this, TracingLabel, LBHelp, TMethodCaption::Underlined);
  lbl_Info = new QLabel(this);
  lbl_Info->setObjectName(QStringLiteral("lbl_Info"));
  QPalette link = lbl_Info->palette();
  link.setColor(QPalette::WindowText, Qt::blue);
  lbl_Info->setPalette(link);
  QFont underlined = lbl_Info->font();
  underlined.setUnderline(true);
  lbl_Info->setFont(underlined);
  lbl_Info->setCursor(Qt::PointingHandCursor);  // the previous cursor comes back on leaving
  lbl_Info->installEventFilter(this);
  texts->addWidget(lbl_Info, 0, Qt::AlignLeft);
  head->addLayout(texts, 1);
  top->addLayout(head);
  BtnEdit_SelDir = NewSourceRow(this, top, Image_Folder, 129, BtnSelDir);
  BtnEdit_SelZip = NewSourceRow(this, top, Image_Zip, 348, BtnSelZip);
  BtnEdit_Web = NewSourceRow(this, top, Image_Web, 398, BtnWeb);
  BtnEdit_Web->setReadOnly(true);
  TV = new QTreeWidget(this);
  TV->setHeaderHidden(true);
  // The object type's name, and its description button where it has a description address.
  TV->setColumnCount(2);
  TV->setColumnWidth(0, 400);
  TV->setColumnWidth(1, 28);
  TV->header()->setStretchLastSection(false);
  TV->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  TV->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(kHintTimeout);
  QuarloConnect(Timer1, &QTimer::timeout, this, [this] {
    HideHint();
    QCoreApplication::processEvents();
  });
  TV->setMinimumHeight(200);
  top->addWidget(TV, 1);
  cbx_Layout = new QCheckBox(this);
  top->addWidget(cbx_Layout);
  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  QuarloConnect(BtnEdit_SelDir, &QLineEdit::returnPressed, this, [this] { ApplyFolder(); });
  QuarloConnect(BtnEdit_SelZip, &QLineEdit::returnPressed, this, [this] { ApplyZip(); });
  QuarloConnect(BtnWeb, &QPushButton::clicked, this, [this] { Guarded([this] { ApplyWeb(); }); });
  QuarloConnect(BtnSelDir, &QPushButton::clicked, this, [this] {
    m_SourceDir = QFileInfo(BtnEdit_SelDir->text()).isDir() ? BtnEdit_SelDir->text() : QString();
    m_SourceDir = RegReadString(RegSubKey, RegSection, RegIdent, m_SourceDir);
    const QString dir = QFileDialog::getExistingDirectory(this, ResStr(1658), m_SourceDir);
    if (dir.isEmpty()) return;
    BtnEdit_SelDir->setText(dir);
    ApplyFolder();
  });
  QuarloConnect(BtnSelZip, &QPushButton::clicked, this, [this] {
    const QString start = RegReadString(RegSubKey, RegSection, RegIdent, QString());
    const QString file = QFileDialog::getOpenFileName(this, QString(), start, ResStr(2756).replace(u'|', u';'));
    if (file.isEmpty()) return;
    BtnEdit_SelZip->setText(file);
    ApplyZip();
  });
  QuarloConnect(TV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    if (FInNodeCheck) return;
    FInNodeCheck = true;
    if (!(item->flags() & Qt::ItemIsEnabled) && item->checkState(0) != Qt::Unchecked) item->setCheckState(0, Qt::Unchecked);
    FInNodeCheck = false;
    SetState();
  });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { Guarded([this] { ButtonOKClick(); }); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  setMinimumWidth(460);  // the source path and the help text readable
  resize(500, 480);
}

template <class F>
void TLTManager::Guarded(F AAction) {
  try {
    AAction();
  } catch (const std::exception& e) {
    ShowMessageText(ExceptionMessage(e), ResStr(2516), mtError);
  }
}

void TLTManager::SetUpdateCaptions(bool Update) {
  TracingLabel->setText(ResStr(Update ? 2026 : 1994));
  ButtonOK->setText(ResStr(Update ? 1735 : 1718));
}

void TLTManager::InitLanguageCaptions() {
  setWindowTitle(ResStr(m_DoUpdate ? 2492 : 2488));
  SetUpdateCaptions(m_DoUpdate);
  LBHelp->setText(ResStr(5439));
  ButtonCancel->setText(ResStr(1659));
  ButtonHelp->setText(ResStr(2684));
  cbx_Layout->setText(ResStr(8681));
  lbl_Info->setText(ResStr(10469));
  lbl_Info->setToolTip(SupportPageURL());
  BtnEdit_SelDir->setPlaceholderText(ResStr(2491));
  BtnEdit_SelZip->setPlaceholderText(ResStr(5438));
  BtnEdit_Web->setText(ResStr(5442));
}

void TLTManager::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  BtnEdit_SelDir->setText(QStringLiteral("D:\\German\\Objects\\SEP3"));
  SetUpdateCaptions(HelpCtrlClassMode);
}

void TLTManager::InitMethodForm() {
  m_DoUpdate = false;
  m_UpdDesc.clear();
  m_SourceDir.clear();
  m_SourceColl = std::make_unique<TObjectTypeEntries>();
  QuarloTree = TGClass_QuarloTree::CreateRoot();
  m_Http = false;
  BtnEdit_SelDir->clear();
  BtnEdit_SelZip->clear();
  cbx_Layout->setChecked(false);
  ButtonOK->setEnabled(false);
}

void TLTManager::DoneMethodForm() {
  HideHint();
  FLastHitNode = nullptr;
  FLastHitButton = nullptr;
  TV->clear();
  m_SourceColl.reset();
  for (const QString& dir : std::as_const(m_DelList))
    if (QFileInfo(dir).isDir()) QDir(dir).removeRecursively();
  m_DelList.clear();
  QuarloTree.reset();
}

bool TLTManager::LoadQOMClass(void* Node) {
  auto* quarlo = static_cast<TG_Quarlo*>(Node);
  if (auto* type = QuarloDynCast<TQOMSY_ObjectType>(quarlo)) {
    m_UpdDesc = type->ObjectTypeDesc;
    m_DoUpdate = true;
    InitLanguageCaptions();
    return true;
  }
  if (QuarloDynCast<TQOMSY_ObjectTypes>(quarlo)) {
    m_UpdDesc.clear();
    m_DoUpdate = false;
    InitLanguageCaptions();
    return true;
  }
  return false;
}

void TLTManager::ApplyFolder() {
  const QString dir = BtnEdit_SelDir->text().trimmed();
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) return;
  m_SourceDir = IncludeTrailingPathDelimiter(dir);
  RegWriteString(RegSubKey, RegSection, RegIdent, m_SourceDir);
  BtnEdit_SelZip->clear();
  ButtonOK->setEnabled(false);
  BuildTree(m_SourceDir);
  m_Http = false;
}

void TLTManager::ApplyZip() {
  const QFileInfo file(BtnEdit_SelZip->text().trimmed());
  if (!file.isFile() || file.suffix().compare(QStringLiteral("zip"), Qt::CaseInsensitive) != 0) return;
  RegWriteString(RegSubKey, RegSection, RegIdent, IncludeTrailingPathDelimiter(file.absolutePath()));
  const QString folder = GetTempDir() + file.completeBaseName() + u'/';
  if (!m_DelList.contains(folder)) m_DelList << folder;
  UnzipFileToFolder(file.absoluteFilePath(), folder, 0);
  BuildTree(folder);
  m_Http = false;
  BtnEdit_SelDir->clear();
}

void TLTManager::ApplyWeb() {
  const QString url = ObjectTypeServerFileURL(kWebCatalogue);
  TOnlineObjectTypeCheck::CheckDownloadURL(url);
  // A folder of this form alone (not a fixed name in the shared temporary folder, which
  // another user could have prepared); the one of an earlier download goes.
  QTemporaryDir made(GetTempDir() + QStringLiteral("ObjectTypesAll-XXXXXX"));
  if (!made.isValid()) throw EQuarloError::CreateRes(QX_NoTempFile);
  const QString folder = IncludeTrailingPathDelimiter(made.path());
  // Removed with everything it got unless the download and the listing succeed.
  // (A transfer the user stopped ends without an error and changes nothing.)
  if (!QuarloHTTPInstance().DownloadAndUnzip(kMsgInstallObjectType, url, folder, true)) return;
  BuildTree(folder, true);
  made.setAutoRemove(false);
  if (!m_WebDir.isEmpty()) {
    QDir(m_WebDir).removeRecursively();
    m_DelList.removeAll(m_WebDir);
  }
  m_WebDir = folder;
  m_DelList << folder;
  m_Http = true;
  m_SourceDir.clear();
  BtnEdit_SelDir->clear();
  BtnEdit_SelZip->clear();
}

void TLTManager::AddTreeNode(QTreeWidgetItem* AParent, TGClass_QuarloTreeNode* ANode) {
  auto* item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(TV);
  item->setText(0, ANode->Text());
  auto* entry = static_cast<TObjectTypeEntry*>(ANode->Data());
  item->setData(0, EntryRole, QVariant::fromValue(static_cast<void*>(entry)));
  Qt::ItemFlags flags = item->flags() | Qt::ItemIsUserCheckable;
  if (!entry) flags |= Qt::ItemIsAutoTristate;
  if (entry && !entry->Enabled) {
    flags &= ~Qt::ItemIsEnabled;
    item->setToolTip(0, DisabledRowHint(*entry));
  }
  item->setFlags(flags);
  item->setCheckState(0, Qt::Unchecked);
  const QUrl address = entry ? DescriptionAddress(*entry) : QUrl();
  if (!address.isEmpty()) {
    auto* button = new QToolButton(TV);
    button->setObjectName(QLatin1String(kDescriptionButton));
    button->setIcon(QIcon(SharedImage(kImageDescription)));
    button->setAutoRaise(true);
    // No taller than a text row, so that the rows keep one height.
    const int side = qMax(16, TV->fontMetrics().height());
    button->setFixedSize(side, side);
    button->setIconSize(QSize(side - 2, side - 2));
    button->setFocusPolicy(Qt::NoFocus);
    button->installEventFilter(this);
    const QString text = address.toString(QUrl::FullyEncoded);
    QuarloConnect(button, &QToolButton::clicked, this, [text] { ShellOpen(text); });
    TV->setItemWidget(item, 1, button);
  }
  for (int i = 0; i < ANode->Items()->Count(); ++i) AddTreeNode(item, ANode->Items()->Node(i));
}

void TLTManager::BuildTree(const QString& Folder, bool FromWeb) {
  // Read whole before the form changes: a damaged catalogue leaves the listing as it was.
  auto entries = std::make_unique<TObjectTypeEntries>();
  auto tree = TGClass_QuarloTree::CreateRoot();
  const quint32 options = (m_DoUpdate ? otcat_Preselect | otcat_OnlySelected : 0) | (FromWeb ? otcat_InstallMode : 0);
  if (TGClass_ObjectTypeDefinitions* lib = SystemObjectTypeDefinitions())
    lib->BuildObjectTypesTV(Folder, *tree, *entries, m_UpdDesc, options);
  FInNodeCheck = true;
  HideHint();
  FLastHitNode = nullptr;
  FLastHitButton = nullptr;
  TV->clear();
  m_SourceColl = std::move(entries);
  QuarloTree = std::move(tree);
  for (int i = 0; i < QuarloTree->Items()->Count(); ++i) AddTreeNode(nullptr, QuarloTree->Items()->Node(i));
  TV->expandAll();
  FInNodeCheck = false;
  SetState();
}

void TLTManager::SetState() {
  bool any = false;
  for (QTreeWidgetItemIterator it(TV); *it && !any; ++it)
    any = (*it)->data(0, EntryRole).value<void*>() && (*it)->checkState(0) == Qt::Checked;
  ButtonOK->setEnabled(any);
}

QList<QTreeWidgetItem*> TLTManager::CheckedRows() const {
  QList<QTreeWidgetItem*> rows;
  for (QTreeWidgetItemIterator it(TV); *it; ++it)
    if ((*it)->data(0, EntryRole).value<void*>() && (*it)->checkState(0) == Qt::Checked) rows << *it;
  return rows;
}

QStringList TLTManager::WebArchiveURLs() const {
  QStringList urls;
  for (QTreeWidgetItem* row : CheckedRows()) {
    const QString name = (row->parent() ? row->parent()->text(0) : row->text(0)) + QStringLiteral(".zip");
    const QString url = ObjectTypeServerFileURL(name);
    if (!urls.contains(url)) urls << url;
  }
  urls.sort();
  return urls;
}

void TLTManager::ButtonOKClick() {
  const QList<QTreeWidgetItem*> rows = CheckedRows();
  if (rows.isEmpty()) return;
  const TProgressScope progress(m_DoUpdate ? kMsgProgressUpdate : kMsgProgressInstall, qint32(rows.size()));
  if (m_Http) {
    // Every address is checked before anything is fetched.
    const QStringList urls = WebArchiveURLs();
    for (const QString& url : urls) TOnlineObjectTypeCheck::CheckDownloadURL(url);
    for (const QString& url : urls)
      if (!QuarloHTTPInstance().DownloadAndUnzip(kMsgInstallObjectType, url, m_WebDir, true)) return;
  }
  for (QTreeWidgetItem* row : rows) {
    auto* entry = static_cast<TObjectTypeEntry*>(row->data(0, EntryRole).value<void*>());
    TProgressScope::Step(row->text(0));
    InstallObjectTypeIntoSystem(entry->SourceDir, entry->LTPDesc, cbx_Layout->isChecked());
  }
  ObjectTypesInstalledRefresh();
  ShowMessageRes(8669, 2516, mtInformation);
}

QString TLTManager::SupportPageURL() {
  return UserLanguage == gstr_german ? QStringLiteral("https://www.quarlo.de/de/support/objekttypen")
                                     : QStringLiteral("https://www.quarlo.de/en/support/object-types");
}

void TLTManager::lbl_InfoClick() { ShellOpen(SupportPageURL()); }

QUrl TLTManager::DescriptionAddress(const TObjectTypeEntry& AEntry) {
  // The address comes from a source library, possibly a downloaded one: only a web page.
  const QUrl url(AEntry.LinkInfo.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
    return QUrl();
  return url;
}

QString TLTManager::DisabledRowHint(const TObjectTypeEntry& AEntry) {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  const TGClass_ObjectType* installed = system ? system->FindObjectType(AEntry.LTPDesc, false) : nullptr;
  return ResStr(installed && !installed->VersionIsLower(AEntry.VersionStr) ? 10420 : 10414);
}

void TLTManager::ShowHint(const QString& AText) {
  FHint = AText;
  QToolTip::showText(QCursor::pos(), AText, TV);
  Timer1->start();
}

void TLTManager::HideHint() {
  Timer1->stop();
  if (FHint.isEmpty()) return;
  FHint.clear();
  QToolTip::hideText();
}

bool TLTManager::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == lbl_Info && Event->type() == QEvent::MouseButtonRelease) {
    lbl_InfoClick();
    return true;
  }
  auto* button = qobject_cast<QToolButton*>(Watched);
  if (button && button->objectName() == QLatin1String(kDescriptionButton)) {
    switch (Event->type()) {
      case QEvent::Enter:
        FLastHitButton = button;
        FLastHitNode = TV->itemAt(TV->viewport()->mapFromGlobal(button->mapToGlobal(button->rect().center())));
        ShowHint(ResStr(10456));
        break;
      case QEvent::Leave:
        FLastHitButton = nullptr;
        FLastHitNode = nullptr;
        HideHint();
        break;
      case QEvent::ToolTip:
        return true;  // the form shows its own hint
      default:
        break;
    }
  }
  return TQuarloMethodForm::eventFilter(Watched, Event);
}

void ShowObjectTypeManager(const QString& /*SelectedTypes*/) {
  TLTManager form(QApplication::activeWindow());
  form.InitMethodForm();
  form.InitLanguageCaptions();
  form.MoveToParentCenter();
  form.exec();
  form.DoneMethodForm();
}
