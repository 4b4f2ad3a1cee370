/*
 * Builds the widgets that import forms share and turns drags and double clicks between two lists
 * into link calls. A drag runs through the three event handlers of TImportLinkList, which ask
 * CanDrop and report to Dropped; ConnectImportLinkLists sets both callbacks, so that each gesture
 * ends in one ALink call. The New functions return the outer widget or layout and hand the inner
 * widgets back through reference parameters, without texts, for the caller to fill. The remaining
 * functions act on a finished page: messages after link commands, deleting a link, saving the
 * protocol and filtering the preview.
 */
#include "methods/ImportFormParts.h"

#include <QComboBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "gui/grid/QuarloCxGrid.h"
#include "methods/Dlg_UseMulti_Protokoll.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "ui/Quarlo.ViewImages.h"

// --- the link lists

TImportLinkList::TImportLinkList(QWidget* AParent) : TQuarloCxTreeList(AParent) {
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::LinkAction);
  viewport()->setCursor(Qt::PointingHandCursor);
}

void TImportLinkList::dragEnterEvent(QDragEnterEvent* AEvent) {
  // On entry only the source is judged: it must be another widget of this application, since
  // source() is null for a drag from outside. The item under the cursor is left to dragMoveEvent,
  // which Qt sends only after the entry was accepted.
  if (LinkingEnabled && AEvent->source() && AEvent->source() != this)
    AEvent->acceptProposedAction();
  else
    AEvent->ignore();
}

void TImportLinkList::dragMoveEvent(QDragMoveEvent* AEvent) {
  QTreeWidgetItem* target = itemAt(AEvent->position().toPoint());
  if (LinkingEnabled && CanDrop && CanDrop(AEvent->source(), target))
    AEvent->acceptProposedAction();
  else
    AEvent->ignore();
}

void TImportLinkList::dropEvent(QDropEvent* AEvent) {
  QTreeWidgetItem* target = itemAt(AEvent->position().toPoint());
  // The drag's result must not be a move, or the source view would remove the dragged rows after
  // the drop. The base handler is not called either, so no row is copied into this list.
  AEvent->setDropAction(Qt::IgnoreAction);
  // Asked again here because the drop counts for the item under the cursor now.
  if (!LinkingEnabled || !CanDrop || !CanDrop(AEvent->source(), target)) {
    AEvent->ignore();
    return;
  }
  // Plain accept() keeps the ignore action set above; acceptProposedAction() would put the
  // proposed one back.
  AEvent->accept();
  if (Dropped) Dropped(AEvent->source(), target);
}

bool IsEmptyOrFoundIn(const QString& ASearch, const QString& AText) {
  const QString s = ASearch.trimmed();
  // Only the blanks at the ends are dropped: " pump " is found in "Main Pump 2", while a blank
  // inside the search text must match.
  return s.isEmpty() || AText.contains(s, Qt::CaseInsensitive);
}

QToolButton* NewImportStepButton(QWidget* AParent, const QString& AName, qint32 AGlyph, int AMinimumWidth) {
  auto* b = new QToolButton(AParent);
  b->setObjectName(AName);
  b->setCheckable(true);
  // Qt applies this among buttons of the same parent, so the steps of one form must share AParent.
  b->setAutoExclusive(true);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setIcon(QuarloPropertyImage(AGlyph));
  b->setIconSize(QSize(24, 24));
  b->setMinimumWidth(AMinimumWidth);
  return b;
}

// The callbacks keep plain pointers to both lists and their own copies of ALink and ACanLink, so
// neither list may be deleted while the other is still in use.
void ConnectImportLinkLists(QObject* AContext, TImportLinkList* ADBList, TImportLinkList* ADataList,
                            const std::function<void(QTreeWidgetItem*, QTreeWidgetItem*)>& ALink,
                            const std::function<bool()>& ACanLink) {
  for (TImportLinkList* list : {ADBList, ADataList}) {
    QObject* other = list == ADBList ? ADataList : ADBList;
    list->CanDrop = [other, ACanLink](QObject* ASource, QTreeWidgetItem* ATarget) {
      // The source must be the partner list and the target an item, which rules out drags within
      // one list and drops on empty space.
      return ASource == other && ATarget && (!ACanLink || ACanLink());
    };
    list->Dropped = [list, ADBList, ADataList, ALink](QObject*, QTreeWidgetItem* ATarget) {
      // The list dropped on tells which end the target is. The other end is the current item of
      // the partner list, as the drop itself names no dragged item.
      if (list == ADBList)
        ALink(ATarget, ADataList->currentItem());
      else
        ALink(ADBList->currentItem(), ATarget);
    };
    // Takes the current items of both lists, either of which can be null when nothing is current,
    // so ALink must cope with that. ACanLink is not asked here; it applies to drops.
    QuarloConnect(list, &QTreeWidget::itemDoubleClicked, AContext, [list, ADBList, ADataList, ALink] {
      if (list->LinkingEnabled) ALink(ADBList->currentItem(), ADataList->currentItem());
    });
  }
}

QWidget* NewLinkListColumn(QWidget* AParent, QLabel*& ACaption, QLineEdit*& ASearch, QVBoxLayout*& AColumn) {
  auto* w = new QWidget(AParent);
  AColumn = new QVBoxLayout(w);
  AColumn->setContentsMargins(0, 0, 0, 0);
  ACaption = new QLabel(w);
  AColumn->addWidget(ACaption);
  ASearch = new QLineEdit(w);
  ASearch->setClearButtonEnabled(true);
  AColumn->addWidget(ASearch);
  return w;
}

QWidget* NewGridPanel(QWidget* AParent) {
  auto* panel = new QWidget(AParent);
  // A layout built with a widget as its parent installs itself there, so the pointer need not be
  // kept.
  new QVBoxLayout(panel);
  panel->layout()->setContentsMargins(0, 0, 0, 0);
  return panel;
}

QHBoxLayout* NewLinkButtonRow(QWidget* AParent, QPushButton*& AAuto, QPushButton*& ADelete, QPushButton*& ADeleteAll,
                              QToolButton*& ADeleteInvalid) {
  // The row has no parent until the caller adds it to a layout, whereas the buttons belong to
  // AParent from the start.
  auto* buttons = new QHBoxLayout;
  AAuto = new QPushButton(AParent);
  ADelete = new QPushButton(AParent);
  ADeleteAll = new QPushButton(AParent);
  ADeleteInvalid = new QToolButton(AParent);
  ADeleteInvalid->setIcon(QuarloPropertyImage(93));
  for (QWidget* b : std::initializer_list<QWidget*>{AAuto, ADelete, ADeleteAll, ADeleteInvalid}) buttons->addWidget(b);
  return buttons;
}

QLabel* NewInvalidLinkLegend(QWidget* AParent) {
  auto* label = new QLabel(AParent);
  label->setStyleSheet(QStringLiteral("background-color: #FFC7CE; padding: 2px"));
  return label;
}

QLabel* NewLegendPanel(QWidget* AParent, const QColor& AColour) {
  auto* panel = new QLabel(AParent);
  panel->setFixedSize(16, 16);
  // name() gives the form #rrggbb, so red 255, green 199, blue 206 becomes #ffc7ce and
  // transparency is lost.
  panel->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray").arg(AColour.name()));
  return panel;
}

void AfterAutoLink(bool ALinked, const std::function<void()>& AShowAnew) {
  // Without a new link the page is still right, so the message replaces the rebuilding.
  if (!ALinked) {
    ShowMessageRes(QX_NoFurtherCorrespondence, 8880, mtInformation);
    return;
  }
  AShowAnew();
}

void AfterDeleteInvalidLinks(bool ADeleted, const std::function<void()>& AShowAgain) {
  if (!ADeleted) {
    ShowMessageRes(QX_NoInvalidLinks, 8883, mtInformation);
    return;
  }
  AShowAgain();
}

bool DeleteFocusedLink(TQuarloCxGrid* AGrid, TGClass_Table* AItems) {
  TGClass_Record* r = AGrid ? AGrid->FocusedQuarloRecord() : nullptr;
  if (!r) return false;
  // The record is looked up by its address to get the index DeleteRecord needs. The loop ends at
  // the first match, as the deletion shifts the rows behind it and r must not be used afterwards.
  for (int i = 0; i < AItems->RecordCount(); ++i)
    if (AItems->GetRecord(i) == r) {
      AItems->DeleteRecord(i);
      break;
    }
  // True says that a link was focused, even if the loop did not find it in AItems.
  return true;
}

QHBoxLayout* NewPreviewTitle(QWidget* AParent, QLabel*& ACaption, QComboBox*& AFilter) {
  auto* title = new QHBoxLayout;
  ACaption = new QLabel(AParent);
  AFilter = new QComboBox(AParent);
  title->addWidget(ACaption);
  title->addSpacing(8);
  title->addWidget(AFilter);
  return title;
}

QWidget* NewPreviewPanel(QWidget* AParent, QLabel*& ABuilding) {
  auto* panel = new QWidget(AParent);
  auto* preview = new QVBoxLayout(panel);
  preview->setContentsMargins(8, 3, 5, 5);
  ABuilding = new QLabel(panel);
  ABuilding->setAlignment(Qt::AlignCenter);
  ABuilding->hide();
  preview->addWidget(ABuilding);
  return panel;
}

QWidget* NewProtocolPanel(QWidget* AParent, QLabel*& ACaption, QPlainTextEdit*& AMemo, QPushButton*& ASave) {
  auto* panel = new QWidget(AParent);
  auto* protocol = new QVBoxLayout(panel);
  protocol->setContentsMargins(0, 0, 0, 0);
  ACaption = new QLabel(panel);
  AMemo = new QPlainTextEdit(panel);
  AMemo->setReadOnly(true);
  AMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  ASave = new QPushButton(panel);
  protocol->addWidget(ACaption);
  protocol->addWidget(AMemo, 1);
  protocol->addWidget(ASave, 0, Qt::AlignRight);
  panel->hide();
  return panel;
}

void SaveProtocolAs(const QPlainTextEdit* AMemo) {
  TFileDialogRequest request;
  request.Filters << ResStr(3736);
  request.DefaultExt = QStringLiteral("txt");
  if (!QuarloDialogs().SaveFileName(request) || request.FileName.isEmpty()) return;
  try {
    // The file gets the same CR LF ends and code page as the protocol dialog's log, and errors are
    // shown in the same way.
    SaveProtocolLines(AMemo->toPlainText().split(u'\n'), request.FileName);
  } catch (const std::exception& e) {
    ShowImportError(e);
  }
}

void FilterPreview(TQuarloCxGrid* APreview, const char* AFieldName, int ACode, const QString& AText) {
  if (!APreview) return;
  TQuarloCxTableView* view = APreview->QuarloRootLevelView();
  // A null field name is the sign for no filter; FilterPreviewByChoice passes it for the first
  // entry and for an index out of range.
  if (!AFieldName) {
    view->ClearFilter();
    return;
  }
  // The code is compared in its decimal text form, so 3 is passed as "3"; AText is only the
  // caption.
  view->SetFilter(QLatin1String(AFieldName), foEqual, QString::number(ACode), AText);
}

int VisiblePreviewRows(TQuarloCxGrid* APreview) {
  if (!APreview) return 0;
  // The list is needed for the call alone; the returned number is what counts.
  QList<TGClass_Record*> rows;
  return APreview->QuarloRootLevelView()->GetFilteredRecords(rows);
}
