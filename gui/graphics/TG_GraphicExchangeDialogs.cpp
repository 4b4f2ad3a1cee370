/*
 * Builds and runs the modal forms that carry line data between a graphic document and Ungenerate
 * files, and the form that edits a page's projection. An import form keeps what it read in objects
 * of its own, draws it in red over the document preview, and changes the document's elements when
 * the user takes the lines over; until then, closing asks first. For polylines the file
 * coordinates are kept beside the paper points, so a new unit or projection is applied without
 * reading the file again. The export form passes one set of draw options to both its preview and
 * the writer. The projection form writes into the page it is given while the user edits, so the
 * import form hands it a copy and assigns that back on acceptance.
 */
#include "gui/graphics/TG_GraphicExchangeDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicExports.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_PaperSizes.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/sections/TG_Section.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "ui/QuarloModalRun.h"

namespace {

// The document's own reader of line files.
void DocumentLinLoader(TGClass_Graphic& AGraphic, const QString& AFileName, quint8 ALayer,
                       TGClass_GraphicObjects* ANewPolys, TQL_ELM_UngResult& AResult) {
  AGraphic.OBJECTS_LoadUngenerateLin(ANewPolys, AFileName, ALayer, AResult);
}

// The loader is a local static, built on the first call, so it is ready for whoever asks first,
// even during static initialisation.
TUngenerateLinLoader& LinLoader() {
  static TUngenerateLinLoader loader = DocumentLinLoader;
  return loader;
}
// The constant exists for the sake of its initialiser, which registers a callback that puts the
// document's own reader back whenever process state is reset.
const bool kReset = RegisterProcessStateReset("UngenerateLinLoader", [] { LinLoader() = DocumentLinLoader; });

// Fills in the number in the warning shown when a reader sets OverMaxPP. Nothing here cuts a line
// at this count, so changing it alters the message text and not the reading.
constexpr qint32 kMaxPoints = 8192;

// The form is the button's parent, so the captured pointer is valid for as long as the button can
// be clicked.
QPushButton* HelpButton(TQuarloSubForm* AForm) {
  auto* b = new QPushButton(ResStr(2684), AForm);
  QuarloConnect(b, &QPushButton::clicked, AForm, [AForm] { AForm->CallHelp(); });
  return b;
}

// A box painted by a function.
class TPaintBox : public QWidget {
 public:
  explicit TPaintBox(QWidget* AParent) : QWidget(AParent) {}
  // Runs inside paintEvent after the white fill, with a painter that lives for that one event.
  // Left empty, the box stays white.
  std::function<void(QPainter&)> Paint;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (Paint) Paint(p);
  }
};

// Refuses NaN and infinities as well as values beyond the qint32 range. Callers test with it
// before converting, because converting a double that does not fit an integer is undefined.
bool FitsPaper(double AValue) { return std::isfinite(AValue) && std::fabs(AValue) < 2147483647.0; }

TGClass_Section* SectionOf(TGClass_Graphic* AGraphic) { return AGraphic ? AGraphic->GetMasterCross() : nullptr; }

// A missing graphic, section or point list counts as no points, so callers can compare the count
// without testing each pointer.
qsizetype SectionPointCount(TGClass_Graphic* AGraphic) {
  TGClass_Section* s = SectionOf(AGraphic);
  return s && s->SectionPoints() ? s->SectionPoints()->Count() : 0;
}

}  // namespace

// --- rules

bool ImportPointToPaper(const TGClass_GraphicPage& APage, double AFX, double AFY, double ADelUnit, qint32& APX,
                        qint32& APY) {
  // Set before any test, so a false return leaves the point at 0, 0.
  APX = APY = 0;
  const TGClass_ProjectionParams* p = APage.GetProjectionParams();
  if (p && p->UseProjection()) {
    const double wx = AFX * ADelUnit, wy = AFY * ADelUnit;
    // Written as two comparisons so that a NaN scale is refused along with zero. Negative scales
    // pass.
    if (!(p->ScaleX() > 0 || p->ScaleX() < 0) || !(p->ScaleY() > 0 || p->ScaleY() < 0)) return false;
    // The paper position is worked out in double first, so one out of range is refused before
    // GetPX and GetPY are asked for integers. With paper position 1000, world position 500, scale
    // 2, a file value of 300 and unit 2, wx is 600 and the position is 1000 + 100 / 2 = 1050.
    if (!FitsPaper(p->PaperPosX() + (wx - p->WorldPosX()) / p->ScaleX()) ||
        !FitsPaper(p->PaperPosY() + (wy - p->WorldPosY()) / p->ScaleY()))
      return false;
    APX = APage.GetPX(wx);
    APY = APage.GetPY(wy);
    return true;
  }
  // Without a projection, ADelUnit plays no part and file values are taken as hundreds of page
  // units: 12.34 becomes 1234, while 30000000 would become 3000000000 and is refused.
  const double x = std::nearbyint(AFX * 100), y = std::nearbyint(AFY * 100);
  if (!FitsPaper(x) || !FitsPaper(y)) return false;
  APX = qint32(x), APY = qint32(y);
  return true;
}

// Replaces the whole unit list with the usable rows. A row whose factor does not parse or is zero
// is dropped whatever its name says. The name is cut to 20 characters before trimming, so leading
// spaces count towards the 20.
void ApplyUnitRows(TGClass_ProjectionUnits& AUnits, const QList<QPair<QString, QString>>& ARows) {
  AUnits.FreeAll();
  for (const auto& [factorText, name] : ARows) {
    const double factor = TextToFloatOrNaN(factorText.trimmed());
    if (std::isnan(factor) || factor == 0) continue;
    AUnits.AddUnit(factor, name.left(20).trimmed());
  }
}

// The negated comparison lets the limit itself, negative values and NaN through; what it refuses
// is a value above the limit.
bool DrawingAreaValueAllowed(double ACentimetres) { return !(ACentimetres > kDrawingAreaLimitCm); }

// An empty function selects the document's own reader, so tests or callers can undo a replacement
// by passing nothing.
void SetUngenerateLinLoader(TUngenerateLinLoader ALoader) {
  LinLoader() = ALoader ? std::move(ALoader) : TUngenerateLinLoader(DocumentLinLoader);
}

// --- preview box

TGraphicPreviewBox::TGraphicPreviewBox(QWidget* AParent) : QWidget(AParent) { setMinimumSize(220, 160); }

// Keeps the pointer without owning the graphic, which must therefore live as long as the box may
// paint it. Null leaves a white box. The draw options are set afresh on each call, and no repaint
// is requested here.
void TGraphicPreviewBox::ShowGraphic(TGClass_Graphic* AGraphic) {
  Graphic = AGraphic;
  if (!AGraphic) return;
  InitDrawOptions(AGraphic->ActLayer(), DrawOpt);
  DrawOpt.NoDataScreen = true;
  DrawOpt.DrawGroup = false;
}

void TGraphicPreviewBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (!Graphic) return;
  // Leaves a margin of 10 pixels on each side. A widget 20 pixels wide gives 10 to 10, which is
  // empty and ends the painting before a transform is set up on it.
  const TIntRect box{10, 10, width() - 10, height() - 10};
  if (box.Right <= box.Left || box.Bottom <= box.Top) return;
  // The same box is used for the transform and for the drawing, so an overlay that converts
  // through world lands on the matching spot of the page. The overlay comes last and so lies on
  // top of the document.
  const TWO_System world = Graphic->InitStretchDraw(box, true);
  TPainterDC dc(p);
  world.DrawWorldPage(dc);
  Graphic->StretchDraw(dc, DrawOpt, box, true);
  if (Overlay) Overlay(p, world);
}

// --- export of polylines

TDLG_GRF_ExportPoly::TDLG_GRF_ExportPoly(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setWindowTitle(ResStr(1501));
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* sel = new QGroupBox(ResStr(1502), this);
  auto* selLayout = new QVBoxLayout(sel);
  RGSel = new QButtonGroup(this);
  int k = 0;
  // The ids 0, 1 and 2 follow the order of this list, and ChoiceChanged depends on them: 1 limits
  // the output to the active layer, 2 to the selected elements, 0 to neither. Reordering the texts
  // means changing that method too.
  for (quint16 m : {1503, 1504, 1505}) {
    auto* rb = new QRadioButton(ResStr(m), sel);
    selLayout->addWidget(rb);
    RGSel->addButton(rb, k++);
  }
  auto* coord = new QGroupBox(ResStr(2753), this);
  auto* coordLayout = new QVBoxLayout(coord);
  RGCoord = new QButtonGroup(this);
  k = 0;
  // These get ids 0 and 1; SaveFile turns the projection on for id 1. The third button has a
  // member of its own because it is shown and hidden separately, and its id 2 is what CoordChanged
  // looks for.
  for (quint16 m : {2754, 1506}) {
    auto* rb = new QRadioButton(ResStr(m), coord);
    coordLayout->addWidget(rb);
    RGCoord->addButton(rb, k++);
  }
  RBGlobal = new QRadioButton(ResStr(2755), coord);
  coordLayout->addWidget(RBGlobal);
  RGCoord->addButton(RBGlobal, 2);
  RBGlobal->hide();
  CBStoreS = new QCheckBox(ResStr(1492), this);
  BTSaveFile = new QPushButton(ResStr(1715), this);
  BTCheckAttr = new QPushButton(ResStr(2774), this);
  BTCheckAttr->hide();
  BTEnd = new QPushButton(ResStr(1659), this);
  left->addWidget(sel);
  left->addWidget(coord);
  left->addWidget(CBStoreS);
  left->addWidget(BTSaveFile);
  left->addWidget(BTCheckAttr);
  left->addStretch();
  left->addWidget(HelpButton(this));
  left->addWidget(BTEnd);
  ST1Mon = new TGraphicPreviewBox(this);
  top->addLayout(left);
  top->addWidget(ST1Mon, 1);
  QuarloConnect(RGSel, &QButtonGroup::idClicked, this, &TDLG_GRF_ExportPoly::ChoiceChanged);
  QuarloConnect(RGCoord, &QButtonGroup::idClicked, this, &TDLG_GRF_ExportPoly::CoordChanged);
  QuarloConnect(BTSaveFile, &QPushButton::clicked, this, [this] { SaveFile(); });
  QuarloConnect(BTCheckAttr, &QPushButton::clicked, this, &TDLG_GRF_ExportPoly::CheckAttributes);
  QuarloConnect(BTEnd, &QPushButton::clicked, this, &QDialog::accept);
}

// Activate decides the visibility of both controls again from the section line when the form is
// shown with a document. The argument is not used.
void TDLG_GRF_ExportPoly::SetHelpCtrlClassMode(bool) {
  RBGlobal->show();
  BTCheckAttr->show();
}

void TDLG_GRF_ExportPoly::Activate() {
  if (!QuarloGrafik) return;
  InitDrawOptions(QuarloGrafik->ActLayer(), DrawOpt);
  DrawOpt.NoDataScreen = true;
  DrawOpt.DrawGroup = false;
  DrawOpt.OnlyPolys = true;
  DrawOpt.ClipRect = TIntRect{0, 0, QuarloGrafik->GetPageSizeX(), QuarloGrafik->GetPageSizeY()};
  // A line of section needs at least two points. With fewer, the global choice, the attribute
  // check and the storing of section points are withdrawn.
  const bool withLine = SectionPointCount(QuarloGrafik) > 1;
  RBGlobal->setVisible(withLine);
  BTCheckAttr->setVisible(withLine);
  RGSel->button(0)->setChecked(true);
  // Called by hand because setChecked does not emit idClicked. For the same reason CoordChanged
  // does not run for the button checked next, and the store box is set directly.
  ChoiceChanged(0);
  RGCoord->button(1)->setChecked(true);
  CBStoreS->setChecked(withLine);
  CBStoreS->setEnabled(withLine);
  ST1Mon->Graphic = QuarloGrafik;
  ST1Mon->DrawOpt = DrawOpt;
  ST1Mon->update();
}

void TDLG_GRF_ExportPoly::showEvent(QShowEvent* AEvent) {
  TQuarloDlgForm::showEvent(AEvent);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Activating on those would throw away the choices already made.
  if (!AEvent->spontaneous()) Activate();
}

// Changes the form's own options and copies them to the preview, so the preview shows the same
// selection that SaveFile later writes. A layer of -1 means no limit to one layer.
void TDLG_GRF_ExportPoly::ChoiceChanged(int AChoice) {
  DrawOpt.OnlyLayer = AChoice == 1 && QuarloGrafik ? QuarloGrafik->ActLayer() : -1;
  DrawOpt.DrawOnlySelected = AChoice == 2;
  ST1Mon->DrawOpt = DrawOpt;
  ST1Mon->update();
}

// The global choice ticks the store box and locks it. Going back to another choice unlocks it but
// leaves the tick that was set here.
void TDLG_GRF_ExportPoly::CoordChanged(int AChoice) {
  if (AChoice == 2) {
    CBStoreS->setChecked(true);
    CBStoreS->setEnabled(false);
  } else {
    CBStoreS->setEnabled(true);
  }
}

void TDLG_GRF_ExportPoly::SaveFile(const QString& AFileName) {
  if (!QuarloGrafik) return;
  // isVisible is also false while the form itself is not on screen, so a call made before showing
  // it takes the plain path even if this button is checked.
  const bool global = RBGlobal->isVisible() && RBGlobal->isChecked();
  QString fileName = AFileName;
  if (!global) {
    if (fileName.isEmpty() && !SaveFileDialogFilter(ResStr(1712), fileName, QStringLiteral("Ungenerate"), true)) return;
    DrawOpt.UsePrj = RGCoord->checkedId() == 1;
    Ungenerate(*QuarloGrafik, DrawOpt, fileName);
    // The section points go beside the exported file under the same base name, so an export to
    // line.gen also gives line.PNT. Without a section or its points this step is passed over.
    if (CBStoreS->isChecked())
      if (TGClass_Section* s = SectionOf(QuarloGrafik); s && s->SectionPoints())
        s->SectionPoints()->SaveAsUngenerateLin(PathWithoutExt(fileName) + QStringLiteral(".PNT"));
    return;
  }
  TGClass_Section* section = SectionOf(QuarloGrafik);
  TGClass_ProjectionParams* params = QuarloGrafik->GetGraphicPage()->GetProjectionParams();
  // The check and the export below work on the page's live parameters, so a copy is taken first
  // and assigned back afterwards.
  TQuarloPtr<TG_Quarlo> kept = params->CreateRootClassCopy();
  // Restores the parameters on each way out: a failed check, a cancelled file dialog, an exception
  // or the normal end. It holds a plain pointer to the copy, so it must stay declared after kept,
  // which is then destroyed later than this object.
  struct TRestore {
    TGClass_ProjectionParams* Params;
    TG_Quarlo* Kept;
    ~TRestore() { Params->AssignClass(Kept); }
  } restore{params, kept.get()};
  // Checked before the file dialog, so the user is not asked for a name when the projection cannot
  // be used. Zero means success; other values are shown as the error number.
  const qint32 error = section->SectionProjectionOK(params);
  if (error != 0) {
    ShowMessageText(ResStr(2784) + QStringLiteral("\r\nError: ") + QString::number(error), ResStr(1501), mtError);
    return;
  }
  if (fileName.isEmpty() && !SaveFileDialogFilter(ResStr(2773), fileName, QStringLiteral("Ungenerate"), true)) return;
  TStringList protocol;
  Ungenerate(*QuarloGrafik, DrawOpt, protocol, true, false, fileName);
  ShowMessageText(ResStr(1653) + QStringLiteral("\n\n") + protocol.Text(), ResStr(1501), mtInformation);
}

// Uses the same writer overload as the global export, but with the two flags reversed and no file
// name, and shows the text it returns instead of the protocol.
void TDLG_GRF_ExportPoly::CheckAttributes() {
  TGClass_Section* section = SectionOf(QuarloGrafik);
  // This covers a missing document too, since SectionOf gives null for one.
  if (!section) return;
  TStringList protocol;
  ShowMessageText(Ungenerate(*QuarloGrafik, DrawOpt, protocol, false, true, QString()), ResStr(2774), mtInformation);
}

// --- the import dialogs

namespace {
// The points of APoly (world coordinates) as a line through AWorld, in the painter's pen.
void DrawWorldPolyline(QPainter& P, const TWO_System& AWorld, TGClass_DrawPolyLine* APoly) {
  QPolygon line;
  for (qint32 k = 0; k < APoly->PolyPoints()->PointCount(); ++k)
    line << QPoint(AWorld.ConWX(APoly->PolyPoints()->PointAt(k)->X()), AWorld.ConWY(APoly->PolyPoints()->PointAt(k)->Y()));
  P.drawPolyline(line);
}
}  // namespace

// ST1Mon is created by the constructors of the derived forms, so it has to exist before the form
// is shown. ShowPolyRes then brings labels and buttons in line with what is held.
void TGraphicImportDialog::Activate() {
  ST1Mon->ShowGraphic(QuarloGrafik);
  ShowPolyRes();
}

void TGraphicImportDialog::showEvent(QShowEvent* AEvent) {
  TQuarloDlgForm::showEvent(AEvent);
  if (!AEvent->spontaneous()) Activate();
}

// accept does not pass through reject, so the end button has to ask CanClose itself.
void TGraphicImportDialog::ConnectEnd(QPushButton* AEnd) {
  QuarloConnect(AEnd, &QPushButton::clicked, this, [this] {
    if (CanClose()) accept();
  });
}

// QDialog sends Escape and the window's close button here, so those ways out ask about lines not
// yet taken over as well.
void TGraphicImportDialog::reject() {
  if (CanClose()) TQuarloDlgForm::reject();
}

// --- import of polylines

TDLG_GRF_ImportPoly::TDLG_GRF_ImportPoly(QWidget* AOwner) : TGraphicImportDialog(AOwner) {
  setWindowTitle(ResStr(1443));
  // The tolerance found when the form is created. PrjChange puts it back before each extent is
  // computed.
  OldW2Pix = WorldPixelTolerance;
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  BTLoadFile = new QPushButton(ResStr(1705), this);
  LBDatei = new QLabel(ResStr(1708), this);
  LBExtent = new QLabel(this);
  LBPoly = new QLabel(ResStr(1446), this);
  LBPunkte = new QLabel(ResStr(1447) + u':', this);
  auto* unit = new QHBoxLayout;
  unit->addWidget(new QLabel(ResStr(1493), this));
  REDel = new QDoubleSpinBox(this);
  REDel->setDecimals(4);
  REDel->setRange(-1e9, 1e9);
  REDel->setValue(1.0);
  unit->addWidget(REDel);
  BTNewCalc = new QPushButton(ResStr(1494), this);
  BTPrjSys = new QPushButton(ResStr(1251), this);
  BTNimmPl = new QPushButton(ResStr(1442), this);
  BTEnd = new QPushButton(ResStr(1659), this);
  for (QWidget* w : {static_cast<QWidget*>(BTLoadFile), static_cast<QWidget*>(LBDatei), static_cast<QWidget*>(LBExtent),
                     static_cast<QWidget*>(LBPoly), static_cast<QWidget*>(LBPunkte)})
    left->addWidget(w);
  left->addLayout(unit);
  left->addWidget(BTNewCalc);
  left->addWidget(BTPrjSys);
  left->addWidget(BTNimmPl);
  left->addStretch();
  left->addWidget(HelpButton(this));
  left->addWidget(BTEnd);
  ST1Mon = new TGraphicPreviewBox(this);
  top->addLayout(left);
  top->addWidget(ST1Mon, 1);
  // After a coordinate error some points are new and others are not, so nothing is drawn instead
  // of a half converted line.
  ST1Mon->Overlay = [this](QPainter& p, const TWO_System& world) {
    if (!NewPolys || UngResult.HasCoordErr) return;
    p.setPen(QPen(Qt::red, 1));
    for (qint32 i = 0; i < NewPolys->ElementCount(); ++i)
      if (auto* poly = QuarloDynCast<TGClass_DrawPolyLine>(NewPolys->Element(i))) DrawWorldPolyline(p, world, poly);
  };
  // Zero and negative entries count as 1, so typing -5 calculates with 1. Lines already held keep
  // their paper points until the recalculate button or a projection change runs PrjChange.
  QuarloConnect(REDel, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
          [this](double v) { DelUnit = v > 0 ? v : 1.0; });
  QuarloConnect(BTLoadFile, &QPushButton::clicked, this, [this] { LoadFile(); });
  // PrjChange comes before ShowPolyRes because it sets HasCoordErr, which decides whether the
  // lines can be taken over.
  QuarloConnect(BTNewCalc, &QPushButton::clicked, this, [this] {
    PrjChange();
    ST1Mon->update();
    ShowPolyRes();
  });
  QuarloConnect(BTPrjSys, &QPushButton::clicked, this, &TDLG_GRF_ImportPoly::ProjectionSystem);
  QuarloConnect(BTNimmPl, &QPushButton::clicked, this, &TDLG_GRF_ImportPoly::AddPolylines);
  ConnectEnd(BTEnd);
  ShowPolyRes();
}

TDLG_GRF_ImportPoly::~TDLG_GRF_ImportPoly() = default;

// With nothing held, the last result and file name are cleared first, so the labels do not go on
// showing a file that was dropped or taken over.
void TDLG_GRF_ImportPoly::ShowPolyRes() {
  const bool held = NewPolys && NewPolys->ElementCount() > 0;
  if (!held) {
    UngResult = TQL_ELM_UngResult();
    FName.clear();
  }
  LBDatei->setText(ResStr(1708) + u' ' + FName);
  LBExtent->setText(held ? QStringLiteral("X %1 .. %2, Y %3 .. %4")
                               .arg(FloatToStr(UngResult.MinX), FloatToStr(UngResult.MaxX), FloatToStr(UngResult.MinY),
                                    FloatToStr(UngResult.MaxY))
                         : QString());
  LBPoly->setText(ResStr(1446) + u' ' + QString::number(UngResult.PolyC));
  LBPunkte->setText(ResStr(1447) + QStringLiteral(": ") + QString::number(UngResult.PntC));
  BTNimmPl->setEnabled(held && !UngResult.HasCoordErr);
}

void TDLG_GRF_ImportPoly::LoadFile(const QString& AFileName) {
  if (!QuarloGrafik) return;
  QString fileName = AFileName;
  if (fileName.isEmpty() && !OpenFileDialog(ResStr(1714), fileName, QStringLiteral("Ungenerate"))) return;
  // Lines still held from an earlier file are dropped here without a question. Cancelling the file
  // dialog above leaves them in place.
  NewPolys = TGClass_GraphicObjects::CreateRoot();
  FilePoints.clear();
  FName = fileName;
  // Runs on the early return, at the normal end and on an exception. In the last case the catch
  // block has already emptied NewPolys, so the labels are cleared and the take-over button is
  // disabled.
  struct TFinally {
    TDLG_GRF_ImportPoly* D;
    ~TFinally() {
      D->ST1Mon->update();
      D->ShowPolyRes();
    }
  } finally{this};
  try {
    UngResult = TQL_ELM_UngResult();
    if (LinLoader()) LinLoader()(*QuarloGrafik, fileName, QuarloGrafik->ActLayer(), NewPolys.get(), UngResult);
  } catch (...) {
    NewPolys.reset();
    FName.clear();
    throw;
  }
  if (NewPolys->ElementCount() == 0) return;
  // FilePoints runs parallel to NewPolys by index. An element that is not a polyline therefore
  // still adds an empty list; skipping it would pair later lines with the wrong coordinates.
  for (qint32 i = 0; i < NewPolys->ElementCount(); ++i) {
    QList<QPointF> pts;
    if (auto* poly = QuarloDynCast<TGClass_DrawPolyLine>(NewPolys->Element(i)))
      for (qint32 k = 0; k < poly->PolyPoints()->PointCount(); ++k)
        pts << QPointF(poly->PolyPoints()->PointAt(k)->RX(), poly->PolyPoints()->PointAt(k)->RY());
    FilePoints << pts;
  }
  PrjChange();
  if (UngResult.OverMaxPP) ShowMessageResFmt(1444, {kMaxPoints}, 1443, mtWarning);
}

// Computes the paper points from the stored file coordinates and not from the previous paper
// points. Repeated calls thus add no rounding error, and a run that failed can succeed after the
// unit or projection is changed. The first point that does not fit ends the work, and HasCoordErr
// then blocks both overlay and take-over.
void TDLG_GRF_ImportPoly::PrjChange() {
  UngResult.HasCoordErr = false;
  if (!NewPolys || !QuarloGrafik) return;
  const TGClass_GraphicPage& page = *QuarloGrafik->GetGraphicPage();
  for (qint32 i = 0; i < NewPolys->ElementCount() && !UngResult.HasCoordErr; ++i) {
    auto* poly = QuarloDynCast<TGClass_DrawPolyLine>(NewPolys->Element(i));
    if (!poly || i >= FilePoints.size()) continue;
    for (qint32 k = 0; k < poly->PolyPoints()->PointCount() && k < FilePoints[i].size(); ++k) {
      qint32 px = 0, py = 0;
      TGClass_PolyPoint* p = poly->PolyPoints()->PointAt(k);
      if (!ImportPointToPaper(page, FilePoints[i][k].x(), FilePoints[i][k].y(), DelUnit, px, py)) {
        // The break leaves the inner loop only. The extent of this line is still computed, from a
        // list where the failed point is 0, 0 and later points keep their old values; the outer
        // condition then stops the run.
        p->SetX(0), p->SetY(0);
        UngResult.HasCoordErr = true;
        break;
      }
      p->SetX(px), p->SetY(py);
    }
    WorldPixelTolerance = OldW2Pix;
    poly->SetExtention();
  }
  if (UngResult.HasCoordErr) ShowMessageRes(1445, 1443, mtInformation);
}

void TDLG_GRF_ImportPoly::ProjectionSystem() {
  if (!QuarloGrafik) return;
  // The dialog writes into the page as the user edits, even if it is cancelled afterwards. Working
  // on a copy means a cancel leaves the document's page as it was.
  TQuarloPtr<TGClass_GraphicPage> copy = TGClass_GraphicPage::CreateRoot();
  copy->AssignClass(QuarloGrafik->GetGraphicPage());
  if (ExecuteProjectionSystemDialog(copy.get())) {
    QuarloGrafik->GetGraphicPage()->AssignClass(copy.get());
    // The document's elements take the new projection.
    QuarloGrafik->CalcAllWorldCoord();
    QuarloGrafik->IsBadGraph = true;
    // The held lines are not yet elements of the document, so they need their own conversion to
    // the new projection.
    PrjChange();
  }
  ST1Mon->update();
  ShowPolyRes();
}

void TDLG_GRF_ImportPoly::AddPolylines() {
  if (!NewPolys || !QuarloGrafik) return;
  TGClass_GraphicObjects* target = QuarloGrafik->GetGraphicObjects();
  // The first element is taken each time because moving it shrinks NewPolys. Counting an index
  // upwards would skip every second line.
  while (NewPolys->ElementCount() > 0) {
    TGClass_GraphicElementar* e = NewPolys->Element(0);
    // Lines take outline colour 0 unless the reader reported sign definitions in the file, whose
    // outlines are left as read.
    if (auto* poly = QuarloDynCast<TGClass_DrawPolyLine>(e); poly && !UngResult.HasSignDefs)
      poly->SignOutLine()->OutLine()->SetColor(0);
    target->MoveCollectionItemFrom(NewPolys.get(), e);
    e->CalcWorldCoord();
    e->SetExtention();
  }
  // Emptied before ShowPolyRes, which then clears name and counts and disables the button.
  // CanClose also has nothing left to ask about.
  NewPolys.reset();
  FilePoints.clear();
  ST1Mon->update();
  ShowPolyRes();
  QuarloGrafik->IsBadGraph = true;
  WasImported = true;
}

// No is the default button, so a hasty Enter keeps the form open. Yes lets it close, and the held
// lines are lost with it.
bool TDLG_GRF_ImportPoly::CanClose() {
  if (!NewPolys || NewPolys->ElementCount() == 0) return true;
  return AskMessageRes(1448, 1443, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) == mrYes;
}

// --- import of a layer boundary

TDLG_GRF_ImportGOK::TDLG_GRF_ImportGOK(QWidget* AOwner) : TGraphicImportDialog(AOwner) {
  setWindowTitle(ResStr(1496));
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  BTLoadFile = new QPushButton(ResStr(1705), this);
  LBDatei = new QLabel(ResStr(1708), this);
  LBPunkte = new QLabel(ResStr(1447) + u':', this);
  BTNimmPl = new QPushButton(ResStr(1497), this);
  BtNummPt = new QPushButton(ResStr(3328), this);
  BTEnd = new QPushButton(ResStr(1659), this);
  for (QWidget* w : {static_cast<QWidget*>(BTLoadFile), static_cast<QWidget*>(LBDatei),
                     static_cast<QWidget*>(LBPunkte), static_cast<QWidget*>(BTNimmPl), static_cast<QWidget*>(BtNummPt)})
    left->addWidget(w);
  left->addStretch();
  left->addWidget(HelpButton(this));
  left->addWidget(BTEnd);
  auto* right = new QVBoxLayout;
  ST1Mon = new TGraphicPreviewBox(this);
  auto* sketch = new TPaintBox(this);
  // The member and the local name are the same widget; the local one keeps the concrete type,
  // which is needed to set Paint.
  MonLine = sketch;
  MonLine->setMinimumSize(220, 120);
  // The map sketch of the line of section (blue) and of the points read (red).
  sketch->Paint = [this, sketch](QPainter& p) {
    TGClass_Section* section = SectionOf(QuarloGrafik);
    if (!section || !section->SectionPoints() || section->SectionPoints()->Count() == 0) return;
    double minR, minH, maxR, maxH;
    section->SectionPoints()->GetMaxLineKoord(minR, minH, maxR, maxH);
    // Leaves 10 pixels on each side, and at least 1 so that the divisions below are defined in a
    // very small widget.
    const double w = std::max(1, sketch->width() - 20), h = std::max(1, sketch->height() - 20);
    // Map units per pixel, with the larger ratio winning so that both directions fit. An extent of
    // 2000 by 500 on 200 by 100 pixels gives 10 and 5, so 10 is used and the frame runs from 5 to
    // 215 across and from 5 to 65 down.
    double scale = std::max((maxR - minR) / w, (maxH - minH) / h);
    // Catches a zero extent, as when all points coincide, and NaN; dividing by either would spoil
    // the sketch.
    if (!(scale > 0)) scale = 1;
    p.setPen(Qt::black);
    p.drawRect(QRect(QPoint(5, 5), QPoint(qint32(std::nearbyint((maxR - minR) / scale)) + 15,
                                          qint32(std::nearbyint((maxH - minH) / scale)) + 15)));
    // Must run with the same origin and scale as the frame, and before PapX and PapY are read
    // below.
    section->CalcMapObjectsCoords(minR, minH, maxR, maxH, scale);
    QPolygon line;
    for (qsizetype i = 0; i < section->SectionPoints()->Count(); ++i) {
      const TGClass_SectionPoint* pt = section->SectionPoints()->Point(i);
      line << QPoint(pt->PapX + 10, pt->PapY + 10);
    }
    p.setPen(QPen(Qt::blue, 1));
    p.drawPolyline(line);
    if (!WorldPoints3D) return;
    QPolygon read;
    // Y is measured down from maxH because widget coordinates grow downwards. With minR 1000 and
    // scale 10, an X of 1500 lands at 50 + 10 = 60. Points beyond the extent of the section line
    // fall outside the frame.
    for (const TGClass_WorldPoint3D* wp : WorldPoints3D->Points())
      read << QPoint(qint32(std::nearbyint((wp->X() - minR) / scale)) + 10,
                     qint32(std::nearbyint((maxH - wp->Y()) / scale)) + 10);
    p.setPen(QPen(Qt::red, 1));
    p.drawPolyline(read);
  };
  right->addWidget(ST1Mon, 2);
  right->addWidget(MonLine, 1);
  top->addLayout(left);
  top->addLayout(right, 1);
  ST1Mon->Overlay = [this](QPainter& p, const TWO_System& world) {
    if (!NewPoly || UngResult.HasCoordErr) return;
    p.setPen(QPen(Qt::red, 1));
    DrawWorldPolyline(p, world, NewPoly.get());
  };
  QuarloConnect(BTLoadFile, &QPushButton::clicked, this, [this] { LoadFile(); });
  QuarloConnect(BTNimmPl, &QPushButton::clicked, this, &TDLG_GRF_ImportGOK::AddBoundary);
  QuarloConnect(BtNummPt, &QPushButton::clicked, this, &TDLG_GRF_ImportGOK::AddAnchorPoints);
  ConnectEnd(BTEnd);
  ShowPolyRes();
}

TDLG_GRF_ImportGOK::~TDLG_GRF_ImportGOK() = default;

// The points read and the line made from them are dropped together, since the buttons need both.
// AddBoundary is the exception, as it gives the line away and has just the points left to drop.
void TDLG_GRF_ImportGOK::FreeHeld() {
  WorldPoints3D.reset();
  NewPoly.reset();
}

void TDLG_GRF_ImportGOK::ShowPolyRes() {
  const bool held = WorldPoints3D && WorldPoints3D->PointCount() > 0;
  if (!held) {
    UngResult = TQLU_UngResult();
    FName.clear();
  }
  LBDatei->setText(ResStr(1708) + u' ' + FName);
  LBPunkte->setText(ResStr(1447) + QStringLiteral(": ") + QString::number(UngResult.PntC));
  BTNimmPl->setEnabled(held && NewPoly && !UngResult.HasCoordErr);
  BtNummPt->setEnabled(held && NewPoly && !UngResult.HasCoordErr);
}

void TDLG_GRF_ImportGOK::LoadFile(const QString& AFileName) {
  if (!QuarloGrafik) return;
  QString fileName = AFileName;
  if (fileName.isEmpty() && !OpenFileDialog(ResStr(1713), fileName, QStringLiteral("Ungenerate"))) return;
  FreeHeld();
  FName = fileName;
  // ShowPolyRes comes first so that labels and buttons match what is held by the time the two
  // views are repainted. On an exception the catch block has already dropped both objects.
  struct TFinally {
    TDLG_GRF_ImportGOK* D;
    ~TFinally() {
      D->ShowPolyRes();
      D->ST1Mon->update();
      D->MonLine->update();
    }
  } finally{this};
  WorldPoints3D = TGClass_WorldPoints3D::CreateRoot();
  try {
    // The reader steps the progress window per line; its Cancel discards the points.
    const TProgressScope progress(1496, 1000, qxaOpt_AllowCancel);
    WorldPoints3D->LoadFromUngenerateTin(fileName, UngResult);
  } catch (...) {
    FreeHeld();
    FName.clear();
    throw;
  }
  if (WorldPoints3D->PointCount() == 0) {
    FreeHeld();
    return;
  }
  NewPoly = TGClass_DrawPolyLine::CreateRoot();
  NewPoly->GetBasic()->SetLayer(QuarloGrafik->ActLayer());
  NewPoly->GetBasic()->SetStyle(32);
  // The line is not an element of this collection yet; it only refers to it as its parent.
  // AddBoundary clears the reference again before inserting.
  NewPoly->ParentQuarlo = QuarloGrafik->GetGraphicObjects();
  NewPoly->SignOutLine()->OutLine()->SetColor(255);
  TGClass_Section* section = SectionOf(QuarloGrafik);
  // LoadTin fills the line's points from the world points by way of the section and the page's
  // projection. Without a section, or when it reports false, the user is warned and everything
  // read is dropped.
  const bool any = section && section->LoadTin(QuarloGrafik->GetGraphicPage()->GetProjectionParams(),
                                               WorldPoints3D.get(), NewPoly->PolyPoints());
  if (any) {
    NewPoly->SetExtention();
  } else {
    ShowMessageText(ResStr(1499) + u' ' + ResStr(10518), ResStr(1496), mtWarning);
    FreeHeld();
  }
  // UngResult still holds the reader's findings here even after FreeHeld, because ShowPolyRes
  // resets it only on leaving the method.
  if (UngResult.OverMaxPP) ShowMessageResFmt(1444, {kMaxPoints}, 1496, mtWarning);
}

void TDLG_GRF_ImportGOK::AddBoundary() {
  if (!NewPoly || !QuarloGrafik) return;
  // Runs after NewPoly has been released, so ShowPolyRes finds nothing held and disables both
  // buttons, and CanClose no longer asks.
  struct TFinally {
    TDLG_GRF_ImportGOK* D;
    ~TFinally() {
      D->WorldPoints3D.reset();
      D->ShowPolyRes();
      D->QuarloGrafik->IsBadGraph = true;
      D->WasImported = true;
      D->ST1Mon->update();
    }
  } finally{this};
  NewPoly->SignOutLine()->OutLine()->SetColor(0);
  NewPoly->SetExtention();
  NewPoly->CalcWorldCoord();
  TGClass_GraphicObjects* target = QuarloGrafik->GetGraphicObjects();
  NewPoly->ParentQuarlo = nullptr;
  // release gives up ownership, so NewPoly is null from here on and the line must be reached
  // through the collection.
  target->ReInsertObject(NewPoly.release());
  // Relies on the inserted line being the last element, so this has to come before the renumbering
  // and before anything else is added.
  target->Element(target->ElementCount() - 1)->ParentQuarlo = target;
  QuarloGrafik->OBJECTS_RenumberSortIDs();
}

// Puts one symbol at each point of the line and then drops the line itself, so the boundary can be
// added afterwards only by loading the file again. The size of 50 is half a centimetre, as 2100
// page units make the 21 cm width of an A4 page.
void TDLG_GRF_ImportGOK::AddAnchorPoints() {
  if (!NewPoly || !QuarloGrafik) return;
  TGClass_GraphicObjects* target = QuarloGrafik->GetGraphicObjects();
  for (qint32 k = 0; k < NewPoly->PolyPoints()->PointCount(); ++k) {
    const TGClass_PolyPoint* p = NewPoly->PolyPoints()->PointAt(k);
    auto* symbol = AddItemOf<TGClass_DrawSymbol>(target);
    symbol->GetBasic()->SetLayer(QuarloGrafik->ActLayer());
    symbol->GetBasic()->SetStyle(32);
    symbol->SetElementPosition(p->X(), p->Y(), 50, 50);
    symbol->SetExtention();
    symbol->CalcWorldCoord();
  }
  FreeHeld();
  ShowPolyRes();
  QuarloGrafik->IsBadGraph = true;
  WasImported = true;
  ST1Mon->update();
}

bool TDLG_GRF_ImportGOK::CanClose() {
  if (!NewPoly) return true;
  return AskMessageRes(1498, 1496, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) == mrYes;
}

// --- projection parameters

namespace {
// A QDoubleSpinBox clamps to its range and rounds to its decimals when a value is set, and its
// default range ends at 99.99. Both are therefore set before any value goes in.
QDoubleSpinBox* Spin(QWidget* AParent, int ADecimals) {
  auto* s = new QDoubleSpinBox(AParent);
  s->setDecimals(ADecimals);
  s->setRange(-1e12, 1e12);
  return s;
}

QTableWidget* UnitGrid(QWidget* AParent) {
  auto* g = new QTableWidget(19, 2, AParent);
  g->setHorizontalHeaderLabels({ResStr(1261), ResStr(1262)});
  g->verticalHeader()->hide();
  g->setMinimumHeight(120);
  return g;
}

// The page's width and height (page units); an A4 portrait page when it has no parameters,
// and at least one unit each.
QSizeF PageSizeOf(const TGClass_GraphicPage& APage) {
  const auto* params = APage.GetPageParams();
  const qint32 w = params ? params->GetPageSizeX() : 2100, h = params ? params->GetPageSizeY() : 2970;
  return QSizeF(std::max(1, w), std::max(1, h));
}

// A cell that was never filled has no item and gives an empty text. Each row is returned, and
// ApplyUnitRows sorts out those without a usable factor.
QList<QPair<QString, QString>> GridRows(const QTableWidget* AGrid) {
  QList<QPair<QString, QString>> rows;
  for (int r = 0; r < AGrid->rowCount(); ++r) {
    const QTableWidgetItem* f = AGrid->item(r, 0);
    const QTableWidgetItem* n = AGrid->item(r, 1);
    rows.append({f ? f->text() : QString(), n ? n->text() : QString()});
  }
  return rows;
}

// Clearing removes the cells but keeps the headers and the number of rows. Units beyond the last
// row are not shown.
void FillGrid(QTableWidget* AGrid, const TGClass_ProjectionUnits* AUnits) {
  AGrid->clearContents();
  if (!AUnits) return;
  int r = 0;
  for (const TGClass_ProjectionUnit* u : AUnits->Units()) {
    if (r >= AGrid->rowCount()) break;
    AGrid->setItem(r, 0, new QTableWidgetItem(FloatToStrDot(u->ProjectionUnitFactor())));
    AGrid->setItem(r, 1, new QTableWidgetItem(u->ProjectionUnitName()));
    ++r;
  }
}
}  // namespace

TDLG_GRF_ProjectionSystem::TDLG_GRF_ProjectionSystem(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setWindowTitle(ResStr(1267));
  // Gives the handlers a page to work on until a caller points WorkPrjSys at another one. That
  // other page is not owned by the form.
  FOwnPage = TGClass_GraphicPage::CreateRoot();
  WorkPrjSys = FOwnPage.get();
  auto* top = new QVBoxLayout(this);
  auto* params = new QGroupBox(ResStr(1251), this);
  auto* grid = new QGridLayout(params);
  EdPapX = Spin(params, 2), EDPapY = Spin(params, 2);
  EDPrjX = Spin(params, 4), EDPrjY = Spin(params, 4);
  EdScaleX = Spin(params, 2), EdScaleY = Spin(params, 2);
  grid->addWidget(new QLabel(ResStrColon(1252), params), 0, 0);
  grid->addWidget(EdPapX, 0, 1);
  grid->addWidget(EDPapY, 0, 2);
  grid->addWidget(new QLabel(ResStr(1253), params), 1, 0);
  grid->addWidget(EDPrjX, 1, 1);
  grid->addWidget(EDPrjY, 1, 2);
  grid->addWidget(new QLabel(ResStr(1254), params), 2, 0);
  grid->addWidget(EdScaleX, 2, 1);
  grid->addWidget(EdScaleY, 2, 2);
  CBToRight = new QCheckBox(ResStr(1258), params);
  CBToDown = new QCheckBox(ResStr(1259), params);
  CBIsOn = new QCheckBox(ResStr(1260), params);
  grid->addWidget(CBToRight, 3, 1);
  grid->addWidget(CBToDown, 3, 2);
  grid->addWidget(CBIsOn, 4, 0, 1, 3);
  top->addWidget(params);
  auto* units = new QGroupBox(ResStr(1255), this);
  auto* ul = new QGridLayout(units);
  RBPos = new QRadioButton(ResStr(1256), units);
  RBSize = new QRadioButton(ResStr(1257), units);
  RBPos->setChecked(true);
  SGPosUnits = UnitGrid(units);
  SGSizeUnits = UnitGrid(units);
  ul->addWidget(new QLabel(ResStr(1256), units), 0, 0);
  ul->addWidget(new QLabel(ResStr(1257), units), 0, 1);
  ul->addWidget(SGPosUnits, 1, 0);
  ul->addWidget(SGSizeUnits, 1, 1);
  top->addWidget(units);
  auto* preview = new QGroupBox(ResStr(1270), this);
  auto* pl = new QGridLayout(preview);
  LBX1 = new QLabel(preview), LBY1 = new QLabel(preview), LBX2 = new QLabel(preview), LBY2 = new QLabel(preview);
  // Adding the two radio buttons to this layout moves them from the units box into the preview
  // box, where they choose which units the corner labels use.
  pl->addWidget(RBPos, 0, 0);
  pl->addWidget(RBSize, 0, 1);
  pl->addWidget(LBX1, 1, 0);
  pl->addWidget(LBY1, 1, 1);
  auto* monBox = new TPaintBox(preview);
  MonBox = monBox;
  MonBox->setMinimumSize(160, 110);
  monBox->Paint = [this, monBox](QPainter& p) {
    const QSizeF page = PageSizeOf(*WorkPrjSys);
    // The smaller ratio makes the whole page fit. A 2100 by 2970 page in 160 by 110 pixels gives
    // about 0.076 and 0.037, so it is drawn about 78 by 110 with some 41 pixels free on each side.
    const double scale = std::min(monBox->width() / page.width(), monBox->height() / page.height());
    const QSizeF fitted = page * scale;
    const QRectF r(QPointF((monBox->width() - fitted.width()) / 2, (monBox->height() - fitted.height()) / 2), fitted);
    p.fillRect(r, monBox->palette().color(QPalette::Dark));
  };
  pl->addWidget(MonBox, 2, 0, 1, 2);
  pl->addWidget(LBX2, 3, 0);
  pl->addWidget(LBY2, 3, 1);
  BTAktu = new QPushButton(ResStr(1269), preview);
  pl->addWidget(BTAktu, 4, 0);
  top->addWidget(preview);
  auto* box = new QDialogButtonBox(this);
  QPushButton* ok = box->addButton(ResStr(1651), QDialogButtonBox::AcceptRole);
  box->addButton(ResStr(1652), QDialogButtonBox::RejectRole);
  QPushButton* help = box->addButton(ResStr(2684), QDialogButtonBox::HelpRole);
  top->addWidget(box);
  // The unit grids have no change handler, so their contents must be read here before closing. The
  // number fields and check boxes have been written to the page already.
  QuarloConnect(box, &QDialogButtonBox::accepted, this, [this] {
    UpdateUnits();
    accept();
  });
  QuarloConnect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  QuarloConnect(help, &QPushButton::clicked, this, [this] { CallHelp(); });
  QuarloConnect(BTAktu, &QPushButton::clicked, this, [this, ok] {
    UpdateUnits();
    UpdateLabels();
    ok->setFocus();
  });
  // editingFinished comes on Enter or loss of focus, not on each keystroke, so a half typed number
  // is not written to the page.
  for (QDoubleSpinBox* s : {EdPapX, EDPapY, EDPrjX, EDPrjY, EdScaleX, EdScaleY})
    QuarloConnect(s, &QDoubleSpinBox::editingFinished, this, &TDLG_GRF_ProjectionSystem::EditChanged);
  for (QCheckBox* c : {CBToRight, CBToDown, CBIsOn}) QuarloConnect(c, &QCheckBox::toggled, this, &TDLG_GRF_ProjectionSystem::EditChanged);
  // One button is enough: switching to the other also toggles this one.
  QuarloConnect(RBPos, &QRadioButton::toggled, this, &TDLG_GRF_ProjectionSystem::UpdateLabels);
}

TDLG_GRF_ProjectionSystem::~TDLG_GRF_ProjectionSystem() = default;

void TDLG_GRF_ProjectionSystem::InitEdits() {
  const TGClass_ProjectionParams* p = WorkPrjSys->GetProjectionParams();
  // setChecked emits toggled, which would run EditChanged halfway through and write the boxes not
  // yet filled over the page's own values.
  FFilling = true;
  // Page units are shown as centimetres, so 1050 appears as 10.5. The scale is world units per
  // page unit and is shown per centimetre, so 0.5 appears as 50. EditChanged reverses both.
  EdPapX->setValue(p->PaperPosX() / 100.0);
  EDPapY->setValue(p->PaperPosY() / 100.0);
  EDPrjX->setValue(p->WorldPosX());
  EDPrjY->setValue(p->WorldPosY());
  EdScaleX->setValue(p->ScaleX() * 100);
  EdScaleY->setValue(p->ScaleY() * 100);
  CBToRight->setChecked(p->XDirectionRight());
  CBToDown->setChecked(p->YDirectionDown());
  CBIsOn->setChecked(p->UseProjection());
  FillGrid(SGPosUnits, WorkPrjSys->GetPositionUnits());
  FillGrid(SGSizeUnits, WorkPrjSys->GetSizeUnits());
  FFilling = false;
  UpdateLabels();
}

void TDLG_GRF_ProjectionSystem::EditChanged() {
  if (FFilling) return;
  TGClass_ProjectionParams* p = WorkPrjSys->GetProjectionParams();
  for (QDoubleSpinBox* s : {EdPapX, EDPapY})
    if (!DrawingAreaValueAllowed(s->value())) {
      // The field is 0 before the warning shows: the edit's end as the warning takes the
      // focus from it finds nothing more to refuse, and the warning shows once.
      const bool was = FFilling;
      FFilling = true;
      s->setValue(0);
      FFilling = was;
      ShowMessageRes(1241, 1635, mtWarning);
    }
  // Rounded because the product can fall just below the whole number: 0.29 * 100 gives
  // 28.999999999999996, which a plain conversion would cut to 28.
  p->SetPaperPosX(qint32(std::nearbyint(EdPapX->value() * 100)));
  p->SetPaperPosY(qint32(std::nearbyint(EDPapY->value() * 100)));
  p->SetWorldPosX(EDPrjX->value());
  p->SetWorldPosY(EDPrjY->value());
  p->SetScaleX(EdScaleX->value() / 100);
  p->SetScaleY(EdScaleY->value() / 100);
  p->SetXDirectionRight(CBToRight->isChecked());
  p->SetYDirectionDown(CBToDown->isChecked());
  p->SetUseProjection(CBIsOn->isChecked());
  UpdateLabels();
}

// Writes into the page at once, from the refresh button as well as from OK. A later cancel does
// not take this back.
void TDLG_GRF_ProjectionSystem::UpdateUnits() {
  ApplyUnitRows(*WorkPrjSys->GetPositionUnits(), GridRows(SGPosUnits));
  ApplyUnitRows(*WorkPrjSys->GetSizeUnits(), GridRows(SGSizeUnits));
}

// Shows the world coordinates of two opposite page corners, 0, 0 and the page's width and height,
// in the chosen units. Without page parameters it assumes the same A4 size as PageSizeOf.
void TDLG_GRF_ProjectionSystem::UpdateLabels() {
  const TGClass_ProjectionUnits* units = RBPos->isChecked() ? WorkPrjSys->GetPositionUnits() : WorkPrjSys->GetSizeUnits();
  const qint32 w = WorkPrjSys->GetPageParams() ? WorkPrjSys->GetPageParams()->GetPageSizeX() : 2100;
  const qint32 h = WorkPrjSys->GetPageParams() ? WorkPrjSys->GetPageParams()->GetPageSizeY() : 2970;
  MonBox->update();
  LBX1->setText(QStringLiteral("X") + WorkPrjSys->GetKoordTxt(0, WorkPrjSys->GetWX(0), units));
  LBY1->setText(QStringLiteral("Y") + WorkPrjSys->GetKoordTxt(0, WorkPrjSys->GetWY(0), units));
  LBX2->setText(QStringLiteral("X") + WorkPrjSys->GetKoordTxt(w, WorkPrjSys->GetWX(w), units));
  LBY2->setText(QStringLiteral("Y") + WorkPrjSys->GetKoordTxt(h, WorkPrjSys->GetWY(h), units));
}

// Edits reach APage while the dialog is open, so on a false result the caller has to discard the
// page or restore it. APage needs projection parameters, since InitEdits reads them without a
// test. WorkPrjSys must be set before InitEdits, which would otherwise fill the fields from the
// form's own page.
bool ExecuteProjectionSystemDialog(TGClass_GraphicPage* APage) {
  if (!APage) return false;
  TDLG_GRF_ProjectionSystem dialog;
  dialog.WorkPrjSys = APage;
  dialog.InitEdits();
  const bool ok = RunQuarloModal(dialog) == QDialog::Accepted;
  dialog.WorkPrjSys = nullptr;
  return ok;
}
