#include "controller/FRM_ServiceCollection.h"

#include "service/TG_HTTP_Server.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloImages.h"

TGFRM_ServiceCollection::TGFRM_ServiceCollection(QWidget* AOwner) : TGFRM_Collection(AOwner) {}

void TGFRM_ServiceCollection::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  FEntry = AProperty && AProperty->ParentQuarlo && !StoredElementName(AProperty).isEmpty() ? AProperty : nullptr;
  TGFRM_Collection::SetPropertyClassObject(FEntry ? FEntry->ParentQuarlo : AProperty, AParentFrameHandler);
}

void TGFRM_ServiceCollection::SetupEdits() {
  TGFRM_Collection::SetupEdits();
  for (int i = 0; i < SeriesView->Count(); ++i) {
    QTreeWidgetItem* row = SeriesView->Item(i);
    TG_Quarlo* element = ViewItemQuarlo(row);
    const QString name = StoredElementName(element);
    if (name.isEmpty()) continue;
    row->setText(0, name);
    if (PropertyImages) row->setIcon(0, PropertyImages->Icon(StoredElementImage(element)));
  }
  if (!FEntry) return;
  SeriesView->FindItemByData(FEntry, true, true);
  // The panel around the frame is named after the entry, as the tree names it.
  if (auto* panel = qobject_cast<TQuarloCaptionPanel*>(parentWidget())) panel->SetCaption(StoredElementName(FEntry));
}
