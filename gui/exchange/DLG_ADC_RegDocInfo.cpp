/*
 * Lists the document descriptions of the system library beside those of a database and registers
 * the selected one there. DocumentDescriptions feeds both lists, and only the available side is
 * narrowed to the visible types. RegisterSelected hands the text of the current item to
 * RegisterDocumentDescription and refills the lists when that succeeds. The button for more
 * descriptions calls a manager through a hook that is shared by the whole process and set from
 * outside.
 */
#include "gui/exchange/DLG_ADC_RegDocInfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloHelp.h"

namespace {
constexpr quint16 QX_Caption = 2850, QX_AlreadyRegistered = 2851, QX_Available = 2852, QX_Registered = 2853,
                  QX_Register = 2114, QX_More = 4611, QX_Close = 1659, QX_Help = 2684, QX_Graphic = 1169;
constexpr int kHelpID = 2023;

QTreeWidget* List(QWidget* AParent) {
  auto* l = new QTreeWidget(AParent);
  l->setHeaderHidden(true);
  l->setRootIsDecorated(false);
  return l;
}
// The item text is the descriptor itself, and RegisterSelected reads it back as the key, so a
// translated or decorated text here would break the registration.
void Fill(QTreeWidget* AList, const QStringList& AItems) {
  AList->clear();
  for (const QString& i : AItems) new QTreeWidgetItem(AList, QStringList{i});
}
}  // namespace

QStringList DocumentDescriptions(const TGClass_ObjectTypeDefinitions* ADefinitions, const QString& AVisibleTypes) {
  QStringList out;
  if (!ADefinitions) return out;
  QStringList visible;
  // Blanks around the names are dropped and case is ignored below: "Foto , plan" lets the
  // descriptors foto and Plan through. An empty string gives an empty list, which means no limit.
  for (const QString& v : AVisibleTypes.split(u',', Qt::SkipEmptyParts)) visible << v.trimmed();
  const TGClass_ObjectTypes* types = ADefinitions->GetObjectTypes();
  // The pointer is tested in the loop condition, so definitions without a type list give an empty
  // result.
  for (int i = 0; types && i < types->Count(); ++i) {
    const TGClass_ObjectType* t = types->ObjectType(i);
    if (!t || !t->GetIsDocumentDescription()) continue;
    if (!visible.isEmpty() && !visible.contains(t->Descriptor(), Qt::CaseInsensitive)) continue;
    out << t->Descriptor();
  }
  return out;
}

bool RegisterDocumentDescription(TGClass_Database& ADatabase, const QString& ADescriptor) {
  // Tested before anything is written, so a refusal leaves the database as it was.
  if (ADatabase.ObjectTypeDefinitions() && ADatabase.ObjectTypeDefinitions()->HasObjectType(ADescriptor, false)) {
    ShowMessageRes(QX_AlreadyRegistered, QX_Caption, mtInformation);
    return false;
  }
  TProgressScope progress(QX_Caption, 2);
  TProgressScope::Step(QX_Caption);
  // Goes from the general to the particular: the document tables, the type, then the tables
  // checked under its descriptor. Exceptions are not caught here, so after a failed step
  // RegisterSelected does not refill the lists.
  ADatabase.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  ADatabase.OBJECT_RegisterObjectType(ADescriptor, nullptr, QString(), 0, TLTO_TabSet(), TLTO_TabSet());
  ADatabase.OBJECTTYPE_CheckObjectTypeADCTables(ADescriptor);
  return true;
}

// The database is only pointed to, not owned, and must outlive the dialog. It may be null: the
// registered list then stays empty and RegisterSelected does nothing.
TDlgAddADCReg::TDlgAddADCReg(TGClass_Database* ADatabase, const QString& AVisibleTypes, QWidget* AOwner)
    : TQuarloDlgForm(AOwner), FDatabase(ADatabase), FVisibleTypes(AVisibleTypes) {
  setObjectName(QStringLiteral("DlgAddADCReg"));
  setWindowTitle(ResStr(QX_Caption));
  resize(520, 340);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  LBAvailable = new QLabel(ResStrColon(QX_Available), this);
  LBRegistered = new QLabel(ResStrColon(QX_Registered), this);
  LVAvailable = List(this);
  LVRegistered = List(this);
  grid->addWidget(LBAvailable, 0, 0);
  grid->addWidget(LBRegistered, 0, 1);
  grid->addWidget(LVAvailable, 1, 0);
  grid->addWidget(LVRegistered, 1, 1);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  ButtonHelp = new TQuarloButton(this);
  ButtonHelp->setText(ResStr(QX_Help));
  ButtonRegister = new TQuarloButton(this);
  ButtonRegister->setText(ResStr(QX_Register));
  ButtonMore = new TQuarloButton(this);
  ButtonMore->setText(ResStr(QX_More) + QStringLiteral("..."));
  ButtonClose = new TQuarloButton(this);
  ButtonClose->setText(ResStr(QX_Close));
  buttons->addWidget(ButtonHelp);
  buttons->addStretch(1);
  buttons->addWidget(ButtonRegister);
  buttons->addWidget(ButtonMore);
  buttons->addWidget(ButtonClose);
  layout->addLayout(buttons);
  QuarloConnect(ButtonRegister, &QPushButton::clicked, this, [this] { RegisterSelected(); });
  QuarloConnect(ButtonMore, &QPushButton::clicked, this, [this] { ShowMoreDescriptions(); });
  // Closing accepts, as there is nothing to cancel: a registration takes effect at once.
  QuarloConnect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [] { RequestHelpTopic(kHelpID); });
  FillLists();
}

namespace {
// A static inside a function is created on first use, so the hook can be set even while other
// static objects are still being initialised.
TObjectTypeManagerHook& ManagerSlot() {
  static TObjectTypeManagerHook hook;
  return hook;
}
}  // namespace

void SetObjectTypeManagerHook(TObjectTypeManagerHook AHook) { ManagerSlot() = std::move(AHook); }
const TObjectTypeManagerHook& ObjectTypeManagerHook() { return ManagerSlot(); }

void TDlgAddADCReg::ShowMoreDescriptions() {
  // An unset std::function tests false and is skipped; calling it would throw. The lists are
  // refilled after the manager returns, so that they show what it may have changed.
  if (const TObjectTypeManagerHook& manager = ObjectTypeManagerHook()) manager(FVisibleTypes);
  FillLists();
}

void TDlgAddADCReg::FillLists() {
  Fill(LVAvailable, DocumentDescriptions(SystemObjectTypeDefinitions(), FVisibleTypes));
  // The registered side gets an empty filter on purpose of showing every document description the
  // database holds, including those outside the visible types.
  Fill(LVRegistered, FDatabase ? DocumentDescriptions(FDatabase->ObjectTypeDefinitions(), QString()) : QStringList());
}

void TDlgAddADCReg::RegisterSelected() {
  QTreeWidgetItem* item = LVAvailable->currentItem();
  if (!item || !FDatabase) return;
  // Refilling clears the list and deletes its items, so item must not be used after this line.
  if (RegisterDocumentDescription(*FDatabase, item->text(0))) FillLists();
}

void TDlgAddADCReg::ShowHelpSamples() {
  Fill(LVAvailable, {ResStr(QX_Graphic), QStringLiteral("Foto")});
  Fill(LVRegistered, {ResStr(QX_Graphic)});
}

// Blocks until the dialog is closed. No result is returned, because the registrations are already
// in the database by then.
void ShowRegisterDocDescriptionsDialog(TGClass_Database& ADatabase, const QString& AVisibleTypes) {
  TDlgAddADCReg dialog(&ADatabase, AVisibleTypes);
  dialog.exec();
}
