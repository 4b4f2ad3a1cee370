/*
 * Flattens the item tree of an object into a linear list of marks and later walks a live tree
 * against that list, so that a drawing routine can tell whether what it resolved earlier still
 * holds. Marks have no links between them, only their position, so MarkItems and MatchesMarks must
 * visit the items in the same order. The kept pen and the kept pen and brush follow the same idea
 * with single values: Take copies them once and has to run before Pen or Select. Pen then makes a
 * new device pen only when something that decides its look differs.
 */
#include "graphics/primitives/TG_KeptValues.h"

#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/World.h"
#include "objectmodel/TG_OBJ.h"

namespace {

template <class P>
qint64 NumberOf(const TG_Property& A) {
  return qint64(static_cast<const P&>(A).Value());
}

// Marks A's number with Tag when A is of the kind P.
template <class P>
bool TakeNumber(const TG_Property& A, TItemMark::TValue Tag, TItemMark& M) {
  // The exact kind test makes the cast in NumberOf valid; on a mismatch M stays untouched, so the
  // next kind can be tried.
  if (A.PropertyClass() != P::StaticClass()) return false;
  M.Value = Tag;
  M.Number = NumberOf<P>(A);
  return true;
}

// Appends the marks of Values' items (Values as a child: its class and number of items first).
void MarkItems(const TG_Quarlo& Values, std::vector<TItemMark>& Marks) {
  // Items 5, null, 7 give four marks: a Child mark with Count 3, a number, an Empty mark and a
  // number. The outermost mark keeps Ident 0, as its number is neither set nor compared.
  const TQuarloItemList& items = Values.Items();
  TItemMark self;
  self.Value = TItemMark::TValue::Child;
  self.Kind = Values.ClassType();
  self.Count = items.size();
  Marks.push_back(std::move(self));
  for (const TG_Object* x : items) {
    TItemMark m;
    if (!x) {
      Marks.push_back(std::move(m));
      continue;
    }
    m.Ident = x->Ident();
    if (const TG_Property* px = x->AsProperty()) {
      using V = TItemMark::TValue;
      const TG_PropertyClass kind = px->PropertyClass();
      m.Kind = kind;
      // The chain stops at the first kind that fits, so at most one of these calls fills m.
      const bool number = TakeNumber<TG_PropertyInt32>(*px, V::Int32, m) ||
                          TakeNumber<TG_PropertyWord16>(*px, V::Word16, m) ||
                          TakeNumber<TG_PropertyByte>(*px, V::Byte, m) ||
                          TakeNumber<TG_PropertyInt16>(*px, V::Int16, m) ||
                          TakeNumber<TG_PropertyWord32>(*px, V::Word32, m);
      if (!number && kind == TG_PropertyString::StaticClass()) {
        m.Value = V::String;
        m.Text = static_cast<const TG_PropertyString*>(px)->Value();
      } else if (!number) {
        m.Value = V::Other;
        // Only the pointer is kept, so the marked object has to outlive the marks.
        m.Copy = px;
      }
      Marks.push_back(std::move(m));
    } else if (const TG_Quarlo* qx = x->AsQuarlo()) {
      // An index and not a reference, because the recursion appends to Marks and may move its
      // storage; the child's number is then put on the mark the recursion wrote first.
      const size_t at = Marks.size();
      MarkItems(*qx, Marks);
      Marks[at].Ident = m.Ident;
    } else {
      m.Value = TItemMark::TValue::Never;  // an item of no known form never compares equal
      Marks.push_back(std::move(m));
    }
  }
}

// Whether the property A has the value of its mark M (of the same kind).
bool HasMarkedValue(const TG_Property& A, const TItemMark& M) {
  using V = TItemMark::TValue;
  switch (M.Value) {
    case V::Int32: return NumberOf<TG_PropertyInt32>(A) == M.Number;
    case V::Word16: return NumberOf<TG_PropertyWord16>(A) == M.Number;
    case V::Byte: return NumberOf<TG_PropertyByte>(A) == M.Number;
    case V::Int16: return NumberOf<TG_PropertyInt16>(A) == M.Number;
    case V::Word32: return NumberOf<TG_PropertyWord32>(A) == M.Number;
    case V::String: return static_cast<const TG_PropertyString&>(A).Value() == M.Text;
    case V::Other: return M.Copy && PropertyValuesEqual(A, *M.Copy);
    default: return false;
  }
}

// Whether Values has the items its marks from At on describe: the same numbers, kinds and values
// in the same order, children of the same class with the same items. At moves past the marks read.
bool MatchesMarks(const TG_Quarlo& Values, const TItemMark*& At, const TItemMark* End) {
  // At is shared by all levels of the recursion: when a nested child returns true, At stands on
  // the mark of the item that follows it.
  if (At == End || At->Value != TItemMark::TValue::Child || At->Kind != Values.ClassType()) return false;
  const TQuarloItemList& items = Values.Items();
  if (items.size() != At->Count) return false;
  ++At;
  for (const TG_Object* x : items) {
    if (At == End) return false;
    const TItemMark& m = *At;
    if (!x) {
      if (m.Value != TItemMark::TValue::Empty) return false;
      ++At;
      continue;
    }
    if (m.Value == TItemMark::TValue::Empty || m.Value == TItemMark::TValue::Never || x->Ident() != m.Ident)
      return false;
    if (const TG_Property* px = x->AsProperty()) {
      // The kind has to be compared before the value, since HasMarkedValue casts the property by
      // the mark's tag alone.
      if (m.Value == TItemMark::TValue::Child || px->PropertyClass() != m.Kind || !HasMarkedValue(*px, m)) return false;
      ++At;
    } else if (const TG_Quarlo* qx = x->AsQuarlo()) {
      if (!MatchesMarks(*qx, At, End)) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

void TKeptValues::Take(const TG_Quarlo& AValues) {
  FMarks.clear();
  MarkItems(AValues, FMarks);
}

bool TKeptValues::Matches(const TG_Quarlo& ALive) const {
  // No marks means nothing was taken or it was cleared, and that matches nothing; an object
  // without items still leaves one mark.
  if (FMarks.empty()) return false;
  const TItemMark* at = FMarks.data();
  const TItemMark* end = at + FMarks.size();
  return MatchesMarks(ALive, at, end) && at == end;
}

void TKeptLinePen::Take(const TGClass_Line* ALine) {
  // The line is borrowed, not copied. Resetting FMade forces the next Pen call to make a pen even
  // if all other values are unchanged.
  FLine = ALine;
  FMade = false;
  if (!ALine) return;
  FStyle = ALine->Style();
  FExtended = ALine->ExtendedPen();
  FWidthHMM = ALine->WidthHMM();
}

TGdiPen TKeptLinePen::Pen(const TWO_System& World) const {
  if (!FLine) return CreateNullPen();
  const TGClass_PenStylePalette* palette = StdPenStylePalette();
  const TGClass_NamedPenStyle* entry = palette ? palette->PenStyle(FStyle) : nullptr;
  const qint32 win = entry ? qint32(entry->WinPenStyle()) : 0;
  // This pen bypasses the cache and leaves the kept one as it was.
  if (FExtended && win != 0) return FLine->CreatePen(World);
  // The width counts only for extended pens; for others it is 0, so a change of world scale alone
  // does not remake them. A stored 25 goes into the conversion as 2.5.
  const qint32 width = FExtended ? World.ConWS(FWidthHMM / 10.0) : 0;
  if (!FMade || palette != FPalette || entry != FEntry || win != FWinStyle || width != FWidth) {
    FPen = FLine->CreatePen(World);
    FMade = true, FPalette = palette, FEntry = entry, FWinStyle = win, FWidth = width;
  }
  return FPen;
}

void TKeptPenAndBrush::Take(TGClass_SignOutLine* AWriter) {
  FPen.Take(AWriter->OutLine());
  const TGClass_GraphicSign* sign = AWriter->Sign();
  const TGClass_SignColors* colors = sign->Colors();
  FBrush = sign->SignDefs()->SignType() == FTQL_Brush;
  // The style is read only for a brush sign; otherwise Select fills solidly with FBack and never
  // uses it.
  FStyle = FBrush ? sign->SignDefs()->MainSign(1)->Index() : 0;
  FBack = colors->BackColor();
  FSign = colors->SignColor();
}

void TKeptPenAndBrush::Select(TGClass_SignOutLine& AWriter, TDeviceContext& DC, const TWO_System& World) const {
  // The replaced pen and brush go into AWriter and not into this object, because the writer's own
  // release puts them back.
  AWriter.OldPen = DC.SelectPen(FPen.Pen(World));
  if (FBrush) {
    AWriter.OldBrush = DC.SelectBrush(CreateStyleBrush(DC, FStyle, FBack, FSign, AWriter.OldBKC, AWriter.OldTextC));
    AWriter.OldColorsSaved = true;
  } else {
    AWriter.OldBrush = DC.SelectBrush(CreateSolidBrush(FBack));
    AWriter.OldColorsSaved = false;
  }
}
