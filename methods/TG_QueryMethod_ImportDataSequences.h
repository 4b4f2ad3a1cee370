#pragma once
// The database work of the data-sequence file import: one new object per file, read through
// an import filter, stored and listed in a group query; or the files assigned to the objects
// of an executed query by a general-data field, imported into them (with a filter) and the
// assignment written as a protocol. Created for one call.

#include <QString>
#include <QStringList>

class TGClass_Database;
class TGClass_DataSeqImportFilter;
class TGClass_GQQuery;

class TGClass_QueryMethod_ImportDataSequences {
 public:
  // One object per file (its name the file's name without folder and extension, at most 40
  // characters, in "LONGNAME" and "SHORTNAME"), each stored in its own transaction and put
  // into AResultGroup once. An empty ADestinationProjectID prepares the database's structure
  // first; the project the first store returns takes the following files. A file that
  // fails to read ends the run; the objects stored before stay. Returns the objects stored.
  int ExecuteImportNewObjects(TGClass_Database& ADatabase, TGClass_GQQuery* AResultGroup, const QStringList& AFiles,
                              const QString& ADestinationProjectID, const QString& AObjectTypeDesc,
                              TGClass_DataSeqImportFilter& ADataSeqImportFilter);
  // Each result object of AGQQuery gets the first file whose name without folder and
  // extension equals its field AObjectLinkFieldName (ignoring case); with a filter the file
  // is imported into the object and the object saved, without one nothing is written. The
  // protocol (found, not found, unlinked files) is appended when the run ends without error.
  // Returns the objects updated.
  int ExecuteUpdateObjects(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery, const QStringList& AFiles,
                           TGClass_DataSeqImportFilter* ADataSeqImportFilter, QStringList& AProtokoll,
                           const QString& AObjectLinkFieldName);
};
