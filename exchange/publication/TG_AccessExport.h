#pragma once
// The Access target of the exports (the save-data element of a publication, the measurement
// export): a table of this system written as the one table of an Access file through the
// GIS kit's Access writer. An Access file is written whole here, so an existing file is
// replaced only when it holds nothing but the target table (after the user confirmed
// overwriting it); a file with other tables is refused before anything is loaded or written
// (32107), and one that cannot be read raises the reader's error: nothing of the user's is lost.
#include <QString>

#include "gis/kit/GISKitAccessWriter.h"

class TGClass_FieldDefs;
class TGClass_Table;

// The Access table named ATableName with the fields of ADefs, in their order: a text field of
// 1 to 255 characters stays a text field of that length, a longer or unlimited one and a memo
// become memo fields, integers Long, numbers Double, dates and time stamps Date/Time. 32108
// for an empty table name, 32109 for a binary field.
TGISAccessWriteTable AccessExportShape(const TGClass_FieldDefs& ADefs, const QString& ATableName);

// Appends the records of AData to the table, each value under the column of its field's name
// (compared without regard to case; a column without a field stays null). A value that is no
// number for a number field, or no date for a date field, is handed on as its text, so that
// the writer names it (32102).
void AppendAccessExportRows(TGISAccessWriteTable& ATable, const TGClass_Table& AData);

// Whether the table may be written into the file: true for a file that does not exist yet;
// for one holding only the table (compared without regard to case), the answer to the
// question 7650 (Yes; No is the default); for an empty file of no tables, true. 32107 for a
// file with other tables; the reader's error for a file that cannot be read.
bool AccessExportTargetAccepted(const QString& AFileName, const QString& ATableName);

// Creates the file's folder when needed and writes the file holding the table; the writer's
// errors (32100-32106, 1709).
void WriteAccessExportFile(const QString& AFileName, const TGISAccessWriteTable& ATable);
