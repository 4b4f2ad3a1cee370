/*
 * Binds a kind box, a preview grid and an apply button to the program-wide palette choice. Refresh
 * pushes the chosen kind and the stored entry into the grid, and TakeChoice writes what the grid
 * shows back into that shared choice. Applying takes the choice once more and then lets the
 * document's selection read it. Both directions depend on whether a palette is active at that
 * moment.
 */
#include "gui/graphics/TG_UserPaletteWindow.h"

#include <QComboBox>
#include <iterator>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_UserPalettes.h"
#include "gui/graphics/TG_SignBox.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloConnect.h"

namespace {
constexpr quint16 QX_PaletteCaption = 32020, QX_PaletteApply = 32026, QX_PaletteNotLoaded = 32027;
// The kinds of entry in the order the box offers them, with their texts; each kind's sign
// style is the palette choice kind the elements take over.
struct TPaletteKind {
  TSignStyle Style;
  quint16 Caption;
};
// The position in this table is also the index in KindBox: InitLanguageCaptions pairs captions
// with items by index, while Refresh reads the style from the item data.
constexpr TPaletteKind kKinds[] = {{sbsUsrFill, 32021},
                                   {sbsUsrLine, 32022},
                                   {sbsUsrFont, 32023},
                                   {sbsUsrSymb, 32024},
                                   {sbsUsrColor, 32025}};
}  // namespace

TUserPaletteWindow::TUserPaletteWindow(QWidget* AParent) : QWidget(AParent, Qt::Tool) {
  setObjectName(QStringLiteral("UserPaletteWindow"));
  auto* top = new QVBoxLayout(this);
  KindBox = new QComboBox(this);
  KindBox->setObjectName(QStringLiteral("CBPaletteKind"));
  for (const TPaletteKind& k : kKinds) KindBox->addItem(QString(), uint(k.Style));
  top->addWidget(KindBox);
  Entries = new TSignBox(this);
  Entries->setObjectName(QStringLiteral("PaletteEntries"));
  Entries->SetShowNames(true);
  Entries->SetColRowCnt(3, 4);
  Entries->setMinimumSize(220, 150);
  top->addWidget(Entries, 1);
  NoPalette = new QLabel(this);
  NoPalette->setObjectName(QStringLiteral("LBNoPalette"));
  NoPalette->setWordWrap(true);
  top->addWidget(NoPalette);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ApplyButton = new QPushButton(this);
  ApplyButton->setObjectName(QStringLiteral("BtnApplyPalette"));
  buttons->addWidget(ApplyButton);
  top->addLayout(buttons);
  // Connected only after the items were added, because adding the first item changes the current
  // index and would run Refresh before Entries and the other controls exist.
  QuarloConnect(KindBox, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  Entries->OnSgnChange = [this](TSignBox*) { TakeChoice(); };
  Entries->OnSgnDblClick = [this](TSignBox*) {
    TakeChoice();
    ApplyToSelection();
  };
  QuarloConnect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyToSelection(); });
  InitLanguageCaptions();
  Refresh();
  resize(260, 260);
}

void TUserPaletteWindow::InitLanguageCaptions() {
  setWindowTitle(ResStr(QX_PaletteCaption).remove(u'&'));
  for (int i = 0; i < KindBox->count() && i < int(std::size(kKinds)); ++i) KindBox->setItemText(i, ResStr(kKinds[i].Caption));
  Entries->SetLabCaption(KindBox->currentText());
  ApplyButton->setText(ResStr(QX_PaletteApply));
  NoPalette->setText(ResStr(QX_PaletteNotLoaded));
}

void TUserPaletteWindow::Refresh() {
  const auto style = TSignStyle(KindBox->currentData().toUInt());
  const bool loaded = ActiveUserPalette() != nullptr;
  // (The box shows an entry of the style only when a palette is loaded.)
  Entries->SetSgnStyle(loaded ? style : sbsNone);
  Entries->SetLabCaption(KindBox->currentText());
  // The style has to be set first, since the index is checked against it and becomes 0 when
  // invalid. TakeChoice below then stores that corrected index; it is called directly because
  // changes made by code raise no event.
  Entries->SetSgnIndex(SelectedPaletteEntry());
  Entries->setVisible(loaded);
  NoPalette->setVisible(!loaded);
  ApplyButton->setEnabled(loaded);
  TakeChoice();
}

void TUserPaletteWindow::TakeChoice() {
  // Kind 0 is stored while no palette is active, whatever the grid shows.
  SetPaletteChoiceKind(ActiveUserPalette() ? quint8(Entries->SgnStyle()) : quint8(0));
  SelectedPaletteEntry() = Entries->SgnIndex();
}

bool TUserPaletteWindow::ApplyToSelection() {
  if (!FGraphic || !ActiveUserPalette()) return false;
  TakeChoice();
  const bool changed = FGraphic->AssignPropsFromPalette();
  if (changed) emit Applied();
  return changed;
}
