// The measurement data types of a project database in its system tables.
#include "project/TG_Database.h"

void TGClass_Database::MEASUREMENTS_LoadSystemData() {}
