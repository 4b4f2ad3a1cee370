#pragma once
// Typing into widgets as a user does: one key press and release per character, with the
// character as the event's text, sent straight to the widget.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

inline void PressKey(QWidget* w, int key, const QString& text = QString(),
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(w, &release);
}

inline int KeyOfChar(QChar c) {
  if (c.isDigit()) return Qt::Key_0 + c.digitValue();
  if (c.isLetter()) return Qt::Key_A + (c.toUpper().unicode() - u'A');
  switch (c.unicode()) {
    case u',': return Qt::Key_Comma;
    case u'.': return Qt::Key_Period;
    case u'+': return Qt::Key_Plus;
    case u'-': return Qt::Key_Minus;
    case u' ': return Qt::Key_Space;
    default: return Qt::Key_unknown;
  }
}

inline void TypeText(QWidget* w, const QString& text) {
  for (QChar c : text) PressKey(w, KeyOfChar(c), QString(c));
}

// Sends a focus-out as leaving the widget does.
inline void LeaveWidget(QWidget* w) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &out);
}
inline void EnterWidget(QWidget* w) {
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(w, &in);
}
