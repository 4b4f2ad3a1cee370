// Arbitrary macro texts, as they come from stored layouts, reports, masks and exports,
// expanded against a fixed location object. The first four bytes are the option word (the
// rich-text option only by the last byte's bit 0, so most runs stay plain), the rest is the
// text in UTF-8; the text is expanded against the general data and against a layer record.
// Nothing may raise, a plain result never holds a line feed, a rich-text result is rich
// text again, and the expansion adds no table and no record to the object.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../tests/objects/ObjectFixture.h"
#include "base/FormatSettings.h"
#include "graphics/primitives/TG_RtfText.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectClasses.h"

namespace {

int RowCount(const TGClass_QuarloObject& AObject) {
  int rows = 0;
  for (TGClass_Table* table : ItemsOf<TGClass_Table>(AObject.DataTables())) rows += 1 + table->RecordCount();
  return rows;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

struct TFixture {
  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_Record* Layer = nullptr;
  TGClass_TableStructure* Layers = nullptr;
  TFixture() {
    using namespace objectfixture;
    Object = MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "A", "B", "DEPTH", "X", "ZCOORDB:N"}},
                                              {"LAYERS", 2, {"LOCID", "RECID", "DEPTH:N", "SOIL", "NOTE"}},
                                              {"LAYERVERS", 18, {"LOCID", "RECID", "INTV"}}});
    AddRow(Object->TABLES_TableNeeded(1), {{2, QStringLiteral("x")},
                                           {3, QStringLiteral("{$A$|b}")},
                                           {4, QStringLiteral("2.5")},
                                           {5, QStringLiteral("a\\b%CALC[1")},
                                           {6, QStringLiteral("101.5")}});
    TGClass_Table* layers = Object->TABLES_TableNeeded(QStringLiteral("LAYERS"));
    Layer = AddRow(layers, {{2, QStringLiteral("1.5")}, {3, QStringLiteral("sand")}, {4, QStringLiteral("$DEPTH$")}});
    AddRow(layers, {{2, QStringLiteral("3.25")}, {3, QStringLiteral("2.456 m")}});
    Layers = Object->TABLES_FindDataStructure(QStringLiteral("LAYERS"));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFixture* fixture = [] {
    RegisterObjectClasses();
    LoadAllStringResources();
    return new TFixture;
  }();
  if (size < 4) return 0;
  quint32 options = 0;
  std::memcpy(&options, data, 4);
  options &= (1u << 17) - 1;
  options &= ~TransOptBit(to_AsRTF);
  if (data[3] & 1) options |= TransOptBit(to_AsRTF);
  SetFormatSettings(data[0] & 0x80 ? TFormatSettings::German() : TFormatSettings::English());
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4));
  TGClass_QuarloObject& object = *fixture->Object;
  const int rows = RowCount(object);
  const QString general = object.TRANSLATE_GeneralData(text, 2, QString(), options);
  const QString record = object.TRANSLATE_RecordData(text, 1, QString(), fixture->Layer, fixture->Layers, options);
  if (!(options & TransOptBit(to_AsRTF))) {
    Check(!general.contains(u'\n'));
    Check(!record.contains(u'\n'));
  } else if (!text.isEmpty()) {
    Check(general.startsWith(QLatin1String("{\\rtf")));
  }
  Check(RowCount(object) == rows);
  return 0;
}
