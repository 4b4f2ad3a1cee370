#pragma once
// The HTTP requests of the service ("GET_RequestHistory"): one item per request with its start
// and finish times. Marking the history transmitted drops the finished requests that were
// sent and keeps the running ones, so a long request is sent again until it has finished.

#include <QList>

#include "objectmodel/TG_OBJ.h"

class TGClass_HTTP_RequestHistoryItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_RequestHistoryItem, TG_Quarlo)
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void AfterTGLoad() override;
  void AssignRuntime(TG_Quarlo* Source) override;

  QString RequestName() const { return GetPVString(1); }
  void SetRequestName(const QString& v) { SetPVString(1, v); }
  TDateTime StartTime() const { return GetPVTDateTime(2); }
  void SetStartTime(TDateTime v) { SetPVTDateTime(2, v); }
  TDateTime FinishTime() const { return GetPVTDateTime(3); }
  // Also ends the request (Running becomes false).
  void SetFinishTime(TDateTime v);
  QString ParamInfo() const { return GetPVString(4); }
  void SetParamInfo(const QString& v) { SetPVString(4, v); }
  qint32 HashCode() const { return GetPVInt32(5); }
  void SetHashCode(qint32 v) { SetPVInt32(5, v); }

  bool Running() const { return FRunning; }
  // Whole milliseconds from StartTime to FinishTime; 0 while FinishTime is earlier (a request
  // not finished yet has FinishTime 0). A span beyond the 32-bit range gives its largest value.
  qint32 Duration() const;

 protected:
  TGClass_HTTP_RequestHistoryItem() = default;

 private:
  bool FRunning = true;  // not stored
};

class TGClass_HTTP_RequestHistoryItems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_RequestHistoryItems, TG_Quarlo)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_HTTP_RequestHistoryItem*> HistoryItems() const;
  TGClass_HTTP_RequestHistoryItem* AddItem();

 protected:
  TGClass_HTTP_RequestHistoryItems() = default;
};

class TGClass_HTTP_RequestHistory : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_RequestHistory, TG_Quarlo)
 public:
  void InitProperties() override;
  void InitRuntime() override;

  // Child 1: the requests, oldest first.
  TGClass_HTTP_RequestHistoryItems* HTTP_RequestHistoryItems() const;

  bool Transmitted() const { return FTransmitted; }
  // True first frees every item that is no longer running, keeping the running ones in
  // their order; False only stores the flag.
  void SetTransmitted(bool AValue);

 protected:
  TGClass_HTTP_RequestHistory() = default;

 private:
  bool FTransmitted = false;  // not stored
};
