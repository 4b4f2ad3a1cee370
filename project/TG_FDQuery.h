#pragma once
// The query component of this system: a statement of the connection with bound ":name"
// values, its whole result held in memory, a current record counted from 0, the field
// values as text, a bind source over the result for controls (the widget part in
// gui/database/ links controls to fields through it) and the dictionaries of lookup links.
//
// Bind sources are item models (one row per record, one column per field) of Qt Core, so
// that this library needs no widgets; the rows are the query's records, and writing to a
// bind source writes the value into the query's record.

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "tables/TG_MemTable.h"

class TGClass_Dictionary;
class TQXOBASDatabase;

// An item model over a memory table; the display and edit roles give a value's text.
class TQuarloMemTableBindSource : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TQuarloMemTableBindSource(TQuarloMemTable& ATable, QObject* AParent = nullptr)
      : QAbstractTableModel(AParent), FTable(ATable) {}
  int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
  int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& AIndex) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;
  // The table was filled anew.
  void Reset();
  // Tells the controls that the current record is now ARow.
  void ChangeCurrent(int ARow) { emit CurrentRecordChanged(ARow); }

 signals:
  void CurrentRecordChanged(int ARow);

 private:
  TQuarloMemTable& FTable;
};

// The choices of one lookup link: a dictionary as a table of two columns (the bound field's
// name with the codes, "DisplayName" with the long texts) and a bind source over it.
class TQuarloDictionaryHelper {
 public:
  TQuarloDictionaryHelper();
  TQuarloMemTable& BindingTable() { return FDictionaryTable; }
  TQuarloMemTableBindSource* BindSourceDB() const { return FBindSourceDB.get(); }
  // The row that holds ACode in the first column; -1 when none.
  int FindCode(const QString& ACode) const;

 private:
  TQuarloMemTable FDictionaryTable;
  std::unique_ptr<TQuarloMemTableBindSource> FBindSourceDB;
};

class TGFDQuery {
 public:
  explicit TGFDQuery(TQXOBASDatabase& AConnection);
  ~TGFDQuery();
  TGFDQuery(const TGFDQuery&) = delete;
  TGFDQuery& operator=(const TGFDQuery&) = delete;

  QString SQL() const { return FSQL; }
  // A new statement; the bound values are dropped.
  void SetSQL(const QString& ASQL);
  // The value of ":AName" in the statement (an invalid QVariant is NULL).
  void BindValue(const QString& AName, const QVariant& AValue);
  // Runs the statement and holds all rows; the first record is current. A failure raises an
  // EQuarloError (category EC_QXO_Error) with the driver's text and the statement, and
  // leaves the query closed.
  void Open();
  // Runs a statement without rows.
  void ExecSQL();
  void Close();
  bool Active() const { return FActive; }

  int RecordCount() const { return FData.RecordCount(); }
  // The current record, the first being 0; -1 while there is none.
  int GetRecNo() const { return FData.GetRecNo(); }
  // Makes record Value current (std::out_of_range outside the records).
  void SetRecNo(int Value);
  void First();
  void Next();
  bool Eof() const { return FData.Eof(); }
  int FieldCount() const { return FData.ColumnCount(); }
  QString FieldName(int AIndex) const { return FData.Column(AIndex).Name; }
  int FindField(const QString& AFieldName) const { return FData.FindColumn(AFieldName); }
  QVariant FieldValue(int AIndex) const { return FData.Value(AIndex); }
  // The field's value of the current record as text; empty for a missing field, a NULL
  // value or no current record.
  QString FieldByNameStr(const QString& AFieldName) const;
  TQuarloMemTable& Data() { return FData; }

  // The bind source of this query; nullptr before the first link.
  TQuarloMemTableBindSource* BindSourceDB() const { return FBindSourceDB.get(); }
  // The bind source, made on the first call.
  TQuarloMemTableBindSource& NeedBindSource();
  // A new lookup helper with the dictionary's codes under AFieldName, appended to the list.
  TQuarloDictionaryHelper& AddDictionaryHelper(const TGClass_Dictionary& ADictionary, const QString& AFieldName);
  int DictionaryCount() const { return int(FQuarloDictionaryList.size()); }
  TQuarloDictionaryHelper* Dictionary(int AIndex) const { return FQuarloDictionaryList.at(size_t(AIndex)).get(); }

 private:
  void Run(bool AWithRows);

  TQXOBASDatabase& FConnection;
  QString FSQL;
  std::vector<std::pair<QString, QVariant>> FBindings;
  TQuarloMemTable FData;
  bool FActive = false;
  // Freed first: the controls' helpers, then the bind source.
  std::unique_ptr<TQuarloMemTableBindSource> FBindSourceDB;
  std::vector<std::unique_ptr<TQuarloDictionaryHelper>> FQuarloDictionaryList;
};
