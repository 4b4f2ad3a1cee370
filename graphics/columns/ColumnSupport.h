#pragma once
// What the column elements share: a scratch text element prepared with the element's layer
// and a font (its text measurer included), freed with its owner pointer; the tolerance by
// which two depths count as equal; the text macro kept per user-interface language; and the
// object number an element names inside a multi-object frame.

#include <QString>
#include <QtGlobal>
#include <memory>

class TGClass_DrawText;
class TGClass_Font;
class TGClass_GraphicElementar;
class TGClass_LocalizeStrings;
class TG_Quarlo;
class TStringList;

using TScratchText = std::unique_ptr<TGClass_DrawText, void (*)(TGClass_DrawText*)>;

// A text element for AOwner in ALayer with a copy of AFont. With AOpaque false it never
// selects its font on an opaque background, whatever the program-wide switch says.
TScratchText MakeScratchText(TG_Quarlo* AOwner, quint8 ALayer, TGClass_Font* AFont, bool AOpaque = true);

// A and B differ by at most max(1e-12, 1e-12 x the smaller absolute value).
bool SameDepth(double A, double B);

// A depth, length or position in page units as whole units (halves to even), through the
// checked rounding of base: false for a value that is no number or lies beyond the integer
// range, which the caller leaves out or reports.
bool PageUnits(double AValue, qint32& AUnits);
// The same where such a value can only come from a degenerate input: 0 then.
qint32 PageUnitsOrZero(double AValue);

// A text macro stored as a plain text (AStored) and per language (ALanguages): the text of
// the user-interface language when the languages hold any, else the plain one.
QString LocalizedMacro(const QString& AStored, const TGClass_LocalizeStrings& ALanguages);
// After loading: a macro stored before there were languages becomes the text of the
// user-interface language.
void AdoptStoredMacro(const QString& AStored, TGClass_LocalizeStrings& ALanguages);

// The page y of a single depth (a level, a depth text) between PageStart and PageEnd, both
// included; false when it is not on the page. The element base measures intervals of some
// length only, so the depth is widened by a trace that never reaches a page unit.
bool DepthPageY(TGClass_GraphicElementar& AElement, double PageStart, double PageEnd, double ADepth, double OutScale,
                qint32& Y);

// Inside a multi-object frame: the 1-based object number AIndex into IDList, once.
void AddFrameObjectIndex(TGClass_GraphicElementar& AElement, quint16 AIndex, TStringList& IDList);
