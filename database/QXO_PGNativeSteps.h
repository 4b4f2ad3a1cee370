#pragma once
// Steps over the client library's handle of a connection of Qt's PostgreSQL driver, beside
// TQXOPGNative (kept apart so that only their few callers include them):
// - the steps of a COPY chain (see TQXOPGNative::CopyBegin), for the command sets, so that the
//   caller binds a COPY's rows while the server works: the chain's text is sent, and the
//   results up to its first COPY read, in two steps; after CopySendEnd has sent the end of a
//   COPY's rows, the results up to the text's next COPY are read on their own;
// - one round trip of several statements that ends with a value read.
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "database/QXO_PGNative.h"

// Sends AStatements (several statements in one text) without waiting: false with AError when
// they could not be sent. QXO_PGReadToFirstCopy then reads up to their first COPY: true when
// the server waits for its rows; ADone the statements that completed before it; false with
// AError when the text failed before it (the server runs none of its later statements).
bool QXO_PGSendStatements(const QSqlDatabase& ADatabase, const QString& AStatements, TQXOPGError& AError);
bool QXO_PGReadToFirstCopy(const QSqlDatabase& ADatabase, TQXOPGError& AError, int& ADone);

// Reads the results after a COPY's end that CopySendEnd sent: true with ANextWaits where the
// text's next COPY waits for its rows, true without it where the text has ended; false with
// AError when the COPY or a statement after it failed (or the connection is none of Qt's
// PostgreSQL driver).
bool QXO_PGReadToNextCopy(const QSqlDatabase& ADatabase, TQXOPGError& AError, bool& ANextWaits);

// Runs AStatements (several statements in one text, no parameters) and waits for them; AValue
// is the first column of the last statement's first row as text (none where it is NULL or the
// statement gave no row). False with AError on the first failure (the server runs none of the
// later statements) or when the connection is none of Qt's PostgreSQL driver.
bool QXO_PGExecuteReadValue(const QSqlDatabase& ADatabase, const QByteArray& AStatements,
                            std::optional<QString>& AValue, TQXOPGError& AError);
