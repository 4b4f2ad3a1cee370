#pragma once
// The controller's main window: the service configuration tree with its property frames,
// the toolbar that runs, stops and restarts the service's HTTP server and saves the
// configuration, the service's messages, requests and error list, and the status strip.
// A timer polls the service through the admin client; every exchange runs on this thread
// under the client's time-out. The timer rests while a tick runs, and a tick whose exchange
// failed leaves connecting again to the next tick, so the window waits for one time-out at
// most at a stretch; the failure's message stays in the memo until a synchronisation.
//
// While an exchange waits, the client runs a local event loop that holds back the user's
// input: the window goes on painting, and after WaitSignDelay it shows that it waits for the
// service (a note in the status strip, a wait cursor, the toolbar greyed). Input given
// meanwhile is handled when the wait is over. A tick or a command that would start while the
// window talks to the service waits for that call to end, and so does closing the window.

#include <QWidget>
#include <memory>

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "base/VarRec.h"
#include "platform/DateTime.h"

class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QAction;
class TExtIniFile;
class TQuarloClassEditPanel;
class TQuarloCxTreeList;
class TQuarloPanel;
class TQuarloTCPClient;
class THTTPControllerStatus;
class TServiceControllerStatusPanel;

// The timer's interval until the first synchronisation, and after it (ms).
inline constexpr int StatusTimerFirstInterval = 3000;
inline constexpr int StatusTimerInterval = 5000;
// Rows kept in the request list and lines kept in the message memo; the oldest go first.
inline constexpr int MaxRequestRows = 2000;
inline constexpr int MaxMemoLines = 5000;
// Milliseconds into a call to the service before the window shows that it waits.
inline constexpr int WaitSignDelay = 250;

// The program's registrations, once at start: the class identifiers of the object model and
// of the service configuration, the frames of the service configuration, the message tables
// and the legacy stream classes. The map classes have no identifier table yet.
void InitControllerGlobals();

class TQuarloServiceController_Main : public QWidget {
 public:
  // ConfigFolder: where the configuration files live; empty: the program's folder.
  explicit TQuarloServiceController_Main(const QString& ConfigFolder = QString(), QWidget* Parent = nullptr);
  ~TQuarloServiceController_Main() override;

  // The first connection and synchronisation; runs once, on the first show.
  void FormShow();
  // The first show's connection and synchronisation have ended (well or not).
  bool FirstSynchronisationOver() const { return FFirstSyncOver; }
  // The window's language from the start, in place of the one the server's configuration
  // names (called before the first show).
  void SetStartLanguage(int ALanguage);
  // One tick of the poll timer.
  void StatusTimerTimer();
  // Whether the window may close; asks about unsaved edits.
  bool FormCloseQuery();

  void TBtn_RunClick();
  void TBtn_StopClick();
  void TBtn_RestartClick();
  void TBtn_SaveClick();
  void TBtn_InfoClick();
  void Popup_DeleteClick();
  // 1: German, 2: English.
  void SetLanguage(int ALanguage);
  // An edit of the settings (code 306 or 330: the server must restart for it).
  void HandlePropertyChange(int ACode);
  // The admin client's status texts, added to the memo.
  void IdTCPClientStatus(const QString& AStatusText);
  // The window talks to the service (a tick, the first synchronisation or a command).
  bool InServiceCall() const { return FServiceCallDepth > 0; }
  // The window shows that it waits for the service.
  bool ShowsWaitingForService() const { return FWaitingShown; }
  // Runs a command of the toolbar or a menu; while the window talks to the service it is
  // held and run when the call is over.
  void Command(std::function<void()> Action);

  bool SettingsChanged() const { return FSettingsChanged; }
  void SetSettingsChanged(bool Value);
  quint16 AdminPort() const { return FAdminPort; }
  void SetAdminPort(quint16 Port) { FAdminPort = Port; }
  TQuarloTCPClient* AdminClient() const { return FAdminTCPClient; }
  THTTPControllerStatus* ServerStatus() const { return FServerStatus.get(); }
  bool ReconnectNeeded() const { return FReconnectNeeded; }

  QToolBar* ToolBar1 = nullptr;
  QAction* TBtn_Save = nullptr;
  QAction* TBtn_Run = nullptr;
  QAction* TBtn_Stop = nullptr;
  QAction* TBtn_Restart = nullptr;
  QToolButton* TBtn_Language = nullptr;
  QMenu* PopupMenu_Language = nullptr;
  QAction* English1 = nullptr;
  QAction* Deutsch1 = nullptr;
  QAction* TBtn_Help = nullptr;
  QAction* TBtn_Info = nullptr;
  // The user's settings of the coordinate service (TDlg_CoordinateService).
  QAction* TBtn_CoordinateService = nullptr;
  TQuarloPanel* Panel_Main = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QAction* Popup_Delete = nullptr;
  QPlainTextEdit* Memo_ServerMessages = nullptr;
  QTimer* StatusTimer = nullptr;
  TQuarloClassEditPanel* FClassEditPanel = nullptr;
  TQuarloCxTreeList* FErrorTreeList = nullptr;
  TQuarloCxTreeList* FRequestTreeList = nullptr;
  TServiceControllerStatusPanel* FStatusPanel = nullptr;

 protected:
  bool event(QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

 private:
  class TServiceCall;
  void BeginServiceCall();
  void EndServiceCall();
  void ShowWaiting(bool Waiting);
  void RunHeld();
  void ScheduleHeld();
  void SetCaptions();
  bool ConnectToService();
  void SyncWithService();
  void ApplyServerLanguage();
  void LinkClassEditPanel();
  // The tree's root says so when the configuration file could not be read.
  void MarkUnreadableConfig();
  // The tree's first width: its widest label at the depth where it shows, at least the
  // panel's design width, at most a third of the window.
  void FitTreeWidth();
  void ReadQuarloIniPath();
  void ReadServiceVersion();
  void ReadDatabaseList();
  void RefreshServerState();
  void ShowServerState();
  // Reconnect: an unconnected client tries to connect once more.
  void UpdateConnectionState(bool Reconnect = true);
  void UpdateButtons();
  void PollService();
  void RefreshErrorList(bool Force);
  bool ErrorLogChanged() const;
  QString ErrorLogFileName() const;
  void LoadErrorList(const QString& AFolder);
  void SaveConfig(bool Reload);
  void RestartHTTPServer();
  // A line of the memo: a text as it came (the service's), or a message of the window's own
  // (number and arguments), written in the interface language and again when it changes.
  struct TMemoEntry {
    quint16 Number = 0;
    TVarRecs Args;
    QString Text;
    QString Shown;  // as the memo shows it now
  };
  void AddMemo(const QString& Line);
  void AddMemoRes(quint16 ANumber, const TVarRecs& AArgs = {});
  void AddMemoEntry(TMemoEntry AEntry);
  static QString MemoText(const TMemoEntry& AEntry);
  void ClearMemo();
  void RenderMemoInLanguage();
  // The times of the request and error lists written again in the interface language.
  void RenderListTimesInLanguage();
  // The language menu marks the active language.
  void MarkActiveLanguage();
  // Relinks the configuration tree (for a new language) keeping which nodes are open and
  // which one is chosen.
  void RelinkTreeKeepingExpansion();
  // The tree's width for the labels it shows now: grows, never beyond half the window.
  void WidenTreeForShownLabels();
  QString Send(const QString& Command);
  // Runs a button's work; its failure goes to the memo and an error box.
  void RunAction(const std::function<void()>& Action);

  TQuarloTCPClient* FAdminTCPClient = nullptr;
  std::unique_ptr<THTTPControllerStatus> FServerStatus;
  std::unique_ptr<TExtIniFile> FControllerIni;
  QString FConfigFolder;
  quint16 FAdminPort = 9099;
  bool FSettingsChanged = false;
  bool FReconnectNeeded = true;
  bool FConfigRead = false;      // the configuration has been read (once in the program's life)
  bool FLanguageApplied = false;  // the server's language has been applied
  bool FTreeWidthFitted = false;  // the tree has had its first width
  bool FShown = false;
  bool FFirstSyncOver = false;
  bool FClosing = false;
  TDateTime FLastErrorLogDate = 0;
  QString FLastFault;  // the failure that ended the last connection, until a synchronisation
  int FServiceCallDepth = 0;
  bool FTimerWasActive = false;  // the poll timer ran when the outermost call began
  bool FWaitingShown = false;
  bool FCloseHeld = false;       // a close asked for during a call, done when it is over
  bool FHeldScheduled = false;
  QTimer* FWaitSignTimer = nullptr;
  std::vector<std::function<void()>> FHeldCommands;
  std::deque<TMemoEntry> FMemoEntries;
};
