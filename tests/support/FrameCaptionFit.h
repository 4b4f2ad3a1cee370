#pragma once
// Whether the frames and dialogs of a library show their captions whole in English and in
// German: each label, check box and radio button caption is measured with the control's own
// font metrics against the room the frame or dialog gives it (less what its parent cuts off).
// A frame is made bare (as the help shows it) at its design width; a dialog is shown as its
// run shows it.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "objectmodel/TG_StringResources.h"
#include "support/CaptionFit.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

namespace caption_fit {

// The room a control shows of itself: its width, less what its parent cuts off at the right.
inline int ShownWidth(const QWidget& AControl) {
  const QWidget* parent = AControl.parentWidget();
  const int right = parent ? std::min(AControl.geometry().right(), parent->rect().right()) : AControl.geometry().right();
  return right - AControl.x() + 1;
}

// The labels, check boxes and radio buttons below ARoot whose caption needs more room than
// they are given: a label's text measured with its font metrics (a wrapped one against the
// height its lines need), a box's indicator and text as its style lays them out (its size
// hint, from the same metrics). One line per cut caption.
inline QStringList CutLabelCaptions(QWidget& ARoot) {
  ARoot.ensurePolished();
  QStringList cut;
  const auto shown = [&ARoot](const QWidget* AWidget) { return AWidget->isVisibleTo(&ARoot) && AWidget->width() > 0; };
  for (QLabel* label : ARoot.findChildren<QLabel*>()) {
    if (!shown(label) || label->text().isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
      continue;
    if (label->wordWrap()) {
      if (label->height() < label->heightForWidth(label->width()))
        cut << QStringLiteral("text \"%1\" (%2 of %3 pixels high)")
                   .arg(label->text())
                   .arg(label->height())
                   .arg(label->heightForWidth(label->width()));
      continue;
    }
    const int room =
        std::min(label->contentsRect().width(), ShownWidth(*label)) - 2 * label->margin() - std::max(0, label->indent());
    const int needed = TextWidth(*label, label->text());
    if (needed > room) cut << QStringLiteral("label \"%1\" (%2 of %3 pixels)").arg(label->text()).arg(room).arg(needed);
  }
  for (QAbstractButton* box : ARoot.findChildren<QAbstractButton*>()) {
    if (!shown(box) || box->text().isEmpty() || !(qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box)))
      continue;
    const int room = ShownWidth(*box);
    const int needed = box->sizeHint().width();
    if (needed > room) cut << QStringLiteral("box \"%1\" (%2 of %3 pixels)").arg(Plain(box->text())).arg(room).arg(needed);
  }
  return cut;
}

// The cut captions of a frame made bare (as the help shows it), at its design width and
// shown, so that a frame laid out by a layout has its controls placed.
inline QStringList CutFrameCaptions(TQ3PropertyFrameClass AFrame) {
  std::unique_ptr<TQ3PropertyFrame> frame(AFrame->Create(nullptr));
  frame->resize(std::max(frame->width(), frame->DesignWidth()), frame->height());
  frame->AdjustToFramePanel();
  frame->show();
  QCoreApplication::processEvents();
  return CutLabelCaptions(*frame);
}

// The cut captions of a window shown as its run shows it (laid out at its own size).
inline QStringList CutWindowCaptions(QWidget& AWindow) {
  AWindow.show();
  QCoreApplication::processEvents();
  QStringList cut = CutLabelCaptions(AWindow);
  AWindow.hide();
  return cut;
}

// A frame or dialog to measure: its name and the cut captions of one made anew.
struct TCaptionSubject {
  QString Name;
  std::function<QStringList()> CutCaptions;
};

// A class's name from its mangled name (the length, then the name, for a class outside any
// namespace).
inline QString ClassNameOf(const char* AMangledName) {
  QString name = QString::fromLatin1(AMangledName);
  while (!name.isEmpty() && name.front().isDigit()) name.remove(0, 1);
  return name;
}

inline TCaptionSubject FrameSubject(const QString& AName, TQ3PropertyFrameClass AFrame) {
  return {AName, [AFrame] { return CutFrameCaptions(AFrame); }};
}

template <class TFrame>
TCaptionSubject FrameOf() {
  return FrameSubject(ClassNameOf(FrameClassOf<TFrame>()->Name), FrameClassOf<TFrame>());
}

// A dialog or window made with no owner and shown.
template <class TWindow>
TCaptionSubject WindowOf() {
  return {ClassNameOf(typeid(TWindow).name()), [] {
            TWindow window(nullptr);
            return CutWindowCaptions(window);
          }};
}

// Adds every frame class a registration routine binds that the subjects do not name yet, so
// that a frame registered later is measured too.
inline void AddFramesRegisteredBy(std::vector<TCaptionSubject>& ASubjects,
                                  const std::function<void(TQuarloFrameClasses&)>& ARegister) {
  TQuarloFrameClasses registry;
  ARegister(registry);
  for (const TQuarloFrameClasses::TQuarloFrameClass& f : registry.Items()) {
    if (!f.TheFrame) continue;
    const QString name = ClassNameOf(f.TheFrame->Name);
    if (std::none_of(ASubjects.begin(), ASubjects.end(), [&](const TCaptionSubject& s) { return s.Name == name; }))
      ASubjects.push_back(FrameSubject(name, f.TheFrame));
  }
}

// The cut captions of every subject in English and in German, one line each ("German: name:
// label ..."); empty when every caption fits. The user's language is English again after.
inline QStringList CutCaptionsInEnglishAndGerman(const std::vector<TCaptionSubject>& ASubjects) {
  QStringList cut;
  for (const TResourceLanguage language : {gstr_english, gstr_german}) {
    UserLanguage = language;
    const QString prefix = language == gstr_german ? QStringLiteral("German: ") : QStringLiteral("English: ");
    for (const TCaptionSubject& s : ASubjects)
      for (const QString& c : s.CutCaptions()) cut << prefix + s.Name + QStringLiteral(": ") + c;
  }
  UserLanguage = gstr_english;
  return cut;
}

// Measures the listed subjects in English and German and fails for every cut caption, and for
// a frame the registration binds that the list does not name (it is measured all the same).
inline void ExpectListedFramesWhole(std::vector<TCaptionSubject> ASubjects,
                                    const std::function<void(TQuarloFrameClasses&)>& ARegister) {
  const size_t listed = ASubjects.size();
  AddFramesRegisteredBy(ASubjects, ARegister);
  EXPECT_EQ(ASubjects.size(), listed) << "a frame of the registration not listed here";
  const QStringList cut = CutCaptionsInEnglishAndGerman(ASubjects);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

}  // namespace caption_fit
