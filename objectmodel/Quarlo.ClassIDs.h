#pragma once
// The class identifier tables: the fixed 16-bit identifiers of the persistent classes,
// registered by name at start-up, and the small lookups built on them.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "objectmodel/TG_OBJ.h"

// One row of an identifier table: identifier and exact class name.
struct TQuarloClassIDRow {
  quint16 ClassID;
  const char* ClassName;
};

// The rows of the two tables, in ascending order of identifiers.
const TQuarloClassIDRow* QuarloDataClassIDRows(qsizetype& count);
const TQuarloClassIDRow* QuarloClassIDRows(qsizetype& count);

// Register the rows of the data classes and of the general classes. A row whose class
// registered itself under the same identifier is kept; an identifier taken by another
// class raises "Duplicate Class Registration: " with the name.
void RegisterQuarloDataClassIDs();
void RegisterQuarloClassIDs();

// For a built class: its user name and image index, from a temporary root object, and the
// class. Otherwise the text of message 2893, -1 and nullptr.
TG_QuarloClass GetQuarloClassDisplayInfo(quint16 ClassID, QString& UserClassName,
                                          qint32& ImageIndex);

// Appends "<identifier><tab><Text>".
void AddClassIDLine(QStringList& List, const QString& Text, quint16 ClassID);
