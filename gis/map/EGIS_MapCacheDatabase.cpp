/*
 * Keeps vector layers in an SQLite file and rebuilds them from it. Operations that touch the
 * database open a TConnection for their own duration; the two writers, Layer_ToCache and
 * Layer_Remove, wrap their work in one transaction. Layer_Get first consults the statistics list,
 * then the table states, and only then reads rows, answering null at the first check that fails.
 * One object uses one connection name, so two TConnection instances of the same object must not
 * overlap: closing one closes the other. The statistics list is kept in memory and dropped after
 * writes, so that the next access reads it afresh.
 */
#include "gis/map/EGIS_MapCacheDatabase.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "gis/kit/GISGeo.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/map/TG_EGIS_Map.h"

namespace {

// "The map cache %s could not be written or read: %s"
constexpr quint16 QX_MapCacheFailed = 20090;

const QString kInfoTable = QStringLiteral("INFO_QuarloLayers");
const QString kRegistryTable = QStringLiteral("ttkGISLayerSQL");
const QString kCreateInfo = QStringLiteral(
    "CREATE TABLE INFO_QuarloLayers ('NAME' TEXT NOT NULL UNIQUE, 'CREATORMAP' TEXT, 'CREATED' TEXT, 'LASTUSE' TEXT, "
    "'EXPIRATION' INTEGER, PRIMARY KEY('NAME'))");
// Layer_ToCache inserts into this table without naming columns, so the column order here and the
// value order there must change together. The LAYOUT column is also what it probes for to
// recognise a registry it can use.
const QString kCreateRegistry = QStringLiteral(
    "CREATE TABLE ttkGISLayerSQL (NAME TEXT NOT NULL PRIMARY KEY, LAYOUT INTEGER NOT NULL, EPSG INTEGER, "
    "XMIN REAL, YMIN REAL, XMAX REAL, YMAX REAL, SHAPECOUNT INTEGER, FIELDS TEXT)");
// The order matches TCacheState::TableStates, where GeometryOK, AttributesOK and IndexOK read
// positions 0, 1 and 2.
const char* const kSuffixes[3] = {"_GEO", "_FEA", "_IDX"};

// A table name of the cache as an SQL identifier (the names come from numbers only).
QString Quoted(const QString& name) { return u'"' + name + u'"'; }

// The letters go into the registry's FIELDS text and must stay the inverse of FieldTypeFromText. A
// kind without a case of its own is written as S and comes back as a string field.
QString FieldTypeText(TGISFieldType t) {
  switch (t) {
    case TGISFieldType::Number:
      return QStringLiteral("N");
    case TGISFieldType::Float:
      return QStringLiteral("F");
    case TGISFieldType::Boolean:
      return QStringLiteral("B");
    case TGISFieldType::Date:
      return QStringLiteral("D");
    default:
      return QStringLiteral("S");
  }
}

// An unknown letter gives no value instead of a default, which makes Layer_Get give up the entry.
std::optional<TGISFieldType> FieldTypeFromText(const QString& t) {
  if (t == u"S") return TGISFieldType::String;
  if (t == u"N") return TGISFieldType::Number;
  if (t == u"F") return TGISFieldType::Float;
  if (t == u"B") return TGISFieldType::Boolean;
  if (t == u"D") return TGISFieldType::Date;
  return std::nullopt;
}

// Converts by the field's declared kind, not by the variant's own type, so that a column holds one
// form of value. Invalid and null values both become NULL.
QVariant StoredValue(const QVariant& v, TGISFieldType t) {
  if (!v.isValid() || v.isNull()) return QVariant();
  switch (t) {
    case TGISFieldType::Number:
      return v.toLongLong();
    case TGISFieldType::Float:
      return v.toDouble();
    case TGISFieldType::Boolean:
      return v.toBool() ? 1 : 0;
    case TGISFieldType::Date:
      // A date with time is longer than the ten characters of a plain yyyy-MM-dd date; LoadedValue
      // tells the two apart by that length alone.
      if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(Qt::ISODateWithMs);
      return v.toDate().toString(Qt::ISODate);
    default:
      return v.toString();
  }
}

// The inverse of StoredValue: booleans come back from 0 and 1, NULL as an invalid variant.
QVariant LoadedValue(const QVariant& v, TGISFieldType t) {
  if (v.isNull()) return QVariant();
  switch (t) {
    case TGISFieldType::Number:
      return v.toLongLong();
    case TGISFieldType::Float:
      return v.toDouble();
    case TGISFieldType::Boolean:
      return v.toLongLong() != 0;
    case TGISFieldType::Date: {
      const QString text = v.toString();
      if (text.size() == 10) return QDate::fromString(text, Qt::ISODate);
      return QDateTime::fromString(text, Qt::ISODateWithMs);
    }
    default:
      return v.toString();
  }
}

// Qt registers connections by name for the whole process, so the numbers must be unique across all
// objects, whichever thread creates them.
QAtomicInteger<quint32>& ConnectionCounter() {
  static QAtomicInteger<quint32> counter;
  return counter;
}

}  // namespace

// For "AB" the first step gives 65, the second 65 * 32 = 2080, exclusive or 66 = 2146; an empty
// string gives 0. The number is part of the file name, so with any change to the folding existing
// files are no longer found.
qint32 MapCacheNumber(const QString& AConnectionString) {
  quint32 v = 0;
  for (const QChar c : AConnectionString) v = ((v << 5) | (v >> 27)) ^ quint32(c.unicode());
  const qint32 s = qint32(v);
  // The smallest value has no positive counterpart in 32 bits; negating it would overflow, so it
  // is returned unchanged.
  return s == std::numeric_limits<qint32>::min() ? s : (s < 0 ? -s : s);
}

QString MapCacheFileName(const QString& AConnectionString, const QString& AFolder) {
  QString folder = AFolder;
  if (folder.isEmpty()) {
    // The configuration is asked only when the caller names no folder; without a configuration the
    // folder stays empty.
    TGClass_QuarloConfig* config = QuarloConfig();
    if (config && config->ConfigSystem()) folder = config->ConfigSystem()->GetConfigFolder();
  }
  return IncludeTrailingPathDelimiter(folder) + QStringLiteral("MapCache_%1.db").arg(MapCacheNumber(AConnectionString));
}

// Statistics

bool map_cache::TLayerStatistic::IsExpired(const QDateTime& ANowUTC) const {
  // Tested before CREATED is parsed, so an entry that never expires does not depend on a readable
  // date.
  if (Expiration <= 0) return false;
  QDateTime created = QDateTime::fromString(Created, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!created.isValid()) return true;
  // The parsed text carries no zone and is taken as local time; this keeps its digits and declares
  // them UTC, matching SQLite's datetime('now').
  created.setTimeZone(QTimeZone::utc());
  // With an expiration of 7 the entry is still valid one second before seven full days have passed
  // and expired exactly at seven.
  return created.addDays(Expiration) <= ANowUTC;
}

bool map_cache::TLayerStatistic::IsExpired() const { return IsExpired(QDateTime::currentDateTimeUtc()); }

// The connection of one operation: opened at its start, closed at its end, also on failure.
class TMapCacheDatabase::TConnection {
 public:
  explicit TConnection(TMapCacheDatabase& Owner) : FOwner(Owner) {
    // The registered connection is reused by later operations; the false argument keeps Qt from
    // opening it before the file name is set.
    FDb = QSqlDatabase::contains(Owner.FConnectionName)
              ? QSqlDatabase::database(Owner.FConnectionName, false)
              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Owner.FConnectionName);
    FDb.setDatabaseName(Owner.FDatabaseFile);
    // SQLite creates a missing file on opening, which is why the reading operations check
    // StorageFileOK before they construct a connection.
    if (!FDb.open()) Fail(FDb.lastError().text());
  }
  ~TConnection() {
    // Reached with the flag set when an exception leaves an operation between Begin and Commit;
    // the file then keeps its earlier content.
    if (FInTransaction) FDb.rollback();
    FDb.close();
  }
  QSqlDatabase& Db() { return FDb; }
  [[noreturn]] void Fail(const QString& Reason) {
    throw EQuarloError::CreateResFmt(QX_MapCacheFailed, {FOwner.FDatabaseFile, Reason});
  }
  // Binds Values to the question marks in order and returns the executed query before its first
  // row, so the caller must call next() before reading. Forward-only queries do not keep rows
  // already passed, which matters for large layers.
  QSqlQuery Run(const QString& Sql, const QVariantList& Values = {}) {
    QSqlQuery q(FDb);
    q.setForwardOnly(true);
    if (!q.prepare(Sql)) Fail(q.lastError().text());
    for (const QVariant& v : Values) q.addBindValue(v);
    if (!q.exec()) Fail(q.lastError().text());
    return q;
  }
  // Reads the table list anew on each call, so tables created or dropped earlier in the same
  // transaction are taken into account.
  bool HasTable(const QString& Name) { return FDb.tables().contains(Name, Qt::CaseInsensitive); }
  void Begin() {
    if (!FDb.transaction()) Fail(FDb.lastError().text());
    FInTransaction = true;
  }
  void Commit() {
    if (!FDb.commit()) Fail(FDb.lastError().text());
    // Cleared only after a successful commit, so that a failed one is still rolled back by the
    // destructor.
    FInTransaction = false;
  }

 private:
  TMapCacheDatabase& FOwner;
  QSqlDatabase FDb;
  bool FInTransaction = false;
};

TMapCacheDatabase::TMapCacheDatabase(const QString& ADatabaseFile)
    : FDatabaseFile(ADatabaseFile),
      FConnectionName(QStringLiteral("quarlo_mapcache_%1").arg(ConnectionCounter().fetchAndAddRelaxed(1))) {}

TMapCacheDatabase::~TMapCacheDatabase() {
  // Qt wants no QSqlDatabase copy alive at this point; that holds because copies live only in
  // TConnection objects local to the methods.
  if (QSqlDatabase::contains(FConnectionName)) QSqlDatabase::removeDatabase(FConnectionName);
}

// A hash of -15 gives "L_-15"; the minus sign is why table names built from it must go through
// Quoted in SQL.
QString TMapCacheDatabase::GetLayerTechname(qint32 AHash) { return QStringLiteral("L_") + QString::number(AHash); }

qint64 TMapCacheDatabase::StorageSize() const {
  const QFileInfo info(FDatabaseFile);
  return info.isFile() ? info.size() : -1;
}

bool TMapCacheDatabase::StorageFileOK() const { return QFileInfo(FDatabaseFile).isFile(); }

bool TMapCacheDatabase::CanConnect() {
  if (!StorageFileOK()) return false;  // opening would create the file
  try {
    TConnection c(*this);
    // SQLite does not read the file on opening; only this query shows whether the content is a
    // database.
    c.Run(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return true;
  } catch (const EQuarloError&) {
    return false;
  }
}

// The reference is valid only until the next reload, store, removal or successful Layer_Get, each
// of which replaces or frees the list.
const QList<map_cache::TLayerStatistic>& TMapCacheDatabase::LayerStatistics() {
  if (!FLayerStatistics) ReloadLayerStatistics();
  return *FLayerStatistics;
}

void TMapCacheDatabase::ReloadLayerStatistics() {
  // The list is set before the early returns, so a missing file or table counts as read and empty,
  // not as still unread.
  FLayerStatistics = std::make_unique<QList<map_cache::TLayerStatistic>>();
  if (!StorageFileOK()) return;
  TConnection c(*this);
  if (!c.HasTable(kInfoTable)) return;
  QSqlQuery q = c.Run(QStringLiteral("SELECT NAME, CREATORMAP, CREATED, LASTUSE, EXPIRATION FROM INFO_QuarloLayers"));
  while (q.next()) {
    map_cache::TLayerStatistic s;
    s.Name = q.value(0).toString();
    s.CreatorMap = q.value(1).toString();
    s.Created = q.value(2).toString();
    s.LastUse = q.value(3).toString();
    s.Expiration = q.value(4).toInt();
    FLayerStatistics->append(s);
  }
}

// The state is reset first, so nothing of an earlier call remains. Without a file only the three
// table names are filled in.
void TMapCacheDatabase::GetCacheTableInfos(TCacheState& ACacheState, qint32 AHash) {
  ACacheState = TCacheState();
  const QString name = GetLayerTechname(AHash);
  for (int i = 0; i < 3; ++i) ACacheState.TableStates[i].TableName = name + QString::fromLatin1(kSuffixes[i]);
  if (!StorageFileOK()) return;
  TConnection c(*this);
  const QStringList tables = c.Db().tables();
  for (TCacheState::TTableState& t : ACacheState.TableStates) t.Exists = tables.contains(t.TableName, Qt::CaseInsensitive);
  // Exactly one row must carry the name. The callers check that the table exists, since the query
  // would raise an error otherwise.
  auto count = [&](const QString& table) {
    QSqlQuery q = c.Run(QStringLiteral("SELECT count(NAME) FROM %1 WHERE NAME=?").arg(table), {name});
    return q.next() && q.value(0).toInt() == 1;
  };
  if (tables.contains(kRegistryTable, Qt::CaseInsensitive)) ACacheState.TatukRegistryRecordOK = count(kRegistryTable);
  if (tables.contains(kInfoTable, Qt::CaseInsensitive)) ACacheState.InfoRegistryRecordOK = count(kInfoTable);
  if (ACacheState.InfoRegistryRecordOK) {
    QSqlQuery q = c.Run(QStringLiteral("SELECT EXPIRATION FROM INFO_QuarloLayers WHERE NAME=?"), {name});
    if (q.next()) ACacheState.Expiration = q.value(0).toInt();
  }
}

// Clears the old entry, creates and fills the three tables, then writes the two registry rows.
// SQLite's table creation and removal belong to the transaction too, so a failure at any step
// brings the old entry back.
void TMapCacheDatabase::Layer_ToCache(const TGISLayerVector& ALayer, qint32 AHash, const QString& ACreatorMap,
                                      qint32 AExpiration, const TBusyEvent& ABusyEvent) {
  const QString name = GetLayerTechname(AHash);
  const QString geo = Quoted(name + QStringLiteral("_GEO")), fea = Quoted(name + QStringLiteral("_FEA")), idx = Quoted(name + QStringLiteral("_IDX"));
  TConnection c(*this);
  c.Begin();
  // A registry of another layout goes whole: its entries are rebuilt when next cached.
  if (c.HasTable(kRegistryTable)) {
    // Runs outside TConnection::Run because a failure here is an answer, not an error: LIMIT 0
    // reads no row and fails only if the query cannot be prepared, as with a missing LAYOUT
    // column. Other layers lose their registry rows with the drop, so CacheItemOK rejects them.
    QSqlQuery probe(c.Db());
    if (!probe.exec(QStringLiteral("SELECT LAYOUT FROM ttkGISLayerSQL LIMIT 0")))
      c.Run(QStringLiteral("DROP TABLE ttkGISLayerSQL"));
  }
  if (!c.HasTable(kRegistryTable)) c.Run(kCreateRegistry);
  if (!c.HasTable(kInfoTable)) c.Run(kCreateInfo);
  for (const QString& t : {geo, fea, idx}) c.Run(QStringLiteral("DROP TABLE IF EXISTS ") + t);
  c.Run(QStringLiteral("DELETE FROM ttkGISLayerSQL WHERE NAME=?"), {name});
  c.Run(QStringLiteral("DELETE FROM INFO_QuarloLayers WHERE NAME=?"), {name});

  c.Run(QStringLiteral("CREATE TABLE %1 (UID INTEGER PRIMARY KEY, SHAPETYPE INTEGER NOT NULL, XMIN REAL, YMIN REAL, "
                       "XMAX REAL, YMAX REAL, WKB BLOB)")
            .arg(geo));
  QStringList columns{QStringLiteral("UID INTEGER PRIMARY KEY")};
  QJsonArray fields;
  for (qsizetype i = 0; i < ALayer.Fields.size(); ++i) {
    const TGISField& f = ALayer.Fields[i];
    // Columns are numbered, not named after the fields, so field names need no quoting; two fields
    // give "UID INTEGER PRIMARY KEY, F1, F2". Without a declared type SQLite keeps values as they
    // are bound.
    columns << QStringLiteral("F%1").arg(i + 1);
    fields.append(QJsonObject{{QStringLiteral("name"), f.Name},
                              {QStringLiteral("type"), FieldTypeText(f.Type)},
                              {QStringLiteral("width"), f.Width},
                              {QStringLiteral("decimals"), f.Decimals}});
  }
  c.Run(QStringLiteral("CREATE TABLE %1 (%2)").arg(fea, columns.join(QStringLiteral(", "))));
  // An R*Tree takes minimum and maximum in pairs per axis, so the order differs from that of the
  // _GEO table; the inserts below follow it.
  c.Run(QStringLiteral("CREATE VIRTUAL TABLE %1 USING rtree(UID, XMIN, XMAX, YMIN, YMAX)").arg(idx));

  QSqlQuery insertGeo(c.Db()), insertFea(c.Db()), insertIdx(c.Db());
  // One mark more than there are fields, for the UID.
  QStringList marks(ALayer.Fields.size() + 1, QStringLiteral("?"));
  if (!insertGeo.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?)").arg(geo)) ||
      !insertFea.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(fea, marks.join(u','))) ||
      !insertIdx.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?)").arg(idx)))
    c.Fail(c.Db().lastError().text());
  const qint64 total = ALayer.Shapes.size();
  qint64 uid = 0;
  for (const TGISShape& s : ALayer.Shapes) {
    // Rows are numbered from 1 by position and this number links the three tables; the shape's own
    // Uid is not stored.
    ++uid;
    const QByteArray wkb = GISShapeToWKB(s);
    const TGIS_Extent e = GISShapeExtent(s);
    // A shape without geometry gets NULL as WKB, and Layer_Get turns that into an empty shape. Its
    // kind survives because it has its own column.
    for (const QVariant& v : {QVariant(uid), QVariant(int(s.ShapeType)), QVariant(e.XMin), QVariant(e.YMin),
                              QVariant(e.XMax), QVariant(e.YMax), wkb.isEmpty() ? QVariant() : QVariant(wkb)})
      insertGeo.addBindValue(v);
    if (!insertGeo.exec()) c.Fail(insertGeo.lastError().text());
    insertFea.addBindValue(uid);
    for (qsizetype i = 0; i < ALayer.Fields.size(); ++i)
      insertFea.addBindValue(StoredValue(s.Values.value(i), ALayer.Fields[i].Type));
    if (!insertFea.exec()) c.Fail(insertFea.lastError().text());
    // Shapes without geometry have no usable extent and stay out of the index.
    if (!wkb.isEmpty()) {
      for (const QVariant& v : {QVariant(uid), QVariant(e.XMin), QVariant(e.XMax), QVariant(e.YMin), QVariant(e.YMax)})
        insertIdx.addBindValue(v);
      if (!insertIdx.exec()) c.Fail(insertIdx.lastError().text());
    }
    // With 2500 shapes the reports come at 1000, 2000 and 2500; an empty layer reports nothing.
    if (ABusyEvent && (uid % 1000 == 0 || uid == total)) ABusyEvent(uid, total);
  }
  const TGIS_Extent& x = ALayer.Extent;
  c.Run(QStringLiteral("INSERT INTO ttkGISLayerSQL VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {name, Layout, ALayer.EPSG, x.XMin, x.YMin, x.XMax, x.YMax, total,
         QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact))});
  // LASTUSE is left NULL until Layer_Get first loads the layer.
  c.Run(QStringLiteral("INSERT INTO INFO_QuarloLayers (NAME, CREATORMAP, CREATED, EXPIRATION) "
                       "VALUES (?, ?, datetime('now'), ?)"),
        {name, ACreatorMap, AExpiration});
  c.Commit();
  // Only after the commit: a failed store leaves the rows, and so the list, unchanged.
  FLayerStatistics.reset();
}

void TMapCacheDatabase::Layer_Remove(qint32 AHash, const TBusyEvent& ABusyEvent) {
  const QString name = GetLayerTechname(AHash);
  if (!StorageFileOK()) return;
  TConnection c(*this);
  c.Begin();
  int step = 0;
  // Called once at the start, before each of three tables and before each of two registries, so
  // the positions run from 0 to 5 of 5.
  auto report = [&] {
    if (ABusyEvent) ABusyEvent(step++, 5);
  };
  report();
  for (const char* suffix : kSuffixes) {
    report();
    c.Run(QStringLiteral("DROP TABLE IF EXISTS ") + Quoted(name + QString::fromLatin1(suffix)));
  }
  for (const QString& table : {kRegistryTable, kInfoTable}) {
    report();
    if (c.HasTable(table)) c.Run(QStringLiteral("DELETE FROM %1 WHERE NAME=?").arg(table), {name});
  }
  c.Commit();
  FLayerStatistics.reset();
}

// LayerStatistics and GetCacheTableInfos each close their connection before this method opens its
// own.
std::unique_ptr<TGISLayerVector> TMapCacheDatabase::Layer_Get(qint32 AHash) {
  const QString name = GetLayerTechname(AHash);
  try {
    const QList<map_cache::TLayerStatistic>& stats = LayerStatistics();
    const auto it = std::find_if(stats.cbegin(), stats.cend(), [&](const map_cache::TLayerStatistic& s) {
      return s.Name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (it == stats.cend() || it->IsExpired()) return nullptr;
    TCacheState state;
    GetCacheTableInfos(state, AHash);
    if (!state.CacheItemOK()) return nullptr;

    TConnection c(*this);
    QSqlQuery reg = c.Run(
        QStringLiteral("SELECT LAYOUT, EPSG, XMIN, YMIN, XMAX, YMAX, SHAPECOUNT, FIELDS FROM ttkGISLayerSQL WHERE NAME=?"),
        {name});
    // Tables of another layout may hold the same names with different content, so the version is
    // compared before anything else is read.
    if (!reg.next() || reg.value(0).toInt() != Layout) return nullptr;
    auto layer = std::make_unique<TGISLayerVector>();
    layer->Name = name;
    layer->Caption = name;
    layer->Path = FDatabaseFile;
    layer->EPSG = reg.value(1).toInt();
    layer->Extent = {reg.value(2).toDouble(), reg.value(3).toDouble(), reg.value(4).toDouble(), reg.value(5).toDouble()};
    const qint64 count = reg.value(6).toLongLong();
    QJsonParseError error;
    const QJsonDocument fields = QJsonDocument::fromJson(reg.value(7).toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !fields.isArray()) return nullptr;
    for (const QJsonValue& v : fields.array()) {
      const QJsonObject o = v.toObject();
      const std::optional<TGISFieldType> type = FieldTypeFromText(o.value(QStringLiteral("type")).toString());
      if (!type) return nullptr;
      layer->Fields.append({o.value(QStringLiteral("name")).toString(), *type,
                            o.value(QStringLiteral("width")).toInt(), o.value(QStringLiteral("decimals")).toInt()});
    }
    const QString geo = Quoted(name + QStringLiteral("_GEO")), fea = Quoted(name + QStringLiteral("_FEA"));
    QSqlQuery rows = c.Run(QStringLiteral("SELECT g.UID, g.SHAPETYPE, g.WKB, f.* FROM %1 g JOIN %2 f ON f.UID = g.UID "
                                          "ORDER BY g.UID")
                               .arg(geo, fea));
    const qsizetype fieldCount = layer->Fields.size();
    // Three columns of g and the UID of f come before the fields, so field i is in column 4 + i:
    // with two fields there are six columns and F2 is column 5. Another count means the tables and
    // the registry row do not match.
    if (rows.record().count() != 4 + fieldCount) return nullptr;
    // The count comes from the file and only sizes the reservation; the limit of 1048576 keeps a
    // wrong number from claiming huge memory, while more rows are still appended.
    layer->Shapes.reserve(qsizetype(std::clamp<qint64>(count, 0, 1 << 20)));
    while (rows.next()) {
      std::optional<TGISShape> shape;
      if (!rows.value(2).isNull()) {
        shape = GISShapeFromWKB(rows.value(2).toByteArray());
        if (!shape) return nullptr;  // a damaged geometry: the layer is queried again
      } else {
        shape.emplace();
      }
      const int type = rows.value(1).toInt();
      // Checked before the cast, so that no number outside the enumeration becomes a shape kind.
      if (type < int(TGISShapeType::Unknown) || type > int(TGISShapeType::Polygon)) return nullptr;
      shape->ShapeType = TGISShapeType(type);
      shape->Uid = rows.value(0).toLongLong();
      shape->Values.reserve(fieldCount);
      for (qsizetype i = 0; i < fieldCount; ++i)
        shape->Values.append(LoadedValue(rows.value(int(4 + i)), layer->Fields[i].Type));
      layer->Shapes.append(std::move(*shape));
    }
    // The last use; a failure of this update does not stop the load.
    QSqlQuery touch(c.Db());
    if (touch.prepare(QStringLiteral("UPDATE INFO_QuarloLayers SET LASTUSE=datetime('now') WHERE NAME=?"))) {
      touch.addBindValue(it->Name);
      touch.exec();
    }
    // Must follow the update, because the iterator it points into this list.
    FLayerStatistics.reset();
    return layer;
  } catch (const EQuarloError&) {
    return nullptr;  // an unreadable file: the layer is queried again
  }
}

bool TMapCacheDatabase::Layer_ToCache(const TGClass_EGIS_LayerQuery& ALayer, qint32 AExpiration,
                                      const TBusyEvent& ABusyEvent) {
  const TGISLayerVector* kit = ALayer.AsVectorLayer();
  // A hash of -1 marks a layer without a statement; storing it would put unrelated layers under
  // one name.
  if (!kit || ALayer.StatementHash() == -1) return false;
  TGClass_EGIS_Map* map = EGISOwningMap(&ALayer);
  Layer_ToCache(*kit, ALayer.StatementHash(), map ? map->GetUserClassName() : QString(), AExpiration, ABusyEvent);
  return true;
}

// True means that a removal was run, not that an entry existed.
bool TMapCacheDatabase::Layer_Remove(const TGClass_EGIS_LayerQuery& ALayer, const TBusyEvent& ABusyEvent) {
  if (ALayer.StatementHash() == -1) return false;
  Layer_Remove(ALayer.StatementHash(), ABusyEvent);
  return true;
}
