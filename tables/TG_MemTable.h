#pragma once
// An in-memory table of columns and rows: the whole result of a query held in memory, blob
// fields converted to and from persistent objects, and a JSON form of this system's own.
// The current record is counted from 0.
//
// Values are kept as the database layer's stored texts (numbers with ".", dates
// dd.mm.yyyy, time stamps with milliseconds); a blob holds its bytes; a NULL is an invalid
// QVariant.
//
// The JSON form: {"Format": "QuarloMemTable", "Version": 1, "Columns": [{"Name": ...,
// "Type": 0..7 (the system's field type), "Size": ...}], "Rows": [[value, ...], ...]} with
// every value a string, a blob as base64 text, and NULL as null. Loading checks every part
// and raises EQuarloError on damaged text, leaving the table unchanged.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

#include "base/Quarlo.SQLText.h"

class TG_Quarlo;
class TQXOBASDatabase;

struct TMemTableColumn {
  QString Name;
  TQuarloFieldType FieldType = quardft_Text;
  int Size = 0;
};

class TQuarloMemTable {
 public:
  // --- structure and rows
  int ColumnCount() const { return int(FColumns.size()); }
  const TMemTableColumn& Column(int AIndex) const { return FColumns.at(size_t(AIndex)); }
  int FindColumn(const QString& AName) const;  // ignoring ASCII case; -1 when none
  void AddColumn(const QString& AName, TQuarloFieldType AType, int ASize = 0);
  int RecordCount() const { return int(FRows.size()); }
  // Appends an empty row and makes it the current one.
  void Append();
  void Clear();

  // --- the current record (counted from 0; -1 while the table is empty)
  int GetRecNo() const { return FRecNo; }
  // Moves to that record; a number outside the rows is refused (std::out_of_range).
  void SetRecNo(int Value);
  void First() { FRecNo = FRows.empty() ? -1 : 0; }
  bool Eof() const { return FRecNo < 0 || FRecNo >= RecordCount(); }
  void Next() {
    if (FRecNo < RecordCount()) ++FRecNo;
  }
  QVariant Value(int AFieldIndex) const;
  QString Text(int AFieldIndex) const { return Value(AFieldIndex).toString(); }
  void SetValue(int AFieldIndex, const QVariant& AValue);

  // --- queries
  // The whole result of the statement: its columns and all rows; then the first record.
  // Blob columns are read with their bytes.
  void ReadFullTable(const QString& ASQL, TQXOBASDatabase& AConnection);

  // --- persistent objects in blob fields (other fields: nothing happens)
  void RecordValueToQuarloClass(int AFieldIndex, TG_Quarlo& ADestinationClass) const;
  void RecordValueFromQuarloClass(int AFieldIndex, TG_Quarlo& ASourceClass);

  // --- the JSON form
  void LoadFromJSONString(const QString& AJSONString);
  QString SaveToJSONString() const;

 private:
  std::vector<QVariant>& CurrentRow();
  const std::vector<QVariant>& CurrentRow() const;

  std::vector<TMemTableColumn> FColumns;
  std::vector<std::vector<QVariant>> FRows;
  int FRecNo = -1;
};

class TGClass_Dictionary;

// Adds two text columns of size 255 named AFieldName1 and AFieldName2 and appends one row
// per code of the dictionary, in the order of its codes: the code and its default long
// text. (The dictionaries lie below this library, so this stands here and not with the
// dictionary.)
void GetDictionaryAsTable(const TGClass_Dictionary& ADictionary, TQuarloMemTable& ATable, const QString& AFieldName1,
                          const QString& AFieldName2);
