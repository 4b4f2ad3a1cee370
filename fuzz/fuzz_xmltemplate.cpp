// Arbitrary bytes into the XML template readers: a template file (*.QXT) or, when bit 1 of
// the first byte is set, the template collection file ("XMLTemplates.qxc", also in its 8-bit
// 1.x form). Every failure must be an EQuarloError. A template that loads is run on an empty
// object and written as XML (a name or text XML cannot carry is refused with an EQuarloError,
// and what is written must parse with libxml2); what the reader took must write, read again
// and write the same bytes.
#include <libxml/parser.h>
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_XMLExport.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

void RunTemplate(TGClass_XML_Document& ADoc) {
  TQuarloPtr<TG_Quarlo> copyPtr = ADoc.CreateCopy();
  auto* copy = QuarloDynCast<TGClass_XML_Document>(copyPtr.get());
  if (!copy) std::abort();
  copy->PrepareDocument(false, nullptr);
  try {
    copy->RunTransformation();
    const QByteArray xml = copy->SaveToXMLBytes();
    // The peer of the files a user gets is libxml2 (xmllint): XML 1.0 names of the fifth edition.
    xmlDocPtr parsed = xmlReadMemory(xml.constData(), int(xml.size()), "t.xml", nullptr, XML_PARSE_NONET);
    if (!parsed && !xml.mid(xml.indexOf("?>") + 2).trimmed().isEmpty()) std::abort();
    xmlFreeDoc(parsed);
  } catch (const EQuarloError&) {
  }
  copy->CreateSummaryErrorReport();
}

template <class T>
void RoundTrip(T& ALoaded) {
  const QByteArray written = ALoaded.SaveQuarloClassToBytes();
  auto again = T::CreateRoot();
  auto third = T::CreateRoot();
  QByteArray second;
  try {
    again->LoadQuarloClassFromBytes(written);
    second = again->SaveQuarloClassToBytes();
    third->LoadQuarloClassFromBytes(second);
  } catch (const EQuarloError&) {
    std::abort();
  }
  if (third->SaveQuarloClassToBytes() != second) std::abort();
}

void TemplateFile(const QByteArray& ABytes) {
  auto doc = TGClass_XML_Document::CreateRoot();
  try {
    if (!doc->LoadQuarloClassFromBytes(ABytes)) return;
  } catch (const EQuarloError&) {
    return;
  }
  RunTemplate(*doc);
  RoundTrip(*doc);
}

void Collection(const QByteArray& ABytes) {
  auto config = TGClass_XML_TemplateConfig::CreateRoot();
  try {
    if (!config->LoadQuarloClassFromBytes(ABytes)) return;
  } catch (const EQuarloError&) {
    if (StreamStringMode() != 3) std::abort();  // the 8-bit mode never outlives a read
    return;
  }
  if (StreamStringMode() != 3) std::abort();
  int n = 0;
  for (TG_Object* o : config->XML_Documents()->Items())
    if (auto* d = QuarloDynCast<TGClass_XML_Document>(o); d && n++ < 4) RunTemplate(*d);
  RoundTrip(*config);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterPublicationClasses();
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  if (data[0] & 2) Collection(bytes);
  else TemplateFile(bytes);
  return 0;
}
