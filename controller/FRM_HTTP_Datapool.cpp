#include "controller/FRM_HTTP_Datapool.h"

#include "base/StringList.h"
#include "controller/FRM_ServiceFrameKit.h"
#include "service/TG_HTTP_Datapool.h"
#include "service/TG_QuarloService.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"

namespace {
TGClass_QuarloService* EnclosingService(TG_Quarlo* Object) {
  for (TG_Quarlo* o = Object; o; o = o->ParentQuarlo)
    if (auto* service = dynamic_cast<TGClass_QuarloService*>(o)) return service;
  return nullptr;
}
}  // namespace

TGFRM_HTTP_Datapool::TGFRM_HTTP_Datapool(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(480, 180);
  TFrameRows rows{panel, 170, 280};
  Edit_Name = new TQuarloEdit(panel);
  LB_Name = rows.Row(FrameCaption(1087), Edit_Name);
  BtnEdit_DatapoolRoot = new TQuarloButtonEdit(panel);
  LB_DatapoolRoot = rows.Row(FrameCaption(8427), BtnEdit_DatapoolRoot);
  BtnEdit_TmpFiles = new TQuarloButtonEdit(panel);
  LB_TmpFileFolder = rows.Row(FrameCaption(3807), BtnEdit_TmpFiles);
  Cbx_Databases = new TQuarloCBDropDown(panel);
  LB_Database = rows.Row(FrameCaption(2324), Cbx_Databases);
  Edit_User = new TQuarloEdit(panel);
  LB_User = rows.Row(FrameCaption(3001), Edit_User);
  Edit_User->resize(180, 22);
  Edit_Password = new TQuarloEdit(panel);
  LB_Password = rows.Row(FrameCaption(2503), Edit_Password);
  Edit_Password->resize(180, 22);
  Edit_Password->setEchoMode(QLineEdit::Password);

  Edit_Name->setPlaceholderText(ResStr(10224));
  SetURLCheck(Edit_Name);
  BtnEdit_DatapoolRoot->Notify()->SetCheckMethod(scm_FolderName);
  BtnEdit_TmpFiles->Notify()->SetCheckMethod(scm_FolderName);
  ConnectFolderButton(BtnEdit_DatapoolRoot, ResStr(8427));  // the plain text, no colon
  // The folder dialog of the temporary files has a fixed caption in every language.
  ConnectFolderButton(BtnEdit_TmpFiles, QStringLiteral("Temporary files"));
  Cbx_Databases->Notify()->SetOnRefreshValidationImage(
      [this](QWidget* Sender, const QString& AText, int& AImageIndex, QString& AHint) {
        if (TGClass_QuarloService* service = EnclosingService(FPropQuarlo))
          service->OnValidateDatabase(Sender, AText, AImageIndex, AHint);
      });

  Bind(Edit_Name, 1, PCC_ServiceChange);
  QuarloConnect(Edit_Name, &QLineEdit::textEdited, this, [this] {
    if (!InSetup()) RefreshClassName();
  });
  BindFolder(
      this, BtnEdit_DatapoolRoot, 2, PCC_ServiceChange,
      [](TG_Quarlo* Object) {
        auto* pool = dynamic_cast<TGClass_HTTP_Datapool*>(Object);
        return pool ? pool->DatapoolRoot() : Object->GetPVPathString(2);
      },
      [](TG_Quarlo* Object, const QString& Folder) {
        if (auto* pool = dynamic_cast<TGClass_HTTP_Datapool*>(Object)) pool->SetDatapoolRoot(Folder);
      });
  BindFolder(this, BtnEdit_TmpFiles, 6, PCC_ServiceChange);
  BindText(Cbx_Databases, 3, PCC_ServiceChange);
  Bind(Edit_User, 4, PCC_ServiceChange);
  // The database password is kept as the connection needs it, but never shown: a typed one
  // replaces it.
  BindUnshownPassword(
      this, Edit_Password, 5, PCC_ServiceChange, [](TG_Quarlo* Object) { return Object->GetPVString(5); },
      [](TG_Quarlo* Object, const QString& AStored) { Object->SetPVString(5, AStored); },
      [](const QString& ATyped) { return ATyped; });
}

void TGFRM_HTTP_Datapool::SetupEdits() {
  FInSetup = true;
  // The items first, so that the combo's binding finds the stored alias among them.
  Cbx_Databases->clear();
  const QString alias = FPropQuarlo ? FPropQuarlo->GetPVString(3) : QString();
  bool listed = false;
  if (TGClass_QuarloService* service = EnclosingService(FPropQuarlo); service && service->DatabaseList()) {
    const TStringList& names = *service->DatabaseList();
    for (int i = 0; i < names.Count(); ++i) {
      Cbx_Databases->addItem(names.Strings(i));
      listed = listed || names.Strings(i) == alias;
    }
  }
  // A database the service does not know (or none) stays visible as the last item.
  if (!listed) Cbx_Databases->addItem(alias);
  TQ3PropertyFrame::SetupEdits();
  FInSetup = true;
  Cbx_Databases->setCurrentText(alias);
  Cbx_Databases->Notify()->DoChange(alias);
  FInSetup = false;
}

void TGFRM_HTTP_Datapool::SetHelpCtrlClassMode(bool) {
  TFrameSetup setup(FInSetup);
  Edit_Name->setText(QStringLiteral("Boreholes"));
  BtnEdit_DatapoolRoot->setText(QStringLiteral("/srv/quarlo/"));
  BtnEdit_TmpFiles->setText(QStringLiteral("/srv/quarlo/temp/"));
  Cbx_Databases->SetQuarloHelpText(QStringLiteral("Quarlo Boreholes"));
  Edit_User->clear();
  Edit_Password->clear();
}
