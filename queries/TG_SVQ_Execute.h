/*
 * Declares the selectable operations as five collections under TGClass_SVQ_Execute. An operation
 * stores IDs instead of objects; those of a generalisation are resolved to packets during the run,
 * and an ID without a packet is passed over. The kind of an operation is not stored but follows
 * from its collection, which is why three collection classes share one item class. Calculations
 * and geothermal settings have collections of their own.
 */
#pragma once
// The execution settings of a layer query: the operations a caller runs on a borehole's
// layer table, each selected by kind and identifier: classifications, generalisations,
// profile types, calculations and geothermal settings.

#include <QString>

#include "base/StringList.h"
#include "legacy/Quarlo.LayerQueryCodes.h"
#include "queries/TG_SVQ_Geothermic.h"

// OperationType returns just the first three values; calculations and geothermal settings are not
// TGClass_SVQ_Operation objects.
enum TSVQ_Operation : quint8 { qlqo_class, qlqo_general, qlqo_abfolge, qlqo_calculation, qlqo_geothermic };
// Filter for GetOperationList: qlcb_normal leaves out calculations based on
// qlc_MultiClassification, and qlcb_MultiClassifications keeps only those.
enum TSVQ_CalculationBasis : quint8 { qlcb_all, qlcb_normal, qlcb_MultiClassifications };

// The result of a run (TSVQ_ClassError) and the options of its rows stand in
// legacy/Quarlo.LayerQueryCodes.h.
inline bool SVQRunHasResults(TSVQ_ClassError AResult) { return AResult == qlqce_OK || AResult == qlqce_calc; }

// A set of TSVQ_CalculationOption: bit 1 << option.
using TSVQ_CalculationOptions = quint8;
// Option value 2 gives 1 << 2 = 4. The 8-bit set has room for option values 0 to 7; a value of 8
// would give 256, which the cast turns into 0.
constexpr TSVQ_CalculationOptions SVQOption(TSVQ_CalculationOption AOption) {
  return TSVQ_CalculationOptions(1u << AOption);
}

// A classification, generalisation or profile type: which one follows from its collection.
class TGClass_SVQ_Operation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Operation, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, OperationID), (String, 2, OperationName), (Child, 3, IDs, TGClass_IDList))
 public:
  // The answer is right only once the operation stands in its collection. The run-time
  // classification made from a generalisation is created as a root and so counts as qlqo_class.
  TSVQ_Operation OperationType() const;
  // The list holds the single ID 0: all items of the kind.
  bool OperationID0() const;

  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  void AfterAddCollectionItem() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_SVQ_Operation() = default;
};

// BasisID and GeneralID use 0 for not set. With the default basis qlc_layer, a calculation needs a
// name, a BasisID and an Expression to be valid.
class TGClass_SVQ_Calculation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Calculation, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, CalculationID),
                    (String, 2, CalculationName),
                    (Enum, 3, CalculationBasis, TSVQ_CalcBasis, qlc_layer),
                    (Word16, 4, BasisID),
                    (Word16, 5, GeneralID),
                    (String, 6, Expression),
                    (Child, 7, MultiClassification, TGClass_IDList))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 46; }
  void AfterAddCollectionItem() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_SVQ_Calculation() = default;
};

// "name [id]" per operation of AOperations, in collection order.
void SVQOperationList(const TG_Quarlo* AOperations, TStrings& List);

// Separate classes are needed because the kind of an operation is read from the class of its
// collection. ExtraDecl may be empty; a comma in it must stand inside parentheses, as in a
// parameter list, or the preprocessor splits the argument. SVQ_OPERATIONS_IMPL supplies the bodies
// of the common overrides.
#define SVQ_OPERATIONS_CLASS(Name, Image, ExtraDecl)                                      \
  class Name : public TG_Quarlo {                                                          \
    QUARLO_CLASS(Name, TG_Quarlo)                                                          \
    QUARLO_PROPERTIES((Items, TGClass_SVQ_Operation, 9))                                   \
   public:                                                                                 \
    void GetOperationList(TStrings& List) const { SVQOperationList(this, List); }          \
    QString GetUserClassName() override;                                                   \
    qint32 GetImageIndex() override { return Image; }                                      \
    void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;           \
    ExtraDecl                                                                              \
   protected:                                                                              \
    Name() = default;                                                                      \
  };

// The image numbers equal those that TGClass_SVQ_Operation::GetImageIndex returns for the items,
// so a change has to go into both to keep them alike.
SVQ_OPERATIONS_CLASS(TGClass_SVQ_Classifications, 329, )
SVQ_OPERATIONS_CLASS(TGClass_SVQ_Generalisations, 327,
                     bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;)
SVQ_OPERATIONS_CLASS(TGClass_SVQ_ProfileTypes, 252, )
#undef SVQ_OPERATIONS_CLASS

class TGClass_SVQ_Calculations : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Calculations, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SVQ_Calculation, 9))
 public:
  // Adds to List without clearing it, so entries from several collections can be gathered in one
  // list.
  void GetOperationList(TStrings& List, TSVQ_CalculationBasis CalculationBasis) const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 46; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_SVQ_Calculations() = default;
};

class TGClass_SVQ_Execute : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Execute, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Classifications, TGClass_SVQ_Classifications, 1),
                    (Child, 2, Generalisations, TGClass_SVQ_Generalisations, 2),
                    (Child, 3, ProfileTypes, TGClass_SVQ_ProfileTypes, 3),
                    (Child, 4, Calculations, TGClass_SVQ_Calculations, 4),
                    (Child, 5, Geothermics, TGClass_SVQ_Geothermics, 5))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 189; }

 protected:
  TGClass_SVQ_Execute() = default;
};
