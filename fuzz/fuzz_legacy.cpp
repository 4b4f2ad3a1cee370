// Arbitrary bytes as a legacy object file: read as a tree of legacy objects whose classes
// use every field reader (with the legacy collections and the legacy dictionary classes,
// a legacy dictionary converted into the current one), as a dictionary and a dictionary
// registration class stream (whose old form is a legacy object), with the legacy object-type
// classes (legacy definitions converted into the current ones) and as an object type
// definitions stream, with the legacy mask and mask registration classes (converted into
// the current mask and registration) and as a mask and a registration stream, with the
// legacy measurement classes (inventory and data-type definitions, data-type options and
// comparison lists converted into a measurement description and a comparison-list
// collection) and the legacy location object (converted into a location object) and as the
// streams of these three classes, and as a sequence of field
// reads chosen by op-code bytes. Every legacy root class is reached (all fifteen groups are
// registered): graphic documents, layout lists, scenario files, symbol and sign libraries,
// palettes, sounding filters, document trees, method catalogues, layer-query
// classifications and object queries, whose look-ups run on what was read. Every failure
// must be an EQuarloError, a reader that fails must not pass the end, and a failed read
// must leave the load versions of the legacy identifications as they were.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "legacy/Quarlo.LegacyDictionaries.h"
#include "dictionaries/TG_DictionaryLegacy.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/MeasurementClasses.h"
#include "legacy/Quarlo.LegacyMeasurements.h"
#include "measurements/TG_CompListCollection.h"
#include "measurements/TG_MeasurementDescription.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_LegacyLocationObject.h"
#include "objects/TG_QuarloObject.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Streams.h"
#include "legacy/Quarlo.LegacyMasks.h"
#include "legacy/Quarlo.LegacyObjectTypes.h"
#include "legacy/Quarlo.LegacyDocumentTrees.h"
#include "legacy/Quarlo.LegacyFilters.h"
#include "legacy/Quarlo.LegacyGraphics.h"
#include "legacy/Quarlo.LegacyLibraries.h"
#include "legacy/Quarlo.LegacyQueries.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"

namespace {

// Every field kind once.
class TSFuzzRecord : public TSObject {
  SOBJECT_CLASS(TSFuzzRecord)
 public:
  void Load(TSReader& S) override {
    ReadString6(S);
    ReadString16(S);
    ReadShortDescriptor(S);
    ReadDescriptor(S);
    IntB16To32Read(S);
    Point16Read(S);
    Rect16Read(S);
    Rect32Read(S);
    ReadReal(S);
    S.ReadAnsiString();
    S.ReadString();
    S.ReadMemo();
  }
};

// A count and that many objects; string collections between them.
class TSFuzzList : public TSObject {
  SOBJECT_CLASS(TSFuzzList)
 public:
  std::vector<std::unique_ptr<TSObject>> Items;
  std::unique_ptr<TStringList> Sorted, Plain;
  void Load(TSReader& S) override {
    const int count = S.ReadWord16();
    for (int i = 0; i < count; ++i) Items.push_back(GetSObject(S));
    Sorted = ReadStrColl(S);
    Plain = ReadUSStrColl(S);
  }
};

void ReadOne(TSReader& r, quint8 op) {
  switch (op % 16) {
    case 0: ReadString6(r); break;
    case 1: ReadString16(r); break;
    case 2: ReadString20(r); break;
    case 3: ReadString40(r); break;
    case 4: ReadShortDescriptor(r); break;
    case 5: ReadDescriptor(r); break;
    case 6: IntB16To32Read(r); break;
    case 7: Point16Read(r); break;
    case 8: Rect16Read(r); break;
    case 9: Rect32Read(r); break;
    case 10: ReadReal(r); break;
    case 11: ReadStrColl(r); break;
    case 12: ReadUSStrColl(r); break;
    case 13: r.ReadAnsiChar(); break;
    case 14: r.ReadString(); break;
    default: GetSObject(r); break;
  }
}

QList<quint16> LegacyVersions() {
  QList<quint16> v;
  for (int i = 0; i < LegacyStmIdfCount(); ++i)
    v.append(quint16(LegacyStmIdfAt(i).STM_LVHi << 8 | LegacyStmIdfAt(i).STM_LVLo));
  return v;
}

// The look-ups of the roots that offer them, on what was read.
void UseRoot(const TSObject* ARoot) {
  if (const auto* tree = dynamic_cast<const TADCDocumentTree*>(ARoot)) {
    tree->GetRootEntry();
    if (tree->TreeEntries) tree->TreeEntries->GetNextID();
    TADCSortIDTreeEntries children(false);
    tree->GetSortedChildEntries(1, children);
  } else if (const auto* pals = dynamic_cast<const TPALO_UserPals*>(ARoot)) {
    for (int i = -1; i < 3; ++i) {
      pals->GetFillPal(i);
      pals->GetLinePal(i);
      pals->GetFontPal(i);
      pals->GetSymbPal(i);
    }
  } else if (const auto* doc = dynamic_cast<const TQL_Coll*>(ARoot)) {
    if (doc->GraphLayer)
      for (int i = 0; i < doc->GraphLayer->Count(); ++i)
        if (const auto* layer = doc->GraphLayer->AtAs<TQLO_Layer>(i)) layer->IsVisible();
  } else if (const auto* query = dynamic_cast<const TGQ_ObjQuery*>(ARoot)) {
    if (query->QueryObjList)
      for (int i = 0; i < query->QueryObjList->Count(); ++i)
        if (const auto* inv = query->QueryObjList->AtAs<TGQ_InvID>(i)) inv->InvIDAsString();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterSObjectClass(TSFuzzRecord::StaticClass(), 1);
    RegisterSObjectClass(TSFuzzList::StaticClass(), 2);
    RegisterLegacyStreamGroups();
    RegisterDictionaryClasses();
    RegisterObjectTypeClasses();
    RegisterMeasurementClasses();
    RegisterObjectClasses();
    // No system library folder: a registration item reads no local part.
    SetDictionarySystemFolderHook([] { return QString(); });
    return true;
  }();
  (void)registered;
  TStreamStringModeScope scope(0);
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

  // As an object tree; a legacy dictionary is converted as a load would.
  {
    TQuarloStream s(bytes);
    const QList<quint16> versions = LegacyVersions();
    try {
      std::unique_ptr<TSObject> root;
      try {
        root = GetSObject(s);
      } catch (const EQuarloError&) {
        if (LegacyVersions() != versions) std::abort();
        throw;
      }
      UseRoot(root.get());
      if (const auto* legacy = dynamic_cast<const TWBO_DIC*>(root.get())) {
        auto dictionary = TGClass_Dictionary::CreateRoot();
        AssignLegacyDictionary(*legacy, *dictionary);
        dictionary->SaveQuarloClassToBytes();
      } else if (const auto* definitions = dynamic_cast<const TLTO_LTP*>(root.get())) {
        auto converted = TGClass_ObjectTypeDefinitions::CreateRoot();
        converted->AssignLegacyObjectTypeDefinitions(*definitions);
        converted->SaveQuarloClassToBytes();
      } else if (const auto* mask = dynamic_cast<const TMasken*>(root.get())) {
        auto converted = TGClass_Mask::CreateRoot();
        converted->ConvertLegacyMask(*mask);
        converted->SaveQuarloClassToBytes();
      } else if (const auto* registration = dynamic_cast<const TLTO_MaskReg*>(root.get())) {
        auto converted = TGClass_InputMaskRegistration::CreateRoot();
        converted->AssignLegacyRegistration(*registration);
        converted->SaveQuarloClassToBytes();
      } else if (const auto* inv = dynamic_cast<const TIVO_INV*>(root.get())) {
        auto converted = TGClass_MeasurementDescription::CreateRoot();
        converted->AssignLegacyINVDEF(*inv);
        converted->SaveQuarloClassToBytes();
      } else if (const auto* options = dynamic_cast<const TDTO_DTOptions*>(root.get())) {
        auto converted = TGClass_MeasurementDescription::CreateRoot();
        converted->DataTypes()->AddDataType(QStringLiteral("ABC"));
        converted->MergeLegacyDTOptions(*options);
        converted->SaveQuarloClassToBytes();
      } else if (const auto* lists = dynamic_cast<const TBWO_CompListObj*>(root.get())) {
        auto converted = TGClass_CompListCollection::CreateRoot();
        converted->AssignLegacyCompListObj(*lists);
        converted->SaveQuarloClassToBytes();
      } else if (const auto* location = dynamic_cast<const TSVO_LOCOBJ*>(root.get())) {
        auto converted = TGClass_QuarloObject::Empty_Create();
        AssignLegacyLocationObject(*location, *converted, false);
      }
    } catch (const EQuarloError&) {
    }
    if (s.Position() > s.Size()) std::abort();
  }

  // As a scenario file read on its own: its scenes take its version, the document's
  // version is back afterwards.
  {
    const QList<quint16> versions = LegacyVersions();
    const TSTMIdf& cadgrf = LegacyStmIdf(u"Quarlo20-CADGRF");
    const quint16 document = quint16(cadgrf.STM_LVHi << 8 | cadgrf.STM_LVLo);
    TLegacySceneLoadingScope loading;
    TQuarloStream s(bytes);
    try {
      std::unique_ptr<TSObject> root = GetSObject(s);
      if (dynamic_cast<TQLO_SScenen*>(root.get()) || dynamic_cast<TQLO_PScenen*>(root.get()))
        if (quint16(cadgrf.STM_LVHi << 8 | cadgrf.STM_LVLo) != document) std::abort();
    } catch (const EQuarloError&) {
      if (LegacyVersions() != versions) std::abort();
    }
  }

  // As the class streams of a dictionary and of a registration (the string mode is theirs).
  {
    TStreamStringModeScope unicode(3);
    try {
      TGClass_Dictionary::CreateRoot()->LoadQuarloClassFromBytes(bytes);
    } catch (const EQuarloError&) {
    }
    try {
      TGClass_DictionaryRegistration::CreateRoot()->LoadQuarloClassFromBytes(bytes);
    } catch (const EQuarloError&) {
    }
    if (StreamStringMode() != 3) std::abort();
    try {
      TGClass_ObjectTypeDefinitions::CreateRoot()->LoadQuarloClassFromBytes(bytes);
    } catch (const EQuarloError&) {
    }
    if (StreamStringMode() != 3) std::abort();
    try {
      TGClass_Mask::CreateRoot()->LoadQuarloClassFromBytes(bytes);
    } catch (const EQuarloError&) {
    }
    if (StreamStringMode() != 3) std::abort();
    try {
      TGClass_InputMaskRegistration::CreateRoot()->LoadQuarloClassFromBytes(bytes);
    } catch (const EQuarloError&) {
    }
    if (StreamStringMode() != 3) std::abort();
    try {
      const TLegacyCyrillicDataTypesScope cyrillic;
      TGClass_MeasurementDescription::CreateRoot()->LoadQuarloClassFromBytes(bytes);
    } catch (const EQuarloError&) {
    }
    if (StreamStringMode() != 3 || LegacyCyrillicDataTypes()) std::abort();
    try {
      TGClass_CompListCollection::CreateRoot()->LoadQuarloClassFromBytes(bytes);
    } catch (const EQuarloError&) {
    }
    if (StreamStringMode() != 3) std::abort();
    try {
      TQuarloStream in(bytes);
      TGClass_QuarloObject::Empty_Create()->LoadQuarloClassFromStream(in);
    } catch (const EQuarloError&) {
    }
    if (StreamStringMode() != 3) std::abort();
  }
  SetStreamStringMode(0);

  // As op codes: the first byte of each step chooses the reader, the rest is its input.
  TQuarloStream s(bytes);
  TSReader r(s);
  while (r.Remaining() > 0) {
    const quint8 op = r.ReadByte();
    const qint64 before = s.Position();
    try {
      ReadOne(r, op);
    } catch (const EQuarloError&) {
      break;
    }
    if (s.Position() > s.Size() || s.Position() < before) std::abort();
  }
  return 0;
}
