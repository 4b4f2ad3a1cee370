#pragma once
// The content of a data-pool layer: every located object of a project database as a point of
// a kit vector layer, in the map's coordinate system.
//
// Object types with a geometry table (a data structure of table type 34) are left out; a row
// without an EPSG code never reaches the layer; coordinates stay doubles on their way to the
// map, and a row whose x or y is empty is left out (a real 0 is kept).
#include "gis/kit/GISKit.h"
#include "gis/tools/DataHelperBase.h"

class TDataHelperMaps : public TDataHelperBase {
 public:
  // Fills ADestLayer (its fields INVID or, with AUseNonGuessableIDs, "ObjectID" holding the
  // identifier scrambled with ACurrentCryptKey; SHORTNAME, LONGNAME, OBJECTTYPE, ProjectGUID)
  // with the objects, converted to ADestEPSG (unconverted for 0). Database and conversion
  // errors propagate.
  static void GetObjectForMapsModule(TGClass_Database* ADatabase, qint32 ADestEPSG, TGISLayerVector& ADestLayer,
                                     bool AUseNonGuessableIDs, qint32 ACurrentCryptKey);
};
