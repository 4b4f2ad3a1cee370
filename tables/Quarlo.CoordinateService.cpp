/*
 * Converts one point between two coordinate systems by sending it as GeoJSON in the query of an
 * HTTP GET and reading two numbers out of the reply. A conversion takes the settings, builds the
 * address, passes it to the installed GET function and parses the text that comes back; each stage
 * can end it with a reason in AError. Two function-local statics hold the shared state: the GET
 * function and the settings given by the program. The GET function must be set before the first
 * conversion, otherwise the conversion fails with a warning.
 */
#include "tables/Quarlo.CoordinateService.h"

#include <QUrl>
#include <cmath>
#include <optional>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "config/Quarlo.NetUtils.h"
#include "base/NumberText.h"
#include "objectmodel/TG_StringResources.h"

namespace {
enum : quint16 { QX_TransformCoordinates = 8226, QX_NoServiceResult = 10240 };

// A function-local static is built at its first use, so the function can be set from other
// start-up code whatever the order of static initialisation. It stays empty until
// SetCoordinateServiceGet is called.
TCoordinateServiceGet& Hook() {
  static TCoordinateServiceGet get;
  return get;
}
// No value means that nothing was given and the stored settings apply; a given value hides them
// completely, even when it is turned off.
std::optional<TCoordinateServiceSettings>& Given() {
  static std::optional<TCoordinateServiceSettings> settings;
  return settings;
}

QString Failure(const QString& ACause) { return ResStr(QX_TransformCoordinates) + QStringLiteral(": ") + ACause; }

// A number in the program's number format with "." as separator.
QString CoordinateText(double AValue) { return FloatToStrGeneral(AValue).replace(u',', u'.'); }

// The base address "scheme://host[:port]" of the setting; empty when it is not acceptable.
QString BaseAddress(const QString& AHost) {
  QString text = AHost.trimmed();
  if (text.isEmpty()) return {};
  // The scheme must be added before parsing: in "host:8443" QUrl would take "host" as the scheme.
  // With the prefix it reads host "host" and port 8443.
  if (!text.contains(QStringLiteral("://"))) text = QStringLiteral("https://") + text;
  const QUrl url(text, QUrl::StrictMode);
  // The service path and "?data=" are appended to the result, so a setting with its own path,
  // query or fragment is refused. User info is refused too, and a lone "/" counts as no path.
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() ||
      !(url.path().isEmpty() || url.path() == QStringLiteral("/")))
    return {};
  const QString scheme = url.scheme().toLower();
  if (scheme != QStringLiteral("https") && !(scheme == QStringLiteral("http") && IsLoopbackHost(url.host()))) return {};
  // Only the checked parts go into the result, which therefore never ends in "/" and can take
  // CoordinateServicePath directly. url.port() is -1 when none was given, and setPort(-1) leaves
  // the port out.
  QUrl base;
  base.setScheme(scheme);
  base.setHost(url.host());
  base.setPort(url.port());
  return base.toString(QUrl::FullyEncoded);
}
}  // namespace

void SetCoordinateServiceGet(TCoordinateServiceGet AGet) { Hook() = std::move(AGet); }
TCoordinateServiceSettings StoredCoordinateServiceSettings() {
  TCoordinateServiceSettings settings;
  const QString key = QStringLiteral("System"), section = QStringLiteral("CoordinateService");
  settings.Enabled = RegReadBool(key, section, QStringLiteral("Enabled"), false);
  settings.Host = RegReadString(key, section, QStringLiteral("Host"), QString());
  return settings;
}
TCoordinateServiceSettings CoordinateServiceSettings() {
  // Without given settings the store is read again at each call, so a changed stored setting takes
  // effect at the next conversion.
  return Given() ? *Given() : StoredCoordinateServiceSettings();
}
void SetCoordinateServiceSettings(const TCoordinateServiceSettings& ASettings) { Given() = ASettings; }
void ResetCoordinateServiceSettings() { Given().reset(); }

// Checks the switch before the host, so a service that is off reports that even when the host is
// bad as well. AError is written only on failure; a caller that reuses the string has to clear it
// first.
QString CoordinateServiceURL(const TCoordinateServiceSettings& ASettings, int ASourceEPSG, int ATargetEPSG, double AX,
                             double AY, QString& AError) {
  if (!ASettings.Enabled) {
    AError = Failure(QStringLiteral("the coordinate service is turned off"));
    return {};
  }
  const QString base = BaseAddress(ASettings.Host);
  if (base.isEmpty()) {
    AError = Failure(QStringLiteral("the host of the coordinate service is no HTTPS address: ") + ASettings.Host);
    return {};
  }
  // The coordinates stand in a JSON array, where a decimal comma would split one number into two;
  // CoordinateText therefore forces a point. The four-argument arg() replaces all the places in
  // one pass.
  const QString data = QStringLiteral(
                           "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[%1,%2]},"
                           "\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"EPSG:%3\"}},"
                           "\"properties\":{\"targetCrs\":\"EPSG:%4\"}}")
                           .arg(CoordinateText(AX), CoordinateText(AY), QString::number(ASourceEPSG),
                                QString::number(ATargetEPSG));
  // The whole JSON text is percent-encoded, because its quotes, braces and colons would not
  // survive as plain query text.
  return base + QString::fromLatin1(CoordinateServicePath) + QStringLiteral("?data=") +
         QString::fromLatin1(QUrl::toPercentEncoding(data));
}

// Searches for brackets instead of parsing JSON: "[12.5, 50.25]" gives 12.5 and 50.25 wherever the
// list stands in the reply. Both results start as NaN, so a reply without a complete bracket pair
// leaves them so. With no comma inside, the second text is empty.
void ParseCoordinateServiceReply(const QString& AReply, double& ANewX, double& ANewY) {
  ANewX = NAN;
  ANewY = NAN;
  const qsizetype open = AReply.indexOf(u'[');
  if (open < 0) return;
  const qsizetype close = AReply.indexOf(u']', open + 1);
  if (close < 0) return;
  const QString inner = AReply.mid(open + 1, close - open - 1);
  const qsizetype comma = inner.indexOf(u',');
  const QString x = comma < 0 ? inner : inner.left(comma);
  const QString y = comma < 0 ? QString() : inner.mid(comma + 1);
  ANewX = TextToFloatOrNaN(x.trimmed());
  ANewY = TextToFloatOrNaN(y.trimmed());
}

bool TransformCoordinatesByService(int SourceEPSG, int TargetEPSG, double X, double Y, double& NewX, double& NewY,
                                   QString& AError) {
  NewX = NAN;
  NewY = NAN;
  AError.clear();
  // An empty address means that the service is off or its host is refused. AError is then already
  // filled, and the function returns without the warning that noResult shows.
  const QString url = CoordinateServiceURL(CoordinateServiceSettings(), SourceEPSG, TargetEPSG, X, Y, AError);
  if (url.isEmpty()) return false;
  QString reply;
  // A request that fails or an empty answer is told to the user: the formula that asked for the
  // point would otherwise just stay empty.
  const auto noResult = [&AError](const QString& ACause) {
    AError = Failure(ACause);
    ShowMessageRes(QX_NoServiceResult, QX_TransformCoordinates, mtWarning);
    return false;
  };
  // Calling an empty std::function throws std::bad_function_call, which the catch below does not
  // handle, so the check has to come first.
  if (!Hook()) return noResult(QStringLiteral("no HTTP client to send the request"));
  try {
    // Only EQuarloError becomes a warning and a false result; other exceptions pass through to the
    // caller.
    reply = Hook()(url);
  } catch (const EQuarloError& e) {
    return noResult(e.Message());
  }
  if (reply.isEmpty()) return noResult(QStringLiteral("the service returned no result"));
  ParseCoordinateServiceReply(reply, NewX, NewY);
  // One missing number is enough to fail: "[5]" gives no y and so counts as no coordinates.
  if (std::isnan(NewX) || std::isnan(NewY)) {
    AError = Failure(QStringLiteral("the reply holds no coordinates"));
    return false;
  }
  return true;
}

// For callers that need only success or failure; the reason in AError is dropped.
bool TransformCoordinatesByService(int SourceEPSG, int TargetEPSG, double X, double Y, double& NewX, double& NewY) {
  QString error;
  return TransformCoordinatesByService(SourceEPSG, TargetEPSG, X, Y, NewX, NewY, error);
}
