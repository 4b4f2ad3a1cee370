/*
 * Builds and runs a form that either creates a project below a database node or edits the master
 * data behind a project node. LoadQOMClass picks the mode from the node's type and ends in
 * FillProjectControls, which shows one of two faces depending on Extended(). InitMethodForm has to
 * run before it, because it resets the mode, the database node and the dictionaries. ButtonOKClick
 * takes name and author from the face in use, turns list texts back into dictionary codes and
 * passes everything to CreateProject or ModifyProject of the database node. OK closes the form
 * only when that call returns true.
 */
#include "methods/Meth_ProjectCreate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "base/EXT_EXC.h"
#include "database/QXO_BASE.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_Databases.h"
#include "project/TG_ProjectParams.h"
#include "ui/QuarloCxEdit.h"

namespace ProjectDictionaryLists {
// A missing dictionary, or one without a code list, gives an empty list, so the result can go
// straight to addItems.
QStringList DefaultLongs(const TGClass_Dictionary* ADictionary) {
  QStringList out;
  if (!ADictionary || !ADictionary->Codes()) return out;
  for (int i = 0; i < ADictionary->Codes()->CodeCount(); ++i) out.append(ADictionary->Codes()->CodeAt(i)->DefaultLong());
  return out;
}
bool HasCodes(const TGClass_Dictionary* ADictionary) {
  return ADictionary && ADictionary->Codes() && ADictionary->Codes()->CodeCount() > 0;
}
// The return value of the search decides: whatever it leaves in code after a miss is dropped, and
// the caller gets an empty string.
QString CodeOf(const TGClass_Dictionary* ADictionary, const QString& ALong) {
  if (!ADictionary) return {};
  QString code;
  return ADictionary->SEARCH_CodeStringByDefaultLong(ALong, code) ? code : QString();
}
// findText gives -1 for a text the list lacks, and setCurrentIndex(-1) clears the selection, so an
// unknown code also removes an earlier choice.
void ShowLong(QComboBox* ABox, const TGClass_Dictionary* ADictionary, const QString& ACode) {
  const QString text = ADictionary ? ADictionary->SEARCH_DefaultLong(ACode, false) : QString();
  ABox->setCurrentIndex(ABox->findText(text));
}
// Only the upper bound is tested, so AIndex must not be negative. With three stored entries, index
// 2 gives the last one and index 3 an empty string.
QString Entry(const TGClass_ProjectParams* AParams, qsizetype AIndex) {
  const TGClass_StringList* list = AParams ? AParams->GetEnhancedProjectParams() : nullptr;
  return list && AIndex < list->Count() ? list->GetString(AIndex) : QString();
}
void FillDictionaryList(const char* ADescriptor, QComboBox* ABox, TGClass_Dictionary*& ADictionary) {
  TGClass_DictionaryRegistration* reg = DictionaryRegistrationRoot();
  ADictionary = reg ? reg->GetDictionaryByDescriptor(QLatin1String(ADescriptor)) : nullptr;
  ABox->clear();
  // The enabled state also tells the callers that the list is usable: FillProjectControls and
  // ButtonOKClick test it before they translate codes.
  ABox->setEnabled(HasCodes(ADictionary));
  if (ABox->isEnabled()) ABox->addItems(DefaultLongs(ADictionary));
  // Filling an empty combo box selects its first entry. Resetting the index keeps a value the user
  // never chose from being saved.
  ABox->setCurrentIndex(-1);
}
void AddTextRow(QFormLayout* AForm, QWidget* AParent, QLabel*& ALabel, QLineEdit*& AEdit, int AMaxLength) {
  ALabel = new QLabel(AParent);
  AEdit = new QLineEdit(AParent);
  AEdit->setMaxLength(AMaxLength);
  AForm->addRow(ALabel, AEdit);
}
void AddListRow(QFormLayout* AForm, QWidget* AParent, QLabel*& ALabel, QComboBox*& ABox) {
  ALabel = new QLabel(AParent);
  ABox = new QComboBox(AParent);
  AForm->addRow(ALabel, ABox);
}
}  // namespace ProjectDictionaryLists

using namespace ProjectDictionaryLists;

// Both faces are built here because the database, which decides between them, is known only after
// LoadQOMClass.
TMethProjectCreate::TMethProjectCreate(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethProjectCreate"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp, &TracingCaption));

  GBDefault = new QGroupBox(this);
  auto* d = new QFormLayout(GBDefault);
  CBUserPrjID = new QCheckBox(GBDefault);
  d->addRow(CBUserPrjID);
  LBD_ID = new QLabel(GBDefault);
  EDD_ID = new QLineEdit(GBDefault);
  EDD_ID->setMaxLength(6);
  d->addRow(LBD_ID, EDD_ID);
  LBD_Name = new QLabel(GBDefault);
  EDD_Name = new QLineEdit(GBDefault);
  EDD_Name->setMaxLength(250);
  d->addRow(LBD_Name, EDD_Name);
  LBD_Alias = new QLabel(GBDefault);
  EDD_Alias = new TQuarloCxMaskEdit(GBDefault);
  d->addRow(LBD_Alias, EDD_Alias);
  LBD_Autor = new QLabel(GBDefault);
  EDD_Autor = new QLineEdit(GBDefault);
  EDD_Autor->setMaxLength(30);
  d->addRow(LBD_Autor, EDD_Autor);
  top->addWidget(GBDefault);

  GBBrask = new QGroupBox(this);
  auto* f = new QFormLayout(GBBrask);
  auto edit = [&](QLabel*& ALabel, QLineEdit*& AEdit, int AMax) { AddTextRow(f, GBBrask, ALabel, AEdit, AMax); };
  auto list = [&](QLabel*& ALabel, QComboBox*& ABox) { AddListRow(f, GBBrask, ALabel, ABox); };
  edit(LBF_Name, EDF_Name, 254);
  edit(LBF_Report, EDF_Report, 254);
  edit(LBF_Autor, EDF_Autor, 30);
  edit(LBF_Title, EDF_Title, 254);
  list(LBF_GeoPos, EDF_GeoPos);
  list(LBF_BB_Client, EDF_BB_Client);
  // This field gets no row and stays hidden. It carries the client's text, taken from stored entry
  // 2 or from the user's choice in the client list, until ButtonOKClick passes it on.
  EDF_Client = new QLineEdit(GBBrask);
  EDF_Client->setMaxLength(254);
  EDF_Client->setVisible(false);
  list(LBF_BB_Contr, EDF_BB_Contr);
  list(LBF_BB_LTP, EDF_BB_LTP);
  GBBrask->setVisible(false);
  top->addWidget(GBBrask);

  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  ButtonOK->setDefault(true);

  EDD_ID->setValidator(nullptr);
  // textEdited reports only the user's typing, so the setText inside does not call this handler
  // again. setText moves the cursor to the end, hence the saved position: typing b between A and C
  // gives ABC with the cursor still after the B.
  QuarloConnect(EDD_ID, &QLineEdit::textEdited, this, [this](const QString& S) {
    const int pos = EDD_ID->cursorPosition();
    EDD_ID->setText(S.toUpper());
    EDD_ID->setCursorPosition(pos);
  });
  QuarloConnect(CBUserPrjID, &QCheckBox::toggled, this, [this] { CBUserPrjIDClick(); });
  // The user's choice only: a client the form selects for a stored project keeps the stored
  // client text.
  QuarloConnect(EDF_BB_Client, &QComboBox::activated, this, [this] { EDF_BB_ClientChange(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(420, 330);
}

// Has to run before LoadQOMClass, which replaces the window title and, for a project node, the
// tracing caption, and whose FillProjectControls may put the database's own description on the
// alias label.
void TMethProjectCreate::InitLanguageCaptions() {
  setWindowTitle(ResStr(2313));
  TracingCaption->setText(ResStr(2311));
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(2684));
  GBDefault->setTitle(ResStr(2044));
  GBBrask->setTitle(ResStr(2044));
  LBHelp->setText(ResStr(1687));
  LBD_ID->setText(ResStr(2045));
  LBD_Name->setText(ResStr(2046));
  LBD_Alias->setText(WithColon(ResStr(2047)));
  LBD_Autor->setText(WithColon(ResStr(2048)));
  LBF_Autor->setText(WithColon(ResStr(2048)));
  CBUserPrjID->setText(ResStr(1664));
  LBF_Name->setText(WithColon(ResStr(3361)));
  LBF_Report->setText(WithColon(ResStr(3362)));
  LBF_Title->setText(WithColon(ResStr(7742)));
  LBF_GeoPos->setText(WithColon(ResStr(7744)));
  LBF_BB_Client->setText(WithColon(ResStr(7743)));
  LBF_BB_Contr->setText(QStringLiteral("Contractor:"));
  LBF_BB_LTP->setText(QStringLiteral("LTP Standard:"));
}

void TMethProjectCreate::InitMethodForm() {
  MethodMode = mpem_Create;
  QOMDB_Database = nullptr;
  GeoPosDictionary = RQZZClientDic = RQZZContractorDic = RQZZLTPDic = nullptr;
  SetMethodImage(1);
  // The id stays closed until the user ticks CBUserPrjID; CBUserPrjIDClick then opens label and
  // field together.
  LBD_ID->setEnabled(false);
  EDD_ID->setEnabled(false);
}

void TMethProjectCreate::SetMethodImage(qint32 AImage) {
  MethodImage = AImage;
  MethodIcon->setPixmap(MethodPicturePixmap(AImage));
}

// False until LoadQOMClass has set a database node, so the answer counts only after that.
bool TMethProjectCreate::Extended() const {
  return QOMDB_Database && QOMDB_Database->Database() && QOMDB_Database->Database()->HasBRASKEProjectManager();
}

// An empty format means that the alias is free: FillProjectControls then sets no mask and
// ButtonOKClick accepts an empty alias.
QString TMethProjectCreate::AliasFormat() const {
  TGClass_Database* db = QOMDB_Database ? QOMDB_Database->Database() : nullptr;
  return db && db->QXODatabase() ? db->QXODatabase()->ProjectAliasFormat() : QString();
}

// Node must have been a TG_Quarlo pointer when it became a void pointer, since the static_cast
// cannot check or adjust it. A node that is neither a database nor a project is refused and the
// controls stay unfilled.
bool TMethProjectCreate::LoadQOMClass(void* Node) {
  auto* q = static_cast<TG_Quarlo*>(Node);
  bool accepted = false;
  if (auto* dbNode = QuarloDynCast<TQOMDB_Database>(q)) {
    QOMDB_Database = dbNode;
    setWindowTitle(WithColon(ResStr(2324)) + u' ' + (dbNode->Database() ? dbNode->Database()->DatabaseName() : QString()));
    accepted = true;
  } else if (auto* prjNode = QuarloDynCast<TQOMDB_Project>(q)) {
    // A project missing from the application's list has its node expanded before GetProjekt is
    // asked for it. A standard exception on the way reaches the caller as the one internal error
    // text.
    try {
      TGClass_ProjectParams* params = prjNode->ProjectParams();
      TGClass_Databases* list = QuarloApplicationInstance() ? QuarloApplicationInstance()->GetDatabases() : nullptr;
      if (!params || !list) throw EQuarloError::CreateStr(QStringLiteral("Internal Error: 8475/160617"));
      if (!list->FindProject(params->PrjDatabaseName(), params->PrjID())) prjNode->TreeViewUI_ExpandNode(false);
    } catch (const std::exception&) {
      throw EQuarloError::CreateStr(QStringLiteral("Internal Error: 8475/160617"));
    }
    QOMDB_Project = prjNode;
    DatabaseProject = prjNode->GetProjekt();
    // This test and the next come before the switch to mpem_Update, so a node without project or
    // database does not change the mode.
    if (!DatabaseProject) return false;
    QOMDB_Database = prjNode->GetDataBaseKnoten();
    if (!QOMDB_Database) return false;
    MethodMode = mpem_Update;
    setWindowTitle(ResStr(3295));
    TracingCaption->setText(ResStr(3296));
    SetMethodImage(104);
    accepted = true;
  }
  if (accepted) FillProjectControls();
  return accepted;
}

// The first half prepares the face and the alias mask for both modes; the stored values are filled
// in only for an update.
void TMethProjectCreate::FillProjectControls() {
  TGClass_Database* db = QOMDB_Database ? QOMDB_Database->Database() : nullptr;
  if (!db) return;
  if (Extended()) {
    resize(width(), 457);
    GBBrask->setVisible(true);
    GBDefault->setVisible(false);
    GeoPosDictionary = db->DICTIONARY_LoadDictionary(QStringLiteral("Q1GEOZON"), 0);
    // Comes before the FillDictionaryList calls, which ask only the dictionary registration and
    // never turn to the database. The position dictionary is loaded from the database directly.
    db->DICTIONARY_CheckLoadRQZZDictionaries();
    EDF_GeoPos->clear();
    EDF_GeoPos->addItems(DefaultLongs(GeoPosDictionary));
    FillDictionaryList("RQZZDICL", EDF_BB_Client, RQZZClientDic);
    FillDictionaryList("RQZZDICO", EDF_BB_Contr, RQZZContractorDic);
    FillDictionaryList("RQZZLTP", EDF_BB_LTP, RQZZLTPDic);
    EDF_GeoPos->setCurrentIndex(-1);
  } else {
    GBBrask->setVisible(false);
    GBDefault->setVisible(true);
  }
  if (db->QXODatabase()) {
    const QString desc = db->QXODatabase()->ProjectAliasDesc();
    if (!desc.isEmpty()) LBD_Alias->setText(desc);
  }
  // In the system's mask language; the literal characters stay in the value, a blank stands
  // for a free place.
  const QString format = AliasFormat();
  if (!format.isEmpty()) EDD_Alias->SetEditMask(format + QStringLiteral(";1; "));
  if (MethodMode != mpem_Update || !DatabaseProject) return;
  const TGClass_ProjectParams* p = DatabaseProject->GetProjectParams();
  EDD_Name->setText(p->PrjName());
  EDF_Name->setText(p->PrjName());
  EDD_Autor->setText(p->PrjAuthor());
  EDF_Autor->setText(p->PrjAuthor());
  EDD_Alias->setText(p->PrjAlias());
  if (Extended()) {
    try {
      const TGClass_StringList* e = p->GetEnhancedProjectParams();
      // The count guards each list, because a project may hold fewer entries. With five entries,
      // position (3) and client (4) are selected, while contractor (5) and LTP (6) stay without a
      // selection.
      const qsizetype n = e ? e->Count() : 0;
      EDF_Report->setText(Entry(p, 0));
      EDF_Title->setText(Entry(p, 1));
      EDF_Client->setText(Entry(p, 2));
      if (n > 3) ShowLong(EDF_GeoPos, GeoPosDictionary, Entry(p, 3));
      if (EDF_BB_Client->isEnabled() && n > 4) ShowLong(EDF_BB_Client, RQZZClientDic, Entry(p, 4));
      // A contractor once stored is not changed here.
      if (EDF_BB_Contr->isEnabled() && n > 5) {
        ShowLong(EDF_BB_Contr, RQZZContractorDic, Entry(p, 5));
        EDF_BB_Contr->setEnabled(Entry(p, 5).isEmpty());
      }
      if (EDF_BB_LTP->isEnabled() && n > 6) ShowLong(EDF_BB_LTP, RQZZLTPDic, Entry(p, 6));
    } catch (const std::exception&) {
    }
  }
  // Needs the client list already set, because it reads the list's current text.
  UpdateClientEditEnabled();
  // An existing project keeps its id: with the box disabled, the user cannot open the id field,
  // which only displays the value.
  CBUserPrjID->setEnabled(false);
  EDD_ID->setText(p->PrjID());
}

void TMethProjectCreate::SetHelpCtrlClassMode(bool) {
  EDD_Name->setText(ResStr(2313));
  EDD_Autor->setText(QStringLiteral("A. Sample"));
}

void TMethProjectCreate::showEvent(QShowEvent* Event) {
  TQuarloMethodForm::showEvent(Event);
  // The name field of the face in use gets the focus, as the other one is hidden.
  if (QOMDB_Database) (Extended() ? EDF_Name : EDD_Name)->setFocus();
}

void TMethProjectCreate::CBUserPrjIDClick() {
  LBD_ID->setEnabled(CBUserPrjID->isChecked());
  EDD_ID->setEnabled(CBUserPrjID->isChecked());
}

// The client is kept twice: its long text goes into EDF_Client and is saved as entry 2, while
// ButtonOKClick saves the code of the same choice as entry 4.
void TMethProjectCreate::EDF_BB_ClientChange() {
  EDF_Client->setText(EDF_BB_Client->currentText());
  UpdateClientEditEnabled();
}

void TMethProjectCreate::UpdateClientEditEnabled() { EDF_Client->setEnabled(EDF_BB_Client->currentText().isEmpty()); }

// Compares the input with the parameters the project holds at the time of the call, so it has to
// be called before they are modified. Name, author and alias count in both faces, the enhanced
// entries only in the extended one.
bool TMethProjectCreate::ProjectDetailsChanged(const QString& AName, const QString& AAuthor, const QString& AAlias,
                                               const QStringList& AEnhanced) const {
  if (!DatabaseProject) return false;
  const TGClass_ProjectParams* p = DatabaseProject->GetProjectParams();
  if (AName != p->PrjName() || AAuthor != p->PrjAuthor() || AAlias != p->PrjAlias()) return true;
  if (!Extended()) return false;
  const TGClass_StringList* stored = p->GetEnhancedProjectParams();
  const qsizetype n = stored ? stored->Count() : 0;
  for (qsizetype i = 0; i < 7 && i < n && i < AEnhanced.size(); ++i)
    if (stored->GetString(i) != AEnhanced.at(i)) return true;
  return false;
}

void TMethProjectCreate::ButtonOKClick() {
  if (!QOMDB_Database) return;
  QString name, author, alias, geoPos, client, contractor, ltp;
  if (Extended()) {
    geoPos = CodeOf(GeoPosDictionary, EDF_GeoPos->currentText());
    if (EDF_BB_Client->isEnabled()) client = CodeOf(RQZZClientDic, EDF_BB_Client->currentText());
    if (EDF_BB_LTP->isEnabled()) ltp = CodeOf(RQZZLTPDic, EDF_BB_LTP->currentText());
    // Tests the codes rather than isEnabled(), because FillProjectControls disables this list once
    // a contractor is stored. With the enabled test, saving such a project would send an empty
    // contractor.
    if (HasCodes(RQZZContractorDic)) contractor = CodeOf(RQZZContractorDic, EDF_BB_Contr->currentText());
    name = EDF_Name->text();
    author = EDF_Autor->text();
  } else {
    // An alias of literal characters and blanks only counts as empty.
    if (!AliasFormat().isEmpty() && EDD_Alias->IsEmpty()) {
      ShowMessageText(ResStr(1637), LBD_Alias->text(), mtError);
      EDD_Alias->setFocus();
      return;
    }
    name = EDD_Name->text();
    author = EDD_Autor->text();
    alias = EDD_Alias->EditValue();
  }
  QString error;
  if (MethodMode == mpem_Create) {
    if (QOMDB_Database->CreateProject(EDD_ID->text(), name, author, alias, EDF_Report->text(), EDF_Title->text(),
                                      EDF_Client->text(), geoPos, client, contractor, ltp, error)) {
      accept();
      return;
    }
    // The form stays open after a refusal, so the user can correct the input and try again.
    ShowMessageText(error, ResStr(2006), mtWarning);
    return;
  }
  // The order must match the stored entries as FillProjectControls reads them: report, title,
  // client text, position, client, contractor, LTP.
  const QStringList enhanced = {EDF_Report->text(), EDF_Title->text(), EDF_Client->text(), geoPos,
                                client,             contractor,        ltp};
  // Asked before ModifyProject; afterwards the project could already hold the new values and no
  // change would be found.
  const bool changed = ProjectDetailsChanged(name, author, alias, enhanced);
  if (!QOMDB_Database->ModifyProject(DatabaseProject, name, author, alias, EDF_Report->text(), EDF_Title->text(),
                                     EDF_Client->text(), geoPos, client, contractor, ltp, error)) {
    ShowMessageText(error, ResStr(3295), mtWarning);
    return;
  }
  // The project is already saved here, so No leaves only the general data of its objects as they
  // were. Without a change the question is skipped.
  if (changed && Extended() &&
      AskMessage(ResStr(3359), ResStr(3295), MsgDlgButtons({mbYes, mbNo}), mbYes, mtConfirmation) == mrYes) {
    auto object = TGClass_DBData_Object::CreateRoot();
    object->OBJECT_ReplaceBRASKEGeneralData(*QOMDB_Database->Database(), *DatabaseProject->GetProjectParams());
  }
  accept();
}
