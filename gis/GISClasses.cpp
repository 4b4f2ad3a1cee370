/*
 * Holds the class rows of the GIS map model and enters them into the registry, along with the
 * hooks through which other modules reach GIS code. RegisterGISClasses sets the hooks first, then
 * stops if its classes are already registered; otherwise the project, document and query classes
 * go in ahead of the GIS rows. Calls come back later through the hooks: the geothermal search asks
 * TGISGeothermicSite for the value at a point, and its answer is false when the GIS file has none
 * there.
 */
#include "gis/GISClasses.h"

#include "graphics/pages/TG_CoordinateSystems.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include <QFileInfo>
#include <QVariant>

#include "base/EXT_EXC.h"
#include "objectdata/TG_QuarloObjectGraphics.h"

#include "gis/editor/TG_Assistent.h"
#include "gis/editor/TG_EGIS_AssistentSteps.h"
#include "gis/editor/TG_GeoEditorDisplay.h"
#include "gis/generators/TG_EGIS_Elevation.h"
#include "gis/generators/TG_EGIS_GridGenerators.h"
#include "gis/generators/TG_EGIS_Interpolation.h"
#include "gis/generators/TG_EGIS_KeyDate.h"
#include "gis/generators/TG_EGIS_OSMImage.h"
#include "gis/generators/TG_EGIS_Triangulation.h"
#include "gis/layers/TG_EGIS_LayerADC.h"
#include "gis/layers/TG_EGIS_LayerConfig.h"
#include "gis/layers/TG_EGIS_LayerCrossSection.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/layers/TG_EGIS_LayerQuarloDatapool.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/layout/TG_SitePlanFrame.h"
#include "gis/layout/TG_EGIS_MapLayout.h"
#include "gis/layout/TG_EGIS_MiniLayout.h"
#include "gis/map/TG_EGIS_Behavior.h"
#include "gis/map/TG_EGIS_Layers.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapActions.h"
#include "gis/map/TG_EGIS_MapObjectLinks.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "gis/map/TG_EGIS_WebServers.h"
#include "gis/tools/EGISFormatConverter.h"
#include "gis/tools/EGISParserServices.h"
#include "gis/tools/TG_EGIS_MapSearchQuery.h"
#include "gis/tools/TG_EGIS_Topology.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "project/ProjectClasses.h"
#include "queries/QueryClasses.h"

// A row names a class and, where that class has a JSON attribute table, QuarloJSONForm. Leave the
// second entry out for a class whose items may be of any class, as for TGClass_EGIS_Layers. A new
// class of the map model needs a row here, since RegisterGISClasses takes its classes from this
// list; TGFrame_SitePlanFrameOffset is the exception, attached by itself after the table.
const QList<TQuarloClassRow>& GISClassTable() {
  // Being local to the function, the list is filled on the first call and not during static
  // initialisation, so the StaticClass calls do not depend on the order in which source files are
  // initialised. The reference handed out stays valid until the program ends.
  static const QList<TQuarloClassRow> rows{
      {TGClass_EGIS_QuickSearchParams::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_LayerBasic::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_LayerElementar::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_LayerElementarVector::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_Layers::StaticClass()},  // items of any class: no JSON attribute table
      {TGClass_EGIS_WebMapSettings::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapStartView::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapThumb::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapSettings::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_BehaviorSelection::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_BehaviorSearchMarker::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_BehaviorQuickSearch::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_BehaviorScaleOptions::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_BehaviorObkSubMap::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_Behavior::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_Map::StaticClass()},  // its layers are of any class
      {TGClass_EGIS_MapObjectLink::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapObjectLinks::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_LayerExportOptions::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_ObjectMethod::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_SingleObjectMethods::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_LayerConfig::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapSearchRequiredLayer::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapSearchRequiredLayers::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapSearchQuery::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_TSQLinkSource::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_TSQLayerSource::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_TSQSource::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_TSQSources::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_BufferOptions::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_CompareOptions::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_TopoOperationParams::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_TopoOperation::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_TopoOperations::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_TopoProcess::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_TopoProcesses::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_BufferedSectionPoints::StaticClass(), QuarloJSONForm},
      {TGClass_CrossSectionRef::StaticClass(), QuarloJSONForm},
      {TGClass_CrossSectionRefs::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_LayerCrossSection::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_WebServerConfig::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_WebServerConfigs::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_WebServerSettings::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_SpecialParams::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_LayerADC::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_LayerQuery::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_LayerQuarloDatapool::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanBorders::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanGrid::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanGridText::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanFrame::StaticClass(), QuarloJSONForm},
      {TGClass_SitePlanFrames::StaticClass(), QuarloJSONForm},
      {TGClass_ScaleBar::StaticClass(), QuarloJSONForm},
      {TGClass_ScaleBarText::StaticClass(), QuarloJSONForm},
      {TGClass_ScaleBarParams::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapScaleBar::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapNorthArrow::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapLegend_LayerOptions::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapLegend_ItemOptions::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapLegend::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MiniLayout::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MiniLayouts::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_OverlayObject::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_OverlayObjects::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_Overlay::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_Overlays::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_OverlayManager::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapLayoutExtent::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapLayout::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_GeneratorWorkExtent::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_InterpolIDW::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_InterpolKriging::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_InterpolSpline::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_InterpolHeatMap::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_GeneratorAbstract::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_Interpolation::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_Clipping::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_ContourLine::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_Polygonizer::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_Triangulation::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_OSMImage::StaticClass(), QuarloJSONForm},
      {TGClass_GeoEditor_DisplaySet::StaticClass(), QuarloJSONForm},
      {TGClass_GeoEditor_Line::StaticClass(), QuarloJSONForm},
      {TGClass_GeoEditor_Marker::StaticClass(), QuarloJSONForm},
      {TGClass_GeoEditor_VirtualMarker::StaticClass(), QuarloJSONForm},
      {TGClass_GeoEditor_Behavior::StaticClass(), QuarloJSONForm},
      {TGClass_AssistentStepBase::StaticClass(), QuarloJSONForm},
      {TGClass_AssistentStepElementar::StaticClass(), QuarloJSONForm},
      {TGClass_AssistentSteps::StaticClass()},  // steps of any class: no JSON attribute table
      {TGClass_Assistent::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_AssistentStep_SelectObjectType::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_AssistentStep_FieldMapping::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_AssistentStep_Geometrie::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_AssistentStep_MainDataMask::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_KeyDateMeasurement::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_Elevation::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapAction::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapActions::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapAction_ListMaps::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapAction_NewMap::StaticClass(), QuarloJSONForm},
      {TGClass_EGIS_MapAction_HandleCache::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

namespace {
// The map model's answer to the geothermal search: a field (or, for a raster, the first
// band) of a GIS file at a point. A missing or unreadable file has no value there.
class TGISGeothermicSite : public IGeothermicSite {
 public:
  // The return value alone tells whether there is a value: AValue keeps its old content when the
  // file is missing or cannot be read, but is overwritten when something was read that is not a
  // number. X and Y reach the converter unchanged, so they must already suit the file.
  bool ValueAt(const QString& AFile, const QString& AField, double X, double Y, double& AValue) override {
    if (AFile.isEmpty() || !QFileInfo::exists(AFile)) return false;
    // A converter of its own for each call: this object keeps no state between questions, so one
    // static instance can serve them all.
    TEGISFormatConverter converter;
    QVariant value;
    try {
      // The variant's type tells a band from a field. An empty AField goes in as the integer 0,
      // the first band; "TEMP" goes in as text, the name of a field. An empty text passed on as it
      // is would ask for a field without a name.
      if (!converter.GetFieldValueFromGISFile(X, Y, AFile, AField.isEmpty() ? QVariant(0) : QVariant(AField), value, 0))
        return false;
    } catch (const EQuarloError&) {
      // Only the program's own errors count as "no value"; an exception of another type, such as
      // std::bad_alloc, goes on to the caller.
      return false;
    }
    bool ok = false;
    // A field holding the text "12.5" gives 12.5 and true, while "12,5", "n/a" or an empty variant
    // gives false. Without ok these would reach the search as a measured 0.
    AValue = value.toDouble(&ok);
    return ok;
  }
};
}  // namespace

void RegisterGISClasses() {
  // The hooks are set by every call (tests reset them apart from the classes); the
  // classes once until the registry is emptied.
  static TGISGeothermicSite geothermicSite;
  // The hook receives an address, so the object is static: a plain local would be gone once this
  // function returns, while the search could still call it. A repeated call hands over the same
  // object.
  SetGeothermicSite(&geothermicSite);
  // The geothermal search's point is converted between its systems by the coordinate library.
  SetVIRACoordinateConverter([](qint32 ASource, qint32 ADest, double& X, double& Y) {
    // The result is collected in x and y first, and X and Y are written only after success. A
    // failed conversion thus leaves the caller's point whole, never with one coordinate in the old
    // system and one in the new.
    double x = 0, y = 0;
    if (!ConvertCoordinates2D(ASource, ADest, X, Y, x, y)) return false;
    X = x;
    Y = y;
    return true;
  });
  // The codes the EPSG dictionary is checked against are those the coordinate library knows.
  SetEPSGCodesHook([] {
    // The codes are collected when the hook is called, not at registration, and the caller gets a
    // list of its own.
    QList<qint32> codes;
    CollectEPSGCodes(codes);
    return codes;
  });
  // The macro parser converts and checks points and reads GIS files through the map model.
  InstallGISParserServices();
  const TQuarloRegistrationOnce once(&RegisterGISClasses);
  // Work needed on every call belongs above this return, the entering of classes below it, where a
  // repeated run would present the same rows again.
  if (!once.Due()) return;
  // The classes the map model builds on are in the registry before the GIS rows are entered. A
  // further module it comes to depend on is added here, ahead of the table.
  RegisterProjectClasses();
  RegisterGraphicDocumentClasses();
  RegisterQueryClasses();  // the query layer holds an object query
  RegisterQuarloClassTable(GISClassTable());
  // The key of a site-plan frame's offset frame in a map layout, found by name.
  AttachQuarloClass(TGFrame_SitePlanFrameOffset::StaticClass());
}
