/*
 * Reads the query fields of a portal request on demand and turns them into the ini text for a core
 * call. Nothing is cached: the typed getters go back through QueryValue on each call, parse the
 * text and replace missing or unusable values with defaults. PrepareQuarloAdditionalSettings is
 * the exception. It sorts fields into three lists, and ToCOMIniParameterString writes those lists
 * without filling them, so it has to run first.
 */
#include "service/RequestParams_U.h"

#include "base/EXT_INIT.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "graphics/pages/TG_QLLinks.h"
#include "service/TG_HTTP_Datapool.h"

namespace {

// The fallback covers a missing field as well as text that is no number, because QueryValue gives
// an empty text for both an absent and an empty field.
qint32 WholeNumber(const QString& text, qint32 fallback) {
  qint32 v = 0;
  return TryStrToIntText(text.trimmed(), v) ? v : fallback;
}

// The value is not trimmed here, unlike the numbers, so "1" counts as true and " 1" does not.
bool TrueValue(const QString& v) { return v == QLatin1String("1") || SameText(v, u"True"); }

// The text of an image type: its code and its content type.
void ImageTypeOf(const QString& value, qint32& code, QString& contentType) {
  // PNG with code 12 is set first and stands for a missing or unknown type, so "33" ends as 12
  // with image/png. A type given by name gets the higher code of its pair, while a number keeps
  // its own: "JPG" gives 2 and "1" gives 1, both with image/jpg.
  code = 12;
  contentType = QStringLiteral("image/png");
  qint32 n = 0;
  const bool number = TryStrToIntText(value.trimmed(), n);
  if (SameText(value, u"JPG") || (number && (n == 1 || n == 2))) {
    code = number ? n : 2;
    contentType = QStringLiteral("image/jpg");
  } else if (SameText(value, u"PNG") || (number && (n == 11 || n == 12))) {
    code = number ? n : 12;
  } else if (SameText(value, u"EMF") || (number && (n == 21 || n == 22))) {
    code = number ? n : 22;
    contentType = QStringLiteral("image/emf");
  } else if (SameText(value, u"PDF") || (number && n == 41)) {
    code = 41;
    contentType = QStringLiteral("application/pdf");
  }
}

void WriteLines(TExtMemIniFile& ini, const QString& section, const TStringList& lines) {
  for (int i = 0; i < lines.Count(); ++i) {
    const QString line = lines[i];
    // The split is at the first equals sign, so "QueryA=x=y" becomes the key QueryA with the value
    // x=y. A field without one becomes a key with an empty value.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    ini.WriteString(section, eq < 0 ? line : line.left(eq), eq < 0 ? QString() : line.mid(eq + 1));
  }
}

}  // namespace

// The request is kept as a bare pointer and not owned, so it must outlive this object. A null
// request is allowed and reads as one without fields.
TRequestParams::TRequestParams(const TWebRequest* ARequest)
    : FRequest(ARequest),
      FQuarloQueryParams(std::make_unique<TStringList>()),
      FQuarloQuickSettings(std::make_unique<TStringList>()),
      FQuarloObjectIDs(std::make_unique<TStringList>()) {}

// Defined here because the header only declares TStringList, and the unique_ptr members need the
// complete type to delete it.
TRequestParams::~TRequestParams() = default;

QString TRequestParams::QueryValue(const QString& AName) const {
  if (!FRequest) return {};
  for (const QString& field : FRequest->QueryFields) {
    const qsizetype eq = field.indexOf(QLatin1Char('='));
    const QString name = eq < 0 ? field : field.left(eq);
    // Portal links write values holding request syntax percent-encoded.
    if (SameText(name, AName)) return eq < 0 ? QString() : DecodeLinkParameterValue(field.mid(eq + 1));
  }
  return {};
}

qint32 TRequestParams::PageNumber() const {
  const qint32 v = WholeNumber(QueryValue(QStringLiteral("PageNumber")), 1);
  return v < 1 ? 1 : v;
}

// Values outside 200 to 5000 fall back to the default and are not moved to the nearest limit: 6000
// gives 1000, while 5000 stays.
qint32 TRequestParams::Resolution() const {
  const qint32 v = WholeNumber(QueryValue(QStringLiteral("Resolution")), 1000);
  return v < 200 || v > 5000 ? 1000 : v;
}

// Zero and negative scales become 100; there is no upper limit here.
qint32 TRequestParams::Scale() const {
  const qint32 v = WholeNumber(QueryValue(QStringLiteral("Scale")), 100);
  return v < 1 ? 100 : v;
}

qint32 TRequestParams::ImageType() const {
  qint32 code = 0;
  QString type;
  ImageTypeOf(QueryValue(QStringLiteral("ImageType")), code, type);
  return code;
}

QString TRequestParams::ImageContentType() const {
  qint32 code = 0;
  QString type;
  ImageTypeOf(QueryValue(QStringLiteral("ImageType")), code, type);
  return type;
}

bool TRequestParams::PageCountOnly() const { return TrueValue(QueryValue(QStringLiteral("PageCountOnly"))); }
bool TRequestParams::Thumb() const { return TrueValue(QueryValue(QStringLiteral("Thumb"))); }

// Joins the fields just as the request holds them, without encoding or decoding. Empty fields are
// dropped so that no doubled separator appears: "a=1", "" and "b=2" give "a=1&b=2".
QString TRequestParams::QueryFieldsURLEncoded() const {
  QStringList parts;
  if (FRequest)
    for (const QString& f : FRequest->QueryFields)
      if (!f.isEmpty()) parts.append(f);
  return parts.join(QLatin1Char('&'));
}

void TRequestParams::PrepareQuarloAdditionalSettings() {
  // Clearing first lets the method run again without doubling entries, and leaves the lists empty
  // when there is no request.
  FQuarloObjectIDs->Clear();
  FQuarloQueryParams->Clear();
  FQuarloQuickSettings->Clear();
  if (!FRequest) return;
  for (const QString& field : FRequest->QueryFields) {
    // The tests look at the start of the whole field, so ObjectID1=7 and ObjectID2=9 are both
    // collected. No field can begin with two of these prefixes, so it lands in one list at most.
    // The field is stored undecoded, with its name.
    if (field.startsWith(QLatin1String("ObjectID"), Qt::CaseInsensitive)) FQuarloObjectIDs->Add(field);
    if (field.startsWith(QLatin1String("Query"), Qt::CaseInsensitive)) FQuarloQueryParams->Add(field);
    if (field.startsWith(QLatin1String("QLConfig"), Qt::CaseInsensitive)) FQuarloQuickSettings->Add(field);
  }
}

bool TRequestParams::HasQuarloQueryParams() const { return FQuarloQueryParams->Count() > 0; }
bool TRequestParams::HasQuarloQuickSettings() const { return FQuarloQuickSettings->Count() > 0; }
bool TRequestParams::HasQuarloObjectIDs() const { return FQuarloObjectIDs->Count() > 0; }

QString TRequestParams::ToCOMIniParameterString(const QString& AExecuteMethod, const QString& ABaseURL,
                                                const QString& ATempFile, bool APageCountOnly) const {
  TExtMemIniFile ini{QString()};
  const QString params = QStringLiteral("Params");
  ini.WriteString(params, QStringLiteral("EXECUTE"), AExecuteMethod);
  ini.WriteString(params, QStringLiteral("Service"), ABaseURL);
  ini.WriteString(params, QStringLiteral("ServiceQuery"), QueryFieldsURLEncoded());
  ini.WriteInteger(params, QStringLiteral("PageNumber"), PageNumber());
  if (!SameText(AExecuteMethod, u"GetMap") && !SameText(AExecuteMethod, u"ProducePortalDocument"))
    if (const TGClass_QuarloConfigWebLayout* layout = Layout(); layout && !layout->FileName().isEmpty())
      ini.WriteString(params, QStringLiteral("LAYOUT"), layout->FileName());
  // Scale, image type and resolution are written for this method alone. The page count switch
  // comes from the argument; the request's own PageCountOnly is not consulted here.
  if (SameText(AExecuteMethod, u"ProducePortalImage")) {
    ini.WriteInteger(params, QStringLiteral("Scale"), Scale());
    if (APageCountOnly) ini.WriteString(params, QStringLiteral("RESULTTYPE"), QStringLiteral("PageCount"));
    ini.WriteInteger(QStringLiteral("Image"), QStringLiteral("ImageType"), ImageType());
    ini.WriteInteger(QStringLiteral("Image"), QStringLiteral("Resolution"), Resolution());
  }
  if (!ATempFile.isEmpty()) ini.WriteString(params, QStringLiteral("TempFileName"), ATempFile);
  if (SameText(AExecuteMethod, u"ProducePortalReport")) {
    ini.WriteString(params, QStringLiteral("LAYOUTLIST"), LayoutListName());
    ini.WriteString(params, QStringLiteral("REPORTNAME"), ReportName());
  }
  if (!DataFormat().isEmpty()) ini.WriteString(params, QStringLiteral("Dataformat"), DataFormat());
  if (!DocumentName().isEmpty()) ini.WriteString(QStringLiteral("DOCUMENT"), QStringLiteral("Name"), DocumentName());
  ini.WriteString(QStringLiteral("Database"), QStringLiteral("Name"), DatabaseName());
  ini.WriteString(QStringLiteral("Database"), QStringLiteral("Username"), UserName());
  ini.WriteString(QStringLiteral("Database"), QStringLiteral("Password"), Password());
  // The section is left out entirely when its list is empty, which is also the state before
  // PrepareQuarloAdditionalSettings has run.
  if (HasQuarloObjectIDs()) WriteLines(ini, QStringLiteral("Objects"), *FQuarloObjectIDs);
  if (HasQuarloQueryParams()) WriteLines(ini, QStringLiteral("QueryParams"), *FQuarloQueryParams);
  if (HasQuarloQuickSettings()) WriteLines(ini, QStringLiteral("QLConfigs"), *FQuarloQuickSettings);
  return ini.GetText();
}
