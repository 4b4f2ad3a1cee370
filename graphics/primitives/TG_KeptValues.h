#pragma once
// The values of an object's items kept for comparing: a drawing routine that resolves what an
// object's values give once (a symbol's shape writers, a sign outline's pens and colours) keeps
// a copy of the object and these marks of the copy's items, and uses what it resolved for as
// long as the live object still matches them: the same items in the same order, children of the
// same class with the same items, and the same values. Nothing else tells a routine that a
// value changed (properties are written by editors, loads, pastes and code alike).
#include <QString>
#include <vector>

#include "platform/DeviceContext.h"

class TG_Property;
class TG_Quarlo;
class TGClass_Line;
class TGClass_NamedPenStyle;
class TGClass_PenStylePalette;
class TGClass_SignOutLine;
class TWO_System;

// What one item of the values was when they were marked, in the order a walk over the values
// meets them (a child's own items follow its mark): its kind and number, and its value
// (integers and texts held here, other kinds in the kept copy). Comparing the values with
// these marks reads the live items only.
struct TItemMark {
  enum class TValue : quint8 { Empty, Child, Int32, Word16, Byte, Int16, Word32, String, Other, Never };
  TValue Value = TValue::Empty;
  quint8 Ident = 0;
  const void* Kind = nullptr;  // the property kind or the child's class
  qsizetype Count = 0;         // a child's number of items
  qint64 Number = 0;
  QString Text;
  const TG_Property* Copy = nullptr;  // TValue::Other: the property of the kept copy
};

class TKeptValues {
 public:
  // Marks the items of AValues, which the caller keeps alive and unchanged while it compares
  // with the marks (values other than integers and texts are compared with its properties).
  void Take(const TG_Quarlo& AValues);
  // Whether ALive has the items and values marked.
  bool Matches(const TG_Quarlo& ALive) const;
  void Clear() { FMarks.clear(); }
  bool IsEmpty() const { return FMarks.empty(); }

 private:
  std::vector<TItemMark> FMarks;
};

// The pen of a line that does not change (a kept copy), made once for the worlds it is drawn
// in: made again where the pen would come out otherwise (its width in pixels, the pen style
// palette, the palette's entry of the line's style or that entry's device style differ from
// the last); a dashed extended pen, whose dashes scale with the world, is made each time.
class TKeptLinePen {
 public:
  void Take(const TGClass_Line* ALine);
  TGdiPen Pen(const TWO_System& World) const;

 private:
  const TGClass_Line* FLine = nullptr;
  quint8 FStyle = 0;
  bool FExtended = false;
  quint16 FWidthHMM = 0;
  mutable bool FMade = false;
  mutable const TGClass_PenStylePalette* FPalette = nullptr;
  mutable const TGClass_NamedPenStyle* FEntry = nullptr;
  mutable qint32 FWinStyle = 0, FWidth = 0;
  mutable TGdiPen FPen;
};

// What selecting a sign outline's pen and brush needs of a sign outline that does not change
// (a kept copy): its pen and its brush's values, taken once. Select does what the outline's
// SelectPenAndBrush does, with the outline's ReleasePenAndBrush to undo it.
class TKeptPenAndBrush {
 public:
  void Take(TGClass_SignOutLine* AWriter);
  void Select(TGClass_SignOutLine& AWriter, TDeviceContext& DC, const TWO_System& World) const;

 private:
  TKeptLinePen FPen;
  bool FBrush = false;
  qint32 FStyle = 0;
  TColorRef FBack = 0, FSign = 0;
};
