#pragma once
// The map generators' common base: the contract between a generator and its host (the
// generator dialog), the background run and the preview operations every generator uses.
//
// One rule holds for every run: Execute prepares the inputs in the UI thread as the
// worker's own copies (its own points, layer or geometries); the worker never touches a
// viewer; its completion is queued to the UI thread after success, error and cancel alike,
// so a run always ends with Running false and OnDone called. Cancelling sets an atomic flag
// that the worker hands back to the computation through its progress callback. A worker's
// error carries a message number and its arguments; the text is made in the UI thread and
// kept as the finished message.
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

#include "gis/kit/GISKit.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_EGIS_Map;
class TGClass_EGIS_LayerElementar;

// The message of a run that ended with an error ("%s" the reasons) and of a cancelled run.
inline constexpr quint16 QX_GeneratorRunFailed = 20410;
inline constexpr quint16 QX_GeneratorRunCancelled = 20411;
// "The process is already running."
inline constexpr quint16 QX_GeneratorRunning = 10311;

// One proposed output file: a name without folder and a file-dialog filter
// ("description|pattern").
class TFileSuggestion {
 public:
  TFileSuggestion(const QString& AFileName, const QString& AFileFilter) : FileName(AFileName), FileFilter(AFileFilter) {}
  QString FileName;
  QString FileFilter;
};
using TFileSuggestions = QList<std::shared_ptr<TFileSuggestion>>;

// What a worker hands to its completion step: done, cancelled, or an error by message
// number and arguments.
struct TGeneratorOutcome {
  bool Cancelled = false;
  quint16 ErrorIdent = 0;
  QStringList ErrorArgs;
  bool Failed() const { return ErrorIdent != 0; }
};

class TGClass_EGIS_GeneratorAbstract : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_GeneratorAbstract, TG_Quarlo)
 public:
  using TNotifyEvent = std::function<void(TGClass_EGIS_GeneratorAbstract* Sender)>;
  // A background run's work and its completion (see StartTask).
  using TWork = std::function<TGeneratorOutcome(const std::function<bool(double)>& Progress)>;
  using TCompletion = std::function<void(const TGeneratorOutcome& Outcome)>;
  // Progress from the worker's thread: position, end, and the flag that stops the run.
  using TBusyEvent = std::function<void(TGClass_EGIS_GeneratorAbstract* Sender, qint64 Pos, qint64 End, bool& Abort)>;

  ~TGClass_EGIS_GeneratorAbstract() override;
  void InitRuntime() override;

  TGClass_EGIS_Map* ParentMap() const { return FParentMap; }
  TGISViewer* PreviewGIS() const { return FPreviewGIS; }
  void SetPreviewGIS(TGISViewer* AViewer) { FPreviewGIS = AViewer; }
  QImage* MapImage() const { return FMapImage; }
  void SetMapImage(QImage* AImage) { FMapImage = AImage; }
  bool Running() const { return FRunning; }
  // The map's inverted mouse wheel, for the preview's window (set by MapPreview_InitByMap).
  bool PreviewInvertMouseWheel() const { return FPreviewInvertMouseWheel; }
  // The layer definition (the tile-service configuration's text) the street-map layer is
  // made from; empty: the street-map defaults of the tile-service configuration.
  void SetStreetMapDefinition(const QString& AText) { FStreetMapDefinition = AText; }

  TBusyEvent OnBusyEvent;
  TNotifyEvent OnDone;
  TNotifyEvent OnUpdateUIControls;

  // The contract (the base does nothing, answers empty or false).
  virtual void MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ALayer);
  virtual void MapPreview_InitByMap(TGClass_EGIS_Map* AMap);
  virtual void MapPreview_UpdateSources() {}
  virtual QString CanExecuteHint() { return {}; }
  virtual QString GetSaveDataDescription() { return {}; }
  virtual void GetSuggestionSaveFileNames(TFileSuggestions& AList) { (void)AList; }
  virtual QString GetSaveConfigExtension() { return {}; }
  virtual void SaveData(const QString& AFileName) { (void)AFileName; }
  virtual QString GetDisplaySettings() { return {}; }
  virtual void Execute() {}
  virtual bool CanSaveData() { return false; }
  // The outcome of the last run: the error or the cancel of a run that did not complete,
  // else what the generator says about its result (empty for most).
  virtual QString GetFinishedMessage() { return FFinishedMessage; }
  virtual void DoCancel() {}
  virtual void DoResizeUI() {}

  bool CanExecute() { return CanExecuteHint().isEmpty(); }

 protected:
  TGClass_EGIS_GeneratorAbstract() = default;

  // The preview layer of a name (nullptr when absent) and its kinds.
  std::shared_ptr<TGISLayer> PreviewLayer(const QString& AName) const;
  TGISLayerVector* PreviewVector(const QString& AName) const;
  TGISLayerPixel* PreviewPixel(const QString& AName) const;
  void RemovePreviewLayer(const QString& AName);

  // Copies a vector layer into the preview under the name (an old layer of that name goes
  // first): with a field name only that field (when the source has it), else every field;
  // every shape with the values of the copied fields; the source's look, and with a field
  // name labels of that field. ACount is the number of shapes copied.
  std::shared_ptr<TGISLayerVector> MapPreview_CopyVectorLayer(const TGISLayerVector* ASource, const QString& AName,
                                                              const QString& AFieldName, qint32& ACount);
  std::shared_ptr<TGISLayerVector> MapPreview_CopyVectorLayer(const TGISLayerVector* ASource, const QString& AName,
                                                              const QString& AFieldName);
  // Opens the source's file again as a new preview layer of the name, with the source's look.
  std::shared_ptr<TGISLayerPixel> MapPreview_CopyPixelLayer(const TGISLayerPixel* ASource, const QString& AName);
  // Adds the street-map web-tile layer to the preview (named by its configuration) and
  // returns it; a definition the web layer cannot open raises EQuarloError.
  std::shared_ptr<TGISLayerWeb> MapPreview_AddStreetMapLayer();
  // The system of the map's viewer (the map settings' code without a viewer); 0 unbound.
  qint32 MapViewerEPSG() const;
  // The map's mouse rectangle converted from the system of its viewer into AEPSG (the
  // bounds of its corners and edge midpoints); an empty extent unbound or unconvertible.
  TGIS_Extent MapMouseRectIn(qint32 AEPSG) const;
  // Writes a grid of the preview, within the extent, to a file; nothing without that layer.
  void SavePreviewGrid(const QString& AFileName, const QString& AName, const TGIS_Extent& AExtent);
  // Writes a vector layer of the preview to a shape file; nothing without that layer.
  void SavePreviewVector(const QString& AFileName, const QString& AName);
  // The look's parameter list of a preview layer as text; empty without that layer.
  QString GetPreviewLayerParams(const QString& AName) const;

  // The background run. Work runs on the pool with the cancel flag and a progress callback
  // (false once cancelled or stopped by OnBusyEvent); whatever it throws becomes an error.
  // Completion then runs in the UI thread with the outcome, before Running is cleared and
  // OnDone is called. Without an application object everything runs in the calling thread.
  void StartTask(TWork Work, TCompletion Completion);
  // A task outside a run (the copying of sources into the preview): Work on the pool on its
  // own copies, Completion in the UI thread with the outcome; Running and OnDone untouched.
  void StartSourceTask(TWork Work, TCompletion Completion);
  // Sets the cancel flag of the run in progress.
  void CancelTask();
  // Starting and ending a run in the UI thread (for runs without a task).
  void BeginRun();
  void EndRun(const TGeneratorOutcome& Outcome);

 private:
  struct TRunState {
    std::atomic<bool> Cancelled{false};
  };
  void Launch(const std::shared_ptr<TRunState>& Run, TWork Work, std::function<void(TGeneratorOutcome)> Finish);
  TGClass_EGIS_Map* FParentMap = nullptr;
  TGISViewer* FPreviewGIS = nullptr;
  QImage* FMapImage = nullptr;
  bool FRunning = false;
  bool FPreviewInvertMouseWheel = false;
  QString FStreetMapDefinition;
  QString FFinishedMessage;
  std::shared_ptr<TRunState> FRun;
  // Expires with the generator, so a completion queued after it is gone does nothing.
  std::shared_ptr<int> FAlive = std::make_shared<int>(0);
};
