/*
 * Runs a three-page form over one database: its maps, a new map and the map cache. Loading a
 * database node creates one map action per page, and the button handlers pass their work to these
 * actions. The list and new-map actions report back through OnActionFinished, which closes the
 * form, while removing a cache entry only refills its page. Exceptions of the actions are caught
 * and shown here, so a failing page leaves the others usable. UpdateButtons ties each button to
 * its action and to a selection or a name.
 */
#include "methods/Meth_MapsManager.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "gis/map/EGIS_MapCacheDatabase.h"
#include "gis/map/TG_EGIS_MapActions.h"
#include "navigation/DB_TREE.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloGuardedCalls.h"
#include "ui/QuarloImages.h"
#include "project/TG_Database.h"
#include "tables/TG_Table.h"

namespace {
constexpr quint16 QX_NameInUse = 1036;  // "The name '%s' is already in use."
constexpr quint16 QX_Name = 1087;       // "Name"
constexpr quint16 QX_EPSGCode = 5084;   // "EPSG code"
constexpr quint16 QX_OSMTiles = 8570;   // "OpenStreetMaps Tiles"
constexpr quint16 QX_Create = 1722;     // "Create"
constexpr quint16 QX_Remove = 1324;     // "Remove"
// Each map item keeps its ADC_ID under this role, so a map is opened by its id and not by its
// name.
constexpr int kADCRole = Qt::UserRole + 1;

void ShowError(const std::exception& e) {
  // Without a registered handler the error is dropped silently.
  if (const auto& show = QuarloUIBridge().UIOnShowException()) show(e);
}

// A map without a stored preview: the stock picture of that index (a method picture, the
// maps module's own for EGISNoThumbIcon) in the middle of a clear tile of the thumbnails'
// size.
QImage StockThumb(qint32 AIndex) {
  constexpr int size = TGClass_EGIS_MapAction_ListMaps::ThumbSize;
  QImage tile(size, size, QImage::Format_ARGB32_Premultiplied);
  tile.fill(Qt::transparent);
  // Without the image store the tile stays clear, which keeps the item's size in the list the same
  // as with a picture.
  if (GLOBAL_Images) {
    const QImage icon = GLOBAL_Images->MethodImages48.Image(AIndex);
    QPainter p(&tile);
    p.drawImage((size - icon.width()) / 2, (size - icon.height()) / 2, icon);
  }
  return tile;
}

// The hash of a cache entry's name "L_<hash>"; false for another name.
bool CacheEntryHash(const QString& AName, qint32& AHash) {
  if (!AName.startsWith(QLatin1String("L_"))) return false;
  // The part after the two prefix characters must be a whole 32-bit number, sign allowed: "L_-17"
  // gives -17, while "L_", "L_12x" and a number out of range give false.
  bool ok = false;
  AHash = AName.mid(2).toInt(&ok);
  return ok;
}
}  // namespace

TMethMapsManager::TMethMapsManager(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethMapsManager"));
  MPositionType = MPS_All;
  auto* top = new QVBoxLayout(this);
  Pages = new QTabWidget(this);
  top->addWidget(Pages, 1);

  auto* maps = new QWidget(Pages);
  auto* mapsLayout = new QVBoxLayout(maps);
  MapList = new QListWidget(maps);
  MapList->setObjectName(QStringLiteral("MapList"));
  MapList->setViewMode(QListView::IconMode);
  MapList->setIconSize(QSize(TGClass_EGIS_MapAction_ListMaps::ThumbSize, TGClass_EGIS_MapAction_ListMaps::ThumbSize));
  MapList->setResizeMode(QListView::Adjust);
  MapList->setMovement(QListView::Static);
  MapList->setWordWrap(true);
  MapList->setSpacing(6);
  mapsLayout->addWidget(MapList, 1);
  ButtonOpen = new QPushButton(maps);
  ButtonOpen->setObjectName(QStringLiteral("ButtonOpen"));
  auto* openRow = new QHBoxLayout;
  openRow->addStretch(1);
  openRow->addWidget(ButtonOpen);
  mapsLayout->addLayout(openRow);
  Pages->addTab(maps, QString());

  auto* make = new QWidget(Pages);
  auto* form = new QFormLayout(make);
  FLabelName = new QLabel(make);
  EditName = new QLineEdit(make);
  EditName->setObjectName(QStringLiteral("EditName"));
  form->addRow(FLabelName, EditName);
  FLabelEPSG = new QLabel(make);
  EditEPSG = new QSpinBox(make);
  EditEPSG->setObjectName(QStringLiteral("EditEPSG"));
  EditEPSG->setRange(0, 999999);
  EditEPSG->setValue(25832);
  form->addRow(FLabelEPSG, EditEPSG);
  CheckOSM = new QCheckBox(make);
  CheckOSM->setObjectName(QStringLiteral("CheckOSM"));
  form->addRow(QString(), CheckOSM);
  ButtonCreate = new QPushButton(make);
  ButtonCreate->setObjectName(QStringLiteral("ButtonCreate"));
  form->addRow(QString(), ButtonCreate);
  Pages->addTab(make, QString());

  auto* cache = new QWidget(Pages);
  auto* cacheLayout = new QVBoxLayout(cache);
  LabelCacheFile = new QLabel(cache);
  LabelCacheFile->setObjectName(QStringLiteral("LabelCacheFile"));
  LabelCacheFile->setWordWrap(true);
  cacheLayout->addWidget(LabelCacheFile);
  CacheList = new QTreeWidget(cache);
  CacheList->setObjectName(QStringLiteral("CacheList"));
  CacheList->setRootIsDecorated(false);
  CacheList->setColumnCount(4);
  cacheLayout->addWidget(CacheList, 1);
  ButtonRemove = new QPushButton(cache);
  ButtonRemove->setObjectName(QStringLiteral("ButtonRemove"));
  auto* removeRow = new QHBoxLayout;
  removeRow->addStretch(1);
  removeRow->addWidget(ButtonRemove);
  cacheLayout->addLayout(removeRow);
  Pages->addTab(cache, QString());

  // Activation passes the row, so it takes the same way as the "Open" button.
  QuarloConnect(MapList, &QListWidget::itemActivated, this, [this](QListWidgetItem* AItem) {
    OpenListedMap(MapList->row(AItem));
  });
  QuarloConnect(MapList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  QuarloConnect(ButtonOpen, &QPushButton::clicked, this, [this] { OpenListedMap(MapList->currentRow()); });
  QuarloConnect(EditName, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
  QuarloConnect(ButtonCreate, &QPushButton::clicked, this, [this] { CreateMap(); });
  QuarloConnect(CacheList, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
  QuarloConnect(ButtonRemove, &QPushButton::clicked, this, [this] { RemoveCacheEntry(); });
  // The captions need the pages and labels made above. With no action loaded yet, UpdateButtons
  // then disables all three buttons.
  InitLanguageCaptions();
  UpdateButtons();
  resize(620, 440);
}

TMethMapsManager::~TMethMapsManager() = default;

void TMethMapsManager::InitLanguageCaptions() {
  setWindowTitle(ResStr(QX_MapsManager));
  Pages->setTabText(0, ResStr(QX_AvailableMaps));
  Pages->setTabText(1, ResStr(QX_MapsManagerNewMap));
  Pages->setTabText(2, ResStr(QX_MapsManagerCache));
  ButtonOpen->setText(ResStr(QX_MapsManagerOpen));
  FLabelName->setText(ResStr(QX_Name));
  FLabelEPSG->setText(ResStr(QX_EPSGCode));
  CheckOSM->setText(ResStr(QX_OSMTiles));
  ButtonCreate->setText(ResStr(QX_Create));
  ButtonRemove->setText(ResStr(QX_Remove));
  CacheList->setHeaderLabels({ResStr(QX_Name), ResStr(QX_MapsManagerCreator), ResStr(QX_MapsManagerCreated),
                              ResStr(QX_MapsManagerLastUse)});
}

// Undoes what a load has built. LoadQOMClass calls it too, so that a second load does not mix with
// the lists and actions of the first.
void TMethMapsManager::DoneMethodForm() {
  MapList->clear();
  CacheList->clear();
  FList.reset();
  FNew.reset();
  FCache.reset();
  FNode = nullptr;
}

bool TMethMapsManager::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOMDB_Database>(static_cast<TQOM_Elementar*>(Node));
  // Checked before anything is cleared, so a refused node leaves the form as it was.
  if (!node || !node->Database() || !node->Database()->IsOpen()) return false;
  DoneMethodForm();
  FNode = node;
  FList = TGClass_EGIS_MapAction_ListMaps::CreateRoot();
  FList->ActionName = ResStr(QX_AvailableMaps);
  FList->SetQOMClass(node->MapActionNode());
  FList->OnActionFinished = [this](TGClass_EGIS_MapAction*) { ActionFinished(); };
  FNew = TGClass_EGIS_MapAction_NewMap::CreateRoot();
  FNew->SetQOMClass(node->MapActionNode());
  FNew->OnActionFinished = [this](TGClass_EGIS_MapAction*) { ActionFinished(); };
  // An error while the maps are listed is shown but does not end the load; the new map and cache
  // pages still get their turn.
  try {
    FillMaps();
  } catch (const std::exception& e) {
    ShowError(e);
  }
  try {
    FCache = TGClass_EGIS_MapAction_HandleCache::CreateRoot();
    FCache->SetQOMClass(node->MapActionNode());
    FillCache();
  } catch (const std::exception& e) {
    // A half-prepared cache action is released. UpdateButtons then keeps "Remove" disabled, and
    // the load still counts as successful.
    FCache.reset();
    ShowError(e);
  }
  InitLanguageCaptions();
  UpdateButtons();
  return true;
}

// Works in two passes: first one item per record with name and id, then the pictures, matched to
// the items by row number.
void TMethMapsManager::FillMaps() {
  MapList->clear();
  TGClass_Table* table = FList->InfoTable();
  if (!table) return;
  const int idPos = table->FindFieldIndex(QStringLiteral("ADC_ID"));
  const int namePos = table->FindFieldIndex(QStringLiteral("ADC_NAME"));
  for (int row = 0; row < table->RecordCount(); ++row) {
    auto* item = new QListWidgetItem(table->GetRecord(row)->GetValue(namePos), MapList);
    item->setData(kADCRole, table->GetRecord(row)->GetValue(idPos).toInt());
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  // The pictures after the names: a map that cannot be read stops the pictures, not the list.
  FList->FillPreviewThumbs();
  const QList<QImage>& images = FList->ImageList();
  const QList<qint32>& icons = FList->ThumbIconIndexes();
  // Rows beyond the delivered pictures keep their name and go without an icon.
  for (int row = 0; row < MapList->count() && row < images.size(); ++row) {
    // An index of 0 or more selects a stock picture, -1 the map's own preview. With indexes {-1,
    // 40}, row 0 shows images[0], row 1 shows stock picture 40 and ignores images[1], and row 2,
    // past the end of the indexes, counts as -1.
    const qint32 icon = row < icons.size() ? icons[row] : -1;
    MapList->item(row)->setIcon(QIcon(QPixmap::fromImage(icon >= 0 ? StockThumb(icon) : images[row])));
  }
}

void TMethMapsManager::FillCache() {
  CacheList->clear();
  if (!FCache || !FCache->CacheDatabase()) return;
  TMapCacheDatabase* cache = FCache->CacheDatabase();
  // Without a usable cache file the page says so and the list stays empty.
  if (!cache->StorageFileOK()) {
    LabelCacheFile->setText(ResStr(QX_MapsManagerNoCache));
    return;
  }
  LabelCacheFile->setText(ResStrFmt(QX_MapsManagerCacheFile, {cache->StorageFileName()}));
  // This also runs after a removal, so the statistics are read again before they are listed.
  cache->ReloadLayerStatistics();
  for (const map_cache::TLayerStatistic& s : cache->LayerStatistics())
    new QTreeWidgetItem(CacheList, {s.Name, s.CreatorMap, s.Created, s.LastUse});
  CacheList->header()->resizeSections(QHeaderView::ResizeToContents);
}

void TMethMapsManager::UpdateButtons() {
  ButtonOpen->setEnabled(FList && MapList->currentRow() >= 0);
  // The name is trimmed as in CreateMap, so a name of blanks alone does not enable the button.
  ButtonCreate->setEnabled(FNew && !EditName->text().trimmed().isEmpty());
  ButtonRemove->setEnabled(FCache && CacheList->currentItem());
}

void TMethMapsManager::OpenListedMap(int ARow) {
  // The current row is -1 when nothing is chosen, and a row past the end yields no item; both do
  // nothing.
  QListWidgetItem* item = ARow >= 0 ? MapList->item(ARow) : nullptr;
  if (!item || !FList) return;
  try {
    FList->NavigateToADC(item->data(kADCRole).toInt());
  } catch (const std::exception& e) {
    ShowError(e);
  }
}

void TMethMapsManager::CreateMap() {
  const QString name = EditName->text().trimmed();
  if (!FNew || name.isEmpty()) return;
  try {
    // The name is tested before anything is made. On a clash the form stays open with the typed
    // text and the focus goes back to the name.
    if (FNew->CheckNameExisting(name)) {
      ShowMessageResFmt(QX_NameInUse, {name}, QX_MapsManager, mtWarning);
      EditName->setFocus();
      return;
    }
    // The form is not closed here; that happens through OnActionFinished, so after an exception it
    // stays open with its entries.
    FNew->NewMap(name, CheckOSM->isChecked(), EditEPSG->value());
  } catch (const std::exception& e) {
    ShowError(e);
  }
}

void TMethMapsManager::RemoveCacheEntry() {
  QTreeWidgetItem* item = CacheList->currentItem();
  qint32 hash = 0;
  // The entry is identified by the hash in its name in the first column. A name of another form is
  // left alone without a message.
  if (!item || !FCache || !FCache->CacheDatabase() || !CacheEntryHash(item->text(0), hash)) return;
  try {
    FCache->CacheDatabase()->Layer_Remove(hash);
    FillCache();
  } catch (const std::exception& e) {
    ShowError(e);
  }
  UpdateButtons();
}

// The action that reports is still running when this is called. Closing through a zero-delay timer
// lets its call return first, before DoneMethodForm can release it.
void TMethMapsManager::ActionFinished() {
  // The opening waits in the startup queue until the form has gone.
  QuarloSingleShot(0, this, [this] { reject(); });
}
