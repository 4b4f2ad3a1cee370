#pragma once
// Small helpers of the document's editing files: the element kind, the top-level list and
// rectangle union with empty rectangles left out.
#include <QList>

#include "graphics/elements/TG_GraphicObjects.h"

namespace graphicedit {

inline quint16 KindOf(const TGClass_GraphicElementar* E) { return E && E->GetBasic() ? E->GetBasic()->GetIdent() : 0; }

inline QList<TGClass_GraphicElementar*> TopOf(TGClass_GraphicObjects* Tree) {
  QList<TGClass_GraphicElementar*> list;
  for (qint32 i = 0; i < Tree->ElementCount(); ++i)
    if (TGClass_GraphicElementar* e = Tree->Element(i)) list.append(e);
  return list;
}

inline bool RectIsEmpty(const TIntRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// The union; an empty rectangle (no width or no height) adds nothing.
inline TIntRect Unite(const TIntRect& A, const TIntRect& B) {
  if (RectIsEmpty(A)) return B;
  if (RectIsEmpty(B)) return A;
  return TIntRect{qMin(A.Left, B.Left), qMin(A.Top, B.Top), qMax(A.Right, B.Right), qMax(A.Bottom, B.Bottom)};
}

// The bounding box of both, points and lines included.
inline TIntRect Bounds(const TIntRect& A, const TIntRect& B) {
  return TIntRect{qMin(A.Left, B.Left), qMin(A.Top, B.Top), qMax(A.Right, B.Right), qMax(A.Bottom, B.Bottom)};
}

}  // namespace graphicedit
