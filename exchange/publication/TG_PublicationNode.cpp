#include "exchange/publication/TG_PublicationNode.h"

#include "config/QuarloMethods.h"
#include "config/QuarloStartupQueue.h"

// The pending requests are the program's queue of method requests (StartupMethods).
void QueuePendingMethodRequest(qint32 AMethodID, qint32 AParameter) { QueueStartupMethod(AMethodID, AParameter); }

QList<TPendingMethodRequest> TakePendingMethodRequests() {
  QList<TPendingMethodRequest> out;
  for (const TQ3_StartupMethod& m : StartupMethods().TakeAll()) out.append({m.MethodIdent, m.MethodParam});
  return out;
}
