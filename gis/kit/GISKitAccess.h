#pragma once
// Tables of Access database files (.mdb), read only, through the ODBC driver over mdbtools
// ("MDBTools" of unixODBC's driver list): the table names of a file, the rows of one table,
// and a table as a vector layer. The file is read by the reader program QuarloAccessReader in
// a process of its own (started with an argument list, never a shell, under the limits of
// GISAccessReaderLimits), so that a fault of the driver on a damaged file cannot reach this
// program: a reader that crashes, takes too long, runs out of its memory or writes too much,
// or an output that is not the reader's form, raises EQuarloError 20115 with the reason.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "gis/kit/GISKit.h"
#include "gis/kit/GISReaderProcess.h"

struct TGISAccessColumn {
  QString Name;
  TGISFieldType Type = TGISFieldType::String;
  qint32 Width = 0;
  qint32 Decimals = 0;
};

// A table as read: its columns and its rows (a value per column: QString, qint64, double or
// bool; a null QVariant for a value that is not set).
struct TGISAccessTable {
  QList<TGISAccessColumn> Columns;
  QList<QList<QVariant>> Rows;
  qint32 ColumnIndex(const QString& Name) const;  // case-insensitive, -1 when absent
};

// The names of the file's tables that are no system tables, in the file's order. Raises
// EQuarloError 20115 (with the driver's reason) for a file that does not open, 20114 when
// the driver is not installed.
QStringList GISAccessTableNames(const QString& FileName);

// Every row of the table. The name reaches the statement only when it is one of the file's
// tables (compared without regard to case), as the driver lists it, in brackets (a name with
// a bracket or a control character cannot: EQuarloError 20116, as for a name that is none of
// the file's); a name the driver lists for more than one table (a "?" for each character it
// cannot read) raises EQuarloError 20889 with the count and the name, since the driver would
// read the first of them. Errors as GISAccessTableNames.
TGISAccessTable GISReadAccessTable(const QString& FileName, const QString& TableName);

// A table as a vector layer: one shape a row. Its geometry is the well-known text of a column
// "GEOMETRY" or "WKT" when the table has one, else the point of the columns "X" and "Y" (or
// "XCOORD" and "YCOORD"); a row without one is a shape without geometry. The other columns
// are the layer's fields; the shape's id is the column "GIS_UID" when there is one, else the
// row's number from 1. A table with neither kind of geometry column, or a text that is no
// geometry, raises the layer error (4876) with the reason.
std::unique_ptr<TGISLayerVector> GISOpenAccessLayer(const QString& FileName, const QString& TableName,
                                                    const QString& Caption);

// The limits the Access reader runs under.
TGISReaderLimits GISAccessReaderLimits();
void GISSetAccessReaderLimits(const TGISReaderLimits& ALimits);
// The reader program: the one set here when not empty (tests), else QuarloAccessReader beside
// the running program, else the one of this build.
QString GISAccessReaderProgram();
void GISSetAccessReaderProgram(const QString& AProgram);
