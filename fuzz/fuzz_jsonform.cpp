// Arbitrary bytes as a class JSON document, loaded into a message entry, into an object
// with every kind and child, and into the class the document's first member names. Whatever loads must write a document that loads back to an
// object writing the same text.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "FormRoundTrip.h"
#include "objectmodel/Quarlo.JSON.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  for (TG_QuarloClass cls : FormFuzzClasses()) {
    const TQuarloPtr<TG_Quarlo> again = CheckFormRoundTrip(
        cls, text, [](TG_Quarlo& q, const QString& t) { LoadFromClassJSONString(q, t); },
        [](TG_Quarlo& q) { return SaveToClassJSONString(q); });
    if (again) (void)SaveToJSONExportString(*again);
  }
  const auto doc = nlohmann::ordered_json::parse(reinterpret_cast<const char*>(data),
                                                 reinterpret_cast<const char*>(data) + size, nullptr, false);
  if (!doc.is_discarded() && doc.is_object() && !doc.empty())
    if (TG_QuarloClass cls = DocumentClass(QString::fromStdString(doc.begin().key())))
      CheckFormRoundTrip(
          cls, text, [](TG_Quarlo& q, const QString& t) { LoadFromClassJSONString(q, t); },
          [](TG_Quarlo& q) { return SaveToClassJSONString(q); });
  return 0;
}
