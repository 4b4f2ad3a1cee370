#pragma once
// More of the system's own controls (see ui/Quarlo.Controls.h): page control and its pages,
// group box, image, draw grid, list box, bevel and the transparent panel. Kept apart from
// Quarlo.Controls.h so that the many users of the common controls do not pull in the item
// views and tab widgets.

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

class TQuarloImageList;

// A bevel line or box; adds nothing.
class TQuarloBevel : public QFrame {
  Q_OBJECT
 public:
  explicit TQuarloBevel(QWidget* Parent = nullptr);
};

// A panel that paints nothing: the parent shows through it.
class TQuarloTransparentPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TQuarloTransparentPanel(QWidget* Parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* Event) override;
};

// One page of a page control. BeginUpdate and EndUpdate exist for callers that bracket
// their changes; they do nothing.
class TQuarloTabSheet : public QWidget {
  Q_OBJECT
 public:
  explicit TQuarloTabSheet(QWidget* Parent = nullptr) : QWidget(Parent) {}
  void BeginUpdate() {}
  void EndUpdate() {}
};

class TQuarloPageControl : public QTabWidget {
  Q_OBJECT
 public:
  explicit TQuarloPageControl(QWidget* Parent = nullptr) : QTabWidget(Parent) {}
  // The page at Index; nullptr outside the pages or for a page of another kind.
  TQuarloTabSheet* GetQuarloPage(int Index) const;
  // A new page with the caption, placed last.
  TQuarloTabSheet* AddPage(const QString& ACaption);
  // The font's height in pixels.
  int FontSize() const;
};

// A picture control.
class TQuarloImage : public QLabel {
  Q_OBJECT
 public:
  explicit TQuarloImage(QWidget* Parent = nullptr);
  // Shows picture AIndex of the list (nothing for an index outside it or no list).
  void SetImageFromImageList(const TQuarloImageList* AImageList, int AIndex);
  // The index shown last; -1 for none.
  int ImageIndex() const { return FImageIndex; }

 private:
  int FImageIndex = -1;
};

// A grid whose cells the owner draws; adds nothing.
class TQuarloDrawGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit TQuarloDrawGrid(QWidget* Parent = nullptr) : QTableWidget(Parent) {}
};

class TQuarloGroupBox : public QGroupBox {
  Q_OBJECT
 public:
  explicit TQuarloGroupBox(QWidget* Parent = nullptr) : QGroupBox(Parent) {}
  int BottomEnd() const { return y() + height(); }
};

// A list box; adds nothing.
class TQuarloListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TQuarloListBox(QWidget* Parent = nullptr) : QListWidget(Parent) {}
};
