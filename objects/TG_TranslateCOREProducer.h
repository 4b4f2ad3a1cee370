#pragma once
// The tag producer of the macro text translation: it replaces every tag of a text, written
// "<#", the tag name, blank-separated name=value parameters (a value may stand in double
// quotes) and ">", by what its tag handler answers (nothing when the handler answers
// nothing). A "<#" without a closing ">" stays as written. The location object creates one
// for the formats, prefixes and suffixes of its macros that hold tags.

#include <QString>
#include <QStringList>
#include <functional>

class TGClass_TableStructure;

enum TProducerType : quint8 { transpt_ParamExt = 0, transpt_MesUnit = 1 };

class TQuarloTranslateCOREProducer {
 public:
  // Handler(producer, tag name, parameters as name=value lines, replacement (starts empty)).
  using TTagHandler = std::function<void(TQuarloTranslateCOREProducer* Sender, const QString& TagString,
                                         const QStringList& TagParams, QString& ReplaceText)>;

  // For a table structure (not owned) in a language and unit system.
  static TQuarloTranslateCOREProducer CreateCustomGTCProducer(void* Sender, TGClass_TableStructure* ATableStructure,
                                                              qint32 ATranslateLanguage, const QString& AUnitSystem,
                                                              TProducerType AProducerType);
  // For one field name.
  static TQuarloTranslateCOREProducer CreateCustomGTCProducer(void* Sender, const QString& AFieldName,
                                                              TProducerType AProducerType);

  TGClass_TableStructure* TableStructure() const { return FTableStructure; }
  qint32 TranslateLanguage() const { return FTranslateLanguage; }
  QString UnitSystem() const { return FUnitSystem; }
  QString FieldName() const { return FFieldName; }
  TProducerType ProducerType() const { return FProducerType; }
  void* Owner() const { return FOwner; }

  TTagHandler OnHTMLTag;
  // The content to translate.
  QString HTMLDoc;
  // HTMLDoc with every tag replaced.
  QString Content();

  // Takes a tag's inner text (after "<#", before ">") apart: name and name=value lines.
  static void ParseTag(const QString& AInner, QString& AName, QStringList& AParams);
  // The value of the parameter AName (names compared ignoring A to Z case); empty when none.
  static QString ParamValue(const QStringList& AParams, const QString& AName);

 private:
  TQuarloTranslateCOREProducer() = default;
  void* FOwner = nullptr;
  TGClass_TableStructure* FTableStructure = nullptr;  // not owned
  qint32 FTranslateLanguage = 0;
  QString FUnitSystem;
  QString FFieldName;
  TProducerType FProducerType = transpt_ParamExt;
};
