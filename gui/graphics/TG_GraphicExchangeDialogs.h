#pragma once
// The graphic editor's exchange dialogs: the polyline export (line files in paper or
// projection coordinates, for a cross-section also the three-dimensional files), the
// polyline import, the layer-boundary import onto a cross-section and the projection
// parameters of a page; with the rules they apply, kept apart from the widgets: the
// conversion of file points to paper points, the unit rows and the drawing-area limit.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "graphics/documents/TG_GraphicUngenerate.h"
#include "graphics/pages/TG_WorldPoints3D.h"
#include "graphics/primitives/World.h"
#include "objectmodel/Quarlo.Declare.h"
#include "ui/Q3BForm.h"

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;
class TGClass_DrawPolyLine;
class TGClass_Graphic;
class TGClass_GraphicObjects;
class TGClass_GraphicPage;
class TGClass_ProjectionUnits;

// --- rules

// A file point as a paper point: with the page's projection active through the page's
// projection (file value x DelUnit), else the file value x 100 rounded (centimetres). False,
// and (0, 0), when the result does not fit in 32 bits or a value is no number.
bool ImportPointToPaper(const TGClass_GraphicPage& APage, double AFX, double AFY, double ADelUnit, qint32& APX,
                        qint32& APY);
// Replaces the units by the rows (factor text, name): a row whose factor is empty, no
// number or 0 is skipped; a name is its first 20 characters, trimmed.
void ApplyUnitRows(TGClass_ProjectionUnits& AUnits, const QList<QPair<QString, QString>>& ARows);
// The drawing-area limit of the projection dialog, in centimetres: a greater value is
// refused with message 1241 and becomes 0.
inline constexpr double kDrawingAreaLimitCm = 1000;
bool DrawingAreaValueAllowed(double ACentimetres);

// The line-file reader (the document's OBJECTS_LoadUngenerateLin): reads AFileName into new
// polylines on ALayer appended to ANewPolys, each point's file coordinates in its RX and RY,
// and fills AResult; raises on failure. By default the document's own reader; tests put a
// stand-in here, and an empty one puts the document's reader back.
using TUngenerateLinLoader = std::function<void(TGClass_Graphic& AGraphic, const QString& AFileName, quint8 ALayer,
                                                TGClass_GraphicObjects* ANewPolys, TQL_ELM_UngResult& AResult)>;
void SetUngenerateLinLoader(TUngenerateLinLoader ALoader);

// A preview box: the graphic's page fitted into the box less 10 pixels, its frame and the
// graphic drawn with the options; Overlay draws on top (in the same page system).
class TGraphicPreviewBox : public QWidget {
 public:
  explicit TGraphicPreviewBox(QWidget* AParent = nullptr);
  // Shows AGraphic (nullptr: nothing) with the draw options of its active layer, without the
  // data screen and without drawing groups.
  void ShowGraphic(TGClass_Graphic* AGraphic);
  TGClass_Graphic* Graphic = nullptr;
  TQL_DrawOptions DrawOpt;
  std::function<void(QPainter&, const TWO_System&)> Overlay;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// --- export of polylines

class TDLG_GRF_ExportPoly : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDLG_GRF_ExportPoly(QWidget* AOwner = nullptr);
  int GetHelpID() override { return 3488; }
  void SetHelpCtrlClassMode(bool) override;
  // The activation with QuarloGrafik set.
  void Activate();
  // The export of BTSaveFile; FileName set skips the file dialog (tests, scripts).
  void SaveFile(const QString& AFileName = QString());
  void CheckAttributes();

  TGClass_Graphic* QuarloGrafik = nullptr;
  TQL_DrawOptions DrawOpt;
  QButtonGroup* RGSel = nullptr;
  QButtonGroup* RGCoord = nullptr;
  QRadioButton* RBGlobal = nullptr;
  QCheckBox* CBStoreS = nullptr;
  QPushButton *BTSaveFile = nullptr, *BTCheckAttr = nullptr, *BTEnd = nullptr;
  TGraphicPreviewBox* ST1Mon = nullptr;

 protected:
  // Shown: the activation runs.
  void showEvent(QShowEvent* AEvent) override;

 private:
  void ChoiceChanged(int AChoice);
  void CoordChanged(int AChoice);
};

// --- the import dialogs

// What the import dialogs (polylines, a layer boundary) share: the graphic shown in the
// preview with what the dialog holds, and closing only when it may.
class TGraphicImportDialog : public TQuarloDlgForm {
  Q_OBJECT
 public:
  // The preview shows QuarloGrafik; the results are shown anew.
  void Activate();
  // Whether the dialog may close (with something held only after the user agrees).
  virtual bool CanClose() = 0;
  virtual void ShowPolyRes() = 0;

  TGClass_Graphic* QuarloGrafik = nullptr;
  TGraphicPreviewBox* ST1Mon = nullptr;

 protected:
  explicit TGraphicImportDialog(QWidget* AOwner) : TQuarloDlgForm(AOwner) {}
  // Shown: the activation runs.
  void showEvent(QShowEvent* AEvent) override;
  // AEnd closes the dialog when it may.
  void ConnectEnd(QPushButton* AEnd);
  void reject() override;
};

// --- import of polylines

class TDLG_GRF_ImportPoly : public TGraphicImportDialog {
  Q_OBJECT
 public:
  explicit TDLG_GRF_ImportPoly(QWidget* AOwner = nullptr);
  ~TDLG_GRF_ImportPoly() override;
  int GetHelpID() override { return 3486; }
  void LoadFile(const QString& AFileName = QString());
  // The file coordinates of every held point to paper coordinates.
  void PrjChange();
  void AddPolylines();
  void ProjectionSystem();
  // BTEnd: with polylines held only after Yes to message 1448.
  bool CanClose() override;
  void ShowPolyRes() override;

  TQuarloPtr<TGClass_GraphicObjects> NewPolys;
  QString FName;
  TQL_ELM_UngResult UngResult;
  qint32 OldW2Pix = 0;
  double DelUnit = 1.0;
  bool WasImported = false;
  // The file coordinates as read, per held polyline and point.
  QList<QList<QPointF>> FilePoints;

  QDoubleSpinBox* REDel = nullptr;
  QLabel *LBDatei = nullptr, *LBPoly = nullptr, *LBPunkte = nullptr, *LBExtent = nullptr;
  QPushButton *BTLoadFile = nullptr, *BTNewCalc = nullptr, *BTPrjSys = nullptr, *BTNimmPl = nullptr, *BTEnd = nullptr;
};

// --- import of a layer boundary

class TDLG_GRF_ImportGOK : public TGraphicImportDialog {
  Q_OBJECT
 public:
  explicit TDLG_GRF_ImportGOK(QWidget* AOwner = nullptr);
  ~TDLG_GRF_ImportGOK() override;
  int GetHelpID() override { return 3490; }
  void LoadFile(const QString& AFileName = QString());
  void AddBoundary();
  void AddAnchorPoints();
  bool CanClose() override;
  void ShowPolyRes() override;

  TQuarloPtr<TGClass_WorldPoints3D> WorldPoints3D;
  TQuarloPtr<TGClass_DrawPolyLine> NewPoly;
  QString FName;
  TQLU_UngResult UngResult;
  bool WasImported = false;

  QLabel *LBDatei = nullptr, *LBPunkte = nullptr;
  QPushButton *BTLoadFile = nullptr, *BTNimmPl = nullptr, *BtNummPt = nullptr, *BTEnd = nullptr;
  QWidget* MonLine = nullptr;

 private:
  void FreeHeld();
};

// --- projection parameters

class TDLG_GRF_ProjectionSystem : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDLG_GRF_ProjectionSystem(QWidget* AOwner = nullptr);
  ~TDLG_GRF_ProjectionSystem() override;
  int GetHelpID() override { return 3383; }
  void SetHelpCtrlClassMode(bool) override { InitEdits(); }
  void InitEdits();
  void UpdateUnits();
  void UpdateLabels();
  // The page edited (the dialog's own until ExecuteProjectionSystemDialog lends one).
  TGClass_GraphicPage* WorkPrjSys = nullptr;

  QDoubleSpinBox *EdPapX = nullptr, *EDPapY = nullptr, *EDPrjX = nullptr, *EDPrjY = nullptr, *EdScaleX = nullptr,
                 *EdScaleY = nullptr;
  QCheckBox *CBToRight = nullptr, *CBToDown = nullptr, *CBIsOn = nullptr;
  QRadioButton *RBPos = nullptr, *RBSize = nullptr;
  QTableWidget *SGPosUnits = nullptr, *SGSizeUnits = nullptr;
  QLabel *LBX1 = nullptr, *LBY1 = nullptr, *LBX2 = nullptr, *LBY2 = nullptr;
  QPushButton* BTAktu = nullptr;
  // The page's rectangle, fitted into the box and centred.
  QWidget* MonBox = nullptr;

 private:
  void EditChanged();
  TQuarloPtr<TGClass_GraphicPage> FOwnPage;
  bool FFilling = false;
};

// Lets the dialog edit APage directly (edits reach it at once); true on OK.
bool ExecuteProjectionSystemDialog(TGClass_GraphicPage* APage);
