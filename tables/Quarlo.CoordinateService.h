#pragma once
// The conversion of one point between two EPSG coordinate reference systems through a GIS
// REST web service. Site coordinates leave the machine only when a user turns the service
// on: the setting is off by default, and the point then goes URL-encoded over HTTPS to the
// host of the setting.

#include <QString>
#include <functional>

// The HTTP GET of an address into the reply's text; raises EQuarloError when the request
// fails. The program sets it at start-up to its HTTP client.
using TCoordinateServiceGet = std::function<QString(const QString& AURL)>;
void SetCoordinateServiceGet(TCoordinateServiceGet AGet);

struct TCoordinateServiceSettings {
  bool Enabled = false;
  // A host name (optionally with ":port"), or an "https://" address of a host. A plain
  // "http://" address is taken only for the loopback host (127.0.0.1, ::1, localhost).
  QString Host;
};
// The settings a request uses: those given by SetCoordinateServiceSettings, else the ones in
// the user's settings (key "System", section "CoordinateService": "Enabled" 0 or 1, "Host"),
// read at each request.
TCoordinateServiceSettings CoordinateServiceSettings();
// The user's stored settings (off and without a host when none are stored).
TCoordinateServiceSettings StoredCoordinateServiceSettings();
void SetCoordinateServiceSettings(const TCoordinateServiceSettings& ASettings);
// Back to the stored settings.
void ResetCoordinateServiceSettings();

inline constexpr const char* CoordinateServicePath = "/grs/rest/geocoding/geometry/transform.json";

// The request address for the settings; empty (with the reason in AError) when the service
// is off or its host is no acceptable address.
QString CoordinateServiceURL(const TCoordinateServiceSettings& ASettings, int ASourceEPSG, int ATargetEPSG, double AX,
                             double AY, QString& AError);
// The two numbers of the first bracketed list of the reply ("[x, y]"); NaN where a number is
// missing or invalid.
void ParseCoordinateServiceReply(const QString& AReply, double& ANewX, double& ANewY);
// False (NewX and NewY NaN, the reason in AError) when the service is off, the request fails
// or the reply holds no coordinates; shows nothing.
bool TransformCoordinatesByService(int SourceEPSG, int TargetEPSG, double X, double Y, double& NewX, double& NewY,
                                   QString& AError);
bool TransformCoordinatesByService(int SourceEPSG, int TargetEPSG, double X, double Y, double& NewX, double& NewY);
