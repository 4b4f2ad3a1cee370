#pragma once
// Whether a window shows its captions whole: every visible label, button and check box is as
// wide as its text needs, and every visible column of a header as wide as its caption.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QWidget>

inline void ExpectNoCaptionCutOff(QWidget& root) {
  root.ensurePolished();
  for (QLabel* label : root.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&root) || label->text().isEmpty() || label->wordWrap()) continue;
    EXPECT_GE(label->width(), label->sizeHint().width()) << "label: " << label->text().toStdString();
    EXPECT_LE(label->geometry().right(), label->parentWidget()->rect().right()) << "label: " << label->text().toStdString();
  }
  for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&root) || button->text().isEmpty()) continue;
    EXPECT_GE(button->width(), button->sizeHint().width()) << "button: " << button->text().toStdString();
    EXPECT_LE(button->geometry().right(), button->parentWidget()->rect().right())
        << "button: " << button->text().toStdString();
  }
  for (QHeaderView* header : root.findChildren<QHeaderView*>()) {
    if (!header->isVisibleTo(&root) || header->orientation() != Qt::Horizontal) continue;
    for (int i = 0; i < header->count(); ++i) {
      if (header->isSectionHidden(i)) continue;
      EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i))
          << "column: " << header->model()->headerData(i, Qt::Horizontal).toString().toStdString();
    }
  }
}
