#pragma once
// The class table of the query model: run once at start-up with the other class tables.
#include <QList>

#include "objectmodel/Quarlo.ClassRegistration.h"

const QList<TQuarloClassRow>& QueryClassTable();
void RegisterQueryClasses();
