#include "exchange/publication/TG_PublicationNode.h"

namespace {
QList<TPendingMethodRequest>& PendingRequests() {
  static QList<TPendingMethodRequest> list;
  return list;
}
}  // namespace

void QueuePendingMethodRequest(qint32 AMethodID, qint32 AParameter) {
  PendingRequests().append({AMethodID, AParameter});
}

QList<TPendingMethodRequest> TakePendingMethodRequests() {
  QList<TPendingMethodRequest> out;
  out.swap(PendingRequests());
  return out;
}
