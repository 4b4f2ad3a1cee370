#include "graphics/pages/TG_SystemPaperSizes.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "base/ProcessState.h"

namespace {

inline constexpr quint16 QX_UnknownText = 2893;

TQuarloPtr<TGClass_SystemPaperSizes> g_instance;

const bool g_reset = RegisterProcessStateReset("graphics/pages/TG_SystemPaperSizes", [] { g_instance.reset(); });

bool SameReal(double a, double b, double resolution) {
  return std::fabs(a - b) <= std::max(std::min(std::fabs(a), std::fabs(b)) * resolution, resolution);
}

bool SameSingle(float a, float b) {
  constexpr float resolution = 1e-4f;
  return std::fabs(a - b) <= std::max(std::min(std::fabs(a), std::fabs(b)) * resolution, resolution);
}

}  // namespace

TSTMIdf TGClass_SystemPaperSizes::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo-SystemPaperSizes");
}

void TGClass_SystemPaperSizes::AddGraphicToUser(const TGClass_PaperSizes* APaperSizes) {
  // The sizes are appended for the write; when it fails they are taken out again, so the
  // list in memory stays the one in the file.
  QList<TG_Object*> added;
  if (APaperSizes && PaperSizes())
    for (TGClass_PaperSize* size : APaperSizes->Sizes())
      if (size->IsGraphicOnly) added.append(PaperSizes()->AddClassCopyToCollection(size));
  try {
    SaveToFile(FileName);
  } catch (...) {
    for (TG_Object* size : added) PaperSizes()->FreeI(size);
    throw;
  }
}

void TGClass_SystemPaperSizes::SaveToFile(const QString& AFileName) {
  // The stream layer writes a temporary file beside the target and renames it into place.
  SaveQuarloClassToFile(AFileName);
}

QString TGClass_SystemPaperSizes::FindNameBySize(double AXinMM, double AYinMM) {
  QString result = ResStr(QX_UnknownText);
  TQuarloPtr<TGClass_PaperSizes> candidates = TGClass_PaperSizes::CreateRoot();
  candidates->AddSystemPaperSizes();
  constexpr double resolution = 1e-12;
  for (const TGClass_PaperSize* size : candidates->Sizes()) {
    const double w = size->Width() * 10;
    const double h = size->Height() * 10;
    if ((SameReal(AXinMM, w, resolution) && SameReal(AYinMM, h, resolution)) ||
        (SameReal(AXinMM, h, resolution) && SameReal(AYinMM, w, resolution)))
      result = size->Name();
  }
  return result;
}

bool SamePaperSize(QPoint P1, QPoint P2, bool IgnoreOrientation) {
  if (IgnoreOrientation) {
    if (P1.x() > P1.y()) P1 = P1.transposed();
    if (P2.x() > P2.y()) P2 = P2.transposed();
  }
  return SameSingle(float(P1.x()), float(P2.x())) && SameSingle(float(P1.y()), float(P2.y()));
}

TGClass_SystemPaperSizes* SystemPaperSizes() { return g_instance.get(); }

TGClass_SystemPaperSizes* LoadSystemPaperSizes(const QString& ASyslibFolder) {
  g_instance = TGClass_SystemPaperSizes::CreateRoot();
  const QString file = QDir(ASyslibFolder).filePath(QLatin1String(SystemPaperSizesFileName));
  g_instance->FileName = file;
  if (QFileInfo::exists(file)) g_instance->LoadQuarloClassFromFile(file, true);
  return g_instance.get();
}

void FreeSystemPaperSizes() { g_instance.reset(); }
