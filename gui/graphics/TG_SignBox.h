#pragma once
// The sign box: the chooser that property frames use to pick a brush style, a vector sign of
// a sign library, a symbol of a symbol library, a colour, a pen style or a user-palette
// entry. A group panel with a caption label, an optional combo box of names and a scrolling
// grid of previews, several per row, painted by the palette-cell painter of the user
// palettes. It reports the chosen index and tells its listeners of every change the user
// makes and of a double click; changes made by code raise nothing.

#include <QComboBox>
#include <functional>

#include "graphics/primitives/TG_UserPalettes.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"

class TSignBox;

// The grid of previews: no fixed rows or columns, single cells, vertical scroll bar only.
// Cell (column, row) shows entry column + row x ColCount.
class TSgnDrawGrid : public TQuarloDrawGrid {
  Q_OBJECT
 public:
  explicit TSgnDrawGrid(QWidget* Parent = nullptr);

  TSignStyle ActSgnStyle = sbsNone;
  bool ActSgnColor = false;
  QString ActSignTab, ActSymbTab, ActColrTab;
  qint32 ActUsrFTab = 0, ActUsrLTab = 0, ActUsrTTab = 0, ActUsrSTab = 0;

  // Asked before the user moves to a cell (mouse or keys); false refuses the move.
  std::function<bool(int ACol, int ARow)> OnSelectCell;
  // Paints cell (ACol, ARow) into ARect.
  void DrawCell(QPainter& Painter, int ACol, int ARow, const QRect& ARect) const;
  void SetDefaultColWidth(int Width);
  void SetDefaultRowHeight(int Height);
  int DefaultColWidth() const { return FColWidth; }
  int DefaultRowHeight() const { return FRowHeight; }

 protected:
  void mousePressEvent(QMouseEvent* Event) override;
  QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override;

 private:
  int FColWidth = 64;
  int FRowHeight = 24;
};

class TSignBox : public TQuarloPanel {
  Q_OBJECT
 public:
  explicit TSignBox(QWidget* Parent = nullptr);

  // --- sub-controls (owned by the box)
  TQuarloLabel* SgnLab;
  QComboBox* SgnCBN = nullptr;  // only while ShowNames
  TQuarloPanel* SgnGridBorder;
  TSgnDrawGrid* SgnGrid;

  // --- properties
  int RowCnt() const { return FRowCnt; }
  void SetRowCnt(int Value);
  int ColCnt() const { return FColCnt; }
  void SetColCnt(int Value);
  // Sets both and lays the grid out again.
  void SetColRowCnt(int NewColCnt, int NewRowCnt);
  bool ShowNames() const { return SgnCBN != nullptr; }
  void SetShowNames(bool Value);
  TSignStyle SgnStyle() const { return FSgnStyle; }
  void SetSgnStyle(TSignStyle Value);
  int SgnIndex() const { return FSgnIndex; }
  // Value when it is a valid entry of the style, else 0; shows it. Raises no event.
  void SetSgnIndex(int Value);
  bool SgnColor() const { return SgnGrid->ActSgnColor; }
  void SetSgnColor(bool Value);
  QString LabCaption() const;
  void SetLabCaption(const QString& Value);

  void SetSignTable(const QString& Value);
  QString GetSignTable() const { return SgnGrid->ActSignTab; }
  void SetSymbTable(const QString& Value);
  QString GetSymbTable() const { return SgnGrid->ActSymbTab; }
  void SetColrTable(const QString& Value);
  void SetUsrFTab(qint32 Value);
  void SetUsrLTab(qint32 Value);
  void SetUsrTTab(qint32 Value);
  void SetUsrSTab(qint32 Value);

  // --- events (user actions only)
  std::function<void(TSignBox* Sender)> OnSgnChange;
  std::function<void(TSignBox* Sender)> OnSgnDblClick;

  // --- what the user does, callable by tests
  // The user chose cell (ACol, ARow); false when the cell holds no entry.
  bool UserSelectCell(int ACol, int ARow);
  // The user chose the item AIndex of the names box.
  void UserChooseName(int AIndex);

  // The number of entries of the style, and whether its table is available.
  int EntryCount() const;
  bool StyleAvailable() const;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void Refresh();
  void UpdateRowCount();
  void UpdateColWidths();
  void UpdateRowHeights();
  void FillNames();
  void ShowInGrid();
  void ShowInCombo();
  bool IndexValid(int Value) const;
  int LookUpName(const QString& AName) const;

  int FRowCnt = 0;
  int FColCnt = 0;
  TSignStyle FSgnStyle = sbsNone;
  int FSgnIndex = 0;
  bool FSettingUp = false;
};
