/*
 * Keeps the import formats in a configuration file and applies one of them to a list of file
 * names, giving one entry per matching name. DIRSTypeKeys ties the parts together: the same keys
 * are demanded by validation, prepared in an entry, filled from the captures and joined into the
 * document name. Keys are upper-case in the code and in Params, but the pattern is lower-cased
 * before compiling, so captures have to be asked for in lower case. Loading remembers whether the
 * file had a header, and that decides the form of the next save.
 */
#include "exchange/publication/TG_DocumentImportRegEx.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"

namespace {
constexpr quint16 QX_ImportFormat = 8960;
constexpr quint16 QX_ImportFormats = 5586;
constexpr quint16 QX_DepthGroupsMissing = 5567;
constexpr quint16 QX_SuffixGroupsMissing = 8733;
constexpr quint16 QX_PatternTooLong = 20700;
constexpr quint16 QX_PatternTooSlow = 20701;
const QString kObjectName = QStringLiteral("OBJECTNAME");
const QByteArray kStreamIdentifier = QByteArrayLiteral("Quarlo-DocumentImportRegExStandards");

// The file begins with the stream header: the old class id (2 bytes), the identifier's
// length (2 bytes) and the identifier.
bool HasStreamHeader(const QByteArray& ABytes) { return ABytes.mid(4, kStreamIdentifier.size()) == kStreamIdentifier; }
}  // namespace

// Returns a reference to one process-wide value, so an assignment through it holds for all later
// lists. The product of 10,000,000,000 exceeds 32 bits, hence the qint64 first factor.
qint64& RegExListTimeLimitNs() {
  static qint64 limit = qint64(10) * 1000 * 1000 * 1000;
  return limit;
}

// Any type other than dirs_Depth, even an unknown stored value, is treated as a suffix format.
QStringList DIRSTypeKeys(TDIRSType AType) {
  if (AType == dirs_Depth) return {QStringLiteral("DEPTHTO"), QStringLiteral("DEPTHFROM")};
  return {QStringLiteral("SUFFIX")};
}

bool RegExHasUpperCaseEscape(const QString& APattern) {
  // Ends one short of the last character, as a backslash there has nothing after it to test; an
  // empty pattern gives false.
  for (qsizetype i = 0; i + 1 < APattern.size(); ++i) {
    if (APattern[i] != u'\\') continue;
    if (APattern[i + 1].isUpper()) return true;
    ++i;  // an escaped backslash escapes nothing after it
  }
  return false;
}

// --- standard

QString TGClass_DocumentImportRegExStandard::GetUserClassName() {
  return Name().isEmpty() ? ResStr(QX_ImportFormat) : Name();
}

// Looks for the key names anywhere in the text, not for real named groups, and does not compile
// the pattern; a syntax error shows up only in ProcessExpression. A missing OBJECTNAME is reported
// with the message of the format's type.
bool TGClass_DocumentImportRegExStandard::ClassIsValid(TG_Quarlo*, TTG_ValidInfo& ValidInfo) {
  QStringList needed = DIRSTypeKeys(DIRSType());
  needed << kObjectName;
  for (const QString& key : needed)
    if (!RegEx().contains(key, Qt::CaseInsensitive)) {
      ValidInfo.IsValid = false;
      ValidInfo.InvalidClass = this;
      ValidInfo.ErrorMessage = ResStr(DIRSType() == dirs_Depth ? QX_DepthGroupsMissing : QX_SuffixGroupsMissing);
      return false;
    }
  return true;
}

// --- standards

QString TGClass_DocumentImportRegExStandards::GetUserClassName() { return ResStr(QX_ImportFormats); }

void TGClass_DocumentImportRegExStandards::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions(tcfb_allbuttons);
  CollectionOptions.HintRes = QX_ImportFormats;
  CollectionOptions.MinItemCount = 0;
}

bool TGClass_DocumentImportRegExStandards::ClassIsValid(TG_Quarlo*, TTG_ValidInfo&) {
  // Validation has a side effect here: it puts the standards in order, and the answer is true
  // whatever they contain.
  SortUp(true);
  return true;
}

TSTMIdf TGClass_DocumentImportRegExStandards::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  // Has to stay equal to kStreamIdentifier, by which LoadConfigFile tells a file with a header
  // from a bare one.
  return SharedStmIdf(u"Quarlo-DocumentImportRegExStandards");
}

QList<TGClass_DocumentImportRegExStandard*> TGClass_DocumentImportRegExStandards::Standards() const {
  return ItemsOf<TGClass_DocumentImportRegExStandard>(this).ToList();
}

void TGClass_DocumentImportRegExStandards::LoadConfigFile(const QString& AFileName, TDIRSTypes ATypes,
                                                          bool AForceLoad) {
  // A missing file leaves FLoadedFromFile unset, so a later call tries again without AForceLoad.
  if ((FLoadedFromFile && !AForceLoad) || !QFileInfo::exists(AFileName)) return;
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly)) throw EQuarloError::CreateResFmt(1044, {AFileName});
  const QByteArray bytes = file.read(8 + kStreamIdentifier.size());
  file.close();
  // The identifier is 35 bytes long and starts at offset 4, so the first 39 bytes decide; a
  // shorter file cannot match and is read as a bare one.
  if (HasStreamHeader(bytes)) {
    LoadQuarloClassFromFile(AFileName, true);
    FWithOutStreamVersion = false;
  } else {
    QFile bare(AFileName);
    if (!bare.open(QIODevice::ReadOnly)) throw EQuarloError::CreateResFmt(1044, {AFileName});
    TQuarloStream stream(bare.readAll());
    TSReader reader(stream);
    LoadFromReader(reader);
    FWithOutStreamVersion = true;
  }
  // A stored type beyond the kinds a set can hold (a damaged or foreign file) is in no set.
  const auto inTypes = [ATypes](quint8 AType) { return AType < 8 && (ATypes & (1u << AType)) != 0; };
  // A set of 0 means no filter; 1 keeps the depth formats and 2 the suffix formats. The others
  // leave the list itself, so a later SaveConfigFile writes only what stayed.
  if (ATypes != 0)
    for (TGClass_DocumentImportRegExStandard* s : Standards())
      if (!inTypes(quint8(s->DIRSType()))) FreeObject(s);
  FLoadedFromFile = true;
}

void TGClass_DocumentImportRegExStandards::SaveConfigFile(const QString& AFileName) {
  if (!FWithOutStreamVersion) {
    SaveQuarloClassToFile(AFileName);
    return;
  }
  TQuarloStream stream;
  TSWriter writer(stream);
  TGStore(writer);
  stream.SaveToFile(AFileName);
  // Cleared only after the bare file is written, so the following save takes the branch with the
  // header.
  FWithOutStreamVersion = false;
}

void TGClass_DocumentImportRegExStandards::RemoveDefault() {
  for (TGClass_DocumentImportRegExStandard* s : Standards())
    if (s->IsDefault()) {
      s->SetIsDefault(false);
      return;
    }
}

// --- result entries

void TGClass_DocImportDepth::InitRuntime() {
  TG_Quarlo::InitRuntime();
  Params.clear();
  ParamOrder.clear();
}

// Params and ParamOrder are plain members outside the declared properties, so they are copied by
// hand; a source of another class leaves them unchanged.
void TGClass_DocImportDepth::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (const auto* s = QuarloDynCast<TGClass_DocImportDepth>(Source)) {
    Params = s->Params;
    ParamOrder = s->ParamOrder;
  }
}

void TGClass_DocImportDepth::PrepareStructure(const TGClass_DocumentImportRegExStandard& AStandard) {
  for (const QString& key : DIRSTypeKeys(AStandard.DIRSType())) {
    // A repeated call resets the values but does not list a key twice, which would double its part
    // in the document name.
    if (!Params.contains(key)) ParamOrder << key;
    Params.insert(key, QString());
  }
}

// With "Log", DEPTHTO "20" and DEPTHFROM "10" the result is "Log_20_10"; an empty DEPTHTO still
// adds its underscore and gives "Log__10".
QString TGClass_DocImportDepth::GetDocumentName(const QString& ADocName) const {
  QString name = ADocName;
  for (const QString& key : ParamOrder) name += u'_' + Params.value(key);
  return name;
}

void TGClass_DocImportDepths::ProcessExpression(const QStringList& AFileList,
                                                const TGClass_DocumentImportRegExStandard* AStandard) {
  // Old entries go first, so a null standard or a refused pattern leaves an empty list.
  FreeAll();
  if (!AStandard) return;
  const QString text = AStandard->RegEx().trimmed().toLower();
  if (text.size() > MaxRegExPatternLength)
    throw EQuarloError::CreateResFmt(QX_PatternTooLong, {AStandard->Name(), MaxRegExPatternLength});
  // The step limit leads the pattern; the pattern's own text is lower-cased, so it cannot
  // name a limit of its own.
  const QString limit = QStringLiteral("(*LIMIT_MATCH=%1)").arg(RegExMatchStepLimit);
  const QRegularExpression pattern(limit + text, QRegularExpression::CaseInsensitiveOption);
  // The limit prefix is 22 characters long and unknown to the user, so it is taken off the
  // position: an error at 30 is reported as 8, counted in the trimmed pattern.
  if (!pattern.isValid())
    throw EQuarloError::CreateStr(pattern.errorString() + QStringLiteral(" (") +
                                  QString::number(std::max<qsizetype>(0, pattern.patternErrorOffset() - limit.size())) + u')');
  const QStringList keys = DIRSTypeKeys(AStandard->DIRSType());
  QElapsedTimer clock;
  clock.start();
  for (const QString& entry : AFileList) {
    // Checked between names, so it does not interrupt a running match; the step limit bounds that.
    // Entries found before the error stay in the list.
    if (clock.nsecsElapsed() > RegExListTimeLimitNs())
      throw EQuarloError::CreateResFmt(QX_PatternTooSlow, {AStandard->Name()});
    QString subject = entry;
    // Both separators are tried on every platform, and the folder is cut before the last dot is
    // sought, so a dot in a folder name does no harm: "a.b\BH1_10.5.pdf" becomes "BH1_10.5".
    const qsizetype slash = std::max(subject.lastIndexOf(u'/'), subject.lastIndexOf(u'\\'));
    if (slash >= 0) subject = subject.mid(slash + 1);
    const qsizetype dot = subject.lastIndexOf(u'.');
    if (dot >= 0) subject.truncate(dot);
    const QRegularExpressionMatch match = pattern.match(subject);
    if (!match.hasMatch()) continue;
    auto* result = AddItemOf<TGClass_DocImportDepth>(this);
    result->PrepareStructure(*AStandard);
    result->SetFileName(entry);
    // Group names are case-sensitive in the engine even with the case-insensitive option, so the
    // key is lowered just as the pattern was.
    result->SetObjectName(match.captured(kObjectName.toLower()));
    for (const QString& key : keys) result->Params.insert(key, match.captured(key.toLower()));
  }
}

void TGClass_DocImportDepths::GetCollectionByObjectName(const QString& AObjectName,
                                                        TGClass_DocImportDepths& ADocImportDepths) const {
  // The target has to be a list other than this one, since it is emptied before the entries are
  // read.
  ADocImportDepths.FreeAll();
  for (TGClass_DocImportDepth* e : Entries())
    if (e->ObjectName().compare(AObjectName, Qt::CaseInsensitive) == 0) {
      auto* copy = AddItemOf<TGClass_DocImportDepth>(&ADocImportDepths);
      copy->AssignClass(e);
    }
}

QList<TGClass_DocImportDepth*> TGClass_DocImportDepths::Entries() const {
  return ItemsOf<TGClass_DocImportDepth>(this).ToList();
}
