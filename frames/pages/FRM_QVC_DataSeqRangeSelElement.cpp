/*
 * Links a quick setting to one element of the graphic and edits that element's value interval.
 * SetupEdits collects the possible elements in QVC_ElementReferences and fills the combo box with
 * their sorted names, each entry carrying its index into that list. Linking copies the chosen
 * reference into the setting, lets the graphic prepare it and then shows the interval. The two
 * interval edits are read-only; entering one opens the range dialog. TFrameSetup keeps
 * programmatic changes from coming back as user input.
 */
#include "frames/pages/FRM_QVC_DataSeqRangeSelElement.h"

#include <algorithm>
#include <numeric>

#include "base/StringList.h"
#include "frames/pages/QVC_FrameControls.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_AxisRangeFor = 3617, QX_From = 1149, QX_To = 1150, QX_DataSequence = 1066;
constexpr quint16 PCC_Range = 213;
constexpr int W = 360, Margin = 8, EditX = 110;
}  // namespace

TGFRM_QVC_DataSeqRangeSelElement::TGFRM_QVC_DataSeqRangeSelElement(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 92);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_AxisRangeFor), Margin, 10);
  LBv = FrameLabel(FramePanel, QStringLiteral("LBv"), ResStrColon(QX_From), Margin, 38);
  LBb = FrameLabel(FramePanel, QStringLiteral("LBb"), ResStrColon(QX_To), Margin, 66);
  // The edits stand right of the longest caption.
  int x = EditX;
  for (TQuarloLabel* l : {LB1, LBv, LBb}) x = qMax(x, l->x() + l->width() + 8);
  CBLinkTo = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("CBLinkTo"), x, 6, W - x - Margin, 22);
  REUserXV = FrameControl<TQuarloNumericEdit>(FramePanel, QStringLiteral("REUserXV"), x, 34, 120, 22);
  REUserXB = FrameControl<TQuarloNumericEdit>(FramePanel, QStringLiteral("REUserXB"), x, 62, 120, 22);
  for (TQuarloNumericEdit* e : {REUserXV, REUserXB}) {
    e->DefineFloatInput(5, true, false, true);
    // Typing is not possible here; the event filter installed on the next line turns the focus
    // entering into a call of the range dialog.
    e->SetReadOnly(true);
    e->installEventFilter(this);
  }
  // Created once and refilled by each SetupEdits. The frame owns the list, and the combo box
  // entries are only valid as indexes into its present content.
  QVC_ElementReferences = TGClass_QVC_ElementReferences::CreateRuntime();
  AdjustToFramePanel();
  // currentIndexChanged is also emitted by clear(), by the first addItem() and by
  // setCurrentIndex(), so CBLinkToChange depends on its InSetup() check while the list is filled.
  QuarloConnect(CBLinkTo, &QComboBox::currentIndexChanged, this, [this] { CBLinkToChange(); });
}

TGFRM_QVC_DataSeqRangeSelElement::~TGFRM_QVC_DataSeqRangeSelElement() = default;

TGClass_QVC_DataSeqRangeSelElement* TGFRM_QVC_DataSeqRangeSelElement::Config() const {
  return QuarloDynCast<TGClass_QVC_DataSeqRangeSelElement>(FPropQuarlo);
}

void TGFRM_QVC_DataSeqRangeSelElement::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // The graphic is searched among the parents of the property; without a property it is null, and
  // every use below checks for that.
  QuarloGraphic = AProperty ? static_cast<TGClass_Graphic*>(AProperty->GetParentClass(TGClass_Graphic::StaticClass()))
                            : nullptr;
}

void TGFRM_QVC_DataSeqRangeSelElement::ShowRange() {
  TGClass_QVC_DataSeqRangeSelElement* c = Config();
  if (!c) return;
  // The callers already hold a setup block of their own, so these blocks are nested.
  const TFrameSetup setup(FInSetup);
  REUserXV->SetValue(c->UserFrom());
  REUserXB->SetValue(c->UserTo());
}

void TGFRM_QVC_DataSeqRangeSelElement::UpdateEditEnabled() {
  // Index -1 means that no element is chosen, and then there is no interval to edit.
  const bool linked = CBLinkTo->currentIndex() >= 0;
  for (QWidget* w : std::initializer_list<QWidget*>{LBv, REUserXV, LBb, REUserXB}) w->setEnabled(linked);
}

void TGFRM_QVC_DataSeqRangeSelElement::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QVC_DataSeqRangeSelElement* c = Config();
  const TFrameSetup setup(FInSetup);
  CBLinkTo->clear();
  if (c) {
    // Without a graphic the list is emptied, so that no references of an earlier property remain
    // in it.
    if (QuarloGraphic) QuarloGraphic->QView_GetQVClassHandlerReferences(c, nullptr, QVC_ElementReferences.get());
    else QVC_ElementReferences->FreeAll();
    // Sorted by name; each entry keeps the number of its reference.
    TStringList names;
    QVC_ElementReferences->BuildList(names);
    // Sorts indexes and not names. The names "b", "A", "c" give the order 1, 0, 2, so the combo
    // box shows A, b, c with the data 1, 0, 2. Names that differ only in case keep their order in
    // the list.
    QList<int> order(names.Count());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return QString::compare(names[a], names[b], Qt::CaseInsensitive) < 0; });
    for (int i : order) CBLinkTo->addItem(names[i], i);
    // A stored name that is no longer in the list gives -1, which also undoes the selection Qt
    // makes for the first entry added. The interval edits are then disabled.
    CBLinkTo->setCurrentIndex(CBLinkTo->findText(c->ElementName()));
    // The stored element is linked first, so that it is the one that fills the interval.
    if (CBLinkTo->currentIndex() >= 0)
      c->QVC_ElementReference()->AssignClass(
          QVC_ElementReferences->Items()[CBLinkTo->currentData().toInt()]->AsQuarlo());
    // The interval is read by ShowRange only after this call, as preparing may change it.
    if (QuarloGraphic) QuarloGraphic->QView_PrepareClass(c);
  }
  ShowRange();
  UpdateEditEnabled();
}

void TGFRM_QVC_DataSeqRangeSelElement::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBLinkTo->clear();
  CBLinkTo->addItem(ResStr(QX_DataSequence) + QStringLiteral(" 1"));
  CBLinkTo->setCurrentIndex(0);
  REUserXV->SetValue(0);
  REUserXB->SetValue(30);
  UpdateEditEnabled();
}

void TGFRM_QVC_DataSeqRangeSelElement::CBLinkToChange() {
  TGClass_QVC_DataSeqRangeSelElement* c = Config();
  if (InSetup() || !c) return;
  const TFrameSetup setup(FInSetup);
  // The entry's data is the index in the unsorted list, not the row in the combo box. An empty
  // selection or an index outside the list changes nothing.
  const int i = CBLinkTo->currentIndex() >= 0 ? CBLinkTo->currentData().toInt() : -1;
  if (i < 0 || i >= QVC_ElementReferences->Count()) return;
  c->SetElementName(CBLinkTo->currentText());
  // Same order as in SetupEdits: link, prepare, then show the interval.
  c->QVC_ElementReference()->AssignClass(QVC_ElementReferences->Items()[i]->AsQuarlo());
  if (QuarloGraphic) QuarloGraphic->QView_PrepareClass(c);
  ShowRange();
  UpdateEditEnabled();
}

void TGFRM_QVC_DataSeqRangeSelElement::EditDataSeqRange(quint8 Field) {
  TGClass_QVC_DataSeqRangeSelElement* c = Config();
  if (InSetup() || !c) return;
  // The dialog works on copies, so a cancelled one leaves the stored interval alone.
  double from = c->UserFrom(), to = c->UserTo();
  {
    const TFrameSetup setup(FInSetup);
    if (ExecuteRangeDialog(from, to, Field, REUserXV->mapToGlobal(QPoint(0, 0)))) {
      c->SetUserFrom(from);
      c->SetUserTo(to);
      ShowRange();
    }
    // The focus goes to the combo box and not back to the interval edit, where it would ask for
    // the range again.
    if (CBLinkTo->isEnabled() && CBLinkTo->isVisible()) CBLinkTo->setFocus();
  }
  PropertyChange(PCC_Range);
}

bool TGFRM_QVC_DataSeqRangeSelElement::eventFilter(QObject* Watched, QEvent* Event) {
  if ((Watched == REUserXV || Watched == REUserXB) && UserFocusIn(Event)) {
    // The field is worked out now and captured by value, since the dialog opens only after this
    // event is done.
    const int field = Watched == REUserXV ? 0 : 1;
    AfterEvent(this, [this, field] { EditDataSeqRange(field); });
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}
