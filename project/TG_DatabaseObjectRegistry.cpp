// The object registry of a project database and its projects.
#include "project/TG_Database.h"

bool TGClass_Database::OBJECT_CheckDataSequences(TStringList& AErrorList) {
  AErrorList.Clear();
  return true;
}
