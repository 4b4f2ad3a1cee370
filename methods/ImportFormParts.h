#pragma once
// The parts the import forms (measurement data, object groups) build and run alike: the
// lists the links are dragged between, their wiring, the buttons and legends of a link
// page, the protocol panel of the execution page and the filter of its preview grid.

#include <functional>
#include <iterator>

#include <QString>

#include "ui/QuarloCxTreeList.h"

class QColor;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TGClass_Table;
class TQuarloCxGrid;

// The messages of the link commands.
inline constexpr quint16 QX_NoFurtherCorrespondence = 8881;
inline constexpr quint16 QX_NoInvalidLinks = 8887;

// A list of the link pages: items are dragged from one list onto an item of the other.
class TImportLinkList : public TQuarloCxTreeList {
  Q_OBJECT
 public:
  explicit TImportLinkList(QWidget* AParent = nullptr);
  // Whether a drag from ASource may end on ATarget (nullptr: empty space) of this list.
  std::function<bool(QObject* ASource, QTreeWidgetItem* ATarget)> CanDrop;
  std::function<void(QObject* ASource, QTreeWidgetItem* ATarget)> Dropped;
  bool LinkingEnabled = true;

 protected:
  void dragEnterEvent(QDragEnterEvent* AEvent) override;
  void dragMoveEvent(QDragMoveEvent* AEvent) override;
  void dropEvent(QDropEvent* AEvent) override;
};

// Whether the search text (blanks at its ends aside) is empty or found in AText, letter case
// aside.
bool IsEmptyOrFoundIn(const QString& ASearch, const QString& AText);

// A checkable, mutually exclusive step button of a form's head: its picture above its text.
QToolButton* NewImportStepButton(QWidget* AParent, const QString& AName, qint32 AGlyph, int AMinimumWidth);

// Wires the two lists of a link page: an item of one list dropped on an item of the other,
// or a double click in a list that allows linking, links the database item with the data
// item through ALink (the database item first). ACanLink, when given, must also allow a drop.
void ConnectImportLinkLists(QObject* AContext, TImportLinkList* ADBList, TImportLinkList* ADataList,
                            const std::function<void(QTreeWidgetItem*, QTreeWidgetItem*)>& ALink,
                            const std::function<bool()>& ACanLink = {});

// A column of a link page in AParent: its caption and the search line (with a clear button)
// above what the caller adds to AColumn.
QWidget* NewLinkListColumn(QWidget* AParent, QLabel*& ACaption, QLineEdit*& ASearch, QVBoxLayout*& AColumn);

// A panel with a vertical layout without margins, for the grid made into it later.
QWidget* NewGridPanel(QWidget* AParent);

// The buttons of a link list in a row: link automatically, delete, delete all and delete the
// invalid links (a tool button with its picture).
QHBoxLayout* NewLinkButtonRow(QWidget* AParent, QPushButton*& AAuto, QPushButton*& ADelete, QPushButton*& ADeleteAll,
                              QToolButton*& ADeleteInvalid);

// The label in the colour of an invalid link, that explains the colour.
QLabel* NewInvalidLinkLegend(QWidget* AParent);

// A small panel of a legend in AColour.
QLabel* NewLegendPanel(QWidget* AParent, const QColor& AColour);

// After the automatic linking (ALinked: it added a link): the links shown anew by AShowAnew,
// else the message that no further correspondence was found.
void AfterAutoLink(bool ALinked, const std::function<void()>& AShowAnew);
// After deleting the invalid links (ADeleted: one was deleted): the links shown again by
// AShowAgain, else the message that none was invalid.
void AfterDeleteInvalidLinks(bool ADeleted, const std::function<void()>& AShowAgain);

// Removes the link the grid shows focused from the link table; false when none is focused.
bool DeleteFocusedLink(TQuarloCxGrid* AGrid, TGClass_Table* AItems);

// The title row of an execution page's preview: its caption and, after a small space, the
// choice of the filter. The caller adds what follows and places the row.
QHBoxLayout* NewPreviewTitle(QWidget* AParent, QLabel*& ACaption, QComboBox*& AFilter);

// The panel the preview grid of an execution page is made in, with the (hidden, centred)
// label that tells that the preview is being built.
QWidget* NewPreviewPanel(QWidget* AParent, QLabel*& ABuilding);

// The protocol panel of an execution page (hidden): its caption, the read-only protocol
// text and the button that saves it at the right.
QWidget* NewProtocolPanel(QWidget* AParent, QLabel*& ACaption, QPlainTextEdit*& AMemo, QPushButton*& ASave);

// Asks for a text file and saves the protocol's lines in it; a failure is shown.
void SaveProtocolAs(const QPlainTextEdit* AMemo);

// Filters the preview grid on AFieldName = ACode (captioned AText); without a field name
// the filter is cleared.
void FilterPreview(TQuarloCxGrid* APreview, const char* AFieldName, int ACode, const QString& AText);

// Filters the preview grid by the entry chosen in AChoice of the filter table AFilters (rows
// of field name, code and text); the first entry, or none, shows every row.
template <class TFilters>
void FilterPreviewByChoice(TQuarloCxGrid* APreview, int AChoice, const QString& AText, const TFilters& AFilters) {
  if (AChoice <= 0 || AChoice >= int(std::size(AFilters)))
    FilterPreview(APreview, nullptr, 0, AText);
  else
    FilterPreview(APreview, AFilters[AChoice].FieldName, AFilters[AChoice].Code, AText);
}

// The rows the preview grid shows with its filter; 0 without a grid.
int VisiblePreviewRows(TQuarloCxGrid* APreview);
