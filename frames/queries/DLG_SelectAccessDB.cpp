/*
 * Lets the user pick an existing database file or create one from a template, optionally with a
 * table name, and returns both as one text. The two file labels hold the state: each shows either
 * a path or the NoDBFile text, and FormCheck and BtnOKClick read them back.
 * ExecuteSelectAccessDBDialog splits the incoming text into the controls, hides the table panel if
 * it is not wanted and runs the dialog. BtnOKClick joins the parts again only after FormCheck has
 * accepted them.
 */
#include "frames/queries/DLG_SelectAccessDB.h"

#include <QFileInfo>
#include <QRadioButton>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "database/QXO_TypesAndConsts.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_NotSelected = 2454;
constexpr quint16 QX_Database = 7656;
constexpr quint16 QX_UseExisting = 7651;
constexpr quint16 QX_CreateNew = 7652;
constexpr quint16 QX_Table = 6314;
constexpr quint16 QX_Name = 7657;
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
constexpr quint16 QX_InitialTitle = 7648;
constexpr quint16 QX_OpenFilter = 8197;
constexpr quint16 QX_CreateFilter = 8196;
constexpr int kSelectImage = 643;
constexpr int kCreateImage = 609;

TQuarloButton* ImageButton(QWidget* AParent, const QString& AName, int AImage, int X, int Y) {
  auto* b = FrameControl<TQuarloButton>(AParent, AName, X, Y, 26, 24);
  // Without the image list the button still works, just without an icon.
  if (PropertyImages) b->setIcon(PropertyImages->Icon(AImage));
  return b;
}
}  // namespace

// The name is joined without a separator, so the folder text has to end with one. Whether the file
// exists is checked only when a database is created.
QString AccessDatabaseTemplateFileName() { return SystemLibraryFolder() + QStringLiteral("dbtemplate05.sys"); }

TFrmSelectAccessDB::TFrmSelectAccessDB(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("FrmSelectAccessDB"));
  setWindowTitle(ResStr(QX_InitialTitle));
  // This text doubles as the mark for "no file": other methods compare the labels with it, so it
  // must be set before the labels are filled and not change afterwards.
  NoDBFile = u'<' + ResStr(QX_NotSelected) + u'>';
  PNDB = FrameControl<TQuarloPanel>(this, QStringLiteral("PNDB"), 0, 0, 440, 112);
  GBx_Database = FrameControl<TQuarloGroupBox>(PNDB, QStringLiteral("GBx_Database"), 6, 4, 428, 104);
  GBx_Database->setTitle(ResStr(QX_Database));
  RdB_DBSelect = FrameControl<QRadioButton>(GBx_Database, QStringLiteral("RdB_DBSelect"), 8, 20, 400, 20);
  RdB_DBSelect->setText(ResStrUpperFirst(QX_UseExisting));
  RdB_DBSelect->setChecked(true);
  Btn_DBSelect = ImageButton(GBx_Database, QStringLiteral("Btn_DBSelect"), kSelectImage, 24, 42);
  Lab_DBSelect = FrameControl<TQuarloLabel>(GBx_Database, QStringLiteral("Lab_DBSelect"), 56, 46, 364, 18);
  Lab_DBSelect->setText(NoDBFile);
  RdB_DBCreate = FrameControl<QRadioButton>(GBx_Database, QStringLiteral("RdB_DBCreate"), 8, 64, 400, 20);
  RdB_DBCreate->setText(ResStr(QX_CreateNew));
  Btn_DBCreate = ImageButton(GBx_Database, QStringLiteral("Btn_DBCreate"), kCreateImage, 24, 84);
  Btn_DBCreate->move(24, 80);
  Lab_DBCreate = FrameControl<TQuarloLabel>(GBx_Database, QStringLiteral("Lab_DBCreate"), 56, 84, 364, 18);
  Lab_DBCreate->setText(NoDBFile);
  // The final sizes: the create button spans 80 to 104, the box is 108 high and its panel 116,
  // which is where PNTable starts.
  GBx_Database->resize(428, 108);
  PNDB->resize(440, 116);
  PNTable = FrameControl<TQuarloPanel>(this, QStringLiteral("PNTable"), 0, 116, 440, 64);
  GBx_Table = FrameControl<TQuarloGroupBox>(PNTable, QStringLiteral("GBx_Table"), 6, 2, 428, 58);
  GBx_Table->setTitle(ResStr(QX_Table));
  Lab_Table = FrameLabel(GBx_Table, QStringLiteral("Lab_Table"), ResStr(QX_Name), 8, 27);
  Edt_Table = FrameControl<TQuarloEdit>(GBx_Table, QStringLiteral("Edt_Table"), 80, 24, 340, 22);
  // A name that could not stand in SQL shows image 93 beside the edit at once.
  Edt_Table->Notify()->SetOnRefreshValidationImage([](QWidget*, const QString& AText, int& AImage, QString& AHint) {
    // An empty name shows no image (-1) while typing; FormCheck reports it on OK.
    const bool valid = AText.isEmpty() || IsValidSQLIdentifier(AText);
    AImage = valid ? -1 : 93;
    AHint = valid ? QString() : ResStrFmt(QX_AccessTableNotSQL, {AText});
  });
  PNButtons = FrameControl<TQuarloPanel>(this, QStringLiteral("PNButtons"), 0, 180, 440, 40);
  BtnOK = FrameControl<TQuarloButton>(PNButtons, QStringLiteral("BtnOK"), 260, 8, 82, 26);
  BtnOK->setText(ResStr(QX_OK));
  BtnOK->setDefault(true);
  BtnCancel = FrameControl<TQuarloButton>(PNButtons, QStringLiteral("BtnCancel"), 350, 8, 82, 26);
  BtnCancel->setText(ResStr(QX_Cancel));
  resize(440, 220);
  QuarloConnect(RdB_DBSelect, &QRadioButton::clicked, this, [this] { RadioClick(); });
  QuarloConnect(RdB_DBCreate, &QRadioButton::clicked, this, [this] { RadioClick(); });
  QuarloConnect(Btn_DBSelect, &QPushButton::clicked, this, [this] { Btn_DBSelectClick(); });
  // Btn_DBCreateClick throws when the template is missing. The error is caught here and shown in a
  // message, and the dialog stays open. ResCaption is read at the time of the click, so it may be
  // set after construction.
  QuarloConnect(Btn_DBCreate, &QPushButton::clicked, this, [this] {
    try {
      Btn_DBCreateClick();
    } catch (const EQuarloError& e) {
      ShowMessageTextAt(e.Message(), ResStr(ResCaption), mtError, GetCenterPos());
    }
  });
  QuarloConnect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  QuarloConnect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Both radio buttons share one parent, so Qt keeps them exclusive; asking RdB_DBSelect alone is
// enough to know the mode here and in the checks.
void TFrmSelectAccessDB::RadioClick() {
  Btn_DBSelect->setEnabled(RdB_DBSelect->isChecked());
  Btn_DBCreate->setEnabled(!RdB_DBSelect->isChecked());
}

void TFrmSelectAccessDB::Btn_DBSelectClick() {
  TFileDialogRequest request;
  request.Filters << ResStr(QX_OpenFilter);
  const bool chosen = QuarloDialogs().OpenFileName(request) && !request.FileName.isEmpty();
  // A cancelled file dialog also clears an earlier choice, and FormCheck then refuses OK until a
  // file is chosen again.
  Lab_DBSelect->setText(chosen ? request.FileName : NoDBFile);
}

void TFrmSelectAccessDB::Btn_DBCreateClick() {
  const QString templateFile = AccessDatabaseTemplateFileName();
  TFileDialogRequest request;
  request.Filters << ResStr(QX_CreateFilter);
  request.DefaultExt = QStringLiteral("accdb");
  // As with the existing file, cancelling drops a name chosen before.
  if (!QuarloDialogs().SaveFileName(request) || request.FileName.isEmpty()) {
    Lab_DBCreate->setText(NoDBFile);
    return;
  }
  Lab_DBCreate->setText(request.FileName);
  // The copy is made at once, not on OK, so the file already exists when FormCheck looks at the
  // label.
  try {
    if (!QFileInfo(templateFile).isFile()) throw EQuarloError::CreateResFmt(QX_AccessNoTemplate, {templateFile});
    CopyFileForced(templateFile, request.FileName);
  } catch (...) {
    // The label is reset before the error travels on; otherwise FormCheck would accept the path of
    // a database that was not created.
    Lab_DBCreate->setText(NoDBFile);
    throw;
  }
  Lab_DBCreate->setText(request.FileName);
}

void TFrmSelectAccessDB::Refuse(quint16 AMessage, QWidget* AFocus) {
  ShowMessageTextAt(ResStr(AMessage), ResStr(ResCaption), mtError, GetCenterPos());
  // The two database refusals pass null, since there is no edit to return to.
  if (AFocus) AFocus->setFocus();
}

bool TFrmSelectAccessDB::FormCheck() {
  // Only the label of the chosen mode counts; a file picked under the other option is ignored.
  if (RdB_DBSelect->isChecked() && Lab_DBSelect->text() == NoDBFile) {
    Refuse(QX_AccessNoDatabase, nullptr);
    return false;
  }
  if (!RdB_DBSelect->isChecked() && Lab_DBCreate->text() == NoDBFile) {
    Refuse(QX_AccessNoNewName, nullptr);
    return false;
  }
  // isHidden tells whether the panel itself was hidden by setVisible(false), whatever the state of
  // the window around it. Without the panel no table name is required.
  if (PNTable->isHidden()) return true;
  const QString table = Edt_Table->text();
  if (table.isEmpty()) {
    Refuse(QX_AccessNoTable, Edt_Table);
    return false;
  }
  // Tested before the general rule to give the more exact message: "my table" is told about the
  // blank, "my-table" that it is no SQL name.
  if (table.contains(u' ')) {
    Refuse(QX_AccessTableBlank, Edt_Table);
    return false;
  }
  // The table name stands in the export's statements: only an SQL name is taken.
  if (!IsValidSQLIdentifier(table)) {
    // Refuse takes only a message number, while this text has the rejected name inserted.
    ShowMessageTextAt(ResStrFmt(QX_AccessTableNotSQL, {table}), ResStr(ResCaption), mtError, GetCenterPos());
    Edt_Table->setFocus();
    return false;
  }
  return true;
}

void TFrmSelectAccessDB::BtnOKClick() {
  if (!FormCheck()) return;
  ResultName = RdB_DBSelect->isChecked() ? Lab_DBSelect->text() : Lab_DBCreate->text();
  // With the table panel the result reads like "sales.accdb|Orders"; without it, it is the file
  // name alone, with no "|".
  if (!PNTable->isHidden()) ResultName += u'|' + Edt_Table->text();
  accept();
}

bool ExecuteSelectAccessDBDialog(quint16 ACaptionID, bool AShowTable, QString& ADBAndTable) {
  TFrmSelectAccessDB dialog;
  dialog.ResCaption = ACaptionID;
  dialog.setWindowTitle(ResStr(ACaptionID));
  dialog.PNTable->setVisible(AShowTable);
  // "sales.accdb|Orders" gives the file "sales.accdb" and the table "Orders". Only the first "|"
  // separates; anything after it, further "|" included, goes into the table edit.
  const QString database = ADBAndTable.section(u'|', 0, 0);
  // The stored file appears under the existing-file option, even if it was created through this
  // dialog earlier.
  dialog.Lab_DBSelect->setText(database.isEmpty() ? dialog.NoDBFile : database);
  dialog.Edt_Table->setText(ADBAndTable.indexOf(u'|') < 0 ? QString() : ADBAndTable.section(u'|', 1));
  // With the table the height is 116 + 40 + 64 = 220 and the buttons start at 180; without it the
  // height is 156 and they move up to 116, closing the gap.
  int height = dialog.PNDB->height() + dialog.PNButtons->height();
  if (AShowTable) height += dialog.PNTable->height();
  dialog.PNButtons->move(0, height - dialog.PNButtons->height());
  dialog.resize(dialog.width(), height);
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  ADBAndTable = dialog.ResultName;
  return true;
}
