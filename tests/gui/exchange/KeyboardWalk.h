#pragma once
// The keyboard as a new user meets a dialog or frame: the controls Tab reaches, in the order
// it reaches them, and Enter and Escape on a shown dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

// The widgets Tab moves through (the focus chain, as QWidget::focusNextPrevChild walks it):
// visible, enabled and accepting Tab focus.
inline QList<QWidget*> TabChain(QWidget& ARoot) {
  QList<QWidget*> chain;
  QWidget* w = &ARoot;
  do {
    w = w->nextInFocusChain();
    if (w != &ARoot && ARoot.isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
        !w->focusProxy())
      chain << w;
  } while (w != &ARoot && chain.size() < 500);
  return chain;
}

// Every interactive control that is visible and enabled is reached by Tab.
inline void ExpectEveryControlReachable(QWidget& ARoot) {
  const QList<QWidget*> chain = TabChain(ARoot);
  for (QWidget* w : ARoot.findChildren<QWidget*>()) {
    const bool interactive = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                             qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w);
    // The column headers and a table's corner button are reached with the mouse.
    if (qobject_cast<QHeaderView*>(w) || w->inherits("QTableCornerButton")) continue;
    if (!interactive || !w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
    if (qobject_cast<QLineEdit*>(w) && qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;
    if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) continue;
    if (qobject_cast<QAbstractButton*>(w) && qobject_cast<QTabBar*>(w->parentWidget())) continue;
    EXPECT_TRUE(chain.contains(w)) << "not reached by Tab: " << w->metaObject()->className() << " "
                                   << w->objectName().toStdString() << " "
                                   << (qobject_cast<QAbstractButton*>(w)
                                           ? qobject_cast<QAbstractButton*>(w)->text().toStdString()
                                           : std::string());
  }
}

// AInOrder appear in the Tab chain in this order (other controls may stand between them).
inline void ExpectTabOrder(QWidget& ARoot, const QList<QWidget*>& AInOrder) {
  const QList<QWidget*> chain = TabChain(ARoot);
  qsizetype at = -1;
  for (QWidget* w : AInOrder) {
    const qsizetype i = chain.indexOf(w);
    EXPECT_GT(i, at) << "out of Tab order: " << w->metaObject()->className() << " " << w->objectName().toStdString();
    if (i > at) at = i;
  }
}

// Enter on a shown dialog presses its default button; Escape rejects. Returns the result.
inline int PressKey(QDialog& ADialog, int AKey) {
  QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
  QApplication::sendEvent(&ADialog, &press);
  QApplication::processEvents();
  return ADialog.result();
}
