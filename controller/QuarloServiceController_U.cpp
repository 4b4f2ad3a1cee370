#include "controller/QuarloServiceController_U.h"

#include <QBrush>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QStyle>
#include <algorithm>
#include <functional>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QSplitter>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "controller/DLG_CoordinateService.h"
#include "controller/QuarloErrorDisplay.h"
#include "controller/QuarloUIBridgeHandlers.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/SysFormat.h"
#include "config/Quarlo_HTTP.UI.h"
#include "ground/analysis/TG_KelvorRunData.h"
#include "gui/grid/DictionarySearchContext.h"
#include "help/Dlg_QuarloHelp.h"
#include "help/QuarloHelper.h"
#include "service/AdminObjectLoader.h"
#include "service/QuarloCoreStart.h"
#include "service/QuarloServiceClasses.h"
#include "service/QuarloTCPClient.h"
#include "controller/InputMaskChoice.h"
#include "controller/LayerCodeTrees.h"
#include "controller/ServiceFrames.h"
#include "controller/ServiceControllerInfo.h"
#include "controller/ServiceControllerStatusPanel.h"
#include "service/TG_HTTP_RequestHistory.h"
#include "service/TG_HTTP_Server.h"
#include "service/TG_HTTP_ServerErrorStack.h"
#include "service/TG_MessageStack.h"
#include "service/TG_QuarloService.h"
#include "tables/Quarlo.CoordinateService.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloActiveMethods.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloHelp.h"
#include "ui/Quarlo.TreeWidth.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
constexpr int HelpTopicServiceRoot = 10369;
constexpr int DefaultTreeWidth = 290;  // the class edit panel's design width of its tree

QString ExceptionText(const std::exception& e) {
  if (const auto* qe = dynamic_cast<const EQuarloError*>(&e)) return qe->Message();
  return QString::fromLocal8Bit(e.what());
}

// The date and time settings of the interface language, whatever the process locale is.
const TFormatSettings& LanguageFormatSettings() {
  static const TFormatSettings german = TFormatSettings::German();
  static const TFormatSettings english = TFormatSettings::English();
  return UserLanguage == gstr_german ? german : english;
}

// A time of the request and error lists as the interface language writes it.
QString ListTime(TDateTime AValue) { return FormatDateTime(QStringLiteral("c"), AValue, LanguageFormatSettings()); }

// The admin client's status texts, by their message numbers.
constexpr quint16 ClientStatusMessages[] = {19215, 19216, 19217};

// Where an item stands in its tree: the row of each ancestor from the top, then its own.
QList<int> ItemPath(QTreeWidgetItem* AItem) {
  QList<int> path;
  for (QTreeWidgetItem* i = AItem; i; i = i->parent())
    path.prepend(i->parent() ? i->parent()->indexOfChild(i) : i->treeWidget()->indexOfTopLevelItem(i));
  return path;
}

// Widens every visible column that is narrower than its caption in the current language.
void FitColumnsToCaptions(QTreeWidget* Tree) {
  QHeaderView* header = Tree->header();
  for (int i = 0; i < header->count(); ++i)
    if (!header->isSectionHidden(i) && header->sectionSize(i) < header->sectionSizeHint(i))
      header->resizeSection(i, header->sectionSizeHint(i));
}

QIcon ImageIcon(int Index) { return PropertyImages ? PropertyImages->Icon(Index) : QIcon(); }

// The controller's ini file: the program's path with ".ini" for its extension.
QString ControllerIniName() {
  const QFileInfo exe(QCoreApplication::applicationFilePath());
  return exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".ini");
}
}  // namespace

// The window talks to the service for the lifetime of one of these. The outermost one rests the
// poll timer, shows the waiting sign once the call has taken WaitSignDelay, and at its end
// starts the timer again and runs what was held meanwhile.
class TQuarloServiceController_Main::TServiceCall {
 public:
  explicit TServiceCall(TQuarloServiceController_Main& Window) : FWindow(Window) { FWindow.BeginServiceCall(); }
  ~TServiceCall() { FWindow.EndServiceCall(); }
  TServiceCall(const TServiceCall&) = delete;
  TServiceCall& operator=(const TServiceCall&) = delete;

 private:
  TQuarloServiceController_Main& FWindow;
};

void InitControllerGlobals() {
  RegisterControllerClasses();
  // The service frames, with the frames of the class library that the configuration's
  // classes ask for (the texts in several languages and their language entries, the field
  // units).
  RegisterServiceFrames(QuarloFrameClasses());
  LoadAllStringResources();
  // The fifteen groups of legacy stream classes, in their order.
  RegisterLegacyStreamClasses();
  InstallDictionarySearchContext();
  InstallLayerCodeTrees();
  // The coordinate service of the tables sends its requests through the program's client.
  SetCoordinateServiceGet([](const QString& AURL) { return QuarloHTTPInstance().Get(2291 /* is loading... */, AURL); });
  // The mask choice dialog behind the input mask registration.
  InstallInputMaskChoice();
  // Errors reach the user through the program's error display.
  InstallQuarloErrorDisplay();
  // The object model's questions to the user open the program's dialogs.
  InstallQuarloUIBridge();
}

TQuarloServiceController_Main::TQuarloServiceController_Main(const QString& ConfigFolder, QWidget* Parent)
    : QWidget(Parent), FConfigFolder(ConfigFolder) {
  setObjectName(QStringLiteral("QuarloServiceController_Main"));
  // A geotechnical analysis run posts its end to the main window as the application message.
  SetKelvorRunNotification([this](quint32 WParam, qint32 LParam) { PostQuarloMessage(this, AppMessage(), WParam, LParam); });
  setMinimumSize(650, 650);
  resize(900, 700);
  CreateGlobalImages();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // Toolbar.
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setFixedHeight(31);
  ToolBar1->setIconSize(QSize(16, 16));
  TBtn_Save = ToolBar1->addAction(ImageIcon(447), QString());
  TBtn_Save->setEnabled(false);
  TBtn_Run = ToolBar1->addAction(ImageIcon(618), QString());
  TBtn_Stop = ToolBar1->addAction(ImageIcon(619), QString());
  TBtn_Restart = ToolBar1->addAction(ImageIcon(479), QString());
  ToolBar1->addSeparator();
  TBtn_Language = new QToolButton(ToolBar1);
  TBtn_Language->setIcon(ImageIcon(369));
  TBtn_Language->setPopupMode(QToolButton::InstantPopup);
  PopupMenu_Language = new QMenu(TBtn_Language);
  English1 = PopupMenu_Language->addAction(ImageIcon(371), QString());
  Deutsch1 = PopupMenu_Language->addAction(ImageIcon(370), QString());
  TBtn_Language->setMenu(PopupMenu_Language);
  ToolBar1->addWidget(TBtn_Language);
  ToolBar1->addSeparator();
  TBtn_Help = ToolBar1->addAction(ImageIcon(197), QString());
  TBtn_Info = ToolBar1->addAction(ImageIcon(343), QString());
  TBtn_CoordinateService = ToolBar1->addAction(ImageIcon(335), QString());
  layout->addWidget(ToolBar1);

  // The class edit panel over the configuration.
  Panel_Main = new TQuarloPanel(this);
  Panel_Main->setObjectName(QStringLiteral("Panel_Main"));
  auto* mainLayout = new QVBoxLayout(Panel_Main);
  mainLayout->setContentsMargins(5, 0, 5, 0);
  FClassEditPanel = new TQuarloClassEditPanel(Panel_Main);
  FClassEditPanel->SetClassTreeVisible(true);
  mainLayout->addWidget(FClassEditPanel);
  layout->addWidget(Panel_Main, 1);

  // Messages, requests and errors.
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setFixedHeight(215);
  PageControl1->setContextMenuPolicy(Qt::ActionsContextMenu);
  Popup_Delete = new QAction(PageControl1);
  PageControl1->addAction(Popup_Delete);
  Memo_ServerMessages = new QPlainTextEdit(PageControl1);
  Memo_ServerMessages->setReadOnly(true);
  Memo_ServerMessages->setMaximumBlockCount(MaxMemoLines);
  PageControl1->addTab(Memo_ServerMessages, QString());
  FRequestTreeList = new TQuarloCxTreeList(PageControl1);
  FRequestTreeList->SimpleView();
  FRequestTreeList->setRootIsDecorated(false);
  FRequestTreeList->AddColumn(quint16(2367), 150);
  FRequestTreeList->AddColumn(quint16(8126), 70);
  FRequestTreeList->AddColumn(quint16(10066), 70);
  FRequestTreeList->AddColumn(quint16(3050), 250);
  FRequestTreeList->AddColumn(QString(), 0);
  FRequestTreeList->setColumnHidden(4, true);
  PageControl1->addTab(FRequestTreeList, QString());
  FErrorTreeList = new TQuarloCxTreeList(PageControl1);
  FErrorTreeList->SimpleView();
  FErrorTreeList->setRootIsDecorated(false);
  FErrorTreeList->AddColumn(quint16(1071), 50);
  FErrorTreeList->AddColumn(quint16(5186), 100);
  FErrorTreeList->AddColumn(quint16(5768), 250);
  FErrorTreeList->AddColumn(QStringLiteral("URL"), 100);
  PageControl1->addTab(FErrorTreeList, QString());
  layout->addWidget(PageControl1);

  // Status strip.
  FStatusPanel = new TServiceControllerStatusPanel(this);
  FStatusPanel->setFixedHeight(22);
  layout->addWidget(FStatusPanel);
  FServerStatus = std::make_unique<THTTPControllerStatus>();

  const QString iniName = ControllerIniName();
  FControllerIni = std::make_unique<TExtIniFile>(QFileInfo::exists(iniName) ? iniName : QString());
  const int port = FControllerIni->ReadInteger(QStringLiteral("QuarloService"), QStringLiteral("AdminPort"),
                                               int(DefaultAdminPort));
  FAdminPort = port > 0 && port < 65536 ? quint16(port) : quint16(DefaultAdminPort);

  StatusTimer = new QTimer(this);
  StatusTimer->setInterval(StatusTimerFirstInterval);

  FWaitSignTimer = new QTimer(this);
  FWaitSignTimer->setSingleShot(true);
  FWaitSignTimer->setInterval(WaitSignDelay);
  QuarloConnect(FWaitSignTimer, &QTimer::timeout, this, [this] { ShowWaiting(true); });

  FReconnectNeeded = true;
  UserLanguage = gstr_english;
  FAdminTCPClient = new TQuarloTCPClient(this);
  FAdminTCPClient->SetWaitMode(TAdminWaitMode::ProcessEvents);
  FAdminTCPClient->SetOnStatus([this](const QString& text) { IdTCPClientStatus(text); });

  QuarloConnect(TBtn_Save, &QAction::triggered, this, [this] { Command([this] { TBtn_SaveClick(); }); });
  QuarloConnect(TBtn_Run, &QAction::triggered, this, [this] { Command([this] { TBtn_RunClick(); }); });
  QuarloConnect(TBtn_Stop, &QAction::triggered, this, [this] { Command([this] { TBtn_StopClick(); }); });
  QuarloConnect(TBtn_Restart, &QAction::triggered, this, [this] { Command([this] { TBtn_RestartClick(); }); });
  QuarloConnect(TBtn_Info, &QAction::triggered, this, [this] { Command([this] { TBtn_InfoClick(); }); });
  QuarloConnect(TBtn_Help, &QAction::triggered, this, [] { RequestHelpTopic(HelpTopicServiceRoot); });
  QuarloConnect(TBtn_CoordinateService, &QAction::triggered, this,
                [this] { Command([] { ExecuteCoordinateServiceDialog(); }); });
  QuarloConnect(English1, &QAction::triggered, this, [this] { Command([this] { SetLanguage(gstr_english); }); });
  QuarloConnect(Deutsch1, &QAction::triggered, this, [this] { Command([this] { SetLanguage(gstr_german); }); });
  QuarloConnect(Popup_Delete, &QAction::triggered, this, [this] { Command([this] { Popup_DeleteClick(); }); });
  QuarloConnect(StatusTimer, &QTimer::timeout, this, [this] { StatusTimerTimer(); });
  FServerStatus->ObserveRunning([this](bool) { UpdateButtons(); });
  // A node opened deeper shows longer labels: the tree grows for them (up to half the window).
  QuarloConnect(FClassEditPanel->PropertyTV, &QTreeWidget::itemExpanded, this,
          [this] { WidenTreeForShownLabels(); });
  UpdateButtons();
  SetCaptions();
}

TQuarloServiceController_Main::~TQuarloServiceController_Main() {
  SetKelvorRunNotification({});
  StatusTimer->stop();
  try {
    if (FAdminTCPClient->Connected()) FAdminTCPClient->Disconnect();
    FClassEditPanel->ClearClassConnection();
    FreeQuarloHelper();
    FreeQuarloService();
  } catch (const std::exception& e) {
    ShowMessageText(ExceptionText(e), QString(), mtError);
  }
}

void TQuarloServiceController_Main::SetCaptions() {
  setWindowTitle(ResStr(19200));
  TBtn_Save->setToolTip(ResStr(1374));
  TBtn_Run->setToolTip(ResStr(8224));
  TBtn_Stop->setToolTip(ResStr(8256));
  TBtn_Restart->setToolTip(ResStr(10036));
  TBtn_Help->setToolTip(ResStr(19212));
  TBtn_Info->setToolTip(ResStr(19213));
  TBtn_CoordinateService->setToolTip(ResStr(32062));
  English1->setText(ResStr(19204));
  Deutsch1->setText(ResStr(19205));
  Popup_Delete->setText(ResStr(1086));
  PageControl1->setTabText(0, ResStr(19201));
  PageControl1->setTabText(1, ResStr(19202));
  PageControl1->setTabText(2, ResStr(19203));
  FErrorTreeList->ChangeColumnName(0, quint16(1071));
  FErrorTreeList->ChangeColumnName(1, quint16(5186));
  FErrorTreeList->ChangeColumnName(2, quint16(5768));
  FRequestTreeList->ChangeColumnName(0, quint16(2367));
  FRequestTreeList->ChangeColumnName(1, quint16(8126));
  FRequestTreeList->ChangeColumnName(2, quint16(10066));
  FRequestTreeList->ChangeColumnName(3, quint16(3050));
  FitColumnsToCaptions(FErrorTreeList);
  FitColumnsToCaptions(FRequestTreeList);
  MarkActiveLanguage();
  RenderMemoInLanguage();
  RenderListTimesInLanguage();
}

void TQuarloServiceController_Main::MarkActiveLanguage() {
  English1->setCheckable(true);
  Deutsch1->setCheckable(true);
  English1->setChecked(UserLanguage == gstr_english);
  Deutsch1->setChecked(UserLanguage == gstr_german);
}

void TQuarloServiceController_Main::RenderListTimesInLanguage() {
  const auto render = [](QTreeWidget* ATree, int AColumn) {
    for (int i = 0; i < ATree->topLevelItemCount(); ++i) {
      QTreeWidgetItem* row = ATree->topLevelItem(i);
      const QVariant time = row->data(AColumn, Qt::UserRole);
      if (time.isValid()) row->setText(AColumn, ListTime(TDateTime(time.toDouble())));
    }
  };
  render(FRequestTreeList, 0);
  render(FErrorTreeList, 1);
}

void TQuarloServiceController_Main::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (!FShown) QuarloSingleShot(0, this, [this] { FormShow(); });
}

void TQuarloServiceController_Main::FormShow() {
  if (FShown) return;
  FShown = true;
  SetCaptions();
  // The window is painted before it first waits for the service.
  if (isVisible()) repaint();
  CreateQuarloService(this, 0);
  if (!FConfigFolder.isEmpty()) QuarloServiceInstance()->SetConfigFolder(FConfigFolder);
  // A failing first synchronisation is reported; the timer and the bindings start anyway,
  // so the next tick tries again.
  bool connected = false;
  bool failed = false;
  {
    TServiceCall call(*this);
    try {
      connected = ConnectToService();
      if (connected) SyncWithService();
    } catch (const std::exception& e) {
      FLastFault = ExceptionText(e);
      AddMemo(FLastFault);
      failed = true;
    }
  }
  // The server's language is taken by the first show's synchronisation alone: one that
  // comes later leaves the window's language as it is.
  FLanguageApplied = true;
  if (!connected) ShowMessageRes(10040, 0, mtError);
  SetSettingsChanged(false);
  // As after a tick: a synchronisation that failed has had its wait, and its reason stays.
  UpdateConnectionState(!failed);
  StatusTimer->start();
  PageControl1->setCurrentIndex(0);
  FFirstSyncOver = true;
}

void TQuarloServiceController_Main::SetStartLanguage(int ALanguage) {
  if (ALanguage != gstr_german && ALanguage != gstr_english) return;
  UserLanguage = TResourceLanguage(ALanguage);
  FLanguageApplied = true;
  SetCaptions();
}

bool TQuarloServiceController_Main::ConnectToService() {
  TServiceCall call(*this);
  FAdminTCPClient->SetHost(QStringLiteral("127.0.0.1"));
  FAdminTCPClient->SetPort(FAdminPort);
  try {
    FAdminTCPClient->Connect();
  } catch (const EQuarloError&) {
    AddMemoRes(10037);
  } catch (const std::exception& e) {
    AddMemo(ExceptionText(e));
  }
  return FAdminTCPClient->Connected();
}

QString TQuarloServiceController_Main::Send(const QString& Command) {
  TServiceCall call(*this);
  return FAdminTCPClient->SendServerCommand(Command);
}

void TQuarloServiceController_Main::SyncWithService() {
  if (!FReconnectNeeded) return;
  TGClass_QuarloService* service = QuarloServiceInstance();
  service->SetMyExeName(Send(QStringLiteral("GET_QUARLOSERVICE_EXE")));
  if (!FConfigRead) {
    // The core may fail to start (no system library here); the configuration is still read
    // and shown, and the failure is reported once.
    try {
      service->Start_QuarloCore();
      CreateQuarloHelper();  // the help files object lives from the core start to its stop
    } catch (const std::exception& e) {
      AddMemo(ExceptionText(e));
    }
    // A damaged configuration file is reported once; the window goes on with the service's
    // state, the tree says that the file could not be read, and the service refuses to save
    // over it.
    try {
      service->ReadQuarloServiceConfig();
    } catch (const std::exception& e) {
      AddMemo(ExceptionText(e));
    }
    FConfigRead = true;
    LinkClassEditPanel();
    ReadQuarloIniPath();
    ReadServiceVersion();
    ReadDatabaseList();
  }
  RefreshServerState();
  StatusTimer->setInterval(StatusTimerInterval);
  FReconnectNeeded = false;
  FLastFault.clear();
  ApplyServerLanguage();
  FitTreeWidth();
}

void TQuarloServiceController_Main::ApplyServerLanguage() {
  if (FLanguageApplied) return;
  FLanguageApplied = true;
  TGClass_HTTP_Server* server = QuarloServiceInstance() ? QuarloServiceInstance()->GetHTTP_Server() : nullptr;
  TGClass_HTTP_ServerConfig* config = server ? server->ServerConfig() : nullptr;
  if (!config) return;
  const quint8 language = config->ServerLanguageID();
  if (language != gstr_german && language != gstr_english) return;
  if (language == UserLanguage) return;
  UserLanguage = TResourceLanguage(language);
  RelinkTreeKeepingExpansion();
  SetCaptions();
}

void TQuarloServiceController_Main::RelinkTreeKeepingExpansion() {
  QTreeWidget* tree = FClassEditPanel->PropertyTV;
  std::vector<QList<int>> open;  // parents before their children
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->isExpanded()) open.push_back(ItemPath(*it));
  const QList<int> current = tree->currentItem() ? ItemPath(tree->currentItem()) : QList<int>();
  const int scrolled = tree->verticalScrollBar()->value();
  FClassEditPanel->ClearClassConnection();
  if (!FConfigRead) return;
  LinkClassEditPanel();
  const auto find = [tree](const QList<int>& APath) -> QTreeWidgetItem* {
    QTreeWidgetItem* item = APath.isEmpty() ? nullptr : tree->topLevelItem(APath.first());
    for (qsizetype i = 1; item && i < APath.size(); ++i) item = item->child(APath[i]);
    return item;
  };
  // Opened as the user opened them, so that nodes that make their children on demand do.
  for (const QList<int>& path : open)
    if (QTreeWidgetItem* item = find(path); item && !item->isExpanded()) item->setExpanded(true);
  if (QTreeWidgetItem* item = find(current)) tree->setCurrentItem(item);
  tree->verticalScrollBar()->setValue(scrolled);
}

void TQuarloServiceController_Main::LinkClassEditPanel() {
  FClassEditPanel->InitLink(this, QuarloPropertyChangeMessage(), false);
  FClassEditPanel->InitClassConnection(QuarloServiceInstance());
  FClassEditPanel->CheckExpandNode(QuarloServiceInstance());
  MarkUnreadableConfig();
}

void TQuarloServiceController_Main::MarkUnreadableConfig() {
  TGClass_QuarloService* service = QuarloServiceInstance();
  if (!service || !service->ConfigLoadFailed() || FClassEditPanel->PropertyTV->topLevelItemCount() == 0) return;
  QTreeWidgetItem* root = FClassEditPanel->PropertyTV->topLevelItem(0);
  const QString note = ResStrFmt(1686, {QDir::toNativeSeparators(service->ConfigFileName_CFG())});
  if (!root->text(0).contains(note)) root->setText(0, root->text(0) + QStringLiteral(" \u2013 ") + note);
  root->setToolTip(0, note);
  root->setForeground(0, QBrush(Qt::red));
}

void TQuarloServiceController_Main::FitTreeWidth() {
  if (FTreeWidthFitted) return;
  QTreeWidget* tree = FClassEditPanel->PropertyTV;
  if (tree->topLevelItemCount() == 0) return;
  FTreeWidthFitted = true;
  const int needed = TreeLabelsWidth(tree, false);
  FClassEditPanel->SetPropertyPanelWidth(std::clamp(needed, DefaultTreeWidth, std::max(DefaultTreeWidth, width() / 2)));
}

void TQuarloServiceController_Main::WidenTreeForShownLabels() {
  QTreeWidget* tree = FClassEditPanel->PropertyTV;
  if (!FTreeWidthFitted || tree->topLevelItemCount() == 0) return;
  const int now = FClassEditPanel->Splitter->sizes().value(0);
  const int needed = std::min(TreeLabelsWidth(tree, true), std::max(DefaultTreeWidth, width() / 2));
  if (needed > now) FClassEditPanel->SetPropertyPanelWidth(needed);
}

void TQuarloServiceController_Main::ReadQuarloIniPath() {
  const QString path = Send(QStringLiteral("GET_QUARLO_INI"));
  AddMemoRes(19206, {path});
  if (!QFileInfo::exists(path)) AddMemoRes(19208);
}

void TQuarloServiceController_Main::ReadServiceVersion() {
  AddMemoRes(19207, {Send(QStringLiteral("GET_QUARLO_SERVICEVERSION"))});
}

void TQuarloServiceController_Main::ReadDatabaseList() {
  QuarloServiceInstance()->SetDatabaseList(Send(QStringLiteral("GET_DatabaseList")));
}

void TQuarloServiceController_Main::RefreshServerState() {
  bool ok = false;
  const int state = Send(QStringLiteral("GET_HTTPSTATE")).trimmed().toInt(&ok);
  if (ok) FServerStatus->SetRunning(state == 1);
}

void TQuarloServiceController_Main::ShowServerState() {
  FStatusPanel->UpdateStatusDisplay(*FServerStatus);
  setWindowTitle(ResStr(19200));
}

void TQuarloServiceController_Main::UpdateButtons() {
  // The server state as last seen: a command given while the service cannot be reached
  // reports that it cannot connect.
  TBtn_Run->setEnabled(FServerStatus && FServerStatus->Stopped());
  TBtn_Stop->setEnabled(FServerStatus && FServerStatus->Running());
  TBtn_Restart->setEnabled(FServerStatus && FServerStatus->Running());
}

void TQuarloServiceController_Main::StatusTimerTimer() {
  // A call in progress starts the timer again when it is over.
  if (InServiceCall()) return;
  // The timer rests for the whole tick, so that a tick that waited for the service is never
  // followed at once by another. The interval starts again when the tick is over.
  TServiceCall call(*this);
  bool failed = false;
  try {
    if (FAdminTCPClient->Connected()) {
      SyncWithService();
      PollService();
    } else {
      FStatusPanel->DisableStatusDisplay();
      FReconnectNeeded = true;
    }
  } catch (const std::exception& e) {
    FLastFault = ExceptionText(e);
    AddMemo(FLastFault);
    failed = true;
  }
  // After a failed exchange the tick has had its wait: connecting again is the next tick's.
  UpdateConnectionState(!failed);
}

void TQuarloServiceController_Main::UpdateConnectionState(bool Reconnect) {
  const bool connected = FAdminTCPClient->Connected();
  Panel_Main->setEnabled(connected);
  TBtn_Help->setEnabled(connected);
  TBtn_Language->setEnabled(connected);
  UpdateButtons();
  if (connected) {
    ShowServerState();
    return;
  }
  FReconnectNeeded = true;
  FStatusPanel->DisableStatusDisplay();
  if (!Reconnect) return;
  // The memo starts afresh for the new connection, but keeps why the last one was lost.
  ClearMemo();
  if (!FLastFault.isEmpty()) AddMemo(FLastFault);
  try {
    TServiceCall call(*this);
    FAdminTCPClient->SetHost(QStringLiteral("127.0.0.1"));
    FAdminTCPClient->SetPort(FAdminPort);
    FAdminTCPClient->Connect();
  } catch (const std::exception&) {
    AddMemoRes(10040);
  }
}

void TQuarloServiceController_Main::PollService() {
  TServiceCall call(*this);
  const bool wasActive = StatusTimer->isActive();
  StatusTimer->stop();
  struct TRestart {
    QTimer* Timer;
    bool Active;
    ~TRestart() {
      if (Active) Timer->start();
    }
  } restart{StatusTimer, wasActive};

  RefreshErrorList(false);

  auto messages = TGClass_MessageStack::CreateRoot();
  const TAdminObjectTarget messageTarget = AdminObjectTarget(*messages);
  FAdminTCPClient->SendServerCommand(QStringLiteral("GET_ServiceMessages"), &messageTarget);
  for (const QString& line : messages->MessageLines()) AddMemo(line);

  auto history = TGClass_HTTP_RequestHistory::CreateRoot();
  const TAdminObjectTarget historyTarget = AdminObjectTarget(*history);
  FAdminTCPClient->SendServerCommand(QStringLiteral("GET_RequestHistory"), &historyTarget);
  for (TGClass_HTTP_RequestHistoryItem* item : history->HTTP_RequestHistoryItems()->HistoryItems()) {
    const QString key = QString::number(item->HashCode());
    if (QTreeWidgetItem* row = FRequestTreeList->FindNode(key, 4, stst_CaseSensitive)) {
      row->setText(1, QString::number(item->Duration()));
      continue;
    }
    QTreeWidgetItem* row = FRequestTreeList->AddItem();
    row->setText(0, ListTime(item->StartTime()));
    row->setData(0, Qt::UserRole, double(item->StartTime()));
    row->setText(1, QString::number(item->Duration()));
    row->setText(2, item->RequestName());
    row->setText(3, item->ParamInfo());
    row->setText(4, key);
  }
  while (FRequestTreeList->topLevelItemCount() > MaxRequestRows) delete FRequestTreeList->takeTopLevelItem(0);
}

QString TQuarloServiceController_Main::ErrorLogFileName() const {
  TGClass_QuarloService* service = QuarloServiceInstance();
  TGClass_HTTP_Server* server = service ? service->GetHTTP_Server() : nullptr;
  TGClass_HTTP_ServerConfig* config = server ? server->ServerConfig() : nullptr;
  if (!config || config->LogFileFolder().isEmpty()) return QString();
  QString folder = config->LogFileFolder();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder + QStringLiteral("QuarloService.log");
}

bool TQuarloServiceController_Main::ErrorLogChanged() const {
  const QString name = ErrorLogFileName();
  if (name.isEmpty() || !QFileInfo::exists(name)) return false;
  return GetFileDateTime(name) != FLastErrorLogDate;
}

void TQuarloServiceController_Main::RefreshErrorList(bool Force) {
  if (!Force && !ErrorLogChanged()) return;
  const QString name = ErrorLogFileName();
  LoadErrorList(name.isEmpty() ? QString() : QFileInfo(name).absolutePath());
}

void TQuarloServiceController_Main::LoadErrorList(const QString& AFolder) {
  auto stack = TGClass_HTTP_ServerErrorStack::CreateRoot();
  if (!AFolder.isEmpty()) stack->LoadFromLog(AFolder);
  FErrorTreeList->clear();
  const QList<TGClass_HTTPServerError*> errors = stack->HTTPServerErrors()->Errors();
  for (qsizetype i = errors.size() - 1; i >= 0; --i) {
    TGClass_HTTPServerError* error = errors[i];
    QTreeWidgetItem* row = FErrorTreeList->AddItem();
    row->setText(0, QString::number(int(error->ErrorType())));
    row->setText(1, ListTime(error->TimeStamp()));
    row->setData(1, Qt::UserRole, double(error->TimeStamp()));
    row->setText(2, error->EMessage());
    row->setText(3, error->ESource());
  }
  FLastErrorLogDate = stack->LastChange();
}

void TQuarloServiceController_Main::SetSettingsChanged(bool Value) {
  FSettingsChanged = Value;
  TBtn_Save->setEnabled(Value);
}

void TQuarloServiceController_Main::SaveConfig(bool Reload) {
  TServiceCall call(*this);
  QuarloServiceInstance()->SaveAllConfig();
  SetSettingsChanged(false);
  if (!Reload) return;
  AddMemo(Send(QStringLiteral("RELOADCONFIG")));
  PollService();
}

void TQuarloServiceController_Main::TBtn_RunClick() {
  TServiceCall call(*this);
  AddMemo(Send(QStringLiteral("START_HTTP")));
  FServerStatus->RestartNeeded = false;
  RefreshServerState();
  ShowServerState();
}

void TQuarloServiceController_Main::TBtn_StopClick() {
  TServiceCall call(*this);
  AddMemo(Send(QStringLiteral("STOP_HTTP")));
  RefreshServerState();
  ShowServerState();
}

void TQuarloServiceController_Main::TBtn_RestartClick() { RestartHTTPServer(); }

void TQuarloServiceController_Main::TBtn_SaveClick() { SaveConfig(FServerStatus->Running()); }

void TQuarloServiceController_Main::RestartHTTPServer() {
  TServiceCall call(*this);
  AddMemo(Send(QStringLiteral("STOP_HTTP")));
  RefreshServerState();
  ShowServerState();
  SaveConfig(false);
  AddMemo(Send(QStringLiteral("START_HTTP")));
  RefreshServerState();
  FServerStatus->RestartNeeded = false;
  ShowServerState();
}

void TQuarloServiceController_Main::TBtn_InfoClick() {
  // The box is shown after the call: ticks and commands go on while it is open.
  const bool connected = FAdminTCPClient->Connected();
  const QString serverVersion = connected ? Send(QStringLiteral("GET_QUARLO_SERVICEVERSION")) : QString();
  ShowServiceControllerInfo(serverVersion, connected, this);
}

void TQuarloServiceController_Main::Popup_DeleteClick() {
  switch (PageControl1->currentIndex()) {
    case 0:
      ClearMemo();
      break;
    case 2: {
      const QString name = ErrorLogFileName();
      if (!name.isEmpty() && QFileInfo::exists(name)) QFile::remove(name);
      FLastErrorLogDate = 0;
      RefreshErrorList(true);
      break;
    }
    default:
      break;
  }
}

void TQuarloServiceController_Main::SetLanguage(int ALanguage) {
  if (ALanguage == UserLanguage) return;
  UserLanguage = TResourceLanguage(ALanguage);
  RelinkTreeKeepingExpansion();
  SetCaptions();
  WidenTreeForShownLabels();
  // The open method forms follow the language too.
  ActiveMethods().MethodsLanguageChanged();
  TGClass_HTTP_Server* server = QuarloServiceInstance() ? QuarloServiceInstance()->GetHTTP_Server() : nullptr;
  if (server && server->ServerConfig()) server->ServerConfig()->SetServerLanguageID(quint8(ALanguage));
  // The server's language is a setting like any other: it is to be saved, and the server
  // restarts for it.
  HandlePropertyChange(330);
}

void TQuarloServiceController_Main::HandlePropertyChange(int ACode) {
  if (ACode == 306 || ACode == 330) {
    FServerStatus->RestartNeeded = true;
    if (FAdminTCPClient->Connected()) ShowServerState();
  }
  SetSettingsChanged(true);
}

bool TQuarloServiceController_Main::event(QEvent* Event) {
  if (Event->type() == QuarloPropertyChangeMessage()) {
    const auto* msg = static_cast<TQuarloWindowMessage*>(Event);
    if (msg->WParam() == 100) RunAction([this, code = msg->LParam()] { HandlePropertyChange(code); });
    return true;
  }
  if (Event->type() == AppMessage()) {
    const auto* msg = static_cast<TQuarloWindowMessage*>(Event);
    // The end of an analysis run (AM_KelvorRunFinished) needs nothing here: the window
    // shows no analysis.
    if (msg->WParam() == AM_ToggleHelp) ToggleQuarloHelp();
    if (msg->WParam() == AM_HelpTopic) ShowQuarloHelp(msg->LParam());
    return true;
  }
  return QWidget::event(Event);
}

bool TQuarloServiceController_Main::FormCloseQuery() {
  // Unsaved edits are asked about whether the service is reachable or not: they live here.
  if (!FSettingsChanged) return true;
  const QString text = ResStr(8432) + QStringLiteral("\r\n") + ResStr(19209);
  const int answer = AskMessage(text, ResStr(1685), MsgDlgButtons({mbYes, mbNo, mbCancel}), mbYes, mtConfirmation);
  if (answer == mrCancel) return false;
  if (answer == mrYes) {
    try {
      QuarloServiceInstance()->SaveAllConfig();
      SetSettingsChanged(false);
    } catch (const std::exception& e) {
      ShowMessageText(ExceptionText(e), QString(), mtError);
      return false;
    }
  }
  return true;
}

void TQuarloServiceController_Main::closeEvent(QCloseEvent* Event) {
  // Closing waits for the call in progress; the window closes when it is over.
  if (InServiceCall()) {
    FCloseHeld = true;
    Event->ignore();
    return;
  }
  if (!FormCloseQuery()) {
    Event->ignore();
    return;
  }
  FClosing = true;
  StatusTimer->stop();
  if (FAdminTCPClient->Connected()) FAdminTCPClient->Disconnect();
  Event->accept();
}

void TQuarloServiceController_Main::AddMemo(const QString& Line) { AddMemoEntry({0, {}, Line, {}}); }

void TQuarloServiceController_Main::AddMemoRes(quint16 ANumber, const TVarRecs& AArgs) {
  AddMemoEntry({ANumber, AArgs, {}, {}});
}

void TQuarloServiceController_Main::AddMemoEntry(TMemoEntry AEntry) {
  // A memo cleared by the user starts the list afresh; the widget drops its oldest lines
  // beyond MaxMemoLines, the list does the same.
  if (Memo_ServerMessages->document()->isEmpty()) FMemoEntries.clear();
  AEntry.Shown = MemoText(AEntry);
  Memo_ServerMessages->appendPlainText(AEntry.Shown);
  // As the widget holds it: its lines end in "\n" alone.
  AEntry.Shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  FMemoEntries.push_back(std::move(AEntry));
  while (qsizetype(FMemoEntries.size()) > qsizetype(MaxMemoLines)) FMemoEntries.pop_front();
}

QString TQuarloServiceController_Main::MemoText(const TMemoEntry& AEntry) {
  if (AEntry.Number == 0) return AEntry.Text;
  return AEntry.Args.isEmpty() ? ResStr(AEntry.Number) : ResStrFmt(AEntry.Number, AEntry.Args);
}

void TQuarloServiceController_Main::ClearMemo() {
  Memo_ServerMessages->clear();
  FMemoEntries.clear();
}

void TQuarloServiceController_Main::RenderMemoInLanguage() {
  // The window's own lines are written again in the current language; the service's stay as
  // they came. Only while the widget holds exactly the listed lines (nothing dropped).
  QStringList shown, lines;
  for (const TMemoEntry& e : FMemoEntries) {
    shown << e.Shown;
    lines << (e.Number == 0 ? e.Shown : MemoText(e));
  }
  if (FMemoEntries.empty() || shown == lines) return;
  if (Memo_ServerMessages->toPlainText() != shown.join(QLatin1Char('\n'))) return;
  Memo_ServerMessages->setPlainText(lines.join(QLatin1Char('\n')));
  Memo_ServerMessages->moveCursor(QTextCursor::End);
  for (size_t i = 0; i < FMemoEntries.size(); ++i) FMemoEntries[i].Shown = lines[qsizetype(i)];
}

void TQuarloServiceController_Main::IdTCPClientStatus(const QString& AStatusText) {
  // The client's texts are kept by number, so that they follow the interface language.
  for (quint16 number : ClientStatusMessages)
    if (AStatusText == ResStr(number)) return AddMemoRes(number);
  AddMemo(AStatusText);
}

void TQuarloServiceController_Main::BeginServiceCall() {
  if (FServiceCallDepth++ > 0) return;
  FTimerWasActive = StatusTimer->isActive();
  StatusTimer->stop();
  FWaitSignTimer->start();
}

void TQuarloServiceController_Main::EndServiceCall() {
  if (--FServiceCallDepth > 0) return;
  FWaitSignTimer->stop();
  ShowWaiting(false);
  if (FTimerWasActive && !FClosing) StatusTimer->start();
  FTimerWasActive = false;
  ScheduleHeld();
}

void TQuarloServiceController_Main::ScheduleHeld() {
  if (FHeldScheduled || (FHeldCommands.empty() && !FCloseHeld)) return;
  FHeldScheduled = true;
  QuarloSingleShot(0, this, [this] {
    FHeldScheduled = false;
    RunHeld();
  });
}

void TQuarloServiceController_Main::ShowWaiting(bool Waiting) {
  if (Waiting == FWaitingShown) return;
  FWaitingShown = Waiting;
  FStatusPanel->SetWaitingForService(Waiting);
  // The commands are greyed while they cannot run; the user's clicks wait for the call.
  ToolBar1->setEnabled(!Waiting);
  if (Waiting)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

void TQuarloServiceController_Main::Command(std::function<void()> Action) {
  if (InServiceCall()) {
    FHeldCommands.push_back(std::move(Action));
    return;
  }
  RunAction(Action);
}

void TQuarloServiceController_Main::RunHeld() {
  // A call that began since is over first; its end comes back here.
  if (InServiceCall()) return;
  if (!FHeldCommands.empty()) {
    const std::function<void()> action = std::move(FHeldCommands.front());
    FHeldCommands.erase(FHeldCommands.begin());
    RunAction(action);
    ScheduleHeld();
    return;
  }
  if (FCloseHeld) {
    FCloseHeld = false;
    close();
  }
}

void TQuarloServiceController_Main::RunAction(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& e) {
    AddMemo(ExceptionText(e));
    ShowMessageText(ExceptionText(e), QString(), mtError);
  }
  UpdateButtons();
}
