/*
 * Runs the property pages for the layers of a borehole log: the layer column with its standard and
 * width, the main layers, and the components with their areas, symbols and restrictions.
 * SetupEdits fills the controls under a setup guard, and the handlers write user changes back and,
 * in most cases, report them with PropertyChange. Lengths are shown in millimetres but stored in
 * tenths, so filling divides by 10 and storing multiplies. The standard ties several things
 * together on the layer page: choosing one loads its sign and symbol libraries, updates the label
 * and may change the automatic width.
 */
#include "frames/elements/FRM_LogLayerFrames.h"

#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.ScaledRound.h"
#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "frames/elements/FRM_LogFrames.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_DrawLog = 3132, QX_DataPresentation = 1127, QX_LogWidth = 3135, QX_AutomaticWidth = 1954,
                  QX_DefaultWidth = 3136, QX_Current = 3134, QX_DrawMainLayers = 3157, QX_DrawInColor = 1125,
                  QX_TransparentAreas = 3158, QX_PenWidth = 1512, QX_ForPrintout = 3092,
                  QX_DrawComponents = 3192, QX_ObjectTypeSelection = 3203, QX_DrawAreas = 3201,
                  QX_RelativePosition = 3200, QX_DrawSymbols = 3199, QX_SymbolSize = 2599, QX_Width = 1050,
                  QX_Height = 1051, QX_Restriction = 3215, QX_MaximumNumber = 3212, QX_QuantityNotLess = 3213,
                  QX_MinimumHeight = 3214;
// The code tells PropertyChange what a stored value affects; the width of the column and the pen
// width have codes of their own.
constexpr quint16 PCC_Redraw = 201, PCC_Pictures = 203, PCC_Width = 210, PCC_PenWidth = 293;
// EditX is where the spin edits of the component pages begin, so the labels to their left have to
// end before it.
constexpr int W = 420, Margin = 8, EditX = 220;

TQuarloCheckBox* CheckBoxAt(QWidget* Parent, const QString& Name, const QString& Text, int Y) {
  auto* c = FrameControl<TQuarloCheckBox>(Parent, Name, Margin, Y, W - 2 * Margin, 20);
  c->setText(Text);
  return c;
}

// A spin edit of whole numbers or of one decimal, step 1, over [Min, Max].
TQuarloSpinEdit* SpinAt(QWidget* Parent, const QString& Name, int X, int Y, double Min, double Max, bool OneDecimal,
                        int MaxDigits = 0) {
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, Name, X, Y, 80, 22);
  if (OneDecimal) {
    e->SetSpinValueType(vtFloat);
    e->SetFloatDecimals(1);
  }
  e->SetMinValue(Min);
  e->SetMaxValue(Max);
  e->SetIncrement(1);
  // A range that goes below zero gets one character more for the minus sign: three digits from
  // -100 would allow four characters. With MaxDigits 0 the length is left alone.
  if (MaxDigits > 0) e->setMaxLength(MaxDigits + (Min < 0 ? 1 : 0));
  return e;
}

// The word-wrapped label of a row, Width wide and two lines high.
TQuarloLabel* WrappedLabel(QWidget* Parent, const QString& Name, const QString& Text, int Y, int Width) {
  TQuarloLabel* l = FrameLabel(Parent, Name, Text, Margin, Y);
  l->setWordWrap(true);
  // Replaces the size FrameLabel gave the label, so that a long translation wraps instead of
  // running under the edit field.
  l->setGeometry(Margin, Y, Width, 34);
  return l;
}

// The millimetres of a box as stored tenths, held to the box's range.
qint16 Tenths(const TQuarloSpinEdit* Box) { return RoundScaled<qint16>(Box->CheckedValue(), 10); }
}  // namespace

// Turns "Name [12]" into 12. A missing key, a key that is no number and the key 0 all give 0,
// which the callers treat as the automatic standard.
qint32 StandardIdOfEntry(const QString& EntryText) {
  bool ok = false;
  const qint32 id = LogTableEntryKey(EntryText).trimmed().toInt(&ok);
  return ok ? id : 0;
}

// Rebuilds the list and selects the entry whose key equals Standard. Both the sort and the
// selection rely on the "caption [key]" form of the entries.
void FillSymbolStandardList(TQuarloComboBox* List, qint32 Standard) {
  List->clear();
  QStringList entries;
  // Without the translation types the list stays empty and ends with no selection.
  if (const TGClass_TranslationTypes* types = TranslationTypesInstance()) {
    TStringList names;
    types->GetTypeNamesAuto(names);
    for (int i = 0; i < names.Count(); ++i) entries << names[i];
  }
  // Sorted by their text in every locale alike; the automatic entry (no number) comes first.
  std::stable_sort(entries.begin(), entries.end(), [](const QString& A, const QString& B) {
    const bool autoA = StandardIdOfEntry(A) == 0, autoB = StandardIdOfEntry(B) == 0;
    // Entries with number 0 go before the others, whatever their caption; two entries of the same
    // kind fall through to the text comparison.
    if (autoA != autoB) return autoA;
    return A.compare(B, Qt::CaseInsensitive) < 0;
  });
  List->addItems(entries);
  // A standard that is not in the list leaves the first entry selected, which is the automatic one
  // if the list has it.
  int selected = 0;
  for (int i = 0; i < List->count(); ++i)
    if (LogTableEntryKey(List->itemText(i)) == QString::number(Standard)) selected = i;
  // The index is set by program, which does not emit activated, so filling the list does not run
  // CBL_TRCChange.
  List->setCurrentIndex(List->count() > 0 ? selected : -1);
}

// Gives null for a null property, so callers can pass on whatever they hold and test the result
// once.
TGClass_GraphicElementar* ParentElementOf(const TG_Quarlo* Property) {
  return Property ? QuarloDynCast<TGClass_GraphicElementar>(Property->GetParentGraphicElementar()) : nullptr;
}

// Goes from the property to its element and on to the object that element shows; null if the
// property or the element is missing.
TG_Quarlo* DisplayedObjectOf(TG_Quarlo* Property) {
  TGClass_GraphicElementar* element = ParentElementOf(Property);
  return element ? element->DATA_GetObject() : nullptr;
}

// Looks the standard up among the entries already in List, so the list must be filled first. The
// text is empty when no entry has that key.
QString CurrentStandardLabel(const TQuarloComboBox* List, qint32 Standard) {
  for (int i = 0; i < List->count(); ++i)
    if (LogTableEntryKey(List->itemText(i)) == QString::number(Standard))
      return ResStr(QX_Current) + QStringLiteral(":  ") + List->itemText(i);
  return {};
}

// --- the layer column ----------------------------------------------------------------------------

TGFRM_LogLayers::TGFRM_LogLayers(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 166);
  CBDrawLayers = CheckBoxAt(FramePanel, QStringLiteral("CBDrawLayers"), ResStr(QX_DrawLog), 8);
  Bevel1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("Bevel1"), Margin, 36, W - 2 * Margin, 2);
  LBNorm = FrameLabel(FramePanel, QStringLiteral("LBNorm"), ResStrColon(QX_DataPresentation), Margin, 50);
  CBL_TRC = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBL_TRC"), 150, 46, W - 150 - Margin, 22);
  LBSelNorm = FrameControl<TQuarloLabel>(FramePanel, QStringLiteral("LBSelNorm"), 150, 72, W - 150 - Margin, 18);
  Bevel2 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("Bevel2"), Margin, 98, W - 2 * Margin, 2);
  LBWidth = FrameLabel(FramePanel, QStringLiteral("LBWidth"), ResStrColon(QX_LogWidth), Margin, 112);
  RBAutoWidth = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBAutoWidth"), 150, 110, 200, 20);
  RBAutoWidth->setText(ResStr(QX_AutomaticWidth));
  RBUserWidth = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBUserWidth"), 150, 136, 110, 20);
  RBUserWidth->setText(ResStr(QX_DefaultWidth));
  // Whole millimetres up to 200, which are 2000 stored tenths and fit the qint16 of the width.
  EdWidth = SpinAt(FramePanel, QStringLiteral("EdWidth"), 270, 134, 0, 200, false);
  Lbmm = FrameLabel(FramePanel, QStringLiteral("Lbmm"), QStringLiteral("mm"), 356, 138);
  AdjustToFramePanel();

  QuarloConnect(CBDrawLayers, &QCheckBox::clicked, this, [this] { CBDrawLayersClick(); });
  // Only the user's choice counts: filling and resetting the list are no change of the standard.
  QuarloConnect(CBL_TRC, &QComboBox::activated, this, [this] {
    // CBL_TRCChange passes on a failed library load. It is caught here and shown as a message,
    // because an exception must not travel through Qt's signal delivery.
    try {
      CBL_TRCChange();
    } catch (const EQuarloError& e) {
      ShowMessageText(e.Message(), ResStr(QX_DataPresentation), mtError);
    }
  });
  // Both buttons lead to one handler that reads RBAutoWidth; Qt keeps them exclusive, as they
  // share a parent.
  QuarloConnect(RBAutoWidth, &QRadioButton::clicked, this, [this] { RBAutoWidthClick(); });
  QuarloConnect(RBUserWidth, &QRadioButton::clicked, this, [this] { RBAutoWidthClick(); });
  QuarloConnect(EdWidth, &TQuarloSpinEdit::UserChanged, this, [this] { EdWidthChange(); });
}

TGClass_LogLayers* TGFRM_LogLayers::Layers() const { return QuarloDynCast<TGClass_LogLayers>(FPropQuarlo); }

// Keeps the displayed object in ASV. Its language id supplies the standard in use while the column
// itself is set to automatic.
void TGFRM_LogLayers::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  ASV = DisplayedObjectOf(AProperty);
}

void TGFRM_LogLayers::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_LogLayers* l = Layers();
  if (!l) return;
  const TFrameSetup setup(FInSetup);
  CBDrawLayers->setChecked(l->DrawLayers());
  // Must come before UpdateStandardLabel, which searches the entries of this list.
  FillSymbolStandardList(CBL_TRC, l->LogTRC());
  UpdateStandardLabel();
  (l->LogWidthAuto() ? RBAutoWidth : RBUserWidth)->setChecked(true);
  EdWidth->SetValue(l->LogWidth() / 10);
  // Comes last because in automatic mode it replaces the width just shown, and it also sets
  // whether the box can be edited.
  UpdateAutoWidth();
}

void TGFRM_LogLayers::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  CBDrawLayers->setChecked(true);
  CBL_TRC->clear();
  CBL_TRC->addItem(ResStr(1038));
  LBSelNorm->hide();
  RBAutoWidth->setChecked(true);
  // The sample width of 10 mm equals the 100 tenths UpdateAutoWidth falls back on without
  // translation types.
  EdWidth->SetValue(10);
  EdWidth->setEnabled(false);
}

// Names the standard that applies while the stored one is 0, taken from the object's language id.
// The label is cleared first, so an old name does not remain once a fixed standard is chosen.
void TGFRM_LogLayers::UpdateStandardLabel() {
  const TGClass_LogLayers* l = Layers();
  LBSelNorm->clear();
  if (l && l->LogTRC() == 0 && ASV) LBSelNorm->setText(CurrentStandardLabel(CBL_TRC, ASV->GetLanguageID()));
}

// Brings the width box in line with the mode. A user width is left as stored and the box is
// enabled; an automatic width is worked out, shown in a disabled box and written to the object. It
// reports nothing itself; ApplyAutoWidth does that for user actions.
void TGFRM_LogLayers::UpdateAutoWidth() {
  TGClass_LogLayers* l = Layers();
  if (!l) return;
  if (!l->LogWidthAuto()) {
    EdWidth->setEnabled(true);
    return;
  }
  EdWidth->setEnabled(false);
  // A stored standard of 0 is replaced by the object's language id if there is an object;
  // otherwise 0 itself is looked up.
  const qint32 standard = l->LogTRC() == 0 && ASV ? ASV->GetLanguageID() : qint32(l->LogTRC());
  const TGClass_TranslationTypes* types = TranslationTypesInstance();
  const qint32 width = types ? types->GetBoreholeLogWide(standard) : 100;
  // Whole millimetres for display: 125 tenths show as 12, while the full 125 are stored below.
  EdWidth->SetValue(width / 10);
  // The automatic width is kept in the column's width, also when the frame is filled.
  l->SetLogWidth(qint16(width));
}

// Recomputes the width after a user action and reports it just when the automatic value differs
// from the one before. Going from a stored 150 to an automatic 100 reports once; going back to a
// user width keeps the 100 and reports nothing.
void TGFRM_LogLayers::ApplyAutoWidth() {
  TGClass_LogLayers* l = Layers();
  if (!l) return;
  const qint16 before = l->LogWidth();
  {
    // The inner block ends the setup guard before PropertyChange is called.
    const TFrameSetup setup(FInSetup);
    UpdateAutoWidth();
  }
  if (l->LogWidthAuto() && l->LogWidth() != before) PropertyChange(PCC_Width);
}

void TGFRM_LogLayers::CBDrawLayersClick() {
  TGClass_LogLayers* l = Layers();
  if (InSetup() || !l) return;
  // Stored before the refresh, so the nodes below the layers are built from the new state.
  l->SetDrawLayers(CBDrawLayers->isChecked());
  l->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Redraw);
}

void TGFRM_LogLayers::CBL_TRCChange() {
  TGClass_LogLayers* l = Layers();
  if (InSetup() || !l) return;
  const qint32 standard = StandardIdOfEntry(CBL_TRC->currentText());
  // The automatic entry gives 0 and loads no library.
  if (standard != 0) {
    // The libraries are loaded before the standard is stored, so after a failed load LogTRC still
    // holds the earlier value.
    try {
      const TGClass_TranslationTypes* types = TranslationTypesInstance();
      if (TSGN_SgnReg* signs = SignRegistry(); signs && types) signs->LoadSignLib(types->GetSignTable(standard), false);
      if (TSGN_SymReg* symbols = SymbolRegistry(); symbols && types)
        symbols->LoadSymbolLib(types->GetSymbTable(standard), false);
    } catch (...) {
      const TFrameSetup setup(FInSetup);
      CBL_TRC->setCurrentIndex(CBL_TRC->count() > 0 ? 0 : -1);
      // Leaves the method before anything is stored or reported; the handler connected in the
      // constructor turns an EQuarloError into a message.
      throw;
    }
  }
  // The standard is kept in one byte. The clamp stops a larger number from wrapping, where 300
  // would become 44. Label and automatic width both read LogTRC, so it has to be set before they
  // are updated.
  l->SetLogTRC(quint8(std::clamp(standard, 0, 255)));
  UpdateStandardLabel();
  ApplyAutoWidth();
  // Reported for every stored choice, even if the width stayed the same; a changed width has
  // already been reported by ApplyAutoWidth.
  PropertyChange(PCC_Pictures);
}

// Choosing the user width enables the box with the last width in it; choosing the automatic one
// overwrites the stored width.
void TGFRM_LogLayers::RBAutoWidthClick() {
  TGClass_LogLayers* l = Layers();
  if (InSetup() || !l) return;
  l->SetLogWidthAuto(RBAutoWidth->isChecked());
  ApplyAutoWidth();
}

void TGFRM_LogLayers::EdWidthChange() {
  TGClass_LogLayers* l = Layers();
  if (InSetup() || !l) return;
  // 12 mm in the box are stored as 120.
  l->SetLogWidth(Tenths(EdWidth));
  PropertyChange(PCC_Width);
}

// --- main layers ---------------------------------------------------------------------------------

TGFRM_LogMainLayers::TGFRM_LogMainLayers(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 142);
  CBDrawMainLayers = CheckBoxAt(FramePanel, QStringLiteral("CBDrawMainLayers"), ResStr(QX_DrawMainLayers), 8);
  CBDrawColors = CheckBoxAt(FramePanel, QStringLiteral("CBDrawColors"), ResStr(QX_DrawInColor), 34);
  CBTransparent = CheckBoxAt(FramePanel, QStringLiteral("CBTransparent"), ResStr(QX_TransparentAreas), 60);
  WithLabel = FrameLabel(FramePanel, QStringLiteral("WithLabel"), ResStrColon(QX_PenWidth), Margin, 94);
  EdWidth = SpinAt(FramePanel, QStringLiteral("EdWidth"), EditX + 40, 90, 1, 50, false, 2);
  LBDruck = FrameLabel(FramePanel, QStringLiteral("LBDruck"), ResStr(QX_ForPrintout), Margin, 120);
  AdjustToFramePanel();
  // The numbers 1, 2 and 3 are the property numbers CheckClick hands to SetPVBoolean, so they have
  // to agree with those of TGClass_MainLayers.
  QuarloConnect(CBDrawMainLayers, &QCheckBox::clicked, this, [this] { CheckClick(1); });
  QuarloConnect(CBDrawColors, &QCheckBox::clicked, this, [this] { CheckClick(2); });
  QuarloConnect(CBTransparent, &QCheckBox::clicked, this, [this] { CheckClick(3); });
  QuarloConnect(EdWidth, &TQuarloSpinEdit::UserChanged, this, [this] { EdWidthChange(); });
}

TGClass_MainLayers* TGFRM_LogMainLayers::MainLayers() const { return QuarloDynCast<TGClass_MainLayers>(FPropQuarlo); }

void TGFRM_LogMainLayers::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_MainLayers* m = MainLayers();
  if (!m) return;
  const TFrameSetup setup(FInSetup);
  CBDrawMainLayers->setChecked(m->DrawMainLayers());
  CBDrawColors->setChecked(m->DrawColors());
  CBTransparent->setChecked(m->Transparent());
  // The pen width is stored one lower than it is shown: 0 appears as 1, and EdWidthChange
  // subtracts the 1 again.
  EdWidth->SetValue(int(m->SignPenWidth()) + 1);
}

void TGFRM_LogMainLayers::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  CBDrawMainLayers->setChecked(true);
  CBDrawColors->setChecked(true);
  CBTransparent->setChecked(false);
  EdWidth->SetValue(1);
}

// One handler for three boxes. A number other than 1 or 2 ends at CBTransparent, so a further box
// needs its own case here.
void TGFRM_LogMainLayers::CheckClick(int PropID) {
  TGClass_MainLayers* m = MainLayers();
  if (InSetup() || !m) return;
  const TQuarloCheckBox* box = PropID == 1 ? CBDrawMainLayers : PropID == 2 ? CBDrawColors : CBTransparent;
  m->SetPVBoolean(PropID, box->isChecked());
  // Of the three flags, just the one that switches the main layers on or off refreshes the nodes
  // below.
  if (PropID == 1) m->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Redraw);
}

void TGFRM_LogMainLayers::EdWidthChange() {
  TGClass_MainLayers* m = MainLayers();
  if (InSetup() || !m) return;
  // The box starts at 1, so the subtraction cannot drop below 0; its range of 1 to 50 is stored as
  // 0 to 49.
  m->SetSignPenWidth(quint8(RoundScaled<quint8>(EdWidth->CheckedValue(), 1) - 1));
  PropertyChange(PCC_PenWidth);
}

// --- components ----------------------------------------------------------------------------------

TGFRM_LogSubLayers::TGFRM_LogSubLayers(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 110);
  CBDrawSubLayers = CheckBoxAt(FramePanel, QStringLiteral("CBDrawSubLayers"), ResStr(QX_DrawComponents), 8);
  LBConfig = WrappedLabel(FramePanel, QStringLiteral("LBConfig"), ResStr(QX_ObjectTypeSelection), 36, W - 2 * Margin);
  CBLocTypes = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("CBLocTypes"), Margin, 78, W - 2 * Margin, 22);
  // Every line of the hint (three in German), the list below it.
  const int extra = qMax(0, LBConfig->heightForWidth(LBConfig->width()) - LBConfig->height());
  // extra is the height the text needs beyond the 34 pixels of the label. If it needs 51, the
  // label grows by 17, the list moves from 78 to 95 and the panel grows from 110 to 127. This has
  // to happen before AdjustToFramePanel takes over the panel's size.
  LBConfig->resize(LBConfig->width(), LBConfig->height() + extra);
  CBLocTypes->move(CBLocTypes->x(), CBLocTypes->y() + extra);
  FramePanel->resize(W, FramePanel->height() + extra);
  AdjustToFramePanel();
  QuarloConnect(CBDrawSubLayers, &QCheckBox::clicked, this, [this] { CBDrawSubLayersClick(); });
  QuarloConnect(CBLocTypes, &QComboBox::activated, this, [this] { CBLocTypesChange(); });
}

TGClass_SubLayers* TGFRM_LogSubLayers::SubLayers() const { return QuarloDynCast<TGClass_SubLayers>(FPropQuarlo); }

void TGFRM_LogSubLayers::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_SubLayers* s = SubLayers();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  CBDrawSubLayers->setChecked(s->DrawSubLayers());
  TStringList list;
  // Fills the list and returns the position to select. The entries must be added in the order
  // received, without sorting, or the position would point at another one.
  const qint32 index = s->GetConfigTypeList(list);
  CBLocTypes->clear();
  for (int i = 0; i < list.Count(); ++i) CBLocTypes->addItem(list[i]);
  CBLocTypes->setCurrentIndex(index);
}

void TGFRM_LogSubLayers::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  // The type list is not given a sample, as its entries come from an edited object.
  CBDrawSubLayers->setChecked(true);
}

void TGFRM_LogSubLayers::CBDrawSubLayersClick() {
  TGClass_SubLayers* s = SubLayers();
  if (InSetup() || !s) return;
  s->SetDrawSubLayers(CBDrawSubLayers->isChecked());
  // The nodes below the components depend on the flag, so they are refreshed after it is stored.
  s->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Pictures);
}

// Passes the bracketed key of the entry to the object, not its caption, then refreshes the nodes.
// Nothing is reported through PropertyChange.
void TGFRM_LogSubLayers::CBLocTypesChange() {
  TGClass_SubLayers* s = SubLayers();
  if (InSetup() || !s) return;
  // Only the tree changes: it shows the children of the chosen standard.
  s->SetConfigTypeByDesc(LogTableEntryKey(CBLocTypes->currentText()));
  s->TreeViewUI_RefreshChildNodes(true);
}

// --- component areas -----------------------------------------------------------------------------

TGFRM_LogSubLayersArea::TGFRM_LogSubLayersArea(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 88);
  CBDrawSubLayersAreas = CheckBoxAt(FramePanel, QStringLiteral("CBDrawSubLayersAreas"), ResStr(QX_DrawAreas), 8);
  Bevel1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("Bevel1"), Margin, 36, W - 2 * Margin, 2);
  LBOffset = WrappedLabel(FramePanel, QStringLiteral("LBOffset"), ResStr(QX_RelativePosition) + QStringLiteral(" (mm):"),
                          46, EditX - Margin - 4);
  // One decimal is allowed, and the offset may be negative; the range corresponds to -1000 to 1000
  // stored tenths.
  EDOffset = SpinAt(FramePanel, QStringLiteral("EDOffset"), EditX, 50, -100, 100, true);
  AdjustToFramePanel();
  QuarloConnect(CBDrawSubLayersAreas, &QCheckBox::clicked, this, [this] { CBDrawSubLayersAreasClick(); });
  QuarloConnect(EDOffset, &TQuarloSpinEdit::UserChanged, this, [this] { EDOffsetChange(); });
}

// Casts to the base class, so one page can serve the different area classes derived from it.
TGClass_SubLayersAreaBase* TGFRM_LogSubLayersArea::Area() const {
  return QuarloDynCast<TGClass_SubLayersAreaBase>(FPropQuarlo);
}

void TGFRM_LogSubLayersArea::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_SubLayersAreaBase* a = Area();
  if (!a) return;
  const TFrameSetup setup(FInSetup);
  CBDrawSubLayersAreas->setChecked(a->AreaDrawLayers());
  // Divides by 10.0 to keep the decimal: 25 tenths show as 2.5, where an integer division would
  // give 2.
  EDOffset->SetValue(a->AreaXOffset() / 10.0);
}

void TGFRM_LogSubLayersArea::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  CBDrawSubLayersAreas->setChecked(true);
}

void TGFRM_LogSubLayersArea::CBDrawSubLayersAreasClick() {
  if (InSetup() || !FPropQuarlo) return;
  if (TGClass_SubLayersAreaBase* a = Area()) a->SetPVBoolean(1, CBDrawSubLayersAreas->isChecked());
  PropertyChange(PCC_Redraw);
}

void TGFRM_LogSubLayersArea::EDOffsetChange() {
  if (InSetup() || !FPropQuarlo) return;
  // The offset is property 4 here, whereas on the symbol page 4 is the height and 5 the offset.
  // The numbers belong to the edited class and cannot be carried over.
  if (TGClass_SubLayersAreaBase* a = Area()) a->SetPVInt16(4, Tenths(EDOffset));
  PropertyChange(PCC_Redraw);
}

// --- component symbols ---------------------------------------------------------------------------

TGFRM_LogSubLayersSymbol::TGFRM_LogSubLayersSymbol(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 160);
  CBDrawSymbols = CheckBoxAt(FramePanel, QStringLiteral("CBDrawSymbols"), ResStr(QX_DrawSymbols), 8);
  Bevel1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("Bevel1"), Margin, 36, W - 2 * Margin, 2);
  LBS = FrameLabel(FramePanel, QStringLiteral("LBS"), ResStr(QX_SymbolSize) + QStringLiteral(" (mm):"), Margin, 46);
  LBX = FrameLabel(FramePanel, QStringLiteral("LBX"), ResStrColon(QX_Width), Margin + 16, 72);
  EDX = SpinAt(FramePanel, QStringLiteral("EDX"), EditX, 68, 0, 50, true);
  LBY = FrameLabel(FramePanel, QStringLiteral("LBY"), ResStrColon(QX_Height), Margin + 16, 98);
  EDY = SpinAt(FramePanel, QStringLiteral("EDY"), EditX, 94, 0, 50, true);
  Bevel2 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("Bevel2"), Margin, 122, W - 2 * Margin, 2);
  LBOffset = FrameLabel(FramePanel, QStringLiteral("LBOffset"),
                        ResStr(QX_RelativePosition) + QStringLiteral(" (mm):"), Margin, 134);
  EDOffset = SpinAt(FramePanel, QStringLiteral("EDOffset"), EditX, 130, -100, 100, true);
  // The label was created as a single line; it now gets two lines beside the edit, ending 4 pixels
  // before it.
  LBOffset->setGeometry(Margin, 128, EditX - Margin - 4, 34);
  LBOffset->setWordWrap(true);
  AdjustToFramePanel();
  QuarloConnect(CBDrawSymbols, &QCheckBox::clicked, this, [this] { CBDrawSymbolsClick(); });
  // Width, height and offset share EditChange and differ in the property number 3, 4 or 5, each
  // paired with its own box.
  QuarloConnect(EDX, &TQuarloSpinEdit::UserChanged, this, [this] { EditChange(3, EDX); });
  QuarloConnect(EDY, &TQuarloSpinEdit::UserChanged, this, [this] { EditChange(4, EDY); });
  QuarloConnect(EDOffset, &TQuarloSpinEdit::UserChanged, this, [this] { EditChange(5, EDOffset); });
}

// Like the area page, this one works through a base class, so it does not depend on which symbol
// class is edited.
TGClass_SubLayersSymbolsBase* TGFRM_LogSubLayersSymbol::Symbols() const {
  return QuarloDynCast<TGClass_SubLayersSymbolsBase>(FPropQuarlo);
}

void TGFRM_LogSubLayersSymbol::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_SubLayersSymbolsBase* s = Symbols();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  CBDrawSymbols->setChecked(s->SymbolsDrawn());
  // The three lengths are divided by 10.0, so that tenths such as 45 appear as 4.5 and are not
  // cut.
  EDX->SetValue(s->SymbolXWide() / 10.0);
  EDY->SetValue(s->SymbolYWide() / 10.0);
  EDOffset->SetValue(s->SymbolXOffset() / 10.0);
}

void TGFRM_LogSubLayersSymbol::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  CBDrawSymbols->setChecked(true);
  // Sample values in millimetres, put straight into the boxes without the division used for stored
  // ones.
  EDX->SetValue(4);
  EDY->SetValue(4);
  EDOffset->SetValue(16);
}

void TGFRM_LogSubLayersSymbol::CBDrawSymbolsClick() {
  if (InSetup() || !FPropQuarlo) return;
  if (TGClass_SubLayersSymbolsBase* s = Symbols()) s->SetPVBoolean(1, CBDrawSymbols->isChecked());
  PropertyChange(PCC_Redraw);
}

// Stores the box's length as tenths under PropID: 4.5 mm become 45. The caller must pass the
// number and the box that belong together.
void TGFRM_LogSubLayersSymbol::EditChange(int PropID, const TQuarloSpinEdit* Box) {
  if (InSetup() || !FPropQuarlo) return;
  if (TGClass_SubLayersSymbolsBase* s = Symbols()) s->SetPVInt16(PropID, Tenths(Box));
  PropertyChange(PCC_Redraw);
}

// --- restrictions of the component standards -----------------------------------------------------

TGFRM_SubLayersRestriction::TGFRM_SubLayersRestriction(QWidget* AOwner, bool WithShare, TG_QuarloClass EditedClass)
    : TQ3PropertyFrame(AOwner), FEditedClass(EditedClass) {
  // The share row is optional and takes 28 pixels, which is the difference between the two panel
  // heights. Without it EDMenge is not created, so the code that touches the box tests the pointer
  // first.
  FramePanel = MakeFramePanel(W, WithShare ? 156 : 128);
  LB0 = WrappedLabel(FramePanel, QStringLiteral("LB0"), ResStrColon(QX_Restriction), 4, W - 2 * Margin);
  Bevel1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("Bevel1"), Margin, 40, W - 2 * Margin, 2);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_MaximumNumber), Margin + 16, 54);
  EDAnzahl = SpinAt(FramePanel, QStringLiteral("EDAnzahl"), EditX + 20, 50, 2, 20, false, 2);
  // Running position of the next row: the height row starts at 78, or at 106 when the share row
  // comes before it.
  int y = 78;
  if (WithShare) {
    LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_QuantityNotLess), Margin + 16, y + 4);
    // A percentage from 1 to 100, stored unscaled in one byte.
    EDMenge = SpinAt(FramePanel, QStringLiteral("EDMenge"), EditX + 20, y, 1, 100, false, 3);
    LB4 = FrameLabel(FramePanel, QStringLiteral("LB4"), QStringLiteral("%"), EditX + 106, y + 4);
    y += 28;
  }
  LB3 = FrameLabel(FramePanel, QStringLiteral("LB3"), ResStrColon(QX_MinimumHeight), Margin + 16, y);
  LB3->setWordWrap(true);
  LB3->setGeometry(Margin + 16, y - 2, EditX - Margin - 16, 34);
  EDHeight = SpinAt(FramePanel, QStringLiteral("EDHeight"), EditX + 20, y + 2, 5, 100, false, 3);
  LBmm = FrameLabel(FramePanel, QStringLiteral("LBmm"), QStringLiteral("mm"), EditX + 106, y + 6);
  AdjustToFramePanel();
  QuarloConnect(EDAnzahl, &TQuarloSpinEdit::UserChanged, this, [this] { EDAnzahlChange(); });
  if (EDMenge) QuarloConnect(EDMenge, &TQuarloSpinEdit::UserChanged, this, [this] { EDMengeChange(); });
  QuarloConnect(EDHeight, &TQuarloSpinEdit::UserChanged, this, [this] { EDHeightChange(); });
}

void TGFRM_SubLayersRestriction::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TG_Quarlo* p = Edited();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  // Property 1 is the maximum number and property 2 the share. Both are bytes reached by number,
  // so one page can fill itself from different parameter classes.
  EDAnzahl->SetValue(p->GetPVByte(1));
  if (EDMenge) EDMenge->SetValue(p->GetPVByte(2));
  // The number of the height property comes from HeightPropID and is not fixed here. The division
  // gives whole millimetres: 205 tenths show as 20.
  EDHeight->SetValue(p->GetPVWord16(HeightPropID()) / 10);
}

void TGFRM_SubLayersRestriction::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  // Sample restrictions: three components, 10 percent where the share row exists, and 20 mm.
  EDAnzahl->SetValue(3);
  if (EDMenge) EDMenge->SetValue(10);
  EDHeight->SetValue(20);
}

void TGFRM_SubLayersRestriction::EDAnzahlChange() {
  TG_Quarlo* p = Edited();
  if (InSetup() || !p) return;
  // The box allows 2 to 20, so the value fits the byte without scaling.
  p->SetPVByte(1, RoundScaled<quint8>(EDAnzahl->CheckedValue(), 1));
  PropertyChange(PCC_Pictures);
}

void TGFRM_SubLayersRestriction::EDMengeChange() {
  TG_Quarlo* p = Edited();
  if (InSetup() || !p || !EDMenge) return;
  p->SetPVByte(2, RoundScaled<quint8>(EDMenge->CheckedValue(), 1));
  PropertyChange(PCC_Pictures);
}

void TGFRM_SubLayersRestriction::EDHeightChange() {
  TG_Quarlo* p = Edited();
  if (InSetup() || !p) return;
  // Millimetres become tenths again: 20 is stored as 200, and the upper limit of 100 as 1000.
  p->SetPVWord16(HeightPropID(), RoundScaled<quint16>(EDHeight->CheckedValue(), 10));
  PropertyChange(PCC_Pictures);
}

// Gives the property just when it belongs to the class named in the constructor. Reading and
// writing by number would otherwise reach unrelated properties of another class, so the fill and
// change methods go through this check.
TG_Quarlo* TGFRM_SubLayersRestriction::Edited() const {
  return FPropQuarlo && FPropQuarlo->InheritsFrom(FEditedClass) ? FPropQuarlo : nullptr;
}

// Passes true for the share row and names the class that Edited accepts.
TGFRM_LogSubLayersBISBAYParams::TGFRM_LogSubLayersBISBAYParams(QWidget* AOwner)
    : TGFRM_SubLayersRestriction(AOwner, true, TGClass_SubLayersBISBAYParams::StaticClass()) {}

// Has no share row, so EDMenge does not exist on this page and property 2 is neither read nor
// written as a share.
TGFRM_SubLayersQ1InterbeddingParams::TGFRM_SubLayersQ1InterbeddingParams(QWidget* AOwner)
    : TGFRM_SubLayersRestriction(AOwner, false, TGClass_SubLayersQ1InterbeddingParams::StaticClass()) {}

// Typed access to the parameters; the shared page code does not use it and works through Edited.
TGClass_SubLayersBISBAYParams* TGFRM_LogSubLayersBISBAYParams::Params() const {
  return QuarloDynCast<TGClass_SubLayersBISBAYParams>(FPropQuarlo);
}

TGClass_SubLayersQ1InterbeddingParams* TGFRM_SubLayersQ1InterbeddingParams::Params() const {
  return QuarloDynCast<TGClass_SubLayersQ1InterbeddingParams>(FPropQuarlo);
}
