#pragma once
// The check of the copying benchmarks (the project copy, the object transfer): every copied
// row against its source row, read through a connection of its own that sees both (the
// source attached or reached through a foreign server).
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <stdexcept>

#include "project/TG_DBData_ObjectBlobs.h"

// One table of a copy: the copied rows (ADestination under ADestinationCondition, "WHERE ..."),
// the source's (ASource under ASourceCondition), the columns compared, what the copy writes
// into each of them as an expression over the source's row (the column itself where the copy
// keeps it), the blob columns compared by what they hold (a blob packed anew differs in its
// entry's time alone) row by row in the order of AKeyColumns, and the rows the copy must leave.
struct TCopiedTable {
  QString Destination, DestinationCondition, Source, SourceCondition;
  QStringList Columns, SourceValues, BlobColumns, KeyColumns;
  qint64 Rows = 0;
};

// Throws, naming the table, the counts and the columns whose values differ, when the copied
// rows are not the source's: another count, or rows (each with its number of copies, over the
// columns) that one side holds and the other lacks, or a blob that holds something else.
inline void CheckCopiedTable(QSqlDatabase& AReader, const char* ALabel, const TCopiedTable& T) {
  const auto fail = [&](const QString& AWhat) {
    std::fprintf(stderr, "%s: %s\n", ALabel, qPrintable(AWhat));
    throw std::runtime_error("the copy left other rows than the source holds");
  };
  const auto number = [&](const QString& ASQL) {
    QSqlQuery q(AReader);
    if (!q.exec(ASQL) || !q.next()) fail(QStringLiteral("%1 failed: %2").arg(ASQL, q.lastError().text()));
    return q.value(0).toLongLong();
  };
  const qint64 n = number(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(T.Destination, T.DestinationCondition));
  if (n != T.Rows) fail(QStringLiteral("%1 rows in %2, %3 expected").arg(n).arg(T.Destination).arg(T.Rows));
  // Grouped by the values' places (a constant value has no name to group by).
  const auto grouped = [&](const QStringList& AValues, const QString& ATable, const QString& ACondition) {
    QStringList places;
    for (qsizetype i = 1; i <= AValues.size(); ++i) places << QString::number(i);
    return QStringLiteral("SELECT %1, COUNT(*) AS copies FROM %2 %3 GROUP BY %4")
        .arg(AValues.join(QStringLiteral(", ")), ATable, ACondition, places.join(QStringLiteral(", ")));
  };
  const auto lacking = [&](const QStringList& ASourceValues, const QStringList& AColumns) {
    const QString source = grouped(ASourceValues, T.Source, T.SourceCondition),
                  copied = grouped(AColumns, T.Destination, T.DestinationCondition);
    return std::pair{number(QStringLiteral("SELECT COUNT(*) FROM (%1 EXCEPT %2) AS d").arg(source, copied)),
                     number(QStringLiteral("SELECT COUNT(*) FROM (%1 EXCEPT %2) AS d").arg(copied, source))};
  };
  if (const auto [missing, other] = lacking(T.SourceValues, T.Columns); missing != 0 || other != 0) {
    // The columns whose values differ, each with a value of the source's (as the copy should
    // hold it) that the copy lacks and one of the copy's that the source lacks.
    const auto firstOf = [&](const QString& ASQL) {
      QSqlQuery q(AReader);
      return q.exec(ASQL + QStringLiteral(" LIMIT 1")) && q.next() ? q.value(0).toString() : QStringLiteral("none");
    };
    QStringList differing;
    for (qsizetype c = 0; c < T.Columns.size(); ++c)
      if (lacking({T.SourceValues[c]}, {T.Columns[c]}) != std::pair<qint64, qint64>{0, 0}) {
        const QString source = grouped({T.SourceValues[c]}, T.Source, T.SourceCondition),
                      copied = grouped({T.Columns[c]}, T.Destination, T.DestinationCondition);
        differing << QStringLiteral("%1 (\"%2\" not copied, \"%3\" copied)")
                         .arg(T.Columns[c], firstOf(source + QStringLiteral(" EXCEPT ") + copied),
                              firstOf(copied + QStringLiteral(" EXCEPT ") + source));
      }
    fail(QStringLiteral("%1: %2 source rows not copied as they are, %3 rows that the source does not hold (the "
                        "columns %4 differ)")
             .arg(T.Destination)
             .arg(missing)
             .arg(other)
             .arg(differing.join(QStringLiteral(", "))));
  }
  for (const QString& blob : T.BlobColumns) {
    const QString keys = T.KeyColumns.join(QStringLiteral(", "));
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 %4 ORDER BY %1");
    QSqlQuery from(AReader), to(AReader);
    if (!from.exec(sql.arg(keys, blob, T.Source, T.SourceCondition)) ||
        !to.exec(sql.arg(keys, blob, T.Destination, T.DestinationCondition)))
      fail(QStringLiteral("the blobs of %1 could not be read").arg(T.Destination));
    const int k = int(T.KeyColumns.size());
    while (from.next()) {
      bool same = to.next();
      for (int i = 0; same && i < k; ++i) same = to.value(i).toString() == from.value(i).toString();
      if (!same || ObjectBlobPayload(to.value(k).toByteArray()) != ObjectBlobPayload(from.value(k).toByteArray()))
        fail(QStringLiteral("%1: the %2 of the row %3 differs from its source's").arg(T.Destination, blob, from.value(0).toString()));
    }
    if (to.next()) fail(QStringLiteral("%1: a %2 more").arg(T.Destination, blob));
  }
}
