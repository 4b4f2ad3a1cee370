#pragma once
// The method form that creates a new object in a project: in normal mode of a type the user
// picks, in the project of the selected node, optionally linked to an investigation; in
// digitise mode at a position, with a name, project, type and general-data values a caller
// hands over as start parameters (ini text).

#include <QStringList>
#include <functional>
#include <optional>

#include "config/TG_QuarloConfigSections.h"
#include "objectmodel/TG_OBJ.h"
#include "ui/Q3BForm.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;
class TGClass_Database;
class TGClass_DatabaseProject;
class TGClass_DBData_Object;
class TQOMDB_Database;
class TQOMDB_Object;
class TQOMDB_ObjectQuery;

// The start parameters of digitise mode.
class TDigitizeData {
 public:
  double DigXM = 0;
  double DigYM = 0;
  QString DigPRJID;
  QString DigName;
  QString ObjectTypeDescriptor;
  QStringList FieldValues;
  QString Invid;
  QString AuskunftKennung;
  QString Typ;
  std::function<void(QObject*)> OnDigitizeReady;
};

// The object type of the information-request numbering (a customer's configuration value;
// empty: none).
QString& InfoRequestObjectType();
// The structure descriptor of its register table (a configuration value; the numbering
// applies only when the database's definitions hold it).
QString& InfoRequestRegisterStructure();
// The customer switch of the core configuration under which a single creatable object type
// is created at once, without the form (a customer's configuration value; none: never).
std::optional<TCustomerSwitch>& SingleTypeCreateSwitch();
// The decimals of the digitised position when the type's primary input mask gives none.
inline constexpr int DigitizeDefaultDecimals = 10;
// The first year of the information-request year list; the list ends at the clock's year.
inline constexpr int InfoRequestFirstYear = 1990;

// The general-data lines of a digitise request that may be written: "NAME=value" lines of
// fields of the type's general data that are neither key nor read-only (never PRJ_ID, LOCID,
// INVID or LOCTYPE); every other line is left out.
QStringList WritableGeneralDataLines(const QString& AObjectType, const QStringList& ALines);

class TMethLocationCreate : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethLocationCreate(QWidget* AOwner = nullptr);
  ~TMethLocationCreate() override;

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  void DoneMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  // A string property with ini text: section Params (ApplyFieldValues, XCOORD, YCOORD, PRJID,
  // Name, ObjectType) and section FieldValues.
  void AssignStartParams(void* Params) override;
  // The same from the ini text itself; a malformed coordinate raises the conversion error.
  void AssignStartParamsText(const QString& AIniText);
  bool ExecuteWithoutShow() override;
  void ExecuteModalOK(bool& TreeFocus) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 143; }

  void DescViewSelectItem();
  // Creates the object of the selected type; true when one was created (the form then
  // closes with OK).
  bool ButtonOKClick();
  void CBD_YearChange();
  // A click in the project list: the selected project's id becomes the destination, and an
  // information request gets its name again.
  void PrjViewClickAuskunft();
  // The information-request numbering: the name, "Typ" and the FieldValues entries JAHR,
  // LFD_NR, (TK4, TK4_LFD), SHORTNAME and PRJ_ID; false when it does not apply.
  bool GenerateInfoRequestName();
  // The selected type's descriptor; empty without a selection.
  QString SelectedDescriptor() const;
  bool SelectDescriptor(const QString& ADescriptor);
  // The digitise-mode start parameters as the ini text gives them.
  TDigitizeData* DigitizeData() const { return FDigitizeData.get(); }

  TQOMDB_Database* DBNode = nullptr;
  TGClass_DatabaseProject* PrjObj = nullptr;
  TGClass_Database* Database = nullptr;
  qint32 CreatedLocID = -1;
  QString UsedPrjID;
  TQOMDB_ObjectQuery* FQueryNode = nullptr;
  TQOMDB_Object* NewObjectNode = nullptr;
  bool EGISDigitize = false;
  qint32 MethodImage = -1;
  // The form's head: its icon beside the title over the type list and the help text; the
  // measurement programmes' icon and title.
  QLabel* MethodIcon;
  QLabel* TracingCaption1;
  QLabel* MethodIcon2;
  QLabel* TracingCaption2;

  QLabel* LBHelp;
  QWidget* PNTypes;
  QGroupBox* GBArten;
  QTreeWidget* DescView;
  QWidget* PNMesProg;
  QCheckBox* CBMessProg;
  QLabel* LBMPE;
  QWidget* PNDigitize;
  QWidget* PNDestination;
  QGroupBox* GBDest;
  QTreeWidget* PrjView;
  QWidget* PNInfo;
  QLabel* LBDestInfo;
  QGroupBox* GBObject;
  QLabel* LBName;
  QLineEdit* EDName;
  QDoubleSpinBox* Spin_X;
  QDoubleSpinBox* Spin_Y;
  QComboBox* CBD_Year;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 private:
  bool IsInfoRequest() const;
  void FillTypeList();
  void FillYearList();
  void ShowDestination(const QString& APrjID);
  void AfterCreation();
  std::unique_ptr<TDigitizeData> FDigitizeData;
  std::unique_ptr<TGClass_DBData_Object, TG_ObjectDeleter> FDBData_Object;
};
