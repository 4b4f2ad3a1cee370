/*
 * Supplies the JSON export of datasets, their container and action results. The
 * GetJSONExportPropertyNames overrides list the property names, and the published tables hold the
 * accessors under the same names, so a renamed property must change in both. The accessors read by
 * property number, which must match the numbers declared in the header. A dataset's content is in
 * neither place: AddSpecialJSONExport adds it.
 */
#include "project/TG_QuarloDataset.h"

#include "objectmodel/Quarlo.TypedAccess.h"
#include <nlohmann/json.hpp>

#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.JSON.h"

namespace {

// DataFormat goes out as its number, so sfJSON is 3.
const TQuarloPublishedTable kDatasetPublished(
    TGClass_QuarloDataset::StaticClass(),
    {{"Descriptor", TPublishedKind::Text, [](TG_Quarlo& q) { return TVariant(q.GetPVString(1)); }},
     {"DataFormat", TPublishedKind::Enumeration, [](TG_Quarlo& q) { return TVariant(qint32(q.GetPVByte(2))); }}});
const TQuarloPublishedTable kContainerPublished(
    TGClass_QuarloDataContainer::StaticClass(),
    {{"QuarloDatasets", TPublishedKind::Object, nullptr,
      [](TG_Quarlo& q) -> TG_Quarlo* { return q.GetChildObject(1); }}});
const TQuarloPublishedTable kResultPublished(
    TGClass_SystemDataActionResult::StaticClass(),
    {{"Success", TPublishedKind::Boolean, [](TG_Quarlo& q) { return TVariant(q.GetPVBoolean(1)); }},
     {"ResultMessage", TPublishedKind::Text, [](TG_Quarlo& q) { return TVariant(q.GetPVString(2)); }}});

}  // namespace

void TGClass_QuarloDataset::GetJSONExportPropertyNames(QStringList& AList) {
  TG_Quarlo::GetJSONExportPropertyNames(AList);
  AList << QStringLiteral("Descriptor") << QStringLiteral("DataFormat");
}

void TGClass_QuarloDataset::AddSpecialJSONExport(nlohmann::ordered_json& AJSONObject) {
  const std::string table = Table().toStdString();
  // The last argument turns parse exceptions off; bad text gives a discarded value instead.
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(table, nullptr, false);
  // The text [1,2] is embedded as an array, while abc or an empty text stays a string. DataFormat
  // is not consulted.
  AJSONObject["Dataset"] = parsed.is_discarded() ? nlohmann::ordered_json(table) : std::move(parsed);
}

TGClass_QuarloDataset* TGClass_QuarloDatasets::AddDataset() {
  return AddItemOf<TGClass_QuarloDataset>(this);
}

void TGClass_QuarloDataContainer::GetJSONExportPropertyNames(QStringList& AList) {
  TG_Quarlo::GetJSONExportPropertyNames(AList);
  AList << QStringLiteral("QuarloDatasets");
}

void TGClass_SystemDataActionResult::GetJSONExportPropertyNames(QStringList& AList) {
  TG_Quarlo::GetJSONExportPropertyNames(AList);
  AList << QStringLiteral("Success") << QStringLiteral("ResultMessage");
}
