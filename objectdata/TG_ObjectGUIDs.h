#pragma once
// The GUIDs of many objects of a project (the general-data field "QUARLOGUID"), read as sets.
#include <QHash>
#include <QList>
#include <QString>

class TGClass_Database;

// Per object type one read of its first main general-data table with the field, for all the
// objects of that type; the objects of a type without the field have an empty GUID. Only the
// objects whose value that read shows as their load gives it are in the answer (one row of
// the object there, the field not empty; or the type without the field); the others, and all
// where a read fails, are left to TGClass_DBData_Object::OBJECT_GetGUID, which loads the
// object's general data.
QHash<qint32, QString> ReadObjectGUIDs(TGClass_Database& ADatabase, const QString& AProjectID,
                                       const QList<qint32>& AObjectIDs);
