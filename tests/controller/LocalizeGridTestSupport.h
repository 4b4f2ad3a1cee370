#pragma once
// The editor of texts in several languages as a user works it: the rows of its grid and a
// text typed into a cell and committed with Enter.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include "gui/grid/FRM_LocalizeStrings.h"
#include "gui/grid/QuarloCxGrid.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace localizegrid {

inline QStringList Column(const TGFRM_LocalizeStrings& AFrame, int AField) {
  QStringList out;
  for (int r = 0; r < AFrame.EditTable->RecordCount(); ++r) out << AFrame.EditTable->GetRecord(r)->GetValue(AField);
  return out;
}

inline int FocusedRow(const TGFRM_LocalizeStrings& AFrame) { return AFrame.EditGrid->FocusedQuarloRecordIndex(); }

// The cell's editor opened as by a click, the text put in and committed with Enter.
inline void TypeIntoTextCell(TGFRM_LocalizeStrings& AFrame, int ARow, const QString& AText) {
  // Editors open and commit on a shown window.
  if (!AFrame.isVisible()) {
    AFrame.window()->show();
    QApplication::processEvents();
  }
  TQuarloCxTableView* view = AFrame.EditGrid->QuarloRootLevelView();
  TQuarloCxDataSource* source = view->QuarloCxDataSource();
  view->SetFocusedQuarloRecordIndex(ARow);
  view->SetFocusedFieldIndex(TGFRM_LocalizeStrings::FieldText);
  const QModelIndex index = source->index(ARow, source->ColumnOfField(TGFRM_LocalizeStrings::FieldText));
  TQuarloCxBandView* band = view->ViewOfColumn(index.column());
  band->setFocus();
  if (band->currentIndex() != index) band->setCurrentIndex(index);
  band->edit(index);
  QApplication::processEvents();
  QWidget* editor = view->ActiveEditor();
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(AText);
    line->setModified(true);  // as typed keys leave it
  }
  if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) memo->setPlainText(AText);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &release);
  QApplication::processEvents();
}

}  // namespace localizegrid
