#include "base/Quarlo.Dialogs.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"

namespace {

constexpr int kWrapColumn = 60;

IQuarloDialogs* g_dialogs = nullptr;

const bool registered = RegisterProcessStateReset("Dialogs", [] { g_dialogs = nullptr; });

struct TButtonFacts {
  quint16 Ident;
  int Result;
};

// Indexed by TMsgDlgBtn, so the rows must stay in the order of that enum, not in that of the modal
// results: mbYes is row 0 and answers mrYes, which is 6. A row left out would still compile and
// would leave a zero-filled entry at the end, with no caption and mrNone.
constexpr TButtonFacts kButtons[kMsgDlgBtnCount] = {
    {1729, mrYes},   {1730, mrNo},     {1651, mrOk},    {1652, mrCancel},
    {3006, mrAbort}, {3007, mrRetry},  {3008, mrIgnore}, {1733, mrAll},
    {3009, mrNoToAll}, {3010, mrYesToAll}, {2684, mrHelp}, {0, mrClose},
};

QString FormatKeep(const QString& text, const TVarRecs& args) {
  try {
    return Format(text, args);
  } catch (const std::exception&) {
    return text;  // a message text that does not fit its arguments is shown as it stands
  }
}

// MessageDlgCore takes an X of -1 as "no point given" and asks the service for its centre.
constexpr QPoint kNoPoint(-1, -1);

}  // namespace

quint16 ButtonCaptionIdent(TMsgDlgBtn kind) { return kind < kMsgDlgBtnCount ? kButtons[kind].Ident : 0; }

int ButtonModalResult(TMsgDlgBtn kind) { return kind < kMsgDlgBtnCount ? kButtons[kind].Result : mrNone; }

// DefaultIndex counts from 1 among the buttons present, not among all kinds: with Yes, No and
// Cancel, index 2 answers mrNo. Index 0 and any index past the list give mrNone.
int TMessageDlgRequest::DefaultResult() const {
  if (DefaultIndex < 1 || DefaultIndex > Buttons.size()) return mrNone;
  return Buttons[DefaultIndex - 1].ModalResult;
}

int TNoDialogs::MessageDlg(const TMessageDlgRequest& request) { return request.DefaultResult(); }

QPoint TNoDialogs::CurrentActiveCenter() {
  // The application may be a plain QCoreApplication or not exist at all; screens can be asked for
  // only when a QGuiApplication is running.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return kNoPoint;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return kNoPoint;
  const QRect g = screen->geometry();
  return QPoint(g.left() + g.width() / 2, g.top() + g.height() / 2);
}

bool TNoDialogs::SaveFileName(TFileDialogRequest&) { return false; }

bool TNoDialogs::OpenFileName(TFileDialogRequest&) { return false; }

bool TNoDialogs::SelectFolder(TFolderDialogRequest&) { return false; }

void TNoDialogs::OpenUrl(const QUrl& url) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QDesktopServices::openUrl(url);
}

QWindow* TNoDialogs::MainWindow() { return nullptr; }

QWindow* TNoDialogs::ModalWindow() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::modalWindow() : nullptr;
}

void SetQuarloDialogs(IQuarloDialogs* dialogs) { g_dialogs = dialogs; }

IQuarloDialogs& QuarloDialogs() {
  static TNoDialogs none;
  return g_dialogs ? *g_dialogs : none;
}

// Every message of this unit passes through here. It blocks for as long as the service's
// MessageDlg does and returns that method's answer unchanged.
int MessageDlgCore(const QString& Msg, const QString& Caption, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   int DefaultIndex, int HelpCtx, int X, int Y, int PlaceMode) {
  IQuarloDialogs& dialogs = QuarloDialogs();
  TMessageDlgRequest r;
  r.Text = WrapTextLines(Msg, kWrapColumn);
  r.Caption = Caption;
  r.DlgType = DlgType;
  r.HelpCtx = HelpCtx;
  // Walks the kinds in enum order, so the list does not depend on how the caller put the set
  // together. DefaultButtonIndex counts in the same order; the two must stay alike, or the default
  // would land on another button.
  for (int kind = 0; kind < kMsgDlgBtnCount; ++kind) {
    if (!(Buttons & (1u << kind))) continue;
    const TButtonFacts& facts = kButtons[kind];
    r.Buttons.append({TMsgDlgBtn(kind), facts.Ident ? BaseResStr(facts.Ident) : QString(), facts.Result});
  }
  // An index outside the list becomes 0, no default. This also covers an empty button set, for
  // which DefaultButtonIndex still answers 1.
  r.DefaultIndex = (DefaultIndex >= 1 && DefaultIndex <= r.Buttons.size()) ? DefaultIndex : 0;
  // X alone decides: with X = -1 and Y = 200 the Y is dropped and the service's centre is used.
  const QPoint point = X == -1 ? dialogs.CurrentActiveCenter() : QPoint(X, Y);
  // Tests the point after the service was asked, so a service without a centre leads to centring
  // on the main form. So does a given point such as (300, -1), where just one coordinate is -1.
  r.CenterOnMainForm = point.x() == -1 || point.y() == -1;
  r.Point = r.CenterOnMainForm ? QPoint() : point;
  r.PlaceMode = PlaceMode;
  return dialogs.MessageDlg(r);
}

int DefaultButtonIndex(TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton) {
  if (DefaultButton >= kMsgDlgBtnCount || !(Buttons & (1u << DefaultButton))) return 1;
  int index = 0;
  // For Yes, No and Cancel (bits 0, 1 and 3) with mbCancel as default, kinds 0 to 3 are looked at
  // and three are present, so the answer is 3.
  for (int kind = 0; kind <= DefaultButton; ++kind) {
    if (Buttons & (1u << kind)) ++index;
  }
  return index;
}

int MessageDlgDefault(const QString& Msg, const QString& Caption, TMsgDlgButtons Buttons,
                      TMsgDlgBtn DefaultButton, TMsgDlgType DlgType, int X, int Y, int PlaceMode) {
  return MessageDlgCore(Msg, Caption, DlgType, Buttons, DefaultButtonIndex(Buttons, DefaultButton), 0, X, Y,
                        PlaceMode);
}

namespace {
constexpr TMsgDlgButtons kOkOnly = TMsgDlgButtons(1u << mbOK);

// Index 1 is the OK button, the only one in the set, so the silent service answers a notice with
// mrOk.
int Notice(const QString& msg, const QString& caption, TMsgDlgType type, QPoint point) {
  return MessageDlgCore(msg, caption, type, kOkOnly, 1, 0, point.x(), point.y(), pmCenter);
}
}  // namespace

void ShowMessageText(const QString& Msg, const QString& Caption, TMsgDlgType DlgType) {
  Notice(Msg, Caption, DlgType, kNoPoint);
}

void ShowMessageRes(quint16 MsgID, quint16 CaptionID, TMsgDlgType DlgType) {
  Notice(BaseResStr(MsgID), BaseResStr(CaptionID), DlgType, kNoPoint);
}

void ShowMessageResFmt(quint16 MsgID, const TVarRecs& Args, quint16 CaptionID, TMsgDlgType DlgType) {
  Notice(FormatKeep(BaseResStr(MsgID), Args), BaseResStr(CaptionID), DlgType, kNoPoint);
}

void ShowMessageFmt(const QString& Msg, const TVarRecs& Args, const QString& Caption, TMsgDlgType DlgType) {
  Notice(FormatKeep(Msg, Args), Caption, DlgType, kNoPoint);
}

int ShowMessageTextAt(const QString& Msg, const QString& Caption, TMsgDlgType DlgType, QPoint Point) {
  return Notice(Msg, Caption, DlgType, Point);
}

void ShowMessageResAt(quint16 MsgID, quint16 CaptionID, TMsgDlgType DlgType, QPoint Point) {
  Notice(BaseResStr(MsgID), BaseResStr(CaptionID), DlgType, Point);
}

int AskMessage(const QString& Msg, const QString& Caption, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
               TMsgDlgType DlgType) {
  return MessageDlgDefault(Msg, Caption, Buttons, DefaultButton, DlgType, -1, -1, pmCenter);
}

int AskMessageRes(quint16 MsgID, quint16 CaptionID, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                  TMsgDlgType DlgType) {
  return AskMessage(BaseResStr(MsgID), BaseResStr(CaptionID), Buttons, DefaultButton, DlgType);
}

int AskMessageResFmt(quint16 MsgID, const TVarRecs& Args, quint16 CaptionID, TMsgDlgButtons Buttons,
                     TMsgDlgBtn DefaultButton, TMsgDlgType DlgType) {
  return AskMessage(FormatKeep(BaseResStr(MsgID), Args), BaseResStr(CaptionID), Buttons, DefaultButton, DlgType);
}

// A Point with x = -1 is not a place but asks for the service's centre, as in MessageDlgCore.
int AskMessageAt(const QString& Msg, const QString& Caption, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                 QPoint Point, TMsgDlgType DlgType, int PlaceMode) {
  return MessageDlgDefault(Msg, Caption, Buttons, DefaultButton, DlgType, Point.x(), Point.y(), PlaceMode);
}

int AskMessageResAt(quint16 MsgID, quint16 CaptionID, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                    QPoint Point, TMsgDlgType DlgType, int PlaceMode) {
  return AskMessageAt(BaseResStr(MsgID), BaseResStr(CaptionID), Buttons, DefaultButton, Point, DlgType, PlaceMode);
}

int AskMessageResFmtAt(quint16 MsgID, const TVarRecs& Args, quint16 CaptionID, TMsgDlgButtons Buttons,
                       TMsgDlgBtn DefaultButton, QPoint Point, TMsgDlgType DlgType, int PlaceMode) {
  return AskMessageAt(FormatKeep(BaseResStr(MsgID), Args), BaseResStr(CaptionID), Buttons, DefaultButton, Point,
                      DlgType, PlaceMode);
}

// Only the top left corner is tested, so a window whose corner lies on a monitor may still reach
// past its edge. Centring 400 by 300 on (100, 50) gives (-100, -100); with a single monitor
// starting at (0, 0) no rectangle contains that, and Pos becomes (0, 0).
bool PlaceOnMonitor(QPoint Point, int PlaceMode, int Width, int Height, QPoint& Pos,
                    const QList<QRect>& Monitors) {
  // Pos keeps the caller's value here, so it must not be taken as a result when the answer is
  // false.
  if (PlaceMode == pmNone) return false;
  Pos = PlaceMode == pmCenter ? QPoint(Point.x() - Width / 2, Point.y() - Height / 2) : Point;
  for (const QRect& monitor : Monitors) {
    if (monitor.contains(Pos)) return true;
  }
  Pos = QPoint(0, 0);
  return true;
}

bool PlaceOnMonitor(QPoint Point, int PlaceMode, int Width, int Height, QPoint& Pos) {
  QList<QRect> monitors;
  // Without a GUI application the list stays empty, and any mode but pmNone then yields (0, 0).
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    for (const QScreen* screen : QGuiApplication::screens()) monitors.append(screen->geometry());
  }
  return PlaceOnMonitor(Point, PlaceMode, Width, Height, Pos, monitors);
}

QWindow* FindModalForm() {
  IQuarloDialogs& dialogs = QuarloDialogs();
  QWindow* modal = dialogs.ModalWindow();
  // The main window may itself be the modal one; that counts as no modal form.
  return modal && modal != dialogs.MainWindow() ? modal : nullptr;
}

// Can still be nullptr, when no other window is modal and the service has no main window, as with
// TNoDialogs.
QWindow* ActiveDialogOrMainForm() {
  QWindow* modal = FindModalForm();
  return modal ? modal : QuarloDialogs().MainWindow();
}
