/*
 * Gives typed access to the entries of two import lists; an index outside the list yields nullptr,
 * so callers must test the result.
 */
#include "exchange/import/TG_MesImportLegacy.h"

TGClass_MesImportParam* TGClass_MesImportParams::Param(int AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? ItemAs<TGClass_MesImportParam>(this, AIndex) : nullptr;
}

TGClass_MesImportInvid* TGClass_MesImportInvidlist::Invid(int AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? ItemAs<TGClass_MesImportInvid>(this, AIndex) : nullptr;
}
