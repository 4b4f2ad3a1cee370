#pragma once
// Renews the display names of the entries of an object group from the database: each
// location takes the long name of its registry row (and its full object identifier), each
// measuring point the name its registry gives it. Only the query in hand changes; the names
// reach the database when the group is saved. Created for one call.

class TGClass_Database;
class TGClass_GQQuery;

class TGClass_QueryMethod_RefeshGroupObjectNames {
 public:
  // True when at least one name changed. A query that is not a group, or a group without
  // entries, changes nothing and answers false. Cancel in the progress window stops after
  // the current entry; an entry whose object is gone raises its error (2025 for a location)
  // and the names renewed before it stay renewed.
  bool Execute(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery);
};
