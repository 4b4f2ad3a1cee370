/*
 * Gives the well text, its columns and the piezometers their display names, image numbers and
 * change message, and answers which of them are switched on. Children are reached by property
 * number, and the same number drives the names: a column picks its name by its own Ident(), a
 * piezometer subtracts one from it. The number constants below therefore have to stay in step with
 * the property lists of the classes.
 */
#include "graphics/primitives/TG_WellTexts.h"

#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 kChangeMsg = 203;
constexpr quint16 kMsgBorehole = 1132;
constexpr quint16 kMsgBackfill = 1133;
constexpr quint16 kMsgWellDesign = 1134;
constexpr quint16 kMsgSpecialFeatures = 1135;
constexpr quint16 kMsgFilterInformation = 1136;
constexpr quint16 kMsgWellText = 1118;
constexpr quint16 kMsgPiezometers = 1569;
constexpr quint16 kMsgPiezometerNumber = 3248;
constexpr qint32 kHelpPiezometer = 1359;
constexpr int kTableTextFirst = 3;
constexpr int kTableTextLast = 7;
constexpr int kPiezometerFirst = 2;
constexpr int kPiezometerCount = 9;
}  // namespace

// ---------------------------------------------------------------------------------------

QString TGClass_WellTableText::GetUserClassName() {
  // The cases are property numbers of TGClass_WellText; 7 and any other number take the filter
  // name.
  switch (Ident()) {
    case 3: return ResStr(kMsgBorehole);
    case 4: return ResStr(kMsgBackfill);
    case 5: return ResStr(kMsgWellDesign);
    case 6: return ResStr(kMsgSpecialFeatures);
    default: return ResStr(kMsgFilterInformation);
  }
}

qint32 TGClass_WellTableText::GetImageIndex() { return 34; }
quint16 TGClass_WellTableText::GetClassChangeMsg() { return kChangeMsg; }
TG_Quarlo* TGClass_WellTableText::GetFrameInfoHandler() { return GetParentGraphicElementar(); }

qint32 TGClass_WellTableText::TabType() const {
  const int no = Ident();
  return no >= kTableTextFirst && no <= kTableTextLast ? no + 1 : 0;
}

bool TGClass_WellTableText::UseText() const { return DrawText() && !TextMacro().isEmpty(); }

// ---------------------------------------------------------------------------------------

void TGClass_WellText::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_Font* font = Schriftart();
  if (!font) return;
  // The 3 passed in the loop is the property number of TextMacro inside each column, not a column
  // number.
  for (int no = kTableTextFirst; no <= kTableTextLast; ++no)
    font->CheckCyrillicProperty(ChildAs<TGClass_WellTableText>(this, no), 3);
}

QString TGClass_WellText::GetUserClassName() { return ResStr(kMsgWellText); }
qint32 TGClass_WellText::GetImageIndex() { return 21; }
quint16 TGClass_WellText::GetClassChangeMsg() { return kChangeMsg; }

bool TGClass_WellText::DataTextOn() const {
  // DrawData is the master switch: while it is off, or without options, the columns' own switches
  // do not count.
  const TGClass_WellTextOptions* options = WellTextOptions();
  if (!options || !options->DrawData()) return false;
  for (int no = kTableTextFirst; no <= kTableTextLast; ++no)
    if (const auto* text = ChildAs<TGClass_WellTableText>(this, no); text && text->DrawText())
      return true;
  return false;
}

// ---------------------------------------------------------------------------------------

void TGClass_Piezometer::InitHelp() { SetHelpClassID(kHelpPiezometer); }

QString TGClass_Piezometer::GetUserClassName() {
  // The first piezometer is property 2, so property 2 gives number 1 and property 10 gives 9.
  const int number = Ident() - 1;
  // A piezometer that stands alone has no number of its own.
  if (number < 1) return ResStr(kMsgPiezometerNumber);
  return ResStr(kMsgPiezometerNumber) + QLatin1Char(' ') + QString::number(number);
}

qint32 TGClass_Piezometer::GetImageIndex() { return 81; }
quint16 TGClass_Piezometer::GetClassChangeMsg() { return kChangeMsg; }

// ---------------------------------------------------------------------------------------

QString TGClass_Piezometers::GetUserClassName() { return ResStr(kMsgPiezometers); }
qint32 TGClass_Piezometers::GetImageIndex() { return 82; }
quint16 TGClass_Piezometers::GetClassChangeMsg() { return kChangeMsg; }

TGClass_Piezometer* TGClass_Piezometers::Piezometer(qint32 Index) const {
  // Index 1 leads to property 2 and Index 8 to property 9.
  if (Index >= 1 && Index < kPiezometerCount)
    return ChildAs<TGClass_Piezometer>(this, kPiezometerFirst + Index - 1);
  return Piezometer9();
}

bool TGClass_Piezometers::HidePiezometer(qint32 Index) const {
  // The range is tested first because Piezometer() answers an unknown Index with the ninth: Index
  // 12 would otherwise report the ninth's state.
  if (Index < 1 || Index > kPiezometerCount) return false;
  const TGClass_Piezometer* piezometer = Piezometer(Index);
  return piezometer && !piezometer->DrawPiezometer();
}
