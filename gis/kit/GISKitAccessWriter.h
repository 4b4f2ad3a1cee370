#pragma once
// Access database files (.mdb, JET 4) written by this system itself: a file holding whole
// tables, each with its columns and rows, that the Access readers (the mdbtools driver and its
// tools, the reader program QuarloAccessReader) list and read. It writes what a reader needs and
// nothing else: no indexes, no relations, no queries. The file is made whole in memory and then
// written through a temporary file, so a failed write (a full disk, a folder that cannot be
// written) leaves no file or the old one, and raises EQuarloError 1709.
//
// Layout: page 0 the database definition page (its obfuscated block through the format's fixed
// key), page 1 the page-usage maps (one row per table: the table's first data page and a bitmap
// of its data pages), then the catalogue table MSysObjects (its definition and one data page,
// a row per table) and, for each table, its definition page and its data pages.
//
// Every limit is checked before a byte is written, and each refusal is a clear EQuarloError
// (32100-32106) that names the table, the field or the value.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

enum class TGISAccessColumnKind {
  Text,      // up to 255 characters (TextLength)
  Memo,      // a longer text, kept in its row (the row must fit in one page)
  Long,      // 32-bit integer
  Short,     // 16-bit integer
  Double,    // 64-bit floating point
  DateTime,  // days since 30 December 1899 (a TDateTime) as the format stores it
  YesNo,     // a Boolean: no bytes of its own, its bit of the row's null mask (never null)
  Binary,    // only null values (the catalogue's property column)
};

struct TGISAccessWriteColumn {
  QString Name;
  TGISAccessColumnKind Kind = TGISAccessColumnKind::Text;
  int TextLength = 255;  // characters, Text only (1..255)
};

// A value per column: a QString (Text, Memo), an integer (Long, Short), a number (Double,
// DateTime), a bool (YesNo); a null QVariant is a null value (No in a Yes/No column).
struct TGISAccessWriteTable {
  QString Name;
  QList<TGISAccessWriteColumn> Columns;
  QList<QList<QVariant>> Rows;
};

// The longest text of a Text column, and the most columns of a table.
inline constexpr int GISAccessMaxTextLength = 255;
inline constexpr int GISAccessMaxColumns = 255;

// Whether the name can stand as an Access table or field name: 1 to 64 characters, no control
// character, none of . ! ` [ ], not starting with a blank.
bool GISIsAccessName(const QString& AName);

// The bytes of a database file holding the tables, in their order. Raises EQuarloError:
// 32100 a name the format does not take, 32101 a field name twice in a table, 32106 a table
// name twice, 32102 a value that does not fit its field, 32103 a row longer than a page, 32104
// a table without fields or with more than fit its definition page, 32105 too many tables or
// pages for the file's catalogue and usage maps.
QByteArray GISAccessFileBytes(const QList<TGISAccessWriteTable>& ATables);

// Writes the file (replacing one that is there) through a temporary file; the errors of
// GISAccessFileBytes, and 1709 when the file cannot be written.
void GISWriteAccessFile(const QString& AFileName, const QList<TGISAccessWriteTable>& ATables);
