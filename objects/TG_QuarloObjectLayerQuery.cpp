// What the layer query engine needs of one object: its identity, elevation and highest
// groundwater level with a callback that expands text macros against a record; layer tables
// built from a ground description; and the texts of the layers a query found.
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "ground/description/TG_UGL_Model.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/TG_Mask.h"

TQuarloObjectLayerQueryInfo TGClass_QuarloObject::SVQ_GetLayerQueryInfo(const QString& LayerTableDesc) {
  TQuarloObjectLayerQueryInfo info;
  info.ObjectID = qint32(ObjectID());
  info.ObjectDescriptor = ObjectDescriptor();
  info.BoreholeElevation = GENDATA_GetElevation();
  QString source = LayerTableDesc;
  if (SameText(info.ObjectDescriptor, u"LGRBSTV2") && !GENDATA_GetFieldContent(QStringLiteral("GISGW")).isEmpty())
    source = QStringLiteral("$GISGW$");
  info.HasGroundWaterLevel = GWATER_GetHighestValue(source, info.GroundWaterLevel);
  info.OnTranslateRecordData = [this](const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                                      TGClass_Record* TranslateRecord, TGClass_TableStructure* TableStructure,
                                      TLTO_CalculatedLocTypeVars* TheValueList, TQuarloFieldType& AKind) {
    AKind = quardft_Text;
    return TRANSLATE_RecordData(TextMacro, TranslateLanguage, AUnitSystem, TranslateRecord, TableStructure,
                                TheValueList, AKind, QString(), TSVO_TransOpts(8));
  };
  return info;
}

void TGClass_QuarloObject::SVQ_GroundDescriptionPrepareTable(const QString& ADataSource, TGClass_Table* ALayerTable) {
  if (!ALayerTable) return;
  auto* borehole = dynamic_cast<TGClass_UGL_Borehole*>(TABLES_FindLayerDataClass(ADataSource));
  if (!borehole || !borehole->LayerData()) return;
  borehole->LayerData()->CreateQuarloLayerTable(*ALayerTable, SystemLibraryFolder(), false);
}

bool TGClass_QuarloObject::SVQ_CalcQLQTexte(const QString& ATXFormel, const TSVO_LayerPics* ALayerPics,
                                            TSVO_LayerTexts& AResTxte) {
  if (!ALayerPics || ALayerPics->isEmpty()) return false;
  const double elevation = GENDATA_GetElevation();
  TLTO_CalculatedLocTypeVars variables;
  TQuarloPtr<TGClass_TableStructure> structure = TGClass_TableStructure::CreateRoot();
  for (const TSVO_LayerPic& pic : *ALayerPics) {
    TSVO_LayerText text(pic.LG, nullptr);
    if (pic.QLQParams) {
      bool topOk = false, bottomOk = false;
      const double top = pic.QLQParams->GetValueReal(3, topOk);
      const double bottom = pic.QLQParams->GetValueReal(4, bottomOk);
      try {
        variables.SetLAYERInfo(top, bottom, elevation, 1.0, 2);
      } catch (const std::exception&) {
        // The layer variables stay as they were; the text is expanded all the same.
      }
      // The fields of the macro are those of the record's own table; the empty structure
      // stands in for a record outside a table.
      TGClass_TableStructure* own = pic.QLQParams->TableStructure();
      text.TheText = TRANSLATE_RecordData(ATXFormel, 0, CurrentUnitSystemName(), pic.QLQParams,
                                          own ? own : structure.get(), &variables, TSVO_TransOpts(0));
    }
    AResTxte.Insert(text);
  }
  return !AResTxte.IsEmpty();
}
