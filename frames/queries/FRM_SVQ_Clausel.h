#pragma once
// The frames of a layer-query clause and its children: the clause (name, searched field,
// codes, quantifiers, certainty marks), the position of the codes in the code tree (with a
// picture of a code tree and a marker for the chosen position), and the attribute and
// transition rules, which share one layout (the transition frame adds two check boxes).
// Every edit goes into the object and posts nothing; a name edit renames the tree node.
#include "frames/queries/LayerQueryFrameKit.h"

class QButtonGroup;
class QFrame;
class TGClass_Dictionary;
class TGClass_SVQ_Clausel;
class TGClass_SVQ_SearchDef;
class TQuarloCBDropDownList;
class TQuarloMemo;

class TGFRM_SVQ_Clausel : public TGFRM_SVQ_Frame {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_Clausel(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The dictionary of the clause's field; nullptr without layer query or dictionary.
  TGClass_Dictionary* ClauselDictionary() const;
  void Bt_DictClick();
  void Bt_DictWildClick();

  TGClass_SVQ_LayerQuery* ParentQuery = nullptr;
  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  TQuarloLabel* LBField;
  TQuarloCBDropDownList* CBField;
  TQuarloLabel* PN2;
  TQuarloMemo* EDCodes;
  TQuarloSpeedButton* Bt_Dict;
  TQuarloSpeedButton* Bt_DictWild;
  TQuarloLabel* PN4;
  TQuarloPanel* PN5;
  TQuarloEdit* EDQuant;
  TQuarloLabel* PN6;
  TQuarloPanel* PN7;
  TQuarloEdit* EDFZ;

 private:
  TGClass_SVQ_Clausel* Clausel() const;
};

class TGFRM_SVQ_ClauselTreePos : public TGFRM_SVQ_Frame {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_ClauselTreePos(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // Shows the marker of the position (0 any, 1 main level, 2 attributes) and hides the others.
  void UpdateMarkers(int APosition);

  TQuarloLabel* LBC;
  TLayerQueryOption* RB1;
  TLayerQueryOption* RB2;
  TLayerQueryOption* RB3;
  QWidget* PNPicture;
  TQuarloLabel* S_P3_IM1;
  QFrame* S_P3_P1SC1;
  QFrame* S_P3_P1SC2;
  QFrame* S_P3_P1SC3;
  TQuarloLabel* S_P3_Root;
  TQuarloLabel* S_P3_Att1;
  TQuarloLabel* S_P3_Att2;
};

// The shared layout of the attribute and the transition rule: a main rule of four options,
// the codes that must be present and the list of only-allowed or excluded codes.
class TGFRM_SVQ_ClauselRule : public TGFRM_SVQ_Frame {
  Q_OBJECT
 public:
  TGFRM_SVQ_ClauselRule(QWidget* AOwner, bool ATransition);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  // Enables the details as the chosen main rule (and, for transitions, the boxes) allow.
  void UpdateEnabling();
  TGClass_Dictionary* RuleDictionary() const;
  // The four dictionary buttons: the code search and the wildcard dialog for ED1 or ED4.
  void DictClick(QWidget* AEdit);
  void DictWildClick(QWidget* AEdit);

  TGClass_SVQ_Clausel* ParentClausel = nullptr;
  TGClass_SVQ_LayerQuery* ParentQuery = nullptr;
  TQuarloLabel* LBC;
  TLayerQueryOption* RB1;
  TLayerQueryOption* RB2;
  TLayerQueryOption* RB3;
  TLayerQueryOption* RB4;
  TQuarloCheckBox* CBAlTrans = nullptr;
  TQuarloLabel* LBUO = nullptr;
  TQuarloCheckBox* CBAlSeq = nullptr;
  TQuarloLabel* S_P3_LB3;
  TQuarloEdit* ED1;
  TQuarloSpeedButton* Bt_Dict1;
  TQuarloSpeedButton* Bt_DictWild1;
  TQuarloLabel* S_P3_LB5;
  TQuarloEdit* ED2;
  TQuarloLabel* S_P3_LB6;
  TQuarloEdit* ED3;
  TQuarloLabel* S_P3_LB4;
  TLayerQueryOption* S_P3_P4RB1;
  TLayerQueryOption* S_P3_P4RB2;
  TQuarloEdit* ED4;
  TQuarloSpeedButton* Bt_Dict2;
  TQuarloSpeedButton* Bt_DictWild2;
  TQuarloLabel* LB1;
  TQuarloEdit* ED5;
  TQuarloLabel* LB2;
  TQuarloEdit* ED6;

 protected:
  // The edited rule's parts: main rule (0..3), kind (0 only, 1 except), the two definitions.
  virtual int MainRule() const = 0;
  virtual void SetMainRule(int AValue) = 0;
  virtual int Kind() const = 0;
  virtual void SetKind(int AValue) = 0;
  virtual TGClass_SVQ_SearchDef* MustDef() const = 0;
  virtual TGClass_SVQ_SearchDef* ListDef() const = 0;
  bool FTransition;

 private:
  QList<QWidget*> Details() const;
};

class TGFRM_SVQ_ClauselAttributes : public TGFRM_SVQ_ClauselRule {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_ClauselAttributes(QWidget* AOwner);
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

 protected:
  int MainRule() const override;
  void SetMainRule(int AValue) override;
  int Kind() const override;
  void SetKind(int AValue) override;
  TGClass_SVQ_SearchDef* MustDef() const override;
  TGClass_SVQ_SearchDef* ListDef() const override;
};

class TGFRM_SVQ_ClauselTransition : public TGFRM_SVQ_ClauselRule {
  Q_OBJECT
 public:
  explicit TGFRM_SVQ_ClauselTransition(QWidget* AOwner);
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

 protected:
  int MainRule() const override;
  void SetMainRule(int AValue) override;
  int Kind() const override;
  void SetKind(int AValue) override;
  TGClass_SVQ_SearchDef* MustDef() const override;
  TGClass_SVQ_SearchDef* ListDef() const override;
};
