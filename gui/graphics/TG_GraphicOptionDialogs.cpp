/*
 * Builds four option dialogs (picture export, snap distance, layer-joining tool, graphic
 * preferences) and holds the number rules and stored settings behind them. Except for the snap
 * distance, a dialog fills its widgets in Activate when the program shows it, and its
 * AcceptOptions carries the widgets back before closing. The DXF and section-tool settings are
 * read from the store once, then served from memory shared by the whole process until a reset
 * drops them. DXF choices are stored as soon as they are clicked, while the section tool and the
 * preferences are stored on OK. The preferences finish by rebuilding the symbol, sign and palette
 * registries, so their stored values must be written before that.
 */
#include "gui/graphics/TG_GraphicOptionDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/primitives/TG_UserPalettes.h"
#include "graphics/primitives/World.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.WindowMessages.h"

namespace {

// The settings in this code are stored under this key, split by the section names below. Changing
// one of these strings, or a value name used with them, cuts users off from what they have already
// saved.
const QString kKey = QStringLiteral("ChildWindows\\GRFMAIN");
const QString kGraphic = QStringLiteral("Graphic");
const QString kSectionTool = QStringLiteral("SectionTool");
const QString kUserPal = QStringLiteral("UserPalOpt");

// The DXF options as the program keeps them, read from the store at their first use.
struct TDXFExportMemory {
  // False until the first access has loaded Settings. A reset puts a fresh object here, so the
  // next access reads the store again.
  bool Read = false;
  TDXFExportSettings Settings;
};

// A function-local static is built at the first call, so it can be used from code that runs during
// static initialisation, whatever the order of the source files.
TDXFExportMemory& DXFExportMemory() {
  static TDXFExportMemory memory;
  return memory;
}

// Works like TDXFExportMemory: Read tells whether Settings already holds the stored values or just
// the initial ones.
struct TSectionToolMemory {
  bool Read = false;
  TSectionToolSettings Settings;
};

TSectionToolMemory& SectionToolMemory() {
  static TSectionToolMemory memory;
  return memory;
}

// The variable exists for its initialiser, which registers both resets while static objects are
// being set up. Each reset assigns a new object in place, so references handed out earlier stay
// valid but show initial values until the next access reloads them.
const bool kReset = [] {
  RegisterProcessStateReset("DXFExportSettings", [] { DXFExportMemory() = TDXFExportMemory(); });
  RegisterProcessStateReset("SectionToolSettingsInMemory", [] { SectionToolMemory() = TSectionToolMemory(); });
  return true;
}();

// Cancel and Help are wired here, OK is not: each caller connects accepted itself, because most
// dialogs must take over their values before they close. Help does something only when the dialog
// is a TQuarloSubForm.
QDialogButtonBox* OkCancelHelp(QDialog* Dialog, quint16 AOk, quint16 ACancel) {
  auto* box = new QDialogButtonBox(Dialog);
  box->addButton(ResStr(AOk), QDialogButtonBox::AcceptRole);
  box->addButton(ResStr(ACancel), QDialogButtonBox::RejectRole);
  QPushButton* help = box->addButton(ResStr(2684), QDialogButtonBox::HelpRole);
  QuarloConnect(box, &QDialogButtonBox::rejected, Dialog, &QDialog::reject);
  if (auto* form = qobject_cast<TQuarloSubForm*>(Dialog))
    QuarloConnect(help, &QPushButton::clicked, form, [form] { form->CallHelp(); });
  return box;
}

}  // namespace

// --- rules

qint32 MulDivRound(qint32 A, qint32 B, qint32 C) {
  // A zero divisor gives 0 instead of a division by zero; a spin box that receives this 0 raises
  // it to its own minimum.
  if (C == 0) return 0;
  // The product is formed in double because two 32-bit factors can exceed 32 bits. In the default
  // rounding mode halves go to the even neighbour: 1 x 5 / 2 = 2.5 gives 2, while 300 x 2970 / 254
  // = 3507.87 gives 3508.
  const double r = std::nearbyint(double(A) * double(B) / double(C));
  // Converting a double outside the 32-bit range to qint32 is undefined, so the value is limited
  // first.
  return qint32(std::clamp(r, -2147483648.0, 2147483647.0));
}

// Loads on the first call and returns a reference to the shared object, so a change made through
// it is seen by later callers. It does not reach the store by itself; the setters below do both.
TDXFExportSettings& DXFExportSettings() {
  TDXFExportMemory& m = DXFExportMemory();
  if (!m.Read) {
    m.Settings = ReadDXFExportSettings();
    m.Read = true;
  }
  return m.Settings;
}

// Reads the store directly and leaves the settings in memory alone. The untouched defaults object
// supplies the fallback values, so they are defined in one place, the struct itself.
TDXFExportSettings ReadDXFExportSettings() {
  const TDXFExportSettings defaults;
  TDXFExportSettings s;
  s.BlockStructure = RegReadBool(kKey, kGraphic, QStringLiteral("DXFExportBlockStructure"), defaults.BlockStructure);
  s.RemoveSolids = RegReadBool(kKey, kGraphic, QStringLiteral("DXFRemoveSolids"), defaults.RemoveSolids);
  s.Scale = RegReadInteger(kKey, kGraphic, QStringLiteral("DXFExportScale"), defaults.Scale);
  return s;
}

// Going through DXFExportSettings() makes sure the other DXF values are loaded before this one is
// changed. The two setters that follow work the same way.
void SetDXFExportBlockStructure(bool AValue) {
  DXFExportSettings().BlockStructure = AValue;
  RegWriteBool(kKey, kGraphic, QStringLiteral("DXFExportBlockStructure"), AValue);
}

void SetDXFRemoveSolids(bool AValue) {
  DXFExportSettings().RemoveSolids = AValue;
  RegWriteBool(kKey, kGraphic, QStringLiteral("DXFRemoveSolids"), AValue);
}

void SetDXFExportScale(qint32 AValue) {
  DXFExportSettings().Scale = AValue;
  RegWriteInteger(kKey, kGraphic, QStringLiteral("DXFExportScale"), AValue);
}

// The reference lets the dialog change the tool's settings in place; WriteSectionToolSettings is a
// separate step that makes them permanent.
TSectionToolSettings& SectionToolSettingsInMemory() {
  TSectionToolMemory& m = SectionToolMemory();
  if (!m.Read) {
    m.Settings = ReadSectionToolSettings();
    m.Read = true;
  }
  return m.Settings;
}

// Writes to the store only. A caller with new values must also put them into
// SectionToolSettingsInMemory(), otherwise this process goes on using the old ones once they are
// loaded.
void WriteSectionToolSettings(const TSectionToolSettings& ASettings) {
  RegWriteInteger(kKey, kSectionTool, QStringLiteral("ConnectionBorder"), ASettings.ConnectionBorder);
  RegWriteBool(kKey, kSectionTool, QStringLiteral("AutoConnect2"), ASettings.AutoConnect);
  RegWriteBool(kKey, kSectionTool, QStringLiteral("AutoFillSign"), ASettings.AutoFillSign);
}

// The edit shows one less than the stored count. An edit of 10 gives 11 and 19 gives 20; 20 would
// give 21, which is out of range and becomes 11.
qint32 UndoStepCountOfEdit(qint32 AEdit) {
  // Added in 64 bits so that the largest qint32 does not overflow; it then simply fails the range
  // check.
  const qint64 count = qint64(AEdit) + 1;
  return count >= 0 && count <= 20 ? qint32(count) : 11;
}

// Takes kilobytes and returns bytes. A value outside 100 to 500000 is replaced by 5000, not moved
// to the nearest limit: 99 gives 5000 x 1024 = 5120000. The upper limit gives 512000000, which
// still fits in 32 bits.
qint32 UndoMemoryOfEdit(qint32 AKiloBytes) {
  const qint32 kb = AKiloBytes >= 100 && AKiloBytes <= 500000 ? AKiloBytes : 5000;
  return kb * 1024;
}

// --- the picture export options

namespace {
struct TFormatRow {
  quint16 Msg;
  TQL_ExportFileType Type;
};
// The position in this table is also the row in CbxFileTypes: Activate fills the box in this order
// and SelectFormatRow indexes the table with the box's row. Row 0 is the choice when the requested
// type is not listed.
constexpr TFormatRow kFormatRows[] = {{2614, eft_DXF}, {2634, eft_BMP}, {2635, eft_JPG},
                                      {1546, eft_PNG}, {10062, eft_PDF}, {2903, eft_EMF}};
}  // namespace

TDLG_GRF_ExportBild::TDLG_GRF_ExportBild(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setWindowTitle(ResStr(1410));
  auto* top = new QVBoxLayout(this);
  auto* formatRow = new QHBoxLayout;
  LB_ExportFormat = new QLabel(ResStrColon(2613), this);
  CbxFileTypes = new QComboBox(this);
  formatRow->addWidget(LB_ExportFormat);
  formatRow->addWidget(CbxFileTypes, 1);
  top->addLayout(formatRow);

  GBOptions = new QGroupBox(ResStr(1545), this);
  auto* options = new QVBoxLayout(GBOptions);
  RGColor = new QGroupBox(ResStr(2636), GBOptions);
  auto* colors = new QHBoxLayout(RGColor);
  ColorButtons = new QButtonGroup(this);
  int k = 0;
  // The button ids run from 0 to 5 and it is the id, not the bit count, that goes into
  // WorkEP.ColRes: 24 bits is stored as 4. A new depth in the middle would shift the meaning of
  // the later ids.
  for (const char* bits : {"1", "4", "8", "16", "24", "32"}) {
    auto* rb = new QRadioButton(QString::fromLatin1(bits), RGColor);
    colors->addWidget(rb);
    ColorButtons->addButton(rb, k++);
  }
  options->addWidget(RGColor);
  auto* res = new QGridLayout;
  LRes = new QLabel(ResStrColon(2637), GBOptions);
  EDRes = new QSpinBox(GBOptions);
  EDRes->setRange(10, 100000);
  EDRes->setSingleStep(100);
  LPix = new QLabel(ResStr(2639), GBOptions);
  EDDPI = new QSpinBox(GBOptions);
  EDDPI->setRange(10, 3000);
  EDDPI->setSingleStep(10);
  LBD = new QLabel(QStringLiteral("DPI"), GBOptions);
  res->addWidget(LRes, 0, 0);
  res->addWidget(EDRes, 0, 1);
  res->addWidget(LPix, 0, 2);
  res->addWidget(EDDPI, 0, 3);
  res->addWidget(LBD, 0, 4);
  LCom = new QLabel(ResStr(2638), GBOptions);
  Ln = new QLabel(ResStr(2642), GBOptions);
  TQu = new QSlider(Qt::Horizontal, GBOptions);
  TQu->setRange(0, 100);
  Lh = new QLabel(ResStr(2641), GBOptions);
  Lc = new QLabel(GBOptions);
  res->addWidget(LCom, 1, 0);
  res->addWidget(Ln, 1, 1);
  res->addWidget(TQu, 1, 2, 1, 2);
  res->addWidget(Lh, 1, 4);
  res->addWidget(Lc, 1, 5);
  options->addLayout(res);

  RGDXF = new QGroupBox(ResStr(3265), GBOptions);
  auto* dxf = new QVBoxLayout(RGDXF);
  RBDXFBlocks = new QRadioButton(ResStr(3266), RGDXF);
  RBDXFLiniear = new QRadioButton(ResStr(3267), RGDXF);
  CBDXFRemSolid = new QCheckBox(ResStr(4331), RGDXF);
  LBDXFScale = new QLabel(ResStrColon(4332), RGDXF);
  // Radio buttons with the same parent exclude each other by default. Two separate groups keep the
  // structure choice and the scale choice independent inside RGDXF.
  auto* structure = new QButtonGroup(RGDXF);
  structure->addButton(RBDXFBlocks);
  structure->addButton(RBDXFLiniear);
  RBcmm = new QRadioButton(QStringLiteral("0.1 ") + ResStr(5351), RGDXF);
  RBmm = new QRadioButton(QStringLiteral("1 ") + ResStr(5351), RGDXF);
  RBcm = new QRadioButton(QStringLiteral("1 ") + ResStr(4333), RGDXF);
  auto* scale = new QButtonGroup(RGDXF);
  scale->addButton(RBcmm);
  scale->addButton(RBmm);
  scale->addButton(RBcm);
  dxf->addWidget(RBDXFBlocks);
  dxf->addWidget(RBDXFLiniear);
  dxf->addWidget(CBDXFRemSolid);
  dxf->addWidget(LBDXFScale);
  auto* scales = new QHBoxLayout;
  scales->addWidget(RBcmm);
  scales->addWidget(RBmm);
  scales->addWidget(RBcm);
  dxf->addLayout(scales);
  dxf->addStretch(1);  // the room the other formats' options need stays below the last row
  options->addWidget(RGDXF);
  LB_NoOptions = new QLabel(ResStr(10063), GBOptions);
  options->addWidget(LB_NoOptions);
  top->addWidget(GBOptions);
  QDialogButtonBox* buttons = OkCancelHelp(this, 1651, 1652);
  QuarloConnect(buttons, &QDialogButtonBox::accepted, this, &TDLG_GRF_ExportBild::AcceptOptions);
  top->addWidget(buttons);

  // FUpdating marks changes made by the program. While it is set, the handlers connected here
  // neither change WorkEP nor write to the store.
  QuarloConnect(CbxFileTypes, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int row) {
    if (!FUpdating) SelectFormatRow(row);
  });
  QuarloConnect(EDRes, qOverload<int>(&QSpinBox::valueChanged), this, &TDLG_GRF_ExportBild::ResolutionChanged);
  QuarloConnect(EDDPI, qOverload<int>(&QSpinBox::valueChanged), this, &TDLG_GRF_ExportBild::DPIChanged);
  QuarloConnect(TQu, &QSlider::valueChanged, this, [this](int v) { Lc->setText(QString::number(v)); });
  QuarloConnect(RBDXFBlocks, &QRadioButton::toggled, this, [this](bool on) {
    if (!FUpdating && on) SetDXFExportBlockStructure(true);
  });
  QuarloConnect(RBDXFLiniear, &QRadioButton::toggled, this, [this](bool on) {
    if (!FUpdating && on) SetDXFExportBlockStructure(false);
  });
  QuarloConnect(CBDXFRemSolid, &QCheckBox::toggled, this, [this](bool on) {
    if (!FUpdating) SetDXFRemoveSolids(on);
  });
  // A click toggles two buttons, the one going off and the one going on; testing on keeps it to a
  // single write. The value is captured by an initialiser because capturing a structured binding
  // directly is not allowed before C++20.
  for (auto [rb, value] : {std::pair{RBcmm, 1}, std::pair{RBmm, 10}, std::pair{RBcm, 100}})
    QuarloConnect(rb, &QRadioButton::toggled, this, [this, value = value](bool on) {
      if (!FUpdating && on) SetDXFExportScale(value);
    });
}

void TDLG_GRF_ExportBild::Activate() {
  // Needed before the box is filled: the first addItem makes row 0 current and signals it, which
  // would otherwise set WorkEP.FileType to DXF before the loop has looked for the requested type.
  FUpdating = true;
  CbxFileTypes->clear();
  int row = -1;
  for (int i = 0; i < int(std::size(kFormatRows)); ++i) {
    CbxFileTypes->addItem(ResStr(kFormatRows[i].Msg));
    if (kFormatRows[i].Type == WorkEP.FileType) row = i;
  }
  // A file type without a row is replaced in WorkEP as well, so that the box, the panels and the
  // result agree.
  if (row < 0) {
    row = 0;
    WorkEP.FileType = eft_DXF;
  }
  CbxFileTypes->setCurrentIndex(row);
  if (QAbstractButton* b = ColorButtons->button(std::clamp<int>(WorkEP.ColRes, 0, 5))) b->setChecked(true);
  // One of the two resolution values leads and the other is derived from it. With -1 the DPI lead:
  // 300 DPI and a CurMaxSize of 2970 show 3508 pixels. Otherwise the given pixel count leads.
  // FUpdating keeps the derived value from being converted back.
  if (WorkEP.PortalResolution == -1) {
    EDDPI->setValue(WorkEP.DPI);
    EDRes->setValue(MulDivRound(WorkEP.DPI, WorkEP.CurMaxSize, 254));
  } else {
    EDRes->setValue(WorkEP.PortalResolution);
    EDDPI->setValue(MulDivRound(WorkEP.PortalResolution, 254, WorkEP.CurMaxSize));
  }
  TQu->setValue(WorkEP.JPGCom);
  // Set directly because the slider signals nothing when its value does not change, for example
  // when JPGCom is 0 and the slider still stands at its initial 0.
  Lc->setText(QString::number(TQu->value()));
  const TDXFExportSettings& dxf = DXFExportSettings();
  (dxf.BlockStructure ? RBDXFBlocks : RBDXFLiniear)->setChecked(true);
  CBDXFRemSolid->setChecked(dxf.RemoveSolids);
  (dxf.Scale == 1 ? RBcmm : dxf.Scale == 10 ? RBmm : RBcm)->setChecked(true);
  UpdatePanels();
  FUpdating = false;
}

void TDLG_GRF_ExportBild::showEvent(QShowEvent* AEvent) {
  TQuarloDlgForm::showEvent(AEvent);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Filling the widgets again then would discard what the user has entered.
  if (!AEvent->spontaneous()) Activate();
}

// Serves both the box's signal and direct calls. In a direct call the box is moved along with its
// signal suppressed. A row outside the table, such as the -1 of an empty box, is ignored.
void TDLG_GRF_ExportBild::SelectFormatRow(int ARow) {
  if (ARow < 0 || ARow >= int(std::size(kFormatRows))) return;
  if (CbxFileTypes->currentIndex() != ARow) {
    // The earlier flag is put back instead of false, so a call made during a larger update does
    // not end that update's suppression.
    const bool was = FUpdating;
    FUpdating = true;
    CbxFileTypes->setCurrentIndex(ARow);
    FUpdating = was;
  }
  WorkEP.FileType = kFormatRows[ARow].Type;
  UpdatePanels();
}

// Works from WorkEP.FileType, not from the box, so the type must be set first. The bitmap formats
// share one set of widgets: JPG can use them all, BMP has no quality, and PNG keeps just the
// resolution active. EMF shows neither a panel nor the note.
void TDLG_GRF_ExportBild::UpdatePanels() {
  const TQL_ExportFileType t = WorkEP.FileType;
  const bool bitmap = t == eft_BMP || t == eft_JPG || t == eft_PNG;
  for (QWidget* w : {static_cast<QWidget*>(RGColor), static_cast<QWidget*>(LRes), static_cast<QWidget*>(EDRes),
                     static_cast<QWidget*>(LPix), static_cast<QWidget*>(EDDPI), static_cast<QWidget*>(LBD),
                     static_cast<QWidget*>(LCom), static_cast<QWidget*>(Ln), static_cast<QWidget*>(TQu),
                     static_cast<QWidget*>(Lh), static_cast<QWidget*>(Lc)})
    w->setVisible(bitmap);
  RGDXF->setVisible(t == eft_DXF);
  LB_NoOptions->setVisible(t == eft_PDF);
  RGColor->setEnabled(t == eft_BMP || t == eft_JPG);
  for (QWidget* w : {static_cast<QWidget*>(TQu), static_cast<QWidget*>(LCom), static_cast<QWidget*>(Ln),
                     static_cast<QWidget*>(Lh), static_cast<QWidget*>(Lc)})
    w->setEnabled(t == eft_JPG);
}

// This and DPIChanged keep the two boxes in step, and the flag stops them from answering each
// other. With a CurMaxSize of 2970, typing 3000 pixels gives 257 DPI; converted back, that would
// be 3005 and would overwrite the user's entry.
void TDLG_GRF_ExportBild::ResolutionChanged(int AValue) {
  if (FUpdating) return;
  FUpdating = true;
  EDDPI->setValue(MulDivRound(AValue, 254, WorkEP.CurMaxSize));
  FUpdating = false;
}

void TDLG_GRF_ExportBild::DPIChanged(int AValue) {
  if (FUpdating) return;
  FUpdating = true;
  EDRes->setValue(MulDivRound(AValue, WorkEP.CurMaxSize, 254));
  FUpdating = false;
}

void TDLG_GRF_ExportBild::AcceptOptions() {
  // checkedId is -1 when no button is checked; that becomes id 0. The resolution is taken from
  // EDRes, since EDDPI is a rounded view of the same value.
  WorkEP.ColRes = std::max(0, ColorButtons->checkedId());
  WorkEP.JPGCom = TQu->value();
  WorkEP.MaxRes = EDRes->value();
  accept();
}

// --- the snap distance

TDLG_GRF_ObjectSnap::TDLG_GRF_ObjectSnap(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setWindowTitle(ResStr(1481));
  auto* top = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(ResStr(1482), this));
  REAbstand = new QSpinBox(this);
  REAbstand->setRange(1, 50);
  REAbstand->setValue(1);
  row->addWidget(REAbstand);
  row->addWidget(new QLabel(QStringLiteral("mm"), this));
  top->addLayout(row);
  QDialogButtonBox* buttons = OkCancelHelp(this, 1651, 1652);
  // OK just closes the dialog. Nothing is stored here; the chosen distance stays in REAbstand.
  QuarloConnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  top->addWidget(buttons);
}

void TDLG_GRF_ObjectSnap::SetHelpCtrlClassMode(bool) { REAbstand->setValue(2); }

// --- the join-layers tool options

TDLG_GRF_SectionToolConfig::TDLG_GRF_SectionToolConfig(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setWindowTitle(ResStr(3272));
  auto* top = new QVBoxLayout(this);
  top->addWidget(new QLabel(ResStr(3278), this));
  auto* grid = new QGridLayout;
  RBInner = new QRadioButton(ResStr(3269), this);
  RBCenter = new QRadioButton(ResStr(3279), this);
  RBOuter = new QRadioButton(ResStr(3280), this);
  RBContur = new QRadioButton(ResStr(3281), this);
  QRadioButton* buttons[] = {RBInner, RBCenter, RBOuter, RBContur};
  // The pictures: the columns and where the joining outline meets them.
  for (int i = 0; i < 4; ++i) {
    QPixmap pic(64, 40);
    pic.fill(Qt::white);
    {
      QPainter p(&pic);
      p.setBrush(QColor(0xC0, 0xC0, 0xC0));
      p.drawRect(6, 4, 12, 32);
      p.drawRect(46, 4, 12, 32);
      p.setPen(QPen(Qt::red, 2));
      // The line ends show the choice: on the inner edges of the columns (18 to 46), in their
      // middles (12 to 52) or on their outer edges (6 to 58). The fourth picture uses the outer
      // edges too and adds a frame around both columns.
      const int x1 = i == 0 ? 18 : i == 1 ? 12 : 6, x2 = i == 0 ? 46 : i == 1 ? 52 : 58;
      p.drawLine(x1, 14, x2, 18);
      if (i == 3) p.drawRect(6, 4, 52, 32);
    }
    Im[i] = new QLabel(this);
    Im[i]->setPixmap(pic);
    grid->addWidget(buttons[i], i, 0);
    grid->addWidget(Im[i], i, 1);
    QuarloConnect(buttons[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) BorderChosen(i + 1);
    });
  }
  top->addLayout(grid);
  CBAutoConnect2 = new QCheckBox(ResStr(3270), this);
  CBAutoFillSign = new QCheckBox(ResStr(3271), this);
  top->addWidget(CBAutoConnect2);
  top->addWidget(CBAutoFillSign);
  QDialogButtonBox* box = OkCancelHelp(this, 1559, 1560);
  QuarloConnect(box, &QDialogButtonBox::accepted, this, &TDLG_GRF_SectionToolConfig::AcceptOptions);
  top->addWidget(box);
}

void TDLG_GRF_SectionToolConfig::Activate() {
  // A copy, not a reference: checking a button below calls BorderChosen, which writes to the
  // settings in memory.
  const TSectionToolSettings s = SectionToolSettingsInMemory();
  QRadioButton* rb = s.ConnectionBorder == 1 ? RBInner : s.ConnectionBorder == 2 ? RBCenter
                                                      : s.ConnectionBorder == 3 ? RBOuter
                                                                                : RBContur;
  rb->setChecked(true);
  // Called directly because a button that is already checked, as on a second showing, signals
  // nothing and the pictures would not be set. A border outside 1 to 3 counts as 4, matching
  // RBContur above.
  BorderChosen(s.ConnectionBorder >= 1 && s.ConnectionBorder <= 3 ? s.ConnectionBorder : 4);
  CBAutoConnect2->setChecked(s.AutoConnect);
  CBAutoFillSign->setChecked(s.AutoFillSign);
}

void TDLG_GRF_SectionToolConfig::showEvent(QShowEvent* AEvent) {
  TQuarloDlgForm::showEvent(AEvent);
  if (!AEvent->spontaneous()) Activate();
}

// ABorder runs from 1 to 4, the row number plus one, and just the matching picture stays visible.
// The settings in memory follow at once.
void TDLG_GRF_SectionToolConfig::BorderChosen(int ABorder) {
  SectionToolSettingsInMemory().ConnectionBorder = quint8(ABorder);
  for (int i = 0; i < 4; ++i) Im[i]->setVisible(i + 1 == ABorder);
}

void TDLG_GRF_SectionToolConfig::AcceptOptions() {
  // The border is already in these settings through BorderChosen, so only the two check boxes are
  // added before the whole set is stored.
  TSectionToolSettings& s = SectionToolSettingsInMemory();
  s.AutoConnect = CBAutoConnect2->isChecked();
  s.AutoFillSign = CBAutoFillSign->isChecked();
  WriteSectionToolSettings(s);
  accept();
}

// --- the preferences

namespace {
TQuarloGDIComboBox* ColorBox(QWidget* Parent) {
  auto* box = new TQuarloGDIComboBox(Parent);
  box->SetGDIStyle(sbsColor);
  return box;
}

// The built-in table can be chosen even without a registry or when the registry does not list it;
// it is then put first. The comparison ignores case so that it does not appear twice.
QStringList SignLibraryNames() {
  QStringList names;
  if (TSGN_SgnReg* reg = SignRegistry()) names = reg->SGN_List;
  if (!names.contains(BuiltinTableDescriptor(), Qt::CaseInsensitive)) names.prepend(BuiltinTableDescriptor());
  return names;
}
}  // namespace

TDLG_GRF_Umgebung::TDLG_GRF_Umgebung(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setWindowTitle(ResStr(1544));
  auto* top = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  // The four pages' captions stand whole, without scroll arrows.
  PageControl->setUsesScrollButtons(false);
  top->addWidget(PageControl);

  auto* p1 = new QWidget(PageControl);
  auto* f1 = new QFormLayout(p1);
  P1_EdSelWide = new QSpinBox(p1);
  P1_EdSelWide->setRange(3, 20);
  f1->addRow(ResStr(1611), P1_EdSelWide);
  DefCol = ColorBox(p1);
  FixCol = ColorBox(p1);
  SecCol = ColorBox(p1);
  PPCol = ColorBox(p1);
  AnchorCol = ColorBox(p1);
  f1->addRow(ResStrColon(3274), DefCol);
  f1->addRow(ResStrColon(3275), FixCol);
  f1->addRow(ResStrColon(3276), SecCol);
  // Puts a colour box and its draw check box on one row. The check box is created here and
  // returned through the reference, which sets the member named in the call.
  auto pair = [&](TQuarloGDIComboBox* box, QCheckBox*& draw) {
    auto* row = new QHBoxLayout;
    draw = new QCheckBox(ResStr(1179), p1);
    row->addWidget(box, 1);
    row->addWidget(draw);
    return row;
  };
  f1->addRow(ResStrColon(5831), pair(PPCol, PPDraw));
  f1->addRow(ResStrColon(8686), pair(AnchorCol, AnchorDraw));
  CBShowFrameIcons = new QCheckBox(ResStr(3311), p1);
  f1->addRow(CBShowFrameIcons);
  auto* align = new QHBoxLayout;
  RBLeft = new QRadioButton(ResStr(1017), p1);
  RBRight = new QRadioButton(ResStr(1019), p1);
  align->addWidget(RBLeft);
  align->addWidget(RBRight);
  f1->addRow(ResStrColon(3523), align);
  CBShowAlignLines = new QCheckBox(ResStr(1055), p1);
  f1->addRow(CBShowAlignLines);
  auto* pal = new QHBoxLayout;
  P1_LBPal = new QLabel(p1);
  P1_SpeedPal = new QPushButton(QStringLiteral("..."), p1);
  pal->addWidget(P1_LBPal, 1);
  pal->addWidget(P1_SpeedPal);
  f1->addRow(ResStr(1556), pal);
  PageControl->addTab(p1, ResStr(1545));

  auto* p2 = new QWidget(PageControl);
  auto* f2 = new QFormLayout(p2);
  P2_REMaxStep = new QSpinBox(p2);
  P2_REMaxStep->setRange(0, kUndoStepEditMax);
  f2->addRow(ResStr(1548), P2_REMaxStep);
  P2_REMaxMem = new QSpinBox(p2);
  P2_REMaxMem->setRange(100, 500000);
  P2_REMaxMem->setSingleStep(1000);
  P2_REMaxMem->setSuffix(QStringLiteral(" kB"));
  f2->addRow(ResStr(1549), P2_REMaxMem);
  P2_ActMem = new QLabel(p2);
  f2->addRow(P2_ActMem);
  PageControl->addTab(p2, ResStr(1547));

  auto* p3 = new QWidget(PageControl);
  auto* f3 = new QVBoxLayout(p3);
  P1_SignScale = new QCheckBox(ResStr(2817), p3);
  f3->addWidget(P1_SignScale);
  f3->addStretch();
  PageControl->addTab(p3, ResStr(1704) + QStringLiteral(" / ") + ResStr(3064));

  auto* p4 = new QWidget(PageControl);
  auto* f4 = new QFormLayout(p4);
  CBDefS = new QComboBox(p4);
  f4->addRow(ResStrColon(4330), CBDefS);
  auto* change = new QHBoxLayout;
  CBChangeQUARDEF = new QComboBox(p4);
  BTChange = new QPushButton(ResStr(3526), p4);
  change->addWidget(CBChangeQUARDEF, 1);
  change->addWidget(BTChange);
  f4->addRow(ResStrColon(4594), change);
  PageControl->addTab(p4, ResStr(2556));

  QDialogButtonBox* buttons = OkCancelHelp(this, 1651, 1652);
  QuarloConnect(buttons, &QDialogButtonBox::accepted, this, &TDLG_GRF_Umgebung::AcceptOptions);
  top->addWidget(buttons);
  QuarloConnect(P1_SpeedPal, &QPushButton::clicked, this, &TDLG_GRF_Umgebung::ChoosePaletteFolder);
  QuarloConnect(BTChange, &QPushButton::clicked, this, &TDLG_GRF_Umgebung::ChangeQuardef);
}

// The help topic follows the page currently open; the fourth page has no topic of its own and
// gives -1.
int TDLG_GRF_Umgebung::GetHelpID() {
  switch (PageControl->currentIndex()) {
    case 0:
      return 3226;
    case 1:
      return 3227;
    case 2:
      return 3228;
    default:
      return -1;
  }
}

void TDLG_GRF_Umgebung::SetHelpCtrlClassMode(bool AMode) {
  Activate();
  // The help's mode number (its "HelpCtrlClassMode" property) picks the page.
  if (AMode) SetHelpPictureMode(property("HelpCtrlClassMode").toInt());
}

// Modes 2 and 3 open the second and third page; any other mode leaves the current page as it is.
void TDLG_GRF_Umgebung::SetHelpPictureMode(int AMode) {
  if (AMode == 2) PageControl->setCurrentIndex(1);
  if (AMode == 3) PageControl->setCurrentIndex(2);
}

void TDLG_GRF_Umgebung::Activate() {
  const TGraphicOptions& o = GraphicOptions();
  P1_LBPal->setText(RegReadString(kKey, kUserPal, QStringLiteral("Directory"), QString()));
  // FColors keeps the colours beside the boxes, because a box may not be populated yet and then
  // cannot be relied on to hold its colour. The order must match ColorBoxes() and the indexes used
  // in AcceptOptions.
  P1_EdSelWide->setValue(o.MarkerWide);
  FColors = {o.DefaultSelectionColor, o.FixedSelectionColor, o.SectionToolColor, o.PositionPointColor,
             o.AnchorPointColor};
  const QList<TQuarloGDIComboBox*> boxes = ColorBoxes();
  for (int i = 0; i < boxes.size(); ++i) boxes[i]->SetGDIColor(FColors[i]);
  PPDraw->setChecked(o.ShowPositionPoint);
  AnchorDraw->setChecked(o.ShowAnchorPoint);
  CBShowFrameIcons->setChecked(o.ShowFrameIcons);
  (o.PropertyAlign == 1 ? RBRight : RBLeft)->setChecked(true);
  CBShowAlignLines->setChecked(o.ShowAlignLines);
  // Shown one lower than stored, the reverse of UndoStepCountOfEdit: a count of 11 appears as 10
  // and is turned back into 11 on OK. The memory is likewise shown in kilobytes and stored in
  // bytes.
  P2_REMaxStep->setValue(o.UndoStepCount - 1);
  P2_REMaxMem->setValue(o.UndoStepMemory / 1024);
  P2_ActMem->setText(ResStrFmt(1550, {DlgBSMemory / 1024, std::max(DlgBSCount - 1, 0)}));
  P1_SignScale->setChecked(o.AutoSignScale);
  const QStringList names = SignLibraryNames();
  CBDefS->clear();
  CBDefS->addItems(names);
  CBChangeQUARDEF->clear();
  CBChangeQUARDEF->addItems(names);
  const QString current = RegReadString(kKey, kUserPal, QStringLiteral("DefaultSignLIB"), BuiltinTableDescriptor());
  // indexOf gives -1 for a name that is not in the list; the first entry is then selected.
  CBDefS->setCurrentIndex(std::max(0, int(names.indexOf(current))));
  CBChangeQUARDEF->setCurrentIndex(std::max(0, int(names.indexOf(BuiltinTableDescriptor()))));
}

QList<TQuarloGDIComboBox*> TDLG_GRF_Umgebung::ColorBoxes() const { return {DefCol, FixCol, SecCol, PPCol, AnchorCol}; }

void TDLG_GRF_Umgebung::showEvent(QShowEvent* AEvent) {
  TQuarloDlgForm::showEvent(AEvent);
  if (!AEvent->spontaneous()) Activate();
  const QList<TQuarloGDIComboBox*> boxes = ColorBoxes();
  // Boxes that are populated by now get their colour again. FColors is emptied afterwards, so from
  // here on the boxes hold the user's choice, and a later spontaneous show event finds nothing to
  // put back.
  for (int i = 0; i < boxes.size() && i < FColors.size(); ++i)
    if (!boxes[i]->NeedToPopulate()) boxes[i]->SetGDIColor(FColors[i]);
  FColors.clear();
}

// Changes the label only; the folder, in upper case, is stored by AcceptOptions. When no folder is
// chosen the label keeps its text.
void TDLG_GRF_Umgebung::ChoosePaletteFolder() {
  QString folder = P1_LBPal->text();
  if (SelectFolderDialogDefault(ResStrColon(1658), folder, QString())) P1_LBPal->setText(folder.toUpper());
}

void TDLG_GRF_Umgebung::ChangeQuardef() {
  // The message carries just its code and 0, so the chosen name is put into the store before the
  // message is posted. This happens at the click and does not wait for OK.
  RegWriteString(kKey, kUserPal, QStringLiteral("ChangeQUARDEF"), CBChangeQUARDEF->currentText());
  PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), kMainFormChangeQuardefCode, 0);
}

void TDLG_GRF_Umgebung::AcceptOptions() {
  TGraphicOptions& o = GraphicOptions();
  o.MarkerWide = std::clamp(P1_EdSelWide->value(), 3, 20);
  // Derived from MarkerWide and therefore set together with it: a width of 5 gives 6 here.
  o.MarkerWide1 = o.MarkerWide + 1;
  const QList<TQuarloGDIComboBox*> boxes = ColorBoxes();
  QList<TColorRef> colors;
  for (int i = 0; i < boxes.size(); ++i)
    colors << (boxes[i]->NeedToPopulate() && i < FColors.size() ? FColors[i] : boxes[i]->GDIColor());
  o.DefaultSelectionColor = colors[0];
  o.FixedSelectionColor = colors[1];
  o.SectionToolColor = colors[2];
  o.PositionPointColor = colors[3];
  o.AnchorPointColor = colors[4];
  o.ShowPositionPoint = PPDraw->isChecked();
  o.ShowAnchorPoint = AnchorDraw->isChecked();
  o.ShowFrameIcons = CBShowFrameIcons->isChecked();
  o.ShowAlignLines = CBShowAlignLines->isChecked();
  o.PropertyAlign = RBLeft->isChecked() ? 0 : 1;
  o.UndoStepCount = UndoStepCountOfEdit(P2_REMaxStep->value());
  o.UndoStepMemory = UndoMemoryOfEdit(P2_REMaxMem->value());
  o.AutoSignScale = P1_SignScale->isChecked();
  // The options and the palette folder are stored before the library is tried, so they are kept
  // even when loading it fails.
  SaveGraphicOptions();
  RegWriteString(kKey, kUserPal, QStringLiteral("Directory"), P1_LBPal->text());
  const QString library = CBDefS->currentText();
  // A library that cannot be loaded is refused with its error: the dialog stays open and the
  // stored choice is not replaced.
  if (TSGN_SgnReg* reg = SignRegistry(); reg && !library.isEmpty()) reg->LoadSignLib(library, false);
  RegWriteString(kKey, kUserPal, QStringLiteral("DefaultSignLIB"), library);
  // The symbols, signs and palettes are built again from the settings just written: freed
  // in this order, then created in the same order.
  FreeSymbolRegistry();
  FreeSignRegistry();
  FreeUserPalettes();
  InitSymbolRegistry();
  InitSignRegistry();
  InitUserPalettes();
  accept();
}
