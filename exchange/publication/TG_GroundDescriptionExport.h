#pragma once
// The flat export table of ground descriptions, EXP_<structure>: one row per layer of an
// object (project, object, layer number, top and bottom depth, ground unit, unit symbol and
// the description on one line), so that other programs read the layers with plain SQL.

#include <QString>

#include "objectmodel/TG_OBJ.h"

class TGClass_Table;
class TGClass_UGL_Borehole;
class TQXOBASDatabase;

inline constexpr quint16 QX_ExportTableName = 20148;  // "The export table name %s is not a valid SQL name."

// The structure of the export table (the system structure "EXPQ1QX").
TQuarloPtr<TGClass_Table> GroundDescriptionExportTable();
// The prefixed physical name of the export table of a structure; 20148 when it is no SQL name.
QString GroundDescriptionExportTableName(const QString& AStructure);
// Makes sure the table has the export structure: checked or created; a table of another
// structure is built anew under a temporary name and then takes the place of the old one.
void GroundDescriptionExportPrepareTable(TQXOBASDatabase& ADB, const QString& APrefixTableName, TGClass_Table& AWork);
// The rows of the borehole's layers into AWork (emptied first).
void GroundDescriptionExportRows(const TGClass_UGL_Borehole* ABorehole, const QString& AProjectID, qint32 AObjectID,
                                 TGClass_Table& AWork);
// The object's rows replaced by AWork's in one transaction.
void GroundDescriptionExportWriteObject(TQXOBASDatabase& ADB, const QString& APrefixTableName,
                                        const QString& AProjectID, qint32 AObjectID, const TGClass_Table& AWork);
