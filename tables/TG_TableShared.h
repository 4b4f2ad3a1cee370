#pragma once
// Making a table whose structure its owner provides (shared definitions).

#include <QString>

#include "objectmodel/TG_OBJ.h"

class TGClass_Table;

// A new run-time table owned by AOwner that reads its structure of ADescriptor through the
// owner: it carries that descriptor and no structure instance of its own, exactly as a new
// table whose instance is cleared after its descriptor is set, but without making the
// instance first.
TQuarloPtr<TGClass_Table> CreateSharedStructureTable(TG_Quarlo* AOwner, const QString& ADescriptor);
