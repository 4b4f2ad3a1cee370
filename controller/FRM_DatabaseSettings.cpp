/*
 * Edits one settings object in place. The constructor builds the controls and connects those
 * without a binding; the first object shown triggers the bindings, which are then kept for later
 * objects. Handlers that store input do nothing while the frame fills its own controls or while no
 * settings object is shown, and code that fills controls marks itself with TFrameSetup for that
 * purpose. The login depends on the stored-account switch, so a change of the switch reads user
 * name and password again and renews what is enabled.
 */
#include "controller/FRM_DatabaseSettings.h"

#include <QIcon>

#include "base/StringList.h"
#include "controller/FRM_ServiceFrameKit.h"
#include "database/TG_DatabaseSettings.h"
#include "gui/database/DLG_EditConnectionString.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloImages.h"

namespace {
constexpr int kDesignWidth = 500;

TQuarloCheckBox* MakeCheck(QWidget* Parent, quint16 Caption, int Top) {
  return FrameCheck(Parent, Caption, 8, Top, kDesignWidth - 16);
}
}  // namespace

TGFRM_DatabaseSettings::TGFRM_DatabaseSettings(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  PostPropertyChange = false;
  // Kept as a replaceable function; the button does nothing when it is empty.
  EditConnectionString = [](const QString& AText) { return EditConnectionStringDialog(AText); };
  TQuarloPanel* panel = MakeFramePanel(kDesignWidth, 420);

  LB_ConnectionString = FrameLabel(panel, FrameCaption(7669), 8, 8, 480);
  BtnEdit_ConnectionString = new TQuarloButtonEdit(panel);
  BtnEdit_ConnectionString->setGeometry(8, 26, 484, 22);
  BtnEdit_ConnectionString->SetButtonGlyph(btglyph_3Dots);
  LB_Schema = FrameLabel(panel, FrameCaption(11071), 8, 56, 200);
  Edit_Schema = new TQuarloEdit(panel);
  Edit_Schema->setGeometry(8, 74, 200, 22);

  Check_AutoOpen = MakeCheck(panel, 11037, 104);
  Check_HideLocationTypes = MakeCheck(panel, 11038, 126);
  Check_HideEmptyLocationTypes = MakeCheck(panel, 11039, 148);
  Check_HideMesPointTypes = MakeCheck(panel, 11040, 170);
  Check_HideEmptyMesPointTypes = MakeCheck(panel, 11041, 192);
  Check_HideDBSysQueries = MakeCheck(panel, 11042, 214);

  Memo_Compatibility = new TQuarloMemo(panel);
  Memo_Compatibility->setGeometry(8, 240, 484, 56);

  Check_UseStoredPassword = MakeCheck(panel, 11043, 304);
  LB_UserName = FrameLabel(panel, FrameCaption(3001), 8, 330, 110);
  Edit_UserName = new TQuarloEdit(panel);
  Edit_UserName->setGeometry(120, 328, 150, 22);
  LB_Password = FrameLabel(panel, FrameCaption(2503), 280, 330, 80);
  Edit_Password = new TQuarloEdit(panel);
  Edit_Password->setGeometry(360, 328, 104, 22);
  Edit_Password->setEchoMode(QLineEdit::Password);
  Btn_ShowPassword = new TQuarloSpeedButton(panel);
  Btn_ShowPassword->setGeometry(470, 328, 22, 22);
  ShowPasswordWhileHeld(Btn_ShowPassword, Edit_Password);

  LB_Group = FrameLabel(panel, FrameCaption(11056), 8, 364, 110);
  Cbx_DatabaseGroup = new TQuarloCBDropDownList(panel);
  Cbx_DatabaseGroup->setGeometry(120, 362, 344, 22);
  Btn_ClearQOMGroup = new TQuarloSpeedButton(panel);
  Btn_ClearQOMGroup->setGeometry(470, 362, 22, 22);
  if (PropertyImages) {
    Btn_ShowPassword->setIcon(QIcon(PropertyImages->Pixmap(106)));
    Btn_ClearQOMGroup->setIcon(QIcon(PropertyImages->Pixmap(93)));
  }
  BtnEdit_ConnectionString->setToolTip(QStringLiteral("DriverID=MSACC;Database=D:\\QuarloDatabases\\Area51.mdb"));

  // Handlers of the controls that no binding covers.
  QuarloConnect(Check_UseStoredPassword, &QAbstractButton::clicked, this, [this](bool Checked) {
    // clicked comes from the user's clicks and not from setChecked, so filling the check box in
    // SetupEdits does not lead here.
    if (InSetup() || !Settings()) return;
    Settings()->SetUseStoredPassword(Checked);
    // The login is read through the stored-account switch: show what now applies.
    TFrameSetup setup(FInSetup);
    Edit_UserName->setText(Settings()->UserName());
    ShowNoPassword();
    RefreshEnabling();
  });
  QuarloConnect(Memo_Compatibility, &QPlainTextEdit::textChanged, this, [this] {
    // textChanged, unlike textEdited, also fires when code sets the text. Without this check,
    // filling the memo in SetupEdits would write the text back and refresh the child nodes.
    if (InSetup() || !Settings()) return;
    Settings()->SetCompatibilityString(Memo_Compatibility->toPlainText());
    Settings()->TreeViewUI_RefreshChildNodes(false);
  });
  QuarloConnect(BtnEdit_ConnectionString, &QLineEdit::textEdited, this, [this](const QString& AText) {
    if (!InSetup() && Settings()) Settings()->SetConnectionString(AText);
  });
  BtnEdit_ConnectionString->OnButtonClick = [this](QWidget*) {
    if (!EditConnectionString) return;
    const QString edited = EditConnectionString(BtnEdit_ConnectionString->text());
    // An unchanged text covers a cancelled editor as well as one closed without a change; neither
    // writes to the settings.
    if (edited == BtnEdit_ConnectionString->text()) return;
    BtnEdit_ConnectionString->setText(edited);
    // setText does not emit textEdited, so the signal is sent by hand; the handler connected above
    // then stores the text just as if it had been typed.
    emit BtnEdit_ConnectionString->textEdited(edited);
  };
  QuarloConnect(Btn_ClearQOMGroup, &QAbstractButton::clicked, this, [this] {
    if (InSetup() || !Settings()) return;
    {
      // The inner block limits the setup state to the change of the list; it has ended when the
      // settings object is written.
      TFrameSetup setup(FInSetup);
      Cbx_DatabaseGroup->setCurrentIndex(-1);
    }
    // An empty name stands for no group, which the list shows as no selection.
    Settings()->SetQOMGroup(QString());
  });
}

TGClass_DatabaseSettings* TGFRM_DatabaseSettings::Settings() const {
  // Null when no object is shown or when it is of another class; callers have to check.
  return dynamic_cast<TGClass_DatabaseSettings*>(FPropQuarlo);
}

void TGFRM_DatabaseSettings::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  BindSettings();
}

void TGFRM_DatabaseSettings::BindSettings() {
  // The eleven bound controls; made once, they follow whichever settings object is shown.
  if (FBound) return;
  // A second pass would connect the handlers below again, and each edit would then be stored
  // twice.
  FBound = true;
  // Looks the object up at each call instead of capturing it, which is what lets one set of
  // bindings serve every later object.
  auto settings = [this] { return Settings(); };
  // Supplies only the filling of the edit; what the user types is stored by the textEdited handler
  // from the constructor.
  BindValue(
      BtnEdit_ConnectionString, 1, 0, nullptr,
      [this, settings](const TVariant&) {
        if (settings()) BtnEdit_ConnectionString->setText(settings()->ConnectionString());
      });
  Bind(Edit_Schema, 17, 0);
  Bind(Check_AutoOpen, 4, 0);
  Bind(Check_HideLocationTypes, 5, 0);
  Bind(Check_HideEmptyLocationTypes, 6, 0);
  Bind(Check_HideMesPointTypes, 7, 0);
  Bind(Check_HideEmptyMesPointTypes, 8, 0);
  Bind(Check_HideDBSysQueries, 9, 0);
  // The login shows what the stored-account switch lets through (empty while it is off). The
  // stored password is never shown, also not by the show button, which shows what is typed:
  // the typed text replaces it, and an edit emptied again leaves it as it was.
  BindValue(Edit_Password, 12, 0, nullptr, [this](const TVariant&) { ShowNoPassword(); });
  QuarloConnect(Edit_Password, &QLineEdit::textEdited, this, [this] {
    if (InSetup() || !Settings()) return;
    // FShownPassword keeps its value while the user types. With "abc" stored, typing "x" stores
    // "x", and deleting it stores "abc" again, so this edit cannot be used to remove a password.
    Settings()->SetPassword(Edit_Password->text().isEmpty() ? FShownPassword : Edit_Password->text());
  });
  BindValue(
      Edit_UserName, 11, 0, nullptr,
      [this, settings](const TVariant&) {
        if (settings()) Edit_UserName->setText(settings()->UserName());
      });
  QuarloConnect(Edit_UserName, &QLineEdit::textEdited, this, [this] {
    if (!InSetup() && Settings()) Settings()->SetUserName(Edit_UserName->text());
  });
  BindValue(Cbx_DatabaseGroup, 16, 0, nullptr, [this, settings](const TVariant&) {
    // The groups belong to the settings object, so the old entries go first; without an object the
    // list stays empty.
    Cbx_DatabaseGroup->clear();
    TGClass_DatabaseSettings* s = settings();
    if (!s) return;
    TStringList groups;
    s->GetDatabaseGroups(groups);
    for (int i = 0; i < groups.Count(); ++i) Cbx_DatabaseGroup->addItem(groups[i]);
    const QString group = s->QOMGroup();
    // A stored group that is not among the entries also gives -1: the list shows no selection,
    // while the stored name stays until the user picks or clears a group.
    Cbx_DatabaseGroup->setCurrentIndex(group.isEmpty() ? -1 : Cbx_DatabaseGroup->findText(group));
  });
  QuarloConnect(Cbx_DatabaseGroup, &QComboBox::activated, this, [this](int) {
    if (!InSetup() && Settings()) Settings()->SetQOMGroup(Cbx_DatabaseGroup->currentText());
  });
}

// Reads the stored password into FShownPassword and empties the edit. The placeholder has eight
// dots whatever the password's length, and none when it is blank. Since the text is dropped,
// anything typed must have been stored before this runs.
void TGFRM_DatabaseSettings::ShowNoPassword() {
  FShownPassword = Settings() ? Settings()->Password() : QString();
  TFrameSetup setup(FInSetup);
  Edit_Password->clear();
  // Dots tell that a password is set (a blank is the stored form of none).
  Edit_Password->setPlaceholderText(FShownPassword.trimmed().isEmpty() ? QString() : QString(8, QChar(0x25CF)));
}

void TGFRM_DatabaseSettings::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TFrameSetup setup(FInSetup);
  // These two controls have no binding, so they are filled here for each object.
  if (TGClass_DatabaseSettings* s = Settings()) {
    Check_UseStoredPassword->setChecked(s->UseStoredPassword());
    Memo_Compatibility->setPlainText(s->CompatibilityString());
  }
  RefreshEnabling();
}

void TGFRM_DatabaseSettings::RefreshEnabling() {
  const bool stored = Settings() && Settings()->UseStoredPassword();
  Edit_UserName->setEnabled(stored);
  Edit_Password->setEnabled(stored);
  // Goes by the number of entries, so it must run after the group list has been filled; with no
  // groups there is nothing to choose.
  Cbx_DatabaseGroup->setEnabled(Cbx_DatabaseGroup->count() > 0);
}
