// Outside bytes the map data read: with first byte 0 the rest is a map cache file (a SQLite
// file of another program, damaged or of another layout), otherwise the rest is the JSON form
// of a row set. The cache lists its entries and gives a layer or none for each of them (and
// for the numbers 0 and 100387), the JSON form gives a table or EQuarloError 20203; never a
// crash, a hang or an allocation of what a count claims. A table read from the JSON form is
// written back to the same form it reads as.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "gis/GISClasses.h"
#include "gis/map/EGIS_MapCacheDatabase.h"
#include "gis/tools/DataHelperBase.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Table.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    LoadAllStringResources();
    RegisterGISClasses();
    return true;
  }();
  (void)registered;
  if (size == 0 || size > (1 << 20)) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  if (data[0] == 0) {
    static QTemporaryDir scratch;
    const QString file = scratch.filePath(QStringLiteral("MapCache_1.db"));
    QFile::remove(file);
    {
      QFile f(file);
      if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) Fail("scratch file not written");
    }
    try {
      TMapCacheDatabase cache(file);
      if (cache.Ready()) {
        QList<qint32> hashes{0, 100387};
        for (const map_cache::TLayerStatistic& s : cache.LayerStatistics()) {
          bool ok = false;
          const qint32 hash = s.Name.mid(2).toInt(&ok);
          if (ok) hashes << hash;
        }
        for (qint32 hash : hashes) (void)cache.Layer_Get(hash);
      }
    } catch (const EQuarloError&) {
    }
    return 0;
  }
  try {
    TQuarloPtr<TGClass_Table> table = TDataHelperBase::ReadJSON(bytes);
    const QString form = TDataHelperBase::BuildJSON(*table);
    TQuarloPtr<TGClass_Table> again = TDataHelperBase::ReadJSON(form.toUtf8());
    if (TDataHelperBase::BuildJSON(*again) != form) Fail("the JSON form does not read back as written");
  } catch (const EQuarloError& e) {
    if (e.QXError() != QX_DataHelperJSONDamaged) Fail("an error other than 20203");
  }
  return 0;
}
