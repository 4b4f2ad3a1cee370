// Access tables: read by the reader program QuarloAccessReader (app/accessreader) in a process of
// its own, through unixODBC and the mdbtools driver, and its standard output read back here in
// the checked form of GISAccessForm.h.
#include "gis/kit/GISKitAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <algorithm>
#include <cmath>

#include "base/EXT_EXC.h"
#include "gis/kit/GISAccessForm.h"
#include "gis/kit/GISExtentUnion.h"
#include "gis/kit/GISGeo.h"
#include "objectmodel/TG_StringResources.h"

#ifndef QUARLO_ACCESSREADER_BUILD_PATH
#define QUARLO_ACCESSREADER_BUILD_PATH ""
#endif

namespace {

constexpr quint16 kNoAccessDriver = 20114;    // "Access files cannot be read here: ..."
constexpr quint16 kAccessUnreadable = 20115;  // "The Access file %s cannot be read: %s"
constexpr quint16 kTableNameRefused = 20116;  // "The table name %s is not one of the file's tables."
// "The Access file lists %s tables under the name %s ...: none of them is read."
constexpr quint16 kTableNameShared = GISAccessForm::FailTableNameShared;
constexpr quint16 kValueNoNumber = 20784;       // "The value %s of the column %s is no number."
constexpr quint16 kNoGeometryColumn = 20785;    // "The table %s has no geometry column (GEOMETRY or WKT) ..."
constexpr quint16 kRowNoGeometry = 20786;       // "Row %s of the table %s holds no geometry: %s"
constexpr quint16 kDriverGivesNoReason = 20787; // "The database driver gives no reason."
const char* const kDriverName = "MDBTools";
// At most as many values as the workbook reader takes cells.
constexpr qsizetype kMaxValues = 50'000'000;

QMutex g_readerMutex;
QString g_readerProgram;
TGISReaderLimits g_readerLimits;

[[noreturn]] void Unreadable(const QString& AFileName, const QString& AReason) {
  throw EQuarloError::CreateResFmt(kAccessUnreadable, {AFileName, AReason});
}

// The reader's answer for the file: the table names (no ATableName) or the table ATableName.
// Its own failures raise their errors; a reader that cannot start, crashes, outlives its
// limits or writes what is not its form raises 20115 with the reason.
TGISAccessReaderAnswer RunAccessReader(const QString& AFileName, const QString& ATableName) {
  const bool table = !ATableName.isNull();
  const QString program = GISAccessReaderProgram();
  if (program.isEmpty() || !QFileInfo(program).isExecutable())
    Unreadable(AFileName, QStringLiteral("the Access reader %1 is missing")
                              .arg(program.isEmpty() ? QStringLiteral("QuarloAccessReader") : program));
  QStringList arguments;
  if (table)
    arguments << QStringLiteral("--table") << ATableName;
  else
    arguments << QStringLiteral("--tables");
  // "--" ends the options: a file name that starts with "-" stays a file name.
  arguments << QStringLiteral("--") << AFileName;
  QString reason;
  const QByteArray output = GISRunReaderProcess(program, arguments, GISAccessReaderLimits(), QStringLiteral("the Access reader"),
                                                {GISAccessForm::ExitRead, GISAccessForm::ExitUnreadable}, reason);
  if (!reason.isEmpty()) Unreadable(AFileName, reason);
  TGISAccessReaderAnswer answer;
  reason = GISParseAccessReaderOutput(output, table, kMaxValues, answer);
  if (!reason.isEmpty()) Unreadable(AFileName, reason);
  if (!answer.Failed) return answer;
  const QStringList& a = answer.FailureArguments;
  switch (answer.FailureNumber) {
    case GISAccessForm::FailNoDriver:
      throw EQuarloError::CreateResFmt(kNoAccessDriver, {QString::fromLatin1(kDriverName)});
    case GISAccessForm::FailTableName:
      throw EQuarloError::CreateResFmt(kTableNameRefused, {ATableName});
    case GISAccessForm::FailTableNameShared:
      throw EQuarloError::CreateResFmt(kTableNameShared, {a.value(0), a.value(1)});
    case GISAccessForm::FailDriverText:
      Unreadable(AFileName, a.value(0).trimmed().isEmpty() ? ResStr(kDriverGivesNoReason) : a.value(0));
    default: {
      // The form's reader has checked the number and its arguments.
      TVarRecs arguments;
      for (const QString& argument : a) arguments << argument;
      Unreadable(AFileName, ResStrFmt(answer.FailureNumber, arguments));
    }
  }
}

TGISFieldType FieldTypeOf(qint16 ASQLType) {
  switch (ASQLType) {
    case 4:    // SQL_INTEGER
    case 5:    // SQL_SMALLINT
    case -6:   // SQL_TINYINT
    case -5:   // SQL_BIGINT
      return TGISFieldType::Number;
    case 8:    // SQL_DOUBLE
    case 6:    // SQL_FLOAT
    case 7:    // SQL_REAL
    case 2:    // SQL_NUMERIC
    case 3:    // SQL_DECIMAL
      return TGISFieldType::Float;
    case -7:   // SQL_BIT
      return TGISFieldType::Boolean;
    default:
      return TGISFieldType::String;
  }
}

}  // namespace

TGISReaderLimits GISAccessReaderLimits() {
  QMutexLocker lock(&g_readerMutex);
  return g_readerLimits;
}

void GISSetAccessReaderLimits(const TGISReaderLimits& ALimits) {
  QMutexLocker lock(&g_readerMutex);
  g_readerLimits = ALimits;
}

QString GISAccessReaderProgram() {
  {
    QMutexLocker lock(&g_readerMutex);
    if (!g_readerProgram.isEmpty()) return g_readerProgram;
  }
  if (QCoreApplication::instance()) {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("QuarloAccessReader"));
    if (QFileInfo(beside).isExecutable()) return beside;
  }
  return QString::fromUtf8(QUARLO_ACCESSREADER_BUILD_PATH);
}

void GISSetAccessReaderProgram(const QString& AProgram) {
  QMutexLocker lock(&g_readerMutex);
  g_readerProgram = AProgram;
}

qint32 TGISAccessTable::ColumnIndex(const QString& Name) const {
  for (qint32 i = 0; i < Columns.size(); ++i)
    if (Columns[i].Name.compare(Name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QStringList GISAccessTableNames(const QString& FileName) { return RunAccessReader(FileName, QString()).TableNames; }

TGISAccessTable GISReadAccessTable(const QString& FileName, const QString& TableName) {
  // A null name asks for the names: an empty one is a name no table has.
  TGISAccessReaderAnswer answer = RunAccessReader(FileName, TableName.isNull() ? QStringLiteral("") : TableName);
  TGISAccessTable table;
  for (const TGISAccessReaderColumn& c : answer.Columns) {
    const TGISFieldType type = FieldTypeOf(c.SQLType);
    table.Columns.append({c.Name, type, type == TGISFieldType::String ? qint32(std::min<quint32>(c.Size, 0x7fffffff)) : 0,
                          type == TGISFieldType::Float ? qint32(std::clamp<qint16>(c.Decimals, 0, 255)) : 0});
  }
  table.Rows.reserve(answer.Rows.size());
  for (QList<QVariant>& texts : answer.Rows) {
    QList<QVariant> row;
    row.reserve(table.Columns.size());
    for (qint32 c = 0; c < table.Columns.size(); ++c) {
      // Every value as the driver's text (numbers in the C form), converted here: the
      // driver's own conversions are not all there.
      const QVariant& text = texts[c];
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
      if (!ok) Unreadable(FileName, ResStrFmt(kValueNoNumber, {s, table.Columns[c].Name}));
    }
    texts.clear();  // the text goes as its value comes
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
