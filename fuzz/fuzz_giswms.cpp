// Outside bytes as a web map service's capabilities document: the sub-layers it names, or a
// clear EQuarloError, never a crash or a hang; every listed sub-layer has a name, and names
// and titles stay within their bound.
#include <QByteArray>
#include <cstdint>

#include "FuzzFiles.h"
#include "base/EXT_EXC.h"
#include "gis/tools/EGISWMSCapabilities.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    const QList<TWMSSubLayer> layers = ParseWMSCapabilities(bytes);
    if (layers.size() > WMSCapabilitiesMaxLayers) Fail("more layers than the bound");
    for (const TWMSSubLayer& l : layers) {
      if (l.Name.isEmpty()) Fail("a listed layer without a name");
      if (l.Caption.isEmpty()) Fail("a listed layer without a caption");
      if (l.Name.size() > WMSCapabilitiesMaxText || l.Caption.size() > WMSCapabilitiesMaxText) Fail("text over the bound");
    }
  } catch (const EQuarloError&) {
  }
  return 0;
}
