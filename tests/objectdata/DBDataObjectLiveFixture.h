#pragma once
// A live project database "LIVE" with its system tables, two listed projects (AB0001 and
// CD0002), object types built by the tests with their tables created by the database's own
// table check, registry rows, and the object data access under test.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "LiveObjectDataDatabase.h"
#include "base/EXT_EXC.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"


inline std::string LiveServerName(const ::testing::TestParamInfo<TTestServer>& i) { return TestServerName(i.param); }

// Table options of the tests.
inline constexpr quint32 LiveHistoryOption = 1u << 9;
inline constexpr quint32 LiveClassDataOption = 1u << 10;

class LiveObjectDataTest : public LiveObjectDataDatabase {
 protected:
  void SetUp() override {
    if (!OpenObjectDataDatabase()) return;
    for (const auto& [id, guid] : {std::pair{"AB0001", "{A1}"}, std::pair{"CD0002", "{C2}"}}) {
      auto* p = AddItemOf<TGClass_ProjectParams>(FDB->ProjectList());
      p->SetPrjID(QLatin1String(id));
      p->SetPrjGUID(QLatin1String(guid));
    }
    Access = TGClass_DBData_Object::CreateRoot();
  }
  void TearDown() override {
    Access.reset();
    CloseLive();
  }
  TQXOBASDatabase& Link() { return *FDB->QXODatabase(); }
  QString Table(const QString& ADesc, const char* APool = "LOC_") {
    return Link().QXO_GetSchemaPrefixTabName(QLatin1String(APool) + ADesc);
  }
  void Exec(const QString& ASQL, const QVariantList& AValues = {}) {
    QSqlQuery q(Link().NativeFDConnection());
    ASSERT_TRUE(q.prepare(ASQL)) << q.lastError().text().toStdString();
    for (const QVariant& v : AValues) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << ASQL.toStdString();
  }
  // The rows of the object in that table; -1 without the table.
  int Rows(const QString& ATable, const QString& AProjectID, int AObjectID) {
    QSqlQuery q(Link().NativeFDConnection());
    if (!q.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + ATable +
                   QStringLiteral(" WHERE PRJ_ID = ? AND LOCID = ?")))
      return -1;
    q.addBindValue(AProjectID);
    q.addBindValue(AObjectID);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
  }
  // The object type with these structures (a structure already known is shared), its tables
  // made by the database's own check.
  void Type(const char* AType, std::initializer_list<TLiveTableDef> ADefs) {
    TGClass_ObjectTypeDefinitions* defs = FDB->ObjectTypeDefinitions();
    TGClass_ObjectType* type = defs->ObjectTypes()->AddObjectType(QLatin1String(AType));
    QStringList names;
    for (const TLiveTableDef& d : ADefs) {
      names << QLatin1String(d.Descriptor);
      if (defs->FindDefinitionsCoreStructure(QLatin1String(d.Descriptor))) continue;
      TGClass_TableStructure* s = defs->AddCoreTableStructure(QLatin1String(d.Descriptor));
      s->Description()->SetTab_Type(d.TableType);
      s->Description()->SetTab_Opt(d.Options);
      s->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 10, 0);
      s->FieldDefs()->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 10, 0);
      for (const QString& f : d.Fields) {
        const qsizetype colon = f.indexOf(u':');
        s->FieldDefs()->AddField(colon < 0 ? f : f.left(colon), colon < 0 ? QStringLiteral("C") : f.mid(colon + 1),
                                 colon < 0 ? 40 : 10, colon < 0 ? 0 : 3);
      }
    }
    type->SetCoreTableDescriptors(names);
    FDB->OBJECTTYPE_CheckObjectTypeLOCTables(QLatin1String(AType));
  }
  void Register(const QString& AProjectID, const char* AType, int AID, const QString& ALongName = QString(),
                const QString& AShortName = QString()) {
    const QString invid = AProjectID + QStringLiteral("%1").arg(AID, 4, 10, QChar(u'0')) + QStringLiteral("000000");
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("LOCREG")) +
             QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, PHYSFILE, ProjectGUID, LONGNAME, SHORTNAME) "
                            "VALUES (?, ?, ?, ?, 0, '20240102', ?, ?, ?)"),
         {AProjectID, AID, QLatin1String(AType), invid,
          AProjectID == u"AB0001" ? QStringLiteral("{A1}") : QStringLiteral("{C2}"), ALongName, AShortName});
  }
  // One row of the table for the object (RECID 1 unless given).
  void Row(const char* ADesc, const QString& AProjectID, int AID, const QStringList& AFields,
           const QVariantList& AValues, int ARecID = 1) {
    QStringList marks(AFields.size() + 3, QStringLiteral("?"));
    QVariantList values{AProjectID, AID, ARecID};
    values << AValues;
    Exec(QStringLiteral("INSERT INTO ") + Table(QLatin1String(ADesc)) + QStringLiteral(" (PRJ_ID, LOCID, RECID") +
             (AFields.isEmpty() ? QString() : u',' + AFields.join(u',')) + QStringLiteral(") VALUES (") +
             marks.join(u',') + u')',
         values);
  }
  // The class data stored in the class-data table ADesc of the object, in the class XML form.
  void ClassData(const char* ADesc, const QString& AProjectID, int AID, TG_Quarlo& AData) {
    Row(ADesc, AProjectID, AID, {QStringLiteral("GCLASSDATA")},
        {ObjectBlobPack(SaveToClassXMLBytes(AData), QStringLiteral("GCLASSDATA"))});
  }

  TQuarloPtr<TGClass_DBData_Object> Access;
};
