/*
 * Answers what a borehole log asks about its location by forwarding each request to the loaded
 * object or to an object graphics service created for that call. Callers start at LogPictures(),
 * which hands out the installed implementation or, failing that, one shared adapter. The adapter
 * unwraps the loaded object first and generally gives an empty, false or -2 answer without one,
 * though facts kept by the location itself, such as its elevation, are still reported. The only
 * state that changes here is the pointer to the installed implementation. The interface's default
 * methods at the end give the same kind of empty answers.
 */
#include "graphics/columns/log/Quarlo.LogPictures.h"

#include "graphics/elements/TG_ElementDataTypes.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "project/TG_Database.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "graphics/primitives/TG_WellTexts.h"
#include "ground/description/TG_UGL_Conf.h"
#include "ground/description/TG_UGL_Model.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeServices.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"


namespace gp = SV_GraphicPics;

namespace {

// May return nullptr: a location can be known without its object being loaded. The methods below
// therefore test the result before using it.
TGClass_QuarloObject* Object(TGClass_LoadedQuarloObject& A) { return A.LoadedObject; }
// The structure lookup and the greatest depth in SampleTableInfo both use this table type, so the
// two describe the same table.
constexpr qint32 kSampleTable = 9;

// Holds no data members, so one instance can serve all locations: whatever a method needs comes in
// through its arguments. Methods that compute pictures go through Graphics(), the rest ask the
// object directly.
class TObjectGraphicsLogPictures final : public IQuarloLogPictures {
 public:
  QString ObjectType(TGClass_LoadedQuarloObject& AObject) override {
    TGClass_QuarloObject* o = Object(AObject);
    return o ? o->ObjectDescriptor() : QString();
  }
  // Works from two sources: the table structure gives standard, decimals and unit, while the
  // table's records give the greatest depth. An object with the structure but no table therefore
  // reports Found with a MaxDepth of 0. Without the structure the defaults come back, with Found
  // false and 2 decimals.
  TLogTableInfo TableInfo(TGClass_LoadedQuarloObject& AObject, const QString& ATableDesc,
                          const QString& ADataSourceDesc, const QString& AUnitSystem) override {
    TLogTableInfo info;
    TGClass_QuarloObject* o = Object(AObject);
    TGClass_TableStructure* s = o ? o->TABLES_FindDataStructure(ATableDesc) : nullptr;
    if (!s) return info;
    info.Found = true;
    // This is the fallback value. It has to be set before the ground description is looked at,
    // because a configured standard found there overwrites it.
    info.Standard = s->Description()->Tab_Language();
    // A ground description's configured standard names the standard of its layers.
    if (auto* borehole = QuarloDynCast<TGClass_UGL_Borehole>(o->TABLES_FindLayerDataClass(ADataSourceDesc)))
      if (const TGClass_UGL_Conf_Standard* standard = borehole->UGL_Config_Standard())
        info.Standard = standard->ClassLanguage();
    // Taken from the table's own description even when the standard above was replaced by that of
    // the ground description.
    info.NullBased = s->Description()->NullBasedLayers();
    if (TGClass_FieldDef* to = s->GetDepthToFld()) {
      info.DepthDecimals = to->GetNumericDisplayDecimals(FieldUnitSystemUnit, AUnitSystem);
      info.DepthUnit = to->GetUnitSymbol(FieldUnitSystemUnit, AUnitSystem);
      // Decimals and unit are already filled at this point, so a missing table costs only the
      // greatest depth.
      if (TGClass_Table* t = o->TABLES_FindTable(ATableDesc)) {
        const int field = s->GetDepthToFldNr();
        for (int i = 0; i < t->RecordCount(); ++i) {
          bool ok = false;
          const double d = t->FindRecord(i)->GetValueReal(field, ok);
          // All records are scanned, so they need not be sorted by depth, and a value that can't
          // be read as a number is skipped. Depths 1.5, unreadable, 4.2, 3.0 give 4.2. Since the
          // search starts at 0, a table with only negative depths reports 0.
          if (ok && d > info.MaxDepth) info.MaxDepth = d;
        }
      }
    }
    return info;
  }
  QString DefaultMacro(TGClass_LoadedQuarloObject& AObject, const QString& ATableDesc, const QString& ADataSourceDesc,
                       qint32 ATextTRC, TWB_WhatText AType) override {
    TGClass_QuarloObject* o = Object(AObject);
    return o ? o->LAYERS_GetDefaultMacro(ATableDesc, ADataSourceDesc, ATextTRC, int(AType)) : QString();
  }
  bool LayerPictures(TGClass_LoadedQuarloObject& AObject, const QString& ADataSourceDesc,
                     gp::TSVO_LayerPics& APics) override {
    TGClass_QuarloObject* o = Object(AObject);
    // The && keeps the service from being created when no object is loaded. The pointer returned
    // by Graphics() is a temporary that lives until the end of this expression, so it outlasts the
    // call made through it.
    return o && Graphics()->LAYERS_CalculateMergedTablePictures(*o, ADataSourceDesc, APics);
  }
  bool ComponentPictures(TGClass_LoadedQuarloObject& AObject, const QString& ADataSourceDesc,
                         TLogComponentKind AKind, const QString& AComponentField, gp::TSVO_ComponentPics& APics) override {
    TGClass_QuarloObject* o = Object(AObject);
    if (!o) return false;
    // Anything other than Q1 takes the RAVO_Z1 path, so a new enum value would land there unless
    // it gets its own case. AComponentField matters only on that path; Q1 ignores it.
    return AKind == TLogComponentKind::Q1
               ? Graphics()->LAYERS_ComponentsQ1(*o, ADataSourceDesc, APics)
               : Graphics()->LAYERS_ComponentsRAVO_Z1(*o, ADataSourceDesc, AComponentField, APics);
  }
  // Reports no success: without a loaded object ATexts and ASubTexts simply stay as the caller
  // passed them. ASubTexts may be nullptr and is passed on as such.
  void LayerTexts(TGClass_LoadedQuarloObject& AObject, const QString& ADataSourceDesc, qint32 ATextTRC,
                  const QString& AUnitSystem, double AFrom, double ATo, bool AAutoRange, quint32 AOptions,
                  const QString& AMacro, double AAngleFactor, gp::TSVO_LayerTexts& ATexts,
                  gp::TSVO_SubLayerTexts* ASubTexts) override {
    if (TGClass_QuarloObject* o = Object(AObject))
      Graphics()->LAYERS_CalculateMacro(*o, nullptr, ADataSourceDesc, ATextTRC, AUnitSystem, AFrom, ATo, AAutoRange,
                                        AOptions, AMacro, AAngleFactor, ATexts, ASubTexts);
  }
  // Translates between two families of list types that share their names, one in SV_GraphicPics
  // and one in the global namespace; the leading :: marks the global ones. The pictures are
  // converted on the way in and the texts on the way out.
  bool QueryLayerTexts(TGClass_LoadedQuarloObject& AObject, const QString& AMacro, const gp::TSVO_LayerPics& APics,
                       gp::TSVO_LayerTexts& ATexts) override {
    TGClass_QuarloObject* o = Object(AObject);
    if (!o) return false;
    // The object reads each layer's bottom depth and query result record (neither is owned).
    ::TSVO_LayerPics layers;
    for (qsizetype i = 0; i < APics.Count(); ++i) layers.append(::TSVO_LayerPic{APics.At(i)->LG, APics.At(i)->QLQParams});
    ::TSVO_LayerTexts texts;
    // A failed calculation returns before anything is inserted, so ATexts is unchanged whenever
    // the answer is false.
    if (!o->SVQ_CalcQLQTexte(AMacro, &layers, texts)) return false;
    // Each text is copied to the heap because the local list ends with this method. The pointer is
    // handed to ATexts and not kept or deleted here.
    for (int i = 0; i < texts.Count(); ++i) ATexts.Insert(new ::TSVO_LayerText(texts.At(i)));
    return true;
  }
  TGClass_Table* LayerQueryTable(TGClass_LoadedQuarloObject& AObject, const QString& ATableDesc) override {
    TGClass_QuarloObject* o = Object(AObject);
    return o ? o->TABLES_FindTable(ATableDesc) : nullptr;
  }
  void GroundDescriptionTable(TGClass_LoadedQuarloObject& AObject, const QString& ADataSourceDesc,
                              TGClass_Table& ASource, TGClass_Table& AResult) override {
    TGClass_QuarloObject* o = Object(AObject);
    if (!o) return;
    // AResult has to be prepared from ASource first, as the object then works on that same table
    // for the data source. Without a loaded object neither step runs and AResult stays as it was.
    AResult.PrepareDataForCalulation(&ASource, QStringList());
    o->SVQ_GroundDescriptionPrepareTable(ADataSourceDesc, &AResult);
  }
  TQuarloObjectLayerQueryInfo LayerQueryInfo(TGClass_LoadedQuarloObject& AObject, const QString& ATableDesc) override {
    TGClass_QuarloObject* o = Object(AObject);
    return o ? o->SVQ_GetLayerQueryInfo(ATableDesc) : TQuarloObjectLayerQueryInfo();
  }
  bool FilterPictures(TGClass_LoadedQuarloObject& AObject, quint8 ASignTRC, gp::TSVO_WellPics& APics) override {
    TGClass_QuarloObject* o = Object(AObject);
    return o && Graphics()->WELL_CalcFILPics(*o, 0, ASignTRC, APics);
  }
  // Fills the answer in stages: the sample standard belongs to the object and is reported even
  // without a sample table, while macro, unit and greatest depth need the table structure.
  TSampleTableInfo SampleTableInfo(TGClass_LoadedQuarloObject& AObject, const QString& AUnitSystem) override {
    TSampleTableInfo info;
    TGClass_QuarloObject* o = Object(AObject);
    if (!o) return info;
    info.SampleStandard = o->TRC_GetPRBDrvNumb();
    TGClass_TableStructure* s = o->TABLES_FindDataStructure(kSampleTable, false);
    if (!s) return info;
    info.Found = true;
    info.DefaultMacro = o->SAMPLES_CreateDefaultTranslation();
    if (TGClass_FieldDef* to = s->GetDepthToFld()) info.DepthUnit = to->GetUnitSymbol(FieldUnitSystemUnit, AUnitSystem);
    // The object supplies this depth itself; unlike in TableInfo, no records are read here.
    info.MaxDepth = o->TABLES_GetMaxTableDepth(kSampleTable);
    return info;
  }
  qint32 SamplePictures(TGClass_LoadedQuarloObject& AObject, const TSamplePictureRequest& R,
                        gp::TSVO_SamplePics& APics) override {
    TGClass_QuarloObject* o = Object(AObject);
    // The same code stands for a missing sample table or an empty selection, so a caller can't
    // tell a location that isn't loaded from those cases.
    if (!o) return -2;
    // The request is unpacked by position, and the service's order is not that of the struct:
    // AngleFactor comes before AutoRange, SymbolField before Macro, and the two depth fields
    // follow APics. Check both orders when adding a field, since neighbours of the same type would
    // swap without a compile error.
    return Graphics()->SAMPLES_CalculatePictures(*o, R.SignTRC, R.TextTRC, R.UnitSystem, R.From, R.To, R.AngleFactor,
                                                 R.AutoRange, R.SymbolField, R.Macro, R.Kinds, R.KindField,
                                                 R.KindsExcluded, R.Selection, APics, R.BeginField, R.EndField);
  }
  bool SymbolLogPictures(TGClass_LoadedQuarloObject& AObject, const QString& ADataSourceDesc, qint32 AGroupCode,
                         bool AUseComponentData, qint32 ALanguage, gp::TQOG_SymbolLogPictures& APics) override {
    TGClass_QuarloObject* o = Object(AObject);
    // The service takes the picture list before the language, the reverse of this method's own
    // parameter order.
    return o && Graphics()->LAYERS_CalcSymbolLogPictures(*o, ADataSourceDesc, AGroupCode, AUseComponentData, APics,
                                                         ALanguage);
  }
  TWellSourceInfo WellInfo(TGClass_LoadedQuarloObject& AObject, const QString& AVersionDesc,
                           const QString& AUnitSystem) override {
    TWellSourceInfo info;
    // Read from the location before the object is tested, so the elevation is right even when
    // nothing is loaded.
    info.Elevation = AObject.Elevation();
    TGClass_QuarloObject* o = Object(AObject);
    if (!o) return info;
    info.WellStandard = o->TRC_GetASBDrvNumb();
    info.HasVersions = o->WELL_HasVersions();
    info.VersionName = o->WELL_GetVersionNameByDesc(AVersionDesc);
    TGClass_Table* t = o->TABLES_FindWellTableByType(4);
    // Type 27 is consulted only when the object has no well table of type 4; with both present,
    // the units come from type 4.
    if (!t) t = o->TABLES_FindWellTableByType(27);
    // Without a table or its structure both units stay empty, which the header defines as "m" for
    // depth and "mm" for width. Each field is tested separately, so one unit can be filled while
    // the other keeps its default.
    if (TGClass_TableStructure* s = t ? t->TableStructure() : nullptr) {
      if (TGClass_FieldDef* to = s->GetDepthToFld()) info.DepthUnit = to->GetUnitSymbol(FieldUnitSystemUnit, AUnitSystem);
      if (TGClass_FieldDef* w = s->GetWidthFld()) info.WidthUnit = w->GetUnitSymbol(FieldUnitSystemUnit, AUnitSystem);
    }
    return info;
  }
  void WellPictures(TGClass_LoadedQuarloObject& AObject, qint32 AVersion, gp::TSVO_DrawWellElements& AElements,
                    const TGClass_Piezometers* APiezometers, const TGClass_WellText* AWellText, double AAngleFactor,
                    const QString& AUnitSystem) override {
    if (TGClass_QuarloObject* o = Object(AObject))
      Graphics()->WELL_CalcPictures(*o, AVersion, AElements, APiezometers, AWellText, AAngleFactor, AUnitSystem);
  }
  void WellDefaultMacro(TGClass_LoadedQuarloObject& AObject, quint8 ATextTRC, TGClass_WellTableText& AText) override {
    // The empty macro in the else branch makes sure AText doesn't keep an earlier macro when there
    // is no object to supply a default.
    if (TGClass_QuarloObject* o = Object(AObject))
      Graphics()->WELL_CreateDefaultTranslations(*o, ATextTRC, AText);
    else
      AText.SetTextMacro(QString());
  }
  bool GroundwaterPictures(TGClass_LoadedQuarloObject& AObject, const QString& ADataSourceDesc,
                           gp::TSVO_GWaterPics& APics, TGroundwaterSourceInfo& AInfo) override {
    // Both values come from the location, so they are set before the first return and reach the
    // caller whatever the outcome.
    AInfo.Elevation = AObject.Elevation();
    AInfo.OwnStandard = AObject.GetLanguageID();
    TGClass_QuarloObject* o = Object(AObject);
    if (!o) return false;
    ::TSVO_GWaterPics levels;
    qint32 detected = 0;
    const bool found = o->GWATER_CalculatePictures(ADataSourceDesc, levels, detected);
    // Stored before the result is checked, so the caller gets the reported standard even when the
    // source was not found. Without a loaded object this line isn't reached and the field keeps
    // the caller's value.
    AInfo.DetectedStandard = detected;
    if (!found) return false;
    // The levels are copied from the object's list type into the heap entries APics takes, as in
    // QueryLayerTexts.
    for (int i = 0; i < levels.Count(); ++i) APics.Insert(new ::TSVO_GWaterPic(levels.At(i)));
    return true;
  }
  // Runs as a fixed sequence: prepare the document set, turn the source macro into a selection,
  // build the list, reduce it to images, load and cache their data, then drop empty pictures and
  // rotate the rest. Each step works on what the one before left in ADocuments.
  void PictureLogDocuments(TGClass_GraphicElementar& AElement, TGClass_LoadedQuarloObject& AObject,
                           const QString& ADocumentSource, const QString& AUnitSystem,
                           TADCGraphicADCs& ADocuments) override {
    constexpr qint32 kLocationDocuments = 2;
    if (!AElement.DOCUMENTS_PrepareADCObjects(kLocationDocuments, ADocuments)) return;
    TGClass_QuarloObject* o = Object(AObject);
    // With an object the macro is expanded to its general data; without one the source text itself
    // serves as the selection, so the method carries on instead of returning.
    const QString selection =
        o ? o->TRANSLATE_GeneralData(ADocumentSource, 0, AUnitSystem, TSVO_TransOpts(0)) : ADocumentSource;
    AElement.DOCUMENTS_PrepareADCList(selection, ADocuments);
    // Done before the loading loop, so documents that aren't images cost no preparation there.
    ADocuments.KeepImagesOnly();
    if (TGClass_Database* database = AElement.DATA_Database()) {
      database->DOCUMENTS_LoadBoreholeImageDescriptions(*ADocuments.ADCList, AUnitSystem);
      for (qint32 i = 0; i < ADocuments.ADCList->ItemCount(); ++i) {
        TGClass_DocumentItem* item = ADocuments.ADCList->Item(i);
        // The cache is asked before the item is prepared and written after it; storing earlier
        // would put an unprepared item into the cache.
        AElement.DOCUMENTS_FindCachedADCDATA(*item);
        database->DOCUMENTS_ADCPrepare(*item, TADC_PrepareOptions(10));
        AElement.DOCUMENTS_CacheADCDATA(*item);
      }
    }
    // Must follow the loop, because an item's picture may only be there once it is prepared. It
    // runs without a database too. Removing first also spares RotateImages the empty entries.
    ADocuments.RemoveEmptyPictures();
    ADocuments.RotateImages();
  }
  void LayerTableEntries(TGClass_LoadedQuarloObject& AObject, TStrings& AList) override {
    if (TGClass_QuarloObject* o = Object(AObject)) o->LAYERS_AddTableNamesLV(AList, false);
  }
  QString TableDisplayName(TGClass_LoadedQuarloObject& AObject, const QString& ATableDesc) override {
    TGClass_QuarloObject* o = Object(AObject);
    const TGClass_Table* t = o ? o->TABLES_FindTable(ATableDesc) : nullptr;
    // Covers a missing object as well, since t can only be set when o is; that is why o is used
    // below without a test of its own.
    if (!t) return {};
    // Needed only as an output argument of the call; its content is dropped.
    QString descriptor;
    return o->TABLES_GetDisplayName(t, false, descriptor);
  }
  void TableEntriesOfType(TGClass_LoadedQuarloObject& AObject, qint32 ATableType, TStrings& AList) override {
    TGClass_QuarloObject* o = Object(AObject);
    if (!o) return;
    // The names are gathered in a list of their own and then added to AList, so entries the caller
    // already put there are kept.
    TStringList names;
    o->TABLES_AddTableNamesImages(names, TabSetOf({int(ATableType)}));
    AList.AddStrings(names);
  }
  bool HasTableOfType(TGClass_LoadedQuarloObject& AObject, qint32 ATableType) override {
    TGClass_QuarloObject* o = Object(AObject);
    // Looks for the structure, not for records, so true doesn't promise that the table holds any
    // data.
    return o && o->TABLES_FindDataStructure(ATableType, false);
  }
  QString LayerVersionName(TGClass_LoadedQuarloObject& AObject, const QString& ADataSourceDesc) override {
    TGClass_QuarloObject* o = Object(AObject);
    return o ? o->LAYERS_GetVersionNameBySVDesc(ADataSourceDesc) : QString();
  }
  void AddTableTypeParameters(TGClass_LoadedQuarloObject& AObject, qint32 ATableType, TGClass_QuarloTree* ATree,
                              bool AWithLocationVariables) override {
    TGClass_QuarloObject* o = Object(AObject);
    if (!o || !ATree) return;
    // The parameter builder works by descriptor, so the table type is resolved to one first. An
    // empty descriptor means there is no such table, and ATree is left unchanged.
    const QString descriptor = o->TABLES_FindDataStructureDesc(ATableType, 0);
    if (!descriptor.isEmpty()) o->TRANSLATE_BuildParameters(descriptor, ATree, nullptr, AWithLocationVariables);
  }
  // Takes one of two routes. The layer table's fields come from the object by descriptor, with
  // location variables always included; the other two sources come from the definitions of the
  // object's type and ignore ATableDesc.
  void AddParameters(TGClass_LoadedQuarloObject& AObject, TLogParameterSource ASource, const QString& ATableDesc,
                     TGClass_QuarloTree* ATree) override {
    TGClass_QuarloObject* o = Object(AObject);
    if (!o || !ATree) return;
    if (ASource == TLogParameterSource::LayerTable) {
      o->TRANSLATE_BuildParameters(ATableDesc, ATree, nullptr, true);
      return;
    }
    // LayerTable has returned by now, so the choice below is between QueryTexts, which passes 24,
    // and PictureLog, which passes 2. An object without definitions adds nothing.
    if (const TGClass_ObjectTypeDefinitions* d = o->QuarloObjectDefinitions())
      d->BuildObjectTypeParameters(ATree, nullptr, o->ObjectDescriptor(), QString(), 0, 0,
                                   ASource == TLogParameterSource::QueryTexts ? 24u : 2u);
  }

 private:
  // The service keeps nothing between calls; one instance per call.
  static TQuarloPtr<TGClass_QuarloObjectGraphics> Graphics() { return TGClass_QuarloObjectGraphics::CreateRoot(); }
};

// Null means that the object graphics are in use. The pointer is not owned, so an installed
// implementation has to stay alive until it is replaced or reset.
IQuarloLogPictures* gInstalled = nullptr;

}  // namespace

// The instance is built on the first call and shared from then on, so it is also available to code
// that runs during static initialisation.
IQuarloLogPictures& LogPicturesFromObjectGraphics() {
  static TObjectGraphicsLogPictures service;
  return service;
}

// The choice is made anew on each call. A reference kept from an earlier call still points to the
// earlier implementation after SetLogPictures, so fetch it again rather than storing it.
IQuarloLogPictures& LogPictures() { return gInstalled ? *gInstalled : LogPicturesFromObjectGraphics(); }

void SetLogPictures(IQuarloLogPictures* APictures) { gInstalled = APictures; }

// From here on come the defaults of the methods that are not pure virtual. An implementation must
// supply the pure ones, but can leave out any of these it has no data for.
TGClass_Table* IQuarloLogPictures::LayerQueryTable(TGClass_LoadedQuarloObject&, const QString&) { return nullptr; }
void IQuarloLogPictures::GroundDescriptionTable(TGClass_LoadedQuarloObject&, const QString&, TGClass_Table&,
                                                TGClass_Table&) {}
TQuarloObjectLayerQueryInfo IQuarloLogPictures::LayerQueryInfo(TGClass_LoadedQuarloObject&, const QString&) {
  return {};
}
TSampleTableInfo IQuarloLogPictures::SampleTableInfo(TGClass_LoadedQuarloObject&, const QString&) { return {}; }
qint32 IQuarloLogPictures::SamplePictures(TGClass_LoadedQuarloObject&, const TSamplePictureRequest&,
                                          gp::TSVO_SamplePics&) {
  // Matches what the adapter returns without a loaded object, so callers need only one check for
  // "no samples". Returning 0 would claim that pictures were made.
  return -2;
}
bool IQuarloLogPictures::SymbolLogPictures(TGClass_LoadedQuarloObject&, const QString&, qint32, bool, qint32,
                                           gp::TQOG_SymbolLogPictures&) {
  return false;
}
// Elevation and own standard are still filled, because the interface promises them even when no
// source is found and they need only the location.
bool IQuarloLogPictures::GroundwaterPictures(TGClass_LoadedQuarloObject& AObject, const QString&,
                                             gp::TSVO_GWaterPics&, TGroundwaterSourceInfo& AInfo) {
  AInfo.Elevation = AObject.Elevation();
  AInfo.OwnStandard = AObject.GetLanguageID();
  return false;
}
TWellSourceInfo IQuarloLogPictures::WellInfo(TGClass_LoadedQuarloObject& AObject, const QString&, const QString&) {
  TWellSourceInfo info;
  info.Elevation = AObject.Elevation();
  return info;
}
void IQuarloLogPictures::WellPictures(TGClass_LoadedQuarloObject&, qint32, gp::TSVO_DrawWellElements&,
                                      const TGClass_Piezometers*, const TGClass_WellText*, double, const QString&) {}
// Clears the macro instead of doing nothing, in line with the adapter's answer when no object is
// loaded.
void IQuarloLogPictures::WellDefaultMacro(TGClass_LoadedQuarloObject&, quint8, TGClass_WellTableText& AText) {
  AText.SetTextMacro(QString());
}
void IQuarloLogPictures::PictureLogDocuments(TGClass_GraphicElementar&, TGClass_LoadedQuarloObject&, const QString&,
                                             const QString&, TADCGraphicADCs&) {}
void IQuarloLogPictures::LayerTableEntries(TGClass_LoadedQuarloObject&, TStrings&) {}
QString IQuarloLogPictures::TableDisplayName(TGClass_LoadedQuarloObject&, const QString&) { return {}; }
void IQuarloLogPictures::TableEntriesOfType(TGClass_LoadedQuarloObject&, qint32, TStrings&) {}
bool IQuarloLogPictures::HasTableOfType(TGClass_LoadedQuarloObject&, qint32) { return false; }
QString IQuarloLogPictures::LayerVersionName(TGClass_LoadedQuarloObject&, const QString&) { return {}; }
void IQuarloLogPictures::AddTableTypeParameters(TGClass_LoadedQuarloObject&, qint32, TGClass_QuarloTree*, bool) {}
void IQuarloLogPictures::AddParameters(TGClass_LoadedQuarloObject&, TLogParameterSource, const QString&,
                                       TGClass_QuarloTree*) {}
