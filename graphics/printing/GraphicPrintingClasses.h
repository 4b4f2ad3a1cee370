#pragma once
// The persistent classes of the printing library: the cross-section export and its options,
// and the query-view layout tree.
#include <QList>

#include "objectmodel/Quarlo.ClassRegistration.h"

const QList<TQuarloClassRow>& GraphicPrintingClassTable();
// Registers the map classes first, then this table.
void RegisterGraphicPrintingClasses();
