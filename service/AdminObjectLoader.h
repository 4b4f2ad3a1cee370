#pragma once
// Loads the object replies of the admin port: the stream must hold an object of the class the
// caller expects at its root, and it is read into the caller's object with the class stream
// reader. Anything else is refused with an EQuarloError, so the client aborts the exchange.

#include <QByteArray>

#include "service/QuarloTCPClient.h"
#include "objectmodel/Quarlo.Declare.h"

// The class identifier at the root of a class stream (after the header of a class that has
// one); EQuarloError when the stream does not start with an object record.
quint16 ClassStreamRootClassID(const QByteArray& stream, TG_Quarlo& object);

// Refuses a root of another class than expectedClassID, then loads the stream into object.
// The object is loaded into a fresh copy first and takes the result only when the whole
// stream has loaded, so a refused reply leaves it as it was.
void LoadAdminObjectReply(const QByteArray& stream, quint16 expectedClassID, TG_Quarlo& object);

// A target for TQuarloTCPClient::SendServerCommand that loads into object, whose class must be
// registered. The object must outlive the call.
TAdminObjectTarget AdminObjectTarget(TG_Quarlo& object);
