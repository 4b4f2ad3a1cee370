#pragma once
// The polyline import of "ungenerate" line files (TGClass_Graphic::OBJECTS_LoadUngenerateLin):
// numbered blocks of coordinate pairs, each closed by "END", become polyline elements. A
// companion sign table may give each polyline id a fill sign, colours and an outline pen; it
// is reached through IQuarloUngenerateSignTable, so the import does not depend on where the
// table lives. The program installs the opener of the Access database beside the line file
// (graphics/printing/TG_UngenerateSignTables.h); without it, and for a line file without
// such a database, a companion SQLite database is read (the same path with the extension
// ".sqlite").

#include <QString>
#include <functional>
#include <memory>

// What the import found (filled for the caller).
struct TQL_ELM_UngResult {
  double MinX = 1e27;
  double MaxX = -1e27;
  double MinY = 1e27;
  double MaxY = -1e27;
  bool OverMaxPP = false;    // a polyline had more than 8192 points; the surplus was dropped
  bool HasCoordErr = false;  // not set by this import
  bool HasSignDefs = false;  // the companion sign table was read
  qint32 PolyC = 0;          // polylines closed by an end line
  qint32 PntC = 0;           // points imported
  // Lines of exactly three numbers (x y z): not points of a line file, read as id lines as
  // the format says; counted here, the first one's 1-based line number kept, and a warning
  // added to the document's exception list.
  qint32 XYZLineC = 0;
  qint32 FirstXYZLine = 0;
};

// One row of a companion sign table.
struct TUngenerateSignRow {
  qint32 PolyID = 0;
  QString SignTab;  // sign library, or "BITMAP" for a brush pattern
  qint64 SignID = 0;
  qint32 SignCol = 0;
  qint32 BkCol = 0;  // -1: the sign's own background colour
  qint32 Transp = 0;
  qint32 SignPenW = 0;  // pen width plus one
  qint32 OutlPenID = 0;
  qint32 OutlPenCol = 0;
  qint32 OutlPenW = 0;  // outline width plus one
};

// A companion sign table: the first row of a polyline id.
class IQuarloUngenerateSignTable {
 public:
  virtual ~IQuarloUngenerateSignTable() = default;
  virtual bool FindRow(qint32 PolyID, TUngenerateSignRow& Row) = 0;
};

// Opens the companion table of a line file: nullptr when there is none, when it lacks the
// table or a field of the definition, or cannot be read (no sign table, no error). A
// companion database that exists but cannot be opened raises an EQuarloError.
using TUngenerateSignTableOpener = std::function<std::unique_ptr<IQuarloUngenerateSignTable>(const QString& ALineFile)>;
// Installs the opener used by the import; an empty one puts the program's opener back.
void SetUngenerateSignTableOpener(TUngenerateSignTableOpener AOpener);
// The program's opener: the SQLite database "<line file without extension>.sqlite".
std::unique_ptr<IQuarloUngenerateSignTable> OpenUngenerateSignTableSQLite(const QString& ALineFile);
// The table ATableName of the SQLite database ADatabaseFile, read whole and ordered by
// POLYID, under whatever name the line file has (blanks, hyphens, umlauts, quotes): the name
// is looked for as a bound value and only the database's own name of the table reaches the
// statement that reads it, quoted. Raises the database error with the detail 1044 naming the
// file when the database cannot be opened, and 1044 with the table's name or the first
// field it lacks (or the database's reason) when the table is missing or cannot be read.
std::unique_ptr<IQuarloUngenerateSignTable> OpenUngenerateSignTableSQLite(const QString& ADatabaseFile,
                                                                         const QString& ATableName);

// The most points one imported polyline holds.
inline constexpr qint32 UngenerateMaxPolyPoints = 8192;
// A line longer than this (bytes) is read to its end and taken as an id line without tokens.
inline constexpr qint64 UngenerateMaxLineLength = 65536;

inline constexpr quint16 QX_UngImportCaption = 1443;     // "Import polyline(s)"
inline constexpr quint16 QX_UngCompanionNotOpened = 1044;  // "The file %s could not be opened."
inline constexpr quint16 QX_UngXYZLines = 20452;  // "%s line(s) of %s hold three numbers ... (first: line %s)."
