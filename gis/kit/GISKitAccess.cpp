// Access tables through the ODBC interface of unixODBC and the mdbtools driver.
#include "gis/kit/GISKitAccess.h"

#include <sql.h>
#include <sqlext.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CNumericLocale.h"
#include "gis/kit/GISExtentUnion.h"
#include "gis/kit/GISGeo.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 kNoAccessDriver = 20114;    // "Access files cannot be read here: ..."
constexpr quint16 kAccessUnreadable = 20115;  // "The Access file %s cannot be read: %s"
constexpr quint16 kTableNameRefused = 20116;  // "The table name %s is not one of the file's tables."
constexpr quint16 kNoSuchFile = 20781;         // "The file does not exist."
constexpr quint16 kNameNotInConnection = 20782;  // "The file name holds one of the characters ; { } =, ..."
constexpr quint16 kValueTooLong = 20783;        // "A value of the column %s is longer than 64 MB."
constexpr quint16 kValueNoNumber = 20784;       // "The value %s of the column %s is no number."
constexpr quint16 kNoGeometryColumn = 20785;    // "The table %s has no geometry column (GEOMETRY or WKT) ..."
constexpr quint16 kRowNoGeometry = 20786;       // "Row %s of the table %s holds no geometry: %s"
constexpr quint16 kDriverGivesNoReason = 20787; // "The database driver gives no reason."
const char* const kDriverName = "MDBTools";

QString Diagnostic(SQLSMALLINT AType, SQLHANDLE AHandle) {
  QStringList lines;
  for (SQLSMALLINT i = 1; i <= 5; ++i) {
    SQLCHAR state[6] = {0};
    SQLCHAR text[512] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(AType, AHandle, i, state, &native, text, sizeof text, &length))) break;
    lines << QString::fromUtf8(reinterpret_cast<const char*>(text)).trimmed();
  }
  lines.removeAll(QString());
  return lines.isEmpty() ? ResStr(kDriverGivesNoReason) : lines.join(u' ');
}

bool DriverInstalled(SQLHENV AEnv) {
  SQLCHAR name[256];
  SQLCHAR attributes[1024];
  SQLSMALLINT nameLength = 0, attributesLength = 0;
  SQLUSMALLINT direction = SQL_FETCH_FIRST;
  while (SQL_SUCCEEDED(SQLDrivers(AEnv, direction, name, sizeof name, &nameLength, attributes, sizeof attributes,
                                  &attributesLength))) {
    if (QString::fromUtf8(reinterpret_cast<const char*>(name)).compare(QLatin1String(kDriverName), Qt::CaseInsensitive) == 0)
      return true;
    direction = SQL_FETCH_NEXT;
  }
  return false;
}

// One read-only connection to a file; every handle is freed with it.
class TAccessConnection {
 public:
  explicit TAccessConnection(const QString& AFileName) : FFileName(AFileName) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &FEnv)))
      throw EQuarloError::CreateResFmt(kNoAccessDriver, {QString::fromLatin1(kDriverName)});
    SQLSetEnvAttr(FEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!DriverInstalled(FEnv)) throw EQuarloError::CreateResFmt(kNoAccessDriver, {QString::fromLatin1(kDriverName)});
    if (!QFileInfo(AFileName).isFile()) Fail(ResStr(kNoSuchFile));
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, FEnv, &FConnection))) Fail(Diagnostic(SQL_HANDLE_ENV, FEnv));
    // A path with the separators of the connection text cannot be named in it.
    if (AFileName.contains(u';') || AFileName.contains(u'{') || AFileName.contains(u'}') || AFileName.contains(u'='))
      Fail(ResStr(kNameNotInConnection));
    const QByteArray text = (QStringLiteral("DRIVER={%1};DBQ=%2;").arg(QLatin1String(kDriverName), AFileName)).toUtf8();
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    if (!SQL_SUCCEEDED(SQLDriverConnect(FConnection, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData())),
                                        SQL_NTS, out, sizeof out, &outLength, SQL_DRIVER_NOPROMPT))) {
      const QString reason = Diagnostic(SQL_HANDLE_DBC, FConnection);
      SQLFreeHandle(SQL_HANDLE_DBC, FConnection);
      FConnection = SQL_NULL_HDBC;
      Fail(reason);
    }
    FConnected = true;
  }
  ~TAccessConnection() {
    if (FStatement != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, FStatement);
    if (FConnected) SQLDisconnect(FConnection);
    if (FConnection != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, FConnection);
    if (FEnv != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, FEnv);
  }
  TAccessConnection(const TAccessConnection&) = delete;
  TAccessConnection& operator=(const TAccessConnection&) = delete;

  [[noreturn]] void Fail(const QString& AReason) const {
    throw EQuarloError::CreateResFmt(kAccessUnreadable, {FFileName, AReason});
  }

  // A new statement (the last one freed).
  SQLHSTMT Statement() {
    if (FStatement != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, FStatement);
    FStatement = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, FConnection, &FStatement)))
      Fail(Diagnostic(SQL_HANDLE_DBC, FConnection));
    return FStatement;
  }

 private:
  QString FFileName;
  SQLHENV FEnv = SQL_NULL_HENV;
  SQLHDBC FConnection = SQL_NULL_HDBC;
  SQLHSTMT FStatement = SQL_NULL_HSTMT;
  bool FConnected = false;
};

// A text column of the current row, read in pieces; null for a value that is not set.
QVariant TextValue(TAccessConnection& AConnection, SQLHSTMT AStatement, SQLUSMALLINT AColumn,
                   const QString& AColumnName = QString()) {
  QByteArray bytes;
  char chunk[1024];
  for (;;) {
    SQLLEN indicator = 0;
    const SQLRETURN r = SQLGetData(AStatement, AColumn, SQL_C_CHAR, chunk, sizeof chunk, &indicator);
    if (r == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(r)) AConnection.Fail(Diagnostic(SQL_HANDLE_STMT, AStatement));
    if (indicator == SQL_NULL_DATA) return QVariant();
    const qsizetype got = (indicator == SQL_NO_TOTAL || indicator >= SQLLEN(sizeof chunk)) ? qsizetype(sizeof chunk - 1)
                                                                                            : qsizetype(indicator);
    bytes.append(chunk, got);
    if (r == SQL_SUCCESS) break;
    if (bytes.size() > (64 << 20)) AConnection.Fail(ResStrFmt(kValueTooLong, {AColumnName}));
  }
  return QString::fromUtf8(bytes);
}

TGISFieldType FieldTypeOf(SQLSMALLINT ASQLType) {
  switch (ASQLType) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
      return TGISFieldType::Number;
    case SQL_DOUBLE:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
      return TGISFieldType::Float;
    case SQL_BIT:
      return TGISFieldType::Boolean;
    default:
      return TGISFieldType::String;
  }
}

bool IsPlainTableName(const QString& AName) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
  return plain.match(AName).hasMatch();
}

QStringList TableNames(TAccessConnection& AConnection) {
  SQLHSTMT st = AConnection.Statement();
  SQLCHAR type[] = "TABLE";
  if (!SQL_SUCCEEDED(SQLTables(st, nullptr, 0, nullptr, 0, nullptr, 0, type, SQL_NTS)))
    AConnection.Fail(Diagnostic(SQL_HANDLE_STMT, st));
  QStringList names;
  while (SQL_SUCCEEDED(SQLFetch(st))) {
    const QVariant name = TextValue(AConnection, st, 3);
    const QVariant kind = TextValue(AConnection, st, 4);
    // The driver lists the system tables with the others.
    if (name.isNull() || name.toString().startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)) continue;
    if (!kind.isNull() && kind.toString().compare(QLatin1String("TABLE"), Qt::CaseInsensitive) != 0) continue;
    names << name.toString();
  }
  return names;
}

}  // namespace

qint32 TGISAccessTable::ColumnIndex(const QString& Name) const {
  for (qint32 i = 0; i < Columns.size(); ++i)
    if (Columns[i].Name.compare(Name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QStringList GISAccessTableNames(const QString& FileName) {
  const TCLibraryLocaleScope cLocale;
  TAccessConnection connection(FileName);
  return TableNames(connection);
}

TGISAccessTable GISReadAccessTable(const QString& FileName, const QString& TableName) {
  const TCLibraryLocaleScope cLocale;
  TAccessConnection connection(FileName);
  QString name;
  for (const QString& t : TableNames(connection))
    if (t.compare(TableName, Qt::CaseInsensitive) == 0) name = t;
  if (name.isEmpty() || !IsPlainTableName(name)) throw EQuarloError::CreateResFmt(kTableNameRefused, {TableName});
  SQLHSTMT st = connection.Statement();
  const QByteArray sql = (QStringLiteral("SELECT * FROM [") + name + u']').toUtf8();
  if (!SQL_SUCCEEDED(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.constData())), SQL_NTS)))
    connection.Fail(Diagnostic(SQL_HANDLE_STMT, st));
  SQLSMALLINT count = 0;
  if (!SQL_SUCCEEDED(SQLNumResultCols(st, &count))) connection.Fail(Diagnostic(SQL_HANDLE_STMT, st));
  TGISAccessTable table;
  for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(std::max<SQLSMALLINT>(count, 0)); ++c) {
    SQLCHAR columnName[256] = {0};
    SQLSMALLINT nameLength = 0, sqlType = 0, decimals = 0, nullable = 0;
    SQLULEN size = 0;
    if (!SQL_SUCCEEDED(SQLDescribeCol(st, c, columnName, sizeof columnName, &nameLength, &sqlType, &size, &decimals,
                                      &nullable)))
      connection.Fail(Diagnostic(SQL_HANDLE_STMT, st));
    const TGISFieldType type = FieldTypeOf(sqlType);
    table.Columns.append({QString::fromUtf8(reinterpret_cast<const char*>(columnName)), type,
                          type == TGISFieldType::String ? qint32(std::min<SQLULEN>(size, 0x7fffffff)) : 0,
                          type == TGISFieldType::Float ? qint32(decimals) : 0});
  }
  for (;;) {
    const SQLRETURN r = SQLFetch(st);
    if (r == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(r)) connection.Fail(Diagnostic(SQL_HANDLE_STMT, st));
    QList<QVariant> row;
    row.reserve(table.Columns.size());
    for (qint32 c = 0; c < table.Columns.size(); ++c) {
      // Every value as the driver's text (numbers in the C locale this guard sets), then
      // converted: the driver's own conversions are not all there.
      const QVariant text = TextValue(connection, st, SQLUSMALLINT(c + 1), table.Columns[c].Name);
      if (text.isNull()) {
        row.append(QVariant());
        continue;
      }
      const QString s = text.toString().trimmed();
      bool ok = true;
      switch (table.Columns[c].Type) {
        case TGISFieldType::Number: row.append(QVariant::fromValue<qint64>(s.toLongLong(&ok))); break;
        case TGISFieldType::Float: row.append(s.toDouble(&ok)); break;
        case TGISFieldType::Boolean: row.append(s != u"0" && s.compare(u"false", Qt::CaseInsensitive) != 0); break;
        default: row.append(text.toString());
      }
      if (!ok) connection.Fail(ResStrFmt(kValueNoNumber, {s, table.Columns[c].Name}));
    }
    table.Rows.append(row);
  }
  return table;
}

std::unique_ptr<TGISLayerVector> GISOpenAccessLayer(const QString& FileName, const QString& TableName,
                                                    const QString& Caption) {
  TGISAccessTable table;
  try {
    table = GISReadAccessTable(FileName, TableName);
  } catch (const EQuarloError& e) {
    EQuarloError error = EQuarloError::CreateResFmt(QX_GISLayerNotCreated, {Caption});
    error.SetErrors({error.Message(), e.Message()});
    throw error;
  }
  auto fail = [&](const QString& reason) {
    EQuarloError error = EQuarloError::CreateResFmt(QX_GISLayerNotCreated, {Caption});
    error.SetErrors({error.Message(), reason});
    throw error;
  };
  qint32 wkt = table.ColumnIndex(QStringLiteral("GEOMETRY"));
  if (wkt < 0) wkt = table.ColumnIndex(QStringLiteral("WKT"));
  qint32 x = -1, y = -1;
  if (wkt < 0) {
    x = table.ColumnIndex(QStringLiteral("X"));
    y = table.ColumnIndex(QStringLiteral("Y"));
    if (x < 0 || y < 0) {
      x = table.ColumnIndex(QStringLiteral("XCOORD"));
      y = table.ColumnIndex(QStringLiteral("YCOORD"));
    }
    if (x < 0 || y < 0)
      fail(ResStrFmt(kNoGeometryColumn, {TableName}));
  }
  const qint32 uid = table.ColumnIndex(QStringLiteral("GIS_UID"));
  auto layer = std::make_unique<TGISLayerVector>();
  layer->Caption = Caption;
  layer->Name = Caption;
  layer->Path = FileName;
  QList<qint32> fieldColumns;
  for (qint32 c = 0; c < table.Columns.size(); ++c) {
    if (c == wkt || c == uid) continue;
    fieldColumns << c;
    layer->Fields.append({table.Columns[c].Name, table.Columns[c].Type, table.Columns[c].Width, table.Columns[c].Decimals});
  }
  bool firstExtent = true;
  for (qsizetype r = 0; r < table.Rows.size(); ++r) {
    const QList<QVariant>& row = table.Rows[r];
    TGISShape shape;
    if (wkt >= 0) {
      if (!row[wkt].isNull() && !row[wkt].toString().trimmed().isEmpty()) {
        std::optional<TGISShape> s = GISShapeFromWKT(row[wkt].toString());
        if (!s) fail(ResStrFmt(kRowNoGeometry, {QString::number(r + 1), TableName, row[wkt].toString().left(80)}));
        shape = *s;
      }
    } else if (!row[x].isNull() && !row[y].isNull()) {
      const double px = row[x].toDouble(), py = row[y].toDouble();
      if (std::isfinite(px) && std::isfinite(py)) {
        shape.ShapeType = TGISShapeType::Point;
        shape.Parts = {{QPointF(px, py)}};
        shape.Extent = {px, py, px, py};
      }
    }
    shape.Uid = uid >= 0 && !row[uid].isNull() ? row[uid].toLongLong() : qint64(r + 1);
    shape.Values.clear();
    for (qint32 c : fieldColumns) shape.Values.append(row[c]);
    if (!shape.Parts.isEmpty()) {
      GISAddToExtent(layer->Extent, shape.Extent, firstExtent);
    }
    layer->Shapes.append(std::move(shape));
  }
  return layer;
}
