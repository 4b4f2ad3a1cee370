#include "gis/GISClasses.h"

#include "graphics/documents/GraphicDocumentClasses.h"

const QList<TQuarloClassRow>& GISClassTable() {
  static const QList<TQuarloClassRow> rows{};
  return rows;
}

void RegisterGISClasses() {
  RegisterGraphicDocumentClasses();
  RegisterQuarloClassTable(GISClassTable());
}
