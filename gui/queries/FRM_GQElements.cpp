/*
 * Edits the parts a single query is made of: sort fields, result fields, display fields with their
 * text macros, and the sub-queries of a graphic frame. The small forms write a user's edit
 * straight into their object, refresh its name or image where these are concerned, and then post
 * the change. The two larger forms embed a collection frame and must hand on to it the object, the
 * filling and the help mode, in addition to calling their base class. Handlers test the setup
 * state first, so that filling a form is not taken for an edit.
 */
#include "gui/queries/FRM_GQElements.h"

#include <QVBoxLayout>

#include "base/Quarlo.Text.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "gui/queries/QueryFrameKit.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_GQQueries.h"
#include "queries/TG_GQSingleQuery.h"
#include "ui/GFRM_Collection.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_DatabaseFieldName = 3470;
constexpr quint16 QX_SortingCriteria = 2042;
constexpr quint16 QX_SortIncreasing = 1959;
constexpr quint16 QX_SortDecreasing = 1960;
constexpr quint16 QX_UseBy = 3586;
constexpr quint16 QX_QueryInObjectManager = 3587;
constexpr quint16 QX_QueryToObtainData = 3588;
constexpr quint16 QX_AdditionalText = 1958;
constexpr quint16 QX_Unsorted = 3472;
constexpr quint16 QX_TextMacro = 1142;
constexpr quint16 QX_Query = 2384;
constexpr quint16 QX_Update = 1735;
constexpr quint16 QX_RefreshAllQueries = 5922;
// The style sheet that marks a sort button when the compared object is sorted differently.
const QString kRed = QueryFrameDifferenceStyle();
}  // namespace

// ---------------------------------------------------------------------------------------
// A sort field

TGFRM_GQOrder::TGFRM_GQOrder(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 136);
  LBFieldName = Tagged(FrameLabel(FramePanel, QStringLiteral("LBFieldName"), ResStrColon(QX_DatabaseFieldName), 8, 8), 1);
  EDFieldName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDFieldName"), 8, 26, 404, 22);
  GBSort = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBSort"), 8, 56, 176, 72);
  GBSort->setTitle(ResStr(QX_SortingCriteria));
  RBAsc = Tagged(FrameControl<TQuarloRadioButton>(GBSort, QStringLiteral("RBAsc"), 10, 22, 158, 20), 2);
  RBAsc->setText(ResStr(QX_SortIncreasing));
  RBDesc = Tagged(FrameControl<TQuarloRadioButton>(GBSort, QStringLiteral("RBDesc"), 10, 44, 158, 20), 2);
  RBDesc->setText(ResStr(QX_SortDecreasing));
  GBUse = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBUse"), 192, 56, 220, 72);
  GBUse->setTitle(ResStr(QX_UseBy));
  CBQOM = Tagged(FrameControl<TQuarloCheckBox>(GBUse, QStringLiteral("CBQOM"), 10, 22, 204, 20), 3);
  CBQOM->setText(ResStr(QX_QueryInObjectManager));
  CBDB = Tagged(FrameControl<TQuarloCheckBox>(GBUse, QStringLiteral("CBDB"), 10, 44, 204, 20), 4);
  CBDB->setText(ResStr(QX_QueryToObtainData));

  QuarloConnect(EDFieldName, &QLineEdit::textChanged, this, [this] {
    TGClass_GQOrder* o = Order();
    if (InSetup() || !o) return;
    // The stored name has no blanks around it, while the edit still shows them. Storing comes
    // before RefreshClassName, so the refresh finds the new name.
    o->SetFieldName(Trim(EDFieldName->text()));
    RefreshClassName();
    PropertyChange(GQPartChangeMsg);
  });
  // Both buttons share one handler, which reads the new state from RBAsc. It relies on Qt
  // unchecking the other radio button of the same parent before clicked is emitted.
  QuarloConnect(RBAsc, &QAbstractButton::clicked, this, [this] { RBSortClick(); });
  QuarloConnect(RBDesc, &QAbstractButton::clicked, this, [this] { RBSortClick(); });
  QuarloConnect(CBQOM, &QAbstractButton::clicked, this, [this] {
    TGClass_GQOrder* o = Order();
    if (InSetup() || !o) return;
    // The two uses are independent of each other: a sort field can serve the object manager, the
    // data query, both or neither.
    o->SetUseQOM(CBQOM->isChecked());
    PropertyChange(GQPartChangeMsg);
  });
  QuarloConnect(CBDB, &QAbstractButton::clicked, this, [this] {
    TGClass_GQOrder* o = Order();
    if (InSetup() || !o) return;
    o->SetUseDB(CBDB->isChecked());
    PropertyChange(GQPartChangeMsg);
  });
}

TGClass_GQOrder* TGFRM_GQOrder::Order() const { return QuarloDynCast<TGClass_GQOrder>(FPropQuarlo); }

// A sort type of 0 checks RBAsc and any other value RBDesc, so one of the two buttons is always
// checked after a fill with an object.
void TGFRM_GQOrder::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  TGClass_GQOrder* o = Order();
  if (!o) return;
  EDFieldName->setText(o->FieldName());
  (int(o->SortType()) != 0 ? RBDesc : RBAsc)->setChecked(true);
  CBQOM->setChecked(o->UseQOM());
  CBDB->setChecked(o->UseDB());
}

void TGFRM_GQOrder::RBSortClick() {
  TGClass_GQOrder* o = Order();
  if (InSetup() || !o) return;
  o->SetSortType(RBAsc->isChecked() ? gqvo_AscSort : gqvo_DescSort);
  // A change of direction refreshes the image, whereas a change of the field name refreshes the
  // name.
  RefreshClassImage();
  PropertyChange(GQPartChangeMsg);
}

// ---------------------------------------------------------------------------------------
// A result field

TGFRM_GQResultField::TGFRM_GQResultField(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 56);
  LBFieldName = Tagged(FrameLabel(FramePanel, QStringLiteral("LBFieldName"), ResStrColon(QX_DatabaseFieldName), 8, 8), 1);
  EDFieldName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDFieldName"), 8, 26, 404, 22);
  // The signal also comes when SetupEdits sets the text, and the InSetup() test keeps that from
  // being stored and posted.
  QuarloConnect(EDFieldName, &QLineEdit::textChanged, this, [this] {
    TGClass_GQResultField* f = ResultField();
    if (InSetup() || !f) return;
    f->SetFieldName(Trim(EDFieldName->text()));
    RefreshClassName();
    PropertyChange(GQPartChangeMsg);
  });
}

// Null when the frame's object is not a result field; filling and storing are then both skipped.
TGClass_GQResultField* TGFRM_GQResultField::ResultField() const {
  return QuarloDynCast<TGClass_GQResultField>(FPropQuarlo);
}

void TGFRM_GQResultField::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  if (TGClass_GQResultField* f = ResultField()) EDFieldName->setText(f->FieldName());
}

// ---------------------------------------------------------------------------------------
// A display field

TGFRM_GQVisual::TGFRM_GQVisual(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 194);
  LBFieldName = Tagged(FrameLabel(FramePanel, QStringLiteral("LBFieldName"), ResStrColon(QX_DatabaseFieldName), 8, 8), 1);
  EDFieldName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDFieldName"), 8, 26, 404, 22);
  LBExtendText = Tagged(FrameLabel(FramePanel, QStringLiteral("LBExtendText"), ResStrColon(QX_AdditionalText), 8, 56), 2);
  EDExtendText = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDExtendText"), 8, 74, 404, 22);
  GBSort = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBSort"), 8, 104, 404, 84);
  GBSort->setTitle(ResStr(QX_SortingCriteria));
  RBAsc = FrameControl<TQuarloRadioButton>(GBSort, QStringLiteral("RBAsc"), 10, 20, 384, 20);
  RBAsc->setText(ResStr(QX_SortIncreasing));
  RBDesc = FrameControl<TQuarloRadioButton>(GBSort, QStringLiteral("RBDesc"), 10, 40, 384, 20);
  RBDesc->setText(ResStr(QX_SortDecreasing));
  RBUn = FrameControl<TQuarloRadioButton>(GBSort, QStringLiteral("RBUn"), 10, 60, 384, 20);
  RBUn->setText(ResStr(QX_Unsorted));

  QuarloConnect(EDFieldName, &QLineEdit::textChanged, this, [this] {
    TGClass_GQVisual* v = Visual();
    if (InSetup() || !v) return;
    v->SetFieldName(Trim(EDFieldName->text()));
    RefreshClassName();
    PropertyChange(GQPartChangeMsg);
  });
  QuarloConnect(EDExtendText, &QLineEdit::textChanged, this, [this] {
    TGClass_GQVisual* v = Visual();
    if (InSetup() || !v) return;
    v->SetExtendText(EDExtendText->text());  // a unit keeps its blanks
    // The added text leads to a refresh of the name just as the field name does, so the display
    // field is shown anew after either edit.
    RefreshClassName();
    PropertyChange(GQPartChangeMsg);
  });
  for (TQuarloRadioButton* b : {RBAsc, RBDesc, RBUn})
    QuarloConnect(b, &QAbstractButton::clicked, this, [this] { RBSortClick(); });
}

TGClass_GQVisual* TGFRM_GQVisual::Visual() const { return QuarloDynCast<TGClass_GQVisual>(FPropQuarlo); }

// Takes a plain int so that a stored value outside the three sort types can be passed in; it gives
// null for such a value, and both callers deal with that.
TQuarloRadioButton* TGFRM_GQVisual::SortButton(int ASortType) const {
  switch (ASortType) {
    case gqvs_AscSort: return RBAsc;
    case gqvs_DescSort: return RBDesc;
    case gqvs_NoSort: return RBUn;
    default: return nullptr;
  }
}

void TGFRM_GQVisual::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  {
    // The block ends the setup state before the marking. Leaving it early through the test for
    // null also leaves the method, so nothing is marked without an object.
    const TFrameSetup setup(FInSetup);
    TGClass_GQVisual* v = Visual();
    if (!v) return;
    EDFieldName->setText(v->FieldName());
    EDExtendText->setText(v->ExtendText());
    // A sort type without a button falls back to RBUn. This changes only the display; the stored
    // value stays until a button is clicked.
    TQuarloRadioButton* b = SortButton(int(v->SortType()));
    (b ? b : RBUn)->setChecked(true);
  }
  MarkDifferences();
}

void TGFRM_GQVisual::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The samples are set under the guard, as the text signals would otherwise write them into the
  // display field.
  const TFrameSetup setup(FInSetup);
  EDFieldName->setText(QStringLiteral("QUARLO_LOC_LOCREG.ZCOORDE"));
  EDExtendText->setText(QStringLiteral("m"));
  RBAsc->setChecked(true);
}

void TGFRM_GQVisual::RBSortClick() {
  TGClass_GQVisual* v = Visual();
  if (InSetup() || !v) return;
  // RBUn is not asked for: when neither of the other two is checked, the display field becomes
  // unsorted.
  v->SetSortType(RBAsc->isChecked() ? gqvs_AscSort : RBDesc->isChecked() ? gqvs_DescSort : gqvs_NoSort);
  RefreshClassImage();
  // Needs the new sort type in the object, so it follows SetSortType. Choosing the counterpart's
  // sort type makes both marks disappear at once.
  MarkDifferences();
  PropertyChange(GQPartChangeMsg);
}

void TGFRM_GQVisual::MarkDifferences() {
  // Clearing first lets each return below leave the buttons unmarked, also when comparing has been
  // switched off since the last call.
  for (QWidget* w : {RBAsc, RBDesc, RBUn}) w->setStyleSheet(QString());
  TGClass_GQVisual* v = Visual();
  if (!v || !ShowCompareFrame() || !v->Compare_CompareInfo()) return;
  auto* other = QuarloDynCast<TGClass_GQVisual>(v->Compare_CompareInfo()->CompareClass());
  // Only the sort type is compared here; a different field name or added text gets no mark from
  // this method.
  if (!other || other->SortType() == v->SortType()) return;
  // Both sides are marked: ascending here and unsorted there turns RBAsc and RBUn red. A type
  // without a button is skipped.
  for (int type : {int(v->SortType()), int(other->SortType())})
    if (TQuarloRadioButton* b = SortButton(type)) b->setStyleSheet(kRed);
}

// ---------------------------------------------------------------------------------------
// The display fields

TGFRM_GQVisuals::TGFRM_GQVisuals(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(420, 500);
  auto* layout = new QVBoxLayout(FramePanel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  pan_Bottom = new TQuarloPanel(FramePanel);
  pan_Bottom->setObjectName(QStringLiteral("pan_Bottom"));
  // Added first and with stretch 1, this panel lies above pan_Top in spite of its name and takes
  // all the height that pan_Top leaves.
  layout->addWidget(pan_Bottom, 1);
  CollectionFrame = new TGFRM_Collection(pan_Bottom);
  CollectionFrame->setObjectName(QStringLiteral("CollectionFrame"));
  auto* inner = new QVBoxLayout(pan_Bottom);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(CollectionFrame);
  pan_Top = new TQuarloPanel(FramePanel);
  pan_Top->setObjectName(QStringLiteral("pan_Top"));
  // The height is shared out by the layout below: 176 less the margins of 4 and 6 and four gaps of
  // 3 leaves 154. MemoMacroUpdate takes 44 of it, and the line, the two labels and MemoMacro share
  // the other 110.
  pan_Top->setFixedHeight(176);
  layout->addWidget(pan_Top);
  auto* top = new QVBoxLayout(pan_Top);
  top->setContentsMargins(8, 4, 8, 6);
  top->setSpacing(3);
  BV1 = new TQuarloBevel(pan_Top);
  BV1->setObjectName(QStringLiteral("BV1"));
  BV1->setFrameShape(QFrame::HLine);
  BV1->setFrameShadow(QFrame::Sunken);
  top->addWidget(BV1);
  LBMacro = new TQuarloLabel(pan_Top);
  LBMacro->setObjectName(QStringLiteral("LBMacro"));
  LBMacro->setText(ResStr(QX_TextMacro) + QStringLiteral(" - ") + ResStrColon(QX_Query));
  top->addWidget(LBMacro);
  MemoMacro = new TQuarloMemo(pan_Top);
  MemoMacro->setObjectName(QStringLiteral("MemoMacro"));
  top->addWidget(MemoMacro, 1);
  LBMacroUpdate = new TQuarloLabel(pan_Top);
  LBMacroUpdate->setObjectName(QStringLiteral("LBMacroUpdate"));
  LBMacroUpdate->setText(ResStr(QX_TextMacro) + QStringLiteral(" - ") + ResStrColon(QX_Update));
  top->addWidget(LBMacroUpdate);
  MemoMacroUpdate = new TQuarloMemo(pan_Top);
  MemoMacroUpdate->setObjectName(QStringLiteral("MemoMacroUpdate"));
  MemoMacroUpdate->setFixedHeight(44);
  top->addWidget(MemoMacroUpdate);

  QuarloConnect(MemoMacro, &QPlainTextEdit::textChanged, this, [this] {
    if (InSetup() || !FPropQuarlo) return;
    // The macros belong to the single query above the display fields and not to the collection
    // this frame shows. Only blanks and line ends at the end are cut; indentation at the start is
    // kept.
    if (ParentGQSingleQuery) ParentGQSingleQuery->SetVisualMacro(TrimRight(MemoMacro->toPlainText()));
    PropertyChange(GQPartChangeMsg);
  });
  QuarloConnect(MemoMacroUpdate, &QPlainTextEdit::textChanged, this, [this] {
    if (InSetup() || !FPropQuarlo) return;
    if (ParentGQSingleQuery) ParentGQSingleQuery->SetVisualUpdateMacro(TrimRight(MemoMacroUpdate->toPlainText()));
    PropertyChange(GQPartChangeMsg);
  });
}

// Has to run before SetupEdits, which reads the parent query found here. The collection frame gets
// the same object as this frame, and without an object the parent is reset to null, so no macro
// goes to the query shown before.
void TGFRM_GQVisuals::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  CollectionFrame->SetPropertyClassObject(AProperty, AParentFrameHandler);
  ParentGQSingleQuery = AProperty ? ParentAs<TGClass_GQSingleQuery>(AProperty) : nullptr;
}

void TGFRM_GQVisuals::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // The collection is filled before the test for a parent query, so the display fields are listed
  // even when there is no query to take macros from.
  CollectionFrame->SetupEdits();
  if (!ParentGQSingleQuery) return;
  // Guards the memos: setPlainText emits textChanged, and the handler would store the macro again
  // and post a change.
  const TFrameSetup setup(FInSetup);
  MemoMacro->setPlainText(ParentGQSingleQuery->VisualMacro());
  MemoMacroUpdate->setPlainText(ParentGQSingleQuery->VisualUpdateMacro());
}

void TGFRM_GQVisuals::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  CollectionFrame->SetHelpCtrlClassMode(HelpCtrlClassMode);
}

// ---------------------------------------------------------------------------------------
// The sub-queries of a graphic frame

TGFRM_GQFrameQueries::TGFRM_GQFrameQueries(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 300);
  BTRefresh = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTRefresh"), 8, 6, 180, 28);
  BTRefresh->setText(ResStr(QX_RefreshAllQueries));
  // The button is at least 180 wide and grows with its caption: a width hint of 200 gives 216,
  // while a hint of 150 gives 166 and so stays at 180.
  BTRefresh->resize(std::max(180, BTRefresh->sizeHint().width() + 16), 28);
  BV = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV"), 0, 40, 420, 4);
  BV->setFrameShape(QFrame::HLine);
  BV->setFrameShadow(QFrame::Sunken);
  CollectionFrame = new TGFRM_Collection(FramePanel);
  CollectionFrame->setObjectName(QStringLiteral("CollectionFrame"));
  // Placed directly below the line, at 40 + 4 = 44. FitToCollection measures from this position,
  // so the move has to come before that call.
  CollectionFrame->move(0, BV->y() + BV->height());
  CollectionFrame->resize(420, CollectionFrame->height());
  FitToCollection();
  QuarloConnect(BTRefresh, &QAbstractButton::clicked, this, [this] {
    if (InSetup()) return;
    // Nothing is refreshed here; the click only posts the message and leaves the work to its
    // receiver. It changes no property, which is why no object is stored to beforehand.
    PropertyChange(GQRefreshFrameQueriesMsg);
  });
}

// Sizes the panel and the frame itself to the lower edge of the collection frame: at y = 44 and a
// height of 256 both become 300 high. The widths stay as they are.
void TGFRM_GQFrameQueries::FitToCollection() {
  const int bottom = CollectionFrame->y() + CollectionFrame->height();
  FramePanel->resize(FramePanel->width(), bottom);
  resize(width(), bottom);
}

void TGFRM_GQFrameQueries::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // This frame's object only holds the collection, so the inner frame gets Queries() and not the
  // object itself. For null or an object of another class it gets null, which keeps it from
  // showing the previous sub-queries.
  auto* f = QuarloDynCast<TGClass_GQFrameQueries>(AProperty);
  CollectionFrame->SetPropertyClassObject(f ? f->Queries() : nullptr, AParentFrameHandler);
}

void TGFRM_GQFrameQueries::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  CollectionFrame->SetupEdits();
  // Filling can change the height of the collection frame, so the size is taken again afterwards;
  // before the fill it would fit the old content.
  FitToCollection();
}

void TGFRM_GQFrameQueries::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  CollectionFrame->SetHelpCtrlClassMode(HelpCtrlClassMode);
}
