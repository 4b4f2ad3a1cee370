/*
 * Links a text element of the layout and edits its text, in a memo for plain text or a rich edit
 * for RTF. The entries of CBLinkTo and the items of QVC_ElementReferences share one order, so a
 * combo index also picks the reference. Linking runs in fixed steps: store the reference, let the
 * element put its text into the configuration, then show that text. Edits go back through
 * TextChange, which posts a layout change, while linking posts nothing. Code that fills the
 * controls holds the setup guard, as their change signals also fire for changes made by code.
 */
#include "frames/pages/FRM_QVC_TextSelElement.h"

#include "base/StringList.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloRichEdit.h"

namespace {
constexpr quint16 QX_TextFor = 3621, QX_BoreholeName = 1360;
constexpr quint16 PCC_Layout = 202;
constexpr int W = 330, Margin = 8, EditX = 110, TextTop = 34, TextHeight = 60;
}  // namespace

TGFRM_QVC_TextSelElement::TGFRM_QVC_TextSelElement(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, TextTop + TextHeight + Margin);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_TextFor), Margin, 10);
  CBLinkTo = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("CBLinkTo"), EditX, 6, W - EditX - Margin, 22);
  TextMemo = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("TextMemo"), Margin, TextTop, W - 2 * Margin, TextHeight);
  // Takes the same rectangle as the memo; ShowElementText makes one of the two visible according
  // to AsRTF(). The rich edit sits one pixel inside, which leaves room for the box line.
  RTFBorder = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("RTFBorder"), Margin, TextTop, W - 2 * Margin, TextHeight);
  RTFBorder->setFrameShape(QFrame::Box);
  FRichEdit = FrameControl<TcxRTFBridge>(RTFBorder, QStringLiteral("cxRichEdit"), 1, 1, RTFBorder->width() - 2,
                                         RTFBorder->height() - 2);
  FRichEdit->setFrameShape(QFrame::NoFrame);
  RTFBorder->hide();
  QVC_ElementReferences = TGClass_QVC_ElementReferences::CreateRuntime();
  AdjustToFramePanel();
  QuarloConnect(CBLinkTo, &QComboBox::currentIndexChanged, this, [this] { CBLinkToChange(); });
  QuarloConnect(TextMemo, &QPlainTextEdit::textChanged, this, [this] { TextChange(); });
  QuarloConnect(FRichEdit, &QTextEdit::textChanged, this, [this] { TextChange(); });
}

// Defined here because the header only forward-declares TGClass_QVC_ElementReferences, the class
// its smart pointer member refers to.
TGFRM_QVC_TextSelElement::~TGFRM_QVC_TextSelElement() = default;

TGClass_QVC_TextSelElement* TGFRM_QVC_TextSelElement::Config() const {
  return QuarloDynCast<TGClass_QVC_TextSelElement>(FPropQuarlo);
}

void TGFRM_QVC_TextSelElement::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Without a property the graphic becomes nullptr, and SetupEdits then empties the reference list
  // instead of asking the graphic for it.
  QuarloGraphic = AProperty ? static_cast<TGClass_Graphic*>(AProperty->GetParentClass(TGClass_Graphic::StaticClass()))
                            : nullptr;
}

// The linked element puts its current text into the configuration.
void TGFRM_QVC_TextSelElement::PrepareLinkedElement() {
  TGClass_QVC_TextSelElement* c = Config();
  // Yields nullptr without a configuration or when the reference leads to no graphic element; the
  // configuration then keeps the text it has.
  auto* element = c ? dynamic_cast<TGClass_GraphicElementar*>(c->QVC_ReferencedElement()) : nullptr;
  if (element) element->QView_PrepareConfigClass(c);
}

void TGFRM_QVC_TextSelElement::ShowElementText() {
  TGClass_QVC_TextSelElement* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  TextMemo->setVisible(!c->AsRTF());
  RTFBorder->setVisible(c->AsRTF());
  // The configuration separates lines with CR, so "a\rb" goes to the memo as "a\r\nb". The QString
  // copy is needed because replace() works in place.
  if (c->AsRTF()) FRichEdit->SetRTFText(c->Text());
  else TextMemo->setPlainText(QString(c->Text()).replace(QStringLiteral("\r"), QStringLiteral("\r\n")));
}

void TGFRM_QVC_TextSelElement::UpdateEditEnabled() {
  const bool linked = CBLinkTo->currentIndex() >= 0;
  TextMemo->setEnabled(linked);
  FRichEdit->setEnabled(linked);
}

void TGFRM_QVC_TextSelElement::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QVC_TextSelElement* c = Config();
  {
    const TFrameSetup setup(FInSetup);
    CBLinkTo->clear();
  }
  // The box is empty here, so its index is -1 and both text editors are disabled.
  if (!c) return UpdateEditEnabled();
  // Carries the decision out of the guarded block: CBLinkToChange returns at once while the guard
  // is held.
  bool linkFirst = false;
  {
    const TFrameSetup setup(FInSetup);
    if (QuarloGraphic) QuarloGraphic->QView_GetQVClassHandlerReferences(c, nullptr, QVC_ElementReferences.get());
    else QVC_ElementReferences->FreeAll();
    TStringList names;
    QVC_ElementReferences->BuildList(names);
    for (int i = 0; i < names.Count(); ++i) CBLinkTo->addItem(names[i]);
    const int stored = CBLinkTo->findText(c->ElementName());
    if (stored >= 0) {
      CBLinkTo->setCurrentIndex(stored);
      // stored was found in the combo box but indexes the reference list, which works because the
      // box was filled from BuildList in the same order.
      c->QVC_ElementReference()->AssignClass(QVC_ElementReferences->Items()[stored]->AsQuarlo());
      PrepareLinkedElement();
      ShowElementText();
    } else if (CBLinkTo->count() > 0) {
      linkFirst = true;
    } else {
      // There is no element to link, so the text held in the configuration is shown, in disabled
      // editors.
      ShowElementText();
    }
  }
  // The stored element is gone: the first text element becomes the linked one.
  if (linkFirst) {
    // Adding entries to the empty box has already made index 0 current, so this line may emit no
    // signal. The direct call below is what does the linking.
    CBLinkTo->setCurrentIndex(0);
    CBLinkToChange();
  }
  UpdateEditEnabled();
}

void TGFRM_QVC_TextSelElement::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBLinkTo->clear();
  CBLinkTo->addItem(QStringLiteral("Text 1"));
  CBLinkTo->setCurrentIndex(0);
  // The sample goes into the memo alone; the guard keeps it out of the configuration.
  TextMemo->setPlainText(ResStr(QX_BoreholeName));
  UpdateEditEnabled();
}

// Choosing an element links it and shows its text; nothing is posted.
void TGFRM_QVC_TextSelElement::CBLinkToChange() {
  TGClass_QVC_TextSelElement* c = Config();
  if (InSetup() || !c) return;
  const TFrameSetup setup(FInSetup);
  const int i = CBLinkTo->currentIndex();
  // Checks the index against the reference list, which is what gets indexed below, and not against
  // the number of combo entries.
  if (i < 0 || i >= QVC_ElementReferences->Count()) return;
  c->SetElementName(CBLinkTo->currentText());
  c->QVC_ElementReference()->AssignClass(QVC_ElementReferences->Items()[i]->AsQuarlo());
  PrepareLinkedElement();
  ShowElementText();
  UpdateEditEnabled();
}

void TGFRM_QVC_TextSelElement::TextChange() {
  TGClass_QVC_TextSelElement* c = Config();
  if (InSetup() || !c) return;
  if (c->AsRTF()) {
    c->SetText(FRichEdit->RTFText());
  } else {
    // Trailing white space, including empty last lines, is cut before the line ends are converted:
    // "a\nb \n" is stored as "a\rb". The memo itself isn't rewritten, so a space just typed stays
    // visible. RTF text is stored uncut.
    QString text = TextMemo->toPlainText();
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    // The memo's lines end in LF; the configuration keeps CR.
    c->SetText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r'));
  }
  PropertyChange(PCC_Layout);
}
