/*
 * Builds the objects whose JSON export is sent to clients: datasets inside a container, and a
 * success flag with a message. For an export, GetJSONExportPropertyNames lists the names to write
 * and the published tables supply a getter for each name. A dataset's content takes a separate
 * path through AddSpecialJSONExport, which embeds it as real JSON where it can.
 */
#include "controller/TG_QuarloDataset.h"

#include "objectmodel/Quarlo.TypedAccess.h"
#include <nlohmann/json.hpp>

#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.JSON.h"

namespace {

// Table has a name here but is absent from the published table and the export list below; in an
// export its content appears under "Dataset".
const TQuarloAttributeTable kDatasetAttributes(TGClass_QuarloDataset::StaticClass(),
                                               {{1, "Descriptor", "TG_PropertyString"},
                                                {2, "DataFormat", "TG_PropertyByte"},
                                                {3, "Table", "TG_PropertyString"}});
const TQuarloAttributeTable kDatasetsAttributes(TGClass_QuarloDatasets::StaticClass(),
                                                {{0, "QuarloDataset", "TGClass_QuarloDataset"}});
const TQuarloAttributeTable kContainerAttributes(TGClass_QuarloDataContainer::StaticClass(),
                                                 {{1, "QuarloDatasets", "TGClass_QuarloDatasets"}});
const TQuarloAttributeTable kResultAttributes(TGClass_SystemDataActionResult::StaticClass(),
                                              {{1, "Success", "TG_PropertyByte"},
                                               {2, "ResultMessage", "TG_PropertyString"}});

// The names must be spelled as in GetJSONExportPropertyNames, which refers to these entries by
// text. DataFormat is handed out as its number, so sfJSON gives 3.
const TQuarloPublishedTable kDatasetPublished(
    TGClass_QuarloDataset::StaticClass(),
    {{"Descriptor", TPublishedKind::Text, [](TG_Quarlo& q) { return TVariant(q.GetPVString(1)); }},
     {"DataFormat", TPublishedKind::Enumeration, [](TG_Quarlo& q) { return TVariant(qint32(q.GetPVByte(2))); }}});
// An object entry has no value getter, hence the nullptr; its second function returns the child
// object instead.
const TQuarloPublishedTable kContainerPublished(
    TGClass_QuarloDataContainer::StaticClass(),
    {{"QuarloDatasets", TPublishedKind::Object, nullptr,
      [](TG_Quarlo& q) -> TG_Quarlo* { return q.GetChildObject(1); }}});
const TQuarloPublishedTable kResultPublished(
    TGClass_SystemDataActionResult::StaticClass(),
    {{"Success", TPublishedKind::Boolean, [](TG_Quarlo& q) { return TVariant(q.GetPVBoolean(1)); }},
     {"ResultMessage", TPublishedKind::Text, [](TG_Quarlo& q) { return TVariant(q.GetPVString(2)); }}});

}  // namespace

void TGClass_QuarloDataset::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyString>(1);
  // JSON is set explicitly because a zero byte would mean sfAuto.
  if (InitProperty<TG_PropertyByte>(2)) SetPVByte(2, sfJSON);
  InitProperty<TG_PropertyString>(3);
}

void TGClass_QuarloDataset::GetJSONExportPropertyNames(QStringList& AList) {
  TG_Quarlo::GetJSONExportPropertyNames(AList);
  // The base class's names stay in the list; these are appended after them.
  AList << QStringLiteral("Descriptor") << QStringLiteral("DataFormat");
}

// DataFormat is not consulted: the content alone decides. The text [{"a":1}] is embedded as an
// array and 12 as a number, while abc, or an empty table, does not parse and is embedded as a
// string.
void TGClass_QuarloDataset::AddSpecialJSONExport(nlohmann::ordered_json& AJSONObject) {
  const std::string table = Table().toStdString();
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(table, nullptr, false);
  // Embedding the parsed value spares the client a second parse, since JSON text stored as a
  // string would arrive with its quotes escaped.
  AJSONObject["Dataset"] = parsed.is_discarded() ? nlohmann::ordered_json(table) : std::move(parsed);
}

void TGClass_QuarloDatasets::InitProperties() {
  TG_Quarlo::InitProperties();
  LoadClassCollection(TGClass_QuarloDataset::StaticClass());
}

void TGClass_QuarloDatasets::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.CollectionClass = TGClass_QuarloDataset::StaticClass();
}

TGClass_QuarloDataset* TGClass_QuarloDatasets::AddDataset() {
  // The cast is unchecked and relies on the class passed in the same call; the two must be changed
  // together.
  return static_cast<TGClass_QuarloDataset*>(AddClassToCollection(TGClass_QuarloDataset::StaticClass()));
}

void TGClass_QuarloDataContainer::InitProperties() {
  TG_Quarlo::InitProperties();
  InitQuarloClass(TGClass_QuarloDatasets::StaticClass(), 1);
}

void TGClass_QuarloDataContainer::GetJSONExportPropertyNames(QStringList& AList) {
  TG_Quarlo::GetJSONExportPropertyNames(AList);
  AList << QStringLiteral("QuarloDatasets");
}

TGClass_QuarloDatasets* TGClass_QuarloDataContainer::QuarloDatasets() const {
  return ChildAs<TGClass_QuarloDatasets>(this, 1);
}

// Neither property gets a default here, so code that reports a result should set both Success and
// ResultMessage.
void TGClass_SystemDataActionResult::InitProperties() {
  TG_Quarlo::InitProperties();
  InitProperty<TG_PropertyByte>(1);
  InitProperty<TG_PropertyString>(2);
}

void TGClass_SystemDataActionResult::GetJSONExportPropertyNames(QStringList& AList) {
  TG_Quarlo::GetJSONExportPropertyNames(AList);
  AList << QStringLiteral("Success") << QStringLiteral("ResultMessage");
}
