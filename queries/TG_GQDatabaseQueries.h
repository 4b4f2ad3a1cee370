#pragma once
// The queries of a project database: the runner behind TGClass_Database::QUERY_Execute, the
// standard queries of a project (all
// objects, one per object type, one per investigation type; a system query that replaces
// a default query by name takes its place) with the project's stored queries, and the
// queries a project gets for an object type newly installed. InstallDatabaseQueryHooks
// sets them (RegisterQueryClasses calls it); ResetDatabaseQueryHooks takes them away.
#include <QString>

#include "queries/TG_GQSingleQuery.h"

class TGClass_Database;
class TGClass_PrjDefItem;
class TGClass_PrjDefItems;
class TGClass_GQQuery;
class TGClass_GQSystemQuery;

// The object manager's queries (the database navigation tree asks these).
// A result-type set: bit 0 locations, bit 1 measuring points.
using TGQ_QueryResultTypes = quint8;
// The database node gets a node of database queries: it has object types.
bool QUERY_AddQOMDatabaseQueries(const TGClass_Database& ADatabase);
// A system-execute query for nodes of that kind whose conditions hold on the database.
bool QUERY_IsNodeQuery(TGClass_Database& ADatabase, TGClass_GQQuery* AQuery, TGQ_QueryParentNodeType ANodeType);
bool QUERY_HasNodeQueries(TGClass_Database& ADatabase, TGQ_QueryParentNodeType ANodeType);
// AQuery belongs under such a node: its result type is in the set, it is a node query, and
// under a location or measuring point its "LOCTYPE" node conditions allow ACondition.
bool QUERY_CanAddQueryToQOM(TGClass_Database& ADatabase, TGClass_GQQuery* AQuery, TGQ_QueryParentNodeType ANodeType,
                            TGQ_QueryResultTypes AResultTypes, const QString& ACondition);
// The first usable system query that replaces the default query named AName (its default
// name may be a message number) under a project's queries; its name, when a message
// number, becomes that message's text. nullptr when none.
TGClass_GQSystemQuery* QUERY_FindReplaceDefaultQuery(TGClass_Database& ADatabase, TGQ_QueryResultTypes AResultTypes,
                                                     const QString& AName);
// Adds the location to the group's result once (its project made available); false when
// the group holds it already.
bool QUERY_CheckAddGroupLocationObject(TGClass_Database& ADatabase, TGClass_GQQuery* AQuery, const QString& AProjectID,
                                       qint32 AObjectID, const QString& AName);
// The node text of a definition, in the user-interface language for the standard queries.
QString QUERY_GetQOMName(TGClass_Database& ADatabase, const TGClass_PrjDefItem* AItem);

// The standard queries of a project (the database's settings "HideLocationTypes",
// "HideMesPointTypes" and the user's "QShowLocationTypes" / "QShowMesPointTypes" hide the
// type queries; the "HideEmpty" settings mark them shown only with results).
void AddObjectTypeQuery(TGClass_Database& ADatabase, const QString& AObjectTypeDesc, TGClass_PrjDefItems* AItems);
void AddInvTypeQuery(TGClass_Database& ADatabase, const QString& AInvTypeDesc, TGClass_PrjDefItems* AItems);
void BuildStandardQueries(TGClass_Database& ADatabase, TGClass_PrjDefItems* AItems);
void InstallDatabaseQueryHooks();
void ResetDatabaseQueryHooks();
