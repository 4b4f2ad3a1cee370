#pragma once
// A key and value grid: one row per "key=value" string below a title row, the values
// editable. The keys are fixed unless the key options allow editing them in place, adding
// a line (the Insert key or the context menu) and deleting the current line (Ctrl+Delete or
// the context menu); with keyUnique a key another line already has is refused, as is a key
// the owner's check refuses: the line keeps its key and KeyRefused tells why. Two optional columns of small controls sit at the right edge of the
// rows: a "..." button per row that reports the grid row now shown in its slot, and a
// delete image (a red cross) per row that empties the value of that row; the Delete key
// empties the value of the current row. Every emptied or edited value is reported through
// StringsChanged.
//
// Rows are numbered as the grid shows them: row 0 is the title row, the strings are rows 1
// to RowCount() - 1. The buttons and images are made for the strings present when
// ShowButtons or ShowDeleteImages is written; rows added later get none until it is
// written again. The Tag of each button and image is its slot (1 for the first row below
// the title row).
#include <QFlags>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTableWidget>
#include <functional>

class QLabel;
class QPushButton;

using TOnValueListEditorButtonClick = std::function<void(int Index)>;

// What the user may do with the keys; none: the keys are fixed.
enum TValueListKeyOption : quint8 { keyEdit = 1, keyAdd = 2, keyDelete = 4, keyUnique = 8 };
Q_DECLARE_FLAGS(TValueListKeyOptions, TValueListKeyOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TValueListKeyOptions)

class TQuarloValueListEditor : public QTableWidget {
  Q_OBJECT
 public:
  explicit TQuarloValueListEditor(QWidget* AOwner = nullptr);
  ~TQuarloValueListEditor() override;

  // --- the strings
  // One "key=value" string per row; a row without key (a line just added) says nothing yet
  // and is left out.
  QStringList Strings() const;
  // Replaces the rows by one per "key=value" string (a string without "=" is a key with an
  // empty value); buttons and images stay as they are.
  void SetStrings(const QStringList& AStrings);
  // Appends one row as it is, unchecked (it gets no button and no image).
  void InsertRow(const QString& AKey, const QString& AValue);

  // --- the keys
  TValueListKeyOptions KeyOptions() const { return FKeyOptions; }
  void SetKeyOptions(TValueListKeyOptions Value);
  // Why the owner refuses a key (an empty text accepts it); runs before a key is taken.
  std::function<QString(const QString& AKey)> OnCheckKey;
  // Why the key may not stand in grid row ARow: another row has it (with keyUnique), or the
  // owner's check; empty when it may. An empty key is never a repeat.
  QString KeyRefusal(int ARow, const QString& AKey) const;
  // Gives grid row ARow the key when it may have it (reported by StringsChanged); otherwise
  // the row keeps its key, KeyRefused is emitted and the answer is false.
  bool SetKey(int ARow, const QString& AKey);
  // With keyAdd: appends a line with an empty key, makes it current and, with keyEdit, opens
  // its key for typing. When a line with an empty key exists already it becomes current
  // instead (false).
  bool AddRow();
  // With keyDelete: removes grid row ARow (reported by StringsChanged); row controls left
  // without a row go with it.
  bool DeleteRow(int ARow);
  int RowCount() const { return rowCount() + 1; }
  QString Keys(int ARow) const;
  QString Value(const QString& AKey) const;
  // Sets the value of the first row with that key; nothing for an unknown key.
  void SetValue(const QString& AKey, const QString& AValue);
  // Empties the value of every row from 1 to RowCount() - 1; keys and rows stay.
  void ClearValues();
  void SetTitleCaptions(const QString& AKeyTitle, const QString& AValueTitle);
  // The first string row shown (1 when not scrolled).
  int TopRow() const;
  // The current row (-1 for none).
  int Row() const;

  // --- the row controls
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool Value);
  bool ShowDeleteImages() const { return FShowDeleteImages; }
  void SetShowDeleteImages(bool Value);
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int Value);
  const QList<QPushButton*>& Buttons() const { return FButtonList; }
  const QList<QLabel*>& DeleteImages() const { return FDeleteImages; }
  TOnValueListEditorButtonClick OnEditorButtonClick;
  // The left edge of the buttons: width - (2 x grid line + row height + 21 with a vertical
  // scroll bar shown, else 1).
  int ButtonLeft() const;

 signals:
  // A value or a key changed (typed, emptied by a delete image or the Delete key, or set),
  // or a line was deleted.
  void StringsChanged();
  // A key was refused for grid row ARow; the row kept its key.
  void KeyRefused(int ARow, const QString& AKey, const QString& AReason);

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  int GridLineWidth() const { return 1; }
  int SlotTop(int ASlot) const;
  void CreateButtons();
  void CreateDeleteImages();
  void RemoveButtons();
  void RemoveDeleteImages();
  void PlaceControls();
  void ButtonDown(int ASlot);
  void DeleteImageClick(int ASlot);
  void SetRowValue(int ARow, const QString& AValue);
  void KeyItemChanged(QTableWidgetItem* AItem);
  void ApplyKeyFlags(QTableWidgetItem* AKey) const;
  void ShowKeyMenu(const QPoint& APos);

  QList<QPushButton*> FButtonList;  // not owning: the editor owns them
  QList<QLabel*> FDeleteImages;
  bool FShowDeleteImages = false;
  bool FShowButtons = true;
  int FDefaultRowHeight = 21;
  bool FFilling = false;
  TValueListKeyOptions FKeyOptions;
};

// The red cross of a delete image of side N (white ground).
QPixmap ValueListDeleteImage(int N);
