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
#include "support/FocusEntryTesting.h"
#include "support/PropertyChangeReceiver.h"
#include "support/TestPaths.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"

namespace element_frames_test {

using quarlo_test::DialogsOnFocus;
using quarlo_test::ExpectDialogOnUsersFocusOnly;
using quarlo_test::ExpectEntryOpensOnUsersFocusOnly;
using quarlo_test::FocusWithDialogsCancelled;
using quarlo_test::RunPosted;
using quarlo_test::TFocusDialogs;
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

}  // namespace element_frames_test
