/*
 * Splits one object between two editors: the name edit writes to the object itself, while the
 * collection frame below works on the items the object returns. SetPropertyClassObject hands both
 * their data before SetupEdits fills the controls, and the setup guard keeps that filling from
 * coming back as a user's change.
 */
#include "frames/queries/FRM_NamedCollection.h"

#include <QVBoxLayout>

#include "base/Quarlo.Text.h"
#include "frames/queries/DataTypeFrameKit.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/GFRM_Collection.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Name = 2051;
constexpr int W = 360, Margin = 8;
}  // namespace

TGFRM_NamedCollection::TGFRM_NamedCollection(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(W, 360);
  auto* layout = new QVBoxLayout(FramePanel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  pan_Top = new TQuarloPanel(FramePanel);
  pan_Top->setObjectName(QStringLiteral("pan_Top"));
  pan_Top->setFixedHeight(36);
  LBName = FrameLabel(pan_Top, QStringLiteral("LBName"), ResStrColon(QX_Name), Margin, 10);
  // The edit starts at 80 or, after a longer caption, one margin behind the label: a label 100
  // wide gives x = 116 and an edit 236 wide.
  const int x = qMax(80, LBName->width() + 2 * Margin);
  EDName = FrameControl<TQuarloEdit>(pan_Top, QStringLiteral("EDName"), x, 6, W - x - Margin, 22);
  layout->addWidget(pan_Top);
  CollectionFrame = AddBottomCollectionFrame(FramePanel, layout, pan_Bottom);
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
}

void TGFRM_NamedCollection::resizeEvent(QResizeEvent* Event) {
  TQ3PropertyFrame::resizeEvent(Event);
  FramePanel->setGeometry(rect());
  EDName->resize(width() - EDName->x() - Margin, EDName->height());
}

void TGFRM_NamedCollection::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Without an object the collection frame is handed null and the name row stays visible, as only
  // the items' options can hide it.
  TG_Quarlo* items = AProperty ? AProperty->NamedCollectionItems() : nullptr;
  CollectionFrame->SetPropertyClassObject(items, AParentFrameHandler);
  bool hideName = false;
  if (items) {
    TCollectionOptions options;
    items->GetCollectionClassInfo(options);
    hideName = options.CollectionFrameOption.testFlag(tcfb_HideNameInput);
  }
  pan_Top->setHidden(hideName);
}

void TGFRM_NamedCollection::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  if (FPropQuarlo) EDName->setText(FPropQuarlo->GetUserClassName());
  CollectionFrame->SetupEdits();
}

void TGFRM_NamedCollection::EDNameChange() {
  if (InSetup() || !FPropQuarlo) return;
  // Only the stored name loses its trailing blanks; the edit keeps them, so a blank typed before
  // the next word stays. Storing comes first so that whoever the next two calls reach finds the
  // new name.
  FPropQuarlo->SetUserClassName(TrimRight(EDName->text()));
  RefreshClassName();
  PropertyChange(PCC_CollectionName);
}
