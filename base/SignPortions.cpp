/*
 * Collects the sign portions of a layer record, merging equal ones, and copies a portion's
 * settings into legend and sub-sign records.
 */
#include "base/SignPortions.h"

void TWBO_GA::ToLegendSign(TLegendSign& ALegendSign) const {
  ALegendSign.SignIndex1 = SignNo1;
  ALegendSign.SignIndex2 = SignNo2;
  ALegendSign.BackColor = BackC;
  ALegendSign.SignColor = SignC;
  ALegendSign.LegendText = SignLong;
}

void TWBO_GA::ToSubSign(TCodeSignRef& ASubSign) const {
  ASubSign.Index = SignNo1;
  // The share in percent becomes the quantity, the field TLayerSign compares with its percent
  // limits.
  ASubSign.Quantity = SignProz;
  ASubSign.BackColor = BackC;
  ASubSign.SignColor = SignC;
  ASubSign.Percent = RelWide;
  ASubSign.StartPercent = RelStart;
}

void TWBO_GAnteile::AddAnteil(const QString& ASignCode, const QString& ASignRepl, const QString& ASignDExt,
                              const QString& ASignLong, qint32 AIntensity, bool AUseCommaSeparator, quint8 AOriZahl,
                              quint8 ASignProz, quint8 ARelWide, quint8 ARelStart, qint32 ASignNo1, qint32 ASignNo2,
                              quint32 ASignC, quint32 ABackC) {
  if (AIntensity == 0) return;
  if (AIntensity == 10 && ASignNo1 == 0 && ASignNo2 == 0 && ASignC == 0 && ABackC == 0xFFFFFF) return;
  for (TWBO_GA& g : Anteile)
    if (g.SignCode == ASignCode && g.SignNo1 == ASignNo1 && g.SignNo2 == ASignNo2) {
      // A stored number 3 met by 5 becomes 5 and takes the new share; met by 3 or 2 it stays.
      if (g.OriZahl < AOriZahl) {
        g.SignProz = ASignProz;
        g.OriZahl = AOriZahl;
      }
      return;
    }
  // Passes smaller numbers only, so equal ones keep their order of arrival: 7 added to 9, 7, 4
  // goes between 7 and 4.
  size_t at = Anteile.size();
  while (at > 0 && Anteile[at - 1].OriZahl < AOriZahl) --at;
  Anteile.emplace(Anteile.begin() + std::ptrdiff_t(at), ASignCode, ASignRepl, ASignDExt, ASignLong, AIntensity,
                  AUseCommaSeparator, AOriZahl, ASignProz, ARelWide, ARelStart, ASignNo1, ASignNo2, ASignC, ABackC);
}
