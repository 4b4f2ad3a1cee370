#pragma once
// A child whose class belongs to a library above the owner's: declared through the class
// registry by its identifier, so that the owner's stored form holds it wherever the
// program has registered that class, and a stored child is read back into it.
//
// Without the class built (a program or test that registers only the lower libraries) a
// stored child is kept as it was read and written back unchanged; a new owner then has no
// such child.
#include "objectmodel/TG_OBJ.h"

// Declares child AIdent of AOwner in the class registered under AClassID (SortID ASortID,
// -1 keeps the class's own); the child, or nullptr when there is none.
inline TG_Quarlo* InitRegisteredQuarloClass(TG_Quarlo& AOwner, quint16 AClassID, quint8 AIdent,
                                            qint32 ASortID = -1) {
  if (TG_QuarloClass cls = QuarloClassRegistry().GetQuarloClass(AClassID)) {
    AOwner.InitQuarloClass(cls, AIdent, ASortID);
    return AOwner.GetChildObject(AIdent);
  }
  if (!AOwner.LoaderHasClass(AIdent)) return nullptr;
  TG_Quarlo* kept = AOwner.InitVariantQuarloClass(AIdent);
  if (kept && ASortID != -1) kept->SortID = ASortID;
  return kept;
}
