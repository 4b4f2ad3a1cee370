// Outside bytes as a SEP catalogue file (many SEP1 objects in a row), split by the import
// form's marker rule into pieces, each read by a location object under a small import filter.
// The first byte stops the split after that many pieces (0: never). The pieces and the
// trailing lines without a marker together are the catalogue's lines, in order and byte for
// byte; each piece is a run of lines without a marker followed by marker lines only; a piece
// reads as an object or raises an EQuarloError; nothing crashes or hangs.
#include <QByteArray>
#include <QList>
#include <cstdint>

#include "WidgetHarness.h"

#include "FuzzFiles.h"
#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "methods/Meth_Import_SEP1.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_SEPFilters.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"

namespace {

// The lines of a file as the split reads them: up to each LF, a CR before it taken off.
QList<QByteArray> CatalogueLines(const QByteArray& ABytes) {
  QList<QByteArray> lines;
  qsizetype from = 0;
  while (from < ABytes.size()) {
    qsizetype end = ABytes.indexOf('\n', from);
    if (end < 0) end = ABytes.size();
    QByteArray line = ABytes.mid(from, end - from);
    if (line.endsWith('\r')) line.chop(1);
    lines << line;
    from = end + 1;
  }
  return lines;
}

// The lines of a piece: each ends with CR LF.
QList<QByteArray> PieceLines(const QByteArray& ABytes) {
  if (!ABytes.isEmpty() && !ABytes.endsWith("\r\n")) Fail("a piece line without its CR LF");
  QList<QByteArray> lines;
  qsizetype from = 0;
  while (from < ABytes.size()) {
    const qsizetype end = ABytes.indexOf("\r\n", from);
    lines << ABytes.mid(from, end - from);
    from = end + 2;
  }
  return lines;
}

struct TObjectType {
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  TSVO_SEPFltr Filter;
  TObjectType() {
    RegisterObjectClasses();
    TGClass_ObjectType* type = Defs->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
    AddFuzzCoreTables(*Defs, *type,
                      {{"GEN", 1, 0, {"LOCID", "KOMMENTAR", "NAME", "DATUM:D", "ZCOORDE:N"}},
                       {"SEPSCH", 2, 1u << 1, {"LOCID", "RECID", "DEPTH:N", "P1", "P2", "P3", "P4", "P5"}}});
    Filter.HeadDesc = QStringLiteral("BOHRUNG");
    Filter.AddEntry(1, 1, 0, 0, 2);
    Filter.AddEntry(2, 14, 10, 0, 3);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureWidgetHarness();
  static TObjectType type;
  if (size == 0) return 0;
  const int stopAfter = data[0];
  const QByteArray catalogue(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const QString input = WidgetHarnessFolder() + QStringLiteral("catalogue.txt");
  const QString piece = WidgetHarnessFolder() + QStringLiteral("piece.txt");
  WriteFuzzInput(input, catalogue.constData(), catalogue.size());

  QList<QByteArray> handed;
  bool whole = false;
  try {
    whole = SplitSEPCatalogue(input, piece, [&] {
      const QByteArray bytes = ReadFuzzFile(piece);
      const QList<QByteArray> lines = PieceLines(bytes);
      // Lines without a marker, then marker lines only.
      bool marker = false;
      for (const QByteArray& l : lines) {
        if (IsSEPCatalogMarkerLine(l))
          marker = true;
        else if (marker)
          Fail("a line without a marker after the marker lines of a piece");
      }
      if (!marker) Fail("a piece without a marker line");
      handed << lines;
      TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
      object->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, type.Defs.get(), QStringLiteral("BOHRUNG"));
      try {
        TStringList text;
        text.LoadFromFile(piece);
        const qint32 result = object->IMPORT_ReadSEP1(text, &type.Filter);
        if (result < 0 || result > 3) Fail("an unknown result of the SEP1 reader");
      } catch (const EQuarloError&) {
      }
      return stopAfter == 0 || handed.size() < stopAfter;
    });
  } catch (const EQuarloError&) {
    Fail("the split of a readable catalogue raised");
  }
  const QList<QByteArray> lines = CatalogueLines(catalogue);
  if (handed.size() > lines.size()) Fail("more lines handed on than the catalogue has");
  for (qsizetype i = 0; i < handed.size(); ++i)
    if (handed[i] != lines[i]) Fail("a piece line differs from the catalogue's");
  if (whole) {
    // The rest: lines without a marker only.
    for (qsizetype i = handed.size(); i < lines.size(); ++i)
      if (IsSEPCatalogMarkerLine(lines[i])) Fail("a marker line left out");
  } else if (stopAfter == 0) {
    Fail("a split stopped that nobody stopped");
  }
  return 0;
}
