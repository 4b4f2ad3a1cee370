/*
 * Converts the drawing elements of a section into world 3D objects in a temporary collection and
 * writes that collection out as text files sharing one base name. Section.Create3DObjects fills
 * both the objects and the counters, so it has to run before the summary is built or a line is
 * written. One line list serves the coordinate and attribute files in turn and is cleared before
 * each fill. The protocol grows alongside the writing and is saved last, in a try block of its
 * own, so that a failed export still leaves its log.
 */
#include "graphics/sections/TG_SectionUngenerate3D.h"

#include <functional>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "graphics/elements/TG_GraphicAttributes.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_Sections.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 kMsgAttribute = 2751;
constexpr quint16 kMsgCoordinates = 2753;
constexpr quint16 kMsgLineOfSection = 2776;

QString FixedDot5(double Value) { return FloatToStrFixedDotAllDigits(Value, 5); }

// Reads the counters without counting anything itself, so a collection that Create3DObjects has
// not filled yet gives four zeros.
QString Summary(const TGClass_World3DObjects& Objects) {
  return ResStrFmt(QX_Ungenerate3DAttributeInfo, {Objects.AttrLineObjectCount, Objects.LineObjectCount,
                                                  Objects.AttrPolyLineObjectCount, Objects.PolyLineObjectCount});
}

// The coordinates of every object of the kind, numbered by its place among all objects.
void CoordinateLines(const TGClass_World3DObjects& Objects, TQL_OType Kind, TStringList& Lines) {
  for (qsizetype i = 0; i < Objects.Count(); ++i) {
    const TGClass_World3DObject* o = Objects.Object(i);
    if (!o || o->ObjectType() != Kind) continue;
    // The number counts lines and polygons together. With a line, a polygon and a line, the line
    // file holds 1 and 3 and the polygon file holds 2; AttributeLines numbers the same way, which
    // ties values to coordinates.
    Lines.Add(QString::number(i + 1));
    for (const TGClass_WorldPoint3D* p : o->WorldPoints3D()->Points())
      Lines.Add(FixedDot5(p->X()) + u' ' + FixedDot5(p->Y()) + u' ' + FixedDot5(p->Z()));
    Lines.Add(QStringLiteral("END"));
  }
  // Written even when no object matched, so an export without such objects yields a file with a
  // single "END".
  Lines.Add(QStringLiteral("END"));
}

// The attribute values (fields 3 to the last of the structure) of every object of the kind;
// an object with an empty record writes its number line only.
void AttributeLines(const TGClass_World3DObjects& Objects, TQL_OType Kind, const TGClass_TableStructure* Structure,
                    TStringList& Lines) {
  // Without a structure the count is 0 and the value loop does not run; an object with a filled
  // record then writes its number and "END".
  const int fields = Structure && Structure->FieldDefs() ? int(Structure->FieldDefs()->Count()) : 0;
  for (qsizetype i = 0; i < Objects.Count(); ++i) {
    const TGClass_World3DObject* o = Objects.Object(i);
    if (!o || o->ObjectType() != Kind) continue;
    Lines.Add(QString::number(i + 1));
    const TGClass_Record* r = o->AttributeRecord();
    if (!r || r->IsEmpty()) continue;
    // The index is zero-based: a structure of five fields writes the values at 2, 3 and 4.
    for (int f = 2; f < fields; ++f) Lines.Add(r->GetValue(f));
    Lines.Add(QStringLiteral("END"));
  }
  Lines.Add(QStringLiteral("END"));
}

void AddRule(TStringList& Protocol) {
  Protocol.Add(QString(95, u'_'));
  Protocol.Add(QString());
}

}  // namespace

QString SectionUngenerateAttributeInfo(TGClass_Section& Section, TGClass_GraphicObjects* Elements) {
  // There is no try block here, so an exception from Create3DObjects reaches the caller, unlike in
  // SectionUngenerate3D.
  TQuarloPtr<TGClass_World3DObjects> objects = TGClass_World3DObjects::CreateRoot();
  Section.Create3DObjects(Elements, objects.get());
  return Summary(*objects);
}

QString SectionUngenerate3D(TGClass_Section& Section, TGClass_GraphicObjects* Elements,
                            TGClass_GraphicAttributes* Attributes, const QString& FileName, TStringList& Protocol) {
  TQuarloPtr<TGClass_World3DObjects> objects = TGClass_World3DObjects::CreateRoot();
  const QString base = PathWithoutExt(FileName);
  // Declared outside the try block because it is returned after a failure too: empty if
  // Create3DObjects threw, filled if a later write did.
  QString summary;
  // Each file is named in the protocol before it is written; an error ends the writing and
  // its lines, newest first, close the protocol, which is kept whatever happened.
  try {
    Section.Create3DObjects(Elements, objects.get());
    const bool withAttributes = Attributes && Attributes->Defined();
    summary = Summary(*objects);
    Protocol.Add(summary);
    AddRule(Protocol);
    TStringList lines;
    const auto write = [&](const QString& AExt, const std::function<void(TStringList&)>& AFill) {
      Protocol.Add(base + AExt);
      lines.Clear();
      AFill(lines);
      lines.SaveToFile(base + AExt);
    };
    Protocol.Add(ResStr(kMsgCoordinates) + QStringLiteral("..."));
    write(QStringLiteral(".LIC"), [&](TStringList& L) { CoordinateLines(*objects, QLOT_DrawLine, L); });
    write(QStringLiteral(".PLC"), [&](TStringList& L) { CoordinateLines(*objects, QLOT_DrawPolyLine, L); });
    AddRule(Protocol);
    if (withAttributes) {
      Protocol.Add(ResStr(kMsgAttribute) + QStringLiteral("..."));
      write(QStringLiteral(".LIA"),
            [&](TStringList& L) { AttributeLines(*objects, QLOT_DrawLine, Attributes->LineAttributes(), L); });
      write(QStringLiteral(".PLA"),
            [&](TStringList& L) { AttributeLines(*objects, QLOT_DrawPolyLine, Attributes->PolylineAttributes(), L); });
      AddRule(Protocol);
    }
    const QString pnt = base + QStringLiteral(".PNT");
    Section.SaveSectionLineAsUngenerateTin(pnt);
    Protocol.Add(ResStr(kMsgLineOfSection) + QStringLiteral("..."));
    Protocol.Add(pnt);
  } catch (const std::exception& e) {
    QStringList errors;
    ErrorLinesToStringsNewestFirst(e, errors);
    for (const QString& line : errors) Protocol.Add(line);
  }
  // Saved separately so that a failing log cannot turn into an exception for the caller. The lines
  // added here reach the caller's list but not the file.
  try {
    Protocol.SaveToFile(base + QStringLiteral(".LOG"));
  } catch (const std::exception& e) {
    QStringList errors;
    ErrorLinesToStringsNewestFirst(e, errors);
    for (const QString& line : errors) Protocol.Add(line);
  }
  return summary;
}
