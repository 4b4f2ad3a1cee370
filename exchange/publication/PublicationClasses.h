#pragma once
// The persistent classes of the publications: SQL commands and parameters, publication
// elements, publications and their methods, and the export option records.

#include <QList>

#include "objectmodel/Quarlo.ClassRegistration.h"

const QList<TQuarloClassRow>& PublicationClassTable();
// Registers the folders this one builds on, then its own table.
void RegisterPublicationClasses();
