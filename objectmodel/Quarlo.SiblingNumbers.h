#pragma once
// The number a new item of a collection takes from its siblings: the other items of its own
// class (or a class derived from it) in the same owner. Items of other classes are no
// siblings: their property of that number may be a text. A sibling whose property holds no
// integer does not count; nothing but EQuarloError is raised. Without an owner there are no
// siblings.
#include <QtGlobal>

class TG_Quarlo;

// The lowest free positive number among the siblings' property PropertyIdent.
qint32 FirstFreeSiblingID(const TG_Quarlo& AItem, int PropertyIdent);
// The largest number among them plus 1 (1 when there is none).
qint32 NextFreeSiblingID(const TG_Quarlo& AItem, int PropertyIdent);
// Whether a sibling other than AItem holds AID in its property PropertyIdent.
bool SiblingHoldsID(const TG_Quarlo& AItem, int PropertyIdent, qint32 AID);
