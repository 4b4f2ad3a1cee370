#pragma once
// The three-dimensional Ungenerate export of a cross-section drawing: its lines and
// polygons as world 3D features (base + ".LIC" and ".PLC"), their attribute values (".LIA",
// ".PLA", only when the graphic defines attributes), the section line as a numbered point
// file (".PNT") and the protocol of the export (".LOG"). Base is the chosen file name
// without its extension; every file is CR LF text in the system code page with five
// decimals and "." in its coordinates, each record closed by "END" and each file by a
// further "END".
#include <QString>

class TGClass_GraphicAttributes;
class TGClass_GraphicObjects;
class TGClass_Section;
class TStringList;

// The attribute summary (message 2775: lines with attributes, lines, polygons with
// attributes, polygons) of the elements, as the export would count them.
QString SectionUngenerateAttributeInfo(TGClass_Section& Section, TGClass_GraphicObjects* Elements);
// Writes the files and fills Protocol with what it wrote (also saved as ".LOG"); answers
// the attribute summary. Attributes: the graphic's attribute definition (nullptr: none).
// An error is not passed on: its lines end the protocol; a file already written stays.
QString SectionUngenerate3D(TGClass_Section& Section, TGClass_GraphicObjects* Elements,
                            TGClass_GraphicAttributes* Attributes, const QString& FileName, TStringList& Protocol);

inline constexpr quint16 QX_Ungenerate3DAttributeInfo = 2775;  // %d %d %d %d
