#pragma once
// The host commands the method forms of this library give the main form: posted, or sent at
// once where the host must act before the method goes on (code 5 before an object is
// deleted). An observer (a test seam) sees every command as it is given.

#include <QtGlobal>
#include <functional>

inline constexpr quint32 HCM_BeforeObjectDelete = 5;  // sent synchronously, lParam 0

using THostCommandObserver = std::function<void(quint32 ACode, qint32 AParam, bool ASynchronous)>;
THostCommandObserver& HostCommandObserver();

void PostHostCommand(quint32 ACode, qint32 AParam);
void SendHostCommand(quint32 ACode, qint32 AParam);
