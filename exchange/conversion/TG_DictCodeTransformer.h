#pragma once
// Dictionary code transformers: the field-to-field code maps of one destination table. A
// transformer holds dictionaries, each mapping the codes of one input field to one output
// field as an ordered list of code pairs; the object converter looks mappings up here.
//
// Code-list text: one line per pair, fields separated by ";" without quoting: input code
// (trimmed on reading), output code, alternative field, "1"/"0" for the description tag
// (read only when the alternative field is not empty). A missing field reads as empty.
//
// Matching of codes is case-sensitive; the look-ups by field, table and transformer name
// ignore case.

#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"

class TGClass_DictCodeTransformItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictCodeTransformItem, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, InputCode),
                    (String, 2, OutputCode),
                    (String, 3, AlternativField),
                    (Bool, 4, UseDescriptionTag))
 public:
  // InputCode + " --> " + OutputCode; message 1778 when the input code is empty.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_DictCodeTransformItem() = default;
};

class TGClass_DictCodeTransformItems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictCodeTransformItems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DictCodeTransformItem, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  // Appends one pair per line, in order; the existing pairs stay. An empty line adds a pair
  // with empty codes.
  void AddFromCsv(const QStringList& ACsvList);
  // Clears the list and writes one line per pair.
  void SetToCsv(QStringList& ACsvList) const;
  TGClass_DictCodeTransformItem* AddPair(const QString& AInputCode, const QString& AOutputCode);

 protected:
  TGClass_DictCodeTransformItems() = default;
};

class TGClass_DictCodeTransformDictionary : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictCodeTransformDictionary, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, InputFieldName),
                    (String, 2, OutputFieldName),
                    (Child, 3, DictCodeTransformItems, TGClass_DictCodeTransformItems, 1),
                    (String, 4, InputTableName),
                    (Bool, 5, NeedDestEmpty),
                    (String, 6, DefaultValue),
                    (String, 7, Remarks),
                    (Bool, 8, AppendContent),
                    (String, 9, LinkedAction))
 public:
  // The input field name; message 5832 when it is empty.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 64; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

  TGClass_DictCodeTransformItems* Items() const { return DictCodeTransformItems(); }
  // The output code of the first pair whose input equals ACode exactly; empty when none.
  QString ConvertCode(const QString& ACode) const;
  // ACode with every occurrence of the first listed input code it contains replaced by that
  // pair's output (later pairs not applied); ACode unchanged when no input occurs in it.
  QString ConvertCodeParts(const QString& ACode) const;
  void GetLists(QStringList& ASrcList, QStringList& ADstList) const;
  void AddSimpleTransformItem(const QString& AInputCode, const QString& AOutputCode);

 protected:
  TGClass_DictCodeTransformDictionary() = default;
};

class TGClass_DictCodeTransformDictionaries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictCodeTransformDictionaries, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DictCodeTransformDictionary, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 71; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  // A dictionary's InputTableName equals ADestination exactly.
  bool HasDestination(const QString& ADestination) const;
  // The input field names of the dictionaries whose InputTableName equals ADestination,
  // ignoring case, in order (the list is cleared first).
  void DestinationSrcFieldList(const QString& ADestination, QStringList& AFieldList) const;
  // For every input field written table + "." + field: table + "|" + InputTableName, once.
  void GetSourceTabList(QStringList& ASrcTabList) const;
  TGClass_DictCodeTransformDictionary* AddDictionary(const QString& AInputField, const QString& AOutputField,
                                                     const QString& AInputTable);

 protected:
  TGClass_DictCodeTransformDictionaries() = default;
};

// Selects the transformer's frame for transformers inside a TGClass_DictCodeTransformers
// collection; no members, not stored.
class TGFrame_DictCodeTransformerTabs : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_DictCodeTransformerTabs, TG_Quarlo)
 protected:
  TGFrame_DictCodeTransformerTabs() = default;
};

class TGClass_DictCodeTransformer : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictCodeTransformer, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, DictCodeTransformDictionaries, TGClass_DictCodeTransformDictionaries, 1),
                    (String, 2, DstTabName),
                    (String, 3, SrcTabName),
                    (String, 4, Name))
 public:
  // The first dictionary with that input table, input field and output field, ignoring case.
  TGClass_DictCodeTransformDictionary* GetDictionary(const QString& ATypeIn, const QString& ATypeOut,
                                                     const QString& ATabName) const;
  // Name; message 3997 when it is empty.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 168; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // Below a TGClass_DictCodeTransformers collection: TGFrame_DictCodeTransformerTabs.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  TGClass_DictCodeTransformDictionaries* Dictionaries() const { return DictCodeTransformDictionaries(); }
  // The output starts as the input; an empty input returns at once and leaves the
  // alternative field and the tag as the caller set them. Otherwise both are cleared and
  // the first pair equal to the input, in the dictionaries whose input field equals
  // AInputDictionary exactly (in order), gives the output, its alternative field and tag.
  void TranformCode(const QString& AInputDictionary, const QString& AInputCode, QString& AOutputCode,
                    QString& AAlternativField, bool& AUseTags) const;
  QString TranformCode(const QString& AInputDictionary, const QString& AInputCode) const;

 protected:
  TGClass_DictCodeTransformer() = default;
};

class TGClass_DictCodeTransformers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictCodeTransformers, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DictCodeTransformer, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 131; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // The first transformer whose DstTabName equals ADstTabName ignoring case; nullptr when none.
  TGClass_DictCodeTransformer* GetDictTransformer(const QString& ADstTabName) const;

 protected:
  TGClass_DictCodeTransformers() = default;
};

// The collection information the code tables share: all buttons, item class AItemClass,
// no property-change code, hint 3256, no minimum.
void SetConversionCollectionInfo(TCollectionOptions& CollectionOptions, TG_QuarloClass AItemClass);
