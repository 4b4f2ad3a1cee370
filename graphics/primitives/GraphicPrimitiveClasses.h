#pragma once
// Start-up registration of the graphic primitives' persistent classes.

#include <QList>

#include "objectmodel/Quarlo.ClassRegistration.h"

// Runs RegisterObjectModelClasses, then the class table of the graphic primitives. Safe to run again.
void RegisterGraphicPrimitiveClasses();

// The class table of the graphic primitives, and its classes in order.
const QList<TQuarloClassRow>& GraphicPrimitiveClassTable();
const QList<TG_QuarloClass>& GraphicPrimitiveClasses();
