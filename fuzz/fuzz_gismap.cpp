// Arbitrary bytes as a stored map document (the map's class stream with its header): a map
// or a clear EQuarloError, never a crash, a hang or an allocation of what a count claims.
// The text mode of the stream reader is back at 3 after every load, also a failed one; a
// map that loads writes bytes that load into a new map writing the same, and keeps the
// major version it was read from; its thumbnail, whatever its bytes, shows a picture or the
// stock icon. A map without web layers (which would reach out to their servers) is then
// loaded into a viewer: its load ends in exactly one OnMapLoaded.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>

#include "base/EXT_EXC.h"
#include "gis/GISClasses.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/Quarlo.Streams.h"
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
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  TQuarloPtr<TGClass_EGIS_Map> map = TGClass_EGIS_Map::CreateRoot();
  try {
    map->LoadQuarloClassFromBytes(bytes);
  } catch (const EQuarloError&) {
    if (StreamStringMode() != 3) Fail("text mode not put back after a failed load");
    return 0;
  }
  if (StreamStringMode() != 3) Fail("text mode not put back");
  const qint32 version = map->InternalVersion();
  if (version < 0 || version > 6) Fail("version outside what the map reads");
  if (TGClass_EGIS_MapSettings* settings = map->MapSettings())
    if (TGClass_EGIS_MapThumb* thumb = settings->GetMapThumb()) {
      const qint32 icon = thumb->PreviewIconIndex();
      if (icon != -1 && icon != EGISNoThumbIcon) Fail("thumbnail neither picture nor icon");
    }
  for (qint32 i = 0; i < (map->EGIS_Layers() ? map->EGIS_Layers()->LayerCount() : 0); ++i)
    if (TGClass_EGIS_LayerElementar* layer = map->EGIS_Layers()->LayerAt(i)) {
      (void)layer->LayerBasic()->GetLayerConfigString();
      (void)layer->LayerBasic()->LayerTypeShortDescription();
    }
  if (!map->HasWebLayer()) {
    TGISViewer viewer;
    int loaded = 0;
    map->OnMapLoaded = [&loaded] { ++loaded; };
    map->RenderMap(&viewer, nullptr, UseCompleteLoading);
    if (loaded != 1) Fail("the load did not end in one OnMapLoaded");
    if (qsizetype(viewer.Items().size()) > map->EGIS_Layers()->LayerCount()) Fail("more kit layers than layers");
  }
  const QByteArray written = map->SaveQuarloClassToBytes();
  TQuarloPtr<TGClass_EGIS_Map> again = TGClass_EGIS_Map::CreateRoot();
  try {
    again->LoadQuarloClassFromBytes(written);
  } catch (const EQuarloError&) {
    Fail("a written map does not load");
  }
  if (again->InternalVersion() != 6) Fail("a written map is not of version 6");
  if (again->SaveQuarloClassToBytes() != written) Fail("a written map does not write the same");
  return 0;
}
