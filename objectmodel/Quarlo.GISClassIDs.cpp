/*
 * Feeds one constant table into the shared class registry, and answers the row and registered
 * queries from that same table.
 */
#include "objectmodel/Quarlo.GISClassIDs.h"

#include <iterator>
#include <stdexcept>

namespace {

const TQuarloClassIDRow kGISClassIDs[] = {
#include "objectmodel/QuarloGISClassIDs.inc"
};

}  // namespace

const TQuarloClassIDRow* QuarloGISClassIDRows(qsizetype& count) {
  count = qsizetype(std::size(kGISClassIDs));
  return kGISClassIDs;
}

void RegisterGISClassIDs() {
  TG_ClassRegistry& registry = QuarloClassRegistry();
  for (const TQuarloClassIDRow& row : kGISClassIDs) {
    const QString name = QString::fromLatin1(row.ClassName);
    // The throw undoes nothing: rows before the duplicate stay registered.
    if (registry.EntryByGUID(row.ClassID))
      throw std::runtime_error(("Duplicate Class Registration: " + name).toStdString());
    RegisterQuarloClassName(name, row.ClassID);
  }
}

bool GISClassIDsRegistered() {
  const TG_ClassRegistryEntry* entry = QuarloClassRegistry().EntryByGUID(kGISClassIDs[0].ClassID);
  // The name is compared too, since the identifier may be registered under another one.
  return entry && entry->QuarloClassName == QLatin1String(kGISClassIDs[0].ClassName);
}
