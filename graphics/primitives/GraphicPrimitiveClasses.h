#pragma once
// Start-up registration of the graphic primitives' persistent classes.

#include <QList>

#include "objectmodel/TG_OBJ.h"

// Runs RegisterObjectModelClasses and attaches every persistent class of the graphic
// primitives to its identifier. Safe to run again.
void RegisterGraphicPrimitiveClasses();

// The classes RegisterGraphicPrimitiveClasses attaches, in its order.
const QList<TG_QuarloClass>& GraphicPrimitiveClasses();
