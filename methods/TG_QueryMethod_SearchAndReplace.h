#pragma once
// Search and replace in one field of one table of the result objects of an executed object
// query. An object whose table changed is saved (with history rows) and gets a protocol line
// "(0012)  name"; read-only objects and fields are counted in AReadOnlyC. Created for one call.

#include <QString>
#include <QStringList>

#include "objecttypes/TG_ObjectTypeServices.h"

class TGClass_Database;
class TGClass_GQQuery;

class TGClass_QueryMethod_SearchAndReplace {
 public:
  // The number of replacements saved: replacements that no table change confirms are not
  // counted, as they were not written.
  int Execute(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery, const QString& ATab, const QString& AFieldName,
              const QString& AToSearch, const QString& AToReplace, const TLTO_TabSet& ATabSet, QStringList& AProtokoll,
              int& AReadOnlyC, bool AWithWildCard);
};

// The protocol line of an object with ACount replacements: "(", four digits, ")", two blanks, the name.
QString SearchAndReplaceProtocolLine(int ACount, const QString& AName);
