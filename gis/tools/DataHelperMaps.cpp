#include "gis/tools/DataHelperMaps.h"

#include "base/Quarlo.Scramble.h"
#include "database/QXO_CORE.h"
#include "gis/tools/EGISFormatConverter.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQueryHelper.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

void TDataHelperMaps::GetObjectForMapsModule(TGClass_Database* ADatabase, qint32 ADestEPSG,
                                             TGISLayerVector& ADestLayer, bool AUseNonGuessableIDs,
                                             qint32 ACurrentCryptKey) {
  if (!ADatabase || !ADatabase->QXODatabase()) return;
  const QString registry = ADatabase->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  TQuarloPtr<TGClass_Table> types = TGClass_Table::CreateRoot();
  TGClass_GQQueryHelper::ReadQueryStatement(ADatabase, {QStringLiteral("Select Distinct LOCTYPE from ") + registry, {}},
                                            types.get(), false);
  // The layer's fields: the object table's without WKT and EPSG.
  const struct {
    const char* Name;
    qint32 Width;
  } fields[] = {{"INVID", 32}, {"SHORTNAME", 255}, {"LONGNAME", 255}, {"OBJECTTYPE", 8}, {"ProjectGUID", 38}};
  for (const auto& f : fields) {
    TGISField field;
    field.Name = AUseNonGuessableIDs && qstrcmp(f.Name, "INVID") == 0 ? QStringLiteral("ObjectID") : QString::fromLatin1(f.Name);
    field.Type = TGISFieldType::String;
    field.Width = f.Width;
    if (ADestLayer.FieldIndex(field.Name) < 0) ADestLayer.Fields.append(field);
  }
  const qint32 at[5] = {ADestLayer.FieldIndex(AUseNonGuessableIDs ? QStringLiteral("ObjectID") : QStringLiteral("INVID")),
                        ADestLayer.FieldIndex(QStringLiteral("SHORTNAME")), ADestLayer.FieldIndex(QStringLiteral("LONGNAME")),
                        ADestLayer.FieldIndex(QStringLiteral("OBJECTTYPE")),
                        ADestLayer.FieldIndex(QStringLiteral("ProjectGUID"))};
  qint64 uid = 1;
  for (const TGISShape& s : ADestLayer.Shapes) uid = std::max(uid, s.Uid + 1);
  TEGISFormatConverter converter;
  TGClass_ObjectTypeDefinitions* definitions = ADatabase->ObjectTypeDefinitions();
  for (int t = 0; t < types->RecordCount(); ++t) {
    const QString type = types->GetRecord(t)->GetValue(0);
    if (definitions && definitions->FindObjectTypeDataStructure(type, 34, false, -1)) continue;
    TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
    TGClass_GQQueryHelper::ReadQueryStatement(
        ADatabase,
        {QStringLiteral("SELECT INVID, SHORTNAME, LONGNAME, LOCTYPE, XCOORD, YCOORD, EPSG, ProjectGUID FROM ") + registry +
             QStringLiteral(" WHERE LOCTYPE=?"),
         {type}},
        rows.get(), false);
    for (int r = 0; r < rows->RecordCount(); ++r) {
      const TGClass_Record* rec = rows->GetRecord(r);
      if (rec->GetValueEmpty(6) || rec->GetValueEmpty(4) || rec->GetValueEmpty(5)) continue;
      bool okX = false, okY = false;
      double x = rec->GetValueReal(4, okX), y = rec->GetValueReal(5, okY);
      // A coordinate of 0 is one never entered: such an object has no place on the map.
      if (!okX || !okY || x == 0 || y == 0) continue;
      const qint32 epsg = rec->GetValueInt(6);
      if (ADestEPSG != 0 && epsg != 0 && epsg != ADestEPSG && !converter.CoordConvert2D(epsg, ADestEPSG, x, y, x, y))
        continue;
      TGISShape shape;
      shape.Uid = uid++;
      shape.ShapeType = TGISShapeType::Point;
      shape.Parts = {{QPointF(x, y)}};
      shape.Extent = {x, y, x, y};
      shape.Values.resize(ADestLayer.Fields.size());
      const QString invid = rec->GetValue(0);
      shape.Values[at[0]] = AUseNonGuessableIDs ? ScrambleToHex(invid, ACurrentCryptKey) : invid;
      shape.Values[at[1]] = rec->GetValue(1);
      shape.Values[at[2]] = rec->GetValue(2);
      shape.Values[at[3]] = rec->GetValue(3);
      shape.Values[at[4]] = rec->GetValue(7);
      ADestLayer.Shapes.append(std::move(shape));
    }
  }
  bool first = ADestLayer.Shapes.isEmpty();
  TGIS_Extent e = first ? TGIS_Extent{0, 0, 0, 0} : ADestLayer.Shapes.first().Extent;
  for (const TGISShape& s : ADestLayer.Shapes)
    e = {std::min(e.XMin, s.Extent.XMin), std::min(e.YMin, s.Extent.YMin), std::max(e.XMax, s.Extent.XMax),
         std::max(e.YMax, s.Extent.YMax)};
  ADestLayer.Extent = e;
}
