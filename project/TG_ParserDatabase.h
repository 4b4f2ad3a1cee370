#pragma once
// A project database as the macro parser reads it: the parameters of its configuration by
// name and stored paths with the root folder macro expanded.
#include <QString>

#include "tables/TG_Interfaces.h"

class TGClass_Database;

class TParserDatabase : public IQuarloParserDatabase {
 public:
  // ADatabase is not owned and outlives the adapter.
  explicit TParserDatabase(TGClass_Database& ADatabase) : FDatabase(ADatabase) {}

  // The database's configuration parameter of that name (its "Name=Value" entries, without
  // the connection entries the settings keep apart); the namespace only tells the callers
  // apart, every one reads the same entries. Empty when there is none.
  QString ParserConfigurationParameter(const QString& ANamespace, const QString& AName) override;
  // APath with the program's root folder macro replaced.
  QString ParserReplaceRootMacro(const QString& APath) override;

 private:
  TGClass_Database& FDatabase;
};
