#pragma once
// The tool window in which the user draws the line of section of a cross-section on the plan
// view of its objects: nodes on objects or free nodes with world coordinates, the node grid
// (X and Y editable), the projection of boreholes onto the line one by one or all at once,
// removal of a node or of the whole line, and the line loaded from and saved to an
// Ungenerate ".lin" file. Every mark is drawn from the section's state on each paint (nodes
// on objects red, free nodes as green squares, the line blue, projections with their foot).

#include <QString>

#include "graphics/sections/TG_Section.h"
#include "methods/Tool_CrossSection_PlanView.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TGClass_PolyPoints;

// The first line of an Ungenerate line file (its feature up to "END") into ALine; an
// EQuarloError for a file that cannot be read, is larger than 16 MB, has a line of more
// than 4096 characters or a point that is no pair of numbers.
void ReadUngenerateSectionLine(const QString& AFileName, TGClass_PolyPoints* ALine);

class TTool_CrossSection_Line : public TTool_PlanViewForm {
  Q_OBJECT
 public:
  explicit TTool_CrossSection_Line(QWidget* AOwner = nullptr);
  ~TTool_CrossSection_Line() override;

  void InitLanguageCaptions() override;
  int GetHelpID() override { return 7398; }

  TGClass_Section* CurrentSection() const { return FCurrentSection; }
  void SetCurrentSection(TGClass_Section* ASection);
  // What hiding does: the view goes into the section, the section is forgotten.
  void FormHide();
  // Asks the graphic for the sibling tool (1 objects, 3 scales, 4 scenes).
  void ChangeTool(qint32 ATool) { PostChangeTool(36, ATool); }

  // The left button in the drawing tools at a map point.
  void DrawLineAt(const QPoint& AMapPoint);
  void ProjectAt(const QPoint& AMapPoint);
  void spd_SpeedPrjAllClick();
  void UpdateLineButtons();
  void ClearPointGrid();
  void FillPointGrid();
  // An edited cell of the node grid: ACol 1 X, 2 Y; ARow the node's index.
  void ST2PLGridSetEditText(int ACol, int ARow, const QString& AText);
  void btn_BTDelPunktClick();
  void btn_BTDelSchnittClick();
  // The line from a ".lin" file (nodes within 0.009 of an object are put on it), and the
  // nodes into one.
  void LoadLineFile(const QString& AFileName);
  void SaveLineFile(const QString& AFileName);
  void spd_BtLoadLineClick();
  void spd_BtSaveLineClick();

  QToolButton* spd_SpeedLine;
  QToolButton* spd_SpeedPrj;
  QToolButton* spd_SpeedPrjAll;
  QToolButton* spd_Objects;
  QToolButton* spd_Scales;
  QToolButton* spd_Scenes;
  QToolButton* spd_Help;
  QToolButton* spd_BtLoadLine;
  QToolButton* spd_BtSaveLine;
  QLabel* LBL;
  QLabel* LBS;
  QLabel* ST2LBCapt1;
  QLabel* ST2LBCapt2;
  QLabel* ST2LBKnoten;
  // Column 0 the object's name, 1 X, 2 Y; its header is the fixed row, row r node r.
  QTableWidget* ST2PLGrid;
  QPushButton* btn_BTDelPunkt;
  QPushButton* btn_BTDelSchnitt;

 protected:
  bool HasModel() const override { return FCurrentSection != nullptr; }
  void ModelZoom(bool AZoomIn, const QPoint& AMapPoint, qint32& AHor, qint32 AHorMax, qint32& AVer,
                 qint32 AVerMax) override;
  void ModelResetZoom() override;
  void PaintMap(QPainter& APainter, int AWidth, int AHeight) override;
  void ToolMouseDown(QMouseEvent* AEvent, const QPoint& AMapPoint) override;
  void ToolMouseUp(QMouseEvent* AEvent, const QPoint& AMapPoint) override;
  void hideEvent(QHideEvent* AEvent) override;

 private:
  // The object a node lies on leaves the section; the node is free.
  void DetachNode(TGClass_SectionPoint* APoint);
  // The name cell of a node: its object's name ("???" without one), empty for a free node.
  QString NodeObjectName(const TGClass_SectionPoint* APoint) const;
  void SetGridRow(int ARow, const TGClass_SectionPoint* APoint);
  void TellSection();
  TGClass_Section* FCurrentSection = nullptr;
  bool FInSetup = false;
  bool MustCheckObjects = false;
  TSectionObjectsChangeFlag CheckFlag = socfl_NewObject;
};
