/*
 * Fills office text templates by searching and replacing in two in-memory strings, the content and
 * the styles, without parsing either as XML. Opening a document unpacks it, keeps a pristine copy
 * of both strings and collects the input parameters; each production pass then finds its markers
 * with a pattern, computes a result and writes it back through a shared replace or mark step.
 * Pictures are the exception, as their result goes to a file in the unpacked folder. The report
 * method at the end drives the sequence: reset, add styles, input values, layouts, macros, save.
 * That order matters, because each pass reads the text the previous one left behind.
 */
#include "exchange/publication/TG_ODTReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Zip.h"
#include "database/QXO_BASE.h"
#include "database/TG_DatabaseSettings.h"
#include "graphics/documents/TG_Graphic.h"
#include "ground/description/TG_InputProperties.h"
#include "ground/description/TG_InputPropertiesValues.h"
#include "ground/description/TG_InputPropertyValue.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"

namespace {
constexpr quint16 QSM_CreateReport = 8386;

// The parameter patterns are lazy and end at the first "|", so "NumParam?Width| x |" yields
// "NumParam?Width|". The dot does not match a line break, so a marker has to stand on one line to
// be found.
const char* const kNumParam = "(?im)NumParam\\?.*?\\|";
const char* const kDateParam = "(?im)DateParam\\?.*?\\|";
const char* const kTextParam = "(?im)TextParam\\?.*?\\|";
// Unlike the text and macro patterns, this one runs on past the closing "#" up to "xlink:type", so
// that the match also contains the xlink:href with the picture's path. ProduceImages reads the
// path from it, and Mark has to preserve that tail.
const char* const kImage = "(?im)#Quarlo:getimage.*?xlink:type";
const char* const kText = "(?im)#Quarlo:gettext.*?#";
const char* const kMakro = "(?im)#Quarlo:getmakro.*?#";

QStringList Matches(const QString& AText, const char* APattern) {
  // The key is the pointer, not the characters it points to, which works because callers pass the
  // constants above. Each pattern is compiled once and then reused.
  static QHash<const char*, QRegularExpression> cache;
  auto it = cache.find(APattern);
  if (it == cache.end())
    it = cache.insert(APattern, QRegularExpression(QString::fromLatin1(APattern), QRegularExpression::CaseInsensitiveOption));
  QStringList out;
  for (auto m = it->globalMatch(AText); m.hasNext();) out << m.next().captured(0);
  return out;
}

// Distinct (ignoring case) and sorted ignoring case.
QStringList Distinct(QStringList AList) {
  // Sorting puts equal texts next to each other, so comparing with the last one kept is enough to
  // drop duplicates. The sort is stable, so among spellings that differ only in case the first one
  // found survives; the later replacement ignores case and reaches the others too.
  std::stable_sort(AList.begin(), AList.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  QStringList out;
  for (const QString& s : AList)
    if (out.isEmpty() || out.last().compare(s, Qt::CaseInsensitive) != 0) out << s;
  return out;
}

// The text between the last ABegin and the last AEnd of AText (empty when not in order).
QString Between(const QString& AText, QChar ABegin, QChar AEnd) {
  // Both searches run from the end: "NumParam?a?b|" with "?" and "|" gives "b", not "a?b".
  const qsizetype b = AText.lastIndexOf(ABegin), e = AText.lastIndexOf(AEnd);
  return b >= 0 && e > b ? AText.mid(b + 1, e - b - 1) : QString();
}

// The name=value items of a marker: the text between its last "?" and its last "#", split
// at "&", trimmed, empty ones dropped.
QStringList MarkerItems(const QString& AMatch) {
  QStringList out;
  // "#Quarlo:gettext?LAYOUT=a.x&ElementName=T1#" gives the two items "LAYOUT=a.x" and
  // "ElementName=T1". A marker without "?" gives an empty list.
  for (const QString& item : Between(AMatch, u'?', u'#').split(u'&')) {
    const QString t = item.trimmed();
    if (!t.isEmpty()) out << t;
  }
  return out;
}

// The first item with the name wins, and only its first "=" separates, so a value may itself
// contain "=". A missing item and an item with an empty value both return an empty string.
QString ItemValue(const QStringList& AItems, const QString& AName) {
  for (const QString& item : AItems) {
    const qsizetype eq = item.indexOf(u'=');
    if (eq > 0 && item.left(eq).trimmed().compare(AName, Qt::CaseInsensitive) == 0) return item.mid(eq + 1).trimmed();
  }
  return QString();
}

// Every item containing AKey, from the key's first occurrence on.
QStringList KeyLines(const QStringList& AItems, const QString& AKey) {
  QStringList out;
  for (const QString& item : AItems) {
    // Text in front of the key is dropped, for instance the "amp;" that remains when an "&amp;" is
    // split at "&": "amp;ObjectID=5" becomes "ObjectID=5".
    const qsizetype at = item.indexOf(AKey, 0, Qt::CaseInsensitive);
    if (at >= 0) out << item.mid(at);
  }
  return out;
}

// Results are inserted into raw XML text, so a "<" or "&" in them would otherwise break the
// document. Escape a value once, just before it is inserted; ReplaceAll and the AAppend of Mark
// expect escaped text.
QString Xml(const QString& AText) { return AText.toHtmlEscaped(); }

QString ReadUtf8(const QString& AFile) {
  QFile f(AFile);
  if (!f.open(QIODevice::ReadOnly)) throw EQuarloError::CreateResFmt(1686, {AFile});
  return QString::fromUtf8(f.readAll());
}

// Replaces the first (or every) occurrence of AWhat in AText, ignoring case.
void ReplaceCI(QString& AText, const QString& AWhat, const QString& AWith, bool AAll) {
  // An empty search text is found at every position, so replacing all occurrences would never end.
  if (AWhat.isEmpty()) return;
  qsizetype from = 0;
  while (true) {
    const qsizetype at = AText.indexOf(AWhat, from, Qt::CaseInsensitive);
    if (at < 0) return;
    AText.replace(at, AWhat.size(), AWith);
    if (!AAll) return;
    // The search resumes behind the inserted text. In the protocol mode that text contains the
    // marker itself, so resuming at its start would find it again and loop forever.
    from = at + AWith.size();
  }
}

// The graphic document of the program.
class TGraphicLayoutProducer : public IODTLayoutProducer {
 public:
  TGraphicLayoutProducer() : FGraphic(TGClass_Graphic::CreateRoot()) {}
  void PrepareLayout(const QString& AParams) override { FGraphic->PORTAL_PrepareLayout(AParams, true, true); }
  QByteArray ProduceImage(const QString& AParams) override { return FGraphic->PORTAL_ProduceImage(AParams).toByteArray(); }
  bool ProduceText(const QString& AParams, QString& AText) override { return FGraphic->PORTAL_ProduceText(AParams, AText); }

 private:
  TQuarloPtr<TGClass_Graphic> FGraphic;
};

// The progress window and the busy cursor of a pass.
struct TPassProgress {
  // Lives as long as the pass's local variable, so it spans the whole loop over the markers.
  TProgressScope Scope;
  explicit TPassProgress(quint16 ACaption, qint32 AMax) : Scope(ACaption, AMax) {}
};
}  // namespace

// --- the protocol -------------------------------------------------------------------------

TVariant TGClass_ODTChangeProtocol::GetSortValue() { return TVariant(qint32(MessageType())); }

void TGClass_ODTChangeProtocols::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions(tcfb_allbuttons);
  CollectionOptions.CollectionClass = TGClass_ODTChangeProtocol::StaticClass();
  CollectionOptions.HintRes = QX_ODTProtocol;
  CollectionOptions.MinItemCount = 0;
}

// ResetDocument and CloseDocument call FreeAll on this list, so a returned entry must not be kept
// across either of them.
TGClass_ODTChangeProtocol* TGClass_ODTChangeProtocols::Add(TODTMakroType AType, TODTMessageType AMessageType,
                                                           const QString& AMakroText, const QString& AProtocolText) {
  auto* p = AddItemOf<TGClass_ODTChangeProtocol>(this);
  p->SetMakroType(AType);
  p->SetMessageType(AMessageType);
  p->SetMakroText(AMakroText);
  p->SetProtocolText(AProtocolText);
  return p;
}

QList<TGClass_ODTChangeProtocol*> TGClass_ODTChangeProtocols::Entries() const {
  return ItemsOf<TGClass_ODTChangeProtocol>(this).ToList();
}

// --- the document -------------------------------------------------------------------------

QString TGCLASS_QuarloOpenDocumentText::ErrorStyle() {
  // The style name has to agree with ErrorSpanStart and with the name PrepareDocument searches
  // for; the same holds for the success style and its span.
  return QStringLiteral(
      "<style:style style:name=\"QuarloErrorMessage\" style:family=\"text\"><style:text-properties fo:color=\"#ff3333\" "
      "fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" style:font-weight-complex=\"bold\" /></style:style>");
}
QString TGCLASS_QuarloOpenDocumentText::SuccessStyle() {
  return QStringLiteral(
      "<style:style style:name=\"QuarloReplaceSuccess\" style:family=\"text\"><style:text-properties "
      "fo:color=\"#00ff00\" /></style:style>");
}
QString TGCLASS_QuarloOpenDocumentText::SuccessSpanStart() {
  return QStringLiteral("<text:span text:style-name=\"QuarloReplaceSuccess\">");
}
QString TGCLASS_QuarloOpenDocumentText::ErrorSpanStart() {
  return QStringLiteral("<text:span text:style-name=\"QuarloErrorMessage\">");
}

// Both lists exist from here until FreeRuntime, and most methods use them without a null check.
void TGCLASS_QuarloOpenDocumentText::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FInputPropertiesValues = TGClass_InputPropertiesValues::CreateRoot();
  FODTChangeProtocols = TGClass_ODTChangeProtocols::CreateRoot();
}

void TGCLASS_QuarloOpenDocumentText::FreeRuntime() {
  // Closing comes first because it empties the two lists released below and removes a temporary
  // folder.
  CloseDocument();
  FInputPropertiesValues.reset();
  FODTChangeProtocols.reset();
  TG_Quarlo::FreeRuntime();
}

void TGCLASS_QuarloOpenDocumentText::CloseDocument() {
  // Only a folder that OpenDocument made itself is deleted; one passed in by the caller stays on
  // disk. Clearing the flag and the path afterwards makes a repeated call harmless.
  if (FIsTempFolder && !FExtractFolder.isEmpty() && QDir(FExtractFolder).exists()) DeleteDirectoryTree(FExtractFolder);
  FIsTempFolder = false;
  FExtractFolder.clear();
  FFileName.clear();
  FDocument.clear();
  FDocumentSave.clear();
  FStyles.clear();
  FStylesSave.clear();
  // The lists are null before InitRuntime and after FreeRuntime, hence the checks.
  if (FODTChangeProtocols) FODTChangeProtocols->FreeAll();
  if (FInputPropertiesValues) FInputPropertiesValues->FreeAll();
}

// The old document is closed before the new file is examined, so a failed call leaves nothing
// open. The members that describe the open document, above all FFileName, which IsOpen tests, are
// set only after unpacking and reading have succeeded.
void TGCLASS_QuarloOpenDocumentText::OpenDocument(const QString& AFileName, const QString& AExtractFolder) {
  if (IsOpen() || !FExtractFolder.isEmpty()) CloseDocument();
  // The size is compared before the file is read into memory. A file of exactly MaxPackageSize
  // bytes is still accepted.
  const qint64 size = GetFileSizeBytes(AFileName);
  if (size > MaxPackageSize) throw EQuarloError::CreateResFmt(QX_ODTTooLarge, {AFileName, QString::number(MaxPackageSize)});
  const QByteArray bytes = FileToByteArrayVariant(AFileName);
  QString folder;
  bool temp = false;
  if (!AExtractFolder.isEmpty()) {
    folder = IncludeTrailingPathDelimiter(AExtractFolder);
  } else {
    QTemporaryDir dir(GetTempDir() + QStringLiteral("QuarloODT_XXXXXX"));
    if (!dir.isValid()) throw EQuarloError::CreateResFmt(1709, {GetTempDir()});
    // The QTemporaryDir object ends with this block and would take the folder with it. From here
    // on the catch branch below or CloseDocument has to delete the folder.
    dir.setAutoRemove(false);
    folder = IncludeTrailingPathDelimiter(dir.path());
    temp = true;
  }
  // Nothing of a package that cannot be read stays open; a folder made for it goes.
  try {
    UnzipStreamToFolder(bytes, folder, 0);
    const QString content = folder + QStringLiteral("content.xml");
    if (!QFileInfo(content).isFile()) throw EQuarloError::CreateResFmt(QX_ODTNoContent, {AFileName});
    FDocument = ReadUtf8(content);
    const QString styles = folder + QStringLiteral("styles.xml");
    // A package without styles.xml is accepted and handled with an empty style text, whereas
    // content.xml is required.
    FStyles = QFileInfo(styles).isFile() ? ReadUtf8(styles) : QString();
  } catch (...) {
    FDocument.clear();
    FStyles.clear();
    if (temp) DeleteDirectoryTree(folder);
    throw;
  }
  // The passes overwrite the markers, so these copies are what lets ResetDocument start another
  // run without unpacking again.
  FDocumentSave = FDocument;
  FStylesSave = FStyles;
  FExtractFolder = folder;
  FIsTempFolder = temp;
  FFileName = AFileName;

  // The input parameters: numeric, date and text, each distinct and sorted.
  const std::pair<const char*, TInputPropertyType> kinds[] = {
      {kNumParam, iptp_numeric}, {kDateParam, iptp_date}, {kTextParam, iptp_text}};
  for (const auto& [pattern, type] : kinds) {
    // Content and styles are searched together, so a parameter used in both is asked once per
    // kind.
    for (const QString& match : Distinct(Matches(FDocument, pattern) + Matches(FStyles, pattern))) {
      TQuarloPtr<TGClass_InputProperty> def = TGClass_InputProperty::CreateRoot();
      def->SetPropertyType(type);
      if (type == iptp_text && def->StringDefinitions()) def->StringDefinitions()->SetPropertyType(tipt_Simple);
      // The macro name is the complete match, since ProducePropertiesValues searches for it
      // literally; the description is only the inner part. "NumParam?Width|" keeps that whole text
      // as its name and gets the description "Width".
      def->SetMacroName(match);
      def->SetDescription(Between(match, u'?', u'|'));
      auto* value = AddItemOf<TGClass_InputPropertyValue>(FInputPropertiesValues.get());
      value->SetPropertyDefinitions(std::move(def));
      value->ShowVariations = false;
      value->ShowUseInAnalysisName = false;
    }
  }
}

// Adds the two marker styles in front of the first existing style; without such a style the text
// stays as it is. Has to follow ResetDocument, which would discard the insertions, and the name
// checks keep a second call from defining a style twice.
void TGCLASS_QuarloOpenDocumentText::PrepareDocument() {
  const qsizetype at = FDocument.indexOf(QStringLiteral("<style:style style"));
  if (at <= 0) return;
  if (!FDocument.contains(QStringLiteral("style:name=\"QuarloErrorMessage\""))) FDocument.insert(at, ErrorStyle());
  if (!FDocument.contains(QStringLiteral("style:name=\"QuarloReplaceSuccess\""))) FDocument.insert(at, SuccessStyle());
}

void TGCLASS_QuarloOpenDocumentText::ReplaceAll(const QString& AMatch, const QString& AResult) {
  ReplaceCI(FDocument, AMatch, AResult, true);
  ReplaceCI(FStyles, AMatch, AResult, true);
}

// Rewrites one match around its marker, the part between the last two "#". The marker is cut out,
// a coloured span is put back where it stood if needed, and whatever else the match held is kept.
// For "#m#Z", a success with AReplace leaves "Z"; without it the result is the span with "#m#",
// then "Z". AMessage is escaped here, AAppend is inserted as given.
void TGCLASS_QuarloOpenDocumentText::Mark(const QString& AMatch, const QString& AMessage, const QString& AAppend,
                                          bool ASuccess, bool AAll, bool AReplace) {
  // Without two "#" no marker can be cut out, and the match stays unchanged.
  if (AMatch.count(u'#') < 2) return;
  const qsizetype last = AMatch.lastIndexOf(u'#');
  const qsizetype before = AMatch.lastIndexOf(u'#', last - 1);
  const QString inner = AMatch.mid(before + 1, last - before - 1);
  const QString marker = QStringLiteral("#") + inner + QStringLiteral("#");
  QString rest = AMatch;
  const qsizetype markerAt = rest.indexOf(marker);
  if (markerAt >= 0) rest.remove(markerAt, marker.size());
  // A success of the final mode leaves only the result; every other mark shows the marker.
  if (!(AReplace && ASuccess)) {
    const qsizetype first = AMatch.indexOf(u'#');
    // The position was measured in the full match, so it is limited to the length of what remains
    // after the removal.
    rest.insert(std::min(first, rest.size()),
                (ASuccess ? SuccessSpanStart() : ErrorSpanStart()) + marker + Xml(AMessage) + QStringLiteral("</text:span>"));
  }
  // With AAll false, the first occurrence in each of the two texts changes. In a picture's match
  // the closing span tag now separates the marker from its tail, so an identical picture further
  // on is found by its own call instead of this place being hit again.
  ReplaceCI(FDocument, AMatch, rest + AAppend, AAll);
  ReplaceCI(FStyles, AMatch, rest + AAppend, AAll);
}

// Has to run before the layouts: a parameter may stand inside a layout marker, and its own "?"
// would otherwise mislead MarkerItems, which starts at the last "?".
void TGCLASS_QuarloOpenDocumentText::ProducePropertiesValues() {
  for (TGClass_InputPropertyValue* value : FInputPropertiesValues->Values())
    if (value->PropertyDefinitions()) ReplaceAll(value->PropertyDefinitions()->MacroName(), Xml(value->GetResultValue()));
}

// A template without input parameters counts as filled.
bool TGCLASS_QuarloOpenDocumentText::PropertiesValuesFilled() const {
  for (TGClass_InputPropertyValue* value : FInputPropertiesValues->Values())
    if (value->InputValue().isEmpty()) return false;
  return true;
}

std::unique_ptr<IODTLayoutProducer> TGCLASS_QuarloOpenDocumentText::NewProducer() {
  return LayoutProducerFactory ? LayoutProducerFactory() : std::make_unique<TGraphicLayoutProducer>();
}

// Builds the request as sections of name=value lines, starting with the database. A section whose
// key occurs in no item is left out: "ObjectID=5" alone gives [Objects] but neither [QueryParams]
// nor [QLConfigs]. The layout's path is the template's folder followed by the LAYOUT value. The
// last line has no line break, so callers that append begin with one.
QString TGCLASS_QuarloOpenDocumentText::ParameterText(const QStringList& AItems, const QString& ADatabaseName,
                                                      const QString& AUser, const QString& APassword) const {
  const QString crlf = QStringLiteral("\r\n");
  QString text = QStringLiteral("[Database]") + crlf + QStringLiteral("Name=") + ADatabaseName + crlf +
                 QStringLiteral("Username=") + AUser + crlf + QStringLiteral("Password=") + APassword + crlf + crlf;
  const std::pair<const char*, const char*> sections[] = {
      {"ObjectID", "Objects"}, {"Query", "QueryParams"}, {"QLConfig", "QLConfigs"}};
  for (const auto& [key, section] : sections) {
    const QStringList lines = KeyLines(AItems, QLatin1String(key));
    if (lines.isEmpty()) continue;
    text += QStringLiteral("[") + QLatin1String(section) + QStringLiteral("]") + crlf + lines.join(crlf) + crlf + crlf;
  }
  text += QStringLiteral("[Params]") + crlf + QStringLiteral("EXECUTE=ProducePortalImage") + crlf +
          QStringLiteral("LAYOUT=") + ExtractFilePath(FFileName) + ItemValue(AItems, QStringLiteral("LAYOUT"));
  return text;
}

void TGCLASS_QuarloOpenDocumentText::ProduceLayouts(const QString& ADatabaseName, const QString& ADataBaseUserName,
                                                    const QString& ADataBasePassword, bool AReplace) {
  ProduceImages(ADatabaseName, ADataBaseUserName, ADataBasePassword, AReplace);
  ProduceTexts(ADatabaseName, ADataBaseUserName, ADataBasePassword, AReplace);
}

void TGCLASS_QuarloOpenDocumentText::ForEachLayoutMarker(const QStringList& AMarkers, TODTMakroType AKind,
                                                         const QString& ADatabaseName, const QString& AUser,
                                                         const QString& APassword, bool AReplace,
                                                         const TLayoutMarkerStep& AProduce) {
  for (const QString& marker : AMarkers) {
    const QStringList items = MarkerItems(marker);
    const QString layout = ItemValue(items, QStringLiteral("LAYOUT"));
    TProgressScope::Step(layout);
    QString token;
    // The step makes the matching call with false when it succeeds; the catch branch makes it when
    // the step throws. A text step has already made it before producing, so there the catch branch
    // can repeat it for the same token.
    ActionWindowToken(true, token);
    try {
      QString params = ParameterText(items, ADatabaseName, AUser, APassword);
      AProduce(marker, items, layout, params, token);
    } catch (const std::exception& e) {
      ActionWindowToken(false, token);
      const QString text = ErrorText(e, true);
      FODTChangeProtocols->Add(AKind, odtmet_error, marker, text);
      // Text markers were made distinct beforehand, so one failure has to mark every occurrence;
      // pictures come one match at a time.
      Mark(marker, text, QString(), false, AKind == odtmt_ProduceText, AReplace);
      // A cancel raised inside a step arrives here as an error, so the current marker is still
      // recorded and marked before the pass ends. Later markers stay untouched in the text.
      if (ActionCancelRequested) break;
    }
  }
}

void TGCLASS_QuarloOpenDocumentText::ProduceImages(const QString& ADatabaseName, const QString& AUser,
                                                   const QString& APassword, bool AReplace) {
  static const QRegularExpression href(QStringLiteral("xlink:href=\"([^\"]*?)\" xlink:type"),
                                       QRegularExpression::CaseInsensitiveOption);
  // Not reduced to distinct matches, unlike the texts: each match is one picture in the document
  // and is handled separately.
  const QStringList matches = Matches(FDocument, kImage) + Matches(FStyles, kImage);
  TPassProgress progress(QX_ODTLayouts, qint32(matches.size()));
  ForEachLayoutMarker(matches, odtmt_ProduceImage, ADatabaseName, AUser, APassword, AReplace,
                      [&](const QString& match, const QStringList& items, const QString&, QString& params,
                          QString& token) {
                        const QString path = href.match(match).captured(1);
                        const QString ext = ExtractFileExt(path);
                        // 31 is the value for .WMF and also the fallback: any other extension adds
                        // a warning, and the picture is still produced. For "Pictures/a.png" the
                        // request gets ImageType=11.
                        qint32 type = 31;
                        if (ext.compare(u".JPG", Qt::CaseInsensitive) == 0) type = 1;
                        else if (ext.compare(u".PNG", Qt::CaseInsensitive) == 0) type = 11;
                        else if (ext.compare(u".EMF", Qt::CaseInsensitive) == 0) type = 21;
                        else if (ext.compare(u".WMF", Qt::CaseInsensitive) != 0)
                          FODTChangeProtocols->Add(odtmt_ImageFormat, odtmet_warning, path,
                                                   ResStrFmt(QX_ODTImageFormat, {ext}));
                        params += QStringLiteral("\r\n[Image]\r\nImageType=") + QString::number(type) +
                                  QStringLiteral("\r\n\r\n");
                        // The picture is written only inside the unpacked package (30021 otherwise).
                        const QString target = ResolvePathInside(FExtractFolder, path);
                        std::unique_ptr<IODTLayoutProducer> producer = NewProducer();
                        producer->PrepareLayout(params);
                        // A cancel during the preparation is noticed here, before the existing
                        // picture file is touched.
                        if (ActionCancelRequested) throw EQuarloError::CreateRes(QX_ODTCancelled);
                        // The picture is complete in memory before the target is written, so a
                        // failed production leaves the package's old picture in place.
                        const QByteArray picture = producer->ProduceImage(params);
                        ForceFileDirectory(target);
                        ByteArrayVariantToFile(target, picture);
                        Mark(match, QString(), QString(), true, false, AReplace);
                        // Records the marker's items rather than the match, which for a picture
                        // also contains the surrounding XML up to "xlink:type".
                        FODTChangeProtocols->Add(odtmt_ProduceImage, odtmet_success, items.join(u'&'),
                                                 ResStr(QX_ODTSuccess));
                        ActionWindowToken(false, token);
                      });
}

void TGCLASS_QuarloOpenDocumentText::ProduceTexts(const QString& ADatabaseName, const QString& AUser,
                                                  const QString& APassword, bool AReplace) {
  const QStringList markers = Distinct(Matches(FDocument, kText) + Matches(FStyles, kText));
  TPassProgress progress(QX_ODTLayouts, qint32(markers.size()));
  // Created outside the loop over the markers, so an exception here leaves the method instead of
  // marking a single text.
  std::unique_ptr<IODTLayoutProducer> producer = NewProducer();
  const QChar separator = FormatSettings().ListSeparator;
  ForEachLayoutMarker(
      markers, odtmt_ProduceText, ADatabaseName, AUser, APassword, AReplace,
      [&](const QString& marker, const QStringList& items, const QString& layout, QString& params, QString& token) {
        const QStringList elements = KeyLines(items, QStringLiteral("ElementName"));
        if (!elements.isEmpty())
          params += QStringLiteral("\r\n") + elements.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        ActionWindowToken(false, token);
        producer->PrepareLayout(params);
        if (ActionCancelRequested) throw EQuarloError::CreateRes(QX_ODTCancelled);
        QString produced;
        if (producer->ProduceText(params, produced)) {
          // Only the part before the first list separator is used: with ";" as separator,
          // "12.5;13" becomes "12.5".
          const qsizetype cut = produced.indexOf(separator);
          if (cut >= 0) produced.truncate(cut);
          if (AReplace) ReplaceAll(marker, Xml(produced));
          else Mark(marker, QString(), Xml(produced), true, true, false);
          FODTChangeProtocols->Add(odtmt_ProduceText, odtmet_success, marker, ResStr(QX_ODTSuccess));
        } else {
          // A false result is not an exception, so the failure is recorded and marked here and the
          // pass goes on with the next marker.
          const qsizetype at = params.indexOf(QStringLiteral("ElementName"), 0, Qt::CaseInsensitive);
          // Skips the 11 characters of "ElementName" and the "=", then takes the rest of that
          // line: "ElementName=T1" gives "T1".
          const QString element = at >= 0 ? params.mid(at + 12).section(QStringLiteral("\r\n"), 0, 0) : QString();
          const QString message = ResStrFmt(QX_ODTElementNotFound, {element, layout});
          FODTChangeProtocols->Add(odtmt_ProduceText, odtmet_error, marker, message);
          Mark(marker, message, QString(), false, true, AReplace);
        }
      });
}

// Handles each distinct macro marker once and applies the result to all its occurrences. There is
// no catch here, so an exception while resolving ends the whole pass, unlike in the layout passes.
void TGCLASS_QuarloOpenDocumentText::ProduceMakros(bool AReplace) {
  const QStringList markers = Distinct(Matches(FDocument, kMakro) + Matches(FStyles, kMakro));
  TPassProgress progress(QX_ODTMacro, qint32(markers.size()));
  for (const QString& marker : markers) {
    const qsizetype last = marker.lastIndexOf(u'$');
    // The name stands between the last two "$": "#Quarlo:getmakro?$USER$#" gives the call
    // "$USER$". Without two "$" the name is empty and the call becomes "$$".
    const qsizetype before = last > 0 ? marker.lastIndexOf(u'$', last - 1) : -1;
    const QString name = before >= 0 ? marker.mid(before + 1, last - before - 1) : QString();
    const QString call = QStringLiteral("$") + name + QStringLiteral("$");
    QString result;
    if (MacroResolver) {
      result = MacroResolver(call);
    } else {
      TQuarloPtr<TGClass_QuarloObject> sys = TGClass_QuarloObject::TranslateSysVars_Create();
      result = sys->RUNTIME_CalcSimpleMacros(call);
    }
    // A macro returned unchanged counts as unresolved, as does a result with "%CERR" directly
    // after its first character. An empty result counts as resolved, so in the replace mode the
    // marker simply disappears.
    const bool resolved = result != call && result.mid(1, 5) != QLatin1String("%CERR");
    if (resolved) {
      FODTChangeProtocols->Add(odtmt_ProduceMakro, odtmet_success, marker, ResStr(QX_ODTSuccess));
      if (AReplace) ReplaceAll(marker, Xml(result));
      else Mark(marker, QString(), Xml(result), true, true, false);
    } else {
      FODTChangeProtocols->Add(odtmt_ProduceMakro, odtmet_error, marker, ResStrFmt(QX_ODTMacroNotResolved, {call}));
      // The document shows only the marker in the error colour; the explanation is in the protocol
      // entry.
      Mark(marker, QString(), QString(), false, true, AReplace);
    }
  }
}

// Restores both texts and empties the protocol. Entered input values stay, and so do picture files
// already written into the unpacked folder.
void TGCLASS_QuarloOpenDocumentText::ResetDocument() {
  FDocument = FDocumentSave;
  FStyles = FStylesSave;
  FODTChangeProtocols->FreeAll();
}

void TGCLASS_QuarloOpenDocumentText::SaveToFile(const QString& AFileName) {
  // Without a name the opened template itself is the target and is overwritten.
  const QString target = AFileName.isEmpty() ? FFileName : AFileName;
  ByteArrayVariantToFile(FExtractFolder + QStringLiteral("content.xml"), FDocument.toUtf8());
  // A package that had no styles.xml does not gain an empty one.
  if (QFileInfo::exists(FExtractFolder + QStringLiteral("styles.xml")) || !FStyles.isEmpty())
    ByteArrayVariantToFile(FExtractFolder + QStringLiteral("styles.xml"), FStyles.toUtf8());
  ZipFolderToArchive(ExcludeTrailingPathDelimiter(FExtractFolder), ExcludeTrailingPathDelimiter(FExtractFolder), target, 0);
}

// --- the report method --------------------------------------------------------------------

QString TGClass_PublicationMethodCreateDatabaseReport::GetUserClassName() { return ResStr(QSM_CreateReport); }

void TGClass_PublicationMethodCreateDatabaseReport::InitRuntime() {
  TGClass_PublicationMethod::InitRuntime();
  QuarloODT = TGCLASS_QuarloOpenDocumentText::CreateRoot();
}

void TGClass_PublicationMethodCreateDatabaseReport::FreeRuntime() {
  if (QuarloODT) QuarloODT->CloseDocument();
  QuarloODT.reset();
  TGClass_PublicationMethod::FreeRuntime();
}

bool TGClass_PublicationMethodCreateDatabaseReport::TemplateOpen() const {
  // Compares the names as plain text. Changing FileName therefore makes the open document count as
  // another template, which the next OpenTemplate or Execute replaces.
  return QuarloODT && QuarloODT->IsOpen() && QuarloODT->FileName() == FileName;
}

bool TGClass_PublicationMethodCreateDatabaseReport::GetExecuteEnabled() {
  if (FileName.isEmpty() || FileNameTarget.isEmpty()) return false;
  // The parameters of a template that is not open are not known yet, so the run is offered, and
  // Execute checks the values again after opening.
  return !TemplateOpen() || QuarloODT->PropertiesValuesFilled();
}

bool TGClass_PublicationMethodCreateDatabaseReport::OpenTemplate() {
  // Returning early keeps the input values already entered, since opening again would discard
  // them.
  if (TemplateOpen()) return true;
  // Done before the file is checked, so a false result never leaves the previous template open.
  if (QuarloODT && QuarloODT->IsOpen()) QuarloODT->CloseDocument();
  if (!QuarloODT || FileName.isEmpty() || !QFileInfo(FileName).isFile()) return false;
  QuarloODT->OpenDocument(FileName);
  return true;
}

void TGClass_PublicationMethodCreateDatabaseReport::Execute() {
  if (!GetExecuteEnabled()) return;
  if (!TemplateOpen()) QuarloODT->OpenDocument(FileName);
  // A template opened just now may have parameters without a value. The method then returns with
  // the template open, so the values can be filled in before the next call.
  if (!QuarloODT->PropertiesValuesFilled()) return;
  QString user, password;
  // A login function takes precedence over the stored settings. With neither, user and password
  // stay empty and the run goes on.
  if (DatabaseLogin) {
    DatabaseLogin(user, password);
  } else if (Database && Database->QXODatabase() && Database->QXODatabase()->DatabaseSettings()) {
    user = Database->QXODatabase()->DatabaseSettings()->UserName();
    password = Database->QXODatabase()->DatabaseSettings()->Password();
  }
  // An earlier run has already consumed the markers, so each run starts from the saved texts. The
  // styles follow, before any pass writes a span that refers to them.
  QuarloODT->ResetDocument();
  QuarloODT->PrepareDocument();
  QuarloODT->ProducePropertiesValues();
  QuarloODT->ProduceLayouts(Database ? Database->DatabaseName() : QString(), user, password, DoReplace);
  // Runs after the layouts, so a macro marker contained in a produced text is resolved as well.
  QuarloODT->ProduceMakros(DoReplace);
  QuarloODT->SaveToFile(FileNameTarget);
}
