/*
 * Enters the classes of the ground descriptions and of the geotechnical model into the object
 * model at start-up. A table pairs what each class's StaticClass() gives with the form the class
 * is registered in, and the registering function hands that table over after the object types' own
 * registration has run. A guard in front lets a repeated call return early, so more than one
 * caller may ask for this registration. The table can also be read by itself, which registers
 * nothing.
 */
#include "ground/description/GroundDescriptionClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "ground/description/TG_InputProperties.h"
#include "ground/description/TG_InputPropertiesValues.h"
#include "ground/description/TG_KelvorAnalyses.h"
#include "ground/description/TG_KelvorConfig.h"
#include "ground/description/TG_KelvorFoundations.h"
#include "ground/description/TG_KelvorGroundMass.h"
#include "ground/description/TG_KelvorObjectAnalyses.h"
#include "ground/description/TG_InputPropertyValue.h"
#include "ground/description/TG_KelvorUnits.h"
#include "ground/description/TG_UGL_Conf.h"
#include "ground/description/TG_UGL_Model.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"

// Gives the same list on each call, by reference, so a caller can iterate over it without a copy.
// A class needs a row of its own: an item class and its collection are listed separately, as with
// TGClass_Kelvor_Unit and TGClass_Kelvor_Units, and neither row stands for the other. To register
// a further class here, add its row and include the header that declares it;
// RegisterGroundDescriptionClasses needs no change, since it passes on the whole table.
const QList<TQuarloClassRow>& GroundDescriptionClassTable() {
  // Built on the first call and not during the program's static initialisation, where the order
  // between source files is not fixed; the StaticClass() calls therefore run only once somebody
  // asks for the table. C++ makes this first initialisation thread-safe, and the list is const
  // afterwards. The rows here share QuarloJSONForm, but the form is given per row, so one class
  // can be given another without touching the rest.
  static const QList<TQuarloClassRow> rows{
      {TGClass_Kelvor_Unit::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Units::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_UnitSystem::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_UnitSystems::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_UnitConfig::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyNumeric::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyNumerics::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyString::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyFileName::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyDependence::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyDependencies::StaticClass(), QuarloJSONForm},
      {TGClass_InputProperty::StaticClass(), QuarloJSONForm},
      {TGClass_InputProperties::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyRef::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyRefs::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertyValue::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertiesValues::StaticClass(), QuarloJSONForm},
      {TGClass_InputPropertiesValuesCollection::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Analyse_GM_GBehaviour::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Analyse_GM_GBehaviours::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Analyse_GM::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_FoundationType::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_FoundationTypes::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_FoundationClass::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_FoundationClasses::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Analyse_FD_Type::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Analyse_FD::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Analyse_Norm::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Analyse_Norms::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Analyse_Model::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Analyse_Models::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_ParameterTranslation::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_ParameterTranslations::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Analyse_ExeResultType::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Analyse_ExeResultTypes::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Analyse::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Analyses::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_AnalyseRef::StaticClass(), QuarloJSONForm},
      {TGClass_Kelvor_Config::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_Property::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_Properties::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_PropertyLink::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_PropertyLinks::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_MaskHeader::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_MaskHeaders::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_GroundType::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_GroundTypes::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_TransStyleSheet::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_TransStyleSheets::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_ExtendedTransStyleSheets::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_Samples::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_DescriptionType::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_DescriptionTypes::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_DefaultMacro::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_DefaultMacros::StaticClass(), QuarloJSONForm},
      {TGClass_HistoryItem::StaticClass(), QuarloJSONForm},
      {TGClass_HistoryItems::StaticClass(), QuarloJSONForm},
      {TGClass_VersionHistory::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_Standard::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf_Standards::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Conf::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Property::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Properties::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_GroundType::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_GroundTypes::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Description::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_SubLayer::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_SubLayers::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Layer::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Layers::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_LayerData::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Sample::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Samples::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_SampleData::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Borehole::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_Boreholes::StaticClass(), QuarloJSONForm},
      {TGClass_UGL_ObjectGroundDescription::StaticClass(), QuarloJSONForm},
      {TGClass_KelvorO_ModelNorm::StaticClass(), QuarloJSONForm},
      {TGClass_KelvorO_ModelNorms::StaticClass(), QuarloJSONForm},
      {TGClass_KelvorO_Analyse::StaticClass(), QuarloJSONForm},
      {TGClass_KelvorO_Analyses::StaticClass(), QuarloJSONForm},
      {TGClass_KelvorO_GroundUnit::StaticClass(), QuarloJSONForm},
      {TGClass_KelvorO_GroundUnits::StaticClass(), QuarloJSONForm},
      {TGClass_KelvorO_Coordinates::StaticClass(), QuarloJSONForm},
      {TGClass_KelvorO_GroundMass::StaticClass(), QuarloJSONForm},
      {TGClass_KelvorO_Foundation::StaticClass(), QuarloJSONForm},
      {TGClass_KelvorO_Foundations::StaticClass(), QuarloJSONForm},
  };
  // The reference stays valid until the program's static objects are destroyed, so code that runs
  // in late destructors must not rely on it.
  return rows;
}

void RegisterGroundDescriptionClasses() {
  // The guard is made with this function's own address, so it stands for this registration and not
  // for that of another folder. It is created before anything is registered and lives to the end
  // of the function.
  const TQuarloRegistrationOnce once(&RegisterGroundDescriptionClasses);
  if (!once.Due()) return;
  // This must stay in front of the table, so that the object types' registration is finished when
  // the rows of this folder are entered. It also sits behind the guard, so a repeated call skips
  // it together with the table.
  RegisterObjectTypeClasses();
  RegisterQuarloClassTable(GroundDescriptionClassTable());
}
