#pragma once
// The frames of a ground-description standard and its parts: the standard (identifier,
// name, the dictionaries of interbedding and unit symbols, the dictionary language), a
// property (identifier, name per language, dictionary, separators), a property link of a
// ground type (identifier, visible and required in main and sub layers) and a ground type
// (identifier, name per language, code, text macro). Every edit is written at once and
// posts nothing. The standard and the property frames create an empty dictionary file
// "<descriptor>.QSD" in the system library folder; the descriptor must be an eight-character
// code (letters A-Z and digits) before any path is formed.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TGClass_LocalizeStrings;
class TQuarloButtonEdit;
class TQuarloCBDropDownList;
class TQuarloEdit;
class TQuarloSpinEdit;

// The dictionary file of a descriptor in the system library folder: the descriptor upper-
// cased must be an eight-character code, else message 4169 is raised.
QString UGLDictionaryFileName(const QString& ADescriptor);
// Creates the empty dictionary of the descriptor (kind 1 for a standard's own dictionaries,
// 2 for a property's), asking before an existing file is replaced; shows 5854 when done.
// False when nothing was written.
bool UGLCreateDictionaryFile(int AKind, const QString& ADescriptor, const QString& AName, const QString& ADelimiters,
                             qint32 ALanguage, QPoint AMessagePos);

// The base of the four frames: the identifier's spin edit EDGUID (0 to 100).
class TGFRM_UGL_ConfBase : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_UGL_ConfBase(QWidget* AOwner, const QString& AIDCaption, int AHeight);
  void SetupEdits() override;
  void EDGUIDChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBID;
  TQuarloSpinEdit* EDGUID;

 protected:
  // The identifier's property is number 1 in every edited class.
  static constexpr int kIDProperty = 1;
  // The name edit's three-dots button: the translations of Strings.
  void EditNameTranslations(TQuarloButtonEdit* AEdit, TGClass_LocalizeStrings* AStrings);
};

class TGFRM_UGL_Conf_Standard : public TGFRM_UGL_ConfBase {
  Q_OBJECT
 public:
  explicit TGFRM_UGL_Conf_Standard(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void EDNameChange();
  void EDDictIBChange();
  void EDDictUSChange();
  void ddl_LanguageChange();
  void BTCreateIBClick();
  void BTCreateUSClick();

  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  TQuarloLabel* LBDictIB;
  TQuarloEdit* EDDictIB;
  TQuarloButton* BTCreateIB;
  TQuarloLabel* LBDictUS;
  TQuarloEdit* EDDictUS;
  TQuarloButton* BTCreateUS;
  TQuarloLabel* lbl_DictLanguage;
  TQuarloCBDropDownList* ddl_Language;

 private:
  void CreateDictionary(const QString& ADescriptor);
};

class TGFRM_UGL_Conf_Property : public TGFRM_UGL_ConfBase {
  Q_OBJECT
 public:
  explicit TGFRM_UGL_Conf_Property(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void EDNameChange();
  void EDNameButtonClick();
  void EDDictionaryChange();
  void EDDelisChange();
  void BTCreateClick();

  TQuarloLabel* LBName;
  TQuarloButtonEdit* EDName;
  TQuarloLabel* LB2;
  TQuarloEdit* EDDictionary;
  TQuarloLabel* LBDelis;
  TQuarloEdit* EDDelis;
  TQuarloButton* BTCreate;
};

class TGFRM_UGL_Conf_PropertyLink : public TGFRM_UGL_ConfBase {
  Q_OBJECT
 public:
  explicit TGFRM_UGL_Conf_PropertyLink(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void CheckClick(int AProperty, TQuarloCheckBox* ABox);

  TQuarloCheckBox* CBMainVis;
  TQuarloCheckBox* CBMainReq;
  TQuarloCheckBox* CBSubVis;
  TQuarloCheckBox* CBSubReq;
};

class TGFRM_UGL_Conf_GroundType : public TGFRM_UGL_ConfBase {
  Q_OBJECT
 public:
  explicit TGFRM_UGL_Conf_GroundType(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void EDNameChange();
  void EDNameButtonClick();
  void EDCodeChange();
  void EDMacroChange();

  TQuarloLabel* LBName;
  TQuarloButtonEdit* EDName;
  TQuarloLabel* LBCode;
  TQuarloEdit* EDCode;
  TQuarloLabel* LBMacro;
  TQuarloEdit* EDMacro;
};
