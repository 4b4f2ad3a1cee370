#pragma once
// The large results the navigation's tests and its benchmark expand: registry rows of
// locations written in one insert, and a query node of every location of a database.
#include <QString>
#include <functional>

#include "database/QXO_BASE.h"
#include "navigation/QOMDB_Nodes.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "project/TG_Database.h"
#include "project/TG_PrjDefItems.h"
#include "queries/TG_GQQuery.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"

struct TGeneratedLocation {
  QString Project;
  int Number = 0;
  QString Type;
  QString Name;
};

// ACount registry rows in one insert, row i (from 0) as AMake gives it; its INVID is made of
// the project id and the number.
inline void InsertGeneratedLocations(TGClass_Database* ADB, int ACount,
                                     const std::function<TGeneratedLocation(int)>& AMake) {
  TQXO_DF_TabDef defs;
  SharedSystemStructures().GetSystemStructure(QStringLiteral("LOCREG"))->FieldDefs()->AssignToDFTabDef(defs);
  for (int i = 0; i < defs.Count(); ++i) {
    TQXO_DF_FldEntry& f = *defs.Items(i);
    if (f.FldBDETyp != ftUnknown) continue;
    f.FldBDETyp = f.FldType == quardft_Int ? ftInteger : f.FldType == quardft_Double ? ftFloat : ftString;
  }
  auto index = [&](const char* AName) {
    for (int i = 0; i < defs.Count(); ++i)
      if (defs.Items(i)->FldName == QLatin1String(AName)) return i;
    return -1;
  };
  const int prj = index("PRJ_ID"), loc = index("LOCID"), type = index("LOCTYPE"), inv = index("INVID"),
            name = index("LONGNAME");
  TQXOTable rows;
  rows.FieldDefs = defs;
  for (int i = 0; i < ACount; ++i) {
    const TGeneratedLocation l = AMake(i);
    TQXO_DF_DataRecord* r = rows.AppendRecord(i + 1);
    r->SetStringValue(prj, l.Project);
    r->SetIntValue(loc, l.Number);
    r->SetStringValue(type, l.Type);
    r->SetStringValue(inv, l.Project + QStringLiteral("%1").arg(l.Number, 4, 10, QChar(u'0')) + QStringLiteral("000000"));
    r->SetStringValue(name, l.Name);
  }
  ADB->QXODatabase()->InsertTableData(QStringLiteral("QUARLO_LOC_LOCREG"), rows, true);
}

// A query node of every location of the database under its (expanded) node; the query is
// owned by the node.
inline TQOMDB_ObjectQuery* AddAllLocationsNode(TQOMDB_Database* ADatabaseNode) {
  auto query = TGClass_GQQuery::CreateRoot();
  ADatabaseNode->PrepareObjectQuery(query.get());
  auto def = TGClass_PrjDefItem::CreateRoot();
  def->SetObj_Ident(-1);
  def->SetObj_Name(QStringLiteral("All locations"));
  def->InitializeQuery(query.get());
  def->Obj_Free = true;
  return ADatabaseNode->AddLocQueryKnoten(def.release(), -1);
}
