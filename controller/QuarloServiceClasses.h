#pragma once
// Start-up registration of the service configuration's class identifiers, and the small
// collection helpers its persistent classes share.

#include "objectmodel/TG_OBJ.h"

// Registers the rows of QuarloServiceClassIDs.inc and attaches the classes that are built.
// Safe to run again (rows already present under the same name are kept).
void RegisterQuarloServiceClassIDs();

// The persistent string list of the object model (class 236): the attached class once it is
// built, otherwise a stand-in of the same name and form (a collection of string properties).
TG_QuarloClass ServiceStringListClass();
// The text lines of a string list, in order.
QStringList StringListLines(const TG_Quarlo& list);
void StringListAdd(TG_Quarlo& list, const QString& line);

// Collections of the service configuration: their items are child objects numbered 0.
// Called from InitProperties: during a load, re-creates every loaded item whose registered
// class is itemClass or derived from it, in stored order; other stored items are dropped.
void LoadServiceCollection(TG_Quarlo& owner, TG_QuarloClass itemClass);
// Appends a new item of itemClass (owned by owner) and returns it.
TG_Quarlo* AddServiceCollectionItem(TG_Quarlo& owner, TG_QuarloClass itemClass);
// The collection items (child objects numbered 0), in order.
QList<TG_Quarlo*> ServiceCollectionItems(const TG_Quarlo& owner);
