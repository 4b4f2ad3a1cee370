#include "graphics/elements/TG_GraphicBasic.h"

#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Page-unit sums wrap around in 32 bits, as the stored integers do.
qint32 Add32(qint32 a, qint32 b) { return qint32(quint32(a) + quint32(b)); }

constexpr quint8 kAnchorsOfType[] = {3, 11, 9, 7, 15, 13, 6, 14, 12};

// How one axis follows a change of the surrounding size.
enum class TAxisRule { Near, Far, Both };

struct TAxisRules {
  TAxisRule X;
  TAxisRule Y;
};

TAxisRules RulesOfAnchors(quint8 AAnchors) {
  using R = TAxisRule;
  switch (AAnchors) {
    case 6: return {R::Far, R::Near};
    case 7: return {R::Both, R::Near};
    case 9: return {R::Near, R::Far};
    case 11: return {R::Near, R::Both};
    case 12: return {R::Far, R::Far};
    case 13: return {R::Both, R::Far};
    case 14: return {R::Far, R::Both};
    case 15: return {R::Both, R::Both};
    default: return {R::Near, R::Near};
  }
}

// Position and size of one axis after a difference of ADiff; the halves are truncated
// towards zero.
void ApplyAxis(TAxisRule ARule, bool ACenter, bool AFar, qint32 ADiff, qint32& APos, qint32& AWide) {
  switch (ARule) {
    case TAxisRule::Near:
      if (ACenter)
        APos = Add32(APos, ADiff / 2);
      else if (AFar)
        APos = Add32(APos, ADiff);
      break;
    case TAxisRule::Far:
      APos = Add32(APos, ACenter ? ADiff / 2 : ADiff);
      break;
    case TAxisRule::Both:
      AWide = Add32(AWide, ADiff);
      break;
  }
}

bool OneOf(quint8 AValue, std::initializer_list<quint8> AValues) {
  for (quint8 v : AValues)
    if (v == AValue) return true;
  return false;
}

}  // namespace

quint8 AnchorsOfType(TGraphicAnchorType AType) {
  return quint8(AType) < std::size(kAnchorsOfType) ? kAnchorsOfType[AType] : 3;
}

TGraphicAnchorType AnchorTypeOfAnchors(quint8 AAnchors) {
  for (quint8 t = 1; t < std::size(kAnchorsOfType); ++t)
    if (kAnchorsOfType[t] == AAnchors) return TGraphicAnchorType(t);
  return at_LeftTop;
}

QString TGClass_GraphicBasic::GetUserClassName() { return ResStr(1256); }
void TGClass_GraphicBasic::InitHelp() { SetHelpClassID(8971); }
void TGClass_GraphicBasic::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

TG_QuarloClass TGClass_GraphicBasic::GetFrameClass(TG_Quarlo*) {
  IQuarloGraphicElementar* element = nullptr;
  if (ParentSupports(element)) return element->GetPositionFrameClass();
  return TGFrame_BasicRectPos::StaticClass();
}

qint32 TGClass_GraphicBasic::XRight() const { return Add32(XPos(), XWide()); }
void TGClass_GraphicBasic::SetXRight(qint32 AValue) { SetXWide(Add32(AValue, qint32(0u - quint32(XPos())))); }
qint32 TGClass_GraphicBasic::YBottom() const { return Add32(YPos(), YWide()); }
void TGClass_GraphicBasic::SetYBottom(qint32 AValue) { SetYWide(Add32(AValue, qint32(0u - quint32(YPos())))); }
qint32 TGClass_GraphicBasic::BeginPX() const { return Add32(XPos(), BasePX()); }
qint32 TGClass_GraphicBasic::BeginPY() const { return Add32(YPos(), BasePY()); }

TIntRect TGClass_GraphicBasic::ElementRectangle() const { return {XPos(), YPos(), XWide(), YWide()}; }

void TGClass_GraphicBasic::SetElementRectangle(const TIntRect& AValue) {
  SetXPos(AValue.Left);
  SetYPos(AValue.Top);
  SetXWide(AValue.Right);
  SetYWide(AValue.Bottom);
}

bool TGClass_GraphicBasic::OriginIsLeft() const { return OneOf(CoordinateOrigin(), {0, 3, 6, 11}); }
bool TGClass_GraphicBasic::OriginIsRight() const { return OneOf(CoordinateOrigin(), {2, 5, 8, 12}); }
bool TGClass_GraphicBasic::OriginIsCenterX() const { return OneOf(CoordinateOrigin(), {1, 4, 7, 9}); }
bool TGClass_GraphicBasic::OriginIsTop() const { return OneOf(CoordinateOrigin(), {0, 1, 2, 13}); }
bool TGClass_GraphicBasic::OriginIsBottom() const { return OneOf(CoordinateOrigin(), {6, 7, 8, 14}); }
bool TGClass_GraphicBasic::OriginIsCenterY() const { return OneOf(CoordinateOrigin(), {3, 4, 5, 10}); }

quint8 TGClass_GraphicBasic::RemoveOriginY() const {
  if (OriginIsLeft()) return 11;
  if (OriginIsRight()) return 12;
  if (OriginIsCenterX()) return 9;
  return 255;
}

quint8 TGClass_GraphicBasic::RemoveOriginX() const {
  if (OriginIsTop()) return 13;
  if (OriginIsBottom()) return 14;
  if (OriginIsCenterY()) return 10;
  return 255;
}

void TGClass_GraphicBasic::CalculatePositionWithOrigin(qint32 XDiff, qint32 YDiff) {
  const TAxisRules rules = RulesOfAnchors(Anchors());
  qint32 x = XPos(), y = YPos(), w = XWide(), h = YWide();
  ApplyAxis(rules.X, OriginIsCenterX(), OriginIsRight(), XDiff, x, w);
  ApplyAxis(rules.Y, OriginIsCenterY(), OriginIsBottom(), YDiff, y, h);
  SetXPos(x);
  SetYPos(y);
  SetXWide(w);
  SetYWide(h);
}
