/*
 * Shows a connection string as one control per known entry plus a memo for the rest, and turns the
 * controls back into a string. SetConnectionString spreads the text over the controls while
 * FInSetup is raised, so RefreshEnabling takes effect once, at the end. After that a change in an
 * entry control runs RefreshEnabling, which sets what is enabled and then renews the preview.
 * BuildConnectionString is the way back, used by the preview, the test, the OK button and
 * EditConnectionStringDialog. It leaves out some entries whose controls are disabled, so the
 * enabled state has to be current when it runs.
 */
#include "gui/database/DLG_EditConnectionString.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "database/QXO_CORE.h"
#include "database/QXO_Logger.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_Caption = 7679;       // "Edit database connection"
constexpr quint16 QX_ConnectionString = 7669;
constexpr quint16 QX_Database = 2324;
constexpr quint16 QX_UserName = 3001;
constexpr quint16 QX_Password = 2503;
constexpr quint16 QX_ReadOnly = 2612;
constexpr quint16 QX_DataSource = 3141;
constexpr quint16 QX_Driver = 30046;
constexpr quint16 QX_Server = 30047;
constexpr quint16 QX_Port = 30048;
constexpr quint16 QX_ODBCDriver = 30049;
constexpr quint16 QX_RDBMS = 30050;
constexpr quint16 QX_Further = 30051;
constexpr quint16 QX_Test = 30052;
constexpr quint16 QX_Connected = 30053;
constexpr quint16 QX_BadEntry = 30055;     // "The entry %s cannot hold the characters ; { or }."
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;

// The entries the controls show, by their names in the connection string.
const char* const kShownEntries[] = {"DriverID", "RDBMS",     "ODBCDriver", "DataSource", "Server",
                                     "Port",     "Database",  "User_Name",  "Password",   "ReadOnly"};

// Both directions rely on this test: SetConnectionString keeps a shown entry out of the memo and
// BuildConnectionString refuses one typed there, so that an entry cannot end up in the string
// twice.
bool IsShownEntry(const QString& AName) {
  for (const char* n : kShownEntries)
    if (SameText(AName, QString::fromLatin1(n))) return true;
  return false;
}

// A value the connection string can carry: it is split at ";" and loses its braces.
bool CarriableValue(const QString& AValue) {
  return !AValue.contains(u';') && !AValue.contains(u'{') && !AValue.contains(u'}') && !AValue.contains(u'\n') &&
         !AValue.contains(u'\r');
}

// A text that already ends with a colon is left alone, so "Port" and "Port:" both give "Port:".
QString Colon(quint16 AIdent) {
  const QString text = ResStr(AIdent);
  return text.endsWith(u':') ? text : text + u':';
}

// The identifier is stored as item data and the rest of the dialog reads only that, so the visible
// text may change freely. ODBC is offered for the driver box alone, because the RDBMS box names
// the server kind behind an ODBC driver.
void FillDriverIDs(TQuarloComboBox* ACombo, bool AWithODBC) {
  for (const TProviderNameType& row : ProviderNameTypes) {
    const QString id = QString::fromLatin1(row.NameString);
    ACombo->addItem(ProviderDisplayName(row.NameType) + QStringLiteral(" (") + id + u')', id);
  }
  if (AWithODBC) ACombo->addItem(QStringLiteral("ODBC"), QString::fromLatin1(ODBCDriverID));
}

// Selects the item whose data equals AID ignoring case; an unknown identifier is added so that
// it is kept.
void SelectID(TQuarloComboBox* ACombo, const QString& AID) {
  for (int i = 0; i < ACombo->count(); ++i)
    if (SameText(ACombo->itemData(i).toString(), AID)) {
      ACombo->setCurrentIndex(i);
      return;
    }
  // Without a selection currentData() is an invalid QVariant whose string is empty, so
  // BuildConnectionString writes no entry for this box.
  if (AID.isEmpty()) {
    ACombo->setCurrentIndex(-1);
    return;
  }
  ACombo->addItem(AID, AID);
  ACombo->setCurrentIndex(ACombo->count() - 1);
}
}  // namespace

TDlgEditConnectionString::TDlgEditConnectionString(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgEditConnectionString"));
  setWindowTitle(ResStr(QX_Caption));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  auto edit = [&](const char* name) {
    auto* e = new TQuarloEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumWidth(320);
    // textChanged also fires for setText, not only for typing. A text set in the constructor
    // before all the controls exist would therefore let RefreshEnabling use pointers that have no
    // value yet.
    QuarloConnect(e, &QLineEdit::textChanged, this, [this] { RefreshEnabling(); });
    return e;
  };
  Cbx_DriverID = new TQuarloComboBox(this);
  Cbx_DriverID->setObjectName(QStringLiteral("Cbx_DriverID"));
  FillDriverIDs(Cbx_DriverID, true);
  Cbx_RDBMS = new TQuarloComboBox(this);
  Cbx_RDBMS->setObjectName(QStringLiteral("Cbx_RDBMS"));
  FillDriverIDs(Cbx_RDBMS, false);
  // Connected only after both boxes are filled: adding the first item to an empty QComboBox
  // selects it and emits currentIndexChanged, and RefreshEnabling would then reach for edits that
  // are not created yet.
  for (TQuarloComboBox* c : {Cbx_DriverID, Cbx_RDBMS})
    QuarloConnect(c, &QComboBox::currentIndexChanged, this, [this] { RefreshEnabling(); });
  Edit_ODBCDriver = edit("Edit_ODBCDriver");
  Edit_DataSource = edit("Edit_DataSource");
  Edit_Server = edit("Edit_Server");
  Edit_Port = edit("Edit_Port");
  // Five characters are enough for the highest TCP port, 65535. Only the length is limited here.
  Edit_Port->setMaxLength(5);
  Edit_Database = edit("Edit_Database");
  Btn_Browse = new TQuarloButton(this);
  Btn_Browse->setObjectName(QStringLiteral("Btn_Browse"));
  Btn_Browse->setText(QStringLiteral("..."));
  Btn_Browse->setFixedWidth(32);
  QuarloConnect(Btn_Browse, &QPushButton::clicked, this, [this] { BrowseDatabaseFile(); });
  auto* databaseRow = new QHBoxLayout();
  databaseRow->addWidget(Edit_Database, 1);
  databaseRow->addWidget(Btn_Browse);
  Edit_UserName = edit("Edit_UserName");
  Edit_Password = edit("Edit_Password");
  Edit_Password->setEchoMode(QLineEdit::Password);
  Check_ReadOnly = new TQuarloCheckBox(this);
  Check_ReadOnly->setObjectName(QStringLiteral("Check_ReadOnly"));
  Check_ReadOnly->setText(ResStr(QX_ReadOnly));
  QuarloConnect(Check_ReadOnly, &QCheckBox::toggled, this, [this] { RefreshEnabling(); });
  Memo_Further = new TQuarloMemo(this);
  Memo_Further->setObjectName(QStringLiteral("Memo_Further"));
  Memo_Further->setFixedHeight(60);
  QuarloConnect(Memo_Further, &QPlainTextEdit::textChanged, this, [this] { RefreshEnabling(); });

  form->addRow(Colon(QX_Driver), Cbx_DriverID);
  form->addRow(Colon(QX_RDBMS), Cbx_RDBMS);
  form->addRow(Colon(QX_ODBCDriver), Edit_ODBCDriver);
  form->addRow(Colon(QX_DataSource), Edit_DataSource);
  form->addRow(Colon(QX_Server), Edit_Server);
  form->addRow(Colon(QX_Port), Edit_Port);
  form->addRow(Colon(QX_Database), databaseRow);
  form->addRow(Colon(QX_UserName), Edit_UserName);
  form->addRow(Colon(QX_Password), Edit_Password);
  form->addRow(QString(), Check_ReadOnly);
  form->addRow(Colon(QX_Further), Memo_Further);
  layout->addLayout(form);

  Lbl_Preview = new TQuarloLabel(this);
  Lbl_Preview->setObjectName(QStringLiteral("Lbl_Preview"));
  // By default a QLabel guesses whether its text is rich text; plain text shows an entry that
  // contains something like <b> exactly as it is.
  Lbl_Preview->setTextFormat(Qt::PlainText);
  Lbl_Preview->setWordWrap(true);
  Lbl_Preview->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* previewCaption = new TQuarloLabel(this);
  previewCaption->setText(Colon(QX_ConnectionString));
  layout->addWidget(previewCaption);
  layout->addWidget(Lbl_Preview);

  auto* buttons = new QHBoxLayout();
  Btn_Test = new TQuarloButton(this);
  Btn_Test->setObjectName(QStringLiteral("Btn_Test"));
  Btn_Test->setText(ResStr(QX_Test));
  ButtonOK = new TQuarloButton(this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setText(ResStr(QX_Cancel));
  buttons->addWidget(Btn_Test);
  buttons->addStretch(1);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);
  QuarloConnect(Btn_Test, &QPushButton::clicked, this, [this] { TestConnection(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Gives the dialog a consistent state even when SetConnectionString is never called. It has to
  // come after the last control is created, since it touches most of them.
  RefreshEnabling();
}

void TDlgEditConnectionString::SetConnectionString(const QString& AConnectionString) {
  // Each setter below emits a change signal. The flag makes RefreshEnabling return at once, so no
  // preview is built from a mixture of old and new entries. It must be lowered before the call at
  // the end, or that call would do nothing either.
  FInSetup = true;
  auto param = [&](const char* name) { return ConnectionStringParam(AConnectionString, QString::fromLatin1(name)); };
  SelectID(Cbx_DriverID, param("DriverID"));
  SelectID(Cbx_RDBMS, param("RDBMS"));
  Edit_ODBCDriver->setText(param("ODBCDriver"));
  Edit_DataSource->setText(param("DataSource"));
  Edit_Server->setText(param("Server"));
  Edit_Port->setText(param("Port"));
  Edit_Database->setText(param("Database"));
  Edit_UserName->setText(param("User_Name"));
  Edit_Password->setText(param("Password"));
  // Only True, in any case, checks the box. An unchecked box writes nothing, so ReadOnly=False
  // comes back as no entry at all.
  Check_ReadOnly->setChecked(SameText(param("ReadOnly"), QStringLiteral("True")));
  QStringList further;
  // The name is what stands before the first "=". Of "DriverID=X;Database=a.db;Timeout=5" only
  // "Timeout=5" goes to the memo.
  for (const QString& item : SplitConnectionString(AConnectionString))
    if (!IsShownEntry(item.section(u'=', 0, 0).trimmed())) further << item;
  Memo_Further->setPlainText(further.join(u'\n'));
  FInSetup = false;
  RefreshEnabling();
}

// Collects the entries in a fixed order, the memo lines last, and stops at the first one that
// cannot be carried. ABadEntry is set only on failure and AConnectionString only on success, so a
// caller's string survives a refusal.
bool TDlgEditConnectionString::BuildConnectionString(QString& AConnectionString, QString& ABadEntry) const {
  QStringList items;
  auto add = [&](const char* name, const QString& value) {
    const QString v = value.trimmed();
    // An empty value counts as success but adds nothing, so a blank field leaves no bare "Server="
    // in the string.
    if (v.isEmpty()) return true;
    if (!CarriableValue(v)) {
      ABadEntry = QString::fromLatin1(name);
      return false;
    }
    items << QString::fromLatin1(name) + u'=' + v;
    return true;
  };
  const QString driverID = Cbx_DriverID->currentData().toString();
  const bool odbc = IsODBCDriverID(driverID);
  if (!add("DriverID", driverID)) return false;
  // With any other driver the RDBMS box is disabled, and whatever is still selected in it must not
  // get into the string.
  if (odbc && !add("RDBMS", Cbx_RDBMS->currentData().toString())) return false;
  // A disabled edit keeps its text but is left out. Switching to a file database thus drops Server
  // and Port from the result, and switching back brings them in again without retyping.
  if (Edit_ODBCDriver->isEnabled() && !add("ODBCDriver", Edit_ODBCDriver->text())) return false;
  if (Edit_DataSource->isEnabled() && !add("DataSource", Edit_DataSource->text())) return false;
  if (Edit_Server->isEnabled() && !add("Server", Edit_Server->text())) return false;
  if (Edit_Port->isEnabled() && !add("Port", Edit_Port->text())) return false;
  if (!add("Database", Edit_Database->text())) return false;
  if (!add("User_Name", Edit_UserName->text())) return false;
  // The password is taken as typed: blanks may belong to it.
  const QString password = Edit_Password->text();
  if (!password.isEmpty()) {
    if (!CarriableValue(password)) {
      ABadEntry = QStringLiteral("Password");
      return false;
    }
    items << QStringLiteral("Password=") + password;
  }
  if (Check_ReadOnly->isChecked()) items << QStringLiteral("ReadOnly=True");
  for (const QString& raw : Memo_Further->toPlainText().split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    const QString name = line.section(u'=', 0, 0).trimmed();
    // A line needs a name and a "=", and the name must not belong to a control. "Timeout=5"
    // passes, "Timeout" is refused under that name, "Port=1" is refused as Port, and "=5" has no
    // name, so the whole line is reported.
    if (!line.contains(u'=') || name.isEmpty() || IsShownEntry(name) || !CarriableValue(line)) {
      ABadEntry = name.isEmpty() ? line : name;
      return false;
    }
    items << line;
  }
  AConnectionString = items.join(u';');
  return true;
}

// While an entry is refused the preview shows the warning in place of the string, so the user
// learns of it while typing and not only on OK.
QString TDlgEditConnectionString::PreviewText() const {
  QString text, bad;
  if (!BuildConnectionString(text, bad)) return Format(ResStr(QX_BadEntry), {bad});
  return MaskPasswords(text);
}

void TDlgEditConnectionString::RefreshEnabling() {
  if (FInSetup) return;
  const QString driverID = Cbx_DriverID->currentData().toString();
  const bool odbc = IsODBCDriverID(driverID);
  // Two answers are needed: provider takes the RDBMS box into account and decides whether the
  // database is a file, while direct looks at the driver alone and decides whether the ODBC
  // entries apply.
  const TQXO_ProviderType provider = ProviderTypeOfConnection(driverID, Cbx_RDBMS->currentData().toString());
  const TQXO_ProviderType direct = ProviderTypeOfDriverID(driverID);
  // Access, SQL Server and Oracle are reached through an ODBC driver here.
  const bool odbcEntries = odbc || direct == ProviderType_MSAccess || direct == ProviderType_MSSQLServer ||
                           direct == ProviderType_Oracle;
  const bool fileDatabase = provider == ProviderType_SQLite || provider == ProviderType_MSAccess;
  Cbx_RDBMS->setEnabled(odbc);
  Edit_ODBCDriver->setEnabled(odbcEntries);
  Edit_DataSource->setEnabled(odbcEntries);
  Edit_Server->setEnabled(!fileDatabase);
  Edit_Port->setEnabled(!fileDatabase);
  Btn_Browse->setEnabled(fileDatabase);
  // The preview comes last because BuildConnectionString asks the edits whether they are enabled;
  // built earlier, it would follow the rules of the previously selected driver.
  Lbl_Preview->setText(PreviewText());
}

// The chooser starts from the current entry. When it returns false the entry stays as it is;
// otherwise setText emits textChanged, which renews the preview.
void TDlgEditConnectionString::BrowseDatabaseFile() {
  TFileDialogRequest request;
  request.FileName = Edit_Database->text();
  request.Filters << QStringLiteral("SQLite|*.db;*.sqlite;*.sqlite3") << QStringLiteral("Microsoft Access|*.mdb;*.accdb")
                  << QStringLiteral("*.*|*.*");
  if (QuarloDialogs().OpenFileName(request)) Edit_Database->setText(request.FileName);
}

void TDlgEditConnectionString::TestConnection() {
  QString cs, bad;
  if (!BuildConnectionString(cs, bad)) {
    ShowMessageText(Format(ResStr(QX_BadEntry), {bad}), ResStr(QX_Caption), mtWarning);
    return;
  }
  try {
    // The database object lives only inside the try block, so when opening fails it is destroyed
    // before the handler shows its message.
    TQXODatabase db(FDC_DataBase, ResStr(QX_Caption));
    db.QXO_OpenConnection(cs, QString(), true);
    db.QXO_CloseDataBase();
    ShowMessageText(ResStr(QX_Connected), ResStr(QX_Caption), mtInformation);
  } catch (const EQuarloError& e) {
    QStringList lines = e.Errors();
    // Adds the message only if it is not already the last line. Errors A and B with message B show
    // A, B; with message C they show A, B, C.
    if (lines.isEmpty() || lines.last() != e.Message()) lines << e.Message();
    // Driver messages may quote the connection text: passwords never reach the screen.
    ShowMessageText(MaskPasswords(lines.join(u'\n')), ResStr(QX_Caption), mtError);
  } catch (const std::exception& e) {
    ShowMessageText(MaskPasswords(ExceptionMessage(e)), ResStr(QX_Caption), mtError);
  }
}

// Only checks that the string can be built and discards it; a refusal leaves the dialog open for
// correction. EditConnectionStringDialog builds the string again after the dialog has closed.
void TDlgEditConnectionString::ButtonOKClick() {
  QString cs, bad;
  if (!BuildConnectionString(cs, bad)) {
    ShowMessageText(Format(ResStr(QX_BadEntry), {bad}), ResStr(QX_Caption), mtWarning);
    return;
  }
  accept();
}

QString EditConnectionStringDialog(const QString& AConnectionString) {
  TDlgEditConnectionString dialog;
  dialog.SetConnectionString(AConnectionString);
  // Sized before it is centred, since a later change of size would move it off the centre.
  dialog.adjustSize();
  dialog.MoveToParentCenter();
  if (RunQuarloModal(dialog) != QDialog::Accepted) return AConnectionString;
  QString cs, bad;
  return dialog.BuildConnectionString(cs, bad) ? cs : AConnectionString;
}
