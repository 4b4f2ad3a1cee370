/*
 * Turns the ini text of a portal request into database, object, query and quick-setting fields,
 * and offers helpers for link paths, picture-log pages and document lists. Request text passes
 * through an in-memory ini file into InitFromParams, which splits each query value before decoding
 * its parts. Picture-log pages are owned by their container and handed out as plain pointers. The
 * document functions change the given list or its pictures in place.
 */
#include "graphics/pages/TG_PortalData.h"

#include <cmath>

#include "base/EXT_INIT.h"
#include "base/SignRecords.h"
#include "project/TG_DocumentItem.h"

namespace {

// A request's query value: the name, then its parameters, split at "~" when it holds one,
// else at "+"; parts are trimmed and empty ones dropped. A link writes the values that hold
// request syntax percent-encoded: each part is decoded once it stands alone.
QStringList QueryParts(const QString& Value) {
  // "Log~A+B" gives "Log" and "A+B", because one "~" turns "+" into ordinary text; "Log+A+B" gives
  // "Log", "A" and "B".
  const QChar separator = Value.contains(u'~') ? u'~' : u'+';
  QStringList parts;
  for (const QString& part : Value.split(separator)) {
    const QString p = part.trimmed();
    if (!p.isEmpty()) parts << DecodeLinkParameterValue(p);
  }
  return parts;
}

// Depths are the same when they are equal or both undefined.
bool SameDepth(double A, double B) { return A == B || (std::isnan(A) && std::isnan(B)); }

}  // namespace

// --- portal data ---------------------------------------------------------------------

void TQO_PortalData::InitFromParams(const TExtMemIniFile& Params) {
  DataBase = Params.ReadString(QStringLiteral("Database"), QStringLiteral("Name"), QString());
  UserName = Params.ReadString(QStringLiteral("Database"), QStringLiteral("Username"), QString());
  Password = Params.ReadString(QStringLiteral("Database"), QStringLiteral("Password"), QString());
  Params.CheckSectionParams(QStringLiteral("Objects"), QStringLiteral("ObjectID"), ObjectIDs);
  for (QString& id : ObjectIDs) id = DecodeLinkParameterValue(id);
  QStringList queries;
  Params.CheckSectionParams(QStringLiteral("QueryParams"), QStringLiteral("Query"), queries);
  for (const QString& value : queries) {
    QStringList parts = QueryParts(value);
    // A value of blanks or separators alone has no parts; skipping it keeps takeFirst from running
    // on an empty list.
    if (parts.isEmpty()) continue;
    auto query = std::make_unique<TQO_PortalQuery>();
    query->QueryName = parts.takeFirst();
    query->QueryParams = parts;
    PortalQueries.push_back(std::move(query));
  }
  Params.CheckSectionParams(QStringLiteral("QLConfigs"), QStringLiteral("QLConfig"), QLConfigs);
  Scale = Params.ReadInteger(QStringLiteral("Params"), QStringLiteral("Scale"), 0);
  DocumentName = Params.ReadString(QStringLiteral("DOCUMENT"), QStringLiteral("Name"), QString());
}

void TQO_PortalData::InitFromRequestString(const QString& Request) {
  TExtMemIniFile ini{QString()};
  ini.SetStringsFromString(Request);
  InitFromParams(ini);
}

bool TQO_PortalData::ObjectIsSelectedQOMObject(const QString& Request) {
  // The test parses into this object, so it overwrites the fields and appends the request's
  // queries on every call.
  InitFromRequestString(Request);
  return !ObjectIDs.isEmpty() && ObjectIDs.first().compare(QLatin1String("SelectedQOMObject"), Qt::CaseInsensitive) == 0;
}

void TQO_PortalData::AssignPortalData(const TQO_PortalData& SourceData) {
  DataBase = SourceData.DataBase;
  UserName = SourceData.UserName;
  Password = SourceData.Password;
  Scale = SourceData.Scale;
  // The copies are complete before the old queries are replaced, and both objects then own
  // separate queries. DocumentName, ReportName and ClientCall keep their values.
  std::vector<std::unique_ptr<TQO_PortalQuery>> queries;
  for (const auto& q : SourceData.PortalQueries) queries.push_back(std::make_unique<TQO_PortalQuery>(*q));
  PortalQueries = std::move(queries);
  ObjectIDs += SourceData.ObjectIDs;
  QLConfigs += SourceData.QLConfigs;
}

// --- link jump item ------------------------------------------------------------------

TGLinkType TQO_LinkJumpItem::LinkTypeOfPath(const QString& Path) {
  const struct {
    const char* path;
    TGLinkType type;
  } paths[] = {{"/getportalpage?", glinkt_GetPortalPage},
               {"/getportaldata?", glinkt_GetPortalData},
               {"/getportalreport?", glinkt_GetPortalReport},
               {"/showdocument?", glinkt_ShowDocument}};
  // The whole text must match, including the "?" and nothing after it: "/GetPortalPage?" is
  // recognised, but with parameters still attached it counts as a web address.
  for (const auto& p : paths)
    if (Path.compare(QLatin1String(p.path), Qt::CaseInsensitive) == 0) return p.type;
  return glinkt_GoToURL;
}

// --- picture-log pages ---------------------------------------------------------------

void TADCPictureLogPages::Clear() {
  FPages.clear();
  Header.reset();
}

TADCPictureLogPage* TADCPictureLogPages::FindPage(qint32 Page, double BegPage, double EndPage) const {
  // An undefined depth is NaN, which never equals itself, hence SameDepth instead of a plain
  // comparison.
  for (const auto& p : FPages)
    if (p->Page == Page && SameDepth(p->BegPage, BegPage) && SameDepth(p->EndPage, EndPage)) return p.get();
  return nullptr;
}

// Does not look for an equal page; FindPage would keep returning the earlier one. The returned
// pointer survives further additions, since the vector moves only the owning pointers, and ends
// with Clear or ClearPages.
TADCPictureLogPage* TADCPictureLogPages::AddPage(qint32 Page, double BegPage, double EndPage) {
  auto page = std::make_unique<TADCPictureLogPage>();
  page->Page = Page;
  page->BegPage = BegPage;
  page->EndPage = EndPage;
  FPages.push_back(std::move(page));
  return FPages.back().get();
}

// --- documents of the objects --------------------------------------------------------

void ADC_KeepImagesOnly(TGClass_DocumentItems& ADCList) {
  // Walks a separate list because FreeObject removes items from the collection during the loop.
  for (TGClass_DocumentItem* item : ItemsOf<TGClass_DocumentItem>(&ADCList).ToList()) {
    TGraphImageFormat format = gifmt_unknown;
    // Only the success of the look-up counts; the format itself is not used.
    if (!ImageFormatFromExt(item->ADC_TYPE(), format)) ADCList.FreeObject(item);
  }
}

void ADC_RemoveEmptyPictures(TGClass_DocumentItems& ADCList) {
  for (TGClass_DocumentItem* item : ItemsOf<TGClass_DocumentItem>(&ADCList).ToList()) {
    // A document without a prepared picture is freed as well, so pictures must be prepared before
    // this runs.
    const TSJPGImage* picture = item->PreparedPicture();
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) ADCList.FreeObject(item);
  }
}

void ADC_RotateImages(TGClass_DocumentItems& ADCList) {
  for (TGClass_DocumentItem* item : ItemsOf<TGClass_DocumentItem>(&ADCList)) {
    TSJPGImage* picture = item->PreparedPicture();
    // Documents without picture-log information or with angle 0 stay as they are. The angle is not
    // reset, so a second call applies it again.
    if (picture && item->ADC_PicLogInfo && item->ADC_PicLogInfo->Angle != 0)
      picture->RotateImage(item->ADC_PicLogInfo->Angle, nullptr, false);
  }
}
