#pragma once
// The stored objects the object benchmarks work on: a library type BOHRUNG with general data
// (BOGEN), layers (BOSCH) and the class data of the dynamic measurement data (Q1GRDYDA), and
// a project of such objects written with a few bulk statements, each object with its general
// data, kLayers layer rows and one class-data blob.
#include <QByteArray>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <chrono>
#include <stdexcept>

#include "database/TG_DatabaseSettings.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "../tests/support/TestTableStructures.h"

namespace BenchObjects {
constexpr int kLayers = 10;
inline const QString kType = QStringLiteral("BOHRUNG");
inline const QString kGeneral = QStringLiteral("BOGEN"), kLayerTable = QStringLiteral("BOSCH"),
                     kClass = QStringLiteral("Q1GRDYDA");

inline double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The stored values of object AID (the bulk insert writes the same with SQL).
inline QString ShortName(int AID) { return QStringLiteral("B%1").arg(AID); }
inline QString LongName(int AID) { return QStringLiteral("Bohrung %1").arg(AID); }
// The long name a save of generation AGeneration writes (0: what the bulk insert wrote).
inline QString LongName(int AID, int AGeneration) {
  return AGeneration == 0 ? LongName(AID) : QStringLiteral("Bohrung %1 (%2)").arg(AID).arg(AGeneration);
}
inline QString Depth(int ALayer) { return QString::number((ALayer - 1) * 1.5, 'f', 1); }
inline QString DepthTo(int ALayer) { return QString::number(ALayer * 1.5, 'f', 1); }
inline QString Code(int ALayer) { return QStringLiteral("L%1").arg(ALayer); }
inline QString Petro(int ALayer) { return QStringLiteral("Sand, schluffig %1").arg(ALayer); }
inline QString Petro(int ALayer, int AGeneration) {
  return AGeneration == 0 ? Petro(ALayer) : QStringLiteral("Sand, schluffig %1 (%2)").arg(ALayer).arg(AGeneration);
}

// One structure of the library: the fields the system requires of its table type first (or
// LOCID and RECID), then AFields ("NAME:N" numeric, "NAME:B" blob).
inline void AddStructure(TGClass_ObjectTypeDefinitions& ALibrary, const QString& ADesc, quint16 AType,
                         quint32 AOptions, const QStringList& AFields) {
  AddTestCoreStructure(ALibrary, ADesc, AType, AOptions, AFields);
}

// The library's BOHRUNG: general data, layers and class data of the dynamic measurement data.
inline void MakeLibrary() {
  TGClass_ObjectTypeDefinitions* library = CreateSystemObjectTypeDefinitions();
  AddStructure(*library, kGeneral, 1, 0, {QStringLiteral("SHORTNAME"), QStringLiteral("LONGNAME")});
  AddStructure(*library, kLayerTable, 2, 0,
               {QStringLiteral("DEPTH:N"), QStringLiteral("DEPTHTO:N"), QStringLiteral("CODE"), QStringLiteral("PETRO")});
  AddStructure(*library, kClass, 37, 1u << 10, {QStringLiteral("GCLASSDATA:B")});
  TGClass_ObjectType* type = library->GetObjectTypes()->AddObjectType(kType);
  type->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Bohrung"));
  type->SetCoreTableDescriptors({kGeneral, kLayerTable, kClass});
}

// The class data every object holds: one table of 3 fields and 20 rows, as a packed blob,
// written as the object's save writes it: from the class data of its table (the table's item
// 3; the stream's first object carries that number), so that a save of unchanged class data
// writes the very stream it read. A generation above 0 gives other notes (what a save of
// that generation writes).
inline QByteArray ClassDataBlob(int AGeneration = 0) {
  TQuarloPtr<TGClass_DynamicMeasurementData> data = TGClass_DynamicMeasurementData::CreateRoot();
  data->SetIdent(3);
  TGClass_Table* table = AddItemOf<TGClass_Table>(data->DynTables());
  TGClass_FieldDefs* fields = table->TableStructureInstance()->FieldDefs();
  fields->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 2);
  fields->AddField(QStringLiteral("VALUE"), QStringLiteral("N"), 10, 3);
  fields->AddField(QStringLiteral("NOTE"), QStringLiteral("C"), 40, 0);
  for (int r = 0; r < 20; ++r) {
    TGClass_Record* record = table->AppendRecord();
    record->SetValue(0, QString::number(r * 0.5, 'f', 2));
    record->SetValue(1, QString::number(r * 1.25, 'f', 3));
    record->SetValue(2, AGeneration == 0 ? QStringLiteral("Messwert %1").arg(r)
                                         : QStringLiteral("Messwert %1 (%2)").arg(r).arg(AGeneration));
  }
  return ObjectBlobPack(data->SaveQuarloClassToBytes(), QStringLiteral("GCLASSDATA"));
}

// The database of the registry entry ADatabaseName (its connection string under
// Database/<name>/FireDACConnection), not yet opened.
inline TQuarloPtr<TGClass_Database> NewDatabase(const QString& ADatabaseName = QStringLiteral("BENCH")) {
  auto db = TGClass_Database::CreateRoot();
  db->INIT_CreatePhysicalLink(FDC_DataBase, ADatabaseName);
  db->QXODatabase()->DatabaseSettings()->SetUserRegistry(true);
  return db;
}

// Opened (its system tables made on an empty database) with BOHRUNG registered.
inline void OpenWithBenchType(TGClass_Database& ADatabase) {
  if (!ADatabase.QuarloOpen(true, QString(), false)) throw std::runtime_error("the empty database did not open");
  ADatabase.OBJECT_PrepareLinkedObjectTypes(kType, nullptr, QString(), otrop_WithoutLoadingDictionaries, {}, {});
}

inline QString Physical(TQXOBASDatabase& ALink, const QString& ADesc) {
  return ALink.QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + ADesc);
}

// The LOCPRMGR row of the project and its entry in the database's project list.
inline void RegisterBenchProject(TGClass_Database& ADatabase, const QString& AID, const QString& AGUID) {
  ADatabase.QXODatabase()->ExecuteSQL(
      QStringLiteral("INSERT INTO LOCPRMGR (PRJ_ID, PRJ_NAME, QUARLOGUID) VALUES ('%1', 'Bench', '%2')").arg(AID, AGUID));
  auto* listed = AddItemOf<TGClass_ProjectParams>(ADatabase.ProjectList());
  listed->SetPrjID(AID);
  listed->SetPrjGUID(AGUID);
}

// The project AID (GUID AGUID) with objects 1 .. ACount of BOHRUNG in a few bulk statements,
// its LOCPRMGR row and its entry in the database's project list.
inline void InsertBenchProject(TGClass_Database& ADatabase, const QString& AID, const QString& AGUID, int ACount,
                               const QByteArray& ABlob) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const bool sqlite = link.ProviderType() == ProviderType_SQLite;
  // MariaDB joins texts with CONCAT ("||" is its OR) and casts to CHAR.
  const bool mariadb = link.ProviderType() == ProviderType_MySQL;
  const auto joined = [&](const QStringList& AParts) {
    return mariadb ? QStringLiteral("CONCAT(") + AParts.join(QStringLiteral(", ")) + u')' : AParts.join(QStringLiteral(" || "));
  };
  const QString numbers =
      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
                     "k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < %2) ")
          .arg(ACount)
          .arg(kLayers);
  const QString asText = mariadb ? QStringLiteral("CAST(%1 AS CHAR)") : QStringLiteral("CAST(%1 AS VARCHAR)");
  const QString pad = sqlite ? QStringLiteral("substr('0000' || i, -4, 4)") : QStringLiteral("lpad(%1, 4, '0')").arg(asText.arg(QStringLiteral("i")));
  const QString text = sqlite ? QStringLiteral("i") : asText.arg(QStringLiteral("i"));
  const QString layer = sqlite ? QStringLiteral("j") : asText.arg(QStringLiteral("j"));
  // MariaDB stops a recursion after 1000 steps unless told otherwise.
  if (mariadb) link.ExecuteSQL(QStringLiteral("SET SESSION max_recursive_iterations = %1").arg(ACount + kLayers + 1));
  const QString blob = sqlite || mariadb ? QStringLiteral("X'%1'").arg(QString::fromLatin1(ABlob.toHex()))
                                         : QStringLiteral("decode('%1', 'hex')").arg(QString::fromLatin1(ABlob.toHex()));
  link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, PHYSFILE, ProjectGUID, "
                                 "LONGNAME, SHORTNAME) %2 SELECT '%3', i, '%4', %5, 0, "
                                 "'20240102', '%6', %7, %8 FROM n")
                      .arg(Physical(link, QStringLiteral("LOCREG")), numbers, AID, kType,
                           joined({u'\'' + AID + u'\'', pad, QStringLiteral("'000000'")}), AGUID,
                           joined({QStringLiteral("'Bohrung '"), text}), joined({QStringLiteral("'B'"), text})));
  link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, RECID, SHORTNAME, LONGNAME) "
                                 "%2 SELECT '%3', i, 1, %4, %5 FROM n")
                      .arg(Physical(link, kGeneral), numbers, AID, joined({QStringLiteral("'B'"), text}),
                           joined({QStringLiteral("'Bohrung '"), text})));
  link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, RECID, DEPTH, DEPTHTO, CODE, PETRO) "
                                 "%2 SELECT '%3', i, j, (j - 1) * 1.5, j * 1.5, %4, %5 FROM n, k")
                      .arg(Physical(link, kLayerTable), numbers, AID, joined({QStringLiteral("'L'"), layer}),
                           joined({QStringLiteral("'Sand, schluffig '"), layer})));
  // The class data's row as a save inserts it: with the class id of the class data.
  link.ExecuteSQL(QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, RECID, GCLASSID, GCLASSDATA) %2 SELECT '%3', i, 1, %4, %5 FROM n")
                      .arg(Physical(link, kClass), numbers, AID)
                      .arg(TGClass_DynamicMeasurementData::ClassID)
                      .arg(blob));
  RegisterBenchProject(ADatabase, AID, AGUID);
}

// The commands of lines of the SQL log by their kind (QUERY, EXECUTE, ...); AAll: how many.
inline QMap<QString, int> LoggedCommandKinds(const QStringList& ALines, int& AAll) {
  static const QRegularExpression head(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\S+    ([A-Z_]+)(:(\\S*))?:$"));
  QMap<QString, int> kinds;
  AAll = 0;
  for (const QString& line : ALines)
    if (const QRegularExpressionMatch m = head.match(line); m.hasMatch()) {
      ++kinds[m.captured(1)];
      ++AAll;
    }
  return kinds;
}

}  // namespace BenchObjects
