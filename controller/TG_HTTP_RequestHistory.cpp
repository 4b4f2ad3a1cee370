#include "controller/TG_HTTP_RequestHistory.h"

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

void TGClass_HTTP_RequestHistoryItem::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyString>(1);
  if (InitProperty<TG_PropertyDateTime>(2)) SetPVTDateTime(2, Now());
  InitProperty<TG_PropertyDateTime>(3);
  InitProperty<TG_PropertyString>(4);
  InitProperty<TG_PropertyInt32>(5);
}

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
  if (Source && Source->InheritsFrom(StaticClass()))
    FRunning = static_cast<TGClass_HTTP_RequestHistoryItem*>(Source)->FRunning;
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

void TGClass_HTTP_RequestHistoryItems::InitProperties() {
  TG_Quarlo::InitProperties();
  LoadClassCollection(TGClass_HTTP_RequestHistoryItem::StaticClass());
}

void TGClass_HTTP_RequestHistoryItems::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.CollectionClass = TGClass_HTTP_RequestHistoryItem::StaticClass();
}

QList<TGClass_HTTP_RequestHistoryItem*> TGClass_HTTP_RequestHistoryItems::HistoryItems() const {
  QList<TGClass_HTTP_RequestHistoryItem*> items;
  for (TG_Object* item : Items())
    if (TG_Quarlo* q = item->AsQuarlo(); q && q->InheritsFrom(TGClass_HTTP_RequestHistoryItem::StaticClass()))
      items.append(static_cast<TGClass_HTTP_RequestHistoryItem*>(q));
  return items;
}

TGClass_HTTP_RequestHistoryItem* TGClass_HTTP_RequestHistoryItems::AddItem() {
  return static_cast<TGClass_HTTP_RequestHistoryItem*>(
      AddClassToCollection(TGClass_HTTP_RequestHistoryItem::StaticClass()));
}

// ---------------------------------------------------------------------------------------

void TGClass_HTTP_RequestHistory::InitProperties() {
  TG_Quarlo::InitProperties();
  InitQuarloClass(TGClass_HTTP_RequestHistoryItems::StaticClass(), 1);
}

void TGClass_HTTP_RequestHistory::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FTransmitted = false;
}

TGClass_HTTP_RequestHistoryItems* TGClass_HTTP_RequestHistory::HTTP_RequestHistoryItems() const {
  TG_Quarlo* child = GetChildObject(1);
  if (!child || !child->InheritsFrom(TGClass_HTTP_RequestHistoryItems::StaticClass())) return nullptr;
  return static_cast<TGClass_HTTP_RequestHistoryItems*>(child);
}

void TGClass_HTTP_RequestHistory::SetTransmitted(bool AValue) {
  if (AValue)
    if (TGClass_HTTP_RequestHistoryItems* items = HTTP_RequestHistoryItems())
      for (TGClass_HTTP_RequestHistoryItem* item : items->HistoryItems())
        if (!item->Running()) items->FreeI(item);
  FTransmitted = AValue;
}
