#pragma once
// The HTTP requests of the service ("GET_RequestHistory"): one item per request with its start
// and finish times. Marking the history transmitted drops the finished requests that were
// sent and keeps the running ones, so a long request is sent again until it has finished.

#include <QList>

#include "base/Clock.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_HTTP_RequestHistoryItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_RequestHistoryItem, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, RequestName),
                    (DateTime, 2, StartTime, Now()),
                    (GetOnly(DateTime), 3, FinishTime),
                    (String, 4, ParamInfo),
                    (Int32, 5, HashCode))
 public:
  void InitRuntime() override;
  void AfterTGLoad() override;
  void AssignRuntime(TG_Quarlo* Source) override;

  // Also ends the request (Running becomes false).
  void SetFinishTime(TDateTime v);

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
  QUARLO_PROPERTIES((Items, TGClass_HTTP_RequestHistoryItem, tcfb_allbuttons))
 public:
  QList<TGClass_HTTP_RequestHistoryItem*> HistoryItems() const;
  TGClass_HTTP_RequestHistoryItem* AddItem();

 protected:
  TGClass_HTTP_RequestHistoryItems() = default;
};

class TGClass_HTTP_RequestHistory : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_RequestHistory, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, HTTP_RequestHistoryItems, TGClass_HTTP_RequestHistoryItems))
 public:
  void InitRuntime() override;

  // Child 1: the requests, oldest first.

  bool Transmitted() const { return FTransmitted; }
  // True first frees every item that is no longer running, keeping the running ones in
  // their order; False only stores the flag.
  void SetTransmitted(bool AValue);

 protected:
  TGClass_HTTP_RequestHistory() = default;

 private:
  bool FTransmitted = false;  // not stored
};
