#pragma once
// What a user draws into a chart on top of the generated diagram: free texts, symbols and
// the ordered collections of texts, symbols and polylines kept in the chart design.
//
// The polylines are also the area classes of the diagram: a point belongs to the first
// polyline, in collection order, whose region (its corners times 1000, rounded, odd-even
// fill) contains the point times 1000, rounded; a point outside every region belongs to the
// first polyline without points (NullPoly), if there is one.

#include <QString>

#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "graphics/primitives/TG_Symbol.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_UserText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserText, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name),
                    (Real, 2, RXPos),
                    (Real, 3, RYPos),
                    (Plain(String), 4, Text),
                    (Child, 5, Font, TGClass_Font, 1),
                    (Bool, 6, AbsoluteCoords),
                    (Bool, 7, ClipText),
                    (Child, 8, Text_LocalizeStrings, TGClass_LocalizeStrings, 2))
 public:
  void InitHelp() override;
  // Converts name and text for a Cyrillic font and gives a text stored before the
  // per-language texts existed to the current language.
  void AfterInitClass() override;
  // A legend text ("%LEG:" in its name, any case) is stored without its text, except in an
  // undo step of the owning graphic.
  void BeforeTGStore() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }
  quint16 GetClassChangeMsg() override { return 201; }
  // The text of the current user-interface language when any language is given, else the
  // stored text.
  QString GetText() const;
  void SetText(const QString& Value);
  bool IsLegendText() const;

 protected:
  TGClass_UserText() = default;
};

class TGClass_UserSymbol : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserSymbol, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name),
                    (Real, 2, RXPos, 0.5),
                    (Real, 3, RYPos, 0.5),
                    (Real, 4, RXWide, 0.5),
                    (Real, 5, RYWide, 0.5),
                    (Child, 6, Symbol, TGClass_GraphicSymbol),
                    (Bool, 7, AbsoluteCoords),
                    (Bool, 8, ClipSymbol))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 19; }
  quint16 GetClassChangeMsg() override { return 201; }
  // The symbol's definitions and fill, without a node for the symbol itself.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_UserSymbol() = default;
};

class TGClass_UserPolyLines : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserPolyLines, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UserPolyLine, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 149; }
  quint16 GetClassChangeMsg() override { return 201; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_UserPolyLine*> PolyLines() const;

  // Builds the regions of all polylines and finds NullPoly; DeleteRegions1000 frees them.
  void PrepareRegions1000();
  void DeleteRegions1000();
  // The area of (X, Y) while the regions are prepared: the first containing polyline, else
  // NullPoly (nullptr for none).
  TGClass_UserPolyLine* FindArea(double X, double Y) const;

  // The first polyline without points, valid while the regions are prepared.
  TGClass_UserPolyLine* NullPoly = nullptr;

 protected:
  TGClass_UserPolyLines() = default;
};

// Pairs PrepareRegions1000 with DeleteRegions1000 on every way out.
class TUserRegionsScope {
 public:
  explicit TUserRegionsScope(TGClass_UserPolyLines* APolys) : FPolys(APolys) {
    if (FPolys) FPolys->PrepareRegions1000();
  }
  ~TUserRegionsScope() {
    if (FPolys) FPolys->DeleteRegions1000();
  }
  TUserRegionsScope(const TUserRegionsScope&) = delete;
  TUserRegionsScope& operator=(const TUserRegionsScope&) = delete;

 private:
  TGClass_UserPolyLines* FPolys;
};

class TGClass_UserTexts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserTexts, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UserText, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 88; }
  quint16 GetClassChangeMsg() override { return 201; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_UserText*> Texts() const;

 protected:
  TGClass_UserTexts() = default;
};

class TGClass_UserSymbols : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserSymbols, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UserSymbol, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 32; }
  quint16 GetClassChangeMsg() override { return 201; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_UserSymbol*> Symbols() const;

 protected:
  TGClass_UserSymbols() = default;
};
