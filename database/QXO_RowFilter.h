#pragma once
// A read that tests each row as it takes it: a row the test refuses is never stored.
//
// The test first learns the target's field definitions as the read made them (Begin, once,
// before the first row; it may read the database itself) and names the fields it looks at;
// each row's values of those fields are read and tested alone, and only a kept row has its
// other fields read and is appended to the target. Kept rows are the rows, values and record
// identifiers (the running number counts every row read) that the same read without a test
// would have stored.
//
// Rows are tested as read where the read takes them from SQLite's own statement, beside which
// other statements of the connection may run. Through Qt's drivers (PostgreSQL's loses the
// rest of a result when another statement runs on its connection) every row is stored as
// without a test and Begin is not called: a caller whose test was not begun tests the rows
// after the read. A read without rows does not begin the test either.

#include <vector>

#include "database/QXO_BASE.h"

class TQXORowFilter {
 public:
  virtual ~TQXORowFilter() = default;
  // The field numbers of ATable whose values the test reads; the read has made ATable's field
  // definitions, no row is stored yet.
  virtual std::vector<int> Begin(const TQXOTable& ATable) = 0;
  // Whether the row is kept. ARow holds the values of the fields Begin named (an absent one is
  // NULL). Must not raise: a test that cannot decide keeps its error for the caller.
  virtual bool Keep(const TQXO_DF_DataRecord& ARow) = 0;
  // Whether the test takes the kept rows itself (asked once, after Begin): Take then gets each
  // kept row, with its identifier and the values of all fields read, in the order read, and
  // the read stores nothing. The record and its texts are the read's again once Take returns
  // (a text kept beyond is copied). Must not raise.
  virtual bool TakesRows() const { return false; }
  virtual void Take(const TQXO_DF_DataRecord& ARow) { (void)ARow; }
};

// ALink.ReadTableContent(ASQL, ATable, -1, -1, AOptions) with every row tested by AFilter
// first where the read can. The number of rows read, kept or not.
int QXO_ReadFilteredTableContent(TQXOBASDatabase& ALink, const QString& ASQL, TQXOTable& ATable,
                                 TReadTableContentOptions AOptions, TQXORowFilter& AFilter);
