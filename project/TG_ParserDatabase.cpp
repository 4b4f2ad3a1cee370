/*
 * Answers the macro parser from a project database: a parameter name goes through the database
 * link to its settings, a path to ReplaceRootMacro. A blank name, missing link or missing settings
 * gives an empty text.
 */
#include "project/TG_ParserDatabase.h"

#include "base/Quarlo.IOUtils.h"
#include "database/QXO_BASE.h"
#include "database/TG_DatabaseSettings.h"
#include "project/TG_Database.h"

QString TParserDatabase::ParserConfigurationParameter(const QString& ANamespace, const QString& AName) {
  (void)ANamespace;
  if (AName.trimmed().isEmpty()) return {};
  const TQXOBASDatabase* link = FDatabase.QXODatabase();
  TGClass_DatabaseSettings* settings = link ? link->DatabaseSettings() : nullptr;
  return settings ? settings->ConfigParam(AName) : QString();
}

QString TParserDatabase::ParserReplaceRootMacro(const QString& APath) { return ReplaceRootMacro(APath); }
