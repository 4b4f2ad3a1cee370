#pragma once
// The measurement grid of the sieve and hydrometer analysis frames: an item model over the
// rows of an in-memory table of a system table structure ("GRAINFILTER", "GRAINAREOMETER"),
// shown by a plain table view. The model never adds or removes rows; an edited cell is
// written into its record and handed to the frame (field content changed, then row posted).
#include <QAbstractTableModel>
#include <QTableView>
#include <functional>

#include "objectmodel/TG_OBJ.h"

class TGClass_Table;

class TGrainGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TGrainGridModel(QObject* Parent = nullptr) : QAbstractTableModel(Parent) {}
  // The table shown (not owned); its structure gives the columns.
  void SetTable(TGClass_Table* ATable);
  TGClass_Table* Table() const { return FTable; }
  // Data-edit mode: cells of fields that are not read-only take input.
  void SetDataEditMode(bool Value) { FEditMode = Value; }
  bool DataEditMode() const { return FEditMode; }
  // The table's rows were written anew.
  void DataChanged();

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  // A number in the user's format (or a date-time for a time-stamp field); anything else is
  // refused and changes nothing.
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
  // The grid never adds rows.
  bool insertRows(int, int, const QModelIndex& = QModelIndex()) override { return false; }

  // The frame's handlers: the edited field (row, field position, the value as read), then the posted row.
  std::function<void(int Row, int Field, double Value, TDateTime Stamp)> OnFieldContentChanged;
  std::function<void(int Row)> OnRecordPost;

 private:
  bool IsNumericField(int Field) const;
  bool IsStampField(int Field) const;
  int DisplayDecimals(int Field) const;
  TGClass_Table* FTable = nullptr;
  bool FEditMode = false;
};

// The grid of a grain frame: a model over Table (owned by Owner) and its table view ("QuarloCxGrid":
// no sorting, no new rows, captions wrapped) filling Panel.
TGrainGridModel* PlaceGrainGrid(QObject* Owner, QWidget* Panel, TGClass_Table* Table, QTableView*& View);
