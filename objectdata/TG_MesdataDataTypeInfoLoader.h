#pragma once
// The interval-statistics loader of the loaded data of one data type: it reads how many
// samples the measuring points hold and over which dates, chooses the date range a load may
// take within the record limit, and then counts the samples of each ruler interval in steps
// that keep the user interface responsive.
//
// Every step runs on the user-interface thread. One single-shot timer owned by the loader
// starts the next step; a step claims the progress window for its length, reads one batch of
// intervals and hands them to the data-type info. Cancel stops a pending timer at once and,
// when called while a step runs (from an event the step's reads let through), lets that step
// finish; no further step starts. Freeing the loader stops both first.

#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

#include "measurements/TG_MesdataDataTypeInfo.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"


class TGClass_Database;
class TGClass_MeasurementDataType;

// The load options that select a step's read; also passed as the options of the ID condition.
constexpr quint8 mlopt_GetStatParams = 1u << 4;
constexpr quint8 mlopt_CountTimeRange = 1u << 5;
constexpr quint8 mlopt_LoadTimeInterval = 1u << 6;

// The reads of the loader, each for one batch of at most 100 INVIDs of the data type.
class IMesdataIntervalReads {
 public:
  virtual ~IMesdataIntervalReads() = default;
  // Count, first and last sample date; False when the batch has no sample.
  virtual bool ReadStatistics(const QStringList& ABatch, qint32& ACount, TDateTime& AMinDate, TDateTime& AMaxDate) = 0;
  // The number of samples dated in [AMinDate, AMaxDate).
  virtual qint32 CountTimeRange(const QStringList& ABatch, TDateTime AMinDate, TDateTime AMaxDate) = 0;
  // Appends the time stamps of the samples dated in [AMinDate, AMaxDate).
  virtual void ReadIntervalDates(const QStringList& ABatch, TDateTime AMinDate, TDateTime AMaxDate,
                                 std::vector<TDateTime>& ADates) = 0;
  // Around a background step: no busy cursor and no SQL log (ASuspend), then back again.
  virtual void SuspendForBackground(bool ASuspend) { Q_UNUSED(ASuspend); }
};

// The reads on the project database: aggregate SELECTs on the sample registry, IDs as the
// database's ID condition, dates bound as parameters.
class TMesdataIntervalDatabaseReads : public IMesdataIntervalReads {
 public:
  TMesdataIntervalDatabaseReads(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType);
  bool ReadStatistics(const QStringList& ABatch, qint32& ACount, TDateTime& AMinDate, TDateTime& AMaxDate) override;
  qint32 CountTimeRange(const QStringList& ABatch, TDateTime AMinDate, TDateTime AMaxDate) override;
  void ReadIntervalDates(const QStringList& ABatch, TDateTime AMinDate, TDateTime AMaxDate,
                         std::vector<TDateTime>& ADates) override;
  void SuspendForBackground(bool ASuspend) override;

 private:
  bool HasRegistryFields(bool AWithTime) const;
  TGClass_Database& FDatabase;
  const TGClass_MeasurementDataType& FDataType;
  bool FCursorWasShown = true;
  bool FLogWasOn = false;
};

class TGClass_MesdataDataTypeInfoLoader : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesdataDataTypeInfoLoader, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, DataTypeInfo, TGClass_MesdataDataTypeInfo))
 public:
  static constexpr int BatchSize = 100;

  TGClass_MeasurementDataType* DataType() const { return FDataType; }
  void SetDataType(TGClass_MeasurementDataType* Value) { FDataType = Value; }
  TGClass_Database* Database() const { return FDatabase; }
  void SetDatabase(TGClass_Database* Value) { FDatabase = Value; }
  // The reads; without one set, the database's reads are made on first use.
  void SetReads(std::shared_ptr<IMesdataIntervalReads> Value) { FReads = std::move(Value); }
  // The delay before each step (200 ms).
  void SetStepDelay(int AMilliseconds) { FStepDelay = AMilliseconds; }

  void Initalize();
  bool CheckAssignLastUserRulerInterval(TDateTime AMinDate, TDateTime AMaxDate, bool AMaxDateSet);
  void ReadInfos();
  void Cancel();
  bool InCancel() const { return FInCancel; }
  bool StepPending() const;
  bool StepRunning() const { return FStepRunning; }
  // The error of the last background step that failed (empty when none failed).
  QString LastStepError() const { return FLastStepError; }

  void FreeRuntime() override;

 protected:
  TGClass_MesdataDataTypeInfoLoader() = default;

 private:
  void LoadIDBatches(quint8 AMode);
  void TimerFired();
  void IntervalLoadStep();
  void StopTimer();
  IMesdataIntervalReads& Reads();

  TGClass_MeasurementDataType* FDataType = nullptr;
  TGClass_Database* FDatabase = nullptr;
  std::shared_ptr<IMesdataIntervalReads> FReads;
  std::unique_ptr<QTimer> FLoaderTimer;
  int FStepDelay = 200;
  bool FInCancel = false;
  bool FStepRunning = false;
  QString FLastStepError;
};
