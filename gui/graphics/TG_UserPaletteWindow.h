#pragma once
// The user palette window of the graphic editor: the active user palette's fills, lines,
// fonts, symbols or colours (one kind at a time) as a grid of previews. The kind and the
// entry chosen are the editor's palette choice (the program-wide choice kind and selected
// entry the elements read); "Apply to the selection" (or a double click on an entry) lets
// every selected element of the document take it over, as one undo step.

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class TGClass_Graphic;
class TSignBox;

class TUserPaletteWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TUserPaletteWindow(QWidget* AParent = nullptr);

  // The document the choice is applied to (not owned); nullptr applies nothing.
  void SetGraphic(TGClass_Graphic* AGraphic) { FGraphic = AGraphic; }
  // The texts in the current language.
  void InitLanguageCaptions();
  // The entries of the chosen kind in the active palette shown again (the palettes may have
  // been loaded anew); the choice becomes the shown kind and entry.
  void Refresh();
  // The chosen entry applied to the document's selection; whether any element changed.
  bool ApplyToSelection();

  QComboBox* KindBox = nullptr;
  TSignBox* Entries = nullptr;
  QPushButton* ApplyButton = nullptr;
  // Shown instead of the entries while no palette is loaded.
  QLabel* NoPalette = nullptr;

 signals:
  // Elements of the selection took the choice over (the view and the frames show them anew).
  void Applied();

 private:
  void TakeChoice();
  TGClass_Graphic* FGraphic = nullptr;
};
