/*
 * Builds the property frames for the samples drawn in a graphic element: where they come from,
 * graphic or table drawing, the look of the boxes, the text beside them and its macro. Three of
 * the frames look up the loaded object in SetPropertyClassObject; SetupEdits then fills the
 * controls under a TFrameSetup guard. Handlers return during setup or without an object, otherwise
 * they store the value and report it with PropertyChange. The functions and the
 * TMultiObjectControls members outside the unnamed namespace convert macro line breaks, fill and
 * read the lists of standards, and run the object number controls of a multi-object frame.
 */
#include "frames/elements/FRM_SampleFrames.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QPainter>
#include <QPixmap>

#include "base/Quarlo.Text.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "base/Quarlo.ScaledRound.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_SedimentSample = 3185, QX_SampleTypes = 1171, QX_InField = 3231, QX_Include = 2723,
                  QX_Exclude = 2724, QX_IntervalBoundaries = 6223, QX_IntervalStart = 6221, QX_IntervalEnd = 6225,
                  QX_MultiObjectFrame = 2998, QX_ObjectNumber = 3374, QX_Graphically = 3128, QX_Tabular = 3129,
                  QX_ScaleWidth = 1402, QX_ShowText = 1129, QX_SampleData = 1210, QX_Overlapping = 1403,
                  QX_Standard = 1128, QX_Alignment = 1168, QX_Top = 1020, QX_Centre = 1018, QX_Bottom = 1021,
                  QX_Type = 1071, QX_StandardType = 3238, QX_User = 1163, QX_Build = 3138, QX_TextMacro = 1941,
                  QX_Current = 3134, QX_Automatic = 1038, QX_FromField = 5873, QX_Presentation = 1127,
                  QX_DrawColor = 1125, QX_DrawTag = 1207, QX_DrawInterval = 1211, QX_ShowInLegend = 1811,
                  QX_Box = 1208, QX_Width = 1050, QX_Height = 1051, QX_Interval = 1209, QX_SymbolPosition = 4707;
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202, PCC_Pictures = 203;
// Table number passed for the field names of the samples; the chart data source frame uses the
// same number for its samples source.
constexpr int kSampleRegisterTable = 9;
// Pixels. Edits start at EditX and take W - EditX - Margin = 252, which leaves one margin at the
// right edge.
constexpr int W = 420, Margin = 8, EditX = 160;

// The location behind a data object of an element (a loaded object or the object itself).
TGClass_QuarloObject* LocationOf(TG_Quarlo* DataObject) {
  // A loaded object is unwrapped first; an object of neither kind gives null, which SampleFields
  // turns into an empty result.
  if (auto* loaded = QuarloDynCast<TGClass_LoadedQuarloObject>(DataObject)) return loaded->LoadedObject;
  return QuarloDynCast<TGClass_QuarloObject>(DataObject);
}

// Passes null through, as LoadedObjectOf does, so the two can be nested without a test in between.
TGClass_GraphicElementar* ElementOf(TG_Quarlo* Object) {
  return Object ? QuarloDynCast<TGClass_GraphicElementar>(Object->GetParentGraphicElementar()) : nullptr;
}

TG_Quarlo* LoadedObjectOf(TGClass_GraphicElementar* Element, qint32 Index) {
  return Element ? Element->DATA_GetObject(Index) : nullptr;
}

// The field names of the loaded object's sample table; the default sample-type field name.
QString SampleFields(TG_Quarlo* Loaded, QStringList& Names, quint32 Options, int StartField) {
  // Names is filled through the reference and the default field is the return value. Without a
  // location Names stays untouched and the default is empty, so callers pass in a fresh list.
  // Options is a bit mask put together with LtoBit.
  TGClass_QuarloObject* location = LocationOf(Loaded);
  return location ? location->TABLES_GetINVTabFieldNames(kSampleRegisterTable, Names, Options, StartField) : QString();
}

// A picture of the drawing type: sample boxes along a column, or the rows of a table.
QPixmap DrawTypePicture(bool Table) {
  // The size matches the 64 by 48 image controls of the drawing type frame.
  QPixmap p(64, 48);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setPen(Qt::black);
  g.drawLine(8, 2, 8, 46);
  if (Table) {
    // Lines at y = 6, 18, 30 and 42 make three rows; the verticals run from 6 to 42 to close them.
    for (int y = 6; y <= 42; y += 12) g.drawLine(8, y, 60, y);
    g.drawLine(30, 6, 30, 42);
    g.drawLine(60, 6, 60, 42);
  } else {
    g.setBrush(QColor(70, 130, 180));
    for (int y : {6, 22, 36}) g.drawRect(14, y, 14, 8);
    g.setBrush(Qt::NoBrush);
    // Each line starts at the right edge of its box, 14 + 14 = 28, and at half its height: the box
    // at 6 is 8 high, so its line is at 10.
    for (int y : {10, 26, 40}) g.drawLine(28, y, 50, y);
  }
  return p;
}

}  // namespace

QString MacroToMemo(const QString& Stored) {
  // CR LF is folded before the lone CR is replaced, otherwise a pair would show as two breaks: "a
  // CR LF b CR c" becomes "a LF b LF c". The copy is needed because replace works in place.
  // MacroTextForMemo of the chart frames gives CR LF instead.
  return QString(Stored).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

// Cuts blanks, tabs, line breaks and other characters up to the code of the blank from the end,
// then stores each break as one CR: "a LF b LF" becomes "a CR b". A no-break space lies above that
// limit and stays, unlike in the chart frames, which test with isSpace.
QString MemoToMacro(QString MemoText) {
  while (!MemoText.isEmpty() && MemoText.back().unicode() <= u' ') MemoText.chop(1);
  return MemoText.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(u'\n', u'\r');
}

void FillTranslationStandards(QComboBox* List) {
  List->clear();
  // Id 0 stands for the automatic choice. It is added before the sorted names, so it is at index
  // 0, which ChosenStandardWithLibraries relies on. If there are no translation types it remains
  // the only entry.
  List->addItem(u'(' + ResStr(QX_Automatic) + u')', 0);
  TGClass_TranslationTypes* types = TranslationTypesInstance();
  if (!types) return;
  TStringList names;
  types->GetTypeNamesAuto(names);
  QList<QPair<QString, int>> items;
  // Names without an attached type object are skipped, as they have no id to store.
  for (int i = 0; i < names.Count(); ++i)
    if (auto* t = static_cast<TGClass_TranslationType*>(names.Objects(i))) items.append({names[i], int(t->TranslationID())});
  // Sorted by the rules of the user's locale; types with equal names keep the order in which they
  // were delivered.
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& A, const auto& B) { return A.first.localeAwareCompare(B.first) < 0; });
  // Id 0 is reserved for the automatic entry, and an id enters the list once, under the name that
  // sorts first: with (B, 2) and (A, 2) only A is listed. findData therefore leads to a single
  // entry.
  for (const auto& [name, id] : items)
    if (id != 0 && List->findData(id) < 0) List->addItem(name, id);
}

// Creates the controls as children of Parent, which owns them; the returned struct only carries
// the pointers.
TMultiObjectControls TMultiObjectControls::Make(QWidget* Parent, int Y, int Width, int EditX) {
  TMultiObjectControls c;
  c.Group = FrameControl<TQuarloGroupBox>(Parent, QStringLiteral("GBMultiFrame"), Margin, Y, Width, 58);
  c.Group->setTitle(ResStr(QX_MultiObjectFrame));
  c.Label = FrameLabel(c.Group, QStringLiteral("LBIndex"), ResStrColon(QX_ObjectNumber), 10, 28);
  // The position is relative to the group box, which itself starts at Margin. With EditX = 160 the
  // edit sits at 152 inside the group and so lines up with the edits at 160 on the panel.
  c.Index = FrameControl<TQuarloSpinEdit>(c.Group, QStringLiteral("EDIndex"), EditX - Margin, 24, 80, 22);
  c.Index->SetMinValue(1);
  // Stays within the quint16 in which the number is stored.
  c.Index->SetMaxValue(65000);
  c.Index->SetIncrement(1);
  return c;
}

// The number is shown even if the element is not part of a multi-object frame, but then the
// controls are disabled. A null element disables them too.
void TMultiObjectControls::Show(TGClass_GraphicElementar* Element, quint16 Number) const {
  Index->SetValue(Number);
  ShowHint(Element, Number);
  const bool multi = Element && Element->INFO_IsPartOfMFrame();
  for (QWidget* w : {static_cast<QWidget*>(Group), static_cast<QWidget*>(Label), static_cast<QWidget*>(Index)})
    w->setEnabled(multi);
}

void TMultiObjectControls::ShowHint(TGClass_GraphicElementar* Element, quint16 Number) const {
  // An empty text without an element also removes the hint of the element shown before.
  const QString hint = Element ? Element->DATA_GetFrameObjectNameHint(Number) : QString();
  Index->setToolTip(hint);
  Group->setToolTip(hint);
}

void ShowStandard(QComboBox* List, quint8 Stored) {
  FillTranslationStandards(List);
  // An id that is not in the list gives index -1, so nothing is selected. The handlers that store
  // a standard test for a negative index and leave the stored id alone.
  List->setCurrentIndex(List->findData(int(Stored)));
}

// Call it after ShowStandard or after a choice, because the name is looked up in the filled list.
// The label is created empty, so it has to be resized to each new text.
void ShowCurrentStandard(TQuarloLabel* Label, const QComboBox* List, quint8 Stored, TG_Quarlo* LoadedObject) {
  Label->setText(CurrentStandardText(List, Stored, LoadedObject));
  Label->adjustSize();
}

int ChosenStandardWithLibraries(QComboBox* List) {
  // Without a selection the data is invalid and toInt gives 0, the automatic choice, for which no
  // library is loaded here.
  const int id = List->currentData().toInt();
  if (id == 0) return 0;
  try {
    // Loads the sign and symbol tables of the chosen standard ahead of its use. A missing type
    // list or registry is passed over and the id is still returned.
    if (const TGClass_TranslationTypes* types = TranslationTypesInstance()) {
      if (TSGN_SgnReg* signs = SignRegistry()) signs->LoadSignLib(types->GetSignTable(id), true);
      if (TSGN_SymReg* symbols = SymbolRegistry()) symbols->LoadSymbolLib(types->GetSymbTable(id), true);
    }
  } catch (...) {
    // If loading fails, the list goes back to the automatic entry with its signals blocked, so no
    // handler takes that for a choice. Throwing again keeps CBL_TRCChange from storing the id.
    const QSignalBlocker quiet(List);
    List->setCurrentIndex(0);
    throw;
  }
  return id;
}

QString CurrentStandardText(const QComboBox* List, quint8 Stored, TG_Quarlo* LoadedObject) {
  if (Stored != 0 || !LoadedObject) return {};
  // Under the automatic choice the loaded object's language id decides which standard is named. An
  // id that the list does not hold gives an empty text, as does a fixed standard or a missing
  // object.
  const int index = List->findData(int(LoadedObject->GetLanguageID()));
  return index < 0 ? QString() : ResStrColon(QX_Current) + QStringLiteral("  ") + List->itemText(index);
}

// --- the data source -----------------------------------------------------------------------------------

TGFRM_SampleSourceOptions::TGFRM_SampleSourceOptions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 262);
  const int ew = W - EditX - Margin;
  LBSed = FrameLabel(FramePanel, QStringLiteral("LBSed"), ResStrColon(QX_SedimentSample), Margin, 8);
  // One font, taken from the first heading, serves both headings of the panel so that they look
  // alike.
  QFont underlined = LBSed->font();
  underlined.setUnderline(true);
  LBSed->setFont(underlined);
  LBArt = FrameLabel(FramePanel, QStringLiteral("LBArt"), ResStrColon(QX_SampleTypes), Margin, 33);
  EDArten = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDArten"), EditX, 30, ew, 22);
  EDArten->setMaxLength(255);
  LBField = FrameLabel(FramePanel, QStringLiteral("LBField"), ResStrColon(QX_InField), Margin, 59);
  CBFields = FrameControl<TQuarloCBDropDown>(FramePanel, QStringLiteral("CBFields"), EditX, 56, ew, 22);
  RBInc = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBInc"), EditX, 82, 110, 20);
  RBInc->setText(ResStr(QX_Include));
  RBEx = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBEx"), EditX + 120, 82, 110, 20);
  RBEx->setText(ResStr(QX_Exclude));
  LBSam = FrameLabel(FramePanel, QStringLiteral("LBSam"), ResStrColon(QX_IntervalBoundaries), Margin, 112);
  LBSam->setFont(underlined);
  LBSamBeg = FrameLabel(FramePanel, QStringLiteral("LBSamBeg"), ResStrColon(QX_IntervalStart), Margin, 137);
  CBSampleBeg = FrameControl<TQuarloCBDropDown>(FramePanel, QStringLiteral("CBSampleBeg"), EditX, 134, ew, 22);
  LBSamEnd = FrameLabel(FramePanel, QStringLiteral("LBSamEnd"), ResStrColon(QX_IntervalEnd), Margin, 163);
  CBSampleEnd = FrameControl<TQuarloCBDropDown>(FramePanel, QStringLiteral("CBSampleEnd"), EditX, 160, ew, 22);
  // The pointers are copied into the frame's own members; SetupEdits and SetObjektHint put the
  // struct together again from them when they need its methods.
  const TMultiObjectControls multi = TMultiObjectControls::Make(FramePanel, 194, W - 2 * Margin, EditX);
  GBMultiFrame = multi.Group;
  LBIndex = multi.Label;
  EDIndex = multi.Index;
  AdjustToFramePanel();

  QuarloConnect(EDArten, &QLineEdit::textChanged, this, [this] {
    // textChanged and currentTextChanged also fire while SetupEdits clears and fills the controls.
    // Without this test the half-filled state would be stored over the real values.
    if (InSetup() || !Options()) return;
    Options()->SetProbenarten(EDArten->text());
    PropertyChange(PCC_Pictures);
  });
  QuarloConnect(CBFields, &QComboBox::currentTextChanged, this, [this] {
    if (InSetup() || !Options()) return;
    const QString text = CBFields->currentText();
    // The default field is stored as an empty name, whatever the letter case, so the samples
    // follow the object's default: with the default "Kind", "kind" stores an empty name and "Code"
    // stores "Code".
    Options()->SetProbenartenField(text.compare(DefPrbSignField, Qt::CaseInsensitive) == 0 ? QString() : text);
    PropertyChange(PCC_Pictures);
  });
  for (TQuarloRadioButton* rb : {RBInc, RBEx})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] {
      if (InSetup() || !Options()) return;
      Options()->SetProbenartenExl(RBEx->isChecked());
      PropertyChange(PCC_Pictures);
    });
  QuarloConnect(CBSampleBeg, &QComboBox::currentTextChanged, this, [this] {
    if (InSetup() || !Options()) return;
    // The boundary fields have no default to compare with; the text is stored as it is shown, even
    // when it is empty.
    Options()->SetSampleBeginField(CBSampleBeg->currentText());
    PropertyChange(PCC_Pictures);
  });
  QuarloConnect(CBSampleEnd, &QComboBox::currentTextChanged, this, [this] {
    if (InSetup() || !Options()) return;
    Options()->SetSampleEndField(CBSampleEnd->currentText());
    PropertyChange(PCC_Pictures);
  });
  QuarloConnect(EDIndex, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Options()) return;
    // Stored before the hint is refreshed, because SetObjektHint reads the number back from the
    // options.
    Options()->SetMFrameObjIndex(quint16(EDIndex->CheckedIntValue()));
    SetObjektHint();
    PropertyChange(PCC_Pictures);
  });
}

TGClass_SampleSourceOptions* TGFRM_SampleSourceOptions::Options() const {
  return QuarloDynCast<TGClass_SampleSourceOptions>(FPropQuarlo);
}

void TGFRM_SampleSourceOptions::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  GraphicElementar = ElementOf(AProperty);
  // The field lists are taken from object 0, whatever object number is set in EDIndex.
  CurrentObject = LoadedObjectOf(GraphicElementar, 0);
}

void TGFRM_SampleSourceOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SampleSourceOptions* o = Options();
  if (!o) return;
  const TFrameSetup setup(FInSetup);
  QStringList names, numbers;
  DefPrbSignField = SampleFields(CurrentObject, names, LtoBit(lbtvo_FieldNames), 5);
  // The interval boundaries are read from numbers, so their two lists offer number fields only.
  // The default name returned by this call is not needed.
  SampleFields(CurrentObject, numbers, LtoBit(lbtvo_NumberFieldsOnly) | LtoBit(lbtvo_FieldNames), 3);
  CBFields->clear();
  CBFields->addItems(names);
  // The lists are filled before a text is set. An empty stored name is shown as the name of the
  // default field.
  CBFields->setCurrentText(o->ProbenartenField().isEmpty() ? DefPrbSignField : o->ProbenartenField());
  for (TQuarloCBDropDown* cb : {CBSampleBeg, CBSampleEnd}) {
    cb->clear();
    cb->addItems(numbers);
  }
  CBSampleBeg->setCurrentText(o->SampleBeginField());
  CBSampleEnd->setCurrentText(o->SampleEndField());
  EDArten->setText(o->Probenarten());
  (o->ProbenartenExl() ? RBEx : RBInc)->setChecked(true);
  // Shown last, still under the guard, with the stored number and the hint that belongs to it.
  TMultiObjectControls{GBMultiFrame, LBIndex, EDIndex}.Show(GraphicElementar, o->MFrameObjIndex());
}

void TGFRM_SampleSourceOptions::SetObjektHint() {
  if (Options()) TMultiObjectControls{GBMultiFrame, LBIndex, EDIndex}.ShowHint(GraphicElementar, Options()->MFrameObjIndex());
}

void TGFRM_SampleSourceOptions::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Leaving the mode changes nothing here, so values already shown by SetupEdits stay.
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  RBInc->setChecked(true);
}

// --- the drawing type -------------------------------------------------------------------------------------

TGFRM_SampleDrawType::TGFRM_SampleDrawType(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 120);
  RBGraphic = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBGraphic"), Margin, 8, 150, 20);
  RBGraphic->setText(ResStr(QX_Graphically));
  RBTable = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBTable"), 170, 8, 150, 20);
  RBTable->setText(ResStr(QX_Tabular));
  QuarloImage1 = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("QuarloImage1"), Margin + 18, 32, 64, 48);
  QuarloImage1->setPixmap(DrawTypePicture(false));
  QuarloImage2 = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("QuarloImage2"), 188, 32, 64, 48);
  QuarloImage2->setPixmap(DrawTypePicture(true));
  // Only a dividing line; the panel owns it, so no member is kept.
  auto* bevel = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), Margin, 88, W - 2 * Margin, 2);
  bevel->setFrameShape(QFrame::HLine);
  CBAutoX = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBAutoX"), Margin, 94, W - 2 * Margin, 20);
  CBAutoX->setText(ResStr(QX_ScaleWidth));
  AdjustToFramePanel();
  for (TQuarloRadioButton* rb : {RBGraphic, RBTable}) QuarloConnect(rb, &QAbstractButton::clicked, this, [this] { RBClick(); });
  QuarloConnect(CBAutoX, &QAbstractButton::clicked, this, [this] {
    if (InSetup() || !DrawType()) return;
    DrawType()->SetAutoXWide(CBAutoX->isChecked());
    PropertyChange(PCC_Layout);
  });
}

TGClass_SampleDrawType* TGFRM_SampleDrawType::DrawType() const { return QuarloDynCast<TGClass_SampleDrawType>(FPropQuarlo); }

void TGFRM_SampleDrawType::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SampleDrawType* d = DrawType();
  if (!d) return;
  // A stored type other than dsmpdt_graphic is shown as a table. RBClick writes one of the two
  // known values.
  const TFrameSetup setup(FInSetup);
  (d->DrawType() != dsmpdt_graphic ? RBTable : RBGraphic)->setChecked(true);
  CBAutoX->setChecked(d->AutoXWide());
}

void TGFRM_SampleDrawType::RBClick() {
  TGClass_SampleDrawType* d = DrawType();
  if (InSetup() || !d) return;
  // The type is stored before the child nodes of the property tree are refreshed, so that the
  // refresh works with the new type.
  d->SetDrawType(RBGraphic->isChecked() ? dsmpdt_graphic : dsmpdt_table);
  d->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Layout);
}

void TGFRM_SampleDrawType::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // The presets only set the controls; the drawing type of the object is not changed.
  const TFrameSetup setup(FInSetup);
  RBGraphic->setChecked(true);
  CBAutoX->setChecked(true);
}

// --- the graphic options --------------------------------------------------------------------------------------

TGFRM_SampleGraphicOptions::TGFRM_SampleGraphicOptions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 222);
  const int ew = W - EditX - Margin;
  LBField = FrameLabel(FramePanel, QStringLiteral("LBField"), ResStrColon(QX_FromField), Margin, 11);
  CBFields = FrameControl<TQuarloCBDropDown>(FramePanel, QStringLiteral("CBFields"), EditX, 8, ew, 22);
  LBNorm = FrameLabel(FramePanel, QStringLiteral("LBNorm"), ResStrColon(QX_Presentation), Margin, 37);
  CBL_TRC = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("CBL_TRC"), EditX, 34, ew, 22);
  LBSelNorm = FrameLabel(FramePanel, QStringLiteral("LBSelNorm"), QString(), EditX, 58);
  auto check = [this](const QString& Name, quint16 Caption, int X, int Y) {
    auto* c = FrameControl<TQuarloCheckBox>(FramePanel, Name, X, Y, 190, 20);
    c->setText(ResStr(Caption));
    return c;
  };
  CBDrawColors = check(QStringLiteral("CBDrawColors"), QX_DrawColor, Margin, 78);
  CBDrawTicks = check(QStringLiteral("CBDrawTicks"), QX_DrawTag, Margin, 100);
  CBDrawIntervall = check(QStringLiteral("CBDrawIntervall"), QX_DrawInterval, 210, 78);
  CBLegend = check(QStringLiteral("CBLegend"), QX_ShowInLegend, 210, 100);
  LBKast = FrameLabel(FramePanel, QStringLiteral("LBKast"), ResStr(QX_Box), Margin, 130);
  // Builds an edit for millimetres with one decimal, from 0 to 100. The value is stored in tenths,
  // so the largest one is 1000 and fits the quint16.
  auto mm = [this](const QString& Name, int Y) {
    auto* e = FrameControl<TQuarloSpinEdit>(FramePanel, Name, EditX, Y, 80, 22);
    e->SetSpinValueType(vtFloat);
    e->SetFloatDecimals(1);
    e->SetMinValue(0);
    e->SetMaxValue(100);
    e->SetIncrement(1);
    return e;
  };
  LBWidth = FrameLabel(FramePanel, QStringLiteral("LBWidth"), ResStrColon(QX_Width), Margin + 16, 155);
  EdWidth = mm(QStringLiteral("EdWidth"), 152);
  Lbmm1 = FrameLabel(FramePanel, QStringLiteral("Lbmm1"), QStringLiteral("mm"), EditX + 86, 155);
  LBHeight = FrameLabel(FramePanel, QStringLiteral("LBHeight"), ResStrColon(QX_Height), Margin + 16, 181);
  EDHeight = mm(QStringLiteral("EDHeight"), 178);
  Lbmm2 = FrameLabel(FramePanel, QStringLiteral("Lbmm2"), QStringLiteral("mm"), EditX + 86, 181);
  CBIntv = check(QStringLiteral("CBIntv"), QX_Interval, EditX + 120, 180);
  // The symbol position lies below the frame panel: hidden.
  LBSymPos = FrameLabel(FramePanel, QStringLiteral("LBSymPos"), ResStrColon(QX_SymbolPosition), Margin, 232);
  RBTop = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBTop"), EditX, 230, 70, 20);
  RBTop->setText(ResStr(QX_Top));
  RBCenter = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBCenter"), EditX + 80, 230, 80, 20);
  RBCenter->setText(ResStr(QX_Centre));
  RBBottom = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBBottom"), EditX + 170, 230, 80, 20);
  RBBottom->setText(ResStr(QX_Bottom));
  // The controls still exist because SetupEdits, EnableControls and ChooseSymPos use them; only
  // their display is switched off.
  for (QWidget* w : {static_cast<QWidget*>(LBSymPos), static_cast<QWidget*>(RBTop), static_cast<QWidget*>(RBCenter),
                     static_cast<QWidget*>(RBBottom)})
    w->hide();
  AdjustToFramePanel();

  QuarloConnect(CBFields, &QComboBox::currentTextChanged, this, [this] {
    if (InSetup() || !Graphic()) return;
    const QString text = CBFields->currentText();
    Graphic()->SetSymbolField(text.compare(DefPrbSignField, Qt::CaseInsensitive) == 0 ? QString() : text);
    PropertyChange(PCC_Pictures);
  });
  // activated comes from a choice by the user and not from filling the list, so ShowStandard can
  // rebuild the list without running this handler.
  QuarloConnect(CBL_TRC, &QComboBox::activated, this, [this] { CBL_TRCChange(); });
  auto flag = [this](TQuarloCheckBox* Box, void (TGClass_SampleGraphic::*Set)(bool), quint16 Code) {
    // The box, the setter and the code are captured by value, since the parameters of the outer
    // lambda are gone by the time the box is clicked.
    QuarloConnect(Box, &QAbstractButton::clicked, this, [this, Box, Set, Code] {
      if (InSetup() || !Graphic()) return;
      (Graphic()->*Set)(Box->isChecked());
      // Needed for CBIntv, whose switch decides whether the height can be edited; for the other
      // boxes it changes nothing.
      EnableControls();
      PropertyChange(Code);
    });
  };
  flag(CBDrawColors, &TGClass_SampleGraphic::SetDrawColors, PCC_Redraw);
  flag(CBDrawTicks, &TGClass_SampleGraphic::SetDrawTicks, PCC_Redraw);
  flag(CBDrawIntervall, &TGClass_SampleGraphic::SetDrawIntervall, PCC_Redraw);
  flag(CBLegend, &TGClass_SampleGraphic::SetShowInLegend, PCC_Layout);
  // The legend and the interval height are reported with PCC_Layout, the three draw switches above
  // with PCC_Redraw.
  flag(CBIntv, &TGClass_SampleGraphic::SetUseIntervallHeight, PCC_Layout);
  QuarloConnect(EdWidth, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Graphic()) return;
    // Millimetres to tenths: 2.5 in the edit is stored as 25, and SetupEdits divides by 10 to show
    // 2.5 again. The factor here and the divisor there belong together.
    Graphic()->SetRectangleWidth(RoundScaled<quint16>(EdWidth->CheckedValue(), 10));
    PropertyChange(PCC_Layout);
  });
  QuarloConnect(EDHeight, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Graphic()) return;
    Graphic()->SetRectangleHeight(RoundScaled<quint16>(EDHeight->CheckedValue(), 10));
    PropertyChange(PCC_Layout);
  });
  for (TQuarloRadioButton* rb : {RBTop, RBCenter, RBBottom})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] { ChooseSymPos(); });
}

TGClass_SampleGraphicOptions* TGFRM_SampleGraphicOptions::Options() const {
  return QuarloDynCast<TGClass_SampleGraphicOptions>(FPropQuarlo);
}

// The values edited here belong to the sample graphic behind the options. Null from either step
// makes the handlers return and leaves SetupEdits without effect.
TGClass_SampleGraphic* TGFRM_SampleGraphicOptions::Graphic() const {
  return Options() ? Options()->GetSampleGraphic() : nullptr;
}

void TGFRM_SampleGraphicOptions::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  CurrentObject = LoadedObjectOf(ElementOf(AProperty), 0);
}

void TGFRM_SampleGraphicOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SampleGraphic* g = Graphic();
  if (!g) return;
  const TFrameSetup setup(FInSetup);
  QStringList names;
  DefPrbSignField = SampleFields(CurrentObject, names, LtoBit(lbtvo_FieldNames), 5);
  CBFields->clear();
  CBFields->addItems(names);
  CBFields->setCurrentText(g->SymbolField().isEmpty() ? DefPrbSignField : g->SymbolField());
  // Fills the list and selects the stored id. It has to come before the label is set, because the
  // name of the current standard is looked up in this list.
  ShowStandard(CBL_TRC, g->SampleTRC());
  ShowCurrentStandard(LBSelNorm, CBL_TRC, g->SampleTRC(), CurrentObject);
  CBDrawColors->setChecked(g->DrawColors());
  CBDrawTicks->setChecked(g->DrawTicks());
  CBDrawIntervall->setChecked(g->DrawIntervall());
  CBLegend->setChecked(g->ShowInLegend());
  EdWidth->SetValue(g->RectangleWidth() / 10.0);
  EDHeight->SetValue(g->RectangleHeight() / 10.0);
  // The position buttons set next fall back to the bottom one for a stored value that is neither
  // centre nor top.
  CBIntv->setChecked(g->UseIntervallHeight());
  (g->SymbolPosition() == dsmpsp_center ? RBCenter : g->SymbolPosition() == dsmpsp_top ? RBTop : RBBottom)
      ->setChecked(true);
  // Comes last and decides by the stored switch, not by the check box.
  EnableControls();
}

void TGFRM_SampleGraphicOptions::EnableControls() {
  TGClass_SampleGraphic* g = Graphic();
  // When the interval gives the height of the box, the fixed height and the symbol position are
  // locked. Without a graphic they are locked as well; the width is left alone.
  const bool height = g && !g->UseIntervallHeight();
  for (QWidget* w : {static_cast<QWidget*>(EDHeight), static_cast<QWidget*>(RBTop), static_cast<QWidget*>(RBCenter),
                     static_cast<QWidget*>(RBBottom)})
    w->setEnabled(height);
}

void TGFRM_SampleGraphicOptions::CBL_TRCChange() {
  TGClass_SampleGraphic* g = Graphic();
  if (InSetup() || !g || CBL_TRC->currentIndex() < 0) return;
  // The libraries are loaded before the id is stored, so an exception leaves the stored standard
  // as it was.
  const int id = ChosenStandardWithLibraries(CBL_TRC);
  g->SetSampleTRC(quint8(id));
  // Refreshes the note below the list, which has text only under the automatic choice; picking a
  // fixed standard empties it.
  ShowCurrentStandard(LBSelNorm, CBL_TRC, g->SampleTRC(), CurrentObject);
  PropertyChange(PCC_Pictures);
}

void TGFRM_SampleGraphicOptions::ChooseSymPos() {
  TGClass_SampleGraphic* g = Graphic();
  if (InSetup() || !g) return;
  // The bottom position is the fallback when neither of the other two buttons is checked.
  g->SetSymbolPosition(RBTop->isChecked() ? dsmpsp_top : RBCenter->isChecked() ? dsmpsp_center : dsmpsp_bottom);
  EnableControls();
  PropertyChange(PCC_Redraw);
}

void TGFRM_SampleGraphicOptions::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  // The list is not filled in this mode and gets a help text instead. The values below, such as 2
  // mm for both edits, are examples in the controls and are not stored.
  CBL_TRC->SetQuarloHelpText(ResStr(QX_Automatic));
  LBSelNorm->clear();
  CBDrawColors->setChecked(true);
  CBDrawTicks->setChecked(true);
  EdWidth->SetValue(2);
  EDHeight->SetValue(2);
  RBCenter->setChecked(true);
}

// --- the text ------------------------------------------------------------------------------------------------

TGFRM_SampleText::TGFRM_SampleText(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 150);
  LBLeftText = FrameLabel(FramePanel, QStringLiteral("LBLeftText"), ResStrColon(QX_ShowText), Margin, 10);
  CBData = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBData"), EditX, 8, W - EditX - Margin, 20);
  CBData->setText(ResStr(QX_SampleData));
  CBOverlapp = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBOverlapp"), EditX, 32, W - EditX - Margin, 20);
  CBOverlapp->setText(ResStr(QX_Overlapping));
  LBNorm = FrameLabel(FramePanel, QStringLiteral("LBNorm"), ResStrColon(QX_Standard), Margin, 63);
  CBL_TRC = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("CBL_TRC"), EditX, 60, W - EditX - Margin, 22);
  // Created empty; ShowCurrentStandard sets its text and size.
  LBSelNorm = FrameLabel(FramePanel, QStringLiteral("LBSelNorm"), QString(), EditX, 86);
  LBAusr = FrameLabel(FramePanel, QStringLiteral("LBAusr"), ResStrColon(QX_Alignment), Margin, 117);
  RBTop = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBTop"), EditX, 115, 70, 20);
  RBTop->setText(ResStr(QX_Top));
  RBCenter = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBCenter"), EditX + 80, 115, 80, 20);
  RBCenter->setText(ResStr(QX_Centre));
  RBBottom = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBBottom"), EditX + 170, 115, 80, 20);
  RBBottom->setText(ResStr(QX_Bottom));
  AdjustToFramePanel();
  QuarloConnect(CBData, &QAbstractButton::clicked, this, [this] {
    if (InSetup() || !Text()) return;
    Text()->GetSampleTextOptions()->SetDrawData(CBData->isChecked());
    PropertyChange(PCC_Layout);
  });
  QuarloConnect(CBOverlapp, &QAbstractButton::clicked, this, [this] {
    if (InSetup() || !Text()) return;
    Text()->GetSampleTextOptions()->SetAllowOverlapping(CBOverlapp->isChecked());
    PropertyChange(PCC_Redraw);
  });
  QuarloConnect(CBL_TRC, &QComboBox::activated, this, [this] {
    if (InSetup() || !Text() || CBL_TRC->currentIndex() < 0) return;
    TGClass_SampleTextOptions* o = Text()->GetSampleTextOptions();
    // The id is stored at once. Unlike the list of the graphic options, this one loads no sign or
    // symbol library.
    o->SetTextTRC(quint8(CBL_TRC->currentData().toInt()));
    ShowCurrentStandard(LBSelNorm, CBL_TRC, o->TextTRC(), CurrentObject);
    PropertyChange(PCC_Pictures);
  });
  for (TQuarloRadioButton* rb : {RBTop, RBCenter, RBBottom})
    QuarloConnect(rb, &QAbstractButton::clicked, this, [this] { RBAlignClick(); });
}

TGClass_SampleText* TGFRM_SampleText::Text() const { return QuarloDynCast<TGClass_SampleText>(FPropQuarlo); }

void TGFRM_SampleText::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  CurrentObject = LoadedObjectOf(ElementOf(AProperty), 0);
}

void TGFRM_SampleText::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SampleText* t = Text();
  if (!t) return;
  // Used without a null test here and in the handlers, so a sample text must have its options
  // object.
  TGClass_SampleTextOptions* o = t->GetSampleTextOptions();
  const TFrameSetup setup(FInSetup);
  CBData->setChecked(o->DrawData());
  CBOverlapp->setChecked(o->AllowOverlapping());
  // The list has to be filled before the next call, which takes the name of the current standard
  // from it.
  ShowStandard(CBL_TRC, o->TextTRC());
  ShowCurrentStandard(LBSelNorm, CBL_TRC, o->TextTRC(), CurrentObject);
  (o->TextAlignTRC() == 1 ? RBTop : o->TextAlignTRC() == 2 ? RBCenter : RBBottom)->setChecked(true);
}

void TGFRM_SampleText::RBAlignClick() {
  TGClass_SampleText* t = Text();
  if (InSetup() || !t) return;
  // Stored as 1 for top, 2 for centre and 3 for bottom. SetupEdits reads any value other than 1
  // and 2 as bottom, so the numbers have to stay the same in both places.
  t->GetSampleTextOptions()->SetTextAlignTRC(RBTop->isChecked() ? 1 : RBCenter->isChecked() ? 2 : 3);
  PropertyChange(PCC_Layout);
}

void TGFRM_SampleText::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // Example state for the controls: data shown, automatic standard, bottom alignment. The stored
  // options are not touched.
  const TFrameSetup setup(FInSetup);
  CBData->setChecked(true);
  CBL_TRC->SetQuarloHelpText(ResStr(QX_Automatic));
  LBSelNorm->clear();
  RBBottom->setChecked(true);
}

// --- the text macro ------------------------------------------------------------------------------------------

TGFRM_SampleTextMacro::TGFRM_SampleTextMacro(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 150);
  GBArt = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBArt"), Margin, 4, W - 2 * Margin, 48);
  GBArt->setTitle(ResStr(QX_Type));
  RBDefault = FrameControl<TQuarloRadioButton>(GBArt, QStringLiteral("RBDefault"), 10, 22, 150, 20);
  RBDefault->setText(ResStr(QX_StandardType));
  RBUser = FrameControl<TQuarloRadioButton>(GBArt, QStringLiteral("RBUser"), 170, 22, 150, 20);
  RBUser->setText(ResStr(QX_User));
  TextMemo = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("TextMemo"), Margin, 58, W - 2 * Margin, 56);
  BTCreate = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTCreate"), W - Margin - 110, 120, 110, 24);
  BTCreate->setText(ResStr(QX_Build) + QStringLiteral("..."));
  AdjustToFramePanel();
  for (TQuarloRadioButton* rb : {RBDefault, RBUser}) QuarloConnect(rb, &QAbstractButton::clicked, this, [this] { RBTypeClick(); });
  // Also fires when the program sets the text. ShowMacro suppresses that with a guard, while
  // BTCreateClick makes use of it.
  QuarloConnect(TextMemo, &QPlainTextEdit::textChanged, this, [this] { TextMemoChange(); });
  QuarloConnect(BTCreate, &QAbstractButton::clicked, this, [this] { BTCreateClick(); });
}

TGClass_SampleTextMacro* TGFRM_SampleTextMacro::Macro() const {
  return QuarloDynCast<TGClass_SampleTextMacro>(FPropQuarlo);
}

// Macro() is used without a null test, so callers check it first. The guard keeps TextMemoChange
// from storing the text that is only being displayed, which matters when RBTypeClick calls this
// outside setup.
void TGFRM_SampleTextMacro::ShowMacro() {
  const TFrameSetup setup(FInSetup);
  TextMemo->setPlainText(MacroToMemo(Macro()->GetTextMacro()));
}

void TGFRM_SampleTextMacro::Enable() {
  // Only a user macro can be edited. With the default type, or without a macro object, the memo
  // and its button are locked.
  const bool user = Macro() && Macro()->TextType() == dstmt_user;
  TextMemo->setEnabled(user);
  BTCreate->setEnabled(user);
}

void TGFRM_SampleTextMacro::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SampleTextMacro* m = Macro();
  if (!m) return;
  const TFrameSetup setup(FInSetup);
  (m->TextType() == dstmt_user ? RBUser : RBDefault)->setChecked(true);
  ShowMacro();
  Enable();
}

void TGFRM_SampleTextMacro::RBTypeClick() {
  TGClass_SampleTextMacro* m = Macro();
  if (InSetup() || !m) return;
  m->SetTextType(RBDefault->isChecked() ? dstmt_default : dstmt_user);
  // Going back to the default type replaces the macro with the default of the enclosing samples
  // object, or with an empty text if there is none. The user's own text is lost at that point, and
  // switching to the user type again starts from the default text.
  if (m->TextType() != dstmt_user) {
    auto* samples = QuarloDynCast<TGClass_DrawSamples>(m->GetParentClass(TGClass_DrawSamples::StaticClass()));
    m->SetTextMacro(samples ? samples->GetDefaultTextMacro() : QString());
    ShowMacro();
  }
  // Runs for both types, after the type is stored, because Enable reads it from the macro object.
  Enable();
  PropertyChange(PCC_Pictures);
}

void TGFRM_SampleTextMacro::TextMemoChange() {
  TGClass_SampleTextMacro* m = Macro();
  if (InSetup() || !m) return;
  // Stored on each change in the form with single CRs; the memo is left as typed so that the
  // cursor does not jump.
  m->SetTextMacro(MemoToMacro(TextMemo->toPlainText()));
  PropertyChange(PCC_Pictures);
}

void TGFRM_SampleTextMacro::BTCreateClick() {
  TGClass_SampleTextMacro* m = Macro();
  if (!m) return;
  // The dialog works on the text on screen. On OK the memo is set without a guard, so
  // TextMemoChange converts the line breaks, stores the macro and reports the change; on cancel
  // nothing happens.
  QString text = TextMemo->toPlainText();
  if (EditMakroFormula(m, 2, ResStr(QX_TextMacro), tedmt_makro, text, GetCenterPos())) TextMemo->setPlainText(text);
}

void TGFRM_SampleTextMacro::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  RBDefault->setChecked(true);
  // Shown under the guard, so TextMemoChange does not store it. The memo and the button are locked
  // to match the default type chosen above.
  TextMemo->setPlainText(QStringLiteral("$INVZEND$"));
  TextMemo->setEnabled(false);
  BTCreate->setEnabled(false);
}
