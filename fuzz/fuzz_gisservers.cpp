// Outside bytes of the web map server list: with first byte 0 the rest is a ".srv" file (one
// entry as "Key=Value" lines in the system's code page or with a byte-order mark), otherwise
// the rest is a downloaded server list (the settings' class stream). Each gives an entry or
// settings, or a clear EQuarloError, never a crash or a hang; a refused list changes nothing,
// and every entry taken from a list has an http or https address.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "gis/GISClasses.h"
#include "gis/map/TG_EGIS_WebServers.h"
#include "objectmodel/TG_StringResources.h"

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
  if (size == 0) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  if (data[0] == 0) {
    static QTemporaryDir scratch;
    const QString file = scratch.filePath(QStringLiteral("server.srv"));
    {
      QFile f(file);
      if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) Fail("scratch file not written");
    }
    auto entry = TGClass_EGIS_WebServerConfig::CreateRoot();
    try {
      entry->LoadFromSrvFile(file);
      (void)entry->GetUserClassName();
    } catch (const EQuarloError&) {
    }
    return 0;
  }
  auto settings = TGClass_EGIS_WebServerSettings::CreateRoot();
  settings->EGIS_WebServerConfigs()->AddServer(QStringLiteral("Kept"), lt_WMS, QStringLiteral("https://example.org/wms"));
  try {
    settings->AssignDownloadedList(bytes);
  } catch (const EQuarloError&) {
    if (settings->EGIS_WebServerConfigs()->Servers().size() != 1) Fail("a refused list changed the settings");
    return 0;
  }
  for (TGClass_EGIS_WebServerConfig* entry : settings->EGIS_WebServerConfigs()->Servers()) {
    const QUrl url(entry->URL());
    const QString scheme = url.scheme().toLower();
    if ((scheme != u"http" && scheme != u"https") || url.host().isEmpty()) Fail("an entry without a web address was taken");
  }
  return 0;
}
