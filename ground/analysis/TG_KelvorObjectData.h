#pragma once
// What the geotechnical analysis asks of the object data access of the project database:
// reading ground models and foundations as class data, the result rows of the general table
// "LOC_Q1GROOPT" and the removal of objects. The object data access implements it; tests use
// an in-memory double. Without an installed access an analysis object loaded from a database
// installs its own for each operation; one without a database behaves as without database.

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "ground/description/TG_KelvorLocation.h"
#include "objectmodel/TG_OBJ.h"

// One record of an object's data-sequence list (table type 10) with the rows of its
// sequence table.
struct TKelvorDataSequence {
  QString Name;           // field 3: the name, then the unit in square brackets
  bool HasTable = false;  // the object has the sequence table of the record's id (field 2)
  QStringList Depths;     // field 3 of each row of that table, in row order, as stored
  QStringList Values;     // field 4 of each row, as stored
};

// One row of "LOC_Q1GROOPT": an object of the geotechnical module.
struct TKelvorObjectRow {
  qint64 LocID = 0;
  QString ObjectGUID;
  QString ParentGUID;
  // "PRJ_ID": the id of the project the object was stored under (a project takes further
  // ids when one is full); empty: the current project's own id.
  QString ProjectID;
};

class IKelvorObjectData {
 public:
  virtual ~IKelvorObjectData() = default;
  // Copies of the class data of the objects of type Descriptor ("Q1GRGRM", "Q1GRACTN"),
  // ordered by "LONGNAME": only of the current project when OwnProject, only with that
  // "OBJECTOPT" unless 0, only with that "OBJECTGUID" unless empty.
  virtual std::vector<TQuarloPtr<TG_Quarlo>> KELVOR_ReadObjects(const QString& Descriptor, bool OwnProject,
                                                          int ObjectOpt, const QString& ObjectGUID) = 0;
  // A row of "LOC_Q1GROOPT" has that "OBJECTGUID".
  virtual bool KELVOR_HasResultObject(const QString& ObjectGUID) = 0;
  // The rows of "LOC_Q1GROOPT" whose "PARENTGUID" is ParentGUID, under any id of the
  // current project.
  virtual QList<TKelvorObjectRow> KELVOR_ReadChildRows(const QString& ParentGUID) = 0;
  // Deletes the object of that row: its number under its project id.
  virtual void OBJECT_Delete(const TKelvorObjectRow& Row) = 0;
  // The data-sequence list of the object of type Descriptor with that "OBJECTGUID" in any
  // project, the one whose class data KELVOR_ReadObjects(Descriptor, false, 0, ObjectGUID)
  // gives first: one entry per list record in record order. Empty when there is no such
  // object or it has no list. An access that keeps no data sequences gives none.
  virtual QList<TKelvorDataSequence> KELVOR_ReadDataSequences(const QString& Descriptor, const QString& ObjectGUID) {
    Q_UNUSED(Descriptor);
    Q_UNUSED(ObjectGUID);
    return {};
  }
};

// The installed access (not owned); nullptr: none.
void SetKelvorObjectData(IKelvorObjectData* AData);
IKelvorObjectData* KelvorObjectData();

// A GUID in the stored form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case hex
// digits; anything else (a quote, blanks, lower case) is refused before it reaches a query.
bool IsKelvorGuidText(const QString& AGUID);
// Splits a list of GUIDs joined by ",": items trimmed, empty items dropped.
QStringList SplitKelvorGuids(const QString& AGUIDs);

// What the analysis asks of the object that carries it beyond the location fields,
// IKelvorAnalysisOwner, stands beside the location's interface (the location object answers it).
