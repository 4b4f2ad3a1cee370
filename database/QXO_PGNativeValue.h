#pragma once
// One round trip of several statements that ends with a value read, over the client
// library's handle of a connection of Qt's PostgreSQL driver.
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "database/QXO_PGNative.h"

// Runs AStatements (several statements in one text, no parameters) and waits for them; AValue
// is the first column of the last statement's first row as text (none where it is NULL or the
// statement gave no row). False with AError on the first failure (the server runs none of the
// later statements) or when the connection is none of Qt's PostgreSQL driver.
bool QXO_PGExecuteReadValue(const QSqlDatabase& ADatabase, const QByteArray& AStatements,
                            std::optional<QString>& AValue, TQXOPGError& AError);
