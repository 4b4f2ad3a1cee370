#pragma once
// The shared setting of the element frame tests: English texts, the program images, every
// class registered, a receiver of the property-change codes, the stored-form fixtures and a
// frame made through the element frame registry.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFocusEvent>
#include <memory>

#include "frames/elements/ElementFrames.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_Styles.h"
#include "objectmodel/TG_StringResources.h"
#include "support/DialogButtons.h"
#include "support/PropertyChangeReceiver.h"
#include "support/TestPaths.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"

namespace element_frames_test {

using quarlo_test::RunPosted;
using quarlo_test::TChangeReceiver;

inline void PrepareElementFrameTests() {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  CreateGlobalImages();
  RegisterGraphicDocumentClasses();
  // The colour table and the pen and brush styles the GDI boxes list (held until the end).
  InitStdColorPalette();
  InitStdPenStyles();
  InitStdBrushStyles();
}

// The stored form tests/fixtures/forms/<class>/object.bin loaded into Object.
inline void LoadFormFixture(TG_Quarlo& Object, const QString& ClassName) {
  const QString file = QuarloFixturesFolder() + QStringLiteral("/forms/") + ClassName + QStringLiteral("/object.bin");
  ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
  Object.LoadQuarloClassFromFile(file, true);
}

// A frame handler whose property-change messages go to a receiver.
struct TFrameHost {
  TFrameHost() {
    Handler.MsgHandler = &Receiver;
    Handler.MsgIdent = QuarloPropertyChangeMessage();
  }
  QList<qint64> Codes() {
    RunPosted();
    return Receiver.Codes;
  }
  void Clear() {
    RunPosted();
    Receiver.Codes.clear();
  }
  TChangeReceiver Receiver;
  TQuarloFrameHandler Handler;
};

// The frame the element registry finds for Object (asked with Reference), checked against
// the frame of that name, made, attached and filled.
template <class TFrame>
std::unique_ptr<TFrame> MakeRegisteredFrame(TG_Quarlo* Object, TG_Quarlo* Reference, const char* Name,
                                            TFrameHost& Host) {
  TQuarloFrameClasses classes;
  RegisterElementFrames(classes);
  TQ3PropertyFrameClass cls = classes.FindClass(Object, Reference);
  EXPECT_NE(cls, nullptr) << Name;
  EXPECT_EQ(cls, ElementFrameClassByName(QString::fromLatin1(Name))) << Name;
  EXPECT_EQ(cls, FrameClassOf<TFrame>()) << Name;
  if (!cls) return nullptr;
  std::unique_ptr<TFrame> frame(static_cast<TFrame*>(cls->Create(nullptr)));
  frame->SetPropertyClassObject(Object, &Host.Handler);
  frame->SetupEdits();
  return frame;
}

// A user edit of a spin edit: the text typed, then the edit's user-change signal.
inline void Type(TQuarloSpinEdit* E, const QString& Text) {
  E->setText(Text);
  emit E->UserChanged();
}

// Runs the modal dialogs through Answer (restores exec() afterwards).
struct TModalAnswer {
  explicit TModalAnswer(TQuarloModalRunner Answer) { SetQuarloModalRunner(std::move(Answer)); }
  ~TModalAnswer() { SetQuarloModalRunner(nullptr); }
};

// The dialogs a focus-in of Reason into Edit opens, each cancelled by its user: those shown
// inside the focus event and those shown after it (the posted calls run).
struct TFocusDialogs {
  int Inside = 0, After = 0;
};
inline TFocusDialogs DialogsOnFocus(QWidget* Edit, Qt::FocusReason Reason) {
  int shown = 0;
  TModalAnswer answer([&](QDialog& dlg) {
    ++shown;
    return ClickCancel(dlg);
  });
  QFocusEvent in(QEvent::FocusIn, Reason);
  QCoreApplication::sendEvent(Edit, &in);
  TFocusDialogs result;
  result.Inside = shown;
  RunPosted();
  result.After = shown - result.Inside;
  return result;
}

// The user clicks into Edit while every dialog it opens is cancelled by its user; the number
// of dialogs shown.
inline int FocusWithDialogsCancelled(QWidget* Edit) {
  const TFocusDialogs shown = DialogsOnFocus(Edit, Qt::MouseFocusReason);
  return shown.Inside + shown.After;
}

// An edit that opens a dialog when entered: the user's click, Tab and Backtab open it once,
// after the focus event; the focus coming back from a closed dialog or a window activated
// again, and the focus the program moves, open none (the dialog would open itself again).
inline void ExpectDialogOnUsersFocusOnly(QWidget* Edit) {
  const struct {
    Qt::FocusReason Reason;
    int Dialogs;
  } cases[] = {{Qt::MouseFocusReason, 1},        {Qt::TabFocusReason, 1},   {Qt::BacktabFocusReason, 1},
               {Qt::ActiveWindowFocusReason, 0}, {Qt::PopupFocusReason, 0}, {Qt::OtherFocusReason, 0}};
  for (const auto& c : cases) {
    const TFocusDialogs shown = DialogsOnFocus(Edit, c.Reason);
    EXPECT_EQ(shown.Inside, 0) << Edit->objectName().toStdString() << ": inside the focus event, reason "
                               << int(c.Reason);
    EXPECT_EQ(shown.After, c.Dialogs) << Edit->objectName().toStdString() << ", reason " << int(c.Reason);
  }
}

}  // namespace element_frames_test
