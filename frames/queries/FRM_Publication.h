#pragma once
// The frames of a user publication: its elements (save data, export ground descriptions,
// close the database, unpack data sequences), the publication itself (method name, symbol,
// hint), its configuration (the node classes it is offered on, its database conditions) and
// the explanation of a pre-selection. None of them posts a change code: each writes into its
// object only.
#include <QString>
#include <vector>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TGClass_LocalizeStrings;
class TGClass_UGL_Conf_DescriptionType;
class TQuarloButtonEdit;
class TQuarloCBDropDownList;
class TQuarloCheckBox;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloImage;
class TQuarloMemo;
class TQuarloSpinEdit;

// Messages of the publication frames.
inline constexpr quint16 QX_PublicationSymbolSize = 2271;  // "Choose a method symbol of the size 48x48 px"
inline constexpr quint16 QX_PublicationLoadSymbol = 2256;  // "Load symbol"
// The side of a method symbol in pixels.
inline constexpr int PublicationSymbolSide = 48;

struct TEnumerationPropertyItem;
// The column-heading choices of an export, in the order the lists show them.
const std::vector<TEnumerationPropertyItem>& ExportHeaderTypeItems();

// The size a PNG file states in its header, read without decoding the picture; an invalid
// size when the file is no readable PNG.
QSize PublicationSymbolFileSize(const QString& AFileName);

class TGFRM_PublicationElementSaveData : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationElementSaveData(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void EDNameChange();
  void CBFormatChange();
  void CBHeaderTypeChange();
  void EDFileNameChange();
  void CBFileNameEnhChange();
  void EDExcelWSNameChange();
  void EDWSIndexChange();
  void CBExcelAppendClick();
  void EDFileNameButtonClick();
  void EDExcelWSNameButtonClick();

  TQuarloGroupBox* GB_Name;
  TQuarloEdit* EDName;
  TQuarloGroupBox* GB_Format;
  TQuarloCBDropDownList* CBFormat;
  TQuarloGroupBox* GB_Header;
  TQuarloCBDropDownList* CBHeaderType;
  TQuarloGroupBox* GB_FileName;
  TQuarloLabel* LBFileName;
  TQuarloButtonEdit* EDFileName;
  TQuarloLabel* LBFileNameEnh;
  TQuarloCBDropDownList* CBFileNameEnh;
  TQuarloGroupBox* GB_Excel;
  TQuarloLabel* LBExcelWSName;
  TQuarloButtonEdit* EDExcelWSName;
  TQuarloLabel* LBWSIndex;
  TQuarloSpinEdit* EDWSIndex;
  TQuarloCheckBox* CBExcelAppend;

 private:
  void UpdateFileNameEnhancement();
};

class TGFRM_PublicationElementExportGroundDesc : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationElementExportGroundDesc(QWidget* AOwner);
  void SetupEdits() override;
  void ddl_DescriptionTypesChange();

  TQuarloCaptionPanel* PNHint = nullptr;
  TQuarloLabel* lbl_DescriptionType = nullptr;
  TQuarloCBDropDownList* ddl_DescriptionTypes = nullptr;

 protected:
  // Stretched over the edit area: the hint spans the width, the list stands below it.
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void LayoutToWidth();

  // The description type of each list item in list order; nullptr for "First borehole log".
  std::vector<TGClass_UGL_Conf_DescriptionType*> FTypes;
};

// The base of the two frames that only explain their element.
class TGFRM_PublicationElementHint : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  TGFRM_PublicationElementHint(QWidget* AOwner, quint16 AFirst, quint16 ASecond, bool AFitOnResize);
  TQuarloCaptionPanel* PNHint;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  bool FFitOnResize;
};

class TGFRM_PublicationElementCloseDatabase : public TGFRM_PublicationElementHint {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationElementCloseDatabase(QWidget* AOwner);
};

class TGFRM_PublicationElementUnzipDataSequences : public TGFRM_PublicationElementHint {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationElementUnzipDataSequences(QWidget* AOwner);
};

class TGFRM_Publication : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_Publication(QWidget* AOwner);
  void SetupEdits() override;
  void EDQOMNameChange();
  void EDQOMNameButtonClick();
  void BTLoadSymbolClick();
  void BTRemSymbolClick();
  void MemoHintChange();
  void BTHintLocalizeClick();
  // Takes the PNG file as the symbol when it is 48 x 48 pixels; else the box 2271 and the
  // stored symbol stays. The size is read from the header before anything is decoded.
  bool LoadSymbolFile(const QString& AFileName);

  TQuarloLabel* LBQOMName;
  TQuarloButtonEdit* EDQOMName;
  TQuarloLabel* LBQOMSymbol;
  TQuarloPanel* PNSymbol;
  TQuarloImage* MethodImage;
  TQuarloButton* BTLoadSymbol;
  TQuarloButton* BTRemSymbol;
  TQuarloLabel* LBHint;
  TQuarloMemo* MemoHint;
  TQuarloButton* BTHintLocalize;

 private:
  void ShowSymbol();
};

class TGFRM_PublicationConfig : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationConfig(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void ClassBoxClick(TQuarloCheckBox* ABox);
  void MemoConditionsChange();

  TQuarloPanel* PNQOMClasses;
  TQuarloLabel* LBQOMClasses;
  TQuarloCheckBox* CBDatabase;
  TQuarloCheckBox* CBProject;
  TQuarloCheckBox* CBObjectQuery;
  TQuarloCheckBox* CBObject;
  TQuarloCheckBox* CBMespointQuery;
  TQuarloCheckBox* CBMesPoint;
  TQuarloPanel* PNConditions;
  TQuarloLabel* LBConditions;
  TQuarloMemo* MemoConditions;
  // The six boxes in their order and the node class each stands for.
  std::vector<std::pair<TQuarloCheckBox*, quint32>> ClassBoxes;
};

class TGFRM_PreSelection : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PreSelection(QWidget* AOwner);
  TQuarloLabel* LBHint;
};
