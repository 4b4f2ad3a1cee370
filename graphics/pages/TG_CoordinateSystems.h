#pragma once
// Coordinate systems by EPSG code and the one conversion of points between them, for the
// graphic pages, sections, site plans, calculated fields and the GIS layer above them. This
// file's implementation is the only place below the GIS layer that calls the coordinate
// library (PROJ).
//
// Coordinates always go easting first (longitude, then latitude for geographic systems),
// whatever axis order a system declares. Transformations are built once per pair of codes
// and thread and then reused; every thread has its own library context, so the routines may
// run in several threads at once.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The folder whose ".PRJ" files (WKT, no sub-folders, in name order) stand in for codes the
// coordinate library does not know. Unset (or set to null), it is the configuration folder
// of the program's configuration, none without one.
void SetCoordinatePRJFolderProvider(std::function<QString()> Provider);
QString CoordinatePRJFolder();
// Forgets the systems and transformations of the calling thread (after the ".PRJ" files changed).
void ClearCoordinateCache();

// Whether the code names a system the coordinate library or a ".PRJ" file knows (0: none).
bool CoordinateSystemKnown(qint32 EPSG);
// Whether the code's system is geographic (degrees).
bool CoordinateSystemGeographic(qint32 EPSG);
// The unit symbol of the code's system ("m", "ft", the degree sign ...); empty for none or unknown.
QString GetCoordinateUnitNameByEPSG(qint32 EPSG);
// The EPSG codes of every geographic system of the library, then of every projected one.
QList<qint32> CollectCoordinateSystemCodes();
// The names of the systems of the ".PRJ" files of Folder (name order), unreadable ones left out.
QStringList CoordinatePRJSystemNames(const QString& Folder);

// The target code of a transformation into the own geographic system of the source code.
inline constexpr qint32 OwnGeographicSystem = -1;

// Transforms Count points in place from Source to Target (OwnGeographicSystem: the
// geographic system that underlies Source). Z may be null. False, with nothing changed,
// when either system is unknown or no transformation exists; a single point the library
// cannot transform becomes NaN.
bool TransformCoordinates(qint32 Source, qint32 Target, double* X, double* Y, double* Z, qsizetype Count);

// True when both codes are non-zero and differ.
bool NeedsEPSGConversion(qint32 A, qint32 B);
// Equal codes copy the point; a conversion that is impossible (a code 0 or unknown, a point
// outside what the transformation takes) leaves OutX and OutY as they were and gives false.
bool ConvertCoordinates2D(qint32 SourceEPSG, qint32 TargetEPSG, double X, double Y, double& OutX, double& OutY);
// Count points in place; equal codes change nothing and give true. False, with nothing
// changed, when the codes are 0 or unknown; a single point that cannot be transformed
// becomes NaN.
bool ConvertCoordinates2DBatch(qint32 SourceEPSG, qint32 TargetEPSG, double* X, double* Y, qsizetype Count);

// The catalogue of systems the coordinate dialogs offer.
enum class TCoordinateSystemKind : quint8 { Geographic = 0, Projected = 1, User = 2 };
struct TCoordinateSystemEntry {
  qint32 EPSG = 0;  // 0 for a user system without an EPSG identifier
  QString Name;     // the library's name of the system (a user system's own name)
  TCoordinateSystemKind Kind = TCoordinateSystemKind::Geographic;
  QString File;     // the ".PRJ" file of a user system
};
// Every geographic system of the library, then every projected one, each in the library's
// order (the codes of CollectCoordinateSystemCodes), with their names.
QList<TCoordinateSystemEntry> CoordinateSystemCatalogue();
// The largest ".PRJ" file that is read; a larger one is skipped.
inline constexpr qint64 MaxPRJFileSize = 1 << 20;
// The user systems of the ".PRJ" files of Folder (name order). A file that is too large,
// cannot be read or holds no coordinate system the library understands is skipped and its
// name is listed in Skipped.
struct TUserCoordinateSystems {
  QList<TCoordinateSystemEntry> Systems;
  QStringList Skipped;
};
TUserCoordinateSystems ReadUserCoordinateSystems(const QString& Folder);
// The name of the code's system (the library's or a ".PRJ" file's); empty when unknown.
QString CoordinateSystemName(qint32 EPSG);
// The area of use of the code's system in its own coordinates, easting first; false, with
// the outputs unchanged, for an unknown system or one without an area of use.
bool CoordinateSystemExtent(qint32 EPSG, double& MinX, double& MinY, double& MaxX, double& MaxY);
