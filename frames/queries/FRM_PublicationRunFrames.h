#pragma once
// The frames that a publication method shows in "Publish and export" before its
// run:
// - the run frame of a user publication: the values of the publication's own
// parameters,
//   then, for each active element whose options key (GetExecuteOptionsClass)
//   has a frame in the registry, that frame over the element;
// - the value of one parameter (the parameter-value key), and the run options
// of a save-data
//   element (its options key): the format, the headings and the file the user
//   chooses;
// - the built-in exports' settings: the AGS export (target file, configuration,
// description
//   type, one file per object), the ground-description export (the description
//   type), the transfer of data (target folder, password, the configuration),
//   the database report (the template, the document to write).
// A change of any of them tells the host, so its run button follows the method.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class QGridLayout;
class QLineEdit;
class QVBoxLayout;
class TGClass_Database;
class TQuarloButtonEdit;
class TQuarloCBDropDownList;
class TQuarloCheckBox;
class TQuarloEdit;
class TQuarloGroupBox;

// Messages of the system's own for the run frames.
inline constexpr quint16 QX_AGSConfigFilter = 31861;  // "AGS export configuration (*.aed)|*.aed"
inline constexpr quint16 QX_AGSFileFilter = 31862;    // "AGS file (*.ags)|*.ags"
inline constexpr quint16 QX_ODTFilter = 31863;        // "Text document (*.odt)|*.odt"
inline constexpr quint16 QX_TargetFile = 31864;       // "Target file"
inline constexpr quint16 QX_ReportTemplate = 31865;   // "Report template"
inline constexpr quint16 QX_ReportInputValues = 32060;  // "Input values of the template"
inline constexpr quint16 QX_ReportUnreadable = 32061;   // "The template cannot be read: %s"
inline constexpr quint16 QX_IncludeConfig = 31866;    // "Add the configuration (needs a password)"
inline constexpr quint16 QX_ReplaceMacros = 31867;    // "Replace the macros in the document"
inline constexpr quint16 QX_AGSStemHint = 31868;      // "With individual files the name is the stem: ..."

// The description types of the ground-description structure ADescriptor, as the
// lists show them: "First borehole log" (no macro) first, then every type of
// the structure's coding standard sorted by its text; each with its data-source
// macro.
std::vector<std::pair<QString, QString>> GroundDescriptionTypeChoices(const QString& ADescriptor);
// The ground-description source of a description-type macro: the database's
// ground-description structure descriptor, with ":" and the macro when there is
// one.
QString GroundDescriptionSource(TGClass_Database* ADatabase, const QString& AMacro);

// The base of the run frames: the frame panel follows the frame's size.
class TGFRM_PublicationRunFrame : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  using TQ3PropertyFrame::TQ3PropertyFrame;

 protected:
  void resizeEvent(QResizeEvent* Event) override;
};

class TGFRM_SQLParamValue : public TGFRM_PublicationRunFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SQLParamValue(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloLabel* LBParam;
  TQuarloEdit* EDValue;            // a parameter without a list of values
  TQuarloCBDropDownList* CBValue;  // a parameter with its list of values

 private:
  QStringList FValues;  // the list's values in its order
};

class TGFRM_PublicationElementSaveData_Options : public TGFRM_PublicationRunFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationElementSaveData_Options(QWidget* AOwner);
  void SetupEdits() override;
  void ChooseFile();

  TQuarloGroupBox* GBElement;
  TQuarloLabel* LBFormat;
  TQuarloCBDropDownList* CBFormat;
  TQuarloLabel* LBHeader;
  TQuarloCBDropDownList* CBHeader;
  TQuarloLabel* LBFile;
  TQuarloButtonEdit* EDFile;
};

class TGFRM_PublicationMethodUserConfig : public TGFRM_PublicationRunFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationMethodUserConfig(QWidget* AOwner);
  ~TGFRM_PublicationMethodUserConfig() override;
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  // The values of every parameter definition the run collects.
  bool FrameIsValid(bool ShowErrorMessage) override;

  TQuarloLabel* LBHint;
  TQuarloGroupBox* GBParams;
  // The sub-frames in their order: the parameters, then the elements' options.
  std::vector<QPointer<TQ3PropertyFrame>> FSubFrames;

 private:
  void FreeSubFrames();
  QVBoxLayout* FParams = nullptr;
  QVBoxLayout* FElements = nullptr;
};

class TGFRM_PublicationMethodExportAGS : public TGFRM_PublicationRunFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationMethodExportAGS(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloLabel* LBHint;
  TQuarloLabel* LBFile;
  TQuarloButtonEdit* EDFile;
  TQuarloCheckBox* CBSingleFiles;
  TQuarloLabel* LBConfig;
  TQuarloButtonEdit* EDConfig;
  TQuarloLabel* LBType;
  TQuarloCBDropDownList* CBType;

 private:
  void TypeChange();
  std::vector<QString> FMacros;
};

class TGFRM_PublicationMethodExportGroundDescriptions : public TGFRM_PublicationRunFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationMethodExportGroundDescriptions(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloLabel* LBHint;
  TQuarloLabel* LBType;
  TQuarloCBDropDownList* CBType;

 private:
  void TypeChange();
  std::vector<QString> FMacros;
};

class TGFRM_PublicationMethodSendData : public TGFRM_PublicationRunFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationMethodSendData(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloLabel* LBHint;
  TQuarloLabel* LBFolder;
  TQuarloButtonEdit* EDFolder;
  TQuarloLabel* LBPassword;
  TQuarloEdit* EDPassword;
  TQuarloCheckBox* CBConfig;
};

class TGFRM_PublicationMethodCreateDatabaseReport : public TGFRM_PublicationRunFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationMethodCreateDatabaseReport(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloLabel* LBHint;
  TQuarloLabel* LBTemplate;
  TQuarloButtonEdit* EDTemplate;
  TQuarloLabel* LBTarget;
  TQuarloButtonEdit* EDTarget;
  TQuarloCheckBox* CBReplace;
  // The template's own input values, one edit each, asked before the run; the label tells
  // when the template cannot be read.
  TQuarloLabel* LBValues;
  QWidget* BXValues;
  QList<TQuarloEdit*> EDValues;

 private:
  // Opens the chosen template and shows an edit for each of its input values.
  void FillValues();
};

void RegisterPublicationRunFrames(TQuarloFrameClasses& Registry);
