#pragma once
// The method forms that move measurement data types between installations through a zip
// archive: the export writes the chosen data types with the dictionaries, sign and symbol
// libraries and unit systems they use; the import merges chosen data types of such an
// archive into the system library.

#include <QTemporaryDir>
#include <memory>

#include "measurements/TG_MeasurementDescription.h"
#include "ui/Q3BForm.h"

class QLabel;
class TArchiveTargetRow;
class QPushButton;
class QTreeWidget;
class QWidget;

class TDTExport : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TDTExport(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void InitAfterShow() override;
  void SetHelpCtrlClassMode(bool) override {}
  int GetHelpID() override { return 8274; }

  // OK when a data type is ticked and the archive's folder exists; the open-folder button
  // when that folder exists.
  void SetState();
  QStringList CheckedDescriptors() const;
  // Writes the archive: the reduced description and registration, the used dictionaries,
  // the sign and symbol libraries of their standards (each once) and the used unit systems.
  void ButtonOKClick();

  QString m_SourceDesc;
  bool FInSetup = false;
  QString TracingCaption;
  qint32 MethodImage = -1;

  QLabel* TracingLabel;
  QLabel* lbl_Help;
  QLabel* LBArten;
  QTreeWidget* TV;
  // The archive file (a click on the help text asks for it too).
  TArchiveTargetRow* Target;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;
};

class TDTImport : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TDTImport(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  int GetHelpID() override { return 8271; }

  // Unpacks the chosen archive into a private folder and lists its data types, all ticked.
  // A damaged, cut or unreadable archive, or one without a description, leaves the list and
  // the folder of the archive before as they were and raises an EQuarloError naming the
  // archive (20684 with the cause below it); the click shows it.
  void Btn_SelectDirClick();
  void LoadArchive(const QString& AFileName);
  void SetState();
  QStringList CheckedDescriptors() const;
  // Merges the ticked data types into the system library and saves it.
  void ButtonOKClick();
  QString TempDir() const;

  QString m_FileName;
  std::unique_ptr<QTemporaryDir> m_TempDir;
  TQuarloPtr<TGClass_MeasurementDescription> m_MDesc;
  QString TracingCaption;
  qint32 MethodImage = -1;

  QLabel* TracingLabel;
  QLabel* LBHelp;
  QLabel* lbl_Top1;
  QLabel* lbl_FileOpen;
  QPushButton* Btn_SelectDir;
  QLabel* LBArten;
  QTreeWidget* TV;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;
};
