#pragma once
// Whole objects copied into a project of another database as sets of rows: per batch of
// objects one read of every table of the object type in the source (all objects of the batch
// in one statement) and one write of it in the destination (one prepared insert whose rows
// are those of all objects of the batch), the object numbers renumbered by a mapping of the
// batch. The rows are those the store of each loaded object writes (registry row, tables,
// history rows, class data), without loading the objects: the copy reads the rows into the
// same records and writes them by the same commands the object's store builds.
//
// Only object types whose rows need no conversion take this path (CanCopy): the destination
// holds the type in the same structure (the same tables of the same fields), no field is a
// formula, and the type has no table that the store writes by other rules (data sequences,
// samples, well filters, geometry, links, blobs outside the class data). Everything else, and
// every copy within one database (new GUIDs), goes object by object.
//
// The copy runs inside the destination's open transaction (the caller's): a failure raises
// and leaves the rows written to the caller's rollback, so that no half object stays.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "objectmodel/TG_OBJ.h"

class TGClass_Database;
class TGClass_FieldDefs;
class TGClass_Record;
class TGClass_Table;

// The registry row of an object as the object's store writes it: a table of the registry's
// fields that the registry's system structure (with its extension) names, no record yet.
TQuarloPtr<TGClass_Table> LocationRegistryTable(TGClass_Database& ADatabase);
// The values of one registry row; General gives a general-data field's text (empty: none).
struct TLocationRegistryValues {
  QString ProjectID;
  qint32 ObjectID = 0;
  QString ObjectType, INVID;
  qint32 Options = 0;
  QString CreateDate, ProjectGUID;
  std::function<QString(const QString&)> General;
};
void SetLocationRegistryValues(TGClass_Record& ARecord, const TGClass_FieldDefs& AFields,
                               const TLocationRegistryValues& AValues);

class TObjectSetCopy {
 public:
  TObjectSetCopy(TGClass_Database& ASource, TGClass_Database& ADestination);

  // True when the objects of the type may be copied as rows; otherwise AReason (when given)
  // names what needs the object's own store. The type's definitions must be prepared in the
  // destination (OBJECT_PrepareLinkedObjectTypes).
  bool CanCopy(const QString& AObjectType, QString* AReason = nullptr) const;

  struct TObject {
    QString ProjectID;         // in the source
    qint32 ObjectID = 0;       // in the source
    qint32 NewObjectID = 0;    // in the destination project
  };
  // Copies the rows of the objects (all of type AObjectType, each number free in the
  // destination project) into ADestinationProjectID; the destination's transaction must be
  // open. The objects' registry rows get the destination project's GUID and today's date.
  void Copy(const QString& AObjectType, const QString& ADestinationProjectID, const QList<TObject>& AObjects);

  // Whether the copies of this process use sets at all (on by default; the per-object path
  // alone when off, for comparisons).
  static bool Enabled();
  static void SetEnabled(bool AEnabled);
  // The objects of one set (the reads and writes of a batch of the copies).
  static constexpr int kObjectsPerSet = 500;

 private:
  TGClass_Database& FSource;
  TGClass_Database& FDestination;
};

// A measurement copy that takes the measurements of a whole set at once (the measurement
// data access's own; a test's double, without it, is called object by object). False, with
// nothing written, where the set's objects must go one by one
// (TGClass_DBData_Measurements::COMPLEX_CopySetMeasurements).
class IObjectSetMeasurementsCopy {
 public:
  virtual ~IObjectSetMeasurementsCopy() = default;
  virtual bool COMPLEX_CopySetMeasurements(TGClass_Database& ASource, TGClass_Database& ADestination,
                                           const QString& AObjectType, const QString& ASourceProjectID,
                                           const QString& ADestinationProjectID,
                                           const QList<QPair<qint32, qint32>>& AObjects, quint32 AOptions) = 0;
};

// The objects of a run taken in batches of TObjectSetCopy: an object whose type goes as
// rows waits in the batch (of one type, in the run's order), any other object is copied on
// its own by the caller after the batch before it was written. Each batch is written in a nested level of
// the destination's transaction; where its statements fail (or the numbers or project do not
// allow a set), the level is rolled back and the batch's objects go one by one through
// ACopyOne, with the messages and results of that path. After the rows, each object's
// measurements go through the installed measurement copy, as the object's own copy sends
// them: the measurements of the whole set at once where the installed copy can
// (IObjectSetMeasurementsCopy), else object by object. The destination's transaction must be open.
class TObjectSetBatches {
 public:
  using TCopyOne = std::function<void(const QString& AProjectID, qint32 AObjectID)>;
  TObjectSetBatches(TGClass_Database& ASource, TGClass_Database& ADestination, const QString& ADestinationProjectID,
                    quint32 AAddOptions, const QStringList& ASourceObjectTypes, TCopyOne ACopyOne,
                    int ABatchSize = TObjectSetCopy::kObjectsPerSet);
  // Takes the object (of type AObjectType) into the batch (the batch of another type written
  // first); false when it must be copied on its own, after the caller wrote the batch before
  // it (Flush). ADisplayName names it in a failure.
  bool Add(const QString& AObjectType, const QString& AProjectID, qint32 AObjectID,
           const QString& ADisplayName = QString());
  // Writes the batch taken so far; the destination numbers of its objects in AWritten when
  // given (source project, source number, destination number), in order.
  void Flush(QList<TObjectSetCopy::TObject>* AWritten = nullptr);
  // The objects written as sets so far; the type of the objects waiting (none: empty).
  int SetObjects() const { return FSetObjects; }
  QString WaitingType() const { return FObjects.isEmpty() ? QString() : FType; }

 private:
  bool TypeGoesAsRows(const QString& AObjectType, const QString& AProjectID);
  void OneByOne(QList<TObjectSetCopy::TObject>* AWritten);
  bool MeasurementsAsSet(const QList<TObjectSetCopy::TObject>& AObjects);

  TObjectSetCopy FCopy;
  TGClass_Database& FSource;
  TGClass_Database& FDestination;
  QString FDestinationProjectID;
  quint32 FOptions;
  QStringList FSourceObjectTypes;
  TCopyOne FCopyOne;
  int FBatchSize;
  QHash<QString, bool> FTypes;
  QString FType;
  QList<TObjectSetCopy::TObject> FObjects;
  QStringList FNames;
  int FSetObjects = 0;
};
