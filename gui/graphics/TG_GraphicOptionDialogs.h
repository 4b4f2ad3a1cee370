#pragma once
// The graphic editor's option dialogs: the picture export options, the snap distance, the
// join-layers tool options and the preferences; with the rules they apply, kept apart from
// the widgets: the resolution coupling, the DXF options written as they change, the undo
// limits and the settings written below "ChildWindows\GRFMAIN" of the user's settings store.
#include <QList>
#include <QString>

#include "graphics/documents/TG_GraphicOutput.h"
#include "graphics/pages/TG_SectionToolSettings.h"
#include "graphics/primitives/TG_Colors.h"
#include "ui/Q3BForm.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class TQuarloGDIComboBox;

// --- rules

// a x b / c rounded to the nearest integer; 0 when c is 0.
qint32 MulDivRound(qint32 A, qint32 B, qint32 C);

// The DXF export options in memory (process-wide): block structure, areas without
// background colour, one drawing unit (1 = 0.1 mm, 10 = 1 mm, 100 = 1 cm).
struct TDXFExportSettings {
  bool BlockStructure = true;
  bool RemoveSolids = false;
  qint32 Scale = 1;
};
// Read from the store ("Graphic" section) at the first use.
TDXFExportSettings& DXFExportSettings();
// The stored options; the defaults for those not stored.
TDXFExportSettings ReadDXFExportSettings();
// Each sets the option in memory and writes it ("Graphic" section).
void SetDXFExportBlockStructure(bool AValue);
void SetDXFRemoveSolids(bool AValue);
void SetDXFExportScale(qint32 AValue);

// The join-layers tool's options as the dialog keeps them between uses (process-wide),
// read from the store when the dialog first opens.
TSectionToolSettings& SectionToolSettingsInMemory();
// Writes all three ("SectionTool" section).
void WriteSectionToolSettings(const TSectionToolSettings& ASettings);

// The undo step count of the step edit (edit + 1; a count outside 0 to 20 becomes 11) and
// the undo memory in bytes of the memory edit in kB (outside 100 to 500,000 it becomes 5000).
qint32 UndoStepCountOfEdit(qint32 AEdit);
qint32 UndoMemoryOfEdit(qint32 AKiloBytes);
// The greatest value of the step edit: 19, so that no entry is turned into 11 steps.
inline constexpr qint32 kUndoStepEditMax = 19;

// --- the picture export options

class TDLG_GRF_ExportBild : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDLG_GRF_ExportBild(QWidget* AOwner = nullptr);
  int GetHelpID() override { return 3470; }
  // Fills the controls from WorkEP and the DXF options (the dialog's activation).
  void Activate();
  // OK: colour depth, JPEG quality and resolution into WorkEP; the dialog closes.
  void AcceptOptions();
  // Choosing a format row (0 DXF .. 5 EMF).
  void SelectFormatRow(int ARow);

  TQL_ExportParams WorkEP;

  QComboBox* CbxFileTypes = nullptr;
  QLabel* LB_ExportFormat = nullptr;
  QLabel* LB_NoOptions = nullptr;
  QGroupBox* GBOptions = nullptr;
  QGroupBox* RGColor = nullptr;
  QButtonGroup* ColorButtons = nullptr;
  QSpinBox* EDRes = nullptr;
  QSpinBox* EDDPI = nullptr;
  QSlider* TQu = nullptr;
  QLabel *LRes = nullptr, *LPix = nullptr, *LBD = nullptr, *LCom = nullptr, *Ln = nullptr, *Lh = nullptr, *Lc = nullptr;
  QGroupBox* RGDXF = nullptr;
  QRadioButton *RBDXFBlocks = nullptr, *RBDXFLiniear = nullptr;
  QCheckBox* CBDXFRemSolid = nullptr;
  QLabel* LBDXFScale = nullptr;
  QRadioButton *RBcmm = nullptr, *RBmm = nullptr, *RBcm = nullptr;

 protected:
  // Shown: the activation runs.
  void showEvent(QShowEvent* AEvent) override;

 private:
  void UpdatePanels();
  void ResolutionChanged(int AValue);
  void DPIChanged(int AValue);
  bool FUpdating = false;
};

// --- the snap distance

class TDLG_GRF_ObjectSnap : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDLG_GRF_ObjectSnap(QWidget* AOwner = nullptr);
  int GetHelpID() override { return 3379; }
  void SetHelpCtrlClassMode(bool) override;
  QSpinBox* REAbstand = nullptr;
};

// --- the join-layers tool options

class TDLG_GRF_SectionToolConfig : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDLG_GRF_SectionToolConfig(QWidget* AOwner = nullptr);
  int GetHelpID() override { return 7428; }
  void Activate();
  // OK: the border and both switches written; the dialog closes.
  void AcceptOptions();

  QRadioButton *RBInner = nullptr, *RBCenter = nullptr, *RBOuter = nullptr, *RBContur = nullptr;
  QLabel* Im[4] = {};
  QCheckBox *CBAutoConnect2 = nullptr, *CBAutoFillSign = nullptr;

 protected:
  // Shown: the activation runs.
  void showEvent(QShowEvent* AEvent) override;

 private:
  void BorderChosen(int ABorder);
};

// --- the preferences

class TDLG_GRF_Umgebung : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDLG_GRF_Umgebung(QWidget* AOwner = nullptr);
  int GetHelpID() override;
  void SetHelpCtrlClassMode(bool) override;
  // Mode 2 shows the undo page, mode 3 the print page (help pictures).
  void SetHelpPictureMode(int AMode);
  void Activate();
  // OK: the options in memory, written to the store; the symbol and sign registries and the
  // user palettes built again from them; the dialog closes.
  void AcceptOptions();

  qint32 DlgBSCount = 0;
  qint32 DlgBSMemory = 0;

  QTabWidget* PageControl = nullptr;
  QSpinBox* P1_EdSelWide = nullptr;
  TQuarloGDIComboBox *DefCol = nullptr, *FixCol = nullptr, *SecCol = nullptr, *PPCol = nullptr, *AnchorCol = nullptr;
  QCheckBox *PPDraw = nullptr, *AnchorDraw = nullptr, *CBShowFrameIcons = nullptr, *CBShowAlignLines = nullptr;
  QRadioButton *RBLeft = nullptr, *RBRight = nullptr;
  QLabel* P1_LBPal = nullptr;
  QPushButton* P1_SpeedPal = nullptr;
  QSpinBox* P2_REMaxStep = nullptr;
  QSpinBox* P2_REMaxMem = nullptr;
  QLabel* P2_ActMem = nullptr;
  QCheckBox* P1_SignScale = nullptr;
  QComboBox* CBDefS = nullptr;
  QComboBox* CBChangeQUARDEF = nullptr;
  QPushButton* BTChange = nullptr;

 protected:
  // Shown: the activation runs; the colour boxes fill their lists when first shown, so
  // their colours are set again then.
  void showEvent(QShowEvent* AEvent) override;

 private:
  void ChoosePaletteFolder();
  void ChangeQuardef();
  QList<TQuarloGDIComboBox*> ColorBoxes() const;
  // The colours of the boxes as the activation set them, until each box has its list.
  QList<TColorRef> FColors;
};

inline constexpr int kMainFormChangeQuardefCode = 36;
