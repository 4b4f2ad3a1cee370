// Arbitrary bytes as the SEP import filters of "IMEXFLTR.SYS" (a legacy object stream) or as
// a SEP1 text read through a filter made of the first bytes, into a location object with
// general data, a SEP1 layer table, samples and well-design tables; the object is then
// written back as SEP1 lines. Every failure must be an EQuarloError, and the reader's text
// mode is 3 after the filters are read.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_SEPFilters.h"

#include "FuzzFiles.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

TQuarloPtr<TGClass_QuarloObject> MakeObject() {
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_ObjectType* type = defs->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
  AddFuzzCoreTables(
      *defs, *type,
      {{"GEN", 1, 0, {"LOCID", "KOMMENTAR", "TK25", "ARFACH", "ARNUM", "PRJ:N", "NAME", "DATUM:D", "ZCOORDE:N"}},
       {"SEPSCH", 2, 1u << 1,
        {"LOCID", "RECID", "DEPTH:N", "P1", "P2", "P3", "P4", "P5", "F8", "F9", "F10", "F11", "F12", "F13"}},
       {"PROBEN", 9, 0, {"LOCID", "RECID", "INVID", "VON:N", "BIS:N", "NAME", "F6", "F7", "F8", "F9", "F10", "F11"}},
       {"BOHRL", 4, 0, {"LOCID", "RECID", "BLBEG:N", "BLEND:N", "BLWIDE:N"}},
       {"VERF", 5, 0, {"LOCID", "RECID", "VFBEG:N", "VFEND:N", "VFCODE", "VFTYP"}},
       {"AUSB", 6, 0,
        {"LOCID", "RECID", "INVID", "TOURID:N", "ELCODE", "ELTYP", "ELMAT", "ELBEG:N", "ELEND:N", "ELWIDE:N"}},
       {"FILT", 8, 0, {"LOCID", "RECID", "INVID", "INVZBEG:N", "INVZEND:N"}}});
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  object->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, defs.get(), QStringLiteral("BOHRUNG"));
  return object;
}

void ImportAndExport(const TStrings& AText, const TSVO_SEPFltr& AFilter) {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject();
  try {
    const qint32 result = object->IMPORT_ReadSEP1(AText, &AFilter);
    Check(result >= 0 && result <= 3);
  } catch (const EQuarloError&) {
  }
  // The export through process-wide filters holding a copy of the filter.
  auto filters = std::make_unique<TSVO_SEPFltrs>();
  auto copy = std::make_unique<TSVO_SEPFltr>();
  copy->HeadDesc = QStringLiteral("BOHRUNG");
  for (int e = 0; e < AFilter.EntryCount(); ++e) {
    const TSVO_SEPEntry* x = AFilter.Entry(e);
    copy->AddEntry(x->LineNr, x->FBeg, x->FLen, x->FDec, x->FPos);
  }
  filters->Insert(copy.release());
  SetSEPFiltersInstance(std::move(filters));
  TStringList out;
  try {
    object->EXPORT_WriteSEPToStrings(out);
  } catch (const EQuarloError&) {
  }
  FreeSEPFiltersInstance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterCollectionStreamClass();
    RegisterFilterStreamClasses();
    RegisterObjectClasses();
    return true;
  }();
  (void)registered;
  if (size == 0) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  if (data[0] % 2 == 0) {
    // The filters' file.
    std::unique_ptr<TSObject> root;
    try {
      TStreamStringModeScope mode(0);
      TQuarloStream s(bytes);
      root = GetSObject(s);
    } catch (const EQuarloError&) {
    }
    Check(StreamStringMode() == 3);
    auto* filters = dynamic_cast<TSVO_SEPFltrs*>(root.get());
    if (!filters) return 0;
    for (const char* name : {"BOHRUNG", "bohrung", ""}) filters->GetFltr(QLatin1String(name));
    TStringList text(QStringList{QStringLiteral("comment"), QStringLiteral("0000HY0042001 name"),
                                 QStringLiteral("0000HY0042100 1.5/G,s/u$")});
    for (int i = 0; i < filters->Count(); ++i)
      if (const auto* f = filters->AtAs<TSVO_SEPFltr>(i)) {
        for (int e = 0; e < f->EntryCount(); ++e) Check(f->Entry(e) != nullptr);
        ImportAndExport(text, *f);
      }
    return 0;
  }
  // A filter of the first entries (a count byte, five bytes each), then the text.
  const int count = bytes.isEmpty() ? 0 : qMin<int>(quint8(bytes[0]) % 17, int((bytes.size() - 1) / 5));
  TSVO_SEPFltr filter;
  filter.HeadDesc = QStringLiteral("BOHRUNG");
  for (int e = 0; e < count; ++e) {
    const char* p = bytes.constData() + 1 + 5 * e;
    filter.AddEntry(quint8(p[0]), quint8(p[1]), quint8(p[2]), quint8(p[3]), quint8(p[4]));
  }
  const QString text = AnsiCodePageToUnicode(bytes.mid(bytes.isEmpty() ? 0 : 1 + 5 * count), CP_Western);
  TStringList lines(text.split(u'\n'));
  ImportAndExport(lines, filter);
  return 0;
}
