#pragma once
// A small property frame and a message receiver for the frame tests.
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

#include "UiTestClasses.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

// Edits a TGClass_UiNode: name (1, code 331), number (3, code 330), flag (4, code 331).
class TTestNodeFrame : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  static inline bool Invalid = false;  // FrameIsValid answers False (with a message)
  static inline int Created = 0;
  explicit TTestNodeFrame(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
    ++Created;
    TQuarloPanel* panel = MakeFramePanel(280, 80);
    auto* label = new TQuarloLabel(panel);
    label->setText("Name:");
    label->setGeometry(8, 8, 60, 20);
    EDName = new QLineEdit(panel);
    EDName->setGeometry(80, 6, 190, 22);
    SENumber = new QSpinBox(panel);
    SENumber->setRange(0, 65535);
    SENumber->setGeometry(80, 32, 90, 22);
    CBFlag = new TQuarloCheckBox(panel);
    CBFlag->setText("Active");
    CBFlag->setGeometry(80, 56, 120, 20);
    CBKind = new QComboBox(panel);  // number 3 as an item index, also
    CBKind->addItems({"zero", "one", "two"});
    CBKind->setGeometry(180, 32, 90, 22);
    Bind(EDName, 1, PCC_ServiceChange);
    Bind(CBKind, 3, PCC_ServiceChange);
    Bind(SENumber, 3, PCC_ServiceRestartChange);
    Bind(CBFlag, 4, PCC_ServiceChange);
  }
  bool FrameIsValid(bool ShowErrorMessage) override {
    if (Invalid && ShowErrorMessage) ++InvalidShown;
    return !Invalid && TQ3PropertyFrame::FrameIsValid(ShowErrorMessage);
  }
  static inline int InvalidShown = 0;
  QLineEdit* EDName;
  QSpinBox* SENumber;
  TQuarloCheckBox* CBFlag;
  QComboBox* CBKind;
};

// A frame for the list class: shows the list's name only.
class TTestListFrame : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TTestListFrame(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
    TQuarloPanel* panel = MakeFramePanel(280, 30);
    EDInfo = new QLineEdit(panel);
    EDInfo->setGeometry(8, 4, 200, 22);
  }
  QLineEdit* EDInfo;
};

struct TReceivedMessage {
  quint32 WParam;
  qint32 LParam;
  TG_Quarlo* Sender;
};

// Records the property-change messages it receives, with the handler's sender object then.
class TMessageReceiver : public QObject {
 public:
  TQuarloFrameHandler* Handler = nullptr;
  QList<TReceivedMessage> Received;
  bool event(QEvent* e) override {
    if (e->type() != QuarloPropertyChangeMessage()) return QObject::event(e);
    auto* m = static_cast<TQuarloWindowMessage*>(e);
    Received.append({m->WParam(), m->LParam(), Handler ? Handler->FrameSenderClass : nullptr});
    return true;
  }
  QList<quint32> WParams() const {
    QList<quint32> out;
    for (const auto& r : Received) out << r.WParam;
    return out;
  }
};

inline void RunPostedEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// Types text as a user does (key events, so the edit reports user edits).
inline void TypeText(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &press);
  }
}
