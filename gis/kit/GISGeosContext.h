#pragma once
// The geometry library's reentrant context of the kit: one per thread, silent (failures come
// back as null results), and the owning pointer of a geometry made in it. Only the kit's own
// sources include this header, as they alone include the library's.

#include <geos_c.h>

#include <memory>

namespace gis_kit {

inline void SilentGeosMessage(const char*, void*) {}

inline GEOSContextHandle_t GeosContext() {
  struct THandle {
    GEOSContextHandle_t h = GEOS_init_r();
    THandle() {
      GEOSContext_setNoticeMessageHandler_r(h, &SilentGeosMessage, nullptr);
      GEOSContext_setErrorMessageHandler_r(h, &SilentGeosMessage, nullptr);
    }
    ~THandle() { GEOS_finish_r(h); }
  };
  thread_local THandle handle;
  return handle.h;
}

struct TGeosGeometryDeleter {
  void operator()(GEOSGeometry* g) const {
    if (g) GEOSGeom_destroy_r(GeosContext(), g);
  }
};
using TGeosGeometry = std::unique_ptr<GEOSGeometry, TGeosGeometryDeleter>;

}  // namespace gis_kit
