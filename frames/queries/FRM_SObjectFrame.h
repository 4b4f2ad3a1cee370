#pragma once
// The settings of a single-object frame: which object it shows, whether its data are linked
// or embedded, and the locations of its project to choose from (asked of the navigation tree
// through IQuarloProjectLocations). Without a choice list a hint tells how to drop an object
// from the tree onto the frame.
#include <QLabel>
#include <QList>
#include <QPixmap>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QTimer;
class TGClass_GQQuery;
class TGClass_GQResultObject;
class TGClass_SObjectFrame;
class TGClass_SObjectFrameParams;
class TQuarloGroupBox;
class TQuarloListBox;

inline constexpr quint16 PCC_SObjectFrameConnection = 201;
inline constexpr quint16 PCC_SObjectFrameLocation = 275;

// Three pictures of an object dragged from the tree onto a frame, shown in turn every 500 ms.
class TSObjectFrameDragAnimation : public QLabel {
  Q_OBJECT
 public:
  explicit TSObjectFrameDragAnimation(QWidget* AParent);
  static constexpr int FrameWidth = 210, FrameHeight = 93, Interval = 500;
  int FrameCount() const { return int(FFrames.size()); }
  int CurrentFrame() const { return FCurrent; }
  void ShowFrame(int AIndex);
  QTimer* Timer() const { return FTimer; }

 protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;

 private:
  QList<QPixmap> FFrames;
  QTimer* FTimer;
  int FCurrent = 0;
};

class TGFRM_SObjectFrame : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SObjectFrame(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SObjectFrameParams* Params() const;
  void ShowObjectInfo(const QString& AObjectName);
  // Fills the choice list from the project's locations; whether it could.
  bool FillLocationList();
  void LocListClick();
  void RBConTypeClick();
  // The result object of a line of the choice list; nullptr for none.
  TGClass_GQResultObject* LineObject(int ARow) const;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBShow;
  TQuarloLabel *LBDBName, *LBPRJName, *LBLocName;
  TQuarloGroupBox* GBCT;
  TQuarloRadioButton* RBLink;
  TQuarloRadioButton* RBData;
  TQuarloPanel* PNHint;
  TSObjectFrameDragAnimation* AnimDrag;
  QLabel* PNHintLB;
  TQuarloPanel* PNSelect;
  TQuarloLabel* LBSelect;
  TQuarloListBox* LocList;
  TGClass_GQQuery* TheQuery = nullptr;  // the tree's location query (not owned)

 private:
  void ShowHint(const QString& AText, bool AAnimation);
  void ShowSelect();
  QList<TGClass_GQResultObject*> FLineObjects;
};
