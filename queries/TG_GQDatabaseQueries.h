#pragma once
// The queries of a project database: the runner behind TGClass_Database::QUERY_Execute, the
// standard queries of a project (all
// objects, one per object type, one per investigation type; a system query that replaces
// a default query by name takes its place) with the project's stored queries, and the
// queries a project gets for an object type newly installed. InstallDatabaseQueryHooks
// sets them (RegisterQueryClasses calls it); ResetDatabaseQueryHooks takes them away.
#include <QString>

class TGClass_Database;
class TGClass_PrjDefItems;

void AddObjectTypeQuery(TGClass_Database& ADatabase, const QString& AObjectTypeDesc, TGClass_PrjDefItems* AItems);
void AddInvTypeQuery(TGClass_Database& ADatabase, const QString& AInvTypeDesc, TGClass_PrjDefItems* AItems);
void BuildStandardQueries(TGClass_Database& ADatabase, TGClass_PrjDefItems* AItems);
void InstallDatabaseQueryHooks();
void ResetDatabaseQueryHooks();
