#pragma once
// Collection items of the record classes in this folder: taken from the loaded node while an
// object is declared (items with number 0), appended, and kept numbered 1, 2, 3 ... in
// SortID.

#include "objectmodel/TG_OBJ.h"

// Declares one item of itemClass for each loaded item node of owner (nothing when owner is
// not being loaded). With itemClass nullptr each node is made as the class stored with it;
// a registered class that is not built yet is kept as an opaque copy of its loaded node.
void LoadCollectionItems(TG_Quarlo* owner, TG_QuarloClass itemClass);
// The collection items of owner (number 0), in order.
QList<TG_Quarlo*> CollectionItems(const TG_Quarlo* owner);
// Appends a new item of itemClass (ParentQuarlo owner, SortID its position) and answers it.
TG_Quarlo* AddCollectionItem(TG_Quarlo* owner, TG_QuarloClass itemClass);
void RenumberCollectionItems(TG_Quarlo* owner);
// Frees the item and renumbers the rest.
void FreeCollectionItem(TG_Quarlo* owner, TG_Quarlo* item);
