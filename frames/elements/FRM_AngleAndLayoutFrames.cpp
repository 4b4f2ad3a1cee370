/*
 * Builds the property frames for an angle parameter, a favoured layout, a graphic's description, a
 * layout snippet and a snippet layer, and writes user edits straight into the object shown. The
 * constructors create and connect the controls, SetPropertyClassObject takes the object, and
 * SetupEdits loads its values under a TFrameSetup guard. Setting a text by code also fires
 * textChanged, so the edit handlers return early during setup; otherwise loading would count as an
 * edit. The two snippet frames also carry changes over to the matching layer of the document.
 */
#include "frames/elements/FRM_AngleAndLayoutFrames.h"

#include <algorithm>

#include <QEvent>
#include <QFocusEvent>

#include "base/Quarlo.ScaledRound.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "base/Quarlo.Dialogs.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/pages/TG_Layers.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_GQConfig.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/DLG_EditMakro.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
// Ids of the texts the frames show, resolved through ResStr, or through ResStrColon where a label
// stands before its field.
constexpr quint16 QX_Labelling = 6380, QX_AngleHint = 8207, QX_Parameter = 3050, QX_MainDivisions = 3191,
                  QX_DefineZero = 4911, QX_RotationDirection = 5041, QX_Clockwise = 8160,
                  QX_Counterclockwise = 8209;
constexpr quint16 QX_Layout = 3032, QX_LayoutList = 1552, QX_Report = 3033, QX_StartLayout = 1092,
                  QX_QuarloFiles = 3746, QX_BoreholeLogName = 1064, QX_AvailableLayouts = 3511,
                  QX_AvailableReports = 5944;
// Codes handed to PropertyChange to tell what was edited: the title has its own, while formula,
// divisions, zero position and direction share PCC_Angle.
constexpr quint16 PCC_AngleName = 202, PCC_Angle = 203;
constexpr int kQXChartCircleClassId = 1152;
// Panel width and side margin shared by the frames in this file. A field that starts at x is W - x
// - Margin wide, so one at 150 gets 400 - 150 - 8 = 242.
constexpr int W = 400, Margin = 8;

// Accepts both kinds of slash, since a configured folder and a picked file name may be written
// differently.
bool IsSeparator(QChar C) { return C == u'/' || C == u'\\'; }
}  // namespace

// --- the angle parameter ----------------------------------------------------------------------

TGFRM_AngleParam::TGFRM_AngleParam(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The height is the sum of the three stacked panels, 32 + 72 + 106 = 210. Changing one of them
  // means moving those below it and adapting this total.
  FramePanel = MakeFramePanel(W, 210);
  pan_ShowName = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_ShowName"), 0, 0, W, 32);
  Lab_ShowName = FrameLabel(pan_ShowName, QStringLiteral("Lab_ShowName"), ResStrColon(QX_Labelling), Margin, 10);
  Edt_ShowName = FrameControl<TQuarloEdit>(pan_ShowName, QStringLiteral("Edt_ShowName"), 150, 6, W - 150 - Margin, 22);
  PNBasic = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNBasic"), 0, 32, W, 72);
  LBHint = FrameLabel(PNBasic, QStringLiteral("LBHint"), ResStr(QX_AngleHint), Margin, 4);
  LBHint->setWordWrap(true);
  // Word wrap needs a fixed width to break at, so the label gets the full width less both margins,
  // 400 - 16 = 384.
  LBHint->setGeometry(Margin, 4, W - 2 * Margin, 34);
  Lab_Formula = FrameLabel(PNBasic, QStringLiteral("Lab_Formula"), ResStrColon(QX_Parameter), Margin, 46);
  Edt_Formula = FrameControl<TQuarloButtonEdit>(PNBasic, QStringLiteral("Edt_Formula"), 150, 42, W - 150 - Margin, 22);
  Edt_Formula->OnButtonClick = [this](QWidget*) { EditFormula(); };
  // The formula comes from the macro editor only.
  Edt_Formula->setReadOnly(true);
  // The field is read-only, so entering it is taken as the wish to edit: eventFilter opens the
  // macro editor on focus, just as the button does.
  Edt_Formula->installEventFilter(this);
  Panel_AngleSetttings = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("Panel_AngleSetttings"), 0, 104, W, 106);
  LB_DividerCount = FrameLabel(Panel_AngleSetttings, QStringLiteral("LB_DividerCount"),
                               ResStrColon(QX_MainDivisions), Margin, 8);
  ED_DividerCount = FrameControl<TQuarloSpinEdit>(Panel_AngleSetttings, QStringLiteral("ED_DividerCount"), 250, 4, 80, 22);
  ED_DividerCount->SetMinValue(4);
  ED_DividerCount->SetMaxValue(1000);
  LB_DefineZero = FrameLabel(Panel_AngleSetttings, QStringLiteral("LB_DefineZero"), ResStr(QX_DefineZero), Margin, 36);
  ED_ZeroPos = FrameControl<TQuarloSpinEdit>(Panel_AngleSetttings, QStringLiteral("ED_ZeroPos"), 250, 32, 80, 22);
  ED_ZeroPos->SetMinValue(0);
  // Ends at 359 because 360 would name the same direction as 0.
  ED_ZeroPos->SetMaxValue(359);
  Group_Direction = FrameControl<TQuarloGroupBox>(Panel_AngleSetttings, QStringLiteral("Group_Direction"), Margin, 58,
                                                  W - 2 * Margin, 44);
  Group_Direction->setTitle(ResStr(QX_RotationDirection));
  RB_Positiv = FrameControl<TQuarloRadioButton>(Group_Direction, QStringLiteral("RB_Positiv"), 10, 20, 170, 20);
  RB_Positiv->setText(ResStr(QX_Clockwise));
  RB_Negativ = FrameControl<TQuarloRadioButton>(Group_Direction, QStringLiteral("RB_Negativ"), 190, 20, 180, 20);
  RB_Negativ->setText(ResStr(QX_Counterclockwise));
  AdjustToFramePanel();
  // textChanged also answers to setText, so its handler relies on the InSetup test. The clicked
  // signals of the radio buttons answer to a click but not to setChecked.
  QuarloConnect(Edt_ShowName, &QLineEdit::textChanged, this, [this] { Edt_ShowNameChange(); });
  QuarloConnect(ED_DividerCount, &TQuarloSpinEdit::UserChanged, this, [this] { ED_DividerCountChange(); });
  QuarloConnect(ED_ZeroPos, &TQuarloSpinEdit::UserChanged, this, [this] { ED_ZeroPosChange(); });
  QuarloConnect(RB_Positiv, &QRadioButton::clicked, this, [this] { DirectionClick(); });
  QuarloConnect(RB_Negativ, &QRadioButton::clicked, this, [this] { DirectionClick(); });
}

// Gives null when no object is set or it is of another class, so callers test the result before
// using it.
TGClass_AngleParam* TGFRM_AngleParam::AngleParam() const { return QuarloDynCast<TGClass_AngleParam>(FPropQuarlo); }

void TGFRM_AngleParam::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_AngleParam* a = AngleParam();
  // Below a parent of this class the caption row is dropped. The isHidden test lets this happen
  // only once; without it, each further object set on the same frame would push the panels up by
  // another row.
  if (a && a->GetParentClass(kQXChartCircleClassId) && !pan_ShowName->isHidden()) {
    const int h = pan_ShowName->height();
    pan_ShowName->hide();
    // With a row of 32 the two remaining panels move from 32 and 104 to 0 and 72.
    for (QWidget* p : {static_cast<QWidget*>(PNBasic), static_cast<QWidget*>(Panel_AngleSetttings)})
      p->move(p->x(), p->y() - h);
    // The panel shrinks by the same amount, from 210 to 178, before the frame is fitted to it
    // again.
    FramePanel->resize(FramePanel->width(), FramePanel->height() - h);
    AdjustToFramePanel();
  }
}

void TGFRM_AngleParam::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_AngleParam* a = AngleParam();
  if (!a) return;
  // Keeps the setText calls below from running Edt_ShowNameChange, which would write the title
  // back and report a change nobody made.
  const TFrameSetup setup(FInSetup);
  Edt_ShowName->setText(a->Title());
  Edt_Formula->setText(a->Formula());
  // The count is not held by the angle parameter itself but by the simple definition inside its
  // segment definition.
  ED_DividerCount->SetValue(a->GetSegmentDef()->SimpleSegmentDef()->SegmentCount());
  ED_ZeroPos->SetValue(a->ZeroPosition());
  (a->Direction() == rot_negativ ? RB_Negativ : RB_Positiv)->setChecked(true);
}

void TGFRM_AngleParam::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The help picture gets sample values. They are set under the guard, so Edt_ShowNameChange does
  // not take the sample title for an edit.
  const TFrameSetup setup(FInSetup);
  Edt_Formula->setText(QStringLiteral("$WDS:WINDDIR$"));
  Edt_ShowName->setText(QStringLiteral("Wind direction"));
  ED_DividerCount->SetValue(8);
  ED_ZeroPos->SetValue(270);
}

void TGFRM_AngleParam::Edt_ShowNameChange() {
  TGClass_AngleParam* a = AngleParam();
  if (InSetup() || !a) return;
  // Runs on each change of the text, so the title and the name shown for the object follow the
  // typing without a confirm step.
  a->SetTitle(Edt_ShowName->text());
  RefreshClassName();
  PropertyChange(PCC_AngleName);
}

void TGFRM_AngleParam::ED_DividerCountChange() {
  TGClass_AngleParam* a = AngleParam();
  if (InSetup() || !a) return;
  a->GetSegmentDef()->SimpleSegmentDef()->SetSegmentCount(RoundScaled<quint8>(ED_DividerCount->CheckedValue(), 1));
  PropertyChange(PCC_Angle);
}

void TGFRM_AngleParam::ED_ZeroPosChange() {
  TGClass_AngleParam* a = AngleParam();
  if (InSetup() || !a) return;
  a->SetZeroPosition(RoundScaled<quint16>(ED_ZeroPos->CheckedValue(), 1));
  PropertyChange(PCC_Angle);
}

void TGFRM_AngleParam::DirectionClick() {
  TGClass_AngleParam* a = AngleParam();
  if (InSetup() || !a) return;
  // Testing one button is enough, as the two exclude each other within their group box. Both
  // clicks therefore share this handler.
  a->SetDirection(RB_Negativ->isChecked() ? rot_negativ : rot_positiv);
  PropertyChange(PCC_Angle);
}

bool TGFRM_AngleParam::eventFilter(QObject* Watched, QEvent* Event) {
  // The editor is handed to AfterEvent instead of being opened inside the filter, and the focus
  // event still goes on to the base class.
  if (Watched == Edt_Formula && UserFocusIn(Event)) AfterEvent(this, [this] { EditFormula(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_AngleParam::EditFormula() {
  TGClass_AngleParam* a = AngleParam();
  if (InSetup() || !a) return;
  // The editor works on this copy, so a cancelled dialog leaves the object as it was and reports
  // no change.
  QString formula = a->Formula();
  if (EditMakroFormula(a, 1, ResStrColon(QX_Parameter) + u' ' + a->GetUserClassName(), tedmt_formel, formula,
                       GetCenterPos())) {
    {
      const TFrameSetup setup(FInSetup);
      Edt_Formula->setText(formula);
    }
    // No handler listens to the text of Edt_Formula, so the new formula has to be stored here
    // explicitly.
    a->SetFormula(Edt_Formula->text());
    PropertyChange(PCC_Angle);
  }
  // Runs after a cancel too. Focus leaves the field, so the next time the user enters it the
  // editor can open again.
  SetFocusToTreeView();
}

// --- the favoured layout ----------------------------------------------------------------------

QString FavouredLayoutFileWithRoot(const QString& FileName, const QString& ProgramDataFolder) {
  QString folder = ProgramDataFolder;
  while (!folder.isEmpty() && IsSeparator(folder.back())) folder.chop(1);
  // An empty folder is ruled out first, because every name starts with an empty string and would
  // get the placeholder. Case is ignored in the comparison.
  if (folder.isEmpty() || !FileName.startsWith(folder, Qt::CaseInsensitive)) return FileName;
  // The match must end at a whole folder name. With the folder C:\Data, the file C:\Database\a.qlo
  // also starts with it, but the next character is b, so the name is returned unchanged.
  if (FileName.size() > folder.size() && !IsSeparator(FileName[folder.size()])) return FileName;
  // The rest keeps its leading separator: C:\Data\a.qlo with the folder C:\Data becomes
  // $%QUARLOROOT$\a.qlo. A name equal to the folder becomes the placeholder alone.
  return QStringLiteral("$%QUARLOROOT$") + FileName.mid(folder.size());
}

TGFRM_FavouredLayout::TGFRM_FavouredLayout(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 96);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"),
                   ResStr(QX_Layout) + QStringLiteral(" / ") + ResStrColon(QX_LayoutList), Margin, 10);
  const int x = 150;
  EDFile = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDFile"), x, 6, W - x - Margin, 22);
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStr(QX_Layout) + QStringLiteral(" / ") + ResStrColon(QX_Report),
                   Margin, 40);
  EDName = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDName"), x, 36, W - x - Margin, 22);
  CBStart = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBStart"), x, 68, W - x - Margin, 20);
  CBStart->setText(ResStr(QX_StartLayout));
  AdjustToFramePanel();
  EDFile->OnButtonClick = [this](QWidget*) { EDFileButtonClick(); };
  EDName->OnButtonClick = [this](QWidget*) { EDNameButtonClick(); };
  // Both text fields can be typed in as well as filled by their buttons. The buttons only set the
  // text and leave the storing to these handlers.
  QuarloConnect(EDFile, &QLineEdit::textChanged, this, [this] { EDFileChange(); });
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  QuarloConnect(CBStart, &QCheckBox::clicked, this, [this] { CBStartClick(); });
}

TGClass_FavouredLayout* TGFRM_FavouredLayout::Favoured() const {
  return QuarloDynCast<TGClass_FavouredLayout>(FPropQuarlo);
}

void TGFRM_FavouredLayout::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (TGClass_FavouredLayout* f = Favoured()) {
    // Without the guard, loading the file would run EDFileChange and loading the name
    // EDNameChange, each storing its value again.
    const TFrameSetup setup(FInSetup);
    EDFile->setText(f->FavLayoutFile());
    EDName->setText(f->FavLayoutName());
    CBStart->setChecked(f->IsStartLayout());
  }
  // Stands outside the test so that the name field is also disabled when there is no favoured
  // layout.
  UpdateNameEnabling();
}

void TGFRM_FavouredLayout::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDFile->setText(ResStr(QX_BoreholeLogName) + QStringLiteral(".qlo"));
}

// Only a layout list holds several entries to choose from by name, so the name field is enabled
// for names ending in .QLL in any case: logs.qll enables it, logs.qlo does not. The file name is
// read from the object, not from the field, so it must be stored before this is called.
void TGFRM_FavouredLayout::UpdateNameEnabling() {
  TGClass_FavouredLayout* f = Favoured();
  const bool list = f && f->FavLayoutFile().endsWith(QStringLiteral(".QLL"), Qt::CaseInsensitive);
  LB2->setEnabled(list);
  EDName->setEnabled(list);
}

void TGFRM_FavouredLayout::EDFileButtonClick() {
  if (InSetup() || !Favoured()) return;
  QString file = Favoured()->FavLayoutFile();
  if (!OpenFileDialog(ResStr(QX_QuarloFiles), file, QStringLiteral("Graphics"))) return;
  // Without a configuration the folder stays empty, and FavouredLayoutFileWithRoot then returns
  // the picked name unchanged.
  const QString folder = QuarloConfig() && QuarloConfig()->ConfigSystem()
                             ? QuarloConfig()->ConfigSystem()->GetProgramDataFolder()
                             : QString();
  // Deliberately set without a setup guard: the text change runs EDFileChange, which stores the
  // file. Under a guard the choice would show but not be saved.
  EDFile->setText(FavouredLayoutFileWithRoot(file, folder));
  // The name chose an entry of the former file, so it is cleared, and through EDNameChange in the
  // object too. This happens even if the same file is picked again.
  EDName->setText(QString());
  UpdateNameEnabling();
}

void TGFRM_FavouredLayout::EDFileChange() {
  TGClass_FavouredLayout* f = Favoured();
  if (InSetup() || !f) return;
  // Blanks at both ends are removed from the stored name only. The store comes before
  // UpdateNameEnabling, which reads the ending from the object.
  f->SetFavLayoutFile(Trim(EDFile->text()));
  RefreshClassNameImage();
  UpdateNameEnabling();
}

void TGFRM_FavouredLayout::EDNameButtonClick() {
  TGClass_FavouredLayout* f = Favoured();
  if (InSetup() || !f) return;
  // The dialog edits this copy. When it is accepted, setting the field runs EDNameChange, which
  // trims and stores the name.
  QString name = f->FavLayoutName();
  if (EditMakroWithLabel(f, 2, f->GetUserClassName(),
                         ResStr(QX_AvailableLayouts) + QStringLiteral(" / ") + ResStrColon(QX_AvailableReports),
                         tedmt_formelparam, name, GetCenterPos()))
    EDName->setText(name);
}

void TGFRM_FavouredLayout::EDNameChange() {
  TGClass_FavouredLayout* f = Favoured();
  if (InSetup() || !f) return;
  f->SetFavLayoutName(Trim(EDName->text()));
  RefreshClassNameImage();
}

void TGFRM_FavouredLayout::CBStartClick() {
  TGClass_FavouredLayout* f = Favoured();
  if (InSetup() || !f) return;
  // Driven by the user's click alone; setChecked in SetupEdits does not fire clicked.
  f->SetIsStartLayout(CBStart->isChecked());
}

// --- the graphic description ------------------------------------------------------------------

namespace {
// Texts and change codes for the frames from here on, kept apart from the first block, which
// serves the angle and favoured layout frames.
constexpr quint16 QX_FileDescription = 1724, QX_Comment = 2778, QX_SavedPreview = 3577, QX_CreatePreview = 3581,
                  QX_NoPreview = 3578, QX_UseCreatePreview = 3604;
// PCC_GraphicConfig is shared: comments, the stored preview and the name of a snippet all report
// it.
constexpr quint16 PCC_GraphicName = 295, PCC_GraphicConfig = 293, PCC_Snippet = 300, PCC_SnippetLayer = 271;
constexpr quint16 QX_Name = 1087, QX_LayoutName = 5921, QX_Options = 1367, QX_UseSnippet = 2000,
                  QX_FrameQueries = 2058, QX_Foreground = 1285, QX_FitToPage = 1147, QX_Information = 5855,
                  QX_SaveFirst = 2001, QX_LayoutSnippets = 1992, QX_LayoutFilter = 1407;
constexpr quint16 QX_Visible = 5938, QX_Screen = 2023, QX_Printer = 2024, QX_QuickSetting = 3623;
}  // namespace

TGFRM_Graphic::TGFRM_Graphic(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 300);
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_FileDescription), Margin, 8);
  EDName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDName"), Margin, 26, W - 2 * Margin, 22);
  LBComments = FrameLabel(FramePanel, QStringLiteral("LBComments"), ResStrColon(QX_Comment), Margin, 56);
  EDComments = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("EDComments"), Margin, 74, W - 2 * Margin, 60);
  LBThumb = FrameLabel(FramePanel, QStringLiteral("LBThumb"), ResStrColon(QX_SavedPreview), Margin, 142);
  ThumbImage = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("ThumbImage"), Margin, 160, 160, 120);
  ThumbImage->setScaledContents(true);
  // Picture and hint exclude each other; ShowThumb decides which one is seen once a graphic is
  // loaded.
  ThumbImage->hide();
  LBHint = FrameLabel(FramePanel, QStringLiteral("LBHint"),
                      ResStr(QX_NoPreview) + u' ' + ResStr(QX_UseCreatePreview), Margin, 160);
  LBHint->setWordWrap(true);
  // Sets the width of 384 that the height calculation further down depends on.
  LBHint->setGeometry(Margin, 160, W - 2 * Margin, 40);
  BTThumb = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTThumb"), 180, 160, W - 180 - Margin, 26);
  BTThumb->setText(ResStr(QX_CreatePreview));
  // Moves the hint below the button, which covers 160 to 186, so the two do not overlap.
  LBHint->move(Margin, 192);
  // The height follows from the wrapped text at the current width but is at least 40, so a longer
  // translation is not cut off.
  LBHint->resize(LBHint->width(), std::max(40, LBHint->heightForWidth(LBHint->width())));  // every line of the German
  AdjustToFramePanel();
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  QuarloConnect(EDComments, &QPlainTextEdit::textChanged, this, [this] { EDCommentsChange(); });
  QuarloConnect(BTThumb, &QPushButton::clicked, this, [this] { BTThumbClick(); });
}

TGClass_Graphic* TGFRM_Graphic::Graphic() const { return QuarloDynCast<TGClass_Graphic>(FPropQuarlo); }

// Switches between the preview picture and the hint that there is none. The picture is fetched
// from the graphic only when one is to be shown, so the caller must know that it exists or has
// just been made.
void TGFRM_Graphic::ShowThumb(bool HasThumb) {
  TGClass_Graphic* g = Graphic();
  if (HasThumb && g) ThumbImage->setPixmap(QPixmap::fromImage(g->QView_ThumbNeeded()));
  ThumbImage->setVisible(HasThumb);
  LBHint->setVisible(!HasThumb);
}

void TGFRM_Graphic::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_Graphic* g = Graphic();
  if (!g) return;
  // Needed for both fields, as setText and setPlainText fire textChanged and would otherwise write
  // the loaded values back as edits.
  const TFrameSetup setup(FInSetup);
  EDName->setText(g->Description());
  EDComments->setPlainText(g->GetQVConfig()->Comments());
  ShowThumb(g->QView_HasStoredThumbNeeded());
}

void TGFRM_Graphic::EDNameChange() {
  TGClass_Graphic* g = Graphic();
  if (InSetup() || !g) return;
  // Only trailing blanks are cut, and only from the stored text. After typing "Log " the graphic
  // holds "Log", while the field is not rewritten here and the next word can follow.
  g->SetDescription(TrimRight(EDName->text()));
  RefreshClassName();
  PropertyChange(PCC_GraphicName);
}

void TGFRM_Graphic::EDCommentsChange() {
  TGClass_Graphic* g = Graphic();
  if (InSetup() || !g) return;
  g->GetQVConfig()->SetComments(EDComments->toPlainText());
  PropertyChange(PCC_GraphicConfig);
}

void TGFRM_Graphic::BTThumbClick() {
  TGClass_Graphic* g = Graphic();
  if (!g) return;
  // The preview must be made before ShowThumb, which reads the picture back from the graphic.
  g->QView_MakeStoredThumb();
  ShowThumb(true);
  PropertyChange(PCC_GraphicConfig);
}

// --- layout snippets --------------------------------------------------------------------------

TGClass_Layer* SnippetDocumentLayer(TGClass_EmbeddedLayout* Snippet) {
  // A null snippet is accepted, so callers can pass the result of ParentAs without testing it. A
  // snippet outside a graphic gives null as well.
  auto* graphic = Snippet ? ParentAs<TGClass_Graphic>(Snippet) : nullptr;
  // The layer is looked up by the number the snippet currently holds, and callers must be ready
  // for null.
  return graphic ? graphic->GetGraphicLayers()->GetLayers()->ByNumber(Snippet->CurrentLayerID) : nullptr;
}

TGFRM_EmbeddedLayout::TGFRM_EmbeddedLayout(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 250);
  const int x = 130;
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_Name), Margin, 10);
  EDName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDName"), x, 6, W - x - Margin, 22);
  LBFile = FrameLabel(FramePanel, QStringLiteral("LBFile"), ResStrColon(QX_LayoutName), Margin, 40);
  EDFile = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDFile"), x, 36, W - x - Margin, 22);
  LBOptions = FrameLabel(FramePanel, QStringLiteral("LBOptions"), ResStrColon(QX_Options), Margin, 70);
  CBActive = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBActive"), x, 68, W - x - Margin, 20);
  CBActive->setText(ResStr(QX_UseSnippet));
  CBQueries = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBQueries"), x, 90, W - x - Margin, 20);
  CBQueries->setText(ResStr(QX_FrameQueries));
  CBForeground = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBForeground"), x, 112, W - x - Margin, 20);
  CBForeground->setText(ResStr(QX_Foreground));
  CBFit = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBFit"), x, 134, W - x - Margin, 20);
  CBFit->setText(ResStr(QX_FitToPage));
  LBInfo = FrameLabel(FramePanel, QStringLiteral("LBInfo"), ResStrColon(QX_Information), Margin, 166);
  MeInfo = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("MeInfo"), x, 162, W - x - Margin, 80);
  MeInfo->setReadOnly(true);
  AdjustToFramePanel();
  EDFile->OnButtonClick = [this](QWidget*) { EDFileButtonClick(); };
  // The file comes from the file dialog only.
  EDFile->setReadOnly(true);
  // As with the formula of the angle parameter, entering the read-only field opens its dialog,
  // here the one for the layout file.
  EDFile->installEventFilter(this);
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  // The number is the property index that OptionClick hands to SetPVBoolean. Each must match the
  // property its box is loaded from in SetupEdits, here IsActive; a swapped number would store the
  // tick in another option.
  QuarloConnect(CBActive, &QCheckBox::clicked, this, [this] { OptionClick(2, CBActive); });
  QuarloConnect(CBQueries, &QCheckBox::clicked, this, [this] { OptionClick(8, CBQueries); });
  QuarloConnect(CBForeground, &QCheckBox::clicked, this, [this] { OptionClick(3, CBForeground); });
  QuarloConnect(CBFit, &QCheckBox::clicked, this, [this] { OptionClick(4, CBFit); });
}

TGClass_EmbeddedLayout* TGFRM_EmbeddedLayout::Snippet() const {
  return QuarloDynCast<TGClass_EmbeddedLayout>(FPropQuarlo);
}

void TGFRM_EmbeddedLayout::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Kept for the test in EDFileButtonClick whether the graphic has a file name yet. It is set anew
  // with each object, and to null without one, so it does not point to the graphic of an earlier
  // snippet.
  ParentGraphic = AProperty ? ParentAs<TGClass_Graphic>(AProperty) : nullptr;
}

void TGFRM_EmbeddedLayout::RefreshPropertyFrameData(int Param) {
  TQ3PropertyFrame::RefreshPropertyFrameData(Param);
  // This refresh reloads only the message and the image; name, file and options stay as they are
  // in the controls.
  if (Param == 11 && Snippet()) {
    const TFrameSetup setup(FInSetup);
    MeInfo->setPlainText(Snippet()->CurrentMessage);
    RefreshClassImage();
  }
}

void TGFRM_EmbeddedLayout::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EmbeddedLayout* s = Snippet();
  if (!s) return;
  // Covers EDName above all: its handler would not only store the name but also rename the
  // document layer and report a change.
  const TFrameSetup setup(FInSetup);
  EDName->setText(s->Name());
  EDFile->setText(s->LayoutFileName());
  // The field shows the file name as stored, and the tooltip shows where it resolves to.
  EDFile->setToolTip(s->GetAbsoluteLayoutFileName());
  CBActive->setChecked(s->IsActive());
  CBQueries->setChecked(s->AddFrameQueries());
  CBForeground->setChecked(s->ForeGround());
  CBFit->setChecked(s->FitToDestination());
  MeInfo->setPlainText(s->CurrentMessage);
}

void TGFRM_EmbeddedLayout::EDNameChange() {
  TGClass_EmbeddedLayout* s = Snippet();
  if (InSetup() || !s) return;
  s->SetName(TrimRight(EDName->text()));
  // The layer takes the snippet's user class name, not the typed text, and it is read after the
  // new name has been stored. A snippet without a layer just keeps its own name.
  if (TGClass_Layer* layer = SnippetDocumentLayer(s)) layer->SetName(s->GetUserClassName());
  RefreshClassName();
  PropertyChange(PCC_GraphicConfig);
}

bool TGFRM_EmbeddedLayout::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == EDFile && UserFocusIn(Event)) AfterEvent(this, [this] { EDFileButtonClick(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_EmbeddedLayout::EDFileButtonClick() {
  TGClass_EmbeddedLayout* s = Snippet();
  if (InSetup() || !s) return;
  // The layout file is stored relative, so a graphic that has no file name yet must be saved
  // first. Without a parent graphic this test is passed over.
  if (ParentGraphic && ParentGraphic->GetClassFileName().isEmpty()) {
    ShowMessageRes(QX_SaveFirst, QX_LayoutSnippets, mtInformation);
    return;
  }
  // The dialog starts from the stored name and changes only this copy, so a cancel leaves the
  // snippet untouched.
  QString file = s->LayoutFileName();
  if (OpenFileDialog(ResStr(QX_LayoutFilter), file, QString())) {
    const QString relative = s->GetRelativeLayoutFileName(file);
    {
      const TFrameSetup setup(FInSetup);
      EDFile->setText(relative);
    }
    // Unlike in the favoured layout frame, no handler listens to EDFile, so the name is stored
    // directly. The tooltip follows afterwards because it is worked out from the stored name.
    s->SetLayoutFileName(relative);
    EDFile->setToolTip(s->GetAbsoluteLayoutFileName());
    RefreshClassName();
    PropertyChange(PCC_Snippet);
  }
  SetFocusToTreeView();
}

void TGFRM_EmbeddedLayout::OptionClick(int Property, TQuarloCheckBox* Box) {
  TGClass_EmbeddedLayout* s = Snippet();
  if (InSetup() || !s) return;
  // One handler serves the four option boxes; the index and the box come from the lambda bound to
  // each of them.
  s->SetPVBoolean(Property, Box->isChecked());
  PropertyChange(PCC_Snippet);
}

TGFRM_EmbeddedLayoutLayer::TGFRM_EmbeddedLayoutLayer(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 100);
  int y = 6;
  // The order of the rows gives each box its flag number, which FlagClick uses in its switch.
  // Moving a row without its case would tie a box to another setting.
  const std::pair<TQuarloCheckBox**, std::pair<const char*, quint16>> boxes[] = {
      {&CBVisible, {"CBVisible", QX_Visible}},
      {&CBScreen, {"CBScreen", QX_Screen}},
      {&CBPrinter, {"CBPrinter", QX_Printer}},
      {&CBQV, {"CBQV", QX_QuickSetting}}};
  int flag = 0;
  for (const auto& [box, text] : boxes) {
    *box = FrameControl<TQuarloCheckBox>(FramePanel, QString::fromLatin1(text.first), Margin, y, W - 2 * Margin, 20);
    (*box)->setText(ResStr(text.second));
    // flag is captured by value, so each box keeps the number of its own pass. A reference would
    // see the counter move on and would dangle once the constructor ends.
    QuarloConnect(*box, &QCheckBox::clicked, this, [this, flag] { FlagClick(flag); });
    // The boxes stand at 6, 28, 50 and 72; the last one ends at 92, within the panel height of
    // 100.
    y += 22;
    ++flag;
  }
  AdjustToFramePanel();
}

void TGFRM_EmbeddedLayoutLayer::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  auto* l = QuarloDynCast<TGClass_EmbeddedLayoutLayer>(FPropQuarlo);
  if (!l) return;
  const TFrameSetup setup(FInSetup);
  CBVisible->setChecked(l->LayerVisible());
  CBScreen->setChecked(l->LayerScreen());
  CBPrinter->setChecked(l->LayerPrinter());
  CBQV->setChecked(l->LayerQuickSetting());
}

void TGFRM_EmbeddedLayoutLayer::FlagClick(int Flag) {
  auto* l = QuarloDynCast<TGClass_EmbeddedLayoutLayer>(FPropQuarlo);
  if (InSetup() || !l) return;
  // May be null, for instance when the snippet has no parent graphic. The setting is then stored
  // in the snippet layer alone.
  TGClass_Layer* layer = SnippetDocumentLayer(ParentAs<TGClass_EmbeddedLayout>(l));
  switch (Flag) {
    case 0:
      l->SetLayerVisible(CBVisible->isChecked());
      if (layer) layer->SetVisible(l->LayerVisible());
      break;
    case 1:
      l->SetLayerScreen(CBScreen->isChecked());
      // The document layer keeps the opposite sense: a ticked box sets LayerScreen to true and
      // therefore NoScreen to false. The printer case below is reversed in the same way, while
      // visibility and quick setting are passed on as they are.
      if (layer) layer->SetNoScreen(!l->LayerScreen());
      break;
    case 2:
      l->SetLayerPrinter(CBPrinter->isChecked());
      if (layer) layer->SetNoPrinter(!l->LayerPrinter());
      break;
    // Takes flag 3, the last row of the table in the constructor.
    default:
      l->SetLayerQuickSetting(CBQV->isChecked());
      if (layer) layer->SetQuickSetting(l->LayerQuickSetting());
      break;
  }
  // Reported once at the end, when the snippet layer and the document layer already agree.
  PropertyChange(PCC_SnippetLayer);
}
