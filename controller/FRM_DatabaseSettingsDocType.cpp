/*
 * Edits one document type in place. The extension and the compression rule are filled by
 * SetupEdits and stored by handlers of their own, while the other controls are filled through
 * bindings, some with an extra handler that stores or converts the value. SetupEdits lets the base
 * class work first, then sets extension and rule, and renews the enabling last, because the size
 * limit can be edited only while storing in the database is allowed. When the shown object is not
 * a document type, nothing is stored by these handlers.
 */
#include "controller/FRM_DatabaseSettingsDocType.h"

#include <QGroupBox>

#include "config/TG_DatabaseSettingsDocuments.h"
#include "controller/FRM_ServiceFrameKit.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"

// Starts from valid with no hint, so a mark from an earlier text does not linger. "PDF" and an
// empty text are valid; ".PDF" and "*" get the invalid mark and the hint.
void DocExtensionValidation(const QString& AText, int& AImageIndex, QString& AHint) {
  AImageIndex = VMI_Valid;
  AHint.clear();
  if (AText.contains(QLatin1Char('.')) || AText.contains(QLatin1Char('*'))) {
    AImageIndex = VMI_Invalid;
    AHint = ResStr(11059);
  }
}

namespace {
TQuarloRadioButton* MakeRadio(QWidget* Parent, quint16 Caption, int Top) {
  auto* radio = new TQuarloRadioButton(Parent);
  radio->setText(ResStr(Caption));
  radio->setGeometry(12, Top, 380, 20);
  return radio;
}
TGClass_DatabaseSettingsDocType* DocTypeOf(TG_Quarlo* Object) {
  return dynamic_cast<TGClass_DatabaseSettingsDocType*>(Object);
}
}  // namespace

TGFRM_DatabaseSettingsDocType::TGFRM_DatabaseSettingsDocType(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AutoClassValid = true;
  PostPropertyChange = false;
  TQuarloPanel* panel = MakeFramePanel(440, 330);
  LB_DocExtension = FrameLabel(panel, FrameCaption(11057), 8, 8, 300);
  Edit_DocExtension = new TQuarloEdit(panel);
  Edit_DocExtension->setGeometry(8, 26, 120, 22);

  LB_Compression = new QGroupBox(ResStr(11031), panel);
  LB_Compression->setGeometry(8, 56, 424, 86);
  RB_Userdefined = MakeRadio(LB_Compression, 1219, 20);
  RB_CompressedOnly = MakeRadio(LB_Compression, 11032, 40);
  RB_UnCompressedOnly = MakeRadio(LB_Compression, 11033, 60);

  Check_AllowStoreDB = FrameCheck(panel, 11067, 8, 150, 400);
  Check_AllowLinks = FrameCheck(panel, 11068, 8, 172, 400);
  Check_AllowEdit = FrameCheck(panel, 11069, 8, 194, 400);
  LB_MaxDBSize = FrameLabel(panel, ResStr(11070), 8, 222, 200);
  SpinEdit_MaxDBSize = new TQuarloSpinEdit(panel);
  SpinEdit_MaxDBSize->setGeometry(210, 220, 100, 22);
  SpinEdit_MaxDBSize->SetMinValue(0);
  // The largest qint32, the type the size is converted to when the edit is filled.
  SpinEdit_MaxDBSize->SetMaxValue(2147483647.0);
  LB_PossibleDescriptors = FrameLabel(panel, FrameCaption(11066), 8, 252, 424);
  Edit_DocDescriptors = new TQuarloEdit(panel);
  Edit_DocDescriptors->setGeometry(8, 272, 424, 22);

  QuarloConnect(Edit_DocExtension, &QLineEdit::textEdited, this, [this] { DocExtensionChange(); });
  for (TQuarloRadioButton* radio : {RB_Userdefined, RB_CompressedOnly, RB_UnCompressedOnly})
    QuarloConnect(radio, &QAbstractButton::toggled, this, [this](bool Checked) {
      // A change of choice fires toggled twice, for the button going off and for the one going on;
      // only the latter stores the rule.
      if (Checked) ZipTypeClick();
    });
  Bind(Check_AllowStoreDB, 4, 0);
  QuarloConnect(Check_AllowStoreDB, &QAbstractButton::clicked, this, [this] {
    // RefreshEnabling reads the object and not the check box, so the new value has to be stored
    // first; keep this connection after Bind.
    if (!InSetup()) RefreshEnabling();
  });
  Bind(Check_AllowLinks, 5, 0);
  BindValue(
      Check_AllowEdit, 6, 0, nullptr,
      [this](const TVariant&) {
        if (auto* t = DocTypeOf(FPropQuarlo)) Check_AllowEdit->setChecked(t->GetAllowEdit());
      });
  QuarloConnect(Check_AllowEdit, &QAbstractButton::clicked, this, [this](bool Checked) {
    if (auto* t = DocTypeOf(FPropQuarlo); t && !InSetup()) t->SetAllowEdit(Checked);
  });
  BindValue(
      SpinEdit_MaxDBSize, 7, 0, nullptr,
      [this](const TVariant&) {
        // The size is unsigned in the object but signed in the edit, hence a conversion in both
        // directions.
        if (auto* t = DocTypeOf(FPropQuarlo)) SpinEdit_MaxDBSize->SetIntValue(qint32(t->MaxDBSize()));
      });
  QuarloConnect(SpinEdit_MaxDBSize, &TQuarloSpinEdit::UserChanged, this, [this] {
    // Negative values are raised to 0 before the conversion to unsigned, where -1 would become
    // 4294967295.
    if (auto* t = DocTypeOf(FPropQuarlo); t && !InSetup())
      t->SetMaxDBSize(quint32(qMax(0, SpinEdit_MaxDBSize->IntValue())));
  });
  Bind(Edit_DocDescriptors, 3, 0);
}

void TGFRM_DatabaseSettingsDocType::SetupEdits() {
  Edit_DocExtension->Notify()->SetOnRefreshValidationImage(
      [](QWidget*, const QString& AText, int& AImageIndex, QString& AHint) {
        DocExtensionValidation(AText, AImageIndex, AHint);
      });
  TQ3PropertyFrame::SetupEdits();
  TGClass_DatabaseSettingsDocType* t = DocTypeOf(FPropQuarlo);
  if (!t) return;
  {
    TFrameSetup setup(FInSetup);
    Edit_DocExtension->setText(t->DocExtension());
    // setText does not emit textEdited, so DocExtensionChange stays out of the filling and the
    // change is passed on by hand.
    Edit_DocExtension->Notify()->DoChange(Edit_DocExtension->text());
    // The compression handler runs here as well and writes the shown rule back.
    switch (t->GetZipType()) {
      case zo_compressedOnly: RB_CompressedOnly->setChecked(true); break;
      case zo_uncompressedOnly: RB_UnCompressedOnly->setChecked(true); break;
      // Takes zo_Userdefined and any value not named above. A button that is already on emits no
      // toggled, so in that case nothing is written back.
      default: RB_Userdefined->setChecked(true); break;
    }
  }
  RefreshEnabling();
}

// Finds the rule from the button that is on, not from the one that sent the signal. It has no
// InSetup check, unlike DocExtensionChange, and therefore also runs during filling.
void TGFRM_DatabaseSettingsDocType::ZipTypeClick() {
  TGClass_DatabaseSettingsDocType* t = DocTypeOf(FPropQuarlo);
  if (!t) return;
  if (RB_Userdefined->isChecked())
    t->SetZipType(zo_Userdefined);
  else if (RB_CompressedOnly->isChecked())
    t->SetZipType(zo_compressedOnly);
  else if (RB_UnCompressedOnly->isChecked())
    t->SetZipType(zo_uncompressedOnly);
}

void TGFRM_DatabaseSettingsDocType::DocExtensionChange() {
  TGClass_DatabaseSettingsDocType* t = DocTypeOf(FPropQuarlo);
  if (InSetup() || !t) return;
  // A name that fails this check is not stored: the object keeps the last accepted extension while
  // the edit keeps what was typed.
  if (!CheckDuplicateName(Edit_DocExtension, 1, false)) return;
  // Typing "pdf" stores "PDF"; the edit itself is not rewritten here.
  t->SetDocExtension(Edit_DocExtension->text().toUpper());
  RefreshClassName();
}

void TGFRM_DatabaseSettingsDocType::RefreshEnabling() {
  TGClass_DatabaseSettingsDocType* t = DocTypeOf(FPropQuarlo);
  // Without a document type the size limit is disabled too.
  SpinEdit_MaxDBSize->setEnabled(t && t->AllowStoreDB());
}
