#pragma once
// The database report of an office text document (".odt"): the package is unpacked into a
// folder, its "content.xml" and "styles.xml" are held as text, the markers the user wrote
// into them (input parameters, layout pictures and texts, macros) are replaced by their
// results, and the folder is packed again. In the protocol mode every marker stays visible,
// green when it worked and red with the error when it failed. Every marker handled is
// recorded in the protocol list. The report method (1271) drives it.
//
// Pictures are written only inside the unpacked folder; every text put into the XML (input
// values, produced texts, macro results, error messages) is escaped for XML; the package is
// read and unpacked under the shared unpack limit (ZipExtractLimit).

#include <QString>
#include <functional>
#include <memory>

#include "exchange/publication/TG_PublicationMethods.h"
#include "objectmodel/Quarlo.Declare.h"

#include "ground/description/TG_InputPropertiesValues.h"

enum TODTMakroType : quint8 { odtmt_ImageFormat, odtmt_ProduceImage, odtmt_ProduceText, odtmt_ProduceMakro };
enum TODTMessageType : quint8 { odtmet_success, odtmet_warning, odtmet_error };

// Messages of the report.
inline constexpr quint16 QX_ODTLayouts = 2697;          // "Layouts"
inline constexpr quint16 QX_ODTMacro = 5935;            // "Macro"
inline constexpr quint16 QX_ODTSuccess = 1043;          // "Executed successfully"
inline constexpr quint16 QX_ODTImageFormat = 8391;      // "Quarlo does not support the image format %s. ..."
inline constexpr quint16 QX_ODTElementNotFound = 8602;  // "The element %s in the template %s could not be found."
inline constexpr quint16 QX_ODTMacroNotResolved = 8601;  // "The macro %s could not be resolved."
inline constexpr quint16 QX_ODTCancelled = 7812;        // "This action was cancelled by the user!"
inline constexpr quint16 QX_ODTProtocol = 6634;         // "Protocol"
inline constexpr quint16 QX_ODTNoContent = 20655;  // "The document %s holds no content.xml."
inline constexpr quint16 QX_ODTTooLarge = 20656;   // "The document %s is larger than %s bytes and is not opened."

class TGClass_ODTChangeProtocol : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ODTChangeProtocol, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, MakroText), (String, 2, ProtocolText),
                    (Enum, 3, MakroType, TODTMakroType, odtmt_ImageFormat),
                    (Enum, 4, MessageType, TODTMessageType, odtmet_success))
 public:
  TVariant GetSortValue() override;

 protected:
  TGClass_ODTChangeProtocol() = default;
};

class TGClass_ODTChangeProtocols : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ODTChangeProtocols, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ODTChangeProtocol))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_ODTChangeProtocol* Add(TODTMakroType AType, TODTMessageType AMessageType, const QString& AMakroText,
                                 const QString& AProtocolText);
  QList<TGClass_ODTChangeProtocol*> Entries() const;

 protected:
  TGClass_ODTChangeProtocols() = default;
};

// What a layout production asks of a graphic document: the request text prepared (the
// layout loaded, the request's data filled), then the page picture or an element's text.
class IODTLayoutProducer {
 public:
  virtual ~IODTLayoutProducer() = default;
  virtual void PrepareLayout(const QString& ARequestParams) = 0;
  virtual QByteArray ProduceImage(const QString& ARequestParams) = 0;
  virtual bool ProduceText(const QString& ARequestParams, QString& AResultText) = 0;
};

class TGCLASS_QuarloOpenDocumentText : public TG_Quarlo {
  QUARLO_CLASS(TGCLASS_QuarloOpenDocumentText, TG_Quarlo)
 public:
  // The marker styles and spans the report writes.
  static QString ErrorStyle();
  static QString SuccessStyle();
  static QString SuccessSpanStart();
  static QString ErrorSpanStart();

  // Replaceable steps (the defaults are the program's): the graphic document of a production
  // (one per picture, one for the text pass), and a macro's value (an object that only
  // translates system variables).
  std::function<std::unique_ptr<IODTLayoutProducer>()> LayoutProducerFactory;
  std::function<QString(const QString& AMacro)> MacroResolver;
  // The largest package file read; 256 MiB unless set.
  qint64 MaxPackageSize = 256LL * 1024 * 1024;

  void OpenDocument(const QString& AFileName, const QString& AExtractFolder = QString());
  void CloseDocument();
  void PrepareDocument();
  void ProducePropertiesValues();
  bool PropertiesValuesFilled() const;
  void ProduceLayouts(const QString& ADatabaseName, const QString& ADataBaseUserName, const QString& ADataBasePassword,
                      bool AReplace);
  void ProduceMakros(bool AReplace);
  void ResetDocument();
  void SaveToFile(const QString& AFileName = QString());

  bool IsOpen() const { return !FFileName.isEmpty(); }
  const QString& FileName() const { return FFileName; }
  const QString& ExtractFolder() const { return FExtractFolder; }
  bool IsTempFolder() const { return FIsTempFolder; }
  const QString& Document() const { return FDocument; }
  const QString& Styles() const { return FStyles; }
  TGClass_InputPropertiesValues* InputPropertiesValues() const { return FInputPropertiesValues.get(); }
  TGClass_ODTChangeProtocols* ODTChangeProtocols() const { return FODTChangeProtocols.get(); }

  void InitRuntime() override;
  void FreeRuntime() override;

 protected:
  TGCLASS_QuarloOpenDocumentText() = default;

 private:
  QString FFileName;
  QString FExtractFolder;
  bool FIsTempFolder = false;
  QString FDocument, FDocumentSave;
  QString FStyles, FStylesSave;
  TQuarloPtr<TGClass_InputPropertiesValues> FInputPropertiesValues;
  TQuarloPtr<TGClass_ODTChangeProtocols> FODTChangeProtocols;

  std::unique_ptr<IODTLayoutProducer> NewProducer();
  QString ParameterText(const QStringList& AItems, const QString& ADatabaseName, const QString& AUser,
                        const QString& APassword) const;
  void ReplaceAll(const QString& AMatch, const QString& AResult);
  void Mark(const QString& AMatch, const QString& AMessage, const QString& AAppend, bool ASuccess, bool AAll,
            bool AReplace);
  // One pass over the picture or text markers: each one's progress step, its action window
  // and its parameter text for AProduce; an error is protocolled under AKind and marked (for
  // a text at every occurrence), and a cancelled run ends the pass.
  using TLayoutMarkerStep = std::function<void(const QString& AMarker, const QStringList& AItems,
                                               const QString& ALayout, QString& AParams, QString& AToken)>;
  void ForEachLayoutMarker(const QStringList& AMarkers, TODTMakroType AKind, const QString& ADatabaseName,
                           const QString& AUser, const QString& APassword, bool AReplace,
                           const TLayoutMarkerStep& AProduce);
  void ProduceImages(const QString& ADatabaseName, const QString& AUser, const QString& APassword, bool AReplace);
  void ProduceTexts(const QString& ADatabaseName, const QString& AUser, const QString& APassword, bool AReplace);
};

// The report method (1271): fills the template FileName into FileNameTarget.
class TGClass_PublicationMethodCreateDatabaseReport : public TGClass_PublicationMethod {
  QUARLO_CLASS(TGClass_PublicationMethodCreateDatabaseReport, TGClass_PublicationMethod)
 public:
  QString FileName;
  QString FileNameTarget;
  bool DoReplace = false;
  TQuarloPtr<TGCLASS_QuarloOpenDocumentText> QuarloODT;
  // The database's login handed to the layouts (the default: the stored user name and
  // password of the database's settings); tests set it.
  std::function<void(QString& AUser, QString& APassword)> DatabaseLogin;

  // Both files named, and every input value of the open template filled: a run that would
  // write nothing is not offered.
  bool GetExecuteEnabled() override;
  // Opens FileName as the template when it names a file and is not open yet, so that its
  // input values can be asked before the run; false (nothing open) when it names no file.
  // Raises EQuarloError for a file that is no text document package.
  bool OpenTemplate();
  // The template FileName is the open document.
  bool TemplateOpen() const;
  // Opens the template when it is not open yet; does nothing until every input value is
  // filled; then produces everything and writes FileNameTarget.
  void Execute() override;
  qint32 MethodVUID() override { return 54; }
  QString GetUserClassName() override;
  void InitHelp() override { SetHelpClassID(8615); }
  void InitRuntime() override;
  void FreeRuntime() override;

 protected:
  TGClass_PublicationMethodCreateDatabaseReport() = default;
};
