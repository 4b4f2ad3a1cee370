/*
 * Supplies the program's own style dialog and coordinate system chooser, and hands out either
 * these or a replacement. A caller asks one of the two getter functions for the dialog and runs
 * Execute on it; the matching setter only swaps a plain pointer. Both dialogs report true only for
 * an accepted result and write nothing otherwise.
 */
#include "frames/pages/FRM_EGIS_MapDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "frames/pages/FRM_DLG_EGISLayerStyle.h"
#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "graphics/pages/TG_CoordinateSystems.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloConnect.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_CoordinateSystem = 5084;

// The box is a child of the dialog, which deletes it, so the returned pointer is good only as long
// as the dialog lives.
QDialogButtonBox* OkCancel(QDialog& Dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
  buttons->setObjectName(QStringLiteral("Buttons"));
  QuarloConnect(buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
  QuarloConnect(buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
  return buttons;
}

// The program's style dialog: the per-key editor over the kit layer's parameter list; on OK
// the edited list becomes the layer's look, on cancel nothing changes.
class TOwnLayerStyleDialog : public IEGISLayerStyleDialog {
 public:
  bool Execute(TGClass_EGIS_LayerElementar& Layer, TGClass_EGIS_Map&, QWidget* Owner) override {
    const std::shared_ptr<TGISLayer>& kit = Layer.TatukLayer();
    // Without a kit layer there is no parameter list to edit, so it ends like a cancel and no
    // dialog appears.
    if (!kit) return false;
    TDlgEGISLayerStyle dialog(kit->Params, Owner);
    if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
    // The list is replaced first, because the look is then worked out from the list now held by
    // the layer.
    kit->Params = dialog.Result();
    kit->Params.ApplyTo(kit->Look);
    return true;
  }
};

// The program's chooser: every system of the catalogue as "name [code]", narrowed by a filter.
class TOwnCoordinateSystemDialog : public IEGISCoordinateSystemDialog {
 public:
  bool Execute(qint32 Current, qint32& Chosen, QWidget* Owner) override {
    QDialog dialog(Owner);
    dialog.setObjectName(QStringLiteral("CoordinateSystemDialog"));
    dialog.setWindowTitle(ResStr(QX_CoordinateSystem));
    auto* layout = new QVBoxLayout(&dialog);
    auto* filter = new QLineEdit(&dialog);
    filter->setObjectName(QStringLiteral("Filter"));
    filter->setClearButtonEnabled(true);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("Systems"));
    for (const TCoordinateSystemEntry& e : CoordinateSystemCatalogue()) {
      if (e.EPSG <= 0) continue;  // a user system without a code cannot be stored as one
      auto* item = new QListWidgetItem(CoordinateSystemEntryText(e.EPSG, e.Name), list);
      item->setData(Qt::UserRole, e.EPSG);
      // A Current of 0 matches no row, since codes of 0 and below were skipped, and nothing is
      // preselected.
      if (e.EPSG == Current) list->setCurrentItem(item);
    }
    QuarloConnect(filter, &QLineEdit::textChanged, list, [list](const QString& t) {
      // Rows are hidden and not removed, so they keep their codes and come back when the filter is
      // cleared. The text includes the code, so typing digits finds a system too.
      for (int i = 0; i < list->count(); ++i)
        list->item(i)->setHidden(!t.isEmpty() && !list->item(i)->text().contains(t, Qt::CaseInsensitive));
    });
    QDialogButtonBox* buttons = OkCancel(dialog);
    QuarloConnect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(filter);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.setMinimumSize(460, 420);
    if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
    QListWidgetItem* item = list->currentItem();
    // A row stays current even when the filter hides it. OK then counts as no choice, so that the
    // user never gets a system not seen in the list.
    if (!item || item->isHidden()) return false;
    Chosen = item->data(Qt::UserRole).toInt();
    return true;
  }
};

IEGISLayerStyleDialog* gStyleDialog = nullptr;
IEGISCoordinateSystemDialog* gCSDialog = nullptr;
}  // namespace

QString CoordinateSystemEntryText(qint32 EPSG, const QString& Name) {
  return Name + QStringLiteral(" [") + QString::number(EPSG) + QLatin1Char(']');
}

void SetEGISLayerStyleDialog(IEGISLayerStyleDialog* Dialog) { gStyleDialog = Dialog; }
IEGISLayerStyleDialog& EGISLayerStyleDialog() {
  // Made at the first call and kept until the program ends, so the returned reference stays valid.
  static TOwnLayerStyleDialog own;
  return gStyleDialog ? *gStyleDialog : own;
}
void SetEGISCoordinateSystemDialog(IEGISCoordinateSystemDialog* Dialog) { gCSDialog = Dialog; }
IEGISCoordinateSystemDialog& EGISCoordinateSystemDialog() {
  static TOwnCoordinateSystemDialog own;
  return gCSDialog ? *gCSDialog : own;
}
