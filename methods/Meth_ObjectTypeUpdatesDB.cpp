/*
 * Updates the object types a database holds to the versions of the system library. Loading opens
 * the database or checks an open one, and once the form is shown the pending updates become rows
 * with versions, change log and estimated effort. OK runs the ticked rows, in one transaction
 * where the provider can roll back structure changes, otherwise row by row. Each row's picture is
 * also its state: required, optional or completed. Closing the form reads these states to decide
 * whether the database must be closed or the main form told. FInFillTV silences the list's signals
 * while code changes the rows.
 */
#include "methods/Meth_ObjectTypeUpdatesDB.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/StringList.h"
#include "database/QXO_BASE.h"
#include "methods/MethodFormParts.h"
#include "methods/MethodsHostCommands.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "project/TG_Database.h"
#include "tables/TG_TableStructure.h"
#include "ui/Dlg_CompareClasses.h"
#include "ui/Quarlo.ViewImages.h"

namespace {
// Column 0 keeps the number of its state picture under this role. RowImage reads it back as the
// state of the row.
constexpr int ImageRole = Qt::UserRole + 1;
// In column 0 this is the row's index into FObjectTypeUpdates; in the details column its mere
// presence makes the delegate draw the picture. The delegate spells the role as Qt::UserRole + 2,
// so both must change together.
constexpr int UpdateRole = Qt::UserRole + 2;
// The host command that tells the main form that object types of a database were updated.
constexpr quint32 HCM_ObjectTypesUpdated = 81;
// "The data sequences of %s were not converted. The object type keeps its new structure."
constexpr quint16 QX_DataSequencesNotConverted = 20686;
constexpr int RowHeight = 60;

// Rows 60 pixels high; the details column shows its picture centred on the background.
class TUpdateRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    QSize size = QStyledItemDelegate::sizeHint(AOption, AIndex);
    // The height is a minimum: a text that asks for 20 pixels gets 60, one that asks for 90 keeps
    // 90.
    size.setHeight(std::max(size.height(), RowHeight));
    return size;
  }
  void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    // Other columns, and a details cell without an update mark, are drawn the standard way.
    if (AIndex.column() != TMeth_ObjectTypeUpdatesDB::DetailsColumn || !AIndex.data(Qt::UserRole + 2).isValid()) {
      QStyledItemDelegate::paint(APainter, AOption, AIndex);
      return;
    }
    APainter->fillRect(AOption.rect, AOption.palette.base());
    // On a scaled display the pixmap can hold more pixels than it covers, so its
    // device-independent size is used. A picture of 16 by 16 starts 8 pixels left of and above the
    // centre.
    const QPixmap image = QuarloPropertyImage(TMeth_ObjectTypeUpdatesDB::DetailsImage).pixmap(16, 16);
    const QSize size = image.deviceIndependentSize().toSize();
    APainter->drawPixmap(QRect(AOption.rect.center() - QPoint(size.width() / 2, size.height() / 2), size), image);
  }
};

// Thrown inside the run when the user cancelled a data-sequence conversion.
struct TConversionCancelled {
  QString TypeName;
};

// One entry of the legend: the state picture and its text label.
QLabel* Legend(QHBoxLayout* ALayout, QWidget* AParent, int AImage) {
  auto* image = new QLabel(AParent);
  image->setPixmap(QuarloPropertyImage(AImage).pixmap(16, 16));
  ALayout->addWidget(image);
  auto* l = new QLabel(AParent);
  ALayout->addWidget(l);
  ALayout->addSpacing(12);
  // The label comes back without text; InitLanguageCaptions fills it in.
  return l;
}

QString ChangeLog(const TGClass_ObjectType* ANewer, const QString& AFromVersion) {
  // No newer type or no version option sets gives an empty log. AFromVersion is empty when the
  // update has no older type.
  if (!ANewer || !ANewer->ObjectTypeVersionOptionSets()) return {};
  TStringList log;
  ANewer->ObjectTypeVersionOptionSets()->GetChangeLog(AFromVersion, log);
  return log.Text().trimmed();
}
}  // namespace

TMeth_ObjectTypeUpdatesDB::TMeth_ObjectTypeUpdatesDB(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMeth_ObjectTypeUpdatesDB"));
  auto* top = new QVBoxLayout(this);
  TracingLabel = NewMethodText(this, true);
  top->addWidget(TracingLabel);
  pan_Info = new QWidget(this);
  auto* legend = new QHBoxLayout(pan_Info);
  legend->setContentsMargins(0, 0, 0, 0);
  lbl_Required = Legend(legend, pan_Info, RequiredImage);
  lbl_Optional = Legend(legend, pan_Info, OptionalImage);
  lbl_Completed = Legend(legend, pan_Info, CompletedImage);
  legend->addStretch();
  top->addWidget(pan_Info);
  pan_OT = new QWidget(this);
  auto* list = new QVBoxLayout(pan_OT);
  list->setContentsMargins(0, 0, 0, 0);
  OTList = new QTreeWidget(pan_OT);
  OTList->setRootIsDecorated(false);
  OTList->setSelectionMode(QAbstractItemView::NoSelection);
  OTList->setColumnCount(6);
  OTList->setMinimumHeight(200);
  OTList->setItemDelegate(new TUpdateRowDelegate(OTList));
  list->addWidget(OTList);
  top->addWidget(pan_OT, 1);
  pan_NothingToDo = new QWidget(this);
  auto* nothing = new QHBoxLayout(pan_NothingToDo);
  lbl_NothingToDo = new QLabel(pan_NothingToDo);
  nothing->addWidget(lbl_NothingToDo);
  pan_NothingToDo->setVisible(false);
  top->addWidget(pan_NothingToDo);
  PN1 = new QWidget(this);
  auto* buttons = new QHBoxLayout(PN1);
  buttons->setContentsMargins(0, 0, 0, 0);
  cbx_ExecuteFormula = new QCheckBox(PN1);
  buttons->addWidget(cbx_ExecuteFormula);
  buttons->addStretch();
  ButtonOK = new QPushButton(PN1);
  ButtonCancel = new QPushButton(PN1);
  ButtonHelp = new QPushButton(PN1);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  buttons->addWidget(ButtonHelp);
  top->addWidget(PN1);
  // The signal also comes when code changes a row. Without the flag SetState would run for each
  // cell written during a fill.
  QuarloConnect(OTList, &QTreeWidget::itemChanged, this, [this] {
    if (!FInFillTV) SetState();
  });
  QuarloConnect(OTList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* ARow, int AColumn) {
    if (!FInFillTV && AColumn == DetailsColumn && RowUpdate(ARow)) ShowComparison(ARow);
  });
  QuarloConnect(cbx_ExecuteFormula, &QCheckBox::clicked, this, [this] { cbx_ExecuteFormulaClick(); });
  // ButtonOKClick reports failures by throwing, after it has put the rows and the button in order.
  // The message is shown here and the form stays open.
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] {
    try {
      ButtonOKClick();
    } catch (const std::exception& e) {
      ShowMessageText(ErrorText(e, true).trimmed(), ResStr(8800), mtError);
    }
  });
  // Once a row is completed the form ends with OK, else it is cancelled.
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < OTList->topLevelItemCount(); ++i)
      if (RowImage(OTList->topLevelItem(i)) == CompletedImage) return accept();
    reject();
  });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(720, 420);
}

void TMeth_ObjectTypeUpdatesDB::InitLanguageCaptions() {
  ButtonCancel->setText(ResStr(1659));
  ButtonHelp->setText(ResStr(3005));
  ButtonOK->setText(ResStr(1735));
  TracingLabel->setText(ResStr(10400));
  TracingCaption = ResStr(10400);
  // The captions may be set before a database is loaded, so the name is added only when there is
  // one.
  setWindowTitle(FDatabase ? ResStr(8799) + QStringLiteral(": ") + FDatabase->DatabaseName() : ResStr(8799));
  lbl_Required->setText(ResStr(10401));
  lbl_Optional->setText(ResStr(10402));
  lbl_Completed->setText(ResStr(5644));
  cbx_ExecuteFormula->setText(QStringLiteral("  ") + ResStr(10407));
  lbl_NothingToDo->setText(ResStr(10408));
  OTList->setHeaderLabels({ResStr(10404), ResStr(8768), ResStr(8769), ResStr(5293), ResStr(8798), ResStr(1201)});
  int c = 0;
  // The listed widths are doubled: 120 becomes 240 and 75 becomes 150.
  for (int width : {120, 75, 75, 200, 60, 10}) OTList->setColumnWidth(c++, width * 2);
}

void TMeth_ObjectTypeUpdatesDB::InitMethodForm() {
  MethodImage = 159;
  FDatabase = nullptr;
  FObjectTypeUpdates = TGClass_ObjectTypeUpdates::CreateRoot();
}

void TMeth_ObjectTypeUpdatesDB::DoneMethodForm() {
  OTList->clear();
  FObjectTypeUpdates.reset();
}

bool TMeth_ObjectTypeUpdatesDB::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOMDB_Database>(static_cast<TG_Quarlo*>(Node));
  TGClass_Database* db = node ? node->Database() : nullptr;
  if (!db || !db->QXODatabase()) return false;
  FDatabase = db;
  setWindowTitle(ResStr(8799) + QStringLiteral(": ") + db->DatabaseName());
  // A closed database has its ini parameters read before it is opened for the update.
  // ButtonOKClick opens it the same way after a failed run.
  if (!db->IsOpen()) {
    db->QXODatabase()->QXO_GetIniParams(db->DatabaseName(), false);
    db->QuarloOpenObjectTypeUpdate(true, QString());
  } else {
    // An open database lists what its definitions lack against the library now.
    db->OPEN_CheckObjectTypeUpdates();
  }
  return true;
}

// The list is filled only now because FillList measures the laid-out list, resizes the form and
// may show a message or reject the form.
void TMeth_ObjectTypeUpdatesDB::InitAfterShow() { FillList(); }

int TMeth_ObjectTypeUpdatesDB::RowImage(const QTreeWidgetItem* ARow) { return ARow->data(0, ImageRole).toInt(); }

TGClass_ObjectTypeUpdate* TMeth_ObjectTypeUpdatesDB::RowUpdate(const QTreeWidgetItem* ARow) const {
  // A row without the role reads as 0, so the index alone does not prove that a row has an update.
  // The range check gives null when the index lies outside the list.
  const int index = ARow->data(0, UpdateRole).toInt();
  return FObjectTypeUpdates && index >= 0 && index < FObjectTypeUpdates->ItemCount() ? FObjectTypeUpdates->Update(index)
                                                                                      : nullptr;
}

void TMeth_ObjectTypeUpdatesDB::FillList() {
  FInFillTV = true;
  OTList->clear();
  // The form keeps its own list beside the pending one of the database; the rows refer to this
  // one.
  FObjectTypeUpdates = TGClass_ObjectTypeUpdates::CreateRoot();
  TGClass_ObjectTypeUpdates* pending = FDatabase ? FDatabase->ObjectTypeUpdates() : nullptr;
  const int count = pending ? int(pending->ItemCount()) : 0;
  if (count == 0) {
    pan_Info->setVisible(false);
    pan_NothingToDo->setVisible(true);
    // The height must be taken before the list is hidden. A form 420 high with a list of 250
    // shrinks to 170, but not below its minimum height.
    const int listHeight = pan_OT->height();
    pan_OT->setVisible(false);
    resize(width(), std::max(minimumSizeHint().height(), height() - listHeight));
    ButtonOK->setEnabled(false);
    FInFillTV = false;
    return;
  }
  pan_Info->setVisible(true);
  pan_NothingToDo->setVisible(false);
  pan_OT->setVisible(true);
  // Filters of ENISO 2018 objects registered with the investigation type of a filter table
  // make the database unfit for the update.
  if (const TGClass_ObjectTypeDefinitions* definitions = FDatabase->ObjectTypeDefinitions();
      definitions && definitions->NeedsENISO0002FILUpdate()) {
    TStringList filters;
    FDatabase->GetENISO0002FilData(filters);
    bool inconsistent = false;
    // The search stops at the first entry that contains "FIL"; one is enough to refuse the update.
    for (int i = 0; i < filters.Count() && !inconsistent; ++i) inconsistent = filters[i].contains(QStringLiteral("FIL"));
    if (inconsistent) {
      ShowMessageRes(10570, 2324, mtError);
      pan_OT->setEnabled(false);
      PN1->setEnabled(false);
      reject();
    }
  }
  for (int i = 0; i < count; ++i) {
    TGClass_ObjectTypeUpdate* update = pending->Update(i);
    const TGClass_ObjectType* older = update->GetSourceObjectType();
    const TGClass_ObjectType* newer = update->GetDestObjectType();
    auto* row = new QTreeWidgetItem(OTList);
    row->setText(0, newer ? newer->GetDisplayNameCLDefault() : QString());
    row->setText(1, older ? older->GetVersionStr() : QString());
    row->setText(2, newer ? newer->GetVersionStr() : QString());
    row->setText(3, ChangeLog(newer, older ? older->GetVersionStr() : QString()));
    // Exactly one entry is added per pending update and in the same order, which is what makes
    // index i, stored in the row below, lead RowUpdate to the right one.
    FObjectTypeUpdates->AddUpdate(older, newer, update->URLFile());
    // An update with an error is a required one. If its row is still not completed when the form
    // closes, CanDestroyMethod closes the database.
    const int image = update->HasError() ? RequiredImage : OptionalImage;
    row->setData(0, ImageRole, image);
    row->setIcon(0, QuarloPropertyImage(image));
    row->setData(0, UpdateRole, i);
    row->setData(DetailsColumn, UpdateRole, i);
    row->setFlags((row->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsSelectable);
    row->setCheckState(0, Qt::Unchecked);
    // Needs the index stored above, since it finds the update through RowUpdate.
    Estimate(row);
    // With the formula box ticked, a newly filled list starts with its rows ticked and locked, as
    // after a click on the box.
    if (cbx_ExecuteFormula->isChecked()) SetRowLocked(row, true);
  }
  FInFillTV = false;
  SetState();
}

// Shows the expected seconds and, as a second result, notes in the update whether its data
// sequences need converting. ButtonOKClick relies on that note, so each row must be estimated
// before it is run.
void TMeth_ObjectTypeUpdatesDB::Estimate(QTreeWidgetItem* ARow) {
  TGClass_ObjectTypeUpdate* update = RowUpdate(ARow);
  if (!update || !FDatabase) return;
  const TGClass_ObjectType* older = update->GetSourceObjectType();
  const QString descriptor = older ? older->Descriptor() : QString();
  const TGClass_ObjectTypeDefinitions* definitions = FDatabase->ObjectTypeDefinitions();
  // Formulas add to the effort only when the box is ticked and the type has some.
  const bool formulas =
      cbx_ExecuteFormula->isChecked() && definitions && definitions->ObjectType_HasFormulas(descriptor);
  TGClass_Database::TAfterDBObjectTypeUpdateActions actions = 0;
  const qint32 seconds = FDatabase->STRUCTURE_CheckEffort(descriptor, formulas, actions);
  ARow->setText(4, QString::number(seconds) + u's');
  update->NeedSndConvert = (actions & TGClass_Database::aou_sndblob) != 0;
}

// Locking ticks the row and disables it, so that the user cannot untick it. Unlocking only enables
// it again and leaves the tick.
void TMeth_ObjectTypeUpdatesDB::SetRowLocked(QTreeWidgetItem* ARow, bool ALocked) {
  if (ALocked) {
    ARow->setCheckState(0, Qt::Checked);
    ARow->setFlags(ARow->flags() & ~Qt::ItemIsEnabled);
  } else {
    ARow->setFlags(ARow->flags() | Qt::ItemIsEnabled);
  }
}

// Recalculating the formulas takes in all open rows, so ticking the box locks them. The effort is
// estimated anew either way, because it depends on the box.
void TMeth_ObjectTypeUpdatesDB::cbx_ExecuteFormulaClick() {
  const bool ticked = cbx_ExecuteFormula->isChecked();
  FInFillTV = true;
  for (int i = 0; i < OTList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = OTList->topLevelItem(i);
    // A completed row stays disabled; unlocking it here would offer it for a second run.
    if (!RowUpdate(row) || RowImage(row) == CompletedImage) continue;
    SetRowLocked(row, ticked);
    Estimate(row);
  }
  FInFillTV = false;
  SetState();
}

// Turns a row into a finished one. The new picture replaces the required or optional state, so
// neither the next run nor CanDestroyMethod counts the row as open.
void TMeth_ObjectTypeUpdatesDB::MarkCompleted(QTreeWidgetItem* ARow) {
  FInFillTV = true;
  // The installed version is now the new one: a row from 1.0.0 to 2.0.0 shows 2.0.0 twice.
  ARow->setText(1, ARow->text(2));
  ARow->setText(3, ResStr(10403));
  // The tick goes too, because SetState looks at ticks alone and would keep OK enabled.
  ARow->setCheckState(0, Qt::Unchecked);
  ARow->setFlags(ARow->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
  ARow->setData(0, ImageRole, CompletedImage);
  ARow->setIcon(0, QuarloPropertyImage(CompletedImage));
  // An updated row is drawn in green.
  for (int c = 0; c < OTList->columnCount(); ++c) ARow->setForeground(c, QColor(0, 0x80, 0));
  FInFillTV = false;
}

// Decides which of the two ways ButtonOKClick takes. A provider not named here counts as one that
// cannot roll back structure changes, so no undo is promised for it.
bool TMeth_ObjectTypeUpdatesDB::TakesDDLBack(TQXO_ProviderType AProvider) {
  switch (AProvider) {
    case ProviderType_SQLite:
    case ProviderType_PostGre:
    case ProviderType_MSSQLServer:
    case ProviderType_Firebird: return true;
    default: return false;  // MySQL and MariaDB, Oracle and Access commit each DDL statement at once
  }
}

// OK is enabled as soon as one row is ticked; the search ends at the first.
void TMeth_ObjectTypeUpdatesDB::SetState() {
  bool ticked = false;
  for (int i = 0; i < OTList->topLevelItemCount() && !ticked; ++i)
    ticked = OTList->topLevelItem(i)->checkState(0) == Qt::Checked;
  ButtonOK->setEnabled(ticked);
}

// Runs the ticked rows that are still open. With a provider that can roll back, all of them
// succeed or none does; with the others the rows finished before a failure stay finished.
void TMeth_ObjectTypeUpdatesDB::ButtonOKClick() {
  if (!FDatabase || !FDatabase->QXODatabase() || !FDatabase->IsOpen()) return;
  TQXOBASDatabase& link = *FDatabase->QXODatabase();
  const bool undoable = TakesDDLBack(link.GetProviderType());
  // The rows are gathered first, since MarkCompleted changes ticks and states while the run goes
  // on.
  QList<QTreeWidgetItem*> rows;
  for (int i = 0; i < OTList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = OTList->topLevelItem(i);
    if (RowUpdate(row) && RowImage(row) != CompletedImage && row->checkState(0) == Qt::Checked) rows << row;
  }
  if (rows.isEmpty()) return;
  // The definitions in memory take the new fields of each update; after an undone run they
  // are read again from the database, outside any transaction.
  auto reload = [this] {
    // Called only after the rollback, so the definitions are read from the restored state.
    try {
      FDatabase->QuarloOpenObjectTypeUpdate(true, QString());
    } catch (const std::exception&) {
      // The database stays closed; the error of the run is the one to show.
    }
  };
  if (undoable) {
    // Finished rows are only remembered here. They are marked after the commit, as until then a
    // later row can still undo them.
    QList<QTreeWidgetItem*> done;
    link.QXO_BeginTransaction();
    try {
      for (QTreeWidgetItem* row : rows) {
        TGClass_ObjectTypeUpdate* update = RowUpdate(row);
        const QString descriptor = update->GetSourceObjectType() ? update->GetSourceObjectType()->Descriptor() : QString();
        FDatabase->STRUCTURE_DoUpdate(descriptor);
        // A result of false means that the user cancelled. With three rows and the second one
        // cancelled, the first is rolled back as well and the third is not started.
        if (update->NeedSndConvert && !FDatabase->STRUCTURE_ConvertDataSequences(descriptor))
          throw TConversionCancelled{row->text(0)};
        done << row;
      }
      link.QXO_CommitTransaction();
    } catch (const TConversionCancelled&) {
      // The cancellation is no std::exception and therefore has its own handler, which reports
      // message 10431 without further detail. A failing rollback is swallowed so that it does not
      // replace that message.
      try {
        link.QXO_RollbackTransaction();
      } catch (const std::exception&) {
      }
      reload();
      SetState();
      throw EQuarloError::CreateRes(10431);
    } catch (const std::exception& e) {
      // The rollback may fail too, for instance on a lost connection; the first error is the one
      // that must reach the user.
      try {
        link.QXO_RollbackTransaction();
      } catch (const std::exception&) {
      }
      reload();
      // No row was marked, so the ticks still stand and the run can be started again.
      SetState();
      ReRaiseWithDetail(e, 1, ResStr(10431) + u' ' + ResStr(8645));
    }
    for (QTreeWidgetItem* row : done) {
      RowUpdate(row)->WasUpdated = true;
      MarkCompleted(row);
    }
  } else {
    // Each structure update stands as soon as it is done.
    for (QTreeWidgetItem* row : rows) {
      TGClass_ObjectTypeUpdate* update = RowUpdate(row);
      const QString descriptor = update->GetSourceObjectType() ? update->GetSourceObjectType()->Descriptor() : QString();
      try {
        FDatabase->STRUCTURE_DoUpdate(descriptor);
      } catch (const std::exception& e) {
        // Rows before this one remain completed. This row and those after it keep their ticks.
        SetState();
        ReRaiseWithDetail(e, 1, ResStrFmt(20658, {row->text(0)}) + u' ' + ResStr(8645));
      }
      // Marked before the data sequences are converted, because the new structure stays even if
      // the conversion fails or is cancelled.
      update->WasUpdated = true;
      MarkCompleted(row);
      if (!update->NeedSndConvert) continue;
      bool converted = false;
      // Unlike the structure change, the conversion can be undone here, so it gets a transaction
      // of its own for each row.
      link.QXO_BeginTransaction();
      try {
        converted = FDatabase->STRUCTURE_ConvertDataSequences(descriptor);
        if (converted)
          link.QXO_CommitTransaction();
        else
          link.QXO_RollbackTransaction();
      } catch (const std::exception& e) {
        // A failure of this rollback is ignored in favour of the conversion's own error.
        try {
          link.QXO_RollbackTransaction();
        } catch (const std::exception&) {
        }
        SetState();
        ReRaiseWithDetail(e, 1, ResStrFmt(QX_DataSequencesNotConverted, {row->text(0)}));
      }
      if (!converted) {
        // A cancelled conversion ends the whole run: the rows that follow keep their ticks and are
        // not updated.
        SetState();
        throw EQuarloError::CreateResFmt(QX_DataSequencesNotConverted, {row->text(0)});
      }
    }
  }
  // Errors of the recalculation are not reported: the structure is done.
  if (cbx_ExecuteFormula->isChecked()) FDatabase->STRUCTURE_CalculateFormulas();
  // Reached only when no row failed or was cancelled, as those cases leave by an exception.
  ShowMessageRes(5644, 8800, mtInformation);
  SetState();
}

// Opens the comparison of the table structures, the database's on the left and the library's on
// the right, for the type of the row and the types linked to it.
void TMeth_ObjectTypeUpdatesDB::ShowComparison(QTreeWidgetItem* ARow) {
  TGClass_ObjectTypeUpdate* update = RowUpdate(ARow);
  const TGClass_ObjectTypeDefinitions* database = FDatabase ? FDatabase->ObjectTypeDefinitions() : nullptr;
  const TGClass_ObjectTypeDefinitions* library = SystemObjectTypeDefinitions();
  if (!update || !database || !library) return;
  // The older type's descriptor comes first, then the linked types of the newer one, each once
  // regardless of case: "AB" with the links "ab" and "CD" gives "AB" and "CD".
  QStringList types;
  if (const TGClass_ObjectType* older = update->GetSourceObjectType()) types << older->Descriptor();
  if (const TGClass_ObjectType* newer = update->GetDestObjectType())
    for (qsizetype i = 0; i < newer->LinkedObjectTypes()->Count(); ++i)
      if (!types.contains(newer->LinkedObjectTypes()->GetString(i), Qt::CaseInsensitive))
        types << newer->LinkedObjectTypes()->GetString(i);
  auto left = TGClass_TableStructures::CreateRoot();
  auto right = TGClass_TableStructures::CreateRoot();
  // Both sides are collected for the same types, so a difference comes from the definitions and
  // not from the choice of types.
  for (const QString& t : types) {
    database->FindObjectTypeCoreStructures(t, left.get(), true);
    library->FindObjectTypeCoreStructures(t, right.get(), true);
  }
  // Both sides must be prepared in the same way before they are compared.
  left->PrepareForDBCompare();
  right->PrepareForDBCompare();
  ExecuteCompareClasses(left.get(), right.get(), ResStr(10432), ResStr(10433), QString(), ResStr(2054), ResStr(2461),
                        -1, ccmpstd_AllDiffs, true);
}

// Settles the state of the database when the form closes; it never refuses the closing.
bool TMeth_ObjectTypeUpdatesDB::CanDestroyMethod() {
  bool required = false;
  bool completed = false;
  for (int i = 0; i < OTList->topLevelItemCount(); ++i) {
    // A row has one state only, so a required row that was updated counts as completed here.
    required = required || RowImage(OTList->topLevelItem(i)) == RequiredImage;
    completed = completed || RowImage(OTList->topLevelItem(i)) == CompletedImage;
  }
  // An open required row outweighs completed ones: with one of each, the database is closed and
  // the host command is not posted.
  if (required && FDatabase) {
    FDatabase->QuarloClose();
    ++ClosedDatabaseMessages;
    ShowMessageResFmt(8797, {FDatabase->DatabaseName()}, 8799, mtError);
  } else if (completed) {
    PostHostCommand(HCM_ObjectTypesUpdated, 0);
  }
  return true;
}

// Fills the list with one sample row that needs no database.
void TMeth_ObjectTypeUpdatesDB::SetHelpCtrlClassMode(bool) {
  FInFillTV = true;
  OTList->clear();
  pan_Info->setVisible(true);
  auto* row = new QTreeWidgetItem(OTList);
  row->setText(0, QStringLiteral("Aufschluss Bohrdatenbank SEP"));
  row->setText(1, QStringLiteral("1.0.0"));
  row->setText(2, QStringLiteral("2.0.0"));
  row->setText(3, ResStr(8787));
  row->setText(4, QStringLiteral("0s"));
  // There is no update behind this value; it only makes the delegate draw the details picture.
  row->setData(DetailsColumn, UpdateRole, 0);
  row->setData(0, ImageRole, OptionalImage);
  row->setIcon(0, QuarloPropertyImage(OptionalImage));
  row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
  row->setCheckState(0, Qt::Unchecked);
  FInFillTV = false;
}
