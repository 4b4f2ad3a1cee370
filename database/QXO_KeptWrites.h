#pragma once
// The row writes that an execute command set keeps prepared on a connection of Qt's MySQL
// driver (MariaDB): one statement per text, the literals of the text (an object's key) bound,
// serves the same write of every object (QXO_CommandSets.cpp); beside them the bound reads of
// named columns (QXO_ReadBoundRows), one statement per text.
#include <QString>
#include <cstddef>
#include <functional>

class TQXODatabase;

// Drops what is kept for ADatabase (its connection opens or closes), the hook as well.
void QXO_DropKeptWrites(const TQXODatabase& ADatabase);
// Drops the bound reads kept for ADatabase (what it runs may change a structure).
void QXO_DropKeptReads(const TQXODatabase& ADatabase);
// The same unless ASQL is one plain row statement (INSERT, UPDATE, DELETE, REPLACE, SELECT)
// or a transaction's statement, which leaves every structure as it is.
void QXO_DropKeptReadsFor(const TQXODatabase& ADatabase, const QString& ASQL);
// The bound reads kept for ADatabase now (tests).
size_t QXO_KeptReadCount(const TQXODatabase& ADatabase);
// The row writes kept for ADatabase now (tests).
size_t QXO_KeptWriteCount(const TQXODatabase& ADatabase);
// Calls AOn with the text of every write statement of an execute command set of ADatabase
// that Qt's driver prepares, until its connection opens or closes (tests).
void QXO_SetOnPrepareWrite(const TQXODatabase& ADatabase, std::function<void(const QString&)> AOn);
