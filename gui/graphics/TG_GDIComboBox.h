#pragma once
// The drop-down list with which property frames choose a colour of a colour table (with an
// optional free colour), a brush style, a pen style, a vector sign, a symbol, a font or a
// script of a font. Each item is painted as a preview by the palette-cell painter of the
// user palettes; fonts are shown in their own face. Only what the user does is announced
// (UserChanged); setting properties from code raises nothing.

#include <QComboBox>

#include "graphics/primitives/TG_UserPalettes.h"

class TQuarloGDIComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TQuarloGDIComboBox(QWidget* Parent = nullptr);

  TSignStyle GDIStyle() const { return FGDIStyle; }
  void SetGDIStyle(TSignStyle Value);
  bool CustomColorStyle() const { return FCustomColorStyle; }
  void SetCustomColorStyle(bool Value);
  // Colour mode: a colour style with the free colour as item 0, entry k as item k + 1.
  bool ColorMode() const;

  // The chosen entry: in colour mode item index - 1 (-1 for the free colour).
  int GDIIndex() const;
  // Selects entry Value when it is valid for the style, else entry 0 (in colour mode -1
  // selects the free colour). Nothing for fonts and scripts.
  void SetGDIIndex(int Value);
  // The chosen colour (colour styles only, else 0).
  TColorRef GDIColor() const;
  // Selects the entry of that colour; in colour mode the free colour takes AColor and is
  // selected when the table lacks it.
  void SetGDIColor(TColorRef AColor);
  QString GDIFontName() const;
  // Selects the font of that name; a font the system lacks joins the list under its name, so
  // that the box shows (and keeps) the name stored.
  void SetGDIFontName(const QString& Value);
  // Only for sbsFont: the font item Index's name is drawn in: the font itself, or the box's
  // own font when the system lacks it (its stand-in would draw the name in whatever font it
  // picks, a symbol font among them) or it has no Latin letters to write its name.
  QFont ItemFont(int Index, int PixelSize) const;
  QString CharSetFontName() const { return FCharSetFontName; }
  // Only for sbsCharSet: stores the font and lists its scripts again.
  void SetCharSetFontName(const QString& Value);
  // The character set of the chosen script; 1 (default) when nothing is chosen.
  quint8 CharSet() const;
  void SetCharSet(quint8 Value);
  QString ColTab() const { return FColTab; }
  void SetColTab(const QString& Value);
  TColorRef CustomColor() const { return FCustomColor; }

  bool NeedToPopulate() const { return FNeedToPopulate; }

  bool ActSgnColor = false;
  QString ActSignTable, ActSymbTable;
  qint32 ActUsrFTab = 0, ActUsrLTab = 0, ActUsrTTab = 0, ActUsrSTab = 0;

  // Paints item Index into ARect (the popup's rows and the closed box use it).
  void PaintItem(QPainter& Painter, int Index, const QRect& ARect) const;

  // What the user does, callable by tests: the list closed on item Index / a key.
  void UserSelect(int Index);

  void hidePopup() override;
  void showPopup() override;

 signals:
  // The user chose an entry (a cancelled colour dialog chooses nothing).
  void UserChanged();

 protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;

 private:
  void Populate();
  void RequestPopulate();
  bool ValidEntry(int Value) const;
  bool ChooseFreeColor();

  bool FNeedToPopulate = false;
  bool FListSelected = false;
  TSignStyle FGDIStyle = sbsNone;
  bool FCustomColorStyle = true;
  TColorRef FCustomColor = 0;
  QString FColTab;
  QString FCharSetFontName = QStringLiteral("Arial");
  int FIndexBeforePopup = -1;
};
