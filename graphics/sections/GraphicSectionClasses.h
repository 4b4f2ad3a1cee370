#pragma once
// The class table of the cross-sections: the line of section and the section parameters.
#include <QList>

#include "objectmodel/Quarlo.ClassRegistration.h"

const QList<TQuarloClassRow>& GraphicSectionClassTable();
// Registers the graphic pages' classes, then these.
void RegisterGraphicSectionClasses();
