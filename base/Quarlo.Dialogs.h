#pragma once
// Message dialogs and the dialog service.
//
// Every message box, file dialog and folder dialog of the system goes through one
// injectable service, IQuarloDialogs. The base library only prepares what is to be shown
// (wrapped text, translated button captions, default button, placement) and hands it over;
// the user interface installs a service that shows real dialogs, and the object model's
// UI bridge reaches the same service. Until one is installed the no-dialog service
// answers every request without showing anything (see TNoDialogs), so that nothing
// blocks where no user is present.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "base/SysFormat.h"

class QUrl;
class QWindow;

enum TMsgDlgType : quint8 { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// In this order; a button set has bit n for kind n.
enum TMsgDlgBtn : quint8 {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};
inline constexpr int kMsgDlgBtnCount = 12;
using TMsgDlgButtons = quint16;
constexpr TMsgDlgButtons MsgDlgButtons(std::initializer_list<TMsgDlgBtn> kinds) {
  TMsgDlgButtons set = 0;
  for (TMsgDlgBtn k : kinds) set = TMsgDlgButtons(set | (1u << k));
  return set;
}

// Modal results of the platform.
enum : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrClose = 8,
  mrHelp = 9,
  mrTryAgain = 10,
  mrContinue = 11,
  mrAll = 12,
  mrNoToAll = 13,
  mrYesToAll = 14
};

// Placement modes.
enum : int { pmNone = 0, pmTopLeft = 1, pmCenter = 2 };

// Message numbers of the button captions (Close has the platform's caption: 0).
quint16 ButtonCaptionIdent(TMsgDlgBtn kind);
int ButtonModalResult(TMsgDlgBtn kind);

struct TMessageDlgButton {
  TMsgDlgBtn Kind;
  QString Caption;  // translated; empty for Close (the platform's own caption)
  int ModalResult;
};

// One message dialog, ready to show.
struct TMessageDlgRequest {
  QString Text;  // wrapped at 60 columns
  QString Caption;
  TMsgDlgType DlgType = mtInformation;
  QList<TMessageDlgButton> Buttons;  // in kind order
  int DefaultIndex = 0;              // 1-based among Buttons; 0: none
  int HelpCtx = 0;
  // Where to show it: centred on the main form, or Point by PlaceMode (the dialog, once it
  // knows its size, corrects the place with PlaceOnMonitor).
  bool CenterOnMainForm = false;
  QPoint Point;
  int PlaceMode = pmCenter;

  // The modal result of the default button (mrNone when there is none).
  int DefaultResult() const;
};

// A file dialog. Filters: one per line, a description, "|" and the patterns.
struct TFileDialogRequest {
  QStringList Filters;
  int FilterIndex = 1;  // 1-based
  QString FileName;
  QString InitialDir;
  QString DefaultExt;  // without dot
};

struct TFolderDialogRequest {
  QString Caption;
  QString Folder;
  bool NewFolderButton = false;
};

class IQuarloDialogs {
 public:
  virtual ~IQuarloDialogs() = default;
  // Shows the dialog modally; answers the modal result of the pressed button.
  virtual int MessageDlg(const TMessageDlgRequest& request) = 0;
  // The point dialogs centre on; (-1, -1) when there is none.
  virtual QPoint CurrentActiveCenter() = 0;
  // The file dialogs: true when confirmed, with FileName (and FilterIndex) set.
  virtual bool SaveFileName(TFileDialogRequest& request) = 0;
  virtual bool OpenFileName(TFileDialogRequest& request) = 0;
  // True when confirmed, with Folder set.
  virtual bool SelectFolder(TFolderDialogRequest& request) = 0;
  // Opens a document or address with the desktop's handler; errors are not reported.
  virtual void OpenUrl(const QUrl& url) = 0;
  // The main window and the window shown modally, when there are such.
  virtual QWindow* MainWindow() = 0;
  virtual QWindow* ModalWindow() = 0;
};

// No user present: a message is answered with its default button (mrOk for a notice,
// mrNone without buttons), a file or folder dialog is cancelled, a document is opened
// with the desktop's handler; dialogs centre on the primary screen.
class TNoDialogs : public IQuarloDialogs {
 public:
  int MessageDlg(const TMessageDlgRequest& request) override;
  QPoint CurrentActiveCenter() override;
  bool SaveFileName(TFileDialogRequest& request) override;
  bool OpenFileName(TFileDialogRequest& request) override;
  bool SelectFolder(TFolderDialogRequest& request) override;
  void OpenUrl(const QUrl& url) override;
  QWindow* MainWindow() override;
  QWindow* ModalWindow() override;
};

// The installed service (not owned); nullptr brings back the no-dialog service.
void SetQuarloDialogs(IQuarloDialogs* dialogs);
IQuarloDialogs& QuarloDialogs();

// --- message dialogs --------------------------------------------------------------------

int MessageDlgCore(const QString& Msg, const QString& Caption, TMsgDlgType DlgType,
                   TMsgDlgButtons Buttons, int DefaultIndex, int HelpCtx, int X, int Y, int PlaceMode);
// DefaultButton becomes its position among the buttons of the set (the first button when it
// is not in the set).
int MessageDlgDefault(const QString& Msg, const QString& Caption, TMsgDlgButtons Buttons,
                      TMsgDlgBtn DefaultButton, TMsgDlgType DlgType, int X, int Y, int PlaceMode);
// The 1-based position of DefaultButton among the kinds of Buttons; 1 when not in the set.
int DefaultButtonIndex(TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton);

// Notices: one OK button, centred on the user-interface centre unless a point is given.
void ShowMessageText(const QString& Msg, const QString& Caption, TMsgDlgType DlgType);
void ShowMessageRes(quint16 MsgID, quint16 CaptionID, TMsgDlgType DlgType);
void ShowMessageResFmt(quint16 MsgID, const TVarRecs& Args, quint16 CaptionID, TMsgDlgType DlgType);
void ShowMessageFmt(const QString& Msg, const TVarRecs& Args, const QString& Caption, TMsgDlgType DlgType);
int ShowMessageTextAt(const QString& Msg, const QString& Caption, TMsgDlgType DlgType, QPoint Point);
void ShowMessageResAt(quint16 MsgID, quint16 CaptionID, TMsgDlgType DlgType, QPoint Point);

// Questions: answer the modal result.
int AskMessage(const QString& Msg, const QString& Caption, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
               TMsgDlgType DlgType);
int AskMessageRes(quint16 MsgID, quint16 CaptionID, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                  TMsgDlgType DlgType);
int AskMessageResFmt(quint16 MsgID, const TVarRecs& Args, quint16 CaptionID, TMsgDlgButtons Buttons,
                     TMsgDlgBtn DefaultButton, TMsgDlgType DlgType);
int AskMessageAt(const QString& Msg, const QString& Caption, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                 QPoint Point, TMsgDlgType DlgType, int PlaceMode);
int AskMessageResAt(quint16 MsgID, quint16 CaptionID, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                    QPoint Point, TMsgDlgType DlgType, int PlaceMode);
int AskMessageResFmtAt(quint16 MsgID, const TVarRecs& Args, quint16 CaptionID, TMsgDlgButtons Buttons,
                       TMsgDlgBtn DefaultButton, QPoint Point, TMsgDlgType DlgType, int PlaceMode);

// --- placement --------------------------------------------------------------------------

// Mode 0 answers false. Mode 2 sets Pos to Point minus half of Width and Height, any other
// mode to Point; when no monitor contains Pos, Pos becomes (0, 0). Answers true.
bool PlaceOnMonitor(QPoint Point, int PlaceMode, int Width, int Height, QPoint& Pos);
// The same against the given monitor rectangles.
bool PlaceOnMonitor(QPoint Point, int PlaceMode, int Width, int Height, QPoint& Pos,
                    const QList<QRect>& Monitors);

// The window shown modally other than the main window; nullptr when there is none.
QWindow* FindModalForm();
// FindModalForm, else the main window.
QWindow* ActiveDialogOrMainForm();
