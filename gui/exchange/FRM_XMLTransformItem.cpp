/*
 * Lets a user edit how one transform item of an XML export template produces its output: one frame
 * picks the item's kind, the others edit the settings of a kind. Constructors place the controls
 * and wire their signals to setters of the object in FPropQuarlo; SetupEdits copies that object's
 * values back into the controls. FInSetup is held meanwhile, so the handlers return early and
 * filling a control writes nothing. A handler stores the value first, then refreshes dependent
 * tree nodes or names, and posts its change code last. The single-condition frame also reads its
 * field and table from objects above it.
 */
#include "gui/exchange/FRM_XMLTransformItem.h"

#include <QButtonGroup>
#include <type_traits>

#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "exchange/publication/TG_XMLTransform.h"
#include "gui/exchange/FRM_XMLTemplate.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
// Numbers of the label and hint texts, resolved through ResStr and ResStrColon when a frame is
// built.
constexpr quint16 QX_Method = 5736;
constexpr quint16 QX_SourceTable = 5708;
constexpr quint16 QX_Macro = 5935;
constexpr quint16 QX_SimpleList = 4965;
constexpr quint16 QX_DatabaseList = 4976;
constexpr quint16 QX_CodeList = 3998;
constexpr quint16 QX_Condition = 1948;
constexpr quint16 QX_Separators = 1791;
constexpr quint16 QX_Dictionary = 5832;
constexpr quint16 QX_QuarloTable = 8503;
constexpr quint16 QX_ExternalTable = 8504;
constexpr quint16 QX_TableConditions = 11014;
constexpr quint16 QX_RecordsAvailable = 11015;
constexpr quint16 QX_RecordCondition = 3440;
constexpr quint16 QX_ReplicateNode = 8225;
constexpr quint16 QX_GenerateSubnode = 5712;
constexpr quint16 QX_EPSGCode = 5084;
constexpr quint16 QX_SourceSystem = 8469;
constexpr quint16 QX_TargetSystem = 8470;
constexpr quint16 QX_DataField = 5896;
constexpr quint16 QX_XCoordinate = 3849;
constexpr quint16 QX_YCoordinate = 3850;
constexpr quint16 QX_ZCoordinate = 8426;
constexpr quint16 QX_Use3D = 8485;
constexpr quint16 QX_Use2D = 8486;
constexpr quint16 QX_ForUseAs = 8489;
constexpr quint16 QX_Color = 8490;
constexpr quint16 QX_Mixture = 8491;
constexpr quint16 QX_SourceField = 5709;
constexpr quint16 QX_SingleConditionInfo = 5721;
constexpr quint16 QX_SingleCondition = 5738;
constexpr quint16 QX_ExportCode = 5719;
constexpr quint16 QX_DictionarySearch = 1747;
constexpr quint16 QX_ResultList = 5932;
// Short name for the code posted after edits that may alter the written XML, as opposed to
// kXMLNameChange, which the export code of a single condition posts.
constexpr quint16 kChange = kXMLOutputChange;

// Takes the key out of a list entry of the form "description [key]". In "Petrographie [PETRO]" the
// last '[' is at 13 and the ']' after it at 19, so mid(14, 5) gives "PETRO". With several pairs
// the last '[' counts: "A [X] [Y]" gives "Y". Text without '[' or without a ']' behind it gives an
// empty string, which is also what half-typed text in an editable box yields.
QString LastBracketed(const QString& AText) {
  const qsizetype open = AText.lastIndexOf(u'[');
  const qsizetype close = open < 0 ? -1 : AText.indexOf(u']', open + 1);
  return close < 0 ? QString() : AText.mid(open + 1, close - open - 1);
}

// A macro text as the memo holds it: without carriage returns (the line feeds stay), trimmed.
QString MacroOfMemo(const TQuarloMemo* AMemo) { return QString(AMemo->toPlainText()).remove(u'\r').trimmed(); }

// The default width of 404 is the 420 of the frame panels less a margin of 8 on both sides.
TQuarloEdit* FrameEdit(QWidget* AParent, const QString& AName, int X, int Y, int W = 404) {
  return FrameControl<TQuarloEdit>(AParent, AName, X, Y, W, 22);
}

// Same width as FrameEdit; the caller chooses the height, and text that outgrows it brings up the
// scroll bar.
TQuarloMemo* FrameMemo(QWidget* AParent, const QString& AName, int X, int Y, int H) {
  auto* m = FrameControl<TQuarloMemo>(AParent, AName, X, Y, 404, H);
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return m;
}

// Qt makes radio buttons with the same parent exclude one another. Two buttons on a panel
// therefore need nothing more, but a panel with two independent pairs has to put them into
// separate button groups, as the table frame does.
TQuarloRadioButton* FrameRadio(QWidget* AParent, const QString& AName, const QString& AText, int X, int Y, int W = 404) {
  auto* r = FrameControl<TQuarloRadioButton>(AParent, AName, X, Y, W, 20);
  r->setText(AText);
  return r;
}

// The transform item a settings object belongs to; its child nodes in the class tree show
// the settings of its kind.
TGClass_XML_TransformItem* OwningItem(TG_Quarlo* ASettings) {
  // Looks at the direct parent alone, not further up. The result is null for null settings or when
  // the parent is of another class, so callers test it.
  return ASettings ? QuarloDynCast<TGClass_XML_TransformItem>(ASettings->ParentQuarlo) : nullptr;
}

// Call this after the settings have been changed, since the nodes are rebuilt from their current
// values. Settings without an owning item are passed over.
void RefreshItemChildren(TG_Quarlo* ASettings) {
  if (TGClass_XML_TransformItem* item = OwningItem(ASettings)) item->TreeViewUI_RefreshChildNodes(true);
}

// A frame keeps its object as the base class TG_Quarlo; this gives the typed view of it. Null
// means there is no object of class T to edit, and the callers test for that before they read or
// write.
template <class T>
T* ObjectOf(TG_Quarlo* AObject) {
  return QuarloDynCast<T>(AObject);
}

// Binds an edit to a text setter: a user edit writes the text (as the transform given makes
// it) and posts ACode (0: nothing).
template <class TFrame, class TObject, class TControl, class TText>
void BindSetter(TFrame* AFrame, TControl* AControl, void (TObject::*ASet)(const QString&), quint16 ACode, TText AText) {
  // The handler captures the frame, not the object, and asks for the object at the time of the
  // edit. A frame that is given another object thus writes to the current one without being wired
  // again.
  auto handler = [AFrame, AControl, ASet, ACode, AText] {
    // SetupEdits fills the controls with setText, which emits textChanged just as typing does.
    // Without this test, loading an object would write its values back and post changes.
    if (AFrame->InSetup()) return;
    TObject* o = QuarloDynCast<TObject>(AFrame->GetPropertyClassObject());
    if (!o) return;
    (o->*ASet)(AText(AControl));
    // Posted after the setter, so whoever reacts to the code reads the new value.
    if (ACode) AFrame->PropertyChange(ACode);
  };
  // The two control families declare their own textChanged signal, so the base class decides which
  // one is named. It has to be "if constexpr": the branch not taken is dropped for the given
  // control type, whereas a plain if would have to compile both connections.
  if constexpr (std::is_base_of_v<QPlainTextEdit, TControl>)
    QuarloConnect(AControl, &QPlainTextEdit::textChanged, AFrame, handler);
  else
    QuarloConnect(AControl, &QLineEdit::textChanged, AFrame, handler);
}

// The text transforms for BindSetter. AsTyped keeps blanks at both ends, Trimmed drops them: " ; "
// is stored as ";" and a lone blank as empty text. MemoMacro trims too but leaves inner line feeds
// in place.
auto AsTyped = [](const QLineEdit* E) { return E->text(); };
auto Trimmed = [](const QLineEdit* E) { return E->text().trimmed(); };
auto MemoMacro = [](const TQuarloMemo* M) { return MacroOfMemo(M); };
}  // namespace

// ---------------------------------------------------------------------------------------
// The kind chooser

TGFRM_XML_TransformItem::TGFRM_XML_TransformItem(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 80);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_Method), 8, 8);
  CB_TransformType = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("CB_TransformType"), 8, 26, 404, 22);
  CB1 = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CB1"), 8, 54, 404, 20);
  CB1->setText(QStringLiteral("use for export"));
  CB1->hide();
  // The box holds display texts, and its index is no index into TransformItemTypeRows, because
  // SetupEdits leaves out kinds that do not fit. The kind is therefore found again by its text,
  // ignoring case, and the first row that matches wins. Two kinds with the same text could not be
  // told apart here.
  QuarloConnect(CB_TransformType, &QComboBox::currentTextChanged, this, [this](const QString& AText) {
    if (InSetup() || !Item()) return;
    for (const TTransformItemTypeRow& row : TransformItemTypeRows())
      if (ResStr(row.Msg).compare(AText, Qt::CaseInsensitive) == 0) {
        Item()->SetTransformType(row.Type);
        break;
      }
    // Image, name and child nodes are refreshed once the new kind is set, since the children show
    // the settings of that kind. Doing it before SetTransformType would show the old kind.
    RefreshClassImage();
    RefreshClassName();
    Item()->TreeViewUI_RefreshChildNodes(true);
    PropertyChange(kChange);
  });
  QuarloConnect(CB1, &QCheckBox::toggled, this, [this](bool AChecked) {
    if (InSetup() || !Item()) return;
    Item()->SetUseForExport(AChecked);
  });
}

// Evaluated anew on each call, so the handlers see the object the frame holds at that moment.
TGClass_XML_TransformItem* TGFRM_XML_TransformItem::Item() const { return ObjectOf<TGClass_XML_TransformItem>(FPropQuarlo); }

void TGFRM_XML_TransformItem::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Holds the setup state until the method returns, early returns included. It has to stand before
  // the first control is touched, because clear, addItem and setCurrentIndex can all emit
  // currentTextChanged.
  const TFrameSetup setup(FInSetup);
  // Cleared ahead of the null test, so a frame without an item shows an empty list and not the
  // kinds of the previous one.
  CB_TransformType->clear();
  TGClass_XML_TransformItem* item = Item();
  if (!item) return;
  // The whole parent chain is searched, not just the direct parent, so an item nested deeper below
  // an attribute is recognised as well.
  bool underAttribute = false;
  for (TG_Quarlo* p = item->ParentQuarlo; p && !underAttribute; p = p->ParentQuarlo)
    underAttribute = QuarloDynCast<TGClass_XML_Attribute>(p) != nullptr;
  // An item outside a document gets an empty type. Both comparisons below then fail, and the kinds
  // tied to one of the two object types are not offered.
  const TGClass_XML_Document* doc = OwningXMLDocument(item);
  const QString type = doc ? const_cast<TGClass_XML_Document*>(doc)->OTDescriptor() : QString();
  const bool sep3 = type == QLatin1String("ABDBSEP3");
  const bool saxony = type == QLatin1String("SNUISAG");
  // Stays -1 when the item's present kind is not among those offered; the box then shows no
  // selection instead of a kind the item does not have.
  int selected = -1;
  for (const TTransformItemTypeRow& row : TransformItemTypeRows()) {
    bool offered = true;
    // Under an attribute the table and layer kinds drop out. Example: below an attribute in an
    // "ABDBSEP3" document, the four kinds of the first group, Transform_LithoSEP3 and
    // Transform_LithoSachsen are skipped, while Transform_ColorSEP3 and Transform_GeneseSEP3 are
    // listed. A kind without a case of its own is offered everywhere, so a new kind with
    // restrictions needs its case here.
    switch (row.Type) {
      case Transform_Table:
      case Transform_LayerGenerator:
      case Transform_SubLayer:
      case Transform_SingleLayerQuery: offered = !underAttribute; break;
      case Transform_LithoSEP3: offered = !underAttribute && sep3; break;
      case Transform_LithoSachsen: offered = saxony; break;
      case Transform_ColorSEP3:
      case Transform_GeneseSEP3: offered = sep3; break;
      default: break;
    }
    if (!offered) continue;
    // Read before addItem: the count is the index this row is about to get. With two rows already
    // listed, the third becomes index 2.
    if (row.Type == item->TransformType()) selected = CB_TransformType->count();
    CB_TransformType->addItem(ResStr(row.Msg));
  }
  // Needed even for -1, because Qt selects the first entry by itself when one is added to an empty
  // box.
  CB_TransformType->setCurrentIndex(selected);
  CB1->setChecked(item->UseForExport());
}

// ---------------------------------------------------------------------------------------
// Code transformation

TGFRM_XML_TransformItem_Simple::TGFRM_XML_TransformItem_Simple(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  using S = TGClass_XML_TransformItem_Simple;
  FramePanel = MakeFramePanel(420, 292);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_SourceTable), 8, 8);
  Edit_SourceTable = FrameEdit(FramePanel, QStringLiteral("Edit_SourceTable"), 8, 26);
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_Macro), 8, 54);
  Memo1 = FrameMemo(FramePanel, QStringLiteral("Memo1"), 8, 72, 70);
  RB_Internal = FrameRadio(FramePanel, QStringLiteral("RB_Internal"), ResStr(QX_SimpleList), 8, 150);
  RB_DBTable = FrameRadio(FramePanel, QStringLiteral("RB_DBTable"), ResStr(QX_DatabaseList), 8, 172);
  LB3 = FrameLabel(FramePanel, QStringLiteral("LB3"), ResStrColon(QX_CodeList), 26, 196);
  // Indented by 18 to show that the list name belongs to the database choice above it. The edit is
  // narrower by the same 18 (386 instead of 404), so its right edge stays at 412 with the others.
  Edit_ListName = FrameEdit(FramePanel, QStringLiteral("Edit_ListName"), 26, 214, 386);
  LB_Condition = FrameLabel(FramePanel, QStringLiteral("LB_Condition"), ResStrColon(QX_Condition), 8, 242);
  Edit_Condition = FrameEdit(FramePanel, QStringLiteral("Edit_Condition"), 8, 260);
  auto* self = this;
  BindSetter(self, Edit_SourceTable, &S::SetSourceTable, kChange, AsTyped);
  BindSetter(self, Memo1, &S::SetMacroText, kChange, MemoMacro);
  // Code 0: a new list name is stored without posting a change, unlike the other three texts of
  // this frame.
  BindSetter(self, Edit_ListName, &S::SetKeyListDescriptor, 0, AsTyped);
  BindSetter(self, Edit_Condition, &S::SetMacroCondition, kChange, AsTyped);
  // Wired to clicked, not toggled: toggled would also fire on setChecked, and twice per switch,
  // once for the button going off and once for the one going on.
  QuarloConnect(RB_Internal, &QRadioButton::clicked, this, [this] { ListTypeClicked(); });
  QuarloConnect(RB_DBTable, &QRadioButton::clicked, this, [this] { ListTypeClicked(); });
}

void TGFRM_XML_TransformItem_Simple::ListTypeClicked() {
  auto* s = ObjectOf<TGClass_XML_TransformItem_Simple>(FPropQuarlo);
  if (InSetup() || !s) return;
  // When clicked arrives, Qt has already moved the mark, and one of the two buttons is on. Testing
  // one button is enough, and both can share this method.
  s->SetItemListType(RB_DBTable->isChecked() ? ilt_LinkedDBTable : ilt_Internal);
  // The same rule as in SetupEdits: the list name can be edited for the database list alone. Keep
  // the two places alike.
  Edit_ListName->setEnabled(RB_DBTable->isChecked());
  // The nodes below the item depend on the list type, so they are rebuilt after it is set and
  // before the change is posted.
  RefreshItemChildren(s);
  PropertyChange(kChange);
}

void TGFRM_XML_TransformItem_Simple::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* s = ObjectOf<TGClass_XML_TransformItem_Simple>(FPropQuarlo);
  if (!s) return;
  Edit_SourceTable->setText(s->SourceTable());
  Memo1->setPlainText(s->MacroText());
  Edit_ListName->setText(s->KeyListDescriptor());
  Edit_Condition->setText(s->MacroCondition());
  // One flag drives both buttons and the edit, so they cannot disagree; a list type other than
  // ilt_LinkedDBTable shows as the simple list.
  const bool database = s->ItemListType() == ilt_LinkedDBTable;
  // Qt ignores setChecked(false) on the checked button of an exclusive pair. Going from database
  // to simple list, this line therefore changes nothing, and the setChecked(true) on RB_Internal
  // moves the mark. Both calls are needed to cover both directions.
  RB_DBTable->setChecked(database);
  RB_Internal->setChecked(!database);
  Edit_ListName->setEnabled(database);
  // Filling the frame is not a pure read here: for a database list it also has the settings object
  // set up its runtime nodes.
  if (database) s->InitRuntimeTransformNodes(false);
}

void TGFRM_XML_TransformItem_Simple::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // Sample values for the help view. The edits emit textChanged here as well; on a frame without a
  // settings object the handlers stop at their null test and nothing is written.
  Edit_SourceTable->setText(QStringLiteral("S3STAMM"));
  Memo1->setPlainText(QStringLiteral("$BVER$"));
}

// ---------------------------------------------------------------------------------------
// Macro and WKT coordinates

TGFRM_XML_TransformItem_Macro::TGFRM_XML_TransformItem_Macro(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  using M = TGClass_XML_TransformItem_Macro;
  FramePanel = MakeFramePanel(420, 150);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_Macro), 8, 8);
  Memo1 = FrameMemo(FramePanel, QStringLiteral("Memo1"), 8, 26, 70);
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_Condition), 8, 102);
  Edit_Condition = FrameEdit(FramePanel, QStringLiteral("Edit_Condition"), 8, 120);
  auto* self = this;
  // Line feeds inside the macro are kept here, whereas the tree match frame strips them.
  BindSetter(self, Memo1, &M::SetMacroText, kChange, MemoMacro);
  // Trimmed, unlike the condition of the code transformation frame, which is stored exactly as
  // typed. A condition of blanks becomes empty text here.
  BindSetter(self, Edit_Condition, &M::SetMacroCondition, kChange, Trimmed);
}

void TGFRM_XML_TransformItem_Macro::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  // Without a macro object this method leaves the controls as they are.
  if (auto* m = ObjectOf<TGClass_XML_TransformItem_Macro>(FPropQuarlo)) {
    Memo1->setPlainText(m->MacroText());
    Edit_Condition->setText(m->MacroCondition());
  }
}

void TGFRM_XML_TransformItem_Macro::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (HelpCtrlClassMode) Memo1->setPlainText(QStringLiteral("$LONGNAME$"));
}

TGFRM_XML_TransformItem_WKTCoords::TGFRM_XML_TransformItem_WKTCoords(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 104);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_Macro), 8, 8);
  Memo1 = FrameMemo(FramePanel, QStringLiteral("Memo1"), 8, 26, 70);
  // The same memo handling as in the macro frame, but with no condition next to it.
  BindSetter(this, Memo1, &TGClass_XML_TransformItem_WKTCoords::SetMacroText, kChange, MemoMacro);
}

void TGFRM_XML_TransformItem_WKTCoords::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  // Runs under the setup guard, so setPlainText does not come back through the handler as an edit.
  if (auto* w = ObjectOf<TGClass_XML_TransformItem_WKTCoords>(FPropQuarlo)) Memo1->setPlainText(w->MacroText());
}

void TGFRM_XML_TransformItem_WKTCoords::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (HelpCtrlClassMode) Memo1->setPlainText(QStringLiteral("$BMLGENIN.BPATHWKT$"));
}

// ---------------------------------------------------------------------------------------
// Tree match

TGFRM_XML_TransformItem_TreeMatch::TGFRM_XML_TransformItem_TreeMatch(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  using T = TGClass_XML_TransformItem_TreeMatch;
  FramePanel = MakeFramePanel(420, 242);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_Macro), 8, 8);
  Memo1 = FrameMemo(FramePanel, QStringLiteral("Memo1"), 8, 26, 70);
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_Separators), 8, 102);
  Edit_Separator = FrameEdit(FramePanel, QStringLiteral("Edit_Separator"), 8, 120, 120);
  LB3 = FrameLabel(FramePanel, QStringLiteral("LB3"), ResStrColon(QX_Dictionary), 8, 148);
  Cbx_Dictionary = FrameControl<TQuarloCBDropDown>(FramePanel, QStringLiteral("Cbx_Dictionary"), 8, 166, 404, 22);
  // Editable, so the text may match no entry. That is why the handler below works on the text and
  // not on the index.
  Cbx_Dictionary->setEditable(true);
  LB4 = FrameLabel(FramePanel, QStringLiteral("LB4"), ResStrColon(QX_CodeList), 8, 194);
  Edit_ListName = FrameEdit(FramePanel, QStringLiteral("Edit_ListName"), 8, 212);
  auto* self = this;
  // The memo's line breaks are removed: the macro is one line.
  BindSetter(self, Memo1, &T::SetMacroText, kChange,
           [](const TQuarloMemo* M) { return QString(M->toPlainText()).remove(u'\r').remove(u'\n').trimmed(); });
  // Trimmed, so a separator made of blanks alone ends up as empty text.
  BindSetter(self, Edit_Separator, &T::SetSeparator, kChange, Trimmed);
  BindSetter(self, Edit_ListName, &T::SetKeyListDescriptor, kChange, AsTyped);
  QuarloConnect(Cbx_Dictionary, &QComboBox::currentTextChanged, this, [this](const QString& AText) {
    auto* t = ObjectOf<TGClass_XML_TransformItem_TreeMatch>(FPropQuarlo);
    if (InSetup() || !t) return;
    // Stores the key in brackets, not the whole entry. Until a typed text has its closing bracket
    // the key is empty, and typing goes through this handler at each change.
    t->SetDicDescriptor(LastBracketed(AText));
    PropertyChange(kChange);
  });
}

void TGFRM_XML_TransformItem_TreeMatch::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* t = ObjectOf<TGClass_XML_TransformItem_TreeMatch>(FPropQuarlo);
  if (!t) return;
  Memo1->setPlainText(t->MacroText());
  Edit_Separator->setText(t->Separator());
  Edit_ListName->setText(t->KeyListDescriptor());
  Cbx_Dictionary->clear();
  QStringList dictionaries;
  // The owning item knows which dictionaries are possible. Settings without one get an empty list,
  // and the search below then finds nothing.
  if (TGClass_XML_TransformItem* item = OwningItem(t)) item->LoadPossibleDictionaries(dictionaries);
  Cbx_Dictionary->addItems(dictionaries);
  int selected = -1;
  // Ends at the first match, by the test on selected. Case is ignored, so a descriptor stored in
  // another spelling still finds its entry.
  for (int i = 0; i < dictionaries.size() && selected < 0; ++i)
    if (LastBracketed(dictionaries[i]).compare(t->DicDescriptor(), Qt::CaseInsensitive) == 0) selected = i;
  Cbx_Dictionary->setCurrentIndex(selected);
  // An editable box can carry text that belongs to no entry; it is emptied so that no dictionary
  // seems to be chosen.
  if (selected < 0) Cbx_Dictionary->setEditText(QString());
}

void TGFRM_XML_TransformItem_TreeMatch::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  Memo1->setPlainText(QStringLiteral("{$STRAT@C$|$STRATO@C[,]$$STRATU@C$}"));
  Edit_Separator->setText(QStringLiteral(","));
}

// ---------------------------------------------------------------------------------------
// Table generator

TGFRM_XML_TransformItem_Table::TGFRM_XML_TransformItem_Table(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  using T = TGClass_XML_TransformItem_Table;
  FramePanel = MakeFramePanel(420, 252);
  QuarloPanel1 = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("QuarloPanel1"), 0, 0, 420, 52);
  LB_Table = FrameLabel(QuarloPanel1, QStringLiteral("LB_Table"), ResStrColon(QX_SourceTable), 8, 8);
  Edit_SourceTable = FrameEdit(QuarloPanel1, QStringLiteral("Edit_SourceTable"), 8, 26);
  RB_QuarloTable = FrameRadio(FramePanel, QStringLiteral("RB_QuarloTable"), ResStr(QX_QuarloTable), 8, 56, 196);
  RB_ExternalTable = FrameRadio(FramePanel, QStringLiteral("RB_ExternalTable"), ResStr(QX_ExternalTable), 212, 56, 200);
  LB_TableConditions = FrameLabel(FramePanel, QStringLiteral("LB_TableConditions"), ResStrColon(QX_TableConditions), 8, 84);
  Check_RecordsAvail = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("Check_RecordsAvail"), 8, 102, 404, 20);
  Check_RecordsAvail->setText(ResStr(QX_RecordsAvailable));
  LB_RecordCondition = FrameLabel(FramePanel, QStringLiteral("LB_RecordCondition"), ResStrColon(QX_RecordCondition), 8, 130);
  Edit_RecordCondition = FrameEdit(FramePanel, QStringLiteral("Edit_RecordCondition"), 8, 148);
  // All four radio buttons sit on FramePanel, and Qt would treat them as one exclusive set:
  // choosing a generator would take the mark from the table kind. The two groups keep the choices
  // independent. They belong to the frame and are destroyed with it.
  auto* generator = new QButtonGroup(this);  // the generator buttons apart from the table kind
  RB_multiplySelf = FrameRadio(FramePanel, QStringLiteral("RB_multiplySelf"), ResStr(QX_ReplicateNode), 8, 182);
  RB_multiplySubnodes = FrameRadio(FramePanel, QStringLiteral("RB_multiplySubnodes"), ResStr(QX_GenerateSubnode), 8, 206);
  generator->addButton(RB_multiplySelf);
  generator->addButton(RB_multiplySubnodes);
  auto* kind = new QButtonGroup(this);
  kind->addButton(RB_QuarloTable);
  kind->addButton(RB_ExternalTable);
  auto* self = this;
  // Written out instead of using BindSetter because the class name has to be refreshed between
  // storing the table and posting the change.
  QuarloConnect(Edit_SourceTable, &QLineEdit::textChanged, this, [this] {
    auto* t = ObjectOf<T>(FPropQuarlo);
    if (InSetup() || !t) return;
    t->SetSourceTable(Edit_SourceTable->text());
    RefreshClassName();
    PropertyChange(kChange);
  });
  BindSetter(self, Edit_RecordCondition, &T::SetRecordCondition, kChange, AsTyped);
  // toggled also fires when SetupEdits calls setChecked, so the InSetup test matters here; the
  // radio buttons below use clicked, which setChecked does not emit.
  QuarloConnect(Check_RecordsAvail, &QCheckBox::toggled, this, [this](bool AChecked) {
    auto* t = ObjectOf<T>(FPropQuarlo);
    if (InSetup() || !t) return;
    t->SetCheckRecordCount(AChecked);
    PropertyChange(kChange);
  });
  auto generatorClicked = [this] {
    auto* t = ObjectOf<T>(FPropQuarlo);
    if (InSetup() || !t) return;
    // The buttons are an exclusive pair, so "not multiplySelf" means the sub-nodes. The same
    // lambda serves both.
    t->SetGeneratorType(RB_multiplySelf->isChecked() ? gt_multiplyMyself : gt_multiplySubnodes);
    // Climbs to the nearest XML node and stops there. Nodes further up are not affected by this
    // generator, and settings outside a node simply find none.
    for (TG_Quarlo* p = t->ParentQuarlo; p; p = p->ParentQuarlo)
      if (auto* node = QuarloDynCast<TGClass_XML_Node>(p)) {
        node->TreeViewUI_RefreshImage();  // a replicated node shows another picture
        break;
      }
    PropertyChange(kChange);
  };
  QuarloConnect(RB_multiplySelf, &QRadioButton::clicked, this, generatorClicked);
  QuarloConnect(RB_multiplySubnodes, &QRadioButton::clicked, this, generatorClicked);
  auto kindClicked = [this] {
    auto* t = ObjectOf<T>(FPropQuarlo);
    if (InSetup() || !t) return;
    // Same pattern for the table kind: whatever is not external counts as a Quarlo table.
    t->SetSourceTableType(RB_ExternalTable->isChecked() ? stt_ExternalTable : stt_QuarloTable);
    PropertyChange(kChange);
  };
  QuarloConnect(RB_QuarloTable, &QRadioButton::clicked, this, kindClicked);
  QuarloConnect(RB_ExternalTable, &QRadioButton::clicked, this, kindClicked);
}

void TGFRM_XML_TransformItem_Table::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* t = ObjectOf<TGClass_XML_TransformItem_Table>(FPropQuarlo);
  if (!t) return;
  Edit_SourceTable->setText(t->SourceTable());
  Edit_RecordCondition->setText(t->RecordCondition());
  Check_RecordsAvail->setChecked(t->CheckRecordCount());
  // The button being switched off may ignore its call, as the checked member of an exclusive group
  // cannot be cleared; the call with true on its partner moves the mark. The pairs are in separate
  // groups, so their order does not matter.
  RB_QuarloTable->setChecked(t->SourceTableType() == stt_QuarloTable);
  RB_ExternalTable->setChecked(t->SourceTableType() == stt_ExternalTable);
  RB_multiplySelf->setChecked(t->GeneratorType() == gt_multiplyMyself);
  RB_multiplySubnodes->setChecked(t->GeneratorType() == gt_multiplySubnodes);
}

void TGFRM_XML_TransformItem_Table::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  Edit_SourceTable->setText(QStringLiteral("S3STAMM"));
  // setChecked emits no clicked, so these two marks run none of the radio handlers.
  RB_multiplySubnodes->setChecked(true);
  RB_QuarloTable->setChecked(true);
}

// ---------------------------------------------------------------------------------------
// Coordinates

TGFRM_XML_TransformItem_Coord::TGFRM_XML_TransformItem_Coord(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  using C = TGClass_XML_TransformItem_Coord;
  FramePanel = MakeFramePanel(420, 332);
  // Joins the common text with the system's text in parentheses, so the source and target labels
  // differ just in that part.
  auto epsg = [](quint16 ASystem) { return ResStr(QX_EPSGCode) + QStringLiteral(" (") + ResStr(ASystem) + u')'; };
  // The axis text goes through ResStrColon because it ends the label; the common part in front of
  // it uses plain ResStr.
  auto field = [](quint16 AAxis) { return ResStr(QX_DataField) + u' ' + ResStrColon(AAxis); };
  LB_SourceEPSGMacro = FrameLabel(FramePanel, QStringLiteral("LB_SourceEPSGMacro"), epsg(QX_SourceSystem), 8, 8);
  Edit_SourceEPSGMacro = FrameEdit(FramePanel, QStringLiteral("Edit_SourceEPSGMacro"), 8, 26);
  LB_DestEPSGMacro = FrameLabel(FramePanel, QStringLiteral("LB_DestEPSGMacro"), epsg(QX_TargetSystem), 8, 54);
  Edit_DestEPSGMacro = FrameEdit(FramePanel, QStringLiteral("Edit_DestEPSGMacro"), 8, 72);
  LB_XCoordMacro = FrameLabel(FramePanel, QStringLiteral("LB_XCoordMacro"), field(QX_XCoordinate), 8, 100);
  Edit_XCoordMacro = FrameEdit(FramePanel, QStringLiteral("Edit_XCoordMacro"), 8, 118);
  LB_YCoordMacro = FrameLabel(FramePanel, QStringLiteral("LB_YCoordMacro"), field(QX_YCoordinate), 8, 146);
  Edit_YCoordMacro = FrameEdit(FramePanel, QStringLiteral("Edit_YCoordMacro"), 8, 164);
  LB_ZCoordMacro = FrameLabel(FramePanel, QStringLiteral("LB_ZCoordMacro"), field(QX_ZCoordinate), 8, 192);
  Edit_ZCoordMacro = FrameEdit(FramePanel, QStringLiteral("Edit_ZCoordMacro"), 8, 210);
  LB_ListName = FrameLabel(FramePanel, QStringLiteral("LB_ListName"), ResStrColon(QX_CodeList), 8, 238);
  Edit_ListName = FrameEdit(FramePanel, QStringLiteral("Edit_ListName"), 8, 256);
  // The two radio buttons are the only ones on this panel, so Qt's exclusion by parent is enough
  // and no button group is needed.
  RB_Use3D = FrameRadio(FramePanel, QStringLiteral("RB_Use3D"), ResStr(QX_Use3D), 8, 286);
  RB_Use2D = FrameRadio(FramePanel, QStringLiteral("RB_Use2D"), ResStr(QX_Use2D), 8, 308);
  auto* self = this;
  BindSetter(self, Edit_SourceEPSGMacro, &C::SetMacro_SourceEPSG, kChange, AsTyped);
  BindSetter(self, Edit_DestEPSGMacro, &C::SetMacro_DestEPSG, kChange, AsTyped);
  BindSetter(self, Edit_XCoordMacro, &C::SetMacro_SourceCoordX, kChange, AsTyped);
  BindSetter(self, Edit_YCoordMacro, &C::SetMacro_SourceCoordY, kChange, AsTyped);
  BindSetter(self, Edit_ZCoordMacro, &C::SetMacro_SourceCoordZ, kChange, AsTyped);
  BindSetter(self, Edit_ListName, &C::SetKeyListDescriptor, kChange, AsTyped);
  auto option = [this] {
    auto* c = ObjectOf<C>(FPropQuarlo);
    if (InSetup() || !c) return;
    // Tests the 2D button and takes 3D otherwise, so with neither button marked the option would
    // be 3D.
    c->SetZCoordOption(RB_Use2D->isChecked() ? zco_use2D : zco_Use3D);
    PropertyChange(kChange);
  };
  QuarloConnect(RB_Use3D, &QRadioButton::clicked, this, option);
  QuarloConnect(RB_Use2D, &QRadioButton::clicked, this, option);
}

void TGFRM_XML_TransformItem_Coord::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* c = ObjectOf<TGClass_XML_TransformItem_Coord>(FPropQuarlo);
  if (!c) return;
  Edit_SourceEPSGMacro->setText(c->Macro_SourceEPSG());
  Edit_DestEPSGMacro->setText(c->Macro_DestEPSG());
  Edit_XCoordMacro->setText(c->Macro_SourceCoordX());
  Edit_YCoordMacro->setText(c->Macro_SourceCoordY());
  Edit_ZCoordMacro->setText(c->Macro_SourceCoordZ());
  Edit_ListName->setText(c->KeyListDescriptor());
  // Each button is compared with its own value, which keeps the display right in both directions
  // of a switch.
  RB_Use3D->setChecked(c->ZCoordOption() == zco_Use3D);
  RB_Use2D->setChecked(c->ZCoordOption() == zco_use2D);
}

void TGFRM_XML_TransformItem_Coord::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  Edit_SourceEPSGMacro->setText(QStringLiteral("61324"));
  Edit_DestEPSGMacro->setText(QStringLiteral("72314"));
  Edit_XCoordMacro->setText(QStringLiteral("$XCOORD$"));
  Edit_YCoordMacro->setText(QStringLiteral("$YCOORD$"));
  Edit_ZCoordMacro->setText(QStringLiteral("$ZCOORDB$"));
}

// ---------------------------------------------------------------------------------------
// SEP3 colour and genesis

TGFRM_XML_TransformItem_ColorSEP3::TGFRM_XML_TransformItem_ColorSEP3(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  using C = TGClass_XML_TransformItem_ColorSEP3;
  FramePanel = MakeFramePanel(420, 128);
  LB_ListName = FrameLabel(FramePanel, QStringLiteral("LB_ListName"), ResStrColon(QX_CodeList), 8, 8);
  Edit_ListName = FrameEdit(FramePanel, QStringLiteral("Edit_ListName"), 8, 26);
  LB_ColorTarget = FrameLabel(FramePanel, QStringLiteral("LB_ColorTarget"), ResStrColon(QX_ForUseAs), 8, 56);
  RB_Color = FrameRadio(FramePanel, QStringLiteral("RB_Color"), ResStr(QX_Color), 8, 76);
  RB_Mixture = FrameRadio(FramePanel, QStringLiteral("RB_Mixture"), ResStr(QX_Mixture), 8, 100);
  // The nodes below the item are rebuilt after the list name is stored, as they depend on it; the
  // post follows so that listeners find the tree up to date. This runs at each typed character,
  // not at the end of the edit.
  QuarloConnect(Edit_ListName, &QLineEdit::textChanged, this, [this] {
    auto* c = ObjectOf<C>(FPropQuarlo);
    if (InSetup() || !c) return;
    c->SetKeyListDescriptor(Edit_ListName->text());
    RefreshItemChildren(c);
    PropertyChange(kChange);
  });
  auto target = [this] {
    auto* c = ObjectOf<C>(FPropQuarlo);
    if (InSetup() || !c) return;
    // Color is the fallback when the mixture button is not marked.
    c->SetTarget(RB_Mixture->isChecked() ? s3ct_Mixture : s3ct_Color);
    PropertyChange(kChange);
  };
  QuarloConnect(RB_Color, &QRadioButton::clicked, this, target);
  QuarloConnect(RB_Mixture, &QRadioButton::clicked, this, target);
}

void TGFRM_XML_TransformItem_ColorSEP3::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* c = ObjectOf<TGClass_XML_TransformItem_ColorSEP3>(FPropQuarlo);
  if (!c) return;
  Edit_ListName->setText(c->KeyListDescriptor());
  RB_Color->setChecked(c->Target() == s3ct_Color);
  RB_Mixture->setChecked(c->Target() == s3ct_Mixture);
}

void TGFRM_XML_TransformItem_ColorSEP3::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The color target is left alone in the help view; the list name is the one sample value.
  if (HelpCtrlClassMode) Edit_ListName->setText(QStringLiteral("RockColorNameList"));
}

TGFRM_XML_TransformItem_GeneseSEP3::TGFRM_XML_TransformItem_GeneseSEP3(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 56);
  LB_ListName = FrameLabel(FramePanel, QStringLiteral("LB_ListName"), ResStrColon(QX_CodeList), 8, 8);
  Edit_ListName = FrameEdit(FramePanel, QStringLiteral("Edit_ListName"), 8, 26);
  // The same sequence as in the color frame: store, rebuild the item's nodes, post.
  QuarloConnect(Edit_ListName, &QLineEdit::textChanged, this, [this] {
    auto* g = ObjectOf<TGClass_XML_TransformItem_GeneseSEP3>(FPropQuarlo);
    if (InSetup() || !g) return;
    g->SetKeyListDescriptor(Edit_ListName->text());
    RefreshItemChildren(g);
    PropertyChange(kChange);
  });
}

void TGFRM_XML_TransformItem_GeneseSEP3::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  // With no genesis settings the edit is left untouched by this method.
  if (auto* g = ObjectOf<TGClass_XML_TransformItem_GeneseSEP3>(FPropQuarlo)) Edit_ListName->setText(g->KeyListDescriptor());
}

void TGFRM_XML_TransformItem_GeneseSEP3::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (HelpCtrlClassMode) Edit_ListName->setText(QStringLiteral("GenesisList"));
}

// ---------------------------------------------------------------------------------------
// Layer queries

TGFRM_XML_TransformItem_SLQ::TGFRM_XML_TransformItem_SLQ(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 56);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_SourceField), 8, 8);
  CB_SourceField = FrameControl<TQuarloCBDropDown>(FramePanel, QStringLiteral("CB_SourceField"), 8, 26, 300, 22);
  CB_SourceField->setEditable(true);
  Button1 = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("Button1"), 316, 25, 96, 24);
  Button1->setText(QStringLiteral("Import"));
  Button1->hide();
  // Keeps the field name in brackets and drops the description: "Petrographie [PETRO]" stores
  // "PETRO". The frame of a single condition reads this field from the query above it when it is
  // set up, to find the dictionary.
  QuarloConnect(CB_SourceField, &QComboBox::currentTextChanged, this, [this](const QString& AText) {
    auto* s = ObjectOf<TGClass_XML_TransformItem_SLQ>(FPropQuarlo);
    if (InSetup() || !s) return;
    s->SetSourceField(LastBracketed(AText));
  });
}

void TGFRM_XML_TransformItem_SLQ::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* s = ObjectOf<TGClass_XML_TransformItem_SLQ>(FPropQuarlo);
  // Emptied before the null test, so fields of an earlier object do not remain in the list.
  CB_SourceField->clear();
  if (!s) return;
  QStringList fields;
  // The possible fields come from the item that owns the query; without an owner the list stays
  // empty.
  if (TGClass_XML_TransformItem* item = OwningItem(s)) item->GetPossibleFieldNames(fields);
  CB_SourceField->addItems(fields);
  int selected = -1;
  // Runs through to the end, so of several equal names the last is selected. The comparison minds
  // upper and lower case, unlike the one for dictionaries. Example: with "A [X]" and "B [Y]" and
  // the field "Y", selected becomes 1.
  for (int i = 0; i < fields.size(); ++i)
    if (LastBracketed(fields[i]) == s->SourceField()) selected = i;
  CB_SourceField->setCurrentIndex(selected);
  // Leaves the box blank for a stored field that is not in the list; under the setup guard the
  // stored name itself is kept.
  if (selected < 0) CB_SourceField->setEditText(QString());
}

void TGFRM_XML_TransformItem_SLQ::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Set as help text and not as the box's text, in the "description [field]" form that
  // LastBracketed takes apart.
  if (HelpCtrlClassMode) CB_SourceField->SetQuarloHelpText(QStringLiteral("Petrographie [PETRO]"));
}

// ---------------------------------------------------------------------------------------
// One single layer condition

namespace {
// One search function shared by all frames of this class. The local static is created on first
// use, so it exists no matter how early the setter is called. It starts empty, and the click
// handler tests it before calling.
TGFRM_XML_TransformItem_SingleLayerQuery::TCodeSearch& CodeSearch() {
  static TGFRM_XML_TransformItem_SingleLayerQuery::TCodeSearch search;
  return search;
}
// The matching holder for the dialog that shows the codes a condition selects, with the same
// rules.
TGFRM_XML_TransformItem_SingleLayerQuery::TQueryCodes& QueryCodes() {
  static TGFRM_XML_TransformItem_SingleLayerQuery::TQueryCodes show;
  return show;
}
}  // namespace

// Replaces the function for frames that are already open too, since they look it up at each click.
void TGFRM_XML_TransformItem_SingleLayerQuery::SetCodeSearch(TCodeSearch ASearch) { CodeSearch() = std::move(ASearch); }
void TGFRM_XML_TransformItem_SingleLayerQuery::SetQueryCodeDialog(TQueryCodes AShow) { QueryCodes() = std::move(AShow); }

TGFRM_XML_TransformItem_SingleLayerQuery::TGFRM_XML_TransformItem_SingleLayerQuery(QWidget* AOwner)
    : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 200);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStr(QX_SingleConditionInfo), 8, 8);
  // Wrapping and fixed width come before adjustSize, which then derives the height for 404 pixels.
  // The next label stands at a fixed 48, so the text has 40 pixels of height; a longer one would
  // run into it.
  LB1->setWordWrap(true);
  LB1->setFixedWidth(404);
  LB1->adjustSize();
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_SingleCondition), 8, 48);
  // Narrower than the other controls: it ends at 378, which leaves room for the two buttons from
  // 384 to 412. The scroll bar is permanent, so the lines do not wrap anew when the text grows
  // past the height.
  ED_Conditions = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("ED_Conditions"), 8, 66, 370, 70);
  ED_Conditions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Btn_DictionarySearch = FrameControl<TQuarloSpeedButton>(FramePanel, QStringLiteral("Btn_DictionarySearch"), 384, 66, 28, 28);
  Btn_DictionarySearch->SetImageIndex(197);
  Btn_DictionarySearch->setToolTip(ResStr(QX_DictionarySearch));
  Btn_DictionaryWildcard =
      FrameControl<TQuarloSpeedButton>(FramePanel, QStringLiteral("Btn_DictionaryWildcard"), 384, 100, 28, 28);
  Btn_DictionaryWildcard->SetImageIndex(652);
  Btn_DictionaryWildcard->setToolTip(ResStr(QX_ResultList));
  LB3 = FrameLabel(FramePanel, QStringLiteral("LB3"), ResStrColon(QX_ExportCode), 8, 146);
  Edit_DestKey = FrameEdit(FramePanel, QStringLiteral("Edit_DestKey"), 8, 164);
  // Stored exactly as typed, line breaks and blanks included, and without posting a change.
  // DictionarySearchClick relies on this handler to store the text it appends.
  QuarloConnect(ED_Conditions, &QPlainTextEdit::textChanged, this, [this] {
    auto* q = ObjectOf<TGClass_XML_TransformItem_SingleLayerQuery>(FPropQuarlo);
    if (InSetup() || !q) return;
    q->SetSingleCondition(ED_Conditions->toPlainText());
  });
  QuarloConnect(Edit_DestKey, &QLineEdit::textChanged, this, [this] {
    auto* q = ObjectOf<TGClass_XML_TransformItem_SingleLayerQuery>(FPropQuarlo);
    if (InSetup() || !q) return;
    q->SetDestKey(Edit_DestKey->text());
    // The class name is refreshed after the code is set, and the post is the name code, not the
    // output code used by the other frames.
    RefreshClassName();
    PropertyChange(kXMLNameChange);
  });
  QuarloConnect(Btn_DictionarySearch, &QToolButton::clicked, this, [this] { DictionarySearchClick(); });
  QuarloConnect(Btn_DictionaryWildcard, &QToolButton::clicked, this, [this] { DictionaryWildcardClick(); });
}

void TGFRM_XML_TransformItem_SingleLayerQuery::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* q = ObjectOf<TGClass_XML_TransformItem_SingleLayerQuery>(FPropQuarlo);
  // Reset before the null test and the searches, so a field or table of the previous object cannot
  // lead SourceDictionary to the wrong dictionary.
  m_SourceField.clear();
  m_SourceTab.clear();
  if (!q) return;
  ED_Conditions->setPlainText(q->SingleCondition());
  Edit_DestKey->setText(q->DestKey());
  // The nearest layer query above the condition supplies the field. It is copied at setup, so a
  // later change of the query's field shows up at the next SetupEdits.
  for (TG_Quarlo* p = q->ParentQuarlo; p; p = p->ParentQuarlo)
    if (auto* slq = QuarloDynCast<TGClass_XML_TransformItem_SLQ>(p)) {
      m_SourceField = slq->SourceField();
      break;
    }
  // A second climb from the start, as the table comes from a different ancestor: the nearest XML
  // node that is a table generator. Nodes of other kinds on the way are passed over. Example:
  // inside a macro node within a node that generates from "S3STAMM", the table is "S3STAMM". The
  // settings pointer is tested as well as the kind before it is used.
  for (TG_Quarlo* p = q->ParentQuarlo; p; p = p->ParentQuarlo)
    if (auto* node = QuarloDynCast<TGClass_XML_Node>(p))
      if (node->ItemType() == Transform_Table && node->XML_TransformItem()->XML_TransformItem_Table()) {
        m_SourceTab = node->XML_TransformItem()->XML_TransformItem_Table()->SourceTable();
        break;
      }
}

// Goes from the table name to its structure, from there to the dictionary name of the field, and
// with that to the registry that loads it. A gap at any step gives null, which the callers take as
// "nothing to search".
TGClass_Dictionary* TGFRM_XML_TransformItem_SingleLayerQuery::SourceDictionary() const {
  if (m_SourceField.isEmpty() || m_SourceTab.isEmpty()) return nullptr;
  TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
  TGClass_TableStructure* structure = defs ? defs->FindDefinitionsCoreStructure(m_SourceTab) : nullptr;
  const QString desc = structure ? structure->FieldDefs()->GetFieldDictionaryDesc(m_SourceField) : QString();
  TGClass_DictionaryRegistration* registry = DictionaryRegistrationRoot();
  if (desc.isEmpty() || !registry) return nullptr;
  // A dictionary that fails to load counts as none. Both callers run from button clicks, and an
  // exception must not pass through Qt's event handling.
  try {
    return registry->LoadStreamDictionary(desc);
  } catch (const std::exception&) {
    return nullptr;
  }
}

void TGFRM_XML_TransformItem_SingleLayerQuery::DictionarySearchClick() {
  TGClass_Dictionary* dic = SourceDictionary();
  QString code;
  // Tested from left to right: without a dictionary or a search function nothing is called, and
  // when the search returns false the condition stays as it was.
  if (!dic || !CodeSearch() || !CodeSearch()(*dic, code)) return;
  const QString text = ED_Conditions->toPlainText();
  // Appends the code with a comma: "A" and "B" become "A,B", while an empty condition takes the
  // code alone. setPlainText emits textChanged, and that handler stores the result in the object,
  // so no setter is called here.
  ED_Conditions->setPlainText(text.isEmpty() ? code : text + u',' + code);
}

void TGFRM_XML_TransformItem_SingleLayerQuery::DictionaryWildcardClick() {
  TGClass_Dictionary* dic = SourceDictionary();
  // Hands over the text as it stands in the memo and leaves it unchanged. Without a dictionary or
  // a dialog function the click has no effect.
  if (dic && QueryCodes()) QueryCodes()(*dic, ED_Conditions->toPlainText());
}

void TGFRM_XML_TransformItem_SingleLayerQuery::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // The textChanged handlers run for these samples too and stop at the null test when the frame
  // has no condition object.
  ED_Conditions->setPlainText(QStringLiteral("*Am%"));
  Edit_DestKey->setText(QStringLiteral("Amp"));
}

// Pairs each settings class with the frame whose ObjectOf casts expect that very class. A wrong
// pairing would still compile, but the casts would give null and the frame would stay without
// values and ignore edits. A new settings class needs its own entry.
void RegisterXMLTransformItemFrames(TQuarloFrameClasses& Registry) {
  Registry.Register<TGFRM_XML_TransformItem>(TGClass_XML_TransformItem::StaticClass());
  Registry.Register<TGFRM_XML_TransformItem_Simple>(TGClass_XML_TransformItem_Simple::StaticClass());
  Registry.Register<TGFRM_XML_TransformItem_Macro>(TGClass_XML_TransformItem_Macro::StaticClass());
  Registry.Register<TGFRM_XML_TransformItem_WKTCoords>(TGClass_XML_TransformItem_WKTCoords::StaticClass());
  Registry.Register<TGFRM_XML_TransformItem_TreeMatch>(TGClass_XML_TransformItem_TreeMatch::StaticClass());
  Registry.Register<TGFRM_XML_TransformItem_Table>(TGClass_XML_TransformItem_Table::StaticClass());
  Registry.Register<TGFRM_XML_TransformItem_Coord>(TGClass_XML_TransformItem_Coord::StaticClass());
  Registry.Register<TGFRM_XML_TransformItem_ColorSEP3>(TGClass_XML_TransformItem_ColorSEP3::StaticClass());
  Registry.Register<TGFRM_XML_TransformItem_GeneseSEP3>(TGClass_XML_TransformItem_GeneseSEP3::StaticClass());
  Registry.Register<TGFRM_XML_TransformItem_SLQ>(TGClass_XML_TransformItem_SLQ::StaticClass());
  Registry.Register<TGFRM_XML_TransformItem_SingleLayerQuery>(TGClass_XML_TransformItem_SingleLayerQuery::StaticClass());
}
