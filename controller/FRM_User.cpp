/*
 * Lets one user be edited through properties 2 to 6 and marks web credentials with a colon and
 * logins that another user has. The constructor lays out the controls, installs the mark checks
 * and binds the edits; SetupEdits then brings marks and enabled states up to date whenever the
 * frame is filled. The checks only choose an image and a hint, while storing goes its own way
 * through the bindings.
 */
#include "controller/FRM_User.h"


#include "controller/FRM_ServiceFrameKit.h"
#include "config/TG_QuarloConfigSections.h"
#include "config/Quarlo.WebPassword.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloImages.h"

namespace {
// Both outputs are set at the start, so a mark from an earlier text cannot linger. "an:n" gives
// the invalid image with message 11111, "ann" and an empty text the valid one.
void ColonCheck(const QString& AText, int& AImageIndex, QString& AHint) {
  AImageIndex = VMI_Valid;
  AHint.clear();
  if (AText.contains(QLatin1Char(':'))) {
    AImageIndex = VMI_Invalid;
    AHint = ResStr(11111);
  }
}
}  // namespace

TGFRM_User::TGFRM_User(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AutoClassValid = true;
  TQuarloPanel* panel = MakeFramePanel(480, 150);
  LB_DisplayName = FrameLabel(panel, FrameCaption(2051), 8, 10, 440);
  Edit_DisplayName = new TQuarloEdit(panel);
  Edit_DisplayName->setGeometry(8, 28, 260, 22);
  LB_LoginName = FrameLabel(panel,
                            ResStr(3001) + QLatin1Char(' ') + FrameCaption(4209) + QStringLiteral(" (") +
                                FrameCaption(4223) + QLatin1Char(' ') + CurrentAccountName() + QLatin1Char(')'),
                            8, 54, 440);
  Edit_LoginName = new TQuarloEdit(panel);
  Edit_LoginName->setGeometry(8, 72, 260, 22);
  Check_AllowWebLogin = new TQuarloCheckBox(panel);
  Check_AllowWebLogin->setText(ResStr(11112));
  Check_AllowWebLogin->setGeometry(8, 100, 260, 20);
  LB_WebLogin = FrameLabel(panel, FrameCaption(3001), 8, 126, 100);
  Edit_WebLogin = new TQuarloEdit(panel);
  Edit_WebLogin->setGeometry(110, 124, 140, 22);
  LB_WebPassword = FrameLabel(panel, FrameCaption(2503), 270, 126, 80);
  Edit_WebPassword = new TQuarloEdit(panel);
  Edit_WebPassword->setGeometry(350, 124, 90, 22);
  Edit_WebPassword->setEchoMode(QLineEdit::Password);
  Btn_ShowPassword = new TQuarloSpeedButton(panel);
  Btn_ShowPassword->setGeometry(446, 124, 22, 22);
  // The button reveals only what has been typed since the frame was filled, as the stored password
  // is never put into the edit.
  ShowPasswordWhileHeld(Btn_ShowPassword, Edit_WebPassword);
  if (PropertyImages) Btn_ShowPassword->setIcon(QIcon(PropertyImages->Pixmap(106)));

  // CheckDuplicate writes its outputs only on a match, so for a login name without one the image
  // and hint stay as they were passed in.
  Edit_LoginName->Notify()->SetOnRefreshValidationImage(
      [this](QWidget*, const QString& AText, int& AImageIndex, QString& AHint) {
        CheckDuplicate(3, AText, AImageIndex, AHint);
      });
  Edit_WebLogin->Notify()->SetOnRefreshValidationImage(
      [this](QWidget*, const QString& AText, int& AImageIndex, QString& AHint) {
        ColonCheck(AText, AImageIndex, AHint);
        // The colon mark has priority: without this test a text with a colon that another user
        // also has would change from invalid to duplicate.
        if (AImageIndex == VMI_Valid) CheckDuplicate(5, AText, AImageIndex, AHint);
      });
  Edit_WebPassword->Notify()->SetOnRefreshValidationImage(
      [](QWidget*, const QString& AText, int& AImageIndex, QString& AHint) { ColonCheck(AText, AImageIndex, AHint); });

  Bind(Edit_DisplayName, 2, PCC_ServiceChange);
  QuarloConnect(Edit_DisplayName, &QLineEdit::textEdited, this, [this] {
    if (!InSetup()) RefreshClassName();
  });
  Bind(Edit_LoginName, 3, PCC_ServiceChange);
  Bind(Check_AllowWebLogin, 4, PCC_ServiceChange);
  QuarloConnect(Check_AllowWebLogin, &QAbstractButton::clicked, this, [this] { RefreshEnabling(); });
  Bind(Edit_WebLogin, 5, PCC_ServiceChange);
  // The stored password is never shown; a typed one becomes the new password, kept only as
  // its hash.
  BindUnshownPassword(
      this, Edit_WebPassword, 6, PCC_ServiceChange, [](TG_Quarlo* Object) { return Object->GetPVString(6); },
      [](TG_Quarlo* Object, const QString& AStored) { Object->SetPVString(6, AStored); }, &HashWebPassword);
  // A new check box is unchecked, so the web controls start out disabled.
  RefreshEnabling();
}

void TGFRM_User::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // The base has to fill the edits first, because the marks are worked out from their texts. From
  // here on the frame counts as in setup, so the change notices below are not taken for the user's
  // edits.
  TFrameSetup setup(FInSetup);
  // The marks depend on the other users, which may have changed since the last showing.
  for (TQuarloEdit* e : {Edit_LoginName, Edit_WebLogin, Edit_WebPassword}) e->Notify()->DoChange(e->text());
  // Filling the check box emits no clicked, so the handler connected in the constructor does not
  // do this.
  RefreshEnabling();
}

// Only the controls are switched; web login and password keep their values when the box is cleared
// and are there again when it is checked.
void TGFRM_User::RefreshEnabling() {
  const bool web = Check_AllowWebLogin->isChecked();
  Edit_WebLogin->setEnabled(web);
  Edit_WebPassword->setEnabled(web);
  Btn_ShowPassword->setEnabled(web);
}

// PropertyIdent keeps the two logins apart: a desktop login (3) equal to another user's web login
// (5) is no duplicate. The comparison is case-sensitive, so "Ann" and "ann" differ, and an empty
// text never matches, so several users may leave a login blank.
void TGFRM_User::CheckDuplicate(int PropertyIdent, const QString& AText, int& AImageIndex, QString& AHint) const {
  if (AText.isEmpty() || !FPropQuarlo) return;
  auto* users = dynamic_cast<TGClass_Users*>(FPropQuarlo->ParentQuarlo);
  if (!users) return;
  // Any other user with the name: both users then show the mark, whichever comes first.
  for (TGClass_User* user : users->UserItems()) {
    // The edited user is in the same collection and would otherwise match itself.
    if (user == FPropQuarlo || user->GetPVString(PropertyIdent) != AText) continue;
    AImageIndex = VMI_Duplicate;
    AHint = ResStr(11185);
    return;
  }
}
