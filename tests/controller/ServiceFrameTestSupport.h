#pragma once
// What the tests of the service configuration frames share: a frame handler whose
// property-change messages are recorded, and typing and clicking as a user does.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QList>
#include <QTemporaryDir>
#include <QWidget>

#include "base/Quarlo.IOUtils.h"
#include "service/QuarloServiceClasses.h"
#include "service/TG_QuarloService.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.WindowMessages.h"

class TChangeCodeRecorder : public QObject {
 public:
  QList<qint32> Codes;
  bool event(QEvent* e) override {
    if (e->type() != QuarloPropertyChangeMessage()) return QObject::event(e);
    Codes.append(static_cast<TQuarloWindowMessage*>(e)->LParam());
    return true;
  }
};

// A frame handler that records the change codes its frames post.
struct TFrameHost {
  TQuarloFrameHandler Handler;
  TChangeCodeRecorder Recorder;
  TFrameHost() {
    Handler.MsgHandler = &Recorder;
    Handler.MsgIdent = QuarloPropertyChangeMessage();
  }
  // The codes posted since the last call.
  QList<qint32> TakeCodes() {
    QCoreApplication::sendPostedEvents();
    QList<qint32> out = Recorder.Codes;
    Recorder.Codes.clear();
    return out;
  }
  void Show(TQ3PropertyFrame* Frame, TG_Quarlo* Object) {
    Frame->SetPropertyClassObject(Object, &Handler);
    Frame->SetupEdits();
  }
};

// A service configuration whose program data folder is a fresh temporary folder, with the
// captions and hints loaded and a frame host.
class ServiceFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    if (!StringResources()) LoadAllStringResources();
    ASSERT_TRUE(dir.isValid());
    SetProgramDataFolder(dir.path() + QLatin1Char('/'));
    service = TGClass_QuarloService::CreateRoot();
  }
  QTemporaryDir dir;
  TQuarloPtr<TGClass_QuarloService> service;
  TFrameHost host;
};

inline void TypeText(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &press);
  }
}

inline void PressBackspaces(QWidget* w, int count) {
  for (int i = 0; i < count; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
  }
}
