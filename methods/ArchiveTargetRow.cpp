/*
 * Builds the two archive rows into a form's layout and keeps the chosen path in FileName. The zip
 * button and clicks on watched labels both end in AskFileName, which stores a confirmed name and
 * then notifies the form through FChanged. Visibility of the folder button is refreshed
 * separately, through UpdateOpenFolder.
 */
#include "methods/ArchiveTargetRow.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloConnect.h"

// AForm becomes the QObject parent, so the row is destroyed with the form and must not outlive it.
TArchiveTargetRow::TArchiveTargetRow(QWidget* AForm, QBoxLayout* ALayout, QString ADefaultName,
                                     std::function<void()> AChanged)
    : QObject(AForm), FDefaultName(std::move(ADefaultName)), FChanged(std::move(AChanged)) {
  auto* file = new QHBoxLayout;
  file->addWidget(new QLabel(QStringLiteral("1)"), AForm));
  img_Zip = new QPushButton(QStringLiteral("ZIP"), AForm);
  file->addWidget(img_Zip);
  lbl_FileName = new QLabel(AForm);
  lbl_FileName->setCursor(Qt::PointingHandCursor);
  file->addWidget(lbl_FileName, 1);
  btn_OpenFolder = new QPushButton(AForm);
  btn_OpenFolder->setVisible(false);
  file->addWidget(btn_OpenFolder);
  ALayout->addLayout(file);
  pan_Password = new QWidget(AForm);
  auto* pw = new QHBoxLayout(pan_Password);
  pw->setContentsMargins(0, 0, 0, 0);
  pw->addWidget(new QLabel(QStringLiteral("2)"), pan_Password));
  lbl_Top2 = new QLabel(pan_Password);
  cbx_ZipPassword = new QCheckBox(pan_Password);
  tbx_ZipPassword = new QLineEdit(pan_Password);
  tbx_ZipPassword->setEchoMode(QLineEdit::Password);
  tbx_ZipPassword->setEnabled(false);
  pw->addWidget(lbl_Top2);
  pw->addWidget(cbx_ZipPassword);
  pw->addWidget(tbx_ZipPassword, 1);
  pan_Password->setVisible(false);
  ALayout->addWidget(pan_Password);
  AskOnClick(lbl_FileName);
  QuarloConnect(img_Zip, &QPushButton::clicked, this, [this] { AskFileName(); });
  QuarloConnect(btn_OpenFolder, &QPushButton::clicked, this, [this] { OpenFolder(); });
  QuarloConnect(cbx_ZipPassword, &QCheckBox::toggled, tbx_ZipPassword, &QWidget::setEnabled);
  QuarloConnect(tbx_ZipPassword, &QLineEdit::textChanged, this, [this](const QString& T) { Password = T; });
}

void TArchiveTargetRow::InitLanguageCaptions() {
  // The prompt is replaced only while no file is chosen, so a language change keeps a displayed
  // path.
  if (FileName.isEmpty()) lbl_FileName->setText(ResStr(8389));
  btn_OpenFolder->setText(ResStr(10451));
  lbl_Top2->setText(ResStr(2484) + u':');
  cbx_ZipPassword->setText(ResStr(5357));
}

void TArchiveTargetRow::Clear() {
  FileName.clear();
  Password.clear();
  lbl_FileName->setText(ResStr(8389));
  btn_OpenFolder->setVisible(false);
}

// Only the folder part is tested, so this can be true before the archive itself exists.
bool TArchiveTargetRow::FolderExists() const {
  return !FileName.isEmpty() && QFileInfo(ExtractFilePath(FileName)).isDir();
}

// AskFileName does not call this, so the form has to after a choice, for instance from its
// AChanged callback.
void TArchiveTargetRow::UpdateOpenFolder() const { btn_OpenFolder->setVisible(FolderExists()); }

void TArchiveTargetRow::AskFileName() {
  TFileDialogRequest request;
  request.Filters = {ResStr(2756)};
  request.FileName = FileName.isEmpty() ? FDefaultName : FileName;
  request.DefaultExt = QStringLiteral("zip");
  if (QuarloDialogs().SaveFileName(request) && !request.FileName.isEmpty()) {
    FileName = request.FileName;
    lbl_FileName->setText(FileName);
  }
  // Runs after a cancelled dialog too, with FileName unchanged, so the callback must cope with an
  // empty name.
  if (FChanged) FChanged();
}

void TArchiveTargetRow::OpenFolder() const { QuarloDialogs().OpenUrl(QUrl::fromLocalFile(ExtractFilePath(FileName))); }

// QLabel has no clicked signal, hence the event filter.
void TArchiveTargetRow::AskOnClick(QLabel* ALabel) { ALabel->installEventFilter(this); }

bool TArchiveTargetRow::eventFilter(QObject* Watched, QEvent* Event) {
  // The release of any mouse button counts. Returning true consumes the event, so the label itself
  // never handles it.
  if (qobject_cast<QLabel*>(Watched) && Event->type() == QEvent::MouseButtonRelease) {
    AskFileName();
    return true;
  }
  return QObject::eventFilter(Watched, Event);
}
