#pragma once
// Statements of a publication run with their values bound to "?" placeholders (never written
// into the text), executed or read into a table on the database's connection.

#include "exchange/publication/TG_SQLExecute.h"

class TGClass_Table;
class TQXODatabase;

void ExecuteBoundStatement(TQXODatabase& ADB, const TBoundSQL& AStatement);
// The rows into ADest. A table without fields takes the result's columns (their types from
// the driver); otherwise the columns go by position into its fields. Returns the record
// count of ADest.
int ReadBoundStatement(TQXODatabase& ADB, const TBoundSQL& AStatement, TGClass_Table& ADest);
