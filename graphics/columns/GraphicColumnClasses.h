#pragma once
// The class table of the borehole column elements: the borehole log and its parameters.
#include <QList>

#include "objectmodel/Quarlo.ClassRegistration.h"

const QList<TQuarloClassRow>& GraphicColumnClassTable();
// Registers the element, ground-description, query and object-data classes, then these.
void RegisterGraphicColumnClasses();
