#pragma once
// The method form that creates a project in a project database (on a database node) or edits
// the master data of a project (on a project node). The standard face asks for id, name,
// alias and author; the extended face of the extended project manager asks for project and
// report number, author, title, position, client, contractor and LTP standard.

#include <QString>
#include <QStringList>

#include "ui/Q3BForm.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TQuarloCxMaskEdit;
class TGClass_DatabaseProject;
class TGClass_Dictionary;
class TQOMDB_Database;
class TQOMDB_Project;

class TGClass_ProjectParams;

enum TMethProjectEditMode : quint8 { mpem_Create = 0, mpem_Update = 1 };

// The dictionary lists of the extended project face, shared by the forms that show it.
namespace ProjectDictionaryLists {
// The default long texts of a dictionary's codes, in code order.
QStringList DefaultLongs(const TGClass_Dictionary* ADictionary);
bool HasCodes(const TGClass_Dictionary* ADictionary);
// The code of a long text; empty when none or without a dictionary.
QString CodeOf(const TGClass_Dictionary* ADictionary, const QString& ALong);
// Selects the long text of a code (nothing selected when the list lacks it).
void ShowLong(QComboBox* ABox, const TGClass_Dictionary* ADictionary, const QString& ACode);
// The project's enhanced entry at that index; empty beyond the list.
QString Entry(const TGClass_ProjectParams* AParams, qsizetype AIndex);
// Fills the list with the default long texts of the registered dictionary ADescriptor,
// nothing selected; the list is enabled only when the dictionary has codes. ADictionary is
// set to the dictionary (nullptr when none is registered).
void FillDictionaryList(const char* ADescriptor, QComboBox* ABox, TGClass_Dictionary*& ADictionary);
// A row of the extended face in AForm: its label and a line edit of at most AMaxLength
// characters, both made in AParent.
void AddTextRow(QFormLayout* AForm, QWidget* AParent, QLabel*& ALabel, QLineEdit*& AEdit, int AMaxLength);
// A row of the extended face in AForm: its label and a list, both made in AParent.
void AddListRow(QFormLayout* AForm, QWidget* AParent, QLabel*& ALabel, QComboBox*& ABox);
}  // namespace ProjectDictionaryLists

class TMethProjectCreate : public TQuarloMethodForm {
  Q_OBJECT
 public:
  explicit TMethProjectCreate(QWidget* AOwner = nullptr);

  void InitLanguageCaptions() override;
  void InitMethodForm() override;
  bool LoadQOMClass(void* Node) override;
  void SetHelpCtrlClassMode(bool) override;
  int GetHelpID() override { return 69; }

  // The extended face is in use (the database runs the extended project manager).
  bool Extended() const;
  void FillProjectControls();
  bool ProjectDetailsChanged(const QString& AName, const QString& AAuthor, const QString& AAlias,
                             const QStringList& AEnhanced) const;
  void UpdateClientEditEnabled();
  void ButtonOKClick();
  void CBUserPrjIDClick();
  void EDF_BB_ClientChange();

  TMethProjectEditMode MethodMode = mpem_Create;
  TQOMDB_Database* QOMDB_Database = nullptr;
  TQOMDB_Project* QOMDB_Project = nullptr;
  TGClass_DatabaseProject* DatabaseProject = nullptr;
  TGClass_Dictionary* GeoPosDictionary = nullptr;
  TGClass_Dictionary* RQZZClientDic = nullptr;
  TGClass_Dictionary* RQZZContractorDic = nullptr;
  TGClass_Dictionary* RQZZLTPDic = nullptr;
  qint32 MethodImage = -1;
  // Sets the method image and paints it as the form's icon.
  void SetMethodImage(qint32 AImage);

  // The head: the method's icon beside the tracing caption and the help text.
  QLabel* MethodIcon;
  QLabel* TracingCaption;
  QGroupBox* GBDefault;
  QGroupBox* GBBrask;
  QLabel* LBHelp;
  QLabel* LBD_ID;
  QLineEdit* EDD_ID;
  QCheckBox* CBUserPrjID;
  QLabel* LBD_Name;
  QLineEdit* EDD_Name;
  QLabel* LBD_Alias;
  TQuarloCxMaskEdit* EDD_Alias;
  QLabel* LBD_Autor;
  QLineEdit* EDD_Autor;
  QLabel* LBF_Name;
  QLineEdit* EDF_Name;
  QLabel* LBF_Report;
  QLineEdit* EDF_Report;
  QLabel* LBF_Autor;
  QLineEdit* EDF_Autor;
  QLabel* LBF_Title;
  QLineEdit* EDF_Title;
  QLineEdit* EDF_Client;
  QLabel* LBF_GeoPos;
  QComboBox* EDF_GeoPos;
  QLabel* LBF_BB_Client;
  QComboBox* EDF_BB_Client;
  QLabel* LBF_BB_Contr;
  QComboBox* EDF_BB_Contr;
  QLabel* LBF_BB_LTP;
  QComboBox* EDF_BB_LTP;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  QString AliasFormat() const;
};
