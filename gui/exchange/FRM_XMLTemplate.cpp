/*
 * Property frames for editing an XML export template: the template document, its nodes, their
 * attributes and the configuration of a code-list database. They share one pattern: SetupEdits
 * copies the object's values into the controls while a TFrameSetup marks the frame as being
 * filled, and the change handlers write a user's input back at once, doing nothing during that
 * time. Each frame gets at its object by casting FPropQuarlo on every use, so a missing object or
 * one of another class yields null and is skipped. The node frame also embeds a collection frame
 * for the sub-nodes, to which it passes on object, filling and help mode.
 * RegisterXMLTemplateFrames ties the frames to the classes they edit.
 */
#include "gui/exchange/FRM_XMLTemplate.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "exchange/publication/TG_XMLTransform.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "ui/GFRM_Collection.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_TemplateName = 5723;
constexpr quint16 QX_ObjectType = 5724;
constexpr quint16 QX_FileExtension = 11120;
constexpr quint16 QX_TemplateDescription = 3491;
constexpr quint16 QX_PostProcessing = 11016;
constexpr quint16 QX_WriteBOM = 11121;
constexpr quint16 QX_XMLTag = 3979;
constexpr quint16 QX_Text = 1008;
constexpr quint16 QX_SubNodes = 5849;
constexpr quint16 QX_Name = 2051;
constexpr quint16 QX_XMLContent = 3980;
constexpr quint16 QX_CodeListDatabase = 8284;
constexpr quint16 QX_Table = 1173;
constexpr quint16 QX_FieldSource = 8285;
constexpr quint16 QX_FieldDest = 8286;
constexpr quint16 QX_FieldList = 8287;
constexpr quint16 QX_FilterConverterTemplate = 11020;
constexpr quint16 QX_FilterAccess = 8197;

// The text between the last "[" and the "]" after it; empty when there is none.
QString LastBracketed(const QString& AText) {
  // Traced for "Bore [SEP3]": open is 5, close is 10, and mid(6, 4) gives "SEP3". With several
  // pairs the last one counts, so a name may contain brackets itself. A "]" that stands only
  // before the last "[" is not found, and the result is empty.
  const qsizetype open = AText.lastIndexOf(u'[');
  const qsizetype close = open < 0 ? -1 : AText.indexOf(u']', open + 1);
  return close < 0 ? QString() : AText.mid(open + 1, close - open - 1);
}

// Lets only the letters A-Z, a-z, the digits and Backspace reach an edit.
class TFileExtensionKeys : public QObject {
 public:
  using QObject::QObject;
  // Returning true swallows the key press, false lets the edit have it. Only key presses are
  // looked at, so text set by code, as in SetupEdits, arrives unfiltered.
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AEvent->type() != QEvent::KeyPress) return QObject::eventFilter(AWatched, AEvent);
    auto* key = static_cast<QKeyEvent*>(AEvent);
    const QString text = key->text();
    // Backspace carries a control character as its text, which the range test below would refuse,
    // so it has to be let through first.
    if (key->key() == Qt::Key_Backspace) return false;
    // Text longer than one character is swallowed as a whole, before at(0) could judge it by its
    // first character alone.
    if (text.size() != 1) return !text.isEmpty();  // keys without text (arrows, tab) pass
    const char16_t c = text.at(0).unicode();
    const bool allowed = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    return !allowed;
  }
};

// Opens a file for a button edit: the chosen file becomes the edit's text.
void ChooseFile(TQuarloButtonEdit* AEdit, quint16 AFilter) {
  QString file = AEdit->text();
  // The dialog starts from the current text, and a cancel changes nothing. Setting the text
  // triggers the edit's textChanged handler, which is what stores the path; nothing has to be
  // written to the object here.
  if (OpenFileDialog(ResStr(AFilter), file, QString())) AEdit->setText(file);
}

TQuarloEdit* FrameEdit(QWidget* AParent, const QString& AName, int X, int Y, int W) {
  return FrameControl<TQuarloEdit>(AParent, AName, X, Y, W, 22);
}
}  // namespace

// ---------------------------------------------------------------------------------------
// The template document

TGFRM_XML_Document::TGFRM_XML_Document(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(420, 330);
  LB_DisplayName = FrameLabel(FramePanel, QStringLiteral("LB_DisplayName"), ResStrColon(QX_TemplateName), 8, 8);
  Edit_DisplayName = FrameEdit(FramePanel, QStringLiteral("Edit_DisplayName"), 8, 26, 404);
  LB_ObjectType = FrameLabel(FramePanel, QStringLiteral("LB_ObjectType"), ResStrColon(QX_ObjectType), 8, 54);
  Cbx_LTDesc = FrameControl<TQuarloCBDropDown>(FramePanel, QStringLiteral("Cbx_LTDesc"), 8, 72, 404, 22);
  Cbx_LTDesc->setEditable(true);
  LB_FileExtension = FrameLabel(FramePanel, QStringLiteral("LB_FileExtension"), ResStrColon(QX_FileExtension), 8, 100);
  Edit_FileExtension = FrameEdit(FramePanel, QStringLiteral("Edit_FileExtension"), 8, 118, 120);
  // The edit owns the filter as its parent, so both go together and the frame need not keep a
  // pointer.
  Edit_FileExtension->installEventFilter(new TFileExtensionKeys(Edit_FileExtension));
  LB_Description = FrameLabel(FramePanel, QStringLiteral("LB_Description"), ResStrColon(QX_TemplateDescription), 8, 146);
  Memo1 = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("Memo1"), 8, 164, 404, 80);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  LB_PostProcessing = FrameLabel(FramePanel, QStringLiteral("LB_PostProcessing"), ResStrColon(QX_PostProcessing), 8, 252);
  BtnEdit_PostProcXSLTFile = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("BtnEdit_PostProcXSLTFile"), 8,
                                                             270, 404, 22);
  BtnEdit_PostProcXSLTFile->SetButtonGlyph(btglyph_3Dots);
  Cbx_WriteBOM = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("Cbx_WriteBOM"), 8, 300, 404, 20);
  Cbx_WriteBOM->setText(ResStr(QX_WriteBOM));

  // Without system definitions the list stays empty, and the box can still be typed into. The
  // filling comes before the handlers are connected because adding the first item makes it current
  // and would signal a text change.
  if (TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions()) {
    TStringList names;
    defs->GetObjectTypeNames(names, QString());
    for (int i = 0; i < names.Count(); ++i) Cbx_LTDesc->addItem(names[i]);
  }

  QuarloConnect(Edit_DisplayName, &QLineEdit::textChanged, this, [this] {
    // Every handler here starts with this test: during filling the text comes from the document
    // itself, and without a document there is nothing to write to.
    if (InSetup() || !Doc()) return;
    Doc()->SetDisplayName(Edit_DisplayName->text());
    // The display name is the one value of this frame whose change is announced, since it also
    // appears outside the frame's own edits.
    RefreshClassName();
    PropertyChange(kXMLNameChange);
  });
  QuarloConnect(Cbx_LTDesc, &QComboBox::currentTextChanged, this, [this] {
    if (InSetup() || !Doc()) return;
    // Only the descriptor in brackets is stored, not the text around it: choosing "Borehole
    // [SEP3]" stores "SEP3". While an entry is being typed and its "]" is still missing, the
    // descriptor is empty.
    Doc()->SetOTDescriptor(LastBracketed(Cbx_LTDesc->currentText()));
  });
  QuarloConnect(Edit_FileExtension, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !Doc()) return;
    Doc()->SetDefaultFileExtension(Edit_FileExtension->text());
  });
  QuarloConnect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    if (InSetup() || !Doc()) return;
    Doc()->SetDescription(Memo1->toPlainText());
  });
  QuarloConnect(BtnEdit_PostProcXSLTFile, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !Doc()) return;
    Doc()->SetPostProcXSLT(BtnEdit_PostProcXSLTFile->text());
  });
  BtnEdit_PostProcXSLTFile->OnButtonClick = [this](QWidget*) { ChooseFile(BtnEdit_PostProcXSLTFile, QX_FilterConverterTemplate); };
  QuarloConnect(Cbx_WriteBOM, &QCheckBox::toggled, this, [this](bool AChecked) {
    if (InSetup() || !Doc()) return;
    Doc()->SetWriteBOM(AChecked);
  });
}

TGClass_XML_Document* TGFRM_XML_Document::Doc() const { return QuarloDynCast<TGClass_XML_Document>(FPropQuarlo); }

void TGFRM_XML_Document::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // Stays in force until the function returns, so all the assignments below pass the handlers
  // without effect.
  const TFrameSetup setup(FInSetup);
  TGClass_XML_Document* doc = Doc();
  if (!doc) return;
  Edit_DisplayName->setText(doc->DisplayName());
  Memo1->setPlainText(doc->Description());
  Edit_FileExtension->setText(doc->DefaultFileExtension());
  Cbx_WriteBOM->setChecked(doc->WriteBOM());
  int selected = -1;
  // The items show a name with the descriptor in brackets, the document holds the bare descriptor,
  // so the items are reduced before comparing. The comparison is case-sensitive, and the loop
  // stops at the first match.
  for (int i = 0; i < Cbx_LTDesc->count() && selected < 0; ++i)
    if (LastBracketed(Cbx_LTDesc->itemText(i)) == doc->OTDescriptor()) selected = i;
  Cbx_LTDesc->setCurrentIndex(selected);
  // A descriptor that is not in the list shows as an empty box. The document keeps it
  // nevertheless, because the handler is held off; it is replaced only when the user changes the
  // text.
  if (selected < 0) Cbx_LTDesc->setEditText(QString());
  BtnEdit_PostProcXSLTFile->setText(doc->PostProcXSLT());
}

void TGFRM_XML_Document::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  Edit_DisplayName->setText(QStringLiteral("SGD-XML v1.3"));
  Cbx_LTDesc->setEditText(QStringLiteral("ABDBSEP3"));
  Edit_FileExtension->setText(QStringLiteral("xml"));
  Memo1->setPlainText(QStringLiteral("Exportformat SGD Version 1.3"));
}

// ---------------------------------------------------------------------------------------
// A node

TGFRM_XML_Node::TGFRM_XML_Node(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(420, 360);
  auto* layout = new QVBoxLayout(FramePanel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Panel_Top = new TQuarloPanel(FramePanel);
  Panel_Top->setObjectName(QStringLiteral("Panel_Top"));
  // Fixed height for the controls placed by coordinates, the last of them the sub-node caption at
  // 106. The collection panel below has the stretch and takes all the remaining height.
  Panel_Top->setFixedHeight(124);
  layout->addWidget(Panel_Top);
  LB1 = FrameLabel(Panel_Top, QStringLiteral("LB1"), ResStrColon(QX_XMLTag), 8, 8);
  Edit_XMLTag = FrameEdit(Panel_Top, QStringLiteral("Edit_XMLTag"), 8, 26, 404);
  LB2 = FrameLabel(Panel_Top, QStringLiteral("LB2"), ResStrColon(QX_Text), 8, 54);
  Edit_XMLText = FrameEdit(Panel_Top, QStringLiteral("Edit_XMLText"), 8, 72, 404);
  BV2 = FrameControl<QFrame>(Panel_Top, QStringLiteral("BV2"), 8, 102, 404, 2);
  BV2->setFrameShape(QFrame::HLine);
  BV2->setFrameShadow(QFrame::Sunken);
  LBSubNodes = FrameLabel(Panel_Top, QStringLiteral("LBSubNodes"), ResStr(QX_SubNodes), 8, 106);
  Panel_Collection = new TQuarloPanel(FramePanel);
  Panel_Collection->setObjectName(QStringLiteral("Panel_Collection"));
  layout->addWidget(Panel_Collection, 1);
  CollectionFrame = new TGFRM_Collection(Panel_Collection);
  CollectionFrame->setObjectName(QStringLiteral("CollectionFrame"));
  CollectionFrame->move(0, 0);
  auto* inner = new QVBoxLayout(Panel_Collection);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(CollectionFrame);

  QuarloConnect(Edit_XMLTag, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !Node()) return;
    Node()->SetTagName(Edit_XMLTag->text());
    // Tag and text both refresh the displayed name of the object as well as reporting changed
    // output.
    RefreshClassName();
    PropertyChange(kXMLOutputChange);
  });
  QuarloConnect(Edit_XMLText, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !Node()) return;
    Node()->SetNodeText(Edit_XMLText->text());
    RefreshClassName();
    PropertyChange(kXMLOutputChange);
  });
}

TGClass_XML_Node* TGFRM_XML_Node::Node() const { return QuarloDynCast<TGClass_XML_Node>(FPropQuarlo); }

// The collection frame has no access to the node, so it is given the node's list of sub-nodes
// here. For null or an object of another class it receives null, which detaches it from the list
// of the node shown before. This has to happen before SetupEdits, which fills both frames from the
// objects set here.
void TGFRM_XML_Node::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  auto* node = QuarloDynCast<TGClass_XML_Node>(AProperty);
  CollectionFrame->SetPropertyClassObject(node ? node->XML_Nodes() : nullptr, AParentFrameHandler);
}

void TGFRM_XML_Node::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  {
    // The inner block ends this frame's setup state before the collection frame fills itself in
    // its own SetupEdits.
    const TFrameSetup setup(FInSetup);
    if (TGClass_XML_Node* node = Node()) {
      Edit_XMLTag->setText(node->TagName());
      Edit_XMLText->setText(node->NodeText());
    }
  }
  CollectionFrame->SetupEdits();
}

void TGFRM_XML_Node::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Passed on when switching off as well, so that the embedded frame leaves the help mode together
  // with this one.
  CollectionFrame->SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (HelpCtrlClassMode) Edit_XMLTag->setText(QStringLiteral("Borehole"));
}

// ---------------------------------------------------------------------------------------
// An attribute

TGFRM_XML_Attribute::TGFRM_XML_Attribute(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 104);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_Name), 8, 8);
  Edit_AttributeName = FrameEdit(FramePanel, QStringLiteral("Edit_AttributeName"), 8, 26, 404);
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_XMLContent), 8, 54);
  Edit_AttributeContent = FrameEdit(FramePanel, QStringLiteral("Edit_AttributeContent"), 8, 72, 404);
  QuarloConnect(Edit_AttributeName, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !Attribute()) return;
    Attribute()->SetName(Edit_AttributeName->text());
    // Needed for the name only; the content handler below reports the change without refreshing
    // the displayed name.
    RefreshClassName();
    PropertyChange(kXMLOutputChange);
  });
  QuarloConnect(Edit_AttributeContent, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !Attribute()) return;
    Attribute()->SetContent(Edit_AttributeContent->text());
    PropertyChange(kXMLOutputChange);
  });
}

TGClass_XML_Attribute* TGFRM_XML_Attribute::Attribute() const { return QuarloDynCast<TGClass_XML_Attribute>(FPropQuarlo); }

void TGFRM_XML_Attribute::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  if (TGClass_XML_Attribute* a = Attribute()) {
    Edit_AttributeName->setText(a->Name());
    Edit_AttributeContent->setText(a->Content());
  }
}

void TGFRM_XML_Attribute::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  Edit_AttributeName->setText(QStringLiteral("xmlns:iso19155"));
  Edit_AttributeContent->setText(QStringLiteral("http://standards.iso.org/iso/19155"));
}

// ---------------------------------------------------------------------------------------
// The code-list database

TGFRM_XML_KeyListConfig::TGFRM_XML_KeyListConfig(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 242);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_CodeListDatabase), 8, 8);
  BtnEdit_FileName = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("BtnEdit_FileName"), 8, 26, 404, 22);
  BtnEdit_FileName->SetButtonGlyph(btglyph_3Dots);
  BtnEdit_FileName->Notify()->SetCheckMethod(scm_FileName);
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_Table), 8, 54);
  Cbx_TableNames = FrameControl<TQuarloCBDropDown>(FramePanel, QStringLiteral("Cbx_TableNames"), 8, 72, 404, 22);
  Cbx_TableNames->setEditable(true);
  LB3 = FrameLabel(FramePanel, QStringLiteral("LB3"), ResStrColon(QX_FieldSource), 8, 100);
  Edit_FldSourceKey = FrameEdit(FramePanel, QStringLiteral("Edit_FldSourceKey"), 8, 118, 404);
  LB4 = FrameLabel(FramePanel, QStringLiteral("LB4"), ResStrColon(QX_FieldDest), 8, 146);
  Edit_FldDestKey = FrameEdit(FramePanel, QStringLiteral("Edit_FldDestKey"), 8, 164, 404);
  LB5 = FrameLabel(FramePanel, QStringLiteral("LB5"), ResStrColon(QX_FieldList), 8, 192);
  Edit_FldListDescriptor = FrameEdit(FramePanel, QStringLiteral("Edit_FldListDescriptor"), 8, 210, 404);

  QuarloConnect(BtnEdit_FileName, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !Config()) return;
    Config()->SetDBFileName(BtnEdit_FileName->text());
    // The path is stored with every keystroke, but the tables are read and the change reported
    // only once it names an existing file. Otherwise each half-typed path would start an attempt
    // to open a database.
    if (!QFileInfo(Config()->DBFileName()).isFile()) return;
    {
      // Refilling the box changes its current text and so calls the table handler. Outside the
      // setup state, clear would store an empty table name before FillTableNames has read the
      // wanted one, and the user's choice would be lost.
      const TFrameSetup setup(FInSetup);
      FillTableNames();
    }
    PropertyChange(kXMLOutputChange);
  });
  BtnEdit_FileName->OnButtonClick = [this](QWidget*) { ChooseFile(BtnEdit_FileName, QX_FilterAccess); };
  QuarloConnect(Cbx_TableNames, &QComboBox::currentTextChanged, this, [this] {
    if (InSetup() || !Config()) return;
    Config()->SetKeyTableName(Cbx_TableNames->currentText());
  });
  // Connects an edit with the setter that stores its text, as the three field edits differ in
  // nothing else. The inner lambda must capture the edit and the member pointer by value: it runs
  // long after this constructor's locals are gone.
  auto field = [this](TQuarloEdit* AEdit, void (TGClass_XML_KeyListConfig::*ASet)(const QString&)) {
    QuarloConnect(AEdit, &QLineEdit::textChanged, this, [this, AEdit, ASet] {
      if (InSetup() || !Config()) return;
      (Config()->*ASet)(AEdit->text());
      PropertyChange(kXMLOutputChange);
    });
  };
  field(Edit_FldSourceKey, &TGClass_XML_KeyListConfig::SetFld_SourceKey);
  field(Edit_FldDestKey, &TGClass_XML_KeyListConfig::SetFld_DestKey);
  field(Edit_FldListDescriptor, &TGClass_XML_KeyListConfig::SetFld_ListDescriptor);
}

TGClass_XML_KeyListConfig* TGFRM_XML_KeyListConfig::Config() const {
  return QuarloDynCast<TGClass_XML_KeyListConfig>(FPropQuarlo);
}

// Rebuilds the table list from the database and selects the stored table again. The caller must
// hold the setup state, as both callers here do, because every step below may change the box's
// current text.
void TGFRM_XML_KeyListConfig::FillTableNames() {
  TGClass_XML_KeyListConfig* config = Config();
  Cbx_TableNames->clear();
  if (!config) return;
  QStringList names;
  try {
    config->GetTableNames(names, true);
  } catch (const std::exception& e) {
    // A database that cannot be read is reported, but the function goes on with the names it has,
    // so the stored table name still gets into the box.
    ShowMessageText(ExceptionMessage(e), QString(), mtCustom);
  }
  Cbx_TableNames->addItems(names);
  const QString wanted = config->KeyTableName();
  int index = -1;
  // Upper and lower case do not matter: with the tables "Keys" and "Codes", the stored name
  // "codes" gives index 1. The box then shows the database's spelling, while the configuration
  // keeps its own.
  for (int i = 0; i < names.size() && index < 0; ++i)
    if (names[i].compare(wanted, Qt::CaseInsensitive) == 0) index = i;
  // A stored table that the database lacks is added at the end, so it stays visible instead of
  // vanishing from the box. With two tables read, count becomes 3 and index 2; after a failed read
  // with no names it becomes the sole entry at index 0.
  if (index < 0 && !wanted.isEmpty()) {
    Cbx_TableNames->addItem(wanted);
    index = Cbx_TableNames->count() - 1;
  }
  // Also needed for -1, when no table is stored: filling an empty box makes its first item
  // current, which would look like a choice.
  Cbx_TableNames->setCurrentIndex(index);
}

void TGFRM_XML_KeyListConfig::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  TGClass_XML_KeyListConfig* config = Config();
  if (!config) return;
  // In setup state this does not run the file handler, so the tables are not read here. The
  // explicit FillTableNames at the end does that, once for each filling.
  BtnEdit_FileName->setText(config->DBFileName());
  Edit_FldSourceKey->setText(config->Fld_SourceKey());
  Edit_FldDestKey->setText(config->Fld_DestKey());
  Edit_FldListDescriptor->setText(config->Fld_ListDescriptor());
  FillTableNames();
}

void TGFRM_XML_KeyListConfig::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  Cbx_TableNames->setEditText(QStringLiteral("SEP3_BML_Keylist"));
  Edit_FldSourceKey->setText(QStringLiteral("SEP3_Key"));
  Edit_FldDestKey->setText(QStringLiteral("BML_Key"));
  Edit_FldListDescriptor->setText(QStringLiteral("BML_ListName"));
}

// Maps each class of the template's objects to the frame that edits it. A further class with a
// frame of its own needs its line here.
void RegisterXMLTemplateFrames(TQuarloFrameClasses& Registry) {
  Registry.Register<TGFRM_XML_Document>(TGClass_XML_Document::StaticClass());
  Registry.Register<TGFRM_XML_Node>(TGClass_XML_Node::StaticClass());
  Registry.Register<TGFRM_XML_Attribute>(TGClass_XML_Attribute::StaticClass());
  Registry.Register<TGFRM_XML_KeyListConfig>(TGClass_XML_KeyListConfig::StaticClass());
}
