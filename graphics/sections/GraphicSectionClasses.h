#pragma once
// The class table of the cross-sections: the line of section, the section parameters, the
// section objects, the scenes and their parameter objects.
#include <QList>

#include "objectmodel/Quarlo.ClassRegistration.h"

const QList<TQuarloClassRow>& GraphicSectionClassTable();
// Registers the column and report classes, then these.
void RegisterGraphicSectionClasses();
// The keys of the scenes' property frames; they carry no identifier and are attached by
// name only.
QList<TG_QuarloClass> GraphicSectionFrameKeyClasses();
