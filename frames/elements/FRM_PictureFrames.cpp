#include "frames/elements/FRM_PictureFrames.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSaveFile>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_Picture.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_File = 2523, QX_LayoutList = 1601, QX_LoadImage = 1206, QX_RemoveImage = 1563,
                  QX_SaveGraphicAs = 1566, QX_ChooseImageHint = 2714, QX_Image = 1200, QX_ImageWillBeDeleted = 5828,
                  QX_Proceed = 5839, QX_Confirmation = 1732, QX_BitmapOption = 1204, QX_Opaque = 1012,
                  QX_Transparent = 1011, QX_TransparentColor = 4128, QX_KeepProportions = 1424, QX_FitToPage = 1147,
                  QX_FitToPortal = 4056, QX_Type = 2854, QX_ShowText = 5215, QX_Rotation = 10092, QX_Color = 1024;
constexpr quint16 PCC_Source = 202, PCC_Draw = 201, PCC_FitPage = 214, PCC_FitPortal = 215, PCC_BarCode = 201;
constexpr int Margin = 8;
const char* const kSymbologies[] = {"EAN-13",  "EAN-8",   "UPC-A",           "UPC-E",       "Code 128",
                                    "ITF-Code", "Interleaved 2 of 5", "Code 39", "Code 39 Extended",
                                    "Code 93", "Code 93 Extended", "MSI", "Code 11", "QR-Code"};
const QString kImagesKey = QStringLiteral("Images");
}  // namespace

// --- where the picture comes from -------------------------------------------------------------

TGFRM_PictureDataSource::TGFRM_PictureDataSource(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 360;
  FramePanel = MakeFramePanel(W, 200);
  RBFile = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBFile"), Margin, 8, 150, 22);
  RBFile->setText(ResStr(QX_File));
  BtLoad = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BtLoad"), 24, 34, 160, 26);
  BtLoad->setText(ResStr(QX_LoadImage));
  BtDelete = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BtDelete"), 190, 34, W - 190 - Margin, 26);
  BtDelete->setText(ResStr(QX_RemoveImage));
  BTSave = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTSave"), 24, 64, 160, 26);
  BTSave->setText(ResStr(QX_SaveGraphicAs));
  auto* bevel = FrameControl<QFrame>(FramePanel, QStringLiteral("Bevel"), Margin, 98, W - 2 * Margin, 2);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  RBLayoutList = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBLayoutList"), Margin, 106, 150, 22);
  RBLayoutList->setText(ResStr(QX_LayoutList));
  CBLLImages = FrameControl<QComboBox>(FramePanel, QStringLiteral("CBLLImages"), 24, 132, W - 24 - Margin, 24);
  CBLLImages->setEditable(true);
  LBLL = FrameControl<TQuarloLabel>(FramePanel, QStringLiteral("LBLL"), 24, 160, W - 24 - Margin, 48);
  LBLL->setWordWrap(true);
  LBLL->setText(ResStr(QX_ChooseImageHint));
  LBLL->resize(LBLL->width(), LBLL->heightForWidth(LBLL->width()));
  FramePanel->resize(W, LBLL->y() + LBLL->height() + Margin);
  AdjustToFramePanel();
  auto* group = new QButtonGroup(this);
  group->addButton(RBFile);
  group->addButton(RBLayoutList);

  QuarloConnect(BtLoad, &QPushButton::clicked, this, [this] { BtLoadClick(); });
  QuarloConnect(BtDelete, &QPushButton::clicked, this, [this] { BtDeleteClick(); });
  QuarloConnect(BTSave, &QPushButton::clicked, this, [this] { BTSaveClick(); });
  QuarloConnect(RBFile, &QRadioButton::clicked, this, [this] { RBSourceClick(); });
  QuarloConnect(RBLayoutList, &QRadioButton::clicked, this, [this] { RBSourceClick(); });
  QuarloConnect(CBLLImages, &QComboBox::activated, this, [this] { CBLLImagesChange(); });
  QuarloConnect(CBLLImages->lineEdit(), &QLineEdit::textEdited, this, [this] { CBLLImagesChange(); });
}

TGClass_PictureDataSource* TGFRM_PictureDataSource::Source() const {
  return QuarloDynCast<TGClass_PictureDataSource>(FPropQuarlo);
}

QString TGFRM_PictureDataSource::LoadFilter() {
  QString patterns = QStringLiteral("*.emf;*.qgf");
  for (const char* ext : {"JPEG", "JPG", "BMP", "PNG", "TIFF", "ICO", "PCX", "TIF"})
    patterns += QStringLiteral(";*.") + QString::fromLatin1(ext).toLower();
  return ResStr(QX_Image) + QStringLiteral(" (") + patterns + QStringLiteral(")|") + patterns;
}

void TGFRM_PictureDataSource::EnableControls() {
  TGClass_PictureDataSource* s = Source();
  if (!s) return;
  BtLoad->setEnabled(RBFile->isChecked());
  const TGraphPictureType type = s->PictureType();
  BtDelete->setEnabled(type != gpt_empty && type != gpt_Layoutlist && type != gpt_adc);
  BTSave->setEnabled(BtDelete->isEnabled() && s->PictureData() && s->PictureData()->Size() > 0);
  CBLLImages->setEnabled(RBLayoutList->isChecked());
}

void TGFRM_PictureDataSource::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_PictureDataSource* s = Source();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  CBLLImages->clear();
  if (auto* list = static_cast<TGClass_LayoutList*>(s->GetParentClass(TGClass_LayoutList::StaticClass()))) {
    TStringList names;
    list->GetImageNames(names);
    for (int i = 0; i < names.Count(); ++i) CBLLImages->addItem(names[i]);
  }
  if (s->PictureType() == gpt_Layoutlist) {
    CBLLImages->setCurrentText(s->DataSourceName());
    RBLayoutList->setChecked(true);
  } else {
    RBFile->setChecked(true);
  }
  EnableControls();
}

void TGFRM_PictureDataSource::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RBFile->setChecked(true);
}

void TGFRM_PictureDataSource::BtLoadClick() {
  TGClass_PictureDataSource* s = Source();
  if (InSetup() || !s) return;
  QString file;
  if (!OpenFileDialog(LoadFilter(), file, kImagesKey)) return;
  // The picture is read (under the image reader's allocation limit) before anything of the
  // stored one changes; what cannot be read is refused and the stored picture stays.
  try {
    s->NewPictureFromFile(file);
  } catch (const EQuarloError& e) {
    ShowMessageText(e.Message(), ResStr(QX_Image), mtError);
    EnableControls();
    return;
  }
  EnableControls();
  PropertyChange(PCC_Source);
}

void TGFRM_PictureDataSource::BtDeleteClick() {
  TGClass_PictureDataSource* s = Source();
  if (InSetup() || !s) return;
  s->ClearPicture();
  EnableControls();
  PropertyChange(PCC_Source);
}

void TGFRM_PictureDataSource::BTSaveClick() {
  TGClass_PictureDataSource* s = Source();
  if (InSetup() || !s || !s->PictureData()) return;
  QString file;
  if (!SaveFileDialogFilter(s->GetSaveFileFilter(), file, kImagesKey, true)) return;
  QSaveFile out(file);
  const QByteArray bytes = s->PictureData()->Bytes();
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
    ShowMessageText(out.errorString(), ResStr(QX_SaveGraphicAs), mtError);
}

void TGFRM_PictureDataSource::RBSourceClick() {
  TGClass_PictureDataSource* s = Source();
  if (InSetup() || !s) return;
  const TFrameSetup setup(FInSetup);
  if (RBLayoutList->isChecked() && BtDelete->isEnabled()) {
    const QString ask = ResStr(QX_ImageWillBeDeleted) + u' ' + ResStr(QX_Proceed);
    if (AskMessage(ask, ResStr(QX_Confirmation), MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes) {
      RBFile->setChecked(true);
      return;
    }
    s->ClearPicture();
  }
  s->SetPictureType(RBFile->isChecked() ? gpt_empty : gpt_Layoutlist);
  EnableControls();
  PropertyChange(PCC_Source);
}

void TGFRM_PictureDataSource::CBLLImagesChange() {
  TGClass_PictureDataSource* s = Source();
  if (InSetup() || !s) return;
  s->SetDataSourceName(CBLLImages->currentText());
  EnableControls();
  PropertyChange(PCC_Source);
}

// --- how the picture is drawn -----------------------------------------------------------------

TGFRM_PictureDrawOptions::TGFRM_PictureDrawOptions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 360;
  FramePanel = MakeFramePanel(W, 220);
  GBRastOpt = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBRastOpt"), Margin, 4, W - 2 * Margin, 112);
  GBRastOpt->setTitle(ResStr(QX_BitmapOption));
  RBOpaque = FrameControl<TQuarloRadioButton>(GBRastOpt, QStringLiteral("RBOpaque"), 10, 22, 200, 22);
  RBOpaque->setText(ResStr(QX_Opaque));
  RBOpaque->setChecked(true);
  RBTransp = FrameControl<TQuarloRadioButton>(GBRastOpt, QStringLiteral("RBTransp"), 10, 48, 200, 22);
  RBTransp->setText(ResStr(QX_Transparent));
  RBTC = FrameControl<TQuarloRadioButton>(GBRastOpt, QStringLiteral("RBTC"), 10, 76, 150, 22);
  RBTC->setText(ResStr(QX_TransparentColor));
  RBTC->adjustSize();
  const int cx = qMax(170, RBTC->x() + RBTC->width() + 8);
  ColorBox = FrameControl<TQuarloGDIComboBox>(GBRastOpt, QStringLiteral("ColorBox"), cx, 74, GBRastOpt->width() - cx - 10, 24);
  ColorBox->SetGDIStyle(sbsColor);
  ColorBox->SetCustomColorStyle(true);
  ColorBox->SetColTab(QString());
  CBKeep = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBKeep"), Margin, 124, W - 2 * Margin, 22);
  CBKeep->setText(ResStr(QX_KeepProportions));
  BTPage = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTPage"), Margin, 154, W - 2 * Margin, 26);
  BTPage->setText(ResStr(QX_FitToPage));
  BTPortal = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTPortal"), Margin, 186, W - 2 * Margin, 26);
  BTPortal->setText(ResStr(QX_FitToPortal));
  FramePanel->resize(W, 220);
  AdjustToFramePanel();
  for (TQuarloRadioButton* b : {RBOpaque, RBTransp, RBTC})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { RBTransparencyClick(); });
  QuarloConnect(ColorBox, &TQuarloGDIComboBox::UserChanged, this, [this] { ColorBoxChange(); });
  QuarloConnect(CBKeep, &QCheckBox::clicked, this, [this] { CBKeepClick(); });
  QuarloConnect(BTPage, &QPushButton::clicked, this, [this] { PropertyChange(PCC_FitPage); });
  QuarloConnect(BTPortal, &QPushButton::clicked, this, [this] { PropertyChange(PCC_FitPortal); });
}

TGClass_PictureDrawOptions* TGFRM_PictureDrawOptions::Options() const {
  return QuarloDynCast<TGClass_PictureDrawOptions>(FPropQuarlo);
}

void TGFRM_PictureDrawOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_PictureDrawOptions* o = Options();
  if (!o) return;
  const TFrameSetup setup(FInSetup);
  (o->Transparent() ? RBTransp : o->TransparentByColor() ? RBTC : RBOpaque)->setChecked(true);
  ColorBox->SetGDIColor(TColorRef(o->TransparentColor()));
  CBKeep->setChecked(o->KeepAspect());
  BTPage->setEnabled(o->HasAsParent(TGClass_DrawPicture::StaticClass()));
  auto* element = dynamic_cast<TGClass_GraphicElementar*>(o->GetParentGraphicElementar());
  BTPortal->setEnabled(element && element->PortalEnabled());
  if (auto* picture = static_cast<TGClass_Picture*>(o->GetParentClass(TGClass_Picture::StaticClass()))) {
    const bool classData = picture->PictureDataSource() &&
                           picture->PictureDataSource()->VarPictureSource() == gvps_classdata;
    for (QWidget* w : std::initializer_list<QWidget*>{GBRastOpt, RBOpaque, RBTransp, RBTC, ColorBox})
      w->setEnabled(!classData);
  }
}

void TGFRM_PictureDrawOptions::RBTransparencyClick() {
  TGClass_PictureDrawOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetTransparent(RBTransp->isChecked());
  o->SetTransparentByColor(RBTC->isChecked());
  PropertyChange(PCC_Draw);
}

void TGFRM_PictureDrawOptions::ColorBoxChange() {
  TGClass_PictureDrawOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetTransparentColor(qint32(ColorBox->GDIColor()));
  PropertyChange(PCC_Draw);
}

void TGFRM_PictureDrawOptions::CBKeepClick() {
  TGClass_PictureDrawOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetKeepAspect(CBKeep->isChecked());
  PropertyChange(PCC_Draw);
}

// --- bar codes --------------------------------------------------------------------------------

TGFRM_PictureBarCodeOptions::TGFRM_PictureBarCodeOptions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 360;
  FramePanel = MakeFramePanel(W, 200);
  LBType = FrameLabel(FramePanel, QStringLiteral("LBType"), ResStrColon(QX_Type), Margin, 10);
  const int x = qMax(90, LBType->width() + 2 * Margin);
  DRType = FrameControl<QComboBox>(FramePanel, QStringLiteral("DRType"), x, 6, W - x - Margin, 24);
  for (const char* t : kSymbologies) DRType->addItem(QString::fromLatin1(t));
  CBShowText = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBShowText"), x, 36, W - x - Margin, 22);
  CBShowText->setText(ResStr(QX_ShowText));
  GBRot = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBRot"), Margin, 64, W - 2 * Margin, 52);
  GBRot->setTitle(ResStr(QX_Rotation));
  const int step = (GBRot->width() - 20) / 4;
  RB0 = FrameControl<TQuarloRadioButton>(GBRot, QStringLiteral("RB0"), 10, 22, step, 22);
  RB0->setText(QStringLiteral("0"));
  RBP90 = FrameControl<TQuarloRadioButton>(GBRot, QStringLiteral("RBP90"), 10 + step, 22, step, 22);
  RBP90->setText(QStringLiteral("+90"));
  RBM90 = FrameControl<TQuarloRadioButton>(GBRot, QStringLiteral("RBM90"), 10 + 2 * step, 22, step, 22);
  RBM90->setText(QStringLiteral("-90"));
  RB180 = FrameControl<TQuarloRadioButton>(GBRot, QStringLiteral("RB180"), 10 + 3 * step, 22, step, 22);
  RB180->setText(QStringLiteral("180"));
  LBColor = FrameLabel(FramePanel, QStringLiteral("LBColor"), ResStrColon(QX_Color), Margin, 130);
  ColorBox = FrameControl<TQuarloGDIComboBox>(FramePanel, QStringLiteral("ColorBox"), x, 126, W - x - Margin, 24);
  ColorBox->SetGDIStyle(sbsColor);
  ColorBox->SetCustomColorStyle(true);
  ColorBox->SetColTab(QString());
  FramePanel->resize(W, 158);
  AdjustToFramePanel();
  QuarloConnect(DRType, &QComboBox::activated, this, [this] { DRTypeChange(); });
  QuarloConnect(CBShowText, &QCheckBox::clicked, this, [this] { CBShowTextClick(); });
  for (TQuarloRadioButton* b : {RB0, RBP90, RBM90, RB180})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { RBRotationClick(); });
  QuarloConnect(ColorBox, &TQuarloGDIComboBox::UserChanged, this, [this] { ColorBoxChange(); });
}

TGClass_PictureBarCodeOptions* TGFRM_PictureBarCodeOptions::Options() const {
  return QuarloDynCast<TGClass_PictureBarCodeOptions>(FPropQuarlo);
}

void TGFRM_PictureBarCodeOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_PictureBarCodeOptions* o = Options();
  if (!o) return;
  const TFrameSetup setup(FInSetup);
  const int value = int(o->BarCodeSymbology());
  DRType->setCurrentIndex(value >= 0 && value < DRType->count() ? value : 0);
  CBShowText->setChecked(o->ShowText());
  switch (o->CXRotationAngle()) {
    case raPlus90: RBP90->setChecked(true); break;
    case raMinus90: RBM90->setChecked(true); break;
    case ra180: RB180->setChecked(true); break;
    default: RB0->setChecked(true); break;
  }
  ColorBox->SetGDIColor(TColorRef(o->Color()));
}

void TGFRM_PictureBarCodeOptions::DRTypeChange() {
  TGClass_PictureBarCodeOptions* o = Options();
  if (InSetup() || !o) return;
  const int index = DRType->currentIndex();
  if (index >= 0 && index <= int(CodeQRCode)) o->SetBarCodeSymbology(TBarCodeSymbology(index));
  PropertyChange(PCC_BarCode);
}

void TGFRM_PictureBarCodeOptions::CBShowTextClick() {
  TGClass_PictureBarCodeOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetShowText(CBShowText->isChecked());
  PropertyChange(PCC_BarCode);
}

void TGFRM_PictureBarCodeOptions::RBRotationClick() {
  TGClass_PictureBarCodeOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetCXRotationAngle(RBP90->isChecked() ? raPlus90 : RBM90->isChecked() ? raMinus90 : RB180->isChecked() ? ra180 : ra0);
  PropertyChange(PCC_BarCode);
}

void TGFRM_PictureBarCodeOptions::ColorBoxChange() {
  TGClass_PictureBarCodeOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetColor(qint32(ColorBox->GDIColor()));
  PropertyChange(PCC_BarCode);
}
