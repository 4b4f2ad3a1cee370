// The ground description of a location object answering the object's questions.
#include "ground/description/TG_UGL_ObjectInterfaces.h"

#include "base/EXT_EXC.h"
#include "ground/description/TG_UGL_ConfItems.h"
#include "ground/description/TG_UGL_Model.h"

void TGClass_UGL_Boreholes::GetDescriptionTypesAsListSamples(TStrings& AList, const QString& AMesKennung) const {
  for (const TGClass_UGL_Borehole* b : Boreholes())
    if (const TGClass_UGL_Conf_DescriptionType* type = b->UGL_Config_DescriptionType())
      AList.Add(QStringLiteral("98\t") + AMesKennung + u' ' + type->DescriptionTypeFullName() +
                QStringLiteral(" [->SMPREP:") + type->DescriptionTypeDataSourceMacro() + u']');
}

void TGClass_UGL_ObjectGroundDescription::UGL_UnitSystemConvert(const QString& AUnitSystem) {
  UGL_Boreholes()->UNITS_UnitSystemConvert(AUnitSystem);
}

void TGClass_UGL_ObjectGroundDescription::UGL_ChangeSampleINVIDs(const QString& ANewPRJID, qint64 ANewLOCID) {
  // The identifier has four places for the object number; a longer one would shift the
  // sample number of every sample.
  if (ANewLOCID < 0 || ANewLOCID > 9999)
    throw EQuarloError::CreateStr(
        QStringLiteral("The object number %1 does not fit into an inventory identifier (0 to 9999).").arg(ANewLOCID));
  UGL_Boreholes()->ChangeSamplesINVID(ANewPRJID, int(ANewLOCID));
}

TG_Quarlo* TGClass_UGL_ObjectGroundDescription::UGL_FindBorehole(const QString& ADescriptionTypeMacro) {
  if (ADescriptionTypeMacro.isEmpty()) {
    const QList<TGClass_UGL_Borehole*> list = UGL_Boreholes()->Boreholes();
    return list.isEmpty() ? nullptr : list.first();
  }
  return UGL_Boreholes()->FindByDescriptionTypeMacro(ADescriptionTypeMacro);
}
