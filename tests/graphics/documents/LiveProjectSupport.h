#pragma once
// The documents' tests on a live SQLite project database: a location's registry row of
// project P00001 written straight into the database.
#include <QFile>
#include <QString>

#include "base/EXT_INIT.h"
#include "database/QXO_BASE.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"

namespace doctest {

// An empty SQLite file AFile registered as the database AAlias in a fresh user registry, the
// system object-type definitions and the application made, the database opened.
inline TGClass_Database* OpenLiveSQLiteProject(const QString& AAlias, const QString& AFile) {
  QFile(AFile).open(QIODevice::WriteOnly);
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  RegWriteString(QStringLiteral("Database"), AAlias, QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=SQLite;Database=") + AFile);
  CreateSystemObjectTypeDefinitions();
  CreateQuarloApplicationInstance();
  return QuarloApplicationInstance()->GetDatabases()->OpenDB(AAlias, QString(), QString(), true);
}

inline void InsertLiveRegistryRow(TGClass_Database& ADB, int AID, const QString& AType, const QString& AName,
                                  double AX, double AY) {
  const QString invid = QStringLiteral("P00001%1").arg(AID, 4, 10, QChar(u'0')) + QStringLiteral("000000");
  TQXOBASDatabase& link = *ADB.QXODatabase();
  link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, LOCTYPE, INVID, LONGNAME, SHORTNAME, OPT_PARAM, "
                                 "XCOORD, YCOORD, ProjectGUID) VALUES ('P00001', %2, '%3', '%4', '%5', '%5', 0, %6, "
                                 "%7, '%8')")
                      .arg(link.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")))
                      .arg(AID)
                      .arg(AType, invid, AName)
                      .arg(AX, 0, 'f', 1)
                      .arg(AY, 0, 'f', 1)
                      .arg(ADB.PROJECT_ProjectGUID(QStringLiteral("P00001"))));
}

}  // namespace doctest
