/*
 * Reads one library object of the earlier format and copies it into plain structs that no longer
 * depend on the format's classes. ReadEarlierDrawingLibrary loads the object, checks its kind
 * against ASigns and walks its collection; Commands turns each drawing list into types and points.
 * The loaded object is freed on return, so the result holds copies.
 */
#include "graphics/primitives/TG_EarlierDrawingLibrary.h"

#include "legacy/Quarlo.LegacyLibraries.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

// Two points for ellipse, rectangle, line and circle, four for arc, chord and pie, the
// polygon's own points; 16-bit coordinates.
QList<TEarlierDrawCommand> Commands(const TColl* AList) {
  QList<TEarlierDrawCommand> list;
  // A list that is absent gives no commands, the same as an empty one.
  if (!AList) return list;
  for (int i = 0; i < AList->Count(); ++i) {
    const auto* base = dynamic_cast<const TSymBase*>(AList->At(i));
    if (!base) continue;
    TEarlierDrawCommand c;
    c.Type = base->DrawType;
    if (const auto* r = dynamic_cast<const TSymCiRect*>(base)) {
      c.Points = {QPoint(r->X1, r->Y1), QPoint(r->X2, r->Y2)};
    } else if (const auto* a = dynamic_cast<const TSymArc*>(base)) {
      c.Points = {QPoint(a->X1, a->Y1), QPoint(a->X2, a->Y2), QPoint(a->X3, a->Y3), QPoint(a->X4, a->Y4)};
    } else if (const auto* p = dynamic_cast<const TSymPoly*>(base)) {
      c.Points = p->PPolP;
    }
    // A command of none of the three shapes above is still appended, with its type and no points.
    list.append(c);
  }
  return list;
}

}  // namespace

TEarlierDrawingLibrary ReadEarlierDrawingLibrary(TQuarloStream& S, bool ASigns) {
  std::unique_ptr<TSObject> object;
  {
    // The scope ends right after the object is read; the conversion below needs no string mode.
    const TStreamStringModeScope mode(0);
    object = GetSObject(S);
  }
  TEarlierDrawingLibrary lib;
  if (ASigns) {
    const auto* old = dynamic_cast<const TAllSgn*>(object.get());
    // The cast gives null both when no object was read and when it is of another kind, so this one
    // test covers the two.
    if (!old) RaiseStreamReadError();
    lib.Descriptor = old->Descriptor;
    lib.DisplayName = old->DisplayName;
    // A library without a collection is accepted and yields its two names with no signs.
    for (int i = 0; old->Signaturen && i < old->Signaturen->Count(); ++i) {
      const TSgnDraw* d = old->Signaturen->AtAs<TSgnDraw>(i);
      if (!d) continue;
      TEarlierSign s;
      s.Number = d->SgnNumb;
      s.Name = d->SgnName;
      s.Type = d->SgnType;
      s.BackColor = d->SgnBkCol;
      s.SignColor = d->SgnVwCol;
      s.HWide = d->SgnHWide;
      s.VWide = d->SgnVWide;
      s.Left = d->DrawExt.Left;
      s.Top = d->DrawExt.Top;
      s.Right = d->DrawExt.Right;
      s.Bottom = d->DrawExt.Bottom;
      // Fill and outline of a sign part share the index p.
      for (int p = 0; p < 3; ++p) {
        s.Fill[p] = Commands(d->FullDraw[p].get());
        s.Outline[p] = Commands(d->EmptyDraw[p].get());
      }
      lib.Signs.append(s);
    }
  } else {
    const auto* old = dynamic_cast<const TAllSym*>(object.get());
    if (!old) RaiseStreamReadError();
    lib.Descriptor = old->Descriptor;
    lib.DisplayName = old->DisplayName;
    for (int i = 0; old->Symbole && i < old->Symbole->Count(); ++i) {
      const TSymDraw* d = old->Symbole->AtAs<TSymDraw>(i);
      if (!d) continue;
      TEarlierSymbol s;
      s.Number = d->SymNumb;
      s.Name = d->SymName;
      s.Fill = Commands(d->FullDraw.get());
      s.Outline = Commands(d->EmptyDraw.get());
      lib.Symbols.append(s);
    }
  }
  return lib;
}
