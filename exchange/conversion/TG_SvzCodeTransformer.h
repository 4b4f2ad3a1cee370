#pragma once
// The layer-description code tables: a transformer holds dictionaries addressed by a table
// name (the target code dictionary, "S3PETRO", "S3STRAT" ...) and an input and output type
// ("UPPER"/"LOWER", "CODE"/"CODE", "EXACT"/"CODE", "PHRASE"/"CODE", "KLAR"/"CODE"); a
// dictionary holds ordered items that translate one input code, phrase or regular
// expression into one output code. Item order is the matching order everywhere.
//
// Phrase items whose input begins with "RE:" are Perl-compatible regular expressions. In
// their output, "\0".."\9" and "$0".."$9" stand for the whole match and its groups ("\\"
// and "$$" for the characters themselves); any other character is taken as it is. A pattern
// that does not compile is reported once per dictionary (one action line: the input, "|"
// and message 20000) and skipped.
//
// Alternatives: every item's AlternativTranslation lists, joined by ",", the outputs of the
// other items with the same input and a different output, in item order; recomputed when a
// dictionary is constructed or loaded, grouped by input.

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"

inline constexpr quint16 QX_ConversionInvalidExpression = 20000;  // %s pattern, %s error

class TGClass_SvzCodeTransformItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SvzCodeTransformItem, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, InputCode),
                    (String, 2, OutputCode),
                    (String, 3, AlternativField),
                    (String, 4, AlternativTranslation),
                    (String, 5, Remarks))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_SvzCodeTransformItem() = default;
};

class TGClass_SvzCodeTransformItems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SvzCodeTransformItems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SvzCodeTransformItem, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  // Appends items from the lines "input§output§remarks": lines without "§", with an empty
  // output or translating a code to itself are skipped; AFirstItemQuota encloses an input
  // that does not begin with "'" in apostrophes.
  void AddFromCsv(const QStringList& ACsvList, bool AFirstItemQuota);
  void SetToCsv(QStringList& ACsvList) const;
  // The inputs of the items whose output begins with ADestClass, in order (cleared first).
  void GetListForDestinationClass(const QString& ADestClass, QStringList& AList) const;
  TGClass_SvzCodeTransformItem* FindTransformItem(const QString& ACode) const;
  bool HasTransformation(const QString& ACode) const { return FindTransformItem(ACode) != nullptr; }
  // The output of the first item whose input equals ACode; AAlternative then receives its
  // AlternativTranslation. Empty, and AAlternative unchanged, without a hit.
  QString ConvertCode(const QString& ACode, QString& AAlternative) const;
  TGClass_SvzCodeTransformItem* AddItem(const QString& AInputCode, const QString& AOutputCode);
  // Every item's AlternativTranslation anew.
  void ComputeAlternatives();

 protected:
  TGClass_SvzCodeTransformItems() = default;
};

class TGClass_SvzCodeTransformDictionary : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SvzCodeTransformDictionary, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, InputFieldName),
                    (String, 2, OutputFieldName),
                    (Child, 3, SvzCodeTransformItems, TGClass_SvzCodeTransformItems, 1),
                    (String, 4, DictionaryName),
                    (String, 5, Remarks))
 public:
  // DictionaryName + " : " + InputFieldName; message 5832 when the input type is empty.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 64; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // The alternatives of the items, after construction and after every load.
  void AfterInitClass() override;
  void FreeRuntime() override;

  TGClass_SvzCodeTransformItems* Items() const { return SvzCodeTransformItems(); }
  QString ConvertCode(const QString& ACode, QString& AAlternative) const {
    return Items()->ConvertCode(ACode, AAlternative);
  }
  TGClass_SvzCodeTransformItem* FindTransformItem(const QString& ACode) const {
    return Items()->FindTransformItem(ACode);
  }
  void GetListForDestinationClass(const QString& ADestClass, QStringList& AList) const {
    Items()->GetListForDestinationClass(ADestClass, AList);
  }
  // ACode with every occurrence of the first item's input that occurs in it replaced by that
  // item's output; empty when no item's input occurs in ACode.
  QString ConvertCodeParts(const QString& ACode) const;
  // Applies every item in order to the text; each change appends an action line
  // (text before the first "|" and the rest). A "RE:" item whose expression does not
  // compile raises EQuarloError (20000); the lines appended before it stay.
  QString ReplacePhrase(const QString& AInpString, QStringList& AnActionList);
  void GetLists(QStringList& ASrcList, QStringList& ADstList) const;

 protected:
  TGClass_SvzCodeTransformDictionary() = default;

 private:
  // The compiled expressions of the "RE:" items by pattern (run-time only; a changed table
  // compiles anew).
  QHash<QString, QRegularExpression> FExpressions;
  const QRegularExpression* Expression(const QString& APattern);
};

class TGClass_SvzCodeTransformDictionaries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SvzCodeTransformDictionaries, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SvzCodeTransformDictionary, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 71; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_SvzCodeTransformDictionary* AddDictionary(const QString& AInputField, const QString& AOutputField,
                                                    const QString& ADictionaryName);

 protected:
  TGClass_SvzCodeTransformDictionaries() = default;
};

class TGClass_SvzCodeTransformer : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SvzCodeTransformer, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SvzCodeTransformDictionaries, TGClass_SvzCodeTransformDictionaries, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 168; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

  TGClass_SvzCodeTransformDictionaries* Dictionaries() const { return SvzCodeTransformDictionaries(); }
  // The first dictionary with that table name, input and output type, ignoring case.
  TGClass_SvzCodeTransformDictionary* GetDictionary(const QString& ATypeIn, const QString& ATypeOut,
                                                    const QString& ATabName) const;
  // Appends the dictionaries of a dictionary code transformer file (its header checked):
  // types, table name (from its input table) and remarks, then input and output of every
  // pair. A file that does not load appends nothing and raises the loader's error.
  void ImportDictCodeTransformer(const QString& AFileName);

 protected:
  TGClass_SvzCodeTransformer() = default;
};
