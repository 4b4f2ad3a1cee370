#pragma once
// The export of one vector layer of a map into a GIS file (shape, GML, MIF, KML, JSON or
// DXF): all objects, the selected ones or those of the current map view, in a coordinate
// system chosen by its EPSG code, with a preview of what will be written.
//
// The preview is built on a thread of the default pool from a copy of the source layer
// taken when the build starts: each build gets a generation number and a cancel flag, an
// option change cancels the build before it, the finished layer comes back to the
// user-interface thread queued, and only the newest build is shown; the viewer it replaces
// is freed there. Save writes what the current options ask for (the preview's layer when it
// is the newest), through the kit's writer.
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "gis/kit/GISKit.h"
#include "ui/Q3BForm.h"

class QLabel;
class QToolBar;
class QToolButton;
class QWidget;
class TGClass_EGIS_LayerElementar;
class TQuarloButtonEdit;
class TQuarloGroupBox;
class TQuarloImage;
class TQuarloLabel;
class TQuarloRadioButton;
class TQuarlo_GisViewerWnd;

// Message numbers of the dialog's own notes and errors.
inline constexpr quint16 QX_ExportDXFKeepsGeometryOnly = 19973;
inline constexpr quint16 QX_ExportKMLAlwaysWGS84 = 19974;
inline constexpr quint16 QX_ExportObjectNotConvertible = 19975;  // "The object %s ... EPSG %s."

// What an export takes of the source layer.
struct TEGISExportChoice {
  // In the source layer's system; the whole plane restricts nothing.
  TGIS_Extent Extent{-8.5E307, -8.5E307, 8.5E307, 8.5E307};
  bool SelectedOnly = false;
  TGISShapeType ShapeType = TGISShapeType::Unknown;  // Unknown: every type
  qint32 EPSG = 0;  // the system written; 0 keeps the source's
};

// The objects of Source the choice asks for, copied into a layer of their own (the source's
// fields and look, named "Export"), their coordinates converted into the choice's system. An
// object that touches the extent counts as inside. Raises EQuarloError
// QX_ExportObjectNotConvertible for an object the conversion cannot take. A set Cancel flag
// ends the copy early: the result is then nullptr.
std::unique_ptr<TGISLayerVector> BuildEGISExportLayer(const TGISLayerVector& Source, const TEGISExportChoice& Choice,
                                                      const std::atomic_bool* Cancel = nullptr);

class TDlgEGISExportManager : public TQuarloToolDlg {
  Q_OBJECT
 public:
  explicit TDlgEGISExportManager(QWidget* AOwner = nullptr);
  ~TDlgEGISExportManager() override;

  void InitLanguageCaptions() override;
  void SetHelpCtrlClassMode(bool Value) override;
  int GetHelpID() override { return 10939; }

  // The layer to export (kept while the dialog needs it) and the viewer of its map (not
  // owned; its visible extent and system are read when a preview starts, nullptr for
  // none). Fills the EPSG edit with the viewer's system (the layer's without one) and
  // builds the first preview.
  void SetSource(std::shared_ptr<TGISLayerVector> ALayer, TGISViewer* AViewer);

  bool IsShapeFileTarget() const;
  // The choice the controls make now (the current map view converted into the layer's
  // system).
  TEGISExportChoice CurrentChoice() const;

  void UpdateSaveState();
  void BtnEdit_SaveFileNameButtonClick();
  void RB_OptionClick();
  void BtnEdit_EPSGButtonClick();
  void TBtn_SaveClick();
  // Starts a preview build of the current choice (cancelling the one before) and returns.
  void SetupPreviewMap();

  // The preview shown (nullptr before the first): its window on Panel_GIS and its viewer.
  TQuarlo_GisViewerWnd* PreviewWindow() const { return FGIS; }
  TGISViewer* PreviewViewer() const { return FPreviewViewer.get(); }
  qint64 Generation() const { return FGeneration; }  // of the newest build started
  qint64 ShownGeneration() const { return FShownGeneration; }
  qint32 PreviewsShown() const { return FPreviewsShown; }
  qint32 BuildsCancelled() const { return FBuildsCancelled; }
  // The error of the newest build, empty when it succeeded.
  const QString& PreviewError() const { return FPreviewError; }

  // Test seam: runs on the pool thread when a build starts, with its generation; a copy is
  // taken when the build is started.
  std::function<void(qint64 Generation)> OnPreviewBuildStarts;

  QWidget* Panel_Header;
  QWidget* ControlBar;
  QToolBar* ToolBar;
  QToolButton* TBtn_Save;
  QToolButton* TBtn_Help;
  TQuarloLabel* LB_ExportFile;
  TQuarloButtonEdit* BtnEdit_SaveFileName;
  TQuarloLabel* LB_FormatNote;
  TQuarloGroupBox* Group_ExportSet;
  TQuarloRadioButton* RB_All;
  TQuarloRadioButton* RB_Selected;
  TQuarloRadioButton* RB_VisibleExtent;
  TQuarloGroupBox* Group_GeometrieType;
  TQuarloRadioButton* RB_Points;
  TQuarloRadioButton* RB_Arcs;
  TQuarloRadioButton* RB_Polygons;
  TQuarloLabel* LB_EPSG;
  TQuarloButtonEdit* BtnEdit_EPSG;
  TQuarloImage* IMG_Info;
  TQuarloGroupBox* Group_Preview;
  QWidget* Panel_GIS;
  QLabel* Image1;
  QList<QWidget*> Shapes;  // Shape1 to Shape4

 signals:
  // A build ended: shown (the newest) or not (superseded, cancelled or failed).
  void PreviewBuildEnded(qint64 Generation, bool Shown);
  void PreviewShown(qint64 Generation);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  struct TChannel;
  void PreviewArrived(qint64 Generation, std::shared_ptr<TGISLayerVector> Layer, bool Cancelled,
                      const QString& Error);
  void ShowPreview(std::shared_ptr<TGISLayerVector> Layer);
  qint32 ChosenEPSG() const;

  std::shared_ptr<TGISLayerVector> FVectorSource;
  TGISViewer* FSourceViewer = nullptr;
  TQuarlo_GisViewerWnd* FGIS = nullptr;  // on Panel_GIS, freed with the viewer it shows
  std::unique_ptr<TGISViewer> FPreviewViewer;
  std::shared_ptr<TGISLayerVector> FPreviewLayer;
  std::shared_ptr<TChannel> FChannel;
  std::shared_ptr<std::atomic_bool> FCancel;  // of the newest build
  qint64 FGeneration = 0;
  qint64 FShownGeneration = 0;
  qint32 FPreviewsShown = 0;
  qint32 FBuildsCancelled = 0;
  QString FPreviewError;
  bool FDemoMode = false;
};

// Opens the export dialog over the kit layer of a map layer (its vector data) and the viewer
// of its map: a tool window that frees itself when closed. nullptr, and nothing shown, for a
// layer without vector data.
TDlgEGISExportManager* ShowEGISExportManagerDialog(TGClass_EGIS_LayerElementar& Layer, QWidget* Owner);
