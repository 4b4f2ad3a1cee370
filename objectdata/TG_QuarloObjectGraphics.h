#pragma once
// The object graphics service: prepares one loaded location object for the graphic elements
// that draw it. It keeps nothing between calls; each operation enriches the object it is
// given (general-data fields, tables). Here: the project information in the general data and
// the preparation of the tables' class data together with the project-manager table.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"

class TGClass_Database;
class TGClass_QuarloObject;

class TGClass_QuarloObjectGraphics : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloObjectGraphics, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1041;

  // The fields "%Project_" + PRJ_ID, PRJ_NAME, PRJ_ALIAS, PRJ_USER, PRJ_DATE and those of the
  // project manager's further fields, added to the object type's general-data structure once
  // and filled; nothing when the project is not in the database's projects cache or the type
  // has no general data.
  void GENDATA_AddProjectInfo(TGClass_QuarloObject& AQuarloObject, TGClass_Database& ADatabase);
  // Every table's class data prepared for drawing in the unit system, and the table of the
  // object's project ("PRJMGR", or "PRJMGR_BraskE" with the extended project manager).
  void CLASSDATA_PrepareForGraphic(TGClass_QuarloObject& AQuarloObject, TGClass_Database& ADatabase,
                                   const QString& AUnitSystem);

 protected:
  TGClass_QuarloObjectGraphics() = default;
};
