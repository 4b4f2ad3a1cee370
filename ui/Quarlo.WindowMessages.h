#pragma once
// Registered window messages between windows: a QEvent type registered once per message
// name, carrying wParam and lParam. Messages are always posted (QCoreApplication::postEvent),
// never sent, so the receiver handles them from the event loop after the sender returned.

#include <QEvent>
#include <QObject>
#include <QString>

// The same name always gives the same event type in one process.
QEvent::Type RegisterQuarloWindowMessage(const QString& Name);

class TQuarloWindowMessage : public QEvent {
 public:
  TQuarloWindowMessage(QEvent::Type Msg, quint32 WParam, qint32 LParam) : QEvent(Msg), FWParam(WParam), FLParam(LParam) {}
  quint32 WParam() const { return FWParam; }
  qint32 LParam() const { return FLParam; }

 private:
  quint32 FWParam;
  qint32 FLParam;
};

// Posts the message to Receiver; nothing without a receiver (a window handle of 0).
void PostQuarloMessage(QObject* Receiver, QEvent::Type Msg, quint32 WParam, qint32 LParam);

// "Quarlo-GClassPropertyChange": property frames report edits with it.
QEvent::Type QuarloPropertyChangeMessage();
// The program-wide application message for commands between windows.
QEvent::Type AppMessage();

// wParam of the property-change message.
inline constexpr quint32 PCM_ObjectChanged = 100;  // lParam: the change code
inline constexpr quint32 PCM_NodeChanged = 101;    // the selected node or shown object changed
inline constexpr quint32 PCM_NodeDblClick = 102;   // a node was double-clicked

// Change codes of the service configuration.
inline constexpr quint16 PCC_ServiceChange = 331;         // plain edit
inline constexpr quint16 PCC_ServiceRestartChange = 330;  // admin port, HTTP port, language

// wParam codes of the application message.
inline constexpr quint32 AM_ObjectDataChanged = 4;
inline constexpr quint32 AM_SelectNode = 37;  // lParam 1: then report a double click
inline constexpr quint32 AM_ToggleHelp = 42;
inline constexpr quint32 AM_FormToFront = 49;
inline constexpr quint32 AM_HelpTopic = 83;   // lParam: the help identifier
