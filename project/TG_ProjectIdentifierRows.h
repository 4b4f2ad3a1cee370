#pragma once
// The rows of one project in a table keyed by object identifiers (INVID): a statement on a
// whole project picks them by the identifier's leading part, and the identifiers of another
// project whose id begins with the project's id, or with which the project's id begins, begin
// so too ("AB12" + "0012..." and "AB1200" + "12..." alike). The condition built here takes
// exactly the identifiers that the reading rule of base/Codes.h (`InvidProjectLength`) gives
// the project, with the project's id and its stored neighbours as the noted ids.
#include <QString>
#include <QStringList>

class TGClass_Database;
class TQXODatabase;

// The ids stored in the database, in the project manager and in the object registry, that
// begin with AProjectID or with which AProjectID begins; AProjectID itself is left out (a
// deletion has taken its registration already). Compared exactly, whatever the server's LIKE.
QStringList NeighbourProjectIDs(TGClass_Database& ADatabase, const QString& AProjectID);

// The condition on the identifier column AColumn (an SQL name) that holds for the identifiers
// of AProjectID alone, ANeighbourIDs being the stored ids that begin with it or with which it
// begins (others are passed over). Its texts are literals of ALink, "!" the escape of "%" and
// "_" in ids; where the server's LIKE ignores the letter case and its "=" does not (SQLite),
// the ids' letters are compared too. An empty id, or one longer than six characters, is
// refused (2005).
QString ProjectIdentifierCondition(const TQXODatabase& ALink, const QString& AColumn, const QString& AProjectID,
                                   const QStringList& ANeighbourIDs);
// The same with the neighbours read from ADatabase.
QString ProjectIdentifierCondition(TGClass_Database& ADatabase, const QString& AColumn, const QString& AProjectID);
