// Arbitrary bytes as a class XML document, loaded into a message entry, into an object
// with every kind and child, and into the class the document's object element names. Whatever loads must write a document that loads to the same
// object and writes the same bytes.
#include <QXmlStreamReader>
#include <cstdint>

#include "FormRoundTrip.h"
#include "objectmodel/Quarlo.XML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  for (TG_QuarloClass cls : FormFuzzClasses())
    CheckFormRoundTrip(
        cls, bytes, [](TG_Quarlo& q, const QByteArray& b) { LoadFromClassXMLBytes(q, b); },
        [](TG_Quarlo& q) { return SaveToClassXMLBytes(q); });
  // The object element is the second element of the document.
  QXmlStreamReader r(bytes);
  int elements = 0;
  while (!r.atEnd() && elements < 2)
    if (r.readNext() == QXmlStreamReader::StartElement) ++elements;
  if (elements == 2)
    if (TG_QuarloClass cls = DocumentClass(r.name().toString()))
      CheckFormRoundTrip(
          cls, bytes, [](TG_Quarlo& q, const QByteArray& b) { LoadFromClassXMLBytes(q, b); },
          [](TG_Quarlo& q) { return SaveToClassXMLBytes(q); });
  return 0;
}
