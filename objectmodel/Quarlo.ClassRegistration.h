#pragma once
// The object model's one start-up routine for its classes: the identifier tables, the
// classes registered by their own units, and the records of every class built here.

#include <QList>

#include "objectmodel/TG_OBJ.h"

// Registers the rows of both identifier tables, the grid view and document record classes,
// and attaches every persistent class of the object model that the tables name. Run it once
// at start-up, before anything is loaded; running it again changes nothing.
void RegisterObjectModelClasses();

// The classes RegisterObjectModelClasses attaches, in its order.
const QList<TG_QuarloClass>& ObjectModelClasses();
