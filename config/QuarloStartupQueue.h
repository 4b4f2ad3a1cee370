#pragma once
// Queuing a method request so that the host takes it: the request joins the queue
// (StartupMethods) and the host that listens is told, so that it starts the method once the
// event that queued it is done.

#include <QtGlobal>
#include <functional>

// Appends the request to StartupMethods and tells the listener.
void QueueStartupMethod(qint32 AMethodIdent, qint32 AMethodParam);
// One listener at a time; AOwner names it so that only its owner takes it away again.
void SetStartupQueueListener(const void* AOwner, std::function<void()> AListener);
void ClearStartupQueueListener(const void* AOwner);
