// The condition that picks one project's rows by their object identifiers, its stored
// neighbours' rows left out (see the header for the rule it follows).
#include "project/TG_ProjectIdentifierRows.h"

#include "base/EXT_EXC.h"
#include "database/QXO_BASE.h"
#include "project/TG_Database.h"

namespace {
constexpr quint16 QX_InvalidProjectID = 2005;  // The project ID is invalid ! ...
constexpr int kAfterProject = 10;              // object number, record code and sub number

// AText with "!", "_" and "%" escaped by "!": it matches itself alone in a LIKE pattern.
QString EscapedLikeText(const QString& AText) {
  QString out;
  for (QChar c : AText) {
    if (c == u'!' || c == u'_' || c == u'%') out += u'!';
    out += c;
  }
  return out;
}

void CheckProjectID(const QString& AProjectID) {
  if (AProjectID.isEmpty() || AProjectID.size() > 6) throw EQuarloError::CreateRes(QX_InvalidProjectID);
}

bool IsNeighbour(const QString& AOther, const QString& AProjectID) {
  return !AOther.isEmpty() && AOther != AProjectID &&
         (AOther.startsWith(AProjectID) || AProjectID.startsWith(AOther));
}
}  // namespace

QStringList NeighbourProjectIDs(TGClass_Database& ADatabase, const QString& AProjectID) {
  CheckProjectID(AProjectID);
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  // The longer ids by a pattern, the shorter ones (the id's own beginnings) by value.
  QString condition = QStringLiteral("PRJ_ID LIKE ? ESCAPE '!'");
  QVariantList values{EscapedLikeText(AProjectID) + link.MultiJoker()};
  if (AProjectID.size() > 1) {
    QStringList marks;
    for (qsizetype length = 1; length < AProjectID.size(); ++length) {
      marks << QStringLiteral("?");
      values << AProjectID.left(length);
    }
    condition += QStringLiteral(" OR PRJ_ID IN (") + marks.join(u',') + u')';
  }
  QStringList out;
  const auto read = [&](const QString& APhysicalName) {
    if (!ADatabase.TABLE_Exists(APhysicalName)) return;
    const TGClass_Database::TBoundRows rows = TGClass_Database::SelectBound(
        link,
        QStringLiteral("SELECT DISTINCT PRJ_ID FROM ") + link.QXO_GetSchemaTabName(APhysicalName) +
            QStringLiteral(" WHERE ") + condition,
        values);
    // Some servers' LIKE ignores the letter case: the ids are compared here again.
    for (const QVariantList& row : rows.Rows) {
      const QString id = row.value(0).toString();
      if (IsNeighbour(id, AProjectID) && !out.contains(id)) out << id;
    }
  };
  read(QStringLiteral("LOCPRMGR"));
  read(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_LOCREG")));
  return out;
}

QString ProjectIdentifierCondition(const TQXODatabase& ALink, const QString& AColumn, const QString& AProjectID,
                                   const QStringList& ANeighbourIDs) {
  CheckProjectID(AProjectID);
  CheckSQLIdentifier(AColumn);
  const QString any(ALink.MultiJoker());
  const auto one = [&](int ACount) { return QString(ACount, ALink.SingleJoker()); };
  // SQLite's LIKE ignores the letter case of A to Z, its "=" does not: there the id's letters
  // are compared as well, as every statement by PRJ_ID compares them.
  const bool caseBlindLike = ALink.DialectProvider() == ProviderType_SQLite;
  // AColumn beginning with AID, then AAfter (a LIKE pattern of jokers).
  const auto like = [&](const QString& AID, const QString& AAfter) {
    QString text = AColumn + QStringLiteral(" LIKE ") + ALink.QXO_QuotedText(EscapedLikeText(AID) + AAfter) +
                   QStringLiteral(" ESCAPE '!'");
    if (caseBlindLike)
      text = u'(' + text + QStringLiteral(" AND substr(") + AColumn + QStringLiteral(", 1, ") +
             QString::number(AID.size()) + QStringLiteral(") = ") + ALink.QXO_QuotedText(AID) + u')';
    return text;
  };
  // A whole identifier of a shorter id (ten characters after it) is that id's, before any
  // other reading; an identifier that begins with a longer stored id is that id's unless it
  // is a whole one of this id.
  QStringList shorterWhole, longer;
  for (const QString& other : ANeighbourIDs) {
    if (!IsNeighbour(other, AProjectID)) continue;
    if (other.size() < AProjectID.size())
      shorterWhole << like(other, one(kAfterProject));
    else
      longer << like(other, any);
  }
  QString condition = like(AProjectID, any);
  if (AProjectID.size() == 6) {
    // Every identifier of a noted six-character id is its own but a shorter id's whole one.
    for (const QString& whole : shorterWhole) condition += QStringLiteral(" AND NOT (") + whole + u')';
    return u'(' + condition + u')';
  }
  // A shorter id: no identifier of it is longer than a whole one; its whole ones are its own;
  // a part (shorter) is its own unless a shorter id's whole one or one of a longer stored id.
  condition += QStringLiteral(" AND NOT (") + like(AProjectID, one(kAfterProject + 1) + any) + u')';
  const QStringList others = shorterWhole + longer;
  if (!others.isEmpty())
    condition += QStringLiteral(" AND (") + like(AProjectID, one(kAfterProject)) + QStringLiteral(" OR NOT (") +
                 others.join(QStringLiteral(" OR ")) + QStringLiteral("))");
  return u'(' + condition + u')';
}

QString ProjectIdentifierCondition(TGClass_Database& ADatabase, const QString& AColumn, const QString& AProjectID) {
  return ProjectIdentifierCondition(*ADatabase.QXODatabase(), AColumn, AProjectID,
                                    NeighbourProjectIDs(ADatabase, AProjectID));
}
