/*
 * Turns the items collected by the section tool into one closed outline and a sign for the joined
 * area. PrepareConnection works from the first and last items alone and leaves its verdict on
 * automatic filling in AutoFillOK, while FillPolyPoints walks all items and changes nothing in the
 * tool. Both rely on the list running from left to right. The overloads without settings read them
 * anew at each call, so a caller with several steps can pass one settings value to keep the steps
 * consistent.
 */
#include "graphics/documents/TG_SectionTool.h"

#include <exception>

#include "base/EXT_INIT.h"
#include "base/Ext_math.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"

void LayerSignToDrawSign(const TLayerSign& LayerSign, TDrawSign& DrawSign, qint32 Start) {
  DrawSign = LayerSign.CreateMainSign(Start);
}

bool SameDrawSign(const TDrawSign& A, const TDrawSign& B) { return A.EqualWith(B); }

bool TQO_SectionTool::CheckAutoConnect2() const { return CheckAutoConnect2(ReadSectionToolSettings()); }

// Needs exactly two items: a third one turns the automatic connection off again.
bool TQO_SectionTool::CheckAutoConnect2(const TSectionToolSettings& Settings) const {
  return Settings.AutoConnect && SectionToolItems.Count() == 2;
}

bool TQO_SectionTool::PrepareConnection(TGClass_SignOutLine* ResSign) {
  return PrepareConnection(ResSign, ReadSectionToolSettings());
}

// True means that ResSign got a sign, not that the two layers match: differing layers also return
// true, with AutoFillOK false. After an exception ResSign may be partly changed.
bool TQO_SectionTool::PrepareConnection(TGClass_SignOutLine* ResSign, const TSectionToolSettings& Settings) {
  // Cleared before the first check, so that a refused call does not keep the verdict of an earlier
  // one.
  AutoFillOK = false;
  if (SectionToolItems.Count() < 2 || !ResSign) return false;
  try {
    const TQO_SectionToolItem* first = SectionToolItems.At(0);
    const TQO_SectionToolItem* last = SectionToolItems.At(SectionToolItems.Count() - 1);
    TDrawSign firstSign, lastSign;
    LayerSignToDrawSign(first->LayerSign, firstSign, 0);
    LayerSignToDrawSign(last->LayerSign, lastSign, 0);
    TGClass_GraphicSign* sign = ResSign->Sign();
    TGClass_MergedSign* defs = sign->SignDefs();
    defs->SetSignType(FTQL_Vector);
    defs->SetSignTab(first->SignTab);
    sign->BuildFromDrawSign(firstSign);
    // With different SignTab values the indices are not compared, and the sign built from the
    // first item stays.
    if (first->SignTab.compare(last->SignTab, Qt::CaseInsensitive) == 0) {
      if (SameDrawSign(firstSign, lastSign)) {
        AutoFillOK = Settings.AutoFillSign;
      } else if (firstSign.MainSignC == 1 && lastSign.MainSignC == 1) {
        // Two different single signs are merged: indices 5 and 9 go to slots 1 and 2, and slots 3
        // and 4 are zeroed. These slots count from 1, the draw sign's array from 0.
        defs->MainSign(1)->SetIndex(quint16(firstSign.MainSign[0].Index));
        defs->MainSign(1)->SetIntensity(3);
        defs->MainSign(2)->SetIndex(quint16(lastSign.MainSign[0].Index));
        defs->MainSign(2)->SetIntensity(3);
        defs->MainSign(3)->SetIndex(0);
        defs->MainSign(4)->SetIndex(0);
      }
    }
    return true;
  } catch (const std::exception&) {
    AutoFillOK = false;
    return false;
  }
}

void TQO_SectionTool::FillPolyPoints(const TGClass_GraphicPage* GraphicPage, TGClass_PolyPoints* PolyPoints) const {
  FillPolyPoints(GraphicPage, PolyPoints, ReadSectionToolSettings().ConnectionBorder);
}

// Two items in the default mode give nine points: top left and top right of the first, all four
// corners of the last clockwise from its top left, then bottom right, bottom left and again top
// left of the first.
void TQO_SectionTool::FillPolyPoints(const TGClass_GraphicPage* GraphicPage, TGClass_PolyPoints* PolyPoints,
                                     quint8 ConnectionBorder) const {
  if (!PolyPoints) return;
  auto add = [&](qint32 X, qint32 Y) {
    PolyPoints->AddPoint(X, Y, GraphicPage ? GraphicPage->GetWX(X) : 0, GraphicPage ? GraphicPage->GetWY(Y) : 0,
                         false);
  };
  const int n = SectionToolItems.Count();
  if (n == 0) return;
  const quint8 mode = ConnectionBorder;
  // Concerns the items between the ends: both modes reduce these to their middle, and differ only
  // at the first and last item.
  const bool center = mode == stb_CenterLines || mode == stb_OuterAndCenter;
  auto rect = [&](int i) { return SectionToolItems.At(i)->RightInfo.RightRect; };
  // Halves the width, not the sum of the edges; an odd width rounds down, so 10 to 15 gives 12.
  auto mid = [](const TIntRect& r) { return r.Left + (r.Right - r.Left) / 2; };

  // Forward along the tops.
  for (int i = 0; i < n; ++i) {
    const TIntRect r = rect(i);
    const qint32 L = r.Left, R = r.Right, T = r.Top, B = r.Bottom, M = mid(r);
    if (i == 0) {
      switch (mode) {
        case stb_InnerEdges: add(R, T); break;
        case stb_CenterLines: add(M, T); break;
        case stb_OuterAndCenter: add(L, T); break;
        default: add(L, T); add(R, T); break;
      }
    } else if (i == n - 1) {
      switch (mode) {
        case stb_InnerEdges: add(L, T); add(L, B); break;
        case stb_CenterLines: add(M, T); add(M, B); break;
        case stb_OuterAndCenter: add(R, T); add(R, B); break;
        default: add(L, T); add(R, T); add(R, B); add(L, B); break;
      }
    } else if (center) {
      add(M, T);
    } else {
      add(L, T);
      add(R, T);
    }
  }
  // Backward along the bottoms, from the second-last item to the first.
  for (int i = n - 2; i >= 0; --i) {
    const TIntRect r = rect(i);
    const qint32 L = r.Left, R = r.Right, T = r.Top, B = r.Bottom, M = mid(r);
    if (i > 0) {
      if (center) {
        add(M, B);
      } else {
        add(R, B);
        add(L, B);
      }
      continue;
    }
    // The first item ends on the point the forward pass began with, which closes the polygon in
    // each mode.
    switch (mode) {
      case stb_InnerEdges: add(R, B); add(R, T); break;
      case stb_CenterLines: add(M, B); add(M, T); break;
      case stb_OuterAndCenter: add(L, B); add(L, T); break;
      default: add(R, B); add(L, B); add(L, T); break;
    }
  }
}
