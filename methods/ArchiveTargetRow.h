#pragma once
// The archive part the export forms share: the row "1)" with the zip button that asks for
// the archive file, the file name (a click on it, or on the extra labels given, asks too)
// and the button that opens the file's folder once that folder exists; and the password
// row below it, which stays hidden: the archives are written without a password.

#include <QObject>
#include <QString>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TArchiveTargetRow : public QObject {
 public:
  // Adds both rows to ALayout. ADefaultName is the name the file dialog offers first;
  // AChanged runs after every file choice.
  TArchiveTargetRow(QWidget* AForm, QBoxLayout* ALayout, QString ADefaultName, std::function<void()> AChanged);

  void InitLanguageCaptions();
  // No file chosen: the label asks for one.
  void Clear();
  // Whether a file is chosen and its folder exists; the open-folder button shows then.
  bool FolderExists() const;
  void UpdateOpenFolder() const;
  // Asks for the zip file; a confirmed name becomes FileName. AChanged follows.
  void AskFileName();
  void OpenFolder() const;
  // A click on ALabel asks for the file as well.
  void AskOnClick(QLabel* ALabel);

  QString FileName;
  QString Password;

  QPushButton* img_Zip;
  QLabel* lbl_FileName;
  QPushButton* btn_OpenFolder;
  QWidget* pan_Password;
  QLabel* lbl_Top2;
  QCheckBox* cbx_ZipPassword;
  QLineEdit* tbx_ZipPassword;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QString FDefaultName;
  std::function<void()> FChanged;
};
