#pragma once
// The sign table that travels with a line file: the Access database beside it with the line
// file's name and the extension ".MDB", holding a table named like the line file (without
// folder and extension). The table is read whole, by the Access reader, and searched by its
// POLYID. The program installs this opener at its start; a line file without such a database
// falls back to the SQLite companion of the document library.
#include <QString>
#include <memory>

#include "graphics/documents/TG_GraphicUngenerate.h"

// The Access database of ALineFile (its name matched without regard to case): empty when
// there is none.
QString UngenerateSignDatabaseOf(const QString& ALineFile);
// The table of the Access database ADatabaseFile named ATableName. A database or table that
// cannot be read, or a table that lacks a field of the definition, raises EQuarloError 1044
// with the database's name (and the cause or the missing field below it).
std::unique_ptr<IQuarloUngenerateSignTable> OpenUngenerateSignTableAccess(const QString& ADatabaseFile,
                                                                         const QString& ATableName);
// The program's opener: the Access database of the line file, else its SQLite companion;
// nullptr when it has neither.
std::unique_ptr<IQuarloUngenerateSignTable> OpenUngenerateSignTable(const QString& ALineFile);
// Installs OpenUngenerateSignTable as the opener of the line-file import.
void InstallUngenerateSignTableOpener();
