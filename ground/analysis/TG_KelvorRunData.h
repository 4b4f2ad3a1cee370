#pragma once
// What a run of the external calculation program asks of the project database beyond the
// object data access: new result objects in the generator's project with their general data,
// data sequences and dynamic measurement tables, their saving and deletion, and a transaction
// per imported result file. The object data access implements it; tests use an in-memory
// store. Also the run's settings and the notification a run posts when it ends.

#include <QString>
#include <QStringList>
#include <functional>

class TG_Quarlo;
class IKelvorLocationObject;

// One field of a dynamic measurement table.
struct TKelvorDynamicField {
  QString Name;
  QString Type;  // "N" or "C"
  int Length = 0;
  int Decimals = 0;
  QString Format;
  QString LongName;
  QString Unit;
};

// The dynamic measurement data of an analysis result object: its tables of table type 38.
class IKelvorDynamicTables {
 public:
  virtual ~IKelvorDynamicTables() = default;
  virtual void RemoveAllTables() = 0;
  // A new table; answers its index.
  virtual int AddTable(const QString& TabDesc, const QString& DisplayName, int TabType) = 0;
  virtual void AddField(int Table, const TKelvorDynamicField& Field) = 0;
  // A new record; answers its index.
  virtual int AppendRecord(int Table) = 0;
  // False when the table has no field of that name (ignoring case).
  virtual bool SetFieldValue(int Table, int Record, const QString& FieldName, const QString& Value) = 0;
};

// A new object made by the result import. It stays owned by the store.
class IKelvorResultObject {
 public:
  virtual ~IKelvorResultObject() = default;
  virtual qint64 LocID() const = 0;
  // The class data the object type gives the object (nullptr when it has none).
  virtual TG_Quarlo* ClassData() = 0;
  // The general data and tables of the object.
  virtual IKelvorLocationObject* Location() = 0;
  // Loads the data sequences when needed and removes them all.
  virtual void RemoveAllDataSequences() = 0;
  // A new data sequence of that name with one row per line ("depth TAB value" or "value"),
  // stored with the table version of its descriptor, and its parameter description.
  virtual void AddDataSequence(const QString& AName, const QStringList& ARows, const QString& AParamDescription) = 0;
  // The object's type has a table of table type 11 (design profiles).
  virtual bool HasProfileTable() = 0;
  // Rebuilds the summary table of the data-sequence category.
  virtual void UpdateSummaryTable() = 0;
  // The class data of the object's dynamic measurement data table; nullptr when none.
  virtual IKelvorDynamicTables* DynamicMeasurementData() = 0;
  // Marks the class table changed and saves the object.
  virtual void Save() = 0;
};

class IKelvorResultStore {
 public:
  virtual ~IKelvorResultStore() = default;
  // A new object of that object type in the generator's project, loaded.
  virtual IKelvorResultObject* NewObject(const QString& Descriptor) = 0;
  // Deletes the object from the database; the pointer is invalid afterwards.
  virtual void DeleteObject(IKelvorResultObject* AObject) = 0;
  // Starts a transaction; false when the database offers none.
  virtual bool StartTransaction() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
};

// The installed store (not owned); nullptr: results cannot be imported.
void SetKelvorResultStore(IKelvorResultStore* AStore);
IKelvorResultStore* KelvorResultStore();

// Seconds a calculation program may run before it is stopped; 0: no limit. Without a value
// set here (or after setting -1) the core configuration's [Kelvor] RunTimeOut holds, 0 by
// default.
void SetKelvorRunTimeOut(int Seconds);
int KelvorRunTimeOut();

// The code a run posts when it ends (wParam of the application message; lParam 0).
inline constexpr quint32 AM_KelvorRunFinished = 69;
// What posts the notification: the main window installs a poster of the registered
// application message; empty removes it.
void SetKelvorRunNotification(std::function<void(quint32 WParam, qint32 LParam)> APoster);
void PostKelvorRunNotification();
