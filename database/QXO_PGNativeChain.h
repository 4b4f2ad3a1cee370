#pragma once
// A step of a COPY chain (see TQXOPGNative::CopyBegin) over the client library's handle of
// a connection of Qt's PostgreSQL driver, for the command sets: after CopySendEnd has sent
// the end of a COPY's rows, the caller may go on (bind the next COPY's rows) while the server
// writes them, and then reads the results up to the text's next COPY.
#include <QSqlDatabase>

#include "database/QXO_PGNative.h"

// Reads the results after a COPY's end that CopySendEnd sent: true with ANextWaits where the
// text's next COPY waits for its rows, true without it where the text has ended; false with
// AError when the COPY or a statement after it failed (or the connection is none of Qt's
// PostgreSQL driver).
bool QXO_PGReadToNextCopy(const QSqlDatabase& ADatabase, TQXOPGError& AError, bool& ANextWaits);
