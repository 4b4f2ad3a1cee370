#include "service/TG_HTTP_RequestHistory.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <cmath>
#include <limits>

#include "base/Clock.h"
#include "objectmodel/Quarlo.CollectionOptions.h"

namespace {
constexpr double MsPerDay = 86400000.0;

// Milliseconds since the epoch, to the nearest one. Before the epoch the whole days count
// backward while the fraction is a positive time of day.
double EpochMs(TDateTime value) {
  const double days = std::trunc(value);
  return days * MsPerDay + std::round(std::fabs(value - days) * MsPerDay);
}
}  // namespace

// ---------------------------------------------------------------------------------------

void TGClass_HTTP_RequestHistoryItem::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FRunning = true;
}

void TGClass_HTTP_RequestHistoryItem::AfterTGLoad() {
  TG_Quarlo::AfterTGLoad();
  // A stored request with a finish time has ended.
  FRunning = FinishTime() == 0;
}

void TGClass_HTTP_RequestHistoryItem::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* source = QuarloDynCast<TGClass_HTTP_RequestHistoryItem>(Source)) FRunning = source->FRunning;
}

void TGClass_HTTP_RequestHistoryItem::SetFinishTime(TDateTime v) {
  SetPVTDateTime(3, v);
  FRunning = false;
}

qint32 TGClass_HTTP_RequestHistoryItem::Duration() const {
  const TDateTime start = StartTime();
  const TDateTime finish = FinishTime();
  if (!std::isfinite(start) || !std::isfinite(finish)) return 0;
  // Compared as instants: before the epoch the raw values are not in time order.
  const double ms = EpochMs(finish) - EpochMs(start);
  if (ms <= 0) return 0;
  if (ms >= double(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
  return qint32(ms);
}

// ---------------------------------------------------------------------------------------

QList<TGClass_HTTP_RequestHistoryItem*> TGClass_HTTP_RequestHistoryItems::HistoryItems() const { return ItemsOf<TGClass_HTTP_RequestHistoryItem>(this).ToList(); }

TGClass_HTTP_RequestHistoryItem* TGClass_HTTP_RequestHistoryItems::AddItem() {
  return AddItemOf<TGClass_HTTP_RequestHistoryItem>(this);
}

// ---------------------------------------------------------------------------------------

void TGClass_HTTP_RequestHistory::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FTransmitted = false;
}

void TGClass_HTTP_RequestHistory::SetTransmitted(bool AValue) {
  if (AValue)
    if (TGClass_HTTP_RequestHistoryItems* items = HTTP_RequestHistoryItems())
      for (TGClass_HTTP_RequestHistoryItem* item : items->HistoryItems())
        if (!item->Running()) items->FreeI(item);
  FTransmitted = AValue;
}
