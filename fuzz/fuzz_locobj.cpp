// Arbitrary bytes as the stream of a location object, once as they are and once behind the
// object's stream header (so that the record after the header is reached at once). A load
// either raises EQuarloError or gives an object that writes bytes which load into a new
// object writing the same; the reader's text mode is 3 afterwards in every case. The
// loaded object then answers its identity, its tables and its category tables without
// raising anything but EQuarloError (an identifier that cannot be formed) and, for an
// object whose stream carries no definitions, the look-up's internal-error marker.
#include <QtEndian>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "../tests/forms/EveryFolder.h"
#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objects/TG_QuarloObject.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

QByteArray Save(TGClass_QuarloObject& AObject) {
  TQuarloStream s;
  AObject.SaveQuarloClassToStream(s);
  return s.Bytes();
}

void Use(TGClass_QuarloObject& AObject) {
  const bool ownDefinitions = AObject.QuarloObjectDefinitionsInstance() != nullptr;
  try {
    AObject.ObjectDescriptor();
    AObject.ObjectLinkType();
    for (TGClass_Table* table : ItemsOf<TGClass_Table>(AObject.DataTables())) {
      const QString descriptor = SafeTableDescriptor(*table);
      AObject.TABLES_FindTable(descriptor);
      AObject.TABLES_FindDataStructureType(descriptor);
    }
    AObject.RUNTIME_PrepareTempTables();
    AObject.TABLES_FindTable(QStringLiteral("SV_V0001"));
    AObject.INVID_GetLocationINVID();
  } catch (const EQuarloError&) {
  } catch (const std::logic_error& e) {
    Check(!ownDefinitions && std::strcmp(e.what(), IERR_NoDefinitionsCache) == 0);
  }
}

void LoadOnce(const QByteArray& ABytes) {
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  bool loaded = false;
  try {
    TQuarloStream in(ABytes);
    object->LoadQuarloClassFromStream(in);
    loaded = true;
  } catch (const EQuarloError&) {
  }
  Check(StreamStringMode() == 3);
  if (!loaded) return;
  const QByteArray written = Save(*object);
  TQuarloPtr<TGClass_QuarloObject> again = TGClass_QuarloObject::Empty_Create();
  TQuarloStream in(written);
  again->LoadQuarloClassFromStream(in);
  Check(Save(*again) == written);
  Use(*object);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterEveryFolder();
    return true;
  }();
  (void)registered;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  LoadOnce(bytes);
  // Behind the header: old class id 2000, the identifier, version 1.1.
  QByteArray withHeader;
  const quint16 oldID = qToLittleEndian<quint16>(2000);
  withHeader.append(reinterpret_cast<const char*>(&oldID), 2);
  const quint16 length = qToLittleEndian<quint16>(15);
  withHeader.append(reinterpret_cast<const char*>(&length), 2);
  withHeader.append("Quarlo20-LOCOBJ");
  withHeader.append(char(1)).append(char(1));
  LoadOnce(withHeader + bytes);
  return 0;
}
